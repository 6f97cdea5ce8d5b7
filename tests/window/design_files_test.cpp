// Designs in the window: saved and opened through the context menu and the
// file dialogs, dropped on the window, a file that does not read, and what a
// saved design carries beside the fields (answers, document, catalogue bolt).
#include "window/design_files.h"
#include "window/report_menu.h"
#include "window_test_support.h"

#include <QCryptographicHash>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

using namespace windowtest;

namespace {

// Chooses the context menu's item that reads `text`.
std::function<void(QWidget&)> choose(const char* text) {
    return [text](QWidget& popup) {
        auto* menu = qobject_cast<QMenu*>(&popup);
        QVERIFY(menu != nullptr);
        for (QAction* action : menu->actions()) {
            if (action->text() == QString::fromUtf8(text)) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no menu item %1").arg(QString::fromUtf8(text))));
    };
}

// Types the path into the file dialog and presses Enter, as a user does.
std::function<void(QWidget&)> type_path(const QString& path, QFileDialog::AcceptMode mode) {
    return [path, mode](QWidget& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        QVERIFY(files != nullptr);
        QCOMPARE(files->acceptMode(), mode);
        QCOMPARE(files->nameFilters(),
                 QStringList{QString::fromUtf8("螺栓校核设计 (*.boltcheck.toml)")});
        auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name != nullptr);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    };
}

std::function<void(QWidget&)> answer_box(QMessageBox::StandardButton button, SeenBox* seen_box) {
    return [button, seen_box](QWidget& widget) {
        auto* box = qobject_cast<QMessageBox*>(&widget);
        QVERIFY(box != nullptr);
        *seen_box = seen(*box);
        press(*box, button);
    };
}

// Types `text` into the required-factor box and presses OK.
std::function<void(QWidget&)> type_factor(const QString& text) {
    return [text](QWidget& dialog) {
        auto* field = dialog.findChild<QLineEdit*>();
        QVERIFY(field != nullptr);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    };
}

QString slurp(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Drags a file from outside the window and lets it go over `target`.
bool drop_file(QWidget& target, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = target.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&target, &enter);
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&target, &drop);
    return drop.isAccepted();
}

QStringList field_texts(const QWidget& form) {
    QStringList texts;
    for (const bolt::InputField& input : bolt::kInputFields) {
        texts << control<QLineEdit>(form, std::string(input.control_name).c_str())->text();
    }
    return texts << control<QLabel>(form, "Label29")->text();
}

// What an HTML report says of its design: the file's line, the digest shown,
// and the appendix's design text as the page prints it.
struct ReportedDesign {
    QString file;
    QString sha256;
    QByteArray appendix;
};

ReportedDesign reported_design(const QString& html) {
    ReportedDesign reported;
    const QRegularExpression file_row(
        QString::fromUtf8("设计文件</t[dh]>\\s*<t[dh][^>]*>(.*?)</t[dh]>"));
    reported.file = file_row.match(html).captured(1).remove(QRegularExpression("<[^>]*>"));
    reported.sha256 = QRegularExpression("[0-9a-f]{64}").match(html).captured(0);
    QString text = QRegularExpression("<pre class=\"design-text\">(.*?)</pre>",
                                      QRegularExpression::DotMatchesEverythingOption)
                       .match(html)
                       .captured(1);
    // Read back as the note above it says: a continued line's mark and the
    // line break after it dropped, and the line break after the tag, which
    // the page does not show, too.
    text.remove(QRegularExpression("<span class=\"continued\">[^<]*</span>\n"));
    if (text.startsWith('\n')) {
        text.remove(0, 1);
    }
    text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&#39;", "'");
    reported.appendix = text.replace("&amp;", "&").toUtf8();
    return reported;
}

QString sha256_of(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace

class DesignFilesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { form_ = open_main_window(); }
    void cleanup() { form_.reset(); }

    void savedThenChangedThenOpenedGivesEveryFieldBack() {
        QTemporaryDir folder;
        // Typed without the ending: the dialog's filter adds it.
        const QString path = folder.filePath("variant");
        const QString saved = path + ".boltcheck.toml";
        retype(*control<QLineEdit>(*form_, "Edit1"), " 3 500,5 ");
        // Typed as an input method hands Chinese over: one key event with the text.
        auto* face = control<QLineEdit>(*form_, "Edit13");
        retype(*face, "\"\\");
        QKeyEvent chinese(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("九十七"));
        QApplication::sendEvent(face, &chinese);
        click(*control(*form_, "Label29")); // kgf/mm2
        const QStringList before = field_texts(*form_);

        when([] { return QApplication::activePopupWidget(); }, choose("保存设计…"));
        DialogScript save;
        save.on_modal(type_path(path, QFileDialog::AcceptSave));
        right_click(*form_, bare_point(*form_));
        QTRY_VERIFY(save.done());
        QTRY_VERIFY(QFile::exists(saved));
        QVERIFY(slurp(saved).contains(QString::fromUtf8("Edit13 = \"\\\"\\\\九十七\"")));

        retype(*control<QLineEdit>(*form_, "Edit1"), "4000");
        retype(*control<QLineEdit>(*form_, "Edit30"), "16");
        click(*control(*form_, "Label29")); // Bar again
        click(*control(*form_, "Button1"));
        QTRY_VERIFY(control(*form_, "Panel1")->isVisible());
        QVERIFY(field_texts(*form_) != before);

        when([] { return QApplication::activePopupWidget(); }, choose("打开设计…"));
        DialogScript open;
        open.on_modal(type_path(saved, QFileDialog::AcceptOpen));
        right_click(*form_, bare_point(*form_));
        QTRY_VERIFY(open.done());
        QTRY_COMPARE(field_texts(*form_), before);
        // The verdict was for the texts before; no check ran for these.
        QVERIFY(!control(*form_, "Panel1")->isVisible());
    }

    void aFileThatDoesNotReadChangesNothingAndSaysWhereAndWhy() {
        QTemporaryDir folder;
        const QString bad = folder.filePath("bad.boltcheck.toml");
        write(bad, "format = \"boltcheck-design\"\nversion = 1\n[fields]\nEdit1 = \"1\"\n"
                   "Edit2 = 2\n");
        retype(*control<QLineEdit>(*form_, "Edit3"), "1.5");
        const QStringList before = field_texts(*form_);
        SeenBox error;
        DialogScript script;
        script.on_modal(answer_box(QMessageBox::Ok, &error));
        QVERIFY(!form_->open_design_file(bad));
        QVERIFY(script.done());
        QCOMPARE(error.title, QString::fromUtf8("螺栓强度校核 [根据Velkaro柴油机设计计算]"));
        QCOMPARE(error.icon, QMessageBox::Critical);
        QVERIFY2(error.text.contains(bad), qPrintable(error.text));
        QVERIFY2(error.text.contains(QString::fromUtf8("第 5 行，第 9 列")),
                 qPrintable(error.text));
        QVERIFY2(error.text.contains("Edit2 takes a text in quotes"), qPrintable(error.text));
        QCOMPARE(field_texts(*form_), before);
    }

    // The reader's reason may quote the character it found, a line break
    // among them: the box shows it escaped, and keeps its two lines.
    void aReasonQuotingALineBreakKeepsTheBoxToItsTwoLines() {
        QTemporaryDir folder;
        const QString bad = folder.filePath("bad.boltcheck.toml");
        write(bad, "format = \"boltcheck-design\"\nversion = 1\n[fields\n");
        SeenBox error;
        DialogScript script;
        script.on_modal(answer_box(QMessageBox::Ok, &error));
        QVERIFY(!form_->open_design_file(bad));
        QVERIFY(script.done());
        QVERIFY2(error.text.contains(QStringLiteral("'\\n'")), qPrintable(error.text));
        QCOMPARE(error.text.count(QLatin1Char('\n')), 1);
    }

    void aFileDroppedOnAFieldOpensAndItsNameIsNoText() {
        QTemporaryDir folder;
        const QString file = folder.filePath("dropped.boltcheck.toml");
        write(file, "format = \"boltcheck-design\"\nversion = 1\n[fields]\nEdit5 = \"60\"\n");
        auto* rod_length = control<QLineEdit>(*form_, "Edit6");
        QVERIFY(drop_file(*rod_length, file));
        QCOMPARE(control<QLineEdit>(*form_, "Edit5")->text(), QString("60"));
        // A field the file leaves out takes the reference engine's text.
        QCOMPARE(rod_length->text(), QString("184"));
        QVERIFY(drop_file(*control(*form_, "Label1"), file));
        QVERIFY(drop_file(*form_, file));
        QCOMPARE(control<QLineEdit>(*form_, "Edit5")->text(), QString("60"));
    }

    void aSavedDesignCarriesTheAnswersForItsTextsAndWhatItWasOpenedWith() {
        QTemporaryDir folder;
        const QString opened = folder.filePath("named.boltcheck.toml");
        write(opened, "format = \"boltcheck-design\"\nversion = 1\n"
                      "[document]\ntitle = \"四缸机\"\n"
                      "[catalogue]\nconrod = \"M12x1.25-10.9\"\nhead = \"M12x1.5-10.9\"\n");
        QVERIFY(form_->open_design_file(opened));

        retype(*control<QLineEdit>(*form_, "Edit14"), "5");
        DialogScript factor;
        factor.on_modal(type_factor("2.5"));
        click(*control(*form_, "Button2"));
        QTRY_VERIFY(factor.done());
        QTRY_VERIFY(control(*form_, "Panel1")->isVisible());

        // Typing into a bolt field: its catalogue bolt no longer names it.
        retype(*control<QLineEdit>(*form_, "Edit9"), "10");
        const QString saved = folder.filePath("saved.boltcheck.toml");
        QVERIFY(!form_->findChild<bolt::window::DesignFiles*>()->save_to(saved));
        const QString text = slurp(saved);
        QVERIFY2(text.contains("head_required_factor = \"2.5\""), qPrintable(text));
        QVERIFY(text.contains(QString::fromUtf8("title = \"四缸机\"")));
        QVERIFY(text.contains("head = \"M12x1.5-10.9\""));
        QVERIFY(!text.contains("conrod = "));

        // The head check's own texts changed since: the answer no longer holds.
        retype(*control<QLineEdit>(*form_, "Edit13"), "100");
        QVERIFY(!form_->findChild<bolt::window::DesignFiles*>()->save_to(saved));
        QVERIFY(!slurp(saved).contains("head_required_factor"));
    }

    // The digest a report shows is always that of the design text its appendix
    // prints: an answer given in the window makes the opened file the base of
    // the design reported, and a save makes the saved file the design's own.
    void aReportTracesTheDesignItsAppendixPrints() {
        QTemporaryDir folder;
        const QString opened = folder.filePath("named.boltcheck.toml");
        write(opened, "format = \"boltcheck-design\"\nversion = 1\n"
                      "[document]\ntitle = \"四缸机\"\n"
                      "[catalogue]\nconrod = \"M12x1.25-10.9\"\n");
        QVERIFY(form_->open_design_file(opened));
        auto* reports = form_->findChild<bolt::window::ReportMenu*>();
        QVERIFY(reports != nullptr);

        SeenBox asked;
        const QString first = folder.filePath("first.html");
        {
            DialogScript script;
            script.on_modal(answer_box(QMessageBox::Yes, &asked));
            QVERIFY(!reports->write_report_to(first));
            QTRY_VERIFY(script.done());
        }
        const ReportedDesign answered = reported_design(slurp(first));
        QVERIFY2(answered.file.endsWith(QString::fromUtf8("named.boltcheck.toml 经修改")),
                 qPrintable(answered.file));
        QVERIFY(answered.appendix.contains("firing_pressure_confirmed = true"));
        QCOMPARE(answered.sha256, sha256_of(answered.appendix));

        const QString saved = folder.filePath("saved.boltcheck.toml");
        QVERIFY(!form_->findChild<bolt::window::DesignFiles*>()->save_to(saved));
        const QString second = folder.filePath("second.html");
        QVERIFY(!reports->write_report_to(second)); // answered for these texts: nothing asked
        const ReportedDesign own = reported_design(slurp(second));
        QVERIFY2(own.file.endsWith("saved.boltcheck.toml"), qPrintable(own.file));
        QFile saved_file(saved);
        QVERIFY(saved_file.open(QIODevice::ReadOnly));
        const QByteArray saved_bytes = saved_file.readAll();
        QCOMPARE(own.sha256, sha256_of(saved_bytes));
        QCOMPARE(own.appendix, saved_bytes);
    }

private:
    std::unique_ptr<TForm1> form_;
};

QTEST_MAIN(DesignFilesTest)
#include "design_files_test.moc"

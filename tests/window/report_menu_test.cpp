// Saving a calculation report from the window: the context menu of the
// background and of the result panel, the save dialog, the checks' own
// questions on the way, and a write that fails.
#include "window/report_menu.h"
#include "window_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

using namespace windowtest;

namespace {

QWidget* open_menu() {
    return QApplication::activePopupWidget();
}

void choose_save(QWidget& popup) {
    auto* menu = qobject_cast<QMenu*>(&popup);
    QVERIFY(menu != nullptr);
    const QList<QAction*> actions = menu->actions();
    QCOMPARE(actions.size(), 3);
    QCOMPARE(actions[0]->text(), QString::fromUtf8("保存计算报告…"));
    QCOMPARE(actions[1]->text(), QString::fromUtf8("打开设计…"));
    QCOMPARE(actions[2]->text(), QString::fromUtf8("保存设计…"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(actions[0]).center());
}

// Types the path into the save dialog and saves.
std::function<void(QWidget&)> save_as(const QString& path) {
    return [path](QWidget& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        QVERIFY(files != nullptr);
        QCOMPARE(files->acceptMode(), QFileDialog::AcceptSave);
        // Typed into the name field, then Enter, as a user saves.
        auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name != nullptr);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    };
}

std::function<void(QWidget&)> answer(QMessageBox::StandardButton button, SeenBox* seen_box) {
    return [button, seen_box](QWidget& widget) {
        auto* box = qobject_cast<QMessageBox*>(&widget);
        QVERIFY(box != nullptr);
        *seen_box = seen(*box);
        press(*box, button);
    };
}

} // namespace

class ReportMenuTest : public QObject {
    Q_OBJECT

private slots:
    void init() { form_ = open_main_window(); }
    void cleanup() { form_.reset(); }

    void savesAPdfThroughTheDialogAskingTheConfirmation() {
        QTemporaryDir folder;
        const QString path = folder.filePath("report.pdf");
        SeenBox confirmation;
        when(open_menu, choose_save);
        DialogScript script;
        script.on_modal(save_as(path)).on_modal(answer(QMessageBox::Yes, &confirmation));
        right_click(*form_, bare_point(*form_));
        QTRY_VERIFY(script.done());
        QCOMPARE(confirmation.title, QString::fromUtf8("注意："));
        QVERIFY(confirmation.text.startsWith(QString::fromUtf8("最大爆发压力值是130Bar吗?")));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.read(5) == "%PDF-");
        // Nothing else of the window changed.
        QVERIFY(!control(*form_, "Panel1")->isVisible());
    }

    void fromTheResultPanelAnHtmlReportInThePressureUnitShown() {
        click(*control(*form_, "Label29")); // kgf/mm2
        click(*control(*form_, "Button1"));
        QWidget* panel = control(*form_, "Panel1");
        QTRY_VERIFY(panel->isVisible());
        QTemporaryDir folder;
        const QString chosen = folder.filePath("sheet.html");
        SeenBox confirmation;
        when(open_menu, choose_save);
        DialogScript script;
        // A No moves the caret into the firing-pressure field, as it does for a check.
        script.on_modal(save_as(chosen)).on_modal(answer(QMessageBox::No, &confirmation));
        right_click(*panel, bare_point(*panel));
        QTRY_VERIFY(script.done());
        QVERIFY(confirmation.text.contains("130kgf/mm2"));
        QCOMPARE(form_->focusWidget(), control(*form_, "Edit12"));
        QFile written(chosen);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(written.readAll());
        QVERIFY(html.contains(QString::fromUtf8("缸盖螺栓不安全!")));
        QVERIFY(html.contains(QString::fromUtf8("最大爆发压力未经确认")));
        QVERIFY(html.contains("kgf/mm2"));
        QVERIFY(panel->isVisible());
    }

    // The report takes the answers given in this window for these same texts;
    // only a question never answered for them is asked.
    void asksOnlyWhatWasNeverAnsweredForTheseTexts() {
        SeenBox asked;
        {
            DialogScript script;
            script.on_modal(answer(QMessageBox::Yes, &asked));
            click(*control(*form_, "Button3"));
            QTRY_VERIFY(script.done());
        }
        QCOMPARE(asked.title, QString::fromUtf8("注意："));
        QTemporaryDir folder;
        const QString path = folder.filePath("answered.html");
        // A box asked again would be closed here, and the report not written.
        QTimer::singleShot(4000, [] {
            if (QWidget* again = QApplication::activeModalWidget()) {
                again->close();
            }
        });
        when(open_menu, choose_save);
        {
            DialogScript script;
            script.on_modal(save_as(path));
            right_click(*form_, bare_point(*form_));
            QTRY_VERIFY(script.done());
        }
        QTRY_VERIFY(QFileInfo::exists(path));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(
            QString::fromUtf8(written.readAll()).contains(QString::fromUtf8("回答“是”，已确认")));

        // Another pressure is other texts: the question comes again.
        retype(*control<QLineEdit>(*form_, "Edit12"), QStringLiteral("140"));
        const QString other = folder.filePath("other.html");
        SeenBox again;
        when(open_menu, choose_save);
        DialogScript script;
        script.on_modal(save_as(other)).on_modal(answer(QMessageBox::Yes, &again));
        right_click(*form_, bare_point(*form_));
        QTRY_VERIFY(script.done());
        QVERIFY(again.text.startsWith(QString::fromUtf8("最大爆发压力值是140Bar吗?")));
    }

    void aLabelOrABoxOpensNoReportMenu() {
        for (const char* name : {"Label1", "Label29", "Button1"}) {
            auto* target = control(*form_, name);
            // Whatever menu opens is closed again, and named, before the test goes on.
            QString opened;
            QTimer::singleShot(200, [&opened] {
                if (QWidget* popup = QApplication::activePopupWidget()) {
                    opened = popup->objectName();
                    popup->close();
                }
            });
            right_click(*target, uncovered_point(*target));
            QTest::qWait(250);
            QVERIFY2(opened != QLatin1String("ReportContextMenu"), name);
        }
        // A right-click is no click: the unit stays as it was.
        QCOMPARE(control<QLabel>(*form_, "Label29")->text(), QString("Bar"));
    }

    void aFolderThatTakesNoFileShowsTheErrorBox() {
        QTemporaryDir folder;
        // A folder without write permission stops every user but root; procfs
        // takes no new file from anyone.
        QString target = folder.filePath("locked");
        QVERIFY(QDir(folder.path()).mkdir("locked"));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::ExeOwner);
        if (geteuid() == 0) {
            target = "/proc";
        }
        const QString path = target + "/report.pdf";
        SeenBox confirmation;
        SeenBox error;
        when(open_menu, choose_save);
        DialogScript script;
        script.on_modal(save_as(path))
            .on_modal(answer(QMessageBox::Yes, &confirmation))
            .on_modal(answer(QMessageBox::Ok, &error));
        right_click(*form_, bare_point(*form_));
        QTRY_VERIFY(script.done());
        QFile::setPermissions(folder.filePath("locked"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(error.title, QString::fromUtf8("螺栓强度校核 [根据Velkaro柴油机设计计算]"));
        QCOMPARE(error.icon, QMessageBox::Critical);
        QVERIFY2(error.text.startsWith(QString::fromUtf8("计算报告未能保存：") + path),
                 qPrintable(error.text));
        QVERIFY(error.text.split('\n').value(1).size() > 0);
        QVERIFY(!QFile::exists(path));
    }

    // A file-size limit smaller than the report: the write fails after some
    // bytes, the reason the error box shows is the system's, and the old
    // report stays as it was.
    void aReportThatCannotBeWrittenWholeLeavesTheOldOne() {
        QTemporaryDir folder;
        const QString path = folder.filePath("report.pdf");
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(QByteArray(10000, 'o'));
        }
        auto* menu = form_->findChild<bolt::window::ReportMenu*>(QStringLiteral("ReportMenu"));
        QVERIFY(menu != nullptr);
        SeenBox confirmation;
        DialogScript script;
        script.on_modal(answer(QMessageBox::Yes, &confirmation));
        rlimit before{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
        const auto previous_signal = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limited{4096, before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
        const std::optional<QString> reason = menu->write_report_to(path);
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previous_signal);
        QTRY_VERIFY(script.done());
        QCOMPARE(reason.value_or(QString()), QString::fromLocal8Bit(std::strerror(EFBIG)));
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray(10000, 'o'));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

private:
    std::unique_ptr<TForm1> form_;
};

QTEST_MAIN(ReportMenuTest)
#include "report_menu_test.moc"

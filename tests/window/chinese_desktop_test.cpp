// The window on a Chinese desktop (zh_CN.UTF-8, made with localedef when the
// system lacks it), started as the program starts it: Qt's own texts in
// Chinese, the design's texts and the input box's OK and Cancel as they are; a
// pasted or dropped spreadsheet cell taken to its first line break; every
// context menu, with the window's own items, opened from the keyboard; the
// file dialogs' first folder; and the torque unit at its designed size.
#include "made_locale.h"
#include "window/Unit1.h"
#include "window/qt_translation.h"
#include "window_test_support.h"

#include <QAction>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>

using namespace windowtest;

namespace {

constexpr char kChineseLocale[] = "zh_CN.UTF-8";

// Why the process could not be put into the Chinese locale; empty when it was.
QString chinese_locale_missing;
// Whether the program's start installed Qt's translation.
bool qt_translated = false;

const QString kSaveReport = QStringLiteral("保存计算报告…");
const QString kThreadSize = QStringLiteral("按螺纹规格填入…");
// The window's own items, in their order.
const QStringList kWindowItems = {kSaveReport, QStringLiteral("打开设计…"),
                                  QStringLiteral("保存设计…")};

QMenu* open_popup() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The menu's entries as shown, "-" for a separator, without the key hints.
QStringList entries(const QMenu& menu) {
    QStringList shown;
    for (const QAction* action : menu.actions()) {
        shown << (action->isSeparator() ? QStringLiteral("-") : action->text().section('\t', 0, 0));
    }
    return shown;
}

// Gives `field` the keyboard, its whole text selected, as Tab does.
void enter(QLineEdit& field) {
    field.setFocus(Qt::TabFocusReason);
    field.selectAll();
}

// Drags `text` onto the middle of `field` and drops it, as another program
// does: a drop goes to the control that took the drag when it entered.
void drop_text(QLineEdit& field, const QString& text) {
    QMimeData data;
    data.setText(text);
    const QPoint middle = field.rect().center();
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(middle, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&field, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(middle), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&field, &drop);
    QVERIFY(drop.isAccepted());
}

// The buttons of `dialog` by their text, in their order.
QStringList button_texts(const QWidget& dialog) {
    QStringList texts;
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->isVisible()) {
            texts << button->text();
        }
    }
    return texts;
}

// A home folder of its own while it lives, without a user-dirs file: the
// documents folder is then ~/Documents, where it exists.
class TemporaryHome {
public:
    TemporaryHome() : saved_home_(qgetenv("HOME")), saved_config_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("HOME", home_.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home_.filePath("config").toLocal8Bit());
    }
    ~TemporaryHome() {
        qputenv("HOME", saved_home_);
        qputenv("XDG_CONFIG_HOME", saved_config_);
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    // The folder `name` in the home folder, made now.
    QString folder(const char* name) const {
        QDir(home_.path()).mkpath(QLatin1String(name));
        return QDir(home_.filePath(QLatin1String(name))).absolutePath();
    }
    QString path() const { return QDir(home_.path()).absolutePath(); }

private:
    QTemporaryDir home_;
    QByteArray saved_home_;
    QByteArray saved_config_;
};

// What a file dialog showed when it came up.
struct SeenDialog {
    QString name; // its object name
    QString folder;
    QString offered; // the file name it offered
};

// Notes what the file dialog shows, then saves or opens `path`, or cancels
// when `path` is empty.
std::function<void(QWidget&)> note_and_answer(SeenDialog& seen_dialog, const QString& path) {
    return [&seen_dialog, path](QWidget& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        auto* name = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        seen_dialog = {files.objectName(), files.directory().absolutePath(), name->text()};
        if (path.isEmpty()) {
            files.reject();
            return;
        }
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    };
}

} // namespace

class ChineseDesktop : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { form_ = open_main_window(); }
    void cleanup();

    void editMenusAreChinese();
    void boxesHaveChineseButtonsAndTheDesignsTexts();
    void inputBoxKeepsOkAndCancel();
    void threadSizeAndFileDialogsAreChinese();

    void pasteTakesTheFirstLine_data();
    void pasteTakesTheFirstLine();
    void aPastedSpreadsheetCellChecksSafe();

    void keysOpenTheFocusedControlsMenu_data();
    void keysOpenTheFocusedControlsMenu();
    void theWindowsItemIsChosenFromTheKeyboard();

    void fileDialogsStartInTheDocumentsFolderThenTheLastOne();
    void designKeysOpenAndSaveThroughTheDialog();

    void torqueUnitHasItsDesignedSize();

private:
    QLineEdit* field(const char* name) const { return control<QLineEdit>(*form_, name); }
    // Presses `key` (Shift+F10 or the Menu key) in the control that has the
    // keyboard and returns the menu that opens.
    QMenu* menu_by_key(QWidget& focused, Qt::Key key);
    // Opens the save dialog from the first field's menu, by keys alone.
    void open_report_dialog_by_keys();

    std::unique_ptr<TForm1> form_;
};

void ChineseDesktop::initTestCase() {
    if (!chinese_locale_missing.isEmpty()) {
        QSKIP(qPrintable(chinese_locale_missing));
    }
    QCOMPARE(QLocale::system().uiLanguages().value(0), QStringLiteral("zh-CN"));
    // Debian's qt6-translations-l10n, which the package depends on.
    QVERIFY(qt_translated);
}

void ChineseDesktop::cleanup() {
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    form_.reset();
    QGuiApplication::clipboard()->clear();
}

QMenu* ChineseDesktop::menu_by_key(QWidget& focused, Qt::Key key) {
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_F10 ? Qt::ShiftModifier : Qt::NoModifier;
    QTest::keyClick(&focused, key, modifiers);
    return open_popup();
}

void ChineseDesktop::open_report_dialog_by_keys() {
    QLineEdit* first = field("Edit1");
    enter(*first);
    QMenu* menu = menu_by_key(*first, Qt::Key_F10);
    QVERIFY(menu != nullptr);
    // The report's item is the first of the window's, which end the menu: Up
    // from the top wraps to the last.
    for (int i = 0; i < kWindowItems.size(); ++i) {
        QTest::keyClick(menu, Qt::Key_Up);
    }
    QCOMPARE(menu->activeAction()->text(), kSaveReport);
    QTest::keyClick(menu, Qt::Key_Return);
}

void ChineseDesktop::editMenusAreChinese() {
    click(*field("Edit1"), Qt::RightButton);
    QMenu* menu = open_popup();
    QVERIFY(menu != nullptr);
    const QStringList edit_menu = {"撤消(&U)", "重做(&R)", "-", "剪切(&T)", "复制(&C)",
                                   "粘贴(&P)", "删除",     "-", "全选",     "-"};
    QCOMPARE(entries(*menu), edit_menu + kWindowItems);
}

void ChineseDesktop::boxesHaveChineseButtonsAndTheDesignsTexts() {
    retype(*field("Edit1"), QString());
    SeenBox fault;
    QStringList fault_buttons;
    SeenBox confirmation;
    QStringList confirmation_buttons;
    DialogScript script;
    script
        .on_modal([&](QWidget& dialog) {
            auto& box = static_cast<QMessageBox&>(dialog);
            fault = seen(box);
            fault_buttons = button_texts(box);
            press(box, QMessageBox::Ok);
        })
        .on_modal([&](QWidget& dialog) {
            auto& box = static_cast<QMessageBox&>(dialog);
            confirmation = seen(box);
            confirmation_buttons = button_texts(box);
            press(box, QMessageBox::No);
        });
    click(*control(*form_, "Button1"));
    click(*control(*form_, "Button3"));
    QVERIFY(script.done());
    QCOMPARE(fault.title, QStringLiteral("螺栓强度校核 [根据Velkaro柴油机设计计算]"));
    QCOMPARE(fault.text, QStringLiteral("'' is not a valid floating point value."));
    QCOMPARE(fault_buttons, QStringList{QStringLiteral("确定")});
    QCOMPARE(confirmation.title, QStringLiteral("注意："));
    QVERIFY(confirmation.text.startsWith(QStringLiteral("最大爆发压力值是130Bar吗?")));
    // Shown as 是(Y) and 否(N), the letters underlined and taken with Alt.
    QCOMPARE(confirmation_buttons,
             (QStringList{QStringLiteral("是(&Y)"), QStringLiteral("否(&N)")}));

    QStringList about_buttons;
    QString about_title;
    DialogScript about;
    about.on_modal([&](QWidget& dialog) {
        auto& box = static_cast<QMessageBox&>(dialog);
        about_title = box.windowTitle();
        about_buttons = button_texts(box);
        press(box, QMessageBox::Ok);
    });
    form_->Image1DblClick();
    QVERIFY(about.done());
    QCOMPARE(about_title, QStringLiteral("作者："));
    QCOMPARE(about_buttons, QStringList{QStringLiteral("确定")});
}

void ChineseDesktop::inputBoxKeepsOkAndCancel() {
    retype(*field("Edit14"), QStringLiteral("8"));
    QString title;
    QStringList input_buttons;
    SeenBox rejection;
    QStringList rejection_buttons;
    DialogScript script;
    script
        .on_modal([&](QWidget& dialog) {
            title = dialog.windowTitle();
            input_buttons = button_texts(dialog);
            auto* typed = dialog.findChild<QLineEdit*>();
            QTest::keyClicks(typed, QStringLiteral("2.5x"));
            QTest::keyClick(typed, Qt::Key_Return);
        })
        .on_modeless_box([&](QWidget& dialog) {
            auto& box = static_cast<QMessageBox&>(dialog);
            rejection = seen(box);
            rejection_buttons = button_texts(box);
            press(box, QMessageBox::Ok);
        });
    click(*control(*form_, "Button2"));
    QVERIFY(script.done());
    QCOMPARE(title, QStringLiteral("请输入安全系数"));
    QCOMPARE(input_buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));
    QCOMPARE(rejection.title, QStringLiteral("注意:"));
    QCOMPARE(rejection.text, QStringLiteral("输入有错误!   "));
    QCOMPARE(rejection_buttons, QStringList{QStringLiteral("确定")});
}

void ChineseDesktop::threadSizeAndFileDialogsAreChinese() {
    QString thread_title;
    QStringList thread_buttons;
    DialogScript thread_script;
    thread_script.on_modal([&](QWidget& dialog) {
        thread_title = dialog.windowTitle();
        thread_buttons = button_texts(*dialog.findChild<QDialogButtonBox*>());
        static_cast<QDialog&>(dialog).reject();
    });
    click(*field("Edit10"), Qt::RightButton);
    QMenu* menu = open_popup();
    QVERIFY(menu != nullptr);
    for (QAction* action : menu->actions()) {
        if (action->text() == kThreadSize) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        }
    }
    QTRY_VERIFY(thread_script.done());
    QCOMPARE(thread_title, QStringLiteral("按螺纹规格填入"));
    QCOMPARE(thread_buttons, (QStringList{QStringLiteral("确定"), QStringLiteral("取消")}));

    QString file_title;
    QString name_caption;
    QString accept_caption;
    DialogScript file_script;
    file_script.on_modal([&](QWidget& dialog) {
        file_title = dialog.windowTitle();
        name_caption = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text();
        accept_caption =
            dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->text();
        static_cast<QDialog&>(dialog).reject();
    });
    open_report_dialog_by_keys();
    QTRY_VERIFY(file_script.done());
    QCOMPARE(file_title, QStringLiteral("保存计算报告"));
    QVERIFY2(name_caption.contains(QStringLiteral("文件名")), qPrintable(name_caption));
    QCOMPARE(accept_caption, QStringLiteral("保存(&S)"));
}

void ChineseDesktop::pasteTakesTheFirstLine_data() {
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("pasted");
    QTest::newRow("spreadsheet cell") << QStringLiteral("62600\n") << QStringLiteral("62600");
    QTest::newRow("cell from Windows") << QStringLiteral("62600\r\n") << QStringLiteral("62600");
    QTest::newRow("old Mac line end") << QStringLiteral("62600\r") << QStringLiteral("62600");
    QTest::newRow("two rows") << QStringLiteral("62600\n76400\n") << QStringLiteral("62600");
    // Blanks and tabs are kept: the number rules judge them, as when typed.
    QTest::newRow("blanks and tabs")
        << QStringLiteral(" 62600\t \n9") << QStringLiteral(" 62600\t ");
    QTest::newRow("comma, one line") << QStringLiteral("1,5") << QStringLiteral("1,5");
    QTest::newRow("empty first line") << QStringLiteral("\n62600") << QString();
}

void ChineseDesktop::pasteTakesTheFirstLine() {
    QFETCH(QString, copied);
    QFETCH(QString, pasted);
    QLineEdit* box = field("Edit10");
    const auto paste_by_menu = [box] {
        click(*box, Qt::RightButton);
        QMenu* menu = open_popup();
        QVERIFY(menu != nullptr);
        QAction* paste = menu->actions().at(5);
        QCOMPARE(paste->text().section('\t', 0, 0), QStringLiteral("粘贴(&P)"));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
    };
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Ctrl+V", [box] { QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", [box] { QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"the edit menu", paste_by_menu},
    };
    for (const auto& [way, paste] : ways) {
        QGuiApplication::clipboard()->setText(copied);
        enter(*box);
        paste();
        QVERIFY2(box->text() == pasted, way);
    }
    // Dropped text, whatever held the copy: the clipboard plays no part.
    QGuiApplication::clipboard()->clear();
    box->clear();
    drop_text(*box, copied);
    QCOMPARE(box->text(), pasted);
}

void ChineseDesktop::aPastedSpreadsheetCellChecksSafe() {
    QGuiApplication::clipboard()->setText(QStringLiteral("62600\n"));
    QLineEdit* proof_load = field("Edit10");
    enter(*proof_load);
    QTest::keyClick(proof_load, Qt::Key_V, Qt::ControlModifier);
    DialogScript no_fault;
    no_fault.on_modal([](QWidget& dialog) { dialog.close(); });
    click(*control(*form_, "Button1"));
    QVERIFY(no_fault.pending() == 1);
    QCOMPARE(control<QLabel>(*form_, "Label21")->text(),
             QStringLiteral("连杆安全系数为2.02>2，所以：安全!"));
}

void ChineseDesktop::keysOpenTheFocusedControlsMenu_data() {
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QStringList>("expected");
    const QStringList edit_menu = {"撤消(&U)", "重做(&R)", "-", "剪切(&T)", "复制(&C)",
                                   "粘贴(&P)", "删除",     "-", "全选"};
    QTest::newRow("a field") << "Edit1" << edit_menu + QStringList{"-"} + kWindowItems;
    QTest::newRow("a bolt box") << "Edit10"
                                << edit_menu + QStringList{"-", kThreadSize, "-"} + kWindowItems;
    QTest::newRow("the read-only torque")
        << "Edit11" << QStringList{"复制(&C)", "-", "全选", "-"} + kWindowItems;
    QTest::newRow("a check button") << "Button1" << kWindowItems;
}

void ChineseDesktop::keysOpenTheFocusedControlsMenu() {
    QFETCH(QString, focused);
    QFETCH(QStringList, expected);
    if (focused == "Edit11") {
        click(*control(*form_, "Button1"));
    }
    QWidget* target = control(*form_, qPrintable(focused));
    for (const Qt::Key key : {Qt::Key_F10, Qt::Key_Menu}) {
        target->setFocus(Qt::TabFocusReason);
        QMenu* menu = menu_by_key(*target, key);
        QVERIFY2(menu != nullptr, key == Qt::Key_F10 ? "Shift+F10" : "Menu");
        QCOMPARE(entries(*menu), expected);
        // At the control, not wherever the pointer happens to be.
        const QRect control_on_screen(target->mapToGlobal(QPoint(0, 0)), target->size());
        QVERIFY(control_on_screen.contains(menu->pos()));
        menu->close();
    }
}

void ChineseDesktop::theWindowsItemIsChosenFromTheKeyboard() {
    bool dialog_shown = false;
    DialogScript script;
    script.on_modal([&dialog_shown](QWidget& dialog) {
        dialog_shown = qobject_cast<QFileDialog*>(&dialog) != nullptr;
        static_cast<QDialog&>(dialog).reject();
    });
    open_report_dialog_by_keys();
    QTRY_VERIFY(script.done());
    QVERIFY(dialog_shown);
}

void ChineseDesktop::fileDialogsStartInTheDocumentsFolderThenTheLastOne() {
    const TemporaryHome home;
    // Opens the report's dialog by keys and notes where it starts; saves to
    // `save_to` (or cancels when it is empty), confirming the pressure.
    // A box that says the report was not saved, closed and kept to be shown.
    QString not_saved;
    const auto report_dialog_start = [this, &not_saved](const QString& save_to) {
        SeenDialog seen_dialog;
        DialogScript script;
        script.on_modal(note_and_answer(seen_dialog, save_to));
        if (!save_to.isEmpty()) {
            script.on_modal(
                [](QWidget& box) { press(static_cast<QMessageBox&>(box), QMessageBox::Yes); });
        }
        script.on_modal([&not_saved](QWidget& box) {
            not_saved = static_cast<QMessageBox&>(box).text();
            box.close();
        });
        open_report_dialog_by_keys();
        // The report is written, or refused, before the last answer returns.
        [&] { QTRY_VERIFY(script.pending() <= 1); }();
        return seen_dialog.folder;
    };

    QCOMPARE(report_dialog_start({}), home.path());
    const QString documents = home.folder("Documents");
    QCOMPARE(report_dialog_start({}), documents);
    const QString project = home.folder("project");
    // Saved on a Chinese desktop, where the fonts have Chinese names.
    QCOMPARE(report_dialog_start(project + "/sheet.html"), documents);
    QVERIFY2(not_saved.isEmpty(), qPrintable(not_saved));
    QVERIFY(QFile::exists(project + "/sheet.html"));
    QCOMPARE(report_dialog_start({}), project);
    // A new window remembers nothing of the last one.
    form_ = open_main_window();
    QCOMPARE(report_dialog_start({}), documents);
}

void ChineseDesktop::designKeysOpenAndSaveThroughTheDialog() {
    // The window's menu shows the keys beside the design's items.
    QWidget* button = control(*form_, "Button1");
    button->setFocus(Qt::TabFocusReason);
    QMenu* menu = menu_by_key(*button, Qt::Key_F10);
    QVERIFY(menu != nullptr);
    QStringList keys;
    for (const QAction* action : menu->actions()) {
        keys << action->shortcut().toString();
    }
    menu->close();
    QCOMPARE(keys, (QStringList{QString(), "Ctrl+O", "Ctrl+S"}));

    const TemporaryHome home;
    const QString documents = home.folder("Documents");
    const QString project = home.folder("project");
    QLineEdit* rated_speed = field("Edit1");
    // Runs `key` (Ctrl+O or Ctrl+S) in Edit1 and answers its dialog.
    const auto by_key = [rated_speed](Qt::Key key, const QString& path) {
        SeenDialog seen_dialog;
        DialogScript script;
        script.on_modal(note_and_answer(seen_dialog, path));
        // The keys are the active window's; offscreen no window takes the
        // activation back when a dialog closes, as a window manager gives it.
        rated_speed->window()->activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(rated_speed->window())); }();
        enter(*rated_speed);
        QTest::keyClick(rated_speed, key, Qt::ControlModifier);
        [&] { QTRY_VERIFY(script.done()); }();
        return seen_dialog;
    };

    retype(*rated_speed, QStringLiteral("3500"));
    SeenDialog saved = by_key(Qt::Key_S, project + "/b.boltcheck.toml");
    QCOMPARE(saved.name, QStringLiteral("DesignSaveDialog"));
    QCOMPARE(saved.folder, documents);
    QCOMPARE(saved.offered, QStringLiteral("螺栓校核设计.boltcheck.toml"));
    QVERIFY(QFile::exists(project + "/b.boltcheck.toml"));
    // Through the dialog every time, with the name just saved, in its folder.
    saved = by_key(Qt::Key_S, {});
    QCOMPARE(saved.folder, project);
    QCOMPARE(saved.offered, QStringLiteral("b.boltcheck.toml"));

    retype(*rated_speed, QStringLiteral("3200"));
    const SeenDialog opened = by_key(Qt::Key_O, project + "/b.boltcheck.toml");
    QCOMPARE(opened.name, QStringLiteral("DesignOpenDialog"));
    QCOMPARE(opened.folder, project);
    QCOMPARE(rated_speed->text(), QStringLiteral("3500"));
}

void ChineseDesktop::torqueUnitHasItsDesignedSize() {
    auto* unit = control<QLabel>(*form_, "Label54");
    QCOMPARE(unit->geometry(), QRect(188, 100, 16, 13));
    QCOMPARE(unit->alignment(), Qt::AlignLeft | Qt::AlignTop);
    // Drawn from its left edge: the first letter's ink starts in the first columns.
    const QImage drawn = unit->grab().toImage();
    int first_dark = -1;
    for (int x = 0; x < drawn.width() && first_dark < 0; ++x) {
        for (int y = 0; y < drawn.height(); ++y) {
            if (qGray(drawn.pixel(x, y)) < 128) {
                first_dark = x;
                break;
            }
        }
    }
    QVERIFY2(first_dark >= 0 && first_dark <= 2, qPrintable(QString::number(first_dark)));
    // Drawn wider, the letters' dark ink all lies within the designed 16 columns.
    unit->resize(32, 13);
    const QImage whole = unit->grab().toImage();
    unit->resize(16, 13);
    int last_dark = -1;
    for (int x = 0; x < whole.width(); ++x) {
        for (int y = 0; y < whole.height(); ++y) {
            if (qGray(whole.pixel(x, y)) < 128) {
                last_dark = x;
            }
        }
    }
    QVERIFY2(last_dark >= 12 && last_dark < 16, qPrintable(QString::number(last_dark)));
}

int main(int argc, char** argv) {
    chinese_locale_missing = enter_made_locale(kChineseLocale, "zh_CN");
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    qt_translated = bolt::window::install_qt_translation(app);
    ChineseDesktop test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "chinese_desktop_test.moc"

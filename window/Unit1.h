// The main window: three framed groups of input fields with their check
// buttons, the pressure-unit toggle, Enter navigation through the fields, the
// result panel that shows the verdict and the tightening torque, and the
// flywheel panel that slides in over the groups from the tab at the left edge.
#pragma once

#include "checks/check_kind.h"
#include "checks/input_fields.h"
#include "checks/number_text.h"
#include "window/dialog_folder.h"
#include "window/flywheel_panel.h"
#include "window/framed_groups.h"
#include "window/result_panel.h"

#include <QWidget>
#include <array>
#include <memory>

class QLineEdit;
class QTimer;

namespace bolt {
class CheckInputs;
struct CheckResult;
} // namespace bolt

namespace bolt::window {
class DesignFiles;
class FlywheelSlide;
class KeyPreview;
} // namespace bolt::window

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Writes a completed check's verdict and torque into the result panel and
    // raises it, green with a blue X, above everything else in the window.
    void ShowResultPanel(const bolt::CheckResult& result);

    // Hides the result panel, as a slide of the flywheel panel does when it starts.
    void HideResultPanel();

    // Opens a design file as "打开设计…" does: true when it read; otherwise
    // the error box has said why and the window is as it was.
    bool open_design_file(const QString& path);

public slots:
    void Label29Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    // The flywheel check, run from the button on the flywheel panel.
    void Button4Click();
    void SpeedButton1Click();
    void SpeedButton1MouseDown();
    void Panel1DblClick();
    void Edit11MouseMove();
    void Image1DblClick();

    // The slide tab's handlers: leave, enter and click; and one step of the slide.
    void a(QObject* sender);
    void b(QObject* sender);
    void c(QObject* sender);
    void Timer1Timer(QObject* sender);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormCreate();
    void FormKeyPress(QChar key);

    void run_check(bolt::CheckKind check);
    bolt::CheckInputs gathered_inputs() const;
    void announce_pressure_unit();
    void fill_design(const bolt::CheckInputs& inputs);

    QLineEdit* field(bolt::Field field) const { return fields_[bolt::field_index(field)]; }

    bolt::window::FramedGroups groups_;
    bolt::window::ResultPanel result_;
    bolt::window::FlywheelPanel flywheel_;
    // The 29 input fields, found once by their control names.
    std::array<QLineEdit*, bolt::kFieldCount> fields_{};
    QTimer* Timer1_ = nullptr;
    // The slide tab and the state of the flywheel panel's slide.
    std::unique_ptr<bolt::window::FlywheelSlide> slide_;
    bolt::window::KeyPreview* key_preview_ = nullptr;
    // Where the report's and the design's file dialogs open next.
    bolt::window::DialogFolder dialog_folder_;
    // The design opened and saved, and the answers this window's checks were given.
    bolt::window::DesignFiles* design_files_ = nullptr;
    // Read from the locale when the window is made and again whenever the
    // locale changes while the program runs.
    bolt::DecimalSeparator separator_;
};

// The dialog that fills a group's bolt diameter and proof load from the bolt
// catalogue: the user picks a thread and a property class, sees the stress
// area and the proof load they give, and OK hands the entry back.
#pragma once

#include "catalogue/bolt_catalogue.h"
#include "checks/number_text.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace bolt::window {

class ThreadSizeDialog : public QDialog {
    Q_OBJECT

public:
    // `start` is the entry shown first; `filled_fields` names the two fields
    // that OK fills, for the note under the choice.
    ThreadSizeDialog(QWidget& parent, bolt::DecimalSeparator separator,
                     const bolt::catalogue::CatalogueBolt& start, const QString& filled_fields);

    // The thread and class picked, or nothing where the class is not made in
    // that size (then OK is disabled).
    std::optional<bolt::catalogue::CatalogueBolt> chosen() const;

private:
    void show_choice();

    bolt::DecimalSeparator separator_;
    QComboBox* threads_ = nullptr;
    QComboBox* classes_ = nullptr;
    QLabel* stress_area_ = nullptr;
    QLabel* proof_load_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace bolt::window

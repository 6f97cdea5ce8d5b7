/*
 * Offers the catalogue's threads and property classes in two boxes and shows the figures for the
 * current pair. Every change of either box runs `show_choice`, which refreshes the labels and
 * allows OK only for a pair that `chosen` can return. The choice is kept nowhere else: `chosen`
 * reads the boxes each time, so the dialog must still exist when the caller asks for the result.
 */
#include "window/thread_size_dialog.h"

#include "window/qt_text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bolt::window {
namespace {

namespace catalogue = bolt::catalogue;

constexpr std::string_view kTitle = "按螺纹规格填入";
constexpr std::string_view kThreadCaption = "螺纹规格：";
constexpr std::string_view kClassCaption = "性能等级：";
constexpr std::string_view kStressAreaCaption = "应力截面积 A_s：";
constexpr std::string_view kProofLoadCaption = "保证载荷 F_p：";
constexpr std::string_view kNotMade = "该规格无此性能等级";

// Tells the user whether a figure was taken from a printed table or computed.
QString source_note(catalogue::Source source) {
    switch (source) {
    case catalogue::Source::Printed:
        return QStringLiteral("（标准表值）");
    case catalogue::Source::Computed:
        return QStringLiteral("（按公式计算）");
    }
    // Reached only by a value outside the enumeration, which then gets no note.
    return {};
}

} // namespace

ThreadSizeDialog::ThreadSizeDialog(QWidget& parent, bolt::DecimalSeparator separator,
                                   const catalogue::CatalogueBolt& start,
                                   const QString& filled_fields)
    : QDialog(&parent), separator_(separator) {
    setObjectName(QStringLiteral("ThreadSizeDialog"));
    setWindowTitle(qt_text(kTitle));
    // The window's font and locale, as its own controls have them.
    setFont(parent.font());
    setLocale(parent.locale());

    threads_ = new QComboBox(this);
    threads_->setObjectName(QStringLiteral("ThreadSizeBox"));
    const std::span<const catalogue::ThreadEntry> threads = catalogue::catalogue_threads();
    for (std::size_t i = 0; i < threads.size(); ++i) {
        threads_->addItem(qt_text(catalogue::thread_name(threads[i].thread)),
                          QVariant::fromValue(static_cast<qulonglong>(i)));
        // Compares addresses, not contents: `start.thread` must point into this same catalogue. A
        // copy would match nothing and leave the first row selected.
        if (&threads[i] == start.thread) {
            threads_->setCurrentIndex(threads_->count() - 1);
        }
    }
    classes_ = new QComboBox(this);
    classes_->setObjectName(QStringLiteral("PropertyClassBox"));
    for (const catalogue::PropertyClassData& property_class : catalogue::kPropertyClasses) {
        classes_->addItem(qt_text(property_class.name));
    }
    // Class rows carry no data, so their order is the link: row n must be element n of
    // `kPropertyClasses`, both here and in `chosen`.
    classes_->setCurrentIndex(static_cast<int>(catalogue::class_index(start.property_class)));

    stress_area_ = new QLabel(this);
    stress_area_->setObjectName(QStringLiteral("StressAreaText"));
    proof_load_ = new QLabel(this);
    proof_load_->setObjectName(QStringLiteral("ProofLoadText"));
    auto* note = new QLabel(filled_fields, this);
    note->setObjectName(QStringLiteral("FilledFieldsNote"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Kept for `show_choice`, which switches the button on and off.
    ok_ = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(qt_text(kThreadCaption), threads_);
    form->addRow(qt_text(kClassCaption), classes_);
    form->addRow(qt_text(kStressAreaCaption), stress_area_);
    form->addRow(qt_text(kProofLoadCaption), proof_load_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
    // Ties the dialog to its size hint: the user cannot resize it, and it adapts when the label
    // texts change length.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Connected only after the boxes are filled, since adding rows already changes the current
    // index and `show_choice` needs the labels and `ok_` in place. The first display therefore has
    // to be called by hand below.
    connect(threads_, &QComboBox::currentIndexChanged, this, &ThreadSizeDialog::show_choice);
    connect(classes_, &QComboBox::currentIndexChanged, this, &ThreadSizeDialog::show_choice);
    show_choice();
}

std::optional<catalogue::CatalogueBolt> ThreadSizeDialog::chosen() const {
    // Both boxes need a current row, which they have as long as the catalogue's lists are not
    // empty.
    const auto thread = threads_->currentData().toULongLong();
    const catalogue::ThreadEntry& entry = catalogue::catalogue_threads()[thread];
    const auto property_class =
        catalogue::kPropertyClasses[static_cast<std::size_t>(classes_->currentIndex())].id;
    // An empty proof load for this class marks a pair that is not made.
    if (!entry.proof_loads[catalogue::class_index(property_class)]) {
        return std::nullopt;
    }
    // Points at the catalogue's own entry, so the result does not depend on the dialog and can be
    // the `start` of a later one.
    return catalogue::CatalogueBolt{&entry, property_class};
}

void ThreadSizeDialog::show_choice() {
    const auto thread = threads_->currentData().toULongLong();
    const catalogue::ThreadEntry& entry = catalogue::catalogue_threads()[thread];
    // The stress area depends on the thread alone, so it is shown even when the class is not made
    // in that size.
    stress_area_->setText(qt_text(catalogue::stress_area_text(entry, separator_)) +
                          QStringLiteral(" mm²") + source_note(entry.stress_area_source));
    // Asks the same function as the caller will, so the OK button and the returned result cannot
    // disagree.
    const std::optional<catalogue::CatalogueBolt> bolt = chosen();
    if (bolt) {
        proof_load_->setText(qt_text(catalogue::proof_load_text(*bolt, separator_)) +
                             QStringLiteral(" N") + source_note(bolt->proof_load().source));
    } else {
        proof_load_->setText(qt_text(kNotMade));
    }
    // While it is disabled, the dialog can only be cancelled or a different pair picked.
    ok_->setEnabled(bolt.has_value());
}

} // namespace bolt::window

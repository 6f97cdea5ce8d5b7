/*
 * Fills and reads back the typed inputs of a check. The pressure unit is stored only as the
 * toggle's caption, so pressure_unit() recovers it by comparing text, and any caption but the bar
 * one means kgf/mm².
 */
#include "checks/check_inputs.h"

namespace bolt {

std::string_view caption(PressureUnit unit) {
    return kPressureUnitCaptions[static_cast<std::size_t>(unit)];
}

CheckInputs::CheckInputs() : unit_caption_(caption(PressureUnit::Bar)) {}

CheckInputs CheckInputs::defaults() {
    CheckInputs inputs;
    for (const InputField& field : kInputFields) {
        inputs.set_text(field.field, std::string(field.default_text));
    }
    return inputs;
}

PressureUnit CheckInputs::pressure_unit() const {
    return unit_caption_ == caption(PressureUnit::Bar) ? PressureUnit::Bar
                                                       : PressureUnit::KgfPerMm2;
}

} // namespace bolt

// What a check is given: the texts of the input fields exactly as typed, and
// the caption of the pressure-unit toggle.
#pragma once

#include "checks/input_fields.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace bolt {

// The unit in which the maximum firing pressure is typed.
enum class PressureUnit : std::uint8_t { Bar, KgfPerMm2 };

// "Bar" or "kgf/mm2", as the toggle beside the firing-pressure field shows it
// (kPressureUnitCaptions).
std::string_view caption(PressureUnit unit);

class CheckInputs {
public:
    // Every field empty, the pressure in bar.
    CheckInputs();

    // Every field at its default text, the pressure in bar: the reference engine.
    static CheckInputs defaults();

    const std::string& text(Field field) const { return texts_[field_index(field)]; }
    void set_text(Field field, std::string text) { texts_[field_index(field)] = std::move(text); }

    // The toggle's caption as shown. A check takes the pressure as bar exactly
    // when the caption is "Bar" (case-sensitive), and as kgf/mm² otherwise.
    const std::string& unit_caption() const { return unit_caption_; }
    void set_unit_caption(std::string caption) { unit_caption_ = std::move(caption); }
    void set_unit(PressureUnit unit) { unit_caption_ = caption(unit); }
    PressureUnit pressure_unit() const;
    // The unit shown beside `field`: for the firing pressure the toggle's caption.
    std::string_view shown_unit(Field field) const {
        return bolt::shown_unit(input_field(field), unit_caption_);
    }

private:
    std::array<std::string, kFieldCount> texts_;
    std::string unit_caption_;
};

} // namespace bolt

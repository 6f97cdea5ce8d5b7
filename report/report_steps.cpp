#include "report/report_steps.h"

#include <array>

namespace bolt::report {
namespace {

constexpr std::array<ReportStep, 8> kConrod = {{
    {"n13", "n × 1.3"},
    {"P", "((n13 / 1000)² × 1.12 × r) × ((G_rot − G_cap) + (r / L + 1) × G_rec)"},
    {"P_b", "P / 2"},
    {"S", "44 × t × b"},
    {"S_b", "S / 2"},
    {"Q0", "0.7 × F / 9.8"},
    {"k", "(Q0 − S_b) / P_b"},
    {"M", "0.2 × Q0 × d × 9.8 / 1000"},
}};

// The firing pressure is typed in bar or in kgf/mm²; the formulas take kgf/mm².
constexpr std::string_view kPressureFromBar = "1.02 × p / 100";
constexpr std::string_view kPressureAsTyped = "p";

constexpr std::array<ReportStep, 6> kHeadInBar = {{
    {"p", kPressureFromBar},
    {"P_g", "(D_h / 2)² × π × p"},
    {"Q", "0.7 × z × F / 9.8"},
    {"k", "Q / P_g"},
    {"K", "K"},
    {"M", "0.2 × Q / z × d × 9.8 / 1000"},
}};
constexpr std::array<ReportStep, 6> kHeadAsTyped = {{
    {"p", kPressureAsTyped},
    kHeadInBar[1],
    kHeadInBar[2],
    kHeadInBar[3],
    kHeadInBar[4],
    kHeadInBar[5],
}};

constexpr std::array<ReportStep, 7> kMainBearingInBar = {{
    {"p", kPressureFromBar},
    {"P_g", "(D / 2)² × π × p"},
    {"P_b", "P_g / (z × 2)"},
    {"S", "B × t × 44 / z"},
    {"Q0", "0.7 × F / 9.8"},
    {"k", "(Q0 − S) / P_b"},
    {"M", "0.2 × Q0 × d × 9.8 / 1000"},
}};
constexpr std::array<ReportStep, 7> kMainBearingAsTyped = {{
    {"p", kPressureAsTyped},
    kMainBearingInBar[1],
    kMainBearingInBar[2],
    kMainBearingInBar[3],
    kMainBearingInBar[4],
    kMainBearingInBar[5],
    kMainBearingInBar[6],
}};

constexpr std::array<ReportStep, 6> kFlywheel = {{
    {"T_f", "k_T × T / 9.8"},
    {"M_d", "(T / 9.8 + T_f) × k_A"},
    {"W", "((C / 2)² − (A / 2)²) × (1.5 × M_d / 0.2) / ((C / 2)³ − (A / 2)³) × 1000"},
    {"Q", "0.7 × z × F / 9.8"},
    {"k", "Q / W"},
    {"M", "0.2 × Q / z × d × 9.8 / 1000"},
}};

constexpr bool starts_symbol(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
constexpr bool continues_symbol(char c) {
    return starts_symbol(c) || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

std::span<const ReportStep> report_steps(CheckKind check, PressureUnit unit) {
    const bool bar = unit == PressureUnit::Bar;
    switch (check) {
    case CheckKind::Conrod:
        return kConrod;
    case CheckKind::Head:
        return bar ? std::span<const ReportStep>(kHeadInBar) : kHeadAsTyped;
    case CheckKind::MainBearing:
        return bar ? std::span<const ReportStep>(kMainBearingInBar) : kMainBearingAsTyped;
    case CheckKind::Flywheel:
        return kFlywheel;
    }
    return {};
}

std::string_view factor_condition(CheckKind check) {
    switch (check) {
    case CheckKind::Conrod:
        return "k > 2";
    case CheckKind::Head:
        return "k > K";
    case CheckKind::MainBearing:
        return "k > 2.5";
    case CheckKind::Flywheel:
        return "k ≥ 1.7";
    }
    return {};
}

std::string substitute(std::string_view formula,
                       const std::function<std::optional<double>(std::string_view)>& value_of,
                       const std::function<std::string(double)>& write) {
    std::string out;
    std::size_t i = 0;
    while (i < formula.size()) {
        // A number such as 1.12 or 9.8 is no symbol, nor is a digit run after one.
        if (!starts_symbol(formula[i]) || (i > 0 && continues_symbol(formula[i - 1]))) {
            out += formula[i++];
            continue;
        }
        std::size_t end = i + 1;
        while (end < formula.size() && continues_symbol(formula[end])) {
            ++end;
        }
        const std::string_view symbol = formula.substr(i, end - i);
        const std::optional<double> value = value_of(symbol);
        out += value ? write(*value) : std::string(symbol);
        i = end;
    }
    return out;
}

} // namespace bolt::report

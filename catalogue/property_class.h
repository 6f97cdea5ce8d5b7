// The property classes of steel bolts and their proof stresses.
//
// The proof stress S_p is the stress a bolt must carry without lasting
// stretch; times the thread's stress area it gives the bolt's proof load.
#pragma once

#include "catalogue/exact_decimal.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace bolt::catalogue {

enum class PropertyClass : std::uint8_t {
    Class4_6,
    Class4_8,
    Class5_6,
    Class5_8,
    Class6_8,
    Class8_8,
    Class9_8,
    Class10_9,
    Class12_9,
};

inline constexpr std::size_t kPropertyClassCount = 9;

constexpr std::size_t class_index(PropertyClass property_class) {
    return static_cast<std::size_t>(property_class);
}

struct PropertyClassData {
    PropertyClass id;
    std::string_view name; // as marked on the bolt's head: "10.9"
    int proof_stress_mpa;  // up to M16
    // Above M16; 0 where the class is not made above M16 (9.8).
    int proof_stress_above_m16_mpa;
};

// In the order of the columns of the printed tables.
inline constexpr std::array<PropertyClassData, kPropertyClassCount> kPropertyClasses = {{
    {PropertyClass::Class4_6, "4.6", 225, 225},
    {PropertyClass::Class4_8, "4.8", 310, 310},
    {PropertyClass::Class5_6, "5.6", 280, 280},
    {PropertyClass::Class5_8, "5.8", 380, 380},
    {PropertyClass::Class6_8, "6.8", 440, 440},
    {PropertyClass::Class8_8, "8.8", 580, 600},
    {PropertyClass::Class9_8, "9.8", 650, 0},
    {PropertyClass::Class10_9, "10.9", 830, 830},
    {PropertyClass::Class12_9, "12.9", 970, 970},
}};

constexpr const PropertyClassData& property_class_data(PropertyClass property_class) {
    return kPropertyClasses[class_index(property_class)];
}

constexpr std::string_view class_name(PropertyClass property_class) {
    return property_class_data(property_class).name;
}

// The class's proof stress for a bolt of nominal diameter `diameter` (mm),
// or nothing where the class is not made in that size (9.8 above M16).
constexpr std::optional<int> proof_stress_mpa(PropertyClass property_class, ExactDecimal diameter) {
    const PropertyClassData& data = property_class_data(property_class);
    const int stress =
        diameter.value() <= 16.0 ? data.proof_stress_mpa : data.proof_stress_above_m16_mpa;
    if (stress == 0) {
        return std::nullopt;
    }
    return stress;
}

// "10.9" -> Class10_9; anything else, "10,9" and "10.90" included, -> nothing.
constexpr std::optional<PropertyClass> property_class_named(std::string_view name) {
    for (const PropertyClassData& data : kPropertyClasses) {
        if (data.name == name) {
            return data.id;
        }
    }
    return std::nullopt;
}

} // namespace bolt::catalogue

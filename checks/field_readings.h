// What the number rules made of some fields' texts, kept so that a text read
// once is not read again while it stays the same: a batch whose rows share
// most of their texts reads only the fields that change.
#pragma once

#include "checks/input_fields.h"
#include "checks/number_text.h"
#include "checks/unfilled_array.h"

#include <array>
#include <bitset>

namespace bolt {

// A kept reading of a field is what read_number gives that field's current
// text with the separator the check runs with. A check given these readings
// uses a kept one in place of reading the text, and keeps what it reads; it
// still takes the fields in its own order and stops at the same fault. Whoever
// changes a field's text, or the separator, forgets that field's reading.
class FieldReadings {
public:
    // Provided, so that even readings written `{}` leave their slots unset.
    FieldReadings() noexcept {}

    // The kept reading of `field`, or null when there is none.
    const ReadResult* find(Field field) const {
        const std::size_t index = field_index(field);
        return kept_.test(index) ? &readings_[index] : nullptr;
    }
    void keep(Field field, ReadResult reading) {
        const std::size_t index = field_index(field);
        readings_.put(index, reading);
        kept_.set(index);
    }
    void forget(Field field) { kept_.reset(field_index(field)); }
    void forget_all() { kept_.reset(); }

private:
    UnfilledArray<ReadResult, kFieldCount> readings_; // set where kept_ is
    std::bitset<kFieldCount> kept_;
};

} // namespace bolt

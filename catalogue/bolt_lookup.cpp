// Finding catalogue entries by their designations and by field texts.
#include "catalogue/bolt_catalogue.h"

#include <cstddef>

namespace bolt::catalogue {
namespace {

constexpr DecimalSeparator kFullStop{U'.'};
// In UTF-8 this sign takes two bytes, so it needs the string overload of take() rather than the
// one for a char.
constexpr std::string_view kTimesSign = "×";

// What a designation says, before the catalogue is asked.
struct Designation {
    ExactDecimal diameter;
    std::optional<ExactDecimal> pitch;
    std::string_view property_class; // empty for a thread alone
};

// A cursor over the designation. A take() that matches consumes its text and one that fails leaves
// the cursor where it was, so alternatives can be tried in a row with ||.
class DesignationReader {
public:
    explicit DesignationReader(std::string_view text) : rest_(text) {}

    bool take(char c) {
        if (!rest_.empty() && rest_.front() == c) {
            rest_.remove_prefix(1);
            return true;
        }
        return false;
    }

    bool take(std::string_view s) {
        if (rest_.starts_with(s)) {
            rest_.remove_prefix(s.size());
            return true;
        }
        return false;
    }

    // Takes the longest run of digits and full stops and lets read_exact_decimal judge it whole.
    // "12.5.1" is therefore refused rather than read as 12.5, and an empty run gives nothing.
    std::optional<ExactDecimal> take_number() {
        std::size_t length = 0;
        while (length < rest_.size() &&
               ((rest_[length] >= '0' && rest_[length] <= '9') || rest_[length] == '.')) {
            ++length;
        }
        const std::optional<ExactDecimal> number = read_exact_decimal(rest_.substr(0, length));
        rest_.remove_prefix(length);
        return number;
    }

    std::string_view rest() const { return rest_; }

private:
    // Views the caller's text without owning it, and so does Designation::property_class; the text
    // must outlive both.
    std::string_view rest_;
};

// M, the diameter, and the pitch after x, X or ×; then, when `with_class`,
// one of "-", "/", " " and the class's text, which must not be empty.
std::optional<Designation> read_designation(std::string_view text, bool with_class) {
    DesignationReader reader(text);
    Designation designation;
    if (!reader.take('M') && !reader.take('m')) {
        return std::nullopt;
    }
    const std::optional<ExactDecimal> diameter = reader.take_number();
    if (!diameter) {
        return std::nullopt;
    }
    designation.diameter = *diameter;
    if (reader.take('x') || reader.take('X') || reader.take(kTimesSign)) {
        designation.pitch = reader.take_number();
        // Once the x is taken a pitch must follow: in "M12x-8.8" the number is empty and the whole
        // designation fails.
        if (!designation.pitch) {
            return std::nullopt;
        }
    }
    if (with_class) {
        if (!reader.take('-') && !reader.take('/') && !reader.take(' ')) {
            return std::nullopt;
        }
        // Whatever is left counts as the class, unchecked. "10.8" passes here and is turned down
        // by find_bolt, which can then name it in its failure.
        designation.property_class = reader.rest();
        return designation.property_class.empty() ? std::nullopt : std::optional(designation);
    }
    // Text left after a lone thread makes it invalid, so "M12-8.8" does not pass as a thread.
    return reader.rest().empty() ? std::optional(designation) : std::nullopt;
}

std::vector<const ThreadEntry*> threads_of_size(ExactDecimal diameter) {
    std::vector<const ThreadEntry*> found;
    for (const ThreadEntry& entry : catalogue_threads()) {
        // Compares exact decimals, so "M12.0" finds M12: 120 × 10^-1 normalises to 12 × 10^0. The
        // pointers lead into the static catalogue and keep its order, coarse thread first.
        if (entry.thread.diameter == diameter) {
            found.push_back(&entry);
        }
    }
    return found;
}

std::string size_name(ExactDecimal diameter) {
    // Marked as coarse so that thread_name leaves out the pitch, which is empty here.
    return thread_name({diameter, {}, true});
}

std::string asked_thread_name(const Designation& designation) {
    std::string name = size_name(designation.diameter);
    if (designation.pitch) {
        name += std::string(kTimesSign) + write_shortest(designation.pitch->value(), kFullStop);
    }
    return name;
}

// The threads a designation names, or why none: the pitch picks one of the
// size's threads; without it, `all_without_pitch` takes all of them, and
// otherwise the coarse one.
std::variant<std::vector<const ThreadEntry*>, LookupFailure>
threads_named(const Designation& designation, std::string_view text, bool all_without_pitch) {
    // The size is settled before the pitch, so an unknown size is reported as such whatever pitch
    // was asked for.
    std::vector<const ThreadEntry*> of_size = threads_of_size(designation.diameter);
    if (of_size.empty()) {
        return LookupFailure{LookupError::UnknownSize, std::string(text),
                             size_name(designation.diameter), std::nullopt, nullptr};
    }
    if (!designation.pitch && all_without_pitch) {
        return of_size;
    }
    for (const ThreadEntry* entry : of_size) {
        // A given pitch is compared with coarse threads too, which is why "M16x2" finds the same
        // thread as "M16". Either way the result holds exactly one thread.
        if (designation.pitch ? entry->thread.pitch == *designation.pitch : entry->thread.coarse) {
            return std::vector<const ThreadEntry*>{entry};
        }
    }
    return LookupFailure{LookupError::UnknownPitch, std::string(text),
                         asked_thread_name(designation), designation.diameter, nullptr};
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

std::string all_sizes() {
    std::vector<std::string> names;
    for (const ThreadEntry& entry : catalogue_threads()) {
        // Fine threads are passed over, or a size would be listed again for each of its pitches.
        if (entry.thread.coarse) {
            names.push_back(thread_name(entry.thread));
        }
    }
    return joined(names);
}

std::string threads_of(ExactDecimal diameter) {
    std::vector<std::string> names;
    for (const ThreadEntry* entry : threads_of_size(diameter)) {
        std::string name = thread_name(entry->thread);
        // The name of a coarse thread hides its pitch, so it is added in brackets; otherwise the
        // reader could not tell which pitch the plain size stands for.
        if (entry->thread.coarse) {
            name += " (pitch " + write_shortest(entry->thread.pitch.value(), kFullStop) + ")";
        }
        names.push_back(name);
    }
    return joined(names);
}

// A null thread asks for every class, as the UnknownClass message needs; otherwise classes without
// a proof load are left out.
std::string classes_made_in(const ThreadEntry* thread) {
    std::vector<std::string> names;
    for (const PropertyClassData& data : kPropertyClasses) {
        if (thread == nullptr || thread->proof_loads[class_index(data.id)]) {
            names.emplace_back(data.name);
        }
    }
    return joined(names);
}

} // namespace

// Two cases dereference an optional part of the failure without a test: UnknownPitch needs
// `diameter` set and ClassNotMade needs `thread`. Code that makes a LookupFailure has to fill
// them.
std::string message(const LookupFailure& failure) {
    const std::string quoted = "'" + failure.designation + "'";
    switch (failure.error) {
    case LookupError::NotABolt:
        return quoted + " is not a bolt: write M, the thread and, for a fine thread, its pitch, "
                        "then the property class, as M12x1.25-10.9 or M16-8.8";
    case LookupError::NotAThread:
        return quoted + " is not a thread: write M and the size, and a pitch for one thread "
                        "alone, as M12 or M12x1.25";
    case LookupError::UnknownSize:
        return "no thread " + failure.not_found + " in the catalogue; its sizes are " + all_sizes();
    case LookupError::UnknownPitch:
        return "no thread " + failure.not_found + " in the catalogue; " +
               size_name(*failure.diameter) + " comes as " + threads_of(*failure.diameter);
    case LookupError::UnknownClass:
        return "no property class " + failure.not_found + " in the catalogue; its classes are " +
               classes_made_in(nullptr);
    case LookupError::ClassNotMade:
        return "property class " + failure.not_found + " is not made in " +
               thread_name(failure.thread->thread) + "; it comes in " +
               classes_made_in(failure.thread);
    }
    return quoted;
}

// Checks run in a fixed order and the first to fail is reported: form, size, pitch, class name,
// then whether the class is made in that thread. "M13-10.8" is thus reported for its size, not its
// class.
std::variant<CatalogueBolt, LookupFailure> find_bolt(std::string_view text) {
    const std::optional<Designation> designation = read_designation(text, true);
    if (!designation) {
        return LookupFailure{LookupError::NotABolt, std::string(text), std::string(text),
                             std::nullopt, nullptr};
    }
    auto threads = threads_named(*designation, text, false);
    if (auto* failure = std::get_if<LookupFailure>(&threads)) {
        return std::move(*failure);
    }
    // Without all_without_pitch, success means a list of one thread, so front() has an element to
    // return.
    const ThreadEntry* thread = std::get<std::vector<const ThreadEntry*>>(threads).front();
    const std::optional<PropertyClass> property_class =
        property_class_named(designation->property_class);
    if (!property_class) {
        return LookupFailure{LookupError::UnknownClass, std::string(text),
                             std::string(designation->property_class), std::nullopt, nullptr};
    }
    // This test upholds what CatalogueBolt::proof_load() relies on, as it dereferences the
    // optional unchecked. A bolt returned from here has a load.
    if (!thread->proof_loads[class_index(*property_class)]) {
        return LookupFailure{LookupError::ClassNotMade, std::string(text),
                             std::string(designation->property_class), std::nullopt, thread};
    }
    return CatalogueBolt{thread, *property_class};
}

std::variant<std::vector<const ThreadEntry*>, LookupFailure> find_threads(std::string_view text) {
    const std::optional<Designation> designation = read_designation(text, false);
    if (!designation) {
        return LookupFailure{LookupError::NotAThread, std::string(text), std::string(text),
                             std::nullopt, nullptr};
    }
    // Passing true makes a bare size name all its threads, where find_bolt would settle on the
    // coarse one.
    return threads_named(*designation, text, true);
}

std::vector<CatalogueBolt> entries_matching(std::string_view diameter_text,
                                            std::string_view proof_load_text,
                                            DecimalSeparator separator) {
    const ReadResult diameter = read_number(diameter_text, separator);
    const ReadResult proof_load = read_number(proof_load_text, separator);
    std::vector<CatalogueBolt> found;
    // Both texts must read as numbers; a half-filled pair of fields matches nothing.
    if (diameter.status != ReadStatus::Number || proof_load.status != ReadStatus::Number) {
        return found;
    }
    for (const ThreadEntry& entry : catalogue_threads()) {
        if (entry.thread.diameter.value() != diameter.value) {
            continue;
        }
        for (const PropertyClassData& data : kPropertyClasses) {
            const std::optional<ProofLoad>& load = entry.proof_loads[class_index(data.id)];
            // Loads are compared for equality with no tolerance: 76443 does not find an entry
            // whose load is 76400. The search goes on after a match, since several classes or
            // pitches of one size may share a load.
            if (load && load->newtons.value() == proof_load.value) {
                found.push_back({&entry, data.id});
            }
        }
    }
    return found;
}

} // namespace bolt::catalogue

/*
 * Gathers a finished sweep into one plain structure of texts and numbers, and carries that
 * structure through JSON and back. On the sending side sweep_data copies captions, units, points
 * and limit out of the design and the sweep, and to_json writes them; on the receiving side
 * from_json rebuilds the structure and refuses one whose points do not match its axes. A number
 * that is missing or not finite is NaN in memory and null in JSON. Text lengths are a separate
 * question that from_json does not ask: overlong_text answers it for a caller about to lay the
 * texts out.
 */
#include "plots/sweep_data.h"

#include "checks/check_specs.h"
#include "checks/input_fields.h"
#include "margins/limit_text.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace bolt::plots {

namespace {

using Json = nlohmann::ordered_json;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// JSON has no NaN or infinity, so both become null; an infinite factor therefore comes back from
// number_from as NaN.
Json number(double value) {
    return std::isfinite(value) ? Json(value) : Json();
}

double number_from(const Json& json) {
    return json.is_number() ? json.get<double>() : kNaN;
}

// A separator as a JSON string, "," or "٫", as --decimal-separator takes one.
std::optional<DecimalSeparator> separator_from(const Json& json) {
    // The type is tested first because get_ref throws on a value that is not a string; this way a
    // number or null gives none, and from_json reports it with its own message about the
    // separator.
    return json.is_string() ? decimal_separator_named(json.get_ref<const std::string&>())
                            : std::nullopt;
}

// The unit is looked up with the design's inputs, not from the field alone. A field without a
// value in the design gets NaN as its current value, which axis_json then writes as null.
PlotAxis plot_axis(const margins::Design& design, const margins::SweepAxis& axis) {
    const InputField& field = input_field(axis.field);
    return {std::string(field.control_name),
            std::string(field.caption),
            std::string(field.symbol),
            std::string(margins::shown_unit(axis.field, design.inputs())),
            axis.from,
            axis.to,
            axis.steps,
            design.value(axis.field).value_or(kNaN)};
}

Json axis_json(const PlotAxis& axis) {
    return {{"field", axis.field},   {"caption", axis.caption},
            {"symbol", axis.symbol}, {"unit", axis.unit},
            {"from", axis.from},     {"to", axis.to},
            {"steps", axis.steps},   {"current", number(axis.current)}};
}

// A missing key or a wrong type throws here and is caught in from_json. Only "current" may be
// null, since axis_json passes it through number.
PlotAxis axis_from(const Json& json) {
    return {json.at("field").get<std::string>(),  json.at("caption").get<std::string>(),
            json.at("symbol").get<std::string>(), json.at("unit").get<std::string>(),
            json.at("from").get<double>(),        json.at("to").get<double>(),
            json.at("steps").get<std::size_t>(),  number_from(json.at("current"))};
}

} // namespace

// These words are part of the JSON form, as each point's "outcome". The switch has no default, so
// that a compiler that checks enum switches can point out a state added without a word.
std::string_view outcome_name(margins::RunState state) {
    switch (state) {
    case margins::RunState::Safe:
        return "safe";
    case margins::RunState::Unsafe:
        return "unsafe";
    case margins::RunState::Fault:
        return "fault";
    case margins::RunState::NoResult:
        return "no-result";
    case margins::RunState::NeedsRequiredFactor:
        return "needs-required-factor";
    }
    return "";
}

SweepData sweep_data(const margins::Design& design, const margins::Sweep& sweep,
                     const std::optional<margins::InputMargin>& margin) {
    SweepData data;
    data.check = check_name(design.check()).command_name;
    data.check_title = check_name(design.check()).button_caption;
    // Without a result the verdict stays empty, and to_json still writes the key, which from_json
    // requires.
    if (const CheckResult* result = design.outcome().result()) {
        data.verdict = result->VerdictLine;
    }
    data.separator = design.separator();
    data.current_factor = design.current().factor;
    data.required_factor = design.current().required;
    data.x = plot_axis(design, sweep.x);
    if (sweep.y) {
        data.y = plot_axis(design, *sweep.y);
    }
    if (margin && margin->kind == margins::MarginKind::Limit) {
        const margins::Limit& limit = margin->limit;
        // A sweep may run downwards, so its ends are put in order first: from 3000 to 1000 gives
        // low 1000 and high 3000, and a last safe value of 2000 is kept. Both ends count as
        // inside. Only the last safe value is tested, so the first unsafe one may lie just beyond
        // the range.
        const double low = std::min(sweep.x.from, sweep.x.to);
        const double high = std::max(sweep.x.from, sweep.x.to);
        if (limit.last_safe >= low && limit.last_safe <= high) {
            data.limit = PlotLimit{limit.last_safe, limit.first_unsafe,
                                   limit.safe_side == margins::SafeSide::Below,
                                   margins::shown_limit(margin->field, limit, data.separator)};
        }
    }
    data.poles = sweep.poles;
    data.points.reserve(sweep.points.size());
    // The sweep's order is kept, as the points' place in the grid depends on it.
    for (const margins::SweepPoint& point : sweep.points) {
        data.points.push_back({point.x, point.y, point.run.factor, point.run.required,
                               std::string(outcome_name(point.run.state))});
    }
    return data;
}

// The axis carries its field as a control name, so this also works on an axis read back from JSON.
// A name that belongs to no field counts as no bolt count.
bool counts_bolts(const PlotAxis& axis) {
    const std::optional<Field> field = field_by_control_name(axis.field);
    return field && margins::counts_bolts(*field);
}

std::string to_json(const SweepData& data) {
    // The ordered JSON type keeps keys as they are inserted, so the order of the statements below
    // is the order in the output.
    Json json;
    json["check"] = data.check;
    json["check_title"] = data.check_title;
    json["verdict"] = data.verdict;
    json["decimal_separator"] = data.separator.utf8();
    json["factor"] = number(data.current_factor);
    json["required_factor"] = number(data.required_factor);
    json["x"] = axis_json(data.x);
    if (data.y) {
        json["y"] = axis_json(*data.y);
    }
    if (data.limit) {
        json["limit"] = {{"shown", data.limit->shown},
                         {"last_safe", data.limit->last_safe},
                         {"first_unsafe", data.limit->first_unsafe},
                         {"safe_side", data.limit->safe_below ? "below" : "above"}};
    }
    Json points = Json::array();
    for (const PlotPoint& point : data.points) {
        Json row = {{"x", point.x}};
        // The second input's value is written just for a map; from_json looks for it under the
        // same condition, the presence of the y axis.
        if (data.y) {
            row["y"] = point.y;
        }
        row["factor"] = number(point.factor);
        row["required_factor"] = number(point.required);
        row["outcome"] = point.outcome;
        points.push_back(std::move(row));
    }
    json["points"] = std::move(points);
    if (!data.poles.empty()) {
        json["poles"] = data.poles;
    }
    if (data.thinned_to != 0) {
        json["thinned_to_columns"] = data.thinned_to;
    }
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

ReadSweep from_json(std::string_view text) {
    ReadSweep read;
    try {
        const Json json = Json::parse(text);
        // Filled apart from the result and moved into it at the very end, so that a failure
        // halfway leaves read.data empty.
        SweepData data;
        data.check = json.at("check").get<std::string>();
        data.check_title = json.at("check_title").get<std::string>();
        data.verdict = json.at("verdict").get<std::string>();
        if (const auto separator = json.find("decimal_separator"); separator != json.end()) {
            const std::optional<DecimalSeparator> read_separator = separator_from(*separator);
            if (!read_separator) {
                read.error =
                    "the sweep's decimal_separator must be one character, not a digit, a sign, "
                    "e, E, a blank or a control character";
                return read;
            }
            data.separator = *read_separator;
        }
        data.current_factor = number_from(json.at("factor"));
        data.required_factor = number_from(json.at("required_factor"));
        data.x = axis_from(json.at("x"));
        // Has to come before the points, whose reading depends on whether there is a y axis.
        if (json.contains("y")) {
            data.y = axis_from(json.at("y"));
        }
        if (json.contains("limit")) {
            const Json& limit = json.at("limit");
            data.limit = PlotLimit{limit.at("last_safe").get<double>(),
                                   limit.at("first_unsafe").get<double>(),
                                   limit.at("safe_side").get<std::string>() == "below",
                                   limit.at("shown").get<std::string>()};
        }
        for (const Json& point : json.at("points")) {
            data.points.push_back(
                {point.at("x").get<double>(), data.y ? point.at("y").get<double>() : kNaN,
                 number_from(point.at("factor")), number_from(point.at("required_factor")),
                 point.at("outcome").get<std::string>()});
        }
        if (const auto poles = json.find("poles"); poles != json.end()) {
            data.poles = poles->get<std::vector<double>>();
        }
        if (const auto thinned = json.find("thinned_to_columns"); thinned != json.end()) {
            data.thinned_to = thinned->get<std::size_t>();
        }
        // A full sweep has one point for each step or pair of steps: 5 by 4 steps need exactly 20
        // points. A thinned one, allowed for a single input, may have fewer: 1000 steps pass with
        // 2 to 1000 points.
        const std::size_t expected = data.x.steps * (data.y ? data.y->steps : 1);
        const bool filled = data.thinned_to == 0 ? data.points.size() == expected
                                                 : !data.y && data.points.size() >= 2 &&
                                                       data.points.size() <= expected;
        // An axis of one step is refused even when its single point matches the count.
        if (!filled || data.x.steps < 2 || (data.y && data.y->steps < 2)) {
            read.error = "the sweep's points do not fill its axes";
            return read;
        }
        // Parse errors, missing keys and wrong types all throw from the JSON library, and its
        // common exception type below turns them into the error text.
        read.data = std::move(data);
    } catch (const nlohmann::json::exception& error) {
        read.error = std::string("not a sweep: ") + error.what();
    }
    return read;
}

// Counts characters, not bytes: "标" is E6 A0 87, of which only E6 is counted, so 200 such
// characters, 600 bytes, still fit.
bool fits_a_title(std::string_view text) {
    std::size_t characters = 0;
    for (const char byte : text) {
        // Every character but its continuation bytes.
        characters += (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U ? 1 : 0;
    }
    return characters <= kMostTitleCharacters;
}

std::optional<std::string> overlong_text(const SweepData& data) {
    // Pointers spare copies of the texts; they point into data, which outlives the list. Their
    // order decides which text is returned when several are too long.
    std::vector<const std::string*> texts = {&data.check_title, &data.x.caption, &data.x.symbol,
                                             &data.x.unit};
    if (data.y) {
        texts.insert(texts.end(), {&data.y->caption, &data.y->symbol, &data.y->unit});
    }
    if (data.limit) {
        texts.push_back(&data.limit->shown);
    }
    for (const std::string* text : texts) {
        if (!fits_a_title(*text)) {
            return *text;
        }
    }
    return std::nullopt;
}

} // namespace bolt::plots

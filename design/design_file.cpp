/*
 * Turns a design into a TOML text and back, and moves that text to and from disk. Reading parses
 * the bytes with toml++, then DesignReader walks the root table into a design that starts from the
 * defaults, noting faults as it goes; the result is either the design or one error. Writing first
 * refuses texts that are not UTF-8, then composes the file and reads it back through the same
 * read_design, so the writer and the reader have to know the same keys and change together.
 */
#include "design/design_file.h"

#include "catalogue/bolt_catalogue.h"
#include "checks/check_specs.h"
#include "checks/utf8.h"
#include "files/whole_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <toml++/toml.h>
#include <unistd.h>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace bolt::design {

std::string ReadError::message() const {
    std::string text = file;
    if (line > 0) {
        text += ':' + std::to_string(line) + ':' + std::to_string(column);
    }
    return text + ": " + reason;
}

namespace {

// A value quoted for a message, as the file would write it.
std::string quoted(std::string_view text) {
    return '"' + std::string(text) + '"';
}

// In UTF-8 each character has exactly one byte that is not a continuation byte, so counting those
// counts characters: "标定" is six bytes and counts as 2.
std::size_t code_points(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char byte) { return !bolt::is_continuation_byte(byte); }));
}

// toml++'s words for a parse error write the characters they quote as TOML
// escapes ('\n', '\u00E9'); a reason holds plain text, as the reader's own
// do, and is escaped once where it is shown.
std::string unescaped(std::string_view described) {
    static constexpr std::pair<char, char> kShortEscapes[] = {
        {'b', '\b'}, {'t', '\t'}, {'n', '\n'}, {'f', '\f'}, {'r', '\r'}};
    std::string text;
    while (!described.empty()) {
        const std::size_t backslash = described.find('\\');
        text += described.substr(0, backslash);
        if (backslash == std::string_view::npos) {
            break;
        }
        described.remove_prefix(backslash);
        const char kind = described.size() > 1 ? described[1] : '\0';
        const std::size_t digits = kind == 'u' ? 4 : (kind == 'U' ? 8 : 0);
        char32_t code = 0;
        // The length test keeps the digit loop inside the text when an escape is cut off at its
        // end.
        bool hex = digits > 0 && described.size() >= 2 + digits;
        for (std::size_t i = 0; hex && i < digits; ++i) {
            const char c = described[2 + i];
            const int value = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                     : -1;
            hex = value >= 0;
            code = code * 16 + static_cast<char32_t>(value);
        }
        if (hex && code <= 0x10FFFF) {
            text += encode_utf8(code).view();
            described.remove_prefix(2 + digits);
            continue;
        }
        const auto* short_escape = std::find_if(std::begin(kShortEscapes), std::end(kShortEscapes),
                                                [kind](const auto& e) { return e.first == kind; });
        if (short_escape != std::end(kShortEscapes)) {
            text += short_escape->second;
            described.remove_prefix(2);
            continue;
        }
        // An escape not known here keeps its backslash; only that one byte is removed, and the
        // next pass takes up what follows.
        text += '\\';
        described.remove_prefix(1);
    }
    return text;
}

// Walks a parsed file and takes what it holds. Every fault is noted with its
// place; the file is refused for the one nearest its start, so that a user
// mending a file from the top meets them in order.
class DesignReader {
public:
    explicit DesignReader(std::string_view file) { error_.file = std::string(file); }

    void read(const toml::table& root) {
        bool has_format = false;
        bool has_version = false;
        bool has_unit = false;
        // toml++ keeps a table sorted by key, not in file order, so faults turn up out of order
        // and fault_at has to compare their places. Reading goes on after a fault, so that one
        // nearer the start can still replace it.
        for (auto&& [key, node] : root) {
            const std::string_view name = key.str();
            if (name == "format") {
                has_format = true;
                if (const auto text = string_at(node, "format")) {
                    if (*text != kFormatName) {
                        fault(node, "not a boltcheck design: format is " + quoted(*text) +
                                        ", not " + quoted(kFormatName));
                    }
                }
            } else if (name == "version") {
                has_version = true;
                read_version(node);
            } else if (name == "pressure_unit") {
                has_unit = true;
                read_unit(node);
            } else if (name == "fields") {
                read_fields(node);
            } else if (name == "answers") {
                read_answers(node);
            } else if (name == "document") {
                read_document(node);
            } else if (name == "catalogue") {
                read_catalogue(node);
            } else {
                unknown_key(key, "");
            }
        }
        // A missing key has no place of its own, so it is put at 1:1, ahead of faults further on;
        // one already noted at 1:1 stays. With both keys missing, only the format is named.
        if (!has_format) {
            fault_at_start("not a boltcheck design: no format = " + quoted(kFormatName));
        } else if (!has_version) {
            fault_at_start("no version (this program reads version " +
                           std::to_string(kFormatVersion) + ")");
        }
        result_.unit_left_out = !has_unit;
        // Fields the file does not give keep their default texts; listing them lets the caller
        // tell those from texts the file holds.
        for (const InputField& row : kInputFields) {
            if (!given_[field_index(row.field)]) {
                result_.left_out.push_back(row.field);
            }
        }
    }

    std::variant<ReadDesign, ReadError> result() && {
        if (error_.line > 0) {
            return std::move(error_);
        }
        return std::move(result_);
    }

private:
    void fault_at(const toml::source_region& where, std::string reason) {
        const std::size_t line = where.begin.line;
        const std::size_t column = where.begin.column;
        // The fault nearest the start wins, and at the same place the one noted first stays. With
        // 9:3 held, 4:20 replaces it and 9:7 does not.
        if (error_.line == 0 || line < error_.line ||
            (line == error_.line && column < error_.column)) {
            error_.line = line;
            error_.column = column;
            error_.reason = std::move(reason);
        }
    }
    void fault(const toml::node& node, std::string reason) {
        fault_at(node.source(), std::move(reason));
    }
    void fault_at_start(std::string reason) {
        fault_at(toml::source_region{{1, 1}, {1, 1}, nullptr}, std::move(reason));
    }
    void unknown_key(const toml::key& key, std::string_view table) {
        fault_at(key.source(),
                 "unknown key " + quoted(key.str()) +
                     (table.empty() ? std::string() : " in [" + std::string(table) + "]"));
    }

    // This helper and the next two note the fault themselves and return nothing, so callers just
    // skip the value; the noted fault already refuses the file.
    std::optional<std::string> string_at(const toml::node& node, std::string_view what) {
        if (const auto* text = node.as_string()) {
            return text->get();
        }
        fault(node, std::string(what) + " takes a text in quotes");
        return std::nullopt;
    }
    std::optional<bool> boolean_at(const toml::node& node, std::string_view what) {
        if (const auto* value = node.as_boolean()) {
            return value->get();
        }
        fault(node, std::string(what) + " takes true or false");
        return std::nullopt;
    }
    const toml::table* table_at(const toml::node& node, std::string_view name) {
        const toml::table* table = node.as_table();
        if (table == nullptr) {
            fault(node, std::string(name) + " is a table: [" + std::string(name) + "]");
        }
        return table;
    }

    // Versions from 1 to kFormatVersion pass. The number is checked but not kept, so every
    // accepted version is read by the same rules.
    void read_version(const toml::node& node) {
        const auto* version = node.as_integer();
        if (version == nullptr) {
            fault(node, "version takes a whole number");
        } else if (version->get() > kFormatVersion) {
            fault(node, "version " + std::to_string(version->get()) +
                            " is newer than this program reads (" + std::to_string(kFormatVersion) +
                            ")");
        } else if (version->get() < 1) {
            fault(node, "no version " + std::to_string(version->get()) + " was ever written");
        }
    }

    void read_unit(const toml::node& node) {
        const auto unit = string_at(node, "pressure_unit");
        if (!unit) {
            return;
        }
        if (std::find(kPressureUnitCaptions.begin(), kPressureUnitCaptions.end(), *unit) ==
            kPressureUnitCaptions.end()) {
            fault(node, "unknown pressure unit " + quoted(*unit) + " (" +
                            std::string(kPressureUnitCaptions[0]) + " or " +
                            std::string(kPressureUnitCaptions[1]) + ")");
            return;
        }
        result_.design.inputs.set_unit_caption(*unit);
    }

    void read_fields(const toml::node& node) {
        const toml::table* fields = table_at(node, "fields");
        if (fields == nullptr) {
            return;
        }
        for (auto&& [key, value] : *fields) {
            const std::optional<Field> field = field_by_control_name(key.str());
            if (!field) {
                unknown_key(key, "fields");
                continue;
            }
            if (auto text = string_at(value, key.str())) {
                // This is set_text and not edit_field because [catalogue] sorts before [fields]
                // and has been read by now: edit_field would drop the bolt whose diameter or proof
                // load is being set.
                result_.design.inputs.set_text(*field, std::move(*text));
                given_[field_index(*field)] = true;
            }
        }
    }

    void read_answers(const toml::node& node) {
        const toml::table* answers = table_at(node, "answers");
        if (answers == nullptr) {
            return;
        }
        Answers& taken = result_.design.answers;
        const toml::node* factor = nullptr;
        const toml::node* cancelled = nullptr;
        for (auto&& [key, value] : *answers) {
            const std::string_view name = key.str();
            if (name == "head_required_factor") {
                factor = &value;
                taken.head_required_factor = string_at(value, name);
            } else if (name == "head_factor_cancelled") {
                cancelled = &value;
                taken.head_factor_cancelled = boolean_at(value, name).value_or(false);
            } else if (name == "firing_pressure_confirmed") {
                taken.firing_pressure_confirmed = boolean_at(value, name);
            } else {
                unknown_key(key, "answers");
            }
        }
        if (factor != nullptr && taken.head_factor_cancelled) {
            const toml::node& later =
                factor->source().begin.line > cancelled->source().begin.line ? *factor : *cancelled;
            fault(later, "head_required_factor and head_factor_cancelled = true contradict "
                         "each other");
        }
    }

    void read_document(const toml::node& node) {
        const toml::table* document = table_at(node, "document");
        if (document == nullptr) {
            return;
        }
        for (auto&& [key, value] : *document) {
            const auto known = std::find(kDocumentKeys.begin(), kDocumentKeys.end(), key.str());
            if (known == kDocumentKeys.end()) {
                unknown_key(key, "document");
                continue;
            }
            auto text = string_at(value, key.str());
            if (!text) {
                continue;
            }
            // The position in kDocumentKeys is also the DocumentKey value and the slot in
            // document, so the array and the enum must keep the same order.
            const auto index = static_cast<std::size_t>(known - kDocumentKeys.begin());
            // The limit counts characters, not bytes: 200 characters of three bytes each pass at
            // 600 bytes, and one more refuses the title.
            if (index == static_cast<std::size_t>(DocumentKey::Title) &&
                code_points(*text) > kMaxTitleCharacters) {
                fault(value, "the title has " + std::to_string(code_points(*text)) +
                                 " characters; at most " + std::to_string(kMaxTitleCharacters) +
                                 " fit under the report's heading");
                continue;
            }
            result_.design.document[index] = std::move(*text);
        }
    }

    void read_catalogue(const toml::node& node) {
        const toml::table* catalogue = table_at(node, "catalogue");
        if (catalogue == nullptr) {
            return;
        }
        for (auto&& [key, value] : *catalogue) {
            const std::string_view name = key.str();
            const auto named =
                std::find_if(kCheckSpecs.begin(), kCheckSpecs.end(),
                             [name](const CheckSpec& check) { return check.command_name == name; });
            if (named == kCheckSpecs.end()) {
                unknown_key(key, "catalogue");
                continue;
            }
            auto bolt = string_at(value, key.str());
            if (!bolt) {
                continue;
            }
            // A bolt the catalogue does not hold would fill no field.
            auto found = catalogue::find_bolt(*bolt);
            if (const auto* failure = std::get_if<catalogue::LookupFailure>(&found)) {
                fault(value, std::string(name) + " = " + quoted(*bolt) + ": " +
                                 catalogue::message(*failure));
                continue;
            }
            // The name is kept as the file gives it; the lookup only settles that the catalogue
            // holds such a bolt.
            result_.design.catalogue_entry(named->kind) = std::move(*bolt);
        }
    }

    ReadDesign result_;
    std::array<bool, kFieldCount> given_{};
    ReadError error_;
};

} // namespace

std::variant<ReadDesign, ReadError> read_design(std::string_view bytes, std::string_view file) {
    // Checked before parsing, so that a huge text costs no parse. The fault has no place in the
    // text, hence 0 and 0, which message() leaves out.
    if (bytes.size() > kMaxFileBytes) {
        return ReadError{std::string(file), 0, 0,
                         "larger than " + std::to_string(kMaxFileBytes >> 20) +
                             " MiB: not a design"};
    }
    toml::table root;
    try {
        root = toml::parse(bytes, std::string_view(file));
    } catch (const toml::parse_error& error) {
        return ReadError{std::string(file), error.source().begin.line, error.source().begin.column,
                         unescaped(error.description())};
    }
    DesignReader reader(file);
    reader.read(root);
    return std::move(reader).result();
}

std::variant<ReadDesign, ReadError, OpenError> read_design_file(const std::string& path,
                                                                std::string* bytes) {
#if defined(_WIN32)
    // Windows has no terminal or FIFO to take for a file by accident; bytes
    // are read as they stand, from a UTF-8 path that may name any file.
    std::wstring wide_path(path.size() + 1, L'\0');
    // UTF-16 needs no more units than UTF-8 needs bytes, so path.size() + 1 has room for the text
    // and its terminator. The count returned includes the terminator, hence the minus 1; a failed
    // conversion returns 0, and max then keeps the size from going negative and leaves an empty
    // path.
    wide_path.resize(static_cast<std::size_t>(
        std::max(0, MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide_path.data(),
                                        static_cast<int>(wide_path.size())) -
                        1)));
    const int fd = ::_wopen(wide_path.c_str(), O_RDONLY | O_BINARY);
#else
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer, and O_NOCTTY keeps a
    // terminal from becoming the controlling one; both then reach the file type test below and are
    // turned away there.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
#endif
    if (fd < 0) {
        return OpenError{std::strerror(errno)};
    }
    struct stat status {};
    // Asks about the open descriptor, not the path, so the file judged is the file read even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &status) != 0) {
        // errno is saved first because close may overwrite it.
        const int error = errno;
        ::close(fd);
        return OpenError{std::strerror(error)};
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return OpenError{S_ISDIR(status.st_mode) ? std::strerror(EISDIR) : "not a regular file"};
    }
    std::string contents;
    char buffer[1 << 14];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return OpenError{std::strerror(error)};
        }
        if (got == 0) {
            break;
        }
        contents.append(buffer, static_cast<std::size_t>(got));
        // Bounds the memory a huge file can take: contents passes the limit by at most one buffer
        // of 16384 bytes, and read_design then refuses it by its size.
        if (contents.size() > kMaxFileBytes) {
            break; // enough to refuse it
        }
    }
    ::close(fd);
    // Must run before contents is moved out. The caller gets the bytes even when the design is
    // refused, but after an OpenError the string is left as it was.
    auto design = read_design(contents, path);
    if (bytes != nullptr) {
        *bytes = std::move(contents);
    }
    if (auto* error = std::get_if<ReadError>(&design)) {
        return std::move(*error);
    }
    return std::move(std::get<ReadDesign>(design));
}

namespace {

// Where a text cannot go into the file, why; nothing for one it can.
std::optional<std::string> unwritable(std::string_view text) {
    while (!text.empty()) {
        const std::optional<bolt::ScalarValue> scalar = bolt::first_scalar_value(text);
        if (!scalar) {
            return "is not valid UTF-8 (a design file holds Unicode text only)";
        }
        text.remove_prefix(scalar->length);
    }
    return std::nullopt;
}

// A TOML basic string: quote and backslash escaped, every control character
// as \uXXXX, everything else as it is.
void append_string(std::string& out, std::string_view text) {
    out += '"';
    for (const char byte : text) {
        // char may be signed: without the cast a byte such as 0xE6 could be negative, count as
        // below 0x20 and be escaped, which would break up its UTF-8 sequence.
        const auto code = static_cast<unsigned char>(byte);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += byte;
        } else if (code < 0x20 || code == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", code);
            out += escape;
        } else {
            out += byte;
        }
    }
    out += '"';
}

void append_entry(std::string& out, std::string_view key, std::string_view text) {
    out += key;
    out += " = ";
    append_string(out, text);
}

// A TOML comment runs to the end of its line, so this must be the last thing on it and the caller
// has to write the newline next.
void append_comment(std::string& out, std::string_view comment) {
    out += "  # ";
    out += comment;
}

// "标定转速, n, rpm": the caption, the symbol and the unit shown beside the field.
std::string field_comment(const InputField& row, const CheckInputs& inputs) {
    std::string comment = std::string(row.caption) + ", " + std::string(row.symbol);
    const std::string_view unit = inputs.shown_unit(row.field);
    if (!unit.empty()) {
        comment += ", " + std::string(unit);
    }
    return comment;
}

std::string compose(const Design& design) {
    std::string out = "# 螺栓强度校核设计 (boltcheck design): the input texts of the four bolt "
                      "checks, exactly as typed\n";
    // format, version and pressure_unit have to stand before the first [table] line; after it TOML
    // would take them as keys of that table.
    append_entry(out, "format", kFormatName);
    out += "\nversion = " + std::to_string(kFormatVersion) + '\n';
    append_entry(out, "pressure_unit", design.inputs.unit_caption());
    append_comment(out, "最大爆发压力 Edit12 的单位");
    out += "\n\n[fields]\n";
    for (const InputField& row : kInputFields) {
        append_entry(out, row.control_name, design.inputs.text(row.field));
        append_comment(out, field_comment(row, design.inputs));
        out += '\n';
    }
    const Answers& answers = design.answers;
    if (answers.head_required_factor || answers.head_factor_cancelled ||
        answers.firing_pressure_confirmed) {
        out += "\n[answers]\n";
        // A typed factor wins, as the reader refuses the two together. A design that holds both
        // thus reads back without the cancellation, and write_design refuses it.
        if (answers.head_required_factor) {
            append_entry(out, "head_required_factor", *answers.head_required_factor);
            out += '\n';
        } else if (answers.head_factor_cancelled) {
            out += "head_factor_cancelled = true\n";
        }
        // A confirmation of false is an answer too and is written, unlike one that was never
        // given.
        if (answers.firing_pressure_confirmed) {
            out += std::string("firing_pressure_confirmed = ") +
                   (*answers.firing_pressure_confirmed ? "true" : "false") + '\n';
        }
    }
    // Writes a table only when some entry is set. An entry holding an empty text counts as set and
    // is written as "", so it reads back as empty rather than absent.
    const auto tail = [&out](std::string_view table, auto names, const auto& entries) {
        if (std::none_of(entries.begin(), entries.end(),
                         [](const auto& entry) { return entry.has_value(); })) {
            return;
        }
        out += "\n[" + std::string(table) + "]\n";
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i]) {
                append_entry(out, names(i), *entries[i]);
                out += '\n';
            }
        }
    };
    tail(
        "document", [](std::size_t i) { return kDocumentKeys[i]; }, design.document);
    // The same index picks the command name and the catalogue slot, while the reader finds the
    // slot by the check's kind; kCheckSpecs must therefore follow the order of CheckKind.
    tail(
        "catalogue", [](std::size_t i) { return kCheckSpecs[i].command_name; }, design.catalogue);
    return out;
}

} // namespace

std::variant<std::string, WriteRefusal> write_design(const Design& design) {
    // Checked text by text so that the refusal can name the field; invalid UTF-8 left to the
    // parser would only give a place in the composed text.
    for (const InputField& row : kInputFields) {
        if (const auto why = unwritable(design.inputs.text(row.field))) {
            return WriteRefusal{std::string(row.control_name) + "'s text " + *why};
        }
    }
    const auto refuse_entry =
        [](std::string_view table, std::string_view key,
           const std::optional<std::string>& text) -> std::optional<WriteRefusal> {
        if (const auto why = text ? unwritable(*text) : std::nullopt) {
            return WriteRefusal{"[" + std::string(table) + "] " + std::string(key) + " " + *why};
        }
        return std::nullopt;
    };
    if (auto refusal =
            refuse_entry("answers", "head_required_factor", design.answers.head_required_factor)) {
        return *refusal;
    }
    for (std::size_t i = 0; i < kDocumentKeys.size(); ++i) {
        if (auto refusal = refuse_entry("document", kDocumentKeys[i], design.document[i])) {
            return *refusal;
        }
    }
    for (std::size_t i = 0; i < kCheckSpecs.size(); ++i) {
        if (auto refusal =
                refuse_entry("catalogue", kCheckSpecs[i].command_name, design.catalogue[i])) {
            return *refusal;
        }
    }
    std::string text = compose(design);
    // What is handed out must open as the design it came from.
    auto back = read_design(text, "the design as written");
    // The reader's own rules apply here too: a title of 201 characters or a bolt the catalogue
    // does not hold is refused at this step.
    if (const auto* error = std::get_if<ReadError>(&back)) {
        return WriteRefusal{"the design does not read back: " + error->message()};
    }
    // Reading without a fault is not enough: a value that compose left out would come back as its
    // default, and only the comparison shows it.
    if (!(std::get<ReadDesign>(back).design == design)) {
        return WriteRefusal{"the design does not read back as it was"};
    }
    return text;
}

std::optional<std::string> save_design(const std::string& path, const Design& design) {
    // The whole text is composed and read back before replace_whole is called, so a refused design
    // leaves the file at path alone. Returning nothing means the design was saved.
    auto text = write_design(design);
    if (const auto* refusal = std::get_if<WriteRefusal>(&text)) {
        return refusal->reason;
    }
    if (const auto failure = bolt::files::replace_whole(path, std::get<std::string>(text))) {
        // This kind gets words of its own that name the path; other failures pass their reason on
        // as it stands.
        if (failure->kind == bolt::files::WriteFailure::Kind::NotAPlainFile) {
            return "something other than a regular file stands at " + path;
        }
        return failure->reason;
    }
    return std::nullopt;
}

} // namespace bolt::design

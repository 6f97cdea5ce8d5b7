// The calculation report as its pages hold it, before it is written as HTML
// or laid out on PDF pages: a summary of the four joints, then one section a
// joint. Texts are HTML fragments (formulas typeset, field texts escaped).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QPainter;
class QRectF;

namespace bolt::report {

// How a text is marked: by the outcome it tells of, in the report's own colours.
enum class Tone : std::uint8_t {
    Plain,
    Safe,     // the joint holds
    Unsafe,   // the joint does not hold
    NoResult, // no result, or a fault with its message
};

struct Cell {
    std::string html;
    Tone tone = Tone::Plain;
    bool number = false;         // one unit on one line, set right
    std::optional<double> exact; // the held double behind a rounded figure
    // Each line as a whole, never wrapped (a verdict line): its column widens
    // or the table steps down a size instead.
    bool whole = false;
};

inline Cell text_cell(std::string html, Tone tone = Tone::Plain) {
    return {std::move(html), tone, false, std::nullopt};
}

inline Cell whole_cell(std::string html, Tone tone = Tone::Plain) {
    return {std::move(html), tone, false, std::nullopt, true};
}

inline Cell number_cell(std::string html, std::optional<double> exact = std::nullopt) {
    return {std::move(html), Tone::Plain, true, exact};
}

struct Table {
    std::vector<std::string> headings; // HTML
    std::vector<std::vector<Cell>> rows;
    std::string kind;          // names the table for style and for readers of the HTML
    bool even_columns = false; // columns of one width, as a form's boxes
    // The column that takes the room to spare (a form's blanks to fill in);
    // none: the widest.
    std::optional<std::size_t> stretch_column = std::nullopt;
};

struct Paragraph {
    std::string html;
    Tone tone = Tone::Plain;
    bool emphasis = false;
};

// A picture painted as vectors on the page in the PDF, and given as an SVG
// (or any inline HTML) in the HTML report.
struct Figure {
    double height_mm = 0;
    std::function<void(QPainter&, const QRectF&)> paint;
    std::string html;
    std::string caption;
};

struct JointSection {
    std::string heading;         // HTML
    std::string running_heading; // plain text, for the header of the pages it goes on over
    Table inputs;
    bool flange_sketch = false; // the flywheel's: beside its inputs
    // The constants and assumptions its formulas carry and where its required
    // factor comes from, as the check declares them.
    std::vector<Paragraph> method;
    Table steps;
    std::vector<Paragraph> conclusion;
    // Each input's limit and margin, nearest first, and the factor against
    // the input nearest its limit; a section without them leaves them out.
    std::optional<Table> margins;
    // How to read the margins, or why there are none.
    std::vector<Paragraph> margins_notes;
    std::optional<Figure> plot;
};

struct ReportDocument {
    std::string title;       // the application's title
    std::string design_name; // the design's own name (the document's title); may be empty
    std::string generated;   // local date and time with its offset: "2027-01-01 10:40 +08:00"
    std::string generator;   // the software's name and version: "boltcheck 1.4.0"
    Table document_block;    // title, number, revision, ... one cell each
    Paragraph overall;       // how many joints are what: "4 个连接全部安全"
    Table summary;
    std::vector<Paragraph> answers; // what the questions were answered
    std::string summary_note;       // how to read the figures
    Table nearest_limits;           // each joint's input nearest its limit
    Table sign_off;                 // who calculated, checked and approved, signed on paper
    std::vector<JointSection> sections;
    // The design's text, as a file would hold it, for an appendix; empty for none.
    std::string appendix;
};

} // namespace bolt::report

/*
 * Builds the report as one HTML string, appended in reading order: head and style sheet, title,
 * document block, summary, a section for each joint, and the design text if there is an appendix.
 * The writers work together through that string and through class names, which must agree between
 * the markup and the rules of style_sheet and page_rules. Table headings, cells, paragraphs and
 * captions arrive as finished HTML and go in as they are, so their makers must have escaped them.
 * Titles, the time written and the design text arrive plain and are escaped here, or passed
 * through css_string when they stand in the style sheet.
 */
#include "report/html_report.h"

#include "report/design_text_lines.h"
#include "report/engineering_numbers.h"
#include "report/formula_typesetting.h"
#include "report/report_colours.h"
#include "report/report_faces.h"

#include <QList>
#include <QString>

namespace bolt::report {
namespace {

// The names are classes of style_sheet. Plain gives an empty name, which callers test for so as to
// add no class.
std::string tone_class(Tone tone) {
    switch (tone) {
    case Tone::Safe:
        return "safe";
    case Tone::Unsafe:
        return "unsafe";
    case Tone::NoResult:
        return "noresult";
    case Tone::Plain:
        break;
    }
    return {};
}

// The running header's title is cut to this many characters and "…".
constexpr qsizetype kHeaderTitleLength = 36;

// `text` as a CSS string: every character but letters, digits and blanks as
// its code point, so that nothing in it can end the string or the style
// sheet; a control character as its control picture.
std::string css_string(std::string_view text) {
    std::string out = "\"";
    // Going by whole code points, not UTF-16 units, gives a character beyond the basic plane one
    // escape instead of two halves.
    for (const char32_t code :
         QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUcs4()) {
        const char32_t shown = code < 0x20 ? U'\u2400' + code : code == 0x7F ? U'\u2421' : code;
        if ((shown >= 'a' && shown <= 'z') || (shown >= 'A' && shown <= 'Z') ||
            (shown >= '0' && shown <= '9') || shown == ' ') {
            out += static_cast<char>(shown);
        } else {
            // The blank ends the escape and is swallowed by CSS. A hyphen before "a" becomes "\2d
            // a"; without the blank, the "a" would be read as one more hex digit.
            out += "\\" + QString::number(static_cast<uint>(shown), 16).toStdString() + " ";
        }
    }
    return out + "\"";
}

// The title as the running header shows it: shortened with "…" when long.
std::string header_title(const ReportDocument& document) {
    // A design without a name is headed by the document's title instead.
    QString title = QString::fromStdString(document.design_name.empty() ? document.title
                                                                        : document.design_name);
    // The mark counts towards the limit: a title of 40 keeps its first 35 and "…" takes the 36th
    // place. QString counts UTF-16 units.
    if (title.size() > kHeaderTitleLength) {
        title = title.left(kHeaderTitleLength - 1) + QChar(0x2026);
    }
    return title.toStdString();
}

// The printed page: A4 with its margins, the title in the running header and
// the software, the time written and the page count in the running footer;
// each joint's pages name the joint at the header's right.
std::string page_rules(const ReportDocument& document) {
    std::string css = "@page { size: A4; margin: 22mm 16mm 20mm 16mm;\n"
                      "  @top-left { content: " +
                      css_string(header_title(document)) +
                      "; font-size: 8.5pt; font-weight: bold; vertical-align: bottom; }\n"
                      "  @bottom-left { content: " +
                      css_string(document.generator + "　" + document.generated) +
                      "; font-size: 8.5pt; vertical-align: top; }\n"
                      "  @bottom-right { content: \"第 \" counter(page) \" 页 / 共 \" "
                      "counter(pages) \" 页\"; font-size: 8.5pt; vertical-align: top; }\n}\n";
    // Each joint gets a named page that adds only its heading at the top right; the other margin
    // boxes still come from the general @page rule. The section is tied to its page by the class
    // "joint1", "joint2" and so on, so the numbering must start at 1 as it does in html_report.
    for (std::size_t joint = 0; joint < document.sections.size(); ++joint) {
        const std::string name = "joint" + std::to_string(joint + 1);
        css += "@page " + name +
               " { @top-right { content: " + css_string(document.sections[joint].running_heading) +
               "; font-size: 8.5pt; font-weight: bold; vertical-align: bottom; } }\n"
               "section." +
               name + " { page: " + name + "; }\n";
    }
    return css;
}

std::string style_sheet() {
    // The words in capitals are placeholders, replaced below. They are matched by case, so the
    // class .safe is left alone while SAFE is filled in.
    std::string css = R"(
body { font-family: FACES; font-size: 10pt;
       color: #000; max-width: 178mm; margin: 1em auto; line-height: 1.35; }
@media print { body { max-width: none; margin: 0; padding: 0 0.5pt; } }
h1 { font-size: 16pt; margin: 0 0 2pt; }
h2 { font-size: 13pt; margin: 14pt 0 4pt; border-bottom: 0.75pt solid RULE; }
h3 { font-size: 10.5pt; margin: 10pt 0 3pt; }
h1, h2, h3 { break-after: avoid; page-break-after: avoid; }
p { margin: 2pt 0; }
.design, .date { color: #333; }
table { border-collapse: collapse; width: 100%; margin: 2pt 0 6pt; font-size: 9pt; }
thead { display: table-header-group; }
tr { break-inside: avoid; page-break-inside: avoid; }
th, td { border: 0.5pt solid RULE; padding: 2pt 5pt; text-align: left; vertical-align: top; }
th { background: SHADE; font-weight: bold; white-space: nowrap; }
td.num, .num, td.whole { white-space: nowrap; }
td.num { text-align: right; }
section.joint, section.appendix { break-before: page; page-break-before: always; }
pre.design-text { font-family: DESIGN_FACES; font-size: 8pt; white-space: pre; }
pre.design-text .continued { color: NORESULT; }
.with-sketch { display: flex; gap: 6mm; align-items: flex-start; break-inside: avoid; }
.with-sketch table { flex: 1; }
figure { margin: 0; text-align: center; font-size: 8.5pt; }
figure img { width: 52mm; }
figure.plot { margin: 6pt 0; break-inside: avoid; }
.margins-block { break-inside: avoid; page-break-inside: avoid; }
.overall { font-size: 11pt; }
table.document td:first-child { width: 6em; white-space: nowrap; }
figure.plot img { width: 100%; }
.note { font-size: 8.5pt; }
.safe { color: SAFE; } .unsafe { color: UNSAFE; } .noresult { color: NORESULT; }
.verdict { font-weight: bold; }
.exact { display: none; }
table.sign-off { table-layout: fixed; margin-top: 14pt; }
table.sign-off td { height: 3.2em; }
)";
    const auto put = [&css](std::string_view name, std::string_view value) {
        // Each search starts again from the beginning, so a value must not contain its own
        // placeholder, or the loop would never end.
        for (std::size_t at = css.find(name); at != std::string::npos; at = css.find(name)) {
            css.replace(at, name.size(), value);
        }
    };
    // The order matters where one placeholder lies inside another: DESIGN_FACES goes before FACES
    // and UNSAFE before SAFE. The other way round, the shorter name would be replaced within the
    // longer one and leave "DESIGN_" or "UN" in the style sheet.
    put("DESIGN_FACES", font_families(true));
    put("FACES", font_families());
    put("RULE", kRuleColour);
    put("SHADE", kHeadingShade);
    put("NORESULT", kNoResultColour);
    put("UNSAFE", kUnsafeColour);
    put("SAFE", kSafeColour);
    return css;
}

// Only the table's kind is escaped, as it becomes an attribute; headings and cells are already
// HTML.
void write_table(std::string& out, const Table& table) {
    out += "<table class=\"" + escape_html(table.kind) + "\">\n<thead><tr>";
    for (const std::string& heading : table.headings) {
        out += "<th>" + heading + "</th>";
    }
    out += "</tr></thead>\n<tbody>\n";
    for (const auto& row : table.rows) {
        out += "<tr>";
        for (const Cell& cell : row) {
            // A cell that is both a number and whole is classed as a number; both classes keep it
            // on one line, but only "num" sets it to the right.
            std::string classes = cell.number ? "num" : cell.whole ? "whole" : "";
            // Any tone other than Plain also makes the cell bold through "verdict": an unsafe
            // number ends up with "num unsafe verdict".
            if (const std::string tone = tone_class(cell.tone); !tone.empty()) {
                classes += (classes.empty() ? "" : " ") + tone + " verdict";
            }
            out += "<td";
            if (!classes.empty()) {
                out += " class=\"" + classes + "\"";
            }
            // The cell shows a rounded figure; the attribute carries the shortest text that reads
            // back to the held value, always with a full stop.
            if (cell.exact) {
                out += " data-exact=\"" + exact_text(*cell.exact) + "\"";
            }
            out += ">" + cell.html + "</td>";
        }
        out += "</tr>\n";
    }
    out += "</tbody></table>\n";
}

// The caller's class comes first, then the tone, then "verdict", as in "overall safe verdict".
// Unlike in a table cell, a tone alone only colours the text; bold needs emphasis.
void write_paragraph(std::string& out, const Paragraph& paragraph, std::string classes = {}) {
    if (const std::string tone = tone_class(paragraph.tone); !tone.empty()) {
        classes += (classes.empty() ? "" : " ") + tone;
    }
    if (paragraph.emphasis) {
        classes += (classes.empty() ? "" : " ") + std::string("verdict");
    }
    out += classes.empty() ? "<p>" : "<p class=\"" + classes + "\">";
    out += paragraph.html + "</p>\n";
}

// The number counts from 1 and forms the class that page_rules ties to the joint's named page.
void write_section(std::string& out, const JointSection& section, std::size_t number,
                   std::string_view sketch) {
    out += "<section class=\"joint joint" + std::to_string(number) + "\">\n<h2>" + section.heading +
           "</h2>\n<h3>输入参数</h3>\n";
    // The sketch needs both a section that asks for it and an address to load it from; otherwise
    // the same inputs table stands alone at full width.
    if (section.flange_sketch && !sketch.empty()) {
        out += "<div class=\"with-sketch\">\n";
        write_table(out, section.inputs);
        out += "<figure><img alt=\"曲轴法兰简图\" src=\"" + std::string(sketch) +
               "\"><figcaption>曲轴法兰简图：A 为法兰端面中心凹槽的直径，C "
               "为压紧飞轮的端面外径。</figcaption></figure>\n</div>\n";
    } else {
        write_table(out, section.inputs);
    }
    if (!section.method.empty()) {
        out += "<h3>计算方法</h3>\n<ul class=\"method note\">\n";
        for (const Paragraph& note : section.method) {
            out += "<li>" + note.html + "</li>\n";
        }
        out += "</ul>\n";
    }
    // A joint without steps gets neither the heading nor an empty table.
    if (!section.steps.rows.empty()) {
        out += "<h3>计算步骤</h3>\n";
        write_table(out, section.steps);
    }
    out += "<h3>结论</h3>\n";
    for (const Paragraph& paragraph : section.conclusion) {
        write_paragraph(out, paragraph);
    }
    // The margins, their notes and their plot go onto one page whole.
    out += "<div class=\"margins-block\">\n";
    // Notes alone are enough for the heading, so that they stand under it even when there is no
    // margins table.
    if (section.margins || !section.margins_notes.empty()) {
        out += "<h3>设计裕度</h3>\n";
    }
    if (section.margins) {
        write_table(out, *section.margins);
    }
    for (const Paragraph& note : section.margins_notes) {
        write_paragraph(out, note, "note");
    }
    if (section.plot) {
        out += "<figure class=\"plot\">" + section.plot->html + "<figcaption>" +
               section.plot->caption + "</figcaption></figure>\n";
    }
    out += "</div>\n</section>\n";
}

// The design's text in the appendix's lines, each continued one ending in
// the mark, set apart from the text in grey.
void write_design_text(std::string& out, const std::string& text) {
    // The newline after the tag is not part of the text, so that a first blank line is kept.
    out += "<pre class=\"design-text\">\n";
    const std::vector<DesignTextLine> lines = design_text_lines(text);
    for (std::size_t line = 0; line < lines.size(); ++line) {
        out += escape_html(lines[line].text);
        if (lines[line].continued) {
            out += "<span class=\"continued\">" + std::string(kContinuationMark) + "</span>";
        }
        // Line ends go only between lines; one after the last would add a blank line to the
        // preformatted block.
        if (line + 1 < lines.size()) {
            out += '\n';
        }
    }
    out += "</pre>\n";
}

} // namespace

// The sketch address is handed on to each joint's section and may be empty, which leaves the
// sketch out.
std::string html_report(const ReportDocument& document, std::string_view sketch_address,
                        std::string_view generator) {
    std::string out = "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n";
    std::string title = document.title;
    if (!document.design_name.empty()) {
        title += " — " + document.design_name;
    }
    out += "<title>" + escape_html(title) + "</title>\n";
    // The meta tag names the generator passed in, while the running footer takes
    // document.generator.
    out += "<meta name=\"generator\" content=\"" + escape_html(generator) + "\">\n";
    // HTML escapes are not decoded inside a style element, which is why page_rules relies on
    // css_string: a "<" in a title becomes "\3c " and cannot close the element.
    out += "<style>\n" + page_rules(document) + style_sheet() +
           "</style>\n</head>\n<body>\n<header>\n";
    out += "<h1>" + escape_html(document.title) + "</h1>\n";
    if (!document.design_name.empty()) {
        out += "<p class=\"design\">" + escape_html(document.design_name) + "</p>\n";
    }
    out += "<p class=\"date\">计算报告　" + escape_html(document.generated) + "</p>\n</header>\n";
    write_table(out, document.document_block);
    out += "<section class=\"summary\">\n<h2>校核汇总</h2>\n";
    write_paragraph(out, document.overall, "overall");
    write_table(out, document.summary);
    if (!document.summary_note.empty()) {
        // The note goes in as finished HTML, unlike the title and the time above.
        out += "<p class=\"note\">" + document.summary_note + "</p>\n";
    }
    if (!document.answers.empty()) {
        out += "<h3>提问与回答</h3>\n";
        for (const Paragraph& answer : document.answers) {
            write_paragraph(out, answer, "note");
        }
    }
    // As with the answers and the sign-off, an empty table leaves out its whole block, heading
    // included.
    if (!document.nearest_limits.rows.empty()) {
        out += "<h3>最接近的设计极限</h3>\n";
        write_table(out, document.nearest_limits);
    }
    if (!document.sign_off.rows.empty()) {
        write_table(out, document.sign_off);
    }
    out += "</section>\n";
    for (std::size_t joint = 0; joint < document.sections.size(); ++joint) {
        // Counting from 1 here matches the page names written into the style sheet.
        write_section(out, document.sections[joint], joint + 1, sketch_address);
    }
    // The appendix holds plain text, which write_design_text splits into lines and escapes piece
    // by piece, so it must not be escaped beforehand.
    if (!document.appendix.empty()) {
        out += "<section class=\"appendix\">\n<h2>附录　设计文本</h2>\n<p class=\"note\">" +
               escape_html(std::string(kDesignTextNote)) + "</p>\n";
        write_design_text(out, document.appendix);
        out += "</section>\n";
    }
    out += "</body>\n</html>\n";
    return out;
}

} // namespace bolt::report

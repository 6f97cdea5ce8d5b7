#include "report/pdf_pages.h"

#include "plots/chinese_font.h"
#include "report/design_text_lines.h"
#include "report/formula_typesetting.h"
#include "report/page_geometry.h"
#include "report/report_colours.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

namespace bolt::report {
namespace {

// The faces with the Chinese glyphs are embedded in the PDF, so that the
// report reads the same on a machine without them.
using plots::chinese_font;

constexpr qreal kBodyTopMm = 27;
constexpr qreal kBodyBottomMm = 279;
constexpr qreal kCellPaddingMm = 1.2;
constexpr qreal kSketchWidthMm = 54;
constexpr qreal kSketchGapMm = 6;
// A cell text up to this wide is never wrapped.
constexpr qreal kShortTextMm = 28;
// Tables are set at this size, and step down to the smallest before a
// number or a verdict word would break.
constexpr qreal kTableTextPt = 9;
constexpr qreal kTableTextStepPt = 0.5;
constexpr qreal kSmallestTableTextPt = 7;

// The design text's size; its face is the fixed-pitch one the plots name.
constexpr qreal kDesignTextPt = 8;

QString qt(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// One piece of rich text, laid out for the PDF's resolution.
class RichText {
public:
    // The paint device is set before anything is measured, so that point sizes resolve at the
    // PDF's resolution and heights come out in the painter's units. The margin is zero because
    // callers add their own padding.
    RichText(QPaintDevice& device, const std::string& html, const QFont& font,
             Qt::Alignment alignment = Qt::AlignLeft)
        : document_(std::make_unique<QTextDocument>()) {
        document_->documentLayout()->setPaintDevice(&device);
        document_->setDefaultFont(font);
        document_->setDocumentMargin(0);
        QTextOption option;
        // Lines break between words only: a number is never cut in two.
        option.setWrapMode(QTextOption::WordWrap);
        option.setAlignment(alignment);
        document_->setDefaultTextOption(option);
        document_->setHtml(qt(html));
    }

    // The width the text takes on one line, and that of its widest unbreakable piece.
    qreal natural_width() {
        document_->setTextWidth(-1);
        return document_->idealWidth();
    }
    qreal narrowest_width() {
        document_->setTextWidth(1);
        return document_->idealWidth();
    }
    // A text set line by line as it stands: a number, a verdict line.
    void never_wrap() {
        QTextOption option = document_->defaultTextOption();
        option.setWrapMode(QTextOption::NoWrap);
        document_->setDefaultTextOption(option);
    }
    // For a text with a piece wider than its column: better broken than off the page.
    void break_anywhere() {
        QTextOption option = document_->defaultTextOption();
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        document_->setDefaultTextOption(option);
    }
    qreal height_at(qreal width) {
        document_->setTextWidth(width);
        return document_->size().height();
    }
    void paint(QPainter& painter, QPointF at, qreal width) {
        document_->setTextWidth(width);
        painter.save();
        painter.translate(at);
        document_->drawContents(&painter);
        painter.restore();
    }

private:
    std::unique_ptr<QTextDocument> document_;
};

// Adds tags without escaping, so the text must already be valid HTML.
std::string coloured(const std::string& html, Tone tone, bool bold) {
    std::string out = "<span style=\"color:" + std::string(tone_colour(tone)) + "\">";
    if (bold) {
        out += "<b>" + html + "</b>";
    } else {
        out += html;
    }
    return out + "</span>";
}

// An unbreakable piece of a page: a heading, a paragraph, a table row.
struct Slice {
    // In the PDF's units, with the space before and after included: pagination adds up these
    // heights and puts nothing between slices.
    qreal height = 0;
    // Gets the slice's top left corner. It can run more than once, since a table's heading row is
    // painted again on each page its table goes on to.
    std::function<void(QPainter&, QPointF)> paint;
    bool keep_with_next = false;        // a heading, a table's heading row
    bool new_page_before = false;       // a joint's section
    const Slice* heading_row = nullptr; // repeated when its table goes on over a page
    // The height of the block that starts here and goes onto one page whole
    // when a page can hold it (the margins with their plot); 0 for none.
    qreal block_height = 0;
    const JointSection* section = nullptr; // the joint it belongs to, if any
};

class PageLayout {
public:
    PageLayout(const ReportDocument& document, const QImage& sketch, QPdfWriter& pdf)
        : document_(document), sketch_(sketch), pdf_(pdf) {}

    int paint() {
        build_slices();
        const auto pages = paginate();
        QPainter painter(&pdf_);
        for (std::size_t page = 0; page < pages.size(); ++page) {
            // The writer already has its first page when the painter begins, so a new one is asked
            // for from the second page on.
            if (page > 0) {
                pdf_.newPage();
            }
            // A page that goes on with a joint names it in its header.
            const JointSection* joint =
                pages[page].empty() ? nullptr : pages[page].front().first->section;
            // The first slice decides the name. A repeated heading row carries its section too, so
            // a page that opens in the middle of a table still names its joint, while the
            // summary's slices have no section and give none.
            paint_frame(painter, static_cast<int>(page) + 1, static_cast<int>(pages.size()), joint);
            for (const auto& [slice, y] : pages[page]) {
                slice->paint(painter, {mm(kSideMarginMm), y});
            }
        }
        // Ending the painter is what finishes the PDF, so it comes after the last page.
        painter.end();
        return static_cast<int>(pages.size());
    }

private:
    // An inch is 25.4 mm: at 300 dots an inch, the side margin of 18 mm would be 18 * 300 / 25.4,
    // about 212.6 units.
    qreal mm(qreal millimetres) const { return millimetres * pdf_.resolution() / 25.4; }
    qreal points(qreal pt) const { return pt * pdf_.resolution() / 72.0; }
    qreal body_width() const { return mm(kBodyWidthMm); }

    // The design's name on one line of `width`, cut with an ellipsis if it is
    // longer (page one and the PDF's title keep it whole).
    std::string one_line(const std::string& text, const QFont& font, qreal width) const {
        const QFontMetricsF metrics(font, &pdf_);
        return escape_html(metrics.elidedText(qt(text), Qt::ElideRight, width).toStdString());
    }

    // Marks the slice with the current joint and returns a reference that stays good while more
    // slices are added; table() keeps one to its heading row.
    Slice& add(Slice slice) {
        slice.section = current_section_;
        slices_.push_back(std::make_unique<Slice>(std::move(slice)));
        return *slices_.back();
    }

    void text_block(const std::string& html, const QFont& font, qreal space_before,
                    qreal space_after, bool keep_with_next, bool new_page = false) {
        // Shared because std::function needs a closure that can be copied, which a RichText with
        // its unique_ptr cannot be.
        auto text = std::make_shared<RichText>(pdf_, html, font);
        const qreal width = body_width();
        const qreal height = text->height_at(width);
        add({space_before + height + space_after,
             [text, width, space_before](QPainter& painter, QPointF at) {
                 text->paint(painter, at + QPointF(0, space_before), width);
             },
             keep_with_next, new_page, nullptr});
    }

    // The spacing grows with the type size: 13 points gives 9.1 points above and 4.55 below.
    // Headings always keep with the next slice, so several in a row move together.
    void heading(const std::string& html, qreal size, bool new_page = false) {
        text_block(html, chinese_font(size, true), points(size * 0.7), points(size * 0.35), true,
                   new_page);
    }

    void paragraph(const Paragraph& paragraph) {
        text_block(coloured(paragraph.html, paragraph.tone, paragraph.emphasis), chinese_font(10),
                   points(2), points(2), false);
    }

    void small_print(const Paragraph& paragraph, qreal space_after = 6) {
        text_block(coloured(paragraph.html, paragraph.tone, paragraph.emphasis), chinese_font(8.5),
                   0, points(space_after), false);
    }

    // The table's cells as rich text, its column widths, and one slice a row.
    struct LaidTable {
        // Padding is part of both the widths and the heights, so they are the sizes of the boxes,
        // not of the texts inside them.
        std::vector<qreal> widths;
        std::vector<std::vector<std::shared_ptr<RichText>>> rows; // the heading row first
        std::vector<qreal> heights;
    };

    // A table whose unbreakable pieces (numbers, units, verdict words) do not
    // all fit steps down a size rather than break one of them.
    LaidTable lay_out(const Table& table, qreal width) {
        for (qreal size = kTableTextPt;; size -= kTableTextStepPt) {
            const bool last = size - kTableTextStepPt < kSmallestTableTextPt;
            if (std::optional<LaidTable> laid = lay_out_at(table, width, size, last)) {
                return std::move(*laid);
            }
        }
    }

    std::optional<LaidTable> lay_out_at(const Table& table, qreal width, qreal size,
                                        bool last_size) {
        LaidTable laid;
        const QFont font = chinese_font(size);
        const QFont bold = chinese_font(size, true);
        const std::size_t columns = table.headings.size();
        std::vector<std::shared_ptr<RichText>> heading_row;
        for (const std::string& heading : table.headings) {
            heading_row.push_back(std::make_shared<RichText>(pdf_, heading, bold));
        }
        laid.rows.push_back(std::move(heading_row));
        for (const auto& row : table.rows) {
            std::vector<std::shared_ptr<RichText>> cells;
            for (const Cell& cell : row) {
                cells.push_back(std::make_shared<RichText>(
                    pdf_,
                    cell.tone == Tone::Plain ? cell.html : coloured(cell.html, cell.tone, true),
                    font, cell.number ? Qt::AlignRight : Qt::AlignLeft));
                if (cell.number || cell.whole) {
                    cells.back()->never_wrap();
                }
            }
            laid.rows.push_back(std::move(cells));
        }
        // Each column gets at least its widest unbreakable piece, then a share
        // of what is left after that in proportion to what more it would take
        // to stand on one line.
        const qreal padding = 2 * mm(kCellPaddingMm);
        std::vector<qreal> least(columns, 0);
        std::vector<qreal> natural(columns, 0);
        // Headings, units and short texts stay on one line; only long ones wrap.
        const qreal short_text = mm(kShortTextMm);
        for (auto& row : laid.rows) {
            for (std::size_t column = 0; column < row.size() && column < columns; ++column) {
                const qreal one_line = row[column]->natural_width() + padding;
                const qreal piece = row[column]->narrowest_width() + padding;
                // A heading never wraps letter by letter.
                const qreal unbroken =
                    one_line <= short_text || &row == &laid.rows.front() ? one_line : piece;
                least[column] = std::max(least[column], unbroken);
                natural[column] = std::max(natural[column], one_line);
            }
        }
        const qreal least_sum = std::accumulate(least.begin(), least.end(), 0.0);
        const qreal natural_sum = std::accumulate(natural.begin(), natural.end(), 0.0);
        if (least_sum > width && !table.even_columns && !last_size) {
            return std::nullopt;
        }
        laid.widths = least;
        if (table.even_columns) {
            laid.widths.assign(columns, width / static_cast<qreal>(columns));
        } else if (natural_sum <= width) {
            // Room to spare goes to the widest column, the one a reader reads across.
            laid.widths = natural;
            const auto widest = table.stretch_column.value_or(static_cast<std::size_t>(
                std::max_element(natural.begin(), natural.end()) - natural.begin()));
            laid.widths[widest] += width - natural_sum;
        } else if (least_sum < width) {
            const qreal wanted = natural_sum - least_sum;
            for (std::size_t column = 0; column < columns; ++column) {
                laid.widths[column] +=
                    (width - least_sum) * (natural[column] - least[column]) / wanted;
            }
        } else {
            // At the smallest size: shared out, and better broken than off the page.
            for (std::size_t column = 0; column < columns; ++column) {
                laid.widths[column] = least[column] * width / least_sum;
            }
        }
        for (auto& row : laid.rows) {
            qreal height = 0;
            for (std::size_t column = 0; column < row.size() && column < columns; ++column) {
                if (row[column]->narrowest_width() + padding > laid.widths[column] + 0.5) {
                    row[column]->break_anywhere();
                }
                height = std::max(height, row[column]->height_at(laid.widths[column] - padding));
            }
            laid.heights.push_back(height + padding);
        }
        return laid;
    }

    // Copies what it needs out of the laid table, which is gone by the time the closure runs. The
    // copied pointers still share the measured texts.
    std::function<void(QPainter&, QPointF)> row_painter(const LaidTable& laid, std::size_t row) {
        std::vector<std::shared_ptr<RichText>> cells = laid.rows[row];
        std::vector<qreal> widths = laid.widths;
        const qreal height = laid.heights[row];
        const qreal pad = mm(kCellPaddingMm);
        const qreal line = points(0.5);
        const bool heading_row = row == 0;
        return [cells, widths, height, pad, line, heading_row](QPainter& painter, QPointF at) {
            qreal x = at.x();
            for (std::size_t column = 0; column < cells.size() && column < widths.size();
                 ++column) {
                const QRectF box(x, at.y(), widths[column], height);
                if (heading_row) {
                    painter.fillRect(box, QColor(QString::fromLatin1(kHeadingShade.data(),
                                                                     kHeadingShade.size())));
                }
                // The outline follows the fill, which would otherwise cover its inner half.
                // Neighbouring boxes share an edge, so their lines fall on each other.
                painter.setPen(QPen(
                    QColor(QString::fromLatin1(kRuleColour.data(), kRuleColour.size())), line));
                painter.drawRect(box);
                cells[column]->paint(painter, box.topLeft() + QPointF(pad, pad),
                                     widths[column] - 2 * pad);
                x += widths[column];
            }
        };
    }

    void table(const Table& table) {
        const LaidTable laid = lay_out(table, body_width());
        // Keeps with the next slice, so a heading row is not left alone at the foot of a page. The
        // rows below point to this slice to have it repeated.
        Slice& head = add({laid.heights[0], row_painter(laid, 0), true, false, nullptr});
        for (std::size_t row = 1; row < laid.rows.size(); ++row) {
            add({laid.heights[row], row_painter(laid, row), false, false, &head});
        }
        add({points(6), [](QPainter&, QPointF) {}, false, false, nullptr});
    }

    // The flywheel's inputs with the flange sketch at their right, as one piece.
    void table_with_sketch(const Table& inputs) {
        const qreal sketch_width = mm(kSketchWidthMm);
        // On the body of 174 mm this leaves 174 - 54 - 6 = 114 mm for the table.
        const qreal table_width = body_width() - sketch_width - mm(kSketchGapMm);
        const LaidTable laid = lay_out(inputs, table_width);
        const qreal table_height = std::accumulate(laid.heights.begin(), laid.heights.end(), 0.0);
        // Keeps the picture's proportions: 800 by 600 pixels at 54 mm wide come to 40.5 mm high. A
        // null image has no width to divide by, so it counts as zero high and the caption moves to
        // the top.
        const qreal sketch_height =
            sketch_.isNull() ? 0 : sketch_width * sketch_.height() / sketch_.width();
        auto caption = std::make_shared<RichText>(
            pdf_,
            "曲轴法兰简图：<i>A</i> 为法兰端面中心凹槽的直径，<i>C</i> 为压紧飞轮的端面外径。",
            chinese_font(8), Qt::AlignLeft);
        const qreal caption_height = caption->height_at(sketch_width);
        std::vector<std::function<void(QPainter&, QPointF)>> rows;
        for (std::size_t row = 0; row < laid.rows.size(); ++row) {
            rows.push_back(row_painter(laid, row));
        }
        const std::vector<qreal> heights = laid.heights;
        // A local copy, so that the closure holds the image itself; naming the member inside it
        // would capture the layout object instead.
        const QImage sketch = sketch_;
        const qreal gap = mm(kSketchGapMm);
        const qreal below = points(3);
        // As high as the taller of the two sides, plus 6 points below. Being a single slice, it
        // moves to another page whole and its heading row is not repeated.
        add({std::max(table_height, sketch_height + below + caption_height) + points(6),
             [=](QPainter& painter, QPointF at) {
                 qreal y = at.y();
                 for (std::size_t row = 0; row < rows.size(); ++row) {
                     rows[row](painter, {at.x(), y});
                     y += heights[row];
                 }
                 const QPointF corner(at.x() + table_width + gap, at.y());
                 if (!sketch.isNull()) {
                     painter.drawImage(QRectF(corner, QSizeF(sketch_width, sketch_height)), sketch);
                 }
                 caption->paint(painter, corner + QPointF(0, sketch_height + below), sketch_width);
             },
             false, false, nullptr});
    }

    void figure(const Figure& figure) {
        const qreal width = body_width();
        const qreal height = mm(figure.height_mm);
        auto caption =
            std::make_shared<RichText>(pdf_, figure.caption, chinese_font(8.5), Qt::AlignHCenter);
        const qreal caption_height = caption->height_at(width);
        // Copied out of the figure, so that the closure does not depend on the parameter after
        // this call.
        const auto paint = figure.paint;
        const qreal caption_gap = points(2);
        // The 2 points between picture and caption come out of these 6, which leaves 4 below the
        // caption.
        add({height + caption_height + points(6),
             [=](QPainter& painter, QPointF at) {
                 // A figure without a paint function still takes its full height and shows its
                 // caption. The painter is saved around the call, so pens or transforms set by the
                 // figure do not reach later slices.
                 if (paint) {
                     painter.save();
                     paint(painter, QRectF(at, QSizeF(width, height)));
                     painter.restore();
                 }
                 caption->paint(painter, at + QPointF(0, height + caption_gap), width);
             },
             false, false, nullptr});
    }

    // The design's text a line a slice, each line drawn as it stands, so that a
    // text of megabytes is laid out in time linear in its length.
    void appendix() {
        heading("附录　设计文本", 13, true);
        text_block(escape_html(std::string(kDesignTextNote)), chinese_font(8.5), 0, points(4),
                   false);
        QFont font = plots::design_text_font(kDesignTextPt);
        // A full line, the mark at its end, fits the body: a wider face is set smaller.
        const qreal column = QFontMetricsF(font, &pdf_).horizontalAdvance(QChar('0'));
        const qreal full_line = column * static_cast<qreal>(kDesignLineColumns);
        if (full_line > body_width()) {
            font.setPointSizeF(kDesignTextPt * body_width() / full_line);
        }
        const QFontMetricsF metrics(font, &pdf_);
        const QString mark = qt(std::string(kContinuationMark));
        const qreal width = body_width();
        const QColor mark_colour(
            QString::fromLatin1(kNoResultColour.data(), kNoResultColour.size()));
        for (DesignTextLine& line : design_text_lines(document_.appendix)) {
            const QString text = qt(line.text);
            const bool continued = line.continued;
            const qreal text_width = metrics.horizontalAdvance(text);
            // A glyph wider than its columns (a fallback face's) never runs off the page.
            const qreal drawn = text_width + (continued ? metrics.horizontalAdvance(mark) : 0);
            const qreal squeeze = drawn > width ? width / drawn : 1;
            const qreal ascent = metrics.ascent();
            add({metrics.lineSpacing(),
                 [=](QPainter& painter, QPointF at) {
                     painter.save();
                     painter.translate(at + QPointF(0, ascent));
                     painter.scale(squeeze, 1);
                     painter.setFont(font);
                     painter.setPen(Qt::black);
                     painter.drawText(QPointF(0, 0), text);
                     if (continued) {
                         painter.setPen(mark_colour);
                         painter.drawText(QPointF(text_width, 0), mark);
                     }
                     painter.restore();
                 },
                 false, false, nullptr});
        }
    }

    void build_slices() {
        heading(escape_html(document_.title), 16);
        if (!document_.design_name.empty()) {
            // A long title wraps here; only the running header shortens it.
            text_block(escape_html(document_.design_name), chinese_font(11), 0, points(2), false);
        }
        text_block("计算报告　" + escape_html(document_.generated), chinese_font(10), 0, points(6),
                   false);
        table(document_.document_block);
        heading("校核汇总", 13);
        paragraph(document_.overall);
        table(document_.summary);
        if (!document_.summary_note.empty()) {
            text_block(document_.summary_note, chinese_font(8.5), 0, points(8), false);
        }
        if (!document_.answers.empty()) {
            heading("提问与回答", 10.5);
            for (const Paragraph& answer : document_.answers) {
                small_print(answer);
            }
        }
        if (!document_.nearest_limits.rows.empty()) {
            heading("最接近的设计极限", 10.5);
            table(document_.nearest_limits);
            add({points(8), [](QPainter&, QPointF) {}, false, false, nullptr});
        }
        if (!document_.sign_off.rows.empty()) {
            table(document_.sign_off);
        }
        for (const JointSection& section : document_.sections) {
            current_section_ = &section;
            heading(section.heading, 13, true);
            heading("输入参数", 10.5);
            if (section.flange_sketch) {
                table_with_sketch(section.inputs);
            } else {
                table(section.inputs);
            }
            if (!section.method.empty()) {
                heading("计算方法", 10.5);
                for (const Paragraph& note : section.method) {
                    small_print(note, 1.5);
                }
            }
            if (!section.steps.rows.empty()) {
                heading("计算步骤", 10.5);
                table(section.steps);
            }
            heading("结论", 10.5);
            for (const Paragraph& paragraph : section.conclusion) {
                this->paragraph(paragraph);
            }
            const std::size_t block = slices_.size();
            if (section.margins || !section.margins_notes.empty()) {
                heading("设计裕度", 10.5);
            }
            if (section.margins) {
                table(*section.margins);
            }
            for (const Paragraph& note : section.margins_notes) {
                small_print(note);
            }
            if (section.plot) {
                figure(*section.plot);
            }
            if (block < slices_.size()) {
                slices_[block]->block_height = std::accumulate(
                    slices_.begin() + static_cast<std::ptrdiff_t>(block), slices_.end(), 0.0,
                    [](qreal sum, const auto& slice) { return sum + slice->height; });
            }
        }
        current_section_ = nullptr;
        if (!document_.appendix.empty()) {
            appendix();
        }
    }

    using Page = std::vector<std::pair<const Slice*, qreal>>;

    // Fills the pages from the top, one group at a time, and never goes back. A group too high for
    // a page is placed all the same, so the loop always moves on.
    std::vector<Page> paginate() const {
        std::vector<Page> pages(1);
        const qreal top = mm(kBodyTopMm);
        const qreal bottom = mm(kBodyBottomMm);
        qreal y = top;
        std::size_t i = 0;
        while (i < slices_.size()) {
            // A heading goes with what follows it, a table's heading row with its first row.
            std::size_t end = i;
            qreal height = slices_[i]->height;
            // Gathers the group: slices join as long as the last one taken keeps with its
            // successor. The test for the end of the list stops a heading that has nothing after
            // it.
            while (slices_[end]->keep_with_next && end + 1 < slices_.size()) {
                ++end;
                height += slices_[end]->height;
            }
            const bool fresh_page = pages.back().empty();
            const qreal block = slices_[i]->block_height;
            // The body is 252 mm high. With 150 mm used, a block of 120 moves to a new page, as
            // 270 is too much here but 120 fits on one. A block of 260 fits on no page, so it
            // stays and breaks between its slices.
            const bool block_moves = block > 0 && y + block > bottom && block <= bottom - top;
            // On an empty page no reason to break counts, since breaking would only leave a blank
            // page behind.
            if (!fresh_page &&
                (slices_[i]->new_page_before || block_moves || y + height > bottom)) {
                pages.emplace_back();
                y = top;
                // Only a table's body rows have this set, so a heading row that opens the page
                // itself is not drawn twice.
                if (const Slice* repeated = slices_[i]->heading_row) {
                    pages.back().emplace_back(repeated, y);
                    y += repeated->height;
                }
            }
            for (std::size_t j = i; j <= end; ++j) {
                pages.back().emplace_back(slices_[j].get(), y);
                y += slices_[j]->height;
            }
            i = end + 1;
        }
        return pages;
    }

    void paint_frame(QPainter& painter, int page, int pages, const JointSection* joint) {
        const qreal left = mm(kSideMarginMm);
        const qreal width = body_width();
        const QPen rule(QColor(QString::fromLatin1(kRuleColour.data(), kRuleColour.size())),
                        points(0.6));
        const QFont header_font = chinese_font(8.5);
        const QFont header_bold = chinese_font(8.5, true);
        const QFontMetricsF bold_metrics(header_bold, &pdf_);
        // The joint a page goes on with stands at the right; the title at the
        // left is shortened to the room left of it, never printed under it.
        qreal joint_width = 0;
        if (joint != nullptr) {
            joint_width = bold_metrics.horizontalAdvance(qt(joint->running_heading)) + mm(6);
        }
        std::string header = "<b>" + escape_html(document_.title) + "</b>";
        if (!document_.design_name.empty()) {
            header += "<br>" + one_line(document_.design_name, header_font, width - joint_width);
        }
        RichText top(pdf_, header, header_font);
        const qreal header_height = top.height_at(width);
        const qreal rule_y = mm(kBodyTopMm) - points(6);
        top.paint(painter, {left, rule_y - points(3) - header_height}, width);
        if (joint != nullptr) {
            RichText running(pdf_, "<b>" + escape_html(joint->running_heading) + "</b>",
                             header_font, Qt::AlignRight);
            running.paint(painter, {left, rule_y - points(3) - running.height_at(width)}, width);
        }
        painter.setPen(rule);
        painter.drawLine(QPointF(left, rule_y), QPointF(left + width, rule_y));

        const qreal footer_y = mm(kBodyBottomMm) + points(8);
        painter.setPen(rule);
        painter.drawLine(QPointF(left, footer_y), QPointF(left + width, footer_y));
        RichText written(pdf_,
                         escape_html(document_.generator) + "　" + escape_html(document_.generated),
                         header_font);
        written.paint(painter, {left, footer_y + points(3)}, width);
        RichText count(pdf_,
                       "第 " + std::to_string(page) + " 页 / 共 " + std::to_string(pages) + " 页",
                       header_font, Qt::AlignRight);
        count.paint(painter, {left, footer_y + points(3)}, width);
    }

    const ReportDocument& document_;
    const QImage& sketch_;
    QPdfWriter& pdf_;
    // Held by pointer so that each slice keeps its address when the vector grows; the pages and
    // the repeated heading rows refer to slices by address.
    std::vector<std::unique_ptr<Slice>> slices_;
    const JointSection* current_section_ = nullptr;
};

} // namespace

int paint_pdf_pages(const ReportDocument& document, const QImage& flange_sketch, QPdfWriter& pdf) {
    return PageLayout(document, flange_sketch, pdf).paint();
}

} // namespace bolt::report

#include "report/calculation_report.h"

#include "checks/application_title.h"
#include "checks/input_fields.h"
#include "report/report_steps.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>
#include <QUrl>
#include <cerrno>
#include <cmath>

// The flange sketch is compiled into this static library; its resources must
// be registered by name before they are looked up.
static void register_report_pictures() {
    Q_INIT_RESOURCE(report_assets);
}

namespace bolt::report {
namespace {

QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QFont report_font(qreal points, bool bold = false) {
    QFont font;
    // A face with the Chinese glyphs, embedded in the PDF so the report reads
    // the same on a machine without one.
    font.setFamilies({"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Sans SC", "sans-serif"});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QTextCharFormat char_format(qreal points, bool bold = false, QColor colour = Qt::black) {
    QTextCharFormat format;
    format.setFont(report_font(points, bold));
    format.setForeground(colour);
    return format;
}

class ReportWriter {
public:
    ReportWriter(QTextDocument& document, const ReportContents& contents)
        : document_(document), contents_(contents), cursor_(&document) {}

    void write() {
        heading(text(kApplicationTitle), 16);
        paragraph("计算报告 " + contents_.date.toString(Qt::ISODate), char_format(10));
        for (const JointRun& joint : contents_.joints) {
            write_joint(joint);
        }
    }

private:
    void heading(const QString& title, qreal points) {
        QTextBlockFormat block;
        block.setTopMargin(points);
        block.setBottomMargin(points / 3);
        cursor_.insertBlock(block, char_format(points, true));
        cursor_.insertText(title);
    }

    void paragraph(const QString& line, const QTextCharFormat& format) {
        cursor_.insertBlock(QTextBlockFormat(), format);
        cursor_.insertText(line);
    }

    QString number(double value) const { return text(write_shortest(value, contents_.separator)); }

    QTextTable* table(int rows, const QStringList& headings) {
        QTextTableFormat format;
        format.setCellPadding(3);
        format.setCellSpacing(0);
        format.setBorder(0.5);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setHeaderRowCount(1);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        QTextTable* table =
            cursor_.insertTable(rows + 1, static_cast<int>(headings.size()), format);
        for (int column = 0; column < headings.size(); ++column) {
            put(table, 0, column, headings[column], true);
        }
        return table;
    }

    void put(QTextTable* table, int row, int column, const QString& cell, bool bold = false) {
        QTextCursor in_cell = table->cellAt(row, column).firstCursorPosition();
        in_cell.insertText(cell, char_format(9, bold));
    }

    void end_table() { cursor_.movePosition(QTextCursor::End); }

    void write_joint(const JointRun& joint) {
        heading(text(check_name(joint.check).button_caption), 13);
        write_inputs(joint.check);
        if (joint.check == CheckKind::Flywheel) {
            write_flange_sketch();
        }
        write_steps(joint);
        write_conclusion(joint);
    }

    void write_inputs(CheckKind check) {
        const std::span<const Field> fields = reading_order(check);
        QTextTable* inputs =
            table(static_cast<int>(fields.size()), {"参数", "符号", "输入", "单位"});
        int row = 1;
        for (const Field field : fields) {
            const InputField& info = input_field(field);
            put(inputs, row, 0, text(info.caption));
            put(inputs, row, 1, text(info.symbol));
            put(inputs, row, 2, text(contents_.inputs.text(field)));
            put(inputs, row, 3,
                field == Field::FiringPressure ? text(contents_.inputs.unit_caption())
                                               : text(info.unit_caption));
            ++row;
        }
        end_table();
    }

    void write_flange_sketch() {
        const QImage sketch(":/report/flange_sketch.png");
        if (sketch.isNull()) {
            return;
        }
        // A data address keeps the picture inside the HTML file as well.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        sketch.save(&buffer, "PNG");
        const QString address = "data:image/png;base64," + QString::fromLatin1(png.toBase64());
        document_.addResource(QTextDocument::ImageResource, QUrl(address), sketch);
        cursor_.insertBlock();
        QTextImageFormat image;
        image.setName(address);
        image.setWidth(sketch.width());
        image.setHeight(sketch.height());
        cursor_.insertImage(image);
        paragraph("曲轴法兰简图：A 为法兰端面中心凹槽的直径，C 为压紧飞轮的端面外径。",
                  char_format(9));
    }

    // The value each symbol had when a step used it: the inputs as read, then
    // every held quantity from where it was held on (the firing pressure in
    // kgf/mm² replaces the one typed).
    void write_steps(const JointRun& joint) {
        const auto& quantities = joint.outcome.sheet.quantities();
        if (quantities.empty()) {
            return;
        }
        std::vector<std::pair<std::string_view, double>> known;
        for (const Field field : reading_order(joint.check)) {
            const ReadResult read = read_number(contents_.inputs.text(field), contents_.separator);
            if (read.status == ReadStatus::Number) {
                known.emplace_back(input_field(field).symbol, read.value);
            }
        }
        const auto value_of = [&known](std::string_view symbol) -> std::optional<double> {
            for (auto it = known.rbegin(); it != known.rend(); ++it) {
                if (it->first == symbol) {
                    return it->second;
                }
            }
            return std::nullopt;
        };
        const auto write = [this](double value) { return number(value).toStdString(); };

        const auto steps = report_steps(joint.check, contents_.inputs.pressure_unit());
        QTextTable* sheet =
            table(static_cast<int>(quantities.size()), {"符号", "公式", "代入", "结果", "单位"});
        int row = 1;
        for (const Quantity& quantity : quantities) {
            std::string_view formula = quantity.symbol;
            for (const ReportStep& step : steps) {
                if (step.symbol == quantity.symbol) {
                    formula = step.formula;
                }
            }
            put(sheet, row, 0, text(quantity.symbol));
            put(sheet, row, 1, text(quantity.symbol) + " = " + text(formula));
            put(sheet, row, 2, text(substitute(formula, value_of, write)));
            put(sheet, row, 3, number(quantity.value));
            put(sheet, row, 4, text(quantity.unit));
            known.emplace_back(quantity.symbol, quantity.value);
            ++row;
        }
        end_table();
    }

    void write_conclusion(const JointRun& joint) {
        const CheckOutcome& outcome = joint.outcome;
        if (const CheckResult* result = outcome.result()) {
            // The factor against the required one, as held: the verdict line
            // shows them rounded, the comparison takes them whole.
            const CalculationSheet& sheet = outcome.sheet;
            const std::string judged = substitute(
                factor_condition(joint.check),
                [&sheet](std::string_view symbol) -> std::optional<double> {
                    const double value = sheet.value(symbol);
                    return std::isnan(value) ? std::nullopt : std::optional<double>(value);
                },
                [this](double value) { return number(value).toStdString(); });
            paragraph("判据：" + text(factor_condition(joint.check)) + "，即 " + text(judged) +
                          (result->Safe ? "，成立" : "，不成立"),
                      char_format(10));
            paragraph(text(result->VerdictLine), char_format(11, true, Qt::red));
            if (result->Safe) {
                paragraph("扭紧力矩：" + text(result->TorqueText) + " Nm", char_format(11, true));
            }
        } else if (const Fault* fault = outcome.fault()) {
            paragraph("计算中止，无结果：" + text(error_box_text(fault->message)),
                      char_format(11, true, Qt::red));
        } else {
            QString why = "计算未完成，无结果";
            if (joint.no_result_note) {
                why += "：" + text(*joint.no_result_note);
            }
            paragraph(why, char_format(11, true, Qt::red));
        }
    }

    QTextDocument& document_;
    const ReportContents& contents_;
    QTextCursor cursor_;
};

} // namespace

std::unique_ptr<QTextDocument> build_report(const ReportContents& contents) {
    register_report_pictures();
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(report_font(10));
    document->setMetaInformation(QTextDocument::DocumentTitle, text(kApplicationTitle));
    ReportWriter(*document, contents).write();
    return document;
}

std::optional<ReportError> save_report(QTextDocument& document, const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != "html" && suffix != "pdf") {
        return ReportError{ReportError::Kind::NotAReportName,
                           QString("the report's file must end in .html or .pdf: %1").arg(path)};
    }
    const auto cannot_write = [&path](const QSaveFile& file) {
        return ReportError{ReportError::Kind::CannotWrite,
                           QString("cannot write %1: %2").arg(path, file.errorString())};
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return cannot_write(file);
    }
    if (suffix == "html") {
        const QByteArray html = document.toHtml().toUtf8();
        if (file.write(html) != html.size()) {
            // Qt loses the reason of a failed large write: the system keeps it.
            return ReportError{ReportError::Kind::CannotWrite,
                               QString("cannot write %1: %2").arg(path, qt_error_string(errno))};
        }
    } else {
        QPdfWriter pdf(&file);
        pdf.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
        pdf.setCreator("boltcheck");
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(300);
        document.print(&pdf);
    }
    if (!file.commit()) {
        return cannot_write(file);
    }
    return std::nullopt;
}

} // namespace bolt::report

// The calculation report as a designer files it: the verdicts first, every
// torque and worked value in it to the digits an engineer writes, faults said
// plainly, field texts kept as typed, and pages that read as a printed sheet.
#include "check_fixtures.h"
#include "checks/check_specs.h"
#include "report/calculation_report.h"
#include "report/engineering_numbers.h"
#include "report/report_document.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <algorithm>
#include <gtest/gtest.h>

namespace bolt::report {
namespace {

struct Report {
    std::vector<JointRun> joints;
    std::unique_ptr<CalculationReport> report;
};

// The four checks asked through `factor` and `confirm`, as the window or the
// command line asks them, and their report.
Report report_asking(const CheckInputs& inputs, PromptSafetyFactor& factor,
                     ConfirmFiringPressure& confirm, std::string design_name = {},
                     DecimalSeparator separator = {}) {
    Report report;
    for (const CheckKind check : kAllChecks) {
        report.joints.push_back(
            {margins::Design::examine(check, inputs, separator, factor, confirm), std::nullopt});
    }
    report.report = build_report(
        {inputs, separator, report.joints, QDate(2026, 12, 22), std::move(design_name)});
    return report;
}

Report report_of(const CheckInputs& inputs, std::string design_name = {}) {
    testing::ScriptedFactor factor = testing::ScriptedFactor::cancelled();
    testing::ScriptedConfirmation yes(true);
    return report_asking(inputs, factor, yes, std::move(design_name));
}

QString plain_text_of(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    // Raw, so that the no-break spaces that keep a figure whole stay what they are.
    return document.toRawText();
}

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The PDF of a report, read back page by page as a reader's tools see it.
struct PdfPages {
    QTemporaryDir folder;
    QString path;
    std::vector<QString> pages;

    explicit PdfPages(const CalculationReport& report) : path(folder.filePath("report.pdf")) {
        EXPECT_EQ(save_report(report, path), std::nullopt);
        const QString info = run("pdfinfo", {path});
        const int count = QRegularExpression(R"(Pages:\s+(\d+))").match(info).captured(1).toInt();
        for (int page = 1; page <= count; ++page) {
            pages.push_back(run("pdftotext", {"-layout", "-f", QString::number(page), "-l",
                                              QString::number(page), path, "-"}));
        }
    }

    // A page's text, counted from 1.
    const QString& page(int number) const { return pages.at(static_cast<std::size_t>(number) - 1); }

    // The page a text first appears on, counted from 1; 0 when it is on none.
    // Blanks do not count: pdftotext closes up or widens them as it sees fit.
    int page_of(const QString& text) const {
        static const QRegularExpression blanks(QString::fromUtf8("[ \u3000]"));
        const QString wanted = QString(text).remove(blanks);
        for (std::size_t page = 0; page < pages.size(); ++page) {
            if (QString(pages[page]).remove(blanks).contains(wanted)) {
                return static_cast<int>(page) + 1;
            }
        }
        return 0;
    }
};

const char* const kDefaultVerdicts[] = {
    "连杆安全系数为2.61>2，所以：安全!", "缸盖螺栓安全系数为3.16>3.0，所以：安全!",
    "主轴承螺栓安全系数为3.32>2.5~3.0，所以：安全!", "飞轮螺栓安全系数为1.98>1.7~2.0，所以：安全!"};

TEST(CalculationReport, PdfOpensWithTheSummaryAndGivesEachJointItsPages) {
    const Report reference = report_of(CheckInputs::defaults(), "4-cylinder, variant B");
    const PdfPages pdf(*reference.report);
    ASSERT_GE(pdf.pages.size(), 5u);

    // Page one holds all four verdicts with factor, requirement and torque.
    const QString& first = pdf.pages.front();
    for (const char* verdict : kDefaultVerdicts) {
        EXPECT_TRUE(first.contains(QString::fromUtf8(verdict))) << verdict;
    }
    for (const char* figure : {"2.6078", "> 2", "128 N·m", "3.1644", "123 N·m", "291 N·m", "1.9800",
                               "≥ 1.7", "159 N·m", "4-cylinder, variant B"}) {
        EXPECT_TRUE(first.contains(QString::fromUtf8(figure))) << figure;
    }
    // And each joint's input nearest its limit, as the window's hint words it.
    EXPECT_EQ(pdf.page_of(QString::fromUtf8("标定转速 ≤ 3654 rpm（+14.2%）")), 1);
    EXPECT_EQ(pdf.page_of(QString::fromUtf8("螺栓保证载荷 ≥ 69719 N（−14.1%）")), 1);
    // Then each joint on pages of its own, in the order of the window's
    // buttons: its working on one, its margins with their plot on the next.
    EXPECT_EQ(pdf.page_of(QString::fromUtf8("1　连杆螺栓校核")), 2);
    EXPECT_EQ(pdf.page_of(QString::fromUtf8("2　缸盖螺栓校核")), 4);
    EXPECT_EQ(pdf.page_of(QString::fromUtf8("3　主轴承螺栓校核")), 6);
    EXPECT_EQ(pdf.page_of(QString::fromUtf8("4　飞轮螺栓校核")), 8);

    // Every page is counted in its footer, dated, and headed with the design's name.
    const QString total = QString::number(pdf.pages.size());
    for (std::size_t page = 0; page < pdf.pages.size(); ++page) {
        // pdftotext closes up the narrow blanks between Chinese characters.
        const QString footer = QString::fromUtf8("第%1页/共%2页").arg(page + 1).arg(total);
        EXPECT_TRUE(QString(pdf.pages[page]).remove(' ').contains(footer)) << footer.toStdString();
        EXPECT_TRUE(pdf.pages[page].contains("2026-12-22"));
        EXPECT_TRUE(pdf.pages[page].contains("4-cylinder, variant B"));
    }

    // Held values as an engineer writes them: never more than 8 significant
    // digits, and each on one line, whole (the held torque M as 122.81).
    static const QRegularExpression number(R"(\d+(\.\d+)?)");
    for (const QString& page : pdf.pages) {
        for (auto match = number.globalMatch(page); match.hasNext();) {
            const QString digits = match.next().captured().remove('.');
            EXPECT_LE(QString(digits).remove(QRegularExpression("^0+")).size(), 8)
                << match.peekNext().captured().toStdString();
        }
    }
    for (const JointRun& joint : reference.joints) {
        const int page = pdf.page_of(
            QString::fromUtf8(std::string(check_name(joint.check()).button_caption).c_str()));
        for (const Quantity& quantity : joint.outcome().sheet.quantities()) {
            const QString held = QString::fromStdString(
                write_significant(quantity.value, kHeldValueDigits, DecimalSeparator{}));
            const QRegularExpression whole("(^|[^\\d.])" + QRegularExpression::escape(held) +
                                           "($|[^\\d.])");
            bool found = false;
            for (const QString& text : pdf.pages) {
                found = found || text.contains(whole);
            }
            EXPECT_TRUE(found) << std::string(quantity.symbol) << " " << held.toStdString()
                               << " (joint on page " << page << ")";
        }
    }
    EXPECT_TRUE(pdf.page_of("122.81") > 0);
    EXPECT_EQ(pdf.page_of("122.80"), 0);

    // The flange sketch stands on the page of the flywheel's inputs.
    const QString images = run("pdfimages", {"-list", pdf.path});
    const QStringList image_rows = images.split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(image_rows.size(), 1) << images.toStdString();
    const int sketch_page = image_rows.front().simplified().section(' ', 0, 0).toInt();
    EXPECT_EQ(sketch_page, pdf.page_of(QString::fromUtf8("右图A值")));
    EXPECT_TRUE(pdf.pages[static_cast<std::size_t>(sketch_page) - 1].contains("81200"));

    const QString pdf_info = run("pdfinfo", {pdf.path});
    EXPECT_TRUE(pdf_info.contains(QString::fromUtf8("螺栓强度校核 [根据Velkaro柴油机设计计算]")));
    EXPECT_TRUE(pdf_info.contains("Creator:         boltcheck "));
    EXPECT_TRUE(pdf_info.contains("A4"));
    EXPECT_TRUE(run("pdfinfo", {"-meta", pdf.path})
                    .contains(QString::fromUtf8("<dc:description><rdf:Alt><rdf:li "
                                                "xml:lang=\"x-default\">连杆、缸盖")));
}

TEST(CalculationReport, AFactorBesideItsThresholdTellsTheSideItLies) {
    // The flywheel's proof load 69718 gives k just under 1.7: written 1.70 by
    // the verdict's rule, 1.69999 beside the threshold.
    const Report report = report_of(testing::defaults_with({{"Edit32", "69718"}}));
    const QString text = plain_text_of(report.report->html());
    EXPECT_TRUE(text.contains(QString::fromUtf8("k\u00A0=\u00A01.69999\u00A0<\u00A01.7")));
    EXPECT_FALSE(text.contains("1.7000"));
    // Its row in the steps table too, where five digits would read "1.7".
    const QString held = "data-exact=\"1.6999940576161794\">";
    const QString html = report.report->html();
    ASSERT_TRUE(html.contains(held));
    for (qsizetype at = html.indexOf(held); at >= 0; at = html.indexOf(held, at + 1)) {
        const QString cell = html.mid(at, html.indexOf("</td>", at) - at);
        EXPECT_TRUE(cell.contains(">1.69999<")) << cell.toStdString();
    }
    EXPECT_TRUE(text.contains(QString::fromUtf8("飞轮螺栓不安全!")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("k\u00A0=\u00A02.6078\u00A0>\u00A02")));
}

TEST(CalculationReport, HtmlHoldsTheRoundedFiguresWithTheirExactDoubles) {
    const Report reference = report_of(CheckInputs::defaults());
    const QString html = reference.report->html();
    const QString text = plain_text_of(html);
    // The summary comes before the first joint's section.
    const qsizetype summary = html.indexOf(QString::fromUtf8("校核汇总"));
    const qsizetype first_section = html.indexOf("<section class=\"joint\"");
    EXPECT_GE(summary, 0);
    EXPECT_LT(summary, first_section);
    for (const char* verdict : kDefaultVerdicts) {
        EXPECT_LT(html.indexOf(QString::fromUtf8(verdict).toHtmlEscaped()), first_section)
            << verdict;
    }
    // The held torque of the head, rounded for the reader, whole for a program.
    EXPECT_TRUE(html.contains("data-exact=\"122.80799999999999\">"));
    EXPECT_TRUE(text.contains("122.81"));
    EXPECT_TRUE(html.contains("data-exact=\"3.164447936861203\""));
    // Symbols with their subscripts, operators as printed.
    EXPECT_TRUE(html.contains("<i>G</i><sub>rec</sub>"));
    EXPECT_TRUE(html.contains("<i>k</i><sub>T</sub>"));
    EXPECT_TRUE(text.contains(QString::fromUtf8("0.7 × F\u00A0÷\u00A09.8")));
    // The flywheel section explains A and C with the flange sketch, inside the HTML itself.
    EXPECT_TRUE(html.contains("data:image/png;base64,"));
}

// What each joint's margins table leads with on the reference engine, as
// `boltcheck limits` writes it, and what its plot is drawn against.
struct JointMargins {
    const char* heading;
    const char* nearest; // the nearest input's caption
    const char* limit;   // its limit with the safe side
    const char* margin;  // and its margin
    const char* next;    // the input listed after it
    const char* plot;    // the plot's title
};

const JointMargins kReferenceMargins[] = {
    {"1　连杆螺栓校核", "标定转速", "≤ 3654 rpm", "+14.2%", "螺栓保证载荷",
     "连杆螺栓校核：安全系数随标定转速的变化"},
    {"2　缸盖螺栓校核", "缸盖上承压面直径", "≤ 100.1 mm", "+2.7%", "螺栓保证载荷",
     "缸盖螺栓校核：安全系数随缸盖上承压面直径的变化"},
    {"3　主轴承螺栓校核", "气缸直径", "≤ 110.5 mm", "+15.2%", "螺栓保证载荷",
     "主轴承螺栓校核：安全系数随气缸直径的变化"},
    {"4　飞轮螺栓校核", "螺栓保证载荷", "≥ 69719 N", "−14.1%", "附加载荷系数",
     "飞轮螺栓校核：安全系数随螺栓保证载荷的变化"},
};

TEST(CalculationReport, EveryJointsSectionHoldsItsMarginsAndAVectorPlot) {
    const Report reference = report_of(CheckInputs::defaults());
    const PdfPages pdf(*reference.report);
    for (std::size_t joint = 0; joint < std::size(kReferenceMargins); ++joint) {
        const JointMargins& expected = kReferenceMargins[joint];
        SCOPED_TRACE(expected.heading);
        const int first = pdf.page_of(QString::fromUtf8(expected.heading));
        const int after = joint + 1 < std::size(kReferenceMargins)
                              ? pdf.page_of(QString::fromUtf8(kReferenceMargins[joint + 1].heading))
                              : static_cast<int>(pdf.pages.size()) + 1;
        ASSERT_GT(first, 0);
        // The margins, nearest limit first, and the plot, drawn as text and
        // lines on the page, stand on one page of the joint's own.
        int margins_page = 0;
        for (int page = first; page < after; ++page) {
            if (pdf.page(page).contains(QString::fromUtf8("设计裕度"))) {
                margins_page = page;
            }
        }
        ASSERT_GT(margins_page, 0);
        const QStringList lines = pdf.page(margins_page).split('\n');
        const auto line_of = [&lines](const char* text) {
            for (qsizetype line = 0; line < lines.size(); ++line) {
                if (lines[line].contains(QString::fromUtf8(text))) {
                    return line;
                }
            }
            return qsizetype{-1};
        };
        const qsizetype nearest = line_of(expected.nearest);
        ASSERT_GE(nearest, 0);
        EXPECT_TRUE(lines[nearest].contains(QString::fromUtf8(expected.limit)))
            << lines[nearest].toStdString();
        EXPECT_TRUE(lines[nearest].contains(QString::fromUtf8(expected.margin)))
            << lines[nearest].toStdString();
        EXPECT_GT(line_of(expected.next), nearest);
        EXPECT_EQ(pdf.page_of(QString::fromUtf8(expected.plot)), margins_page);
        // Every input of the joint has its row.
        for (const Field field : reading_order(reference.joints[joint].check())) {
            EXPECT_GE(line_of(std::string(input_field(field).caption).c_str()), 0)
                << input_field(field).caption;
        }
    }
    // What the search met instead of a limit is said in words.
    EXPECT_GT(pdf.page_of(QString::fromUtf8("此处安全系数经过无穷大")), 0);
    EXPECT_GT(pdf.page_of(QString::fromUtf8("不影响安全系数")), 0);
    // The plots are vectors: the one picture in the PDF is the flange sketch.
    const QStringList images =
        run("pdfimages", {"-list", pdf.path}).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(images.size(), 3) << images.join('\n').toStdString();

    // In the HTML each joint has its margins table and its plot as an SVG
    // picture of its own, with the captions as text.
    const QString html = reference.report->html();
    EXPECT_EQ(html.count("<table class=\"margins\">"), 4);
    static const QRegularExpression svg_picture("data:image/svg\\+xml;base64,([A-Za-z0-9+/=]+)");
    int pictures = 0;
    for (auto match = svg_picture.globalMatch(html); match.hasNext(); ++pictures) {
        const QByteArray svg = QByteArray::fromBase64(match.next().captured(1).toLatin1());
        QXmlStreamReader xml(svg);
        QString text;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::Characters) {
                text += xml.text();
            }
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(kReferenceMargins[pictures].plot)))
            << kReferenceMargins[pictures].plot;
    }
    EXPECT_EQ(pictures, 4);
}

// A bolt whose diameter and proof load match a catalogue entry is named
// beside its fields; one that matches none is not.
TEST(CalculationReport, ACatalogueBoltIsNamedBesideItsFields) {
    const Report reference = report_of(CheckInputs::defaults());
    const PdfPages pdf(*reference.report);
    EXPECT_EQ(pdf.page_of(QString::fromUtf8("M12×1.25 10.9")), 2);
    EXPECT_EQ(pdf.page_of(QString::fromUtf8("M14×1.5 9.8")),
              pdf.page_of(QString::fromUtf8("4　飞轮螺栓校核")));

    // A name is kept on one line, by no-break spaces.
    const QString text =
        plain_text_of(report_of(testing::defaults_with({{"Edit10", "76401"}})).report->html())
            .replace(QChar(0xA0), ' ');
    EXPECT_FALSE(text.contains(QString::fromUtf8("M12×1.25 10.9")));
    for (const char* name : {"M12×1.5 10.9", "M16 10.9", "M14×1.5 9.8"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << name;
    }
}

// The margins replay the answers the report's own runs were given: the
// questions are put once, by the checks, and never again by the search.
TEST(CalculationReport, MarginsAskNothingAgain) {
    // Five head bolts ask for a required factor; the main bearing asks to confirm.
    testing::ScriptedFactor factor = testing::ScriptedFactor::typed("2.5");
    testing::ScriptedConfirmation yes(true);
    const Report asked = report_asking(testing::defaults_with({{"Edit14", "5"}}), factor, yes);
    EXPECT_EQ(factor.times_asked, 1);
    EXPECT_EQ(yes.times_asked, 1);
    const QString text = plain_text_of(asked.report->html());
    // The head's bolt count is stepped with the typed factor replayed, so a
    // count that asks is judged against it rather than left unsearched.
    EXPECT_FALSE(text.contains(QString::fromUtf8("须另给要求安全系数")));
    EXPECT_EQ(asked.report->html().count("<table class=\"margins\">"), 4);

    // A firing pressure not confirmed leaves the main bearing without a result
    // and so without margins; nothing more is asked for them.
    testing::ScriptedFactor cancel = testing::ScriptedFactor::cancelled();
    testing::ScriptedConfirmation no(false);
    const Report declined = report_asking(CheckInputs::defaults(), cancel, no);
    EXPECT_EQ(no.times_asked, 1);
    EXPECT_EQ(cancel.times_asked, 0);
    EXPECT_TRUE(plain_text_of(declined.report->html())
                    .contains(QString::fromUtf8("当前设计无结果，无设计裕度。")));
    EXPECT_EQ(declined.report->html().count("<table class=\"margins\">"), 3);
}

// Eight head bolts with the question cancelled stand against -1.0: the head
// is safe, and has no margins.
TEST(CalculationReport, ACancelledRequiredFactorGivesNoMargins) {
    const Report report = report_of(testing::defaults_with({{"Edit14", "8"}}));
    const QString text = plain_text_of(report.report->html());
    EXPECT_TRUE(text.contains(QString::fromUtf8("缸盖螺栓安全系数为4.22>-1.0，所以：安全!")));
    EXPECT_EQ(text.count(QString::fromUtf8("要求安全系数已取消，不计算裕度")),
              2); // summary, section
    EXPECT_EQ(report.report->html().count("<table class=\"margins\">"), 3);
}

TEST(CalculationReport, AFaultInOneJointLeavesTheOthersReported) {
    const Report report = report_of(testing::defaults_with({{"Edit13", "0"}}));
    const QString text = plain_text_of(report.report->html());
    EXPECT_TRUE(
        text.contains(QString::fromUtf8("计算中止，无结果：Floating point division by zero.")));
    EXPECT_FALSE(text.contains(QString::fromUtf8("缸盖螺栓安全系数为")));
    for (const char* line :
         {"连杆安全系数为2.61>2，所以：安全!", "主轴承螺栓安全系数为3.32>2.5~3.0，所以：安全!",
          "飞轮螺栓安全系数为1.98>1.7~2.0，所以：安全!"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
    }
    // Its section says why it has no margins; the others keep theirs.
    EXPECT_TRUE(text.contains(QString::fromUtf8("当前设计计算中止，无设计裕度。")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("无结果，无设计裕度")));
    EXPECT_EQ(report.report->html().count("<table class=\"margins\">"), 3);
    // In the PDF too, with the fault's message in the summary.
    const PdfPages pdf(*report.report);
    EXPECT_EQ(pdf.page_of(QString::fromUtf8("Floating point division by zero.")), 1);
}

// Under a comma every number is written with it, a formula's constants too.
TEST(CalculationReport, EveryNumberTakesTheRunsSeparator) {
    CheckInputs inputs = CheckInputs::defaults();
    for (const InputField& field : kInputFields) {
        std::string text(field.default_text);
        std::replace(text.begin(), text.end(), '.', ',');
        inputs.set_text(field.field, text);
    }
    testing::ScriptedFactor factor = testing::ScriptedFactor::cancelled();
    testing::ScriptedConfirmation yes(true);
    const Report report = report_asking(inputs, factor, yes, {}, DecimalSeparator{U','});
    const QString text = plain_text_of(report.report->html());
    EXPECT_TRUE(text.contains(QString::fromUtf8("0,7 × F\u00A0÷\u00A09,8"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("1 kgf = 9,8 N")));
    EXPECT_FALSE(text.contains(QString::fromUtf8("0.7 × F")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("k\u00A0=\u00A02,6078\u00A0>\u00A02")));
}

TEST(CalculationReport, MarkupInAFieldOrTheTitleIsTextAsTyped) {
    const QString typed = QString::fromUtf8("<b>1</b> & <i>");
    const Report report =
        report_of(testing::defaults_with({{"Edit1", typed.toStdString()}}), "<script>x</script>");
    const QString html = report.report->html();
    const QString text = plain_text_of(html);
    EXPECT_TRUE(text.contains(typed));
    EXPECT_TRUE(text.contains("'" + typed + "' is not a valid floating point value."));
    EXPECT_TRUE(text.contains("<script>x</script>"));
    EXPECT_FALSE(html.contains("<b>1</b>"));
    EXPECT_FALSE(html.contains("<script>"));

    // Control characters may not stand in HTML: they show as their pictures.
    const Report controls = report_of(testing::defaults_with({{"Edit9", "\x01\x1b[31m\x7f"}}));
    const QString with_controls = controls.report->html();
    EXPECT_TRUE(
        plain_text_of(with_controls).contains(QString::fromUtf8("'␁␛[31m␡' is not a valid")));
    for (const QChar c : with_controls) {
        EXPECT_TRUE(c.unicode() >= 0x20 || c == '\n' || c == '\t' || c == '\r') << int{c.unicode()};
        EXPECT_NE(c.unicode(), 0x7F);
    }
}

TEST(CalculationReport, ALongFieldTextIsShownCutWithItsLength) {
    // 300 characters, the last 45 of them of two bytes each.
    const std::string typed = std::string(255, 'x') + [] {
        std::string tail;
        for (int i = 0; i < 45; ++i) {
            tail += "é";
        }
        return tail;
    }();
    const QString html = report_of(testing::defaults_with({{"Edit9", typed}})).report->html();
    const QString shown =
        QString::fromStdString(std::string(255, 'x')) + QString::fromUtf8("…（共 300 个字符）");
    // In the inputs table and in the fault's words, never whole.
    EXPECT_GE(html.count(shown), 2) << "shown cut";
    EXPECT_EQ(html.count(QString::fromUtf8("xé")), 0) << "shown whole";
    // A text of 255 characters is shown as it is.
    const QString whole =
        report_of(testing::defaults_with({{"Edit9", std::string(255, 'y')}})).report->html();
    EXPECT_GE(whole.count(QString::fromStdString(std::string(255, 'y'))), 2);
    EXPECT_EQ(whole.count(QString::fromUtf8("个字符）")), 0);
}

TEST(CalculationReport, AWriteThatCannotBeDoneSaysWhy) {
    const Report report = report_of(CheckInputs::defaults());
    QTemporaryDir folder;
    using Kind = ReportWriteError::Kind;
    const auto kind_of = [&](const QString& path) {
        const auto error = write_report(*report.report, path);
        return error ? std::optional<Kind>(error->kind) : std::nullopt;
    };
    EXPECT_EQ(kind_of(folder.filePath("r.txt")), Kind::UnknownFormat);
    // A folder named like a report is never replaced.
    ASSERT_TRUE(QDir(folder.path()).mkdir("taken.pdf"));
    EXPECT_EQ(kind_of(folder.filePath("taken.pdf")), Kind::NotAPlainFile);
    EXPECT_TRUE(QFileInfo(folder.filePath("taken.pdf")).isDir());
    // Nor a link that leads round in a loop, which names no file at all.
    ASSERT_TRUE(QFile::link("loop.html", folder.filePath("loop.html")));
    EXPECT_EQ(kind_of(folder.filePath("loop.html")), Kind::NotAPlainFile);
    EXPECT_TRUE(QFileInfo(folder.filePath("loop.html")).isSymLink());
    EXPECT_EQ(kind_of(folder.filePath("no such folder/r.html")), Kind::CannotWrite);
    EXPECT_EQ(kind_of(folder.filePath("r.HTML")), std::nullopt);
    EXPECT_GT(QFileInfo(folder.filePath("r.HTML")).size(), 0);
}

} // namespace
} // namespace bolt::report

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

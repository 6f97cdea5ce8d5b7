// The calculation report as a designer files it: the verdicts first, every
// torque and worked value in it to the digits an engineer writes, faults said
// plainly, field texts kept as typed, and pages that read as a printed sheet.
#include "check_fixtures.h"
#include "report/calculation_report.h"
#include "report/engineering_numbers.h"
#include "report/report_document.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace bolt::report {
namespace {

struct Report {
    std::vector<JointRun> joints;
    std::unique_ptr<CalculationReport> report;
};

Report report_of(const CheckInputs& inputs, std::string design_name = {}) {
    Report report;
    for (const CheckKind check : kAllChecks) {
        testing::ScriptedFactor factor = testing::ScriptedFactor::cancelled();
        testing::ScriptedConfirmation yes(true);
        report.joints.push_back(
            {check, run_check(check, inputs, DecimalSeparator{}, factor, yes), std::nullopt});
    }
    report.report = build_report(
        {inputs, DecimalSeparator{}, report.joints, QDate(2026, 12, 22), std::move(design_name)});
    return report;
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
    // Then one joint a page, in the order of the window's buttons.
    EXPECT_EQ(pdf.page_of(QString::fromUtf8("1　连杆螺栓校核")), 2);
    EXPECT_EQ(pdf.page_of(QString::fromUtf8("2　缸盖螺栓校核")), 3);
    EXPECT_EQ(pdf.page_of(QString::fromUtf8("3　主轴承螺栓校核")), 4);
    EXPECT_EQ(pdf.page_of(QString::fromUtf8("4　飞轮螺栓校核")), 5);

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
            QString::fromUtf8(std::string(check_name(joint.check).button_caption).c_str()));
        for (const Quantity& quantity : joint.outcome.sheet.quantities()) {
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

TEST(CalculationReport, AJointsMarginsAndPlotStandInItsSection) {
    Report reference = report_of(CheckInputs::defaults());
    JointSection& conrod = reference.report->document().sections.front();
    conrod.margins = Table{
        {"参数", "极限"},
        {{{"标定转速", Tone::Plain, false, std::nullopt}, {"3654", Tone::Plain, true, 3654.2}}},
        "margins"};
    std::vector<QRectF> painted;
    conrod.plot = Figure{60,
                         [&painted](QPainter& painter, const QRectF& frame) {
                             painted.push_back(frame);
                             painter.drawLine(frame.topLeft(), frame.bottomRight());
                         },
                         "<svg/>", "安全系数随标定转速的变化"};
    const PdfPages pdf(*reference.report);
    EXPECT_EQ(pdf.page_of(QString::fromUtf8("设计裕度")), 2);
    // The plot follows, on the section's page or the next, before the next joint.
    const int plot_page = pdf.page_of(QString::fromUtf8("安全系数随标定转速的变化"));
    EXPECT_GE(plot_page, 2);
    EXPECT_LT(plot_page, pdf.page_of(QString::fromUtf8("2　缸盖螺栓校核")));
    ASSERT_EQ(painted.size(), 1u);
    // At 1200 dots an inch: 60 mm high, within the A4 page.
    EXPECT_NEAR(painted.front().height(), 60 / 25.4 * 1200, 1);
    EXPECT_LT(painted.front().bottom(), 297 / 25.4 * 1200);
    EXPECT_TRUE(reference.report->html().contains("<svg/>"));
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
    // In the PDF too, with the fault's message in the summary.
    const PdfPages pdf(*report.report);
    EXPECT_EQ(pdf.page_of(QString::fromUtf8("Floating point division by zero.")), 1);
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
    EXPECT_EQ(kind_of(folder.filePath("no such folder/r.html")), Kind::CannotWrite);
    EXPECT_EQ(kind_of(folder.filePath("r.HTML")), std::nullopt);
    EXPECT_GT(QFileInfo(folder.filePath("r.HTML")).size(), 0);
}

} // namespace
} // namespace bolt::report

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// The calculation report as a designer files it: the verdicts first, every
// torque and worked value in it to the digits an engineer writes, faults said
// plainly, field texts kept as typed, and pages that read as a printed sheet.
#include "check_fixtures.h"
#include "checks/check_specs.h"
#include "report/calculation_report.h"
#include "report/engineering_numbers.h"
#include "report/method_notes.h"
#include "report/report_document.h"
#include "report/worked_by_hand.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>

namespace bolt::report {
namespace {

// Written at 10:40 in a zone eight hours ahead of UTC.
const QDateTime kWritten(QDate(2026, 12, 22), QTime(10, 40), Qt::OffsetFromUTC, 8 * 3600);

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
            {margins::Design::examine(check, inputs, separator, factor, confirm)});
    }
    DocumentFields document;
    field_of(document, design::DocumentKey::Title) = std::move(design_name);
    report.report = build_report({inputs, separator, report.joints, kWritten, std::move(document)});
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
    // A negative margin with the minus sign, as the margins table writes it.
    EXPECT_EQ(pdf.page_of(QString::fromUtf8("螺栓保证载荷 ≥ 69719 N（−14.1%）")), 1);
    EXPECT_EQ(pdf.page_of(QString::fromUtf8("（-14.1%）")), 0);
    // Then each joint on pages of its own, in the order of the window's
    // buttons: its working on one, its margins with their plot on the next.
    EXPECT_EQ(pdf.page_of(QString::fromUtf8("1　连杆螺栓校核")), 2);
    EXPECT_EQ(pdf.page_of(QString::fromUtf8("2　缸盖螺栓校核")), 4);
    EXPECT_EQ(pdf.page_of(QString::fromUtf8("3　主轴承螺栓校核")), 6);
    EXPECT_EQ(pdf.page_of(QString::fromUtf8("4　飞轮螺栓校核")), 8);

    // Every page is counted in its footer, which names the software and its
    // version and the local time written with its offset, and is headed with
    // the design's name.
    const QString total = QString::number(pdf.pages.size());
    for (std::size_t page = 0; page < pdf.pages.size(); ++page) {
        // pdftotext closes up the narrow blanks between Chinese characters.
        const QString footer = QString::fromUtf8("第%1页/共%2页").arg(page + 1).arg(total);
        EXPECT_TRUE(QString(pdf.pages[page]).remove(' ').contains(footer)) << footer.toStdString();
        EXPECT_TRUE(pdf.pages[page].contains("boltcheck " BOLTCHECK_VERSION));
        EXPECT_TRUE(pdf.pages[page].contains("2026-12-22 10:40 +08:00"));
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
                write_held(quantity.value, kHeldValueDigits, DecimalSeparator{}));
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
    // Above a bound that the criterion includes, the conclusion says so with
    // the criterion's own sign.
    const QString reference = plain_text_of(report_of(CheckInputs::defaults()).report->html());
    EXPECT_TRUE(reference.contains(QString::fromUtf8("k\u00A0=\u00A01.9800\u00A0≥\u00A01.7")))
        << reference.toStdString();
    EXPECT_FALSE(reference.contains(QString::fromUtf8("1.9800\u00A0>")));
}

TEST(CalculationReport, HtmlHoldsTheRoundedFiguresWithTheirExactDoubles) {
    const Report reference = report_of(CheckInputs::defaults());
    const QString html = reference.report->html();
    const QString text = plain_text_of(html);
    // The summary comes before the first joint's section.
    const qsizetype summary = html.indexOf(QString::fromUtf8("校核汇总"));
    const qsizetype first_section = html.indexOf("<section class=\"joint joint1\"");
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

// A catalogue bolt is named where the user chose it, with the standard and
// whether its proof load is the standard's printed value; a diameter and
// proof load that merely match an entry name nothing.
TEST(CalculationReport, ACatalogueBoltIsNamedOnlyWhereTheUserChoseIt) {
    const Report reference = report_of(CheckInputs::defaults());
    const QString defaults = plain_text_of(reference.report->html());
    EXPECT_FALSE(defaults.contains(QString::fromUtf8("螺栓目录")));
    EXPECT_FALSE(defaults.contains(QString::fromUtf8("M12×1.25 10.9")));

    // M12 8.8 chosen for the connecting rod: its fields hold the catalogue's texts.
    CheckInputs inputs = testing::defaults_with({{"Edit9", "12"}, {"Edit10", "48900"}});
    testing::ScriptedFactor factor = testing::ScriptedFactor::cancelled();
    testing::ScriptedConfirmation yes(true);
    std::vector<JointRun> joints;
    for (const CheckKind check : kAllChecks) {
        // As the command line's --bolt names it, and as the window's dialog does.
        std::optional<std::string> chosen;
        if (check == CheckKind::Conrod) {
            chosen = "M12-8.8";
        } else if (check == CheckKind::Flywheel) {
            chosen = "M14×1.5 9.8";
        }
        joints.push_back({margins::Design::examine(check, inputs, {}, factor, yes), false, chosen});
    }
    const auto chosen = build_report({inputs, {}, joints, kWritten});
    const PdfPages pdf(*chosen);
    EXPECT_EQ(pdf.page_of(QString::fromUtf8("螺栓目录：M12 8.8，ISO 898-1 表列值")), 2);
    // The name is kept on one line: its blank does not break.
    EXPECT_TRUE(
        plain_text_of(chosen->html())
            .replace(QChar(0xA0), ' ')
            .contains(QString::fromUtf8("螺栓目录：M14×1.5 9.8，按 ISO 898-1 保证应力计算")));
    EXPECT_EQ(plain_text_of(chosen->html()).count(QString::fromUtf8("螺栓目录")), 4);

    // Fields changed since the choice no longer name it.
    inputs.set_text(Field::RodBoltProofLoad, "48901");
    joints.front() = {margins::Design::examine(CheckKind::Conrod, inputs, {}, factor, yes), false,
                      std::string("M12-8.8")};
    EXPECT_FALSE(plain_text_of(build_report({inputs, {}, joints, kWritten})->html())
                     .contains(QString::fromUtf8("M12 8.8")));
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
    const QString declined_text = plain_text_of(declined.report->html());
    EXPECT_TRUE(declined_text.contains(QString::fromUtf8("当前设计无结果，无设计裕度。")));
    // Why, in the window's words.
    EXPECT_TRUE(
        declined_text.contains(QString::fromUtf8("计算未完成，无结果：最大爆发压力未经确认")));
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
    EXPECT_TRUE(text.contains(QString::fromUtf8(
        "计算中止，无结果：计算步骤 k：Pg = 0，除以零（Floating point division by zero.）")));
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
    EXPECT_EQ(pdf.page_of(QString::fromUtf8("计算步骤 k：Pg = 0，除以零")), 1);

    // Each fault is located by its step and the value that made it, in
    // Chinese, the system's fixed text after it.
    const struct {
        const char* field;
        const char* text;
        const char* said;
    } faults[] = {
        {"Edit6", "0", "计算步骤 P：连杆长度 L = 0，除以零（Floating point division by zero.）"},
        {"Edit1", "0", "计算步骤 k：Pb = 0，除以零"},
        {"Edit6", "abc", "连杆长度 L 的输入不是数（'abc' is not a valid floating point value.）"},
        {"Edit27", "98.18", "计算步骤 W：((C ÷ 2)³ − (A ÷ 2)³) = 0，零除以零"},
        {"Edit19", "0", "计算步骤 Pb：(z × 2) = 0，除以零"},
        {"Edit16", "1e309", "螺栓保证载荷 F 的输入超出范围（Floating point overflow.）"},
    };
    for (const auto& fault : faults) {
        const QString said =
            plain_text_of(
                report_of(testing::defaults_with({{fault.field, fault.text}})).report->html())
                .replace(QChar(0xA0), ' ');
        EXPECT_TRUE(said.contains(QString::fromUtf8(fault.said))) << fault.said;
    }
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
    // The method's constants too, each written by the report itself.
    for (const char* constant :
         {"1,3 倍", "0,7", "0,2 为扭矩系数", "9,8 N", "1,02 × pmax", "1,5 即其倒数",
          "4 个取 4,0，6 个取 3,0", "−1,0", "要求安全系数 2,5", "要求安全系数 1,7"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(constant))) << constant;
    }
    static const QRegularExpression method("<ul class=\"method note\">(.*?)</ul>",
                                           QRegularExpression::DotMatchesEverythingOption);
    for (auto match = method.globalMatch(report.report->html()); match.hasNext();) {
        const QString notes = plain_text_of(match.next().captured(1));
        EXPECT_FALSE(notes.contains(QRegularExpression("\\d\\.\\d"))) << notes.toStdString();
    }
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

// The defaults' report with `design` as the text of its appendix.
std::unique_ptr<CalculationReport> report_with_design_text(const std::string& design) {
    testing::ScriptedFactor factor = testing::ScriptedFactor::cancelled();
    testing::ScriptedConfirmation yes(true);
    std::vector<JointRun> joints;
    for (const CheckKind check : kAllChecks) {
        joints.push_back(
            {margins::Design::examine(check, CheckInputs::defaults(), {}, factor, yes)});
    }
    ReportContents contents{CheckInputs::defaults(), {}, joints, kWritten};
    contents.trace = ReportTrace{"", false, std::string(64, '0'), design};
    return build_report(contents);
}

// The appendix's lines as a reader copies them back: a line ending in the
// mark joined with the next, the mark taken away.
QString joined_design_text(const QStringList& lines) {
    const QString mark = QString::fromUtf8("↩");
    QString text;
    for (qsizetype line = 0; line < lines.size(); ++line) {
        if (lines[line].endsWith(mark)) {
            text += lines[line].chopped(mark.size());
        } else {
            text += lines[line] + (line + 1 < lines.size() ? "\n" : "");
        }
    }
    return text;
}

QString repeated(const char* piece, int times) {
    QString text;
    for (int i = 0; i < times; ++i) {
        text += QString::fromUtf8(piece);
    }
    return text;
}

// The appendix keeps every character of the design in lines of at most 100
// columns, blank lines among them, the PDF's on the page and its text read
// back whole; a line of the design that itself ends in the mark stays itself.
TEST(CalculationReport, TheAppendixSetsTheWholeDesignInShortLines) {
    const QString design = "# first\n\n\nEdit6 = \"" + repeated("x", 300) + "\"\n\nEdit9 = \"" +
                           repeated("y", 5000) + "\"\n# " + repeated("连", 120) +
                           "\n# ends in its own mark ↩\n# last\n";
    const auto report = report_with_design_text(design.toStdString());
    // Neither a page nor the DOM's text shows the break that ends the last line.
    const std::string read_back = design.chopped(1).toStdString();

    // The HTML's preformatted text, as its DOM holds it.
    const QString html = report->html();
    EXPECT_TRUE(html.contains(QString::fromUtf8("行末的 ↩ 表示此行未完")));
    const QRegularExpression pre(R"(<pre class="design-text">([\s\S]*?)</pre>)");
    const QRegularExpressionMatch match = pre.match(html);
    ASSERT_TRUE(match.hasMatch());
    QTextDocument dom;
    dom.setHtml("<pre>" + match.captured(1) + "</pre>");
    const QStringList html_lines = dom.toPlainText().split('\n');
    EXPECT_EQ(joined_design_text(html_lines).toStdString(), read_back);
    for (const QString& line : html_lines) {
        EXPECT_LE(line.toUcs4().size(), 100) << line.toStdString();
    }
    EXPECT_EQ(html_lines.filter(QString::fromUtf8("连")).size(), 3) << "wide characters count two";

    // The PDF's last page, read back line by line; pdftotext widens or closes
    // up blanks as it sees fit, and sets the page's furniture around the text.
    const PdfPages pdf(*report);
    const int last = static_cast<int>(pdf.pages.size());
    ASSERT_EQ(pdf.page_of(QString::fromUtf8("行末的 ↩ 表示此行未完")), last);
    QStringList lines = pdf.page(last).split('\n');
    const qsizetype first = lines.indexOf("# first");
    const qsizetype after = lines.indexOf("# last");
    ASSERT_TRUE(first >= 0 && after > first) << pdf.page(last).toStdString();
    lines = lines.mid(first, after - first + 1);
    for (QString& line : lines) {
        line = line.trimmed();
    }
    EXPECT_EQ(joined_design_text(lines).toStdString(), read_back);

    // Every word of the page stands inside the page's margins.
    const QString boxes = run("pdftotext", {"-bbox", "-f", QString::number(last), "-l",
                                            QString::number(last), pdf.path, "-"});
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)")re");
    const double right_margin = (210 - 18) / 25.4 * 72;
    int words = 0;
    for (auto box = word.globalMatch(boxes); box.hasNext(); ++words) {
        const QRegularExpressionMatch next = box.next();
        EXPECT_LE(next.captured(2).toDouble(), right_margin + 0.5)
            << next.captured(0).toStdString();
        EXPECT_GE(next.captured(1).toDouble(), 18 / 25.4 * 72 - 0.5);
    }
    EXPECT_GT(words, 60);
}

// A field of a million characters goes onto page after page, laid out in
// time linear in its length: a layout that slowed with the text's length
// squared would not end within the test's time.
TEST(CalculationReport, AMillionCharacterFieldGoesOnOverPages) {
    const std::string design = "Edit6 = \"" + std::string(1'000'000, 'x') + "z\"\n";
    const auto report = report_with_design_text(design);
    QTemporaryDir folder;
    const QString path = folder.filePath("report.pdf");
    ASSERT_EQ(save_report(*report, path), std::nullopt);
    const QString info = run("pdfinfo", {path});
    const int pages = QRegularExpression(R"(Pages:\s+(\d+))").match(info).captured(1).toInt();
    // 10,102 lines of at most 100 columns, some 70 to a page.
    EXPECT_GT(pages, 100);
    const QString last =
        run("pdftotext", {"-f", QString::number(pages), "-l", QString::number(pages), path, "-"});
    EXPECT_TRUE(last.contains("xz\"")) << last.toStdString();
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

// The rows of the HTML's table of `kind`, each cell as its plain text.
std::vector<QStringList> table_rows(const QString& html, const QString& kind, int which = 0) {
    qsizetype at = -1;
    for (int i = 0; i <= which; ++i) {
        at = html.indexOf("<table class=\"" + kind + "\">", at + 1);
        if (at < 0) {
            return {};
        }
    }
    const QString table = html.mid(at, html.indexOf("</table>", at) - at);
    static const QRegularExpression row("<tr>(.*?)</tr>");
    static const QRegularExpression cell("<td[^>]*>(.*?)</td>");
    std::vector<QStringList> rows;
    for (auto r = row.globalMatch(table); r.hasNext();) {
        QStringList cells;
        for (auto c = cell.globalMatch(r.next().captured(1)); c.hasNext();) {
            cells.push_back(plain_text_of(c.next().captured(1)).replace(QChar(0xA0), ' '));
        }
        if (!cells.isEmpty()) {
            rows.push_back(cells);
        }
    }
    return rows;
}

// Page one's overall line counts the joints by what they came to.
TEST(CalculationReport, PageOneCountsTheJointsByWhatTheyAre) {
    struct Case {
        std::vector<std::pair<std::string_view, std::string>> sets;
        bool confirmed;
        const char* overall;
    };
    const Case cases[] = {
        {{}, true, "4 个连接全部安全"},
        {{{"Edit31", "5"}}, true, "4 个连接中：3 个安全，1 个不安全"},
        {{{"Edit6", "0"}}, true, "4 个连接中：3 个安全，1 个计算中止"},
        {{}, false, "4 个连接中：3 个安全，1 个无结果"},
        {{{"Edit14", "8"}}, true, "4 个连接中：3 个安全，1 个未判定（要求安全系数已取消）"},
        {{{"Edit14", "8"}, {"Edit31", "5"}, {"Edit6", "0"}},
         false,
         "4 个连接中：1 个不安全，1 个无结果，1 个计算中止，1 个未判定（要求安全系数已取消）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overall);
        testing::ScriptedFactor cancel = testing::ScriptedFactor::cancelled();
        testing::ScriptedConfirmation answer(c.confirmed);
        const Report report = report_asking(testing::defaults_with(c.sets), cancel, answer);
        const PdfPages pdf(*report.report);
        EXPECT_EQ(pdf.page_of(QString::fromUtf8(c.overall)), 1);
        EXPECT_TRUE(report.report->html().contains(QString::fromUtf8(c.overall)));
    }
}

// A cancelled required factor leaves the head not judged, in grey, with the
// check's own line quoted; it has no margins. A typed one is marked as the
// user's, and every answer is on record.
TEST(CalculationReport, ACancelledFactorIsNotJudgedAndEveryAnswerIsRecorded) {
    const QString not_judged = QString::fromUtf8("要求安全系数已取消，未判定");
    const QString verdict = QString::fromUtf8("缸盖螺栓安全系数为4.22>-1.0，所以：安全!");
    const Report cancelled = report_of(testing::defaults_with({{"Edit14", "8"}}));
    const PdfPages pdf(*cancelled.report);
    EXPECT_EQ(pdf.page_of(not_judged), 1);
    EXPECT_EQ(pdf.page_of(QString::fromUtf8("（校核结论原文：“") + verdict + "”）"), 1);
    const QString html = cancelled.report->html();
    const std::vector<QStringList> summary = table_rows(html, "summary");
    ASSERT_EQ(summary.size(), 4u);
    EXPECT_EQ(summary[1][2], QString::fromUtf8("已取消"));
    EXPECT_EQ(summary[1][4], QString::fromUtf8("—"));
    // Grey, never the green of a safe joint.
    EXPECT_TRUE(
        html.contains("<td class=\"whole noresult verdict\">" + not_judged.toHtmlEscaped()));
    EXPECT_FALSE(html.contains("safe verdict\">" + verdict.toHtmlEscaped()));
    EXPECT_TRUE(
        plain_text_of(html).contains(QString::fromUtf8("要求安全系数已取消，不计算裕度。")));
    EXPECT_EQ(html.count("<table class=\"margins\">"), 3);

    testing::ScriptedFactor typed = testing::ScriptedFactor::typed("2.637039947384336");
    testing::ScriptedConfirmation yes(true);
    const Report user = report_asking(testing::defaults_with({{"Edit14", "5"}}), typed, yes);
    const QString user_html = user.report->html();
    EXPECT_EQ(table_rows(user_html, "summary")[1][2],
              QString::fromUtf8("> 2.637039947384336\u2028（用户输入）"));
    const std::vector<QStringList> inputs = table_rows(user_html, "inputs", 1);
    ASSERT_FALSE(inputs.empty());
    EXPECT_EQ(inputs.back(),
              (QStringList{QString::fromUtf8("要求安全系数"), "K", "2.637039947384336",
                           QString::fromUtf8("—"), QString::fromUtf8("提问时回答：用户输入")}));
    const QString text = plain_text_of(user_html);
    EXPECT_TRUE(text.contains(QString::fromUtf8("要求安全系数由用户输入 2.637039947384336")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("最大爆发压力值是 130Bar 吗？回答“是”，已确认")));
    EXPECT_EQ(table_rows(user_html, "inputs", 2).back(),
              (QStringList{QString::fromUtf8("最大爆发压力确认"), QString::fromUtf8("—"),
                           QString::fromUtf8("是"), QString::fromUtf8("—"),
                           QString::fromUtf8("提问时回答")}));
    // The long factor and the short verdict stay whole on page one's line.
    const PdfPages user_pdf(*user.report);
    const QStringList lines = user_pdf.page(1).split('\n');
    const auto head_line = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
        return line.contains(QString::fromUtf8("缸盖螺栓校核"));
    });
    ASSERT_NE(head_line, lines.end());
    EXPECT_EQ(head_line->count("2.637039947384336"), 2) << head_line->toStdString();
    EXPECT_TRUE(head_line->contains(QString::fromUtf8("缸盖螺栓不安全!")));

    // A rejected factor is no answer: the joint has no result, and says why.
    testing::ScriptedFactor rejected = testing::ScriptedFactor::typed("x");
    const Report wrong = report_asking(testing::defaults_with({{"Edit14", "5"}}), rejected, yes);
    EXPECT_TRUE(plain_text_of(wrong.report->html())
                    .contains(QString::fromUtf8("计算未完成，无结果：输入的安全系数不是数")));
}

// The document block: what was given in its cells, blank where nothing gave
// one; a long title whole on page one, shortened only in the running header,
// which never prints one text over another.
TEST(CalculationReport, TheDocumentBlockAndALongTitle) {
    std::vector<JointRun> joints = report_of(CheckInputs::defaults()).joints;
    DocumentFields document;
    field_of(document, design::DocumentKey::Title) =
        "四缸高速柴油机连杆、缸盖、主轴承与飞轮螺栓连接强度校核，方案 B 第三次修改，"
        "含加强型连杆盖与新型主轴承盖的全部变型";
    field_of(document, design::DocumentKey::Number) = "BC-2027-001";
    field_of(document, design::DocumentKey::Revision) = "C";
    const auto report =
        build_report({CheckInputs::defaults(), {}, joints, kWritten, std::move(document)});
    const PdfPages pdf(*report);
    const std::vector<QStringList> block = table_rows(report->html(), "document");
    ASSERT_EQ(block.size(), 7u);
    EXPECT_EQ(block[1], (QStringList{QString::fromUtf8("文件编号"), "BC-2027-001"}));
    EXPECT_EQ(block[2], (QStringList{QString::fromUtf8("版本"), "C"}));
    for (std::size_t blank = 3; blank < block.size(); ++blank) {
        EXPECT_EQ(block[blank].back(), "") << block[blank].front().toStdString();
    }
    const QString title = QString::fromStdString(report->document().design_name);
    EXPECT_EQ(pdf.page_of(title), 1);
    EXPECT_FALSE(pdf.page(1).contains(QString::fromUtf8("…")));
    EXPECT_TRUE(
        report->html().contains(QString::fromUtf8(" — ") + title.toHtmlEscaped() + "</title>"));

    // On a joint's page the header holds the shortened title and the joint,
    // and no two words of it overlap.
    const QString boxes = run("pdftotext", {"-bbox", "-f", "2", "-l", "2", pdf.path, "-"});
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<QRectF> header;
    QString header_text;
    for (auto match = word.globalMatch(boxes); match.hasNext();) {
        const auto w = match.next();
        const QRectF box(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                         QPointF(w.captured(3).toDouble(), w.captured(4).toDouble()));
        if (box.bottom() < 70) { // above the header's rule, 21 mm down
            for (const QRectF& other : header) {
                EXPECT_FALSE(box.adjusted(0.5, 0.5, -0.5, -0.5).intersects(other))
                    << w.captured(5).toStdString();
            }
            header.push_back(box);
            header_text += w.captured(5);
        }
    }
    EXPECT_TRUE(header_text.contains(QString::fromUtf8("…"))) << header_text.toStdString();
    EXPECT_TRUE(header_text.contains(QString::fromUtf8("连杆螺栓校核")))
        << header_text.toStdString();
}

// Every substituted expression, worked by hand from the values as written,
// gives the written result to its last digit.
TEST(CalculationReport, SubstitutedValuesWorkOutToTheWrittenResult) {
    const std::vector<std::vector<std::pair<std::string_view, std::string>>> variants = {
        {},
        {{"Edit32", "69718"}},
        {{"Edit10", "62193"}},
        {{"Edit21", "102616"}, {"Edit12", "97.3"}}};
    int rows = 0;
    for (const auto& sets : variants) {
        const QString html = report_of(testing::defaults_with(sets)).report->html();
        for (int joint = 0; joint < 4; ++joint) {
            for (const QStringList& row : table_rows(html, "steps", joint)) {
                if (!row[2].startsWith("= ")) {
                    continue; // a value taken, not worked
                }
                const std::string expression =
                    row[2].mid(2).replace(QString::fromUtf8("÷"), "/").toStdString();
                const std::optional<double> worked =
                    work_by_hand(expression, [](std::string_view) { return std::nullopt; });
                ASSERT_TRUE(worked) << expression;
                const QString written = row[3];
                const int digits = static_cast<int>(QString(written)
                                                        .remove('.')
                                                        .remove('-')
                                                        .remove(QRegularExpression("^0+"))
                                                        .size());
                EXPECT_EQ(QString::fromStdString(write_keeping_zeros(*worked, digits, {})), written)
                    << row[0].toStdString() << " = " << expression;
                ++rows;
            }
        }
    }
    EXPECT_GT(rows, 80);
    // The head's factor needs more than five digits to come out as written.
    const QString html = report_of(CheckInputs::defaults()).report->html();
    EXPECT_EQ(table_rows(html, "steps", 1)[3][2], QString::fromUtf8("= 31328.57 ÷ 9900.17"));
    // A value not exactly that short keeps its five digits, zeros included:
    // the rod's P of 3339.03 is no "3339".
    const std::vector<QStringList> rod = table_rows(html, "steps", 0);
    EXPECT_EQ(rod[1][3], "3339.0");
    EXPECT_EQ(rod[2][2], QString::fromUtf8("= 3339.0 ÷ 2"));
}

// Each joint's section states its method: the constants its formulas carry
// and where its required factor comes from, as the check declares them. A
// formula it names reads as that step's row of the steps table.
TEST(CalculationReport, EachJointStatesItsMethod) {
    const QString html = report_of(CheckInputs::defaults()).report->html();
    static const QRegularExpression method("<ul class=\"method note\">(.*?)</ul>",
                                           QRegularExpression::DotMatchesEverythingOption);
    std::vector<QString> sections;
    for (auto match = method.globalMatch(html); match.hasNext();) {
        sections.push_back(plain_text_of(match.next().captured(1)).replace(QChar(0xA0), ' '));
    }
    ASSERT_EQ(sections.size(), 4u);
    const std::vector<std::vector<const char*>> constants = {
        {"1.3 倍", "44 kgf", "70 %（系数 0.7）", "0.2 为扭矩系数", "乘以 9.8、除以 1000",
         "每 kgf 合 9.8 N", "要求安全系数 2（k > 2）"},
        {"4 个取 4.0，6 个取 3.0", "保持 −1.0", "70 %", "0.2 为扭矩系数"},
        {"44 kgf", "70 %", "要求安全系数 2.5（k > 2.5，习惯范围 2.5~3.0）"},
        {"摩擦系数 0.2", "W 式中 1.5 即其倒数", "乘以 1000 将 kgf·m", "k ≥ 1.7", "70 %"},
    };
    // The steps each method names, by their rows in the steps table.
    const std::vector<std::vector<std::size_t>> named_rows = {{3, 7}, {0, 5}, {0, 3, 6}, {0, 1, 5}};
    for (std::size_t joint = 0; joint < sections.size(); ++joint) {
        for (const char* constant : constants[joint]) {
            EXPECT_TRUE(sections[joint].contains(QString::fromUtf8(constant)))
                << joint << " " << constant << "\n"
                << sections[joint].toStdString();
        }
        EXPECT_TRUE(sections[joint].contains(QString::fromUtf8("柴油机设计计算方法"))) << joint;
        const std::vector<QStringList> steps = table_rows(html, "steps", static_cast<int>(joint));
        for (const std::size_t row : named_rows[joint]) {
            const QString formula = steps[row][0] + " " + steps[row][1];
            EXPECT_TRUE(sections[joint].contains(formula))
                << joint << " " << formula.toStdString() << "\n"
                << sections[joint].toStdString();
        }
    }
    EXPECT_TRUE(sections[1].contains(
        QString::fromUtf8("按 p = 1.02 × pmax ÷ 100 化为 kgf/mm²，以 kgf/mm² 输入时 p = pmax。")));
    // Its symbols are set as the steps set them, never as the checks spell them.
    for (auto match = method.globalMatch(html); match.hasNext();) {
        const QString notes = match.next().captured(1);
        EXPECT_FALSE(notes.contains(QRegularExpression("[A-Za-z]_[A-Za-z]")))
            << notes.toStdString();
    }
    EXPECT_TRUE(html.contains("<i>T</i><sub>f</sub> = <i>k</i><sub>T</sub>"));
}

// A share written as a percentage moves its decimal point, and nothing else.
TEST(CalculationReport, AShareIsWrittenAsAPercentage) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"0.7", "70"}, {"0.725", "72.5"}, {"1", "100"}, {"0.05", "5"}, {"0", "0"}, {"1.2", "120"}};
    for (const auto& [share, percentage] : cases) {
        EXPECT_EQ(percent_of(share), percentage) << share;
    }
}

// Every input has its physical unit, printed signs and a source.
TEST(CalculationReport, InputsCarryTheirUnitsAndSources) {
    const QString html = report_of(testing::defaults_with({{"Edit1", "3300"}})).report->html();
    const std::vector<QStringList> rod = table_rows(html, "inputs", 0);
    EXPECT_EQ(rod[0], (QStringList{QString::fromUtf8("标定转速"), "n", "3300", "rpm",
                                   QString::fromUtf8("输入")}));
    EXPECT_EQ(rod[1].back(), QString::fromUtf8("参考机型默认值"));
    const std::vector<QStringList> main = table_rows(html, "inputs", 2);
    // The typed pressure has a symbol of its own, beside the held p.
    EXPECT_EQ(main[0], (QStringList{QString::fromUtf8("最大爆发压力"), "pmax", "130", "bar",
                                    QString::fromUtf8("参考机型默认值")}));
    EXPECT_EQ(main[2], (QStringList{QString::fromUtf8("主轴瓦钢背厚度"), "t", "2.2", "mm",
                                    QString::fromUtf8("参考机型默认值")}));
    EXPECT_EQ(table_rows(html, "inputs", 3)[0][3], QString::fromUtf8("N·m"));
    // Its margins carry the same unit, though the window shows none.
    bool thickness = false;
    for (const QStringList& row : table_rows(html, "margins", 2)) {
        if (row[1] == "t") {
            thickness = true;
            EXPECT_EQ(row[3], QString::fromUtf8("≤ 5.433 mm"));
        }
    }
    EXPECT_TRUE(thickness);

    // An unsafe design's margins name symbols as the tables set them, on page
    // one too: G<sub>rec</sub>, never "G_rec".
    const QString unsafe =
        report_of(testing::defaults_with({{"Edit2", "3"}, {"Edit13", "120"}})).report->html();
    static const QRegularExpression pre("<pre.*?</pre>",
                                        QRegularExpression::DotMatchesEverythingOption);
    const QString body = QString(unsafe).remove(pre);
    EXPECT_FALSE(body.contains(QRegularExpression(">[^<]*\\b[A-Za-z]_[a-z]+\\b[^<]*<")))
        << body.toStdString();
    EXPECT_TRUE(body.contains(QString::fromUtf8("需 <i>G</i><sub>rec</sub> ≤")));
    EXPECT_EQ(table_rows(html, "steps", 2)[0][1], QString::fromUtf8("= 1.02 × pmax ÷ 100"));
    EXPECT_EQ(table_rows(html, "steps", 2)[0][4], QString::fromUtf8("kgf/mm²"));
    const QString text = plain_text_of(html);
    EXPECT_FALSE(text.contains("kgf/mm2"));
    EXPECT_FALSE(text.contains(QRegularExpression("\\bNm\\b")));
}

// Printed from Chromium, the HTML has the PDF's furniture: page x of y in the
// footer, each joint named in the header of its pages, tables kept with their
// plots and headings whole.
TEST(CalculationReport, HtmlPrintsFromChromiumWithPageNumbers) {
    const QString chromium = QStandardPaths::findExecutable("chromium");
    if (chromium.isEmpty()) {
        GTEST_SKIP() << "chromium is not installed: the HTML's printed pages are not checked "
                        "(scripts/install-deps.sh --test installs it)";
    }
    const Report reference = report_of(CheckInputs::defaults(), "4-cylinder, variant B");
    QTemporaryDir folder;
    const QString html = folder.filePath("report.html");
    const QString printed = folder.filePath("printed.pdf");
    ASSERT_EQ(save_report(*reference.report, html), std::nullopt);
    QStringList arguments{"--headless",
                          "--disable-gpu",
                          "--no-first-run",
                          "--disable-background-networking",
                          "--disable-component-update",
                          "--disable-sync",
                          "--user-data-dir=" + folder.filePath("profile"),
                          "--print-to-pdf=" + printed,
                          "--no-pdf-header-footer"};
    if (geteuid() == 0) {
        arguments.push_back("--no-sandbox");
    }
    arguments.push_back(html);
    run(chromium, arguments);
    const QString info = run("pdfinfo", {printed});
    const int count = QRegularExpression(R"(Pages:\s+(\d+))").match(info).captured(1).toInt();
    ASSERT_GE(count, 5) << info.toStdString();
    for (int page = 1; page <= count; ++page) {
        const QString text = run("pdftotext", {"-f", QString::number(page), "-l",
                                               QString::number(page), printed, "-"})
                                 .remove(' ');
        EXPECT_TRUE(text.contains(QString::fromUtf8("第%1页/共%2页").arg(page).arg(count))) << page;
        EXPECT_TRUE(text.contains("boltcheck" BOLTCHECK_VERSION)) << page;
        EXPECT_TRUE(text.contains("4-cylinder,variantB")) << page;
        // A heading is never broken letter by letter.
        if (text.contains(QString::fromUtf8("输入参数"))) {
            EXPECT_TRUE(text.contains(QString::fromUtf8("来源"))) << page;
        }
        // The margins and their figure share a page.
        static const QRegularExpression figure(QString::fromUtf8("图\\d"));
        EXPECT_EQ(text.contains(QString::fromUtf8("设计裕度")), text.contains(figure)) << page;
    }
    // The pages after a joint's first name it in their header.
    const QString second = run("pdftotext", {"-f", "3", "-l", "3", printed, "-"});
    EXPECT_TRUE(second.contains(QString::fromUtf8("连杆螺栓校核"))) << second.toStdString();
}

} // namespace
} // namespace bolt::report

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

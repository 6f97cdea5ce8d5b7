// The calculation report as a designer files it: every verdict, torque and
// worked value in it, faults said plainly, field texts kept as typed.
#include "check_fixtures.h"
#include "report/calculation_report.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextFrame>
#include <cmath>
#include <gtest/gtest.h>

namespace bolt::report {
namespace {

struct Report {
    std::vector<JointRun> joints;
    std::unique_ptr<QTextDocument> document;
};

Report report_of(const CheckInputs& inputs) {
    Report report;
    for (const CheckKind check : kAllChecks) {
        testing::ScriptedFactor factor = testing::ScriptedFactor::cancelled();
        testing::ScriptedConfirmation yes(true);
        report.joints.push_back(
            {check, run_check(check, inputs, DecimalSeparator{}, factor, yes), std::nullopt});
    }
    report.document =
        build_report({inputs, DecimalSeparator{}, report.joints, QDate(2026, 12, 22)});
    return report;
}

// Every number written in the text, as read back.
std::vector<double> numbers_in(const QString& text) {
    std::vector<double> numbers;
    static const QRegularExpression number(R"(-?\d+(\.\d+)?(e[-+]?\d+)?)");
    for (auto match = number.globalMatch(text); match.hasNext();) {
        numbers.push_back(match.next().captured().toDouble());
    }
    return numbers;
}

TEST(CalculationReport, HoldsEveryVerdictTorqueAndWorkedValue) {
    const Report report = report_of(CheckInputs::defaults());
    const QString html = report.document->toHtml();
    const QString plain = report.document->toPlainText();
    for (const char* line :
         {"连杆安全系数为2.61>2，所以：安全!", "缸盖螺栓安全系数为3.16>3.0，所以：安全!",
          "主轴承螺栓安全系数为3.32>2.5~3.0，所以：安全!",
          "飞轮螺栓安全系数为1.98>1.7~2.0，所以：安全!", "扭紧力矩：128 Nm", "扭紧力矩：123 Nm",
          "扭紧力矩：291 Nm", "扭紧力矩：159 Nm", "螺栓强度校核 [根据Velkaro柴油机设计计算]",
          "2026-12-22"}) {
        EXPECT_TRUE(plain.contains(QString::fromUtf8(line))) << line;
        EXPECT_TRUE(html.contains(QString::fromUtf8(line).toHtmlEscaped())) << line;
    }
    // The design sheet's worked values, each to the digits it gives.
    const std::vector<double> written = numbers_in(plain);
    for (const char* worked : {"4160",       "3339.03469", "1669.51735", "2206.6",     "1103.3",
                               "5457.14286", "2.60785",    "128.352",    "1.326",      "9900.16965",
                               "31328.5714", "3.16445",    "122.808",    "9597.89228", "2399.47307",
                               "1331",       "9285.71429", "3.31519",    "291.2",      "69.06122",
                               "130.97143",  "17576.028",  "34800",      "1.97997",    "159.152"}) {
        const QString digits = worked;
        const int decimals =
            digits.contains('.') ? int(digits.size() - digits.indexOf('.') - 1) : 0;
        const double value = digits.toDouble();
        const bool found = std::any_of(written.begin(), written.end(), [&](double number) {
            return std::abs(number - value) <= 0.5 * std::pow(10.0, -decimals);
        });
        EXPECT_TRUE(found) << worked;
    }
    // Each factor is set against its required one as held, not as written.
    EXPECT_TRUE(plain.contains(QString::fromUtf8("判据：k > K，即 3.164447936861203 > 3，成立")));
    // The flywheel section explains A and C with the flange sketch, inside the HTML itself.
    EXPECT_TRUE(html.contains("data:image/png;base64,"));
}

TEST(CalculationReport, AFaultInOneJointLeavesTheOthersReported) {
    const Report report = report_of(testing::defaults_with({{"Edit13", "0"}}));
    const QString plain = report.document->toPlainText();
    EXPECT_TRUE(
        plain.contains(QString::fromUtf8("计算中止，无结果：Floating point division by zero.")));
    EXPECT_FALSE(plain.contains(QString::fromUtf8("缸盖螺栓安全系数为")));
    for (const char* line :
         {"连杆安全系数为2.61>2，所以：安全!", "主轴承螺栓安全系数为3.32>2.5~3.0，所以：安全!",
          "飞轮螺栓安全系数为1.98>1.7~2.0，所以：安全!"}) {
        EXPECT_TRUE(plain.contains(QString::fromUtf8(line))) << line;
    }
}

TEST(CalculationReport, MarkupInAFieldIsTextAsTyped) {
    const QString typed = QString::fromUtf8("<b>1</b> & <i>");
    const Report report = report_of(testing::defaults_with({{"Edit1", typed.toStdString()}}));
    const Report plain_bad_text = report_of(testing::defaults_with({{"Edit1", "x"}}));
    EXPECT_TRUE(report.document->toPlainText().contains(typed));
    EXPECT_TRUE(report.document->toPlainText().contains("'" + typed +
                                                        "' is not a valid floating point value."));
    // Read back from its HTML, the report is the same text: the markup stayed text.
    QTextDocument reread;
    reread.setHtml(report.document->toHtml());
    EXPECT_EQ(reread.toPlainText(), report.document->toPlainText());
    // and it made no structure of its own: the same tables and blocks as a plain bad text.
    EXPECT_EQ(report.document->rootFrame()->childFrames().size(),
              plain_bad_text.document->rootFrame()->childFrames().size());
    EXPECT_EQ(report.document->blockCount(), plain_bad_text.document->blockCount());
}

} // namespace
} // namespace bolt::report

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Plots drawn as a user sees them: a PNG that is not blank and shows the
// required factor's line, an SVG that is valid XML with the Chinese captions
// as text, a map whose boundary lies where the verdict changes, and files
// that are not plain files left alone.
#include "check_fixtures.h"
#include "plots/factor_map.h"
#include "plots/factor_plot.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace bolt::plots {
namespace {

using bolt::testing::ScriptedConfirmation;
using bolt::testing::ScriptedFactor;

const margins::Design& reference_conrod() {
    static const margins::Design design = [] {
        ScriptedFactor factor = ScriptedFactor::cancelled();
        ScriptedConfirmation yes(true);
        return margins::Design::examine(CheckKind::Conrod, CheckInputs::defaults(),
                                        DecimalSeparator{}, factor, yes);
    }();
    return design;
}

SweepData speed_sweep() {
    const margins::Design& design = reference_conrod();
    const margins::SweepAxis speed{Field::RatedSpeed, 2000, 6000, 101};
    return sweep_data(design, margins::sweep(design, speed, std::nullopt),
                      margins::find_margin(design, Field::RatedSpeed));
}

SweepData speed_radius_map() {
    const margins::Design& design = reference_conrod();
    const margins::SweepAxis speed{Field::RatedSpeed, 2000, 6000, 41};
    const margins::SweepAxis radius{Field::CrankRadius, 40, 70, 31};
    return sweep_data(design, margins::sweep(design, speed, radius), std::nullopt);
}

int pixels_of(const QImage& image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixelColor(x, y).rgb() == colour.rgb() ? 1 : 0;
        }
    }
    return count;
}

TEST(FactorPlot, APngShowsTheRequiredFactorsLine) {
    for (const SweepData& data : {speed_sweep(), speed_radius_map()}) {
        QTemporaryDir dir;
        const QString path = dir.filePath("plot.png");
        ASSERT_FALSE(save_plot(data, path).has_value());
        const QImage image(path);
        ASSERT_FALSE(image.isNull());
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 7) {
            for (int x = 0; x < image.width(); x += 7) {
                colours.insert(image.pixel(x, y));
            }
        }
        EXPECT_GT(colours.size(), 20) << "a blank picture";
        EXPECT_GT(pixels_of(image, kRequiredFactorColour), 500);
    }
}

TEST(FactorPlot, AnSvgIsValidXmlWithTheCaptionsAsText) {
    QTemporaryDir dir;
    const QString path = dir.filePath("plot.svg");
    ASSERT_FALSE(save_plot(speed_sweep(), path).has_value());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString texts;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text") {
            // Chinese and Latin runs of one caption are written as separate texts.
            texts += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(texts.contains("标定转速 n (rpm)")) << texts.toStdString();
    EXPECT_TRUE(texts.contains("安全系数 k"));
    EXPECT_TRUE(texts.contains("要求的安全系数 K"));
    EXPECT_TRUE(texts.contains("界限 n ≤ 3654 rpm"));
}

// Either side of the traced boundary the check itself gives the two verdicts.
TEST(FactorMap, TheBoundaryLiesWhereTheVerdictChanges) {
    const SweepData map = speed_radius_map();
    const std::vector<std::vector<QPointF>> boundary = safe_boundary(map);
    ASSERT_EQ(boundary.size(), 1u);
    EXPECT_GE(boundary[0].size(), 30u);
    for (const QPointF& point : boundary[0]) {
        const auto at = [&](double speed) {
            return reference_conrod()
                .run_with(Field::RatedSpeed, speed, Field::CrankRadius, point.y())
                .state;
        };
        // The line is straight between grid points: a few rpm either side.
        EXPECT_EQ(at(point.x() - 15), margins::RunState::Safe) << point.x() << ", " << point.y();
        EXPECT_EQ(at(point.x() + 15), margins::RunState::Unsafe) << point.x() << ", " << point.y();
    }
}

TEST(FactorPlot, APathThatIsNoPlainFileIsLeftAlone) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("plot.svg");
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_TRUE(save_plot(speed_sweep(), folder).has_value());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(save_plot(speed_sweep(), dir.filePath("plot.jpg")).has_value());
    EXPECT_TRUE(save_plot(speed_sweep(), dir.filePath("missing/plot.png")).has_value());
}

TEST(SweepData, JsonReadsBackAndRefusesAnIncompleteSweep) {
    const SweepData map = speed_radius_map();
    const ReadSweep read = from_json(to_json(map));
    ASSERT_TRUE(read.data.has_value()) << read.error;
    EXPECT_EQ(read.data->points.size(), map.points.size());
    EXPECT_EQ(read.data->points[700].factor, map.points[700].factor);
    EXPECT_EQ(read.data->y->caption, "曲柄半径");
    EXPECT_EQ(read.data->current_factor, map.current_factor);

    SweepData short_of_points = map;
    short_of_points.points.pop_back();
    EXPECT_FALSE(from_json(to_json(short_of_points)).data.has_value());
    EXPECT_FALSE(from_json("{\"check\": 1}").data.has_value());
    EXPECT_FALSE(from_json("not json").data.has_value());
}

} // namespace
} // namespace bolt::plots

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

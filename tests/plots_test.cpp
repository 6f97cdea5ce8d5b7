// Plots drawn as a user sees them: a PNG that is not blank and shows the
// required factor's line, an SVG that is valid XML with the Chinese captions
// as text and every number in the run's decimal separator, a map whose
// boundary lies where the verdict changes, and files that are not plain files
// left alone.
#include "check_fixtures.h"
#include "plots/axis_ticks.h"
#include "plots/column_thinning.h"
#include "plots/factor_map.h"
#include "plots/factor_plot.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bolt::plots {
namespace {

using bolt::testing::ScriptedConfirmation;
using bolt::testing::ScriptedFactor;

// The reference connecting rod, its texts typed with `separator`.
margins::Design conrod_typed_with(DecimalSeparator separator) {
    CheckInputs inputs = CheckInputs::defaults();
    for (const InputField& field : kInputFields) {
        std::string typed;
        for (const char c : field.default_text) {
            typed += c == '.' ? std::string(separator.utf8()) : std::string(1, c);
        }
        inputs.set_text(field.field, typed);
    }
    ScriptedFactor factor = ScriptedFactor::cancelled();
    ScriptedConfirmation yes(true);
    return margins::Design::examine(CheckKind::Conrod, inputs, separator, factor, yes);
}

const margins::Design& reference_conrod() {
    static const margins::Design design = conrod_typed_with(DecimalSeparator{});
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

// The texts of an SVG plot, in order, one a label: the SVG writes a label's
// runs of Chinese, Latin and Arabic script as texts of one group. The reason
// when the plot is not written or not valid XML.
struct SvgTexts {
    QStringList texts;
    QString error;
};

SvgTexts svg_texts(const SweepData& data) {
    QTemporaryDir dir;
    const QString path = dir.filePath("plot.svg");
    if (const auto error = save_plot(data, path)) {
        return {{}, error->message};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {{}, file.errorString()};
    }
    QXmlStreamReader xml(&file);
    SvgTexts read;
    QString label;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement && xml.name() == u"text") {
            label += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (token == QXmlStreamReader::EndElement && xml.name() == u"g" &&
                   !label.isEmpty()) {
            read.texts.append(label.trimmed());
            label.clear();
        }
    }
    if (xml.hasError()) {
        read.error = xml.errorString();
    }
    return read;
}

TEST(FactorPlot, AnSvgIsValidXmlWithTheCaptionsAsText) {
    const SvgTexts svg = svg_texts(speed_sweep());
    EXPECT_TRUE(svg.error.isEmpty()) << svg.error.toStdString();
    const QString texts = svg.texts.join("\n");
    EXPECT_TRUE(texts.contains("标定转速 n (rpm)")) << texts.toStdString();
    EXPECT_TRUE(texts.contains("安全系数 k"));
    EXPECT_TRUE(texts.contains("要求的安全系数 K"));
    EXPECT_TRUE(texts.contains("界限 n ≤ 3654 rpm"));
}

// The required factor's value stands on its line and the design's factor
// beside its point; a map's scale is labelled in k with K marked on it, and
// its colours run dark to light with k, never red against green.
TEST(FactorPlot, ValuesAreOnTheLinesAndTheMapIsColouredByTheFactor) {
    const QString line = svg_texts(speed_sweep()).texts.join("\n");
    EXPECT_TRUE(line.contains("K = 2")) << line.toStdString();
    EXPECT_TRUE(line.contains("k = 2.6078")) << line.toStdString();

    const SweepData map = speed_radius_map();
    const QString scale = svg_texts(map).texts.join("\n");
    EXPECT_TRUE(scale.contains("K = 2")) << scale.toStdString();
    EXPECT_FALSE(scale.contains("2K"));
    EXPECT_FALSE(scale.contains("K/2"));
    // Lighter with every step of k: the lowest factor's pixel darkest.
    const QImage picture = factor_picture(map);
    std::vector<std::pair<double, int>> shades;
    for (std::size_t j = 0; j < map.y->steps; ++j) {
        for (std::size_t i = 0; i < map.x.steps; ++i) {
            const PlotPoint& point = map.points[j * map.x.steps + i];
            const int row = static_cast<int>(map.y->steps - 1 - j);
            shades.emplace_back(point.factor, qGray(picture.pixel(static_cast<int>(i), row)));
        }
    }
    std::sort(shades.begin(), shades.end());
    for (std::size_t n = 1; n < shades.size(); ++n) {
        EXPECT_LE(shades[n - 1].second, shades[n].second + 1) << shades[n].first;
    }
    EXPECT_LT(shades.front().second, 40);
    EXPECT_GT(shades.back().second, 180);
}

// A negative tick or value is written with the minus sign.
TEST(FactorPlot, NegativeNumbersTakeTheMinusSign) {
    const margins::Design& design = reference_conrod();
    const margins::SweepAxis proof_load{Field::RodBoltProofLoad, 0, 80000, 81};
    const QStringList texts =
        svg_texts(sweep_data(design, margins::sweep(design, proof_load, std::nullopt),
                             margins::find_margin(design, Field::RodBoltProofLoad)))
            .texts;
    static const QRegularExpression hyphen_minus("(^|\\s)-\\d");
    bool minus = false;
    for (const QString& text : texts) {
        EXPECT_FALSE(text.contains(hyphen_minus)) << text.toStdString();
        minus = minus || text.contains(QChar(0x2212));
    }
    EXPECT_TRUE(minus) << texts.join(" | ").toStdString();
}

// A plot file sets each text at the size its layout made room for, and its
// PDF names the version that drew it.
TEST(FactorPlot, AFileIsWrittenAtTheResolutionItWasLaidOutAt) {
    QTemporaryDir dir;
    const QString svg = dir.filePath("plot.svg");
    ASSERT_FALSE(save_plot(speed_sweep(), svg).has_value());
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The 9 pt labels at 96 dots an inch are 12 px, as the layout measured them.
    EXPECT_TRUE(text.contains("font-size=\"12\""));
    EXPECT_FALSE(text.contains("font-size=\"9\""));
    EXPECT_FALSE(text.contains("font-size=\"10\""));

    const QString pdf = dir.filePath("plot.pdf");
    ASSERT_FALSE(save_plot(speed_sweep(), pdf).has_value());
    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(60000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                    .contains("Creator:         boltcheck " BOLTCHECK_VERSION));
}

// Round ticks are the doubles nearest their decimals, labelled as "%g" labels
// them (for a full stop) in the run's separator.
TEST(AxisTicks, AreRoundDecimalsWrittenInTheSeparator) {
    const struct {
        double low, high, interval;
        char32_t separator;
        const char* labels;
    } cases[] = {
        {2000, 6000, 1000, U'.', "2000 3000 4000 5000 6000"},
        // An interval of 0.2 computed as 0.20000000000000004, and so its ends.
        {0, 1.2000000000000002, 0.20000000000000004, U',', "0 0,2 0,4 0,6 0,8 1 1,2"},
        {40, 41.3, 0.2, U'٫', "40 40٫2 40٫4 40٫6 40٫8 41 41٫2"},
        {-1.1, 1, 0.5, U',', "-1 -0,5 0 0,5 1"},
        {1.2, 1.25, 0.01, U'.', "1.2 1.21 1.22 1.23 1.24 1.25"},
        {0.00012, 0.00031, 0.00005, U'.', "0.00015 0.0002 0.00025 0.0003"},
        {1e5, 2.6e5, 5e4, U'.', "100000 150000 200000 250000"},
        {1e6, 2e6, 5e5, U',', "1000000 1500000 2000000"},
        {1, 2, 0, U'.', ""},
        {1, 2, std::nan(""), U'.', ""},
        {1, 1 + 1e-12, 1e-15, U'.', ""}, // more ticks than an axis can label
    };
    for (const auto& c : cases) {
        std::string labels;
        for (const AxisTick& tick :
             round_ticks(c.low, c.high, c.interval, DecimalSeparator{c.separator})) {
            labels += (labels.empty() ? "" : " ") + tick.label;
        }
        EXPECT_EQ(labels, c.labels) << c.low << " to " << c.high << " by " << c.interval;
    }
    const std::vector<AxisTick> tenths = round_ticks(0, 1, 0.1, DecimalSeparator{});
    ASSERT_EQ(tenths.size(), 11u);
    EXPECT_EQ(tenths[3].value, 0.3); // not 3 × 0.1, 0.30000000000000004
    EXPECT_EQ(tenths[7].value, 0.7);
}

// An engineer used to a comma reads "1.500" as one thousand five hundred: the
// ticks of both axes, the limit and its legend entry are written in the run's
// separator, one byte or several, and no number in the plot has a full stop.
TEST(FactorPlot, EveryNumberIsWrittenInTheRunsSeparator) {
    // The steel back's thickness has ticks at halves and its limit, 3.263 mm,
    // inside; beyond the reciprocating weight's limit the factor stays below
    // 2, so that its axis has halves too.
    const margins::SweepAxis thickness{Field::BigEndShellBackThickness, 1.5, 3.5, 41};
    const margins::SweepAxis weight{Field::ReciprocatingWeight, 2.8, 4, 41};
    const margins::SweepAxis width{Field::BigEndShellWidth, 27, 28.5, 16};
    for (const DecimalSeparator separator : {DecimalSeparator{U','}, DecimalSeparator{U'٫'}}) {
        const margins::Design design = conrod_typed_with(separator);
        ASSERT_EQ(design.current().state, margins::RunState::Safe);
        const QString mark = QString::fromStdString(std::string(separator.utf8()));
        const auto in_separator = [&](QString number) { return number.replace('.', mark); };

        const struct {
            SweepData data;
            std::vector<const char*> numbers; // as written with a full stop
        } plots[] = {
            {sweep_data(design, margins::sweep(design, thickness, std::nullopt),
                        margins::find_margin(design, Field::BigEndShellBackThickness)),
             {"1.5", "2", "2.5", "3", "3.5", "t ≤ 3.263 mm", "界限 t ≤ 3.263 mm"}},
            {sweep_data(design, margins::sweep(design, weight, std::nullopt), std::nullopt),
             {"3", "3.5", "4", "0", "0.5", "1", "1.5", "2"}},
            {sweep_data(design, margins::sweep(design, thickness, width), std::nullopt),
             {"1.5", "2", "2.5", "3", "3.5", "27", "27.5", "28", "28.5"}},
        };
        const QRegularExpression full_stop_number("\\d\\.|\\.\\d");
        for (const auto& [data, numbers] : plots) {
            const SvgTexts svg = svg_texts(data);
            ASSERT_TRUE(svg.error.isEmpty()) << svg.error.toStdString();
            const std::string texts = svg.texts.join(" | ").toStdString();
            for (const char* number : numbers) {
                EXPECT_TRUE(svg.texts.contains(in_separator(number))) << number << " in " << texts;
            }
            EXPECT_FALSE(svg.texts.join(" ").contains(full_stop_number)) << texts;
        }
    }
}

// A sweep written before plots carried a separator still draws, with a full
// stop; a separator that is not one character is refused.
TEST(SweepData, JsonWithoutASeparatorReadsAFullStop) {
    const std::string older = R"({"check":"conrod","check_title":"连杆螺栓校核",
        "verdict":"连杆安全系数为2.61>2，所以：安全!","factor":2.6,"required_factor":2.0,
        "x":{"field":"Edit1","caption":"标定转速","symbol":"n","unit":"rpm",
             "from":2000,"to":6000,"steps":2,"current":3200},
        "points":[{"x":2000,"factor":6.6,"required_factor":2.0,"outcome":"safe"},
                  {"x":6000,"factor":0.7,"required_factor":2.0,"outcome":"unsafe"}]})";
    const ReadSweep read = from_json(older);
    ASSERT_TRUE(read.data.has_value()) << read.error;
    EXPECT_EQ(read.data->separator, DecimalSeparator{U'.'});

    const auto with_separator = [&](const std::string& json) {
        return from_json(R"({"decimal_separator":)" + json + "," + older.substr(1));
    };
    for (const auto& [json, separator] :
         {std::pair{R"(",")", U','}, std::pair{R"("٫")", U'٫'}, std::pair{R"("\u066b")", U'٫'}}) {
        const ReadSweep with = with_separator(json);
        ASSERT_TRUE(with.data.has_value()) << json << ": " << with.error;
        EXPECT_EQ(with.data->separator, DecimalSeparator{separator}) << json;
    }
    for (const char* json : {R"("")", R"(",,")", R"("1.")", R"("5")", "44", "null"}) {
        const ReadSweep with = with_separator(json);
        EXPECT_FALSE(with.data.has_value()) << json;
        EXPECT_NE(with.error.find("decimal_separator"), std::string::npos) << with.error;
    }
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
    // A link that leads round in a loop names no file at all.
    const QString loop = dir.filePath("loop.svg");
    ASSERT_TRUE(QFile::link("loop.svg", loop));
    EXPECT_TRUE(save_plot(speed_sweep(), loop).has_value());
    EXPECT_TRUE(QFileInfo(loop).isSymLink());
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

    SweepData arabic = speed_sweep();
    arabic.separator = DecimalSeparator{U'٫'};
    const ReadSweep read_arabic = from_json(to_json(arabic));
    ASSERT_TRUE(read_arabic.data.has_value()) << read_arabic.error;
    EXPECT_EQ(read_arabic.data->separator, DecimalSeparator{U'٫'});

    // A sweep across the cap weight's pole carries where the line breaks.
    const margins::Design& design = reference_conrod();
    const SweepData cap =
        sweep_data(design, margins::sweep(design, {Field::RodCapWeight, 0.1, 8, 80}, std::nullopt),
                   std::nullopt);
    ASSERT_EQ(cap.poles.size(), 1u);
    const ReadSweep read_cap = from_json(to_json(cap));
    ASSERT_TRUE(read_cap.data.has_value()) << read_cap.error;
    EXPECT_EQ(read_cap.data->poles, cap.poles);

    SweepData short_of_points = map;
    short_of_points.points.pop_back();
    EXPECT_FALSE(from_json(to_json(short_of_points)).data.has_value());
    // A sweep thinned to a picture's columns holds fewer points than steps,
    // never more, and only for one input.
    SweepData thinned = speed_sweep();
    thinned.thinned_to = 50;
    thinned.points.resize(60);
    EXPECT_TRUE(from_json(to_json(thinned)).data.has_value());
    thinned.points.resize(thinned.x.steps + 1, thinned.points.back());
    EXPECT_FALSE(from_json(to_json(thinned)).data.has_value());
    short_of_points.thinned_to = 50;
    EXPECT_FALSE(from_json(to_json(short_of_points)).data.has_value());
    EXPECT_FALSE(from_json("{\"check\": 1}").data.has_value());
    EXPECT_FALSE(from_json("not json").data.has_value());
}

TEST(AxisTicks, ARangeTooNarrowForItsTicksIsNotPlotted) {
    const DecimalSeparator point{};
    const struct {
        double from;
        double to;
        bool plotted;
    } cases[] = {
        {1, 1.0000000000000002, false},   // two doubles
        {3200, 3200.000000000001, false}, // a handful
        {1e-300, 2e-300, false},          // ticks finer than the labels' digits
        {1e-12, 2e-12, false},            //
        {0, 1e-8, true},                  //
        {1000, 1000.001, true},           //
        {5000, 1000, true},               // either way round
        {1e15, 2e15, false},              // whole numbers beyond the doubles' reach
        {-1, std::nan(""), false},        //
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + ":" + std::to_string(c.to));
        EXPECT_EQ(!unplottable_range(c.from, c.to, point).has_value(), c.plotted);
    }
}

TEST(ColumnThinning, KeepsWhatEachColumnShows) {
    // A factor with a pole in the middle: it runs up to +1e16 and comes back
    // from -1e16, and a point without a factor near the end.
    SweepData data = speed_sweep();
    data.x.from = 0;
    data.x.to = 1;
    data.points.clear();
    const std::size_t n = 10'001;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(n - 1);
        PlotPoint point{x, 0, 1 / (x - 0.50005), 2, x < 0.3 ? "unsafe" : "safe"};
        if (i == 9000) {
            point.factor = NAN;
            point.outcome = "fault";
        }
        data.points.push_back(point);
    }
    // A pole the sweep found where the factor keeps its sign.
    data.poles = {data.points[2550].x};
    const SweepData shown = thinned_to_columns(data, 100);
    EXPECT_EQ(shown.thinned_to, 100U);
    EXPECT_LT(shown.points.size(), std::size_t{500});
    const auto shows = [&](std::size_t i) {
        return std::any_of(shown.points.begin(), shown.points.end(),
                           [&](const PlotPoint& p) { return p.x == data.points[i].x; });
    };
    // Both ends, both sides of each pole, of the change of outcome and of the
    // point without a factor.
    for (const std::size_t i :
         {std::size_t{0}, n - 1, std::size_t{5000}, std::size_t{5001}, std::size_t{2999},
          std::size_t{3000}, std::size_t{8999}, std::size_t{9000}, std::size_t{9001},
          std::size_t{2549}, std::size_t{2550}}) {
        EXPECT_TRUE(shows(i)) << i;
    }
    // Each column's least and greatest factor.
    const auto extreme = [&](std::size_t from, std::size_t to, bool greatest) {
        std::size_t best = from;
        for (std::size_t i = from; i < to; ++i) {
            if (greatest ? data.points[i].factor > data.points[best].factor
                         : data.points[i].factor < data.points[best].factor) {
                best = i;
            }
        }
        return best;
    };
    EXPECT_TRUE(shows(extreme(4900, 5001, true)));
    EXPECT_TRUE(shows(extreme(5001, 5100, false)));
    EXPECT_TRUE(std::is_sorted(shown.points.begin(), shown.points.end(),
                               [](const PlotPoint& a, const PlotPoint& b) { return a.x < b.x; }));
    // The drawing program thins what `boltcheck` thinned to the same columns:
    // nothing more goes.
    EXPECT_EQ(thinned_to_columns(shown, 100).points.size(), shown.points.size());
    // No fewer points than columns: nothing to thin.
    EXPECT_EQ(thinned_to_columns(data, n).points.size(), n);
    EXPECT_EQ(thinned_to_columns(data, n).thinned_to, 0U);
}

TEST(ColumnThinning, KeepsEveryWholeBoltCount) {
    ScriptedFactor factor = ScriptedFactor::cancelled();
    ScriptedConfirmation yes(true);
    const margins::Design design = margins::Design::examine(
        CheckKind::Flywheel, CheckInputs::defaults(), DecimalSeparator{}, factor, yes);
    // A 256th of a bolt a step: every whole count is one of the sweep's points.
    const margins::SweepAxis bolts{Field::FlywheelBoltCount, 1, 40, 39 * 256 + 1};
    const SweepData data =
        sweep_data(design, margins::sweep(design, bolts, std::nullopt), std::nullopt);
    const SweepData shown = thinned_to_columns(data, 10);
    for (int count = 1; count <= 40; ++count) {
        EXPECT_TRUE(std::any_of(shown.points.begin(), shown.points.end(), [&](const PlotPoint& p) {
            return p.x == count;
        })) << count;
    }
}

// The picture `boltcheck` asks for, drawn from only the points its file's
// columns show, is the picture of every point: the file's bytes are the same
// (but for a PDF's creation time).
TEST(ColumnThinning, APlotFileThinnedToItsColumnsIsTheSameFile) {
    const margins::Design& design = reference_conrod();
    const SweepData cap = sweep_data(
        design, margins::sweep(design, {Field::RodCapWeight, 0.1, 8, 20'001}, std::nullopt),
        std::nullopt);
    const SweepData speed = sweep_data(
        design, margins::sweep(design, {Field::RatedSpeed, 6000, 1000, 20'001}, std::nullopt),
        margins::find_margin(design, Field::RatedSpeed));
    const auto without_creation_time = [](const QByteArray& bytes) {
        return QString::fromLatin1(bytes).replace(QRegularExpression("/CreationDate \\([^)]*\\)"),
                                                  "");
    };
    for (const SweepData* data : {&cap, &speed}) {
        for (const PlotFormat format : {PlotFormat::Svg, PlotFormat::Png, PlotFormat::Pdf}) {
            SCOPED_TRACE(data->x.symbol + " " + std::to_string(static_cast<int>(format)));
            const ReadSweep handed =
                from_json(to_json(thinned_to_columns(*data, plot_file_columns(format))));
            ASSERT_TRUE(handed.data.has_value()) << handed.error;
            EXPECT_LT(handed.data->points.size(), data->points.size() / 4);
            EXPECT_EQ(without_creation_time(plot_bytes(*handed.data, format)),
                      without_creation_time(plot_bytes(*data, format)));
        }
    }
}

// A symbol is drawn with its subscript, on the axis, at the limit's line and
// in the legend alike: never as the checks spell it.
TEST(FactorPlot, SymbolsAreDrawnWithTheirSubscripts) {
    const margins::Design& design = reference_conrod();
    const SweepData cap = sweep_data(
        design, margins::sweep(design, {Field::ReciprocatingWeight, 0.5, 4, 201}, std::nullopt),
        margins::find_margin(design, Field::ReciprocatingWeight));
    ASSERT_TRUE(cap.limit.has_value());
    const QString svg = QString::fromUtf8(plot_bytes(cap, PlotFormat::Svg));
    EXPECT_FALSE(svg.contains("G_rec"));
    // The axis, the limit's label and its legend entry.
    EXPECT_GE(svg.count(QRegularExpression(">G</text>\\s*<text[^>]*>rec</text>")), 3)
        << svg.toStdString();
}

} // namespace
} // namespace bolt::plots

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Charts saved as PNG and SVG, and the files they refuse to write.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QSet>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <memory>
#include <span>

#include "charts/charts.h"
#include "tests/chartsfixture.h"
#include "tests/referencestack.h"

namespace {

// --- Files ---------------------------------------------------------------------

enum class Kind { Profile, Worst, Map, SiteMap, WindRose };

// A year-like spread of winds: mostly from the west and south-west, faster
// from there, a tenth of the hours calm and a few missing.
std::vector<WeatherHour> SpreadWinds()
{
    std::vector<WeatherHour> hours;
    for (int k = 0; k < 2000; ++k) {
        WeatherHour hour;
        hour.hour = k % 24 + 1;
        hour.status = k % 10 == 0 ? HourStatus::Calm : k % 97 == 0 ? HourStatus::Missing : HourStatus::Ok;
        const double bias = std::sin(k * 0.37) * 60;
        hour.windDirection = std::fmod(250 + bias + (k % 7) * 30 + 360, 360);
        hour.windSpeed = 0.5 + std::fmod(k * 1.7, 6) + (std::abs(bias) < 20 ? 5 : 0);
        hours.push_back(hour);
    }
    return hours;
}

struct FileCase {
    const char* name;
    Kind kind;
    QSize size;
    qreal ratio;
};

std::unique_ptr<QChart> MakeChart(Kind kind, Grid& grid)
{
    const Scenario stack = ReferenceStack();
    if (kind == Kind::Profile)
        return std::unique_ptr<QChart>(CreateProfileChart(ReferenceProfile(), true));
    if (kind == Kind::Worst) {
        ProfilePlotData data;
        const auto distances = CurveDistances(100, 50000, 100);
        for (const char* cls : {"A", "B", "C", "D", "E", "F"}) {
            Scenario s = stack;
            s.cls = cls;
            s.windSpeed = 1;
            data.curves.push_back({QString::fromLatin1(cls) + QStringLiteral(", 1 м/с"),
                                   Profile(s, distances, 0, 0)});
        }
        return std::unique_ptr<QChart>(CreateProfileChart(data, true));
    }
    if (kind == Kind::WindRose) {
        WindRosePlotData data;
        data.title = QStringLiteral("Роза ветров");
        data.rose = CountWindRose(SpreadWinds());
        data.separator = u',';
        return std::unique_ptr<QChart>(CreateWindRoseChart(data));
    }
    Scenario s = stack;
    s.cls = "F";
    s.windSpeed = 2;
    grid = ComputeGrid(s, GridLayout{100, 20000, 200, -2000, 2000, 80, 0});
    MapPlotData data;
    data.grid = &grid;
    data.levels = {10, 50, 100};
    if (kind == Kind::SiteMap) {
        data.sources = {{0, 0, QStringLiteral("Котельная")}, {-1500, 2500, QStringLiteral("ТЭЦ-2")}};
        data.greatest = MapMark{1300, 0, QStringLiteral("Наибольшее 150 мкг/м3")};
    }
    return std::unique_ptr<QChart>(CreateMapChart(data));
}

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class SavedFiles : public ChartsTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(SavedFiles, PngHasTheSizeAndIsNotBlankSvgIsValidWithTheTitles)
{
    const FileCase& c = GetParam();
    Grid grid;
    auto chart = MakeChart(c.kind, grid);

    const QString png = file(QStringLiteral("chart.PNG"));
    SaveChart(chart.get(), png, c.size, c.ratio);
    QImage image(png, "png");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), c.size * c.ratio);
    QSet<QRgb> colours;
    qsizetype inked = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const QRgb rgb = image.pixel(x, y);
            colours.insert(rgb);
            inked += rgb != qRgb(255, 255, 255);
        }
    }
    EXPECT_GT(colours.size(), 50);
    EXPECT_GT(inked, image.width() * image.height() / 4 / 50);  // over 2 % of the picture

    const QString svg = file(QStringLiteral("chart.svg"));
    SaveChart(chart.get(), svg, c.size);
    QFile in(svg);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&in);
    QString root;
    QString viewBox;
    // Qt writes a text word by word, each in a <text> element of its own.
    QString text;
    bool inText = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && root.isEmpty()) {
            root = xml.name().toString();
            viewBox = xml.attributes().value(QStringLiteral("viewBox")).toString();
        }
        if (xml.isStartElement() || xml.isEndElement())
            inText = xml.isStartElement() && xml.name() == QStringLiteral("text");
        if (xml.isCharacters() && inText)
            text += xml.text();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(root, QStringLiteral("svg"));
    EXPECT_EQ(viewBox, QStringLiteral("0 0 %1 %2").arg(c.size.width()).arg(c.size.height()));
    QStringList titles = {QStringLiteral("Расстояние x, м"), QStringLiteral("Концентрация, мкг/м3")};
    if (c.kind == Kind::Map || c.kind == Kind::SiteMap)
        titles = {QStringLiteral("x, м"), QStringLiteral("y, м"), QStringLiteral("мкг/м3")};
    if (c.kind == Kind::SiteMap)
        titles << QStringLiteral("Котельная") << QStringLiteral("ТЭЦ-2") << QStringLiteral("Наибольшее");
    if (c.kind == Kind::WindRose)
        titles = {QStringLiteral("Скорость"), QStringLiteral("штиль"), QStringLiteral("С"), QStringLiteral("Ю"),
                  QStringLiteral("%"), QStringLiteral("10 и более")};
    for (const QString& title : titles)
        EXPECT_TRUE(text.contains(title)) << title.toStdString();
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
}

INSTANTIATE_TEST_SUITE_P(
    Charts, SavedFiles,
    ::testing::Values(FileCase{"Profile", Kind::Profile, QSize(1000, 640), 1},
                      FileCase{"ProfileSharp", Kind::Profile, QSize(1000, 640), 2},
                      FileCase{"WorstSmall", Kind::Worst, QSize(600, 400), 1},
                      FileCase{"Map", Kind::Map, QSize(1000, 640), 1},
                      FileCase{"MapSharp", Kind::Map, QSize(800, 500), 2},
                      FileCase{"SiteMap", Kind::SiteMap, QSize(1000, 640), 1},
                      FileCase{"WindRose", Kind::WindRose, QSize(900, 640), 1},
                      FileCase{"WindRoseSmall", Kind::WindRose, QSize(500, 360), 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChartsTest, SaveChartRefusesUnknownFormatsAndUnwritablePlacesLeavingFilesAsTheyWere)
{
    std::unique_ptr<QChart> chart(CreateProfileChart(ReferenceProfile(), true));
    const QString existing = file(QStringLiteral("map.jpg"));
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier");
    }
    const QString missing = file(QStringLiteral("no/such/dir/a.png"));
    struct Case {
        QString path;
        QString message;
    };
    const std::vector<Case> cases = {
        {existing, QStringLiteral("неизвестный формат рисунка «.jpg» (файл «%1»): нужен .svg или .png")
                       .arg(existing)},
        {file(QStringLiteral("map")),
         QStringLiteral("у файла «%1» нет расширения: нужен .svg или .png").arg(file(QStringLiteral("map")))},
        {missing, QStringLiteral("не удалось записать файл «%1»").arg(missing)},
        {file(QStringLiteral("a.svg/")), QStringLiteral("у файла «%1» нет расширения: нужен .svg или .png")
                                             .arg(file(QStringLiteral("a.svg/")))},
    };
    for (const Case& c : cases) {
        try {
            SaveChart(chart.get(), c.path);
            ADD_FAILURE() << "no error for " << c.path.toStdString();
        } catch (const ChartError& e) {
            EXPECT_EQ(e.message(), c.message);
            EXPECT_EQ(QString::fromUtf8(e.what()), c.message);
        }
    }
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("earlier"));
    EXPECT_FALSE(QFile::exists(missing));
}

} // namespace

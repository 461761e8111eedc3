// Draws the two pictures the program embeds and writes them into a directory:
// stabilitytable.jpg, the reference table of the Pasquill stability classes,
// and flarestacks.bmp, the picture of the About window. It also draws the
// application icon that the desktop shows for the launcher, at every size of
// desktop/icons/hicolor/ under that directory.
//
//   drawpictures <directory>
//
// The output depends only on this file and on the font file it names, so
// running it again gives the same pictures. Needs the Debian packages
// qt6-base-dev, libjpeg62-turbo-dev and fonts-liberation2.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// The reference table

constexpr int kTableWidth = 396;
constexpr int kTableHeight = 203;
const QColor kGround(246, 231, 176);
const QColor kGridLine(200, 187, 147);

// The inner grid lines; the outer edges are lines too.
const std::vector<int> kColumnLines = {66, 130, 195, 256, 312, 354};
const std::vector<int> kRowLines = {50, 68, 88, 108, 128, 148, 167};

// Lines of text in a cell are this far apart, so that the three lines of a
// heading fit into its 49 pixels.
constexpr int kLinePitch = 15;

const char* const kFontFile = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";

// Liberation Sans Bold at 13 pixels: capitals 9 to 10 pixels high, and
// "Приповерхностная" still fits into the 129 pixels of its heading.
QFont TableFont()
{
    const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(kFontFile));
    if (id < 0)
        throw std::runtime_error(std::string("cannot load the font ") + kFontFile);
    QFont font(QFontDatabase::applicationFontFamilies(id).value(0));
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

// Writes text, one entry of lines a line, centred in the cell whose grid
// lines are at left, top, right and bottom.
void DrawCell(QPainter& painter, int left, int top, int right, int bottom,
              const QStringList& lines)
{
    const int inner = bottom - top - 1;
    const int first = top + 1 + (inner - kLinePitch * static_cast<int>(lines.size())) / 2;
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QRect(left + 1, first + i * kLinePitch, right - left - 1, kLinePitch),
                         Qt::AlignCenter, lines[i]);
}

QImage DrawTable()
{
    QImage image(kTableWidth, kTableHeight, QImage::Format_RGB32);
    image.fill(kGround);
    QPainter painter(&image);

    const int right = kTableWidth - 1;
    const int bottom = kTableHeight - 1;
    const int headingBottom = kRowLines.front();
    const int noteTop = kRowLines.back();
    painter.setPen(kGridLine);
    painter.drawRect(0, 0, right, bottom);
    for (int y : kRowLines)
        painter.drawLine(0, y, right, y);
    for (int x : kColumnLines) {
        // Only the lines between the heading groups cross the heading band.
        const int from = (x == 130 || x == 312) ? 0 : headingBottom;
        painter.drawLine(x, from, x, noteTop);
    }

    painter.setFont(TableFont());
    painter.setPen(Qt::black);
    painter.setRenderHint(QPainter::TextAntialiasing);

    std::vector<int> columns = {0};
    columns.insert(columns.end(), kColumnLines.begin(), kColumnLines.end());
    columns.push_back(right);

    DrawCell(painter, columns[0], 0, columns[2], headingBottom,
             {"Приповерхностная", "скорость"});
    DrawCell(painter, columns[2], 0, columns[5], headingBottom,
             {"Дневное время", "Уровень солнечной", "радиации"});
    DrawCell(painter, columns[5], 0, columns[7], headingBottom,
             {"Ночное", "время", "Облачность"});

    const std::vector<QStringList> rows = {
        {"м/с", "миль/час", "Сильный", "Средний", "Слабый", "> 50%", "< 50%"},
        {"<2", "<5", "A", "A-B", "B", "E", "F"},
        {"2-3", "5-7", "A-B", "B", "C", "E", "F"},
        {"3-5", "7-11", "B", "B-C", "C", "D", "E"},
        {"5-6", "11-13", "C", "C-D", "D", "D", "D"},
        {">6", ">13", "C", "D", "D", "D", "D"},
    };
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 7; ++c)
            DrawCell(painter, columns[c], kRowLines[r], columns[c + 1], kRowLines[r + 1],
                     {rows[r][c]});

    DrawCell(painter, 0, noteTop, right, bottom,
             {"Note: Класс D используется при сильной облачности в",
              "ночное время при любом ветре."});
    return image;
}

// A baseline JFIF 1.01 file at 72 dots per inch. The chroma is kept at full
// resolution so that the one-pixel lines and the letters stay sharp.
void WriteJpeg(const QImage& picture, const std::string& path)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        throw std::runtime_error("cannot write " + path);

    jpeg_compress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
    cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    cinfo.write_JFIF_header = TRUE;
    cinfo.JFIF_major_version = 1;
    cinfo.JFIF_minor_version = 1;
    cinfo.density_unit = 1;
    cinfo.X_density = 72;
    cinfo.Y_density = 72;
    for (int c = 0; c < 3; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        auto* row = const_cast<JSAMPLE*>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    if (std::fclose(file) != 0)
        throw std::runtime_error("cannot write " + path);
}

// ---------------------------------------------------------------------------
// The About picture: flare stacks on a sandy plain under a cloudy sky. It is
// painted at four times its size and scaled down, which softens the edges
// like a small photograph.

constexpr int kAboutWidth = 129;
constexpr int kAboutHeight = 89;
constexpr int kScale = 4;
constexpr double kHorizon = 57.5;
const QColor kBorder(0, 0, 128);

// A fixed linear congruential sequence, so the clouds, the smoke and the
// grain come out the same on every machine.
class Random {
public:
    // A number in [low, high).
    double Uniform(double low, double high)
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return low + (high - low) * static_cast<double>(state_ >> 11) / 9007199254740992.0;
    }

private:
    std::uint64_t state_ = 20240501;
};

// A soft round blob: colour at its centre, fading out at radius.
void DrawPuff(QPainter& painter, QPointF centre, double radius, QColor colour, double squash)
{
    QRadialGradient gradient(QPointF(0, 0), radius);
    QColor edge = colour;
    edge.setAlpha(0);
    gradient.setColorAt(0, colour);
    gradient.setColorAt(0.55, QColor(colour.red(), colour.green(), colour.blue(),
                                     colour.alpha() * 2 / 3));
    gradient.setColorAt(1, edge);
    painter.save();
    painter.translate(centre);
    painter.scale(1, squash);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(QPointF(0, 0), radius, radius);
    painter.restore();
}

void DrawSky(QPainter& painter, Random& random)
{
    QLinearGradient sky(0, 0, 0, kHorizon);
    sky.setColorAt(0, QColor(38, 92, 178));
    sky.setColorAt(0.6, QColor(92, 144, 210));
    sky.setColorAt(1, QColor(176, 202, 226));
    painter.fillRect(QRectF(0, 0, kAboutWidth, kHorizon + 1), sky);

    // Banks of cumulus: a grey underside first, the lit tops over it.
    const struct {
        double x, y, width;
    } banks[] = {{14, 14, 30}, {58, 8, 26}, {104, 17, 34}, {40, 38, 40}, {96, 42, 30},
                 {6, 46, 22}};
    for (const auto& bank : banks) {
        for (int i = 0; i < 14; ++i) {
            const QPointF centre(bank.x + random.Uniform(-bank.width / 2, bank.width / 2),
                                 bank.y + random.Uniform(0, 4));
            DrawPuff(painter, centre, random.Uniform(4, 8), QColor(150, 160, 178, 150), 0.7);
        }
        for (int i = 0; i < 18; ++i) {
            const QPointF centre(bank.x + random.Uniform(-bank.width / 2, bank.width / 2),
                                 bank.y + random.Uniform(-5, 2));
            DrawPuff(painter, centre, random.Uniform(3, 7), QColor(250, 251, 253, 170), 0.8);
        }
    }
}

void DrawPlain(QPainter& painter, Random& random)
{
    QLinearGradient sand(0, kHorizon, 0, kAboutHeight);
    sand.setColorAt(0, QColor(214, 196, 152));
    sand.setColorAt(0.3, QColor(218, 190, 134));
    sand.setColorAt(1, QColor(194, 154, 96));
    painter.fillRect(QRectF(0, kHorizon, kAboutWidth, kAboutHeight - kHorizon), sand);

    // A hazy strip of distant dunes on the horizon.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(176, 160, 128, 150));
    QPainterPath dunes;
    dunes.moveTo(0, kHorizon + 0.5);
    for (double x = 0; x <= kAboutWidth; x += 4)
        dunes.lineTo(x, kHorizon - random.Uniform(0, 1.6));
    dunes.lineTo(kAboutWidth, kHorizon + 0.5);
    painter.drawPath(dunes);

    // Ripples and tyre tracks, closer and wider towards the viewer.
    for (int i = 0; i < 90; ++i) {
        const double depth = random.Uniform(0, 1);
        const double y = kHorizon + 1 + depth * depth * (kAboutHeight - kHorizon);
        const double x = random.Uniform(-10, kAboutWidth);
        const double length = 3 + depth * random.Uniform(6, 26);
        const bool dark = random.Uniform(0, 1) < 0.6;
        painter.setPen(QPen(dark ? QColor(160, 124, 76, 90) : QColor(240, 220, 176, 90),
                            0.3 + depth * 0.6));
        painter.drawLine(QPointF(x, y), QPointF(x + length, y + random.Uniform(-0.3, 0.3)));
    }
}

struct Stack {
    double x;      // centre of the pipe
    double top;    // the tip, where the flame burns
    double base;   // where it stands on the plain
    double width;  // of the pipe
};

void DrawSmoke(QPainter& painter, Random& random, const Stack& stack)
{
    // The wind carries the smoke to the right; it rises, spreads and breaks
    // into billows as it goes.
    for (int i = 0; i < 110; ++i) {
        const double t = i / 109.0;
        const double spread = 1 + t * 7;
        const QPointF centre(stack.x + 2 + t * 74 + random.Uniform(-spread, spread),
                             stack.top - 6 - t * 16 - t * t * 10 +
                                 random.Uniform(-spread, spread) * 0.6);
        const int grey = static_cast<int>(24 + t * 46 + random.Uniform(0, 14));
        const int alpha = static_cast<int>(150 - t * 95);
        DrawPuff(painter, centre, 2 + t * 8 + random.Uniform(0, 2.5),
                 QColor(grey, grey, grey + 3, alpha), random.Uniform(0.6, 0.9));
    }
}

void DrawStack(QPainter& painter, const Stack& stack)
{
    const double left = stack.x - stack.width / 2;
    QLinearGradient steel(left, 0, left + stack.width, 0);
    steel.setColorAt(0, QColor(58, 58, 62));
    steel.setColorAt(0.35, QColor(140, 138, 134));
    steel.setColorAt(1, QColor(42, 42, 46));
    painter.setPen(Qt::NoPen);
    painter.setBrush(steel);
    painter.drawRect(QRectF(left, stack.top, stack.width, stack.base - stack.top));

    // Guy wires and a service platform below the tip.
    painter.setPen(QPen(QColor(70, 70, 74, 90), 0.25));
    const double anchor = (stack.base - stack.top) * 0.45;
    painter.drawLine(QPointF(stack.x, stack.top + 4), QPointF(stack.x - anchor, stack.base));
    painter.drawLine(QPointF(stack.x, stack.top + 4), QPointF(stack.x + anchor, stack.base));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(50, 50, 54));
    painter.drawRect(QRectF(left - 1.2, stack.top + 3, stack.width + 2.4, 0.8));

    // The stack's shadow on the sand, away from the sun on the left.
    painter.setBrush(QColor(120, 96, 60, 110));
    painter.drawPolygon(QPolygonF({QPointF(stack.x - 0.6, stack.base),
                                   QPointF(stack.x + 0.6, stack.base),
                                   QPointF(stack.x + 14, stack.base + 2.2),
                                   QPointF(stack.x + 12.5, stack.base + 2.4)}));
}

void DrawFlame(QPainter& painter, const Stack& stack)
{
    // A glow around the fire, then the flame leaning with the wind.
    DrawPuff(painter, QPointF(stack.x + 1, stack.top - 3), 9, QColor(255, 170, 60, 110), 1);
    QPainterPath flame;
    const QPointF root(stack.x, stack.top);
    flame.moveTo(root + QPointF(-stack.width * 0.8, 0));
    flame.cubicTo(root + QPointF(-5.5, -5), root + QPointF(-1, -11), root + QPointF(5, -15));
    flame.cubicTo(root + QPointF(3, -10), root + QPointF(6.5, -5), root + QPointF(stack.width * 0.8, 0));
    flame.closeSubpath();
    QRadialGradient fire(root + QPointF(0, -2), 13);
    fire.setColorAt(0, QColor(255, 255, 226));
    fire.setColorAt(0.3, QColor(255, 236, 90));
    fire.setColorAt(0.65, QColor(252, 196, 30));
    fire.setColorAt(1, QColor(236, 110, 18));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fire);
    painter.drawPath(flame);
}

QImage DrawFlareStacks()
{
    QImage large(kAboutWidth * kScale, kAboutHeight * kScale, QImage::Format_RGB32);
    QPainter painter(&large);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kScale, kScale);
    Random random;

    DrawSky(painter, random);
    DrawPlain(painter, random);
    const Stack stacks[] = {{26, 27, 66, 2.2}, {52.5, 19, 69, 2.8}, {84, 31, 64, 1.8}};
    for (const Stack& stack : stacks)
        DrawSmoke(painter, random, stack);
    for (const Stack& stack : stacks) {
        DrawStack(painter, stack);
        DrawFlame(painter, stack);
    }
    painter.end();

    QImage image = large.scaled(kAboutWidth, kAboutHeight, Qt::IgnoreAspectRatio,
                                Qt::SmoothTransformation);
    // A little grain, as in a photograph.
    for (int y = 0; y < kAboutHeight; ++y)
        for (int x = 0; x < kAboutWidth; ++x) {
            const QColor c = image.pixelColor(x, y);
            const int noise = static_cast<int>(random.Uniform(-4, 4));
            image.setPixelColor(x, y, QColor(std::clamp(c.red() + noise, 0, 255),
                                             std::clamp(c.green() + noise, 0, 255),
                                             std::clamp(c.blue() + noise, 0, 255)));
        }

    QPainter border(&image);
    border.setPen(kBorder);
    border.drawRect(0, 0, kAboutWidth - 1, kAboutHeight - 1);
    return image;
}

// ---------------------------------------------------------------------------
// The application icon: a stack on the ground, its plume rising and
// drifting downwind, on a rounded tile of sky. It is drawn on a grid of 256
// units and painted afresh at each size rather than scaled down from the
// largest, which keeps the small icons crisp.

constexpr double kIconGrid = 256;
const std::vector<int> kIconSizes = {16, 24, 32, 48, 64, 128, 256};
const char* const kApplicationId = "org.example.Veltrane";

void DrawPlume(QPainter& painter)
{
    // Billows from the far end, wide and pale, to the stack's tip, narrow and
    // dark, so that the young smoke lies over the old. The centre line rises
    // with the plume's buoyancy and levels off downwind; every other billow
    // is a little fuller, which gives the edge its puffs.
    constexpr int kBillows = 16;
    painter.setPen(Qt::NoPen);
    for (int i = kBillows - 1; i >= 0; --i) {
        const double t = i / (kBillows - 1.0);
        const QPointF centre(80 + 146 * t, 88 - 24 * (1 - std::exp(-4 * t)));
        const double radius = (9 + 28 * t) * (i % 2 == 0 ? 1.08 : 0.94);
        const int grey = static_cast<int>(84 + 136 * t);
        painter.setBrush(QColor(grey, grey, grey + 6));
        painter.drawEllipse(centre, radius, radius * 0.8);
    }
}

void DrawIconStack(QPainter& painter)
{
    const QPolygonF pipe({QPointF(60, 204), QPointF(90, 204), QPointF(84, 92), QPointF(66, 92)});
    QLinearGradient brick(60, 0, 90, 0);
    brick.setColorAt(0, QColor(118, 44, 34));
    brick.setColorAt(0.4, QColor(186, 78, 56));
    brick.setColorAt(1, QColor(96, 36, 28));
    painter.setPen(Qt::NoPen);
    painter.setBrush(brick);
    painter.drawPolygon(pipe);

    // The white bands that mark a tall stack for aircraft.
    painter.setBrush(QColor(240, 240, 236));
    painter.drawPolygon(QPolygonF(
        {QPointF(66.4, 100), QPointF(83.6, 100), QPointF(84.1, 112), QPointF(65.9, 112)}));
    painter.drawPolygon(QPolygonF(
        {QPointF(65.5, 124), QPointF(84.5, 124), QPointF(85, 136), QPointF(65, 136)}));
}

QImage DrawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / kIconGrid, size / kIconGrid);

    QPainterPath tile;
    tile.addRoundedRect(QRectF(12, 12, 232, 232), 44, 44);
    painter.setClipPath(tile);
    QLinearGradient sky(0, 12, 0, 200);
    sky.setColorAt(0, QColor(52, 118, 204));
    sky.setColorAt(1, QColor(170, 208, 240));
    painter.fillRect(QRectF(0, 0, kIconGrid, 200), sky);
    QLinearGradient ground(0, 196, 0, 244);
    ground.setColorAt(0, QColor(128, 160, 76));
    ground.setColorAt(1, QColor(82, 116, 48));
    painter.fillRect(QRectF(0, 196, kIconGrid, 60), ground);
    DrawPlume(painter);
    DrawIconStack(painter);

    painter.setClipping(false);
    painter.setPen(QPen(QColor(30, 68, 118), 6));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tile);
    return image;
}

void WriteIcons(const std::string& directory)
{
    for (int size : kIconSizes) {
        const QString folder = QString::fromStdString(directory) +
                               QStringLiteral("/desktop/icons/hicolor/%1x%1/apps").arg(size);
        const QString path = folder + u'/' + QString::fromUtf8(kApplicationId) + ".png";
        if (!QDir().mkpath(folder) || !DrawIcon(size).save(path, "PNG"))
            throw std::runtime_error("cannot write " + path.toStdString());
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawpictures <directory>\n");
        return EXIT_FAILURE;
    }
    const std::string directory = argv[1];
    try {
        WriteJpeg(DrawTable(), directory + "/stabilitytable.jpg");
        // Qt writes an image without alpha as a 24-bit bitmap.
        if (!DrawFlareStacks().save(QString::fromStdString(directory + "/flarestacks.bmp"), "BMP"))
            throw std::runtime_error("cannot write " + directory + "/flarestacks.bmp");
        WriteIcons(directory);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "drawpictures: %s\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

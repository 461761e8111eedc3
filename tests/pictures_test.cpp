// The two embedded pictures as the program gets them from its resources, and
// the JPEG decoder on good and damaged data.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QResource>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "ui/jpegdecoder.h"

namespace {

QByteArray Embedded(const char* name)
{
    return QResource(QString(":/pictures/") + name).uncompressedData();
}

int BigEndian16(const QByteArray& bytes, qsizetype at)
{
    return (static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]);
}

int LittleEndian32(const QByteArray& bytes, qsizetype at)
{
    int value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Offset of the first marker of type marker (0xC0 for SOF0), or -1.
qsizetype FindMarker(const QByteArray& jpeg, int marker)
{
    for (qsizetype at = 2; at + 4 <= jpeg.size();) {
        if (static_cast<unsigned char>(jpeg[at]) != 0xFF)
            return -1;
        const int type = static_cast<unsigned char>(jpeg[at + 1]);
        if (type == marker)
            return at;
        if (type == 0xDA)
            return -1;
        at += 2 + BigEndian16(jpeg, at + 2);
    }
    return -1;
}

int Distance(QColor a, QColor b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

// The box around the pixels darker than mid-grey inside area.
QRect InkBox(const QImage& image, QRect area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y).lightness() < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

const QColor kGround(246, 231, 176);
const QColor kGridLine(200, 187, 147);
// What the JPEG compression may move a colour by.
constexpr int kTolerance = 12;

class TablePicture : public testing::Test {
protected:
    static void SetUpTestSuite() { table = new QImage(DecodeJpeg(Embedded("stabilitytable.jpg"))); }
    static void TearDownTestSuite() { delete table; }
    static QImage* table;
};

QImage* TablePicture::table = nullptr;

TEST_F(TablePicture, IsABaselineJfifFileAt72Dpi)
{
    const QByteArray jpeg = Embedded("stabilitytable.jpg");
    ASSERT_GT(jpeg.size(), 600);
    EXPECT_EQ(BigEndian16(jpeg, 0), 0xFFD8);
    EXPECT_EQ(BigEndian16(jpeg, 2), 0xFFE0);
    EXPECT_EQ(jpeg.mid(6, 5), QByteArray("JFIF", 5));
    EXPECT_EQ(jpeg[11], 1);                // version 1.01
    EXPECT_EQ(jpeg[12], 1);
    EXPECT_EQ(jpeg[13], 1);                // dots per inch
    EXPECT_EQ(BigEndian16(jpeg, 14), 72);
    EXPECT_EQ(BigEndian16(jpeg, 16), 72);

    const qsizetype frame = FindMarker(jpeg, 0xC0);
    ASSERT_GT(frame, 0) << "no baseline frame header";
    EXPECT_EQ(jpeg[frame + 4], 8);         // bits per sample
    EXPECT_EQ(BigEndian16(jpeg, frame + 5), 203);
    EXPECT_EQ(BigEndian16(jpeg, frame + 7), 396);
    EXPECT_EQ(jpeg[frame + 9], 3);         // components
    for (int progressiveOrOther : {0xC1, 0xC2, 0xC3, 0xC9, 0xCA})
        EXPECT_EQ(FindMarker(jpeg, progressiveOrOther), -1);
}

TEST_F(TablePicture, GridLinesLieOnTheirPixels)
{
    ASSERT_EQ(table->size(), QSize(396, 203));
    // Across the band of the first data row, whose short texts keep clear of
    // the lines, and down the left column beside its texts.
    for (int x : {0, 66, 130, 195, 256, 312, 354, 395}) {
        SCOPED_TRACE("vertical line at " + std::to_string(x));
        EXPECT_LE(Distance(table->pixelColor(x, 78), kGridLine), kTolerance);
        for (int beside : {x - 2, x + 2}) {
            if (beside >= 0 && beside < 396) {
                EXPECT_LE(Distance(table->pixelColor(beside, 78), kGround), kTolerance);
            }
        }
    }
    for (int y : {0, 50, 68, 88, 108, 128, 148, 167, 202}) {
        SCOPED_TRACE("horizontal line at " + std::to_string(y));
        EXPECT_LE(Distance(table->pixelColor(60, y), kGridLine), kTolerance);
        for (int beside : {y - 2, y + 2}) {
            if (beside >= 0 && beside < 203) {
                EXPECT_LE(Distance(table->pixelColor(60, beside), kGround), kTolerance);
            }
        }
    }
    // The lines between the heading groups cross the heading band; the
    // others stop under it, and none crosses the note.
    EXPECT_LE(Distance(table->pixelColor(130, 4), kGridLine), kTolerance);
    EXPECT_LE(Distance(table->pixelColor(312, 4), kGridLine), kTolerance);
    EXPECT_LE(Distance(table->pixelColor(195, 4), kGround), kTolerance);
    EXPECT_LE(Distance(table->pixelColor(66, 46), kGround), kTolerance);
    EXPECT_LE(Distance(table->pixelColor(256, 199), kGround), kTolerance);
}

TEST_F(TablePicture, TextsAreBlackAndCentredInTheirCells)
{
    // Cells between their grid lines, as left, top, right, bottom.
    const struct {
        const char* text;
        QRect cell;
        int capitals;   // height of the ink for a text of capitals only, else 0
    } cells[] = {
        {"A", QRect(QPoint(131, 69), QPoint(194, 87)), 10},
        {"D in the last row", QRect(QPoint(196, 149), QPoint(255, 166)), 10},
        {"F", QRect(QPoint(355, 69), QPoint(394, 87)), 10},
        {"миль/час", QRect(QPoint(67, 51), QPoint(129, 67)), 0},
        {"Ночное время Облачность", QRect(QPoint(313, 1), QPoint(394, 49)), 0},
        {"the note", QRect(QPoint(1, 168), QPoint(394, 201)), 0},
    };
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell.text);
        const QRect ink = InkBox(*table, cell.cell);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_LE(std::abs(ink.center().x() - cell.cell.center().x()), 1);
        EXPECT_LE(std::abs(ink.center().y() - cell.cell.center().y()), 2);
        if (cell.capitals != 0) {
            EXPECT_NEAR(ink.height(), cell.capitals, 1);
        }
        int darkest = 255;
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = ink.left(); x <= ink.right(); ++x)
                darkest = std::min(darkest, Distance(table->pixelColor(x, y), Qt::black));
        EXPECT_LE(darkest, 40) << "no black stroke";
    }
    EXPECT_LE(Distance(table->pixelColor(140, 72), kGround), kTolerance);
}

TEST(DecodeJpeg, RefusesDamagedPicturesWithoutAWord)
{
    const QByteArray good = Embedded("stabilitytable.jpg");
    QByteArray badPrecision = good;
    badPrecision[FindMarker(good, 0xC0) + 4] = 12;
    // 51969 lines of 35840 pixels: a damaged size field, not worth gigabytes.
    QByteArray hugeSize = good;
    const qsizetype size = FindMarker(good, 0xC0) + 5;
    hugeSize[size] = char(0xCB);
    hugeSize[size + 1] = char(0x01);
    hugeSize[size + 2] = char(0x8C);
    hugeSize[size + 3] = char(0x00);
    const struct {
        const char* name;
        QByteArray data;
        const char* reason;
    } cases[] = {
        {"empty", QByteArray(), "Empty input file"},
        {"a bitmap", Embedded("flarestacks.bmp"), "Not a JPEG file"},
        {"only the headers", good.left(FindMarker(good, 0xDA) + 20), "Premature end of JPEG file"},
        {"cut in half", good.left(good.size() / 2), "Premature end of JPEG file"},
        {"12 bits per sample", badPrecision, "Unsupported JPEG data precision 12"},
        {"an absurd size", hugeSize, "Picture too large: 35840x51969 pixels"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.name);
        testing::internal::CaptureStderr();
        try {
            DecodeJpeg(bad.data);
            ADD_FAILURE() << "decoded";
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.rfind("Cannot decode the picture: ", 0), 0u) << message;
            EXPECT_NE(message.find(bad.reason), std::string::npos) << message;
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

TEST(AboutPicture, IsA24BitBitmapWithADarkBlueBorder)
{
    const QByteArray bmp = Embedded("flarestacks.bmp");
    ASSERT_GT(bmp.size(), 54);
    EXPECT_EQ(bmp.left(2), QByteArray("BM"));
    EXPECT_EQ(LittleEndian32(bmp, 18), 129);
    EXPECT_EQ(LittleEndian32(bmp, 22), 89);
    EXPECT_EQ(bmp[28], 24);

    const QImage image = QImage::fromData(bmp, "BMP");
    ASSERT_EQ(image.size(), QSize(129, 89));
    const QColor border(0, 0, 128);
    for (int x = 0; x < 129; ++x) {
        EXPECT_EQ(image.pixelColor(x, 0), border) << x;
        EXPECT_EQ(image.pixelColor(x, 88), border) << x;
    }
    for (int y = 0; y < 89; ++y) {
        EXPECT_EQ(image.pixelColor(0, y), border) << y;
        EXPECT_EQ(image.pixelColor(128, y), border) << y;
    }
    EXPECT_NE(image.pixelColor(1, 1), border);

    // Blue sky at the top, sand at the bottom, and yellow flames between.
    const QColor sky = image.pixelColor(6, 4);
    EXPECT_GT(sky.blue(), sky.red() + 60);
    const QColor sand = image.pixelColor(64, 82);
    EXPECT_GT(sand.red(), sand.blue() + 50);
    int flames = 0;
    for (int y = 1; y < 44; ++y)
        for (int x = 1; x < 128; ++x) {
            const QColor c = image.pixelColor(x, y);
            flames += c.red() > 235 && c.green() > 190 && c.blue() < 120;
        }
    EXPECT_GE(flames, 12);
}

} // namespace

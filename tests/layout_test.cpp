// Every window as a screen with a scale factor (QT_SCALE_FACTOR, 1 unless
// set) shows it: its picture is its designed size times the scale, the
// embedded pictures are drawn at that scale, and every caption fits the place
// it was designed for, neither cut off nor running into the control to its
// right. The designed places are the rectangles of the .ui files, which this
// test embeds: a label keeps only its designed top left corner once it has
// sized itself to its text.
//
// With VELTRANE_SCREENSHOT_DIR set, the pictures of the windows are saved
// there as <window>@<scale>.png for a person to look at.

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QXmlStreamReader>
#include <QtTest>
#include <functional>
#include <memory>

#include "tests/programwindows.h"
#include "app/unit1.h"

namespace {

// The rectangle of every label of a .ui file, by name, within its parent.
QHash<QString, QRect> DesignedLabels(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    QStringList enclosing;  // the classes of the open <widget> elements
    QStringList names;
    QHash<QString, QRect> labels;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"widget") {
            enclosing << xml.attributes().value(QLatin1String("class")).toString();
            names << xml.attributes().value(QLatin1String("name")).toString();
        } else if (xml.isEndElement() && xml.name() == u"widget") {
            enclosing.removeLast();
            names.removeLast();
        } else if (xml.isStartElement() && xml.name() == u"property" &&
                   xml.attributes().value(QLatin1String("name")) == u"geometry" && !enclosing.isEmpty() &&
                   enclosing.last() == u"QLabel" && xml.readNextStartElement()) {
            QRect rect;
            while (xml.readNextStartElement()) {
                const QStringView field = xml.name();
                const int value = xml.readElementText().toInt();
                if (field == u"x")
                    rect.moveLeft(value);
                else if (field == u"y")
                    rect.moveTop(value);
                else if (field == u"width")
                    rect.setWidth(value);
                else if (field == u"height")
                    rect.setHeight(value);
            }
            labels.insert(names.last(), rect);
        }
    }
    return labels;
}

// Where a control's caption has to end: at the first sibling to its right
// that shares some of its rows, or at the edge of its parent.
int RoomToTheRight(const QWidget* control)
{
    const QRect own = control->geometry();
    int limit = control->parentWidget()->width();
    for (const QObject* object : control->parentWidget()->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(object);
        if (sibling == nullptr || sibling == control || sibling->isWindow())
            continue;
        const QRect other = sibling->geometry();
        if (other.left() >= own.left() && other.top() < own.bottom() + 1 &&
            own.top() < other.bottom() + 1)
            limit = std::min(limit, other.left());
    }
    return limit;
}

// The windows were drawn with a bitmap face that Linux does not have, and the
// metrics of its stand-in, Liberation Sans, come close but are no copy: some
// captions are up to 2 % wider than drawn, besides the pixel that rounding a
// fractional width up adds ("* - по умолчанию высота = 10 м" takes 162 of
// 159 pixels), with nothing in their way. A face of other metrics, such as
// the wider DejaVu Sans, is caught here before it runs a caption into its
// field.
constexpr double kWiderFace = 1.02;

double ScaleFactor()
{
    return qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
               ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
               : 1.0;
}

} // namespace

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pictureIsTheDesignedSizeTimesTheScale_data();
    void pictureIsTheDesignedSizeTimesTheScale();
    void captionsFitTheirDesignedPlaces_data();
    void captionsFitTheirDesignedPlaces();
    void embeddedPicturesKeepTheirPixels_data();
    void embeddedPicturesKeepTheirPixels();

private:
    void windowRows();
    void whileShown(const QString& name, const std::function<void(QWidget*)>& action);

    std::unique_ptr<ProgramWindows> windows;
};

void LayoutTest::init()
{
    windows = std::make_unique<ProgramWindows>();
    QVERIFY(windows->ActivateMainWindow());
}

void LayoutTest::cleanup()
{
    windows.reset();
}

void LayoutTest::windowRows()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("design");
    QTest::addColumn<QSize>("size");
    QTest::newRow("main") << "Form1" << ":/designs/app/unit1.ui" << QSize(489, 353);
    QTest::newRow("stability class") << "Form2" << ":/designs/ui/unit2.ui" << QSize(353, 353);
    QTest::newRow("reference table") << "Form3" << ":/designs/ui/unit3.ui" << QSize(414, 220);
    QTest::newRow("about") << "Form8" << ":/designs/ui/unit8.ui" << QSize(449, 201);
}

// Runs action on the window named name while it is on the screen. The
// secondary windows are opened by their buttons in the main window, modally,
// which is also when they load their pictures.
void LayoutTest::whileShown(const QString& name, const std::function<void(QWidget*)>& action)
{
    TForm1* form1 = windows->form1;
    if (name == form1->objectName()) {
        action(form1);
        return;
    }
    const char* opener = name == u"Form2" ? "Button1" : name == u"Form3" ? "Button3" : "Button4";
    auto* window = form1->findChild<QWidget*>(name);
    QVERIFY(window != nullptr);
    QVERIFY(WhileModal(form1->findChild<QPushButton*>(opener), window,
                       [&] { action(window); }));
}

void LayoutTest::pictureIsTheDesignedSizeTimesTheScale_data()
{
    windowRows();
}

void LayoutTest::pictureIsTheDesignedSizeTimesTheScale()
{
    QFETCH(QString, window);
    QFETCH(QSize, size);
    const double scale = ScaleFactor();
    whileShown(window, [&](QWidget* shown) {
        QCOMPARE(shown->size(), size);
        QCOMPARE(shown->devicePixelRatioF(), scale);
        const QPixmap picture = shown->grab();
        QCOMPARE(picture.size(), size * scale);
        const QString folder = qEnvironmentVariable("VELTRANE_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            QVERIFY(picture.save(QDir(folder).filePath(
                QStringLiteral("%1@%2.png").arg(window).arg(scale))));
    });
}

void LayoutTest::captionsFitTheirDesignedPlaces_data()
{
    windowRows();
}

void LayoutTest::captionsFitTheirDesignedPlaces()
{
    QFETCH(QString, window);
    QFETCH(QString, design);
    const QHash<QString, QRect> designed = DesignedLabels(design);
    QVERIFY2(!designed.isEmpty(), qPrintable(design));
    whileShown(window, [&](QWidget* shown) {
        // The main window is the parent of the others, which are no part of it.
        const auto own = [shown](const QWidget* control) { return control->window() == shown; };
        for (const QLabel* label : shown->findChildren<QLabel*>()) {
            if (label->text().isEmpty() || !own(label))
                continue;
            const QString what = label->objectName() + " \"" + label->text() + '"';
            QVERIFY2(designed.contains(label->objectName()), qPrintable(what));
            const QRect place = designed[label->objectName()];
            const QSize needed = label->sizeHint();
            QCOMPARE(label->pos(), place.topLeft());
            QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(),
                     qPrintable(what + " is cut off"));
            QVERIFY2(label->width() <= place.width() * kWiderFace + 1,
                     qPrintable(QStringLiteral("%1 needs %2 of its %3 pixels")
                                    .arg(what).arg(label->width()).arg(place.width())));
            QVERIFY2(label->geometry().right() < RoomToTheRight(label),
                     qPrintable(what + " runs into the control to its right"));
        }
        // Buttons and group boxes keep their designed size; their captions
        // have to fit into the part of it that the style leaves for text.
        const auto captionFits = [](const QAbstractButton* button, QStyle::SubElement contents) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect room = button->style()->subElementRect(contents, &option, button);
            return button->fontMetrics().horizontalAdvance(button->text()) <= room.width();
        };
        for (const QRadioButton* radio : shown->findChildren<QRadioButton*>())
            if (own(radio))
                QVERIFY2(captionFits(radio, QStyle::SE_RadioButtonContents),
                         qPrintable(radio->text()));
        for (const QPushButton* button : shown->findChildren<QPushButton*>())
            if (own(button))
                QVERIFY2(captionFits(button, QStyle::SE_PushButtonContents),
                         qPrintable(button->text()));
        for (const QGroupBox* box : shown->findChildren<QGroupBox*>())
            if (own(box))
                QVERIFY2(box->minimumSizeHint().width() <= box->width(), qPrintable(box->title()));
    });
}

void LayoutTest::embeddedPicturesKeepTheirPixels_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QPoint>("neighbour");
    // One-pixel lines of the pictures, in the picture's own pixels, and a
    // pixel beside each.
    QTest::newRow("table's column line") << "Form3" << QPoint(66, 78) << QPoint(67, 78);
    QTest::newRow("table's row line") << "Form3" << QPoint(100, 88) << QPoint(100, 89);
    QTest::newRow("photograph's border") << "Form8" << QPoint(0, 44) << QPoint(1, 44);
}

// The picture is enlarged in its place, and a one-pixel line keeps at least
// two thirds of its contrast with its neighbour somewhere in the screen
// pixels it covers: smooth enough at a fractional scale, not blurred into
// what no one can read.
void LayoutTest::embeddedPicturesKeepTheirPixels()
{
    QFETCH(QString, window);
    QFETCH(QPoint, pixel);
    QFETCH(QPoint, neighbour);
    const double scale = ScaleFactor();
    const auto distance = [](QColor a, QColor b) {
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) +
               qAbs(a.blue() - b.blue());
    };
    whileShown(window, [&](QWidget* shown) {
        const auto* image = shown->findChild<QLabel*>("Image1");
        const QImage source = image->pixmap().toImage();
        const QColor line = source.pixelColor(pixel);
        const int contrast = distance(line, source.pixelColor(neighbour));
        QVERIFY2(contrast > 60, "the row names no line that stands out");

        const QImage screen = shown->grab().toImage();
        const QPointF at = image->pos() + pixel;
        int closest = contrast;
        for (int y = qFloor(at.y() * scale); y < qCeil((at.y() + 1) * scale); ++y)
            for (int x = qFloor(at.x() * scale); x < qCeil((at.x() + 1) * scale); ++x)
                closest = std::min(closest, distance(screen.pixelColor(x, y), line));
        QVERIFY2(closest * 3 <= contrast,
                 qPrintable(QStringLiteral("%1 of %2 lost").arg(closest).arg(contrast)));
    });
}

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"

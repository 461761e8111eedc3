// Draws the analysis program's launcher icon at every size the desktop looks
// for, from its scalable picture: `cmake --build <dir> --target
// analysis-icons` writes them into resources/desktop/icons/hicolor/, to be
// committed with the change to the picture. A small icon is drawn from the
// picture at its size, not scaled down from a large one, so that its lines
// stay sharp.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawicons <resources/desktop/icons/hicolor>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString name = QStringLiteral("org.example.Veltrane.Analysis");
    QSvgRenderer picture(folder + QStringLiteral("/scalable/apps/") + name +
                         QStringLiteral(".svg"));
    if (!picture.isValid()) {
        std::fprintf(stderr, "drawicons: the scalable icon cannot be read\n");
        return 1;
    }
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        QImage icon(size, size, QImage::Format_ARGB32);
        icon.fill(Qt::transparent);
        QPainter painter(&icon);
        painter.setRenderHint(QPainter::Antialiasing);
        picture.render(&painter);
        painter.end();
        const QString path = QStringLiteral("%1/%2x%2/apps/%3.png").arg(folder).arg(size).arg(name);
        if (!icon.save(path, "PNG")) {
            std::fprintf(stderr, "drawicons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

#ifndef VELTRANE_BENCH_FIRST_PAINT_H
#define VELTRANE_BENCH_FIRST_PAINT_H

// Ends the event loop once a window has been painted for the first time, so
// that a start-up measurement covers everything up to the first visible frame
// and nothing after it.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

class QuitAfterFirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // Queued, so that this paint still reaches the screen.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool painted_ = false;
};

#endif

#include "analysis/backgroundjob.h"

#include <exception>
#include <utility>

BackgroundJob::BackgroundJob(QObject* parent) : QObject(parent)
{
}

BackgroundJob::~BackgroundJob()
{
    // The thread must be gone before the members it reads are; what it
    // posts to this object meanwhile is dropped with the object.
    thread_.request_stop();
    if (thread_.joinable())
        thread_.join();
}

void BackgroundJob::start(Work work)
{
    running_ = true;
    cancelled_ = false;
    lastProgress_ = 0;
    // The previous thread has returned already (its finished() came), so
    // replacing it waits for nothing.
    thread_ = std::jthread([this, work = std::move(work)](std::stop_token stop) {
        const Progress progress = [this](std::size_t done, std::size_t total) {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            const auto last = std::chrono::steady_clock::duration(lastProgress_.load());
            if (now - last < kProgressInterval)
                return;
            lastProgress_ = now.count();
            QMetaObject::invokeMethod(
                this, [this, done, total] { emit progressed(done, total); }, Qt::QueuedConnection);
        };
        Delivery delivery;
        QString message;
        try {
            delivery = work(stop, progress);
        } catch (const std::exception& error) {
            message = QString::fromUtf8(error.what());
        }
        // A result no one will see goes here, not on the window's thread,
        // where freeing a large grid would hold up the events.
        if (stop.stop_requested())
            delivery = nullptr;
        QMetaObject::invokeMethod(
            this, [this, delivery = std::move(delivery), message] { complete(delivery, message); },
            Qt::QueuedConnection);
    });
}

void BackgroundJob::cancel()
{
    if (!running_)
        return;
    cancelled_ = true;
    thread_.request_stop();
}

void BackgroundJob::complete(const Delivery& delivery, const QString& message)
{
    running_ = false;
    if (!cancelled_ && message.isEmpty() && delivery)
        delivery();
    emit finished(cancelled_, message);
}

std::jthread ReleaseApart(std::shared_ptr<const void> held, std::jthread before)
{
    return std::jthread([held = std::move(held), before = std::move(before)]() mutable {
        held.reset();
        if (before.joinable())
            before.join();
    });
}

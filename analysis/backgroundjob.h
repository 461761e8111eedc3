#ifndef VELTRANE_ANALYSIS_BACKGROUNDJOB_H
#define VELTRANE_ANALYSIS_BACKGROUNDJOB_H

// One piece of work of the analysis window at a time, done on a thread of its
// own so that the window keeps answering while it runs: the work reports its
// progress now and then and hands back what the window is to do with its
// result, which then runs on the window's thread.

#include <QObject>
#include <QString>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>

class BackgroundJob : public QObject {
    Q_OBJECT

public:
    // Called by the work, from any of its threads but one call at a time.
    using Progress = std::function<void(std::size_t done, std::size_t total)>;
    // Runs on the window's thread once the work is done, to show its result.
    using Delivery = std::function<void()>;
    // The work itself: it should return soon after stop is requested.
    using Work = std::function<Delivery(std::stop_token stop, const Progress& progress)>;

    explicit BackgroundJob(QObject* parent = nullptr);
    // Asks running work to stop and waits for it; its delivery never runs.
    ~BackgroundJob() override;

    // Starts work on a new thread. Requires !running().
    void start(Work work);

    // Asks the work to stop. Its delivery will not run, whether or not the
    // work heeds the request: finished(true) comes instead, once it has
    // returned. Does nothing when no work runs.
    void cancel();

    // From start() until finished() has been emitted.
    bool running() const { return running_; }

signals:
    // The work's progress, at most every kProgressInterval (a flood of
    // progress events would itself keep the window from answering).
    void progressed(qulonglong done, qulonglong total);
    // After the delivery has run (cancelled false) or instead of it (true).
    // message is the what() of an exception that ended the work, else empty;
    // then no delivery runs either.
    void finished(bool cancelled, const QString& message);

private:
    static constexpr std::chrono::milliseconds kProgressInterval{30};

    void complete(const Delivery& delivery, const QString& message);

    bool running_ = false;
    bool cancelled_ = false;
    // When progress was last passed on, in steady_clock ticks; written by the
    // work's threads.
    std::atomic<std::chrono::steady_clock::rep> lastProgress_{0};
    std::jthread thread_;
};

// Frees held on a thread of its own, so that a large result replaced in a
// window costs the window's thread nothing: the thread returned is the
// caller's to keep, and before (the one that freed the result before, maybe
// still at it) is joined there, so that the caller never waits for it.
std::jthread ReleaseApart(std::shared_ptr<const void> held, std::jthread before);

#endif

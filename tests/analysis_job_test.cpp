// The analysis window's worker: the work runs on a thread of its own, its
// result is delivered on the window's thread, a cancelled or failed work
// delivers nothing, and a flood of progress reaches the window thinned out.
// A result replaced is freed apart, never waiting for the one before.

#include <QSignalSpy>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>

#include "analysis/backgroundjob.h"

class BackgroundJobTest : public QObject {
    Q_OBJECT

private slots:
    void deliversOnTheWindowsThread();
    void cancelledWorkDeliversNothing_data();
    void cancelledWorkDeliversNothing();
    void failedWorkSaysWhy();
    void progressIsThinnedOut();
    void destroyedWhileRunningWaitsForTheWork();
    void releasingNeverWaitsForTheReleaseBefore();
};

void BackgroundJobTest::deliversOnTheWindowsThread()
{
    BackgroundJob job;
    QSignalSpy finished(&job, &BackgroundJob::finished);
    QThread* worker = nullptr;
    QThread* delivered = nullptr;
    job.start([&](std::stop_token, const BackgroundJob::Progress&) -> BackgroundJob::Delivery {
        worker = QThread::currentThread();
        return [&] { delivered = QThread::currentThread(); };
    });
    QVERIFY(job.running());
    QVERIFY(finished.wait(5000));
    QCOMPARE(delivered, QThread::currentThread());
    QVERIFY(worker != QThread::currentThread());
    QCOMPARE(finished.first().at(0).toBool(), false);
    QVERIFY(finished.first().at(1).toString().isEmpty());
    QVERIFY(!job.running());

    // The next work starts on the same job.
    bool again = false;
    job.start([&](std::stop_token, const BackgroundJob::Progress&) -> BackgroundJob::Delivery {
        return [&] { again = true; };
    });
    QVERIFY(finished.wait(5000));
    QVERIFY(again);
}

void BackgroundJobTest::cancelledWorkDeliversNothing_data()
{
    QTest::addColumn<bool>("heeds");
    // Work that stops when asked, and work that finishes regardless: the
    // user cancelled, so its result is not shown either way.
    QTest::newRow("stops when asked") << true;
    QTest::newRow("finishes regardless") << false;
}

void BackgroundJobTest::cancelledWorkDeliversNothing()
{
    QFETCH(bool, heeds);
    BackgroundJob job;
    QSignalSpy finished(&job, &BackgroundJob::finished);
    std::atomic<bool> started = false;
    bool delivered = false;
    job.start([&](std::stop_token stop, const BackgroundJob::Progress&) -> BackgroundJob::Delivery {
        started = true;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 500 && !(heeds && stop.stop_requested()))
            QThread::msleep(1);
        return [&] { delivered = true; };
    });
    QTRY_VERIFY(started);
    job.cancel();
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.first().at(0).toBool(), true);
    QVERIFY(!delivered);
    QVERIFY(!job.running());
}

void BackgroundJobTest::failedWorkSaysWhy()
{
    BackgroundJob job;
    QSignalSpy finished(&job, &BackgroundJob::finished);
    job.start([](std::stop_token, const BackgroundJob::Progress&) -> BackgroundJob::Delivery {
        throw std::runtime_error("не хватило памяти");
    });
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.first().at(0).toBool(), false);
    QCOMPARE(finished.first().at(1).toString(), QStringLiteral("не хватило памяти"));
}

void BackgroundJobTest::progressIsThinnedOut()
{
    BackgroundJob job;
    QSignalSpy finished(&job, &BackgroundJob::finished);
    QList<qulonglong> done;
    connect(&job, &BackgroundJob::progressed, [&](qulonglong count, qulonglong total) {
        QCOMPARE(total, qulonglong(1000000));
        done << count;
    });
    QElapsedTimer total;
    total.start();
    job.start(
        [](std::stop_token, const BackgroundJob::Progress& progress) -> BackgroundJob::Delivery {
            // A million reports over about 300 ms.
            QElapsedTimer clock;
            clock.start();
            for (std::size_t i = 1; i <= 1000000; ++i) {
                progress(i, 1000000);
                if (i % 10000 == 0)
                    while (clock.elapsed() < static_cast<qint64>(i / 3333))
                        QThread::usleep(100);
            }
            return {};
        });
    QVERIFY(finished.wait(5000));
    // One at most every 30 ms, however busy the machine made the work.
    QVERIFY2(done.size() >= 2 && done.size() <= total.elapsed() / 30 + 1,
             qPrintable(QStringLiteral("%1 in %2 ms").arg(done.size()).arg(total.elapsed())));
    QVERIFY(std::is_sorted(done.begin(), done.end()));
}

void BackgroundJobTest::destroyedWhileRunningWaitsForTheWork()
{
    std::atomic<bool> returned = false;
    bool delivered = false;
    {
        BackgroundJob job;
        job.start(
            [&](std::stop_token stop, const BackgroundJob::Progress&) -> BackgroundJob::Delivery {
                while (!stop.stop_requested())
                    QThread::msleep(1);
                returned = true;
                return [&] { delivered = true; };
            });
    }
    QVERIFY(returned);
    QCoreApplication::processEvents();
    QVERIFY(!delivered);
}

void BackgroundJobTest::releasingNeverWaitsForTheReleaseBefore()
{
    // A result whose freeing lasts until the test lets it end.
    struct Slow {
        std::shared_future<void> gate;
        std::atomic<bool>* freed;
        ~Slow()
        {
            gate.wait();
            *freed = true;
        }
    };
    std::promise<void> open;
    std::atomic<bool> freed = false;
    std::jthread first = ReleaseApart(std::make_shared<const Slow>(open.get_future().share(), &freed), {});
    // The next result replaces it while it is still being freed.
    auto second = std::async(std::launch::async, [&] {
        return ReleaseApart(std::make_shared<const int>(0), std::move(first));
    });
    const bool returned = second.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    const bool freedEarly = freed;
    open.set_value();
    QVERIFY(returned);
    QVERIFY(!freedEarly);
    // The second's thread ends once the first has.
    second.get().join();
    QVERIFY(freed);
}

QTEST_GUILESS_MAIN(BackgroundJobTest)
#include "analysis_job_test.moc"

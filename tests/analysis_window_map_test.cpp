// The map tab: its faulted cells and a long map cancelled.

#include "tests/analysis_window_fixture.h"

class MapTabTest : public AnalysisWindowFixture {
    Q_OBJECT

private slots:
    void mapShowsFaultedCellsAsSuch();
    void longMapCanBeCancelledWhileTheWindowAnswers();
};

// Half the grid lies upwind of the stack, where the model faults: those cells
// are no data, counted in the note, and the greatest concentration is the
// library's among the others.
void MapTabTest::mapShowsFaultedCellsAsSuch()
{
    typeScenario(Typed());
    showPage(Page::Map);
    type("mapXFromEdit", "-1000");
    type("mapXToEdit", "2000");
    type("mapXStepEdit", "100");
    type("mapYFromEdit", "-300");
    type("mapYToEdit", "300");
    type("mapYStepEdit", "50");
    QVERIFY(calculate());

    const GridLayout layout{-1000, 2000, 100, -300, 300, 50, 0};
    const Grid grid = ComputeGrid(ScenarioOf(Typed()), layout);
    std::size_t faulted = 0;
    std::size_t peak = 0;
    for (std::size_t cell = 0; cell < grid.cells(); ++cell) {
        if (grid.fault[cell] != 0)
            ++faulted;
        else if (grid.concentration[cell] > grid.concentration[peak] || grid.fault[peak] != 0)
            peak = cell;
    }
    QVERIFY(faulted > 0);
    const QChar separator = LocaleDecimalSeparator();
    QCOMPARE(find<QLabel>("mapNoteLabel")->text(),
             QStringLiteral("В %1 узлах модель дала ошибку «Invalid floating point operation»: "
                            "на карте они не закрашены.")
                 .arg(faulted));
    const QString summary = find<QLabel>("mapSummaryLabel")->text();
    QVERIFY2(summary.contains(
                 QStringLiteral("Наибольшая концентрация %1 мкг/м3 в точке x = %2 м, y = %3 м.")
                     .arg(FormatResult(grid.concentration[peak], separator),
                          FormatDistance(grid.x[peak % grid.x.size()], separator),
                          FormatDistance(grid.y[peak / grid.x.size()], separator))),
             qPrintable(summary));
}

// Ten million cells take seconds on this machine: the progress bar moves, the
// window answers every event in time, and "Отмена" stops the work with
// nothing shown.
void MapTabTest::longMapCanBeCancelledWhileTheWindowAnswers()
{
    typeScenario(Typed());
    showPage(Page::Map);
    type("mapXFromEdit", "1");
    type("mapXToEdit", "10000");
    type("mapXStepEdit", "1");
    type("mapYFromEdit", "-500");
    type("mapYToEdit", "499");
    type("mapYStepEdit", "1");

    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer ticker;
    ticker.setInterval(5);
    connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });

    auto* progress = find<QProgressBar>("progressBar");
    auto* cancel = find<QPushButton>("cancelButton");
    QTest::mouseClick(find<QPushButton>("runButton"), Qt::LeftButton);
    QVERIFY(cancel->isEnabled());
    clock.start();
    ticker.start();
    QVERIFY(QTest::qWaitFor([&] { return progress->value() > 0; }, 20000));
    QTest::qWait(200);
    QVERIFY2(progress->value() < progress->maximum(), "done before it could be cancelled");
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return find<QPushButton>("runButton")->isEnabled(); }, 10000));
    ticker.stop();

#ifdef __SANITIZE_ADDRESS__
    // The sanitizers make every event handler several times slower: there
    // only a window that stops answering fails.
    constexpr qint64 kLongestWait = 200;
#else
    constexpr qint64 kLongestWait = 50;
#endif
    QVERIFY2(longest <= kLongestWait,
             qPrintable(QStringLiteral("an event waited %1 ms").arg(longest)));
    QCOMPARE(find<QLabel>("messageLabel")->text(), QStringLiteral("Расчёт прерван."));
    QVERIFY(!cancel->isEnabled());
    QVERIFY(!find<QPushButton>("saveResultsButton")->isEnabled());
    QVERIFY(find<QLabel>("mapSummaryLabel")->text().isEmpty());
}

WINDOW_TEST(MapTabTest)

#include "analysis_window_map_test.moc"

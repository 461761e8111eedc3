// The profile tab: its maximum, its read-out and its faults.

#include "tests/analysis_window_fixture.h"

class ProfileTabTest : public AnalysisWindowFixture {
    Q_OBJECT

private slots:
    void profileShowsTheLibrarysMaximum_data();
    void profileShowsTheLibrarysMaximum();
    void hoverReadsOutTheMaximum();
    void profileWithoutValuesSaysWhy();
};

void ProfileTabTest::profileShowsTheLibrarysMaximum_data()
{
    QTest::addColumn<Typed>("typed");
    Typed reference;
    QTest::newRow("reference stack") << reference;
    Typed rural = reference;
    rural.rural = true;
    rural.cls = QStringLiteral("F");
    rural.windSpeed = QStringLiteral("2");
    rural.receptorHeight = QStringLiteral("10");
    QTest::newRow("rural, stable, elevated receptor") << rural;
    Typed off = reference;
    off.crosswind = QStringLiteral("150");
    off.limit = QStringLiteral("50");
    QTest::newRow("off the axis, with a limit") << off;
    Typed comma = reference;
    comma.stackHeight = QStringLiteral("62,7");
    comma.exitVelocity = QStringLiteral("12.5");
    comma.limit = QStringLiteral("150,5");
    QTest::newRow("either decimal mark") << comma;
    Typed near = reference;
    near.from = QStringLiteral("800");
    near.to = QStringLiteral("900");
    near.limit = QStringLiteral("500");
    QTest::newRow("range past the maximum: at its start") << near;
    Typed unstable = reference;
    unstable.cls = QStringLiteral("A");
    unstable.windSpeed = QStringLiteral("1");
    unstable.limit = QStringLiteral("1000");
    QTest::newRow("unstable, light wind") << unstable;
}

void ProfileTabTest::profileShowsTheLibrarysMaximum()
{
    QFETCH(Typed, typed);
    typeScenario(typed);
    showPage(Page::Profile);
    QVERIFY(calculate());

    const Scenario scenario = ScenarioOf(typed);
    const double y = Read(typed.crosswind);
    const double z = Read(typed.receptorHeight);
    const double from = Read(typed.from);
    const double to = Read(typed.to);
    const Maximum maximum = FindMaximum(scenario, from, to, y, z);
    const QChar separator = LocaleDecimalSeparator();
    QCOMPARE(find<QLabel>("profileMaximumLabel")->text(),
             MaximumLabel(maximum.x, maximum.concentration, separator));

    // The stretches above the limit, to the metre.
    const QString limitText = find<QLabel>("profileLimitLabel")->text();
    if (typed.limit.isEmpty()) {
        QVERIFY(limitText.isEmpty());
    } else {
        const std::vector<Stretch> stretches =
            Exceedances(scenario, from, to, y, z, Read(typed.limit));
        if (stretches.empty())
            QVERIFY2(limitText.contains(u"не достигается"), qPrintable(limitText));
        for (const Stretch& stretch : stretches) {
            const QString named = FormatDistance(stretch.from, separator) + QStringLiteral("–") +
                                  FormatDistance(stretch.to, separator) + QStringLiteral(" м");
            QVERIFY2(limitText.contains(named), qPrintable(limitText + " lacks " + named));
        }
    }

    // The mark sits at the maximum, on the curve that passes through it.
    QChart* chart = find<PlotView>("profileView")->chart();
    QScatterSeries* mark = nullptr;
    QXYSeries* curve = nullptr;
    for (QAbstractSeries* series : chart->series()) {
        if (auto* scatter = qobject_cast<QScatterSeries*>(series))
            mark = scatter;
        else if (auto* line = qobject_cast<QXYSeries*>(series); line && line->name() == u"D, 5 м/с")
            curve = line;
    }
    QVERIFY(mark != nullptr);
    QCOMPARE(mark->count(), 1);
    const QPointF at(maximum.x, static_cast<double>(maximum.concentration));
    QCOMPARE(mark->at(0), at);
    QVERIFY(chart->plotArea().contains(chart->mapToPosition(at, mark)));
    if (typed.cls == u"D" && typed.windSpeed == u"5") {
        QVERIFY(curve != nullptr);
        QVERIFY(curve->points().contains(at));
    }
}

// The user zooms in on the marked maximum by drawing a rectangle around it,
// and the pointer over it reads it out.
void ProfileTabTest::hoverReadsOutTheMaximum()
{
    typeScenario(Typed());
    QVERIFY(calculate());
    const Maximum maximum = FindMaximum(ScenarioOf(Typed()), 100, 50000, 0, 0);
    auto* view = find<PlotView>("profileView");
    QChart* chart = view->chart();
    QAbstractSeries* curve = chart->series().first();
    const QPointF at(maximum.x, static_cast<double>(maximum.concentration));
    const auto onScreen = [&] {
        return view->mapFromScene(chart->mapToScene(chart->mapToPosition(at, curve)));
    };
    const QPoint mark = onScreen();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, mark - QPoint(8, 40));
    QTest::mouseMove(view->viewport(), mark);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, mark + QPoint(8, 40));
    QTRY_VERIFY(onScreen() != mark);

    QTest::mouseMove(view->viewport(), onScreen());
    const QString expected =
        QStringLiteral("x = %1 м, %2 мкг/м3")
            .arg(FormatDistance(maximum.x, LocaleDecimalSeparator()),
                 FormatResult(maximum.concentration, LocaleDecimalSeparator()));
    QTRY_VERIFY2(window->statusBar()->currentMessage().contains(expected),
                 qPrintable(window->statusBar()->currentMessage()));

    // A double click shows the whole curve again.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, onScreen());
    QTRY_COMPARE(onScreen(), mark);
}

// A stack below the ground: the model faults at every distance. The window
// says so and draws no point, never a zero.
void ProfileTabTest::profileWithoutValuesSaysWhy()
{
    Typed sunk;
    sunk.stackHeight = QStringLiteral("-50");
    typeScenario(sunk);
    QVERIFY(calculate());
    QCOMPARE(find<QLabel>("profileMaximumLabel")->text(),
             QStringLiteral("Максимума нет: модель даёт ошибку на всех расстояниях: "
                            "Invalid floating point operation."));
    QVERIFY2(
        find<QLabel>("profileNoteLabel")->text().contains(u"«Invalid floating point operation»"),
        qPrintable(find<QLabel>("profileNoteLabel")->text()));
    for (QAbstractSeries* series : find<PlotView>("profileView")->chart()->series())
        if (auto* line = qobject_cast<QXYSeries*>(series))
            for (const QPointF& point : line->points())
                QVERIFY2(!std::isfinite(point.y()) || point.y() != 0, "a fault drawn as zero");
}

WINDOW_TEST(ProfileTabTest)

#include "analysis_window_profile_test.moc"

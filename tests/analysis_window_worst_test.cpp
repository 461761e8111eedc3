// The worst-weather tab: its table of maxima and its worst case.

#include "tests/analysis_window_fixture.h"

class WorstTabTest : public AnalysisWindowFixture {
    Q_OBJECT

private slots:
    void worstHighlightsTheLibrarysWorstCase_data();
    void worstHighlightsTheLibrarysWorstCase();
};

void WorstTabTest::worstHighlightsTheLibrarysWorstCase_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("limit");
    QTest::newRow("every class") << "Все классы"
                                 << "500";
    QTest::newRow("class D alone") << "D"
                                   << "";
}

void WorstTabTest::worstHighlightsTheLibrarysWorstCase()
{
    QFETCH(QString, cls);
    QFETCH(QString, limit);
    Typed typed;
    typed.cls = cls;
    typed.limit = limit;
    typeScenario(typed);
    showPage(Page::Worst);
    QVERIFY(calculate());

    std::vector<StabilityClass> classes{"A", "B", "C", "D", "E", "F"};
    if (cls.size() == 1)
        classes = {cls.toStdString()};
    const WorstWeather expected =
        FindWorstWeather(ScenarioOf(typed), classes, {}, 100, 50000, 0, 0);
    QVERIFY(expected.worst.has_value());
    const QChar separator = LocaleDecimalSeparator();

    auto* table = find<QTableWidget>("worstTable");
    QCOMPARE(table->columnCount(), static_cast<int>(classes.size()));
    std::size_t seen = 0;
    std::size_t highlighted = 0;
    const QBrush plain = QTableWidgetItem().background();
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            const QTableWidgetItem* item = table->item(row, column);
            QVERIFY(item != nullptr);
            // A wind the class does not meet: no case, nothing to select.
            if (!item->data(Qt::UserRole).isValid()) {
                QVERIFY(item->text().isEmpty());
                QCOMPARE(item->flags(), Qt::NoItemFlags);
                continue;
            }
            const auto index = item->data(Qt::UserRole).toULongLong();
            QVERIFY(index < expected.cases.size());
            const WeatherCase& entry = expected.cases[index];
            QCOMPARE(table->horizontalHeaderItem(column)->text(),
                     QString::fromStdString(entry.cls));
            QCOMPARE(table->verticalHeaderItem(row)->text(),
                     ShortestText(entry.windSpeed, separator) + QStringLiteral(" м/с"));
            QVERIFY(entry.maximum.has_value());
            QCOMPARE(item->text(), FormatResult(entry.maximum->concentration, separator) + u'\n' +
                                       FormatDistance(entry.maximum->x, separator) +
                                       QStringLiteral(" м"));
            const bool marked = item->background() != plain;
            QCOMPARE(marked, index == *expected.worst);
            QCOMPARE(item->font().bold(), index == *expected.worst);
            highlighted += marked ? 1 : 0;
            ++seen;
        }
    }
    QCOMPARE(seen, expected.cases.size());
    QCOMPARE(highlighted, std::size_t(1));

    const WeatherCase& worst = expected.cases[*expected.worst];
    QVERIFY(find<QLabel>("worstSummaryLabel")
                ->text()
                .contains(MaximumLabel(worst.maximum->x, worst.maximum->concentration, separator)));
    const Averages averages = ScaledAverages(worst.maximum->concentration);
    auto* scaled = find<QTableWidget>("averagesTable");
    const long double values[] = {averages.oneHour, averages.threeHour, averages.eightHour,
                                  averages.day, averages.annual};
    for (int column = 0; column < 5; ++column)
        QCOMPARE(scaled->item(1, column)->text(), FormatResult(values[column], separator));

    // One curve per class, at its worst wind, and the overall worst marked.
    QChart* chart = find<PlotView>("worstView")->chart();
    QStringList curves;
    QScatterSeries* mark = nullptr;
    for (QAbstractSeries* series : chart->series()) {
        if (auto* scatter = qobject_cast<QScatterSeries*>(series))
            mark = scatter;
        else if (qobject_cast<QXYSeries*>(series) && series->name().contains(u"м/с"))
            curves << series->name();
    }
    QCOMPARE(curves.size(), static_cast<qsizetype>(classes.size()));
    QVERIFY(curves.contains(QString::fromStdString(worst.cls) + QStringLiteral(", ") +
                            ShortestText(worst.windSpeed, separator) + QStringLiteral(" м/с")));
    QVERIFY(mark != nullptr);
    QCOMPARE(mark->at(0),
             QPointF(worst.maximum->x, static_cast<double>(worst.maximum->concentration)));
}

WINDOW_TEST(WorstTabTest)

#include "analysis_window_worst_test.moc"

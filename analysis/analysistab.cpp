#include "analysis/analysistab.h"

#include <QCoreApplication>
#include <QChart>
#include <QFileInfo>
#include <QVariant>

#include "charts/plotview.h"

QStringList AnalysisTab::resultFilters() const
{
    return {QStringLiteral("CSV (*.csv)"), QStringLiteral("JSON (*.json)")};
}

void AnalysisTab::saveReport(const QString&) const {}

void AnalysisTab::setUpChartView(PlotView* view)
{
    auto* chart = new QChart;
    chart->setTitle(QCoreApplication::translate("AnalysisTab", "Нажмите «Рассчитать»"));
    SetChart(view, chart);
    connect(view, &PlotView::hovered, this, &AnalysisTab::hovered);
}

void AnalysisTab::SetChart(PlotView* view, QChart* chart)
{
    // The view gives up the chart it showed without deleting it.
    QChart* shown = view->chart();
    view->setChart(chart);
    delete shown;
}

QString AnalysisTab::ResultKind(const QString& path, const QString& filter)
{
    // The extension typed decides; the filter chosen only when there is none
    // of the three.
    const QString kind = QFileInfo(path).suffix().toLower();
    if (kind == u"csv" || kind == u"json" || kind == u"asc")
        return kind;
    return filter.startsWith(QStringLiteral("JSON"))   ? QStringLiteral("json")
           : filter.startsWith(QStringLiteral("ESRI")) ? QStringLiteral("asc")
                                                       : QStringLiteral("csv");
}

#include "analysistab.h"

#include <QChart>
#include <QFileInfo>
#include <QVariant>

#include "plotview.h"

QStringList AnalysisTab::resultFilters() const
{
    return {QStringLiteral("CSV (*.csv)"), QStringLiteral("JSON (*.json)")};
}

void AnalysisTab::saveReport(const QString&) const {}

void AnalysisTab::MarkField(QWidget* field, const QString& message)
{
    if (!field->property("plainToolTip").isValid())
        field->setProperty("plainToolTip", field->toolTip());
    field->setProperty("fieldError", message);
    field->setToolTip(message + QStringLiteral("\n\n") +
                      field->property("plainToolTip").toString());
    field->setAccessibleDescription(message);
    // The style's own drawing of the rest of the control is kept.
    field->setStyleSheet(QStringLiteral("%1 { border: 2px solid #c00000; border-radius: 3px; }")
                             .arg(QString::fromLatin1(field->metaObject()->className())));
}

bool AnalysisTab::ClearMark(QWidget* field)
{
    if (!field->property("fieldError").isValid())
        return false;
    field->setProperty("fieldError", QVariant());
    field->setToolTip(field->property("plainToolTip").toString());
    field->setAccessibleDescription({});
    field->setStyleSheet({});
    return true;
}

std::optional<QString> AnalysisTab::MarkOf(const QWidget* field)
{
    const QVariant error = field->property("fieldError");
    if (!error.isValid())
        return std::nullopt;
    return error.toString();
}

void AnalysisTab::setUpChartView(PlotView* view)
{
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Нажмите «Рассчитать»"));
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

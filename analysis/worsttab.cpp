#include "analysis/worsttab.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>
#include <array>
#include <utility>

#include "app/assistant.h"
#include "charts/chartformat.h"
#include "charts/charts.h"
#include "analysis/fieldreader.h"
#include "formats/numbertext.h"
#include "formats/outputfile.h"
#include "analysis/resulttexts.h"
#include "report/stackreport.h"
#include "ui_worsttab.h"

namespace {

// The table of the scaled values at the size of its cells, so that it never
// needs a scroll bar.
void FitAveragesTable(QTableWidget* table)
{
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    for (int row = 0; row < table->rowCount(); ++row)
        height += table->rowHeight(row);
    int width = table->verticalHeader()->sizeHint().width() + 2 * table->frameWidth();
    for (int column = 0; column < table->columnCount(); ++column)
        width += table->columnWidth(column);
    table->setFixedSize(width, height);
}

// The classes share the width, none narrower than its widest cell.
void FitClassColumns(QTableWidget* table)
{
    int widest = 0;
    for (int column = 0; column < table->columnCount(); ++column)
        for (int row = 0; row < table->rowCount(); ++row)
            if (const QTableWidgetItem* item = table->item(row, column))
                widest = std::max(widest, QFontMetrics(item->font()).size(0, item->text()).width());
    table->horizontalHeader()->setMinimumSectionSize(
        widest + 2 * table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8);
    table->resizeRowsToContents();
}

QString CaseLabel(const WeatherCase& entry, QChar separator)
{
    return QCoreApplication::translate("WorstTab", "%1, %2 м/с")
        .arg(QString::fromStdString(entry.cls), ShortestText(entry.windSpeed, separator));
}

} // namespace

WorstTab::WorstTab(QWidget* parent) : AnalysisTab(parent), ui(std::make_unique<Ui::WorstTab>())
{
    ui->setupUi(this);
    ui->worstTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->worstTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->averagesTable->setRowCount(2);
    ui->averagesTable->setVerticalHeaderLabels({QCoreApplication::translate("WorstTab", "Множитель"),
                                                QCoreApplication::translate("WorstTab", "мкг/м3")});
    ui->averagesTable->setColumnCount(5);
    ui->averagesTable->setHorizontalHeaderLabels(
        {QCoreApplication::translate("WorstTab", "1 час"), QCoreApplication::translate("WorstTab", "3 часа"),
         QCoreApplication::translate("WorstTab", "8 часов"),
         QCoreApplication::translate("WorstTab", "24 часа"), QCoreApplication::translate("WorstTab", "Год")});
    ui->averagesTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->averagesTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FitAveragesTable(ui->averagesTable);
    ui->worstSplitter->setStretchFactor(0, 2);
    ui->worstSplitter->setStretchFactor(1, 3);
    setUpChartView(ui->worstView);
}

WorstTab::~WorstTab() = default;

std::optional<AnalysisRun> WorstTab::prepareRun(FieldReader& reader, const StackFields& stack,
                                                QChar separator)
{
    const Scenario scenario = stack.scenario(reader, false);
    const AxisRange range = stack.range(reader);
    const std::optional<double> limit = stack.limit(reader);
    if (!reader.ok())
        return std::nullopt;
    separator_ = separator;
    return AnalysisRun{QCoreApplication::translate("WorstTab", "Поиск наихудших условий…"), false,
                       [this, scenario, classes = stack.classes(), range,
                        limit](std::stop_token, const BackgroundJob::Progress&) {
                           auto analysis = std::make_shared<WorstAnalysis>(
                               AnalyseWorst(scenario, classes, range, limit));
                           return [this, analysis] { show(std::move(*analysis)); };
                       }};
}

void WorstTab::show(WorstAnalysis analysis)
{
    worst_ = std::move(analysis);
    const WorstAnalysis& shown = *worst_;
    showCases(shown);
    showAverages(shown);
    ui->worstLimitLabel->setText(LimitText(shown.limit, shown.exceeded, shown.range, separator_));
    ui->worstNoteLabel->setText(casesNote(shown.weather.cases));
    const ProfilePlotData data = worstPlot(shown);
    SetChart(ui->worstView, CreateProfileChart(data, DistanceSpansDecade(data)));
    emit commandsChanged();
}

// The table of the maxima, the worst case highlighted, and the summary of
// that case.
void WorstTab::showCases(const WorstAnalysis& shown)
{
    const QChar separator = separator_;
    const std::vector<WeatherCase>& cases = shown.weather.cases;

    // Wind speeds down, classes across.
    std::vector<double> winds;
    std::vector<StabilityClass> classes;
    for (const WeatherCase& entry : cases) {
        if (std::find(winds.begin(), winds.end(), entry.windSpeed) == winds.end())
            winds.push_back(entry.windSpeed);
        if (std::find(classes.begin(), classes.end(), entry.cls) == classes.end())
            classes.push_back(entry.cls);
    }
    std::sort(winds.begin(), winds.end());
    QTableWidget* table = ui->worstTable;
    table->clear();
    table->setRowCount(static_cast<int>(winds.size()));
    table->setColumnCount(static_cast<int>(classes.size()));
    QStringList rowNames;
    for (const double wind : winds)
        rowNames << ShortestText(wind, separator) + QCoreApplication::translate("WorstTab", " м/с");
    table->setVerticalHeaderLabels(rowNames);
    QStringList columnNames;
    for (const StabilityClass& cls : classes)
        columnNames << QString::fromStdString(cls);
    table->setHorizontalHeaderLabels(columnNames);

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const WeatherCase& entry = cases[i];
        const int row = static_cast<int>(std::find(winds.begin(), winds.end(), entry.windSpeed) -
                                         winds.begin());
        const int column = static_cast<int>(std::find(classes.begin(), classes.end(), entry.cls) -
                                            classes.begin());
        table->setItem(row, column, caseItem(entry, i, shown.weather.worst == i));
    }
    fillUnmetCases(rowNames, columnNames);
    FitClassColumns(table);
    showWorstCase(shown, winds, classes);
}

// The worst case's summary, and the table scrolled to its cell.
void WorstTab::showWorstCase(const WorstAnalysis& shown, const std::vector<double>& winds,
                             const std::vector<StabilityClass>& classes)
{
    const QChar separator = separator_;
    const std::vector<WeatherCase>& cases = shown.weather.cases;
    QTableWidget* table = ui->worstTable;
    if (shown.weather.worst) {
        const WeatherCase& worst = cases[*shown.weather.worst];
        ui->worstSummaryLabel->setText(
            QCoreApplication::translate("WorstTab", "Наихудшие условия: класс %1, ветер %2 м/с. %3")
                .arg(QString::fromStdString(worst.cls), ShortestText(worst.windSpeed, separator),
                     MaximumLabel(worst.maximum->x, worst.maximum->concentration, separator)));
        table->scrollToItem(
            table->item(static_cast<int>(std::find(winds.begin(), winds.end(), worst.windSpeed) -
                                         winds.begin()),
                        static_cast<int>(std::find(classes.begin(), classes.end(), worst.cls) -
                                         classes.begin())));
    } else {
        ui->worstSummaryLabel->setText(
            QCoreApplication::translate("WorstTab", "Ни при одной погоде максимум не найден."));
    }
}

// The cell of cases[i], the worst case's highlighted.
QTableWidgetItem* WorstTab::caseItem(const WeatherCase& entry, std::size_t i, bool worst) const
{
    const QChar separator = separator_;
    auto* item = new QTableWidgetItem;
    item->setData(Qt::UserRole, static_cast<qulonglong>(i));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (entry.maximum) {
        const QString concentration = FormatResult(entry.maximum->concentration, separator);
        const QString distance = FormatDistance(entry.maximum->x, separator);
        item->setText(QCoreApplication::translate("WorstTab", "%1\n%2 м").arg(concentration, distance));
        item->setToolTip(QCoreApplication::translate("WorstTab", "Класс %1, ветер %2 м/с: %3")
                             .arg(QString::fromStdString(entry.cls), ShortestText(entry.windSpeed, separator),
                                  MaximumLabel(entry.maximum->x, entry.maximum->concentration, separator)));
    } else {
        item->setText(QCoreApplication::translate("WorstTab", "нет значения"));
        item->setToolTip(QString::fromStdString(entry.error));
        item->setForeground(QColor(0x80, 0x80, 0x80));
    }
    if (worst) {
        item->setBackground(QColor(0xff, 0xd0, 0x60));
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
        item->setToolTip(QCoreApplication::translate("WorstTab", "Наихудший случай. ") + item->toolTip());
    }
    return item;
}

// A wind that a class does not meet in the screening meteorology.
void WorstTab::fillUnmetCases(const QStringList& rowNames, const QStringList& columnNames)
{
    QTableWidget* table = ui->worstTable;
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            if (table->item(row, column) != nullptr)
                continue;
            auto* none = new QTableWidgetItem;
            none->setFlags(Qt::NoItemFlags);
            none->setBackground(palette().color(QPalette::Window));
            none->setToolTip(
                QCoreApplication::translate("WorstTab", "Класс %1 при ветре %2 не рассматривается.")
                    .arg(columnNames[column], rowNames[row]));
            table->setItem(row, column, none);
        }
    }
}

// The worst maximum scaled to the longer periods.
void WorstTab::showAverages(const WorstAnalysis& shown)
{
    const QChar separator = separator_;
    const std::array<std::pair<double, long double>, 5> averages =
        shown.averages
            ? std::array<std::pair<double, long double>, 5>{{{1, shown.averages->oneHour},
                                                             {0.9, shown.averages->threeHour},
                                                             {0.7, shown.averages->eightHour},
                                                             {0.4, shown.averages->day},
                                                             {0.08, shown.averages->annual}}}
            : std::array<std::pair<double, long double>, 5>{};
    for (int column = 0; column < 5; ++column) {
        const auto [factor, value] = averages[static_cast<std::size_t>(column)];
        auto* factorItem =
            new QTableWidgetItem(shown.averages ? ShortestText(factor, separator) : QString());
        auto* valueItem =
            new QTableWidgetItem(shown.averages ? FormatResult(value, separator) : QString());
        factorItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valueItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui->averagesTable->setItem(0, column, factorItem);
        ui->averagesTable->setItem(1, column, valueItem);
    }
    FitAveragesTable(ui->averagesTable);
}

// What the table leaves out: the cases without a maximum, and the distances
// where the model faulted.
QString WorstTab::casesNote(const std::vector<WeatherCase>& cases) const
{
    const QChar separator = separator_;
    QStringList errors;
    std::size_t faultedMetres = 0;
    for (const WeatherCase& entry : cases) {
        if (entry.maximum)
            faultedMetres += entry.maximum->faulted;
        else
            errors << QStringLiteral("%1: %2").arg(CaseLabel(entry, separator),
                                                   QString::fromStdString(entry.error));
    }
    QStringList notes;
    if (!errors.isEmpty())
        notes << QCoreApplication::translate("WorstTab", "Максимум не найден: %1.")
                     .arg(errors.join(QStringLiteral("; ")));
    if (faultedMetres > 0)
        notes << QCoreApplication::translate("WorstTab",
                                             "Максимумы искались без тех расстояний, где модель даёт ошибку "
                                             "(всего %1 м по всем случаям).")
                     .arg(faultedMetres);
    return notes.join(u' ');
}

// Each class's curve at its worst wind, the worst maximum marked.
ProfilePlotData WorstTab::worstPlot(const WorstAnalysis& shown) const
{
    const QChar separator = separator_;
    const std::vector<WeatherCase>& cases = shown.weather.cases;
    ProfilePlotData data;
    data.title = QCoreApplication::translate("WorstTab", "Каждый класс при его наихудшей скорости ветра");
    for (const WorstAnalysis::ClassCurve& curve : shown.curves)
        data.curves.push_back({CaseLabel(cases[curve.caseIndex], separator), curve.points});
    if (shown.weather.worst) {
        const WeatherCase& worst = cases[*shown.weather.worst];
        data.mark =
            MarkData{worst.maximum->x, worst.maximum->concentration,
                     MaximumLabel(worst.maximum->x, worst.maximum->concentration, separator) +
                         QStringLiteral(" (%1)").arg(CaseLabel(worst, separator))};
    }
    data.limit = shown.limit;
    data.exceeded = shown.exceeded;
    data.separator = separator;
    return data;
}

void WorstTab::saveResults(const QString& path, const QString& filter) const
{
    const OutputStyle style{
        ResultKind(path, filter) == u"json" ? OutputFormat::Json : OutputFormat::Csv, u'.'};
    OutputFile file(path);
    WriteWorstWeather(file.stream(), style, worst_->weather,
                      AxisExceedanceOf(worst_->limit, worst_->exceeded));
    file.Commit();
}

void WorstTab::saveChart(const QString& path) const
{
    SaveChart(ui->worstView->chart(), path);
}

void WorstTab::saveReport(const QString& path) const
{
    const WorstAnalysis& shown = *worst_;
    WriteStackReport({shown.scenario, shown.range.from, shown.range.to, shown.range.y, shown.range.z,
                      shown.weather, shown.limit, shown.exceeded, separator_},
                     path);
}

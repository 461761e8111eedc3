#include "report/sitereport.h"

#include <QCoreApplication>
#include <QStringLiteral>
#include <cmath>
#include <utility>

#include "charts/charts.h"
#include "formats/numbertext.h"
#include "formats/outputformat.h"
#include "report/reportdocument.h"
#include "formats/siteresults.h"
#include "formats/weatherlisting.h"

namespace {

using Rows = std::vector<std::vector<QString>>;

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

class SiteReportWriter {
public:
    explicit SiteReportWriter(const SiteReport& report)
        : report_(report), site_(*report.site), options_(*report.options), results_(*report.results),
          sep_(report.separator), statistics_(SiteStatistics(options_)),
          document_(QCoreApplication::translate("Report", "Расчёт рассеивания выбросов площадки"))
    {
    }

    void Write(const QString& path)
    {
        SiteKeys();
        Sources();
        Receptors();
        Weather();
        Maxima();
        Limits();
        Top();
        Maps();
        Contributions();
        Methods();
        document_.Save(path);
    }

private:
    QString Number(double value) const { return ShortestText(value, sep_); }

    QString Concentration(double value) const { return TableConcentration(value, sep_); }

    void SiteKeys()
    {
        document_.Paragraph(QCoreApplication::translate(
                                "Report", "Файл погоды: %1. Источников: %2, приёмников в расчёте: %3.")
                                .arg(report_.weatherFile)
                                .arg(site_.sources.size())
                                .arg(results_.receptors.size()));
        document_.Heading(QCoreApplication::translate("Report", "Площадка"));
        const WeatherSite& w = site_.weather;
        const QString none = QCoreApplication::translate("Report", "не задана");
        const QString zone = (site_.weather.timeZone < 0 ? QStringLiteral("UTC−") : QStringLiteral("UTC+")) +
                             Number(std::abs(w.timeZone));
        document_.Table(
            {{QCoreApplication::translate("Report", "Величина"), false},
             {QCoreApplication::translate("Report", "Значение"), false}},
            {{QCoreApplication::translate("Report", "Местность"),
              site_.urban ? QCoreApplication::translate("Report", "городская")
                          : QCoreApplication::translate("Report", "сельская")},
             {QCoreApplication::translate("Report", "Высота измерения ветра, м"), Number(site_.windHeight)},
             {QCoreApplication::translate("Report", "Высота приёмников, м"), Number(site_.receptorHeight)},
             {QCoreApplication::translate("Report", "Широта, °"), w.latitude ? Number(*w.latitude) : none},
             {QCoreApplication::translate("Report", "Долгота, °"), w.longitude ? Number(*w.longitude) : none},
             {QCoreApplication::translate("Report", "Часовой пояс"), zone}});
    }

    void Sources()
    {
        document_.Heading(QCoreApplication::translate("Report", "Источники выброса"));
        Rows rows;
        for (const Source& s : site_.sources)
            rows.push_back({Text(s.name), Number(s.x), Number(s.y), Number(s.emission), Number(s.stackHeight),
                            Number(s.stackDiameter), Number(s.exitVelocity), Number(s.gasTemperature)});
        document_.Table({{QCoreApplication::translate("Report", "Источник"), false},
                         {QCoreApplication::translate("Report", "x, м")},
                         {QCoreApplication::translate("Report", "y, м")},
                         {QCoreApplication::translate("Report", "Выброс, г/с")},
                         {QCoreApplication::translate("Report", "Высота, м")},
                         {QCoreApplication::translate("Report", "Диаметр, м")},
                         {QCoreApplication::translate("Report", "Скорость газа, м/с")},
                         {QCoreApplication::translate("Report", "Температура газа, °C")}},
                        rows);
    }

    void Receptors()
    {
        document_.Heading(QCoreApplication::translate("Report", "Приёмники"));
        const ReceptorSlice& slice = results_.slice;
        QString count =
            QCoreApplication::translate("Report", "Приёмников в расчёте: %1").arg(results_.receptors.size());
        if (slice.begin != 0 || results_.receptors.size() != SiteReceptors(site_).size())
            count += QCoreApplication::translate("Report", " (часть сети: с %1-го по %2-й по порядку)")
                         .arg(slice.begin + 1)
                         .arg(slice.end);
        document_.Paragraph(count + u'.');
        if (site_.grid) {
            const GridLayout& g = *site_.grid;
            const std::size_t columns = GridAxis(g.xFrom, g.xTo, g.xStep, "x").size();
            const std::size_t rows = GridAxis(g.yFrom, g.yTo, g.yStep, "y").size();
            document_.Paragraph(QCoreApplication::translate(
                                    "Report",
                                    "Сетка: x от %1 до %2 м с шагом %3 м, y от %4 до %5 м с шагом %6 м — "
                                    "%7 × %8 = %9 узлов.")
                                    .arg(Number(g.xFrom), Number(g.xTo), Number(g.xStep), Number(g.yFrom),
                                         Number(g.yTo), Number(g.yStep))
                                    .arg(columns)
                                    .arg(rows)
                                    .arg(columns * rows));
        }
        if (site_.polar) {
            const PolarNetwork& p = *site_.polar;
            QString distances;
            for (const double d : p.distances)
                distances += (distances.isEmpty() ? QString() : QStringLiteral(", ")) + Number(d);
            document_.Paragraph(QCoreApplication::translate(
                                    "Report",
                                    "Полярная сеть: центр (%1; %2) м, %3 направлений от севера по часовой "
                                    "стрелке, расстояния %4 м — %5 приёмников.")
                                    .arg(Number(p.x), Number(p.y))
                                    .arg(p.directions)
                                    .arg(distances)
                                    .arg(std::size_t(p.directions) * p.distances.size()));
        }
        if (!site_.points.empty()) {
            document_.Paragraph(QCoreApplication::translate("Report", "Отдельные приёмники:"));
            Rows rows;
            for (const NamedReceptor& r : site_.points)
                rows.push_back({Text(r.name), Number(r.x), Number(r.y)});
            document_.Table({{QCoreApplication::translate("Report", "Приёмник"), false},
                             {QCoreApplication::translate("Report", "x, м")},
                             {QCoreApplication::translate("Report", "y, м")}},
                            rows);
        }
    }

    void Weather()
    {
        document_.Heading(QCoreApplication::translate("Report", "Погода"));
        const WeatherSummary& w = results_.weather;
        const QString none = QStringLiteral("—");
        document_.Table({{QCoreApplication::translate("Report", "Величина"), false},
                         {QCoreApplication::translate("Report", "Значение"), false}},
                        {{QCoreApplication::translate("Report", "Файл"), report_.weatherFile},
                         {QCoreApplication::translate("Report", "Первый час"),
                          w.first ? Text(DateHourText(w.first->date, w.first->hour)) : none},
                         {QCoreApplication::translate("Report", "Последний час"),
                          w.last ? Text(DateHourText(w.last->date, w.last->hour)) : none},
                         {QCoreApplication::translate("Report", "Часов"), QString::number(w.hours)},
                         {QCoreApplication::translate("Report", "Штилей"), QString::number(w.calm)},
                         {QCoreApplication::translate("Report", "Без данных"), QString::number(w.missing)},
                         {QCoreApplication::translate("Report", "В расчёте"),
                          QString::number(w.hours - w.calm - w.missing)}});
        document_.Subheading(QCoreApplication::translate("Report", "Часы по классам стабильности"));
        std::vector<ReportDocument::Column> columns;
        std::vector<QString> counts;
        static const char* const kClasses[] = {"A", "B", "C", "D", "E", "F"};
        for (std::size_t c = 0; c < w.classHours.size(); ++c) {
            columns.push_back({QString::fromLatin1(kClasses[c])});
            counts.push_back(QString::number(w.classHours[c]));
        }
        document_.Table(columns, {counts});
        WindRosePlotData rose;
        rose.title = QCoreApplication::translate("Report", "Роза ветров: %1").arg(report_.weatherFile);
        rose.rose = CountWindRose(*report_.hours);
        rose.separator = sep_;
        document_.Chart(CreateWindRoseChart(rose), QSizeF(760, 560), 0.8);
    }

    void Maxima()
    {
        document_.Heading(QCoreApplication::translate("Report", "Наибольшие значения"));
        document_.Paragraph(QCoreApplication::translate(
            "Report", "Для каждой величины — наибольшее значение среди приёмников (концентрации "
                      "в мкг/м3, превышения — число блоков), где оно и когда кончается его блок."));
        Rows rows;
        for (const Statistic& statistic : statistics_) {
            const std::optional<std::size_t> best = GreatestReceptor(results_, statistic);
            if (!best) {
                rows.push_back({Text(statistic.name), QCoreApplication::translate("Report", "нет блоков")});
                continue;
            }
            const SiteReceptor& r = results_.receptors[*best];
            const ReceptorStatistics& values = results_.statistics[*best];
            const double value = *StatisticValue(values, statistic);
            QString end;
            if (statistic.kind == Statistic::Kind::Rank)
                end = Text(BlockEndText(values.periods[statistic.period].ranks[statistic.index]->end));
            rows.push_back({Text(statistic.name),
                            statistic.kind == Statistic::Kind::Exceedances
                                ? QString::number(static_cast<qulonglong>(value))
                                : Concentration(value),
                            Text(r.name), Number(r.x), Number(r.y), end});
        }
        document_.Table({{QCoreApplication::translate("Report", "Величина"), false},
                         {QCoreApplication::translate("Report", "Значение")},
                         {QCoreApplication::translate("Report", "Приёмник"), false},
                         {QCoreApplication::translate("Report", "x, м")},
                         {QCoreApplication::translate("Report", "y, м")},
                         {QCoreApplication::translate("Report", "Конец блока"), false}},
                        rows);
    }

    void Limits()
    {
        if (options_.limits.empty())
            return;
        document_.Heading(QCoreApplication::translate("Report", "Превышения пределов"));
        Rows rows;
        for (const Statistic& statistic : statistics_) {
            if (statistic.kind != Statistic::Kind::Exceedances)
                continue;
            const int period = options_.periods[statistic.period];
            std::size_t receptors = 0;
            for (const ReceptorStatistics& values : results_.statistics)
                receptors += StatisticValue(values, statistic).value_or(0) > 0;
            const std::optional<std::size_t> best = GreatestReceptor(results_, statistic);
            std::vector<QString> row = {Text(PeriodName(period)), Number(options_.limits.at(period)),
                                        QString::number(receptors)};
            const double most = best ? *StatisticValue(results_.statistics[*best], statistic) : 0;
            row.push_back(QString::number(static_cast<qulonglong>(most)));
            if (best && most > 0) {
                const SiteReceptor& r = results_.receptors[*best];
                row.push_back(r.name.empty() ? QStringLiteral("(%1; %2)").arg(Number(r.x), Number(r.y))
                                             : QStringLiteral("%1 (%2; %3)").arg(Text(r.name), Number(r.x),
                                                                                 Number(r.y)));
            }
            rows.push_back(std::move(row));
        }
        document_.Table({{QCoreApplication::translate("Report", "Период"), false},
                         {QCoreApplication::translate("Report", "Предел, мкг/м3")},
                         {QCoreApplication::translate("Report", "Приёмников с превышениями")},
                         {QCoreApplication::translate("Report", "Наибольшее число блоков не ниже предела")},
                         {QCoreApplication::translate("Report", "Где, м"), false}},
                        rows);
    }

    void Top()
    {
        document_.Heading(
            QCoreApplication::translate("Report", "Десять наибольших значений каждого периода"));
        for (std::size_t p = 0; p < options_.periods.size(); ++p) {
            const bool whole = options_.periods[p] == kWholePeriod;
            document_.Subheading(
                whole ? QCoreApplication::translate("Report", "period: наибольшие средние за весь срок")
                      : Text(PeriodName(options_.periods[p])));
            Rows rows;
            for (std::size_t i = 0; i < results_.top[p].size(); ++i) {
                const TopValue& value = results_.top[p][i];
                const SiteReceptor& r = results_.receptors[value.receptor];
                std::vector<QString> row = {QString::number(i + 1), Text(r.name), Number(r.x), Number(r.y)};
                if (!whole)
                    row.push_back(Text(BlockEndText(value.end)));
                row.push_back(Concentration(value.concentration));
                rows.push_back(std::move(row));
            }
            std::vector<ReportDocument::Column> columns = {
                {QCoreApplication::translate("Report", "№")},
                {QCoreApplication::translate("Report", "Приёмник"), false},
                {QCoreApplication::translate("Report", "x, м")},
                {QCoreApplication::translate("Report", "y, м")}};
            if (!whole)
                columns.push_back({QCoreApplication::translate("Report", "Конец блока"), false});
            columns.push_back({ConcentrationTitle()});
            document_.Table(columns, rows);
        }
    }

    // Each period's highest value (its rank 1) and the period mean.
    std::vector<const Statistic*> MappedStatistics() const
    {
        std::vector<const Statistic*> mapped;
        for (const Statistic& statistic : statistics_) {
            const bool rank1 = statistic.kind == Statistic::Kind::Rank && options_.ranks[statistic.index] == 1;
            if (rank1 || statistic.kind == Statistic::Kind::Mean)
                mapped.push_back(&statistic);
        }
        return mapped;
    }

    void Maps()
    {
        bool headed = false;
        for (const Statistic* statistic : MappedStatistics()) {
            std::optional<Grid> grid = StatisticGrid(site_, results_, *statistic);
            if (!grid)
                continue;
            if (!headed) {
                document_.Heading(QCoreApplication::translate("Report", "Карты"));
                document_.Paragraph(QCoreApplication::translate(
                    "Report", "Наибольшее значение каждого периода и среднее за весь срок на "
                              "сетке площадки; источники отмечены треугольниками, наибольшее "
                              "значение среди всех приёмников — звездой."));
                headed = true;
            }
            MapPlotData data;
            data.title = QCoreApplication::translate("Report", "%1, мкг/м3").arg(Text(statistic->name));
            data.sharedGrid = std::make_shared<const Grid>(std::move(*grid));
            data.separator = sep_;
            const auto limit = options_.limits.find(options_.periods[statistic->period]);
            if (limit != options_.limits.end())
                data.limit = limit->second;
            for (const Source& source : site_.sources)
                data.sources.push_back({source.x, source.y, Text(source.name)});
            if (const std::optional<std::size_t> best = GreatestReceptor(results_, *statistic)) {
                const SiteReceptor& r = results_.receptors[*best];
                QString name =
                    QCoreApplication::translate("Report", "Наибольшее %1 мкг/м3")
                        .arg(Concentration(*StatisticValue(results_.statistics[*best], *statistic)));
                if (!r.name.empty())
                    name += QStringLiteral(" (%1)").arg(Text(r.name));
                data.greatest = MapMark{r.x, r.y, name};
            }
            document_.Chart(CreateMapChart(data), QSizeF(900, 640), 0.92, ReportDocument::Drawing::Raster);
        }
    }

    void Contributions()
    {
        document_.Heading(QCoreApplication::translate("Report", "Вклады источников в наибольшие значения"));
        document_.Paragraph(QCoreApplication::translate(
            "Report", "Доля каждого источника, мкг/м3, в наибольшем значении каждого периода "
                      "(в приёмнике и блоке первого из десяти наибольших)."));
        std::vector<ReportDocument::Column> columns = {
            {QCoreApplication::translate("Report", "Источник"), false}};
        for (const int period : options_.periods)
            columns.push_back({Text(PeriodName(period))});
        Rows rows;
        for (std::size_t s = 0; s < site_.sources.size(); ++s) {
            std::vector<QString> row = {Text(site_.sources[s].name)};
            for (const std::vector<double>& period : results_.contributions)
                row.push_back(s < period.size() ? Concentration(period[s]) : QString());
            rows.push_back(std::move(row));
        }
        document_.Table(columns, rows);
        for (std::size_t p = 0; p < options_.periods.size() && p < results_.contributions.size(); ++p) {
            const std::vector<double>& shares = results_.contributions[p];
            if (shares.empty())
                continue;
            ContributionPlotData data;
            data.title = QCoreApplication::translate("Report", "Вклады источников, %1")
                             .arg(Text(PeriodName(options_.periods[p])));
            for (std::size_t s = 0; s < shares.size() && s < site_.sources.size(); ++s)
                data.shares.emplace_back(Text(site_.sources[s].name), shares[s]);
            data.separator = sep_;
            const double height = 170 + 40 * double(data.shares.size());
            document_.Chart(CreateContributionChart(data), QSizeF(900, height), 0.85);
        }
    }

    void Methods()
    {
        document_.Heading(QCoreApplication::translate("Report", "Модель и методы"));
        document_.Paragraph(QCoreApplication::translate(
            "Report",
            "Концентрация каждого часа в каждом приёмнике — сумма вкладов всех источников по гауссовой "
            "модели "
            "факела: степенной профиль скорости ветра с высотой, понижение факела у устья трубы, подъём "
            "факела "
            "по формулам Бриггса, коэффициенты рассеяния Пасквилла — Гиффорда в форме ISC3, отражение от "
            "земли "
            "и от верхней границы слоя перемешивания. Где погода не даёт класса стабильности, он оценён по "
            "методу Тёрнера (индекс чистой радиации по высоте солнца, облачности и высоте нижней границы "
            "облаков). Штили и часы без данных не входят в расчёт, как в правилах EPA для штилей: среднее "
            "блока — сумма его часов, делённая на большее из числа часов без штилей и пропусков и 75 % часов "
            "блока. Блоки 3, 8 и 24 часов — часы каждых суток по часам; period — среднее за весь срок "
            "погоды."));
    }

    const SiteReport& report_;
    const Site& site_;
    const SiteRunOptions& options_;
    const SiteResults& results_;
    QChar sep_;
    std::vector<Statistic> statistics_;
    ReportDocument document_;
};

} // namespace

void WriteSiteReport(const SiteReport& report, const QString& path)
{
    SiteReportWriter(report).Write(path);
}

#include "report/stackreport.h"

#include <QCoreApplication>
#include <QStringLiteral>

#include "app/assistant.h"
#include "formats/numbertext.h"
#include "formats/outputformat.h"
#include "report/reportdocument.h"
#include "report/stackprofile.h"

namespace {

using Rows = std::vector<std::vector<QString>>;

QString Terrain(UrbanFlag urban)
{
    return urban ? QCoreApplication::translate("Report", "городская")
                 : QCoreApplication::translate("Report", "сельская");
}

// The stretches at or above the limit: "от 500 до 1 200 м" rows.
void ExceededStretches(ReportDocument& document, const StackReport& report, const QString& what)
{
    if (!report.limit)
        return;
    const QChar sep = report.separator;
    const QString limit = ShortestText(*report.limit, sep);
    if (report.exceeded.empty()) {
        document.Paragraph(
            QCoreApplication::translate("Report", "%1 нигде не достигает предельного значения %2 мкг/м3.")
                .arg(what, limit));
        return;
    }
    document.Paragraph(
        QCoreApplication::translate("Report", "Участки оси, где %1 не ниже предельного значения %2 мкг/м3:")
            .arg(what.toLower(), limit));
    Rows rows;
    for (const Stretch& s : report.exceeded)
        rows.push_back({ShortestText(s.from, sep), ShortestText(s.to, sep)});
    document.Table(
        {{QCoreApplication::translate("Report", "От, м")}, {QCoreApplication::translate("Report", "До, м")}},
        rows);
}

void ScenarioTable(ReportDocument& document, const StackReport& report, bool weather)
{
    const QChar sep = report.separator;
    const Scenario& s = report.scenario;
    const auto number = [&](double value) { return ShortestText(value, sep); };
    Rows rows = {
        {QCoreApplication::translate("Report", "Мощность выброса, г/с"), number(s.emission)},
        {QCoreApplication::translate("Report", "Высота трубы, м"), number(s.stackHeight)},
        {QCoreApplication::translate("Report", "Диаметр устья, м"), number(s.stackDiameter)},
        {QCoreApplication::translate("Report", "Скорость выхода газа, м/с"), number(s.exitVelocity)},
        {QCoreApplication::translate("Report", "Температура газа, °C"), number(s.gasTemperature)},
        {QCoreApplication::translate("Report", "Температура воздуха, °C"), number(s.airTemperature)},
    };
    if (weather) {
        rows.push_back(
            {QCoreApplication::translate("Report", "Класс стабильности"), QString::fromStdString(s.cls)});
        rows.push_back({QCoreApplication::translate("Report", "Скорость ветра, м/с"), number(s.windSpeed)});
    }
    rows.push_back({QCoreApplication::translate("Report", "Высота измерения ветра, м"),
                    number(s.windHeight == 0 ? 10 : s.windHeight)});
    rows.push_back({QCoreApplication::translate("Report", "Местность"), Terrain(s.urban)});
    rows.push_back({QCoreApplication::translate("Report", "Смещение от оси y, м"), number(report.y)});
    rows.push_back({QCoreApplication::translate("Report", "Высота приёмника z, м"), number(report.z)});
    rows.push_back({QCoreApplication::translate("Report", "Расстояния, м"),
                    QCoreApplication::translate("Report", "от %1 до %2, каждый целый метр")
                        .arg(number(report.from), number(report.to))});
    if (report.limit)
        rows.push_back(
            {QCoreApplication::translate("Report", "Предельное значение, мкг/м3"), number(*report.limit)});
    document.Table({{QCoreApplication::translate("Report", "Величина"), false},
                    {QCoreApplication::translate("Report", "Значение"), false}},
                   rows);
}

void MaximumSection(ReportDocument& document, const StackReport& report, const Maximum& maximum)
{
    const QChar sep = report.separator;
    document.Heading(QCoreApplication::translate("Report", "Наибольшая концентрация"));
    document.Paragraph(
        QCoreApplication::translate("Report",
                                    "Наибольшая концентрация %1 мкг/м3 на расстоянии %2 м от источника.")
            .arg(TableConcentration(maximum.concentration, sep), ShortestText(maximum.x, sep)));
    if (maximum.faulted > 0)
        document.Paragraph(QCoreApplication::translate(
                               "Report", "Модель даёт ошибку на %1 целых метрах диапазона; максимум найден "
                                         "среди остальных.")
                               .arg(maximum.faulted));
    ExceededStretches(document, report, QCoreApplication::translate("Report", "Концентрация"));
}

void WorstSection(ReportDocument& document, const StackReport& report, const WorstWeather& weather)
{
    const QChar sep = report.separator;
    document.Heading(QCoreApplication::translate("Report", "Наихудшие условия погоды"));
    if (weather.worst) {
        const WeatherCase& worst = weather.cases[*weather.worst];
        document.Paragraph(
            QCoreApplication::translate(
                "Report", "Наихудшие условия: класс %1, ветер %2 м/с — наибольшая концентрация %3 мкг/м3 "
                          "на расстоянии %4 м от источника.")
                .arg(QString::fromStdString(worst.cls), ShortestText(worst.windSpeed, sep),
                     TableConcentration(worst.maximum->concentration, sep),
                     ShortestText(worst.maximum->x, sep)));
        const Averages a = ScaledAverages(worst.maximum->concentration);
        document.Subheading(
            QCoreApplication::translate("Report", "Оценки для других времён осреднения (множители EPA)"));
        document.Table({{QCoreApplication::translate("Report", "Время осреднения"), false},
                        {QCoreApplication::translate("Report", "Множитель")},
                        {ConcentrationTitle()}},
                       {{QCoreApplication::translate("Report", "1 час"), ShortestText(1, sep),
                         TableConcentration(a.oneHour, sep)},
                        {QCoreApplication::translate("Report", "3 часа"), ShortestText(0.9, sep),
                         TableConcentration(a.threeHour, sep)},
                        {QCoreApplication::translate("Report", "8 часов"), ShortestText(0.7, sep),
                         TableConcentration(a.eightHour, sep)},
                        {QCoreApplication::translate("Report", "24 часа"), ShortestText(0.4, sep),
                         TableConcentration(a.day, sep)},
                        {QCoreApplication::translate("Report", "год"), ShortestText(0.08, sep),
                         TableConcentration(a.annual, sep)}});
    } else {
        document.Paragraph(QCoreApplication::translate(
            "Report", "Ни в одном случае максимум не найден: модель даёт ошибку на всех "
                      "расстояниях."));
    }
    document.Subheading(QCoreApplication::translate("Report", "Максимум каждого класса и скорости ветра"));
    Rows rows;
    for (const WeatherCase& c : weather.cases) {
        std::vector<QString> row = {QString::fromStdString(c.cls), ShortestText(c.windSpeed, sep)};
        if (c.maximum) {
            row.push_back(ShortestText(c.maximum->x, sep));
            row.push_back(TableConcentration(c.maximum->concentration, sep));
            row.push_back(c.maximum->faulted > 0
                              ? QCoreApplication::translate("Report", "ошибка модели на %1 м диапазона")
                                    .arg(c.maximum->faulted)
                              : QString());
        } else {
            row.push_back(QString());
            row.push_back(QString());
            row.push_back(QString::fromStdString(c.error));
        }
        rows.push_back(std::move(row));
    }
    document.Table({{QCoreApplication::translate("Report", "Класс"), false},
                    {QCoreApplication::translate("Report", "Ветер, м/с")},
                    {QCoreApplication::translate("Report", "Расстояние, м")},
                    {ConcentrationTitle()},
                    {QCoreApplication::translate("Report", "Примечание"), false}},
                   rows, weather.worst ? int(*weather.worst) : -1);
    if (weather.worst)
        ExceededStretches(document, report,
                          QCoreApplication::translate("Report", "При наихудших условиях концентрация"));
}

} // namespace

void WriteStackReport(const StackReport& report, const QString& path)
{
    const auto* maximum = std::get_if<Maximum>(&report.result);
    const auto* worst = std::get_if<WorstWeather>(&report.result);
    ReportDocument document(
        maximum ? QCoreApplication::translate("Report", "Наибольшая концентрация от одного источника")
                : QCoreApplication::translate("Report", "Наихудшие условия погоды для одного источника"));
    document.Heading(QCoreApplication::translate("Report", "Исходные данные"));
    ScenarioTable(document, report, maximum != nullptr);
    ProfilePlotData plot;
    if (maximum) {
        MaximumSection(document, report, *maximum);
        plot = MaximumPlot(report.scenario, report.from, report.to, report.y, report.z, *maximum, report.separator);
    } else {
        WorstSection(document, report, *worst);
        plot = WorstWeatherPlot(report.scenario, *worst, report.from, report.to, report.y, report.z,
                                report.separator);
    }
    // No worst case, no limit's line: it would be drawn with no curve to cross.
    if (maximum || worst->worst) {
        plot.limit = report.limit;
        plot.exceeded = report.exceeded;
    }
    document.Heading(QCoreApplication::translate("Report", "Концентрация на оси факела"));
    document.Chart(ProfileChart(plot), QSizeF(900, 600));

    document.Heading(QCoreApplication::translate("Report", "Модель и методы"));
    document.Paragraph(QCoreApplication::translate(
        "Report",
        "Концентрация рассчитана по гауссовой модели факела: степенной профиль скорости ветра с высотой, "
        "понижение факела у устья трубы, подъём факела по формулам Бриггса, коэффициенты рассеяния "
        "Пасквилла — Гиффорда в форме ISC3, отражение от земли и от верхней границы слоя перемешивания. "
        "Наибольшая концентрация найдена среди всех целых метров диапазона расстояний: ветвями и границами "
        "по участкам оси, с тем же результатом, что и расчёт в каждом метре."));
    if (worst)
        document.Paragraph(
            QCoreApplication::translate(
                "Report",
                "Наихудшие условия — класс стабильности и скорость ветра с наибольшим максимумом среди "
                "сочетаний полной метеорологии SCREEN3; оценки для 3, 8 и 24 часов и года — часовое "
                "значение, умноженное на %1, %2, %3 и %4 по скрининговым методикам EPA.")
                .arg(ShortestText(0.9, report.separator), ShortestText(0.7, report.separator),
                     ShortestText(0.4, report.separator), ShortestText(0.08, report.separator)));
    document.Save(path);
}

#include "analysis/profiletab.h"

#include <QCoreApplication>
#include <QSettings>
#include <utility>

#include "charts/charts.h"
#include "formats/errors.h"
#include "analysis/fieldreader.h"
#include "formats/numbertext.h"
#include "formats/outputfile.h"
#include "analysis/resulttexts.h"
#include "report/stackreport.h"
#include "ui_profiletab.h"

ProfileTab::ProfileTab(QWidget* parent) : AnalysisTab(parent), ui(std::make_unique<Ui::ProfileTab>())
{
    ui->setupUi(this);
    setUpChartView(ui->profileView);
    connect(ui->logScaleCheck, &QCheckBox::toggled, this, &ProfileTab::draw);
}

ProfileTab::~ProfileTab() = default;

std::optional<AnalysisRun> ProfileTab::prepareRun(FieldReader& reader, const StackFields& stack,
                                                  QChar separator)
{
    const Scenario scenario = stack.scenario(reader, true);
    const AxisRange range = stack.range(reader);
    const std::optional<double> limit = stack.limit(reader);
    if (!reader.ok())
        return std::nullopt;
    separator_ = separator;
    return AnalysisRun{QCoreApplication::translate("ProfileTab", "Расчёт профиля…"), false,
                       [this, scenario, range, limit](std::stop_token, const BackgroundJob::Progress&) {
                           auto analysis = std::make_shared<ProfileAnalysis>(
                               AnalyseProfile(scenario, range, limit));
                           return [this, analysis] { show(std::move(*analysis)); };
                       }};
}

void ProfileTab::show(ProfileAnalysis analysis)
{
    profile_ = std::move(analysis);
    const ProfileAnalysis& shown = *profile_;
    const QChar separator = separator_;
    if (shown.maximum)
        ui->profileMaximumLabel->setText(
            MaximumLabel(shown.maximum->x, shown.maximum->concentration, separator));
    else
        ui->profileMaximumLabel->setText(QCoreApplication::translate("ProfileTab", "Максимума нет: %1.")
                                             .arg(QString::fromStdString(shown.error)));
    ui->profileLimitLabel->setText(LimitText(shown.limit, shown.exceeded, shown.range, separator));

    QStringList notes;
    const FaultSummary faults = SummariseFaults(shown.curve);
    if (faults.count > 0)
        notes << QCoreApplication::translate(
                     "ProfileTab", "В %1 из %2 точек графика модель дала ошибку %3: там кривая прервана.")
                     .arg(faults.count)
                     .arg(shown.curve.size())
                     .arg(FaultsText(faults.messages));
    if (shown.maximum && shown.maximum->faulted > 0)
        notes << QCoreApplication::translate("ProfileTab",
                                             "Максимум искался без %1 м диапазона, где модель даёт ошибку.")
                     .arg(shown.maximum->faulted);
    ui->profileNoteLabel->setText(notes.join(u' '));
    draw();
    emit commandsChanged();
}

void ProfileTab::draw()
{
    if (!profile_)
        return;
    const ProfileAnalysis& shown = *profile_;
    ProfilePlotData data;
    const Scenario& scenario = shown.scenario;
    data.title = QCoreApplication::translate(
                     "ProfileTab", "Концентрация вдоль оси факела: класс %1, u = %2 м/с, y = %3 м, z = %4 м")
                     .arg(QString::fromStdString(scenario.cls), ShortestText(scenario.windSpeed, separator_),
                          ShortestText(shown.range.y, separator_), ShortestText(shown.range.z, separator_));
    data.curves.push_back(
        {QCoreApplication::translate("ProfileTab", "%1, %2 м/с")
             .arg(QString::fromStdString(scenario.cls), ShortestText(scenario.windSpeed, separator_)),
         shown.curve});
    if (shown.maximum)
        data.mark =
            MarkData{shown.maximum->x, shown.maximum->concentration,
                     MaximumLabel(shown.maximum->x, shown.maximum->concentration, separator_)};
    data.limit = shown.limit;
    data.exceeded = shown.exceeded;
    data.separator = separator_;
    // A range of less than a factor of 10 reads best on a linear scale.
    const bool decade = DistanceSpansDecade(data);
    ui->logScaleCheck->setEnabled(decade);
    SetChart(ui->profileView, CreateProfileChart(data, decade && ui->logScaleCheck->isChecked()));
}

void ProfileTab::saveResults(const QString& path, const QString& filter) const
{
    const OutputStyle style{
        ResultKind(path, filter) == u"json" ? OutputFormat::Json : OutputFormat::Csv, u'.'};
    OutputFile file(path);
    WriteProfile(file.stream(), style, profile_->curve,
                 AxisExceedanceOf(profile_->limit, profile_->exceeded));
    file.Commit();
}

void ProfileTab::saveChart(const QString& path) const
{
    SaveChart(ui->profileView->chart(), path);
}

void ProfileTab::restoreSettings(QSettings& settings)
{
    ui->logScaleCheck->setChecked(settings.value(QStringLiteral("logScale"), true).toBool());
}

void ProfileTab::storeSettings(QSettings& settings) const
{
    settings.setValue(QStringLiteral("logScale"), ui->logScaleCheck->isChecked());
}

void ProfileTab::saveReport(const QString& path) const
{
    const ProfileAnalysis& shown = *profile_;
    if (!shown.maximum)
        throw OutputError(shown.error);
    WriteStackReport({shown.scenario, shown.range.from, shown.range.to, shown.range.y, shown.range.z,
                      *shown.maximum, shown.limit, shown.exceeded, separator_},
                     path);
}

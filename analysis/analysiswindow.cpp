#include "analysiswindow.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>
#include <array>
#include <utility>

#include "assistant.h"
#include "axisresults.h"
#include "chartformat.h"
#include "charts.h"
#include "errors.h"
#include "fieldreader.h"
#include "gridresults.h"
#include "numbertext.h"
#include "outputfile.h"
#include "scenariofile.h"
#include "ui_analysiswindow.h"
#include "veltraneversion.h"

namespace {

const QString kAllClasses = QStringLiteral("Все классы");

// The greatest grid the window takes: its cells, which the chart shares,
// come to some 170 MB. veltrane-cli computes larger ones.
constexpr std::size_t kMaxWindowCells = 10'000'000;

// A field whose value cannot be used: a red frame, kept by the style's own
// drawing of the rest of the control.
QString MarkedStyle(const QWidget* field)
{
    return QStringLiteral("%1 { border: 2px solid #c00000; border-radius: 3px; }")
        .arg(QString::fromLatin1(field->metaObject()->className()));
}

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

QString StretchesText(const std::vector<Stretch>& stretches, QChar separator)
{
    QStringList parts;
    for (const Stretch& stretch : stretches)
        parts << (stretch.from == stretch.to
                      ? FormatDistance(stretch.from, separator)
                      : FormatDistance(stretch.from, separator) + QStringLiteral("–") +
                            FormatDistance(stretch.to, separator)) +
                     QStringLiteral(" м");
    return parts.join(QStringLiteral(", "));
}

// Where the axis reaches the limit, in words.
QString LimitText(const std::optional<double>& limit, const std::vector<Stretch>& exceeded,
                  const AxisRange& range, QChar separator)
{
    if (!limit)
        return {};
    const QString value = FormatLevel(*limit, separator) + QStringLiteral(" мкг/м3");
    if (exceeded.empty())
        return QStringLiteral("Предельное значение %1 нигде от %2 до %3 м не достигается.")
            .arg(value, FormatDistance(range.from, separator), FormatDistance(range.to, separator));
    double metres = 0;
    for (const Stretch& stretch : exceeded)
        metres += stretch.to - stretch.from + 1;
    return QStringLiteral("Предельное значение %1 достигается или превышается на %2 (всего %3 м).")
        .arg(value, StretchesText(exceeded, separator), FormatDistance(metres, separator));
}

std::optional<AxisExceedance> AxisExceedanceOf(const std::optional<double>& limit,
                                               const std::vector<Stretch>& stretches)
{
    if (!limit)
        return std::nullopt;
    return AxisExceedance{*limit, stretches};
}

QString FaultsText(const std::vector<std::string>& messages)
{
    QStringList quoted;
    for (const std::string& message : messages)
        quoted << QStringLiteral("«%1»").arg(QString::fromStdString(message));
    return quoted.join(QStringLiteral(", "));
}

QString CaseLabel(const WeatherCase& entry, QChar separator)
{
    return QStringLiteral("%1, %2 м/с")
        .arg(QString::fromStdString(entry.cls), ShortestText(entry.windSpeed, separator));
}

// The folder of the file last opened or saved, where the next dialog opens.
QString LastFolder()
{
    return QSettings().value(QStringLiteral("files/folder")).toString();
}

void KeepFolder(const QString& path)
{
    QSettings().setValue(QStringLiteral("files/folder"), QFileInfo(path).absolutePath());
}

// The file a save dialog of the window gives, or an empty path when it was
// closed without one. Qt's own dialog, the same on every desktop; the
// extension of the chosen filter is added to a name without one, and the
// chosen filter is put in *filter when it is given.
QString AskSavePath(QWidget* window, const QString& name, const QString& title,
                    const QStringList& filters, const QString& file, QString* filter)
{
    QFileDialog dialog(window, title, LastFolder());
    dialog.setObjectName(name);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    const auto suffixOf = [](const QString& nameFilter) {
        const qsizetype dot = nameFilter.indexOf(QStringLiteral("*."));
        return nameFilter.mid(dot + 2, nameFilter.indexOf(u')', dot) - dot - 2);
    };
    dialog.setDefaultSuffix(suffixOf(filters.first()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&](const QString& chosen) { dialog.setDefaultSuffix(suffixOf(chosen)); });
    dialog.selectFile(file);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    if (filter != nullptr)
        *filter = dialog.selectedNameFilter();
    KeepFolder(dialog.selectedFiles().first());
    return dialog.selectedFiles().first();
}

} // namespace

AnalysisWindow::AnalysisWindow(QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::AnalysisWindow>()),
      separator_(LocaleDecimalSeparator())
{
    ui->setupUi(this);

    ui->worstTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->worstTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->averagesTable->setRowCount(2);
    ui->averagesTable->setVerticalHeaderLabels(
        {QStringLiteral("Множитель"), QStringLiteral("мкг/м3")});
    ui->averagesTable->setColumnCount(5);
    ui->averagesTable->setHorizontalHeaderLabels(
        {QStringLiteral("1 час"), QStringLiteral("3 часа"), QStringLiteral("8 часов"),
         QStringLiteral("24 часа"), QStringLiteral("Год")});
    ui->averagesTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->averagesTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FitAveragesTable(ui->averagesTable);
    ui->worstSplitter->setStretchFactor(0, 2);
    ui->worstSplitter->setStretchFactor(1, 3);

    // The fields of the three groups stand in one column.
    int widest = 0;
    QList<QWidget*> captions;
    for (QFormLayout* form : {ui->sourceLayout, ui->weatherLayout, ui->pointsLayout}) {
        for (int row = 0; row < form->rowCount(); ++row) {
            if (QLayoutItem* item = form->itemAt(row, QFormLayout::LabelRole)) {
                captions << item->widget();
                widest = std::max(widest, item->widget()->sizeHint().width());
            }
        }
    }
    for (QWidget* caption : captions)
        caption->setMinimumWidth(widest);

    const QSize room = screen()->availableGeometry().size();
    resize(std::min(width(), room.width()), std::min(height(), room.height()));

    for (PlotView* view : {ui->profileView, ui->worstView, ui->mapView}) {
        auto* chart = new QChart;
        chart->setTitle(QStringLiteral("Нажмите «Рассчитать»"));
        setChart(view, chart);
        connect(view, &PlotView::hovered, this, [this](const QString& text) {
            if (text.isEmpty())
                statusBar()->clearMessage();
            else
                statusBar()->showMessage(text);
        });
    }

    connect(ui->runButton, &QPushButton::clicked, this, &AnalysisWindow::run);
    connect(ui->runAction, &QAction::triggered, this, &AnalysisWindow::run);
    connect(ui->cancelButton, &QPushButton::clicked, &job_, &BackgroundJob::cancel);
    connect(ui->cancelAction, &QAction::triggered, &job_, &BackgroundJob::cancel);
    connect(ui->saveResultsButton, &QPushButton::clicked, this, &AnalysisWindow::saveResults);
    connect(ui->saveResultsAction, &QAction::triggered, this, &AnalysisWindow::saveResults);
    connect(ui->saveChartButton, &QPushButton::clicked, this, &AnalysisWindow::saveChart);
    connect(ui->saveChartAction, &QAction::triggered, this, &AnalysisWindow::saveChart);
    connect(ui->openScenarioAction, &QAction::triggered, this, &AnalysisWindow::openScenario);
    connect(ui->saveScenarioAction, &QAction::triggered, this, &AnalysisWindow::saveScenario);
    connect(ui->quitAction, &QAction::triggered, this, &QWidget::close);
    connect(ui->aboutAction, &QAction::triggered, this, [this] {
        QMessageBox::about(this, QStringLiteral("О программе"),
                           QStringLiteral("<p><b>Veltrane: анализ</b></p><p>Версия ") +
                               QString::fromUtf8(VeltraneVersion()) +
                               QStringLiteral("</p><p>Наибольшая концентрация, наихудшие "
                                              "условия погоды, профиль и карта концентраций "
                                              "от одного источника по модели калькулятора "
                                              "Veltrane.</p><p>Лицензия GNU GPL версии 3 "
                                              "или более поздней.</p>"));
    });
    connect(ui->logScaleCheck, &QCheckBox::toggled, this, &AnalysisWindow::drawProfile);
    connect(ui->tabs, &QTabWidget::currentChanged, this, &AnalysisWindow::updateCommands);
    for (QLineEdit* field : numberFields()) {
        connect(field, &QLineEdit::textChanged, this, [this, field] { clearMark(field); });
        connect(field, &QLineEdit::returnPressed, this, &AnalysisWindow::run);
    }
    connect(ui->classCombo, &QComboBox::currentIndexChanged, this,
            [this] { clearMark(ui->classCombo); });

    connect(&job_, &BackgroundJob::progressed, this, [this](qulonglong done, qulonglong total) {
        ui->progressBar->setRange(0, 1000);
        ui->progressBar->setValue(total == 0 ? 0 : static_cast<int>(done * 1000 / total));
    });
    connect(&job_, &BackgroundJob::finished, this, &AnalysisWindow::finished);

    restoreFields();
    updateCommands();
}

AnalysisWindow::~AnalysisWindow() = default;

void AnalysisWindow::closeEvent(QCloseEvent* event)
{
    storeFields();
    job_.cancel();
    event->accept();
}

AnalysisWindow::Tab AnalysisWindow::currentTab() const
{
    const QWidget* shown = ui->tabs->currentWidget();
    return shown == ui->worstTab ? Tab::Worst : shown == ui->mapTab ? Tab::Map : Tab::Profile;
}

QList<QLineEdit*> AnalysisWindow::numberFields() const
{
    return {ui->emissionEdit,       ui->stackHeightEdit,    ui->stackDiameterEdit,
            ui->exitVelocityEdit,   ui->gasTemperatureEdit, ui->windSpeedEdit,
            ui->windHeightEdit,     ui->airTemperatureEdit, ui->crosswindEdit,
            ui->receptorHeightEdit, ui->fromEdit,           ui->toEdit,
            ui->limitEdit,          ui->mapXFromEdit,       ui->mapXToEdit,
            ui->mapXStepEdit,       ui->mapYFromEdit,       ui->mapYToEdit,
            ui->mapYStepEdit,       ui->mapLevelsEdit};
}

// --- Reading the fields -------------------------------------------------------

Scenario AnalysisWindow::readScenario(FieldReader& reader, bool weather)
{
    Scenario scenario;
    scenario.emission = reader.number(ui->emissionEdit);
    if (reader.ok() && !(scenario.emission > 0))
        reader.reject(ui->emissionEdit, QStringLiteral("Что-то же Вы должны выбрасывать."));
    scenario.stackHeight = reader.number(ui->stackHeightEdit);
    scenario.stackDiameter = reader.number(ui->stackDiameterEdit);
    scenario.exitVelocity = reader.number(ui->exitVelocityEdit);
    scenario.gasTemperature = reader.number(ui->gasTemperatureEdit);
    if (weather)
        scenario.windSpeed = reader.number(ui->windSpeedEdit);
    scenario.windHeight = reader.number(ui->windHeightEdit);
    scenario.urban = ui->urbanRadio->isChecked() ? 1 : 0;
    if (weather) {
        if (ui->classCombo->currentText() == kAllClasses)
            reader.reject(ui->classCombo,
                          QStringLiteral("Для профиля и карты выберите один класс, от A до F."));
        else
            scenario.cls = ui->classCombo->currentText().toStdString();
    }
    scenario.airTemperature = reader.number(ui->airTemperatureEdit);
    return scenario;
}

AxisRange AnalysisWindow::readRange(FieldReader& reader)
{
    AxisRange range;
    range.y = reader.number(ui->crosswindEdit);
    range.z = reader.number(ui->receptorHeightEdit);
    range.from = reader.number(ui->fromEdit);
    range.to = reader.number(ui->toEdit);
    if (!(range.from >= 0))
        reader.reject(ui->fromEdit, QStringLiteral("Расстояние не может быть меньше 0."));
    else if (!(range.to >= range.from))
        reader.reject(ui->toEdit, QStringLiteral("Конец диапазона меньше его начала."));
    return range;
}

std::optional<double> AnalysisWindow::readLimit(FieldReader& reader)
{
    const std::optional<double> limit = reader.optionalNumber(ui->limitEdit);
    if (limit && !(*limit > 0)) {
        reader.reject(ui->limitEdit, QStringLiteral("Предельное значение должно быть больше 0."));
        return std::nullopt;
    }
    return limit;
}

bool AnalysisWindow::acceptFields(const FieldReader& reader)
{
    for (const FieldError& error : reader.errors())
        markField(error.field, error.message);
    if (reader.ok())
        return true;
    QWidget* first = reader.errors().first().field;
    first->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(first))
        edit->selectAll();
    return false;
}

void AnalysisWindow::markField(QWidget* field, const QString& message)
{
    if (!field->property("plainToolTip").isValid())
        field->setProperty("plainToolTip", field->toolTip());
    field->setProperty("fieldError", message);
    field->setToolTip(message + QStringLiteral("\n\n") +
                      field->property("plainToolTip").toString());
    field->setAccessibleDescription(message);
    field->setStyleSheet(MarkedStyle(field));
    listMarks();
}

void AnalysisWindow::clearMark(QWidget* field)
{
    if (!field->property("fieldError").isValid())
        return;
    field->setProperty("fieldError", QVariant());
    field->setToolTip(field->property("plainToolTip").toString());
    field->setAccessibleDescription({});
    field->setStyleSheet({});
    listMarks();
}

void AnalysisWindow::clearMarks()
{
    for (QWidget* field : markableFields())
        clearMark(field);
    ui->messageLabel->clear();
}

void AnalysisWindow::listMarks()
{
    QStringList lines;
    for (QWidget* field : markableFields()) {
        const QVariant error = field->property("fieldError");
        if (error.isValid())
            lines << QStringLiteral("%1: %2").arg(field->accessibleName(), error.toString());
    }
    ui->messageLabel->setText(lines.join(u'\n'));
}

QList<QWidget*> AnalysisWindow::markableFields() const
{
    QList<QWidget*> fields;
    for (QLineEdit* field : numberFields()) {
        if (field == ui->airTemperatureEdit)
            fields << ui->classCombo;
        fields << field;
    }
    return fields;
}

// --- Running ------------------------------------------------------------------

void AnalysisWindow::run()
{
    if (job_.running())
        return;
    clearMarks();
    separator_ = LocaleDecimalSeparator();
    switch (currentTab()) {
    case Tab::Profile:
        runProfile();
        break;
    case Tab::Worst:
        runWorst();
        break;
    case Tab::Map:
        runMap();
        break;
    }
}

void AnalysisWindow::runProfile()
{
    FieldReader reader(separator_);
    const Scenario scenario = readScenario(reader, true);
    const AxisRange range = readRange(reader);
    const std::optional<double> limit = readLimit(reader);
    if (!acceptFields(reader))
        return;
    start(QStringLiteral("Расчёт профиля…"), false,
          [this, scenario, range, limit](std::stop_token, const BackgroundJob::Progress&) {
              auto analysis =
                  std::make_shared<ProfileAnalysis>(AnalyseProfile(scenario, range, limit));
              return [this, analysis] { showProfile(std::move(*analysis)); };
          });
}

void AnalysisWindow::runWorst()
{
    FieldReader reader(separator_);
    const Scenario scenario = readScenario(reader, false);
    const AxisRange range = readRange(reader);
    const std::optional<double> limit = readLimit(reader);
    if (!acceptFields(reader))
        return;
    std::vector<StabilityClass> classes;
    if (ui->classCombo->currentText() == kAllClasses)
        classes = {"A", "B", "C", "D", "E", "F"};
    else
        classes = {ui->classCombo->currentText().toStdString()};
    start(QStringLiteral("Поиск наихудших условий…"), false,
          [this, scenario, classes, range, limit](std::stop_token, const BackgroundJob::Progress&) {
              auto analysis =
                  std::make_shared<WorstAnalysis>(AnalyseWorst(scenario, classes, range, limit));
              return [this, analysis] { showWorst(std::move(*analysis)); };
          });
}

void AnalysisWindow::runMap()
{
    FieldReader reader(separator_);
    const Scenario scenario = readScenario(reader, true);
    GridLayout layout;
    layout.xFrom = reader.number(ui->mapXFromEdit);
    layout.xTo = reader.number(ui->mapXToEdit);
    layout.xStep = reader.number(ui->mapXStepEdit);
    layout.yFrom = reader.number(ui->mapYFromEdit);
    layout.yTo = reader.number(ui->mapYToEdit);
    layout.yStep = reader.number(ui->mapYStepEdit);
    layout.z = reader.number(ui->receptorHeightEdit);
    std::vector<double> levels = reader.numbers(ui->mapLevelsEdit);
    if (std::any_of(levels.begin(), levels.end(), [](double level) { return !(level > 0); }))
        reader.reject(ui->mapLevelsEdit, QStringLiteral("Уровни изолиний должны быть больше 0."));
    const std::optional<double> limit = readLimit(reader);
    if (reader.ok()) {
        // The axes as ComputeGrid will lay them, to refuse a grid before any work.
        std::size_t columns = 0;
        std::size_t rows = 0;
        try {
            columns = GridAxis(layout.xFrom, layout.xTo, layout.xStep, "x").size();
        } catch (const GridLayoutError& error) {
            reader.reject(layout.xStep > 0 ? ui->mapXToEdit : ui->mapXStepEdit,
                          QString::fromUtf8(error.what()) + u'.');
        }
        try {
            rows = GridAxis(layout.yFrom, layout.yTo, layout.yStep, "y").size();
        } catch (const GridLayoutError& error) {
            reader.reject(layout.yStep > 0 ? ui->mapYToEdit : ui->mapYStepEdit,
                          QString::fromUtf8(error.what()) + u'.');
        }
        if (columns > 0 && rows > 0 && columns > kMaxWindowCells / rows)
            reader.reject(ui->mapXStepEdit,
                          QStringLiteral("В сетке %1 × %2 узлов, а окно строит карту не больше чем "
                                         "из %3: увеличьте шаг.")
                              .arg(columns)
                              .arg(rows)
                              .arg(kMaxWindowCells));
    }
    if (!acceptFields(reader))
        return;
    start(QStringLiteral("Расчёт карты…"), true,
          [this, scenario, layout, levels, limit](std::stop_token stop,
                                                const BackgroundJob::Progress& progress) {
              auto analysis = std::make_shared<MapAnalysis>(
                  AnalyseMap(scenario, layout, levels, limit, progress, std::move(stop)));
              return [this, analysis] { showMap(analysis); };
          });
}

void AnalysisWindow::start(const QString& what, bool measured, BackgroundJob::Work work)
{
    ui->progressBar->setEnabled(true);
    ui->progressBar->setRange(0, measured ? 1000 : 0);
    ui->progressBar->setValue(0);
    ui->messageLabel->setText(what);
    job_.start(std::move(work));
    updateCommands();
}

void AnalysisWindow::finished(bool cancelled, const QString& message)
{
    ui->progressBar->setRange(0, 1000);
    ui->progressBar->setValue(0);
    ui->progressBar->setEnabled(false);
    if (cancelled)
        ui->messageLabel->setText(QStringLiteral("Расчёт прерван."));
    else if (!message.isEmpty())
        ui->messageLabel->setText(QStringLiteral("Расчёт не удался: %1").arg(message));
    else
        ui->messageLabel->clear();
    updateCommands();
}

void AnalysisWindow::updateCommands()
{
    const bool running = job_.running();
    ui->runButton->setEnabled(!running);
    ui->runAction->setEnabled(!running);
    ui->cancelButton->setEnabled(running);
    ui->cancelAction->setEnabled(running);
    bool shown = false;
    switch (currentTab()) {
    case Tab::Profile:
        shown = profile_.has_value();
        break;
    case Tab::Worst:
        shown = worst_.has_value();
        break;
    case Tab::Map:
        shown = map_ != nullptr;
        break;
    }
    for (QWidget* button :
         {static_cast<QWidget*>(ui->saveResultsButton), static_cast<QWidget*>(ui->saveChartButton)})
        button->setEnabled(shown);
    ui->saveResultsAction->setEnabled(shown);
    ui->saveChartAction->setEnabled(shown);
}

// --- Showing the results ------------------------------------------------------

void AnalysisWindow::setChart(PlotView* view, QChart* chart)
{
    // The view gives up the chart it showed without deleting it.
    QChart* shown = view->chart();
    view->setChart(chart);
    delete shown;
}

void AnalysisWindow::showProfile(ProfileAnalysis analysis)
{
    profile_ = std::move(analysis);
    const ProfileAnalysis& shown = *profile_;
    const QChar separator = separator_;
    if (shown.maximum)
        ui->profileMaximumLabel->setText(
            MaximumLabel(shown.maximum->x, shown.maximum->concentration, separator));
    else
        ui->profileMaximumLabel->setText(
            QStringLiteral("Максимума нет: %1.").arg(QString::fromStdString(shown.error)));
    ui->profileLimitLabel->setText(LimitText(shown.limit, shown.exceeded, shown.range, separator));

    QStringList notes;
    const FaultSummary faults = SummariseFaults(shown.curve);
    if (faults.count > 0)
        notes << QStringLiteral(
                     "В %1 из %2 точек графика модель дала ошибку %3: там кривая прервана.")
                     .arg(faults.count)
                     .arg(shown.curve.size())
                     .arg(FaultsText(faults.messages));
    if (shown.maximum && shown.maximum->faulted > 0)
        notes << QStringLiteral("Максимум искался без %1 м диапазона, где модель даёт ошибку.")
                     .arg(shown.maximum->faulted);
    ui->profileNoteLabel->setText(notes.join(u' '));
    drawProfile();
    updateCommands();
}

void AnalysisWindow::drawProfile()
{
    if (!profile_)
        return;
    const ProfileAnalysis& shown = *profile_;
    ProfilePlotData data;
    const Scenario& scenario = shown.scenario;
    data.title =
        QStringLiteral("Концентрация вдоль оси факела: класс %1, u = %2 м/с, y = %3 м, z = %4 м")
            .arg(QString::fromStdString(scenario.cls), ShortestText(scenario.windSpeed, separator_),
                 ShortestText(shown.range.y, separator_), ShortestText(shown.range.z, separator_));
    data.curves.push_back({QStringLiteral("%1, %2 м/с")
                               .arg(QString::fromStdString(scenario.cls),
                                    ShortestText(scenario.windSpeed, separator_)),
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
    setChart(ui->profileView, CreateProfileChart(data, decade && ui->logScaleCheck->isChecked()));
}

void AnalysisWindow::showWorst(WorstAnalysis analysis)
{
    worst_ = std::move(analysis);
    const WorstAnalysis& shown = *worst_;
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
        rowNames << ShortestText(wind, separator) + QStringLiteral(" м/с");
    table->setVerticalHeaderLabels(rowNames);
    QStringList columnNames;
    for (const StabilityClass& cls : classes)
        columnNames << QString::fromStdString(cls);
    table->setHorizontalHeaderLabels(columnNames);

    QStringList errors;
    std::size_t faultedMetres = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const WeatherCase& entry = cases[i];
        const int row = static_cast<int>(std::find(winds.begin(), winds.end(), entry.windSpeed) -
                                         winds.begin());
        const int column = static_cast<int>(std::find(classes.begin(), classes.end(), entry.cls) -
                                            classes.begin());
        auto* item = new QTableWidgetItem;
        item->setData(Qt::UserRole, static_cast<qulonglong>(i));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (entry.maximum) {
            const QString concentration = FormatResult(entry.maximum->concentration, separator);
            const QString distance = FormatDistance(entry.maximum->x, separator);
            item->setText(QStringLiteral("%1\n%2 м").arg(concentration, distance));
            item->setToolTip(
                QStringLiteral("Класс %1, ветер %2 м/с: %3")
                    .arg(QString::fromStdString(entry.cls),
                         ShortestText(entry.windSpeed, separator),
                         MaximumLabel(entry.maximum->x, entry.maximum->concentration, separator)));
            faultedMetres += entry.maximum->faulted;
        } else {
            item->setText(QStringLiteral("нет значения"));
            item->setToolTip(QString::fromStdString(entry.error));
            item->setForeground(QColor(0x80, 0x80, 0x80));
            errors << QStringLiteral("%1: %2").arg(CaseLabel(entry, separator),
                                                   QString::fromStdString(entry.error));
        }
        if (shown.weather.worst == i) {
            item->setBackground(QColor(0xff, 0xd0, 0x60));
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            item->setToolTip(QStringLiteral("Наихудший случай. ") + item->toolTip());
        }
        table->setItem(row, column, item);
    }
    // A wind that a class does not meet in the screening meteorology.
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            if (table->item(row, column) != nullptr)
                continue;
            auto* none = new QTableWidgetItem;
            none->setFlags(Qt::NoItemFlags);
            none->setBackground(palette().color(QPalette::Window));
            none->setToolTip(QStringLiteral("Класс %1 при ветре %2 не рассматривается.")
                                 .arg(columnNames[column], rowNames[row]));
            table->setItem(row, column, none);
        }
    }

    // The classes share the width, none narrower than its widest cell.
    int widest = 0;
    for (int column = 0; column < table->columnCount(); ++column)
        for (int row = 0; row < table->rowCount(); ++row)
            if (const QTableWidgetItem* item = table->item(row, column))
                widest = std::max(widest, QFontMetrics(item->font()).size(0, item->text()).width());
    table->horizontalHeader()->setMinimumSectionSize(
        widest + 2 * table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8);
    table->resizeRowsToContents();

    if (shown.weather.worst) {
        const WeatherCase& worst = cases[*shown.weather.worst];
        ui->worstSummaryLabel->setText(
            QStringLiteral("Наихудшие условия: класс %1, ветер %2 м/с. %3")
                .arg(QString::fromStdString(worst.cls), ShortestText(worst.windSpeed, separator),
                     MaximumLabel(worst.maximum->x, worst.maximum->concentration, separator)));
        table->scrollToItem(
            table->item(static_cast<int>(std::find(winds.begin(), winds.end(), worst.windSpeed) -
                                         winds.begin()),
                        static_cast<int>(std::find(classes.begin(), classes.end(), worst.cls) -
                                         classes.begin())));
    } else {
        ui->worstSummaryLabel->setText(QStringLiteral("Ни при одной погоде максимум не найден."));
    }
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
    ui->worstLimitLabel->setText(LimitText(shown.limit, shown.exceeded, shown.range, separator));

    QStringList notes;
    if (!errors.isEmpty())
        notes << QStringLiteral("Максимум не найден: %1.").arg(errors.join(QStringLiteral("; ")));
    if (faultedMetres > 0)
        notes << QStringLiteral("Максимумы искались без тех расстояний, где модель даёт ошибку "
                                "(всего %1 м по всем случаям).")
                     .arg(faultedMetres);
    ui->worstNoteLabel->setText(notes.join(u' '));

    ProfilePlotData data;
    data.title = QStringLiteral("Каждый класс при его наихудшей скорости ветра");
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
    setChart(ui->worstView, CreateProfileChart(data, DistanceSpansDecade(data)));
    updateCommands();
}

void AnalysisWindow::showMap(std::shared_ptr<MapAnalysis> analysis)
{
    map_ = std::move(analysis);
    const MapAnalysis& shown = *map_;
    const QChar separator = separator_;
    const Grid& grid = *shown.grid;

    QStringList summary;
    summary << QStringLiteral("Сетка %1 × %2 узлов.").arg(grid.x.size()).arg(grid.y.size());
    if (shown.peak) {
        const std::size_t columns = grid.x.size();
        summary << QStringLiteral("Наибольшая концентрация %1 мкг/м3 в точке x = %2 м, y = %3 м.")
                       .arg(FormatResult(grid.concentration[*shown.peak], separator),
                            FormatDistance(grid.x[*shown.peak % columns], separator),
                            FormatDistance(grid.y[*shown.peak / columns], separator));
    }
    if (shown.limit && shown.above)
        summary << QStringLiteral(
                       "Предельное значение %1 мкг/м3 достигается или превышается в %2 узлах, "
                       "на площади %3 м2.")
                       .arg(FormatLevel(*shown.limit, separator))
                       .arg(shown.above->cells)
                       .arg(ShortestText(shown.above->area, separator));
    ui->mapSummaryLabel->setText(summary.join(u'\n'));
    if (shown.faulted > 0)
        ui->mapNoteLabel->setText(
            QStringLiteral("В %1 узлах модель дала ошибку %2: на карте они не закрашены.")
                .arg(shown.faulted)
                .arg(FaultsText(shown.faults)));
    else
        ui->mapNoteLabel->clear();

    MapPlotData data;
    data.title =
        QStringLiteral("Концентрация на высоте %1 м: класс %2, u = %3 м/с")
            .arg(ShortestText(shown.layout.z, separator), QString::fromStdString(shown.scenario.cls),
                 ShortestText(shown.scenario.windSpeed, separator));
    data.sharedGrid = shown.grid;
    data.levels = shown.levels;
    data.limit = shown.limit;
    data.separator = separator;
    setChart(ui->mapView, CreateMapChart(data));
    updateCommands();
}

// --- Files --------------------------------------------------------------------

void AnalysisWindow::saveResults()
{
    QStringList filters{QStringLiteral("CSV (*.csv)"), QStringLiteral("JSON (*.json)")};
    QString name = QStringLiteral("profile");
    if (currentTab() == Tab::Worst)
        name = QStringLiteral("worst");
    if (currentTab() == Tab::Map) {
        name = QStringLiteral("map");
        filters << QStringLiteral("ESRI ASCII grid (*.asc)");
    }
    QString filter;
    const QString path = AskSavePath(this, QStringLiteral("saveResultsDialog"),
                                     QStringLiteral("Сохранить результаты"), filters,
                                     name + QStringLiteral(".csv"), &filter);
    if (!path.isEmpty())
        writeResults(path, filter);
}

void AnalysisWindow::writeResults(const QString& path, const QString& filter)
{
    // The extension typed decides; the filter chosen only when there is none
    // of the three.
    QString kind = QFileInfo(path).suffix().toLower();
    if (kind != u"csv" && kind != u"json" && kind != u"asc")
        kind = filter.startsWith(QStringLiteral("JSON"))   ? QStringLiteral("json")
               : filter.startsWith(QStringLiteral("ESRI")) ? QStringLiteral("asc")
                                                           : QStringLiteral("csv");
    const OutputStyle style{kind == u"json" ? OutputFormat::Json : OutputFormat::Csv, u'.'};
    try {
        OutputFile file(path);
        switch (currentTab()) {
        case Tab::Profile:
            WriteProfile(file.stream(), style, profile_->curve,
                         AxisExceedanceOf(profile_->limit, profile_->exceeded));
            break;
        case Tab::Worst:
            WriteWorstWeather(file.stream(), style, worst_->weather,
                              AxisExceedanceOf(worst_->limit, worst_->exceeded));
            break;
        case Tab::Map:
            if (kind == u"asc") {
                WriteEsriGrid(file.stream(), *map_->grid, map_->layout.xStep, map_->layout.yStep);
            } else {
                std::optional<GridLimit> limit;
                if (map_->limit)
                    limit = GridLimit{*map_->limit, *map_->above};
                WriteGrid(file.stream(), style, *map_->grid, limit);
            }
            break;
        }
        file.Commit();
        statusBar()->showMessage(QStringLiteral("Результаты сохранены в «%1»").arg(path));
    } catch (const std::exception& error) {
        QMessageBox::critical(
            this, windowTitle(),
            QStringLiteral("Результаты не сохранены: %1.").arg(QString::fromUtf8(error.what())));
    }
}

void AnalysisWindow::saveChart()
{
    PlotView* view = currentTab() == Tab::Worst ? ui->worstView
                     : currentTab() == Tab::Map ? ui->mapView
                                                : ui->profileView;
    const QString name = currentTab() == Tab::Worst ? QStringLiteral("worst")
                         : currentTab() == Tab::Map ? QStringLiteral("map")
                                                    : QStringLiteral("profile");
    const QString path =
        AskSavePath(this, QStringLiteral("saveChartDialog"), QStringLiteral("Сохранить рисунок"),
                    {QStringLiteral("PNG (*.png)"), QStringLiteral("SVG (*.svg)")},
                    name + QStringLiteral(".png"), nullptr);
    if (path.isEmpty())
        return;
    try {
        SaveChart(view->chart(), path);
        statusBar()->showMessage(QStringLiteral("Рисунок сохранён в «%1»").arg(path));
    } catch (const ChartError& error) {
        QMessageBox::critical(this, windowTitle(),
                              QStringLiteral("Рисунок не сохранён: %1.").arg(error.message()));
    }
}

void AnalysisWindow::openScenario()
{
    QFileDialog dialog(this, QStringLiteral("Открыть сценарий"), LastFolder());
    dialog.setObjectName(QStringLiteral("openScenarioDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(
        {QStringLiteral("Сценарий TOML (*.toml)"), QStringLiteral("Все файлы (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    KeepFolder(path);

    ScenarioValues values;
    try {
        values = ReadScenarioFile(path.toStdString());
        for (const ScenarioKeyInfo& info : AllScenarioKeys())
            if (const std::optional<GivenValue>& given = values[info.key])
                CheckValue(info.key, given->value, Origin{given->origin});
    } catch (const InputError& error) {
        QMessageBox::critical(
            this, windowTitle(),
            QStringLiteral("Сценарий не прочитан: %1.").arg(QString::fromUtf8(error.what())));
        return;
    }

    // Every field the file can give takes the file's value, or its default
    // when the file has none (an empty field where there is none).
    const std::pair<ScenarioKey, QLineEdit*> numbers[] = {
        {ScenarioKey::Emission, ui->emissionEdit},
        {ScenarioKey::StackHeight, ui->stackHeightEdit},
        {ScenarioKey::StackDiameter, ui->stackDiameterEdit},
        {ScenarioKey::ExitVelocity, ui->exitVelocityEdit},
        {ScenarioKey::GasTemperature, ui->gasTemperatureEdit},
        {ScenarioKey::WindSpeed, ui->windSpeedEdit},
        {ScenarioKey::WindHeight, ui->windHeightEdit},
        {ScenarioKey::AirTemperature, ui->airTemperatureEdit},
        {ScenarioKey::Crosswind, ui->crosswindEdit},
        {ScenarioKey::ReceptorHeight, ui->receptorHeightEdit},
    };
    const QChar separator = LocaleDecimalSeparator();
    for (const auto& [key, field] : numbers) {
        const std::optional<GivenValue>& given = values[key];
        if (given && std::holds_alternative<double>(given->value))
            field->setText(ShortestText(std::get<double>(given->value), separator));
        else if (given)
            field->setText(QString::fromStdString(std::get<std::string>(given->value)));
        else if (key == ScenarioKey::WindHeight)
            field->setText(QStringLiteral("10"));
        else if (key == ScenarioKey::Crosswind || key == ScenarioKey::ReceptorHeight)
            field->setText(QStringLiteral("0"));
        else
            field->clear();
    }
    const std::optional<GivenValue>& terrain = values[ScenarioKey::Terrain];
    (terrain && std::get<std::string>(terrain->value) == "rural" ? ui->ruralRadio : ui->urbanRadio)
        ->setChecked(true);
    const std::optional<GivenValue>& cls = values[ScenarioKey::Class];
    ui->classCombo->setCurrentText(cls ? QString::fromStdString(std::get<std::string>(cls->value))
                                       : kAllClasses);
    statusBar()->showMessage(QStringLiteral("Сценарий прочитан из «%1»").arg(path));
}

void AnalysisWindow::saveScenario()
{
    clearMarks();
    const QChar separator = LocaleDecimalSeparator();
    FieldReader reader(separator);
    const bool oneClass = ui->classCombo->currentText() != kAllClasses;
    Scenario scenario = readScenario(reader, false);
    scenario.windSpeed = reader.number(ui->windSpeedEdit);
    if (oneClass)
        scenario.cls = ui->classCombo->currentText().toStdString();
    const Receptor receptor{0, reader.number(ui->crosswindEdit),
                            reader.number(ui->receptorHeightEdit)};
    if (!acceptFields(reader))
        return;
    ScenarioValues values = ValuesOf(scenario, receptor);
    values[ScenarioKey::Downwind].reset();
    if (!oneClass)
        values[ScenarioKey::Class].reset();

    const QString path = AskSavePath(
        this, QStringLiteral("saveScenarioDialog"), QStringLiteral("Сохранить сценарий"),
        {QStringLiteral("Сценарий TOML (*.toml)")}, QStringLiteral("scenario.toml"), nullptr);
    if (path.isEmpty())
        return;
    try {
        WriteScenarioFile(path, values);
        statusBar()->showMessage(QStringLiteral("Сценарий сохранён в «%1»").arg(path));
    } catch (const OutputError& error) {
        QMessageBox::critical(
            this, windowTitle(),
            QStringLiteral("Сценарий не сохранён: %1.").arg(QString::fromUtf8(error.what())));
    }
}

// --- Settings -----------------------------------------------------------------

void AnalysisWindow::restoreFields()
{
    QSettings settings;
    restoreGeometry(settings.value(QStringLiteral("window/geometry")).toByteArray());
    settings.beginGroup(QStringLiteral("fields"));
    for (QLineEdit* field : numberFields())
        if (settings.contains(field->objectName()))
            field->setText(settings.value(field->objectName()).toString());
    if (settings.contains(QStringLiteral("class")))
        ui->classCombo->setCurrentText(settings.value(QStringLiteral("class")).toString());
    if (settings.value(QStringLiteral("terrain")).toString() == u"rural")
        ui->ruralRadio->setChecked(true);
    ui->logScaleCheck->setChecked(settings.value(QStringLiteral("logScale"), true).toBool());
    ui->tabs->setCurrentIndex(settings.value(QStringLiteral("tab"), 0).toInt());
}

void AnalysisWindow::storeFields() const
{
    QSettings settings;
    settings.setValue(QStringLiteral("window/geometry"), saveGeometry());
    settings.beginGroup(QStringLiteral("fields"));
    for (QLineEdit* field : numberFields())
        settings.setValue(field->objectName(), field->text());
    settings.setValue(QStringLiteral("class"), ui->classCombo->currentText());
    settings.setValue(QStringLiteral("terrain"), ui->ruralRadio->isChecked()
                                                     ? QStringLiteral("rural")
                                                     : QStringLiteral("urban"));
    settings.setValue(QStringLiteral("logScale"), ui->logScaleCheck->isChecked());
    settings.setValue(QStringLiteral("tab"), ui->tabs->currentIndex());
}

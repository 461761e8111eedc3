#include "analysis/analysiswindow.h"

#include <QCoreApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <algorithm>
#include <utility>

#include "app/assistant.h"
#include "charts/charts.h"
#include "formats/errors.h"
#include "analysis/fieldreader.h"
#include "analysis/filedialogs.h"
#include "analysis/maptab.h"
#include "formats/numbertext.h"
#include "analysis/profiletab.h"
#include "formats/scenariofile.h"
#include "analysis/sitetab.h"
#include "ui_analysiswindow.h"
#include "packaging/veltraneversion.h"
#include "analysis/worsttab.h"

namespace {

// The class list's last item, as the form names it.
QString AllClasses()
{
    return QCoreApplication::translate("AnalysisWindow", "Все классы");
}

} // namespace

AnalysisWindow::AnalysisWindow(QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::AnalysisWindow>())
{
    ui->setupUi(this);
    lastFocus_ = ui->tabs;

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

    connect(ui->runButton, &QPushButton::clicked, this, &AnalysisWindow::run);
    connect(ui->runAction, &QAction::triggered, this, &AnalysisWindow::run);
    connect(ui->cancelButton, &QPushButton::clicked, &job_, &BackgroundJob::cancel);
    connect(ui->cancelAction, &QAction::triggered, &job_, &BackgroundJob::cancel);
    connect(ui->saveResultsButton, &QPushButton::clicked, this, &AnalysisWindow::saveResults);
    connect(ui->saveResultsAction, &QAction::triggered, this, &AnalysisWindow::saveResults);
    connect(ui->saveChartButton, &QPushButton::clicked, this, &AnalysisWindow::saveChart);
    connect(ui->saveChartAction, &QAction::triggered, this, &AnalysisWindow::saveChart);
    connect(ui->reportAction, &QAction::triggered, this, &AnalysisWindow::saveReport);
    connect(ui->openScenarioAction, &QAction::triggered, this, &AnalysisWindow::openScenario);
    connect(ui->saveScenarioAction, &QAction::triggered, this, &AnalysisWindow::saveScenario);
    connect(ui->quitAction, &QAction::triggered, this, &QWidget::close);
    connect(ui->aboutAction, &QAction::triggered, this, [this] {
        QMessageBox::about(
            this, QCoreApplication::translate("AnalysisWindow", "О программе"),
            QCoreApplication::translate("AnalysisWindow", "<p><b>Veltrane: анализ</b></p><p>Версия ") +
                QString::fromUtf8(VeltraneVersion()) +
                QCoreApplication::translate("AnalysisWindow", "</p><p>Наибольшая концентрация, наихудшие "
                                                              "условия погоды, профиль и карта концентраций "
                                                              "от одного источника по модели калькулятора "
                                                              "Veltrane.</p><p>Лицензия GNU GPL версии 3 "
                                                              "или более поздней.</p>"));
    });
    connect(ui->tabs, &QTabWidget::currentChanged, this, &AnalysisWindow::showTab);
    for (QLineEdit* field : numberFields()) {
        connect(field, &QLineEdit::textChanged, this, [this, field] {
            if (ClearMark(field))
                listMarks();
        });
        connect(field, &QLineEdit::returnPressed, this, &AnalysisWindow::run);
    }
    connect(ui->classCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (ClearMark(ui->classCombo))
            listMarks();
    });

    connect(&job_, &BackgroundJob::progressed, this, [this](qulonglong done, qulonglong total) {
        ui->progressBar->setRange(0, 1000);
        ui->progressBar->setValue(total == 0 ? 0 : static_cast<int>(done * 1000 / total));
    });
    connect(&job_, &BackgroundJob::finished, this, &AnalysisWindow::finished);

    restoreFields();
    addTab(new ProfileTab, QCoreApplication::translate("AnalysisWindow", "Профиль"));
    addTab(new WorstTab, QCoreApplication::translate("AnalysisWindow", "Наихудшие условия"));
    addTab(new MapTab, QCoreApplication::translate("AnalysisWindow", "Карта"));
    addTab(new SiteTab, QCoreApplication::translate("AnalysisWindow", "Площадка"));
    showTab();
}

AnalysisWindow::~AnalysisWindow() = default;

void AnalysisWindow::addTab(AnalysisTab* tab, const QString& title)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("fields"));
    tab->restoreSettings(settings);
    const int index = ui->tabs->addTab(tab, title);
    tabs_ << tab;
    if (settings.value(QStringLiteral("tab"), 0).toInt() == index)
        ui->tabs->setCurrentIndex(index);

    // The tab's controls follow the tab bar and those of the tabs before it
    // in the focus chain, ahead of the buttons under the tabs.
    QList<QWidget*> chain;
    for (QWidget* next = tab->nextInFocusChain(); tab->isAncestorOf(next);
         next = next->nextInFocusChain())
        if (next->focusPolicy() & Qt::TabFocus)
            chain << next;
    for (QWidget* control : chain) {
        setTabOrder(lastFocus_, control);
        lastFocus_ = control;
    }
    setTabOrder(lastFocus_, ui->saveResultsButton);
    setTabOrder(ui->saveResultsButton, ui->saveChartButton);

    connect(tab, &AnalysisTab::commandsChanged, this, &AnalysisWindow::updateCommands);
    connect(tab, &AnalysisTab::marksChanged, this, &AnalysisWindow::listMarks);
    connect(tab, &AnalysisTab::runRequested, this, &AnalysisWindow::run);
    connect(tab, &AnalysisTab::hovered, this, [this](const QString& text) {
        if (text.isEmpty())
            statusBar()->clearMessage();
        else
            statusBar()->showMessage(text);
    });
    updateCommands();
}

void AnalysisWindow::closeEvent(QCloseEvent* event)
{
    storeFields();
    job_.cancel();
    event->accept();
}

AnalysisTab* AnalysisWindow::currentTab() const
{
    return static_cast<AnalysisTab*>(ui->tabs->currentWidget());
}

QList<QLineEdit*> AnalysisWindow::numberFields() const
{
    return {ui->emissionEdit,       ui->stackHeightEdit,    ui->stackDiameterEdit,
            ui->exitVelocityEdit,   ui->gasTemperatureEdit, ui->windSpeedEdit,
            ui->windHeightEdit,     ui->airTemperatureEdit, ui->crosswindEdit,
            ui->receptorHeightEdit, ui->fromEdit,           ui->toEdit,
            ui->limitEdit};
}

QList<QWidget*> AnalysisWindow::markableFields() const
{
    QList<QWidget*> fields;
    for (QLineEdit* field : numberFields()) {
        if (field == ui->airTemperatureEdit)
            fields << ui->classCombo;
        fields << field;
    }
    for (const AnalysisTab* tab : tabs_)
        fields << tab->markableFields();
    return fields;
}

// --- The single-stack fields ----------------------------------------------------

Scenario AnalysisWindow::scenario(FieldReader& reader, bool weather) const
{
    Scenario scenario;
    scenario.emission = reader.number(ui->emissionEdit);
    if (reader.ok() && !(scenario.emission > 0))
        reader.reject(ui->emissionEdit,
                      QCoreApplication::translate("AnalysisWindow", "Что-то же Вы должны выбрасывать."));
    scenario.stackHeight = reader.number(ui->stackHeightEdit);
    scenario.stackDiameter = reader.number(ui->stackDiameterEdit);
    scenario.exitVelocity = reader.number(ui->exitVelocityEdit);
    scenario.gasTemperature = reader.number(ui->gasTemperatureEdit);
    if (weather)
        scenario.windSpeed = reader.number(ui->windSpeedEdit);
    scenario.windHeight = reader.number(ui->windHeightEdit);
    scenario.urban = ui->urbanRadio->isChecked() ? 1 : 0;
    if (weather) {
        if (ui->classCombo->currentText() == AllClasses())
            reader.reject(ui->classCombo,
                          QCoreApplication::translate("AnalysisWindow",
                                                      "Для профиля и карты выберите один класс, от A до F."));
        else
            scenario.cls = ui->classCombo->currentText().toStdString();
    }
    scenario.airTemperature = reader.number(ui->airTemperatureEdit);
    return scenario;
}

AxisRange AnalysisWindow::range(FieldReader& reader) const
{
    AxisRange range;
    range.y = reader.number(ui->crosswindEdit);
    range.z = reader.number(ui->receptorHeightEdit);
    range.from = reader.number(ui->fromEdit);
    range.to = reader.number(ui->toEdit);
    if (!(range.from >= 0))
        reader.reject(ui->fromEdit,
                      QCoreApplication::translate("AnalysisWindow", "Расстояние не может быть меньше 0."));
    else if (!(range.to >= range.from))
        reader.reject(ui->toEdit,
                      QCoreApplication::translate("AnalysisWindow", "Конец диапазона меньше его начала."));
    return range;
}

std::optional<double> AnalysisWindow::limit(FieldReader& reader) const
{
    const std::optional<double> limit = reader.optionalNumber(ui->limitEdit);
    if (limit && !(*limit > 0)) {
        reader.reject(ui->limitEdit, QCoreApplication::translate(
                                         "AnalysisWindow", "Предельное значение должно быть больше 0."));
        return std::nullopt;
    }
    return limit;
}

double AnalysisWindow::receptorHeight(FieldReader& reader) const
{
    return reader.number(ui->receptorHeightEdit);
}

std::vector<StabilityClass> AnalysisWindow::classes() const
{
    if (ui->classCombo->currentText() == AllClasses())
        return {"A", "B", "C", "D", "E", "F"};
    return {ui->classCombo->currentText().toStdString()};
}

// --- Marks --------------------------------------------------------------------

bool AnalysisWindow::acceptFields(const FieldReader& reader)
{
    for (const FieldError& error : reader.errors())
        MarkField(error.field, error.message);
    listMarks();
    if (reader.ok())
        return true;
    QWidget* first = reader.errors().first().field;
    first->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(first))
        edit->selectAll();
    return false;
}

void AnalysisWindow::clearMarks()
{
    for (QWidget* field : markableFields())
        ClearMark(field);
    ui->messageLabel->clear();
}

void AnalysisWindow::listMarks()
{
    QStringList lines;
    for (QWidget* field : markableFields())
        if (const std::optional<QString> error = MarkOf(field))
            lines << QStringLiteral("%1: %2").arg(field->accessibleName(), *error);
    ui->messageLabel->setText(lines.join(u'\n'));
}

// --- Running ------------------------------------------------------------------

void AnalysisWindow::run()
{
    if (job_.running())
        return;
    clearMarks();
    const QChar separator = LocaleDecimalSeparator();
    FieldReader reader(separator);
    const std::optional<AnalysisRun> work = currentTab()->prepareRun(reader, *this, separator);
    if (acceptFields(reader) && work)
        start(*work);
}

void AnalysisWindow::start(const AnalysisRun& run)
{
    ui->progressBar->setEnabled(true);
    ui->progressBar->setRange(0, run.measured ? 1000 : 0);
    ui->progressBar->setValue(0);
    ui->messageLabel->setText(run.title);
    job_.start(run.work);
    updateCommands();
}

void AnalysisWindow::finished(bool cancelled, const QString& message)
{
    ui->progressBar->setRange(0, 1000);
    ui->progressBar->setValue(0);
    ui->progressBar->setEnabled(false);
    if (cancelled)
        ui->messageLabel->setText(QCoreApplication::translate("AnalysisWindow", "Расчёт прерван."));
    else if (!message.isEmpty())
        ui->messageLabel->setText(
            QCoreApplication::translate("AnalysisWindow", "Расчёт не удался: %1").arg(message));
    else
        ui->messageLabel->clear();
    updateCommands();
}

void AnalysisWindow::showTab()
{
    const bool stack = currentTab() == nullptr || currentTab()->usesStackFields();
    for (QWidget* box : {ui->sourceBox, ui->weatherBox, ui->pointsBox})
        box->setVisible(stack);
    updateCommands();
}

void AnalysisWindow::updateCommands()
{
    const bool running = job_.running();
    ui->runButton->setEnabled(!running);
    ui->runAction->setEnabled(!running);
    ui->cancelButton->setEnabled(running);
    ui->cancelAction->setEnabled(running);
    const AnalysisTab* tab = currentTab();
    const bool results = tab != nullptr && tab->hasResults();
    const bool chart = tab != nullptr && tab->hasChart();
    ui->saveResultsButton->setEnabled(results);
    ui->saveResultsAction->setEnabled(results);
    ui->saveChartButton->setEnabled(chart);
    ui->saveChartAction->setEnabled(chart);
    ui->reportAction->setVisible(tab != nullptr && tab->offersReport());
    ui->reportAction->setEnabled(results);
}

// --- Files --------------------------------------------------------------------

void AnalysisWindow::saveResults()
{
    AnalysisTab* tab = currentTab();
    const QStringList filters = tab->resultFilters();
    QString filter;
    const QString path = AskSavePath(this, QStringLiteral("saveResultsDialog"),
                                     QCoreApplication::translate("AnalysisWindow", "Сохранить результаты"),
                                     filters, tab->fileName() + QStringLiteral(".csv"), &filter);
    if (path.isEmpty())
        return;
    try {
        tab->saveResults(path, filter);
        statusBar()->showMessage(
            QCoreApplication::translate("AnalysisWindow", "Результаты сохранены в «%1»").arg(path));
    } catch (const std::exception& error) {
        QMessageBox::critical(this, windowTitle(),
                              QCoreApplication::translate("AnalysisWindow", "Результаты не сохранены: %1.")
                                  .arg(QString::fromUtf8(error.what())));
    }
}

void AnalysisWindow::saveChart()
{
    AnalysisTab* tab = currentTab();
    const QString path = AskSavePath(this, QStringLiteral("saveChartDialog"),
                                     QCoreApplication::translate("AnalysisWindow", "Сохранить рисунок"),
                                     {QStringLiteral("PNG (*.png)"), QStringLiteral("SVG (*.svg)")},
                                     tab->fileName() + QStringLiteral(".png"), nullptr);
    if (path.isEmpty())
        return;
    try {
        tab->saveChart(path);
        statusBar()->showMessage(
            QCoreApplication::translate("AnalysisWindow", "Рисунок сохранён в «%1»").arg(path));
    } catch (const ChartError& error) {
        QMessageBox::critical(
            this, windowTitle(),
            QCoreApplication::translate("AnalysisWindow", "Рисунок не сохранён: %1.").arg(error.message()));
    }
}

void AnalysisWindow::saveReport()
{
    AnalysisTab* tab = currentTab();
    const QString path =
        AskSavePath(this, QStringLiteral("saveReportDialog"),
                    QCoreApplication::translate("AnalysisWindow", "Сохранить отчёт"),
                    {QStringLiteral("PDF (*.pdf)")}, tab->fileName() + QStringLiteral(".pdf"), nullptr);
    if (path.isEmpty())
        return;
    try {
        tab->saveReport(path);
        statusBar()->showMessage(
            QCoreApplication::translate("AnalysisWindow", "Отчёт сохранён в «%1»").arg(path));
    } catch (const std::exception& error) {
        QMessageBox::critical(this, windowTitle(),
                              QCoreApplication::translate("AnalysisWindow", "Отчёт не сохранён: %1.")
                                  .arg(QString::fromUtf8(error.what())));
    }
}

void AnalysisWindow::openScenario()
{
    const QString path = AskOpenPath(this, QStringLiteral("openScenarioDialog"),
                                     QCoreApplication::translate("AnalysisWindow", "Открыть сценарий"),
                                     {QCoreApplication::translate("AnalysisWindow", "Сценарий TOML (*.toml)"),
                                      QCoreApplication::translate("AnalysisWindow", "Все файлы (*)")});
    if (path.isEmpty())
        return;

    ScenarioValues values;
    try {
        values = ReadScenarioFile(path.toStdString());
        for (const ScenarioKeyInfo& info : AllScenarioKeys())
            if (const std::optional<GivenValue>& given = values[info.key])
                CheckValue(info.key, given->value, Origin{given->origin});
    } catch (const InputError& error) {
        QMessageBox::critical(this, windowTitle(),
                              QCoreApplication::translate("AnalysisWindow", "Сценарий не прочитан: %1.")
                                  .arg(QString::fromUtf8(error.what())));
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
                                       : AllClasses());
    statusBar()->showMessage(
        QCoreApplication::translate("AnalysisWindow", "Сценарий прочитан из «%1»").arg(path));
}

void AnalysisWindow::saveScenario()
{
    clearMarks();
    const QChar separator = LocaleDecimalSeparator();
    FieldReader reader(separator);
    const bool oneClass = ui->classCombo->currentText() != AllClasses();
    Scenario scenario = AnalysisWindow::scenario(reader, false);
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

    const QString path =
        AskSavePath(this, QStringLiteral("saveScenarioDialog"),
                    QCoreApplication::translate("AnalysisWindow", "Сохранить сценарий"),
                    {QCoreApplication::translate("AnalysisWindow", "Сценарий TOML (*.toml)")},
                    QStringLiteral("scenario.toml"), nullptr);
    if (path.isEmpty())
        return;
    try {
        WriteScenarioFile(path, values);
        statusBar()->showMessage(
            QCoreApplication::translate("AnalysisWindow", "Сценарий сохранён в «%1»").arg(path));
    } catch (const OutputError& error) {
        QMessageBox::critical(this, windowTitle(),
                              QCoreApplication::translate("AnalysisWindow", "Сценарий не сохранён: %1.")
                                  .arg(QString::fromUtf8(error.what())));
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
    for (const AnalysisTab* tab : tabs_)
        tab->storeSettings(settings);
    settings.setValue(QStringLiteral("tab"), ui->tabs->currentIndex());
}

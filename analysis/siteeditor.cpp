#include "analysis/siteeditor.h"

#include <QCoreApplication>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeySequence>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <map>

#include "app/assistant.h"
#include "analysis/fieldmarks.h"
#include "analysis/fieldreader.h"
#include "formats/numbertext.h"
#include "analysis/pointtablemodel.h"
#include "formats/sitechecks.h"
#include "analysis/sourcetablemodel.h"
#include "ui_siteeditor.h"

namespace {

bool Refused(const FieldReader& reader, const QWidget* field)
{
    return std::ranges::any_of(reader.errors(),
                               [field](const FieldError& e) { return e.field == field; });
}

// Refuses field's value for the site file's check of key, if it fails it.
void Check(FieldReader& reader, QLineEdit* field, const char* key, double value)
{
    if (const std::string fault = SiteValueFault(key, value); !fault.empty())
        reader.reject(field, QString::fromStdString(std::string(key) + ": " + fault));
}

QString Text(double value, QChar separator)
{
    return ShortestText(value, separator);
}

QString Text(const std::optional<double>& value, QChar separator)
{
    return value ? ShortestText(*value, separator) : QString();
}

} // namespace

SiteEditor::SiteEditor(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::SiteEditor>()),
      sources_(new SourceTableModel(this)), points_(new PointTableModel(this))
{
    ui->setupUi(this);
    ui->sourcesView->setModel(sources_);
    ui->pointsView->setModel(points_);
    connectTable(ui->sourcesView, sources_);
    connectTable(ui->pointsView, points_);

    connect(ui->addSourceButton, &QPushButton::clicked, sources_, &TextTableModel::appendRow);
    connect(ui->addPointButton, &QPushButton::clicked, points_, &TextTableModel::appendRow);
    const auto selectedRows = [](const QTableView* view) {
        QSet<int> rows;
        for (const QModelIndex& index : view->selectionModel()->selectedIndexes())
            rows.insert(index.row());
        return QList<int>(rows.begin(), rows.end());
    };
    connect(ui->removeSourcesButton, &QPushButton::clicked, this,
            [=, this] { sources_->removeRowList(selectedRows(ui->sourcesView)); });
    connect(ui->duplicateSourcesButton, &QPushButton::clicked, this,
            [=, this] { sources_->duplicateRows(selectedRows(ui->sourcesView)); });
    connect(ui->removePointsButton, &QPushButton::clicked, this,
            [=, this] { points_->removeRowList(selectedRows(ui->pointsView)); });

    for (QLineEdit* field : {ui->xFromEdit, ui->xToEdit, ui->xStepEdit, ui->yFromEdit, ui->yToEdit,
                             ui->yStepEdit, ui->polarXEdit, ui->polarYEdit, ui->directionsEdit,
                             ui->distancesEdit}) {
        connect(field, &QLineEdit::textChanged, this, &SiteEditor::updateReceptorCount);
        connect(field, &QLineEdit::textChanged, this, &SiteEditor::edited);
    }
    for (QGroupBox* group : {ui->gridGroup, ui->polarGroup}) {
        connect(group, &QGroupBox::toggled, this, &SiteEditor::updateReceptorCount);
        connect(group, &QGroupBox::toggled, this, &SiteEditor::edited);
    }
    for (QLineEdit* field : {ui->windHeightEdit, ui->receptorHeightEdit, ui->latitudeEdit,
                             ui->longitudeEdit, ui->timeZoneEdit})
        connect(field, &QLineEdit::textChanged, this, &SiteEditor::edited);
    connect(ui->terrainCombo, &QComboBox::currentIndexChanged, this, &SiteEditor::edited);
    for (QAbstractItemModel* model : {static_cast<QAbstractItemModel*>(points_),
                                      static_cast<QAbstractItemModel*>(sources_)}) {
        connect(model, &QAbstractItemModel::rowsInserted, this, &SiteEditor::edited);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &SiteEditor::edited);
        connect(model, &QAbstractItemModel::modelReset, this, &SiteEditor::edited);
        // A mark changes the cell's colour and tooltip only: no edit.
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                    if (roles.isEmpty() || roles.contains(Qt::EditRole))
                        edited();
                });
    }
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(points_, signal, this, &SiteEditor::updateReceptorCount);
    connect(points_, &QAbstractItemModel::modelReset, this, &SiteEditor::updateReceptorCount);
    updateReceptorCount();
}

SiteEditor::~SiteEditor() = default;

void SiteEditor::connectTable(QTableView* view, TextTableModel* model)
{
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The view's own Ctrl+C copies one cell; these take the whole selection.
    auto* copy = new QAction(QCoreApplication::translate("SiteEditor", "Копировать"), view);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    copy->setToolTip(
        QCoreApplication::translate("SiteEditor", "Копировать выделенные ячейки для электронной таблицы"));
    connect(copy, &QAction::triggered, view, [view, model] {
        QGuiApplication::clipboard()->setText(model->copy(view->selectionModel()->selectedIndexes()));
    });
    auto* paste = new QAction(QCoreApplication::translate("SiteEditor", "Вставить"), view);
    paste->setShortcut(QKeySequence::Paste);
    paste->setShortcutContext(Qt::WidgetShortcut);
    paste->setToolTip(
        QCoreApplication::translate("SiteEditor", "Вставить строки из электронной таблицы с текущей ячейки"));
    connect(paste, &QAction::triggered, view, [view, model] {
        const QModelIndex at = view->currentIndex();
        model->paste(QGuiApplication::clipboard()->text(), at.isValid() ? at.row() : model->rowCount(),
                     at.isValid() ? at.column() : 0);
    });
    view->addActions({copy, paste});
}

void SiteEditor::edited()
{
    if (!filling_)
        emit siteChanged();
}

void SiteEditor::setSite(const Site& site, QChar separator)
{
    filling_ = true;
    clearMarks();
    sources_->setSources(site.sources, separator);
    points_->setPoints(site.points, separator);
    ui->terrainCombo->setCurrentIndex(site.urban == 1 ? 0 : 1);
    ui->windHeightEdit->setText(Text(site.windHeight, separator));
    ui->receptorHeightEdit->setText(Text(site.receptorHeight, separator));
    ui->latitudeEdit->setText(Text(site.weather.latitude, separator));
    ui->longitudeEdit->setText(Text(site.weather.longitude, separator));
    ui->timeZoneEdit->setText(Text(site.weather.timeZone, separator));

    ui->gridGroup->setChecked(site.grid.has_value());
    const GridLayout grid = site.grid.value_or(GridLayout{});
    const bool hasGrid = site.grid.has_value();
    const std::pair<QLineEdit*, double> gridFields[] = {
        {ui->xFromEdit, grid.xFrom}, {ui->xToEdit, grid.xTo}, {ui->xStepEdit, grid.xStep},
        {ui->yFromEdit, grid.yFrom}, {ui->yToEdit, grid.yTo}, {ui->yStepEdit, grid.yStep}};
    for (const auto& [field, value] : gridFields)
        field->setText(hasGrid ? Text(value, separator) : QString());

    ui->polarGroup->setChecked(site.polar.has_value());
    if (const auto& p = site.polar) {
        ui->polarXEdit->setText(Text(p->x, separator));
        ui->polarYEdit->setText(Text(p->y, separator));
        ui->directionsEdit->setText(QString::number(p->directions));
        QStringList distances;
        for (const double d : p->distances)
            distances.append(Text(d, separator));
        ui->distancesEdit->setText(distances.join(u' '));
    } else {
        for (QLineEdit* field : {ui->polarXEdit, ui->polarYEdit, ui->directionsEdit, ui->distancesEdit})
            field->clear();
    }
    filling_ = false;
    updateReceptorCount();
}

void SiteEditor::readKeys(Site& site, FieldReader& reader) const
{
    site.urban = ui->terrainCombo->currentIndex() == 0 ? 1 : 0;
    site.weather.urban = site.urban == 1;
    // An empty field is the key left out of the file: its default holds.
    const auto optional = [&reader](QLineEdit* field, const char* key) {
        const std::optional<double> value = reader.optionalNumber(field);
        if (value)
            Check(reader, field, key, *value);
        return value;
    };
    site.windHeight = optional(ui->windHeightEdit, "wind-height").value_or(10);
    site.receptorHeight = optional(ui->receptorHeightEdit, "receptor-height").value_or(0);
    site.weather.latitude = optional(ui->latitudeEdit, "latitude");
    site.weather.longitude = optional(ui->longitudeEdit, "longitude");
    site.weather.timeZone = optional(ui->timeZoneEdit, "time-zone").value_or(0);
}

std::optional<WeatherSite> SiteEditor::weatherSite() const
{
    FieldReader reader(u'.');
    Site site;
    readKeys(site, reader);
    if (!reader.ok())
        return std::nullopt;
    return site.weather;
}

void SiteEditor::readGrid(Site& site, FieldReader& reader) const
{
    if (!ui->gridGroup->isChecked())
        return;
    QLineEdit* const fields[] = {ui->xFromEdit, ui->xToEdit, ui->xStepEdit,
                                 ui->yFromEdit, ui->yToEdit, ui->yStepEdit};
    double v[6];
    for (int i = 0; i < 6; ++i)
        v[i] = reader.number(fields[i]);
    const GridLayout grid{v[0], v[1], v[2], v[3], v[4], v[5], site.receptorHeight};
    site.grid = grid;
    if (std::ranges::any_of(fields, [&](QLineEdit* f) { return Refused(reader, f); }))
        return;
    if (const std::optional<SiteFault> fault = GridFault(grid)) {
        const std::map<std::string, QWidget*> byKey = {{"x-to", ui->xToEdit},   {"x-step", ui->xStepEdit},
                                                       {"y-to", ui->yToEdit},   {"y-step", ui->yStepEdit},
                                                       {"", ui->gridGroup}};
        reader.reject(byKey.at(fault->key), QString::fromStdString(fault->message));
    }
}

void SiteEditor::readPolar(Site& site, FieldReader& reader) const
{
    if (!ui->polarGroup->isChecked())
        return;
    PolarNetwork polar;
    polar.x = reader.number(ui->polarXEdit);
    polar.y = reader.number(ui->polarYEdit);
    const double directions = reader.number(ui->directionsEdit);
    Check(reader, ui->directionsEdit, "directions", directions);
    if (!Refused(reader, ui->directionsEdit))
        polar.directions = static_cast<int>(directions);
    polar.distances = reader.numbers(ui->distancesEdit);
    if (polar.distances.empty() && !Refused(reader, ui->distancesEdit))
        reader.reject(ui->distancesEdit,
                      QCoreApplication::translate("SiteEditor", "distances: нужен непустой список чисел"));
    for (const double distance : polar.distances)
        Check(reader, ui->distancesEdit, "distances", distance);
    if (polar.directions >= 1) {
        const std::string fault = PolarCountFault(polar.directions, polar.distances.size());
        if (!fault.empty())
            reader.reject(ui->polarGroup, QString::fromStdString(fault));
    }
    site.polar = polar;
}

std::optional<Site> SiteEditor::readSite(QChar separator)
{
    clearMarks();
    FieldReader reader(separator);
    Site site;
    const std::optional<std::vector<Source>> sources = sources_->sources(separator);
    if (sources && sources->empty())
        reader.reject(ui->sourcesView,
                      QCoreApplication::translate("SiteEditor", "нет ни одного источника: добавьте строку"));
    readKeys(site, reader);
    readGrid(site, reader);
    readPolar(site, reader);
    const std::optional<std::vector<NamedReceptor>> points = points_->points(separator);
    if (!site.grid && !site.polar && points_->rowCount() == 0)
        reader.reject(ui->receptorCountLabel,
                      QCoreApplication::translate(
                          "SiteEditor", "нет ни одного приёмника: нужна сетка, полярная сеть или точка"));
    for (const FieldError& error : reader.errors())
        MarkField(error.field, error.message);
    if (!reader.ok() || !sources || !points)
        return std::nullopt;
    site.sources = *sources;
    site.points = *points;
    return site;
}

QList<QWidget*> SiteEditor::markableFields() const
{
    return {ui->sourcesView,    ui->xFromEdit,      ui->xToEdit,         ui->xStepEdit,
            ui->yFromEdit,      ui->yToEdit,        ui->yStepEdit,       ui->gridGroup,
            ui->polarXEdit,     ui->polarYEdit,     ui->directionsEdit,  ui->distancesEdit,
            ui->polarGroup,     ui->pointsView,     ui->receptorCountLabel,
            ui->windHeightEdit, ui->receptorHeightEdit, ui->latitudeEdit, ui->longitudeEdit,
            ui->timeZoneEdit};
}

void SiteEditor::clearMarks()
{
    for (QWidget* field : markableFields())
        ClearMark(field);
    sources_->clearMarks();
    points_->clearMarks();
}

QStringList SiteEditor::marks() const
{
    QStringList list;
    for (QWidget* field : markableFields()) {
        if (field == ui->sourcesView)
            list += sources_->marks(QCoreApplication::translate("SiteEditor", "Источники"));
        if (field == ui->pointsView)
            list += points_->marks(QCoreApplication::translate("SiteEditor", "Точки"));
        if (const std::optional<QString> error = MarkOf(field))
            list.append(field->accessibleName() + QStringLiteral(": ") + *error);
    }
    return list;
}

QString SiteEditor::receptorCountText() const
{
    return ui->receptorCountLabel->text();
}

void SiteEditor::updateReceptorCount()
{
    const QChar separator = LocaleDecimalSeparator();
    Site site;
    FieldReader gridReader(separator);
    readGrid(site, gridReader);
    FieldReader polarReader(separator);
    readPolar(site, polarReader);
    QStringList faults;
    if (!gridReader.ok())
        faults.append(QCoreApplication::translate("SiteEditor", "в сетке"));
    if (!polarReader.ok())
        faults.append(QCoreApplication::translate("SiteEditor", "в полярной сети"));
    if (!faults.isEmpty()) {
        ui->receptorCountLabel->setText(
            QCoreApplication::translate("SiteEditor", "Приёмников: — (ошибка %1)")
                .arg(faults.join(QCoreApplication::translate("SiteEditor", " и "))));
        return;
    }
    std::size_t count = static_cast<std::size_t>(points_->rowCount());
    if (site.grid)
        count += GridCells(*site.grid);
    if (site.polar)
        count += static_cast<std::size_t>(site.polar->directions) * site.polar->distances.size();
    ui->receptorCountLabel->setText(QCoreApplication::translate("SiteEditor", "Приёмников: ") +
                                    QLocale(QLocale::Russian).toString(static_cast<qulonglong>(count)));
}

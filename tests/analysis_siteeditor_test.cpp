// The site editor as a user meets it: cells typed and pasted from a
// spreadsheet, rows added, removed and duplicated, receptors counted as the
// fields change, every fault marked where it is with the site file's text,
// and sites read back exactly as set and as the site file reads them.

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <memory>

#include "analysis/pointtablemodel.h"
#include "analysis/siteeditor.h"
#include "formats/sitefile.h"
#include "formats/sitefiletext.h"
#include "analysis/sourcetablemodel.h"

namespace {

// Two sites are the same when their files are: the shortest text of a
// double is its own, so the texts differ where any double differs by a bit.
// The file leaves out only what mirrors other keys, checked here as well.
void ExpectSame(const Site& read, const Site& expected)
{
    QCOMPARE(QString::fromStdString(SiteFileText(read)),
             QString::fromStdString(SiteFileText(expected)));
    QCOMPARE(read.weather.urban, read.urban == 1);
    if (read.grid)
        QCOMPARE(read.grid->z, read.receptorHeight);
}

Site SmallSite()
{
    Site site;
    site.sources = {{"котёл", 0, 0, 100, 50, 1, 10, 150}};
    site.points = {{"школа", 350, -120}};
    return site;
}

} // namespace

class SiteEditorTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void typedCellsReadBackExactly();
    void pastedRowsFillTheTable_data();
    void pastedRowsFillTheTable();
    void copyGivesWhatPasteTakes();
    void rowsAreAddedRemovedAndDuplicated();
    void badCellsAreMarkedWithTheSiteFilesTexts_data();
    void badCellsAreMarkedWithTheSiteFilesTexts();
    void badFieldsAreMarkedAndCleared_data();
    void badFieldsAreMarkedAndCleared();
    void receptorsAreCountedAsTheUserTypes();
    void setSiteReadsBackTheSameSite_data();
    void setSiteReadsBackTheSameSite();
    void editsSignalAndMarksDoNot();
    void fitsItsTexts();

private:
    template <typename T>
    T* find(const char* name) const
    {
        T* widget = editor->findChild<T*>(QString::fromLatin1(name));
        [&] { QVERIFY2(widget != nullptr, name); }();
        return widget;
    }
    void type(const char* field, const QString& text)
    {
        QLineEdit* edit = find<QLineEdit>(field);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // Types text into the cell as a user does: F2, the text, Enter.
    void typeCell(QTableView* view, int row, int column, const QString& text)
    {
        const QModelIndex index = view->model()->index(row, column);
        view->setFocus();
        view->setCurrentIndex(index);
        QTest::keyClick(view, Qt::Key_F2);
        // The one cell editor open: the last one's is gone once its deletion has run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<QLineEdit*> editors = view->viewport()->findChildren<QLineEdit*>();
        QCOMPARE(editors.size(), 1);
        editors[0]->selectAll();
        QTest::keyClicks(editors[0], text);
        QTest::keyClick(editors[0], Qt::Key_Return);
        // The delegate commits the text after the key, from the event loop.
        QTRY_COMPARE(index.data().toString(), text);
    }
    void paste(QTableView* view, const QString& text, int row, int column)
    {
        QApplication::clipboard()->setText(text);
        view->setFocus();
        view->setCurrentIndex(view->model()->index(row, column));
        QTest::keySequence(view, QKeySequence::Paste);
    }

    std::unique_ptr<SiteEditor> editor;
};

void SiteEditorTest::init()
{
    editor = std::make_unique<SiteEditor>();
    editor->resize(900, 1000);
    editor->show();
    // Shortcuts and cell editors need the focus, which an inactive window has not.
    editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor.get()));
}

void SiteEditorTest::typedCellsReadBackExactly()
{
    auto* view = find<QTableView>("sourcesView");
    QTest::mouseClick(find<QPushButton>("addSourceButton"), Qt::LeftButton);
    QCOMPARE(editor->sourceModel()->text(0, 0), QStringLiteral("источник 1"));
    const QStringList texts = {"boiler #1", "-12,5", "1e3", "0,1", "50", "1.5", "10", "150,25"};
    for (int c = 0; c < texts.size(); ++c)
        typeCell(view, 0, c, texts[c]);
    QTest::mouseClick(find<QPushButton>("addPointButton"), Qt::LeftButton);
    typeCell(find<QTableView>("pointsView"), 0, 1, QStringLiteral("350,5"));

    const std::optional<Site> site = editor->readSite(u',');
    QVERIFY2(site, qPrintable(editor->marks().join(u'\n')));
    Site expected;
    expected.sources = {{"boiler #1", -12.5, 1000, 0.1, 50, 1.5, 10, 150.25}};
    expected.points = {{"точка 1", 350.5, 0}};
    ExpectSame(*site, expected);
    QVERIFY(editor->marks().isEmpty());
}

void SiteEditorTest::pastedRowsFillTheTable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("names");   // the first column after pasting
    QTest::addColumn<QStringList>("emissions");

    QTest::newRow("rows with LF, over the table's end")
        << "a\t1\t2\t3\t4\t5\t6\t7\nb\t1\t2\t30,5\t4\t5\t6\t7\n" << 1 << 0
        << QStringList{"x", "a", "b"} << QStringList{"9", "3", "30,5"};
    QTest::newRow("CR LF and a header of keys")
        << "name\tx\ty\temission\r\nc\t0\t0\t1e-3\r\n" << 0 << 0 << QStringList{"c", "y"}
        << QStringList{"1e-3", "8"};
    QTest::newRow("a header of the table's own captions, no last line end")
        << "Название\tx, м\ty, м\tВыброс\nd\t1\t1\t2" << 2 << 0 << QStringList{"x", "y", "d"}
        << QStringList{"9", "8", "2"};
    QTest::newRow("from the current cell, the rest of a line dropped")
        << "0,25\t12\t13\t14\t15\t16\t17\n0,5" << 0 << 3 << QStringList{"x", "y"}
        << QStringList{"0,25", "0,5"};
}

void SiteEditorTest::pastedRowsFillTheTable()
{
    QFETCH(QString, text);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QStringList, names);
    QFETCH(QStringList, emissions);
    SourceTableModel* model = editor->sourceModel();
    model->setRows({{"x", "0", "0", "9", "1", "1", "1", "1"}, {"y", "0", "0", "8", "1", "1", "1", "1"}});
    paste(find<QTableView>("sourcesView"), text, row, column);
    QCOMPARE(model->rowCount(), names.size());
    for (int r = 0; r < model->rowCount(); ++r) {
        QCOMPARE(model->text(r, 0), names[r]);
        QCOMPARE(model->text(r, 3), emissions[r]);
    }
    if (QTest::currentDataTag() == QByteArray("from the current cell, the rest of a line dropped")) {
        QCOMPARE(model->text(0, 7), QStringLiteral("15"));
        QCOMPARE(model->text(1, 4), QStringLiteral("1"));
    }
}

void SiteEditorTest::copyGivesWhatPasteTakes()
{
    SourceTableModel* model = editor->sourceModel();
    model->setRows({{"a", "1", "2", "3,5", "4", "5", "6", "7"}, {"b", "8", "9", "10", "11", "12", "13", "14"}});
    auto* view = find<QTableView>("sourcesView");
    view->setFocus();
    view->selectAll();
    QTest::keySequence(view, QKeySequence::Copy);
    const QString copied = QApplication::clipboard()->text();
    QCOMPARE(copied, QStringLiteral("a\t1\t2\t3,5\t4\t5\t6\t7\nb\t8\t9\t10\t11\t12\t13\t14\n"));
    // Two cells apart: the rectangle between them, the cell not selected empty.
    view->clearSelection();
    view->selectionModel()->select(model->index(0, 1), QItemSelectionModel::Select);
    view->selectionModel()->select(model->index(1, 2), QItemSelectionModel::Select);
    QTest::keySequence(view, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1\t\n\t9\n"));

    model->setRows({});
    paste(view, copied, 0, 0);
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->copy({model->index(1, 0), model->index(1, 7)}), QStringLiteral("b\t\t\t\t\t\t\t14\n"));
}

void SiteEditorTest::rowsAreAddedRemovedAndDuplicated()
{
    SourceTableModel* model = editor->sourceModel();
    auto* view = find<QTableView>("sourcesView");
    model->setRows({{"котёл", "1"}, {"печь", "2"}, {"котёл (2)", "3"}});
    const auto select = [&](std::initializer_list<int> rows) {
        view->clearSelection();
        for (const int r : rows)
            view->selectionModel()->select(model->index(r, 1),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    select({0, 1});
    QTest::mouseClick(find<QPushButton>("duplicateSourcesButton"), Qt::LeftButton);
    const auto names = [&] {
        QStringList list;
        for (int r = 0; r < model->rowCount(); ++r)
            list << model->text(r, 0) + "=" + model->text(r, 1);
        return list;
    };
    QCOMPARE(names(), (QStringList{"котёл=1", "печь=2", "котёл (3)=1", "печь (2)=2", "котёл (2)=3"}));
    select({4});
    QTest::mouseClick(find<QPushButton>("duplicateSourcesButton"), Qt::LeftButton);
    QCOMPARE(names().last(), QStringLiteral("котёл (4)=3"));

    select({0, 2, 5});
    QTest::mouseClick(find<QPushButton>("removeSourcesButton"), Qt::LeftButton);
    QCOMPARE(names(), (QStringList{"печь=2", "печь (2)=2", "котёл (2)=3"}));
    QTest::mouseClick(find<QPushButton>("addSourceButton"), Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>("addSourceButton"), Qt::LeftButton);
    QCOMPARE(names().mid(3), (QStringList{"источник 1=", "источник 2="}));

    PointTableModel* points = editor->pointModel();
    QTest::mouseClick(find<QPushButton>("addPointButton"), Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>("addPointButton"), Qt::LeftButton);
    auto* pointsView = find<QTableView>("pointsView");
    pointsView->selectionModel()->select(points->index(0, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::mouseClick(find<QPushButton>("removePointsButton"), Qt::LeftButton);
    QCOMPARE(points->rowCount(), 1);
    QCOMPARE(points->text(0, 0), QStringLiteral("точка 2"));
}

void SiteEditorTest::badCellsAreMarkedWithTheSiteFilesTexts_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no number") << 0 << 3 << "1x" << "'1x' is not a valid floating point value";
    QTest::newRow("overflow") << 0 << 1 << "1e999" << "Floating point overflow";
    QTest::newRow("emission 0") << 0 << 3 << "0" << "emission: мощность выброса должна быть больше 0, а не 0";
    QTest::newRow("empty emission reads 0")
        << 0 << 3 << "" << "emission: мощность выброса должна быть больше 0, а не 0";
    QTest::newRow("negative height")
        << 1 << 4 << "-0,5" << "stack-height: высота источника не может быть меньше 0, а не -0.5";
    QTest::newRow("cold gas")
        << 1 << 7 << "-273" << "gas-temperature: температура газов должна быть выше -273 °С, а не -273";
    QTest::newRow("empty name") << 1 << 0 << "" << "name: имя источника не может быть пустым";
    QTest::newRow("name twice") << 1 << 0 << "boiler" << "источник «boiler» уже есть (строка 1 таблицы)";
}

void SiteEditorTest::badCellsAreMarkedWithTheSiteFilesTexts()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, reason);
    Site site = SmallSite();
    site.sources = {{"boiler", 0, 0, 100, 50, 1, 10, 150}, {"oven", 0, 0, 100, 50, 1, 10, 150}};
    editor->setSite(site, u'.');
    SourceTableModel* model = editor->sourceModel();
    const QModelIndex cell = model->index(row, column);
    const QString typed = model->data(cell, Qt::EditRole).toString();
    model->setData(cell, text, Qt::EditRole);

    QVERIFY(!editor->readSite(u'.'));
    QCOMPARE(model->data(cell, Qt::ToolTipRole).toString(), reason);
    QCOMPARE(model->data(cell, Qt::AccessibleDescriptionRole).toString(), reason);
    QVERIFY(model->data(cell, Qt::BackgroundRole).isValid());
    QCOMPARE(editor->marks(), QStringList{QStringLiteral("Источники, строка %1, «%2»: %3")
                                              .arg(row + 1)
                                              .arg(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), reason)});
    // Only the cell at fault.
    QVERIFY(!model->data(model->index(row, column == 0 ? 1 : 0), Qt::BackgroundRole).isValid());

    model->setData(cell, typed, Qt::EditRole);
    const std::optional<Site> read = editor->readSite(u'.');
    QVERIFY(read);
    ExpectSame(*read, site);
    QVERIFY(!model->data(cell, Qt::BackgroundRole).isValid());
    QCOMPARE(model->data(cell, Qt::ToolTipRole).toString(),
             model->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString());
    QVERIFY(editor->marks().isEmpty());
}

void SiteEditorTest::badFieldsAreMarkedAndCleared_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mark"); // widget: message

    QTest::newRow("latitude") << "latitudeEdit" << "91" << "latitudeEdit|latitude: широта должна быть от -90 до 90, а не 91";
    QTest::newRow("time zone") << "timeZoneEdit" << "14,5" << "timeZoneEdit|time-zone: часовой пояс должен быть от -12 до 14 ч, а не 14.5";
    QTest::newRow("wind height") << "windHeightEdit" << "0" << "windHeightEdit|wind-height: высота измерения скорости ветра должна быть больше 0, а не 0";
    QTest::newRow("receptor height no number") << "receptorHeightEdit" << "1,5m" << "receptorHeightEdit|'1,5m' is not a valid floating point value";
    QTest::newRow("grid step") << "xStepEdit" << "0" << "xStepEdit|x-step: шаг по x должен быть больше 0";
    QTest::newRow("grid ends") << "yToEdit" << "-2000" << "yToEdit|y-to: начало по y больше конца";
    QTest::newRow("grid too big") << "xStepEdit" << "0,0001" << "gridGroup|сетка: в сетке больше 100000000 узлов";
    QTest::newRow("directions") << "directionsEdit" << "2,5" << "directionsEdit|directions: число направлений должно быть целым, от 1 до 100000000, а не 2.5";
    QTest::newRow("distances") << "distancesEdit" << "100; -5" << "distancesEdit|distances: расстояние должно быть больше 0, а не -5";
    QTest::newRow("no distances") << "distancesEdit" << " ; " << "distancesEdit|distances: нужен непустой список чисел";
    QTest::newRow("polar too big") << "directionsEdit" << "100000000" << "polarGroup|polar: больше 100000000 приёмников";
}

void SiteEditorTest::badFieldsAreMarkedAndCleared()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, mark);
    Site site = SmallSite();
    site.grid = GridLayout{-1000, 1000, 100, -1000, 1000, 100, 0};
    site.polar = PolarNetwork{0, 0, 36, {100, 200}};
    editor->setSite(site, u',');
    auto* edit = find<QLineEdit>(field.toLatin1().constData());
    const QString typed = edit->text();
    const QString plainToolTip = edit->toolTip();
    type(field.toLatin1().constData(), text);

    QVERIFY(!editor->readSite(u','));
    QWidget* marked = find<QWidget>(mark.section(u'|', 0, 0).toLatin1().constData());
    const QString message = mark.section(u'|', 1);
    QVERIFY2(marked->styleSheet().contains("#c00000"), qPrintable(marked->styleSheet()));
    QVERIFY(marked->toolTip().startsWith(message + "\n\n"));
    QCOMPARE(marked->accessibleDescription(), message);
    QCOMPARE(editor->marks(), QStringList{marked->accessibleName() + ": " + message});

    type(field.toLatin1().constData(), typed);
    const std::optional<Site> read = editor->readSite(u',');
    QVERIFY(read);
    ExpectSame(*read, site);
    QVERIFY(marked->styleSheet().isEmpty());
    QCOMPARE(edit->toolTip(), plainToolTip);
    QVERIFY(editor->marks().isEmpty());
}

void SiteEditorTest::receptorsAreCountedAsTheUserTypes()
{
    editor->setSite(SmallSite(), u',');
    const auto count = [&] { return find<QLabel>("receptorCountLabel")->text(); };
    QCOMPARE(count(), QStringLiteral("Приёмников: 1"));
    find<QGroupBox>("gridGroup")->setChecked(true);
    QCOMPARE(count(), QStringLiteral("Приёмников: — (ошибка в сетке)"));
    type("xFromEdit", "-1000");
    type("xToEdit", "1000");
    type("xStepEdit", "100");
    type("yFromEdit", "-500");
    type("yToEdit", "500");
    type("yStepEdit", "5,");
    QCOMPARE(count(), QStringLiteral("Приёмников: 4") + QChar(0xa0) + "222");
    find<QGroupBox>("polarGroup")->setChecked(true);
    type("directionsEdit", "36");
    QCOMPARE(count(), QStringLiteral("Приёмников: — (ошибка в полярной сети)"));
    type("distancesEdit", "100 200;500");
    QCOMPARE(count(), QStringLiteral("Приёмников: 4") + QChar(0xa0) + "330");
    type("xStepEdit", "-1");
    QCOMPARE(count(), QStringLiteral("Приёмников: — (ошибка в сетке)"));
    type("directionsEdit", "0");
    QCOMPARE(count(), QStringLiteral("Приёмников: — (ошибка в сетке и в полярной сети)"));
    find<QGroupBox>("gridGroup")->setChecked(false);
    find<QGroupBox>("polarGroup")->setChecked(false);
    QCOMPARE(count(), QStringLiteral("Приёмников: 1"));
    QTest::mouseClick(find<QPushButton>("addPointButton"), Qt::LeftButton);
    QCOMPARE(count(), QStringLiteral("Приёмников: 2"));
    editor->pointModel()->setRows({});
    QCOMPARE(count(), QStringLiteral("Приёмников: 0"));
    // Counting marks nothing; reading does.
    QVERIFY(editor->marks().isEmpty());
    editor->sourceModel()->setRows({});
    QVERIFY(!editor->readSite(u','));
    QCOMPARE(editor->marks(),
             (QStringList{"Таблица источников: нет ни одного источника: добавьте строку",
                          "Число приёмников: нет ни одного приёмника: нужна сетка, полярная сеть или точка"}));
}

void SiteEditorTest::setSiteReadsBackTheSameSite_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<int>("which");
    for (const QChar separator : {QChar(u'.'), QChar(u',')}) {
        const QByteArray mark = separator == u'.' ? "\".\"" : "\",\"";
        QTest::newRow("small, " + mark) << separator << 0;
        QTest::newRow("every key, " + mark) << separator << 1;
        QTest::newRow("extreme numbers, " + mark) << separator << 2;
    }
}

void SiteEditorTest::setSiteReadsBackTheSameSite()
{
    QFETCH(QChar, separator);
    QFETCH(int, which);
    Site site = SmallSite();
    if (which == 1) {
        site.urban = 0;
        site.weather.urban = false;
        site.windHeight = 7.5;
        site.receptorHeight = 1.5;
        site.weather.latitude = 55.75;
        site.weather.longitude = -37.62;
        site.weather.timeZone = 3;
        site.grid = GridLayout{-1000, 1000, 100, -500.5, 500.5, 0.1, 1.5};
        site.polar = PolarNetwork{10, -20, 36, {100, 200, 500}};
        site.sources.push_back({"котёл \"2\"\\\t", 1e15, -1e15, 1e-300, 0, 0, 0, -272.9});
        site.points.push_back({"школа", -0.0, 0.1});
    } else if (which == 2) {
        site.receptorHeight = 1e-300;
        site.weather.timeZone = -0.0;
        site.sources[0] = {"x", -0.0, 0.1, 1e15, 1e-300, 0.1 + 0.2, 1.7976931348623157e308, 1e300};
        site.points[0] = {"p", 5e-324, -9.3e18};
        site.polar = PolarNetwork{-0.0, 1e-300, 100000000, {2.5e-8}};
    }
    editor->setSite(site, separator);
    QVERIFY(editor->marks().isEmpty());
    const std::optional<Site> read = editor->readSite(separator);
    QVERIFY2(read, qPrintable(editor->marks().join(u'\n')));
    ExpectSame(*read, site);
    // What the editor read is what the site file of it reads.
    const std::string text = SiteFileText(*read);
    ExpectSame(ParseSiteFile(text, "site.toml"), *read);
}

void SiteEditorTest::editsSignalAndMarksDoNot()
{
    QSignalSpy changed(editor.get(), &SiteEditor::siteChanged);
    editor->setSite(SmallSite(), u',');
    QCOMPARE(changed.count(), 0);
    editor->sourceModel()->setData(editor->sourceModel()->index(0, 3), "0", Qt::EditRole);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!editor->readSite(u','));
    QCOMPARE(changed.count(), 1);
    type("latitudeEdit", "5");
    QVERIFY(changed.count() > 1);
    const int typed = changed.count();
    find<QComboBox>("terrainCombo")->setCurrentIndex(1);
    find<QGroupBox>("polarGroup")->setChecked(true);
    QTest::mouseClick(find<QPushButton>("addPointButton"), Qt::LeftButton);
    QCOMPARE(changed.count(), typed + 3);
}

// Every control named for a screen reader and explained in a tooltip; at the
// scale of QT_SCALE_FACTOR, with every part shown and a cell and a field
// marked, no caption is cut and no button is too narrow for its text. With
// VELTRANE_SCREENSHOT_DIR set the editor is saved there as
// siteeditor@<scale>.png for a person to look at.
void SiteEditorTest::fitsItsTexts()
{
    Site site = SmallSite();
    site.grid = GridLayout{-1000, 1000, 100, -1000, 1000, 100, 0};
    site.polar = PolarNetwork{0, 0, 36, {100, 200, 500}};
    site.sources.push_back({"печь", 120, -40.5, 12.5, 30, 0.8, 7, 90});
    editor->setSite(site, u',');
    editor->sourceModel()->setData(editor->sourceModel()->index(1, 3), "0", Qt::EditRole);
    type("latitudeEdit", "91");
    QVERIFY(!editor->readSite(u','));
    editor->adjustSize();
    QTest::qWait(50);

    for (QWidget* w : editor->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                             qobject_cast<QComboBox*>(w) || qobject_cast<QTableView*>(w) ||
                             qobject_cast<QGroupBox*>(w);
        // The views' own parts (the corner button) are the views'.
        if (control && !qobject_cast<QTableView*>(w->parentWidget())) {
            const QString what = w->objectName() + " " + w->metaObject()->className();
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(what));
            QVERIFY2(!w->toolTip().isEmpty(), qPrintable(what));
        }
    }
    for (const QLabel* label : editor->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        const QString what = label->objectName() + " \"" + label->text() + '"';
        if (label->wordWrap())
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(what));
        else
            QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(what));
    }
    for (const QAbstractButton* button : editor->findChildren<QAbstractButton*>())
        if (button->isVisible() && !button->text().isEmpty())
            QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->text()));

    const QString shots = qEnvironmentVariable("VELTRANE_SCREENSHOT_DIR");
    // As wide as the site tab gives it, so that every column shows.
    editor->resize(900, editor->height());
    QTest::qWait(50);
    if (!shots.isEmpty())
        QVERIFY(editor->grab().save(QDir(shots).filePath(
            QStringLiteral("siteeditor@%1.png").arg(editor->devicePixelRatioF()))));
}

QTEST_MAIN(SiteEditorTest)
#include "analysis_siteeditor_test.moc"

// The window around the tabs: the marks of the fields, the settings, the About
// window, the tabs' part in it and the layout.

#include "tests/analysis_window_fixture.h"

#include <QGroupBox>
#include <fstream>

#include "analysis/fieldreader.h"
#include "tests/sitefiles.h"
#include "analysis/sitetab.h"

namespace {

// A tab with inputs of its own: one field, which must not be empty, and a
// result that is the field's text once the work has run.
class OwnInputsTab : public AnalysisTab {
public:
    OwnInputsTab()
    {
        field_ = new QLineEdit(this);
        field_->setObjectName(QStringLiteral("ownEdit"));
        field_->setAccessibleName(QStringLiteral("Своё поле"));
        connect(field_, &QLineEdit::textChanged, this, [this] {
            if (ClearMark(field_))
                emit marksChanged();
        });
    }
    bool usesStackFields() const override { return false; }
    std::optional<AnalysisRun> prepareRun(FieldReader& reader, const StackFields&, QChar) override
    {
        if (field_->text().isEmpty())
            reader.reject(field_, QStringLiteral("Поле пусто."));
        if (!reader.ok())
            return std::nullopt;
        return AnalysisRun{QStringLiteral("Свой расчёт…"), false,
                           [this, text = field_->text()](std::stop_token,
                                                         const BackgroundJob::Progress&) {
                               return [this, text] {
                                   result_ = text;
                                   emit commandsChanged();
                               };
                           }};
    }
    bool hasResults() const override { return !result_.isEmpty(); }
    bool hasChart() const override { return false; }
    QString fileName() const override { return QStringLiteral("own"); }
    void saveResults(const QString&, const QString&) const override {}
    void saveChart(const QString&) const override {}
    bool offersReport() const override { return true; }
    void restoreSettings(QSettings&) override {}
    void storeSettings(QSettings&) const override {}
    QList<QWidget*> markableFields() const override { return {field_}; }

private:
    QLineEdit* field_;
    QString result_;
};

} // namespace

class AnalysisWindowTest : public AnalysisWindowFixture {
    Q_OBJECT

private slots:
    void badInputIsMarkedAtItsField_data();
    void badInputIsMarkedAtItsField();
    void profileAndMapNeedOneClass_data();
    void profileAndMapNeedOneClass();
    void tabWithItsOwnInputs();
    void aboutGivesTheVersionOfTheBuild();
    void fieldsComeBackAtTheNextStart();
    void everyControlIsNamedAndEveryFieldExplained();
    void tabsFitTheirTexts_data();
    void tabsFitTheirTexts();
};

void AnalysisWindowTest::badInputIsMarkedAtItsField_data()
{
    const QString sep = LocaleDecimalSeparator();
    QTest::addColumn<Page>("page");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("no number") << Page::Profile << "stackHeightEdit"
                               << "5O"
                               << "'5O' is not a valid floating point value";
    QTest::newRow("the message quotes the normalised text")
        << Page::Profile << "airTemperatureEdit"
        << "1,5,5"
        << QStringLiteral("'1") + sep + u'5' + sep +
               QStringLiteral("5' is not a valid floating point value");
    QTest::newRow("beyond a double") << Page::Worst << "gasTemperatureEdit"
                                     << "1e309"
                                     << "Floating point overflow";
    QTest::newRow("no emission") << Page::Profile << "emissionEdit"
                                 << ""
                                 << "Что-то же Вы должны выбрасывать.";
    QTest::newRow("negative emission") << Page::Worst << "emissionEdit"
                                       << "-1"
                                       << "Что-то же Вы должны выбрасывать.";
    QTest::newRow("negative start") << Page::Profile << "fromEdit"
                                    << "-10"
                                    << "Расстояние не может быть меньше 0.";
    QTest::newRow("end before start") << Page::Worst << "toEdit"
                                      << "50"
                                      << "Конец диапазона меньше его начала.";
    QTest::newRow("limit of 0") << Page::Profile << "limitEdit"
                                << "0"
                                << "Предельное значение должно быть больше 0.";
    QTest::newRow("thousands apart") << Page::Map << "limitEdit"
                                     << "1 000"
                                     << "'1 000' is not a valid floating point value";
    QTest::newRow("grid step 0") << Page::Map << "mapYStepEdit"
                                 << "0"
                                 << "шаг по y должен быть больше 0.";
    QTest::newRow("grid backwards") << Page::Map << "mapXToEdit"
                                    << "50"
                                    << "начало по x больше конца.";
    QTest::newRow("grid too fine")
        << Page::Map << "mapXStepEdit"
        << "0,01"
        << QStringLiteral("В сетке 490001 × 201 узлов, а окно строит карту не "
                          "больше чем из 10000000: увеличьте шаг.");
    QTest::newRow("a level no number") << Page::Map << "mapLevelsEdit"
                                       << "10 5O 100"
                                       << "'5O' is not a valid floating point value";
    QTest::newRow("a level of 0") << Page::Map << "mapLevelsEdit"
                                  << "0 10"
                                  << "Уровни изолиний должны быть больше 0.";
}

void AnalysisWindowTest::badInputIsMarkedAtItsField()
{
    QFETCH(Page, page);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    typeScenario(Typed());
    showPage(page);
    type(qPrintable(field), text);
    auto* edit = find<QLineEdit>(qPrintable(field));
    const QString explanation = edit->toolTip();
    QTest::mouseClick(find<QPushButton>("runButton"), Qt::LeftButton);

    // Nothing runs, and the field says why.
    QVERIFY(find<QPushButton>("runButton")->isEnabled());
    QVERIFY(!find<QPushButton>("saveResultsButton")->isEnabled());
    QVERIFY2(edit->styleSheet().contains(u"border"), "no frame");
    QCOMPARE(edit->toolTip(), message + QStringLiteral("\n\n") + explanation);
    QCOMPARE(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Description), message);
    QCOMPARE(find<QLabel>("messageLabel")->text(),
             edit->accessibleName() + QStringLiteral(": ") + message);
    QCOMPARE(QApplication::focusWidget(), edit);
    // The frame is red on screen.
    const QImage marked = edit->grab().toImage();
    const QColor frame = marked.pixelColor(1, marked.height() / 2);
    QVERIFY2(frame.red() > 150 && frame.green() < 80 && frame.blue() < 80,
             qPrintable(frame.name()));

    // Typing a correction takes the mark away.
    QTest::keyClicks(edit, "1");
    QVERIFY(edit->styleSheet().isEmpty());
    QCOMPARE(edit->toolTip(), explanation);
    QVERIFY(find<QLabel>("messageLabel")->text().isEmpty());
}

void AnalysisWindowTest::profileAndMapNeedOneClass_data()
{
    QTest::addColumn<Page>("page");
    QTest::newRow("profile") << Page::Profile;
    QTest::newRow("map") << Page::Map;
}

void AnalysisWindowTest::profileAndMapNeedOneClass()
{
    QFETCH(Page, page);
    Typed typed;
    typed.cls = QStringLiteral("Все классы");
    typeScenario(typed);
    showPage(page);
    QTest::mouseClick(find<QPushButton>("runButton"), Qt::LeftButton);
    auto* combo = find<QComboBox>("classCombo");
    const QString message = QStringLiteral("Для профиля и карты выберите один класс, от A до F.");
    QVERIFY(combo->styleSheet().contains(u"border"));
    QVERIFY(combo->toolTip().startsWith(message));
    QCOMPARE(find<QLabel>("messageLabel")->text(),
             QStringLiteral("Стабильность атмосферы: ") + message);
    QVERIFY(!find<QPushButton>("saveResultsButton")->isEnabled());
    chooseClass(QStringLiteral("C"));
    QVERIFY(combo->styleSheet().isEmpty());
    QVERIFY(calculate());
    QVERIFY(find<QPushButton>("saveResultsButton")->isEnabled());
}

// A tab added to the window that computes from inputs of its own: the
// single-stack fields are hidden while it is shown, its marks are listed as
// theirs are, its commands follow its results and its report is offered.
void AnalysisWindowTest::tabWithItsOwnInputs()
{
    window->addTab(new OwnInputsTab, QStringLiteral("Своя"));
    auto* tabs = find<QTabWidget>("tabs");
    QCOMPARE(tabs->count(), 5);
    const QList<QWidget*> boxes{find<QGroupBox>("sourceBox"), find<QGroupBox>("weatherBox"),
                                find<QGroupBox>("pointsBox")};
    auto* report = find<QAction>("reportAction");
    showPage(Page::Map);
    QVERIFY(!report->isVisible());
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(4).center());
    QCOMPARE(tabs->currentIndex(), 4);
    for (const QWidget* box : boxes)
        QVERIFY2(!box->isVisible(), qPrintable(box->objectName()));
    QVERIFY(report->isVisible());
    QVERIFY(!report->isEnabled());

    auto* message = find<QLabel>("messageLabel");
    auto* own = find<QLineEdit>("ownEdit");
    QVERIFY(calculate());
    QCOMPARE(own->property("fieldError").toString(), QStringLiteral("Поле пусто."));
    QCOMPARE(message->text(), QStringLiteral("Своё поле: Поле пусто."));
    QVERIFY(!find<QPushButton>("saveResultsButton")->isEnabled());
    type("ownEdit", "1");
    QVERIFY(!own->property("fieldError").isValid());
    QVERIFY(message->text().isEmpty());
    QVERIFY(calculate());
    QVERIFY(find<QPushButton>("saveResultsButton")->isEnabled());
    QVERIFY(!find<QPushButton>("saveChartButton")->isEnabled());
    QVERIFY(report->isEnabled());

    showPage(Page::Map);
    for (const QWidget* box : boxes)
        QVERIFY2(box->isVisible(), qPrintable(box->objectName()));
    QVERIFY(!report->isVisible());
    QVERIFY(!find<QPushButton>("saveResultsButton")->isEnabled());
}

void AnalysisWindowTest::aboutGivesTheVersionOfTheBuild()
{
    QString shown;
    QTimer catcher;
    catcher.setInterval(10);
    connect(&catcher, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->done(0);
        }
    });
    catcher.start();
    find<QAction>("aboutAction")->trigger();
    QTRY_VERIFY(!shown.isEmpty());
    QVERIFY2(shown.contains(u"Veltrane: анализ"), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("Версия ") + QString::fromUtf8(VeltraneVersion())),
             qPrintable(shown));
}

void AnalysisWindowTest::fieldsComeBackAtTheNextStart()
{
    Typed typed;
    typed.emission = QStringLiteral("62,5");
    typed.rural = true;
    typed.cls = QStringLiteral("Все классы");
    typed.limit = QStringLiteral("300");
    typeScenario(typed);
    type("mapLevelsEdit", "1 2 3");
    showPage(Page::Worst);
    window->close();
    window = std::make_unique<AnalysisWindow>();
    QCOMPARE(find<QLineEdit>("emissionEdit")->text(), QStringLiteral("62,5"));
    QCOMPARE(find<QLineEdit>("limitEdit")->text(), QStringLiteral("300"));
    QCOMPARE(find<QLineEdit>("mapLevelsEdit")->text(), QStringLiteral("1 2 3"));
    QVERIFY(find<QRadioButton>("ruralRadio")->isChecked());
    QCOMPARE(find<QComboBox>("classCombo")->currentText(), QStringLiteral("Все классы"));
    QCOMPARE(find<QTabWidget>("tabs")->currentWidget(), find<QWidget>("worstTab"));
}

void AnalysisWindowTest::everyControlIsNamedAndEveryFieldExplained()
{
    int controls = 0;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(widget) ||
                             qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
                             qobject_cast<QAbstractItemView*>(widget) ||
                             qobject_cast<QProgressBar*>(widget) ||
                             qobject_cast<QChartView*>(widget) || qobject_cast<QTabWidget*>(widget);
        // The parts Qt builds into its own controls (a table's corner
        // button, a scroll bar's arrows) are named by their owners.
        if (!control || widget->objectName().isEmpty() || widget->objectName().startsWith(u"qt_"))
            continue;
        ++controls;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY2(accessible != nullptr && !accessible->text(QAccessible::Name).isEmpty(),
                 qPrintable(widget->objectName() + " has no name"));
        if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget))
            QVERIFY2(widget->toolTip().contains(u'\n'),
                     qPrintable(widget->objectName() + " is not explained"));
    }
    QVERIFY(controls > 30);
    // Each field is announced with its caption, as the calculator's are.
    QCOMPARE(QAccessible::queryAccessibleInterface(find<QLineEdit>("emissionEdit"))
                 ->text(QAccessible::Name),
             QStringLiteral("Q - Мощность выброса, г/с"));
    QCOMPARE(QAccessible::queryAccessibleInterface(find<QLineEdit>("windHeightEdit"))
                 ->text(QAccessible::Name),
             QStringLiteral("на высоте*, м"));
}

void AnalysisWindowTest::tabsFitTheirTexts_data()
{
    QTest::addColumn<Page>("page");
    QTest::newRow("profile") << Page::Profile;
    QTest::newRow("worst weather") << Page::Worst;
    QTest::newRow("map") << Page::Map;
    QTest::newRow("site") << Page::Site;
}

// With every result shown, at the scale of QT_SCALE_FACTOR: no caption is
// cut, no button is too narrow for its text, and the whole window fits its
// default size. With VELTRANE_SCREENSHOT_DIR set, the window is saved there
// as analysis-<tab>@<scale>.png for a person to look at.
void AnalysisWindowTest::tabsFitTheirTexts()
{
    QFETCH(Page, page);
    if (page == Page::Site) {
        showPage(page);
        auto* site = find<SiteTab>("SiteTab");
        const QString sitePath = folder.filePath("fits.toml");
        const QString weatherPath = folder.filePath("fits.csv");
        std::ofstream(sitePath.toStdString()) << kSite;
        std::ofstream(weatherPath.toStdString()) << Weather();
        site->openSite(sitePath);
        site->openWeather(weatherPath);
        QVERIFY(QTest::qWaitFor([site] { return !site->busy(); }, 30000));
    } else {
        Typed typed;
        typed.limit = QStringLiteral("250");
        if (page == Page::Worst)
            typed.cls = QStringLiteral("Все классы");
        typeScenario(typed);
        showPage(page);
    }
    QVERIFY(calculate());
    if (page == Page::Site)
        QVERIFY(QTest::qWaitFor([this] { return !find<SiteTab>("SiteTab")->busy(); }, 30000));
    QTest::qWait(50);

    QVERIFY2(window->minimumSizeHint().width() <= window->width() &&
                 window->minimumSizeHint().height() <= window->height(),
             qPrintable(QStringLiteral("needs %1 x %2")
                            .arg(window->minimumSizeHint().width())
                            .arg(window->minimumSizeHint().height())));
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        const QString what = label->objectName() + " \"" + label->text() + '"';
        if (label->wordWrap())
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                     qPrintable(what + " is cut off"));
        else
            QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(what + " is cut off"));
    }
    // Nothing a layout places runs into its neighbour.
    for (QWidget* parent : window->findChildren<QWidget*>()) {
        if (!parent->isVisible() || parent->layout() == nullptr)
            continue;
        QList<QWidget*> placed;
        for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible() && Places(parent->layout(), child))
                placed << child;
        for (qsizetype i = 0; i < placed.size(); ++i)
            for (qsizetype k = i + 1; k < placed.size(); ++k)
                QVERIFY2(
                    !placed[i]->geometry().intersects(placed[k]->geometry()),
                    qPrintable(placed[i]->objectName() + " runs into " + placed[k]->objectName()));
    }
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible() && !button->text().isEmpty())
            QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->text()));
    if (page == Page::Worst) {
        // Every cell shows both of its lines whole.
        auto* table = find<QTableWidget>("worstTable");
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column) {
                const QTableWidgetItem* item = table->item(row, column);
                if (item == nullptr)
                    continue;
                const QSize text = QFontMetrics(item->font()).size(0, item->text());
                const QSize cell = table->visualItemRect(item).size();
                QVERIFY2(text.width() < cell.width() && text.height() <= cell.height(),
                         qPrintable(item->text()));
            }
        }
    }

    const QString shots = qEnvironmentVariable("VELTRANE_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        const double scale = window->devicePixelRatioF();
        const char* name = page == Page::Profile ? "profile"
                           : page == Page::Worst ? "worst"
                           : page == Page::Map   ? "map"
                                                 : "site";
        QVERIFY(window->grab().save(
            QDir(shots).filePath(QStringLiteral("analysis-%1@%2.png").arg(name).arg(scale))));
    }
}


WINDOW_TEST(AnalysisWindowTest)

#include "analysis_window_shell_test.moc"

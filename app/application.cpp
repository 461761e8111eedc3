#include "app/application.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <exception>

#include "app/assistant.h"

namespace {

// The windows are designed in "MS Sans Serif", which Linux does not have;
// Liberation Sans has the metrics of its usual stand-in, so every caption
// keeps its designed width. The desktop's sans-serif face comes after it.
void SubstituteDesignedFont()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                QStringLiteral("Sans Serif")});
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(SubstituteDesignedFont)

QString ApplicationTitle()
{
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString stem = name.left(name.indexOf(u'.'));
    return stem.left(1) + stem.mid(1).toLower();
}

namespace {

void CentreOnScreen(QMessageBox& box, QWidget* window)
{
    const QScreen* screen = window != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    box.adjustSize();
    QRect frame(QPoint(), box.size());
    frame.moveCenter(screen->geometry().center());
    box.move(frame.topLeft());
}

} // namespace

void ShowMessage(QWidget* window, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::NoButton, window);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    CentreOnScreen(box, window);
    box.exec();
}

void SizeLabelsToText(QWidget* window)
{
    for (QLabel* label : window->findChildren<QLabel*>())
        label->adjustSize();
}

void PutCaptionOnFrame(QGroupBox* box)
{
    box->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0px 2px; }"));
}

void TabStopsFollowSelection(QWidget* window)
{
    for (QRadioButton* radio : window->findChildren<QRadioButton*>()) {
        const auto followSelection = [radio](bool checked) {
            radio->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        };
        followSelection(radio->isChecked());
        QObject::connect(radio, &QRadioButton::toggled, radio, followSelection);
    }
}

void ShowAsResultField(QLineEdit* field)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    field->setPalette(palette);
}

void ConnectCommand(QAbstractButton* button, QWidget* window, std::function<void()> handler)
{
    QObject::connect(button, &QAbstractButton::clicked, window,
                     [window, handler = std::move(handler)] { RunCommand(window, handler); });
}

void RunCommand(QWidget* window, const std::function<void()>& command)
{
    const auto showError = [window](const QString& message) {
        QMessageBox box(QMessageBox::Critical, ApplicationTitle(), message + u'.', QMessageBox::Ok,
                        window);
        box.exec();
    };
    try {
        command();
    } catch (const ConversionError& error) {
        showError(error.message());
    } catch (const std::exception& error) {
        showError(QString::fromUtf8(error.what()));
    }
}

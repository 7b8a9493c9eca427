/*
 * Polls the application's top-level windows from a repeating 10 ms timer, so alerts are found
 * without any hook in the code that opens them. A dialog running its own event loop is still
 * reached, because timers fire there too. Each visible alert has its texts recorded and is then
 * closed.
 */
#include "alertresponder.h"

#include "views/base/alertdlg.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

AlertResponder::AlertResponder(const QString &buttonText)
    : m_button(buttonText)
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &AlertResponder::poll);
    m_timer.start();
}

void AlertResponder::poll()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *alert = qobject_cast<zv_app::views::AlertDlg *>(w);
        if (!alert || !alert->isVisible())
            continue;
        QStringList parts;
        for (QLabel *label : alert->findChildren<QLabel *>())
            if (!label->text().isEmpty())
                parts << label->text();
        QPushButton *press = nullptr;
        for (QPushButton *button : alert->findChildren<QPushButton *>()) {
            if (!button->isVisible() || button->text().isEmpty())
                continue;
            parts << button->text();
            if (!press && (m_button.isEmpty() || button->text() == m_button))
                press = button;
        }
        m_texts << parts.join(QLatin1Char('|'));
        // No visible button with the wanted text leaves press null, and the dialog is rejected.
        if (press)
            press->click();
        else
            alert->reject();
    }
}

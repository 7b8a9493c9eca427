/*
 * Polls the top-level widgets from a timer, stores each visible alert's non-empty label texts as
 * one string and accepts the alert; a modal exec() does not stop this, since its event loop still
 * delivers timer events.
 */
#include "alertcatcher.h"

#include "views/base/alertdlg.h"

#include <QApplication>
#include <QLabel>

AlertCatcher::AlertCatcher()
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &AlertCatcher::poll);
    m_timer.start();
}

void AlertCatcher::poll()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *alert = qobject_cast<zv_app::views::AlertDlg *>(w);
        if (!alert || !alert->isVisible())
            continue;
        QStringList labels;
        for (QLabel *label : alert->findChildren<QLabel *>())
            if (!label->text().isEmpty())
                labels << label->text();
        m_texts << labels.join(QLatin1Char('|'));
        alert->accept();
    }
}

/*
 * Closes open modal windows from the top down until one is met that has to stay.
 * closeAllModualDlgs asks Qt for the active modal widget, and actionFor decides by exact class
 * name: 0 leaves it and ends the loop, 1 rejects it, 2 closes it. With bOnlyAlerts set, an alert
 * above a CMyInfoDlg goes and the CMyInfoDlg stays.
 */
#include "helpers/cmodualdlgsmanager.h"

#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QWidget>

#if __has_include("views/base/alertdlg.h")
#include "views/base/alertdlg.h"
#define QV_HAVE_ALERTDLG 1
#endif

namespace zv_app {
namespace helpers {

int CModualDlgsManager::actionFor(const QWidget *widget, bool bOnlyAlerts)
{
    if (!widget)
        return 0;
    const QString name = QString::fromLatin1(widget->metaObject()->className());
    if (name == QLatin1String("zv_app::views::AlertDlg")) {
#ifdef QV_HAVE_ALERTDLG
        // The cast relies on the name check above, which matches this very class and no subclass.
        return static_cast<const views::AlertDlg *>(widget)->isModeless() ? 0 : 1;
#else
        return 1;
#endif
    }
    // Stands before the bOnlyAlerts test, so this dialog goes in both modes.
    if (name == QLatin1String("zv_app::views::CCheckInDlg"))
        return 1;
    if (bOnlyAlerts)
        return 0;
    static const char *const rejected[] = { "zv_app::views::CMyHeadpicDlg", "zv_app::views::CMyPasswordDlg",
                                            "zv_app::views::CMyInfoDlg", "zv_app::views::CJoinConfDlg",
                                            "zv_app::views::CContainerSettingsFormWidget" };
    for (const char *r : rejected) {
        if (name == QLatin1String(r))
            return 1;
    }
    if (name == QLatin1String("zv_app::views::CSelectShareContent"))
        return 2;
    return 0;
}

void CModualDlgsManager::closeAllModualDlgs(bool bOnlyAlerts)
{
    qInfo() << "zv_app::helpers::CModualDlgsManager::closeAllModualDlgs" << bOnlyAlerts;
    QWidget *previous = nullptr;
    while (QWidget *modal = QApplication::activeModalWidget()) {
        qInfo() << "modal:" << modal;
        // A widget that stays modal after being asked to go would loop for ever.
        if (modal == previous)
            break;
        const int action = actionFor(modal, bOnlyAlerts);
        // Whatever lies beneath a window that stays is left open too.
        if (action == 0)
            break;
        if (action == 1) {
            // A listed class need not be a QDialog; one that is not has no reject and is closed
            // instead.
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        } else {
            modal->close();
        }
        previous = modal;
    }
}

} // namespace helpers
} // namespace zv_app

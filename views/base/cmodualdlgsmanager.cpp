#include "views/base/cmodualdlgsmanager.h"

#include "views/base/alertdlg.h"

#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QSet>
#include <QWidget>

namespace zv_app {
namespace views {

int CModualDlgsManager::actionFor(const QWidget *widget, bool bOnlyAlerts)
{
    if (!widget)
        return 0;
    const QString name = QString::fromLatin1(widget->metaObject()->className());
    if (name == QLatin1String("zv_app::views::AlertDlg")) {
        return static_cast<const views::AlertDlg *>(widget)->isModeless() ? 0 : 1;
    }
    if (widget->inherits("zv_app::views::CCheckInDlg"))
        return 1;
    if (bOnlyAlerts)
        return 0;
    static const char *const rejected[] = {"zv_app::views::CMyHeadpicDlg", "zv_app::views::CChangePassWordDlg",
                                           "zv_app::views::CMyInfoDlg", "zv_app::views::CJoinConfDlg",
                                           "zv_app::views::CContainerSettingsFormWidget"};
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
    qInfo() << "zv_app::views::CModualDlgsManager::closeAllModualDlgs" << bOnlyAlerts;
    // A dialog may refuse to go, or come back modal after another one closed: each widget is asked once,
    // and meeting one that was already asked ends the sweep, so it can never loop.
    QSet<QWidget *> asked;
    while (QWidget *modal = QApplication::activeModalWidget()) {
        qInfo() << "modal:" << modal;
        if (asked.contains(modal))
            break;
        const int action = actionFor(modal, bOnlyAlerts);
        if (action == 0)
            break;
        if (action == 1) {
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        } else {
            modal->close();
        }
        asked.insert(modal);
    }
}

} // namespace views
} // namespace zv_app

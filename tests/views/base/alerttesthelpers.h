#pragma once

#include "views/base/alertdlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>

// Answers the next modal message box (other than `skip`) from a timer, as a user would, so that a static
// show-and-wait function can be tested. After the deadline the box is rejected, so a test never hangs.
inline void answerNextAlert(std::function<void(zv_app::views::AlertDlg *)> action,
                            zv_app::views::AlertDlg *skip = nullptr, int deadlineMs = 5000)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    auto left = std::make_shared<int>(deadlineMs / 5);
    QObject::connect(timer, &QTimer::timeout, [=]() {
        auto *dlg = qobject_cast<zv_app::views::AlertDlg *>(QApplication::activeModalWidget());
        if (dlg && dlg != skip && dlg->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(dlg);
            return;
        }
        if (--*left <= 0) {
            timer->stop();
            timer->deleteLater();
            if (dlg) {
                dlg->reject();
            }
        }
    });
    timer->start();
}

inline QPushButton *closeButtonOf(zv_app::views::AlertDlg *dlg)
{
    return dlg->findChild<QPushButton *>(QStringLiteral("m_closeBtn"));
}

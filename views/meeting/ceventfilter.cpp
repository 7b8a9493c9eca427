#include "helpers/coperatingsystem.h"
#include "views/base/cwidgetutils.h"
#include "views/meeting/ceventfilter.h"

#include "views/base/cuienvironment.h"
#include "views/meeting/clayoutbackgrounddlg.h"

#include <QApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QWidget>

namespace zv_app {
namespace views {

namespace {
const char *const kWhiteBoardClass = "zv_app::views::WhiteBoardDlg";
const char *const kRemoteContentClass = "zv_app::views::CRemoteContentDlg";
const char *const kCoverClass = "zv_app::views::CLayoutCoverDlg";
} // namespace

CEventFilter::CEventFilter(CLayoutBackgroundDlg *meetingWindow)
    : QObject(nullptr),
      m_pMeetingWindow(meetingWindow)
{
}

void CEventFilter::clearActiveWindows()
{
    qInfo() << "zv_app::views::CEventFilter::clearActiveWindows";
    m_pWhiteBoard = nullptr;
    m_pRemoteContent = nullptr;
}

bool CEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_pMeetingWindow)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
            return false;
        if (m_pMeetingWindow->isFullScreen()) {
            qInfo() << "exit full screen";
            m_pMeetingWindow->exitFullScreenThroughTitleBar();
        }
        return true;
    }
    case QEvent::WindowActivate: {
        const QByteArray className = watched->metaObject()->className();
        qInfo() << "QEvent::WindowActivate" << className;
        QWidget *widget = qobject_cast<QWidget *>(watched);
        if (className == kWhiteBoardClass) {
            m_pWhiteBoard = widget;
            if (widget)
                widget->raise();
            return true;
        }
        m_pWhiteBoard = nullptr;
        if (className == kRemoteContentClass) {
            m_pRemoteContent = widget;
            if (widget)
                widget->raise();
            return true;
        }
        m_pRemoteContent = nullptr;
        const int os = CUiEnvironment::osType();
        if (os == helpers::COperatingSystem::Kylin || os == helpers::COperatingSystem::UOS ||
            os == helpers::COperatingSystem::NFS_China)
            return className != kCoverClass;
        return true;
    }
    case QEvent::ZOrderChange: {
        if (watched == m_pWhiteBoard || watched == m_pRemoteContent)
            return false;
        qInfo() << "QEvent::ZOrderChange" << watched->metaObject()->className();
        if (QWidget *active = QApplication::activeWindow()) {
            const QByteArray className = active->metaObject()->className();
            qInfo() << "QEvent::ZOrderChange - QEvent::WindowActivate" << className;
            if (className == kWhiteBoardClass || className == kRemoteContentClass) {
                active->raise();
                return true;
            }
            return false;
        }
        if (m_pWhiteBoard) {
            m_pWhiteBoard->raise();
            return true;
        }
        if (m_pRemoteContent) {
            m_pRemoteContent->raise();
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

} // namespace views
} // namespace zv_app

/*
 * Decides, for each window it is installed on, whether an activation, a stacking change or a key
 * press goes on to that window. An activation records which shared window is in front, and a later
 * stacking change uses that record to raise it again. Returning true consumes the event; returning
 * false lets it through.
 */
#include "helpers/coperatingsystem.h"
#include "views/base/cwidgetutils.h"
#include "views/meeting/ceventfilter.h"

#include "views/base/cuienvironment.h"
#include "views/meeting/clayoutbackgrounddlg.h"
#include "views/whiteboard/whiteboarddlg.h"
#include "views/whiteboard/whiteboardtopwidget.h"

#include <QApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QWidget>

namespace zv_app {
namespace views {

namespace {
// Compared as text with the class name from the meta-object, namespaces included. Renaming a class
// or its namespace without changing these strings would silently stop the match.
const char *const kWhiteBoardClass = "zv_app::views::WhiteBoardDlg";
const char *const kRemoteContentClass = "zv_app::views::CRemoteContentDlg";
const char *const kCoverClass = "zv_app::views::CLayoutCoverDlg";
} // namespace

// The filter has no QObject parent, so its creator has to delete it.
CEventFilter::CEventFilter(CLayoutBackgroundDlg *meetingWindow)
    : QObject(nullptr),
      m_pMeetingWindow(meetingWindow)
{
}

// Only forgets the two windows; it neither hides nor closes them.
void CEventFilter::clearActiveWindows()
{
    qInfo() << "zv_app::views::CEventFilter::clearActiveWindows";
    m_pWhiteBoard = nullptr;
    m_pRemoteContent = nullptr;
}

namespace {

// Raises the shared board or content window; the board's control bar is a window of its own that must stay above
// it (its Stop, camera and microphone), so it is raised after it.
void raiseSharedWindow(QWidget *window)
{
    if (!window)
        return;
    window->raise();
    if (auto *board = qobject_cast<WhiteBoardDlg *>(window)) {
        if (QWidget *bar = board->boardTopWidget(); bar && bar->isVisible())
            bar->raise();
    }
}

} // namespace

bool CEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    // The pointer is guarded, so once the meeting window is gone all events pass untouched.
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
        // Escape is consumed outside full screen too, so it does not reach the watched window,
        // where a plain QDialog would close on it.
        return true;
    }
    case QEvent::WindowActivate: {
        const QByteArray className = watched->metaObject()->className();
        qInfo() << "QEvent::WindowActivate" << className;
        QWidget *widget = qobject_cast<QWidget *>(watched);
        if (className == kWhiteBoardClass) {
            m_pWhiteBoard = widget;
            raiseSharedWindow(widget);
            return true;
        }
        // Activating another window forgets the board. The reverse does not hold: activating the
        // board leaves m_pRemoteContent set, so both can be recorded at once.
        m_pWhiteBoard = nullptr;
        if (className == kRemoteContentClass) {
            m_pRemoteContent = widget;
            if (widget)
                widget->raise();
            return true;
        }
        m_pRemoteContent = nullptr;
        const int os = CUiEnvironment::osType();
        // On these three systems an activation of the cover window is let through; other
        // activations that get this far are consumed.
        if (os == helpers::COperatingSystem::Kylin || os == helpers::COperatingSystem::UOS ||
            os == helpers::COperatingSystem::NFS_China)
            return className != kCoverClass;
        return true;
    }
    case QEvent::ZOrderChange: {
        // The shared window's own raises (and its bar's, raised with it) come back here: left alone.
        if (watched == m_pWhiteBoard || watched == m_pRemoteContent || qobject_cast<WhiteBoardTopWidget *>(watched))
            return false;
        qInfo() << "QEvent::ZOrderChange" << watched->metaObject()->className();
        // An active window of this program decides alone: if it is not a shared window, nothing is
        // raised.
        if (QWidget *active = QApplication::activeWindow()) {
            const QByteArray className = active->metaObject()->className();
            qInfo() << "QEvent::ZOrderChange - QEvent::WindowActivate" << className;
            if (className == kWhiteBoardClass || className == kRemoteContentClass) {
                raiseSharedWindow(active);
                return true;
            }
            return false;
        }
        // With no active window the recorded ones count, the board before the content.
        if (m_pWhiteBoard) {
            raiseSharedWindow(m_pWhiteBoard);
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

#pragma once

#include <QObject>
#include <QPointer>

namespace zv_app {
namespace views {

class CLayoutBackgroundDlg;

// Keeps whiteboard and received-content windows above the meeting window, and turns Escape into leaving
// full screen. Installed on the meeting window, its waiting-room card and the layout manager's windows.
class CEventFilter : public QObject
{
    Q_OBJECT
public:
    explicit CEventFilter(CLayoutBackgroundDlg *meetingWindow);

    void clearActiveWindows();
    QWidget *activeWhiteBoard() const { return m_pWhiteBoard; }
    QWidget *activeRemoteContent() const { return m_pRemoteContent; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<CLayoutBackgroundDlg> m_pMeetingWindow;
    QPointer<QWidget> m_pWhiteBoard;
    QPointer<QWidget> m_pRemoteContent;
};

} // namespace views
} // namespace zv_app

#pragma once

#include "views/base/cbasescalewgt.h"

#include <array>

class QMouseEvent;
class QVBoxLayout;

namespace zv_app {
namespace views {

// The popup list behind a "More" button (meeting toolbar, sharing bar, whiteboard bar): up to twelve text rows in
// a fixed order, each shown only when its owner says so. A click hides the list and emits the row's signal; the
// owner does the work. Raising the hand and asking for the host role also make their engine request here.
//
// The owner, every time before showing it: setFaceCheckInVisible, setUnreadChatCount, then setItemsVisible (which
// rebuilds the rows); it re-parents the menu with window flags of its own, places it by its More button, installs
// itself as event filter, shows and activates it. A click only hides the menu, so the same object can be shown
// again; closing it deletes it.
class CMenuMoreWidget : public CBaseScaleWgt
{
    Q_OBJECT
public:
    enum Item {
        ShowPic = 0,
        RequestSpeak,
        AudioMode,
        Chat,
        SubConf,
        Extend,
        Rename,
        Vote,
        MeetingInfo,
        Statistics,
        HostRequest,
        FaceCheckIn,
        ItemCount
    };

    CMenuMoreWidget(double scale, QWidget *parent = nullptr);
    ~CMenuMoreWidget() override;

    void setItemsVisible(bool showPic, bool requestSpeak, bool audioMode, bool chat, bool subConf, bool extend,
                         bool rename, bool vote, bool meetingInfo, bool statistics, bool hostRequest);
    // Takes effect at the next setItemsVisible.
    void setFaceCheckInVisible(bool visible);
    // Takes effect at the next setItemsVisible.
    void setUnreadChatCount(int count);

    // The row of an entry, null while the entry is not in the menu.
    QWidget *item(Item which) const { return m_items[which]; }
    // The rows in menu order.
    QList<QWidget *> visibleItems() const;
    int unreadChatCount() const { return m_iUnreadChatCount; }
    int videoActiveAtRebuild() const { return m_iVideoActive; }
    static QString chatLineText(int unreadCount);

public slots:
    void slot_clicked_showPic();
    void slot_clicked_requestSpeak();
    void slot_clicked_showAudioMode();
    void slot_clicked_showMessage(QMouseEvent *event);
    void slot_clicked_showSubConf();
    void slot_clicked_showExtend();
    void slot_clicked_showChangeDisplayName();
    void slot_clicked_showVote();
    void slot_clicked_showMeetingMessage();
    void slot_clicked_showMediaStatistics();
    void slot_clicked_showHostRequest();
    void slot_clicked_showFaceCheckIn();

signals:
    void signal_clicked_showPic();
    void signal_clicked_showAudioMode();
    void signal_clicked_showMessage();
    void signal_clicked_showSubConf();
    void signal_clicked_showExtend();
    void signal_clicked_requestSpeak();
    void signal_clicked_changeDisplayName();
    void signal_clicked_showVote();
    void signal_clicked_showMeetingMessage();
    void signal_clicked_showMediaStatistics();
    void signal_clicked_showHostRequest();
    void signal_clicked_showFaceCheckIn();
    // The engine refused the raised hand or the host request: nothing went out.
    void signal_requestSpeakRefused();
    void signal_hostRequestRefused();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuildItems();
    QWidget *createItem(Item which);

    QVBoxLayout *m_vLayout = nullptr;
    std::array<QWidget *, ItemCount> m_items{};
    std::array<bool, ItemCount> m_visible{};
    int m_iVideoActive = 0;
    int m_iUnreadChatCount = 0;
};

} // namespace views
} // namespace zv_app

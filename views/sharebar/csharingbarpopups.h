#pragma once

#include "views/sharebar/cmeetinginvitation.h"

#include "zvsdk/zvcontentrecords.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace zv_app {
namespace views {

class ISharingCallControl;

// The popups of the bars that stand in for the meeting toolbar while this client shares (the sharing overlay and
// the whiteboard bar): the meeting toolbar's own microphone and camera menus, speaker volume popup and More menu,
// and the meeting-information card. One of each at a time; each opens under its button, closes when it loses the
// focus to anything outside itself, and tells the bar, so that the bar stays expanded while one is open.
class CSharingBarPopups : public QObject
{
    Q_OBJECT
public:
    enum Kind { AudioMenu = 0, CameraMenu, VolumePopup, MoreMenu, InfoCard, KindCount };

    // bar: the window the popups belong to (their parent and the place of their buttons).
    CSharingBarPopups(QWidget *bar, ISharingCallControl *control);
    ~CSharingBarPopups() override;

    void setScale(double scale) { m_dScale = scale; }
    // Chat is offered in More (the floating chat strip is in use).
    void setChatVisible(bool visible) { m_bChatVisible = visible; }
    // Whether the bar's owner answers Extend: a manager that does not extend the meeting has it left out of More.
    void setExtendOffered(bool offered) { m_bExtendOffered = offered; }

    void openAudioMenu(QWidget *button);
    void openCameraMenu(QWidget *button);
    // Returns whether the speaker is muted; the popup opens unless it is open already.
    bool openVolume(QWidget *button);
    void openMore(QWidget *button);
    void openMeetingInfo(QWidget *button);
    void close(Kind kind);
    void closeAll();

    bool isOpen() const;
    QWidget *popup(Kind kind) const { return m_popups[kind]; }
    CMeetingInvitation::Card lastInvitation() const { return m_invitation; }

    // The More entries these bars offer, from the meeting's state (the rest of the toolbar's entries are not theirs).
    struct MoreItems
    {
        bool chat = false, subConf = false, extend = false, rename = false, vote = false, meetingInfo = false;
    };
    static MoreItems moreItems(bool chatVisible, bool host, int conferenceKind, bool groupingAllowed,
                               bool renameAllowed, bool voteOpen, bool meetingInfoOffered);

signals:
    void sigOpenChanged(bool open);
    void sigShowSetting(bool bIsAudioSetting);
    void sigShowBackgroundSetting();
    void signal_clicked_showMessage();
    void signal_clicked_showSubConf();
    void signal_clicked_showExtend();
    void signal_clicked_changeDisplayName();
    void signal_clicked_showVote();
    void signal_clicked_showMediaStatistics();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void show(Kind kind, QWidget *popup, QWidget *button);
    void place(QWidget *popup, QWidget *button) const;
    void emitMoreEntry(void (CSharingBarPopups::*signal)());

    QWidget *m_pBar = nullptr;
    ISharingCallControl *m_pControl = nullptr;
    QPointer<QWidget> m_popups[KindCount];
    double m_dScale = 1.0;
    bool m_bChatVisible = false;
    bool m_bExtendOffered = true;
    zv::engine::ZVConferenceSharingInfo m_sharingInfo;
    CMeetingInvitation::Card m_invitation;
};

} // namespace views
} // namespace zv_app

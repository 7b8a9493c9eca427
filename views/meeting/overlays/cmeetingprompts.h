#pragma once

#include "zvsdk/zvcallrecords.h"
#include "zvsdk/zvmediarecords.h"
#include "zvsdk/zvstatsrecords.h"
#include "helpers/layoutmodetype.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace zv_app {
namespace views {

class AlertDlg;
class CbackgroundWidget;
class CLayoutToolbarDlg;
class WhiteBoardDlg;

// The meeting prompts and boxes both layout managers show: the engine's warnings, the no-microphone box, the
// host's "You can unmute" box and the unmute it leads to, the mute, camera and device notices, the tool bar's
// request notices, the attendance check-in box and the webinar role change. Each manager owns one and tells it,
// through a Host, how to show a prompt and which windows are in front at the moment; where the two managers
// differ, the Kind says which one asks.
class CMeetingPrompts : public QObject
{
    Q_OBJECT
public:
    enum Kind {
        // The client draws the video (the self-rendered manager).
        ClientDrawn,
        // The conference engine draws the video into the manager's cell windows.
        EngineDrawn
    };

    // What the prompts need of their manager. Every member is asked at the moment of use, since the windows in
    // front come and go during a call; a member returning null means that window does not exist now.
    struct Host
    {
        // A short prompt over the video (force: also while the tool bar holds prompts back).
        std::function<void(const QString &text, int durationMs, bool force)> showPrompt;
        std::function<int()> callStatus;
        std::function<enums::LayoutModeType()> layoutMode;
        std::function<CLayoutToolbarDlg *()> toolbar;
        // The windows in front while this client shares its screen or a whiteboard.
        std::function<CbackgroundWidget *()> sharingOverlay;
        std::function<WhiteBoardDlg *()> localWhiteBoard;
        // Where the modeless boxes (unmute, check-in) stand.
        std::function<QWidget *()> boxParent;
        // Where the no-microphone box stands while nothing is shared from here.
        std::function<QWidget *()> noMicBoxParent;
        // The manager itself: the panelist box stands on it while nothing is shared from here.
        QWidget *manager = nullptr;
        // The manager's own text of an engine warning code; empty when the code has none.
        std::function<QString(int code)> warnText;
        // The manager's event filter, installed on the modeless boxes (may be null).
        std::function<QObject *()> eventFilter;
    };

    CMeetingPrompts(Kind kind, Host host, QObject *parent);
    ~CMeetingPrompts() override;

    // The open boxes (null when none).
    AlertDlg *unmuteDlg() const { return m_pUnmuteDlg; }
    AlertDlg *checkInDlg() const { return m_pCheckInDlg; }
    AlertDlg *modalBox() const { return m_pModalBox; }
    // One modal box at a time: true while one is being built or is open.
    bool isShowingAlert() const;
    // The call is over: the unmute and check-in boxes go.
    void closeBoxes();

    // Routes an engine warning: the no-microphone box, the unmute permission, or the manager's text.
    void onWarn(const zv::engine::ZVWarn &warn);
    void warnNoMicrophone();
    void askToUnmute();
    // Switches the microphone on through the window in front.
    void unmuteAudio();
    void onMicMutedShow(bool micMuted);
    void onMuteSpeakingDetected();
    void onVideoMutedShow(int videoMuted);
    void onCurrentDeviceChanged(const zv::engine::ZVDevice &device);
    void onRequestSpeakSent();
    void onHostRequestSent();
    void onRequestFailed(const QString &text);
    void onAttendanceCheckIn(const zv::engine::ZVAttendanceCheckOptions &options);
    // The webinar role went from previous to current (-1: none reported before in this call).
    void onConferenceRoleChanged(int previous, int current);

    // A device's name as the user knows it: the engine names the system's default device by an alias (alias) and
    // gives the real device's name beside it.
    static QString deviceName(const zv::engine::ZVDevice &device, const char *alias);

private:
    // The window a box or a mute goes through while this client shares (null: nothing shared from here).
    QWidget *localShareWindow() const;
    bool isLocalShareMode() const;
    void openModalBox(QWidget *parent, const QString &title, const QString &text, const QString &okText);
    void prompt(const QString &text, int durationMs, bool force = false);

    const Kind m_kind;
    const Host m_host;
    bool m_bShowingAlert = false;
    QPointer<AlertDlg> m_pUnmuteDlg;
    QPointer<AlertDlg> m_pCheckInDlg;
    QPointer<AlertDlg> m_pModalBox;
};

} // namespace views
} // namespace zv_app

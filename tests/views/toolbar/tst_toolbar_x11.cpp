// The meeting toolbar in a real meeting against the stand-in conference engine on an X server: the meeting window
// builds the self-rendered layout manager, which owns the bar. Every action goes through the bar's own buttons or
// slots and is checked where it lands: in the engine's call journal, in the bar's state and in what the manager
// shows.
#include "engines/zvsdk/zvsimcontrol.h"
#include "helpers/cappconfigutils.h"
#include "helpers/coperatingsystem.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "support/meetingfixture.h"
#include "views/base/alertdlg.h"
#include "views/base/cuienvironment.h"
#include "views/chat/cchatdlg.h"
#include "views/chat/cmessagearrowwidget.h"
#include "views/meeting/toolbar/clayouttoolbarbutton.h"
#include "views/meeting/toolbar/clayouttoolbarmutebutton.h"
#include "views/home/cmaindlgmanager.h"
#include "views/meeting/clayoutbackgrounddlg.h"
#include "views/meeting/selfdrawn/clayoutmanagedlg.h"
#include "views/meeting/toolbar/clayouttoolbardlg.h"
#include "views/meeting/titlebar/cmenumorewidget.h"
#include "views/controls/cextendtipswidget.h"
#include "views/controls/cinvitetipswidget.h"
#include "views/controls/cnumberbutton.h"
#include "views/controls/cselectviewmodewidget.h"
#include "views/controls/cspeechrequesttipswidget.h"
#include "views/controls/cwidgetviewmodes.h"
#include "views/controls/cwidgetviewmodesub.h"
#include "views/share/cselectsharecontent.h"
#include "views/web/cconfmngtdlg.h"
#include "views/web/cconfrecorddlg.h"
#include "views/web/votewidget.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <QtTest>

using namespace zv_app;
using helpers::COperatingSystem;
using helpers::CUserConfigUtils;
using models::CCallController;
using models::CZVSdkManager;
using views::AlertDlg;
using views::CChatDlg;
using views::CLayoutBackgroundDlg;
using views::CLayoutManageDlg;
using views::CLayoutToolbarDlg;
using views::CToolbarMoreItems;

namespace {

QByteArray scenario()
{
    return R"({"clock": "realtime", "blockingLatencyMs": 0,
  "accounts": [{"username": "alice", "password": "Alice-Secret-7", "displayName": "Alice", "userId": 501,
                "velkinVersion": "2.3.0",
                "features": {"cameraEnabled": true, "screenShareEnabled": true, "confManagementWeb": true,
                             "inviteInConference": true, "enabledGrouping": true, "chatInConference": true,
                             "switchingToAudioConference": true, "sitenameIsChangeable": true}}],
  "meetings": [{"number": "3003", "host": "alice", "title": "Planning", "remainMinutes": 30,
                "participants": [{"name": "Bruno", "deviceId": "201"}, {"name": "Chen", "deviceId": "202"}]},
               {"number": "3004", "host": "alice", "title": "Town hall", "webinar": true,
                "participants": [{"name": "Dora", "deviceId": "203"}, {"name": "Emil", "deviceId": "204"}]}]})";
}

QPushButton *alertButton(AlertDlg *alert, const char *name)
{
    return alert ? alert->findChild<QPushButton *>(QLatin1String(name)) : nullptr;
}

} // namespace

class TstToolbarX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void hostSeesTheButtonsOfTheMeeting();
    void micAndCameraShowWhatTheEngineDid_data();
    void micAndCameraShowWhatTheEngineDid();
    void engineMuteIsPromptedOnlyWhenNew();
    void raiseHandReportsTheEnginesAnswer_data();
    void raiseHandReportsTheEnginesAnswer();
    void hostRequestReportsSuccessOrRefusal();
    void shareOpensThePickerOnlyWithSomethingToShare();
    void layoutPickerSwitchesTheMode();
    void popupClosesWhenTheFocusGoesElsewhere();
    void moreMenuIsOfferedWithTheCallsEntries();
    void unreadMessagesShowOnTheMoreButton();
    void countsFollowTheEngine();
    void tipsShowAboveTheirButtonsAndComeBackWithTheBar();
    void chatWindowOpensFromTheBarAndOutlivesIt();
    void webWindowsOpenAndCloseFromTheBar();
    void hangupConfirmationOffersTheRolesChoices();
    void terminateAfterLosingTheHostRoleOnlyLeaves();
    void webinarHostSeesRaisedHandsAboveTheParticipantsButton();

private:
    CCallController *call() const { return CCallController::instance(); }
    zvsim::IZVControl *control() const { return qv_test::MeetingFixture::control(); }
    CLayoutManageDlg *manager() const
    {
        CLayoutBackgroundDlg *dlg = CLayoutBackgroundDlg::existingInstance();
        return dlg ? dynamic_cast<CLayoutManageDlg *>(dlg->layoutManager()) : nullptr;
    }
    CLayoutToolbarDlg *bar() const { return manager()->toolbarDlg(); }
    void showBar()
    {
        manager()->showToolbarAndTitlebar();
        QTRY_VERIFY(bar()->isVisible());
    }
    void setHost(bool host)
    {
        QVERIFY(CZVSdkManager::instance()->requestConferenceHoster(host));
        QTRY_COMPARE(call()->isConferenceHoster(), host);
    }

    QTemporaryDir m_dir;
    qv_test::MeetingFixture m_meeting;
};

void TstToolbarX11::initTestCase()
{
    QVERIFY(m_dir.isValid());
    COperatingSystem::setOSTypeOverride(COperatingSystem::Kylin);
    views::CUiEnvironment::setRenderModeOverride(enums::RenderModeType::QImage);
    qv_test::MeetingSetup setup;
    setup.scenario = scenario();
    setup.appConfig = "EnableAudioCall=true\n";
    setup.meetingNumber = QStringLiteral("3003");
    setup.windowManager = true;
    QCOMPARE(m_meeting.join(m_dir.path(), setup), QString());
    CLayoutBackgroundDlg *dlg = CLayoutBackgroundDlg::existingInstance();
    QVERIFY(dlg);
    QTRY_VERIFY(dlg->isVisible());
    dlg->setGeometry(dlg->screen()->availableGeometry());
    QVERIFY(manager());
    QTRY_VERIFY(manager()->isVisible());
    QTRY_VERIFY(bar()->isReadyToShow());
}

void TstToolbarX11::cleanupTestCase()
{
    const QString left = m_meeting.leave();
    delete CLayoutBackgroundDlg::existingInstance();
    CChatDlg::releaseInstance();
    QCOMPARE(left, QString());
}

void TstToolbarX11::hostSeesTheButtonsOfTheMeeting()
{
    showBar();
    QVERIFY(bar()->micButton()->isVisible());
    QVERIFY(bar()->cameraButton()->isVisible());
    QVERIFY(bar()->shareButton()->isVisible());
    QVERIFY(bar()->confMngtButton()->isVisible());
    QVERIFY(bar()->switchLayoutButton()->isVisible());
    QVERIFY(bar()->leaveButton()->isVisible());
    // The host of a meeting on a server from 1.8.2 on records; with the invitation feature the host invites.
    QVERIFY(bar()->recordButton()->isVisible());
    QVERIFY(bar()->inviteButton()->isVisible());
    // Raising a hand and the drawing button are for others and for received content.
    QVERIFY(!bar()->requestButton()->isVisible());
    QVERIFY(!bar()->contentDrawingButton()->isVisible());
    // The engine's state, not a guess: the stand-in joins with microphone and camera as the user left them.
    QCOMPARE(bar()->micButton()->isChecked(), call()->micEnabled());
    QCOMPARE(bar()->cameraButton()->isChecked(), call()->cameraEnabled());
    QTRY_VERIFY(bar()->confMngtButton()->nameLabel()->text().contains(QStringLiteral("(3)")));
    // A window of its own along the bottom of the video area, in screen coordinates.
    QVERIFY(bar()->isWindow());
    QCOMPARE(bar()->parentWidget(), manager());
    const QRect video(manager()->mapToGlobal(QPoint(0, 0)), manager()->size());
    QTRY_COMPARE(bar()->mapToGlobal(QPoint(0, 0)), QPoint(video.left(), video.bottom() + 1 - bar()->height()));
    QCOMPARE(bar()->width(), video.width());
    QCOMPARE(bar()->height(), static_cast<int>(64 * bar()->scale()));
}

void TstToolbarX11::micAndCameraShowWhatTheEngineDid_data()
{
    QTest::addColumn<bool>("camera");
    QTest::addColumn<bool>("refused");
    QTest::newRow("microphone") << false << false;
    QTest::newRow("microphone refused") << false << true;
    QTest::newRow("camera") << true << false;
    QTest::newRow("camera refused") << true << true;
}

void TstToolbarX11::micAndCameraShowWhatTheEngineDid()
{
    QFETCH(bool, camera);
    QFETCH(bool, refused);
    showBar();
    const char *operation = camera ? "enableCamera" : "enableMic";
    QWidget *button =
        camera ? static_cast<QWidget *>(bar()->cameraButton()) : static_cast<QWidget *>(bar()->micButton());
    const auto checked = [&] { return camera ? bar()->cameraButton()->isChecked() : bar()->micButton()->isChecked(); };
    const auto engineState = [&] { return camera ? call()->cameraEnabled() : call()->micEnabled(); };
    const bool before = engineState();
    QCOMPARE(checked(), before);
    QSignalSpy prompts(bar(), &CLayoutToolbarDlg::sigShowMicMutedPrompt);
    QSignalSpy micStates(bar(), &CLayoutToolbarDlg::sigIsLocalMicEnabled);
    control()->clearCalls();
    if (refused)
        control()->failNext(operation, 7);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    QCOMPARE(control()->callCount(operation), 1);
    QCOMPARE(control()->calls(operation).front().args.front(), std::string(before ? "false" : "true"));
    const bool expected = refused ? before : !before;
    QCOMPARE(engineState(), expected);
    QCOMPARE(checked(), expected);
    if (camera || refused) {
        QCOMPARE(prompts.count(), 0);
        QCOMPARE(micStates.count(), 0);
    } else {
        QCOMPARE(prompts.count(), 1);
        QCOMPARE(prompts.front().front().toBool(), !expected);
        QCOMPARE(micStates.count(), 1);
        QCOMPARE(micStates.front().front().toBool(), expected);
        QCOMPARE(bar()->isMicButtonChecked(), expected);
    }
    // Back as it was, through the bar.
    if (!refused) {
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        QTRY_COMPARE(engineState(), before);
        QCOMPARE(checked(), before);
    }
}

void TstToolbarX11::engineMuteIsPromptedOnlyWhenNew()
{
    showBar();
    if (!call()->micEnabled()) {
        bar()->UnmuteAudio();
        QTRY_VERIFY(call()->micEnabled());
    }
    QTRY_VERIFY(bar()->micButton()->isChecked());
    // Reports of the earlier switches may still be on their way; they are overtaken and say nothing.
    QSignalSpy prompts(bar(), &CLayoutToolbarDlg::sigShowMicMutedPrompt);
    QSignalSpy shown(manager(), &CLayoutManageDlg::sigPromptShown);
    // The host mutes this participant: the engine says so, the bar follows and says it once.
    QVERIFY(control()->script(std::string(), "hostMute"));
    // A late report of the unmute above reaches the bar after the engine has muted, before the mute's own report
    // (the engine's events stay queued while this loop does not run the event loop). It shows the mute without
    // saying so; the mute's own report must still be news.
    QDeadlineTimer engineMuted(10000);
    while (call()->micEnabled() && !engineMuted.hasExpired())
        QThread::msleep(1);
    QVERIFY(!call()->micEnabled());
    bar()->slotOnMicMutedShow(false);
    QCOMPARE(prompts.count(), 0);
    QVERIFY(!bar()->micButton()->isChecked());
    QTRY_COMPARE(prompts.count(), 1);
    QCOMPARE(prompts.front().front().toBool(), true);
    // (Other prompts, such as the camera's, may follow it at once.)
    const QString muted = CLayoutManageDlg::tr("You are muted, other participants won't hear you.");
    QTRY_VERIFY(std::any_of(shown.cbegin(), shown.cend(), [&](const QList<QVariant> &a) { return a.at(0) == muted; }));
    // A report of what the button already shows is no news; nor is a report the engine has since overtaken.
    bar()->slotOnMicMutedShow(true);
    QCOMPARE(prompts.count(), 1);
    bar()->slotOnMicMutedShow(false);
    QCOMPARE(prompts.count(), 1);
    QVERIFY(!bar()->micButton()->isChecked());
    bar()->UnmuteAudio();
    QTRY_VERIFY(call()->micEnabled());
    QVERIFY(bar()->micButton()->isChecked());
}

void TstToolbarX11::raiseHandReportsTheEnginesAnswer_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("sent") << false;
    QTest::newRow("refused") << true;
}

void TstToolbarX11::raiseHandReportsTheEnginesAnswer()
{
    QFETCH(bool, refused);
    showBar();
    QSignalSpy sent(bar(), &CLayoutToolbarDlg::sigrequestSpeakPrompt);
    QSignalSpy failed(bar(), &CLayoutToolbarDlg::sigRequestFailedPrompt);
    control()->clearCalls();
    if (refused)
        control()->failNext("requestRemoteUnmute", 5);
    // The button shows only for webinar attendees; its click handler is the same for everyone.
    bar()->requestButton()->show();
    QWidget *button = bar()->requestButton();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    bar()->requestButton()->hide();
    QCOMPARE(control()->callCount("requestRemoteUnmute"), 1);
    QCOMPARE(control()->calls("requestRemoteUnmute").front().args.front(), std::string("true"));
    QCOMPARE(sent.count(), refused ? 0 : 1);
    QCOMPARE(failed.count(), refused ? 1 : 0);
    QVERIFY(bar()->getShowPromptFlag());
    const QString expected = refused ? bar()->tr("The speech request could not be sent. Please try again.")
                                     : CLayoutManageDlg::tr("Speech request has been sent");
    QTRY_COMPARE(manager()->lastPrompt(), expected);
    if (!refused)
        QVERIFY(CZVSdkManager::instance()->requestRemoteUnmute(false));
}

void TstToolbarX11::hostRequestReportsSuccessOrRefusal()
{
    showBar();
    QSignalSpy sent(bar(), &CLayoutToolbarDlg::sigHostRequestPrompt);
    QSignalSpy failed(bar(), &CLayoutToolbarDlg::sigRequestFailedPrompt);
    bar()->slotOnHostRequestRefused();
    QCOMPARE(sent.count(), 0);
    QCOMPARE(failed.count(), 1);
    QTRY_COMPARE(manager()->lastPrompt(), bar()->tr("The host request could not be sent. Please try again."));
    bar()->slotOnBtnHostRequest();
    QCOMPARE(sent.count(), 1);
    QCOMPARE(failed.count(), 1);
    QTRY_COMPARE(manager()->lastPrompt(), CLayoutManageDlg::tr("The host request has been sent, please hold on."));
}

void TstToolbarX11::shareOpensThePickerOnlyWithSomethingToShare()
{
    showBar();
    QWidget *button = bar()->shareButton();
    const auto clickShare = [&] { QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center()); };

    // Nothing to share: the engine is asked, no empty picker opens.
    control()->clearCalls();
    control()->failNext("getContentSourceList", 1);
    clickShare();
    QCOMPARE(control()->callCount("getContentSourceList"), 1);
    QVERIFY(!bar()->selectShareContentForm() || !bar()->selectShareContentForm()->isVisible());
    QVERIFY(!bar()->shareContentRestoreFlag());

    // The desktop's screens and windows: the picker opens with them.
    clickShare();
    QCOMPARE(control()->callCount("getContentSourceList"), 2);
    QVERIFY(bar()->selectShareContentForm());
    QTRY_VERIFY(bar()->selectShareContentForm()->isVisible());
    QVERIFY(bar()->shareContentRestoreFlag());
    QVERIFY(bar()->hasVisiblePopup());
    QCOMPARE(bar()->lastActivatedDlg(), int(CLayoutToolbarDlg::ShareWin));

    // Open already: raised, not filled again.
    clickShare();
    QCOMPARE(control()->callCount("getContentSourceList"), 2);

    // Closing hides it; the bar comes back.
    bar()->hide();
    emit bar()->selectShareContentForm()->sigClose();
    QTRY_VERIFY(!bar()->selectShareContentForm()->isVisible());
    QVERIFY(!bar()->shareContentRestoreFlag());
    QVERIFY(bar()->isVisible());

    // While this client sends content nothing opens.
    call()->setContentStreamStatus(3, QByteArray("Alice"), 0);
    clickShare();
    QCOMPARE(control()->callCount("getContentSourceList"), 2);
    QVERIFY(!bar()->selectShareContentForm()->isVisible());
    // And closing a web window then leaves the bar hidden (the sharing overlay stands in for it).
    bar()->hide();
    bar()->slotOnSelectShareContentDlgClosed();
    QVERIFY(!bar()->isVisible());
    call()->setContentStreamStatus(0, QByteArray(), 0);
}

void TstToolbarX11::layoutPickerSwitchesTheMode()
{
    showBar();
    QCOMPARE(bar()->layoutMode(), manager()->layoutMode());
    QWidget *button = bar()->switchLayoutButton();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    QWidget *picker = bar()->popup(CLayoutToolbarDlg::ViewModePicker);
    QVERIFY(picker);
    QTRY_VERIFY(picker->isVisible());
    QVERIFY(bar()->hasVisiblePopup());
    QVERIFY(!bar()->getShowPromptFlag());
    // Its place: above the button, 10 px off.
    QCOMPARE(picker->geometry().bottom() + 1 + 10, button->mapToGlobal(QPoint(0, 0)).y());
    QCOMPARE(picker->x(), button->mapToGlobal(QPoint(0, 0)).x());
    // The tiles of the view-mode panel, the current mode's selected.
    auto *panel = qobject_cast<views::CSelectViewModeWidget *>(picker);
    QVERIFY(panel);
    QCOMPARE(bar()->viewModePicker(), panel);
    QVERIFY(panel->viewModes()->selectedTile());
    QCOMPARE(panel->viewModes()->selectedTile()->mode(), int(bar()->layoutMode()));
    QCOMPARE(panel->size(), panel->sizeHint());
    // In the people modes it offers speaker, gallery and new speaker, in that order.
    const QList<QPushButton *> modes = picker->findChildren<QPushButton *>();
    QCOMPARE(modes.size(), 3);
    QCOMPARE(modes[0]->objectName(), QStringLiteral("mode_1"));
    QCOMPARE(modes[1]->objectName(), QStringLiteral("mode_0"));
    QCOMPARE(modes[2]->objectName(), QStringLiteral("mode_2"));
    // A second click does not stack a second picker.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    QCOMPARE(bar()->popup(CLayoutToolbarDlg::ViewModePicker), picker);

    const enums::LayoutModeType target =
        manager()->layoutMode() == enums::GALLERY_MODE ? enums::TRADITIONAL_SPEAKER_MODE : enums::GALLERY_MODE;
    QPushButton *choice = picker->findChild<QPushButton *>(QStringLiteral("mode_%1").arg(int(target)));
    QVERIFY(choice);
    QSignalSpy asked(bar(), &CLayoutToolbarDlg::sigChangeLayoutMode);
    choice->click();
    QCOMPARE(asked.count(), 1);
    QVERIFY(!bar()->popup(CLayoutToolbarDlg::ViewModePicker));
    QVERIFY(bar()->getShowPromptFlag());
    // The engine's answer switches the manager, and the bar's icon follows.
    QTRY_COMPARE(manager()->layoutMode(), target);
    QCOMPARE(bar()->layoutMode(), target);
    QCOMPARE(bar()->switchLayoutButton()->imageStyle(), CLayoutToolbarDlg::layoutIconOf(target));
}

void TstToolbarX11::popupClosesWhenTheFocusGoesElsewhere()
{
    showBar();
    bar()->slotOnBtnSwitchLayoutClicked();
    QWidget *picker = bar()->popup(CLayoutToolbarDlg::ViewModePicker);
    QVERIFY(picker);
    QTRY_VERIFY(picker->isVisible());
    // Losing the focus with the cursor over it (a click inside) keeps it.
    QCursor::setPos(picker->geometry().center());
    QTRY_VERIFY(picker->geometry().contains(QCursor::pos()));
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(picker, &deactivate);
    QCOMPARE(bar()->popup(CLayoutToolbarDlg::ViewModePicker), picker);
    // Elsewhere it closes, and prompts may show again.
    QCursor::setPos(manager()->mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(!picker->geometry().contains(QCursor::pos()));
    QPointer<QWidget> guard(picker);
    QCoreApplication::sendEvent(picker, &deactivate);
    QVERIFY(!bar()->popup(CLayoutToolbarDlg::ViewModePicker));
    QVERIFY(bar()->getShowPromptFlag());
    QTRY_VERIFY(guard.isNull());
}

void TstToolbarX11::moreMenuIsOfferedWithTheCallsEntries()
{
    showBar();
    bar()->slot_unreadMessageInfo(std::string(), std::string(), 4);
    const CToolbarMoreItems items = bar()->moreMenuItems();
    QWidget *more = bar()->moreButton();
    QTest::mouseClick(more, Qt::LeftButton, Qt::NoModifier, more->rect().center());
    // The host extends and does not ask for the host role; the account's features allow renaming and audio mode.
    QVERIFY(items.extend);
    QVERIFY(!items.hostRequest);
    QVERIFY(items.changeDisplayName);
    QVERIFY(items.audioMode);
    QVERIFY(!items.statistics);
    QVERIFY(!items.meetingInfo);
    QCOMPARE(items.unreadChatCount, 4);

    // The bar fills its menu from those entries and places it: left edges aligned, 10 px above the button.
    QPointer<QWidget> menu = bar()->popup(CLayoutToolbarDlg::MoreMenu);
    QVERIFY(menu);
    auto *moreMenu = qobject_cast<views::CMenuMoreWidget *>(menu.data());
    QVERIFY(moreMenu);
    QVERIFY(moreMenu->item(views::CMenuMoreWidget::Extend));
    QVERIFY(!moreMenu->item(views::CMenuMoreWidget::HostRequest));
    QCOMPARE(moreMenu->unreadChatCount(), 4);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->x(), more->mapToGlobal(QPoint(0, 0)).x());
    QCOMPARE(menu->geometry().bottom() + 1 + 10, more->mapToGlobal(QPoint(0, 0)).y());
    QVERIFY(!bar()->getShowPromptFlag());
    // One at a time: a second menu is refused while the first is up, and the button asks for none.
    QPointer<QWidget> second(new QWidget);
    QVERIFY(!bar()->showPopup(CLayoutToolbarDlg::MoreMenu, second));
    QTRY_VERIFY(second.isNull());
    QTest::mouseClick(more, Qt::LeftButton, Qt::NoModifier, more->rect().center());
    QCOMPARE(bar()->popup(CLayoutToolbarDlg::MoreMenu), menu.data());
    // An entry closes it.
    QSignalSpy extend(bar(), &CLayoutToolbarDlg::sigConfExtend);
    qobject_cast<QPushButton *>(moreMenu->item(views::CMenuMoreWidget::Extend))->click();
    QCOMPARE(extend.count(), 1);
    QVERIFY(!bar()->popup(CLayoutToolbarDlg::MoreMenu));
    QVERIFY(bar()->getShowPromptFlag());
    bar()->slot_unreadMessageInfo(std::string(), std::string(), 0);
}

void TstToolbarX11::unreadMessagesShowOnTheMoreButton()
{
    showBar();
    views::CMessageArrowWidget *bubble = bar()->messageArrowWidget();
    QVERIFY(bubble);
    bar()->slot_unreadMessageInfo("Bruno", "See the numbers?", 2);
    QCOMPARE(bar()->unreadMessageCount(), 2);
    QCOMPARE(bar()->moreButton()->unreadCount(), 2);
    QTRY_VERIFY(bubble->isVisible());
    QCOMPARE(bubble->nameLabel()->text().contains(QStringLiteral("Bruno")), true);
    // Centred on the More button, its bottom on the button's top.
    const QPoint more = bar()->moreButton()->mapToGlobal(QPoint(0, 0));
    QCOMPARE(bubble->geometry().bottom() + 1, more.y());
    QVERIFY(qAbs(bubble->geometry().center().x() - (more.x() + bar()->moreButton()->width() / 2)) <= 1);

    // During the warm-up screen the count goes on, the bubble stays away.
    zv::engine::ZVLayoutIndication warmUp = manager()->layoutIndication();
    warmUp.warm_up_type = 1;
    bar()->slotOnLayoutIndication(warmUp);
    bar()->slot_unreadMessageInfo("Chen", "Later", 3);
    QCOMPARE(bar()->moreButton()->unreadCount(), 3);
    QVERIFY(!bubble->isVisible());
    warmUp.warm_up_type = 0;
    bar()->slotOnLayoutIndication(warmUp);
    bar()->slot_unreadMessageInfo("Chen", "Now", 3);
    QTRY_VERIFY(bubble->isVisible());
    // Read: no sender, no bubble.
    bar()->slot_unreadMessageInfo(std::string(), std::string(), 0);
    QVERIFY(!bubble->isVisible());
    QCOMPARE(bar()->moreButton()->unreadCount(), 0);
}

void TstToolbarX11::countsFollowTheEngine()
{
    showBar();
    QVERIFY(control()->script("Dana", "join", std::string(), 0, 203));
    QTRY_VERIFY(bar()->confMngtButton()->nameLabel()->text().contains(QStringLiteral("(4)")));
    QSignalSpy show(bar(), &CLayoutToolbarDlg::sigShowToolBar);
    QVERIFY(control()->script(std::string(), "waiting", "2"));
    QTRY_COMPARE(bar()->participantHoldNumber(), QStringLiteral("2"));
    QVERIFY(show.count() >= 1);
    // The waiting count is the button's badge, the host's caption reads "Manage".
    QCOMPARE(bar()->confMngtButton()->holdNumber(), QStringLiteral("2"));
    QVERIFY(!bar()->confMngtButton()->badgeRect().isEmpty());
    QVERIFY(bar()->confMngtButton()->nameLabel()->text().startsWith(CNumberButton::tr("Manage")));
    QVERIFY(control()->script(std::string(), "lock"));
    QTRY_VERIFY(bar()->isConferenceLocked());
    QVERIFY(bar()->confMngtButton()->isLocked());
    QVERIFY(bar()->confMngtButton()->imageWidget()->styleSheet().contains(QStringLiteral("icon_detail_locked")));
    QVERIFY(control()->script(std::string(), "unlock"));
    QTRY_VERIFY(!bar()->isConferenceLocked());
    QVERIFY(!bar()->confMngtButton()->isLocked());
    QVERIFY(control()->script(std::string(), "waiting", "0"));
    QTRY_VERIFY(bar()->confMngtButton()->badgeRect().isEmpty());
    QVERIFY(control()->script("Dana", "leave"));
    QTRY_VERIFY(bar()->confMngtButton()->nameLabel()->text().contains(QStringLiteral("(3)")));
}

void TstToolbarX11::tipsShowAboveTheirButtonsAndComeBackWithTheBar()
{
    showBar();
    // The host information (again) brings the invitation tip, centred above the invite button.
    views::CInviteTipsWidget *invite = bar()->inviteTipsWidget();
    QVERIFY(invite);
    invite->slot_timeout();
    zv::engine::ZVHosterInfo hoster;
    hoster.isHoster = true;
    qstrncpy(hoster.confId, "3003", sizeof hoster.confId);
    bar()->slotHosterInfo(hoster);
    QTRY_VERIFY(invite->isVisible());
    QVERIFY(invite->isPending());
    QVERIFY(bar()->hasVisiblePopup());
    QWidget *inviteButton = bar()->inviteButton();
    const auto inviteTop = [inviteButton] { return inviteButton->mapToGlobal(QPoint(0, 0)); };
    QTRY_COMPARE(invite->geometry().bottom() + 1, inviteTop().y());
    QTRY_VERIFY(qAbs(invite->geometry().center().x() - (inviteTop().x() + inviteButton->width() / 2)) <= 1);
    // Hidden with the bar, back with it while its time runs; gone for good once it is up.
    bar()->hide();
    QVERIFY(!invite->isVisible());
    QVERIFY(invite->isPending());
    showBar();
    QTRY_VERIFY(invite->isVisible());
    invite->slot_timeout();
    bar()->hide();
    showBar();
    QVERIFY(!invite->isVisible());

    // The remaining minutes bring the extension tip with its arrow on the middle of the More button.
    views::CExtendTipsWidget *extend = bar()->extendTipsWidget();
    QVERIFY(extend);
    // (The meeting's own remaining time may still show from the join.)
    extend->slot_timeout();
    QVERIFY(control()->script(std::string(), "remainMinutes", "5"));
    QTRY_VERIFY(extend->isVisible());
    QCOMPARE(extend->minutes(), 5);
    QVERIFY(extend->label()->text().contains(QStringLiteral("5")));
    QWidget *more = bar()->moreButton();
    const QPoint moreTop = more->mapToGlobal(QPoint(0, 0));
    QTRY_COMPARE(extend->x() + extend->arrowX(), moreTop.x() + more->width() / 2);
    QCOMPARE(extend->y(), int(moreTop.y() - extend->height() - 16 * bar()->scale()));
    // Extend: the tip goes first, then the bar asks for the extension.
    QSignalSpy asked(bar(), &CLayoutToolbarDlg::sigConfExtend);
    bool hiddenWhenAsked = false;
    connect(bar(), &CLayoutToolbarDlg::sigConfExtend, extend,
            [extend, &hiddenWhenAsked] { hiddenWhenAsked = !extend->isVisible(); });
    extend->extendButton()->click();
    QCOMPARE(asked.count(), 1);
    QVERIFY(hiddenWhenAsked);
    QVERIFY(!extend->isPending());
    disconnect(bar(), &CLayoutToolbarDlg::sigConfExtend, extend, nullptr);

    // Someone else than the host gets no extension tip.
    setHost(false);
    QVERIFY(control()->script(std::string(), "remainMinutes", "4"));
    QTRY_COMPARE(call()->getRemainMinutes(), 4);
    QVERIFY(!extend->isVisible());
    setHost(true);
}

void TstToolbarX11::chatWindowOpensFromTheBarAndOutlivesIt()
{
    showBar();
    bar()->slotOnMessageClicked();
    CChatDlg *chat = CChatDlg::existing();
    QVERIFY(chat);
    QTRY_VERIFY(chat->isVisible());
    // On the Linux desktops the meeting's video window owns it, not the bar that hides whenever the pointer rests:
    // it stays above the video.
    QCOMPARE(chat->parentWidget(), static_cast<QWidget *>(manager()));
    const double s = qMax(bar()->scale(), 1.0);
    QCOMPARE(chat->size(), QSize(static_cast<int>(560 * s), static_cast<int>(512 * s)));
    QCOMPARE(bar()->lastActivatedDlg(), int(CLayoutToolbarDlg::ChatWin));
    emit chat->closeWindow();
    QVERIFY(!chat->parentWidget());
    QVERIFY(bar()->getShowPromptFlag());
    chat->hide();

    // A second bar that takes the window and goes away leaves the program's chat window alive.
    {
        CLayoutToolbarDlg other;
        other.openChatWindow();
        QTRY_VERIFY(chat->isVisible());
        QCOMPARE(chat->parentWidget(), &other);
    }
    QCOMPARE(CChatDlg::existing(), chat);
    QVERIFY(!chat->parentWidget());
}

void TstToolbarX11::webWindowsOpenAndCloseFromTheBar()
{
    showBar();
    QWidget *mngtButton = bar()->confMngtButton();
    QTest::mouseClick(mngtButton, Qt::LeftButton, Qt::NoModifier, mngtButton->rect().center());
    views::CConfMngtDlg *mngt = bar()->confMngtDlg();
    QVERIFY(mngt);
    QTRY_VERIFY(mngt->isVisible());
    QCOMPARE(bar()->lastActivatedDlg(), int(CLayoutToolbarDlg::ManagementWin));
    bar()->hide();
    emit mngt->sigClose();
    QVERIFY(!mngt->isVisible());
    QVERIFY(bar()->isVisible());

    QWidget *recordButton = bar()->recordButton();
    QTest::mouseClick(recordButton, Qt::LeftButton, Qt::NoModifier, recordButton->rect().center());
    views::CConfRecordDlg *record = bar()->confRecordDlg();
    QVERIFY(record);
    QTRY_VERIFY(record->isVisible());
    // The web windows go back with the bar on the Linux desktops and come again with it.
    bar()->hideRelativeChildren();
    QVERIFY(!record->isVisible());
    bar()->showRelativeChildren();
    QTRY_VERIFY(record->isVisible());
    bar()->hide();
    emit record->sigClose();
    QVERIFY(!record->isVisible());
    QVERIFY(bar()->isVisible());

    // A vote the engine announces opens its window.
    QVERIFY(control()->script(std::string(), "vote", "vote-7"));
    QTRY_VERIFY(bar()->voteWidget() && bar()->voteWidget()->isVisible());
    emit bar()->voteWidget()->sigClose();
    QVERIFY(!bar()->voteWidget()->isVisible());
}

void TstToolbarX11::hangupConfirmationOffersTheRolesChoices()
{
    showBar();
    control()->clearCalls();
    // The host: leave, end for everyone, or cancel.
    bar()->leaveButton()->click();
    QPointer<AlertDlg> alert = bar()->hangupAlertDlg();
    QVERIFY(alert);
    QTRY_VERIFY(alert->isVisible());
    QVERIFY(!alert->isModal());
    QCOMPARE(alertButton(alert, "m_button1")->text(), bar()->tr("Leave"));
    QCOMPARE(alertButton(alert, "m_button2")->text(), bar()->tr("Terminate"));
    QCOMPARE(alertButton(alert, "m_button3")->text(), bar()->tr("Cancel"));
    QVERIFY(alertButton(alert, "m_button3")->isVisible());
    // Clicking again keeps the one confirmation.
    bar()->leaveButton()->click();
    QCOMPARE(bar()->hangupAlertDlg(), alert.data());
    bar()->hide();
    alertButton(alert, "m_button3")->click();
    QVERIFY(!bar()->hangupAlertDlg());
    QVERIFY(bar()->isVisible());
    QTRY_VERIFY(alert.isNull());
    QCOMPARE(control()->callCount("leaveConference"), 0);
    QCOMPARE(control()->callCount("terminateConference"), 0);

    // Everyone else: leave or cancel; the meeting window's own close asks the same.
    setHost(false);
    manager()->requestHangUp();
    alert = bar()->hangupAlertDlg();
    QVERIFY(alert);
    QTRY_VERIFY(alert->isVisible());
    QCOMPARE(alertButton(alert, "m_button2")->text(), bar()->tr("Cancel"));
    QVERIFY(!alertButton(alert, "m_button3")->isVisible());
    // Cancel twice over (a double click): answered once, the confirmation gone.
    QSignalSpy destroyed(alert.data(), &QObject::destroyed);
    alertButton(alert, "m_button2")->click();
    QVERIFY(!bar()->hangupAlertDlg());
    QTRY_COMPARE(destroyed.count(), 1);
    QCOMPARE(control()->callCount("leaveConference"), 0);
    setHost(true);
}

void TstToolbarX11::terminateAfterLosingTheHostRoleOnlyLeaves()
{
    showBar();
    bar()->slotOnBtnHangupClicked();
    bar()->slotOnBtnHangupClicked();
    QPointer<AlertDlg> alert = bar()->hangupAlertDlg();
    QVERIFY(alert);
    QVERIFY(alertButton(alert, "m_button3")->isVisible());
    // While the question is open the host role goes, and this client sends the whiteboard.
    setHost(false);
    call()->setContentStreamStatus(4, QByteArray("Alice"), 0);
    control()->clearCalls();
    alertButton(alert, "m_button2")->click();
    QVERIFY(!bar()->hangupAlertDlg());
    QCOMPARE(control()->callCount("stopContent"), 1);
    QCOMPARE(control()->callCount("terminateConference"), 0);
    QTRY_COMPARE(control()->callCount("leaveConference"), 1);
    // The whiteboard stops before the leave.
    const std::vector<zvsim::CallRecord> calls = control()->calls();
    int stopAt = -1, leaveAt = -1;
    for (int i = 0; i < int(calls.size()); ++i) {
        if (calls[i].name == "stopContent" && stopAt < 0)
            stopAt = i;
        if (calls[i].name == "leaveConference" && leaveAt < 0)
            leaveAt = i;
    }
    QVERIFY(stopAt >= 0 && stopAt < leaveAt);
    QTRY_COMPARE(call()->getCallStatus(), enums::Ended);
    QTRY_VERIFY(alert.isNull());
    QVERIFY(!bar()->isReadyToShow());
}

void TstToolbarX11::webinarHostSeesRaisedHandsAboveTheParticipantsButton()
{
    // The meeting before this one has ended; the host starts a webinar.
    QCOMPARE(call()->getCallStatus(), enums::Ended);
    call()->joinConf("3004", "Alice", QString(), 0, 1);
    QTRY_COMPARE(call()->getCallStatus(), enums::Connected);
    QCOMPARE(call()->getConferenceKind(), 7);
    QTRY_VERIFY(manager() && manager()->isVisible());
    QTRY_VERIFY(bar()->isReadyToShow());
    QTRY_VERIFY(call()->isConferenceHoster());
    showBar();
    views::CSpeechRequestTipsWidget *hands = bar()->speechRequestTipsWidget();
    QVERIFY(hands);
    QVERIFY(!hands->isVisible());

    // Raised hands, counted as the engine counts them, over the middle of the participants button.
    QVERIFY(control()->script("Dora", "raiseHand"));
    QTRY_VERIFY(hands->isVisible());
    QCOMPARE(hands->label()->text(), QStringLiteral("1 attendee is raising hand."));
    QVERIFY(control()->script("Emil", "raiseHand"));
    QTRY_COMPARE(hands->label()->text(), QStringLiteral("2 attendees are raising hands."));
    QWidget *button = bar()->confMngtButton();
    const auto buttonTop = [button] { return button->mapToGlobal(QPoint(0, 0)); };
    QTRY_COMPARE(hands->geometry().bottom() + 1, buttonTop().y());
    QVERIFY(qAbs(hands->geometry().center().x() - (buttonTop().x() + button->width() / 2)) <= 1);

    // Once every hand is down the tip goes.
    QVERIFY(control()->script("Dora", "lowerHand"));
    QTRY_COMPARE(hands->label()->text(), QStringLiteral("1 attendee is raising hand."));
    QVERIFY(control()->script("Emil", "lowerHand"));
    QTRY_VERIFY(!hands->isVisible());

    call()->leaveConf();
    QTRY_COMPARE(call()->getCallStatus(), enums::Ended);
}

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TstToolbarX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_toolbar_x11.moc"

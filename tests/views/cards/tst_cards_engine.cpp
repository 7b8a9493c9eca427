// The call cards and small meeting dialogs in a meeting with the stand-in conference engine: renaming and
// extending (also when the engine refuses), the face check-in from the host's notice through the check-in room
// and back, the webinar's warm-up card until the webinar begins, and the host's webinar information card.
#include "../base/alerttesthelpers.h"
#include "custom_controls/cclearline.h"
#include "engines/zvsdk/zvsimcontrol.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "support/meetingfixture.h"
#include "support/testmaininloop.h"
#include "views/base/alertdlg.h"
#include "views/base/cuienvironment.h"
#include "views/cards/callcheckinroomwidget.h"
#include "views/cards/callwarmupimagewidget.h"
#include "views/cards/cchangenamewidget.h"
#include "views/cards/ccheckininfowidget.h"
#include "views/cards/ccheckinitemlistview.h"
#include "views/cards/cconferencewebinarinfowidget.h"
#include "views/cards/cconfextenddlg.h"
#include "views/cards/cwarmupinfowidget.h"
#include "views/meeting/clayoutbackgrounddlg.h"
#include "views/meeting/selfdrawn/clayoutmanagedlg.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace zv_app;
using helpers::CUserConfigUtils;
using models::CCallController;
using models::CZVSdkManager;
using views::CLayoutBackgroundDlg;
using views::CLayoutManageDlg;

namespace {

// Meeting 9101 serves the rename, extend and check-in slots, and 9102 the warm-up slot. The slots
// compare against literals from this text, such as the times, the names and the password 2468, so
// a value changed here must be changed there too.
QByteArray scenario()
{
    // Built as local time on purpose: the record list is later expected to show 09:05, and a fixed
    // number of milliseconds would give another hour in another time zone. All four records share
    // this moment.
    const QByteArray signAt = QByteArray::number(QDateTime(QDate(2026, 12, 15), QTime(9, 5)).toMSecsSinceEpoch());
    return R"({"clock": "realtime", "blockingLatencyMs": 0,
  "accounts": [{"username": "alice", "password": "Alice-Secret-7", "displayName": "Alice", "userId": 501}],
  "meetings": [
    {"number": "9101", "host": "alice", "title": "Weekly review", "remainMinutes": 90,
     "sharing": {"time": "2026-12-15 15:30 - 17:00"},
     "participants": [{"name": "Ben", "deviceId": 201}],
     "faceCheckIn": {
       "faces": [{"left": 200, "top": 80, "width": 120, "height": 120, "name": "Alice", "userId": "501"}],
       "records": [{"userName": "Ann", "userId": "12", "signAt": )" +
           signAt + R"(},
                   {"userName": "Ghost", "userId": "-1", "signAt": )" +
           signAt + R"(},
                   {"userName": "Garbled", "userId": "x12", "signAt": )" +
           signAt + R"(},
                   {"userName": "Zero", "userId": "0", "signAt": )" +
           signAt + R"(}]}},
    {"number": "9102", "host": "alice", "title": "Launch webinar", "webinar": true, "warmUp": true,
     "password": "2468", "sharing": {"time": "2026-12-16 10:00 - 11:00", "passwordVisible": false,
                                     "description": "Doors open early"},
     "participants": [{"name": "Ben", "deviceId": 201}]}]})";
}

// The index must be below calls.size(), since at() throws past the end; callers compare the size
// first, so a missing call fails as a plain count mismatch.
QStringList callArgs(const std::vector<zvsim::CallRecord> &calls, size_t i)
{
    QStringList args;
    for (const std::string &a : calls.at(i).args)
        args << QString::fromStdString(a);
    return args;
}

// Finds the text label by its object name. If the label is renamed or missing the result is an
// empty string, so the comparison fails instead of a null pointer being read. The dialog itself
// must not be null.
QString alertText(views::AlertDlg *dlg)
{
    auto *label = dlg->findChild<QLabel *>(QStringLiteral("m_alertContent"));
    return label ? label->text() : QString();
}

} // namespace

// QtTest runs the slots in the order they are declared, and they share one sign-in and its state.
// renameRefused expects the name "Alice B" that rename left, and extendRefused the end of 18:00
// that extend reached, so slots can't be reordered or run alone without changing their expected
// values.
class TstCardsEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void rename();
    void renameRefused();
    void extend();
    void extendRefused();
    void faceCheckIn();
    void warmUpUntilTheWebinarBegins();

private:
    CCallController *call() const { return CCallController::instance(); }
    zvsim::IZVControl *control() const { return qv_test::MeetingFixture::control(); }
    // Gives null while there is no background dialog or when its layout manager is of another
    // type. The slots use the result unchecked because join() has already required it to exist and
    // be visible.
    CLayoutManageDlg *manager() const
    {
        CLayoutBackgroundDlg *dlg = CLayoutBackgroundDlg::existingInstance();
        return dlg ? dynamic_cast<CLayoutManageDlg *>(dlg->layoutManager()) : nullptr;
    }
    bool join(const QString &number);

    // Declared before the fixture so that it is destroyed after it: the directory is removed only
    // once the fixture that was given its path is gone.
    QTemporaryDir m_dir;
    qv_test::MeetingFixture m_meeting;
};

// Succeeds only when the call is connected and both the background dialog and its layout manager
// are visible. Each of the three waits has its own 30 seconds, so a failing join can take up to
// 90.
bool TstCardsEngine::join(const QString &number)
{
    call()->joinConf(number, QStringLiteral("Alice"), QString(), 0, 1);
    if (!QTest::qWaitFor([this]() { return call()->getCallStatus() == enums::Connected; }, 30000))
        return false;
    CLayoutBackgroundDlg *dlg = CLayoutBackgroundDlg::existingInstance();
    // The order of the conditions matters: each pointer is tested before the wait whose lambda
    // dereferences it.
    return dlg && QTest::qWaitFor([dlg]() { return dlg->isVisible(); }, 30000) && manager() &&
           QTest::qWaitFor([this]() { return manager()->isVisible(); }, 30000);
}

void TstCardsEngine::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Set before the sign-in and the join, so the choice is already in force when the meeting
    // windows are created.
    views::CUiEnvironment::setRenderModeOverride(enums::RenderModeType::QImage);
    qv_test::MeetingSetup setup;
    setup.scenario = scenario();
    // With mirroring off in the settings, faceCheckIn can tell the check-in room's render mode
    // from the usual one: the second argument goes to 1 in the room and back to 0 on exit.
    setup.configure = [] { CUserConfigUtils::instance()->setMirrorMyVideo(false); };
    setup.windowManager = true;
    // signIn() answers with an error text, empty on success; comparing it, rather than testing it,
    // prints the reason when it fails.
    QCOMPARE(m_meeting.signIn(m_dir.path(), setup), QString());
    QVERIFY(join(QStringLiteral("9101")));
}

// The result of leaving is kept and compared last, because a failing QCOMPARE returns at once and
// would skip the deletion. Deleting a null dialog is harmless.
void TstCardsEngine::cleanupTestCase()
{
    const QString left = m_meeting.leave();
    delete CLayoutBackgroundDlg::existingInstance();
    QCOMPARE(left, QString());
}

void TstCardsEngine::rename()
{
    manager()->slotChangeDisPlayName();
    views::CChangeNameWidget *rename = manager()->changeNameWidget();
    QVERIFY(rename && rename->isVisible());
    QCOMPARE(rename->nameEdit()->text(), QStringLiteral("Alice"));
    // The whole name must be selected, or the keys typed below would be added to "Alice" instead
    // of replacing it.
    QCOMPARE(rename->nameEdit()->selectedText(), QStringLiteral("Alice"));
    // Empties the engine's call record, so the count of one below covers just this press of the
    // button.
    control()->clearCalls();
    // The blanks around the name are there to be trimmed: ten characters are typed, and the seven
    // of "Alice B" must reach the engine.
    QTest::keyClicks(rename->nameEdit(), QStringLiteral("  Alice B "));
    rename->sureButton()->click();
    const auto calls = control()->calls("setInConfDisplayName");
    QCOMPARE(calls.size(), size_t(1));
    QCOMPARE(callArgs(calls, 0).value(0), QStringLiteral("Alice B"));
    QCOMPARE(CUserConfigUtils::instance()->getDisplayName(), QStringLiteral("Alice B"));
    QVERIFY(!rename->isVisible());
    // Nothing is waited for after the click, so the engine call, the saved setting, the closing of
    // the window and the manager's name must all be done by the time click() returns.
    QCOMPARE(QString::fromStdString(CZVSdkManager::instance()->getDisplayName()), QStringLiteral("Alice B"));
    // The next opening offers the new name, the same window.
    manager()->slotChangeDisPlayName();
    QCOMPARE(manager()->changeNameWidget(), rename);
    QCOMPARE(rename->nameEdit()->text(), QStringLiteral("Alice B"));
    rename->cancelButton()->click();
}

// Starts from the name "Alice B" that rename left. A refusal must change neither the saved name
// nor the manager's, and must keep the window open with the typed text, ready for another try.
void TstCardsEngine::renameRefused()
{
    manager()->slotChangeDisPlayName();
    views::CChangeNameWidget *rename = manager()->changeNameWidget();
    // The name is offered selected, but a focus change on a busy desktop may drop that selection: select it again
    // as a user would before typing over it.
    QTest::keyClick(rename->nameEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(rename->nameEdit(), QStringLiteral("Zed"));
    control()->failNext("setInConfDisplayName", 5);
    QString shown;
    // Arranged before the click, because the alert comes up and is answered while click() is still
    // running; the text is compared directly after it.
    answerNextAlert(
        [&shown](views::AlertDlg *dlg) {
            shown = alertText(dlg);
            dlg->accept();
        },
        nullptr, 60000);
    rename->sureButton()->click();
    QCOMPARE(shown, QStringLiteral("Failed to change the display name, please try again."));
    QCOMPARE(CUserConfigUtils::instance()->getDisplayName(), QStringLiteral("Alice B"));
    QCOMPARE(QString::fromStdString(CZVSdkManager::instance()->getDisplayName()), QStringLiteral("Alice B"));
    QVERIFY(rename->isVisible());
    QCOMPARE(rename->nameEdit()->text(), QStringLiteral("Zed"));
    rename->cancelButton()->click();
}

void TstCardsEngine::extend()
{
    // The range comes from the scenario's sharing time and may arrive after the join has finished,
    // hence the wait.
    QTRY_COMPARE_WITH_TIMEOUT(call()->getConfTimeRangeText(), QStringLiteral("2026-12-15 15:30 - 17:00"), 30000);
    // From here on the record collects both extensions of this slot, which are counted together at
    // the end.
    control()->clearCalls();
    manager()->slotConfExtend();
    views::CConfExtendDlg *extend = manager()->confExtendDlg();
    QVERIFY(extend && extend->isVisible());
    QCOMPARE(extend->timeValueLabel()->text(), QStringLiteral("2026-12-15 15:30 - 17:00"));
    // The time left is told as the end nears, not at the join of this meeting of 90 minutes.
    QCOMPARE(call()->getRemainMinutes(), 0);
    QVERIFY(control()->script(std::string(), "remainMinutes", "10"));
    QTRY_COMPARE_WITH_TIMEOUT(call()->getRemainMinutes(), 10, 30000);
    // Taken before the click as the base for the sum: 10 minutes left plus the 30 asked for must
    // give 40, while the end moves from 17:00 to 17:30.
    const int remain = call()->getRemainMinutes();
    extend->sureButton()->click();
    QVERIFY(!extend->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(call()->getConfTimeRangeText(), QStringLiteral("2026-12-15 15:30 - 17:30"), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(call()->getRemainMinutes(), remain + 30, 30000);
    // Reopened, it shows the new end and asks for another 30 minutes.
    manager()->slotConfExtend();
    QCOMPARE(manager()->confExtendDlg(), extend);
    QCOMPARE(extend->timeValueLabel()->text(), QStringLiteral("2026-12-15 15:30 - 17:30"));
    extend->sureButton()->click();
    const auto calls = control()->calls("prolongConference");
    // Checked before the loop, which would pass without comparing anything if no call had been
    // recorded.
    QCOMPARE(calls.size(), size_t(2));
    for (size_t i = 0; i < calls.size(); ++i)
        QCOMPARE(callArgs(calls, i), QStringList{QStringLiteral("30")});
    QTRY_COMPARE_WITH_TIMEOUT(call()->getConfTimeRangeText(), QStringLiteral("2026-12-15 15:30 - 18:00"), 30000);
}

void TstCardsEngine::extendRefused()
{
    manager()->slotConfExtend();
    views::CConfExtendDlg *extend = manager()->confExtendDlg();
    // Read before the refused request, so the later comparison holds whatever number the earlier
    // extensions left.
    const int remain = call()->getRemainMinutes();
    control()->failNext("prolongConference", 5);
    QString shown;
    answerNextAlert(
        [&shown](views::AlertDlg *dlg) {
            shown = alertText(dlg);
            dlg->accept();
        },
        nullptr, 60000);
    extend->sureButton()->click();
    QCOMPARE(shown, QStringLiteral("Failed to extend the meeting."));
    QVERIFY(extend->isVisible());
    // That nothing changes can't be waited for. The engine is left to finish and its queued events
    // are delivered first; otherwise a wrong update could arrive after the checks and go
    // unnoticed.
    control()->waitIdle();
    QCoreApplication::processEvents();
    QCOMPARE(call()->getRemainMinutes(), remain);
    QCOMPARE(call()->getConfTimeRangeText(), QStringLiteral("2026-12-15 15:30 - 18:00"));
    extend->cancelButton()->click();
    QVERIFY(!extend->isVisible());
}

void TstCardsEngine::faceCheckIn()
{
    control()->clearCalls();
    // The notification is JSON inside a JSON string, so its quotes stay escaped within the raw
    // literal. The blanks around the name check that the prompt and the room's title show it
    // trimmed.
    const QString notice =
        QStringLiteral(R"({"type":"start_face_sign","notification":"{\"name\":\" Morning check-in \"}"})");
    QVERIFY(control()->script(std::string(), "commonInfo", notice.toStdString()));
    // The prompt may not exist until the notice has been handled, so the pointer is tested again
    // on each try before its visibility.
    QTRY_VERIFY_WITH_TIMEOUT(manager()->faceCheckInDlg() && manager()->faceCheckInDlg()->isVisible(), 30000);
    views::AlertDlg *prompt = manager()->faceCheckInDlg();
    QCOMPARE(alertText(prompt), QStringLiteral("Morning check-in"));
    QPushButton *ok = prompt->buttonBox()->button(QDialogButtonBox::Ok);
    QVERIFY(ok);
    QCOMPARE(ok->text(), QStringLiteral("Check In"));
    ok->click();
    QTRY_COMPARE_WITH_TIMEOUT(call()->getCallStatus(), enums::FaceCheckIn, 30000);
    views::CallCheckInRoomWidget *room = manager()->checkInRoomWidget();
    QTRY_VERIFY_WITH_TIMEOUT(room->isVisible(), 30000);
    QCOMPARE(room->titleLabel()->text(), QStringLiteral("Morning check-in"));
    QCOMPARE(room->geometry().size(), manager()->size());
    // Compared in global coordinates, which holds whether or not the room is a child of the
    // manager: together with the equal size it means the room covers the manager exactly.
    QCOMPARE(room->mapToGlobal(QPoint()), manager()->mapToGlobal(QPoint()));
    const auto mirror = control()->calls("setLocalVideoRenderMode");
    QCOMPARE(mirror.size(), size_t(1));
    QCOMPARE(callArgs(mirror, 0), (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")}));
    QVERIFY(control()->callCount("enablePreview") >= 1);
    // Only the people whose user id is a real id are listed: "-1" and "x12" are left out.
    views::CCheckInInfoWidget *list = room->checkInInfoWidget();
    QVERIFY(list && list->isVisible());
    // Two of the four records remain. Ann has id 12 and Zero has id 0, so zero counts as a real id
    // and a filter for positive numbers would be wrong.
    QTRY_COMPARE_WITH_TIMEOUT(list->titleLabel()->text(), QStringLiteral("Check-in Record(2)"), 30000);
    QAbstractItemModel *rows = list->listView()->model();
    QCOMPARE(rows->rowCount(), 2);
    QCOMPARE(rows->index(0, 0).data(Qt::UserRole).toString(), QStringLiteral("Ann"));
    QCOMPARE(rows->index(1, 0).data(Qt::UserRole).toString(), QStringLiteral("Zero"));
    QCOMPARE(rows->index(1, 0).data(Qt::UserRole + 1).toString(), QStringLiteral("09:05"));
    // The faces the recognition reports reach the renderer through the controller.
    QTRY_COMPARE_WITH_TIMEOUT(call()->getFaceDetectResults().size(), 1, 30000);
    QCOMPARE(call()->getFaceDetectResults().first().userId, QStringLiteral("501"));

    room->exitButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(call()->getCallStatus(), enums::Connected, 30000);
    QVERIFY(!room->isVisible());
    QVERIFY(!list->isVisible());
    // The record was not cleared since the slot began, so entry 0 is still the call made on
    // entering the room and entry 1 is the one that undoes it.
    const auto restored = control()->calls("setLocalVideoRenderMode");
    QCOMPARE(restored.size(), size_t(2));
    QCOMPARE(callArgs(restored, 1), (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
}

void TstCardsEngine::warmUpUntilTheWebinarBegins()
{
    call()->leaveConf();
    // The end of the first call must be seen before joining again: join() waits for Connected, and
    // the old meeting's status would satisfy that at once.
    QTRY_COMPARE_WITH_TIMEOUT(call()->getCallStatus(), enums::Ended, 30000);
    QVERIFY(join(QStringLiteral("9102")));
    views::CallWarmupImageWidget *card = manager()->warmupImageWidget();
    QTRY_VERIFY_WITH_TIMEOUT(card->isVisible(), 30000);
    QCOMPARE(card->geometry().size(), manager()->size());
    QTRY_COMPARE_WITH_TIMEOUT(card->nameLabel()->text(), QStringLiteral("Launch webinar"), 30000);
    QCOMPARE(card->startTimeLabel()->text(), QStringLiteral("2026-12-16 10:00 - 11:00"));
    QCOMPARE(card->meetingIdLabel()->text(), QStringLiteral("9102"));
    QVERIFY(card->shareButton()->isVisible());

    // The meeting keeps its password hidden: the share window neither shows nor copies it.
    card->shareButton()->click();
    views::CWarmupInfoWidget *share = card->warmupInfoWidget();
    QVERIFY(share && share->isVisible());
    // The scenario gives this meeting the password 2468 with passwordVisible false, so an empty
    // field here shows that the flag was obeyed and not that there was no password.
    QVERIFY(share->password().isEmpty());
    QVERIFY(!share->message().contains(QStringLiteral("2468")));
    QVERIFY(share->message().contains(QStringLiteral("Description:Doors open early\r\n")));
    QVERIFY(!share->passwordRow()->isVisible());

    // The host's information card of the webinar shows the panelist parts.
    auto *info = new views::CConferenceWebinarInfoWidget(nullptr);
    info->setConferenceInfo(QStringLiteral("Launch webinar"), QStringLiteral("Meeting ID"), QStringLiteral("9102"),
                            QStringLiteral("Password"), QString(), QStringLiteral("https://p/9102"),
                            QStringLiteral("https://a/9102"), QStringLiteral("p"), QStringLiteral("a"));
    // The card is never shown in this slot, so isVisible() would be false for every part.
    // isVisibleTo() asks whether the row would appear if the card were shown.
    QVERIFY(info->panelistLinkRow()->isVisibleTo(info));
    QVERIFY(info->panelistMessageContainer()->isVisibleTo(info));
    info->close();

    QVERIFY(control()->script(std::string(), "begin"));
    QTRY_VERIFY_WITH_TIMEOUT(!card->isVisible(), 30000);
    // The share window was left open on purpose: the start of the webinar must take it away along
    // with the card.
    QVERIFY(!share->isVisible());
    QCOMPARE(manager()->layoutIndication().warm_up_type, 0);
}

QV_TEST_MAIN_IN_EVENT_LOOP(TstCardsEngine)
#include "tst_cards_engine.moc"

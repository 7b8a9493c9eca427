// The meeting title bar on its own: the network rating and its images, the meeting-information buttons after the
// sharing information, the left group by call status, the full-screen pair and what a scale change does to it.
#include "helpers/cappconfigutils.h"
#include "helpers/coperatingsystem.h"
#include "models/call/ccallcontroller.h"
#include "views/base/cuienvironment.h"
#include "views/meeting/titlebar/clayouttitlebardlg.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

using namespace zv_app;
using models::CCallController;
using views::CLayoutTitlebarDlg;

namespace {

// Spells out the whole style sheet the bar is expected to write, so the tests compare exact
// strings. Level 3, for example, gives "image:
// url(:/resources/images/icon_call_quality_level3.svg)", and a change of spacing alone in the
// bar's own string would fail them.
QString levelStyle(int level)
{
    return QStringLiteral("image: url(:/resources/images/icon_call_quality_level%1.svg)").arg(level);
}

// Writes the deployment settings and reads them in, as the program does at start.
bool useAppConfig(const QTemporaryDir &dir, bool showConfInformation)
{
    QFile app(dir.filePath(QStringLiteral("app-config.ini")));
    if (!app.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    app.write(showConfInformation ? "[Config]\nShowConfInformation=true\n" : "[Config]\nShowConfInformation=false\n");
    // QFile buffers its writes, so the file has to be closed before initInstance() is pointed at
    // the directory; until then the text may not have reached the disk.
    app.close();
    // The settings object is shared by the whole process. The one from the preceding call is
    // released first, so that the new one starts from the file just written.
    helpers::CAppConfigUtils::releaseInstance();
    helpers::CAppConfigUtils::initInstance(dir.path());
    // Returns what the settings object reports, not whether the write went well. A file that was
    // not picked up therefore fails the caller's QVERIFY at once instead of showing up later as a
    // wrong button state.
    return helpers::CAppConfigUtils::instance()->getShowConfInformation() == showConfInformation;
}

// Hands the record to the shared controller by calling its slot directly, so a bar gets it through
// the controller and has to exist before this call.
void deliverSharingInfo(const char *name, const char *allow)
{
    zv::engine::ZVConferenceSharingInfo info;
    // The bound of size - 1 keeps the copy away from the last byte of the field. A shorter text is
    // padded with zeros up to that bound, which strncpy does by itself.
    std::strncpy(info.confName.value, name, sizeof info.confName.value - 1);
    std::strncpy(info.allowToShareConfInfo, allow, sizeof info.allowToShareConfInfo - 1);
    CCallController::instance()->slotOnConferenceSharingInfo(info);
}

} // namespace

// Each test builds a bar of its own, but the controller, the settings object and the system type
// override belong to the process. A test that changes one of these has to have it put back, either
// in its own last step or in cleanup().
class TstLayoutTitlebarDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void ratingsAreClampedToTheFiveImages_data();
    void ratingsAreClampedToTheFiveImages();
    void repeatedRatingIsNotReapplied();
    void engineRatingIsTruncated_data();
    void engineRatingIsTruncated();
    void meetingInfoButtonsFollowTheSharingInformation_data();
    void meetingInfoButtonsFollowTheSharingInformation();
    void leftGroupShowsOnlyWhileConnected();
    void fullScreenButtonsSwapAfterTheirSignal();
    void encryptionAndDurationHideTogether();
    void scaleChangeHidesTheBarExceptOnUos_data();
    void scaleChangeHidesTheBarExceptOnUos();

private:
    // Holds app-config.ini, which each useAppConfig() call overwrites. The directory is removed
    // together with the test object.
    QTemporaryDir m_dir;
};

void TstLayoutTitlebarDlg::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Sets the starting configuration for the whole run. The sharing test returns to this value at
    // the end of each row.
    QVERIFY(useAppConfig(m_dir, true));
}

// Qt Test calls this after each test function and each data row, failed ones included, so the
// system type set by the scale rows cannot leak into the next test.
void TstLayoutTitlebarDlg::cleanup()
{
    views::CUiEnvironment::setOsTypeOverride(0);
}

void TstLayoutTitlebarDlg::ratingsAreClampedToTheFiveImages_data()
{
    QTest::addColumn<int>("rating");
    QTest::addColumn<int>("level");
    // Ratings below 1 are raised to 1 and those above 5 lowered to 5: -3 gives level 1, and 100
    // gives level 5.
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("-3") << -3 << 1;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("3") << 3 << 3;
    QTest::newRow("5") << 5 << 5;
    QTest::newRow("6") << 6 << 5;
    QTest::newRow("100") << 100 << 5;
}

void TstLayoutTitlebarDlg::ratingsAreClampedToTheFiveImages()
{
    QFETCH(int, rating);
    QFETCH(int, level);
    CLayoutTitlebarDlg bar;
    // A new bar has no image yet, so the match below can only come from setNetworkQuality().
    QVERIFY(bar.networkQualityButton()->styleSheet().isEmpty());
    bar.setNetworkQuality(rating);
    QCOMPARE(bar.networkQualityButton()->styleSheet(), levelStyle(level));
    QCOMPARE(bar.networkQuality(), level);
    // Every image the bar can ask for exists.
    QVERIFY(QFile::exists(QStringLiteral(":/resources/images/icon_call_quality_level%1.svg").arg(level)));
}

void TstLayoutTitlebarDlg::repeatedRatingIsNotReapplied()
{
    CLayoutTitlebarDlg bar;
    bar.setNetworkQuality(5);
    // Cleared behind the bar's back: a re-application would write it again.
    bar.networkQualityButton()->setStyleSheet(QString());
    bar.setNetworkQuality(5);
    QVERIFY(bar.networkQualityButton()->styleSheet().isEmpty());
    // The comparison is with the argument as given, so an out-of-range rating applies its level once more.
    bar.setNetworkQuality(7);
    QCOMPARE(bar.networkQualityButton()->styleSheet(), levelStyle(5));
    // A different rating within the range replaces the image, which shows that the skip applies to
    // equal values only.
    bar.setNetworkQuality(2);
    QCOMPARE(bar.networkQualityButton()->styleSheet(), levelStyle(2));
}

void TstLayoutTitlebarDlg::engineRatingIsTruncated_data()
{
    QTest::addColumn<float>("rating");
    QTest::addColumn<int>("level");
    // The fraction is dropped, not rounded, so 4.99 stays at level 4. The clamp still applies
    // afterwards: 0.5 becomes 0 and is then raised to 1.
    QTest::newRow("4.99") << 4.99f << 4;
    QTest::newRow("3.9") << 3.9f << 3;
    QTest::newRow("0.5") << 0.5f << 1;
    QTest::newRow("5.0") << 5.0f << 5;
}

void TstLayoutTitlebarDlg::engineRatingIsTruncated()
{
    QFETCH(float, rating);
    QFETCH(int, level);
    CLayoutTitlebarDlg bar;
    bar.slotOnNetworkQuality(rating);
    QCOMPARE(bar.networkQualityButton()->styleSheet(), levelStyle(level));
}

void TstLayoutTitlebarDlg::meetingInfoButtonsFollowTheSharingInformation_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("allow");
    QTest::addColumn<bool>("configAllows");
    QTest::addColumn<bool>("icon");
    // The icon needs three things at once: a name that is not blank, a permission other than
    // "false", and a configuration that allows it. The rows below take away one of them at a time.
    QTest::newRow("named, allowed") << QByteArray("Weekly review") << QByteArray("true") << true << true;
    QTest::newRow("only blanks") << QByteArray("   ") << QByteArray("true") << true << false;
    QTest::newRow("no name") << QByteArray() << QByteArray("true") << true << false;
    QTest::newRow("forbidden") << QByteArray("Weekly review") << QByteArray("false") << true << false;
    // The permission is compared with case: only the lower-case "false" forbids, so "False" and an
    // empty text both leave the icon visible.
    QTest::newRow("False is not false") << QByteArray("Weekly review") << QByteArray("False") << true << true;
    QTest::newRow("empty permission") << QByteArray("Weekly review") << QByteArray() << true << true;
    QTest::newRow("configuration off") << QByteArray("Weekly review") << QByteArray("true") << false << false;
}

void TstLayoutTitlebarDlg::meetingInfoButtonsFollowTheSharingInformation()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, allow);
    QFETCH(bool, configAllows);
    QFETCH(bool, icon);
    // The configuration is in place before the bar is built, so the result holds whether the bar
    // reads it in its constructor or when the information arrives.
    QVERIFY(useAppConfig(m_dir, configAllows));
    CLayoutTitlebarDlg bar;
    // The bar is never shown in this test, so isVisible() would be false for every child.
    // isHidden() tells whether the button itself was hidden.
    QVERIFY(bar.conferenceButton()->isHidden());
    QVERIFY(bar.conferenceTextButton()->isHidden());
    deliverSharingInfo(name.constData(), allow.constData());
    QCOMPARE(!bar.conferenceButton()->isHidden(), icon);
    // Unlike the icon, the text button appears in each row, even without a name or with the
    // configuration off.
    QVERIFY(!bar.conferenceTextButton()->isHidden());

    // Both buttons ask for the card at the icon's corner.
    QSignalSpy conference(&bar, &CLayoutTitlebarDlg::signal_Conference);
    bar.conferenceTextButton()->click();
    QCOMPARE(conference.count(), 1);
    // The position is that of the icon even in the rows where the icon is hidden; mapToGlobal()
    // works on a hidden widget too.
    QCOMPARE(conference.at(0).at(0).toPoint(), bar.conferenceButton()->mapToGlobal(QPoint(0, 0)));

    bar.hideConfInfoBtn();
    QVERIFY(bar.conferenceButton()->isHidden());
    QVERIFY(bar.conferenceTextButton()->isHidden());
    // Puts the shared configuration back for the tests that follow, since the last row leaves it
    // off.
    QVERIFY(useAppConfig(m_dir, true));
}

// The bar is driven only by the controller's status signal, which is emitted here directly, with
// no call behind it.
void TstLayoutTitlebarDlg::leftGroupShowsOnlyWhileConnected()
{
    CLayoutTitlebarDlg bar;
    bar.setCallDuration(QStringLiteral("00:12:01"));
    bar.setNetworkQuality(3);
    for (enums::CallStatus status : {enums::IncomingInvitation, enums::OnHold, enums::Ended, enums::P2pConnecting}) {
        // Going back to Connected before each status makes sure the group is visible again.
        // Otherwise the hidden state left by one status would let the next one pass without doing
        // anything.
        emit CCallController::instance()->sigCallStatusChanged(enums::Connected);
        QVERIFY(!bar.leftWidget()->isHidden());
        emit CCallController::instance()->sigCallStatusChanged(status);
        QVERIFY2(bar.leftWidget()->isHidden(), qPrintable(QString::number(int(status))));
    }
    emit CCallController::instance()->sigCallStatusChanged(enums::Connected);
    QVERIFY(!bar.leftWidget()->isHidden());
    // Shown again with what it held.
    QCOMPARE(bar.callDuration(), QStringLiteral("00:12:01"));
    QCOMPARE(bar.networkQualityButton()->styleSheet(), levelStyle(3));
}

void TstLayoutTitlebarDlg::fullScreenButtonsSwapAfterTheirSignal()
{
    CLayoutTitlebarDlg bar;
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QVERIFY(bar.fullScreenExitButton()->isHidden());
    bool enterVisibleAtSignal = false;
    QSignalSpy enter(&bar, &CLayoutTitlebarDlg::signal_WinFullScreen);
    QSignalSpy leave(&bar, &CLayoutTitlebarDlg::signal_WinFullScreenExit);
    // The lambda runs while the signal is being emitted and records whether the enter button is
    // still shown. It must be, because listeners are told first and the buttons swap afterwards.
    connect(&bar, &CLayoutTitlebarDlg::signal_WinFullScreen, this,
            [&]() { enterVisibleAtSignal = !bar.fullScreenButton()->isHidden(); });

    // Set by hand, since the test moves no real pointer over the button. A button hidden under the
    // pointer could keep this flag and come back drawn as hovered, so the bar has to clear it when
    // it swaps the pair.
    bar.fullScreenButton()->setAttribute(Qt::WA_UnderMouse, true);
    bar.fullScreenButton()->click();
    QCOMPARE(enter.count(), 1);
    QVERIFY(enterVisibleAtSignal);
    QVERIFY(bar.fullScreenButton()->isHidden());
    QVERIFY(!bar.fullScreenExitButton()->isHidden());
    QVERIFY(!bar.fullScreenButton()->testAttribute(Qt::WA_UnderMouse));

    bar.fullScreenExitButton()->setAttribute(Qt::WA_UnderMouse, true);
    bar.fullScreenExitButton()->click();
    QCOMPARE(leave.count(), 1);
    // Leaving full screen must not announce entering it again.
    QCOMPARE(enter.count(), 1);
    QVERIFY(!bar.fullScreenButton()->isHidden());
    QVERIFY(bar.fullScreenExitButton()->isHidden());
    QVERIFY(!bar.fullScreenExitButton()->testAttribute(Qt::WA_UnderMouse));

    // The two buttons are a pair: hiding the enter button through this call brings the exit button
    // up, without any click.
    bar.setFullScreenButtonVisible(false);
    QVERIFY(bar.fullScreenButton()->isHidden());
    QVERIFY(!bar.fullScreenExitButton()->isHidden());
}

void TstLayoutTitlebarDlg::encryptionAndDurationHideTogether()
{
    CLayoutTitlebarDlg bar;
    // The labels are found by object name, so renaming them in the dialog makes findChild() return
    // null and the QVERIFY below fail.
    auto *duration = bar.findChild<QLabel *>(QStringLiteral("m_pLblCallDuration"));
    auto *mark = bar.findChild<QLabel *>(QStringLiteral("m_pLblEncryption"));
    QVERIFY(duration && mark);
    bar.setCallDuration(QStringLiteral("01:02:03"));
    bar.setEncryptionVisible(false);
    // isVisibleTo() answers for a bar that is not on screen and also takes hidden parents between
    // the label and the bar into account, so the check holds whichever of them gets hidden.
    QVERIFY(!duration->isVisibleTo(&bar));
    QVERIFY(!mark->isVisibleTo(&bar));
    // The rating button stays, so only the mark and the duration go, not everything beside them.
    QVERIFY(bar.networkQualityButton()->isVisibleTo(&bar));
    bar.setEncryptionVisible(true);
    QVERIFY(duration->isVisibleTo(&bar));
    QVERIFY(mark->isVisibleTo(&bar));
    QCOMPARE(duration->text(), QStringLiteral("01:02:03"));
}

void TstLayoutTitlebarDlg::scaleChangeHidesTheBarExceptOnUos_data()
{
    QTest::addColumn<int>("os");
    QTest::addColumn<bool>("staysVisible");
    QTest::newRow("Windows") << int(helpers::COperatingSystem::Windows) << false;
    QTest::newRow("Kylin") << int(helpers::COperatingSystem::Kylin) << false;
    QTest::newRow("UOS") << int(helpers::COperatingSystem::UOS) << true;
    QTest::newRow("NFS China") << int(helpers::COperatingSystem::NFS_China) << true;
}

void TstLayoutTitlebarDlg::scaleChangeHidesTheBarExceptOnUos()
{
    QFETCH(int, os);
    QFETCH(bool, staysVisible);
    views::CUiEnvironment::setOsTypeOverride(os);
    QWidget host;
    host.resize(800, 200);
    // The bar is a child of the host, which deletes it. With the host staying on screen,
    // isVisible() on the bar depends on what the bar does to itself.
    auto *bar = new CLayoutTitlebarDlg(&host);
    bar->setScale(1.0);
    host.show();
    bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QVERIFY(bar->isVisible());
    // The height is 40 at scale 1.0, and the change to 1.5 below gives 40 x 1.5 = 60 on each
    // system, also where the bar hides itself.
    QCOMPARE(bar->height(), 40);
    bar->setScale(1.5);
    QCOMPARE(bar->isVisible(), staysVisible);
    // The recorded form follows the new scale.
    QCOMPARE(bar->height(), 60);
    QCOMPARE(bar->fullScreenButton()->size(), QSize(36, 36));
    // Showing it again keeps the manager's scale, whatever the screen says.
    bar->show();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->getScaleFactor(), 1.5);
    QCOMPARE(bar->fullScreenButton()->size(), QSize(36, 36));
}

QTEST_MAIN(TstLayoutTitlebarDlg)
#include "tst_layouttitlebardlg.moc"

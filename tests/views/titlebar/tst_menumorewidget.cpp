// The More menu on its own (no engine): which rows it builds and in what order, the chat line, and what a click
// on each row does.
#include "custom_controls/cclickedlabel.h"
#include "views/meeting/titlebar/cmenumorewidget.h"

#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QSharedPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace zv_app;
using views::CMenuMoreWidget;

namespace {

// The object names from top to bottom. The first eleven also follow the order of the arguments of
// setItemsVisible(), and the check-in row comes last. Tests use one index for both, so a new row
// has to be added at the same place in the menu, in its arguments and here.
const QStringList kOrder = {
    "m_showPic",         "m_requestSpeak",          "m_showAudioMode", "m_showMessage",        "m_showSubConf",
    "m_extend",          "m_showChangeDisplayName", "m_showVote",      "m_showMeetingMessage", "m_showMediaStatistics",
    "m_showHostRequest", "m_showFaceCheckIn"};

// The order matters: the check-in flag is only stored, and setItemsVisible() then rebuilds the
// rows with it. The other way round the check-in row would be missing.
void showAll(CMenuMoreWidget &menu)
{
    menu.setFaceCheckInVisible(true);
    menu.setItemsVisible(true, true, true, true, true, true, true, true, true, true, true);
}

QStringList names(const QList<QWidget *> &rows)
{
    QStringList out;
    for (QWidget *w : rows)
        out << w->objectName();
    return out;
}

} // namespace

// Most tests keep the menu on the stack. That works only as long as it is not closed, or its
// delete-on-close attribute is switched off first, because Qt would otherwise delete an object
// that was not created with new.
class TstMenuMoreWidget : public QObject
{
    Q_OBJECT
private slots:
    void emptyMenuKeepsItsFrame();
    void everyRowInItsPlace_data();
    void everyRowInItsPlace();
    void eachFlagBuildsOnlyItsRow();
    void chatLineShowsTheUnreadCount_data();
    void chatLineShowsTheUnreadCount();
    void unreadCountWaitsForTheRebuild();
    void clickHidesAndEmits_data();
    void clickHidesAndEmits();
    void chatLineTakesOnlyTheLeftButton();
};

void TstMenuMoreWidget::emptyMenuKeepsItsFrame()
{
    CMenuMoreWidget menu(1.5);
    menu.setItemsVisible(false, false, false, false, false, false, false, false, false, false, false);
    QVERIFY(menu.visibleItems().isEmpty());
    // An empty menu keeps its minimum width: 130 x 1.5 = 195.
    QCOMPARE(menu.minimumWidth(), 195);
    QCOMPARE(menu.layout()->contentsMargins(), QMargins(1, 6, 1, 6));
    QVERIFY(menu.testAttribute(Qt::WA_DeleteOnClose));
}

void TstMenuMoreWidget::everyRowInItsPlace_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("1.0") << 1.0;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2.0") << 2.0;
}

void TstMenuMoreWidget::everyRowInItsPlace()
{
    QFETCH(double, scale);
    CMenuMoreWidget menu(scale);
    showAll(menu);
    const QList<QWidget *> rows = menu.visibleItems();
    QCOMPARE(names(rows), kOrder);
    for (QWidget *row : rows) {
        // Height and width follow the scale given to the constructor: at 1.5 a row is 48 high and
        // at least 195 wide.
        QCOMPARE(row->height(), static_cast<int>(32 * scale));
        QCOMPARE(row->minimumWidth(), static_cast<int>(130 * scale));
    }
    // Runs parallel to kOrder. The fourth text is empty because the chat line is a label and not a
    // push button, so the loop below checks its object name instead.
    const QStringList texts = {"Show PIP",     "Raise Hand",      "Switch to Video", "",
                               "Grouping",     "Extend",          "Rename",          "Vote",
                               "Meeting Info", "Statistics Info", "Host Request",    "Check In"};
    for (int i = 0; i < rows.size(); ++i) {
        if (auto *button = qobject_cast<QPushButton *>(rows[i]))
            QCOMPARE(button->text(), texts[i]);
        else
            QCOMPARE(rows[i]->objectName(), QStringLiteral("m_showMessage"));
    }
    // Without an engine the video counts as inactive.
    QCOMPARE(menu.videoActiveAtRebuild(), 0);
}

void TstMenuMoreWidget::eachFlagBuildsOnlyItsRow()
{
    CMenuMoreWidget menu(1.0);
    showAll(menu);
    // A QPointer turns null when its widget is deleted. It watches a row of the first build, and
    // since no event loop runs in this test, it can be null at the end only if the rebuild deletes
    // its rows at once and not through deleteLater().
    QPointer<QWidget> old = menu.item(CMenuMoreWidget::Vote);
    QVERIFY(old);
    // FaceCheckIn is the last item, number 11, so the loop covers the eleven rows that have a flag
    // of their own. Item number, flag position and place in kOrder are the same index i.
    for (int i = 0; i < CMenuMoreWidget::FaceCheckIn; ++i) {
        bool f[11] = {};
        f[i] = true;
        // showAll() left this flag on, and it stays on over rebuilds; without the reset the
        // check-in row would appear next to the one under test.
        menu.setFaceCheckInVisible(false);
        menu.setItemsVisible(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10]);
        QCOMPARE(names(menu.visibleItems()), QStringList{kOrder[i]});
    }
    // No row survives a rebuild.
    QVERIFY(!old);
    // Check-in is set apart and counts only from the next rebuild.
    menu.setFaceCheckInVisible(true);
    // The menu still has the row from the last pass of the loop, number 10, although the check-in
    // flag is already set.
    QCOMPARE(names(menu.visibleItems()), QStringList{kOrder[10]});
    menu.setItemsVisible(false, false, false, false, false, false, false, false, false, false, false);
    QCOMPARE(names(menu.visibleItems()), QStringList{kOrder[11]});
}

void TstMenuMoreWidget::chatLineShowsTheUnreadCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none") << 0 << "";
    // A negative count is treated like zero and shows no number.
    QTest::newRow("negative") << -4 << "";
    QTest::newRow("one") << 1 << "(1)";
    QTest::newRow("twelve") << 12 << "(12)";
}

void TstMenuMoreWidget::chatLineShowsTheUnreadCount()
{
    QFETCH(int, count);
    QFETCH(QString, shown);
    CMenuMoreWidget menu(1.0);
    // The count goes in before the rows are built, because the chat line takes its text at that
    // moment.
    menu.setUnreadChatCount(count);
    menu.setItemsVisible(false, false, false, true, false, false, false, false, false, false, false);
    auto *chat = qobject_cast<QLabel *>(menu.item(CMenuMoreWidget::Chat));
    QVERIFY(chat);
    // Without unread messages the coloured span stays in the text and holds only the blank in
    // front of the number.
    QCOMPARE(chat->text(), QStringLiteral("<html><head/><body><p>Chat<span style=\"color:#fc7822; \"> %1</span></p>"
                                          "</body></html>")
                               .arg(shown));
    QCOMPARE(chat->textFormat(), Qt::RichText);
}

void TstMenuMoreWidget::unreadCountWaitsForTheRebuild()
{
    CMenuMoreWidget menu(1.0);
    menu.setItemsVisible(false, false, false, true, false, false, false, false, false, false, false);
    auto *chat = qobject_cast<QLabel *>(menu.item(CMenuMoreWidget::Chat));
    const QString before = chat->text();
    menu.setUnreadChatCount(3);
    QCOMPARE(chat->text(), before);
    menu.setItemsVisible(false, false, false, true, false, false, false, false, false, false, false);
    // The label has to be fetched again: the rebuild deleted the one that "chat" points to.
    QVERIFY(qobject_cast<QLabel *>(menu.item(CMenuMoreWidget::Chat))->text().contains(QStringLiteral("(3)")));
}

// One row for each item that is a push button. The chat line is a label and has a test of its own
// further down.
void TstMenuMoreWidget::clickHidesAndEmits_data()
{
    QTest::addColumn<int>("item");
    // The SIGNAL() text serves twice: it is looked up in the list of all signals, and the spies
    // are created from the same form of text.
    QTest::addColumn<QByteArray>("signal");
    // True where the signal arrives only after click() has returned, through the event loop.
    QTest::addColumn<bool>("queued");
    QTest::newRow("pip") << int(CMenuMoreWidget::ShowPic) << QByteArray(SIGNAL(signal_clicked_showPic())) << false;
    // No engine runs here, so the two requests that go to the engine cannot go out: their rows report the refusal.
    QTest::newRow("raise hand") << int(CMenuMoreWidget::RequestSpeak)
                                << QByteArray(SIGNAL(signal_requestSpeakRefused())) << true;
    QTest::newRow("audio mode") << int(CMenuMoreWidget::AudioMode) << QByteArray(SIGNAL(signal_clicked_showAudioMode()))
                                << false;
    QTest::newRow("grouping") << int(CMenuMoreWidget::SubConf) << QByteArray(SIGNAL(signal_clicked_showSubConf()))
                              << false;
    QTest::newRow("extend") << int(CMenuMoreWidget::Extend) << QByteArray(SIGNAL(signal_clicked_showExtend())) << false;
    QTest::newRow("rename") << int(CMenuMoreWidget::Rename) << QByteArray(SIGNAL(signal_clicked_changeDisplayName()))
                            << false;
    QTest::newRow("vote") << int(CMenuMoreWidget::Vote) << QByteArray(SIGNAL(signal_clicked_showVote())) << false;
    QTest::newRow("meeting info") << int(CMenuMoreWidget::MeetingInfo)
                                  << QByteArray(SIGNAL(signal_clicked_showMeetingMessage())) << false;
    QTest::newRow("statistics") << int(CMenuMoreWidget::Statistics)
                                << QByteArray(SIGNAL(signal_clicked_showMediaStatistics())) << false;
    // Refused like the raised hand, but this signal is emitted during the click itself, so it is
    // not marked as queued.
    QTest::newRow("host request") << int(CMenuMoreWidget::HostRequest)
                                  << QByteArray(SIGNAL(signal_hostRequestRefused())) << false;
    QTest::newRow("check in") << int(CMenuMoreWidget::FaceCheckIn)
                              << QByteArray(SIGNAL(signal_clicked_showFaceCheckIn())) << false;
}

void TstMenuMoreWidget::clickHidesAndEmits()
{
    QFETCH(int, item);
    QFETCH(QByteArray, signal);
    QFETCH(bool, queued);
    // Created with new because the menu is closed at the end and then deletes itself; the QPointer
    // tells when that has happened.
    auto *menu = new CMenuMoreWidget(1.0);
    QPointer<CMenuMoreWidget> alive(menu);
    showAll(*menu);
    menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    // One spy per signal: the row's own fires once, every other stays silent.
    const QList<QByteArray> all = {SIGNAL(signal_clicked_showPic()),
                                   SIGNAL(signal_clicked_requestSpeak()),
                                   SIGNAL(signal_clicked_showAudioMode()),
                                   SIGNAL(signal_clicked_showMessage()),
                                   SIGNAL(signal_clicked_showSubConf()),
                                   SIGNAL(signal_clicked_showExtend()),
                                   SIGNAL(signal_clicked_changeDisplayName()),
                                   SIGNAL(signal_clicked_showVote()),
                                   SIGNAL(signal_clicked_showMeetingMessage()),
                                   SIGNAL(signal_clicked_showMediaStatistics()),
                                   SIGNAL(signal_clicked_showHostRequest()),
                                   SIGNAL(signal_clicked_showFaceCheckIn()),
                                   SIGNAL(signal_requestSpeakRefused()),
                                   SIGNAL(signal_hostRequestRefused())};
    // QSignalSpy cannot be copied, so the list holds shared pointers to the spies.
    QList<QSharedPointer<QSignalSpy>> spies;
    for (const QByteArray &s : all)
        spies << QSharedPointer<QSignalSpy>::create(menu, s.constData());
    const int own = all.indexOf(signal);
    // indexOf() gives -1 for a signal missing from the list, which would then be used as an index
    // below.
    QVERIFY(own >= 0);
    auto *button = qobject_cast<QPushButton *>(menu->item(static_cast<CMenuMoreWidget::Item>(item)));
    QVERIFY(button);
    button->click();
    // The menu is already hidden when click() returns, also in the queued rows, where the signal
    // is still to come.
    QVERIFY(menu->isHidden());
    if (queued) {
        // Posted: the owner hears of it after the click has been handled.
        QCOMPARE(spies[own]->count(), 0);
        // Runs the event loop until the posted signal has arrived, or fails after the default
        // waiting time.
        QTRY_COMPARE(spies[own]->count(), 1);
    } else {
        QCOMPARE(spies[own]->count(), 1);
    }
    // Lets events that are already posted be handled, so that a late signal from a wrong row is
    // still counted by the check below.
    QTest::qWait(0);
    for (int i = 0; i < all.size(); ++i)
        if (i != own)
            QVERIFY2(spies[i]->isEmpty(), all[i].constData());

    // Hidden, not closed: the owner shows the same menu again; closing deletes it.
    QVERIFY(alive);
    menu->setItemsVisible(true, false, false, false, false, false, false, false, false, false, false);
    menu->show();
    QVERIFY(menu->isVisible());
    menu->close();
    // Delete-on-close does not delete within close() but posts the deletion, so the check has to
    // run the event loop while it waits.
    QTRY_VERIFY(!alive);
}

void TstMenuMoreWidget::chatLineTakesOnlyTheLeftButton()
{
    CMenuMoreWidget menu(1.0);
    menu.setItemsVisible(false, false, false, true, false, false, false, false, false, false, false);
    // This menu is on the stack, so Qt must not delete it should it be closed.
    menu.setAttribute(Qt::WA_DeleteOnClose, false);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QSignalSpy chat(&menu, &CMenuMoreWidget::signal_clicked_showMessage);
    QWidget *line = menu.item(CMenuMoreWidget::Chat);
    // A right click must neither emit the signal nor hide the menu. It comes first, while the menu
    // is still visible; the left click after it hides the menu.
    QTest::mouseClick(line, Qt::RightButton);
    QCOMPARE(chat.count(), 0);
    QVERIFY(menu.isVisible());
    QTest::mouseClick(line, Qt::LeftButton);
    QCOMPARE(chat.count(), 1);
    QVERIFY(menu.isHidden());
}

QTEST_MAIN(TstMenuMoreWidget)
#include "tst_menumorewidget.moc"

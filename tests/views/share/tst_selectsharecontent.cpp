// The share picker and its tiles against the stand-in conference engine in a meeting: what the pages show, one
// selection across them, paging, live thumbnails, and what "Share" asks of the engine, also when it refuses.
#include "sharetestsupport.h"
#include "views/share/cpreview.h"
#include "views/sharebar/csharingcallcontrol.h"
#include "views/share/cselectsharecontent.h"
#include "views/share/cstackedwidgetcontents.h"
#include "views/share/cwidgetcontents.h"
#include "views/share/cwidgetcontentsub.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using zv_app::views::CSelectShareContent;

namespace {

// Owns a source list the way the engine hands one out.
struct Sources
{
    // The structs themselves. The pointers below aim into this vector's storage, so it must not
    // grow once they are gathered, and a copied Sources would still point at the records of the
    // one it came from.
    std::vector<zv::engine::ZVContentSourceInfo> records;
    std::vector<zv::engine::ZVContentSourceInfo *> pointers;

    Sources(int screens, int windows)
    {
        for (int i = 0; i < screens; ++i) {
            zv::engine::ZVContentSourceInfo s;
            s.type = 0;
            // The copy is cut to the size of the title field and ends with a zero byte, however
            // long the text is.
            qstrncpy(s.windowTitle, QStringLiteral("out-%1").arg(i).toUtf8().constData(), sizeof s.windowTitle);
            records.push_back(s);
        }
        for (int i = 0; i < windows; ++i) {
            zv::engine::ZVContentSourceInfo w;
            w.type = 1;
            qstrncpy(w.windowTitle, QStringLiteral("Window %1").arg(i).toUtf8().constData(), sizeof w.windowTitle);
            // Made-up window ids count up from 0x100, so Window 2 has 0x102, the value looked for
            // after sharing it.
            w.windowId = reinterpret_cast<void *>(quintptr(0x100 + i));
            // The position in the list travels in the record, which lets a test prove that a tile
            // holds the right one.
            w.reservedInt1 = i;
            w.keepRatio = false;
            records.push_back(w);
        }
        // Pointers are taken after the last push_back, since a growing vector moves its elements
        // and would leave earlier pointers dangling.
        for (auto &r : records)
            pointers.push_back(&r);
        pointers.push_back(nullptr); // a gap in the engine's list is skipped
    }
};

} // namespace

// The meeting is joined once and serves the whole run. Each test builds its own picker on the
// shared fake call control, so whatever a test changes in the engine or the control has to be
// undone by itself or by init().
class TstSelectShareContent : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { QCOMPARE(share_test::leaveMeeting(), QString()); }
    void init();
    void pagesNameAndPlaceTheirTiles_data();
    void pagesNameAndPlaceTheirTiles();
    void oneSelectionAcrossPagesAndTheWhiteboardOptions();
    void pagingControls();
    void liveThumbnailsFollowShowingAndHiding();
    void sharingAWindowAsksTheEngineInOrder();
    void sharingTheWhiteboard();
    void aRefusedShareKeepsThePickerOpen_data();
    void aRefusedShareKeepsThePickerOpen();
    void closingOnlyHidesAndTheWhiteListNoticeFollowsTheFlag();
    void sharingKeepsItsStateInTheCallController();

private:
    // The directory given to the meeting lasts as long as the test object, so it is removed after
    // cleanupTestCase() has left the meeting.
    QTemporaryDir m_dir;
    share_test::FakeCallControl m_control;
};

void TstSelectShareContent::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QCOMPARE(share_test::joinMeeting(m_dir.path()), QString());
}

// Qt Test runs this before each test function and each data row, so recorded calls, stops and the
// stored source start afresh. Assigning to the member keeps its address, which the pickers are
// given.
void TstSelectShareContent::init()
{
    m_control = share_test::FakeCallControl();
    share_test::control()->clearCalls();
}

// In these rows mode 2 adds a WhiteBoard tile after the screens, while modes 1 and 0 do not.
// Windows fill pages of eight: 17 of them give 8, 8 and 1, and none at all give no page.
void TstSelectShareContent::pagesNameAndPlaceTheirTiles_data()
{
    QTest::addColumn<int>("screens");
    QTest::addColumn<int>("windows");
    QTest::addColumn<int>("supportedMode");
    QTest::addColumn<QStringList>("desktopNames");
    QTest::addColumn<QList<int>>("pageSizes");
    QTest::newRow("two screens, three windows, whiteboard")
        << 2 << 3 << 2 << QStringList{"Screen 1", "Screen 2", "WhiteBoard"} << QList<int>{3};
    QTest::newRow("no interactive whiteboard") << 1 << 0 << 1 << QStringList{"Screen 1"} << QList<int>{};
    QTest::newRow("17 windows") << 1 << 17 << 0 << QStringList{"Screen 1"} << QList<int>{8, 8, 1};
}

void TstSelectShareContent::pagesNameAndPlaceTheirTiles()
{
    QFETCH(int, screens);
    QFETCH(int, windows);
    QFETCH(int, supportedMode);
    QFETCH(QStringList, desktopNames);
    QFETCH(QList<int>, pageSizes);
    m_control.supportedMode = supportedMode;
    CSelectShareContent picker(nullptr, &m_control);
    Sources sources(screens, windows);
    picker.setContentSourceList(sources.pointers);
    // The assignment frees the old records while the picker is still in use, so tiles that merely
    // kept the engine's pointers would now read freed memory.
    sources = Sources(0, 0); // the engine's list dies: the tiles keep their own records

    QStringList names;
    for (CWidgetContentSub *tile : picker.desktopPage()->tiles())
        names << tile->name();
    QCOMPARE(names, desktopNames);
    // Filling the picker already selects the first screen, so there is something to share before
    // any click.
    QCOMPARE(picker.desktopPage()->currentSelectedSub(), picker.desktopPage()->tiles().first());
    QCOMPARE(picker.windowPages()->pageCount(), pageSizes.size());
    QCOMPARE(picker.windowPages()->itemCount(), windows);
    for (int p = 0; p < pageSizes.size(); ++p)
        QCOMPARE(picker.windowPages()->page(p)->tiles().size(), pageSizes.at(p));
    // Index 5 exists just in the row with 17 windows. With four tiles in a row it falls at 5 / 4 =
    // 1 and 5 % 4 = 1, the second row and second column.
    if (windows >= 6) {
        CWidgetContentSub *fifth = picker.windowPages()->page(0)->tiles().at(5);
        QCOMPARE(fifth->name(), QStringLiteral("Window 5"));
        QCOMPARE(fifth->getRow(), 1);
        QCOMPARE(fifth->getColumn(), 1);
        QCOMPARE(fifth->pos(), QPoint(182, 130));
        QCOMPARE(fifth->contentSourceInfo().reservedInt1, 5);
        // Scaling moves and resizes existing tiles: 182 x 1.5 = 273 and 130 x 1.5 = 195, and the
        // size of 258 x 186 is 1.5 times 172 x 124.
        picker.windowPages()->setScale(1.5);
        QCOMPARE(fifth->pos(), QPoint(273, 195));
        QCOMPARE(fifth->size(), QSize(258, 186));
    }
}

void TstSelectShareContent::oneSelectionAcrossPagesAndTheWhiteboardOptions()
{
    m_control.supportedMode = 2;
    CSelectShareContent picker(nullptr, &m_control);
    Sources sources(1, 10);
    picker.setContentSourceList(sources.pointers);
    CWidgetContentSub *whiteboard = picker.desktopPage()->tiles().last();
    QVERIFY(whiteboard->isWhiteBoard());
    // Both boxes are ticked first, so the checks below prove that choosing the whiteboard clears
    // them as well as disabling them.
    picker.shareSoundBox()->setChecked(true);
    picker.highFpsBox()->setChecked(true);

    QTest::mouseClick(whiteboard, Qt::LeftButton);
    QVERIFY(whiteboard->isSelected());
    QVERIFY(!picker.shareSoundBox()->isEnabled() && !picker.shareSoundBox()->isChecked());
    QVERIFY(!picker.highFpsBox()->isEnabled() && !picker.highFpsBox()->isChecked());

    // Ten windows make pages of 8 and 2, so the first tile of page 1 is Window 8.
    CWidgetContentSub *second = picker.windowPages()->page(1)->tiles().first();
    QTest::mouseClick(second, Qt::LeftButton);
    // A choice among the windows has to empty the desktop page's selection, or two sources would
    // be chosen at once.
    QCOMPARE(picker.desktopPage()->currentSelectedSub(), nullptr);
    QVERIFY(!whiteboard->isSelected());
    QCOMPARE(picker.windowPages()->currentSelectedSub(), second);
    QVERIFY(picker.shareSoundBox()->isEnabled() && picker.highFpsBox()->isEnabled());

    // The same rule is tried between two pages of windows: Window 2 on page 0 takes the selection
    // from Window 8.
    CWidgetContentSub *first = picker.windowPages()->page(0)->tiles().at(2);
    QTest::mouseClick(first, Qt::LeftButton);
    QVERIFY(!second->isSelected());
    QCOMPARE(picker.windowPages()->currentSelectedSub(), first);
}

void TstSelectShareContent::pagingControls()
{
    CSelectShareContent picker(nullptr, &m_control);
    // Eight windows just fill one page, the largest number that needs no paging controls.
    Sources one(1, 8);
    picker.setContentSourceList(one.pointers);
    picker.show();
    QVERIFY(picker.prePageButton()->isHidden() && picker.pageLabel()->isHidden() &&
            picker.nextPageButton()->isHidden());
    QVERIFY(picker.prePageButton()->styleSheet().isEmpty());

    // A ninth window opens a second page. The picker stays shown while it is refilled, because
    // isVisible() is true only when the parents are visible too.
    Sources nine(1, 9);
    picker.setContentSourceList(nine.pointers);
    QVERIFY(picker.pageLabel()->isVisible());
    QCOMPARE(picker.pageLabel()->text(), QStringLiteral("1/2"));
    QVERIFY(!picker.prePageButton()->isEnabled());
    QVERIFY(picker.nextPageButton()->isEnabled());
    QVERIFY(picker.prePageButton()->styleSheet().contains("page_left_nomarl.svg"));
    picker.nextPageButton()->click();
    QCOMPARE(picker.pageLabel()->text(), QStringLiteral("2/2"));
    QVERIFY(picker.prePageButton()->isEnabled());
    QVERIFY(!picker.nextPageButton()->isEnabled());
    picker.windowPages()->nextPage(); // nothing after the last page
    // The index counts from 0 and the label from 1, so index 1 is the page shown as 2/2.
    QCOMPARE(picker.windowPages()->currentIndex(), 1);
    picker.prePageButton()->click();
    QCOMPARE(picker.pageLabel()->text(), QStringLiteral("1/2"));
    picker.hide();
}

void TstSelectShareContent::liveThumbnailsFollowShowingAndHiding()
{
    CSelectShareContent picker(nullptr, &m_control);
    Sources sources(1, 2);
    picker.setContentSourceList(sources.pointers);
    // The count starts after filling, so the registrations below come from showing the picker.
    share_test::control()->clearCalls();
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    // The calls are fetched anew at each use, so the retrying comparisons see registrations that
    // arrive later.
    const auto registers = [] { return share_test::control()->calls("registerContentSourceThumbnailContainer"); };
    QTRY_COMPARE(int(registers().size()), 2); // the window tiles only, once on screen
    CWidgetContentSub *tile = picker.windowPages()->page(0)->tiles().at(1);
    QTRY_VERIFY(tile->isRegistered());
    // The engine is given the thumbnail's place within the picker's window, so the preview's
    // corner is mapped to the picker and not to its own tile.
    const QPoint offset = tile->preview()->mapTo(&picker, QPoint(0, 0));
    const std::vector<std::string> args = registers().back().args;
    QCOMPARE(QString::fromStdString(args.at(0)), QStringLiteral("Window 1"));
    QCOMPARE(QString::fromStdString(args.at(2)).toInt(), offset.x());
    QCOMPARE(QString::fromStdString(args.at(3)).toInt(), offset.y());
    // The thumbnail measures 112 x 72 at scale 1 and is cut to whole pixels: a factor of 1.25
    // would give 140 x 90.
    QCOMPARE(QString::fromStdString(args.at(4)).toInt(), int(112 * picker.getScaleFactor()));
    QCOMPARE(QString::fromStdString(args.at(5)).toInt(), int(72 * picker.getScaleFactor()));

    picker.hide();
    // Checked without waiting: hiding has to withdraw both thumbnails before hide() returns.
    QCOMPARE(share_test::control()->callCount("unregisterContentSourceThumbnailContainer"), 2);
    QVERIFY(!tile->isRegistered());
    picker.show();
    // The list still holds the two registrations of the first showing, so the second brings it to
    // 4.
    QTRY_COMPARE(int(registers().size()), 4);
    // Refilling deletes the tiles, which withdraws their thumbnails.
    Sources none(1, 0);
    picker.setContentSourceList(none.pointers);
    // Two withdrawals came from hiding and two from deleting the tiles, again with no waiting.
    QCOMPARE(share_test::control()->callCount("unregisterContentSourceThumbnailContainer"), 4);
    picker.hide();
}

void TstSelectShareContent::sharingAWindowAsksTheEngineInOrder()
{
    CSelectShareContent picker(nullptr, &m_control);
    Sources sources(1, 3);
    picker.setContentSourceList(sources.pointers);
    QSignalSpy screens(&picker, &CSelectShareContent::sigSelectedScreen4LocalContent);
    QSignalSpy closed(&picker, &CSelectShareContent::sigClose);
    picker.shareSoundBox()->setChecked(true);
    CWidgetContentSub *tile = picker.windowPages()->page(0)->tiles().at(2);
    QTest::mouseClick(tile, Qt::LeftButton);
    // The single click above merely selected the tile. Clearing here leaves the calls made by the
    // double click.
    share_test::control()->clearCalls();
    QTest::mouseDClick(tile, Qt::LeftButton); // a double click shares at once

    // The audio and frame rate choices have to reach the engine before the source is set and sent.
    // The inner parentheses keep the commas of the list from splitting the macro's arguments.
    QCOMPARE(
        share_test::callsAmong({"enableContentAudio", "enableContentHighFPS", "setLocalContentSource", "sendContent"}),
        (QStringList{"enableContentAudio", "enableContentHighFPS", "setLocalContentSource", "sendContent"}));
    // The two options follow their boxes: sound was ticked above, high frame rate was left alone.
    QCOMPARE(share_test::control()->calls("enableContentAudio").front().args.at(0), std::string("true"));
    QCOMPARE(share_test::control()->calls("enableContentHighFPS").front().args.at(0), std::string("false"));
    QCOMPARE(share_test::control()->calls("setLocalContentSource").front().args.at(1), std::string("Window 2"));
    QCOMPARE(m_control.stops, QList<bool>{true});
    QVERIFY(screens.size() >= 2);
    QCOMPARE(screens.first().at(0).toInt(), 0);
    // The stored record is the tile's own, keepRatio as the engine reported it.
    QVERIFY(m_control.hasStored);
    QCOMPARE(m_control.stored.windowId, reinterpret_cast<void *>(quintptr(0x102)));
    QCOMPARE(m_control.stored.keepRatio, false);
    QCOMPARE(closed.size(), 1);
    // A double click delivers several mouse events, and they must add up to one share.
    QVERIFY(share_test::control()->calls("setLocalContentSource").size() == 1);
    // The meeting outlives this test, so the share is ended here and the next test does not begin
    // with content being sent.
    zv_app::models::CZVSdkManager::instance()->stopContent();
}

void TstSelectShareContent::sharingTheWhiteboard()
{
    m_control.supportedMode = 2;
    CSelectShareContent picker(nullptr, &m_control);
    Sources sources(1, 1);
    picker.setContentSourceList(sources.pointers);
    QSignalSpy closed(&picker, &CSelectShareContent::sigClose);
    // With one screen in the list, index 1 is the whiteboard tile that follows it.
    picker.desktopPage()->selectIndex(1);
    QVERIFY(picker.desktopPage()->currentSelectedSub()->isWhiteBoard());
    picker.shareButton()->click();
    QCOMPARE(share_test::control()->callCount("sendWhiteBoard"), 1);
    // The whiteboard has a request of its own: no local source is set, no content is sent and no
    // source record is stored.
    QCOMPARE(share_test::control()->callCount("sendContent"), 0);
    QCOMPARE(share_test::control()->callCount("setLocalContentSource"), 0);
    QVERIFY(!m_control.hasStored);
    QCOMPARE(closed.size(), 1);
    zv_app::models::CZVSdkManager::instance()->stopContent();
}

// The rows refuse different steps, once the final send and once the setting of the source before
// it, and cover both a window and a screen.
void TstSelectShareContent::aRefusedShareKeepsThePickerOpen_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("window");
    QTest::newRow("sendContent of a window") << "sendContent" << true;
    QTest::newRow("setLocalContentSource of a screen") << "setLocalContentSource" << false;
}

void TstSelectShareContent::aRefusedShareKeepsThePickerOpen()
{
    QFETCH(QString, operation);
    QFETCH(bool, window);
    CSelectShareContent picker(nullptr, &m_control);
    Sources sources(1, 1);
    picker.setContentSourceList(sources.pointers);
    QSignalSpy closed(&picker, &CSelectShareContent::sigClose);
    // Without this click the first screen stays selected from the filling, which is what the
    // screen row shares.
    if (window)
        QTest::mouseClick(picker.windowPages()->page(0)->tiles().first(), Qt::LeftButton);
    share_test::control()->failNext(operation.toStdString(), 5);
    // The picker has to be on screen, since the error label cannot count as visible inside a
    // hidden parent.
    picker.show();
    picker.shareButton()->click();
    QCOMPARE(closed.size(), 0);
    QVERIFY(picker.errorLabel()->isVisible());
    QVERIFY(!picker.errorLabel()->text().isEmpty());
    // The source is stored only after the engine accepted it, so a refusal leaves no record of a
    // share that is not running.
    QVERIFY(!m_control.hasStored);
    // Trying again once the engine accepts shares and closes.
    picker.shareButton()->click();
    QCOMPARE(closed.size(), 1);
    QVERIFY(!picker.errorLabel()->isVisible());
    QVERIFY(m_control.hasStored);
    picker.hide();
    zv_app::models::CZVSdkManager::instance()->stopContent();
}

void TstSelectShareContent::closingOnlyHidesAndTheWhiteListNoticeFollowsTheFlag()
{
    for (bool restricted : {false, true}) {
        m_control.whiteList = restricted;
        // QPointer turns null when its object is deleted, so the check after close() would catch a
        // picker that deletes itself on closing.
        QPointer<CSelectShareContent> picker = new CSelectShareContent(nullptr, &m_control);
        QSignalSpy closed(picker.data(), &CSelectShareContent::sigClose);
        picker->show();
        QCOMPARE(picker->whiteListWidget()->isVisible(), restricted);
        picker->close();
        QCOMPARE(closed.size(), 1);
        QVERIFY(picker); // still there for the next opening
        delete picker;
    }
}

void TstSelectShareContent::sharingKeepsItsStateInTheCallController()
{
    using zv_app::models::CCallController;
    using zv_app::views::CSharingCallControl;
    CCallController *call = CCallController::instance();
    CSharingCallControl *control = CSharingCallControl::instance();
    QSignalSpy statuses(control, &CSharingCallControl::sigContentStreamStatusChanged);
    // With no call control passed in, the picker works through the real singletons, and m_control
    // plays no part in this test.
    CSelectShareContent picker; // the program's own call control
    Sources sources(1, 2);
    picker.setContentSourceList(sources.pointers);
    QTest::mouseClick(picker.windowPages()->page(0)->tiles().at(1), Qt::LeftButton);
    picker.shareButton()->click();

    // The controller that the toolbar and the layout managers follow says this client sends content.
    QTRY_COMPARE(call->getContentStreamStatus(), 3);
    QCOMPARE(control->contentStreamStatus(), 3);
    QCOMPARE(statuses.last().at(0).toInt(), 3);
    QVERIFY(control->hasContentSourceInfo());
    // QByteArray compares the text up to its zero byte, where the bare char arrays would be
    // compared by address.
    QCOMPARE(QByteArray(call->getContentSourceInfo().windowTitle), QByteArray("Window 1"));
    QCOMPARE(QByteArray(control->contentSourceInfo().windowTitle), QByteArray("Window 1"));
    QVERIFY(control->contentSupportedMode() & 2);

    // The whiteboard (offered from the controller's content modes) replaces the window through the controller.
    picker.setContentSourceList(sources.pointers);
    CWidgetContentSub *board = picker.desktopPage()->tiles().last();
    QVERIFY(board->isWhiteBoard());
    picker.desktopPage()->setSelectedSub(board);
    // Cleared so that the order checked below belongs to the replacement: the window's share has
    // to stop before the whiteboard is sent.
    share_test::control()->clearCalls();
    picker.shareButton()->click();
    QCOMPARE(share_test::callsAmong({"stopContent", "sendWhiteBoard"}), (QStringList{"stopContent", "sendWhiteBoard"}));
    // The status tells the two kinds of share apart: 3 while the window was sent, 4 for the
    // whiteboard, and 0 once stopped.
    QTRY_COMPARE(call->getContentStreamStatus(), 4);
    QCOMPARE(control->contentStreamStatus(), 4);

    control->stopCurrentContent(true);
    // Read without waiting, so the controller's status has to be back at 0 when
    // stopCurrentContent() returns.
    QCOMPARE(call->getContentStreamStatus(), 0);
    QCOMPARE(statuses.last().at(0).toInt(), 0);
    // The meeting still offers the whiteboard once the share is over.
    QTRY_VERIFY(control->contentSupportedMode() & 2);
    picker.hide();
}

QTEST_MAIN(TstSelectShareContent)
#include "tst_selectsharecontent.moc"

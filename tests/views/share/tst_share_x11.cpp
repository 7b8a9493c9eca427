// Sharing another program's window end to end, on a real X server with a window manager (openbox) and the
// stand-in conference engine: the picker lists the screen and the window with its icon and a live thumbnail
// painted by the engine; sharing it sends the window's own pixels, and the overlay's corner frame follows the
// window as it moves and is minimised, and ends the share when it closes.
#include "../../platform/x11/samplewindow.h"
#include "../base/alerttesthelpers.h"
#include "platform/x11/cx11framegrabber.h"
#include "sharetestsupport.h"
#include "views/share/cbackgroundwidget.h"
#include "views/share/cregionboard.h"
#include "views/sharebar/csharingcallcontrol.h"
#include "views/share/cpreview.h"
#include "views/share/cselectsharecontent.h"
#include "views/share/cstackedwidgetcontents.h"
#include "views/share/cwidgetcontents.h"
#include "views/share/cwidgetcontentsub.h"

#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

using zv_app::models::CZVSdkManager;
using zv_app::views::CbackgroundWidget;
using zv_app::views::CSelectShareContent;
using zv_app::views::CSharingCallControl;

// Runs two scenarios against one sample window, one joined meeting and one window manager, all
// started once and kept in the members. Qt Test calls the private slots in the order they are
// declared, and that order matters: the second scenario ends by stopping the sample process, so
// the picker scenario has to come first. Both find their tile through sampleTile by window title.
// Because the engine, the X server and the child process answer in their own time, most results
// are polled with the QTRY macros, while plain checks mark what must already hold when a call
// returns.
class TstShareX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void pickerShowsTheWindowWithIconAndLiveThumbnail();
    void sharingSendsTheWindowAndTheFrameFollowsIt();

private:
    CWidgetContentSub *sampleTile(CSelectShareContent &picker) const;

    // Holds the files of the meeting and the "shots" folder for screenshots; the directory is
    // removed when the test object is destroyed.
    QTemporaryDir m_dir;
    QProcess m_wm;
    QProcess m_child;
    // Zero means that the sample window did not come up, which fails initTestCase.
    quint32 m_window = 0;
};

void TstShareX11::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(sample_window::startWindowManager(m_wm), "openbox did not start");
    // The window manager is already running here, so the sample window is managed from its start.
    // Its fill c82828 is red 200, green 40, blue 40, the colour both scenarios look for.
    m_window = sample_window::start(m_child, QStringLiteral("Shared Document"), QStringLiteral("c82828"));
    QVERIFY(m_window);
    // An empty string means success; otherwise the comparison prints the returned text.
    QCOMPARE(share_test::joinMeeting(m_dir.path()), QString());
    CSharingCallControl::instance(); // follows the engine's content events from now on
}

void TstShareX11::cleanupTestCase()
{
    // The result is kept and compared last because a failing QCOMPARE returns at once, which would
    // leave the child and the window manager running.
    const QString left = share_test::leaveMeeting();
    sample_window::stop(m_child);
    sample_window::stopWindowManager(m_wm);
    QCOMPARE(left, QString());
}

// Searches every page, not just the visible one, and returns the first tile with the sample's
// title, or null if there is none. The picker must outlive the pointer.
CWidgetContentSub *TstShareX11::sampleTile(CSelectShareContent &picker) const
{
    for (int p = 0; p < picker.windowPages()->pageCount(); ++p)
        for (CWidgetContentSub *tile : picker.windowPages()->page(p)->tiles())
            if (tile->name() == QLatin1String("Shared Document"))
                return tile;
    return nullptr;
}

void TstShareX11::pickerShowsTheWindowWithIconAndLiveThumbnail()
{
    auto *list = CZVSdkManager::instance()->getContentSourceList();
    QVERIFY(list && !list->empty());
    QCOMPARE(QString::fromUtf8(list->front()->windowTitle), QGuiApplication::primaryScreen()->name());
    CSelectShareContent picker;
    picker.setContentSourceList(*list);
    // The list goes back to the manager here, so everything below must work from what the picker
    // took out of it.
    CZVSdkManager::instance()->releaseContentSourceList(list);
    picker.move(0, 0);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    CWidgetContentSub *tile = sampleTile(picker);
    QVERIFY(tile);
    QVERIFY(tile->hasIcon());
    QCOMPARE(QColor(tile->icon().pixel(tile->icon().width() / 2, tile->icon().height() / 2)), QColor(0, 200, 0));
    QTRY_VERIFY(tile->isRegistered());

    // The engine paints the window's picture into the picker, over the tile's preview.
    zvsim::DrawnPicture drawn;
    QTRY_VERIFY(share_test::control()->lastDrawn(reinterpret_cast<void *>(picker.winId()), drawn) && drawn.onScreen);
    // The engine draws into the picker's own native window, so the preview's centre is mapped to
    // picker coordinates before it is looked up in the grab.
    const QPoint centre = tile->preview()->mapTo(&picker, tile->preview()->rect().center());
    zv_app::platform::CX11FrameGrabber grabber;
    auto thumbnailShowsTheWindow = [&] {
        std::vector<uint8_t> pixels;
        int w = 0, h = 0;
        // A failed grab counts as "not yet", and the polling below tries again.
        if (!grabber.grab(static_cast<uint32_t>(picker.winId()), pixels, w, h))
            return false;
        const QImage shot(pixels.data(), w, h, w * 4, QImage::Format_RGB32);
        const QColor seen(shot.pixel(centre));
        // Scaled down from the window's picture: its colour within rounding.
        return qAbs(seen.red() - 200) <= 4 && qAbs(seen.green() - 40) <= 4 && qAbs(seen.blue() - 40) <= 4;
    };
    QTRY_VERIFY(thumbnailShowsTheWindow());
    picker.hide();
}

void TstShareX11::sharingSendsTheWindowAndTheFrameFollowsIt()
{
    auto *list = CZVSdkManager::instance()->getContentSourceList();
    CSelectShareContent picker;
    picker.setContentSourceList(*list);
    CZVSdkManager::instance()->releaseContentSourceList(list);
    picker.show();
    CWidgetContentSub *tile = sampleTile(picker);
    QVERIFY(tile);
    QTest::mouseClick(tile, Qt::LeftButton);
    QSignalSpy closed(&picker, &CSelectShareContent::sigClose);
    // What the layout managers do on status 3: the overlay over the screen.
    QPointer<CbackgroundWidget> overlay;
    auto connection = connect(CSharingCallControl::instance(), &CSharingCallControl::sigContentStreamStatusChanged,
                              this, [&overlay](int status) {
                                  // Only the first status 3 creates an overlay; a repeated one
                                  // finds the pointer set and does nothing.
                                  if (status != 3 || overlay)
                                      return;
                                  overlay = new CbackgroundWidget;
                                  overlay->setGeometry(QGuiApplication::primaryScreen()->geometry());
                                  overlay->show();
                              });
    picker.shareButton()->click();
    // Checked without waiting: the picker has to emit sigClose during the click itself.
    QCOMPARE(closed.size(), 1);
    picker.hide();
    QTRY_COMPARE(CSharingCallControl::instance()->contentStreamStatus(), 3);
    disconnect(connection);
    QVERIFY(overlay);

    // The content sent is the window's own picture.
    std::vector<uint8_t> pixels;
    int w = 0, h = 0, pictures = 0;
    QTRY_VERIFY(share_test::control()->lastSentContent(pixels, w, h, pictures));
    QCOMPARE(QSize(w, h), QSize(400, 300));
    // The image wraps the pixel buffer without copying it, so it must be read before the next
    // lastSentContent call refills that buffer.
    const QImage sent(pixels.data(), w, h, w * 4, QImage::Format_RGB32);
    QCOMPARE(QColor(sent.pixel(200, 150)), QColor(200, 40, 40));
    // At least three pictures show that content keeps flowing, not that a single still was sent.
    QTRY_VERIFY(share_test::control()->lastSentContent(pixels, w, h, pictures) && pictures >= 3);

    // Set up well before the sample window is stopped, so that the closing signal cannot be
    // missed.
    QSignalSpy overlayClosed(overlay.data(), &CbackgroundWidget::sigClose);
    QTRY_VERIFY(overlay->regionBoard());
    zv_app::views::CRegionBoard *board = overlay->regionBoard();
    QTRY_VERIFY(board->cornersShown());
    const QRect first = board->frameRect();
    // The frame lies 4 pixels outside the 400 by 300 window on each side: 400 + 8 = 408 and 300 +
    // 8 = 308.
    QCOMPARE(first.size(), QSize(408, 308));

    sample_window::send(m_child, "move 700 420");
    QTRY_VERIFY(board->frameRect().topLeft() != first.topLeft());
    QTRY_VERIFY(board->cornersShown());
    // With the 4 pixel margin, a window at 700, 420 puts the frame at 696, 416. These are lower
    // bounds because window manager decorations may push the content further right and down.
    QVERIFY(board->frameRect().x() >= 696 && board->frameRect().y() >= 416);
    QCOMPARE(board->geometry(), board->frameRect());

    sample_window::send(m_child, "minimize");
    QTRY_VERIFY(!board->isVisible());
    QVERIFY(board->isPaused());
    QVERIFY(overlay->stripText().endsWith(QStringLiteral(" has paused screenshare")));
    sample_window::send(m_child, "restore");
    QTRY_VERIFY(board->isVisible());
    // Waited for separately, since the frame may be visible again before the pause is lifted.
    QTRY_VERIFY(!board->isPaused());

    // A screenshot of the shared screen lands in the configured folder.
    const QString folder = m_dir.filePath(QStringLiteral("shots"));
    zv_app::helpers::CUserConfigUtils::instance()->setScreenPicPath(folder);
    QSignalSpy saved(overlay.data(), &CbackgroundWidget::sigScreenshotSaved);
    // The answer is armed before the save starts, because the signal count is checked as soon as
    // the slot returns and the alert must be dealt with by then.
    answerNextAlert([](zv_app::views::AlertDlg *dlg) { dlg->findChild<QPushButton *>("OkYesButton")->click(); });
    overlay->slotBtnSaveClicked();
    QCOMPARE(saved.size(), 1);
    QVERIFY(saved.first().at(0).toBool());
    // Loading the file from the reported path proves that a readable picture was written, at the
    // full size of the screen.
    QCOMPARE(QImage(saved.first().at(1).toString()).size(), QGuiApplication::primaryScreen()->size());

    sample_window::stop(m_child);
    QTRY_COMPARE(overlayClosed.size(), 1);
    // The share is stopped here once the overlay has signalled its close, and status 0 is awaited
    // before the overlay is deleted.
    CSharingCallControl::instance()->stopCurrentContent(true);
    QTRY_COMPARE(CSharingCallControl::instance()->contentStreamStatus(), 0);
    // The overlay was created without a parent, so the test has to delete it.
    delete overlay;
}

int main(int argc, char **argv)
{
    bool child = false;
    // Comes before QApplication and the tests: when the process was launched to play the sample
    // window, child is set and the process exits with that role's code.
    const int code = sample_window::runIfAsked(argc, argv, child);
    if (child)
        return code;
    QApplication app(argc, argv);
    TstShareX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_share_x11.moc"

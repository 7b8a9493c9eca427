// The meeting's title bar, status strip, warning banner, statistics window and More menu, each in its states; at
// 1.5 also at 2.0.
#include "galleryscene.h"
#include "managerpicture.h"

#include "views/meeting/selfdrawn/clayoutmanagedlg.h"
#include "views/meeting/titlebar/clayoutstatusdlg.h"
#include "views/meeting/titlebar/clayouttitlebardlg.h"
#include "views/meeting/titlebar/clayoutwarningdlg.h"
#include "views/meeting/titlebar/cmediastatisticsdlg.h"
#include "views/meeting/titlebar/cmenumorewidget.h"
#include "views/meeting/titlebar/recanimationlabel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QThread>

#include <cstring>

using namespace zv_app;
using views::CLayoutStatusDlg;
using views::CLayoutTitlebarDlg;
using views::CLayoutWarningDlg;
using views::CMediaStatisticsDlg;
using views::CMenuMoreWidget;

namespace {

// Saves the meeting's bars and menus in a range of states, alone and then together over a layout.
// The single parts are driven by small tables: each row builds a fresh widget, sets its state
// through the setters and saves it under the row's name. Parts that float over video are made
// children of a dark backdrop, and the backdrop is saved. Where a part needs time to appear, this
// helper handles events for at least the given number of milliseconds.
void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}

// A dark stand-in for the video under the bars.
class VideoBackdrop : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, QColor(52, 64, 82));
        g.setColorAt(1, QColor(24, 28, 36));
        p.fillRect(rect(), g);
    }
};

// Each row sets one mix of rating, buttons, window mode, encryption and call state. A new bar per
// row keeps the state of one from showing up in the next.
void titleBars(const GalleryContext &c)
{
    struct State
    {
        const char *name;
        int rating;
        bool icon, text, fullScreen, encrypted, connected;
    };
    const State states[] = {{"titlebar_connected", 4, true, true, false, true, true},
                            {"titlebar_fullscreen_weak", 2, false, true, true, true, true},
                            {"titlebar_unencrypted", 5, false, false, false, false, true},
                            {"titlebar_not_connected", 1, false, false, false, true, false}};
    for (const State &s : states) {
        CLayoutTitlebarDlg bar;
        bar.setScale(c.scale);
        bar.resize(1000, 40);
        bar.show();
        bar.setCallDuration(QStringLiteral("00:42:17"));
        bar.setNetworkQuality(s.rating);
        bar.setEncryptionVisible(s.encrypted);
        bar.conferenceButton()->setVisible(s.icon);
        bar.conferenceTextButton()->setVisible(s.text);
        if (s.fullScreen)
            bar.slotOnWinFullScreen();
        // A row that is not connected is put on hold; the status is set last, after the visibility
        // of the buttons and the full-screen switch.
        bar.slotOnCallStatusChanged(s.connected ? enums::Connected : enums::OnHold);
        c.save(&bar, QLatin1String(s.name));
    }
}

void statusStrips(const GalleryContext &c)
{
    struct State
    {
        const char *name;
        bool recording, live, pinned;
        const char *speaker;
    };
    const State states[] = {{"status_recording", true, false, false, nullptr},
                            {"status_live_speaker", false, true, false, "Ada Lovelace"},
                            {"status_pinned", false, false, true, nullptr},
                            {"status_all", true, true, true, "Bruno"}};
    for (const State &s : states) {
        VideoBackdrop host;
        host.resize(c.px(640), c.px(140));
        // The backdrop owns the strip as its parent and deletes it at the end of the round, so
        // there is no delete here.
        auto *strip = new CLayoutStatusDlg(&host);
        strip->setScale(c.scale);
        strip->setRecording(s.recording);
        strip->setLiveOn(s.live);
        strip->setCancelPinnedVideoVisible(s.pinned);
        // A null speaker in the table becomes an empty name.
        strip->setSpeakerName(s.speaker ? QString::fromUtf8(s.speaker) : QString());
        strip->move(c.px(24), c.px(16));
        host.show();
        strip->show();
        if (s.recording) {
            // The recording icon appears with the first blink step.
            QElapsedTimer timer;
            timer.start();
            // Checks about every 20 ms and gives up after 2 seconds, so a missing animation delays
            // the gallery but cannot hang it; the picture is saved either way.
            while (!strip->recordImage()->isAnimating() && timer.elapsed() < 2000)
                settle(20);
        }
        c.save(&host, QLatin1String(s.name));
    }
}

void warningBanner(const GalleryContext &c)
{
    VideoBackdrop host;
    host.resize(c.px(1000), c.px(80));
    auto *banner = new CLayoutWarningDlg(&host);
    banner->setScale(c.scale);
    banner->setFixedWidth(host.width());
    // Only marks the banner as wanted. It is shown by showIfNeeded, called once the host is
    // visible.
    banner->setNeedShow(true);
    host.show();
    banner->showIfNeeded();
    c.save(&host, QStringLiteral("warning_banner"));
}

// Derives the remaining figures from the arguments: a rate of 1500 gives an actual rate of 1440
// and a bandwidth of 1800, and a loss of 0.2 gives 2 lost packets. Streams of type 2 are the ones
// marked as not encrypted.
zv::engine::ZVStreamStats entry(int type, int dir, const char *codec, float rate, float fps, int w, int h, float lost)
{
    zv::engine::ZVStreamStats s;
    s.type = static_cast<zv::engine::ZV_STREAM_TYPE>(type);
    s.dir = dir;
    std::strncpy(s.codec, codec, sizeof s.codec - 1);
    s.lineRate = rate;
    s.actualLineRate = rate * 0.96f;
    s.frameRate = fps;
    s.resolution.width = w;
    s.resolution.height = h;
    s.packetsLost = static_cast<int64_t>(lost * 10);
    s.lossRate = lost;
    s.encrypted = type != 2;
    s.delay = 18.4f;
    s.jitter = 2.2f;
    s.bandwidth = rate * 1.2f;
    return s;
}

void statistics(const GalleryContext &c)
{
    struct Sample
    {
        const char *name;
        int rows;
    };
    // Six rows show each kind once, sixteen make a long table, and zero skips the filling loop and
    // shows the window empty.
    for (const Sample sample :
         {Sample{"statistics", 6}, Sample{"statistics_many", 16}, Sample{"statistics_empty", 0}}) {
        zv::engine::ZVStats stats;
        const zv::engine::ZVStreamStats kinds[] = {
            entry(0, 0, "OPUS", 64, 0, 0, 0, 0.0f),          entry(0, 1, "OPUS", 64, 0, 0, 0, 0.2f),
            entry(1, 0, "H.264", 1500, 30, 1280, 720, 0.0f), entry(1, 1, "H.264", 600, 24.1f, 640, 360, 1.3f),
            entry(2, 1, "H.264", 1200, 15, 1366, 768, 0.0f), entry(3, 0, "H.264", 300, 10, 176, 144, 0.0f)};
        // Repeats the six kinds in order, so row 6 is kind 0 again and row 15 is kind 3. The
        // divisor has to follow the length of kinds.
        for (int i = 0; i < sample.rows; ++i)
            stats.streams[i] = kinds[i % 6];
        stats.streams_size = sample.rows;
        CMediaStatisticsDlg dlg;
        dlg.show();
        dlg.updateDpi(c.dpi());
        dlg.showStats(stats);
        c.save(&dlg, QLatin1String(sample.name));
        dlg.hide();
    }
}

void moreMenus(const GalleryContext &c)
{
    {
        CMenuMoreWidget menu(c.scale);
        menu.setFaceCheckInVisible(true);
        menu.setUnreadChatCount(3);
        // Eleven flags matched by position alone, so a new menu item means checking both calls.
        // Eight are on here and four in the sharing menu.
        menu.setItemsVisible(false, true, true, true, true, false, true, true, true, false, true);
        // The menu is never shown, so it has to be brought to its proper size by hand before it is
        // saved.
        menu.adjustSize();
        c.save(&menu, QStringLiteral("moremenu_meeting"));
    }
    {
        CMenuMoreWidget menu(c.scale);
        menu.setItemsVisible(false, false, false, true, false, true, false, false, true, true, false);
        menu.adjustSize();
        c.save(&menu, QStringLiteral("moremenu_sharing"));
    }
}

// The bars in place over the self-rendered layout.
void meeting(const GalleryContext &c)
{
    views::CLayoutManageDlg manager;
    manager.setScaleFactor(c.scale);
    manager.setFixedSize(c.px(1280), c.px(720));
    manager.show();
    CLayoutTitlebarDlg *bar = manager.titlebarDlg();
    bar->setCallDuration(QStringLiteral("01:05:09"));
    bar->setNetworkQuality(3);
    bar->conferenceButton()->show();
    bar->conferenceTextButton()->show();
    bar->show();
    manager.warningDlg()->setNeedShow(true);
    manager.warningDlg()->showIfNeeded();
    manager.statusDlg()->setRecording(true);
    manager.statusDlg()->setSpeakerName(QStringLiteral("Ada"));
    manager.statusDlg()->show();
    // Has to follow the show calls above, so that the bars are placed in their final state.
    manager.setScaleFactor(c.scale); // places the bars
    manager.statusDlg()->raise();
    // Raised after the status strip, so the banner lies on top wherever the two overlap.
    manager.warningDlg()->raise();
    settle(300);
    c.save(managerWithBars(&manager), QStringLiteral("titlebar_meeting"));
}

void all(const GalleryContext &c)
{
    titleBars(c);
    statusStrips(c);
    warningBanner(c);
    statistics(c);
    moreMenus(c);
    meeting(c);
}

} // namespace

static const GallerySceneRegistrar reg(QStringLiteral("titlebar"), [](const GalleryContext &c) {
    all(c);
    // The scale is a floating point number, so it is compared with a tolerance. Other scales get a
    // single pass.
    if (qFuzzyCompare(c.scale, 1.5)) {
        // The context is passed as const, so a copy carries the new scale and the caller's stays
        // at 1.5.
        GalleryContext twice = c;
        twice.scale = 2.0;
        all(twice);
    }
});

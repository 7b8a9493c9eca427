// The self-rendered layout manager: a gallery of nine with the bars and page controls, and a speaker layout with a
// pinned participant, each with painted stand-in pictures in the cells.
#include "galleryscene.h"
#include "managerpicture.h"

#include "views/meeting/selfdrawn/clayoutmanagedlg.h"
#include "views/meeting/titlebar/clayoutstatusdlg.h"
#include "views/meeting/titlebar/clayouttitlebardlg.h"
#include "views/meeting/toolbar/clayouttoolbardlg.h"
#include "views/render/clayoutselfrenderdlg.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QThread>

#include <cstring>

using zv_app::views::CLayoutManageDlg;

namespace {

// Builds two meeting layouts without an engine and saves one picture of each. A made-up layout
// indication tells the manager who sits where, painted pictures are then delivered to the same
// seat numbers, and the event loop runs for a while before the result is saved. The bars are shown
// first and placed afterwards by setting the scale a second time. Each layout has its own manager,
// whose rendering is stopped before it goes out of scope.
const char *const kPeople[] = {"Ada Lovelace", "Bruno Keller", "Chen Jing",  "Dmitri Orlov", "Eli Novak",
                               "Fatima Zahra", "Gus Tanaka",   "Helga Berg", "Ivo Petrov"};

// Fills the first n seats from kPeople, so n must not exceed 9. Device ids count up from 100, and
// i % 3 == 1 mutes seats 1, 4 and 7, which puts both microphone states in one picture.
zv::engine::ZVLayoutIndication indication(int n, int type)
{
    zv::engine::ZVLayoutIndication ind;
    ind.mode = 1;
    ind.type = type;
    ind.sites_size = n;
    for (int i = 0; i < n; ++i) {
        std::strncpy(ind.sites[i].name, kPeople[i], sizeof ind.sites[i].name - 1);
        ind.sites[i].device_id = 100 + static_cast<uint64_t>(i);
        ind.sites[i].mic_muted = i % 3 == 1;
    }
    return ind;
}

// A stand-in camera picture: a tinted diagonal pattern with the person's name.
QImage picture(int i)
{
    QImage image(640, 360, QImage::Format_RGB32);
    const QColor tint = QColor::fromHsv((i * 47) % 360, 90, 150);
    image.fill(tint);
    QPainter p(&image);
    p.setPen(QPen(tint.darker(130), 24));
    // Starts one image height left of the edge because each line leans right by 360 pixels. The
    // first runs from (-360, 360) to (0, 0), so the stripes also reach the top left corner.
    for (int x = -360; x < 640; x += 64)
        p.drawLine(x, 360, x + 360, 0);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(28);
    p.setFont(font);
    p.drawText(QRect(0, 0, 640, 360), Qt::AlignCenter, QString::fromUtf8(kPeople[i]));
    return image;
}

// Expects the layout to be drawn already, with n matching the seats in its indication: picture i
// goes to seat i. Events are then handled for at least 400 ms, since paints and timers get no turn
// without the event loop.
void waitForComposition(CLayoutManageDlg *manager, int n)
{
    for (int i = 0; i < n; ++i)
        manager->renderDlg()->deliverImage(i, picture(i));
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 400) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
}

void showBars(CLayoutManageDlg *manager, double scale)
{
    manager->titlebarDlg()->setCallDuration(QStringLiteral("00:12:48"));
    manager->titlebarDlg()->show();
    manager->toolbarDlg()->show();
    manager->setScaleFactor(scale); // places the bars over the manager
}

} // namespace

static const GallerySceneRegistrar reg(QStringLiteral("selfrenderlayout"), [](const GalleryContext &c) {
    {
        CLayoutManageDlg manager;
        manager.setScaleFactor(c.scale);
        manager.setFixedSize(c.px(1280), c.px(720));
        manager.show();
        manager.toolbarDlg()->onLayoutModeChanged(enums::GALLERY_MODE);
        manager.switchLayoutMode(enums::GALLERY_MODE);
        manager.redrawLayout(enums::GALLERY_MODE, indication(9, 901));
        showBars(&manager, c.scale);
        manager.nextPageButton()->parentWidget()->show();
        manager.pageInfoLabel()->setText(QStringLiteral("1/3"));
        manager.pageInfoLabel()->parentWidget()->show();
        waitForComposition(&manager, 9);
        // Placed after the wait, so that nothing handled during it can move the controls again.
        // With a scale of 1 the button's holder goes to (1220, 340) and the page label's holder to
        // (600, 629).
        manager.nextPageButton()->parentWidget()->move(manager.width() - c.px(60), manager.height() / 2 - c.px(20));
        manager.pageInfoLabel()->parentWidget()->move((manager.width() - 80) / 2, manager.height() - c.px(56) - 35);
        manager.nextPageButton()->parentWidget()->raise();
        manager.pageInfoLabel()->parentWidget()->raise();
        c.save(managerWithBars(&manager), QStringLiteral("selfrenderlayout_gallery"));
        // Comes after the save and before the manager is destroyed at the end of this block.
        manager.renderDlg()->stopVideoRender();
    }
    {
        CLayoutManageDlg manager;
        manager.setScaleFactor(c.scale);
        manager.setFixedSize(c.px(1280), c.px(720));
        manager.show();
        manager.redrawLayout(enums::TRADITIONAL_SPEAKER_MODE, indication(6, 601));
        showBars(&manager, c.scale);
        manager.statusDlg()->setRecording(true);
        manager.statusDlg()->setCancelPinnedVideoVisible(true);
        manager.statusDlg()->show();
        manager.setScaleFactor(c.scale); // places the strip under the title bar
        manager.statusDlg()->raise();
        waitForComposition(&manager, 6);
        c.save(managerWithBars(&manager), QStringLiteral("selfrenderlayout_speaker_pinned"));
        manager.renderDlg()->stopVideoRender();
    }
});

// Sharing: the share picker, the sharing overlay with its corner frame, and drawing on the shared screen.
#include "galleryscene.h"

#include "models/login/cloginmanager.h"
#include "views/share/cbackgroundwidget.h"
#include "views/share/csharebarbutton.h"
#include "views/share/cpreview.h"
#include "views/share/cregionboard.h"
#include "views/share/cselectsharecontent.h"
#include "views/share/cstackedwidgetcontents.h"
#include "views/share/cwidgetcontents.h"
#include "views/share/cwidgetcontentsub.h"
#include "views/sharebar/isharingcallcontrol.h"
#include "views/whiteboard/colorwidget.h"
#include "views/whiteboard/paintlistwidget.h"
#include "views/whiteboard/paintwidget.h"

#include <QMouseEvent>

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

#include <cmath>

namespace {

// Draws three views of screen sharing: the picker, the overlay around a shared window, and strokes
// drawn on the screen. This class answers the windows' questions about the call with fixed values,
// so no real call is needed. Each scene first sets up the engine bridge, then makes its own
// control and a window that holds a pointer to it, so the window has to go before the control
// does. The two overlay scenes paint a desktop first and lay the grabbed windows over it.
class GalleryCallControl : public zv_app::views::ISharingCallControl
{
public:
    int contentStreamStatus() const override { return 3; }
    int contentSupportedMode() const override { return 3; }
    bool whiteListRestricted() const override { return true; }
    void stopCurrentContent(bool) override { }
    void setContentSourceInfo(const zv::engine::ZVContentSourceInfo &) override { }
    zv::engine::ZVContentSourceInfo contentSourceInfo() const override { return {}; }
    bool hasContentSourceInfo() const override { return false; }
    int conferenceKind() const override { return 0; }
    bool isConferenceHoster() override { return true; }
    // The enable calls report success but store nothing, so the state stays fixed: microphone on,
    // camera off, whatever a window asks for.
    bool enableMic(bool) override { return true; }
    bool micEnabled() override { return true; }
    bool enableCamera(bool) override { return true; }
    bool cameraEnabled() override { return false; }
};

// The sharing windows talk to the engine bridge; here it runs without an engine, so every call only fails.
void ensureEngineBridge()
{
    // The comma expression runs the initialisation and yields true. As a static local it is
    // evaluated on the first call only, so the three scenes share one setup.
    static const bool made = (zv_app::models::CLoginManager::instance()->initZVSdkManagerInstance(), true);
    Q_UNUSED(made);
}

void picker(const GalleryContext &c)
{
    ensureEngineBridge();
    GalleryCallControl control;
    // Entry 0 is the screen with type 0; the nine titles below follow with type 1, which makes ten
    // records.
    std::vector<zv::engine::ZVContentSourceInfo> records(1);
    records[0].type = 0;
    qstrncpy(records[0].windowTitle, "screen", sizeof records[0].windowTitle);
    const char *titles[] = {"Quarterly report.odt - LibreOffice Writer",
                            "Terminal",
                            "Mail",
                            "Design review",
                            "Browser - Release notes",
                            "Calendar",
                            "Notes",
                            "Spreadsheet",
                            "Image viewer"};
    for (const char *title : titles) {
        zv::engine::ZVContentSourceInfo w;
        w.type = 1;
        // Unlike strncpy, qstrncpy ends the text with a zero even when it has to cut a long title.
        qstrncpy(w.windowTitle, title, sizeof w.windowTitle);
        records.push_back(w);
    }
    // The pointers are collected only once records is complete, because push_back may move the
    // elements and leave earlier pointers dangling. Both vectors are declared before the dialog
    // and so outlive it.
    std::vector<zv::engine::ZVContentSourceInfo *> list;
    for (auto &r : records)
        list.push_back(&r);
    zv_app::views::CSelectShareContent dlg(nullptr, &control);
    dlg.setContentSourceList(list);
    dlg.show();
    dlg.updateDpi(c.dpi());
    // The engine paints live thumbnails over the previews; here a sample picture stands in for them.
    const QImage sample(c.picture);
    // Goes through every page, since the tiles may be spread over more than one and each preview
    // needs a picture.
    for (int p = 0; p < dlg.windowPages()->pageCount(); ++p)
        for (CWidgetContentSub *tile : dlg.windowPages()->page(p)->tiles())
            tile->preview()->setImage(sample);
    dlg.windowPages()->page(0)->selectIndex(1);
    dlg.desktopPage()->setSelectedSub(nullptr);
    c.save(&dlg, QStringLiteral("share_picker"));
    dlg.hide();
}

void overlay(const GalleryContext &c)
{
    ensureEngineBridge();
    GalleryCallControl control;
    const QSize size(c.px(1280), c.px(720));
    auto *widget = new zv_app::views::CbackgroundWidget(nullptr, &control);
    widget->setGeometry(QRect(QPoint(0, 0), size));
    widget->show();
    widget->updateDpi(c.dpi());
    widget->setParticipantNumber(6);
    // Plays the part of the engine's report about the shared window. The same rectangle is used
    // again below to paint that window, so the frame and the window line up in the picture.
    zv::engine::ZVContentSourceStatus status;
    status.x = c.px(300);
    status.y = c.px(200);
    status.size.width = c.px(640);
    status.size.height = c.px(380);
    status.isAlive = true;
    widget->slotContentSourceStatusChange(status);
    // Runs the board's timer slot directly, so the scene need not wait for the timer to fire.
    widget->regionBoard()->slot_timeOut();
    // A caption that changed (the participant count) is laid out level by level, one posted request each.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();

    // The see-through overlay over a stand-in desktop with the shared window.
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(38, 70, 112));
    sky.setColorAt(1, QColor(18, 30, 48));
    painter.fillRect(picture.rect(), sky);
    const QRect shared(status.x, status.y, status.size.width, status.size.height);
    painter.fillRect(shared, QColor(245, 245, 245));
    // Only the top strip is left: with a scale of 1, a height of 380 is adjusted by -380 + 28,
    // which gives a title bar 28 pixels high.
    painter.fillRect(shared.adjusted(0, 0, 0, -shared.height() + c.px(28)), QColor(210, 214, 222));
    painter.drawImage(shared.adjusted(c.px(40), c.px(60), -c.px(40), -c.px(40)), QImage(c.picture));
    painter.drawPixmap(0, 0, widget->grab());
    zv_app::views::CRegionBoard *board = widget->regionBoard();
    // The board is not part of the widget's own grab, so it is drawn on top at its frame position.
    painter.drawPixmap(board->frameRect().topLeft(), board->grab());
    painter.end();
    c.save(picture, QStringLiteral("share_overlay"));

    // Paused: orange corners and the strip says so.
    widget->button(QStringLiteral("m_pBtnShareControl"))->setChecked(true);
    status.isMinimized = false;
    status.isOverlaid = false;
    board->setPaused(true);
    c.save(board->grab(), QStringLiteral("share_regionframe_paused"));
    // Deleted here because the widget holds a pointer to control, which is destroyed when the
    // function returns.
    delete widget;
}

// A left-button stroke through the points, as the mouse would draw it.
void drawStroke(QWidget *canvas, const QVector<QPoint> &points)
{
    // sendEvent delivers at once, so the event can live on the stack. The last mouse argument
    // lists the buttons still held, which is why a release passes NoButton there while naming the
    // left button as its cause.
    auto send = [canvas](QEvent::Type type, const QPoint &at) {
        QMouseEvent event(type, at, canvas->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    };
    // Needs at least one point, as first and last must not be called on an empty vector.
    send(QEvent::MouseButtonPress, points.first());
    for (int i = 1; i < points.size(); ++i)
        send(QEvent::MouseMove, points.at(i));
    send(QEvent::MouseButtonRelease, points.last());
}

void drawing(const GalleryContext &c)
{
    ensureEngineBridge();
    GalleryCallControl control;
    const QSize size(c.px(1280), c.px(720));
    auto *widget = new zv_app::views::CbackgroundWidget(nullptr, &control);
    widget->setGeometry(QRect(QPoint(0, 0), size));
    widget->show();
    widget->updateDpi(c.dpi());
    widget->showPaintWindow();
    QApplication::processEvents();
    PaintWidget *canvas = widget->paintCanvas();
    zv_app::views::PaintListWidget *bar = widget->drawingToolbar();
    // A red circle-ish loop and a highlighted line over the shared desktop.
    widget->colorPicker()->findChild<QPushButton *>(QStringLiteral("color_red"))->click();
    // Each step is 10 degrees, so the 37 points end where they began and close the loop. With a
    // scale of 1 it starts at (670, 420) and spans x from 370 to 670 and y from 330 to 510, inside
    // the sample picture painted below.
    QVector<QPoint> loop;
    for (int i = 0; i <= 36; ++i) {
        const double a = i * 3.14159265 / 18;
        loop << canvas->mapFrom(
            widget, QPoint(c.px(520) + int(c.px(150) * std::cos(a)), c.px(420) + int(c.px(90) * std::sin(a))));
    }
    drawStroke(canvas, loop);
    // The pen is switched between the strokes, so only the second one is drawn with it.
    widget->onBtnNitePenClicked();
    drawStroke(canvas, {canvas->mapFrom(widget, QPoint(c.px(720), c.px(560))),
                        canvas->mapFrom(widget, QPoint(c.px(1080), c.px(560)))});
    QApplication::processEvents();

    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(38, 70, 112));
    sky.setColorAt(1, QColor(18, 30, 48));
    painter.fillRect(picture.rect(), sky);
    painter.drawImage(QRect(c.px(300), c.px(300), c.px(480), c.px(288)), QImage(c.picture));
    painter.drawPixmap(0, 0, widget->grab());
    // The toolbar is drawn separately, at its offset from the overlay, because the overlay's grab
    // does not contain it.
    painter.drawPixmap(bar->pos() - widget->pos(), bar->grab());
    painter.end();
    c.save(picture, QStringLiteral("share_overlay_drawing"));
    delete widget;
}

const GallerySceneRegistrar pickerScene(QStringLiteral("share"), picker);
const GallerySceneRegistrar overlayScene(QStringLiteral("share"), overlay);
const GallerySceneRegistrar drawingScene(QStringLiteral("share"), drawing);

} // namespace

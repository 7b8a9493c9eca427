// The meeting's menus and controls: the microphone/speaker and camera menus over the stand-in engine's devices,
// the participants button, live captions and the message banner over a meeting picture, the toolbar's tip
// bubbles, the layout pickers and the speaker volume bar.

#include "galleryscene.h"

#include "models/engine/celoginmanager.h"
#include "models/engine/czvsdkmanager.h"
#include "views/controls/ccontrolvolumewidget.h"
#include "views/controls/cextendtipswidget.h"
#include "views/controls/cinvitetipswidget.h"
#include "views/meeting/overlays/cmessageoverlaywidget.h"
#include "views/controls/cnumberbutton.h"
#include "views/controls/cselectviewmodewidget.h"
#include "views/controls/cspeechrequesttipswidget.h"
#include "views/controls/menuaudiowidget.h"
#include "views/controls/menuvideowidget.h"
#include "views/meeting/overlays/ocrtextdlg.h"
#include "zvsdk/zvsdkfactory.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

using namespace zv_app::views;
using zv_app::models::CELoginManager;
using zv_app::models::CZVSdkManager;

namespace {

// The stand-in engine with a machine's worth of devices, made once for every scene.
void ensureEngine(const GalleryContext &c)
{
    // A manager that already exists is kept as it is: the scenario is not rewritten, so each scene
    // can call this first and the pass at 2.0 shares the engine of the pass before it.
    if (CZVSdkManager::instance())
        return;
    const QString path = QDir(c.out).filePath(QStringLiteral("controls-scenario.json"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // Kind 0 holds the microphones, 1 the speakers and 2 the cameras, with one current device
        // in each kind. The id 2147483649 is 2^31 + 1, more than a signed 32-bit int can hold, so
        // code that narrows device ids to int would turn it negative and lose that microphone.
        f.write(R"({"clock": "realtime", "blockingLatencyMs": 0, "devices": [
            {"kind": 0, "id": 11, "name": "System Default Microphone", "desc": "Jabra Speak 510", "current": true},
            {"kind": 0, "id": 12, "name": "Jabra Speak 510"},
            {"kind": 0, "id": 2147483649, "name": "Built-in Microphone"},
            {"kind": 1, "id": 21, "name": "System Default Speaker", "desc": "HDMI Monitor"},
            {"kind": 1, "id": 22, "name": "Jabra Speak 510", "current": true},
            {"kind": 2, "id": 31, "name": "Logitech C920", "current": true},
            {"kind": 2, "id": 32, "name": "Integrated Camera"}]})");
        f.close();
    }
    // The scenario path and the factory functions are both in place before initInstance, so an
    // engine made there can already find them. encodeName gives the path as bytes in the file
    // system's encoding, the form an environment variable needs.
    qputenv("ZVSIM_SCENARIO", QFile::encodeName(path));
    CZVSdkManager::setEngineFactory(&::createZVEngine, &::deleteZVEngine);
    CZVSdkManager::initInstance();
}

// A dark meeting picture the translucent controls are laid over.
QImage meetingBackdrop(const GalleryContext &c, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is filled first. This dark grey is also the whole
    // backdrop when the sample picture cannot be loaded and the image below is null.
    image.fill(QColor(0x1c, 0x1e, 0x20));
    QPainter painter(&image);
    const QImage sample(c.picture);
    if (!sample.isNull())
        painter.drawImage(QRect(QPoint(0, 0), size), sample);
    // Black at alpha 70 of 255 takes away about 27% of the brightness: a white pixel of 255 comes
    // out near 185, which keeps light text readable over a bright sample.
    painter.fillRect(image.rect(), QColor(0, 0, 0, 70));
    return image;
}

// Paints the widget onto the canvas with its top left corner at the given point. The canvas is
// changed in place, so repeated calls lay several controls over one backdrop. Passing DrawChildren
// alone leaves out DrawWindowBackground, which render uses by default; with it, the window
// background would be filled in and hide the picture behind translucent parts.
void renderOver(QWidget *w, QImage &canvas, QPoint at)
{
    QApplication::processEvents();
    QPainter painter(&canvas);
    w->render(&painter, at, QRegion(), QWidget::DrawChildren);
}

// The attribute has to be set before show: Qt then polishes and lays out the widget as a visible
// one without putting a window on the screen. The event pass lets posted layout requests finish
// before a picture is taken.
void showOffscreen(QWidget *w)
{
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->show();
    QApplication::processEvents();
}

void deviceMenus(const GalleryContext &c)
{
    ensureEngine(c);
    auto *audio = new menuAudioWidget(c.scale);
    // The devices are read while the menu is still hidden, so the rows exist when show lays it
    // out. This relies on ensureEngine having run above.
    audio->updateDevices();
    showOffscreen(audio);
    c.save(audio, QStringLiteral("controls_menu_audio"));
    audio->close();
    auto *video = new menuVideoWidget(c.scale);
    video->updateDevices();
    showOffscreen(video);
    c.save(video, QStringLiteral("controls_menu_video"));
    video->close();
}

void numberButtons(const GalleryContext &c)
{
    QWidget strip;
    strip.setAttribute(Qt::WA_DontShowOnScreen);
    strip.setObjectName(QStringLiteral("strip"));
    // The #strip selector ties the colour to the object name set above. A bare background rule
    // would be inherited by the child buttons and paint over their own look.
    strip.setStyleSheet(QStringLiteral("#strip { background: #313131; }"));
    strip.setFixedSize(c.px(300), c.px(56));
    const QList<QPair<QString, QString>> states = {{"12", "0"}, {"48", "3"}, {"7", "12"}};
    for (int i = 0; i < states.size(); ++i) {
        // The strip owns the buttons as their parent, so they are deleted when it leaves scope.
        auto *button = new CNumberButton(&strip);
        button->setScale(c.scale);
        button->setNumber(states[i].first);
        button->setHoldNumber(states[i].second);
        button->setLocked(i == 2);
        // Slots are 100 units apart and buttons 96 wide, leaving a gap of 4; three slots fill the
        // strip's 300. The step is converted once and then multiplied, so the slots stay equal
        // whatever the scale.
        button->setGeometry(c.px(100) * i, 0, c.px(96), c.px(56));
        if (i == 1) {
            // No real pointer passes over an offscreen strip, so the middle button is sent its
            // hover event directly. sendEvent delivers before it returns, which is why an event on
            // the stack will do.
            QEvent enter(QEvent::Enter);
            QCoreApplication::sendEvent(button, &enter);
        }
    }
    strip.show();
    c.save(&strip, QStringLiteral("controls_number_button"));
}

// Builds the JSON body of one caption message. is_final is written as the number 1 or 0, not as a
// JSON boolean: a translated, unfinished caption carries type "translated" and is_final 0.
QByteArray caption(const QString &text, bool translated, bool isFinal)
{
    QJsonObject o;
    o.insert(QStringLiteral("text"), text);
    o.insert(QStringLiteral("type"), translated ? QStringLiteral("translated") : QStringLiteral("original"));
    o.insert(QStringLiteral("is_final"), isFinal ? 1 : 0);
    return QJsonDocument(o).toJson();
}

// Emits the login manager's own signal, so a caption takes the same route into the dialog as a
// received message. The strings go over as UTF-8.
void sendCaption(const char *from, const QString &name, const QByteArray &content)
{
    kx::engine::KXMessageBody body;
    body.from = from;
    body.name = name.toStdString();
    body.content = content.toStdString();
    emit CELoginManager::instance()->signaleventOcrMessageReceiveData(body);
}

void captions(const GalleryContext &c)
{
    ensureEngine(c);
    OCRTextDlg *dlg = OCRTextDlg::instance();
    dlg->initialize();
    // instance() hands out one dialog that lives on between passes, so the prompt is closed here
    // and again after the picture, keeping one pass from starting with what another left behind.
    dlg->closePrompt();
    dlg->setAttribute(Qt::WA_DontShowOnScreen);
    dlg->updateDpi(c.dpi());
    // The fixed size is set after updateDpi so that it has the last word; it equals the canvas
    // size below, which lets the dialog be drawn at the origin and cover it exactly.
    dlg->setFixedSize(c.px(840), c.px(390));
    if (c.chinese()) {
        sendCaption("kx-1", QStringLiteral("王芳"),
                    caption(QStringLiteral("大家早上好，今天我们先看一下第三季度的销售数据。"), false, true));
        // Sent as not final, so the picture also holds a sentence still being spoken. The first
        // speaker's translation comes last, after the second speaker's caption, so captions of the
        // two speakers are interleaved.
        sendCaption("kx-1", QStringLiteral("王芳"), caption(QStringLiteral("然后讨论明年的预算安排"), false, false));
        sendCaption("kx-2", QStringLiteral("李雷"), caption(QStringLiteral("好的，我这边已经准备好了。"), false, true));
        sendCaption("kx-1", QStringLiteral("王芳"),
                    caption(QStringLiteral("Good morning everyone, let us first look at the third-quarter sales "
                                           "figures."),
                            true, true));
    } else {
        sendCaption("kx-1", QStringLiteral("Alice Chen"),
                    caption(QStringLiteral("Good morning everyone, let us start with the third-quarter sales figures "
                                           "before we move on to the budget."),
                            false, true));
        sendCaption("kx-1", QStringLiteral("Alice Chen"),
                    caption(QStringLiteral("then the plans for next year"), false, false));
        sendCaption("kx-2", QStringLiteral("Bob Martin"),
                    caption(QStringLiteral("Sounds good, I am ready."), false, true));
        sendCaption(
            "kx-1", QStringLiteral("Alice Chen"),
            caption(QStringLiteral("大家早上好，我们先看一下第三季度的销售数据，然后再讨论预算。"), true, true));
    }
    QImage canvas = meetingBackdrop(c, QSize(c.px(840), c.px(390)));
    renderOver(dlg, canvas, QPoint());
    c.save(canvas, QStringLiteral("controls_captions"));
    dlg->closePrompt();
}

void banner(const GalleryContext &c)
{
    QWidget anchor;
    anchor.setAttribute(Qt::WA_DontShowOnScreen);
    anchor.setFixedSize(c.px(720), c.px(240));
    anchor.show();
    QImage canvas = meetingBackdrop(c, anchor.size());
    const QString text = c.chinese() ? QStringLiteral("通知：本次会议将于 16:00 结束，请各位提前保存共享的文件。")
                                     : QStringLiteral("Notice: this meeting ends at 16:00, please save your shared "
                                                      "files before then.");
    struct Style
    {
        QColor text, background;
        int opacity, position;
        bool scroll;
        // Number of timer steps run by hand before the picture. Counting steps instead of waiting
        // puts scrolled text in a repeatable place.
        int ticks;
    };
    // The positions 0, 50 and 100 keep the three banners apart on the one canvas. The first does
    // not scroll and so needs no steps.
    const QList<Style> styles = {{QColor(0xff, 0xcc, 0x00), QColor(0x10, 0x20, 0x30), 100, 0, false, 0},
                                 {Qt::white, QColor(0xd9, 0x30, 0x25), 60, 50, true, 40},
                                 {QColor(0x20, 0x20, 0x20), Qt::white, 80, 100, true, 160}};
    for (const Style &style : styles) {
        CMessageOverlayWidget overlay;
        overlay.setAttribute(Qt::WA_DontShowOnScreen);
        overlay.setAnchorWidget(&anchor);
        overlay.setText(text);
        overlay.setTextColor(style.text);
        // The cast drops the fraction: 14 becomes 21 at scale 1.5 and 28 at 2.0, but 17 at 1.25.
        overlay.setFontSize(int(14 * c.scale));
        overlay.setRepeatCount(3);
        overlay.setSpeed(5);
        overlay.setBackgroundColor(style.background);
        overlay.setOpacity(style.opacity);
        overlay.setVerticalPosition(style.position);
        overlay.startDisplay(style.scroll);
        for (int i = 0; i < style.ticks; ++i)
            overlay.slot_Timer();
        overlay.show();
        // A top-level overlay's pos() is in screen coordinates, while the canvas starts at the
        // anchor's corner. With the anchor at (100, 50) and the overlay at (100, 170), it is drawn
        // at (0, 120).
        const QPoint at = overlay.pos() - anchor.mapToGlobal(QPoint(0, 0));
        renderOver(&overlay, canvas, at);
    }
    c.save(canvas, QStringLiteral("controls_banner"));
}

void tips(const GalleryContext &c)
{
    QImage canvas = meetingBackdrop(c, QSize(c.px(760), c.px(170)));
    CExtendTipsWidget extend;
    // The minutes, like the count of the third bubble, are set before the style and show, so the
    // bubble is laid out with its final text.
    extend.setMinutes(10);
    extend.updateQss(c.scale);
    showOffscreen(&extend);
    renderOver(&extend, canvas, QPoint(c.px(16), c.px(16)));
    CInviteTipsWidget invite;
    invite.updateQss(c.scale);
    showOffscreen(&invite);
    renderOver(&invite, canvas, QPoint(c.px(320), c.px(16)));
    CSpeechRequestTipsWidget hands;
    hands.setCount(3);
    hands.updateQss(c.scale);
    showOffscreen(&hands);
    renderOver(&hands, canvas, QPoint(c.px(320), c.px(90)));
    c.save(canvas, QStringLiteral("controls_tips"));
}

void viewModes(const GalleryContext &c)
{
    for (int current : {1, 11, 5}) {
        auto *panel = new CSelectViewModeWidget;
        // The current mode is used twice: modesFor picks the list of layouts to offer for it, and
        // setViewModes receives it along with that list. It also ends the picture's name, as in
        // controls_view_modes_11.
        panel->setViewModes(CSelectViewModeWidget::modesFor(current), current);
        panel->setAttribute(Qt::WA_DontShowOnScreen);
        panel->show();
        panel->setScale(c.scale);
        c.save(panel, QStringLiteral("controls_view_modes_%1").arg(current));
        panel->close();
    }
}

void volume(const GalleryContext &c)
{
    ensureEngine(c);
    for (bool muted : {false, true}) {
        auto *bar = new CControlVolumeWidget(c.scale);
        // The muted bar still gets a level, 0.24, so its picture shows mute together with a volume
        // above zero.
        bar->setVolume(muted, muted ? 0.24f : 0.78f);
        showOffscreen(bar);
        c.save(bar, muted ? QStringLiteral("controls_volume_muted") : QStringLiteral("controls_volume"));
        bar->close();
    }
}

void allScenes(const GalleryContext &c)
{
    deviceMenus(c);
    numberButtons(c);
    captions(c);
    banner(c);
    tips(c);
    viewModes(c);
    volume(c);
}

// Constructing this object at program start registers the scenes; the lambda runs later, once for
// each context it is given. The 2.0 pass works on a copy because the context is const, and it
// calls allScenes directly, so it cannot set off another pass.
const GallerySceneRegistrar reg(QStringLiteral("controls"), [](const GalleryContext &c) {
    allScenes(c);
    // These controls also go on 2.0 screens: after the 1.5 pass, the same pictures at 2.0.
    if (qFuzzyCompare(c.scale, 1.5)) {
        GalleryContext twice = c;
        twice.scale = 2.0;
        allScenes(twice);
    }
});

} // namespace

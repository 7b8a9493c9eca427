// The call cards over a meeting's video area: the waiting card (a peer's name, a queue place), the waiting room
// (built-in picture, a server picture fading in, the transfer notice), the invitation card (a meeting, a person),
// the ring-back card of the user's own call and the audio-only panel. Each also at scale 2.0.
#include "galleryscene.h"

#include "models/call/ccallcontroller.h"
#include "views/cards/callinvitewidget.h"
#include "views/cards/callp2pwidget.h"
#include "views/cards/callwaitingroomwidget.h"
#include "views/cards/callwaitingwidget.h"
#include "views/cards/caudiomodewidget.h"
#include "views/cards/sinanimationwidget.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

using namespace zv_app;

namespace {

// The meeting window's content area at a scale: the window less its borders and title strip.
QSize videoArea(double scale)
{
    return QSize(static_cast<int>(1276 * scale), static_cast<int>(718 * scale));
}

// Lets the waves tick once, so the pictures show them moving rather than the empty strip before the first tick.
void letWavesMove(QWidget *card)
{
    const auto waves = card->findChildren<SinAnimationWidget *>();
    QElapsedTimer clock;
    clock.start();
    for (SinAnimationWidget *w : waves) {
        while (!w->isAnimating() && clock.elapsed() < 2000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

// A picture as the server might hand one for the waiting room: a warm evening gradient.
QString serverPicture(const GalleryContext &c)
{
    const QString path = QDir(c.out).filePath(QStringLiteral("callcards-server-background.png"));
    if (!QFile::exists(path)) {
        QImage image(1600, 900, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 1600, 900);
        gradient.setColorAt(0, QColor(0xf6, 0xa1, 0x5b));
        gradient.setColorAt(1, QColor(0x6b, 0x3f, 0x9e));
        painter.fillRect(image.rect(), gradient);
        painter.end();
        image.save(path);
    }
    return path;
}

void renderCards(const GalleryContext &c)
{
    const QSize area = videoArea(c.scale);

    views::CallWaitingWidget waiting;
    waiting.setFixedSize(area);
    waiting.onSetMeetingNumber(QStringLiteral("Bob Stone"));
    // Shown first: showing follows the screen's own scale, which the picture then replaces.
    waiting.show();
    waiting.updateDpi(c.dpi());
    letWavesMove(&waiting);
    c.save(&waiting, QStringLiteral("callcards_waiting_number"));
    waiting.onSetPeopleNumber(QStringLiteral("3"));
    c.save(&waiting, QStringLiteral("callcards_waiting_queue"));
    waiting.hide();

    models::CCallController *call = models::CCallController::instance();
    call->slotWaitingRoomBackgrounds(std::string(), std::string());
    views::CallWaitingRoomWidget room;
    room.updateQss(c.scale);
    room.setFixedSize(area);
    room.show();
    c.save(&room, QStringLiteral("callcards_waitingroom"));
    call->slotWaitingRoomBackgrounds(serverPicture(c).toStdString(), std::string());
    for (int i = 0; i < 31; ++i)
        room.slotUpdateFadeProgress();
    c.save(&room, QStringLiteral("callcards_waitingroom_fading"));
    for (int i = 0; i < 40; ++i)
        room.slotUpdateFadeProgress();
    c.save(&room, QStringLiteral("callcards_waitingroom_server"));
    call->slotWaitingRoomBackgrounds(std::string(), std::string());
    room.hide();

    views::CallWaitingRoomWidget transfer;
    transfer.updateQss(c.scale);
    transfer.setFixedSize(area);
    transfer.setGroupMeetingModel(QStringLiteral("9001002"));
    transfer.show();
    c.save(&transfer, QStringLiteral("callcards_waitingroom_transfer"));
    transfer.hide();

    views::CallInviteWidget invite;
    invite.setFixedSize(area);
    invite.toShow();
    invite.updateDpi(c.dpi());
    invite.setInviteInfo(false, QStringLiteral("Bob Stone"), QStringLiteral("9001001"));
    letWavesMove(&invite);
    c.save(&invite, QStringLiteral("callcards_invite_meeting"));
    invite.setInviteInfo(true, c.chinese() ? QStringLiteral("王小明") : QStringLiteral("Bob Stone"), QString());
    c.save(&invite, QStringLiteral("callcards_invite_p2p"));
    invite.hide();

    // The ring-back card is nearly transparent: it is shown over the video area's dark background.
    QWidget video;
    video.setObjectName(QStringLiteral("video"));
    video.setAttribute(Qt::WA_StyledBackground);
    video.setStyleSheet(QStringLiteral("#video{background:#1c1e20;}"));
    video.setFixedSize(area);
    auto *ringBack = new views::CallP2pWidget(nullptr);
    ringBack->setParent(&video);
    ringBack->updateQss(c.scale);
    ringBack->setFixedSize(area);
    ringBack->setName(c.chinese() ? QStringLiteral("王小明") : QStringLiteral("Bob Stone"));
    video.show();
    c.save(&video, QStringLiteral("callcards_p2p"));
    video.hide();

    views::CAudioModeWidget audio;
    audio.setScale(c.scale);
    audio.setFixedSize(area);
    audio.show();
    c.save(&audio, QStringLiteral("callcards_audiomode"));
    audio.setWatermark(true, QStringLiteral("Alice Meyer"));
    c.save(&audio, QStringLiteral("callcards_audiomode_watermark"));
    audio.hide();
}

} // namespace

static const GallerySceneRegistrar reg(QStringLiteral("callcards"), [](const GalleryContext &c) {
    renderCards(c);
    if (c.scale > 1.25) {
        GalleryContext twice = c;
        twice.scale = 2.0;
        renderCards(twice);
    }
});

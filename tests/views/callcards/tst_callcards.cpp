// The call cards on their own: what each shows for the texts and states its owner gives it, that each button acts
// as often as it should, the waiting room's cross-fade and cover picture, the peer picture, the audio panel and
// the moving waves. A card closed by the window manager only hides, so its owner can show it again.
#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/settings/clinguist.h"
#include "views/cards/callinvitewidget.h"
#include "views/cards/callp2pwidget.h"
#include "views/cards/callwaitingroomwidget.h"
#include "views/cards/callwaitingwidget.h"
#include "views/cards/caudiomodebutton.h"
#include "views/cards/caudiomodewidget.h"
#include "views/cards/sinanimationwidget.h"

#include <QBuffer>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using namespace zv_app;
using models::CCallController;
using views::CallInviteWidget;
using views::CallP2pWidget;
using views::CallWaitingRoomWidget;
using views::CallWaitingWidget;
using views::CAudioModeWidget;

namespace {

QImage solid(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QColor centreOf(const QPixmap &pixmap)
{
    // The middle pixel stays inside the picture even when it is drawn round, where the corners
    // would be empty.
    const QImage image = pixmap.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// A point of the waiting room's background that no label or button covers.
QColor backgroundOf(QWidget &room)
{
    // grab() renders the widget into a pixmap at once, even if it was never shown, so no window or
    // event loop is needed.
    return room.grab().toImage().pixelColor(6, 6);
}

bool near(const QColor &a, const QColor &b, int tolerance = 12)
{
    // Each channel is compared by itself. The tolerance absorbs the small shifts that smooth
    // scaling and blending cause.
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// Serves one picture over HTTP on the loopback, as the server serves a peer's picture.
class PictureServer : public QTcpServer
{
public:
    explicit PictureServer(const QByteArray &body)
        : m_body(body)
    {
        // Port 0 lets the system choose a free port, so parallel runs do not collide. The chosen
        // number is read back when the address is built.
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the loop takes them until
            // none is left.
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // The reply waits for the blank line that ends the request's headers. What was
                    // asked for does not matter, as there is only one picture to give.
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    // The length lets the client know when the body is complete, and the
                    // connection is announced as closing after this one answer.
                    socket->write(
                        "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: " +
                        QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
                    // This closes the socket once the written bytes have gone out, so the picture
                    // is not cut short.
                    socket->disconnectFromHost();
                });
                // The socket is deleted later because it is still emitting a signal at this point.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/head.png").arg(serverPort()); }

private:
    QByteArray m_body;
};

QByteArray png(const QColor &colour)
{
    // The picture is encoded straight into this array through the buffer, so no file is needed.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    solid(QSize(64, 64), colour).save(&buffer, "PNG");
    return bytes;
}

void writeAppConfig(const QString &folder, const QByteArray &config)
{
    QFile app(folder + QStringLiteral("/app-config.ini"));
    // A failed open returns from this helper alone, before the configuration is reloaded; the
    // calling case goes on.
    QVERIFY(app.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The caller's text follows directly in the [Config] section, so it must consist of whole
    // key=value lines, each with its own line end.
    app.write("[Config]\nURLProtocol=zelvio\n" + config);
    // Closing flushes the text to disk, which must happen before the new instance reads the file.
    app.close();
    // The configuration is a single shared instance, so the old one has to go before the rewritten
    // file can take effect.
    helpers::CAppConfigUtils::releaseInstance();
    helpers::CAppConfigUtils::initInstance(folder);
}

} // namespace

// The cases share the call controller and the application configuration, both process-wide. Cards
// react to the controller while they exist, so a case can drive several at once with one call. A
// case that writes its own configuration puts the empty one back when it ends.
class TstCallCards : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void wavesMoveOnlyWhileShown();
    void waveShapes_data();
    void waveShapes();

    void waitingCardTexts_data();
    void waitingCardTexts();
    void waitingCardHangsUpAndSurvivesClose();
    void waitingCardScales();

    void waitingRoomFadesToTheServerPicture();
    void waitingRoomFallsBackToTheBuiltInPicture();
    void waitingRoomTransferMode();
    void coverPicture_data();
    void coverPicture();

    void invitationLine_data();
    void invitationLine();
    void invitationButtonsActOncePerRing();
    void peerPictureOnlyForPersonToPerson();

    void ringBackCardPassesMouseOnAndScales();

    void audioPanelScalesAndSwitchesBack();
    void audioPanelWatermark_data();
    void audioPanelWatermark();

private:
    // Holds the configuration file and the pictures the cases write; the folder is removed
    // together with the test object.
    QTemporaryDir m_dir;
};

void TstCallCards::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The cards read the configuration, so it must exist before the first of them is built.
    writeAppConfig(m_dir.path(), QByteArray());
    // The converted path is a temporary that lives until the end of this statement, so the pointer
    // is valid for the length of the call only.
    helpers::CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
}

void TstCallCards::wavesMoveOnlyWhileShown()
{
    SinAnimationWidget waves;
    waves.resize(400, 64);
    // Before the first tick only the background is painted: the phase does not move.
    waves.grab();
    // Ticking means that the timer runs; animating means that a first tick has arrived. Before the
    // widget is shown both are false, and the paint above must not have moved the phase.
    QVERIFY(!waves.isAnimating());
    QCOMPARE(waves.phase(), 0.0);
    QVERIFY(!waves.isTicking());
    waves.show();
    QVERIFY(waves.isTicking());
    // The first tick comes from the event loop, which this macro runs while it waits.
    QTRY_VERIFY(waves.isAnimating());
    const double before = waves.phase();
    // The phase advances on painting, by one step per paint. No events are handled between the two
    // reads, so this grab is the only paint that can change it.
    waves.grab();
    QCOMPARE(waves.phase(), before + SinAnimationWidget::kPhaseStep);
    // Hidden, the ticks stop and the phase is kept; shown again it resumes from there.
    waves.hide();
    QVERIFY(!waves.isTicking());
    const double kept = waves.phase();
    waves.show();
    QVERIFY(waves.isTicking());
    // Read before the event loop runs again, so a phase that was reset on showing would be noticed
    // here.
    QCOMPARE(waves.phase(), kept);
}

void TstCallCards::waveShapes_data()
{
    QTest::addColumn<int>("wave");
    QTest::addColumn<int>("x");
    QTest::addColumn<double>("phase");
    QTest::addColumn<double>("expected");
    // Height 64: centre 32. Wave 1 swings a third, wave 2 two thirds, wave 3 the whole half height.
    QTest::newRow("wave 1 at rest") << 1 << 0 << 0.0 << 32.0;
    // 200 pixels are a quarter turn, so a full wave is 800 pixels long. At its peak wave 1 lies a
    // third of 32 below the centre: 32 + 10.67 = 42.67.
    QTest::newRow("wave 1 quarter turn") << 1 << 200 << 0.0 << 32.0 + 32.0 / 3.0;
    QTest::newRow("wave 2 quarter turn") << 2 << 200 << 0.0 << 32.0 + 64.0 / 3.0;
    QTest::newRow("wave 3 quarter turn") << 3 << 200 << 0.0 << 64.0;
    // Waves 1 and 2 take whole radians of the phase only; wave 3 the phase itself.
    QTest::newRow("wave 1 truncated phase") << 1 << 0 << 1.9 << 32.0 + std::sin(-1.0) * 32.0 / 3.0;
    // Here 0.8 already counts as one whole radian, while a plain cut of 0.8 would give 0. Wave 1
    // above moves the other way, with 1.9 giving -1.
    QTest::newRow("wave 2 truncated phase") << 2 << 0 << 0.8 << 32.0 + std::sin(1.0) * 64.0 / 3.0;
    QTest::newRow("wave 3 full phase") << 3 << 0 << 0.8 << 32.0 + std::sin(0.8) * 32.0;
}

void TstCallCards::waveShapes()
{
    QFETCH(int, wave);
    QFETCH(int, x);
    QFETCH(double, phase);
    QFETCH(double, expected);
    // The shape is a static function of wave, x, phase and height, so it can be tested without
    // painting. The tolerance covers floating point noise alone.
    QVERIFY(qAbs(SinAnimationWidget::waveY(wave, x, phase, 64) - expected) < 1e-9);
}

void TstCallCards::waitingCardTexts_data()
{
    // Steps "m:<text>" (meeting number) and "p:<text>" (queue place), then the expected labels.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("numberVisible");
    QTest::addColumn<bool>("queueVisible");
    QTest::addColumn<QString>("numberText");
    QTest::addColumn<QString>("queueText");
    QTest::newRow("number") << QStringList{"m:9001001"} << true << false << "9001001"
                            << "";
    // The queue place is put into a fixed sentence, and showing it hides the meeting number.
    QTest::newRow("queue place") << QStringList{"p:12"} << false << true << ""
                                 << "Waiting...# 12 now";
    // The text is inserted untrimmed, which gives two spaces on either side of the 3.
    QTest::newRow("blanks around the place stay") << QStringList{"p: 3 "} << false << true << ""
                                                  << "Waiting...#  3  now";
    // Three blanks empty the label without hiding it: the visibility set by the first step stays.
    QTest::newRow("blank queue text only clears") << QStringList{"p:12", "p:   "} << false << true << ""
                                                  << "";
    // An empty meeting number is ignored as a whole, so the queue line remains visible with its
    // text.
    QTest::newRow("empty number keeps visibility") << QStringList{"p:4", "m:"} << false << true << ""
                                                   << "Waiting...# 4 now";
    // The number hides the queue line but does not clear it; its old text is still there when
    // read.
    QTest::newRow("last non-empty call decides") << QStringList{"p:4", "m:77"} << true << false << "77"
                                                 << "Waiting...# 4 now";
}

void TstCallCards::waitingCardTexts()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, numberVisible);
    QFETCH(bool, queueVisible);
    QFETCH(QString, numberText);
    QFETCH(QString, queueText);
    CallWaitingWidget card;
    // The card has to be on screen, because isVisible() on a label is false while its window is
    // hidden.
    card.show();
    for (const QString &step : steps) {
        // The two-character prefix selects the setter, and mid(2) passes the rest on unchanged,
        // blanks and empty text included.
        if (step.startsWith(QLatin1String("m:")))
            card.onSetMeetingNumber(step.mid(2));
        else
            card.onSetPeopleNumber(step.mid(2));
    }
    QCOMPARE(card.meetingNumberLabel()->isVisible(), numberVisible);
    QCOMPARE(card.peopleNumberLabel()->isVisible(), queueVisible);
    QCOMPARE(card.meetingNumberLabel()->text(), numberText);
    QCOMPARE(card.peopleNumberLabel()->text(), queueText);
}

void TstCallCards::waitingCardHangsUpAndSurvivesClose()
{
    QWidget owner;
    // QPointer turns null when the object is deleted, which makes an unwanted deletion on close
    // detectable.
    QPointer<CallWaitingWidget> card = new CallWaitingWidget(nullptr);
    // The card is parented with window flags, so it has an owner and is still a window of its own
    // that can be closed.
    card->setParent(&owner, Qt::Tool | Qt::FramelessWindowHint);
    QSignalSpy hangUp(card.data(), &CallWaitingWidget::sigHangUp);
    card->show();
    QTest::mouseClick(card->hangUpButton(), Qt::LeftButton);
    QCOMPARE(hangUp.count(), 1);
    // The window manager's close hides the reused card and never deletes it under its owner.
    QVERIFY(card->close());
    // Deletion on close would be a posted event. Forcing such events out now makes the check below
    // meaningful; without this a pending deletion would go unseen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(card);
    QVERIFY(!card->isVisible());
    card->show();
    QVERIFY(card->isVisible());
}

void TstCallCards::waitingCardScales()
{
    CallWaitingWidget card;
    card.resize(1280, 740);
    card.show();
    // 96 DPI is scale 1, giving the base width of 96 for the button. The step to 144 multiplies it
    // by 1.5.
    card.updateDpi(96);
    QCOMPARE(card.appliedScale(), 1.0);
    QCOMPARE(card.hangUpButton()->width(), 96);
    card.updateDpi(144);
    QCOMPARE(card.appliedScale(), 1.5);
    QCOMPARE(card.hangUpButton()->size(), QSize(144, 144));
    QCOMPARE(card.waveWidget()->maximumHeight(), 96);
    QCOMPARE(card.meetingNumberLabel()->maximumHeight(), 67);
    // The card keeps the size its owner gave it.
    QCOMPARE(card.size(), QSize(1280, 740));
    // The style sheet is rebuilt with the scale filled in, so fonts grow along with the widget
    // sizes.
    QVERIFY(card.styleSheet().contains(QLatin1String("font-size: 48px")));
}

void TstCallCards::waitingRoomFadesToTheServerPicture()
{
    const QString first = m_dir.filePath("server-1.png");
    const QString second = m_dir.filePath("server-2.png");
    // Plain red and green make the shown picture recognisable from one background pixel.
    QVERIFY(solid(QSize(320, 180), Qt::red).save(first));
    QVERIFY(solid(QSize(320, 180), Qt::green).save(second));
    CallWaitingRoomWidget room;
    room.updateQss(1.0);
    room.resize(400, 300);
    QCOMPARE(room.fadeStep(), 1.6);
    // Taken before a server picture arrives, this is the reference for the built-in background.
    const QColor builtIn = backgroundOf(room);

    // The slot is called directly on the shared controller, and the room learns of the picture
    // from there. The room must exist first so that it can react.
    CCallController::instance()->slotWaitingRoomBackgrounds(first.toStdString(), std::string());
    QVERIFY(room.hasServerBackground());
    QVERIFY(room.isFading());
    QCOMPARE(room.fadeProgress(), 0.0);
    // Driven tick by tick: 63 ticks of 1.6 reach the full server picture, and the fade stops there.
    int ticks = 0;
    // The bound of 100 ends the loop if the fade never finishes. 62 ticks of 1.6 give 99.2; the
    // 63rd would give 100.8 and is limited to 100.
    while (room.isFading() && ticks < 100) {
        room.slotUpdateFadeProgress();
        ++ticks;
    }
    QCOMPARE(ticks, 63);
    QCOMPARE(room.fadeProgress(), 100.0);
    QVERIFY(near(backgroundOf(room), Qt::red));
    // Makes sure the red check above means something: the built-in picture must not look red
    // itself.
    QVERIFY(!near(builtIn, Qt::red));

    // A second picture restarts from the built-in one; it is not faded from the first.
    CCallController::instance()->slotWaitingRoomBackgrounds(second.toStdString(), std::string());
    // At progress 0 just the built-in picture is painted, so the red of the first one must be gone
    // at once.
    QCOMPARE(room.fadeProgress(), 0.0);
    QVERIFY(room.isFading());
    QVERIFY(near(backgroundOf(room), builtIn));
    // No event loop runs here, so these calls alone advance the fade.
    for (int i = 0; i < 63; ++i)
        room.slotUpdateFadeProgress();
    QVERIFY(near(backgroundOf(room), Qt::green));
}

void TstCallCards::waitingRoomFallsBackToTheBuiltInPicture()
{
    const QString picture = m_dir.filePath("server-3.png");
    QVERIFY(solid(QSize(320, 180), Qt::blue).save(picture));
    CallWaitingRoomWidget room;
    room.resize(400, 300);
    const QColor builtIn = backgroundOf(room);
    CCallController::instance()->slotWaitingRoomBackgrounds(picture.toStdString(), std::string());
    // The fade is completed first, so that the fallback below starts from a fully shown server
    // picture.
    for (int i = 0; i < 63; ++i)
        room.slotUpdateFadeProgress();
    QVERIFY(near(backgroundOf(room), Qt::blue));
    // A path that loads nothing, and the empty path at the end of a call, give the built-in picture back.
    for (const QString &path : {m_dir.filePath("missing.jpg"), QString()}) {
        CCallController::instance()->slotWaitingRoomBackgrounds(path.toStdString(), std::string());
        // There is no fade back: the progress drops to 0 at once and no timer is left running. The
        // second round repeats this with no server picture present.
        QCOMPARE(room.fadeProgress(), 0.0);
        QVERIFY(!room.isFading());
        QVERIFY(!room.hasServerBackground());
        QVERIFY(near(backgroundOf(room), builtIn));
    }
}

void TstCallCards::waitingRoomTransferMode()
{
    CallWaitingRoomWidget room;
    room.updateQss(1.0);
    room.resize(600, 400);
    room.show();
    const QString standard = room.textLabel()->text();
    QCOMPARE(standard, QStringLiteral("Please hold on, the host is about to permit you to join."));
    // The hang-up area is visible in the normal mode, so its absence further down is the effect of
    // the transfer.
    QVERIFY(room.hangUpArea()->isVisible());
    // A non-empty number switches the room to transfer mode: the text names the target meeting and
    // the hang-up area goes away.
    room.setGroupMeetingModel(QStringLiteral("5678"));
    QVERIFY(room.isGroupMeetingModel());
    QCOMPARE(room.textLabel()->text(), QStringLiteral("You are about to transfer to the meeting 5678."));
    QVERIFY(!room.hangUpArea()->isVisible());
    // Pictures are ignored and none is painted: the style sheet's dark colour shows.
    const QString picture = m_dir.filePath("server-4.png");
    QVERIFY(solid(QSize(320, 180), Qt::yellow).save(picture));
    CCallController::instance()->slotWaitingRoomBackgrounds(picture.toStdString(), std::string());
    QVERIFY(!room.hasServerBackground());
    QVERIFY(!room.isFading());
    // The tolerance is tight because a flat style sheet colour involves no scaling or blending.
    QVERIFY(near(backgroundOf(room), QColor(0x31, 0x31, 0x31), 2));
    // A language change keeps the transfer text with its number.
    emit models::CLinguist::instance()->sigLanguageChanged();
    QCOMPARE(room.textLabel()->text(), QStringLiteral("You are about to transfer to the meeting 5678."));
    // An empty number leaves transfer mode but changes neither the text nor the hidden button.
    room.setGroupMeetingModel(QString());
    QVERIFY(!room.isGroupMeetingModel());
    QCOMPARE(room.textLabel()->text(), QStringLiteral("You are about to transfer to the meeting 5678."));
    QVERIFY(!room.hangUpArea()->isVisible());
}

void TstCallCards::coverPicture_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("card");
    QTest::addColumn<int>("cropX");
    QTest::addColumn<int>("cropY");
    // 1920 x 1080 into 1000 x 1000: f = 0.92593, scaled to 1778 x 1000, the middle 1000 columns.
    QTest::newRow("wide picture, square card") << QSize(1920, 1080) << QSize(1000, 1000) << 389 << 0;
    // The larger ratio wins: 800 / 400 = 2 against 400 / 800 = 0.5. The picture becomes 800 x 1600
    // and the crop starts at (1600 - 400) / 2 = 600.
    QTest::newRow("tall picture, wide card") << QSize(400, 800) << QSize(800, 400) << 0 << 600;
    // Both ratios are 8, so the scaled picture fits exactly and nothing is cut off.
    QTest::newRow("same shape, larger card") << QSize(160, 90) << QSize(1280, 720) << 0 << 0;
}

void TstCallCards::coverPicture()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, card);
    QFETCH(int, cropX);
    QFETCH(int, cropY);
    // A horizontal and a vertical ramp: the shown corner tells where the crop starts in the scaled picture.
    QImage source(picture, QImage::Format_RGB32);
    // Red runs from 0 to 255 from left to right and green from top to bottom, so a pixel's colour
    // gives its position in the source.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            source.setPixel(x, y, qRgb(x * 255 / (picture.width() - 1), y * 255 / (picture.height() - 1), 0));
    const QPixmap cover = CallWaitingRoomWidget::coverPixmap(QPixmap::fromImage(source), card);
    QCOMPARE(cover.size(), card);
    // The larger of the two ratios makes the picture cover the card in both directions; the
    // smaller one would leave bars.
    const double f = qMax(double(card.width()) / picture.width(), double(card.height()) / picture.height());
    const int scaledW = qRound(picture.width() * f), scaledH = qRound(picture.height() * f);
    const QColor corner = cover.toImage().pixelColor(0, 0);
    // For the first row the corner should show red 389 x 255 / 1777 = 55. The tolerance of 3
    // allows for smoothing at the edge.
    QVERIFY2(qAbs(corner.red() - cropX * 255 / (scaledW - 1)) <= 3, qPrintable(QString::number(corner.red())));
    QVERIFY2(qAbs(corner.green() - cropY * 255 / (scaledH - 1)) <= 3, qPrintable(QString::number(corner.green())));
}

void TstCallCards::invitationLine_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<bool>("p2p");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("expected");
    QTest::newRow("meeting with number") << QByteArray() << false << "9001001"
                                         << "is inviting you to join the meeting 9001001";
    // With the number hidden the sentence ends without the trailing space that the next row has.
    QTest::newRow("meeting, number hidden") << QByteArray("ShowDialingNumber=false\n") << false << "9001001"
                                            << "is inviting you to join the meeting";
    // The number is appended after a space even when it is empty, so the space remains.
    QTest::newRow("meeting, empty number") << QByteArray("ShowDialingNumber=true\n") << false << ""
                                           << "is inviting you to join the meeting ";
    // A call between two people names no meeting, whatever number is passed.
    QTest::newRow("person to person") << QByteArray() << true << "9001001"
                                      << "is inviting you";
}

void TstCallCards::invitationLine()
{
    QFETCH(QByteArray, config);
    QFETCH(bool, p2p);
    QFETCH(QString, number);
    QFETCH(QString, expected);
    // The configuration is written before the card is built, so the card can read this row's
    // setting from the start.
    writeAppConfig(m_dir.path(), config);
    CallInviteWidget card;
    card.toShow();
    card.setInviteInfo(p2p, QStringLiteral("Bob"), number);
    QCOMPARE(card.inviterLabel()->text(), QStringLiteral("Bob"));
    QVERIFY(card.inviterLabel()->isVisible());
    QCOMPARE(card.inviteInfoLabel()->text(), expected);
    // Restores the empty configuration, because the shared instance would carry this row's setting
    // into later cases.
    writeAppConfig(m_dir.path(), QByteArray());
}

void TstCallCards::invitationButtonsActOncePerRing()
{
    QWidget owner;
    QPointer<CallInviteWidget> card = new CallInviteWidget(nullptr);
    // Given an owner but kept as a separate window, so that closing it can be tested below.
    card->setParent(&owner, Qt::Tool | Qt::FramelessWindowHint);
    QSignalSpy answer(card.data(), &CallInviteWidget::sigAnswer);
    QSignalSpy hangUp(card.data(), &CallInviteWidget::sigHangUp);
    // Not rung yet: neither button acts.
    card->show();
    // Plain show() does not arm the buttons; toShow() does. A click on a card that is visible but
    // not ringing must not answer or reject anything.
    QTest::mouseClick(card->answerButton(), Qt::LeftButton);
    QTest::mouseClick(card->hangUpButton(), Qt::LeftButton);
    QCOMPARE(answer.count(), 0);
    QCOMPARE(hangUp.count(), 0);
    card->toShow();
    // Each button acts once per ring and has its own guard: the second answer click is ignored,
    // while the first hang-up click after it still counts.
    QTest::mouseClick(card->answerButton(), Qt::LeftButton);
    QTest::mouseClick(card->answerButton(), Qt::LeftButton);
    QTest::mouseClick(card->hangUpButton(), Qt::LeftButton);
    QTest::mouseClick(card->hangUpButton(), Qt::LeftButton);
    QCOMPARE(answer.count(), 1);
    QCOMPARE(hangUp.count(), 1);
    // Closed by the window manager it only hides; the next ring arms both buttons again.
    QVERIFY(card->close());
    // Runs pending deletions now, so that a card deleted on close would show up as a null pointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(card);
    card->toShow();
    QVERIFY(card->isVisible());
    QTest::mouseClick(card->answerButton(), Qt::LeftButton);
    QTest::mouseClick(card->hangUpButton(), Qt::LeftButton);
    // One more of each, for two rings in all, shows that toShow() arms the buttons again.
    QCOMPARE(answer.count(), 2);
    QCOMPARE(hangUp.count(), 2);
}

void TstCallCards::peerPictureOnlyForPersonToPerson()
{
    // The server runs in this thread and answers while the event loop runs, which happens in the
    // waiting check below.
    PictureServer server(png(Qt::red));
    QVERIFY(server.isListening());
    CallInviteWidget meeting;
    CallInviteWidget person;
    CallP2pWidget ringBack;
    // The path shown before a download is the reference for the built-in picture in the later
    // checks.
    const QString builtIn = meeting.shownImagePath();
    // The meeting card gets the same name but not the person-to-person flag, so the flag is what
    // decides between the pictures.
    meeting.setInviteInfo(false, QStringLiteral("Bob"), QStringLiteral("1"));
    person.setInviteInfo(true, QStringLiteral("Bob"), QString());
    QVERIFY(!person.headImageLabel()->pixmap(Qt::ReturnByValue).isNull());
    // The colour of the built-in picture is kept to tell it from the red one that is downloaded.
    const QColor placeholder = centreOf(person.headImageLabel()->pixmap(Qt::ReturnByValue));

    CCallController::instance()->setP2pImage(server.url());
    // The path stays empty until the download has finished, so a filled path is the sign to go on.
    QTRY_VERIFY(!CCallController::instance()->getP2pImgPath().isEmpty());
    const QString downloaded = CCallController::instance()->getP2pImgPath();
    // One download reaches both person-to-person cards through the shared controller, without a
    // call on either card.
    QCOMPARE(person.shownImagePath(), downloaded);
    QCOMPARE(ringBack.shownImagePath(), downloaded);
    QVERIFY(near(centreOf(person.headImageLabel()->pixmap(Qt::ReturnByValue)), Qt::red));
    QVERIFY(near(centreOf(ringBack.headImageLabel()->pixmap(Qt::ReturnByValue)), Qt::red));
    // A meeting invitation never shows a downloaded picture.
    QCOMPARE(meeting.shownImagePath(), builtIn);
    QVERIFY(near(centreOf(meeting.headImageLabel()->pixmap(Qt::ReturnByValue)), placeholder));

    // The next call starts without a picture: the built-in one shows, not the previous caller's face.
    QSignalSpy finished(CCallController::instance(), &CCallController::signal_downloadFinished);
    // This address starts no download that needs waiting for: the finished signal has already come
    // when the call returns, as no events are handled before the count is read.
    CCallController::instance()->setP2pImage(QStringLiteral("ftp://127.0.0.1/none.png"));
    QVERIFY(finished.count() >= 1);
    QCOMPARE(person.shownImagePath(), builtIn);
    QCOMPARE(ringBack.shownImagePath(), builtIn);
    QVERIFY(near(centreOf(person.headImageLabel()->pixmap(Qt::ReturnByValue)), placeholder));

    // A scale change draws the round picture again at the label's new size.
    person.show();
    person.updateDpi(144);
    QCOMPARE(person.headImageLabel()->size(), QSize(192, 192));
    // The label grows to 192 x 192, and the pixmap must be made anew at that size instead of
    // staying at the old one.
    QCOMPARE(person.headImageLabel()->pixmap(Qt::ReturnByValue).size(), QSize(192, 192));
}

void TstCallCards::ringBackCardPassesMouseOnAndScales()
{
    CallP2pWidget card;
    // Setting scale 1 explicitly makes the sizes independent of the screen the test runs on.
    card.updateQss(1.0);
    card.resize(800, 500);
    card.setName(QStringLiteral("Bob Stone"));
    card.show();
    QCOMPARE(card.nameLabel()->text(), QStringLiteral("Bob Stone"));
    // One list for all three signals records their order as well as their number.
    QStringList order;
    connect(&card, &CallP2pWidget::sigMousePress, this,
            [&order](QMouseEvent *e) { order << QStringLiteral("press %1,%2").arg(e->pos().x()).arg(e->pos().y()); });
    connect(&card, &CallP2pWidget::sigMouseMove, this, [&order](QMouseEvent *) { order << QStringLiteral("move"); });
    connect(&card, &CallP2pWidget::sigMouseRelease, this,
            [&order](QMouseEvent *) { order << QStringLiteral("release"); });
    QTest::mousePress(&card, Qt::LeftButton, Qt::NoModifier, QPoint(10, 12));
    // The move is built by hand and sent directly, so it arrives at once and does not depend on
    // the real pointer. The left button is given as held, as in a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 40), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&card, &move);
    QTest::mouseRelease(&card, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    // The press carries the card's own coordinates, 10,12, so a receiver can work out how far a
    // drag has gone.
    QCOMPARE(order, (QStringList{"press 10,12", "move", "release"}));
    QSignalSpy hangUp(&card, &CallP2pWidget::sigHangUp);
    QTest::mouseClick(card.hangUpButton(), Qt::LeftButton);
    QCOMPARE(hangUp.count(), 1);

    // Doubling takes the hang-up button from 96 to 192 and the head picture to 256, while the card
    // keeps the size its owner set.
    card.updateQss(2.0);
    QCOMPARE(card.appliedScale(), 2.0);
    QCOMPARE(card.hangUpButton()->size(), QSize(192, 192));
    QCOMPARE(card.headImageLabel()->pixmap(Qt::ReturnByValue).size(), QSize(256, 256));
    QCOMPARE(card.size(), QSize(800, 500));
    // A scale of 0 counts as 1, so the button returns to 96 x 96 instead of vanishing.
    card.updateQss(0);
    QCOMPARE(card.appliedScale(), 1.0);
    QCOMPARE(card.hangUpButton()->size(), QSize(96, 96));
}

void TstCallCards::audioPanelScalesAndSwitchesBack()
{
    CAudioModeWidget panel;
    panel.resize(900, 600);
    panel.show();
    QCOMPARE(panel.exitButton()->text(), QStringLiteral("Switch to Video"));
    QCOMPARE(panel.exitButton()->size(), QSize(280, 280));
    // 280 x 1.5 = 420, and the caption's font follows with 36 pixels.
    panel.setScale(1.5);
    QCOMPARE(panel.exitButton()->size(), QSize(420, 420));
    QCOMPARE(panel.exitButton()->font().pixelSize(), 36);
    QSignalSpy exit(&panel, &CAudioModeWidget::sigExitAudioMode);
    // A click on the ring itself.
    QTest::mouseClick(panel.exitButton(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 210));
    // The point 4,210 is at the left edge, half way down the 420-pixel button, so the thin ring
    // itself must accept clicks.
    QCOMPARE(exit.count(), 1);
    // The ring is drawn in its gradient at the top and leaves the middle to the caption.
    const QImage button = panel.exitButton()->grab().toImage();
    // Both samples lie 6 pixels inside the button, at the top and at the bottom of the middle
    // column. The wide tolerance allows for the gradient and smoothed edges.
    QVERIFY(near(button.pixelColor(210, 6), QColor(QStringLiteral("#578eff")), 40));
    QVERIFY(near(button.pixelColor(210, 413), QColor(QStringLiteral("#8459ff")), 40));
    int moves = 0;
    connect(&panel, &CAudioModeWidget::sigMouseMove, this, [&moves](QMouseEvent *) { ++moves; });
    // No button is held in this event: the panel must report plain pointer moves too, not just
    // drags.
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&panel, &move);
    QCOMPARE(moves, 1);
}

void TstCallCards::audioPanelWatermark_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("enabled with a name") << true << "Alice Meyer" << true;
    // Blank text leaves the watermark enabled but with nothing to draw, so the setting and the
    // drawing are checked apart.
    QTest::newRow("enabled but blank") << true << "   " << false;
    QTest::newRow("disabled") << false << "Alice Meyer" << false;
}

void TstCallCards::audioPanelWatermark()
{
    QFETCH(bool, enabled);
    QFETCH(QString, text);
    QFETCH(bool, drawn);
    CAudioModeWidget panel;
    panel.resize(900, 600);
    // The button is hidden so that the background alone is compared and the watermark is the one
    // thing that can change it.
    panel.exitButton()->hide();
    // Taken before the watermark is set, as the picture to compare with.
    const QImage plain = panel.grab().toImage();
    panel.setWatermark(enabled, text);
    QCOMPARE(panel.isWatermarkEnabled(), enabled);
    // Drawing needs both the switch and text that is not blank; the enabled state above reports
    // the switch alone.
    QCOMPARE(panel.drawsWatermark(), drawn);
    // Comparing the whole images checks the paint itself: they must differ when a watermark is due
    // and match pixel for pixel otherwise.
    QCOMPARE(panel.grab().toImage() != plain, drawn);
}

QTEST_MAIN(TstCallCards)
#include "tst_callcards.moc"

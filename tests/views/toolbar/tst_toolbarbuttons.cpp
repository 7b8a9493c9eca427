// The painted bar buttons: captions and icons by state, the click that only flips the flag, scaling, the red
// dot and its chat-window rule, and the microphone icon's live level.
#include "models/call/ccallcontroller.h"
#include "views/chat/cchatdlg.h"
#include "views/meeting/toolbar/clayoutmuteimage.h"
#include "views/meeting/toolbar/clayouttoolbarbutton.h"
#include "views/meeting/toolbar/clayouttoolbarhbutton.h"
#include "views/meeting/toolbar/clayouttoolbarmutebutton.h"

#include <QLabel>
#include <QtTest>

using zv_app::models::CCallController;
using zv_app::views::CChatDlg;

namespace {

const QString kMuted = QStringLiteral(":/resources/images/layout-operationbar/icon_mute.svg");
const QString kUnmuted = QStringLiteral(":/resources/images/layout-operationbar/icon_unmute.svg");
const QString kFull = QStringLiteral(":/resources/images/layout-operationbar/icon_unmute_full.svg");
const QString kNormalStyle = QStringLiteral("image: url(:/resources/images/layout-operationbar/icon_share.svg);");
const QString kCheckedStyle = QStringLiteral("image: url(:/resources/images/layout-operationbar/icon_more.svg);");

void click(QWidget *w, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(w, button, Qt::NoModifier, w->rect().center());
}

// The pixels of the full-level icon's fill colour (#47ff65) in each row of a picture.
QVector<int> greenPerRow(const QImage &picture)
{
    QVector<int> rows(picture.height());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.green() > 200 && c.red() < 140 && c.blue() < 160)
                ++rows[y];
        }
    }
    return rows;
}

zv::engine::ZVAudioVolumeInfo volumeInfo(bool remote, int level)
{
    zv::engine::ZVAudioVolumeInfo info;
    info.is_remote = remote;
    info.volume = level;
    return info;
}

} // namespace

class TstToolbarButtons : public QObject
{
    Q_OBJECT
private slots:
    void captionAndIconFollowTheCheckedState_data();
    void captionAndIconFollowTheCheckedState();
    void clickFlipsOnlyTheFlag();
    void rightClickIsNoClick();
    void horizontalButtonTakesTheWidthOfItsContent();
    void scaleSizesEverything_data();
    void scaleSizesEverything();
    void redDotFollowsUnreadMessagesAndTheChatWindow();
    void paintingNeverCreatesTheChatWindow();
    void levelTopFollowsTheLevel_data();
    void levelTopFollowsTheLevel();
    void muteImageDrawsOnlyTheLocalLevelWhileLive();
    void muteButtonPassesStateAndHoverToItsImage();
};

void TstToolbarButtons::captionAndIconFollowTheCheckedState_data()
{
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("showsChecked");
    QTest::newRow("plain, unchecked") << false << false << false;
    QTest::newRow("plain, asked to check") << false << true << false;
    QTest::newRow("checkable, unchecked") << true << false << false;
    QTest::newRow("checkable, checked") << true << true << true;
}

void TstToolbarButtons::captionAndIconFollowTheCheckedState()
{
    QFETCH(bool, checkable);
    QFETCH(bool, checked);
    QFETCH(bool, showsChecked);
    CLayoutToolBarButton v;
    CLayoutToolBarHButton h;
    CLayoutToolBarMuteButton m;
    v.setCheckable(checkable);
    h.setCheckable(checkable);
    m.setCheckable(checkable);
    v.setTexts(QStringLiteral("Enable Video"), QStringLiteral("Stop Video"));
    h.setTexts(QStringLiteral("Enable Video"), QStringLiteral("Stop Video"));
    m.setTexts(QStringLiteral("Unmute"), QStringLiteral("Mute"));
    v.setImages(kNormalStyle, kCheckedStyle);
    h.setImages(kNormalStyle, kCheckedStyle);
    m.setImages(kMuted, kUnmuted, kFull);
    v.setChecked(checked);
    h.setChecked(checked);
    m.setChecked(checked);
    QCOMPARE(v.text(), showsChecked ? QStringLiteral("Stop Video") : QStringLiteral("Enable Video"));
    QCOMPARE(v.imageStyle(), showsChecked ? kCheckedStyle : kNormalStyle);
    QCOMPARE(h.text(), v.text());
    QCOMPARE(h.imageStyle(), v.imageStyle());
    QCOMPARE(m.text(), showsChecked ? QStringLiteral("Mute") : QStringLiteral("Unmute"));
    QCOMPARE(m.muteImage()->isChecked(), showsChecked);
    // The stored flag is what was set, whatever is shown.
    QCOMPARE(v.isChecked(), checked);
}

void TstToolbarButtons::clickFlipsOnlyTheFlag()
{
    CLayoutToolBarButton v;
    CLayoutToolBarMuteButton m;
    for (QWidget *w : {static_cast<QWidget *>(&v), static_cast<QWidget *>(&m)})
        w->resize(56, 56);
    v.setCheckable(true);
    m.setCheckable(true);
    v.setTexts(QStringLiteral("Enable Video"), QStringLiteral("Stop Video"));
    m.setTexts(QStringLiteral("Unmute"), QStringLiteral("Mute"));
    QSignalSpy vClicks(&v, &CLayoutToolBarButton::clicked);
    QSignalSpy mClicks(&m, &CLayoutToolBarMuteButton::clicked);
    click(&v);
    click(&m);
    QCOMPARE(vClicks.count(), 1);
    QCOMPARE(mClicks.count(), 1);
    // Asked for, not yet granted: the caption waits for the owner.
    QVERIFY(v.isChecked());
    QVERIFY(m.isChecked());
    QCOMPARE(v.text(), QStringLiteral("Enable Video"));
    QCOMPARE(m.text(), QStringLiteral("Unmute"));
    QVERIFY(!m.muteImage()->isChecked());
    // The owner sets what the engine did.
    v.setChecked(true);
    m.setChecked(false);
    QCOMPARE(v.text(), QStringLiteral("Stop Video"));
    QCOMPARE(m.text(), QStringLiteral("Unmute"));
    QVERIFY(!m.isChecked());
}

void TstToolbarButtons::rightClickIsNoClick()
{
    CLayoutToolBarButton v;
    v.resize(56, 56);
    v.setCheckable(true);
    QSignalSpy clicks(&v, &CLayoutToolBarButton::clicked);
    QSignalSpy moves(&v, &CLayoutToolBarButton::sigMouseMove);
    click(&v, Qt::RightButton);
    QCOMPARE(clicks.count(), 0);
    QVERIFY(!v.isChecked());
    QTest::mouseMove(&v, QPoint(10, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(12, 12), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&v, &move);
    QVERIFY(moves.count() >= 1);
}

void TstToolbarButtons::horizontalButtonTakesTheWidthOfItsContent()
{
    CLayoutToolBarHButton h;
    h.setTexts(QStringLiteral("Share"), QString());
    const int shortWidth = h.width();
    h.setTexts(QStringLiteral("Stop sharing the whole screen"), QString());
    QVERIFY2(h.width() > shortWidth, qPrintable(QStringLiteral("%1 <= %2").arg(h.width()).arg(shortWidth)));
    // Twice the scale: at least twice the icon and the margins, and still the whole caption.
    const int wideWidth = h.width();
    h.setScale(2.0);
    QVERIFY(h.width() > wideWidth);
    QVERIFY(h.width() >= h.textLabel()->sizeHint().width() + 2 * (32 + 8) + 4);
    // A click flips the flag as the other bar buttons do.
    h.setCheckable(true);
    QSignalSpy clicks(&h, &CLayoutToolBarHButton::clicked);
    click(&h);
    QCOMPARE(clicks.count(), 1);
    QVERIFY(h.isChecked());
}

void TstToolbarButtons::scaleSizesEverything_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("caption");
    QTest::addColumn<int>("font");
    QTest::newRow("1.0") << 1.0 << 32 << 18 << 12;
    QTest::newRow("1.5") << 1.5 << 48 << 27 << 18;
    QTest::newRow("1.25 truncates") << 1.25 << 40 << 22 << 15;
    QTest::newRow("2.0") << 2.0 << 64 << 36 << 24;
    QTest::newRow("0 counts as 1") << 0.0 << 32 << 18 << 12;
    QTest::newRow("negative counts as 1") << -2.0 << 32 << 18 << 12;
}

void TstToolbarButtons::scaleSizesEverything()
{
    QFETCH(double, scale);
    QFETCH(int, icon);
    QFETCH(int, caption);
    QFETCH(int, font);
    CLayoutToolBarButton v;
    CLayoutToolBarHButton h;
    CLayoutToolBarMuteButton m;
    v.setScale(2.5);
    v.setScale(scale);
    h.setScale(scale);
    m.setScale(scale);
    QCOMPARE(v.imageWidget()->size(), QSize(icon, icon));
    QCOMPARE(h.imageWidget()->size(), QSize(icon, icon));
    QCOMPARE(m.muteImage()->size(), QSize(icon, icon));
    QCOMPARE(v.textLabel()->height(), caption);
    QCOMPARE(m.textLabel()->height(), caption);
    const QString px = QStringLiteral("font-size: %1px").arg(font);
    QVERIFY2(v.textLabel()->styleSheet().contains(px), qPrintable(v.textLabel()->styleSheet()));
    QVERIFY2(h.textLabel()->styleSheet().contains(px), qPrintable(h.textLabel()->styleSheet()));
    QVERIFY2(m.textLabel()->styleSheet().contains(px), qPrintable(m.textLabel()->styleSheet()));
    QCOMPARE(v.scale(), scale > 0 ? scale : 1.0);
}

void TstToolbarButtons::redDotFollowsUnreadMessagesAndTheChatWindow()
{
    CLayoutToolBarButton v;
    CLayoutToolBarHButton h;
    QVERIFY(!v.showsRedDot());
    v.setUnreadCount(3);
    h.setUnreadCount(3);
    QVERIFY(v.showsRedDot());
    QVERIFY(h.showsRedDot());
    // The dot is red where it is painted: top right of the icon.
    v.resize(56, 56);
    const QImage withDot = v.grab().toImage();
    QCOMPARE(withDot.pixelColor(50, 6), QColor(Qt::red));

    CChatDlg *chat = CChatDlg::instance();
    chat->show();
    QTRY_VERIFY(chat->isVisible());
    QVERIFY(!v.showsRedDot());
    QVERIFY(!h.showsRedDot());
    QVERIFY(v.grab().toImage().pixelColor(50, 6) != QColor(Qt::red));
    // A pending action (a check-in) shows the dot whatever the chat window does.
    v.setRedDotVisible(true);
    QVERIFY(v.showsRedDot());
    chat->hide();
    v.setRedDotVisible(false);
    v.setUnreadCount(0);
    QVERIFY(!v.showsRedDot());
    CChatDlg::releaseInstance();
}

void TstToolbarButtons::paintingNeverCreatesTheChatWindow()
{
    CChatDlg::releaseInstance();
    QVERIFY(!CChatDlg::existing());
    CLayoutToolBarButton v;
    CLayoutToolBarHButton h;
    v.resize(56, 56);
    h.resize(120, 40);
    v.setUnreadCount(5);
    h.setUnreadCount(5);
    v.grab();
    h.grab();
    QVERIFY(v.showsRedDot());
    QVERIFY(!CChatDlg::existing());
}

void TstToolbarButtons::levelTopFollowsTheLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("top");
    // lo = 3/32 h, hi = 18/32 h: silence draws nothing, the loudest level fills from lo.
    QTest::newRow("silence") << -20 << 32 << 32;
    QTest::newRow("below silence") << -35 << 32 << 32;
    QTest::newRow("just above silence") << -19 << 32 << 17;
    QTest::newRow("middle") << 0 << 32 << 10;
    QTest::newRow("loudest") << 20 << 32 << 3;
    QTest::newRow("above loudest") << 40 << 32 << 3;
    QTest::newRow("loudest at 1.5") << 20 << 48 << 4;
}

void TstToolbarButtons::levelTopFollowsTheLevel()
{
    QFETCH(int, level);
    QFETCH(int, height);
    QFETCH(int, top);
    QCOMPARE(CLayoutMuteImage::levelTop(level, height), top);
}

void TstToolbarButtons::muteImageDrawsOnlyTheLocalLevelWhileLive()
{
    CLayoutMuteImage image;
    image.setImages(kMuted, kUnmuted, kFull);
    image.resize(64, 64);
    image.setChecked(true);
    CCallController *call = CCallController::instance();

    call->slotAudioVolumeIndication(volumeInfo(false, -20));
    const QVector<int> silent = greenPerRow(image.grab().toImage());
    call->slotAudioVolumeIndication(volumeInfo(false, 20));
    const QVector<int> loud = greenPerRow(image.grab().toImage());
    call->slotAudioVolumeIndication(volumeInfo(false, 0));
    const QVector<int> middle = greenPerRow(image.grab().toImage());
    call->slotAudioVolumeIndication(volumeInfo(true, 20));
    const QVector<int> remote = greenPerRow(image.grab().toImage());

    const auto sum = [](const QVector<int> &rows, int from, int to) {
        int n = 0;
        for (int y = from; y < to; ++y)
            n += rows[y];
        return n;
    };
    QCOMPARE(sum(silent, 0, 64), 0);
    QCOMPARE(sum(remote, 0, 64), 0);
    // The full icon fills the capsule from the top at the loudest level, only its lower part at a middle level.
    const int middleTop = CLayoutMuteImage::levelTop(0, 64);
    QVERIFY(sum(loud, 0, middleTop) > 0);
    QCOMPARE(sum(middle, 0, middleTop), 0);
    QVERIFY(sum(middle, middleTop, 64) > 0);
    QVERIFY(sum(loud, 0, 64) > sum(middle, 0, 64));

    // Muted: the muted icon alone, whatever the level.
    call->slotAudioVolumeIndication(volumeInfo(false, 20));
    image.setChecked(false);
    QCOMPARE(sum(greenPerRow(image.grab().toImage()), 0, 64), 0);
    call->slotAudioVolumeIndication(volumeInfo(false, -20));
}

void TstToolbarButtons::muteButtonPassesStateAndHoverToItsImage()
{
    CLayoutToolBarMuteButton m;
    m.setCheckable(true);
    m.resize(56, 56);
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&m, &enter);
    QVERIFY(m.isHovered());
    QVERIFY(m.muteImage()->isHovered());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&m, &leave);
    QVERIFY(!m.muteImage()->isHovered());
    m.setChecked(true);
    QVERIFY(m.muteImage()->isChecked());
    m.setCheckable(false);
    m.setChecked(true);
    QVERIFY(!m.muteImage()->isChecked());
}

QTEST_MAIN(TstToolbarButtons)
#include "tst_toolbarbuttons.moc"

// The toolbar's tip bubbles: their texts, when they show and hide (timer, close, Extend, pending after the toolbar
// hid them), their scaled sizes and the bubble's outline with its triangle.

#include "views/controls/cextendtipswidget.h"
#include "views/controls/cinvitetipswidget.h"
#include "views/controls/cspeechrequesttipswidget.h"

#include "models/settings/clinguist.h"

#include <QLabel>
#include <QLayout>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace zv_app::views;

class TstTipBubbles : public QObject
{
    Q_OBJECT

private slots:
    void raisedHandsText_data();
    void raisedHandsText();
    void extendText();
    void timersAndPendingTips();
    void closeAndExtendEndTheTip();
    void scaledSizes_data();
    void scaledSizes();
    void triangleUnderItsButton();
    void arrowKeepsTheOwnersScaleWhenShown();
    void textKeepsFittingAfterALanguageChange();
};

void TstTipBubbles::raisedHandsText_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << "0 attendee is raising hand.";
    QTest::newRow("one") << 1 << "1 attendee is raising hand.";
    QTest::newRow("two") << 2 << "2 attendees are raising hands.";
    QTest::newRow("many") << 31 << "31 attendees are raising hands.";
}

void TstTipBubbles::raisedHandsText()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    CSpeechRequestTipsWidget tip;
    tip.setCount(count);
    QCOMPARE(tip.label()->text(), text);
}

void TstTipBubbles::extendText()
{
    CExtendTipsWidget tip;
    QCOMPARE(tip.label()->text(),
             QStringLiteral("15 minutes left to the end of the meeting, do you want to extend the meeting time?"));
    tip.setMinutes(5);
    QVERIFY(tip.label()->text().startsWith(QStringLiteral("5 minutes left")));
    QCOMPARE(tip.extendButton()->text(), QStringLiteral("Extend"));
    CInviteTipsWidget invite;
    QCOMPARE(invite.label()->text(), QStringLiteral("Invite more participants."));
}

void TstTipBubbles::timersAndPendingTips()
{
    CExtendTipsWidget extend;
    CInviteTipsWidget invite;
    CSpeechRequestTipsWidget hands;
    const QList<QPair<CTipBubbleBase *, int>> tips = {{&extend, 10000}, {&invite, 5000}, {&hands, 5000}};
    for (const auto &pair : tips) {
        CTipBubbleBase *tip = pair.first;
        QCOMPARE(tip->timer()->interval(), pair.second);
        // Never shown: the toolbar showing again brings nothing.
        tip->showTip(false);
        QVERIFY(!tip->isVisible());
        tip->showTip(true);
        QVERIFY(tip->isVisible() && tip->isPending() && tip->timer()->isActive());
        // The toolbar hides and comes back while the time runs: the tip returns.
        tip->hide();
        tip->showTip(false);
        QVERIFY(tip->isVisible());
        // Time is up: gone, and the toolbar showing again does not bring it back.
        QMetaObject::invokeMethod(tip->timer(), "timeout");
        QVERIFY(!tip->isVisible() && !tip->isPending() && !tip->timer()->isActive());
        tip->showTip(false);
        QVERIFY(!tip->isVisible());
    }
}

void TstTipBubbles::closeAndExtendEndTheTip()
{
    CExtendTipsWidget tip;
    tip.showTip(true);
    QTest::mouseClick(tip.closeButton(), Qt::LeftButton);
    QVERIFY(!tip.isVisible() && !tip.isPending());

    tip.showTip(true);
    QList<bool> visibleWhenEmitted;
    connect(&tip, &CExtendTipsWidget::sigConfExtend, this, [&] { visibleWhenEmitted << tip.isVisible(); });
    QTest::mouseClick(tip.extendButton(), Qt::LeftButton);
    QCOMPARE(visibleWhenEmitted, QList<bool>{false});
    QVERIFY(!tip.isPending());
    tip.showTip(false);
    QVERIFY(!tip.isVisible());
}

void TstTipBubbles::scaledSizes_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("extend");
    QTest::addColumn<int>("height");
    QTest::newRow("zero as one") << 0.0 << QSize(280, 136) << 48;
    QTest::newRow("negative as one") << -2.0 << QSize(280, 136) << 48;
    QTest::newRow("one and a half") << 1.5 << QSize(420, 204) << 72;
    QTest::newRow("two") << 2.0 << QSize(560, 272) << 96;
}

void TstTipBubbles::scaledSizes()
{
    QFETCH(double, scale);
    QFETCH(QSize, extend);
    QFETCH(int, height);
    CExtendTipsWidget tip;
    tip.updateQss(scale);
    // The designed size, taller only as far as the whole text needs.
    QCOMPARE(tip.width(), extend.width());
    QVERIFY(tip.height() >= extend.height());
    tip.layout()->activate();
    QVERIFY2(tip.label()->height() >= tip.label()->heightForWidth(tip.label()->width()),
             qPrintable(QStringLiteral("%1 < %2")
                            .arg(tip.label()->height())
                            .arg(tip.label()->heightForWidth(tip.label()->width()))));
    const double s = scale > 0 ? scale : 1.0;
    QCOMPARE(tip.extendButton()->size(), QSize(int(88 * s), int(32 * s)));
    QCOMPARE(tip.closeButton()->size(), QSize(int(28 * s), int(28 * s)));
    QVERIFY(!tip.styleSheet().isEmpty());
    CInviteTipsWidget invite;
    invite.updateQss(scale);
    QCOMPARE(invite.height(), height);
    // Wide enough for the whole text in the scaled font.
    QCOMPARE(invite.label()->font().pixelSize(), int(14 * s));
    QVERIFY(invite.width() >= invite.label()->sizeHint().width() + 2 * int(12 * s));
    CSpeechRequestTipsWidget hands;
    hands.updateQss(scale);
    QCOMPARE(hands.height(), height);
    QCOMPARE(hands.layout()->contentsMargins(), QMargins(int(12 * s), int(8 * s), int(12 * s), int(18 * s)));
}

void TstTipBubbles::triangleUnderItsButton()
{
    CExtendTipsWidget extend;
    extend.updateQss(1.5);
    const QPainterPath path = extend.bubblePath();
    // The triangle's tip: at the bottom edge, under x = 212 x scale, and nowhere else on that row.
    const double bottom = extend.height() - 0.8;
    QVERIFY(path.contains(QPointF(318, bottom)));
    QVERIFY(!path.contains(QPointF(210, bottom)));
    QVERIFY(!path.contains(QPointF(140, extend.height() - 4)));
    QVERIFY(path.contains(QPointF(140, 150)));

    CInviteTipsWidget invite;
    invite.updateQss(1.0);
    const QPainterPath centred = invite.bubblePath();
    const double middle = invite.width() / 2;
    QVERIFY(centred.contains(QPointF(middle, 47.2)));
    QVERIFY(!centred.contains(QPointF(middle - 40, 47.2)));
    QVERIFY(centred.contains(QPointF(middle - 40, 20)));
}

void TstTipBubbles::arrowKeepsTheOwnersScaleWhenShown()
{
    // The owner's scale is the bar's; showing the tip on a screen of its own dpi (96 here) must neither move the
    // arrow nor shrink the bubble.
    for (double scale : {1.5, 2.0}) {
        CExtendTipsWidget extend;
        extend.setAttribute(Qt::WA_DontShowOnScreen);
        extend.updateQss(scale);
        extend.showTip(true);
        QVERIFY(extend.isVisible());
        QCOMPARE(extend.arrowX(), int(212 * scale));
        QCOMPARE(extend.width(), int(280 * scale));
        QVERIFY(extend.height() >= int(136 * scale));
        QVERIFY(extend.bubblePath().contains(QPointF(int(212 * scale), extend.height() - 0.8)));
    }
}

void TstTipBubbles::textKeepsFittingAfterALanguageChange()
{
    // The bar sizes its tips once, in the language of that moment; a change to a language whose text needs more
    // lines must make the bubble taller, not cut the text.
    using zv_app::models::CLinguist;
    CLinguist::setTranslationsDirForTest(qEnvironmentVariable("QV_BIN_DIR") + "/translations");
    CLinguist::instance()->changeLanguage(CLinguist::ZH_CN, false);
    CExtendTipsWidget tip;
    tip.setAttribute(Qt::WA_DontShowOnScreen);
    tip.updateQss(1.0);
    tip.setMinutes(10);
    const QString chinese = tip.label()->text();
    CLinguist::instance()->changeLanguage(CLinguist::EN_US, false);
    QVERIFY(tip.label()->text() != chinese);
    tip.showTip(true);
    tip.layout()->activate();
    QVERIFY2(tip.label()->height() >= tip.label()->heightForWidth(tip.label()->width()),
             qPrintable(QStringLiteral("%1 < %2")
                            .arg(tip.label()->height())
                            .arg(tip.label()->heightForWidth(tip.label()->width()))));
}

QTEST_MAIN(TstTipBubbles)
#include "tst_tipbubbles.moc"

// The status strip, its blinking recording icon and the warning banner.
#include "custom_controls/cclickedlabel.h"
#include "models/settings/clinguist.h"
#include "views/meeting/titlebar/clayoutstatusdlg.h"
#include "views/meeting/titlebar/clayoutwarningdlg.h"
#include "views/meeting/titlebar/recanimationlabel.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimerEvent>
#include <QTranslator>
#include <QtTest>

using namespace zv_app;
using views::CLayoutStatusDlg;
using views::CLayoutWarningDlg;

namespace {

// A language of the test's own for the speaker line.
class SpeakerTranslator : public QTranslator
{
public:
    // A null QString means "not translated here", so Qt goes on to other translators and finally
    // to the source text. Comparing the end of the context accepts the class name with its
    // namespaces in front.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (QByteArray(context).endsWith("CLayoutStatusDlg") && QByteArray(source) == "%1 is speaking")
            return QStringLiteral("%1 正在讲话");
        return QString();
    }
    // A QTranslator with no file loaded counts as empty, and installTranslator() then sends no
    // language change event. Answering false makes this one count as a full translator.
    bool isEmpty() const override { return false; }
};

} // namespace

class TstLayoutStatusDlg : public QObject
{
    Q_OBJECT
private slots:
    void newStripShowsNothing();
    void eachAreaFollowsItsSetter_data();
    void eachAreaFollowsItsSetter();
    void speakerNameDecidesTheSpeakerArea_data();
    void speakerNameDecidesTheSpeakerArea();
    void onlyLeftClickCancelsThePin();
    void languageChangeKeepsTheSpeaker();
    void recordingIconDarkensInTenSteps();
    void recordingTimerRunsOnlyWhileShown();
    void bannerShowsOnlyWhenNeeded();
    void closedBannerStaysAwayUntilTheNextLoss();
};

// isHidden() looks at a widget's own hidden flag. isVisible() would be false for every area here
// just because the strip itself is never shown.
void TstLayoutStatusDlg::newStripShowsNothing()
{
    CLayoutStatusDlg strip;
    QVERIFY(!strip.hasContent());
    for (QWidget *area : {strip.recordArea(), strip.liveArea(), strip.speakerArea(), strip.cancelPinnedVideoArea()})
        QVERIFY2(area->isHidden(), qPrintable(area->objectName()));
}

void TstLayoutStatusDlg::eachAreaFollowsItsSetter_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("recording") << 0;
    QTest::newRow("live") << 1;
    QTest::newRow("pinned") << 2;
}

void TstLayoutStatusDlg::eachAreaFollowsItsSetter()
{
    QFETCH(int, which);
    CLayoutStatusDlg strip;
    // One setter per row, chosen by number, so that the same checks run for all three areas.
    const auto set = [&](bool on) {
        if (which == 0)
            strip.setRecording(on);
        else if (which == 1)
            strip.setLiveOn(on);
        else
            strip.setCancelPinnedVideoVisible(on);
    };
    // The order must match the numbers in the data rows, since the loop compares the index with
    // "which".
    QWidget *areas[] = {strip.recordArea(), strip.liveArea(), strip.cancelPinnedVideoArea()};
    set(true);
    QVERIFY(strip.hasContent());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(!areas[i]->isHidden(), i == which);
    QVERIFY(strip.speakerArea()->isHidden());
    set(false);
    QVERIFY(!strip.hasContent());
    QVERIFY(areas[which]->isHidden());
}

void TstLayoutStatusDlg::speakerNameDecidesTheSpeakerArea_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("shown");
    QTest::newRow("a name") << QStringLiteral("Ada") << true;
    // Blanks count as a name: the text is not trimmed before deciding whether to show the area.
    QTest::newRow("only blanks") << QStringLiteral("   ") << true;
    QTest::newRow("empty") << QString(QLatin1String("")) << false;
    QTest::newRow("null") << QString() << false;
}

void TstLayoutStatusDlg::speakerNameDecidesTheSpeakerArea()
{
    QFETCH(QString, name);
    QFETCH(bool, shown);
    CLayoutStatusDlg strip;
    // Starts from a shown speaker, so the rows without a name prove that the area is cleared again
    // and not merely never shown.
    strip.setSpeakerName(QStringLiteral("Bruno"));
    QVERIFY(strip.hasContent());
    strip.setSpeakerName(name);
    QCOMPARE(!strip.speakerArea()->isHidden(), shown);
    QCOMPARE(strip.hasContent(), shown);
    if (shown)
        QCOMPARE(strip.speakerText(), QStringLiteral("%1 is speaking").arg(name));
}

void TstLayoutStatusDlg::onlyLeftClickCancelsThePin()
{
    CLayoutStatusDlg strip;
    strip.setCancelPinnedVideoVisible(true);
    QSignalSpy cancel(&strip, &CLayoutStatusDlg::sigCancelPinnedVideoClicked);
    // Both other buttons are tried before the left one, so the count of 0 shows that neither of
    // them triggers the signal.
    QTest::mouseClick(strip.cancelPinnedLabel(), Qt::RightButton);
    QTest::mouseClick(strip.cancelPinnedLabel(), Qt::MiddleButton);
    QCOMPARE(cancel.count(), 0);
    QTest::mouseClick(strip.cancelPinnedLabel(), Qt::LeftButton);
    QCOMPARE(cancel.count(), 1);
}

void TstLayoutStatusDlg::languageChangeKeepsTheSpeaker()
{
    CLayoutStatusDlg strip;
    strip.setSpeakerName(QStringLiteral("Ada"));
    SpeakerTranslator chinese;
    QCoreApplication::installTranslator(&chinese);
    // The signal is sent by hand, as no language is really switched. The strip has to rebuild the
    // line from the stored name, because the finished text could not be translated again.
    emit models::CLinguist::instance()->sigLanguageChanged();
    QCOMPARE(strip.speakerText(), QStringLiteral("Ada 正在讲话"));
    QCoreApplication::removeTranslator(&chinese);
    emit models::CLinguist::instance()->sigLanguageChanged();
    QCOMPARE(strip.speakerText(), QStringLiteral("Ada is speaking"));
}

void TstLayoutStatusDlg::recordingIconDarkensInTenSteps()
{
    RecAnimationLabel label;
    label.resize(16, 16);
    label.grab(); // before the first tick: the plain label only
    QCOMPARE(label.lastVeilAlpha(), -1);
    // A timer event made by hand starts the animation without waiting for the real timer.
    QTimerEvent tick(0);
    QCoreApplication::sendEvent(&label, &tick);
    QVERIFY(label.isAnimating());
    // Every painting advances the veil one step, whatever asked for it.
    QList<int> alphas;
    for (int i = 0; i < 12; ++i) {
        label.grab();
        alphas << label.lastVeilAlpha();
    }
    // Step n of ten gives 255 * n / 10, cut to a whole number: 25, 51, 76 and so on up to 255.
    // After the tenth step comes 0, so a cycle has eleven paintings and the twelfth is at 25
    // again.
    QCOMPARE(alphas, (QList<int>{25, 51, 76, 102, 127, 153, 178, 204, 229, 255, 0, 25}));
    // At the last step the veil covers the icon completely; at the next it is gone and the red dot shows.
    QImage picture;
    // The list above ended at step 1, so nine more paintings lead to step 10. Adding a grab() in
    // between would shift every later check.
    for (int i = 0; i < 9; ++i)
        picture = label.grab().toImage();
    QCOMPARE(label.lastVeilAlpha(), 255);
    QCOMPARE(qRed(picture.pixel(8, 8)), 0);
    picture = label.grab().toImage();
    QCOMPARE(label.lastVeilAlpha(), 0);
    // A threshold rather than an exact red, which leaves room for smoothing and for the shade of
    // the icon.
    QVERIFY(qRed(picture.pixel(8, 8)) > 180);
}

void TstLayoutStatusDlg::recordingTimerRunsOnlyWhileShown()
{
    RecAnimationLabel label;
    label.resize(16, 16);
    QVERIFY(!label.isTimerRunning());
    label.show();
    QVERIFY(label.isTimerRunning());
    // Here the real timer has to fire, so the test waits for its first tick instead of sending
    // one.
    QTRY_VERIFY(label.isAnimating());
    label.hide();
    QVERIFY(!label.isTimerRunning());
    label.show();
    QVERIFY(label.isTimerRunning());
}

void TstLayoutStatusDlg::bannerShowsOnlyWhenNeeded()
{
    QWidget host;
    // The host owns the banner and deletes it at the end of the test.
    auto *banner = new CLayoutWarningDlg(&host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QVERIFY(banner->isHidden());
    QCOMPARE(banner->textLabel()->text(), QStringLiteral("Network is down, reconnecting..."));
    banner->showIfNeeded();
    QVERIFY(banner->isHidden());
    banner->setNeedShow(true);
    QVERIFY(banner->isHidden()); // the flag alone shows nothing
    banner->showIfNeeded();
    QVERIFY(banner->isVisible());
    // Without the flag it does not hide a banner already shown.
    banner->setNeedShow(false);
    // showIfNeeded() can show but never hide, so clearing the flag must not be relied on to remove
    // a banner.
    banner->showIfNeeded();
    QVERIFY(banner->isVisible());
    QVERIFY(!banner->isWindow());
}

void TstLayoutStatusDlg::closedBannerStaysAwayUntilTheNextLoss()
{
    QWidget host;
    auto *banner = new CLayoutWarningDlg(&host);
    host.show();
    banner->setNeedShow(true);
    banner->showIfNeeded();
    QVERIFY(banner->isVisible());
    banner->closeButton()->click();
    QVERIFY(banner->isHidden());
    // Closing also clears the flag. Otherwise the next showIfNeeded() would bring back a banner
    // the user had just dismissed.
    QVERIFY(!banner->needShow());
    banner->showIfNeeded();
    QVERIFY(banner->isHidden());
    banner->setNeedShow(true);
    banner->showIfNeeded();
    QVERIFY(banner->isVisible());
}

QTEST_MAIN(TstLayoutStatusDlg)
#include "tst_layoutstatusdlg.moc"

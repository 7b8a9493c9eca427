// What the self-rendered layout manager lays over its video, in a meeting of the stand-in engines: the
// conference's banner with its styling, switched on and off, and the live captions brought over the manager and
// kept above its toolbar.

#include "engines/zvsdk/zvsimcontrol.h"
#include "models/engine/celoginmanager.h"
#include "models/engine/czvsdkmanager.h"
#include "support/scenariofixture.h"
#include "views/meeting/overlays/cmeetingoverlays.h"
#include "views/meeting/overlays/cmessageoverlaywidget.h"
#include "views/meeting/overlays/ocrtextdlg.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using namespace zv_app::models;
using namespace zv_app::views;

namespace {

// Joins one meeting of the simulated engine and checks what CMeetingOverlays then lays over the
// window it is given. The engine and the joined meeting last for the whole run, set up in
// initTestCase(), while init() builds a fresh manager, toolbar and overlays before each test
// function. A test scripts a banner or a caption through control(), the engine delivers it as
// conference data, and the QTRY macros keep the event loop turning until the overlay has it. Calls
// made straight on the overlays or the toolbar are checked at once, without waiting.
zv::engine::IZVEngine *g_engine = nullptr;

// Keeps a copy of the pointer on its way to CZVSdkManager, so that control() scripts the very
// engine the manager uses.
zv::engine::IZVEngine *createEngine()
{
    g_engine = ::createZVEngine();
    return g_engine;
}

void deleteEngine(zv::engine::IZVEngine *engine)
{
    ::deleteZVEngine(engine);
    // The pointer is dead from here on; clearing it keeps control() from handing a deleted engine
    // on.
    g_engine = nullptr;
}

// Of use only while the SDK manager holds an engine, between createEngine() and deleteEngine().
zvsim::IZVControl *control()
{
    return zvsdkTestControl(g_engine);
}

} // namespace

class TstMeetingOverlays : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void bannerFollowsTheConference();
    void bannerWithoutStylingUsesReadableDefaults();
    void bannerHidesWithTheManagerAndGoesAtCallEnd();
    void captionsComeOverTheManagerAboveTheToolbar();

private:
    QTemporaryDir m_dir;
    QWidget *m_manager = nullptr;
    QWidget *m_toolbar = nullptr;
    CMeetingOverlays *m_overlays = nullptr;
};

void TstMeetingOverlays::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(!qv_test::installScenario(m_dir.path(), R"({"clock": "realtime", "blockingLatencyMs": 0,
        "localDeviceId": 20001, "meetings": [{"number": "9001001", "title": "Weekly review", "participants": [
            {"name": "Alice", "deviceId": 3001}]}]})")
                 .isEmpty());
    // The factory goes in before the manager exists, so the engine it gets is the one g_engine
    // remembers.
    CZVSdkManager::setEngineFactory(&createEngine, &deleteEngine);
    CZVSdkManager::initInstance();
    QCOMPARE(CZVSdkManager::instance()->initialize(m_dir.path().toUtf8().constData(), "halcyrarc"), 0);
    CELoginManager::setFactsProvider([] {
        CELoginManager::SessionFacts facts;
        // The same id as localDeviceId in the scenario, so the login manager and the engine agree
        // on who the local participant is.
        facts.deviceId = 20001;
        facts.displayName = QStringLiteral("Guest");
        return facts;
    });
    g_eLoginManager.initialize();
    QVERIFY(CZVSdkManager::instance()->joinConferenceWithLocation("127.0.0.1", 443, "9001001", 1,
                                                                  QStringLiteral("Guest"), ""));
    // A successful return from the join call is not enough: the test functions need a connected
    // call, so setup ends only when the flag is up.
    QTRY_VERIFY(g_eLoginManager.m_eConnectFlag);
}

void TstMeetingOverlays::cleanupTestCase()
{
    // After a call ends the captions have no parent, so no manager's deletion takes them along;
    // the one instance has to be deleted by hand, and while the login and SDK managers still
    // exist.
    delete OCRTextDlg::existingInstance();
    CELoginManager::releaseinstance();
    CZVSdkManager::releaseInstance();
    CZVSdkManager::setEngineFactory(nullptr, nullptr);
    CELoginManager::setFactsProvider({});
}

void TstMeetingOverlays::init()
{
    m_manager = new QWidget;
    m_manager->setGeometry(40, 30, 1000, 600);
    m_toolbar = new QWidget(m_manager);
    // The toolbar fills the bottom of the 600 pixel manager: 536 + 64 = 600. Its height is the
    // offset the captions test expects.
    m_toolbar->setGeometry(0, 536, 1000, 64);
    m_overlays = new CMeetingOverlays(m_manager, m_toolbar);
    m_manager->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_manager));
}

void TstMeetingOverlays::cleanup()
{
    delete m_manager;
    m_manager = nullptr;
    // Objects given to deleteLater() wait for an event loop; flushing them here keeps one test's
    // widgets from living on into the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TstMeetingOverlays::bannerFollowsTheConference()
{
    QVERIFY(control()->script("", "banner", R"({"text": "Board meeting at four", "textColor": "#ffcc00",
        "backgroundColor": "#102030", "fontSize": 18, "speed": 5, "repeat": 2, "position": 0,
        "transparency": 0})"));
    QTRY_VERIFY(m_overlays->banner());
    CMessageOverlayWidget *banner = m_overlays->banner();
    QCOMPARE(banner->text(), QStringLiteral("Board meeting at four"));
    QCOMPARE(banner->textColor(), QColor(0xff, 0xcc, 0x00));
    QCOMPARE(banner->backgroundColor(), QColor(0x10, 0x20, 0x30));
    // Transparency runs opposite to opacity: 0 in the script means fully opaque, alpha 255.
    QCOMPARE(banner->opacityAlpha(), 255);
    QCOMPARE(banner->repeatCount(), 2);
    QCOMPARE(banner->label()->font().pointSize(), 18);
    QVERIFY(banner->isScrolling() && banner->isVisible());
    // Position 0 counts from the bottom: the banner lies on the manager's lower edge, 2 pixels in from each side.
    const QPoint origin = m_manager->mapToGlobal(QPoint(0, 0));
    QCOMPARE(banner->pos(), QPoint(origin.x() + 2, origin.y() + 600 - banner->height()));
    QCOMPARE(banner->width(), 996);
    // The manager grows: the banner follows.
    m_manager->resize(1200, 700);
    // Resizing alone is not relied on here; the explicit call makes the overlays measure the
    // manager again. The width becomes 1200 - 2 * 2 = 1196.
    m_overlays->updatePositions();
    QCOMPARE(banner->width(), 1196);
    QCOMPARE(banner->y(), origin.y() + 700 - banner->height());

    // A new banner while one shows restyles the same one.
    QVERIFY(control()->script("", "banner", R"({"text": "Moved to five", "transparency": 50, "position": 100})"));
    QTRY_COMPARE(banner->text(), QStringLiteral("Moved to five"));
    QCOMPARE(m_overlays->banner(), banner);
    // Transparency 50 leaves 50 percent opacity: 255 * 50 / 100 = 127.5, cut to 127.
    QCOMPARE(banner->opacityAlpha(), 127);
    // Position 100 is the manager's upper edge. The conference counts from the bottom, the
    // opposite of CMessageOverlayWidget::setVerticalPosition(), where 0 is the top.
    QCOMPARE(banner->y(), origin.y());

    // Switched off: the banner goes.
    QPointer<CMessageOverlayWidget> gone = banner;
    // An empty text is the conference's way of switching the banner off.
    QVERIFY(control()->script("", "banner", R"({"text": ""})"));
    QTRY_VERIFY(!m_overlays->banner());
    // banner() is already null, but the widget itself may still be waiting for its deferred
    // deletion; this carries it out so that the QPointer can show it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(gone.isNull());
}

void TstMeetingOverlays::bannerWithoutStylingUsesReadableDefaults()
{
    // This command carries bare text instead of JSON, so no colour or opacity comes with it and
    // the overlay has to fill them in.
    QVERIFY(control()->script("", "overlay", "Plain notice"));
    QTRY_VERIFY(m_overlays->banner());
    CMessageOverlayWidget *banner = m_overlays->banner();
    QCOMPARE(banner->textColor(), QColor(Qt::white));
    QCOMPARE(banner->backgroundColor(), QColor(Qt::black));
    QCOMPARE(banner->opacityAlpha(), 255);
    QVERIFY(banner->label()->styleSheet().contains(QStringLiteral("color: rgb(255, 255, 255)")));
}

void TstMeetingOverlays::bannerHidesWithTheManagerAndGoesAtCallEnd()
{
    // Repeat 0 scrolls without end, so the banner cannot finish and hide by itself; when it
    // vanishes below, the manager's hiding is the reason.
    QVERIFY(control()->script("", "banner", R"({"text": "Stay tuned", "repeat": 0, "speed": 2})"));
    QTRY_VERIFY(m_overlays->banner());
    CMessageOverlayWidget *banner = m_overlays->banner();
    QVERIFY(banner->isVisible());
    m_overlays->onManagerHidden();
    QVERIFY(!banner->isVisible());
    m_overlays->onManagerShown();
    QVERIFY(banner->isVisible());
    m_overlays->onCallEnded();
    QVERIFY(!m_overlays->banner());
}

void TstMeetingOverlays::captionsComeOverTheManagerAboveTheToolbar()
{
    QVERIFY(control()->script("", "caption", "Thanks everyone"));
    // The dialog may not exist until the first caption arrives, so the pointer is tested before
    // its visibility on each try.
    QTRY_VERIFY(OCRTextDlg::existingInstance() && OCRTextDlg::existingInstance()->isVisible());
    OCRTextDlg *captions = OCRTextDlg::existingInstance();
    QCOMPARE(captions->parentWidget(), m_manager);
    QVERIFY(captions->isActive());
    QCOMPARE(captions->m_nBottomOffset, 64);
    QCOMPARE(m_overlays->captionBottomOffset(), 64);
    QCOMPARE(captions->size(), QSize(666, 428));
    // The toolbar hides: the offset falls to zero and the overlay is placed anew.
    m_toolbar->hide();
    // Read with no wait in between: the overlays react to the toolbar's hide and show while those
    // calls run.
    QCOMPARE(captions->m_nBottomOffset, 0);
    m_toolbar->show();
    QCOMPARE(captions->m_nBottomOffset, 64);
    QTRY_VERIFY(captions->originals().size() == 1 &&
                captions->originals().at(0).finalText == QStringLiteral("Thanks everyone"));

    m_overlays->onManagerHidden();
    // Hidden but still active: that difference is what lets onManagerShown() bring the captions
    // back, whereas onCallEnded() ends both states.
    QVERIFY(!captions->isVisible() && captions->isActive());
    m_overlays->onManagerShown();
    QVERIFY(captions->isVisible());

    // The call ends: captions close and leave the manager, which may go away without them.
    m_overlays->onCallEnded();
    QVERIFY(!captions->isActive() && !captions->isVisible());
    QVERIFY(!captions->parentWidget());
    QVERIFY(captions->originals().isEmpty());
}

QTEST_MAIN(TstMeetingOverlays)
#include "tst_meetingoverlays.moc"

// The speaker volume bar against the stand-in engine: engine volumes shown on the 0-100 slider, user changes
// written back with the mute state kept, the engine's volume events followed except while the user drags, and the
// groove click and wheel behaviour of the slider.

#include "engines/zvsdk/zvsimcontrol.h"
#include "models/engine/czvsdkmanager.h"
#include "support/scenariofixture.h"
#include "views/controls/ccontrolvolumewidget.h"

#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <QtTest>

using namespace zv_app::models;
using namespace zv_app::views;
using namespace zv::engine;

namespace {

// The engine the manager made through createEngine(), kept so that the tests can reach its
// zvsdkTestControl(). It is null until the factory has run and again after deleteEngine(), so the
// tests must not use it outside that span.
IZVEngine *g_engine = nullptr;

IZVEngine *createEngine()
{
    g_engine = ::createZVEngine();
    return g_engine;
}

void deleteEngine(IZVEngine *engine)
{
    ::deleteZVEngine(engine);
    g_engine = nullptr;
}

// The engine's mute flag is a number, so the bool becomes 1 or 0. The value is on the engine's own
// scale, where 1.2 is full volume.
ZVVolume volume(bool mute, float value)
{
    ZVVolume v;
    v.mute = mute ? 1 : 0;
    v.volume = value;
    return v;
}

// The handle's place depends on the style, so the style is asked with an option filled by hand;
// QSlider's own initStyleOption() is protected and cannot be called from here.
QRect handleRect(QSlider *slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
}

} // namespace

// One engine serves the whole class, while init() gives each test a new popup on an unmuted
// speaker at 0.6, which is 50 on the slider. A test then changes one side, popup or engine, and
// reads the other.
class TstVolumePopup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void engineVolumeOnTheSlider_data();
    void engineVolumeOnTheSlider();
    void userChangesReachTheEngine();
    void muteButtonKeepsTheVolume();
    void engineEventsAreFollowedOnlyForTheSpeakerAndNotWhileDragging();
    void grooveClickJumpsAndHandleDragDoesNot();
    void wheelNotchMovesOneStep();

private:
    QTemporaryDir m_dir;
    CControlVolumeWidget *m_popup = nullptr;
};

void TstVolumePopup::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(!qv_test::installScenario(m_dir.path(), R"({"clock": "realtime", "blockingLatencyMs": 0})").isEmpty());
    // The factory has to be in place before initInstance(), which is where the engine gets
    // created.
    CZVSdkManager::setEngineFactory(&createEngine, &deleteEngine);
    CZVSdkManager::initInstance();
    QVERIFY(g_engine);
}

void TstVolumePopup::cleanupTestCase()
{
    // Released while deleteEngine() is still installed, so the engine goes through the partner of
    // the function that made it.
    CZVSdkManager::releaseInstance();
    CZVSdkManager::setEngineFactory(nullptr, nullptr);
}

void TstVolumePopup::init()
{
    // The old popup goes before the speaker is reset, so it cannot react to the reset.
    delete m_popup;
    ZVVolume start = volume(false, 0.6f);
    QVERIFY(CZVSdkManager::instance()->setVolume(ZV_DEVICE_SPEAKER, start));
    // Setting the volume raises an event. Draining the engine and then the Qt queue before the new
    // popup exists keeps a late 0.6 from moving its slider in the middle of a test.
    QVERIFY(zvsdkTestControl(g_engine)->waitIdle());
    QCoreApplication::processEvents();
    m_popup = new CControlVolumeWidget(1.0);
    const ZVVolume v = CZVSdkManager::instance()->getVolume(ZV_DEVICE_SPEAKER);
    m_popup->setVolume(v.mute != 0, v.volume);
    m_popup->show();
    // The mouse tests use positions inside the slider, which need a window that is laid out and on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_popup));
}

void TstVolumePopup::engineVolumeOnTheSlider_data()
{
    QTest::addColumn<float>("engine");
    QTest::addColumn<int>("slider");
    // The slider shows value / 1.2 * 100, rounded and held to 0-100. So 1.5 would be 125 and is
    // cut to 100, and 0.0066 gives 0.55, which rounds to 1 where cutting off would give 0.
    QTest::newRow("full") << 1.2f << 100;
    QTest::newRow("half") << 0.6f << 50;
    QTest::newRow("above full") << 1.5f << 100;
    QTest::newRow("zero") << 0.0f << 0;
    QTest::newRow("below zero") << -0.3f << 0;
    QTest::newRow("rounds") << 0.0066f << 1;
}

void TstVolumePopup::engineVolumeOnTheSlider()
{
    QFETCH(float, engine);
    QFETCH(int, slider);
    // init() has called setVolume() itself, so the log is emptied for the count of zero below.
    zvsdkTestControl(g_engine)->clearCalls();
    m_popup->setVolume(true, engine);
    QCOMPARE(m_popup->slider()->value(), slider);
    QCOMPARE(m_popup->valueLabel()->text(), QString::number(slider));
    QVERIFY(m_popup->muteButton()->isChecked());
    // Showing the engine's value writes nothing back.
    QCOMPARE(zvsdkTestControl(g_engine)->callCount("setVolume"), 0);
}

void TstVolumePopup::userChangesReachTheEngine()
{
    // The speaker is muted through the manager and not through the popup. Moving the slider must
    // write the new volume and leave that flag at 1.
    ZVVolume muted = volume(true, 0.3f);
    QVERIFY(CZVSdkManager::instance()->setVolume(ZV_DEVICE_SPEAKER, muted));
    // 75 on the slider is 75 * 1.2 / 100 = 0.9 for the engine.
    m_popup->slider()->setValue(75);
    const ZVVolume v = CZVSdkManager::instance()->getVolume(ZV_DEVICE_SPEAKER);
    QCOMPARE(v.volume, 0.9f);
    QCOMPARE(v.mute, 1);
    QCOMPARE(m_popup->valueLabel()->text(), QStringLiteral("75"));
}

void TstVolumePopup::muteButtonKeepsTheVolume()
{
    QVERIFY(!m_popup->muteButton()->isChecked());
    QTest::mouseClick(m_popup->muteButton(), Qt::LeftButton);
    ZVVolume v = CZVSdkManager::instance()->getVolume(ZV_DEVICE_SPEAKER);
    QCOMPARE(v.mute, 1);
    // The level stays at 0.6 while muted, so unmuting returns to it.
    QCOMPARE(v.volume, 0.6f);
    QTest::mouseClick(m_popup->muteButton(), Qt::LeftButton);
    QCOMPARE(CZVSdkManager::instance()->getVolume(ZV_DEVICE_SPEAKER).mute, 0);
}

void TstVolumePopup::engineEventsAreFollowedOnlyForTheSpeakerAndNotWhileDragging()
{
    auto *manager = CZVSdkManager::instance();
    // Values that would show at once if taken for the speaker's: the slider would jump to 100 and
    // the button would be checked.
    ZVVolume mic = volume(true, 1.2f);
    QVERIFY(manager->setVolume(ZV_DEVICE_MICROPHONE, mic));
    // No change is expected, so there is nothing to wait for. Both queues are emptied instead, so
    // that the event has been handled before the checks.
    QVERIFY(zvsdkTestControl(g_engine)->waitIdle());
    QCoreApplication::processEvents();
    QCOMPARE(m_popup->slider()->value(), 50);
    QVERIFY(!m_popup->muteButton()->isChecked());

    // Another client of the engine changes the speaker: the bar follows the event.
    ZVVolume speaker = volume(true, 0.3f);
    QVERIFY(manager->setVolume(ZV_DEVICE_SPEAKER, speaker));
    QTRY_COMPARE(m_popup->slider()->value(), 25);
    QVERIFY(m_popup->muteButton()->isChecked());

    // Marks the handle as held without any mouse event. The 1.2 sent next would show as 100 and
    // unmuted, yet the bar must stay at 25 and muted.
    m_popup->slider()->setSliderDown(true);
    speaker = volume(false, 1.2f);
    QVERIFY(manager->setVolume(ZV_DEVICE_SPEAKER, speaker));
    QVERIFY(zvsdkTestControl(g_engine)->waitIdle());
    QCoreApplication::processEvents();
    QCOMPARE(m_popup->slider()->value(), 25);
    QVERIFY(m_popup->muteButton()->isChecked());
    m_popup->slider()->setSliderDown(false);
}

void TstVolumePopup::grooveClickJumpsAndHandleDragDoesNot()
{
    QSlider *slider = m_popup->slider();
    const QRect handle = handleRect(slider);
    // A press on the handle and a release elsewhere is a drag: the release does not move the handle again.
    QTest::mousePress(slider, Qt::LeftButton, {}, handle.center());
    // No move event is sent in between, so the value must still be 50. A release taken for a
    // groove click would jump close to 100.
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width() - 2, handle.center().y()));
    QCOMPARE(slider->value(), 50);

    // A click near the right end of the groove puts the handle there, far beyond one page step.
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 3, slider->height() / 2));
    // The exact value depends on the style's handle width, hence a range.
    QVERIFY2(slider->value() >= 95, qPrintable(QString::number(slider->value())));
    QCOMPARE(CZVSdkManager::instance()->getVolume(ZV_DEVICE_SPEAKER).volume, slider->value() * 1.2f / 100);
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(2, slider->height() / 2));
    QVERIFY2(slider->value() <= 5, qPrintable(QString::number(slider->value())));
}

void TstVolumePopup::wheelNotchMovesOneStep()
{
    QSlider *slider = m_popup->slider();
    const QPoint at = slider->rect().center();
    // 120 is one notch in Qt's wheel units. The steps build on each other: 50 goes to 51, back to
    // 50, and two notches down to 48.
    for (const auto &step : {std::make_pair(120, 51), std::make_pair(-120, 50), std::make_pair(-240, 48)}) {
        QWheelEvent wheel(at, slider->mapToGlobal(at), QPoint(), QPoint(0, step.first), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(slider, &wheel);
        QCOMPARE(slider->value(), step.second);
    }
    // From the top of the range one more notch up must stay at 100.
    m_popup->setVolume(false, 1.2f);
    QWheelEvent up(at, slider->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(slider, &up);
    QCOMPARE(slider->value(), 100);
}

QTEST_MAIN(TstVolumePopup)
#include "tst_volumepopup.moc"

// The microphone, speaker and camera popups against the stand-in engine: what they list and check, that a choice
// reaches the engine with the device's full id, that a device the engine refuses does not stay checked, and that
// the lists follow devices plugged in and out between openings.

#include "engines/zvsdk/zvsimcontrol.h"
#include "helpers/cappconfigutils.h"
#include "models/engine/czvsdkmanager.h"
#include "support/scenariofixture.h"
#include "views/controls/menuaudiowidget.h"
#include "views/controls/menuvideowidget.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace zv_app::models;
using namespace zv_app::views;
using namespace zv::engine;

namespace {

IZVEngine *g_engine = nullptr;

IZVEngine *createEngine()
{
    g_engine = ::createZVEngine();
    return g_engine;
}

void deleteEngine(IZVEngine *engine)
{
    ::deleteZVEngine(engine);
    // Reset with the deletion so that control() is never asked for an engine that is gone.
    g_engine = nullptr;
}

// Looks the control up anew on each call, so it follows g_engine; it may be used only between
// initInstance() and releaseInstance().
zvsim::IZVControl *control()
{
    return zvsdkTestControl(g_engine);
}

// Collects the texts of all descendants with this object name, at any depth. The popups give the
// same name to several widgets, such as "m_check" to each device box, so the result is the visible
// list in child order. Widgets that are neither buttons nor labels are passed over.
QStringList texts(QWidget *popup, const char *objectName)
{
    QStringList out;
    for (QWidget *w : popup->findChildren<QWidget *>(QLatin1String(objectName))) {
        if (auto *box = qobject_cast<QAbstractButton *>(w))
            out << box->text();
        else if (auto *label = qobject_cast<QLabel *>(w))
            out << label->text();
    }
    return out;
}

// Returns a list rather than one text, so a comparison with a single name also fails when no box
// or a second box is checked.
QStringList checkedTexts(QButtonGroup *group)
{
    QStringList out;
    for (QAbstractButton *b : group->buttons())
        if (b->isChecked())
            out << b->text();
    return out;
}

// Finds a box by the label on screen, not by the engine's device name: the default microphone is
// "System Default(Headset)" here. The first match wins, and null means that there is none.
QAbstractButton *boxNamed(QButtonGroup *group, const QString &text)
{
    for (QAbstractButton *b : group->buttons())
        if (b->text() == text)
            return b;
    return nullptr;
}

// The setDevice calls since the last clearCalls(), each as "kind:id", for example "0:2147483649"
// for a microphone. Ids stay text, so a sign lost or gained on the way to the engine shows up in
// the comparison.
QStringList setDeviceCalls()
{
    QStringList out;
    for (const auto &record : control()->calls("setDevice"))
        out << QString::fromStdString(record.args.at(0) + ":" + record.args.at(1));
    return out;
}

} // namespace

// One engine serves all the tests, and device changes carry over from one to the next. Tests
// therefore restore the device they switched or plug back what later ones need, and the
// declaration order matters, since Qt Test runs the slots in that order.
class TstDeviceMenus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void deviceLabels_data();
    void deviceLabels();
    void audioPopupListsAndChecksInUse();
    void choosingADeviceReachesTheEngineWithItsFullId_data();
    void choosingADeviceReachesTheEngineWithItsFullId();
    void clickingTheDeviceInUseCallsNothing();
    void refusedDeviceIsNotShownAsSelected();
    void listsFollowHotPlugBetweenOpenings();
    void emptyListsLeaveTheSettingsEntry();
    void settingsEntriesEmitBeforeHiding();
    void backgroundEntryOnlyWhenEnabled();

private:
    // Replaces the whole app configuration and makes it take effect for popups built afterwards.
    void writeAppConfig(const QByteArray &text);
    QTemporaryDir m_dir;
};

void TstDeviceMenus::initTestCase()
{
    // In the scenario below, kind 0 is a microphone, 1 a speaker and 2 a camera. The default
    // microphone (11) and the USB speaker (3000000000) are in use, microphone 12 turns down being
    // selected, and one camera bears the default microphone's name to show that its label is left
    // as it is.
    QVERIFY(m_dir.isValid());
    // Ids above 2^31 read negative as signed numbers, and 0xFFFFFFFE sits right beside the "none" value.
    QVERIFY(!qv_test::installScenario(m_dir.path(), R"({"clock": "realtime", "blockingLatencyMs": 0, "devices": [
        {"kind": 0, "id": 11, "name": "System Default Microphone", "desc": "Headset", "current": true},
        {"kind": 0, "id": 2147483649, "name": "Headset"},
        {"kind": 0, "id": 4294967294, "name": "Desk Microphone"},
        {"kind": 0, "id": 12, "name": "Busy Microphone", "refused": true},
        {"kind": 1, "id": 21, "name": "System Default Speaker", "desc": "Monitor"},
        {"kind": 1, "id": 3000000000, "name": "USB Speaker", "current": true},
        {"kind": 2, "id": 31, "name": "Front Camera"},
        {"kind": 2, "id": 4000000000, "name": "System Default Microphone"}]})")
                 .isEmpty());
    writeAppConfig("[Config]\n");
    // Set before initInstance(), which creates the engine through this factory; the check on
    // g_engine below confirms that it did.
    CZVSdkManager::setEngineFactory(&createEngine, &deleteEngine);
    CZVSdkManager::initInstance();
    QVERIFY(g_engine);
}

void TstDeviceMenus::cleanupTestCase()
{
    // The manager is released while the factory is still set, so its engine can go through
    // deleteEngine(); only then is the factory taken away.
    CZVSdkManager::releaseInstance();
    CZVSdkManager::setEngineFactory(nullptr, nullptr);
    zv_app::helpers::CAppConfigUtils::releaseInstance();
}

void TstDeviceMenus::init()
{
    // Also drops the call with which a data row puts the earlier device back, so that the next row
    // counts its own click alone.
    control()->clearCalls();
}

// A failing QVERIFY in here leaves only this helper: the calling test is marked as failed but
// carries on.
void TstDeviceMenus::writeAppConfig(const QByteArray &text)
{
    QFile f(m_dir.filePath(QStringLiteral("app-config.ini")));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    // Closed before the store is created again, so that the text is on disk when it is read.
    f.close();
    // The store reads its file once: a new one takes the new text.
    zv_app::helpers::CAppConfigUtils::releaseInstance();
    zv_app::helpers::CAppConfigUtils::initInstance(m_dir.path());
}

// A name is rewritten to "System Default(desc)" only when it is the default name of its own kind.
// The default speaker's name in the microphone list, or a default name on a camera, comes out
// unchanged.
void TstDeviceMenus::deviceLabels_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("desc");
    QTest::addColumn<QString>("label");
    QTest::newRow("default microphone") << 0 << QByteArray("System Default Microphone") << QByteArray("Headset")
                                        << QStringLiteral("System Default(Headset)");
    QTest::newRow("default speaker") << 1 << QByteArray("System Default Speaker") << QByteArray("USB Audio")
                                     << QStringLiteral("System Default(USB Audio)");
    QTest::newRow("speaker name in the microphone list")
        << 0 << QByteArray("System Default Speaker") << QByteArray("X") << QStringLiteral("System Default Speaker");
    QTest::newRow("camera keeps its name") << 2 << QByteArray("System Default Microphone") << QByteArray("X")
                                           << QStringLiteral("System Default Microphone");
    // The engine's names are UTF-8 bytes; reading them as Latin-1 would give a different label and
    // fail this row.
    QTest::newRow("utf-8 name") << 0 << QByteArray("\xe9\xba\xa6\xe5\x85\x8b\xe9\xa3\x8e") << QByteArray()
                                << QString::fromUtf8("\xe9\xba\xa6\xe5\x85\x8b\xe9\xa3\x8e");
}

void TstDeviceMenus::deviceLabels()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, desc);
    QFETCH(QString, label);
    ZVDevice device;
    // The name and description are fixed-size arrays in the device record; qstrncpy cuts a longer
    // text to fit and still terminates it.
    qstrncpy(device.name, name.constData(), sizeof device.name);
    qstrncpy(device.desc, desc.constData(), sizeof device.desc);
    QCOMPARE(menuAudioWidget::deviceLabel(device, static_cast<ZV_DEVICE_TYPE>(kind)), label);
}

void TstDeviceMenus::audioPopupListsAndChecksInUse()
{
    auto *popup = new menuAudioWidget(1.0);
    // The popup is filled by this call, not by showing it, so its contents can be checked without
    // opening a window.
    popup->updateDevices();
    QCOMPARE(texts(popup, "m_labelTitle"), QStringList({"Select Microphone", "Select Speaker"}));
    // Both kinds share the object name, so one list holds the four microphones followed by the two
    // speakers. The cameras must not turn up here.
    QCOMPARE(texts(popup, "m_check"), QStringList({"System Default(Headset)", "Headset", "Desk Microphone",
                                                   "Busy Microphone", "System Default(Monitor)", "USB Speaker"}));
    // Microphones and speakers sit in separate button groups, so each kind has its own checked box
    // and a choice in one leaves the other alone.
    QCOMPARE(checkedTexts(popup->micGroup()), QStringList{"System Default(Headset)"});
    QCOMPARE(checkedTexts(popup->speakerGroup()), QStringList{"USB Speaker"});
    // The popup was never shown, so isVisible() would be false for any child. isHidden() tells
    // whether the line itself was hidden explicitly.
    QVERIFY(popup->findChild<QWidget *>(QStringLiteral("m_line"))->isHidden());
    QCOMPARE(popup->findChild<QPushButton *>(QStringLiteral("m_showAudioSets"))->text(),
             QStringLiteral("Audio Setting"));
    popup->close();
}

// Each row names the box to click and the one call expected from it as "kind:id". The labels
// differ from the engine's names where a default device is rewritten, as with "System
// Default(Monitor)" for speaker 21.
void TstDeviceMenus::choosingADeviceReachesTheEngineWithItsFullId_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("call");
    QTest::newRow("microphone above 2^31") << 0 << "Headset"
                                           << "0:2147483649";
    QTest::newRow("microphone beside none") << 0 << "Desk Microphone"
                                            << "0:4294967294";
    QTest::newRow("speaker") << 1 << "System Default(Monitor)"
                             << "1:21";
    QTest::newRow("camera above 2^31") << 2 << "System Default Microphone"
                                       << "2:4000000000";
}

void TstDeviceMenus::choosingADeviceReachesTheEngineWithItsFullId()
{
    QFETCH(int, kind);
    QFETCH(QString, box);
    QFETCH(QString, call);
    const auto type = static_cast<ZV_DEVICE_TYPE>(kind);
    // Remembered before the click, so the choice can be undone at the end.
    const ZVDevice before = CZVSdkManager::instance()->getDevice(type);
    QWidget *popup = nullptr;
    QButtonGroup *group = nullptr;
    // Cameras have a popup of their own, while microphones and speakers share one and differ only
    // in the button group.
    if (kind == 2) {
        auto *video = new menuVideoWidget(1.0);
        video->updateDevices();
        popup = video;
        group = video->cameraGroup();
    } else {
        auto *audio = new menuAudioWidget(1.0);
        audio->updateDevices();
        popup = audio;
        group = kind == 0 ? audio->micGroup() : audio->speakerGroup();
    }
    popup->show();
    // The click is a simulated mouse event, so the window is first given time to appear on screen.
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QAbstractButton *button = boxNamed(group, box);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    // Comparing the whole list also rules out a second call for the same click.
    QCOMPARE(setDeviceCalls(), QStringList{call});
    // The id is held as a signed number, so 4294967294 would print as -2; the cast brings back the
    // unsigned value. section() takes the part after the colon, "4294967294" from "0:4294967294".
    QCOMPARE(QString::number(static_cast<quint32>(CZVSdkManager::instance()->getDevice(type).id)),
             call.section(QLatin1Char(':'), 1));
    QCOMPARE(checkedTexts(group), QStringList{box});
    // Choosing a device leaves the popup open, unlike the settings entries, which hide it.
    QVERIFY(popup->isVisible());
    // Back to the device used before, so the next row starts from the scenario's state.
    CZVSdkManager::instance()->setDevice(type, static_cast<unsigned int>(before.id));
    popup->close();
}

void TstDeviceMenus::clickingTheDeviceInUseCallsNothing()
{
    auto *popup = new menuAudioWidget(1.0);
    popup->updateDevices();
    popup->show();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QTest::mouseClick(boxNamed(popup->micGroup(), QStringLiteral("System Default(Headset)")), Qt::LeftButton);
    QTest::mouseClick(boxNamed(popup->speakerGroup(), QStringLiteral("USB Speaker")), Qt::LeftButton);
    // The boxes of the devices in use were clicked, one in each group, and no setDevice call was
    // made; the microphone's box stays checked as well.
    QVERIFY(setDeviceCalls().isEmpty());
    QCOMPARE(checkedTexts(popup->micGroup()), QStringList{"System Default(Headset)"});
    popup->close();
}

void TstDeviceMenus::refusedDeviceIsNotShownAsSelected()
{
    auto *popup = new menuAudioWidget(1.0);
    popup->updateDevices();
    popup->show();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QTest::mouseClick(boxNamed(popup->micGroup(), QStringLiteral("Busy Microphone")), Qt::LeftButton);
    // The request did reach the engine, so it was the engine that turned it down and not the popup
    // that held it back.
    QCOMPARE(setDeviceCalls(), QStringList{"0:12"});
    QCOMPARE(CZVSdkManager::instance()->getDevice(ZV_DEVICE_MICROPHONE).id, 11);
    // The click had moved the check mark to the refused box; it has to return to the device that
    // is still in use.
    QCOMPARE(checkedTexts(popup->micGroup()), QStringList{"System Default(Headset)"});
    QCOMPARE(popup->micInUse().id, 11);
    // A failing switch of any cause leaves the box of the device really in use checked.
    control()->failNext("setDevice", 5);
    // "Headset" can normally be selected, so here only the injected failure stands in the way, and
    // the check mark must again end up on the old device.
    QTest::mouseClick(boxNamed(popup->micGroup(), QStringLiteral("Headset")), Qt::LeftButton);
    QCOMPARE(checkedTexts(popup->micGroup()), QStringList{"System Default(Headset)"});
    popup->close();
}

void TstDeviceMenus::listsFollowHotPlugBetweenOpenings()
{
    // Returns the new device's id, which is compared below with the device in use after the click.
    const int plugged = control()->hotPlug(ZV_DEVICE_MICROPHONE, "Conference Puck", true);
    QVERIFY(plugged > 0);
    // Built after the device was plugged in: the list is read by updateDevices(), so each opening
    // gets a new popup and a new reading.
    auto *popup = new menuAudioWidget(1.5);
    popup->updateDevices();
    popup->show();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QVERIFY(texts(popup, "m_check").contains(QStringLiteral("Conference Puck")));
    QTest::mouseClick(boxNamed(popup->micGroup(), QStringLiteral("Conference Puck")), Qt::LeftButton);
    QCOMPARE(CZVSdkManager::instance()->getDevice(ZV_DEVICE_MICROPHONE).id, plugged);
    popup->close();

    // Unplugging the device in use hands over to the first one left; the next opening shows that.
    QVERIFY(control()->hotPlug(ZV_DEVICE_MICROPHONE, "Conference Puck", false) == plugged);
    popup = new menuAudioWidget(1.5);
    popup->updateDevices();
    QVERIFY(!texts(popup, "m_check").contains(QStringLiteral("Conference Puck")));
    // The first microphone left is the scenario's default one, so its box is checked although
    // nobody clicked it.
    QCOMPARE(checkedTexts(popup->micGroup()), QStringList{"System Default(Headset)"});
    // The popup was built with a factor of 1.5, and 48 is 32 times 1.5: the rows grow with the
    // factor passed to the constructor.
    QCOMPARE(popup->findChild<QCheckBox *>(QStringLiteral("m_check"))->height(), 48);
    popup->close();
}

void TstDeviceMenus::emptyListsLeaveTheSettingsEntry()
{
    // These are the engine's own names, not the labels in the popup, because hotPlug() finds
    // devices by name. A result of -1 would mean that nothing was unplugged.
    const QStringList mics = {"System Default Microphone", "Headset", "Desk Microphone", "Busy Microphone"};
    for (const QString &name : mics)
        QVERIFY(control()->hotPlug(ZV_DEVICE_MICROPHONE, name.toStdString(), false) != -1);
    QVERIFY(control()->hotPlug(ZV_DEVICE_CAMERA, "Front Camera", false) != -1);
    QVERIFY(control()->hotPlug(ZV_DEVICE_CAMERA, "System Default Microphone", false) != -1);
    auto *audio = new menuAudioWidget(1.0);
    audio->updateDevices();
    // The microphone section disappears with its title, while the two speakers stay.
    QCOMPARE(texts(audio, "m_labelTitle"), QStringList{"Select Speaker"});
    QCOMPARE(texts(audio, "m_check").size(), 2);
    QVERIFY(audio->findChild<QPushButton *>(QStringLiteral("m_showAudioSets")));
    audio->close();
    // The cameras are not plugged back, so the video popups in the tests below are built without
    // any; their settings and background entries must not depend on a camera.
    auto *video = new menuVideoWidget(1.0);
    video->updateDevices();
    QVERIFY(texts(video, "m_labelTitle").isEmpty());
    QVERIFY(texts(video, "m_check").isEmpty());
    QVERIFY(video->findChild<QPushButton *>(QStringLiteral("m_showVideoSets")));
    video->close();
    // Plugged back for the tests that follow; they get new ids, which no test relies on.
    for (const QString &name : mics)
        control()->hotPlug(ZV_DEVICE_MICROPHONE, name.toStdString(), true);
}

void TstDeviceMenus::settingsEntriesEmitBeforeHiding()
{
    auto *audio = new menuAudioWidget(1.0);
    audio->updateDevices();
    audio->show();
    QVERIFY(QTest::qWaitForWindowExposed(audio));
    // Records whether the popup was visible at the moment of the signal. A plain spy would only
    // count, and checking visibility after the click would come too late to tell the order.
    QList<bool> visibleWhenEmitted;
    connect(audio, &menuAudioWidget::sigShowAudioSetting, this, [&] { visibleWhenEmitted << audio->isVisible(); });
    QTest::mouseClick(audio->findChild<QPushButton *>(QStringLiteral("m_showAudioSets")), Qt::LeftButton);
    // One element, true: the signal came exactly once, and the popup was still open at that time.
    QCOMPARE(visibleWhenEmitted, QList<bool>{true});
    QVERIFY(!audio->isVisible());
    audio->close();

    // The background entry exists only with this setting, and it must be in the configuration
    // before the popup is built.
    writeAppConfig("[Config]\nEnableVirtualBackground=true\n");
    auto *video = new menuVideoWidget(1.0);
    video->updateDevices();
    video->show();
    QVERIFY(QTest::qWaitForWindowExposed(video));
    QSignalSpy videoSets(video, &menuVideoWidget::sigShowVideoSetting);
    QSignalSpy backgroundSets(video, &menuVideoWidget::sigShowBackgroundSetting);
    QVERIFY(video->backgroundButton());
    QTest::mouseClick(video->backgroundButton(), Qt::LeftButton);
    QCOMPARE(backgroundSets.count(), 1);
    // The two entries have separate signals; a click on the background one must not open the video
    // settings too.
    QCOMPARE(videoSets.count(), 0);
    QVERIFY(!video->isVisible());
    video->close();
    writeAppConfig("[Config]\n");
}

void TstDeviceMenus::backgroundEntryOnlyWhenEnabled()
{
    // A missing key, "false" and "yes" all leave the entry out; of the values tried in this test,
    // only "true" brings it in.
    for (const QByteArray &value :
         {QByteArray(), QByteArray("EnableVirtualBackground=false\n"), QByteArray("EnableVirtualBackground=yes\n")}) {
        writeAppConfig("[Config]\n" + value);
        auto *video = new menuVideoWidget(1.0);
        video->updateDevices();
        QVERIFY2(!video->backgroundButton(), value.constData());
        // The entry isn't just hidden: no child with its name exists at all.
        QVERIFY(!video->findChild<QPushButton *>(QStringLiteral("m_showBackgroundSets")));
        video->close();
    }
    writeAppConfig("[Config]\nEnableVirtualBackground=true\n");
    auto *video = new menuVideoWidget(1.0);
    video->updateDevices();
    QVERIFY(video->backgroundButton());
    QCOMPARE(video->backgroundButton()->text(), QStringLiteral("Background"));
    video->close();
    // Puts back the plain configuration from initTestCase(), so the setting doesn't carry over.
    writeAppConfig("[Config]\n");
}

// Q_OBJECT is used in this .cpp, so the moc output has to be included below the class.
QTEST_MAIN(TstDeviceMenus)
#include "tst_devicemenus.moc"

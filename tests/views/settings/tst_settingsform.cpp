// The settings window against the stand-in conference engine: page switches start and stop the engine's meter
// and preview, every setting reaches the engine and the configuration and survives a restart, the preview shows
// the stand-in camera, network detection runs to its report (or to its error page), the report page reads the
// engine's diagnosis, the background pictures are numbered and checked, the proxy switch validates and starts
// the local bridge, and the About links open only web addresses.
#include "custom_controls/ccomboboxignorescroll.h"
#include "custom_controls/cclickedlabel.h"
#include "custom_controls/cimageshowwidget.h"
#include "custom_controls/ctipswidget.h"
#include "engines/zvsdk/zvsimcontrol.h"
#include "helpers/cappconfigutils.h"
#include "helpers/cconfigutils.h"
#include "models/settings/cnetworkproxymanager.h"
#include "helpers/coperatingsystem.h"
#include "helpers/csecretstore.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "views/base/cuienvironment.h"
#include "views/home/cmaindlgmanager.h"
#include "views/render/clayoutopenglrenderdlg.h"
#include "views/render/clayoutqimagerenderdlg.h"
#include "views/render/rendertesthelpers.h"
#include "views/settings/ccontainersettingsformwidget.h"
#include "views/settings/csettingsform.h"
#include "views/settings/cprogressbaraudio.h"
#include "views/settings/csettingsformui.h"
#include "views/settings/cwebreportdetailsdlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkProxy>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSlider>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

#include <sys/stat.h>

using namespace zv_app;
using helpers::CAppConfigUtils;
using helpers::CUserConfigUtils;
using models::CLoginManager;
using models::CZVSdkManager;
using views::CSettingsForm;

namespace {

// The engine's world for all tests: one account, which networkReportPage logs in with, and no
// meetings. initTestCase writes it to a file and names that file in the environment.
const char *kScenario = R"({"clock": "realtime", "blockingLatencyMs": 0,
  "accounts": [{"username": "alice", "password": "Alice-Secret-7", "displayName": "Alice", "userId": 501}],
  "meetings": []})";

// Points to the engine made last by createAndKeep. The tests do not delete it; the deleter is
// registered together with the factory in initTestCase.
zv::engine::IZVEngine *g_engine = nullptr;
// Given to the SDK manager as its engine factory. It lets the manager create the engine as usual
// while the tests keep the pointer that control() needs.
zv::engine::IZVEngine *createAndKeep()
{
    g_engine = createZVEngine();
    return g_engine;
}
// Gives access to the recorded calls, the hot-plugging and the injected events of the running
// engine. It needs g_engine, so it can be used only after initSdk in initTestCase.
zvsim::IZVControl *control()
{
    return zvsdkTestControl(g_engine);
}

// Collects the prompts in the order they are shown, each as "title|text". init() empties it, so a
// test sees only its own.
QStringList g_prompts;
// Stands in for the message box, which would wait for a user and stop the test run.
void recordPrompt(QWidget *, const QString &title, const QString &text)
{
    g_prompts << title + QLatin1Char('|') + text;
}
QList<QUrl> g_opened;
// Records the address and reports success, so no browser is started and the form behaves as if the
// page had opened.
bool recordOpen(const QUrl &url)
{
    g_opened << url;
    return true;
}

// What the engine was told about layouts while it started.
std::vector<zvsim::CallRecord> g_startUpLayoutCapacity;

// Turns recorded arguments into a QStringList, so they can be compared with the lists in the data
// rows.
QStringList texts(const std::vector<std::string> &args)
{
    QStringList list;
    for (const std::string &a : args)
        list << QString::fromStdString(a);
    return list;
}

// Gives the arguments of the latest call of that name as text, with booleans as "true" or "false".
// It is empty if there was no such call since the last clearCalls, and the tests that index it
// with at() then throw.
std::vector<std::string> lastArgs(const char *name)
{
    const auto calls = control()->calls(name);
    return calls.empty() ? std::vector<std::string>{} : calls.back().args;
}

// The file the configuration object writes to. Tests read it directly to see what was really
// stored instead of what is held in memory.
QString configFile()
{
    return CUserConfigUtils::getUserConfigPath() + "/Zelvio/Config/config.ini";
}

// A file that cannot be opened gives an empty array, so two failed reads would compare equal.
// showLoadsSilently therefore checks first that the bytes contain a known setting.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sum of the differences between neighbouring pixels: a blurred picture has far less of it.
qint64 edgeEnergy(const QImage &picture)
{
    // Works on the green channel and on every second line, which is enough for a comparison. A
    // line of 10, 200, 10 adds 190 + 190 = 380, and an even colour adds 0, as does a null picture.
    qint64 sum = 0;
    for (int y = 0; y < picture.height(); y += 2) {
        // The line is read as QRgb values, so the picture must have 32 bits per pixel.
        const QRgb *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 1; x < picture.width(); ++x)
            sum += qAbs(qGreen(line[x]) - qGreen(line[x - 1]));
    }
    return sum;
}

// The file format follows from the suffix of the path. The result is false if the picture could
// not be written, so callers check it before they use the file.
bool writePicture(const QString &path, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image.save(path);
}

} // namespace

// All tests share one engine, one configuration object and one temporary directory, set up once in
// initTestCase. Forms are built per test, but a setting stored by one test is still there for the
// next, so tests store the values they depend on.
class TstSettingsForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void navigationAndPageSwitches();
    void backgroundEntryByDesktop_data();
    void backgroundEntryByDesktop();
    void showLoadsSilently();
    void generalSettingsPersistAcrossRestart();
    void galleryChoiceSetsTheEngineLayouts_data();
    void galleryChoiceSetsTheEngineLayouts();
    void videoPreviewShowsTheCamera();
    void openGLPreviewDrawsTheMeetingsFrames();
    void audioPageReachesTheEngine();
    void networkDetectionRunsToItsReport();
    void networkDetectionErrors_data();
    void networkDetectionErrors();
    void networkReportPage();
    void backgroundPictures();
    void backgroundPicturesOnlyInAPrivateFolder();
    void siteNameColours_data();
    void siteNameColours();
    void proxyValidation_data();
    void proxyValidation();
    void proxyStartsAndStopsTheBridge();
    void aboutPage();
    void windowClosesAndRelays();

private:
    // The same object the program's own code uses, so a value set here is what the next form reads
    // when it is shown.
    CUserConfigUtils *config() const { return CUserConfigUtils::instance(); }
    Ui::CSettingsForm *ui(CSettingsForm &f) const { return f.form(); }
    // Holds the scenario, the application configuration and the test pictures. It is removed with
    // the test object, after cleanupTestCase has run.
    QTemporaryDir m_dir;
};

// The order matters: files and environment first, then the configuration objects that read them,
// then the replaced prompt, address and engine functions, and only then the engine.
void TstSettingsForm::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QFile scenario(m_dir.filePath("scenario.json"));
    QVERIFY(scenario.open(QIODevice::WriteOnly));
    scenario.write(kScenario);
    scenario.close();
    // Set before initSdk creates the engine, so the scenario is in place when the engine starts.
    qputenv("ZVSIM_SCENARIO", scenario.fileName().toLocal8Bit());
    QVERIFY(QDir().mkpath(m_dir.filePath("privoxy")));
    // The template comes from the source tree, so QV_SOURCE_DIR has to be set for the test run;
    // otherwise the copy fails here and no test runs.
    QVERIFY(QFile::copy(qEnvironmentVariable("QV_SOURCE_DIR") + "/app/files/privoxy/privoxy-config-template",
                        m_dir.filePath("privoxy/privoxy-config-template")));
    QFile app(m_dir.filePath("app-config.ini"));
    QVERIFY(app.open(QIODevice::WriteOnly));
    // The agreement address is a local file and the privacy address a web page, which gives
    // aboutPage one link to refuse and one to open. The port start depends on the process id, so
    // that test runs side by side rarely meet: id 45123 gives 30000 + 5123 = 35123.
    app.write("[Config]\nRenderMode=qimage\nEnableVirtualBackground=true\nEnableSiteNameCustomization=true\n"
              "ShowServiceAgreement=true\nServiceAgreementURL=file:///etc/passwd\n"
              "PrivacyPolicyULR=https://example.org/privacy\nPrivoxyPortStart=" +
              QByteArray::number(30000 + int(QCoreApplication::applicationPid() % 20000)) + "\nPrivoxyPortCount=3\n");
    app.close();
    CAppConfigUtils::initInstance(m_dir.path());
    CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    // Points the program at the temporary directory, where the bridge's template was copied above,
    // instead of the folder of the test binary.
    CUserConfigUtils::m_qstrAppPath = m_dir.path();
    config()->setServerInfo("127.0.0.1", 443, true);
    // With QImage rendering the tests can read the drawn picture back through frontImage().
    // openGLPreviewDrawsTheMeetingsFrames switches the mode for its own form only.
    views::CUiEnvironment::setRenderModeOverride(enums::RenderModeType::QImage);
    CSettingsForm::setPromptFunction(&recordPrompt);
    CSettingsForm::setUrlOpener(&recordOpen);
    views::CWebreportDetailsDlg::setPromptFunction(&recordPrompt);
    // Must come before initSdk, which is where the engine gets created.
    CZVSdkManager::setEngineFactory(&createAndKeep, &deleteZVEngine);
    // As in the program, the window manager (which knows the layout tables) exists before the engine starts.
    views::CMainDlgManager::instance();
    // Stored before the engine starts, because the start-up check in
    // galleryChoiceSetsTheEngineLayouts expects the layouts for 25.
    config()->setMaxDisplayedParticipantsInGalleryMode(25);
    CLoginManager::instance()->initZVSdkManagerInstance();
    CLoginManager::instance()->initConnectionsOfZVSdkManagerRelated();
    CLoginManager::instance()->initSdk();
    QVERIFY(g_engine);
    // Copied now because init() clears the recorded calls before each test, and the start-up calls
    // would be lost.
    g_startUpLayoutCapacity = control()->calls("setLayoutCapacity");
    views::CMainDlgManager::instance()->initConnect();
}

// Stops a bridge process that a failed proxy test may have left behind, then releases the engine.
// The factory pair is reset last, after the engine made with it has been released.
void TstSettingsForm::cleanupTestCase()
{
    models::CNetworkProxyManager::instance()->killPrivoxyProcess();
    views::CMainDlgManager::instance()->releaseEngines();
    CZVSdkManager::setEngineFactory(nullptr, nullptr);
}

// Runs before each test function and each data row, so every one starts with the preview off, no
// set network report and empty records.
void TstSettingsForm::init()
{
    g_prompts.clear();
    g_opened.clear();
    CZVSdkManager::instance()->enablePreview(false);
    control()->setNetworkTest(std::string(), 0);
    // Waits until the engine has finished its pending work. Otherwise a late call from the
    // previous test could land in the records after they are cleared.
    QVERIFY(control()->waitIdle());
    control()->clearCalls();
}

void TstSettingsForm::navigationAndPageSwitches()
{
    CSettingsForm form;
    form.show();
    QVERIFY(control()->waitIdle());
    // Drops the calls made by showing the form, so the checks below see only what the page
    // switches cause.
    control()->clearCalls();
    auto *nav = ui(form)->lvSettingsEntrances;
    // The page numbers double as row numbers of this list, which is why setCurrentRow takes
    // CSettingsForm::Audio directly.
    QCOMPARE(nav->count(), 9);
    // Clicking an entry and choosing the page by program end in the same place.
    nav->setCurrentRow(CSettingsForm::Audio);
    QCOMPARE(form.currentPage(), int(CSettingsForm::Audio));
    QCOMPARE(lastArgs("enableMicMeter"), std::vector<std::string>{"true"});
    QVERIFY(form.micMeterTimer()->isActive());
    QCOMPARE(form.micMeterTimer()->interval(), 200);

    // Audio -> Video: the meter stops, the preview starts.
    form.setCurrentPage(CSettingsForm::Video);
    // Choosing the page by program also moves the selection in the list, so the two cannot drift
    // apart.
    QCOMPARE(nav->currentRow(), int(CSettingsForm::Video));
    QCOMPARE(lastArgs("enableMicMeter"), std::vector<std::string>{"false"});
    QVERIFY(!form.micMeterTimer()->isActive());
    QCOMPARE(lastArgs("enablePreview"), std::vector<std::string>{"true"});
    QVERIFY(form.videoPreview()->isRendering());

    // Video -> Background keeps the engine preview on and starts the Background renderer.
    control()->clearCalls();
    form.setCurrentPage(CSettingsForm::Background);
    // Exactly one call, and it says true: the preview is not switched off and on again between the
    // two pages, which would interrupt the camera picture.
    QCOMPARE(control()->callCount("enablePreview"), 1);
    QCOMPARE(lastArgs("enablePreview"), std::vector<std::string>{"true"});
    QVERIFY(form.backgroundPreview()->isRendering());

    // Background -> General turns the preview off; selecting the page already shown changes nothing.
    form.setCurrentPage(CSettingsForm::General);
    QCOMPARE(lastArgs("enablePreview"), std::vector<std::string>{"false"});
    QVERIFY(!form.backgroundPreview()->isRendering());
    control()->clearCalls();
    form.setCurrentPage(CSettingsForm::General);
    // Not one engine call of any kind is allowed when the shown page is selected again.
    QCOMPARE(control()->calls().size(), size_t(0));

    // Hiding turns everything off and keeps the page; showing again starts it again.
    form.setCurrentPage(CSettingsForm::Audio);
    // Hiding leaves the page as it is, so the form knows on the next show which meter or preview
    // to start.
    form.hide();
    QVERIFY(!form.micMeterTimer()->isActive());
    QCOMPARE(lastArgs("enableMicMeter"), std::vector<std::string>{"false"});
    QCOMPARE(form.currentPage(), int(CSettingsForm::Audio));
    form.show();
    QVERIFY(form.micMeterTimer()->isActive());

    // The hint bubble opens under the question mark, 12 px lower at scale 1.
    form.setCurrentPage(CSettingsForm::Background);
    QLabel *tip = ui(form)->label_video_beta_tips;
    QEvent enter(QEvent::Enter);
    // The event goes straight to the label, so the test does not depend on where the real mouse
    // pointer is. sendEvent returns after the handler has run, and the bubble can be checked at
    // once.
    QCoreApplication::sendEvent(tip, &enter);
    QVERIFY(form.tipsWidget()->isVisible());
    // The position is computed in screen coordinates: the label's top edge plus its height plus
    // 12.
    QCOMPARE(form.tipsWidget()->pos().y(), tip->mapToGlobal(QPoint(0, 0)).y() + tip->height() + 12);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(tip, &leave);
    QVERIFY(!form.tipsWidget()->isVisible());
}

void TstSettingsForm::backgroundEntryByDesktop_data()
{
    // "os" replaces the detected system type, and "named" says whether it counts as one of the
    // named desktops: 1 yes, 0 no, -1 no override.
    QTest::addColumn<int>("os");
    QTest::addColumn<int>("named");
    QTest::addColumn<bool>("shown");
    QTest::newRow("windows") << int(helpers::COperatingSystem::Windows) << -1 << true;
    // Every other distribution takes the Kylin window-behaviour branch, but our effects worker runs there.
    QTest::newRow("generic linux") << int(helpers::COperatingSystem::Kylin) << 0 << true;
    QTest::newRow("kylin") << int(helpers::COperatingSystem::Kylin) << 1 << false;
    QTest::newRow("uos") << int(helpers::COperatingSystem::UOS) << 1 << false;
    QTest::newRow("nfs china") << int(helpers::COperatingSystem::NFS_China) << 1 << false;
}

void TstSettingsForm::backgroundEntryByDesktop()
{
    QFETCH(int, os);
    QFETCH(int, named);
    QFETCH(bool, shown);
    // Both overrides have to be in place before the form is built and shown, since that is when
    // the entry is shown or hidden.
    views::CUiEnvironment::setOsTypeOverride(os);
    views::CUiEnvironment::setNamedLinuxDesktopOverride(named);
    CSettingsForm form;
    form.show();
    // Reset before the comparison, because a failing QCOMPARE leaves the function at once and the
    // overrides would then reach the tests that follow.
    views::CUiEnvironment::setOsTypeOverride(-1);
    views::CUiEnvironment::setNamedLinuxDesktopOverride(-1);
    // The entry is hidden and not removed, so the rows after it keep their numbers and still match
    // the pages.
    QCOMPARE(!ui(form)->lvSettingsEntrances->item(CSettingsForm::Background)->isHidden(), shown);
}

void TstSettingsForm::showLoadsSilently()
{
    // The stored values differ in kind: a number, a check box, a radio choice and a switch with a
    // panel behind it. Each has to be loaded into its control without being written back.
    config()->setBandwidth(1536);
    config()->setAutoAnswer(true);
    config()->setMaxDisplayedParticipantsInGalleryMode(25);
    config()->setAINoiseSuppression(false);
    const QString file = configFile();
    const QByteArray before = fileBytes(file);
    // Shows that the file was really read and that the setting has reached it, so the comparison
    // after show() means something.
    QVERIFY(before.contains("Bandwidth=1536"));
    CSettingsForm form;
    form.show();
    QVERIFY(control()->waitIdle());
    // Filling a control emits the same change signals as a user's choice. Equal bytes and no
    // setBandwidth call show that loading does not run the save path.
    QCOMPARE(fileBytes(file), before);
    QCOMPARE(control()->callCount("setBandwidth"), 0);
    // The stored rate 1536 is listed as 1536 / 1024 = 1.5M.
    QCOMPARE(ui(form)->m_pCmbBoxCallRate->currentText(), QStringLiteral("1.5M"));
    QVERIFY(ui(form)->m_pChkBoxAutoAnswer->isChecked());
    QVERIFY(ui(form)->m_pRdoBox25Participants->isChecked());
    QVERIFY(ui(form)->m_pRdoBoxNoiseSuppressionOff->isChecked());
    QVERIFY(ui(form)->m_pWgtSuppressionLevelPanel->isHidden());
    // A stored rate that is not in the list leaves the combo as it was and writes nothing.
    form.hide();
    // 2000 has no entry in the list. The combo therefore still says 1.5M after the next show, and
    // the file keeps the 2000 instead of being overwritten by what the combo shows.
    config()->setBandwidth(2000);
    const QByteArray unknown = fileBytes(file);
    form.show();
    QCOMPARE(ui(form)->m_pCmbBoxCallRate->currentText(), QStringLiteral("1.5M"));
    QCOMPARE(fileBytes(file), unknown);
}

void TstSettingsForm::generalSettingsPersistAcrossRestart()
{
    {
        // The inner block ends the form's life before the file is read again, so nothing below can
        // come from the form's own state.
        CSettingsForm form;
        form.show();
        control()->clearCalls();
        auto *rate = ui(form)->m_pCmbBoxCallRate;
        // Entries are found by their data value and not by their text, so the test does not depend
        // on how the rate is worded.
        rate->setCurrentIndex(rate->findData(3072));
        QCOMPARE(lastArgs("setBandwidth"), std::vector<std::string>{"3072"});
        ui(form)->m_pChkBoxAutoLogin->setChecked(false);
        ui(form)->m_pChkBoxFullScreenOnCallConnected->setChecked(true);
        ui(form)->m_pChkBoxMirrorMyVideo->setChecked(true);
        // The three arguments are compared as a whole, since mirroring changes one setting of a
        // call that always carries the others too.
        QCOMPARE(lastArgs("setLocalVideoRenderMode"), (std::vector<std::string>{"0", "1", "0"}));
        ui(form)->m_pChkBoxEnable1080p->setChecked(true);
        QCOMPARE(lastArgs("enableHD"), std::vector<std::string>{"true"});
        ui(form)->m_pRdoBox16Participants->click();
        QCOMPARE(lastArgs("setMaxRecvVideo"), std::vector<std::string>{"16"});
        // The path has Chinese characters and a space, so it also tests that the INI file stores
        // and reads such text unchanged.
        form.slotOnSelected4ChangeSnapshotPath(QStringLiteral("/tmp/快照 folder"));
        // Clicking the render type already chosen writes nothing.
        const QByteArray before = fileBytes(configFile());
        // An exclusive button that is already chosen can still be clicked, so the form itself has
        // to notice that nothing changed.
        ui(form)->m_pBtnRenderQImage->click();
        QCOMPARE(fileBytes(configFile()), before);
        ui(form)->m_pBtnRenderOpenGL->click();
    }
    // A restart: the configuration is read again from its file.
    CUserConfigUtils file(configFile());
    // A second configuration object reads the file from disk. The shared one would answer from
    // memory and would hide a value that was never saved.
    QCOMPARE(file.getBandwidth(), 3072);
    // The automatic login box is stored as the "remember me" setting, and unticking it must arrive
    // here as false.
    QCOMPARE(file.getRememberMe(), false);
    QCOMPARE(file.getFullScreenOnCallConnected(), true);
    QCOMPARE(file.getMirrorMyVideo(), true);
    QCOMPARE(file.getEnableHD(), true);
    QCOMPARE(file.getMaxDisplayedParticipantsInGalleryMode(), 16);
    QCOMPARE(file.getScreenPicPath(), QStringLiteral("/tmp/快照 folder"));
    QSettings raw(configFile(), QSettings::IniFormat);
    // Read without the configuration class to fix the stored form: a boolean is written as "0",
    // not as "false", and the render mode as a word.
    QCOMPARE(raw.value("Config/RememberMe").toString(), QStringLiteral("0"));
    QCOMPARE(raw.value("Config/CustomRenderMode").toString(), QStringLiteral("opengl"));
    CSettingsForm again;
    again.show();
    QCOMPARE(ui(again)->m_pCmbBoxCallRate->currentData().toInt(), 3072);
    QVERIFY(ui(again)->m_pChkBoxFullScreenOnCallConnected->isChecked());
    QVERIFY(ui(again)->m_pBtnRenderOpenGL->isChecked());
    // The configuration is shared with the tests that follow, so the render mode is set once more
    // here.
    config()->setCustomRenderMode(1);
}

// The gallery size reaches the engine as the most videos to receive and as the gallery layouts that hold that many
// (the layout id's hundreds are its cells), both when the engine starts with the stored size and when the user picks
// another one.
void TstSettingsForm::galleryChoiceSetsTheEngineLayouts_data()
{
    // Each list is the complete argument list of one setLayoutCapacity call. For 9 that is mode 1,
    // the count 5 and five layout ids, of which the largest, 901, has 901 / 100 = 9 cells.
    QTest::addColumn<int>("size");
    QTest::addColumn<QStringList>("gallery"); // mode 1, count, the layout ids
    QTest::newRow("9") << 9 << QStringList{"1", "5", "101", "201", "401", "604", "901"};
    QTest::newRow("16") << 16 << QStringList{"1", "7", "101", "201", "401", "604", "901", "1201", "1601"};
    QTest::newRow("25") << 25 << QStringList{"1",   "10",   "101",  "201",  "401",  "604",
                                             "901", "1201", "1601", "2002", "2401", "2501"};
    // Each larger size keeps the ids of the smaller ones and adds its own: 30 adds 3002 to the ten
    // ids of 25, so the count becomes 11.
    QTest::newRow("30") << 30 << QStringList{"1",    "11",   "101",  "201",  "401",  "604", "901",
                                             "1201", "1601", "2002", "2401", "2501", "3002"};
}

void TstSettingsForm::galleryChoiceSetsTheEngineLayouts()
{
    QFETCH(int, size);
    QFETCH(QStringList, gallery);
    // Each speaker layout told to the engine holds at most that many cells.
    auto checkSpeaker = [size](const std::vector<std::string> &args) {
        // A mode, a count and at least one id are needed before the arguments are indexed. A
        // failing check inside the lambda leaves only the lambda, but the test is still marked as
        // failed.
        QVERIFY(args.size() >= 3);
        QCOMPARE(args[0], std::string("2"));
        // The count must match the ids that follow it, which are all arguments but the first two.
        QCOMPARE(std::stoul(args[1]), args.size() - 2);
        for (size_t i = 2; i < args.size(); ++i)
            QVERIFY2(std::stoi(args[i]) / 100 <= size, args[i].c_str());
    };
    // The engine started with a stored size of 25, so only this row can compare the start-up calls
    // with its own list.
    if (size == 25) {
        QCOMPARE(g_startUpLayoutCapacity.size(), size_t(2));
        QCOMPARE(texts(g_startUpLayoutCapacity[0].args), gallery);
        checkSpeaker(g_startUpLayoutCapacity[1].args);
    }
    CSettingsForm form;
    form.show();
    // Showing the form may talk to the engine too, so the records are cleared right before the
    // click.
    control()->clearCalls();
    QRadioButton *button = size == 9    ? ui(form)->m_pRdoBox9Participants
                           : size == 16 ? ui(form)->m_pRdoBox16Participants
                           : size == 25 ? ui(form)->m_pRdoBox25Participants
                                        : ui(form)->m_pRdoBox30Participants;
    button->click();
    QCOMPARE(lastArgs("setMaxRecvVideo"), std::vector<std::string>{std::to_string(size)});
    const auto capacity = control()->calls("setLayoutCapacity");
    // One choice gives two calls, and their order is checked as well: first the gallery with mode
    // 1, then the speaker layouts with mode 2.
    QCOMPARE(capacity.size(), size_t(2));
    QCOMPARE(texts(capacity[0].args), gallery);
    checkSpeaker(capacity[1].args);
    // The self-drawn layout reads the same limit from the call controller.
    QCOMPARE(models::CCallController::instance()->getGalleryMaxStreams(), unsigned(size));
}

void TstSettingsForm::openGLPreviewDrawsTheMeetingsFrames()
{
    // In a meeting the form gets the camera's frames from the meeting, and the engine takes each back once it was
    // handed over: the OpenGL preview draws what the form kept of it.
    views::CUiEnvironment::setRenderModeOverride(enums::RenderModeType::OpenGL);
    // The render mode is read while the form is built, so the override stands only around this one
    // line and later forms get QImage again.
    CSettingsForm form;
    views::CUiEnvironment::setRenderModeOverride(enums::RenderModeType::QImage);
    // From here on the test hands the frame over itself, through deliverFrame below.
    form.disconnectDeliverFrame();
    form.show();
    form.setCurrentPage(CSettingsForm::Video);
    // The cast gives null if the form built another kind of preview, which would mean that the
    // override had no effect.
    auto *preview = qobject_cast<views::CLayoutOpenGLRenderDlg *>(form.videoPreview());
    QVERIFY(preview);
    // An OpenGL window has to be on the screen before it can draw, so the test waits for that
    // before it reads a picture.
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    {
        // A 64 x 36 frame with luma 235 and both chroma values 128, which is white in
        // limited-range video.
        auto white = render_test::i420Frame(64, 36, 235, 128, 128);
        form.deliverFrame(views::kLocalVideoStreamKey, white->frame);
        // Overwrites the source buffer after the handover. If the form had kept a pointer instead
        // of a copy, the picture below would be dark and not white.
        std::fill(white->pixels.begin(), white->pixels.end(), uint8_t(16)); // the engine's buffer, reused
    }
    const QImage picture = preview->grabVideo().convertToFormat(QImage::Format_RGB32);
    QVERIFY(!picture.isNull());
    // The comparison allows a small difference, since the conversion from YUV to RGB need not give
    // exactly 255. The found colour is printed in hexadecimal on failure.
    QVERIFY2(render_test::near(picture.pixel(picture.width() / 2, picture.height() / 2), qRgb(255, 255, 255)),
             qPrintable(QString::number(picture.pixel(picture.width() / 2, picture.height() / 2), 16)));
    // Leaving the page drops the copy: the preview does not show an old picture when it comes back.
    form.setCurrentPage(CSettingsForm::General);
    QVERIFY(preview->frameMap()->isEmpty());
}

void TstSettingsForm::videoPreviewShowsTheCamera()
{
    CSettingsForm form;
    form.show();
    form.setCurrentPage(CSettingsForm::Video);
    auto *camera = ui(form)->cbbCamera;
    QCOMPARE(camera->count(), 1);
    QCOMPARE(camera->currentText(), QStringLiteral("Virtual Camera 1"));
    // The stand-in camera's frames reach the preview while the page is shown.
    auto *preview = qobject_cast<views::CLayoutQImageRenderDlg *>(form.videoPreview());
    QVERIFY(preview);
    // Frames arrive on their own schedule, so the checks poll with a generous limit instead of
    // expecting a picture right after the page switch.
    QTRY_VERIFY_WITH_TIMEOUT(preview->storedStreamCount() > 0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(preview->drawCount() > 2, 10000);
    const QImage picture = preview->frontImage();
    QVERIFY(!picture.isNull());
    // A black centre would mean that the window draws but no camera picture reaches it.
    QVERIFY(picture.pixelColor(picture.width() / 2, picture.height() / 2) != QColor(Qt::black));

    // A camera plugged in shows in the list at once; choosing it switches the engine.
    const int id = control()->hotPlug(zv::engine::ZV_DEVICE_CAMERA, "USB Camera", true);
    QTRY_COMPARE(camera->count(), 2);
    const int row = camera->findData(id);
    QVERIFY(row >= 0);
    control()->clearCalls();
    // QComboBox emits activated only when a user chooses an entry, so the test emits it by hand;
    // setting the index by program would not take this path.
    emit camera->activated(row);
    QCOMPARE(lastArgs("setDevice"), (std::vector<std::string>{"2", std::to_string(id)}));
    // Unplugged while selected: the list follows and the engine's choice is shown.
    control()->hotPlug(zv::engine::ZV_DEVICE_CAMERA, "USB Camera", false);
    // The selected camera is gone, so the list has to shrink and the shown entry has to move to
    // the camera that is left.
    QTRY_COMPARE(camera->count(), 1);
    QCOMPARE(camera->currentText(), QStringLiteral("Virtual Camera 1"));

    // The Background preview shows the camera through the effects worker: blur takes the edges away.
    config()->setVirtualBackground(QString());
    form.setCurrentPage(CSettingsForm::Background);
    auto *background = qobject_cast<views::CLayoutQImageRenderDlg *>(form.backgroundPreview());
    QVERIFY(background);
    // A picture with edges: on a busy machine the first ones drawn after the page switch had none (sharp was 0).
    QTRY_VERIFY_WITH_TIMEOUT(!background->frontImage().isNull() && background->drawCount() > 2 &&
                                 edgeEnergy(background->frontImage()) > 0,
                             30000);
    // The edge sum of the plain camera picture. It must be above 0, or the two comparisons with
    // half of it below could not tell blur from no blur.
    const qint64 sharp = edgeEnergy(background->frontImage());
    // Tile 0 is None and tile 1 is Blur; the tiles for the user's pictures come after these two.
    emit form.backgroundTiles().at(1)->signalClicked();
    QCOMPARE(lastArgs("enableVirtualBackground"), std::vector<std::string>{"blur"});
    // The effect needs a few frames to show, so the test waits until the edges fall below half of
    // the plain picture. Going back to None must then raise them above that half again.
    QTRY_VERIFY_WITH_TIMEOUT(edgeEnergy(background->frontImage()) < sharp / 2, 15000);
    emit form.backgroundTiles().at(0)->signalClicked();
    QTRY_VERIFY_WITH_TIMEOUT(edgeEnergy(background->frontImage()) > sharp / 2, 15000);
}

void TstSettingsForm::audioPageReachesTheEngine()
{
    CSettingsForm form;
    form.show();
    form.setCurrentPage(CSettingsForm::Audio);
    QStringList mics;
    for (int i = 0; i < ui(form)->cbbMic->count(); ++i)
        mics << ui(form)->cbbMic->itemText(i);
    // The list starts with an entry for the system default, which names the device it stands for,
    // followed by the device itself.
    QCOMPARE(mics, (QStringList{"System Default(Virtual Microphone 1)", "Virtual Microphone 1"}));
    // The meter follows the engine's level.
    QTRY_VERIFY_WITH_TIMEOUT(ui(form)->pgbMic->value() != 36, 5000);

    control()->clearCalls();
    ui(form)->sldInputVolume->setValue(40);
    // The slider runs in percent and the engine takes a fraction, so 40 is sent as 0.4. It is the
    // third argument of the call.
    QCOMPARE(lastArgs("setVolume").at(2), std::string("0.4"));
    ui(form)->sldAudioCodingGain->setValue(0);
    // The slider's position is not the gain itself: position 0 is sent as -20.
    QCOMPARE(lastArgs("setVolumeGain"), (std::vector<std::string>{"0", "-20"}));
    // The engine's own volume event moves the slider without sending it back.
    QTRY_COMPARE(ui(form)->sldInputVolume->value(), 40);
    control()->clearCalls();
    zv::engine::ZVVolume v;
    // 0.347 is 34.7 percent and shows as 34, so the fraction is cut off and not rounded.
    v.volume = 0.347f;
    // The lambda runs with the engine's event handler and holds its own copy of the volume, so the
    // local variable need not outlive this line.
    control()->inject([v](zv::engine::IZVEventHandler &h) mutable { h.onVolume(zv::engine::ZV_DEVICE_MICROPHONE, v); });
    QTRY_COMPARE(ui(form)->sldInputVolume->value(), 34);
    // If the slider sent the value back, the engine would answer with another event and the two
    // could keep each other going.
    QCOMPARE(control()->callCount("setVolume"), 0);

    // Noise reduction on with no stored level gives the engine level 3 and shows the levels.
    config()->setAINoiseSuppression(false);
    ui(form)->m_pRdoBoxNoiseSuppressionOn->click();
    QCOMPARE(lastArgs("setNoiseSuppressionLevel"), std::vector<std::string>{"3"});
    QVERIFY(!ui(form)->m_pWgtSuppressionLevelPanel->isHidden());
    ui(form)->m_pRdoBoxSuppressionLevelEnhanced->click();
    QCOMPARE(lastArgs("setNoiseSuppressionLevel"), std::vector<std::string>{"4"});
    ui(form)->m_pRdoBoxNoiseSuppressionOff->click();
    // Off is sent to the engine as level 0, but the chosen level 4 stays in the configuration for
    // the next time noise reduction is switched on.
    QCOMPARE(lastArgs("setNoiseSuppressionLevel"), std::vector<std::string>{"0"});
    QVERIFY(ui(form)->m_pWgtSuppressionLevelPanel->isHidden());
    QCOMPARE(config()->getAINoiseSuppressionLevel(), 4);
    // Flips whatever state is stored, so the box changes and the engine is told exactly once,
    // wherever it started.
    ui(form)->m_pChkBoxHowlingSuppression->setChecked(!ui(form)->m_pChkBoxHowlingSuppression->isChecked());
    QCOMPARE(control()->callCount("enableHowlingSuppression"), 1);

    // The test sound plays the program's file; a second press stops it.
    ui(form)->btnPlayTestSound->click();
    // Only the end of the path is compared, because the folder in front of it depends on where the
    // program runs.
    QVERIFY(lastArgs("setAudioFile").at(0).find("resources/sounds/speaker.wav") != std::string::npos);
}

void TstSettingsForm::networkDetectionRunsToItsReport()
{
    CSettingsForm form;
    form.show();
    form.setCurrentPage(CSettingsForm::NetworkDetection);
    auto *route = ui(form)->m_pCmbBoxLineSelect;
    // The route list is filled after the page has opened, and the combo is enabled when that is
    // done.
    QTRY_VERIFY(route->isEnabled());
    // The one route is the server address that initTestCase stored with setServerInfo.
    QCOMPARE(route->currentText(), QStringLiteral("127.0.0.1"));
    QVERIFY(!form.isWaitingDlgVisible());
    control()->setNetworkTest(std::string(), 300);
    ui(form)->pBt_NetworkStart->click();
    // The pages of this stack are used by number: 1 while the test runs, 2 for an error and 3 for
    // the report.
    QCOMPARE(ui(form)->stackedWidgetNetwork->currentIndex(), 1);
    QVERIFY(form.networkTimer()->isActive());
    // A second start while it runs starts no second test.
    form.setSettingNetworkPage(1);
    QCOMPARE(control()->callCount("nettoolTestStart"), 1);
    QTRY_COMPARE_WITH_TIMEOUT(ui(form)->stackedWidgetNetwork->currentIndex(), 3, 10000);
    QVERIFY(!form.networkTimer()->isActive());
    // The network tool has to be released once per run. None would leave it open, and a second
    // release would hit a tool already closed.
    QCOMPARE(control()->callCount("nettoolunInit"), 1);
    QVERIFY(form.downLinkInfo().bitsPerSecond > 0);
    // The same five rows as in the network table test: bandwidth, packet loss, jitter, round-trip
    // time and out of order.
    QCOMPARE(ui(form)->tableWidget_receive->rowCount(), 5);
    QVERIFY(ui(form)->label_titleReceive->text().startsWith(QStringLiteral("Network Reception: ")));
}

void TstSettingsForm::networkDetectionErrors_data()
{
    // An empty report with delay -1 means that the engine never answers; all other rows answer at
    // once.
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<int>("delay");
    QTest::addColumn<QString>("text");
    const QString noNetwork = QStringLiteral("No network or wireless LAN detected, \nplease check your network.");
    // A positive code is named in the text for the user. A negative code, an unreadable report and
    // a missing one all give the same message about the network.
    QTest::newRow("engine error") << QByteArray(R"({"err_code":7})") << 0
                                  << QStringLiteral("Error [7] occurred, please try again later.");
    QTest::newRow("negative error") << QByteArray(R"({"err_code":-3})") << 0 << noNetwork;
    QTest::newRow("not json") << QByteArray("garbage") << 0 << noNetwork;
    // A report longer than any fixed buffer is still read whole.
    QByteArray longReport = R"({"err_code":9,"err":")" + QByteArray(5000, 'x') + R"("})";
    QTest::newRow("long report") << longReport << 0 << QStringLiteral("Error [9] occurred, please try again later.");
    QTest::newRow("never reports") << QByteArray() << -1 << noNetwork;
}

void TstSettingsForm::networkDetectionErrors()
{
    QFETCH(QByteArray, report);
    QFETCH(int, delay);
    QFETCH(QString, text);
    CSettingsForm form;
    // Shortens the form's own waiting time, so that the row without an answer reaches the error
    // page quickly. It has to be set before the detection starts.
    form.setNetworkReportTimeout(400);
    form.show();
    form.setCurrentPage(CSettingsForm::NetworkDetection);
    QTRY_VERIFY(ui(form)->pBt_NetworkStart->isEnabled());
    // Set only after the page is ready and before the click, so this answer belongs to the run
    // started next.
    control()->setNetworkTest(report.toStdString(), delay);
    ui(form)->pBt_NetworkStart->click();
    QTRY_COMPARE_WITH_TIMEOUT(ui(form)->stackedWidgetNetwork->currentIndex(), 2, 10000);
    QCOMPARE(ui(form)->label_NetworkErrorTips->text(), text);
    QVERIFY(!form.networkTimer()->isActive());
    // The tool is released after a failed run too, and that may happen a moment after the error
    // page appears, so the test waits for it.
    QTRY_COMPARE(control()->callCount("nettoolunInit"), 1);
}

void TstSettingsForm::networkReportPage()
{
    CSettingsForm form;
    form.show();
    form.setCurrentPage(CSettingsForm::NetworkReport);
    // Not logged in: the engine reports nothing, so the page says so.
    QVERIFY(form.reportEmpty());
    QCOMPARE(ui(form)->label_titleReport->text(), QStringLiteral("No report currently"));
    QVERIFY(!ui(form)->m_pWgtMakeCallPrompt->isHidden());

    // The account is the one in the scenario. login() returning true only says that the attempt
    // has started; the login itself is complete when the status changes below.
    QVERIFY(CLoginManager::instance()->login("127.0.0.1", "alice", "Alice-Secret-7", false, false));
    QTRY_COMPARE(CLoginManager::instance()->getLoginStatus(), enums::LoggedIn);
    // The page reads the engine's record when it is entered, so the test leaves it and comes back
    // to get the record made after the login.
    form.setCurrentPage(CSettingsForm::General);
    form.setCurrentPage(CSettingsForm::NetworkReport);
    // The login and registration services. There is no call, so no row about a call can appear.
    QCOMPARE(ui(form)->tableWidget_content->rowCount(), 2);
    QVERIFY(form.reportNormal());
    QCOMPARE(ui(form)->label_titleReport->text(), QStringLiteral("Network status is normal"));

    // The details keep their data; Copy puts the engine's text, not the table, on the clipboard.
    ui(form)->pBt_details->click();
    // A QPointer becomes null when the dialog is destroyed, which lets the last line see the real
    // deletion and not just a cleared member.
    QPointer<views::CWebreportDetailsDlg> details = form.webreportDetailsDlg();
    QVERIFY(details);
    // The two services again, plus the header row that the details table has and the summary has
    // not.
    QCOMPARE(details->table()->rowCount(), 3);
    details->copyButton()->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(details->diagText()));
    QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("advice")));
    QCOMPARE(g_prompts.last(), QStringLiteral("Prompt|Details have been copied to the system clipboard"));
    ui(form)->pBt_details->click();
    // A second click while the dialog is open keeps the same dialog instead of stacking another
    // one on top.
    QCOMPARE(form.webreportDetailsDlg(), details.data());
    details->closeButton()->click();
    // The form forgets the dialog at once, but the object itself goes later from the event loop,
    // so its deletion is waited for.
    QVERIFY(!form.webreportDetailsDlg());
    QTRY_VERIFY(!details);
}

void TstSettingsForm::backgroundPictures()
{
    const QString folder = CSettingsForm::userBackgroundFolder();
    // Removes pictures left by an earlier run; they would take the first numbers and shift every
    // name and count below.
    QDir(folder).removeRecursively();
    config()->setVirtualBackground(QString());
    CSettingsForm form;
    form.show();
    form.setCurrentPage(CSettingsForm::Background);
    // None and Blur; None is chosen and given to the engine.
    QCOMPARE(form.backgroundTiles().size(), 2);
    QCOMPARE(form.selectedBackground(), form.backgroundTiles().first());
    QCOMPARE(lastArgs("enableVirtualBackground"), std::vector<std::string>{""});

    // The third picture is exactly 4800 wide, so it tests that the limit itself is still accepted.
    const QString a = m_dir.filePath("a.png"), b = m_dir.filePath("b.jpg"), c = m_dir.filePath("c.png");
    QVERIFY(writePicture(a, 32, 24) && writePicture(b, 32, 24) && writePicture(c, 4800, 1));
    QVERIFY(form.addBackgroundImageFile(a));
    QVERIFY(form.addBackgroundImageFile(b));
    QVERIFY(form.addBackgroundImageFile(c));
    // The numbers follow the order of adding, and each file keeps its own suffix.
    QCOMPARE(QDir(folder).entryList(QDir::Files), (QStringList{"vbg-000.png", "vbg-001.jpg", "vbg-002.png"}));
    // A new picture becomes the background at once.
    QCOMPARE(config()->getVirtualBackground(), folder + "/vbg-002.png");

    // Refused: too wide, too high, not a picture; nothing copied.
    const QString wide = m_dir.filePath("wide.png"), high = m_dir.filePath("high.png"), text = m_dir.filePath("x.png");
    // Each picture is one pixel over the limit in one direction only, so width and height are
    // tested separately.
    QVERIFY(writePicture(wide, 4801, 1) && writePicture(high, 1, 2881));
    QFile t(text);
    QVERIFY(t.open(QIODevice::WriteOnly));
    // The name ends in .png but the content is plain text, so the form has to look into the file
    // and not just at its name.
    t.write("not a picture");
    t.close();
    for (const QString &bad : {wide, high, text})
        QVERIFY(!form.addBackgroundImageFile(bad));
    // One prompt for each refused file, and the folder still holds the three pictures added
    // before.
    QCOMPARE(g_prompts.size(), 3);
    QCOMPARE(g_prompts.at(0), QStringLiteral("Prompt|Add failed. The maximum supported size is 4800x2880."));
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 3);

    // Deleting the middle picture renumbers the one after it; the next picture takes the first free number.
    custom_controls::CImageShowWidget *middle = form.backgroundTiles().at(3);
    emit middle->signalDeleteBtnClicked();
    // The file vbg-002.png has moved down to vbg-001.png and kept its suffix, so there is no gap
    // in the numbers.
    QCOMPARE(QDir(folder).entryList(QDir::Files), (QStringList{"vbg-000.png", "vbg-001.png"}));
    QCOMPARE(form.backgroundTiles().at(3)->getImagePath(), folder + "/vbg-001.png");
    // The chosen picture was renamed with it and stays chosen under its new name.
    QCOMPARE(config()->getVirtualBackground(), folder + "/vbg-001.png");
    // Two pictures are left, numbered 000 and 001, so this one becomes 002 and is chosen at once.
    QVERIFY(form.addBackgroundImageFile(b));
    QVERIFY(QFile::exists(folder + "/vbg-002.jpg"));

    // Deleting the chosen picture switches the background off.
    form.setCurrentPage(CSettingsForm::General);
    form.setCurrentPage(CSettingsForm::Background);
    custom_controls::CImageShowWidget *chosen = form.selectedBackground();
    QVERIFY(chosen && chosen->getImagePath().endsWith("vbg-002.jpg"));
    // The tile that is deleted is also the active background. The form must fall back to None in
    // three places: the selection, the configuration and the engine.
    emit chosen->signalDeleteBtnClicked();
    QCOMPARE(form.selectedBackground(), form.backgroundTiles().first());
    QCOMPARE(config()->getVirtualBackground(), QString());
    QCOMPARE(lastArgs("enableVirtualBackground"), std::vector<std::string>{""});

    // The add button goes once the tiles exceed seventeen.
    for (int i = 0; i < 12; ++i)
        QVERIFY(form.addBackgroundImageFile(a));
    // None and Blur, the two pictures that are left and twelve new ones make 16 tiles, so the
    // button is still offered.
    QCOMPARE(form.backgroundTiles().size(), 16);
    QVERIFY(!form.addBackgroundButton()->isHidden());
    QVERIFY(form.addBackgroundImageFile(a));
    QVERIFY(form.addBackgroundImageFile(a));
    // Two more make 18, which is over the limit, and the button is hidden.
    QCOMPARE(form.backgroundTiles().size(), 18);
    QVERIFY(form.addBackgroundButton()->isHidden());

    // A stored picture that has vanished becomes "none" at the next visit.
    config()->setVirtualBackground(m_dir.filePath("gone.png"));
    form.setCurrentPage(CSettingsForm::General);
    form.setCurrentPage(CSettingsForm::Background);
    QCOMPARE(config()->getVirtualBackground(), QString());
    // The folder is not part of the test's own directory variable, so it is cleaned up here for
    // the next test.
    QDir(folder).removeRecursively();
}

void TstSettingsForm::backgroundPicturesOnlyInAPrivateFolder()
{
    const QString folder = CSettingsForm::userBackgroundFolder();
    const QString picture = m_dir.filePath("private.png");
    QVERIFY(writePicture(picture, 32, 24));
    // The folder has to be missing, so that adding the picture creates it and its mode can be
    // checked.
    QDir(folder).removeRecursively();
    {
        // Made for the user alone, whatever the umask.
        CSettingsForm form;
        // With a umask of 0 nothing is taken away from the mode a program asks for, so only a
        // folder made with explicit rights ends up private. The old mask is put back before any
        // check can leave the function.
        const mode_t savedMask = ::umask(0);
        const bool added = form.addBackgroundImageFile(picture);
        ::umask(savedMask);
        QVERIFY(added);
        struct stat st;
        // lstat describes the entry itself and does not follow a link, so this is the mode of the
        // folder and not of something it points to.
        QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &st), 0);
        // The mask 07777 keeps the set-id and sticky bits in the comparison along with the nine
        // permission bits. The result must be exactly 0700.
        QCOMPARE(int(st.st_mode & 07777), 0700);
    }
    QVERIFY(QDir(folder).removeRecursively());

    // A link in its place (another account's folder, say) is neither listed nor copied into.
    const QString elsewhere = m_dir.filePath("elsewhere");
    QVERIFY(QDir().mkpath(elsewhere));
    // The file has a name the form would accept as a background, so an unchecked link would show
    // up as a third tile.
    QVERIFY(QFile::copy(picture, elsewhere + "/vbg-000.png"));
    QVERIFY(QFile::link(elsewhere, folder));
    CSettingsForm form;
    form.show();
    form.setCurrentPage(CSettingsForm::Background);
    QCOMPARE(form.backgroundTiles().size(), 2); // None and Blur
    // The chosen file itself is fine and was accepted in the first half of the test, so the
    // refusal comes from the folder being a link.
    QVERIFY(!form.addBackgroundImageFile(picture));
    QCOMPARE(g_prompts.value(0), QStringLiteral("Prompt|Add failed. The picture could not be copied."));
    QCOMPARE(QDir(elsewhere).entryList(QDir::Files), QStringList{"vbg-000.png"});
    // Removes the link and not the folder it points to, which is why that folder is deleted
    // separately below.
    QVERIFY(QFile::remove(folder));
    QVERIFY(QDir(elsewhere).removeRecursively());
}

void TstSettingsForm::siteNameColours_data()
{
    QTest::addColumn<QString>("stored");
    // The index of the colour pair in the form's list. Index 1 is both the place of white on black
    // and the answer for a text that matches no pair.
    QTest::addColumn<int>("index");
    QTest::newRow("white on black") << "FFFFFF/000000" << 1;
    // The stored text is lower case, as the last test of this class also finds it in the
    // configuration, so case must not matter.
    QTest::newRow("lower case") << "ff0000/ffffff" << 0;
    // Index 16 is the last entry, which makes sure that the search reaches the end of the list.
    QTest::newRow("last pair") << "000000/FFFFFF" << 16;
    QTest::newRow("no pair") << "123456/654321" << 1;
    QTest::newRow("no slash") << "FFFFFF" << 1;
    QTest::newRow("not hex") << "zz/yy" << 1;
}

void TstSettingsForm::siteNameColours()
{
    QFETCH(QString, stored);
    QFETCH(int, index);
    // The function is called on the class, so no form has to be built for these rows.
    QCOMPARE(CSettingsForm::findSiteNameColorIndex(stored), index);
}

void TstSettingsForm::proxyValidation_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("no host") << ""
                             << "1080"
                             << "Please input IP address.";
    // Three spaces count as no host at all, so the text has to be trimmed before it is tested.
    QTest::newRow("blank host") << "   "
                                << "1080"
                                << "Please input IP address.";
    QTest::newRow("no port") << "10.0.0.9"
                             << ""
                             << "Please input port.";
    QTest::newRow("letters in port") << "10.0.0.9"
                                     << "10a"
                                     << "Please input a port from 1 to 65535.";
    // 0 and 65536 lie directly outside the allowed range of 1 to 65535. The second would also wrap
    // to 0 if it were put into 16 bits before the check.
    QTest::newRow("port zero") << "10.0.0.9"
                               << "0"
                               << "Please input a port from 1 to 65535.";
    QTest::newRow("port too big") << "10.0.0.9"
                                  << "65536"
                                  << "Please input a port from 1 to 65535.";
}

void TstSettingsForm::proxyValidation()
{
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(QString, prompt);
    config()->setProxyType(QNetworkProxy::NoProxy);
    // A marker value: if a refused input were stored anyway, this name would be gone at the end.
    config()->setProxyHostName(QStringLiteral("kept.example"));
    CSettingsForm form;
    form.show();
    form.proxyAddressEdit()->setText(host);
    form.proxyPortEdit()->setText(port);
    // The click has already turned the switch on when the input is checked, so a refusal has to
    // turn it off again, which is tested below.
    form.proxySwitch()->click();
    // The whole list is compared, so a second prompt for the same mistake would fail as well.
    QCOMPARE(g_prompts, QStringList{"Prompt|" + prompt});
    QVERIFY(!form.proxySwitch()->isChecked());
    QCOMPARE(form.proxySwitch()->text(), QStringLiteral("Enable Proxy"));
    QCOMPARE(config()->getProxyType(), int(QNetworkProxy::NoProxy));
    QCOMPARE(config()->getProxyHostName(), QStringLiteral("kept.example"));
}

void TstSettingsForm::proxyStartsAndStopsTheBridge()
{
    config()->setProxyType(QNetworkProxy::NoProxy);
    CSettingsForm form;
    form.show();
    form.setCurrentPage(CSettingsForm::Proxy);
    // The spaces around the address have to be gone in the stored name, which is compared below.
    form.proxyAddressEdit()->setText(QStringLiteral("  127.0.0.1 "));
    form.proxyPortEdit()->setText(QStringLiteral("1080"));
    form.proxyUserEdit()->setText(QStringLiteral("bob"));
    form.proxyPasswordEdit()->setText(QStringLiteral("Bridge-Pass-9"));
    auto *manager = models::CNetworkProxyManager::instance();
    // This test runs without a keyring: the password lives for this run only, and the user is told so.
    QTRY_VERIFY(config()->secretStore()->isLoaded());
    // A precondition of this test: where a keyring is available it stops here, since the prompt
    // expected next would not appear.
    QVERIFY(config()->secretStore()->availability() == helpers::CSecretStore::Availability::Unavailable);
    form.proxySwitch()->click();
    QCOMPARE(g_prompts, QStringList{QStringLiteral("Prompt|No keyring is available: the proxy password is kept only "
                                                   "until the application closes.")});
    QCOMPARE(form.proxySwitch()->text(), QStringLiteral("Activated"));
    // The configuration keeps what the user entered, a SOCKS5 proxy at the given address, even
    // though the program itself is pointed at the local bridge below.
    QCOMPARE(config()->getProxyType(), int(QNetworkProxy::Socks5Proxy));
    QCOMPARE(config()->getProxyHostName(), QStringLiteral("127.0.0.1"));
    QCOMPARE(config()->getProxyPort(), 1080u);
    // The password never reaches the configuration file.
    QVERIFY(!fileBytes(configFile()).contains("Bridge-Pass-9"));
    // With a user name the proxy runs through the local bridge.
    QVERIFY(manager->isBridgeRunning());
    // The program's own connections use HTTP to the bridge on this machine. The port must be the
    // one the bridge really listens on, so it is asked for and not assumed.
    QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::HttpProxy);
    QCOMPARE(QNetworkProxy::applicationProxy().port(), quint16(manager->localListenPort()));

    // A second click switches off and has to undo all three parts: the stored type, the bridge
    // process and the program-wide proxy.
    form.proxySwitch()->click();
    QCOMPARE(config()->getProxyType(), int(QNetworkProxy::NoProxy));
    QVERIFY(!manager->isBridgeRunning());
    QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
    // Off keeps the stored fields; the next show empties the page.
    QCOMPARE(config()->getProxyHostName(), QStringLiteral("127.0.0.1"));
    form.hide();
    form.show();
    QVERIFY(form.proxyAddressEdit()->text().isEmpty());
}

void TstSettingsForm::aboutPage()
{
    CSettingsForm form;
    form.show();
    form.setCurrentPage(CSettingsForm::About);
    // QV_VERSION is a macro from the build, so the label is compared with the version this binary
    // was built as.
    QCOMPARE(ui(form)->m_pLabVersion->text(), QStringLiteral("Version: %1").arg(QStringLiteral(QV_VERSION)));
    // The two events differ only in their button, which shows that a link reacts to the left
    // button alone.
    QMouseEvent left(QEvent::MouseButtonRelease, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent right(QEvent::MouseButtonRelease, QPointF(1, 1), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    // The configured agreement address is a local file: it is not opened.
    QCoreApplication::sendEvent(ui(form)->m_pLblServiceAgreement, &left);
    QCoreApplication::sendEvent(ui(form)->m_pLblPrivacyPolicy, &right);
    // Checked after both events, so neither the refused address nor the right click has opened
    // anything.
    QVERIFY(g_opened.isEmpty());
    QCoreApplication::sendEvent(ui(form)->m_pLblPrivacyPolicy, &left);
    QCOMPARE(g_opened, QList<QUrl>{QUrl("https://example.org/privacy")});
    // Covers both web schemes, one of them in capitals, along with an empty address, a local file,
    // a script and the program's own scheme, which are all refused.
    const struct
    {
        const char *url;
        bool openable;
    } cases[] = {{"http://a.example/x", true},  {"HTTPS://a.example", true},    {"", false},
                 {"file:///etc/passwd", false}, {"javascript:alert(1)", false}, {"zelvio://join", false}};
    for (const auto &c : cases)
        QCOMPARE(CSettingsForm::isOpenableUrl(QUrl(QString::fromLatin1(c.url), QUrl::TolerantMode)), c.openable);

    // Without an update controller the button is not offered; with one, a check that finds nothing says so once.
    QVERIFY(ui(form)->m_pBtnCheckUpdate->isHidden());
    int started = 0;
    // Keeps the callback the form passes in, so the test decides when the check ends and can look
    // at the form while it is still running.
    std::function<void(bool)> pending;
    // The function is stored for the class and not for one form, and it refers to local variables
    // of this test. It therefore has to be taken out again at the end.
    CSettingsForm::setUpdateCheck([&](QObject *, std::function<void(bool)> done) {
        ++started;
        pending = std::move(done);
        return true;
    });
    // A new form, because the first one was built and shown while there was no update check.
    CSettingsForm withUpdates;
    withUpdates.show();
    QVERIFY(!ui(withUpdates)->m_pBtnCheckUpdate->isHidden());
    ui(withUpdates)->m_pBtnCheckUpdate->click();
    // The first check has not answered yet, so this click must not start another one.
    ui(withUpdates)->m_pBtnCheckUpdate->click();
    QCOMPARE(started, 1);
    QVERIFY(withUpdates.isWaitingDlgVisible());
    pending(false);
    // A second answer to the same check has to be ignored, or the user would see the prompt twice.
    pending(false);
    QVERIFY(!withUpdates.isWaitingDlgVisible());
    QCOMPARE(g_prompts, QStringList{"Prompt|No updates available."});
    CSettingsForm::setUpdateCheck(nullptr);
}

void TstSettingsForm::windowClosesAndRelays()
{
    // The window wraps the settings form and passes its signals on, so the spies listen to the
    // window and the actions happen on the form inside it.
    views::CContainerSettingsFormWidget window;
    QSignalSpy closed(&window, &views::CContainerSettingsFormWidget::closeWindow);
    QSignalSpy colour(&window, &views::CContainerSettingsFormWidget::signalSiteNameColorChange);
    window.show();
    window.setCurrentPage(CSettingsForm::SiteName);
    CSettingsForm *form = window.settingsForm();
    QCOMPARE(form->currentPage(), int(CSettingsForm::SiteName));
    // Opening the page may already have reported a colour, so counting starts just before the
    // change.
    colour.clear();
    form->form()->m_pCmbSiteColor->setCurrentIndex(0);
    QCOMPARE(colour.count(), 1);
    // Index 0 is the pair that siteNameColours finds for the same text, so writing and reading use
    // the same list.
    QCOMPARE(config()->getSiteNameColor().toLower(), QStringLiteral("ff0000/ffffff"));
    window.setCurrentPage(CSettingsForm::Video);
    QVERIFY(form->videoPreview()->isRendering());
    // Closing only hides the window: the form lives on with its page, but the preview must stop so
    // that the camera picture is not drawn unseen.
    window.closeButton()->click();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!window.isVisible());
    QVERIFY(!form->videoPreview()->isRendering());
    QCOMPARE(form->currentPage(), int(CSettingsForm::Video));
}

QTEST_MAIN(TstSettingsForm)
#include "tst_settingsform.moc"

// The settings window, one picture per page, with sample devices, a preview picture and a network test result.
#include "galleryscene.h"

#include "custom_controls/ccomboboxignorescroll.h"
#include "helpers/cappconfigutils.h"
#include "views/render/clayoutselfrenderdlg.h"
#include "views/settings/cprogressbaraudio.h"
#include "views/settings/ccontainersettingsformwidget.h"
#include "views/settings/csettingsform.h"
#include "views/settings/csettingsformui.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QThread>
#include <QTranslator>
#include <QTimer>

using zv_app::views::CContainerSettingsFormWidget;
using zv_app::views::CSettingsForm;

namespace {

// Fills the settings window with sample data and saves a picture of each page. The feature
// switches and the translation are set up first, because they must be in place before a window is
// built. Each page then gets a fresh window, which is scaled, sized, switched to the page and
// filled with samples before events run and the picture is taken. The names here are indexed by
// page number, so their order and count must match the pages and the loop.
const char *const kPageNames[] = {"general", "video",    "audio",      "report", "detection",
                                  "proxy",   "sitename", "background", "about"};

// Adjacent literals join into one JSON text with one entry per direction. The down link has level
// 1 throughout, while the up link has level 2 for jitter (31.0) and loss (2.1), so the result page
// shows both levels.
const char kReport[] =
    R"({"err_code":0,"bw_setting":2048,"err":"","report":[)"
    R"({"direction":"down_link","jitter_ms":2.4,"jitter_ms_level":1,"out_of_order":0,"out_of_order_level":1,)"
    R"("round_trip_time":12.0,"round_trip_time_level":1,"lost_percent":0.4,"lost_percent_level":1,)"
    R"("bits_per_second":2048,"bits_per_second_level":1,"net_quality":2},)"
    R"({"direction":"up_link","jitter_ms":31.0,"jitter_ms_level":2,"out_of_order":3,"out_of_order_level":1,)"
    R"("round_trip_time":12.0,"round_trip_time_level":1,"lost_percent":2.1,"lost_percent_level":2,)"
    R"("bits_per_second":1460,"bits_per_second_level":1,"net_quality":1}]})";

QImage previewPicture(const QString &samplePath)
{
    // A new QImage holds undefined pixels, so the gradient has to cover the whole picture before
    // anything else is drawn.
    QImage picture(640, 360, QImage::Format_RGB32);
    QPainter p(&picture);
    QLinearGradient sky(0, 0, 0, 360);
    sky.setColorAt(0, QColor(0x5b, 0x86, 0xc9));
    sky.setColorAt(1, QColor(0x2c, 0x3e, 0x5a));
    p.fillRect(picture.rect(), sky);
    const QImage sample(samplePath);
    // A sample that fails to load gives a null image; the inset in the upper right corner is then
    // left out and the rest is still drawn.
    if (!sample.isNull())
        p.drawImage(QRect(440, 24, 176, 106), sample);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf1, 0xc2, 0x9b));
    p.drawEllipse(QPoint(320, 150), 58, 70);
    p.setBrush(QColor(0x3b, 0x4a, 0x6b));
    // The shoulders reach down to y = 390 in a picture 360 high, so the rounded lower corners are
    // cut off by the edge.
    p.drawRoundedRect(QRect(205, 230, 230, 160), 90, 70);
    return picture;
}

// Each list is cleared before its sample is added, so devices found on the machine running the
// gallery do not get into the picture. Call it after the page is chosen, so that the samples
// replace whatever the page change has filled in.
void fillSamples(CSettingsForm &form, const GalleryContext &c)
{
    Ui::CSettingsForm *ui = form.form();
    ui->cbbCamera->clearItems();
    ui->cbbCamera->addItemWithData(QStringLiteral("Integrated Camera"), 1);
    ui->cbbCamera->setCurrentItem(0);
    ui->cbbMic->clearItems();
    ui->cbbMic->addItemWithData(CSettingsForm::tr("System Default") + QStringLiteral("(Headset Microphone)"), 1);
    ui->cbbMic->setCurrentItem(0);
    ui->cbbSpeaker->clearItems();
    ui->cbbSpeaker->addItemWithData(CSettingsForm::tr("System Default") + QStringLiteral("(Speakers)"), 2);
    ui->cbbSpeaker->setCurrentItem(0);
    ui->m_pCmbBoxLineSelect->clearItems();
    ui->m_pCmbBoxLineSelect->addItemWithData(QStringLiteral("meet.example.org"), 443);
    ui->m_pCmbBoxLineSelect->setCurrentItem(0);
    ui->m_pCmbBoxLineSelect->setEnabled(true);
    ui->pBt_NetworkStart->setEnabled(true);
    ui->pBt_reCheck->setEnabled(true);
    ui->pBt_NetworkRestart->setEnabled(true);
    ui->m_pSnapshotPath->setText(c.chinese() ? QStringLiteral("/home/user/下载")
                                             : QStringLiteral("/home/user/Downloads"));
    ui->m_pCmbSiteColor->setCurrentIndex(1);
    // Selects by the stored value 15 and not by position, so the choice survives a change in the
    // order of the entries.
    ui->m_pCmbSiteSize->setCurrentIndex(ui->m_pCmbSiteSize->findData(15));
    ui->m_pCmbSitePosition->setCurrentIndex(3);
    ui->m_pSliderTransparence->setValue(50);
    const QImage picture = previewPicture(c.picture);
    if (form.videoPreview())
        form.videoPreview()->deliverImage(600, picture);
    if (form.backgroundPreview())
        form.backgroundPreview()->deliverImage(600, picture);
}

// The features a deployment turns on, so that every page and panel is drawn.
void enableFeatures(const GalleryContext &c)
{
    // An existing instance is kept as it is, so the file is written and the hooks are set at most
    // once per run.
    if (zv_app::helpers::CAppConfigUtils::instance())
        return;
    const QString folder = c.out + QStringLiteral("/settings-app");
    QDir().mkpath(folder);
    QFile config(folder + QStringLiteral("/app-config.ini"));
    if (config.open(QIODevice::WriteOnly | QIODevice::Truncate))
        config.write("[Config]\nEnableVirtualBackground=true\nEnableSiteNameCustomization=true\n"
                     "ShowServiceAgreement=true\nShowUnmuteNoConfirmOption=true\nSpecificToolbar4Tarn=true\n");
    // Closing flushes the text to disk, which has to happen before initInstance is given the
    // folder.
    config.close();
    zv_app::helpers::CAppConfigUtils::initInstance(folder);
    CSettingsForm::setUpdateCheck([](QObject *, std::function<void(bool)>) { return false; });
    CSettingsForm::setFeedbackFactory([]() -> QWidget * { return nullptr; });
}

} // namespace

static const GallerySceneRegistrar reg(QStringLiteral("settings"), [](const GalleryContext &c) {
    enableFeatures(c);
    // Texts whose wording lives in the translation files (the product name, the notice) need the English file too.
    QTranslator english;
    // Installed before the first window is built, so texts translated during construction find it.
    // It must outlive all the windows, hence its place outside the loop.
    if (!c.chinese() &&
        english.load(QCoreApplication::applicationDirPath() + QStringLiteral("/translations/lang_en-US.qm")))
        QCoreApplication::installTranslator(&english);
    for (int page = 0; page < 9; ++page) {
        CContainerSettingsFormWidget window;
        window.show();
        window.updateDpi(c.dpi());
        // Lifts the minimum size, which would otherwise stop the resize below from going under it.
        window.setMinimumSize(0, 0);
        window.resize(c.px(928), c.px(667));
        CSettingsForm &form = *window.settingsForm();
        window.setCurrentPage(page);
        fillSamples(form, c);
        if (page == CSettingsForm::NetworkDetection) {
            form.networkTimer()->start();
            form.slotNetworkReport(0, kReport);
        }
        if (page == CSettingsForm::Audio)
            form.form()->pgbMic->setValue(150);
        // Ten rounds of 20 ms give timers and repaints at least 200 ms before the picture.
        for (int i = 0; i < 10; ++i) {
            QApplication::processEvents();
            QThread::msleep(20);
        }
        c.save(&window, QStringLiteral("settings_%1").arg(QLatin1String(kPageNames[page])));
        // The detection page is saved twice, first with the report and then on its inner page 0,
        // so nine pages give ten pictures.
        if (page == CSettingsForm::NetworkDetection) {
            form.setSettingNetworkPage(0);
            c.save(&window, QStringLiteral("settings_detection_start"));
        }
        window.hide();
    }
    QCoreApplication::removeTranslator(&english);
});

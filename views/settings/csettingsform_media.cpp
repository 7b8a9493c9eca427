// The Video and Audio pages of the settings form, with the local preview shared by the Background page.
#include "views/settings/csettingsform.h"

#include "custom_controls/ccomboboxignorescroll.h"
#include "helpers/cuserconfigutils.h"
#include "models/engine/czvsdkmanager.h"
#include "views/render/clayoutselfrenderdlg.h"
#include "views/base/crendercellinfo.h"
#include "views/settings/cprogressbaraudio.h"
#include "views/settings/csettingsformui.h"
#include "views/settings/csliderbeauty.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDebug>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

using zv_app::helpers::CUserConfigUtils;
using zv_app::models::CZVSdkManager;
using namespace zv::engine;

namespace zv_app {
namespace views {

namespace {

// Builds an owning std::string from the engine's text view because QString::fromStdString takes a
// std::string; the bytes are read as UTF-8.
QString deviceName(const ZVDevice &device)
{
    return QString::fromStdString(std::string(textView(device.name)));
}

// Converts the description the same way as deviceName. The audio lists put it in brackets after
// the translated default-device label.
QString deviceDescription(const ZVDevice &device)
{
    return QString::fromStdString(std::string(textView(device.desc)));
}

} // namespace

// ---- Video ----

void CSettingsForm::refreshCameraComboBox()
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return;
    m_videoDevices = zv->getDevices(ZV_DEVICE_CAMERA);
    m_currentVideoDevice = zv->getDevice(ZV_DEVICE_CAMERA);
    qInfo() << "selected camera, id:" << m_currentVideoDevice.id << ", name:" << deviceName(m_currentVideoDevice);
    ui->cbbCamera->clearItems();
    for (const ZVDevice &d : m_videoDevices) {
        qInfo() << "camera, id:" << d.id << deviceName(d);
        ui->cbbCamera->addItemWithData(deviceName(d), d.id);
    }
    // The lookup goes by device id, not by name, so two cameras with the same name are still told
    // apart.
    const int found = ui->cbbCamera->findData(m_currentVideoDevice.id);
    if (found >= 0) {
        qInfo() << "Found selected camera";
        ui->cbbCamera->setCurrentItem(found);
    } else if (!m_videoDevices.empty()) {
        qInfo() << "Not found selected camera and set camera to the first";
        ui->cbbCamera->setCurrentItem(0);
        // Calling the slot directly passes the id of entry 0 to the engine and starts the preview,
        // so the camera shown in the list is also the one in use.
        slt_cameraSelected(0);
    } else {
        qInfo() << "Empty camera list";
        ui->cbbCamera->setCurrentItem(-1);
    }
}

// Sets the preview window before the list is refilled, because refreshCameraComboBox may fall back
// to the first camera and start the preview at once.
void CSettingsForm::slt_refreshVedioDevices()
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    // A native window handle is passed on just for render modes in which the engine draws by
    // itself; in other modes the engine gets no window from here.
    if (enums::isEngineDrawn(m_nRenderMode) && zv) {
        QWidget *area = currentPage() == Background ? ui->wgtBetaPreview : ui->wgtVideoPreview;
        // winId() makes Qt create a native window if the widget has none yet. WId is an integer
        // type, hence the cast to the void pointer the engine call takes.
        zv->setLocalVideoWindow(reinterpret_cast<void *>(area->winId()));
    }
    refreshCameraComboBox();
    qInfo() << "CSettingsForm::slt_refreshVedioDevices done";
}

// Turns a list index into the device id stored as item data and switches the engine to that
// camera. It serves as the slot for a choice in the list and is also called by
// refreshCameraComboBox for its fallback.
void CSettingsForm::slt_cameraSelected(int index)
{
    const unsigned int id = ui->cbbCamera->itemData(index).toUInt();
    qInfo() << "CSettingsForm::slt_cameraSelected" << index << id << ", m_videoDevices.size:" << m_videoDevices.size();
    CZVSdkManager *zv = CZVSdkManager::instance();
    // An empty list leaves no device to set, so the engine's camera and preview stay untouched.
    if (m_videoDevices.empty()) {
        qWarning() << "The video device list is empty";
        return;
    }
    if (!zv)
        return;
    zv->setDevice(ZV_DEVICE_CAMERA, id);
    if (enums::isEngineDrawn(m_nRenderMode))
        zv->setLocalVideoWindow(reinterpret_cast<void *>(ui->wgtVideoPreview->winId()));
    // The preview is enabled after the device and window are set, so it starts with the new camera
    // and, in engine-drawn modes, with its target in place.
    zv->enablePreview(true);
    qInfo() << "CSettingsForm::slt_cameraSelected done";
}

// Shared end point for added and removed devices. A list is rebuilt just when its own page is
// showing: a microphone event on the Audio page calls refreshMicComboBox, while the same event on
// the Video page does nothing.
void CSettingsForm::onDeviceChanged(int deviceType)
{
    const int page = currentPage();
    qInfo() << "deviceType:" << deviceType << ", page current idx:" << page;
    if (deviceType == ZV_DEVICE_MICROPHONE && page == Audio)
        refreshMicComboBox();
    else if (deviceType == ZV_DEVICE_SPEAKER && page == Audio)
        refreshSpeakerComboBox();
    else if (deviceType == ZV_DEVICE_CAMERA && page == Video)
        refreshCameraComboBox();
}

void CSettingsForm::slotOnDeviceAdded(ZVDevice device)
{
    onDeviceChanged(device.type);
}

void CSettingsForm::slotOnDeviceRemoved(ZVDevice device)
{
    onDeviceChanged(device.type);
}

// Saves the choice first and then applies it. The two steps are independent, so the setting is
// stored even when there is no engine instance, and the other way round.
void CSettingsForm::slotOnChkBoxEnable1080p(bool checked)
{
    qInfo() << "CSettingsForm::slotOnChkBoxEnable1080p" << checked;
    if (CUserConfigUtils *c = CUserConfigUtils::instance())
        c->setEnableHD(checked);
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->enableHD(checked);
}

void CSettingsForm::slotOnChkBoxEnableHightFrameRateToggled(bool checked)
{
    qInfo() << "CSettingsForm::slotOnChkBoxEnableHightFrameRateToggled" << checked;
    if (CUserConfigUtils *c = CUserConfigUtils::instance())
        c->setEnableHighFPS(checked);
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->enableHighFPS(checked);
}

// Unlike the 1080p and frame rate slots, this one compares with the saved setting first. An
// unchanged value, or no config object, ends it before the engine is called, so setting the box to
// the stored state does not switch the encoder again.
void CSettingsForm::slotOnChkBoxHardEncode(bool checked)
{
    CUserConfigUtils *c = CUserConfigUtils::instance();
    if (!c || checked == c->getEnableHardEncode())
        return;
    qInfo() << "CSettingsForm::slotOnChkBoxHardEncode" << checked;
    c->setEnableHardEncode(checked);
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->enableHardEncoder(checked);
}

// Works like slotOnChkBoxHardEncode: the saved value decides whether anything has changed, and the
// engine is told after the new value is stored.
void CSettingsForm::slotOnChkBoxHardDecode(bool checked)
{
    CUserConfigUtils *c = CUserConfigUtils::instance();
    if (!c || checked == c->getEnableHardDecode())
        return;
    qInfo() << "CSettingsForm::slotOnChkBoxHardDecode" << checked;
    c->setEnableHardDecode(checked);
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->enableHardDecoder(checked);
}

void CSettingsForm::slotOnChkBoxMirrorMyVideo(bool checked)
{
    if (CUserConfigUtils *c = CUserConfigUtils::instance())
        c->setMirrorMyVideo(checked);
    // Just the second argument depends on the box, 1 for mirrored and 0 for not; the other two are
    // fixed at 0.
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->setLocalVideoRenderMode(0, checked ? 1 : 0, 0);
}

// Gives the renderer a single cell that fills it completely. Widget size, render size and cell
// rectangle come from the same w and h, so they must be changed together. A null renderer is
// ignored.
void CSettingsForm::updatePreviewVideoInfo(CLayoutSelfRenderDlg *renderer)
{
    qInfo() << "CSettingsForm::updatePreviewVideoInfo";
    if (!renderer)
        return;
    const double s = effectiveScale();
    // The base size is multiplied by the form's scale and cut to whole pixels: at a scale of 1.25,
    // 544 becomes 680 and 306 becomes 382, from 382.5.
    const int w = static_cast<int>(544 * s);
    const int h = static_cast<int>(306 * s);
    CRenderCellInfo cell;
    cell.setIndex(600);
    cell.setRect(QRect(0, 0, w, h));
    QMap<int, CRenderCellInfo> cells;
    // The map key repeats the index stored in the cell; keep the two equal.
    cells.insert(600, cell);
    renderer->setFixedSize(w, h);
    renderer->setRenderSize(w, h);
    renderer->setIndexToVideoInfoMap(cells);
}

// The layout is set before rendering starts, so the renderer already has its size and its cell
// when it begins to draw.
void CSettingsForm::startVideoLocalPreview()
{
    qInfo() << "CSettingsForm::startVideoLocalPreview";
    updatePreviewVideoInfo(m_pVideoLocalPreview);
    m_pVideoLocalPreview->startVideoRender();
}

void CSettingsForm::stopVideoLocalPreview()
{
    qInfo() << "CSettingsForm::stopVideoLocalPreview";
    if (m_pVideoLocalPreview)
        m_pVideoLocalPreview->stopVideoRender();
    // m_previewFrames is cleared by both stop methods, even when the renderer is null, so no old
    // frames are kept after either preview stops.
    m_previewFrames.clear();
}

// Counterpart of startVideoLocalPreview for the Background page's renderer, which may not exist
// yet; in that case nothing is started.
void CSettingsForm::startBetaLocalPreview()
{
    qInfo() << "CSettingsForm::startBetaLocalPreview";
    if (!m_pBetaLocalPreview)
        return;
    updatePreviewVideoInfo(m_pBetaLocalPreview);
    m_pBetaLocalPreview->startVideoRender();
}

void CSettingsForm::stopBetaLocalPreview()
{
    qInfo() << "CSettingsForm::stopBetaLocalPreview";
    if (m_pBetaLocalPreview)
        m_pBetaLocalPreview->stopVideoRender();
    m_previewFrames.clear();
}

// The engine holds the current value, so it is asked first and a slider position equal to it
// causes no second set call.
void CSettingsForm::slt_beautifyface_valueChanged(int value)
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (zv && zv->getBeautifyFace() != value)
        zv->setBeautifyFace(value);
}

void CSettingsForm::slt_enhancebrightness_valueChanged(int value)
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (zv && zv->getEnhanceBrightness() != value)
        zv->setEnhanceBrightness(value);
}

// ---- Audio ----

void CSettingsForm::slt_refreshAudioDevices()
{
    refreshMicComboBox();
    refreshSpeakerComboBox();
    if (currentPage() == Audio) {
        if (CZVSdkManager *zv = CZVSdkManager::instance())
            zv->enableMicMeter(true);
    }
    qInfo() << "CSettingsForm::slt_refreshAudioDevices done";
}

// Follows the same three cases as refreshCameraComboBox: current device found, fall back to the
// first, or no device. The fallback goes through slt_micSelected so that the engine changes along
// with the list.
void CSettingsForm::refreshMicComboBox()
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return;
    m_audioCaptureDevices = zv->getDevices(ZV_DEVICE_MICROPHONE);
    m_currentAudioCaptureDevice = zv->getDevice(ZV_DEVICE_MICROPHONE);
    qInfo() << "selected mic, id:" << m_currentAudioCaptureDevice.id;
    ui->cbbMic->clearItems();
    for (const ZVDevice &d : m_audioCaptureDevices) {
        const QString name = deviceName(d);
        // The engine's default entry is recognised by its exact English name and shown as a
        // translated label with the description, for example "System Default(USB Mic)". The real
        // device id is still stored as item data, so the label has no effect on selection.
        ui->cbbMic->addItemWithData(name == QLatin1String("System Default Microphone")
                                        ? tr("System Default") + QLatin1Char('(') + deviceDescription(d) +
                                              QLatin1Char(')')
                                        : name,
                                    d.id);
    }
    const int found = ui->cbbMic->findData(m_currentAudioCaptureDevice.id);
    if (found >= 0) {
        qInfo() << "Found selected mic";
        ui->cbbMic->setCurrentItem(found);
    } else if (!m_audioCaptureDevices.empty()) {
        qInfo() << "Not found selected mic and set mic to the first";
        ui->cbbMic->setCurrentItem(0);
        slt_micSelected(0);
    } else {
        qInfo() << "Empty mic list";
        ui->cbbMic->setCurrentItem(-1);
    }
}

// Speaker version of refreshMicComboBox, with its own device list, default name and fallback slot.
void CSettingsForm::refreshSpeakerComboBox()
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return;
    m_audioPlaybackDevices = zv->getDevices(ZV_DEVICE_SPEAKER);
    m_currentAudioPlaybackDevice = zv->getDevice(ZV_DEVICE_SPEAKER);
    qInfo() << "selected speaker, id:" << m_currentAudioPlaybackDevice.id;
    ui->cbbSpeaker->clearItems();
    for (const ZVDevice &d : m_audioPlaybackDevices) {
        const QString name = deviceName(d);
        ui->cbbSpeaker->addItemWithData(name == QLatin1String("System Default Speaker")
                                            ? tr("System Default") + QLatin1Char('(') + deviceDescription(d) +
                                                  QLatin1Char(')')
                                            : name,
                                        d.id);
    }
    const int found = ui->cbbSpeaker->findData(m_currentAudioPlaybackDevice.id);
    if (found >= 0) {
        qInfo() << "Found selected speaker";
        ui->cbbSpeaker->setCurrentItem(found);
    } else if (!m_audioPlaybackDevices.empty()) {
        qInfo() << "Not found selected speaker and set speaker to the first";
        ui->cbbSpeaker->setCurrentItem(0);
        slt_speakerSelected(0);
    } else {
        qInfo() << "Empty speaker list";
        ui->cbbSpeaker->setCurrentItem(-1);
    }
}

// Reads the device id from the item data and sets it in the engine. An empty list or a missing
// engine instance ends the call before any device is set.
void CSettingsForm::slt_micSelected(int index)
{
    const unsigned int id = ui->cbbMic->itemData(index).toUInt();
    qInfo() << "CSettingsForm::slt_micSelected" << id
            << ", m_audioCaptureDevices.size:" << m_audioCaptureDevices.size();
    if (m_audioCaptureDevices.empty()) {
        qWarning() << "The mic device list is empty";
        return;
    }
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return;
    zv->setDevice(ZV_DEVICE_MICROPHONE, id);
    // The meter is requested again after the switch, but not while another page is showing,
    // because its level is displayed on the Audio page.
    if (currentPage() == Audio)
        zv->enableMicMeter(true);
}

// Same steps as slt_micSelected for the playback device, including the request for the microphone
// meter on the Audio page.
void CSettingsForm::slt_speakerSelected(int index)
{
    const unsigned int id = ui->cbbSpeaker->itemData(index).toUInt();
    qInfo() << "CSettingsForm::slt_speakerSelected" << id
            << ", m_audioPlaybackDevices.size:" << m_audioPlaybackDevices.size();
    if (m_audioPlaybackDevices.empty()) {
        qWarning() << "The speaker device list is empty";
        return;
    }
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return;
    zv->setDevice(ZV_DEVICE_SPEAKER, id);
    if (currentPage() == Audio)
        zv->enableMicMeter(true);
}

// Shows a volume that came from the engine. The blocker stops the slider's signals until the
// method returns, so the value is not sent back to the engine as if the user had moved the slider.
void CSettingsForm::setInputVolumeSilently(float volume)
{
    const QSignalBlocker block(ui->sldInputVolume);
    // The fraction is cut to a whole percentage and kept within 0 to 100: 0.5 gives 50, and 1.2
    // gives 120, which is limited to 100.
    ui->sldInputVolume->setValue(std::clamp(static_cast<int>(volume * 100), 0, 100));
}

void CSettingsForm::refreshInputVolumeAndGain()
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return;
    setInputVolumeSilently(zv->getVolume(ZV_DEVICE_MICROPHONE).volume);
    const float gain = zv->getVolumeGain(ZV_DEVICE_MICROPHONE);
    const QSignalBlocker block(ui->sldAudioCodingGain);
    // The slider cannot show the gain directly, so it is shifted by 20: a gain of -20 sits at 0, 0
    // at 20 and 50 at 70. slt_audioCodingGainChanged subtracts the same 20, so both places must
    // change together.
    ui->sldAudioCodingGain->setValue(std::clamp(static_cast<int>(gain + 20), 0, 70));
}

void CSettingsForm::slt_inputVolumeChanged(int value)
{
    qInfo() << "input volume:" << value;
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return;
    // The whole ZVVolume is read first and one field replaced, so its other fields go back to the
    // engine as they were.
    ZVVolume volume = zv->getVolume(ZV_DEVICE_MICROPHONE);
    volume.volume = static_cast<float>(value) / 100.0f;
    zv->setVolume(ZV_DEVICE_MICROPHONE, volume);
}

void CSettingsForm::slt_audioCodingGainChanged(int value)
{
    qInfo() << "audio coding gain slider value:" << value;
    // Undoes the shift from refreshInputVolumeAndGain: slider value 25 gives a gain of 5, and 0
    // gives -20.
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->setVolumeGain(ZV_DEVICE_MICROPHONE, static_cast<float>(value - 20));
}

// Follows volume changes reported by the engine. Events for other device types are dropped because
// the slider shows the microphone alone, and the silent setter keeps the report from being echoed
// back.
void CSettingsForm::slotOnEventVolume(ZV_DEVICE_TYPE type, ZVVolume vol)
{
    if (type != ZV_DEVICE_MICROPHONE)
        return;
    qInfo() << "event volume, type:" << type << ", volume:" << vol.volume;
    setInputVolumeSilently(vol.volume);
}

void CSettingsForm::slt_updateMicVolume()
{
    if (m_audioCaptureDevices.empty()) {
        qInfo() << "audioCaptureDevices = NULL";
        return;
    }
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return;
    const float level = zv->getMicVolume();
    // The level is taken as a fraction of the bar's maximum: with a maximum of 100, a level of 0.5
    // sets the bar to 50.
    ui->pgbMic->setValue(static_cast<int>(ui->pgbMic->maximum() * level));
}

// Acts as a toggle: while audio is playing a call stops it, otherwise the test sound starts.
void CSettingsForm::slt_playTestSound()
{
    qInfo() << "CSettingsForm::slt_playTestSound";
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return;
    if (zv->isAudioPlaying()) {
        zv->stopAudioPlay();
        return;
    }
    // The path is built on first use, relative to the application's directory rather than the
    // working directory, and then kept. A path that is already set is left alone.
    if (m_qstrTestSoundPath.isEmpty())
        m_qstrTestSoundPath = QCoreApplication::applicationDirPath() + QStringLiteral("/") +
                              QStringLiteral("resources/sounds/speaker.wav");
    zv->setAudioFile(m_qstrTestSoundPath);
    zv->startAudioPlay(0);
}

void CSettingsForm::slotOnChkBoxHowlingSuppression(bool checked)
{
    qInfo() << "CSettingsForm::slotOnChkBoxHowlingSuppression" << checked;
    if (CUserConfigUtils *c = CUserConfigUtils::instance())
        c->setEnableHowlingSuppression(checked);
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->enableHowlingSuppression(checked);
}

void CSettingsForm::slotOnDeviceAudioBuildInprocessCurrentIndexChanged(int index)
{
    Q_UNUSED(index);
    // The mode comes from the item data, not from the index, so entries can be reordered without
    // changing what is saved.
    const int mode = ui->cbbDeviceAudioBuildInprocess->currentData().toInt();
    if (CUserConfigUtils *c = CUserConfigUtils::instance())
        c->setDeviceAudioBuildInProcess(mode);
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->enableDeviceAudioBuildInProcess(mode);
}

// Id 0 turns suppression off: level 0 goes to the engine and the level panel is hidden. For
// another existing button the saved level is applied, its button is checked and the panel is
// shown. Ids without a button are ignored.
void CSettingsForm::slotOnNoiseSuppressionClicked(int id)
{
    qInfo() << "CSettingsForm::slotOnNoiseSuppressionClicked" << id;
    if (!m_pNoiseSuppressionGroup->button(id))
        return;
    CUserConfigUtils *c = CUserConfigUtils::instance();
    if (c)
        c->setAINoiseSuppression(id == 1);
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (id == 0) {
        if (zv)
            zv->setNoiseSuppressionLevel(0);
        ui->m_pWgtSuppressionLevelPanel->hide();
        return;
    }
    // Without a config object level 3 is used. The level saved earlier is not overwritten by
    // switching off, so it comes back when suppression is switched on again.
    const int level = c ? c->getAINoiseSuppressionLevel() : 3;
    if (zv)
        zv->setNoiseSuppressionLevel(level);
    if (QAbstractButton *b = m_pSuppressionLevelGroup->button(level))
        b->setChecked(true);
    ui->m_pWgtSuppressionLevelPanel->show();
}

// Saves the chosen level and applies it at once. The button ids are the level values themselves,
// which is why slotOnNoiseSuppressionClicked can look up a button by level.
void CSettingsForm::slotOnSuppressionLevelClicked(int id)
{
    qInfo() << "CSettingsForm::slotOnSuppressionLevelClicked" << id;
    if (!m_pSuppressionLevelGroup->button(id))
        return;
    if (CUserConfigUtils *c = CUserConfigUtils::instance())
        c->setAINoiseSuppressionLevel(id);
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->setNoiseSuppressionLevel(id);
}

} // namespace views
} // namespace zv_app

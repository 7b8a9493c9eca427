// The settings window's controls wired to what they change.
#include "views/settings/csettingsform.h"

#include "custom_controls/ccomboboxignorescroll.h"
#include "custom_controls/cclickedlabel.h"
#include "custom_controls/cimageshowwidget.h"
#include "custom_controls/clineeditpassword.h"
#include "custom_controls/ctipswidget.h"
#include "helpers/cappconfigutils.h"
#include "models/settings/clinguist.h"
#include "helpers/coperatingsystem.h"
#include "helpers/cuserconfigutils.h"
#include "models/engine/czvsdkmanager.h"
#include "views/base/alertdlg.h"
#include "views/base/cuienvironment.h"
#include "views/render/cframefeed.h"
#include "views/render/clayoutd3d12renderdlg.h"
#include "views/render/clayoutopenglrenderdlg.h"
#include "views/render/clayoutqimagerenderdlg.h"
#include "views/settings/cnetworkreportdatatablewidget.h"
#include "views/settings/cprogressbaraudio.h"
#include "views/settings/csettingitemwidget.h"
#include "views/settings/csettingsformui.h"
#include "views/settings/csliderbeauty.h"
#include "views/settings/cwebreportdatatablewidget.h"
#include "views/settings/cwebreportdetailsdlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDebug>
#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

// Connects the controls, the microphone meter timer, the engine, the translator and the video
// frame feed to the slots of this form. The form is the receiver throughout, so Qt drops the
// connections when it is destroyed and, by the default connection type, runs the slots in the
// form's thread. Call it once, after the controls, button groups and timer have been created: a
// second call would make the slots run twice per signal. Many slots store the new value directly,
// so the signal chosen decides whether changes made by code are stored as well.
void CSettingsForm::initConections()
{
    using CB = CComboBoxIgnoreScroll;
    // currentIndexChanged is overloaded in some Qt versions, so the int form is picked by name. It
    // fires for changes made by code as well as by the user; code that loads stored values into
    // these boxes has to block signals or rely on a slot that ignores unchanged values.
    const auto indexChanged = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(ui->twgtSettingsPages, &QTabWidget::currentChanged, this, &CSettingsForm::slt_settingspageChanged);
    // The list on the side drives the page widget: a new row sets the page of the same number, and
    // the page's own change signal then reaches slt_settingspageChanged. Row n of the list must
    // therefore belong to page n.
    connect(ui->lvSettingsEntrances, &QListWidget::currentRowChanged, this, [this](int row) {
        qInfo() << "changing setting page to" << row;
        ui->twgtSettingsPages->setCurrentIndex(row);
    });
    connect(ui->m_pBtnChangeSnapshotPath, &QPushButton::clicked, this, &CSettingsForm::slotOnClick4ChangeSnapshotPath);
    connect(ui->m_pCmbBoxCallRate, indexChanged, this, &CSettingsForm::slotOnCallRateCurrentIndexChanged);
    connect(ui->m_pCmbBoxLanguage, indexChanged, this, &CSettingsForm::slotOnLanguageCurrentIndexChanged);
    connect(ui->m_pCmbBoxDisableTime, indexChanged, this, &CSettingsForm::slotOnDisableCurrentIndexChanged);
    connect(ui->m_pCmbBoxSiteName, indexChanged, this, &CSettingsForm::slotOnSiteNameCurrentIndexChanged);
    // toggled reports a change of state, whether it came from a click or from setChecked, and
    // stays silent when the state is already the one asked for.
    connect(ui->m_pChkBoxAutoLogin, &QCheckBox::toggled, this, &CSettingsForm::slotOnChkBoxAutoLoginToggled);
    connect(ui->m_pChkBoxAutoAnswer, &QCheckBox::toggled, this, &CSettingsForm::slotOnChkBoxAutoAnswerToggled);
    connect(ui->m_pChkBoxAutoSaveWhiteBoardSnapshot, &QCheckBox::toggled, this,
            &CSettingsForm::slotOnChkBoxAutoSaveWhiteBoardSnapshot);
    connect(ui->m_pChkBoxEnableHightFrameRate, &QCheckBox::toggled, this,
            &CSettingsForm::slotOnChkBoxEnableHightFrameRateToggled);
    connect(ui->m_pChkBoxAutoHideSiteName, &QCheckBox::toggled, this, &CSettingsForm::slotOnAutoHideSiteName);
    connect(ui->m_pChkBoxSeperateWin4RemoteContent, &QCheckBox::toggled, this,
            &CSettingsForm::slotOnSeperateWin4RemoteContent);
    connect(ui->m_pChkBoxDisablePrompt, &QCheckBox::toggled, this, &CSettingsForm::slotOnChkBoxDisablePrompt);
    connect(ui->m_pChkBoxFullScreenOnCallConnected, &QCheckBox::toggled, this,
            &CSettingsForm::slotOnChkBoxFullScreenOnCallConnected);
    connect(ui->m_pChkBoxDisableCameraOnJoinConf, &QCheckBox::toggled, this,
            &CSettingsForm::slotOnChkBoxDisableCameraOnJoinConfToggled);
    connect(ui->m_pChkBoxDisableMicOnJoinConf, &QCheckBox::toggled, this,
            &CSettingsForm::slotOnChkBoxDisableMicOnJoinConfToggled);
    connect(ui->m_pChkBoxUnmuteNoConfirmOption, &QCheckBox::toggled, this,
            &CSettingsForm::slotOnChkBoxUnmuteNoConfirmOptionToggled);
    connect(ui->cbbDeviceAudioBuildInprocess, indexChanged, this,
            &CSettingsForm::slotOnDeviceAudioBuildInprocessCurrentIndexChanged);
    // The first four of these slots receive the list index, the fifth the slider position.
    // updateSiteNameValues blocks the signals of these five controls while it loads them, since
    // each slot would otherwise write the value back and announce a change.
    connect(ui->m_pCmbSiteColor, indexChanged, this, &CSettingsForm::slotSiteNameColor);
    connect(ui->m_pCmbSiteMode, indexChanged, this, &CSettingsForm::slotSiteNameMode);
    connect(ui->m_pCmbSiteSize, indexChanged, this, &CSettingsForm::slotSiteNameSize);
    connect(ui->m_pCmbSitePosition, indexChanged, this, &CSettingsForm::slotSiteNamePosition);
    connect(ui->m_pSliderTransparence, &QSlider::valueChanged, this, &CSettingsForm::slotSiteNameTransparent);
    // activated fires only when the user picks an entry. Filling the device lists or selecting an
    // entry in code therefore does not run the device slots, as currentIndexChanged would.
    connect(ui->cbbMic, QOverload<int>::of(&CB::activated), this, &CSettingsForm::slt_micSelected);
    connect(ui->cbbSpeaker, QOverload<int>::of(&CB::activated), this, &CSettingsForm::slt_speakerSelected);
    // The timer is only connected here; starting and stopping it is separate, and the meter slot
    // runs on each timeout.
    connect(m_pMicMeterTimer, &QTimer::timeout, this, &CSettingsForm::slt_updateMicVolume);
    connect(ui->btnPlayTestSound, &QPushButton::clicked, this, &CSettingsForm::slt_playTestSound);
    // valueChanged also fires while the slider is being dragged, unless its tracking is turned
    // off, so these slots can run many times in one movement.
    connect(ui->sldInputVolume, &QSlider::valueChanged, this, &CSettingsForm::slt_inputVolumeChanged);
    connect(ui->sldAudioCodingGain, &QSlider::valueChanged, this, &CSettingsForm::slt_audioCodingGainChanged);
    // The engine object may be absent. The controls are still wired then, and only the engine's
    // own events are left out, here and further down.
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (zv)
        connect(zv, &CZVSdkManager::eventVolume, this, &CSettingsForm::slotOnEventVolume);
    connect(ui->btnUploadDiagnosis, &QPushButton::clicked, this, &CSettingsForm::slt_UploadFeedBack);
    connect(ui->m_pChkBoxHowlingSuppression, &QCheckBox::toggled, this, &CSettingsForm::slotOnChkBoxHowlingSuppression);
    // idClicked carries the id given to the button in its group, not its position. It answers
    // clicks alone, so checking a button in code does not run the slot, but a click on the button
    // already checked does.
    connect(m_pNoiseSuppressionGroup, &QButtonGroup::idClicked, this, &CSettingsForm::slotOnNoiseSuppressionClicked);
    connect(m_pSuppressionLevelGroup, &QButtonGroup::idClicked, this, &CSettingsForm::slotOnSuppressionLevelClicked);
    // Uses activated for the same reason as the microphone and speaker boxes.
    connect(ui->cbbCamera, QOverload<int>::of(&CB::activated), this, &CSettingsForm::slt_cameraSelected);
    connect(m_pRenderTypeGroup, &QButtonGroup::idClicked, this, &CSettingsForm::slotOnRenderTypeClicked);
    connect(m_pMaxParticipantsGroup, &QButtonGroup::idClicked, this,
            &CSettingsForm::slotOnMaxParticipantsInGalleryMode);
    connect(ui->m_pChkBoxEnable1080p, &QCheckBox::toggled, this, &CSettingsForm::slotOnChkBoxEnable1080p);
    connect(ui->m_pChkBoxHardEncode, &QCheckBox::toggled, this, &CSettingsForm::slotOnChkBoxHardEncode);
    connect(ui->m_pChkBoxHardDecode, &QCheckBox::toggled, this, &CSettingsForm::slotOnChkBoxHardDecode);
    connect(ui->m_pChkBoxMirrorMyVideo, &QCheckBox::toggled, this, &CSettingsForm::slotOnChkBoxMirrorMyVideo);
    connect(ui->hSlider_enhancebrightness, &QSlider::valueChanged, this,
            &CSettingsForm::slt_enhancebrightness_valueChanged);
    connect(ui->hSlider_beautifyface, &QSlider::valueChanged, this, &CSettingsForm::slt_beautifyface_valueChanged);
    connect(ui->lineEditPassword, &CLineEditPassword::signal_mouseenter, this,
            &CSettingsForm::slotlineEditPasswordmouseenter);
    connect(ui->lineEditPassword, &CLineEditPassword::signal_mouseleave, this,
            &CSettingsForm::slotlineEditPasswordmouseleave);
    // The eye button and the proxy button are checkable, so the slots get the new state. The proxy
    // slot can refuse to switch on and then sets its button back itself.
    connect(ui->pBtPassword, &QPushButton::toggled, this, &CSettingsForm::slotOnChkBoxPassword);
    connect(ui->btnOpenproxy, &QPushButton::toggled, this, &CSettingsForm::slotOnChkBoxOpenproxy);
    // The translator arrives as a plain QObject, which has no sigLanguageChanged the compiler
    // could check, so the connection is made by name. The names are matched at run time: renaming
    // the signal or the slot still compiles but ends this connection with a mere warning.
    if (QObject *linguist = CUiEnvironment::linguist())
        connect(linguist, SIGNAL(sigLanguageChanged()), this, SLOT(slotOnLanguageChanged()));
    if (zv) {
        // Devices plugged in or removed while the program runs reach the form through these
        // events.
        connect(zv, &CZVSdkManager::eventDeviceAdded, this, &CSettingsForm::slotOnDeviceAdded);
        connect(zv, &CZVSdkManager::eventDeviceRemoved, this, &CSettingsForm::slotOnDeviceRemoved);
        connect(zv, &CZVSdkManager::eventServerList, this, &CSettingsForm::slotServerList);
    }
    connect(ui->m_pLblServiceAgreement, &custom_controls::CClickedLabel::clicked, this,
            &CSettingsForm::slotOnBtnServiceAgreementURLClicked);
    connect(ui->m_pLblPrivacyPolicy, &custom_controls::CClickedLabel::clicked, this,
            &CSettingsForm::slotOnBtnPrivacyPolicyULRClicked);
    // The feed is used without a null test, unlike the engine, so its instance must exist by now.
    connect(CFrameFeed::instance(), &CFrameFeed::sigDeliverFrame, this, &CSettingsForm::slotOnDeliverFrame);
    qInfo() << "CSettingsForm::initConections done";
}

} // namespace views
} // namespace zv_app

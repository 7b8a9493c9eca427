// The settings window shows the stored user and app configuration.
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

using zv_app::helpers::CUserConfigUtils;
using zv_app::models::CLinguist;

namespace zv_app {
namespace views {

namespace {

// A value that no item carries gives index -1 and leaves the current selection as it was.
void selectByData(CComboBoxIgnoreScroll *combo, const QVariant &value)
{
    const int index = combo->findData(value);
    if (index >= 0)
        combo->setCurrentItem(index);
}

// An id without a button in the group is ignored, so an unexpected stored value keeps the button
// that is already checked.
void checkById(QButtonGroup *group, int id)
{
    if (QAbstractButton *b = group->button(id))
        b->setChecked(true);
}

} // namespace

// Copies the stored configuration into the controls, and leaves them untouched if there is no
// configuration object. It can run repeatedly: showEvent calls it whenever the window appears.
void CSettingsForm::loadValues()
{
    CUserConfigUtils *config = CUserConfigUtils::instance();
    if (!config)
        return;
    // Loading puts the stored values into the controls without their slots storing or signalling anything.
    auto silently = [](QObject *control, const std::function<void()> &set) {
        // The blocker lives until the end of the lambda, so signals are muted just while set()
        // runs and then return to their former state. It mutes the object passed in and not its
        // children or group members.
        const QSignalBlocker block(control);
        set();
    };
    const int rate = config->getBandwidth();
    qInfo() << "current call rate:" << rate;
    silently(ui->m_pCmbBoxCallRate, [&] { selectByData(ui->m_pCmbBoxCallRate, rate); });
    silently(ui->m_pCmbBoxSiteName, [&] { selectByData(ui->m_pCmbBoxSiteName, config->getSitenameFontSizeLevel()); });
    // Without a CLinguist instance the language number falls back to 0.
    const int language = models::CLinguist::instance() ? int(models::CLinguist::instance()->currentLanguage()) : 0;
    // A missing language is logged and nothing more; selectByData then keeps the combo box as it
    // stands.
    if (ui->m_pCmbBoxLanguage->findData(language) < 0)
        qInfo() << "Not found the suitable language";
    silently(ui->m_pCmbBoxLanguage, [&] { selectByData(ui->m_pCmbBoxLanguage, language); });
    refreshDisableTimeComboBox();
    const struct
    {
        QCheckBox *box;
        bool value;
    } checks[] = {
        {ui->m_pChkBoxAutoLogin, config->getRememberMe()},
        {ui->m_pChkBoxAutoAnswer, config->getAutoAnswer()},
        {ui->m_pChkBoxAutoSaveWhiteBoardSnapshot, config->getAutoCaptureWin()},
        {ui->m_pChkBoxDisablePrompt, config->getDisablePrompt()},
        {ui->m_pChkBoxEnableHightFrameRate, config->getEnableHighFPS()},
        {ui->m_pChkBoxEnable1080p, config->getEnableHD()},
        {ui->m_pChkBoxAutoHideSiteName, config->getAutoHidePartyName()},
        {ui->m_pChkBoxSeperateWin4RemoteContent, config->getOpenNewWinInContentStream()},
        {ui->m_pChkBoxFullScreenOnCallConnected, config->getFullScreenOnCallConnected()},
        {ui->m_pChkBoxHowlingSuppression, config->getEnableHowlingSuppression()},
    };
    // Each box is muted on its own while it is set. A new stored option needs just one more line
    // in the table above.
    for (const auto &c : checks)
        silently(c.box, [&] { c.box->setChecked(c.value); });
    silently(ui->cbbDeviceAudioBuildInprocess,
             [&] { selectByData(ui->cbbDeviceAudioBuildInprocess, config->getDeviceAudioBuildInProcess()); });
    const struct
    {
        QCheckBox *box;
        bool value;
    } more[] = {
        {ui->m_pChkBoxHardEncode, config->getEnableHardEncode()},
        {ui->m_pChkBoxHardDecode, config->getEnableHardDecode()},
        {ui->m_pChkBoxMirrorMyVideo, config->getMirrorMyVideo()},
        {ui->m_pChkBoxDisableCameraOnJoinConf, config->getDisableCameraOnJoinConfInGeneral()},
        {ui->m_pChkBoxDisableMicOnJoinConf, config->getDisableMicOnJoinConfInGeneral()},
        {ui->m_pChkBoxUnmuteNoConfirmOption, config->getUnmuteNoConfirmOption()},
    };
    for (const auto &c : more)
        silently(c.box, [&] { c.box->setChecked(c.value); });
    // The member takes the stored mode before the button is checked, so code that reacts to the
    // check already finds the new value.
    m_nCustomRenderMode = config->getCustomRenderMode();
    qInfo() << "custom render mode:" << m_nCustomRenderMode;
    checkById(m_pRenderTypeGroup, m_nCustomRenderMode);
    // The bool becomes a button id: 0 for off, 1 for on. With suppression on, noise is 1, button 1
    // is checked and the level panel is shown; with it off, button 0 is checked and the panel is
    // hidden.
    const int noise = config->getAINoiseSuppression() ? 1 : 0;
    qInfo() << "noise Suppression on:" << noise;
    if (m_pNoiseSuppressionGroup->button(noise)) {
        m_pNoiseSuppressionGroup->button(noise)->setChecked(true);
        ui->m_pWgtSuppressionLevelPanel->setVisible(noise == 1);
    }
    // The level is loaded even when suppression is off, so the right radio is already checked when
    // the panel is shown later.
    const int level = config->getAINoiseSuppressionLevel();
    qInfo() << "noise Suppression level:" << level;
    checkById(m_pSuppressionLevelGroup, level);
    // The blocker sits on the group, so the group's own signals stay silent, while the radio
    // buttons can still emit theirs.
    silently(m_pMaxParticipantsGroup,
             [&] { checkById(m_pMaxParticipantsGroup, config->getMaxDisplayedParticipantsInGalleryMode()); });
}

// Kept apart from loadValues so that this one combo box can be refreshed alone.
void CSettingsForm::refreshDisableTimeComboBox()
{
    CUserConfigUtils *config = CUserConfigUtils::instance();
    if (!config)
        return;
    const QSignalBlocker block(ui->m_pCmbBoxDisableTime);
    // The stored value counts from 1 and combo box rows count from 0, so a stored 3 selects row 2.
    // The items must therefore stay in the order of the stored values.
    ui->m_pCmbBoxDisableTime->setCurrentItem(config->getDisableTime() - 1);
}

} // namespace views
} // namespace zv_app

/*
 * Lets the user start a new meeting with a display name and microphone and camera choices. The
 * constructor builds the form, hides rows that do not apply and lowers the base height to match.
 * Each show reloads the check boxes from the user's configuration, and onScreenChanged() sizes and
 * styles everything for the current scale. Both buttons and Return in the name field end in
 * slotOnInitiateConfOkClicked(), which stores the name, passes the device choices to the call
 * controller and launches the meeting if the user is logged in.
 */
#include "views/home/cinitiateconfdlg.h"

#include "custom_controls/cclearline.h"
#include "custom_controls/chovercheckbox.h"
#include "models/settings/clinguist.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/login/cloginmanager.h"
#include "views/home/chomeformbuilder.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

namespace {
const char kInitiateConfStyle[] = ":/resources/qss/initiate-conf-dlg.qss";
}

CInitiateConfDlg::CInitiateConfDlg(QWidget *parent)
    : CBaseScaleDlg(parent, false)
{
    setupUi();
    setWindowTitle(tr("PROD_NAME"));
    // Without a system frame there is no title bar to move the window by; onScreenChanged() makes
    // the toolbar the drag handle.
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    // At most 32 characters and none of the four the server refuses in a name.
    m_pEditDisplayName->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^([^\"<>%]){0,32}$")), this));
    // Each call links just one pair, so the calls must follow the chain: the second widget of one
    // is the first of the next.
    setTabOrder(m_pEditDisplayName, m_pBtnInitiateConf);
    setTabOrder(m_pBtnInitiateConf, m_pBtnJoinConf_Audio);
    setTabOrder(m_pBtnJoinConf_Audio, m_pChkBoxDisableMic);
    setTabOrder(m_pChkBoxDisableMic, m_pChkBoxDisableCamera);
    if (!models::CLoginManager::instance()->getLoginUserInfo().featureSupport.sitenameIsChangeable) {
        m_pWidgetUserName->hide();
        // The base height has to shrink with the hidden row, because onScreenChanged() computes
        // the window's fixed height from it. With this row and the audio row both hidden it drops
        // by 48 + 56 = 104, which is 156 pixels at scale 1.5.
        m_iWinBaseHeight -= 48;
    }
    // An instant meeting always starts with video; the audio-only start is not offered here.
    m_pWidgetAudio->hide();
    // 56 is the sum of the 40 and the top margin of 16 that setupUi() passes for this row.
    m_iWinBaseHeight -= 56;

    connect(m_pBtnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(m_pBtnInitiateConf, &QPushButton::clicked, this, &CInitiateConfDlg::slotOnInitiateConfOkClicked);
    connect(m_pBtnJoinConf_Audio, &QPushButton::clicked, this, &CInitiateConfDlg::slotOnBtnJoinConfAudioClicked);
    connect(m_pEditDisplayName, &QLineEdit::returnPressed, this, &CInitiateConfDlg::slotOnInitiateConfOkClicked);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CInitiateConfDlg::slotOnLanguageChanged);
}

CInitiateConfDlg::~CInitiateConfDlg() = default;

void CInitiateConfDlg::setupUi()
{
    setObjectName(QStringLiteral("CInitiateConfDlg"));
    // The builder goes away at the end of this function, but the widgets stay with the dialog, so
    // the pointers copied from it remain valid.
    CHomeFormBuilder form(this, {"m_pWgtContent", 0, true});
    m_pFrame = form.frame();
    m_pFrameToolbar = form.toolbar();
    m_pBtnClose = form.closeButton();
    m_pLblTitle = form.title();
    CFormColumn &fields = form.fields();
    m_pEditConfNumber = fields.addFieldRow<custom_controls::CClearLine>("widget_ConfNumber", "m_pEditConfNumber", 13);
    m_pEditConfNumber->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The number field only displays a text, since the user cannot choose the number of a new
    // meeting here.
    m_pEditConfNumber->setEnabled(false);
    // The last argument receives the row around the edit, so that the constructor can hide the
    // whole row and not just the edit.
    m_pEditDisplayName = fields.addFieldRow<custom_controls::CClearLine>("username_widget", "m_pEditDisplayName", 16,
                                                                         &m_pWidgetUserName);
    m_pLblConfParams = form.addOptionsLabel();
    m_pChkBoxDisableCamera = fields.addCheckBox("m_pChkBoxDisableCamera", 16);
    m_pChkBoxDisableMic = fields.addCheckBox("m_pChkBoxDisableMic", 24);
    m_pBtnInitiateConf = fields.addButton("m_pBtnInitiateConf", 44);
    m_pBtnJoinConf_Audio =
        fields.addButtonRow("widget_audio", "m_pBtnJoinConf_Audio", 40, QMargins(0, 16, 0, 0), &m_pWidgetAudio, false);
    form.finish();
    retranslateUi();
}

void CInitiateConfDlg::retranslateUi()
{
    m_pBtnClose->setText(QString());
    m_pLblTitle->setText(tr("Start a Meeting"));
    m_pEditConfNumber->setInputMask(QString());
    m_pEditConfNumber->setText(tr("Random number"));
    m_pEditDisplayName->setInputMask(QString());
    m_pEditDisplayName->setPlaceholderText(tr("Username in meeting"));
    m_pLblConfParams->setText(tr("Join Options"));
    m_pChkBoxDisableCamera->setText(tr("Turn off Camera"));
    m_pChkBoxDisableMic->setText(tr("Turn off Microphone"));
    m_pBtnInitiateConf->setText(tr("Start"));
    m_pBtnJoinConf_Audio->setText(tr("Audio"));
}

void CInitiateConfDlg::showEvent(QShowEvent *event)
{
    m_scaleRecorder.recordBaseSize(width(), height(), this);
    CBaseScaleDlg::showEvent(event);
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    // Without a configuration object both values are false, so both boxes end up unchecked. The
    // boxes are set on every show, so a choice made during an earlier show is not kept.
    const bool micOff = config && config->getDisableMicOnJoinConfInGeneral();
    const bool cameraOff = config && config->getDisableCameraOnJoinConfInGeneral();
    m_pChkBoxDisableMic->setCheckState(micOff ? Qt::Checked : Qt::Unchecked);
    m_pChkBoxDisableCamera->setCheckState(cameraOff ? Qt::Checked : Qt::Unchecked);
}

void CInitiateConfDlg::onScreenChanged()
{
    const double scale = m_dScaleFactor;
    setStyleSheet(QString());
    loadStyleSheet(QString::fromLatin1(kInitiateConfStyle));
    // The conversion to int cuts off fractions: a scaled height of 421.5 gives 421.
    setFixedSize(int(m_iWinBaseWidth * scale), int(m_iWinBaseHeight * scale));
    m_scaleRecorder.applyScaleOptionalResize(scale, this, false);
    m_pEditConfNumber->setScale(scale, true);
    m_pEditDisplayName->setScale(scale, true);
    m_pChkBoxDisableCamera->setScale(scale);
    m_pChkBoxDisableMic->setScale(scale);
    setDragWidget(m_pFrameToolbar);
    // This comes last because the steps above change the sizes of the rows, and the layouts must
    // place them by the final sizes.
    CHomeFormBuilder::relayout(this);
}

void CInitiateConfDlg::slotOnInitiateConfOkClicked()
{
    models::CLoginManager *login = models::CLoginManager::instance();
    const enums::LoginStatus status = login->getLoginStatus();
    qInfo() << "loginStatus:" << int(status);
    // This early return leaves the dialog open. With a server address but no login, the code goes
    // on, stores the name and closes without launching.
    if (status != enums::LoggedIn && login->getLoginServerAddress().isEmpty()) {
        qInfo() << "Empty server address";
        return;
    }
    // isHidden() tells whether the row itself was hidden, as the constructor does when names are
    // not changeable. Trimming turns "  Ann " into "Ann" and a name of spaces into an empty one.
    QString name = m_pWidgetUserName->isHidden() ? QString() : m_pEditDisplayName->text().trimmed();
    // An empty (or hidden) field means "use the name I have": it never wipes the stored one.
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    if (config && !name.isEmpty())
        config->setDisplayName(name);
    // The camera needs both an unchecked box and the account's camera feature; the microphone
    // depends on its box alone.
    const bool cameraOn =
        m_pChkBoxDisableCamera->checkState() != Qt::Checked && login->getLoginUserInfo().featureSupport.cameraEnabled;
    const bool micOn = m_pChkBoxDisableMic->checkState() != Qt::Checked;
    if (status == enums::LoggedIn) {
        qInfo() << "Join conf -- LoggedIn";
        models::CCallController *call = models::CCallController::instance();
        // Both device choices are handed over before launchConf(), so they are in place when the
        // launch begins.
        call->enableMic(micOn);
        call->enableCamera(cameraOn);
        // The login's display name stands in for this launch only and is not written to the
        // configuration.
        if (name.isEmpty())
            name = login->getDisplayName();
        hide();
        call->launchConf(QString(), name, 0, 1);
    } else {
        qInfo() << "Can not join conf for invalid login status:" << int(status);
    }
    close();
}

void CInitiateConfDlg::slotOnBtnJoinConfAudioClicked()
{
    // The flag is set before the shared start slot runs, so it is already on when that slot
    // launches the meeting.
    models::CCallController::instance()->setAudioModeFlag(true);
    slotOnInitiateConfOkClicked();
}

void CInitiateConfDlg::slotOnLanguageChanged()
{
    // A name already typed survives a language change, because only the placeholder of that field
    // is replaced.
    retranslateUi();
}

} // namespace views
} // namespace zv_app

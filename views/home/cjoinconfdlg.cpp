/*
 * Lets a user pick or type a meeting number and joins it through the call controller. The
 * constructor fills the form from the login model and the configuration, and hides rows the
 * account or the application does not offer, taking their height off the base size that
 * onScreenChanged later scales. A number passed in locks the number box; otherwise it offers the
 * stored history. The Video button and the Return key share one join slot, and Audio sets a flag
 * before calling that slot. The dialog closes once the join is handed over, without waiting for
 * its outcome.
 */
#include "views/home/cjoinconfdlg.h"

#include "custom_controls/cclearline.h"
#include "custom_controls/chovercheckbox.h"
#include "helpers/cappconfigutils.h"
#include "models/settings/clinguist.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/login/cloginmanager.h"
#include "views/base/alertdlg.h"
#include "views/home/cjoinconfcombo.h"
#include "views/home/chomeformbuilder.h"
#include "views/login/cloginjoinconfform.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>

// The home window's dialogs keep their style sheets and pictures in home.qrc inside a static library.
static void qvRegisterHomeResources()
{
    // Kept at global scope because Q_INIT_RESOURCE does not work from within a namespace.
    Q_INIT_RESOURCE(home);
}

namespace {
// Its one static instance registers the resources at program start, ahead of any dialog that loads
// a style sheet from them.
struct HomeResourcesRegistrar
{
    HomeResourcesRegistrar() { qvRegisterHomeResources(); }
} g_homeResourcesRegistrar;
} // namespace

namespace zv_app {
namespace views {

namespace {
const char kJoinConfStyle[] = ":/resources/qss/join-conf-dlg.qss";
}

CJoinConfDlg::CJoinConfDlg(const QString &qstrConfNumber, const QString &qstrConfPassword, QWidget *parent)
    : CBaseScaleDlg(parent, false),
      m_qstrInitialConfPassword(qstrConfPassword),
      m_qstrInitialConfNumber(qstrConfNumber)
{
    setupUi();
    setWindowTitle(tr("PROD_NAME"));
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    // Replaces the line edit that setEditable made in setupUi, and the old one is deleted. It
    // therefore has to come before the tab order, the placeholder and the returnPressed
    // connection, which would otherwise be tied to the discarded edit.
    m_pCmbBoxConfNumber->initListView();
    // At most 32 characters and none of the four the server refuses in a name.
    m_pEditDisplayName->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^([^\"<>%]){0,32}$")), this));
    // Each call links one pair, so together they form the chain number, name, Video, Audio,
    // microphone, camera. The order of the calls matters, as each builds on the one before.
    setTabOrder(m_pCmbBoxConfNumber->lineEdit(), m_pEditDisplayName);
    setTabOrder(m_pEditDisplayName, m_pBtnJoinConf_Video);
    setTabOrder(m_pBtnJoinConf_Video, m_pBtnJoinConf_Audio);
    setTabOrder(m_pBtnJoinConf_Audio, m_pChkBoxDisableMic);
    setTabOrder(m_pChkBoxDisableMic, m_pChkBoxDisableCamera);

    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    // A signed-in user meets under the account's name unless they type another here. The stored name is the one
    // typed for the last join, which may be a guest's name from a join without signing in.
    QString name = models::CLoginManager::instance()->getDisplayName();
    // For example, an account without a display name falls back to the stored name; without a
    // configuration the field stays empty.
    if (name.isEmpty() && config)
        name = config->getDisplayName();
    m_pEditDisplayName->setText(name);
    if (m_qstrInitialConfNumber.isEmpty()) {
        m_pCmbBoxConfNumber->clear();
        if (config) {
            for (const QPair<QString, QString> &entry : config->getConferenceIds())
                m_pCmbBoxConfNumber->addHistoryItem(entry);
        }
        // A combo box that was empty selects the first row it receives, which would put the latest
        // added history's first number into the field. Emptying the text lets the user start with
        // the placeholder.
        m_pCmbBoxConfNumber->setCurrentText(QString());
    } else {
        // A number chosen on a page is the meeting to join: it is shown, not edited.
        m_pCmbBoxConfNumber->setCurrentText(m_qstrInitialConfNumber);
        // Disabling the box also keeps its list shut, which is why no history is loaded in this
        // branch.
        m_pCmbBoxConfNumber->setEnabled(false);
    }
    m_pCmbBoxConfNumber->setPlaceholderText(tr("Meeting ID(plus *password)"));

    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    const zv::engine::ZVFeatureSupport &features = models::CLoginManager::instance()->getLoginUserInfo().featureSupport;
    // Each hidden row takes its own share off the base height, in unscaled units. With all three
    // rows hidden that is 48 + 48 + 56 = 152, so at scale 2 the dialog is 304 pixels lower. A
    // change to a row's height or spacing in setupUi has to be matched here.
    if (app && !app->getShowDialingNumber()) {
        m_pWidgetConfNumber->hide();
        m_iWinBaseHeight -= 48;
    }
    if (!features.sitenameIsChangeable) {
        m_pWidgetUserName->hide();
        m_iWinBaseHeight -= 48;
    }
    if (!features.switchingToAudioConference) {
        m_pWidgetAudio->hide();
        m_iWinBaseHeight -= 56;
    }
    if (app && !app->getEnableAudioCall())
        m_pBtnJoinConf_Audio->hide();

    connect(m_pBtnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(m_pBtnJoinConf_Video, &QPushButton::clicked, this, &CJoinConfDlg::slotOnBtnJoinConfClicked);
    connect(m_pBtnJoinConf_Audio, &QPushButton::clicked, this, &CJoinConfDlg::slotOnBtnJoinConfAudioClicked);
    connect(m_pCmbBoxConfNumber->lineEdit(), &QLineEdit::returnPressed, this, &CJoinConfDlg::slotOnBtnJoinConfClicked);
    connect(m_pEditDisplayName, &QLineEdit::returnPressed, this, &CJoinConfDlg::slotOnBtnJoinConfClicked);
    // Connected after the initial text is set, so the buttons' state is first worked out at the
    // next edit; until then the join slot's own check covers an empty field.
    connect(m_pCmbBoxConfNumber, &QComboBox::editTextChanged, this, &CJoinConfDlg::slot_editTextChanged);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CJoinConfDlg::slotOnLanguageChanged);
}

CJoinConfDlg::~CJoinConfDlg() = default;

void CJoinConfDlg::setupUi()
{
    setObjectName(QStringLiteral("CJoinConfDlg"));
    CHomeFormBuilder form(this, {"verticalWidget", 280, false});
    m_pFrame = form.frame();
    m_pFrameToolbar = form.toolbar();
    m_pBtnClose = form.closeButton();
    m_pLblTitle = form.title();
    CFormColumn &fields = form.fields();
    // The last argument receives the row's container, so the constructor can hide the whole row
    // and not just the control in it.
    m_pCmbBoxConfNumber =
        fields.addFieldRow<CJoinConfCombo>("widget_ConfNumber", "m_pCmbBoxConfNumber", 16, &m_pWidgetConfNumber);
    m_pCmbBoxConfNumber->setEditable(true);
    // Otherwise Return would add the typed text to the list as a plain item, without the row
    // widget that addHistoryItem gives an entry.
    m_pCmbBoxConfNumber->setInsertPolicy(QComboBox::NoInsert);
    m_pCmbBoxConfNumber->setContextMenuPolicy(Qt::NoContextMenu);
    m_pEditDisplayName = fields.addFieldRow<custom_controls::CClearLine>("username_widget", "m_pEditDisplayName", 16,
                                                                         &m_pWidgetUserName);
    m_pEditDisplayName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pLblConfParams = form.addOptionsLabel();
    m_pChkBoxDisableCamera = fields.addCheckBox("m_pChkBoxDisableCamera", 16);
    m_pChkBoxDisableMic = fields.addCheckBox("m_pChkBoxDisableMic", 24);
    m_pBtnJoinConf_Video = fields.addButton("m_pBtnJoinConf_Video", 40);
    m_pBtnJoinConf_Audio =
        fields.addButtonRow("widget_audio", "m_pBtnJoinConf_Audio", 40, QMargins(0, 16, 0, 0), &m_pWidgetAudio);
    form.finish();
    retranslateUi();
}

void CJoinConfDlg::retranslateUi()
{
    m_pBtnClose->setText(QString());
    m_pLblTitle->setText(tr("Join a Meeting"));
    m_pEditDisplayName->setPlaceholderText(tr("Username in meeting"));
    m_pLblConfParams->setText(tr("Join Options"));
    m_pChkBoxDisableCamera->setText(tr("Turn off Camera"));
    m_pChkBoxDisableMic->setText(tr("Turn off Microphone"));
    m_pBtnJoinConf_Video->setText(tr("Video"));
    m_pBtnJoinConf_Audio->setText(tr("Audio"));
}

void CJoinConfDlg::showEvent(QShowEvent *event)
{
    m_scaleRecorder.recordBaseSize(width(), height(), this);
    CBaseScaleDlg::showEvent(event);
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    // The boxes are set again from the configuration at every show, so a choice made for one join
    // does not carry over. Without a configuration both end up unchecked.
    const bool micOff = config && config->getDisableMicOnJoinConfInGeneral();
    const bool cameraOff = config && config->getDisableCameraOnJoinConfInGeneral();
    m_pChkBoxDisableMic->setCheckState(micOff ? Qt::Checked : Qt::Unchecked);
    m_pChkBoxDisableCamera->setCheckState(cameraOff ? Qt::Checked : Qt::Unchecked);
}

void CJoinConfDlg::onScreenChanged()
{
    const double scale = m_dScaleFactor;
    setStyleSheet(QString());
    loadStyleSheet(QString::fromLatin1(kJoinConfStyle));
    // Uses the base height already lessened for hidden rows. The cast cuts off fractions, so
    // 473.75 becomes 473.
    setFixedSize(int(m_iWinBaseWidth * scale), int(m_iWinBaseHeight * scale));
    m_scaleRecorder.applyScaleOptionalResize(scale, this, false);
    // The box passes the scale on to its history rows, which are not part of the dialog's own
    // layout.
    m_pCmbBoxConfNumber->onScreenChanged(scale);
    m_pEditDisplayName->setScale(scale, true);
    m_pChkBoxDisableCamera->setScale(scale);
    m_pChkBoxDisableMic->setScale(scale);
    setDragWidget(m_pFrameToolbar);
    CHomeFormBuilder::relayout(this);
}

void CJoinConfDlg::slot_editTextChanged(QString str)
{
    // Spaces alone leave both buttons off. A text such as "*123" turns them on and is turned away
    // only when the join is tried.
    const bool enabled = !str.trimmed().isEmpty();
    m_pBtnJoinConf_Video->setEnabled(enabled);
    m_pBtnJoinConf_Audio->setEnabled(enabled);
}

void CJoinConfDlg::slotOnBtnJoinConfClicked()
{
    models::CLoginManager *login = models::CLoginManager::instance();
    const enums::LoginStatus status = login->getLoginStatus();
    qInfo() << "loginStatus:" << int(status);
    const QString text = m_pCmbBoxConfNumber->currentText().trimmed();
    // Needed although the buttons are disabled for empty text: Return in either field calls this
    // slot directly.
    if (text.isEmpty()) {
        qInfo() << "Empty conf id";
        return;
    }
    // "*password" alone names no meeting: the engine would be asked to join meeting "".
    if (!CLoginJoinConfForm::isValidMeetingText(text)) {
        AlertDlg::showOkAlert(this, tr("Prompt"), tr("Invalid meeting ID."));
        // The dialog stays open, so the user can correct the number.
        return;
    }
    QString name = m_pEditDisplayName->text().trimmed();
    // An empty field means "use the name I have": it never wipes the stored one.
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    if (config && !name.isEmpty())
        config->setDisplayName(name);
    // The camera needs both an unchecked box and an account that supports it; the microphone
    // depends on its box alone.
    const bool cameraOn =
        m_pChkBoxDisableCamera->checkState() != Qt::Checked && login->getLoginUserInfo().featureSupport.cameraEnabled;
    const bool micOn = m_pChkBoxDisableMic->checkState() != Qt::Checked;
    // Only the part before the first "*" is logged: "123*456" is written as "123", which leaves
    // the typed password out of this line.
    qInfo() << "Join conf, loginStatus:" << int(status) << "qstrConfId:" << text.section(QLatin1Char('*'), 0, 0)
            << "qstrDisplayName:" << name << "bEnableCamera:" << cameraOn << "bEnableMic:" << micOn;
    qInfo() << "Join conf -- LoggedIn";
    models::CCallController *call = models::CCallController::instance();
    // Both device choices are handed over before joinConf, so they are in place when the join
    // begins.
    call->enableMic(micOn);
    call->enableCamera(cameraOn);
    // Runs after the configuration was written, so the account's name is used for this join
    // without being stored as if the user had typed it.
    if (name.isEmpty())
        name = login->getDisplayName();
    // The whole text goes on: the call controller splits a "*password" off and prefers it.
    call->joinConf(text, name, m_qstrInitialConfPassword, 0, 1);
    close();
}

void CJoinConfDlg::slotOnBtnJoinConfAudioClicked()
{
    // Set ahead of the shared slot, because the join is started inside it.
    models::CCallController::instance()->setAudioModeFlag(true);
    slotOnBtnJoinConfClicked();
}

void CJoinConfDlg::slotOnLanguageChanged()
{
    retranslateUi();
    setWindowTitle(tr("PROD_NAME"));
    // The placeholder is kept out of retranslateUi because setupUi calls that before initListView
    // swaps the line edit; a text set then would be lost with the old edit. Title and placeholder
    // are therefore renewed here.
    m_pCmbBoxConfNumber->setPlaceholderText(tr("Meeting ID(plus *password)"));
}

} // namespace views
} // namespace zv_app

#include "views/home/cinitiateconfdlg.h"

#include "custom_controls/cclearline.h"
#include "custom_controls/chovercheckbox.h"
#include "helpers/clinguist.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/login/cloginmanager.h"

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
const char kStyle[] = ":/resources/qss/initiate-conf-dlg.qss";
}

CInitiateConfDlg::CInitiateConfDlg(QWidget *parent)
    : CBaseScaleDlg(parent, false)
{
    setupUi();
    setWindowTitle(tr("PROD_NAME"));
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    // At most 32 characters and none of the four the server refuses in a name.
    m_pEditDisplayName->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^([^\"<>%]){0,32}$")), this));
    setTabOrder(m_pEditDisplayName, m_pBtnInitiateConf);
    setTabOrder(m_pBtnInitiateConf, m_pBtnJoinConf_Audio);
    setTabOrder(m_pBtnJoinConf_Audio, m_pChkBoxDisableMic);
    setTabOrder(m_pChkBoxDisableMic, m_pChkBoxDisableCamera);
    if (!models::CLoginManager::instance()->getLoginUserInfo().featureSupport.sitenameIsChangeable) {
        m_pWidgetUserName->hide();
        m_iWinBaseHeight -= 48;
    }
    // An instant meeting always starts with video; the audio-only start is not offered here.
    m_pWidgetAudio->hide();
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
    resize(379, 422);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);
    m_pFrame = new QFrame(this);
    m_pFrame->setObjectName(QStringLiteral("frame"));
    outer->addWidget(m_pFrame);
    auto *frameLayout = new QVBoxLayout(m_pFrame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    frameLayout->setSpacing(0);

    m_pFrameToolbar = new QWidget(m_pFrame);
    m_pFrameToolbar->setObjectName(QStringLiteral("m_pFrameToolbar"));
    m_pFrameToolbar->setFixedHeight(32);
    auto *toolbar = new QHBoxLayout(m_pFrameToolbar);
    toolbar->setContentsMargins(0, 0, 2, 0);
    toolbar->addStretch(1);
    m_pBtnClose = new QPushButton(m_pFrameToolbar);
    m_pBtnClose->setObjectName(QStringLiteral("m_pBtnClose"));
    m_pBtnClose->setFixedSize(28, 28);
    m_pBtnClose->setCursor(Qt::PointingHandCursor);
    toolbar->addWidget(m_pBtnClose);
    frameLayout->addWidget(m_pFrameToolbar);

    auto *titleRow = new QWidget(m_pFrame);
    titleRow->setObjectName(QStringLiteral("m_pWgtTitle"));
    titleRow->setFixedHeight(30);
    auto *title = new QHBoxLayout(titleRow);
    title->setContentsMargins(28, 0, 0, 0);
    m_pLblTitle = new QLabel(titleRow);
    m_pLblTitle->setObjectName(QStringLiteral("m_pLblTitle"));
    m_pLblTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title->addWidget(m_pLblTitle);
    frameLayout->addWidget(titleRow);
    frameLayout->addSpacing(32);

    auto *content = new QHBoxLayout();
    content->setContentsMargins(0, 0, 0, 0);
    content->addSpacing(28);
    auto *column = new QWidget(m_pFrame);
    column->setObjectName(QStringLiteral("m_pWgtContent"));
    content->addWidget(column, 1);
    content->addSpacing(27);
    frameLayout->addLayout(content, 1);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *numberRow = new QWidget(column);
    numberRow->setObjectName(QStringLiteral("widget_ConfNumber"));
    auto *numberLayout = new QVBoxLayout(numberRow);
    numberLayout->setContentsMargins(0, 0, 0, 13);
    numberLayout->setSpacing(0);
    m_pEditConfNumber = new custom_controls::CClearLine(numberRow);
    m_pEditConfNumber->setObjectName(QStringLiteral("m_pEditConfNumber"));
    m_pEditConfNumber->setFixedHeight(32);
    m_pEditConfNumber->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pEditConfNumber->setEnabled(false);
    numberLayout->addWidget(m_pEditConfNumber);
    layout->addWidget(numberRow);

    m_pWidgetUserName = new QWidget(column);
    m_pWidgetUserName->setObjectName(QStringLiteral("username_widget"));
    auto *nameLayout = new QVBoxLayout(m_pWidgetUserName);
    nameLayout->setContentsMargins(0, 0, 0, 16);
    nameLayout->setSpacing(0);
    m_pEditDisplayName = new custom_controls::CClearLine(m_pWidgetUserName);
    m_pEditDisplayName->setObjectName(QStringLiteral("m_pEditDisplayName"));
    m_pEditDisplayName->setFixedHeight(32);
    nameLayout->addWidget(m_pEditDisplayName);
    layout->addWidget(m_pWidgetUserName);

    m_pLblConfParams = new QLabel(column);
    m_pLblConfParams->setObjectName(QStringLiteral("label_confParams"));
    m_pLblConfParams->setFixedHeight(20);
    layout->addWidget(m_pLblConfParams);
    layout->addSpacing(8);
    auto makeBox = [column](const char *name) {
        auto *box = new custom_controls::CHoverCheckBox(column);
        box->setObjectName(QString::fromLatin1(name));
        box->setFixedHeight(16);
        box->setCursor(Qt::PointingHandCursor);
        return box;
    };
    m_pChkBoxDisableCamera = makeBox("m_pChkBoxDisableCamera");
    layout->addWidget(m_pChkBoxDisableCamera);
    layout->addSpacing(16);
    m_pChkBoxDisableMic = makeBox("m_pChkBoxDisableMic");
    layout->addWidget(m_pChkBoxDisableMic);
    layout->addSpacing(24);

    m_pBtnInitiateConf = new QPushButton(column);
    m_pBtnInitiateConf->setObjectName(QStringLiteral("m_pBtnInitiateConf"));
    m_pBtnInitiateConf->setFixedHeight(44);
    m_pBtnInitiateConf->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_pBtnInitiateConf);
    m_pWidgetAudio = new QWidget(column);
    m_pWidgetAudio->setObjectName(QStringLiteral("widget_audio"));
    auto *audioLayout = new QVBoxLayout(m_pWidgetAudio);
    audioLayout->setContentsMargins(0, 16, 0, 0);
    audioLayout->setSpacing(0);
    m_pBtnJoinConf_Audio = new QPushButton(m_pWidgetAudio);
    m_pBtnJoinConf_Audio->setObjectName(QStringLiteral("m_pBtnJoinConf_Audio"));
    m_pBtnJoinConf_Audio->setFixedHeight(40);
    audioLayout->addWidget(m_pBtnJoinConf_Audio);
    layout->addWidget(m_pWidgetAudio);
    layout->addStretch(1);
    // Enter in the name field starts through its own connection, never by pressing a default button.
    for (QPushButton *button : {m_pBtnClose, m_pBtnInitiateConf, m_pBtnJoinConf_Audio}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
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
    m_pLblConfParams->setText(tr("Membership Options"));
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
    const bool micOff = config && config->getDisableMicOnJoinConfInGeneral();
    const bool cameraOff = config && config->getDisableCameraOnJoinConfInGeneral();
    m_pChkBoxDisableMic->setCheckState(micOff ? Qt::Checked : Qt::Unchecked);
    m_pChkBoxDisableCamera->setCheckState(cameraOff ? Qt::Checked : Qt::Unchecked);
}

void CInitiateConfDlg::onScreenChanged()
{
    const double scale = m_dScaleFactor;
    setStyleSheet(QString());
    loadStyleSheet(QString::fromLatin1(kStyle));
    setFixedSize(int(m_iWinBaseWidth * scale), int(m_iWinBaseHeight * scale));
    m_scaleRecorder.applyScaleOptionalResize(scale, this, false);
    m_pEditConfNumber->setScale(scale, true);
    m_pEditDisplayName->setScale(scale, true);
    m_pChkBoxDisableCamera->setScale(scale);
    m_pChkBoxDisableMic->setScale(scale);
    setDragWidget(m_pFrameToolbar);
}

void CInitiateConfDlg::slotOnInitiateConfOkClicked()
{
    models::CLoginManager *login = models::CLoginManager::instance();
    const enums::LoginStatus status = login->getLoginStatus();
    qInfo() << "loginStatus:" << int(status);
    if (status != enums::LoggedIn && login->getLoginServerAddress().isEmpty()) {
        qInfo() << "Empty server address";
        return;
    }
    QString name = m_pWidgetUserName->isHidden() ? QString() : m_pEditDisplayName->text().trimmed();
    // An empty (or hidden) field means "use the name I have": it never wipes the stored one.
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    if (config && !name.isEmpty())
        config->setDisplayName(name);
    const bool cameraOn =
        m_pChkBoxDisableCamera->checkState() != Qt::Checked && login->getLoginUserInfo().featureSupport.cameraEnabled;
    const bool micOn = m_pChkBoxDisableMic->checkState() != Qt::Checked;
    if (status == enums::LoggedIn) {
        qInfo() << "Join conf -- LoggedIn";
        models::CCallController *call = models::CCallController::instance();
        call->enableMic(micOn);
        call->enableCamera(cameraOn);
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
    models::CCallController::instance()->setAudioModeFlag(true);
    slotOnInitiateConfOkClicked();
}

void CInitiateConfDlg::slotOnLanguageChanged()
{
    retranslateUi();
}

} // namespace views
} // namespace zv_app

#include "views/home/cjoinconfdisplaynamedlg.h"

#include "custom_controls/cclearline.h"
#include "custom_controls/chovercheckbox.h"
#include "helpers/cappconfigutils.h"
#include "helpers/curljoinconfargsparser.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/login/cloginmanager.h"

#include <QCloseEvent>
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
const char kStyle[] = ":/resources/qss/join-conf-display-name-dlg.qss";
}

CJoinConfDisplayNameDlg::CJoinConfDisplayNameDlg(const QString &qstrDisplayName, QWidget *parent)
    : CBaseScaleDlg(parent, false)
{
    setupUi();
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    if (!qstrDisplayName.isEmpty())
        m_pEditDisplayName->setText(qstrDisplayName);
    else if (config)
        m_pEditDisplayName->setText(config->getDisplayName());
    setDragWidget(m_pFrameToolbar);
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint);
    // One to 32 characters, none of the four the server refuses in a name.
    m_pEditDisplayName->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^([^\"<>%]){1,32}$")), this));
    m_pChkBoxDisableMic->setChecked(config && config->getDisableMicOnJoinConfInGeneral());
    m_pChkBoxDisableCamera->setChecked(config && config->getDisableCameraOnJoinConfInGeneral());
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    if (app && !app->getEnableAudioCall())
        m_pBtnJoinConf_Audio->hide();
    connect(m_pBtnClose, &QPushButton::clicked, this, &CJoinConfDisplayNameDlg::slotOnWinClose);
    connect(m_pBtnJoinConf_Video, &QPushButton::clicked, this, &CJoinConfDisplayNameDlg::slotOnJoinConf);
    connect(m_pBtnJoinConf_Audio, &QPushButton::clicked, this, &CJoinConfDisplayNameDlg::slotOnAudioConf);
}

CJoinConfDisplayNameDlg::~CJoinConfDisplayNameDlg() = default;

void CJoinConfDisplayNameDlg::setupUi()
{
    setObjectName(QStringLiteral("CJoinConfDisplayNameDlg"));
    resize(379, 422);
    auto *outer = new QHBoxLayout(this);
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
    column->setObjectName(QStringLiteral("verticalWidget"));
    column->setMinimumWidth(280);
    content->addWidget(column);
    content->addSpacing(27);
    frameLayout->addLayout(content, 1);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *numberRow = new QWidget(column);
    numberRow->setObjectName(QStringLiteral("widget_ConfNumber"));
    auto *numberLayout = new QVBoxLayout(numberRow);
    numberLayout->setContentsMargins(0, 0, 0, 16);
    numberLayout->setSpacing(0);
    m_pEditConfNumber = new custom_controls::CClearLine(numberRow);
    m_pEditConfNumber->setObjectName(QStringLiteral("m_pEditConfNumber"));
    m_pEditConfNumber->setFixedHeight(32);
    m_pEditConfNumber->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pEditConfNumber->setEnabled(false);
    numberLayout->addWidget(m_pEditConfNumber);
    layout->addWidget(numberRow);

    auto *nameRow = new QWidget(column);
    nameRow->setObjectName(QStringLiteral("username_widget"));
    auto *nameLayout = new QVBoxLayout(nameRow);
    nameLayout->setContentsMargins(0, 0, 0, 16);
    nameLayout->setSpacing(0);
    m_pEditDisplayName = new custom_controls::CClearLine(nameRow);
    m_pEditDisplayName->setObjectName(QStringLiteral("m_pEditDisplayName"));
    m_pEditDisplayName->setFixedHeight(32);
    m_pEditDisplayName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    nameLayout->addWidget(m_pEditDisplayName);
    layout->addWidget(nameRow);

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

    m_pBtnJoinConf_Video = new QPushButton(column);
    m_pBtnJoinConf_Video->setObjectName(QStringLiteral("m_pBtnJoinConf_Video"));
    m_pBtnJoinConf_Video->setFixedHeight(40);
    m_pBtnJoinConf_Video->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_pBtnJoinConf_Video);
    auto *audioRow = new QWidget(column);
    audioRow->setObjectName(QStringLiteral("widget_audio"));
    auto *audioLayout = new QVBoxLayout(audioRow);
    audioLayout->setContentsMargins(0, 16, 0, 0);
    audioLayout->setSpacing(0);
    m_pBtnJoinConf_Audio = new QPushButton(audioRow);
    m_pBtnJoinConf_Audio->setObjectName(QStringLiteral("m_pBtnJoinConf_Audio"));
    m_pBtnJoinConf_Audio->setFixedHeight(40);
    m_pBtnJoinConf_Audio->setCursor(Qt::PointingHandCursor);
    audioLayout->addWidget(m_pBtnJoinConf_Audio);
    layout->addWidget(audioRow);
    layout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Preferred));
    layout->setStretch(layout->count() - 1, 1);
    for (QPushButton *button : {m_pBtnClose, m_pBtnJoinConf_Video, m_pBtnJoinConf_Audio}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    retranslateUi();
}

void CJoinConfDisplayNameDlg::retranslateUi()
{
    setWindowTitle(tr("Dialog"));
    m_pBtnClose->setText(QString());
    m_pLblTitle->setText(tr("Join a Meeting"));
    m_pEditDisplayName->setPlaceholderText(tr("Username in meeting"));
    m_pLblConfParams->setText(tr("Membership Options"));
    m_pChkBoxDisableCamera->setText(tr("Turn off Camera"));
    m_pChkBoxDisableMic->setText(tr("Turn off Microphone"));
    m_pBtnJoinConf_Video->setText(tr("Video"));
    m_pBtnJoinConf_Audio->setText(tr("Audio"));
}

void CJoinConfDisplayNameDlg::showEvent(QShowEvent *event)
{
    m_scaleRecorder.recordBaseSize(width(), height(), this);
    CBaseScaleDlg::showEvent(event);
    models::CUrlJoinConfArgsParser *parser = models::CUrlJoinConfArgsParser::instance();
    m_pEditConfNumber->setText(parser->getUrlJoinConfType() == 1 ? parser->m_qstrConfId : parser->m_qstrConfAlias);
    centerWindowOnScreen();
}

void CJoinConfDisplayNameDlg::onScreenChanged()
{
    const double scale = m_dScaleFactor;
    setStyleSheet(QString());
    loadStyleSheet(QString::fromLatin1(kStyle));
    m_scaleRecorder.applyScale(scale, this);
    m_pEditConfNumber->setScale(scale, true);
    m_pEditDisplayName->setScale(scale, true);
    m_pChkBoxDisableCamera->setScale(scale);
    m_pChkBoxDisableMic->setScale(scale);
    setDragWidget(m_pFrameToolbar);
}

void CJoinConfDisplayNameDlg::slotOnJoinConf()
{
    const QString name = m_pEditDisplayName->text().trimmed();
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    // The login model takes the name from the configuration; an empty field keeps the name stored there.
    if (config && !name.isEmpty())
        config->setDisplayName(name);
    const bool cameraOn = m_pChkBoxDisableCamera->checkState() != Qt::Checked;
    const bool micOn = m_pChkBoxDisableMic->checkState() != Qt::Checked;
    models::CUrlJoinConfArgsParser *parser = models::CUrlJoinConfArgsParser::instance();
    const int type = parser->getUrlJoinConfType();
    const QString number = type == 1 ? parser->m_qstrConfId : parser->m_qstrConfAlias;
    qInfo() << ", joinConfType:" << type;
    models::CLoginManager::instance()->anonymousJoinConference(
        parser->m_qstrServerProtocol == QLatin1String("https"), parser->m_qstrServerAddress, parser->m_iServerPort,
        number, parser->m_qstrPassword, cameraOn, micOn, type == 1 ? 1 : 2);
    qInfo() << "clear url join conf data and close";
    parser->clear();
    close();
}

void CJoinConfDisplayNameDlg::slotOnAudioConf()
{
    models::CCallController::instance()->setAudioModeFlag(true);
    slotOnJoinConf();
}

void CJoinConfDisplayNameDlg::slotOnWinClose()
{
    models::CUrlJoinConfArgsParser::instance()->clear();
    close();
}

void CJoinConfDisplayNameDlg::closeEvent(QCloseEvent *event)
{
    qInfo() << "display name dialog closed";
    CBaseScaleDlg::closeEvent(event);
    emit sigClose();
}

} // namespace views
} // namespace zv_app

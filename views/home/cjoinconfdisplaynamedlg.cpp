/*
 * Turns a parsed meeting link into an anonymous join. The link's data stays in the shared URL
 * parser: showing the dialog reads the meeting number from it, and joining reads the number again
 * together with the server and password. The typed name travels by another way, through the user
 * configuration. The parser is emptied only after the join call has been given its values, and
 * closing the dialog then emits sigClose so that the owner learns it is done.
 */
#include "views/home/cjoinconfdisplaynamedlg.h"
#include "views/base/cuienvironment.h"

#include "custom_controls/cclearline.h"
#include "custom_controls/chovercheckbox.h"
#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/arguments/curljoinconfargsparser.h"
#include "models/call/ccallcontroller.h"
#include "models/login/cloginmanager.h"
#include "views/home/chomeformbuilder.h"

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
const char kJoinDisplayNameStyle[] = ":/resources/qss/join-conf-display-name-dlg.qss";
}

CJoinConfDisplayNameDlg::CJoinConfDisplayNameDlg(const QString &qstrDisplayName, QWidget *parent)
    : CBaseScaleDlg(parent, false)
{
    setupUi();
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    // The name passed in wins over the stored one; with neither a name nor a configuration the
    // field stays empty.
    if (!qstrDisplayName.isEmpty())
        m_pEditDisplayName->setText(qstrDisplayName);
    else if (config)
        m_pEditDisplayName->setText(config->getDisplayName());
    setDragWidget(m_pFrameToolbar);
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint);
    // One to 32 characters, none of the four the server refuses in a name.
    m_pEditDisplayName->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^([^\"<>%]){1,32}$")), this));
    // Without a configuration both boxes start unchecked, which means camera and microphone on.
    m_pChkBoxDisableMic->setChecked(config && config->getDisableMicOnJoinConfInGeneral());
    m_pChkBoxDisableCamera->setChecked(config && config->getDisableCameraOnJoinConfInGeneral());
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    // The button goes only when the setting is there and says no; without an application
    // configuration it stays.
    if (app && !app->getEnableAudioCall())
        m_pBtnJoinConf_Audio->hide();
    connect(m_pBtnClose, &QPushButton::clicked, this, &CJoinConfDisplayNameDlg::slotOnWinClose);
    connect(m_pBtnJoinConf_Video, &QPushButton::clicked, this, &CJoinConfDisplayNameDlg::slotOnJoinConf);
    connect(m_pBtnJoinConf_Audio, &QPushButton::clicked, this, &CJoinConfDisplayNameDlg::slotOnAudioConf);
}

CJoinConfDisplayNameDlg::~CJoinConfDisplayNameDlg() = default;

void CJoinConfDisplayNameDlg::setServerText(const QString &qstrServer)
{
    // The bare server text is kept because retranslateUi builds the whole label from it: "srv"
    // becomes "Server: srv". An empty text hides the label instead of showing the prefix alone.
    m_qstrServer = qstrServer;
    m_pLblServer->setVisible(!qstrServer.isEmpty());
    retranslateUi();
}

void CJoinConfDisplayNameDlg::setupUi()
{
    setObjectName(QStringLiteral("CJoinConfDisplayNameDlg"));
    CHomeFormBuilder form(this, {"verticalWidget", 280, false});
    m_pFrame = form.frame();
    m_pFrameToolbar = form.toolbar();
    m_pBtnClose = form.closeButton();
    m_pLblTitle = form.title();
    CFormColumn &fields = form.fields();
    m_pEditConfNumber = fields.addFieldRow<custom_controls::CClearLine>("widget_ConfNumber", "m_pEditConfNumber", 16);
    m_pEditConfNumber->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The link fixes the meeting, so its number can be seen but not changed.
    m_pEditConfNumber->setEnabled(false);
    // The server the link points to: a person sees where the join goes before joining.
    m_pLblServer = fields.addFieldRow<QLabel>("widget_Server", "m_pLblServer", 16);
    m_pLblServer->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pLblServer->hide();
    m_pEditDisplayName = fields.addFieldRow<custom_controls::CClearLine>("username_widget", "m_pEditDisplayName", 16);
    m_pEditDisplayName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pLblConfParams = form.addOptionsLabel();
    m_pChkBoxDisableCamera = fields.addCheckBox("m_pChkBoxDisableCamera", 16);
    m_pChkBoxDisableMic = fields.addCheckBox("m_pChkBoxDisableMic", 24);
    m_pBtnJoinConf_Video = fields.addButton("m_pBtnJoinConf_Video", 40);
    m_pBtnJoinConf_Audio =
        fields.addButtonRow("widget_audio", "m_pBtnJoinConf_Audio", 40, QMargins(0, 16, 0, 0), nullptr);
    form.finish();
    // Runs once the widgets exist, since it writes to them without null checks. The server text is
    // still empty here, and the label stays hidden until setServerText supplies one.
    retranslateUi();
}

void CJoinConfDisplayNameDlg::retranslateUi()
{
    setWindowTitle(CUiEnvironment::productName());
    m_pBtnClose->setText(QString());
    m_pLblTitle->setText(tr("Join a Meeting"));
    m_pLblServer->setText(tr("Server: %1").arg(m_qstrServer));
    m_pEditDisplayName->setPlaceholderText(tr("Username in meeting"));
    m_pLblConfParams->setText(tr("Join Options"));
    m_pChkBoxDisableCamera->setText(tr("Turn off Camera"));
    m_pChkBoxDisableMic->setText(tr("Turn off Microphone"));
    m_pBtnJoinConf_Video->setText(tr("Video"));
    m_pBtnJoinConf_Audio->setText(tr("Audio"));
}

void CJoinConfDisplayNameDlg::showEvent(QShowEvent *event)
{
    // The recorder is given the size ahead of the base class's show handling; onScreenChanged uses
    // the same recorder to apply the scale.
    m_scaleRecorder.recordBaseSize(width(), height(), this);
    CBaseScaleDlg::showEvent(event);
    models::CUrlJoinConfArgsParser *parser = models::CUrlJoinConfArgsParser::instance();
    // Read at show time rather than in the constructor, so the field reflects what the parser
    // holds when the dialog appears. Type 1 carries the number in m_qstrConfId; for other types
    // m_qstrConfAlias is shown. slotOnJoinConf makes the same choice, and the two must agree or
    // the user would join a meeting other than the one displayed.
    m_pEditConfNumber->setText(parser->getUrlJoinConfType() == 1 ? parser->m_qstrConfId : parser->m_qstrConfAlias);
    centerWindowOnScreen();
}

void CJoinConfDisplayNameDlg::onScreenChanged()
{
    const double scale = m_dScaleFactor;
    // The old sheet is dropped before the new one is loaded, and the layout is redone last, after
    // the controls have taken their new scale.
    setStyleSheet(QString());
    loadStyleSheet(QString::fromLatin1(kJoinDisplayNameStyle));
    m_scaleRecorder.applyScale(scale, this);
    m_pEditConfNumber->setScale(scale, true);
    m_pEditDisplayName->setScale(scale, true);
    m_pChkBoxDisableCamera->setScale(scale);
    m_pChkBoxDisableMic->setScale(scale);
    setDragWidget(m_pFrameToolbar);
    CHomeFormBuilder::relayout(this);
}

void CJoinConfDisplayNameDlg::slotOnJoinConf()
{
    // Trimming makes a name of spaces count as empty, so it does not replace the stored one.
    const QString name = m_pEditDisplayName->text().trimmed();
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    // The login model takes the name from the configuration; an empty field keeps the name stored there.
    if (config && !name.isEmpty())
        config->setDisplayName(name);
    // The boxes ask for "off" while the join call takes "on", so the state is inverted: a checked
    // box gives false.
    const bool cameraOn = m_pChkBoxDisableCamera->checkState() != Qt::Checked;
    const bool micOn = m_pChkBoxDisableMic->checkState() != Qt::Checked;
    models::CUrlJoinConfArgsParser *parser = models::CUrlJoinConfArgsParser::instance();
    const int type = parser->getUrlJoinConfType();
    const QString number = type == 1 ? parser->m_qstrConfId : parser->m_qstrConfAlias;
    qInfo() << ", joinConfType:" << type;
    // The server as it is reached: a port written after the host is the port, not part of the host's name. The
    // window manager has put the https it keeps for the link into the link's protocol.
    const helpers::CLinkConsent::Server server = helpers::CLinkConsent::server(
        parser->m_qstrServerProtocol == QLatin1String("https"), parser->m_qstrServerAddress, parser->m_iServerPort);
    // The last argument tells the login model which kind of number it gets. Type 1 sends
    // m_qstrConfId with 1; a type of 2 or 3 sends m_qstrConfAlias with 2. The password is read
    // straight from the parser here.
    models::CLoginManager::instance()->anonymousJoinConference(
        server.https, server.host, server.port, number, parser->m_qstrPassword, cameraOn, micOn, type == 1 ? 1 : 2);
    qInfo() << "clear url join conf data and close";
    // Must follow the join call, which still takes the password from the parser; cleared earlier,
    // the join would go out without it.
    parser->clear();
    close();
}

void CJoinConfDisplayNameDlg::slotOnAudioConf()
{
    // The flag is set first because slotOnJoinConf starts the join and closes the dialog before it
    // returns.
    models::CCallController::instance()->setAudioModeFlag(true);
    slotOnJoinConf();
}

void CJoinConfDisplayNameDlg::slotOnWinClose()
{
    // Leaving without joining drops the link too, so that its number and password do not linger in
    // the shared parser.
    models::CUrlJoinConfArgsParser::instance()->clear();
    close();
}

void CJoinConfDisplayNameDlg::closeEvent(QCloseEvent *event)
{
    qInfo() << "display name dialog closed";
    CBaseScaleDlg::closeEvent(event);
    // Joining and the close button both end in close(), so the owner hears of either through this
    // one signal, which does not tell them apart.
    emit sigClose();
}

} // namespace views
} // namespace zv_app

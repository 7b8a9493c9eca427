// The window manager's links: a message from a second copy of the program, and the meeting links it carries, in
// and out of a login.
#include "views/home/cmaindlgmanager.h"
#include "views/home/cmaindlgmanager_p.h"

#include "helpers/cargumentredactor.h"
#include "helpers/clinkconsent.h"
#include "helpers/cuserconfigutils.h"
#include "models/arguments/curljoinconfargsparser.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "views/base/alertdlg.h"
#include "views/home/cjoinconfdisplaynamedlg.h"
#include "views/home/csystemtray.h"

#include <QDebug>
#include <QRegularExpression>

namespace zv_app {
namespace views {

using helpers::CLinkConsent;
using models::CCallController;
using models::CLoginManager;
using models::CUrlJoinConfArgsParser;
using models::CZVSdkManager;
using namespace maindlgmanager_detail;

namespace {

// Takes a message from a second start of the program, brings the active window forward and, if the
// message carries a link, turns it into a join, a call or a sign-in. The link lives in the shared
// URL parser from the moment it is parsed until a path clears it, so it can outlast a sign-out or
// a sign-in. The login status picks the path: signed in on the link's server joins directly,
// another server needs a sign-out first, and signed out goes to an anonymous join or a login.
// Questions are chosen by CLinkConsent::decide() and put by askAboutLink(). m_qstrAgreedLink
// carries a yes from one step to the next, so its key must be set before the login or logout
// starts.
CMainDlgManager::QuestionHandler &questionHandler()
{
    // A local static is built on first use, so the handler can be set at any time. It starts
    // empty, which askAboutLink() takes as "use the dialog".
    static CMainDlgManager::QuestionHandler s_handler;
    return s_handler;
}

// The pending link's server as it is reached: the link's scheme, but a server stored with https stays on https;
// the port written after the host, else the link's port, else the scheme's default.
CLinkConsent::Server linkServer(const CUrlJoinConfArgsParser &parser)
{
    // Without a config there is no stored address and no stored https, so the link's own scheme
    // decides.
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    const CLinkConsent::Server server =
        parser.server(config ? config->getServerAddress() : QString(), config && config->getUseHttps());
    // The comparison ignores case, so a link with "HTTPS" gives no warning. The warning comes only
    // when https is the result although the link itself did not ask for it.
    if (server.https && parser.m_qstrServerProtocol.compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        qWarning() << "The link asks for http on a server stored with https; https is kept";
    return server;
}

// The server the user is signed in to.
CLinkConsent::Server storedServer()
{
    // Without a config an empty server comes back, which the caller then compares with the link's
    // server like any other.
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    if (!config)
        return CLinkConsent::Server();
    return CLinkConsent::server(config->getUseHttps(), config->getServerAddress(), config->getServerPort());
}

} // namespace

// The handler answers in place of the dialog, which lets a program without widgets say yes.
// Setting an empty handler brings the dialog back.
void CMainDlgManager::setQuestionHandler(QuestionHandler handler)
{
    questionHandler() = std::move(handler);
}

// Returns true only if the link may go on: either nothing needs asking or the answer was yes. It
// reads the link from the parser but changes neither the parser nor the agreed key; after a no,
// clearing them is up to the caller.
bool CMainDlgManager::askAboutLink(int question)
{
    if (question == CLinkConsent::NoQuestion)
        return true;
    CUrlJoinConfArgsParser *parser = CUrlJoinConfArgsParser::instance();
    const QString server = CLinkConsent::serverText(linkServer(*parser));
    QString target = parser->targetText();
    // A link may name no target. The server's text then stands in for it, so the question has no
    // gap.
    if (target.isEmpty())
        target = server;
    QString text;
    QString okText;
    switch (question) {
    case CLinkConsent::AskJoin:
        // Both values go into one arg() call, which fills the places in a single pass. A target
        // that itself contains "%2" therefore stays as it is; with two chained calls the second
        // would replace it.
        text = tr("A link asks to join the meeting %1 on the server %2.\nJoin the meeting?").arg(target, server);
        okText = tr("Join");
        break;
    case CLinkConsent::AskQuickJoin:
        text = tr("A link asks to join the meeting %1 on the server %2 at once.\nJoin the meeting? Links from this "
                  "server that ask to join at once will then join without asking.")
                   .arg(target, server);
        okText = tr("Join");
        break;
    case CLinkConsent::AskCall:
        text = tr("A link asks to call %1 on the server %2.\nCall now?").arg(target, server);
        okText = tr("Call");
        break;
    case CLinkConsent::AskSignOut: {
        const QString current = CLinkConsent::serverText(storedServer());
        text = tr("A link asks to open %1 on the server %2, but you are signed in to %3.\nSign out and go on?")
                   .arg(target, server, current);
        okText = tr("Sign Out");
        break;
    }
    case CLinkConsent::AskSignIn:
        // The server comes first here, since %1 is the server in this text and the target is %2,
        // the reverse of the other questions.
        text = tr("A link asks to sign in to the server %1 with the account it carries and to open %2.\nSign in?")
                   .arg(server, target);
        okText = tr("Sign In");
        break;
    // A question value without a text counts as declined, so a link does not go on unasked.
    default:
        return false;
    }
    qInfo() << "link question:" << question << ", server:" << server;
    // No is the starting answer: with neither a handler nor widgets there is no one to ask, and
    // the link is declined.
    bool yes = false;
    // A handler goes before the dialog even when widgets exist. It gets the title and the text,
    // not the button labels.
    if (questionHandler())
        yes = questionHandler()(tr("Prompt"), text);
    else if (hasWidgets())
        yes = AlertDlg::showQuestionWithTexts(getActiveMainDlg(), tr("Prompt"), text, okText, tr("Cancel"),
                                              QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                              QDialogButtonBox::Ok) == QDialogButtonBox::Ok;
    qInfo() << "link question answered:" << (yes ? "yes" : "no");
    return yes;
}

// Compares the key of the link now in the parser with the key the user agreed to. If another link
// has arrived in between, the keys differ and the earlier yes does not count for it.
bool CMainDlgManager::isAgreedLink() const
{
    // The test for empty comes first, because an empty agreed key would otherwise equal the key of
    // a parser that has none.
    return !m_qstrAgreedLink.isEmpty() && m_qstrAgreedLink == CUrlJoinConfArgsParser::instance()->linkKey();
}

// ---------------------------------------------------------------------------------------------------------------
// Second instance and links

void CMainDlgManager::slotOnReceiveDuplicatedAppMessageById(int instanceId, QByteArray message)
{
    // Only the log gets the redacted text. The slot called next receives the full message, since
    // the parser needs the values that redaction takes out.
    qInfo() << "instanceId:" << instanceId
            << ", message:" << helpers::CArgumentRedactor::redact(QString::fromUtf8(message));
    slotOnReceiveDuplicatedAppMessage(QString::fromUtf8(message));
}

// Activates the window before it looks at the message, so even a link that cannot be parsed brings
// the program forward. After a successful parse, each exit either drops the link with clear() or
// leaves it in the parser for a later step.
void CMainDlgManager::slotOnReceiveDuplicatedAppMessage(QString qstrMsg)
{
    qInfo() << "qstrMsg:" << helpers::CArgumentRedactor::redact(qstrMsg);
    // Stays null without widgets, so each use below is guarded.
    QWidget *active = hasWidgets() ? getActiveMainDlg() : nullptr;
    // Until the SDK is initialised the message is not parsed: the window comes forward and nothing
    // else happens.
    if (!CLoginManager::instance()->isSdkInitialized()) {
        qInfo() << "sdk init is not finished, so only need to activate login window";
        if (active) {
            active->activateWindow();
            active->raise();
        }
        emit sigActivated();
        return;
    }
    CSystemTray *tray = CSystemTray::existingInstance();
    if (CZVSdkManager::instance() && tray && tray->isVisible())
        slot_showWindow();
    // Read again, because slot_showWindow() may have changed which main window is visible.
    if (hasWidgets())
        active = getActiveMainDlg();
    if (active) {
        active->activateWindow();
        // The state is read before the window is minimised, because afterwards the maximised flag
        // might no longer be there to read. Only that flag is carried over: a maximised window
        // comes back maximised and active, any other comes back just active.
        const Qt::WindowStates state = active->windowState();
        active->setWindowState(Qt::WindowMinimized);
        active->setWindowState(state & Qt::WindowMaximized ? (Qt::WindowMaximized | Qt::WindowActive)
                                                           : Qt::WindowActive);
        active->activateWindow();
        active->raise();
    }
    qInfo() << "handle msg";
    emit sigActivated();
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    // The match is exact, so "activate" would go on to the parser. This branch does not touch the
    // parser, and a link already waiting there is kept.
    if (qstrMsg == QLatin1String("Activate")) {
        if (config && config->getIsConfRunning())
            showPrompt(QObject::tr("Prompt"), QObject::tr("Another meeting is running on the application."));
        qInfo() << "Only activate the app";
        return;
    }
    qInfo() << "Not only activate";
    CUrlJoinConfArgsParser *parser = CUrlJoinConfArgsParser::instance();
    // The temporary byte array lives until parse() returns, so the pointer is valid for the call.
    // From here on the steps read the link from the parser and not from the message.
    if (!parser->parse(qstrMsg.toUtf8().constData())) {
        qInfo() << "Invalid url join conf";
        return;
    }
    const int type = parser->getUrlJoinConfType();
    qInfo() << "joinConfType:" << type;
    // Type 0 means the message parsed but asks for nothing to open.
    if (type == 0) {
        parser->clear();
        return;
    }
    CLoginManager *login = CLoginManager::instance();
    const enums::LoginStatus status = login->getLoginStatus();
    if (status == enums::LoggedIn || status == enums::AnonymousLoggedIn) {
        const QString configDeployId = config ? config->getDeployId() : QString();
        const CLinkConsent::Server url = linkServer(*parser);
        const CLinkConsent::Server current = storedServer();
        qInfo() << "url address:" << CLinkConsent::serverText(url)
                << ", current address:" << CLinkConsent::serverText(current)
                << ", url deploy id:" << parser->m_qstrDeployId << ", config deploy id:" << configDeployId;
        // One server is one scheme, host and port: a port written after the host counts as the link's port.
        const bool same =
            CLinkConsent::sameServer(url, current) || (status == enums::LoggedIn && !parser->m_qstrDeployId.isEmpty() &&
                                                       parser->m_qstrDeployId == configDeployId);
        if (!same) {
            // Only the situation and the link's type are set; the other fields keep their
            // defaults. An earlier yes is not looked at for a sign-out.
            CLinkConsent::Input consent;
            consent.situation = CLinkConsent::SignOutFirst;
            consent.linkType = type;
            if (!askAboutLink(CLinkConsent::decide(consent))) {
                qInfo() << "The user keeps the current sign-in; the link is dropped";
                // Without this the declined link would still be in the parser at the next sign-in,
                // where slotOnLoginStatusChanged() would join it.
                parser->clear();
                return;
            }
            // The sign-out was agreed for this link: what follows from the login window does not ask again.
            m_qstrAgreedLink = parser->linkKey();
            qInfo() << "Logout and prepare to call with url server address";
            CCallController *call = CCallController::instance();
            // An anonymous guest still in a meeting leaves it before the sign-out, or the link's join would start
            // while the first call runs.
            if (status == enums::AnonymousLoggedIn &&
                (call->isInConference() || call->getCallStatus() == enums::Joining))
                call->leaveConf();
            // The parser is not cleared here, so the link is still there once the user is signed
            // out. The agreed key was stored before this call, so code that the logout triggers
            // already finds it.
            login->logout();
            return;
        }
        // A link to the server in use does not interrupt a meeting that is running; it is dropped.
        if (config && config->getIsConfRunning()) {
            qInfo() << "Same address and there is a running conf";
            parser->clear();
            return;
        }
        execUrlJoinConfInLoginStatus(type);
        return;
    }
    // A sign-in is under way, so a second one is not started. The link is cleared, or the
    // sign-in's success would join it without this message being the cause.
    if (status == enums::LoggingIn || status == enums::AnonymousLoggingIn) {
        qInfo() << "Invalid login status:" << int(status);
        parser->clear();
        return;
    }
    qInfo() << "confType:" << parser->m_confType << ", authType:" << parser->m_authType;
    // Only the two values together hold the link back: m_confType 7 with m_authType 0 still goes
    // on. When held back, the link stays in the parser.
    if (!(parser->m_confType == 7 && parser->m_authType == 1))
        execUrlJoinConfInUnloginStatus(type);
}

// Runs for a new link and also after each successful sign-in, so type 0, no link waiting, is an
// ordinary case. Past that check each exit clears the parser, which makes a link good for one
// attempt.
void CMainDlgManager::execUrlJoinConfInLoginStatus(int type)
{
    qInfo() << "UrlJoinConfType:" << type;
    if (type == 0)
        return;
    CUrlJoinConfArgsParser *parser = CUrlJoinConfArgsParser::instance();
    CCallController *call = CCallController::instance();
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    CLinkConsent::Input consent;
    consent.situation = CLinkConsent::SignedInJoin;
    consent.linkType = type;
    // Either flag is enough: quick mode, or a link that turns the prompt dialog off.
    consent.linkAsksAtOnce = parser->m_bQuickMode || !parser->m_bShowPromptDialog;
    consent.quickAgreed = config && config->getQuickJoinAgreed(CLinkConsent::serverText(linkServer(*parser)));
    // The agreed key is read first and cleared right after, so one yes covers one join and the
    // same link opened later is asked about again.
    consent.linkAgreed = isAgreedLink();
    m_qstrAgreedLink.clear();
    const CLinkConsent::Question question = CLinkConsent::decide(consent);
    if (!askAboutLink(question)) {
        qInfo() << "The link's join is declined";
        parser->clear();
        return;
    }
    // Only a yes to this very question is remembered, and only for this server's text. The same
    // text is the key when quickAgreed is read above, so both must be built the same way.
    if (question == CLinkConsent::AskQuickJoin && config)
        config->setQuickJoinAgreed(CLinkConsent::serverText(linkServer(*parser)));
    // Type 3 calls by contact id and type 4 by contact alias; the last argument, 1 or 2, tells
    // joinConf() which of the two it gets. The 1 before it is the value p2pCall() passes too,
    // where the meeting joins below pass 0.
    if (type == 3 || type == 4) {
        qInfo() << "Contact p2p join conf";
        call->setMicAndCameraStatus();
        call->joinConf(type == 3 ? parser->m_qstrContactId : parser->m_qstrContactAlias, parser->m_qstrContactName,
                       parser->m_qstrPassword, 1, type == 3 ? 1 : 2);
    } else if (!parser->m_qstrConfId.isEmpty()) {
        // The id wins over the alias when the link holds both, whatever its type. Microphone and
        // camera are set before each joinConf() in this method.
        call->setMicAndCameraStatus();
        call->joinConf(parser->m_qstrConfId, CLoginManager::instance()->getDisplayName(), parser->m_qstrPassword, 0, 1);
    } else if (parser->m_qstrConfAlias.isEmpty()) {
        qWarning() << "Both conf id and alias are empty";
    } else {
        call->setMicAndCameraStatus();
        call->joinConf(parser->m_qstrConfAlias, CLoginManager::instance()->getDisplayName(), parser->m_qstrPassword, 0,
                       2);
    }
    // Reached also when there was neither id nor alias. A link left here would be tried again at
    // the next LoggedIn status.
    parser->clear();
}

// Returns true when the call was handed to the call controller, not when it connects. False means
// that nothing was started and the user was told.
bool CMainDlgManager::p2pCall(const QString &qstrUserId, const QString &qstrDisplayName)
{
    bool numeric = false;
    // Outer spaces are trimmed and the rest must be a decimal number: " 42 " gives 42, while
    // "abc", "-5" and a number beyond 64 bits fail.
    const qulonglong id = qstrUserId.trimmed().toULongLong(&numeric);
    if (!numeric || id == 0) {
        // Without a user id the engine would be asked to call "0".
        qWarning() << "p2p call refused, no numeric user id:" << qstrUserId;
        showPrompt(tr("Prompt"), tr("This contact can not be called: no user ID."));
        return false;
    }
    CCallController *call = CCallController::instance();
    call->setP2pName(qstrDisplayName);
    call->setMicAndCameraStatus();
    // The parsed number is passed rather than the given text, so "0042" is called as "42".
    call->joinConf(QString::number(id), qstrDisplayName, QString(), 1, 1);
    return true;
}

// Returns the name unchanged or an empty string, never a shortened or repaired one. Callers take
// empty as "no name in the link".
QString CMainDlgManager::acceptedLinkDisplayName(const QString &name)
{
    // One to 32 characters without quotes, angle brackets or percent signs: "Anna" passes, while
    // "50%" and a name of 33 letters do not. The expression is built once and reused.
    static const QRegularExpression rule(QStringLiteral("^([^\"<>%]){1,32}$"));
    if (rule.match(name).hasMatch())
        return name;
    if (!name.isEmpty())
        qWarning() << "The link's display name does not pass the name rule; it is not used";
    return QString();
}

// Types 1 and 2 join as a guest, 3 and 4 sign in with a remembered account, 5 to 7 sign in with
// what the link carries. A join made at once clears the parser; the sign-ins leave the link there,
// because the join or call follows after them.
void CMainDlgManager::execUrlJoinConfInUnloginStatus(int type)
{
    qInfo() << "zv_app::views::CMainDlgManager::execUrlJoinConfInUnloginStatus, type:" << type;
    CUrlJoinConfArgsParser *parser = CUrlJoinConfArgsParser::instance();
    CLoginManager *login = CLoginManager::instance();
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    const CLinkConsent::Server linkTarget = linkServer(*parser);
    const bool https = linkTarget.https;
    // A link never quietly turns the stored server's https into http, in a join or in a token login.
    const QString protocol = https ? QStringLiteral("https") : parser->m_qstrServerProtocol;
    const QString serverText = CLinkConsent::serverText(linkTarget);
    CLinkConsent::Input consent;
    consent.linkType = type;
    consent.linkAsksAtOnce = parser->m_bQuickMode || !parser->m_bShowPromptDialog;
    consent.quickAgreed = config && config->getQuickJoinAgreed(serverText);
    // Read here, before the branches below clear or replace the key.
    consent.linkAgreed = isAgreedLink();
    switch (type) {
    case 1:
    case 2: {
        if (m_pJoinConfDisplayNameDlg) {
            qInfo() << "There is display name to input for another conference.";
            return;
        }
        // Type 1 carries a meeting id and type 2 an alias. nameType below repeats that choice as 1
        // or 2 for the join.
        const QString number = type == 1 ? parser->m_qstrConfId : parser->m_qstrConfAlias;
        const QString server = linkTarget.host;
        const int port = linkTarget.port;
        const QString password = parser->m_qstrPassword;
        const int nameType = type == 1 ? 1 : 2;
        const QString linkName = acceptedLinkDisplayName(parser->m_qstrDisplayName);
        if (parser->m_bQuickMode || !parser->m_bShowPromptDialog) {
            consent.situation = CLinkConsent::SignedOutJoin;
            const CLinkConsent::Question question = CLinkConsent::decide(consent);
            m_qstrAgreedLink.clear();
            if (!askAboutLink(question)) {
                qInfo() << "The link's join is declined";
                parser->clear();
                return;
            }
            if (question == CLinkConsent::AskQuickJoin && config)
                config->setQuickJoinAgreed(serverText);
            // The join call takes no name, so the link's name goes into the config before it. A
            // missing or refused name leaves the configured one in place.
            if (!linkName.isEmpty() && config)
                config->setDisplayName(linkName);
            // The config stores "disable", the join wants "on", hence the negation. Without a
            // config both are on.
            const bool cameraOn = !(config && config->getDisableCameraOnJoinConfInGeneral());
            const bool micOn = !(config && config->getDisableMicOnJoinConfInGeneral());
            qInfo() << "joinConfType:" << type;
            login->anonymousJoinConference(https, server, port, number, password, cameraOn, micOn, nameType);
            qInfo() << "clear url join conf data and close";
            parser->clear();
            return;
        }
        // The dialog takes the place of the question, so the agreed key is used up here without
        // being asked for.
        m_qstrAgreedLink.clear();
        if (!hasWidgets())
            return;
        // The dialog joins with what the link holds; the https kept above and the port the server is reached on go
        // with it. It shows the server, and its close button declines.
        if (https)
            parser->m_qstrServerProtocol = QStringLiteral("https");
        parser->m_iServerPort = linkTarget.port;
        auto *dialog = new CJoinConfDisplayNameDlg(linkName, getActiveMainDlg());
        dialog->setServerText(serverText);
        // The dialog deletes itself when closed; the manager only keeps a pointer to it.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowModality(Qt::WindowModal);
        m_pJoinConfDisplayNameDlg = dialog;
        // Closing and destruction both lead to the same slot, and whichever comes first resets the
        // pointer. As long as the pointer is set, further links of type 1 or 2 are turned away
        // above.
        connect(dialog, &CJoinConfDisplayNameDlg::sigClose, this, &CMainDlgManager::slotOnJoinConfDisplayNameDlgClose);
        connect(dialog, &QObject::destroyed, this, &CMainDlgManager::slotOnJoinConfDisplayNameDlgClose);
        dialog->show();
        dialog->activateWindow();
        qInfo() << "m_pJoinConfDisplayNameDlg shown";
        return;
    }
    case 3:
    case 4:
        // Signs in only with the remembered account of the link's own server; the call itself is asked about once
        // signed in.
        login->urlContactModeLogin();
        // The link stays in the parser: when the sign-in succeeds, slotOnLoginStatusChanged()
        // hands it to execUrlJoinConfInLoginStatus(), which asks and calls.
        return;
    case 5:
    case 6:
    case 7: {
        // linkAgreed is already filled in, so decide() can take a yes given to the sign-out for
        // this same link into account.
        consent.situation = CLinkConsent::LinkSignIn;
        const bool agreed = askAboutLink(CLinkConsent::decide(consent));
        if (!agreed) {
            qInfo() << "The link's sign-in is declined";
            m_qstrAgreedLink.clear();
            parser->clear();
            return;
        }
        // Agreed: the join after the sign-in does not ask again.
        m_qstrAgreedLink = parser->linkKey();
        if (type == 5)
            login->loginByExternalToken(linkTarget.host, protocol, linkTarget.port, parser->m_qstrToken);
        else if (type == 6)
            login->loginByIamToken(linkTarget.host, protocol, linkTarget.port, parser->m_qstrIamToken);
        else
            login->loginByAccountToken(linkTarget.host, protocol, linkTarget.port, parser->m_qstrAccount,
                                       parser->m_qstrToken);
        // Nothing is cleared, because the logins above only start the sign-in. The link and its
        // agreed key are used when the LoggedIn status arrives.
        return;
    }
    default:
        return;
    }
}

// Forgets the dialog without deleting it. Disconnecting first keeps the second of the two signals
// from coming in later, when the pointer may already belong to a new dialog.
void CMainDlgManager::slotOnJoinConfDisplayNameDlgClose()
{
    if (m_pJoinConfDisplayNameDlg)
        disconnect(m_pJoinConfDisplayNameDlg, nullptr, this, nullptr);
    m_pJoinConfDisplayNameDlg = nullptr;
}

} // namespace views
} // namespace zv_app

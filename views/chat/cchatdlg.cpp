/*
 * Runs the meeting's chat window: it sends what the user types, shows the stored conversation and
 * turns engine events into signals for the program. The engine's store is the source of the list:
 * an event or a send leads to a query by message number, and m_nMessageNum marks the highest
 * number taken up so far. m_bReloadMessages chooses between rebuilding the newest page and adding
 * what is missing. m_bInLayout says whether the window is merged into the main window, which
 * changes scaling, dragging and the merge button. initialize() has to run before engine events
 * reach the window.
 */
#include "views/chat/cchatdlg.h"
#include "models/engine/cenginerecordfields.h"
#include "views/chat/cchatdlg_p.h"

#include "custom_controls/cclickedlabel.h"
#include "models/settings/clinguist.h"
#include "helpers/cuserconfigutils.h"
#include "models/engine/celoginmanager.h"
#include "models/engine/ckxsdkmanager.h"
#include "models/engine/czvsdkmanager.h"
#include "models/engine/zvmetatypes.h"
#include "models/call/ccallcontroller.h"
#include "views/chat/cchatcontext.h"
#include "views/chat/cchatemoji.h"
#include "views/chat/cchattipswidget.h"
#include "views/chat/cdisplayitemedit.h"
#include "views/chat/cdisplaywidget.h"
#include "views/chat/cemojidlg.h"
#include "views/chat/cmenusendpermissionswidget.h"
#include "views/chat/cmenusendsettingwidget.h"
#include "views/chat/csearchnamedlg.h"
#include "views/chat/cwebinarmenusendpermissionswidget.h"
#include "views/chat/cwebinarsearchnamedlg.h"
#include "helpers/cpalette.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using zv_app::helpers::CPalette;

using namespace kx::engine;

namespace zv_app {
namespace views {

using namespace chatdlg_detail;

// A QPointer turns null by itself when the window is destroyed, for instance along with a parent,
// so instance() then builds a new one instead of returning a dangling pointer.
QPointer<CChatDlg> CChatDlg::s_pInstance;

namespace {

// The object name is more than a label: connectSlotsByName() pairs it with the on_<name>_clicked
// slots, and formWidget() looks widgets up by it. Without focus a click on the button leaves the
// caret in the input.
QPushButton *iconButton(const char *name, QWidget *parent, int w, int h)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedSize(w, h);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QHBoxLayout *chatRowLayout(QWidget *row, int l, int t, int r, int b, int spacing)
{
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(l, t, r, b);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

CChatDlg *CChatDlg::instance()
{
    if (!s_pInstance)
        s_pInstance = new CChatDlg;
    return s_pInstance;
}

CChatDlg *CChatDlg::existing()
{
    return s_pInstance;
}

void CChatDlg::releaseInstance()
{
    if (!s_pInstance)
        return;
    CChatDlg *window = s_pInstance;
    window->setParent(nullptr);
    delete window;
    s_pInstance = nullptr;
}

const QMap<int, QString> &CChatDlg::getEmojiMap()
{
    return CChatEmoji::map();
}

CChatDlg::CChatDlg()
    : CBaseScaleDlg(nullptr, false)
{
    CChatEmoji::initResources();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("CChatDlg"));
    // Queued connections copy their arguments by registered type, so both types are registered
    // before any signal that carries them can be queued.
    qRegisterMetaType<Select_Type>("zv_app::views::Select_Type");
    qRegisterMetaType<std::string>("std::string");
    // Any stored value other than 0 is taken as 1; without a configuration the member keeps its
    // initial value.
    if (helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance())
        m_nEnterSendFlag = config->getEnterSendMessageFlag() != 0 ? 1 : 0;
    initView();
}

CChatDlg::~CChatDlg()
{
    // popups() returns a separate list, so the QPointer members may turn null during the deletions
    // without disturbing the loop.
    qDeleteAll(popups());
    delete m_pTipsWidget;
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

// Builds the rows from top to bottom, then fills in the texts, then wires up slots, filters and
// signals. The later steps use the widgets made before them, so new widgets belong above the
// retranslateForm() call.
void CChatDlg::initView()
{
    setWindowTitle(tr("Chat"));
    resize(560, 512);
    auto *top = new QVBoxLayout(this);
    top->setSpacing(0);
    top->setContentsMargins(1, 1, 1, 1);

    frame_title = new QFrame(this);
    frame_title->setObjectName(QStringLiteral("frame_title"));
    frame_title->setFixedHeight(40);
    QHBoxLayout *l = chatRowLayout(frame_title, 62, 0, 6, 0, 6);
    label_title = new QLabel(frame_title);
    label_title->setObjectName(QStringLiteral("label_title"));
    label_title->setAlignment(Qt::AlignCenter);
    pBt_inlayout = iconButton("pBt_inlayout", frame_title, 28, 28);
    pBt_close = iconButton("pBt_close", frame_title, 28, 28);
    l->addStretch();
    l->addWidget(label_title);
    l->addStretch();
    l->addWidget(pBt_inlayout);
    l->addWidget(pBt_close);
    top->addWidget(frame_title);

    frame_tips = new QFrame(this);
    frame_tips->setObjectName(QStringLiteral("frame_tips"));
    frame_tips->setMinimumHeight(30);
    l = chatRowLayout(frame_tips, 10, 0, 10, 0, 10);
    label_img = new QLabel(frame_tips);
    label_img->setObjectName(QStringLiteral("label_img"));
    label_img->setFixedSize(16, 16);
    label_tips = new QLabel(frame_tips);
    label_tips->setObjectName(QStringLiteral("label_tips"));
    l->addWidget(label_img);
    l->addWidget(label_tips, 1);
    frame_tips->hide();
    top->addWidget(frame_tips);

    m_pDisplay = new CDisplayWidget(this);
    m_pDisplay->setObjectName(QStringLiteral("widget_display"));
    // The display is the only row with a stretch factor, so it takes the extra height when the
    // window grows.
    top->addWidget(m_pDisplay, 1);

    frame_control = new QFrame(this);
    frame_control->setObjectName(QStringLiteral("frame_control"));
    frame_control->setMinimumHeight(30);
    l = chatRowLayout(frame_control, 10, 0, 10, 0, 10);
    wiget_private = new QWidget(frame_control);
    wiget_private->setObjectName(QStringLiteral("wiget_private"));
    QHBoxLayout *p = chatRowLayout(wiget_private, 0, 0, 0, 0, 0);
    label_des = new QLabel(wiget_private);
    label_des->setObjectName(QStringLiteral("label_des"));
    lineEdit = new custom_controls::CClickedLabel(wiget_private);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    // A receiver's name is shown character by character; with automatic detection a name
    // containing markup would be rendered as rich text.
    lineEdit->setTextFormat(Qt::PlainText);
    lineEdit->setMinimumSize(42, 28);
    lineEdit->setCursor(Qt::PointingHandCursor);
    pBt_search = iconButton("pBt_search", wiget_private, 16, 16);
    p->addWidget(label_des);
    p->addSpacerItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    p->addWidget(lineEdit);
    p->addWidget(pBt_search);
    label_des3 = new QLabel(frame_control);
    label_des3->setObjectName(QStringLiteral("label_des3"));
    label_des3->hide();
    label_des2 = new QLabel(frame_control);
    label_des2->setObjectName(QStringLiteral("label_des2"));
    label_des2->hide();
    pBt_emoji = iconButton("pBt_emoji", frame_control, 16, 16);
    pBt_control = iconButton("pBt_control", frame_control, 24, 16);
    pBt_control->hide();
    l->addWidget(wiget_private);
    l->addWidget(label_des3);
    l->addWidget(label_des2);
    l->addStretch();
    l->addWidget(pBt_emoji);
    l->addWidget(pBt_control);
    top->addWidget(frame_control);

    frame_input = new QFrame(this);
    frame_input->setObjectName(QStringLiteral("frame_input"));
    frame_input->setMinimumHeight(80);
    frame_input->setMaximumHeight(100);
    l = chatRowLayout(frame_input, 10, 0, 10, 0, 0);
    m_pInput = new CDisplayItemEdit(frame_input);
    m_pInput->setObjectName(QStringLiteral("textEdit_input"));
    m_pInput->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    l->addWidget(m_pInput);
    top->addWidget(frame_input);

    frame_No = new QFrame(this);
    frame_No->setObjectName(QStringLiteral("frame_No"));
    frame_No->setFixedHeight(110);
    l = chatRowLayout(frame_No, 0, 0, 0, 0, 0);
    label_No = new QLabel(frame_No);
    label_No->setObjectName(QStringLiteral("label_No"));
    label_No->setAlignment(Qt::AlignCenter);
    l->addWidget(label_No);
    frame_No->hide();
    top->addWidget(frame_No);

    frame_send = new QFrame(this);
    frame_send->setObjectName(QStringLiteral("frame_send"));
    frame_send->setMinimumHeight(30);
    l = chatRowLayout(frame_send, 10, 0, 10, 6, 6);
    pBt_send = iconButton("pBt_send", frame_send, 40, 28);
    pBt_setting = iconButton("pBt_setting", frame_send, 16, 16);
    l->addStretch();
    l->addWidget(pBt_send);
    l->addWidget(pBt_setting);
    top->addWidget(frame_send);

    retranslateForm();
    setReceiverLabel(formText(QT_TRANSLATE_NOOP("CChatDlgClass", "All")));
    // This finds children by object name, so it must come after all the named buttons exist; a
    // button created later would stay without its on_..._clicked slot. A click on the receiver
    // label has no slot of its own and is connected by hand below.
    QMetaObject::connectSlotsByName(this);

    m_bInLayout = false;
    updateButtonStyles();
    m_pInput->setFocus();
    // The input is watched for the Enter keys and the three buttons for the mouse entering and
    // leaving; eventFilter() tells them apart by pointer.
    for (QObject *o : std::initializer_list<QObject *>{m_pInput, pBt_inlayout, pBt_send, pBt_setting})
        o->installEventFilter(this);

    m_pTipsWidget = new CChatTipsWidget(this);
    m_pTipsWidget->installEventFilter(this);
    m_pTipsWidget->setText(tr("Merge into main window"));
    m_pTipsWidget->hide();

    wiget_private->setVisible(privateRowAllowed());

    connect(this, &CChatDlg::signal_sendMessageStatus, m_pDisplay, &CDisplayWidget::slot_sendMessageStatus);
    connect(this, &CChatDlg::signal_sendMessageSensitive, m_pDisplay, &CDisplayWidget::slot_sendMessageSensitive);
    connect(m_pDisplay, &CDisplayWidget::signal_messageShowMore, this, &CChatDlg::slot_messageShowMore);
    connect(m_pDisplay, &CDisplayWidget::signal_resendMessage, this, &CChatDlg::slot_resendMessage);
    connect(lineEdit, &custom_controls::CClickedLabel::clicked, this, &CChatDlg::on_pBt_search_clicked);
    connect(
        m_pInput, &QTextEdit::textChanged, this,
        [this] {
            // Qt does not evaluate style rules that depend on a widget's properties again after
            // polishing. Unpolishing and polishing on each text change makes it match the rules
            // against the present state.
            m_pInput->style()->unpolish(m_pInput);
            m_pInput->style()->polish(m_pInput);
        },
        Qt::DirectConnection);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CChatDlg::slotOnLanguageChanged);
    // Sharing the own screen or whiteboard takes the meeting window away, so the merge button goes with it.
    connect(models::CCallController::instance(), &models::CCallController::sigContentStreamStatusChanged, this,
            [this](structs::CContentStreamInfo info) { slotOnContentStreamStatusChanged(info.getCurrentStatus()); });
}

// Sets the texts that do not depend on the chat's state. The receiver label is left out because
// its text depends on who is selected; slotOnLanguageChanged() sets it after this call.
// QT_TRANSLATE_NOOP only marks the literal for extraction, and the lookup is left to formText().
void CChatDlg::retranslateForm()
{
    label_title->setText(formText(QT_TRANSLATE_NOOP("CChatDlgClass", "Chat")));
    label_tips->setText(
        formText(QT_TRANSLATE_NOOP("CChatDlgClass", "Network unavailable. Please check and try again.")));
    label_des->setText(formText(QT_TRANSLATE_NOOP("CChatDlgClass", "Send to:")));
    label_des3->setText(formText(QT_TRANSLATE_NOOP("CChatDlgClass", "(Private)")));
    label_des2->setText(formText(QT_TRANSLATE_NOOP("CChatDlgClass", "Publicly Only")));
    m_pInput->setPlaceholderText(formText(QT_TRANSLATE_NOOP("CChatDlgClass", "Send message...")));
    label_No->setText(formText(QT_TRANSLATE_NOOP("CChatDlgClass", "No Chat")));
    pBt_send->setText(formText(QT_TRANSLATE_NOOP("CChatDlgClass", "Send")));
}

void CChatDlg::setReceiverLabel(const QString &text)
{
    lineEdit->setText(text);
    lineEdit->setToolTip(text);
}

QWidget *CChatDlg::formWidget(const QString &objectName) const
{
    // findChild() searches descendants only, so the window's own name needs this case. The result
    // is null when no widget has the name.
    if (objectName == QLatin1String("CChatDlg"))
        return const_cast<CChatDlg *>(this);
    return findChild<QWidget *>(objectName);
}

QWidget *CChatDlg::currentPopup() const
{
    for (QWidget *popup : popups())
        if (popup->isVisible())
            return popup;
    return nullptr;
}

QList<QWidget *> CChatDlg::popups() const
{
    // The members are null for popups that were not opened or are already destroyed, so the list
    // holds live ones only. The casts give the different popup classes one element type for the
    // braced list.
    QList<QWidget *> all;
    for (QWidget *popup :
         {static_cast<QWidget *>(m_pEmojiDlg.data()), static_cast<QWidget *>(m_searchDlg.data()),
          static_cast<QWidget *>(m_pWebinarSearchDlg.data()), static_cast<QWidget *>(m_pMenuSendPermissions.data()),
          static_cast<QWidget *>(m_pWebinarMenuSendPermissions.data()),
          static_cast<QWidget *>(m_pMenuSendSetting.data())})
        if (popup)
            all.append(popup);
    return all;
}

bool CChatDlg::connected() const
{
    // Both the flag and the SDK object are required. Methods that return early on a false result
    // go on to use CKXSdkManager::instance() without a null check, so the second half must stay.
    return models::g_eLoginManager.m_eConnectFlag && models::CKXSdkManager::instance();
}

std::string CChatDlg::conversationId() const
{
    return models::g_eLoginManager.m_chatGroupId;
}

bool CChatDlg::isOwnMember(const KXGroupMemberInfo &member) const
{
    // Signed-in users are recognised by their zv id and others by their kx id. fillMessageInfo()
    // applies the same rule to a message's sender, so the two must change together.
    if (CChatContext::facts().loggedIn)
        return member.zvuserId == models::g_eLoginManager.m_zvUserId;
    return member.kxuserId == models::g_eLoginManager.m_kxUserId;
}

void CChatDlg::fillMessageInfo(const KXMessageBody &message, CChatMessageInfo &info)
{
    info.name = QString::fromStdString(message.name);
    info.time = QString::fromStdString(message.time);
    info.text = QString::fromStdString(message.content);
    info.uuId = message.num;
    info.conversationId = message.groupId;
    info.senderKxId = message.from;
    info.senderZvId = models::CEngineRecordFields::senderConferenceId(message);
    info.status = message.status;
    info.msgType = message.type;
    info.msgId = message.msgId;
    info.receiveId = message.receiveId;
    info.receiverName = models::CEngineRecordFields::receiverName(message);
    bool own = false;
    if (CChatContext::facts().loggedIn)
        own = models::CEngineRecordFields::senderConferenceId(message) == models::g_eLoginManager.m_zvUserId;
    else
        own = message.from == models::g_eLoginManager.m_kxUserId;
    // Side 1 marks the local user's own messages, side 2 everybody else's.
    info.side = own ? 1 : 2;
}

QString CChatDlg::getInputText() const
{
    return CChatEmoji::documentChatText(m_pInput->document());
}

// ---- sending ----------------------------------------------------------------------------------------------

int CChatDlg::sendKind() const
{
    // Kind 3 needs both a webinar and the All panelists choice. If that choice is left over
    // outside a webinar the result is still 0, and a message to one person is also kind 0: there
    // the target id alone decides who gets it.
    return CChatContext::facts().webinar && m_selectType == SelectAllPanelists ? 3 : 0;
}

// Hands the text to the engine and returns whether it gave the message an id. True does not mean
// delivered: the outcome comes later through sloteventMessageSendSucceed() or sloteventKXError().
// An empty target is refused, which covers the time before a conversation has been joined.
bool CChatDlg::sendText(const QString &text, int kind, const std::string &target)
{
    if (!connected() || target.empty())
        return false;
    const std::string msgId = models::CKXSdkManager::instance()->sendMessage(kind, target, text.toUtf8().toStdString());
    qInfo() << "CChatDlg::sendText kind:" << kind << "length:" << text.size() << "msgId:" << msgId.c_str();
    // A message the engine did not take still reaches the list when the engine stored it; showLastMessage
    // shows whatever is new either way.
    showLastMessage();
    return !msgId.empty();
}

void CChatDlg::on_pBt_send_clicked()
{
    const QString html = m_pInput->toHtml();
    const QString plain = m_pInput->toPlainText();
    // The input counts as empty only when there is neither plain text nor an image in the HTML, so
    // a message made of emoji pictures alone is not turned away.
    if (plain.isEmpty() && !html.contains(QLatin1String("img")))
        return;
    if (!connected())
        return;
    const QString text = getInputText();
    // The input is cleared only after the engine took the message; on a refusal the text stays for
    // another try.
    if (sendText(text, sendKind(), m_strReceiverId))
        m_pInput->clearContent();
}

// Sends the emoji at once as a message of its own, unlike slot_addEmoji(), which puts it into the
// input. An index that is not in the map is dropped.
void CChatDlg::slot_sendEmoji(int index)
{
    const auto found = getEmojiMap().constFind(index);
    if (!connected() || found == getEmojiMap().cend())
        return;
    sendText(found.value(), sendKind(), m_strReceiverId);
}

bool CChatDlg::sendHotMessage(const QString &text)
{
    // Trimming serves only this test: a text of blanks is refused, while " hi " is sent with its
    // blanks.
    if (text.trimmed().isEmpty() || !connected())
        return false;
    return sendText(text, sendKind(), m_strReceiverId);
}

void CChatDlg::slot_resendMessage(CChatMessageInfo info)
{
    // The failed message goes to the same receiver again, as a new message.
    std::string target = info.receiveId.empty() ? conversationId() : info.receiveId;
    // The kind comes from the failed message and not from sendKind(), so choosing another receiver
    // in the meantime does not redirect the resend. Types other than 3 go out as kind 0.
    sendText(info.text, info.msgType == 3 ? 3 : 0, target);
}

void CChatDlg::slot_addEmoji(int index)
{
    m_pInput->addEmoji(index);
}

// ---- showing messages -------------------------------------------------------------------------------------

void CChatDlg::addMessage(const KXMessageBody &message)
{
    // The mark never moves back here: at 42, adding message 40 leaves it at 42. Lowering it would
    // make catchUp() ask again for messages already handled.
    m_nMessageNum = qMax(m_nMessageNum, message.num);
    CChatMessageInfo info;
    fillMessageInfo(message, info);
    m_pDisplay->addMessage(info);
    qInfo() << "message.test:" << QString::fromStdString(message.content) << "message.status:" << message.status
            << "message.msgId:" << message.msgId.c_str();
}

void CChatDlg::catchUp(bool announce)
{
    // Every stored message after the last one shown, in order; a message already in the list is not added twice.
    models::CKXSdkManager *kx = models::CKXSdkManager::instance();
    // The manager is used without a null check, so callers test connected() first.
    const std::string id = conversationId();
    const int total = kx->getConversationMessageCount(id.c_str());
    if (total <= m_nMessageNum)
        return;
    std::vector<KXMessageBody> list;
    // Asks for the missing messages counted back from the newest. With the mark at 40 and 43
    // stored, that is three messages ending at 43, namely 41, 42 and 43.
    kx->getConversationMessage(id.c_str(), total, total - m_nMessageNum, list);
    for (const KXMessageBody &m : list) {
        if (m.num <= m_nMessageNum && m_pDisplay->containsMessage(m.num))
            continue;
        addMessage(m);
        // Set when a message arrives or is sent while the list is in use; clear when the window
        // opens, where the user sees the messages in the list anyway.
        if (announce)
            emit signal_hotMessageInfo(m);
    }
    kx->destroyVectorKXMessageBody(&list);
}

// Brings in what is new after a send or an arrival. While a reload is pending the list and
// m_nMessageNum are left alone, because messageShow() will clear the list and set the mark itself;
// the newest message is only announced, and nothing is announced if the store is empty.
void CChatDlg::showLastMessage()
{
    if (!connected())
        return;
    if (m_bReloadMessages) {
        // The next showing reloads the newest page; until then only the newest message matters.
        models::CKXSdkManager *kx = models::CKXSdkManager::instance();
        const std::string id = conversationId();
        const int total = kx->getConversationMessageCount(id.c_str());
        std::vector<KXMessageBody> list;
        kx->getConversationMessage(id.c_str(), total, 1, list);
        if (!list.empty())
            emit signal_hotMessageInfo(list.back());
        kx->destroyVectorKXMessageBody(&list);
        return;
    }
    catchUp(true);
}

// Fills the list when the window is shown or its content has become stale. With m_bReloadMessages
// set it clears the list and loads the newest page; otherwise it adds only what came in since.
// Both ways end at the bottom of the list and report zero unread messages.
void CChatDlg::messageShow()
{
    if (!connected())
        return;
    qInfo() << "CChatDlg::messageShow";
    models::CKXSdkManager *kx = models::CKXSdkManager::instance();
    const std::string id = conversationId();
    if (m_bReloadMessages) {
        m_bReloadMessages = false;
        m_pDisplay->clearMessages();
        const int total = kx->getConversationMessageCount(id.c_str());
        // The mark is set to the total before the rows are added. The older messages left out of
        // this page therefore do not count as missing in catchUp(); slot_messageShowMore() fetches
        // them.
        m_nMessageNum = total;
        // With 5 messages stored and a larger page, n is 5 and no See more item is needed. With
        // none stored n is 0 and the query is skipped.
        const int n = qMin(total, kPageSize);
        std::vector<KXMessageBody> list;
        if (n > 0)
            kx->getConversationMessage(id.c_str(), total, n, list);
        for (const KXMessageBody &m : list)
            addMessage(m);
        kx->destroyVectorKXMessageBody(&list);
        if (n < m_nMessageNum)
            m_pDisplay->showSeeMoreItem();
    } else {
        qInfo() << "CChatDlg::messageShowUnread";
        catchUp(false);
    }
    m_pDisplay->scrollToBottom();
    emit signal_unreadMessageInfo(std::string(), std::string(), 0);
}

// Loads the next older page above the rows already shown. The starting point is worked out from
// the number of rows, so it relies on the list being an unbroken run that ends at m_nMessageNum.
void CChatDlg::slot_messageShowMore()
{
    if (!connected())
        return;
    qInfo() << "CChatDlg::messageShowMore";
    models::CKXSdkManager *kx = models::CKXSdkManager::instance();
    const std::string id = conversationId();
    const int total = kx->getConversationMessageCount(id.c_str());
    const int shown = m_pDisplay->getMessageCount();
    if (shown >= total)
        return;
    const int n = qMin(total - shown, kPageSize);
    std::vector<KXMessageBody> list;
    // With the mark at 100 and 30 rows shown, the list covers 71 to 100, so the query counts back
    // from 70. The min() above keeps it from reaching past the first message.
    kx->getConversationMessage(id.c_str(), m_nMessageNum - shown, n, list);
    // The page is walked from its newest message to its oldest, the reverse of messageShow(),
    // because these rows extend the list upwards.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        m_pDisplay->hideSeeMoreItem();
        CChatMessageInfo info;
        fillMessageInfo(*it, info);
        m_pDisplay->insertMessage(info);
        qInfo() << "CChatDlg::insertMessage num:" << it->num << "status:" << it->status;
    }
    kx->destroyVectorKXMessageBody(&list);
    // The See more item was taken away before the inserts and returns only while older messages
    // remain in the store.
    if (m_pDisplay->getMessageCount() < total)
        m_pDisplay->showSeeMoreItem();
}

// ---- engine events ----------------------------------------------------------------------------------------

void CChatDlg::initialize()
{
    // A second run would connect every signal again, and Qt would then call each slot twice per
    // event.
    if (m_bInitialized)
        return;
    m_bInitialized = true;
    qInfo() << "CChatDlg::initialize";
    models::CELoginManager *s = &models::g_eLoginManager;
    using M = models::CELoginManager;
    connect(s, &M::signaleventKXError, this, &CChatDlg::sloteventKXError);
    connect(s, &M::signaleventLoginSucceed, this, &CChatDlg::sloteventLoginSucceed);
    connect(s, &M::signaleventRegister, this, &CChatDlg::sloteventRegister);
    connect(s, &M::signaleventMessageReciveData, this, &CChatDlg::sloteventMessageReciveData);
    connect(s, &M::signaleventAllMessagesReceived, this, &CChatDlg::sloteventAllMessagesReceived);
    connect(s, &M::signaleventMessageSendSucceed, this, &CChatDlg::sloteventMessageSendSucceed);
    connect(s, &M::signaleventGroupMemberInfo, this, &CChatDlg::sloteventGroupMemberInfo);
    connect(s, &M::signaleventConversationMemberUpdateSuccessed, this,
            &CChatDlg::sloteventConversationMemberUpdateSuccessed);
    connect(s, &M::signaleventJoinConversationSucceed, this, &CChatDlg::sloteventJoinConversationSucceed);
    connect(s, &M::signaleventNotifyChatInfo, this, &CChatDlg::sloteventNotifyChatInfo);
    connect(s, &M::signaleventGroupMemberNameUpdated, this, &CChatDlg::sloteventGroupMemberNameUpdated);
    if (models::CZVSdkManager *zv = models::CZVSdkManager::instance()) {
        connect(zv, &models::CZVSdkManager::eventInConfChatOptions, this, &CChatDlg::sloteventInConfChatOptions);
        connect(zv, &models::CZVSdkManager::eventHosterInfo, this, &CChatDlg::slotHosterInfo);
    }
    connect(models::CCallController::instance(), &models::CCallController::sigConferenceRoleChanged, this,
            &CChatDlg::slotConferenceRoleChanged);
}

void CChatDlg::sloteventKXError(const KXError &err)
{
    // The two tests are independent: an error of type 7 with code 405 both marks the message as
    // failed and rebuilds the list.
    if (err.type == 7)
        emit signal_sendMessageStatus(err.uuId, false);
    if (err.code == 405) {
        qInfo() << "Sensitive msgId: " << err.msgId.c_str();
        // The rows already shown may no longer match the store, and catchUp() only adds rows, so
        // the page is built anew.
        m_bReloadMessages = true;
        messageShow();
    }
}

void CChatDlg::sloteventLoginSucceed()
{
    // A choice left from an earlier session would otherwise still steer sendKind() and the
    // receiver label.
    m_selectType = SelectAll;
}

void CChatDlg::sloteventRegister(bool registered)
{
    frame_tips->setVisible(!registered);
}

void CChatDlg::sloteventMessageReciveData(const KXMessageBody &message)
{
    if (!connected())
        return;
    // With the window open the payload is not added directly; the store is queried, which also
    // brings in anything missed and keeps the order. With the window hidden the list is left
    // alone: only the unread count and the message are announced, and messageShow() adds the rows
    // at the next showing.
    if (isVisible()) {
        showLastMessage();
        return;
    }
    const int unread = models::CKXSdkManager::instance()->getConversationUnreadMessageCount(conversationId().c_str());
    emit signal_unreadMessageInfo(message.name, message.content, unread);
    emit signal_hotMessageInfo(message);
}

void CChatDlg::sloteventAllMessagesReceived(const KXMessagesReceived &) { }

void CChatDlg::sloteventMessageSendSucceed(const KXMessageSendBlock &messageBlock)
{
    emit signal_sendMessageStatus(messageBlock.uuId, true);
}

void CChatDlg::sloteventGroupMemberNameUpdated(const KXGroupMemberInfo &memberInfo)
{
    // Rows already in the list carry the old name, so the whole page is loaded again.
    m_bReloadMessages = true;
    messageShow();
    // If the renamed member is the current private receiver, the same person is selected again so
    // that the label takes the new name. The group as receiver has no member name and is skipped.
    if (m_strReceiverId != conversationId() && m_strReceiverId == memberInfo.kxuserId) {
        const QString name = QString::fromStdString(memberInfo.name);
        const QString id = QString::fromStdString(memberInfo.kxuserId);
        if (CChatContext::facts().webinar)
            slot_webinar_changdeConversation(name, id, SelectPerson);
        else
            slot_changdeConversation(name, id);
    }
}

void CChatDlg::sloteventNotifyChatInfo(const zv::engine::ZVChatGroupInfo &chatInfo)
{
    if (CChatContext::facts().chatInConference) {
        // The id sits in a fixed-size array that may be filled to the end without a terminating
        // zero. strnlen() stops at the array's size, so the copy never reads beyond it.
        m_strReceiverId = std::string(chatInfo.chat_grp_id, strnlen(chatInfo.chat_grp_id, sizeof chatInfo.chat_grp_id));
        m_receiverName.clear();
        setReceiverLabel(formText(QT_TRANSLATE_NOOP("CChatDlgClass", "All")));
        label_des3->hide();
    }
    m_bReloadMessages = false;
    // The button stays hidden until sloteventJoinConversationSucceed() shows it: knowing the chat
    // group does not yet mean having joined it.
    emit signal_setChatButtonVisible(false);
}

// Starts the chat of a newly joined conversation, if the account has chat in meetings. It resets
// the list state, publishes the button and the unread count, settles role and receiver, and
// applies the chat options last, when those already belong to this conversation.
void CChatDlg::sloteventJoinConversationSucceed(const KXConversationInfo &)
{
    const CChatContext::Facts facts = CChatContext::facts();
    if (!facts.chatInConference)
        return;
    // Together these make the next messageShow() load from scratch, so nothing of a former
    // conversation stays in the list.
    m_bReloadMessages = true;
    m_nMessageNum = 0;
    emit signal_setChatButtonVisible(true);
    models::CKXSdkManager *kx = models::CKXSdkManager::instance();
    // This slot does not test connected(), so the manager may be null here and the count then
    // falls back to 0.
    const int unread = kx ? kx->getConversationUnreadMessageCount(conversationId().c_str()) : 0;
    emit signal_unreadMessageInfo(std::string(), std::string(), unread);
    if (kx)
        kx->setPageLength(30);
    zv::engine::ZVConfChatOptions options = readOptions(false);
    m_nRole = models::g_eLoginManager.m_kxUserRole;
    // A receiver set by sloteventNotifyChatInfo() is kept; the conversation id only fills the gap.
    if (m_strReceiverId.empty())
        m_strReceiverId = conversationId();
    if (facts.webinar)
        slot_webinar_changdeConversation(QString(), QString(), SelectAll);
    pBt_control->setVisible(facts.host);
    applyChatOptions(options, true);
}

// ---- window -----------------------------------------------------------------------------------------------

void CChatDlg::setInlayoutButtonEnabled(bool enabled)
{
    pBt_inlayout->setEnabled(enabled);
}

void CChatDlg::resizeInLayout(const QSize &size)
{
    // The main window's size applies only while merged; a separate window keeps the size the user
    // gave it.
    if (m_bInLayout)
        resize(size);
}

void CChatDlg::setOutLayout()
{
    // Forces the separate state whatever it was before and emits the signal each time, whereas
    // on_pBt_inlayout_clicked() toggles.
    m_bInLayout = false;
    updateButtonStyles();
    emit signal_outlayout();
}

void CChatDlg::tohide()
{
    qInfo() << "CChatDlg::tohide";
    hide();
    emit closeWindow();
}

void CChatDlg::on_pBt_close_clicked()
{
    qInfo() << "CChatDlg::on_pBt_close_clicked";
    // The window is hidden and not destroyed, so the single instance keeps its list and typed text
    // for the next showing.
    hide();
    emit closeWindow();
}

void CChatDlg::updateQss(double scale)
{
    // Takes the scale from the caller while merged; a separate window gets its own through
    // onScreenChanged(). The factor is stored before the sheet is loaded because the steps below
    // work with m_dScaleFactor. A scale of 0 or less is read as 1.0.
    if (!m_bInLayout)
        return;
    setStyleSheet(QString());
    m_dScaleFactor = scale > 0 ? scale : 1.0;
    loadStyleSheet(QStringLiteral(":/resources/qss/chat-dlg.qss"));
    updateButtonStyles();
    m_scaleRecorder.applyScaleOptionalResize(m_dScaleFactor, this, false);
    m_pDisplay->setScale(m_dScaleFactor);
    // A merged chat is part of the main window and must not be dragged by its title bar.
    setDragWidget(nullptr);
}

void CChatDlg::centerOnParent()
{
    // Rescaling comes first so that the window is centred with its final size.
    onScreenChanged();
    centerWindowOnScreen(parentWidget());
}

void CChatDlg::on_pBt_inlayout_clicked()
{
    // The state flips before the signals go out, so receivers that ask the window already find the
    // new one. The hint is hidden because its text, about merging, no longer applies after the
    // click.
    m_bInLayout = !m_bInLayout;
    updateButtonStyles();
    m_pTipsWidget->hide();
    if (m_bInLayout)
        emit signal_inlayout();
    else
        emit signal_outlayout();
}

void CChatDlg::updateInlayoutButtonVisible()
{
    const int status = CChatContext::contentStreamStatus();
    // The button goes away only when both hold: in a meeting, and status 3 or 4. A status of 3
    // left over after the meeting does not hide it.
    pBt_inlayout->setVisible(!(CChatContext::facts().inConference && (status == 3 || status == 4)));
}

void CChatDlg::slotOnContentStreamStatusChanged(int status)
{
    // The status has to be stored first, since updateInlayoutButtonVisible() reads it back from
    // CChatContext.
    CChatContext::setContentStreamStatus(status);
    updateInlayoutButtonVisible();
}

// Gives the buttons their resting look for the present scale and merge state. These are sheets on
// the widgets themselves, so they must be set again whenever the scale or m_bInLayout changes.
// eventFilter() swaps the looks of the send and setting buttons while the mouse is over them.
void CChatDlg::updateButtonStyles()
{
    const double s = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    const QString image = QStringLiteral("QPushButton{image:url(:/resources/images/chat/%1.svg);outline:none;"
                                         "border:none;background:transparent;}");
    pBt_setting->setStyleSheet(image.arg(QStringLiteral("drop-down")));
    pBt_send->setStyleSheet(
        CPalette::apply(
            QStringLiteral("QPushButton{font-size:%1px;color:@grey-850;border:none;background:transparent;}"))
            .arg(int(s * 14)));
    pBt_inlayout->setStyleSheet(
        CPalette::apply(QStringLiteral("QPushButton{image:url(:/resources/images/chat/%1.svg);outline:none;border:none;"
                                       "background:transparent;}QPushButton:hover{background:@grey-150;}"))
            .arg(m_bInLayout ? QStringLiteral("icon_merge_out") : QStringLiteral("icon_merge")));
    m_pInput->updateScale(s);
}

void CChatDlg::onScreenChanged()
{
    qInfo() << "CChatDlg::onScreenChanged";
    setStyleSheet(QString());
    loadStyleSheet(QStringLiteral(":/resources/qss/chat-dlg.qss"));
    updateButtonStyles();
    // While merged the window must not resize itself, since its size comes through
    // resizeInLayout(); a separate window goes through the full scaling.
    if (m_bInLayout)
        m_scaleRecorder.applyScaleOptionalResize(m_dScaleFactor, this, false);
    else
        m_scaleRecorder.applyScale(m_dScaleFactor, this);
    m_pDisplay->setScale(m_dScaleFactor);
    setDragWidget(frame_title);
}

void CChatDlg::showEvent(QShowEvent *event)
{
    qInfo() << "CChatDlg::showEvent";
    // Recorded before the base class handles the event, so that any scaling started there can work
    // from the unscaled size, the same 560 by 512 that initView() sets.
    m_scaleRecorder.recordBaseSize(560, 512, this);
    CBaseScaleDlg::showEvent(event);
    // Host status and content sharing may have changed while the window was hidden, so both
    // buttons are brought up to date at each showing.
    pBt_control->setVisible(CChatContext::facts().host);
    updateInlayoutButtonVisible();
    messageShow();
}

void CChatDlg::hideEvent(QHideEvent *event)
{
    qInfo() << "CChatDlg::hideEvent";
    m_pTipsWidget->hide();
    CBaseScaleDlg::hideEvent(event);
}

void CChatDlg::closeEvent(QCloseEvent *event)
{
    qInfo() << "CChatDlg::closeEvent";
    CBaseScaleDlg::closeEvent(event);
}

void CChatDlg::resizeEvent(QResizeEvent *event)
{
    // The hint is placed in screen coordinates when the mouse enters the button and does not
    // follow it, so it is hidden once a resize may move the button.
    m_pTipsWidget->hide();
    CBaseScaleDlg::resizeEvent(event);
}

void CChatDlg::mousePressEvent(QMouseEvent *event)
{
    // While merged the base dialog's mouse handling is bypassed, so a press in the chat cannot
    // move it out of its place. Press, move and release have to branch alike, or the base class
    // would see half a gesture.
    if (m_bInLayout)
        QWidget::mousePressEvent(event);
    else
        CBaseScaleDlg::mousePressEvent(event);
}

void CChatDlg::mouseMoveEvent(QMouseEvent *event)
{
    if (m_bInLayout)
        QWidget::mouseMoveEvent(event);
    else
        CBaseScaleDlg::mouseMoveEvent(event);
}

void CChatDlg::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_bInLayout)
        QWidget::mouseReleaseEvent(event);
    else
        CBaseScaleDlg::mouseReleaseEvent(event);
}

void CChatDlg::slot_clicked_enter()
{
    // Flag 0 means Enter sends and Ctrl+Enter breaks the line; flag 1 swaps them. The value is
    // also saved, and the constructor reads it back the next time.
    m_nEnterSendFlag = 0;
    if (helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance())
        config->setEnterSendMessageFlag(0);
    emit signal_select_atlenterkey(false);
}

void CChatDlg::slot_clicked_altenter()
{
    m_nEnterSendFlag = 1;
    if (helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance())
        config->setEnterSendMessageFlag(1);
    emit signal_select_atlenterkey(true);
}

void CChatDlg::preparePopup(QWidget *popup)
{
    // The window flags keep the popup a top-level window although the chat becomes its parent and
    // owner. setParent() also hides the widget, so show() has to follow. The filter lets
    // eventFilter() close the popup when it loses activation.
    popup->setParent(this, Qt::SplashScreen | Qt::FramelessWindowHint);
    popup->installEventFilter(this);
}

void CChatDlg::placeAbove(QWidget *popup, QWidget *row, QWidget *button)
{
    Q_UNUSED(row)
    const QPoint buttonTopLeft = button->mapToGlobal(QPoint(0, 0));
    // Right edges line up and a gap of 10 pixels stays above the button. For a button 16 wide at
    // (500, 400) and a popup of 200 by 150, the popup goes to x = 500 + 16 - 200 = 316 and y = 400
    // - 150 - 10 = 240.
    popup->move(buttonTopLeft.x() + button->width() - popup->width(), buttonTopLeft.y() - popup->height() - 10);
}

void CChatDlg::on_pBt_emoji_clicked()
{
    qInfo() << "CChatDlg::on_pBt_emoji_clicked";
    if (!connected()) {
        qInfo() << "m_eConnectFlag false";
        return;
    }
    if (!m_pEmojiDlg) {
        m_pEmojiDlg = new CEmojidlg(m_dScaleFactor);
        preparePopup(m_pEmojiDlg);
        connect(m_pEmojiDlg, &CEmojidlg::signal_selectEmoji, this, &CChatDlg::slot_addEmoji);
    }
    m_pEmojiDlg->show();
    // Placed after show(), because the position depends on the popup's size, which may not be
    // settled before it is first shown.
    placeAbove(m_pEmojiDlg, frame_control, pBt_emoji);
    // Only an active window can be deactivated, and that event is what closes the popup when the
    // user clicks elsewhere.
    m_pEmojiDlg->activateWindow();
}

void CChatDlg::on_pBt_setting_clicked()
{
    if (!m_pMenuSendSetting) {
        // The current flag is passed at creation only. That suffices because the popup is deleted
        // on closing, so the next opening reads the flag again.
        m_pMenuSendSetting = new CMenuSendSettingWidget(m_nEnterSendFlag, m_dScaleFactor);
        preparePopup(m_pMenuSendSetting);
        connect(m_pMenuSendSetting, &CMenuSendSettingWidget::signal_clicked_enter, this, &CChatDlg::slot_clicked_enter);
        connect(m_pMenuSendSetting, &CMenuSendSettingWidget::signal_clicked_altenter, this,
                &CChatDlg::slot_clicked_altenter);
    }
    m_pMenuSendSetting->show();
    placeAbove(m_pMenuSendSetting, frame_send, pBt_setting);
    m_pMenuSendSetting->activateWindow();
}

// Makes a picker for use outside this window: each pick is sent at once through slot_sendEmoji().
// It has no parent and is not among popups(), so the caller must place and delete it, and must be
// ready for null while the chat is not connected.
QWidget *CChatDlg::createEmojiDlg(double scale)
{
    if (!connected()) {
        qInfo() << "CChatDlg::createEmojiDlg"
                << "m_eConnectFlag false";
        return nullptr;
    }
    auto *picker = new CEmojidlg(scale);
    connect(picker, &CEmojidlg::signal_selectEmoji, this, &CChatDlg::slot_sendEmoji);
    return picker;
}

// Handles the keys of the input, the hover effects of the buttons and the closing of popups.
// Returning true swallows the event and false passes it on to the watched widget.
bool CChatDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pInput && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const Qt::KeyboardModifiers mods = key->modifiers();
            // The modifiers are compared exactly, so Shift+Enter matches neither group and goes to
            // the editor as usual. Enter on the number pad carries KeypadModifier, hence the
            // second form in each test.
            if (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::KeypadModifier)) {
                if (m_nEnterSendFlag == 1)
                    on_pBt_send_clicked();
                else
                    m_pInput->textCursor().insertText(QStringLiteral("\n"));
                // Without swallowing the key the editor would handle it as well and could add a
                // line break of its own.
                return true;
            }
            if (mods == Qt::NoModifier || mods == Qt::KeypadModifier) {
                if (m_nEnterSendFlag == 1)
                    m_pInput->textCursor().insertText(QStringLiteral("\n"));
                else
                    on_pBt_send_clicked();
                return true;
            }
        }
        return false;
    }
    if (watched == pBt_inlayout) {
        if (event->type() == QEvent::Enter) {
            // The hint offers merging, so it is not shown when the window is already merged.
            if (m_bInLayout)
                return true;
            const QPoint at = pBt_inlayout->mapToGlobal(QPoint(0, pBt_inlayout->height() + 10));
            m_pTipsWidget->move(at);
            m_pTipsWidget->show();
        } else if (event->type() == QEvent::Leave) {
            m_pTipsWidget->hide();
        }
        return false;
    }
    if (watched == pBt_send || watched == pBt_setting) {
        const double s = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
            const bool hover = event->type() == QEvent::Enter;
            // Both buttons change together whichever of the two the mouse is over, so they look
            // like one control. The resting values have to match those in updateButtonStyles().
            pBt_setting->setStyleSheet(
                QStringLiteral("QPushButton{image:url(:/resources/images/chat/%1.svg);"
                               "outline:none;border:none;background:transparent;}")
                    .arg(hover ? QStringLiteral("drop-down_hover") : QStringLiteral("drop-down")));
            pBt_send->setStyleSheet(
                QStringLiteral("QPushButton{font-size:%1px;color:%2;border:none;background:transparent;}")
                    .arg(int(s * 14))
                    .arg(hover ? CPalette::hex(CPalette::Blue600) : CPalette::hex(CPalette::Grey850)));
        }
        return false;
    }
    if (event->type() == QEvent::WindowDeactivate) {
        if (watched == m_pTipsWidget) {
            m_pTipsWidget->hide();
            return true;
        }
        QWidget *popup = qobject_cast<QWidget *>(watched);
        // Activation lost by other watched widgets is none of this branch's business, so the
        // object is checked against the live popups before it is closed.
        if (popup && popups().contains(popup)) {
            // Closing deletes it; the next click makes a new one with the values current then.
            popup->close();
            return true;
        }
    }
    return CBaseScaleDlg::eventFilter(watched, event);
}

void CChatDlg::slotOnLanguageChanged()
{
    retranslateForm();
    m_pTipsWidget->setText(tr("Merge into main window"));
    // An empty receiver or the conversation's own id means a group, whose label is a translated
    // phrase. A single person's name is not translated and is taken from m_receiverName.
    if (m_strReceiverId == conversationId() || m_strReceiverId.empty()) {
        setReceiverLabel(CChatContext::facts().webinar && m_selectType == SelectAllPanelists
                             ? formText(QT_TRANSLATE_NOOP("CChatDlgClass", "All panelists"))
                             : formText(QT_TRANSLATE_NOOP("CChatDlgClass", "All")));
    } else {
        setReceiverLabel(m_receiverName);
    }
}

} // namespace views
} // namespace zv_app

// The chat window's permission, role and receiver handling.

#include "views/chat/cchatdlg.h"
#include "models/engine/cenginerecordfields.h"
#include "views/chat/cchatdlg_p.h"

#include "custom_controls/cclickedlabel.h"
#include "models/engine/celoginmanager.h"
#include "models/engine/ckxsdkmanager.h"
#include "models/engine/czvsdkmanager.h"
#include "views/chat/cchatcontext.h"
#include "views/chat/cmenusendpermissionswidget.h"
#include "views/chat/csearchnamedlg.h"
#include "views/chat/cwebinarmenusendpermissionswidget.h"
#include "views/chat/cwebinarsearchnamedlg.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

using namespace kx::engine;
using zv::engine::ZVConfChatOptions;

namespace zv_app {
namespace views {

using namespace chatdlg_detail;

// The two rules exclude each other, so with a range of 4 the second integer is left alone: (4, 1)
// becomes (1, 1), while (2, 1) becomes (2, 0).
ZVConfChatOptions CChatDlg::normalised(ZVConfChatOptions options)
{
    if (options.range == 4)
        options.range = 1;
    else if (options.subRange == 1)
        options.subRange = 0;
    return options;
}

ZVConfChatOptions CChatDlg::readOptions(bool normalise) const
{
    ZVConfChatOptions options;
    // Without an SDK manager the answer is (1, 0), which means open chat outside a webinar.
    options.range = 1;
    options.subRange = 0;
    if (models::CZVSdkManager *zv = models::CZVSdkManager::instance())
        options = zv->getInConfChatOptions();
    return normalise ? normalised(options) : options;
}

void CChatDlg::writeOptions(int first, int second)
{
    if (models::CZVSdkManager *zv = models::CZVSdkManager::instance()) {
        ZVConfChatOptions options;
        options.range = first;
        options.subRange = second;
        zv->setInConfChatOptions(options);
    }
}

bool CChatDlg::privateRowAllowed() const
{
    return CChatContext::facts().enablePrivateChat;
}

void CChatDlg::setChatEnabled(bool enabled)
{
    frame_send->setVisible(enabled);
    frame_input->setVisible(enabled);
    pBt_emoji->setVisible(enabled);
    // Turning chat on is not enough for this row: it also needs the private chat fact, so it can
    // stay hidden while the input shows.
    wiget_private->setVisible(enabled && privateRowAllowed());
    label_des2->hide();
    frame_No->setVisible(!enabled);
}

// Normalises the caller's options in place. Which integer counts depends on the meeting: in a
// webinar role 1 goes by range and role 2 by subRange, and outside a webinar range alone decides.
void CChatDlg::applyChatOptions(ZVConfChatOptions &options, bool roleChanged)
{
    options = normalised(options);
    m_options = options;
    const CChatContext::Facts facts = CChatContext::facts();
    if (facts.webinar && (m_nRole == 1 || m_nRole == 2)) {
        const int own = m_nRole == 1 ? options.range : options.subRange;
        // Role 1 may write with 1, 2 or 3 and role 2 with 2, 3 or 4, while 0 closes the input.
        // Another value, such as the 1 role 2 gets from a reported (4, 1), leaves the input
        // widgets as they were.
        const bool allowed = m_nRole == 1 ? (own == 1 || own == 2 || own == 3) : (own == 2 || own == 4 || own == 3);
        if (allowed) {
            setChatEnabled(true);
        } else if (own == 0) {
            setChatEnabled(false);
            label_des3->hide();
        }
        // Has to follow setChatEnabled(true): with an own value of 3 and nobody suitable to write
        // to, this call closes the input again.
        adjustWebinarReceiver(options);
    } else if (facts.webinar) {
        // A new host may still have a closed input or a narrowed receiver from the earlier role,
        // so both are reset. A plain options report keeps the chosen receiver.
        if (roleChanged) {
            setChatEnabled(true);
            slot_webinar_changdeConversation(QString(), QString(), SelectAll);
        }
        adjustWebinarReceiver(options);
    } else if (options.range == 0) {
        // The receiver is left alone here; it is checked or reset when a range that opens chat is
        // applied.
        frame_send->hide();
        frame_input->hide();
        label_des2->hide();
        pBt_emoji->hide();
        wiget_private->hide();
        label_des3->hide();
        frame_No->show();
    } else if (options.range == 2) {
        frame_send->show();
        frame_input->show();
        label_des2->show();
        pBt_emoji->show();
        wiget_private->hide();
        frame_No->hide();
        // The private row is hidden now, so a private receiver left from before would go on
        // getting messages without the user seeing it.
        slot_changdeConversation(QString(), QString());
    } else {
        frame_send->show();
        frame_input->show();
        pBt_emoji->show();
        wiget_private->setVisible(privateRowAllowed());
        label_des2->hide();
        frame_No->hide();
        // Private chat stays allowed: a private receiver is kept while still in the meeting and while this
        // client offers private chat at all; otherwise the next message goes to everyone.
        CChatMemberInfo person;
        // While disconnected the member list cannot confirm the person, so the receiver is kept.
        // The list is fetched last, and only when there is a private receiver to look for.
        const bool keep = privateRowAllowed() && !m_strReceiverId.empty() && m_strReceiverId != conversationId() &&
                          (!connected() || getSomeOne(person, false));
        if (!keep)
            slot_changdeConversation(QString(), QString());
    }
    // isHidden() tells whether the frame itself was hidden, so the logged state is right even
    // while the whole window is not shown.
    qInfo() << "chat options applied, first:" << options.range << ", second:" << options.subRange
            << ", role:" << m_nRole << ", input shown:" << !frame_input->isHidden()
            << ", receiver kind:" << int(m_selectType);
    emit signal_ConfChatOptions(options);
}

void CChatDlg::sloteventInConfChatOptions(ZVConfChatOptions options)
{
    applyChatOptions(options, false);
}

void CChatDlg::slotHosterInfo(zv::engine::ZVHosterInfo info)
{
    pBt_control->setVisible(info.isHoster);
    slotConferenceRoleChanged();
}

void CChatDlg::slotConferenceRoleChanged()
{
    const CChatContext::Facts facts = CChatContext::facts();
    if (!facts.webinar)
        return;
    // The host test wins over the attendee flag. For a flag other than 0 or 1 the former role
    // stays.
    if (facts.host)
        m_nRole = 0;
    else if (facts.webinarAttendeeFlag == 0)
        m_nRole = 1;
    else if (facts.webinarAttendeeFlag == 1)
        m_nRole = 2;
    if (connected())
        models::g_eLoginManager.changeKXUserRole(m_nRole);
    // Read raw because applyChatOptions normalises, and doing that twice differs from once: (4, 1)
    // gives (1, 1), and a second pass would give (1, 0).
    ZVConfChatOptions options = readOptions(false);
    applyChatOptions(options, true);
}

std::vector<CChatMemberInfo> CChatDlg::otherMembers()
{
    std::vector<CChatMemberInfo> out;
    models::CKXSdkManager *kx = models::CKXSdkManager::instance();
    if (!kx)
        return out;
    const std::string id = conversationId();
    std::vector<KXGroupMemberInfo> members;
    // A negative count would turn into a huge size_t, so it is raised to 0 first. The count only
    // sizes the buffer; the loop goes by what the list call delivers.
    members.reserve(size_t(qMax(0, kx->getConversationMemberCount(id.c_str()))));
    kx->getConversationMemberList(id.c_str(), members);
    for (const KXGroupMemberInfo &m : members) {
        // Without this the user could be offered as their own receiver, and a host could be found
        // as the host to write to.
        if (isOwnMember(m))
            continue;
        CChatMemberInfo info;
        info.groupId = m.groupId;
        info.name = m.name;
        info.kxUserId = m.kxuserId;
        info.zvUserId = m.zvuserId;
        info.role = models::CEngineRecordFields::memberRole(m);
        info.onLine = m.on_line;
        out.push_back(info);
    }
    qInfo() << "CChatDlg members:" << int(out.size());
    return out;
}

// Stops at the first member in list order that fits. With orHost either a role of 0 or the current
// receiver's id will do, whichever entry comes first; without it only the id counts.
bool CChatDlg::getSomeOne(CChatMemberInfo &out, bool orHost)
{
    for (const CChatMemberInfo &m : otherMembers()) {
        // Copied before the test, so after a miss this holds the last member looked at, or its
        // former value for an empty list. Use it only after a true result.
        out = m;
        if ((orHost && m.role == 0) || m.kxUserId == m_strReceiverId)
            return true;
    }
    return false;
}

// Brings the receiver in line with what the role may do. Where no branch fits, the receiver stays,
// for example for role 1 with value 1 and everyone selected.
void CChatDlg::adjustWebinarReceiver(const ZVConfChatOptions &options)
{
    if (!CChatContext::facts().webinar || m_nRole == 0)
        return;
    const int own = m_nRole == 1 ? options.range : (m_nRole == 2 ? options.subRange : -1);
    CChatMemberInfo m;
    auto keepPerson = [&] {
        slot_webinar_changdeConversation(QString::fromStdString(m.name), QString::fromStdString(m.kxUserId),
                                         SelectPerson);
    };
    // The receiver id and kind are kept; only the input closes and the flag is raised. The next
    // options report looks for a host again.
    auto lock = [&] {
        setChatEnabled(false);
        m_bNoHostAvailable = true;
    };
    // Fills m as a side effect, so keepPerson can follow directly. The role is tested second
    // because m is meaningful only once the receiver was found.
    auto personIsHost = [&] { return getSomeOne(m, false) && m.role == 0; };
    const bool person = m_selectType == SelectPerson;
    if (m_nRole == 1 && own == 1 && person) {
        if (getSomeOne(m, false))
            keepPerson();
        else
            slot_webinar_changdeConversation(QString(), QString(), SelectAll);
    } else if (m_nRole == 1 && own == 2 && person) {
        // With value 2 a private receiver must have role 0; a person of another role, or one who
        // has left, is replaced by everyone.
        if (personIsHost())
            keepPerson();
        else
            slot_webinar_changdeConversation(QString(), QString(), SelectAll);
    } else if (own == 3 && !person) {
        // Value 3 needs a person, so a group choice gives way: with everyone selected and one
        // member of role 0 in the list, that member becomes the receiver.
        if (getSomeOne(m, true))
            keepPerson();
        else
            lock();
    } else if (own == 3 && person) {
        // The chosen person is tried first, so a selected host is kept even when another member of
        // role 0 stands earlier in the list.
        if (personIsHost() || getSomeOne(m, true))
            keepPerson();
        else
            lock();
    } else if (m_nRole == 2 && own == 2 && person) {
        if (personIsHost())
            keepPerson();
        else
            slot_webinar_changdeConversation(QString(), QString(), SelectAll);
    } else if (m_nRole == 2 && own == 4 && m_selectType == SelectAll) {
        // Value 4 narrows everyone to all panelists. A choice of all panelists matches no branch
        // and stays.
        slot_webinar_changdeConversation(QString(), QString(), SelectAllPanelists);
    } else if (m_nRole == 2 && own == 4 && person) {
        if (personIsHost())
            keepPerson();
        else
            slot_webinar_changdeConversation(QString(), QString(), SelectAllPanelists);
    }
}

void CChatDlg::sloteventGroupMemberInfo(const KXGroupMemberInfo &memberInfo)
{
    // isVisibleTo(this) gives the state of the notice within the window, so the test also works
    // while the window itself is hidden.
    if (!CChatContext::facts().webinar || models::CEngineRecordFields::memberRole(memberInfo) != 0 ||
        !frame_No->isVisibleTo(this))
        return;
    const ZVConfChatOptions options = readOptions(true);
    const bool hostOnly = (m_nRole == 1 && options.range == 3) || (m_nRole == 2 && options.subRange == 3);
    CChatMemberInfo someone;
    if (hostOnly && !getSomeOne(someone, true))
        slot_webinar_changdeConversation(QString::fromStdString(memberInfo.name),
                                         QString::fromStdString(memberInfo.kxuserId), SelectPerson);
}

// The name decides, not the id: an empty name selects everyone whatever id comes with it.
// m_selectType is not touched, as it belongs to the webinar slot.
void CChatDlg::slot_changdeConversation(QString strName, QString strKXUserId)
{
    if (strName.isEmpty()) {
        m_receiverName.clear();
        setReceiverLabel(formText(QT_TRANSLATE_NOOP("CChatDlgClass", "All")));
        label_des3->hide();
        m_strReceiverId = conversationId();
    } else {
        m_receiverName = strName;
        setReceiverLabel(strName);
        label_des3->show();
        m_strReceiverId = strKXUserId.toStdString();
    }
    emit signal_changdeConversation(strName, strKXUserId);
}

void CChatDlg::slot_webinar_changdeConversation(QString strName, QString strKXUserId, Select_Type selectType)
{
    switch (selectType) {
    case SelectAll:
        m_receiverName.clear();
        setReceiverLabel(formText(QT_TRANSLATE_NOOP("CChatDlgClass", "All")));
        label_des3->hide();
        m_strReceiverId = conversationId();
        break;
    case SelectAllPanelists:
        m_receiverName.clear();
        setReceiverLabel(formText(QT_TRANSLATE_NOOP("CChatDlgClass", "All panelists")));
        label_des3->hide();
        m_strReceiverId = conversationId();
        break;
    case SelectPerson:
        m_receiverName = strName;
        setReceiverLabel(strName);
        label_des3->show();
        m_strReceiverId = strKXUserId.toStdString();
        break;
    }
    // A new receiver ends the no-host state but does not open the input; a caller that needs it
    // open has to call setChatEnabled itself.
    m_bNoHostAvailable = false;
    m_selectType = selectType;
    emit signal_webinar_changdeConversation(strName, strKXUserId, selectType);
}

void CChatDlg::on_pBt_search_clicked()
{
    if (!connected())
        return;
    // Set before the refresh, so the flag is in place however soon the update event arrives.
    m_searchBtnPress = true;
    models::CKXSdkManager::instance()->refreshConversationMemberList();
}

void CChatDlg::sloteventConversationMemberUpdateSuccessed()
{
    qInfo() << "CChatDlg::sloteventConversationMemberUpdateSuccessed";
    if (!connected()) {
        qInfo() << "m_eConnectFlag false";
        return;
    }
    if (!isVisible()) {
        qInfo() << "not visible";
        return;
    }
    if (!m_searchBtnPress) {
        qInfo() << "m_searchBtnPress false";
        return;
    }
    QWidget *picker = nullptr;
    if (CChatContext::facts().webinar) {
        const ZVConfChatOptions options = readOptions(true);
        if (m_pWebinarSearchDlg && m_pWebinarSearchDlg->isVisible()) {
            qInfo() << "m_searchDlg not visible";
            return;
        }
        if (!m_pWebinarSearchDlg) {
            m_pWebinarSearchDlg = new CWebinarSearchNameDlg(options.range, options.subRange, m_nRole, m_dScaleFactor);
            preparePopup(m_pWebinarSearchDlg);
            // Connected only when the picker is made; connecting at each opening would run the
            // slot several times for one choice.
            connect(m_pWebinarSearchDlg, &CWebinarSearchNameDlg::signal_webinar_selectConversation, this,
                    &CChatDlg::slot_webinar_changdeConversation);
        }
        initWebinarSearchDlg(m_pWebinarSearchDlg);
        m_pWebinarSearchDlg->show();
        m_pWebinarSearchDlg->adjustHeight();
        picker = m_pWebinarSearchDlg;
    } else {
        if (m_searchDlg && m_searchDlg->isVisible()) {
            qInfo() << "m_searchDlg not visible";
            return;
        }
        if (!m_searchDlg) {
            m_searchDlg = new CSearchNameDlg(m_dScaleFactor);
            preparePopup(m_searchDlg);
            connect(m_searchDlg, &CSearchNameDlg::signal_selectConversation, this, &CChatDlg::slot_changdeConversation);
        }
        initSearchDlg(m_searchDlg);
        m_searchDlg->show();
        m_searchDlg->adjustHeight();
        picker = m_searchDlg;
    }
    m_searchBtnPress = false;
    const QPoint at = lineEdit->mapToGlobal(QPoint(0, 0));
    // Leaves a gap of 10 pixels above the label: with the label at y 600 and a picker 200 high,
    // the top lands at 390. The height has to be final by now, hence the earlier adjustHeight().
    picker->move(at.x(), at.y() - picker->height() - 10);
    picker->activateWindow();
    qInfo() << "done";
}

void CChatDlg::initSearchDlg(CSearchNameDlg *picker)
{
    if (!picker)
        return;
    bool marked = false;
    if (m_strReceiverId == conversationId()) {
        picker->setSelected(0, QString());
        marked = true;
    }
    for (const CChatMemberInfo &m : otherMembers()) {
        picker->addMember(m);
        if (m.kxUserId == m_strReceiverId) {
            picker->setSelected(1, QString::fromStdString(m.kxUserId));
            marked = true;
        }
    }
    // The receiver is neither the conversation nor a listed member. The window is reset along with
    // the picker, or the picker would show everyone while messages still went to the old id.
    if (!marked) {
        picker->setSelected(0, QString());
        slot_changdeConversation(QString(), QString());
    }
}

void CChatDlg::initWebinarSearchDlg(CWebinarSearchNameDlg *picker)
{
    if (!picker)
        return;
    bool marked = false;
    if (m_strReceiverId == conversationId()) {
        picker->setSelected(m_selectType, QString());
        marked = true;
    }
    for (const CChatMemberInfo &m : otherMembers()) {
        // addMember comes first so that each member is offered to the picker, not just the
        // receiver. A receiver for whom it returns false is not marked and is replaced by everyone
        // below.
        if (picker->addMember(m) && m.kxUserId == m_strReceiverId) {
            picker->setSelected(SelectPerson, QString::fromStdString(m.kxUserId));
            marked = true;
        }
    }
    if (!marked) {
        // The person has left: back to everyone, with the webinar's own receiver kind.
        picker->setSelected(SelectAll, QString());
        slot_webinar_changdeConversation(QString(), QString(), SelectAll);
    }
}

QWidget *CChatDlg::createSearchDlg(double scale)
{
    if (!connected()) {
        qInfo() << "CChatDlg::createSearchDlg"
                << "m_eConnectFlag false";
        return nullptr;
    }
    auto *picker = new CSearchNameDlg(scale);
    connect(picker, &CSearchNameDlg::signal_selectConversation, this, &CChatDlg::slot_changdeConversation);
    // Filling the picker can reset the window's receiver when that person has left, so making a
    // picker may already change where the next message goes.
    initSearchDlg(picker);
    return picker;
}

QWidget *CChatDlg::createWebinarSearchDlg(double scale)
{
    if (!connected()) {
        qInfo() << "CChatDlg::createWebinarSearchDlg"
                << "m_eConnectFlag false";
        return nullptr;
    }
    const ZVConfChatOptions options = readOptions(true);
    auto *picker = new CWebinarSearchNameDlg(options.range, options.subRange, m_nRole, scale);
    connect(picker, &CWebinarSearchNameDlg::signal_webinar_selectConversation, this,
            &CChatDlg::slot_webinar_changdeConversation);
    initWebinarSearchDlg(picker);
    return picker;
}

void CChatDlg::on_pBt_control_clicked()
{
    const ZVConfChatOptions options = readOptions(true);
    QWidget *menu = nullptr;
    if (CChatContext::facts().webinar) {
        // The menu and its connections are made together and reused while the menu exists. Its
        // panelist entries set the first integer, its attendee entries the second.
        if (!m_pWebinarMenuSendPermissions) {
            auto *w = new CWebinarMenuSendPermissionsWidget(options.range, options.subRange, m_dScaleFactor);
            m_pWebinarMenuSendPermissions = w;
            preparePopup(w);
            using W = CWebinarMenuSendPermissionsWidget;
            connect(w, &W::signal_clicked_allallowed_panelist, this, &CChatDlg::slot_clicked_allallowed_panelist);
            connect(w, &W::signal_clicked_onlypublic_panelist, this, &CChatDlg::slot_clicked_onlypublic_panelist);
            connect(w, &W::signal_clicked_onlywithhost_panelist, this, &CChatDlg::slot_clicked_onlywithhost_panelist);
            connect(w, &W::signal_clicked_alldisabled_panelist, this, &CChatDlg::slot_clicked_alldisabled_panelist);
            connect(w, &W::signal_clicked_onlypublic_attendee, this, &CChatDlg::slot_clicked_onlypublic_attendee);
            connect(w, &W::signal_clicked_allpanelist_attendee, this, &CChatDlg::slot_clicked_allpanelist_attendee);
            connect(w, &W::signal_clicked_onlywithhost_attendee, this, &CChatDlg::slot_clicked_onlywithhost_attendee);
            connect(w, &W::signal_clicked_alldisabled_attendee, this, &CChatDlg::slot_clicked_alldisabled_attendee);
        }
        menu = m_pWebinarMenuSendPermissions;
    } else {
        if (!m_pMenuSendPermissions) {
            auto *w = new CMenuSendPermissionsWidget(options.range, m_dScaleFactor);
            m_pMenuSendPermissions = w;
            preparePopup(w);
            using W = CMenuSendPermissionsWidget;
            connect(w, &W::signal_clicked_allallowed, this, &CChatDlg::slot_clicked_allallowed);
            connect(w, &W::signal_clicked_onlypublic, this, &CChatDlg::slot_clicked_onlypublic);
            connect(w, &W::signal_clicked_alldisabled, this, &CChatDlg::slot_clicked_alldisabled);
        }
        menu = m_pMenuSendPermissions;
    }
    menu->show();
    placeAbove(menu, frame_control, pBt_control);
    menu->activateWindow();
}

// Each entry changes one integer of the meeting's permission; the window follows when the engine reports it.
void CChatDlg::slot_clicked_allallowed()
{
    // A raw read returns the other integer unaltered: from (2, 1) this writes (1, 1), while a
    // normalised read would give (1, 0).
    writeOptions(1, readOptions(false).subRange);
}

void CChatDlg::slot_clicked_onlypublic()
{
    writeOptions(2, readOptions(false).subRange);
}

void CChatDlg::slot_clicked_alldisabled()
{
    writeOptions(0, readOptions(false).subRange);
}

void CChatDlg::slot_clicked_allallowed_panelist()
{
    writeOptions(1, readOptions(false).subRange);
}

void CChatDlg::slot_clicked_onlypublic_panelist()
{
    writeOptions(2, readOptions(false).subRange);
}

void CChatDlg::slot_clicked_onlywithhost_panelist()
{
    // Makes role 1 depend on a host being present; if the member search finds nobody,
    // adjustWebinarReceiver closes the input.
    writeOptions(3, readOptions(false).subRange);
}

void CChatDlg::slot_clicked_alldisabled_panelist()
{
    writeOptions(0, readOptions(false).subRange);
}

void CChatDlg::slot_clicked_onlypublic_attendee()
{
    // Here the first integer is carried over and the second, which rules role 2, is replaced: (1,
    // 0) becomes (1, 2).
    writeOptions(readOptions(false).range, 2);
}

void CChatDlg::slot_clicked_allpanelist_attendee()
{
    // A 4 keeps its meaning only as the second integer; as the first, normalised would turn it
    // into 1.
    writeOptions(readOptions(false).range, 4);
}

void CChatDlg::slot_clicked_onlywithhost_attendee()
{
    writeOptions(readOptions(false).range, 3);
}

void CChatDlg::slot_clicked_alldisabled_attendee()
{
    // Closes the input for role 2 alone; with (1, 0) role 1 can still write.
    writeOptions(readOptions(false).range, 0);
}

} // namespace views
} // namespace zv_app

/*
 * Keeps a chat strip and a pop-up button as two faces of one control and swaps them by a single
 * flag. Signals from the chat window arrive at the slots here and are either emitted again for the
 * strip or, for receiver names, turned into direct calls on it. The flag changes when the button
 * is clicked or when the strip asks for it; the chat window is told if it exists, and then the two
 * widgets are swapped. connectChat has to run before chat traffic arrives, and updatePosition
 * before a flag change can swap the widgets.
 */
#include "views/chat/cchathotgroup.h"

#include "views/chat/cchatdlg.h"
#include "views/chat/cchathot.h"
#include "views/chat/cpopupbutton.h"

#include <QDebug>

namespace zv_app {
namespace views {

CChatHotGroup::CChatHotGroup(QWidget *parent)
    : QObject(parent),
      m_pParent(parent)
{
    // Both widgets get the window as parent, not this group, so they can be destroyed before it;
    // the QPointer members then turn null.
    m_pChatHot = new CChatHot(parent);
    // The strip listens to this group's own signals, so connectChat can hook up the chat window
    // later without touching the strip.
    connect(this, &CChatHotGroup::signal_ConfChatOptions, m_pChatHot, &CChatHot::slot_ConfChatOptions);
    connect(this, &CChatHotGroup::signal_hotMessageInfo, m_pChatHot, &CChatHot::slot_hotMessageInfo);
    connect(this, &CChatHotGroup::signal_select_atlenterkey, m_pChatHot, &CChatHot::slot_select_atlenterkey);
    connect(m_pChatHot, &CChatHot::signal_showFlag, this, &CChatHotGroup::slot_showFlag);
    m_pPopUpButton = new CPopUpButton(parent);
    connect(m_pPopUpButton, &CPopUpButton::signal_clicked, this, &CChatHotGroup::slot_PopUp_clicked);
}

CChatHotGroup::~CChatHotGroup()
{
    // The strip and its button are this group's, whichever window holds them; one that went with its window is
    // already gone.
    delete m_pChatHot;
    delete m_pPopUpButton;
}

// Call it once: plain connect calls do not filter duplicates, so a second call would deliver each
// chat signal twice.
void CChatHotGroup::connectChat()
{
    CChatDlg *chat = CChatDlg::instance();
    connect(chat, &CChatDlg::signal_ConfChatOptions, this, &CChatHotGroup::slot_ConfChatOptions);
    connect(chat, &CChatDlg::signal_hotMessageInfo, this, &CChatHotGroup::slot_hotMessageInfo);
    connect(chat, &CChatDlg::signal_select_atlenterkey, this, &CChatHotGroup::slot_select_atlenterkey);
    connect(chat, &CChatDlg::signal_changdeConversation, this, &CChatHotGroup::slot_changdeConversation);
    connect(chat, &CChatDlg::signal_webinar_changdeConversation, this,
            &CChatHotGroup::slot_webinar_changdeConversation);
}

void CChatHotGroup::updatePosition(QWidget *anchor)
{
    // Stored even when null, which makes applyShowFlag do nothing until an anchor is given again.
    m_pAnchor = anchor;
    if (!anchor || !m_pChatHot || !m_pPopUpButton)
        return;
    m_pChatHot->updatePosition(anchor, m_dScale);
    m_pPopUpButton->setPlacementScale(m_dScale);
    // The button is placed in screen coordinates, a button's height above the line at 80% of the
    // anchor. With an anchor 1000 high and a scale of 1.5, it starts 36 pixels from the left and
    // 800 - 1.5 * kBaseSize pixels down.
    const QPoint origin = anchor->mapToGlobal(QPoint(0, 0));
    m_pPopUpButton->move(int(origin.x() + 24 * m_dScale),
                         int(origin.y() + 0.8 * anchor->height() - CPopUpButton::kBaseSize * m_dScale));
    m_pPopUpButton->update();
}

bool CChatHotGroup::isVisible() const
{
    return (m_pChatHot && m_pChatHot->isVisible()) || (m_pPopUpButton && m_pPopUpButton->isVisible());
}

void CChatHotGroup::raise()
{
    if (m_pChatHot && m_pChatHot->isVisible())
        m_pChatHot->raise();
    if (m_pPopUpButton && m_pPopUpButton->isVisible())
        m_pPopUpButton->raise();
}

// QWidget::setParent hides a widget whose parent changes, so one of the two has to be shown again
// afterwards. The anchor stays as it was.
void CChatHotGroup::setObjectParent(QWidget *parent)
{
    qInfo() << "CChatHotGroup::setObjectParent" << parent;
    m_pParent = parent;
    // As plain children they move with the new parent.
    if (m_pChatHot)
        static_cast<QWidget *>(m_pChatHot)->setParent(parent);
    if (m_pPopUpButton)
        static_cast<QWidget *>(m_pPopUpButton)->setParent(parent);
}

// Leaves the show flag alone, so a later toShow brings back the same one of the two.
void CChatHotGroup::toHide()
{
    qInfo() << "CChatHotGroup::toHide";
    if (m_pChatHot && m_pChatHot->isVisible())
        m_pChatHot->hide();
    if (m_pPopUpButton && m_pPopUpButton->isVisible())
        m_pPopUpButton->hide();
}

// Unlike applyShowFlag it does not ask for an anchor. The force argument only repeats the show
// call on a widget that is already visible.
void CChatHotGroup::toShow(bool force)
{
    qInfo() << "CChatHotGroup::toShow"
            << "show flag:" << m_bShowFlag;
    if (!m_pChatHot || !m_pPopUpButton)
        return;
    QWidget *shown = m_bShowFlag ? static_cast<QWidget *>(m_pChatHot) : static_cast<QWidget *>(m_pPopUpButton);
    QWidget *hidden = m_bShowFlag ? static_cast<QWidget *>(m_pPopUpButton) : static_cast<QWidget *>(m_pChatHot);
    if (!shown->isVisible() || force)
        shown->show();
    if (hidden->isVisible())
        hidden->hide();
}

void CChatHotGroup::setScale(double scale)
{
    // Zero and negative scales become 1. The value is only stored; the widgets get it at the next
    // updatePosition.
    m_dScale = scale > 0 ? scale : 1.0;
}

void CChatHotGroup::slot_ConfChatOptions(zv::engine::ZVConfChatOptions options)
{
    emit signal_ConfChatOptions(options);
}

void CChatHotGroup::slot_hotMessageInfo(kx::engine::KXMessageBody message)
{
    emit signal_hotMessageInfo(message);
}

void CChatHotGroup::slot_select_atlenterkey(bool flag)
{
    emit signal_select_atlenterkey(flag);
}

void CChatHotGroup::slot_changdeConversation(QString strName, QString strKXUserId)
{
    if (m_pChatHot)
        m_pChatHot->setReceiverText(strName, strKXUserId);
}

void CChatHotGroup::slot_webinar_changdeConversation(QString strName, QString strKXUserId, Select_Type selectType)
{
    if (m_pChatHot)
        m_pChatHot->setWebinarReceiverText(strName, strKXUserId, selectType);
}

// Without a live anchor nothing is swapped, but the flag is already stored and toShow will follow
// it.
void CChatHotGroup::applyShowFlag()
{
    if (!m_pAnchor || !m_pChatHot || !m_pPopUpButton)
        return;
    qInfo() << "CChatHotGroup::toShow"
            << "show flag:" << m_bShowFlag;
    QWidget *shown = m_bShowFlag ? static_cast<QWidget *>(m_pChatHot) : static_cast<QWidget *>(m_pPopUpButton);
    QWidget *hidden = m_bShowFlag ? static_cast<QWidget *>(m_pPopUpButton) : static_cast<QWidget *>(m_pChatHot);
    if (!shown->isVisible())
        shown->show();
    if (hidden->isVisible())
        hidden->hide();
}

void CChatHotGroup::slot_PopUp_clicked()
{
    if (m_bShowFlag)
        return;
    // Set before the chat window is told, so a call back into slot_showFlag with the same value
    // stops at its guard.
    m_bShowFlag = true;
    if (CChatDlg *chat = CChatDlg::existing())
        chat->setHotShowFlag(true);
    applyShowFlag();
}

void CChatHotGroup::slot_showFlag(bool flag)
{
    if (flag == m_bShowFlag)
        return;
    m_bShowFlag = flag;
    if (CChatDlg *chat = CChatDlg::existing())
        chat->setHotShowFlag(flag);
    applyShowFlag();
}

} // namespace views
} // namespace zv_app

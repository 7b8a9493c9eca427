/*
 * Keeps the chat's messages in a QListWidget and in m_vecMessageInfo side by side, so that message
 * i stands in row i + rowOffset(). addMessage puts a message at the end and insertMessage at the
 * front; both let setUpBubble build the row. m_mapSendingItem links a message number to the row
 * whose send result is still open, and the two status slots look rows up there. A result may also
 * come before its message and then waits in m_earlyResults. A resend goes through onResend, which
 * takes the message out of list, vector and map before it emits signal_resendMessage.
 */
#include "views/chat/cdisplaywidget.h"

#include "views/chat/cdisplayitemwidget.h"
#include "views/chat/chattime.h"
#include "helpers/cpalette.h"

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScrollBar>
#include <QWheelEvent>

using zv_app::helpers::CPalette;

namespace zv_app {
namespace views {

namespace {

// Whole seconds from earlier to later, or a negative value when either cannot be read.
qint64 gapSeconds(const QString &earlier, const QString &later)
{
    const QDateTime a = chatTimeFromIsoUtc(earlier);
    const QDateTime b = chatTimeFromIsoUtc(later);
    if (!a.isValid() || !b.isValid())
        return -1;
    // The division drops the milliseconds: a gap of 299,999 ms gives 299 and shows no time row,
    // 300,000 ms gives 300 and does.
    return a.msecsTo(b) / 1000;
}

} // namespace

CDisplayWidget::CDisplayWidget(QWidget *parent)
    : QWidget(parent)
{
    // A queued connection can carry the argument of signal_resendMessage only when its type is
    // registered.
    qRegisterMetaType<CChatMessageInfo>("zv_app::views::CChatMessageInfo");
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pListWidget = new QListWidget(this);
    m_pListWidget->setObjectName(QStringLiteral("listWidget"));
    m_pListWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pListWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pListWidget->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_pListWidget->verticalScrollBar()->setSingleStep(5);
    m_pListWidget->verticalScrollBar()->setPageStep(10);
    m_pListWidget->setSelectionMode(QAbstractItemView::NoSelection);
    m_pListWidget->setFocusPolicy(Qt::NoFocus);
    m_pListWidget->setStyleSheet(CPalette::apply(QStringLiteral(
        "QListWidget{background:@white;border:none;outline:none;}"
        "QListWidget::item,QListWidget::item:hover,QListWidget::item:selected{background:@white;border:none;}"
        "QScrollBar:vertical{background:transparent;width:10px;margin:0px;}"
        "QScrollBar::handle:vertical{background:rgba(0,0,0,0.4);min-height:20px;margin:2px;border-radius:3px;}"
        "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}"
        "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:transparent;}")));
    layout->addWidget(m_pListWidget);
    // The wheel goes to the viewport first and reaches the list itself only when left unaccepted,
    // as when the scroll bar can move no further. A filter on the viewport would see the ordinary
    // scrolling too.
    m_pListWidget->installEventFilter(this);
    connect(m_pListWidget->verticalScrollBar(), &QScrollBar::valueChanged, this, &CDisplayWidget::slot_valueChanged);
}

bool CDisplayWidget::needShowTime(const QString &time) const
{
    if (m_vecMessageInfo.isEmpty())
        return true;
    // From 300 seconds, five minutes, after the newest message the time is shown again. An
    // unreadable time gives -1 and a message older than the last one no positive gap, so neither
    // shows a time row.
    return gapSeconds(m_vecMessageInfo.last().time, time) > 299;
}

bool CDisplayWidget::needShowTimeAtTop(const QString &time) const
{
    if (m_vecMessageInfo.isEmpty())
        return true;
    return gapSeconds(time, m_vecMessageInfo.first().time) > 299;
}

CDisplayItemWidget *CDisplayWidget::setUpBubble(QListWidgetItem *item, const CChatMessageInfo &info, bool timeVisible)
{
    auto *bubble = new CDisplayItemWidget(this);
    bubble->setName(info.name);
    bubble->setDateTime(info.time);
    bubble->setText(info.text);
    bubble->setSide(char(info.side));
    bubble->setConversationId(QString::fromStdString(info.conversationId));
    bubble->setReceiverName(QString::fromStdString(info.receiverName));
    bubble->setMsgId(QString::fromStdString(info.msgId));
    // The setters above supply the data before the layout is built; the two visibility switches
    // follow it. Status 4 marks a message refused as sensitive, 2 one being sent and 3 a failed
    // one.
    bubble->initLayout();
    bubble->setSensitiveVisible(info.status == 4);
    bubble->setTimeVisible(timeVisible);
    connect(bubble, &CDisplayItemWidget::signal_resend, this, [this, bubble] { onResend(bubble); });
    fitBubble(item, bubble);
    m_pListWidget->setItemWidget(item, bubble);
    return bubble;
}

void CDisplayWidget::fitBubble(QListWidgetItem *item, CDisplayItemWidget *bubble)
{
    // The width is fixed before the size is asked for, so the hint belongs to the width the row
    // will have.
    bubble->setFixedWidth(m_pListWidget->viewport()->width());
    item->setSizeHint(bubble->adjustSize(m_dScale));
}

bool CDisplayWidget::wasResent(const CChatMessageInfo &info) const
{
    // Messages without an id cannot be told apart, so an empty id never counts as sent again.
    return !info.msgId.empty() && m_resentMsgIds.contains(QString::fromStdString(info.msgId));
}

void CDisplayWidget::addMessage(const CChatMessageInfo &info)
{
    if (wasResent(info))
        return;
    auto *item = new QListWidgetItem(m_pListWidget);
    // needShowTime compares with the last stored message, so it must run before the append below;
    // afterwards the message would be compared with itself and the gap would be 0.
    CDisplayItemWidget *bubble = setUpBubble(item, info, needShowTime(info.time));

    // value() gives null for a missing key too, hence the contains() test. Example: a failure for
    // number 7 arrives first and leaves 7 -> null and 7 -> false. When message 7 is added, both
    // entries go, the bubble shows the failure, and 7 is entered again with its real row, so that
    // a later result still finds it.
    if (m_mapSendingItem.contains(info.uuId) && info.uuId > 0 && !m_mapSendingItem.value(info.uuId)) {
        // The result came first: apply it now instead of leaving the message without its outcome.
        const bool success = m_earlyResults.value(info.uuId, true);
        m_mapSendingItem.remove(info.uuId);
        m_earlyResults.remove(info.uuId);
        if (info.status == 4)
            bubble->setSensitiveFailed();
        else if (!success) {
            bubble->setSendFailed();
            m_mapSendingItem.insert(info.uuId, item);
        }
    } else if (info.status == 2) {
        bubble->setSending();
        m_mapSendingItem.insert(info.uuId, item);
    } else if (info.status == 3) {
        bubble->setSendFailed();
        m_mapSendingItem.insert(info.uuId, item);
    }
    m_vecMessageInfo.append(info);
    scrollToBottom();
}

void CDisplayWidget::insertMessage(const CChatMessageInfo &info)
{
    if (wasResent(info))
        return;
    // Created without a parent, because the list as parent would append the row at the end. Each
    // call goes on top of the one before, so a page of history has to be passed newest first.
    auto *item = new QListWidgetItem;
    // Below the "See more messages" row when that is shown, so the row stays on top.
    m_pListWidget->insertItem(rowOffset(), item);
    CDisplayItemWidget *bubble = setUpBubble(item, info, needShowTimeAtTop(info.time));
    // A failed message from the history can still be sent again.
    if (info.status == 3 && info.side == 1) {
        bubble->setSendFailed();
        m_mapSendingItem.insert(info.uuId, item);
    }
    m_vecMessageInfo.prepend(info);
    m_pListWidget->scrollToTop();
}

bool CDisplayWidget::containsMessage(int uuId) const
{
    for (const CChatMessageInfo &m : m_vecMessageInfo)
        if (m.uuId == uuId)
            return true;
    return false;
}

CDisplayItemWidget *CDisplayWidget::bubbleAt(int i) const
{
    // item() gives null outside the list, and the "See more messages" row has no widget, so a
    // wrong index ends as null in either case.
    QListWidgetItem *item = m_pListWidget->item(i + rowOffset());
    return item ? qobject_cast<CDisplayItemWidget *>(m_pListWidget->itemWidget(item)) : nullptr;
}

void CDisplayWidget::showSeeMoreItem()
{
    if (m_bSeeMoreShown)
        return;
    auto *item = new QListWidgetItem(tr("See more messages"));
    item->setTextAlignment(Qt::AlignCenter);
    item->setForeground(CPalette::color(CPalette::Blue600));
    item->setFlags(Qt::ItemIsEnabled);
    m_pListWidget->insertItem(0, item);
    // rowOffset() depends on this flag, so it has to change together with the row; otherwise rows
    // and messages are off by one.
    m_bSeeMoreShown = true;
}

void CDisplayWidget::hideSeeMoreItem()
{
    if (!m_bSeeMoreShown)
        return;
    delete m_pListWidget->takeItem(0);
    m_bSeeMoreShown = false;
}

void CDisplayWidget::clearMessages()
{
    m_pListWidget->clear();
    m_vecMessageInfo.clear();
    // clear() has deleted the rows, so the pointers kept here must go as well.
    m_mapSendingItem.clear();
    m_earlyResults.clear();
    // m_resent stays, as m_resentMsgIds does: the engine's late result for a message sent again may come after a
    // reload and must not be kept waiting for a message that is never shown again.
    m_bSeeMoreShown = false;
}

void CDisplayWidget::scrollToBottom()
{
    m_pListWidget->scrollToBottom();
}

void CDisplayWidget::setScale(double scale)
{
    if (qFuzzyCompare(scale, m_dScale))
        return;
    m_dScale = scale > 0 ? scale : 1.0;
    relayoutAll();
}

void CDisplayWidget::relayoutAll()
{
    for (int i = 0; i < m_pListWidget->count(); ++i) {
        QListWidgetItem *item = m_pListWidget->item(i);
        auto *bubble = qobject_cast<CDisplayItemWidget *>(m_pListWidget->itemWidget(item));
        if (!bubble)
            continue;
        fitBubble(item, bubble);
        m_pListWidget->setItemWidget(item, bubble);
    }
    scrollToBottom();
}

void CDisplayWidget::slot_sendMessageStatus(int uuId, bool success)
{
    // A success closes the entry, while a failure keeps it, so that a later success can still
    // clear the mark. An entry with a null row still waits for its message, and a newer result
    // replaces the stored one.
    if (m_mapSendingItem.contains(uuId)) {
        QListWidgetItem *item = m_mapSendingItem.value(uuId);
        auto *bubble = item ? qobject_cast<CDisplayItemWidget *>(m_pListWidget->itemWidget(item)) : nullptr;
        if (bubble) {
            if (success) {
                bubble->setSendSucceeded();
                m_mapSendingItem.remove(uuId);
            } else {
                bubble->setSendFailed();
            }
        } else if (!item) {
            m_earlyResults.insert(uuId, success);
        }
        scrollToBottom();
        return;
    }
    // A message read after the engine had already settled it carries its outcome in its status.
    if (uuId > 0 && !containsMessage(uuId) && !m_resent.contains(uuId)) {
        m_mapSendingItem.insert(uuId, nullptr);
        m_earlyResults.insert(uuId, success);
    }
}

void CDisplayWidget::slot_sendMessageSensitive(std::string msgId)
{
    const QString id = QString::fromStdString(msgId);
    for (auto it = m_mapSendingItem.begin(); it != m_mapSendingItem.end(); ++it) {
        QListWidgetItem *item = it.value();
        auto *bubble = item ? qobject_cast<CDisplayItemWidget *>(m_pListWidget->itemWidget(item)) : nullptr;
        if (!bubble || bubble->getMsgId() != id)
            continue;
        bubble->setSensitiveFailed();
        // The iterator is invalid after erase, so the loop is left by the return below; item and
        // bubble were read before.
        m_mapSendingItem.erase(it);
        fitBubble(item, bubble);
        m_pListWidget->setItemWidget(item, bubble);
        scrollToBottom();
        return;
    }
}

void CDisplayWidget::onResend(CDisplayItemWidget *bubble)
{
    for (int row = rowOffset(); row < m_pListWidget->count(); ++row) {
        QListWidgetItem *item = m_pListWidget->item(row);
        if (m_pListWidget->itemWidget(item) != bubble)
            continue;
        const int index = row - rowOffset();
        if (index < 0 || index >= m_vecMessageInfo.size())
            return;
        // A copy, because removeAt destroys the element and the signal still needs the data.
        const CChatMessageInfo info = m_vecMessageInfo.at(index);
        m_resent.insert(info.uuId);
        if (!info.msgId.empty())
            m_resentMsgIds.insert(QString::fromStdString(info.msgId));
        m_vecMessageInfo.removeAt(index);
        // The row is deleted below, so no entry may keep pointing to it. The signal comes last,
        // when a receiver that adds the message at once finds list, vector and map in step.
        for (auto it = m_mapSendingItem.begin(); it != m_mapSendingItem.end();) {
            if (it.value() == item)
                it = m_mapSendingItem.erase(it);
            else
                ++it;
        }
        // The bubble is the sender of this call: the view deletes it later, together with its row.
        bubble->hide();
        delete m_pListWidget->takeItem(row);
        emit signal_resendMessage(info);
        return;
    }
}

void CDisplayWidget::slot_valueChanged(int)
{
    m_iWheelCount = 0;
}

bool CDisplayWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pListWidget && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->angleDelta().y() != 0) {
            // The test comes before the increment: 24 turns only count, the 25th emits and leaves
            // the count at 1, and the next request follows on the 49th. Any movement of the scroll
            // bar starts again from 0 through slot_valueChanged.
            if (m_iWheelCount >= kWheelTurnsBeforeMore) {
                m_iWheelCount = 0;
                emit signal_messageShowMore();
            }
            ++m_iWheelCount;
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CDisplayWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The bubbles have a fixed width and do not follow the list by themselves. The relayout ends
    // at the newest message.
    relayoutAll();
}

} // namespace views
} // namespace zv_app

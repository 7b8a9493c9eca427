#pragma once

#include "views/chat/cchatmessageinfo.h"

#include <QMap>
#include <QSet>
#include <QVector>
#include <QWidget>

#include <string>

class QListWidget;
class QListWidgetItem;

namespace zv_app {
namespace views {

class CDisplayItemWidget;

// The chat's scrolling message list: one bubble per message, oldest first, the send results of own messages
// followed by their number, an optional "See more messages" row on top, and a request for older history when
// the wheel keeps turning at an end of the list.
class CDisplayWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWheelTurnsBeforeMore = 24;

    explicit CDisplayWidget(QWidget *parent = nullptr);

    void addMessage(const CChatMessageInfo &info);
    void insertMessage(const CChatMessageInfo &info);
    void showSeeMoreItem();
    void hideSeeMoreItem();
    void clearMessages();
    int getMessageCount() const { return m_vecMessageInfo.size(); }
    bool containsMessage(int uuId) const;
    void scrollToBottom();
    void setScale(double scale);
    double scale() const { return m_dScale; }

    bool needShowTime(const QString &time) const;
    bool needShowTimeAtTop(const QString &time) const;

    QListWidget *listWidget() const { return m_pListWidget; }
    bool isSeeMoreShown() const { return m_bSeeMoreShown; }
    const QList<CChatMessageInfo> &messages() const { return m_vecMessageInfo; }
    // The bubble of the i-th message (oldest first), or null.
    CDisplayItemWidget *bubbleAt(int i) const;
    int openSendResults() const { return m_mapSendingItem.size(); }

signals:
    void signal_messageShowMore();
    // A failed own message is to be sent again; its row has left the list.
    void signal_resendMessage(zv_app::views::CChatMessageInfo info);

public slots:
    void slot_sendMessageStatus(int uuId, bool success);
    void slot_sendMessageSensitive(std::string msgId);
    void slot_valueChanged(int pos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    CDisplayItemWidget *setUpBubble(QListWidgetItem *item, const CChatMessageInfo &info, bool timeVisible);
    void fitBubble(QListWidgetItem *item, CDisplayItemWidget *bubble);
    void relayoutAll();
    void onResend(CDisplayItemWidget *bubble);
    bool wasResent(const CChatMessageInfo &info) const;
    int rowOffset() const { return m_bSeeMoreShown ? 1 : 0; }

    QListWidget *m_pListWidget = nullptr;
    QList<CChatMessageInfo> m_vecMessageInfo; // a list: older messages go in at the front
    // Own messages whose send result is open (sending or failed) -> their row; a null row stands for a result
    // that came before its message, and m_earlyResults keeps what that result was.
    QMap<int, QListWidgetItem *> m_mapSendingItem;
    QMap<int, bool> m_earlyResults;
    QSet<int> m_resent; // failed messages sent again, kept over a reload: a late result for them changes nothing
    // The same messages by the engine's message id, kept over a reload of the page: the engine still stores the
    // failed original, and showing it again would offer to send it a second time.
    QSet<QString> m_resentMsgIds;
    int m_iWheelCount = 0;
    bool m_bSeeMoreShown = false;
    double m_dScale = 1.0;
};

} // namespace views
} // namespace zv_app

Q_DECLARE_METATYPE(zv_app::views::CChatMessageInfo)

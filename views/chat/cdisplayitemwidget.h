/*
 * Declares the widget behind one row of the chat list, which takes a message's data through
 * setters and has its layout set up afterwards. CDisplayWidget::setUpBubble shows the order:
 * names, time, text, side and ids first, then initLayout, then the visibility switches, and last a
 * fixed width and adjustSize for the row's size hint. Send results then arrive from the list
 * through setSending, setSendFailed and their siblings. In the other direction signal_resend makes
 * the list take the row out and pass the message on to be sent again.
 */
#pragma once

#include <QDateTime>
#include <QTimer>
#include <QWidget>

class QLabel;
class QMovie;
class QPushButton;
class QVBoxLayout;

namespace zv_app {
namespace views {

class CDisplayItemEdit;

// One message in the chat's list: an optional time row, the sender (or, for an own private message, the
// receiver), the text in a coloured bubble and, for own messages, the send indicators.
class CDisplayItemWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSendTimeoutMs = 10000;

    explicit CDisplayItemWidget(QWidget *parent = nullptr);
    ~CDisplayItemWidget() override;

    static void emojiTextToHtml(QString &text, double width, double height);

    void setName(const QString &name);
    void setDateTime(const QString &isoUtc);
    void setText(const QString &text);
    // Takes the number itself, not a digit character: the list passes char(info.side), so an own
    // message arrives as 1 and isOwn compares with 1, not with '1'.
    void setSide(char side);
    void setConversationId(const QString &id);
    void setReceiverName(const QString &name);
    void setMsgId(const QString &msgId);
    QString getMsgId() const { return m_msgId; }
    void initLayout();
    void setSensitiveVisible(bool visible);
    void setTimeVisible(bool visible);
    // Hides QWidget::adjustSize, which takes no argument and returns nothing. The list fixes the
    // width first and then uses the returned size as the row's size hint.
    QSize adjustSize(double scale);
    void setScale(double scale);

    void setSending();
    void setSendSucceeded();
    void setSendFailed();
    void setSensitiveFailed();

    // For tests and the list.
    bool isPrivate() const { return m_bPrivate; }
    bool isSending() const { return m_bSending; }
    bool isOwn() const { return m_side == 1; }
    QString timeText() const { return m_timeText; }
    QString rawText() const { return m_rawText; }
    QLabel *timeLabel() const { return m_pTimeLabel; }
    QLabel *nameLabel() const { return m_pNameLabel; }
    QLabel *sendToLabel() const { return m_pSendToLabel; }
    QLabel *privateLabel() const { return m_pPrivateLabel; }
    QLabel *loadingLabel() const { return m_pLoadingLabel; }
    QPushButton *failButton() const { return m_pFailButton; }
    QLabel *warningLabel() const { return m_pWarningLabel; }
    QWidget *sensitiveRow() const { return m_pSensitiveRow; }
    CDisplayItemEdit *textView() const { return m_pTextEdit; }
    // Points at a member, so the pointer ends with the widget and the caller must not delete it.
    QTimer *sendTimer() { return &m_sendTimer; }
    int calcRealwidth(CDisplayItemEdit *view) const;

signals:
    // The user asks to send a failed message again.
    void signal_resend();

public slots:
    void slotOnLanguageChanged();

private slots:
    void onSendTimeout();
    void onFailButtonClicked();

private:
    void showIndicators(bool loading, bool failed, bool sensitive);

    QString m_name;
    QString m_timeText;
    QDateTime m_localTime;
    QString m_rawText;
    QString m_imageText;
    // Starts as 2, so isOwn is false until setSide is called with 1.
    char m_side = 2;
    QString m_conversationId;
    bool m_bPrivate = false;
    QString m_receiverName;
    QString m_msgId;
    double m_dScale = 0;
    bool m_bSending = false;
    bool m_bTimeVisible = true;
    bool m_bSensitive = false;
    QTimer m_sendTimer;

    QVBoxLayout *m_pLayout = nullptr;
    QWidget *m_pTimeRow = nullptr;
    QLabel *m_pTimeLabel = nullptr;
    QWidget *m_pHeaderRow = nullptr;
    QLabel *m_pSendToLabel = nullptr;
    QLabel *m_pNameLabel = nullptr;
    QLabel *m_pPrivateLabel = nullptr;
    QLabel *m_pLoadingLabel = nullptr;
    QMovie *m_pMovie = nullptr;
    QPushButton *m_pFailButton = nullptr;
    QLabel *m_pWarningLabel = nullptr;
    QWidget *m_pSensitiveRow = nullptr;
    QLabel *m_pSensitiveLabel = nullptr;
    CDisplayItemEdit *m_pTextEdit = nullptr;
};

} // namespace views
} // namespace zv_app

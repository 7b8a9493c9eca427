#pragma once

#include "kxsdk/kxrecords.h"
#include "zvsdk/zvstatsrecords.h"
#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"
#include "views/chat/cchatmemberinfo.h"
#include "views/chat/cchatmessageinfo.h"

#include <QMutex>
#include <QPointer>
#include <QVector>

class QFontMetrics;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace zv_app {
namespace views {

class CInputEdit;

// The floating chat strip over the lower left of the meeting video: the newest messages as fading one-line
// bubbles, and a small bar to send a short message or an emoji and to choose the receiver without opening the
// chat window. Everything it sends or picks goes through the chat window.
class CChatHot : public CBaseScaleDlg
{
    Q_OBJECT
public:
    struct HotMessage
    {
        CChatMessageInfo info;
        int ticks = 10;
    };
    static constexpr int kMaxMessages = 5;
    static constexpr int kMaxChars = 18;
    static constexpr int kTickMs = 2000;
    static constexpr int kBaseWidth = 800;
    static constexpr int kBaseHeight = 400;

    explicit CChatHot(QWidget *parent = nullptr);
    ~CChatHot() override;

    void updatePosition(QWidget *anchor, double scale);
    void setReceiverText(const QString &name, const QString &id);
    void setWebinarReceiverText(const QString &name, const QString &id, Select_Type selectType);
    void addHotMessage(CChatMessageInfo info);
    // The text as the strip shows it: at most 18 characters, then "...".
    static QString shortText(const QString &text);

    QVector<HotMessage> hotMessages() const;
    QTimer *timer() const { return m_pTimer; }
    bool inputMode() const { return m_bInputMode; }
    int enterSendFlag() const { return m_nEnterSendFlag; }
    QWidget *bar() const { return m_widget_bottom; }
    QPushButton *emojiButton() const { return m_emoji; }
    QPushButton *messageButton() const { return m_message; }
    QWidget *searchWidget() const { return m_searchwidget; }
    QLineEdit *receiverEdit() const { return m_edit; }
    CInputEdit *input() const { return m_input; }
    QLabel *permissionLabel() const { return m_des; }
    QPushButton *backButton() const { return m_back; }
    QWidget *popup() const;
    double scale() const { return m_dScaleFactor; }

signals:
    void signal_showFlag(bool flag);

public slots:
    void slot_timeout();
    void slot_buttonback();
    void slot_buttonemoji();
    void slot_buttonsearch();
    void slot_buttonmessage();
    void slot_ConfChatOptions(zv::engine::ZVConfChatOptions options);
    void slot_hotMessageInfo(kx::engine::KXMessageBody message);
    void slot_select_atlenterkey(bool flag);
    void slotOnLanguageChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void onScreenChanged() override;

private:
    void initUi();
    void updateUi();
    // What a message line shows before its text, and the line's rectangle with its bottom at the given height.
    QStringList headerParts(const CChatMessageInfo &info) const;
    QRect messageRow(const CChatMessageInfo &info, double bottom, const QFontMetrics &metrics) const;
    // Cuts the window to the bar and the message lines where the strip cannot be translucent.
    void updateShape();
    void setNoChat();
    void sendInput();
    void showPopupAbove(QWidget *popup, QWidget *button);

    int m_nReceiverKind = SelectAll; // what the receiver field names, so a language change can name it again
    double m_dAnchorScale = 0;       // the scale the owner places the strip with; the screen's until it is given
    QVector<HotMessage> m_hotMessages;
    QTimer *m_pTimer = nullptr;
    mutable QMutex m_mutex;
    int m_nChatOption1 = 1;
    int m_nChatOption2 = 0;
    bool m_bInputMode = false;
    bool m_bShaped = false; // no translucent window here: the shape is cut to what is drawn
    int m_nEnterSendFlag = 0;
    QPointer<QWidget> m_pSearchDlg;
    QPointer<QWidget> m_pWebinarSearchDlg;
    QPointer<QWidget> m_pEmojiDlg;
    CScaleLayoutRecorder m_scaleRecorder;

    QWidget *m_widget_bottom = nullptr;
    QPushButton *m_emoji = nullptr;
    QPushButton *m_message = nullptr;
    QWidget *m_searchwidget = nullptr;
    QLineEdit *m_edit = nullptr;
    QPushButton *m_search = nullptr;
    CInputEdit *m_input = nullptr;
    QLabel *m_des = nullptr;
    QFrame *m_line = nullptr;
    QPushButton *m_back = nullptr;
};

} // namespace views
} // namespace zv_app

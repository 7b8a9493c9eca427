/*
 * Declares the window class together with the state its slots share. A permission report or a role
 * change runs through applyChatOptions, which stores the options, shows or hides the input widgets
 * and corrects the receiver. The receiver is an id, paired in webinars with a kind; the two
 * conversation slots change it, update the label and then emit a signal. Searching for a person
 * takes two steps: the button asks for a fresh member list, and the later update event opens the
 * picker.
 */
#pragma once

#include "kxsdk/kxrecords.h"
#include "zvsdk/zvcallrecords.h"
#include "zvsdk/zvstatsrecords.h"
#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"
#include "views/chat/cchatmemberinfo.h"
#include "views/chat/cchatmessageinfo.h"

#include <QMap>
#include <QPointer>

#include <string>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace zv_app {
namespace custom_controls {
class CClickedLabel;
}
namespace views {

class CChatTipsWidget;
class CDisplayItemEdit;
class CDisplayWidget;
class CEmojidlg;
class CMenuSendPermissionsWidget;
class CMenuSendSettingWidget;
class CSearchNameDlg;
class CWebinarMenuSendPermissionsWidget;
class CWebinarSearchNameDlg;

// The in-meeting chat window: the meeting's conversation of the messaging engine, sending to everyone, to all
// panelists of a webinar or privately, under the meeting's chat permission. One window for the whole program;
// shown on its own or merged into the meeting window's right page.
class CChatDlg : public CBaseScaleDlg
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 10;

    // The window, made on the first call.
    static CChatDlg *instance();
    // The window when it exists, never making one (for checks during start-up and shut-down).
    static CChatDlg *existing();
    // Takes the window from its parent and deletes it; the next instance() makes a new one.
    static void releaseInstance();
    static const QMap<int, QString> &getEmojiMap();

    void initialize();
    void setInlayoutButtonEnabled(bool enabled);
    void resizeInLayout(const QSize &size);
    void setOutLayout();
    void tohide();
    void updateQss(double scale);
    void centerOnParent();
    bool getHotShowFlag() const { return m_bHotShowFlag; }
    void setHotShowFlag(bool flag) { m_bHotShowFlag = flag; }
    // Sends text typed in the floating strip; false when nothing was sent (the strip then keeps the text).
    bool sendHotMessage(const QString &text);
    QWidget *createEmojiDlg(double scale);
    // Makes a separate picker that the window keeps no pointer to, so the caller takes charge of
    // it; returns null while not connected. A choice made in it still changes this window's
    // receiver.
    QWidget *createSearchDlg(double scale);
    // Same contract as createSearchDlg, but the picker also gets both permission integers and the
    // role, and reports a receiver kind with its choice.
    QWidget *createWebinarSearchDlg(double scale);
    void fillMessageInfo(const kx::engine::KXMessageBody &message, CChatMessageInfo &info);
    QString getInputText() const;

    // State, for the strip and for tests.
    bool isInLayout() const { return m_bInLayout; }
    int role() const { return m_nRole; }
    Select_Type selectType() const { return m_selectType; }
    // True after a host-only permission found nobody to send to; a webinar receiver change clears
    // it.
    bool noHostAvailable() const { return m_bNoHostAvailable; }
    std::string receiverId() const { return m_strReceiverId; }
    int enterSendFlag() const { return m_nEnterSendFlag; }
    int messageNum() const { return m_nMessageNum; }
    // Returns a copy of what applyChatOptions last stored, which is normalised: a reported range
    // of 4 reads as 1 here.
    zv::engine::ZVConfChatOptions chatOptions() const { return m_options; }
    CDisplayWidget *displayWidget() const { return m_pDisplay; }
    CDisplayItemEdit *inputEdit() const { return m_pInput; }
    QWidget *formWidget(const QString &objectName) const;
    QWidget *currentPopup() const;
    CChatTipsWidget *tipsWidget() const { return m_pTipsWidget; }

    // Normalises the two permission integers as the chat reads them: a first integer of 4 counts as 1,
    // otherwise a second integer of 1 counts as 0.
    static zv::engine::ZVConfChatOptions normalised(zv::engine::ZVConfChatOptions options);

signals:
    void closeWindow();
    void signal_inlayout();
    void signal_outlayout();
    void signal_unreadMessageInfo(std::string name, std::string text, int count);
    void signal_hotMessageInfo(kx::engine::KXMessageBody message);
    void signal_sendMessageStatus(int uuId, bool success);
    void signal_sendMessageSensitive(std::string msgId);
    void signal_setChatButtonVisible(bool visible);
    // Sent at the end of applyChatOptions with the normalised integers, when the input widgets and
    // the receiver are already up to date.
    void signal_ConfChatOptions(zv::engine::ZVConfChatOptions options);
    void signal_select_atlenterkey(bool flag);
    void signal_changdeConversation(QString strName, QString strKXUserId);
    void signal_webinar_changdeConversation(QString strName, QString strKXUserId,
                                            zv_app::views::Select_Type selectType);

public slots:
    void on_pBt_close_clicked();
    void on_pBt_emoji_clicked();
    void on_pBt_send_clicked();
    void on_pBt_setting_clicked();
    void on_pBt_search_clicked();
    void on_pBt_inlayout_clicked();
    void on_pBt_control_clicked();
    void slot_addEmoji(int index);
    void slot_sendEmoji(int index);
    void slot_changdeConversation(QString strName, QString strKXUserId);
    void slot_webinar_changdeConversation(QString strName, QString strKXUserId, zv_app::views::Select_Type selectType);
    void slot_messageShowMore();
    void slot_clicked_enter();
    void slot_clicked_altenter();
    void slot_resendMessage(zv_app::views::CChatMessageInfo info);

    void slot_clicked_allallowed();
    void slot_clicked_onlypublic();
    void slot_clicked_alldisabled();
    void slot_clicked_allallowed_panelist();
    void slot_clicked_onlypublic_panelist();
    void slot_clicked_onlywithhost_panelist();
    void slot_clicked_alldisabled_panelist();
    void slot_clicked_onlypublic_attendee();
    void slot_clicked_allpanelist_attendee();
    void slot_clicked_onlywithhost_attendee();
    void slot_clicked_alldisabled_attendee();

    // 3 sending content, 4 sending a whiteboard; the window manager passes the call's content-stream status.
    void slotOnContentStreamStatusChanged(int status);
    void sloteventKXError(const kx::engine::KXError &err);
    void sloteventLoginSucceed();
    void sloteventRegister(bool registered);
    void sloteventMessageReciveData(const kx::engine::KXMessageBody &message);
    void sloteventAllMessagesReceived(const kx::engine::KXMessagesReceived &messagesReceived);
    void sloteventMessageSendSucceed(const kx::engine::KXMessageSendBlock &messageBlock);
    void sloteventGroupMemberInfo(const kx::engine::KXGroupMemberInfo &memberInfo);
    void sloteventConversationMemberUpdateSuccessed();
    void sloteventJoinConversationSucceed(const kx::engine::KXConversationInfo &grpInfo);
    void sloteventNotifyChatInfo(const zv::engine::ZVChatGroupInfo &chatInfo);
    void sloteventInConfChatOptions(zv::engine::ZVConfChatOptions options);
    void sloteventGroupMemberNameUpdated(const kx::engine::KXGroupMemberInfo &memberInfo);
    void slotHosterInfo(zv::engine::ZVHosterInfo info);
    void slotConferenceRoleChanged();
    void slotOnLanguageChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void onScreenChanged() override;

private:
    CChatDlg();
    ~CChatDlg() override;

    void initView();
    void retranslateForm();
    void updateButtonStyles();
    void updateInlayoutButtonVisible();
    bool connected() const;
    // An m_strReceiverId equal to this id stands for the whole conversation rather than for one
    // person.
    std::string conversationId() const;
    bool isOwnMember(const kx::engine::KXGroupMemberInfo &member) const;
    bool sendText(const QString &text, int kind, const std::string &target);
    int sendKind() const;
    void showLastMessage();
    void catchUp(bool announce);
    void addMessage(const kx::engine::KXMessageBody &message);
    void messageShow();
    void placeAbove(QWidget *popup, QWidget *row, QWidget *button);
    void preparePopup(QWidget *popup);
    QList<QWidget *> popups() const;

    // Permissions and receivers.
    void applyChatOptions(zv::engine::ZVConfChatOptions &options, bool roleChanged);
    void setChatEnabled(bool enabled);
    void adjustWebinarReceiver(const zv::engine::ZVConfChatOptions &options);
    bool getSomeOne(CChatMemberInfo &out, bool orHost);
    // Asks the engine again on each call, so the result is a snapshot; it is empty when there is
    // no messaging manager.
    std::vector<CChatMemberInfo> otherMembers();
    void initSearchDlg(CSearchNameDlg *picker);
    void initWebinarSearchDlg(CWebinarSearchNameDlg *picker);
    // Pass false when the result is written back or handed to applyChatOptions, true when it is
    // compared or given to a picker or menu.
    zv::engine::ZVConfChatOptions readOptions(bool normalise) const;
    // Writes both integers together, so a caller that changes one must pass the current value of
    // the other.
    void writeOptions(int first, int second);
    bool privateRowAllowed() const;
    void setReceiverLabel(const QString &text);

    // A QPointer turns null by itself when the window is destroyed, so no stale pointer is left
    // behind.
    static QPointer<CChatDlg> s_pInstance;

    // Form.
    QFrame *frame_title = nullptr;
    QLabel *label_title = nullptr;
    QPushButton *pBt_inlayout = nullptr;
    QPushButton *pBt_close = nullptr;
    QFrame *frame_tips = nullptr;
    QLabel *label_img = nullptr;
    QLabel *label_tips = nullptr;
    CDisplayWidget *m_pDisplay = nullptr;
    QFrame *frame_control = nullptr;
    QWidget *wiget_private = nullptr;
    QLabel *label_des = nullptr;
    // A clickable label rather than an editor; the name picker opens above its top left corner.
    custom_controls::CClickedLabel *lineEdit = nullptr;
    QPushButton *pBt_search = nullptr;
    // Shown while one person is the receiver, hidden for everyone and for all panelists.
    QLabel *label_des3 = nullptr;
    QLabel *label_des2 = nullptr;
    QPushButton *pBt_emoji = nullptr;
    QPushButton *pBt_control = nullptr;
    QFrame *frame_input = nullptr;
    CDisplayItemEdit *m_pInput = nullptr;
    // Takes the place of the input when chat is off; setChatEnabled shows the one exactly when it
    // hides the other.
    QFrame *frame_No = nullptr;
    QLabel *label_No = nullptr;
    QFrame *frame_send = nullptr;
    QPushButton *pBt_send = nullptr;
    QPushButton *pBt_setting = nullptr;

    QPointer<CEmojidlg> m_pEmojiDlg;
    // The pickers are reused while they exist. If one is deleted its pointer turns null, and the
    // next search makes a new one.
    QPointer<CSearchNameDlg> m_searchDlg;
    QPointer<CWebinarSearchNameDlg> m_pWebinarSearchDlg;
    QPointer<CMenuSendPermissionsWidget> m_pMenuSendPermissions;
    QPointer<CWebinarMenuSendPermissionsWidget> m_pWebinarMenuSendPermissions;
    QPointer<CMenuSendSettingWidget> m_pMenuSendSetting;
    CChatTipsWidget *m_pTipsWidget = nullptr;
    CScaleLayoutRecorder m_scaleRecorder;
    bool m_bInLayout = false;
    bool m_bReloadMessages = false;
    // Set by the search button and cleared once the picker is open, so a member list update that
    // was not asked for here opens nothing.
    bool m_searchBtnPress = false;
    // Either a person's id or conversationId() for a group message. It starts empty, which
    // applyChatOptions treats as having no private receiver to keep.
    std::string m_strReceiverId;
    int m_nMessageNum = 0;
    int m_nEnterSendFlag = 0;
    bool m_bHotShowFlag = false;
    // Updated from the meeting in webinars: 0 for the host, 1 for attendee flag 0, 2 for attendee
    // flag 1. Role 1 is ruled by the first permission integer, role 2 by the second.
    int m_nRole = 0;
    // Needed beside the id because everyone and all panelists share the same conversation id.
    Select_Type m_selectType = SelectAll;
    bool m_bNoHostAvailable = false;
    bool m_bInitialized = false;
    // A permission menu click does not change this directly: it writes to the engine, and the
    // value here changes when options are applied.
    zv::engine::ZVConfChatOptions m_options;
    QString m_receiverName; // the private receiver's name, for a language change
};

} // namespace views
} // namespace zv_app

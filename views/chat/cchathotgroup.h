#pragma once

#include "kxsdk/kxrecords.h"
#include "zvsdk/zvstatsrecords.h"
#include "views/chat/cchatmemberinfo.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace zv_app {
namespace views {

class CChatHot;
class CPopUpButton;

// Pairs the floating chat strip with its pop-up button: exactly one of the two shows, as the show flag says.
// The meeting window makes one, places it against its video area and connects the chat window's signals to
// the slots below.
class CChatHotGroup : public QObject
{
    Q_OBJECT
public:
    explicit CChatHotGroup(QWidget *parent);
    ~CChatHotGroup() override;

    void updatePosition(QWidget *anchor);
    CChatHot *getChatHot() const { return m_pChatHot; }
    CPopUpButton *getPopUpButton() const { return m_pPopUpButton; }
    bool isVisible() const;
    void raise();
    void setObjectParent(QWidget *parent);
    void toHide();
    void toShow(bool force);
    void setScale(double scale);
    double scale() const { return m_dScale; }
    bool showFlag() const { return m_bShowFlag; }

    // Connects the chat window's signals to this group's slots.
    void connectChat();

signals:
    void signal_ConfChatOptions(zv::engine::ZVConfChatOptions options);
    void signal_hotMessageInfo(kx::engine::KXMessageBody message);
    void signal_select_atlenterkey(bool flag);

public slots:
    void slot_ConfChatOptions(zv::engine::ZVConfChatOptions options);
    void slot_hotMessageInfo(kx::engine::KXMessageBody message);
    void slot_select_atlenterkey(bool flag);
    void slot_changdeConversation(QString strName, QString strKXUserId);
    void slot_webinar_changdeConversation(QString strName, QString strKXUserId, zv_app::views::Select_Type selectType);
    void slot_PopUp_clicked();
    void slot_showFlag(bool flag);

private:
    void applyShowFlag();

    QPointer<QWidget> m_pParent;
    QPointer<QWidget> m_pAnchor;
    bool m_bShowFlag = false;
    QPointer<CChatHot> m_pChatHot;
    QPointer<CPopUpButton> m_pPopUpButton;
    double m_dScale = 1.0;
};

} // namespace views
} // namespace zv_app

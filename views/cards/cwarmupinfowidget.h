#pragma once

#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"

class QLabel;
class QPushButton;

namespace zv_app {
namespace views {

// The share window of a meeting that has not begun: its title, start time, meeting ID, password and link, a Copy
// button for the last three and Copy Message for the whole invitation. The opener builds every text; the window
// only shows and copies them and deletes itself when closed.
class CWarmupInfoWidget : public CBaseScaleDlg
{
    Q_OBJECT
public:
    explicit CWarmupInfoWidget(QWidget *parent = nullptr);
    ~CWarmupInfoWidget() override;

    void setInfo(const QString &title, const QString &startTime, const QString &meetingId, const QString &password,
                 const QString &link, const QString &message);

    QString title() const { return m_strTitle; }
    QString startTime() const { return m_strStartTime; }
    QString meetingId() const { return m_strMeetingId; }
    QString password() const { return m_strPassword; }
    QString link() const { return m_strLink; }
    QString message() const { return m_strMessage; }
    QPushButton *meetingIdButton() const { return m_pBtnConNumber; }
    QPushButton *passwordButton() const { return m_pBtnPassword; }
    QPushButton *linkButton() const { return m_pBtnLinker; }
    QPushButton *copyInfoButton() const { return m_pBtnCopyInfo; }
    QPushButton *closeButton() const { return m_pCloseBtn; }
    QPushButton *cancelButton() const { return m_pCancelButton; }
    QWidget *passwordRow() const { return m_pWgtPassword; }

protected slots:
    void slot_pBt_ConNumber_clicked();
    void slot_pBt_Password_clicked();
    void slot_pBt_Linker_clicked();
    void slot_pBt_CopyInfo_clicked();

protected:
    void onScreenChanged() override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setupUi();
    void copied(QPushButton *pressed, const QString &text);

    CScaleLayoutRecorder m_scaleRecorder;
    QWidget *m_pTitleWidget = nullptr;
    QLabel *m_pTitle = nullptr;
    QPushButton *m_pCloseBtn = nullptr;
    QLabel *m_pLblTitle = nullptr;
    QLabel *m_pLblStartTime = nullptr;
    QLabel *m_pLblStartTimeValue = nullptr;
    QLabel *m_pLblConNumber = nullptr;
    QLabel *m_pLblConNumberValue = nullptr;
    QPushButton *m_pBtnConNumber = nullptr;
    QWidget *m_pWgtPassword = nullptr;
    QLabel *m_pLblPassword = nullptr;
    QLabel *m_pLblPasswordValue = nullptr;
    QPushButton *m_pBtnPassword = nullptr;
    QLabel *m_pLblLinker = nullptr;
    QLabel *m_pLblLinkerValue = nullptr;
    QPushButton *m_pBtnLinker = nullptr;
    QPushButton *m_pCancelButton = nullptr;
    QPushButton *m_pBtnCopyInfo = nullptr;
    QString m_strTitle;
    QString m_strStartTime;
    QString m_strMeetingId;
    QString m_strPassword;
    QString m_strLink;
    QString m_strMessage;
};

} // namespace views
} // namespace zv_app

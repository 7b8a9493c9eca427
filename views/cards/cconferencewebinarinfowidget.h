#pragma once

#include "views/cards/cconferenceinfowidget.h"

class QrcodeGenerate;

namespace zv_app {
namespace views {

// The information card in its webinar mode: name, number and password, the panelist link (for the host only) and
// the attendee link, each with a Copy button, and the two links as QR codes with Copy buttons for the panelist
// and attendee invitations. The caller fills, places and shows it; it deletes itself when closed.
class CConferenceWebinarInfoWidget : public CConferenceInfoWidget
{
    Q_OBJECT
public:
    explicit CConferenceWebinarInfoWidget(QWidget *parent = nullptr);

    void setConferenceInfo(const QString &name, const QString &numberLabel, const QString &number,
                           const QString &passwordLabel, const QString &password, const QString &panelistLink,
                           const QString &attendeeLink, const QString &panelistMessage, const QString &attendeeMessage);

    QWidget *panelistLinkRow() const { return m_pWgtPanelistLinker; }
    QWidget *panelistMessageContainer() const { return m_pWgtPanelistContainer; }
    QWidget *attendeeLinkRow() const { return m_pWgtAttendeeLinker; }
    QrcodeGenerate *panelistCode() const { return m_pCodePanelist; }
    QrcodeGenerate *attendeeCode() const { return m_pCodeAttendee; }
    // The six copy buttons: number, password, panelist link, attendee link, panelist message, attendee message.
    QList<QPushButton *> copyButtons() const override;

public slots:
    void slot_pBt_PanelistLinker_clicked();
    void slot_pBt_AttendeeLinker_clicked();
    void slot_pBt_PanelistLinker_Message_clicked();
    void slot_pBt_AttendeeLinker_Message_clicked();

protected:
    QString copyText(QPushButton *button) const override;
    QString copiedText() const override;
    QString defaultCaption(const QLabel *caption) const override;
    void onScreenChanged() override;

private:
    void setupUi();
    // A link shown whole on its label, and whole in its tooltip.
    static void showLink(QLabel *label, const QString &link);

    QWidget *m_pWgtPanelistLinker = nullptr;
    QWidget *m_pWgtAttendeeLinker = nullptr;
    QWidget *m_pWgtPanelistContainer = nullptr;
    QWidget *m_pWgtAttendeeContainer = nullptr;
    QLabel *m_pLblPanelistLinker = nullptr;
    QLabel *m_pLblPanelistLinkerValue = nullptr;
    QLabel *m_pLblAttendeeLinker = nullptr;
    QLabel *m_pLblAttendeeLinkerValue = nullptr;
    QLabel *m_pLblPanelistTips = nullptr;
    QLabel *m_pLblAttendeeTips = nullptr;
    QPushButton *m_pBtnPanelistLinker = nullptr;
    QPushButton *m_pBtnAttendeeLinker = nullptr;
    QPushButton *m_pBtnPanelistMessage = nullptr;
    QPushButton *m_pBtnAttendeeMessage = nullptr;
    QrcodeGenerate *m_pCodePanelist = nullptr;
    QrcodeGenerate *m_pCodeAttendee = nullptr;
    QString m_qstrPanelistLink;
    QString m_qstrAttendeeLink;
    QString m_qstrPanelistMessage;
    QString m_qstrAttendeeMessage;
};

} // namespace views
} // namespace zv_app

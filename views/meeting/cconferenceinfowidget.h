/*
 * Keeps two sets of state for one meeting: the labels on the card and the full strings that go to
 * the clipboard. setConferenceInfo writes both, and the click slots read the strings. The widgets
 * are created during construction and owned through Qt's parent chain, so the accessors hand out
 * pointers the caller must not delete.
 */
#pragma once

#include "views/base/cbasescalewgt.h"
#include "views/base/cscalelayoutrecorder.h"

class QFrame;
class QLabel;
class QPushButton;

namespace zv_app {
namespace views {

// The pop-up card with the meeting's name, number, password and app link, one Copy button per value and a
// Copy Message button for the whole invitation. The caller fills, places and shows it; it deletes itself when
// closed.
class CConferenceInfoWidget : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit CConferenceInfoWidget(QWidget *parent = nullptr);

    // Empty captions fall back to the card's own, and a blank password hides its row. The message
    // is not displayed; it is what the Copy Message button copies.
    void setConferenceInfo(const QString &name, const QString &numberLabel, const QString &number,
                           const QString &passwordLabel, const QString &password, const QString &linkLabel,
                           const QString &link, const QString &message);
    // Covers the frame with the base class's waiting dialog. It hides the base function of the
    // same name that takes a position and a size.
    void showWaitingDlg();

    QString message() const { return m_qstrMessage; }
    QFrame *frame() const { return m_pFrame; }
    QPushButton *numberButton() const { return m_pBtnConNumber; }
    QPushButton *passwordButton() const { return m_pBtnPassword; }
    QPushButton *linkButton() const { return m_pBtnLinker; }
    QPushButton *copyInfoButton() const { return m_pBtnCopyInfo; }
    QWidget *passwordRow() const { return m_pWgtPassword; }
    QWidget *linkRow() const { return m_pWgtLinker; }
    QLabel *titleLabel() const { return m_pLblTitle; }

public slots:
    void slot_pBt_ConNumber_clicked();
    void slot_pBt_Password_clicked();
    void slot_pBt_Linker_clicked();
    void slot_pBt_CopyInfo_clicked();

protected:
    void onScreenChanged() override;
    void showEvent(QShowEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    // Shared end of the four click slots: fills the clipboard and leaves just the pressed button
    // disabled.
    void copied(QPushButton *pressed, const QString &text);
    void fitCopyButtons();

    CScaleLayoutRecorder m_recorder;
    QFrame *m_pFrame = nullptr;
    QLabel *m_pLblTitle = nullptr;
    QWidget *m_pWgtPassword = nullptr;
    QWidget *m_pWgtLinker = nullptr;
    QLabel *m_pLblConNumber = nullptr;
    QLabel *m_pLblConNumberValue = nullptr;
    QLabel *m_pLblPassword = nullptr;
    QLabel *m_pLblPasswordValue = nullptr;
    QLabel *m_pLblLinker = nullptr;
    QLabel *m_pLblLinkerValue = nullptr;
    QPushButton *m_pBtnConNumber = nullptr;
    QPushButton *m_pBtnPassword = nullptr;
    QPushButton *m_pBtnLinker = nullptr;
    QPushButton *m_pBtnCopyInfo = nullptr;
    QString m_qstrName;
    QString m_qstrNumber;
    QString m_qstrPassword;
    // The whole link; the label may show a shortened one.
    QString m_qstrLink;
    QString m_qstrMessage;
};

} // namespace views
} // namespace zv_app

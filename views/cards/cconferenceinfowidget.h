#pragma once

#include "views/base/cbasescalewgt.h"
#include "views/base/cscalelayoutrecorder.h"

#include <QList>
#include <QMargins>

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zv_app {
namespace views {

// The pop-up card with the meeting's name, number, password and app link, one Copy button per value and a
// Copy Message button for the whole invitation. The caller fills, places and shows it; it deletes itself when
// closed. The webinar mode (CConferenceWebinarInfoWidget) shares the card, its title, number and password rows
// and the copy feedback, and brings its own links and QR codes.
class CConferenceInfoWidget : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit CConferenceInfoWidget(QWidget *parent = nullptr);

    void setConferenceInfo(const QString &name, const QString &numberLabel, const QString &number,
                           const QString &passwordLabel, const QString &password, const QString &linkLabel,
                           const QString &link, const QString &message);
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
    struct Card
    {
        int baseWidth;
        int baseHeight;
        int maximumWidth; // equal to baseWidth: a card of fixed size, which stays fixed on every screen
        QMargins margins; // of the card's column
        const char *objectName;
        const char *styleSheet;
    };

    // The window, its frame with the title, the number row and the password row; the caller adds the rest to
    // column() and connects its buttons.
    CConferenceInfoWidget(const Card &card, QWidget *parent);

    QVBoxLayout *column() const { return m_pColumn; }
    // A caption, a selectable value and its Copy button in one row.
    QWidget *addValueRow(const char *name, QLabel **caption, const char *captionName, QLabel **value,
                         const char *valueName, QPushButton **button, const char *buttonName);
    // Stores and shows the values every card has; the password row only for a password.
    void setCommonInfo(const QString &name, const QString &numberLabel, const QString &number,
                       const QString &passwordLabel, const QString &password);
    // Puts the text on the clipboard and marks the pressed button "Copied" until another is pressed.
    void copied(QPushButton *pressed, const QString &text);

    // The card's copy buttons, and the words of each (each card translates its own).
    virtual QList<QPushButton *> copyButtons() const;
    virtual QString copyText(QPushButton *button) const;
    virtual QString copiedText() const;
    // The card's own caption for a value row, where the meeting gave none.
    virtual QString defaultCaption(const QLabel *caption) const;

    void onScreenChanged() override;
    void showEvent(QShowEvent *event) override;

    QLabel *m_pLblConNumber = nullptr;
    QLabel *m_pLblConNumberValue = nullptr;
    QLabel *m_pLblPassword = nullptr;
    QLabel *m_pLblPasswordValue = nullptr;
    QPushButton *m_pBtnConNumber = nullptr;
    QPushButton *m_pBtnPassword = nullptr;

private:
    void setupUi();
    void retranslateUi();
    void fitCopyButtons();

    Card m_card;
    CScaleLayoutRecorder m_recorder;
    QFrame *m_pFrame = nullptr;
    QVBoxLayout *m_pColumn = nullptr;
    QLabel *m_pLblTitle = nullptr;
    QWidget *m_pWgtPassword = nullptr;
    QWidget *m_pWgtLinker = nullptr;
    QLabel *m_pLblLinker = nullptr;
    QLabel *m_pLblLinkerValue = nullptr;
    QPushButton *m_pBtnLinker = nullptr;
    QPushButton *m_pBtnCopyInfo = nullptr;
    QString m_qstrName;
    QString m_qstrNumber;
    QString m_qstrPassword;
    QString m_qstrLink;
    QString m_qstrMessage;
};

} // namespace views
} // namespace zv_app

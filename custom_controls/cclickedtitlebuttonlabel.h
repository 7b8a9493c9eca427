#pragma once

#include <QLabel>

// A clickable text-plus-arrow label that switches between signing in with a code and with a password.
class CClickedTitlebuttonLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CClickedTitlebuttonLabel(QWidget *parent = nullptr);

    void setLoginType(int type);
    int loginType() const { return m_iLoginType; }
    void retranslateText();
    void setScale(double scale);
    QLabel *titleLabel() const { return m_labelTitle; }
    QLabel *iconLabel() const { return m_labelIcon; }
    // The text and the arrow side by side: the size their layout asks for, not that of this label's own (empty)
    // text, which would leave a row too narrow for the switch.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void signal_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyStyles(bool hover);

    int m_iLoginType = -1;
    QLabel *m_labelTitle = nullptr;
    QLabel *m_labelIcon = nullptr;
    QString m_qstrTitleNormal;
    QString m_qstrTitleHover;
    QString m_qstrIconNormal;
    QString m_qstrIconHover;
};

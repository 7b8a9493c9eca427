#pragma once

#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;

// One row of the recent-numbers list: the meeting's title, its number and, while the pointer is over the row,
// a button that forgets the number.
class CJoinConfListItemWidget : public QWidget
{
    Q_OBJECT
public:
    CJoinConfListItemWidget(QWidget *parent, double scale);

    void setScale(double scale);
    void updateTitleLabel();

    QString m_qstrTitle;
    QLabel *titleLabel() const { return m_pLblConfTitle; }
    QLabel *numberLabel() const { return m_pLblConfNumber; }
    QPushButton *removeButton() const { return m_pBtnRemove; }
    double scale() const { return m_dScale; }

signals:
    void signal_remove();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QLabel *m_pLblConfTitle = nullptr;
    QLabel *m_pLblConfNumber = nullptr;
    QPushButton *m_pBtnRemove = nullptr;
    QHBoxLayout *m_pLayout = nullptr;
    bool m_bHovered = false;
    double m_dScale = 1.0;
};

#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The sharing-status button: a coloured dot (green while sharing, amber while paused) and a text.
class Button_share : public QWidget
{
    Q_OBJECT
public:
    explicit Button_share(QWidget *parent = nullptr);

    void setStatus(bool status, const QString &text);
    void setScale(double scale);
    bool status() const { return m_bStatus; }
    double scale() const { return m_dScale; }
    QWidget *dot() const { return m_pDot; }
    QLabel *label() const { return m_pLabel; }

signals:
    void mySignal();

protected:
    void enterEvent(QEvent *event) override;

private:
    void styleDot();
    void fitContents();

    QWidget *m_pVertical = nullptr;
    QWidget *m_pDot = nullptr;
    QLabel *m_pLabel = nullptr;
    bool m_bStatus = true;
    double m_dScale = 1.0;
};

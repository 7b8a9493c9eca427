#pragma once

#include <QWidget>

class QLabel;

// A white, word-wrapping note box with a grey outline; follows its owner's scale.
class CTipsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CTipsWidget(QWidget *parent = nullptr);

    void setTipText(const QString &text, double scale);
    QLabel *label() const { return m_label; }
    double scale() const { return m_dScale; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label = nullptr;
    double m_dScale = 1.0;
};

#pragma once

#include <QPainterPath>
#include <QWidget>

class QHBoxLayout;
class QLabel;

// A dark tip bubble with a small arrow pointing down at its anchor; follows its owner's scale.
class CAddressTipsWidget : public QWidget
{
public:
    explicit CAddressTipsWidget(QWidget *parent = nullptr);

    void setTipText(const QString &text, double scale);
    void showAbove(const QPoint &anchorPos, const QSize &anchorSize);
    QLabel *label() const { return m_label; }
    double scale() const { return m_dScale; }
    // The filled outline: rounded body plus the arrow.
    QPainterPath bubblePath() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label = nullptr;
    QHBoxLayout *m_layout = nullptr;
    double m_dScale = 1.0;
    int m_iArrowHeight = 5;
    int m_iArrowWidth = 8;
    int m_iRadius = 3;
};

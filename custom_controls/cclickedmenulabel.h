#pragma once

#include <QWidget>

class QLabel;

namespace zv_app {
namespace custom_controls {

// A menu entry of a text and a small arrow, highlighted while the pointer is over it.
class CClickedMenuLabel : public QWidget
{
    Q_OBJECT
public:
    explicit CClickedMenuLabel(QWidget *parent = nullptr);

    void setText(const QString &text);
    void setScale(double scale);
    QLabel *textLabel() const { return m_labelText; }
    QLabel *imageLabel() const { return m_labelImg; }

signals:
    void signal_clicked();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void applyStyles(bool hover);

    double m_dScale = 1.0;
    QLabel *m_labelText = nullptr;
    QLabel *m_labelImg = nullptr;
};

} // namespace custom_controls
} // namespace zv_app

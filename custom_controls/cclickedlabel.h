#pragma once

#include <QLabel>

namespace zv_app {
namespace custom_controls {

// A label that reports mouse releases, with an optional status badge in its lower right corner.
class CClickedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CClickedLabel(QWidget *parent = nullptr);

    void initStatusIcon();
    void setRegisterStatus(bool success);
    QLabel *statusIcon() const { return m_pStatusIcon; }

signals:
    void clicked(QMouseEvent *event);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLabel *m_pStatusIcon = nullptr;
};

} // namespace custom_controls
} // namespace zv_app

#pragma once

#include <QLineEdit>

namespace zv_app {
namespace custom_controls {

// A line edit that opens the on-screen keyboard when touched on a touch screen and closes it on focus loss.
class CTouchLine : public QLineEdit
{
    Q_OBJECT
public:
    explicit CTouchLine(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

} // namespace custom_controls
} // namespace zv_app

#pragma once

#include <QLineEdit>

class QLabel;
class QPushButton;

namespace zv_app {
namespace views {

// The pickers' search field: a search mark on the left, a clear mark on the right while focused.
class CSearchEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CSearchEdit(QWidget *parent = nullptr);
    void onFocusIn();
    void onFocusOut();
    void setScale(double scale);
    QPushButton *clearButton() const { return m_pushbutton; }

private:
    QLabel *m_label = nullptr;
    QPushButton *m_pushbutton = nullptr;
};

} // namespace views
} // namespace zv_app

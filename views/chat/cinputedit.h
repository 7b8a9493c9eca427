#pragma once

#include <QLineEdit>

namespace zv_app {
namespace views {

// The floating strip's one-line input. Its length limit counts characters, so an emoji is never cut in half.
class CInputEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CInputEdit(QWidget *parent = nullptr);
    void setMaxChars(int maxChars);
    int maxChars() const { return m_maxChars; }

    QString m_strText;

private:
    void limit();
    int m_maxChars = 0;
};

} // namespace views
} // namespace zv_app

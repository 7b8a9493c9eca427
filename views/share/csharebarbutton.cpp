/*
 * Provides a tool button whose text and icon follow its checked state. setLook stores both looks,
 * and refresh applies the fitting one, after setLook and after each toggle.
 */
#include "views/share/csharebarbutton.h"

namespace zv_app {
namespace views {

CShareBarButton::CShareBarButton(QWidget *parent)
    : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QToolButton::toggled, this, &CShareBarButton::refresh);
    setScale(1.0);
}

// An empty checked text or icon falls back to the normal one, so that part stays the same when
// toggled.
void CShareBarButton::setLook(const QString &text, const QString &icon, const QString &checkedText,
                              const QString &checkedIcon)
{
    m_text = text;
    m_icon = icon;
    m_checkedText = checkedText.isEmpty() ? text : checkedText;
    m_checkedIcon = checkedIcon.isEmpty() ? icon : checkedIcon;
    refresh();
}

// At 1.5 the icon measures 36 pixels and the minimum size is 84; zero or less counts as 1.
void CShareBarButton::setScale(double scale)
{
    m_dScale = scale > 0 ? scale : 1.0;
    setIconSize(QSize(static_cast<int>(24 * m_dScale), static_cast<int>(24 * m_dScale)));
    setMinimumSize(static_cast<int>(56 * m_dScale), static_cast<int>(56 * m_dScale));
}

QString CShareBarButton::currentIconPath() const
{
    return isChecked() ? m_checkedIcon : m_icon;
}

void CShareBarButton::refresh()
{
    setText(isChecked() ? m_checkedText : m_text);
    setIcon(QIcon(currentIconPath()));
}

} // namespace views
} // namespace zv_app

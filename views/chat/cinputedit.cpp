/*
 * Cuts the text back to m_maxChars characters after each change; 0 or less means no limit.
 */
#include "views/chat/cinputedit.h"

#include "views/chat/cchatemoji.h"

namespace zv_app {
namespace views {

CInputEdit::CInputEdit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &CInputEdit::limit);
}

void CInputEdit::setMaxChars(int maxChars)
{
    m_maxChars = maxChars;
    limit();
}

void CInputEdit::limit()
{
    if (m_maxChars <= 0 || CChatEmoji::charCount(text()) <= m_maxChars)
        return;
    const int cursor = cursorPosition();
    const QString cut = CChatEmoji::leftChars(text(), m_maxChars);
    // setText emits textChanged and so calls limit again, which returns at once because the text
    // now fits. It also moves the cursor to the end, hence the restore.
    setText(cut);
    setCursorPosition(qMin(cursor, cut.size()));
}

} // namespace views
} // namespace zv_app

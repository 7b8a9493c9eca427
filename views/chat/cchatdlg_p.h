#pragma once

// Shared by the source files of CChatDlg only.

#include <QCoreApplication>
#include <QString>

namespace zv_app {
namespace views {
namespace chatdlg_detail {

// A text of the chat window's form, translated in the context its form gave it.
inline QString formText(const char *text)
{
    return QCoreApplication::translate("CChatDlgClass", text);
}

} // namespace chatdlg_detail
} // namespace views
} // namespace zv_app

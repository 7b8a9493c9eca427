/*
 * Prepares two complete style sheets, one normal and one for hovering, and swaps them as the
 * pointer enters and leaves. Both are built only through setScale, so it must run before hovering
 * can show its colour.
 */
#include "custom_controls/chovercheckbox.h"

#include "helpers/cpalette.h"

using zv_app::helpers::CPalette;

namespace zv_app {
namespace custom_controls {

namespace {
const char kTemplate[] = "QCheckBox{font-size: %1; color: %2;}"
                         "QCheckBox::indicator {width: %3; height: %3; margin-right: 0px;}"
                         "QCheckBox::indicator::unchecked {image: url(:/resources/images/%4.svg);}"
                         "QCheckBox::indicator::checked {image: url(:/resources/images/%5.svg);}";
}

CHoverCheckBox::CHoverCheckBox(QWidget *parent)
    : QCheckBox(parent)
{
}

QString CHoverCheckBox::styleFor(double scale, const QString &color)
{
    // All five values go in with a single call, which fills both places of %3 and does not search
    // inserted text for further markers. Scale 1.5 gives an 18 px font and a 24 px indicator.
    return QString::fromLatin1(kTemplate).arg(QStringLiteral("%1px").arg(static_cast<int>(12 * scale)), color,
                                              QStringLiteral("%1px").arg(static_cast<int>(16 * scale)),
                                              QStringLiteral("checkbox_unchecked"), QStringLiteral("checkbox_checked"));
}

void CHoverCheckBox::setScale(double scale)
{
    setStyleSheet(QString());
    m_dScale = scale > 0 ? scale : 1.0;
    // The sheets are built from m_dScale, so the scale has to be stored first.
    updateStyleSheets();
    setStyleSheet(m_qstrNormalStyle);
}

void CHoverCheckBox::updateStyleSheets()
{
    m_qstrNormalStyle = styleFor(m_dScale, CPalette::hex(CPalette::Grey850));
    m_qstrHoverStyle = styleFor(m_dScale, CPalette::hex(CPalette::Blue600));
}

void CHoverCheckBox::enterEvent(QEvent *event)
{
    setStyleSheet(m_qstrHoverStyle);
    QCheckBox::enterEvent(event);
}

void CHoverCheckBox::leaveEvent(QEvent *event)
{
    setStyleSheet(m_qstrNormalStyle);
    QCheckBox::leaveEvent(event);
}

} // namespace custom_controls
} // namespace zv_app

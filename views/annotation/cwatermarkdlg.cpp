/*
 * Paints one line of faint white text, turned about the centre of a frameless see-through window.
 * setWatermark() stores the state and asks for a repaint; paintEvent() draws from it, and draws
 * nothing while the watermark is off or the text is blank.
 */
#include "views/annotation/cwatermarkdlg.h"
#include "views/base/cuienvironment.h"

#include "helpers/coperatingsystem.h"
#include "views/base/cwidgetutils.h"

#include <QPainter>

using zv_app::helpers::COperatingSystem;

namespace zv_app {
namespace views {

CWatermarkDlg::CWatermarkDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CWatermarkDlg"));
    resize(400, 300);
    setWindowTitle(CUiEnvironment::productName());
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint);
}

void CWatermarkDlg::setWatermark(bool enabled, const QString &text)
{
    // Unchanged values cause no repaint.
    if (enabled == m_bEnabled && text == m_text)
        return;
    m_bEnabled = enabled;
    m_text = text;
    update();
}

int CWatermarkDlg::textAlpha()
{
    const auto os = COperatingSystem::instance()->getOSType();
    return os == COperatingSystem::UOS || os == COperatingSystem::NFS_China ? 55 : 25;
}

void CWatermarkDlg::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (!m_bEnabled || m_text.trimmed().isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QFont font = painter.font();
    // At scale 1.5 the text is 240 pixels high; qMax keeps the size valid for a tiny or zero
    // scale.
    font.setPixelSize(qMax(1, int(m_dScale * 160)));
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(m_text);
    const int textHeight = metrics.height();
    // With the origin in the centre, the rotation and the text rectangle are both centred: a text
    // 600 wide spans -300 to 300.
    painter.translate(width() / 2, height() / 2);
    painter.rotate(CWidgetUtils::waterMarkAngle(width(), qMax(1, height())));
    painter.setPen(QColor(255, 255, 255, textAlpha()));
    painter.drawText(QRect(-textWidth / 2, -textHeight / 2, textWidth, textHeight), Qt::AlignCenter, m_text);
}

} // namespace views
} // namespace zv_app

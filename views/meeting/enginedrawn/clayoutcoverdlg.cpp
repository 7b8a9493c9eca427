#include "views/meeting/enginedrawn/clayoutcoverdlg.h"

#include "views/base/cwidgetutils.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPainter>

namespace zv_app {
namespace views {

CLayoutCoverDlg::CLayoutCoverDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CLayoutCoverDlg"));
    resize(400, 300);
    setMaximumSize(4096, 3112);
    setWindowTitle(QString());
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
}

CLayoutCoverDlg::~CLayoutCoverDlg()
{
    qInfo() << "zv_app::views::CLayoutCoverDlg::~CLayoutCoverDlg";
    qInfo() << "done";
}

void CLayoutCoverDlg::setWatermark(bool enabled, const QString &text)
{
    if (enabled == m_bWatermarkEnabled && text == m_strWatermark)
        return;
    m_bWatermarkEnabled = enabled;
    m_strWatermark = text;
    update();
}

void CLayoutCoverDlg::mouseMoveEvent(QMouseEvent *event)
{
    emit sigMouseMove(event);
}

void CLayoutCoverDlg::mousePressEvent(QMouseEvent *event)
{
    emit sigMousePress(event);
}

void CLayoutCoverDlg::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    if (!m_bWatermarkEnabled || m_strWatermark.trimmed().isEmpty())
        return;
    ++m_iWatermarkPaints;
    QPainter painter(this);
    CWidgetUtils::drawWaterMark(&painter, m_strWatermark, width(), height(), m_dScale);
}

} // namespace views
} // namespace zv_app

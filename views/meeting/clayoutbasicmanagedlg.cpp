/*
 * Provides a plain layout manager made of a title bar, an empty video area and a tool bar with one
 * leave button. The meeting window drives it through ILayoutManager: it stores the offsets first,
 * then reports its geometry, and the manager fixes its own size from both. Scaling rebuilds the
 * style sheet and the tool bar height, and the leave button ends the conference through
 * CCallController.
 */
#include "views/meeting/clayoutbasicmanagedlg.h"

#include "models/call/ccallcontroller.h"
#include "views/meeting/titlebar/clayoutbasictitlebar.h"
#include "helpers/cpalette.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using zv_app::helpers::CPalette;

namespace zv_app {
namespace views {

CLayoutBasicManageDlg::CLayoutBasicManageDlg(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CLayoutBasicManageDlg"));
    setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pTitleBar = new CLayoutBasicTitlebar(this);
    m_pVideoArea = new QWidget(this);
    m_pVideoArea->setObjectName(QStringLiteral("videoArea"));
    m_pVideoArea->setAttribute(Qt::WA_StyledBackground);
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto *barLayout = new QHBoxLayout(bar);
    m_pBtnLeave = new QPushButton(bar);
    m_pBtnLeave->setObjectName(QStringLiteral("btnLeave"));
    m_pBtnLeave->setCursor(Qt::PointingHandCursor);
    m_pBtnLeave->setFocusPolicy(Qt::NoFocus);
    barLayout->addStretch(1);
    barLayout->addWidget(m_pBtnLeave);
    barLayout->addStretch(1);
    // The order of these three matters: setScaleFactor() finds the tool bar as item 2 of this
    // layout.
    layout->addWidget(m_pTitleBar);
    layout->addWidget(m_pVideoArea, 1);
    layout->addWidget(bar);
    connect(m_pBtnLeave, &QPushButton::clicked, this, &CLayoutBasicManageDlg::requestHangUp);
    retranslate();
    // Comes last, as it needs the title bar and all three layout items.
    setScaleFactor(1.0);
}

ILayoutTitleBar *CLayoutBasicManageDlg::titleBar()
{
    return m_pTitleBar;
}

// Sets the texts again in the current language; the constructor uses it for the first texts as
// well.
void CLayoutBasicManageDlg::retranslate()
{
    m_pBtnLeave->setText(tr("Leave"));
    m_pTitleBar->retranslate();
}

void CLayoutBasicManageDlg::setOffsetRight(int width)
{
    m_iOffsetRight = width;
}

void CLayoutBasicManageDlg::setOffsetTop(int height)
{
    m_iOffsetTop = height;
}

void CLayoutBasicManageDlg::installEventFilters(QObject *filter)
{
    installEventFilter(filter);
}

void CLayoutBasicManageDlg::onParentResized(const QRect &windowGeometry, bool fullScreen)
{
    // The content area: below the title strip, inside the border, left of the right page.
    const int border = fullScreen ? 0 : 2;
    // The border counts on both sides across but only once in the height, where the top offset
    // covers the upper edge. A 1280 x 760 window with a top offset of 40 and no right page gives
    // 1276 x 718.
    const int w = windowGeometry.width() - 2 * border - m_iOffsetRight;
    const int h = windowGeometry.height() - m_iOffsetTop - border;
    // At least 1 x 1, even when the offsets exceed the window.
    setFixedSize(qMax(1, w), qMax(1, h));
}

void CLayoutBasicManageDlg::onParentPositionChanged(int x, int y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
}

void CLayoutBasicManageDlg::onParentMinimized()
{
    qInfo() << "zv_app::views::CLayoutBasicManageDlg::onParentMinimized";
}

void CLayoutBasicManageDlg::setScaleFactor(double scale)
{
    // Zero or a negative scale falls back to 1.0, so no measure below collapses. At 1.5 the tool
    // bar's 56 pixels become 84.
    m_dScale = scale > 0 ? scale : 1.0;
    const auto px = [this](int v) { return static_cast<int>(v * m_dScale); };
    m_pTitleBar->setScale(m_dScale);
    setStyleSheet(
        CPalette::apply(QStringLiteral("#CLayoutBasicManageDlg{background:@grey-900;}"
                                       "#videoArea{background:@grey-850;}"
                                       "#toolBar{background:rgba(33,33,33,230);}"
                                       "#btnLeave{color:@white; background:@red-550; border:none; border-radius:%1px;"
                                       " font-size:%2px; padding:%3px %4px;}"
                                       "#btnLeave:hover{background:@red-400;}"))
            .arg(px(4))
            .arg(px(13))
            .arg(px(6))
            .arg(px(20)));
    layout()->itemAt(2)->widget()->setFixedHeight(px(56));
}

void CLayoutBasicManageDlg::showMediaStatisticsDlg()
{
    qInfo() << "zv_app::views::CLayoutBasicManageDlg::showMediaStatisticsDlg";
}

void CLayoutBasicManageDlg::requestHangUp()
{
    qInfo() << "zv_app::views::CLayoutBasicManageDlg::requestHangUp";
    // Leaves at once, without asking the user.
    models::CCallController::instance()->leaveConf();
}

} // namespace views
} // namespace zv_app

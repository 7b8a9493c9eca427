/*
 * Shows one line of text with a close button, and separates the wish to show the banner from
 * showing it. The owner sets the wish with setNeedShow() and then calls showIfNeeded(); closing by
 * the user withdraws the wish and hides the banner. Scaling depends on order: setScale() fixes the
 * dpi, onScreenChanged() holds on to it, and the show and move handlers record the base geometry
 * before they apply a scale still outstanding.
 */
#include "views/meeting/titlebar/clayoutwarningdlg.h"

#include "models/settings/clinguist.h"
#include "views/meeting/titlebar/titlebarresources.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

CLayoutWarningDlg::CLayoutWarningDlg(QWidget *parent)
    : CBaseScaleDlg(parent, false)
{
    initTitlebarResources();
    setupUi();
    m_bNeedShow = false;
    // Frameless: the manager that owns it makes it a window of its own over the video area.
    setWindowFlags(Qt::FramelessWindowHint);
    m_bCenterOnFirstShow = false;
    // Hidden until a registration loss asks for it, also when its parent shows.
    hide();
    connect(m_pBtnClose, &QPushButton::clicked, this, &CLayoutWarningDlg::slotOnClose);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CLayoutWarningDlg::slotOnLanguageChanged);
}

CLayoutWarningDlg::~CLayoutWarningDlg() = default;

void CLayoutWarningDlg::setupUi()
{
    setObjectName(QStringLiteral("CLayoutWarningDlg"));
    resize(1233, 40);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setMinimumHeight(40);
    setAttribute(Qt::WA_StyledBackground);
    auto *vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(0);
    vertical->setContentsMargins(32, 0, 32, 0);
    m_pWgtTitleBar = new QWidget(this);
    m_pWgtTitleBar->setObjectName(QStringLiteral("m_pWgtTitleBar"));
    vertical->addWidget(m_pWgtTitleBar);
    auto *row = new QHBoxLayout(m_pWgtTitleBar);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    // Balances the close button so that the text sits in the middle.
    row->addItem(new QSpacerItem(24, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_pLabel = new QLabel(m_pWgtTitleBar);
    m_pLabel->setObjectName(QStringLiteral("label"));
    // The label takes all the width left over: at 1233 px, less margins of 64 and twice 24 for
    // spacer and button, it gets 1121 px, centred in the bar.
    m_pLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_pLabel->setAlignment(Qt::AlignCenter);
    row->addWidget(m_pLabel);
    m_pBtnClose = new QPushButton(m_pWgtTitleBar);
    m_pBtnClose->setObjectName(QStringLiteral("m_pBtnClose"));
    // Same width as the spacer at the row's start; change the two together or the text moves off
    // centre.
    m_pBtnClose->setFixedSize(24, 24);
    m_pBtnClose->setCursor(Qt::PointingHandCursor);
    m_pBtnClose->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_pBtnClose);
    // Comes last because it writes to the label created above.
    retranslateUi();
}

void CLayoutWarningDlg::retranslateUi()
{
    m_pLabel->setText(tr("Network is down, reconnecting..."));
}

// Stores the wish and nothing more: true does not show the banner, and false leaves a visible one
// on the screen.
void CLayoutWarningDlg::setNeedShow(bool need)
{
    m_bNeedShow = need;
}

void CLayoutWarningDlg::showIfNeeded()
{
    if (m_bNeedShow)
        show();
}

// Clearing the flag matters as much as hiding: otherwise the next showIfNeeded() would bring back
// a banner the user has just closed.
void CLayoutWarningDlg::slotOnClose()
{
    m_bNeedShow = false;
    hide();
}

void CLayoutWarningDlg::slotOnLanguageChanged()
{
    qInfo() << "zv_app::views::CLayoutWarningDlg::slotOnLanguageChanged";
    retranslateUi();
}

void CLayoutWarningDlg::setScale(double scale)
{
    // Rounds to whole dpi: 1.25 gives 120, and zero or a negative scale gives 96, the dpi of scale
    // 1.0.
    m_uiFixedDpi = static_cast<unsigned int>(96 * (scale > 0 ? scale : 1.0) + 0.5);
    updateDpi(m_uiFixedDpi);
}

void CLayoutWarningDlg::onScreenChanged()
{
    // A dpi other than the fixed one is replaced by it, and the method returns without touching
    // style or layout: with 120 fixed and 96 reported, the factor goes back to 1.25.
    if (m_uiFixedDpi != 0 && m_uiCurrentDpi != m_uiFixedDpi) {
        m_uiCurrentDpi = m_uiFixedDpi;
        m_dScaleFactor = m_uiFixedDpi / 96.0;
        return;
    }
    setStyleSheet(QString());
    loadStyleSheet(QStringLiteral(":/resources/qss/layout-warning-dlg.qss"));
    m_layoutRecorder.applyScale(m_dScaleFactor, this);
}

void CLayoutWarningDlg::applyPendingScale()
{
    // Does nothing when the recorder already has this scale, so repeated moves cost no new layout.
    if (m_dScaleFactor > 0 && !qFuzzyCompare(m_layoutRecorder.scale(), m_dScaleFactor))
        m_layoutRecorder.applyScale(m_dScaleFactor, this);
}

void CLayoutWarningDlg::showEvent(QShowEvent *event)
{
    // The base size must be recorded before the base class handles the show and before any scale
    // is applied.
    m_layoutRecorder.recordBaseSize(width(), height(), this);
    CBaseScaleDlg::showEvent(event);
    applyPendingScale();
}

// A pending move event can be delivered ahead of the first show event, so it records and scales in
// the same order.
void CLayoutWarningDlg::moveEvent(QMoveEvent *event)
{
    m_layoutRecorder.recordBaseSize(width(), height(), this);
    QWidget::moveEvent(event);
    applyPendingScale();
}

} // namespace views
} // namespace zv_app

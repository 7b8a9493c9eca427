/*
 * Runs a waiting button for as long as the dialog is visible: showing records the current size
 * with the scale recorder and starts the button, hiding stops it. Scale changes go through the
 * same recorder. Where usesMask is true, each resize also cuts the window to the button's rounded
 * tile.
 */
#include "views/base/cjoinconfloadingdlg.h"

#include "custom_controls/cwaitingbutton.h"
#include "ui_cjoinconfloadingdlg.h"
#include "views/base/cscalelayoutrecorder.h"
#include "views/base/cuienvironment.h"

#include <QBitmap>
#include <QPainter>
#include <QResizeEvent>

namespace zv_app {
namespace views {

CJoinConfLoadingDlg::CJoinConfLoadingDlg(QWidget *parent)
    : QDialog(parent),
      ui(new Ui::CJoinConfLoadingDlg),
      m_pScaleRecorder(new CScaleLayoutRecorder)
{
    ui->setupUi(this);
    // Desktops without a compositor show translucent windows black: there a mask leaves only the tile.
    if (!usesMask())
        setAttribute(Qt::WA_TranslucentBackground);
    ui->m_pBtnLoading->setRadius(5, 5);
    ui->m_pBtnLoading->setStyleSheet(QStringLiteral("#m_pBtnLoading{background-color: rgba(0, 0, 0, 0.8);}"));
}

// The ui object holds only pointers; the widgets themselves go with the dialog as its children.
CJoinConfLoadingDlg::~CJoinConfLoadingDlg()
{
    delete ui;
    delete m_pScaleRecorder;
}

bool CJoinConfLoadingDlg::usesMask()
{
    return CUiEnvironment::isLinuxDesktopKind();
}

void CJoinConfLoadingDlg::onScreenChanged(double scale)
{
    m_pScaleRecorder->applyScale(scale, this);
}

void CJoinConfLoadingDlg::showEvent(QShowEvent *event)
{
    m_pScaleRecorder->recordBaseSize(width(), height(), this);
    ui->m_pBtnLoading->startWaiting();
    QDialog::showEvent(event);
}

void CJoinConfLoadingDlg::hideEvent(QHideEvent *event)
{
    ui->m_pBtnLoading->stopWaiting();
    QDialog::hideEvent(event);
}

void CJoinConfLoadingDlg::resizeEvent(QResizeEvent *event)
{
    // A mask has the size it was made for, so it is cut anew for each window size.
    QDialog::resizeEvent(event);
    if (usesMask())
        updateMask();
}

// Pixels left at color0 are cut off the window, for drawing and for the mouse; those painted
// color1 remain. The radius of 5 matches the button's.
void CJoinConfLoadingDlg::updateMask()
{
    QBitmap mask(size());
    mask.fill(Qt::color0);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::color1);
    // The layout may not have placed the tile yet: centre it as the layout will.
    QRect tile = ui->m_pBtnLoading->geometry();
    if (!tile.isValid() || tile.isEmpty() || !rect().contains(tile)) {
        // Only the position is replaced, the size stays. A 100 by 100 tile in a 600 by 400 window
        // lands at 250, 150.
        tile = QRect(QPoint(0, 0), ui->m_pBtnLoading->size());
        tile.moveCenter(rect().center());
    }
    painter.drawRoundedRect(tile, 5, 5);
    painter.end();
    setMask(mask);
}

} // namespace views
} // namespace zv_app

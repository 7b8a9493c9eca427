/*
 * Shows a spinner over a joining text inside the box that the generated form provides. The
 * constructor builds both at scale 1.0 and then records the base size, from which onScreenChanged
 * later scales the dialog. The spinner runs only between showEvent and hideEvent.
 */
#include "views/home/cjoinconfloadingdlg.h"

#include "custom_controls/cwaitingimg.h"
#include "ui_cjoinconfloadingdlg.h"
#include "views/base/cuienvironment.h"

#include <QDebug>
#include <QLabel>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

CJoinConfLoadingDlg::CJoinConfLoadingDlg(QWidget *parent)
    : QDialog(parent),
      ui(new Ui::CJoinConfLoadingDlg)
{
    ui->setupUi(this);
    // Linux desktops without a compositor show translucent windows black; there the overlay stays opaque.
    if (!CUiEnvironment::isLinuxDesktopKind()) {
        setAttribute(Qt::WA_TranslucentBackground);
    }
    ui->m_pBtnLoading->setStyleSheet(QStringLiteral("#m_pBtnLoading{background-color: rgba(0, 0, 0, 0.8);}"));

    auto *inner = new QVBoxLayout(ui->m_pBtnLoading);
    inner->setContentsMargins(0, 22, 0, 18);
    inner->setSpacing(12);
    m_pSpinner = new custom_controls::CWaitingImg(ui->m_pBtnLoading);
    m_pSpinner->setFixedSize(32, 32);
    m_pLblText = new QLabel(ui->m_pBtnLoading);
    m_pLblText->setObjectName(QStringLiteral("m_pLblJoining"));
    m_pLblText->setAlignment(Qt::AlignCenter);
    m_pLblText->setText(tr("Joining the meeting..."));
    inner->addWidget(m_pSpinner, 0, Qt::AlignHCenter);
    inner->addWidget(m_pLblText);
    updateTextStyle(1.0);
    m_scaleRecorder.recordBaseSize(width(), height(), this);
}

CJoinConfLoadingDlg::~CJoinConfLoadingDlg()
{
    // The form object is no QObject child of the dialog, so it has to be deleted by hand.
    delete ui;
}

void CJoinConfLoadingDlg::updateTextStyle(double scale)
{
    // Guards the sizes below against zero or negative values; a scale of 1.5 gives a 21px font and
    // a 48 pixel spinner.
    if (scale <= 0) {
        scale = 1.0;
    }
    m_pLblText->setStyleSheet(
        QStringLiteral("color: #ffffff; background: transparent; font-size: %1px;").arg(static_cast<int>(14 * scale)));
    m_pSpinner->setFixedSize(static_cast<int>(32 * scale), static_cast<int>(32 * scale));
}

void CJoinConfLoadingDlg::onScreenChanged(double scale)
{
    m_scaleRecorder.applyScale(scale, this);
    // Comes after the recorder, so the font and spinner sizes set here are the ones that stand.
    updateTextStyle(scale);
}

void CJoinConfLoadingDlg::showEvent(QShowEvent *event)
{
    m_pSpinner->start();
    QDialog::showEvent(event);
}

void CJoinConfLoadingDlg::hideEvent(QHideEvent *event)
{
    m_pSpinner->stop();
    QDialog::hideEvent(event);
}

} // namespace views
} // namespace zv_app

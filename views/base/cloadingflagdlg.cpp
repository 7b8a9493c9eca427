/*
 * Plays an animated picture in a label while the dialog is visible. The movie is created once and
 * lives as long as the dialog, but the label holds it only from show to hide. After a change of
 * scale the movie's frames are fitted to the label again.
 */
#include "views/base/cloadingflagdlg.h"

#include "views/base/cwidgetutils.h"
#include "ui_cloadingflagdlg.h"

#include <QDebug>
#include <QMovie>

namespace zv_app {
namespace views {

CLoadingFlagDlg::CLoadingFlagDlg(QWidget *parent)
    : CBaseScaleDlg(parent, false),
      ui(new Ui::CLoadingFlagDlg)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    m_qstrGifPath = QStringLiteral(":/resources/images/app-launch.gif");
    m_pMovie = new QMovie(this);
    m_pMovie->setFileName(m_qstrGifPath);
    // The picture is drawn larger than it is shown; scaling it down keeps its dots sharp.
    m_pMovie->setScaledSize(ui->m_pLblLoadingFlag->size());
    // Recorded before any scale is applied, so that the base is the unscaled layout.
    m_scaleRecorder.recordBaseSize(width(), height(), this);
    views::CWidgetUtils::setStyle(this, QStringLiteral(":/resources/qss/loading-flag-dlg.qss"));
}

CLoadingFlagDlg::~CLoadingFlagDlg()
{
    ui->m_pLblLoadingFlag->setMovie(nullptr);
    delete ui;
}

// Zero and negative scales count as 1.0.
void CLoadingFlagDlg::setScale(double scale)
{
    if (scale <= 0) {
        scale = 1.0;
    }
    m_dScaleFactor = scale;
    m_scaleRecorder.applyScaleOptionalResize(scale, this, false);
    // Has to follow the scaling above, since it reads the label's new size.
    m_pMovie->setScaledSize(ui->m_pLblLoadingFlag->size());
}

void CLoadingFlagDlg::showEvent(QShowEvent *event)
{
    qDebug() << "CLoadingFlagDlg::showEvent";
    CBaseScaleDlg::showEvent(event);
    // Needed at every show, because clear() in hideEvent detaches the movie; after stop(), start()
    // begins again at the first frame.
    ui->m_pLblLoadingFlag->setMovie(m_pMovie);
    m_pMovie->start();
}

void CLoadingFlagDlg::hideEvent(QHideEvent *event)
{
    qDebug() << "CLoadingFlagDlg::hideEvent";
    m_pMovie->stop();
    ui->m_pLblLoadingFlag->clear();
    CBaseScaleDlg::hideEvent(event);
}

} // namespace views
} // namespace zv_app

/*
 * Shows a frameless, partly transparent dialog with a looping picture in its label. The movie
 * object lives as long as the dialog, while each show event loads and starts it and each hide
 * event stops it and empties the label.
 */
#include "views/base/cwaitingdlg.h"

#include "views/base/cwidgetutils.h"
#include "ui_cwaitingdlg.h"

#include <QDebug>
#include <QMovie>

namespace zv_app {
namespace views {

CWaitingDlg::CWaitingDlg(QWidget *parent)
    : CBaseScaleDlg(parent, false),
      ui(new Ui::CWaitingDlg)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    m_pMovie = new QMovie();
    m_qstrGifPath = QStringLiteral(":/resources/images/loading.gif");
    views::CWidgetUtils::setStyle(this, QStringLiteral(":/resources/qss/waiting-dlg.qss"));
    setWindowOpacity(0.7);
}

CWaitingDlg::~CWaitingDlg()
{
    qDebug() << "~CWaitingDlg";
    // The label must let go of the movie before the movie is deleted, and both before the form.
    ui->m_pLblDisplay->setMovie(nullptr);
    delete m_pMovie;
    m_pMovie = nullptr;
    delete ui;
    qDebug() << "done";
}

void CWaitingDlg::showEvent(QShowEvent *event)
{
    qDebug() << "CWaitingDlg::showEvent";
    CBaseScaleDlg::showEvent(event);
    m_pMovie->setFileName(m_qstrGifPath);
    // The picture is drawn larger than it is shown; scaling it down keeps its dots sharp.
    m_pMovie->setScaledSize(ui->m_pLblDisplay->size());
    ui->m_pLblDisplay->setMovie(m_pMovie);
    m_pMovie->start();
}

void CWaitingDlg::hideEvent(QHideEvent *event)
{
    qDebug() << "CWaitingDlg::hideEvent";
    m_pMovie->stop();
    // Clearing also detaches the movie, which is why showEvent() sets it on the label again.
    ui->m_pLblDisplay->clear();
    CBaseScaleDlg::hideEvent(event);
}

} // namespace views
} // namespace zv_app

/*
 * Plays the animation and shows the text laid over a web host during a load. A single QMovie
 * serves the form for its whole life: updateScale takes it off the label, resizes it and puts it
 * back, while setText changes the text alone. The resize and show handlers add nothing but a log
 * line with the geometry.
 */
#include "views/web/cwebbrowserloadingform.h"

#include "ui_cwebbrowserloadingform.h"

#include <QDebug>
#include <QMovie>

namespace zv_app {
namespace views {

namespace {
const char kLoadingAnimation[] = ":/resources/images/loading.gif";
} // namespace

CWebBrowserLoadingForm::CWebBrowserLoadingForm(QWidget *parent)
    : QWidget(parent),
      m_pUi(new Ui::CWebBrowserLoadingForm)
{
    m_pUi->setupUi(this);
    m_pMovie = new QMovie(QString::fromLatin1(kLoadingAnimation), QByteArray(), this);
    connect(m_pMovie, &QMovie::frameChanged, this, &CWebBrowserLoadingForm::movieFrameChanged);
    // The picture is drawn larger than it is shown; scaling it down keeps its dots sharp.
    m_pMovie->setScaledSize(QSize(70, 70));
    m_pUi->label_laodgif->setMovie(m_pMovie);
    m_pMovie->start();
    m_pUi->label_text->setStyleSheet(QStringLiteral("font-size: 12px;"));
}

CWebBrowserLoadingForm::~CWebBrowserLoadingForm()
{
    // Frees the generated form object alone; the movie is a child of this widget and is deleted
    // with it.
    delete m_pUi;
}

void CWebBrowserLoadingForm::updateScale(double scale)
{
    m_layoutRecorder.recordBaseSize(width(), height(), this);
    m_pMovie->stop();
    // The label lets go of the stopped movie before the layout is scaled, so no frame of the old
    // size plays meanwhile; setMovie below attaches it again.
    m_pUi->label_laodgif->clear();
    m_layoutRecorder.applyScaleOptionalResize(scale, this, false);
    m_pUi->label_text->setStyleSheet(QStringLiteral("font-size: %1px;").arg(int(12 * scale)));
    // A scale of 1.5 gives an animation of 105 by 105 px and 18 px text; fractions are cut off.
    const int side = int(70 * scale);
    m_pMovie->setFileName(QString::fromLatin1(kLoadingAnimation));
    m_pMovie->setScaledSize(QSize(side, side));
    m_pUi->label_laodgif->setFixedSize(side, side);
    m_pUi->label_laodgif->setMovie(m_pMovie);
    m_pMovie->start();
}

void CWebBrowserLoadingForm::setText(const QString &text)
{
    m_pUi->label_text->setText(text);
}

QString CWebBrowserLoadingForm::text() const
{
    return m_pUi->label_text->text();
}

QSize CWebBrowserLoadingForm::animationSize() const
{
    return m_pMovie->scaledSize().isValid() ? m_pMovie->scaledSize() : m_pUi->label_laodgif->size();
}

QString CWebBrowserLoadingForm::textStyle() const
{
    return m_pUi->label_text->styleSheet();
}

void CWebBrowserLoadingForm::movieFrameChanged(int) { }

void CWebBrowserLoadingForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    qDebug() << "CWebBrowserLoadingForm geometry:" << geometry();
}

void CWebBrowserLoadingForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    qDebug() << "CWebBrowserLoadingForm shown, geometry:" << geometry();
}

} // namespace views
} // namespace zv_app

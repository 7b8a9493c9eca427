/*
 * A fixed-size square window that shows one icon and emits signal_clicked when the mouse is
 * released on it. Its size and style are applied in onScreenChanged, which runs at construction
 * and again when setPlacementScale brings a new scale. A placement scale, once given, takes
 * precedence over the scale factor held by the base class.
 */
#include "views/chat/cpopupbutton.h"

#include "views/chat/cchatemoji.h"

#include "helpers/coperatingsystem.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOption>

namespace zv_app {
namespace views {

CPopUpButton::CPopUpButton(QWidget *parent)
    : CBaseScaleDlg(parent, true)
{
    CChatEmoji::initResources();
    setObjectName(QStringLiteral("CPopUpButton"));
    m_bCenterOnFirstShow = false;
    const helpers::COperatingSystem::OSType os = helpers::COperatingSystem::instance()->getOSType();
    // On UOS and NFS_China the window keeps the flags and opaque background it got from the base
    // class.
    if (os != helpers::COperatingSystem::UOS && os != helpers::COperatingSystem::NFS_China) {
        setAttribute(Qt::WA_TranslucentBackground);
        setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::SplashScreen);
    }
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *image = new QWidget(this);
    image->setObjectName(QStringLiteral("imgWidget"));
    layout->addWidget(image);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kBaseSize, kBaseSize);
    // The base size has to be recorded before onScreenChanged, which scales from it.
    m_scaleRecorder.recordBaseSize(kBaseSize, kBaseSize, this);
    onScreenChanged();
}

void CPopUpButton::setPlacementScale(double scale)
{
    if (scale <= 0)
        scale = 1.0;
    // Both values must match to skip the work, so a scale factor that has drifted from the
    // placement scale is put right. m_dPlacementScale starts at 0, so the first call goes through.
    if (qFuzzyCompare(scale, m_dPlacementScale) && qFuzzyCompare(scale, m_dScaleFactor))
        return;
    m_dPlacementScale = scale;
    onScreenChanged();
}

void CPopUpButton::mouseReleaseEvent(QMouseEvent *event)
{
    CBaseScaleDlg::mouseReleaseEvent(event);
    // Emitted after the base class has handled the event, and for any mouse button.
    emit signal_clicked();
}

void CPopUpButton::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void CPopUpButton::resizeEvent(QResizeEvent *event)
{
    qDebug() << "CPopUpButton::resizeEvent"
             << "size: " << size();
    CBaseScaleDlg::resizeEvent(event);
}

void CPopUpButton::showEvent(QShowEvent *event)
{
    setAttribute(Qt::WA_Mapped);
    CBaseScaleDlg::showEvent(event);
}

void CPopUpButton::onScreenChanged()
{
    // Until the owner gives a placement scale, the 0 here leaves the inherited factor in use.
    if (m_dPlacementScale > 0)
        m_dScaleFactor = m_dPlacementScale;
    const double s = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    setStyleSheet(QString());
    // The first rule also matches the inner image widget. The more specific #imgWidget rule makes
    // that one transparent, so the dark tint is not laid on twice.
    setStyleSheet(QStringLiteral("QWidget{background-color:rgba(0,0,0,0.6);border-radius:2px;}"
                                 "#imgWidget{image:url(:/resources/images/chat/icon_shortcuts.svg);"
                                 "background:transparent;}"));
    m_scaleRecorder.applyScaleFixedSize(s, this);
}

} // namespace views
} // namespace zv_app

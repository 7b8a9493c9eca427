/*
 * Frames the settings form in a window of its own: a fixed-height title bar with a close button
 * sits over a body area that holds one CSettingsForm. Calls from the openers go down to the form,
 * and the form's site-name signals come back up and are emitted again here, so an opener need not
 * connect to the form itself. Moves and scale changes are passed down too, because the form's
 * waiting dialog is placed in screen coordinates and has to be moved along. Closing stops the
 * previews and hides the window, so the form is still there for the next show.
 */
#include "views/settings/ccontainersettingsformwidget.h"

#include "views/settings/csettingsform.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

namespace {
const char kSettingsContainerStyle[] = ":/resources/qss/container-settings-form-widget.qss";
}

CContainerSettingsFormWidget::CContainerSettingsFormWidget(QWidget *parent)
    : CBaseScaleDlg(parent, false)
{
    // Has to come first: it creates verticalLayout_2, which takes the form below, and the close
    // button that is connected after it.
    setupUi();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::Tool);
    m_pSettingsForm = new CSettingsForm(this);
    verticalLayout_2->addWidget(m_pSettingsForm);
    connect(m_pBtnClose, &QPushButton::clicked, this, &CContainerSettingsFormWidget::closeTheWindow);
    // Signal-to-signal connections: the window emits its own signal of the same name whenever the
    // form emits, with no slot in between.
    connect(m_pSettingsForm, &CSettingsForm::signal_sitenamefontsize_changed, this,
            &CContainerSettingsFormWidget::signal_sitenamefontsize_changed);
    connect(m_pSettingsForm, &CSettingsForm::signalSiteNameModeChange, this,
            &CContainerSettingsFormWidget::signalSiteNameModeChange);
    connect(m_pSettingsForm, &CSettingsForm::signalSiteNameSizeChange, this,
            &CContainerSettingsFormWidget::signalSiteNameSizeChange);
    connect(m_pSettingsForm, &CSettingsForm::signalSiteNamePositionChange, this,
            &CContainerSettingsFormWidget::signalSiteNamePositionChange);
    connect(m_pSettingsForm, &CSettingsForm::signalSiteNameColorChange, this,
            &CContainerSettingsFormWidget::signalSiteNameColorChange);
    connect(m_pSettingsForm, &CSettingsForm::signalSiteNameTransparentChange, this,
            &CContainerSettingsFormWidget::signalSiteNameTransparentChange);
}

CContainerSettingsFormWidget::~CContainerSettingsFormWidget()
{
    qInfo() << "CContainerSettingsFormWidget::~CContainerSettingsFormWidget";
}

void CContainerSettingsFormWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CContainerSettingsFormWidget"));
    // Size at scale 1.0; onScreenChanged() applies other scales through the recorder.
    resize(928, 667);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    // The margin of one pixel leaves a strip of the window itself visible around its contents,
    // where a border can show.
    verticalLayout->setContentsMargins(1, 1, 1, 1);
    Titlebar = new QFrame(this);
    Titlebar->setObjectName(QStringLiteral("Titlebar"));
    Titlebar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Equal minimum and maximum heights pin the bar at 32 pixels, so extra window height goes to
    // the body.
    Titlebar->setMinimumSize(0, 32);
    Titlebar->setMaximumSize(16777215, 32);
    Titlebar->setFrameShape(QFrame::StyledPanel);
    Titlebar->setFrameShadow(QFrame::Raised);
    auto *bar = new QHBoxLayout(Titlebar);
    bar->setObjectName(QStringLiteral("horizontalLayout"));
    bar->setSpacing(0);
    bar->setContentsMargins(0, 0, 0, 0);
    widget_bar = new QWidget(Titlebar);
    widget_bar->setObjectName(QStringLiteral("widget_bar"));
    widget_bar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    widget_bar->setFixedWidth(320);
    auto *left = new QHBoxLayout(widget_bar);
    left->setObjectName(QStringLiteral("horizontalLayout_2"));
    left->setSpacing(0);
    left->setContentsMargins(16, 0, 0, 0);
    titleName = new QLabel(widget_bar);
    titleName->setObjectName(QStringLiteral("titleName"));
    titleName->setAlignment(Qt::AlignCenter);
    left->addWidget(titleName);
    left->addItem(new QSpacerItem(237, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bar->addWidget(widget_bar);
    bar->addItem(new QSpacerItem(590, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pBtnClose = new QPushButton(Titlebar);
    m_pBtnClose->setObjectName(QStringLiteral("m_pBtnClose"));
    m_pBtnClose->setFixedSize(28, 28);
    m_pBtnClose->setCursor(Qt::PointingHandCursor);
    bar->addWidget(m_pBtnClose);
    verticalLayout->addWidget(Titlebar);
    m_pWidgetMain = new QWidget(this);
    m_pWidgetMain->setObjectName(QStringLiteral("m_pWidgetMain"));
    verticalLayout_2 = new QVBoxLayout(m_pWidgetMain);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout->addWidget(m_pWidgetMain);
    retranslateUi();
}

void CContainerSettingsFormWidget::retranslateUi()
{
    titleName->setText(QCoreApplication::translate("CContainerSettingsFormWidget", "Settings"));
    m_pBtnClose->setText(QString());
}

// Renews only the window's own texts; the form has slotOnLanguageChanged() for its texts. The base
// class still gets every change event, whatever its type.
void CContainerSettingsFormWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    CBaseScaleDlg::changeEvent(event);
}

void CContainerSettingsFormWidget::closeTheWindow()
{
    qInfo() << "CContainerSettingsFormWidget::closeTheWindow";
    // The previews stop before the window is hidden, so a closed window leaves no local preview
    // running.
    if (m_pSettingsForm)
        m_pSettingsForm->stopLocalPreview();
    // Emitted while the window is still visible. A directly connected slot must not delete the
    // window on the spot, as hide() still runs on it afterwards.
    emit closeWindow();
    hide();
}

void CContainerSettingsFormWidget::setCurrentPage(int index)
{
    if (m_pSettingsForm)
        m_pSettingsForm->setCurrentPage(index);
}

void CContainerSettingsFormWidget::showPage(int index)
{
    // Only a hidden window is moved, so choosing a page in an open one leaves it where the user
    // put it. The move comes before show() because showEvent() then centres the window. If no
    // screen contains the pointer, screenAt() gives null and the old position stands.
    if (!isVisible()) {
        if (QScreen *screen = QGuiApplication::screenAt(QCursor::pos()))
            move(screen->geometry().topLeft());
    }
    setCurrentPage(index);
    show();
}

void CContainerSettingsFormWidget::centerOnScreen()
{
    centerWindowOnScreen(nullptr);
}

void CContainerSettingsFormWidget::activateWebreportDetailsDlg()
{
    if (m_pSettingsForm)
        m_pSettingsForm->activateWebreportDetailsDlg();
}

void CContainerSettingsFormWidget::disconnectDeliverFrame()
{
    if (m_pSettingsForm)
        m_pSettingsForm->disconnectDeliverFrame();
}

void CContainerSettingsFormWidget::deliverFrame(int id, zv::engine::ZVFrame &frame)
{
    if (m_pSettingsForm)
        m_pSettingsForm->deliverFrame(id, frame);
}

void CContainerSettingsFormWidget::deliverImage(int id, QImage image)
{
    if (m_pSettingsForm)
        m_pSettingsForm->deliverImage(id, image);
}

void CContainerSettingsFormWidget::moveEvent(QMoveEvent *event)
{
    // Move events can arrive while the constructor is still running, before the form exists, hence
    // the null check after the base class has handled the event.
    CBaseScaleDlg::moveEvent(event);
    if (m_pSettingsForm)
        m_pSettingsForm->updateWaitngDlgPos();
}

void CContainerSettingsFormWidget::showEvent(QShowEvent *event)
{
    // Passes the recorder the size the window has on entry, before the base class and the centring
    // get to act on it.
    m_recorder.recordBaseSize(width(), height(), this);
    CBaseScaleDlg::showEvent(event);
    centerWindowOnScreen(nullptr);
}

void CContainerSettingsFormWidget::onScreenChanged()
{
    qInfo() << "CContainerSettingsFormWidget::onScreenChanged" << getScaleFactor();
    // The old sheet is dropped first, so that the form and the window are styled afresh for the
    // new scale and not on top of the former rules.
    setStyleSheet(QString());
    // A factor that is zero or negative counts as 1.0, so the form and the recorder both receive a
    // usable scale.
    const double scale = getScaleFactor() > 0 ? getScaleFactor() : 1.0;
    if (m_pSettingsForm)
        m_pSettingsForm->updateQss(scale);
    loadStyleSheet(QString::fromLatin1(kSettingsContainerStyle));
    m_recorder.applyScale(scale, this);
    setDragWidget(Titlebar);
    // Comes last because the steps above may have resized the form, and the waiting dialog copies
    // the position and size of the area it covers.
    if (m_pSettingsForm)
        m_pSettingsForm->updateWaitngDlgPos();
}

} // namespace views
} // namespace zv_app

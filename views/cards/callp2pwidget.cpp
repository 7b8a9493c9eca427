/*
 * Builds a frameless, always-on-top card with a picture, a name and a hang-up button, and keeps it
 * styled and scaled. The constructor builds the form, connects it and then records its base size,
 * from which updateQss works out later scales. The picture path comes from the call controller
 * when a download ends; both that slot and updateQss finish in updateHeadImage, which redraws the
 * picture. The button and the mouse handlers only emit signals, so acting on them is left to
 * whoever is connected.
 */
#include "views/cards/callp2pwidget.h"
#include "views/base/cuienvironment.h"

#include "models/call/ccallcontroller.h"
#include "views/base/cwidgetutils.h"
#include "views/cards/callcardbuilder.h"
#include "views/cards/callcardresources.h"

#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

namespace {
const char kCallP2pStyleSheet[] = ":/resources/qss/call-p2p-widget.qss";
const char kP2pDefaultHeadImage[] = ":/resources/images/layout-operationbar/icon_noselect.png";
} // namespace

CallP2pWidget::CallP2pWidget(QWidget *parent)
    : CBaseScaleWgt(parent)
{
    initCallCardResources();
    setupUi();
    setAttribute(Qt::WA_DeleteOnClose, false);
    // On Windows Qt honours this attribute only for a frameless window, so it depends on the flag
    // set just below.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Lets move events arrive with no mouse button held, so sigMouseMove also fires on plain
    // hovering.
    setAttribute(Qt::WA_MouseTracking);
    connect(m_pHangUpBtn, &QPushButton::clicked, this, &CallP2pWidget::slotOnHangUpBtnClicked);
    connect(models::CCallController::instance(), &models::CCallController::signal_downloadFinished, this,
            &CallP2pWidget::slot_downloadFinished);
    m_scaleRecorder.recordBaseSize(kBaseWidth, kBaseHeight, this);
}

CallP2pWidget::~CallP2pWidget()
{
    qInfo() << "zv_app::views::CallP2pWidget::~CallP2pWidget";
}

void CallP2pWidget::setupUi()
{
    setObjectName(QStringLiteral("CallP2pWidget"));
    setAttribute(Qt::WA_StyledBackground);
    resize(kBaseWidth, kBaseHeight);
    setMaximumSize(4096, 3112);
    setWindowTitle(CUiEnvironment::productName());
    // The expanding spacers at the top and bottom share the spare height, which keeps the picture,
    // name and button centred as a block.
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout_3"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));

    m_pHeadImg = CallCardBuilder::addPictureRow(column, this, "widget_2", "m_pHeadImg");
    column->addItem(new QSpacerItem(20, 8, QSizePolicy::Minimum, QSizePolicy::Fixed));

    m_pName = new QLabel(this);
    m_pName->setObjectName(QStringLiteral("m_pName"));
    m_pName->setMinimumHeight(45);
    m_pName->setAlignment(Qt::AlignCenter);
    column->addWidget(m_pName);
    column->addItem(new QSpacerItem(20, 192, QSizePolicy::Minimum, QSizePolicy::Fixed));

    m_pHangUpBtn = CallCardBuilder::addButtonRow(column, this, "widget", {"m_pHangUpBtn"}).at(0);
    column->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void CallP2pWidget::setName(QString name)
{
    m_pName->setText(name);
}

void CallP2pWidget::slotOnHangUpBtnClicked()
{
    qInfo() << "zv_app::views::CallP2pWidget::slotOnHangUpBtnClicked";
    emit sigHangUp();
}

// Stores whatever path the controller gives; a blank one is fine, since shownImagePath then picks
// the default picture.
void CallP2pWidget::slot_downloadFinished()
{
    m_strHeadImagePath = models::CCallController::instance()->getP2pImgPath();
    updateHeadImage();
}

// A scale of zero or less counts as 1.0. The picture is redrawn last because it is drawn to the
// label's size, which the style sheet and the scaling may just have changed.
void CallP2pWidget::updateQss(double scale)
{
    m_dScale = scale > 0 ? scale : 1.0;
    setStyleSheet(QString());
    CWidgetUtils::setStyleWithScale(this, QLatin1String(kCallP2pStyleSheet), m_dScale);
    m_scaleRecorder.applyScaleOptionalResize(m_dScale, this, false);
    updateHeadImage();
}

QString CallP2pWidget::shownImagePath() const
{
    return m_strHeadImagePath.trimmed().isEmpty() ? QString::fromLatin1(kP2pDefaultHeadImage) : m_strHeadImagePath;
}

void CallP2pWidget::updateHeadImage()
{
    CWidgetUtils::drawRoundImageOnLabel(m_pHeadImg, shownImagePath(), m_pHeadImg->width(), m_pHeadImg->height());
}

void CallP2pWidget::mouseMoveEvent(QMouseEvent *event)
{
    CBaseScaleWgt::mouseMoveEvent(event);
    // The event belongs to Qt and lives only while it is being handled, so receivers must be
    // connected directly and must not keep the pointer. The same holds for press and release.
    emit sigMouseMove(event);
}

void CallP2pWidget::mousePressEvent(QMouseEvent *event)
{
    CBaseScaleWgt::mousePressEvent(event);
    emit sigMousePress(event);
}

void CallP2pWidget::mouseReleaseEvent(QMouseEvent *event)
{
    CBaseScaleWgt::mouseReleaseEvent(event);
    emit sigMouseRelease(event);
}

} // namespace views
} // namespace zv_app

/*
 * Shows a ringing call and turns the clicks on its two round buttons into sigAnswer and sigHangUp.
 * The owner fills the card with setInviteInfo and opens it with toShow, which arms both buttons; a
 * button's slot disarms it before emitting. The caller's picture arrives separately:
 * slot_downloadFinished stores its path, and updateHeadImage draws whichever picture
 * shownImagePath chooses. A scale change applies the style sheet and the sizes anew and then
 * redraws that picture.
 */
#include "views/cards/callinvitewidget.h"

#include "helpers/cappconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "views/base/cwidgetutils.h"
#include "views/cards/callcardbuilder.h"
#include "views/cards/callcardresources.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

namespace {
const char kCallInviteStyleSheet[] = ":/resources/qss/call-invite-widget.qss";
const char kInviteDefaultHeadImage[] = ":/resources/images/layout-operationbar/icon_noselect.png";

} // namespace

CallInviteWidget::CallInviteWidget(QWidget *parent)
    : CBaseScaleWgt(parent)
{
    // Must come before the style sheet is loaded, because the sheet's path lies in the resources.
    initCallCardResources();
    setupUi();
    CWidgetUtils::setStyleWithScale(this, QLatin1String(kCallInviteStyleSheet), scale());
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    connect(m_pAnswerButton, &QPushButton::clicked, this, &CallInviteWidget::slotOnAnswerAction);
    connect(m_pHangUpButton, &QPushButton::clicked, this, &CallInviteWidget::slotOnHangUpAction);
    connect(models::CCallController::instance(), &models::CCallController::signal_downloadFinished, this,
            &CallInviteWidget::slot_downloadFinished);
}

CallInviteWidget::~CallInviteWidget()
{
    qInfo() << "zv_app::views::CallInviteWidget::~CallInviteWidget";
}

void CallInviteWidget::setupUi()
{
    setObjectName(QStringLiteral("CallInviteWidget"));
    resize(kBaseWidth, kBaseHeight);
    setMaximumSize(4096, 3112);
    setWindowTitle(QString());
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setContentsMargins(0, 0, 0, 0);
    m_pCallBg = new QWidget(this);
    m_pCallBg->setObjectName(QStringLiteral("callBg"));
    m_pCallBg->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(m_pCallBg);

    auto *column = new QVBoxLayout(m_pCallBg);
    column->setObjectName(QStringLiteral("verticalLayout_4"));
    column->setSpacing(0);
    // Together with the equal spacer at the end of the column this shares the spare height, so the
    // parts stay in the middle.
    column->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));

    m_pHeadImg = CallCardBuilder::addPictureRow(column, m_pCallBg, "verticalWidgetImg", "headImg");
    column->addItem(new QSpacerItem(20, 8, QSizePolicy::Minimum, QSizePolicy::Fixed));

    auto *texts = new QWidget(m_pCallBg);
    texts->setObjectName(QStringLiteral("verticalWidgetLabel"));
    auto *textLayout = new QVBoxLayout(texts);
    textLayout->setObjectName(QStringLiteral("verticalLayout_5"));
    textLayout->setSpacing(8);
    textLayout->setContentsMargins(60, 0, 60, 0);
    m_pInviter = new QLabel(texts);
    m_pInviter->setObjectName(QStringLiteral("inviter"));
    m_pInviter->setMinimumHeight(45);
    m_pInviter->setAlignment(Qt::AlignCenter);
    m_pInviteInfo = new QLabel(texts);
    m_pInviteInfo->setObjectName(QStringLiteral("inviteInfo"));
    m_pInviteInfo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_pInviteInfo->setFixedHeight(35);
    m_pInviteInfo->setAlignment(Qt::AlignCenter);
    textLayout->addWidget(m_pInviter);
    textLayout->addWidget(m_pInviteInfo);
    column->addWidget(texts);

    m_pWave = CallCardBuilder::addWave(column, m_pCallBg);
    const QList<QPushButton *> buttons =
        CallCardBuilder::addButtonRow(column, m_pCallBg, "verticalWidget", {"hangUpButton", "answerButton"}, 64);
    // The positions follow the names passed to addButtonRow: hang up is first, on the left in a
    // left-to-right layout, and answer second. Changing that list means changing these indexes.
    m_pHangUpButton = buttons.at(0);
    m_pAnswerButton = buttons.at(1);
    column->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

// Tells the scale the recorder holds, not the one the window asks for; a value that is not
// positive is reported as 1.0.
double CallInviteWidget::appliedScale() const
{
    return m_scaleRecorder.scale() > 0 ? m_scaleRecorder.scale() : 1.0;
}

void CallInviteWidget::toShow()
{
    qInfo() << "zv_app::views::CallInviteWidget::toShow";
    // Without this call both buttons ignore clicks, because the flags start as false.
    m_bCanAnswer = true;
    m_bCanHangUp = true;
    show();
}

void CallInviteWidget::setInviteInfo(bool isP2p, QString inviter, QString meetingNumber)
{
    // Stored before updateHeadImage runs, since shownImagePath picks the picture by it.
    m_bIsP2p = isP2p;
    m_pInviter->setVisible(true);
    m_pInviter->setText(inviter);
    if (isP2p) {
        m_pInviteInfo->setText(tr("is inviting you"));
    } else {
        helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
        // The number is left out only when a configuration exists and turns it off; without a
        // configuration it is shown, so 123 gives "is inviting you to join the meeting 123".
        if (!app || app->getShowDialingNumber())
            m_pInviteInfo->setText(tr("is inviting you to join the meeting %1").arg(meetingNumber));
        else
            m_pInviteInfo->setText(tr("is inviting you to join the meeting"));
    }
    updateHeadImage();
}

void CallInviteWidget::slotOnAnswerAction()
{
    qInfo() << "can answer:" << m_bCanAnswer;
    if (!m_bCanAnswer)
        return;
    // Cleared before the signal, so a click handled while the receivers still run finds the button
    // disarmed. The hang-up flag is separate and stays as it was.
    m_bCanAnswer = false;
    // Silences the button alone: sigAnswer is the card's own signal and still gets out.
    m_pAnswerButton->blockSignals(true);
    emit sigAnswer();
    m_pAnswerButton->blockSignals(false);
}

void CallInviteWidget::slotOnHangUpAction()
{
    // Declining twice would reach the engine twice for one ring; one decline per ring.
    qInfo() << "slotOnHangUpAction, can hang up:" << m_bCanHangUp;
    if (!m_bCanHangUp)
        return;
    m_bCanHangUp = false;
    m_pHangUpButton->blockSignals(true);
    emit sigHangUp();
    m_pHangUpButton->blockSignals(false);
}

// The path is stored for any kind of call, but it is shown only while the card is set to a
// person-to-person one.
void CallInviteWidget::slot_downloadFinished()
{
    m_strHeadImagePath = models::CCallController::instance()->getP2pImgPath();
    updateHeadImage();
}

// A path of nothing but spaces counts as no picture; any other is returned untrimmed.
QString CallInviteWidget::shownImagePath() const
{
    // A caller without a downloaded picture gets the built-in one, never the previous caller's face.
    if (m_bIsP2p && !m_strHeadImagePath.trimmed().isEmpty())
        return m_strHeadImagePath;
    return QString::fromLatin1(kInviteDefaultHeadImage);
}

// The picture is drawn for the label's present size, so this has to run again after each change of
// that size.
void CallInviteWidget::updateHeadImage()
{
    const QString path = shownImagePath();
    CWidgetUtils::drawRoundImageOnLabel(m_pHeadImg, path, m_pHeadImg->width(), m_pHeadImg->height());
}

// The old sheet is dropped and the scaled one loaded first, then the recorder applies the scale to
// the base size of 1280 x 740.
void CallInviteWidget::onScreenChanged()
{
    qInfo() << "CallInviteWidget onScreenChanged:" << scale();
    setStyleSheet(QString());
    CWidgetUtils::setStyleWithScale(this, QLatin1String(kCallInviteStyleSheet), scale());
    m_scaleRecorder.recordBaseSize(kBaseWidth, kBaseHeight, this);
    m_scaleRecorder.applyScaleOptionalResize(scale(), this, false);
    // The picture label changed size: the round picture is drawn again to fit it.
    updateHeadImage();
}

void CallInviteWidget::moveEvent(QMoveEvent *event)
{
    m_scaleRecorder.recordBaseSize(width(), height(), this);
    CBaseScaleWgt::moveEvent(event);
}

} // namespace views
} // namespace zv_app

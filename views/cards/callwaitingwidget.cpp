/*
 * Shows either a meeting number or a queue position above a wave animation and a hang-up button.
 * Two labels share one place in the column, and the text setters decide which of them is visible.
 * The form's base size is recorded once, on the first move event or screen change, whichever comes
 * first, and onScreenChanged then restyles and rescales from that recording. The button only leads
 * to sigHangUp.
 */
#include "views/cards/callwaitingwidget.h"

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
const char kCallWaitingStyleSheet[] = ":/resources/qss/call-waiting-widget.qss";

// Both number labels get the same fixed height of 45, so swapping one for the other doesn't shift
// the waves and the button below.
QLabel *numberLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    label->setMinimumSize(0, 45);
    label->setMaximumSize(QWIDGETSIZE_MAX, 45);
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

CallWaitingWidget::CallWaitingWidget(QWidget *parent)
    : CBaseScaleWgt(parent)
{
    initCallCardResources();
    setupUi();
    CWidgetUtils::setStyleWithScale(this, QLatin1String(kCallWaitingStyleSheet), scale());
    // Reused for every call: a close from the window manager must only hide it (the owner keeps its pointer).
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Adds only the frameless hint and leaves the window type as it was, unlike the other cards
    // here, which turn themselves into tool or always-on-top windows.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    connect(m_pBtnHangup, &QPushButton::clicked, this, &CallWaitingWidget::slotOnHangUpAction);
}

CallWaitingWidget::~CallWaitingWidget()
{
    qInfo() << "zv_app::views::CallWaitingWidget::~CallWaitingWidget";
}

void CallWaitingWidget::setupUi()
{
    setObjectName(QStringLiteral("CallWaitingWidget"));
    resize(kBaseWidth, kBaseHeight);
    setMaximumSize(4096, 3112);
    setWindowTitle(QString());
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    // Fills the card edge to edge, as the outer layout has no margins, and carries the rest of the
    // form.
    m_pBg = new QWidget(this);
    m_pBg->setObjectName(QStringLiteral("bg"));
    m_pBg->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(m_pBg);

    auto *column = new QVBoxLayout(m_pBg);
    column->setObjectName(QStringLiteral("verticalLayout_6"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *numbers = new QWidget(m_pBg);
    numbers->setObjectName(QStringLiteral("verticalWidgetNumber"));
    auto *numbersLayout = new QVBoxLayout(numbers);
    numbersLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    numbersLayout->setSpacing(0);
    numbersLayout->setContentsMargins(0, 0, 0, 0);
    m_pMeetingNumber = numberLabel(numbers, "meetingNumber");
    m_pPeopleNumber = numberLabel(numbers, "peopleNumber");
    numbersLayout->addWidget(m_pMeetingNumber);
    numbersLayout->addWidget(m_pPeopleNumber);
    column->addWidget(numbers);

    m_pWave = CallCardBuilder::addWave(column, m_pBg);
    m_pBtnHangup = CallCardBuilder::addButtonRow(column, m_pBg, "verticalWidget", {"m_pBtnHangup"}).at(0);
    column->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

double CallWaitingWidget::appliedScale() const
{
    // Reads the scale the recorder last applied, not the current factor from scale(): the two can
    // differ until onScreenChanged has run. A recorder value of zero or less reads as 1.0.
    return m_scaleRecorder.scale() > 0 ? m_scaleRecorder.scale() : 1.0;
}

void CallWaitingWidget::slotOnHangUpAction()
{
    emit sigHangUp();
}

// Blank text doesn't switch labels but is still written, so an empty string clears the number
// while a visible queue text stays in view.
void CallWaitingWidget::onSetMeetingNumber(QString s)
{
    if (!s.trimmed().isEmpty()) {
        m_pMeetingNumber->show();
        m_pPeopleNumber->hide();
    }
    m_pMeetingNumber->setText(s);
}

void CallWaitingWidget::onSetPeopleNumber(QString s)
{
    if (s.trimmed().isEmpty()) {
        // Clearing the queue text leaves whichever label the last non-empty text chose.
        m_pPeopleNumber->setText(QString());
        return;
    }
    m_pMeetingNumber->hide();
    m_pPeopleNumber->show();
    // For "3" the untranslated result is "Waiting...# 3 now". The pieces are translated
    // separately, so the number stays between them in every language.
    m_pPeopleNumber->setText(tr("Waiting...# ") + s + tr(" now"));
}

void CallWaitingWidget::onScreenChanged()
{
    qInfo() << "CallWaitingWidget onScreenChanged:" << scale();
    setStyleSheet(QString());
    CWidgetUtils::setStyleWithScale(this, QLatin1String(kCallWaitingStyleSheet), scale());
    // Matters only if no move event came earlier; otherwise the first recording stands. It has to
    // come before the scaling, which starts from the recorded form.
    m_scaleRecorder.recordBaseSize(kBaseWidth, kBaseHeight, this);
    m_scaleRecorder.applyScaleOptionalResize(scale(), this, false);
}

// Qt also delivers a pending move event when a widget is first shown, so the form is normally
// recorded by then without the owner having to ask.
void CallWaitingWidget::moveEvent(QMoveEvent *event)
{
    // The recorder keeps only its first recording: the form as built, before any scale touched it.
    m_scaleRecorder.recordBaseSize(width(), height(), this);
    CBaseScaleWgt::moveEvent(event);
}

} // namespace views
} // namespace zv_app

/*
 * Places a clear button and a send link inside the line edit and runs the countdown that follows a
 * request. Clicking the link starts a repeating timer and swaps the link for a tip with the
 * seconds left; when the count reaches zero the link comes back. The clear button depends on two
 * things, text and focus, so updateButtons is called whenever either may have changed.
 */
#include "custom_controls/cverificationcodelineedit.h"

#include "custom_controls/cclickedlabel.h"
#include "views/base/cuienvironment.h"
#include "helpers/cpalette.h"

#include <QDebug>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>

using zv_app::helpers::CPalette;

namespace zv_app {
namespace custom_controls {

namespace {
const char kVerificationClearStyle[] =
    "#m_pushButton{background-color: @white; image: url(:/resources/images/login/del.svg); "
    "border: none;} #m_pushButton:hover{image: url(:/resources/images/login/del-hover.svg);}";
}

CVerificationCodeLineEdit::CVerificationCodeLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    m_pSpacer = new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pushButton = new QPushButton(this);
    m_pushButton->setObjectName(QStringLiteral("m_pushButton"));
    m_pushButton->setFixedSize(16, 16);
    m_pushButton->setCursor(Qt::PointingHandCursor);
    m_pLblSendCode = new CClickedLabel(this);
    m_pLblSendCode->setObjectName(QStringLiteral("m_pLblSendCode"));
    m_pLblSendCode->setText(tr("Send Code"));
    m_pLblSendCode->setCursor(Qt::PointingHandCursor);
    m_pLblSendCode->setContentsMargins(8, 0, 0, 0);
    m_pLblSendCode->setFixedWidth(120);
    m_pLblResendCodeTip = new QLabel(this);
    m_pLblResendCodeTip->setObjectName(QStringLiteral("m_pLblResendCodeTip"));
    m_pLblResendCodeTip->setContentsMargins(8, 0, 0, 0);
    m_pLblResendCodeTip->setFixedWidth(120);
    m_pLblResendCodeTip->hide();
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(8, 0, 8, 0);
    // The spacer pushes the controls to the right. Hidden widgets take no room in the layout, so
    // link and tip can share the same place.
    layout->addItem(m_pSpacer);
    layout->addWidget(m_pushButton);
    layout->addWidget(m_pLblSendCode);
    layout->addWidget(m_pLblResendCodeTip);

    connect(this, &QLineEdit::textChanged, this, &CVerificationCodeLineEdit::slot_textChanged);
    connect(m_pushButton, &QPushButton::clicked, this, &CVerificationCodeLineEdit::slot_clear);
    connect(m_pLblSendCode, &CClickedLabel::clicked, this, &CVerificationCodeLineEdit::slotOnSendCode);
    // There may be no linguist object. It is known here just as a QObject, so the connection is
    // made by name and checked at run time: renaming the signal or the slot would compile and yet
    // break it.
    if (QObject *linguist = views::CUiEnvironment::linguist()) {
        connect(linguist, SIGNAL(sigLanguageChanged()), this, SLOT(slotOnLanguageChanged()));
    }
    updateButtons();
}

void CVerificationCodeLineEdit::updateButtons()
{
    // Uses the flag rather than hasFocus(), because the button must also stay while it holds the
    // focus itself.
    m_pushButton->setVisible(!text().isEmpty() && m_bFocused);
}

void CVerificationCodeLineEdit::resetState()
{
    clear();
    m_pLblSendCode->show();
    m_pLblResendCodeTip->hide();
}

void CVerificationCodeLineEdit::setScale(double scale)
{
    if (scale <= 0) {
        scale = 1.0;
    }
    // Scale 1.5 gives a 24 px button, labels 180 px wide and a 21 px font.
    const int size = static_cast<int>(16 * scale);
    m_pushButton->setFixedSize(size, size);
    m_pLblSendCode->setFixedWidth(static_cast<int>(120 * scale));
    m_pLblResendCodeTip->setFixedWidth(static_cast<int>(120 * scale));
    m_pushButton->setStyleSheet(CPalette::apply(QString::fromLatin1(kVerificationClearStyle)));
    const int font = static_cast<int>(14 * scale);
    m_pLblSendCode->setStyleSheet(
        CPalette::apply(
            QStringLiteral(
                "#m_pLblSendCode{color: @blue-600; font-size: %1px; text-align: right; padding-right: 10px;}"))
            .arg(font));
    m_pLblResendCodeTip->setStyleSheet(
        CPalette::apply(
            QStringLiteral(
                "#m_pLblResendCodeTip{color: @grey-400; font-size: %1px; text-align: right; padding-right: 10px;}"))
            .arg(font));
}

void CVerificationCodeLineEdit::updateResendCodeTip()
{
    m_pLblResendCodeTip->setText(tr("Resend in %1s").arg(m_iSecondsLeft));
}

void CVerificationCodeLineEdit::slot_textChanged(QString str)
{
    Q_UNUSED(str);
    updateButtons();
}

void CVerificationCodeLineEdit::slot_clear()
{
    clear();
    // A click may have moved the focus to the button; this returns it so that typing can go on.
    setFocus(Qt::OtherFocusReason);
}

void CVerificationCodeLineEdit::slotOnSendCode(QMouseEvent *event)
{
    Q_UNUSED(event);
    qDebug() << "CVerificationCodeLineEdit::slotOnSendCode";
    // The timer is created on the first request and reused; starting it again begins a full
    // interval.
    if (!m_pTimer) {
        m_pTimer = new QTimer(this);
        m_pTimer->setSingleShot(false);
        m_pTimer->setInterval(kTickMs);
        connect(m_pTimer, &QTimer::timeout, this, &CVerificationCodeLineEdit::slotOnTimerResendCode);
    }
    m_iSecondsLeft = kCountdownSeconds;
    updateResendCodeTip();
    m_pTimer->start();
    m_pLblSendCode->hide();
    m_pLblResendCodeTip->show();
    // Sent last, when the countdown is already running and the link hidden, so a slot finds the
    // control in its waiting state. The countdown does not wait for the outcome of the sending.
    emit sigSendVerificationCode();
}

void CVerificationCodeLineEdit::slotOnTimerResendCode()
{
    --m_iSecondsLeft;
    updateResendCodeTip();
    // Counting from 3, the ticks give 2, 1 and 0. The zero text is set but hidden within the same
    // call, so it does not get painted.
    if (m_iSecondsLeft <= 0) {
        if (m_pTimer) {
            m_pTimer->stop();
        }
        m_pLblSendCode->show();
        m_pLblResendCodeTip->hide();
    }
}

void CVerificationCodeLineEdit::slotOnLanguageChanged()
{
    m_pLblSendCode->setText(tr("Send Code"));
    // The tip is rebuilt from the counter, so a running countdown changes language without losing
    // its place.
    updateResendCodeTip();
}

void CVerificationCodeLineEdit::focusInEvent(QFocusEvent *event)
{
    // Set before updateButtons, which reads it.
    m_bFocused = true;
    updateButtons();
    QLineEdit::focusInEvent(event);
}

void CVerificationCodeLineEdit::focusOutEvent(QFocusEvent *event)
{
    // If a mouse click moved the focus to the clear button, the field still counts as focused.
    // Otherwise updateButtons would hide the button between press and release, and its click would
    // be lost.
    m_bFocused = event->reason() == Qt::MouseFocusReason && m_pushButton->hasFocus();
    updateButtons();
    clearFocus();
    QLineEdit::focusOutEvent(event);
}

} // namespace custom_controls
} // namespace zv_app

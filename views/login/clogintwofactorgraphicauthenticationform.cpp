/*
 * Runs the picture-code step of a two-factor login. A fetch asks the engine to fill a text buffer,
 * decodes it from Base64 into a pixmap and shows it scaled to the label; OK or Return then submits
 * the typed text. refreshVerifyCode() starts a new round with an empty field, whereas the change
 * button fetches a new picture and leaves the typed text alone. Showing the page fetches nothing,
 * so a caller has to ask for the first picture. Signals mark the start and end of each fetch and
 * the start of each login attempt.
 */
#include "views/login/clogintwofactorgraphicauthenticationform.h"

#include "models/settings/clinguist.h"
#include "models/engine/czvsdkmanager.h"
#include "views/base/cformcolumn.h"
#include "views/base/cwidgetutils.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace zv_app {
namespace views {

CLoginTwoFactorGraphicAuthenticationForm::CLoginTwoFactorGraphicAuthenticationForm(QWidget *parent)
    : CBaseScaleWgt(parent)
{
    setObjectName(QStringLiteral("CLoginTwoFactorGraphicAuthenticationForm"));
    CFormColumn form(this);
    QVBoxLayout *layout = form.layout();
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_pLblAccountSecurityTip = new QLabel(this);
    m_pLblAccountSecurityTip->setObjectName(QStringLiteral("m_pLblAccountSecurityTip"));
    m_pLblAccountSecurityTip->setMinimumHeight(25);
    m_pLblAccountSecurityTip->setWordWrap(true);
    layout->addWidget(m_pLblAccountSecurityTip);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setContentsMargins(0, 5, 20, 10);
    auto *pictureRow = new QWidget(this);
    pictureRow->setObjectName(QStringLiteral("verticalWidget"));
    auto *pictureLayout = new QHBoxLayout(pictureRow);
    pictureLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    pictureLayout->setContentsMargins(10, 0, 0, 1);
    m_pLblGraphicCode = new QLabel(pictureRow);
    m_pLblGraphicCode->setObjectName(QStringLiteral("m_pLblGraphicCode"));
    m_pLblGraphicCode->setMinimumSize(120, 35);
    m_pLblGraphicCode->setMaximumWidth(120);
    m_pLblGraphicCode->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pictureLayout->addWidget(m_pLblGraphicCode);
    auto *buttonColumn = new QVBoxLayout;
    buttonColumn->setObjectName(QStringLiteral("verticalLayout_3"));
    buttonColumn->setContentsMargins(10, 0, 0, 0);
    m_pBtnChangeOneGraphicCode = new QPushButton(pictureRow);
    m_pBtnChangeOneGraphicCode->setObjectName(QStringLiteral("m_pBtnChangeOneGraphicCode"));
    m_pBtnChangeOneGraphicCode->setMinimumSize(150, 30);
    m_pBtnChangeOneGraphicCode->setCursor(Qt::PointingHandCursor);
    // In a QDialog an auto-default button can be pressed by Return, which here would replace the
    // picture while the user is submitting the code.
    m_pBtnChangeOneGraphicCode->setAutoDefault(false);
    buttonColumn->addWidget(m_pBtnChangeOneGraphicCode);
    buttonColumn->addStretch(1);
    pictureLayout->addLayout(buttonColumn);
    row->addWidget(pictureRow);
    layout->addLayout(row);
    m_pEditVerificationCode = form.addField<QLineEdit>("m_pEditVerificationCode", 20);
    m_pBtnOk = form.addButton("m_pBtnOk", 40);
    form.addStretch();

    connect(m_pBtnOk, &QPushButton::clicked, this, &CLoginTwoFactorGraphicAuthenticationForm::slotOnBtnOkClicked);
    connect(m_pEditVerificationCode, &QLineEdit::returnPressed, this,
            &CLoginTwoFactorGraphicAuthenticationForm::slotOnBtnOkClicked);
    connect(m_pEditVerificationCode, &QLineEdit::textChanged, this,
            &CLoginTwoFactorGraphicAuthenticationForm::slotOnTextChanged);
    connect(m_pBtnChangeOneGraphicCode, &QPushButton::clicked, this,
            &CLoginTwoFactorGraphicAuthenticationForm::slotOnGetVerificationCode);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CLoginTwoFactorGraphicAuthenticationForm::slotOnLanguageChanged);
    slotOnLanguageChanged();
    // Disables OK from the start, as the field is empty and has not sent textChanged yet.
    slotOnTextChanged();
}

void CLoginTwoFactorGraphicAuthenticationForm::refreshVerifyCode()
{
    qInfo() << "refreshVerifyCode";
    // If the field held text, clearing it fires textChanged, which also disables OK until
    // something is typed for the new picture.
    m_pEditVerificationCode->clear();
    slotOnGetVerificationCode();
}

// Turns the engine's zero-terminated Base64 text into a picture. Empty or undecodable data gives a
// null pixmap, which the caller must test for.
QPixmap CLoginTwoFactorGraphicAuthenticationForm::pictureFromBuffer(const QByteArray &buffer)
{
    const int end = buffer.indexOf('\0');
    // Keeps only the part before the terminator: a 10-byte buffer holding "QUJD" and then zeros
    // has its first zero at 4, so 4 bytes are decoded. If there is no zero byte, the whole buffer
    // is taken as text.
    const QByteArray text = end < 0 ? buffer : buffer.left(end);
    QPixmap picture;
    picture.loadFromData(QByteArray::fromBase64(text));
    return picture;
}

void CLoginTwoFactorGraphicAuthenticationForm::slotOnGetVerificationCode()
{
    qInfo() << "get graphic code";
    m_pLblGraphicCode->clear();
    // repaint() draws at once, unlike update(), which waits for the event loop. The old picture
    // therefore disappears before the engine call below, which holds this thread until it returns.
    m_pLblGraphicCode->repaint();
    emit sigBeginGetGraphicCode();
    // Zero-filled, so if nothing is written the text is empty, the pixmap is null and the label
    // stays blank. The size passed to the engine is the size allocated here, and the two must stay
    // equal.
    QByteArray buffer(int(kBufferSize), '\0');
    if (models::CZVSdkManager *zv = models::CZVSdkManager::instance())
        zv->getTwoFactorGraphicAuthCode("graphic", buffer.data(), kBufferSize);
    const QPixmap picture = pictureFromBuffer(buffer);
    // Scaling keeps the proportions, so one side may be shorter than the label: a 240 by 80
    // picture in a 120 by 35 label becomes 105 by 35.
    if (!picture.isNull())
        m_pLblGraphicCode->setPixmap(
            picture.scaled(m_pLblGraphicCode->size(), Qt::KeepAspectRatio, Qt::FastTransformation));
    // Reached with or without a picture, as nothing above returns early, so each begin signal gets
    // its matching end.
    emit sigEndGetGraphicCode();
}

void CLoginTwoFactorGraphicAuthenticationForm::slotOnBtnOkClicked()
{
    qInfo() << "login with graphic code";
    emit sigBeginLoginWithTwoFactorAuthCode();
    // Held in a local so that the pointer passed to the engine stays valid for the whole call.
    const QByteArray code = m_pEditVerificationCode->text().toUtf8();
    if (models::CZVSdkManager *zv = models::CZVSdkManager::instance())
        zv->loginWithTwoFactorAuthCode(code.constData(), "graphic", 1);
}

void CLoginTwoFactorGraphicAuthenticationForm::slotOnTextChanged()
{
    m_pBtnOk->setEnabled(!m_pEditVerificationCode->text().isEmpty());
}

void CLoginTwoFactorGraphicAuthenticationForm::showEvent(QShowEvent *event)
{
    // The field is not cleared here: text left from an earlier showing stays and keeps OK enabled.
    // refreshVerifyCode() is what empties it.
    slotOnTextChanged();
    CBaseScaleWgt::showEvent(event);
}

void CLoginTwoFactorGraphicAuthenticationForm::slotOnLanguageChanged()
{
    m_pLblAccountSecurityTip->setText(tr("Please input verification code."));
    m_pBtnChangeOneGraphicCode->setText(tr("Change One"));
    m_pBtnOk->setText(tr("OK"));
    // Removes the picture as well as changing the texts; the label stays blank until the next
    // fetch.
    m_pLblGraphicCode->clear();
}

void CLoginTwoFactorGraphicAuthenticationForm::updateQss(double scale)
{
    setStyleSheet(QString());
    // A scale of 0 or below is replaced by 1.0. The scale is not stored, so each call must pass it
    // again.
    CWidgetUtils::setStyleWithScale(this,
                                    QStringLiteral(":/resources/qss/login-two-factor-graphic-authentication-form.qss"),
                                    scale > 0 ? scale : 1.0);
}

} // namespace views
} // namespace zv_app

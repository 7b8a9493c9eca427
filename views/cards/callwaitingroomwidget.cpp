/*
 * Shows a waiting text over a full-card picture and fades from the built-in picture to one from
 * the server. The controller's signal makes slotOnWaitingRoomBackgrounds load the picture and
 * start a timer; each tick raises m_dFadeProgress from 0 towards 100 and asks for a repaint, and
 * paintEvent turns that number into two opacities. m_bGroupMeetingModel switches all of this off:
 * while it is set, the background slot, the tick and the picture drawing return early and the text
 * names the target meeting instead.
 */
#include "views/cards/callwaitingroomwidget.h"

#include "models/call/ccallcontroller.h"
#include "views/base/cuienvironment.h"
#include "views/base/cwidgetutils.h"
#include "views/cards/callcardresources.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

namespace {
const char kWaitingRoomStyleSheet[] = ":/resources/qss/call-waitingroom-widget.qss";
const char kDefaultBackground[] = ":/resources/images/imgae-waitingroom.jpg";
} // namespace

CallWaitingRoomWidget::CallWaitingRoomWidget(QWidget *parent)
    : CBaseScaleWgt(parent)
{
    initCallCardResources();
    setupUi();
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_pFadeTimer = new QTimer(this);
    m_pFadeTimer->setInterval(kFadeIntervalMs);
    // With the 16 ms interval this gives 1000 / 16 = 62.5 ticks a second and a step of 100 / 62.5
    // = 1.6 percent a tick, so a fade takes 63 ticks, about one second. Changing kFadeIntervalMs
    // changes the smoothness but not the duration.
    m_dFadeFps = 1000.0 / m_pFadeTimer->interval();
    m_dFadeStep = 100.0 / m_dFadeFps;
    connect(m_pFadeTimer, &QTimer::timeout, this, &CallWaitingRoomWidget::slotUpdateFadeProgress);
    connect(m_pBtnHangup, &QPushButton::clicked, this, &CallWaitingRoomWidget::slotOnHangUpAction);
    connect(models::CCallController::instance(), &models::CCallController::sigOnWaitingRoomBackgrounds, this,
            &CallWaitingRoomWidget::slotOnWaitingRoomBackgrounds);
    // The linguist is held as a plain QObject, so the signal is connected by name and checked only
    // at run time. Without a linguist the card keeps the language it was built in.
    if (QObject *linguist = CUiEnvironment::linguist())
        connect(linguist, SIGNAL(sigLanguageChanged()), this, SLOT(slotOnLanguageChanged()));
    // Must follow setupUi: the recorder takes the finished form at its design size as the base for
    // later scaling.
    m_scaleRecorder.recordBaseSize(kBaseWidth, kBaseHeight, this);
}

CallWaitingRoomWidget::~CallWaitingRoomWidget()
{
    qInfo() << "zv_app::views::CallWaitingRoomWidget::~CallWaitingRoomWidget";
    if (m_pFadeTimer->isActive())
        m_pFadeTimer->stop();
}

void CallWaitingRoomWidget::setupUi()
{
    setObjectName(QStringLiteral("CallWaitingRoomWidget"));
    setAttribute(Qt::WA_StyledBackground);
    resize(kBaseWidth, kBaseHeight);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *middle = new QHBoxLayout();
    middle->setObjectName(QStringLiteral("horizontalLayout_2"));
    middle->setSpacing(0);
    middle->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pWidget = new QWidget(this);
    m_pWidget->setObjectName(QStringLiteral("widget"));
    m_pWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pWidget->setFixedSize(820, 164);
    auto *box = new QVBoxLayout(m_pWidget);
    box->setObjectName(QStringLiteral("verticalLayout"));
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);
    auto *line = new QHBoxLayout();
    line->setObjectName(QStringLiteral("horizontalLayout"));
    line->setSpacing(8);
    line->addItem(new QSpacerItem(20, 20, QSizePolicy::Preferred, QSizePolicy::Minimum));
    m_pLabelIcon = new QLabel(m_pWidget);
    m_pLabelIcon->setObjectName(QStringLiteral("label_icon"));
    m_pLabelIcon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pLabelIcon->setFixedSize(32, 32);
    m_pLabelIcon->setAlignment(Qt::AlignCenter);
    line->addWidget(m_pLabelIcon);
    m_pLabelText = new QLabel(m_pWidget);
    m_pLabelText->setObjectName(QStringLiteral("label_text"));
    m_pLabelText->setAlignment(Qt::AlignCenter);
    line->addWidget(m_pLabelText);
    line->addItem(new QSpacerItem(20, 20, QSizePolicy::Preferred, QSizePolicy::Minimum));
    // Items 0 and 3 are the spacers at either end; equal stretch keeps the icon and text together
    // in the middle of the line. Inserting an item before them would shift these indices.
    line->setStretch(0, 1);
    line->setStretch(3, 1);
    box->addLayout(line);
    middle->addWidget(m_pWidget);
    middle->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    outer->addLayout(middle);

    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    m_pWidgetHangUp = new QWidget(this);
    m_pWidgetHangUp->setObjectName(QStringLiteral("widget_HangUp"));
    auto *hangUp = new QHBoxLayout(m_pWidgetHangUp);
    hangUp->setObjectName(QStringLiteral("horizontalLayout_3"));
    hangUp->setSpacing(0);
    hangUp->setContentsMargins(0, 0, 0, 0);
    hangUp->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pBtnHangup = new QPushButton(m_pWidgetHangUp);
    m_pBtnHangup->setObjectName(QStringLiteral("m_pBtnHangup"));
    m_pBtnHangup->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pBtnHangup->setFixedSize(80, 80);
    m_pBtnHangup->setCursor(Qt::PointingHandCursor);
    m_pBtnHangup->setFocusPolicy(Qt::NoFocus);
    hangUp->addWidget(m_pBtnHangup);
    hangUp->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    outer->addWidget(m_pWidgetHangUp);

    outer->addItem(new QSpacerItem(20, 132, QSizePolicy::Minimum, QSizePolicy::Fixed));
    // Items 0 and 2 are the spacers above and below the text, and share the spare height two to
    // one. At the base height of 643, taking off 164 for the text box, 80 for the button and 132
    // for the bottom gap leaves 267: 178 above the text and 89 below.
    outer->setStretch(0, 2);
    outer->setStretch(2, 1);
    m_pLabelText->setText(tr("Please hold on, the host is about to permit you to join."));
}

void CallWaitingRoomWidget::slotOnHangUpAction()
{
    emit sigHangUp();
}

void CallWaitingRoomWidget::updateQss(double scale)
{
    // Zero or a negative scale falls back to 1.0, so the sheet and the layout never get an
    // unusable factor.
    m_dScale = scale > 0 ? scale : 1.0;
    setStyleSheet(QString());
    CWidgetUtils::setStyleWithScale(this, QLatin1String(kWaitingRoomStyleSheet), m_dScale);
    m_scaleRecorder.applyScaleOptionalResize(m_dScale, this, false);
}

void CallWaitingRoomWidget::setGroupMeetingModel(QString number)
{
    qInfo() << "group meeting number:" << number;
    if (number.length() < 1) {
        m_bGroupMeetingModel = false;
        m_strGroupMeetingNumber.clear();
        return;
    }
    m_bGroupMeetingModel = true;
    // Kept apart from the label so that the sentence can be built again when the language changes.
    m_strGroupMeetingNumber = number;
    m_pLabelText->setText(tr("You are about to transfer to the meeting %1.").arg(number));
    m_pWidgetHangUp->hide();
    // The repaint takes the pictures off the card, as paintEvent now stops after the base class
    // has painted.
    update();
}

// Translated text can't be converted in place, so it is set afresh: first the waiting text, then,
// in transfer mode, the sentence with the kept number over it.
void CallWaitingRoomWidget::slotOnLanguageChanged()
{
    m_pLabelText->setText(tr("Please hold on, the host is about to permit you to join."));
    if (m_bGroupMeetingModel)
        m_pLabelText->setText(tr("You are about to transfer to the meeting %1.").arg(m_strGroupMeetingNumber));
}

bool CallWaitingRoomWidget::isFading() const
{
    return m_pFadeTimer->isActive();
}

void CallWaitingRoomWidget::slotOnWaitingRoomBackgrounds()
{
    if (m_bGroupMeetingModel)
        return;
    const QString path = models::CCallController::instance()->getWaitingRoomBackground();
    qInfo() << "waiting room background present:" << !path.isEmpty();
    // A file that can't be loaded also gives a null pixmap, so it takes the same branch as an
    // empty path.
    m_serverBackground = path.isEmpty() ? QPixmap() : QPixmap(path);
    if (m_serverBackground.isNull()) {
        // Nothing usable from the server: the built-in picture stays at full strength.
        if (m_pFadeTimer->isActive())
            m_pFadeTimer->stop();
        m_dFadeProgress = 0.0;
    } else {
        startFadeAnimation();
    }
    update();
}

// Starts from zero even when a fade is under way, so a new server picture fades in from the
// built-in one and not from the previous server picture.
void CallWaitingRoomWidget::startFadeAnimation()
{
    if (m_bGroupMeetingModel)
        return;
    m_dFadeProgress = 0.0;
    if (m_pFadeTimer->isActive())
        m_pFadeTimer->stop();
    m_pFadeTimer->start();
}

void CallWaitingRoomWidget::slotUpdateFadeProgress()
{
    if (m_bGroupMeetingModel)
        return;
    m_dFadeProgress += m_dFadeStep;
    // After 62 ticks the progress is 99.2 and the next would make it 100.8. Capping it at 100
    // keeps both opacities in paintEvent between 0 and 1, and stopping the timer ends the
    // repaints.
    if (m_dFadeProgress >= 100.0) {
        m_dFadeProgress = 100.0;
        m_pFadeTimer->stop();
    }
    update();
}

QPixmap CallWaitingRoomWidget::coverPixmap(const QPixmap &picture, const QSize &card)
{
    // Covers a missing picture and a card without area; the first would also mean dividing by zero
    // below.
    if (picture.isNull() || card.width() <= 0 || card.height() <= 0)
        return QPixmap();
    const double sx = double(card.width()) / picture.width();
    const double sy = double(card.height()) / picture.height();
    // The larger factor fills the card in both directions, while the smaller would leave bars. For
    // a 1920 x 1080 picture on a 929 x 643 card, sx is about 0.484 and sy about 0.595; with 0.595
    // the picture becomes 1143 x 643, and the centred crop drops 107 pixels on the left and on the
    // right.
    const double f = qMax(sx, sy);
    const QPixmap scaled = picture.scaled(qRound(picture.width() * f), qRound(picture.height() * f),
                                          Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QRect crop(QPoint(0, 0), card);
    crop.moveCenter(scaled.rect().center());
    return scaled.copy(crop);
}

void CallWaitingRoomWidget::paintEvent(QPaintEvent *event)
{
    CBaseScaleWgt::paintEvent(event);
    if (m_bGroupMeetingModel)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The two opacities add up to one: after 25 ticks the progress is 40, so the built-in picture
    // is drawn at 0.6 and the server's over it at 0.4. At 100 the built-in picture is skipped
    // altogether.
    const double a = 1.0 - m_dFadeProgress / 100.0;
    if (a > 0) {
        // Retried on every paint until it loads; the style sheet's colour shows meanwhile.
        if (m_defaultBackground.isNull())
            m_defaultBackground.load(QLatin1String(kDefaultBackground));
        if (!m_defaultBackground.isNull()) {
            painter.setOpacity(a);
            painter.drawPixmap(rect(), coverPixmap(m_defaultBackground, size()));
        }
    }
    const double b = m_dFadeProgress / 100.0;
    // Without a server picture the progress is put back to 0, so the built-in one is then drawn
    // alone at full opacity.
    if (b > 0 && !m_serverBackground.isNull()) {
        painter.setOpacity(b);
        painter.drawPixmap(rect(), coverPixmap(m_serverBackground, size()));
    }
}

} // namespace views
} // namespace zv_app

/*
 * Shows the name, time and ID of a meeting that is about to begin, with buttons to hang up, copy
 * the ID and share the details. Sharing records arrive in two ways: slotHosterInfo asks the SDK
 * manager for a fresh one, and slotOnConferenceSharingInfo takes the controller's. Both end in
 * onGetConferenceInfo, which stores the record, shows or hides the share button and fills the
 * labels. slotShare builds its text from that stored record and shows it in a separate window,
 * which is hidden and shown along with the card.
 */
#include "views/cards/callwarmupimagewidget.h"

#include "models/engine/cenginerecordfields.h"
#include "models/settings/clinguist.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/cards/cwarmupinfowidget.h"
#include "views/cards/cconferenceinfotext.h"

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QSvgRenderer>
#include <QVBoxLayout>

using zv::engine::ZVConferenceSharingInfo;
using zv_app::models::CCallController;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

namespace {
constexpr int kWarmupImageBaseWidth = 1280;
constexpr int kWarmupImageBaseHeight = 740;
const QString kWarmupTextCrlf = QStringLiteral("\r\n");

// The engine's records hold UTF-8 character data; a null pointer gives an empty string.
QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

QSpacerItem *fixedH(int w, int h)
{
    return new QSpacerItem(w, h, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

QSpacerItem *expandingH()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QSpacerItem *fixedV(int h)
{
    return new QSpacerItem(20, h, QSizePolicy::Minimum, QSizePolicy::Fixed);
}

QSpacerItem *expandingV(int h)
{
    return new QSpacerItem(20, h, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

// One "caption  value" line of the details, indented like the others.
QHBoxLayout *detailRow(QWidget *parent, const char *captionName, const char *valueName, QLabel **caption,
                       QLabel **value)
{
    // The row is returned without a parent, so the caller must add it to a layout or set it on a
    // widget. The labels get their parent directly and don't depend on that.
    auto *row = new QHBoxLayout();
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    // The fixed widths line the rows up: 248 + 128 + 8 puts every value 384 pixels from the left
    // edge of the content panel, whatever the caption says.
    row->addItem(fixedH(248, 14));
    *caption = new QLabel(parent);
    (*caption)->setObjectName(QLatin1String(captionName));
    (*caption)->setFixedSize(128, 16);
    row->addWidget(*caption);
    row->addItem(fixedH(8, 14));
    *value = new QLabel(parent);
    (*value)->setObjectName(QLatin1String(valueName));
    (*value)->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    (*value)->setFixedHeight(16);
    row->addWidget(*value);
    return row;
}
} // namespace

CallWarmupImageWidget::CallWarmupImageWidget(QWidget *parent)
    : CBaseScaleWgt(parent)
{
    qInfo() << "zv_app::views::CallWarmupImageWidget::CallWarmupImageWidget";
    setupUi();
    // Replaces the window flags outright, so any hints set earlier are dropped.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Until the engine says the meeting may be shared there is nothing to share.
    setShareButtonVisible(false);
    connect(m_pBtnHungUp, &QPushButton::clicked, this, &CallWarmupImageWidget::slotOnHangUpBtnClicked);
    connect(m_pBtnCopy, &QPushButton::clicked, this, &CallWarmupImageWidget::slotCopy);
    connect(m_pBtnShare, &QPushButton::clicked, this, &CallWarmupImageWidget::slotShare);
    connect(CCallController::instance(), &CCallController::sigHosterInfo, this, &CallWarmupImageWidget::slotHosterInfo);
    // Without a linguist the card still works, but its captions stay in the language they were
    // built in.
    if (models::CLinguist *linguist = models::CLinguist::instance())
        connect(linguist, &models::CLinguist::sigLanguageChanged, this, &CallWarmupImageWidget::slotOnLanguageChanged);
    connect(CCallController::instance(), &CCallController::sigOnConferenceSharingInfo, this,
            &CallWarmupImageWidget::slotOnConferenceSharingInfo);
    // Recorded from the form laid out at its design size, so that every later scale starts from it.
    layout()->activate();
    m_scaleRecorder.recordBaseSize(kWarmupImageBaseWidth, kWarmupImageBaseHeight, this);
}

CallWarmupImageWidget::~CallWarmupImageWidget()
{
    qInfo() << "zv_app::views::CallWarmupImageWidget::~CallWarmupImageWidget";
    // The share window is also a child of the card. Deleting it here takes it off the child list,
    // so the base destructor doesn't delete it again, and it goes while this object can still
    // filter its events.
    delete m_pWarmupInfoWidget.data();
}

void CallWarmupImageWidget::setupUi()
{
    setObjectName(QStringLiteral("CallWarmupImageWidget"));
    resize(kWarmupImageBaseWidth, kWarmupImageBaseHeight);
    setMaximumSize(4096, 3112);
    setAttribute(Qt::WA_StyledBackground);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addItem(expandingV(40));
    m_pLblTitle = new QLabel(this);
    m_pLblTitle->setObjectName(QStringLiteral("label_title"));
    m_pLblTitle->setMinimumHeight(45);
    m_pLblTitle->setAlignment(Qt::AlignCenter);
    outer->addWidget(m_pLblTitle);
    outer->addItem(fixedV(28));

    auto *band = new QWidget(this);
    band->setObjectName(QStringLiteral("widget"));
    auto *bandLayout = new QHBoxLayout(band);
    bandLayout->setObjectName(QStringLiteral("horizontalLayout"));
    bandLayout->setSpacing(0);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    bandLayout->addItem(expandingH());
    auto *content = new QWidget(band);
    content->setObjectName(QStringLiteral("widget_content"));
    content->setAttribute(Qt::WA_StyledBackground);
    // The panel keeps a width of 720 whatever the card's width, and the expanding spacers on both
    // sides centre it: on the 1280 design width 280 pixels remain on either side.
    content->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    content->setMinimumSize(720, 360);
    content->setMaximumWidth(720);
    bandLayout->addWidget(content);
    bandLayout->addItem(expandingH());

    auto *column = new QVBoxLayout(content);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->addItem(fixedV(40));
    m_pLblName = new QLabel(content);
    m_pLblName->setObjectName(QStringLiteral("label_name"));
    m_pLblName->setMinimumHeight(45);
    m_pLblName->setAlignment(Qt::AlignCenter);
    column->addWidget(m_pLblName);
    column->addItem(fixedV(32));
    QHBoxLayout *timeRow =
        detailRow(content, "label_starttime", "label_starttime_value", &m_pLblStartTime, &m_pLblStartTimeValue);
    timeRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    // Takes up the rest of the line, so the caption and value stay at the left instead of
    // spreading.
    timeRow->addItem(expandingH());
    column->addLayout(timeRow);
    column->addItem(fixedV(10));
    // This row sits in a widget of its own because a layout can't be hidden; hiding the widget
    // removes caption and value together.
    m_pWgtDuration = new QWidget(content);
    m_pWgtDuration->setObjectName(QStringLiteral("widget_duration"));
    QHBoxLayout *durationRow =
        detailRow(m_pWgtDuration, "label_duration", "label_duration_value", &m_pLblDuration, &m_pLblDurationValue);
    durationRow->setObjectName(QStringLiteral("horizontalLayout_4"));
    durationRow->addItem(expandingH());
    m_pWgtDuration->setLayout(durationRow);
    column->addWidget(m_pWgtDuration);
    column->addItem(fixedV(10));
    QHBoxLayout *idRow =
        detailRow(content, "label_meetingid", "label_meetingid_value", &m_pLblMeetingId, &m_pLblMeetingIdValue);
    idRow->setObjectName(QStringLiteral("horizontalLayout_5"));
    idRow->addItem(fixedH(8, 14));
    m_pBtnCopy = new QPushButton(content);
    m_pBtnCopy->setObjectName(QStringLiteral("pushButton_copy"));
    m_pBtnCopy->setFixedSize(40, 20);
    m_pBtnCopy->setCursor(Qt::PointingHandCursor);
    m_pBtnCopy->setFocusPolicy(Qt::NoFocus);
    idRow->addWidget(m_pBtnCopy);
    idRow->addItem(expandingH());
    column->addLayout(idRow);
    column->addItem(expandingV(10));

    // Kept as a member, like the spacer below, because setShareButtonVisible changes the gap later
    // and must make this layout work out its sizes again.
    m_pButtonsLayout = new QHBoxLayout();
    m_pButtonsLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_pButtonsLayout->setSpacing(0);
    m_pButtonsLayout->addItem(expandingH());
    m_pBtnHungUp = new QPushButton(content);
    m_pBtnHungUp->setObjectName(QStringLiteral("pushButton_hungup"));
    m_pShareSpacer = fixedH(16, 20);
    m_pBtnShare = new QPushButton(content);
    m_pBtnShare->setObjectName(QStringLiteral("pushButton_share"));
    for (QPushButton *b : {m_pBtnHungUp, m_pBtnShare}) {
        b->setFixedSize(104, 40);
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus);
    }
    m_pButtonsLayout->addWidget(m_pBtnHungUp);
    m_pButtonsLayout->addItem(m_pShareSpacer);
    m_pButtonsLayout->addWidget(m_pBtnShare);
    m_pButtonsLayout->addItem(expandingH());
    column->addLayout(m_pButtonsLayout);
    column->addItem(fixedV(40));

    outer->addWidget(band);
    outer->addItem(expandingV(40));
    // The engine gives no duration for a meeting that has not begun.
    m_pWgtDuration->hide();
    // Captions are set in one place, so the first build and a later language change give the same
    // texts.
    retranslateUi();
}

// Touches captions only; the meeting's own values come from the stored record and need no
// translation.
void CallWarmupImageWidget::retranslateUi()
{
    m_pLblTitle->setText(tr("Wait a moment, the meeting is about to begin."));
    m_pLblStartTime->setText(tr("Time"));
    m_pLblDuration->setText(tr("Duration"));
    m_pLblMeetingId->setText(tr("Meeting ID"));
    m_pBtnCopy->setText(tr("Copy"));
    m_pBtnHungUp->setText(tr("Hung Up"));
    m_pBtnShare->setText(tr("Share"));
}

void CallWarmupImageWidget::slotOnHangUpBtnClicked()
{
    qInfo() << "zv_app::views::CallWarmupImageWidget::slotOnHangUpBtnClicked";
    emit sigHangUp();
}

void CallWarmupImageWidget::slotCopy()
{
    // Copies the ID kept by updateConferenceInfo, which is the same string the label shows.
    QApplication::clipboard()->setText(m_strMeetingId);
}

// Puts one item on each line. The name, time, ID and app URL are always written; the password,
// description and live stream parts appear only when the record offers them. A meeting without
// those gives three lines, an empty line and the URL line.
QString CallWarmupImageWidget::buildShareText(const ZVConferenceSharingInfo &info)
{
    auto line = [](const zv::engine::ZVConferenceSharingItem &item, const QString &defaultLabel) {
        return CConferenceInfoText::itemLabel(item, defaultLabel) + utf8(item.value) + kWarmupTextCrlf;
    };
    QString text =
        line(info.confName, tr("Name:")) + line(info.confTime, tr("Time:")) + line(info.numericId, tr("Meeting ID:"));
    using F = models::CEngineRecordFields;
    // Lets the engine's record decide whether the password may be seen; a hidden one leaves no
    // line and no caption behind.
    if (F::isItemShown(F::passwordItem(info)))
        text += line(F::passwordItem(info), tr("Password:"));
    const QString description = F::description(info);
    if (!description.isEmpty())
        text += tr("Description:") + description + kWarmupTextCrlf;
    // The previous line already ended with a line break, so this one makes an empty line before
    // the URL.
    text += kWarmupTextCrlf;
    text += line(info.appJoinUrl, tr("Meeting URL for App:"));
    const zv::engine::ZVConferenceSharingLivingItem &live = info.livingItem;
    if (F::isLiveStreamShown(live)) {
        const QString liveTitle = F::liveStreamTitle(live);
        // A title such as "Town hall" gives "Town hall: " before the link; without a title the
        // translated caption stands in. The leading break sets the live stream part off with an
        // empty line.
        text += kWarmupTextCrlf + (liveTitle.isEmpty() ? tr("Live stream link:") : liveTitle + QStringLiteral(": ")) +
                F::liveStreamLink(live) + kWarmupTextCrlf;
        const QString livePassword = F::liveStreamPassword(live);
        if (!livePassword.isEmpty())
            text += tr("Live stream password:") + livePassword + kWarmupTextCrlf;
    }
    return text;
}

void CallWarmupImageWidget::slotShare()
{
    qInfo() << "zv_app::views::CallWarmupImageWidget::slotShare";
    const ZVConferenceSharingInfo &info = m_conferenceSharingInfo;
    const QString message = buildShareText(info);
    // The window is made on the first click and reused while it stays open. Once it is closed,
    // eventFilter clears the pointer and the next click makes a new one.
    if (!m_pWarmupInfoWidget) {
        m_pWarmupInfoWidget = new CWarmupInfoWidget(nullptr);
        // A window of its own that belongs to the card and follows it.
        m_pWarmupInfoWidget->setParent(this, Qt::SplashScreen | Qt::FramelessWindowHint);
        // The card has to see the window's close event, or m_pWarmupInfoWidget would go on
        // standing for a closed window and showEvent would bring it back.
        m_pWarmupInfoWidget->installEventFilter(this);
    }
    // A password the meeting keeps hidden is not handed over at all, so no Copy button can reveal it.
    const zv::engine::ZVConferenceSharingItem &passwordItem = models::CEngineRecordFields::passwordItem(info);
    const QString password =
        models::CEngineRecordFields::isItemShown(passwordItem) ? utf8(passwordItem.value) : QString();
    // Runs on every click, so a window that is already open takes on the latest record too. The
    // values go in separately alongside the complete message.
    m_pWarmupInfoWidget->setInfo(utf8(info.confName.value), utf8(info.confTime.value), utf8(info.numericId.value),
                                 password, utf8(info.appJoinUrl.value), message);
    m_pWarmupInfoWidget->show();
    m_pWarmupInfoWidget->raise();
}

void CallWarmupImageWidget::slotOnLanguageChanged()
{
    retranslateUi();
}

void CallWarmupImageWidget::slotHosterInfo(zv::engine::ZVHosterInfo info)
{
    // The signal serves only as a cue that something changed; the values are fetched anew below.
    Q_UNUSED(info)
    qInfo() << "visible:" << isVisible();
    // A hidden card asks the engine for nothing.
    if (!isVisible())
        return;
    CZVSdkManager *zv = CZVSdkManager::instance();
    ZVConferenceSharingInfo fresh;
    // The null check comes first, so the call is made only on an existing manager. If it fails,
    // the previous record and labels stay as they are.
    if (!zv || !zv->getConferenceSharingInfo(fresh)) {
        qInfo() << "Failed to getConferenceSharingInfo";
        return;
    }
    onGetConferenceInfo(fresh);
}

// Unlike slotHosterInfo this doesn't ask whether the card is visible, so a hidden card already has
// its details when it is shown.
void CallWarmupImageWidget::slotOnConferenceSharingInfo()
{
    onGetConferenceInfo(CCallController::instance()->getConferenceSharingInfo());
}

void CallWarmupImageWidget::onGetConferenceInfo(const ZVConferenceSharingInfo &info)
{
    // Stored before anything else because updateConferenceInfo reads the member, and so does a
    // later slotShare.
    m_conferenceSharingInfo = info;
    // The engine sends this permission as text. Only the exact lower-case "true" shows the button;
    // "True", "1" or an empty field hides it.
    setShareButtonVisible(utf8(info.allowToShareConfInfo) == QLatin1String("true"));
    updateConferenceInfo();
}

void CallWarmupImageWidget::updateConferenceInfo()
{
    m_pLblName->setText(utf8(m_conferenceSharingInfo.confName.value));
    m_pLblStartTimeValue->setText(utf8(m_conferenceSharingInfo.confTime.value));
    // Kept as a string of its own for slotCopy, so copying doesn't depend on the label.
    m_strMeetingId = utf8(m_conferenceSharingInfo.numericId.value);
    m_pLblMeetingIdValue->setText(m_strMeetingId);
    m_pWgtDuration->hide();
}

// The gap has to go along with the button, or the hang-up button would sit off centre. With both
// buttons the group is 104 + 16 + 104 = 224 wide, leaving 248 on each side of the 720 panel;
// alone, the button is 104 wide with 308 on each side.
void CallWarmupImageWidget::setShareButtonVisible(bool visible)
{
    m_pBtnShare->setVisible(visible);
    if (visible)
        m_pShareSpacer->changeSize(16, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    else
        m_pShareSpacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    // Changing a spacer's size doesn't tell its layout, so without this the old gap could stay
    // until something else forced a new layout.
    m_pButtonsLayout->invalidate();
}

// Zero or a negative scale counts as 1.0. The last step asks isVisibleTo and not isVisible,
// because isVisible is false for every child of a hidden card, and rescaling a hidden card would
// then make the share button disappear.
void CallWarmupImageWidget::updateQss(double scale)
{
    m_dScale = scale > 0 ? scale : 1.0;
    qInfo() << "zv_app::views::CallWarmupImageWidget::updateQss, scale:" << m_dScale;
    m_dScaleFactor = m_dScale;
    setStyleSheet(QString());
    loadStyleSheet(QStringLiteral(":/resources/qss/call-warmup-image-widget.qss"));
    m_scaleRecorder.applyScaleOptionalResize(m_dScale, this, false);
    // The card keeps the size its owner gave it: the scaled form is laid out again inside it, inner panels too,
    // whose own size may not have changed.
    const QList<QWidget *> panels = findChildren<QWidget *>();
    layout()->invalidate();
    layout()->activate();
    for (QWidget *panel : panels) {
        // The share window is among the children found as well, but it is a window with a layout
        // of its own, so it is left out.
        if (panel->layout() && !panel->isWindow()) {
            panel->layout()->invalidate();
            panel->layout()->activate();
        }
    }
    // The share spacer's own size is not part of the recorded form: it follows the button.
    setShareButtonVisible(m_pBtnShare->isVisibleTo(this));
}

void CallWarmupImageWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    QSvgRenderer picture(QStringLiteral(":/resources/images/imgae-warm.svg"));
    // The picture is stretched to the card's full width and height, so its proportions follow the
    // card's.
    picture.render(&painter, QRectF(0, 0, width(), height()));
    // Ended before the base class paints, because Qt allows only one active painter on a widget at
    // a time. The base class therefore paints over the picture.
    painter.end();
    CBaseScaleWgt::paintEvent(event);
}

void CallWarmupImageWidget::showEvent(QShowEvent *event)
{
    // The pointer is set only while the share window counts as open, so one that hideEvent hid
    // comes back and one the user closed does not.
    if (m_pWarmupInfoWidget)
        m_pWarmupInfoWidget->show();
    CBaseScaleWgt::showEvent(event);
}

void CallWarmupImageWidget::hideEvent(QHideEvent *event)
{
    if (m_pWarmupInfoWidget)
        m_pWarmupInfoWidget->hide();
    CBaseScaleWgt::hideEvent(event);
}

// Forgets the share window as soon as its close event arrives and passes the event on to the base
// class, so closing takes its usual course.
bool CallWarmupImageWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && watched == m_pWarmupInfoWidget)
        m_pWarmupInfoWidget = nullptr;
    return CBaseScaleWgt::eventFilter(watched, event);
}

} // namespace views
} // namespace zv_app

/*
 * Shows one chat message as a time row, a header with names and a text bubble, plus signs for
 * sending, failure and refusal on the user's own messages. The setters only store values;
 * initLayout builds the widgets from them once, so side, conversation, names, time and text have
 * to be set before it. adjustSize then fits the bubble and the whole item to the current width and
 * scale. A flag and a timer track the sending state: the timer changes only what is shown, while
 * the three result setters end the wait.
 */
#include "views/chat/cdisplayitemwidget.h"

#include "models/settings/clinguist.h"
#include "views/chat/cchatemoji.h"
#include "views/chat/cdisplayitemedit.h"
#include "views/chat/chattime.h"
#include "helpers/cpalette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

using zv_app::helpers::CPalette;

namespace zv_app {
namespace views {

namespace {

// The row has no parent at first; adding it to the item's layout makes the item its owner.
QWidget *itemRow(QHBoxLayout **layout, int spacing)
{
    auto *w = new QWidget;
    *layout = new QHBoxLayout(w);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(spacing);
    return w;
}

QLabel *styledLabel(const QString &text, const char *style)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText); // names come from other participants
    label->setStyleSheet(CPalette::apply(QString::fromLatin1(style)));
    return label;
}

} // namespace

CDisplayItemWidget::CDisplayItemWidget(QWidget *parent)
    : QWidget(parent)
{
    CChatEmoji::initResources();
    m_sendTimer.setInterval(kSendTimeoutMs);
    connect(&m_sendTimer, &QTimer::timeout, this, &CDisplayItemWidget::onSendTimeout);
}

CDisplayItemWidget::~CDisplayItemWidget()
{
    m_sendTimer.stop();
}

void CDisplayItemWidget::emojiTextToHtml(QString &text, double width, double height)
{
    text = CChatEmoji::textToHtml(text, width, height);
}

void CDisplayItemWidget::setName(const QString &name)
{
    m_name = name;
}

// Keeps the time converted to the local zone and formats only the time of day. The label reads the
// text in initLayout, so a later call does not change what is shown.
void CDisplayItemWidget::setDateTime(const QString &isoUtc)
{
    const QDateTime utc = chatTimeFromIsoUtc(isoUtc);
    m_localTime = utc.toLocalTime();
    m_timeText = m_localTime.toString(QStringLiteral("hh:mm:ss"));
}

void CDisplayItemWidget::setText(const QString &text)
{
    m_rawText = text;
    // The HTML form is kept beside the raw text so that calcRealwidth can count the pictures in
    // each line.
    m_imageText = text;
    emojiTextToHtml(m_imageText, 16, 16);
}

void CDisplayItemWidget::setSide(char side)
{
    m_side = side;
}

void CDisplayItemWidget::setConversationId(const QString &id)
{
    m_conversationId = id;
    // Only ids that begin with "grp" belong to the group chat, so an empty id counts as private.
    m_bPrivate = !id.startsWith(QLatin1String("grp"));
}

void CDisplayItemWidget::setReceiverName(const QString &name)
{
    m_receiverName = name;
}

void CDisplayItemWidget::setMsgId(const QString &msgId)
{
    m_msgId = msgId;
}

void CDisplayItemWidget::initLayout()
{
    // A second call must not build the rows and connections again.
    if (m_pLayout)
        return;
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setContentsMargins(20, 10, 20, 10);
    m_pLayout->setSpacing(2);

    QHBoxLayout *l = nullptr;
    m_pTimeRow = itemRow(&l, 0);
    m_pTimeLabel = styledLabel(m_timeText, "color: @grey-400;");
    l->addStretch();
    l->addWidget(m_pTimeLabel);
    l->addStretch();
    m_pLayout->addWidget(m_pTimeRow);

    m_pTextEdit = new CDisplayItemEdit;
    m_pTextEdit->setChatText(m_rawText);
    m_pTextEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_pTextEdit->setReadOnly(true);
    // A read-only view has no use for Cut and Paste, so its menu offers only Copy.
    m_pTextEdit->removeEditActions();
    m_pTextEdit->setObjectName(QStringLiteral("textView"));

    m_pHeaderRow = itemRow(&l, 0);
    m_pNameLabel = styledLabel(QString(), "color: @grey-400;");
    m_pPrivateLabel = styledLabel(tr(" (Private)"), "color: @amber-500;");
    // The stretch in front pushes the user's own messages to the right; received ones have it
    // behind them and stay on the left.
    if (isOwn()) {
        m_pSendToLabel = styledLabel(tr("Send to "), "color: @grey-300;");
        l->addStretch();
        l->addWidget(m_pSendToLabel);
        l->addWidget(m_pNameLabel);
        l->addWidget(m_pPrivateLabel);
        m_pSendToLabel->setVisible(m_bPrivate);
        m_pPrivateLabel->setVisible(m_bPrivate);
        // A private message of the user's own names its receiver, as in "Send to Ann (Private)";
        // in the group chat the header shows the sender's name.
        m_pNameLabel->setText(m_bPrivate ? m_receiverName : m_name);
    } else {
        l->addWidget(m_pNameLabel);
        l->addWidget(m_pPrivateLabel);
        l->addStretch();
        m_pNameLabel->setText(m_name);
        m_pPrivateLabel->setVisible(m_bPrivate);
    }
    m_pLayout->addWidget(m_pHeaderRow);

    QWidget *messageRow = itemRow(&l, 10);
    // The sending signs are built for own messages only and stay null for received ones, which is
    // why the methods that use them check isOwn() first.
    if (isOwn()) {
        m_pLoadingLabel = new QLabel;
        // The movie belongs to its label and is deleted with it; it runs only while showIndicators
        // shows the label.
        m_pMovie = new QMovie(QStringLiteral(":/resources/images/chat/loading.gif"), QByteArray(), m_pLoadingLabel);
        m_pLoadingLabel->setMovie(m_pMovie);
        m_pLoadingLabel->setScaledContents(true);
        m_pLoadingLabel->hide();
        m_pFailButton = new QPushButton;
        m_pFailButton->setObjectName(QStringLiteral("failButton"));
        m_pFailButton->setIcon(QIcon(QStringLiteral(":/resources/images/chat/icon_send.svg")));
        m_pFailButton->setFlat(true);
        m_pFailButton->setCursor(Qt::PointingHandCursor);
        m_pFailButton->setStyleSheet(QStringLiteral("border:none;background:transparent;"));
        m_pFailButton->setToolTip(tr("Send again"));
        m_pFailButton->hide();
        m_pWarningLabel = new QLabel;
        m_pWarningLabel->setStyleSheet(QStringLiteral("image: url(:/resources/images/chat/icon_send_warning.svg)"));
        m_pWarningLabel->hide();
        l->addStretch();
        l->addWidget(m_pLoadingLabel, 0, Qt::AlignCenter);
        l->addWidget(m_pFailButton, 0, Qt::AlignCenter);
        l->addWidget(m_pWarningLabel, 0, Qt::AlignCenter);
        l->addWidget(m_pTextEdit);
        m_pTextEdit->setStyleSheet(
            CPalette::apply(QStringLiteral("QTextEdit{color:@white;border:none;border-radius:6px;"
                                           "border-top-right-radius:0px;background:@blue-400;}")));
    } else {
        l->addWidget(m_pTextEdit);
        l->addStretch();
        m_pTextEdit->setStyleSheet(
            CPalette::apply(QStringLiteral("QTextEdit{color:@black;border:none;border-radius:6px;"
                                           "border-top-left-radius:0px;background:@grey-60;}")));
    }
    m_pLayout->addWidget(messageRow);

    if (isOwn()) {
        m_pSensitiveRow = itemRow(&l, 10);
        m_pSensitiveLabel = styledLabel(tr("(Sent failed because it contains sensitive words)"), "color: @red-600;");
        l->addStretch();
        l->addWidget(m_pSensitiveLabel);
        m_pSensitiveRow->hide();
        m_pLayout->addWidget(m_pSensitiveRow);
        connect(m_pFailButton, &QPushButton::clicked, this, &CDisplayItemWidget::onFailButtonClicked);
    }
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CDisplayItemWidget::slotOnLanguageChanged);
    m_pTimeRow->setVisible(m_bTimeVisible);
}

void CDisplayItemWidget::slotOnLanguageChanged()
{
    // Received messages lack some of these widgets, so each one is checked before it gets its new
    // text.
    if (m_pPrivateLabel)
        m_pPrivateLabel->setText(tr(" (Private)"));
    if (m_pSendToLabel)
        m_pSendToLabel->setText(tr("Send to "));
    if (m_pSensitiveLabel)
        m_pSensitiveLabel->setText(tr("(Sent failed because it contains sensitive words)"));
    if (m_pFailButton)
        m_pFailButton->setToolTip(tr("Send again"));
}

// Changes only the refusal signs, not the sending state. The extra row needs space, so adjustSize
// has to follow.
void CDisplayItemWidget::setSensitiveVisible(bool visible)
{
    if (!isOwn() || !m_pWarningLabel)
        return;
    m_bSensitive = visible;
    m_pWarningLabel->setVisible(visible);
    m_pSensitiveRow->setVisible(visible);
}

void CDisplayItemWidget::setTimeVisible(bool visible)
{
    // Before initLayout the call is dropped and not remembered. Afterwards adjustSize has to run,
    // because the item's fixed height depends on this row.
    if (!m_pTimeRow)
        return;
    m_bTimeVisible = visible;
    m_pTimeRow->setVisible(visible);
}

void CDisplayItemWidget::setScale(double scale)
{
    if (qFuzzyCompare(scale, m_dScale))
        return;
    m_dScale = scale > 0 ? scale : 1.0;
    const double s = m_dScale;
    // Without the rows only the number is stored, so initLayout belongs before the first call.
    if (!m_pLayout)
        return;
    QFont f = m_pTimeLabel->font();
    f.setPixelSize(int(14 * s));
    m_pTimeLabel->setFont(f);
    for (QLabel *label : {m_pSendToLabel, m_pNameLabel, m_pPrivateLabel})
        if (label)
            label->setFont(f);
    m_pTimeRow->setFixedHeight(int(20 * s));
    m_pHeaderRow->setFixedHeight(int(20 * s));
    QFont tf = m_pTextEdit->font();
    tf.setPixelSize(int(14 * s));
    m_pTextEdit->setFont(tf);
    // Also brings the emoji pictures, which setChatText inserted at their natural size, to the
    // size of the text.
    m_pTextEdit->updateScale(s);
    if (isOwn()) {
        m_pLoadingLabel->setFixedSize(int(20 * s), int(20 * s));
        m_pFailButton->setFixedSize(int(20 * s), int(20 * s));
        m_pFailButton->setIconSize(QSize(int(20 * s), int(20 * s)));
        m_pWarningLabel->setFixedSize(int(24 * s), int(24 * s));
        QFont sf = m_pSensitiveLabel->font();
        sf.setPixelSize(int(12 * s));
        m_pSensitiveLabel->setFont(sf);
        m_pSensitiveRow->setFixedHeight(int(20 * s));
    }
}

int CDisplayItemWidget::calcRealwidth(CDisplayItemEdit *view) const
{
    const double s = m_dScale > 0 ? m_dScale : 1.0;
    if (!view)
        return int(30 * s);
    const QStringList raw = m_rawText.split(QLatin1Char('\n'));
    const QStringList images = m_imageText.split(QLatin1Char('\n'));
    const QFontMetrics metrics(view->font());
    int widest = 0;
    for (int i = 0; i < raw.size(); ++i) {
        const int advance = metrics.horizontalAdvance(raw.at(i));
        const int pictures =
            i < images.size() ? images.at(i).split(QStringLiteral("img"), Qt::SkipEmptyParts).size() - 1 : 0;
        const int lineWidth = int(6 * s * qMax(0, pictures) + int(30 * s + advance));
        widest = qMax(widest, lineWidth);
    }
    return widest;
}

QSize CDisplayItemWidget::adjustSize(double scale)
{
    setScale(scale);
    const double s = m_dScale;
    if (!m_pTextEdit)
        return size();
    QTextDocument *document = m_pTextEdit->document();
    // A bubble takes at most three quarters of the item's width, so the item needs its width
    // before this call. At a width of 400 the limit is 300: an estimate of 142 is used as it is,
    // while one of 500 is cut to 300 and the text wraps.
    const int maxWidth = width() * 3 / 4;
    const int realWidth = calcRealwidth(m_pTextEdit);
    const int textWidth = qMax(1, qMin(maxWidth, realWidth));
    m_pTextEdit->setFixedWidth(textWidth);
    document->setTextWidth(textWidth);
    document->setDocumentMargin(10);
    QTextOption option = document->defaultTextOption();
    // Breaks inside a word when it has to, so a long link without spaces still fits the bubble.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
    // Read only after width, margin and wrapping are set, since each of them changes the
    // document's height.
    const int textHeight = qMax(int(document->size().height() * 1.06), int(20 * s));
    m_pTextEdit->setFixedHeight(textHeight);
    // Adds the header row and 22 pixels for the layout's margins of 10 and 10 and its spacing of
    // 2. At scale 1 a text height of 40 gives 82; the time row makes it 104, and the refusal row
    // 126.
    double height = int(textHeight + 20 * s + 22);
    if (m_bTimeVisible)
        height = int(height + 20 * s + 2);
    if (m_bSensitive)
        height = int(height + 20 * s + 2);
    setFixedHeight(int(height));
    return size();
}

// Sets all signs together, so that one state replaces another completely. It records the refusal
// for adjustSize but does not change the item's height itself.
void CDisplayItemWidget::showIndicators(bool loading, bool failed, bool sensitive)
{
    if (!isOwn() || !m_pLoadingLabel)
        return;
    m_pLoadingLabel->setVisible(loading);
    if (loading)
        m_pMovie->start();
    else
        m_pMovie->stop();
    m_pFailButton->setVisible(failed);
    m_pWarningLabel->setVisible(sensitive);
    m_pSensitiveRow->setVisible(sensitive);
    m_bSensitive = sensitive;
}

void CDisplayItemWidget::setSending()
{
    if (!isOwn())
        return;
    showIndicators(true, false, false);
    m_bSending = true;
    m_sendTimer.start(kSendTimeoutMs);
}

void CDisplayItemWidget::onSendTimeout()
{
    if (!m_bSending)
        return;
    // m_bSending stays true: the engine may still answer, and until then a click on the fail
    // button only restarts the wait.
    showIndicators(false, true, false);
}

void CDisplayItemWidget::onFailButtonClicked()
{
    if (m_bSending) {
        // Still waiting for the engine's answer: only the waiting look starts again; the answer decides.
        showIndicators(true, false, false);
        m_sendTimer.start(kSendTimeoutMs);
        return;
    }
    // The engine reported the failure: the message is sent again as a new one.
    emit signal_resend();
}

void CDisplayItemWidget::setSendSucceeded()
{
    if (!isOwn())
        return;
    // A late success also clears the failure sign that the timeout may have put up.
    showIndicators(false, false, false);
    m_bSending = false;
    m_sendTimer.stop();
}

void CDisplayItemWidget::setSendFailed()
{
    if (!isOwn())
        return;
    showIndicators(false, true, false);
    // With the wait over, the next click on the fail button emits signal_resend.
    m_bSending = false;
    m_sendTimer.stop();
}

void CDisplayItemWidget::setSensitiveFailed()
{
    if (!isOwn())
        return;
    // Shows the warning without the fail button, so a refused message cannot be sent again from
    // here.
    showIndicators(false, false, true);
    m_bSending = false;
    m_sendTimer.stop();
}

} // namespace views
} // namespace zv_app

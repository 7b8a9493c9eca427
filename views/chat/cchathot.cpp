/*
 * Shows a floating chat strip over an anchor widget: a bar of buttons and input at the bottom,
 * with recent messages painted above it that fade away. addHotMessage stores a message under the
 * mutex and starts the timer, whose ticks lower the counters that paintEvent turns into opacity.
 * paintEvent and updateShape work on copies of the list and must place the rows alike, so both
 * take them from messageRow. What the bar offers is worked out in updateUi from the chat options,
 * the role and the input mode, while sending and the popups go through CChatDlg.
 */
#include "views/chat/cchathot.h"

#include "models/settings/clinguist.h"
#include "helpers/coperatingsystem.h"
#include "helpers/cuserconfigutils.h"
#include "views/chat/cchatcontext.h"
#include "views/chat/cchatdlg.h"
#include "views/chat/cchatemoji.h"
#include "views/chat/cinputedit.h"
#include "views/chat/csearchnamedlg.h"
#include "views/chat/cwebinarsearchnamedlg.h"
#include "helpers/cpalette.h"

#include <QRegion>
#include <QLayout>
#include <QFontMetrics>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using zv_app::helpers::CPalette;

namespace zv_app {
namespace views {

namespace {

QPushButton *barButton(const char *name, QWidget *parent, int size)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedSize(size, size);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Tells whether a webinar option lets this role write. Option 1 passes for role 1 alone and option
// 4 for the other roles alone, while 2 and 3 pass for both. Callers deal with role 0 before
// asking.
bool allowedOwn(int role, int own)
{
    return role == 1 ? (own == 1 || own == 2 || own == 3) : (own == 2 || own == 4 || own == 3);
}

} // namespace

CChatHot::CChatHot(QWidget *parent)
    : CBaseScaleDlg(parent, true)
{
    CChatEmoji::initResources();
    setObjectName(QStringLiteral("CChatHot"));
    m_bCenterOnFirstShow = false;
    const helpers::COperatingSystem::OSType os = helpers::COperatingSystem::instance()->getOSType();
    if (os != helpers::COperatingSystem::Kylin && os != helpers::COperatingSystem::UOS &&
        os != helpers::COperatingSystem::NFS_China) {
        setAttribute(Qt::WA_TranslucentBackground);
        setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::SplashScreen);
    } else {
        // Without a translucent window the strip would cover the video with its whole rectangle: its shape is
        // cut to the bar and the message lines instead.
        m_bShaped = true;
    }
    // A stored value other than 0 becomes 1, because eventFilter compares the flag with exactly 0
    // and 1.
    if (helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance())
        m_nEnterSendFlag = config->getEnterSendMessageFlag() != 0 ? 1 : 0;
    // Must run before the connections and event filters below, which need the widgets it creates,
    // and after m_bShaped is set, which updateShape reads on the way.
    initUi();
    m_pTimer = new QTimer(this);
    m_pTimer->setInterval(kTickMs);
    connect(m_pTimer, &QTimer::timeout, this, &CChatHot::slot_timeout);

    m_input->installEventFilter(this);
    m_edit->installEventFilter(this);
    connect(m_back, &QPushButton::clicked, this, &CChatHot::slot_buttonback);
    connect(m_emoji, &QPushButton::clicked, this, &CChatHot::slot_buttonemoji);
    connect(m_search, &QPushButton::clicked, this, &CChatHot::slot_buttonsearch);
    connect(m_message, &QPushButton::clicked, this, &CChatHot::slot_buttonmessage);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CChatHot::slotOnLanguageChanged);
}

CChatHot::~CChatHot()
{
    m_pTimer->stop();
    // A popup that has been shown is a child of this widget. Deleting it here takes it off the
    // parent's child list, so QWidget's destructor does not delete it again.
    delete m_pSearchDlg;
    delete m_pWebinarSearchDlg;
    delete m_pEmojiDlg;
}

void CChatHot::initUi()
{
    auto *top = new QVBoxLayout(this);
    top->setSpacing(0);
    top->setContentsMargins(0, 0, 0, 0);
    // The expanding spacer holds the bar at the bottom and leaves the area above it free for the
    // message rows that paintEvent draws.
    top->addSpacerItem(new QSpacerItem(0, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    top->addLayout(row);

    m_widget_bottom = new QWidget(this);
    m_widget_bottom->setObjectName(QStringLiteral("m_widget_bottom"));
    m_widget_bottom->setAttribute(Qt::WA_StyledBackground);
    m_widget_bottom->setFixedHeight(32);
    m_widget_bottom->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *bar = new QHBoxLayout(m_widget_bottom);
    bar->setSpacing(12);
    bar->setContentsMargins(10, 4, 10, 4);
    m_emoji = barButton("m_emoji", m_widget_bottom, 24);
    m_message = barButton("m_message", m_widget_bottom, 24);
    m_searchwidget = new QWidget(m_widget_bottom);
    m_searchwidget->setObjectName(QStringLiteral("m_searchwidget"));
    m_searchwidget->setFixedHeight(24);
    auto *search = new QHBoxLayout(m_searchwidget);
    search->setSpacing(0);
    search->setContentsMargins(0, 0, 0, 0);
    m_edit = new QLineEdit(m_searchwidget);
    m_edit->setObjectName(QStringLiteral("m_edit"));
    // The field only displays the receiver. A click on it is caught in eventFilter and opens the
    // picker.
    m_edit->setReadOnly(true);
    m_edit->setFixedSize(80, 24);
    m_edit->setCursor(Qt::PointingHandCursor);
    m_search = barButton("m_search", m_searchwidget, 18);
    search->addWidget(m_edit);
    search->addWidget(m_search);
    m_input = new CInputEdit(m_widget_bottom);
    m_input->setObjectName(QStringLiteral("m_input"));
    m_input->setFixedSize(200, 24);
    m_input->setMaxChars(kMaxChars);
    m_input->setContextMenuPolicy(Qt::NoContextMenu);
    m_des = new QLabel(m_widget_bottom);
    m_des->setObjectName(QStringLiteral("m_des"));
    m_des->setFixedHeight(24);
    m_line = new QFrame(m_widget_bottom);
    m_line->setObjectName(QStringLiteral("m_line"));
    m_line->setFrameShape(QFrame::VLine);
    m_line->setFrameShadow(QFrame::Sunken);
    m_line->setFixedWidth(1);
    m_back = barButton("m_back", m_widget_bottom, 24);
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_emoji, m_message, m_searchwidget, m_input, m_des, m_line, m_back})
        bar->addWidget(w);
    row->addWidget(m_widget_bottom);
    row->addSpacerItem(new QSpacerItem(20, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));

    setFixedSize(kBaseWidth, kBaseHeight);
    m_scaleRecorder.recordBaseSize(kBaseWidth, kBaseHeight, this);
    slotOnLanguageChanged();
    updateUi();
}

void CChatHot::onScreenChanged()
{
    // Once updatePosition has supplied a scale, it replaces the current factor, so a screen change
    // cannot pull the strip away from its anchor's scale.
    if (m_dAnchorScale > 0)
        m_dScaleFactor = m_dAnchorScale;
    setStyleSheet(QString());
    loadStyleSheet(QStringLiteral(":/resources/qss/chathot.qss"));
    m_scaleRecorder.applyScaleFixedSize(m_dScaleFactor, this);
    // The bar has to take its new size before updateShape, which builds the mask from the bar's
    // geometry.
    m_widget_bottom->adjustSize();
    updateShape();
    update();
}

void CChatHot::updatePosition(QWidget *anchor, double scale)
{
    if (!anchor)
        return;
    if (scale <= 0)
        scale = 1.0;
    // Restyling is skipped when both factors already match, so repeated calls with an unchanged
    // scale just move the strip.
    if (!qFuzzyCompare(scale, m_dScaleFactor) || !qFuzzyCompare(scale, m_dAnchorScale)) {
        m_dAnchorScale = scale;
        m_dScaleFactor = scale;
        onScreenChanged();
    }
    const QPoint origin = anchor->mapToGlobal(QPoint(0, 0));
    // Puts the lower edge at 80% of the anchor's height. With the anchor at (100, 50), 1000 high
    // and scale 1.5, x is 100 + 36 = 136 and the lower edge is at 50 + 800 = 850.
    move(int(origin.x() + 24 * scale), int(origin.y() + 0.8 * anchor->height() - kBaseHeight * scale));
    update();
}

QString CChatHot::shortText(const QString &text)
{
    if (CChatEmoji::charCount(text) <= kMaxChars - 1)
        return text;
    return CChatEmoji::leftChars(text, kMaxChars) + QStringLiteral("...");
}

void CChatHot::slot_hotMessageInfo(kx::engine::KXMessageBody message)
{
    // A message without content or without a sender name is dropped and does not start the timer.
    if (message.content.empty() || message.name.empty())
        return;
    CChatMessageInfo info;
    CChatDlg::instance()->fillMessageInfo(message, info);
    addHotMessage(info);
}

void CChatHot::addHotMessage(CChatMessageInfo info)
{
    // Shortened once before storing, so that measuring and painting see the same text.
    info.text = shortText(info.text);
    {
        // The inner block releases the mutex before updateShape, which locks it again through
        // hotMessages(). With a non-recursive mutex, holding it longer would deadlock.
        QMutexLocker lock(&m_mutex);
        // Ten ticks lowered by 2 at a time give the values 10, 8, 6, 4 and 2 while visible. The
        // fifth timeout brings 0, which hides the row, and the sixth removes the entry.
        m_hotMessages.append(HotMessage{info, 10});
        while (m_hotMessages.size() > kMaxMessages)
            m_hotMessages.removeFirst();
    }
    updateShape();
    update();
    // A running timer is left alone, since restarting it would put off the fading of the messages
    // already shown.
    if (!m_pTimer->isActive())
        m_pTimer->start();
}

// Returns a copy taken under the lock, so callers can measure and paint without holding the mutex.
QVector<CChatHot::HotMessage> CChatHot::hotMessages() const
{
    QMutexLocker lock(&m_mutex);
    return m_hotMessages;
}

void CChatHot::slot_timeout()
{
    bool empty = false;
    {
        QMutexLocker lock(&m_mutex);
        // Entries that were already invisible go now; the others fade one step.
        int gone = 0;
        // New entries are appended with the same start value and all are lowered together, so the
        // expired ones are at the front and can be removed as one block. Ticks of 0, 4 and 10
        // become 2 and 8, with the first entry gone.
        for (HotMessage &m : m_hotMessages) {
            if (m.ticks <= 0)
                ++gone;
            else
                m.ticks -= 2;
        }
        m_hotMessages.remove(0, qMin(gone, m_hotMessages.size()));
        empty = m_hotMessages.isEmpty();
    }
    updateShape();
    update();
    // Stops only when the list is empty, not when the last row turns invisible. The next
    // addHotMessage starts the timer again.
    if (empty)
        m_pTimer->stop();
}

// Splits the header into parts because each one is limited to its own maximum width when measured
// and painted. Only the user's own private message names the receiver; in other cases the parts
// begin with info.name.
QStringList CChatHot::headerParts(const CChatMessageInfo &info) const
{
    const bool own = info.side == 1;
    const bool priv = info.isPrivate();
    if (own && priv)
        return {tr("You"), tr(" (Private) "), QString::fromStdString(info.receiverName)};
    if (priv)
        return {info.name, tr(" (Private) ")};
    return {info.name};
}

// Computes the background rectangle of one message whose slot ends at bottom. A slot is 40 * s
// high and the row 30 * s, which leaves a gap of 10 * s below it. At s = 1 with bottom 300, two
// emoji, 50 of text and 80 of header, the result is x 0, y 260, width 60 + 50 + 80 + 20 = 210,
// height 30.
QRect CChatHot::messageRow(const CChatMessageInfo &info, double bottom, const QFontMetrics &metrics) const
{
    const double s = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    const int partMax = int(200 * s);
    int headerWidth = metrics.horizontalAdvance(QStringLiteral(" : "));
    // The limit has to equal the width to which paintEvent shortens each part, or the text would
    // not fit the rectangle.
    for (const QString &part : headerParts(info))
        headerWidth += qMin(partMax, metrics.horizontalAdvance(part));
    const int emojiCount = CChatEmoji::countEmoji(info.text);
    const int textWidth = metrics.horizontalAdvance(CChatEmoji::withoutEmoji(info.text));
    return QRect(0, int(bottom - 40 * s), int(30 * s * emojiCount + textWidth + headerWidth + 20 * s), int(30 * s));
}

// Cuts the window to the bar plus the visible message rows. It does nothing on platforms where the
// window is translucent. Anything painted outside the mask is not shown, so it must be called
// again whenever the rows, the bar or the scale change.
void CChatHot::updateShape()
{
    if (!m_bShaped)
        return;
    // Showing or hiding bar widgets only marks the layout as outdated. Activating it now makes the
    // bar's geometry current before it is read.
    if (layout())
        layout()->activate();
    const double s = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    QFont font = this->font();
    font.setPixelSize(int(s * 14));
    const QFontMetrics metrics(font);
    QRegion shape(m_widget_bottom->geometry());
    double bottom = height() - m_widget_bottom->height();
    const QVector<HotMessage> messages = hotMessages();
    // Goes from the newest message upwards and skips faded ones without using up a slot, just as
    // paintEvent does. Any difference between the two loops would clip rows.
    for (int i = messages.size() - 1; i >= 0; --i) {
        if (messages.at(i).ticks <= 0)
            continue;
        shape += messageRow(messages.at(i).info, bottom, metrics);
        bottom = int(bottom - 40 * s);
    }
    setMask(shape);
}

void CChatHot::paintEvent(QPaintEvent *event)
{
    CBaseScaleDlg::paintEvent(event);
    const double s = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    QFont font = this->font();
    font.setPixelSize(int(s * 14));
    const QFontMetrics metrics(font);
    const QVector<HotMessage> messages = hotMessages();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setFont(font);

    double bottom = height() - m_widget_bottom->height();
    const int partMax = int(200 * s);
    const QString separator = QStringLiteral(" : ");
    for (int i = messages.size() - 1; i >= 0; --i) {
        const HotMessage &m = messages.at(i);
        // Ticks of 10 give opacity 1.0 and ticks of 4 give 0.4, where the background alpha is 80
        // of 255.
        const double opacity = m.ticks / 10.0;
        if (opacity <= 0)
            continue;
        const QStringList header = headerParts(m.info);
        const QRect rowRect = messageRow(m.info, bottom, metrics);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, int(opacity * 200)));
        painter.drawRoundedRect(rowRect, 6, 6);

        // The side insets of 10 * s are the 20 * s that messageRow adds to the width.
        const QRect inner = rowRect.adjusted(int(10 * s), int(5 * s), -int(10 * s), -int(5 * s));
        int x = inner.left();
        QColor gold(CPalette::hex(CPalette::Amber500));
        // Text fades later than the background: at ticks 6 it is still fully opaque, at 4 it has
        // alpha 0.8 and at 2 it has 0.4.
        gold.setAlphaF(qMin(1.0, opacity * 2));
        QColor white(Qt::white);
        white.setAlphaF(qMin(1.0, opacity * 2));
        painter.setPen(gold);
        for (const QString &part : header) {
            const QString shown = metrics.elidedText(part, Qt::ElideRight, partMax);
            const int w = metrics.horizontalAdvance(shown);
            painter.drawText(QRect(x, inner.top(), w, inner.height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
            x += w;
        }
        painter.drawText(QRect(x, inner.top(), metrics.horizontalAdvance(separator), inner.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, separator);
        x += metrics.horizontalAdvance(separator);
        // The text, with each emoji drawn as its picture.
        painter.setPen(white);
        // Splitting into code points turns a surrogate pair into one element, which can then be
        // compared with a table entry.
        const QVector<uint> chars = m.info.text.toUcs4();
        QString run;
        const int pictureSize = int(16 * s);
        // Draws the ordinary characters gathered so far in one call and moves x past them. It must
        // run before each picture, so that the picture lands behind the text that precedes it.
        auto flush = [&] {
            if (run.isEmpty())
                return;
            const int w = metrics.horizontalAdvance(run);
            painter.drawText(QRect(x, inner.top(), w, inner.height()), Qt::AlignLeft | Qt::AlignVCenter, run);
            x += w;
            run.clear();
        };
        for (uint c : chars) {
            const QString ch = QString::fromUcs4(&c, 1);
            int index = -1;
            for (auto it = CChatEmoji::map().cbegin(); it != CChatEmoji::map().cend(); ++it)
                if (it.value() == ch)
                    index = it.key();
            if (index < 0) {
                run += ch;
                continue;
            }
            flush();
            // The pen's alpha does not affect pixmaps, so pictures fade through the painter's
            // opacity. It goes back to 1.0 afterwards, because the text colours carry their own
            // alpha and would otherwise fade twice.
            painter.setOpacity(qMin(1.0, opacity * 2));
            painter.drawPixmap(QRect(x + int(7 * s), inner.top() + int(4 * s) - int(3 * s), pictureSize, pictureSize),
                               QPixmap(CChatEmoji::imagePath(index)));
            painter.setOpacity(1.0);
            // A picture takes a cell of 30 * s, made of 7 before it, 16 of picture and 7 after it.
            // messageRow counts the same 30 * s for each emoji.
            x += int(30 * s);
        }
        // Without this last call, the text after the final emoji, or a message with no emoji,
        // would not be drawn.
        flush();
        bottom = int(bottom - 40 * s);
    }
}

// Leaves m_message alone, whose visibility updateUi has already set for the current mode.
void CChatHot::setNoChat()
{
    m_emoji->hide();
    m_searchwidget->hide();
    m_input->hide();
    m_des->setText(tr("No chat"));
    m_des->show();
}

// Sets the bar's widgets for the current mode, role and options. It has to run after a change to
// m_bInputMode or to either chat option, as the slots that change them do.
void CChatHot::updateUi()
{
    const CChatContext::Facts facts = CChatContext::facts();
    CChatDlg *chat = CChatDlg::existing();
    // With no chat dialog the role counts as 0, and the webinar branches below do not check the
    // chat option for that role.
    const int role = chat ? chat->role() : 0;
    m_back->show();
    m_line->show();
    if (facts.webinar) {
        // In a webinar, role 1 follows the first option and the other roles the second. Outside a
        // webinar only the first option counts.
        const int own = role == 1 ? m_nChatOption1 : m_nChatOption2;
        if (m_bInputMode) {
            m_message->hide();
            if (role == 0) {
                m_emoji->show();
                m_searchwidget->show();
                m_input->show();
                m_des->hide();
            } else if (own == 0) {
                setNoChat();
            } else if (allowedOwn(role, own)) {
                m_emoji->show();
                m_searchwidget->show();
                m_input->show();
                m_des->hide();
                // Comes after the show calls so that the hiding in setNoChat wins: option 3 offers
                // no input while no host is available.
                if (chat && chat->noHostAvailable() && own == 3)
                    setNoChat();
            }
        } else {
            m_message->show();
            if (role == 0 || allowedOwn(role, own))
                m_emoji->show();
            else if (own == 0)
                m_emoji->hide();
            m_searchwidget->hide();
            m_input->hide();
            m_des->hide();
        }
    } else if (m_bInputMode) {
        m_message->hide();
        if (m_nChatOption1 == 0) {
            m_emoji->hide();
            m_searchwidget->hide();
            m_input->hide();
            m_des->setText(tr("No Chat"));
            m_des->show();
        } else if (m_nChatOption1 == 2) {
            m_emoji->show();
            m_input->show();
            // With option 2 there is no receiver to choose, so a label takes the place of the
            // receiver field.
            m_searchwidget->hide();
            m_des->setText(tr("Publicly Only"));
            m_des->show();
        } else {
            m_emoji->show();
            // The receiver field offers private chat, which this client may not offer at all.
            m_searchwidget->setVisible(facts.enablePrivateChat);
            m_input->show();
            m_des->hide();
        }
    } else {
        m_message->show();
        m_emoji->setVisible(m_nChatOption1 != 0);
        m_searchwidget->hide();
        m_input->hide();
        m_des->hide();
    }
    // Hidden widgets take no room in the layout, so the bar is resized after the visibility
    // changes and before updateShape reads its geometry.
    m_widget_bottom->adjustSize();
    update();
    updateShape();
}

void CChatHot::slot_buttonmessage()
{
    m_bInputMode = true;
    updateUi();
    m_input->setFocus();
}

void CChatHot::slot_buttonback()
{
    // The first press leaves input mode and returns to the short bar; a press in the short bar
    // emits signal_showFlag(false).
    if (m_bInputMode) {
        m_bInputMode = false;
        updateUi();
        return;
    }
    emit signal_showFlag(false);
}

void CChatHot::showPopupAbove(QWidget *popup, QWidget *button)
{
    // Repeating this for a popup shown before does no harm, because Qt keeps one entry per filter
    // object and merely moves it to the front.
    popup->installEventFilter(this);
    // setParent hides the widget, so show() has to follow each time, even for a popup that was
    // open.
    popup->setParent(this, Qt::SplashScreen | Qt::FramelessWindowHint);
    popup->show();
    const QPoint at = button->mapToGlobal(QPoint(0, 0));
    // Leaves 20 pixels between popup and button: a button at y 700 and a popup 200 high give y
    // 480.
    popup->move(at.x(), at.y() - popup->height() - 20);
    // The popup must become the active window, since losing that state later is what makes
    // eventFilter close it.
    popup->activateWindow();
}

void CChatHot::slot_buttonemoji()
{
    // Created on first use and kept. If creation fails, nothing is shown and the next click tries
    // again.
    if (!m_pEmojiDlg) {
        m_pEmojiDlg = CChatDlg::instance()->createEmojiDlg(m_dScaleFactor);
        if (!m_pEmojiDlg)
            return;
    }
    showPopupAbove(m_pEmojiDlg, m_emoji);
}

// Picks the webinar or the ordinary receiver picker, creating it on first use. It repeats the
// steps of showPopupAbove because the height has to be adjusted between showing and moving.
void CChatHot::slot_buttonsearch()
{
    QWidget *picker = nullptr;
    if (CChatContext::facts().webinar) {
        if (!m_pWebinarSearchDlg)
            m_pWebinarSearchDlg = CChatDlg::instance()->createWebinarSearchDlg(m_dScaleFactor);
        if (!m_pWebinarSearchDlg) {
            qInfo() << "CChatHot::slot_buttonsearch"
                    << "create webinarSearchDlg error";
            return;
        }
        picker = m_pWebinarSearchDlg;
    } else {
        if (!m_pSearchDlg)
            m_pSearchDlg = CChatDlg::instance()->createSearchDlg(m_dScaleFactor);
        if (!m_pSearchDlg) {
            qInfo() << "CChatHot::slot_buttonsearch"
                    << "create searchDlg error";
            return;
        }
        picker = m_pSearchDlg;
    }
    picker->installEventFilter(this);
    picker->setParent(this, Qt::SplashScreen | Qt::FramelessWindowHint);
    picker->show();
    // Runs before the move, because the y position is worked out from the picker's final height. A
    // picker of another type keeps its height.
    if (auto *names = qobject_cast<CSearchNameDlg *>(picker))
        names->adjustHeight();
    const QPoint at = m_searchwidget->mapToGlobal(QPoint(0, 0));
    picker->move(at.x(), at.y() - picker->height() - 20);
    picker->activateWindow();
}

// Returns the first popup that exists, in the order emoji, ordinary search, webinar search. It
// does not check whether that popup is visible.
QWidget *CChatHot::popup() const
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_pEmojiDlg, m_pSearchDlg, m_pWebinarSearchDlg})
        if (w)
            return w;
    return nullptr;
}

void CChatHot::sendInput()
{
    // The input keeps its text when nothing could be sent.
    if (CChatDlg::instance()->sendHotMessage(m_input->text()))
        m_input->clear();
}

bool CChatHot::eventFilter(QObject *watched, QEvent *event)
{
    // A popup closes as soon as it loses activation, for example when the user clicks elsewhere.
    if (event->type() == QEvent::WindowDeactivate &&
        (watched == m_pEmojiDlg || watched == m_pSearchDlg || watched == m_pWebinarSearchDlg)) {
        static_cast<QWidget *>(watched)->close();
        return true;
    }
    if (watched == m_input && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const Qt::KeyboardModifiers mods = key->modifiers();
            // With flag 1, Enter sends only together with Ctrl; with flag 0 it sends only without
            // modifiers. KeypadModifier is accepted too, because the Enter key of the number pad
            // carries it. Other combinations, such as Shift+Enter, send nothing, and the key press
            // is still consumed.
            if (mods & Qt::ControlModifier) {
                if (m_nEnterSendFlag == 1)
                    sendInput();
            } else if (mods == Qt::NoModifier || mods == Qt::KeypadModifier) {
                if (m_nEnterSendFlag == 0)
                    sendInput();
            }
            return true;
        }
    }
    if (watched == m_edit && event->type() == QEvent::MouseButtonPress) {
        slot_buttonsearch();
        return true;
    }
    return CBaseScaleDlg::eventFilter(watched, event);
}

void CChatHot::slot_ConfChatOptions(zv::engine::ZVConfChatOptions options)
{
    m_nChatOption1 = options.range;
    m_nChatOption2 = options.subRange;
    updateUi();
}

void CChatHot::slot_select_atlenterkey(bool flag)
{
    // True means that Ctrl+Enter sends, false that plain Enter does.
    m_nEnterSendFlag = flag ? 1 : 0;
}

// An empty name stands for everyone, so it selects the translated label instead of showing a blank
// field.
void CChatHot::setReceiverText(const QString &name, const QString &)
{
    setWebinarReceiverText(name, QString(), name.isEmpty() ? SelectAll : SelectPerson);
}

void CChatHot::setWebinarReceiverText(const QString &name, const QString &, Select_Type selectType)
{
    switch (selectType) {
    case SelectAll:
        m_edit->setText(tr("All"));
        break;
    case SelectAllPanelists:
        m_edit->setText(tr("All panelists"));
        break;
    case SelectPerson:
        m_edit->setText(name);
        break;
    }
    // Remembered so that slotOnLanguageChanged can translate the two fixed labels again and leave
    // a person's name untouched.
    m_nReceiverKind = selectType;
    // Shows the beginning of a name that is too long for the narrow field.
    m_edit->setCursorPosition(0);
}

// Renews the texts only and leaves visibility to updateUi. The webinar label "No chat" and the
// other label "No Chat" are separate translation keys, so their spelling here has to match the one
// used there.
void CChatHot::slotOnLanguageChanged()
{
    if (m_nReceiverKind == SelectAll)
        m_edit->setText(tr("All"));
    else if (m_nReceiverKind == SelectAllPanelists)
        m_edit->setText(tr("All panelists"));
    m_input->setPlaceholderText(tr("Send message..."));
    const CChatContext::Facts facts = CChatContext::facts();
    CChatDlg *chat = CChatDlg::existing();
    const int role = chat ? chat->role() : 0;
    if (facts.webinar) {
        const int own = role == 1 ? m_nChatOption1 : m_nChatOption2;
        if (role != 0 && own == 0)
            m_des->setText(tr("No chat"));
    } else if (m_nChatOption1 == 0) {
        m_des->setText(tr("No Chat"));
    } else if (m_nChatOption1 == 2) {
        m_des->setText(tr("Publicly Only"));
    } else if (m_des->text().isEmpty()) {
        m_des->setText(tr("Publicly Only"));
    }
}

} // namespace views
} // namespace zv_app

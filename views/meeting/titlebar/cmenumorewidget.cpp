/*
 * Builds a popup column of text rows and turns a click on a row into a hide followed by a signal.
 * The visibility flags are the shared state: setItemsVisible stores eleven of them and runs
 * rebuildItems, which deletes the old rows and has createItem make one for each flag that is set.
 * The face check-in flag and the unread count are only stored by their setters and read during
 * that rebuild. Two rows also send a request through CZVSdkManager, and its result selects the
 * signal.
 */
#include "views/meeting/titlebar/cmenumorewidget.h"

#include "custom_controls/cclickedlabel.h"
#include "models/engine/czvsdkmanager.h"
#include "views/meeting/titlebar/titlebarresources.h"
#include "helpers/cpalette.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QVBoxLayout>

using zv_app::helpers::CPalette;

using zv_app::custom_controls::CClickedLabel;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

namespace {

// Indexed by Item, so the order must follow the enum: index 3 (Chat) gives m_showMessage and index
// 6 (Rename) gives m_showChangeDisplayName.
const char *const kObjectNames[CMenuMoreWidget::ItemCount] = {
    "m_showPic",         "m_requestSpeak",          "m_showAudioMode", "m_showMessage",        "m_showSubConf",
    "m_extend",          "m_showChangeDisplayName", "m_showVote",      "m_showMeetingMessage", "m_showMediaStatistics",
    "m_showHostRequest", "m_showFaceCheckIn"};

} // namespace

CMenuMoreWidget::CMenuMoreWidget(double scale, QWidget *parent)
    : CBaseScaleWgt(parent)
{
    // Must run before loadStyleSheet below, which reads a path that exists only once the resources
    // are registered.
    initTitlebarResources();
    setObjectName(QStringLiteral("CMenuMoreWidget"));
    m_items.fill(nullptr);
    m_visible.fill(false);
    m_iUnreadChatCount = 0;
    // Applies to close() only; the click slots call hide(), so the object is still alive when they
    // emit.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::SubWindow);
    // A zero or negative scale would collapse every size computed from it, so it falls back to
    // 1.0. The margins below already use the factor.
    m_dScaleFactor = scale > 0 ? scale : 1.0;
    loadStyleSheet(QStringLiteral(":/resources/qss/menu-more-widget.qss"));
    m_vLayout = new QVBoxLayout();
    m_vLayout->setSpacing(0);
    // Only the top and bottom margins scale, 4 becoming 6 at a scale of 1.5; the sides stay at 1
    // pixel.
    const int vertical = static_cast<int>(4 * m_dScaleFactor);
    m_vLayout->setContentsMargins(1, vertical, 1, vertical);
    setLayout(m_vLayout);
}

CMenuMoreWidget::~CMenuMoreWidget() = default;

void CMenuMoreWidget::setItemsVisible(bool showPic, bool requestSpeak, bool audioMode, bool chat, bool subConf,
                                      bool extend, bool rename, bool vote, bool meetingInfo, bool statistics,
                                      bool hostRequest)
{
    // Listed in Item order, because the loop copies by position.
    const bool flags[] = {showPic, requestSpeak, audioMode,   chat,       subConf,    extend,
                          rename,  vote,         meetingInfo, statistics, hostRequest};
    // Covers indices 0 to 10 and leaves FaceCheckIn, index 11, as setFaceCheckInVisible last set
    // it.
    for (int i = 0; i < HostRequest + 1; ++i)
        m_visible[static_cast<size_t>(i)] = flags[i];
    rebuildItems();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setMinimumWidth(static_cast<int>(130 * m_dScaleFactor));
}

void CMenuMoreWidget::setFaceCheckInVisible(bool visible)
{
    m_visible[FaceCheckIn] = visible;
}

void CMenuMoreWidget::setUnreadChatCount(int count)
{
    // The number is written into the chat row when createItem builds it, so the repaint below
    // leaves an existing row's text unchanged.
    m_iUnreadChatCount = count;
    update();
}

QString CMenuMoreWidget::chatLineText(int unreadCount)
{
    // A count below 1 gives an empty string, so the row shows no "(0)".
    const QString count = unreadCount < 1 ? QString() : QStringLiteral("(%1)").arg(unreadCount);
    // Filled in two passes. The first puts the translated word in %1 and a literal "%1" in %2; the
    // two-argument arg() does not expand what it inserts, so that marker is left for the count.
    // With 3 unread the row reads "Chat (3)", the number inside the coloured span.
    return CPalette::apply(
               QStringLiteral(
                   "<html><head/><body><p>%1<span style=\"color:@orange-500; \"> %2</span></p></body></html>"))
        .arg(tr("Chat"), QStringLiteral("%1"))
        .arg(count);
}

QList<QWidget *> CMenuMoreWidget::visibleItems() const
{
    QList<QWidget *> rows;
    for (int i = 0; i < m_vLayout->count(); ++i)
        if (QWidget *w = m_vLayout->itemAt(i)->widget())
            rows << w;
    return rows;
}

void CMenuMoreWidget::rebuildItems()
{
    if (!m_vLayout)
        return;
    // Taken by reference so that the reset to null reaches the array. Rows are deleted at once, so
    // pointers obtained earlier from item() or visibleItems() dangle after a rebuild.
    for (QWidget *&entry : m_items) {
        if (!entry)
            continue;
        m_vLayout->removeWidget(entry);
        delete entry;
        entry = nullptr;
    }
    // Ascending Item order is what fixes the order on screen, since createItem appends to the
    // layout. Rows not flagged stay null.
    for (int i = 0; i < ItemCount; ++i) {
        if (m_visible[static_cast<size_t>(i)])
            m_items[static_cast<size_t>(i)] = createItem(static_cast<Item>(i));
    }
}

QWidget *CMenuMoreWidget::createItem(Item which)
{
    const int width = static_cast<int>(130 * m_dScaleFactor);
    const int height = static_cast<int>(32 * m_dScaleFactor);
    QWidget *entry = nullptr;
    // Chat is a label because its count is coloured through rich text, which a QPushButton does
    // not render.
    if (which == Chat) {
        auto *label = new CClickedLabel(nullptr);
        label->setTextFormat(Qt::RichText);
        label->setText(chatLineText(m_iUnreadChatCount));
        label->setCursor(Qt::PointingHandCursor);
        connect(label, &CClickedLabel::clicked, this, &CMenuMoreWidget::slot_clicked_showMessage);
        entry = label;
    } else {
        auto *button = new QPushButton(nullptr);
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFlat(true);
        QString text;
        // Set by the switch so that one connect serves all the button rows. A new Item needs a
        // case that assigns both text and slot.
        void (CMenuMoreWidget::*slot)() = nullptr;
        switch (which) {
        case ShowPic:
            text = tr("Show PIP");
            slot = &CMenuMoreWidget::slot_clicked_showPic;
            break;
        case RequestSpeak:
            text = tr("Raise Hand");
            slot = &CMenuMoreWidget::slot_clicked_requestSpeak;
            break;
        case AudioMode: {
            // The state is sampled when the row is built, so the caption does not follow later
            // changes until the next rebuild. Without a manager it counts as 0 and the row offers
            // "Switch to Video".
            CZVSdkManager *zv = CZVSdkManager::instance();
            m_iVideoActive = zv ? zv->videoActive() : 0;
            text = m_iVideoActive != 0 ? tr("Audio Mode") : tr("Switch to Video");
            slot = &CMenuMoreWidget::slot_clicked_showAudioMode;
            break;
        }
        case SubConf:
            text = tr("Grouping");
            slot = &CMenuMoreWidget::slot_clicked_showSubConf;
            break;
        case Extend:
            text = tr("Extend");
            slot = &CMenuMoreWidget::slot_clicked_showExtend;
            break;
        case Rename:
            text = tr("Rename");
            slot = &CMenuMoreWidget::slot_clicked_showChangeDisplayName;
            break;
        case Vote:
            text = tr("Vote");
            slot = &CMenuMoreWidget::slot_clicked_showVote;
            break;
        case MeetingInfo:
            text = tr("Meeting Info");
            slot = &CMenuMoreWidget::slot_clicked_showMeetingMessage;
            break;
        case Statistics:
            text = tr("Statistics Info");
            slot = &CMenuMoreWidget::slot_clicked_showMediaStatistics;
            break;
        case HostRequest:
            text = tr("Host Request");
            slot = &CMenuMoreWidget::slot_clicked_showHostRequest;
            break;
        case FaceCheckIn:
            text = tr("Check In");
            slot = &CMenuMoreWidget::slot_clicked_showFaceCheckIn;
            break;
        default:
            break;
        }
        button->setText(text);
        connect(button, &QPushButton::clicked, this, slot);
        entry = button;
    }
    entry->setObjectName(QLatin1String(kObjectNames[which]));
    entry->setMinimumWidth(width);
    entry->setFixedHeight(height);
    // Rows are created without a parent; adding them to the installed layout makes the menu their
    // parent and owner.
    m_vLayout->addWidget(entry);
    return entry;
}

void CMenuMoreWidget::slot_clicked_showPic()
{
    // Hidden before the signal, as in the other slots, so the popup is already gone when a
    // directly connected handler runs.
    hide();
    emit signal_clicked_showPic();
}

void CMenuMoreWidget::slot_clicked_requestSpeak()
{
    hide();
    CZVSdkManager *zv = CZVSdkManager::instance();
    // A missing manager counts as a refusal. The signal is then looked up by name at run time, so
    // renaming either signal means changing these strings too; the compiler will not notice.
    const bool sent = zv && zv->requestRemoteUnmute(true);
    // The owner hears of it after this click has been handled; a request the engine refused did not go out.
    QMetaObject::invokeMethod(this, sent ? "signal_clicked_requestSpeak" : "signal_requestSpeakRefused",
                              Qt::QueuedConnection);
}

void CMenuMoreWidget::slot_clicked_showAudioMode()
{
    hide();
    emit signal_clicked_showAudioMode();
}

void CMenuMoreWidget::slot_clicked_showMessage(QMouseEvent *event)
{
    // The label passes on the mouse event, so the button is checked here; any other button leaves
    // the menu open.
    if (!event || event->button() != Qt::LeftButton)
        return;
    hide();
    emit signal_clicked_showMessage();
}

void CMenuMoreWidget::slot_clicked_showSubConf()
{
    hide();
    emit signal_clicked_showSubConf();
}

void CMenuMoreWidget::slot_clicked_showExtend()
{
    hide();
    emit signal_clicked_showExtend();
}

void CMenuMoreWidget::slot_clicked_showChangeDisplayName()
{
    hide();
    emit signal_clicked_changeDisplayName();
}

void CMenuMoreWidget::slot_clicked_showVote()
{
    qInfo() << "zv_app::views::CMenuMoreWidget::slot_clicked_showVote";
    hide();
    emit signal_clicked_showVote();
}

void CMenuMoreWidget::slot_clicked_showMeetingMessage()
{
    qInfo() << "zv_app::views::CMenuMoreWidget::slot_clicked_showMeetingMessage";
    hide();
    emit signal_clicked_showMeetingMessage();
}

void CMenuMoreWidget::slot_clicked_showMediaStatistics()
{
    qInfo() << "zv_app::views::CMenuMoreWidget::slot_clicked_showMediaStatistics";
    hide();
    emit signal_clicked_showMediaStatistics();
}

void CMenuMoreWidget::slot_clicked_showHostRequest()
{
    qInfo() << "zv_app::views::CMenuMoreWidget::slot_clicked_showHostRequest";
    hide();
    CZVSdkManager *zv = CZVSdkManager::instance();
    // The request goes out before either signal, and a missing manager ends in the refused one.
    // Unlike the raised hand, the result is emitted directly within the click.
    if (zv && zv->requestConferenceHoster(true))
        emit signal_clicked_showHostRequest();
    else
        emit signal_hostRequestRefused();
}

void CMenuMoreWidget::slot_clicked_showFaceCheckIn()
{
    qInfo() << "zv_app::views::CMenuMoreWidget::slot_clicked_showFaceCheckIn";
    hide();
    emit signal_clicked_showFaceCheckIn();
}

void CMenuMoreWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    // A plain widget paints no style-sheet background of its own.
    QStyleOption option;
    // Copies the widget's rectangle, palette and state, which the style needs to draw the
    // background.
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

} // namespace views
} // namespace zv_app

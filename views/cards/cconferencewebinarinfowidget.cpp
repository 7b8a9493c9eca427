/*
 * Builds the webinar form of the information card on top of CConferenceInfoWidget: two link rows,
 * a dividing line, and two columns side by side, each with a QR code, a caption and a copy button.
 * The constructor builds the widgets and then connects the buttons. After that setConferenceInfo
 * fills the labels and codes and keeps the links and messages in members. A click reaches its
 * slot, which hands the kept string, not the label's text, to the inherited copied(). On a change
 * of screen the base class scales the card first, and this class then corrects the heights of the
 * two code columns.
 */
#include "views/cards/cconferencewebinarinfowidget.h"

#include "custom_controls/qrcodegenerate.h"
#include "models/call/ccallcontroller.h"

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

namespace {
constexpr int kWebinarInfoBaseWidth = 380;
constexpr int kWebinarInfoBaseHeight = 354;
constexpr int kLinkWidth = 210;

// Builds one column and returns it, handing its three widgets back through the pointer arguments.
// These are written unconditionally, so each must point at a real variable. The parent owns the
// container and the container owns the three widgets, so the pointers hold as long as the
// container does. Placing the container in a layout is left to the caller.
QWidget *codeContainer(QWidget *parent, const char *name, QrcodeGenerate **code, const char *codeName, QLabel **tips,
                       const char *tipsName, QPushButton **button, const char *buttonName)
{
    auto *container = new QWidget(parent);
    container->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(container);
    layout->setSpacing(4);
    layout->setContentsMargins(0, 0, 0, 0);
    *code = new QrcodeGenerate(container);
    (*code)->setObjectName(QLatin1String(codeName));
    (*code)->setFixedSize(72, 72);
    *tips = new QLabel(container);
    (*tips)->setObjectName(QLatin1String(tipsName));
    (*tips)->setAlignment(Qt::AlignCenter);
    *button = new QPushButton(container);
    (*button)->setObjectName(QLatin1String(buttonName));
    (*button)->setFixedSize(40, 24);
    (*button)->setCursor(Qt::PointingHandCursor);
    (*button)->setFocusPolicy(Qt::NoFocus);
    // Aligning each item keeps it at its own width instead of stretching it over the column. At
    // scale 1.0 the height is 72 for the code, 4, the caption, 4 and 24 for the button: 104 plus
    // the caption.
    layout->addWidget(*code, 0, Qt::AlignHCenter);
    layout->addWidget(*tips, 0, Qt::AlignHCenter);
    layout->addWidget(*button, 0, Qt::AlignHCenter);
    return container;
}
} // namespace

// The number and password widgets are not declared in this class: they come from the base, whose
// constructor has finished before this body uses them.
CConferenceWebinarInfoWidget::CConferenceWebinarInfoWidget(QWidget *parent)
    : CConferenceInfoWidget(Card{kWebinarInfoBaseWidth, kWebinarInfoBaseHeight, 408, QMargins(16, 12, 16, 12),
                                 "CConferenceWebinarInfoWidget", ":/resources/qss/conference-webinar-info-widget.qss"},
                            parent)
{
    // Has to come before the connections: until it returns, the link and message button pointers
    // are null, and connect() makes no connection from a null sender.
    setupUi();
    connect(m_pBtnConNumber, &QPushButton::clicked, this, &CConferenceWebinarInfoWidget::slot_pBt_ConNumber_clicked);
    connect(m_pBtnPassword, &QPushButton::clicked, this, &CConferenceWebinarInfoWidget::slot_pBt_Password_clicked);
    connect(m_pBtnPanelistLinker, &QPushButton::clicked, this,
            &CConferenceWebinarInfoWidget::slot_pBt_PanelistLinker_clicked);
    connect(m_pBtnAttendeeLinker, &QPushButton::clicked, this,
            &CConferenceWebinarInfoWidget::slot_pBt_AttendeeLinker_clicked);
    connect(m_pBtnPanelistMessage, &QPushButton::clicked, this,
            &CConferenceWebinarInfoWidget::slot_pBt_PanelistLinker_Message_clicked);
    connect(m_pBtnAttendeeMessage, &QPushButton::clicked, this,
            &CConferenceWebinarInfoWidget::slot_pBt_AttendeeLinker_Message_clicked);
}

// Appends to the column that the base class already started, so the order of the calls below is
// the order on the card from top to bottom.
void CConferenceWebinarInfoWidget::setupUi()
{
    QVBoxLayout *column = this->column();
    // addValueRow hands back the caption, value and button through their addresses and returns the
    // row. The row is kept so that setConferenceInfo can hide all of it at once.
    m_pWgtPanelistLinker =
        addValueRow("widget_PanelistLinker", &m_pLblPanelistLinker, "label_PanelistLinker", &m_pLblPanelistLinkerValue,
                    "label_PanelistLinker_value", &m_pBtnPanelistLinker, "pBt_PanelistLinker");
    m_pWgtAttendeeLinker =
        addValueRow("widget_AttendeeLinker", &m_pLblAttendeeLinker, "label_AttendeeLinker", &m_pLblAttendeeLinkerValue,
                    "label_AttendeeLinker_value", &m_pBtnAttendeeLinker, "pBt_AttendeeLinker");
    // Gives the inherited buttons and the two new ones one size. The two message buttons get the
    // same 40 by 24 in codeContainer.
    for (QPushButton *button : {m_pBtnConNumber, m_pBtnPassword, m_pBtnPanelistLinker, m_pBtnAttendeeLinker})
        button->setFixedSize(40, 24);
    // A link is shown whole, so that what a person reads or selects on the card is the link itself: it takes the
    // row's room up to its width and wraps there (at its slashes and colons), rather than widening the card or
    // being cut short. The card's height leaves room for both links on two lines.
    for (QLabel *link : {m_pLblPanelistLinkerValue, m_pLblAttendeeLinkerValue}) {
        link->setMaximumWidth(kLinkWidth);
        link->setWordWrap(true);
        link->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // The row's layout is reached through the label's parent. The cast gives null if it is not
        // a box layout, and the stretch is then left alone.
        auto *row = qobject_cast<QBoxLayout *>(link->parentWidget()->layout());
        if (row)
            row->setStretchFactor(link, 100); // ahead of the row's closing stretch, up to the link's width
    }
    // The spacers above and below the line are fixed in height, so spare height goes to the
    // stretch that closes the column.
    column->addSpacerItem(new QSpacerItem(20, 8, QSizePolicy::Minimum, QSizePolicy::Fixed));
    auto *line = new QFrame(frame());
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);
    column->addSpacerItem(new QSpacerItem(20, 12, QSizePolicy::Minimum, QSizePolicy::Fixed));
    auto *codes = new QHBoxLayout();
    codes->setObjectName(QStringLiteral("horizontalLayout_6"));
    codes->setSpacing(32);
    m_pWgtPanelistContainer = codeContainer(
        frame(), "widget_container", &m_pCodePanelist, "widget_codeGenerate_Panelist", &m_pLblPanelistTips,
        "label_PanelistLinker_tips", &m_pBtnPanelistMessage, "pBt_PanelistLinker_Message");
    m_pWgtAttendeeContainer = codeContainer(
        frame(), "widget_container_2", &m_pCodeAttendee, "widget_codeGenerate_Attendee", &m_pLblAttendeeTips,
        "label_AttendeeLinker_tips", &m_pBtnAttendeeMessage, "pBt_AttendeeLinker_Message");
    // The stretches on both sides centre the columns. A box layout leaves out a hidden widget
    // together with its spacing, so with the panelist column hidden the attendee column moves to
    // the middle.
    codes->addStretch(1);
    codes->addWidget(m_pWgtPanelistContainer);
    codes->addWidget(m_pWgtAttendeeContainer);
    codes->addStretch(1);
    column->addLayout(codes);
    column->addStretch(1);

    m_pLblConNumber->setText(tr("Meeting ID"));
    m_pLblPassword->setText(tr("Password"));
    m_pLblPanelistLinker->setText(tr("Panelist Link"));
    m_pLblAttendeeLinker->setText(tr("Attendee Link"));
    m_pLblPanelistTips->setText(tr("Panelist Message"));
    m_pLblAttendeeTips->setText(tr("Attendee Message"));
    // copyButtons() is virtual, but a call made during this constructor reaches this class's
    // version, so all six buttons get their text.
    for (QPushButton *b : copyButtons())
        b->setText(tr("Copy"));
    // Placeholder text, which stays on the card until setConferenceInfo puts the links in.
    m_pLblPanelistLinkerValue->setText(QStringLiteral("000000000"));
    m_pLblAttendeeLinkerValue->setText(QStringLiteral("000000000"));
}

// Usable once setupUi has run; before that the four pointers declared in this class are null.
QList<QPushButton *> CConferenceWebinarInfoWidget::copyButtons() const
{
    return {m_pBtnConNumber,      m_pBtnPassword,        m_pBtnPanelistLinker,
            m_pBtnAttendeeLinker, m_pBtnPanelistMessage, m_pBtnAttendeeMessage};
}

// May be called again on the same card: it replaces the texts, codes and kept strings and decides
// anew what is visible. A change of host shows on the card at the next call.
void CConferenceWebinarInfoWidget::setConferenceInfo(const QString &name, const QString &numberLabel,
                                                     const QString &number, const QString &passwordLabel,
                                                     const QString &password, const QString &panelistLink,
                                                     const QString &attendeeLink, const QString &panelistMessage,
                                                     const QString &attendeeMessage)
{
    setCommonInfo(name, numberLabel, number, passwordLabel, password);
    // The slots copy from these members, so they have to change together with the labels and codes
    // below.
    m_qstrPanelistLink = panelistLink;
    m_qstrAttendeeLink = attendeeLink;
    m_qstrPanelistMessage = panelistMessage;
    m_qstrAttendeeMessage = attendeeMessage;
    showLink(m_pLblPanelistLinkerValue, panelistLink);
    showLink(m_pLblAttendeeLinkerValue, attendeeLink);
    m_pCodePanelist->setString(panelistLink);
    m_pCodeAttendee->setString(attendeeLink);
    // The panelist link lets its holder speak: only the host hands it out.
    const bool host = models::CCallController::instance()->isConferenceHoster();
    // The row and the column go together: the column holds the code, the caption and the message
    // button. A widget hidden explicitly stays hidden when its parent is shown, so this may run
    // before the card appears.
    m_pWgtPanelistLinker->setVisible(host);
    m_pWgtPanelistContainer->setVisible(host);
}

void CConferenceWebinarInfoWidget::showLink(QLabel *label, const QString &link)
{
    label->setText(link);
    label->setToolTip(link);
}

void CConferenceWebinarInfoWidget::onScreenChanged()
{
    // Comes first because the base's scaling sets the column sizes that the loop below then
    // releases; the other way round the scaling would put them back.
    CConferenceInfoWidget::onScreenChanged();
    // The scaling gives every widget its size at 1.0 times the scale, the codes' columns too; but their captions
    // grow with the font of the scale and the language, not in proportion, and a column held to its scaled height
    // laid its caption over its code. The columns take the height of what they hold.
    for (QWidget *column : {m_pWgtPanelistContainer, m_pWgtAttendeeContainer}) {
        // The upper limit is lifted before the lower one is set, so that the new minimum has room.
        // With a caption 16 high at scale 1.0, the hint is 72 + 4 + 16 + 4 + 24 = 120, and the
        // column can grow beyond that but is not squeezed below it.
        column->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        column->setMinimumSize(column->layout()->sizeHint());
    }
}

// The button is ignored because all six share one caption.
QString CConferenceWebinarInfoWidget::copyText(QPushButton *) const
{
    return tr("Copy");
}

QString CConferenceWebinarInfoWidget::copiedText() const
{
    return tr("Copied");
}

// Falls back to the meeting number's caption for whatever label is not the password caption.
QString CConferenceWebinarInfoWidget::defaultCaption(const QLabel *caption) const
{
    return caption == m_pLblPassword ? tr("Password") : tr("Meeting ID");
}

void CConferenceWebinarInfoWidget::slot_pBt_PanelistLinker_clicked()
{
    copied(m_pBtnPanelistLinker, m_qstrPanelistLink);
}

void CConferenceWebinarInfoWidget::slot_pBt_AttendeeLinker_clicked()
{
    copied(m_pBtnAttendeeLinker, m_qstrAttendeeLink);
}

// The message is shown on no label of this class; it is the text the caller passed to
// setConferenceInfo, copied as it came.
void CConferenceWebinarInfoWidget::slot_pBt_PanelistLinker_Message_clicked()
{
    copied(m_pBtnPanelistMessage, m_qstrPanelistMessage);
}

void CConferenceWebinarInfoWidget::slot_pBt_AttendeeLinker_Message_clicked()
{
    copied(m_pBtnAttendeeMessage, m_qstrAttendeeMessage);
}

} // namespace views
} // namespace zv_app

/*
 * Builds the card's widgets and answers its copy buttons. The constructor creates the rows, gives
 * them default captions and wires four buttons; setConferenceInfo then stores the raw strings and
 * shows them. The click slots copy the stored strings, not the label texts, so a link that is cut
 * short on screen still reaches the clipboard whole. They all go through one helper that also
 * decides which button looks pressed. After a scale change the style sheet and the size are
 * applied again, and the button widths are measured last, because they depend on the resulting
 * font.
 */
#include "views/meeting/cconferenceinfowidget.h"

#include "helpers/cmeetingframeworkargsparser.h"
#include "views/base/cuienvironment.h"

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
constexpr int kConferenceInfoBaseWidth = 420;
constexpr int kConferenceInfoBaseHeight = 200;

// Hands the three children back through the out pointers, which are written unchecked and so must
// not be null. The children belong to the row and the row to parent; the caller still has to add
// the row to a layout.
QWidget *conferenceValueRow(QWidget *parent, const QString &name, QLabel **caption, QLabel **value,
                            QPushButton **button)
{
    auto *row = new QWidget(parent);
    row->setObjectName(name);
    row->setMinimumHeight(24);
    auto *layout = new QHBoxLayout(row);
    layout->setSpacing(8);
    layout->setContentsMargins(0, 0, 0, 0);
    *caption = new QLabel(row);
    *value = new QLabel(row);
    (*value)->setTextInteractionFlags(Qt::TextSelectableByMouse);
    *button = new QPushButton(row);
    (*button)->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    (*button)->setCursor(Qt::PointingHandCursor);
    (*button)->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(*caption);
    layout->addWidget(*value);
    layout->addWidget(*button);
    // The stretch takes the spare width, so caption, value and button stay packed at the left.
    layout->addStretch(1);
    return row;
}
} // namespace

CConferenceInfoWidget::CConferenceInfoWidget(QWidget *parent)
    : CBaseScaleWgt(parent)
{
    // close() destroys the card, so whoever holds a pointer to it has to drop that pointer or use
    // a guarded one.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    // Qt::ToolTip makes the card a top-level window even with a parent. Its x() and y() are
    // therefore screen coordinates, which the waiting dialog's placement relies on.
    setWindowFlags(windowFlags() | Qt::ToolTip | Qt::FramelessWindowHint);
    // Has to come first: retranslateUi and the connections below use the widgets it creates.
    setupUi();
    retranslateUi();
    connect(m_pBtnConNumber, &QPushButton::clicked, this, &CConferenceInfoWidget::slot_pBt_ConNumber_clicked);
    connect(m_pBtnPassword, &QPushButton::clicked, this, &CConferenceInfoWidget::slot_pBt_Password_clicked);
    connect(m_pBtnLinker, &QPushButton::clicked, this, &CConferenceInfoWidget::slot_pBt_Linker_clicked);
    connect(m_pBtnCopyInfo, &QPushButton::clicked, this, &CConferenceInfoWidget::slot_pBt_CopyInfo_clicked);
}

void CConferenceInfoWidget::setupUi()
{
    setObjectName(QStringLiteral("CConferenceInfoWidget"));
    setFixedSize(kConferenceInfoBaseWidth, kConferenceInfoBaseHeight);
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(10, 10, 10, 10);
    m_pFrame = new QFrame(this);
    m_pFrame->setObjectName(QStringLiteral("frame"));
    outer->addWidget(m_pFrame);
    auto *column = new QVBoxLayout(m_pFrame);
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setSpacing(0);
    column->setContentsMargins(16, 16, 16, 16);
    m_pLblTitle = new QLabel(m_pFrame);
    m_pLblTitle->setObjectName(QStringLiteral("label_Title"));
    m_pLblTitle->setFixedHeight(24);
    column->addWidget(m_pLblTitle);
    // The number row needs no member because it stays visible. The password and link rows are kept
    // so that setConferenceInfo can hide them.
    QWidget *number = conferenceValueRow(m_pFrame, QStringLiteral("widget_ConNumber"), &m_pLblConNumber,
                                         &m_pLblConNumberValue, &m_pBtnConNumber);
    m_pWgtPassword = conferenceValueRow(m_pFrame, QStringLiteral("widget_password"), &m_pLblPassword,
                                        &m_pLblPasswordValue, &m_pBtnPassword);
    m_pWgtLinker =
        conferenceValueRow(m_pFrame, QStringLiteral("widget_Linker"), &m_pLblLinker, &m_pLblLinkerValue, &m_pBtnLinker);
    // The helper names only the row, so the widgets inside it get their object names here.
    m_pLblConNumber->setObjectName(QStringLiteral("label_ConNumber"));
    m_pLblConNumberValue->setObjectName(QStringLiteral("label_ConNumber_value"));
    m_pBtnConNumber->setObjectName(QStringLiteral("pBt_ConNumber"));
    m_pLblPassword->setObjectName(QStringLiteral("label_Password"));
    m_pLblPasswordValue->setObjectName(QStringLiteral("label_Password_value"));
    m_pBtnPassword->setObjectName(QStringLiteral("pBt_Password"));
    m_pLblLinker->setObjectName(QStringLiteral("label_Linker"));
    m_pLblLinkerValue->setObjectName(QStringLiteral("label_Linker_value"));
    m_pBtnLinker->setObjectName(QStringLiteral("pBt_Linker"));
    // A long link is cut short rather than widening the card.
    m_pLblLinkerValue->setMaximumWidth(230);
    column->addWidget(number);
    column->addWidget(m_pWgtPassword);
    column->addWidget(m_pWgtLinker);
    column->addSpacerItem(new QSpacerItem(20, 8, QSizePolicy::Minimum, QSizePolicy::Fixed));
    auto *copyRow = new QWidget(m_pFrame);
    copyRow->setObjectName(QStringLiteral("widget_CopyInfo"));
    copyRow->setMinimumHeight(24);
    auto *copyLayout = new QHBoxLayout(copyRow);
    copyLayout->setObjectName(QStringLiteral("horizontalLayout_4"));
    copyLayout->setSpacing(0);
    copyLayout->setContentsMargins(0, 0, 0, 0);
    m_pBtnCopyInfo = new QPushButton(copyRow);
    m_pBtnCopyInfo->setObjectName(QStringLiteral("pBt_CopyInfo"));
    m_pBtnCopyInfo->setCursor(Qt::PointingHandCursor);
    m_pBtnCopyInfo->setFocusPolicy(Qt::NoFocus);
    copyLayout->addWidget(m_pBtnCopyInfo);
    copyLayout->addStretch(1);
    column->addWidget(copyRow);
    // Shown until setConferenceInfo replaces them. The strings the buttons copy are separate
    // members and are still empty at this point.
    m_pLblConNumberValue->setText(QStringLiteral("000000000"));
    m_pLblPasswordValue->setText(QStringLiteral("000000"));
    m_pLblLinkerValue->setText(QStringLiteral("000000000"));
}

// Sets the default captions. setConferenceInfo may later replace the three row captions with the
// meeting's own.
void CConferenceInfoWidget::retranslateUi()
{
    m_pLblConNumber->setText(tr("Meeting ID"));
    m_pLblPassword->setText(tr("Password"));
    m_pLblLinker->setText(tr("Link"));
    for (QPushButton *button : {m_pBtnConNumber, m_pBtnPassword, m_pBtnLinker})
        button->setText(tr("Copy"));
    m_pBtnCopyInfo->setText(tr("Copy Message"));
}

// Fills both the members that the buttons copy from and the labels. An empty caption falls back to
// the default, while values are shown as given.
void CConferenceInfoWidget::setConferenceInfo(const QString &name, const QString &numberLabel, const QString &number,
                                              const QString &passwordLabel, const QString &password,
                                              const QString &linkLabel, const QString &link, const QString &message)
{
    m_qstrName = name;
    m_qstrNumber = number;
    m_qstrPassword = password;
    m_qstrLink = link;
    m_qstrMessage = message;
    m_pLblTitle->setText(name);
    // The meeting's own captions when it gives them; where it gives none the card's own, never a bare value.
    m_pLblConNumber->setText(numberLabel.isEmpty() ? tr("Meeting ID") : numberLabel);
    m_pLblConNumberValue->setText(number);
    m_pLblPassword->setText(passwordLabel.isEmpty() ? tr("Password") : passwordLabel);
    m_pLblPasswordValue->setText(password);
    m_pLblLinker->setText(linkLabel.isEmpty() ? tr("Link") : linkLabel);
    // Cuts to the label's maximum width rather than its current one, which may not be settled
    // before the layout has run. Eliding in the middle keeps both ends of the link readable, and
    // the tool tip carries all of it.
    m_pLblLinkerValue->setText(
        m_pLblLinkerValue->fontMetrics().elidedText(link, Qt::ElideMiddle, m_pLblLinkerValue->maximumWidth()));
    m_pLblLinkerValue->setToolTip(link);
    // A password made of spaces counts as none: "  " trims to an empty string and the row is
    // hidden. The stored string is not trimmed.
    m_pWgtPassword->setVisible(!password.trimmed().isEmpty());
    // Both conditions must hold to hide the link row. The link is stored in either case.
    const bool noLinks = CUiEnvironment::isEmbedded() &&
                         models::CMeetingFrameWorkArgsParser::instance()->getBrand() == QLatin1String("orbelane");
    m_pWgtLinker->setVisible(!noLinks);
}

// The frame's position is relative to the card, so the card's own is added to get screen
// coordinates. With the card at (300, 200) and the frame at (10, 10), the dialog goes to (310,
// 210).
void CConferenceInfoWidget::showWaitingDlg()
{
    CBaseScaleWgt::showWaitingDlg(x() + m_pFrame->x(), y() + m_pFrame->y(), m_pFrame->width(), m_pFrame->height());
}

// Walks over all four buttons so that one press undoes the previous one. Press number, then
// password: the number button reads "Copy" and is enabled again, while the password button reads
// "Copied" and is disabled.
void CConferenceInfoWidget::copied(QPushButton *pressed, const QString &text)
{
    QApplication::clipboard()->setText(text);
    for (QPushButton *button : {m_pBtnConNumber, m_pBtnPassword, m_pBtnLinker, m_pBtnCopyInfo}) {
        const bool isPressed = button == pressed;
        button->setText(isPressed ? tr("Copied") : (button == m_pBtnCopyInfo ? tr("Copy Message") : tr("Copy")));
        button->setEnabled(!isPressed);
    }
}

void CConferenceInfoWidget::slot_pBt_ConNumber_clicked()
{
    copied(m_pBtnConNumber, m_qstrNumber);
}

void CConferenceInfoWidget::slot_pBt_Password_clicked()
{
    copied(m_pBtnPassword, m_qstrPassword);
}

void CConferenceInfoWidget::slot_pBt_Linker_clicked()
{
    copied(m_pBtnLinker, m_qstrLink);
}

void CConferenceInfoWidget::slot_pBt_CopyInfo_clicked()
{
    copied(m_pBtnCopyInfo, m_qstrMessage);
}

void CConferenceInfoWidget::onScreenChanged()
{
    // A factor of zero or less would collapse the card, so it counts as 1.0.
    const double scale = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    m_recorder.recordBaseSize(kConferenceInfoBaseWidth, kConferenceInfoBaseHeight, this);
    // Emptied first, so rules from the previous scale are gone before the sheet is loaded again.
    setStyleSheet(QString());
    loadStyleSheet(QStringLiteral(":/resources/qss/conference-info-widget.qss"));
    m_recorder.applyScaleFixedSize(scale, this);
    // Sets the card's final size, with fractions cut off: a scale of 1.25 gives 525 x 250.
    setFixedSize(static_cast<int>(kConferenceInfoBaseWidth * scale),
                 static_cast<int>(kConferenceInfoBaseHeight * scale));
    // Comes last because it measures with the buttons' current fonts, which the steps above can
    // change.
    fitCopyButtons();
}

void CConferenceInfoWidget::fitCopyButtons()
{
    // Each copy button as wide as the longer of its captions ("Copied" once pressed), not the width the form
    // happened to have when its layout was recorded: that clipped "Copied" and set the three Copy texts apart.
    const auto fit = [](QPushButton *button, const QString &normal) {
        const QFontMetrics metrics(button->font());
        // The average character width is slack around the text. If "Copy" takes 32 pixels,
        // "Copied" 44 and an average character 7, the button becomes 51 wide and keeps that width
        // when its caption changes.
        button->setFixedWidth(qMax(metrics.horizontalAdvance(normal), metrics.horizontalAdvance(tr("Copied"))) +
                              metrics.averageCharWidth());
    };
    for (QPushButton *button : {m_pBtnConNumber, m_pBtnPassword, m_pBtnLinker})
        fit(button, tr("Copy"));
    fit(m_pBtnCopyInfo, tr("Copy Message"));
}

void CConferenceInfoWidget::showEvent(QShowEvent *event)
{
    // Passes the frame's place in screen coordinates, worked out as in showWaitingDlg, now that
    // the card is being shown at its position.
    setWaitingDlgPos(x() + m_pFrame->x(), y() + m_pFrame->y());
    CBaseScaleWgt::showEvent(event);
}

} // namespace views
} // namespace zv_app

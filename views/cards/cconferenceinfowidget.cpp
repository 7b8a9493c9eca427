/*
 * Builds the pop-up card that shows a meeting's values in rows and copies them to the clipboard.
 * The protected constructor makes the frame, the title and the rows shared by the cards; the
 * public one delegates to it, then adds the link row and the message button and connects the
 * clicks. The values are stored as strings beside the labels, and each click slot hands its button
 * and stored string to copied, which updates the buttons through the virtual functions a derived
 * card can override. A screen change reloads the style sheet, scales the layout and refits the
 * buttons.
 */
#include "views/cards/cconferenceinfowidget.h"

#include "models/arguments/cmeetingframeworkargsparser.h"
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

// Base and maximum width are both 420, which selects the fixed-size branch of the other
// constructor.
CConferenceInfoWidget::CConferenceInfoWidget(QWidget *parent)
    : CConferenceInfoWidget(Card{420, 200, 420, QMargins(16, 16, 16, 16), "CConferenceInfoWidget",
                                 ":/resources/qss/conference-info-widget.qss"},
                            parent)
{
    // The delegated constructor has already made m_pColumn and two rows, so the link row lands
    // below the number and the password. The connections need the buttons created here.
    setupUi();
    retranslateUi();
    connect(m_pBtnConNumber, &QPushButton::clicked, this, &CConferenceInfoWidget::slot_pBt_ConNumber_clicked);
    connect(m_pBtnPassword, &QPushButton::clicked, this, &CConferenceInfoWidget::slot_pBt_Password_clicked);
    connect(m_pBtnLinker, &QPushButton::clicked, this, &CConferenceInfoWidget::slot_pBt_Linker_clicked);
    connect(m_pBtnCopyInfo, &QPushButton::clicked, this, &CConferenceInfoWidget::slot_pBt_CopyInfo_clicked);
}

// m_card keeps the two character pointers without copying the text, so they must outlive the card,
// as string literals do. The style sheet path is read again at each screen change.
CConferenceInfoWidget::CConferenceInfoWidget(const Card &card, QWidget *parent)
    : CBaseScaleWgt(parent),
      m_card(card)
{
    // Closing frees the object, so a caller that keeps a pointer must not use it after close;
    // hiding does not delete it.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    // Qt::ToolTip makes this a top-level window even with a parent, so x() and y() are screen
    // coordinates, which the waiting dialog's position relies on.
    setWindowFlags(windowFlags() | Qt::ToolTip | Qt::FramelessWindowHint);
    setObjectName(QLatin1String(card.objectName));
    if (card.maximumWidth == card.baseWidth) {
        setFixedSize(card.baseWidth, card.baseHeight);
    } else {
        // Here the width may vary between base and maximum, while the height stays fixed.
        resize(card.baseWidth, card.baseHeight);
        setMinimumWidth(card.baseWidth);
        setMaximumWidth(card.maximumWidth);
        setFixedHeight(card.baseHeight);
    }
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(10, 10, 10, 10);
    m_pFrame = new QFrame(this);
    m_pFrame->setObjectName(QStringLiteral("frame"));
    outer->addWidget(m_pFrame);
    m_pColumn = new QVBoxLayout(m_pFrame);
    m_pColumn->setObjectName(QStringLiteral("verticalLayout_2"));
    m_pColumn->setSpacing(0);
    m_pColumn->setContentsMargins(card.margins);
    m_pLblTitle = new QLabel(m_pFrame);
    m_pLblTitle->setObjectName(QStringLiteral("label_Title"));
    m_pLblTitle->setFixedHeight(24);
    m_pColumn->addWidget(m_pLblTitle);
    addValueRow("widget_ConNumber", &m_pLblConNumber, "label_ConNumber", &m_pLblConNumberValue, "label_ConNumber_value",
                &m_pBtnConNumber, "pBt_ConNumber");
    m_pWgtPassword = addValueRow("widget_password", &m_pLblPassword, "label_Password", &m_pLblPasswordValue,
                                 "label_Password_value", &m_pBtnPassword, "pBt_Password");
    // Sample digits that stand in the labels until setCommonInfo replaces them.
    m_pLblConNumberValue->setText(QStringLiteral("000000000"));
    m_pLblPasswordValue->setText(QStringLiteral("000000"));
}

// Hands the three new widgets back through the pointer arguments, which are written without a null
// check. The row is their parent and frees them. Caption and button stay without text for the
// caller to set, and the returned row lets a caller hide the whole line at once.
QWidget *CConferenceInfoWidget::addValueRow(const char *name, QLabel **caption, const char *captionName, QLabel **value,
                                            const char *valueName, QPushButton **button, const char *buttonName)
{
    auto *row = new QWidget(m_pFrame);
    row->setObjectName(QLatin1String(name));
    row->setMinimumHeight(24);
    auto *layout = new QHBoxLayout(row);
    layout->setSpacing(8);
    layout->setContentsMargins(0, 0, 0, 0);
    *caption = new QLabel(row);
    (*caption)->setObjectName(QLatin1String(captionName));
    *value = new QLabel(row);
    (*value)->setObjectName(QLatin1String(valueName));
    (*value)->setTextInteractionFlags(Qt::TextSelectableByMouse);
    *button = new QPushButton(row);
    (*button)->setObjectName(QLatin1String(buttonName));
    (*button)->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    (*button)->setCursor(Qt::PointingHandCursor);
    (*button)->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(*caption);
    layout->addWidget(*value);
    layout->addWidget(*button);
    // Takes up the spare width, so caption, value and button stay together on the left.
    layout->addStretch(1);
    m_pColumn->addWidget(row);
    return row;
}

void CConferenceInfoWidget::setupUi()
{
    m_pWgtLinker = addValueRow("widget_Linker", &m_pLblLinker, "label_Linker", &m_pLblLinkerValue, "label_Linker_value",
                               &m_pBtnLinker, "pBt_Linker");
    // A long link is cut short rather than widening the card.
    m_pLblLinkerValue->setMaximumWidth(230);
    m_pColumn->addSpacerItem(new QSpacerItem(20, 8, QSizePolicy::Minimum, QSizePolicy::Fixed));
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
    m_pColumn->addWidget(copyRow);
    m_pLblLinkerValue->setText(QStringLiteral("000000000"));
}

// The same words stand in defaultCaption and copyText, which later calls use. Change them
// together, or a caption would switch wording once values are set or a button is pressed.
void CConferenceInfoWidget::retranslateUi()
{
    m_pLblConNumber->setText(tr("Meeting ID"));
    m_pLblPassword->setText(tr("Password"));
    m_pLblLinker->setText(tr("Link"));
    for (QPushButton *button : {m_pBtnConNumber, m_pBtnPassword, m_pBtnLinker})
        button->setText(tr("Copy"));
    m_pBtnCopyInfo->setText(tr("Copy Message"));
}

void CConferenceInfoWidget::setCommonInfo(const QString &name, const QString &numberLabel, const QString &number,
                                          const QString &passwordLabel, const QString &password)
{
    m_qstrName = name;
    m_qstrNumber = number;
    m_qstrPassword = password;
    m_pLblTitle->setText(name);
    // The meeting's own captions when it gives them; where it gives none the card's own, never a bare value.
    m_pLblConNumber->setText(numberLabel.isEmpty() ? defaultCaption(m_pLblConNumber) : numberLabel);
    m_pLblConNumberValue->setText(number);
    m_pLblPassword->setText(passwordLabel.isEmpty() ? defaultCaption(m_pLblPassword) : passwordLabel);
    m_pLblPasswordValue->setText(password);
    // Hides caption, value and button together when the password is empty or only spaces. The
    // stored password is not trimmed.
    m_pWgtPassword->setVisible(!password.trimmed().isEmpty());
}

void CConferenceInfoWidget::setConferenceInfo(const QString &name, const QString &numberLabel, const QString &number,
                                              const QString &passwordLabel, const QString &password,
                                              const QString &linkLabel, const QString &link, const QString &message)
{
    setCommonInfo(name, numberLabel, number, passwordLabel, password);
    m_qstrLink = link;
    m_qstrMessage = message;
    m_pLblLinker->setText(linkLabel.isEmpty() ? defaultCaption(m_pLblLinker) : linkLabel);
    // Cutting in the middle keeps both the start and the end of the link readable. The limit is
    // the label's maximum width at the time of this call, and the tooltip carries the whole link.
    m_pLblLinkerValue->setText(
        m_pLblLinkerValue->fontMetrics().elidedText(link, Qt::ElideMiddle, m_pLblLinkerValue->maximumWidth()));
    m_pLblLinkerValue->setToolTip(link);
    // Both conditions must hold: an embedded run with another brand keeps the link row, and so
    // does this brand when it is not embedded. Only the row is hidden; the link and the message
    // are stored either way.
    const bool noLinks = CUiEnvironment::isEmbedded() &&
                         models::CMeetingFrameWorkArgsParser::instance()->getBrand() == QLatin1String("orbelane");
    m_pWgtLinker->setVisible(!noLinks);
}

void CConferenceInfoWidget::showWaitingDlg()
{
    // Covers the frame but not the rim around it. With the window at (100, 50) and the unscaled
    // margins of 10, the arguments are 110, 60, 400 and 180.
    CBaseScaleWgt::showWaitingDlg(x() + m_pFrame->x(), y() + m_pFrame->y(), m_pFrame->width(), m_pFrame->height());
}

// fitCopyButtons and copied walk this list, so a button left out is neither sized nor reset. The
// link and message buttons exist only after setupUi; a card built through the protected
// constructor has them null and must override this, because the entries are used without a null
// check.
QList<QPushButton *> CConferenceInfoWidget::copyButtons() const
{
    return {m_pBtnConNumber, m_pBtnPassword, m_pBtnLinker, m_pBtnCopyInfo};
}

QString CConferenceInfoWidget::copyText(QPushButton *button) const
{
    return button == m_pBtnCopyInfo ? tr("Copy Message") : tr("Copy");
}

QString CConferenceInfoWidget::copiedText() const
{
    return tr("Copied");
}

// Tells the rows apart by label pointer; a label that is neither the number's nor the password's
// gets the link caption.
QString CConferenceInfoWidget::defaultCaption(const QLabel *caption) const
{
    if (caption == m_pLblConNumber)
        return tr("Meeting ID");
    if (caption == m_pLblPassword)
        return tr("Password");
    return tr("Link");
}

void CConferenceInfoWidget::fitCopyButtons()
{
    // Each copy button as wide as the longer of its captions ("Copied" once pressed), not the width the form
    // happened to have when its layout was recorded: that clipped "Copied" and set the Copy texts apart.
    const QString done = copiedText();
    for (QPushButton *button : copyButtons()) {
        // Uses the button's present font, so the result holds until the font changes. If "Copy"
        // measures 28, "Copied" 40 and an average character 7, the width becomes 47.
        const QFontMetrics metrics(button->font());
        button->setFixedWidth(qMax(metrics.horizontalAdvance(copyText(button)), metrics.horizontalAdvance(done)) +
                              metrics.averageCharWidth());
    }
}

// The pressed button must be in copyButtons to be marked. It stays disabled while it reads
// "Copied", and pressing another one restores its text and enables it again.
void CConferenceInfoWidget::copied(QPushButton *pressed, const QString &text)
{
    QApplication::clipboard()->setText(text);
    const QString done = copiedText();
    for (QPushButton *button : copyButtons()) {
        const bool isPressed = button == pressed;
        button->setText(isPressed ? done : copyText(button));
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

// Copies the whole link, even where the label shows a shortened one.
void CConferenceInfoWidget::slot_pBt_Linker_clicked()
{
    copied(m_pBtnLinker, m_qstrLink);
}

// Copies the message as the caller supplied it; nothing is assembled here.
void CConferenceInfoWidget::slot_pBt_CopyInfo_clicked()
{
    copied(m_pBtnCopyInfo, m_qstrMessage);
}

void CConferenceInfoWidget::onScreenChanged()
{
    // The factor multiplies the card's size below, so zero or a negative value is replaced by 1.0.
    const double scale = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    // Takes the base size from the card's description, not from the present, perhaps already
    // scaled, window.
    m_recorder.recordBaseSize(m_card.baseWidth, m_card.baseHeight, this);
    setStyleSheet(QString());
    loadStyleSheet(QLatin1String(m_card.styleSheet));
    m_recorder.applyScaleFixedSize(scale, this);
    // A fixed card is set to its exact scaled size: 420 by 200 becomes 630 by 300 at 1.5. Cards
    // with a width range skip this.
    if (m_card.maximumWidth == m_card.baseWidth)
        setFixedSize(static_cast<int>(m_card.baseWidth * scale), static_cast<int>(m_card.baseHeight * scale));
    // Comes last because the widths are measured from the button fonts, which the style sheet and
    // the scaling can change.
    fitCopyButtons();
}

void CConferenceInfoWidget::showEvent(QShowEvent *event)
{
    // Uses the same frame offset as showWaitingDlg, so both place the waiting dialog at the
    // frame's corner.
    setWaitingDlgPos(x() + m_pFrame->x(), y() + m_pFrame->y());
    CBaseScaleWgt::showEvent(event);
}

} // namespace views
} // namespace zv_app

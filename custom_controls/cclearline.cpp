/*
 * Adds a clear button and a show-password toggle inside the right end of a line edit. Text changes
 * and focus events both lead to updateButtons, which decides what is visible from the text,
 * m_bFocused and m_bPasswordMode. The toggle stays hidden unless setPasswordMode has been called.
 * Clicking either button hands the focus back to the line, so typing can go on.
 */
#include "custom_controls/cclearline.h"

#include "views/base/cwidgetutils.h"
#include "helpers/cpalette.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QToolButton>

using zv_app::helpers::CPalette;

namespace zv_app {
namespace custom_controls {

namespace {
const char kClearStyle[] = "#m_pushButton{background-color: @white; image: url(:/resources/images/login/del.svg); "
                           "border: none;} #m_pushButton:hover{image: url(:/resources/images/login/del-hover.svg);}";
const char kVisibleStyle[] =
    "#m_pushButtonVisible{background-color: @white; image: url(:/resources/images/login/ps-visible.svg); "
    "border: none;} #m_pushButtonVisible:checked{image: url(:/resources/images/login/ps-visible-checked.svg);}";
} // namespace

CClearLine::CClearLine(QWidget *parent)
    : CTouchLine(parent)
{
    m_pSpacer = new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pushButton = new QPushButton(this);
    m_pushButton->setObjectName(QStringLiteral("m_pushButton"));
    m_pushButton->setFixedSize(16, 16);
    m_pushButton->setCursor(Qt::PointingHandCursor);
    m_pushButtonVisible = new QToolButton(this);
    m_pushButtonVisible->setObjectName(QStringLiteral("m_pushButtonVisible"));
    m_pushButtonVisible->setFixedSize(16, 16);
    m_pushButtonVisible->setCursor(Qt::PointingHandCursor);
    m_pushButtonVisible->hide();
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(16);
    layout->setContentsMargins(8, 0, 8, 0);
    // The expanding spacer takes the free width and so pushes the buttons to the right end.
    layout->addItem(m_pSpacer);
    layout->addWidget(m_pushButton);
    layout->addWidget(m_pushButtonVisible);
    setContextMenuPolicy(Qt::PreventContextMenu);

    connect(this, &QLineEdit::textChanged, this, &CClearLine::slot_textChanged);
    connect(m_pushButton, &QPushButton::clicked, this, &CClearLine::slot_clear);
    connect(m_pushButtonVisible, &QToolButton::clicked, this, &CClearLine::slot_toggled);
    updateButtons();
}

// The toggle must be checkable, because clicked passes the checked state on to slot_toggled and an
// uncheckable button would report false each time. The echo mode is left as it is until the first
// toggle.
void CClearLine::setPasswordMode()
{
    m_bPasswordMode = true;
    m_pushButtonVisible->setCheckable(true);
    m_pushButtonVisible->setChecked(false);
}

void CClearLine::updateButtons()
{
    // Hidden first, so only the branch with text, focus and password mode has to show it again.
    m_pushButtonVisible->hide();
    if (text().isEmpty()) {
        m_pushButton->hide();
    } else if (m_bFocused) {
        m_pushButton->show();
        if (m_bPasswordMode) {
            m_pushButtonVisible->show();
        }
    } else {
        m_pushButton->hide();
    }
}

void CClearLine::setScale(double scale, bool standardLook)
{
    if (scale <= 0) {
        scale = 1.0;
    }
    const int size = static_cast<int>(16 * scale);
    m_pushButton->setFixedSize(size, size);
    m_pushButtonVisible->setFixedSize(size, size);
    if (standardLook != m_bStandardLook) {
        if (standardLook) {
            setObjectName(QStringLiteral("CClearLine"));
        }
        m_bStandardLook = standardLook;
    }
    setStyleSheet(QString());
    zv_app::views::CWidgetUtils::setStyleWithScale(this, QStringLiteral(":/resources/qss/clear-line.qss"), scale);
    // Each button carries its own sheet, which wins over conflicting rules from the sheet set on
    // the line.
    m_pushButton->setStyleSheet(CPalette::apply(QString::fromLatin1(kClearStyle)));
    m_pushButtonVisible->setStyleSheet(CPalette::apply(QString::fromLatin1(kVisibleStyle)));
}

void CClearLine::slot_textChanged(QString str)
{
    Q_UNUSED(str);
    updateButtons();
    // Polishing again makes the style look up its rules anew, so those that depend on the line's
    // properties follow the new text.
    style()->polish(this);
}

void CClearLine::slot_clear()
{
    // If there was text, this emits textChanged, and slot_textChanged then hides the button that
    // was just clicked.
    clear();
    setFocus(Qt::OtherFocusReason);
}

void CClearLine::slot_toggled(bool checked)
{
    setEchoMode(checked ? QLineEdit::Normal : QLineEdit::Password);
    setFocus(Qt::OtherFocusReason);
}

void CClearLine::focusInEvent(QFocusEvent *event)
{
    m_bFocused = true;
    updateButtons();
    CTouchLine::focusInEvent(event);
}

void CClearLine::focusOutEvent(QFocusEvent *event)
{
    // A mouse press on the clear button moves the focus there before its click is complete.
    // Counting the line as still focused keeps the button visible; hidden now, it would never get
    // its release and slot_clear would not run.
    m_bFocused = event->reason() == Qt::MouseFocusReason && m_pushButton->hasFocus();
    updateButtons();
    // The focus has already left, but this also makes the window forget the line as its focus
    // widget, which Qt would otherwise return to on activation.
    clearFocus();
    CTouchLine::focusOutEvent(event);
}

} // namespace custom_controls
} // namespace zv_app

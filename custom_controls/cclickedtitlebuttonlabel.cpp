/*
 * Combines a title and an arrow into one clickable switch. The two child labels cover the widget,
 * so an event filter on them does the work: a press emits signal_clicked, and entering or leaving
 * swaps the style of both. The widget does not change the login type on a click; that happens
 * through setLoginType. setScale prepares the four style strings that applyStyles chooses from, so
 * it has to run before hovering can show anything.
 */
#include "custom_controls/cclickedtitlebuttonlabel.h"

#include "helpers/cpalette.h"

#include <QEvent>
#include <QHBoxLayout>

using zv_app::helpers::CPalette;

CClickedTitlebuttonLabel::CClickedTitlebuttonLabel(QWidget *parent)
    : QLabel(parent)
{
    m_labelTitle = new QLabel(this);
    m_labelTitle->setObjectName(QStringLiteral("m_labelTitle"));
    m_labelTitle->setCursor(Qt::PointingHandCursor);
    m_labelTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_labelIcon = new QLabel(this);
    m_labelIcon->setObjectName(QStringLiteral("m_labelIcon"));
    m_labelIcon->setCursor(Qt::PointingHandCursor);
    m_labelIcon->setFixedSize(16, 16);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_labelTitle);
    layout->addWidget(m_labelIcon);
    m_labelTitle->installEventFilter(this);
    m_labelIcon->installEventFilter(this);
}

QSize CClickedTitlebuttonLabel::sizeHint() const
{
    // Relies on the layout installed by the constructor; there is no null check.
    return layout()->sizeHint();
}

QSize CClickedTitlebuttonLabel::minimumSizeHint() const
{
    return layout()->minimumSize();
}

void CClickedTitlebuttonLabel::setLoginType(int type)
{
    // The type starts at -1, so the first call with 0 passes this check and sets the title, which
    // is empty until then.
    if (type == m_iLoginType) {
        return;
    }
    m_iLoginType = type;
    retranslateText();
}

void CClickedTitlebuttonLabel::retranslateText()
{
    // Type 0 offers the code and any other value the password. The text is translated once here,
    // so this must be called again after a language change.
    m_labelTitle->setText(m_iLoginType == 0 ? tr("Verification Code") : tr("Password"));
}

void CClickedTitlebuttonLabel::setScale(double scale)
{
    if (scale <= 0) {
        scale = 1.0;
    }
    // Sizes are cut to whole pixels: a scale of 1.25 gives 17 (from 17.5) for the font and 20 for
    // the icon.
    const int n = static_cast<int>(14 * scale);
    m_qstrTitleNormal = CPalette::apply(QStringLiteral("#m_labelTitle{color: @grey-850; font-size: %1px;}")).arg(n);
    m_qstrTitleHover = CPalette::apply(QStringLiteral("#m_labelTitle{color: @blue-600; font-size: %1px;}")).arg(n);
    m_qstrIconNormal = QStringLiteral(
        "#m_labelIcon{image: url(:/resources/images/window-title-bar/arrow.svg); background: transparent;}");
    m_qstrIconHover = QStringLiteral(
        "#m_labelIcon{image: url(:/resources/images/window-title-bar/arrow-hover.svg); background: transparent;}");
    const int icon = static_cast<int>(16 * scale);
    m_labelIcon->setFixedSize(icon, icon);
    applyStyles(false);
}

void CClickedTitlebuttonLabel::applyStyles(bool hover)
{
    m_labelTitle->setStyleSheet(hover ? m_qstrTitleHover : m_qstrTitleNormal);
    m_labelIcon->setStyleSheet(hover ? m_qstrIconHover : m_qstrIconNormal);
}

bool CClickedTitlebuttonLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_labelTitle || watched == m_labelIcon) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // The signal fires on press, for any button, and returning true keeps the press from
            // going further. The second press of a double click arrives as MouseButtonDblClick and
            // emits nothing.
            emit signal_clicked();
            return true;
        case QEvent::Enter:
            // Either child highlights both. Moving from title to arrow sends a leave and then an
            // enter, so the highlight remains.
            applyStyles(true);
            break;
        case QEvent::Leave:
            applyStyles(false);
            break;
        default:
            break;
        }
    }
    return QLabel::eventFilter(watched, event);
}

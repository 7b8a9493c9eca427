/*
 * Reports mouse releases on a label through a signal and shows a success or failure badge, which
 * initStatusIcon must create before setRegisterStatus has an effect.
 */
#include "custom_controls/cclickedlabel.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace zv_app {
namespace custom_controls {

CClickedLabel::CClickedLabel(QWidget *parent)
    : QLabel(parent)
{
}

void CClickedLabel::initStatusIcon()
{
    // A second call would try to add another layout and replace the icon pointer.
    if (m_pStatusIcon) {
        return;
    }
    m_pStatusIcon = new QLabel(this);
    m_pStatusIcon->setFixedSize(20, 20);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    // This spacer pushes the row down and the one in the row pushes the icon right.
    column->addItem(new QSpacerItem(10, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *row = new QHBoxLayout();
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    row->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(m_pStatusIcon);
    column->addLayout(row);
    m_pStatusIcon->hide();
}

void CClickedLabel::setRegisterStatus(bool success)
{
    if (!m_pStatusIcon) {
        return;
    }
    const QString image = success ? QStringLiteral(":/resources/images/icon_register_success.svg")
                                  : QStringLiteral(":/resources/images/icon_register_failure.svg");
    m_pStatusIcon->setStyleSheet(QStringLiteral("image: url(%1);").arg(image));
    m_pStatusIcon->show();
}

void CClickedLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Any mouse button counts. The event lives only while it is being handled, so receivers must
    // not keep the pointer.
    emit clicked(event);
}

} // namespace custom_controls
} // namespace zv_app

#include "views/meeting/clayouttoolbardlg.h"

#include <QButtonGroup>
#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>

namespace zv_app {
namespace views {

namespace {

QPushButton *checkableButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

CLayoutToolbarDlg::CLayoutToolbarDlg(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CLayoutToolbarDlg"));
    setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QHBoxLayout(this);
    m_pBtnGallery = checkableButton(this, "btnGalleryMode");
    m_pBtnSpeaker = checkableButton(this, "btnSpeakerMode");
    m_pBtnNewSpeaker = checkableButton(this, "btnNewSpeakerMode");
    m_pModeGroup = new QButtonGroup(this);
    m_pModeGroup->setExclusive(true);
    m_pModeGroup->addButton(m_pBtnGallery, enums::GALLERY_MODE);
    m_pModeGroup->addButton(m_pBtnSpeaker, enums::TRADITIONAL_SPEAKER_MODE);
    m_pModeGroup->addButton(m_pBtnNewSpeaker, enums::NEW_SPEAKER_MODE);
    m_pBtnLeave = new QPushButton(this);
    m_pBtnLeave->setObjectName(QStringLiteral("btnLeave"));
    m_pBtnLeave->setCursor(Qt::PointingHandCursor);
    m_pBtnLeave->setFocusPolicy(Qt::NoFocus);
    layout->addStretch(1);
    layout->addWidget(m_pBtnGallery);
    layout->addWidget(m_pBtnSpeaker);
    layout->addWidget(m_pBtnNewSpeaker);
    layout->addSpacing(24);
    layout->addWidget(m_pBtnLeave);
    layout->addStretch(1);
    connect(m_pModeGroup, &QButtonGroup::idClicked, this, [this](int id) {
        // The button shows the mode the manager is in, not the one asked for: the engine may refuse it.
        const int current = property("layoutMode").toInt();
        onLayoutModeChanged(current);
        emit sigChangeLayoutMode(static_cast<enums::LayoutModeType>(id));
    });
    connect(m_pBtnLeave, &QPushButton::clicked, this, &CLayoutToolbarDlg::sigLeave);
    onLayoutModeChanged(enums::TRADITIONAL_SPEAKER_MODE);
    retranslate();
    setScale(1.0);
}

void CLayoutToolbarDlg::retranslate()
{
    m_pBtnGallery->setText(tr("Gallery View"));
    m_pBtnSpeaker->setText(tr("Speaker View"));
    m_pBtnNewSpeaker->setText(tr("Focus View"));
    m_pBtnLeave->setText(tr("Leave"));
}

void CLayoutToolbarDlg::onLayoutModeChanged(int mode)
{
    setProperty("layoutMode", mode);
    m_pModeGroup->setExclusive(false);
    for (QAbstractButton *button : m_pModeGroup->buttons())
        button->setChecked(m_pModeGroup->id(button) == mode);
    m_pModeGroup->setExclusive(true);
}

int CLayoutToolbarDlg::checkedLayoutMode() const
{
    return m_pModeGroup->checkedId();
}

QPushButton *CLayoutToolbarDlg::modeButton(enums::LayoutModeType mode) const
{
    return qobject_cast<QPushButton *>(m_pModeGroup->button(mode));
}

void CLayoutToolbarDlg::setScale(double scale)
{
    m_dScale = scale > 0 ? scale : 1.0;
    const auto px = [this](int v) { return static_cast<int>(v * m_dScale); };
    setFixedHeight(px(56));
    setStyleSheet(QStringLiteral("#CLayoutToolbarDlg{background:rgba(33,33,33,230);}"
                                 "QPushButton{color:#ffffff; background:transparent; border:1px solid #5a5a5a;"
                                 " border-radius:%1px; font-size:%2px; padding:%3px %4px;}"
                                 "QPushButton:hover{background:#3a3a3a;}"
                                 "QPushButton:checked{background:#2f7cf6; border-color:#2f7cf6;}"
                                 "#btnLeave{background:#f34d4d; border:none;}"
                                 "#btnLeave:hover{background:#ff6b6b;}")
                      .arg(px(4))
                      .arg(px(13))
                      .arg(px(6))
                      .arg(px(14)));
}

void CLayoutToolbarDlg::enterEvent(QEvent *event)
{
    emit sigShowToolBar();
    QWidget::enterEvent(event);
}

} // namespace views
} // namespace zv_app

/*
 * Shows short meeting status texts in one strip: recording and live marks, the current speaker,
 * and a pinned-video label with a button to cancel the pin. Each setter stores one piece of state
 * and calls refresh, which rebuilds the texts, hides empty parts and fits the strip to what is
 * left. The strip does not hide itself when nothing is left; hasContent tells the owner that. The
 * button only emits a signal, so the pinned line stays until setCancelPinnedVideoVisible(false) is
 * called.
 */
#include "views/meeting/clayoutstatusdlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace zv_app {
namespace views {

CLayoutStatusDlg::CLayoutStatusDlg(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CLayoutStatusDlg"));
    // Without this attribute a QWidget subclass does not paint the background its style sheet
    // gives it, and the dark rounded backdrop from setScale would be missing.
    setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QHBoxLayout(this);
    m_pLblRecording = new QLabel(this);
    m_pLblRecording->setObjectName(QStringLiteral("lblRecording"));
    m_pLblSpeaker = new QLabel(this);
    m_pLblSpeaker->setObjectName(QStringLiteral("lblSpeaker"));
    m_pLblPinned = new QLabel(this);
    m_pLblPinned->setObjectName(QStringLiteral("lblPinned"));
    m_pBtnCancelPinned = new QPushButton(this);
    m_pBtnCancelPinned->setObjectName(QStringLiteral("btnCancelPinned"));
    m_pBtnCancelPinned->setCursor(Qt::PointingHandCursor);
    m_pBtnCancelPinned->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_pLblRecording);
    layout->addWidget(m_pLblSpeaker);
    layout->addWidget(m_pLblPinned);
    layout->addWidget(m_pBtnCancelPinned);
    connect(m_pBtnCancelPinned, &QPushButton::clicked, this, &CLayoutStatusDlg::sigCancelPinnedVideoClicked);
    retranslate();
    setScale(1.0);
}

void CLayoutStatusDlg::retranslate()
{
    m_pLblPinned->setText(tr("Video pinned"));
    m_pBtnCancelPinned->setText(tr("Cancel pinned video"));
    refresh();
}

bool CLayoutStatusDlg::hasContent() const
{
    return m_bRecording || m_bLive || m_bPinned || !m_strSpeaker.isEmpty();
}

void CLayoutStatusDlg::setSpeakerName(const QString &name)
{
    m_strSpeaker = name;
    refresh();
}

QString CLayoutStatusDlg::speakerText() const
{
    // Asks isHidden, not isVisible: the label's own hidden flag is what refresh sets, so the text
    // is also returned while the strip itself is not on screen.
    return m_pLblSpeaker->isHidden() ? QString() : m_pLblSpeaker->text();
}

void CLayoutStatusDlg::setRecording(bool on)
{
    m_bRecording = on;
    refresh();
}

void CLayoutStatusDlg::setLiveOn(bool on)
{
    m_bLive = on;
    refresh();
}

void CLayoutStatusDlg::setCancelPinnedVideoVisible(bool visible)
{
    m_bPinned = visible;
    refresh();
}

void CLayoutStatusDlg::refresh()
{
    QStringList marks;
    if (m_bRecording)
        marks << tr("Recording");
    if (m_bLive)
        marks << tr("Live");
    m_pLblRecording->setText(marks.join(QStringLiteral(" · ")));
    m_pLblRecording->setVisible(!marks.isEmpty());
    m_pLblSpeaker->setText(tr("%1 is speaking").arg(m_strSpeaker));
    m_pLblSpeaker->setVisible(!m_strSpeaker.isEmpty());
    m_pLblPinned->setVisible(m_bPinned);
    m_pBtnCancelPinned->setVisible(m_bPinned);
    adjustSize();
}

void CLayoutStatusDlg::setScale(double scale)
{
    // A zero or negative scale falls back to 1.0. px cuts off fractions: at 1.5 the padding of 3
    // becomes 4, not 4.5.
    m_dScale = scale > 0 ? scale : 1.0;
    const auto px = [this](int v) { return static_cast<int>(v * m_dScale); };
    setStyleSheet(QStringLiteral("#CLayoutStatusDlg{background:rgba(0,0,0,150); border-radius:%1px;}"
                                 "QLabel{color:#ffffff; font-size:%2px;}"
                                 "#lblRecording{color:#ff6b6b;}"
                                 "#btnCancelPinned{color:#ffffff; background:#2f7cf6; border:none;"
                                 " border-radius:%1px; font-size:%2px; padding:%3px %4px;}")
                      .arg(px(4))
                      .arg(px(12))
                      .arg(px(3))
                      .arg(px(8)));
    layout()->setContentsMargins(px(8), px(4), px(8), px(4));
    layout()->setSpacing(px(8));
    adjustSize();
}

} // namespace views
} // namespace zv_app

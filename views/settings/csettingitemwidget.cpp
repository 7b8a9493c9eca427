/*
 * Shows an icon beside a text and sizes both from one scale factor. Setters store their value and,
 * where sizes or the icon are concerned, run layoutEntry() again, which derives everything from
 * the stored scale and path.
 */
#include "views/settings/csettingitemwidget.h"

#include "helpers/cpalette.h"

#include <QHBoxLayout>
#include <QLabel>

using zv_app::helpers::CPalette;

CSettingItemWidget::CSettingItemWidget(QWidget *parent, double scale)
    : QWidget(parent),
      m_dScale(scale)
{
    m_pLblIcon = new QLabel(this);
    m_pLblText = new QLabel(this);
    m_pLblText->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->addWidget(m_pLblIcon, 1);
    m_pLayout->addWidget(m_pLblText, 1);
    // Needs both labels and the layout, so it runs last.
    layoutEntry();
}

void CSettingItemWidget::setIcon(const QString &iconPath)
{
    m_qstrIconPath = iconPath;
    layoutEntry();
}

void CSettingItemWidget::setText(const QString &text)
{
    m_pLblText->setText(text);
}

QString CSettingItemWidget::text() const
{
    return m_pLblText->text();
}

void CSettingItemWidget::setScale(double scale)
{
    m_dScale = scale;
    layoutEntry();
}

void CSettingItemWidget::layoutEntry()
{
    // Sizes are cut to whole pixels: a scale of 1.5 gives a 48 pixel icon, 21 pixel text and a gap
    // of 12.
    const int icon = static_cast<int>(32 * m_dScale);
    m_pLblIcon->setFixedSize(icon, icon);
    // An empty path leaves the previous icon in place.
    if (!m_qstrIconPath.isEmpty())
        m_pLblIcon->setStyleSheet(
            QStringLiteral("QLabel {image: url(%1); background: transparent; border: none;}").arg(m_qstrIconPath));
    // The palette fills in the colour name first; the font size replaces %1 afterwards.
    m_pLblText->setStyleSheet(CPalette::apply(QStringLiteral("QLabel {font-size: %1px; color: @grey-850;}"))
                                  .arg(static_cast<int>(14 * m_dScale)));
    m_pLayout->setSpacing(static_cast<int>(8 * m_dScale));
}

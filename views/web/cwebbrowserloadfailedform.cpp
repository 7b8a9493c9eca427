/*
 * Builds the load-failed overlay from its generated form, restyles it for a given scale and turns
 * a click on the button into signal_reload. The constructor sets the look for scale 1; updateScale
 * then rewrites the same style sheets with scaled font sizes, so a style changed in one place must
 * be changed in the other as well.
 */
#include "views/web/cwebbrowserloadfailedform.h"

#include "ui_cwebbrowserloadfailedform.h"
#include "helpers/cpalette.h"

using zv_app::helpers::CPalette;

namespace zv_app {
namespace views {

CWebBrowserLoadFailedForm::CWebBrowserLoadFailedForm(QWidget *parent)
    : QWidget(parent),
      m_pUi(new Ui::CWebBrowserLoadFailedForm),
      m_qstrButtonStyle(CPalette::apply(
          QStringLiteral("color: @white;         font-size: %1px;         background-color: @vermilion-500;"
                         "         border: none;         border-radius: 5px;")))
{
    m_pUi->setupUi(this);
    m_pUi->label->setStyleSheet(QStringLiteral("font-size: 12px;"));
    // The palette step has already run on the template, which keeps its %1 so that updateScale can
    // fill in a new font size each time.
    m_pUi->pBtReload->setStyleSheet(m_qstrButtonStyle.arg(12));
    m_pUi->label_failedpic->setStyleSheet(
        QStringLiteral("border-image: url(:/resources/images/default_page_nonetwork.png);"));
    connect(m_pUi->pBtReload, &QPushButton::clicked, this, &CWebBrowserLoadFailedForm::slotOnReload);
}

CWebBrowserLoadFailedForm::~CWebBrowserLoadFailedForm()
{
    delete m_pUi;
}

void CWebBrowserLoadFailedForm::updateScale(double scale)
{
    m_layoutRecorder.recordBaseSize(width(), height(), this);
    m_layoutRecorder.applyScaleOptionalResize(scale, this, false);
    // Cut off, not rounded: a scale of 1.25 gives 15 px, and 1.3 gives 15.6 and so also 15 px.
    const int fontPx = int(12 * scale);
    m_pUi->label->setStyleSheet(QStringLiteral("font-size: %1px;").arg(fontPx));
    m_pUi->pBtReload->setStyleSheet(m_qstrButtonStyle.arg(fontPx));
    m_pUi->label_failedpic->setStyleSheet(
        QStringLiteral("border-image: url(:/resources/images/default_page_nonetwork.png);"));
}

void CWebBrowserLoadFailedForm::retranslate()
{
    m_pUi->retranslateUi(this);
}

QPushButton *CWebBrowserLoadFailedForm::reloadButton() const
{
    return m_pUi->pBtReload;
}

QString CWebBrowserLoadFailedForm::messageStyle() const
{
    return m_pUi->label->styleSheet();
}

void CWebBrowserLoadFailedForm::slotOnReload()
{
    emit signal_reload();
}

} // namespace views
} // namespace zv_app

/*
 * Keeps a window around one web host for the voting page. The host pointer starts null and is
 * handed to CWebHostFactory at construction, after a login and when WebView2 is switched off, so
 * the calls to the host check it first. Shows, moves and scale changes of the window are passed on
 * to the host. Closing is only a request: the window stays up and emits sigClose.
 */
#include "views/base/cwidgetutils.h"
#include "views/web/votewidget.h"

#include "helpers/cgeneralutils.h"
#include "views/base/cuienvironment.h"
#include "models/settings/clinguist.h"
#include "models/login/cloginmanager.h"
#include "views/web/cwebhostfactory.h"
#include "views/web/cwebbrowserwrapperform.h"
#include "views/web/cwebview2wrapperform.h"

#include "ui_votewidget.h"

#include <QCloseEvent>
#include <QDebug>

namespace zv_app {
namespace views {

VoteWidget::VoteWidget(QWidget *parent)
    : CBaseScaleDlg(parent),
      m_pUi(new Ui::VoteWidget)
{
    m_pUi->setupUi(this);
    setObjectName(QStringLiteral("VoteWidget"));
    setDragWidget(m_pUi->m_pWgtTitleBar);
    setWindowTitle(views::CUiEnvironment::productName());
    m_pUi->m_pMinBtn->hide();
    // Must come after setupUi, because the m_pLayoutContext passed to the factory exists only from
    // then on.
    updateWebBrowser();
    views::CWidgetUtils::setStyle(this, QStringLiteral(":/resources/qss/vote-widget.qss"));
    connect(m_pUi->m_pMaxBtn, &QPushButton::clicked, this, &VoteWidget::slotOnWinMax);
    connect(m_pUi->m_pRestoreBtn, &QPushButton::clicked, this, &VoteWidget::slotOnWinRestore);
    connect(m_pUi->m_pCloseBtn, &QPushButton::clicked, this, &VoteWidget::close);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &VoteWidget::slotOnLanguageChanged);
    models::CLoginManager *login = models::CLoginManager::instance();
    connect(login, &models::CLoginManager::loginStatusChanged, this, &VoteWidget::slotOnLoginStatusChanged);
    // WebView2 can be switched off while this window lives, so the factory is asked again then and
    // not only at a login.
    connect(login, &models::CLoginManager::sigWebView2Disabled, this, &VoteWidget::updateWebBrowser);
}

VoteWidget::~VoteWidget()
{
    // Frees only the form's set of pointers; the widgets themselves are children of this dialog
    // and are deleted later by the QWidget destructor.
    delete m_pUi;
}

QPushButton *VoteWidget::maxButton() const
{
    return m_pUi->m_pMaxBtn;
}

QPushButton *VoteWidget::restoreButton() const
{
    return m_pUi->m_pRestoreBtn;
}

QPushButton *VoteWidget::closeButton() const
{
    return m_pUi->m_pCloseBtn;
}

void VoteWidget::updateWebBrowser()
{
    if (!CWebHostFactory::ensureWantedKind(m_pWebHost, enums::WebBrowserUrlType::Voting, m_pUi->m_pLayoutContext,
                                           m_dScaleFactor))
        return;
}

void VoteWidget::updateWebPage()
{
    if (!m_pWebHost)
        return;
    m_pWebHost->updatePage();
    // The scale goes to the host after the page update, and is held back while the factor is zero
    // or negative.
    if (m_dScaleFactor > 0)
        m_pWebHost->updateScale(m_dScaleFactor);
}

void VoteWidget::releaseWebPage()
{
    if (m_pWebHost)
        m_pWebHost->releaseCurrentPage();
}

void VoteWidget::refreshWindowStateBtns()
{
    qInfo() << "VoteWidget::refreshWindowStateBtns, windowState:" << windowState();
    // Compares the whole flag set, not one bit. A maximized window that is then minimized has both
    // flags set, so neither branch runs and the buttons keep their last look.
    if (windowState() == Qt::WindowMaximized) {
        m_pUi->m_pMaxBtn->hide();
        m_pUi->m_pRestoreBtn->show();
    } else if (windowState() == Qt::WindowNoState) {
        m_pUi->m_pRestoreBtn->hide();
        m_pUi->m_pMaxBtn->show();
    }
}

void VoteWidget::slotOnWinClose()
{
    close();
}

void VoteWidget::slotOnLanguageChanged()
{
    m_pUi->retranslateUi(this);
}

void VoteWidget::slotOnWinMin()
{
    showMinimized();
}

void VoteWidget::slotOnWinMax()
{
    // Sent before the state change, which ends in refreshWindowStateBtns hiding this very button
    // under the pointer.
    views::CWidgetUtils::sendHoverLeaveEvent(m_pUi->m_pMaxBtn, QPointF());
    showMaximized();
}

void VoteWidget::slotOnWinRestore()
{
    views::CWidgetUtils::sendHoverLeaveEvent(m_pUi->m_pRestoreBtn, QPointF());
    showNormal();
}

void VoteWidget::slotOnLoginStatusChanged(enums::LoginStatus loginStatus)
{
    // Other states, such as a logout, leave the present host as it is.
    if (loginStatus == enums::LoggedIn || loginStatus == enums::AnonymousLoggedIn)
        updateWebBrowser();
}

void VoteWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        // Reached for state changes from the window system too, so the two buttons need no update
        // in the maximize and restore slots.
        refreshWindowStateBtns();
        return;
    }
    CBaseScaleDlg::changeEvent(event);
}

void VoteWidget::closeEvent(QCloseEvent *event)
{
    // Ignoring the event stops Qt from hiding the window, so close() from the button or
    // slotOnWinClose ends in the signal alone.
    event->ignore();
    emit sigClose();
}

void VoteWidget::showEvent(QShowEvent *event)
{
    refreshWindowStateBtns();
    m_layoutRecorder.recordBaseSize(width(), height(), this);
    CBaseScaleDlg::showEvent(event);
    if (m_pWebHost)
        m_pWebHost->updateChildrenWinPos();
}

void VoteWidget::moveEvent(QMoveEvent *event)
{
    CBaseScaleDlg::moveEvent(event);
    if (m_pWebHost)
        m_pWebHost->updateChildrenWinPos();
}

void VoteWidget::onScreenChanged()
{
    qInfo() << "VoteWidget onScreenChanged";
    // The window's own recorded layout is scaled first, then the host with the same factor.
    m_layoutRecorder.applyScale(m_dScaleFactor, this);
    if (m_pWebHost)
        m_pWebHost->updateScale(m_dScaleFactor);
    setDragWidget(m_pUi->m_pWgtTitleBar);
}

} // namespace views
} // namespace zv_app

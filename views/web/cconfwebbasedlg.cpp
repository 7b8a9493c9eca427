/*
 * Puts a frame with its own title bar around one web host and keeps the two in step. The derived
 * constructor calls setUp(), which creates the host and connects the login, language and button
 * signals; a login or the loss of WebView2 runs updateWebBrowser() again, which may bring in
 * another host. The title goes from page to label if the window follows it. Moves, shows and scale
 * changes are handed on to the host, whose overlays are separate windows.
 */
#include "views/web/cconfwebbasedlg.h"

#include "views/base/cuienvironment.h"
#include "models/settings/clinguist.h"
#include "models/login/cloginmanager.h"
#include "views/web/cwebhostfactory.h"
#include "views/web/cwebbrowserwrapperform.h"
#include "views/web/cwebview2wrapperform.h"

#include "ui_cconfwebbasedlg.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDebug>
#include <QGuiApplication>
#include <QScreen>

namespace zv_app {
namespace views {

namespace {
const char kConfWebStyle[] = ":/resources/qss/conf-mngt-dlg.qss";
} // namespace

// ownTitle() is still pure virtual while this constructor runs, so whatever needs it waits for
// setUp().
CConfWebBaseDlg::CConfWebBaseDlg(enums::WebBrowserUrlType type, const char *objectName, bool followsPageTitle,
                                 bool followsLanguage, QWidget *parent)
    : CBaseScaleDlg(parent),
      m_pUi(new Ui::CConfWebBaseDlg),
      m_pageType(type),
      m_bFollowsPageTitle(followsPageTitle),
      m_bFollowsLanguage(followsLanguage)
{
    m_pUi->setupUi(this);
    setObjectName(QLatin1String(objectName));
}

void CConfWebBaseDlg::setUp()
{
    setDragWidget(m_pUi->m_pWgtTitleBar);
    setWindowTitle(views::CUiEnvironment::productName());
    setWindowFlags(Qt::FramelessWindowHint);
    updateWebBrowser();
    m_pUi->m_pBtnRestore->hide();
    m_pUi->label_title->setText(ownTitle());
    // The empty title blanks the label just set, until the page reports a title of its own.
    if (m_bFollowsPageTitle)
        slotTitleChanged(QString());
    connect(m_pUi->m_pBtnMax, &QPushButton::clicked, this, &CConfWebBaseDlg::slotOnWinMax);
    connect(m_pUi->m_pBtnRestore, &QPushButton::clicked, this, &CConfWebBaseDlg::slotOnWinRestore);
    connect(m_pUi->m_pBtnClose, &QPushButton::clicked, this, &CConfWebBaseDlg::slotOnWinClose);
    if (m_bFollowsLanguage)
        connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
                &CConfWebBaseDlg::slotOnLanguageChanged);
    models::CLoginManager *login = models::CLoginManager::instance();
    connect(login, &models::CLoginManager::loginStatusChanged, this, &CConfWebBaseDlg::slotOnLoginStatusChanged);
    connect(login, &models::CLoginManager::sigWebView2Disabled, this, &CConfWebBaseDlg::updateWebBrowser);
    loadStyleSheet(QString::fromLatin1(kConfWebStyle));
}

CConfWebBaseDlg::~CConfWebBaseDlg()
{
    delete m_pUi;
}

QString CConfWebBaseDlg::titleText() const
{
    return m_pUi->label_title->text();
}

QPushButton *CConfWebBaseDlg::maxButton() const
{
    return m_pUi->m_pBtnMax;
}

QPushButton *CConfWebBaseDlg::restoreButton() const
{
    return m_pUi->m_pBtnRestore;
}

QPushButton *CConfWebBaseDlg::closeButton() const
{
    return m_pUi->m_pBtnClose;
}

void CConfWebBaseDlg::updateWebBrowser()
{
    // A host gets its title connection when the call returns true; a second connection to the same
    // host would run the slot twice for each title.
    if (!CWebHostFactory::ensureWantedKind(m_pWebHost, m_pageType, m_pUi->m_pLayoutContext, m_dScaleFactor))
        return;
    if (m_bFollowsPageTitle)
        connect(m_pWebHost, &CWebBrowserBaseWgt::sigTitleChanged, this, &CConfWebBaseDlg::slotTitleChanged);
}

void CConfWebBaseDlg::refreshWebPage()
{
    if (m_pWebHost)
        m_pWebHost->refresh();
}

void CConfWebBaseDlg::releaseWebPage()
{
    if (m_pWebHost)
        m_pWebHost->releaseCurrentPage();
}

void CConfWebBaseDlg::updateWebPage()
{
    if (m_pWebHost)
        m_pWebHost->updatePage();
}

void CConfWebBaseDlg::slotTitleChanged(QString title)
{
    // A title containing "token", in this exact case, is kept out of both log and label; the label
    // keeps its former text.
    qInfo() << "title:" << (title.contains(QLatin1String("token")) ? QStringLiteral("<ignored>") : title);
    if (title.contains(QLatin1String("token")))
        return;
    if (title.trimmed() == QLatin1String("Merivox"))
        m_pUi->label_title->setText(ownTitle());
    else
        m_pUi->label_title->setText(title);
}

void CConfWebBaseDlg::slotOnWinMax()
{
    m_pUi->m_pBtnMax->hide();
    m_pUi->m_pBtnRestore->show();
    m_normalGeometry = geometry();
    // At a click on the button this is the screen under the pointer; a pointer on no screen gives
    // null, and the window's own screen serves.
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = this->screen();
    const QRect area = screen->availableGeometry();
    setFixedSize(area.size());
    move(area.topLeft());
    // Set last, since the move above can call moveEvent(), which restores a window that counts as
    // maximised while it is dragged.
    m_bMaximized = true;
}

void CConfWebBaseDlg::slotOnWinRestore()
{
    m_pUi->m_pBtnMax->show();
    m_pUi->m_pBtnRestore->hide();
    setFixedSize(m_normalGeometry.size());
    move(m_normalGeometry.topLeft());
    m_bMaximized = false;
}

void CConfWebBaseDlg::slotOnWinClose()
{
    close();
}

void CConfWebBaseDlg::closeEvent(QCloseEvent *event)
{
    // An accepted event would let Qt hide the window before the owner has heard of it. The
    // title-bar button comes here too, through close().
    event->ignore();
    emit sigClose();
}

void CConfWebBaseDlg::showEvent(QShowEvent *event)
{
    setAttribute(Qt::WA_Mapped);
    m_layoutRecorder.recordBaseSize(width(), height(), this);
    CBaseScaleDlg::showEvent(event);
    centerWindowOnScreen();
    // Centring may have moved the window, and the host's overlays do not move with it, so they are
    // placed afterwards.
    if (m_pWebHost)
        m_pWebHost->updateChildrenWinPos();
}

void CConfWebBaseDlg::hideEvent(QHideEvent *event)
{
    qInfo() << objectName() << "hidden";
    CBaseScaleDlg::hideEvent(event);
}

void CConfWebBaseDlg::moveEvent(QMoveEvent *event)
{
    if (isMoving() && m_bMaximized)
        slotOnWinRestore();
    CBaseScaleDlg::moveEvent(event);
    if (m_pWebHost)
        m_pWebHost->updateChildrenWinPos();
}

void CConfWebBaseDlg::onScreenChanged()
{
    setStyleSheet(QString());
    loadStyleSheet(QString::fromLatin1(kConfWebStyle));
    // A maximised window passes false: its size comes from the screen's work area, not from the
    // scale.
    m_layoutRecorder.applyScaleOptionalResize(m_dScaleFactor, this, !m_bMaximized);
    if (m_pWebHost)
        m_pWebHost->updateScale(m_dScaleFactor);
    setDragWidget(m_pUi->m_pWgtTitleBar);
}

void CConfWebBaseDlg::slotOnLanguageChanged()
{
    // retranslateUi() writes the form's own texts and may overwrite the title label, so the title
    // has to follow it.
    m_pUi->retranslateUi(this);
    m_pUi->label_title->setText(ownTitle());
}

void CConfWebBaseDlg::slotOnLoginStatusChanged(enums::LoginStatus loginStatus)
{
    if (loginStatus == enums::LoggedIn || loginStatus == enums::AnonymousLoggedIn)
        updateWebBrowser();
}

} // namespace views
} // namespace zv_app

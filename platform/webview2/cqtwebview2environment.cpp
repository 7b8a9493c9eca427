/*
 * Ties a user-data folder to one WebEngine profile and creates controllers that use it. Creation
 * checks its arguments at once but reports through the handler from a zero timer, so a caller sees
 * the return code first and the controller later.
 */
#include "platform/webview2/cqtwebview2environment.h"

#include "platform/webview2/cqtwebview2controller.h"
#include "platform/webview2/cqtwebview2loader.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWidget>

namespace zv_app {
namespace platform {
namespace webview2 {

CQtWebView2Environment::CQtWebView2Environment(const QString &userDataFolder)
    : m_qstrUserDataFolder(userDataFolder)
{
    QDir().mkpath(userDataFolder);
    m_pProfile = new QWebEngineProfile(profileNameFor(userDataFolder));
    m_pProfile->setPersistentStoragePath(userDataFolder + QStringLiteral("/EBWebView"));
    m_pProfile->setCachePath(userDataFolder + QStringLiteral("/EBWebView/Cache"));
}

CQtWebView2Environment::~CQtWebView2Environment()
{
    // Deletion waits for the event loop instead of running inside whatever dropped the last
    // reference.
    if (m_pProfile)
        m_pProfile->deleteLater();
}

QString CQtWebView2Environment::profileNameFor(const QString &userDataFolder)
{
    // Cleaning the path first gives "/a/b/" and "/a//b" the same name; 16 of the 40 hex digits are
    // kept.
    const QByteArray hash =
        QCryptographicHash::hash(QDir::cleanPath(userDataFolder).toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("webview2-") + QString::fromLatin1(hash.left(16));
}

HRESULT CQtWebView2Environment::CreateCoreWebView2Controller(WId parentWindow,
                                                             CreateCoreWebView2ControllerCompletedHandler handler)
{
    if (!handler)
        return kE_INVALIDARG;
    const CQtWebView2Loader::Creation fault = CQtWebView2Loader::testFaults().controller;
    if (fault == CQtWebView2Loader::Creation::FailAtOnce)
        return kE_FAIL;
    // The caller gets success here, but its handler is never called.
    if (fault == CQtWebView2Loader::Creation::NeverComplete)
        return kS_OK;
    // The pending request keeps the environment, as the controller will.
    std::shared_ptr<CQtWebView2Environment> self = shared_from_this();
    // The window is looked up when the timer fires, since it may be destroyed in the meantime;
    // that case ends in kE_FAIL with a null controller.
    QTimer::singleShot(0, qApp, [self, parentWindow, handler, fault]() {
        QWidget *parent = QWidget::find(parentWindow);
        if (!parent || fault == CQtWebView2Loader::Creation::FailLater) {
            handler(kE_FAIL, nullptr);
            return;
        }
        handler(kS_OK, std::make_shared<CQtWebView2Controller>(self, parent));
    });
    return kS_OK;
}

} // namespace webview2
} // namespace platform
} // namespace zv_app

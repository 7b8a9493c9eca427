#pragma once

#include "views/base/cbasescalewgt.h"
#include "helpers/webbrowserurltype.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

class QTimer;

namespace zv_app {
namespace views {

class CWebBrowserLoadingForm;
class CWebBrowserLoadFailedForm;

// Base of the two widgets that host one server web page: builds the page address, keeps the load status with
// its time-out, shows the loading and load-failed overlays above the native browser window, opens links in the
// system browser and declares the signals through which the page's requests reach the owner.
class CWebBrowserBaseWgt : public CBaseScaleWgt
{
    Q_OBJECT
public:
    enum LoadStatus { Idle = 0, Loading = 1, LoadFailed = 2, LoadFinished = 3 };
    Q_ENUM(LoadStatus)

    CWebBrowserBaseWgt(enums::WebBrowserUrlType type, QWidget *parent = nullptr);
    ~CWebBrowserBaseWgt() override;

    enums::WebBrowserUrlType getWebBrowserUrlType() const { return m_webBrowserUrlType; }
    // The page address, built from the current values each time.
    QString getUrl();
    LoadStatus getLoadStatus() const { return m_loadStatus; }
    void setLoadStatus(LoadStatus status);
    void updateChildrenWinPos();
    CWebBrowserLoadingForm *loadingForm() const { return m_pLoadingForm; }
    CWebBrowserLoadFailedForm *loadFailedForm() const { return m_pLoadFailedForm; }

    // Whether a page at this address may use the script bridge: the origin of the user record's page prefix,
    // of a configured page address, of the configured server or of the address this host built.
    bool isTrustedPageUrl(const QUrl &url) const;
    // Opens an address in the system browser; only http and https.
    static bool openInSystemBrowser(const QUrl &url);
    // Hands a mail address to the system's mail program; only mailto.
    static bool openEmail(const QString &address);
    // The script that gives the page the display name, the name passed as a string literal.
    static QString updateLoginUserScript(const QString &displayName);
    // Whether a browser can load the address: http or https with a host. An account without a page prefix gives
    // a host-less address, which would load nothing and never fail.
    static bool isLoadableUrl(const QString &url);
    // Fills %1..%n of a template in one pass: a value that holds "%2" is not substituted again.
    static QString fillUrlTemplate(const QString &urlTemplate, const QStringList &values);

    // ---- the operations each host implements ----
    virtual void updateScale(double scale) = 0;
    virtual void updatePage() = 0;
    virtual void stopWeb() = 0;
    virtual void releaseCurrentPage() = 0;
    virtual void refresh() = 0;
    virtual void refreshWebData() = 0;
    virtual void deleteMyself() = 0;

    // Time-out of one page load; tests shorten it.
    static int s_iLoadTimeoutMs;

signals:
    void sigJoinConf(QString confNumber, QString confPassword);
    void sigP2pCall(QString peerInfo);
    void sigOneKeyJoin(QString joinInfo);
    void sigTitleChanged(QString title);
    void sigAuthInfo(QString info);
    void sigTpLoginResult(QString errorNo, QString thirdPartyName, QString code);
    void sigInitFailed(enums::WebBrowserUrlType type);

protected slots:
    void slotOpenBrowser(QString strJson);

private slots:
    void slotOnLoadTimeout();
    void slotReload();
    void slotOnLanguageChanged();

protected:
    virtual void onLoadTimeout() = 0;
    virtual void onReload() = 0;

    void startLoadingFlag();
    void stopLoadingFlag();
    // A load that failed before its time-out: handled as the time-out is, at once.
    void failLoad();
    void updateLoadPageStatus();
    void onScaleChanged();
    // Whether the page's script bridge call may act; logs the refusal.
    bool acceptBridgeCall(const QUrl &pageUrl, const char *method) const;
    void remember(const QUrl &url);

    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    enums::WebBrowserUrlType m_webBrowserUrlType;
    QString m_strUrl;
    CWebBrowserLoadingForm *m_pLoadingForm = nullptr;
    CWebBrowserLoadFailedForm *m_pLoadFailedForm = nullptr;
    QTimer *m_pLoadTimer = nullptr;
    LoadStatus m_loadStatus = Idle;

private:
    QSet<QString> m_builtOrigins;
};

} // namespace views
} // namespace zv_app

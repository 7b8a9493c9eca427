// The home window (menu, avatar column, title bar and its pages) and its dialogs: start a meeting, join a
// meeting with the recent numbers open, and the display name asked for a meeting link. Under X (xvfb-run with
// QT_QPA_PLATFORM=xcb) the meetings page is shown too, loaded from the stand-in server.
#include "galleryscene.h"
#include "galleryweb.h"

#include "custom_controls/cclearline.h"
#include "custom_controls/chomemenulistview.h"
#include "helpers/cuserconfigutils.h"
#include "models/arguments/curljoinconfargsparser.h"
#include "models/login/cloginmanager.h"
#include "views/home/chomedlg.h"
#include "views/home/cinitiateconfdlg.h"
#include "views/home/cjoinconfcombo.h"
#include "views/home/cjoinconfdisplaynamedlg.h"
#include "views/home/cjoinconfdlg.h"
#include "views/settings/csettingsform.h"
#include "views/web/cwebbrowserwrapperform.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QWebEngineView>

using namespace zv_app;

namespace {

QString localName(const GalleryContext &c)
{
    return c.chinese() ? QString::fromUtf8("\xe5\xbc\xa0\xe6\x98\x8e") : QStringLiteral("Jordan Lee");
}

// Three recent numbers: one with its meeting's title, one without (shown as "Unknown"), one with a title too long
// for its row.
QList<QPair<QString, QString>> recentNumbers(const GalleryContext &c)
{
    return {{QStringLiteral("9001001"), c.chinese()
                                            ? QString::fromUtf8("\xe6\xaf\x8f\xe5\x91\xa8\xe4\xbe\x8b\xe4\xbc\x9a")
                                            : QStringLiteral("Weekly review")},
            {QStringLiteral("9001002"), QString()},
            {QStringLiteral("8817"),
             c.chinese() ? QString::fromUtf8("\xe5\xad\xa3\xe5\xba\xa6\xe8\xa7\x84\xe5\x88\x92\xe4\xb8\x8e\xe9\xa2\x84"
                                             "\xe7\xae\x97\xe8\xaf\x84\xe5\xae\xa1\xef\xbc\x8c\xe5\x90\x84\xe5\x8c\xba"
                                             "\xe5\x9f\x9f\xe5\x8a\x9e\xe5\x85\xac\xe5\xae\xa4\xe5\x8f\x82\xe5\x8a\xa0")
                         : QStringLiteral("Quarterly planning and budget review with every office")}};
}

void signedInUser(const GalleryContext &c)
{
    zv::engine::ZVUserInfo user;
    user.clear();
    qstrncpy(user.displayName, localName(c).toUtf8().constData(), sizeof(user.displayName));
    user.featureSupport.contactWebPage = true;
    user.featureSupport.sitenameIsChangeable = true;
    user.featureSupport.switchingToAudioConference = true;
    user.featureSupport.cameraEnabled = true;
    models::CLoginManager::instance()->setLoginUserInfo(user);
}

// The home window on its meetings page, the page served by the stand-in server for the demo user.
void meetingsPage(const GalleryContext &c)
{
    const QUrl server = gallery_web::server();
    if (server.isEmpty())
        return;
    zv::engine::ZVUserInfo user = models::CLoginManager::instance()->getLoginUserInfo();
    qstrncpy(user.customizedH5UrlPrefix, server.toString().toUtf8().constData(), sizeof(user.customizedH5UrlPrefix));
    qstrncpy(user.token, "demo-token-1", sizeof(user.token));
    models::CLoginManager::instance()->setLoginUserInfo(user);
    views::CHomeDlg home;
    home.updateBrowserRelated();
    home.updateWebPages();
    const int meetings = home.pageStack()->indexOf(home.conferencePage());
    home.menu()->setCurrentRow(meetings);
    home.pageStack()->setCurrentIndex(meetings);
    home.show();
    home.updateDpi(c.dpi());
    auto *host = qobject_cast<views::CWebBrowserWrapperForm *>(home.conferencePage());
    if (host && host->webView() &&
        gallery_web::waitForScript(host->webView(),
                                   QStringLiteral("document.querySelector('li[data-number]') !== null"), 30000))
        c.save(&home, QStringLiteral("home_window_meetings"));
    else
        qWarning() << "the meetings page did not load";
    home.releaseResource();
    signedInUser(c);
}

} // namespace

namespace {

void renderScenes(const GalleryContext &c)
{
    signedInUser(c);
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    if (config) {
        config->setDisplayName(localName(c));
        config->setConferenceIds(recentNumbers(c));
    }
    {
        views::CHomeDlg home;
        // The meetings and contacts pages are Qt WebEngine views, which need OpenGL: offscreen the window shows its
        // menu column and the settings page only.
        if (gallery_web::available())
            home.updateBrowserRelated();
        const int settings = home.pageStack()->indexOf(home.settingsPage());
        home.menu()->setCurrentRow(settings);
        home.pageStack()->setCurrentIndex(settings);
        home.show();
        home.updateDpi(c.dpi());
        c.save(&home, QStringLiteral("home_window_settings"));
        home.releaseResource();
    }
    if (gallery_web::available())
        meetingsPage(c);
    {
        views::CInitiateConfDlg start(nullptr);
        start.show();
        start.updateDpi(c.dpi());
        c.save(&start, QStringLiteral("home_startdlg"));
    }
    {
        views::CJoinConfDlg join(QString(), QString(), nullptr);
        // Without a user configuration the dialog finds no stored numbers: the scene's numbers go in directly.
        if (!config || join.numberBox()->count() == 0) {
            for (const QPair<QString, QString> &entry : recentNumbers(c))
                join.numberBox()->addHistoryItem(entry);
        }
        join.show();
        join.updateDpi(c.dpi());
        join.numberBox()->lineEdit()->setText(QStringLiteral("9001002*4321"));
        c.save(&join, QStringLiteral("home_joindlg"));
        join.numberBox()->showPopup();
        QApplication::processEvents();
        c.save(join.numberBox()->view()->window(), QStringLiteral("home_joindlg_recent"));
        join.numberBox()->hidePopup();
        views::CJoinConfDlg fixed(QStringLiteral("9001001"), QString(), nullptr);
        fixed.show();
        fixed.updateDpi(c.dpi());
        c.save(&fixed, QStringLiteral("home_joindlg_from_page"));
    }
    {
        models::CUrlJoinConfArgsParser *parser = models::CUrlJoinConfArgsParser::instance();
        parser->clear();
        parser->m_qstrServerAddress = QStringLiteral("127.0.0.1");
        parser->m_qstrConfId = QStringLiteral("9001001");
        views::CJoinConfDisplayNameDlg name(QString(), nullptr);
        name.show();
        name.updateDpi(c.dpi());
        c.save(&name, QStringLiteral("home_displaynamedlg"));
        parser->clear();
    }
}

} // namespace

// These windows are also drawn at scale 2.0, where fixed sizes and scaled fonts part most: unless the scales are
// chosen (QV_GALLERY_SCALES), the gallery's second scale brings a third one.
static const GallerySceneRegistrar reg(QStringLiteral("home"), [](const GalleryContext &c) {
    renderScenes(c);
    if (qFuzzyCompare(c.scale, 1.5) && !qEnvironmentVariableIsSet("QV_GALLERY_SCALES")) {
        GalleryContext larger = c;
        larger.scale = 2.0;
        renderScenes(larger);
    }
});

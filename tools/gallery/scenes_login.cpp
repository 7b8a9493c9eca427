// The login window on each of its pages, the password dialog, the profile window and the avatar dialog; under X
// (xvfb-run with QT_QPA_PLATFORM=xcb) also the WeChat and Varnok sign-in windows with their pages from the stand-in
// server.
#include "galleryscene.h"
#include "galleryweb.h"

#include "custom_controls/cclearline.h"
#include "custom_controls/cverificationcodelineedit.h"
#include "helpers/cuserconfigutils.h"
#include "models/login/cloginmanager.h"
#include "views/login/cchangepassworddlg.h"
#include "views/login/cloginchangepasswordform.h"
#include "views/login/clogindlg.h"
#include "views/login/clogininfoform.h"
#include "views/login/cloginjoinconfform.h"
#include "views/login/clogintwofactorauthenticationform.h"
#include "views/login/clogintwofactorgraphicauthenticationform.h"
#include "views/login/cloginwechatbindform.h"
#include "views/login/cmyheadpicdlg.h"
#include "views/login/cmyinfodlg.h"
#include "views/login/cpictureeditwidget.h"
#include "views/login/cwebvarnokwrapperform.h"
#include "views/login/cwebwechatwrapperform.h"
#include "views/web/cwebbrowserwrapperform.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QWebEngineView>

using namespace zv_app;

namespace {

// Pages are changed through the login manager's progress, not through the dialog's page stack, so
// the dialog must already exist to follow the change. The event pass lets queued reactions finish
// before the caller fills in fields or saves a picture.
void showPage(enums::LoginProgress progress)
{
    models::CLoginManager::instance()->setLoginProgress(progress);
    QApplication::processEvents();
}

zv::engine::ZVUserInfo demoUser(bool chinese)
{
    zv::engine::ZVUserInfo user;
    // The text fields are plain char arrays, so the record is cleared before any are filled;
    // fields and feature flags not named below keep their cleared state.
    user.clear();
    // The size is passed in because an array decays to a pointer here, and sizeof would then give
    // the pointer's size. qstrncpy writes at most size - 1 bytes and a terminating zero, so longer
    // text is cut short; the limit counts UTF-8 bytes, not characters.
    auto put = [](char *field, size_t size, const QString &text) {
        qstrncpy(field, text.toUtf8().constData(), uint(size));
    };
    put(user.displayName, sizeof(user.displayName),
        chinese ? QString::fromUtf8("\xe5\xbc\xa0\xe6\x98\x8e") : QStringLiteral("Jordan Lee"));
    put(user.username, sizeof(user.username), QStringLiteral("jordan.lee"));
    put(user.org, sizeof(user.org),
        chinese ? QString::fromUtf8("\xe7\xa4\xba\xe4\xbe\x8b\xe7\xa7\x91\xe6\x8a\x80\xe6\x9c\x89\xe9\x99\x90\xe5\x85"
                                    "\xac\xe5\x8f\xb8\xe5\x8c\x97\xe4\xba\xac\xe5\x88\x86\xe5\x85\xac\xe5\x8f\xb8")
                : QStringLiteral("Example Communications International Ltd."));
    put(user.dept, sizeof(user.dept),
        chinese ? QString::fromUtf8("\xe8\xa7\x86\xe9\xa2\x91\xe5\xb9\xb3\xe5\x8f\xb0\xe9\x83\xa8")
                : QStringLiteral("Video Platform"));
    put(user.title, sizeof(user.title),
        chinese ? QString::fromUtf8("\xe4\xba\xa7\xe5\x93\x81\xe7\xbb\x8f\xe7\x90\x86")
                : QStringLiteral("Product Manager"));
    put(user.cellphone, sizeof(user.cellphone), QStringLiteral("138****0001"));
    put(user.email, sizeof(user.email), QStringLiteral("jordan.lee@example.test"));
    put(user.telephone, sizeof(user.telephone), QStringLiteral("010-5555 0100"));
    user.featureSupport.visitSelfServicePortal = true;
    user.featureSupport.passwordChangeEnabled = true;
    user.featureSupport.sitenameIsChangeable = true;
    return user;
}

// Draws a simple head and shoulders and returns the path of the saved PNG, since the avatar editor
// is given a file to open. Each pass overwrites the same file in the output folder.
QString samplePicture(const GalleryContext &c)
{
    const QString path = c.out + QStringLiteral("/login-sample-avatar.png");
    QImage image(320, 320, QImage::Format_RGB32);
    image.fill(QColor(0xe1, 0xeb, 0xff));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x43, 0x81, 0xff));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(160, 120), 62, 62);
    // The ellipse runs from y 200 to 400 on an image 320 high, so its lower part is clipped and
    // the rest reads as shoulders. Both shapes are centred on x 160.
    painter.drawEllipse(QRectF(50, 200, 220, 200));
    // The painter is ended before saving so that no drawing is still pending on the image.
    painter.end();
    image.save(path);
    return path;
}

// Grabs the window from the screen: a page host may draw in a native window of its own over the dialog.
void saveFromScreen(const GalleryContext &c, QWidget *window, const QString &name)
{
    QApplication::processEvents();
    QScreen *screen = window->screen();
    const QRect frame = window->frameGeometry();
    // Window id 0 means the whole desktop, cropped here to the window with its frame. Whatever
    // lies on top at that moment is captured too, so the window must be visible and uncovered.
    c.save(screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()), name);
}

// Returns false without waiting when the window has no web view. Otherwise it waits for visible
// text as well as a complete document, since an empty page also reports itself complete; the check
// for a body comes first because innerText cannot be read from null.
bool pageShown(QWidget *window)
{
    auto *view = window->findChild<QWebEngineView *>();
    return view &&
           gallery_web::waitForScript(view,
                                      QStringLiteral("document.readyState === 'complete' && "
                                                     "document.body !== null && document.body.innerText.length > 0"),
                                      30000);
}

// The two web sign-in windows with the stand-in server's provider pages.
void webSignIn(const GalleryContext &c)
{
    const QUrl server = gallery_web::server();
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    if (server.isEmpty() || !config)
        return;
    // The configuration is pointed at the server before either window is made. The second window
    // is handed no address in this scene, unlike the first, whose page is loaded explicitly.
    config->setServerInfo(server.host(), server.port(), false);
    {
        views::CWebWechatWrapperForm wechat;
        // Moved away from the screen's corner before showing, as the picture is taken from the
        // screen and needs the whole frame on it.
        wechat.move(40, 40);
        wechat.show();
        wechat.updateDpi(c.dpi());
        // The authorisation address comes from the engine, which the gallery does not start: the page it names
        // is loaded directly.
        auto *host = qobject_cast<views::CWebBrowserWrapperForm *>(wechat.webBrowser());
        if (host && host->webView())
            host->webView()->load(QUrl(server.toString() + QStringLiteral("/oauth/wechat/authorize?state=gallery")));
        // A page that does not load costs only its own picture: a warning is logged and the next
        // window is still tried.
        if (pageShown(&wechat))
            saveFromScreen(c, &wechat, QStringLiteral("login_wechat_web"));
        else
            qWarning() << "the WeChat page did not load";
        // Both windows open at the same spot and are captured from the screen, so this one has to
        // be gone before the next appears.
        wechat.hide();
    }
    {
        views::CWebVarnokWrapperForm varnok;
        varnok.move(40, 40);
        varnok.show();
        varnok.updateDpi(c.dpi());
        if (pageShown(&varnok))
            saveFromScreen(c, &varnok, QStringLiteral("login_varnok_web"));
        else
            qWarning() << "the Varnok page did not load";
        varnok.hide();
    }
}

} // namespace

namespace {

// Takes one login dialog through its pages, then shows the other dialogs in turn. The blocks
// destroy each window before the next is made, while the login manager is shared by them all, so
// its progress and user are put back when the scenes that need them are done.
void renderScenes(const GalleryContext &c)
{
    models::CLoginManager *login = models::CLoginManager::instance();
    {
        views::CLoginDlg dlg;
        // The containers are shown explicitly, since a child stays invisible for as long as its
        // parent is hidden, whatever its own state.
        dlg.headArea()->parentWidget()->show();
        dlg.pageStack()->parentWidget()->show();
        dlg.hideLoadingFlagDlg();
        dlg.show();
        dlg.updateDpi(c.dpi());
        showPage(enums::LoginOptions);
        c.save(&dlg, QStringLiteral("login_options"));

        showPage(enums::AccountLogin);
        dlg.accountPage()->accountEdit()->setText(QStringLiteral("jordan.lee"));
        dlg.accountPage()->passwordEdit()->setText(QStringLiteral("xxxxxxxxxx"));
        // setText does not emit textEdited, the signal that stands for typing, so the button is
        // brought up to date by hand once both fields are filled.
        dlg.accountPage()->updateLoginButtonState();
        c.save(&dlg, QStringLiteral("login_account"));
        // This call switches between the account and phone forms, which share the AccountLogin
        // progress. It is called again after the phone picture to return the page to its first
        // form.
        dlg.accountPage()->switchLoginMode();
        showPage(enums::AccountLogin);
        dlg.accountPage()->cellphoneEdit()->setText(QStringLiteral("13800000001"));
        c.save(&dlg, QStringLiteral("login_phone"));
        dlg.accountPage()->switchLoginMode();

        showPage(enums::JoinConf);
        dlg.joinPage()->numberBox()->setCurrentText(QStringLiteral("9001001"));
        dlg.joinPage()->nameEdit()->setText(c.chinese() ? QString::fromUtf8("\xe5\xbc\xa0\xe6\x98\x8e")
                                                        : QStringLiteral("Jordan Lee"));
        c.save(&dlg, QStringLiteral("login_join"));

        showPage(enums::ServerSettings);
        c.save(&dlg, QStringLiteral("login_server"));
        showPage(enums::SsoDomain);
        c.save(&dlg, QStringLiteral("login_sso"));
        showPage(enums::BindAccount);
        c.save(&dlg, QStringLiteral("login_bind"));

        showPage(enums::TwoFactorAuth);
        // Several numbers go in as one string separated by commas; two of them give the page a
        // choice to show.
        dlg.twoFactorPage()->setMobileNumbers(QStringLiteral("138****0001,139****0002"));
        c.save(&dlg, QStringLiteral("login_twofactor"));

        showPage(enums::GraphicCodeAuth);
        QImage code(120, 35, QImage::Format_RGB32);
        code.fill(QColor(0xf5, 0xf7, 0xfa));
        QPainter painter(&code);
        painter.setPen(QColor(0x43, 0x81, 0xff));
        QFont font = painter.font();
        // A size in pixels does not follow the screen's resolution, so the text fits the 35 pixel
        // high image on any machine.
        font.setPixelSize(22);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(code.rect(), Qt::AlignCenter, QStringLiteral("7 K 2 Q"));
        painter.end();
        dlg.graphicCodePage()->pictureLabel()->setPixmap(QPixmap::fromImage(code));
        c.save(&dlg, QStringLiteral("login_graphiccode"));

        showPage(enums::UpdatePassword);
        c.save(&dlg, QStringLiteral("login_updatepassword"));
        dlg.hide();
        // The manager outlives the dialog, so without this the next pass would begin at the
        // password page's progress.
        login->setLoginProgress(enums::Initial);
    }
    {
        views::CChangePassWordDlg dlg;
        dlg.show();
        dlg.updateDpi(c.dpi());
        c.save(&dlg, QStringLiteral("login_changepassworddlg"));
        dlg.hide();
    }
    // The profile window is not passed a user, so the demo user is stored in the manager before
    // the window is built.
    login->setLoginUserInfo(demoUser(c.chinese()));
    {
        views::CMyInfoDlg *profile = new views::CMyInfoDlg(nullptr);
        profile->show();
        profile->updateDpi(c.dpi());
        c.save(profile, QStringLiteral("login_profile"));
        // click() runs the connected slots before it returns, so the next picture already shows
        // the name being edited.
        profile->editButton()->click();
        c.save(profile, QStringLiteral("login_profile_rename"));
        // With deletion on close switched off, closing the window cannot free it, and the delete
        // below stays the only one.
        profile->setAttribute(Qt::WA_DeleteOnClose, false);
        profile->hide();
        delete profile;
    }
    {
        views::CMyHeadpicDlg dlg;
        dlg.show();
        dlg.updateDpi(c.dpi());
        // The same dialog is saved twice, before and after a picture is opened, so this save has
        // to come ahead of openPicture.
        c.save(&dlg, QStringLiteral("login_avatar_empty"));
        dlg.editor()->openPicture(samplePicture(c));
        c.save(&dlg, QStringLiteral("login_avatar_picture"));
        dlg.hide();
    }
    // An empty user record replaces the demo user, so the data does not carry over into later
    // scenes.
    login->setLoginUserInfo(zv::engine::ZVUserInfo());
    if (gallery_web::available())
        webSignIn(c);
}

} // namespace

// These windows are also drawn at scale 2.0, where fixed sizes and scaled fonts part most: unless the scales are
// chosen (QV_GALLERY_SCALES), the gallery's second scale brings a third one.
static const GallerySceneRegistrar reg(QStringLiteral("login"), [](const GalleryContext &c) {
    renderScenes(c);
    // The scale is a double, hence the fuzzy comparison. A variable that is set but empty still
    // counts as set and suppresses the extra pass.
    if (qFuzzyCompare(c.scale, 1.5) && !qEnvironmentVariableIsSet("QV_GALLERY_SCALES")) {
        GalleryContext larger = c;
        larger.scale = 2.0;
        renderScenes(larger);
    }
});

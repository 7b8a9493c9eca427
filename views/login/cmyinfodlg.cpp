/*
 * Shows the signed-in user's profile and offers renaming, a new avatar, a password change, the
 * self-service portal and logout. Data comes from the engine, or from the login model when the
 * engine gives none, and passes through onGetUserInfo, which also serves later updates from the
 * engine. Renaming swaps the name label for an edit, runs the engine call on a worker thread and
 * returns to the GUI thread by a queued call. A non-null m_newNameEdit means that editing is on,
 * and a non-null m_pChangeDisplayNameThread that a rename is running; the renaming methods rely on
 * both.
 */
#include "views/login/cmyinfodlg.h"

#include "custom_controls/cclickedmenulabel.h"
#include "helpers/cworkerthreads.h"
#include "helpers/cappconfigutils.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "views/base/alertdlg.h"
#include "views/base/cwidgetutils.h"
#include "views/login/cchangepassworddlg.h"
#include "views/login/cmyheadpicdlg.h"
#include "models/engine/enginetext.h"

#include <QDebug>
#include <algorithm>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

namespace {
// Makes a separator one pixel high. Its object name matters: the constructor finds line_2 and
// line_4 by name to hide them together with their rows.
QFrame *makeLine(QWidget *parent, const char *name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(1);
    return line;
}

} // namespace

CMyInfoDlg::CMyInfoDlg(QWidget *parent)
    : CBaseScaleDlg(parent, false)
{
    // Comes first, since the rest of the constructor works on the widgets made there.
    buildForm();
    setWindowFlags(windowFlags() | Qt::Window | Qt::Tool | Qt::FramelessWindowHint);
    // Closing destroys the dialog, so it has to be created with new, and nobody may use a plain
    // pointer to it after close.
    setAttribute(Qt::WA_DeleteOnClose);
    setButtonsNoDefault();
    setDragWidget(m_pWgtTitlePanel);
    setWindowTitle(tr("PROD_NAME"));
    m_pWgtChangePassword->setText(tr("Change Password"));
    m_pWgtSelfService->setText(tr("My Self-Service"));

    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    const zv::engine::ZVUserInfo &stored = models::CLoginManager::instance()->getLoginUserInfo();
    // The self-service row needs both the application setting, which counts as on when there is no
    // configuration object, and the user's own feature flag. If either is off, the row and its
    // separator go and the window gets 40 pixels lower, the height of the row.
    if (!(app ? app->getEnableMySelfService() : true) || !stored.featureSupport.visitSelfServicePortal) {
        m_pWgtSelfService->hide();
        findChild<QFrame *>(QStringLiteral("line_2"))->hide();
        m_iWindowHeight -= 40;
    }
    // With either of these login interfaces the password row is dropped in the same way. When both
    // rows are hidden, the window is 80 pixels lower in all.
    if (app && (app->getUseQuillmorLoginInterface() || app->getUseZEMRIKLoginInterface())) {
        m_pWgtChangePassword->hide();
        findChild<QFrame *>(QStringLiteral("line_4"))->hide();
        m_iWindowHeight -= 40;
    }

    connect(models::CLoginManager::instance(), &models::CLoginManager::sigAvatarDownloadedOk, this,
            &CMyInfoDlg::slotOnAvatarDownloadedOk);
    if (models::CZVSdkManager *zv = models::CZVSdkManager::instance())
        connect(zv, &models::CZVSdkManager::eventUserInfo, this, &CMyInfoDlg::slotOnUserInfoIndication);
    connect(m_pWgtChangePassword, &custom_controls::CClickedMenuLabel::signal_clicked, this,
            &CMyInfoDlg::on_m_pBtnChangePassword_clicked);
    connect(m_pWgtSelfService, &custom_controls::CClickedMenuLabel::signal_clicked, this,
            &CMyInfoDlg::slotOnBtnMyselfServiceClicked);
    connect(m_pBtnLogout, &QPushButton::clicked, this, &CMyInfoDlg::slotOnLogout);
    connect(m_pBtnChange, &QPushButton::clicked, this, &CMyInfoDlg::EnterEditMode);
    setMouseTracking(true);
    m_pLblAvatar->setMouseTracking(true);
    // The label offers no click or hover signals for this use, so eventFilter picks these events
    // up on its behalf.
    m_pLblAvatar->installEventFilter(this);
    resize(m_iWindowWidth, m_iWindowHeight);
    m_recorder.recordBaseSize(294, 441, this);
}

CMyInfoDlg::~CMyInfoDlg()
{
    // The worker drops its result; the thread object goes once the engine call has returned.
    helpers::CWorkerThreads::releaseWithOwner(m_pChangeDisplayNameThread);
}

void CMyInfoDlg::buildForm()
{
    setObjectName(QStringLiteral("CMyInfoDlg"));
    auto *outer = new QHBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(1, 1, 1, 1);
    m_pFrame = new QWidget(this);
    m_pFrame->setObjectName(QStringLiteral("frame"));
    m_pFrame->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(m_pFrame);
    auto *layout = new QVBoxLayout(m_pFrame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_pWgtTitlePanel = new QWidget(m_pFrame);
    m_pWgtTitlePanel->setObjectName(QStringLiteral("m_pWgtTitlePanel"));
    m_pWgtTitlePanel->setFixedHeight(96);
    auto *titleLayout = new QVBoxLayout(m_pWgtTitlePanel);
    titleLayout->setContentsMargins(0, 24, 0, 24);
    auto *contact = new QWidget(m_pWgtTitlePanel);
    contact->setObjectName(QStringLiteral("m_pWgtContectPanel"));
    auto *contactLayout = new QHBoxLayout(contact);
    contactLayout->setContentsMargins(24, 0, 24, 0);
    contactLayout->setSpacing(8);
    m_pLblAvatar = new QLabel(contact);
    m_pLblAvatar->setObjectName(QStringLiteral("m_pLblAvatar"));
    m_pLblAvatar->setFixedSize(48, 48);
    m_pLblAvatar->setCursor(Qt::PointingHandCursor);
    contactLayout->addWidget(m_pLblAvatar);
    auto *nameColumn = new QVBoxLayout;
    nameColumn->setSpacing(0);
    m_pWgtChange = new QWidget(contact);
    m_pWgtChange->setObjectName(QStringLiteral("m_pWgtChange"));
    m_pWgtChange->setFixedHeight(24);
    auto *changeLayout = new QHBoxLayout(m_pWgtChange);
    changeLayout->setContentsMargins(0, 0, 0, 0);
    changeLayout->setSpacing(10);
    m_pLblDisplayName = new QLabel(m_pWgtChange);
    m_pLblDisplayName->setObjectName(QStringLiteral("m_pLblDisplayName"));
    m_pLblDisplayName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    changeLayout->addWidget(m_pLblDisplayName);
    m_pBtnChange = new QPushButton(m_pWgtChange);
    m_pBtnChange->setObjectName(QStringLiteral("m_pBtnChange"));
    m_pBtnChange->setFixedSize(16, 16);
    m_pBtnChange->setCursor(Qt::PointingHandCursor);
    changeLayout->addWidget(m_pBtnChange);
    changeLayout->addStretch(1);
    nameColumn->addWidget(m_pWgtChange);
    auto *accountRow = new QHBoxLayout;
    accountRow->setSpacing(2);
    auto *accountTitle = new QLabel(contact);
    accountTitle->setObjectName(QStringLiteral("m_pLblAccountTitle"));
    accountTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_titleLabels << accountTitle;
    accountRow->addWidget(accountTitle);
    m_pLblAccountContent = new QLabel(contact);
    m_pLblAccountContent->setObjectName(QStringLiteral("m_pLblAccountContent"));
    m_pLblAccountContent->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    accountRow->addWidget(m_pLblAccountContent, 1);
    nameColumn->addLayout(accountRow);
    contactLayout->addLayout(nameColumn, 1);
    titleLayout->addWidget(contact);
    layout->addWidget(m_pWgtTitlePanel);
    layout->addWidget(makeLine(m_pFrame, "line_3"));

    auto *grid = new QWidget(m_pFrame);
    grid->setObjectName(QStringLiteral("gridWidget"));
    grid->setFixedHeight(198);
    auto *gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(24, 14, 24, 18);
    gridLayout->setHorizontalSpacing(6);
    gridLayout->setVerticalSpacing(8);
    gridLayout->setColumnStretch(0, 1);
    // Adds one title and content pair. The title is appended to m_titleLabels, so the order of the
    // addRow calls decides which text it gets at the end of buildForm; the content label is
    // returned for its member.
    auto addRow = [this, grid, gridLayout](int row, const char *title, const char *content) {
        auto *titleLabel = new QLabel(grid);
        titleLabel->setObjectName(QString::fromLatin1(title));
        titleLabel->setMaximumWidth(88);
        m_titleLabels << titleLabel;
        auto *contentLabel = new QLabel(grid);
        contentLabel->setObjectName(QString::fromLatin1(content));
        contentLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        gridLayout->addWidget(titleLabel, row, 0);
        gridLayout->addWidget(contentLabel, row, 1, Qt::AlignRight | Qt::AlignVCenter);
        return contentLabel;
    };
    m_pLblOrganizationContent = addRow(2, "m_pLblOrganizationTitle", "m_pLblOrganizationContent");
    m_pLblDepartmentContent = addRow(3, "m_pLblDepartmentTitle", "m_pLblDepartmentContent");
    m_pLblTitleContent = addRow(4, "m_pLblTitleTitle", "m_pLblTitleContent");
    m_pLblMobileContent = addRow(6, "m_pLblMobileTitle", "m_pLblMobileContent");
    m_pLblEmailContent = addRow(7, "m_pLblEmailTitle", "m_pLblEmailContent");
    m_pLblTelephoneContent = addRow(8, "m_pLblTelephoneTitle", "m_pLblTelephoneContent");
    layout->addWidget(grid);
    layout->addWidget(makeLine(m_pFrame, "line"));
    m_pWgtSelfService = new custom_controls::CClickedMenuLabel(m_pFrame);
    m_pWgtSelfService->setObjectName(QStringLiteral("m_pWgtSelfService"));
    m_pWgtSelfService->setFixedHeight(40);
    m_pWgtSelfService->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_pWgtSelfService);
    layout->addWidget(makeLine(m_pFrame, "line_2"));
    m_pWgtChangePassword = new custom_controls::CClickedMenuLabel(m_pFrame);
    m_pWgtChangePassword->setObjectName(QStringLiteral("m_pWgtChangePassword"));
    m_pWgtChangePassword->setFixedHeight(40);
    m_pWgtChangePassword->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_pWgtChangePassword);
    layout->addWidget(makeLine(m_pFrame, "line_4"));
    auto *logoutPanel = new QWidget(m_pFrame);
    logoutPanel->setObjectName(QStringLiteral("m_pWgtLogoutPanel"));
    auto *logoutLayout = new QVBoxLayout(logoutPanel);
    logoutLayout->setContentsMargins(0, 0, 0, 0);
    m_pBtnLogout = new QPushButton(logoutPanel);
    m_pBtnLogout->setObjectName(QStringLiteral("m_pBtnLogout"));
    m_pBtnLogout->setFixedHeight(40);
    m_pBtnLogout->setCursor(Qt::PointingHandCursor);
    logoutLayout->addWidget(m_pBtnLogout);
    layout->addWidget(logoutPanel);
    layout->addStretch(1);

    // Runs parallel to m_titleLabels: the account title was appended first, then the six grid rows
    // from organization to telephone, seven in all. A new title label needs an entry at the same
    // position, or the loop below would read past the end. QT_TR_NOOP only marks the strings for
    // translation; tr looks them up in the loop.
    static const char *const titles[] = {QT_TR_NOOP("Account:"), QT_TR_NOOP("Organization"), QT_TR_NOOP("Department"),
                                         QT_TR_NOOP("Title"),    QT_TR_NOOP("Mobile"),       QT_TR_NOOP("Email"),
                                         QT_TR_NOOP("Telephone")};
    for (int i = 0; i < m_titleLabels.size(); ++i)
        m_titleLabels.at(i)->setText(tr(titles[i]));
    m_pBtnLogout->setText(tr("Log Out"));
}

// Searches the whole widget tree by object name and returns null when no label bears that name.
QLabel *CMyInfoDlg::contentLabel(const char *name) const
{
    return findChild<QLabel *>(QString::fromLatin1(name));
}

void CMyInfoDlg::showEvent(QShowEvent *event)
{
    CBaseScaleDlg::showEvent(event);
    // The position is chosen on the first show only, so a dialog that the user has dragged
    // elsewhere stays there when it is shown again.
    if (m_pHomeDlg && !m_bPositioned) {
        QPoint point;
        // The home window names the point beside its avatar; without that answer the profile opens at the
        // home window's top left corner.
        if (!QMetaObject::invokeMethod(m_pHomeDlg, "getMyInfDlgopos", Qt::DirectConnection,
                                       Q_RETURN_ARG(QPoint, point)))
            point = m_pHomeDlg->mapToGlobal(QPoint(0, 0));
        move(point);
        m_bPositioned = true;
    }
    // Has to follow the move, because initData places the waiting overlay from the current window
    // position. It runs on each show, so the data is fetched anew.
    initData();
}

void CMyInfoDlg::initData()
{
    // A top-level window's position is in screen coordinates, so adding the frame's offset gives
    // the overlay's place on the screen.
    const QPoint frameGlobal = pos() + m_pFrame->pos();
    showWaitingDlg(frameGlobal.x(), frameGlobal.y(), m_pFrame->width(), m_pFrame->height());
    zv::engine::ZVUserInfo user;
    user.clear();
    models::CZVSdkManager *zv = models::CZVSdkManager::instance();
    // The record kept at login stands in when there is no engine or the query fails. Both ways
    // lead to onGetUserInfo, which takes the waiting overlay down again.
    if (!zv || !zv->getUserInfo(user)) {
        qInfo() << "Failed to get user info";
        user = models::CLoginManager::instance()->getLoginUserInfo();
    }
    onGetUserInfo(user);
}

// Spreads one user record over the labels and flags. It must end with hideWaitingDlg, since
// initData relies on it for that, and it can also run without a waiting overlay when the engine
// sends an update.
void CMyInfoDlg::onGetUserInfo(const zv::engine::ZVUserInfo &user)
{
    m_qstrDisplayName = models::engineText(user.displayName);
    m_pLblDisplayName->setText(m_qstrDisplayName);
    m_pLblAccountContent->setText(models::engineText(user.username));
    m_qstrDepartment = models::engineText(user.dept);
    m_qstrOrganization = models::engineText(user.org);
    const QPair<QLabel *, QString> contents[] = {{m_pLblMobileContent, models::engineText(user.cellphone)},
                                                 {m_pLblTelephoneContent, models::engineText(user.telephone)},
                                                 {m_pLblEmailContent, models::engineText(user.email)},
                                                 {m_pLblTitleContent, models::engineText(user.title)},
                                                 {m_pLblOrganizationContent, m_qstrOrganization},
                                                 {m_pLblDepartmentContent, m_qstrDepartment}};
    for (const QPair<QLabel *, QString> &content : contents) {
        // The complete text is kept in a property because the label's own text may be shortened;
        // elideOrganisation starts from the property each time.
        content.first->setProperty("fullText", content.second);
        content.first->setText(content.second);
    }
    m_bPasswordChangeEnabled = user.featureSupport.passwordChangeEnabled;
    m_bSiteNameChangeable = user.featureSupport.sitenameIsChangeable;
    if (!m_bPasswordChangeEnabled)
        m_pWgtChangePassword->hide();
    // An update can arrive while the name is being edited; the change button then stays hidden
    // until editDisplayNameDone shows it again.
    m_pBtnChange->setVisible(m_bSiteNameChangeable && !m_newNameEdit);
    elideOrganisation();
    hideWaitingDlg();
}

// Covers all six content labels of the grid, not just the organization. It can be repeated after a
// change of data or scale, because it shortens the stored full text and not the text on display.
void CMyInfoDlg::elideOrganisation()
{
    // Right-aligned contents share the row with their title: a text wider than what is left of the row is
    // elided at its end (the whole text stays in the tool tip) instead of being cut off at its start.
    const double scale = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    // The width left for a content is the window less 144: 2 for the borders, 24 + 24 for the grid
    // margins, 88 for the title and 6 for the gap. A window width of 294 leaves 150 at scale 1 and
    // 441 - 216 = 225 at scale 1.5. The lower limit is 60 times the scale.
    const int available = qMax(int(60 * scale), int(m_iWindowWidth * scale) - int((2 + 24 + 24 + 88 + 6) * scale));
    for (QLabel *label : {m_pLblOrganizationContent, m_pLblDepartmentContent, m_pLblTitleContent, m_pLblMobileContent,
                          m_pLblEmailContent, m_pLblTelephoneContent}) {
        QString full = label->property("fullText").toString();
        // Before any user data has come in there is neither a stored text nor a tool tip, so
        // whatever the label shows is taken as the full text.
        if (full.isEmpty() && label->toolTip().isEmpty())
            full = label->text();
        label->setProperty("fullText", full);
        // Applies the style sheet's font now; otherwise the text could be measured with a font
        // other than the one it is drawn with.
        label->ensurePolished();
        const QFontMetrics metrics(label->font());
        label->setMaximumWidth(available);
        label->setText(metrics.horizontalAdvance(full) > available ? metrics.elidedText(full, Qt::ElideRight, available)
                                                                   : full);
        label->setToolTip(full);
    }
}

void CMyInfoDlg::onScreenChanged()
{
    const double scale = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    setStyleSheet(QString());
    loadStyleSheet(QStringLiteral(":/resources/qss/my-info-dlg.qss"));
    // The height already lacks the rows hidden by the constructor. The size is fixed here, and the
    // recorder is told not to resize the window itself.
    setFixedSize(int(m_iWindowWidth * scale), int(m_iWindowHeight * scale));
    m_recorder.applyScaleOptionalResize(scale, this, false);
    m_pWgtSelfService->setScale(scale);
    m_pWgtChangePassword->setScale(scale);
    setDragWidget(m_pWgtTitlePanel);
    // The avatar is drawn for a given pixel size, so a new scale needs a new drawing.
    slotOnAvatarDownloadedOk();
    // Runs last, because the text widths depend on the new style sheet and scale.
    elideOrganisation();
}

QString CMyInfoDlg::avatarPath()
{
    // Without a picture of the user's own (or the installation's default), the profile shows a neutral one.
    const QString path = models::CLoginManager::instance()->getLoggedInUserAvatarPath();
    // The size is 0 for a missing file as well as for an empty one, so both lead to the built-in
    // picture.
    return QFileInfo(path).size() > 0 ? path : QStringLiteral(":/resources/images/my-info/default_avatar.svg");
}

void CMyInfoDlg::slotOnAvatarDownloadedOk()
{
    const double scale = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    const int size = int(m_iAvatarSize * scale);
    CWidgetUtils::drawRoundImageOnLabel(m_pLblAvatar, avatarPath(), size, size);
}

// Switches the avatar between its plain look and the hovered one with a photo icon on top. Each
// call draws the picture again from the file, so a changed avatar shows up too.
void CMyInfoDlg::setAvatarHovered(bool hovered)
{
    const double scale = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    const int size = int(m_iAvatarSize * scale);
    const QString path = avatarPath();
    if (hovered) {
        // Corner radii of half the size turn the rounded rectangle into a circle, which matches
        // the plain drawing.
        CWidgetUtils::drawRectroundImageOnLabel(m_pLblAvatar, path, size, size, size / 2, size / 2, true);
        if (!m_pHoverIcon) {
            m_pHoverIcon = new QLabel(m_pLblAvatar);
            m_pHoverIcon->setStyleSheet(QStringLiteral("image: url(:/resources/images/my-info/btn_photo.svg);"));
            // Lets mouse events over the icon through to the avatar label, where the event filter
            // waits for the click.
            m_pHoverIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        const int icon = int(24 * scale);
        m_pHoverIcon->setFixedSize(icon, icon);
        // Centres the 24 pixel icon on the 48 pixel avatar: the offset is 12 at scale 1. At scale
        // 1.5 it is 18, and 18 + 36 + 18 fills the 72 pixels.
        m_pHoverIcon->move(int((48 - 24) * scale / 2), int((48 - 24) * scale / 2));
        m_pHoverIcon->show();
    } else {
        CWidgetUtils::drawRoundImageOnLabel(m_pLblAvatar, path, size, size);
        if (m_pHoverIcon) {
            m_pHoverIcon->setParent(nullptr);
            delete m_pHoverIcon;
            m_pHoverIcon = nullptr;
        }
    }
}

// Ends editing on Return, Enter or loss of focus, and gives the avatar label its click and hover
// behaviour. It swallows nothing itself: every event goes on to the base class filter.
bool CMyInfoDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_newNameEdit && m_newNameEdit) {
        if (event->type() == QEvent::FocusOut) {
            // Queued, because ExitEditMode may remove the edit or open a modal alert, and neither
            // should happen while the edit is still handling this event. Return followed by a
            // focus loss can queue two calls; the second finds the edit gone or the rename running
            // and returns.
            QMetaObject::invokeMethod(this, "ExitEditMode", Qt::QueuedConnection);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                QMetaObject::invokeMethod(this, "ExitEditMode", Qt::QueuedConnection);
        }
    } else if (watched == m_pLblAvatar) {
        if (event->type() == QEvent::MouseButtonPress)
            QMetaObject::invokeMethod(this, "slot_m_pLblAvatar_clicked", Qt::QueuedConnection);
        else if (event->type() == QEvent::Enter)
            setAvatarHovered(true);
        else if (event->type() == QEvent::Leave)
            setAvatarHovered(false);
    }
    return CBaseScaleDlg::eventFilter(watched, event);
}

void CMyInfoDlg::mousePressEvent(QMouseEvent *event)
{
    // A click on an empty part of the dialog need not take the focus from the edit, so editing is
    // ended explicitly. Without an edit the call does nothing.
    ExitEditMode();
    CBaseScaleDlg::mousePressEvent(event);
}

// ---------------------------------------------------------------------------------------------------------------
// renaming

bool CMyInfoDlg::isValidDisplayName(const QString &trimmedName)
{
    // Allows 1 to 32 characters other than the double quote, the angle brackets and the percent
    // sign: "Ann Lee" passes, while "50%" or a name of 33 characters does not.
    static const QRegularExpression pattern(QStringLiteral("^([^\"<>%]){1,32}$"));
    QRegularExpressionValidator validator(pattern);
    QString text = trimmedName;
    int position = 0;
    // An empty text is Intermediate for the validator, not Invalid, and would pass here.
    // ExitEditMode therefore deals with an empty name before it asks.
    return validator.validate(text, position) != QValidator::Invalid;
}

// Puts an edit with the current name in place of the label and its button. A second call while
// editing is ignored, so there is at most one edit at a time.
void CMyInfoDlg::EnterEditMode()
{
    if (m_newNameEdit)
        return;
    m_pLblDisplayName->hide();
    m_pBtnChange->hide();
    m_newNameEdit = new QLineEdit(m_pWgtChange);
    m_newNameEdit->setObjectName(QStringLiteral("m_newNameEdit"));
    m_newNameEdit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_newNameEdit->setAlignment(Qt::AlignCenter);
    m_newNameEdit->setText(m_pLblDisplayName->text());
    // Index 1 is the place right after the hidden name label. The cast relies on buildForm giving
    // m_pWgtChange a horizontal box layout.
    static_cast<QHBoxLayout *>(m_pWgtChange->layout())->insertWidget(1, m_newNameEdit);
    m_newNameEdit->selectAll();
    m_newNameEdit->setFocusPolicy(Qt::StrongFocus);
    m_newNameEdit->setFocus();
    m_newNameEdit->installEventFilter(this);
}

// Ends editing in one of three ways: an empty or unchanged name just closes the edit, an invalid
// one brings an alert and leaves the edit open with the old name, and a valid one goes to the
// engine while the edit stays until the answer arrives.
void CMyInfoDlg::ExitEditMode()
{
    if (!m_newNameEdit)
        return;
    const QString name = m_newNameEdit->text().trimmed();
    if (name.isEmpty() || name == m_qstrDisplayName) {
        editDisplayNameDone();
        return;
    }
    if (!isValidDisplayName(name)) {
        // The alert takes the focus from the edit. With the filter still installed, that loss
        // would queue another ExitEditMode and so a second alert.
        m_newNameEdit->removeEventFilter(this);
        m_bBusy = true;
        AlertDlg::showOkAlert(this, tr("Prompt"), tr("Invalid input format"));
        m_bBusy = false;
        // The alert runs its own event loop, in which the edit may have been removed, so the
        // pointer is tested again before use.
        if (m_newNameEdit) {
            m_newNameEdit->setFocus();
            m_newNameEdit->setText(m_pLblDisplayName->text());
            m_newNameEdit->installEventFilter(this);
        }
        return;
    }
    // One rename at a time: a further Return or focus loss while the worker runs must not start a
    // second engine call.
    if (m_pChangeDisplayNameThread)
        return;
    m_bBusy = true;
    // The waiting display raised here is taken down in onChangeDisplayNameInvoked, along with
    // m_bBusy.
    emit models::CLoginManager::instance()->sigShowWaiting();
    QPointer<CMyInfoDlg> self(this);
    // The name is captured by value, as the edit belongs to the GUI thread and must not be read
    // from the worker. Without an engine the result stays false and is reported like a refused
    // rename.
    m_pChangeDisplayNameThread = QThread::create([self, name]() {
        bool ok = false;
        if (models::CZVSdkManager *zv = models::CZVSdkManager::instance())
            ok = zv->changeDisplayName(name);
        // An interruption request means that the result is no longer wanted, so the worker ends
        // without reporting.
        if (QThread::currentThread()->isInterruptionRequested())
            return;
        if (self)
            QMetaObject::invokeMethod(self.data(), "onChangeDisplayNameInvoked", Qt::QueuedConnection, Q_ARG(bool, ok));
    });
    m_pChangeDisplayNameThread->start(QThread::InheritPriority);
}

void CMyInfoDlg::onChangeDisplayNameInvoked(bool rst)
{
    if (m_pChangeDisplayNameThread) {
        m_pChangeDisplayNameThread->deleteLater();
        // The queued call can arrive before the worker has quite returned from its function.
        // Waiting here makes sure that the thread has finished before deleteLater destroys it in
        // the event loop.
        m_pChangeDisplayNameThread->wait();
        // Clearing the pointer opens the guard in ExitEditMode for the next rename.
        m_pChangeDisplayNameThread = nullptr;
    }
    models::CLoginManager *login = models::CLoginManager::instance();
    emit login->sigHideWaiting();
    m_bBusy = false;
    activateWindow();
    // After a failure the label, the stored name and the login model all keep the old name; the
    // edit closes either way.
    if (rst && m_newNameEdit) {
        m_qstrDisplayName = m_newNameEdit->text().trimmed();
        m_pLblDisplayName->setText(m_qstrDisplayName);
        // Joins, the home window and the web pages take the name from the login model: it changes there too.
        zv::engine::ZVUserInfo user = login->getLoginUserInfo();
        const QByteArray utf8 = m_qstrDisplayName.toUtf8();
        // qstrncpy writes at most one byte less than the buffer holds and then a terminator, so a
        // longer name is cut to fit. The limit counts bytes, not characters: 32 Chinese characters
        // of three bytes each need 96.
        qstrncpy(user.displayName, utf8.constData(), sizeof(user.displayName));
        login->setLoginUserInfo(user);
        login->setDisplayName(m_qstrDisplayName);
    }
    editDisplayNameDone();
}

void CMyInfoDlg::editDisplayNameDone()
{
    if (m_newNameEdit) {
        // Goes first, so that the focus loss caused by removing the edit does not queue another
        // ExitEditMode.
        m_newNameEdit->removeEventFilter(this);
        m_pWgtChange->layout()->removeWidget(m_newNameEdit);
        m_newNameEdit->deleteLater();
        // Cleared at once, although the widget lives on until the event loop deletes it: the
        // guards in the other methods must see that editing is over.
        m_newNameEdit = nullptr;
    }
    m_pLblDisplayName->show();
    m_pBtnChange->setVisible(m_bSiteNameChangeable);
}

void CMyInfoDlg::slotOnUserInfoIndication(zv::engine::ZVUserInfo userInfo)
{
    onGetUserInfo(userInfo);
}

// ---------------------------------------------------------------------------------------------------------------
// actions

void CMyInfoDlg::on_m_pBtnChangePassword_clicked()
{
    m_bBusy = true;
    {
        // The inner block destroys the password dialog before this window is activated again and
        // the busy flag is lowered.
        CChangePassWordDlg dlg(this);
        dlg.exec();
    }
    activateWindow();
    m_bBusy = false;
}

void CMyInfoDlg::slot_m_pLblAvatar_clicked()
{
    m_bBusy = true;
    {
        // Same order as for the password dialog: the avatar dialog is gone before this window is
        // activated.
        CMyHeadpicDlg dlg(this);
        dlg.exec();
    }
    activateWindow();
    m_bBusy = false;
}

QString CMyInfoDlg::selfServiceUrl(const QString &velkinVersion, const QString &role, const QString &prefix,
                                   const QString &token)
{
    const QStringList parts = velkinVersion.split(QLatin1Char('.'));
    QList<int> version{0, 0, 0, 0};
    if (parts.size() >= 4) {
        for (int i = 0; i < 4; ++i)
            version[i] = parts.at(i).toInt(nullptr, 10);
    } else {
        qInfo() << "Invalid parsed velkin version length. velkin version:" << velkinVersion;
    }
    const QList<int> v180{1, 8, 0, 0};
    const QList<int> v162{1, 6, 2, 0};
    auto atLeast = [&version](const QList<int> &wanted) {
        return std::lexicographical_compare(wanted.begin(), wanted.end(), version.begin(), version.end()) ||
               wanted == version;
    };
    if (atLeast(v180))
        return QStringLiteral("%1/meeting/#/%2?token=%3")
            .arg(prefix,
                 role.trimmed() == QLatin1String("USER") ? QStringLiteral("conferences") : QStringLiteral("dashboard"),
                 token);
    if (atLeast(v162))
        return QStringLiteral("%1/meeting/#/login?token=%2").arg(prefix, token);
    return QStringLiteral("%1/mymeetings/?token=%2").arg(prefix, token);
}

void CMyInfoDlg::slotOnBtnMyselfServiceClicked()
{
    const zv::engine::ZVUserInfo &user = models::CLoginManager::instance()->getLoginUserInfo();
    const QString url = selfServiceUrl(models::engineText(user.velkinVersion), models::engineText(user.role),
                                       models::engineText(user.customizedH5UrlPrefix), models::engineText(user.token));
    // The address contains the user's token, so the log notes the action without it.
    qInfo() << "open self-service portal";
    QDesktopServices::openUrl(QUrl(url));
}

void CMyInfoDlg::slotOnLogout()
{
    // The signal and the logout come before close, because closing schedules the deletion of this
    // dialog.
    emit signal_close();
    models::CLoginManager::instance()->logout();
    close();
}

} // namespace views
} // namespace zv_app

/*
 * Builds the title bar's widgets in code, keeps them in step with the engine and the call, and
 * turns button clicks into signals for the layout manager. Network quality arrives from
 * CZVSdkManager, meeting information and call status from CCallController; each slot changes what
 * is shown and no call state. Scaling rests on m_uiFixedDpi and the layout recorder: setScale()
 * stores the manager's dpi, onScreenChanged() either restores that dpi or restyles the bar, and
 * the show and move handlers record the base geometry before a scale still outstanding is applied
 * to it.
 */
#include "views/meeting/titlebar/clayouttitlebardlg.h"

#include "views/base/cownedwindowstacking.h"

#include "helpers/cappconfigutils.h"
#include "helpers/coperatingsystem.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/base/cuienvironment.h"
#include "views/meeting/titlebar/titlebarresources.h"
#include "models/engine/enginetext.h"

#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QHoverEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

using zv_app::models::CCallController;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

namespace {

// The 24 px size is the one at scale 1.0. Without a focus policy a click leaves the keyboard focus
// where it was in the meeting window.
QPushButton *squareButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(24, 24);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The constructor installs the layout on its owner, so the owner must not have a layout yet.
QHBoxLayout *rowLayout(QWidget *owner, const char *name)
{
    auto *layout = new QHBoxLayout(owner);
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace

CLayoutTitlebarDlg::CLayoutTitlebarDlg(QWidget *parent)
    : CBaseScaleDlg(parent, false)
{
    initTitlebarResources();
    setupUi();
    // Above the banner, the cells' overlays and the prompts that share its owner.
    COwnedWindowStacking::keepAboveSiblings(this);
    // Frameless: the manager that owns it makes it a window of its own over the video area.
    setWindowFlags(Qt::FramelessWindowHint);
    m_bCenterOnFirstShow = false;
    // The bar starts in the windowed state, so the exit button is hidden. The two
    // meeting-information buttons wait for slotOnConferenceSharingInfo().
    m_pBtnFullScreen_Exit->hide();
    m_pBtnConference->hide();
    m_pBtnConferenceText->hide();

    // Without an engine manager the bar still works; the quality icon then changes through direct
    // calls of setNetworkQuality() alone.
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        connect(zv, &CZVSdkManager::eventNetworkQuality, this, &CLayoutTitlebarDlg::slotOnNetworkQuality);
    CCallController *call = CCallController::instance();
    connect(call, &CCallController::sigOnConferenceSharingInfo, this, &CLayoutTitlebarDlg::slotOnConferenceSharingInfo);
    connect(call, &CCallController::sigCallStatusChanged, this, &CLayoutTitlebarDlg::slotOnCallStatusChanged);

    connect(m_pBtnNetworkQuality, &QPushButton::clicked, this, &CLayoutTitlebarDlg::signal_NetworkQuality);
    // Icon and text lead to the same slot, so both report the same anchor point.
    connect(m_pBtnConference, &QPushButton::clicked, this, &CLayoutTitlebarDlg::slot_Conference);
    connect(m_pBtnConferenceText, &QPushButton::clicked, this, &CLayoutTitlebarDlg::slot_Conference);
    connect(m_pBtnFullScreen, &QPushButton::clicked, this, &CLayoutTitlebarDlg::slotOnWinFullScreen);
    connect(m_pBtnFullScreen_Exit, &QPushButton::clicked, this, &CLayoutTitlebarDlg::slotOnWinFullScreenExit);
}

CLayoutTitlebarDlg::~CLayoutTitlebarDlg()
{
    qInfo() << "zv_app::views::CLayoutTitlebarDlg::~CLayoutTitlebarDlg";
}

void CLayoutTitlebarDlg::setupUi()
{
    setObjectName(QStringLiteral("CLayoutTitlebarDlg"));
    resize(1233, 40);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setMinimumHeight(40);
    // A QWidget subclass paints the background given by a style sheet only with this attribute
    // set.
    setAttribute(Qt::WA_StyledBackground);

    m_pVerticalLayout = new QVBoxLayout(this);
    m_pVerticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_pVerticalLayout->setSpacing(0);
    m_pVerticalLayout->setContentsMargins(32, 0, 32, 0);

    m_pWgtTitleBar = new QWidget(this);
    m_pWgtTitleBar->setObjectName(QStringLiteral("m_pWgtTitleBar"));
    m_pWgtTitleBar->setAttribute(Qt::WA_StyledBackground);
    m_pVerticalLayout->addWidget(m_pWgtTitleBar);
    QHBoxLayout *bar = rowLayout(m_pWgtTitleBar, "horizontalLayout");

    // Groups what depends on a connected call, so that slotOnCallStatusChanged() can hide it in
    // one step while the full-screen buttons, which sit directly in the bar, stay.
    m_pLeftWidget = new QWidget(m_pWgtTitleBar);
    m_pLeftWidget->setObjectName(QStringLiteral("m_pLeftWidget"));
    bar->addWidget(m_pLeftWidget);
    QHBoxLayout *left = rowLayout(m_pLeftWidget, "horizontalLayout_3");
    left->addItem(new QSpacerItem(2, 37, QSizePolicy::Fixed, QSizePolicy::Fixed));

    // Holds the duration as well as the encryption mark.
    m_pWidgetEncryption = new QWidget(m_pLeftWidget);
    m_pWidgetEncryption->setObjectName(QStringLiteral("widget_Encryption"));
    left->addWidget(m_pWidgetEncryption);
    QHBoxLayout *encryption = rowLayout(m_pWidgetEncryption, "horizontalLayout_2");
    m_pLblCallDuration = new QLabel(m_pWidgetEncryption);
    m_pLblCallDuration->setObjectName(QStringLiteral("m_pLblCallDuration"));
    encryption->addWidget(m_pLblCallDuration);
    encryption->addItem(new QSpacerItem(8, 15, QSizePolicy::Fixed, QSizePolicy::Fixed));
    m_pLblEncryption = new QLabel(m_pWidgetEncryption);
    m_pLblEncryption->setObjectName(QStringLiteral("m_pLblEncryption"));
    m_pLblEncryption->setFixedSize(24, 24);
    encryption->addWidget(m_pLblEncryption);

    left->addItem(new QSpacerItem(5, 37, QSizePolicy::Fixed, QSizePolicy::Fixed));
    m_pBtnNetworkQuality = squareButton(m_pLeftWidget, "m_pBtnNetworkQuality");
    left->addWidget(m_pBtnNetworkQuality);
    left->addItem(new QSpacerItem(5, 37, QSizePolicy::Fixed, QSizePolicy::Fixed));
    m_pBtnConference = squareButton(m_pLeftWidget, "m_pBtnConference");
    left->addWidget(m_pBtnConference);
    m_pBtnConferenceText = new QPushButton(m_pLeftWidget);
    m_pBtnConferenceText->setObjectName(QStringLiteral("m_pBtnConferenceText"));
    m_pBtnConferenceText->setFixedHeight(24);
    m_pBtnConferenceText->setCursor(Qt::PointingHandCursor);
    m_pBtnConferenceText->setFocusPolicy(Qt::NoFocus);
    m_pBtnConferenceText->setFlat(true);
    m_pBtnConferenceText->setText(tr("Meeting Info"));
    left->addWidget(m_pBtnConferenceText);

    // Takes up the free width and so keeps the full-screen buttons at the right edge, also when
    // the left group is hidden.
    bar->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pBtnFullScreen = squareButton(m_pWgtTitleBar, "m_pBtnFullScreen");
    bar->addWidget(m_pBtnFullScreen);
    // Enter and exit share one place at the edge: one of them is hidden whenever the other is
    // shown, otherwise they would stand side by side.
    m_pBtnFullScreen_Exit = squareButton(m_pWgtTitleBar, "m_pBtnFullScreen_Exit");
    bar->addWidget(m_pBtnFullScreen_Exit);
}

void CLayoutTitlebarDlg::setCallDuration(const QString &text)
{
    m_pLblCallDuration->setText(text);
}

QString CLayoutTitlebarDlg::callDuration() const
{
    return m_pLblCallDuration->text();
}

// Hides or shows the whole group, so the call duration goes and comes with the mark.
void CLayoutTitlebarDlg::setEncryptionVisible(bool visible)
{
    m_pWidgetEncryption->setVisible(visible);
}

// True means the window is not in full screen: the enter button is shown and the exit button
// hidden; false swaps them.
void CLayoutTitlebarDlg::setFullScreenButtonVisible(bool visible)
{
    m_pBtnFullScreen->setVisible(visible);
    m_pBtnFullScreen_Exit->setVisible(!visible);
}

void CLayoutTitlebarDlg::hideConfInfoBtn()
{
    m_pBtnConference->hide();
    m_pBtnConferenceText->hide();
}

void CLayoutTitlebarDlg::setNetworkQuality(int iQualityRating)
{
    // The unclamped value is compared, so an out-of-range rating re-applies its level once more; harmless.
    if (iQualityRating == m_iLastQualityRating)
        return;
    // The icon files are numbered 1 to 5, so the rating is brought into that range before it
    // becomes part of a path: 0 gives level1, 7 gives level5, 3 stays level3.
    int rating = iQualityRating;
    if (rating < 1) {
        qInfo() << "network quality rating" << rating << "below 1, shown as 1";
        rating = 1;
    } else if (rating > 5) {
        qInfo() << "network quality rating" << rating << "above 5, shown as 5";
        rating = 5;
    }
    // The clamped value is kept, so after a 0 shown as 1 a following 1 returns early.
    m_iLastQualityRating = rating;
    m_pBtnNetworkQuality->setStyleSheet(
        QStringLiteral("image: url(:/resources/images/icon_call_quality_level%1.svg)").arg(rating));
}

void CLayoutTitlebarDlg::slotOnNetworkQuality(float fQualityRating)
{
    qInfo() << "fQualityRating:" << fQualityRating;
    // The cast cuts the fraction off: 4.9 counts as 4, and 0.7 becomes 0, which
    // setNetworkQuality() then shows as 1.
    setNetworkQuality(static_cast<int>(fQualityRating));
}

void CLayoutTitlebarDlg::slotOnConferenceSharingInfo()
{
    const zv::engine::ZVConferenceSharingInfo info = CCallController::instance()->getConferenceSharingInfo();
    const QString name = models::engineText(info.confName.value).trimmed();
    const QByteArray allow = models::engineBytes(info.allowToShareConfInfo);
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    const bool configAllows = app && app->getShowConfInformation();
    // The icon needs a name that is more than blanks, the configuration's consent and an engine
    // value other than "false"; an empty value counts as consent. A missing configuration object
    // hides the icon.
    const bool showIcon = !name.isEmpty() && configAllows && allow != "false";
    qInfo() << "confName empty:" << name.isEmpty() << ", ShowConfInformation:" << configAllows
            << ", allowToShareConfInfo:" << allow;
    m_pBtnConference->setVisible(showIcon);
    // The text button appears whatever the three conditions gave; hideConfInfoBtn() takes both
    // away again.
    m_pBtnConferenceText->setVisible(true);
}

void CLayoutTitlebarDlg::slot_Conference()
{
    // Sends the icon's top left corner in global coordinates, so a receiver can place its window
    // by it, also when the text was clicked.
    emit signal_Conference(m_pBtnConference->mapToGlobal(QPoint(0, 0)));
}

void CLayoutTitlebarDlg::slotOnCallStatusChanged(enums::CallStatus callStatus)
{
    m_pLeftWidget->setVisible(callStatus == enums::Connected);
}

// A button hidden under the pointer may miss its leave event and would still look hovered when it
// returns. The flag is cleared and a leave event is made up, its position outside the button: (40,
// 40) against 24 px at scale 1.0, (60, 60) against 36 px at 1.5.
void CLayoutTitlebarDlg::resetButtonHoverState(QWidget *button)
{
    if (!button)
        return;
    button->setAttribute(Qt::WA_UnderMouse, false);
    const double scale = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    const int far = static_cast<int>(40 * scale);
    QHoverEvent leave(QEvent::HoverLeave, QPointF(far, far), QPointF(0, 0));
    QApplication::sendEvent(button, &leave);
}

// The hover state is reset while the button is still visible. Directly connected receivers run
// before the buttons are swapped, so the state set here after the signal overrides what they set
// on the two buttons.
void CLayoutTitlebarDlg::slotOnWinFullScreen()
{
    resetButtonHoverState(m_pBtnFullScreen);
    emit signal_WinFullScreen();
    m_pBtnFullScreen->hide();
    m_pBtnFullScreen_Exit->show();
}

void CLayoutTitlebarDlg::slotOnWinFullScreenExit()
{
    resetButtonHoverState(m_pBtnFullScreen_Exit);
    emit signal_WinFullScreenExit();
    m_pBtnFullScreen->show();
    m_pBtnFullScreen_Exit->hide();
}

void CLayoutTitlebarDlg::setScale(double scale)
{
    // Rounded to the nearest whole dpi, 96 being scale 1.0: 1.5 gives 144, 1.1 gives 105.6 and so
    // 106. A scale of zero or less counts as 1.0. Stored ahead of updateDpi() so that
    // onScreenChanged() compares with the new value.
    m_uiFixedDpi = static_cast<unsigned int>(96 * (scale > 0 ? scale : 1.0) + 0.5);
    updateDpi(m_uiFixedDpi);
}

// With 144 fixed and a screen reporting 96, dpi and factor go back to 144 and 1.5 and the method
// ends there, without restyling or hiding the bar. The rest runs when the dpi is the fixed one or
// none is fixed.
void CLayoutTitlebarDlg::onScreenChanged()
{
    if (m_uiFixedDpi != 0 && m_uiCurrentDpi != m_uiFixedDpi) {
        // The screen's own DPI arrived on a show; the manager's scale stands.
        m_uiCurrentDpi = m_uiFixedDpi;
        m_dScaleFactor = m_uiFixedDpi / 96.0;
        return;
    }
    qInfo() << "zv_app::views::CLayoutTitlebarDlg::onScreenChanged, scale:" << m_dScaleFactor;
    setStyleSheet(QString());
    loadStyleSheet(QStringLiteral(":/resources/qss/layout-titlebar-dlg.qss"));
    m_layoutRecorder.applyScale(m_dScaleFactor, this);
    // On systems other than these two, a pass that gets this far leaves the bar hidden until
    // something shows it again.
    const int os = CUiEnvironment::osType();
    if (os != helpers::COperatingSystem::UOS && os != helpers::COperatingSystem::NFS_China)
        hide();
}

// Runs after each show and move; the comparison saves a new layout pass when the recorder already
// has the current scale.
void CLayoutTitlebarDlg::applyPendingScale()
{
    // A scale set before the geometry was first recorded could not be applied then.
    if (m_dScaleFactor > 0 && !qFuzzyCompare(m_layoutRecorder.scale(), m_dScaleFactor))
        m_layoutRecorder.applyScale(m_dScaleFactor, this);
}

void CLayoutTitlebarDlg::showEvent(QShowEvent *event)
{
    // Recorded before the base class handles the show, which can bring a new dpi: the base size
    // has to be taken from the geometry before that.
    m_layoutRecorder.recordBaseSize(width(), height(), this);
    CBaseScaleDlg::showEvent(event);
    applyPendingScale();
}

// Qt holds back the move event of a hidden widget until it is about to be shown, so the first one
// can come ahead of showEvent(); the geometry is therefore recorded here too, in the same order.
void CLayoutTitlebarDlg::moveEvent(QMoveEvent *event)
{
    m_layoutRecorder.recordBaseSize(width(), height(), this);
    QWidget::moveEvent(event);
    applyPendingScale();
}

} // namespace views
} // namespace zv_app

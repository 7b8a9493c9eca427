/*
 * Lays a transparent, frameless window over a video cell, with a caption of status icon and name
 * and an optional coloured border. The setters store state, then updateSiteNameStyle() works out
 * font, icon and widths, while showTitlebar() and applyCaptionVisibilityRule() decide whether the
 * caption shows. Changes to the caption's place, size or visibility lead to updateShape(), which
 * masks the window down to what is drawn. The cell type has to be set before the name, whose text
 * depends on it. Mouse presses, moves and double clicks go out as signals.
 */
#include "views/meeting/enginedrawn/clayoutcellcoverdlg.h"
#include "views/base/cuienvironment.h"

#include "helpers/cuserconfigutils.h"
#include "views/meeting/enginedrawn/sdklayoutresources.h"

#include <QCursor>
#include <QDebug>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegion>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

namespace {

const char kCellCoverStyleSheet[] = ":/resources/qss/layout-cell-cover-dlg.qss";
const char kMuteStyle[] = "image: url(:/resources/images/conf-control/icon_mute.svg); background: transparent;";
const char kContentSenderStyle[] =
    "image: url(:/resources/images/conf-control/icon_content_sender.svg); background: transparent;";

} // namespace

CLayoutCellCoverDlg::CLayoutCellCoverDlg(QWidget *parent)
    : CBaseScaleDlg(parent)
{
    // The resources come first, because initWidgets() loads a style sheet and icons from resource
    // paths.
    initSdkLayoutResources();
    initWidgets();
}

CLayoutCellCoverDlg::~CLayoutCellCoverDlg() = default;

void CLayoutCellCoverDlg::initWidgets()
{
    setObjectName(QStringLiteral("CLayoutCellCoverDlg"));
    resize(400, 300);
    setMaximumSize(4096, 3112);
    setWindowTitle(CUiEnvironment::productName());
    m_pLayoutDlg = new QVBoxLayout(this);
    m_pLayoutDlg->setObjectName(QStringLiteral("m_pLayoutDlg"));
    m_pLayoutDlg->setSpacing(0);
    m_pLayoutDlg->setContentsMargins(0, 0, 0, 0);
    m_pWgtContent = new QWidget(this);
    m_pWgtContent->setObjectName(QStringLiteral("m_pWgtContent"));
    m_pWgtContent->setAttribute(Qt::WA_StyledBackground);
    m_pLayoutDlg->addWidget(m_pWgtContent);
    auto *contentLayout = new QVBoxLayout(m_pWgtContent);
    contentLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    contentLayout->setSpacing(0);
    contentLayout->setContentsMargins(4, 4, 4, 4);
    // This spacer takes the free height, and the one beside the title bar the free width, so the
    // caption sits in the lower left of the cell.
    contentLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_pLayoutMain = new QWidget(m_pWgtContent);
    m_pLayoutMain->setObjectName(QStringLiteral("m_pLayoutMain"));
    contentLayout->addWidget(m_pLayoutMain);
    auto *main2 = new QVBoxLayout(m_pLayoutMain);
    main2->setObjectName(QStringLiteral("m_pLayoutMain2"));
    main2->setSpacing(0);
    main2->setContentsMargins(0, 0, 0, 0);
    m_pWgtTitlebarPanel = new QWidget(m_pLayoutMain);
    m_pWgtTitlebarPanel->setObjectName(QStringLiteral("m_pWgtTitlebarPanel"));
    main2->addWidget(m_pWgtTitlebarPanel);
    auto *panelLayout = new QHBoxLayout(m_pWgtTitlebarPanel);
    panelLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    panelLayout->setSpacing(0);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    m_pWgtTitlebar = new QWidget(m_pWgtTitlebarPanel);
    m_pWgtTitlebar->setObjectName(QStringLiteral("m_pWgtTitlebar"));
    m_pWgtTitlebar->setAttribute(Qt::WA_StyledBackground);
    m_pWgtTitlebar->setFixedHeight(24);
    panelLayout->addWidget(m_pWgtTitlebar);
    panelLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pLayoutTitlebar = new QHBoxLayout(m_pWgtTitlebar);
    m_pLayoutTitlebar->setObjectName(QStringLiteral("m_pLayoutTitlebar"));
    m_pLayoutTitlebar->setSpacing(6);
    m_pLayoutTitlebar->setContentsMargins(4, 4, 4, 4);
    m_pBtnStatusImage = new QPushButton(m_pWgtTitlebar);
    m_pBtnStatusImage->setObjectName(QStringLiteral("m_pBtnStatusImage"));
    m_pBtnStatusImage->setFixedSize(16, 16);
    m_pBtnStatusImage->setFocusPolicy(Qt::NoFocus);
    m_pBtnStatusImage->setStyleSheet(QLatin1String(kMuteStyle));
    m_pLayoutTitlebar->addWidget(m_pBtnStatusImage);
    m_pLblSiteName = new QLabel(m_pWgtTitlebar);
    m_pLblSiteName->setObjectName(QStringLiteral("m_pLblSiteName"));
    m_pLayoutTitlebar->addWidget(m_pLblSiteName);

    loadStyleSheet(QLatin1String(kCellCoverStyleSheet));
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_bCenterOnFirstShow = false;
    // Without mouse tracking, move events come only while a button is held, and moving the bare
    // pointer would not bring up the caption.
    m_pWgtContent->setMouseTracking(true);
    m_pWgtContent->installEventFilter(this);
    setMouseTracking(true);
    m_pBtnStatusImage->hide();
    m_pWgtTitlebar->hide();
    // The caption moves with the layouts inside: each of its containers tells when it moved or changed size.
    for (QWidget *w : {m_pWgtContent, m_pLayoutMain, m_pWgtTitlebarPanel, m_pWgtTitlebar})
        w->installEventFilter(this);
    updateShape();
}

// Collapses a burst of requests into one: when three containers move in one layout pass, the first
// starts the timer and the other two return.
void CLayoutCellCoverDlg::scheduleShape()
{
    if (m_bShapePending)
        return;
    m_bShapePending = true;
    // After the layouts placed the caption: they do so on an event of their own after a resize or a show.
    QTimer::singleShot(0, this, [this]() {
        m_bShapePending = false;
        updateShape();
    });
}

// Cuts the window down to the caption and the border ring; by Qt's rule for masks, mouse input
// outside that shape does not reach the cover. A content area of 400 by 300 gives a ring 2 wide
// around a hole of 396 by 296. The width must match the 2px in setBorderColor().
void CLayoutCellCoverDlg::updateShape()
{
    QRegion shape;
    if (m_pWgtTitlebar->isVisibleTo(this))
        shape += QRect(m_pWgtTitlebar->mapTo(this, QPoint(0, 0)), m_pWgtTitlebar->size());
    if (!m_strBorderColor.isEmpty()) {
        const int border = 2;
        const QRect frame = m_pWgtContent->geometry();
        shape += QRegion(frame) - QRegion(frame.adjusted(border, border, -border, -border));
    }
    // An empty region would lift the shape and show the whole window: one corner pixel stands in for nothing.
    setMask(shape.isEmpty() ? QRegion(0, 0, 1, 1) : shape);
}

void CLayoutCellCoverDlg::pointerEntered()
{
    showTitlebar();
}

// In auto-hide mode the caption goes, except in a local cell that is muted, the same exception as
// in applyCaptionVisibilityRule() and showEvent().
void CLayoutCellCoverDlg::pointerLeft()
{
    if (m_bAutoHidePartyName && !(m_iCellType == LocalVideo && m_bIsMuted))
        m_pWgtTitlebar->hide();
}

double CLayoutCellCoverDlg::scale() const
{
    const double s = getScaleFactor();
    return s > 0 ? s : 1.0;
}

int CLayoutCellCoverDlg::fontLevel() const
{
    helpers::CUserConfigUtils *user = helpers::CUserConfigUtils::instance();
    return user ? user->getSitenameFontSizeLevel() : 0;
}

// The text is composed with the cell type known at this moment: for RemoteContent, "Ann" becomes
// "Ann's Screen Sharing". A later setCellType() does not rebuild it.
void CLayoutCellCoverDlg::setSiteName(const QString &name)
{
    qInfo() << "zv_app::views::CLayoutCellCoverDlg::setSiteName, name:" << name;
    m_qstrSiteName = m_iCellType == RemoteContent && !name.isEmpty() ? tr("%1's Screen Sharing").arg(name) : name;
    updateSiteNameStyle();
    applyCaptionVisibilityRule();
}

void CLayoutCellCoverDlg::setIsMuted(bool muted)
{
    // The flag must be set before the widths are worked out, since updateSiteNameStyle() reserves
    // room for the icon only when it is true.
    m_bIsMuted = muted;
    m_pBtnStatusImage->setVisible(muted);
    updateSiteNameStyle();
    applyCaptionVisibilityRule();
}

void CLayoutCellCoverDlg::applyCaptionVisibilityRule()
{
    if (m_bAutoHidePartyName) {
        // Under the mouse only, except that the local cell always says when the local microphone is off.
        if (m_iCellType == LocalVideo) {
            if (m_bIsMuted)
                showTitlebar();
            else
                m_pWgtTitlebar->hide();
        }
        return;
    }
    if (m_pWgtTitlebar->isHidden())
        showTitlebar();
}

void CLayoutCellCoverDlg::setCellType(int type)
{
    m_iCellType = type;
    if (type == RemoteContent) {
        m_pBtnStatusImage->setStyleSheet(QLatin1String(kContentSenderStyle));
        m_pBtnStatusImage->show();
        // Here the flag stands for a visible icon: it makes updateSiteNameStyle() reserve the
        // icon's width and lets showTitlebar() show a caption without a name.
        m_bIsMuted = true;
    } else {
        m_pBtnStatusImage->setStyleSheet(QLatin1String(kMuteStyle));
    }
    setStatusImageSize();
}

void CLayoutCellCoverDlg::setBorderColor(const QString &color)
{
    m_strBorderColor = color;
    if (color.isEmpty())
        m_pWgtContent->setStyleSheet(QString());
    else
        m_pWgtContent->setStyleSheet(QStringLiteral("#m_pWgtContent{border: 2px solid %1;}").arg(color));
    updateShape();
}

void CLayoutCellCoverDlg::setAutoHidePartyName(bool autoHide)
{
    m_bAutoHidePartyName = autoHide;
    if (autoHide)
        m_pWgtTitlebar->hide();
    else
        showTitlebar();
}

// The caption needs content, an icon or a name, and a visible cover; otherwise it is hidden. A
// call made before the cover is shown therefore has no lasting effect, and showEvent() repeats it
// where the rules ask for it.
void CLayoutCellCoverDlg::showTitlebar()
{
    if ((m_bIsMuted || !m_qstrSiteName.isEmpty()) && isVisible()) {
        m_pWgtTitlebar->show();
        return;
    }
    qInfo() << "Can not show titlebar, m_bIsMuted:" << m_bIsMuted << ", m_qstrSiteName:" << m_qstrSiteName
            << ", isVisible:" << isVisible();
    m_pWgtTitlebar->hide();
}

// Level 1 on a RemoteContent cell at scale 1.5 gives a base of 20 + 4 = 24, an icon side of 36 and
// a bar height of 36 + 12 = 48.
void CLayoutCellCoverDlg::setStatusImageSize()
{
    const double s = scale();
    const int level = fontLevel();
    int base = level >= 2 ? 24 : (level == 1 ? 20 : 16);
    if (m_iCellType == RemoteContent)
        base += 4;
    const int side = static_cast<int>(s * base);
    m_pBtnStatusImage->setFixedSize(side, side);
    m_pWgtTitlebar->setFixedHeight(static_cast<int>(side + 8 * s));
}

// Only the label gets the shortened text; m_qstrSiteName keeps the full name, so it can grow back
// when the cell widens. setStatusImageSize() must run before the widths are added up, because it
// sets the icon width used there.
void CLayoutCellCoverDlg::updateSiteNameStyle()
{
    const double s = scale();
    const int level = fontLevel();
    const int px = static_cast<int>((level >= 2 ? 20 : (level == 1 ? 16 : 12)) * s);
    QFont font = m_pLblSiteName->font();
    if (font.pixelSize() != px) {
        font.setPixelSize(px);
        m_pLblSiteName->setFont(font);
    }
    setStatusImageSize();
    const QMargins dlg = m_pLayoutDlg->contentsMargins();
    const QMargins bar = m_pLayoutTitlebar->contentsMargins();
    // At scale 1 and level 0, with a cell 400 wide and the icon shown, 4 + 4 + 16 + 6 = 30 is
    // used. A name 120 wide gives a bar of 150; one 500 wide is elided to fit 370 and the bar
    // takes all 400.
    const int available = width() - dlg.left() - dlg.right();
    int used = bar.left() + bar.right();
    if (m_bIsMuted)
        used += m_pBtnStatusImage->width() + m_pLayoutTitlebar->spacing();
    const QFontMetrics fm(font);
    const int advance = fm.horizontalAdvance(m_qstrSiteName);
    QString shown = m_qstrSiteName;
    if (advance > available - used) {
        shown = fm.elidedText(m_qstrSiteName, Qt::ElideRight, qMax(0, available - used));
        m_pWgtTitlebar->setFixedWidth(qMax(0, available));
    } else {
        m_pWgtTitlebar->setFixedWidth(used + advance);
    }
    m_pLblSiteName->setText(shown);
}

// Changing the window flags hides a window in Qt, so a visible cover is shown again; the early
// return spares this when the flag is already set.
void CLayoutCellCoverDlg::setTopWindow()
{
    if (windowFlags() & Qt::WindowStaysOnTopHint)
        return;
    const bool visible = isVisible();
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    if (visible)
        show();
}

void CLayoutCellCoverDlg::setNonTopWindow()
{
    if (!(windowFlags() & Qt::WindowStaysOnTopHint))
        return;
    const bool visible = isVisible();
    setWindowFlags(windowFlags() & ~Qt::WindowStaysOnTopHint);
    if (visible)
        show();
}

bool CLayoutCellCoverDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pWgtContent && event->type() == QEvent::MouseMove)
        showTitlebar();
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (watched != this)
            scheduleShape();
        break;
    default:
        break;
    }
    return CBaseScaleDlg::eventFilter(watched, event);
}

void CLayoutCellCoverDlg::enterEvent(QEvent *event)
{
    CBaseScaleDlg::enterEvent(event);
    showTitlebar();
}

// Because of the mask, Qt can report a leave while the pointer is still inside the cell, so the
// cursor is tested against the full rectangle.
void CLayoutCellCoverDlg::leaveEvent(QEvent *event)
{
    CBaseScaleDlg::leaveEvent(event);
    // Off the caption onto the video of the same cell is no leave.
    if (!rect().contains(mapFromGlobal(QCursor::pos())))
        pointerLeft();
}

void CLayoutCellCoverDlg::hideEvent(QHideEvent *event)
{
    m_pWgtTitlebar->hide();
    CBaseScaleDlg::hideEvent(event);
}

void CLayoutCellCoverDlg::showEvent(QShowEvent *event)
{
    CBaseScaleDlg::showEvent(event);
    // isVisible() is already true during a show event, so showTitlebar() can succeed here.
    if (!m_bAutoHidePartyName || (m_iCellType == LocalVideo && m_bIsMuted))
        showTitlebar();
}

void CLayoutCellCoverDlg::mouseDoubleClickEvent(QMouseEvent *event)
{
    qInfo() << "zv_app::views::CLayoutCellCoverDlg::mouseDoubleClickEvent";
    CBaseScaleDlg::mouseDoubleClickEvent(event);
    // The event lives only as long as its delivery, so a receiver must be connected directly and
    // must not keep the pointer.
    emit sigMouseDoubleClick(this, event);
}

void CLayoutCellCoverDlg::mouseMoveEvent(QMouseEvent *event)
{
    showTitlebar();
    emit sigMouseMove(event);
    CBaseScaleDlg::mouseMoveEvent(event);
}

void CLayoutCellCoverDlg::mousePressEvent(QMouseEvent *event)
{
    // The base is not called, so the press stays accepted and does not go on to a parent widget,
    // unless a receiver ignores it.
    emit sigMousePress(event);
}

void CLayoutCellCoverDlg::paintEvent(QPaintEvent *event)
{
    CBaseScaleDlg::paintEvent(event);
}

void CLayoutCellCoverDlg::resizeEvent(QResizeEvent *event)
{
    CBaseScaleDlg::resizeEvent(event);
    // The width decides where the name is cut, so that is worked out at once; the shape waits
    // until the layouts have placed the caption.
    updateSiteNameStyle();
    scheduleShape();
}

void CLayoutCellCoverDlg::onScreenChanged()
{
    qInfo() << "CLayoutCellCoverDlg onScreenChanged";
    CBaseScaleDlg::onScreenChanged();
    updateSiteNameStyle();
}

} // namespace views
} // namespace zv_app

/*
 * Gives dialogs a frameless window that scales with its screen's DPI and handles its own dragging,
 * border resizing and fitting to the screen. The first show hooks the native window and its
 * screen; later screen or DPI changes run through updateDpi, which stores the new factor, renews
 * the minimum size and calls the virtual onScreenChanged. A drag spans the press, move and release
 * handlers, which share m_bMove and m_pressPos; dragging a maximised window also needs resizeEvent
 * to put the restored window under the cursor. Base and minimum sizes are kept unscaled and
 * multiplied by the factor on use.
 */
#include "views/base/cbasescaledlg.h"

#include "helpers/cgeneralutils.h"
#include "views/base/cwidgetutils.h"
#include "views/base/cframelesshittest.h"
#include "views/base/cuienvironment.h"
#include "views/base/cwaitingdlg.h"
#include "views/base/cjoinconfloadingdlg.h"

#include <QDebug>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

using zv_app::helpers::CGeneralUtils;

namespace zv_app {
namespace views {

namespace {
constexpr double kRatio16To9 = 1.7777777777777777;
}

CBaseScaleDlg::CBaseScaleDlg(QWidget *parent, bool skipNativeFrame)
    : QDialog(parent)
{
    if (CUiEnvironment::isEmbedded()) {
        setWindowIcon(QIcon(CUiEnvironment::embeddedAppIcon()));
    } else {
        setWindowIcon(QIcon(QStringLiteral(":/resources/images/logo_about.svg")));
    }
    setWindowFlags(windowFlags() | Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    // The window manager draws no frame here; snapping, maximising and border resizing come from the window
    // manager's move and resize requests, so there is no native frame to style.
    Q_UNUSED(skipNativeFrame);
    setAttribute(Qt::WA_MouseTracking);
}

CBaseScaleDlg::~CBaseScaleDlg() = default;

void CBaseScaleDlg::onScreenChanged()
{
    qDebug() << "CBaseScaleDlg::onScreenChanged";
}

void CBaseScaleDlg::onMouseDragOnWinMaximized() { }

void CBaseScaleDlg::onMouseReleaseOnOtherScreenOfMoveEnd()
{
    qDebug() << "CBaseScaleDlg::onMouseReleaseOnOtherScreenOfMoveEnd";
}

void CBaseScaleDlg::setWinSize(int w, int h)
{
    resize(w, h);
    qDebug() << "size:" << size();
}

// With the base answer of true, setProperSizeOnCurrentScreen leaves a window that already fits its
// screen alone; an override returning false makes it refit from the base size.
bool CBaseScaleDlg::isAvailableArea16To9()
{
    return true;
}

// getProperWinSize counts this margin on both sides and the title bar height once, so an override
// must give the width of one side.
int CBaseScaleDlg::getBorderMargin()
{
    return 0;
}

int CBaseScaleDlg::getTitleBarHeight()
{
    return 0;
}

void CBaseScaleDlg::setResizable(bool resizable)
{
    m_bResizable = resizable;
    // Once resizing is off, eventFilter no longer looks at mouse moves, so a resize cursor still
    // showing has to be taken away here or it would stay.
    if (!resizable && m_bBorderCursor) {
        unsetCursor();
        m_bBorderCursor = false;
    }
    applyMinimumSize();
}

void CBaseScaleDlg::applyMinimumSize()
{
    // A zero width or height means no minimum was set. Turning resizing off also ends here, so a
    // minimum applied earlier stays on the widget.
    if (!m_bResizable || m_iMinWidth == 0 || m_iMinHeight == 0) {
        return;
    }
    // The factor is -1.0 until the first updateDpi and can be below 1 on a low-DPI screen; sizes
    // are never shrunk for either. A 640x360 minimum becomes 800x450 at 1.25.
    const double s = qMax(1.0, m_dScaleFactor);
    setMinimumSize(static_cast<int>(m_iMinWidth * s), static_cast<int>(m_iMinHeight * s));
}

void CBaseScaleDlg::updateDpi(unsigned int dpi)
{
    if (dpi == m_uiCurrentDpi) {
        qDebug() << "Dpi not changed";
        return;
    }
    // On the first call the previous DPI is set to the new one, so mouseMoveEvent, which compares
    // the two, does not take the start for a DPI change.
    m_uiPreviousDpi = m_uiCurrentDpi != 0 ? m_uiCurrentDpi : dpi;
    m_uiCurrentDpi = dpi;
    // 96 DPI is factor 1.0, so 120 gives 1.25 and 144 gives 1.5.
    const double scale = dpi / 96.0;
    qDebug() << "scale:" << scale;
    if (CGeneralUtils::isDoubleEqual(scale, m_dScaleFactor)) {
        qDebug() << "scale not changed";
        return;
    }
    // The factor must be stored first: applyMinimumSize and loadStyleSheet read it, and overrides
    // of onScreenChanged may call either.
    m_dScaleFactor = scale;
    applyMinimumSize();
    onScreenChanged();
}

void CBaseScaleDlg::watchScreen()
{
    // The native window exists only once the widget has been created on the platform, so showEvent
    // calls this rather than the constructor.
    QWindow *handle = windowHandle();
    if (!handle) {
        return;
    }
    // The filter and the screenChanged connection are made once. Every later call only moves the
    // DPI connection to the window's current screen.
    if (!m_bScreenWatched) {
        m_bScreenWatched = true;
        // The window sees every mouse event before its child widgets do, so the border bands work even where
        // content covers them.
        handle->installEventFilter(this);
        connect(handle, &QWindow::screenChanged, this, [this](QScreen *) {
            watchScreen();
            setScreenChanged();
        });
    }
    QScreen *screen = handle->screen();
    if (screen != m_watchedScreen) {
        // Dropping the old connection keeps a DPI change on a screen the window has left from
        // rescaling it. On the first call there is nothing to drop, which Qt accepts.
        disconnect(m_dpiConnection);
        m_watchedScreen = screen;
        if (screen) {
            m_dpiConnection = connect(screen, &QScreen::logicalDotsPerInchChanged, this,
                                      [this](qreal dpi) { updateDpi(static_cast<unsigned int>(dpi)); });
        }
    }
}

// Expects a valid screen, which both callers check beforehand. The first call, from showEvent or
// from setScreenChanged, uses up the one-time centring.
void CBaseScaleDlg::handleScreenShown()
{
    QScreen *screen = getDisplayScreen();
    // This comes before centring because onScreenChanged may resize the window, and the centre is
    // worked out from its current size.
    updateDpi(static_cast<unsigned int>(screen->logicalDotsPerInchX()));
    if (m_bFirstShow) {
        m_bFirstShow = false;
        qDebug() << "Dialog firstly show and center it:" << m_bCenterOnFirstShow << this << ", initial position:" << x()
                 << y() << ", size:" << width() << height();
        if (m_bCenterOnFirstShow) {
            centerWindowOnScreen();
        }
    }
}

void CBaseScaleDlg::showEvent(QShowEvent *event)
{
    if (!getDisplayScreen()) {
        qWarning() << "Can not get valid screen";
        return;
    }
    watchScreen();
    handleScreenShown();
    if (!testAttribute(Qt::WA_Mapped)) {
        setAttribute(Qt::WA_Mapped);
    }
    QDialog::showEvent(event);
}

void CBaseScaleDlg::updateScreen()
{
    setScreenChanged();
}

void CBaseScaleDlg::setScreenChanged()
{
    if (!getDisplayScreen()) {
        qWarning() << "Can not get valid screen";
        return;
    }
    handleScreenShown();
}

// Looks up the screen of the top-level window holding the reference, or of this dialog without
// one. A window not yet created natively falls back to the primary screen, so null comes back only
// when there is no screen at all.
QScreen *CBaseScaleDlg::getDisplayScreen(QWidget *reference)
{
    QWidget *top = reference ? reference->window() : window();
    QScreen *screen = nullptr;
    if (top && top->windowHandle()) {
        screen = top->windowHandle()->screen();
    }
    if (!screen) {
        qWarning() << "Can not get valid screen";
        screen = QGuiApplication::primaryScreen();
        if (!screen) {
            qWarning() << "primaryScreen is invalid";
            return nullptr;
        }
    }
    return screen;
}

void CBaseScaleDlg::centerWindowOnScreen(QWidget *reference)
{
    QScreen *screen = getDisplayScreen(reference);
    if (!screen) {
        qWarning() << "Can not get valid screen";
        return;
    }
    const QRect a = screen->availableGeometry();
    // A 1280x720 window in an available area of 1920x1040 at the origin goes to (320, 160). A
    // window larger than the area gets a negative offset and sticks out evenly on both sides.
    const int nx = a.left() + (a.width() - width()) / 2;
    const int ny = a.top() + (a.height() - height()) / 2;
    qDebug() << "screen name:" << screen->name() << screen->logicalDotsPerInch()
             << "Current screen availableGeometry:" << a << "Move window to" << nx << ny;
    move(nx, ny);
}

// Takes an unscaled size, scales and caps it, then trims one side so that the content inside
// border and title bar is 16:9. With no margins at factor 1.5, 1280x720 capped to 1920x1040 gives
// 1920x1040, which is wider than 16:9, so the result is 1848x1040.
QSize CBaseScaleDlg::getProperWinSize(int w, int h, int maxW, int maxH)
{
    const double s = qMax(1.0, m_dScaleFactor);
    const int W = qMin(static_cast<int>(w * s), maxW);
    const int H = qMin(static_cast<int>(h * s), maxH);
    const int B = getBorderMargin();
    const int T = getTitleBarHeight();
    qDebug() << "ori win size:" << w << h << ", scaled win size:" << W << H;
    int vw = W - 2 * B;
    const int vh = H - 2 * B - T;
    const double m = m_iMinWidth * s;
    bool stretched = false;
    // The content is widened to the scaled minimum width only if that still fits the maximum.
    // Asking for 600x400 with a minimum width of 800 at factor 1.0 gives 800 here and 800x450 at
    // the end.
    if (m > vw && maxW >= 2 * B + m) {
        vw = static_cast<int>(m);
        stretched = true;
    }
    qDebug() << "iVideoW:" << vw << ", MIN_WIDTH:" << m << ", iVideoH:" << vh;
    QSize result;
    const double ratio = static_cast<double>(vw) / static_cast<double>(vh);
    // Content narrower than 16:9 keeps its width and loses height: a capped size of 1280x1040
    // without margins becomes 1280x720.
    if (ratio < kRatio16To9) {
        qDebug() << "less than 16:9";
        result = QSize(W, static_cast<int>(T + vw / kRatio16To9 + 2 * B));
    } else {
        qDebug() << "not less than 16:9, bIsNeedStretchWidth:" << stretched;
        if (stretched) {
            const int adjustedH = static_cast<int>(T + vw / kRatio16To9 + 2 * B);
            qDebug() << "iAdjustedH:" << adjustedH;
            // The height that goes with the widened content is taken only if it stays below the
            // maximum; otherwise the width is derived from the available height instead.
            if (adjustedH < maxH) {
                result = QSize(vw + 2 * B, adjustedH);
            } else {
                result = QSize(static_cast<int>(vh * kRatio16To9 + 2 * B), H);
            }
        } else {
            result = QSize(static_cast<int>(vh * kRatio16To9 + 2 * B), H);
        }
    }
    qDebug() << "adjusted scaled size:" << result;
    return result;
}

void CBaseScaleDlg::setProperSizeOnCurrentScreen()
{
    QScreen *screen = getDisplayScreen();
    if (!screen) {
        qWarning() << "null screen";
        return;
    }
    // A frameless window exactly as large as its screen counts as full screen even when its state
    // does not say so, and is left alone.
    if (isMaximized() || isFullScreen() || size() == screen->size()) {
        qDebug() << "is full screen or maximized screen";
        return;
    }
    const QRect a = screen->availableGeometry();
    QSize target;
    if (a.width() < width() || a.height() < height()) {
        // getProperWinSize scales what it is given: the current size, already scaled, goes in at 1.0 (scaled
        // twice it always came out as the whole available area, whatever the video's shape; a window without a
        // frame as large as its screen is then taken for a full-screen one by a window manager).
        const double s = qMax(1.0, m_dScaleFactor);
        target = getProperWinSize(qRound(width() / s), qRound(height() / s), a.width(), a.height());
        qDebug() << "adjusted size:" << target;
    } else {
        if (isAvailableArea16To9()) {
            return;
        }
        qDebug() << "video ratio is not 16:9 and adjust the window size";
        // The base size is stored unscaled, so it can go in as it is, unlike the current size
        // above.
        target = getProperWinSize(m_iBaseWidth, m_iBaseHeight, a.width(), a.height());
        qDebug() << "set size to:" << target;
    }
    setWinSize(target.width(), target.height());
    centerWindowOnScreen();
}

void CBaseScaleDlg::adaptiveMaxSize()
{
    QScreen *screen = getDisplayScreen();
    if (!screen) {
        qWarning() << "null screen";
        return;
    }
    if (isMaximized() || isFullScreen() || size() == screen->size()) {
        qDebug() << "is full screen or maximized screen";
        return;
    }
    const QRect a = screen->availableGeometry();
    const int aw = a.width();
    const int ah = a.height();
    int w = width();
    int h = height();
    if (w <= aw && h <= ah) {
        return;
    }
    if (w > aw) {
        // The height has to be worked out before the width is overwritten, as it needs the old
        // width: 2400x1200 on a 1920-wide area becomes 1920x960.
        h = static_cast<int>(static_cast<double>(h) * aw / w);
        w = aw;
    }
    qDebug() << "getMaxWinSize"
             << "scale win size:" << w << h;
    if (h > ah) {
        w = static_cast<int>(static_cast<double>(aw) * ah / h);
        h = ah;
    }
    qDebug() << "adjusted size:" << w << h;
    setWinSize(w, h);
    centerWindowOnScreen();
}

void CBaseScaleDlg::setWinBaseSize(int w, int h)
{
    m_iBaseWidth = w;
    m_iBaseHeight = h;
    qDebug() << "base size:" << w << h;
}

void CBaseScaleDlg::setWinMinSize(int w, int h)
{
    m_iMinWidth = w;
    m_iMinHeight = h;
    qDebug() << "min size:" << w << h;
    applyMinimumSize();
}

// Replaces any earlier handle, so one widget at a time starts a drag. It is held by QPointer, and
// a null or deleted handle is skipped in mousePressEvent.
void CBaseScaleDlg::setDragWidget(QWidget *widget)
{
    m_dragWidgets.clear();
    m_dragWidgets.append(widget);
}

void CBaseScaleDlg::loadStyleSheet(const QString &path)
{
    CWidgetUtils::setStyleWithScale(this, path, m_dScaleFactor);
}

void CBaseScaleDlg::showWaitingDlg(int x, int y, int w, int h)
{
    if (!m_pWaitingDlg) {
        // Built without a parent and then given this dialog as parent along with its window flags,
        // so it is a window of its own, x and y are screen coordinates, and it is deleted with the
        // dialog. Hiding keeps it for the next call.
        m_pWaitingDlg = new CWaitingDlg(nullptr);
        m_pWaitingDlg->setParent(this, Qt::SplashScreen);
    }
    m_pWaitingDlg->show();
    m_pWaitingDlg->move(x, y);
    m_pWaitingDlg->setFixedSize(w, h);
}

void CBaseScaleDlg::hideWaitingDlg()
{
    if (m_pWaitingDlg && m_pWaitingDlg->isVisible()) {
        m_pWaitingDlg->hide();
    }
}

void CBaseScaleDlg::showJoinConfLoadingDlg()
{
    if (!m_pJoinConfLoadingDlg) {
        m_pJoinConfLoadingDlg = new CJoinConfLoadingDlg(nullptr);
        m_pJoinConfLoadingDlg->setParent(this, Qt::Tool | Qt::FramelessWindowHint);
    }
    m_pJoinConfLoadingDlg->show();
    // The overlay gets the current factor before it is laid over the dialog. Position and size are
    // taken once, at this call.
    m_pJoinConfLoadingDlg->onScreenChanged(m_dScaleFactor);
    m_pJoinConfLoadingDlg->move(pos());
    m_pJoinConfLoadingDlg->setFixedSize(size());
}

void CBaseScaleDlg::hideJoinConfLoadingDlg()
{
    if (m_pJoinConfLoadingDlg && m_pJoinConfLoadingDlg->isVisible()) {
        m_pJoinConfLoadingDlg->hide();
    }
}

// Push buttons in a QDialog are auto-default, so Enter would press one of them. Only buttons that
// exist at the time of the call are changed, so call it after building the contents.
void CBaseScaleDlg::setButtonsNoDefault()
{
    const QList<QPushButton *> buttons = findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

int CBaseScaleDlg::borderHitAt(const QPoint &globalPos) const
{
    if (!m_bResizable || isMaximized() || isFullScreen()) {
        return CFramelessHitTest::HitNone;
    }
    return CFramelessHitTest::hitTest(frameGeometry(), globalPos, minimumWidth(), maximumWidth(), minimumHeight(),
                                      maximumHeight());
}

bool CBaseScaleDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Border handling pauses while the dialog itself is being dragged, so a drag along an edge
    // neither changes the cursor nor starts a resize.
    if (watched == windowHandle() && m_bResizable && !m_bMove) {
        if (event->type() == QEvent::MouseMove) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->buttons() == Qt::NoButton) {
                const int hit = borderHitAt(mouse->globalPos());
                if (hit != CFramelessHitTest::HitNone) {
                    setCursor(CFramelessHitTest::cursorShape(hit));
                    // Remembers that the cursor was set here, so that leaving the border takes
                    // away only this cursor and not one set elsewhere.
                    m_bBorderCursor = true;
                } else if (m_bBorderCursor) {
                    unsetCursor();
                    m_bBorderCursor = false;
                }
            }
        } else if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            const int hit = mouse->button() == Qt::LeftButton ? borderHitAt(mouse->globalPos()) : 0;
            // When the platform takes over the resize, the press is swallowed so that
            // mousePressEvent does not start a drag as well. If it refuses, the press goes on to
            // the widgets as usual.
            if (hit != CFramelessHitTest::HitNone && windowHandle()->startSystemResize(CFramelessHitTest::edges(hit))) {
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CBaseScaleDlg::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !isFullScreen()) {
        for (const QPointer<QWidget> &handle : qAsConst(m_dragWidgets)) {
            if (!handle) {
                continue;
            }
            const QPoint local = handle->mapFromGlobal(event->globalPos());
            if (!handle->rect().contains(local)) {
                continue;
            }
            qDebug() << "LeftButton press and not maximized, set m_bMove to true.";
            m_bMove = true;
            // The cursor's offset within the dialog; mouseMoveEvent subtracts it from the global
            // position. Pressed at (100, 20), the window moves to (400, 280) when the cursor is at
            // (500, 300).
            m_pressPos = event->pos();
            // A drag that starts maximised changes the window's size on restore, so the first move
            // afterwards must accept the new size instead of undoing it.
            m_bRestoredDuringDrag = isMaximized();
            m_dragSize = size();
            m_pDragingWgt = handle;
            m_pPressScreen = getDisplayScreen();
            const int os = CUiEnvironment::osType();
            if (os == helpers::COperatingSystem::UOS || os == helpers::COperatingSystem::NFS_China) {
                activateWindow();
                raise();
                setFocus(Qt::OtherFocusReason);
            }
            break;
        }
    }
    QDialog::mousePressEvent(event);
}

void CBaseScaleDlg::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_bMove) {
        // Border cursors are set on the window by eventFilter.
    } else if (isMaximized()) {
        qDebug() << "Need to restore window and move"
                 << "geometry:" << geometry() << ", cursor pos" << QCursor::pos();
        const QPoint rel = mapFromGlobal(event->globalPos());
        // Stores where the cursor sits as a percentage of the maximised window, as the restored
        // one is smaller: 960 of 1920 gives 50. Integer division turns 5 of 1920 into 0.
        m_iCursorXPercentOnMax = width() > 0 ? rel.x() * 100 / width() : 0;
        m_iCursorYPercentOnMax = height() > 0 ? rel.y() * 100 / height() : 0;
        qDebug() << "relativeCursorPos:" << m_iCursorXPercentOnMax << m_iCursorYPercentOnMax;
        // Zero means "no restore pending" to resizeEvent, so a cursor at the very edge is stored
        // as 1.
        m_iCursorXPercentOnMax = qMax(1, m_iCursorXPercentOnMax);
        m_iCursorYPercentOnMax = qMax(1, m_iCursorYPercentOnMax);
        // The override is expected to restore the window; the resize that follows is placed by
        // resizeEvent. The base version does nothing, leaving the window maximised.
        onMouseDragOnWinMaximized();
    } else {
        const QPoint newPos = event->globalPos() - m_pressPos;
        const QPoint oldPos = pos();
        move(newPos);
        emit sigDragPosChanged(this, newPos.x() - oldPos.x(), newPos.y() - oldPos.y());
        if (m_bRestoredDuringDrag) {
            m_bRestoredDuringDrag = false;
            m_dragSize = size();
        } else if (size() != m_dragSize) {
            qDebug() << "size changed!!! adjust. ori size:" << m_dragSize << ", size:" << size() << ", dpi"
                     << m_uiCurrentDpi << ", last dpi:" << m_uiPreviousDpi;
            // A size change during a drag is undone unless the DPI differs from the previous one,
            // in which case the rescaled size becomes the new reference.
            if (m_uiCurrentDpi == m_uiPreviousDpi) {
                resize(m_dragSize);
            } else {
                m_dragSize = size();
            }
        }
    }
    QDialog::mouseMoveEvent(event);
}

void CBaseScaleDlg::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_bMove) {
        m_bMove = false;
        m_pDragingWgt = nullptr;
        // A drag that ends before the restored window was placed leaves nothing behind for a later resize.
        m_iCursorXPercentOnMax = 0;
        m_iCursorYPercentOnMax = 0;
        // Compares the window's screen now with the one at the press, so the hook runs only when
        // the drag ended on another screen.
        if (getDisplayScreen() != m_pPressScreen) {
            onMouseReleaseOnOtherScreenOfMoveEnd();
        }
    }
    QDialog::mouseReleaseEvent(event);
}

void CBaseScaleDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Ordinary resizes stop here; only a restore begun by dragging a maximised window has a
    // percentage stored.
    if (m_iCursorXPercentOnMax < 1) {
        return;
    }
    const int xPercent = m_iCursorXPercentOnMax;
    const int yPercent = m_iCursorYPercentOnMax;
    // Whatever happens below, these percentages belong to this one restore.
    m_iCursorXPercentOnMax = 0;
    m_iCursorYPercentOnMax = 0;
    QScreen *screen = getDisplayScreen();
    const QRect g = geometry();
    // Still as large as the available screen, the window has not really been restored, so it is
    // not moved.
    if (screen && g.width() >= screen->availableSize().width() && g.height() >= screen->availableSize().height()) {
        qDebug() << "the size is larger than that of screen and do not adjust position. screen size:"
                 << screen->availableSize();
        return;
    }
    const QPoint c = QCursor::pos();
    // Keeps the cursor at the same relative spot: with the cursor at x 960 and 50 percent, a
    // 1280-wide window goes to x 320.
    int newX = c.x() - g.width() * xPercent / 100;
    int newY = c.y() - g.height() * yPercent / 100;
    qDebug() << "curGeometry:" << g << ", curCursorPos:" << c << ", isMaximized:" << isMaximized()
             << ", m_iCursorXPercentOnMax:" << xPercent << "change pos to " << newX << newY
             << ", m_pDragingWgt:" << m_pDragingWgt;
    if (m_pDragingWgt) {
        // Where the drag handle would end up: its present global position shifted by the move
        // about to be made.
        const QPoint handlePos = m_pDragingWgt->mapToGlobal(QPoint(0, 0)) + QPoint(newX - x(), newY - y());
        qDebug() << "dragingWgtPos:" << handlePos.x() << ", dragingWgtPos.y():" << handlePos.y()
                 << ", m_pDragingWgt size:" << m_pDragingWgt->size();
        if (c.x() < handlePos.x() || c.x() > handlePos.x() + m_pDragingWgt->width()) {
            qDebug() << "newX is not correct and adjust it";
            // Counts half the handle's width from the window's left edge, which puts the cursor on
            // the middle of a handle that starts there: cursor 960 and width 200 give 860.
            newX = c.x() - m_pDragingWgt->width() / 2;
        }
        if (c.y() < handlePos.y() || c.y() > handlePos.y() + m_pDragingWgt->height()) {
            qDebug() << "newY is not correct and adjust it";
            newY = c.y() - m_pDragingWgt->height() / 2;
        }
    }
    move(newX, newY);
    // Taken after the move, so the offset fits the new position and the next mouseMoveEvent
    // carries on without a jump.
    m_pressPos = mapFromGlobal(c);
}

void CBaseScaleDlg::keyPressEvent(QKeyEvent *event)
{
    // QDialog would reject and close the dialog on Escape; swallowing the key leaves closing to
    // the dialog's own controls.
    if (event->key() == Qt::Key_Escape) {
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CBaseScaleDlg::nativeEvent(const QByteArray &eventType, void *message, long *result)
{
    // Frame, minimum-size and DPI handling come from Qt's own window and screen signals here.
    return QDialog::nativeEvent(eventType, message, result);
}

} // namespace views
} // namespace zv_app

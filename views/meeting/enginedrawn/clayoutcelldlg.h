#pragma once

#include <QDialog>
#include <QPoint>
#include <QPointer>

#include <cstdint>

class QMouseEvent;
class QVBoxLayout;

namespace zv_app {
namespace views {

class CLayoutCellCoverDlg;

// One engine-drawn video cell: a frameless tool window whose native video surface the conference engine paints
// into, with an overlay window of its own for the caption and border. The overlay is shaped to what it shows, so
// the pointer over the video comes here: the cell tells it on as the overlay does (and is dragged when movable). The
// layout moves, sizes, shows and hides cells; the engine decides which participant it paints into which surface.
class CLayoutCellDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CLayoutCellDlg(QWidget *parent = nullptr);
    ~CLayoutCellDlg() override;

    // The native handle the engine draws into.
    void *getVideoWinId();
    QWidget *videoWidget() const { return m_pWgtVideo; }
    CLayoutCellCoverDlg *coverDlg() const { return m_pCoverDlg; }
    QString getSiteName() const;

    void setRelativePos(int x, int y);
    QPoint relativePos() const { return QPoint(m_iRelativeX, m_iRelativeY); }
    void moveWithOffset(int offsetX, int offsetY);
    void setCoverParent(QWidget *parent);
    void setMovable(bool movable);
    bool isMovable() const { return m_bMovable; }
    void setTopWindow();
    void setNonTopWindow();
    void setIsMuted(bool muted);
    void setSiteName(const QByteArray &utf8Name);
    void setBorderColor(const QString &color);
    void setCellType(int type);
    void setAutoHidePartyName(bool autoHide);
    void updateSiteNameStyle();

    // The participant the layout last placed here, by the engine's full 64-bit device id (0: none yet).
    void setDeviceId(uint64_t deviceId) { m_deviceId = deviceId; }
    uint64_t deviceId() const { return m_deviceId; }

signals:
    void sigMouseMove(QMouseEvent *event);
    void sigMousePress(QWidget *sender, QMouseEvent *event);
    void sigMouseDoubleClick(QWidget *sender, QMouseEvent *event);
    // Dragged by the video while movable: the window the cell floats in follows by the distance.
    void sigDragPosChanged(QWidget *sender, int relativeX, int relativeY);

public slots:
    void slotOnMouseDoubleClick(QWidget *sender, QMouseEvent *event);
    void slotOnCoverMousePress(QMouseEvent *event);

protected:
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void applyDragHandle();
    void showCover();

    QVBoxLayout *m_pVerticalLayout = nullptr;
    QWidget *m_pWgtVideo = nullptr;
    int m_iRelativeX = 0;
    int m_iRelativeY = 0;
    // Made without a parent and later a child of a layout's cover window, which may go first: guarded.
    QPointer<CLayoutCellCoverDlg> m_pCoverDlg;
    bool m_bMovable = false;
    bool m_bDragging = false;
    QPoint m_ptDragFrom;
    QPoint m_ptAbsolute;
    uint64_t m_deviceId = 0;
};

} // namespace views
} // namespace zv_app

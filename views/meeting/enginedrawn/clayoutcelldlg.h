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
// into, with a translucent overlay window of its own for the caption and border. The layout moves, sizes, shows and
// hides cells; the engine decides which participant it paints into which surface.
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
    // The cell's overlay came on screen, on top of the windows that share its owner (the meeting's bars among them).
    void sigCoverShown();

public slots:
    void slotOnMouseDoubleClick(QWidget *sender, QMouseEvent *event);
    void slotOnCoverMousePress(QMouseEvent *event);

protected:
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void applyDragHandle();

    QVBoxLayout *m_pVerticalLayout = nullptr;
    QWidget *m_pWgtVideo = nullptr;
    int m_iRelativeX = 0;
    int m_iRelativeY = 0;
    // Made without a parent and later a child of a layout's cover window, which may go first: guarded.
    QPointer<CLayoutCellCoverDlg> m_pCoverDlg;
    bool m_bMovable = false;
    QPoint m_ptAbsolute;
    uint64_t m_deviceId = 0;
};

} // namespace views
} // namespace zv_app

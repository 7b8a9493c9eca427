#pragma once

#include "zvsdk/zvcontentrecords.h"

#include <QRect>
#include <QWidget>

#include <memory>

class QTimer;

namespace zv_app {
namespace platform {
class IWindowStacker;
}

namespace views {

class ISharingCallControl;

// The corner frame around a shared window: green brackets while sharing, orange while paused. It follows the
// window from the engine's status events and hides while the window is covered or minimised. The corners show
// only once the window has stood still for one 100 ms tick. On the Windows variant it lets input through and sits
// directly behind the shared window; elsewhere it is a child tool window shaped to its corners.
class CRegionBoard : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTickMs = 100;

    // stacker and control may be null: the X11 stacker and the program's call control are used.
    explicit CRegionBoard(QWidget *parent = nullptr, platform::IWindowStacker *stacker = nullptr,
                          ISharingCallControl *control = nullptr);
    ~CRegionBoard() override;

    // deviceRatio divides the engine's physical pixels on the non-Windows variants (0 or less counts as 1).
    void applyContentSourceStatus(const zv::engine::ZVContentSourceStatus &status, double deviceRatio);
    void setPaused(bool paused);
    bool isPaused() const { return m_bPaused; }
    void setScale(double scale);
    double scale() const { return m_dScale; }

    QRect frameRect() const { return QRect(m_frameX, m_frameY, m_frameWidth, m_frameHeight); }
    bool isSharedWindowHidden() const { return m_bHidden; }
    bool isSharedWindowAlive() const { return m_bAlive; }
    bool isStable() const { return m_bStable; }
    bool isTracking() const;
    // Whether the corners would be drawn now.
    bool cornersShown() const;
    QColor cornerColor() const;
    // The shape that keeps only the corners, for a frame of the given size.
    static QRegion cornerMask(const QSize &size, double scale);

public slots:
    void slot_timeOut();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void startTracking();
    void takeSnapshot();
    void placeBehindSharedWindow();
    bool isWindowsVariant() const;

    platform::IWindowStacker *m_pStacker = nullptr;
    std::unique_ptr<platform::IWindowStacker> m_ownStacker;
    ISharingCallControl *m_pControl = nullptr;
    int m_width = 0, m_height = 0, m_x = 0, m_y = 0;
    bool m_bHidden = false;
    bool m_bAlive = false;
    bool m_bPaused = false;
    QTimer *m_pTimer = nullptr;
    bool m_bStable = true;
    int m_snapWidth = 0, m_snapHeight = 0, m_snapX = 0, m_snapY = 0;
    int m_frameX = 0, m_frameY = 0, m_frameWidth = 0, m_frameHeight = 0;
    double m_dScale = 1.0;
    bool m_bWindows = false;
};

} // namespace views
} // namespace zv_app

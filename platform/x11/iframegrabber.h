#pragma once

#include <QImage>
#include <QtGlobal>

#include <memory>

namespace zv_app {
namespace platform {

class CX11FrameGrabber;

// Takes pictures of a window or the whole screen (window 0) on the thread that calls grab(); a null image when
// the window cannot be grabbed. Implementations are used by one thread at a time.
class IFrameGrabber
{
public:
    virtual ~IFrameGrabber() = default;
    virtual QImage grab(quintptr window) = 0;
};

// The X11 grabber: opens its own X connection on first use, so the thread that grabs owns it.
class CX11ImageGrabber : public IFrameGrabber
{
public:
    CX11ImageGrabber();
    ~CX11ImageGrabber() override;
    QImage grab(quintptr window) override;

private:
    std::unique_ptr<CX11FrameGrabber> m_grabber;
};

// For tests and displays without X: a picture of the given size whose first pixel counts the grabs
// (0xff000000 | n), so a reader can tell pictures apart.
class CFakeFrameGrabber : public IFrameGrabber
{
public:
    explicit CFakeFrameGrabber(QSize size = QSize(64, 48))
        : m_size(size)
    {
    }
    QImage grab(quintptr window) override;
    int grabs() const { return m_grabs.loadAcquire(); }
    quintptr lastWindow() const { return m_lastWindow.loadAcquire(); }

private:
    QSize m_size;
    QAtomicInt m_grabs;
    QAtomicInteger<quintptr> m_lastWindow;
};

} // namespace platform
} // namespace zv_app

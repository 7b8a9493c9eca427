#pragma once

#include <QRect>
#include <QStringList>
#include <QtGlobal>

#include <memory>

namespace zv_app {
namespace platform {

class CX11Display;

// Keeps a frame window directly behind another window and lets clicks pass through windows; GUI thread.
class IWindowStacker
{
public:
    virtual ~IWindowStacker() = default;
    virtual bool isWindow(quintptr window) = 0;
    virtual bool placeBelow(quintptr frame, quintptr sibling) = 0;
    virtual bool placeAtBottom(quintptr frame) = 0;
    virtual bool setInputPassThrough(quintptr window, bool passThrough) = 0;
};

class CX11WindowStacker : public IWindowStacker
{
public:
    CX11WindowStacker();
    ~CX11WindowStacker() override;
    bool isWindow(quintptr window) override;
    bool placeBelow(quintptr frame, quintptr sibling) override;
    bool placeAtBottom(quintptr frame) override;
    bool setInputPassThrough(quintptr window, bool passThrough) override;

private:
    std::unique_ptr<CX11Display> m_display;
};

// Records each request as text ("below 5 7", "bottom 5", "input 5 1"); answers from its settable facts.
class CFakeWindowStacker : public IWindowStacker
{
public:
    bool isWindow(quintptr window) override { return window != 0 && window != goneWindow; }
    bool placeBelow(quintptr frame, quintptr sibling) override;
    bool placeAtBottom(quintptr frame) override;
    bool setInputPassThrough(quintptr window, bool passThrough) override;

    QStringList journal;
    quintptr goneWindow = 0;
    bool failPlaceBelow = false;
};

} // namespace platform
} // namespace zv_app

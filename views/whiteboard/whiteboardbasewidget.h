/*
 * Separates the whiteboard window from the surface that draws. The window calls the pure virtual
 * methods in answer to its tools, and an implementation turns them into drawing. The base keeps
 * only the scale, draw and ready values behind the three getters, which derived classes have to
 * update.
 */
#pragma once

#include <QString>
#include <QWidget>

namespace zv_app {
namespace views {

// What the whiteboard window asks of its drawing surface: tools, colours, widths, undo and clear, scale and
// whether input draws. The interactive canvas is the one implementation.
class WhiteBoardBaseWidget : public QWidget
{
    Q_OBJECT
public:
    explicit WhiteBoardBaseWidget(QWidget *parent = nullptr)
        : QWidget(parent)
    {
    }

    virtual void didStartWhiteBoard() = 0;
    virtual void didHideWhiteboard() = 0;
    virtual void didDisconnectWhiteboard() = 0;
    virtual void didUsePencil() = 0;
    // level counts from 1: the dialog passes the index of the chosen width in its list plus one.
    virtual void didChangePencilLineWight(int level) = 0;
    virtual void didChangePencilColor(int r, int g, int b) = 0;
    virtual void didUseNitePen() = 0;
    virtual void didChangeNitePenLineWight(int level) = 0;
    virtual void didChangeNitePenColor(int r, int g, int b) = 0;
    virtual void didUseEraser() = 0;
    virtual void didChangeWhiteBackGround() = 0;
    virtual void didChangeBlackBackGround() = 0;
    virtual void didChangeBackGround() = 0;
    virtual void didChangeCustomBackGround(QString path) = 0;
    virtual void didRevokeOperation() = 0;
    virtual void didClearUp() = 0;
    virtual void setIsSendWhiteBoard(bool send) = 0;
    virtual void updatePage() = 0;
    virtual void releaseCurrentPage() = 0;
    virtual void didChangeCircle() = 0;
    virtual void didChangeRectangle() = 0;
    virtual void updateScale(double scale) = 0;
    virtual void enableDraw(bool enable) = 0;
    // The dialog passes true for the sharer and false for a receiver.
    virtual void donotWait(bool ready) = 0;

    double scale() const { return m_dScale; }
    bool isDrawEnabled() const { return m_bEnableDraw; }
    bool isReady() const { return m_bIsReady; }

protected:
    // Stays 0.0 until a derived class stores a scale.
    double m_dScale = 0.0;
    bool m_bEnableDraw = true;
    bool m_bIsReady = true;
};

} // namespace views
} // namespace zv_app

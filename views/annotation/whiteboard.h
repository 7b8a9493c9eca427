#pragma once

#include <QString>
#include <QWidget>

namespace zv_app {
namespace views {
class ISharedScreenGeometry;
}
} // namespace zv_app

// The see-through board laid over the screen this client shares: a borderless, always-on-top, translucent
// window whose only content "bg" turns the screen black or white behind the annotation, or lets it show. It
// never takes the pointer: the overlay above it takes the strokes, and the shared screen the rest.
class WhiteBoard : public QWidget
{
    Q_OBJECT
public:
    explicit WhiteBoard(QWidget *parent = nullptr);
    ~WhiteBoard() override;

    void updateBgColor(const QString &color);
    void updateBgTransparent();
    // Gives the board the shared screen's size and places it there; false when there is no screen to cover.
    bool placeOver(const zv_app::views::ISharedScreenGeometry &screen);
    QWidget *background() const { return m_pBg; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // See-through with nothing to compose it (X11 without a compositing manager), the board would show black
    // over the whole screen: it is then cut to one pixel, under the overlay's edge, until it has a colour.
    void applyLook();

    QWidget *m_pBg = nullptr;
    bool m_bSeeThrough = true;
};

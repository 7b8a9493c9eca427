#pragma once

#include <QString>
#include <QWidget>

namespace zv_app {
namespace views {
class ISharedScreenGeometry;
}
} // namespace zv_app

// The see-through board laid over the screen this client shares: a borderless, always-on-top, translucent
// window whose only content "bg" turns the screen black or white behind the annotation, or lets it show.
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
    QWidget *m_pBg = nullptr;
};

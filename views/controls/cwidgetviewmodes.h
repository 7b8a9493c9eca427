/*
 * Holds a row of mode tiles and remembers the picked one. Its signals carry no mode, so a listener
 * reads it from selectedTile().
 */
#pragma once

#include <QVector>
#include <QWidget>

namespace zv_app {
namespace views {

class CWidgetViewModeSub;

// A one-row grid of layout-mode tiles, one of them selected.
class CWidgetViewModes : public QWidget
{
    Q_OBJECT
public:
    explicit CWidgetViewModes(QWidget *parent = nullptr);

    void setModes(const QVector<int> &modes, int currentMode);
    int count() const { return m_tiles.size(); }
    void updateScale(double scale);
    void refreshTiles();

    CWidgetViewModeSub *selectedTile() const { return m_pSelected; }
    const QVector<CWidgetViewModeSub *> &tiles() const { return m_tiles; }

signals:
    void signal_viewmodeSelected();
    void signal_viewmodeShare();

public slots:
    void slot_subSelected();
    void slot_doubliClicked();

private:
    void layoutTiles(bool refreshIcons);
    void markSelected();

    // Size at scale 1, without the gaps that layoutTiles adds between tiles.
    static constexpr int kTileWidth = 116;
    static constexpr int kTileHeight = 72;
    double m_dScale = 1.0;
    QVector<CWidgetViewModeSub *> m_tiles;
    // Points into m_tiles, or is null when no tile matches the current mode.
    CWidgetViewModeSub *m_pSelected = nullptr;
};

} // namespace views
} // namespace zv_app

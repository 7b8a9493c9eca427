#pragma once

#include "zvsdk/zvcontentrecords.h"

#include <QVector>
#include <QWidget>

#include <vector>

class CWidgetContentSub;

// One page of share tiles on a grid of 4 columns: the screens (kind 0) or application windows (kind above 0) of
// the engine's source list, and the whiteboard when it is offered.
class CWidgetContents : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kColumns = 4;
    static constexpr int kTileWidth = 172;
    static constexpr int kTileHeight = 124;

    explicit CWidgetContents(QWidget *parent = nullptr);
    ~CWidgetContents() override;

    void setContentSourceList(const std::vector<zv::engine::ZVContentSourceInfo *> &list, int kind,
                              QWidget *thumbnailContainer);
    void addWhiteBoardTile();
    void loadIcons();
    void relayout(bool loadIcons);
    void setScale(double scale);
    double scale() const { return m_dScale; }
    CWidgetContentSub *currentSelectedSub() const;
    void setSelectedSub(CWidgetContentSub *sub);
    void selectIndex(int index);
    void clearContents();
    const QVector<CWidgetContentSub *> &tiles() const { return m_tiles; }

signals:
    void signal_contentSelected();
    void signal_contentShare();

public slots:
    void slot_subSelected();
    void slot_doubliClicked();

private:
    CWidgetContentSub *addTile(bool isWhiteBoard, QWidget *container);

    double m_dScale = 1.0;
    QVector<CWidgetContentSub *> m_tiles;
    CWidgetContentSub *m_pSelected = nullptr;
};

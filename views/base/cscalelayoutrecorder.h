/*
 * Keeps a map of per-object measurements, keyed by address, beside a base size and a current
 * scale. The recording methods take a root widget and walk widgets and layouts, and the applying
 * methods walk the same kinds of object with a scale. Outside code reads the stored state through
 * the small inline accessors.
 */
#pragma once

#include <QMap>
#include <QSize>
#include <QSizePolicy>

class QLayout;
class QLayoutItem;
class QSpacerItem;
class QWidget;

namespace zv_app {
namespace views {

// Records a form's layout geometry once at scale 1 and re-applies it multiplied by any later scale.
class CScaleLayoutRecorder
{
public:
    struct ItemInfo
    {
        int kind = 0; // 0 widget, 1 layout, 2 spacer
        int width = 0;
        int height = 0;
        QSizePolicy sizePolicy;
        QSize minimumSize;
        QSize maximumSize;
        int marginLeft = 0;
        int marginTop = 0;
        int marginRight = 0;
        int marginBottom = 0;
        int spacing = 0;
        int hintWidth = 0;
        int hintHeight = 0;
        QSizePolicy spacerPolicy;
    };

    void recordBaseSize(int width, int height, QWidget *root);
    void applyScale(double scale, QWidget *root);
    void applyScaleOptionalResize(double scale, QWidget *root, bool resizeRoot);
    void applyScaleFixedSize(double scale, QWidget *root);
    void addWidget(QWidget *widget, void *key);

    int baseWidth() const { return m_baseWidth; }
    int baseHeight() const { return m_baseHeight; }
    double scale() const { return m_scale; }
    // Ask this first: record() hands back a default ItemInfo for an unknown key, and its kind 0
    // reads like a widget.
    bool hasRecord(const void *key) const { return m_items.contains(key); }
    ItemInfo record(const void *key) const { return m_items.value(key); }

private:
    void recordWidget(QWidget *widget, const void *key);
    void recordLayout(QLayout *layout);
    void recordLayoutItems(QLayout *layout);
    void recordWidgetChildren(QWidget *widget, const void *key);
    void scaleLayoutItems(QLayout *layout);
    void scaleWidget(QWidget *widget, const void *key);
    void scaleWidgetLayout(QWidget *widget);
    void scaleLayout(QLayout *layout);
    void scaleWidgetChildren(QWidget *widget);
    bool applyTree(double scale, QWidget *root);

    int m_baseWidth = 0;
    int m_baseHeight = 0;
    // Keys are bare addresses that serve as identity; the map does not own the objects behind
    // them.
    QMap<const void *, ItemInfo> m_items;
    // Stays 0.0, not 1.0, until a scale is set.
    double m_scale = 0.0;
};

} // namespace views
} // namespace zv_app

// Scenes of the gallery: each window area adds its own source file here with one or more
//   static const GallerySceneRegistrar reg(QStringLiteral("area"), [](const GalleryContext &c) { ... });
// and the gallery runs every scene once per language and scale, after its own foundation pictures.

#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QVector>

#include <functional>

class QWidget;

struct GalleryContext
{
    QString out;     // folder the pictures go to
    QString lang;    // "en" or "zh"; the matching translator is installed while scenes run
    double scale;    // 1.0 or 1.5
    QString picture; // a sample picture file (160 x 96) for scenes that need one

    unsigned int dpi() const { return static_cast<unsigned int>(96 * scale); }
    int px(int v) const { return static_cast<int>(v * scale); }
    bool chinese() const { return lang == QLatin1String("zh"); }
    // Path of a picture "<name>_<lang>_<scale>.png" in the output folder.
    QString pathFor(const QString &name) const;
    // Processes pending events, grabs the widget and writes it as <name>_<lang>_<scale>.png.
    void save(QWidget *widget, const QString &name) const;
    void save(const QPixmap &picture, const QString &name) const;
    void save(const QImage &picture, const QString &name) const;
};

using GallerySceneFunction = std::function<void(const GalleryContext &)>;

struct GalleryScene
{
    QString area;
    GallerySceneFunction run;
};

// Every registered scene, in registration order.
QVector<GalleryScene> &galleryScenes();

struct GallerySceneRegistrar
{
    GallerySceneRegistrar(const QString &area, GallerySceneFunction run);
};

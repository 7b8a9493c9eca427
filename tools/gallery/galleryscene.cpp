/*
 * Collects the scenes that other source files register and writes their pictures; the widget and
 * image overloads of save end in the pixmap one, which names the file and logs the outcome.
 */
#include "galleryscene.h"

#include <QApplication>
#include <QDebug>
#include <QWidget>

QString GalleryContext::pathFor(const QString &name) const
{
    return QStringLiteral("%1/%2_%3_%4.png").arg(out, name, lang, QString::number(scale, 'f', 1));
}

void GalleryContext::save(QWidget *widget, const QString &name) const
{
    QApplication::processEvents();
    save(widget->grab(), name);
}

void GalleryContext::save(const QPixmap &picture, const QString &name) const
{
    const QString path = pathFor(name);
    if (!picture.save(path)) {
        qWarning().noquote() << "could not write" << path;
        return;
    }
    qInfo().noquote() << "wrote" << path << picture.size();
}

void GalleryContext::save(const QImage &picture, const QString &name) const
{
    save(QPixmap::fromImage(picture), name);
}

QVector<GalleryScene> &galleryScenes()
{
    // Built on first use, so registrars running during static initialisation in other source files
    // find a ready list.
    static QVector<GalleryScene> scenes;
    return scenes;
}

GallerySceneRegistrar::GallerySceneRegistrar(const QString &area, GallerySceneFunction run)
{
    galleryScenes().append({area, std::move(run)});
}

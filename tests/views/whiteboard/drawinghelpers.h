#pragma once

// Mouse input and pixel reading for the drawing tests.

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QVector>
#include <QWidget>

namespace qv_test {

// Sends one mouse event; returns whether the widget accepted it.
inline bool sendMouse(QWidget *w, QEvent::Type type, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton,
                      Qt::MouseButtons buttons = Qt::LeftButton)
{
    QMouseEvent event(type, pos, w->mapToGlobal(pos), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
    return event.isAccepted();
}

// A left-button stroke through the points: press at the first, a move to each further one, release at the last.
inline void stroke(QWidget *w, const QVector<QPoint> &points)
{
    sendMouse(w, QEvent::MouseButtonPress, points.first());
    for (int i = 1; i < points.size(); ++i)
        sendMouse(w, QEvent::MouseMove, points.at(i), Qt::NoButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonRelease, points.last());
}

// The widget painted over a background of one colour (its own background is not drawn).
inline QImage renderOver(QWidget *w, const QColor &background)
{
    QImage image(w->size(), QImage::Format_ARGB32);
    image.fill(background);
    w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace qv_test

// Qt WebEngine pages in the gallery. Under X with OpenGL (xvfb-run with QT_QPA_PLATFORM=xcb) the scenes that host
// web pages render them, loaded from the stand-in server that the gallery starts for them; the offscreen platform
// has no OpenGL for Qt WebEngine, so there those scenes leave their web pages out.
#pragma once

#include <QString>
#include <QUrl>

class QWebEngineView;

namespace gallery_web {

// Whether web pages can be shown in this run.
bool available();
// The stand-in server's HTTP address ("http://127.0.0.1:<port>"), started on first use with the demo scenario
// beside the gallery; empty when it cannot start. It ends with the gallery.
QUrl server();
// Runs the event loop until the script answers true in the view's page (at most ms); false on time-out.
bool waitForScript(QWebEngineView *view, const QString &script, int ms);

} // namespace gallery_web

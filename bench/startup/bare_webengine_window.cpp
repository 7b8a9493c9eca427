// The reference for the start-up benchmark: the least a Qt WebEngine program does to show a window with a page.
#include <QApplication>
#include <QWebEngineView>

int main(int argc, char **argv)
{
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
    QApplication app(argc, argv);
    QWebEngineView view;
    view.resize(400, 300);
    view.setHtml(QStringLiteral("<html><body>reference</body></html>"));
    view.show();
    return app.exec();
}

// The reference for the start-up benchmarks: the least a Qt WebEngine program does to show a window with a page.
// Without arguments it shows a line of HTML (bench_startup, first window mapped). With a URL and a CSS selector it
// loads that page and prints "shown" once an element matching the selector exists (bench_homeroad, a page loaded
// from the stand-in server).
#include <QApplication>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
    QApplication app(argc, argv);
    QWebEngineView view;
    if (argc < 3) {
        view.resize(400, 300);
        view.setHtml(QStringLiteral("<html><body>reference</body></html>"));
        view.show();
        return app.exec();
    }
    const QString probe = QStringLiteral("document.querySelector(\"%1\") !== null").arg(QString::fromUtf8(argv[2]));
    view.resize(932, 639);
    view.show();
    view.load(QUrl(QString::fromUtf8(argv[1])));
    // Asks the page every few milliseconds, as the benchmark asks the program's page.
    QTimer poll;
    poll.setInterval(5);
    bool asking = false;
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        if (asking)
            return;
        asking = true;
        view.page()->runJavaScript(probe, [&](const QVariant &shown) {
            asking = false;
            if (shown.toBool()) {
                std::printf("shown\n");
                std::fflush(stdout);
                poll.stop();
            }
        });
    });
    poll.start();
    return app.exec();
}

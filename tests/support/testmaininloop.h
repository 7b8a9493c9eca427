#pragma once
// A test main that runs the test object inside QApplication::exec(), as the program runs its windows.
//
// Outside exec() Qt delivers all pending events while it shows a Qt::SplashScreen window (so that a splash can
// paint before the event loop starts). The meeting bars are such windows: in a plain QTEST_MAIN program every bar
// shown from inside an event handler would run the next queued engine event within that handler, an order the
// program itself never sees.
#include <QApplication>
#include <QTimer>
#include <QtTest>

#define QV_TEST_MAIN_IN_EVENT_LOOP(TestObject)                                                                         \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        int status = 0;                                                                                                \
        QTimer::singleShot(0, &app, [&]() {                                                                            \
            status = QTest::qExec(&tc, argc, argv);                                                                    \
            app.exit(status);                                                                                          \
        });                                                                                                            \
        app.exec();                                                                                                    \
        return status;                                                                                                 \
    }

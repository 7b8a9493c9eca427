#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

// Closes every message box of the client as soon as it shows, keeping its text: modal alerts would otherwise
// wait for a click no test makes.
class AlertCatcher : public QObject
{
    Q_OBJECT
public:
    AlertCatcher();
    QStringList texts() const { return m_texts; }
    void clear() { m_texts.clear(); }

private:
    void poll();
    QTimer m_timer;
    QStringList m_texts;
};

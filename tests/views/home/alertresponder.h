#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

// Answers every message box of the client as soon as it shows, by pressing the button with the given text
// (the first button when no text is given), and keeps the texts it saw: "title|text|button|button...".
class AlertResponder : public QObject
{
    Q_OBJECT
public:
    explicit AlertResponder(const QString &buttonText = QString());
    void setButton(const QString &buttonText) { m_button = buttonText; }
    QStringList texts() const { return m_texts; }
    void clear() { m_texts.clear(); }

private:
    void poll();
    QTimer m_timer;
    QString m_button;
    QStringList m_texts;
};

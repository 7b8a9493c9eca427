#pragma once

#include <QLabel>

// The meeting title: shows its text as its own label text (plain) or centred in an inner title label.
class CConferenceLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CConferenceLabel(QWidget *parent = nullptr);

    void setTitleText(const QString &text);
    void setPlainText(const QString &text);
    void enableDisplay();
    void setScale(double scale);
    QLabel *titleLabel() const { return m_labelTitle; }
    int mode() const { return m_iMode; }

private:
    void refresh();

    QLabel *m_labelTitle = nullptr;
    int m_iMode = 0;
    bool m_bDisplay = true;
    QString m_qstrText;
};

#pragma once

#include <QWidget>

class QLabel;
class QHBoxLayout;

// One row of the settings navigation: an icon and the entry text, laid out for a DPI scale.
class CSettingItemWidget : public QWidget
{
    Q_OBJECT
public:
    CSettingItemWidget(QWidget *parent, double scale);

    void setIcon(const QString &iconPath);
    void setText(const QString &text);
    void setScale(double scale);

    QLabel *iconLabel() const { return m_pLblIcon; }
    QLabel *textLabel() const { return m_pLblText; }
    QString text() const;
    double scale() const { return m_dScale; }

private:
    void layoutEntry();

    QLabel *m_pLblIcon = nullptr;
    QLabel *m_pLblText = nullptr;
    QString m_qstrIconPath;
    double m_dScale = 1.0;
    QHBoxLayout *m_pLayout = nullptr;
};

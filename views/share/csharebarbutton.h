#pragma once

#include <QIcon>
#include <QToolButton>

namespace zv_app {
namespace views {

// A button of the sharing bar: an icon above its caption, with a second caption and icon while checked.
class CShareBarButton : public QToolButton
{
    Q_OBJECT
public:
    explicit CShareBarButton(QWidget *parent = nullptr);

    // Captions are already translated; the icons are resource paths.
    void setLook(const QString &text, const QString &icon, const QString &checkedText = QString(),
                 const QString &checkedIcon = QString());
    void setScale(double scale);
    QString currentIconPath() const;

private:
    void refresh();

    QString m_text, m_icon, m_checkedText, m_checkedIcon;
    double m_dScale = 1.0;
};

} // namespace views
} // namespace zv_app

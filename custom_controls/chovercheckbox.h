#pragma once

#include <QCheckBox>

namespace zv_app {
namespace custom_controls {

// A check box whose text turns blue while the pointer is over it; sizes follow its window's scale.
class CHoverCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit CHoverCheckBox(QWidget *parent = nullptr);

    void setScale(double scale);
    QString normalStyleSheet() const { return m_qstrNormalStyle; }
    QString hoverStyleSheet() const { return m_qstrHoverStyle; }

    // The check-box template: %1 font size, %2 text colour, %3 indicator size, %4/%5 the two indicator images.
    static QString styleFor(double scale, const QString &color);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void updateStyleSheets();

    double m_dScale = 1.0;
    QString m_qstrNormalStyle;
    QString m_qstrHoverStyle;
};

} // namespace custom_controls
} // namespace zv_app

#pragma once

#include <QDialog>
#include <QString>

namespace zv_app {
namespace views {

// The see-through cover that paints the people watermark over content the engine draws into a native window.
class CWatermarkDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CWatermarkDlg(QWidget *parent = nullptr);

    void setWatermark(bool enabled, const QString &text);
    bool isWatermarkEnabled() const { return m_bEnabled; }
    QString watermarkText() const { return m_text; }
    void setScaleFactor(double scale) { m_dScale = scale; }
    double scaleFactor() const { return m_dScale; }
    // Text alpha of the watermark on this desktop.
    static int textAlpha();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_bEnabled = false;
    QString m_text;
    double m_dScale = 1.0;
};

} // namespace views
} // namespace zv_app

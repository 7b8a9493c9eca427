#pragma once

#include <QDialog>

class QMouseEvent;

namespace zv_app {
namespace views {

// A translucent window over a whole layout area: it takes the mouse for the video windows under it (which the
// engine owns) and paints the people watermark. Nothing else is drawn, so the engine's video shows through.
class CLayoutCoverDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CLayoutCoverDlg(QWidget *parent = nullptr);
    ~CLayoutCoverDlg() override;

    void setWatermark(bool enabled, const QString &text);
    bool isWatermarkEnabled() const { return m_bWatermarkEnabled; }
    QString watermarkText() const { return m_strWatermark; }
    void setScaleFactor(double scale) { m_dScale = scale; }
    // Paints that actually drew a watermark, for checks.
    int watermarkPaints() const { return m_iWatermarkPaints; }

signals:
    void sigMouseMove(QMouseEvent *event);
    void sigMousePress(QMouseEvent *event);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_bWatermarkEnabled = false;
    QString m_strWatermark;
    double m_dScale = 1.0;
    int m_iWatermarkPaints = 0;
};

} // namespace views
} // namespace zv_app

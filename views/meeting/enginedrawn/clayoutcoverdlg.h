#pragma once

#include <QDialog>

class QMouseEvent;

namespace zv_app {
namespace views {

// A window over a whole layout area that paints the people watermark and owns the layout's bars. It is shaped to
// the watermark it paints (a single pixel without one), so the engine's video shows through with or without a
// compositor, and the pointer reaches the video cells and the layout under it.
class CLayoutCoverDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CLayoutCoverDlg(QWidget *parent = nullptr);
    ~CLayoutCoverDlg() override;

    void setWatermark(bool enabled, const QString &text);
    bool isWatermarkEnabled() const { return m_bWatermarkEnabled; }
    QString watermarkText() const { return m_strWatermark; }
    void setScaleFactor(double scale);
    // Paints that actually drew a watermark, for checks.
    int watermarkPaints() const { return m_iWatermarkPaints; }

signals:
    void sigMouseMove(QMouseEvent *event);
    void sigMousePress(QMouseEvent *event);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateShape();

    bool m_bWatermarkEnabled = false;
    QString m_strWatermark;
    double m_dScale = 1.0;
    int m_iWatermarkPaints = 0;
};

} // namespace views
} // namespace zv_app

#pragma once

#include <QString>
#include <QWidget>

class QHBoxLayout;
class QMouseEvent;

namespace zv_app {
namespace views {

class CAudioModeButton;

// The dark panel over the video area in audio-only mode, with one large round "Switch to Video" button. It
// carries the people watermark while it covers the video and passes its mouse events on, so the layout manager
// keeps showing and hiding its bars.
class CAudioModeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CAudioModeWidget(QWidget *parent = nullptr);
    ~CAudioModeWidget() override;

    static constexpr int kButtonSize = 280;
    static constexpr int kFontPixelSize = 24;

    void setScale(double scale);
    void setWatermark(bool enabled, const QString &text);
    bool isWatermarkEnabled() const { return m_bWatermarkEnabled; }
    QString watermarkText() const { return m_strWatermarkText; }
    // True when the panel paints the watermark: enabled and a text that is not blank.
    bool drawsWatermark() const;
    double scale() const { return m_dScale; }
    CAudioModeButton *exitButton() const { return m_pExitAudioBtn; }

signals:
    void sigMouseMove(QMouseEvent *event);
    void sigMousePress(QMouseEvent *event);
    void sigMouseRelease(QMouseEvent *event);
    void sigExitAudioMode();

public slots:
    void slotOnLanguageChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setupUi();

    QHBoxLayout *m_pLayout = nullptr;
    CAudioModeButton *m_pExitAudioBtn = nullptr;
    double m_dScale = 1.0;
    bool m_bWatermarkEnabled = false;
    QString m_strWatermarkText;
};

} // namespace views
} // namespace zv_app

#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class QLabel;
class QTimer;

namespace zv_app {
namespace views {

// The one-line banner the conference pushes over the video: the text scrolls from right to left a given number
// of times (or without end) or stands still, centred, over a background of a chosen colour and opacity.
class CMessageOverlayWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CMessageOverlayWidget(QWidget *parent = nullptr);
    ~CMessageOverlayWidget() override;

    void setAnchorWidget(QWidget *anchor);
    void setText(const QString &text);
    void setTextColor(const QColor &color);
    void setFontSize(int points);
    void setRepeatCount(int count);
    void setSpeed(int level);
    void setBackgroundColor(const QColor &color);
    void setOpacity(int percent);
    void setVerticalPosition(int percent);
    void updatePosition();
    void startDisplay(bool scroll);
    void showIfNotFinished();

    // How far the text moves in one step at a speed level.
    static int stepForLevel(int level);

    QString text() const { return m_strText; }
    int opacityAlpha() const { return m_nAlpha; }
    int currentX() const { return m_nCurrentX; }
    int remainingCount() const { return m_nRemainingCount; }
    int repeatCount() const { return m_nRepeatCount; }
    bool isScrolling() const;
    QLabel *label() const { return m_pLabel; }
    QColor backgroundColor() const { return m_backgroundColor; }
    QColor textColor() const { return m_textColor; }
    bool isFinished() const { return m_nRemainingCount == 0 && m_nRepeatCount > 0; }

public slots:
    // One scrolling step.
    void slot_Timer();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fitLabel();
    void layoutStatic();

    QLabel *m_pLabel = nullptr;
    QString m_strText;
    int m_nFontSize = 12;
    QColor m_textColor;
    QColor m_backgroundColor;
    int m_nSpeed = 0;
    int m_nRepeatCount = 10;
    int m_nVerticalPosition = 0;
    int m_nAlpha = 0;
    int m_nCurrentX = 100;
    int m_nRemainingCount = 10;
    QTimer *m_pTimer = nullptr;
    QPointer<QWidget> m_pAnchor;
};

} // namespace views
} // namespace zv_app

/*
 * Declares a prompt that holds one text at a time and is hidden by its timer. Changes of font size
 * and vertical position are applied at once, while a new text width waits until the box is next
 * sized.
 */
#pragma once

#include "helpers/rendermodetype.h"
#include "views/base/cpromptbasewidget.h"
#include "views/base/cscalelayoutrecorder.h"

#include <QColor>
#include <QPointer>

class QLabel;
class QTimer;

namespace zv_app {
namespace views {

// One toast at a time: a dark translucent box with white text, placed at a fraction of the parent's height
// and hidden when its duration has passed.
class CPromptWidget : public CPromptBaseWidget
{
    Q_OBJECT
public:
    explicit CPromptWidget(QWidget *parent = nullptr);
    ~CPromptWidget() override;

    void hideIfRunning() override;
    void showIfRunning() override;
    void closePrompt() override;
    void updatePosition() override;
    void setRelativeWidget(QWidget *widget) override;
    void ShowPromptWindow(const QString &text, const int &durationMs) override;

    // The width counts for the whole box, margins included; 0 or less turns wrapping off.
    void setMaxTextWidth(int width);
    void setFontSize(int pointSize);
    void setVerticalPosPercent(int percent);
    // Stays true while the prompt is merely hidden, until its time has run out.
    bool isRunning() const { return m_bRunning; }
    QTimer *timer() const { return m_pTimer; }
    QLabel *textLabel() const { return m_text; }

public slots:
    void slot_Timer();

protected:
    void onScreenChanged() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void adjustPromptSize();
    void updateTextStyle();
    void setPromptRunning(bool running, int durationMs);

    QLabel *m_text = nullptr;
    int m_fontSize = 14;
    QColor m_textColor = QColor(255, 255, 255, 255);
    QColor m_bgColor = QColor(0, 0, 0, 255);
    int m_verticalPosPercent = 80;
    // Replaces the alpha of m_bgColor when painting; 178 of 255 is about 70 percent opaque.
    int m_bgAlpha = 178;
    bool m_bRunning = false;
    bool m_bWordWrap = false;
    int m_maxTextWidth = 0;
    QTimer *m_pTimer = nullptr;
    // Becomes null when that widget is deleted, and updatePosition then falls back to the parent.
    QPointer<QWidget> m_pRelativeWidget;
    CScaleLayoutRecorder m_scaleRecorder;
    enums::RenderModeType m_renderMode = enums::RenderModeType::QImage;
};

} // namespace views
} // namespace zv_app

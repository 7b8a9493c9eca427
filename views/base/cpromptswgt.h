#pragma once

#include "views/base/cpromptbasewidget.h"

#include <QMutex>
#include <QRect>
#include <QStringList>
#include <QVector>

class QFontMetrics;
class QTimer;

namespace Ui {
class CPromptsWgt;
}

namespace zv_app {
namespace views {

// A stack of notice lines over a window, newest at the bottom, each living four seconds and fading out during
// its last two.
class CPromptsWgt : public CPromptBaseWidget
{
    Q_OBJECT
public:
    struct PromptLine
    {
        QString text;
        double remaining = 4.0;
    };
    // One painted box, for painting and for checking the layout.
    struct PromptBox
    {
        QRect rect;
        QStringList rows;
        int backgroundAlpha = 255;
        int textAlpha = 200;
    };

    static constexpr int kTickMs = 50;
    static constexpr double kTickSeconds = 0.05;
    static constexpr double kLineSeconds = 4.0;

    explicit CPromptsWgt(QWidget *parent = nullptr);
    ~CPromptsWgt() override;

    void hideIfRunning() override;
    void showIfRunning() override;
    void closePrompt() override;
    void updatePosition() override;
    void setRelativeWidget(QWidget *widget) override;
    void ShowPromptWindow(const QString &text, const int &durationMs) override;

    QVector<PromptLine> lines() const;
    QVector<PromptBox> layoutBoxes() const;
    QTimer *timer() const { return m_pTimer; }
    static QStringList wrapText(const QString &text, const QFontMetrics &metrics, int width);

protected slots:
    void slot_timeout();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    double effectiveScale() const { return m_dScaleFactor > 0 ? m_dScaleFactor : 1.0; }
    QFont promptFont() const;

    Ui::CPromptsWgt *ui;
    QVector<PromptLine> m_lines;
    QTimer *m_pTimer = nullptr;
    mutable QMutex m_mutex;
};

} // namespace views
} // namespace zv_app

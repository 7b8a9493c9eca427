#pragma once

#include "views/controls/ctipbubblebase.h"

class QPushButton;
class QVBoxLayout;

namespace zv_app {
namespace views {

// The tip above the More button when the meeting nears its end: how many minutes are left, with an Extend button
// and a close button. Disappears after 10 seconds.
class CExtendTipsWidget : public CTipBubbleBase
{
    Q_OBJECT
public:
    explicit CExtendTipsWidget(QWidget *parent = nullptr);

    void setMinutes(int minutes);
    int minutes() const { return m_iMinutes; }
    QPushButton *closeButton() const { return m_close; }
    QPushButton *extendButton() const { return m_extend; }
    // Where the arrow points, from the tip's left edge.
    int arrowX() const { return triangleX(); }

signals:
    void sigConfExtend();

public slots:
    void slot_close();
    void slot_extend();
    void slotOnLanguageChanged() override;

protected:
    int triangleX() const override;
    void applyScale(double scale) override;

private:
    void updateText();
    void fitHeight();

    QPushButton *m_close = nullptr;
    QPushButton *m_extend = nullptr;
    QVBoxLayout *m_layout = nullptr;
    int m_iMinutes = 15;
    static constexpr int kTriangleX = 212;
};

} // namespace views
} // namespace zv_app

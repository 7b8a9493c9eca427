#pragma once

#include "views/controls/ctipbubblebase.h"

class QHBoxLayout;

namespace zv_app {
namespace views {

// The tip centred above the participants button: how many attendees are raising their hands. Disappears after
// 5 seconds.
class CSpeechRequestTipsWidget : public CTipBubbleBase
{
    Q_OBJECT
public:
    explicit CSpeechRequestTipsWidget(QWidget *parent = nullptr);

    void setCount(int count);
    int count() const { return m_iCount; }

public slots:
    void slotOnLanguageChanged() override;

protected:
    void applyScale(double scale) override;

private:
    void updateText();

    QHBoxLayout *m_layout = nullptr;
    int m_iCount = 0;
};

} // namespace views
} // namespace zv_app

#pragma once

#include "views/base/cbasescalewgt.h"

class QHBoxLayout;
class QLabel;
class QTextEdit;

namespace zv_app {
namespace views {

// The speech bubble over the toolbar's chat button: the newest unread message's sender and text, with emoji
// pictures, its arrow pointing down at the button. The toolbar fills, places and shows it.
class CMessageArrowWidget : public CBaseScaleWgt
{
    Q_OBJECT
public:
    static constexpr int kArrowHeight = 10;
    static constexpr int kArrowWidth = 20;
    static constexpr int kRadius = 2;

    explicit CMessageArrowWidget(QWidget *parent = nullptr);
    void setMessage(const QString &name, const QString &message);
    void updateQss(double scale);

    QLabel *nameLabel() const { return m_label; }
    QTextEdit *textView() const { return m_textedit; }
    QPolygon arrow() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label = nullptr;
    QTextEdit *m_textedit = nullptr;
    QHBoxLayout *m_layout = nullptr;
};

} // namespace views
} // namespace zv_app

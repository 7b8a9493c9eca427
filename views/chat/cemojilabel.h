#pragma once

#include <QLabel>

namespace zv_app {
namespace views {

// One cell of the emoji picker: the emoji's picture, outlined while the mouse is over it.
class CEmojiLabel : public QLabel
{
    Q_OBJECT
public:
    CEmojiLabel(double scale, const int &index, QWidget *parent = nullptr);
    int index() const { return m_index; }

signals:
    void signal_selectEmoji(int index);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_index = 0;
    bool m_bHover = false;
};

} // namespace views
} // namespace zv_app

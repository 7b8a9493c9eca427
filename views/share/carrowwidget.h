#pragma once

#include <QWidget>

class QLabel;

namespace zv_app {
namespace views {

// A small white hint bubble with an arrow at the bottom centre, shown over a help button.
class CArrowWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kArrowHeight = 5;
    static constexpr int kArrowWidth = 8;
    static constexpr int kRadius = 3;

    explicit CArrowWidget(QWidget *parent = nullptr);
    void setText(const QString &text);
    QString text() const;
    QLabel *label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label = nullptr;
};

} // namespace views
} // namespace zv_app

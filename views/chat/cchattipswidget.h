#pragma once

#include <QWidget>

class QLabel;

namespace zv_app {
namespace views {

// The small tip under the chat window's merge button.
class CChatTipsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CChatTipsWidget(QWidget *parent = nullptr);
    void setText(const QString &text);
    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label = nullptr;
    static constexpr int kArrowHeight = 5;
    static constexpr int kRadius = 3;
};

} // namespace views
} // namespace zv_app

#pragma once

#include <QFrame>

class QPushButton;

namespace zv_app {
namespace views {

// One tile of the layout picker: the mode's icon in a rounded frame, outlined blue when hovered or selected.
class CWidgetViewModeSub : public QFrame
{
    Q_OBJECT
public:
    explicit CWidgetViewModeSub(QWidget *parent = nullptr);

    void setMode(int mode);
    int mode() const { return m_iMode; }
    void setRow(const int &row) { m_iRow = row; }
    void setColumn(const int &column) { m_iColumn = column; }
    int row() const { return m_iRow; }
    int column() const { return m_iColumn; }
    void setSelected(bool selected);
    bool isSelected() const { return m_bSelected; }
    bool isHovered() const { return m_bHovered; }
    void setModeIcon();
    void setScale(double scale);
    QWidget *iconWidget() const { return m_pIcon; }
    // The tile's face for keyboards, screen readers and scripted clicks (object name "mode_<mode>"): pressing it
    // chooses the tile as a left click does. The mouse goes to the tile itself.
    QPushButton *choiceButton() const { return m_pChoice; }

    // The icon's name for a layout mode.
    static QString iconName(int mode);
    // The mode's name as the user reads it.
    static QString modeName(int mode);

signals:
    void signal_selected();
    void signal_doubliClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void choose();

    QWidget *m_pIcon = nullptr;
    QPushButton *m_pChoice = nullptr;
    bool m_bHovered = false;
    bool m_bSelected = false;
    int m_iRow = 0;
    int m_iColumn = 0;
    int m_iMode = 0;
    double m_dScale = 1.0;
};

} // namespace views
} // namespace zv_app

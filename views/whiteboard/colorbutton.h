#pragma once

#include <QColor>
#include <QPushButton>
#include <QString>

// The round swatch of the drawing pickers: a colour, a pattern image or an icon, with a white ring when
// selected.
class ColorButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ColorButton(QWidget *parent = nullptr);

    void setColor(const QColor &color);
    QColor color() const { return m_color; }
    void setSelected(bool selected);
    bool isSelected() const { return m_bSelected; }
    void setUploadImage();
    void setRectImage();
    void setRectCheckedImage();
    void setCircleImage();
    void setCircleCheckedImage();
    void setTransparentImage();
    // The icon drawn in place of a fill, empty when the swatch shows its colour.
    QString iconPath() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    bool m_bSelected = false;
    bool m_bImage = false;
    QString m_fillImage;
    QString m_uploadIcon;
    QString m_rectIcon;
    QString m_circleIcon;
};

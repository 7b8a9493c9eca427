#pragma once

#include <QString>
#include <QToolButton>

// A button of the annotation toolbar that paints a colour dot, an SVG icon or a line-width bar on a white face.
class CLayoutDrawingColorButton : public QToolButton
{
    Q_OBJECT
public:
    explicit CLayoutDrawingColorButton(QWidget *parent = nullptr);

    void setContent(const QString &content, bool isColor);
    void setWidthIndex(int index, bool show);
    void setScale(double scale);
    QString content() const { return m_content; }
    bool isColor() const { return m_bColor; }
    int widthIndex() const { return m_nWidthIndex; }
    double scale() const { return m_dScale; }
    // The square the content is drawn in, for a button of the given size at the button's scale.
    QRect contentRect(const QSize &size) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_content;
    bool m_bColor = true;
    int m_nWidthIndex = 0;
    bool m_bShowWidth = false;
    bool m_bHovered = false;
    double m_dScale = 1.0;
};

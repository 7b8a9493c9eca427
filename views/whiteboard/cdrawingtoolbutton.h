#pragma once

#include <QString>
#include <QToolButton>

namespace zv_app {
namespace views {

// An icon-and-caption button of the drawing bars: an SVG icon above a caption, each with a normal and a
// checked form, painted at the bar's scale.
class CDrawingToolButton : public QToolButton
{
    Q_OBJECT
public:
    explicit CDrawingToolButton(QWidget *parent = nullptr);

    void setTexts(const QString &normal, const QString &checked);
    // The icons as style texts, "image: url(:/path.svg)"; an empty checked style keeps the normal icon.
    void setImages(const QString &normalStyle, const QString &checkedStyle);
    void setScale(double scale);
    double scale() const { return m_dScale; }
    QString normalText() const { return m_normalText; }
    QString checkedText() const { return m_checkedText; }
    QString normalImage() const { return m_normalImage; }
    QString checkedImage() const { return m_checkedImage; }
    // Width that shows the longer caption in full at the button's scale.
    int captionWidth() const;
    // The icon path inside a style text, empty when it holds none.
    static QString imageFromStyle(const QString &style);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_normalText;
    QString m_checkedText;
    QString m_normalImage;
    QString m_checkedImage;
    double m_dScale = 1.0;
    bool m_bHovered = false;
};

} // namespace views
} // namespace zv_app

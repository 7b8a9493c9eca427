#pragma once

#include <QImage>
#include <QWidget>

// The preview area of a share tile: paints its image stretched over itself when one is set; otherwise its look
// comes from its style sheet and from the live thumbnail the engine draws over it.
class CPreview : public QWidget
{
    Q_OBJECT
public:
    explicit CPreview(QWidget *parent = nullptr);
    void setImage(const QImage &image);
    bool hasImage() const { return m_bHasImage; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_bHasImage = false;
    QImage m_image;
};

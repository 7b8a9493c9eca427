#pragma once

#include <QWidget>

class QPixmap;

// A square frame in which a picture is moved with the mouse and zoomed with the wheel; what the frame shows is
// the edited picture.
class CPictureEditWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CPictureEditWidget(QWidget *parent = nullptr);
    ~CPictureEditWidget() override;

    void openPicture(const QString &path);
    // The framed picture, or null while no picture was opened.
    QPixmap *getEditedPixmap();

    QRect pictureRect() const { return QRect(m_iX, m_iY, m_iWidth, m_iHeight); }
    bool isLoaded() const { return m_bLoaded; }

    static constexpr int kMinZoomWidth = 100;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap *m_pSource = nullptr;
    QPixmap *m_pCanvas = nullptr;
    int m_iX = 0;
    int m_iY = 0;
    int m_iWidth = 0;
    int m_iHeight = 0;
    bool m_bLoaded = false;
    bool m_bDragging = false;
    int m_iLastX = 0;
    int m_iLastY = 0;
};

#pragma once

#include <QImage>
#include <QWidget>

class QLabel;
class QPushButton;

// A thumbnail of an attached picture with a small delete button in its top-right corner, shown while the
// pointer is over it.
class FeedBackImgButton : public QWidget
{
    Q_OBJECT
public:
    explicit FeedBackImgButton(QWidget *parent = nullptr);

    void setIndex(int index) { m_index = index; }
    int index() const { return m_index; }
    void setPicture(const QImage &image);
    void updateScale(double scale);
    QPushButton *deleteButton() const { return m_deleteBtn; }
    QLabel *imageLabel() const { return m_img; }

signals:
    void sigeleteTag(int index);

public slots:
    void slotRemoveImageAction();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_index = 0;
    QLabel *m_img = nullptr;
    QPushButton *m_deleteBtn = nullptr;
};

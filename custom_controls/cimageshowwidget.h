#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace Ui {
class CImageShowWidget;
}

namespace zv_app {
namespace custom_controls {

// An 80 x 48 picture tile for choosing a background: a picture, "None" or "Blur", a selection frame, and an
// optional delete button shown while the pointer is over it.
class CImageShowWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CImageShowWidget(double scale, QWidget *parent = nullptr);
    ~CImageShowWidget() override;

    void setImagePath(const QString &path);
    QString getImagePath() const { return m_qstrImagePath; }
    void setDeletable(bool deletable);
    void setSelected(bool selected);
    bool isSelected() const { return m_bSelected; }
    bool isHovered() const { return m_bHovered; }
    void setScale(double scale);
    QLabel *imageLabel() const;
    QPushButton *deleteButton() const { return m_pBtnClose; }

signals:
    void signalClicked();
    void signalDeleteBtnClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updateImageStyle();
    void placeDeleteButton();

    Ui::CImageShowWidget *ui;
    QPushButton *m_pBtnClose = nullptr;
    bool m_bDeletable = false;
    QString m_qstrImagePath;
    double m_dScale = 1.0;
    bool m_bSelected = false;
    bool m_bHovered = false;
};

} // namespace custom_controls
} // namespace zv_app

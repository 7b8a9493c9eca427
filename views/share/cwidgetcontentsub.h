#pragma once

#include "zvsdk/zvcontentrecords.h"

#include <QFrame>
#include <QImage>

class QLabel;
class CPreview;

// One tile of the share picker: a preview, a name, a selection and hover frame. For an application window it
// asks the engine to draw a live thumbnail of that window into the picker's native window, exactly over its
// preview, once it is on screen with its final geometry; hiding or deleting the tile withdraws it.
class CWidgetContentSub : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kPreviewWidth = 112;
    static constexpr int kPreviewHeight = 72;

    CWidgetContentSub(QWidget *parent, bool isWhiteBoard, QWidget *thumbnailContainer);
    ~CWidgetContentSub() override;

    zv::engine::ZVContentSourceInfo contentSourceInfo() const { return m_info; }
    void setContentSourceInfo(const zv::engine::ZVContentSourceInfo &info) { m_info = info; }
    bool isWhiteBoard() const { return m_bIsWhiteBoard; }
    void setName(const QString &name);
    QString name() const;
    void setRow(int row) { m_row = row; }
    void setColumn(int column) { m_column = column; }
    int getRow() const { return m_row; }
    int getColumn() const { return m_column; }
    void setSelected(bool selected);
    bool isSelected() const { return m_bSelected; }
    bool isHovered() const { return m_bHover; }
    void setScale(double scale);
    double scale() const { return m_dScale; }
    void loadIcon();
    void unregisteThumbnail();

    bool isRegistered() const { return m_bRegistered; }
    bool isRegistrationPending() const { return m_bPending; }
    bool hasIcon() const { return m_bHasIcon; }
    QImage icon() const { return m_icon; }
    CPreview *preview() const { return m_pPreview; }
    QLabel *nameLabel() const { return m_pName; }

signals:
    void signal_selected();
    void signal_doubliClicked();

public slots:
    void setUpdateFlag();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void registeThumbnail();

    bool m_bHover = false;
    bool m_bSelected = false;
    int m_row = 0;
    int m_column = 0;
    zv::engine::ZVContentSourceInfo m_info;
    bool m_bIsWhiteBoard = false;
    QWidget *m_pContainer = nullptr;
    double m_dScale = 1.0;
    zv::engine::ZVThumbnail m_thumbnail;
    bool m_bRegistered = false;
    bool m_bShown = false;
    bool m_bPending = false;
    bool m_bHasIcon = false;
    QImage m_icon;
    CPreview *m_pPreview = nullptr;
    QLabel *m_pName = nullptr;
};

#pragma once

#include "views/base/cbasescaledlg.h"

class QHBoxLayout;
class QLabel;
class QMouseEvent;
class QPushButton;
class QVBoxLayout;

namespace zv_app {
namespace views {

// The window over one engine-drawn cell: the caption at the bottom left (site name with the mute or content-sender
// icon) and an optional coloured border. The engine draws the video into the cell underneath; this window is shaped
// to its caption and border, so the video shows everywhere else, with or without a compositor (a translucent
// window shows black where it paints nothing when none runs). The pointer over the video reaches the cell.
class CLayoutCellCoverDlg : public CBaseScaleDlg
{
    Q_OBJECT
public:
    // 0 remote video, 1 received content, 2 local video.
    enum CellType { RemoteVideo = 0, RemoteContent = 1, LocalVideo = 2 };

    explicit CLayoutCellCoverDlg(QWidget *parent = nullptr);
    ~CLayoutCellCoverDlg() override;

    void setSiteName(const QString &name);
    QString siteName() const { return m_qstrSiteName; }
    void setIsMuted(bool muted);
    bool isMuted() const { return m_bIsMuted; }
    void setCellType(int type);
    int cellType() const { return m_iCellType; }
    void setBorderColor(const QString &color);
    QString borderColor() const { return m_strBorderColor; }
    void setAutoHidePartyName(bool autoHide);
    void showTitlebar();
    void updateSiteNameStyle();
    void setStatusImageSize();
    void setTopWindow();
    void setNonTopWindow();
    // The pointer came over or left the cell underneath (the caption under the mouse only, when so set).
    void pointerEntered();
    void pointerLeft();

    // For the layout and checks: the caption bar, the text as shown (maybe elided) and the status icon.
    QWidget *titlebar() const { return m_pWgtTitlebar; }
    QWidget *contentWidget() const { return m_pWgtContent; }
    QLabel *siteNameLabel() const { return m_pLblSiteName; }
    QPushButton *statusImage() const { return m_pBtnStatusImage; }

public slots:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void sigMouseMove(QMouseEvent *event);
    void sigMousePress(QMouseEvent *event);
    void sigMouseDoubleClick(QWidget *sender, QMouseEvent *event);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void onScreenChanged() override;

private:
    void initWidgets();
    void applyCaptionVisibilityRule();
    // Shapes the window to what it shows: the caption bar where it is visible, the border when it has one.
    void updateShape();
    void scheduleShape();
    double scale() const;
    int fontLevel() const;

    QVBoxLayout *m_pLayoutDlg = nullptr;
    QWidget *m_pWgtContent = nullptr;
    QWidget *m_pLayoutMain = nullptr;
    QWidget *m_pWgtTitlebarPanel = nullptr;
    QWidget *m_pWgtTitlebar = nullptr;
    QHBoxLayout *m_pLayoutTitlebar = nullptr;
    QPushButton *m_pBtnStatusImage = nullptr;
    QLabel *m_pLblSiteName = nullptr;

    QString m_strBorderColor;
    QString m_qstrSiteName;
    bool m_bIsMuted = false;
    bool m_bAutoHidePartyName = false;
    int m_iCellType = RemoteVideo;
    bool m_bShapePending = false;
};

} // namespace views
} // namespace zv_app

#pragma once

#include "views/meeting/layouts/ilayoutmanager.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace zv_app {
namespace views {

class CLayoutBasicTitlebar;

// The least layout manager: a frameless tool window over the meeting window's content area with a title bar,
// an empty video area and a leave button. The meeting window hosts it until the full managers take its place.
class CLayoutBasicManageDlg : public QWidget, public ILayoutManager
{
    Q_OBJECT
public:
    explicit CLayoutBasicManageDlg(QWidget *parent = nullptr);

    QWidget *managerWidget() override { return this; }
    QObject *managerObject() override { return this; }
    bool isChildOfWindow() const override { return false; }
    ILayoutTitleBar *titleBar() override;

    void setOffsetRight(int width) override;
    void setOffsetTop(int height) override;
    void installEventFilters(QObject *filter) override;
    void onParentResized(const QRect &windowGeometry, bool fullScreen) override;
    void onParentPositionChanged(int x, int y) override;
    void onParentMinimized() override;
    void updateBarsPos4SpecificToolbar() override { }
    void setScaleFactor(double scale) override;
    void showMediaStatisticsDlg() override;
    void initFloatingDlgPos() override { }
    void requestHangUp() override;
    QWidget *getScreenDrawingDlg() override { return nullptr; }

    CLayoutBasicTitlebar *basicTitleBar() const { return m_pTitleBar; }
    QPushButton *leaveButton() const { return m_pBtnLeave; }
    int offsetRight() const { return m_iOffsetRight; }
    int offsetTop() const { return m_iOffsetTop; }
    void retranslate();

signals:
    void signalFullScreenButtonVisible(bool visible);

private:
    CLayoutBasicTitlebar *m_pTitleBar = nullptr;
    QWidget *m_pVideoArea = nullptr;
    QPushButton *m_pBtnLeave = nullptr;
    int m_iOffsetRight = 0;
    int m_iOffsetTop = 0;
    double m_dScale = 1.0;
};

} // namespace views
} // namespace zv_app

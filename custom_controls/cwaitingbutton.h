#pragma once

#include <QPushButton>

class QSpacerItem;

namespace zv_app {
namespace custom_controls {

class CWaitingImg;

// A push button that, while its action runs, stops reacting, hides its text and shows a spinner in its middle.
class CWaitingButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CWaitingButton(QWidget *parent = nullptr);

    void startWaiting();
    void stopWaiting();
    bool isWaiting() const { return m_bWaiting; }
    // Corner radii of the tile drawn while waiting.
    void setRadius(int radiusX, int radiusY)
    {
        m_iRadiusX = radiusX;
        m_iRadiusY = radiusY;
    }
    int radiusX() const { return m_iRadiusX; }
    int radiusY() const { return m_iRadiusY; }
    CWaitingImg *spinner() const { return m_pWaitingImg; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSpacerItem *m_pLeftSpacer = nullptr;
    QSpacerItem *m_pRightSpacer = nullptr;
    CWaitingImg *m_pWaitingImg = nullptr;
    bool m_bWaiting = false;
    int m_iRadiusX = 2;
    int m_iRadiusY = 2;
};

} // namespace custom_controls
} // namespace zv_app

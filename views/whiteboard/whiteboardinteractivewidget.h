#pragma once

#include "kxsdk/isltengine.h"
#include "kxsdk/kxrecords.h"
#include "views/whiteboard/paintitem.h"
#include "views/whiteboard/whiteboardbasewidget.h"

#include <QColor>
#include <QList>
#include <QPen>
#include <QPoint>

class QPainter;

namespace zv_app {
namespace views {

// The interactive whiteboard: the strokes live in the whiteboard engine, which keeps them in step between
// the participants. The canvas feeds it the mouse and the current tool, paints the engine's objects, and
// previews the stroke being drawn before the engine has it. The engine is called only while the meeting's
// messaging conversation is joined.
class WhiteBoardInteractiveWidget : public WhiteBoardBaseWidget
{
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 1000;

    explicit WhiteBoardInteractiveWidget(QWidget *parent = nullptr);
    ~WhiteBoardInteractiveWidget() override;

    void initUI();

    void didStartWhiteBoard() override;
    void didHideWhiteboard() override;
    void didDisconnectWhiteboard() override;
    void didUsePencil() override;
    void didChangePencilLineWight(int level) override;
    void didChangePencilColor(int r, int g, int b) override;
    void didUseNitePen() override;
    void didChangeNitePenLineWight(int level) override;
    void didChangeNitePenColor(int r, int g, int b) override;
    void didUseEraser() override;
    void didChangeWhiteBackGround() override;
    void didChangeBlackBackGround() override;
    void didChangeBackGround() override;
    void didChangeCustomBackGround(QString path) override;
    void didRevokeOperation() override;
    void didClearUp() override;
    void setIsSendWhiteBoard(bool send) override;
    void updatePage() override;
    void releaseCurrentPage() override;
    void didChangeCircle() override;
    void didChangeRectangle() override;
    void updateScale(double scale) override;
    void enableDraw(bool enable) override;
    void donotWait(bool ready) override;

    // Whether the engine may be called: the meeting's messaging conversation is joined.
    static bool joined();

    int lineWidth() const { return m_nLineWidth; }
    QColor penColor() const { return m_pen.color(); }
    int modelType() const { return m_nModelType; }
    int ploygonType() const { return m_nPloygonType; }
    int cursorType() const { return m_nCursorType; }
    bool isRefreshing() const { return m_nTimerId != -1; }
    const PW::PaintItem &currentItem() const { return m_curItem; }

    // Paints one whiteboard object as the engine's list hands it out.
    static void paintObject(QPainter &painter, const sl::SLTObject &object);

private slots:
    void sloteventJoinConversationSucceed(kx::engine::KXConversationInfo &info);
    void sloteventSLTError(kx::engine::KXError &err);
    void sloteventWBConnectionStatus(sl::SLT_CONNECTION_STATUS status);
    void sloteventWBAllMessagesReceived(kx::engine::KXMessagesReceived &received);
    void sloteventWBMessageSendSucceed(kx::engine::KXMessageSendBlock &block);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void setCursorType(int type);
    void applyPenFromState();
    void paintWhiteBoardData(QPainter &painter);
    void paintLoadingText(QPainter &painter);

    bool m_bMousePressed = false;
    QPoint m_ptStart;
    QList<QPoint> m_listPoints;
    PW::PaintItem m_curItem;
    int m_nModelType = PW::Pen;
    int m_nPloygonType = PW::Rect;
    QPen m_pen;
    int m_nTimerId = -1;
    int m_nLineWidth = 1;
    float m_fRed = 0.0f;
    float m_fGreen = 0.0f;
    float m_fBlue = 0.0f;
    int m_nCursorType = 0;
};

} // namespace views
} // namespace zv_app

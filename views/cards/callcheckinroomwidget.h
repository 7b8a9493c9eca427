#pragma once

#include "helpers/rendermodetype.h"
#include "views/base/cbasescalewgt.h"
#include "views/base/cscalelayoutrecorder.h"
#include "zvsdk/zvmediarecords.h"

#include <QRect>

class QFrame;
class QLabel;
class QToolButton;

namespace zv_app {
namespace views {

class CCheckInInfoWidget;
class CLayoutSelfRenderDlg;

// Covers the video area during a face check-in: the task's name, the user's own mirrored camera picture in a
// centred 16:9 cell (with the boxes of the faces the engine recognises) and Exit; the record list of the people
// already checked in floats beside it.
class CallCheckInRoomWidget : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit CallCheckInRoomWidget(QWidget *parent = nullptr);
    ~CallCheckInRoomWidget() override;

    void toShow();
    void toHide();
    void updateQss(double scale);

    // The local video cell inside an area of that size: 16:9, as large as fits, centred.
    static QRect videoCellRect(int width, int height);

    bool isLocalVideoMirrored() const { return m_bLocalVideoMirrored; }
    CLayoutSelfRenderDlg *renderDlg() const { return m_pRenderDlg; }
    CCheckInInfoWidget *checkInInfoWidget() const { return m_pCheckInInfoWidget; }
    QToolButton *exitButton() const { return m_pBtnExit; }
    QLabel *titleLabel() const { return m_pLblTitle; }
    QFrame *videoFrame() const { return m_pFrame; }

signals:
    void sigExit();

public slots:
    void slotOnExitAction();
    void slotOnLanguageChanged();
    void slotOnDeliverFrame(zv::engine::ZVFrame frame);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    void updateVideoCell();
    void showCheckInInfoWidget();
    void hideCheckInInfoWidget();
    void updateCheckInInfoWidgetPos();
    bool mirrorSettingOn() const;

    CScaleLayoutRecorder m_scaleRecorder;
    enums::RenderModeType m_nRenderMode = enums::RenderModeType::QImage;
    double m_dScale = 1.0;
    CLayoutSelfRenderDlg *m_pRenderDlg = nullptr;
    bool m_bLocalVideoMirrored = false;
    CCheckInInfoWidget *m_pCheckInInfoWidget = nullptr;
    QLabel *m_pLblTitle = nullptr;
    QFrame *m_pFrame = nullptr;
    QToolButton *m_pBtnExit = nullptr;
};

} // namespace views
} // namespace zv_app

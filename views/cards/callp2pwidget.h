#pragma once

#include "views/base/cbasescalewgt.h"
#include "views/base/cscalelayoutrecorder.h"

class QLabel;
class QMouseEvent;
class QPushButton;

namespace zv_app {
namespace views {

// The ring-back card over the video area while the user's own call to a person rings: the called person's
// picture and name on a nearly transparent background and a round hang-up button. Mouse events pass on to the
// owner, which keeps its bars moving. The owner creates it once and only shows and hides it; closing it hides it.
class CallP2pWidget : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit CallP2pWidget(QWidget *parent = nullptr);
    ~CallP2pWidget() override;

    static constexpr int kBaseWidth = 1280;
    static constexpr int kBaseHeight = 740;

    void setName(QString name);
    void updateQss(double scale);
    void updateHeadImage();

    QString headImagePath() const { return m_strHeadImagePath; }
    QString shownImagePath() const;
    double appliedScale() const { return m_dScale; }
    QLabel *headImageLabel() const { return m_pHeadImg; }
    QLabel *nameLabel() const { return m_pName; }
    QPushButton *hangUpButton() const { return m_pHangUpBtn; }

signals:
    void sigHangUp();
    void sigMouseMove(QMouseEvent *event);
    void sigMousePress(QMouseEvent *event);
    void sigMouseRelease(QMouseEvent *event);

protected slots:
    void slotOnHangUpBtnClicked();
    void slot_downloadFinished();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setupUi();

    QString m_strHeadImagePath;
    CScaleLayoutRecorder m_scaleRecorder;
    double m_dScale = 1.0;
    QLabel *m_pHeadImg = nullptr;
    QLabel *m_pName = nullptr;
    QPushButton *m_pHangUpBtn = nullptr;
};

} // namespace views
} // namespace zv_app

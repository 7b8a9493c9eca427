#pragma once

#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"

class QLabel;
class QMouseEvent;
class RecAnimationLabel;

namespace zv_app {
namespace custom_controls {
class CClickedLabel;
}
namespace views {

// The status strip at the top left of the meeting's video: which of four facts hold now, each in its own area:
// the meeting is recorded (with a blinking icon), it is streamed live, somebody not framed in a cell is speaking,
// and a video is pinned (with a clickable "Cancel pinned video"). The manager shows the strip only while
// hasContent() is true.
class CLayoutStatusDlg : public CBaseScaleDlg
{
    Q_OBJECT
public:
    explicit CLayoutStatusDlg(QWidget *parent = nullptr);
    ~CLayoutStatusDlg() override;

    void setRecording(bool on);
    void setLiveOn(bool on);
    void setCancelPinnedVideoVisible(bool on);
    void setSpeakerName(const QString &name);
    bool hasContent() const;
    // The layout manager's scale, kept whatever the screen under the strip reports.
    void setScale(double scale);

    bool isRecording() const { return m_bRecording; }
    bool isLiveOn() const { return m_bLiveOn; }
    bool isCancelPinnedVideoVisible() const { return m_bPinnedVideo; }
    QString speakerName() const { return m_strSpeakerName; }
    // The speaker line as shown; empty while the speaker area is hidden.
    QString speakerText() const;

    QWidget *recordArea() const { return m_pWgtRecordArea; }
    QWidget *liveArea() const { return m_pWgtLiveArea; }
    QWidget *speakerArea() const { return m_pWgtSpeakerPromptArea; }
    QWidget *cancelPinnedVideoArea() const { return m_pWgtCancelPinnedVideoArea; }
    custom_controls::CClickedLabel *cancelPinnedLabel() const { return m_pLblCancelPinnedVideo; }
    RecAnimationLabel *recordImage() const { return m_pLblRecordImage; }

signals:
    void sigCancelPinnedVideoClicked();

public slots:
    void slotOnCancelPinnedVideoClicked(QMouseEvent *event);
    void slotOnLanguageChanged();

protected:
    void onScreenChanged() override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void updateAreaMask();
    void retranslateUi();
    void applyPendingScale();

    QWidget *m_pWgtRecordArea = nullptr;
    RecAnimationLabel *m_pLblRecordImage = nullptr;
    QLabel *m_pLblRecordText = nullptr;
    QWidget *m_pWgtLiveArea = nullptr;
    QLabel *m_pLblLiveImage = nullptr;
    QLabel *m_pLblLiveText = nullptr;
    QWidget *m_pWgtSpeakerPromptArea = nullptr;
    QLabel *m_pLblSpeakerImage = nullptr;
    QLabel *m_pLblSpeaker = nullptr;
    QWidget *m_pWgtCancelPinnedVideoArea = nullptr;
    custom_controls::CClickedLabel *m_pLblCancelPinnedVideo = nullptr;

    bool m_bRecording = false;
    bool m_bLiveOn = false;
    bool m_bPinnedVideo = false;
    QString m_strSpeakerName;
    CScaleLayoutRecorder m_layoutRecorder;
    unsigned int m_uiFixedDpi = 0;
};

} // namespace views
} // namespace zv_app

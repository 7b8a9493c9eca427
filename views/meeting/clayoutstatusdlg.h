#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace zv_app {
namespace views {

// The status strip at the top left of the self-rendered video: who is speaking when the speaker is not framed in a
// cell, recording and live marks, and the pinned-video line with its cancel button.
class CLayoutStatusDlg : public QWidget
{
    Q_OBJECT
public:
    explicit CLayoutStatusDlg(QWidget *parent = nullptr);

    bool hasContent() const;
    void setSpeakerName(const QString &name);
    QString speakerText() const;
    void setRecording(bool on);
    void setLiveOn(bool on);
    void setCancelPinnedVideoVisible(bool visible);
    bool isCancelPinnedVideoVisible() const { return m_bPinned; }
    QPushButton *cancelPinnedButton() const { return m_pBtnCancelPinned; }
    void setScale(double scale);
    void retranslate();

signals:
    void sigCancelPinnedVideoClicked();

private:
    void refresh();

    QLabel *m_pLblRecording = nullptr;
    QLabel *m_pLblSpeaker = nullptr;
    QLabel *m_pLblPinned = nullptr;
    QPushButton *m_pBtnCancelPinned = nullptr;
    QString m_strSpeaker;
    bool m_bRecording = false;
    bool m_bLive = false;
    bool m_bPinned = false;
    double m_dScale = 1.0;
};

} // namespace views
} // namespace zv_app

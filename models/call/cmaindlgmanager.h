#pragma once

#include "models/engine/sdk/zvcallrecords.h"
#include "models/engine/sdk/zvmediarecords.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QWidget;

namespace zv_app {
namespace helpers {
class CScreenSaver;
}
namespace models {

// Decides which top-level window shows, takes requests a second instance forwards, keeps the frames the
// GPU renderers draw from, and runs the orderly exit.
class CMainDlgManager : public QObject
{
    Q_OBJECT
public:
    static CMainDlgManager *instance();

    // Connects to the engine manager's frames and errors and to the call controller; GUI thread, once the
    // engine manager exists.
    void initConnect();

    void updateMainDlgVisibility(bool bForce = false);
    void exitApp();
    void releaseResourceAfterLogoutAndExit();
    // Releases the two engine managers (the messaging session first); safe to call more than once.
    void releaseEngines();
    // Releases what holds Qt resources (the screen-saver inhibition); main calls it before the
    // application object goes away.
    void releaseOnExit();
    void showSettingWindow();
    void bringInMeetingWindowTop();
    QWidget *currentMainDlg() const;
    helpers::CScreenSaver *screenSaver() const { return m_pScreenSaver.get(); }

    // Frames held for the GPU renderers, by stream key.
    int keptFrameCount() const { return m_mapFrames.size(); }
    // The latest frame of each stream, read by the GPU renderers on the GUI thread; a frame's pixels stay valid
    // until the next frame of its key replaces it or the call ends.
    const QMap<int, zv::engine::ZVFrame> &getFrames() const { return m_mapFrames; }
    QString lastErrorMessage() const { return m_qstrLastErrorMessage; }
    QWidget *settingWindow() const { return m_pSettingWindow; }

    static constexpr int kLocalVideoKey = 600;
    static constexpr int kRemoteContentKey = 601;

public slots:
    void slotOnReceiveDuplicatedAppMessage(QString qstrMsg);
    void slotOnDeliverFrame(zv::engine::ZVFrame frame);
    void slotOnCallStatusChanged(int status);
    void slotOnError(zv::engine::ZVError err);

signals:
    void sigActivated();
    void sigDeliverFrame(zv::engine::ZVFrame frame);
    void sigShowError(QString message);

private:
    CMainDlgManager();
    ~CMainDlgManager() override;

    void activateAndRaise(QWidget *widget);
    // Shows the meeting window while in a conference and hides it otherwise.
    void updateMeetingWindow();
    void releaseKeptFrames();
    static int frameKey(const zv::engine::ZVFrame &frame);

    std::unique_ptr<helpers::CScreenSaver> m_pScreenSaver;
    QMap<int, zv::engine::ZVFrame> m_mapFrames;
    int m_iLastCallStatus = 0;
    // The render mode frames are handled by, read once per call (reading it logs).
    int m_iFrameRenderMode = -1;
    QString m_qstrLastErrorMessage;
    QPointer<QWidget> m_pSettingWindow;
    bool m_bExiting = false;
};

} // namespace models
} // namespace zv_app

#pragma once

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

// Decides which top-level window shows, and takes requests a second instance forwards.
class CMainDlgManager : public QObject
{
    Q_OBJECT
public:
    static CMainDlgManager *instance();

    void updateMainDlgVisibility(bool bForce = false);
    void exitApp();
    void releaseResourceAfterLogoutAndExit();
    // Releases what holds Qt resources (the screen-saver inhibition); main calls it before the
    // application object goes away.
    void releaseOnExit();
    QWidget *currentMainDlg() const;
    helpers::CScreenSaver *screenSaver() const { return m_pScreenSaver.get(); }

public slots:
    void slotOnReceiveDuplicatedAppMessage(QString qstrMsg);

signals:
    void sigActivated();

private:
    CMainDlgManager();
    ~CMainDlgManager() override;

    void activateAndRaise(QWidget *widget);

    std::unique_ptr<helpers::CScreenSaver> m_pScreenSaver;
};

} // namespace models
} // namespace zv_app

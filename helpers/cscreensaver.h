#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <memory>

namespace zv_app {
namespace platform {
class IScreenSaverInhibitor;
}
namespace helpers {

// Keeps the display and the system awake while a conference is on.
class CScreenSaver : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    // Without an inhibitor the desktop's screen-saver service on the session bus is used.
    explicit CScreenSaver(platform::IScreenSaverInhibitor *inhibitor = nullptr, QObject *parent = nullptr);
    ~CScreenSaver() override;

    void disableScreenSaver();
    void enableScreenSaver();
    bool isScreenSaverActive() const { return m_bIsScreenSaverActive; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

public slots:
    void slotOnInhibitScreenSaver();

private:
    bool m_bIsScreenSaverActive = true;
    std::unique_ptr<platform::IScreenSaverInhibitor> m_pInhibitor;
};

} // namespace helpers
} // namespace zv_app

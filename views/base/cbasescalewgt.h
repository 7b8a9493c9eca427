#pragma once

#include <QWidget>

class QScreen;

namespace zv_app {
namespace views {

class CWaitingDlg;

// Base of the panels, cards, menus and pages that are plain widgets: DPI scale (dpi / 96) that follows the
// widget's screen, also through moves, and a busy overlay it can place over any part of itself.
class CBaseScaleWgt : public QWidget
{
    Q_OBJECT
public:
    explicit CBaseScaleWgt(QWidget *parent = nullptr);
    ~CBaseScaleWgt() override;

    void updateDpi(unsigned int dpi);
    QScreen *getDisplayScreen();
    void loadStyleSheet(const QString &path);
    void showWaitingDlg(int x, int y, int w, int h);
    void hideWaitingDlg();
    bool isWaitingDlgVisible() const;
    void setWaitingDlgPos(int x, int y);
    void setWaitingDlgPosAndSize(int x, int y, int w, int h);

    double getScaleFactor() const { return m_dScaleFactor; }
    unsigned int getCurrentDpi() const { return m_uiCurrentDpi; }
    CWaitingDlg *waitingDlg() const { return m_pWaitingDlg; }

protected:
    virtual void onScreenChanged();

    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;

    double m_dScaleFactor = -1.0;
    unsigned int m_uiCurrentDpi = 0;
    int m_iAvailableWidth = 0;
    int m_iAvailableHeight = 0;
    CWaitingDlg *m_pWaitingDlg = nullptr;
};

} // namespace views
} // namespace zv_app

#pragma once

#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"

#include <QPoint>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

namespace zv_app {
namespace views {

// The "Software Update" window: tells that a newer client exists, shows the download's progress and rate and
// asks whether to install. It only shows states and turns its four buttons into signals; the update
// controller decides everything.
class CUpdateMessageWidget : public CBaseScaleDlg
{
    Q_OBJECT
public:
    enum class State { First, Downloading, Downloaded, Failed };

    explicit CUpdateMessageWidget(QWidget *parent = nullptr);
    ~CUpdateMessageWidget() override;

    void initWidgets();
    // First state with the message; modal: blocks until the window closes.
    void showMessage(const QString &text, bool modal);
    void closeWindow();
    void downfinish(bool succeed);
    State state() const { return m_state; }

    // "%1 %2": the average rate since the transfer began, one decimal, in bytes/s, kB/s or MB/s.
    static QString rateText(qlonglong bytesReceived, int timeMs);

signals:
    void signal_DownLoad();
    void signal_Cancel();
    void signal_Yes();
    void signal_No();

public slots:
    void downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal, int time);
    void on_m_pBtnNo_clicked();
    void on_m_pBtnYes_clicked();
    void on_m_pBtnCancel_clicked();
    void on_m_pBtnDown_clicked();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void onScreenChanged() override;

private:
    void buildForm();
    void retranslateUi();
    void enterState(State state);

    QFrame *m_titlebar = nullptr;
    QLabel *m_titleName = nullptr;
    QLabel *m_icon = nullptr;
    QWidget *m_tips = nullptr;
    QFrame *m_toolbar = nullptr;
    QPushButton *m_pBtnNo = nullptr;
    QPushButton *m_pBtnYes = nullptr;
    QPushButton *m_pBtnCancel = nullptr;
    QPushButton *m_pBtnDown = nullptr;

    QLabel *m_versionText = nullptr;
    QLabel *m_downStatus = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_downValue = nullptr;
    CScaleLayoutRecorder m_layoutRecorder;
    bool m_dragging = false;
    QPoint m_lastPos;
    State m_state = State::First;
};

} // namespace views
} // namespace zv_app

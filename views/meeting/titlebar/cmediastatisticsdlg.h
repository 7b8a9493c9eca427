#pragma once

#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"

#include "zvsdk/zvstatsrecords.h"

#include <QStringList>

class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

namespace zv_app {
namespace views {

// The "Media Statistics" window: one row per media stream of the call (kind and direction, codec, line rates,
// resolution, frame rate, loss, encryption, delay, jitter, bandwidth), re-read from the engine every 5 s while it
// is visible, its height fitted to the rows.
class CMediaStatisticsDlg : public CBaseScaleDlg
{
    Q_OBJECT
public:
    static constexpr int kColumnCount = 11;
    static constexpr int kRefreshIntervalMs = 5000;

    explicit CMediaStatisticsDlg(QWidget *parent = nullptr);
    ~CMediaStatisticsDlg() override;

    // The rows an engine record holds: its count bounded to the 32 entries the record has room for.
    static int rowCount(const zv::engine::ZVStats &stats);
    // The eleven cell texts of one stream.
    static QStringList cellTexts(const zv::engine::ZVStreamStats &stream);
    static QString resolutionText(int kind, int w, int h);
    // The dialog's height for that many rows under a title bar of that height.
    static int fittedHeight(int rows, int titleBarHeight, double scale);

    // Rebuilds the rows from one engine record and fits the height to them.
    void showStats(const zv::engine::ZVStats &stats);

    void startRefreshStatisticsStatsTimer();
    void stopRefreshStatisticsStatsTimer();
    bool isRefreshTimerActive() const;

    QTableWidget *table() const { return m_pTableWgtStatistics; }
    QWidget *titleBar() const { return m_pWgtTitleBar; }
    QLabel *titleLabel() const { return m_pLblTitle; }
    QPushButton *closeButton() const { return m_pBtnClose; }

signals:
    void sigClose();

private slots:
    void slotOnClose();
    void slotOnTimerRefreshStatisticsStats();
    void slotOnLanguageChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void onScreenChanged() override;

private:
    void setupUi();
    void retranslateUi();
    void initTable();
    void initTableHeader();
    void applyTableStyle();
    void fitHeight(int count);

    QWidget *m_pWgtTitleBar = nullptr;
    QLabel *m_pLblTitle = nullptr;
    QPushButton *m_pBtnClose = nullptr;
    QTableWidget *m_pTableWgtStatistics = nullptr;
    QTimer *m_pTimer = nullptr;
    CScaleLayoutRecorder m_layoutRecorder;
};

} // namespace views
} // namespace zv_app

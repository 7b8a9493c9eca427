#pragma once

#include "views/settings/networkcheckinfo.h"

#include <QObject>

class QTableWidget;
class QWidget;

namespace zv_app {
namespace views {

// Builds the rows of the Network Detection page's two result tables (reception and sending).
class CNetworkreportDataTableWidget : public QObject
{
    Q_OBJECT
public:
    static CNetworkreportDataTableWidget *instance();

    void initTableWidget(QTableWidget *table);
    void updateTableScale(QTableWidget *table, double scale);
    // Five rows: bandwidth, packet loss, jitter, round-trip time, out of order.
    void updateNetworkTable(QTableWidget *table, const NetworkCheckInfo &info);

    QWidget *createTextCellWidget(const QString &text);
    QWidget *createStatusCellWidget(const QString &text, bool good);
    QWidget *createLevelCellWidget(int level);
    // The word of a measure level: 1 Normal, 2 Available, 3 Poor, 4 Failed, anything else empty.
    static QString levelText(int level);

private:
    explicit CNetworkreportDataTableWidget(QObject *parent = nullptr);
};

} // namespace views
} // namespace zv_app

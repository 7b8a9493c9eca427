#pragma once

#include "zvsdk/zvrecords.h"

#include <QObject>

class QTableWidget;
class QTableWidgetItem;
class QWidget;

namespace zv_app {
namespace views {

// Turns the engine's diagnosis record into the network report's two tables: the summary on the Network Report
// settings page and the details table of the details window. The engine grades every item with a level
// (0 absent, 1 and 2 good, anything else bad); this class picks the rows, combines paired levels and words them.
class CWebreportDataTableWidget : public QObject
{
    Q_OBJECT
public:
    // Which words a level takes: the login, registration and call items have their own for 4 and 5.
    enum Vocabulary { Generic, Login, Register, Call };

    static CWebreportDataTableWidget *instance();

    void initTableWidget(QTableWidget *table);
    // Rebuilds the summary. page becomes 1 with a table; prompt is set when the record holds no call; normal
    // is cleared by any bad row written.
    void updateReportTable(QTableWidget *table, zv::engine::ZVDiag diag, int *page, bool *prompt, bool *normal);
    void updateTableScale(QTableWidget *table, double scale);
    void applyReportTableScale(QTableWidget *table, double scale);
    double tableScale() const { return m_dScale; }

    void initDetailsTableWidget(QTableWidget *table);
    void updateDetailsTable(QTableWidget *table, zv::engine::ZVDiag diag);
    void updateDetailsTableScale(QTableWidget *table, double scale);

    // The word of a level in a vocabulary; empty for a level without one.
    static QString levelText(int level, Vocabulary vocabulary);
    static bool isGoodLevel(int level) { return level == 1 || level == 2; }
    // Both present: the worse (larger) level.
    static int worseLevel(int a, int b) { return a > b ? a : b; }
    // The worse of those present; 0 when neither is.
    static int worsePresentLevel(int a, int b);

    QTableWidgetItem *createStatusItem(int level, Vocabulary vocabulary);
    QWidget *createTextCellWidget(const QString &text, bool header, bool parity);
    QWidget *createStatusCellWidget(const QString &text, bool good, bool parity);
    QWidget *createLevelCellWidget(int level, Vocabulary vocabulary, bool parity);

private:
    explicit CWebreportDataTableWidget(QObject *parent = nullptr);
    void appendDetailsRow(QTableWidget *table, const QString &name, const QString &details, int level,
                          Vocabulary vocabulary, bool &parity);
    void appendMediaRows(QTableWidget *table, const zv::engine::ZVDiagStream &stream, int kind, bool &parity);

    double m_dScale = 1.0;
};

} // namespace views
} // namespace zv_app

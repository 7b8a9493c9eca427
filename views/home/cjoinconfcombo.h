#pragma once

#include <QComboBox>
#include <QPair>
#include <QString>

class QListWidget;

// The meeting-number box of the join dialogs: an editable combo box whose list shows the recent meeting
// numbers with their titles, each row with a button that forgets the number.
class CJoinConfCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit CJoinConfCombo(QWidget *parent = nullptr);

    // Builds the list and the edit field; called once after construction.
    void initListView();
    // Appends a row for a history entry (number, title).
    void addHistoryItem(const QPair<QString, QString> &entry);
    void setPlaceholderText(const QString &text);
    void onScreenChanged(double scale);
    void rescaleItems();

    QListWidget *listWidget() const { return m_pListWidget; }
    double scale() const { return m_dScale; }

    // Forgets every stored history entry with this number.
    static void removeFromHistory(const QString &number);

    // Opens the list, noting in the log which numbers it offers.
    void showPopup() override;

private:
    QListWidget *m_pListWidget = nullptr;
    double m_dScale = 0.0;
};

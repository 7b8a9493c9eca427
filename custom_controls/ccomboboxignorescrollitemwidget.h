#pragma once

#include <QWidget>

class QLabel;

// One row of CComboBoxIgnoreScroll's popup: a check icon at the right end, shown on the current row only.
class CComboBoxIgnoreScrollItemWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CComboBoxIgnoreScrollItemWidget(QWidget *parent = nullptr);

    void refresh(double scale, bool selected);
    bool isSelected() const { return m_bSelected; }
    QLabel *checkIcon() const { return m_pIcon; }

private:
    QLabel *m_pIcon = nullptr;
    bool m_bSelected = false;
};

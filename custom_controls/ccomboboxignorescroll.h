#pragma once

#include <QComboBox>

class QListWidget;

// A combo box that leaves the mouse wheel to the page unless it has focus, shows long entries elided (the
// full text kept under Qt::UserRole + 1) and marks the current entry with a check icon.
class CComboBoxIgnoreScroll : public QComboBox
{
    Q_OBJECT
public:
    static constexpr int kFullTextRole = Qt::UserRole + 1;

    explicit CComboBoxIgnoreScroll(QWidget *parent = nullptr);

    void initListWidget();
    void addItemWithData(const QString &text, const QVariant &value);
    void clearItems();
    void setCurrentItem(int index);
    void updateItemText(const QVariant &value, const QString &text);
    void setScale(double scale);
    QListWidget *listWidget() const { return m_pListWidget; }
    // The width to which entries are elided.
    int elideWidth() const;

public slots:
    void slot_setCurrentRow(int row);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    double effectiveScale() const { return m_dScale > 0 ? m_dScale : 1.0; }
    void refreshRows();

    QListWidget *m_pListWidget = nullptr;
    double m_dScale = 0;
};

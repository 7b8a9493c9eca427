#pragma once

#include <QMargins>
#include <QSize>
#include <QVBoxLayout>
#include <QWidget>

#include <initializer_list>
#include <utility>

class QLabel;
class QPushButton;

namespace zv_app {
namespace custom_controls {
class CHoverCheckBox;
}
namespace views {

// Lays out the column of a hand-built form: fields, labels, check boxes and buttons stacked from the top with fixed
// space between them, each row optionally a widget of its own so it can be hidden with what it holds. The window
// around the column (frame, title, drag bar) stays with the form. No spacing is added beyond what the caller asks.
class CFormColumn
{
public:
    static constexpr int kFieldHeight = 32;

    // Lays the column's own vertical layout out with the given margins.
    explicit CFormColumn(QWidget *column, const QMargins &margins = QMargins());

    // Puts a new column widget into host, filling it through a margin-less horizontal layout; the sign-in pages
    // and the home dialogs hold their fields in such a column.
    static QWidget *addColumn(QWidget *host, const char *name, int minimumWidth);

    QWidget *column() const { return m_pColumn; }
    QVBoxLayout *layout() const { return m_pLayout; }

    // A field of type T, kFieldHeight high, with spaceBelow pixels under it.
    template <typename T>
    T *addField(const char *name, int spaceBelow)
    {
        T *field = new T(m_pColumn);
        prepareField(field, name);
        m_pLayout->addWidget(field);
        addSpacing(spaceBelow);
        return field;
    }
    // A field of type T in a row of its own with spaceBelow pixels under it (inside the row) and sides pixels left
    // and right; rowOut receives the row, whose visibility decides whether the field is part of the form.
    template <typename T>
    T *addFieldRow(const char *rowName, const char *fieldName, int spaceBelow, QWidget **rowOut = nullptr,
                   int sides = 0)
    {
        QWidget *row = addRow(rowName, QMargins(sides, 0, sides, spaceBelow));
        T *field = new T(row);
        prepareField(field, fieldName);
        row->layout()->addWidget(field);
        if (rowOut)
            *rowOut = row;
        return field;
    }
    QLabel *addLabel(const char *name, int height, int spaceBelow);
    custom_controls::CHoverCheckBox *addCheckBox(const char *name, int spaceBelow);
    // A button of the column, height pixels high; Enter in a field acts through the field's own connection, so no
    // column button is an auto-default button.
    template <typename T = QPushButton>
    T *addButton(const char *name, int height, int spaceBelow = 0, bool pointingHand = true)
    {
        T *button = new T(m_pColumn);
        prepareButton(button, name, height, pointingHand);
        m_pLayout->addWidget(button);
        addSpacing(spaceBelow);
        return button;
    }
    // A column button in a row of its own with spaceAbove and spaceBelow pixels (inside the row); rowOut receives
    // the row.
    template <typename T = QPushButton>
    T *addButtonRow(const char *rowName, const char *buttonName, int height, const QMargins &rowMargins,
                    QWidget **rowOut = nullptr, bool pointingHand = true)
    {
        QWidget *row = addRow(rowName, rowMargins);
        T *button = new T(row);
        prepareButton(button, buttonName, height, pointingHand);
        row->layout()->addWidget(button);
        if (rowOut)
            *rowOut = row;
        return button;
    }
    // A row of buttons of one size side by side in the middle, spacing pixels apart, in the order given. Their
    // default and auto-default states are left to the form.
    QWidget *addButtonBar(const char *rowName, const QSize &buttonSize, int spacing,
                          std::initializer_list<std::pair<QPushButton **, const char *>> buttons);
    // A row widget of its own with a vertical layout of the given margins and no spacing.
    QWidget *addRow(const char *name, const QMargins &margins);
    void addSpacing(int space)
    {
        if (space > 0)
            m_pLayout->addSpacing(space);
    }
    void addStretch() { m_pLayout->addStretch(1); }

private:
    static void prepareField(QWidget *field, const char *name);
    static void prepareButton(QPushButton *button, const char *name, int height, bool pointingHand);

    QWidget *m_pColumn = nullptr;
    QVBoxLayout *m_pLayout = nullptr;
};

} // namespace views
} // namespace zv_app

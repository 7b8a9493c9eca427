#pragma once

#include <QVBoxLayout>
#include <QWidget>

#include <initializer_list>

class QFrame;
class QLabel;
class QPushButton;

namespace zv_app {
namespace custom_controls {
class CHoverCheckBox;
}
namespace views {

// Builds the form the home window's small dialogs share (start, join, display-name join): a one-pixel border, a
// drag bar with the close button, the title row, then one content column in which fields, the options label, the
// check boxes and the buttons stack from the top. The widgets keep the object names the style sheets select.
class CHomeFormBuilder
{
public:
    struct Column
    {
        const char *objectName;
        int minimumWidth; // 0: none
        bool stretches;   // takes the spare width of its row
    };

    CHomeFormBuilder(QWidget *dialog, const Column &column);

    QFrame *frame() const { return m_pFrame; }
    QWidget *toolbar() const { return m_pToolbar; }
    QPushButton *closeButton() const { return m_pBtnClose; }
    QLabel *title() const { return m_pLblTitle; }
    QWidget *column() const { return m_pColumn; }

    // A row of its own holding one field of type T, with spaceBelow pixels under it; rowOut receives the row, whose
    // visibility decides whether the field is part of the form.
    template <typename T>
    T *addField(const char *rowName, const char *fieldName, int spaceBelow, QWidget **rowOut = nullptr)
    {
        QWidget *row = addRow(rowName, 0, spaceBelow);
        T *field = new T(row);
        field->setObjectName(QString::fromLatin1(fieldName));
        field->setFixedHeight(kFieldHeight);
        row->layout()->addWidget(field);
        if (rowOut)
            *rowOut = row;
        return field;
    }
    // The label over the check boxes.
    QLabel *addOptionsLabel();
    custom_controls::CHoverCheckBox *addCheckBox(const char *name, int spaceBelow);
    QPushButton *addButton(const char *name, int height, bool pointingHand = true);
    // A button in a row of its own with spaceAbove pixels over it; rowOut receives the row.
    QPushButton *addButtonRow(const char *rowName, const char *buttonName, int height, int spaceAbove, QWidget **rowOut,
                              bool pointingHand = true);
    // Ends the column with the space that keeps everything at the top. Enter in a field acts through the field's
    // own connection: none of the buttons is a default button.
    void finish(std::initializer_list<QPushButton *> buttons);
    // Lays the dialog out again, each layout inside the size its parent has just been given. After a scale change
    // the rows grow while their parents keep their sizes, and a layout whose widget keeps its size does not place
    // its children again by itself: the rows would keep their old places and cover each other.
    static void relayout(QWidget *dialog);

private:
    QWidget *addRow(const char *name, int spaceAbove, int spaceBelow);

    static constexpr int kFieldHeight = 32;

    QFrame *m_pFrame = nullptr;
    QWidget *m_pToolbar = nullptr;
    QPushButton *m_pBtnClose = nullptr;
    QLabel *m_pLblTitle = nullptr;
    QWidget *m_pColumn = nullptr;
    QVBoxLayout *m_pLayout = nullptr;
};

} // namespace views
} // namespace zv_app

#pragma once

#include "views/base/cformcolumn.h"

#include <QWidget>

#include <optional>

class QFrame;
class QLabel;
class QPushButton;

namespace zv_app {
namespace views {

// Builds the form the home window's small dialogs share (start, join, display-name join): a one-pixel border, a
// drag bar with the close button, the title row, then one content column (a CFormColumn) in which fields, the options
// label, the check boxes and the buttons stack from the top. The widgets keep the object names the style sheets select.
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

    // The content column's fields, check boxes and buttons.
    CFormColumn &fields() { return *m_fields; }
    // The label over the check boxes.
    QLabel *addOptionsLabel();
    // Ends the column with the space that keeps everything at the top; the close button is no default button
    // either, as none of the column's buttons is.
    void finish();
    // Lays the dialog out again, each layout inside the size its parent has just been given. After a scale change
    // the rows grow while their parents keep their sizes, and a layout whose widget keeps its size does not place
    // its children again by itself: the rows would keep their old places and cover each other.
    static void relayout(QWidget *dialog);

private:
    QFrame *m_pFrame = nullptr;
    QWidget *m_pToolbar = nullptr;
    QPushButton *m_pBtnClose = nullptr;
    QLabel *m_pLblTitle = nullptr;
    QWidget *m_pColumn = nullptr;
    std::optional<CFormColumn> m_fields;
};

} // namespace views
} // namespace zv_app

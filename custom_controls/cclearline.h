#pragma once

#include "custom_controls/ctouchline.h"

class QPushButton;
class QSpacerItem;
class QToolButton;

namespace zv_app {
namespace custom_controls {

// A line edit with a clear button at its right end and, for passwords, a show-password toggle.
class CClearLine : public CTouchLine
{
    Q_OBJECT
public:
    explicit CClearLine(QWidget *parent = nullptr);

    void setPasswordMode();
    void setScale(double scale, bool standardLook);
    QPushButton *clearButton() const { return m_pushButton; }
    QToolButton *visibleButton() const { return m_pushButtonVisible; }

public slots:
    void slot_textChanged(QString str);
    void slot_clear();
    void slot_toggled(bool checked);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void updateButtons();

    QSpacerItem *m_pSpacer = nullptr;
    QPushButton *m_pushButton = nullptr;
    QToolButton *m_pushButtonVisible = nullptr;
    bool m_bFocused = false;
    bool m_bPasswordMode = false;
    bool m_bStandardLook = false;
};

} // namespace custom_controls
} // namespace zv_app

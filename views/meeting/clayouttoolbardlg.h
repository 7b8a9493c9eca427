#pragma once

#include "views/meeting/layoutmodetype.h"

#include <QWidget>

class QButtonGroup;
class QPushButton;

namespace zv_app {
namespace views {

// The meeting's tool bar over the bottom of the self-rendered video: the layout-mode choice and leaving. It shows
// only once the call is connected (isReadyToShow) and hides with the title bar.
class CLayoutToolbarDlg : public QWidget
{
    Q_OBJECT
public:
    explicit CLayoutToolbarDlg(QWidget *parent = nullptr);

    bool isReadyToShow() const { return m_bReadyToShow; }
    void setReadyToShow(bool ready) { m_bReadyToShow = ready; }
    // The mode the manager is in; checks its button without asking for it again.
    void onLayoutModeChanged(int mode);
    int checkedLayoutMode() const;
    bool getShowPromptFlag() const { return m_bShowPromptFlag; }
    void setShowPromptFlag(bool show) { m_bShowPromptFlag = show; }
    void hideWin() { hide(); }
    void raiseAll() { raise(); }
    void setScale(double scale);
    void retranslate();

    QPushButton *modeButton(enums::LayoutModeType mode) const;
    QPushButton *leaveButton() const { return m_pBtnLeave; }

signals:
    void sigChangeLayoutMode(enums::LayoutModeType mode);
    void sigLeave();
    void sigShowToolBar();

protected:
    void enterEvent(QEvent *event) override;

private:
    QButtonGroup *m_pModeGroup = nullptr;
    QPushButton *m_pBtnGallery = nullptr;
    QPushButton *m_pBtnSpeaker = nullptr;
    QPushButton *m_pBtnNewSpeaker = nullptr;
    QPushButton *m_pBtnLeave = nullptr;
    bool m_bReadyToShow = false;
    bool m_bShowPromptFlag = true;
    double m_dScale = 1.0;
};

} // namespace views
} // namespace zv_app

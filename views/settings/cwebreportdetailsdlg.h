#pragma once

#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"
#include "zvsdk/zvrecords.h"

#include <string>

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

namespace zv_app {
namespace views {

// The network report's details window: the full details table of a copy of the engine's diagnosis record and a
// button that copies the engine's diagnosis text. It keeps its copies, so it shows the same report until closed.
class CWebreportDetailsDlg : public CBaseScaleDlg
{
    Q_OBJECT
public:
    CWebreportDetailsDlg(QWidget *parent, zv::engine::ZVDiag diag, std::string diagText);
    ~CWebreportDetailsDlg() override;

    QTableWidget *table() const { return m_pTableWgt; }
    QPushButton *copyButton() const { return m_pBtnCopy; }
    QPushButton *closeButton() const { return m_BtnClose; }
    const std::string &diagText() const { return m_strDiag; }

    // How the copy is confirmed; the default shows a modal message. Tests replace it.
    using PromptFunction = void (*)(QWidget *parent, const QString &title, const QString &text);
    static void setPromptFunction(PromptFunction function);

private slots:
    void slotOnClose();
    void on_m_pBtnCopy_clicked();

protected:
    void showEvent(QShowEvent *event) override;
    void onScreenChanged() override;

private:
    void setupUi();
    void retranslateUi();

    CScaleLayoutRecorder m_recorder;
    zv::engine::ZVDiag m_diag;
    std::string m_strDiag;

    QFrame *frame = nullptr;
    QWidget *m_pWgtTitleBar = nullptr;
    QLabel *m_pLblTitle = nullptr;
    QPushButton *m_BtnClose = nullptr;
    QTableWidget *m_pTableWgt = nullptr;
    QFrame *toolbar = nullptr;
    QPushButton *m_pBtnCopy = nullptr;
};

} // namespace views
} // namespace zv_app

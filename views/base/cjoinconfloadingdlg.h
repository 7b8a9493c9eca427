#pragma once

#include <QDialog>

namespace Ui {
class CJoinConfLoadingDlg;
}

namespace zv_app {
namespace views {

class CScaleLayoutRecorder;

// The joining-a-meeting overlay laid over a whole window while the join runs: a dark rounded tile with a
// spinner in an otherwise transparent window.
class CJoinConfLoadingDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CJoinConfLoadingDlg(QWidget *parent = nullptr);
    ~CJoinConfLoadingDlg() override;

    void onScreenChanged(double scale);
    // Whether the desktop kind draws only the tile through a mask instead of a translucent window.
    static bool usesMask();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateMask();

    Ui::CJoinConfLoadingDlg *ui;
    CScaleLayoutRecorder *m_pScaleRecorder = nullptr;
};

} // namespace views
} // namespace zv_app

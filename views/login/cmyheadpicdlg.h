#pragma once

#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"
#include "zvsdk/zvcallrecords.h"

#include <functional>
#include <string>

class CPictureEditWidget;
class QLabel;
class QPushButton;

namespace zv_app {
namespace custom_controls {
class CWaitingButton;
}
namespace views {

// The avatar dialog: open a JPEG or PNG, frame it, and upload what the frame shows as the new avatar.
class CMyHeadpicDlg : public CBaseScaleDlg
{
    Q_OBJECT
public:
    explicit CMyHeadpicDlg(QWidget *parent = nullptr);
    ~CMyHeadpicDlg() override;

    // The file the framed picture is written to before it goes to the engine.
    static QString uploadTempPath();
    // Chooses the picture file; tests replace it, the default asks the user.
    using FileChooser = std::function<QString(QWidget *parent)>;
    static void setFileChooser(FileChooser chooser);

    CPictureEditWidget *editor() const { return m_pEditor; }
    QPushButton *openButton() const { return m_pBtnOpen; }
    custom_controls::CWaitingButton *uploadButton() const { return m_pBtnUpload; }
    custom_controls::CWaitingButton *cancelButton() const { return m_pBtnCancel; }

public slots:
    void on_m_pBtnOpen_clicked();
    void on_m_pBtnUpload_clicked();
    void slot_UploadUserImageComplete(std::string szPath);
    void slotOnError(zv::engine::ZVError err);

protected:
    void showEvent(QShowEvent *event) override;
    void onScreenChanged() override;

private:
    void retranslate();
    void leaveBusyState();

    QWidget *m_pTitlebar = nullptr;
    QLabel *m_pTitleName = nullptr;
    QPushButton *m_pBtnClose = nullptr;
    CPictureEditWidget *m_pEditor = nullptr;
    QPushButton *m_pBtnOpen = nullptr;
    QLabel *m_pLabelTips = nullptr;
    custom_controls::CWaitingButton *m_pBtnCancel = nullptr;
    custom_controls::CWaitingButton *m_pBtnUpload = nullptr;
    CScaleLayoutRecorder m_recorder;
    QString m_qstrUploadedPath;
};

} // namespace views
} // namespace zv_app

#pragma once

#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"
#include "zvsdk/zvrecords.h"

#include <QImage>

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zv_app {
namespace views {

class CSettingsForm;

// The settings window: a frameless tool window with a title bar and a close button above the settings form.
// Its openers set their own flags, modality and deletion; closing only hides it.
class CContainerSettingsFormWidget : public CBaseScaleDlg
{
    Q_OBJECT
public:
    explicit CContainerSettingsFormWidget(QWidget *parent = nullptr);
    ~CContainerSettingsFormWidget() override;

    CSettingsForm *settingsForm() const { return m_pSettingsForm; }
    QPushButton *closeButton() const { return m_pBtnClose; }
    QLabel *titleLabel() const { return titleName; }

    void setCurrentPage(int index);
    // Shows the page; a hidden window first moves to the screen under the pointer, where the user asked for it.
    void showPage(int index);
    void centerOnScreen();
    void activateWebreportDetailsDlg();
    void disconnectDeliverFrame();
    void deliverFrame(int id, zv::engine::ZVFrame &frame);
    void deliverImage(int id, QImage image);

signals:
    void closeWindow();
    void signal_sitenamefontsize_changed();
    void signalSiteNameModeChange();
    void signalSiteNameSizeChange();
    void signalSiteNamePositionChange();
    void signalSiteNameColorChange();
    void signalSiteNameTransparentChange();

public slots:
    void closeTheWindow();

protected:
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void onScreenChanged() override;
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();

    QVBoxLayout *verticalLayout = nullptr;
    QFrame *Titlebar = nullptr;
    QWidget *widget_bar = nullptr;
    QLabel *titleName = nullptr;
    QPushButton *m_pBtnClose = nullptr;
    QWidget *m_pWidgetMain = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    CSettingsForm *m_pSettingsForm = nullptr;
    CScaleLayoutRecorder m_recorder;
};

} // namespace views
} // namespace zv_app

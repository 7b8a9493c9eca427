#pragma once

#include "views/base/cbasescaledlg.h"
#include "zvsdk/zvcontentrecords.h"

#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class CWidgetContents;
class CStackedWidgetContents;

namespace zv_app {
namespace views {

class CArrowWidget;
class ISharingCallControl;

// The dialog in which a participant picks what to share: a screen or the whiteboard on the Desktop page, or an
// application window on the paged App window pages, with the options to share the computer's sound and to
// prefer fluency. "Share" (or a double click on a tile) starts the content through the engine and closes; when
// the engine refuses, the dialog stays open and says so. Closing only hides it.
class CSelectShareContent : public CBaseScaleDlg
{
    Q_OBJECT
public:
    static constexpr int kBaseWidth = 760;
    static constexpr int kBaseHeight = 610;

    // control may be null: the program's call control is used.
    explicit CSelectShareContent(QWidget *parent = nullptr, ISharingCallControl *control = nullptr);
    ~CSelectShareContent() override;

    void setContentSourceList(const std::vector<zv::engine::ZVContentSourceInfo *> &list);
    void updateContentsScale();
    void setShareSoundChecked(bool checked);
    void setContentHighFPSChecked(bool checked);

    CWidgetContents *desktopPage() const { return m_pDesktop; }
    CStackedWidgetContents *windowPages() const { return m_pStacked; }
    QCheckBox *shareSoundBox() const { return m_pShareSound; }
    QCheckBox *highFpsBox() const { return m_pHighFps; }
    QPushButton *shareButton() const { return m_pShare; }
    QPushButton *prePageButton() const { return m_pPrePage; }
    QPushButton *nextPageButton() const { return m_pNextPage; }
    QPushButton *helpButton() const { return m_pHelp; }
    QPushButton *highFpsHelpButton() const { return m_pHighFpsHelp; }
    QPushButton *whiteListButton() const { return m_pWhiteList; }
    QLabel *pageLabel() const { return m_pPageTips; }
    QLabel *errorLabel() const { return m_pErrorTip; }
    QWidget *whiteListWidget() const { return m_pWhiteListWidget; }
    CArrowWidget *soundBubble() const { return m_pSoundTip; }
    CArrowWidget *fluencyBubble() const { return m_pFluencyTip; }
    CArrowWidget *whiteListBubble() const { return m_pWhiteListTip; }

signals:
    void sigSelectedScreen4LocalContent(int iSelectedScreen);
    void sigClose();

public slots:
    void slot_contentSelected();
    void on_pBtShare_clicked();
    void slot_prePage(bool bflag);
    void slot_nextPage(bool bflag);
    void slot_pBt_prePage_clicked();
    void slot_pBt_nexPage_clicked();
    void slotOnLanguageChanged();

protected:
    void onScreenChanged() override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    void applySizes(double scale);
    void updatePaging();
    void showError(const QString &text);
    void showBubble(CArrowWidget *bubble, QWidget *button, bool above, QWidget *row);

    ISharingCallControl *m_pControl = nullptr;
    QFrame *m_pTitlebar = nullptr;
    QLabel *m_pTitleName = nullptr;
    QWidget *m_pWhiteListWidget = nullptr;
    QPushButton *m_pWhiteList = nullptr;
    QPushButton *m_pClose = nullptr;
    QLabel *m_pDesktopTips = nullptr;
    CWidgetContents *m_pDesktop = nullptr;
    QLabel *m_pWindowTips = nullptr;
    CStackedWidgetContents *m_pStacked = nullptr;
    QPushButton *m_pPrePage = nullptr;
    QLabel *m_pPageTips = nullptr;
    QPushButton *m_pNextPage = nullptr;
    QWidget *m_pToolbar = nullptr;
    QCheckBox *m_pShareSound = nullptr;
    QPushButton *m_pHelp = nullptr;
    QCheckBox *m_pHighFps = nullptr;
    QPushButton *m_pHighFpsHelp = nullptr;
    QLabel *m_pErrorTip = nullptr;
    QPushButton *m_pShare = nullptr;
    CArrowWidget *m_pSoundTip = nullptr;
    CArrowWidget *m_pFluencyTip = nullptr;
    CArrowWidget *m_pWhiteListTip = nullptr;
    bool m_bPreEnabled = false;
    bool m_bNextEnabled = false;
};

} // namespace views
} // namespace zv_app

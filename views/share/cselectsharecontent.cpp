/*
 * Runs the dialog for choosing what to share and hands the choice to the engine.
 * setContentSourceList fills the desktop page and the window pages; slot_contentSelected keeps the
 * selection on one of them, and on_pBtShare_clicked relies on that when it looks up the tile to
 * send. Page moves come back as signals that refresh the paging controls. Sizes are set by
 * applySizes, first at scale 1 and again from onScreenChanged. Closing is turned into sigClose, so
 * the same dialog can be shown again.
 */
#include "views/share/cselectsharecontent.h"

#include "models/settings/clinguist.h"
#include "helpers/coperatingsystem.h"
#include "models/engine/czvsdkmanager.h"
#include "views/share/carrowwidget.h"
#include "views/sharebar/csharingcallcontrol.h"
#include "views/share/shareresources.h"
#include "views/share/cstackedwidgetcontents.h"
#include "views/share/cwidgetcontents.h"
#include "views/share/cwidgetcontentsub.h"
#include "helpers/cpalette.h"
#include "views/base/cuienvironment.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDebug>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using zv_app::helpers::CPalette;

namespace zv_app {
namespace views {

using helpers::COperatingSystem;
using models::CZVSdkManager;

namespace {

// Builds the image rules of a paging button. With direction "left" and normal "nomarl" the resting
// image is page_left_nomarl.svg; the hover and disabled rules add fixed endings to the same stem.
// The resting ending is a parameter because the two buttons pass different ones.
QString pageButtonStyle(const QString &direction, const QString &normal)
{
    const QString base = QStringLiteral(":/resources/images/share-content/page_%1_").arg(direction);
    return CPalette::apply(
               QStringLiteral("QPushButton{image: url(%1%2.svg); background: transparent; border: 1px solid @grey-200; "
                              "outline: none;}"
                              "QPushButton:hover{image: url(%1hover.svg);}"
                              "QPushButton:disabled{image: url(%1disable.svg);}"))
        .arg(base, normal);
}

// strnlen stops at the end of the array, so a title that fills it without a terminating zero is
// not read past its end.
QString sourceTitle(const zv::engine::ZVContentSourceInfo &info)
{
    return QString::fromUtf8(info.windowTitle, static_cast<int>(::strnlen(info.windowTitle, sizeof info.windowTitle)));
}

} // namespace

// setupUi must run before the connections, as it creates the widgets they use. A control passed in
// is borrowed: the dialog does not delete it, so it must outlive the dialog. The closing
// updatePaging hides the paging controls while there are fewer than two pages.
CSelectShareContent::CSelectShareContent(QWidget *parent, ISharingCallControl *control)
    : CBaseScaleDlg(parent),
      m_pControl(control ? control : CSharingCallControl::instance())
{
    initShareResources();
    setObjectName(QStringLiteral("CSelectShareContent"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setupUi();
    setWindowTitle(views::CUiEnvironment::productName());

    m_pSoundTip = new CArrowWidget(this);
    m_pFluencyTip = new CArrowWidget(this);
    m_pWhiteListTip = new CArrowWidget(this);
    for (CArrowWidget *bubble : {m_pSoundTip, m_pFluencyTip, m_pWhiteListTip}) {
        bubble->hide();
        bubble->installEventFilter(this);
    }

    connect(m_pClose, &QPushButton::clicked, this, &QDialog::close);
    connect(m_pDesktop, &CWidgetContents::signal_contentSelected, this, &CSelectShareContent::slot_contentSelected);
    connect(m_pDesktop, &CWidgetContents::signal_contentShare, this, &CSelectShareContent::on_pBtShare_clicked);
    connect(m_pStacked, &CStackedWidgetContents::signal_contentSelected, this,
            &CSelectShareContent::slot_contentSelected);
    connect(m_pStacked, &CStackedWidgetContents::signal_contentShare, this, &CSelectShareContent::on_pBtShare_clicked);
    connect(m_pStacked, &CStackedWidgetContents::signal_prePage, this, &CSelectShareContent::slot_prePage);
    connect(m_pStacked, &CStackedWidgetContents::signal_nextPage, this, &CSelectShareContent::slot_nextPage);
    connect(m_pPrePage, &QPushButton::clicked, this, &CSelectShareContent::slot_pBt_prePage_clicked);
    connect(m_pNextPage, &QPushButton::clicked, this, &CSelectShareContent::slot_pBt_nexPage_clicked);
    connect(m_pShare, &QPushButton::clicked, this, &CSelectShareContent::on_pBtShare_clicked);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CSelectShareContent::slotOnLanguageChanged);
    for (QWidget *w : {static_cast<QWidget *>(m_pHelp), static_cast<QWidget *>(m_pHighFpsHelp),
                       static_cast<QWidget *>(m_pWhiteList)})
        w->installEventFilter(this);
    const auto os = COperatingSystem::instance()->getOSType();
    if (os != COperatingSystem::UOS && os != COperatingSystem::NFS_China) {
        m_pHelp->setCursor(Qt::PointingHandCursor);
        m_pHighFpsHelp->setCursor(Qt::PointingHandCursor);
    }
    retranslateUi();
    updatePaging();
}

CSelectShareContent::~CSelectShareContent()
{
    delete m_pSoundTip;
    delete m_pFluencyTip;
    delete m_pWhiteListTip;
}

// Builds title bar, body and tool bar from top to bottom. Style sheet rules can address the
// widgets by object name, so a rename has to be matched there. applySizes comes last because it
// touches widgets from all three parts.
void CSelectShareContent::setupUi()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    m_pTitlebar = new QFrame(this);
    m_pTitlebar->setObjectName(QStringLiteral("Titlebar"));
    auto *title = new QHBoxLayout(m_pTitlebar);
    title->setContentsMargins(16, 0, 8, 0);
    m_pTitleName = new QLabel(m_pTitlebar);
    m_pTitleName->setObjectName(QStringLiteral("titleName"));
    title->addWidget(m_pTitleName);
    m_pWhiteListWidget = new QWidget(m_pTitlebar);
    m_pWhiteListWidget->setObjectName(QStringLiteral("widget_Whitelist"));
    auto *wl = new QHBoxLayout(m_pWhiteListWidget);
    wl->setContentsMargins(4, 0, 0, 0);
    m_pWhiteList = new QPushButton(m_pWhiteListWidget);
    m_pWhiteList->setObjectName(QStringLiteral("pBtWhitelist"));
    wl->addWidget(m_pWhiteList);
    title->addWidget(m_pWhiteListWidget);
    title->addStretch();
    m_pClose = new QPushButton(m_pTitlebar);
    m_pClose->setObjectName(QStringLiteral("close"));
    title->addWidget(m_pClose);
    root->addWidget(m_pTitlebar);

    auto *body = new QVBoxLayout();
    body->setContentsMargins(21, 12, 21, 0);
    body->setSpacing(8);
    m_pDesktopTips = new QLabel(this);
    m_pDesktopTips->setObjectName(QStringLiteral("desktoptips"));
    body->addWidget(m_pDesktopTips);
    m_pDesktop = new CWidgetContents(this);
    m_pDesktop->setObjectName(QStringLiteral("desktopwidget"));
    body->addWidget(m_pDesktop);
    auto *windowRow = new QHBoxLayout();
    m_pWindowTips = new QLabel(this);
    m_pWindowTips->setObjectName(QStringLiteral("windowtips"));
    windowRow->addWidget(m_pWindowTips);
    windowRow->addStretch();
    m_pPrePage = new QPushButton(this);
    m_pPrePage->setObjectName(QStringLiteral("pBt_prePage"));
    m_pPageTips = new QLabel(QStringLiteral("0/0"), this);
    m_pPageTips->setObjectName(QStringLiteral("pagetips"));
    m_pNextPage = new QPushButton(this);
    m_pNextPage->setObjectName(QStringLiteral("pBt_nexPage"));
    windowRow->addWidget(m_pPrePage);
    windowRow->addWidget(m_pPageTips);
    windowRow->addWidget(m_pNextPage);
    body->addLayout(windowRow);
    m_pStacked = new CStackedWidgetContents(this);
    m_pStacked->setObjectName(QStringLiteral("stackedWidget"));
    body->addWidget(m_pStacked);
    body->addStretch();
    root->addLayout(body, 1);

    m_pToolbar = new QWidget(this);
    m_pToolbar->setObjectName(QStringLiteral("toolbar"));
    auto *bar = new QHBoxLayout(m_pToolbar);
    bar->setContentsMargins(21, 0, 21, 0);
    m_pShareSound = new QCheckBox(m_pToolbar);
    m_pShareSound->setObjectName(QStringLiteral("cBshareSound"));
    m_pHelp = new QPushButton(m_pToolbar);
    m_pHelp->setObjectName(QStringLiteral("pBtHelp"));
    m_pHighFps = new QCheckBox(m_pToolbar);
    m_pHighFps->setObjectName(QStringLiteral("m_pChkBoxContentHighFPS"));
    m_pHighFpsHelp = new QPushButton(m_pToolbar);
    m_pHighFpsHelp->setObjectName(QStringLiteral("m_pChkBoxContentHighFPSHelp"));
    m_pErrorTip = new QLabel(m_pToolbar);
    m_pErrorTip->setObjectName(QStringLiteral("errorTip"));
    m_pErrorTip->hide();
    m_pShare = new QPushButton(m_pToolbar);
    m_pShare->setObjectName(QStringLiteral("pBtShare"));
    bar->addWidget(m_pShareSound);
    bar->addWidget(m_pHelp);
    bar->addSpacing(16);
    bar->addWidget(m_pHighFps);
    bar->addWidget(m_pHighFpsHelp);
    bar->addStretch();
    bar->addWidget(m_pErrorTip);
    bar->addSpacing(12);
    bar->addWidget(m_pShare);
    root->addWidget(m_pToolbar);
    applySizes(1.0);
}

// Scales each base size and cuts off fractions: at 1.5 the dialog becomes 1140 x 915 and the share
// button 144 x 48. The tile widths of a row are added up before scaling, so rounding happens once
// and not per tile. The desktop page gets the height of one row, the window pages that of two.
void CSelectShareContent::applySizes(double scale)
{
    auto px = [scale](int v) { return static_cast<int>(v * scale); };
    setFixedSize(px(kBaseWidth), px(kBaseHeight));
    m_pTitlebar->setFixedHeight(px(40));
    m_pTitleName->setFixedHeight(px(28));
    m_pWhiteList->setFixedSize(px(16), px(16));
    m_pClose->setFixedSize(px(28), px(28));
    const int gridWidth = px(CWidgetContents::kColumns * (CWidgetContents::kTileWidth + 10));
    m_pDesktop->setFixedSize(gridWidth, px(CWidgetContents::kTileHeight + 6));
    m_pStacked->setFixedSize(gridWidth, px(2 * (CWidgetContents::kTileHeight + 6)));
    m_pPrePage->setFixedSize(px(24), px(24));
    m_pNextPage->setFixedSize(px(24), px(24));
    m_pHelp->setFixedSize(px(16), px(16));
    m_pHighFpsHelp->setFixedSize(px(16), px(16));
    m_pShare->setFixedSize(px(96), px(32));
    m_pToolbar->setFixedHeight(px(64));
}

// The bubble texts are not set here because eventFilter sets them at each hover, in the language
// then active.
void CSelectShareContent::retranslateUi()
{
    m_pTitleName->setText(tr("Choose to share content"));
    m_pDesktopTips->setText(tr("Desktop"));
    m_pWindowTips->setText(tr("App window"));
    m_pShareSound->setText(tr("Share Computer Sound"));
    m_pHighFps->setText(tr("Preferred Fluency"));
    m_pShare->setText(tr("Share"));
}

void CSelectShareContent::slotOnLanguageChanged()
{
    retranslateUi();
    setWindowTitle(views::CUiEnvironment::productName());
}

void CSelectShareContent::setContentSourceList(const std::vector<zv::engine::ZVContentSourceInfo *> &list)
{
    m_pErrorTip->hide();
    m_pDesktop->setContentSourceList(list, 0, nullptr);
    // Bit value 2 decides whether a whiteboard is offered: mode 3 adds the tile, mode 1 does not.
    // on_pBtShare_clicked tests the same bit again, so change both together.
    if (m_pControl->contentSupportedMode() & 2)
        m_pDesktop->addWhiteBoardTile();
    m_pDesktop->loadIcons();
    m_pStacked->setContentSourceList(list, 1, this);
    if (!m_pDesktop->tiles().isEmpty())
        m_pDesktop->selectIndex(0);
    // Called directly, not by a page's signal, to bring the check boxes in line with the current
    // selection.
    slot_contentSelected();
}

void CSelectShareContent::updateContentsScale()
{
    const double scale = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    m_pDesktop->setScale(scale);
    m_pStacked->setScale(scale);
}

void CSelectShareContent::setShareSoundChecked(bool checked)
{
    m_pShareSound->setChecked(checked);
}

void CSelectShareContent::setContentHighFPSChecked(bool checked)
{
    m_pHighFps->setChecked(checked);
}

// Uses sender() to tell which page was touched and clears the other. This matters because
// on_pBtShare_clicked asks the desktop page first, so a tile left selected there would win over a
// chosen window. The options are unchecked and locked for the whiteboard; picking something else
// unlocks them but does not restore the old ticks.
void CSelectShareContent::slot_contentSelected()
{
    if (sender() == m_pDesktop)
        m_pStacked->clearSelection();
    else if (sender() == m_pStacked)
        m_pDesktop->setSelectedSub(nullptr);
    CWidgetContentSub *desktop = m_pDesktop->currentSelectedSub();
    if (desktop && desktop->isWhiteBoard()) {
        qInfo() << "whiteboard selected";
        m_pShareSound->setChecked(false);
        m_pShareSound->setEnabled(false);
        m_pHighFps->setChecked(false);
        m_pHighFps->setEnabled(false);
    } else {
        qInfo() << "non whiteboard selected";
        m_pShareSound->setEnabled(true);
        m_pHighFps->setEnabled(true);
    }
}

void CSelectShareContent::showError(const QString &text)
{
    qWarning() << "share failed:" << text;
    m_pErrorTip->setText(text);
    m_pErrorTip->show();
}

// Works in a fixed order for screens and windows: options, screen index, stop the current content,
// set the source, send. Each refusal by the engine shows an error and returns before close(), so
// the dialog stays open for another try.
void CSelectShareContent::on_pBtShare_clicked()
{
    CZVSdkManager *engine = CZVSdkManager::instance();
    m_pErrorTip->hide();
    engine->enableContentAudio(m_pShareSound->isChecked());
    engine->enableContentHighFPS(m_pHighFps->isChecked());
    // Index 0 goes out first as the default. A window or a matched screen sends its own index
    // afterwards; for the whiteboard, or a screen whose name matches nothing, the 0 stands.
    emit sigSelectedScreen4LocalContent(0);

    CWidgetContentSub *tile = m_pDesktop->currentSelectedSub();
    if (!tile) {
        tile = m_pStacked->currentSelectedSub();
        if (!tile) {
            qWarning() << "nothing selected to share";
            return;
        }
        // indexOf gives -1 when the screen is not in the list, and qMax turns that into 0.
        emit sigSelectedScreen4LocalContent(
            qMax(0, QGuiApplication::screens().indexOf(const_cast<CSelectShareContent *>(this)->getDisplayScreen())));
        // The old content is stopped before the new source is tried, and nothing here starts it
        // again if the engine refuses.
        m_pControl->stopCurrentContent(true);
        zv::engine::ZVContentSourceInfo copy = tile->contentSourceInfo();
        // keepRatio is set on a copy, so the tile's own record, which setContentSourceInfo
        // receives below, stays as it was.
        copy.keepRatio = true;
        if (!engine->setLocalContentSource(copy)) {
            showError(tr("This window cannot be shared. Please choose another one."));
            return;
        }
    } else if (tile->isWhiteBoard()) {
        // This branch sends through sendWhiteBoard and returns early, so neither sendContent nor
        // setContentSourceInfo runs for a whiteboard.
        m_pControl->stopCurrentContent(true);
        if (m_pControl->contentSupportedMode() & 2) {
            if (!engine->sendWhiteBoard(2)) {
                showError(tr("The whiteboard could not be shared. Please try again."));
                return;
            }
        } else {
            qWarning() << "do not send white board for non interactive mode";
        }
        qInfo() << "share content whiteboard";
        close();
        return;
    } else {
        // A screen tile is matched to a QScreen by its title: if it equals the trimmed name of the
        // second screen, index 1 is emitted.
        const QString name = sourceTitle(tile->contentSourceInfo());
        const QList<QScreen *> screens = QGuiApplication::screens();
        for (int i = 0; i < screens.size(); ++i) {
            if (screens.at(i)->name().trimmed() == name) {
                emit sigSelectedScreen4LocalContent(i);
                break;
            }
        }
        m_pControl->stopCurrentContent(true);
        if (!engine->setLocalContentSource(tile->contentSourceInfo())) {
            showError(tr("This screen cannot be shared. Please choose another one."));
            return;
        }
    }
    qInfo() << "share content window id:" << tile->contentSourceInfo().windowId;
    if (!engine->sendContent()) {
        showError(tr("Sharing could not start. Please try again."));
        return;
    }
    // Recorded only after the engine accepted the content, so a failed attempt does not overwrite
    // the stored source. By default CRegionBoard uses the same control and reads the id of the
    // window it stands behind from this record.
    m_pControl->setContentSourceInfo(tile->contentSourceInfo());
    close();
}

// With no pages the label reads 0/0; on the first of three it reads 1/3, since the index starts at
// 0. Below two pages the controls are hidden and the button styles emptied.
void CSelectShareContent::updatePaging()
{
    const int pages = m_pStacked->pageCount();
    m_pPageTips->setText(QStringLiteral("%1/%2").arg(pages ? m_pStacked->currentIndex() + 1 : 0).arg(pages));
    const bool paging = pages >= 2;
    m_pPrePage->setVisible(paging);
    m_pPageTips->setVisible(paging);
    m_pNextPage->setVisible(paging);
    m_pPrePage->setStyleSheet(paging ? pageButtonStyle(QStringLiteral("left"), QStringLiteral("nomarl")) : QString());
    m_pNextPage->setStyleSheet(paging ? pageButtonStyle(QStringLiteral("right"), QStringLiteral("normal")) : QString());
}

// Driven by the pages' signal, not by the button's click: bflag decides whether the button can be
// pressed, and the label is recomputed with it. slot_nextPage mirrors this.
void CSelectShareContent::slot_prePage(bool bflag)
{
    m_pPrePage->setEnabled(bflag);
    updatePaging();
}

void CSelectShareContent::slot_nextPage(bool bflag)
{
    m_pNextPage->setEnabled(bflag);
    updatePaging();
}

void CSelectShareContent::slot_pBt_prePage_clicked()
{
    m_pStacked->prePage();
}

void CSelectShareContent::slot_pBt_nexPage_clicked()
{
    m_pStacked->nextPage();
}

// row must be the button's parent, since button->pos() is relative to it. Adding the dialog's x()
// and y() gives screen coordinates when the dialog is a top-level window. adjustSize runs first
// because the position depends on the bubble's size: a bubble 200 wide starts 92 pixels left of a
// button 16 wide, which centres it.
void CSelectShareContent::showBubble(CArrowWidget *bubble, QWidget *button, bool above, QWidget *row)
{
    bubble->adjustSize();
    const QPoint at = row->mapTo(this, button->pos());
    const int x = this->x() + at.x() - (bubble->width() - button->width()) / 2;
    const int y = above ? this->y() + at.y() - bubble->height() : this->y() + at.y() + bubble->height();
    bubble->move(x, y);
    bubble->show();
}

// Entering a help button sets the text and shows its bubble, leaving hides it. Returning true
// keeps these events from the button itself; events not handled here go on to the base class's
// filter.
bool CSelectShareContent::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Enter || type == QEvent::Leave) {
        const bool enter = type == QEvent::Enter;
        if (watched == m_pHelp) {
            m_pSoundTip->setText(tr("Other participants will be able to hear the audio being played on your computer"));
            enter ? showBubble(m_pSoundTip, m_pHelp, true, m_pToolbar) : m_pSoundTip->hide();
            return true;
        }
        if (watched == m_pHighFpsHelp) {
            m_pFluencyTip->setText(tr("Ensure shared content fluency first"));
            enter ? showBubble(m_pFluencyTip, m_pHighFpsHelp, true, m_pToolbar) : m_pFluencyTip->hide();
            return true;
        }
        if (watched == m_pWhiteList) {
            m_pWhiteListTip->setText(tr("Some content sources are restricted by administrator."));
            enter ? showBubble(m_pWhiteListTip, m_pWhiteList, false, m_pWhiteListWidget) : m_pWhiteListTip->hide();
            return true;
        }
    }
    // A bubble that loses activation is hidden even if no Leave event reaches its button, so it
    // does not stay over other windows.
    if (type == QEvent::WindowDeactivate) {
        for (CArrowWidget *bubble : {m_pSoundTip, m_pFluencyTip, m_pWhiteListTip}) {
            if (watched == bubble) {
                if (!bubble->isHidden())
                    bubble->hide();
                return true;
            }
        }
    }
    return CBaseScaleDlg::eventFilter(watched, event);
}

// Fixed sizes do not follow the scale by themselves, so the dialog's own and those of both pages
// are redone here. The frameless window has no system title bar, so m_pTitlebar is registered as
// the part to drag it by.
void CSelectShareContent::onScreenChanged()
{
    const double scale = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    setStyleSheet(QString());
    loadStyleSheet(QStringLiteral(":/resources/qss/select-share-content.qss"));
    applySizes(scale);
    updateContentsScale();
    setDragWidget(m_pTitlebar);
}

// The dialog is reused, so the white-list restriction is read and the window centred at each
// showing, not once in the constructor.
void CSelectShareContent::showEvent(QShowEvent *event)
{
    CBaseScaleDlg::showEvent(event);
    m_pWhiteListWidget->setVisible(m_pControl->whiteListRestricted());
    centerWindowOnScreen();
}

// The close button and a successful share both end up here through close(). As the event is
// ignored, the dialog stays visible until a receiver of sigClose hides it.
void CSelectShareContent::closeEvent(QCloseEvent *event)
{
    // The toolbar keeps one picker and hides it: closing never destroys it.
    event->ignore();
    emit sigClose();
}

} // namespace views
} // namespace zv_app

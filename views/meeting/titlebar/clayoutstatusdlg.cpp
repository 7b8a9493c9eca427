/*
 * Shows a small strip of meeting facts over the video: recording, live streaming, who is speaking,
 * and a label that cancels the pinned video. Each setter stores its fact, shows or hides the
 * matching area and then has updateAreaMask fit the window's shape to what is left. hasContent
 * answers from the stored facts; the strip does not show or hide itself as a whole. setScale turns
 * a scale into a fixed DPI, which onScreenChanged holds on to and applyPendingScale catches up
 * with when the strip is shown. A language change rebuilds the texts from the stored state.
 */
#include "views/meeting/titlebar/clayoutstatusdlg.h"

#include "views/base/cownedwindowstacking.h"
#include "views/base/cwidgetutils.h"

#include "custom_controls/cclickedlabel.h"
#include "helpers/cgeneralutils.h"
#include "models/settings/clinguist.h"
#include "helpers/coperatingsystem.h"
#include "views/base/cuienvironment.h"
#include "views/meeting/titlebar/recanimationlabel.h"
#include "views/meeting/titlebar/titlebarresources.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

using zv_app::custom_controls::CClickedLabel;

namespace zv_app {
namespace views {

namespace {

// Makes one named area with a horizontal row inside. The left margin also selects the spacing: 10,
// used by the pinned-video area, gives 0, and the 8 of the other areas gives 4.
QWidget *area(QWidget *parent, const char *name, const char *layoutName, int left, int right)
{
    auto *wgt = new QWidget(parent);
    wgt->setObjectName(QLatin1String(name));
    auto *layout = new QHBoxLayout(wgt);
    layout->setObjectName(QLatin1String(layoutName));
    layout->setSpacing(left == 10 ? 0 : 4);
    layout->setContentsMargins(left, 0, right, 0);
    return wgt;
}

// Constructing the layout with its owner installs it there, so the caller only adds items.
QHBoxLayout *row(QWidget *owner, const char *name, int spacing)
{
    auto *layout = new QHBoxLayout(owner);
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(spacing);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace

// Builds the widgets first, because the setters and connections below use them, then sets the
// window kind for the platform and starts with every area hidden.
CLayoutStatusDlg::CLayoutStatusDlg(QWidget *parent)
    : CBaseScaleDlg(parent, true)
{
    initTitlebarResources();
    setupUi();
    // Above the banner, the cells' overlays and the prompts that share its owner.
    COwnedWindowStacking::keepAboveSiblings(this);
    m_bCenterOnFirstShow = false;
    if (CUiEnvironment::osType() == helpers::COperatingSystem::Windows) {
        // Floats over a manager whose video the engine draws into native windows.
        setAttribute(Qt::WA_TranslucentBackground);
        // Here the flags are added to the existing ones, while the other branch replaces them all.
        // Qt needs a frameless window for a translucent background on Windows, so this flag and
        // the attribute above belong together.
        setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint);
    } else {
        // On the Linux desktops its owner makes it a splash-kind window of its own, laid over the video.
        setWindowFlags(Qt::FramelessWindowHint);
    }
    // The three facts are reset directly instead of through their setters, so the mask is worked
    // out once, by setSpeakerName below.
    m_bRecording = false;
    m_bLiveOn = false;
    m_bPinnedVideo = false;
    m_pWgtRecordArea->hide();
    m_pWgtLiveArea->hide();
    m_pWgtCancelPinnedVideoArea->hide();
    // An empty name hides the speaker area, so hasContent starts out false.
    setSpeakerName(QString());
    connect(m_pLblCancelPinnedVideo, &CClickedLabel::clicked, this, &CLayoutStatusDlg::slotOnCancelPinnedVideoClicked);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CLayoutStatusDlg::slotOnLanguageChanged);
}

CLayoutStatusDlg::~CLayoutStatusDlg() = default;

void CLayoutStatusDlg::setupUi()
{
    setObjectName(QStringLiteral("CLayoutStatusDlg"));
    resize(400, 72);
    auto *vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(8);
    vertical->setContentsMargins(0, 0, 0, 0);

    auto *up = new QWidget(this);
    up->setObjectName(QStringLiteral("horizontalWidget_up"));
    vertical->addWidget(up);
    QHBoxLayout *upRow = row(up, "horizontalLayout", 4);

    m_pWgtRecordArea = area(up, "m_pWgtRecordArea", "horizontalLayout_3", 8, 8);
    m_pLblRecordImage = new RecAnimationLabel(m_pWgtRecordArea);
    m_pLblRecordImage->setObjectName(QStringLiteral("m_pLblRecordImage"));
    m_pLblRecordImage->setFixedSize(16, 16);
    m_pLblRecordText = new QLabel(m_pWgtRecordArea);
    m_pLblRecordText->setObjectName(QStringLiteral("m_pLblRecordText"));
    m_pLblRecordText->setAlignment(Qt::AlignCenter);
    m_pWgtRecordArea->layout()->addWidget(m_pLblRecordImage);
    m_pWgtRecordArea->layout()->addWidget(m_pLblRecordText);
    upRow->addWidget(m_pWgtRecordArea);

    m_pWgtLiveArea = area(up, "m_pWgtLiveArea", "horizontalLayout_6", 8, 8);
    m_pLblLiveImage = new QLabel(m_pWgtLiveArea);
    m_pLblLiveImage->setObjectName(QStringLiteral("m_pLblLiveImage"));
    m_pLblLiveImage->setFixedSize(32, 16);
    m_pLblLiveText = new QLabel(m_pWgtLiveArea);
    m_pLblLiveText->setObjectName(QStringLiteral("m_pLblLiveText"));
    m_pLblLiveText->setAlignment(Qt::AlignCenter);
    m_pWgtLiveArea->layout()->addWidget(m_pLblLiveImage);
    m_pWgtLiveArea->layout()->addWidget(m_pLblLiveText);
    upRow->addWidget(m_pWgtLiveArea);

    m_pWgtSpeakerPromptArea = area(up, "m_pWgtSpeakerPromptArea", "horizontalLayout_5", 8, 8);
    m_pLblSpeakerImage = new QLabel(m_pWgtSpeakerPromptArea);
    m_pLblSpeakerImage->setObjectName(QStringLiteral("m_pLblSpeakerImage"));
    m_pLblSpeakerImage->setFixedSize(16, 16);
    m_pLblSpeaker = new QLabel(m_pWgtSpeakerPromptArea);
    m_pLblSpeaker->setObjectName(QStringLiteral("m_pLblSpeaker"));
    m_pWgtSpeakerPromptArea->layout()->addWidget(m_pLblSpeakerImage);
    m_pWgtSpeakerPromptArea->layout()->addWidget(m_pLblSpeaker);
    upRow->addWidget(m_pWgtSpeakerPromptArea);
    // The expanding spacer takes the spare width, which keeps the visible areas together on the
    // left.
    upRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    auto *down = new QWidget(this);
    down->setObjectName(QStringLiteral("horizontalWidget_down"));
    vertical->addWidget(down);
    QHBoxLayout *downRow = row(down, "horizontalLayout_2", 0);
    m_pWgtCancelPinnedVideoArea = area(down, "m_pWgtCancelPinnedVideoArea", "horizontalLayout_4", 10, 10);
    m_pLblCancelPinnedVideo = new CClickedLabel(m_pWgtCancelPinnedVideoArea);
    m_pLblCancelPinnedVideo->setObjectName(QStringLiteral("m_pLblCancelPinnedVideo"));
    m_pLblCancelPinnedVideo->setAlignment(Qt::AlignCenter);
    m_pLblCancelPinnedVideo->setCursor(Qt::PointingHandCursor);
    m_pWgtCancelPinnedVideoArea->layout()->addWidget(m_pLblCancelPinnedVideo);
    downRow->addWidget(m_pWgtCancelPinnedVideoArea);
    downRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Needs every label to exist, so it stays at the end.
    retranslateUi();
}

// Sets the fixed texts only. The speaker text depends on a name and is rebuilt by setSpeakerName.
void CLayoutStatusDlg::retranslateUi()
{
    setWindowTitle(CUiEnvironment::productName());
    m_pLblRecordText->setText(tr("Recording"));
    m_pLblLiveText->setText(tr("Live On"));
    m_pLblCancelPinnedVideo->setText(tr("Cancel pinned video"));
}

void CLayoutStatusDlg::setRecording(bool on)
{
    m_bRecording = on;
    m_pWgtRecordArea->setVisible(on);
    // The mask follows from which areas are visible, so it is updated after the change of
    // visibility, here and in the other setters.
    updateAreaMask();
}

void CLayoutStatusDlg::setLiveOn(bool on)
{
    m_bLiveOn = on;
    m_pWgtLiveArea->setVisible(on);
    updateAreaMask();
}

void CLayoutStatusDlg::setCancelPinnedVideoVisible(bool on)
{
    m_bPinnedVideo = on;
    m_pWgtCancelPinnedVideoArea->setVisible(on);
    updateAreaMask();
}

// Keeps the bare name next to the finished text, so that the text can be built again in another
// language. An empty name still fills the label, but the area is hidden and speakerText returns an
// empty string.
void CLayoutStatusDlg::setSpeakerName(const QString &name)
{
    m_strSpeakerName = name;
    m_pLblSpeaker->setText(tr("%1 is speaking").arg(name));
    m_pWgtSpeakerPromptArea->setVisible(!helpers::CGeneralUtils::isNullOrEmpty(name));
    updateAreaMask();
}

QString CLayoutStatusDlg::speakerText() const
{
    // isHidden looks at the area's own flag, so the text is also returned while the strip itself
    // is not on screen.
    return m_pWgtSpeakerPromptArea->isHidden() ? QString() : m_pLblSpeaker->text();
}

bool CLayoutStatusDlg::hasContent() const
{
    return m_bRecording || m_bLiveOn || m_bPinnedVideo || !helpers::CGeneralUtils::isNullOrEmpty(m_strSpeakerName);
}

// Only the left button cancels the pinned video; other buttons and a null event are ignored. The
// area stays visible until setCancelPinnedVideoVisible(false) is called.
void CLayoutStatusDlg::slotOnCancelPinnedVideoClicked(QMouseEvent *event)
{
    if (event && event->button() == Qt::LeftButton)
        emit sigCancelPinnedVideoClicked();
}

void CLayoutStatusDlg::slotOnLanguageChanged()
{
    retranslateUi();
    // The translated pattern contains the name, so passing the stored name through the setter
    // again renews the text.
    setSpeakerName(m_strSpeakerName);
}

void CLayoutStatusDlg::setScale(double scale)
{
    // 96 DPI stands for a scale of 1.0, and adding 0.5 rounds to the nearest whole number: 1.25
    // gives 120, 1.33 gives 127.68 and so 128. A scale of zero or less counts as 1.0.
    m_uiFixedDpi = static_cast<unsigned int>(96 * (scale > 0 ? scale : 1.0) + 0.5);
    updateDpi(m_uiFixedDpi);
}

// Once setScale has fixed a DPI, a differing screen DPI is overruled. With 120 fixed and 144
// current, the current value goes back to 120, the factor to 1.25, and the method returns without
// restyling. If the two agree, or nothing is fixed, the style sheet is loaded again and the layout
// scaled.
void CLayoutStatusDlg::onScreenChanged()
{
    if (m_uiFixedDpi != 0 && m_uiCurrentDpi != m_uiFixedDpi) {
        m_uiCurrentDpi = m_uiFixedDpi;
        m_dScaleFactor = m_uiFixedDpi / 96.0;
        return;
    }
    setStyleSheet(QString());
    loadStyleSheet(QStringLiteral(":/resources/qss/layout-status-dlg.qss"));
    m_layoutRecorder.applyScale(m_dScaleFactor, this);
}

// Brings the layout to the current factor if the recorder is still at another one, as can happen
// after the early return in onScreenChanged. When they already match, nothing is done.
void CLayoutStatusDlg::applyPendingScale()
{
    if (m_dScaleFactor > 0 && !qFuzzyCompare(m_layoutRecorder.scale(), m_dScaleFactor))
        m_layoutRecorder.applyScale(m_dScaleFactor, this);
}

void CLayoutStatusDlg::showEvent(QShowEvent *event)
{
    // The order matters: the base size is recorded before this handler scales anything, and the
    // mask comes last because scaling moves and resizes the areas.
    m_layoutRecorder.recordBaseSize(width(), height(), this);
    CBaseScaleDlg::showEvent(event);
    applyPendingScale();
    updateAreaMask();
}

void CLayoutStatusDlg::resizeEvent(QResizeEvent *event)
{
    CBaseScaleDlg::resizeEvent(event);
    // The areas may have moved with the new size, so the old mask would cut the strip in the wrong
    // places.
    updateAreaMask();
}

void CLayoutStatusDlg::updateAreaMask()
{
    // On Windows the strip is see-through; on the Linux desktops it is cut to the facts it shows, so the video
    // around them stays in sight with or without a compositor.
    if (CUiEnvironment::osType() == helpers::COperatingSystem::Windows)
        return;
    // All four areas are passed each time, whichever are showing. An area added to the strip has
    // to be listed here too, or the mask will not take it into account.
    CWidgetUtils::maskToAreas(this,
                              {m_pWgtRecordArea, m_pWgtLiveArea, m_pWgtSpeakerPromptArea, m_pWgtCancelPinnedVideoArea});
}

} // namespace views
} // namespace zv_app

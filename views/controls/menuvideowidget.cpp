/*
 * Builds a popup that lists the cameras above a button to the video settings and, if the
 * configuration allows it, one to the background settings. The constructor only prepares the
 * window; updateDevices reads the cameras and the configuration and creates the rows and buttons
 * in one pass. A clicked box reports its position, which devicemenu::select looks up in
 * m_vecCameras, while the two buttons emit a signal for the owner and hide the popup.
 */
#include "views/controls/menuvideowidget.h"

#include "views/controls/controlsresources.h"
#include "views/controls/devicemenulist.h"

#include "helpers/cappconfigutils.h"
#include "models/engine/czvsdkmanager.h"
#include "models/engine/enginetext.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyleOption>
#include <QVBoxLayout>
#include <QtDebug>

using namespace zv::engine;

namespace zv_app {
namespace views {

menuVideoWidget::menuVideoWidget(double scale, QWidget *parent)
    : CBaseScaleWgt(parent)
{
    initControlsResources();
    setObjectName(QStringLiteral("menuVideoWidget"));
    // Stays in force if updateDevices finds no SDK manager, since the camera in use is then not
    // read.
    m_cameraInUse.clear();
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::SubWindow);
    m_dScaleFactor = scale > 0 ? scale : 1.0;
    loadStyleSheet(QStringLiteral(":/resources/qss/menuvideowidget.qss"));
}

menuVideoWidget::~menuVideoWidget()
{
    qInfo() << "menuVideoWidget::~menuVideoWidget";
}

// For one call per popup: the widgets are created anew each time, and a widget that has a layout
// does not accept another through setLayout.
void menuVideoWidget::updateDevices()
{
    if (auto *manager = models::CZVSdkManager::instance()) {
        m_vecCameras = manager->getDevices(ZV_DEVICE_CAMERA);
        m_cameraInUse = manager->getDevice(ZV_DEVICE_CAMERA);
    }
    auto *config = helpers::CAppConfigUtils::instance();
    // Without a configuration object the background entry is left out, just as when the feature is
    // off.
    const bool background = config && config->getEnableVirtualBackground();
    const double s = m_dScaleFactor;
    m_line = new QFrame(this);
    m_line->setObjectName(QStringLiteral("m_line"));
    m_line->setFrameShape(QFrame::HLine);
    m_line->setFrameShadow(QFrame::Sunken);
    m_line->setFixedHeight(1);
    m_showVideoSets = new QPushButton(tr("Video Setting"), this);
    m_showVideoSets->setObjectName(QStringLiteral("m_showVideoSets"));
    if (background) {
        m_showBackgroundSets = new QPushButton(tr("Background"), this);
        m_showBackgroundSets->setObjectName(QStringLiteral("m_showBackgroundSets"));
    }
    // m_showBackgroundSets is still null when the feature is off, so the loop has to skip it. At a
    // scale of 1.5 both buttons get a minimum width of 195 and a height of 48.
    for (QPushButton *button : {m_showVideoSets, m_showBackgroundSets}) {
        if (!button)
            continue;
        button->setMinimumWidth(int(130 * s));
        button->setFixedHeight(int(32 * s));
        button->setCursor(Qt::PointingHandCursor);
    }
    m_spacer = new QSpacerItem(20, 0);
    m_vLayout = new QVBoxLayout;
    m_vLayout->setSpacing(0);
    m_vLayout->setContentsMargins(0, 0, 0, int(4 * s));
    // With no camera the title, the boxes and the click connection are all left out, and the popup
    // holds just its buttons.
    if (!m_vecCameras.empty()) {
        auto *label = new QLabel(tr("Select Camera"), this);
        label->setObjectName(QStringLiteral("m_labelTitle"));
        label->setMinimumWidth(int(130 * s));
        label->setFixedHeight(int(24 * s));
        m_vLayout->addWidget(label);
        // Cameras go by their own names; only microphones and speakers have a system default entry.
        std::vector<QString> labels;
        for (const ZVDevice &device : m_vecCameras)
            labels.push_back(models::engineText(device.name));
        // The button ids are indexes into m_vecCameras, so the vector must not be reordered or
        // refilled while these boxes exist.
        devicemenu::addBoxes(this, m_vLayout, &m_cameraGroup, m_vecCameras, m_cameraInUse, s, labels);
        connect(&m_cameraGroup, &QButtonGroup::idClicked, this, &menuVideoWidget::slot_checked_cam);
    }
    m_vLayout->addWidget(m_line);
    // Hidden, the line takes no room between the cameras and the buttons.
    m_line->hide();
    m_vLayout->addWidget(m_showVideoSets);
    if (m_showBackgroundSets)
        m_vLayout->addWidget(m_showBackgroundSets);
    m_vLayout->addSpacerItem(m_spacer);
    setLayout(m_vLayout);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setMinimumWidth(int(130 * s));
    setMinimumHeight(int(42 * s));
    connect(m_showVideoSets, &QPushButton::clicked, this, &menuVideoWidget::slot_clicked_showsets);
    if (m_showBackgroundSets)
        connect(m_showBackgroundSets, &QPushButton::clicked, this, &menuVideoWidget::slot_clicked_showBackgroundSets);
    // The rows decide the size; a window's adjustSize would cap it to a share of the screen.
    resize(sizeHint());
}

// m_cameraInUse is passed by reference: after a switch it holds the camera the engine reports,
// which need not be the one clicked.
void menuVideoWidget::slot_checked_cam(int nId)
{
    devicemenu::select(ZV_DEVICE_CAMERA, nId, &m_cameraGroup, m_vecCameras, m_cameraInUse);
}

void menuVideoWidget::slot_clicked_showsets()
{
    emit sigShowVideoSetting();
    hide();
}

// The signal goes out first, so directly connected receivers run while the popup is still visible.
void menuVideoWidget::slot_clicked_showBackgroundSets()
{
    emit sigShowBackgroundSetting();
    hide();
}

// Draws the style sheet's box for this class, which Qt leaves to the subclass once it has its own
// paintEvent.
void menuVideoWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

} // namespace views
} // namespace zv_app

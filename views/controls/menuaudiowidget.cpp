/*
 * Builds a popup that lists the microphones and the speakers separately and ends with a button to
 * the audio settings. The constructor prepares the window without rows; updateDevices then copies
 * the engine's lists and the devices in use into members, and addList turns each list into a title
 * and check boxes. A click comes back to a slot as the box's position, which devicemenu::select
 * looks up in the stored list, so that list must keep the order of the rows.
 */
#include "views/controls/menuaudiowidget.h"

#include "views/controls/controlsresources.h"
#include "views/controls/devicemenulist.h"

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

menuAudioWidget::menuAudioWidget(double scale, QWidget *parent)
    : CBaseScaleWgt(parent)
{
    initControlsResources();
    setObjectName(QStringLiteral("menuAudioWidget"));
    // updateDevices overwrites these two only when there is an SDK manager, so they need a defined
    // value before that.
    m_micInUse.clear();
    m_speakerInUse.clear();
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::SubWindow);
    m_dScaleFactor = scale > 0 ? scale : 1.0;
    loadStyleSheet(QStringLiteral(":/resources/qss/menuaudiowidget.qss"));
}

menuAudioWidget::~menuAudioWidget()
{
    qInfo() << "menuAudioWidget::~menuAudioWidget";
}

// The name is compared before any translation. A microphone named "System Default Microphone" with
// the desc "USB Mic" becomes "System Default(USB Mic)" in an English interface. For other kinds
// systemDefault is null and the name is returned as it is.
QString menuAudioWidget::deviceLabel(const ZVDevice &device, ZV_DEVICE_TYPE kind)
{
    const QString name = models::engineText(device.name);
    const char *systemDefault = kind == ZV_DEVICE_MICROPHONE ? "System Default Microphone"
                                : kind == ZV_DEVICE_SPEAKER  ? "System Default Speaker"
                                                             : nullptr;
    if (systemDefault && name == QLatin1String(systemDefault))
        return tr("System Default") + QLatin1Char('(') + models::engineText(device.desc) + QLatin1Char(')');
    return name;
}

// Each run creates new widgets and a new layout, and Qt refuses a second layout on a widget that
// has one, so a popup can be filled once only.
void menuAudioWidget::updateDevices()
{
    auto *manager = models::CZVSdkManager::instance();
    if (manager) {
        m_vecMics = manager->getDevices(ZV_DEVICE_MICROPHONE);
        m_micInUse = manager->getDevice(ZV_DEVICE_MICROPHONE);
        m_vecSpeakers = manager->getDevices(ZV_DEVICE_SPEAKER);
        m_speakerInUse = manager->getDevice(ZV_DEVICE_SPEAKER);
    }
    const double s = m_dScaleFactor;
    m_line = new QFrame(this);
    m_line->setObjectName(QStringLiteral("m_line"));
    m_line->setFrameShape(QFrame::HLine);
    m_line->setFrameShadow(QFrame::Sunken);
    m_line->setFixedHeight(1);
    m_showAudioSets = new QPushButton(tr("Audio Setting"), this);
    m_showAudioSets->setObjectName(QStringLiteral("m_showAudioSets"));
    // Scaled sizes are cut to whole pixels: at a factor of 1.25 the width is int(162.5) = 162 and
    // the height 40.
    m_showAudioSets->setMinimumWidth(int(130 * s));
    m_showAudioSets->setFixedHeight(int(32 * s));
    m_showAudioSets->setCursor(Qt::PointingHandCursor);
    m_spacer = new QSpacerItem(20, 0);
    m_vLayout = new QVBoxLayout;
    m_vLayout->setSpacing(0);
    m_vLayout->setContentsMargins(0, 0, 0, int(4 * s));

    addList(tr("Select Microphone"), m_vecMics, m_micInUse, ZV_DEVICE_MICROPHONE, m_micGroup);
    // idClicked answers clicks, not setChecked, so the corrections made by showInUse do not lead
    // back into the slot.
    connect(&m_micGroup, &QButtonGroup::idClicked, this, &menuAudioWidget::slot_checked_mic);
    addList(tr("Select Speaker"), m_vecSpeakers, m_speakerInUse, ZV_DEVICE_SPEAKER, m_speakerGroup);
    connect(&m_speakerGroup, &QButtonGroup::idClicked, this, &menuAudioWidget::slot_checked_speaker);
    m_vLayout->addWidget(m_line);
    m_line->hide();
    m_vLayout->addWidget(m_showAudioSets);
    m_vLayout->addSpacerItem(m_spacer);
    setLayout(m_vLayout);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setMinimumWidth(int(130 * s));
    setMinimumHeight(int(42 * s));
    connect(m_showAudioSets, &QPushButton::clicked, this, &menuAudioWidget::slot_clicked_showsets);
    // The rows decide the size; a window's adjustSize would cap it to a share of the screen.
    resize(sizeHint());
}

// Needs m_vLayout to exist. An empty list leaves no title either, and labels must get one entry
// per device because addBoxes reads labels[i] for each of them.
void menuAudioWidget::addList(const QString &title, const std::vector<ZVDevice> &devices, const ZVDevice &inUse,
                              ZV_DEVICE_TYPE kind, QButtonGroup &group)
{
    if (devices.empty())
        return;
    const double s = m_dScaleFactor;
    auto *label = new QLabel(title, this);
    label->setObjectName(QStringLiteral("m_labelTitle"));
    label->setMinimumWidth(int(130 * s));
    label->setFixedHeight(int(24 * s));
    m_vLayout->addWidget(label);
    std::vector<QString> labels;
    for (const ZVDevice &device : devices)
        labels.push_back(deviceLabel(device, kind));
    devicemenu::addBoxes(this, m_vLayout, &group, devices, inUse, s, labels);
}

// select writes the engine's answer into m_micInUse, so micInUse() is right even when the engine
// kept the old device.
void menuAudioWidget::slot_checked_mic(int nId)
{
    devicemenu::select(ZV_DEVICE_MICROPHONE, nId, &m_micGroup, m_vecMics, m_micInUse);
}

void menuAudioWidget::slot_checked_speaker(int nId)
{
    devicemenu::select(ZV_DEVICE_SPEAKER, nId, &m_speakerGroup, m_vecSpeakers, m_speakerInUse);
}

// hide() is not a close, so WA_DeleteOnClose does not act here and the object outlives the click.
void menuAudioWidget::slot_clicked_showsets()
{
    emit sigShowAudioSetting();
    hide();
}

// With its own paintEvent a QWidget subclass must draw PE_Widget itself, or the style sheet's
// background and border do not appear.
void menuAudioWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

} // namespace views
} // namespace zv_app

/*
 * Shows the speaker volume as a slider, a number and a mute button, and keeps them in step with
 * the engine in both directions. User changes go through slot_setValue and slot_setMute, which
 * read the engine's record, alter one field and write it back. Engine events arrive in
 * slotVolumeChanged and reach the controls through showVolume, which blocks the slider's signals
 * so that nothing is echoed back. eventFilter adds groove clicks and wheel steps by changing the
 * slider value, so they take the same path as a drag.
 */
#include "views/controls/ccontrolvolumewidget.h"

#include "views/controls/controlsresources.h"

#include "models/engine/czvsdkmanager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyleOption>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <QWheelEvent>
#include <QtDebug>

using namespace zv::engine;

namespace zv_app {
namespace views {

namespace {
// The engine volume that slider position 100 stands for; both conversions must use it.
constexpr float kMaxEngineVolume = 1.2f;
}

CControlVolumeWidget::CControlVolumeWidget(double scale, QWidget *parent)
    : CBaseScaleWgt(parent)
{
    initControlsResources();
    setObjectName(QStringLiteral("CControlVolumeWidget"));
    // A zero or negative scale would collapse the fixed sizes below, so it is replaced by 1.0.
    m_dScaleFactor = scale > 0 ? scale : 1.0;
    const double s = m_dScaleFactor;
    // Closing the widget also deletes it, so a pointer to it must not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::SubWindow);

    m_mute = new QToolButton(this);
    m_mute->setObjectName(QStringLiteral("m_mute"));
    m_mute->setFixedSize(int(32 * s), int(32 * s));
    m_mute->setCheckable(true);
    m_mute->setChecked(true);
    m_mute->setCursor(Qt::PointingHandCursor);
    m_volume = new QSlider(Qt::Horizontal, this);
    m_volume->setObjectName(QStringLiteral("m_volume"));
    m_volume->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_volume->setRange(0, 100);
    // Zero steps keep the slider's own key, wheel and paging steps from moving the value;
    // eventFilter supplies the wheel and groove behaviour instead.
    m_volume->setSingleStep(0);
    m_volume->setPageStep(0);
    m_volume->setValue(10);
    m_volume->setCursor(Qt::PointingHandCursor);
    m_volume->installEventFilter(this);
    m_value = new QLabel(QStringLiteral("10"), this);
    m_value->setObjectName(QStringLiteral("m_value"));
    m_value->setAlignment(Qt::AlignCenter);
    m_value->setFixedSize(int(32 * s), int(32 * s));
    m_hLayout = new QHBoxLayout(this);
    m_hLayout->setSpacing(int(16 * s));
    m_hLayout->setContentsMargins(int(16 * s), int(12 * s), int(16 * s), int(12 * s));
    m_hLayout->addWidget(m_mute);
    m_hLayout->addWidget(m_volume);
    m_hLayout->addWidget(m_value);
    setFixedSize(int(352 * s), int(56 * s));

    // Connected after the starting value is set, so that building the widget does not write 10 to
    // the engine.
    connect(m_volume, &QSlider::valueChanged, this, &CControlVolumeWidget::slot_setValue);
    connect(m_mute, &QToolButton::clicked, this, &CControlVolumeWidget::slot_setMute);
    if (auto *manager = models::CZVSdkManager::instance())
        connect(manager, &models::CZVSdkManager::eventVolume, this, &CControlVolumeWidget::slotVolumeChanged);
    loadStyleSheet(QStringLiteral(":/resources/qss/controlvolumewidget.qss"));
}

CControlVolumeWidget::~CControlVolumeWidget() = default;

int CControlVolumeWidget::sliderValue(float volume)
{
    // Rounds to the nearest position and clamps: 0.6 gives 50, 0.5 gives 42, and 1.5 would give
    // 125 but becomes 100.
    return qBound(0, qRound(volume * 100 / kMaxEngineVolume), 100);
}

void CControlVolumeWidget::showVolume(bool muted, float volume)
{
    // Without the blocker, setValue would reach slot_setValue and write the rounded volume back:
    // 0.5 would return to the engine as 42 * 1.2 / 100 = 0.504. The label has to be set by hand
    // for the same reason.
    const QSignalBlocker blocker(m_volume);
    m_volume->setValue(sliderValue(volume));
    m_value->setText(QString::number(m_volume->value()));
    // setChecked does not emit clicked, so slot_setMute is not called.
    m_mute->setChecked(muted);
}

void CControlVolumeWidget::setVolume(bool muted, float volume)
{
    showVolume(muted, volume);
}

void CControlVolumeWidget::slot_setValue(int nValue)
{
    m_value->setText(QString::number(nValue));
    auto *manager = models::CZVSdkManager::instance();
    if (!manager)
        return;
    // Reading the record first preserves the mute state; position 50 then writes 0.6.
    ZVVolume v = manager->getVolume(ZV_DEVICE_SPEAKER);
    v.volume = nValue * kMaxEngineVolume / 100;
    manager->setVolume(ZV_DEVICE_SPEAKER, v);
}

void CControlVolumeWidget::slot_setMute(bool mute)
{
    auto *manager = models::CZVSdkManager::instance();
    if (!manager)
        return;
    ZVVolume v = manager->getVolume(ZV_DEVICE_SPEAKER);
    v.mute = mute ? 1 : 0;
    manager->setVolume(ZV_DEVICE_SPEAKER, v);
}

void CControlVolumeWidget::slotVolumeChanged(ZV_DEVICE_TYPE type, ZVVolume vol)
{
    // Events for other devices are ignored, and so are those arriving during a drag, which would
    // pull the handle away from the pointer.
    if (type != ZV_DEVICE_SPEAKER || m_volume->isSliderDown())
        return;
    qInfo() << "CControlVolumeWidget::slotVolumeChanged sdk volume changed, volume:" << vol.volume
            << ", mute:" << vol.mute;
    showVolume(vol.mute != 0, vol.volume);
}

bool CControlVolumeWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_volume)
        return CBaseScaleWgt::eventFilter(watched, event);
    // The style needs the slider's current geometry and value to locate the handle and groove, so
    // the option is filled in by hand from the slider.
    QStyleOptionSlider option;
    option.initFrom(m_volume);
    option.orientation = m_volume->orientation();
    option.minimum = m_volume->minimum();
    option.maximum = m_volume->maximum();
    option.sliderPosition = m_volume->sliderPosition();
    option.sliderValue = m_volume->value();
    option.upsideDown = m_volume->invertedAppearance();
    option.subControls = QStyle::SC_All;
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Remembers whether the press hit the handle, so that the release ending a drag is not
        // taken for a groove click.
        if (mouse->button() == Qt::LeftButton)
            m_bHandlePressed = m_volume->style()->hitTestComplexControl(QStyle::CC_Slider, &option, mouse->pos(),
                                                                        m_volume) == QStyle::SC_SliderHandle;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && !m_bHandlePressed) {
            // A click on the groove moves the handle under the pointer instead of paging.
            const QRect groove =
                m_volume->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, m_volume);
            const QRect handle =
                m_volume->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, m_volume);
            // Shifts by half the handle, so that its centre and not its left edge lands under the
            // pointer.
            const int pos = mouse->pos().x() - (handle.center().x() - handle.left());
            // The handle's left edge can travel the groove length less the handle width. With a
            // groove from 0 to 199 and a 20 pixel handle the span is 180, so a click at 100 gives
            // position 91 and value 51. Positions beyond either end give the minimum or maximum.
            m_volume->setValue(QStyle::sliderValueFromPosition(
                m_volume->minimum(), m_volume->maximum(), pos - groove.left(),
                (groove.right() - handle.width() + 1) - groove.left(), option.upsideDown));
        }
    } else if (event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        // The angle comes in eighths of a degree and a common wheel notch is 15 degrees, so a
        // delta of 120 gives one step and a delta of 40 rounds to none.
        const int steps = qRound(qRound(wheel->angleDelta().y() / 8.0) / 15.0);
        m_volume->setValue(qMin(m_volume->maximum(), qMax(0, m_volume->value() + steps)));
    }
    return CBaseScaleWgt::eventFilter(watched, event);
}

// A QWidget subclass gets its style sheet background only if its paintEvent draws PE_Widget.
void CControlVolumeWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

} // namespace views
} // namespace zv_app

#include "views/controls/devicemenulist.h"

#include "models/engine/czvsdkmanager.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLayout>
#include <QtDebug>

using zv::engine::ZVDevice;

namespace zv_app {
namespace views {
namespace devicemenu {

namespace {

// A row of the list: the whole row takes the click, as its highlight on hover promises, not only the indicator and
// the text.
class DeviceRowBox : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

} // namespace

bool isNone(const ZVDevice &device)
{
    return device.id == -1 && device.name[0] == '\0';
}

bool sameId(const ZVDevice &a, const ZVDevice &b)
{
    return static_cast<quint32>(a.id) == static_cast<quint32>(b.id);
}

void addBoxes(QWidget *parent, QLayout *layout, QButtonGroup *group, const std::vector<ZVDevice> &devices,
              const ZVDevice &inUse, double scale, const std::vector<QString> &labels)
{
    group->setExclusive(true);
    for (size_t i = 0; i < devices.size(); ++i) {
        auto *box = new DeviceRowBox(parent);
        box->setObjectName(QStringLiteral("m_check"));
        box->setMinimumWidth(int(130 * scale));
        box->setFixedHeight(int(32 * scale));
        box->setCursor(Qt::PointingHandCursor);
        box->setText(labels[i]);
        box->setChecked(!isNone(inUse) && sameId(devices[i], inUse));
        layout->addWidget(box);
        group->addButton(box, int(i));
    }
}

void showInUse(QButtonGroup *group, const std::vector<ZVDevice> &devices, const ZVDevice &inUse)
{
    // An exclusive group keeps one box checked; lift that for a moment so that no box may be checked at all.
    group->setExclusive(false);
    const QList<QAbstractButton *> buttons = group->buttons();
    for (QAbstractButton *button : buttons) {
        const int index = group->id(button);
        const bool inList = index >= 0 && size_t(index) < devices.size();
        button->setChecked(inList && !isNone(inUse) && sameId(devices[size_t(index)], inUse));
    }
    group->setExclusive(true);
}

bool select(zv::engine::ZV_DEVICE_TYPE kind, int nId, QButtonGroup *group, const std::vector<ZVDevice> &devices,
            ZVDevice &inUse)
{
    if (!group->button(nId) || nId < 0 || size_t(nId) >= devices.size())
        return false;
    const ZVDevice &chosen = devices[size_t(nId)];
    if (!isNone(inUse) && sameId(chosen, inUse))
        return false;
    auto *manager = models::CZVSdkManager::instance();
    if (!manager)
        return false;
    qInfo() << "devicemenu::select kind:" << int(kind) << ", id:" << static_cast<quint32>(chosen.id);
    manager->setDevice(kind, static_cast<unsigned int>(chosen.id));
    // The switch reports no result: what the engine uses now is the truth, whatever box the user clicked.
    inUse = manager->getDevice(kind);
    showInUse(group, devices, inUse);
    return true;
}

} // namespace devicemenu
} // namespace views
} // namespace zv_app

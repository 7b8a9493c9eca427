/*
 * Builds the rows of a call card and appends each to the caller's column, so the parts stand from
 * top to bottom in the order of the calls. Picture and button rows share one pattern: centredRow
 * opens the row with an expanding spacer, the fixed-size parts follow, and closeRow adds the
 * matching spacer. Widgets belong to their Qt parents and spacers to their layouts, so a caller
 * deletes none of the returned pointers.
 */
#include "views/cards/callcardbuilder.h"

#include "views/cards/sinanimationwidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

namespace {

// Needs a closeRow once the parts are in: with the left spacer alone they would be pushed to the
// right edge.
QHBoxLayout *centredRow(QWidget *row)
{
    auto *layout = new QHBoxLayout(row);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    return layout;
}

void closeRow(QHBoxLayout *layout)
{
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

} // namespace

QLabel *CallCardBuilder::addPictureRow(QVBoxLayout *column, QWidget *parent, const char *rowName, const char *labelName)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QLatin1String(rowName));
    QHBoxLayout *layout = centredRow(row);
    auto *picture = new QLabel(row);
    picture->setObjectName(QLatin1String(labelName));
    picture->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    picture->setFixedSize(128, 128);
    layout->addWidget(picture);
    closeRow(layout);
    column->addWidget(row);
    return picture;
}

// Gaps included, the wave takes a fixed 96 + 64 + 32 = 192 pixels of the column's height; its
// width stays free.
SinAnimationWidget *CallCardBuilder::addWave(QVBoxLayout *column, QWidget *parent)
{
    column->addItem(new QSpacerItem(20, 96, QSizePolicy::Minimum, QSizePolicy::Fixed));
    auto *wave = new SinAnimationWidget(parent);
    wave->setObjectName(QStringLiteral("widget_paint"));
    wave->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    wave->setMinimumSize(0, 64);
    wave->setMaximumSize(QWIDGETSIZE_MAX, 64);
    column->addWidget(wave);
    column->addItem(new QSpacerItem(20, 32, QSizePolicy::Minimum, QSizePolicy::Fixed));
    return wave;
}

QList<QPushButton *> CallCardBuilder::addButtonRow(QVBoxLayout *column, QWidget *parent, const char *rowName,
                                                   const QList<const char *> &buttonNames, int buttonGap)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QLatin1String(rowName));
    QHBoxLayout *layout = centredRow(row);
    QList<QPushButton *> buttons;
    for (const char *name : buttonNames) {
        // The gap precedes every button but the first: two buttons 64 apart span 96 + 64 + 96 =
        // 256 between the outer spacers.
        if (!buttons.isEmpty() && buttonGap > 0)
            layout->addItem(new QSpacerItem(buttonGap, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
        auto *button = new QPushButton(row);
        button->setObjectName(QLatin1String(name));
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        button->setFixedSize(96, 96);
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
        buttons << button;
    }
    closeRow(layout);
    column->addWidget(row);
    return buttons;
}

} // namespace views
} // namespace zv_app

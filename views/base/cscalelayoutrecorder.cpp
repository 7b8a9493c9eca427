/*
 * Remembers the unscaled sizes, margins and spacings found in a widget's layout tree and computes
 * each scaling from them, so rounding does not add up over repeated changes. recordBaseSize has to
 * come first with a nonzero size; until then the apply calls do nothing. Each apply call walks the
 * layouts again, looks up every item and records those it meets for the first time. The keys are
 * plain addresses: the layout item for whatever sits in a layout, the widget itself for pages,
 * scroll contents and dialog buttons.
 */
#include "views/base/cscalelayoutrecorder.h"

#include <QDialogButtonBox>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

namespace zv_app {
namespace views {

namespace {
// Cuts the fraction off: 15 at 1.25 is 18.75 and gives 18.
int mul(int value, double scale)
{
    return static_cast<int>(value * scale);
}

// Other standard buttons of a dialog button box are neither recorded nor scaled by the button
// loops.
const QDialogButtonBox::StandardButton kBoxButtons[] = {QDialogButtonBox::Ok, QDialogButtonBox::Yes,
                                                        QDialogButtonBox::Cancel, QDialogButtonBox::No};
} // namespace

void CScaleLayoutRecorder::recordBaseSize(int width, int height, QWidget *root)
{
    // The first size stays the base for good, so this must run while the tree is still unscaled.
    if (m_baseWidth != 0 || m_baseHeight != 0) {
        return;
    }
    m_baseWidth = width;
    m_baseHeight = height;
    if (root && root->layout()) {
        recordLayout(root->layout());
    }
}

void CScaleLayoutRecorder::recordWidget(QWidget *widget, const void *key)
{
    if (!widget || !key) {
        return;
    }
    ItemInfo info;
    // The kind tells which fields count: 0 a widget, 1 a layout, 2 a spacer. Scaling checks it
    // before using an entry.
    info.kind = 0;
    info.width = widget->width();
    info.height = widget->height();
    info.sizePolicy = widget->sizePolicy();
    info.minimumSize = widget->minimumSize();
    info.maximumSize = widget->maximumSize();
    m_items.insert(key, info);
}

void CScaleLayoutRecorder::recordLayout(QLayout *layout)
{
    if (!layout) {
        return;
    }
    ItemInfo info;
    info.kind = 1;
    const QMargins m = layout->contentsMargins();
    info.marginLeft = m.left();
    info.marginTop = m.top();
    info.marginRight = m.right();
    info.marginBottom = m.bottom();
    info.spacing = layout->spacing();
    // QLayout has two base classes, so its address as a QLayoutItem can differ from its address as
    // a QLayout. The cast gives the same key that scaleLayout looks up.
    m_items.insert(static_cast<QLayoutItem *>(layout), info);
    recordLayoutItems(layout);
}

void CScaleLayoutRecorder::recordWidgetChildren(QWidget *w, const void *key)
{
    if (!w) {
        return;
    }
    recordLayout(w->layout());
    // Compares the exact class name, so a subclass with its own Q_OBJECT gets no special handling
    // here.
    const QByteArray cls = w->metaObject()->className();
    if (cls == "QTabWidget") {
        auto *tab = static_cast<QTabWidget *>(w);
        for (int i = 0; i < tab->count(); ++i) {
            QWidget *page = tab->widget(i);
            // Pages go in under their own address, the key by which scaleWidgetChildren finds
            // them.
            recordWidget(page, page);
            if (page) {
                recordLayout(page->layout());
            }
        }
    } else if (cls == "QScrollArea") {
        auto *area = static_cast<QScrollArea *>(w);
        if (QWidget *content = area->widget()) {
            // The scroll area keeps the size its layout gives it; only its content scales.
            m_items.remove(key);
            recordWidget(content, content);
            recordLayout(content->layout());
        }
    } else if (cls == "QStackedWidget") {
        auto *stack = static_cast<QStackedWidget *>(w);
        for (int i = 0; i < stack->count(); ++i) {
            QWidget *page = stack->widget(i);
            recordWidget(page, page);
            if (page) {
                recordLayout(page->layout());
            }
        }
    } else if (cls == "QDialogButtonBox") {
        auto *box = static_cast<QDialogButtonBox *>(w);
        for (auto which : kBoxButtons) {
            if (QPushButton *b = box->button(which)) {
                recordWidget(b, b);
            }
        }
    }
}

void CScaleLayoutRecorder::recordLayoutItems(QLayout *layout)
{
    if (!layout) {
        return;
    }
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (!item) {
            continue;
        }
        if (QWidget *w = item->widget()) {
            recordWidget(w, item);
            recordWidgetChildren(w, item);
        } else if (QLayout *l = item->layout()) {
            recordLayout(l);
        } else if (QSpacerItem *spacer = item->spacerItem()) {
            ItemInfo info;
            info.kind = 2;
            info.hintWidth = spacer->sizeHint().width();
            info.hintHeight = spacer->sizeHint().height();
            info.spacerPolicy = spacer->sizePolicy();
            m_items.insert(item, info);
        }
    }
}

bool CScaleLayoutRecorder::applyTree(double scale, QWidget *root)
{
    if (!root || m_baseWidth == 0 || m_baseHeight == 0) {
        return false;
    }
    // Must be set before the walk, as the scaling methods read the factor from this member.
    m_scale = scale;
    scaleWidgetLayout(root);
    return true;
}

void CScaleLayoutRecorder::applyScale(double scale, QWidget *root)
{
    if (applyTree(scale, root)) {
        // The root has no entry of its own and is sized from the base: 400 by 300 at 1.5 becomes
        // 600 by 450. False from applyTree leaves it untouched.
        root->resize(mul(m_baseWidth, scale), mul(m_baseHeight, scale));
    }
}

void CScaleLayoutRecorder::applyScaleOptionalResize(double scale, QWidget *root, bool resizeRoot)
{
    if (applyTree(scale, root) && resizeRoot) {
        root->resize(mul(m_baseWidth, scale), mul(m_baseHeight, scale));
    }
}

void CScaleLayoutRecorder::applyScaleFixedSize(double scale, QWidget *root)
{
    if (applyTree(scale, root)) {
        // Unlike resize, this pins the minimum and maximum too, so the user cannot resize the
        // root.
        root->setFixedSize(mul(m_baseWidth, scale), mul(m_baseHeight, scale));
    }
}

// For a widget that joins after the recording. It must come in its unscaled size, which is taken
// as its base. Later passes find the entry only under the key they use themselves: the layout
// item, or the widget itself for a page, scroll content or dialog button.
void CScaleLayoutRecorder::addWidget(QWidget *widget, void *key)
{
    if (!widget || !key) {
        return;
    }
    recordWidget(widget, key);
    recordLayout(widget->layout());
    const ItemInfo info = m_items.value(key);
    // Before any application the scale is still 0; a widget added then keeps its own size.
    const double s = m_scale > 0 ? m_scale : 1.0;
    widget->setFixedSize(mul(info.width, s), mul(info.height, s));
    if (m_baseWidth != 0 && m_baseHeight != 0) {
        scaleWidgetLayout(widget);
    }
}

void CScaleLayoutRecorder::scaleWidget(QWidget *widget, const void *key)
{
    if (!widget) {
        return;
    }
    auto it = m_items.constFind(key);
    if (it == m_items.constEnd() || it->kind != 0) {
        return;
    }
    const ItemInfo &info = *it;
    const double s = m_scale;
    widget->resize(mul(info.width, s), mul(info.height, s));
    // Each direction is handled alone. A width that may vary keeps its range, scaled: 100 to 400
    // at 1.5 becomes 150 to 600. A Fixed policy or equal limits pin it to the scaled width
    // instead.
    if (info.sizePolicy.horizontalPolicy() != QSizePolicy::Fixed &&
        info.minimumSize.width() != info.maximumSize.width()) {
        widget->setMinimumWidth(mul(info.minimumSize.width(), s));
        // A maximum of 8000 or more counts as no limit and is left alone; Qt's default is
        // 16777215.
        if (info.maximumSize.width() < 8000) {
            widget->setMaximumWidth(mul(info.maximumSize.width(), s));
        }
    } else {
        widget->setFixedWidth(mul(info.width, s));
    }
    if (info.sizePolicy.verticalPolicy() != QSizePolicy::Fixed &&
        info.minimumSize.height() != info.maximumSize.height()) {
        widget->setMinimumHeight(mul(info.minimumSize.height(), s));
        if (info.maximumSize.height() < 8000) {
            widget->setMaximumHeight(mul(info.maximumSize.height(), s));
        }
    } else {
        widget->setFixedHeight(mul(info.height, s));
    }
}

void CScaleLayoutRecorder::scaleLayout(QLayout *layout)
{
    if (!layout) {
        return;
    }
    auto it = m_items.constFind(static_cast<QLayoutItem *>(layout));
    // A layout met for the first time is only recorded, with its current values as the unscaled
    // ones; it scales from the next pass on. Its items are walked either way.
    if (it == m_items.constEnd()) {
        ItemInfo info;
        info.kind = 1;
        const QMargins m = layout->contentsMargins();
        info.marginLeft = m.left();
        info.marginTop = m.top();
        info.marginRight = m.right();
        info.marginBottom = m.bottom();
        info.spacing = layout->spacing();
        m_items.insert(static_cast<QLayoutItem *>(layout), info);
    } else if (it->kind == 1) {
        const double s = m_scale;
        layout->setSpacing(mul(it->spacing, s));
        layout->setContentsMargins(mul(it->marginLeft, s), mul(it->marginTop, s), mul(it->marginRight, s),
                                   mul(it->marginBottom, s));
    }
    scaleLayoutItems(layout);
}

void CScaleLayoutRecorder::scaleWidgetLayout(QWidget *widget)
{
    if (widget && widget->layout()) {
        scaleLayout(widget->layout());
    }
}

void CScaleLayoutRecorder::scaleWidgetChildren(QWidget *w)
{
    scaleWidgetLayout(w);
    const QByteArray cls = w->metaObject()->className();
    if (cls == "QTabWidget" || cls == "QStackedWidget") {
        const int count =
            cls == "QTabWidget" ? static_cast<QTabWidget *>(w)->count() : static_cast<QStackedWidget *>(w)->count();
        for (int i = 0; i < count; ++i) {
            QWidget *page = cls == "QTabWidget" ? static_cast<QTabWidget *>(w)->widget(i)
                                                : static_cast<QStackedWidget *>(w)->widget(i);
            if (!page) {
                continue;
            }
            // A page added since the recording is only recorded in this pass, though its layout is
            // walked at once.
            if (m_items.contains(page)) {
                scaleWidget(page, page);
            } else {
                recordWidget(page, page);
            }
            scaleWidgetLayout(page);
        }
    } else if (cls == "QScrollArea") {
        if (QWidget *content = static_cast<QScrollArea *>(w)->widget()) {
            scaleWidget(content, content);
            scaleWidgetLayout(content);
        }
    } else if (cls == "QDialogButtonBox") {
        auto *box = static_cast<QDialogButtonBox *>(w);
        for (auto which : kBoxButtons) {
            if (QPushButton *b = box->button(which)) {
                scaleWidget(b, b);
            }
        }
    }
}

void CScaleLayoutRecorder::scaleLayoutItems(QLayout *layout)
{
    if (!layout) {
        return;
    }
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (!item) {
            continue;
        }
        if (QWidget *w = item->widget()) {
            // A scroll area with content takes its size from the layout around it, so its entry is
            // dropped; scaleWidgetChildren below scales the content instead.
            if (qobject_cast<QScrollArea *>(w) && static_cast<QScrollArea *>(w)->widget()) {
                m_items.remove(item);
            } else if (m_items.contains(item)) {
                scaleWidget(w, item);
            } else {
                recordWidget(w, item);
            }
            scaleWidgetChildren(w);
        } else if (QLayout *l = item->layout()) {
            scaleLayout(l);
        } else if (QSpacerItem *spacer = item->spacerItem()) {
            auto it = m_items.constFind(item);
            if (it == m_items.constEnd()) {
                ItemInfo info;
                info.kind = 2;
                info.hintWidth = spacer->sizeHint().width();
                info.hintHeight = spacer->sizeHint().height();
                info.spacerPolicy = spacer->sizePolicy();
                m_items.insert(item, info);
            } else if (it->kind == 2 && spacer->expandingDirections() == Qt::Orientations() &&
                       (it->spacerPolicy.horizontalPolicy() == QSizePolicy::Fixed ||
                        it->spacerPolicy.verticalPolicy() == QSizePolicy::Fixed)) {
                spacer->invalidate();
                spacer->changeSize(mul(it->hintWidth, m_scale), mul(it->hintHeight, m_scale),
                                   it->spacerPolicy.horizontalPolicy(), it->spacerPolicy.verticalPolicy());
            }
        }
    }
    // Layouts cache their size hints, and a spacer's changeSize takes effect only after the layout
    // is invalidated.
    layout->invalidate();
}

} // namespace views
} // namespace zv_app

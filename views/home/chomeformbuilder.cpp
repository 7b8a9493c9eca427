/*
 * Builds the common skeleton of a small dialog in its constructor and hands out pointers to the
 * parts. The caller then adds rows through fields() and addOptionsLabel(), in the order they
 * should appear, and calls finish() last. The widgets belong to the dialog's widget tree, so the
 * builder can be a short-lived local object. The static relayout() needs no builder and serves
 * later scale changes.
 */
#include "views/home/chomeformbuilder.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>
#include <QPushButton>

namespace zv_app {
namespace views {

CHomeFormBuilder::CHomeFormBuilder(QWidget *dialog, const Column &column)
{
    dialog->resize(379, 422);
    auto *outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);
    m_pFrame = new QFrame(dialog);
    m_pFrame->setObjectName(QStringLiteral("frame"));
    outer->addWidget(m_pFrame);
    auto *frameLayout = new QVBoxLayout(m_pFrame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    frameLayout->setSpacing(0);

    m_pToolbar = new QWidget(m_pFrame);
    m_pToolbar->setObjectName(QStringLiteral("m_pFrameToolbar"));
    m_pToolbar->setFixedHeight(32);
    auto *toolbar = new QHBoxLayout(m_pToolbar);
    toolbar->setContentsMargins(0, 0, 2, 0);
    toolbar->addStretch(1);
    m_pBtnClose = new QPushButton(m_pToolbar);
    m_pBtnClose->setObjectName(QStringLiteral("m_pBtnClose"));
    m_pBtnClose->setFixedSize(28, 28);
    m_pBtnClose->setCursor(Qt::PointingHandCursor);
    toolbar->addWidget(m_pBtnClose);
    frameLayout->addWidget(m_pToolbar);

    auto *titleRow = new QWidget(m_pFrame);
    titleRow->setObjectName(QStringLiteral("m_pWgtTitle"));
    titleRow->setFixedHeight(30);
    auto *title = new QHBoxLayout(titleRow);
    title->setContentsMargins(28, 0, 0, 0);
    m_pLblTitle = new QLabel(titleRow);
    m_pLblTitle->setObjectName(QStringLiteral("m_pLblTitle"));
    m_pLblTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title->addWidget(m_pLblTitle);
    frameLayout->addWidget(titleRow);
    frameLayout->addSpacing(32);

    auto *content = new QHBoxLayout();
    content->setContentsMargins(0, 0, 0, 0);
    content->addSpacing(28);
    m_pColumn = new QWidget(m_pFrame);
    m_pColumn->setObjectName(QString::fromLatin1(column.objectName));
    if (column.minimumWidth > 0)
        m_pColumn->setMinimumWidth(column.minimumWidth);
    // Stretch factor 1 gives the column the spare width. At the initial width of 379, the layout
    // margins take 4 and the side gaps 28 + 27, which leaves 320.
    content->addWidget(m_pColumn, column.stretches ? 1 : 0);
    content->addSpacing(27);
    frameLayout->addLayout(content, 1);
    // The field column needs an existing parent widget, so it is created only here; fields() may
    // be dereferenced from now on.
    m_fields.emplace(m_pColumn);
}

QLabel *CHomeFormBuilder::addOptionsLabel()
{
    return m_fields->addLabel("label_confParams", 20, 8);
}

void CHomeFormBuilder::finish()
{
    m_fields->addStretch();
    // In a QDialog push buttons are auto-default, so Return in a line edit could otherwise press
    // the close button.
    m_pBtnClose->setAutoDefault(false);
    m_pBtnClose->setDefault(false);
}

void CHomeFormBuilder::relayout(QWidget *dialog)
{
    // findChildren lists each widget before its own children: parents are placed first.
    QList<QWidget *> widgets{dialog};
    widgets += dialog->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (QLayout *layout = widget->layout()) {
            // Dropping the cached size hints first makes activate() measure the children afresh.
            layout->invalidate();
            layout->activate();
            layout->setGeometry(widget->rect());
        }
    }
}

} // namespace views
} // namespace zv_app

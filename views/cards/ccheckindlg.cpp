/*
 * Asks the user to stop sharing before checking in, and reports a yes through sigClickOk; closing
 * and cancelling share one slot and emit no signal of their own. The constructor builds the
 * layout, fills in the caller's title and text, connects the buttons and clears other dialogs
 * away, but leaves showing to the caller. showEvent() records the size that onScreenChanged()
 * scales from. Every button ends in close(), which also deletes the dialog.
 */
#include "views/cards/ccheckindlg.h"

#include "views/base/cuienvironment.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

namespace {
// Builds a row with one centred button and hands the button back through the last argument, so
// setupUi() can keep it in a member. The equal stretches share the rest of the width: in a 410
// pixel dialog with 1 pixel margins, 408 - 224 leaves 92 on each side.
QWidget *buttonRow(QWidget *parent, const char *rowName, const char *buttonName, QPushButton **button)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QLatin1String(rowName));
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    row->setMinimumHeight(32);
    auto *layout = new QHBoxLayout(row);
    layout->setSpacing(16);
    layout->setContentsMargins(0, 0, 0, 0);
    *button = new QPushButton(row);
    (*button)->setObjectName(QLatin1String(buttonName));
    (*button)->setFixedSize(224, 32);
    (*button)->setCursor(Qt::PointingHandCursor);
    QFont font = (*button)->font();
    font.setBold(false);
    (*button)->setFont(font);
    layout->addStretch(1);
    layout->addWidget(*button);
    layout->addStretch(1);
    return row;
}
} // namespace

CCheckInDlg::CCheckInDlg(QWidget *parent, const QString &title, const QString &text)
    : CBaseScaleDlg(parent, false)
{
    // The labels and buttons used below exist only after this call.
    setupUi();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::NonModal);
    // A closed dialog deletes itself, so it must be created with new, and a caller that keeps a
    // pointer should use one that notices the deletion, such as QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    m_pTitle->setText(title);
    m_pAlertContent->setText(text);
    loadStyleSheet(QStringLiteral(":/resources/qss/checkin-dlg.qss"));
    connect(m_pCloseBtn, &QPushButton::clicked, this, &CCheckInDlg::slotOnWinClose);
    connect(m_pButtonCancel, &QPushButton::clicked, this, &CCheckInDlg::slotOnWinClose);
    connect(m_pButtonOk, &QPushButton::clicked, this, &CCheckInDlg::slotOnWinOk);
    // One question at a time: an open message box or an earlier check-in prompt gives way to this one.
    CUiEnvironment::closeAllModualDlgs(true);
    qInfo() << "zv_app::views::CCheckInDlg::CCheckInDlg" << this << ", parent " << parent << ", text " << text;
}

CCheckInDlg::~CCheckInDlg()
{
    qInfo() << "zv_app::views::CCheckInDlg::~CCheckInDlg" << this;
}

void CCheckInDlg::setupUi()
{
    setObjectName(QStringLiteral("CCheckInDlg"));
    resize(410, 250);
    // At this minimum width a 224 pixel button still has 32 pixels on each side: (290 - 2 - 224) /
    // 2.
    setMinimumSize(290, 250);
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout_4"));
    column->setSpacing(0);
    column->setContentsMargins(1, 1, 1, 1);

    m_pTitleWidget = new QWidget(this);
    m_pTitleWidget->setObjectName(QStringLiteral("m_titleWidget"));
    m_pTitleWidget->setMinimumHeight(30);
    auto *top = new QHBoxLayout(m_pTitleWidget);
    top->setObjectName(QStringLiteral("horizontalLayout_2"));
    top->setSpacing(0);
    top->setContentsMargins(0, 0, 0, 0);
    top->addSpacerItem(new QSpacerItem(235, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pCloseBtn = new QPushButton(m_pTitleWidget);
    m_pCloseBtn->setObjectName(QStringLiteral("m_closeBtn"));
    m_pCloseBtn->setFixedSize(28, 28);
    m_pCloseBtn->setCursor(Qt::PointingHandCursor);
    top->addWidget(m_pCloseBtn);
    column->addWidget(m_pTitleWidget);

    auto *titleRow = new QWidget(this);
    titleRow->setObjectName(QStringLiteral("widget_title"));
    titleRow->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    titleRow->setMinimumHeight(20);
    auto *titleLayout = new QHBoxLayout(titleRow);
    titleLayout->setObjectName(QStringLiteral("horizontalLayout_4"));
    titleLayout->setSpacing(0);
    titleLayout->setContentsMargins(32, 0, 32, 0);
    m_pTitle = new QLabel(titleRow);
    m_pTitle->setObjectName(QStringLiteral("m_title"));
    m_pTitle->setAlignment(Qt::AlignCenter);
    titleLayout->addWidget(m_pTitle);
    column->addWidget(titleRow);
    column->addSpacerItem(new QSpacerItem(20, 12, QSizePolicy::Minimum, QSizePolicy::Fixed));

    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("verticalWidget"));
    // Expanding gives spare height to the message, so a longer wrapped text gets room while the
    // title and button rows keep their height.
    content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto *contentLayout = new QHBoxLayout(content);
    contentLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    contentLayout->setSpacing(0);
    contentLayout->setContentsMargins(32, 0, 32, 0);
    m_pAlertContent = new QLabel(content);
    m_pAlertContent->setObjectName(QStringLiteral("m_alertContent"));
    m_pAlertContent->setAlignment(Qt::AlignCenter);
    m_pAlertContent->setWordWrap(true);
    m_pAlertContent->setLineWidth(1);
    contentLayout->addWidget(m_pAlertContent);
    column->addWidget(content);
    column->addSpacerItem(new QSpacerItem(20, 12, QSizePolicy::Minimum, QSizePolicy::Fixed));
    column->addWidget(buttonRow(this, "m_bottomOkWidget", "m_buttonOk", &m_pButtonOk));
    column->addSpacerItem(new QSpacerItem(20, 16, QSizePolicy::Minimum, QSizePolicy::Fixed));
    column->addWidget(buttonRow(this, "m_bottomCancelWidget", "m_button_Cancel", &m_pButtonCancel));
    column->addSpacerItem(new QSpacerItem(20, 32, QSizePolicy::Minimum, QSizePolicy::Fixed));
    m_pButtonOk->setText(tr("Stop sharing to check in"));
    m_pButtonCancel->setText(tr("Cancel"));
}

void CCheckInDlg::slotOnWinClose()
{
    close();
}

void CCheckInDlg::slotOnWinOk()
{
    // The signal goes out before close(), so directly connected receivers run while the dialog is
    // still open. The deletion that close() brings is deferred to the event loop, which lets this
    // slot return normally.
    emit sigClickOk();
    close();
}

void CCheckInDlg::onScreenChanged()
{
    setStyleSheet(QString());
    loadStyleSheet(QStringLiteral(":/resources/qss/checkin-dlg.qss"));
    m_scaleRecorder.applyScale(m_dScaleFactor, this);
    setDragWidget(m_pTitleWidget);
}

void CCheckInDlg::showEvent(QShowEvent *event)
{
    // Takes the size the dialog has when shown, 410 by 250 from setupUi() unless something resized
    // it earlier, and not fixed constants.
    m_scaleRecorder.recordBaseSize(width(), height(), this);
    CBaseScaleDlg::showEvent(event);
}

} // namespace views
} // namespace zv_app

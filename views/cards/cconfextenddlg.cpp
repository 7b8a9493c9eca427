/*
 * Runs a small frameless dialog that asks whether to extend the meeting and passes a yes to the
 * engine. The constructor builds the widgets, connects the buttons and follows language changes;
 * each showing then refreshes the time range and centres the window. Closing, cancelling and a
 * successful request all just hide the dialog, so the same object can be shown again.
 * hideForParent, showForParent and hideEvent share m_bHiddenByParent, which tells a hide made
 * along with the meeting window from one made by the user.
 */
#include "views/cards/cconfextenddlg.h"

#include "models/settings/clinguist.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/base/alertdlg.h"
#include "views/base/cformcolumn.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

namespace {
// The size at scale 1.0. setupUi and showEvent both use it, so the first layout and the recorded
// base agree.
constexpr int kConfExtendBaseWidth = 338;
constexpr int kConfExtendBaseHeight = 194;

// Centres a caption and its value between two expanding spacers. The labels belong to parent, but
// the row has no owner until the caller adds it to a layout. With a spacing of 0, the gap between
// the two comes from the caption's own trailing space, as in "Time: ".
QHBoxLayout *textRow(QWidget *parent, const char *captionName, const char *valueName, QLabel **caption, QLabel **value)
{
    auto *row = new QHBoxLayout();
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    row->addSpacerItem(new QSpacerItem(18, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    *caption = new QLabel(parent);
    (*caption)->setObjectName(QLatin1String(captionName));
    *value = new QLabel(parent);
    (*value)->setObjectName(QLatin1String(valueName));
    (*value)->setFixedHeight(20);
    row->addWidget(*caption);
    row->addWidget(*value);
    row->addSpacerItem(new QSpacerItem(18, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    return row;
}
} // namespace

CConfExtendDlg::CConfExtendDlg(QWidget *parent)
    : CBaseScaleDlg(parent, false)
{
    qInfo() << "zv_app::views::CConfExtendDlg::CConfExtendDlg";
    setupUi();
    setDragWidget(m_pTopView);
    setWindowFlags(Qt::FramelessWindowHint);
    connect(m_pCloseBtn, &QPushButton::clicked, this, &CConfExtendDlg::slotOnWinClose);
    connect(m_pCancelButton, &QPushButton::clicked, this, &CConfExtendDlg::slotOnWinClose);
    connect(m_pSureButton, &QPushButton::clicked, this, &CConfExtendDlg::slotOnSure);
    // Without a linguist the dialog keeps the texts it was built with. Having this as the receiver
    // ends the connection when the dialog is destroyed.
    if (models::CLinguist *linguist = models::CLinguist::instance())
        connect(linguist, &models::CLinguist::sigLanguageChanged, this, &CConfExtendDlg::slotOnLanguageChanged);
    qInfo() << "done";
}

CConfExtendDlg::~CConfExtendDlg()
{
    qInfo() << "zv_app::views::CConfExtendDlg::~CConfExtendDlg";
    qInfo() << "done";
}

void CConfExtendDlg::setupUi()
{
    setObjectName(QStringLiteral("CConfExtendDlg"));
    resize(kConfExtendBaseWidth, kConfExtendBaseHeight);
    CFormColumn form(this, QMargins(1, 1, 1, 1));
    QVBoxLayout *column = form.layout();
    column->setObjectName(QStringLiteral("verticalLayout"));

    m_pTopView = new QWidget(this);
    m_pTopView->setObjectName(QStringLiteral("m_pTopView"));
    m_pTopView->setFixedHeight(28);
    auto *top = new QHBoxLayout(m_pTopView);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addSpacerItem(new QSpacerItem(305, 25, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pCloseBtn = new QPushButton(m_pTopView);
    // The object name differs from the member's name. A style sheet selects by the object name, so
    // renaming it would detach any rule written for it.
    m_pCloseBtn->setObjectName(QStringLiteral("m_closeBtn"));
    m_pCloseBtn->setFixedSize(28, 28);
    m_pCloseBtn->setCursor(Qt::PointingHandCursor);
    m_pCloseBtn->setFocusPolicy(Qt::NoFocus);
    top->addWidget(m_pCloseBtn);
    column->addWidget(m_pTopView);

    auto *titleBar = new QWidget(this);
    titleBar->setObjectName(QStringLiteral("m_pWgtTitleBar"));
    titleBar->setFixedHeight(20);
    auto *titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    m_pLblTitle = new QLabel(titleBar);
    m_pLblTitle->setObjectName(QStringLiteral("label_title"));
    m_pLblTitle->setAlignment(Qt::AlignCenter);
    titleLayout->addStretch(1);
    titleLayout->addWidget(m_pLblTitle);
    titleLayout->addStretch(1);
    column->addWidget(titleBar);
    column->addSpacerItem(new QSpacerItem(20, 12, QSizePolicy::Minimum, QSizePolicy::Fixed));
    column->addLayout(textRow(this, "label_Time", "label_Time_Value", &m_pLblTime, &m_pLblTimeValue));
    column->addSpacerItem(new QSpacerItem(20, 4, QSizePolicy::Minimum, QSizePolicy::Fixed));
    column->addLayout(textRow(this, "label_tips", "label_tips_value", &m_pLblTips, &m_pLblTipsValue));
    // Takes up the spare height. The set heights around it come to 28 + 20 + 12 + 20 + 4 + 20 + 32
    // + 32 = 168 of the dialog's 194.
    column->addStretch(1);

    // Fills both button pointers through their addresses, so the calls on the buttons have to
    // follow it.
    QWidget *bottom = form.addButtonBar("m_pBottomView", QSize(104, 32), 16,
                                        {{&m_pCancelButton, "m_pCancelButton"}, {&m_pSureButton, "m_pSureButton"}});
    bottom->setFixedHeight(32);
    // In a QDialog, Enter presses the default button. An auto-default button takes that role over
    // when it gets the focus, so it is switched off on both and Enter keeps meaning Sure.
    m_pSureButton->setDefault(true);
    m_pSureButton->setAutoDefault(false);
    m_pCancelButton->setAutoDefault(false);
    form.addSpacing(32);
    retranslateUi();
}

void CConfExtendDlg::retranslateUi()
{
    m_pLblTitle->setText(tr("Extend"));
    m_pLblTime->setText(tr("Time: "));
    m_pLblTips->setText(tr("Are you sure to extend "));
    // The number is part of the translated text and does not follow kExtendMinutes; a new duration
    // has to be changed in both places.
    m_pLblTipsValue->setText(tr("30 minutes?"));
    m_pCancelButton->setText(tr("Cancel"));
    m_pSureButton->setText(tr("Sure"));
}

// A dialog that is not visible is left unmarked, so showForParent will not bring it up. A second
// call in a row returns here and keeps the mark of the first.
void CConfExtendDlg::hideForParent()
{
    if (!isVisible())
        return;
    hide();
    // Has to follow hide(): hideEvent runs inside that call and clears the flag, so a mark set
    // earlier would be lost and the dialog would not come back.
    m_bHiddenByParent = true;
}

void CConfExtendDlg::showForParent()
{
    if (!m_bHiddenByParent)
        return;
    m_bHiddenByParent = false;
    show();
}

void CConfExtendDlg::slotOnWinClose()
{
    qInfo() << "zv_app::views::CConfExtendDlg::slotOnWinClose";
    hide();
}

void CConfExtendDlg::slotOnSure()
{
    qInfo() << "zv_app::views::CConfExtendDlg::slotOnSure";
    models::CZVSdkManager *zv = models::CZVSdkManager::instance();
    // A missing manager counts as a refusal, and so does a false result.
    if (!zv || !zv->prolongConference(kExtendMinutes)) {
        // The meeting still ends when it did: say so, and leave the question open for another try or Cancel.
        qWarning() << "the engine refused to extend the meeting";
        AlertDlg::showOkAlert(this, tr("Prompt"), tr("Failed to extend the meeting."));
        return;
    }
    hide();
}

void CConfExtendDlg::slotOnLanguageChanged()
{
    retranslateUi();
}

void CConfExtendDlg::showEvent(QShowEvent *event)
{
    qInfo() << "zv_app::views::CConfExtendDlg::showEvent";
    m_scaleRecorder.recordBaseSize(kConfExtendBaseWidth, kConfExtendBaseHeight, this);
    CBaseScaleDlg::showEvent(event);
    // Read at each showing, so a dialog opened again after an extension does not keep the old
    // range. retranslateUi leaves this label alone.
    m_pLblTimeValue->setText(models::CCallController::instance()->getConfTimeRangeText());
    // Also runs when showForParent brings the dialog back, so a position the user dragged it to is
    // given up for the centre.
    centerWindowOnScreen();
}

// Runs for every hide and drops the mark; hideForParent sets it again afterwards, while a hide by
// the user leaves it cleared.
void CConfExtendDlg::hideEvent(QHideEvent *event)
{
    m_bHiddenByParent = false;
    CBaseScaleDlg::hideEvent(event);
}

void CConfExtendDlg::onScreenChanged()
{
    qInfo() << "zv_app::views::CConfExtendDlg::onScreenChanged, scale:" << m_dScaleFactor;
    // The old sheet is dropped and the new one loaded before the sizes are scaled. At a factor of
    // 1.5 the base of 338 by 194 becomes 507 by 291.
    setStyleSheet(QString());
    loadStyleSheet(QStringLiteral(":/resources/qss/conf-extend-dlg.qss"));
    m_scaleRecorder.applyScale(m_dScaleFactor, this);
    setDragWidget(m_pTopView);
}

} // namespace views
} // namespace zv_app

/*
 * Builds a frameless, window-modal dialog from four stacked parts: a strip with the close button,
 * a title, a tip line and the password form. The form reports success by a signal that closes the
 * dialog. The base class drives restyling through onScreenChanged(), which passes the scale factor
 * to the form, the style sheet and the layout recorder. Moves of the dialog are passed on to the
 * form, so the form has to exist before the first move event.
 */
#include "views/login/cchangepassworddlg.h"

#include "models/settings/clinguist.h"
#include "views/login/cloginchangepasswordform.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

CChangePassWordDlg::CChangePassWordDlg(QWidget *parent)
    : CBaseScaleDlg(parent, false)
{
    setObjectName(QStringLiteral("CChangePassWordDlg"));
    auto *layout = new QVBoxLayout(this);
    // One pixel stays free around the content. Of the 550 base height, 2 go to these margins and
    // 28, 50 and 48 to the fixed rows, which leaves 422 for the form area.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    m_pFrameToolbar = new QWidget(this);
    m_pFrameToolbar->setObjectName(QStringLiteral("m_pFrameToolbar"));
    m_pFrameToolbar->setFixedHeight(28);
    auto *bar = new QHBoxLayout(m_pFrameToolbar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addStretch(1);
    m_pBtnClose = new QPushButton(m_pFrameToolbar);
    m_pBtnClose->setObjectName(QStringLiteral("m_pBtnClose"));
    m_pBtnClose->setFixedSize(28, 28);
    m_pBtnClose->setCursor(Qt::PointingHandCursor);
    // Push buttons in a QDialog are auto-default, so Enter pressed in a field could otherwise
    // trigger this one and close the dialog.
    m_pBtnClose->setAutoDefault(false);
    bar->addWidget(m_pBtnClose);
    layout->addWidget(m_pFrameToolbar);
    auto *titleRow = new QWidget(this);
    titleRow->setObjectName(QStringLiteral("m_pWgtTitle"));
    titleRow->setFixedHeight(50);
    auto *titleLayout = new QHBoxLayout(titleRow);
    titleLayout->setContentsMargins(40, 0, 40, 0);
    m_pLblTitle = new QLabel(titleRow);
    m_pLblTitle->setObjectName(QStringLiteral("m_pLblTitle"));
    m_pLblTitle->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    titleLayout->addWidget(m_pLblTitle);
    layout->addWidget(titleRow);
    auto *tipsRow = new QWidget(this);
    tipsRow->setObjectName(QStringLiteral("widget_TitleTips"));
    // Room for two lines: the security notice wraps at this width in the desktop's fonts.
    tipsRow->setFixedHeight(48);
    auto *tipsLayout = new QHBoxLayout(tipsRow);
    tipsLayout->setContentsMargins(40, 4, 40, 0);
    m_pLabelTitleTips = new QLabel(tipsRow);
    m_pLabelTitleTips->setObjectName(QStringLiteral("label_TitleTips"));
    m_pLabelTitleTips->setWordWrap(true);
    m_pLabelTitleTips->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    tipsLayout->addWidget(m_pLabelTitleTips);
    layout->addWidget(tipsRow);
    m_pWgtContent = new QWidget(this);
    m_pWgtContent->setObjectName(QStringLiteral("m_pWgtContent"));
    auto *content = new QHBoxLayout(m_pWgtContent);
    content->setSpacing(0);
    content->setContentsMargins(40, 0, 40, 24);
    layout->addWidget(m_pWgtContent, 1);
    resize(400, 550);

    setWindowTitle(tr("PROD_NAME"));
    // The existing flags are kept and extended. Without a native frame there is no system close
    // button or title bar, so the strip built above stands in for both.
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    m_pLblTitle->setText(tr("Update Password"));
    m_pLabelTitleTips->setText(tr("For your account security, please change the password."));
    // Created without a parent; adding it to the content layout below makes m_pWgtContent its
    // parent and owner.
    m_pForm = new CLoginChangePassWordForm(nullptr);
    m_pForm->updateTipsVisible();
    content->addWidget(m_pForm);
    connect(m_pBtnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(m_pForm, &CLoginChangePassWordForm::sigPasswordChanged, this, &CChangePassWordDlg::slotOnPasswordChanged);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CChangePassWordDlg::slotOnLanguageChanged);
    // The base size repeats the one given to resize() above, so the two have to be changed
    // together.
    m_recorder.recordBaseSize(400, 550, this);
}

CChangePassWordDlg::~CChangePassWordDlg()
{
    qInfo() << "done";
}

void CChangePassWordDlg::slotOnPasswordChanged()
{
    qInfo() << "password changed";
    close();
}

void CChangePassWordDlg::slotOnLanguageChanged()
{
    m_pLblTitle->setText(tr("Update Password"));
    // Only the heading belongs to the form's own texts; the window title and the tip line were set once, when
    // the dialog was opened.
    setWindowTitle(QString());
    // The row keeps its fixed height when the text is gone, so the form below does not move up.
    m_pLabelTitleTips->clear();
}

void CChangePassWordDlg::moveEvent(QMoveEvent *event)
{
    // A child widget gets no move event when only its window moves, so the form has to be told
    // from here.
    m_pForm->refreshPromptPos();
    CBaseScaleDlg::moveEvent(event);
}

void CChangePassWordDlg::showEvent(QShowEvent *event)
{
    CBaseScaleDlg::showEvent(event);
    centerWindowOnScreen();
}

void CChangePassWordDlg::onScreenChanged()
{
    // Drops the rules set for the previous scale before the form and the dialog are styled again.
    setStyleSheet(QString());
    m_pForm->updateQss(m_dScaleFactor);
    loadStyleSheet(QStringLiteral(":/resources/qss/change-password-dlg.qss"));
    m_recorder.applyScale(m_dScaleFactor, this);
    // The strip serves as the handle for moving the window, since the frameless window has no
    // title bar to drag.
    setDragWidget(m_pFrameToolbar);
}

} // namespace views
} // namespace zv_app

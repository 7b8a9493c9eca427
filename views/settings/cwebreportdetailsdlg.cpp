/*
 * Shows the details table of one diagnosis in a frameless window and copies the matching text to
 * the clipboard. The constructor builds the widgets, then has the shared table helper set up and
 * fill the table from the dialog's own copy of the record. Later scale changes reload the style
 * sheet and resize the recorded widgets and the table. The text for the clipboard is passed in
 * separately and isn't derived from the table.
 */
#include "views/settings/cwebreportdetailsdlg.h"

#include "views/base/alertdlg.h"
#include "views/settings/cwebreportdatatablewidget.h"

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

namespace {
const char kWebReportDetailsStyle[] = ":/resources/qss/webreport-details-dlg.qss";

void defaultDetailsPrompt(QWidget *parent, const QString &title, const QString &text)
{
    AlertDlg::showOkAlert(parent, title, text);
}
// One pointer serves all dialogs in the process, so replacing it also affects those already open.
CWebreportDetailsDlg::PromptFunction g_detailsPrompt = &defaultDetailsPrompt;
} // namespace

// Null brings back the default, so the pointer can be called without a check.
void CWebreportDetailsDlg::setPromptFunction(PromptFunction function)
{
    g_detailsPrompt = function ? function : &defaultDetailsPrompt;
}

// The order matters: setupUi creates the table and the button used below, and the table needs its
// columns from the init call before it is filled.
CWebreportDetailsDlg::CWebreportDetailsDlg(QWidget *parent, zv::engine::ZVDiag diag, std::string diagText)
    : CBaseScaleDlg(parent, false),
      m_diag(diag),
      m_strDiag(std::move(diagText))
{
    setupUi();
    // Qt deletes the dialog once its close is accepted. It therefore has to be created with new,
    // and a plain pointer to it is invalid after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    loadStyleSheet(QString::fromLatin1(kWebReportDetailsStyle));
    CWebreportDataTableWidget::instance()->initDetailsTableWidget(m_pTableWgt);
    CWebreportDataTableWidget::instance()->updateDetailsTable(m_pTableWgt, m_diag);
    connect(m_BtnClose, &QPushButton::clicked, this, &CWebreportDetailsDlg::slotOnClose);
}

CWebreportDetailsDlg::~CWebreportDetailsDlg()
{
    qInfo() << "CWebreportDetailsDlg::~CWebreportDetailsDlg";
}

void CWebreportDetailsDlg::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CWebreportDetailsDlg"));
    resize(764, 516);
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_3"));
    outer->setSpacing(0);
    outer->setContentsMargins(1, 1, 1, 1);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    outer->addWidget(frame);
    auto *column = new QVBoxLayout(frame);
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    m_pWgtTitleBar = new QWidget(frame);
    m_pWgtTitleBar->setObjectName(QStringLiteral("m_pWgtTitleBar"));
    m_pWgtTitleBar->setFixedHeight(40);
    auto *bar = new QHBoxLayout(m_pWgtTitleBar);
    bar->setObjectName(QStringLiteral("horizontalLayout"));
    bar->setSpacing(0);
    bar->setContentsMargins(0, 0, 0, 0);
    // Balances the right end of the bar, where the 28 wide button and the 4 wide spacer also make
    // 32. With equal expanding spacers on both sides, the title stands in the centre.
    bar->addItem(new QSpacerItem(32, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    bar->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pLblTitle = new QLabel(m_pWgtTitleBar);
    m_pLblTitle->setObjectName(QStringLiteral("m_pLblTitle"));
    bar->addWidget(m_pLblTitle);
    bar->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_BtnClose = new QPushButton(m_pWgtTitleBar);
    m_BtnClose->setObjectName(QStringLiteral("m_BtnClose"));
    m_BtnClose->setFixedSize(28, 28);
    m_BtnClose->setCursor(Qt::PointingHandCursor);
    bar->addWidget(m_BtnClose);
    bar->addItem(new QSpacerItem(4, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    column->addWidget(m_pWgtTitleBar);

    auto *body = new QVBoxLayout();
    body->setObjectName(QStringLiteral("verticalLayout_3"));
    body->setSpacing(0);
    body->setContentsMargins(24, 24, 24, 24);
    m_pTableWgt = new QTableWidget(frame);
    m_pTableWgt->setObjectName(QStringLiteral("m_pTableWgt"));
    body->addWidget(m_pTableWgt);
    column->addLayout(body);

    toolbar = new QFrame(frame);
    toolbar->setObjectName(QStringLiteral("toolbar"));
    toolbar->setFixedHeight(56);
    toolbar->setFrameShape(QFrame::StyledPanel);
    toolbar->setFrameShadow(QFrame::Raised);
    auto *tools = new QHBoxLayout(toolbar);
    tools->setObjectName(QStringLiteral("horizontalLayout_2"));
    tools->setSpacing(0);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->addItem(new QSpacerItem(567, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pBtnCopy = new QPushButton(toolbar);
    // This name links the button to on_m_pBtnCopy_clicked. Renaming one without the other leaves
    // the button without effect, and the compiler doesn't notice.
    m_pBtnCopy->setObjectName(QStringLiteral("m_pBtnCopy"));
    m_pBtnCopy->setFixedSize(104, 32);
    m_pBtnCopy->setCursor(Qt::PointingHandCursor);
    tools->addWidget(m_pBtnCopy);
    tools->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    column->addWidget(toolbar);

    // Sets texts on the label and the button, so both have to exist by now.
    retranslateUi();
    // Finds children by object name, so it has to run after they are created and named. The close
    // button matches no slot name and is connected in the constructor.
    QMetaObject::connectSlotsByName(this);
}

void CWebreportDetailsDlg::retranslateUi()
{
    setWindowTitle(QString());
    m_pLblTitle->setText(QCoreApplication::translate("CWebreportDetailsDlg", "Details"));
    m_pBtnCopy->setText(QCoreApplication::translate("CWebreportDetailsDlg", "Copy Results"));
}

void CWebreportDetailsDlg::slotOnClose()
{
    close();
}

// Copies the text given to the constructor, read as UTF-8. The message follows the copy and goes
// through the replaceable prompt function.
void CWebreportDetailsDlg::on_m_pBtnCopy_clicked()
{
    QApplication::clipboard()->setText(QString::fromStdString(m_strDiag), QClipboard::Clipboard);
    g_detailsPrompt(this, tr("Prompt"), tr("Details have been copied to the system clipboard"));
}

// Runs on each show. The size is recorded before the base class handles the event, and centring
// comes last, when that handler has finished.
void CWebreportDetailsDlg::showEvent(QShowEvent *event)
{
    qInfo() << "CWebreportDetailsDlg::showEvent";
    m_recorder.recordBaseSize(width(), height(), this);
    CBaseScaleDlg::showEvent(event);
    centerWindowOnScreen();
}

// Brings style, widgets and table to the current scale, with 1.0 in place of a zero or negative
// factor. The table comes last and gets the same factor as the recorded widgets; its row heights
// and outer columns are set by the helper.
void CWebreportDetailsDlg::onScreenChanged()
{
    const double scale = getScaleFactor() > 0 ? getScaleFactor() : 1.0;
    setStyleSheet(QString());
    loadStyleSheet(QString::fromLatin1(kWebReportDetailsStyle));
    m_recorder.applyScale(scale, this);
    setDragWidget(m_pWgtTitleBar);
    CWebreportDataTableWidget::instance()->updateDetailsTableScale(m_pTableWgt, scale);
}

} // namespace views
} // namespace zv_app

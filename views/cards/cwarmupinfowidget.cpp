/*
 * Shows the details of one meeting in a frameless window for sharing, with copy buttons for the
 * number, the password, the link and a whole message. The constructor builds and connects
 * everything, and setInfo then stores the strings and fills the labels. Each copy slot passes its
 * stored string to copied(), which writes the clipboard and marks the pressed button. The window
 * deletes itself on close, so a caller must not use its pointer after that. The base size is
 * recorded on show, on move and on a change of screen, ahead of any scaling done here.
 */
#include "views/cards/cwarmupinfowidget.h"

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

namespace {
constexpr int kWarmupInfoBaseWidth = 560;
constexpr int kWarmupInfoBaseHeight = 512;

// Builds one row of caption, value and optional button, and returns it for the caller to place.
// With a null buttonName no button is made and *button is left as it was; caption and value are
// written in either case.
QWidget *infoRow(QWidget *parent, const char *rowName, const char *captionName, const char *valueName,
                 const char *buttonName, QLabel **caption, QLabel **value, QPushButton **button)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QLatin1String(rowName));
    // A minimum rather than a fixed height, so that a value wrapping onto several lines can make
    // the row taller.
    row->setMinimumHeight(24);
    auto *layout = new QHBoxLayout(row);
    layout->setSpacing(8);
    layout->setContentsMargins(0, 0, 0, 0);
    *caption = new QLabel(row);
    (*caption)->setObjectName(QLatin1String(captionName));
    (*caption)->setFixedWidth(96);
    *value = new QLabel(row);
    (*value)->setObjectName(QLatin1String(valueName));
    (*value)->setTextInteractionFlags(Qt::TextSelectableByMouse);
    (*value)->setWordWrap(true);
    layout->addWidget(*caption);
    // The value takes the width the others leave. At scale 1.0 the frame's content is 560 - 2 - 80
    // = 478 wide, so a row with a button leaves 478 - 96 - 8 - 8 - 56 = 310 for the value, and one
    // without leaves 374.
    layout->addWidget(*value, 1);
    if (buttonName) {
        *button = new QPushButton(row);
        (*button)->setObjectName(QLatin1String(buttonName));
        (*button)->setCursor(Qt::PointingHandCursor);
        (*button)->setFocusPolicy(Qt::NoFocus);
        (*button)->setFixedSize(56, 24);
        layout->addWidget(*button);
    }
    return row;
}
} // namespace

CWarmupInfoWidget::CWarmupInfoWidget(QWidget *parent)
    : CBaseScaleDlg(parent, false)
{
    qInfo() << "zv_app::views::CWarmupInfoWidget::CWarmupInfoWidget";
    setupUi();
    // Adds to the flags already set instead of replacing them, so the window type stays.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Ties the object's life to close(), so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    for (QLabel *label :
         {m_pLblTitle, m_pLblStartTimeValue, m_pLblConNumberValue, m_pLblPasswordValue, m_pLblLinkerValue})
        label->clear();
    connect(m_pBtnConNumber, &QPushButton::clicked, this, &CWarmupInfoWidget::slot_pBt_ConNumber_clicked);
    connect(m_pBtnPassword, &QPushButton::clicked, this, &CWarmupInfoWidget::slot_pBt_Password_clicked);
    connect(m_pBtnLinker, &QPushButton::clicked, this, &CWarmupInfoWidget::slot_pBt_Linker_clicked);
    connect(m_pBtnCopyInfo, &QPushButton::clicked, this, &CWarmupInfoWidget::slot_pBt_CopyInfo_clicked);
    // Both buttons go through close(), which triggers the deletion; hide() would leave the object
    // alive.
    connect(m_pCloseBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(m_pCancelButton, &QPushButton::clicked, this, &QWidget::close);
}

CWarmupInfoWidget::~CWarmupInfoWidget()
{
    qInfo() << "zv_app::views::CWarmupInfoWidget::~CWarmupInfoWidget";
}

void CWarmupInfoWidget::setupUi()
{
    setObjectName(QStringLiteral("CWarmupInfoWidget"));
    resize(kWarmupInfoBaseWidth, kWarmupInfoBaseHeight);
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(1, 1, 1, 1);

    m_pTitleWidget = new QWidget(this);
    m_pTitleWidget->setObjectName(QStringLiteral("titleWidget"));
    m_pTitleWidget->setFixedHeight(40);
    auto *titleLayout = new QHBoxLayout(m_pTitleWidget);
    titleLayout->setObjectName(QStringLiteral("horizontalLayout_title"));
    titleLayout->setSpacing(0);
    // The uneven margins centre the title in the window: 40 on the left equals the 12 on the right
    // plus the 28 of the close button.
    titleLayout->setContentsMargins(40, 0, 12, 0);
    m_pTitle = new QLabel(m_pTitleWidget);
    m_pTitle->setObjectName(QStringLiteral("m_pTitle"));
    m_pTitle->setAlignment(Qt::AlignCenter);
    m_pCloseBtn = new QPushButton(m_pTitleWidget);
    m_pCloseBtn->setObjectName(QStringLiteral("m_pCloseBtn"));
    m_pCloseBtn->setFixedSize(28, 28);
    m_pCloseBtn->setCursor(Qt::PointingHandCursor);
    m_pCloseBtn->setFocusPolicy(Qt::NoFocus);
    titleLayout->addWidget(m_pTitle, 1);
    titleLayout->addWidget(m_pCloseBtn);
    column->addWidget(m_pTitleWidget);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    frameLayout->setSpacing(16);
    frameLayout->setContentsMargins(40, 32, 40, 24);
    m_pLblTitle = new QLabel(frame);
    m_pLblTitle->setObjectName(QStringLiteral("label_Title"));
    m_pLblTitle->setWordWrap(true);
    m_pLblTitle->setMinimumHeight(28);
    frameLayout->addWidget(m_pLblTitle);
    // Stands in for the button of the time row, which has none. infoRow needs an address to take,
    // and the pointer stays null.
    QPushButton *noButton = nullptr;
    frameLayout->addWidget(infoRow(frame, "widget_starttime", "label_starttime", "label_starttime_value", nullptr,
                                   &m_pLblStartTime, &m_pLblStartTimeValue, &noButton));
    frameLayout->addWidget(infoRow(frame, "widget_ConNumber", "label_ConNumber", "label_ConNumber_value",
                                   "pBt_ConNumber", &m_pLblConNumber, &m_pLblConNumberValue, &m_pBtnConNumber));
    // The one row that is kept in a member, because setInfo hides it when there is no password.
    m_pWgtPassword = infoRow(frame, "widget_password", "label_Password", "label_Password_value", "pBt_Password",
                             &m_pLblPassword, &m_pLblPasswordValue, &m_pBtnPassword);
    frameLayout->addWidget(m_pWgtPassword);
    frameLayout->addWidget(infoRow(frame, "widget_Linker", "label_Linker", "label_Linker_value", "pBt_Linker",
                                   &m_pLblLinker, &m_pLblLinkerValue, &m_pBtnLinker));
    frameLayout->addStretch(1);
    // The frame gets all the height the fixed strips leave: 512 - 2 - 40 - 72 = 398 at scale 1.0.
    // The stretch inside it keeps the rows at the top.
    column->addWidget(frame, 1);

    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("bottomWidget"));
    bottom->setFixedHeight(72);
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setObjectName(QStringLiteral("horizontalLayout_bottom"));
    bottomLayout->setSpacing(16);
    // The bottom margin leaves 72 - 32 = 40 for the buttons, which are 32 high and so have 4 above
    // and below. The stretches centre the pair, 120 + 16 + 120 = 256 wide.
    bottomLayout->setContentsMargins(0, 0, 0, 32);
    m_pCancelButton = new QPushButton(bottom);
    m_pCancelButton->setObjectName(QStringLiteral("m_pCancelButton"));
    m_pBtnCopyInfo = new QPushButton(bottom);
    m_pBtnCopyInfo->setObjectName(QStringLiteral("pBt_CopyInfo"));
    for (QPushButton *b : {m_pCancelButton, m_pBtnCopyInfo}) {
        b->setFixedSize(120, 32);
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus);
    }
    bottomLayout->addStretch(1);
    bottomLayout->addWidget(m_pCancelButton);
    bottomLayout->addWidget(m_pBtnCopyInfo);
    bottomLayout->addStretch(1);
    column->addWidget(bottom);

    // Translated once: the window lives for one showing and keeps the language it was opened in.
    m_pTitle->setText(tr("Share"));
    m_pLblStartTime->setText(tr("Time"));
    m_pLblConNumber->setText(tr("Meeting ID"));
    m_pLblPassword->setText(tr("Password"));
    m_pLblLinker->setText(tr("Link"));
    // These captions are repeated in copied(), which puts them back after a copy, so the two
    // places have to change together.
    for (QPushButton *b : {m_pBtnConNumber, m_pBtnPassword, m_pBtnLinker})
        b->setText(tr("Copy"));
    m_pBtnCopyInfo->setText(tr("Copy Message"));
    m_pCancelButton->setText(tr("Close"));
}

// Fills the window and may be called again to replace its contents. The message is stored but
// shown on no label.
void CWarmupInfoWidget::setInfo(const QString &title, const QString &startTime, const QString &meetingId,
                                const QString &password, const QString &link, const QString &message)
{
    m_strTitle = title;
    m_strStartTime = startTime;
    m_strMeetingId = meetingId;
    m_strPassword = password;
    m_strLink = link;
    m_strMessage = message;
    m_pLblTitle->setText(title);
    m_pLblStartTimeValue->setText(startTime);
    m_pLblConNumberValue->setText(meetingId);
    m_pLblPasswordValue->setText(password);
    m_pLblLinkerValue->setText(link);
    // A password of nothing but spaces counts as none. One with spaces around it is shown and
    // later copied exactly as given, since the trimming serves the test alone. A hidden row gives
    // up its place and spacing in the layout.
    m_pWgtPassword->setVisible(!password.trimmed().isEmpty());
}

// Puts the text on the clipboard and leaves exactly one button marked. Pressing Link and then
// Password, for example, turns Link back to "Copy" and enables it, while Password reads "Copied"
// and is disabled. No timer resets the mark: it stays until another button is pressed.
void CWarmupInfoWidget::copied(QPushButton *pressed, const QString &text)
{
    QApplication::clipboard()->setText(text);
    for (QPushButton *button : {m_pBtnConNumber, m_pBtnPassword, m_pBtnLinker, m_pBtnCopyInfo}) {
        const bool isPressed = button == pressed;
        // The message button has a longer caption of its own to return to; the other three share
        // "Copy".
        button->setText(isPressed ? tr("Copied") : (button == m_pBtnCopyInfo ? tr("Copy Message") : tr("Copy")));
        button->setEnabled(!isPressed);
    }
}

void CWarmupInfoWidget::slot_pBt_ConNumber_clicked()
{
    copied(m_pBtnConNumber, m_strMeetingId);
}

void CWarmupInfoWidget::slot_pBt_Password_clicked()
{
    // The row, and with it this button, is hidden for a blank password, which is never copied.
    if (m_strPassword.trimmed().isEmpty())
        return;
    copied(m_pBtnPassword, m_strPassword);
}

void CWarmupInfoWidget::slot_pBt_Linker_clicked()
{
    copied(m_pBtnLinker, m_strLink);
}

// Copies the message as the caller composed it; nothing is put together here from the separate
// fields.
void CWarmupInfoWidget::slot_pBt_CopyInfo_clicked()
{
    copied(m_pBtnCopyInfo, m_strMessage);
}

void CWarmupInfoWidget::onScreenChanged()
{
    qInfo() << "zv_app::views::CWarmupInfoWidget::onScreenChanged, scale:" << m_dScaleFactor;
    // Recorded before applyScale, which works from the base sizes. At a factor of 1.5, 560 by 512
    // becomes 840 by 768.
    m_scaleRecorder.recordBaseSize(kWarmupInfoBaseWidth, kWarmupInfoBaseHeight, this);
    setStyleSheet(QString());
    loadStyleSheet(QStringLiteral(":/resources/qss/warmup-info-widget.qss"));
    m_scaleRecorder.applyScale(m_dScaleFactor, this);
    // A frameless window has no system title bar, so the title strip is named as the part to drag
    // it by.
    setDragWidget(m_pTitleWidget);
}

void CWarmupInfoWidget::moveEvent(QMoveEvent *event)
{
    // Recorded before the base class handles the move, so the base sizes are in place for whatever
    // that handling leads to; showEvent keeps the same order.
    m_scaleRecorder.recordBaseSize(kWarmupInfoBaseWidth, kWarmupInfoBaseHeight, this);
    CBaseScaleDlg::moveEvent(event);
}

void CWarmupInfoWidget::showEvent(QShowEvent *event)
{
    m_scaleRecorder.recordBaseSize(kWarmupInfoBaseWidth, kWarmupInfoBaseHeight, this);
    CBaseScaleDlg::showEvent(event);
}

} // namespace views
} // namespace zv_app

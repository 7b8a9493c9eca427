#include "views/cards/cconferencewebinarinfowidget.h"

#include "custom_controls/qrcodegenerate.h"
#include "models/call/ccallcontroller.h"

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
constexpr int kWebinarInfoBaseWidth = 380;
constexpr int kWebinarInfoBaseHeight = 354;
constexpr int kLinkWidth = 210;

QWidget *webinarValueRow(QWidget *parent, const char *name, QLabel **caption, const char *captionName, QLabel **value,
                         const char *valueName, QPushButton **button, const char *buttonName)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QLatin1String(name));
    row->setMinimumHeight(24);
    auto *layout = new QHBoxLayout(row);
    layout->setSpacing(8);
    layout->setContentsMargins(0, 0, 0, 0);
    *caption = new QLabel(row);
    (*caption)->setObjectName(QLatin1String(captionName));
    *value = new QLabel(row);
    (*value)->setObjectName(QLatin1String(valueName));
    (*value)->setTextInteractionFlags(Qt::TextSelectableByMouse);
    *button = new QPushButton(row);
    (*button)->setObjectName(QLatin1String(buttonName));
    (*button)->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    (*button)->setFixedSize(40, 24);
    (*button)->setCursor(Qt::PointingHandCursor);
    (*button)->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(*caption);
    layout->addWidget(*value);
    layout->addWidget(*button);
    layout->addStretch(1);
    return row;
}

QWidget *codeContainer(QWidget *parent, const char *name, QrcodeGenerate **code, const char *codeName, QLabel **tips,
                       const char *tipsName, QPushButton **button, const char *buttonName)
{
    auto *container = new QWidget(parent);
    container->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(container);
    layout->setSpacing(4);
    layout->setContentsMargins(0, 0, 0, 0);
    *code = new QrcodeGenerate(container);
    (*code)->setObjectName(QLatin1String(codeName));
    (*code)->setFixedSize(72, 72);
    *tips = new QLabel(container);
    (*tips)->setObjectName(QLatin1String(tipsName));
    (*tips)->setAlignment(Qt::AlignCenter);
    *button = new QPushButton(container);
    (*button)->setObjectName(QLatin1String(buttonName));
    (*button)->setFixedSize(40, 24);
    (*button)->setCursor(Qt::PointingHandCursor);
    (*button)->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(*code, 0, Qt::AlignHCenter);
    layout->addWidget(*tips, 0, Qt::AlignHCenter);
    layout->addWidget(*button, 0, Qt::AlignHCenter);
    return container;
}
} // namespace

CConferenceWebinarInfoWidget::CConferenceWebinarInfoWidget(QWidget *parent)
    : CBaseScaleWgt(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::ToolTip | Qt::FramelessWindowHint);
    setupUi();
    connect(m_pBtnConNumber, &QPushButton::clicked, this, &CConferenceWebinarInfoWidget::slot_pBt_ConNumber_clicked);
    connect(m_pBtnPassword, &QPushButton::clicked, this, &CConferenceWebinarInfoWidget::slot_pBt_Password_clicked);
    connect(m_pBtnPanelistLinker, &QPushButton::clicked, this,
            &CConferenceWebinarInfoWidget::slot_pBt_PanelistLinker_clicked);
    connect(m_pBtnAttendeeLinker, &QPushButton::clicked, this,
            &CConferenceWebinarInfoWidget::slot_pBt_AttendeeLinker_clicked);
    connect(m_pBtnPanelistMessage, &QPushButton::clicked, this,
            &CConferenceWebinarInfoWidget::slot_pBt_PanelistLinker_Message_clicked);
    connect(m_pBtnAttendeeMessage, &QPushButton::clicked, this,
            &CConferenceWebinarInfoWidget::slot_pBt_AttendeeLinker_Message_clicked);
}

void CConferenceWebinarInfoWidget::setupUi()
{
    setObjectName(QStringLiteral("CConferenceWebinarInfoWidget"));
    resize(kWebinarInfoBaseWidth, kWebinarInfoBaseHeight);
    setMinimumWidth(kWebinarInfoBaseWidth);
    setMaximumWidth(408);
    setFixedHeight(kWebinarInfoBaseHeight);
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(10, 10, 10, 10);
    m_pFrame = new QFrame(this);
    m_pFrame->setObjectName(QStringLiteral("frame"));
    outer->addWidget(m_pFrame);
    auto *column = new QVBoxLayout(m_pFrame);
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setSpacing(0);
    column->setContentsMargins(16, 12, 16, 12);
    m_pLblTitle = new QLabel(m_pFrame);
    m_pLblTitle->setObjectName(QStringLiteral("label_Title"));
    m_pLblTitle->setFixedHeight(24);
    column->addWidget(m_pLblTitle);
    column->addWidget(webinarValueRow(m_pFrame, "widget_ConNumber", &m_pLblConNumber, "label_ConNumber",
                                      &m_pLblConNumberValue, "label_ConNumber_value", &m_pBtnConNumber,
                                      "pBt_ConNumber"));
    m_pWgtPassword = webinarValueRow(m_pFrame, "widget_password", &m_pLblPassword, "label_Password",
                                     &m_pLblPasswordValue, "label_Password_value", &m_pBtnPassword, "pBt_Password");
    column->addWidget(m_pWgtPassword);
    m_pWgtPanelistLinker = webinarValueRow(m_pFrame, "widget_PanelistLinker", &m_pLblPanelistLinker,
                                           "label_PanelistLinker", &m_pLblPanelistLinkerValue,
                                           "label_PanelistLinker_value", &m_pBtnPanelistLinker, "pBt_PanelistLinker");
    column->addWidget(m_pWgtPanelistLinker);
    m_pWgtAttendeeLinker = webinarValueRow(m_pFrame, "widget_AttendeeLinker", &m_pLblAttendeeLinker,
                                           "label_AttendeeLinker", &m_pLblAttendeeLinkerValue,
                                           "label_AttendeeLinker_value", &m_pBtnAttendeeLinker, "pBt_AttendeeLinker");
    column->addWidget(m_pWgtAttendeeLinker);
    // Long links are cut short rather than widening the card.
    m_pLblPanelistLinkerValue->setMaximumWidth(kLinkWidth);
    m_pLblAttendeeLinkerValue->setMaximumWidth(kLinkWidth);
    column->addSpacerItem(new QSpacerItem(20, 8, QSizePolicy::Minimum, QSizePolicy::Fixed));
    auto *line = new QFrame(m_pFrame);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);
    column->addSpacerItem(new QSpacerItem(20, 12, QSizePolicy::Minimum, QSizePolicy::Fixed));
    auto *codes = new QHBoxLayout();
    codes->setObjectName(QStringLiteral("horizontalLayout_6"));
    codes->setSpacing(32);
    m_pWgtPanelistContainer = codeContainer(
        m_pFrame, "widget_container", &m_pCodePanelist, "widget_codeGenerate_Panelist", &m_pLblPanelistTips,
        "label_PanelistLinker_tips", &m_pBtnPanelistMessage, "pBt_PanelistLinker_Message");
    QWidget *attendee = codeContainer(m_pFrame, "widget_container_2", &m_pCodeAttendee, "widget_codeGenerate_Attendee",
                                      &m_pLblAttendeeTips, "label_AttendeeLinker_tips", &m_pBtnAttendeeMessage,
                                      "pBt_AttendeeLinker_Message");
    codes->addStretch(1);
    codes->addWidget(m_pWgtPanelistContainer);
    codes->addWidget(attendee);
    codes->addStretch(1);
    column->addLayout(codes);
    column->addStretch(1);

    m_pLblConNumber->setText(tr("Meeting ID"));
    m_pLblPassword->setText(tr("Password"));
    m_pLblPanelistLinker->setText(tr("Panelist Link"));
    m_pLblAttendeeLinker->setText(tr("Attendee Link"));
    m_pLblPanelistTips->setText(tr("Panelist Message"));
    m_pLblAttendeeTips->setText(tr("Attendee Message"));
    for (QPushButton *b : copyButtons())
        b->setText(tr("Copy"));
    m_pLblConNumberValue->setText(QStringLiteral("000000000"));
    m_pLblPasswordValue->setText(QStringLiteral("000000"));
    m_pLblPanelistLinkerValue->setText(QStringLiteral("000000000"));
    m_pLblAttendeeLinkerValue->setText(QStringLiteral("000000000"));
}

QList<QPushButton *> CConferenceWebinarInfoWidget::copyButtons() const
{
    return {m_pBtnConNumber,      m_pBtnPassword,        m_pBtnPanelistLinker,
            m_pBtnAttendeeLinker, m_pBtnPanelistMessage, m_pBtnAttendeeMessage};
}

void CConferenceWebinarInfoWidget::setConferenceInfo(const QString &name, const QString &numberLabel,
                                                     const QString &number, const QString &passwordLabel,
                                                     const QString &password, const QString &panelistLink,
                                                     const QString &attendeeLink, const QString &panelistMessage,
                                                     const QString &attendeeMessage)
{
    m_qstrName = name;
    m_qstrNumber = number;
    m_qstrPassword = password;
    m_qstrPanelistLink = panelistLink;
    m_qstrAttendeeLink = attendeeLink;
    m_qstrPanelistMessage = panelistMessage;
    m_qstrAttendeeMessage = attendeeMessage;
    m_pLblTitle->setText(name);
    // The meeting's own captions when it gives them; where it gives none the card's own, never a bare value.
    m_pLblConNumber->setText(numberLabel.isEmpty() ? tr("Meeting ID") : numberLabel);
    m_pLblConNumberValue->setText(number);
    m_pLblPassword->setText(passwordLabel.isEmpty() ? tr("Password") : passwordLabel);
    m_pLblPasswordValue->setText(password);
    auto elided = [](QLabel *label, const QString &text) {
        label->setText(label->fontMetrics().elidedText(text, Qt::ElideMiddle, label->maximumWidth()));
        label->setToolTip(text);
    };
    elided(m_pLblPanelistLinkerValue, panelistLink);
    elided(m_pLblAttendeeLinkerValue, attendeeLink);
    m_pCodePanelist->setString(panelistLink);
    m_pCodeAttendee->setString(attendeeLink);
    // The panelist link lets its holder speak: only the host hands it out.
    const bool host = models::CCallController::instance()->isConferenceHoster();
    m_pWgtPanelistLinker->setVisible(host);
    m_pWgtPanelistContainer->setVisible(host);
    m_pWgtPassword->setVisible(!password.trimmed().isEmpty());
}

void CConferenceWebinarInfoWidget::showWaitingDlg()
{
    CBaseScaleWgt::showWaitingDlg(x() + m_pFrame->x(), y() + m_pFrame->y(), m_pFrame->width(), m_pFrame->height());
}

void CConferenceWebinarInfoWidget::copied(QPushButton *pressed, const QString &text)
{
    QApplication::clipboard()->setText(text);
    for (QPushButton *button : copyButtons()) {
        const bool isPressed = button == pressed;
        button->setText(isPressed ? tr("Copied") : tr("Copy"));
        button->setEnabled(!isPressed);
    }
}

void CConferenceWebinarInfoWidget::slot_pBt_ConNumber_clicked()
{
    copied(m_pBtnConNumber, m_qstrNumber);
}

void CConferenceWebinarInfoWidget::slot_pBt_Password_clicked()
{
    copied(m_pBtnPassword, m_qstrPassword);
}

void CConferenceWebinarInfoWidget::slot_pBt_PanelistLinker_clicked()
{
    copied(m_pBtnPanelistLinker, m_qstrPanelistLink);
}

void CConferenceWebinarInfoWidget::slot_pBt_AttendeeLinker_clicked()
{
    copied(m_pBtnAttendeeLinker, m_qstrAttendeeLink);
}

void CConferenceWebinarInfoWidget::slot_pBt_PanelistLinker_Message_clicked()
{
    copied(m_pBtnPanelistMessage, m_qstrPanelistMessage);
}

void CConferenceWebinarInfoWidget::slot_pBt_AttendeeLinker_Message_clicked()
{
    copied(m_pBtnAttendeeMessage, m_qstrAttendeeMessage);
}

void CConferenceWebinarInfoWidget::onScreenChanged()
{
    const double scale = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    m_recorder.recordBaseSize(kWebinarInfoBaseWidth, kWebinarInfoBaseHeight, this);
    setStyleSheet(QString());
    loadStyleSheet(QStringLiteral(":/resources/qss/conference-webinar-info-widget.qss"));
    m_recorder.applyScaleFixedSize(scale, this);
}

void CConferenceWebinarInfoWidget::showEvent(QShowEvent *event)
{
    setWaitingDlgPos(x() + m_pFrame->x(), y() + m_pFrame->y());
    CBaseScaleWgt::showEvent(event);
}

} // namespace views
} // namespace zv_app

/*
 * Builds the page for joining a meeting by number without being logged in, and starts that join.
 * Edits to the number switch the two join buttons; a button or Return then leads to one slot that
 * checks the input, stores a typed display name and calls CLoginManager with the server settings.
 * The audio button first sets a flag on the call controller and then takes the same path.
 * refreshData() fills the fields from the user config, unless the user is just back from the
 * server settings.
 */
#include "views/login/cloginjoinconfform.h"

#include "custom_controls/caddresstipswidget.h"
#include "custom_controls/cclearline.h"
#include "custom_controls/cclickedlabel.h"
#include "custom_controls/chovercheckbox.h"
#include "helpers/cappconfigutils.h"
#include "models/settings/clinguist.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/login/cloginmanager.h"
#include "views/base/alertdlg.h"
#include "views/base/cformcolumn.h"
#include "views/base/cwidgetutils.h"

#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

CLoginJoinConfForm::CLoginJoinConfForm(QWidget *parent)
    : CBaseScaleWgt(parent)
{
    setObjectName(QStringLiteral("CLoginJoinConfForm"));
    QWidget *column = CFormColumn::addColumn(this, "verticalWidget", 280);
    column->parentWidget()->layout()->setObjectName(QStringLiteral("horizontalLayout_3"));
    CFormColumn form(column, QMargins(0, 16, 0, 0));
    // The row around the box is returned through the last argument, so that number and frame can
    // be hidden together further down.
    m_pCmbBoxConfNumber =
        form.addFieldRow<QComboBox>("widget_ConfNumber", "m_pCmbBoxConfNumber", 16, &m_pWidgetConfNumber);
    // Needed before any lineEdit() call in this class: a combo box that is not editable returns
    // null there.
    m_pCmbBoxConfNumber->setEditable(true);
    // Return in the field starts a join; without this policy it would also add the typed text to
    // the list.
    m_pCmbBoxConfNumber->setInsertPolicy(QComboBox::NoInsert);
    m_pCmbBoxConfNumber->setContextMenuPolicy(Qt::NoContextMenu);
    m_pEditDisplayName = form.addFieldRow<custom_controls::CClearLine>("username_widget", "m_pEditDisplayName", 16);
    m_pEditDisplayName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pLabelConfParams = form.addLabel("label_confParams", 20, 8);
    // Not the column's fixed-height boxes: these have only a least height, and the scale recorder fixes them at the
    // height a child widget has before its first layout, which spaces the page's options wider than the home
    // dialog's.
    auto makeBox = [&form](const char *name, int spaceBelow) {
        auto *box = new custom_controls::CHoverCheckBox(form.column());
        box->setObjectName(QString::fromLatin1(name));
        box->setMinimumHeight(16);
        box->setCursor(Qt::PointingHandCursor);
        form.layout()->addWidget(box);
        form.addSpacing(spaceBelow);
        return box;
    };
    m_pChkBoxDisableCamera = makeBox("m_pChkBoxDisableCamera", 8);
    m_pChkBoxDisableMic = makeBox("m_pChkBoxDisableMic", 24);
    m_pBtnJoinConfVideo = form.addButton("m_pBtnJoinConf_Video", 40);
    // Kept only as a local, because the audio row is shown or hidden once, here in the
    // constructor.
    QWidget *audioRow = nullptr;
    m_pBtnJoinConfAudio =
        form.addButtonRow("widget_audio", "m_pBtnJoinConf_Audio", 40, QMargins(0, 16, 0, 0), &audioRow);
    form.addStretch();

    auto *serverRow = new QWidget(column);
    serverRow->setObjectName(QStringLiteral("widget_serverset"));
    auto *serverLayout = new QHBoxLayout(serverRow);
    serverLayout->setContentsMargins(0, 0, 0, 0);
    serverLayout->setSpacing(4);
    serverLayout->addStretch(1);
    m_pLblServerSet = new custom_controls::CClickedLabel(serverRow);
    m_pLblServerSet->setObjectName(QStringLiteral("label_ServerSet"));
    m_pLblServerSet->setCursor(Qt::PointingHandCursor);
    serverLayout->addWidget(m_pLblServerSet);
    m_pButtonSetHelp = new QPushButton(serverRow);
    m_pButtonSetHelp->setObjectName(QStringLiteral("button_SetHelp"));
    m_pButtonSetHelp->setFixedSize(16, 16);
    m_pButtonSetHelp->setCursor(Qt::PointingHandCursor);
    m_pButtonSetHelp->setFocusPolicy(Qt::NoFocus);
    m_pButtonSetHelp->setAutoDefault(false);
    serverLayout->addWidget(m_pButtonSetHelp);
    serverLayout->addStretch(1);
    form.layout()->addWidget(serverRow);

    // At most 32 characters and none of the four the server refuses in a name.
    m_pEditDisplayName->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^([^\"<>%]){0,32}$")), this));
    // The style greys the empty field, and so its hint, as the name field's is: not black like a typed number.
    CWidgetUtils::markEmptyText(m_pCmbBoxConfNumber);
    // Each call places its second widget after its first, so the calls must run in this order to
    // form one chain: number, name, video, audio, microphone, camera. The microphone box comes
    // before the camera box although it sits below it.
    setTabOrder(m_pCmbBoxConfNumber->lineEdit(), m_pEditDisplayName);
    setTabOrder(m_pEditDisplayName, m_pBtnJoinConfVideo);
    setTabOrder(m_pBtnJoinConfVideo, m_pBtnJoinConfAudio);
    setTabOrder(m_pBtnJoinConfAudio, m_pChkBoxDisableMic);
    setTabOrder(m_pChkBoxDisableMic, m_pChkBoxDisableCamera);
    updateBtnState();
    // Without an app config both the number row and the audio row stay visible; only an explicit
    // "off" hides them.
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    if (app && !app->getShowDialingNumber())
        m_pWidgetConfNumber->hide();
    m_pButtonSetHelp->installEventFilter(this);
    m_pAddressTips = new CAddressTipsWidget(this);
    m_pAddressTips->installEventFilter(this);
    m_pAddressTips->hide();
    if (app && !app->getEnableAudioCall())
        audioRow->hide();

    connect(m_pLblServerSet, &custom_controls::CClickedLabel::clicked, this,
            &CLoginJoinConfForm::slotOnBtnServerSetClicked);
    connect(m_pBtnJoinConfVideo, &QPushButton::clicked, this, &CLoginJoinConfForm::slotOnBtnJoinConfClicked);
    connect(m_pBtnJoinConfAudio, &QPushButton::clicked, this, &CLoginJoinConfForm::slotOnBtnJoinConfAudioClicked);
    connect(m_pCmbBoxConfNumber->lineEdit(), &QLineEdit::returnPressed, this,
            &CLoginJoinConfForm::slotOnBtnJoinConfClicked);
    connect(m_pCmbBoxConfNumber, &QComboBox::editTextChanged, this, &CLoginJoinConfForm::slot_editTextChanged);
    connect(m_pEditDisplayName, &QLineEdit::returnPressed, this, &CLoginJoinConfForm::slotOnBtnJoinConfClicked);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CLoginJoinConfForm::slotOnLanguageChanged);
    // Sets the first texts, so it needs every widget above to exist.
    slotOnLanguageChanged();
}

CLoginJoinConfForm::~CLoginJoinConfForm() = default;

// Spaces alone leave both buttons off. The number is not checked for digits here: "abc" enables
// the buttons and is turned down on the click.
void CLoginJoinConfForm::updateBtnState()
{
    const bool enabled = !m_pCmbBoxConfNumber->currentText().trimmed().isEmpty();
    m_pBtnJoinConfVideo->setEnabled(enabled);
    m_pBtnJoinConfAudio->setEnabled(enabled);
}

void CLoginJoinConfForm::slot_editTextChanged(QString str)
{
    Q_UNUSED(str);
    updateBtnState();
}

void CLoginJoinConfForm::refreshData()
{
    models::CLoginManager *login = models::CLoginManager::instance();
    // While nobody is logged in, coming back from the server settings must not wipe a number, a
    // name or options the user has already entered.
    if (login->getLoginStatus() != enums::LoggedIn && login->getPreviousLoginProgress() == enums::ServerSettings) {
        qInfo() << "don't update the value of join conf dialog after set advanced setting";
        return;
    }
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    if (!config)
        return;
    const QString name = config->getDisplayName();
    m_pEditDisplayName->setText(name);
    m_pCmbBoxConfNumber->clear();
    const QList<QPair<QString, QString>> ids = config->getConferenceIds();
    // addItem() appends, so the new entry sits at count() - 1: after the third one that is index
    // 2. The second half of the pair becomes its tooltip.
    for (const QPair<QString, QString> &entry : ids) {
        m_pCmbBoxConfNumber->addItem(entry.first);
        m_pCmbBoxConfNumber->setItemData(m_pCmbBoxConfNumber->count() - 1, entry.second, Qt::ToolTipRole);
    }
    // Adding the first item to an empty combo box selects it and puts its text into the field.
    // This blanks the field again, so an old number is not joined by accident; the list itself
    // stays.
    m_pCmbBoxConfNumber->setCurrentText(QString());
    m_pChkBoxDisableMic->setCheckState(config->getDisableMicOnJoinConfInGeneral() ? Qt::Checked : Qt::Unchecked);
    m_pChkBoxDisableCamera->setCheckState(config->getDisableCameraOnJoinConfInGeneral() ? Qt::Checked : Qt::Unchecked);
    qInfo() << "Update control values, conf numbers count:" << m_pCmbBoxConfNumber->count() << ", display name:{1}"
            << name;
}

// Accepts digits, optionally followed by "*" and anything else: "123*45" is checked as "123" and
// passes, "12a" fails. The caller must trim first, because a space counts as a wrong character.
bool CLoginJoinConfForm::isValidMeetingText(const QString &trimmedText)
{
    const int star = trimmedText.indexOf(QLatin1Char('*'));
    const QString number = star < 0 ? trimmedText : trimmedText.left(star);
    // A text that starts with "*" has no number at all: the engine would be asked to join meeting "".
    if (number.isEmpty())
        return false;
    // Compares with '0' to '9' directly, since QChar::isDigit() would also accept digits of other
    // scripts.
    for (const QChar c : number) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Repeats the check for an empty number because Return in either field comes here directly,
// whatever the state of the buttons.
void CLoginJoinConfForm::slotOnBtnJoinConfClicked()
{
    models::CLoginManager *login = models::CLoginManager::instance();
    const enums::LoginStatus status = login->getLoginStatus();
    qInfo() << "loginStatus:" << int(status);
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    if (!config)
        return;
    // Stays empty for a logged-in user; in any other state a missing address ends the attempt.
    QString server;
    if (status != enums::LoggedIn) {
        server = config->getServerAddress();
        if (server.isEmpty()) {
            qInfo() << "Empty server address";
            return;
        }
    }
    const QString number = m_pCmbBoxConfNumber->currentText().trimmed();
    qInfo() << "qstrConfNumber:" << number;
    if (number.isEmpty()) {
        qInfo() << "Empty conf id";
        return;
    }
    // Only the part before "*" is checked, but the whole text, "*" and password included, is
    // passed on below.
    if (!isValidMeetingText(number)) {
        AlertDlg::showOkAlert(this, tr("Prompt"), tr("Invalid meeting ID."));
        return;
    }
    const QString name = m_pEditDisplayName->text().trimmed();
    // An empty field means "use the name I have": it never wipes the stored one.
    if (!name.isEmpty())
        config->setDisplayName(name);
    // The boxes say "turn off" while the call wants "on", so the value is inverted: a ticked
    // camera box gives false.
    const bool cameraOn = m_pChkBoxDisableCamera->checkState() != Qt::Checked;
    const bool micOn = m_pChkBoxDisableMic->checkState() != Qt::Checked;
    qInfo() << "Join conf, loginStatus:" << int(status) << "qstrServerAddress:" << server << "qstrConfId:" << number
            << "qstrDisplayName:" << name << "bEnableCamera:" << cameraOn << "bEnableMic:" << micOn;
    // A failed login counts like no login, so the user can still join. Any other state than these
    // two starts no join from here.
    if (status == enums::NotLogin || status == enums::LoginFailed) {
        qInfo() << "Join conf -- anonymous";
        login->anonymousJoinConference(config->getUseHttps(), server, config->getServerPort(), number, QString(),
                                       cameraOn, micOn, 1);
    } else if (status != enums::LoggedIn) {
        qInfo() << "Can not join conf for invalid login status:" << int(status);
    }
}

// The flag is set by method name, which the compiler cannot check: setAudioModeFlag must stay
// invokable with one bool, or the call fails only at run time.
void CLoginJoinConfForm::slotOnBtnJoinConfAudioClicked()
{
    // The call controller owns the audio-only flag; it is set before anything is checked.
    QMetaObject::invokeMethod(models::CCallController::instance(), "setAudioModeFlag", Q_ARG(bool, true));
    slotOnBtnJoinConfClicked();
}

void CLoginJoinConfForm::slotOnBtnServerSetClicked(QMouseEvent *event)
{
    if (event && event->button() == Qt::LeftButton)
        models::CLoginManager::instance()->setLoginProgress(enums::ServerSettings);
}

// Returning true keeps the handled events from the bubble and the help button; everything else
// goes on to the base class.
bool CLoginJoinConfForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pAddressTips && event->type() == QEvent::WindowDeactivate) {
        if (!m_pAddressTips->isHidden())
            m_pAddressTips->hide();
        return true;
    }
    if (watched == m_pButtonSetHelp) {
        if (event->type() == QEvent::Enter) {
            // Text and scale come first because adjustSize() works from them. Both are taken fresh
            // on each hover.
            m_pAddressTips->setTipText(models::CLoginManager::instance()->getServerText(), m_dTipsScale);
            m_pAddressTips->show();
            m_pAddressTips->adjustSize();
            m_pAddressTips->showAbove(m_pButtonSetHelp->mapToGlobal(QPoint(0, 0)), m_pButtonSetHelp->size());
            return true;
        }
        if (event->type() == QEvent::Leave) {
            m_pAddressTips->hide();
            return true;
        }
    }
    return CBaseScaleWgt::eventFilter(watched, event);
}

void CLoginJoinConfForm::slotOnLanguageChanged()
{
    m_pEditDisplayName->setPlaceholderText(tr("Username in meeting"));
    m_pLabelConfParams->setText(tr("Join Options"));
    m_pChkBoxDisableCamera->setText(tr("Turn off Camera"));
    m_pChkBoxDisableMic->setText(tr("Turn off Microphone"));
    m_pBtnJoinConfVideo->setText(tr("Video"));
    m_pBtnJoinConfAudio->setText(tr("Audio"));
    m_pLblServerSet->setText(tr("Server address"));
    // The hint describes the format isValidMeetingText() accepts, so the two must change together.
    m_pCmbBoxConfNumber->lineEdit()->setPlaceholderText(tr("Meeting ID(plus *password)"));
}

void CLoginJoinConfForm::updateQss(double scale)
{
    setStyleSheet(QString());
    m_dScaleFactor = scale;
    CWidgetUtils::setStyleWithScale(this, QStringLiteral(":/resources/qss/login-join-conf-form.qss"),
                                    scale > 0 ? scale : 1.0);
    m_pEditDisplayName->setScale(scale, true);
    m_pChkBoxDisableMic->setScale(scale);
    m_pChkBoxDisableCamera->setScale(scale);
    // Stored for the address bubble, which is scaled when it is next shown and not here. Zero or a
    // negative value becomes 1.0.
    m_dTipsScale = scale > 0 ? scale : 1.0;
}

void CLoginJoinConfForm::onScreenChanged()
{
    qDebug() << "CLoginJoinConfForm::onScreenChanged";
}

} // namespace views
} // namespace zv_app

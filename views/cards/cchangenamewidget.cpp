/*
 * Lets the user type a new display name, offers it to the engine and stores it in the user's
 * configuration after the engine accepts it. Input is checked in stages: the validator limits
 * characters and length, slot_textChanged() switches the Sure button, and
 * slotOnSureButtonClicked() trims and rejects blanks. Cancel, success and the parent hide the
 * window rather than close it; m_bHiddenByParent tells a hide by the parent from the rest, so that
 * showForParent() restores just that one.
 */
#include "views/cards/cchangenamewidget.h"

#include "custom_controls/cclearline.h"
#include "models/settings/clinguist.h"
#include "helpers/cuserconfigutils.h"
#include "models/engine/czvsdkmanager.h"
#include "views/base/alertdlg.h"
#include "views/base/cformcolumn.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using zv_app::custom_controls::CClearLine;

namespace zv_app {
namespace views {

namespace {
// These feed both the first resize and the base size recorded in showEvent(), so a change here
// moves both together.
constexpr int kChangeNameBaseWidth = 288;
constexpr int kChangeNameBaseHeight = 178;
// One to 32 characters, none of them a double quote, "<", ">" or "%".
const char kNamePattern[] = "^([^\"<>%]){1,32}$";
} // namespace

CChangeNameWidget::CChangeNameWidget(QWidget *parent)
    : CBaseScaleDlg(parent, false)
{
    setupUi();
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The validator works on each keystroke: after "ab" a typed "%" is refused, and so is a 33rd
    // character. Empty text may still stand in the field, as the start of a valid name.
    m_pInputNewNameEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(kNamePattern)), m_pInputNewNameEdit));
    connect(m_pCancelButton, &QPushButton::clicked, this, &CChangeNameWidget::slotOnCancelButtonClicked);
    connect(m_pSureButton, &QPushButton::clicked, this, &CChangeNameWidget::slotOnSureButtonClicked);
    connect(m_pInputNewNameEdit, &QLineEdit::textChanged, this, &CChangeNameWidget::slot_textChanged);
    if (models::CLinguist *linguist = models::CLinguist::instance())
        connect(linguist, &models::CLinguist::sigLanguageChanged, this, &CChangeNameWidget::slotOnLanguageChanged);
    // No textChanged has come for the initial text, so the slot is called by hand; the empty field
    // starts with Sure disabled.
    slot_textChanged(m_pInputNewNameEdit->text());
}

CChangeNameWidget::~CChangeNameWidget() = default;

void CChangeNameWidget::setupUi()
{
    setObjectName(QStringLiteral("CChangeNameWidget"));
    resize(kChangeNameBaseWidth, kChangeNameBaseHeight);
    CFormColumn form(this, QMargins(1, 1, 1, 1));
    QVBoxLayout *column = form.layout();
    column->setObjectName(QStringLiteral("verticalLayout_4"));

    m_pTopView = new QWidget(this);
    m_pTopView->setObjectName(QStringLiteral("m_pTopView"));
    m_pTopView->setFixedHeight(30);
    auto *top = new QVBoxLayout(m_pTopView);
    top->setObjectName(QStringLiteral("verticalLayout"));
    top->setContentsMargins(20, 0, 0, 0);
    column->addWidget(m_pTopView);

    auto *title = new QWidget(this);
    title->setObjectName(QStringLiteral("widget_title"));
    title->setFixedHeight(20);
    auto *titleLayout = new QHBoxLayout(title);
    titleLayout->setObjectName(QStringLiteral("horizontalLayout_4"));
    titleLayout->setContentsMargins(32, 0, 32, 0);
    m_pLabel = new QLabel(title);
    m_pLabel->setObjectName(QStringLiteral("label"));
    m_pLabel->setAlignment(Qt::AlignCenter);
    titleLayout->addWidget(m_pLabel);
    column->addWidget(title);
    column->addSpacerItem(new QSpacerItem(20, 16, QSizePolicy::Minimum, QSizePolicy::Fixed));

    QWidget *input = nullptr;
    m_pInputNewNameEdit = form.addFieldRow<CClearLine>("verticalWidget_2", "m_pInputNewNameEdit", 0, &input, 32);
    input->layout()->setObjectName(QStringLiteral("verticalLayout_2"));
    m_pInputNewNameEdit->setInputMask(QString());
    form.addSpacing(12);

    QWidget *bottom = form.addButtonBar("m_pBottomView", QSize(104, 32), 16,
                                        {{&m_pCancelButton, "m_pCancelButton"}, {&m_pSureButton, "m_pSureButton"}});
    bottom->setFixedHeight(32);
    bottom->layout()->setObjectName(QStringLiteral("horizontalLayout"));
    m_pSureButton->setDefault(true);
    form.addSpacing(32);
    retranslateUi();
}

void CChangeNameWidget::retranslateUi()
{
    m_pLabel->setText(tr("Rename"));
    m_pInputNewNameEdit->setPlaceholderText(tr("Enter a new display name"));
    m_pCancelButton->setText(tr("Cancel"));
    m_pSureButton->setText(tr("Sure"));
}

void CChangeNameWidget::setDisplayName(const QString &name)
{
    // setText() emits textChanged when the text differs, which brings the Sure button up to date;
    // selecting all lets the first keystroke replace the old name.
    m_pInputNewNameEdit->setText(name);
    m_pInputNewNameEdit->selectAll();
}

void CChangeNameWidget::hideForParent()
{
    // An already hidden window keeps its mark as it is: marking it here would make showForParent()
    // reopen one the user had closed.
    if (!isVisible())
        return;
    hide();
    // Set after the hide: the hide handling clears it for every other hide.
    m_bHiddenByParent = true;
}

void CChangeNameWidget::showForParent()
{
    if (!m_bHiddenByParent)
        return;
    m_bHiddenByParent = false;
    show();
}

void CChangeNameWidget::slotOnSureButtonClicked()
{
    // Spaces pass both the validator and the Sure button's check, so blanks are caught here: "
    // Ann " becomes "Ann", while three spaces become empty and bring the alert.
    const QString name = m_pInputNewNameEdit->text().trimmed();
    qInfo() << "zv_app::views::CChangeNameWidget::slotOnSureButtonClicked, empty:" << name.isEmpty();
    if (name.isEmpty()) {
        AlertDlg::showOkAlert(this, tr("Prompt"), tr("Username can't be blank."));
        m_pInputNewNameEdit->clear();
        m_pInputNewNameEdit->setFocus();
        return;
    }
    models::CZVSdkManager *zv = models::CZVSdkManager::instance();
    // A missing manager counts as a refusal too, so the name is not stored in that case.
    if (!zv || !zv->setInConfDisplayName(name)) {
        // The others still see the old name: nothing is stored, and the window stays open for another try.
        qWarning() << "the engine refused the new display name";
        AlertDlg::showOkAlert(this, tr("Prompt"), tr("Failed to change the display name, please try again."));
        return;
    }
    // With no configuration object the engine's change still stands and the window is still
    // hidden; only the storing is skipped.
    if (helpers::CUserConfigUtils *user = helpers::CUserConfigUtils::instance())
        user->setDisplayName(name);
    hide();
}

void CChangeNameWidget::slotOnCancelButtonClicked()
{
    hide();
}

void CChangeNameWidget::slot_textChanged(QString str)
{
    m_pSureButton->setEnabled(!str.isEmpty());
}

void CChangeNameWidget::slotOnLanguageChanged()
{
    retranslateUi();
}

void CChangeNameWidget::showEvent(QShowEvent *event)
{
    // The constants are recorded, not the current size, so a window that is already scaled still
    // has 288 by 178 as its base.
    m_scaleRecorder.recordBaseSize(kChangeNameBaseWidth, kChangeNameBaseHeight, this);
    CBaseScaleDlg::showEvent(event);
    m_pInputNewNameEdit->clearFocus();
    centerWindowOnScreen();
}

void CChangeNameWidget::hideEvent(QHideEvent *event)
{
    m_bHiddenByParent = false;
    CBaseScaleDlg::hideEvent(event);
}

void CChangeNameWidget::onScreenChanged()
{
    qInfo() << "zv_app::views::CChangeNameWidget::onScreenChanged, scale:" << m_dScaleFactor;
    setStyleSheet(QString());
    loadStyleSheet(QStringLiteral(":/resources/qss/change-name-widget.qss"));
    m_pInputNewNameEdit->setScale(m_dScaleFactor, false);
    m_scaleRecorder.applyScale(m_dScaleFactor, this);
}

} // namespace views
} // namespace zv_app

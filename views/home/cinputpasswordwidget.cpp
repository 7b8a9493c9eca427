/*
 * Asks for a meeting password and hands it on by signal, without joining by itself. Typing
 * switches the Join button on and off; Join emits the text and then empties the field, while
 * Cancel, Escape and a close from the window frame meet in one slot that empties the field and
 * emits its own signal. None of these paths hides the window here; that is left to the receiver of
 * the signals. The same window serves later joins, so no typed password may stay behind in it.
 */
#include "views/home/cinputpasswordwidget.h"

#include "custom_controls/cclearline.h"
#include "models/settings/clinguist.h"
#include "views/base/cformcolumn.h"

#include <QCloseEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The prompt's style sheet lives in call.qrc inside a static library; every program that shows it links this.
static void qvRegisterCallResources()
{
    // Q_INIT_RESOURCE declares an external function, so it has to stand in a function outside any
    // namespace; inside zv_app the symbol would not be found at link time.
    Q_INIT_RESOURCE(call);
}

namespace {
struct CallResourcesRegistrar
{
    // Runs during static initialisation, so the style sheet is registered before the first prompt
    // loads it.
    CallResourcesRegistrar() { qvRegisterCallResources(); }
} g_callResourcesRegistrar;
} // namespace

namespace zv_app {
namespace views {

namespace {
const char kInputPasswordStyle[] = ":/resources/qss/input-password-widget.qss";
}

CInputPasswordWidget::CInputPasswordWidget(QWidget *parent)
    : CBaseScaleDlg(parent)
{
    setupUi();
    // Not deleted on close: the window manager keeps this one prompt for the program's life.
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint);
    setModal(true);
    connect(m_pCancelButton, &QPushButton::clicked, this, &CInputPasswordWidget::slotOnCancelButtonClicked);
    connect(m_pSureButton, &QPushButton::clicked, this, &CInputPasswordWidget::slotOnSureBtnClicked);
    connect(m_pInputPasswordEdit, &QLineEdit::textChanged, this, &CInputPasswordWidget::slot_textChanged);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CInputPasswordWidget::slotOnLanguageChanged);
    loadStyleSheet(QString::fromLatin1(kInputPasswordStyle));
    setDragWidget(m_pTopView);
}

CInputPasswordWidget::~CInputPasswordWidget() = default;

void CInputPasswordWidget::setupUi()
{
    setObjectName(QStringLiteral("CInputPasswordWidget"));
    resize(288, 178);
    CFormColumn form(this, QMargins(1, 1, 1, 1));
    QVBoxLayout *outer = form.layout();

    m_pTopView = new QWidget(this);
    m_pTopView->setObjectName(QStringLiteral("m_pTopView"));
    m_pTopView->setFixedHeight(30);
    auto *top = new QHBoxLayout(m_pTopView);
    top->setContentsMargins(20, 0, 0, 0);
    outer->addWidget(m_pTopView);

    auto *titleWidget = new QWidget(this);
    titleWidget->setObjectName(QStringLiteral("widget_title"));
    titleWidget->setFixedHeight(20);
    auto *title = new QHBoxLayout(titleWidget);
    title->setContentsMargins(32, 0, 32, 0);
    m_pLabel = new QLabel(titleWidget);
    m_pLabel->setObjectName(QStringLiteral("label"));
    m_pLabel->setAlignment(Qt::AlignCenter);
    title->addWidget(m_pLabel);
    outer->addWidget(titleWidget);
    outer->addSpacing(16);

    m_pInputPasswordEdit =
        form.addFieldRow<custom_controls::CClearLine>("verticalWidget_2", "m_pInputPasswordEdit", 0, nullptr, 32);
    QFont font = m_pInputPasswordEdit->font();
    font.setWeight(QFont::Normal);
    m_pInputPasswordEdit->setFont(font);
    m_pInputPasswordEdit->setPasswordMode();
    form.addSpacing(12);

    m_pBottomView = form.addButtonBar("m_pBottomView", QSize(104, 32), 16,
                                      {{&m_pCancelButton, "m_pCancelButton"}, {&m_pSureButton, "m_pSureButton"}});
    // With autoDefault on, a focused Cancel would become the dialog's default button; with it off,
    // Return still goes to Join.
    m_pCancelButton->setAutoDefault(false);
    m_pSureButton->setDefault(true);
    form.addSpacing(32);
    retranslateUi();
}

void CInputPasswordWidget::retranslateUi()
{
    setWindowTitle(tr("Form"));
    m_pLabel->setText(tr("Meeting password"));
    m_pInputPasswordEdit->setPlaceholderText(tr("Input meeting password"));
    m_pCancelButton->setText(tr("Cancel"));
    m_pSureButton->setText(tr("Join"));
}

void CInputPasswordWidget::slotOnCancelButtonClicked()
{
    m_pInputPasswordEdit->clear();
    emit sigClickedCloseBtn();
}

// The base reject is not called, so Escape by itself neither hides the dialog nor ends it with a
// result.
void CInputPasswordWidget::reject()
{
    slotOnCancelButtonClicked();
}

void CInputPasswordWidget::slotOnSureBtnClicked()
{
    const QString password = m_pInputPasswordEdit->text();
    // The button follows textChanged, which has not fired while the field is as first built, so an
    // empty field is caught here as well.
    if (password.isEmpty())
        return;
    emit sigClickedSureBtn(password);
    // Clearing fires textChanged with an empty string, which turns Join off. After "1234" is sent,
    // the field is blank and the button stays disabled until something is typed.
    m_pInputPasswordEdit->clear();
}

void CInputPasswordWidget::slot_textChanged(QString str)
{
    m_pSureButton->setEnabled(!str.isEmpty());
}

void CInputPasswordWidget::slotOnLanguageChanged()
{
    retranslateUi();
}

void CInputPasswordWidget::showEvent(QShowEvent *event)
{
    m_scaleRecorder.recordBaseSize(width(), height(), this);
    CBaseScaleDlg::showEvent(event);
}

void CInputPasswordWidget::hideEvent(QHideEvent *event)
{
    qInfo() << "zv_app::views::CInputPasswordWidget::hideEvent";
    CBaseScaleDlg::hideEvent(event);
}

void CInputPasswordWidget::closeEvent(QCloseEvent *event)
{
    // A close from the window manager (Alt+F4) is the user's Cancel; the prompt itself stays for the next join.
    event->ignore();
    // QWidget::close also reaches a prompt that is already hidden; that must not be reported as a
    // Cancel.
    if (isVisible())
        slotOnCancelButtonClicked();
}

void CInputPasswordWidget::onScreenChanged()
{
    setStyleSheet(QString());
    loadStyleSheet(QString::fromLatin1(kInputPasswordStyle));
    m_pInputPasswordEdit->setScale(getScaleFactor(), true);
    m_scaleRecorder.applyScale(getScaleFactor(), this);
    setDragWidget(m_pTopView);
}

} // namespace views
} // namespace zv_app

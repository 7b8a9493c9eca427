/*
 * Shows frameless message boxes in three forms: one with up to three freely labelled buttons that
 * report by signal, a modal one with standard buttons, and a modeless one with standard buttons.
 * The static helpers build the modal form, and those that wait for an answer run it through
 * runModal(), which turns the outcome into a standard button value. A click in a button box
 * arrives in onButtonClicked(), which stores the button and then accepts a modal box or closes a
 * modeless one. On show, a box first grows to fit its text; unless modeless, it then asks for the
 * keyboard focus on a timer.
 */
#include "views/base/alertdlg.h"

#include "views/base/cwidgetutils.h"
#include "ui_alertdlg.h"
#include "views/base/cuienvironment.h"

#include <QCloseEvent>
#include <QDebug>
#include <QGuiApplication>
#include <QLayout>
#include <QPushButton>

namespace zv_app {
namespace views {

namespace {
const char kAlertStyle[] = ":/resources/qss/alert-dlg.qss";

// Window flags of a modal box. A tool-tip type window is override-redirect under X11 and could never take the
// keyboard focus from the window manager, so the boxes stay ordinary frameless dialogs there.
Qt::WindowFlags modalFlags(QWidget *parent)
{
    const bool toolTipLike = parent && int(parent->windowFlags() & Qt::ToolTip) != 0;
    if (toolTipLike && QGuiApplication::platformName() == QLatin1String("windows")) {
        return Qt::ToolTip | Qt::FramelessWindowHint;
    }
    return Qt::Dialog | Qt::FramelessWindowHint;
}
} // namespace

// The form with three free buttons. It has no button box, so setOkButtonText() and
// setCancelButtonText() do nothing here, and each button stays hidden until its text is set. It
// deletes itself on close, so create it with new.
AlertDlg::AlertDlg(QWidget *parent)
    : CBaseScaleDlg(parent, false),
      ui(new Ui::AlertDlg)
{
    ui->setupUi(this);
    initActivation();
    qDebug() << "AlertDlg::AlertDlg" << this << ", parent " << parent;
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    loadStyleSheet(QString::fromLatin1(kAlertStyle));
    setDragWidget(ui->m_titleWidget);
    ui->m_button1->hide();
    ui->m_button2->hide();
    ui->m_button3->hide();
    connect(ui->m_closeBtn, &QPushButton::clicked, this, &AlertDlg::slotOnWinClose);
    connect(ui->m_button1, &QPushButton::clicked, this, &AlertDlg::slotOnClickButton1);
    connect(ui->m_button2, &QPushButton::clicked, this, &AlertDlg::slotOnClickButton2);
    connect(ui->m_button3, &QPushButton::clicked, this, &AlertDlg::slotOnClickButton3);
}

// The modal form. It does not set WA_DeleteOnClose because the blocking helpers keep the box on
// the stack; openOkAlert(), which uses new, adds the attribute itself.
AlertDlg::AlertDlg(QWidget *parent, const QString &title, const QString &text,
                   QDialogButtonBox::StandardButtons buttons, QDialogButtonBox::StandardButton defaultButton)
    : CBaseScaleDlg(parent, false),
      ui(new Ui::AlertDlg)
{
    ui->setupUi(this);
    initActivation();
    qDebug() << "AlertDlg::AlertDlg" << this << ", parent " << parent << ", text " << text;
    setWindowFlags(modalFlags(parent));
    setWindowModality(Qt::WindowModal);
    setUpStandardButtons(title, text, buttons, defaultButton);
}

// The modeless form, which deletes itself on close and so must be created with new. The modeless
// argument only selects this overload; its value is not read.
AlertDlg::AlertDlg(QWidget *parent, const QString &title, const QString &text, bool modeless,
                   QDialogButtonBox::StandardButtons buttons, QDialogButtonBox::StandardButton defaultButton)
    : CBaseScaleDlg(parent, false),
      ui(new Ui::AlertDlg)
{
    Q_UNUSED(modeless);
    ui->setupUi(this);
    initActivation();
    qDebug() << "AlertDlg::AlertDlg" << this << ", parent " << parent << ", text " << text;
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_bModeless = true;
    setModal(false);
    setWindowModality(Qt::NonModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setUpStandardButtons(title, text, buttons, defaultButton);
}

// Each constructor calls this once, so a timeout leads to a single retry. The timer itself is
// started by showEvent().
void AlertDlg::initActivation()
{
    m_activateTimer.setInterval(kActivateRetryMs);
    connect(&m_activateTimer, &QTimer::timeout, this, &AlertDlg::slotRetryActivate);
}

AlertDlg::~AlertDlg()
{
    // The Ui object is a plain struct that no Qt parent owns; the widgets it points to are deleted
    // as children of the dialog.
    delete ui;
}

void AlertDlg::setUpStandardButtons(const QString &title, const QString &text,
                                    QDialogButtonBox::StandardButtons buttons,
                                    QDialogButtonBox::StandardButton defaultButton)
{
    ui->m_closeBtn->show();
    ui->m_button1->hide();
    ui->m_button2->hide();
    ui->m_button3->hide();
    resize(290, 202);
    setMinimumSize(290, 202);

    m_pButtonBox = new QDialogButtonBox(buttons, this);
    if (m_pButtonBox->layout()) {
        m_pButtonBox->layout()->setSpacing(16);
    }
    // With NoButton, as the OK helpers pass, button() returns null and no default or focus is set
    // here.
    if (QPushButton *def = m_pButtonBox->button(defaultButton)) {
        def->setDefault(true);
        def->setFocus(Qt::OtherFocusReason);
    }
    const QList<QAbstractButton *> all = m_pButtonBox->buttons();
    for (QAbstractButton *b : all) {
        b->setFixedSize(104, 32);
    }
    // Ok is looked up before Yes, and Cancel before No. If a box has both of a pair, only the
    // first gets the text, the style name and the cursor set here.
    if (QPushButton *ok = m_pButtonBox->button(QDialogButtonBox::Ok)) {
        ok->setText(tr("OK"));
        ok->setObjectName(QStringLiteral("OkYesButton"));
        ok->setCursor(Qt::PointingHandCursor);
    } else if (QPushButton *yes = m_pButtonBox->button(QDialogButtonBox::Yes)) {
        yes->setText(tr("Yes"));
        yes->setObjectName(QStringLiteral("OkYesButton"));
        yes->setCursor(Qt::PointingHandCursor);
    }
    if (QPushButton *cancel = m_pButtonBox->button(QDialogButtonBox::Cancel)) {
        cancel->setText(tr("Cancel"));
        cancel->setObjectName(QStringLiteral("CancelNoButton"));
        cancel->setCursor(Qt::PointingHandCursor);
    } else if (QPushButton *no = m_pButtonBox->button(QDialogButtonBox::No)) {
        no->setText(tr("No"));
        no->setObjectName(QStringLiteral("CancelNoButton"));
        no->setCursor(Qt::PointingHandCursor);
    }
    if (auto *bottom = qobject_cast<QBoxLayout *>(ui->m_bottomWidget->layout())) {
        bottom->insertWidget(1, m_pButtonBox);
    }
    ui->m_title->setText(title);
    ui->m_alertContent->setText(text);
    // Loaded after the buttons exist and have their object names, so that rules selecting by name
    // can match them.
    loadStyleSheet(QString::fromLatin1(kAlertStyle));
    connect(ui->m_closeBtn, &QPushButton::clicked, this, &AlertDlg::slotOnWinClose);
    connect(m_pButtonBox, &QDialogButtonBox::clicked, this, &AlertDlg::onButtonClicked);
    CUiEnvironment::closeAllModualDlgs(true);
}

// Every button, even No or Cancel, ends a modal box with accept(), so Accepted means only that
// some button was clicked and m_clickedButton tells which. Any other ending gives Cancel, even if
// the box has no such button: in a Yes/No question, clicking No returns No, but the title's close
// button returns Cancel. Callers should therefore test for the button that means consent.
int AlertDlg::runModal(AlertDlg &dlg)
{
    const int result = dlg.exec();
    if (result == QDialog::Accepted) {
        return dlg.m_clickedButton;
    }
    return QDialogButtonBox::Cancel;
}

int AlertDlg::showOkAlert(QWidget *parent, const QString &title, const QString &text)
{
    AlertDlg dlg(parent, title, text, QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
    return runModal(dlg);
}

int AlertDlg::showOkAlertWithText(QWidget *parent, const QString &title, const QString &text, const QString &okText,
                                  bool closeButtonVisible)
{
    AlertDlg dlg(parent, title, text, QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
    dlg.setOkButtonText(okText);
    dlg.setCloseButtonVisible(closeButtonVisible);
    return runModal(dlg);
}

// Returns at once instead of waiting for an answer. The box deletes itself when it is closed, so
// the returned pointer must not be used after that.
AlertDlg *AlertDlg::openOkAlert(QWidget *parent, const QString &title, const QString &text, const QString &okText,
                                bool closeButtonVisible)
{
    auto *box = new AlertDlg(parent, title, text, QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // An empty text keeps the translated "OK" from setUpStandardButtons(); showOkAlertWithText()
    // has no such check and would blank the button.
    if (!okText.isEmpty())
        box->setOkButtonText(okText);
    box->setCloseButtonVisible(closeButtonVisible);
    box->show();
    return box;
}

int AlertDlg::showQuestion(QWidget *parent, const QString &title, const QString &text,
                           QDialogButtonBox::StandardButtons buttons, QDialogButtonBox::StandardButton defaultButton)
{
    AlertDlg dlg(parent, title, text, buttons, defaultButton);
    return runModal(dlg);
}

int AlertDlg::showQuestionAboveUnmanaged(const QString &title, const QString &text,
                                         QDialogButtonBox::StandardButtons buttons,
                                         QDialogButtonBox::StandardButton defaultButton)
{
    // Without a parent, modalFlags() gives an ordinary dialog. The flags are replaced before
    // exec() shows the window, since changing them on a visible window would hide it.
    AlertDlg dlg(nullptr, title, text, buttons, defaultButton);
    // An unmanaged window is stacked in the order windows are mapped: mapped last, the question is on top.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        dlg.setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    return runModal(dlg);
}

int AlertDlg::showQuestionWithTexts(QWidget *parent, const QString &title, const QString &text, const QString &okText,
                                    const QString &cancelText, QDialogButtonBox::StandardButtons buttons,
                                    QDialogButtonBox::StandardButton defaultButton)
{
    AlertDlg dlg(parent, title, text, buttons, defaultButton);
    // The texts must follow construction, which has already put the standard labels on the
    // buttons.
    dlg.setOkButtonText(okText);
    dlg.setCancelButtonText(cancelText);
    return runModal(dlg);
}

// Changes the same button that setUpStandardButtons() styled: Ok if there is one, otherwise Yes.
void AlertDlg::setOkButtonText(const QString &text)
{
    if (!m_pButtonBox) {
        return;
    }
    if (QPushButton *ok = m_pButtonBox->button(QDialogButtonBox::Ok)) {
        ok->setText(text);
    } else if (QPushButton *yes = m_pButtonBox->button(QDialogButtonBox::Yes)) {
        yes->setText(text);
    }
}

void AlertDlg::setCancelButtonText(const QString &text)
{
    if (!m_pButtonBox) {
        return;
    }
    if (QPushButton *cancel = m_pButtonBox->button(QDialogButtonBox::Cancel)) {
        cancel->setText(text);
    } else if (QPushButton *no = m_pButtonBox->button(QDialogButtonBox::No)) {
        no->setText(text);
    }
}

void AlertDlg::setAlertContent(const QString &text)
{
    ui->m_alertContent->setText(text);
}

// Setting a text is also what makes the button visible. Only the three-button constructor connects
// these buttons, so in the other forms a click on one would emit nothing.
void AlertDlg::setButton1Text(const QString &text)
{
    ui->m_button1->setText(text);
    ui->m_button1->show();
}

void AlertDlg::setButton2Text(const QString &text)
{
    ui->m_button2->setText(text);
    ui->m_button2->show();
}

void AlertDlg::setButton3Text(const QString &text)
{
    ui->m_button3->setText(text);
    ui->m_button3->show();
}

void AlertDlg::setCloseButtonVisible(bool visible)
{
    ui->m_closeBtn->setVisible(visible);
}

// A modal box only records the button and leaves its meaning to runModal(). A modeless box has no
// waiting caller, so Ok and Yes are announced by sigClickOk, before close() emits sigCloseWindow;
// other buttons just close it.
void AlertDlg::onButtonClicked(QAbstractButton *button)
{
    m_clickedButton = m_pButtonBox ? m_pButtonBox->standardButton(button) : QDialogButtonBox::NoButton;
    if (!m_bModeless) {
        accept();
        return;
    }
    if (m_clickedButton == QDialogButtonBox::Ok || m_clickedButton == QDialogButtonBox::Yes) {
        emit sigClickOk();
    }
    close();
}

// reject() ends exec() with a result that runModal() reports as Cancel; a modeless box has no
// exec() to end.
void AlertDlg::slotOnWinClose()
{
    if (m_bModeless) {
        close();
    } else {
        reject();
    }
}

void AlertDlg::slotOnClickButton1()
{
    emit sigClickButton1();
}

void AlertDlg::slotOnClickButton2()
{
    emit sigClickButton2();
}

void AlertDlg::slotOnClickButton3()
{
    emit sigClickButton3();
}

// Not calling the base handler means reject() is not run from here. If the window manager closes a
// modal box, hiding it still ends exec() with the result at Rejected, so runModal() returns
// Cancel.
void AlertDlg::closeEvent(QCloseEvent *event)
{
    emit sigCloseWindow();
    // The close goes ahead (and a self-deleting box deletes itself); the base handler is not needed.
    event->accept();
}

void AlertDlg::fitHeightToContents()
{
    // Titles and texts wrap at the box's width; a long one makes the box taller rather than being cut.
    QLayout *box = layout();
    if (!box || !box->hasHeightForWidth())
        return;
    // Brings pending text and style changes into the layout before it is measured.
    box->activate();
    const int needed = box->totalHeightForWidth(width());
    // The box only grows: at width 290 and height 202, a needed height of 230 resizes it to 230,
    // while 180 leaves it at 202.
    if (needed > height())
        resize(width(), needed);
}

void AlertDlg::showEvent(QShowEvent *event)
{
    // Must come before recordBaseSize(), so that the recorded height already includes the room for
    // wrapped text.
    fitHeightToContents();
    m_scaleRecorder.recordBaseSize(width(), height(), this);
    CBaseScaleDlg::showEvent(event);
    // A message box must hold the keyboard at once, whatever the window manager's focus-stealing rules. An
    // X server gives the focus only to a mapped window, so the request is repeated until the box has it.
    if (!m_bModeless) {
        raise();
        activateWindow();
        // Starts a fresh count on each show; otherwise a box shown again could have its tries
        // already used up.
        m_iActivateTries = 0;
        m_activateTimer.start();
    }
}

void AlertDlg::slotRetryActivate()
{
    // The windowHandle() check matters because focusWindow() is null while the application has no
    // focus, and two nulls would pass for a focused box. The counter goes up only when the box is
    // visible and unfocused: with a limit of 3, three timeouts ask for the focus and the fourth
    // stops the timer.
    if (!isVisible() || (windowHandle() && QGuiApplication::focusWindow() == windowHandle()) ||
        ++m_iActivateTries > kActivateTries) {
        m_activateTimer.stop();
        return;
    }
    views::CWidgetUtils::toActiveWindowWin32(this);
}

void AlertDlg::onScreenChanged()
{
    setStyleSheet(QString());
    loadStyleSheet(QString::fromLatin1(kAlertStyle));
    m_scaleRecorder.applyScale(m_dScaleFactor, this);
    // Measured again after scaling, because a new width or font wraps the text differently and may
    // need more height.
    fitHeightToContents();
    setDragWidget(ui->m_titleWidget);
}

} // namespace views
} // namespace zv_app

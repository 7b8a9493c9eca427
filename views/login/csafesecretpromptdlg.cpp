#include "views/login/csafesecretpromptdlg.h"

#include "ui_csafesecretpromptdlg.h"

#include <QDebug>
#include <QPushButton>

// The notice's style sheet and picture live in login.qrc inside a static library, where nothing would
// otherwise pull their registration in; every program that shows the notice links this file.
static void qvRegisterLoginResources()
{
    Q_INIT_RESOURCE(login);
}

namespace {
struct LoginResourcesRegistrar
{
    LoginResourcesRegistrar() { qvRegisterLoginResources(); }
} g_loginResourcesRegistrar;
} // namespace

namespace zv_app {
namespace views {

namespace {
const char kSafeSecretStyle[] = ":/resources/qss/safe-secret-prompt-dlg.qss";
}

CSafeSecretPromptDlg::CSafeSecretPromptDlg(QWidget *parent)
    : CBaseScaleDlg(parent),
      ui(new Ui::CSafeSecretPromptDlg)
{
    ui->setupUi(this);
    connect(ui->m_pBtnGotIt, &QPushButton::clicked, this, &CSafeSecretPromptDlg::slotOnGotIt);
    loadStyleSheet(QString::fromLatin1(kSafeSecretStyle));
}

CSafeSecretPromptDlg::~CSafeSecretPromptDlg()
{
    delete ui;
}

void CSafeSecretPromptDlg::slotOnGotIt()
{
    qInfo() << "zv_app::views::CSafeSecretPromptDlg::slotOnGotIt";
    close();
}

void CSafeSecretPromptDlg::showEvent(QShowEvent *event)
{
    // The form's own sizes are the base the screen's scale applies to.
    if (!m_bRecorded) {
        m_scaleRecorder.recordBaseSize(311, 439, this);
        m_bRecorded = true;
    }
    CBaseScaleDlg::showEvent(event);
}

void CSafeSecretPromptDlg::onScreenChanged()
{
    qInfo() << "zv_app::views::CSafeSecretPromptDlg::onScreenChanged, scale:" << m_dScaleFactor;
    setStyleSheet(QString());
    loadStyleSheet(QString::fromLatin1(kSafeSecretStyle));
    if (m_bRecorded)
        m_scaleRecorder.applyScale(m_dScaleFactor, this);
}

} // namespace views
} // namespace zv_app

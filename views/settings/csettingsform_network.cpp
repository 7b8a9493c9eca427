// The Network Detection and Network Report pages of the settings form.
#include "views/settings/csettingsform.h"

#include "custom_controls/ccomboboxignorescroll.h"
#include "helpers/cuserconfigutils.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "views/settings/cnetworkreportdatatablewidget.h"
#include "views/settings/csettingsformui.h"
#include "views/settings/cwebreportdatatablewidget.h"
#include "views/settings/cwebreportdetailsdlg.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

using zv_app::helpers::CUserConfigUtils;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

// ---- Network Detection ----

void CSettingsForm::updateNetwork()
{
    qInfo() << "CSettingsForm::updateNetwork";
    ui->m_pCmbBoxLineSelect->clearItems();
    CUserConfigUtils *config = CUserConfigUtils::instance();
    const QString address = config ? config->getServerAddress() : QString();
    const bool https = config && config->getUseHttps();
    const int port = config ? config->getServerPort() : 0;
    CZVSdkManager *zv = CZVSdkManager::instance();
    const enums::LoginStatus status = models::CLoginManager::instance()->getLoginStatus();
    // The https setting is passed to the engine just while nobody is logged in; a normal or
    // anonymous login leaves the engine's current setting alone.
    if (zv && status != enums::LoggedIn && status != enums::AnonymousLoggedIn)
        zv->enableSecure(https);
    // The placeholder carries an empty QVariant instead of a port, and the list is disabled so
    // that it cannot be picked as a route.
    ui->m_pCmbBoxLineSelect->addItemWithData(tr("No test route"), QVariant());
    ui->m_pCmbBoxLineSelect->setCurrentItem(0);
    ui->m_pCmbBoxLineSelect->setEnabled(false);
    ui->pBt_NetworkStart->setEnabled(false);
    ui->pBt_NetworkRestart->setEnabled(false);
    ui->pBt_reCheck->setEnabled(false);
    // Spaces around the address are ignored, so an address made of blanks counts as empty.
    if (zv && !address.trimmed().isEmpty()) {
        zv->getServerListEx(address.trimmed().toUtf8().constData(), static_cast<unsigned int>(port), 0);
        showWaitingDlg(ui->twgtSettingsPages);
    }
}

// Completes the request made by updateNetwork. A list that arrives while the form is not visible
// is dropped. An empty list brings back the placeholder and leaves the controls disabled.
void CSettingsForm::slotServerList(std::vector<zv::engine::ZVServerInfo> servers)
{
    if (!isVisible())
        return;
    ui->m_pCmbBoxLineSelect->clearItems();
    if (servers.empty()) {
        ui->m_pCmbBoxLineSelect->addItemWithData(tr("No test route"), QVariant());
        ui->m_pCmbBoxLineSelect->setCurrentItem(0);
    } else {
        // The address becomes the visible text and the port the item data; startNetworkCheck reads
        // both back from the selected entry. It also converts the text back with the local 8-bit
        // encoding, so the two conversions must match.
        for (const zv::engine::ZVServerInfo &s : servers)
            ui->m_pCmbBoxLineSelect->addItemWithData(
                QString::fromLocal8Bit(std::string(zv::engine::textView(s.address)).c_str()), int(s.port));
        ui->m_pCmbBoxLineSelect->setCurrentItem(0);
        ui->m_pCmbBoxLineSelect->setEnabled(true);
        ui->pBt_NetworkStart->setEnabled(true);
        ui->pBt_NetworkRestart->setEnabled(true);
        ui->pBt_reCheck->setEnabled(true);
    }
    hideWaitingDlg();
}

void CSettingsForm::on_pBt_NetworkStart_clicked()
{
    qInfo() << "CSettingsForm::on_pBt_NetworkStart_clicked";
    setSettingNetworkPage(1);
}

void CSettingsForm::on_pBt_NetworkRestart_clicked()
{
    qInfo() << "CSettingsForm::on_pBt_NetworkRestart_clicked";
    setSettingNetworkPage(1);
}

void CSettingsForm::on_pBt_reCheck_clicked()
{
    qInfo() << "CSettingsForm::on_pBt_reCheck_clicked";
    setSettingNetworkPage(1);
}

// Central switch for the detection pages: page 1 runs the test, page 2 shows the error text and
// page 3 the result. Showing a page also triggers its work, so callers must set the error code or
// link data first.
void CSettingsForm::setSettingNetworkPage(int page)
{
    qInfo() << "CSettingsForm::setSettingNetworkPage" << page;
    // The page changes before the work starts. If startNetworkCheck fails at once, it calls this
    // method again with 2, and that later change is the one that stays.
    ui->stackedWidgetNetwork->setCurrentIndex(page);
    if (page == 1) {
        // An active timer means a test is running, so asking for page 1 again shows the progress
        // without starting a second test.
        if (m_pNetworkTimer && !m_pNetworkTimer->isActive())
            startNetworkCheck();
    } else if (page == 2) {
        showNetworkErrorTips();
    } else if (page == 3) {
        showNetworkCheckResult();
    }
}

// Prepares the engine's test tool for the selected route, starts the test and then the two timers.
// Either failure leads to the error page before a timer runs, so the active timer remains a
// reliable sign of a running test.
void CSettingsForm::startNetworkCheck()
{
    qInfo() << "CSettingsForm::startNetworkCheck";
    ui->label_Networkprogress->setText(QStringLiteral("0%"));
    // The byte array is kept in a named variable because constData() points into it and must stay
    // valid during nettoolInit.
    const QByteArray host = ui->m_pCmbBoxLineSelect->currentText().toLocal8Bit();
    const int port = ui->m_pCmbBoxLineSelect->currentData().toInt();
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv || !zv->nettoolInit(host.constData(), port)) {
        // A value of -1 is not above 0, so showNetworkErrorTips shows the general network message
        // instead of an error number.
        m_nNetworkErrorCode = -1;
        setSettingNetworkPage(2);
        return;
    }
    zv->nettoolSetUdpBandwidth(zv->getBandwidth());
    if (!zv->nettoolTestStart()) {
        // No report will follow a test that never started: release the tool and say so.
        zv->nettoolunInit();
        m_nNetworkErrorCode = -1;
        setSettingNetworkPage(2);
        return;
    }
    m_pNetworkTimer->start();
    m_nNetworkTimerCount = 0;
    // This second timer limits the wait for a report; stopNetworkTimer stops it when one arrives.
    m_pNetworkReportTimeout->start();
}

// Progress is estimated from timer ticks, not measured by the engine. Once the count has passed
// the last step the label stays at 100%, but the timer keeps running because its active state
// marks the test as unfinished.
void CSettingsForm::slot_Netrork_timeout()
{
    if (m_nNetworkTimerCount > m_nNetworkCheckSteps) {
        ui->label_Networkprogress->setText(QStringLiteral("100%"));
        return;
    }
    // Multiplying before the integer division keeps the percentage from dropping to 0: with 30
    // steps, tick 10 gives 1000 / 30 = 33.
    ui->label_Networkprogress->setText(QString::number(m_nNetworkTimerCount * 100 / m_nNetworkCheckSteps) +
                                       QStringLiteral("%"));
    ++m_nNetworkTimerCount;
}

// The error code is just logged here; success or failure is decided later from the report text.
void CSettingsForm::slotNetworkReport(int error_code, std::string report)
{
    qInfo() << "CSettingsForm::slotNetworkReport" << error_code;
    stopNetworkTimer(report);
}

// Ends a test whose report did not come in time. If the progress timer is no longer active, the
// test has already ended and nothing is changed.
void CSettingsForm::slotNetworkReportTimedOut()
{
    if (!m_pNetworkTimer || !m_pNetworkTimer->isActive())
        return;
    qWarning() << "the network test sent no report in time";
    // With this timer stopped, stopNetworkTimer ignores a report that arrives late, so the error
    // page is not replaced.
    m_pNetworkTimer->stop();
    m_nNetworkTimerCount = m_nNetworkCheckSteps;
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->nettoolunInit();
    // Code 0 selects the general network message in showNetworkErrorTips.
    m_nNetworkErrorCode = 0;
    setSettingNetworkPage(2);
}

// Accepts a report just while a test is running, so a second one is ignored. The timers stop
// first, then the report is stored and the tool released, and finally the stored text is
// evaluated.
void CSettingsForm::stopNetworkTimer(const std::string &eventReport)
{
    qInfo() << "CSettingsForm::stopNetworkTimer";
    if (!m_pNetworkTimer || !m_pNetworkTimer->isActive())
        return;
    m_pNetworkTimer->stop();
    m_pNetworkReportTimeout->stop();
    m_nNetworkTimerCount = m_nNetworkCheckSteps;
    stopNetworkCheck(eventReport);
    getNetworkCheckResult();
}

void CSettingsForm::stopNetworkCheck(const std::string &eventReport)
{
    qInfo() << "CSettingsForm::stopNetworkCheck";
    CZVSdkManager *zv = CZVSdkManager::instance();
    // The report that came with the event is whole; the engine's buffer read is only the fallback.
    m_strNetworkReport = eventReport;
    if (!zv)
        return;
    // The fallback must be read before nettoolunInit releases the tool.
    if (m_strNetworkReport.empty())
        m_strNetworkReport = zv->nettoolGetReport();
    zv->nettoolunInit();
}

// Parses the stored report and picks the page for the outcome. The parser receives the link
// members by address, so showNetworkCheckResult can read them when page 3 opens.
void CSettingsForm::getNetworkCheckResult()
{
    qInfo() << "CSettingsForm::getNetworkCheckResult";
    int code = 0;
    // Reset first, so that a parse error shows the general message and not the number of an
    // earlier test.
    m_nNetworkErrorCode = 0;
    switch (parseNetworkReport(QByteArray::fromStdString(m_strNetworkReport), &code, &m_downLinkInfo, &m_upLinkInfo)) {
    case NetworkReportOutcome::ParseError:
        qWarning() << "parse report error";
        setSettingNetworkPage(2);
        break;
    case NetworkReportOutcome::EngineError:
        // Stored before the page change because page 2 builds its text at once; a code of 12 gives
        // "Error [12] occurred".
        m_nNetworkErrorCode = code;
        setSettingNetworkPage(2);
        break;
    case NetworkReportOutcome::Result:
        setSettingNetworkPage(3);
        break;
    }
}

void CSettingsForm::showNetworkCheckResult()
{
    qInfo() << "CSettingsForm::showNetworkCheckResult";
    // The header knows the qualities 0 to 2, so higher values are shown as 2: a quality of 4
    // becomes 2, "Normal". Negative values pass through, and updateNetworkreport then shows the
    // title without a rating. The tables still receive the full link data.
    const int down = m_downLinkInfo.netQuality < 3 ? m_downLinkInfo.netQuality : 2;
    const int up = m_upLinkInfo.netQuality < 3 ? m_upLinkInfo.netQuality : 2;
    CNetworkreportDataTableWidget::instance()->updateNetworkTable(ui->tableWidget_receive, m_downLinkInfo);
    CNetworkreportDataTableWidget::instance()->updateNetworkTable(ui->tableWidget_send, m_upLinkInfo);
    updateNetworkreport(down, up);
    qInfo() << "CSettingsForm::showNetworkCheckResult done";
}

void CSettingsForm::showNetworkErrorTips()
{
    ui->label_NetworkErrorTips->setText(
        m_nNetworkErrorCode > 0 ? tr("Error [%1] occurred, please try again later.").arg(m_nNetworkErrorCode)
                                : tr("No network or wireless LAN detected, \nplease check your network."));
}

// Keeps both qualities in members and draws one header for each direction, then fits the two
// tables to the current scale.
void CSettingsForm::updateNetworkreport(int downQuality, int upQuality)
{
    m_nDownLinkQuality = downQuality;
    m_nUpLinkQuality = upQuality;
    // Both arrays share the quality as index, so their order must stay the same: for a download, 1
    // gives "Available" and icon-download-abnormal.svg. QT_TR_NOOP marks the words for
    // translation, and tr() translates them when they are used.
    const char *const words[] = {QT_TR_NOOP("Poor"), QT_TR_NOOP("Available"), QT_TR_NOOP("Normal")};
    const char *const states[] = {"poor", "abnormal", "normal"};
    auto header = [&](QLabel *icon, QLabel *title, const QString &prefix, const char *kind, int quality) {
        if (quality >= 0 && quality <= 2) {
            icon->setStyleSheet(QStringLiteral("image: url(:/resources/images/network/icon-%1-%2.svg)")
                                    .arg(QLatin1String(kind), QLatin1String(states[quality])));
            title->setText(prefix + tr(words[quality]));
        } else {
            icon->setStyleSheet(QString());
            title->setText(prefix);
        }
    };
    header(ui->label_iconReceive, ui->label_titleReceive, tr("Network Reception: "), "download", downQuality);
    header(ui->label_iconSend, ui->label_titleSend, tr("Network Sending: "), "upload", upQuality);
    CNetworkreportDataTableWidget::instance()->updateTableScale(ui->tableWidget_receive, effectiveScale());
    CNetworkreportDataTableWidget::instance()->updateTableScale(ui->tableWidget_send, effectiveScale());
}

// ---- Network Report ----

void CSettingsForm::updateWebReport()
{
    qInfo() << "CSettingsForm::updateWebReport";
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (zv) {
        m_diag = zv->getDiag();
        m_strDiag = zv->getDiagString();
    }
    int page = 0;
    bool prompt = false;
    bool normal = false;
    CWebreportDataTableWidget::instance()->updateReportTable(ui->tableWidget_content, m_diag, &page, &prompt, &normal);
    qInfo() << "bprompt:" << prompt;
    ui->stackedWidget->setCurrentIndex(page);
    const QString param = QString::fromStdString(std::string(zv::engine::textView(m_diag.adviceParam)));
    QString advice;
    // The first two texts name the server from the diagnosis. An unlisted value leaves the text
    // empty, which hides the advice panel further down.
    switch (m_diag.advice) {
    case 1:
        advice = tr("Failed to resolve domain, please check if the domain service setting is correct. (Server "
                    "address: %1)")
                     .arg(param);
        break;
    case 2:
        advice = tr("Network connection timeout, please check network connection or firewall setting. (Server "
                    "address: %1)")
                     .arg(param);
        break;
    case 3:
        advice = tr("Can not receive bitstream, please check if the firewall among servers and relevant settings is "
                    "correct.");
        break;
    case 4:
        advice = tr("Please refer to the detail information about error content.");
        break;
    default:
        break;
    }
    // Advice takes precedence over the call prompt: with advice the prompt is hidden even if the
    // table asked for it, so the two are not shown together.
    if (!advice.isEmpty()) {
        ui->m_pLblAdvice->setText(advice);
        ui->m_pWgtAdvice->show();
        ui->m_pWgtMakeCallPrompt->hide();
    } else {
        ui->m_pWgtAdvice->hide();
        ui->m_pWgtMakeCallPrompt->setVisible(prompt);
    }
    m_bReportNormal = normal;
    // Read after updateReportTable has filled the table, as the row count decides whether there is
    // a report.
    m_bReportEmpty = ui->tableWidget_content->rowCount() <= 0;
    updateReportStatus(m_bReportNormal, m_bReportEmpty);
    qInfo() << "CSettingsForm::updateWebReport done";
}

// An empty report outweighs the normal flag: with both set, the error image and "No report
// currently" appear. The good image needs a report that is normal and has rows.
void CSettingsForm::updateReportStatus(bool normal, bool empty)
{
    const QString image = empty || !normal ? QStringLiteral("image_error") : QStringLiteral("image_ok");
    ui->label_iconReport->setStyleSheet(QStringLiteral("image: url(:/resources/images/%1.svg)").arg(image));
    ui->label_titleReport->setText(empty    ? tr("No report currently")
                                   : normal ? tr("Network status is normal")
                                            : tr("Network status is abnormal"));
    CWebreportDataTableWidget::instance()->updateTableScale(ui->tableWidget_content, effectiveScale());
}

// The dialog is created on the first click from the diagnosis stored by updateWebReport, and shown
// again while the pointer is set. The form is its parent, which gives it ownership, and also its
// event filter, so the form's eventFilter sees the dialog's events first.
void CSettingsForm::on_pBt_details_clicked()
{
    if (!m_pWebreportDetailsDlg) {
        m_pWebreportDetailsDlg = new CWebreportDetailsDlg(this, m_diag, m_strDiag);
        m_pWebreportDetailsDlg->installEventFilter(this);
    }
    m_pWebreportDetailsDlg->show();
}

} // namespace views
} // namespace zv_app

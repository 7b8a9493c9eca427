// The General, Site Name and Proxy pages of the settings form.
#include "views/settings/csettingsform.h"

#include "custom_controls/ccomboboxignorescroll.h"
#include "custom_controls/clineeditpassword.h"
#include "models/settings/clinguist.h"
#include "models/settings/cnetworkproxymanager.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/settings/csettingsformui.h"
#include "helpers/cpalette.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFileDialog>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

using zv_app::helpers::CPalette;

using zv_app::helpers::CUserConfigUtils;
using zv_app::models::CLinguist;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

namespace {

// Applies the choices of the General, Site Name and Proxy pages: a slot reads its control, stores
// the value in the user configuration and, where needed, passes it to the engine or announces it
// by a signal. The caption colours come from a fixed table of text and background pairs; the
// configuration holds a pair as two hex numbers, which are turned back into a table index on
// loading. Loading must not look like a user's change, so the site name controls are set with
// their signals blocked, and the proxy page sets its remembered type before its button.
struct ColourPair
{
    QRgb text;
    QRgb background;
};

// Caption colours in the order of the colour list; pair 1, white on black, is the fallback.
const ColourPair kSiteNameColours[] = {
    {qRgb(255, 0, 0), qRgb(255, 255, 255)},     {qRgb(255, 255, 255), qRgb(0, 0, 0)},
    {qRgb(255, 255, 255), qRgb(128, 128, 128)}, {qRgb(255, 255, 255), qRgb(128, 0, 0)},
    {qRgb(255, 255, 255), qRgb(154, 112, 87)},  {qRgb(255, 255, 255), qRgb(0, 0, 128)},
    {qRgb(255, 255, 255), qRgb(128, 128, 0)},   {qRgb(255, 255, 255), qRgb(0, 128, 0)},
    {qRgb(255, 255, 255), qRgb(128, 0, 128)},   {qRgb(255, 255, 0), qRgb(0, 0, 0)},
    {qRgb(255, 255, 0), qRgb(0, 0, 128)},       {qRgb(0, 255, 255), qRgb(0, 0, 0)},
    {qRgb(0, 0, 255), qRgb(255, 255, 255)},     {qRgb(255, 0, 255), qRgb(0, 0, 0)},
    {qRgb(0, 128, 0), qRgb(255, 255, 255)},     {qRgb(0, 0, 0), qRgb(192, 192, 192)},
    {qRgb(0, 0, 0), qRgb(255, 255, 255)},
};
// Taken from the table itself, so a pair added there is counted without further change. Add new
// pairs where the colour list expects them, since list index and table index are the same.
const int kSiteNameColourCount = int(sizeof kSiteNameColours / sizeof kSiteNameColours[0]);

// Six lower-case hex digits without the alpha byte: pure blue gives 0000ff, the zeros coming from
// the padding. Style sheets and the stored colour use this form.
QString hex(const QColor &c)
{
    return QStringLiteral("%1").arg(c.rgb() & 0xffffff, 6, 16, QLatin1Char('0')).toLower();
}

// May return null, so callers test it first; a setting is then not stored.
CUserConfigUtils *config()
{
    return CUserConfigUtils::instance();
}

} // namespace

// ---- General ----

void CSettingsForm::slotOnCallRateCurrentIndexChanged(int idx)
{
    Q_UNUSED(idx);
    // The rate is the data attached to the entry, not its index or text, so the list can be
    // reordered or translated freely.
    const int rate = ui->m_pCmbBoxCallRate->currentData().toInt();
    qInfo() << "Set call rate to:" << rate;
    if (config())
        config()->setBandwidth(rate);
    // Storing alone would leave the running engine at the old rate, so it is told as well.
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->setBandwidth(static_cast<unsigned int>(rate));
}

void CSettingsForm::slotOnLanguageCurrentIndexChanged(int idx)
{
    Q_UNUSED(idx);
    qInfo() << "CSettingsForm::slotOnLanguageCurrentIndexChanged" << ui->m_pCmbBoxLanguage->currentText();
    // The entry's data holds the number of the language enumeration, so the entries must be filled
    // with those values.
    const auto language = static_cast<CLinguist::Language>(ui->m_pCmbBoxLanguage->currentData().toInt());
    if (CLinguist *linguist = CLinguist::instance())
        linguist->changeLanguage(language, true);
    // The engine knows two cases here: 0 for ZH_CN and 1 for every other language.
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->setLocate(language == CLinguist::ZH_CN ? 0 : 1);
}

void CSettingsForm::slotOnClick4ChangeSnapshotPath()
{
    const QString current = ui->m_pSnapshotPath->text();
    // The dialog is built on first use and kept. Its signal is connected in this branch, so one
    // selection calls the slot once however often the dialog has been opened.
    if (!m_pSnapshotPathDlg) {
        m_pSnapshotPathDlg = new QFileDialog(this, tr("Please set the snapshot path"),
                                             current.isEmpty() ? QStringLiteral("./") : current, QString());
        connect(m_pSnapshotPathDlg, &QFileDialog::fileSelected, this,
                &CSettingsForm::slotOnSelected4ChangeSnapshotPath);
        m_pSnapshotPathDlg->setFileMode(QFileDialog::Directory);
        m_pSnapshotPathDlg->setOption(QFileDialog::ShowDirsOnly, true);
    }
    // Set on each opening, because tr() gives the text of the language in force at that moment and
    // the dialog outlives a change of language.
    m_pSnapshotPathDlg->setLabelText(QFileDialog::LookIn, tr("Look in:"));
    m_pSnapshotPathDlg->setLabelText(QFileDialog::FileName, tr("Folder:"));
    m_pSnapshotPathDlg->setLabelText(QFileDialog::FileType, tr("Files of type:"));
    m_pSnapshotPathDlg->setLabelText(QFileDialog::Accept, tr("Select Folder"));
    m_pSnapshotPathDlg->setLabelText(QFileDialog::Reject, tr("Cancel"));
    m_pSnapshotPathDlg->setDirectory(current);
    // Blocks until the dialog closes. A chosen folder arrives through the connected slot;
    // cancelling leaves path and configuration alone.
    m_pSnapshotPathDlg->exec();
}

void CSettingsForm::slotOnSelected4ChangeSnapshotPath(const QString &filePath)
{
    qInfo() << "CSettingsForm::slotOnSelected4ChangeSnapshotPath" << filePath;
    ui->m_pSnapshotPath->setText(filePath);
    if (config())
        config()->setScreenPicPath(filePath);
}

// Like the other plain check box slots on this page, it only stores the state. Without a
// configuration the box changes but nothing is kept.
void CSettingsForm::slotOnChkBoxDisableCameraOnJoinConfToggled(bool checked)
{
    qInfo() << "CSettingsForm::slotOnChkBoxDisableCameraOnJoinConfToggled" << checked;
    if (config())
        config()->setDisableCameraOnJoinConfInGeneral(checked);
}

void CSettingsForm::slotOnChkBoxDisableMicOnJoinConfToggled(bool checked)
{
    qInfo() << "CSettingsForm::slotOnChkBoxDisableMicOnJoinConfToggled" << checked;
    if (config())
        config()->setDisableMicOnJoinConfInGeneral(checked);
}

// The automatic login box is stored as the remember-me flag, so whatever else reads that flag
// follows this box.
void CSettingsForm::slotOnChkBoxAutoLoginToggled(bool checked)
{
    qInfo() << "CSettingsForm::slotOnChkBoxAutoLoginToggled" << checked;
    if (config())
        config()->setRememberMe(checked);
}

void CSettingsForm::slotOnChkBoxAutoAnswerToggled(bool checked)
{
    qInfo() << "CSettingsForm::slotOnChkBoxAutoAnswerToggled" << checked;
    if (config())
        config()->setAutoAnswer(checked);
}

void CSettingsForm::slotOnChkBoxAutoSaveWhiteBoardSnapshot(bool checked)
{
    qInfo() << "CSettingsForm::slotOnChkBoxAutoSaveWhiteBoardSnapshot:" << checked;
    if (config())
        config()->setAutoCaptureWin(checked);
}

void CSettingsForm::slotOnSeperateWin4RemoteContent(bool checked)
{
    if (config())
        config()->setOpenNewWinInContentStream(checked);
}

void CSettingsForm::slotOnChkBoxDisablePrompt(bool checked)
{
    if (config())
        config()->setDisablePrompt(checked);
}

void CSettingsForm::slotOnChkBoxFullScreenOnCallConnected(bool checked)
{
    if (config())
        config()->setFullScreenOnCallConnected(checked);
}

void CSettingsForm::slotOnChkBoxUnmuteNoConfirmOptionToggled(bool checked)
{
    qInfo() << "CSettingsForm::slotOnChkBoxUnmuteNoConfirmOptionToggled" << checked;
    if (config())
        config()->setUnmuteNoConfirmOption(checked);
}

void CSettingsForm::slotOnDisableCurrentIndexChanged(int idx)
{
    qInfo() << "CSettingsForm::slotOnDisableCurrentIndexChanged" << ui->m_pCmbBoxDisableTime->currentText();
    // The stored value counts from 1: the first entry, index 0, is stored as 1. Code that loads it
    // has to subtract one again.
    if (config())
        config()->setDisableTime(idx + 1);
}

void CSettingsForm::slotOnRenderTypeClicked(int id)
{
    qInfo() << "CSettingsForm::slotOnRenderTypeClicked" << id;
    // An id without a button in the group is ignored. A click on the button already checked also
    // arrives here, and the comparison stops it from being stored again.
    if (!m_pRenderTypeGroup->button(id) || id == m_nCustomRenderMode)
        return;
    m_nCustomRenderMode = id;
    if (config())
        config()->setCustomRenderMode(id);
}

void CSettingsForm::slotOnMaxParticipantsInGalleryMode(int id)
{
    qInfo() << "CSettingsForm::slotOnMaxParticipantsInGalleryMode" << id;
    if (!m_pMaxParticipantsGroup->button(id))
        return;
    // The button's id is itself the number of participants, so the ids in the group must be the
    // real limits and not positions.
    if (config())
        config()->setMaxDisplayedParticipantsInGalleryMode(id);
    // Applied at once, in a meeting or not.
    models::CCallController::instance()->setMaxRecvVideo(static_cast<unsigned int>(id));
}

// ---- Site name ----

int CSettingsForm::siteNameColorCount()
{
    return kSiteNameColourCount;
}

QColor CSettingsForm::siteNameTextColor(int index)
{
    return index >= 0 && index < kSiteNameColourCount ? QColor(kSiteNameColours[index].text) : QColor(Qt::black);
}

QColor CSettingsForm::siteNameBackgroundColor(int index)
{
    return index >= 0 && index < kSiteNameColourCount ? QColor(kSiteNameColours[index].background) : QColor(Qt::black);
}

// Turns a stored pair such as "ff0000/ffffff" back into its table index, here 0. Text that is not
// hex, a missing second half or a pair not in the table gives 1, white on black, so a damaged
// setting still yields a readable caption.
int CSettingsForm::findSiteNameColorIndex(const QString &value)
{
    const QStringList fields = value.split(QLatin1Char('/'));
    bool okText = false;
    bool okBack = false;
    // The table entries carry a full alpha byte, while the stored six digits have none. Combining
    // with opaque black adds it: ff0000 becomes ffff0000, without which no pair would match.
    const QRgb text = qRgb(0, 0, 0) | fields.value(0).toUInt(&okText, 16);
    // value() yields an empty string when there is no slash; the conversion then fails and leads
    // to the fallback.
    const QRgb back = qRgb(0, 0, 0) | fields.value(1).toUInt(&okBack, 16);
    if (!okText || !okBack)
        return 1;
    for (int i = 0; i < kSiteNameColourCount; ++i) {
        if (kSiteNameColours[i].text == text && kSiteNameColours[i].background == back)
            return i;
    }
    return 1;
}

// Paints the colour box in the chosen pair and announces the change. save is true for a choice by
// the user and false while loading; index 3 is stored as "ffffff/800000".
void CSettingsForm::refreshSiteNameColor(int index, bool save)
{
    const QString text = hex(siteNameTextColor(index));
    const QString back = hex(siteNameBackgroundColor(index));
    ui->m_pCmbSiteColor->setStyleSheet(QStringLiteral("#m_pCmbSiteColor{color:#%1; background:#%2;}").arg(text, back));
    if (save && config())
        config()->setSiteNameColor(text + QLatin1Char('/') + back);
    // Sent whether or not the value was saved, so listeners also redraw after loading.
    emit signalSiteNameColorChange();
}

void CSettingsForm::updateSiteNameValues()
{
    qInfo() << "CSettingsForm::updateSiteNameValues";
    CUserConfigUtils *c = config();
    if (!c)
        return;
    {
        // The blockers last to the end of their braces. Without them, setting a control would run
        // its slot, which would write the value just read back to the configuration and signal a
        // change.
        const QSignalBlocker block(ui->m_pCmbSiteMode);
        ui->m_pCmbSiteMode->setCurrentItem(c->getSiteNameDisplayMode());
    }
    // The size is stored as entry data, so its index must be looked up. findData gives -1 for a
    // size the list does not offer, and the box then keeps its entry.
    const int size = ui->m_pCmbSiteSize->findData(c->getSiteNameSize());
    if (size >= 0) {
        const QSignalBlocker block(ui->m_pCmbSiteSize);
        ui->m_pCmbSiteSize->setCurrentItem(size);
    }
    {
        const QSignalBlocker block(ui->m_pCmbSitePosition);
        // Mode and position are stored as plain list indexes. Reordering those lists would change
        // the meaning of settings already saved.
        ui->m_pCmbSitePosition->setCurrentItem(c->getSiteNamePosition());
    }
    {
        const QSignalBlocker block(ui->m_pSliderTransparence);
        ui->m_pSliderTransparence->setValue(c->getSiteNameTransparent());
    }
    const int colour = findSiteNameColorIndex(c->getSiteNameColor());
    {
        const QSignalBlocker block(ui->m_pCmbSiteColor);
        ui->m_pCmbSiteColor->setCurrentIndex(colour);
    }
    // The box's signal was blocked, so its colours are refreshed by hand, without saving.
    refreshSiteNameColor(colour, false);
}

void CSettingsForm::slotSiteNameMode(int nIndex)
{
    if (config())
        config()->setSiteNameDisplayMode(nIndex);
    emit signalSiteNameModeChange();
}

void CSettingsForm::slotSiteNameSize(int nIndex)
{
    // Stores the entry's data rather than the index, the counterpart of the findData lookup when
    // loading.
    if (config())
        config()->setSiteNameSize(ui->m_pCmbSiteSize->itemData(nIndex).toInt());
    emit signalSiteNameSizeChange();
}

void CSettingsForm::slotSiteNamePosition(int nIndex)
{
    if (config())
        config()->setSiteNamePosition(nIndex);
    emit signalSiteNamePositionChange();
}

void CSettingsForm::slotSiteNameColor(int nIndex)
{
    // The list index goes straight into the colour table, so both must have the same order.
    refreshSiteNameColor(nIndex, true);
}

void CSettingsForm::slotSiteNameTransparent(int nPosition)
{
    if (config())
        config()->setSiteNameTransparent(nPosition);
    emit signalSiteNameTransparentChange();
}

void CSettingsForm::slotOnSiteNameCurrentIndexChanged(int idx)
{
    Q_UNUSED(idx);
    const int level = ui->m_pCmbBoxSiteName->currentData().toInt();
    // Selecting the level already stored neither writes nor signals. This slot also stays silent
    // without a configuration, whereas the other site name slots signal even then.
    if (!config() || level == config()->getSitenameFontSizeLevel())
        return;
    config()->setSitenameFontSizeLevel(level);
    emit signal_sitenamefontsize_changed();
}

void CSettingsForm::slotOnAutoHideSiteName(bool checked)
{
    if (config())
        config()->setAutoHidePartyName(checked);
}

// ---- Proxy ----

void CSettingsForm::refreshProxySettings()
{
    CUserConfigUtils *c = config();
    if (!c)
        return;
    // Must be set before the button: setChecked runs slotOnChkBoxOpenproxy, which returns at once
    // when the button agrees with this type. Otherwise loading a stored proxy would be treated as
    // the user switching it on, with the fields still empty.
    m_nProxyType = c->getProxyType();
    // Only SOCKS5 counts as on. Any other stored type shows the button off and the fields empty.
    if (m_nProxyType == QNetworkProxy::Socks5Proxy) {
        ui->btnOpenproxy->setChecked(true);
        ui->lineEditIP->setText(c->getProxyHostName().trimmed());
        ui->lineEditPort->setText(QString::number(c->getProxyPort()));
        ui->lineEditUsername->setText(c->getProxyUser().trimmed());
        ui->lineEditPassword->setText(c->getProxyPassword().trimmed());
    } else {
        ui->btnOpenproxy->setChecked(false);
        ui->lineEditIP->clear();
        ui->lineEditPort->clear();
        ui->lineEditUsername->clear();
        ui->lineEditPassword->clear();
        // Unchecking the eye button also returns the password field to hidden characters, through
        // its toggled slot.
        ui->pBtPassword->setChecked(false);
    }
    // Set here as well, because setChecked sends no signal when the state does not change, and the
    // slot would then not update the text.
    ui->btnOpenproxy->setText(ui->btnOpenproxy->isChecked() ? tr("Activated") : tr("Enable Proxy"));
}

// Switches the proxy on or off. Switching on first checks the host and port fields; a refusal
// explains itself, sets the button back and returns false with nothing stored. Otherwise the
// result is that of updateProxy.
bool CSettingsForm::slotOnChkBoxOpenproxy(bool checked)
{
    ui->btnOpenproxy->setText(checked ? tr("Activated") : tr("Enable Proxy"));
    const bool storedOn = m_nProxyType == QNetworkProxy::Socks5Proxy;
    // True when the button was set from the stored type while loading, so nothing has to be stored
    // or applied.
    if (checked == storedOn)
        return true;
    CUserConfigUtils *c = config();
    auto refuse = [this](const QString &text) {
        promptUser(tr("Prompt"), text);
        // Signals are blocked so that setting the button back does not run this slot a second
        // time. The text must therefore be set by hand.
        const QSignalBlocker block(ui->btnOpenproxy);
        ui->btnOpenproxy->setChecked(false);
        ui->btnOpenproxy->setText(tr("Enable Proxy"));
        return false;
    };
    if (checked) {
        // Blanks alone are no host, and a port outside 1-65535 is no port.
        const QString host = ui->lineEditIP->text().trimmed();
        const QString portText = ui->lineEditPort->text().trimmed();
        if (host.isEmpty())
            return refuse(tr("Please input IP address."));
        if (portText.isEmpty())
            return refuse(tr("Please input port."));
        bool ok = false;
        const uint port = portText.toUInt(&ok, 10);
        // "abc" fails the conversion, while 0 and 70000 convert but lie outside the range; all
        // three are refused.
        if (!ok || port < 1 || port > 65535)
            return refuse(tr("Please input a port from 1 to 65535."));
        if (c) {
            c->setProxyHostName(host);
            c->setProxyPort(port);
            c->setProxyUser(ui->lineEditUsername->text().trimmed());
            // Kept in the system keychain, never in the configuration file. Without a keychain it lives in memory
            // for this run only, which the user is told, so the next start's missing password is no surprise.
            const QString password = ui->lineEditPassword->text().trimmed();
            // An empty password that cannot be stored loses nothing, so the user is told only when
            // one was entered.
            if (!c->setProxyPassword(password) && !password.isEmpty())
                promptUser(tr("Prompt"), tr("No keyring is available: the proxy password is kept only until the "
                                            "application closes."));
            c->setProxyType(QNetworkProxy::Socks5Proxy);
        }
        // Remembered even without a configuration, so the next toggle is compared with the state
        // now in force.
        m_nProxyType = QNetworkProxy::Socks5Proxy;
    } else {
        // Only the type changes. Host, port and login stay in the configuration, though
        // refreshProxySettings shows empty fields while the proxy is off.
        if (c)
            c->setProxyType(QNetworkProxy::NoProxy);
        m_nProxyType = QNetworkProxy::NoProxy;
    }
    // Called last, once the new values are stored and the type is remembered.
    return models::CNetworkProxyManager::instance()->updateProxy();
}

void CSettingsForm::slotOnChkBoxPassword(bool checked)
{
    // Changes only how the password is displayed; the text in the field stays the same.
    ui->lineEditPassword->setEchoMode(checked ? QLineEdit::Normal : QLineEdit::Password);
}

void CSettingsForm::slotlineEditPasswordmouseenter()
{
    setStyleSheetForPassword(true);
}

void CSettingsForm::slotlineEditPasswordmouseleave()
{
    setStyleSheetForPassword(false);
}

// Styles the password field and its eye button to look like one box: the field has no right
// border, the button no left one, and both take the same frame colour, lighter or darker with the
// mouse. The sizes are fixed pixels for the present scale, so the style has to be set again when
// the scale changes.
void CSettingsForm::setStyleSheetForPassword(bool hovered)
{
    const double s = effectiveScale();
    const QString frame = hovered ? CPalette::hex(CPalette::Slate500) : CPalette::hex(CPalette::Slate700);
    // The palette names such as @white are replaced first, then the numbered places. At scale 1.5
    // the font is 18px and the left padding 12px.
    ui->lineEditPassword->setStyleSheet(
        CPalette::apply(
            QStringLiteral(
                "QLineEdit#lineEditPassword{background:@white; border-left:1px solid %1; border-top:1px "
                "solid %1; border-bottom:1px solid %1; border-right:none; border-top-left-radius:3px; "
                "border-bottom-left-radius:3px; border-top-right-radius:0px; border-bottom-right-radius:0px; "
                "font-size:%2px; padding-left:%3px;}"))
            .arg(frame)
            .arg(static_cast<int>(12 * s))
            .arg(static_cast<int>(8 * s)));
    // The icon follows the checked state in the style sheet itself: the crossed-out look belongs
    // to hidden text and the other to visible text, so the slot for the button need not change the
    // picture.
    ui->pBtPassword->setStyleSheet(
        CPalette::apply(
            QStringLiteral("QPushButton#pBtPassword{background:@white; image: url(:/resources/images/%2.svg); "
                           "border-left:none; border-right:1px solid %1; border-top:1px solid %1; border-bottom:1px "
                           "solid %1; border-top-left-radius:0px; border-bottom-left-radius:0px; "
                           "border-top-right-radius:3px; border-bottom-right-radius:3px;}"
                           "QPushButton#pBtPassword::checked{image: url(:/resources/images/%3.svg);}"))
            .arg(frame, QStringLiteral("icon_invisible"), QStringLiteral("icon_visible")));
}

} // namespace views
} // namespace zv_app

/*
 * Lets the user pick and frame a picture, writes the framed part to a temporary JPEG and gives
 * that file to the engine for upload. The answer comes later as an engine signal: on completion
 * the file is copied over the local avatar and the dialog closes, on an error it is deleted and
 * the dialog stays open for another try. m_qstrUploadedPath ties these steps together: it is set
 * just before the engine call and cleared by whichever outcome comes first, so an empty path means
 * that no upload is pending.
 */
#include "views/login/cmyheadpicdlg.h"

#include "custom_controls/cwaitingbutton.h"
#include "models/settings/clinguist.h"
#include "helpers/cuserconfigutils.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "views/base/alertdlg.h"
#include "views/login/cpictureeditwidget.h"
#include "models/engine/enginetext.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

namespace {
// The chooser is one object for the whole process, made on first use. It starts empty, which
// selects the standard file dialog.
CMyHeadpicDlg::FileChooser &fileChooser()
{
    static CMyHeadpicDlg::FileChooser s_chooser;
    return s_chooser;
}
} // namespace

CMyHeadpicDlg::CMyHeadpicDlg(QWidget *parent)
    : CBaseScaleDlg(parent, false)
{
    setObjectName(QStringLiteral("CMyHeadpicDlg"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(1, 1, 1, 1);
    m_pTitlebar = new QWidget(this);
    m_pTitlebar->setObjectName(QStringLiteral("Titlebar"));
    m_pTitlebar->setFixedHeight(40);
    m_pTitlebar->setAttribute(Qt::WA_StyledBackground);
    auto *bar = new QHBoxLayout(m_pTitlebar);
    bar->setContentsMargins(6, 0, 6, 0);
    // The 28 pixels on the left balance the 28 pixel wide close button on the right, so the title
    // stays centred between the two stretches.
    bar->addSpacing(28);
    bar->addStretch(1);
    m_pTitleName = new QLabel(m_pTitlebar);
    m_pTitleName->setObjectName(QStringLiteral("titleName"));
    m_pTitleName->setAlignment(Qt::AlignCenter);
    m_pTitleName->setMinimumWidth(50);
    bar->addWidget(m_pTitleName);
    bar->addStretch(1);
    m_pBtnClose = new QPushButton(m_pTitlebar);
    m_pBtnClose->setObjectName(QStringLiteral("m_pBtnClose"));
    m_pBtnClose->setFixedSize(28, 28);
    m_pBtnClose->setCursor(Qt::PointingHandCursor);
    bar->addWidget(m_pBtnClose);
    layout->addWidget(m_pTitlebar);
    layout->addSpacing(48);
    auto *editorRow = new QHBoxLayout;
    editorRow->addStretch(1);
    m_pEditor = new CPictureEditWidget(this);
    m_pEditor->setObjectName(QStringLiteral("widget"));
    m_pEditor->setFixedSize(230, 230);
    editorRow->addWidget(m_pEditor);
    editorRow->addStretch(1);
    layout->addLayout(editorRow);
    layout->addSpacing(16);
    auto *openRow = new QHBoxLayout;
    openRow->addStretch(1);
    m_pBtnOpen = new QPushButton(this);
    m_pBtnOpen->setObjectName(QStringLiteral("m_pBtnOpen"));
    m_pBtnOpen->setFixedSize(104, 32);
    m_pBtnOpen->setCursor(Qt::PointingHandCursor);
    openRow->addWidget(m_pBtnOpen);
    openRow->addStretch(1);
    layout->addLayout(openRow);
    layout->addSpacing(10);
    auto *tipsRow = new QHBoxLayout;
    tipsRow->setContentsMargins(20, 0, 20, 0);
    m_pLabelTips = new QLabel(this);
    m_pLabelTips->setObjectName(QStringLiteral("labeltips"));
    m_pLabelTips->setMinimumHeight(20);
    m_pLabelTips->setAlignment(Qt::AlignCenter);
    tipsRow->addWidget(m_pLabelTips);
    layout->addLayout(tipsRow);
    // Takes up the spare height. The borders, rows and gaps need about 2 + 40 + 48 + 230 + 16 + 32
    // + 10 + 20 + 56 = 454 of the 512 pixels, which leaves some 58 here and keeps the button bar
    // at the bottom.
    layout->addStretch(1);
    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("bottomWidget"));
    bottom->setFixedHeight(56);
    bottom->setAttribute(Qt::WA_StyledBackground);
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addStretch(1);
    m_pBtnCancel = new custom_controls::CWaitingButton(bottom);
    m_pBtnCancel->setObjectName(QStringLiteral("m_pBtnCancel"));
    m_pBtnCancel->setFixedSize(104, 32);
    m_pBtnCancel->setCursor(Qt::PointingHandCursor);
    bottomLayout->addWidget(m_pBtnCancel);
    bottomLayout->addSpacing(16);
    m_pBtnUpload = new custom_controls::CWaitingButton(bottom);
    m_pBtnUpload->setObjectName(QStringLiteral("m_pBtnUpload"));
    m_pBtnUpload->setFixedSize(104, 32);
    m_pBtnUpload->setCursor(Qt::PointingHandCursor);
    bottomLayout->addWidget(m_pBtnUpload);
    bottomLayout->addSpacing(24);
    layout->addWidget(bottom);
    resize(560, 512);

    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    setDragWidget(m_pTitlebar);
    // Close and Cancel both end the dialog with accept, as a successful upload does, so the result
    // of exec does not tell whether the avatar changed.
    connect(m_pBtnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pBtnCancel, &QPushButton::clicked, this, &QDialog::accept);
    // The names of these two slots fit Qt's automatic connection pattern. Calling
    // QMetaObject::connectSlotsByName on this dialog as well would connect them twice, and one
    // click would run them twice.
    connect(m_pBtnOpen, &QPushButton::clicked, this, &CMyHeadpicDlg::on_m_pBtnOpen_clicked);
    connect(m_pBtnUpload, &QPushButton::clicked, this, &CMyHeadpicDlg::on_m_pBtnUpload_clicked);
    if (models::CZVSdkManager *zv = models::CZVSdkManager::instance()) {
        connect(zv, &models::CZVSdkManager::eventUploadUserImageComplete, this,
                &CMyHeadpicDlg::slot_UploadUserImageComplete);
        connect(zv, &models::CZVSdkManager::eventError, this, &CMyHeadpicDlg::slotOnError);
    }
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this, &CMyHeadpicDlg::retranslate);
    // There is nothing to upload until a picture has been chosen.
    m_pBtnUpload->setEnabled(false);
    setButtonsNoDefault();
    retranslate();
    // Recorded last, when the widgets exist with their unscaled sizes; onScreenChanged scales from
    // this record.
    m_recorder.recordBaseSize(560, 512, this);
}

CMyHeadpicDlg::~CMyHeadpicDlg() = default;

void CMyHeadpicDlg::retranslate()
{
    m_pTitleName->setText(tr("Photo"));
    m_pBtnOpen->setText(tr("Open"));
    m_pLabelTips->setText(tr("Best size 800x800 and within 1MB"));
    m_pBtnCancel->setText(tr("Cancel"));
    m_pBtnUpload->setText(tr("Upload"));
}

QString CMyHeadpicDlg::uploadTempPath()
{
    return helpers::CUserConfigUtils::getUserConfigPath() + QStringLiteral("/upload_avatar_temp.jpg");
}

void CMyHeadpicDlg::setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

void CMyHeadpicDlg::on_m_pBtnOpen_clicked()
{
    QString path;
    if (FileChooser &chooser = fileChooser())
        path = chooser(this);
    else
        path =
            QFileDialog::getOpenFileName(this, tr("Open"), QDir::homePath(), QStringLiteral("JPG(*.jpg);;PNG(*.png)"));
    // The file dialog returns an empty path when the user cancels. The editor is then left as it
    // is and Upload is disabled.
    if (path.isEmpty()) {
        m_pBtnUpload->setEnabled(false);
        return;
    }
    m_pEditor->openPicture(path);
    m_pBtnUpload->setEnabled(true);
}

void CMyHeadpicDlg::on_m_pBtnUpload_clicked()
{
    // A null pixmap means that the editor has nothing to deliver; the click then ends before any
    // file is written or any control locked.
    QPixmap *pixmap = m_pEditor->getEditedPixmap();
    if (!pixmap)
        return;
    const QString path = uploadTempPath();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qInfo() << "Failed to open:" << path;
        AlertDlg::showOkAlert(this, tr("Prompt"), tr("Upload picture failed."));
        return;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The picture is encoded as JPEG whatever format was opened, so a chosen PNG also reaches the
    // engine as the .jpg file named by uploadTempPath.
    pixmap->save(&buffer, "JPG");
    file.write(bytes);
    file.close();
    // Set before the engine call, because the completion slot ignores a signal that arrives while
    // this path is empty.
    m_qstrUploadedPath = path;
    m_pBtnUpload->startWaiting();
    m_pBtnClose->setEnabled(false);
    m_pEditor->setEnabled(false);
    m_pBtnOpen->setEnabled(false);
    models::CZVSdkManager *zv = models::CZVSdkManager::instance();
    // A refusal at this point is final: the controls are unlocked, the file is removed and the
    // path is cleared. When the call is accepted, the controls stay locked until one of the two
    // engine slots runs.
    if (!zv || !zv->uploadUserImage(path.toUtf8().constData())) {
        leaveBusyState();
        QFile::remove(path);
        m_qstrUploadedPath.clear();
        AlertDlg::showOkAlert(this, tr("Prompt"), tr("Upload picture failed."));
    }
}

// Undoes the locking done for an upload. Each way an upload can end calls it before showing an
// alert, so the dialog is usable again once the alert is closed.
void CMyHeadpicDlg::leaveBusyState()
{
    m_pBtnClose->setEnabled(true);
    m_pEditor->setEnabled(true);
    m_pBtnOpen->setEnabled(true);
    m_pBtnUpload->stopWaiting();
}

void CMyHeadpicDlg::slot_UploadUserImageComplete(std::string szPath)
{
    qInfo() << "uploaded:" << QString::fromStdString(szPath);
    leaveBusyState();
    if (m_qstrUploadedPath.isEmpty())
        return;
    // The engine names where the server keeps the picture; what it holds is the file this dialog wrote, so the
    // local avatar is made from that file, and only that file (which the client created) is deleted.
    const QString source = m_qstrUploadedPath;
    m_qstrUploadedPath.clear();
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    const QString target = config ? config->getHeaderImagePath() : QString();
    // QFile::copy does not overwrite an existing file, so the old avatar has to go first or the
    // copy would fail.
    if (!target.isEmpty() && QFile::exists(target))
        QFile::remove(target);
    const bool copied = !target.isEmpty() && QFile::copy(source, target);
    // The temporary file is removed whether or not the copy worked; on failure the dialog stays
    // open and the login model is not told of a new avatar.
    QFile::remove(source);
    if (!copied) {
        qWarning() << "Failed to copy avatar file";
        return;
    }
    models::CLoginManager::instance()->setAvatarDownloadedOk(true);
    AlertDlg::showOkAlert(this, tr("Prompt"), tr("Upload picture succeeded."));
    accept();
}

void CMyHeadpicDlg::slotOnError(zv::engine::ZVError err)
{
    // The error signal is shared by the engine's actions, so failures of other actions must not
    // end the upload or raise this alert.
    if (models::engineText(err.action) != QLatin1String("uploadUserImage"))
        return;
    leaveBusyState();
    if (!m_qstrUploadedPath.isEmpty()) {
        QFile::remove(m_qstrUploadedPath);
        m_qstrUploadedPath.clear();
    }
    AlertDlg::showOkAlert(this, tr("Prompt"), tr("Upload picture failed."));
}

void CMyHeadpicDlg::showEvent(QShowEvent *event)
{
    CBaseScaleDlg::showEvent(event);
    centerWindowOnScreen();
}

void CMyHeadpicDlg::onScreenChanged()
{
    setStyleSheet(QString());
    loadStyleSheet(QStringLiteral(":/resources/qss/my-headpic-dlg.qss"));
    m_recorder.applyScale(m_dScaleFactor, this);
}

} // namespace views
} // namespace zv_app

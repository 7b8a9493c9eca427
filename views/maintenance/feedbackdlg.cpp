/*
 * Shows the problem report form, packs the logs with the attached pictures and sends the package
 * through the conference engine. Submit locks the form, claims the upload slot that CLogPackager
 * shares out and packs on a pool thread; the result comes back to the main thread, where the
 * engine is called and its reports decide between success and failure. m_owner holds the claim (0
 * for none), while m_packing and m_uploadCalled tell the destructor who must finish work still in
 * flight. An upload that ends has to release the slot, because a Submit that cannot claim it is
 * refused.
 */
#include "views/maintenance/feedbackdlg.h"

#include "custom_controls/cwaitingbutton.h"
#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/engine/czvsdkmanager.h"
#include "views/maintenance/cdownloadthread.h"
#include "views/services/clogpackager.h"
#include "views/maintenance/feedbackimgbutton.h"
#include "views/maintenance/maintenanceresources.h"
#include "views/base/alertdlg.h"
#include "helpers/cpalette.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <memory>

using zv_app::helpers::CPalette;

namespace zv_app {
namespace views {

namespace {
// Guards g_saveChooser, which the setter below writes and saveLogToLocal() reads.
QMutex g_chooserMutex;
std::function<QString(const QString &)> g_saveChooser;

// Qt resolves a style sheet for a widget when it is polished, so undoing and repeating that step
// makes rules that depend on the widget's state match afresh after its text changed.
void repolish(QWidget *w)
{
    w->style()->unpolish(w);
    w->style()->polish(w);
}
} // namespace

FeedBackDlg::FeedBackDlg(QWidget *parent)
    : CBaseScaleDlg(parent, false)
{
    // Has to come before anything looks up a path under :/resources, which finds nothing until the
    // collection is registered.
    initMaintenanceResources();
    buildForm();
    // The limits are baked in and %1 stays open for the count: the image format becomes "%1/6" and
    // shows "2/6" for two pictures. Both must be set before initUI(), whose call of
    // updateUploadImages() already uses one.
    m_contentCountFormat = QStringLiteral("%1/") + QString::number(kMaxContentLength);
    m_imageCountFormat = QStringLiteral("%1/") + QString::number(kMaxImageCount);
    initUI();
    updateUploadBtnState();
}

FeedBackDlg::~FeedBackDlg()
{
    qDebug() << "~FeedBackDlg";
    // Work in flight goes on without the dialog and keeps the upload slot until it ends, so that the next
    // packaging's housekeeping cannot delete the package under it; its package is removed then. A packing
    // task ends the upload itself when it finds the dialog gone; an upload handed to the engine ends when the
    // engine reports its outcome.
    if (m_packing) {
        // The task captured its own copy of the number, so clearing this one does not release the
        // slot.
        m_owner = 0;
        return;
    }
    models::CZVSdkManager *engine = models::CZVSdkManager::instance();
    // A report is still to come only if there is an engine, it accepted the call and the slot is
    // still held by this dialog.
    if (engine && m_uploadCalled && CLogPackager::isUploadOwner(m_owner)) {
        const int owner = m_owner;
        const QString zipPath = packagePath();
        const QString tempDir = m_tempDirPath;
        // The lambda must disconnect itself, but the handle exists only once connect() has
        // returned; the shared holder lets it read the value assigned later. The engine is the
        // context object, so the connection outlives the dialog, and nothing captured points back
        // to it.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = connect(engine, &models::CZVSdkManager::eventUploadFeedback, engine,
                              [owner, zipPath, tempDir, connection](int number) {
                                  // 0 to 99 is progress; a negative number, or 100 and above, ends
                                  // the wait.
                                  if (number >= 0 && number < 100)
                                      return;
                                  QObject::disconnect(*connection);
                                  // The files go before the slot does, so that no other upload can
                                  // claim it while they are being removed.
                                  CLogPackager::removeTempFiles(zipPath, tempDir);
                                  CLogPackager::endUpload(owner);
                              });
        // The slot now belongs to the lambda: with 0 here, endUpload() below only drops the
        // dialog's own connection.
        m_owner = 0;
    }
    endUpload();
}

void FeedBackDlg::setSaveFileChooserForTest(std::function<QString(const QString &)> chooser)
{
    QMutexLocker lock(&g_chooserMutex);
    g_saveChooser = std::move(chooser);
}

// Builds the widgets at the design size of 820 x 516, which onScreenChanged() uses again as the
// base for scaling; initUI() connects the signals afterwards. Style sheet selectors can match
// object names, so renaming a widget may cost it its styling.
void FeedBackDlg::buildForm()
{
    setObjectName(QStringLiteral("FeedBackDlg"));
    resize(820, 516);
    setWindowTitle(QString());
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    outer->addWidget(m_frame);
    auto *frameLayout = new QVBoxLayout(m_frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(0);

    m_titleWidget = new QWidget(m_frame);
    m_titleWidget->setObjectName(QStringLiteral("titleWidget"));
    m_titleWidget->setFixedHeight(40);
    m_titleWidget->setAttribute(Qt::WA_StyledBackground);
    auto *title = new QHBoxLayout(m_titleWidget);
    title->setContentsMargins(6, 0, 6, 0);
    // An empty counterpart to the close button, equally wide, so that the stretched title label
    // between them is centred in the bar.
    auto *left = new QWidget(m_titleWidget);
    left->setObjectName(QStringLiteral("widget_left"));
    left->setFixedSize(28, 28);
    title->addWidget(left);
    m_pTitle = new QLabel(m_titleWidget);
    m_pTitle->setObjectName(QStringLiteral("m_pTitle"));
    m_pTitle->setAlignment(Qt::AlignCenter);
    title->addWidget(m_pTitle, 1);
    m_pCloseBtn = new QPushButton(m_titleWidget);
    m_pCloseBtn->setObjectName(QStringLiteral("m_pCloseBtn"));
    m_pCloseBtn->setFixedSize(28, 28);
    m_pCloseBtn->setCursor(Qt::PointingHandCursor);
    title->addWidget(m_pCloseBtn);
    frameLayout->addWidget(m_titleWidget);

    auto *bg = new QWidget(m_frame);
    bg->setObjectName(QStringLiteral("bgwidget"));
    auto *content = new QVBoxLayout(bg);
    content->setContentsMargins(24, 0, 24, 0);
    content->setSpacing(0);
    auto label = [bg](const char *name) {
        auto *l = new QLabel(bg);
        l->setObjectName(QLatin1String(name));
        l->setFixedHeight(20);
        return l;
    };
    content->addSpacing(12);
    m_label2 = label("label_2");
    content->addWidget(m_label2);
    content->addSpacing(4);
    m_textEdit = new QPlainTextEdit(bg);
    m_textEdit->setObjectName(QStringLiteral("m_textEdit"));
    // The one stretched item takes the height that is left: 516 less 2 for the outer margins, 40
    // for the title and 56 for the bottom bar gives 418; the other rows and gaps use 276, so the
    // description gets 142.
    content->addWidget(m_textEdit, 1);
    content->addSpacing(4);
    m_showContactsNum = label("m_showContactsNum");
    m_showContactsNum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    content->addWidget(m_showContactsNum);
    content->addSpacing(8);
    m_imgTips = label("m_imgTips");
    content->addWidget(m_imgTips);
    content->addSpacing(4);
    auto *row = new QWidget(bg);
    row->setObjectName(QStringLiteral("horizontalWidget"));
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(6);
    // A thumbnail for each possible picture is made up front, and updateUploadImages() shows or
    // hides it. Hidden widgets take no room in a layout, so the add button that follows them sits
    // right after the last picture.
    for (int i = 0; i < kMaxImageCount; ++i) {
        auto *thumb = new FeedBackImgButton(row);
        thumb->setObjectName(QStringLiteral("imageButton_%1").arg(i + 1));
        thumb->setFixedSize(104, 72);
        rowLayout->addWidget(thumb);
        m_thumbnails.append(thumb);
    }
    m_imgButton = new QPushButton(row);
    m_imgButton->setObjectName(QStringLiteral("m_imgButton"));
    m_imgButton->setFixedSize(104, 72);
    m_imgButton->setCursor(Qt::PointingHandCursor);
    rowLayout->addWidget(m_imgButton);
    rowLayout->addStretch(1);
    content->addWidget(row);
    content->addSpacing(4);
    m_showImgNum = label("m_showImgNum");
    content->addWidget(m_showImgNum);
    content->addSpacing(8);
    m_label3 = label("label_3");
    content->addWidget(m_label3);
    content->addSpacing(4);
    m_contactsEdit = new QLineEdit(bg);
    m_contactsEdit->setObjectName(QStringLiteral("m_contactsEdit"));
    m_contactsEdit->setFixedHeight(32);
    content->addWidget(m_contactsEdit);
    content->addSpacing(24);
    frameLayout->addWidget(bg, 1);

    auto *bottom = new QWidget(m_frame);
    bottom->setObjectName(QStringLiteral("bottomWidget"));
    bottom->setFixedHeight(56);
    bottom->setAttribute(Qt::WA_StyledBackground);
    auto *buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(0, 0, 24, 0);
    buttons->setSpacing(16);
    buttons->addStretch(1);
    m_pCancelButton = new QPushButton(bottom);
    m_pCancelButton->setObjectName(QStringLiteral("m_pCancelButton"));
    m_pCancelButton->setFixedSize(104, 32);
    m_pCancelButton->setCursor(Qt::PointingHandCursor);
    buttons->addWidget(m_pCancelButton);
    m_uploadButton = new custom_controls::CWaitingButton(bottom);
    m_uploadButton->setObjectName(QStringLiteral("m_uploadButton"));
    m_uploadButton->setFixedSize(104, 32);
    m_uploadButton->setCursor(Qt::PointingHandCursor);
    buttons->addWidget(m_uploadButton);
    frameLayout->addWidget(bottom);
    // Comes last because it sets texts on the labels and buttons created above.
    retranslateUi();
}

void FeedBackDlg::retranslateUi()
{
    m_pTitle->setText(tr("Feedback"));
    m_label2->setText(tr("Problem/Suggestion"));
    // The count formats are still empty when buildForm() calls this, so both starting counters are
    // written out; they must be changed together with kMaxContentLength and kMaxImageCount.
    m_showContactsNum->setText(QStringLiteral("0/200"));
    m_imgTips->setText(tr("Picture"));
    m_showImgNum->setText(QStringLiteral("0/6"));
    // Rich text, so that the asterisk alone is coloured; the translated words are kept outside the
    // markup and reach translators as plain text.
    m_label3->setText(QStringLiteral("<html><head/><body><p>") + tr("Contact info") +
                      CPalette::apply(QStringLiteral("(<span style=\"color:@red-600;\">*</span>")) + tr("mandatory") +
                      QStringLiteral(")</p></body></html>"));
    m_pCancelButton->setText(tr("Cancel"));
    m_uploadButton->setText(tr("Submit"));
}

void FeedBackDlg::initUI()
{
    qDebug() << "initUI";
    // close() therefore also deletes the dialog: it must be created with new, and work that may
    // outlast it needs a QPointer or its own copies.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::FramelessWindowHint);
    updateUploadImages();
    m_textEdit->setPlaceholderText(tr("Please fill in the problem description of more than 10 words, so that we can "
                                      "help you solve the problem more precisely."));
    m_contactsEdit->setPlaceholderText(tr("Phone number or email address."));
    for (int i = 0; i < m_thumbnails.size(); ++i) {
        // The index is the thumbnail's fixed place in the row. updateUploadImages() shows
        // m_images.at(i) in place i, so the number carried by the delete signal is also the index
        // into m_images.
        m_thumbnails.at(i)->setIndex(i);
        connect(m_thumbnails.at(i), &FeedBackImgButton::sigeleteTag, this, &FeedBackDlg::slotRemoveImgAction);
    }
    connect(m_textEdit, &QPlainTextEdit::textChanged, this, &FeedBackDlg::slotTextEditTextChanged);
    connect(m_pCloseBtn, &QPushButton::clicked, this, &FeedBackDlg::slotCloseWindow);
    connect(m_pCancelButton, &QPushButton::clicked, this, &FeedBackDlg::slotCloseWindow);
    connect(m_uploadButton, &QPushButton::clicked, this, &FeedBackDlg::slotUploadAction);
    connect(m_imgButton, &QPushButton::clicked, this, &FeedBackDlg::slotClickImgBtn);
    connect(m_contactsEdit, &QLineEdit::textChanged, this, &FeedBackDlg::slot_editTextChanged);
}

void FeedBackDlg::updateUploadBtnState()
{
    // The contact alone decides; blanks count as empty.
    m_uploadButton->setEnabled(!m_contactsEdit->text().trimmed().isEmpty());
}

// Brings the counter, the thumbnails and the add button in line with m_images; call it after each
// change to that list. With two pictures, places 0 and 1 are filled and shown, places 2 to 5 are
// hidden and the counter reads "2/6".
void FeedBackDlg::updateUploadImages()
{
    const int count = m_images.size();
    m_showImgNum->setText(m_imageCountFormat.arg(count));
    for (int i = 0; i < m_thumbnails.size(); ++i) {
        FeedBackImgButton *thumb = m_thumbnails.at(i);
        if (i < count) {
            thumb->setPicture(m_images.at(i));
            thumb->show();
        } else {
            thumb->hide();
        }
    }
    m_imgButton->setVisible(count < kMaxImageCount);
}

bool FeedBackDlg::isWaiting() const
{
    return m_uploadButton->isWaiting();
}

// Cancel stays enabled, so the dialog can be closed, and with that deleted, during packing or
// upload; the destructor handles both cases.
void FeedBackDlg::showWaitStatus()
{
    m_uploadButton->startWaiting();
    m_textEdit->setEnabled(false);
    m_imgButton->setEnabled(false);
    m_contactsEdit->setEnabled(false);
    m_pCloseBtn->setEnabled(false);
}

// Undoes showWaitStatus(); each path that ends an upload while the dialog lives must call it, or
// the form stays locked.
void FeedBackDlg::showHideStatus()
{
    m_textEdit->setEnabled(true);
    m_imgButton->setEnabled(true);
    m_contactsEdit->setEnabled(true);
    m_pCloseBtn->setEnabled(true);
    m_uploadButton->stopWaiting();
}

void FeedBackDlg::slotTextEditTextChanged()
{
    const QString text = m_textEdit->toPlainText();
    const int n = text.length();
    m_showContactsNum->setText(m_contentCountFormat.arg(n));
    if (n > kMaxContentLength) {
        // Cuts the surplus just before the cursor, where typed or pasted text ends, so that the
        // older text survives. With 200 characters and 5 pasted at position 100, n is 205 and the
        // cursor 105: end is 105, start is 100 and the pasted 5 go. With the cursor at 3, start
        // stops at 0 and end moves from 3 to 5.
        const int p = m_textEdit->textCursor().position();
        int end = qBound(0, p, n);
        int start = qMax(0, end - (n - kMaxContentLength));
        if (end - start < n - kMaxContentLength) // a cursor too near the start: cut what follows it
            end = start + (n - kMaxContentLength);
        // Never split a character outside the basic plane: the cut takes both halves of a pair it touches.
        if (start > 0 && text.at(start).isLowSurrogate() && text.at(start - 1).isHighSurrogate())
            --start;
        // Widening the cut at one or both ends can leave 199 or 198 characters instead of 200.
        if (end < n && text.at(end).isLowSurrogate() && text.at(end - 1).isHighSurrogate())
            ++end;
        QString kept = text;
        kept.remove(start, end - start);
        // Emits textChanged again, so this slot runs nested. The text is within the limit by then,
        // so the nested call updates the counter and cuts nothing.
        m_textEdit->setPlainText(kept);
        // setPlainText() leaves the cursor at the start of the text; put it back where the cut was
        // made.
        QTextCursor cursor = m_textEdit->textCursor();
        cursor.setPosition(start);
        m_textEdit->setTextCursor(cursor);
    }
    repolish(m_textEdit);
}

void FeedBackDlg::slot_editTextChanged(QString str)
{
    Q_UNUSED(str)
    updateUploadBtnState();
    repolish(m_contactsEdit);
}

void FeedBackDlg::slotClickImgBtn()
{
    qDebug() << "click image button";
    // updateUploadImages() hides the button at the limit; this check also covers a call of the
    // slot from elsewhere.
    if (m_images.size() >= kMaxImageCount) {
        qDebug() << "Uploaded images have reache max count:" << kMaxImageCount;
        return;
    }
    // A cancelled dialog returns an empty list, for which attachImageFiles() does nothing. The
    // second filter admits files of any type, so the loading there has to sort out what is no
    // picture.
    const QStringList paths = QFileDialog::getOpenFileNames(this, tr("Please choose image files"), QString(),
                                                            QStringLiteral("Image Files(*.jpg *.png *.bmp *.pgm "
                                                                           "*.pbm);;All(*.*)"));
    attachImageFiles(paths);
}

void FeedBackDlg::attachImageFiles(const QStringList &paths)
{
    // The whole selection is refused, not shortened: with 4 attached there are 2 free places, so
    // choosing 3 files adds none. Files that are no pictures count too, as nothing has been loaded
    // yet.
    if (paths.size() > kMaxImageCount - m_images.size()) {
        qDebug() << "selected image file number exceeds max number";
        AlertDlg::showOkAlert(this, tr("Note"),
                              tr("The total number of uploaded pictures cannot exceed %1").arg(kMaxImageCount));
        return;
    }
    for (const QString &path : paths) {
        if (path.isEmpty())
            continue;
        QImage image(path);
        if (image.isNull())
            continue;
        m_images.append(image);
        updateUploadImages();
    }
}

void FeedBackDlg::slotRemoveImgAction(int index)
{
    if (index < 0 || index >= m_images.size())
        return;
    // Later pictures move down by one index, and the refresh shows each of them one place further
    // left.
    m_images.remove(index);
    updateUploadImages();
}

void FeedBackDlg::slotCloseWindow()
{
    qDebug() << "close";
    close();
}

void FeedBackDlg::slotUploadAction()
{
    qDebug() << "submit";
    // Locks the form first; execUploadLog() unlocks it again if the slot is taken.
    showWaitStatus();
    execUploadLog();
}

void FeedBackDlg::execUploadLog()
{
    // 0 means that another upload holds the slot. Any other number identifies this claim and is
    // needed to release it.
    m_owner = CLogPackager::tryBeginUpload();
    if (m_owner == 0) {
        showHideStatus();
        AlertDlg::showOkAlert(this, tr("Note"), tr("Another log upload is still running, please try again later."));
        return;
    }
    // The task works on its own copies: the dialog may be closed (and deleted) while it packs, and the
    // pictures may be removed from the dialog meanwhile.
    const QString folder = helpers::CUserConfigUtils::getUserConfigPath();
    const QVector<QImage> images = m_images;
    // Tested only in the lambda that qApp runs on the main thread, where the dialog is deleted as
    // well, so it cannot vanish between the test and the call. The number is copied because
    // m_owner is gone with the dialog.
    QPointer<FeedBackDlg> self(this);
    const int owner = m_owner;
    // Set before the task starts; from here until onPackaged() the destructor leaves the slot to
    // the task.
    m_packing = true;
    QtConcurrent::run(QThreadPool::globalInstance(), [folder, images, self, owner]() {
        qDebug() << "execUploadLog";
        const CLogPackager::Result packed = CLogPackager(folder).pack(images);
        // Queued to qApp, which lives on the main thread and outlasts the dialog: widgets may not
        // be touched from the pool thread, and with the dialog as context the clean-up below would
        // be lost once it is deleted.
        QMetaObject::invokeMethod(
            qApp,
            [packed, self, owner]() {
                if (!self) {
                    // Nobody waits for this package any more.
                    CLogPackager::removeTempFiles(packed.zipPath, packed.tempDirPath);
                    CLogPackager::endUpload(owner);
                    return;
                }
                self->onPackaged(packed.ok, packed.zipFileName, packed.tempDirPath);
            },
            Qt::QueuedConnection);
    });
}

void FeedBackDlg::onPackaged(bool ok, const QString &zipFileName, const QString &tempDirPath)
{
    // From here on the dialog itself is responsible for the package and the slot. The names are
    // stored before the signal, so that its receivers can read them through zipFileName() and
    // tempDirPath().
    m_packing = false;
    m_zipFileName = zipFileName;
    m_tempDirPath = tempDirPath;
    emit sigPackaged(ok);
    if (!ok) {
        endUpload();
        showHideStatus();
        AlertDlg::showOkAlert(this, tr("Note"), tr("Failed to compress"));
        return;
    }
    models::CZVSdkManager *engine = models::CZVSdkManager::instance();
    const helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    if (engine) {
        // Connected before the call, so that a report made during it is not missed. The unique
        // flag keeps a repeated Submit from having each report delivered twice.
        connect(engine, &models::CZVSdkManager::eventUploadFeedback, this, &FeedBackDlg::slotUploadFeedback,
                Qt::UniqueConnection);
        // The destructor reads this result to know whether the engine will still report on the
        // package.
        m_uploadCalled =
            engine->uploadFeedbackFiles(packagePath(), m_textEdit->toPlainText(), m_contactsEdit->text(),
                                        app ? app->getFeedbackAddress() : QString(), CDownloadThread::clientVersion());
    }
    if (!m_uploadCalled) {
        // No outcome will follow a refused call: report it as the failure it is instead of waiting for ever.
        slotUploadFeedback(-1);
    }
}

// Releases the slot and stops listening to the engine. It can be called repeatedly: with m_owner
// at 0 nothing is released, and disconnecting what is not connected does nothing.
void FeedBackDlg::endUpload()
{
    if (m_owner != 0) {
        CLogPackager::endUpload(m_owner);
        m_owner = 0;
    }
    if (models::CZVSdkManager::instance())
        disconnect(models::CZVSdkManager::instance(), &models::CZVSdkManager::eventUploadFeedback, this,
                   &FeedBackDlg::slotUploadFeedback);
}

void FeedBackDlg::slotUploadFeedback(int number)
{
    qDebug() << "progress:" << number;
    // The engine's signal carries just a number, not whose upload it concerns, so holding the slot
    // is what marks a report as this dialog's.
    if (!CLogPackager::isUploadOwner(m_owner))
        return; // the log-upload thread's upload
    // A negative number is a failure and 100 is success; a value such as 42 is progress and is
    // merely logged. Both outcomes call endUpload() first, so that later reports no longer reach
    // this slot.
    if (number < 0) {
        endUpload();
        showHideStatus();
        AlertDlg::showOkAlert(this, tr("Note"), tr("Upload failed"));
        saveLogToLocal();
    } else if (number == 100) {
        endUpload();
        removeTempFiles();
        showHideStatus();
        AlertDlg::showOkAlert(this, tr("Note"), tr("Uploaded successfully"));
        // Must stay last, because closing schedules the deletion of the dialog.
        close();
    }
}

// Downloads replaces a screenshot folder that is not set, not one that is missing: if the set
// folder was deleted, the search goes on with the documents folder and then the home folder.
QString FeedBackDlg::saveStartFolder()
{
    QString start;
    if (helpers::CUserConfigUtils::instance())
        start = helpers::CUserConfigUtils::instance()->getScreenPicPath();
    if (start.isEmpty())
        start = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // A folder that does not exist (no Downloads on a fresh account) would leave the dialog in the program's
    // working folder: the user's documents then, or the home folder.
    for (const QString &folder :
         {start, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath()}) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

// Offers the package for saving after a failed upload. The temporary files are removed only at the
// end, since the copy reads the package from the config folder.
void FeedBackDlg::saveLogToLocal()
{
    const QString proposal = saveStartFolder() + m_zipFileName;
    // The chooser is copied under the lock and called after its release: it may take long or set a
    // new chooser itself, which would deadlock on a mutex that is not recursive.
    std::function<QString(const QString &)> chooser;
    {
        QMutexLocker lock(&g_chooserMutex);
        chooser = g_saveChooser;
    }
    const QString path = chooser
                             ? chooser(proposal)
                             : QFileDialog::getSaveFileName(this, tr("Save Log"), proposal, QStringLiteral("(*.zip)"));
    if (path.isEmpty())
        qDebug() << "save cancelled"; // the user's choice, not a failure
    else if (QFile::copy(packagePath(), path))
        AlertDlg::showOkAlert(this, tr("Note"), tr("Save successfully"));
    else
        AlertDlg::showOkAlert(this, tr("Note"), tr("Save failed"));
    // The description, contact and pictures stay for another Submit until the user closes the window: a failed
    // upload must not cost what was typed. The next Submit packs anew.
    removeTempFiles();
}

// Upload, saving and removal all get the path from here, so they agree on the file. The empty
// result keeps the bare config folder from being taken for a package.
QString FeedBackDlg::packagePath() const
{
    return m_zipFileName.isEmpty() ? QString() : helpers::CUserConfigUtils::getUserConfigPath() + m_zipFileName;
}

void FeedBackDlg::removeTempFiles()
{
    CLogPackager::removeTempFiles(packagePath(), m_tempDirPath);
}

void FeedBackDlg::showEvent(QShowEvent *event)
{
    m_layoutRecorder.recordBaseSize(width(), height(), this);
    CBaseScaleDlg::showEvent(event);
}

void FeedBackDlg::onScreenChanged()
{
    qDebug() << "feedbackdlg OnDpiChanged";
    // The design size from buildForm(), not the current size, which may already be scaled.
    m_layoutRecorder.recordBaseSize(820, 516, this);
    setStyleSheet(QString());
    loadStyleSheet(QStringLiteral(":/resources/qss/feed-back-dlg.qss"));
    // A factor of zero or less would collapse the layout, so it counts as 1.
    const double scale = getScaleFactor() > 0 ? getScaleFactor() : 1.0;
    // The delete button inside a thumbnail is placed by hand and not by a layout, so each
    // thumbnail is told the factor itself.
    for (FeedBackImgButton *thumb : m_thumbnails)
        thumb->updateScale(scale);
    m_layoutRecorder.applyScale(scale, this);
    setDragWidget(m_titleWidget);
}

} // namespace views
} // namespace zv_app

// The Background page of the settings form: none, blur, the installed pictures and the user's own pictures.
#include "views/settings/csettingsform.h"

#include "custom_controls/cimageshowwidget.h"
#include "helpers/cuserconfigutils.h"
#include "models/engine/czvsdkmanager.h"
#include "views/settings/csettingsformui.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QToolButton>

#include <algorithm>

using zv_app::custom_controls::CImageShowWidget;
using zv_app::helpers::CUserConfigUtils;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

namespace {
// Shows the selectable video backgrounds as tiles in a grid six columns wide and keeps the tile
// list, the grid cells, the files on disk and the stored choice in step. A rebuild adds the empty
// choice, blur, the installed pictures and last the user's own, so the deletable tiles form the
// tail of the list. Choosing a tile passes its path to the engine and to the user configuration.
// Adding copies a picture under the lowest free number, and deleting moves the later pictures down
// by one. The row and column members hold the next free cell, which the add button occupies.
const int kColumns = 6;
const int kMaxPictureWidth = 4800;
const int kMaxPictureHeight = 2880;
// Below the user configuration folder: the pictures the user added.
const char kUserBackgroundSubfolder[] = "virtual-bg";

// The installed pictures lie beside the executable; their tiles are created as not deletable, so
// the delete path does not touch these files.
QString installedBackgroundFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/resources/images/virtual-bg");
}
} // namespace

// Only builds the path: it neither creates the folder nor checks it. Renumbering uses it to form
// the new names.
QString CSettingsForm::userBackgroundFolder()
{
    return CUserConfigUtils::getUserConfigPath() + QLatin1Char('/') + QLatin1String(kUserBackgroundSubfolder);
}

// An empty result means the folder cannot be used: the rebuild then lists no own pictures, and
// adding one is refused with a message.
QString CSettingsForm::privateBackgroundFolder()
{
    // Pictures are listed from and copied into it only when it is the user's alone: in a folder another account
    // could write to, a planted link would take the copy elsewhere.
    return CUserConfigUtils::userFolder(QLatin1String(kUserBackgroundSubfolder), "background picture");
}

// Reads the digits between the first dash and the next dot, so "vbg-012.png" gives 12. A name
// without a dash, or with text there as in "my-photo.png", gives 0 and therefore sorts first.
int CSettingsForm::backgroundNumber(const QString &fileName)
{
    // Callers pass bare names as well as full paths. Taking the last section first keeps a dash in
    // a folder name from being read as the separator.
    const QString name = fileName.section(QLatin1Char('/'), -1);
    const QStringList fields = name.split(QLatin1Char('-'));
    if (fields.size() < 2)
        return 0;
    bool ok = false;
    const int number = fields.at(1).section(QLatin1Char('.'), 0, 0).toInt(&ok, 10);
    return ok ? number : 0;
}

// Returns the lowest number no file uses: with 0, 1 and 3 taken the answer is 2, and an empty
// folder gives 0. The suffix plays no part, so vbg-000.jpg also blocks 0 for a png.
int CSettingsForm::firstFreeBackgroundNumber(const QString &folder)
{
    QSet<int> used;
    const QStringList names = QDir(folder).entryList({QStringLiteral("vbg-*")}, QDir::Files);
    for (const QString &name : names)
        used.insert(backgroundNumber(name));
    // The set is finite, so the search ends at the latest one past the number of files.
    int n = 0;
    while (used.contains(n))
        ++n;
    return n;
}

// Insertion sort by number. The names arrive in alphabetical order, where vbg-10 comes before
// vbg-9; inserting 9 before the first larger number puts it ahead of 10. Equal numbers keep their
// alphabetical order.
void CSettingsForm::getSortedBackgroundFiles(const QString &folder, QStringList &files)
{
    const QStringList names = QDir(folder).entryList({QStringLiteral("*")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        const int number = backgroundNumber(name);
        // The search relies on the list being sorted already, which holds because it starts empty
        // and each insertion keeps the order. With no larger number it yields the end, so the name
        // is appended.
        auto it = std::find_if(files.begin(), files.end(),
                               [number](const QString &other) { return backgroundNumber(other) > number; });
        files.insert(it, name);
    }
}

void CSettingsForm::setAllVirtualBackgroundImage(const QString &folder, bool deletable)
{
    qInfo() << "CSettingsForm::setAllVirtualBackgroundImage" << folder;
    // A folder that does not exist adds no tiles and is not an error; a user who has added no
    // picture may have none.
    if (!QDir(folder).exists())
        return;
    QStringList files;
    getSortedBackgroundFiles(folder, files);
    for (const QString &name : files) {
        // Blur has its own tile, added by the rebuild with the word "blur" as its path, so files
        // with that word in their name are left out.
        if (name.contains(QLatin1String("blur")))
            continue;
        addBackgroundImageItem(folder + QLatin1Char('/') + name, deletable);
    }
}

// Makes one tile the selection and carries it through to the engine and the configuration. The
// path may also be empty for no background, or the word "blur". Both singletons are tested, so the
// tile is still marked when either is absent.
void CSettingsForm::applyBackground(CImageShowWidget *tile)
{
    // The old tile has to lose its mark before the pointer moves on, otherwise two tiles would
    // look selected.
    if (m_pSelectedBackground)
        m_pSelectedBackground->setSelected(false);
    tile->setSelected(true);
    m_pSelectedBackground = tile;
    const QString path = tile->getImagePath();
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->enableVirtualBackground(path.toUtf8().constData());
    if (CUserConfigUtils *c = CUserConfigUtils::instance())
        c->setVirtualBackground(path);
}

// Creates a tile, puts it in the next free cell and advances that cell. It does not move the add
// button, so a caller adding to a finished grid must lift the button out first and place it again
// afterwards.
CImageShowWidget *CSettingsForm::addBackgroundImageItem(const QString &imagePath, bool deletable)
{
    const double s = effectiveScale();
    auto *tile = new CImageShowWidget(s, nullptr);
    connect(tile, &CImageShowWidget::signalClicked, this, &CSettingsForm::slotBackgroundImageClicked);
    connect(tile, &CImageShowWidget::signalDeleteBtnClicked, this, &CSettingsForm::slotDeleteBackgroundImageClicked);
    // Sizes are cut to whole pixels: at scale 1.25 a tile is 100 by 60.
    tile->setFixedSize(static_cast<int>(80 * s), static_cast<int>(48 * s));
    tile->setImagePath(imagePath);
    tile->setDeletable(deletable);
    ui->gridLayout->addWidget(tile, m_nBackgroundRow, m_nBackgroundColumn);
    m_listBackgroundImages.append(tile);
    // This is how a rebuild restores the stored choice: the tile whose path equals it is applied
    // at once. An empty stored choice matches the empty path of the first tile.
    if (imagePath == m_qstrSelectedBackground)
        applyBackground(tile);
    // After the sixth tile of a row, column 5 becomes 6 and wraps to column 0 of the next row.
    if (++m_nBackgroundColumn >= kColumns) {
        m_nBackgroundColumn = 0;
        ++m_nBackgroundRow;
    }
    if (deletable)
        ++m_nCustomBackgroundCount;
    return tile;
}

// Works from the length of the tile list, so it has to run again after the list grows or shrinks;
// placeAddButton does that for its callers.
void CSettingsForm::applyAddButtonRule()
{
    if (m_pBtnAddBackground)
        m_pBtnAddBackground->setVisible(m_listBackgroundImages.size() - m_nDefaultBackgroundCount <=
                                        m_nMaxCustomBackgroundCount);
}

void CSettingsForm::placeAddButton()
{
    if (!m_pBtnAddBackground)
        return;
    // The row and column must already point one past the last tile when this runs, since the
    // button takes that very cell.
    ui->gridLayout->removeWidget(m_pBtnAddBackground);
    ui->gridLayout->addWidget(m_pBtnAddBackground, m_nBackgroundRow, m_nBackgroundColumn, Qt::AlignCenter);
    applyAddButtonRule();
}

// Throws away all tiles and reads the folders again. Use it when the files may have changed; for a
// new scale alone updateVirtualBackgroundDisplay keeps the tiles.
void CSettingsForm::updateVirtualBackgroundContents()
{
    qInfo() << "CSettingsForm::updateVirtualBackgroundContents";
    if (!m_bVirtualBackground)
        return;
    for (CImageShowWidget *tile : qAsConst(m_listBackgroundImages)) {
        ui->gridLayout->removeWidget(tile);
        // deleteLater destroys the tile only once control is back in the event loop, so it is
        // hidden now to keep it from showing among the new ones.
        tile->hide();
        tile->deleteLater();
    }
    m_listBackgroundImages.clear();
    if (m_pBtnAddBackground) {
        ui->gridLayout->removeWidget(m_pBtnAddBackground);
        delete m_pBtnAddBackground;
        m_pBtnAddBackground = nullptr;
    }
    m_nBackgroundRow = 0;
    m_nBackgroundColumn = 0;
    m_nCustomBackgroundCount = 0;
    // The old selection is about to be destroyed, and applyBackground would otherwise call
    // setSelected on it. It must be null before the first new tile is added.
    m_pSelectedBackground = nullptr;
    CUserConfigUtils *c = CUserConfigUtils::instance();
    m_qstrSelectedBackground = c ? c->getVirtualBackground() : QString();
    // "blur" is a keyword and not a file, so it is exempt from the file test. A picture that has
    // since vanished becomes the empty choice, and adding the first tile then writes that back to
    // the configuration.
    if (m_qstrSelectedBackground != QLatin1String("blur") && !QFileInfo(m_qstrSelectedBackground).isFile()) {
        qInfo() << "config virtual backgroud file is not existed and set it to empty. file:"
                << m_qstrSelectedBackground;
        m_qstrSelectedBackground.clear();
    }
    // The order is a rule: the empty choice must be first because deleting the selected picture
    // falls back to the first tile, and the user's pictures must be last because renumbering runs
    // from the deleted tile to the end of the list.
    addBackgroundImageItem(QString(), false);
    addBackgroundImageItem(QStringLiteral("blur"), false);
    setAllVirtualBackgroundImage(installedBackgroundFolder(), false);
    const QString ownPictures = privateBackgroundFolder();
    if (!ownPictures.isEmpty())
        setAllVirtualBackgroundImage(ownPictures, true);

    const double s = effectiveScale();
    m_pBtnAddBackground = new QToolButton(nullptr);
    m_pBtnAddBackground->setObjectName(QStringLiteral("btnAdd"));
    m_pBtnAddBackground->setFixedSize(static_cast<int>(80 * s), static_cast<int>(48 * s));
    m_pBtnAddBackground->setCursor(Qt::PointingHandCursor);
    m_pBtnAddBackground->setIcon(QIcon(QStringLiteral(":/resources/images/add.svg")));
    m_pBtnAddBackground->setIconSize(QSize(static_cast<int>(12 * s), static_cast<int>(12 * s)));
    m_pBtnAddBackground->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_pBtnAddBackground->setText(tr("Image"));
    connect(m_pBtnAddBackground, &QToolButton::clicked, this, &CSettingsForm::slotAddBackgroundImageClicked);
    placeAddButton();
    update();
}

// Resizes the existing tiles for the current scale and lays them out afresh, without reading the
// disk or changing the selection.
void CSettingsForm::updateVirtualBackgroundDisplay()
{
    if (!m_bVirtualBackground || !ui)
        return;
    const double s = effectiveScale();
    qInfo() << "CSettingsForm::updateVirtualBackgroundDisplay, scale:" << s;
    for (CImageShowWidget *tile : qAsConst(m_listBackgroundImages)) {
        ui->gridLayout->removeWidget(tile);
        tile->setFixedSize(static_cast<int>(80 * s), static_cast<int>(48 * s));
        tile->setScale(s);
    }
    if (m_pBtnAddBackground) {
        ui->gridLayout->removeWidget(m_pBtnAddBackground);
        m_pBtnAddBackground->setFixedSize(static_cast<int>(80 * s), static_cast<int>(48 * s));
        m_pBtnAddBackground->setIconSize(QSize(static_cast<int>(12 * s), static_cast<int>(12 * s)));
    }
    // The cell follows from the index: tile 14 goes to row 2, column 2.
    for (int i = 0; i < m_listBackgroundImages.size(); ++i)
        ui->gridLayout->addWidget(m_listBackgroundImages.at(i), i / kColumns, i % kColumns);
    // The same sum for the index after the last tile gives the add button's cell: with 12 tiles it
    // starts row 2 at column 0.
    m_nBackgroundRow = m_listBackgroundImages.size() / kColumns;
    m_nBackgroundColumn = m_listBackgroundImages.size() % kColumns;
    placeAddButton();
}

void CSettingsForm::slotBackgroundImageClicked()
{
    auto *tile = qobject_cast<CImageShowWidget *>(sender());
    // sender() is null when the slot is called directly, and a tile taken out of the list may
    // still exist until its deferred deletion. Clicking the selected tile again does nothing.
    if (!tile || !m_listBackgroundImages.contains(tile) || tile == m_pSelectedBackground)
        return;
    applyBackground(tile);
}

void CSettingsForm::slotAddBackgroundImageClicked()
{
    const QString file = QFileDialog::getOpenFileName(
        this, tr("Please select the image"), QCoreApplication::applicationDirPath(), tr("Image file(*png *jpg *jpeg)"));
    // An empty name means the dialog was cancelled.
    if (file.isEmpty())
        return;
    addBackgroundImageFile(file);
}

// Checks the picture, copies it into the user's folder and selects the copy, so the original may
// later be moved or deleted. Each refusal tells the user why and leaves grid and selection as they
// were.
bool CSettingsForm::addBackgroundImageFile(const QString &filePath)
{
    // The header tells the size without decoding the picture; a file that is no readable picture is refused.
    QImageReader reader(filePath);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid()) {
        promptUser(tr("Prompt"), tr("Add failed. The file is not a picture that can be read."));
        return false;
    }
    // The limits themselves are allowed: 4800x2880 passes, 4801x2880 does not.
    if (size.width() > kMaxPictureWidth || size.height() > kMaxPictureHeight) {
        promptUser(tr("Prompt"), tr("Add failed. The maximum supported size is 4800x2880."));
        return false;
    }
    const QString folder = privateBackgroundFolder();
    if (folder.isEmpty()) {
        promptUser(tr("Prompt"), tr("Add failed. The picture could not be copied."));
        return false;
    }
    // The number is padded to three digits, so 7 with the suffix png becomes vbg-007.png. The
    // original suffix is kept.
    const QString target = QStringLiteral("%1/vbg-%2.%3")
                               .arg(folder)
                               .arg(firstFreeBackgroundNumber(folder), 3, 10, QLatin1Char('0'))
                               .arg(QFileInfo(filePath).suffix());
    // QFile::copy does not overwrite an existing file, so a name taken in the meantime ends in the
    // failure message.
    if (!QFile::copy(filePath, target)) {
        qWarning() << "copying the background failed:" << filePath << target;
        promptUser(tr("Prompt"), tr("Add failed. The picture could not be copied."));
        return false;
    }
    // The button sits in the cell the new tile is about to take; left there, the two would share
    // it.
    if (m_pBtnAddBackground)
        ui->gridLayout->removeWidget(m_pBtnAddBackground);
    CImageShowWidget *tile = addBackgroundImageItem(target, true);
    // addBackgroundImageItem has already applied the tile if its path equals the remembered
    // choice, so the test avoids applying it twice.
    if (m_listBackgroundImages.contains(tile) && tile != m_pSelectedBackground)
        applyBackground(tile);
    placeAddButton();
    return true;
}

void CSettingsForm::slotDeleteBackgroundImageClicked()
{
    auto *tile = qobject_cast<CImageShowWidget *>(sender());
    if (!tile || !m_listBackgroundImages.contains(tile))
        return;
    const QString path = tile->getImagePath();
    // The file goes first: if it cannot be removed, the tile stays and grid and disk still agree.
    // A file already gone counts as removed.
    if (QFile::exists(path) && !QFile::remove(path)) {
        qWarning() << "removing the background failed:" << path;
        promptUser(tr("Prompt"), tr("Delete failed. The picture could not be removed."));
        return;
    }
    const int index = m_listBackgroundImages.indexOf(tile);
    ui->gridLayout->removeWidget(tile);
    m_listBackgroundImages.removeAt(index);
    tile->hide();
    const bool wasSelected = tile == m_pSelectedBackground;
    // Cleared before renumbering, which compares the remaining tiles with this pointer.
    if (wasSelected)
        m_pSelectedBackground = nullptr;
    compactBackgroundImages(index);
    // With the selected picture gone, the choice falls back to the first tile, the one with the
    // empty path.
    if (wasSelected && !m_listBackgroundImages.isEmpty())
        applyBackground(m_listBackgroundImages.first());
    // The tile is still delivering its own signal.
    tile->deleteLater();
}

// Closes the gap a deleted tile left: the tiles from that index on move one cell back and their
// files one number down. After vbg-003 is deleted, vbg-004 becomes vbg-003 and then vbg-005
// becomes vbg-004. The caller must already have taken the tile out of the list.
void CSettingsForm::compactBackgroundImages(int fromIndex)
{
    m_nBackgroundRow = fromIndex / kColumns;
    m_nBackgroundColumn = fromIndex % kColumns;
    const QString folder = userBackgroundFolder();
    bool renameFailed = false;
    for (int i = fromIndex; i < m_listBackgroundImages.size(); ++i) {
        CImageShowWidget *tile = m_listBackgroundImages.at(i);
        ui->gridLayout->removeWidget(tile);
        ui->gridLayout->addWidget(tile, m_nBackgroundRow, m_nBackgroundColumn);
        const QString oldPath = tile->getImagePath();
        const QFileInfo info(oldPath);
        const QString newPath = QStringLiteral("%1/vbg-%2.%3")
                                    .arg(folder)
                                    .arg(backgroundNumber(oldPath) - 1, 3, 10, QLatin1Char('0'))
                                    .arg(info.suffix());
        // QFile::rename fails if the new name exists, so the loop goes upwards: each step frees
        // the name the next one needs.
        if (QFile::rename(oldPath, newPath)) {
            if (m_qstrSelectedBackground == oldPath)
                m_qstrSelectedBackground = newPath;
            // The tile's path must follow the file, and for the selected tile the engine and the
            // configuration must learn the new path too.
            tile->setImagePath(newPath);
            if (tile == m_pSelectedBackground)
                applyBackground(tile);
        } else {
            qWarning() << "renaming the background failed:" << oldPath << newPath;
            renameFailed = true;
        }
        if (++m_nBackgroundColumn >= kColumns) {
            m_nBackgroundColumn = 0;
            ++m_nBackgroundRow;
        }
    }
    --m_nCustomBackgroundCount;
    placeAddButton();
    if (renameFailed) {
        // Never leave a tile pointing at a name the file no longer has: show what is on disk.
        promptUser(tr("Prompt"), tr("Some pictures could not be renumbered; the list was read again."));
        // Queued, because a rebuild now would replace the tiles while the delete slot that called
        // this is still working with them.
        QMetaObject::invokeMethod(this, &CSettingsForm::updateVirtualBackgroundContents, Qt::QueuedConnection);
    }
}

} // namespace views
} // namespace zv_app

#pragma once

#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"

#include <QImage>
#include <QVector>

#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class FeedBackImgButton;

namespace zv_app {
namespace custom_controls {
class CWaitingButton;
}
namespace views {

// The problem report: a description of at most 200 characters, up to six pictures and a contact. Submit packs
// the logs with the pictures and hands the package to the conference engine, which uploads it to the feedback
// server; a failed upload offers to save the package to a file.
class FeedBackDlg : public CBaseScaleDlg
{
    Q_OBJECT
public:
    explicit FeedBackDlg(QWidget *parent = nullptr);
    ~FeedBackDlg() override;

    static constexpr int kMaxContentLength = 200;
    static constexpr int kMaxImageCount = 6;

    void initUI();
    void updateUploadBtnState();
    void updateUploadImages();
    void showWaitStatus();
    void showHideStatus();
    void saveLogToLocal();
    // Where the save dialog after a failed upload starts: the screenshot folder (the Downloads folder when none
    // is set) when it exists, else the user's documents, else the home folder.
    static QString saveStartFolder();
    void execUploadLog();
    // The package in the user's config folder; empty before packing.
    QString packagePath() const;
    void removeTempFiles();

    // Attaches the pictures of the chosen files (the file dialog's answer): nothing when there are more than
    // free places (with a message), files that are no picture skipped.
    void attachImageFiles(const QStringList &paths);
    int imageCount() const { return m_images.size(); }
    QString zipFileName() const { return m_zipFileName; }
    QString tempDirPath() const { return m_tempDirPath; }
    bool isWaiting() const;

    QPlainTextEdit *textEdit() const { return m_textEdit; }
    QLineEdit *contactsEdit() const { return m_contactsEdit; }
    custom_controls::CWaitingButton *uploadButton() const { return m_uploadButton; }
    QPushButton *imageButton() const { return m_imgButton; }
    QPushButton *cancelButton() const { return m_pCancelButton; }
    QPushButton *closeButton() const { return m_pCloseBtn; }
    QLabel *contentCounter() const { return m_showContactsNum; }
    QLabel *imageCounter() const { return m_showImgNum; }
    FeedBackImgButton *thumbnail(int index) const { return m_thumbnails.value(index); }

    // Tests only: what the save-file dialog answers (empty: the real dialog).
    static void setSaveFileChooserForTest(std::function<QString(const QString &proposal)> chooser);

signals:
    // Packaging ended (tests wait for it); ok false when the package could not be made.
    void sigPackaged(bool ok);

public slots:
    void slotTextEditTextChanged();
    void slotCloseWindow();
    void slotUploadFeedback(int number);
    void slotClickImgBtn();
    void slotUploadAction();
    void slot_editTextChanged(QString str);
    void slotRemoveImgAction(int index);

protected:
    void showEvent(QShowEvent *event) override;
    void onScreenChanged() override;

private:
    void buildForm();
    void retranslateUi();
    void onPackaged(bool ok, const QString &zipFileName, const QString &tempDirPath);
    void endUpload();

    QFrame *m_frame = nullptr;
    QWidget *m_titleWidget = nullptr;
    QLabel *m_pTitle = nullptr;
    QPushButton *m_pCloseBtn = nullptr;
    QLabel *m_label2 = nullptr;
    QPlainTextEdit *m_textEdit = nullptr;
    QLabel *m_showContactsNum = nullptr;
    QLabel *m_imgTips = nullptr;
    QVector<FeedBackImgButton *> m_thumbnails;
    QPushButton *m_imgButton = nullptr;
    QLabel *m_showImgNum = nullptr;
    QLabel *m_label3 = nullptr;
    QLineEdit *m_contactsEdit = nullptr;
    QPushButton *m_pCancelButton = nullptr;
    custom_controls::CWaitingButton *m_uploadButton = nullptr;

    QString m_zipFileName;
    QString m_tempDirPath;
    QString m_contentCountFormat;
    QString m_imageCountFormat;
    QVector<QImage> m_images;
    CScaleLayoutRecorder m_layoutRecorder;
    int m_owner = 0;
    bool m_uploadCalled = false;
    bool m_packing = false;
};

} // namespace views
} // namespace zv_app

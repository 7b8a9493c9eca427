// The maintenance windows: the update prompt in its states and the feedback dialog.
#include "galleryscene.h"

#include "views/maintenance/cupdatemessagewidget.h"
#include "views/maintenance/feedbackdlg.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace zv_app::views;

namespace {

// Drives one prompt through its states in order, so each picture starts from the state the
// previous step left.
void updatePrompt(const GalleryContext &c)
{
    CUpdateMessageWidget w;
    // The text is looked up under the download thread's translation context, so it must match that
    // class's source string exactly. The version is put in after translation, because %1 may stand
    // elsewhere in another language.
    w.showMessage(QCoreApplication::translate("zv_app::views::CDownloadThread", "The latest software is found (%1)")
                      .arg("2.0.0.54"),
                  false);
    w.updateDpi(c.dpi());
    c.save(&w, QStringLiteral("update_prompt_first"));
    // The button is found by its object name; renaming it in the widget means changing the name
    // here too.
    w.findChild<QPushButton *>(QStringLiteral("m_pBtnDown"))->click();
    // 3 MiB of 8 MiB, so progress stands at 37.5%.
    w.downloadProgress(3 * 1024 * 1024, 8 * 1024 * 1024, 1500);
    c.save(&w, QStringLiteral("update_prompt_downloading"));
    w.downfinish(true);
    c.save(&w, QStringLiteral("update_prompt_downloaded"));
    w.showMessage(QCoreApplication::translate(
                      "zv_app::views::CDownloadThread",
                      "The current version is too low, please click Download button to install the latest version."),
                  false);
    c.save(&w, QStringLiteral("update_prompt_mandatory"));
    w.close();
}

void feedback(const GalleryContext &c)
{
    auto *dlg = new FeedBackDlg;
    dlg->show();
    dlg->updateDpi(c.dpi());
    c.save(dlg, QStringLiteral("feedback_empty"));
    dlg->textEdit()->setPlainText(c.chinese() ? QString::fromUtf8("\xE5\x85\xA5\xE4\xBC\x9A\xE5\x90\x8E\xE7\x94\xBB"
                                                                  "\xE9\x9D\xA2\xE5\x8D\xA1\xE4\xBD\x8F\xE4\xBA\x86")
                                              : QStringLiteral("The video froze a minute after joining the meeting."));
    dlg->contactsEdit()->setText(QStringLiteral("ann@example.org"));
    // One sample picture is attached twice, which shows the dialog with two attachments.
    dlg->attachImageFiles({c.picture, c.picture});
    c.save(dlg, QStringLiteral("feedback_filled"));
    dlg->close();
}

const GallerySceneRegistrar reg(QStringLiteral("maintenance"), [](const GalleryContext &c) {
    updatePrompt(c);
    feedback(c);
});

} // namespace

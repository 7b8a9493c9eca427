// The meeting's message boxes as the layout managers open them: the panelist box (the longest title of them),
// the no-microphone box, the host's "You can unmute" box and the attendance check-in.
#include "galleryscene.h"

#include "views/base/alertdlg.h"
#include "views/meeting/overlays/cmeetingprompts.h"

#include <QApplication>

using zv_app::views::AlertDlg;
using zv_app::views::CMeetingPrompts;

namespace {

// Builds four message boxes one after another and saves a picture of each. Every box goes through
// one helper, which shows it, scales it, lets pending events run, saves it and closes it before
// the next one is built. The order counts: Qt queues layout and paint work as events, so these
// must run after the scaling and before the picture is taken.
void showAndSave(const GalleryContext &c, AlertDlg *box, const QString &name)
{
    box->show();
    box->updateDpi(c.dpi());
    QApplication::processEvents();
    c.save(box, name);
    box->close();
}

void meetingBoxes(const GalleryContext &c)
{
    showAndSave(c,
                AlertDlg::openOkAlert(nullptr, CMeetingPrompts::tr("The host has made you a panelist"),
                                      CMeetingPrompts::tr("You're a panelist of this webinar. You can control mic and "
                                                          "camera, share screen, etc."),
                                      CMeetingPrompts::tr("Got it")),
                QStringLiteral("meetingprompts_panelist"));
    showAndSave(c,
                AlertDlg::openOkAlert(nullptr, CMeetingPrompts::tr("Prompt"),
                                      CMeetingPrompts::tr("No microphone detected, others will not hear you. Please "
                                                          "check the microphone.")),
                QStringLiteral("meetingprompts_nomic"));
    // Built by hand because this box has two buttons. The Yes and No flags only pick the standard
    // buttons; the two setters below replace their captions, so they must run before the box is
    // shown and saved.
    auto *unmute = new AlertDlg(nullptr, CMeetingPrompts::tr("You can unmute"),
                                CMeetingPrompts::tr("The host allowed you to unmute. You can turn on mic now."), true,
                                QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
    unmute->setCancelButtonText(CMeetingPrompts::tr("Cancel"));
    unmute->setOkButtonText(CMeetingPrompts::tr("Turn On Mic"));
    showAndSave(c, unmute, QStringLiteral("meetingprompts_unmute"));
    auto *checkIn =
        new AlertDlg(nullptr, CMeetingPrompts::tr("Check In"), CMeetingPrompts::tr("Check in by clicking OK."), true,
                     QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    checkIn->setOkButtonText(CMeetingPrompts::tr("Check In"));
    showAndSave(c, checkIn, QStringLiteral("meetingprompts_checkin"));
}

// A static object, so the scene is handed over during static initialisation; the boxes themselves
// are built only when meetingBoxes is called with a context.
const GallerySceneRegistrar reg(QStringLiteral("meetingprompts"), meetingBoxes);

} // namespace

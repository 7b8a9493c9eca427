// The call control's own windows: the meeting-password prompt (empty, typed) and the joining overlay.
#include "galleryscene.h"

#include "custom_controls/cclearline.h"
#include "custom_controls/cwaitingimg.h"
#include "views/home/cinputpasswordwidget.h"
#include "views/base/cjoinconfloadingdlg.h"

#include <QPushButton>

using namespace zv_app;

static const GallerySceneRegistrar reg(QStringLiteral("call"), [](const GalleryContext &c) {
    views::CInputPasswordWidget prompt;
    prompt.updateDpi(c.dpi());
    prompt.show();
    c.save(&prompt, QStringLiteral("call_inputpassword"));
    // The same prompt is saved twice, so the second picture differs from the first only by this
    // text.
    prompt.passwordEdit()->setText(QStringLiteral("4321"));
    c.save(&prompt, QStringLiteral("call_inputpassword_typed"));
    prompt.hide();

    views::CJoinConfLoadingDlg joining;
    joining.resize(c.px(400), c.px(300));
    joining.show();
    joining.onScreenChanged(c.scale);
    // Runs the spinner's timeout slot once by hand, so the picture does not have to wait for a
    // timer. findChild returns null when the overlay has no such child, and the picture is then
    // taken without this step.
    if (auto *spinner = joining.findChild<custom_controls::CWaitingImg *>())
        spinner->slot_timeout();
    c.save(&joining, QStringLiteral("call_joinconfloading"));
    joining.hide();
});

// Renders each control and window at scale 1.0 and 1.5, in English and in Chinese, to PNG files, so that anyone
// can look at them. Runs offscreen: QT_QPA_PLATFORM=offscreen qv_gallery [folder] [area ...]
// With areas named, only those are rendered ("foundation" is the controls and window bases of this file; the
// other areas are the scenes registered through galleryscene.h). QV_GALLERY_SCALES="1.0,1.5,2.0" renders other
// scales than the default two.

#include "galleryscene.h"

#include "custom_controls/caddresstipswidget.h"
#include "custom_controls/cclearline.h"
#include "custom_controls/cclickedlabel.h"
#include "custom_controls/cclickedmenulabel.h"
#include "custom_controls/cclickedtitlebuttonlabel.h"
#include "custom_controls/ccomboboxignorescroll.h"
#include "custom_controls/cconferencelabel.h"
#include "custom_controls/chomemenulistview.h"
#include "custom_controls/chovercheckbox.h"
#include "custom_controls/cimageshowwidget.h"
#include "custom_controls/clineeditpassword.h"
#include "custom_controls/ctipswidget.h"
#include "custom_controls/cverificationcodelineedit.h"
#include "custom_controls/cwaitingbutton.h"
#include "custom_controls/cwaitingimg.h"
#include "views/base/cwidgetutils.h"
#include "views/base/alertdlg.h"
#include "views/base/cbasescaledlg.h"
#include "views/base/cbasescalewgt.h"
#include "views/base/cloadingflagdlg.h"
#include "views/base/cpromptswgt.h"
#include "views/base/cpromptwidget.h"
#include "views/base/cuienvironment.h"
#include "views/base/cwaitingdlg.h"
#include "views/base/cjoinconfloadingdlg.h"
#include "views/cards/cconferenceinfotext.h"
#include "views/cards/cconferenceinfowidget.h"
#include "views/meeting/clayoutbackgrounddlg.h"
#include "views/meeting/clayoutbasicmanagedlg.h"
#include "views/meeting/titlebar/clayoutbasictitlebar.h"

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMovie>
#include <QPainter>
#include <QPushButton>
#include <QTranslator>
#include <QVBoxLayout>

namespace {
// Fills one cell for the caption drawing in videoOverlays; the rectangle is in pixels of the
// picture being painted.
zv_app::views::CRenderCellInfo captionCell(quint64 deviceId, bool muted, const QString &name, const QRectF &rect)
{
    zv_app::views::CRenderCellInfo cell;
    cell.setDeviceId(deviceId);
    cell.setMicMuted(muted);
    cell.setName(name);
    cell.setRect(rect);
    return cell;
}
} // namespace

using namespace zv_app;
using zv_app::views::CWidgetUtils;

namespace {

// The wording of one language for the sample controls. Both fillers below use positional
// initialisation and every member is a string, so a new member must be added at the same place in
// the struct and in both lists; a swapped pair would still compile.
struct Texts
{
    // Becomes part of each file name and is compared with "zh" to pick the translation file and
    // the menu names.
    QString lang;
    QString title, question, longName, tip, longTip, combo1, combo2, combo3, menu, check, joinPrompt, prompt1, prompt2,
        prompt3, meeting, button, plain, watermark, sharer;
};

// Some entries are long on purpose of width, such as combo1 and prompt3, and show how a control
// copes when its text needs more room than the usual label.
Texts english()
{
    return {QStringLiteral("en"),
            QStringLiteral("Note"),
            QStringLiteral("Are you sure you want to quit the app?"),
            QStringLiteral("Alexandra Montgomery-Whitfield (Guest)"),
            QStringLiteral("meet.example.org:443"),
            QStringLiteral("When this option is on, the camera stays off every time you join a meeting."),
            QStringLiteral("Integrated Camera (USB 2.0) with a rather long device name"),
            QStringLiteral("Virtual Camera"),
            QStringLiteral("External Webcam"),
            QStringLiteral("Settings"),
            QStringLiteral("Remember password"),
            QStringLiteral("Another meeting is running on the application."),
            QStringLiteral("Recording started"),
            QStringLiteral("Anna raised her hand"),
            QStringLiteral("The host muted everyone; you can unmute yourself when the host allows it."),
            QStringLiteral("Weekly design review"),
            QStringLiteral("Sign in"),
            QStringLiteral("Ada Lovelace"),
            QStringLiteral("Quorvane 1234"),
            QStringLiteral("Ada")};
}

// Entries stand in the same order as in english(), one for one, so that the pictures of both
// languages can be compared side by side.
Texts chinese()
{
    return {QStringLiteral("zh"),
            QString::fromUtf8("提示"),
            QString::fromUtf8("确定要退出应用吗？"),
            QString::fromUtf8("欧阳明月（访客）来自北京研发中心第三小组"),
            QString::fromUtf8("会议服务器地址"),
            QString::fromUtf8("开启后，每次加入会议时摄像头保持关闭状态。"),
            QString::fromUtf8("集成摄像头（USB 2.0）设备名称很长很长"),
            QString::fromUtf8("虚拟摄像头"),
            QString::fromUtf8("外接摄像头"),
            QString::fromUtf8("设置"),
            QString::fromUtf8("记住密码"),
            QString::fromUtf8("应用中已有会议正在进行。"),
            QString::fromUtf8("录制已开始"),
            QString::fromUtf8("安娜举手了"),
            QString::fromUtf8("主持人已将全体静音，主持人允许后您可以自行解除静音。"),
            QString::fromUtf8("每周设计评审会"),
            QString::fromUtf8("登录"),
            QString::fromUtf8("王小明"),
            QString::fromUtf8("会议 1234"),
            QString::fromUtf8("小明")};
}

// A frameless sample window standing on the dialog base: title bar, body and a busy overlay.
class SampleDlg : public views::CBaseScaleDlg
{
public:
    // The layout margin of 1 pixel keeps the title strip off the window's edge, where applyLook
    // draws a border of the same width. The size set here is the unscaled one and lasts until
    // applyLook runs.
    explicit SampleDlg(const QString &title)
    {
        setObjectName(QStringLiteral("SampleDlg"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->setSpacing(0);
        m_title = new QLabel(title, this);
        m_title->setObjectName(QStringLiteral("titleBar"));
        layout->addWidget(m_title);
        layout->addStretch();
        setDragWidget(m_title);
        resize(360, 220);
    }
    // Works out every size from the unscaled numbers, so repeated calls do not add up. At a factor
    // of 1.5 the title strip is 54 high with a 21 pixel font, and the window becomes 540 x 330.
    void applyLook()
    {
        // A factor that is zero or negative would collapse the window to nothing, so it counts as
        // 1.0.
        const double s = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
        setStyleSheet(QStringLiteral("#SampleDlg{background:#ffffff; border:1px solid #c1c1c1;}"
                                     "#titleBar{background:#4381ff; color:#ffffff; font-size:%1px; padding-left:%2px;}")
                          .arg(int(14 * s))
                          .arg(int(12 * s)));
        m_title->setFixedHeight(int(36 * s));
        resize(int(360 * s), int(220 * s));
    }

protected:
    // The base's hook for a changed screen; it repeats the whole look, because the style sheet
    // holds sizes in pixels.
    void onScreenChanged() override { applyLook(); }

private:
    QLabel *m_title = nullptr;
};

// A panel standing on the widget base.
class SampleWgt : public views::CBaseScaleWgt
{
public:
    explicit SampleWgt(const QString &text)
    {
        auto *layout = new QVBoxLayout(this);
        m_label = new QLabel(text, this);
        m_label->setWordWrap(true);
        layout->addWidget(m_label);
    }
    // Uses a fixed size where SampleDlg uses resize, so the wrapped text cannot make the panel
    // grow. At 1.5 it measures 420 x 135.
    void applyLook()
    {
        const double s = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
        setStyleSheet(QStringLiteral("background:#f5f7fa; color:#313131; font-size:%1px;").arg(int(14 * s)));
        setFixedSize(int(280 * s), int(90 * s));
    }

protected:
    void onScreenChanged() override { applyLook(); }

private:
    QLabel *m_label = nullptr;
};

// Draws the foundation pictures for one language at one scale. Each group method builds its own
// controls, brings them into a fixed state and writes one or more files, so the groups do not
// depend on each other's order. Animations and countdowns are advanced by hand rather than by
// waiting, which keeps a run short and the pictures comparable.
class Gallery
{
public:
    Gallery(const QString &out, const Texts &t, double scale)
        : m_out(out),
          m_t(t),
          m_scale(scale)
    {
    }

    // m_picture must be set before this call, because labelsAndTiles loads it into a tile.
    void run()
    {
        alerts();
        windowBases();
        overlays();
        tips();
        smallControls();
        lineEdits();
        labelsAndTiles();
        homeMenu();
        waitingButtons();
        prompts();
        videoOverlays();
        meetingWindow();
        meetingInfoCard();
    }

private:
    // Converts the scale to the DPI that the window bases take: 96 at 1.0 and 144 at 1.5.
    unsigned int dpi() const { return static_cast<unsigned int>(96 * m_scale); }
    // Cuts the fraction off instead of rounding: at 1.5, px(11) is 16 and px(3) is 4. Sizes that
    // must fit together should therefore be scaled in the same way.
    int px(int v) const { return static_cast<int>(v * m_scale); }

    // Takes the picture of a widget in its present state. Events are handled first, so layouts and
    // repaints still pending from the calls before are included; this also lets running timers
    // fire, which is why callers stop those that would change the picture.
    void save(QWidget *w, const QString &name)
    {
        QApplication::processEvents();
        const QPixmap shot = w->grab();
        // At scale 1.0 in English, the name "tips" gives tips_en_1.0.png in the output folder.
        const QString path =
            QStringLiteral("%1/%2_%3_%4.png").arg(m_out, name, m_t.lang, QString::number(m_scale, 'f', 1));
        shot.save(path);
        qInfo().noquote() << "wrote" << path << shot.size();
    }

    // A white sheet with a caption column and a sample column.
    QWidget *sheet(QFormLayout **form)
    {
        // The sheet has no parent. Closing it schedules its deletion together with the controls on
        // it, so callers finish with close() and do not touch the sheet or its controls
        // afterwards.
        auto *page = new QWidget();
        page->setAttribute(Qt::WA_DeleteOnClose);
        // Both rules select by object name, so they reach the sheet and its captions but leave the
        // sample controls with their own looks.
        page->setStyleSheet(
            QStringLiteral("QWidget#sheet{background:#ffffff;} QLabel#caption{color:#919191; font-size:%1px;}")
                .arg(px(11)));
        page->setObjectName(QStringLiteral("sheet"));
        *form = new QFormLayout(page);
        (*form)->setContentsMargins(px(24), px(20), px(24), px(20));
        (*form)->setHorizontalSpacing(px(24));
        (*form)->setVerticalSpacing(px(18));
        (*form)->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return page;
    }

    // The form makes the sheet the parent of both widgets, so neither needs deleting by the
    // caller. The object name is what ties the label to the grey caption rule in sheet().
    void addRow(QFormLayout *form, const QString &caption, QWidget *w)
    {
        auto *label = new QLabel(caption);
        label->setObjectName(QStringLiteral("caption"));
        form->addRow(label, w);
    }

    // Three variants of the alert: two built from standard buttons with a different default button
    // each, and one with three button texts of its own.
    void alerts()
    {
        views::AlertDlg modal(nullptr, m_t.title, m_t.question, QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                              QDialogButtonBox::Ok);
        // show() returns at once, whereas exec() would block here until someone answered the
        // dialog.
        modal.show();
        modal.updateDpi(dpi());
        save(&modal, QStringLiteral("alertdlg_okcancel"));
        modal.hide();

        views::AlertDlg yesNo(nullptr, m_t.title, m_t.joinPrompt, QDialogButtonBox::Yes | QDialogButtonBox::No,
                              QDialogButtonBox::No);
        yesNo.show();
        yesNo.updateDpi(dpi());
        save(&yesNo, QStringLiteral("alertdlg_yesno"));
        yesNo.hide();

        auto *custom = new views::AlertDlg(nullptr);
        custom->setAlertContent(m_t.question);
        // translate() looks the text up in the installed translator under the context "gallery"
        // and gives back the English source when it finds nothing.
        custom->setButton1Text(QApplication::translate("gallery", "End"));
        custom->setButton2Text(QApplication::translate("gallery", "Leave"));
        custom->setButton3Text(QApplication::translate("gallery", "Cancel"));
        custom->resize(410, 202);
        custom->show();
        custom->updateDpi(dpi());
        save(custom, QStringLiteral("alertdlg_custom"));
        custom->close();
    }

    // Shows the two base classes through the small sample classes above, since the bases have no
    // content of their own to look at.
    void windowBases()
    {
        SampleDlg dlg(m_t.meeting);
        dlg.show();
        dlg.updateDpi(dpi());
        // Called directly after the DPI change, so the picture does not depend on updateDpi
        // reaching onScreenChanged.
        dlg.applyLook();
        save(&dlg, QStringLiteral("basescaledlg"));
        dlg.hide();

        SampleWgt wgt(m_t.longTip);
        wgt.show();
        wgt.updateDpi(dpi());
        wgt.applyLook();
        save(&wgt, QStringLiteral("basescalewgt"));
        wgt.hide();
    }

    // The busy overlays are animated; each is moved to a chosen frame or step by hand, so the
    // picture does not depend on how much time has passed.
    void overlays()
    {
        views::CWaitingDlg waiting;
        waiting.resize(px(200), px(150));
        waiting.show();
        // Frames are counted from 0, so this is the fourth one.
        waiting.movie()->jumpToFrame(3);
        save(&waiting, QStringLiteral("waitingdlg"));
        waiting.hide();

        views::CLoadingFlagDlg flag;
        flag.setScale(m_scale);
        flag.resize(px(377), px(639));
        flag.show();
        flag.movie()->jumpToFrame(5);
        save(&flag, QStringLiteral("loadingflagdlg"));
        flag.hide();

        views::CJoinConfLoadingDlg joining;
        joining.resize(px(400), px(300));
        joining.setStyleSheet(QStringLiteral("QDialog{background:#e8edf5;}"));
        joining.show();
        // The scale is handed over directly here; unlike the other two overlays, this one is
        // neither sized by px() alone nor given a setScale call.
        joining.onScreenChanged(m_scale);
        // Makes the spinner take one step without its timer. The dialog must contain a
        // CWaitingImg, as the result of findChild is used straight away.
        joining.findChild<custom_controls::CWaitingImg *>()->slot_timeout();
        save(&joining, QStringLiteral("joinconfloadingdlg"));
        joining.hide();
    }

    void tips()
    {
        QFormLayout *form = nullptr;
        QWidget *page = sheet(&form);
        // The bubbles are windows of their own; here they are drawn as children of the sheet.
        auto *address = new CAddressTipsWidget(page);
        // Grabbing the sheet draws its child widgets but no separate windows, so with their own
        // window flags the bubbles would be missing from the picture.
        address->setWindowFlags(Qt::Widget);
        address->setTipText(m_t.tip, m_scale);
        addRow(form, QStringLiteral("CAddressTipsWidget"), address);
        auto *tips = new CTipsWidget(page);
        tips->setWindowFlags(Qt::Widget);
        tips->setTipText(m_t.longTip, m_scale);
        addRow(form, QStringLiteral("CTipsWidget"), tips);
        page->show();
        save(page, QStringLiteral("tips"));
        page->close();
    }

    // Puts four controls on one sheet and then writes a second file for the combo box's list,
    // which is not part of the sheet's picture.
    void smallControls()
    {
        QFormLayout *form = nullptr;
        QWidget *page = sheet(&form);
        auto *mode = new CClickedTitlebuttonLabel(page);
        mode->setLoginType(0);
        mode->setScale(m_scale);
        addRow(form, QStringLiteral("CClickedTitlebuttonLabel"), mode);

        auto *combo = new CComboBoxIgnoreScroll(page);
        combo->initListWidget();
        combo->setFixedSize(px(240), px(32));
        // The first entry is the long device name and is also the current one, so the closed box
        // has to fit it into 240 unscaled pixels.
        combo->addItemWithData(m_t.combo1, 1);
        combo->addItemWithData(m_t.combo2, 2);
        combo->addItemWithData(m_t.combo3, 3);
        combo->setScale(m_scale);
        combo->setCurrentItem(0);
        addRow(form, QStringLiteral("CComboBoxIgnoreScroll"), combo);

        auto *title = new CConferenceLabel(page);
        title->setScale(m_scale);
        title->setTitleText(m_t.meeting);
        title->setFixedWidth(px(240));
        addRow(form, QStringLiteral("CConferenceLabel"), title);

        auto *password = new CLineEditPassword(page);
        // With this echo mode the text set next is drawn as mask characters.
        password->setEchoMode(QLineEdit::Password);
        password->setText(QStringLiteral("secret"));
        password->setFixedSize(px(240), px(32));
        password->setStyleSheet(
            QStringLiteral("border:1px solid #d9d9d9; border-radius:%1px; font-size:%2px;").arg(px(2)).arg(px(14)));
        addRow(form, QStringLiteral("CLineEditPassword"), password);
        page->show();
        save(page, QStringLiteral("smallcontrols"));

        // The popup of the combo box, with the check on the current row.
        combo->listWidget()->setFixedSize(px(240), px(110));
        combo->listWidget()->setStyleSheet(combo->styleSheet());
        // The list is grabbed and written here rather than through save(), so no events are
        // handled and no line is logged for it. Its file name follows the same pattern, for
        // example combobox_popup_en_1.5.png.
        QPixmap popup = combo->listWidget()->grab();
        popup.save(
            QStringLiteral("%1/combobox_popup_%2_%3.png").arg(m_out, m_t.lang, QString::number(m_scale, 'f', 1)));
        // The sheet may be closed only now, because the list was reached through the combo box
        // that lives on it.
        page->close();
    }

    // Shows the line edits empty, filled with focus, and in the middle of a countdown.
    void lineEdits()
    {
        QFormLayout *form = nullptr;
        QWidget *page = sheet(&form);
        auto *empty = new custom_controls::CClearLine(page);
        empty->setPlaceholderText(m_t.tip);
        empty->setScale(m_scale, true);
        empty->setFixedSize(px(280), px(40));
        addRow(form, QStringLiteral("CClearLine"), empty);

        auto *filled = new custom_controls::CClearLine(page);
        filled->setPasswordMode();
        filled->setEchoMode(QLineEdit::Password);
        filled->setScale(m_scale, true);
        filled->setFixedSize(px(280), px(40));
        filled->setText(QStringLiteral("password"));
        addRow(form, QStringLiteral("CClearLine (password, focused)"), filled);

        auto *code = new custom_controls::CVerificationCodeLineEdit(page);
        code->setScale(m_scale);
        code->setFixedSize(px(280), px(40));
        code->setStyleSheet(
            QStringLiteral(
                "QLineEdit{border:1px solid #d9d9d9; border-radius:%1px; font-size:%2px; padding-left:%3px;}")
                .arg(px(2))
                .arg(px(14))
                .arg(px(8)));
        addRow(form, QStringLiteral("CVerificationCodeLineEdit"), code);

        auto *counting = new custom_controls::CVerificationCodeLineEdit(page);
        counting->setScale(m_scale);
        counting->setFixedSize(px(280), px(40));
        // Takes over the finished style sheet of the line above, whose sizes are already scaled,
        // so the two rows differ only in their state.
        counting->setStyleSheet(code->styleSheet());
        counting->setText(QStringLiteral("4821"));
        counting->slotOnSendCode(nullptr);
        // Thirteen direct calls take the place of thirteen timer ticks, so the picture shows a
        // count that is under way without a wait of that length.
        for (int i = 0; i < 13; ++i) {
            counting->slotOnTimerResendCode();
        }
        // Without this the event handling in save() could let another tick through and change the
        // number shown.
        counting->countdownTimer()->stop();
        addRow(form, QStringLiteral("CVerificationCodeLineEdit (counting)"), counting);
        page->show();
        // A widget has keyboard focus only while its window is active, so the sheet is activated
        // before the filled line is focused.
        page->activateWindow();
        filled->setFocus();
        save(page, QStringLiteral("lineedits"));
        page->close();
    }

    // Hover states are produced by sending Enter events straight to the widgets, since no mouse
    // pointer takes part in a run.
    void labelsAndTiles()
    {
        QFormLayout *form = nullptr;
        QWidget *page = sheet(&form);
        auto *link = new custom_controls::CClickedLabel(page);
        link->setText(m_t.plain);
        link->setStyleSheet(QStringLiteral("color:#4381ff; font-size:%1px;").arg(px(14)));
        link->setFixedSize(px(160), px(40));
        link->initStatusIcon();
        link->setRegisterStatus(true);
        addRow(form, QStringLiteral("CClickedLabel"), link);

        auto *menu = new custom_controls::CClickedMenuLabel(page);
        menu->setText(m_t.menu);
        menu->setScale(m_scale);
        menu->setFixedSize(px(200), px(36));
        addRow(form, QStringLiteral("CClickedMenuLabel"), menu);

        auto *hover = new custom_controls::CClickedMenuLabel(page);
        hover->setText(m_t.menu);
        hover->setScale(m_scale);
        hover->setFixedSize(px(200), px(36));
        // sendEvent delivers the event before it returns, so an event on the stack is enough;
        // posting it would require one on the heap.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(hover, &enter);
        addRow(form, QStringLiteral("CClickedMenuLabel (hover)"), hover);

        // A form row takes a single widget, so the two check boxes share a container, and the
        // tiles further down do the same.
        auto *checks = new QWidget(page);
        auto *row = new QHBoxLayout(checks);
        row->setContentsMargins(0, 0, 0, 0);
        auto *check = new custom_controls::CHoverCheckBox(checks);
        check->setText(m_t.check);
        check->setScale(m_scale);
        check->setChecked(true);
        auto *unchecked = new custom_controls::CHoverCheckBox(checks);
        unchecked->setText(m_t.check);
        unchecked->setScale(m_scale);
        row->addWidget(check);
        row->addWidget(unchecked);
        addRow(form, QStringLiteral("CHoverCheckBox"), checks);

        auto *tiles = new QWidget(page);
        auto *tileRow = new QHBoxLayout(tiles);
        tileRow->setContentsMargins(0, 0, 0, 0);
        tileRow->setSpacing(px(8));
        // The three tiles show different sources: an empty path with the selection on, the word
        // "blur" in place of a path, and a real picture file.
        auto *none = new custom_controls::CImageShowWidget(m_scale, tiles);
        none->setFixedSize(px(80), px(48));
        none->setImagePath(QString());
        none->setSelected(true);
        auto *blur = new custom_controls::CImageShowWidget(m_scale, tiles);
        blur->setFixedSize(px(80), px(48));
        blur->setImagePath(QStringLiteral("blur"));
        auto *picture = new custom_controls::CImageShowWidget(m_scale, tiles);
        picture->setFixedSize(px(80), px(48));
        picture->setDeletable(true);
        tileRow->addWidget(none);
        tileRow->addWidget(blur);
        tileRow->addWidget(picture);
        addRow(form, QStringLiteral("CImageShowWidget"), tiles);
        page->show();
        picture->setImagePath(m_picture);
        QEvent enterTile(QEvent::Enter);
        // The Enter event comes after the picture is set and before save(), so the tile is drawn
        // in its hover state with its image.
        QApplication::sendEvent(picture, &enterTile);
        save(page, QStringLiteral("labels_tiles"));
        page->close();
    }

    // Shows the navigation list of the home window with three entries, the middle one selected.
    void homeMenu()
    {
        auto *view = new custom_controls::CHomeMenuListView();
        view->setAttribute(Qt::WA_DeleteOnClose);
        view->setScale(m_scale);
        // Exactly three items of 88 unscaled pixels fit. Scaling the total never gives less than
        // three scaled items: at 1.3 it is 343 against 3 x 114 = 342.
        view->setFixedSize(px(88), px(3 * 88));
        view->setFrameShape(QFrame::NoFrame);
        // The item height comes from the style sheet, as in the home window.
        view->setStyleSheet(
            QStringLiteral("QListView{background:%1; border:none; font-size:%2px;} QListView::item{height:%3px;}")
                .arg(views::CUiEnvironment::themeColor())
                .arg(px(12))
                .arg(px(88)));
        const QStringList names{QApplication::translate("gallery", "Home"),
                                QApplication::translate("gallery", "Meetings"),
                                QApplication::translate("gallery", "Contacts")};
        const QStringList icons{QStringLiteral("home"), QStringLiteral("meetings"), QStringLiteral("contacts")};
        for (int i = 0; i < 3; ++i) {
            auto *item = new custom_controls::CHomeMenuItemInfo;
            // Ids start at 1 while rows start at 0, so the row made current below, row 1, is the
            // item with id 2.
            item->id = i + 1;
            // The Chinese names are written out here and so do not depend on the translation file;
            // in other languages the name comes from translate() above.
            item->text =
                m_t.lang == QLatin1String("zh")
                    ? QStringList{QString::fromUtf8("首页"), QString::fromUtf8("会议"), QString::fromUtf8("通讯录")}[i]
                    : names[i];
            item->normalIcon = QStringLiteral(":/gallery/icons/%1.svg").arg(icons[i]);
            item->hoverIcon = item->normalIcon;
            // The selected state uses a second file with the ending "-on"; both files must exist
            // in the gallery's resources for each icon name.
            item->selectedIcon = QStringLiteral(":/gallery/icons/%1-on.svg").arg(icons[i]);
            view->appendItem(item);
            m_menuItems.append(item);
        }
        view->setUniformItemSizes(true);
        view->setCurrentRow(1);
        // The current row and the selection are separate things in Qt's item views, so the row is
        // also selected explicitly.
        view->selectionModel()->select(view->currentIndex(), QItemSelectionModel::Select);
        view->show();
        save(view, QStringLiteral("homemenu"));
        view->close();
    }

    // Puts an idle and a busy button of the same size and style below each other, so that only the
    // waiting state differs.
    void waitingButtons()
    {
        QFormLayout *form = nullptr;
        QWidget *page = sheet(&form);
        const QString look = QStringLiteral("QPushButton{background-color:#4381ff; color:#ffffff; border:none; "
                                            "border-radius:%1px; font-size:%2px;}")
                                 .arg(px(2))
                                 .arg(px(14));
        auto *normal = new custom_controls::CWaitingButton(page);
        normal->setText(m_t.button);
        normal->setFixedSize(px(240), px(40));
        normal->setStyleSheet(look);
        addRow(form, QStringLiteral("CWaitingButton"), normal);
        auto *busy = new custom_controls::CWaitingButton(page);
        busy->setText(m_t.button);
        busy->setFixedSize(px(240), px(40));
        busy->setStyleSheet(look);
        addRow(form, QStringLiteral("CWaitingButton (waiting)"), busy);
        page->show();
        busy->startWaiting();
        // One step by hand moves the spinner on from its starting position.
        busy->spinner()->slot_timeout();
        save(page, QStringLiteral("waitingbutton"));
        busy->stopWaiting();
        page->close();
    }

    // Places a single toast and a stack of prompts over a dark host window and takes the picture
    // of the host, which includes both as its children.
    void prompts()
    {
        QWidget host;
        host.setObjectName(QStringLiteral("host"));
        host.setStyleSheet(QStringLiteral("QWidget#host{background:#3c4150;}"));
        host.setFixedSize(px(640), px(360));
        host.show();

        auto *toast = new views::CPromptWidget();
        // The host becomes the owner: it lives on the stack, and its destructor deletes the toast
        // and the stack of prompts when the method ends.
        toast->setParent(&host);
        toast->setRelativeWidget(&host);
        toast->ShowPromptWindow(m_t.prompt1, 3000);
        toast->updateDpi(dpi());
        // Shown a second time after the DPI change; the width read for centring on the next line
        // is then the one that belongs to the sample's scale.
        toast->ShowPromptWindow(m_t.prompt1, 3000);
        toast->move((host.width() - toast->width()) / 2, px(40));

        auto *stack = new views::CPromptsWgt();
        stack->setParent(&host);
        stack->setFixedSize(px(420), px(220));
        // Centres the stack in the host: at scale 1.0 that is (640 - 420) / 2 = 110 from the left.
        stack->move((host.width() - stack->width()) / 2, px(110));
        stack->updateDpi(dpi());
        stack->ShowPromptWindow(m_t.prompt3, 0);
        for (int i = 0; i < 60; ++i) {
            // The slot is looked up by its name at run time, so renaming it would not fail to
            // compile but only print a warning and leave the prompt unaged.
            QMetaObject::invokeMethod(stack, "slot_timeout", Qt::DirectConnection); // the oldest starts fading
        }
        // These two are added after the loop, so they have gone through none of its 60 ticks and
        // stand beside an older prompt.
        stack->ShowPromptWindow(m_t.prompt2, 0);
        stack->ShowPromptWindow(m_t.joinPrompt, 0);
        // Stopped so that the event handling in save() does not age the prompts any further.
        stack->timer()->stop();
        // Size and place are set once more, so the picture does not depend on what adding the
        // prompts did to them.
        stack->setFixedSize(px(420), px(220));
        stack->move((host.width() - stack->width()) / 2, px(110));
        stack->show();
        save(&host, QStringLiteral("prompts"));
    }

    // Calls the drawing helpers of the video area directly on an image, without any window, over a
    // grid of two by two plain cells.
    void videoOverlays()
    {
        QImage frame(px(640), px(360), QImage::Format_ARGB32);
        frame.fill(QColor(QStringLiteral("#2b2f3a")));
        QPainter p(&frame);
        p.setRenderHint(QPainter::Antialiasing);
        // Half the frame each way: at scale 1.0 a cell is 320 x 180.
        const int w = frame.width() / 2;
        const int h = frame.height() / 2;
        QMap<int, zv_app::views::CRenderCellInfo> cells;
        // The map is walked in key order, so cells 3 and 4 are filled before 600 and 601; the
        // rectangles do not overlap, so this does not change the result.
        cells.insert(600, captionCell(1, false, m_t.plain, QRectF(0, 0, w, h)));
        cells.insert(601, captionCell(2, false, m_t.sharer, QRectF(w, 0, w, h)));
        cells.insert(3, captionCell(3, true, m_t.longName, QRectF(0, h, w, h)));
        cells.insert(4, captionCell(4, false, m_t.title, QRectF(w, h, w, h)));
        for (auto it = cells.constBegin(); it != cells.constEnd(); ++it) {
            const QRectF r = it.value().rect();
            // Each cell is drawn 2 pixels smaller on every side, which leaves a gap of 4 pixels of
            // background between neighbours at any scale.
            p.fillRect(r.adjusted(2, 2, -2, -2), QColor(QStringLiteral("#3c4150")));
        }
        // Drawn after the fills, as the cell's own background would otherwise cover the border.
        CWidgetUtils::drawCellBorder(&p, QRectF(0, 0, w, h), QColor(QStringLiteral("#2bc160")), px(3), true, true, true,
                                     true, true);
        QFont font;
        font.setPixelSize(px(12));
        CWidgetUtils::drawSiteNameCaptions(&p, cells, QPoint(), Qt::white, QColor(0, 0, 0, 140), font, false, 3, px(4),
                                           px(6), px(8), px(4), m_scale, false, 10, -1);
        CWidgetUtils::drawFaceCheckInBox(&p, w + px(110), h + px(140), px(90), px(100), m_t.plain, 1, m_scale);
        CWidgetUtils::drawWaterMark(&p, m_t.watermark, frame.width(), frame.height(), m_scale * 0.35);
        // Painting is ended before the image is written, so nothing is still drawing on it.
        p.end();
        const QString path =
            QStringLiteral("%1/videooverlays_%2_%3.png").arg(m_out, m_t.lang, QString::number(m_scale, 'f', 1));
        frame.save(path);
        qInfo().noquote() << "wrote" << path;
    }

    // The meeting window as the user sees it: its title strip with the layout manager's window laid over
    // the content area (a separate window, so it is painted into the same picture at its place).
    void meetingWindow()
    {
        views::CLayoutBackgroundDlg dlg;
        dlg.updateDpi(dpi());
        // Not shown: the offscreen screen is small and would size the window down to it.
        dlg.setMinimumSize(0, 0);
        // With the minimum size cleared, the window takes this size even at small scales: 640 x
        // 380 at 0.5 and 1920 x 1140 at 1.5.
        dlg.resize(px(1280), px(760));
        dlg.titleLabel()->setTitleText(m_t.meeting);
        dlg.slotOnCallStatusChanged(5);
        views::ILayoutManager *manager = dlg.layoutManager();
        manager->setScaleFactor(m_scale);
        // Comes after the resize, since the manager is given the window's geometry as it stands at
        // this moment.
        manager->onParentResized(dlg.geometry(), false);
        // The sample values are set only when the title bar is of this class; the cast gives null
        // for another one and the picture is made without them.
        if (auto *bar = dynamic_cast<views::CLayoutBasicTitlebar *>(manager->titleBar())) {
            bar->setCallDuration(QStringLiteral("00:42:17"));
            bar->setNetworkQuality(4);
            bar->setEncryptionVisible(true);
        }
        // This method does not go through save(), so it has to handle pending events itself before
        // grabbing.
        QApplication::processEvents();
        QPixmap shot = dlg.grab();
        QPainter p(&shot);
        // The manager's window is drawn inside the left border and directly below the title strip,
        // which is where the content area starts.
        p.drawPixmap(QPoint(dlg.borderWidth(), dlg.titleBarWidget()->height()), manager->managerWidget()->grab());
        p.end();
        const QString path =
            QStringLiteral("%1/meetingwindow_%2_%3.png").arg(m_out, m_t.lang, QString::number(m_scale, 'f', 1));
        shot.save(path);
        qInfo().noquote() << "wrote" << path << shot.size();
        // The manager's widget is a window of its own, so it is hidden explicitly.
        manager->managerWidget()->hide();
    }

    // The meeting information card filled from a sharing record without item titles (default labels).
    void meetingInfoCard()
    {
        zv::engine::ZVConferenceSharingInfo info;
        // Keeps the UTF-8 bytes alive while they are copied. The length passed to qstrncpy is that
        // of the target, so a longer title is cut and still ends with a zero byte.
        const QByteArray name = m_t.meeting.toUtf8();
        qstrncpy(info.confName.value, name.constData(), sizeof(info.confName.value));
        qstrncpy(info.confTime.value, "2026-12-14 10:00", sizeof(info.confTime.value));
        qstrncpy(info.numericId.value, "8801 2345", sizeof(info.numericId.value));
        qstrncpy(info.reservedItem2.value, "246810", sizeof(info.reservedItem2.value));
        qstrncpy(info.appJoinUrl.value, "https://meet.example.org/j/88012345", sizeof(info.appJoinUrl.value));
        // Builds the text form of the same record; its full version is handed to the card as the
        // last argument below.
        const views::CConferenceInfoText::Texts texts = views::CConferenceInfoText::build(info, false, false);
        auto *card = new views::CConferenceInfoWidget(nullptr);
        // The first grab delivers the pending move, which takes the offscreen screen's DPI; the sample's comes after.
        card->grab();
        card->updateDpi(dpi());
        // Values are read back from the record as UTF-8, so the card shows what fitted into its
        // fields. The entry labelled as the password comes from reservedItem2.
        card->setConferenceInfo(QString::fromUtf8(info.confName.value), views::CConferenceInfoWidget::tr("Meeting ID"),
                                QString::fromUtf8(info.numericId.value), views::CConferenceInfoWidget::tr("Password"),
                                QString::fromUtf8(info.reservedItem2.value), views::CConferenceInfoWidget::tr("Link"),
                                QString::fromUtf8(info.appJoinUrl.value), texts.full);
        // click() emits the button's signals just as a user's click does, so the picture shows the
        // card after the link button was used.
        card->linkButton()->click();
        save(card, QStringLiteral("meetinginfocard"));
        card->close();
    }

public:
    // Path of the sample picture; set from outside after construction and before run().
    QString m_picture;

private:
    QString m_out;
    Texts m_t;
    double m_scale;
    QList<custom_controls::CHomeMenuItemInfo *> m_menuItems;
};

// Draws the sample picture once per run and returns its path, which both the foundation pictures
// and the registered scenes use.
QString makeSamplePicture(const QString &folder)
{
    QImage image(160, 96, QImage::Format_RGB32);
    QPainter p(&image);
    // Runs from the top left to the bottom right corner, so a stretched or cropped picture is easy
    // to recognise.
    QLinearGradient g(0, 0, 160, 96);
    g.setColorAt(0, QColor(QStringLiteral("#7fb2ff")));
    g.setColorAt(1, QColor(QStringLiteral("#2bc160")));
    p.fillRect(image.rect(), g);
    p.setBrush(QColor(255, 255, 255, 180));
    p.setPen(Qt::NoPen);
    // Given by centre and radii, the circle covers 104 to 136 across and 12 to 44 down. Lying off
    // centre, it also reveals a mirrored picture.
    p.drawEllipse(QPoint(120, 28), 16, 16);
    p.end();
    const QString path = folder + QStringLiteral("/sample-background.png");
    image.save(path);
    return path;
}

} // namespace

int main(int argc, char **argv)
{
    // Must exist before the first font, pixmap or widget is made.
    QApplication app(argc, argv);
    // Registers the resources explicitly, which Qt needs when they are linked in from a static
    // library; icons and style files could otherwise be absent.
    Q_INIT_RESOURCE(base);
    Q_INIT_RESOURCE(gallery);
    // When the first family is not installed, Qt tries these in order, which gives the Chinese
    // texts a font that has their characters.
    QFont::insertSubstitutions(QStringLiteral("Microsoft YaHei"),
                               {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK"),
                                QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Serif CJK SC")});
    QFont appFont(QStringLiteral("Microsoft YaHei"));
    appFont.setPointSize(9);
    app.setFont(appFont);

    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath() + QStringLiteral("/gallery");
    QDir().mkpath(out);
    const QString picture = makeSamplePicture(out);
    QStringList areas;
    // The first argument is the folder, so areas can be named only after a folder: "qv_gallery out
    // foundation" draws just the foundation pictures.
    for (int i = 2; i < argc; ++i) {
        areas << QString::fromLocal8Bit(argv[i]);
    }
    // With no areas named, every area is wanted. Names are compared exactly, including case.
    const auto wanted = [&areas](const QString &area) { return areas.isEmpty() || areas.contains(area); };
    QList<double> scales{1.0, 1.5};
    if (qEnvironmentVariableIsSet("QV_GALLERY_SCALES")) {
        scales.clear();
        // Spaces around an item are allowed, as in "1.0, 2.0". One bad item ends the program with
        // code 2 before any scene is drawn; a variable that is set but empty does so too, because
        // split then yields one empty item.
        for (const QString &item : qEnvironmentVariable("QV_GALLERY_SCALES").split(QLatin1Char(','))) {
            bool ok = false;
            const double scale = item.trimmed().toDouble(&ok);
            if (!ok || scale < 0.5 || scale > 4.0) {
                qCritical("QV_GALLERY_SCALES: \"%s\" is not a scale between 0.5 and 4", qPrintable(item));
                return 2;
            }
            scales << scale;
        }
    }

    // Language is the outer loop, so a translator is installed once and serves all scales; with
    // the default scales this makes four passes.
    for (const Texts &texts : {english(), chinese()}) {
        // English too comes from its file, as in the program: some sources are keys whose wording lives only there.
        QTranslator translator;
        const QString file =
            texts.lang == QLatin1String("zh") ? QStringLiteral("lang_zh-CN.qm") : QStringLiteral("lang_en-US.qm");
        // A translation file that cannot be loaded is not fatal: the pictures are still made, with
        // the source texts wherever translate() or tr() is used.
        if (translator.load(QCoreApplication::applicationDirPath() + QStringLiteral("/translations/") + file)) {
            QCoreApplication::installTranslator(&translator);
        }
        for (double scale : scales) {
            if (wanted(QStringLiteral("foundation"))) {
                // Each pass gets a new Gallery, so no state is carried from one language or scale
                // to the next.
                Gallery gallery(out, texts, scale);
                gallery.m_picture = picture;
                gallery.run();
            }
            // Filled by position, so the order must match the members of GalleryContext.
            const GalleryContext context{out, texts.lang, scale, picture};
            // Within one source file, scenes run in the order of their registrars; between files
            // C++ does not fix that order, so a scene must not rely on another having run.
            for (const GalleryScene &scene : galleryScenes()) {
                if (wanted(scene.area)) {
                    scene.run(context);
                }
            }
        }
        // Taken out before the next language is installed and before the translator goes out of
        // scope; when none was installed, this does nothing.
        QCoreApplication::removeTranslator(&translator);
    }
    return 0;
}

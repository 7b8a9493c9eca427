/*
 * Builds the whole widget tree of the settings window in code and fills in its English source
 * texts. Small helpers create named widgets, rows and columns, and setupUi combines them into nine
 * pages, storing the widgets in members that the form's other code uses. The pages are built
 * without a parent and handed to the tab widget at the end, in an order that fixes their index.
 * setupUi then calls retranslateUi, picks the starting pages and connects slots by object name, so
 * widgets, names and tabs must exist before that last step. Stored settings and device lists are
 * not loaded here.
 */
#include "views/settings/csettingsformui.h"

#include "custom_controls/ccomboboxignorescroll.h"
#include "custom_controls/cclickedlabel.h"
#include "custom_controls/clineeditpassword.h"
#include "views/settings/cprogressbaraudio.h"
#include "views/settings/csliderbeauty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using zv_app::custom_controls::CClickedLabel;
using zv_app::views::CProgressBarAudio;
using zv_app::views::CSliderBeauty;

namespace Ui {

namespace {

// Creates a widget and names it in one step. The name matters beyond debugging: connectSlotsByName
// finds widgets by it, and style sheets can select by it, so renaming one can silently break
// either. T needs a constructor that takes a parent widget. A null parent is allowed and is used
// for pages that a tab or stacked widget adopts later.
template <typename T>
T *make(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// The fixed width makes the controls beside the labels start at the same x. With the default 92
// and a row spacing of 8, the control begins at 100. The width does not grow with the text, so a
// long translation needs a larger value from the caller.
QLabel *fieldLabel(QWidget *parent, const char *name, int width = 92)
{
    auto *l = make<QLabel>(parent, name);
    l->setFixedSize(width, 32);
    return l;
}

// Word wrap lets long explanations and their translations grow downwards instead of widening the
// page.
QLabel *hint(QWidget *parent, const char *name)
{
    auto *l = make<QLabel>(parent, name);
    l->setWordWrap(true);
    return l;
}

// Just the height is fixed; the width still follows the text, so a longer translation is not cut
// off by this helper.
QCheckBox *check(QWidget *parent, const char *name, int height = 30)
{
    auto *c = make<QCheckBox>(parent, name);
    c->setFixedHeight(height);
    c->setCursor(Qt::PointingHandCursor);
    return c;
}

// Width and height are both fixed, so the caller must choose a width that also holds the
// translated captions.
QPushButton *button(QWidget *parent, const char *name, int w, int h = 32)
{
    auto *b = make<QPushButton>(parent, name);
    b->setFixedSize(w, h);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// The height is fixed and the width is left to the layout, so in a row beside a fixed label the
// combo box takes up the remaining space. It is created empty.
CComboBoxIgnoreScroll *combo(QWidget *parent, const char *name)
{
    auto *c = make<CComboBoxIgnoreScroll>(parent, name);
    c->setFixedHeight(32);
    c->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return c;
}

// The new layout has no parent until addLayout hands it to the column, which then owns it. Margins
// are cleared because a style may supply its own defaults. The parameter named column hides the
// helper of that name inside this function.
QHBoxLayout *row(QVBoxLayout *column, int spacing = 8)
{
    auto *h = new QHBoxLayout;
    h->setSpacing(spacing);
    h->setContentsMargins(0, 0, 0, 0);
    column->addLayout(h);
    return h;
}

// The fixed vertical policy keeps the gap at its exact height, so free space goes to the stretches
// instead. The layout owns the spacer item.
void gap(QVBoxLayout *column, int height)
{
    column->addItem(new QSpacerItem(20, height, QSizePolicy::Minimum, QSizePolicy::Fixed));
}

// Installs the layout on the widget directly. A widget can hold just one layout, so this must be
// called once per widget. With the default spacing of 0, distances between sections come from
// gap() alone.
QVBoxLayout *column(QWidget *w, int spacing = 0)
{
    auto *v = new QVBoxLayout(w);
    v->setSpacing(spacing);
    v->setContentsMargins(0, 0, 0, 0);
    return v;
}

// A check box with its grey explanation under it, indented to the box's text.
QWidget *explained(QWidget *parent, const char *panelName, QCheckBox **box, const char *boxName, QLabel **note,
                   const char *noteName)
{
    QWidget *panel = make<QWidget>(parent, panelName);
    // The 4 pixels lie between the check box and its explanation. Both sit in one panel, so hiding
    // the returned panel removes the option together with its note.
    QVBoxLayout *v = column(panel, 4);
    *box = check(panel, boxName, 18);
    v->addWidget(*box);
    QHBoxLayout *h = row(v, 0);
    // A fixed 22 pixel spacer moves the note past the check mark to where the box's text begins.
    h->addItem(new QSpacerItem(22, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    *note = hint(panel, noteName);
    h->addWidget(*note);
    return panel;
}

// A page whose content scrolls: the page, its scroll area and the content column of fixed width.
QVBoxLayout *scrollingPage(QWidget *page, QScrollArea **scroll, const char *scrollName, QWidget **contents,
                           const char *contentsName, int top = 8)
{
    // The right and bottom margins are 0, so the scroll bar sits against the page's edge.
    QVBoxLayout *outer = column(page);
    outer->setContentsMargins(16, top, 0, 0);
    *scroll = make<QScrollArea>(page, scrollName);
    (*scroll)->setFrameShape(QFrame::NoFrame);
    (*scroll)->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    (*scroll)->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    (*scroll)->setWidgetResizable(true);
    *contents = make<QWidget>(*scroll, contentsName);
    // The scroll area resizes the contents widget with its viewport, so the contents can be wider
    // than the column. This outer row holds the fixed column at the left and gives the rest to the
    // stretch.
    auto *h = new QHBoxLayout(*contents);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    auto *inner = new QWidget(*contents);
    // The suffix keeps the object name different from that of the contents widget, so a lookup or
    // style rule for one does not match the other.
    inner->setObjectName(QLatin1String(contentsName) + QLatin1String("_column"));
    // 544 is also the width of the two preview areas, which therefore fill the column exactly.
    inner->setFixedWidth(544);
    h->addWidget(inner);
    h->addStretch(1);
    (*scroll)->setWidget(*contents);
    outer->addWidget(*scroll);
    // The caller adds its sections to this layout. Widgets that were created with the contents as
    // parent are moved under the inner column when they are added, so their final parent is not
    // the one passed to their constructor.
    QVBoxLayout *v = column(inner);
    v->setContentsMargins(0, 8, 0, 16);
    return v;
}

// Qt makes radio buttons with the same parent exclude one another by default. The parent passed
// here, or the one the layout assigns later, therefore decides which buttons form a set when no
// button group is used.
QRadioButton *radio(QWidget *parent, const char *name)
{
    auto *r = make<QRadioButton>(parent, name);
    r->setCursor(Qt::PointingHandCursor);
    r->setFixedHeight(24);
    return r;
}

// A radio with its explanation on the same line.
QRadioButton *radioWithTip(QWidget *parent, QVBoxLayout *v, const char *name, QLabel **tip, const char *tipName)
{
    QHBoxLayout *h = row(v, 8);
    QRadioButton *r = radio(parent, name);
    // The common minimum width lines up the explanations. Captions narrower than 110 leave their
    // tips at 110 + 8 = 118, while a longer caption pushes its own tip to the right.
    r->setMinimumWidth(110);
    h->addWidget(r);
    *tip = hint(parent, tipName);
    // The stretch gives the tip the rest of the row, which is the width its text wraps at.
    h->addWidget(*tip, 1);
    return r;
}

// The range is left at the slider's default; a caller that needs another one sets it, as the
// transparency slider does.
QSlider *slider(QWidget *parent, const char *name)
{
    auto *s = make<QSlider>(parent, name);
    s->setOrientation(Qt::Horizontal);
    s->setFixedHeight(24);
    s->setCursor(Qt::PointingHandCursor);
    return s;
}

// Rows, columns and headers are not set up here, so the table starts empty.
QTableWidget *table(QWidget *parent, const char *name)
{
    return make<QTableWidget>(parent, name);
}

// Puts a column in the middle of a page horizontally and a little above the middle vertically. The
// free height is shared 2 to 3: with 100 pixels to spare, 40 go above the box and 60 below. The
// layout to fill comes back through v, and widgets created with the page as parent move into the
// box once they are added to it.
QWidget *centredColumn(QWidget *page, QVBoxLayout **v)
{
    QVBoxLayout *outer = column(page);
    outer->addStretch(2);
    auto *box = new QWidget(page);
    *v = column(box, 0);
    outer->addWidget(box, 0, Qt::AlignHCenter);
    outer->addStretch(3);
    return box;
}

} // namespace

// Must run once on a form that has no layout yet, before anything uses the member pointers. A
// second call would overwrite those pointers with a new set of widgets, and Qt would refuse the
// second top-level layout.
void CSettingsForm::setupUi(QWidget *form)
{
    // A name that the caller has already given the form is kept.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("CSettingsForm"));
    form->resize(942, 677);
    // The ignored vertical policy means that the height of the content does not dictate the height
    // of the form.
    form->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    horizontalLayout = new QHBoxLayout(form);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);

    wgtSettingsEntrances = make<QWidget>(form, "wgtSettingsEntrances");
    // The entry list keeps its 320 pixels, so resizing the window changes just the page area. At
    // the initial width of 942 the pages get 622. After the 16 pixel left margin of a scrolling
    // page, 606 remain for the 544 column and the scroll bar.
    wgtSettingsEntrances->setFixedWidth(320);
    wgtSettingsEntrances->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    QVBoxLayout *nav = column(wgtSettingsEntrances);
    nav->setContentsMargins(0, 8, 0, 0);
    lvSettingsEntrances = make<QListWidget>(wgtSettingsEntrances, "lvSettingsEntrances");
    nav->addWidget(lvSettingsEntrances);
    horizontalLayout->addWidget(wgtSettingsEntrances);

    twgtSettingsPages = make<QTabWidget>(form, "twgtSettingsPages");
    // Document mode leaves out the frame around the pages.
    twgtSettingsPages->setDocumentMode(true);
    horizontalLayout->addWidget(twgtSettingsPages);

    // 0 General
    {
        // Created without a parent; the addTab loop near the end of setupUi passes ownership to
        // the tab widget. The same holds for the other pages.
        tabSettingsGeneral = make<QWidget>(nullptr, "tabSettingsGeneral");
        QVBoxLayout *v = scrollingPage(tabSettingsGeneral, &m_pScrollGeneral, "m_pScrollGeneral", &scaSettingsGeneral,
                                       "scaSettingsGeneral");
        // p is the short name for the scroll contents, and h is reused below for one row after
        // another.
        QWidget *p = scaSettingsGeneral;
        QHBoxLayout *h = row(v);
        label_callrate = fieldLabel(p, "label_callrate");
        m_pCmbBoxCallRate = combo(p, "m_pCmbBoxCallRate");
        h->addWidget(label_callrate);
        h->addWidget(m_pCmbBoxCallRate);
        gap(v, 16);

        m_pWgtLanguagePanel = make<QWidget>(p, "m_pWgtLanguagePanel");
        QVBoxLayout *lv = column(m_pWgtLanguagePanel);
        h = row(lv);
        label_language = fieldLabel(m_pWgtLanguagePanel, "label_language");
        m_pCmbBoxLanguage = combo(m_pWgtLanguagePanel, "m_pCmbBoxLanguage");
        h->addWidget(label_language);
        h->addWidget(m_pCmbBoxLanguage);
        // The gap lies inside the panel, not in the page column. Hiding the panel therefore
        // removes its 16 pixels too and leaves no double gap between its neighbours. The snapshot
        // and site name panels are built the same way.
        gap(lv, 16);
        v->addWidget(m_pWgtLanguagePanel);

        m_pWgtSnapshotPathPanel = make<QWidget>(p, "m_pWgtSnapshotPathPanel");
        QVBoxLayout *sv = column(m_pWgtSnapshotPathPanel);
        h = row(sv);
        label_snapshot = fieldLabel(m_pWgtSnapshotPathPanel, "label_snapshot");
        m_pSnapshotPath = make<QLineEdit>(m_pWgtSnapshotPathPanel, "m_pSnapshotPath");
        m_pSnapshotPath->setFixedHeight(32);
        // The path takes what the label and button leave over: 544 - 92 - 104 and two spacings of
        // 8 give 332 pixels.
        m_pSnapshotPath->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_pBtnChangeSnapshotPath = button(m_pWgtSnapshotPathPanel, "m_pBtnChangeSnapshotPath", 104);
        h->addWidget(label_snapshot);
        h->addWidget(m_pSnapshotPath);
        h->addWidget(m_pBtnChangeSnapshotPath);
        gap(sv, 16);
        v->addWidget(m_pWgtSnapshotPathPanel);

        m_pWgtSiteNamePanel = make<QWidget>(p, "m_pWgtSiteNamePanel");
        QVBoxLayout *nv = column(m_pWgtSiteNamePanel);
        h = row(nv);
        label_sitenamesize = fieldLabel(m_pWgtSiteNamePanel, "label_sitenamesize");
        m_pCmbBoxSiteName = combo(m_pWgtSiteNamePanel, "m_pCmbBoxSiteName");
        h->addWidget(label_sitenamesize);
        h->addWidget(m_pCmbBoxSiteName);
        gap(nv, 16);
        v->addWidget(m_pWgtSiteNamePanel);

        m_pChkBoxDisableCameraOnJoinConf = check(p, "m_pChkBoxDisableCameraOnJoinConf");
        m_pChkBoxDisableMicOnJoinConf = check(p, "m_pChkBoxDisableMicOnJoinConf");
        m_pChkBoxAutoLogin = check(p, "m_pChkBoxAutoLogin");
        m_pChkBoxAutoAnswer = check(p, "m_pChkBoxAutoAnswer");
        m_pChkBoxAutoSaveWhiteBoardSnapshot = check(p, "m_pChkBoxAutoSaveWhiteBoardSnapshot");
        // The order of this list is the order on the page. A new check box must be created above
        // before it is listed, because the list copies the pointer values at this point.
        for (QCheckBox *c : {m_pChkBoxDisableCameraOnJoinConf, m_pChkBoxDisableMicOnJoinConf, m_pChkBoxAutoLogin,
                             m_pChkBoxAutoAnswer, m_pChkBoxAutoSaveWhiteBoardSnapshot})
            v->addWidget(c);
        gap(v, 8);
        // The helper fills both the check box and the note member through the addresses passed in,
        // so those members are not set until this call returns.
        m_pWgtSeperateWin4RemoteContentPanel = explained(
            p, "m_pWgtSeperateWin4RemoteContentPanel", &m_pChkBoxSeperateWin4RemoteContent,
            "m_pChkBoxSeperateWin4RemoteContent", &lblSeperateWin4RemoteContent, "lblSeperateWin4RemoteContent");
        v->addWidget(m_pWgtSeperateWin4RemoteContentPanel);
        gap(v, 8);
        m_pWgtAutoHideSiteNamePanel = explained(p, "m_pWgtAutoHideSiteNamePanel", &m_pChkBoxAutoHideSiteName,
                                                "m_pChkBoxAutoHideSiteName", &lblAutoHideName, "lblAutoHideName");
        v->addWidget(m_pWgtAutoHideSiteNamePanel);
        gap(v, 8);
        m_pWgtDisablePromptPanel = explained(p, "m_pWgtDisablePromptPanel", &m_pChkBoxDisablePrompt,
                                             "m_pChkBoxDisablePrompt", &lblClosePrompt, "lblClosePrompt");
        v->addWidget(m_pWgtDisablePromptPanel);
        gap(v, 4);
        m_pChkBoxFullScreenOnCallConnected = check(p, "m_pChkBoxFullScreenOnCallConnected");
        v->addWidget(m_pChkBoxFullScreenOnCallConnected);
        m_pChkBoxUnmuteNoConfirmOption = check(p, "m_pChkBoxUnmuteNoConfirmOption");
        v->addWidget(m_pChkBoxUnmuteNoConfirmOption);
        gap(v, 8);
        m_pWgtDisableTime = make<QWidget>(p, "m_pWgtDisableTime");
        QVBoxLayout *dv = column(m_pWgtDisableTime);
        h = row(dv);
        DisableTime = fieldLabel(m_pWgtDisableTime, "DisableTime");
        // Left without items here. refreshDisableTimeComboBox selects by row number, not by item
        // data, so the order in which the items are filled matters.
        m_pCmbBoxDisableTime = combo(m_pWgtDisableTime, "m_pCmbBoxDisableTime");
        h->addWidget(DisableTime);
        h->addWidget(m_pCmbBoxDisableTime);
        v->addWidget(m_pWgtDisableTime);
        // The stretch takes the spare height, which keeps the sections together at the top when
        // the window is taller than they are.
        v->addStretch(1);
    }

    // 1 Video
    {
        tabSettingsVideo = make<QWidget>(nullptr, "tabSettingsVideo");
        QVBoxLayout *v =
            scrollingPage(tabSettingsVideo, &m_pScrollVideo, "m_pScrollVideo", &scaSettingsVideo, "scaSettingsVideo");
        QWidget *p = scaSettingsVideo;
        QHBoxLayout *h = row(v);
        label_camera = fieldLabel(p, "label_camera");
        cbbCamera = combo(p, "cbbCamera");
        h->addWidget(label_camera);
        h->addWidget(cbbCamera);
        gap(v, 16);
        label_video = make<QLabel>(p, "label_video");
        label_video->setFixedHeight(24);
        v->addWidget(label_video);
        gap(v, 8);
        wgtVideoPreview = make<QWidget>(p, "wgtVideoPreview");
        // 544 by 306 is exactly 16:9, since 544 * 9 / 16 = 306. The size is fixed, so a wider
        // window does not distort the picture or shift the sections below it.
        wgtVideoPreview->setFixedSize(544, 306);
        // The layout is empty and has no margins, so a preview widget added to it covers the whole
        // area. When the engine draws, the native handle of this same area is passed to it
        // instead.
        vlyVideoDisplay = column(wgtVideoPreview);
        // Layouts do not go through make(), so those kept in members are named by hand.
        vlyVideoDisplay->setObjectName(QStringLiteral("vlyVideoDisplay"));
        v->addWidget(wgtVideoPreview);
        gap(v, 12);
        m_pChkBoxEnableHightFrameRate = check(p, "m_pChkBoxEnableHightFrameRate", 24);
        v->addWidget(m_pChkBoxEnableHightFrameRate);
        QHBoxLayout *note = row(v, 0);
        // The same 22 pixel indent as in explained(), so this note lines up with the notes on the
        // General page.
        note->addItem(new QSpacerItem(22, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
        lblEnableHighrate = hint(p, "lblEnableHighrate");
        note->addWidget(lblEnableHighrate);
        m_pChkBoxEnable1080p = check(p, "m_pChkBoxEnable1080p");
        m_pChkBoxHardEncode = check(p, "m_pChkBoxHardEncode");
        m_pChkBoxHardDecode = check(p, "m_pChkBoxHardDecode");
        m_pChkBoxMirrorMyVideo = check(p, "m_pChkBoxMirrorMyVideo");
        for (QCheckBox *c : {m_pChkBoxEnable1080p, m_pChkBoxHardEncode, m_pChkBoxHardDecode, m_pChkBoxMirrorMyVideo})
            v->addWidget(c);
        gap(v, 12);

        // The title, the restart hint and the four choices share one panel and can be shown or
        // hidden as a unit.
        m_pWgtRenderTypePanel = make<QWidget>(p, "m_pWgtRenderTypePanel");
        QVBoxLayout *rv = column(m_pWgtRenderTypePanel, 4);
        label_renderType = make<QLabel>(m_pWgtRenderTypePanel, "label_renderType");
        rv->addWidget(label_renderType);
        m_pLblRenderTypeRebootPrompt = hint(m_pWgtRenderTypePanel, "m_pLblRenderTypeRebootPrompt");
        rv->addWidget(m_pLblRenderTypeRebootPrompt);
        // Builds one render choice as a panel with its own row. Panel, row and radio are written
        // back to members, so a single choice can be hidden or extended later. Each radio has a
        // different parent, so Qt's default exclusion among siblings does not link them; they need
        // a button group for that.
        auto renderRow = [&](QWidget **panel, const char *panelName, QHBoxLayout **lay, const char *layName,
                             QRadioButton **rb, const char *rbName) {
            *panel = make<QWidget>(m_pWgtRenderTypePanel, panelName);
            *lay = new QHBoxLayout(*panel);
            (*lay)->setObjectName(QLatin1String(layName));
            (*lay)->setContentsMargins(0, 0, 0, 0);
            (*lay)->setSpacing(8);
            *rb = radio(*panel, rbName);
            (*lay)->addWidget(*rb);
            rv->addWidget(*panel);
        };
        // The order of these calls is the order of the choices on the page. It has no effect on
        // the stored render mode, which loadValues matches by button id.
        renderRow(&m_pWgtRenderOpenGL, "m_pWgtRenderOpenGL", &m_pLayoutOpenGLPanel, "m_pLayoutOpenGLPanel",
                  &m_pBtnRenderOpenGL, "m_pBtnRenderOpenGL");
        renderRow(&m_pWgtRenderOpenGLES, "m_pWgtRenderOpenGLES", &m_pLayoutOpenGLESPanel, "m_pLayoutOpenGLESPanel",
                  &m_pBtnRenderOpenGLES, "m_pBtnRenderOpenGLES");
        renderRow(&horizontalWidget_4, "horizontalWidget_4", &m_pLayoutQImagePanel, "m_pLayoutQImagePanel",
                  &m_pBtnRenderQImage, "m_pBtnRenderQImage");
        renderRow(&m_pWgtRenderD3D12, "m_pWgtRenderD3D12", &m_pLayoutD3D12Panel, "m_pLayoutD3D12Panel",
                  &m_pBtnRenderD3D12, "m_pBtnRenderD3D12");
        v->addWidget(m_pWgtRenderTypePanel);
        gap(v, 12);

        m_pWgtMaxParticipantsPanel = make<QWidget>(p, "m_pWgtMaxParticipantsPanel");
        QVBoxLayout *mv = column(m_pWgtMaxParticipantsPanel, 4);
        label_Participants = make<QLabel>(m_pWgtMaxParticipantsPanel, "label_Participants");
        mv->addWidget(label_Participants);
        // These four radios share the panel as parent, so they form an exclusive set apart from
        // the other radios on the page.
        QHBoxLayout *mh = row(mv, 24);
        m_pRdoBox9Participants = radio(m_pWgtMaxParticipantsPanel, "m_pRdoBox9Participants");
        m_pRdoBox16Participants = radio(m_pWgtMaxParticipantsPanel, "m_pRdoBox16Participants");
        m_pRdoBox25Participants = radio(m_pWgtMaxParticipantsPanel, "m_pRdoBox25Participants");
        m_pRdoBox30Participants = radio(m_pWgtMaxParticipantsPanel, "m_pRdoBox30Participants");
        for (QRadioButton *r :
             {m_pRdoBox9Participants, m_pRdoBox16Participants, m_pRdoBox25Participants, m_pRdoBox30Participants})
            mh->addWidget(r);
        // The stretch keeps the four choices together at the left instead of spreading them over
        // the row.
        mh->addStretch(1);
        v->addWidget(m_pWgtMaxParticipantsPanel);
        v->addStretch(1);
    }

    // 2 Audio
    {
        tabSettingsAudio = make<QWidget>(nullptr, "tabSettingsAudio");
        QVBoxLayout *v = scrollingPage(tabSettingsAudio, &scrollArea, "scrollArea", &scrollAreaWidgetContents,
                                       "scrollAreaWidgetContents");
        QWidget *p = scrollAreaWidgetContents;
        QHBoxLayout *h = row(v);
        // This page uses 120 pixel labels because its captions are longer than the default 92 is
        // meant for.
        lblMic = fieldLabel(p, "lblMic", 120);
        cbbMic = combo(p, "cbbMic");
        h->addWidget(lblMic);
        h->addWidget(cbbMic);
        gap(v, 12);
        h = row(v);
        // 128 is the label width of 120 plus the row spacing of 8, so the level bar begins
        // directly under the microphone combo box.
        h->addItem(new QSpacerItem(128, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
        pgbMic = make<CProgressBarAudio>(p, "pgbMic");
        pgbMic->setFixedHeight(12);
        // The bar runs from 0 to 360, so code that feeds it must scale the level to that range.
        // The initial 36 fills a tenth of it.
        pgbMic->setRange(0, 360);
        pgbMic->setValue(36);
        pgbMic->setTextVisible(false);
        h->addWidget(pgbMic);
        gap(v, 12);
        h = row(v);
        lblInputVolume = fieldLabel(p, "lblInputVolume", 120);
        sldInputVolume = slider(p, "sldInputVolume");
        h->addWidget(lblInputVolume);
        h->addWidget(sldInputVolume);
        h = row(v);
        lblAudioCodingGain = fieldLabel(p, "lblAudioCodingGain", 120);
        sldAudioCodingGain = slider(p, "sldAudioCodingGain");
        h->addWidget(lblAudioCodingGain);
        h->addWidget(sldAudioCodingGain);
        gap(v, 16);
        h = row(v);
        lblSpeaker = fieldLabel(p, "lblSpeaker", 120);
        cbbSpeaker = combo(p, "cbbSpeaker");
        h->addWidget(lblSpeaker);
        h->addWidget(cbbSpeaker);
        gap(v, 12);
        h = row(v);
        h->addItem(new QSpacerItem(120, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
        btnPlayTestSound = button(p, "btnPlayTestSound", 104);
        btnPlayTestSound->setCheckable(false);
        h->addWidget(btnPlayTestSound);
        lblPlayTestSoundTip = hint(p, "lblPlayTestSoundTip");
        // The tip takes the remaining width and wraps there, while the button keeps its 104
        // pixels.
        h->addWidget(lblPlayTestSoundTip, 1);
        gap(v, 16);
        m_pWgtBoxHowlingSuppressionPanel =
            explained(p, "m_pWgtBoxHowlingSuppressionPanel", &m_pChkBoxHowlingSuppression,
                      "m_pChkBoxHowlingSuppression", &m_plblHowlingSuppression, "m_plblHowlingSuppression");
        v->addWidget(m_pWgtBoxHowlingSuppressionPanel);
        gap(v, 16);
        h = row(v);
        // The caption is long, so its label gets 248 pixels. With the 16 pixel tip mark and two
        // spacings of 8, the combo box is left with 544 - 248 - 16 - 16 = 264.
        label_deviceAudioBuildInprocess = fieldLabel(p, "label_deviceAudioBuildInprocess", 248);
        // The form's eventFilter compares against this label and shows the tip on Enter. The
        // filter has to be installed on the label elsewhere, as nothing here does it.
        label_deviceAudioBuildInprocess_tips = make<QLabel>(p, "label_deviceAudioBuildInprocess_tips");
        label_deviceAudioBuildInprocess_tips->setFixedSize(16, 16);
        label_deviceAudioBuildInprocess_tips->setCursor(Qt::PointingHandCursor);
        cbbDeviceAudioBuildInprocess = combo(p, "cbbDeviceAudioBuildInprocess");
        h->addWidget(label_deviceAudioBuildInprocess);
        h->addWidget(label_deviceAudioBuildInprocess_tips);
        h->addWidget(cbbDeviceAudioBuildInprocess, 1);
        gap(v, 16);
        m_pLblNoiseSuppressionTitle = make<QLabel>(p, "m_pLblNoiseSuppressionTitle");
        v->addWidget(m_pLblNoiseSuppressionTitle);
        gap(v, 4);
        // Off and On end up under the same parent and so exclude each other. The level radios
        // further down have their own panel and are not part of this pair.
        m_pRdoBoxNoiseSuppressionOff = radioWithTip(p, v, "m_pRdoBoxNoiseSuppressionOff", &m_pLblNoiseSuppressionOffTip,
                                                    "m_pLblNoiseSuppressionOffTip");
        m_pRdoBoxNoiseSuppressionOn = radioWithTip(p, v, "m_pRdoBoxNoiseSuppressionOn", &m_pLblNoiseSuppressionOnTip,
                                                   "m_pLblNoiseSuppressionOnTip");
        gap(v, 8);
        // loadValues shows this panel when noise suppression is on and hides it when it is off, so
        // everything that concerns the level has to be inside it.
        m_pWgtSuppressionLevelPanel = make<QWidget>(p, "m_pWgtSuppressionLevelPanel");
        QVBoxLayout *lv = column(m_pWgtSuppressionLevelPanel, 0);
        // The left margin of 24 sets the levels in under the On choice that they depend on.
        lv->setContentsMargins(24, 0, 0, 0);
        m_pLblSuppressionLevelTitle = make<QLabel>(m_pWgtSuppressionLevelPanel, "m_pLblSuppressionLevelTitle");
        lv->addWidget(m_pLblSuppressionLevelTitle);
        // The level radios take this panel as parent and not p. That makes them a separate
        // exclusive set, so choosing a level does not uncheck On.
        QWidget *lp = m_pWgtSuppressionLevelPanel;
        m_pRdoBoxSuppressionLevelLow = radioWithTip(lp, lv, "m_pRdoBoxSuppressionLevelLow",
                                                    &m_pLblSuppressionLevelLowTip, "m_pLblSuppressionLevelLowTip");
        m_pRdoBoxSuppressionLevelMedium =
            radioWithTip(lp, lv, "m_pRdoBoxSuppressionLevelMedium", &m_pLblSuppressionLevelMediumTip,
                         "m_pLblSuppressionLevelMediumTip");
        m_pRdoBoxSuppressionLevelHigh = radioWithTip(lp, lv, "m_pRdoBoxSuppressionLevelHigh",
                                                     &m_pLblSuppressionLevelHighTip, "m_pLblSuppressionLevelHighTip");
        m_pRdoBoxSuppressionLevelEnhanced =
            radioWithTip(lp, lv, "m_pRdoBoxSuppressionLevelEnhanced", &m_pLblSuppressionLevelEnhancedTip,
                         "m_pLblSuppressionLevelEnhancedTip");
        v->addWidget(m_pWgtSuppressionLevelPanel);
        v->addStretch(1);
    }

    // 3 Network Report
    {
        tabSettingReport = make<QWidget>(nullptr, "tabSettingReport");
        // This page uses a plain column instead of a scrolling one, so its content follows the
        // width of the window.
        QVBoxLayout *outer = column(tabSettingReport);
        outer->setContentsMargins(24, 16, 24, 16);
        // Holds two pages: index 0 is the empty state and index 1 the report. The order of the
        // addWidget calls below sets these numbers, and setupUi starts on 1.
        stackedWidget = make<QStackedWidget>(tabSettingReport, "stackedWidget");
        outer->addWidget(stackedWidget);

        pageNone = make<QWidget>(nullptr, "pageNone");
        // centredColumn fills this pointer; it must not be used before that call.
        QVBoxLayout *nv = nullptr;
        centredColumn(pageNone, &nv);
        label_iconNone = make<QLabel>(pageNone, "label_iconNone");
        label_iconNone->setFixedSize(96, 96);
        nv->addWidget(label_iconNone, 0, Qt::AlignHCenter);
        gap(nv, 16);
        label_titleNone = make<QLabel>(pageNone, "label_titleNone");
        label_titleNone->setAlignment(Qt::AlignCenter);
        nv->addWidget(label_titleNone);
        label_promptNone = make<QLabel>(pageNone, "label_promptNone");
        label_promptNone->setAlignment(Qt::AlignCenter);
        nv->addWidget(label_promptNone);
        // The stacked widget takes ownership of the page, which was created without a parent.
        stackedWidget->addWidget(pageNone);

        pageReport = make<QWidget>(nullptr, "pageReport");
        QVBoxLayout *rv = column(pageReport, 16);
        QHBoxLayout *status = row(rv, 12);
        label_iconReport = make<QLabel>(pageReport, "label_iconReport");
        label_iconReport->setFixedSize(40, 40);
        status->addWidget(label_iconReport);
        label_titleReport = make<QLabel>(pageReport, "label_titleReport");
        // The stretch lets the title use the free width and pushes the details button to the right
        // edge.
        status->addWidget(label_titleReport, 1);
        pBt_details = button(pageReport, "pBt_details", 104);
        status->addWidget(pBt_details);
        // Wraps two separate message panels, so one message can be hidden alone or the whole block
        // at once. The page column's spacing of 16 surrounds the block, and 8 separates the two
        // messages.
        widget_prompt = make<QWidget>(pageReport, "widget_prompt");
        QVBoxLayout *pv = column(widget_prompt, 8);
        m_pWgtMakeCallPrompt = make<QWidget>(widget_prompt, "m_pWgtMakeCallPrompt");
        QVBoxLayout *mv = column(m_pWgtMakeCallPrompt);
        // The margins belong to the panel and not to the text, so a background drawn on the panel
        // shows around the words.
        mv->setContentsMargins(16, 8, 16, 8);
        label_promptReport = hint(m_pWgtMakeCallPrompt, "label_promptReport");
        mv->addWidget(label_promptReport);
        pv->addWidget(m_pWgtMakeCallPrompt);
        m_pWgtAdvice = make<QWidget>(widget_prompt, "m_pWgtAdvice");
        QVBoxLayout *av = column(m_pWgtAdvice);
        av->setContentsMargins(16, 8, 16, 8);
        m_pLblAdvice = hint(m_pWgtAdvice, "m_pLblAdvice");
        av->addWidget(m_pLblAdvice);
        pv->addWidget(m_pWgtAdvice);
        rv->addWidget(widget_prompt);
        tableWidget_content = table(pageReport, "tableWidget_content");
        rv->addWidget(tableWidget_content);
        // Keeps the status row, messages and table at the top when there is height to spare.
        rv->addStretch(1);
        stackedWidget->addWidget(pageReport);
    }

    // 4 Network Detection
    {
        tabSettingNetwork = make<QWidget>(nullptr, "tabSettingNetwork");
        QVBoxLayout *outer = column(tabSettingNetwork, 8);
        outer->setContentsMargins(24, 16, 24, 16);
        QHBoxLayout *h = row(outer);
        label_lineSelectTips = fieldLabel(tabSettingNetwork, "label_lineSelectTips", 120);
        m_pCmbBoxLineSelect = combo(tabSettingNetwork, "m_pCmbBoxLineSelect");
        h->addWidget(label_lineSelectTips);
        h->addWidget(m_pCmbBoxLineSelect, 1);
        // Four pages follow, one for each state of the detection: 0 start, 1 checking, 2 error and
        // 3 result. The route choice stays outside the stack and so remains visible in all four.
        stackedWidgetNetwork = make<QStackedWidget>(tabSettingNetwork, "stackedWidgetNetwork");
        outer->addWidget(stackedWidgetNetwork, 1);

        // Builds the part that the start, checking and error pages share: a centred icon with a
        // title under it. It adds the page to the stack itself, so the order of the calls decides
        // the page index. The layout is returned so that the caller can append what differs, such
        // as a button or a progress text.
        auto statusPage = [&](QWidget **page, const char *name, QLabel **icon, const char *iconName, QLabel **title,
                              const char *titleName) -> QVBoxLayout * {
            *page = make<QWidget>(nullptr, name);
            QVBoxLayout *v = nullptr;
            centredColumn(*page, &v);
            *icon = make<QLabel>(*page, iconName);
            (*icon)->setFixedSize(120, 120);
            v->addWidget(*icon, 0, Qt::AlignHCenter);
            gap(v, 16);
            *title = make<QLabel>(*page, titleName);
            (*title)->setAlignment(Qt::AlignCenter);
            v->addWidget(*title);
            gap(v, 8);
            stackedWidgetNetwork->addWidget(*page);
            return v;
        };
        // v always refers to the page built last. Items for the start page must be added before
        // the next statusPage call replaces it.
        QVBoxLayout *v = statusPage(&pageStart, "pageStart", &label_NetworkIcon, "label_NetworkIcon",
                                    &label_NetworkCheck, "label_NetworkCheck");
        label_NetworkStart = make<QLabel>(pageStart, "label_NetworkStart");
        label_NetworkStart->setAlignment(Qt::AlignCenter);
        v->addWidget(label_NetworkStart);
        gap(v, 24);
        pBt_NetworkStart = button(pageStart, "pBt_NetworkStart", 136, 36);
        v->addWidget(pBt_NetworkStart, 0, Qt::AlignHCenter);

        v = statusPage(&pageChecking, "pageChecking", &label_NetworkIcon_2, "label_NetworkIcon_2",
                       &label_NetworkChecking, "label_NetworkChecking");
        // A plain label shows the progress, so the code that advances it must format the
        // percentage as text.
        label_Networkprogress = make<QLabel>(pageChecking, "label_Networkprogress");
        label_Networkprogress->setAlignment(Qt::AlignCenter);
        v->addWidget(label_Networkprogress);
        gap(v, 8);
        label_NetworkWait = make<QLabel>(pageChecking, "label_NetworkWait");
        label_NetworkWait->setAlignment(Qt::AlignCenter);
        v->addWidget(label_NetworkWait);

        v = statusPage(&pageError, "pageError", &label_NetworkIcon_3, "label_NetworkIcon_3", &label_NetworkError,
                       "label_NetworkError");
        label_NetworkErrorTips = make<QLabel>(pageError, "label_NetworkErrorTips");
        label_NetworkErrorTips->setAlignment(Qt::AlignCenter);
        v->addWidget(label_NetworkErrorTips);
        gap(v, 24);
        pBt_NetworkRestart = button(pageError, "pBt_NetworkRestart", 136, 36);
        v->addWidget(pBt_NetworkRestart, 0, Qt::AlignHCenter);

        // Has no centred icon, so it is built without statusPage and is added to the stack by hand
        // at the end of this block.
        pageNetworkData = make<QWidget>(nullptr, "pageNetworkData");
        QVBoxLayout *dv = column(pageNetworkData, 8);
        // Adds an icon and title line to the result page and returns the row. The receive header
        // uses it to append the redetect button; the send header ignores it.
        auto header = [&](QLabel **icon, const char *iconName, QLabel **title, const char *titleName) {
            QHBoxLayout *hh = row(dv, 8);
            *icon = make<QLabel>(pageNetworkData, iconName);
            (*icon)->setFixedSize(32, 32);
            hh->addWidget(*icon);
            *title = make<QLabel>(pageNetworkData, titleName);
            hh->addWidget(*title, 1);
            return hh;
        };
        QHBoxLayout *hh = header(&label_iconReceive, "label_iconReceive", &label_titleReceive, "label_titleReceive");
        pBt_reCheck = button(pageNetworkData, "pBt_reCheck", 104);
        hh->addWidget(pBt_reCheck);
        tableWidget_receive = table(pageNetworkData, "tableWidget_receive");
        // Both tables have the same fixed height, so the two halves of the result look alike
        // however many rows they get.
        tableWidget_receive->setFixedHeight(164);
        dv->addWidget(tableWidget_receive);
        gap(dv, 8);
        header(&label_iconSend, "label_iconSend", &label_titleSend, "label_titleSend");
        tableWidget_send = table(pageNetworkData, "tableWidget_send");
        tableWidget_send->setFixedHeight(164);
        dv->addWidget(tableWidget_send);
        dv->addStretch(1);
        // Added last, which makes it index 3.
        stackedWidgetNetwork->addWidget(pageNetworkData);
    }

    // 5 Proxy
    {
        tabSettingsProxy = make<QWidget>(nullptr, "tabSettingsProxy");
        QVBoxLayout *outer = column(tabSettingsProxy, 16);
        outer->setContentsMargins(24, 24, 24, 16);
        QWidget *p = tabSettingsProxy;
        lblProxyTitle = make<QLabel>(p, "lblProxyTitle");
        outer->addWidget(lblProxyTitle);
        // Sets up one labelled input. The edit is created by the caller and not through make(), so
        // its object name is set here. Label 96 and spacing 8 put the input at x 104.
        auto field = [&](QLabel **label, const char *labelName, QLineEdit *edit, const char *editName) {
            QHBoxLayout *h = row(outer, 8);
            *label = fieldLabel(p, labelName, 96);
            edit->setObjectName(QLatin1String(editName));
            edit->setFixedHeight(32);
            edit->setFixedWidth(320);
            h->addWidget(*label);
            h->addWidget(edit);
            h->addStretch(1);
            return h;
        };
        // The assignment inside the call stores the new edit in the member and passes the same
        // pointer on.
        field(&lblIPAddress, "lblIPAddress", lineEditIP = new QLineEdit(p), "lineEditIP");
        field(&lblPort, "lblPort", lineEditPort = new QLineEdit(p), "lineEditPort");
        field(&lblusername, "lblusername", lineEditUsername = new QLineEdit(p), "lineEditUsername");
        QHBoxLayout *h = row(outer, 8);
        lblPassword = fieldLabel(p, "lblPassword", 96);
        lineEditPassword = make<CLineEditPassword>(p, "lineEditPassword");
        // The input is masked from the start.
        lineEditPassword->setEchoMode(QLineEdit::Password);
        // 288 plus the 32 pixel button beside it gives 320, the width of the other inputs, so the
        // right edges line up. A change to one of the three numbers needs a change to the others.
        lineEditPassword->setFixedSize(288, 32);
        pBtPassword = button(p, "pBtPassword", 32, 32);
        // Checkable, so the button keeps an on or off state between clicks.
        pBtPassword->setCheckable(true);
        // The row spacing is cleared so that the button touches the input. The 8 pixel spacer then
        // restores the distance after the label, which keeps the input at 96 + 8 = 104 like the
        // rows above.
        h->setSpacing(0);
        h->addWidget(lblPassword);
        h->addItem(new QSpacerItem(8, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
        h->addWidget(lineEditPassword);
        h->addWidget(pBtPassword);
        h->addStretch(1);
        h = row(outer, 8);
        h->addItem(new QSpacerItem(96, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
        btnOpenproxy = button(p, "btnOpenproxy", 136, 36);
        // The button holds the on or off state itself, so setting it from code changes its look
        // without a click.
        btnOpenproxy->setCheckable(true);
        h->addWidget(btnOpenproxy);
        h->addStretch(1);
        h = row(outer, 8);
        h->addItem(new QSpacerItem(96, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
        lblOpenproxy = hint(p, "lblOpenproxy");
        h->addWidget(lblOpenproxy, 1);
        // Fills the rest of the page so that the inputs stay at the top.
        outer->addStretch(1);
    }

    // 6 Site Name
    {
        tabSiteName = make<QWidget>(nullptr, "tabSiteName");
        QVBoxLayout *outer = column(tabSiteName, 16);
        outer->setContentsMargins(24, 24, 24, 16);
        QWidget *p = tabSiteName;
        // Puts a caption in front of any kind of control and forces it to a width of 300, so combo
        // boxes and the slider share both edges. A width set earlier on the control is overwritten
        // here.
        auto line = [&](QLabel **label, const char *labelName, QWidget *control) {
            QHBoxLayout *h = row(outer, 8);
            *label = fieldLabel(p, labelName, 140);
            control->setFixedWidth(300);
            h->addWidget(*label);
            h->addWidget(control);
            h->addStretch(1);
        };
        // The member is assigned inside the call and the same pointer goes to the row.
        line(&lblSiteName, "lblSiteName", m_pCmbSiteMode = combo(p, "m_pCmbSiteMode"));
        line(&lblSize, "lblSize", m_pCmbSiteSize = combo(p, "m_pCmbSiteSize"));
        line(&lblPosition, "lblPosition", m_pCmbSitePosition = combo(p, "m_pCmbSitePosition"));
        // A standard QComboBox, so unlike the three above it does not get the behaviour of
        // CComboBoxIgnoreScroll.
        m_pCmbSiteColor = make<QComboBox>(p, "m_pCmbSiteColor");
        // Replaces the combo box's built-in popup list with an explicit QListView, which the combo
        // box owns.
        m_pCmbSiteColor->setView(new QListView(m_pCmbSiteColor));
        m_pCmbSiteColor->setFixedHeight(32);
        line(&lblColor, "lblColor", m_pCmbSiteColor);
        m_pSliderTransparence = slider(p, "m_pSliderTransparence");
        // The slider works in whole steps from 0 to 100. Code that needs a fraction or another
        // scale has to convert the value.
        m_pSliderTransparence->setRange(0, 100);
        // The page keys move the slider by 1 instead of the default 10.
        m_pSliderTransparence->setPageStep(1);
        line(&lblTransparence, "lblTransparence", m_pSliderTransparence);
        outer->addStretch(1);
    }

    // 7 Background
    {
        tabSettingsBeta = make<QWidget>(nullptr, "tabSettingsBeta");
        QVBoxLayout *v =
            scrollingPage(tabSettingsBeta, &m_pScrollBeta, "m_pScrollBeta", &scaSettingsBeta, "scaSettingsBeta");
        QWidget *p = scaSettingsBeta;
        QHBoxLayout *h = row(v, 6);
        label_video_beta = make<QLabel>(p, "label_video_beta");
        // The second label that the form's eventFilter watches for Enter and Leave; its tip warns
        // that the features on this page may affect performance.
        label_video_beta_tips = make<QLabel>(p, "label_video_beta_tips");
        label_video_beta_tips->setFixedSize(16, 16);
        label_video_beta_tips->setCursor(Qt::PointingHandCursor);
        h->addWidget(label_video_beta);
        h->addWidget(label_video_beta_tips);
        // Keeps the tip mark next to the title instead of letting it drift to the right.
        h->addStretch(1);
        gap(v, 8);
        wgtBetaPreview = make<QWidget>(p, "wgtBetaPreview");
        // Has the same 16:9 size as the preview on the Video page, so the picture does not change
        // size when the user moves between them.
        wgtBetaPreview->setFixedSize(544, 306);
        // An empty layout without margins, ready for a preview widget that covers the area.
        vlyBetaDisplay = column(wgtBetaPreview);
        vlyBetaDisplay->setObjectName(QStringLiteral("vlyBetaDisplay"));
        v->addWidget(wgtBetaPreview);
        gap(v, 12);
        // The label and slider share a widget of their own, so this effect can be hidden without
        // touching the brightness row.
        widget_beautifyface = make<QWidget>(p, "widget_beautifyface");
        QHBoxLayout *bh = new QHBoxLayout(widget_beautifyface);
        bh->setContentsMargins(0, 0, 0, 0);
        label_beautifyface = fieldLabel(widget_beautifyface, "label_beautifyface");
        // Created directly because the slider() helper returns a plain QSlider; orientation and
        // ticks are therefore set here.
        hSlider_beautifyface = make<CSliderBeauty>(widget_beautifyface, "hSlider_beautifyface");
        hSlider_beautifyface->setOrientation(Qt::Horizontal);
        hSlider_beautifyface->setValue(50);
        hSlider_beautifyface->setTickPosition(QSlider::TicksBelow);
        bh->addWidget(label_beautifyface);
        bh->addWidget(hSlider_beautifyface);
        v->addWidget(widget_beautifyface);
        widget_enhancebrightness = make<QWidget>(p, "widget_enhancebrightness");
        QHBoxLayout *eh = new QHBoxLayout(widget_enhancebrightness);
        eh->setContentsMargins(0, 0, 0, 0);
        label_enhancebrightness = fieldLabel(widget_enhancebrightness, "label_enhancebrightness");
        hSlider_enhancebrightness = slider(widget_enhancebrightness, "hSlider_enhancebrightness");
        eh->addWidget(label_enhancebrightness);
        eh->addWidget(hSlider_enhancebrightness);
        v->addWidget(widget_enhancebrightness);
        lblVirtualBackgrounds = make<QLabel>(p, "lblVirtualBackgrounds");
        v->addWidget(lblVirtualBackgrounds);
        gap(v, 8);
        wgtBackgrounds = make<QWidget>(p, "wgtBackgrounds");
        // The grid starts empty and its tiles are added by other code. The spacing of 10 applies
        // in both directions.
        gridLayout = new QGridLayout(wgtBackgrounds);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setContentsMargins(0, 0, 0, 0);
        gridLayout->setHorizontalSpacing(10);
        gridLayout->setVerticalSpacing(10);
        // Without this alignment a grid with few tiles would spread them over the whole area; with
        // it they gather at the top left.
        gridLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        v->addWidget(wgtBackgrounds);
        v->addStretch(1);
    }

    // 8 About
    {
        tabSettingsAbout = make<QWidget>(nullptr, "tabSettingsAbout");
        QVBoxLayout *outer = column(tabSettingsAbout, 0);
        outer->setContentsMargins(24, 48, 24, 16);
        QWidget *p = tabSettingsAbout;
        lblLogo = make<QLabel>(p, "lblLogo");
        lblLogo->setFixedSize(80, 80);
        // The alignment keeps the logo at its 80 pixels in the middle of the page.
        outer->addWidget(lblLogo, 0, Qt::AlignHCenter);
        gap(outer, 16);
        label_ORX = make<QLabel>(p, "label_ORX");
        label_ORX->setAlignment(Qt::AlignCenter);
        outer->addWidget(label_ORX);
        gap(outer, 8);
        m_pLabVersion = make<QLabel>(p, "m_pLabVersion");
        m_pLabVersion->setAlignment(Qt::AlignCenter);
        outer->addWidget(m_pLabVersion);
        gap(outer, 32);
        QHBoxLayout *h = row(outer, 16);
        // Equal stretches on both sides of the two buttons centre them as a pair.
        h->addStretch(1);
        m_pBtnCheckUpdate = button(p, "m_pBtnCheckUpdate", 136, 36);
        btnUploadDiagnosis = button(p, "btnUploadDiagnosis", 136, 36);
        h->addWidget(m_pBtnCheckUpdate);
        h->addWidget(btnUploadDiagnosis);
        h->addStretch(1);
        gap(outer, 24);
        m_pLblAboutBottomImage = make<QLabel>(p, "m_pLblAboutBottomImage");
        // Reserves 120 pixels even while the label is empty, so setting a picture later does not
        // move the lines around it.
        m_pLblAboutBottomImage->setFixedHeight(120);
        outer->addWidget(m_pLblAboutBottomImage);
        outer->addStretch(1);
        m_pWgtServiceAndPolicy = make<QWidget>(p, "m_pWgtServiceAndPolicy");
        QHBoxLayout *sh = new QHBoxLayout(m_pWgtServiceAndPolicy);
        sh->setContentsMargins(0, 0, 0, 0);
        sh->setSpacing(4);
        sh->addStretch(1);
        // A CClickedLabel, unlike the plain label between the two links, which is just the joining
        // word.
        m_pLblServiceAgreement = make<CClickedLabel>(m_pWgtServiceAndPolicy, "m_pLblServiceAgreement");
        m_pLblServiceAgreement->setCursor(Qt::PointingHandCursor);
        m_pLblAnd = make<QLabel>(m_pWgtServiceAndPolicy, "m_pLblAnd");
        m_pLblPrivacyPolicy = make<CClickedLabel>(m_pWgtServiceAndPolicy, "m_pLblPrivacyPolicy");
        m_pLblPrivacyPolicy->setCursor(Qt::PointingHandCursor);
        sh->addWidget(m_pLblServiceAgreement);
        sh->addWidget(m_pLblAnd);
        sh->addWidget(m_pLblPrivacyPolicy);
        sh->addStretch(1);
        outer->addWidget(m_pWgtServiceAndPolicy);
        gap(outer, 16);
        label_copyright = make<QLabel>(p, "label_copyright");
        label_copyright->setAlignment(Qt::AlignCenter);
        label_copyright->setWordWrap(true);
        outer->addWidget(label_copyright);
    }

    // The order in this list is the page index used throughout the form: tabSettingsBeta is eighth
    // and so gets index 7, Background. The rows of the entry list must follow the same order,
    // since setCurrentPage passes one number to both. addTab also takes ownership of the pages.
    for (QWidget *page : {tabSettingsGeneral, tabSettingsVideo, tabSettingsAudio, tabSettingReport, tabSettingNetwork,
                          tabSettingsProxy, tabSiteName, tabSettingsBeta, tabSettingsAbout})
        twgtSettingsPages->addTab(page, QString());

    // Runs after the widgets have been created and the tabs added, because it sets text through
    // the member pointers without null checks and loops over the existing tabs.
    retranslateUi(form);
    // Starts on the Video page, the report page and the checking page. These are just initial
    // positions and happen before the slots are connected by name, so they do not trigger such
    // slots.
    twgtSettingsPages->setCurrentIndex(1);
    stackedWidget->setCurrentIndex(1);
    stackedWidgetNetwork->setCurrentIndex(1);
    // Connects slots named on_object_signal to the children of the form. It searches by object
    // name, so it must come after the pages have joined the form through addTab; a page without a
    // parent would not be found.
    QMetaObject::connectSlotsByName(form);
}

// Sets texts and creates nothing, so it can run again after a language change. A repeated call
// also puts the progress text back to 0% and empties the advice, so those need to be filled again
// if they were in use. The context string must match the one in the translation files; a text
// without a translation appears as written here.
void CSettingsForm::retranslateUi(QWidget *form)
{
    form->setWindowTitle(QString());
    // The tab titles are blank, as the entry list does the naming. The loop covers just the tabs
    // present at the time of the call.
    for (int i = 0; i < twgtSettingsPages->count(); ++i)
        twgtSettingsPages->setTabText(i, QString());

    label_callrate->setText(QCoreApplication::translate("CSettingsForm", "Call Rate"));
    label_language->setText(QCoreApplication::translate("CSettingsForm", "Language"));
    label_snapshot->setText(QCoreApplication::translate("CSettingsForm", "Snap Path"));
    m_pBtnChangeSnapshotPath->setText(QCoreApplication::translate("CSettingsForm", "Change Path"));
    label_sitenamesize->setText(QCoreApplication::translate("CSettingsForm", "Site name size"));
    m_pChkBoxDisableCameraOnJoinConf->setText(QCoreApplication::translate("CSettingsForm", "Turn off Camera"));
    m_pChkBoxDisableMicOnJoinConf->setText(QCoreApplication::translate("CSettingsForm", "Turn off Microphone"));
    m_pChkBoxAutoLogin->setText(QCoreApplication::translate("CSettingsForm", "Keep logged in"));
    m_pChkBoxAutoAnswer->setText(QCoreApplication::translate("CSettingsForm", "Answer incoming calls automatically"));
    m_pChkBoxAutoSaveWhiteBoardSnapshot->setText(
        QCoreApplication::translate("CSettingsForm", "Automatic save a snapshot when close whiteboard"));
    m_pChkBoxSeperateWin4RemoteContent->setText(QCoreApplication::translate(
        "CSettingsForm", "Use a separate window when viewing the video content shared by others"));
    lblSeperateWin4RemoteContent->setText(
        QCoreApplication::translate("CSettingsForm", "Not recommended to turn on with single monitor."));
    m_pChkBoxAutoHideSiteName->setText(
        QCoreApplication::translate("CSettingsForm", "Hide participant's names automatically"));
    lblAutoHideName->setText(QCoreApplication::translate(
        "CSettingsForm", "If checked, the site name of participant is hidden automatically."));
    m_pChkBoxDisablePrompt->setText(QCoreApplication::translate("CSettingsForm", "Disable prompt"));
    lblClosePrompt->setText(QCoreApplication::translate(
        "CSettingsForm",
        "If checked, prompt information such as network status is not popup after joining conference."));
    m_pChkBoxFullScreenOnCallConnected->setText(
        QCoreApplication::translate("CSettingsForm", "Full screen when entering a meeting"));
    m_pChkBoxUnmuteNoConfirmOption->setText(
        QCoreApplication::translate("CSettingsForm", "No confirmation when the meeting manager unmute"));
    DisableTime->setText(QCoreApplication::translate("CSettingsForm", "DisableTime"));

    label_camera->setText(QCoreApplication::translate("CSettingsForm", "Camera"));
    label_video->setText(QCoreApplication::translate("CSettingsForm", "Preview"));
    m_pChkBoxEnableHightFrameRate->setText(
        QCoreApplication::translate("CSettingsForm", "Enable high frame rate video"));
    lblEnableHighrate->setText(QCoreApplication::translate(
        "CSettingsForm", "If checked, the high frame rate 25fps is preferred in video transfer."));
    m_pChkBoxEnable1080p->setText(QCoreApplication::translate("CSettingsForm", "Support 1080p"));
    m_pChkBoxHardEncode->setText(QCoreApplication::translate("CSettingsForm", "Enable hard encode"));
    m_pChkBoxHardDecode->setText(QCoreApplication::translate("CSettingsForm", "Enable hard decode"));
    m_pChkBoxMirrorMyVideo->setText(QCoreApplication::translate("CSettingsForm", "Mirror my video"));
    label_renderType->setText(QCoreApplication::translate("CSettingsForm", "Render Type"));
    m_pLblRenderTypeRebootPrompt->setText(
        QCoreApplication::translate("CSettingsForm", "It needs to restart to switch the render type."));
    m_pBtnRenderOpenGL->setText(QCoreApplication::translate("CSettingsForm", "OpenGL"));
    m_pBtnRenderOpenGLES->setText(QCoreApplication::translate("CSettingsForm", "OpenGL ES"));
    m_pBtnRenderQImage->setText(QCoreApplication::translate("CSettingsForm", "QImage"));
    m_pBtnRenderD3D12->setText(QCoreApplication::translate("CSettingsForm", "Direct3D12"));
    label_Participants->setText(
        QCoreApplication::translate("CSettingsForm", "The maximum displayed participants in gallery mode"));
    // Plain numbers are the same in every language and skip the translation lookup. They are
    // captions only: the stored maximum is matched to a radio by its group id and not by this
    // text.
    m_pRdoBox9Participants->setText(QStringLiteral("9"));
    m_pRdoBox16Participants->setText(QStringLiteral("16"));
    m_pRdoBox25Participants->setText(QStringLiteral("25"));
    m_pRdoBox30Participants->setText(QStringLiteral("30"));

    lblMic->setText(QCoreApplication::translate("CSettingsForm", "Microphone"));
    lblInputVolume->setText(QCoreApplication::translate("CSettingsForm", "Input volume"));
    lblAudioCodingGain->setText(QCoreApplication::translate("CSettingsForm", "Audio coding gain"));
    lblSpeaker->setText(QCoreApplication::translate("CSettingsForm", "Speaker"));
    btnPlayTestSound->setText(QCoreApplication::translate("CSettingsForm", "Test"));
    lblPlayTestSoundTip->setText(QCoreApplication::translate("CSettingsForm", "Click to play a test sound."));
    m_pChkBoxHowlingSuppression->setText(QCoreApplication::translate("CSettingsForm", "Howling suppression"));
    m_plblHowlingSuppression->setText(
        QCoreApplication::translate("CSettingsForm", "Suppresses the howling of a microphone placed near a speaker."));
    label_deviceAudioBuildInprocess->setText(
        QCoreApplication::translate("CSettingsForm", "Device built-in audio processing"));
    m_pLblNoiseSuppressionTitle->setText(QCoreApplication::translate("CSettingsForm", "Noise reduction"));
    m_pRdoBoxNoiseSuppressionOff->setText(QCoreApplication::translate("CSettingsForm", "Off"));
    m_pLblNoiseSuppressionOffTip->setText(QCoreApplication::translate(
        "CSettingsForm", "Music mode which suitable for sound quality sensitive scenarios."));
    m_pRdoBoxNoiseSuppressionOn->setText(QCoreApplication::translate("CSettingsForm", "On"));
    m_pLblNoiseSuppressionOnTip->setText(QCoreApplication::translate("CSettingsForm", "Background noise reduction"));
    m_pLblSuppressionLevelTitle->setText(QCoreApplication::translate("CSettingsForm", "Noise reduction level"));
    m_pRdoBoxSuppressionLevelLow->setText(QCoreApplication::translate("CSettingsForm", "Low"));
    m_pLblSuppressionLevelLowTip->setText(
        QCoreApplication::translate("CSettingsForm", "For mild noise, e.g. computer fan."));
    m_pRdoBoxSuppressionLevelMedium->setText(QCoreApplication::translate("CSettingsForm", "Medium"));
    m_pLblSuppressionLevelMediumTip->setText(
        QCoreApplication::translate("CSettingsForm", "For moderate noise, e.g. keyboard tapping."));
    m_pRdoBoxSuppressionLevelHigh->setText(QCoreApplication::translate("CSettingsForm", "High"));
    m_pLblSuppressionLevelHighTip->setText(
        QCoreApplication::translate("CSettingsForm", "For severe noise, e.g. clapping."));
    m_pRdoBoxSuppressionLevelEnhanced->setText(QCoreApplication::translate("CSettingsForm", "Enhanced"));
    m_pLblSuppressionLevelEnhancedTip->setText(
        QCoreApplication::translate("CSettingsForm", "For more complex ambient noise scenarios."));

    label_titleNone->setText(QCoreApplication::translate("CSettingsForm", "No report currently"));
    label_promptNone->setText(QCoreApplication::translate("CSettingsForm", "Please log in to check report"));
    pBt_details->setText(QCoreApplication::translate("CSettingsForm", "View Details"));
    label_promptReport->setText(QCoreApplication::translate("CSettingsForm", "Please make a call to view more data."));
    // Cleared because the advice depends on a report and has no fixed wording.
    m_pLblAdvice->setText(QString());

    label_lineSelectTips->setText(QCoreApplication::translate("CSettingsForm", "Route Select"));
    label_NetworkCheck->setText(QCoreApplication::translate("CSettingsForm", "Network detection"));
    label_NetworkStart->setText(QCoreApplication::translate("CSettingsForm", "Click to start detection"));
    pBt_NetworkStart->setText(QCoreApplication::translate("CSettingsForm", "Start detection"));
    label_NetworkChecking->setText(QCoreApplication::translate("CSettingsForm", "Detecting your network"));
    // The text that the checking page shows until the first progress update.
    label_Networkprogress->setText(QStringLiteral("0%"));
    label_NetworkWait->setText(
        QCoreApplication::translate("CSettingsForm", "It takes a while to detect the network, please be patient."));
    label_NetworkError->setText(QCoreApplication::translate("CSettingsForm", "Network Detection Failed"));
    pBt_NetworkRestart->setText(QCoreApplication::translate("CSettingsForm", "Redetect"));
    pBt_reCheck->setText(QCoreApplication::translate("CSettingsForm", "Redetect"));

    lblProxyTitle->setText(QCoreApplication::translate("CSettingsForm", "SOCKET 5 proxy settings"));
    lblIPAddress->setText(QCoreApplication::translate("CSettingsForm", "IP Address"));
    // The placeholders tell the user which inputs may stay empty: address and port are marked as
    // required, user name and password as optional. They are hints and do not check anything.
    lineEditIP->setPlaceholderText(QCoreApplication::translate("CSettingsForm", "Required"));
    lblPort->setText(QCoreApplication::translate("CSettingsForm", "Port"));
    lineEditPort->setPlaceholderText(QCoreApplication::translate("CSettingsForm", "Required"));
    lblusername->setText(QCoreApplication::translate("CSettingsForm", "Username"));
    lineEditUsername->setPlaceholderText(QCoreApplication::translate("CSettingsForm", "Optional"));
    lblPassword->setText(QCoreApplication::translate("CSettingsForm", "Password"));
    lineEditPassword->setPlaceholderText(QCoreApplication::translate("CSettingsForm", "Optional"));
    btnOpenproxy->setText(QCoreApplication::translate("CSettingsForm", "Enable proxy"));
    lblOpenproxy->setText(QCoreApplication::translate(
        "CSettingsForm", "After modifying the proxy settings,  please restart the app for changes to take effect."));

    lblSiteName->setText(QCoreApplication::translate("CSettingsForm", "Display Mode"));
    lblSize->setText(QCoreApplication::translate("CSettingsForm", "Font size"));
    lblPosition->setText(QCoreApplication::translate("CSettingsForm", "Display Position"));
    lblColor->setText(QCoreApplication::translate("CSettingsForm", "Fore/Background"));
    lblTransparence->setText(QCoreApplication::translate("CSettingsForm", "Transparency"));

    label_video_beta->setText(QCoreApplication::translate("CSettingsForm", "Preview"));
    label_beautifyface->setText(QCoreApplication::translate("CSettingsForm", "Beautify"));
    label_enhancebrightness->setText(QCoreApplication::translate("CSettingsForm", "Brightness"));
    lblVirtualBackgrounds->setText(QCoreApplication::translate("CSettingsForm", "Virtual Backgrounds"));

    label_ORX->setText(QCoreApplication::translate("CSettingsForm", "PROD_NAME"));
    m_pBtnCheckUpdate->setText(QCoreApplication::translate("CSettingsForm", "Check for Updates"));
    btnUploadDiagnosis->setText(QCoreApplication::translate("CSettingsForm", "Feedback"));
    // This label is meant for a picture, so it gets no caption.
    m_pLblAboutBottomImage->setText(QString());
    m_pLblServiceAgreement->setText(QCoreApplication::translate("CSettingsForm", "Service Agreement"));
    m_pLblAnd->setText(QCoreApplication::translate("CSettingsForm", "and"));
    m_pLblPrivacyPolicy->setText(QCoreApplication::translate("CSettingsForm", "Privacy Policy"));
    label_copyright->setText(QCoreApplication::translate("CSettingsForm", "COPYRIGHT_FULL_STRING"));
}

} // namespace Ui

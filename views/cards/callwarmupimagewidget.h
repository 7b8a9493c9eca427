#pragma once

#include "views/base/cbasescalewgt.h"
#include "views/base/cscalelayoutrecorder.h"
#include "views/cards/cwarmupinfowidget.h"
#include "zvsdk/zvcontentrecords.h"
#include "zvsdk/zvcallrecords.h"

#include <QPointer>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;

namespace zv_app {
namespace views {

// Covers the video area while the user waits in a webinar that has not begun: the meeting's name, start time and
// meeting ID with a Copy button, Hung Up, and Share when the meeting may be shared, which opens the share window
// with an invitation text built from the engine's sharing information.
class CallWarmupImageWidget : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit CallWarmupImageWidget(QWidget *parent = nullptr);
    ~CallWarmupImageWidget() override;

    void onGetConferenceInfo(const zv::engine::ZVConferenceSharingInfo &info);
    void setShareButtonVisible(bool visible);
    void updateQss(double scale);

    // The invitation text Share hands to the share window.
    static QString buildShareText(const zv::engine::ZVConferenceSharingInfo &info);

    QString meetingId() const { return m_strMeetingId; }
    const zv::engine::ZVConferenceSharingInfo &conferenceSharingInfo() const { return m_conferenceSharingInfo; }
    CWarmupInfoWidget *warmupInfoWidget() const { return m_pWarmupInfoWidget; }
    QPushButton *shareButton() const { return m_pBtnShare; }
    QPushButton *hangUpButton() const { return m_pBtnHungUp; }
    QPushButton *copyButton() const { return m_pBtnCopy; }
    QLabel *nameLabel() const { return m_pLblName; }
    QLabel *startTimeLabel() const { return m_pLblStartTimeValue; }
    QLabel *meetingIdLabel() const { return m_pLblMeetingIdValue; }
    QWidget *durationRow() const { return m_pWgtDuration; }

signals:
    void sigHangUp();

protected slots:
    void slotOnHangUpBtnClicked();
    void slotCopy();
    void slotShare();
    void slotOnLanguageChanged();
    void slotHosterInfo(zv::engine::ZVHosterInfo info);
    void slotOnConferenceSharingInfo();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    void updateConferenceInfo();

    CScaleLayoutRecorder m_scaleRecorder;
    zv::engine::ZVConferenceSharingInfo m_conferenceSharingInfo;
    QString m_strMeetingId;
    QPointer<CWarmupInfoWidget> m_pWarmupInfoWidget;
    double m_dScale = 1.0;

    QLabel *m_pLblTitle = nullptr;
    QLabel *m_pLblName = nullptr;
    QLabel *m_pLblStartTime = nullptr;
    QLabel *m_pLblStartTimeValue = nullptr;
    QWidget *m_pWgtDuration = nullptr;
    QLabel *m_pLblDuration = nullptr;
    QLabel *m_pLblDurationValue = nullptr;
    QLabel *m_pLblMeetingId = nullptr;
    QLabel *m_pLblMeetingIdValue = nullptr;
    QPushButton *m_pBtnCopy = nullptr;
    QPushButton *m_pBtnHungUp = nullptr;
    QPushButton *m_pBtnShare = nullptr;
    QHBoxLayout *m_pButtonsLayout = nullptr;
    QSpacerItem *m_pShareSpacer = nullptr;
};

} // namespace views
} // namespace zv_app

#pragma once

#include "views/meeting/overlays/cmessageoverlaywidget.h"

#include "zvsdk/zvstatsrecords.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace zv_app {
namespace views {

// What the self-rendered layout manager lays over its video besides the bars: the conference's message banner
// and the live captions. It creates the banner when the conference switches one on and deletes it when it is
// switched off or the call ends, re-parents the caption overlay to the manager when captions arrive, and keeps
// both placed over the manager (above the toolbar while that is shown) as it moves, resizes, shows and hides.
class CMeetingOverlays : public QObject
{
    Q_OBJECT
public:
    CMeetingOverlays(QWidget *manager, QWidget *toolbar);
    ~CMeetingOverlays() override;

    // The manager moved or resized.
    void updatePositions();
    void onManagerShown();
    void onManagerHidden();
    // The call ended: the captions close and the banner goes.
    void onCallEnded();

    CMessageOverlayWidget *banner() const { return m_pMessageOverlay; }
    // The height kept free at the bottom of the manager for the toolbar while it is shown.
    int captionBottomOffset() const;

public slots:
    void slotOnMessageOverlay(zv::engine::ZVMessageOverlay msg);
    void slotShowOCRMessage();
    void slotHideOCRMessage();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateCaptionPosition();
    void deleteBanner();

    QPointer<QWidget> m_pManager;
    QPointer<QWidget> m_pToolbar;
    QPointer<CMessageOverlayWidget> m_pMessageOverlay;
};

} // namespace views
} // namespace zv_app

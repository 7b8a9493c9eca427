#pragma once

#include "views/base/cbasescaledlg.h"
#include "views/meeting/overlays/ocrtextitem.h"

#include "kxsdk/kxrecords.h"

#include <QMutex>
#include <QRegion>
#include <QStringList>
#include <QVector>

class QFontMetrics;
class QPainter;
class QTimer;

namespace zv_app {
namespace views {

// Live captions over the lower part of the meeting window: what the participants say as the engines recognise it
// (originals) and its translation, at most two speakers per list. The local user's speech comes from the
// conference engine and is also sent to the others as caption messages; the others' captions arrive from the
// messaging engine. Each entry shows for 4 s (translations 8 s) after its last update; when both lists are empty
// the overlay hides itself. One instance per process, re-parented by the layout manager to the meeting window.
class OCRTextDlg : public CBaseScaleDlg
{
    Q_OBJECT
public:
    explicit OCRTextDlg(QWidget *parent = nullptr);
    ~OCRTextDlg() override;

    // The process's overlay, created without a parent on first use; existingInstance() never creates it.
    static OCRTextDlg *instance();
    static OCRTextDlg *existingInstance();

    // Connects the three caption sources; later calls do nothing.
    void initialize();
    void showPrompt();
    void closePrompt();
    void updatePosition();
    void hideIfActive();
    void showIfActive();
    bool isActive() const;

    QVector<OCRTextItem> originals() const;
    QVector<OCRTextItem> translations() const;

    static OCRTextItem makeOcrTextItem(const QString &key, const QString &name, const QString &text, bool isFinal,
                                       bool translated);
    // Merges an entry into a list: an entry of the same speaker is updated, a new speaker pushes out the oldest
    // of two.
    static void mergeOcrTextItem(QVector<OCRTextItem> &list, const OCRTextItem &item);
    // Breaks a caption into lines no wider than avail; "&" starts a new line.
    static QStringList wrapText(const QString &text, const QFontMetrics &metrics, int avail);
    // The JSON of a caption message as the others receive it.
    static QByteArray captionJson(const QString &text, bool translated, bool isFinal);
    // The key under which the local user's captions merge.
    static QString localKey();

    int m_nBottomOffset = 0;

signals:
    void signalShowOCRMessage();
    void signalHideOCRMessage();

public slots:
    // One ageing step of 50 ms.
    void slot_timeout();

protected slots:
    void sloteventAudioOcrText(QByteArray byteData, bool bLS, bool is_remote);
    void sloteventAudioOcrTrans(QByteArray byteData, bool is_remote);
    void sloteventOcrMessageReceiveData(kx::engine::KXMessageBody &message);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QRegion m_paintedRegion;
    void addOcrMessageData(const OCRTextItem &item);
    void addOcrMessageData_tr(const OCRTextItem &item);
    int drawList(QPainter &painter, const QVector<OCRTextItem> &items, bool translated, int bottom);
    // Cuts the window to what the last paint filled (Linux desktops, where the see-through parts would be black
    // without a compositor).
    void applyPaintedMask();
    int measureBlock(int lines, bool oldest, bool newest) const;
    bool joined() const;
    void sendCaption(const QString &text, bool translated, bool isFinal);

    QVector<OCRTextItem> m_vecOcrMessages;
    mutable QMutex m_mutexOcr;
    QVector<OCRTextItem> m_vecOcrMessagesTr;
    mutable QMutex m_mutexOcrTr;
    QTimer *m_pTimer = nullptr;
    bool m_bInitialized = false;
};

} // namespace views
} // namespace zv_app

#pragma once

#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"

#include <QString>
#include <QVector>

class QLabel;

namespace zv_app {
namespace views {

class CCheckInItemListview;

// The small window beside the check-in room that lists the people already checked in, with their check-in time.
class CCheckInInfoWidget : public CBaseScaleDlg
{
    Q_OBJECT
public:
    struct Record
    {
        QString name;
        QString time; // local "hh:mm"
    };

    explicit CCheckInInfoWidget(QWidget *parent = nullptr);
    ~CCheckInInfoWidget() override;

    // The records of a check-in list text, in order; ok is false when the text is no JSON. Only people whose user
    // id is a whole number of 0 or more count as checked in.
    static QVector<Record> parseCheckInList(const QByteArray &text, bool *ok);
    void updateCheckInListData();

    CCheckInItemListview *listView() const { return m_pListView; }
    QLabel *titleLabel() const { return m_pTitle; }

private slots:
    void slot_dataRefresh();

protected:
    void onScreenChanged() override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void setupUi();

    CScaleLayoutRecorder m_scaleRecorder;
    QLabel *m_pTitle = nullptr;
    CCheckInItemListview *m_pListView = nullptr;
};

} // namespace views
} // namespace zv_app

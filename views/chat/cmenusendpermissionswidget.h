#pragma once

#include "views/base/cbasescalewgt.h"

#include <QVector>

#include <functional>

class QCheckBox;
class QLabel;

namespace zv_app {
namespace views {

// The host's chat permission menu: a column of check boxes under a caption, the current choice checked; a click
// on another entry reports it and hides the menu. An ordinary meeting has one group of entries; the webinar
// mode (CWebinarMenuSendPermissionsWidget) has one group for panelists and one for attendees.
class CMenuSendPermissionsWidget : public CBaseScaleWgt
{
    Q_OBJECT
public:
    CMenuSendPermissionsWidget(int current, double scale, QWidget *parent = nullptr);

    // The meeting entry standing for a permission value, null for an unknown value.
    QCheckBox *entry(int value) const;

signals:
    void signal_clicked_allallowed();
    void signal_clicked_onlypublic();
    void signal_clicked_alldisabled();

public slots:
    void slot_clicked_allallowed();
    void slot_clicked_onlypublic();
    void slot_clicked_alldisabled();
    virtual void slotOnLanguageChanged();

protected:
    enum class Mode { Meeting, Webinar };
    // The groups of the webinar mode; the meeting has only the first.
    enum Group { FirstGroup = 0, SecondGroup = 1 };
    // The permission values the engine uses for a group.
    static constexpr int kAllDisabled = 0;
    static constexpr int kAllAllowed = 1;
    static constexpr int kOnlyPublic = 2;
    static constexpr int kOnlyWithHost = 3;
    static constexpr int kAllPanelists = 4;

    // The window and its style sheet; the caller adds the captions and entries, then calls finishEntries.
    CMenuSendPermissionsWidget(Mode mode, double scale, QWidget *parent);

    QLabel *addCaption(const char *name);
    // An entry for a permission value. With chosen given, a click on it, unless it is the current choice, calls
    // chosen and hides the menu.
    QCheckBox *addEntry(const char *name, Group group, int value, const std::function<void()> &chosen = {});
    QCheckBox *entryOf(Group group, int value) const;
    // Checks the current choice of each group, sets the texts and follows the language from now on.
    void finishEntries(int currentFirst, int currentSecond);

    void paintEvent(QPaintEvent *event) override;

    // False for a click on the current choice, which stays checked; otherwise hides the menu.
    bool choose(QCheckBox *box);

private:
    struct Entry
    {
        QCheckBox *box;
        Group group;
        int value;
    };

    QVector<Entry> m_entries;
    QLabel *m_des = nullptr;
};

} // namespace views
} // namespace zv_app

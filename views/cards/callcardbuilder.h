#pragma once

#include <QList>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
class SinAnimationWidget;

namespace zv_app {
namespace views {

// The call cards (invitation, waiting, person to person) are one column of centred parts: the caller's picture,
// texts, the sound wave and a row of round buttons. This builds the parts they share, so that the cards keep one
// look. Names are the object names the cards' style sheets and tests use.
class CallCardBuilder
{
public:
    // A row with the caller's round picture, 128 x 128, in its middle.
    static QLabel *addPictureRow(QVBoxLayout *column, QWidget *parent, const char *rowName, const char *labelName);
    // The wave between its fixed gaps: 96 above, 32 below.
    static SinAnimationWidget *addWave(QVBoxLayout *column, QWidget *parent);
    // A row of round 96 x 96 buttons in the middle, buttonGap apart, in the order of buttonNames.
    static QList<QPushButton *> addButtonRow(QVBoxLayout *column, QWidget *parent, const char *rowName,
                                             const QList<const char *> &buttonNames, int buttonGap = 0);
};

} // namespace views
} // namespace zv_app

#pragma once

#include "views/base/cbasescalewgt.h"
#include "views/base/cscalelayoutrecorder.h"

#include <QColor>
#include <QVector>

class QFrame;
class QLabel;
class QPushButton;
class ColorButton;

namespace zv_app {
namespace views {

// The pen and highlighter picker: eight colour swatches and four thickness bars, with a palette and a set of
// widths for each of the two pens.
class ColorWidget : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit ColorWidget(QWidget *parent = nullptr);
    ~ColorWidget() override;

    QColor getColor() const { return m_bNitePen ? m_niteColor : m_penColor; }
    ushort getSize() const { return m_bNitePen ? m_niteWidth : m_penWidth; }
    bool isNitePen() const { return m_bNitePen; }
    void setNitePen(bool nite);
    void resetDefault();

    // The palettes in swatch order (black, white, blue, green, yellow, orange, red, purple) and the widths.
    static const QVector<QColor> &penPalette();
    static const QVector<QColor> &nitePenPalette();
    static const QVector<ushort> &penWidths();
    static const QVector<ushort> &nitePenWidths();

    ColorButton *swatch(int index) const { return m_swatches.value(index); }
    QPushButton *sizeBar(int index) const { return m_sizeBars.value(index); }
    int selectedSwatch() const;
    int selectedSize() const { return m_nSelectedSize; }

signals:
    void changeColor();
    void changeSize();

protected slots:
    void onClickedBlackColor();
    void onClickedWhiteColor();
    void onClickedBlueColor();
    void onClickedGreenColor();
    void onClickedYellowColor();
    void onClickedOrangleColor();
    void onClickedRedColor();
    void onClickedPurpleColor();
    void onButtonSize1Clicked();
    void onButtonSize2Clicked();
    void onButtonSize3Clicked();
    void onButtonSize4Clicked();
    void slotOnLanguageChanged();

protected:
    void onScreenChanged() override;
    void showEvent(QShowEvent *event) override;

private:
    void chooseColor(int index);
    void chooseSize(int index);
    void markColor(int index);
    void markSize(int index);
    // Shows the stored colour and width as selected without reporting them again: re-emitting on every show
    // would switch the owner's tool back to the pen while another tool is in use.
    void updateSelected();

    QFrame *m_pBgFrame = nullptr;
    QLabel *m_pLabel = nullptr;
    QVector<ColorButton *> m_swatches;
    QVector<QPushButton *> m_sizeBars;
    CScaleLayoutRecorder m_recorder;
    ushort m_penWidth = 3;
    ushort m_niteWidth = 4;
    QColor m_penColor = QColor(0x00, 0x00, 0x00);
    QColor m_niteColor = QColor(0xff, 0xfc, 0x00);
    bool m_bNitePen = false;
    int m_nSelectedSize = -1;
};

} // namespace views
} // namespace zv_app

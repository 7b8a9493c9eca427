#pragma once

#include "views/base/cbasescalewgt.h"
#include "views/base/cscalelayoutrecorder.h"

class QFrame;
class ColorButton;

namespace zv_app {
namespace views {

// The board picker over a shared screen: black, white or see-through behind the annotation.
class SelectBgColorWidget : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit SelectBgColorWidget(QWidget *parent = nullptr);

    void resetClearBg();
    QString getCurrentBg() const { return m_currentBg; }
    // The background that lets the shared screen show through.
    static QString clearBackground();
    ColorButton *swatch(int index) const;

signals:
    void changeDrawBg(QString color);

public slots:
    void selectBlackBg();
    void selectWhiteBg();
    void selectClearBg();

protected:
    void onScreenChanged() override;

private:
    void choose(ColorButton *button, const QString &color);

    QFrame *m_pBgFrame = nullptr;
    ColorButton *m_pBlack = nullptr;
    ColorButton *m_pWhite = nullptr;
    ColorButton *m_pClear = nullptr;
    CScaleLayoutRecorder m_recorder;
    QString m_currentBg = clearBackground();
};

} // namespace views
} // namespace zv_app

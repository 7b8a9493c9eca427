#pragma once

#include "views/base/cscalelayoutrecorder.h"

#include <QWidget>

class QMovie;

namespace Ui {
class CWebBrowserLoadingForm;
}

namespace zv_app {
namespace views {

// The overlay shown over a web host while its page loads: an animation and "Trying to load...".
class CWebBrowserLoadingForm : public QWidget
{
    Q_OBJECT
public:
    explicit CWebBrowserLoadingForm(QWidget *parent = nullptr);
    ~CWebBrowserLoadingForm() override;

    void updateScale(double scale);
    void setText(const QString &text);
    QString text() const;
    QSize animationSize() const;
    QString textStyle() const;

private slots:
    void movieFrameChanged(int frame);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    Ui::CWebBrowserLoadingForm *m_pUi;
    QMovie *m_pMovie = nullptr;
    CScaleLayoutRecorder m_layoutRecorder;
};

} // namespace views
} // namespace zv_app

#pragma once

#include "views/base/cscalelayoutrecorder.h"

#include <QWidget>

namespace Ui {
class CWebBrowserLoadFailedForm;
}

class QPushButton;

namespace zv_app {
namespace views {

// The overlay shown over a web host whose page failed to load: a picture, a message and a Reload button.
class CWebBrowserLoadFailedForm : public QWidget
{
    Q_OBJECT
public:
    explicit CWebBrowserLoadFailedForm(QWidget *parent = nullptr);
    ~CWebBrowserLoadFailedForm() override;

    void updateScale(double scale);
    void retranslate();
    QPushButton *reloadButton() const;
    QString messageStyle() const;

signals:
    void signal_reload();

private slots:
    void slotOnReload();

private:
    Ui::CWebBrowserLoadFailedForm *m_pUi;
    CScaleLayoutRecorder m_layoutRecorder;
    const QString m_qstrButtonStyle;
};

} // namespace views
} // namespace zv_app

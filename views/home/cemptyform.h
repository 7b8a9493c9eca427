#pragma once

#include <QWidget>

namespace Ui {
class CEmptyForm;
}

namespace zv_app {
namespace views {

// An empty placeholder page.
class CEmptyForm : public QWidget
{
    Q_OBJECT
public:
    explicit CEmptyForm(QWidget *parent = nullptr);
    ~CEmptyForm() override;

private:
    Ui::CEmptyForm *ui;
};

} // namespace views
} // namespace zv_app

/*
 * Shows a page built entirely from its generated form, which the destructor frees itself.
 */
#include "views/home/cemptyform.h"

#include "ui_cemptyform.h"

namespace zv_app {
namespace views {

CEmptyForm::CEmptyForm(QWidget *parent)
    : QWidget(parent),
      ui(new Ui::CEmptyForm)
{
    ui->setupUi(this);
}

CEmptyForm::~CEmptyForm()
{
    delete ui;
}

} // namespace views
} // namespace zv_app

#pragma once

#include <QString>
#include <QWidget>

#include <qrencode.h>

// Paints a QR code of a text: black modules on white inside a 5-pixel quiet margin, stretched to the widget's size.
// A text no QR version can hold leaves no symbol, and then nothing is painted at all.
class QrcodeGenerate : public QWidget
{
    Q_OBJECT
public:
    explicit QrcodeGenerate(QWidget *parent = nullptr);
    ~QrcodeGenerate() override;

    void setString(const QString &text);
    QString string() const { return m_text; }
    // The symbol's width in modules, 0 when there is none.
    int symbolWidth() const;
    // Whether the module at (row, column) is dark; false outside the symbol.
    bool isDark(int row, int column) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QRcode *m_pQrcode = nullptr;
};

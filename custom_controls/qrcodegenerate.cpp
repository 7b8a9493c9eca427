/*
 * Encodes a text into a QR symbol that the widget owns, then paints it module by module. setString
 * frees the old symbol before encoding, and a failed encoding leaves a null pointer that the
 * readers check for.
 */
#include "custom_controls/qrcodegenerate.h"

#include <QDebug>
#include <QPainter>

#include <qrencode.h>

QrcodeGenerate::QrcodeGenerate(QWidget *parent)
    : QWidget(parent)
{
}

QrcodeGenerate::~QrcodeGenerate()
{
    if (m_pQrcode)
        QRcode_free(m_pQrcode);
}

void QrcodeGenerate::setString(const QString &text)
{
    m_text = text;
    if (m_pQrcode) {
        QRcode_free(m_pQrcode);
        m_pQrcode = nullptr;
    }
    const QByteArray utf8 = text.toUtf8();
    // Byte mode keeps every UTF-8 byte as it is; version 1 lets the library pick the smallest version that fits.
    m_pQrcode = QRcode_encodeString(utf8.constData(), 1, QR_ECLEVEL_L, QR_MODE_8, 1);
    if (!m_pQrcode)
        qWarning() << "QR code not encoded, text length:" << utf8.size();
    update();
}

int QrcodeGenerate::symbolWidth() const
{
    return m_pQrcode ? m_pQrcode->width : 0;
}

bool QrcodeGenerate::isDark(int row, int column) const
{
    const int n = symbolWidth();
    // Without a symbol n is 0, so this test rejects every index and the null pointer is never
    // read.
    if (row < 0 || column < 0 || row >= n || column >= n)
        return false;
    // Bit 0 holds the colour; libqrencode uses the higher bits for the module's role.
    return (m_pQrcode->data[row * n + column] & 0x01) != 0;
}

void QrcodeGenerate::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (!m_pQrcode)
        return;
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(rect());
    const int n = m_pQrcode->width > 0 ? m_pQrcode->width : 1;
    // Takes 5 pixels off both sides: a 220-pixel widget with 21 modules gives 210 / 21 = 10 pixels
    // each.
    const double moduleWidth = (width() - 10) / static_cast<double>(n);
    const double moduleHeight = (height() - 10) / static_cast<double>(n);
    painter.setBrush(Qt::black);
    for (int i = 0; i < m_pQrcode->width; ++i) {
        for (int j = 0; j < m_pQrcode->width; ++j) {
            if (m_pQrcode->data[i * m_pQrcode->width + j] & 0x01)
                painter.drawRect(QRectF(5 + j * moduleWidth, 5 + i * moduleHeight, moduleWidth, moduleHeight));
        }
    }
}

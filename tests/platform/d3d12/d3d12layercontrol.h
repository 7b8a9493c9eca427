#pragma once

// Test access to our Direct3D 12 layer: points the client's loader at the built layer (or a stand-in library) and
// reaches the layer's test controls (failure injection, presented images, misuse messages).

#include "platform/d3d12/d3d12lite.h"
#include "platform/d3d12support.h"

#include <QImage>
#include <QString>
#include <QtTest>

#include <dlfcn.h>

namespace qv_test {

class D3D12LayerControl
{
public:
    static QString binPath(const QString &file) { return qEnvironmentVariable("QV_BIN_DIR") + QLatin1Char('/') + file; }
    static QString layerPath() { return binPath(QStringLiteral("libd3d12lite.so")); }

    D3D12LayerControl()
    {
        zv_app::platform::setD3D12LibraryPathsForTesting({layerPath(), layerPath()});
        m_handle = dlopen(QFile::encodeName(layerPath()).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!m_handle)
            qFatal("cannot load %s: %s", qPrintable(layerPath()), dlerror());
        m_fail = reinterpret_cast<d3d12lite::PFN_D3D12LITE_FAIL_CALL>(dlsym(m_handle, "d3d12lite_fail_call"));
        m_read = reinterpret_cast<d3d12lite::PFN_D3D12LITE_READ_PRESENTED>(dlsym(m_handle, "d3d12lite_read_presented"));
        m_take = reinterpret_cast<d3d12lite::PFN_D3D12LITE_TAKE_MISUSE>(dlsym(m_handle, "d3d12lite_take_misuse"));
        takeMisuse();
    }
    ~D3D12LayerControl()
    {
        failCall(nullptr, 0, 0, 0);
        zv_app::platform::setD3D12LibraryPathsForTesting({});
        dlclose(m_handle);
    }
    D3D12LayerControl(const D3D12LayerControl &) = delete;
    D3D12LayerControl &operator=(const D3D12LayerControl &) = delete;

    void *handle() const { return m_handle; }
    template <class F>
    F entry(const char *name) const
    {
        return reinterpret_cast<F>(dlsym(m_handle, name));
    }

    void failCall(const char *method, unsigned skip, unsigned times, d3d12lite::HRESULT hr)
    {
        m_fail(method, skip, times, hr);
    }

    // The misuse messages since the last call.
    QString takeMisuse()
    {
        QByteArray text(65536, 0);
        m_take(text.data(), text.size());
        return QString::fromUtf8(text.constData());
    }

    // The last image presented to the window and how many were presented.
    QImage presented(d3d12lite::HWND window, quint64 *count = nullptr) const
    {
        d3d12lite::UINT w = 0, h = 0;
        const quint64 n = m_read(window, nullptr, 0, &w, &h);
        if (count)
            *count = n;
        if (n == 0)
            return QImage();
        QImage image(int(w), int(h), QImage::Format_RGBA8888);
        m_read(window, image.bits(), size_t(image.sizeInBytes()), &w, &h);
        return image;
    }

private:
    void *m_handle = nullptr;
    d3d12lite::PFN_D3D12LITE_FAIL_CALL m_fail = nullptr;
    d3d12lite::PFN_D3D12LITE_READ_PRESENTED m_read = nullptr;
    d3d12lite::PFN_D3D12LITE_TAKE_MISUSE m_take = nullptr;
};

// Whether two colours differ by at most `tolerance` in every channel.
inline bool nearColor(QRgb actual, QRgb expected, int tolerance = 1)
{
    return qAbs(qRed(actual) - qRed(expected)) <= tolerance && qAbs(qGreen(actual) - qGreen(expected)) <= tolerance &&
           qAbs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

inline QString rgbText(QRgb c)
{
    return QStringLiteral("(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

} // namespace qv_test

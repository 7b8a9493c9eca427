/*
 * Drives the software Direct3D 12 and DXGI layer through its entry points and checks results,
 * refusals and the misuse text it records. Qt Test calls init() and cleanup() around each test
 * function and each data row, so a row may remove the device or leave the list unusable without
 * touching the next one. Work goes from m_list through executeAndCheck() to m_queue. Tests then
 * read m_layer->takeMisuse(), because calls that return nothing can report a fault only there or
 * through a later call. The probe test at the end runs the program's own support check against
 * chosen library paths and forced failures.
 */
#include "platform/d3d12/d3d12layercontrol.h"
#include "platform/d3d12/d3d12liteshaders.h"
#include "platform/d3d12support.h"

#include "support/logcapture.h"

#include <QtTest>

using namespace d3d12lite;
using qv_test::D3D12LayerControl;

namespace {

// Owns one COM reference and releases it on scope exit, so a failed QCOMPARE, which returns early,
// leaks nothing. Copying is deleted because two Refs holding the same pointer would release one
// reference twice.
template <class T>
struct Ref
{
    T *p = nullptr;
    Ref() = default;
    Ref(const Ref &) = delete;
    Ref &operator=(const Ref &) = delete;
    ~Ref() { reset(); }
    // Clearing p after Release makes a second call harmless; cleanup() relies on that, since the
    // destructor runs reset() again later.
    void reset()
    {
        if (p)
            p->Release();
        p = nullptr;
    }
    // There is no null check, so the Ref must have been filled by a creation call that succeeded.
    T *operator->() const { return p; }
    // Hands out the raw slot for IID_PPV_ARGS and does not release what it holds, so use it on an
    // empty Ref only: a pointer already there would be overwritten and its reference lost.
    T **out() { return &p; }
};

// Describes a single-mip, single-sample 2D texture. Width is 64-bit and height 32-bit, as in the
// API structure, hence the differing casts at the call sites.
D3D12_RESOURCE_DESC textureDesc(UINT64 w, UINT h, DXGI_FORMAT format = DXGI_FORMAT_R8_UNORM)
{
    D3D12_RESOURCE_DESC d{};
    d.Dimension = D3D12_RESOURCE_DIMENSION_TEXTURE2D;
    d.Width = w;
    d.Height = h;
    d.DepthOrArraySize = 1;
    d.MipLevels = 1;
    d.Format = format;
    d.SampleDesc = {1, 0};
    return d;
}

// A buffer is described as a one-row resource whose width is its size in bytes. Direct3D 12
// requires height, depth, mip count and sample count of 1, an unknown format (left at zero here)
// and the row-major layout.
D3D12_RESOURCE_DESC bufferDesc(UINT64 size)
{
    D3D12_RESOURCE_DESC d{};
    d.Dimension = D3D12_RESOURCE_DIMENSION_BUFFER;
    d.Width = size;
    d.Height = 1;
    d.DepthOrArraySize = 1;
    d.MipLevels = 1;
    d.SampleDesc = {1, 0};
    d.Layout = D3D12_TEXTURE_LAYOUT_ROW_MAJOR;
    return d;
}

// Textures in these tests live here. The heap is not visible to the CPU, which is why mapping such
// a texture is one of the misuse rows.
const D3D12_HEAP_PROPERTIES kDefaultHeap{D3D12_HEAP_TYPE_DEFAULT, D3D12_CPU_PAGE_PROPERTY_UNKNOWN,
                                         D3D12_MEMORY_POOL_UNKNOWN, 1, 1};
// CPU-writable heap for the copy sources; resources on it are created in GENERIC_READ, the state
// Direct3D 12 demands for upload heaps.
const D3D12_HEAP_PROPERTIES kUploadHeap{D3D12_HEAP_TYPE_UPLOAD, D3D12_CPU_PAGE_PROPERTY_UNKNOWN,
                                        D3D12_MEMORY_POOL_UNKNOWN, 1, 1};

} // namespace

// Holds the objects that all tests share. They are rebuilt for each run, so a test may assume an
// idle queue and a list that is open for recording.
class TstD3D12Lite : public QObject
{
    Q_OBJECT
private:
    // Declared first so that it is destroyed last: members go in reverse order, which matches
    // cleanup() and keeps the layer until the objects made through it are released.
    std::unique_ptr<D3D12LayerControl> m_layer;
    Ref<ID3D12Device4> m_device;
    Ref<ID3D12CommandQueue> m_queue;
    Ref<ID3D12CommandAllocator> m_allocator;
    Ref<ID3D12GraphicsCommandList> m_list;

    // Closes the list, compares the result and submits it. A failed comparison returns from this
    // helper alone: nothing is submitted, but the calling test carries on. The list is left
    // closed, so it needs a Reset before more recording.
    void executeAndCheck(HRESULT expectedClose)
    {
        QCOMPARE(m_list->Close(), expectedClose);
        ID3D12CommandList *lists[] = {m_list.p};
        m_queue->ExecuteCommandLists(1, lists);
    }

private slots:
    // Builds from the bottom up, as each object needs the one before: entry point, device, queue,
    // allocator, list.
    void init()
    {
        m_layer = std::make_unique<D3D12LayerControl>();
        auto create = m_layer->entry<PFN_D3D12_CREATE_DEVICE>("D3D12CreateDevice");
        QCOMPARE(create(nullptr, D3D_FEATURE_LEVEL_12_1, IID_PPV_ARGS(m_device.out())), S_OK);
        D3D12_COMMAND_QUEUE_DESC qd{D3D12_COMMAND_LIST_TYPE_DIRECT, 0, D3D12_COMMAND_QUEUE_FLAG_NONE, 0};
        QCOMPARE(m_device->CreateCommandQueue(&qd, IID_PPV_ARGS(m_queue.out())), S_OK);
        QCOMPARE(m_device->CreateCommandAllocator(D3D12_COMMAND_LIST_TYPE_DIRECT, IID_PPV_ARGS(m_allocator.out())),
                 S_OK);
        // CreateCommandList returns a list that is already recording, so tests record at once
        // without a Reset. The allocator must outlive that recording.
        QCOMPARE(m_device->CreateCommandList(0, D3D12_COMMAND_LIST_TYPE_DIRECT, m_allocator.p, nullptr,
                                             IID_PPV_ARGS(m_list.out())),
                 S_OK);
    }

    // Releases in the reverse order of creation, with the layer last because the Release calls
    // above it still run the layer's code.
    void cleanup()
    {
        m_list.reset();
        m_allocator.reset();
        m_queue.reset();
        m_device.reset();
        m_layer.reset();
    }

    void featureLevelsAndInterfaces()
    {
        auto create = m_layer->entry<PFN_D3D12_CREATE_DEVICE>("D3D12CreateDevice");
        // With a null output pointer the call only asks whether a device could be made, and
        // success is then S_FALSE instead of S_OK. An unsupported level or interface must still be
        // an error, as the next lines check.
        QCOMPARE(create(nullptr, D3D_FEATURE_LEVEL_12_1, ID3D12Device4::kIid, nullptr), S_FALSE);
        QCOMPARE(create(nullptr, D3D_FEATURE_LEVEL_11_0, ID3D12Device4::kIid, nullptr), S_FALSE);
        // The cast makes a level numbered above 12_1, which the layer must refuse and not round
        // down to one it has.
        QCOMPARE(create(nullptr, static_cast<D3D_FEATURE_LEVEL>(0xc200), ID3D12Device4::kIid, nullptr), E_INVALIDARG);
        QCOMPARE(create(nullptr, D3D_FEATURE_LEVEL_12_1, ID3D12Resource::kIid, nullptr), E_NOINTERFACE);
        // A device answers for what it is and refuses what it is not.
        Ref<IDXGIFactory6> notADevice;
        QCOMPARE(m_device->QueryInterface(IID_PPV_ARGS(notADevice.out())), E_NOINTERFACE);
        // A refused query must leave the output null; otherwise the Ref would release a pointer it
        // never owned.
        QVERIFY(!notADevice.p);
        // DXGI: one adapter, a software one.
        Ref<IDXGIFactory5> f5;
        Ref<IDXGIFactory6> f6;
        Ref<IDXGIAdapter1> adapter, second;
        auto factory = m_layer->entry<PFN_CREATE_DXGI_FACTORY2>("CreateDXGIFactory2");
        QCOMPARE(factory(0, IID_PPV_ARGS(f5.out())), S_OK);
        // The factory is asked for as version 5 and then queried for version 6, so one object has
        // to answer to both interfaces.
        QCOMPARE(f5->QueryInterface(IID_PPV_ARGS(f6.out())), S_OK);
        QCOMPARE(f6->EnumAdapterByGpuPreference(0, DXGI_GPU_PREFERENCE_HIGH_PERFORMANCE, IID_PPV_ARGS(adapter.out())),
                 S_OK);
        // Index 1 is past the only adapter. DXGI_ERROR_NOT_FOUND is what ends a caller's
        // enumeration loop, so another error code here would break such loops.
        QCOMPARE(f6->EnumAdapterByGpuPreference(1, DXGI_GPU_PREFERENCE_HIGH_PERFORMANCE, IID_PPV_ARGS(second.out())),
                 DXGI_ERROR_NOT_FOUND);
        DXGI_ADAPTER_DESC1 desc{};
        QCOMPARE(adapter->GetDesc1(&desc), S_OK);
        QVERIFY(desc.Flags & DXGI_ADAPTER_FLAG_SOFTWARE);
    }

    // Expected pitch is the row size rounded up to a multiple of 256. Expected total is pitch *
    // (height - 1) + row size, as the last row is not padded. For RGBA 100x2 a row is 100 * 4 =
    // 400 bytes, the pitch 512 and the total 512 + 400 = 912.
    void footprints_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("pitch");
        QTest::addColumn<qulonglong>("total");
        QTest::newRow("Y 1280x720: pitch already aligned")
            << int(DXGI_FORMAT_R8_UNORM) << 1280 << 720 << 1280 << qulonglong(1280ull * 719 + 1280);
        QTest::newRow("U 640x360: pitch to 768")
            << int(DXGI_FORMAT_R8_UNORM) << 640 << 360 << 768 << qulonglong(768ull * 359 + 640);
        // With one row the padding drops out completely: the pitch is 256, yet the total is 256 *
        // 0 + 1 = 1 byte.
        QTest::newRow("1x1") << int(DXGI_FORMAT_R8_UNORM) << 1 << 1 << 256 << qulonglong(1);
        QTest::newRow("odd chroma 683x1") << int(DXGI_FORMAT_R8_UNORM) << 683 << 1 << 768 << qulonglong(683);
        QTest::newRow("RGBA 100x2") << int(DXGI_FORMAT_R8G8B8A8_UNORM) << 100 << 2 << 512 << qulonglong(512 + 400);
    }

    void footprints()
    {
        QFETCH(int, format);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, pitch);
        QFETCH(qulonglong, total);
        const D3D12_RESOURCE_DESC desc = textureDesc(UINT64(width), UINT(height), DXGI_FORMAT(format));
        D3D12_PLACED_SUBRESOURCE_FOOTPRINT layout{};
        UINT rows = 0;
        UINT64 rowSize = 0, totalBytes = 0;
        // The fourth argument is the base offset. It is 0 here, so the layout must start at 0.
        m_device->GetCopyableFootprints(&desc, 0, 1, 0, &layout, &rows, &rowSize, &totalBytes);
        QCOMPARE(int(layout.Footprint.RowPitch), pitch);
        QCOMPARE(layout.Offset, UINT64(0));
        QCOMPARE(int(rows), height);
        QCOMPARE(qulonglong(totalBytes), total);
        // Placement of a second footprint after the first is aligned to 512 bytes.
        m_device->GetCopyableFootprints(&desc, 0, 1, 1, &layout, nullptr, nullptr, nullptr);
        // A base offset of 1 is enough to push the start to the next multiple of 512.
        QCOMPARE(layout.Offset, UINT64(512));
    }

    // Probes both sides of the 16384 limit in width, the limit itself in height, and a zero width.
    // HRESULTs are stored as int, so the test casts the actual result as well.
    void textureSizeLimits_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("result");
        QTest::newRow("16384 wide") << 16384 << 2 << int(S_OK);
        QTest::newRow("16384 high") << 2 << 16384 << int(S_OK);
        QTest::newRow("16385 wide") << 16385 << 2 << int(E_INVALIDARG);
        // A 1080-row picture stretched to a 1600x100 cell needs 1080 * 1600 / 100 = 17280 columns,
        // more than 16384.
        QTest::newRow("17280 wide (1080p in a 1600x100 cell)") << 17280 << 1080 << int(E_INVALIDARG);
        QTest::newRow("zero") << 0 << 2 << int(E_INVALIDARG);
    }

    void textureSizeLimits()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, result);
        const D3D12_RESOURCE_DESC desc = textureDesc(UINT64(width), UINT(height));
        Ref<ID3D12Resource> texture;
        QCOMPARE(int(m_device->CreateCommittedResource(&kDefaultHeap, D3D12_HEAP_FLAG_NONE, &desc,
                                                       D3D12_RESOURCE_STATE_COPY_DEST, nullptr,
                                                       IID_PPV_ARGS(texture.out()))),
                 result);
        // Success and a returned object must go together; a refused size leaves the Ref empty.
        QCOMPARE(texture.p != nullptr, result == S_OK);
    }

    // A copy inside bounds lands where it should; a copy that would run past the buffer or the texture removes
    // the device instead of touching memory, and everything after it reports the removal.
    void copiesAreBoundsChecked()
    {
        const D3D12_RESOURCE_DESC tdesc = textureDesc(300, 4);
        Ref<ID3D12Resource> texture, upload, small;
        QCOMPARE(m_device->CreateCommittedResource(&kDefaultHeap, D3D12_HEAP_FLAG_NONE, &tdesc,
                                                   D3D12_RESOURCE_STATE_COPY_DEST, nullptr,
                                                   IID_PPV_ARGS(texture.out())),
                 S_OK);
        D3D12_PLACED_SUBRESOURCE_FOOTPRINT fp{};
        UINT64 total = 0;
        // For 300x4 at one byte per texel the pitch is 512, so total is 512 * 3 + 300 = 1836
        // bytes.
        m_device->GetCopyableFootprints(&tdesc, 0, 1, 0, &fp, nullptr, nullptr, &total);
        const D3D12_RESOURCE_DESC bdesc = bufferDesc(total);
        QCOMPARE(m_device->CreateCommittedResource(&kUploadHeap, D3D12_HEAP_FLAG_NONE, &bdesc,
                                                   D3D12_RESOURCE_STATE_GENERIC_READ, nullptr,
                                                   IID_PPV_ARGS(upload.out())),
                 S_OK);
        // Holds 1835 bytes, so only the last texel of the last row falls outside. This catches a
        // check that is off by one or that looks at whole rows only.
        const D3D12_RESOURCE_DESC sdesc = bufferDesc(total - 1);
        QCOMPARE(m_device->CreateCommittedResource(&kUploadHeap, D3D12_HEAP_FLAG_NONE, &sdesc,
                                                   D3D12_RESOURCE_STATE_GENERIC_READ, nullptr,
                                                   IID_PPV_ARGS(small.out())),
                 S_OK);
        void *data = nullptr;
        QCOMPARE(upload->Map(0, nullptr, &data), S_OK);
        memset(data, 7, total);
        // The destination is addressed by subresource index, left at 0 by the braces, while the
        // source needs the footprint to say how rows lie in the buffer.
        D3D12_TEXTURE_COPY_LOCATION dst{};
        dst.pResource = texture.p;
        dst.Type = D3D12_TEXTURE_COPY_TYPE_SUBRESOURCE_INDEX;
        D3D12_TEXTURE_COPY_LOCATION src{};
        src.pResource = upload.p;
        src.Type = D3D12_TEXTURE_COPY_TYPE_PLACED_FOOTPRINT;
        src.PlacedFootprint = fp;
        m_list->CopyTextureRegion(&dst, 0, 0, 0, &src, nullptr);
        executeAndCheck(S_OK);
        QCOMPARE(m_layer->takeMisuse(), QString());

        // Allocator first, then list: the list must be closed and its old commands done with
        // before their memory is reused. executeAndCheck() has closed it.
        QCOMPARE(m_allocator->Reset(), S_OK);
        QCOMPARE(m_list->Reset(m_allocator.p, nullptr), S_OK);
        src.pResource = small.p; // one byte short of the footprint
        m_list->CopyTextureRegion(&dst, 0, 0, 0, &src, nullptr);
        // Close still succeeds: the bad copy shows up in the misuse text and the removed device,
        // not in the result of recording.
        executeAndCheck(S_OK);
        // Read straight after submission without waiting on a fence, so the test counts on the
        // layer having checked the copy by the time ExecuteCommandLists returns.
        const QString misuse = m_layer->takeMisuse();
        QVERIFY2(misuse.contains(QStringLiteral("does not fit the %1-byte buffer").arg(total - 1)), qPrintable(misuse));
        Ref<ID3D12Fence> fence;
        QCOMPARE(m_device->CreateFence(0, D3D12_FENCE_FLAG_NONE, IID_PPV_ARGS(fence.out())), S_OK);
        QCOMPARE(m_queue->Signal(fence.p, 1), DXGI_ERROR_DEVICE_REMOVED);
        // The list is closed at this point, so the error comes from the removed device and not
        // from resetting a list that still records, which gives E_FAIL.
        QCOMPARE(m_list->Reset(m_allocator.p, nullptr), DXGI_ERROR_DEVICE_REMOVED);
    }

    // Misuse a debug layer would catch fails loudly here too.
    void misuseIsReported_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("barrier from the wrong state") << 0 << "the barrier says it is in 0x80";
        QTest::newRow("recording on a closed list") << 1 << "ResourceBarrier recorded on a closed command list";
        QTest::newRow("reset of a recording list") << 2 << "Reset of a list that is still recording";
        QTest::newRow("executing an open list") << 3 << "the list was not closed";
        QTest::newRow("map of a default-heap texture") << 4 << "only subresource 0 of an upload-heap resource";
    }

    void misuseIsReported()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        const D3D12_RESOURCE_DESC tdesc = textureDesc(16, 16);
        Ref<ID3D12Resource> texture;
        QCOMPARE(m_device->CreateCommittedResource(&kDefaultHeap, D3D12_HEAP_FLAG_NONE, &tdesc,
                                                   D3D12_RESOURCE_STATE_COPY_DEST, nullptr,
                                                   IID_PPV_ARGS(texture.out())),
                 S_OK);
        D3D12_RESOURCE_BARRIER b{};
        // The fields are resource, subresource, state before, state after. The claimed earlier
        // state is PIXEL_SHADER_RESOURCE, 0x80 in the expected message, while the texture was
        // created in COPY_DEST.
        b.Transition = {texture.p, D3D12_RESOURCE_BARRIER_ALL_SUBRESOURCES, D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE,
                        D3D12_RESOURCE_STATE_COPY_DEST};
        ID3D12CommandList *lists[] = {m_list.p};
        void *data = nullptr;
        switch (kind) {
        case 0:
            m_list->ResourceBarrier(1, &b); // the texture is in COPY_DEST, not PIXEL_SHADER_RESOURCE
            executeAndCheck(S_OK);
            break;
        case 1:
            QCOMPARE(m_list->Close(), S_OK);
            m_list->ResourceBarrier(1, &b);
            // ResourceBarrier returns nothing, so the error is held back and comes out of the next
            // Close.
            QCOMPARE(m_list->Close(), E_FAIL);
            break;
        case 2:
            // init() left the list open, so no set-up is needed to reset it while recording.
            QCOMPARE(m_list->Reset(m_allocator.p, nullptr), E_FAIL);
            break;
        case 3:
            // Submits directly, as executeAndCheck() would close the list first and hide the
            // misuse. The call has no result, so the recorded text is the only evidence.
            m_queue->ExecuteCommandLists(1, lists);
            break;
        case 4:
            QCOMPARE(texture->Map(0, nullptr, &data), E_INVALIDARG);
            QVERIFY(!data);
            break;
        }
        const QString misuse = m_layer->takeMisuse();
        QVERIFY2(misuse.contains(message), qPrintable(misuse));
    }

    // Rows show how a source is matched: spacing, line ends and comments do not count, but the
    // target and each number do.
    void compilerKnowsOnlyItsPrograms_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<bool>("accepted");
        const QByteArray cellPs(shaders::kCellPixelShader);
        QTest::newRow("cell pixel program") << cellPs << QByteArray("PSMain") << QByteArray("ps_5_0") << true;
        // The replacements work on a copy, as QByteArray::replace changes the array in place and
        // cellPs is shared by other rows.
        QTest::newRow("same program, other spacing and a comment")
            << QByteArray("// BT.709\n") + QByteArray(cellPs).replace("    ", "\t").replace("\n", "\r\n")
            << QByteArray("PSMain") << QByteArray("ps_5_0") << true;
        QTest::newRow("main vertex program")
            << QByteArray(shaders::kMainVertexShader) << QByteArray("VSMain") << QByteArray("vs_5_0") << true;
        QTest::newRow("wrong target") << cellPs << QByteArray("PSMain") << QByteArray("vs_5_0") << false;
        // Depends on "1.792" being in the shader text. If that coefficient changes, the replace
        // does nothing, the source is accepted and this row fails.
        QTest::newRow("a changed coefficient")
            << QByteArray(cellPs).replace("1.792", "1.793") << QByteArray("PSMain") << QByteArray("ps_5_0") << false;
        QTest::newRow("any other program") << QByteArray("float4 main() : SV_TARGET { return 1; }")
                                           << QByteArray("main") << QByteArray("ps_5_0") << false;
    }

    void compilerKnowsOnlyItsPrograms()
    {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, entry);
        QFETCH(QByteArray, target);
        QFETCH(bool, accepted);
        auto compile = m_layer->entry<PFN_D3D_COMPILE>("D3DCompile");
        Ref<ID3DBlob> code, errors;
        const HRESULT hr = compile(source.constData(), size_t(source.size()), nullptr, nullptr, nullptr,
                                   entry.constData(), target.constData(), 0, 0, code.out(), errors.out());
        QCOMPARE(SUCCEEDED(hr), accepted);
        // Exactly one of the two blobs comes back: code on success, errors on failure.
        QCOMPARE(code.p != nullptr, accepted);
        QCOMPARE(errors.p != nullptr, !accepted);
    }

    // The start-up probe: supported only when the layer loads, has its entry points and makes a 12.1 device.
    void probe_data()
    {
        QTest::addColumn<QString>("d3d12");
        QTest::addColumn<QString>("dxgi");
        QTest::addColumn<QByteArray>("failCall");
        QTest::addColumn<bool>("supported");
        QTest::addColumn<QString>("line");
        const QString layer = D3D12LayerControl::layerPath();
        const QString empty = D3D12LayerControl::binPath(QStringLiteral("libd3d12lite_stub_empty.so"));
        const QString device = D3D12LayerControl::binPath(QStringLiteral("libd3d12lite_stub_device.so"));
        QTest::newRow("layer") << layer << layer << QByteArray() << true
                               << "Direct3D 12 feature level 12.1 device: available";
        QTest::newRow("no library") << D3D12LayerControl::binPath("missing.so") << layer << QByteArray() << false
                                    << "Failed to load d3d12.dll!";
        QTest::newRow("no D3D12CreateDevice")
            << empty << layer << QByteArray() << false << "Failed to get D3D12CreateDevice function!";
        QTest::newRow("no dxgi library") << layer << D3D12LayerControl::binPath("missing.so") << QByteArray() << false
                                         << "Failed to load dxgi.dll!";
        QTest::newRow("no CreateDXGIFactory2")
            << layer << device << QByteArray() << false << "Failed to get CreateDXGIFactory2 function!";
        QTest::newRow("factory fails") << layer << layer << QByteArray("CreateDXGIFactory2") << false
                                       << "CreateDXGIFactory2 Failed";
        QTest::newRow("device fails") << layer << layer << QByteArray("D3D12CreateDevice") << false
                                      << "Direct3D 12 feature level 12.1 device: not available";
    }

    void probe()
    {
        QFETCH(QString, d3d12);
        QFETCH(QString, dxgi);
        QFETCH(QByteArray, failCall);
        QFETCH(bool, supported);
        QFETCH(QString, line);
        // Paths must be set before the probe call below, and each row sets both, so nothing
        // carries over from the row before.
        zv_app::platform::setD3D12LibraryPathsForTesting({d3d12, dxgi});
        // Armed only now, after init() has made its own device, so the forced failure hits the
        // probe and not the set-up.
        if (!failCall.isEmpty())
            m_layer->failCall(failCall.constData(), 0, 0, E_FAIL);
        // Capture has to start before the probe runs, or its lines would be missed.
        qv_test::LogCapture log;
        QCOMPARE(zv_app::platform::isD3D12Supported(), supported);
        QVERIFY2(log.contains(line), qPrintable(log.lines().join('\n')));
        // The summary line must appear in all rows, even when the probe stopped early at a library
        // or entry point.
        QCOMPARE(log.contains(QStringLiteral("Direct3D 12 feature level 12.1 device:")), true);
    }
};

QTEST_GUILESS_MAIN(TstD3D12Lite)
#include "tst_d3d12lite.moc"

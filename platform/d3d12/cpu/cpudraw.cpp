/*
 * Software version of a triangle draw: it checks the bound state, runs a fixed vertex transform on
 * the CPU and writes shaded pixels straight into the render target's bytes. drawInstanced resolves
 * descriptor tables to a matrix and textures, gathers what shading needs in a Raster, projects the
 * vertices to pixels and hands triangles one by one to rasterise. That culls, orders and bounds
 * each triangle, then calls shadeRows directly or, for large ones, through ShadingPool in bands of
 * rows. Bands read the same Raster and write separate rows, so pixel writes need no lock. Each
 * triangle is finished before the next starts, which keeps the drawing order where triangles
 * overlap.
 */
#ifdef QV_D3D12_LAYER_BUILD

#include "platform/d3d12/cpu/cpuobjects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace d3d12lite {
namespace cpu {

namespace {

struct Vec4
{
    float v[4];
};

// View of texel bytes owned elsewhere. Rows are read as tightly packed, so texel (x, y) starts at
// byte (y * width + x) * texel.
struct Texture
{
    const uint8_t *bytes = nullptr;
    int width = 0;
    int height = 0;
    int texel = 1; // bytes per texel
};

// The defaults, linear and clamped, stay in force when the root signature has no static sampler at
// register 0.
struct Sampler
{
    bool linear = true;
    D3D12_TEXTURE_ADDRESS_MODE addressU = D3D12_TEXTURE_ADDRESS_MODE_CLAMP;
    D3D12_TEXTURE_ADDRESS_MODE addressV = D3D12_TEXTURE_ADDRESS_MODE_CLAMP;
    float border[4] = {0, 0, 0, 0};
};

// Maps a texel coordinate by the address mode; -1 means "outside, use the border colour".
inline int address(int i, int size, D3D12_TEXTURE_ADDRESS_MODE mode)
{
    if (i >= 0 && i < size)
        return i;
    switch (mode) {
    case D3D12_TEXTURE_ADDRESS_MODE_CLAMP:
        return i < 0 ? 0 : size - 1;
    case D3D12_TEXTURE_ADDRESS_MODE_WRAP:
        // The second step brings C++'s negative remainders back into range: with i = -1 and size =
        // 4, -1 % 4 is -1, and (-1 + 4) % 4 gives 3.
        return ((i % size) + size) % size;
    default:
        return -1;
    }
}

inline float fetch(const Texture &t, const Sampler &s, int x, int y, int channel)
{
    const int ax = address(x, t.width, s.addressU);
    const int ay = address(y, t.height, s.addressV);
    // The border test comes before the channel test, so outside texels return the border colour
    // even for channels the texture doesn't store.
    if (ax < 0 || ay < 0)
        return s.border[channel];
    // Channels missing from the texel read as 0 for colour and 1 for alpha, so a one-byte texture
    // samples as (r, 0, 0, 1).
    if (channel >= t.texel)
        return channel == 3 ? 1.0f : 0.0f;
    return t.bytes[(size_t(ay) * t.width + ax) * t.texel + channel] * (1.0f / 255.0f);
}

// Where a linear sample falls: the upper-left texel and the weights towards its neighbours.
struct Footprint
{
    int x0, y0;
    float ax, ay;
};

// Texel centres lie at half coordinates, hence the shift by 0.5. With width 4, u = 0.5 gives x =
// 1.5, so x0 = 1 and ax = 0.5, midway between texels 1 and 2. At u = 0, x0 is -1, and the address
// mode decides what the left neighbour is.
inline Footprint footprint(const Texture &t, float u, float v)
{
    const float x = u * t.width - 0.5f;
    const float y = v * t.height - 0.5f;
    const float fx0 = std::floor(x);
    const float fy0 = std::floor(y);
    return {int(fx0), int(fy0), x - fx0, y - fy0};
}

inline float bilinear(const Texture &t, const Sampler &s, const Footprint &f, int channel)
{
    // The channel test belongs here because the direct reads below index by channel, whereas fetch
    // supplies a default for one that isn't stored.
    if (f.x0 >= 0 && f.y0 >= 0 && f.x0 + 1 < t.width && f.y0 + 1 < t.height && channel < t.texel) {
        // All four texels inside: no addressing needed.
        const uint8_t *p = t.bytes + (size_t(f.y0) * t.width + f.x0) * t.texel + channel;
        const size_t row = size_t(t.width) * t.texel;
        const float top = p[0] + (float(p[t.texel]) - p[0]) * f.ax;
        const float bottom = p[row] + (float(p[row + t.texel]) - p[row]) * f.ax;
        return (top + (bottom - top) * f.ay) * (1.0f / 255.0f);
    }
    // Slow path for footprints that touch an edge: each of the four texels is addressed
    // separately, so clamp, wrap and border can differ per neighbour.
    const float top = fetch(t, s, f.x0, f.y0, channel) * (1 - f.ax) + fetch(t, s, f.x0 + 1, f.y0, channel) * f.ax;
    const float bottom =
        fetch(t, s, f.x0, f.y0 + 1, channel) * (1 - f.ax) + fetch(t, s, f.x0 + 1, f.y0 + 1, channel) * f.ax;
    return top * (1 - f.ay) + bottom * f.ay;
}

inline float sample(const Texture &t, const Sampler &s, float u, float v, int channel)
{
    // Nearest sampling takes the texel containing the point, without the half-texel shift. At u =
    // 1 the index equals the width, which is already outside and goes through the address mode.
    if (!s.linear)
        return fetch(t, s, int(std::floor(u * t.width)), int(std::floor(v * t.height)), channel);
    return bilinear(t, s, footprint(t, u, v), channel);
}

inline uint8_t unorm8(float value)
{
    // Written as a negated comparison so that NaN also ends up as 0 instead of reaching the
    // integer conversion.
    if (!(value > 0.0f))
        return 0;
    if (value >= 1.0f)
        return 255;
    // Adding 0.5 before truncation rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
    return static_cast<uint8_t>(value * 255.0f + 0.5f);
}

// Position in target pixels with y downwards, after the viewport transform. w isn't kept, so u and
// v vary linearly across the triangle on screen.
struct ScreenVertex
{
    float x, y, u, v;
};

// Everything one draw shares between its triangles and bands. It is filled once before shading and
// then passed as const; only the bytes behind target change.
struct Raster
{
    uint8_t *target;
    int targetWidth;
    int left, top, right, bottom; // pixel bounds (right, bottom exclusive)
    // Selects the shading in shadeRows: CellPixel reads three planes, anything else copies
    // textures[0].
    Program program;
    Texture textures[3];
    Sampler sampler;
    // Bit c lets byte c of a pixel be written; bytes whose bit is clear keep their old value.
    UINT8 writeMask;
};

// Edge function of (a, b) at p; positive on the inner side of a clockwise triangle (y downwards).
inline float edge(const ScreenVertex &a, const ScreenVertex &b, float px, float py)
{
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// Top-left fill rule for a clockwise triangle in y-down screen space.
inline bool topLeft(const ScreenVertex &a, const ScreenVertex &b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return (dy == 0 && dx > 0) || dy < 0;
}

// Expects a clockwise triangle with positive area and a row and column range inside the target;
// rasterise arranges both. Pixels are tested at their centres.
void shadeRows(const Raster &r, const ScreenVertex tri[3], float area, int rowBegin, int rowEnd, int colBegin,
               int colEnd)
{
    const bool tl0 = topLeft(tri[1], tri[2]);
    const bool tl1 = topLeft(tri[2], tri[0]);
    const bool tl2 = topLeft(tri[0], tri[1]);
    const float invArea = 1.0f / area;
    // Edge functions and texture coordinates are affine in x: step them along the row.
    const float e0dx = -(tri[2].y - tri[1].y);
    const float e1dx = -(tri[0].y - tri[2].y);
    const float e2dx = -(tri[1].y - tri[0].y);
    for (int y = rowBegin; y < rowEnd; ++y) {
        const float py = y + 0.5f;
        const float px0 = colBegin + 0.5f;
        // The weights start afresh on each row, so rounding from the stepping can't build up
        // beyond one row, and a row gives the same result whichever band it falls in.
        float w0 = edge(tri[1], tri[2], px0, py);
        float w1 = edge(tri[2], tri[0], px0, py);
        float w2 = edge(tri[0], tri[1], px0, py);
        uint8_t *p = r.target + (size_t(y) * r.targetWidth + colBegin) * 4;
        for (int x = colBegin; x < colEnd; ++x, w0 += e0dx, w1 += e1dx, w2 += e2dx, p += 4) {
            if (w0 < 0 || w1 < 0 || w2 < 0 || (w0 == 0 && !tl0) || (w1 == 0 && !tl1) || (w2 == 0 && !tl2))
                continue;
            // The three edge values add up to the triangle's area, so scaling by its inverse gives
            // weights that sum to 1, apart from rounding.
            const float b0 = w0 * invArea, b1 = w1 * invArea, b2 = w2 * invArea;
            const float u = b0 * tri[0].u + b1 * tri[1].u + b2 * tri[2].u;
            const float v = b0 * tri[0].v + b1 * tri[1].v + b2 * tri[2].v;
            float out[4];
            if (r.program == Program::CellPixel) {
                // BT.709, limited range, from the red channel of each plane.
                float yy, uu, vv;
                // Sharing needs equal sizes because a footprint is in texel units of its texture.
                // The luma plane may have another size and gets its own.
                if (r.sampler.linear && r.textures[1].width == r.textures[2].width &&
                    r.textures[1].height == r.textures[2].height) {
                    // U and V have one size: one footprint serves both.
                    const Footprint chroma = footprint(r.textures[1], u, v);
                    yy = bilinear(r.textures[0], r.sampler, footprint(r.textures[0], u, v), 0) - 0.0627f;
                    uu = bilinear(r.textures[1], r.sampler, chroma, 0) - 0.5f;
                    vv = bilinear(r.textures[2], r.sampler, chroma, 0) - 0.5f;
                } else {
                    yy = sample(r.textures[0], r.sampler, u, v, 0) - 0.0627f;
                    uu = sample(r.textures[1], r.sampler, u, v, 0) - 0.5f;
                    vv = sample(r.textures[2], r.sampler, u, v, 0) - 0.5f;
                }
                // The offset taken from yy is video black, 16/255. With uu and vv at 0, a luma
                // byte of 235 gives (0.9216 - 0.0627) * 1.164 = 0.9997, which unorm8 rounds to
                // 255. Results outside 0..1 are clamped there too.
                out[0] = 1.164f * yy + 1.792f * vv;
                out[1] = 1.164f * yy - 0.213f * uu - 0.534f * vv;
                out[2] = 1.164f * yy + 2.114f * uu;
                out[3] = 1.0f;
            } else {
                for (int c = 0; c < 4; ++c)
                    out[c] = sample(r.textures[0], r.sampler, u, v, c);
            }
            for (int c = 0; c < 4; ++c)
                if (r.writeMask & (1u << c))
                    p[c] = unorm8(out[c]);
        }
    }
}

// A few threads kept for the life of the library that shade bands of large triangles, as a GPU would spread them.
class ShadingPool
{
public:
    static ShadingPool &instance()
    {
        static ShadingPool pool;
        return pool;
    }
    // Counts the calling thread too, since run makes it work alongside the pool.
    unsigned size() const { return unsigned(m_threads.size()) + 1; }

    // Runs job(band) for band 0..bands-1, on the pool and the calling thread, and returns when all are done.
    void run(unsigned bands, const std::function<void(unsigned)> &job)
    {
        // Held for the whole run, because the job fields below describe a single job. A job must
        // therefore not call run itself.
        std::lock_guard<std::mutex> one(m_runMutex); // one draw at a time shares the pool
        std::unique_lock<std::mutex> lock(m_mutex);
        // Only the address is stored. That is enough because run doesn't return until the last
        // band has finished, so the caller's function outlives its use.
        m_job = &job;
        m_next = 0;
        m_bands = bands;
        m_pending = bands;
        // The new number tells waiting workers that there is work, and tells late ones that the
        // job they woke for is over.
        ++m_generation;
        m_wake.notify_all();
        lock.unlock();
        // m_generation can be read here without m_mutex: only run changes it, and m_runMutex keeps
        // other calls out.
        work(m_generation);
        lock.lock();
        m_done.wait(lock, [this] { return m_pending == 0; });
        m_job = nullptr;
    }

private:
    ShadingPool()
    {
        // hardware_concurrency may return 0, which counts as 1. The loop starts at 1 since the
        // caller is one of the n threads; with n = 1 there are no workers and run does every band
        // itself.
        const unsigned n = std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
        for (unsigned i = 1; i < n; ++i)
            m_threads.emplace_back([this] { loop(); });
    }
    ~ShadingPool()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Set under the mutex so that a worker between testing its condition and going to
            // sleep can't miss the wake-up.
            m_stop = true;
        }
        m_wake.notify_all();
        for (std::thread &t : m_threads)
            t.join();
    }
    void loop()
    {
        // Last generation this worker has served. If it sleeps through a whole job nothing is
        // lost, as the other threads have taken those bands.
        uint64_t seen = 0;
        std::unique_lock<std::mutex> lock(m_mutex);
        while (true) {
            m_wake.wait(lock, [&] { return m_stop || m_generation != seen; });
            if (m_stop)
                return;
            seen = m_generation;
            lock.unlock();
            work(seen);
            lock.lock();
        }
    }
    // Takes bands until none are left. The lock covers only the bookkeeping, and the band itself
    // runs unlocked so that others can proceed.
    void work(uint64_t generation)
    {
        while (true) {
            unsigned band;
            const std::function<void(unsigned)> *job;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Without the generation test, a worker that woke for a finished job could take
                // bands from the next one under its old number.
                if (generation != m_generation || m_next >= m_bands)
                    return;
                band = m_next++;
                job = m_job;
            }
            (*job)(band);
            std::lock_guard<std::mutex> lock(m_mutex);
            // m_next counts bands handed out, m_pending those not yet finished. Waiting on
            // m_pending is what makes run wait for bands still being shaded by other threads.
            if (--m_pending == 0)
                m_done.notify_all();
        }
    }

    // Lock order is m_runMutex first, then m_mutex. The latter guards the job fields and m_stop.
    std::mutex m_runMutex;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::vector<std::thread> m_threads;
    const std::function<void(unsigned)> *m_job = nullptr;
    uint64_t m_generation = 0;
    unsigned m_next = 0;
    unsigned m_bands = 0;
    unsigned m_pending = 0;
    bool m_stop = false;
};

// May reorder tri, so the caller must pass a copy it no longer needs in the original order.
void rasterise(const Raster &r, ScreenVertex tri[3], D3D12_CULL_MODE cull, bool frontCounterClockwise)
{
    float area = edge(tri[0], tri[1], tri[2].x, tri[2].y);
    // A degenerate triangle covers nothing, and its area would be a zero divisor in shadeRows.
    if (area == 0)
        return;
    const bool clockwise = area > 0;
    // With frontCounterClockwise false, clockwise triangles face front; with it true, the others
    // do. This uses the winding as submitted, so it must come before the swap below.
    const bool front = clockwise != frontCounterClockwise;
    if ((cull == D3D12_CULL_MODE_BACK && !front) || (cull == D3D12_CULL_MODE_FRONT && front))
        return;
    if (!clockwise) {
        // Swapping two vertices reverses the winding and flips the sign of the area, which gives
        // shadeRows the positive clockwise triangle its inside test relies on.
        std::swap(tri[1], tri[2]);
        area = -area;
    }
    const float minX = std::min({tri[0].x, tri[1].x, tri[2].x});
    const float maxX = std::max({tri[0].x, tri[1].x, tri[2].x});
    const float minY = std::min({tri[0].y, tri[1].y, tri[2].y});
    const float maxY = std::max({tri[0].y, tri[1].y, tri[2].y});
    // The box may be slightly larger than the triangle, as the edge tests reject the excess.
    // Clamping to the Raster bounds is what keeps writes inside the target.
    const int x0 = std::max(r.left, int(std::floor(minX)));
    const int x1 = std::min(r.right, int(std::ceil(maxX)) + 1);
    const int y0 = std::max(r.top, int(std::floor(minY)));
    const int y1 = std::min(r.bottom, int(std::ceil(maxY)) + 1);
    if (x0 >= x1 || y0 >= y1)
        return;
    // Large triangles are shaded in bands on the pool.
    const long pixels = long(x1 - x0) * (y1 - y0);
    ShadingPool &pool = ShadingPool::instance();
    // There are up to two bands per thread, so a thread that finishes early can take another, but
    // never more bands than rows.
    const unsigned bands = pixels < 32768 ? 1u : std::min(pool.size() * 2, unsigned(y1 - y0));
    if (bands <= 1) {
        shadeRows(r, tri, area, y0, y1, x0, x1);
        return;
    }
    // Rounded up so that the bands cover every row. For 100 rows and 16 bands the step is 115 / 16
    // = 7: band 14 gets the last rows, 98 and 99, and band 15 would start at 105, so the test in
    // the job skips it.
    const int step = (y1 - y0 + int(bands) - 1) / int(bands);
    pool.run(bands, [&](unsigned band) {
        const int start = y0 + int(band) * step;
        if (start < y1)
            shadeRows(r, tri, area, start, std::min(y1, start + step), x0, x1);
    });
}

} // namespace

// Returns true once all triangles are drawn. Any failed check removes the device with a reason and
// returns false, and since all checks precede the first rasterise call, a rejected draw leaves the
// target untouched.
bool drawInstanced(Device *device, ExecutionState &s, UINT vertexCount, UINT startVertex)
{
    auto fail = [device](const std::string &why) {
        device->remove("DrawInstanced: " + why);
        return false;
    };
    PipelineState *pso = s.pipeline;
    RootSignature *rs = s.rootSignature;
    if (!pso || !rs)
        return fail("no pipeline state or no root signature bound");
    if (pso->rootSignature != rs)
        return fail("the bound root signature is not the pipeline's");
    if (s.topology != D3D_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP && s.topology != D3D_PRIMITIVE_TOPOLOGY_TRIANGLELIST)
        return fail("no triangle topology set");
    if (!s.hasVertexBuffer || !s.hasViewport || !s.hasScissor || !s.hasRenderTarget)
        return fail("vertex buffer, viewport, scissor rectangle and render target must be set");
    Resource *target = s.renderTarget.resource;
    // Liveness is checked before the first access through the pointer, as the state below is read
    // from the resource itself.
    if (!device->isLive(target))
        return fail("the render target was released");
    if (target->state != D3D12_RESOURCE_STATE_RENDER_TARGET)
        return fail("the render target is in state " + std::to_string(target->state) + ", not RENDER_TARGET");

    // Descriptor tables: every parameter of the root signature must have one, inside a bound heap.
    std::map<UINT, const Descriptor *> cbv, srv;
    for (UINT p = 0; p < rs->parameters.size(); ++p) {
        auto table = s.tables.find(p);
        if (table == s.tables.end())
            return fail("root parameter " + std::to_string(p) + " has no descriptor table");
        const DescriptorHeap *heap = nullptr;
        for (const DescriptorHeap *h : s.heaps)
            if (table->second >= h->gpuBase &&
                table->second < h->gpuBase + UINT64(h->desc.NumDescriptors) * kDescriptorIncrement)
                heap = h;
        if (!heap)
            return fail("the table of root parameter " + std::to_string(p) + " is in no heap set on the list");
        // Turns the GPU handle into a slot number. A table three increments past gpuBase with
        // range.offset 2 and k = 1 refers to slot 3 + 2 + 1 = 6.
        const UINT first = UINT((table->second - heap->gpuBase) / kDescriptorIncrement);
        const RootParameter &param = rs->parameters[p];
        for (const RootRange &range : param.ranges) {
            for (UINT k = 0; k < range.count; ++k) {
                const UINT index = first + range.offset + k;
                // Checked for every descriptor of every range, including those the programs don't
                // read.
                if (index >= heap->desc.NumDescriptors)
                    return fail("descriptor table of parameter " + std::to_string(p) + " runs past its heap");
                const Descriptor *d = &heap->descriptors[index];
                const bool pixel = param.visibility == D3D12_SHADER_VISIBILITY_ALL ||
                                   param.visibility == D3D12_SHADER_VISIBILITY_PIXEL;
                const bool vertex = param.visibility == D3D12_SHADER_VISIBILITY_ALL ||
                                    param.visibility == D3D12_SHADER_VISIBILITY_VERTEX;
                if (range.type == D3D12_DESCRIPTOR_RANGE_TYPE_SRV && pixel)
                    srv[range.baseRegister + k] = d;
                if (range.type == D3D12_DESCRIPTOR_RANGE_TYPE_CBV && vertex)
                    cbv[range.baseRegister + k] = d;
            }
        }
    }

    // Vertex program input: the constant-buffer matrix.
    const Descriptor *cb = cbv.count(0) ? cbv[0] : nullptr;
    if (!cb || cb->kind != DescriptorKind::ConstantBuffer || !device->isLive(cb->resource))
        return fail("constant buffer b0 is not a live constant-buffer view");
    UINT64 cbOffset = 0;
    Resource *cbBuffer = device->bufferAt(cb->address, &cbOffset);
    // 64 bytes are the 16 floats copied below; both the buffer's remaining bytes and the view's
    // size must hold them.
    if (!cbBuffer || cbOffset + 64 > cbBuffer->bytes.size() || cb->size < 64)
        return fail("constant buffer b0 is smaller than a 4x4 matrix");
    float stored[16];
    std::memcpy(stored, cbBuffer->bytes.data() + cbOffset, sizeof stored);
    // Always indexed as [row][col], whatever the storage. Row 1, column 3 comes from stored[7] in
    // row-major layout and from stored[13] in column-major.
    float m[4][4];
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            m[row][col] = pso->rowMajor ? stored[row * 4 + col] : stored[col * 4 + row];

    // Vertex fetch.
    UINT64 vbOffset = 0;
    Resource *vb = device->bufferAt(s.vertexBuffer.BufferLocation, &vbOffset);
    const UINT stride = s.vertexBuffer.StrideInBytes;
    // 20 bytes are the five floats read per vertex: x, y, z, u, v. The range is checked twice, the
    // vertices against the view and the view against the resource behind it.
    if (!vb || stride < 20 || UINT64(startVertex + vertexCount) * stride > s.vertexBuffer.SizeInBytes ||
        vbOffset + s.vertexBuffer.SizeInBytes > vb->bytes.size())
        return fail("the vertices lie outside the vertex buffer");
    // A bit test, unlike the equality used for the render target, because read states can be
    // combined in one value.
    if (!(vb->state & D3D12_RESOURCE_STATE_VERTEX_AND_CONSTANT_BUFFER) ||
        !(cbBuffer->state & D3D12_RESOURCE_STATE_VERTEX_AND_CONSTANT_BUFFER))
        return fail("vertex or constant buffer not in a state the vertex stage may read");

    Raster r{};
    r.target = target->bytes.data();
    r.targetWidth = int(target->width());
    // The drawable area is the overlap of target, viewport and scissor, with viewport edges
    // rounded outwards: a left of 10.5 and a width of 100 give columns 10 to 110, so right is 111.
    r.left = std::max({0, int(std::floor(s.viewport.TopLeftX)), s.scissor.left});
    r.top = std::max({0, int(std::floor(s.viewport.TopLeftY)), s.scissor.top});
    r.right = std::min({int(target->width()), int(std::ceil(s.viewport.TopLeftX + s.viewport.Width)), s.scissor.right});
    r.bottom =
        std::min({int(target->height()), int(std::ceil(s.viewport.TopLeftY + s.viewport.Height)), s.scissor.bottom});
    r.program = pso->pixelProgram;
    r.writeMask = pso->writeMask;
    const int textures = pso->pixelProgram == Program::CellPixel ? 3 : 1;
    for (int t = 0; t < textures; ++t) {
        const Descriptor *d = srv.count(t) ? srv[t] : nullptr;
        if (!d || d->kind != DescriptorKind::ShaderResource || !device->isLive(d->resource))
            return fail("texture t" + std::to_string(t) + " is not a live shader-resource view");
        if (!(d->resource->state & D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE))
            return fail("texture t" + std::to_string(t) + " is in state " + std::to_string(d->resource->state) +
                        ", not PIXEL_SHADER_RESOURCE");
        r.textures[t] = {d->resource->bytes.data(), int(d->resource->width()), int(d->resource->height()),
                         int(d->resource->texelBytes())};
    }
    for (const D3D12_STATIC_SAMPLER_DESC &sd : rs->samplers) {
        if (sd.ShaderRegister != 0)
            continue;
        // Only this exact filter counts as linear; every other one is sampled as nearest.
        r.sampler.linear = sd.Filter == D3D12_FILTER_MIN_MAG_MIP_LINEAR;
        r.sampler.addressU = sd.AddressU;
        r.sampler.addressV = sd.AddressV;
        // Opaque white gives (1,1,1,1), transparent black (0,0,0,0), and opaque black (0,0,0,1).
        const float white = sd.BorderColor == D3D12_STATIC_BORDER_COLOR_OPAQUE_WHITE ? 1.0f : 0.0f;
        const float alpha = sd.BorderColor == D3D12_STATIC_BORDER_COLOR_TRANSPARENT_BLACK ? 0.0f : 1.0f;
        r.sampler.border[0] = r.sampler.border[1] = r.sampler.border[2] = white;
        r.sampler.border[3] = alpha;
    }

    // Vertex program: position as a row vector times the matrix; viewport transform.
    std::vector<ScreenVertex> screen;
    // All vertices are projected once up front, so strip triangles reuse the ones they share.
    for (UINT i = 0; i < vertexCount; ++i) {
        float in[5];
        std::memcpy(in, vb->bytes.data() + vbOffset + size_t(startVertex + i) * stride, sizeof in);
        const float pos[4] = {in[0], in[1], in[2], 1.0f};
        float clip[4];
        for (int c = 0; c < 4; ++c)
            clip[c] = pos[0] * m[0][c] + pos[1] * m[1][c] + pos[2] * m[2][c] + pos[3] * m[3][c];
        // The negated comparison rejects NaN as well as zero and negative w, before the divisions
        // below.
        if (!(clip[3] > 0))
            return fail("a vertex lies behind the eye (w <= 0); clipping is not offered");
        const float nx = clip[0] / clip[3];
        const float ny = clip[1] / clip[3];
        // Maps -1..1 to the viewport, flipping y because clip space points up. With TopLeftX = 10
        // and Width = 200, nx = 0 lands at 110; ny = 1 lands on the top edge.
        screen.push_back({s.viewport.TopLeftX + (nx + 1) * 0.5f * s.viewport.Width,
                          s.viewport.TopLeftY + (1 - ny) * 0.5f * s.viewport.Height, in[3], in[4]});
    }
    const bool strip = s.topology == D3D_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP;
    // The test for fewer than 3 keeps the unsigned vertexCount - 2 from wrapping. Four strip
    // vertices make 2 triangles; seven list vertices also make 2, and the last vertex is ignored.
    const UINT triangles = vertexCount < 3 ? 0 : (strip ? vertexCount - 2 : vertexCount / 3);
    for (UINT t = 0; t < triangles; ++t) {
        ScreenVertex tri[3];
        if (strip) {
            // Odd triangles of a strip swap their first two vertices so that all keep one winding.
            tri[0] = screen[t % 2 ? t + 1 : t];
            tri[1] = screen[t % 2 ? t : t + 1];
            tri[2] = screen[t + 2];
        } else {
            tri[0] = screen[t * 3];
            tri[1] = screen[t * 3 + 1];
            tri[2] = screen[t * 3 + 2];
        }
        rasterise(r, tri, pso->cull, pso->frontCounterClockwise);
    }
    return true;
}

} // namespace cpu
} // namespace d3d12lite

#endif // QV_D3D12_LAYER_BUILD

/*
 * Lets a program into the CPU back end and gives tests a handle on it. Device and factory are
 * created here and passed out through handOut, while root signatures and shader sources become
 * private blobs for later pipeline creation. D3DCompile compares the normalised source with a
 * table and writes a small header naming the match, which readProgramBlob checks and reads back.
 * The test controls share one armed failure and one misuse log under a single mutex:
 * injectedFailure is asked at the start of the calls that can be made to fail, and reportMisuse
 * adds to the log until a test takes it.
 */
#ifdef QV_D3D12_LAYER_BUILD

// The library's exported entry points: device and factory creation, root-signature serialisation, the shader
// "compiler", and the test controls.

#include "platform/d3d12/cpu/cpuobjects.h"
#include "platform/d3d12/d3d12liteshaders.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#define QV_D3D12_EXPORT extern "C" __attribute__((visibility("default")))

namespace d3d12lite {
namespace cpu {

namespace {

// Guards the armed failure and the misuse log, so that a method name is not seen with the counts
// or result of another. It is not recursive: reportMisuse and injectedFailure must not be called
// while it is held.
std::mutex g_controlMutex;
// Empty when no failure is armed. There is room for one method at a time.
std::string g_failMethod;
UINT g_failSkip = 0;
UINT g_failTimes = 0; // 0: every call after the skipped ones
HRESULT g_failResult = S_OK;
std::string g_misuse;

// Comments removed and white space collapsed, so that layout does not decide whether a program is recognised.
std::string normalise(const char *source, size_t size)
{
    std::string out;
    bool space = false;
    for (size_t i = 0; i < size && source[i]; ++i) {
        const char c = source[i];
        if (c == '/' && i + 1 < size && source[i + 1] == '/') {
            // Stops on the newline, which the loop's own step then passes over; space is set so
            // that the words on either side stay apart.
            while (i < size && source[i] && source[i] != '\n')
                ++i;
            space = true;
            continue;
        }
        if (c == '/' && i + 1 < size && source[i + 1] == '*') {
            i += 2;
            while (i + 1 < size && source[i] && !(source[i] == '*' && source[i + 1] == '/'))
                ++i;
            ++i;
            space = true;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            space = true;
            continue;
        }
        if (space && !out.empty())
            out += ' ';
        space = false;
        out += c;
    }
    return out;
}

struct KnownProgram
{
    Program program;
    const char *source;
    const char *entry;
    const char *target;
};

// A new program needs a row here and a value in Program. The sources come from the shared shader
// header, so an edit there is followed without a change here.
const KnownProgram kPrograms[] = {
    {Program::CellVertex, shaders::kCellVertexShader, "VSMain", "vs_5_0"},
    {Program::CellPixel, shaders::kCellPixelShader, "PSMain", "ps_5_0"},
    {Program::MainVertex, shaders::kMainVertexShader, "VSMain", "vs_5_0"},
    {Program::MainPixel, shaders::kMainPixelShader, "PSMain", "ps_5_0"},
};

// Appends the four bytes in the machine's own order; on a little-endian machine 1 becomes 01 00 00
// 00.
void write32(std::vector<uint8_t> &out, UINT value)
{
    const auto *p = reinterpret_cast<const uint8_t *>(&value);
    out.insert(out.end(), p, p + 4);
}

} // namespace

void reportMisuse(const std::string &what)
{
    std::fprintf(stderr, "d3d12lite: %s\n", what.c_str());
    std::lock_guard<std::mutex> lock(g_controlMutex);
    // The limit is tested before the message is added, so the last one goes in whole: 65530 bytes
    // and a message of 100 give 65631 with the newline. After that, messages still reach stderr
    // but are not kept.
    if (g_misuse.size() < 65536)
        g_misuse += what + "\n";
}

// The name must match exactly. With skip 2 and times 1, the first two calls pass, the third fails
// and disarms the control, and the fourth passes.
HRESULT injectedFailure(const char *method)
{
    std::lock_guard<std::mutex> lock(g_controlMutex);
    if (g_failMethod.empty() || g_failMethod != method)
        return S_OK;
    if (g_failSkip > 0) {
        --g_failSkip;
        return S_OK;
    }
    const HRESULT result = g_failResult;
    // The first test keeps a count of 0, meaning no end, from being decremented and wrapping
    // round.
    if (g_failTimes > 0 && --g_failTimes == 0)
        g_failMethod.clear();
    return result;
}

// Demands the exact header size, then copies, since the caller's pointer need not be aligned. The
// header is also filled when the magic is wrong, so its contents count only if the result is true.
bool readProgramBlob(const D3D12_SHADER_BYTECODE &code, ProgramBlobHeader *header)
{
    if (!code.pShaderBytecode || code.BytecodeLength != sizeof(ProgramBlobHeader))
        return false;
    std::memcpy(header, code.pShaderBytecode, sizeof *header);
    return std::memcmp(header->magic, "QVD3DPRG", 8) == 0;
}

Blob *textBlob(const std::string &text)
{
    return new Blob(std::vector<uint8_t>(text.begin(), text.end() + 1));
}

} // namespace cpu
} // namespace d3d12lite

using namespace d3d12lite;
using namespace d3d12lite::cpu;

QV_D3D12_EXPORT HRESULT D3D12CreateDevice(IUnknown *adapter, D3D_FEATURE_LEVEL minimumLevel, REFIID riid, void **device)
{
    if (HRESULT hr = injectedFailure("D3D12CreateDevice"); FAILED(hr))
        return hr;
    // A null adapter means the default and leads to the same CPU device.
    if (adapter && !dynamic_cast<Adapter *>(adapter))
        return E_INVALIDARG;
    // The CPU device offers feature level 12.1 and nothing above it.
    if (minimumLevel > D3D_FEATURE_LEVEL_12_1 || minimumLevel < D3D_FEATURE_LEVEL_11_0)
        return E_INVALIDARG;
    // Checked before the null test below, so a caller that only asks also learns that the
    // interface is not offered.
    if (riid != ID3D12Device::kIid && riid != ID3D12Device4::kIid && riid != IUnknown::kIid)
        return E_NOINTERFACE;
    if (!device)
        return S_FALSE; // the caller only asked whether a device could be made
    return handOut(new Device, riid, device);
}

QV_D3D12_EXPORT HRESULT D3D12SerializeVersionedRootSignature(const D3D12_VERSIONED_ROOT_SIGNATURE_DESC *desc,
                                                             ID3DBlob **blob, ID3DBlob **errorBlob)
{
    // Cleared before anything can fail, so no stale pointer is left to be released. The blob
    // pointer is written on success only.
    if (errorBlob)
        *errorBlob = nullptr;
    if (HRESULT hr = injectedFailure("D3D12SerializeVersionedRootSignature"); FAILED(hr))
        return hr;
    auto refuse = [errorBlob](const char *why) {
        if (errorBlob)
            *errorBlob = textBlob(why);
        return E_INVALIDARG;
    };
    if (!desc || !blob)
        return refuse("a description and an out pointer are needed");
    if (desc->Version != D3D_ROOT_SIGNATURE_VERSION_1_1)
        return refuse("only root signature version 1.1 is offered");
    const D3D12_ROOT_SIGNATURE_DESC1 &d = desc->Desc_1_1;
    // A null array is accepted when its count is zero.
    if ((d.NumParameters && !d.pParameters) || (d.NumStaticSamplers && !d.pStaticSamplers))
        return refuse("parameters or samplers missing");
    // The layout is a tag, version, flags and parameter count, then visibility, range count and
    // six words per range for each table, then the samplers. One table with one range and one
    // sampler takes 4 + 12 + 8 + 24 + 4 = 52 bytes plus the sampler structure. A reader must take
    // the fields in this same order.
    std::vector<uint8_t> out{'Q', 'V', 'R', 'S'};
    write32(out, desc->Version);
    write32(out, d.Flags);
    write32(out, d.NumParameters);
    for (UINT i = 0; i < d.NumParameters; ++i) {
        const D3D12_ROOT_PARAMETER1 &p = d.pParameters[i];
        if (p.ParameterType != D3D12_ROOT_PARAMETER_TYPE_DESCRIPTOR_TABLE)
            return refuse("only descriptor-table parameters are offered");
        if (p.DescriptorTable.NumDescriptorRanges && !p.DescriptorTable.pDescriptorRanges)
            return refuse("descriptor ranges missing");
        write32(out, p.ShaderVisibility);
        write32(out, p.DescriptorTable.NumDescriptorRanges);
        for (UINT r = 0; r < p.DescriptorTable.NumDescriptorRanges; ++r) {
            const D3D12_DESCRIPTOR_RANGE1 &range = p.DescriptorTable.pDescriptorRanges[r];
            write32(out, range.RangeType);
            write32(out, range.NumDescriptors);
            write32(out, range.BaseShaderRegister);
            write32(out, range.RegisterSpace);
            write32(out, range.Flags);
            write32(out, range.OffsetInDescriptorsFromTableStart);
        }
    }
    write32(out, d.NumStaticSamplers);
    const auto *samplers = reinterpret_cast<const uint8_t *>(d.pStaticSamplers);
    // Samplers go in as raw structures, so writer and reader must share the same structure layout.
    out.insert(out.end(), samplers, samplers + sizeof(D3D12_STATIC_SAMPLER_DESC) * d.NumStaticSamplers);
    *blob = new Blob(std::move(out));
    return S_OK;
}

QV_D3D12_EXPORT HRESULT CreateDXGIFactory2(UINT flags, REFIID riid, void **factory)
{
    if (HRESULT hr = injectedFailure("CreateDXGIFactory2"); FAILED(hr))
        return hr;
    if (flags != 0)
        return DXGI_ERROR_INVALID_CALL; // no debug factory
    return handOut(new Factory, riid, factory);
}

// Not a compiler: it knows the four programs of the compositor and runs their C++ equivalents at draw time. Any
// other source is refused with an error text, as a compiler refuses what it cannot build.
QV_D3D12_EXPORT HRESULT D3DCompile(const void *source, SIZE_T sourceSize, LPCSTR, const void *defines, void *include,
                                   LPCSTR entryPoint, LPCSTR target, UINT flags1, UINT, ID3DBlob **code,
                                   ID3DBlob **errors)
{
    if (code)
        *code = nullptr;
    if (errors)
        *errors = nullptr;
    if (HRESULT hr = injectedFailure("D3DCompile"); FAILED(hr))
        return hr;
    auto refuse = [errors](const std::string &why) {
        if (errors)
            *errors = textBlob("d3d12lite D3DCompile: " + why);
        return E_FAIL;
    };
    if (!source || !code || !entryPoint || !target)
        return refuse("source, entry point, target and an out pointer are needed");
    if (defines || include)
        return refuse("defines and include handlers are not offered");
    const std::string text = normalise(static_cast<const char *>(source), sourceSize);
    // Both sides are normalised, so comments and line breaks in the known sources do not matter
    // either.
    for (const KnownProgram &known : kPrograms) {
        if (text != normalise(known.source, std::strlen(known.source)))
            continue;
        // The text is known but asked for in the wrong role, so the error names the entry and
        // target that would be accepted.
        if (std::strcmp(entryPoint, known.entry) != 0 || std::strcmp(target, known.target) != 0)
            return refuse(std::string("this program is built with entry ") + known.entry + " for " + known.target);
        ProgramBlobHeader header{};
        std::memcpy(header.magic, "QVD3DPRG", 8);
        header.program = known.program;
        // The compile flags travel with the program, so a reader of the blob can still see them.
        header.flags = flags1;
        const auto *p = reinterpret_cast<const uint8_t *>(&header);
        *code = new Blob(std::vector<uint8_t>(p, p + sizeof header));
        return S_OK;
    }
    return refuse("not one of the video compositor's programs; this layer compiles nothing else");
}

// Arms a failure and replaces any earlier one. A null or empty method disarms it; a success code
// as result makes no call fail, since callers test with FAILED.
QV_D3D12_EXPORT void d3d12lite_fail_call(const char *method, UINT skip, UINT times, HRESULT result)
{
    std::lock_guard<std::mutex> lock(g_controlMutex);
    g_failMethod = method ? method : "";
    g_failSkip = skip;
    g_failTimes = times;
    g_failResult = result;
}

QV_D3D12_EXPORT UINT64 d3d12lite_read_presented(HWND window, void *rgba, SIZE_T size, UINT *width, UINT *height)
{
    return readPresented(window, rgba, size, width, height);
}

// Returns the full length of the log and empties it, even when the text was cut or no buffer was
// given, so asking for the length first loses the messages. With 10 bytes logged and a size of 8,
// the caller gets 7 characters, a terminator and the result 10.
QV_D3D12_EXPORT SIZE_T d3d12lite_take_misuse(char *text, SIZE_T size)
{
    std::lock_guard<std::mutex> lock(g_controlMutex);
    const SIZE_T length = g_misuse.size();
    if (text && size > 0) {
        const SIZE_T n = std::min<SIZE_T>(length, size - 1);
        std::memcpy(text, g_misuse.data(), n);
        text[n] = 0;
    }
    g_misuse.clear();
    return length;
}

#endif // QV_D3D12_LAYER_BUILD

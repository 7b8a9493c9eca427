/*
 * Lays out the records, constants and abstract interfaces through which a caller drives rendering,
 * plus a small event object used where Win32 would use a kernel event. Control enters through a
 * few function pointers that yield a factory and a device; the device creates queues, heaps,
 * resources and command lists, lists record work, and a queue executes it. A fence leads back to
 * the CPU: the queue signals a value, SetEventOnCompletion ties that value to a QvEvent, and
 * WaitForSingleObject blocks on it. The order of virtual methods and record fields is part of the
 * binary contract, so a change here means rebuilding both sides together.
 */
#pragma once

// The declarations of our Direct3D 12 / DXGI layer: only the types, constants and calls the compositor uses, with
// their usual names, result codes and call shapes. The layer itself is a shared library (libd3d12lite.so) that is
// loaded at run time; its back end is the CPU. Objects are reference counted; interfaces are abstract classes whose
// vtables cross the library boundary (one compiler builds both sides).

#include <cstddef>
#include <cstdint>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <type_traits>

namespace d3d12lite {

using HRESULT = int32_t;
using UINT = uint32_t;
using UINT8 = uint8_t;
using UINT16 = uint16_t;
using UINT64 = uint64_t;
using SIZE_T = size_t;
using BOOL = int;
using FLOAT = float;
using DWORD = uint32_t;
using LPCSTR = const char *;
using WCHAR = wchar_t;
// Native window handle: an X11 window id on Linux.
using HWND = uintptr_t;
using D3D12_GPU_VIRTUAL_ADDRESS = uint64_t;

// Failure codes have the top bit set, so as a signed 32-bit value they are negative: 0x80004005
// becomes -2147467259. The casts are needed because such literals do not fit a signed int and
// brace or constant conversion would change their type.
constexpr HRESULT S_OK = 0;
// A success code that is not zero, so test results with FAILED or SUCCEEDED; comparing with S_OK
// would treat this one as an error.
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DXGI_ERROR_NOT_FOUND = static_cast<HRESULT>(0x887A0002u);
constexpr HRESULT DXGI_ERROR_INVALID_CALL = static_cast<HRESULT>(0x887A0001u);
constexpr HRESULT DXGI_ERROR_DEVICE_REMOVED = static_cast<HRESULT>(0x887A0005u);
constexpr inline bool FAILED(HRESULT hr)
{
    return hr < 0;
}
constexpr inline bool SUCCEEDED(HRESULT hr)
{
    return hr >= 0;
}
// Keeps the low 16 bits of the error, puts facility 7 above them and sets the failure bit: error
// 87 (0x57) becomes 0x80070057, which is E_INVALIDARG, and 14 becomes E_OUTOFMEMORY. Zero is
// handled apart because the formula would turn it into 0x80070000, a failure.
constexpr inline HRESULT HRESULT_FROM_WIN32(DWORD error)
{
    return error == 0 ? S_OK : static_cast<HRESULT>((error & 0x0000FFFFu) | (7u << 16) | 0x80000000u);
}

// Interface identity: each interface names its own id; IID_PPV_ARGS passes it with the out pointer.
using REFIID = UINT;
// The id must be unique among the interfaces. A derived interface that omits this line still
// compiles but inherits its base's kIid, so a request for it would ask for the base instead.
#define QV_D3D_IID(n) static constexpr REFIID kIid = n
// Expands to two arguments, so it fills both the riid and the out-pointer parameter. The id comes
// from the static type of the pointer, which keeps the two in step: for `ID3D12Fence *fence`,
// IID_PPV_ARGS(&fence) passes 16 and &fence. The dereference sits inside decltype and is not
// evaluated, so the pointer may still be null; remove_reference is needed because decltype of a
// dereference is a reference type.
#define IID_PPV_ARGS(pp) std::remove_reference_t<decltype(**(pp))>::kIid, reinterpret_cast<void **>(pp)

struct IUnknown
{
    QV_D3D_IID(1);
    // On success the caller receives a reference of its own and must Release it, separately from
    // the one it made the query through.
    virtual HRESULT QueryInterface(REFIID riid, void **object) = 0;
    virtual UINT AddRef() = 0;
    virtual UINT Release() = 0;

protected:
    // Protected, so `delete` through an IUnknown pointer does not compile; an object's life ends
    // through its last Release, on the side that allocated it.
    virtual ~IUnknown() = default;
};

// Carries bytes whose size is known only after a call, such as compiled shader code, a serialized
// root signature or error text. The buffer belongs to the blob, so the pointer is valid only while
// a reference is held.
struct ID3DBlob : IUnknown
{
    QV_D3D_IID(2);
    virtual void *GetBufferPointer() = 0;
    virtual SIZE_T GetBufferSize() = 0;
};

// ---------------------------------------------------------------------------------------------------------------
// enums and records

enum D3D_FEATURE_LEVEL : UINT {
    // The major version is in bits 12 to 15 and the minor in bits 8 to 11: 0xc100 is 12.1. Levels
    // can therefore be compared as plain numbers.
    D3D_FEATURE_LEVEL_11_0 = 0xb000,
    D3D_FEATURE_LEVEL_11_1 = 0xb100,
    D3D_FEATURE_LEVEL_12_0 = 0xc000,
    D3D_FEATURE_LEVEL_12_1 = 0xc100,
};

enum DXGI_FORMAT : UINT {
    // The values follow the public DXGI numbering, hence the gaps; a format added here must keep
    // its usual number.
    DXGI_FORMAT_UNKNOWN = 0,
    DXGI_FORMAT_R32G32B32_FLOAT = 6,
    DXGI_FORMAT_R32G32_FLOAT = 16,
    DXGI_FORMAT_R8G8B8A8_UNORM = 28,
    DXGI_FORMAT_D24_UNORM_S8_UINT = 45,
    DXGI_FORMAT_R8_UNORM = 61,
};

enum D3D12_COMMAND_LIST_TYPE : UINT {
    D3D12_COMMAND_LIST_TYPE_DIRECT = 0,
};
enum D3D12_COMMAND_QUEUE_FLAGS : UINT { D3D12_COMMAND_QUEUE_FLAG_NONE = 0 };
enum D3D12_COMMAND_QUEUE_PRIORITY : int { D3D12_COMMAND_QUEUE_PRIORITY_NORMAL = 0 };
struct D3D12_COMMAND_QUEUE_DESC
{
    D3D12_COMMAND_LIST_TYPE Type;
    int Priority;
    D3D12_COMMAND_QUEUE_FLAGS Flags;
    UINT NodeMask;
};

enum D3D12_DESCRIPTOR_HEAP_TYPE : UINT {
    D3D12_DESCRIPTOR_HEAP_TYPE_CBV_SRV_UAV = 0,
    D3D12_DESCRIPTOR_HEAP_TYPE_SAMPLER = 1,
    D3D12_DESCRIPTOR_HEAP_TYPE_RTV = 2,
    D3D12_DESCRIPTOR_HEAP_TYPE_DSV = 3,
};
enum D3D12_DESCRIPTOR_HEAP_FLAGS : UINT {
    D3D12_DESCRIPTOR_HEAP_FLAG_NONE = 0,
    // Needed for a heap that is bound with SetDescriptorHeaps and read by shaders. Render target
    // and depth heaps do not take this flag, as their descriptors are used through CPU handles.
    D3D12_DESCRIPTOR_HEAP_FLAG_SHADER_VISIBLE = 1,
};
struct D3D12_DESCRIPTOR_HEAP_DESC
{
    D3D12_DESCRIPTOR_HEAP_TYPE Type;
    UINT NumDescriptors;
    D3D12_DESCRIPTOR_HEAP_FLAGS Flags;
    UINT NodeMask;
};
// Points at one descriptor in a heap for writing or for binding targets. Descriptor i lies at
// start.ptr + i * GetDescriptorHandleIncrementSize(type): with an increment of 32, index 3 is 96
// past the start. The increment must be asked for, as it depends on the heap type.
struct D3D12_CPU_DESCRIPTOR_HANDLE
{
    SIZE_T ptr;
};
// Uses the same index arithmetic as the CPU handle but is a type of its own, so passing one where
// the other is expected fails to compile.
struct D3D12_GPU_DESCRIPTOR_HANDLE
{
    UINT64 ptr;
};

enum D3D12_HEAP_TYPE : UINT {
    D3D12_HEAP_TYPE_DEFAULT = 1,
    // Memory the CPU can map and write. Texture data is written here first and then copied by a
    // command list into a DEFAULT resource, which the CPU does not map.
    D3D12_HEAP_TYPE_UPLOAD = 2,
};
enum D3D12_CPU_PAGE_PROPERTY : UINT { D3D12_CPU_PAGE_PROPERTY_UNKNOWN = 0 };
enum D3D12_MEMORY_POOL : UINT { D3D12_MEMORY_POOL_UNKNOWN = 0 };
struct D3D12_HEAP_PROPERTIES
{
    D3D12_HEAP_TYPE Type;
    D3D12_CPU_PAGE_PROPERTY CPUPageProperty;
    D3D12_MEMORY_POOL MemoryPoolPreference;
    UINT CreationNodeMask;
    UINT VisibleNodeMask;
};
enum D3D12_HEAP_FLAGS : UINT { D3D12_HEAP_FLAG_NONE = 0 };

enum D3D12_RESOURCE_DIMENSION : UINT {
    D3D12_RESOURCE_DIMENSION_UNKNOWN = 0,
    D3D12_RESOURCE_DIMENSION_BUFFER = 1,
    D3D12_RESOURCE_DIMENSION_TEXTURE2D = 3,
};
enum D3D12_TEXTURE_LAYOUT : UINT {
    D3D12_TEXTURE_LAYOUT_UNKNOWN = 0,
    D3D12_TEXTURE_LAYOUT_ROW_MAJOR = 1,
};
enum D3D12_RESOURCE_FLAGS : UINT {
    D3D12_RESOURCE_FLAG_NONE = 0,
    D3D12_RESOURCE_FLAG_ALLOW_RENDER_TARGET = 0x1,
    D3D12_RESOURCE_FLAG_ALLOW_DEPTH_STENCIL = 0x2,
};
struct DXGI_SAMPLE_DESC
{
    UINT Count;
    UINT Quality;
};
// For a buffer, Width is the size in bytes, Height, DepthOrArraySize, MipLevels and
// SampleDesc.Count are 1, Format is UNKNOWN and Layout is ROW_MAJOR. A zeroed record is thus not a
// valid description.
struct D3D12_RESOURCE_DESC
{
    D3D12_RESOURCE_DIMENSION Dimension;
    UINT64 Alignment;
    UINT64 Width;
    UINT Height;
    UINT16 DepthOrArraySize;
    UINT16 MipLevels;
    DXGI_FORMAT Format;
    DXGI_SAMPLE_DESC SampleDesc;
    D3D12_TEXTURE_LAYOUT Layout;
    D3D12_RESOURCE_FLAGS Flags;
};

enum D3D12_RESOURCE_STATES : UINT {
    // COMMON and PRESENT share the value 0, so a back buffer moved to PRESENT is also in COMMON;
    // the two names cannot be told apart in a switch.
    D3D12_RESOURCE_STATE_COMMON = 0,
    D3D12_RESOURCE_STATE_PRESENT = 0,
    D3D12_RESOURCE_STATE_VERTEX_AND_CONSTANT_BUFFER = 0x1,
    D3D12_RESOURCE_STATE_RENDER_TARGET = 0x4,
    D3D12_RESOURCE_STATE_DEPTH_WRITE = 0x10,
    D3D12_RESOURCE_STATE_NON_PIXEL_SHADER_RESOURCE = 0x40,
    D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE = 0x80,
    D3D12_RESOURCE_STATE_COPY_DEST = 0x400,
    D3D12_RESOURCE_STATE_COPY_SOURCE = 0x800,
    // A union of read bits: 0x1, 0x40, 0x80 and 0x800 are named above, and 0x2 and 0x200 make up
    // the rest. Resources in an upload heap are created in this state and stay in it.
    D3D12_RESOURCE_STATE_GENERIC_READ = 0xac3,
};

struct D3D12_DEPTH_STENCIL_VALUE
{
    FLOAT Depth;
    UINT8 Stencil;
};
struct D3D12_CLEAR_VALUE
{
    DXGI_FORMAT Format;
    // Format decides which member is meant: DepthStencil for a depth format, Color otherwise.
    union
    {
        FLOAT Color[4];
        D3D12_DEPTH_STENCIL_VALUE DepthStencil;
    };
};

// A half-open byte range: Begin equal to End means no bytes. Passed to Map, an empty range says
// that the CPU will not read, while a null pointer says that it may read everything.
struct D3D12_RANGE
{
    SIZE_T Begin;
    SIZE_T End;
};

struct D3D12_SUBRESOURCE_FOOTPRINT
{
    DXGI_FORMAT Format;
    UINT Width;
    UINT Height;
    UINT Depth;
    // Distance in bytes between row starts, including padding, so it can be larger than the pixel
    // data of a row.
    UINT RowPitch;
};
struct D3D12_PLACED_SUBRESOURCE_FOOTPRINT
{
    UINT64 Offset;
    D3D12_SUBRESOURCE_FOOTPRINT Footprint;
};
// RowPitch must be a multiple of this. An RGBA8 row of 100 pixels holds 400 bytes and takes a
// pitch of 512, so tightly packed pixels have to be copied into the upload buffer row by row, not
// in one block.
constexpr UINT D3D12_TEXTURE_DATA_PITCH_ALIGNMENT = 256;
// The Offset of a placed footprint must be a multiple of this, which matters when several images
// share one upload buffer.
constexpr UINT D3D12_TEXTURE_DATA_PLACEMENT_ALIGNMENT = 512;
constexpr UINT D3D12_REQ_TEXTURE2D_U_OR_V_DIMENSION = 16384;
constexpr UINT D3D12_RESOURCE_BARRIER_ALL_SUBRESOURCES = 0xffffffffu;

enum D3D12_TEXTURE_COPY_TYPE : UINT {
    D3D12_TEXTURE_COPY_TYPE_SUBRESOURCE_INDEX = 0,
    D3D12_TEXTURE_COPY_TYPE_PLACED_FOOTPRINT = 1,
};
struct ID3D12Resource;
// Type selects the union member that is valid: PlacedFootprint when pResource is a buffer,
// SubresourceIndex when it is a texture. An upload therefore uses the first form as source and the
// second as destination.
struct D3D12_TEXTURE_COPY_LOCATION
{
    ID3D12Resource *pResource;
    D3D12_TEXTURE_COPY_TYPE Type;
    union
    {
        D3D12_PLACED_SUBRESOURCE_FOOTPRINT PlacedFootprint;
        UINT SubresourceIndex;
    };
};
// Right, bottom and back are exclusive. For a 2D copy front is 0 and back must be 1; leaving back
// at 0 makes the box empty and nothing is copied.
struct D3D12_BOX
{
    UINT left, top, front, right, bottom, back;
};

enum D3D12_RESOURCE_BARRIER_TYPE : UINT { D3D12_RESOURCE_BARRIER_TYPE_TRANSITION = 0 };
enum D3D12_RESOURCE_BARRIER_FLAGS : UINT { D3D12_RESOURCE_BARRIER_FLAG_NONE = 0 };
// StateBefore must equal the state the subresource is really in, so the caller has to keep track
// of the last state it set.
struct D3D12_RESOURCE_TRANSITION_BARRIER
{
    ID3D12Resource *pResource;
    UINT Subresource;
    D3D12_RESOURCE_STATES StateBefore;
    D3D12_RESOURCE_STATES StateAfter;
};
struct D3D12_RESOURCE_BARRIER
{
    D3D12_RESOURCE_BARRIER_TYPE Type;
    D3D12_RESOURCE_BARRIER_FLAGS Flags;
    D3D12_RESOURCE_TRANSITION_BARRIER Transition;
};

enum D3D12_SRV_DIMENSION : UINT { D3D12_SRV_DIMENSION_TEXTURE2D = 4 };
// Four 3-bit selectors packed from the low end, plus a set bit at 12: 0x1688 is 1 011 010 001 000
// in binary, which reads components 0, 1, 2 and 3 in their own order. A zeroed field would not
// mean this identity mapping.
constexpr UINT D3D12_DEFAULT_SHADER_4_COMPONENT_MAPPING = 0x1688;
struct D3D12_TEX2D_SRV
{
    UINT MostDetailedMip;
    UINT MipLevels;
    UINT PlaneSlice;
    FLOAT ResourceMinLODClamp;
};
struct D3D12_SHADER_RESOURCE_VIEW_DESC
{
    DXGI_FORMAT Format;
    D3D12_SRV_DIMENSION ViewDimension;
    UINT Shader4ComponentMapping;
    D3D12_TEX2D_SRV Texture2D;
};
// Both the address and SizeInBytes must be multiples of 256, so a block of 100 bytes still
// occupies 256.
struct D3D12_CONSTANT_BUFFER_VIEW_DESC
{
    D3D12_GPU_VIRTUAL_ADDRESS BufferLocation;
    UINT SizeInBytes;
};
// An incomplete type, so callers cannot build one and pass null, which in D3D12 asks for a default
// view in the resource's own format.
struct D3D12_RENDER_TARGET_VIEW_DESC;
enum D3D12_DSV_DIMENSION : UINT { D3D12_DSV_DIMENSION_TEXTURE2D = 3 };
enum D3D12_DSV_FLAGS : UINT { D3D12_DSV_FLAG_NONE = 0 };
struct D3D12_TEX2D_DSV
{
    UINT MipSlice;
};
struct D3D12_DEPTH_STENCIL_VIEW_DESC
{
    DXGI_FORMAT Format;
    D3D12_DSV_DIMENSION ViewDimension;
    D3D12_DSV_FLAGS Flags;
    D3D12_TEX2D_DSV Texture2D;
};
// Bits that may be combined, but `|` on two of them yields a plain integer, so the result 0x3 has
// to be cast back to this type for ClearDepthStencilView.
enum D3D12_CLEAR_FLAGS : UINT {
    D3D12_CLEAR_FLAG_DEPTH = 0x1,
    D3D12_CLEAR_FLAG_STENCIL = 0x2,
};

// Root signatures, version 1.1 only.
enum D3D_ROOT_SIGNATURE_VERSION : UINT {
    D3D_ROOT_SIGNATURE_VERSION_1_0 = 0x1,
    D3D_ROOT_SIGNATURE_VERSION_1_1 = 0x2,
};
enum D3D12_DESCRIPTOR_RANGE_TYPE : UINT {
    D3D12_DESCRIPTOR_RANGE_TYPE_SRV = 0,
    D3D12_DESCRIPTOR_RANGE_TYPE_UAV = 1,
    D3D12_DESCRIPTOR_RANGE_TYPE_CBV = 2,
    D3D12_DESCRIPTOR_RANGE_TYPE_SAMPLER = 3,
};
enum D3D12_DESCRIPTOR_RANGE_FLAGS : UINT {
    D3D12_DESCRIPTOR_RANGE_FLAG_NONE = 0,
    D3D12_DESCRIPTOR_RANGE_FLAG_DATA_STATIC_WHILE_SET_AT_EXECUTE = 0x4,
};
// Places a range directly after the one before it in the table: behind a first range of 2
// descriptors at offset 0, an appended range starts at offset 2.
constexpr UINT D3D12_DESCRIPTOR_RANGE_OFFSET_APPEND = 0xffffffffu;
// Covers NumDescriptors consecutive registers from BaseShaderRegister: an SRV range with 3
// descriptors and base 1 serves t1, t2 and t3.
struct D3D12_DESCRIPTOR_RANGE1
{
    D3D12_DESCRIPTOR_RANGE_TYPE RangeType;
    UINT NumDescriptors;
    UINT BaseShaderRegister;
    UINT RegisterSpace;
    D3D12_DESCRIPTOR_RANGE_FLAGS Flags;
    UINT OffsetInDescriptorsFromTableStart;
};
// The ranges are only pointed to, so the array must stay alive until the root signature has been
// serialized.
struct D3D12_ROOT_DESCRIPTOR_TABLE1
{
    UINT NumDescriptorRanges;
    const D3D12_DESCRIPTOR_RANGE1 *pDescriptorRanges;
};
enum D3D12_ROOT_PARAMETER_TYPE : UINT { D3D12_ROOT_PARAMETER_TYPE_DESCRIPTOR_TABLE = 0 };
enum D3D12_SHADER_VISIBILITY : UINT {
    D3D12_SHADER_VISIBILITY_ALL = 0,
    D3D12_SHADER_VISIBILITY_VERTEX = 1,
    D3D12_SHADER_VISIBILITY_PIXEL = 5,
};
struct D3D12_ROOT_PARAMETER1
{
    D3D12_ROOT_PARAMETER_TYPE ParameterType;
    D3D12_ROOT_DESCRIPTOR_TABLE1 DescriptorTable;
    D3D12_SHADER_VISIBILITY ShaderVisibility;
};
enum D3D12_FILTER : UINT {
    D3D12_FILTER_MIN_MAG_MIP_POINT = 0,
    D3D12_FILTER_MIN_MAG_MIP_LINEAR = 0x15,
};
enum D3D12_TEXTURE_ADDRESS_MODE : UINT {
    D3D12_TEXTURE_ADDRESS_MODE_WRAP = 1,
    D3D12_TEXTURE_ADDRESS_MODE_MIRROR = 2,
    D3D12_TEXTURE_ADDRESS_MODE_CLAMP = 3,
    D3D12_TEXTURE_ADDRESS_MODE_BORDER = 4,
};
enum D3D12_COMPARISON_FUNC : UINT { D3D12_COMPARISON_FUNC_NEVER = 1 };
enum D3D12_STATIC_BORDER_COLOR : UINT {
    D3D12_STATIC_BORDER_COLOR_TRANSPARENT_BLACK = 0,
    D3D12_STATIC_BORDER_COLOR_OPAQUE_BLACK = 1,
    D3D12_STATIC_BORDER_COLOR_OPAQUE_WHITE = 2,
};
// The largest finite float; as MaxLOD it leaves the mip level without an upper limit, whereas a
// MaxLOD of 0 would hold sampling to the most detailed mip.
constexpr FLOAT D3D12_FLOAT32_MAX = 3.402823466e+38f;
struct D3D12_STATIC_SAMPLER_DESC
{
    D3D12_FILTER Filter;
    D3D12_TEXTURE_ADDRESS_MODE AddressU;
    D3D12_TEXTURE_ADDRESS_MODE AddressV;
    D3D12_TEXTURE_ADDRESS_MODE AddressW;
    FLOAT MipLODBias;
    UINT MaxAnisotropy;
    D3D12_COMPARISON_FUNC ComparisonFunc;
    D3D12_STATIC_BORDER_COLOR BorderColor;
    FLOAT MinLOD;
    FLOAT MaxLOD;
    UINT ShaderRegister;
    UINT RegisterSpace;
    D3D12_SHADER_VISIBILITY ShaderVisibility;
};
enum D3D12_ROOT_SIGNATURE_FLAGS : UINT {
    D3D12_ROOT_SIGNATURE_FLAG_NONE = 0,
    D3D12_ROOT_SIGNATURE_FLAG_ALLOW_INPUT_ASSEMBLER_INPUT_LAYOUT = 0x1,
};
struct D3D12_ROOT_SIGNATURE_DESC1
{
    UINT NumParameters;
    const D3D12_ROOT_PARAMETER1 *pParameters;
    UINT NumStaticSamplers;
    const D3D12_STATIC_SAMPLER_DESC *pStaticSamplers;
    D3D12_ROOT_SIGNATURE_FLAGS Flags;
};
struct D3D12_VERSIONED_ROOT_SIGNATURE_DESC
{
    D3D_ROOT_SIGNATURE_VERSION Version;
    D3D12_ROOT_SIGNATURE_DESC1 Desc_1_1;
};
enum D3D12_FEATURE : UINT { D3D12_FEATURE_ROOT_SIGNATURE = 12 };
// Passed in both directions: the caller stores the highest version it understands, and
// CheckFeatureSupport replaces it with the one to use.
struct D3D12_FEATURE_DATA_ROOT_SIGNATURE
{
    D3D_ROOT_SIGNATURE_VERSION HighestVersion;
};

// Pipeline state.
struct D3D12_SHADER_BYTECODE
{
    const void *pShaderBytecode;
    SIZE_T BytecodeLength;
};
enum D3D12_INPUT_CLASSIFICATION : UINT { D3D12_INPUT_CLASSIFICATION_PER_VERTEX_DATA = 0 };
struct D3D12_INPUT_ELEMENT_DESC
{
    LPCSTR SemanticName;
    UINT SemanticIndex;
    DXGI_FORMAT Format;
    UINT InputSlot;
    // Byte offset within one vertex: after an R32G32B32_FLOAT position at 0, a texture coordinate
    // starts at 12, and an R32G32_FLOAT there ends the vertex at 20, the stride for the vertex
    // buffer view.
    UINT AlignedByteOffset;
    D3D12_INPUT_CLASSIFICATION InputSlotClass;
    UINT InstanceDataStepRate;
};
struct D3D12_INPUT_LAYOUT_DESC
{
    const D3D12_INPUT_ELEMENT_DESC *pInputElementDescs;
    UINT NumElements;
};
constexpr UINT8 D3D12_COLOR_WRITE_ENABLE_ALL = 0xf;
struct D3D12_RENDER_TARGET_BLEND_DESC
{
    BOOL BlendEnable;
    BOOL LogicOpEnable;
    UINT SrcBlend, DestBlend, BlendOp, SrcBlendAlpha, DestBlendAlpha, BlendOpAlpha, LogicOp;
    // One bit per colour channel. A zeroed record writes no colour at all, so this must be set
    // even when blending is off.
    UINT8 RenderTargetWriteMask;
};
struct D3D12_BLEND_DESC
{
    BOOL AlphaToCoverageEnable;
    BOOL IndependentBlendEnable;
    // While IndependentBlendEnable is 0, entry 0 applies to all render targets and the others are
    // ignored.
    D3D12_RENDER_TARGET_BLEND_DESC RenderTarget[8];
};
enum D3D12_FILL_MODE : UINT {
    D3D12_FILL_MODE_WIREFRAME = 2,
    D3D12_FILL_MODE_SOLID = 3,
};
enum D3D12_CULL_MODE : UINT {
    D3D12_CULL_MODE_NONE = 1,
    D3D12_CULL_MODE_FRONT = 2,
    D3D12_CULL_MODE_BACK = 3,
};
// Zero is not a value of FillMode or CullMode, whose enums start at 2 and 1, so both must be set
// after the record is zeroed.
struct D3D12_RASTERIZER_DESC
{
    D3D12_FILL_MODE FillMode;
    D3D12_CULL_MODE CullMode;
    BOOL FrontCounterClockwise;
    int DepthBias;
    FLOAT DepthBiasClamp;
    FLOAT SlopeScaledDepthBias;
    BOOL DepthClipEnable;
    BOOL MultisampleEnable;
    BOOL AntialiasedLineEnable;
    UINT ForcedSampleCount;
    UINT ConservativeRaster;
};
struct D3D12_DEPTH_STENCIL_DESC
{
    BOOL DepthEnable;
    UINT DepthWriteMask;
    UINT DepthFunc;
    BOOL StencilEnable;
};
enum D3D12_PRIMITIVE_TOPOLOGY_TYPE : UINT { D3D12_PRIMITIVE_TOPOLOGY_TYPE_TRIANGLE = 3 };
struct ID3D12RootSignature;
struct D3D12_GRAPHICS_PIPELINE_STATE_DESC
{
    ID3D12RootSignature *pRootSignature;
    D3D12_SHADER_BYTECODE VS;
    D3D12_SHADER_BYTECODE PS;
    D3D12_BLEND_DESC BlendState;
    // One bit per sample; 0 discards everything drawn, so the usual value is 0xffffffff.
    UINT SampleMask;
    D3D12_RASTERIZER_DESC RasterizerState;
    D3D12_DEPTH_STENCIL_DESC DepthStencilState;
    D3D12_INPUT_LAYOUT_DESC InputLayout;
    D3D12_PRIMITIVE_TOPOLOGY_TYPE PrimitiveTopologyType;
    UINT NumRenderTargets;
    // Only the first NumRenderTargets entries count; they must match the formats of the targets
    // bound when drawing.
    DXGI_FORMAT RTVFormats[8];
    DXGI_FORMAT DSVFormat;
    DXGI_SAMPLE_DESC SampleDesc;
};

enum D3D_PRIMITIVE_TOPOLOGY : UINT {
    D3D_PRIMITIVE_TOPOLOGY_UNDEFINED = 0,
    // A list takes 3 new vertices per triangle, a strip reuses the last 2: a quad needs 6 vertices
    // as a list and 4 as a strip. Both fit a pipeline whose topology type is TRIANGLE.
    D3D_PRIMITIVE_TOPOLOGY_TRIANGLELIST = 4,
    D3D_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP = 5,
};
struct D3D12_VERTEX_BUFFER_VIEW
{
    D3D12_GPU_VIRTUAL_ADDRESS BufferLocation;
    UINT SizeInBytes;
    UINT StrideInBytes;
};
struct D3D12_VIEWPORT
{
    FLOAT TopLeftX, TopLeftY, Width, Height, MinDepth, MaxDepth;
};
// Right and bottom are exclusive. As a scissor rectangle, a zeroed one is empty and lets no pixel
// through.
struct D3D12_RECT
{
    int32_t left, top, right, bottom;
};

// DXGI records.
enum DXGI_GPU_PREFERENCE : UINT { DXGI_GPU_PREFERENCE_HIGH_PERFORMANCE = 2 };
// A bit in DXGI_ADAPTER_DESC1::Flags, so test it with `&`.
enum DXGI_ADAPTER_FLAG : UINT { DXGI_ADAPTER_FLAG_SOFTWARE = 2 };
struct DXGI_ADAPTER_DESC1
{
    WCHAR Description[128];
    UINT VendorId, DeviceId, SubSysId, Revision;
    SIZE_T DedicatedVideoMemory, DedicatedSystemMemory, SharedSystemMemory;
    UINT64 AdapterLuid;
    UINT Flags;
};
constexpr UINT DXGI_USAGE_RENDER_TARGET_OUTPUT = 0x20;
enum DXGI_SCALING : UINT { DXGI_SCALING_STRETCH = 0 };
enum DXGI_SWAP_EFFECT : UINT { DXGI_SWAP_EFFECT_FLIP_DISCARD = 4 };
enum DXGI_ALPHA_MODE : UINT { DXGI_ALPHA_MODE_UNSPECIFIED = 0 };
// With the FLIP_DISCARD effect, BufferCount must be at least 2 and SampleDesc.Count must be 1;
// multisampled drawing needs a separate target.
struct DXGI_SWAP_CHAIN_DESC1
{
    UINT Width;
    UINT Height;
    DXGI_FORMAT Format;
    BOOL Stereo;
    DXGI_SAMPLE_DESC SampleDesc;
    UINT BufferUsage;
    UINT BufferCount;
    DXGI_SCALING Scaling;
    DXGI_SWAP_EFFECT SwapEffect;
    DXGI_ALPHA_MODE AlphaMode;
    UINT Flags;
};
struct DXGI_SWAP_CHAIN_FULLSCREEN_DESC;
constexpr UINT DXGI_MWA_NO_ALT_ENTER = 0x2;

// Win32 event handles stand for a small event object of our own.
struct QvEvent
{
    // Guards `signalled`. Keeping the state in a flag means that a SetEvent made before anyone
    // waits is not lost.
    std::mutex mutex;
    std::condition_variable cv;
    bool signalled = false;
};
using HANDLE = QvEvent *;

enum D3D12_FENCE_FLAGS : UINT { D3D12_FENCE_FLAG_NONE = 0 };

// ---------------------------------------------------------------------------------------------------------------
// interfaces

struct ID3D12Object : IUnknown
{
    QV_D3D_IID(10);
};

struct ID3D12RootSignature : ID3D12Object
{
    QV_D3D_IID(11);
};

struct ID3D12PipelineState : ID3D12Object
{
    QV_D3D_IID(12);
};

struct ID3D12Resource : ID3D12Object
{
    QV_D3D_IID(13);
    virtual HRESULT Map(UINT subresource, const D3D12_RANGE *readRange, void **data) = 0;
    virtual void Unmap(UINT subresource, const D3D12_RANGE *writtenRange) = 0;
    virtual D3D12_GPU_VIRTUAL_ADDRESS GetGPUVirtualAddress() = 0;
    virtual D3D12_RESOURCE_DESC GetDesc() = 0;
};

struct ID3D12DescriptorHeap : ID3D12Object
{
    QV_D3D_IID(14);
    virtual D3D12_DESCRIPTOR_HEAP_DESC GetDesc() = 0;
    virtual D3D12_CPU_DESCRIPTOR_HANDLE GetCPUDescriptorHandleForHeapStart() = 0;
    virtual D3D12_GPU_DESCRIPTOR_HANDLE GetGPUDescriptorHandleForHeapStart() = 0;
};

struct ID3D12CommandAllocator : ID3D12Object
{
    QV_D3D_IID(15);
    // Reclaims the memory of the commands recorded through this allocator, so it may be called
    // only once the queue has finished with them; wait on a fence first.
    virtual HRESULT Reset() = 0;
};

// Holds a counter that is meant to rise. Work tagged with value 5 is finished once
// GetCompletedValue returns 5 or more.
struct ID3D12Fence : ID3D12Object
{
    QV_D3D_IID(16);
    virtual UINT64 GetCompletedValue() = 0;
    // Sets the event when the counter reaches the value, or at once if it already has, so there is
    // no gap between checking the value and asking for the event.
    virtual HRESULT SetEventOnCompletion(UINT64 value, HANDLE event) = 0;
    // Sets the counter from the CPU straight away, unlike ID3D12CommandQueue::Signal, which takes
    // its turn behind submitted work.
    virtual HRESULT Signal(UINT64 value) = 0;
};

struct ID3D12CommandList : ID3D12Object
{
    QV_D3D_IID(17);
};

struct ID3D12GraphicsCommandList : ID3D12CommandList
{
    QV_D3D_IID(18);
    // Ends recording and must come before ExecuteCommandLists. Errors made while recording are
    // reported here, because the recording methods return void.
    virtual HRESULT Close() = 0;
    // Reopens a closed list for recording. The list itself may be reset soon after submission, but
    // the allocator given here must no longer be in use by the queue.
    virtual HRESULT Reset(ID3D12CommandAllocator *allocator, ID3D12PipelineState *initialState) = 0;
    virtual void ResourceBarrier(UINT count, const D3D12_RESOURCE_BARRIER *barriers) = 0;
    virtual void CopyTextureRegion(const D3D12_TEXTURE_COPY_LOCATION *dst, UINT dstX, UINT dstY, UINT dstZ,
                                   const D3D12_TEXTURE_COPY_LOCATION *src, const D3D12_BOX *srcBox) = 0;
    virtual void OMSetRenderTargets(UINT count, const D3D12_CPU_DESCRIPTOR_HANDLE *rtvs, BOOL singleRange,
                                    const D3D12_CPU_DESCRIPTOR_HANDLE *dsv) = 0;
    virtual void ClearRenderTargetView(D3D12_CPU_DESCRIPTOR_HANDLE rtv, const FLOAT color[4], UINT numRects,
                                       const D3D12_RECT *rects) = 0;
    virtual void ClearDepthStencilView(D3D12_CPU_DESCRIPTOR_HANDLE dsv, D3D12_CLEAR_FLAGS flags, FLOAT depth,
                                       UINT8 stencil, UINT numRects, const D3D12_RECT *rects) = 0;
    virtual void RSSetViewports(UINT count, const D3D12_VIEWPORT *viewports) = 0;
    virtual void RSSetScissorRects(UINT count, const D3D12_RECT *rects) = 0;
    virtual void SetGraphicsRootSignature(ID3D12RootSignature *rootSignature) = 0;
    virtual void SetPipelineState(ID3D12PipelineState *pipelineState) = 0;
    // Call before SetGraphicsRootDescriptorTable, whose handle must lie in a heap bound here. A
    // call replaces the whole earlier set, so heaps of both shader-visible types are passed
    // together.
    virtual void SetDescriptorHeaps(UINT count, ID3D12DescriptorHeap *const *heaps) = 0;
    // The index refers to the parameters of the current root signature, so that must be set first;
    // switching to a different one drops the tables bound before.
    virtual void SetGraphicsRootDescriptorTable(UINT rootParameterIndex, D3D12_GPU_DESCRIPTOR_HANDLE base) = 0;
    virtual void IASetPrimitiveTopology(D3D_PRIMITIVE_TOPOLOGY topology) = 0;
    virtual void IASetVertexBuffers(UINT startSlot, UINT count, const D3D12_VERTEX_BUFFER_VIEW *views) = 0;
    virtual void DrawInstanced(UINT vertexCount, UINT instanceCount, UINT startVertex, UINT startInstance) = 0;
};

struct ID3D12CommandQueue : ID3D12Object
{
    QV_D3D_IID(19);
    // Returning does not mean that the work is done. Resources the lists refer to must be kept
    // alive until a fence value signalled afterwards is reached.
    virtual void ExecuteCommandLists(UINT count, ID3D12CommandList *const *lists) = 0;
    virtual HRESULT Signal(ID3D12Fence *fence, UINT64 value) = 0;
};

struct ID3D12Device : ID3D12Object
{
    QV_D3D_IID(20);
    virtual UINT GetDescriptorHandleIncrementSize(D3D12_DESCRIPTOR_HEAP_TYPE type) = 0;
    virtual HRESULT CreateCommandQueue(const D3D12_COMMAND_QUEUE_DESC *desc, REFIID riid, void **queue) = 0;
    virtual HRESULT CreateCommandAllocator(D3D12_COMMAND_LIST_TYPE type, REFIID riid, void **allocator) = 0;
    // The new list is already open for recording, so close it before the first Reset of a frame
    // loop.
    virtual HRESULT CreateCommandList(UINT nodeMask, D3D12_COMMAND_LIST_TYPE type, ID3D12CommandAllocator *allocator,
                                      ID3D12PipelineState *initialState, REFIID riid, void **list) = 0;
    virtual HRESULT CreateDescriptorHeap(const D3D12_DESCRIPTOR_HEAP_DESC *desc, REFIID riid, void **heap) = 0;
    virtual void CreateRenderTargetView(ID3D12Resource *resource, const D3D12_RENDER_TARGET_VIEW_DESC *desc,
                                        D3D12_CPU_DESCRIPTOR_HANDLE dest) = 0;
    virtual void CreateDepthStencilView(ID3D12Resource *resource, const D3D12_DEPTH_STENCIL_VIEW_DESC *desc,
                                        D3D12_CPU_DESCRIPTOR_HANDLE dest) = 0;
    virtual void CreateShaderResourceView(ID3D12Resource *resource, const D3D12_SHADER_RESOURCE_VIEW_DESC *desc,
                                          D3D12_CPU_DESCRIPTOR_HANDLE dest) = 0;
    virtual void CreateConstantBufferView(const D3D12_CONSTANT_BUFFER_VIEW_DESC *desc,
                                          D3D12_CPU_DESCRIPTOR_HANDLE dest) = 0;
    virtual HRESULT CreateCommittedResource(const D3D12_HEAP_PROPERTIES *heap, D3D12_HEAP_FLAGS heapFlags,
                                            const D3D12_RESOURCE_DESC *desc, D3D12_RESOURCE_STATES initialState,
                                            const D3D12_CLEAR_VALUE *clearValue, REFIID riid, void **resource) = 0;
    // Computes the padded layout for copying a texture through a buffer. The results go into
    // PlacedFootprint, while rowSizeInBytes gives the unpadded bytes to write per row.
    virtual void GetCopyableFootprints(const D3D12_RESOURCE_DESC *desc, UINT firstSubresource, UINT numSubresources,
                                       UINT64 baseOffset, D3D12_PLACED_SUBRESOURCE_FOOTPRINT *layouts, UINT *numRows,
                                       UINT64 *rowSizeInBytes, UINT64 *totalBytes) = 0;
    virtual HRESULT CheckFeatureSupport(D3D12_FEATURE feature, void *data, UINT dataSize) = 0;
    virtual HRESULT CreateRootSignature(UINT nodeMask, const void *blob, SIZE_T blobLength, REFIID riid,
                                        void **rootSignature) = 0;
    virtual HRESULT CreateGraphicsPipelineState(const D3D12_GRAPHICS_PIPELINE_STATE_DESC *desc, REFIID riid,
                                                void **pipelineState) = 0;
    virtual HRESULT CreateFence(UINT64 initialValue, D3D12_FENCE_FLAGS flags, REFIID riid, void **fence) = 0;
};

// Adds no methods; the separate id is what lets a caller ask whether the device offers this
// interface.
struct ID3D12Device4 : ID3D12Device
{
    QV_D3D_IID(21);
};

struct IDXGIAdapter1 : IUnknown
{
    QV_D3D_IID(30);
    virtual HRESULT GetDesc1(DXGI_ADAPTER_DESC1 *desc) = 0;
};

struct IDXGISwapChain1 : IUnknown
{
    QV_D3D_IID(31);
    virtual HRESULT GetBuffer(UINT buffer, REFIID riid, void **surface) = 0;
    virtual HRESULT Present(UINT syncInterval, UINT flags) = 0;
};

struct IDXGISwapChain3 : IDXGISwapChain1
{
    QV_D3D_IID(32);
    // Ask again after each Present and use the result to choose the buffer; do not assume that the
    // index simply counts up.
    virtual UINT GetCurrentBackBufferIndex() = 0;
};

struct IDXGIFactory5 : IUnknown
{
    QV_D3D_IID(33);
    // For D3D12 the `device` argument is the command queue that presents, not the ID3D12Device.
    // The result is an IDXGISwapChain1, so QueryInterface is needed to reach
    // GetCurrentBackBufferIndex.
    virtual HRESULT CreateSwapChainForHwnd(IUnknown *device, HWND window, const DXGI_SWAP_CHAIN_DESC1 *desc,
                                           const DXGI_SWAP_CHAIN_FULLSCREEN_DESC *fullscreenDesc,
                                           IUnknown *restrictToOutput, IDXGISwapChain1 **swapChain) = 0;
    virtual HRESULT MakeWindowAssociation(HWND window, UINT flags) = 0;
};

struct IDXGIFactory6 : IDXGIFactory5
{
    QV_D3D_IID(34);
    // Call with 0, 1, 2 and so on until it returns DXGI_ERROR_NOT_FOUND, which marks the end of
    // the list rather than a fault.
    virtual HRESULT EnumAdapterByGpuPreference(UINT adapter, DXGI_GPU_PREFERENCE preference, REFIID riid,
                                               void **object) = 0;
};

// ---------------------------------------------------------------------------------------------------------------
// entry points of the library (looked up by name) and their types

using PFN_D3D12_CREATE_DEVICE = HRESULT (*)(IUnknown *adapter, D3D_FEATURE_LEVEL minimumLevel, REFIID riid,
                                            void **device);
using PFN_D3D12_SERIALIZE_VERSIONED_ROOT_SIGNATURE = HRESULT (*)(const D3D12_VERSIONED_ROOT_SIGNATURE_DESC *desc,
                                                                 ID3DBlob **blob, ID3DBlob **errorBlob);
using PFN_CREATE_DXGI_FACTORY2 = HRESULT (*)(UINT flags, REFIID riid, void **factory);
using PFN_D3D_COMPILE = HRESULT (*)(const void *source, SIZE_T sourceSize, LPCSTR sourceName, const void *defines,
                                    void *include, LPCSTR entryPoint, LPCSTR target, UINT flags1, UINT flags2,
                                    ID3DBlob **code, ID3DBlob **errors);

// Makes shaders read matrices row by row. Without it HLSL assumes column order, and row-major
// matrices in constant buffers would arrive transposed.
constexpr UINT D3DCOMPILE_PACK_MATRIX_ROW_MAJOR = 1u << 3;

// Test controls of the layer (looked up by name like the entry points; the product never calls them).
// Fail calls of the named method ("ID3D12Device::CreateFence", "IDXGISwapChain::Present", "D3D12CreateDevice", ...)
// with the result: after skipping `skip` calls, the next `times` calls fail (0: every later call). An empty or null
// name clears the request.
using PFN_D3D12LITE_FAIL_CALL = void (*)(const char *method, UINT skip, UINT times, HRESULT result);
// Copies the last image presented to a window (RGBA rows of width * 4 bytes) when the destination is large
// enough; returns how many images the window was shown, 0 when none. A null destination asks only for the size.
using PFN_D3D12LITE_READ_PRESENTED = UINT64 (*)(HWND window, void *rgba, SIZE_T size, UINT *width, UINT *height);
// Copies the misuse messages reported since the last call (lines, newest last) and forgets them; returns their
// length (the copy is cut to size - 1 and ends in a zero byte).
using PFN_D3D12LITE_TAKE_MISUSE = SIZE_T (*)(char *text, SIZE_T size);

// Win32 event calls over QvEvent.
inline HANDLE CreateEventW(void *, BOOL manualReset, BOOL initialState, const void *)
{
    if (manualReset)
        return nullptr; // only auto-reset events are offered
    // The caller owns the event and must pass it to CloseHandle.
    auto *event = new QvEvent;
    event->signalled = initialState != 0;
    return event;
}
constexpr DWORD INFINITE = 0xffffffffu;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
// Has the same bits as INFINITE, but one is a result and the other a timeout argument.
constexpr DWORD WAIT_FAILED = 0xffffffffu;
inline DWORD WaitForSingleObject(HANDLE event, DWORD milliseconds)
{
    // A null event, such as a refused CreateEventW returns, yields WAIT_FAILED instead of
    // blocking.
    if (!event)
        return WAIT_FAILED;
    std::unique_lock<std::mutex> lock(event->mutex);
    // Checked before sleeping and after every wake-up, so an event set earlier returns at once and
    // a spurious wake-up does not end the wait. With a timeout of 0 this makes the call a poll.
    auto ready = [event] { return event->signalled; };
    // INFINITE needs its own branch: taken as a number of milliseconds it would end after about
    // 49.7 days.
    if (milliseconds == INFINITE)
        event->cv.wait(lock, ready);
    else if (!event->cv.wait_for(lock, std::chrono::milliseconds(milliseconds), ready))
        return WAIT_TIMEOUT;
    // Cleared under the same lock that saw it set, so one signal releases one waiter. Two SetEvent
    // calls before a wait count as one.
    event->signalled = false; // auto-reset
    return WAIT_OBJECT_0;
}
// Wakes a single waiter, which is enough because that waiter consumes the signal. Null is ignored.
inline void SetEvent(HANDLE event)
{
    if (!event)
        return;
    {
        std::lock_guard<std::mutex> lock(event->mutex);
        event->signalled = true;
    }
    event->cv.notify_one();
}
// Null is accepted and the result is always 1. No thread may still be waiting on the event, and no
// fence may still be due to set it.
inline BOOL CloseHandle(HANDLE event)
{
    delete event;
    return 1;
}

} // namespace d3d12lite

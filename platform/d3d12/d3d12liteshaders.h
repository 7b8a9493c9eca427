#pragma once

// The four HLSL programs of the video compositor. The compositor compiles them at run time with D3DCompile; the
// layer's D3DCompile recognises exactly these texts (comments and spacing aside) and runs its C++ equivalent of each.

namespace d3d12lite {
namespace shaders {

// Cell vertex shader: unit quad scaled, moved and projected by one row-major matrix.
inline constexpr const char kCellVertexShader[] = R"(
struct PSInput
{
    float4 position : SV_POSITION;
    float2 uv : TEXCOORD;
};

cbuffer MVOBuffer : register(b0)
{
    float4x4 m_MVO;
};

PSInput VSMain(float3 position : POSITION, float2 uv : TEXCOORD)
{
    PSInput result;
    result.position = mul(float4(position, 1.0f), m_MVO);
    result.uv = uv;
    return result;
}
)";

// Cell pixel shader: I420 planes to RGB, BT.709 limited range.
inline constexpr const char kCellPixelShader[] = R"(
struct PSInput
{
    float4 position : SV_POSITION;
    float2 uv : TEXCOORD;
};

Texture2D g_texture : register(t0);
Texture2D g_utexture : register(t1);
Texture2D g_vtexture : register(t2);
SamplerState g_sampler : register(s0);

float4 PSMain(PSInput input) : SV_TARGET
{
    float y = g_texture.Sample(g_sampler, input.uv).r - 0.0627;
    float u = g_utexture.Sample(g_sampler, input.uv).r - 0.5;
    float v = g_vtexture.Sample(g_sampler, input.uv).r - 0.5;
    float r = 1.164 * y + 1.792 * v;
    float g = 1.164 * y - 0.213 * u - 0.534 * v;
    float b = 1.164 * y + 2.114 * u;
    return float4(r, g, b, 1.0);
}
)";

// Main vertex shader: the same transform through MVPBuffer.
inline constexpr const char kMainVertexShader[] = R"(
struct PSInput
{
    float4 position : SV_POSITION;
    float2 uv : TEXCOORD;
};

cbuffer MVPBuffer : register(b0)
{
    float4x4 m_MVP;
};

PSInput VSMain(float3 position : POSITION, float2 uv : TEXCOORD)
{
    PSInput result;
    result.position = mul(float4(position, 1.0f), m_MVP);
    result.uv = uv;
    return result;
}
)";

// Main pixel shader: one texture sampled as it is.
inline constexpr const char kMainPixelShader[] = R"(
struct PSInput
{
    float4 position : SV_POSITION;
    float2 uv : TEXCOORD;
};

Texture2D g_texture : register(t0);
SamplerState g_sampler : register(s0);

float4 PSMain(PSInput input) : SV_TARGET
{
    return g_texture.Sample(g_sampler, input.uv);
}
)";

} // namespace shaders
} // namespace d3d12lite

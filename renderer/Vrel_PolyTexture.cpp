#include "renderer/Vrel_PolyTexture.h"

#include "renderer/Vrel_Matrix3.h"
#include "renderer/Vrel_Vector3.h"

namespace
{
typedef Vrel_RenderState RS;

float Value(const Vrel_RenderState& rkState, RS::RenderStates eState)
{
    return rkState.GetValue(eState);
}

// The cross product a x b.
void Cross(const float a[3], const float b[3], float r[3])
{
    r[0] = a[1] * b[2] - a[2] * b[1];
    r[1] = a[2] * b[0] - a[0] * b[2];
    r[2] = a[0] * b[1] - a[1] * b[0];
}
} // namespace

void Vrel_PolyDirectFrame(const Vrel_RenderState& rkState, Vrel_Polygon_TextureFrame& rkFrame)
{
    Vrel_Polygon_TextureFrame::Fixed& f = rkFrame.dat.fix;
    f.m_fxU0 = Vrel_PolyFixedOf(Value(rkState, RS::TEXORIGINX));
    f.m_fxUX = Vrel_PolyFixedOf(Value(rkState, RS::TEXUAXISX));
    f.m_fxUY = Vrel_PolyFixedOf(Value(rkState, RS::TEXUAXISY));
    f.m_fxV0 = Vrel_PolyFixedOf(Value(rkState, RS::TEXORIGINY));
    f.m_fxVX = Vrel_PolyFixedOf(Value(rkState, RS::TEXVAXISX));
    f.m_fxVY = Vrel_PolyFixedOf(Value(rkState, RS::TEXVAXISY));
}

void Vrel_PolyPlaneFrame(const Vrel_RenderState& rkState, Qe_UInt uiWidth, Qe_UInt uiHeight,
                         Vrel_Polygon_TextureFrame& rkFrame)
{
    // The texture's unit square lies on the parallelogram at the origin with sides U and V; the frame is
    // the inverse of that mapping, scaled to the texture's size.
    const float vUx = Value(rkState, RS::TEXUAXISX);
    const float vUy = Value(rkState, RS::TEXUAXISY);
    const float vVx = Value(rkState, RS::TEXVAXISX);
    const float vVy = Value(rkState, RS::TEXVAXISY);
    const float vDet = vUx * vVy - vUy * vVx;
    float vNu = 1.0f;
    float vNv = 1.0f;
    if (vDet != 0.0f)
    {
        vNu = static_cast<float>(uiWidth) / vDet;
        vNv = static_cast<float>(uiHeight) / vDet;
    }
    Vrel_Polygon_TextureFrame::Fixed& f = rkFrame.dat.fix;
    f.m_fxUX = Vrel_PolyFixedOf(vVy * vNu);
    f.m_fxUY = Vrel_PolyFixedOf(-vVx * vNu);
    f.m_fxVX = Vrel_PolyFixedOf(-vUy * vNv);
    f.m_fxVY = Vrel_PolyFixedOf(vUx * vNv);
    // The texel coordinates of pixel centres.
    const Qe_Fixed ox = Vrel_PolyFixedOf(0.5f - Value(rkState, RS::TEXORIGINX));
    const Qe_Fixed oy = Vrel_PolyFixedOf(0.5f - Value(rkState, RS::TEXORIGINY));
    f.m_fxU0 = static_cast<Qe_Fixed>(static_cast<Qe_UInt>(Qe_FixMul_LINUX(f.m_fxUX, ox)) +
                                     static_cast<Qe_UInt>(Qe_FixMul_LINUX(f.m_fxUY, oy)));
    f.m_fxV0 = static_cast<Qe_Fixed>(static_cast<Qe_UInt>(Qe_FixMul_LINUX(f.m_fxVX, ox)) +
                                     static_cast<Qe_UInt>(Qe_FixMul_LINUX(f.m_fxVY, oy)));
}

void Vrel_PolyPerspectiveFrame(const Vrel_RenderState& rkState, const Vrel_Bitmap* pkTarget, Qe_UInt uiWidth,
                               Qe_UInt uiHeight, Vrel_Polygon_TextureFrame& rkFrame)
{
    // The plane through B with the axes U and V, in view space scaled by the target's view; a pixel's ray
    // (x - cx, y - cy, 1) meets it at u = U / Z and v = V / Z.
    const Vrel_Matrix3& kScale = pkTarget->GetPrescaleMatrix();
    const float s[3] = {kScale[0][0], kScale[1][1], kScale[2][2]};
    const float b[3] = {s[0] * Value(rkState, RS::TEXORIGINX), s[1] * Value(rkState, RS::TEXORIGINY),
                        s[2] * Value(rkState, RS::TEXORIGINZ)};
    const float u[3] = {s[0] * Value(rkState, RS::TEXUAXISX), s[1] * Value(rkState, RS::TEXUAXISY),
                        s[2] * Value(rkState, RS::TEXUAXISZ)};
    const float v[3] = {s[0] * Value(rkState, RS::TEXVAXISX), s[1] * Value(rkState, RS::TEXVAXISY),
                        s[2] * Value(rkState, RS::TEXVAXISZ)};
    float sz[3];
    float su[3];
    float sv[3];
    Cross(u, v, sz);
    Cross(v, b, su);
    Cross(b, u, sv);
    const Vrel_Vector2 kCenter = pkTarget->GetViewCenter();
    const float cx = kCenter.x;
    const float cy = kCenter.y;
    const float w = static_cast<float>(uiWidth);
    const float h = static_cast<float>(uiHeight);
    Vrel_Polygon_TextureFrame::Float& f = rkFrame.dat.flt;
    f.m_fZX = sz[0];
    f.m_fZY = sz[1];
    f.m_fZ0 = sz[2] - sz[0] * cx - sz[1] * cy;
    f.m_fUX = w * su[0];
    f.m_fUY = w * su[1];
    f.m_fU0 = w * (su[2] - su[0] * cx - su[1] * cy);
    f.m_fVX = h * sv[0];
    f.m_fVY = h * sv[1];
    f.m_fV0 = h * (sv[2] - sv[0] * cx - sv[1] * cy);
}

Vrel_Bitmap* Vrel_PolyTextureLevel(Vrel_Texture* pkTexture)
{
    Vrel_Bitmap* pkLevel = pkTexture->GetBitmap(0);
    if (pkLevel == nullptr || pkLevel->GetData() == nullptr)
    {
        return nullptr;
    }
    // The masks and the row shift must describe the level's own memory, inside the 16.16 range.
    const Qe_UInt uiWidth = (pkTexture->GetWidthMask() >> 16) + 1;
    const Qe_UInt uiHeight = (pkTexture->GetHeightMask() >> 16) + 1;
    if (uiWidth > 32768 || uiHeight > 32768 || (1u << pkTexture->GetPitchShift()) != uiWidth ||
        pkLevel->GetWidth() != uiWidth || pkLevel->GetHeight() != uiHeight)
    {
        return nullptr;
    }
    return pkLevel;
}

/*
 * Implements the shared behaviour of renderer bitmaps: getting pixel memory from the screen's
 * owning Vrel and handing it back, the inclusive clip rectangle and the rectangle clippers that
 * fill and blit code call, palette and colour helpers built on the virtual format slots, and the
 * pinhole view. SetView and RecalculatePrescaleMatrix build a diagonal prescale matrix and a view
 * centre, which ProjectPoint, BackprojectPoint and GetViewFrustum then read. When a screen is
 * attached, both also write the new horizontal scale into that screen's render state. The blit
 * slots, DrawDot and the glyph and polygon hooks have empty bodies here.
 */
#include "renderer/Vrel_Bitmap.h"

#include "renderer/Vrel_Screen.h"

#include <cmath>

namespace
{
const float cvDegToRad = 0.017453292f;
}

// The clip rectangle starts as the whole bitmap. The view fields stay zero until SetView runs, so
// a bitmap built with a zero width or height has no usable projection.
Vrel_Bitmap::Vrel_Bitmap(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UByte ubBBT)
    : m_uiType(Vrel::BM_UNKNWON), m_uiWidth(uiWidth), m_uiHeight(uiHeight), m_pkScreen(nullptr),
      m_pkData(nullptr), m_uiPitch(0), m_bLocked(false), m_ubBBT(ubBBT), m_kPerspective(), m_uiClipMinX(0),
      m_uiClipMinY(0), m_uiClipMaxX(uiWidth - 1), m_uiClipMaxY(uiHeight - 1), m_vAspect(0.0f), m_vNear(0.0f),
      m_vFar(0.0f), m_vFOV(0.0f), m_vOffsetX(0.0f), m_vOffsetY(0.0f), m_vScaleX(0.0f), m_vScaleY(0.0f),
      m_vCenterX(0.0f), m_vCenterY(0.0f)
{
    // SetView is skipped for a zero width or height. Its near distance of 1.0 is raised to 2.0
    // inside SetView.
    if (uiWidth != 0 && uiHeight != 0)
    {
        // Called during construction: the base body runs, and without a screen it touches no state.
        Vrel_Bitmap::SetView(1.0f, Vrel_Vector2(1.0f, 1.0f), Vrel_Vector2(0.0f, 0.0f), 1.0f, 5000.0f, 90.0f);
    }
}

Vrel_Bitmap::~Vrel_Bitmap() {}

// Call this before ReleasePixelMemory. If there is no buffer and no screen with an owner, m_pkData
// stays null. Memory is requested with this bitmap's own buffer type, so the owner hands it out
// only for BBT_VREL.
void Vrel_Bitmap::AttachPixelMemory(Vrel_Screen* pkScreen, Qe_UInt uiType, void* pBitmapBuffer,
                                    Qe_UInt uiAllocWidth)
{
    m_uiType = uiType;
    m_pkScreen = pkScreen;
    if (pBitmapBuffer != nullptr)
    {
        m_pkData = pBitmapBuffer;
    }
    else if (pkScreen != nullptr && pkScreen->GetOwner() != nullptr)
    {
        m_pkData = pkScreen->GetOwner()->AllocBitmapBuffer(uiType, m_ubBBT, uiAllocWidth, m_uiHeight);
    }
}

// m_pkData is cleared even when there is no owner to return it to. Passing the buffer type lets
// the owner leave caller and constant memory alone.
void Vrel_Bitmap::ReleasePixelMemory()
{
    if (m_pkScreen != nullptr && m_pkScreen->GetOwner() != nullptr)
    {
        m_pkScreen->GetOwner()->FreeBitmapBuffer(m_pkData, m_ubBBT);
    }
    m_pkData = nullptr;
}

void Vrel_Bitmap::Release()
{
    // The object must have been created with new. The caller must not touch the pointer after this
    // call.
    delete this;
}

void Vrel_Bitmap::Blit(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Qe_UInt, Qe_UByte,
                       Vrel_Color)
{
}

void Vrel_Bitmap::BlitAlpha(Vrel_Bitmap*, Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int,
                            Qe_UInt, Qe_UByte)
{
}

void Vrel_Bitmap::BlitColor(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int,
                            Vrel_ColorARGB32, Qe_UInt, Qe_UByte)
{
}

void Vrel_Bitmap::Blit2Color(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int,
                             Vrel_ColorARGB32, Vrel_ColorARGB32, Qe_UInt, Qe_UByte)
{
}

void Vrel_Bitmap::StretchBlit(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int,
                              Qe_Int, Qe_UInt, Qe_UByte, Vrel_Color)
{
}

void Vrel_Bitmap::StretchBlitAlpha(Vrel_Bitmap*, Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt,
                                   Qe_UInt, Qe_Int, Qe_Int, Qe_UInt, Qe_UByte)
{
}

void Vrel_Bitmap::StretchBlitColor(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int,
                                   Qe_Int, Vrel_ColorARGB32, Qe_UInt, Qe_UByte)
{
}

void Vrel_Bitmap::StretchBlit2Color(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt,
                                    Qe_Int, Qe_Int, Vrel_ColorARGB32, Vrel_ColorARGB32, Qe_UInt, Qe_UByte)
{
}

void Vrel_Bitmap::RotBlit(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, float, float, float, Qe_UInt,
                          float, float, float, float, Qe_UByte, Vrel_Color)
{
}

void Vrel_Bitmap::RotBlitAlpha(Vrel_Bitmap*, Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, float, float,
                               float, Qe_UInt, float, float, float, float, Qe_UByte)
{
}

void Vrel_Bitmap::RotBlitColor(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, float, float,
                               Vrel_ColorARGB32, float, Qe_UInt, float, float, float, float, Qe_UByte)
{
}

void Vrel_Bitmap::RotBlit2Color(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, float, float,
                                Vrel_ColorARGB32, Vrel_ColorARGB32, float, Qe_UInt, float, float, float,
                                float, Qe_UByte)
{
}

void Vrel_Bitmap::DrawDot(float, float, float, Vrel_Color, Qe_UInt) {}

// Example on a 640-pixel-wide bitmap: (700, 10, 800, 5) gives maxX 639 and maxY 5. Both minimums
// then collapse, so the clip rectangle becomes the single pixel (639, 5). A height or width of 0
// would make the limit m_uiWidth - 1 wrap around.
void Vrel_Bitmap::SetCliprect(Qe_UInt ulMinX, Qe_UInt ulMinY, Qe_UInt ulMaxX, Qe_UInt ulMaxY)
{
    if (ulMaxX >= m_uiWidth)
    {
        ulMaxX = m_uiWidth - 1;
    }
    if (ulMaxY >= m_uiHeight)
    {
        ulMaxY = m_uiHeight - 1;
    }
    // Never empty: a minimum beyond the maximum collapses onto it.
    if (ulMinX >= ulMaxX)
    {
        ulMinX = ulMaxX;
    }
    if (ulMinY >= ulMaxY)
    {
        ulMinY = ulMaxY;
    }
    m_uiClipMinX = ulMinX;
    m_uiClipMinY = ulMinY;
    m_uiClipMaxX = ulMaxX;
    m_uiClipMaxY = ulMaxY;
}

void Vrel_Bitmap::SetPalette(Qe_UInt, Qe_UInt) {}

Qe_UInt Vrel_Bitmap::GetPalette(Qe_UInt)
{
    return 0;
}

void Vrel_Bitmap::SetPalette(Qe_UInt uiIndex, Qe_UByte ubR, Qe_UByte ubG, Qe_UByte ubB)
{
    // Red goes in bits 16-23, green in 8-15 and blue in 0-7. For example, (0x12, 0x34, 0x56)
    // becomes 0x123456 before the virtual slot receives it.
    SetPalette(uiIndex, (static_cast<Qe_UInt>(ubR) << 16) | (static_cast<Qe_UInt>(ubG) << 8) | ubB);
}

void Vrel_Bitmap::GetPalette(Qe_UInt uiIndex, Qe_UByte& rubR, Qe_UByte& rubG, Qe_UByte& rubB)
{
    const Qe_UInt uiColor = GetPalette(uiIndex);
    // Each cast keeps only the low 8 bits of the shifted value, which undoes the packing done by
    // the setter above.
    rubR = static_cast<Qe_UByte>(uiColor >> 16);
    rubG = static_cast<Qe_UByte>(uiColor >> 8);
    rubB = static_cast<Qe_UByte>(uiColor);
}

Vrel_Color Vrel_Bitmap::ColorFromRGB(Qe_UByte, Qe_UByte, Qe_UByte)
{
    return 0;
}

// The base version drops alpha. Formats that carry alpha must override this.
Vrel_Color Vrel_Bitmap::ColorFromARGB(Qe_UByte, Qe_UByte ubR, Qe_UByte ubG, Qe_UByte ubB)
{
    return ColorFromRGB(ubR, ubG, ubB);
}

// Adding r >> 8 and 1 before the shift stands in for dividing by 255. With alpha 128 and red 255,
// r is 32640, and (32640 + 127 + 1) >> 8 gives 128. With alpha 255, 65025 becomes 255. Alpha 0
// gives 0.
Vrel_Color Vrel_Bitmap::PremulColorFromARGB(Qe_UByte ubA, Qe_UByte ubR, Qe_UByte ubG, Qe_UByte ubB)
{
    // Each channel times alpha / 255, rounded.
    const Qe_UInt a = ubA;
    const Qe_UInt r = a * ubR;
    const Qe_UInt g = a * ubG;
    const Qe_UInt b = a * ubB;
    return ColorFromARGB(ubA, static_cast<Qe_UByte>((r + (r >> 8) + 1) >> 8),
                         static_cast<Qe_UByte>((g + (g >> 8) + 1) >> 8),
                         static_cast<Qe_UByte>((b + (b >> 8) + 1) >> 8));
}

bool Vrel_Bitmap::ColorToRGB(Vrel_Color, Qe_UByte&, Qe_UByte&, Qe_UByte&)
{
    return false;
}

bool Vrel_Bitmap::HasAlpha()
{
    return false;
}

void Vrel_Bitmap::SetView(float vAspect, const Vrel_Vector2& kScale, const Vrel_Vector2& kOffset, float vNear,
                          float vFar, float vFOV)
{
    if (vNear < 2.0f)
    {
        vNear = 2.0f;
    }
    // vT is half the height of the view window at the near plane. Example: a 90 degree view with
    // near 2 gives tan(45°) * 2 = 2.
    const float vT = std::tan(vFOV * 0.5f * cvDegToRad) * vNear;
    const float vHalfWidth = static_cast<float>(m_uiWidth) * 0.5f;
    const float vHalfHeight = static_cast<float>(m_uiHeight) * 0.5f;

    m_vAspect = vAspect;
    m_vScaleX = kScale.x;
    m_vScaleY = kScale.y;
    m_vOffsetX = kOffset.x;
    m_vOffsetY = kOffset.y;
    m_vNear = vNear;
    m_vFar = vFar;
    m_vFOV = vFOV;
    m_vCenterX = kOffset.x + vHalfWidth;
    m_vCenterY = kOffset.y + vHalfHeight;

    m_kPerspective = Vrel_Matrix3();
    // On a 640x480 bitmap with unit scale, unit aspect, 90 degrees and near 2: [0][0] = 320 / 2 =
    // 160, [1][1] = 240 / 2 = 120, [2][2] = 0.5. The centre is (320, 240) plus the offset.
    m_kPerspective[0][0] = kScale.x * (vHalfWidth / vT);
    m_kPerspective[1][1] = (vHalfHeight / vT) * (kScale.y * vAspect);
    m_kPerspective[2][2] = 1.0f / vNear;

    // Only the horizontal scale goes to the render state as BASEDEPTH, along with I_TEXMATVALID
    // set to false. The matrix itself stays in the bitmap.
    if (m_pkScreen != nullptr)
    {
        m_pkScreen->RenderState.Set(Vrel_RenderState::BASEDEPTH, m_kPerspective[0][0]);
        m_pkScreen->RenderState.Set(Vrel_RenderState::I_TEXMATVALID, false);
    }
}

void Vrel_Bitmap::SetView(float vMinX, float vMinY, float vMaxX, float vMaxY)
{
    // Scale is pixels per logical unit, and the offset moves vMinX to pixel 0. For 640 pixels over
    // [-10, 90], scale is 6.4 and the offset is 64. The current aspect is kept, with near 1
    // (raised to 2), far 1000 and 90 degrees. An empty window divides by zero.
    const Vrel_Vector2 kScale(static_cast<float>(m_uiWidth) / (vMaxX - vMinX),
                              static_cast<float>(m_uiHeight) / (vMaxY - vMinY));
    const Vrel_Vector2 kOffset(-vMinX * kScale.x, -vMinY * kScale.y);
    SetView(m_vAspect, kScale, kOffset, 1.0f, 1000.0f, 90.0f);
}

Vrel_Screen* Vrel_Bitmap::GetScreen()
{
    return m_pkScreen;
}

void Vrel_Bitmap::RecalculatePrescaleMatrix(Qe_UInt uiWidth, Qe_UInt uiHeight, float vNear, float vFar,
                                            float vFOVx, float vFOVy)
{
    if (vNear < 2.0f)
    {
        vNear = 2.0f;
    }
    // Unlike SetView, the vertical scale uses its own field of view rather than one derived from
    // the horizontal view and the aspect. The old scale, offset and aspect are reused.
    const float vTx = std::tan(vFOVx * 0.5f * cvDegToRad);
    const float vTy = std::tan(vFOVy * 0.5f * cvDegToRad);

    // The new size replaces the clip rectangle with the whole bitmap, so any earlier SetCliprect
    // is lost.
    m_uiClipMinX = 0;
    m_uiClipMinY = 0;
    m_uiClipMaxX = uiWidth - 1;
    m_uiClipMaxY = uiHeight - 1;
    m_uiWidth = uiWidth;
    m_uiHeight = uiHeight;

    const float vHalfWidth = static_cast<float>(uiWidth) * 0.5f;
    const float vHalfHeight = static_cast<float>(uiHeight) * 0.5f;
    m_vCenterX = m_vOffsetX + vHalfWidth;
    m_vCenterY = m_vOffsetY + vHalfHeight;
    m_vNear = vNear;
    m_vFar = vFar;
    // Only the horizontal field of view is kept; vFOVy leaves no trace except in the matrix.
    m_vFOV = vFOVx;

    m_kPerspective = Vrel_Matrix3();
    m_kPerspective[0][0] = vHalfWidth / (vTx * vNear) * m_vScaleX;
    m_kPerspective[1][1] = vHalfHeight / (vTy * vNear) * (m_vScaleY * m_vAspect);
    m_kPerspective[2][2] = 1.0f / vNear;

    if (m_pkScreen != nullptr)
    {
        m_pkScreen->RenderState.Set(Vrel_RenderState::BASEDEPTH, m_kPerspective[0][0]);
        m_pkScreen->RenderState.Set(Vrel_RenderState::I_TEXMATVALID, false);
    }
}

bool Vrel_Bitmap::ProjectPoint(const Vrel_Vector3& kPos3d, Vrel_Vector2& rkPos2d, float* vRHW) const
{
    // With vRHW given, a point nearer than near gets 1.0 and one beyond far gets 0.0. In both
    // cases rkPos2d keeps its old value.
    if (kPos3d.z < m_vNear)
    {
        if (vRHW != nullptr)
        {
            *vRHW = 1.0f;
        }
        return false;
    }
    if (kPos3d.z > m_vFar)
    {
        if (vRHW != nullptr)
        {
            *vRHW = 0.0f;
        }
        return false;
    }
    // Example with the 640x480 view above: (1, 1, 4) gives vW = 2, x = 160 / 2 * 1 + 320 = 400, y
    // = 60 + 240 = 300, and RHW 0.5.
    const float vW = kPos3d.z * m_kPerspective[2][2];
    if (vRHW != nullptr)
    {
        *vRHW = 1.0f / vW;
    }
    rkPos2d.x = m_kPerspective[0][0] / vW * kPos3d.x + m_vCenterX;
    rkPos2d.y = m_kPerspective[1][1] / vW * kPos3d.y + m_vCenterY;
    return true;
}

void Vrel_Bitmap::BackprojectPoint(const Vrel_Vector2& kPos2d, Vrel_Vector3& rkStart3d,
                                   Vrel_Vector3& rkEnd3d) const
{
    const float vDx = kPos2d.x - m_vCenterX;
    const float vDy = kPos2d.y - m_vCenterY;
    const float vE00 = m_kPerspective[0][0];
    const float vE11 = m_kPerspective[1][1];
    const float vK = m_kPerspective[2][2];
    // This inverts ProjectPoint at a fixed depth. Screen x 400 is dx 80, and at near 2 that gives
    // 80 * 2 * 0.5 / 160 = 0.5, which projects back to 400.
    rkStart3d = Vrel_Vector3(vDx * m_vNear * vK / vE00, vDy * m_vNear * vK / vE11, m_vNear);
    rkEnd3d = Vrel_Vector3(vDx * m_vFar * vK / vE00, vDy * m_vFar * vK / vE11, m_vFar);
}

// akVertices must hold eight entries. The clip maximum is an inclusive pixel index, and vTolerance
// widens all four sides by the same amount.
void Vrel_Bitmap::GetViewFrustum(Vrel_Vector3* akVertices, float vTolerance) const
{
    const float vMinX = static_cast<float>(m_uiClipMinX) - vTolerance;
    const float vMinY = static_cast<float>(m_uiClipMinY) - vTolerance;
    const float vMaxX = static_cast<float>(m_uiClipMaxX) + vTolerance;
    const float vMaxY = static_cast<float>(m_uiClipMaxY) + vTolerance;
    // Corners run (min,min), (max,min), (max,max), (min,max), so vertex i and vertex i+4 lie on
    // the same ray.
    const Vrel_Vector2 akCorner[4] = {Vrel_Vector2(vMinX, vMinY), Vrel_Vector2(vMaxX, vMinY),
                                      Vrel_Vector2(vMaxX, vMaxY), Vrel_Vector2(vMinX, vMaxY)};
    for (int i = 0; i < 4; ++i)
    {
        BackprojectPoint(akCorner[i], akVertices[i], akVertices[i + 4]);
    }
}

Qe_MixedType Vrel_Bitmap::GetState(Qe_UInt uiState) const
{
    return m_pkScreen->RenderState.Get(uiState);
}

int Vrel_Bitmap::DebugFontChar(Qe_UByte, Qe_UInt, Qe_UInt, Vrel_Color)
{
    return 0;
}

void Vrel_Bitmap::RenderPrimitivePoly(void*, Qe_UInt, Qe_UInt, Qe_UInt, Vrel_Color) {}

bool Vrel_Bitmap::ClipFillrect(Qe_UInt& uiWidth, Qe_UInt& uiHeight, Qe_Int& iDstX, Qe_Int& iDstY) const
{
    // Signed arithmetic, widened so that no sum can overflow.
    const Qe_Int64 iMinX = static_cast<Qe_Int64>(m_uiClipMinX);
    const Qe_Int64 iMinY = static_cast<Qe_Int64>(m_uiClipMinY);
    const Qe_Int64 iMaxX = static_cast<Qe_Int64>(m_uiClipMaxX);
    const Qe_Int64 iMaxY = static_cast<Qe_Int64>(m_uiClipMaxY);
    Qe_Int64 iX = iDstX;
    Qe_Int64 iY = iDstY;
    Qe_Int64 iW = uiWidth;
    Qe_Int64 iH = uiHeight;

    // Example with clip 0..639: x -10 and width 100 keep right edge 89 and become x 0, width 90. x
    // 600 and width 100 have right edge 699, which cuts the width by 60 to 40.
    if (iX > iMaxX || iY > iMaxY)
    {
        return false;
    }
    const Qe_Int64 iRight = iX + iW - 1;
    const Qe_Int64 iBottom = iY + iH - 1;
    if (iRight < iMinX || iBottom < iMinY)
    {
        return false;
    }
    // The right and bottom edges are cut before the left and top shifts. This is correct because
    // each cut uses the original x and y.
    if (iRight > iMaxX)
    {
        iW -= iRight - iMaxX;
    }
    if (iBottom > iMaxY)
    {
        iH -= iBottom - iMaxY;
    }
    if (iX < iMinX)
    {
        iW -= iMinX - iX;
        iX = iMinX;
    }
    if (iY < iMinY)
    {
        iH -= iMinY - iY;
        iY = iMinY;
    }
    uiWidth = static_cast<Qe_UInt>(iW);
    uiHeight = static_cast<Qe_UInt>(iH);
    iDstX = static_cast<Qe_Int>(iX);
    iDstY = static_cast<Qe_Int>(iY);
    return true;
}

bool Vrel_Bitmap::ClipBlitrect(const Vrel_Bitmap* pkSource, Qe_UInt& uiWidth, Qe_UInt& uiHeight,
                               Qe_UInt& uiSrcX, Qe_UInt& uiSrcY, Qe_Int& iDstX, Qe_Int& iDstY) const
{
    const Qe_Int64 iSrcWidth = pkSource->m_uiWidth;
    const Qe_Int64 iSrcHeight = pkSource->m_uiHeight;
    const Qe_Int64 iMinX = static_cast<Qe_Int64>(m_uiClipMinX);
    const Qe_Int64 iMinY = static_cast<Qe_Int64>(m_uiClipMinY);
    const Qe_Int64 iMaxX = static_cast<Qe_Int64>(m_uiClipMaxX);
    const Qe_Int64 iMaxY = static_cast<Qe_Int64>(m_uiClipMaxY);
    Qe_Int64 iSrcX = uiSrcX;
    Qe_Int64 iSrcY = uiSrcY;
    Qe_Int64 iX = iDstX;
    Qe_Int64 iY = iDstY;
    Qe_Int64 iW = uiWidth;
    Qe_Int64 iH = uiHeight;

    // A source start outside the source is rejected before any destination test.
    if (iSrcX >= iSrcWidth || iSrcY >= iSrcHeight)
    {
        uiWidth = 0;
        uiHeight = 0;
        return false;
    }
    // Cut to the source first.
    if (iSrcX + iW > iSrcWidth)
    {
        iW = iSrcWidth - iSrcX;
    }
    if (iSrcY + iH > iSrcHeight)
    {
        iH = iSrcHeight - iSrcY;
    }
    // A rectangle that only touches the clip rectangle from outside passes and ends with a size of 0.
    if (iX > iMaxX + 1 || iY > iMaxY + 1 || iX + iW < iMinX || iY + iH < iMinY)
    {
        uiWidth = 0;
        uiHeight = 0;
        return false;
    }
    // Left and top cuts move the source origin by the same amount. Example: dst x -5 against clip
    // min 0 turns srcX 45 into 50 and width 10 into 5.
    if (iX < iMinX)
    {
        const Qe_Int64 iD = iMinX - iX;
        iSrcX += iD;
        iW -= iD;
        iX = iMinX;
    }
    if (iY < iMinY)
    {
        const Qe_Int64 iD = iMinY - iY;
        iSrcY += iD;
        iH -= iD;
        iY = iMinY;
    }
    // The clip maximum is inclusive, so the limit is max + 1. This gives the same result as the
    // max-inclusive check in ClipFillrect.
    if (iX + iW > iMaxX + 1)
    {
        iW = iMaxX + 1 - iX;
    }
    if (iY + iH > iMaxY + 1)
    {
        iH = iMaxY + 1 - iY;
    }
    uiWidth = static_cast<Qe_UInt>(iW);
    uiHeight = static_cast<Qe_UInt>(iH);
    uiSrcX = static_cast<Qe_UInt>(iSrcX);
    uiSrcY = static_cast<Qe_UInt>(iSrcY);
    iDstX = static_cast<Qe_Int>(iX);
    iDstY = static_cast<Qe_Int>(iY);
    return true;
}

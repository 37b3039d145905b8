/*
 * Draws a bitmap plane through the Vrel renderer: its pixels live in a texture created in the
 * screen's format, and a four-vertex primitive centred on the origin carries its size. Every size
 * and corner setter feeds UpdateUVValues, which turns the plane's texture coordinates into an
 * origin and two axis vectors for a planar texture fill. DoDraw asks HowDrawn whether the plane
 * can be blitted flat or must be filled as a scaled or rotated textured quad. DrawToBitmap and
 * FinishDrawToBitmap bracket drawing into the plane by locking the texture and making its level
 * the wrapper's render bitmap.
 */
#include "platform/linux/GUIBitmapPlane_Vrel.h"

#include "core/GUIComponentManager.h"
#include "core/GUIObject.h"
#include "platform/linux/GfxWrapVrel.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_Matrix3.h"
#include "renderer/Vrel_Primitive.h"
#include "renderer/Vrel_RenderState.h"
#include "renderer/Vrel_Screen.h"
#include "renderer/Vrel_Texture.h"

#include <cstring>

namespace
{
// Degrees to radians for DrawQuad's Euler angles: 90 degrees gives about 1.5708.
const Qe_Float cvDegToRad = 0.017453292f;

// Formats whose pixels carry their own alpha: drawn onto a target without alpha, a plane of such a
// format is its own alpha mask.
bool CarriesAlpha(Qe_UInt uiType)
{
    // Plain RGB32 is not in the list, so an RGB32 plane never takes the alpha-mask path in
    // DrawFlat.
    return uiType == Vrel::BM_RGB32RLE8 || uiType == Vrel::BM_RGB32RLE16 || uiType == Vrel::BM_ARGB32;
}

// A plane size truncated to whole pixels, never below 0.
Qe_UInt WholePixels(Qe_Value vSize)
{
    // Truncates rather than rounds: 10.9 gives 10, and -3.2 gives -3, which the clamp turns into
    // 0.
    const Qe_Int iSize = CGfxWrapVrel::TruncateToInt(vSize);
    return iSize > 0 ? static_cast<Qe_UInt>(iSize) : 0u;
}
} // namespace

CGUIBitmapPlane_Vrel::CGUIBitmapPlane_Vrel(GUIBitmapPlaneID_t uiNewBitmapID, CGUIObject& rkParentObject,
                                           Qe_Value vWidth, Qe_Value vHeight)
    : CGUIBitmapPlane(uiNewBitmapID, rkParentObject, vWidth, vHeight), m_pkTexture(nullptr),
      m_pkPrimitive(nullptr), m_v3TexStart(), m_v3U(), m_v3V(), m_ubAlpha(255)
{
    // CreateTexture sets m_vTexUsedU and m_vTexUsedV; UpdateUVValues does nothing while either is
    // 0, so the corner setters below only take effect after this call.
    CreateTexture();
    // Set again so that the stored corners carry the used fractions the texture gave.
    SetTopLeftU(0.0f);
    SetTopLeftV(0.0f);
    SetBottomLeftU(0.0f);
    SetBottomLeftV(1.0f);
    SetBottomRightU(1.0f);
    SetBottomRightV(1.0f);
    SetTopRightU(1.0f);
    SetTopRightV(0.0f);
    CGfxWrapVrel* pkWrap = Wrapper();
    Vrel_Screen* pkScreen = pkWrap != nullptr ? pkWrap->GetScreen() : nullptr;
    if (pkScreen != nullptr)
    {
        // Four XYZ vertices; without a screen m_pkPrimitive stays null, and HowDrawn then returns
        // DRAW_NOTHING on every draw.
        m_pkPrimitive = pkScreen->CreatePrimitive(Vrel_Primitive::CLF_XYZ, 4, 0);
    }
    // Both updates run again here because the setters above ran before the primitive existed, and
    // UpdateVertices does nothing while it is null.
    UpdateVertices();
    UpdateUVValues();
}

CGUIBitmapPlane_Vrel::~CGUIBitmapPlane_Vrel()
{
    if (m_pkTexture != nullptr)
    {
        // A plane deleted while it is the render target must not leave the wrapper drawing into
        // freed pixels: drawing goes back to the main screen.
        CGfxWrapVrel* pkWrap = Wrapper();
        // Compares against level 0, the bitmap that DrawToBitmap makes the render target.
        if (pkWrap != nullptr && pkWrap->GetRenderBitmap() == m_pkTexture->GetBitmap(0))
        {
            pkWrap->SetRenderBitmap(pkWrap->GetScreen());
        }
        delete m_pkTexture;
        m_pkTexture = nullptr;
    }
    if (m_pkPrimitive != nullptr)
    {
        m_pkPrimitive->Release();
        m_pkPrimitive = nullptr;
    }
}

CGfxWrapVrel* CGUIBitmapPlane_Vrel::Wrapper()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // Null when no graphics wrapper is registered or when the registered one is not a
    // CGfxWrapVrel; each caller in this file checks for that.
    return rkRegistry.HasGfxWrap() ? dynamic_cast<CGfxWrapVrel*>(&rkRegistry.GetGfxWrap()) : nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Texture, vertices and mapping
// ---------------------------------------------------------------------------------------------------------

void CGUIBitmapPlane_Vrel::CreateTexture()
{
    CGfxWrapVrel* pkWrap = Wrapper();
    Vrel_Screen* pkScreen = pkWrap != nullptr ? pkWrap->GetScreen() : nullptr;
    if (pkScreen == nullptr)
    {
        return;
    }
    const Qe_UInt uiFormat = pkScreen->GetType();
    // Formats missing from the switch below leave m_ubBPP as it was, and GetData sizes its rows
    // with that value.
    m_eFormat = pkWrap->GetScreenFormat();
    switch (uiFormat)
    {
        case Vrel::BM_RGB32:
        case Vrel::BM_ARGB32:
            m_ubBPP = 4;
            break;
        case Vrel::BM_ALPHA8:
        case Vrel::BM_ALPHA5_2:
            m_ubBPP = 1;
            break;
        case Vrel::BM_RGB565:
        case Vrel::BM_RGB555:
            m_ubBPP = 2;
            break;
        default:
            break;
    }
    // A size below one pixel gets no texture: there is nothing to hold, and a texture of width or
    // height 0 has no texel a textured fill could read.
    const Qe_UInt uiTexWidth = CGfxWrap::GetNextPowerOf2(static_cast<Qe_Value>(WholePixels(m_vWidth)));
    // Both sizes go through WholePixels first, so a negative or sub-pixel plane size arrives here
    // as 0.
    const Qe_UInt uiTexHeight = CGfxWrap::GetNextPowerOf2(static_cast<Qe_Value>(WholePixels(m_vHeight)));
    if (uiTexWidth == 0 || uiTexHeight == 0)
    {
        return;
    }
    Vrel_Texture* pkTexture = pkScreen->CreateTexture(uiFormat, uiTexWidth, uiTexHeight, 0);
    // The renderer hands out a texture even when its pixel memory could not be had; such a texture
    // can be neither drawn into nor read and counts as not made.
    if (pkTexture != nullptr &&
        (pkTexture->GetBitmap(0) == nullptr || pkTexture->GetBitmap(0)->GetData() == nullptr))
    {
        delete pkTexture;
        pkTexture = nullptr;
    }
    if (pkTexture == nullptr)
    {
        return;
    }
    // SetTexture rebuilds the mapping before the used fractions below are set; the corner setters
    // in the constructor rebuild it again once they are.
    SetTexture(pkTexture);
    const Vrel_Bitmap* pkLevel = pkTexture->GetBitmap(0);
    if (pkLevel->GetWidth() != 0)
    {
        // The share of the texture width the plane covers: a 100-wide plane on a 128-wide level
        // gives 0.78125.
        m_vTexUsedU = m_vWidth / static_cast<Qe_Value>(pkLevel->GetWidth());
    }
    if (pkLevel->GetHeight() != 0)
    {
        m_vTexUsedV = m_vHeight / static_cast<Qe_Value>(pkLevel->GetHeight());
    }
}

void CGUIBitmapPlane_Vrel::SetTexture(Vrel_Texture* pkTexture)
{
    m_pkTexture = pkTexture;
    UpdateUVValues();
}

Vrel_Bitmap* CGUIBitmapPlane_Vrel::GetInternalBitmap()
{
    return m_pkTexture != nullptr ? m_pkTexture->GetBitmap(0) : nullptr;
}

void CGUIBitmapPlane_Vrel::UpdateVertices()
{
    // Without a primitive there is nothing to update; the constructor calls this again once it has
    // one.
    if (m_pkPrimitive == nullptr)
    {
        return;
    }
    Vrel_Coord3D* pkVertices = static_cast<Vrel_Coord3D*>(
        m_pkPrimitive->Lock(Vrel_Primitive::BT_COORD, Vrel_Primitive::LF_READWRITE));
    if (pkVertices != nullptr)
    {
        // The quad is centred on the plane's origin: a 100 by 40 plane spans x from -50 to 50 and
        // y from -20 to 20, with its vertices in the order (-,-), (-,+), (+,+), (+,-).
        const Qe_Float vHalfWidth = m_vWidth / 2;
        const Qe_Float vHalfHeight = m_vHeight / 2;
        pkVertices[0] = {-vHalfWidth, -vHalfHeight, 0.0f};
        pkVertices[1] = {-vHalfWidth, vHalfHeight, 0.0f};
        pkVertices[2] = {vHalfWidth, vHalfHeight, 0.0f};
        pkVertices[3] = {vHalfWidth, -vHalfHeight, 0.0f};
    }
    m_pkPrimitive->Unlock(Vrel_Primitive::BT_COORD);
}

void CGUIBitmapPlane_Vrel::UpdateUVValues()
{
    // Until CreateTexture has set both used fractions, or when no texture was made, the mapping
    // keeps its previous vectors.
    if (m_vTexUsedU == 0 || m_vTexUsedV == 0)
    {
        return;
    }
    // An axis-aligned scale and offset: only the top-left, top-right U and bottom-left V count.
    const Qe_Value vTopLeftU = GetTopLeftU();
    const Qe_Value vTopLeftV = GetTopLeftV();
    const Qe_Value vTopRightU = GetTopRightU();
    const Qe_Value vBottomLeftV = GetBottomLeftV();
    const Qe_Value vDeltaU = vTopRightU - vTopLeftU;
    // Equal left and right U, or equal top and bottom V, would divide by zero below, so the
    // mapping is then left as it was.
    if (vDeltaU == 0)
    {
        return;
    }
    const Qe_Value vDeltaV = vBottomLeftV - vTopLeftV;
    if (vDeltaV == 0)
    {
        return;
    }
    const Qe_Value vWidth = m_vWidth;
    const Qe_Value vHeight = m_vHeight;
    // One length of m_v3U covers the whole texture width in plane units: a 100-wide plane with
    // m_vTexUsedU 0.78125 and U running from 0 to 1 gives 128.
    m_v3U = Vrel_Vector3(vWidth / m_vTexUsedU / vDeltaU, 0.0f, 0.0f);
    m_v3V = Vrel_Vector3(0.0f, vHeight / m_vTexUsedV / vDeltaV, 0.0f);
    // vScaleX is the plane width per unit of U. With U from 0 to 1 on a 100-wide plane, vStartX is
    // -50, the left edge. With U from 1 to 0 it is 50, and m_v3U.x is -128, so the texture runs
    // leftwards from the right edge.
    const Qe_Value vScaleX = vWidth / vDeltaU;
    const Qe_Value vScaleY = vHeight / vDeltaV;
    const Qe_Value vStartX = vTopLeftU > vTopRightU ? vWidth - vScaleX * vTopRightU - vWidth * 0.5f
                                                    : -(vWidth * 0.5f) - vScaleX * vTopLeftU;
    // The same along y: V from 0 to 1 on a 40-high plane starts at -20.
    const Qe_Value vStartY = vTopLeftV > vBottomLeftV ? vHeight - vScaleY * vBottomLeftV - vHeight * 0.5f
                                                      : -(vHeight * 0.5f) - vScaleY * vTopLeftV;
    m_v3TexStart = Vrel_Vector3(vStartX, vStartY, 0.0f);
}

// ---------------------------------------------------------------------------------------------------------
// Size, corners and alpha
// ---------------------------------------------------------------------------------------------------------

void CGUIBitmapPlane_Vrel::SetWidth(Qe_Value vWidth, Qe_Bool bExpandCentered)
{
    // The base runs first so that the vertex and mapping updates see the new m_vWidth.
    CGUIBitmapPlane::SetWidth(vWidth, bExpandCentered);
    UpdateVertices();
    UpdateUVValues();
}

void CGUIBitmapPlane_Vrel::SetHeight(Qe_Value vHeight, Qe_Bool bExpandCentered)
{
    CGUIBitmapPlane::SetHeight(vHeight, bExpandCentered);
    UpdateVertices();
    UpdateUVValues();
}

void CGUIBitmapPlane_Vrel::SetTopLeftU(Qe_Value vU)
{
    CGUIBitmapPlane::SetTopLeftU(vU);
    UpdateUVValues();
}

void CGUIBitmapPlane_Vrel::SetTopLeftV(Qe_Value vV)
{
    CGUIBitmapPlane::SetTopLeftV(vV);
    UpdateUVValues();
}

// Stored through the base; UpdateUVValues does not read bottom-left U, so this alone leaves the
// mapping unchanged.
void CGUIBitmapPlane_Vrel::SetBottomLeftU(Qe_Value vU)
{
    CGUIBitmapPlane::SetBottomLeftU(vU);
    UpdateUVValues();
}

void CGUIBitmapPlane_Vrel::SetBottomLeftV(Qe_Value vV)
{
    CGUIBitmapPlane::SetBottomLeftV(vV);
    UpdateUVValues();
}

// Neither bottom-right coordinate is read by UpdateUVValues; they are stored, but the mapping does
// not change.
void CGUIBitmapPlane_Vrel::SetBottomRightU(Qe_Value vU)
{
    CGUIBitmapPlane::SetBottomRightU(vU);
    UpdateUVValues();
}

void CGUIBitmapPlane_Vrel::SetBottomRightV(Qe_Value vV)
{
    CGUIBitmapPlane::SetBottomRightV(vV);
    UpdateUVValues();
}

void CGUIBitmapPlane_Vrel::SetTopRightU(Qe_Value vU)
{
    CGUIBitmapPlane::SetTopRightU(vU);
    UpdateUVValues();
}

void CGUIBitmapPlane_Vrel::SetTopRightV(Qe_Value vV)
{
    CGUIBitmapPlane::SetTopRightV(vV);
    UpdateUVValues();
}

// One alpha for the whole plane: only the top-left value is kept, and DrawFlat, DrawQuad and
// GetOpaqueDrawRect use it; the other three corners are ignored.
void CGUIBitmapPlane_Vrel::SetAlphaValues(Qe_UByte ubTopLeft, Qe_UByte, Qe_UByte, Qe_UByte)
{
    m_ubAlpha = ubTopLeft;
}

// ---------------------------------------------------------------------------------------------------------
// Drawing into the plane
// ---------------------------------------------------------------------------------------------------------

Qe_Bool CGUIBitmapPlane_Vrel::DrawToBitmap()
{
    // A plane without a texture reports success with nothing to draw into, and the wrapper's
    // render bitmap stays as it was.
    if (m_pkTexture == nullptr)
    {
        return true;
    }
    CGfxWrapVrel* pkWrap = Wrapper();
    if (pkWrap == nullptr)
    {
        return false;
    }
    // The level stays locked as the render target until FinishDrawToBitmap unlocks it; Clear tells
    // this state apart through IsLocked.
    Vrel_Bitmap* pkLevel = m_pkTexture->Lock(0, true);
    if (pkLevel == nullptr)
    {
        return false;
    }
    pkWrap->SetRenderBitmap(pkLevel);
    const Qe_Value vParentHeight = m_rkParentObject.GetHeight();
    // The view aspect is the parent's width over its height, so a 200 by 100 parent gives 2; a
    // zero-height parent keeps the level's previous view.
    if (vParentHeight != 0)
    {
        pkLevel->SetView(m_rkParentObject.GetWidth() / vParentHeight, Vrel_Vector2(1.0f, 1.0f),
                         Vrel_Vector2(0.0f, 0.0f), ms_vNear, ms_vFar, m_vFOV);
    }
    return true;
}

Qe_Bool CGUIBitmapPlane_Vrel::FinishDrawToBitmap()
{
    if (m_pkTexture == nullptr)
    {
        return false;
    }
    // Only unlocks the texture; the wrapper's render bitmap is left pointing at this level.
    m_pkTexture->Unlock(0, 0, 0, 0);
    return true;
}

void CGUIBitmapPlane_Vrel::Clear(Qe_UByte ubRed, Qe_UByte ubGreen, Qe_UByte ubBlue, Qe_UByte ubAlpha)
{
    if (m_pkTexture == nullptr)
    {
        return;
    }
    // While the plane is the render target its texture is locked already; the fill is made all the
    // same.
    Vrel_Bitmap* pkLevel = m_pkTexture->IsLocked() ? m_pkTexture->GetBitmap(0) : m_pkTexture->Lock(0, true);
    if (pkLevel != nullptr)
    {
        pkLevel->Clear(pkLevel->ColorFromARGB(ubAlpha, ubRed, ubGreen, ubBlue));
    }
    m_pkTexture->Unlock(0, 0, 0, 0);
}

void CGUIBitmapPlane_Vrel::GetData(Qe_TArray<Qe_UByte>* pkData)
{
    Vrel_Bitmap* pkLevel = GetInternalBitmap();
    if (pkLevel == nullptr || pkData == nullptr)
    {
        return;
    }
    // Copies row by row because the level's pitch can differ from the tightly packed destination
    // rows, each as long as the plane width times m_ubBPP.
    const Qe_UByte* pubPixels = static_cast<const Qe_UByte*>(pkLevel->Lock());
    Qe_UByte* pubData = pkData->GetArray();
    if (pubPixels != nullptr && pubData != nullptr)
    {
        const size_t uiWidth = WholePixels(m_vWidth);
        const size_t uiHeight = WholePixels(m_vHeight);
        // A 100-wide plane at 4 bytes per pixel writes destination rows of 400 bytes, read from
        // level rows one pitch apart.
        const size_t uiDataRow = uiWidth * m_ubBPP;
        // A plane made wider or taller than its texture copies only what the texture holds; the
        // rest of the destination stays as the caller left it.
        const size_t uiRows = uiHeight < pkLevel->GetHeight() ? uiHeight : pkLevel->GetHeight();
        size_t uiRowBytes = (uiWidth < pkLevel->GetWidth() ? uiWidth : pkLevel->GetWidth()) * m_ubBPP;
        uiRowBytes = uiRowBytes < pkLevel->GetPitch() ? uiRowBytes : pkLevel->GetPitch();
        const size_t uiDataSize = pkData->GetQuantity();
        for (size_t y = 0; y < uiRows && uiRowBytes != 0; ++y)
        {
            const size_t uiOffset = y * uiDataRow;
            // Stops before any row that would overrun pkData, so a short array receives only the
            // whole rows that fit.
            if (uiOffset + uiRowBytes > uiDataSize)
            {
                break;
            }
            std::memcpy(pubData + uiOffset, pubPixels + y * pkLevel->GetPitch(), uiRowBytes);
        }
    }
    pkLevel->Unlock(0, 0, 0, 0);
}

// ---------------------------------------------------------------------------------------------------------
// Drawing the plane
// ---------------------------------------------------------------------------------------------------------

CGUIBitmapPlane_Vrel::DrawKind_t CGUIBitmapPlane_Vrel::HowDrawn(CGfxWrapVrel* pkWrap, Qe_Float& rvScaleX,
                                                                Qe_Float& rvScaleY) const
{
    rvScaleX = 1.0f;
    rvScaleY = 1.0f;
    // A missing wrapper, texture, primitive or target, a zero-sized virtual screen or initial
    // object size, or an empty clip draws nothing; the zero checks guard the divisions here and in
    // DoDraw.
    if (pkWrap == nullptr || pkWrap->GetVirtualScreenHeight() == 0 || pkWrap->GetVirtualScreenWidth() == 0 ||
        m_vGUIObjectInitWidth == 0 || m_vGUIObjectInitHeight == 0 || m_pkTexture == nullptr ||
        m_pkPrimitive == nullptr || pkWrap->GetRenderBitmap() == nullptr || pkWrap->IsClipEmpty())
    {
        return DRAW_NOTHING;
    }
    if (m_bAutoScale)
    {
        // With auto scaling the scale is the parent's current size over its initial size: a parent
        // grown from 100 to 150 wide gives 1.5, which forces the quad path.
        rvScaleX = m_rkParentObject.GetWidth() / m_vGUIObjectInitWidth;
        rvScaleY = m_rkParentObject.GetHeight() / m_vGUIObjectInitHeight;
    }
    // Only an unscaled, unrotated plane is blitted flat; the comparison is exact, so a scale of
    // anything but exactly 1.0 takes the quad path.
    return rvScaleX == 1.0f && rvScaleY == 1.0f && m_vXAngle == 0 && m_vYAngle == 0 && m_vZAngle == 0
               ? DRAW_FLAT
               : DRAW_QUAD;
}

void CGUIBitmapPlane_Vrel::DoDraw()
{
    CGfxWrapVrel* pkWrap = Wrapper();
    Qe_Float vScaleX = 1.0f;
    Qe_Float vScaleY = 1.0f;
    switch (HowDrawn(pkWrap, vScaleX, vScaleY))
    {
        case DRAW_FLAT:
            // pkWrap is not null here, because HowDrawn returns DRAW_NOTHING for a null wrapper.
            DrawFlat(pkWrap->GetRenderBitmap());
            break;
        case DRAW_QUAD:
            // The aspect is the virtual screen's width over its height, so 1280 by 720 gives about
            // 1.778; the centre of projection becomes the view offset.
            DrawQuad(pkWrap->GetRenderBitmap(),
                     static_cast<Qe_Float>(pkWrap->GetVirtualScreenWidth()) /
                         static_cast<Qe_Float>(pkWrap->GetVirtualScreenHeight()),
                     vScaleX, vScaleY, GetCenterOfProjectionAbsX(), GetCenterOfProjectionAbsY());
            break;
        default:
            break;
    }
}

Qe_Bool CGUIBitmapPlane_Vrel::GetOpaqueDrawRect(CGUIRect& rkRect)
{
    Qe_Float vScaleX = 1.0f;
    Qe_Float vScaleY = 1.0f;
    // Reports a rectangle only for a fully opaque plane that is drawn flat; a translucent, scaled
    // or rotated plane returns false.
    if (m_ubAlpha != 255 || HowDrawn(Wrapper(), vScaleX, vScaleY) != DRAW_FLAT)
    {
        return false;
    }
    const Vrel_Bitmap* pkLevel = m_pkTexture->GetBitmap(0);
    // Only RGB32 and RGB565 levels qualify, so a level of an alpha-carrying format never reports a
    // rectangle.
    if (pkLevel == nullptr || (pkLevel->GetType() != Vrel::BM_RGB32 && pkLevel->GetType() != Vrel::BM_RGB565))
    {
        return false;
    }
    Qe_UInt uiSrcX = 0;
    Qe_UInt uiSrcY = 0;
    Qe_Int iDstX = 0;
    Qe_Int iDstY = 0;
    if (!FlatPlacement(uiSrcX, uiSrcY, iDstX, iDstY) || uiSrcX >= pkLevel->GetWidth() ||
        uiSrcY >= pkLevel->GetHeight())
    {
        return false;
    }
    // The sums are done in 64 bits so that a large position plus width cannot overflow Qe_Int. At
    // destination (10, 20), with a 128 by 64 level and source offset (0, 0), the corners are (10,
    // 20) and (138, 84).
    rkRect = CGUIRect(static_cast<Qe_Value>(iDstX), static_cast<Qe_Value>(iDstY),
                      static_cast<Qe_Value>(static_cast<Qe_Int64>(iDstX) + (pkLevel->GetWidth() - uiSrcX)),
                      static_cast<Qe_Value>(static_cast<Qe_Int64>(iDstY) + (pkLevel->GetHeight() - uiSrcY)));
    return true;
}

Qe_Bool CGUIBitmapPlane_Vrel::FlatPlacement(Qe_UInt& ruiSrcX, Qe_UInt& ruiSrcY, Qe_Int& riDstX,
                                            Qe_Int& riDstY)
{
    // Locked only to read vertex 0: the source offset is how far the texture origin lies from the
    // plane's first corner, so the default mapping, with origin (-50, -20) and vertex (-50, -20),
    // gives (0, 0).
    const Vrel_Coord3D* pkVertices = static_cast<const Vrel_Coord3D*>(
        m_pkPrimitive->Lock(Vrel_Primitive::BT_COORD, Vrel_Primitive::LF_READWRITE));
    ruiSrcX = 0;
    ruiSrcY = 0;
    if (pkVertices != nullptr)
    {
        // The whole texture, not only the plane's part: the object's clip rectangle cuts it off.
        ruiSrcX = static_cast<Qe_UInt>(CGfxWrapVrel::TruncateToInt(m_v3TexStart.x - pkVertices[0].x));
        ruiSrcY = static_cast<Qe_UInt>(CGfxWrapVrel::TruncateToInt(m_v3TexStart.y - pkVertices[0].y));
    }
    m_pkPrimitive->Unlock(Vrel_Primitive::BT_COORD);
    riDstX = CGfxWrapVrel::TruncateToInt(m_rkParentObject.GetAbsXPos());
    riDstY = CGfxWrapVrel::TruncateToInt(m_rkParentObject.GetAbsYPos());
    // False tells callers that the source offset could not be read; the destination is filled in
    // either way.
    return pkVertices != nullptr;
}

void CGUIBitmapPlane_Vrel::DrawFlat(Vrel_Bitmap* pkTarget)
{
    Vrel_Bitmap* pkLevel = m_pkTexture->GetBitmap(0);
    Qe_UInt uiSrcX = 0;
    Qe_UInt uiSrcY = 0;
    Qe_Int iDstX = 0;
    Qe_Int iDstY = 0;
    if (FlatPlacement(uiSrcX, uiSrcY, iDstX, iDstY) && pkLevel != nullptr)
    {
        // A target without alpha receives an alpha-carrying level through BlitAlpha, with the
        // level as its own mask; every other pairing goes through a plain Blit at the plane's
        // alpha.
        if (CarriesAlpha(pkLevel->GetType()) && !CarriesAlpha(pkTarget->GetType()))
        {
            pkTarget->BlitAlpha(pkLevel, pkLevel, pkLevel->GetWidth(), pkLevel->GetHeight(), uiSrcX, uiSrcY,
                                iDstX, iDstY, 0, m_ubAlpha);
        }
        else
        {
            pkTarget->Blit(pkLevel, pkLevel->GetWidth(), pkLevel->GetHeight(), uiSrcX, uiSrcY, iDstX, iDstY,
                           0, m_ubAlpha, 0);
        }
    }
}

void CGUIBitmapPlane_Vrel::DrawQuad(Vrel_Bitmap* pkTarget, Qe_Float vAspect, Qe_Float vScaleX,
                                    Qe_Float vScaleY, Qe_Float vOffsetX, Qe_Float vOffsetY)
{
    // The textured fill reads its states from the screen of the bitmap it fills.
    Vrel_Screen* pkScreen = pkTarget->GetScreen();
    if (pkScreen == nullptr)
    {
        return;
    }
    // The target's view is saved because SetView below replaces it with the quad's projection; it
    // is restored after the fill.
    const Qe_Float vSavedAspect = pkTarget->GetAspect();
    const Vrel_Vector2 kSavedScale = pkTarget->GetViewScaling();
    const Vrel_Vector2 kSavedOffset = pkTarget->GetViewOffset();
    const Qe_Float vSavedNear = pkTarget->GetViewNear();
    const Qe_Float vSavedFar = pkTarget->GetViewFar();
    const Qe_Float vSavedFOV = pkTarget->GetViewFOV();

    Vrel_RenderState& rkState = pkScreen->RenderState;
    // Of these states only TEXTUREENABLE is switched off again at the end; the rest stay on the
    // screen after drawing.
    rkState.Set(Vrel_RenderState::TEXTUREENABLE, true);
    rkState.Set(Vrel_RenderState::TEXTURE, static_cast<void*>(m_pkTexture));
    rkState.Set(Vrel_RenderState::TEXTUREMODE, static_cast<int>(Vrel_RenderState::TM_PLANE3D));
    rkState.Set(Vrel_RenderState::ALPHAENABLE, true);
    rkState.Set(Vrel_RenderState::ALPHA, static_cast<int>(m_ubAlpha));

    pkTarget->SetView(vAspect, Vrel_Vector2(vScaleX, vScaleY), Vrel_Vector2(vOffsetX, vOffsetY), ms_vNear,
                      ms_vFar, m_vFOV);

    const Vrel_Vector3 kTranslation(m_vXPos, m_vYPos, m_vZPos);
    Vrel_Matrix3 kRotation;
    // Rotation is applied to the texture origin and to both axes, and the plane's position is
    // added to the origin only, so the mapping turns and moves with the primitive drawn below.
    kRotation.FromEulerAnglesXYZ(m_vXAngle * cvDegToRad, m_vYAngle * cvDegToRad, m_vZAngle * cvDegToRad);
    Vrel_Vector3 kOrigin = kRotation * m_v3TexStart;
    kOrigin += kTranslation;
    const Vrel_Vector3 kU = kRotation * m_v3U;
    const Vrel_Vector3 kV = kRotation * m_v3V;
    rkState.Set(Vrel_RenderState::TEXORIGINX, kOrigin.x - 1.0f);
    rkState.Set(Vrel_RenderState::TEXORIGINY, kOrigin.y - 1.0f);
    rkState.Set(Vrel_RenderState::TEXORIGINZ, kOrigin.z);
    rkState.Set(Vrel_RenderState::TEXUAXISX, kU.x + 1.0f);
    rkState.Set(Vrel_RenderState::TEXUAXISY, kU.y);
    rkState.Set(Vrel_RenderState::TEXUAXISZ, kU.z);
    rkState.Set(Vrel_RenderState::TEXVAXISX, kV.x);
    rkState.Set(Vrel_RenderState::TEXVAXISY, kV.y + 1.0f);
    rkState.Set(Vrel_RenderState::TEXVAXISZ, kV.z);

    pkTarget->DrawPrimitive(m_pkPrimitive, kRotation, kTranslation, Vrel_Bitmap::PRIM_FILLED);

    rkState.Set(Vrel_RenderState::TEXTUREENABLE, false);
    // Restores the saved view, so later drawing into the same target is not affected by this
    // quad's projection.
    pkTarget->SetView(vSavedAspect, kSavedScale, kSavedOffset, vSavedNear, vSavedFar, vSavedFOV);
}

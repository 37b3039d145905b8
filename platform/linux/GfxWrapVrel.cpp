/*
 * Puts the GUI's graphics wrapper on the Vrel renderer. It makes one Vrel screen per layer of the
 * graphics environment, keeps decoded images in a table of atomic entries indexed by resource ID,
 * and turns the GUI's clip, blit and shape calls into renderer calls on the current render bitmap.
 * An unrotated full-alpha blit of a decoded image with an alpha plane first asks CGfxImageParts
 * for a plan and draws it straight into the target's memory, falling back to the renderer's own
 * blit. ClipTarget mirrors the GUI clip into the renderer and records an empty clip in
 * m_bClipEmpty, which every drawing call checks. The constructor runs Init (renderer, image table)
 * before CreateInstance adds the screens; DeInit unloads images and releases screens before it
 * ends the renderer.
 */
#include "platform/linux/GfxWrapVrel.h"

#include "platform/linux/GUIBitmapPlane_Vrel.h"
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "resources/GUIImageData.h"
#include "core/GUIRect.h"
#include "resources/GUIResourceFileHandler.h"
#include "core/utils/GUITrace.h"
#include "core/platform/GfxEnv.h"
#include "platform/linux/GfxImageParts.h"
#include "base/Qe_File.h"
#include "renderer/Vrel_Grobi.h"
#include "renderer/Vrel_Primitive.h"
#include "renderer/Vrel_RenderState.h"
#include "renderer/Vrel_Screen.h"
#include "renderer/codecs/Vupo.h"
#include "renderer/codecs/Vupo_Bitmap.h"

#include <cmath>

namespace
{
// Degrees to radians (π/180), applied to the angle BlitBitmap hands to the rotating blits.
const float cvDegToRad = 0.017453292f;
// Pixels of stretched image parts held ready (see GfxImageParts.h): the edges of a few nine-patches at
// the sizes a screen shows them.
const Qe_UInt cuiImagePartPixels = 131072;

// The log line names this file as the source and carries the caller's __LINE__ as its location.
void LogError(const Qe_String& kMessage, Qe_Int iLine)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ", kMessage, "GfxWrapVrel", Qe_String(iLine));
}

void LogDebug(const Qe_String& kMessage)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("DEBUG: ", kMessage, "", "");
}

Qe_Int Truncate(float vValue)
{
    // Goes through TruncateToInt, so NaN and huge values never reach a plain float-to-int cast.
    return CGfxWrapVrel::TruncateToInt(vValue);
}

// A size: truncated or rounded up, never below 0.
Qe_UInt SizeOf(float vValue)
{
    // Truncation is toward zero: SizeOf(7.9) gives 7 and SizeOf(-2.5) gives 0; callers that want
    // rounding up pass std::ceil of the value first.
    const Qe_Int iValue = Truncate(vValue);
    return iValue > 0 ? static_cast<Qe_UInt>(iValue) : 0u;
}

void SetState(Vrel_Screen* pkScreen, Vrel_RenderState::RenderStates eState, int iValue)
{
    // A null screen is skipped, so callers may pass RenderTargetScreen() straight in, which is
    // null when the render bitmap has no screen.
    if (pkScreen != nullptr)
    {
        pkScreen->RenderState.Set(eState, iValue);
    }
}

// The bool overload keeps ALPHAENABLE calls on the renderer's bool setter rather than the int one.
void SetState(Vrel_Screen* pkScreen, Vrel_RenderState::RenderStates eState, bool bValue)
{
    if (pkScreen != nullptr)
    {
        pkScreen->RenderState.Set(eState, bValue);
    }
}
} // namespace

Qe_Int CGfxWrapVrel::TruncateToInt(Qe_Value vValue)
{
    // NaN is the only value unequal to itself; it becomes 0.
    if (!(vValue == vValue))
    {
        return 0;
    }
    // Values at or beyond ±2147483520 are clamped there, so the cast below sees only values within
    // that range.
    if (vValue >= 2147483520.0f)
    {
        return 2147483520;
    }
    if (vValue <= -2147483520.0f)
    {
        return -2147483520;
    }
    // The cast truncates toward zero: 3.7 gives 3 and -3.7 gives -3.
    return static_cast<Qe_Int>(vValue);
}

// ---------------------------------------------------------------------------------------------------------
// The glyph source bitmap
// ---------------------------------------------------------------------------------------------------------

CGfxWrapVrel::CModifyableBitmap::CModifyableBitmap() : Vrel_Bitmap(0, 0, Vrel::BBT_ROM) {}

CGfxWrapVrel::CModifyableBitmap::~CModifyableBitmap() {}

// Points the bitmap at the caller's data without copying or owning it, so the data must live until
// the blit that reads it ends; the pitch is set to the width, so rows are taken as packed.
void CGfxWrapVrel::CModifyableBitmap::SetNewBitmapData(Qe_UInt uiType, Qe_UInt uiWidth, Qe_UInt uiHeight,
                                                       Qe_UByte ubBitmapBufferType, void* pvData)
{
    m_uiType = uiType;
    m_uiWidth = uiWidth;
    m_uiHeight = uiHeight;
    m_ubBBT = ubBitmapBufferType;
    m_pkData = pvData;
    m_uiPitch = uiWidth;
}

// The glyph bitmap is only ever a blit source: Lock hands out no memory and every drawing override
// here does nothing.
void* CGfxWrapVrel::CModifyableBitmap::Lock()
{
    return nullptr;
}

void CGfxWrapVrel::CModifyableBitmap::Unlock(Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt) {}

void CGfxWrapVrel::CModifyableBitmap::DrawLine(const Vrel_Vector2&, const Vrel_Vector2&, Vrel_Color, Qe_UInt,
                                               float, float)
{
}

void CGfxWrapVrel::CModifyableBitmap::DrawPolygon(Vrel_Coord2D*, Qe_UInt, Vrel_Color, Qe_UInt) {}

void CGfxWrapVrel::CModifyableBitmap::Clear(Vrel_Color) {}

void CGfxWrapVrel::CModifyableBitmap::FillRect(Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Vrel_ColorARGB32, Qe_UInt) {}

// ---------------------------------------------------------------------------------------------------------
// Set-up and tear-down
// ---------------------------------------------------------------------------------------------------------

Qe_Bool CGfxWrapVrel::CreateInstance(CGfxEnv* pkGfxEnv)
{
    // Without an environment there is nothing to size or attach screens to.
    if (pkGfxEnv == nullptr)
    {
        LogError("no valid GfxEnv.\n", __LINE__);
        return false;
    }
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // Only one wrapper is registered at a time; a second call builds nothing and reports false.
    if (rkRegistry.HasGfxWrap())
    {
        return false;
    }
    // If the constructor throws (Init), the new-expression frees the memory and the exception
    // passes on; CreateScreen throws when no usable main screen can be made.
    CGfxWrapVrel* pkWrap = new CGfxWrapVrel(pkGfxEnv);
    try
    {
        pkWrap->CreateScreen();
    }
    catch (...)
    {
        // Start-up fails with the exception; the half-made wrapper must not stay registered.
        delete pkWrap;
        throw;
    }
    // Registered only once its screens exist.
    rkRegistry.SetGfxWrap(pkWrap);
    return true;
}

CGfxWrapVrel::CGfxWrapVrel(CGfxEnv* pkGfxEnv)
    : CGfxWrap(), m_pkVREL(nullptr), m_pkRenderBitmap(nullptr), m_pkScreens(nullptr), m_uiNumberOfScreens(0),
      m_iMainLayerIndex(-1), m_bSubpixelEnabled(false), m_uiBlitFlags(Vrel_Bitmap::BLIT_BILINEAR),
      m_pkModifyableGlyphBitmap(nullptr), m_akRectVertices(), m_bAttachedToEnv(false),
      m_pkImageParts(new CGfxImageParts(cuiImagePartPixels)), m_apkImages(), m_uiImageSlots(0),
      m_bClipEmpty(false)
{
    // A 16-bit environment gets RGB_565 screens; any other depth, or no environment, BGRA_8888.
    m_pkGfxEnv = pkGfxEnv;
    m_eScreenFormat = (pkGfxEnv != nullptr && pkGfxEnv->GetBPP() == 16) ? CGUICommonEnums::RGB_565
                                                                        : CGUICommonEnums::BGRA_8888;
    m_kWrapperName = "Vrel";
    // Made before Init so that the catch below can free it when Init throws.
    m_pkModifyableGlyphBitmap = new CModifyableBitmap();
    try
    {
        Init();
    }
    catch (...)
    {
        // The base registered this object; a failed construction must not leave it in the registry.
        delete m_pkModifyableGlyphBitmap;
        m_pkModifyableGlyphBitmap = nullptr;
        delete m_pkImageParts;
        m_pkImageParts = nullptr;
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        if (rkRegistry.HasGfxWrap() && &rkRegistry.GetGfxWrap() == this)
        {
            rkRegistry.SetGfxWrap(nullptr);
        }
        throw;
    }
}

// DeInit must run first: its UnloadImg calls ForgetSlot and its DestroyScreen calls Clear on
// m_pkImageParts, which is deleted only afterwards.
CGfxWrapVrel::~CGfxWrapVrel()
{
    DeInit();
    delete m_pkImageParts;
    m_pkImageParts = nullptr;
    // The environment outlives the wrapper and must not call back into it.
    if (m_bAttachedToEnv)
    {
        m_pkGfxEnv->SetGfxWrap(nullptr);
    }
    LogDebug("~CGfxWrapVrel called.\n");
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // Deregisters only if the registry still points at this object, so a wrapper registered since
    // is left alone.
    if (rkRegistry.HasGfxWrap() && &rkRegistry.GetGfxWrap() == this)
    {
        rkRegistry.SetGfxWrap(nullptr);
    }
}

Qe_Bool CGfxWrapVrel::Init()
{
    // The table is made once, with m_uiNOFImages null entries (the trailing () value-initialises
    // every atomic pointer); a second Init keeps the existing table and its images.
    if (m_apkImages == nullptr)
    {
        m_apkImages.reset(new std::atomic<Vupo_Bitmap*>[m_uiNOFImages]());
        m_uiImageSlots = m_uiNOFImages;
    }
    // A null library makes construction fail; the constructor's catch then undoes the
    // registration.
    m_pkVREL = Vrel::Init();
    if (m_pkVREL == nullptr)
    {
        LogError("CGfxWrapVrel::Init: Could not initialize Vrel library.\n", __LINE__);
        throw CGUIException();
    }
    LogDebug("CGfxWrapVrel::Init OK!\n");
    m_bSubpixelEnabled = false;
    // Paired with Vupo::Exit in DeInit, which runs only while m_pkVREL is set.
    Vupo::Init();
    return true;
}

Qe_Bool CGfxWrapVrel::DeInit()
{
    // The planes' textures and quads were made by the screens and must go before them; the root
    // object normally deleted them already.
    CGfxWrap::DeInit();
    // The IDs run from -ciImageIndexOffset up to m_uiImageSlots - ciImageIndexOffset - 1, which
    // ImageIndex maps to every table index 0 to m_uiImageSlots - 1; with an offset of 2 and 10
    // slots, IDs -2 to 7.
    const Qe_Int iEnd = static_cast<Qe_Int>(m_uiImageSlots) - ciImageIndexOffset;
    for (Qe_Int iID = -ciImageIndexOffset; iID < iEnd; ++iID)
    {
        UnloadImg(static_cast<ImageResource_t>(iID));
    }
    delete m_pkModifyableGlyphBitmap;
    m_pkModifyableGlyphBitmap = nullptr;
    // Screens go after the images and after the glyph bitmap.
    DestroyScreen();
    // Both were started together by Init; a second DeInit must not drop the renderer's count again.
    if (m_pkVREL != nullptr)
    {
        Vupo::Exit();
        Vrel::Exit();
        m_pkVREL = nullptr;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Screens
// ---------------------------------------------------------------------------------------------------------

void CGfxWrapVrel::CreateScreen()
{
    // A second call, or one without an environment, changes nothing.
    if (m_pkScreens != nullptr || m_pkGfxEnv == nullptr)
    {
        return;
    }
    m_uiScreenWidth = m_pkGfxEnv->GetWidth();
    m_uiScreenHeight = m_pkGfxEnv->GetHeight();
    // Remembered in m_bAttachedToEnv so the destructor detaches the wrapper from the environment.
    m_pkGfxEnv->SetGfxWrap(this);
    m_bAttachedToEnv = true;
    m_uiNumberOfScreens = m_pkGfxEnv->GetNumberOfLayers();
    m_iMainLayerIndex = 0;

    if (m_uiNumberOfScreens > 0)
    {
        // Value-initialised, so a layer whose configuration cannot be read keeps a null screen and
        // ID 0, and later loops skip it.
        m_pkScreens = new ScreenConfig_t[m_uiNumberOfScreens]();
        for (Qe_UInt i = 0; i < m_uiNumberOfScreens; ++i)
        {
            LayerConfiguration_t kLayer;
            if (!m_pkGfxEnv->GetLayerConfig(i, kLayer))
            {
                continue;
            }
            // The main layer takes the environment's colour format and frame buffers; every other
            // layer uses its own pixel format and buffers.
            if (static_cast<Qe_Int>(i) == m_iMainLayerIndex)
            {
                CreateScreen(i, kLayer.m_uiLayerID, GetBitmapFormat(m_pkGfxEnv->GetColorFormat()),
                             kLayer.m_uiPaddedWidth, kLayer.m_uiHeight, kLayer.m_uiNumBuffers,
                             m_pkGfxEnv->GetFrameBuffers());
            }
            else
            {
                CreateScreen(i, kLayer.m_uiLayerID, GetBitmapFormat(kLayer.m_ePixFormat),
                             kLayer.m_uiPaddedWidth, kLayer.m_uiHeight, kLayer.m_uiNumBuffers,
                             kLayer.m_pkBuffers);
            }
        }
    }
    // The array is missing only when the environment reports no layers; a refused main screen is
    // caught by InitMainLayer instead.
    if (m_pkScreens == nullptr)
    {
        m_iMainLayerIndex = -1;
        LogError("CGfxWrapVrel::CreateScreen: Could not create screen.\n", __LINE__);
        throw CGUIException();
    }
    SetDefault2DView();
    // Index 0 is always the main layer here, so its layer ID becomes the environment's active one.
    m_pkGfxEnv->SetActiveLayerID(m_pkScreens[m_iMainLayerIndex].uiID, false);
    InitMainLayer();
}

void CGfxWrapVrel::CreateScreen(Qe_UInt uiIndex, Qe_UInt uiLayerID, Vrel::BitmapType eType, Qe_UInt uiWidth,
                                Qe_UInt uiHeight, Qe_UInt uiBufferCount, void** ppkBuffers)
{
    // A null buffer list throws for any layer, the main one included, and so ends start-up.
    if (ppkBuffers == nullptr)
    {
        LogError(
            "CGfxWrapVrel::CreateScreen: Neither Vrel_DEFAULT_BITMAP_TYPE is defined nor CreateScreen() is "
            "implemented. Screen cannot be created.\n",
            __LINE__);
        throw CGUIException();
    }
    // A bad index, no screen array or no renderer leaves the entry as it is without an error.
    if (m_pkScreens == nullptr || uiIndex >= m_uiNumberOfScreens || m_pkVREL == nullptr)
    {
        return;
    }
    // A first buffer pointer that is set selects BBT_RAM for the given buffers; a null one selects
    // BBT_VREL.
    const Qe_UByte ubBufferType = ppkBuffers[0] != nullptr ? Vrel::BBT_RAM : Vrel::BBT_VREL;
    Vrel_Screen* pkScreen =
        m_pkVREL->CreateScreen(eType, uiWidth, uiHeight, uiBufferCount, ppkBuffers, ubBufferType);
    // The renderer hands out a screen even when it could not make its buffers (a format without a
    // bitmap class, no memory); such a screen cannot be drawn into and counts as refused.
    if (pkScreen != nullptr)
    {
        // A count of 0 counts as unusable, as does any buffer the screen lacks.
        Qe_Bool bUsable = uiBufferCount > 0;
        for (Qe_UInt i = 0; bUsable && i < uiBufferCount; ++i)
        {
            bUsable = pkScreen->GetBuffer(i) != nullptr;
        }
        if (!bUsable)
        {
            pkScreen->Release();
            pkScreen = nullptr;
        }
    }
    if (pkScreen != nullptr)
    {
        // The aspect here is the PPI ratio; SetDefault2DView later sets every screen to the
        // virtual screen's aspect instead.
        pkScreen->SetView(static_cast<float>(GetScreenHorizontalPPI()) /
                              static_cast<float>(GetScreenVerticalPPI()),
                          Vrel_Vector2(1.0f, 1.0f), Vrel_Vector2(0.0f, 0.0f), 1.0f, 1000.0f, 75.0f);
        // Each screen starts with a white colour, optimised blits on and the base's current line
        // width.
        pkScreen->RenderState.Set(Vrel_RenderState::COLOR1,
                                  static_cast<int>(pkScreen->ColorFromRGB(255, 255, 255)));
        pkScreen->RenderState.Set(Vrel_RenderState::OPTIMIZED_BLIT, 1);
        pkScreen->RenderState.Set(Vrel_RenderState::LINEWIDTH, static_cast<float>(m_vLineWidth));
    }
    // Even a refused (null) screen is stored, so every loop over the layers has to check for null.
    m_pkScreens[uiIndex].pkScreen = pkScreen;
    m_pkScreens[uiIndex].uiID = uiLayerID;
    m_pkScreens[uiIndex].uiScreenCount = uiBufferCount;
}

void CGfxWrapVrel::InitMainLayer()
{
    Vrel_Screen* pkMain = (m_pkScreens != nullptr && m_iMainLayerIndex >= 0)
                              ? m_pkScreens[m_iMainLayerIndex].pkScreen
                              : nullptr;
    // Thrown when the main layer's screen was refused or never made, which fails CreateScreen and
    // start-up.
    if (pkMain == nullptr)
    {
        LogError("CGfxWrapVrel::InitMainLayer: The main screen could not be created.\n", __LINE__);
        throw CGUIException();
    }
    SetDefault2DView();
    // The main screen stays locked between refreshes; Refresh unlocks it to flip and locks it
    // again.
    pkMain->Lock();
    m_pkRenderBitmap = pkMain;
}

void CGfxWrapVrel::SetDefault2DView()
{
    const Qe_UInt uiHeight = GetVirtualScreenHeight();
    // A zero height would divide by zero; otherwise 800 x 480 gives an aspect of 800 / 480 ≈ 1.667
    // for every screen.
    if (uiHeight == 0 || m_pkScreens == nullptr)
    {
        return;
    }
    const float vAspect = static_cast<float>(GetVirtualScreenWidth()) / static_cast<float>(uiHeight);
    for (Qe_UInt i = 0; i < m_uiNumberOfScreens; ++i)
    {
        if (m_pkScreens[i].pkScreen != nullptr)
        {
            m_pkScreens[i].pkScreen->SetView(vAspect, Vrel_Vector2(1.0f, 1.0f), Vrel_Vector2(0.0f, 0.0f),
                                             1.0f, 1000.0f, 75.0f);
        }
    }
}

Vrel_Screen* CGfxWrapVrel::GetScreen()
{
    // Index 0 is the main layer, so this is the main screen, or null when screens are missing or
    // were refused.
    return (m_pkScreens != nullptr && m_uiNumberOfScreens > 0) ? m_pkScreens[0].pkScreen : nullptr;
}

void CGfxWrapVrel::SetRenderBitmap(Vrel_Bitmap* pkBitmap)
{
    // A null bitmap is ignored and the previous target stays.
    if (pkBitmap != nullptr)
    {
        m_pkRenderBitmap = pkBitmap;
    }
}

Vrel::BitmapType CGfxWrapVrel::GetBitmapFormat(CGUICommonEnums::ImageType_t eImageType)
{
    // Every 32-bit layout maps to BM_RGB32 whatever its channel order; any other type gives
    // BM_UNKNWON.
    switch (eImageType)
    {
        case CGUICommonEnums::RGB_565:
            return Vrel::BM_RGB565;
        case CGUICommonEnums::ARGB_8888:
        case CGUICommonEnums::ABGR_8888:
        case CGUICommonEnums::RGBA_8888:
        case CGUICommonEnums::BGRA_8888:
        case CGUICommonEnums::RGB_8888:
            return Vrel::BM_RGB32;
        default:
            return Vrel::BM_UNKNWON;
    }
}

void CGfxWrapVrel::DestroyScreen()
{
    if (m_pkScreens == nullptr)
    {
        return;
    }
    // The stretched copies of image parts were made on the main screen.
    if (m_pkImageParts != nullptr)
    {
        m_pkImageParts->Clear();
    }
    LogDebug("CGfxWrapVrel::DestroyScreen: Release screen.\n");
    for (Qe_UInt i = 0; i < m_uiNumberOfScreens; ++i)
    {
        if (m_pkScreens[i].pkScreen != nullptr)
        {
            m_pkScreens[i].pkScreen->Release();
        }
    }
    delete[] m_pkScreens;
    m_pkScreens = nullptr;
    m_uiNumberOfScreens = 0;
    m_iMainLayerIndex = -1;
    // The render bitmap may be one of the released screens, so it is cleared as well.
    m_pkRenderBitmap = nullptr;
    LogDebug("CGfxWrapVrel::DestroyScreen: Screen released.\n");
}

Vrel_Screen* CGfxWrapVrel::RenderTargetScreen()
{
    // Null when nothing is the target; otherwise the screen the renderer gives for the render
    // bitmap, which may also be null.
    return m_pkRenderBitmap != nullptr ? m_pkRenderBitmap->GetScreen() : nullptr;
}

Qe_UInt CGfxWrapVrel::GetPhysicalScreenWidth()
{
    // Without an environment the size recorded in CreateScreen is used.
    return m_pkGfxEnv != nullptr ? m_pkGfxEnv->GetWidth() : m_uiScreenWidth;
}

Qe_UInt CGfxWrapVrel::GetPhysicalScreenHeight()
{
    return m_pkGfxEnv != nullptr ? m_pkGfxEnv->GetHeight() : m_uiScreenHeight;
}

Qe_UInt CGfxWrapVrel::GetVirtualScreenWidth()
{
    // While a bitmap plane is the render target (nonzero ID), the plane's float size, truncated,
    // is the virtual screen size.
    if (m_uiUsedRenderBitmapID != 0)
    {
        return SizeOf(GetBitmapPlane(m_uiUsedRenderBitmapID).GetWidth());
    }
    return GetPhysicalScreenWidth();
}

Qe_UInt CGfxWrapVrel::GetVirtualScreenHeight()
{
    if (m_uiUsedRenderBitmapID != 0)
    {
        return SizeOf(GetBitmapPlane(m_uiUsedRenderBitmapID).GetHeight());
    }
    return GetPhysicalScreenHeight();
}

void CGfxWrapVrel::SetTargetLayer(Qe_UInt uiLayerID)
{
    // An unknown layer ID leaves the render target unchanged.
    for (Qe_UInt i = 0; m_pkScreens != nullptr && i < m_uiNumberOfScreens; ++i)
    {
        if (m_pkScreens[i].uiID == uiLayerID)
        {
            SetRenderBitmap(m_pkScreens[i].pkScreen);
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Bitmap planes
// ---------------------------------------------------------------------------------------------------------

CGUIBitmapPlane* CGfxWrapVrel::CreateGfxDependentBitmap(GUIBitmapPlaneID_t uiPlaneID,
                                                        CGUIObject& rkParentObject, Qe_Value vWidth,
                                                        Qe_Value vHeight)
{
    return new CGUIBitmapPlane_Vrel(uiPlaneID, rkParentObject, vWidth, vHeight);
}

Qe_Bool CGfxWrapVrel::DrawToScreen()
{
    // Only after the base succeeds is the screen made the target again and given the screen's
    // view.
    const Qe_Bool bResult = CGfxWrap::DrawToScreen();
    if (bResult)
    {
        SetRenderBitmap(GetScreen());
        SetDefault2DView();
        // The base gave the screen's clip back while the plane was still the target.
        ClipTarget();
    }
    return bResult;
}

// ---------------------------------------------------------------------------------------------------------
// Clipping, merging and refresh
// ---------------------------------------------------------------------------------------------------------

void CGfxWrapVrel::SetCliprect(const CGUIRect& kRect)
{
    // The base stores the rectangle in m_kClippingRect, which ClipTarget reads, so the order
    // matters.
    CGfxWrap::SetCliprect(kRect);
    ClipTarget();
    if (m_pkGfxEnv != nullptr)
    {
        // The environment gets the same, unconverted rectangle.
        m_pkGfxEnv->SetCliprect(kRect);
    }
}

void CGfxWrapVrel::ClipTarget()
{
    // The renderer's clip always holds a pixel (its bounds are inclusive): a clip without a whole pixel
    // is kept from it, and every drawing call asks m_bClipEmpty instead.
    m_bClipEmpty = true;
    if (m_pkRenderBitmap != nullptr)
    {
        // A non-comprehensive clip rectangle leaves the clip empty, so nothing is drawn.
        if (m_kClippingRect.IsComprehensive())
        {
            // Edges are moved by the rendering offset, clamped to 0 and to the target size, then
            // truncated: x from 10.5 to 20.7 gives columns 10 to 19; x from -5 to 3 gives 0 to 2;
            // a left edge of 900 against a right edge clamped to 800 gives a negative width, so
            // the clip stays empty.
            float vLeft = m_kClippingRect.GetX1() + m_vRenderingOffsetX;
            float vRight = m_kClippingRect.GetX2() + m_vRenderingOffsetX;
            float vTop = m_kClippingRect.GetY1() + m_vRenderingOffsetY;
            float vBottom = m_kClippingRect.GetY2() + m_vRenderingOffsetY;
            vLeft = vLeft < 0.0f ? 0.0f : vLeft;
            vRight = vRight < 0.0f ? 0.0f : vRight;
            vTop = vTop < 0.0f ? 0.0f : vTop;
            vBottom = vBottom < 0.0f ? 0.0f : vBottom;
            const float vWidth = static_cast<float>(m_pkRenderBitmap->GetWidth());
            const float vHeight = static_cast<float>(m_pkRenderBitmap->GetHeight());
            vRight = vRight > vWidth ? vWidth : vRight;
            vBottom = vBottom > vHeight ? vHeight : vBottom;
            const Qe_Int iLeft = Truncate(vLeft);
            const Qe_Int iTop = Truncate(vTop);
            const Qe_Int iRight = Truncate(vRight);
            const Qe_Int iBottom = Truncate(vBottom);
            if (iRight - iLeft > 0 && iBottom - iTop > 0)
            {
                // The renderer's clip rectangle holds its last column and row.
                m_pkRenderBitmap->SetCliprect(static_cast<Qe_UInt>(iLeft), static_cast<Qe_UInt>(iTop),
                                              static_cast<Qe_UInt>(iRight - 1),
                                              static_cast<Qe_UInt>(iBottom - 1));
                m_bClipEmpty = false;
            }
        }
    }
}

void CGfxWrapVrel::MergeLayer(Qe_UInt uiScreenIndex)
{
    // Nothing is merged without screens, a main index, a valid layer index or an environment.
    if (m_pkScreens == nullptr || m_iMainLayerIndex < 0 || uiScreenIndex >= m_uiNumberOfScreens ||
        m_pkGfxEnv == nullptr)
    {
        return;
    }
    Vrel_Screen* pkMain = m_pkScreens[m_iMainLayerIndex].pkScreen;
    Vrel_Screen* pkLayerScreen = m_pkScreens[uiScreenIndex].pkScreen;
    // The main layer is the merge target and is never merged onto itself.
    if (pkMain == nullptr || pkLayerScreen == nullptr ||
        m_pkGfxEnv->IsMainLayer(m_pkScreens[uiScreenIndex].uiID))
    {
        return;
    }
    LayerConfiguration_t kLayer;
    // Only visible layers modified since their last merge, with a visible area, are copied.
    if (!m_pkGfxEnv->GetLayerConfigForID(m_pkScreens[uiScreenIndex].uiID, kLayer) || !kLayer.m_bVisible ||
        !kLayer.m_bModified || kLayer.m_uiVisibleWidth == 0 || kLayer.m_uiVisibleHeight == 0)
    {
        return;
    }
    // The visible part's place on the main screen is the layer's position plus its visible offset;
    // negative coordinates are clamped to 0 for the clip.
    const Qe_Int iX = kLayer.m_iXPos + kLayer.m_iVisibleXPos;
    const Qe_Int iY = kLayer.m_iYPos + kLayer.m_iVisibleYPos;
    const Qe_Int iRight = iX + static_cast<Qe_Int>(kLayer.m_uiVisibleWidth);
    const Qe_Int iBottom = iY + static_cast<Qe_Int>(kLayer.m_uiVisibleHeight);
    pkMain->SetCliprect(static_cast<Qe_UInt>(iX > 0 ? iX : 0), static_cast<Qe_UInt>(iY > 0 ? iY : 0),
                        static_cast<Qe_UInt>(iRight > 0 ? iRight : 0),
                        static_cast<Qe_UInt>(iBottom > 0 ? iBottom : 0));
    Vrel_Bitmap* pkTarget = pkMain->GetActiveBitmap();
    Vrel_Bitmap* pkSource = pkLayerScreen->GetActiveBitmap();
    if (pkTarget == nullptr || pkSource == nullptr)
    {
        return;
    }
    pkTarget->Lock();
    // The layer's alpha goes through the environment's global alpha before the blit.
    pkTarget->Blit(pkSource, kLayer.m_uiVisibleWidth, kLayer.m_uiVisibleHeight,
                   static_cast<Qe_UInt>(kLayer.m_iVisibleXPos), static_cast<Qe_UInt>(kLayer.m_iVisibleYPos),
                   iX, iY, m_uiBlitFlags, m_pkGfxEnv->ApplyGlobalAlpha(kLayer.m_ubAlpha), 0);
    pkTarget->Unlock(0, 0, 0, 0);
}

Qe_Bool CGfxWrapVrel::Refresh(const RefreshCall_t eRefreshCall)
{
    // Intermediate refreshes of a frame do nothing and report false.
    if (eRefreshCall != SINGLE_REFRESH && eRefreshCall != LAST_REFRESH_OF_FRAME)
    {
        return false;
    }
    // Nothing invalidated, or no main screen, also reports false.
    if (!m_kInvalidatedRect.IsComprehensive() || m_iMainLayerIndex == -1 || m_pkScreens == nullptr)
    {
        return false;
    }
    // The GUI's last clip is replaced by the whole virtual screen before layers are merged and
    // flipped.
    SetCliprect(CGUIRect(0.0f, 0.0f, static_cast<Qe_Value>(GetVirtualScreenWidth()),
                         static_cast<Qe_Value>(GetVirtualScreenHeight())));
    if (m_pkGfxEnv != nullptr && m_pkGfxEnv->NeedsManualMerge())
    {
        for (Qe_UInt i = 0; i < m_uiNumberOfScreens; ++i)
        {
            MergeLayer(i);
        }
    }
    for (Qe_UInt i = 0; i < m_uiNumberOfScreens; ++i)
    {
        const ScreenConfig_t& rkEntry = m_pkScreens[i];
        Vrel_Screen* pkScreen = rkEntry.pkScreen;
        // A layer whose screen the renderer refused has nothing to show.
        if (pkScreen == nullptr)
        {
            continue;
        }
        // Unlocked only to flip; the screen is locked again at the end of the loop.
        pkScreen->Unlock(0, 0, 0, 0);
        pkScreen->Flip(0);
        Vrel_Bitmap* pkActive = pkScreen->GetActiveBitmap();
        Vrel_Bitmap* pkDisplay = pkScreen->GetDisplayBitmap();
        if (m_pkGfxEnv != nullptr && pkActive != nullptr && pkDisplay != nullptr)
        {
            // With one buffer, the buffer that is drawn and the one shown are the same memory, so
            // it is handed over as both.
            if (rkEntry.uiScreenCount == 1)
            {
                void* pvBuffer = pkActive->Lock();
                m_pkGfxEnv->UpdateLayerBuffers(rkEntry.uiID, pvBuffer, pvBuffer, pkDisplay->GetWidth(),
                                               pkDisplay->GetHeight());
                pkActive->Unlock(0, 0, 0, 0);
            }
            else
            {
                void* pvRender = pkActive->Lock();
                void* pvDisplay = pkDisplay->Lock();
                m_pkGfxEnv->UpdateLayerBuffers(rkEntry.uiID, pvRender, pvDisplay, pkDisplay->GetWidth(),
                                               pkDisplay->GetHeight());
                pkDisplay->Unlock(0, 0, 0, 0);
                pkActive->Unlock(0, 0, 0, 0);
            }
        }
        // Only when the environment cannot copy buffers itself and the screen has more than one.
        if ((m_pkGfxEnv == nullptr || !m_pkGfxEnv->SupportsCopy()) && rkEntry.uiScreenCount > 1 &&
            pkActive != nullptr && pkDisplay != nullptr)
        {
            // The new back buffer starts from the picture just shown.
            pkActive->Lock();
            pkActive->Blit(pkDisplay, pkDisplay->GetWidth(), pkDisplay->GetHeight(), 0, 0, 0, 0,
                           m_uiBlitFlags, 255, 0);
            pkActive->Unlock(0, 0, 0, 0);
        }
        // Restores the locked state the drawing calls expect between refreshes.
        pkScreen->Lock();
    }
    if (m_pkGfxEnv != nullptr)
    {
        m_pkGfxEnv->EndOfRefresh();
        m_pkGfxEnv->RefreshScreen(m_kInvalidatedRectList);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Blit settings
// ---------------------------------------------------------------------------------------------------------

void CGfxWrapVrel::SetOptimizedBlit(Qe_Bool bOptimizedBlit)
{
    CGfxWrap::SetOptimizedBlit(bOptimizedBlit);
    for (Qe_UInt i = 0; m_pkScreens != nullptr && i < m_uiNumberOfScreens; ++i)
    {
        // Every screen that exists gets the setting, not only the target.
        SetState(m_pkScreens[i].pkScreen, Vrel_RenderState::OPTIMIZED_BLIT, bOptimizedBlit ? 1 : 0);
    }
}

void CGfxWrapVrel::SetFilteredBlit(Qe_Bool bFilteredBlit)
{
    CGfxWrap::SetFilteredBlit(bFilteredBlit);
    // Flags are either bilinear or none; BlitBitmap may clear bilinear for a single blit and
    // restores the value.
    m_uiBlitFlags = bFilteredBlit ? static_cast<Qe_UInt>(Vrel_Bitmap::BLIT_BILINEAR) : 0u;
}

// ---------------------------------------------------------------------------------------------------------
// Image table
// ---------------------------------------------------------------------------------------------------------

Qe_Bool CGfxWrapVrel::ImageIndex(const ImageResource_t& eID, Qe_UInt& ruiIndex) const
{
    // Computed in 64 bits so a negative ID plus the offset cannot wrap: with an offset of 1, ID -1
    // gives index 0 and ID -2 gives -1, which is refused.
    const Qe_Int64 iIndex = static_cast<Qe_Int64>(eID) + ciImageIndexOffset;
    if (iIndex < 0 || iIndex >= static_cast<Qe_Int64>(m_uiImageSlots))
    {
        return false;
    }
    ruiIndex = static_cast<Qe_UInt>(iIndex);
    return true;
}

Qe_Bool CGfxWrapVrel::ImageExists(const ImageResource_t& eID)
{
    return GetImage(eID) != nullptr;
}

Vupo_Bitmap* CGfxWrapVrel::GetImage(const ImageResource_t& eID)
{
    Qe_UInt uiIndex = 0;
    if (!ImageIndex(eID, uiIndex))
    {
        return nullptr;
    }
    // Entries hold whole images only (with their colour bitmap): a load stores its record last.
    return m_apkImages[uiIndex].load(std::memory_order_acquire);
}

Qe_UInt CGfxWrapVrel::GetImgWidthImpl(const ImageResource_t& eID)
{
    Vupo_Bitmap* pkImage = GetImage(eID);
    // The width of the colour bitmap; 0 for an ID without an image.
    return pkImage != nullptr ? pkImage->m_pkBitmap->GetWidth() : 0;
}

Qe_UInt CGfxWrapVrel::GetImgHeightImpl(const ImageResource_t& eID)
{
    Vupo_Bitmap* pkImage = GetImage(eID);
    return pkImage != nullptr ? pkImage->m_pkBitmap->GetHeight() : 0;
}

Qe_UInt CGfxWrapVrel::GetImageSize(const ImageResource_t& eID)
{
    Vupo_Bitmap* pkImage = GetImage(eID);
    if (pkImage == nullptr)
    {
        return 0;
    }
    // Four bytes per pixel of colour plus one of alpha when the image has it: 100 x 50 with alpha
    // gives 25000.
    const Qe_UInt uiPixels = pkImage->m_pkBitmap->GetWidth() * pkImage->m_pkBitmap->GetHeight();
    return uiPixels * (pkImage->HasAlpha() ? 5u : 4u);
}

Qe_Bool CGfxWrapVrel::SetNOFImagesImpl(Qe_UInt uiCount)
{
    const Qe_UInt uiOld = m_uiImageSlots;
    // The table only grows; an equal or smaller count is refused and changes nothing.
    if (uiCount <= uiOld)
    {
        return false;
    }
    // No load runs meanwhile (the semaphore is held), so the entries are copied as they are.
    std::unique_ptr<std::atomic<Vupo_Bitmap*>[]> apkGrown(new std::atomic<Vupo_Bitmap*>[uiCount]());
    for (Qe_UInt i = 0; i < uiOld; ++i)
    {
        apkGrown[i].store(m_apkImages[i].load(std::memory_order_relaxed), std::memory_order_relaxed);
    }
    // The old array is freed when apkGrown goes out of scope at the return.
    m_apkImages.swap(apkGrown);
    m_uiImageSlots = uiCount;
    m_uiNOFImages = uiCount;
    return true;
}

void CGfxWrapVrel::UnloadImg(const ImageResource_t& eID)
{
    Qe_UInt uiIndex = 0;
    if (!ImageIndex(eID, uiIndex))
    {
        return;
    }
    // The exchange empties the entry before the delete, so readers see null rather than a freed
    // record, and only one caller gets the pointer to delete.
    Vupo_Bitmap* pkImage = m_apkImages[uiIndex].exchange(nullptr, std::memory_order_acq_rel);
    if (pkImage != nullptr)
    {
        if (m_pkImageParts != nullptr)
        {
            // The slot's plans, stretched copies and opacities describe this image's pixels and
            // must not outlive it; the next image in the slot starts afresh.
            m_pkImageParts->ForgetSlot(uiIndex);
        }
        delete pkImage;
    }
}

void CGfxWrapVrel::LoadImgImpl(const Qe_String& kPath, const ImageResource_t& eID)
{
    LogDebug(Qe_String("CGfxWrapVrel::LoadImg: Opening file '") + kPath + "'...\n");
    Qe_UInt uiIndex = 0;
    // An ID outside the table has no entry to write.
    if (!ImageIndex(eID, uiIndex))
    {
        LogError(Qe_String("CGfxWrapVrel::LoadImg: Vrel could not load image '") + kPath + "'.\n", __LINE__);
        return;
    }
    // A record already in the entry is replaced, not leaked (never on another thread: LoadImg loads
    // into empty entries only).
    UnloadImg(eID);

    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    Vrel_Screen* pkScreen = GetScreen();
    // An unopened file leaves pkImage null, which is reported below.
    Qe_File* pkFile = rkFiles.Open(kPath, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    Vupo_Bitmap* pkImage = nullptr;
    if (pkFile != nullptr)
    {
        pkImage = new Vupo_Bitmap(true);
        if (pkScreen != nullptr)
        {
            // Decoded into the screen's own bitmap type with an 8-bit alpha plane; without a
            // screen nothing is decoded and the missing colour bitmap fails the check below.
            Vupo::Load_Img(pkFile, pkScreen, pkImage, pkScreen->GetType(), Vrel::BM_ALPHA8, 0, 0, 0);
        }
        pkFile->Reset();
        rkFiles.Close(pkFile);
    }
    // A record without a colour bitmap is never stored: GetImage and the size getters use
    // m_pkBitmap without checking it.
    if (pkImage == nullptr || pkImage->m_pkBitmap == nullptr)
    {
        LogError(Qe_String("CGfxWrapVrel::LoadImg: Vrel could not load image '") + kPath + "'.\n", __LINE__);
        delete pkImage;
        return;
    }
    // The whole image at once: the main thread may be looking at the entry.
    m_apkImages[uiIndex].store(pkImage, std::memory_order_release);
}

void CGfxWrapVrel::LoadImgImpl(void* pvMemory, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiImageType,
                               const ImageResource_t& eID)
{
    LogDebug("CGfxWrapVrel::LoadImg: Loading memory...\n");
    Qe_UInt uiIndex = 0;
    if (!ImageIndex(eID, uiIndex))
    {
        LogError("CGfxWrapVrel::LoadImg: Vrel could not load memory.\n", __LINE__);
        return;
    }
    UnloadImg(eID);
    Vupo_Bitmap* pkImage = new Vupo_Bitmap(true);
    Vrel_Screen* pkScreen = GetScreen();
    Vrel_Bitmap* pkBitmap = nullptr;
    // Without memory the bitmap would point at nothing: the caller's memory is never replaced.
    if (pkScreen != nullptr && pvMemory != nullptr)
    {
        // The bitmap wraps the caller's memory (BBT_RAM) in the format uiImageType maps to through
        // GetBitmapFormat.
        pkBitmap =
            pkScreen->CreateBitmap(GetBitmapFormat(static_cast<CGUICommonEnums::ImageType_t>(uiImageType)),
                                   uiWidth, uiHeight, Vrel::BBT_RAM, pvMemory);
    }
    // Without an alpha plane the image is never planned: its owner may change the pixels.
    pkImage->m_pkAlpha = nullptr;
    pkImage->m_pkBitmap = pkBitmap;
    if (pkBitmap == nullptr)
    {
        LogError("CGfxWrapVrel::LoadImg: Vrel could not load memory.\n", __LINE__);
        delete pkImage;
        return;
    }
    // Stored last, with release order, as in the file load.
    m_apkImages[uiIndex].store(pkImage, std::memory_order_release);
}

// ---------------------------------------------------------------------------------------------------------
// Image, memory and glyph blits
// ---------------------------------------------------------------------------------------------------------

Qe_Bool CGfxWrapVrel::BlitPart(Vrel_Bitmap* pkBitmap, Vrel_Bitmap* pkAlpha, Qe_UInt uiSlot, Qe_UInt uiSrcX,
                               Qe_UInt uiSrcY, Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight, Qe_Bool bStretched,
                               Qe_UInt uiDstWidth, Qe_UInt uiDstHeight, Qe_Int iDstX, Qe_Int iDstY)
{
    // The current target, which may be a screen or a bitmap plane.
    Vrel_Bitmap* pkTarget = m_pkRenderBitmap;
    // A screen draws into its active buffer: the plan's pixels go there too.
    Vrel_Screen* pkScreen = RenderTargetScreen();
    if (pkScreen != nullptr && static_cast<Vrel_Bitmap*>(pkScreen) == pkTarget)
    {
        pkTarget = pkScreen->GetActiveBitmap();
    }
    // Without a bitmap to write into, the caller draws the blit as before.
    if (pkTarget == nullptr)
    {
        return false;
    }
    CGfxImageParts::Plan_t kPlan;
    // Find is given the current flags, which BlitBitmap may have stripped of bilinear, and the
    // main screen for making stretched copies; false sends the caller to its usual blit.
    if (m_pkImageParts == nullptr ||
        !m_pkImageParts->Find(uiSlot, pkBitmap, pkAlpha, uiSrcX, uiSrcY, uiSrcWidth, uiSrcHeight, bStretched,
                              uiDstWidth, uiDstHeight, m_uiBlitFlags, pkTarget, GetScreen(), kPlan))
    {
        return false;
    }
    // Draw clips to the target's clip rectangle; true tells BlitBitmap the blit is done.
    CGfxImageParts::Draw(pkTarget, kPlan, iDstX, iDstY);
    return true;
}

void CGfxWrapVrel::BlitBitmap(Vrel_Bitmap* pkBitmap, Vrel_Bitmap* pkAlpha, Qe_Bool bHasAlpha, Qe_UInt uiSlot,
                              Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight,
                              Qe_Value vDstX, Qe_Value vDstY, Qe_Value vDstWidth, Qe_Value vDstHeight,
                              Qe_UByte ubAlpha, Qe_Value vAngle, Qe_Value vRotCenterX, Qe_Value vRotCenterY)
{
    Vrel_Bitmap* pkTarget = m_pkRenderBitmap;
    // At alpha 0 every blend leaves the target as it is: nothing to draw (an image stack draws its
    // hidden picture so).
    if (pkTarget == nullptr || m_bClipEmpty || pkBitmap == nullptr || uiSrcWidth == 0 || uiSrcHeight == 0 ||
        ubAlpha == 0)
    {
        return;
    }
    // Subpixel placement applies only when enabled and the destination position has a fraction: x
    // 10.5 counts, x 10.0 does not.
    const Qe_Bool bSubpixel =
        m_bSubpixelEnabled && (vDstX != std::trunc(vDstX) || vDstY != std::trunc(vDstY));
    // Both returns below restore these flags, so a cleared bilinear bit lasts for this blit only.
    const Qe_UInt uiSavedFlags = m_uiBlitFlags;
    // Bilinear filtering needs two source texels in each direction.
    if (uiSrcWidth == 1 || uiSrcHeight == 1)
    {
        m_uiBlitFlags &= ~static_cast<Qe_UInt>(Vrel_Bitmap::BLIT_BILINEAR);
    }
    Qe_Bool bStretched = false;
    // With subpixel on, any fractional size difference is a stretch; otherwise sizes are truncated
    // first: a 64-pixel source drawn 64.7 wide is not stretched and draws at 64.
    if (m_bSubpixelEnabled)
    {
        bStretched = vDstWidth != static_cast<Qe_Value>(uiSrcWidth) ||
                     vDstHeight != static_cast<Qe_Value>(uiSrcHeight);
    }
    else
    {
        bStretched = static_cast<Qe_Int64>(Truncate(vDstWidth)) != static_cast<Qe_Int64>(uiSrcWidth) ||
                     static_cast<Qe_Int64>(Truncate(vDstHeight)) != static_cast<Qe_Int64>(uiSrcHeight);
    }

    // Parts of images drawn unrotated at full alpha through their alpha plane (decoded images only) go
    // by their plans where they have one: the plan of the very blit chosen below, so a stretch that comes
    // out at the source size stays a (filtered) stretch.
    if (vAngle == 0.0f && !bSubpixel && uiSlot != cuiNoSlot && bHasAlpha && pkAlpha != nullptr &&
        ubAlpha == 255 &&
        BlitPart(pkBitmap, pkAlpha, uiSlot, uiSrcX, uiSrcY, uiSrcWidth, uiSrcHeight, bStretched,
                 bStretched ? SizeOf(std::ceil(vDstWidth)) : uiSrcWidth,
                 bStretched ? SizeOf(std::ceil(vDstHeight)) : uiSrcHeight, Truncate(vDstX), Truncate(vDstY)))
    {
        m_uiBlitFlags = uiSavedFlags;
        return;
    }
    // Unrotated and unstretched: the plain blit at the truncated position.
    if (vAngle == 0.0f && !bSubpixel && !bStretched)
    {
        if (bHasAlpha)
        {
            pkTarget->BlitAlpha(pkBitmap, pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, Truncate(vDstX),
                                Truncate(vDstY), m_uiBlitFlags, ubAlpha);
        }
        else
        {
            pkTarget->Blit(pkBitmap, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, Truncate(vDstX),
                           Truncate(vDstY), m_uiBlitFlags, ubAlpha, 0);
        }
    }
    else if (vAngle == 0.0f && !bSubpixel)
    {
        // Stretched sizes are rounded up: 64.2 becomes 65, matching the size BlitPart asked the
        // plan for.
        const Qe_UInt uiDstWidth = SizeOf(std::ceil(vDstWidth));
        const Qe_UInt uiDstHeight = SizeOf(std::ceil(vDstHeight));
        if (bHasAlpha)
        {
            pkTarget->StretchBlitAlpha(pkBitmap, pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth,
                                       uiDstHeight, Truncate(vDstX), Truncate(vDstY), m_uiBlitFlags, ubAlpha);
        }
        else
        {
            pkTarget->StretchBlit(pkBitmap, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight,
                                  Truncate(vDstX), Truncate(vDstY), m_uiBlitFlags, ubAlpha, 0);
        }
    }
    else
    {
        // The rotation centre, a fraction of the destination, lands on this point.
        const float vPosX = vDstX + vDstWidth * vRotCenterX;
        const float vPosY = vDstY + vDstHeight * vRotCenterY;
        // The stretch factors scale the source about the centre: a 64-pixel source drawn 128 wide
        // gives 2.
        const float vRadians = vAngle * cvDegToRad;
        const float vStretchX = vDstWidth / static_cast<float>(uiSrcWidth);
        const float vStretchY = vDstHeight / static_cast<float>(uiSrcHeight);
        if (bHasAlpha)
        {
            pkTarget->RotBlitAlpha(pkBitmap, pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, vPosX, vPosY,
                                   vRadians, m_uiBlitFlags, vStretchX, vStretchY, vRotCenterX, vRotCenterY,
                                   ubAlpha);
        }
        else
        {
            pkTarget->RotBlit(pkBitmap, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, vPosX, vPosY, vRadians,
                              m_uiBlitFlags, vStretchX, vStretchY, vRotCenterX, vRotCenterY, ubAlpha, 0);
        }
    }
    m_uiBlitFlags = uiSavedFlags;
}

Qe_Bool CGfxWrapVrel::BlitImgExtImpl(const ImageResource_t& eID, Qe_UInt uiSrcX, Qe_UInt uiSrcY,
                                     Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight, Qe_Value vDstX, Qe_Value vDstY,
                                     Qe_Value vDstWidth, Qe_Value vDstHeight, Qe_UByte ubAlpha,
                                     Qe_Value vAngle, Qe_Value vRotCenterX, Qe_Value vRotCenterY)
{
    Vupo_Bitmap* pkImage = GetImage(eID);
    if (pkImage == nullptr)
    {
        return false;
    }
    Qe_UInt uiSlot = 0;
    // This cannot fail once GetImage found the image; the slot is its table index, which keys its
    // plans.
    ImageIndex(eID, uiSlot);
    BlitBitmap(pkImage->m_pkBitmap, pkImage->m_pkAlpha, pkImage->HasAlpha(), uiSlot, uiSrcX, uiSrcY,
               uiSrcWidth, uiSrcHeight, vDstX, vDstY, vDstWidth, vDstHeight, ubAlpha, vAngle, vRotCenterX,
               vRotCenterY);
    // True whenever the image exists, even if the blit drew nothing.
    return true;
}

Qe_Bool CGfxWrapVrel::IsImageRegionOpaque(const ImageResource_t& eID, Qe_UInt uiSrcX, Qe_UInt uiSrcY,
                                          Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight)
{
    // With subpixel placement or any flag besides bilinear the answer is false.
    if (m_bSubpixelEnabled || (m_uiBlitFlags & ~static_cast<Qe_UInt>(Vrel_Bitmap::BLIT_BILINEAR)) != 0)
    {
        return false;
    }
    Vupo_Bitmap* pkImage = GetImage(eID);
    if (pkImage == nullptr || pkImage->m_pkBitmap == nullptr)
    {
        return false;
    }
    // An image without alpha is opaque everywhere.
    if (!pkImage->HasAlpha())
    {
        return true;
    }
    Qe_UInt uiSlot = 0;
    // Only a colour bitmap without its own alpha and a separate alpha plane is tested; the rest
    // report false.
    if (m_pkImageParts == nullptr || pkImage->m_pkAlpha == nullptr || pkImage->m_pkBitmap->HasAlpha() ||
        !ImageIndex(eID, uiSlot))
    {
        return false;
    }
    // The answer is remembered per slot until the image is unloaded.
    return m_pkImageParts->IsOpaque(uiSlot, pkImage->m_pkAlpha, uiSrcX, uiSrcY, uiSrcWidth, uiSrcHeight);
}

Qe_Bool CGfxWrapVrel::BlitMemoryImpl(void* pvMemory, Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_UInt uiSrcWidth,
                                     Qe_UInt uiSrcHeight, Qe_Value vDstX, Qe_Value vDstY, Qe_Value vDstWidth,
                                     Qe_Value vDstHeight, Qe_UByte ubAlpha, Qe_Value vAngle,
                                     Qe_Value vRotCenterX, Qe_Value vRotCenterY)
{
    Vrel_Screen* pkScreen = GetScreen();
    if (pkScreen == nullptr || pvMemory == nullptr)
    {
        return false;
    }
    // An empty clip draws nothing and counts as done.
    if (m_bClipEmpty)
    {
        return true;
    }
    // A temporary ARGB32 bitmap over the caller's memory, released after the blit.
    Vrel_Bitmap* pkBitmap =
        pkScreen->CreateBitmap(Vrel::BM_ARGB32, uiSrcWidth, uiSrcHeight, Vrel::BBT_RAM, pvMemory);
    if (pkBitmap == nullptr)
    {
        return false;
    }
    // cuiNoSlot and no alpha plane keep the memory out of planning, since its pixels may change.
    BlitBitmap(pkBitmap, nullptr, pkBitmap->HasAlpha(), cuiNoSlot, uiSrcX, uiSrcY, uiSrcWidth, uiSrcHeight,
               vDstX, vDstY, vDstWidth, vDstHeight, ubAlpha, vAngle, vRotCenterX, vRotCenterY);
    pkBitmap->Release();
    return true;
}

Qe_Bool CGfxWrapVrel::BlitImgExtImpl(const CGUIImageData& kGlyph, Qe_Value vX, Qe_Value vY)
{
    if (m_pkRenderBitmap == nullptr || m_pkModifyableGlyphBitmap == nullptr || kGlyph.GetData() == nullptr)
    {
        return false;
    }
    if (m_bClipEmpty)
    {
        return true;
    }
    // The one glyph bitmap is pointed at each glyph's 8-bit data in turn.
    m_pkModifyableGlyphBitmap->SetNewBitmapData(Vrel::BM_ALPHA8, kGlyph.GetWidth(), kGlyph.GetHeight(),
                                                Vrel::BBT_ROM, kGlyph.GetData());
    // The glyph's alpha is tinted with the foreground colour, and the colour's top byte is the
    // blit's alpha.
    m_pkRenderBitmap->BlitColor(m_pkModifyableGlyphBitmap, kGlyph.GetWidth(), kGlyph.GetHeight(), 0, 0,
                                Truncate(vX), Truncate(vY), m_uiColor, m_uiBlitFlags,
                                static_cast<Qe_UByte>(m_uiColor >> 24));
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Colour, line width and primitives
// ---------------------------------------------------------------------------------------------------------

void CGfxWrapVrel::SetForegroundColorImpl(Qe_UByte ubRed, Qe_UByte ubGreen, Qe_UByte ubBlue, Qe_UByte ubAlpha)
{
    // Packed as 0xAARRGGBB: alpha 0x80, red 0x12, green 0x34, blue 0x56 give 0x80123456.
    m_uiColor = static_cast<Qe_UInt>(ubAlpha) << 24 | static_cast<Qe_UInt>(ubRed) << 16 |
                static_cast<Qe_UInt>(ubGreen) << 8 | ubBlue;
    for (Qe_UInt i = 0; m_pkScreens != nullptr && i < m_uiNumberOfScreens; ++i)
    {
        Vrel_Screen* pkScreen = m_pkScreens[i].pkScreen;
        if (pkScreen != nullptr)
        {
            pkScreen->RenderState.Set(Vrel_RenderState::COLOR1, static_cast<int>(pkScreen->ColorFromARGB(
                                                                    ubAlpha, ubRed, ubGreen, ubBlue)));
            pkScreen->RenderState.Set(Vrel_RenderState::ALPHA, static_cast<int>(ubAlpha));
        }
    }
    // Only a translucent colour switches blending on; an opaque one leaves it as it was.
    if (ubAlpha != 255)
    {
        SetState(RenderTargetScreen(), Vrel_RenderState::ALPHAENABLE, true);
    }
}

Qe_Value CGfxWrapVrel::SetLineWidth(Qe_Value vLineWidth)
{
    for (Qe_UInt i = 0; m_pkScreens != nullptr && i < m_uiNumberOfScreens; ++i)
    {
        if (m_pkScreens[i].pkScreen != nullptr)
        {
            m_pkScreens[i].pkScreen->RenderState.Set(Vrel_RenderState::LINEWIDTH,
                                                     static_cast<float>(vLineWidth));
        }
    }
    // Returns what the base returns after every screen got the width.
    return CGfxWrap::SetLineWidth(vLineWidth);
}

Vrel_Color CGfxWrapVrel::ShapeColor(Vrel_Bitmap* pkFormat)
{
    const Qe_UByte ubAlpha = static_cast<Qe_UByte>(m_uiColor >> 24);
    Qe_UByte ubRed = static_cast<Qe_UByte>(m_uiColor >> 16);
    Qe_UByte ubGreen = static_cast<Qe_UByte>(m_uiColor >> 8);
    Qe_UByte ubBlue = static_cast<Qe_UByte>(m_uiColor);
    if (ubAlpha != 255)
    {
        // Each channel of a translucent colour is scaled by the global alpha factor and kept to
        // its low byte: red 200 with a factor of 0.5 becomes 100; an opaque colour keeps its
        // channels.
        ubRed = static_cast<Qe_UByte>(static_cast<Qe_UInt>(ubRed * m_vGlobalAlphaFactor) & 0xFF);
        ubGreen = static_cast<Qe_UByte>(static_cast<Qe_UInt>(ubGreen * m_vGlobalAlphaFactor) & 0xFF);
        ubBlue = static_cast<Qe_UByte>(static_cast<Qe_UInt>(ubBlue * m_vGlobalAlphaFactor) & 0xFF);
        // Left on: a translucent filled rectangle switches blending off after itself, and a
        // translucent shape drawn after it must still blend.
        SetState(RenderTargetScreen(), Vrel_RenderState::ALPHAENABLE, true);
    }
    return pkFormat->ColorFromARGB(ubAlpha, ubRed, ubGreen, ubBlue);
}

void CGfxWrapVrel::Line(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2)
{
    // A fully transparent colour, no target or an empty clip draws nothing.
    if ((m_uiColor >> 24) == 0 || m_pkRenderBitmap == nullptr || m_bClipEmpty)
    {
        return;
    }
    const Vrel_Color kColor = ShapeColor(m_pkRenderBitmap);
    // Antialiased, with a round start cap, at the current line width.
    m_pkRenderBitmap->DrawLine(Vrel_Vector2(vX1, vY1), Vrel_Vector2(vX2, vY2), kColor,
                               Vrel_Bitmap::LINE_ANTIALIAS | Vrel_Bitmap::LINE_ROUND_START, m_vLineWidth,
                               0.0f);
}

void CGfxWrapVrel::Rect(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2)
{
    // The outline runs along the last column and row, x2 - 1 and y2 - 1: (0, 0, 10, 5) gives
    // corners (0, 0), (9, 0), (9, 4) and (0, 4).
    Line(vX1, vY1, vX2 - 1, vY1);
    Line(vX2 - 1, vY1, vX2 - 1, vY2 - 1);
    Line(vX2 - 1, vY2 - 1, vX1, vY2 - 1);
    Line(vX1, vY2 - 1, vX1, vY1);
}

void CGfxWrapVrel::FilledRect(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2)
{
    const Qe_UByte ubAlpha = static_cast<Qe_UByte>(m_uiColor >> 24);
    if (ubAlpha == 0 || m_pkRenderBitmap == nullptr || m_bClipEmpty)
    {
        return;
    }
    // An opaque rectangle is one renderer fill with truncated sizes: x from 10.0 to 20.9 fills 10
    // columns from x 10.
    if (ubAlpha == 255)
    {
        const Qe_UInt uiWidth = SizeOf(vX2 - vX1);
        const Qe_UInt uiHeight = SizeOf(vY2 - vY1);
        m_pkRenderBitmap->FillRect(uiWidth, uiHeight, Truncate(vX1), Truncate(vY1), m_uiColor, 0);
        return;
    }
    // A translucent rectangle is a polygon drawn with blending on, which is switched off right
    // after.
    Vrel_Screen* pkScreen = RenderTargetScreen();
    SetState(pkScreen, Vrel_RenderState::ALPHAENABLE, true);
    m_akRectVertices[0] = {vX1, vY1};
    m_akRectVertices[1] = {vX2, vY1};
    m_akRectVertices[2] = {vX2, vY2};
    m_akRectVertices[3] = {vX1, vY2};
    m_pkRenderBitmap->DrawPolygon(m_akRectVertices, 4,
                                  m_pkRenderBitmap->ColorFromARGB(ubAlpha,
                                                                  static_cast<Qe_UByte>(m_uiColor >> 16),
                                                                  static_cast<Qe_UByte>(m_uiColor >> 8),
                                                                  static_cast<Qe_UByte>(m_uiColor)),
                                  Vrel_Bitmap::POLY_USE_RENDERSTATE);
    SetState(pkScreen, Vrel_RenderState::ALPHAENABLE, false);
}

void CGfxWrapVrel::Ellipse(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2, Qe_Bool bFilled)
{
    if ((m_uiColor >> 24) == 0 || m_pkRenderBitmap == nullptr || m_bClipEmpty)
    {
        return;
    }
    // A filled circle (square within a pixel) is one dot, cheaper than a 64-vertex polygon.
    if (bFilled && std::fabs((vY2 - vY1) - (vX2 - vX1)) < 1.0f)
    {
        const Vrel_Color kColor = ShapeColor(m_pkRenderBitmap);
        // The dot is centred in the box, with half the box width as its radius.
        m_pkRenderBitmap->DrawDot((vX1 + vX2) * 0.5f, (vY1 + vY2) * 0.5f, (vX2 - vX1) * 0.5f, kColor,
                                  Vrel_Bitmap::DOT_ANTIALIAS | 0x1);
        return;
    }
    // Shapes are built on the target's screen; a target without one cannot draw them.
    if (RenderTargetScreen() == nullptr)
    {
        // Checked after the dot, which needs no screen.
        return;
    }
    // 64 segments, closed at the end point, over the full 0 to 360 degrees; filled shapes add
    // PRIM_FILLED, outlines PRIM_LINES.
    DrawShape(Vrel_Grobi::CreateEllipse(RenderTargetScreen(), InscribedRect(vX1, vY1, vX2, vY2),
                                        Vrel_Grobi::ARC_ENDPOINT_CLOSED, 64, 0.0f, 360.0f, 0.0f, nullptr),
              bFilled ? Vrel_Bitmap::PRIM_ANTIALIAS | Vrel_Bitmap::PRIM_FILLED | Vrel_Bitmap::PRIM_POINTS
                      : Vrel_Bitmap::PRIM_ANTIALIAS | Vrel_Bitmap::PRIM_LINES | Vrel_Bitmap::PRIM_POINTS);
}

void CGfxWrapVrel::Arc(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2, Qe_Value vStartAngle,
                       Qe_Value vEndAngle, Qe_Value vRotationAngle, Qe_Bool bFilled)
{
    if ((m_uiColor >> 24) == 0 || m_pkRenderBitmap == nullptr || m_bClipEmpty ||
        RenderTargetScreen() == nullptr)
    {
        return;
    }
    // 32 segments from the start angle to the end angle, rotated and closed through the midpoint.
    DrawShape(Vrel_Grobi::CreateEllipse(RenderTargetScreen(), InscribedRect(vX1, vY1, vX2, vY2),
                                        Vrel_Grobi::ARC_MIDPOINT_CLOSED, 32, vStartAngle, vEndAngle,
                                        vRotationAngle, nullptr),
              bFilled ? Vrel_Bitmap::PRIM_ANTIALIAS | Vrel_Bitmap::PRIM_FILLED
                      : Vrel_Bitmap::PRIM_ANTIALIAS | Vrel_Bitmap::PRIM_LINES);
}

void CGfxWrapVrel::Ring(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2, Qe_Value vRingWidth,
                        Qe_Value vStartAngle, Qe_Value vEndAngle, Qe_Value vRotationAngle, Qe_Bool bFilled)
{
    if ((m_uiColor >> 24) == 0 || m_pkRenderBitmap == nullptr || m_bClipEmpty ||
        RenderTargetScreen() == nullptr)
    {
        return;
    }
    // As Arc, with vRingWidth setting the ring's thickness.
    DrawShape(Vrel_Grobi::CreateRing(RenderTargetScreen(), InscribedRect(vX1, vY1, vX2, vY2),
                                     Vrel_Grobi::ARC_MIDPOINT_CLOSED, 32, vRingWidth, vStartAngle, vEndAngle,
                                     vRotationAngle, nullptr),
              bFilled ? Vrel_Bitmap::PRIM_ANTIALIAS | Vrel_Bitmap::PRIM_FILLED
                      : Vrel_Bitmap::PRIM_ANTIALIAS | Vrel_Bitmap::PRIM_LINES);
}

Vrel_GROBI_RECT CGfxWrapVrel::InscribedRect(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2)
{
    // The shape's last column and row are x2 - 1 and y2 - 1.
    Vrel_GROBI_RECT kRect;
    kRect.x1 = vX1;
    kRect.y1 = vY1;
    kRect.x2 = vX2 - 1.0f;
    kRect.y2 = vY2 - 1.0f;
    return kRect;
}

void CGfxWrapVrel::DrawShape(Vrel_Primitive* pkPrimitive, Qe_UInt uiFlags)
{
    // A shape the renderer could not build draws nothing.
    if (pkPrimitive == nullptr)
    {
        return;
    }
    // Primitives draw in the screen's COLOR1: a translucent colour is set again, scaled, and stays so
    // until the next colour change.
    if ((m_uiColor >> 24) != 255)
    {
        Vrel_Screen* pkScreen = RenderTargetScreen();
        SetState(pkScreen, Vrel_RenderState::COLOR1, static_cast<int>(ShapeColor(pkScreen)));
    }
    m_pkRenderBitmap->DrawPrimitive(pkPrimitive, uiFlags);
    // Each primitive is built for one call and released once drawn.
    pkPrimitive->Release();
}

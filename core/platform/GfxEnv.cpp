/*
 * Keeps the display environment and its table of layers. The constructor derives the bits per
 * pixel from the screen format and enters a main layer built from the screen size and frame
 * buffers. CreateInstance registers a single environment with the component registry. The platform
 * hooks here do nothing or give a fixed answer for subclasses to replace. The layer methods find
 * layers by ID, change their settings and pass each change on through UpdateLayer. The setters for
 * secondary layers refuse the main layer, and layer activation depends on m_pkGfxWrap, which
 * SetActiveLayerID checks.
 */
#include "core/platform/GfxEnv.h"

#include "core/GUIComponentManager.h"
#include "core/GUIObject.h"
#include "core/GUIRect.h"
#include "core/utils/GUITrace.h"
#include "core/GfxWrap.h"

#include <cstring>

namespace
{
// Warnings and errors of this file all go to the registry's trace; errors name "GfxEnv" and the
// source line as their place.
CGUITrace& Trace()
{
    return CGUIComponentManager::GetInstance().GetTrace();
}

void LogWarning(const Qe_String& kMessage)
{
    Trace().Log("WARNING: ", kMessage, "", "");
}

void LogError(const Qe_String& kMessage, Qe_Int iLine)
{
    Trace().Log("ERROR: ", kMessage, "GfxEnv", Qe_String(iLine));
}
} // namespace

CGfxEnv::CGfxEnv(SurfaceMode_t eSurfaceMode, CGUICommonEnums::ImageType_t eColorFormat, Qe_UInt uiWidth,
                 Qe_UInt uiHeight, Qe_UInt uiBufferCount, void** ppkBuffers, Qe_Bool bResizable)
    : m_eSurfaceMode(eSurfaceMode), m_eColorFormat(eColorFormat), m_uiWidth(uiWidth), m_uiHeight(uiHeight),
      m_ubBPP(0), m_uiBufferCount(uiBufferCount), m_ppkBuffers(ppkBuffers), m_bResizable(bResizable),
      m_bNeedsManualMerge(true), m_bSupportsCopy(false), m_akLayers(), m_uiActiveLayerID(0),
      m_uiActiveLayerIndex(0), m_pkGfxWrap(nullptr), m_iMainLayerID(-1), m_ubGlobalAlpha(255),
      m_bVSyncEnabled(true)
{
    // The main layer ID starts at -1, so the main layer added next can claim its ID through
    // SetMainLayerID inside AddLayer.
    m_ubBPP = GetBPPFromScreenFormat();
    AddMainLayer(0, false);
}

CGfxEnv::~CGfxEnv() {}

Qe_Bool CGfxEnv::CreateInstance(SurfaceMode_t eSurfaceMode, CGUICommonEnums::ImageType_t eColorFormat,
                                Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiBufferCount, void** ppkBuffers,
                                Qe_Bool bResizable)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // Only one environment is registered: a second call builds nothing, returns false and leaves
    // the existing one as it is.
    if (rkRegistry.HasGfxEnv())
    {
        return false;
    }
    rkRegistry.SetGfxEnv(
        new CGfxEnv(eSurfaceMode, eColorFormat, uiWidth, uiHeight, uiBufferCount, ppkBuffers, bResizable));
    return true;
}

void CGfxEnv::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteGfxEnv();
}

// ---------------------------------------------------------------------------------------------------------
// Platform hooks with their base behaviour
// ---------------------------------------------------------------------------------------------------------

void CGfxEnv::SetScreenSize(Qe_UInt, Qe_UInt) {}

void CGfxEnv::SetVSyncEnabled(Qe_Bool bEnabled)
{
    m_bVSyncEnabled = bEnabled;
}

Qe_Bool CGfxEnv::IsCreated()
{
    return true;
}

CGfxEnv::SurfaceMode_t CGfxEnv::GetSurfaceMode()
{
    return m_eSurfaceMode;
}

CGUICommonEnums::ImageType_t CGfxEnv::GetColorFormat()
{
    return m_eColorFormat;
}

Qe_UInt CGfxEnv::GetWidth()
{
    return m_uiWidth;
}

Qe_UInt CGfxEnv::GetHeight()
{
    return m_uiHeight;
}

Qe_UByte CGfxEnv::GetBPP()
{
    return m_ubBPP;
}

Qe_Bool CGfxEnv::IsResizable()
{
    return m_bResizable;
}

Qe_Bool CGfxEnv::NeedsManualMerge()
{
    return m_bNeedsManualMerge;
}

Qe_Bool CGfxEnv::SupportsCopy()
{
    return m_bSupportsCopy;
}

Qe_UInt CGfxEnv::GetBufferCount()
{
    return m_uiBufferCount;
}

void** CGfxEnv::GetFrameBuffers()
{
    return m_ppkBuffers;
}

Qe_Bool CGfxEnv::IsVSyncEnabled()
{
    return m_bVSyncEnabled;
}

Qe_Bool CGfxEnv::RefreshScreen(const CGUIRect&)
{
    // The base hooks report that nothing was refreshed or swapped.
    return false;
}

Qe_Bool CGfxEnv::RefreshScreen(const Qe_TListDoubleLinked<CGUIRect>& kRects)
{
    // Each rectangle goes through the single-rectangle overload. True is returned whatever those
    // calls report, also for an empty list.
    for (Qe_TIterator<CGUIRect> kIt = kRects.GetBegin(); kIt.IsValid(); ++kIt)
    {
        RefreshScreen(*kIt);
    }
    return true;
}

void CGfxEnv::SetCliprect(const CGUIRect&) {}

void CGfxEnv::SetWindowCaption(const Qe_String&) {}

Qe_Bool CGfxEnv::SwapBuffers()
{
    return false;
}

Qe_UInt CGfxEnv::InitDisplay()
{
    return 1;
}

void CGfxEnv::DeInitDisplay() {}

Qe_Bool CGfxEnv::UpdateLayerBuffers(Qe_UInt uiLayerID, void* pkRenderBuffer, void* pkDisplayBuffer, Qe_UInt,
                                    Qe_UInt)
{
    Qe_UInt uiIndex = 0;
    // An unknown ID changes nothing and returns false; the two size arguments are not used here.
    if (!GetLayerIndexForID(uiLayerID, uiIndex))
    {
        return false;
    }
    m_akLayers[uiIndex].m_pkRenderBuffer = pkRenderBuffer;
    m_akLayers[uiIndex].m_pkDisplayBuffer = pkDisplayBuffer;
    return true;
}

void CGfxEnv::UpdateLayer(const LayerConfiguration_t&, LayerUpdate_t) {}

void CGfxEnv::StartOfRefresh() {}

void CGfxEnv::EndOfRefresh() {}

Qe_Bool CGfxEnv::IsNull()
{
    return false;
}

void CGfxEnv::SetDevice(void*) {}

void* CGfxEnv::GetMergeBuffer()
{
    return nullptr;
}

void CGfxEnv::InitLayer(const LayerConfiguration_t&) {}

// ---------------------------------------------------------------------------------------------------------
// Layer table
// ---------------------------------------------------------------------------------------------------------

Qe_UInt CGfxEnv::GetNumberOfLayers() const
{
    return m_akLayers.GetQuantity();
}

Qe_Bool CGfxEnv::GetLayerIndexForID(Qe_UInt uiLayerID, Qe_UInt& ruiIndex) const
{
    // Linear search; the first layer with a matching ID wins, and ruiIndex is left untouched when
    // none matches.
    for (Qe_UInt i = 0; i < m_akLayers.GetQuantity(); ++i)
    {
        if (m_akLayers[i].m_uiLayerID == uiLayerID)
        {
            ruiIndex = i;
            return true;
        }
    }
    return false;
}

Qe_Bool CGfxEnv::AddLayer(const LayerConfiguration_t& kLayer)
{
    Qe_UInt uiIndex = 0;
    // The duplicate check comes first, so a rejected layer never claims the main-layer ID.
    if (GetLayerIndexForID(kLayer.m_uiLayerID, uiIndex))
    {
        LogWarning(Qe_String("CGfxEnv::AddLayer: Another Layer with ID (") + Qe_String(kLayer.m_uiLayerID) +
                   ") is already configured! Layer will not be added.\n");
        return false;
    }
    if (kLayer.m_bMainLayer)
    {
        SetMainLayerID(kLayer.m_uiLayerID);
    }
    m_akLayers.AddElement(kLayer, true);
    return true;
}

Qe_Bool CGfxEnv::SetLayerBuffers(LayerConfiguration_t& rkLayer, Qe_UInt uiBufferCount, void** ppkBuffers,
                                 Qe_UInt uiPointersToCopy, const Qe_Char* pcCaller, Qe_Int iLine)
{
    // A layer has room for two buffer pointers; an environment with more frame buffers than that
    // would have its pointers written past the layer's slots.
    if (uiBufferCount > LayerConfiguration_t::cuiMaxBuffers ||
        uiPointersToCopy > LayerConfiguration_t::cuiMaxBuffers)
    {
        // The larger of the two numbers is logged, for example 3 when three buffers come with two
        // pointers.
        const Qe_UInt uiCount = uiBufferCount > uiPointersToCopy ? uiBufferCount : uiPointersToCopy;
        LogError(Qe_String(pcCaller) + ": Buffer count (" + Qe_String(uiCount) + ") exceeds the " +
                     Qe_String(LayerConfiguration_t::cuiMaxBuffers) +
                     " buffers a layer holds; the layer keeps its buffers.\n",
                 iLine);
        return false;
    }
    // The count is stored even when no pointer array is given. The slots then keep their earlier
    // values, which in AddMainLayer are the zeros from memset.
    rkLayer.m_uiNumBuffers = uiBufferCount;
    if (ppkBuffers != nullptr)
    {
        for (Qe_UInt i = 0; i < uiPointersToCopy; ++i)
        {
            rkLayer.m_pkBuffers[i] = ppkBuffers[i];
        }
    }
    return true;
}

void CGfxEnv::AddMainLayer(Qe_UInt uiLayerID, Qe_Bool bCached)
{
    LayerConfiguration_t kLayer;
    // Every field not set below starts zeroed: positions, visible position, chroma key, connected
    // object, modified flag and buffer slots.
    std::memset(&kLayer, 0, sizeof(kLayer));
    kLayer.m_uiLayerID = uiLayerID;
    kLayer.m_bMainLayer = true;
    kLayer.m_ePixFormat = m_eColorFormat;
    kLayer.m_bCached = bCached;
    kLayer.m_uiWidth = m_uiWidth;
    kLayer.m_uiPaddedWidth = m_uiWidth;
    kLayer.m_uiVisibleWidth = m_uiWidth;
    kLayer.m_uiHeight = m_uiHeight;
    kLayer.m_uiVisibleHeight = m_uiHeight;
    kLayer.m_ubAlpha = 255;
    kLayer.m_bVisible = true;
    // When the environment has more buffers than a layer holds, the buffers are refused and the
    // main layer is still added, with no buffers and null pointers.
    SetLayerBuffers(kLayer, m_uiBufferCount, m_ppkBuffers, m_ppkBuffers != nullptr ? m_uiBufferCount : 0,
                    "CGfxEnv::AddMainLayer", __LINE__);
    // The table is empty at this point, so AddLayer also records this ID as the main layer.
    AddLayer(kLayer);
}

void CGfxEnv::SetMainLayerProperties(Qe_UInt uiLayerID, Qe_Bool bCached)
{
    // Every layer marked as main is renamed. m_iMainLayerID is set directly, bypassing
    // SetMainLayerID's first-claim rule.
    for (Qe_UInt i = 0; i < m_akLayers.GetQuantity(); ++i)
    {
        if (m_akLayers[i].m_bMainLayer)
        {
            m_akLayers[i].m_uiLayerID = uiLayerID;
            m_akLayers[i].m_bCached = bCached;
        }
    }
    m_iMainLayerID = static_cast<Qe_Int>(uiLayerID);
}

void CGfxEnv::UpdateMainLayer(CGUICommonEnums::ImageType_t eColorFormat, Qe_UInt uiWidth, Qe_UInt uiHeight,
                              Qe_UInt uiBufferCount, void** ppkBuffers)
{
    // Pointers are copied only when the environment itself was given a buffer array, as many as it
    // has buffers, and never more than the given array holds.
    Qe_UInt uiPointersToCopy = 0;
    if (m_ppkBuffers != nullptr && ppkBuffers != nullptr)
    {
        // Example: the environment has 2 buffers and the new array holds 1, so one pointer is
        // copied and the layer's count becomes 1.
        uiPointersToCopy = m_uiBufferCount < uiBufferCount ? m_uiBufferCount : uiBufferCount;
    }
    for (Qe_UInt i = 0; i < m_akLayers.GetQuantity(); ++i)
    {
        LayerConfiguration_t& rkLayer = m_akLayers[i];
        if (!rkLayer.m_bMainLayer)
        {
            continue;
        }
        rkLayer.m_ePixFormat = eColorFormat;
        // A refused buffer update leaves the old buffers in place, yet the format and sizes below
        // still change.
        SetLayerBuffers(rkLayer, uiBufferCount, ppkBuffers, uiPointersToCopy, "CGfxEnv::UpdateMainLayer",
                        __LINE__);
        rkLayer.m_uiWidth = uiWidth;
        rkLayer.m_uiPaddedWidth = uiWidth;
        rkLayer.m_uiHeight = uiHeight;
        rkLayer.m_uiVisibleWidth = uiWidth;
        rkLayer.m_uiVisibleHeight = uiHeight;
    }
}

void CGfxEnv::InitLayers()
{
    // The hook is called once per layer in table order; the base hook does nothing.
    for (Qe_UInt i = 0; i < m_akLayers.GetQuantity(); ++i)
    {
        InitLayer(m_akLayers[i]);
    }
}

void CGfxEnv::SetMainLayerID(Qe_UInt uiLayerID)
{
    // Only the first claim is accepted, and the ID 0xFFFFFFFF is never accepted. Any other call
    // just warns with the current main ID.
    if (m_iMainLayerID == -1 && uiLayerID != 0xFFFFFFFFu)
    {
        m_iMainLayerID = static_cast<Qe_Int>(uiLayerID);
        return;
    }
    LogWarning(Qe_String("CGfxEnv::SetMainLayer: Another Layer with ID (") + Qe_String(m_iMainLayerID) +
               ") has been defined as main-layer. ignoring change\n");
}

Qe_Bool CGfxEnv::IsMainLayer(Qe_UInt uiLayerID) const
{
    return static_cast<Qe_Int>(uiLayerID) == m_iMainLayerID;
}

void CGfxEnv::ActivateLayer(Qe_UInt uiIndex, Qe_Bool bMarkAsModified)
{
    // The index is not checked. Callers pass one found by GetLayerIndexForID, and m_pkGfxWrap must
    // be set.
    m_uiActiveLayerID = m_akLayers[uiIndex].m_uiLayerID;
    m_uiActiveLayerIndex = uiIndex;
    m_pkGfxWrap->SetTargetLayer(m_uiActiveLayerID);
    if (bMarkAsModified)
    {
        m_akLayers[uiIndex].m_bModified = true;
    }
}

Qe_Bool CGfxEnv::SetActiveLayerID(Qe_UInt uiLayerID, Qe_Bool bMarkAsModified)
{
    // Without a wrapper, or for the layer that is already active, nothing changes and false is
    // returned.
    if (m_pkGfxWrap == nullptr || uiLayerID == m_uiActiveLayerID)
    {
        return false;
    }
    Qe_UInt uiIndex = 0;
    if (GetLayerIndexForID(uiLayerID, uiIndex))
    {
        ActivateLayer(uiIndex, bMarkAsModified);
        return true;
    }
    // An unknown ID activates the main layer instead and still returns false, so false does not
    // always mean that nothing changed.
    if (GetLayerIndexForID(static_cast<Qe_UInt>(m_iMainLayerID), uiIndex))
    {
        ActivateLayer(uiIndex, bMarkAsModified);
    }
    return false;
}

Qe_Bool CGfxEnv::GetLayerConfig(Qe_UInt uiIndex, LayerConfiguration_t& rkLayer) const
{
    // An index at or past the end leaves rkLayer untouched.
    if (uiIndex >= m_akLayers.GetQuantity())
    {
        return false;
    }
    rkLayer = m_akLayers[uiIndex];
    return true;
}

Qe_Bool CGfxEnv::GetLayerConfigForID(Qe_UInt uiLayerID, LayerConfiguration_t& rkLayer) const
{
    Qe_UInt uiIndex = 0;
    if (!GetLayerIndexForID(uiLayerID, uiIndex))
    {
        return false;
    }
    rkLayer = m_akLayers[uiIndex];
    return true;
}

Qe_Bool CGfxEnv::GetLayerConfigForMainLayer(LayerConfiguration_t& rkLayer) const
{
    for (Qe_UInt i = 0; i < m_akLayers.GetQuantity(); ++i)
    {
        if (m_akLayers[i].m_bMainLayer)
        {
            rkLayer = m_akLayers[i];
            return true;
        }
    }
    // Reached only when no layer is marked as main.
    LogWarning("CGfxEnv::GetLayerConfigForMainLayer: no main-layer found.\n");
    return false;
}

Qe_Bool CGfxEnv::GetSecondaryLayerIndex(Qe_UInt uiLayerID, Qe_UInt& ruiIndex) const
{
    // The main layer is excluded before the search, so every setter using this helper refuses the
    // main layer just as it refuses an unknown ID.
    return !IsMainLayer(uiLayerID) && GetLayerIndexForID(uiLayerID, ruiIndex);
}

Qe_Bool CGfxEnv::SetLayerVisible(Qe_UInt uiLayerID, Qe_Bool bVisible)
{
    Qe_UInt uiIndex = 0;
    // An unchanged visibility returns false and skips UpdateLayer.
    if (!GetSecondaryLayerIndex(uiLayerID, uiIndex) || m_akLayers[uiIndex].m_bVisible == bVisible)
    {
        return false;
    }
    m_akLayers[uiIndex].m_bVisible = bVisible;
    UpdateLayer(m_akLayers[uiIndex], LU_VISIBILITY);
    return true;
}

Qe_Bool CGfxEnv::IsLayerVisible(Qe_UInt uiLayerID) const
{
    Qe_UInt uiIndex = 0;
    return GetLayerIndexForID(uiLayerID, uiIndex) && m_akLayers[uiIndex].m_bVisible;
}

Qe_Bool CGfxEnv::SetLayerPosition(Qe_UInt uiLayerID, Qe_Int iX, Qe_Int iY)
{
    Qe_UInt uiIndex = 0;
    if (!GetSecondaryLayerIndex(uiLayerID, uiIndex))
    {
        return false;
    }
    LayerConfiguration_t& rkLayer = m_akLayers[uiIndex];
    // A layer attached to an object follows that object through UpdateLayerPositions, so moving it
    // by hand is refused.
    if (rkLayer.m_pkConnectedObject != nullptr)
    {
        LogWarning(Qe_String("CGfxEnv::SetLayerPosition: Layer ID: ") + Qe_String(uiLayerID) +
                   " is currently in use by a CGUIObject!\n");
        return false;
    }
    // UpdateLayer runs only when the position really changes; an unchanged position still returns
    // true.
    if (rkLayer.m_iXPos != iX || rkLayer.m_iYPos != iY)
    {
        rkLayer.m_iXPos = iX;
        rkLayer.m_iYPos = iY;
        UpdateLayer(rkLayer, LU_POSITION);
    }
    return true;
}

Qe_Bool CGfxEnv::GetLayerPosition(Qe_UInt uiLayerID, Qe_Int& riX, Qe_Int& riY) const
{
    Qe_UInt uiIndex = 0;
    if (!GetLayerIndexForID(uiLayerID, uiIndex))
    {
        return false;
    }
    riX = m_akLayers[uiIndex].m_iXPos;
    riY = m_akLayers[uiIndex].m_iYPos;
    return true;
}

Qe_Bool CGfxEnv::SetLayerVisibleSize(Qe_UInt uiLayerID, Qe_UInt uiWidth, Qe_UInt uiHeight)
{
    Qe_UInt uiIndex = 0;
    if (!GetSecondaryLayerIndex(uiLayerID, uiIndex))
    {
        return false;
    }
    LayerConfiguration_t& rkLayer = m_akLayers[uiIndex];
    // A size larger than the layer's buffer is ignored per axis. For a 100x60 layer, 120x40 keeps
    // the old visible width and sets the height to 40; UpdateLayer is called either way.
    if (uiWidth <= rkLayer.m_uiWidth)
    {
        rkLayer.m_uiVisibleWidth = uiWidth;
    }
    if (uiHeight <= rkLayer.m_uiHeight)
    {
        rkLayer.m_uiVisibleHeight = uiHeight;
    }
    UpdateLayer(rkLayer, LU_CLIPRECT);
    return true;
}

Qe_Bool CGfxEnv::GetLayerVisibleSize(Qe_UInt uiLayerID, Qe_UInt& ruiWidth, Qe_UInt& ruiHeight) const
{
    Qe_UInt uiIndex = 0;
    if (!GetLayerIndexForID(uiLayerID, uiIndex))
    {
        return false;
    }
    ruiWidth = m_akLayers[uiIndex].m_uiVisibleWidth;
    ruiHeight = m_akLayers[uiIndex].m_uiVisibleHeight;
    return true;
}

Qe_Bool CGfxEnv::SetLayerVisiblePos(Qe_UInt uiLayerID, Qe_Int iX, Qe_Int iY)
{
    Qe_UInt uiIndex = 0;
    if (!GetSecondaryLayerIndex(uiLayerID, uiIndex))
    {
        return false;
    }
    LayerConfiguration_t& rkLayer = m_akLayers[uiIndex];
    // A negative coordinate leaves that axis unchanged: (-1, 10) moves only Y.
    if (iX >= 0)
    {
        rkLayer.m_iVisibleXPos = iX;
    }
    if (iY >= 0)
    {
        rkLayer.m_iVisibleYPos = iY;
    }
    UpdateLayer(rkLayer, LU_CLIPRECT);
    return true;
}

Qe_Bool CGfxEnv::SetLayerAlpha(Qe_UInt uiLayerID, Qe_UByte ubAlpha)
{
    Qe_UInt uiIndex = 0;
    if (!GetSecondaryLayerIndex(uiLayerID, uiIndex) || m_akLayers[uiIndex].m_ubAlpha == ubAlpha)
    {
        return false;
    }
    m_akLayers[uiIndex].m_ubAlpha = ubAlpha;
    UpdateLayer(m_akLayers[uiIndex], LU_ALPHA);
    return true;
}

Qe_UByte CGfxEnv::GetLayerAlpha(Qe_UInt uiLayerID) const
{
    Qe_UInt uiIndex = 0;
    // An unknown ID gives 0, the same as a fully transparent layer.
    return GetLayerIndexForID(uiLayerID, uiIndex) ? m_akLayers[uiIndex].m_ubAlpha : 0;
}

Qe_Bool CGfxEnv::SetLayerChromaKey(Qe_UInt uiLayerID, Qe_Bool bActive, Qe_UInt uiChromaKey,
                                   Qe_UByte ubChromaKeyAlpha)
{
    Qe_UInt uiIndex = 0;
    if (!GetSecondaryLayerIndex(uiLayerID, uiIndex))
    {
        return false;
    }
    LayerConfiguration_t& rkLayer = m_akLayers[uiIndex];
    // When all three values match, UpdateLayer is skipped and false is returned.
    if (rkLayer.m_bChromaKeyActive == bActive && rkLayer.m_uiChromaKey == uiChromaKey &&
        rkLayer.m_ubChromaKeyAlpha == ubChromaKeyAlpha)
    {
        return false;
    }
    rkLayer.m_bChromaKeyActive = bActive;
    rkLayer.m_uiChromaKey = uiChromaKey;
    rkLayer.m_ubChromaKeyAlpha = ubChromaKeyAlpha;
    UpdateLayer(rkLayer, LU_CHROMAKEY);
    return true;
}

Qe_Bool CGfxEnv::GetLayerChromaKey(Qe_UInt uiLayerID, Qe_Bool& rbActive, Qe_UInt& ruiChromaKey,
                                   Qe_UByte& rubChromaKeyAlpha) const
{
    Qe_UInt uiIndex = 0;
    if (!GetLayerIndexForID(uiLayerID, uiIndex))
    {
        return false;
    }
    rbActive = m_akLayers[uiIndex].m_bChromaKeyActive;
    ruiChromaKey = m_akLayers[uiIndex].m_uiChromaKey;
    rubChromaKeyAlpha = m_akLayers[uiIndex].m_ubChromaKeyAlpha;
    return true;
}

Qe_Bool CGfxEnv::GetLayerBufferSize(Qe_UInt uiLayerID, Qe_UInt& ruiWidth, Qe_UInt& ruiHeight,
                                    Qe_UByte& rubBytesPerPixel) const
{
    Qe_UInt uiIndex = 0;
    if (!GetLayerIndexForID(uiLayerID, uiIndex))
    {
        return false;
    }
    // The padded width is reported, with bytes taken from the layer's own format; a format missing
    // from the table gives 0 bytes.
    ruiWidth = m_akLayers[uiIndex].m_uiPaddedWidth;
    ruiHeight = m_akLayers[uiIndex].m_uiHeight;
    rubBytesPerPixel = GetBytesPerPixel(m_akLayers[uiIndex].m_ePixFormat);
    return true;
}

void* CGfxEnv::GetRenderBuffer(Qe_UInt uiLayerID) const
{
    Qe_UInt uiIndex = 0;
    return GetLayerIndexForID(uiLayerID, uiIndex) ? m_akLayers[uiIndex].m_pkRenderBuffer : nullptr;
}

void* CGfxEnv::GetDisplayBuffer(Qe_UInt uiLayerID) const
{
    Qe_UInt uiIndex = 0;
    return GetLayerIndexForID(uiLayerID, uiIndex) ? m_akLayers[uiIndex].m_pkDisplayBuffer : nullptr;
}

Qe_Bool CGfxEnv::IsLayerModified(Qe_UInt uiLayerID) const
{
    Qe_UInt uiIndex = 0;
    return GetLayerIndexForID(uiLayerID, uiIndex) && m_akLayers[uiIndex].m_bModified;
}

void CGfxEnv::InvalidateLayer(Qe_UInt uiLayerID)
{
    Qe_UInt uiIndex = 0;
    if (m_pkGfxWrap == nullptr || !GetLayerIndexForID(uiLayerID, uiIndex))
    {
        return;
    }
    LayerConfiguration_t& rkLayer = m_akLayers[uiIndex];
    // The layer's full buffer area is invalidated at its position, not just its visible part: a
    // 100x50 layer at (10, 20) gives corners (10, 20) and (110, 70).
    const Qe_Value vX = static_cast<Qe_Value>(rkLayer.m_iXPos);
    const Qe_Value vY = static_cast<Qe_Value>(rkLayer.m_iYPos);
    m_pkGfxWrap->InvalidateRect(vX, vY, vX + static_cast<Qe_Value>(rkLayer.m_uiWidth),
                                vY + static_cast<Qe_Value>(rkLayer.m_uiHeight));
    rkLayer.m_bModified = true;
}

void CGfxEnv::UpdateLayerPositions()
{
    for (Qe_UInt i = 0; i < m_akLayers.GetQuantity(); ++i)
    {
        LayerConfiguration_t& rkLayer = m_akLayers[i];
        // The main layer and free layers keep their positions. No UpdateLayer call is made here.
        if (rkLayer.m_bMainLayer || rkLayer.m_pkConnectedObject == nullptr)
        {
            continue;
        }
        rkLayer.m_iXPos = static_cast<Qe_Int>(rkLayer.m_pkConnectedObject->GetAbsXPos());
        rkLayer.m_iYPos = static_cast<Qe_Int>(rkLayer.m_pkConnectedObject->GetAbsYPos());
    }
}

void CGfxEnv::SetObjectForLayerID(Qe_UInt uiLayerID, CGUIObject* pkObject)
{
    Qe_UInt uiIndex = 0;
    if (!GetSecondaryLayerIndex(uiLayerID, uiIndex))
    {
        return;
    }
    LayerConfiguration_t& rkLayer = m_akLayers[uiIndex];
    // Attaching is refused while another object is attached; passing null always detaches.
    if (pkObject != nullptr && rkLayer.m_pkConnectedObject != nullptr)
    {
        LogError(Qe_String("CGfxEnv::SetObjectForLayerID: already registered object for layer-id: ") +
                     Qe_String(uiLayerID) + "\n",
                 __LINE__);
        return;
    }
    rkLayer.m_pkConnectedObject = pkObject;
}

Qe_UByte CGfxEnv::ApplyGlobalAlpha(Qe_UByte ubAlpha) const
{
    // Example: a global alpha of 128 and a layer alpha of 200 give 25600 / 255 = 100. The product
    // is at most 65025, so Qe_UInt holds it.
    return static_cast<Qe_UByte>((static_cast<Qe_UInt>(m_ubGlobalAlpha) * ubAlpha) / 255);
}

Qe_UByte CGfxEnv::GetBytesPerPixel(CGUICommonEnums::ImageType_t eImageType)
{
    // Formats missing from this table give 0 bytes per pixel.
    switch (eImageType)
    {
        case CGUICommonEnums::ALPHA_8:
        case CGUICommonEnums::ALPHA_4:
            return 1;
        case CGUICommonEnums::RGB_565:
        case CGUICommonEnums::BGR_565:
        case CGUICommonEnums::ABGR_4444:
        case CGUICommonEnums::BGRA_4444:
        case CGUICommonEnums::ARGB_4444:
        case CGUICommonEnums::RGBA_4444:
            return 2;
        case CGUICommonEnums::RGB_565_A8:
        case CGUICommonEnums::RGB_888:
        case CGUICommonEnums::BGR_888:
            return 3;
        case CGUICommonEnums::ARGB_8888:
        case CGUICommonEnums::ABGR_8888:
        case CGUICommonEnums::RGBA_8888:
        case CGUICommonEnums::BGRA_8888:
        case CGUICommonEnums::RGB_8888:
            return 4;
        default:
            return 0;
    }
}

Qe_UByte CGfxEnv::GetBPPFromScreenFormat() const
{
    // The five bits from bit 24 upward are taken as a count and multiplied by 8, so a field of 3
    // gives 24.
    return static_cast<Qe_UByte>(((static_cast<Qe_UInt>(m_eColorFormat) >> 24) & 0x1F) * 8);
}

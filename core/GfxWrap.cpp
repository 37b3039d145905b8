/*
 * Sits between the GUI and a platform drawing layer. Callers report damage as rectangles, which
 * are merged into a list of rectangles that do not overlap. Once per frame RedrawGUI walks that
 * list: for each rectangle it sets the current invalidated rect, has the GUI draw into it and asks
 * for a refresh of a given kind. Drawing calls are narrowed by a clip that always lies within the
 * current invalidated rect, shifted by the rendering offset and dimmed by the global alpha before
 * they reach the implementation methods. The same object skips fills under opaque child covers,
 * cuts nine-patch images, switches the render target between the screen and bitmap planes, and
 * forwards font calls.
 */
#include "core/GfxWrap.h"

#include "core/platform/FntWrap.h"
#include "core/GUICompositeObject.h"
#include "core/GUI.h"
#include "resources/GUIImageCache.h"
#include "resources/GUIImageData.h"
#include "core/GUIObject.h"
#include "core/GUIStreamReader.h"
#include "core/utils/GUIProfiler.h"
#include "resources/GUIResourceManager.h"
#include "core/utils/GUITrace.h"
#include "core/platform/GfxEnv.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
CGUITrace& Trace()
{
    return CGUIComponentManager::GetInstance().GetTrace();
}

CFntWrap& Fonts()
{
    return CGUIComponentManager::GetInstance().GetFntWrap();
}
} // namespace

// m_bInvalidationInLastFrame starts true, so the first RedrawGUI does not take its early return
// even with nothing damaged. The constructor also registers this object with the component manager
// as soon as it is built.
CGfxWrap::CGfxWrap()
    : m_uiScreenWidth(0), m_uiScreenHeight(0), m_kInvalidatedRectList(), m_kLastFrameInvalidatedRectList(),
      m_bDoubleBufferingEnforcesFlipping(false), m_kInvalidatedRect(), m_kClippingRect(), m_vLineWidth(1.0f),
      m_pkGfxEnv(nullptr), m_uiNOFImages(cuiNOFImageResources), m_uiColor(0), m_ubAlpha(255),
      m_vGlobalAlphaFactor(1.0f), m_bInvalidationInLastFrame(true), m_kGfxWrapSemaphore(),
      m_vRenderingOffsetX(0), m_vRenderingOffsetY(0), m_kWrapperName("UNDEF"), m_bOptimizedBlit(true),
      m_bFilteredBlit(true), m_bForceRefresh(false), m_eScreenFormat(CGUICommonEnums::IMAGE_FORMAT),
      m_pkDummyBitmap(nullptr), m_pkDummyGUIObject(nullptr), m_apBitmaps(), m_kRealInvalidatedRect(),
      m_kRealClipRect(), m_uiUsedRenderBitmapID(0), m_bCurrentlyRedrawing(false), m_pkCoverOwner(nullptr),
      m_akCover(), m_akCoverPieces(), m_avCoverEdges()
{
    ResetInvalidatedRect();
    ResetCliprect();
    // This semaphore guards the check-then-load in LoadImg and the image count in SetNOFImages.
    m_kGfxWrapSemaphore.Create("GfxWrapSemaphore");
    CGUIComponentManager::GetInstance().SetGfxWrap(this);
}

// The planes are DeInit's to delete; only the table's storage goes here.
CGfxWrap::~CGfxWrap() {}

void CGfxWrap::DeleteInstance()
{
    // Deletion goes through the manager that holds the pointer registered in the constructor.
    CGUIComponentManager::GetInstance().DeleteGfxWrap();
}

void CGfxWrap::DeInit()
{
    for (Qe_UInt i = 0; i < m_apBitmaps.GetQuantity(); ++i)
    {
        // Each plane goes through DeleteBitmapPlaneAt, which first sends drawing back to the
        // screen if that plane is the render target.
        DeleteBitmapPlaneAt(i);
    }
    // The dummy plane is deleted before the dummy object it was created with.
    delete m_pkDummyBitmap;
    m_pkDummyBitmap = nullptr;
    delete m_pkDummyGUIObject;
    m_pkDummyGUIObject = nullptr;
}

void CGfxWrap::SetScreenSize(Qe_UInt uiWidth, Qe_UInt uiHeight)
{
    if (m_pkGfxEnv != nullptr)
    {
        m_pkGfxEnv->SetScreenSize(uiWidth, uiHeight);
    }
}

void CGfxWrap::SetWindowCaption(const Qe_String& kCaption)
{
    if (m_pkGfxEnv != nullptr)
    {
        m_pkGfxEnv->SetWindowCaption(kCaption);
    }
}

Qe_Value CGfxWrap::SetLineWidth(Qe_Value vLineWidth)
{
    // Returns the previous width so that a caller can restore it after drawing.
    const Qe_Value vOld = m_vLineWidth;
    m_vLineWidth = vLineWidth;
    return vOld;
}

Qe_UByte* CGfxWrap::GetWorkingMemory(Qe_UInt uiSize)
{
    // Pair each call with ReleaseWorkingMemory, which frees the block with delete[].
    return new Qe_UByte[uiSize];
}

void CGfxWrap::ReleaseWorkingMemory(Qe_UByte* pubMemory)
{
    delete[] pubMemory;
}

void CGfxWrap::SetRenderingOffset(Qe_Value vX, Qe_Value vY)
{
    // Every rectangle primitive, text call and blit adds this offset to its destination.
    m_vRenderingOffsetX = vX;
    m_vRenderingOffsetY = vY;
}

void CGfxWrap::GetRenderingOffset(Qe_Value& rvX, Qe_Value& rvY) const
{
    rvX = m_vRenderingOffsetX;
    rvY = m_vRenderingOffsetY;
}

// Damage and the redraw pass

void CGfxWrap::InvalidateRect(const CGUIRect& kRect)
{
    // Rectangles that are not comprehensive are dropped, and so is damage reported while the pass
    // is drawing, so the list the pass walks does not change under it.
    if (!kRect.IsComprehensive() || m_bCurrentlyRedrawing)
    {
        return;
    }
    CGUIRect kWorking(kRect);
    // Each merge grows the working rectangle, which may now reach rectangles passed over before, so
    // the walk starts again from the front after every merge.
    Qe_Bool bMerged = true;
    while (bMerged)
    {
        bMerged = false;
        for (Qe_TListDoubleLinked<CGUIRect>::SafeIterator kIter = m_kInvalidatedRectList.GetBeginSafe();
             kIter.IsValid(); ++kIter)
        {
            // Example: the list holds (0,0,10,10) and (20,0,30,10), and (8,0,22,10) arrives. It
            // merges with the first to give (0,0,22,10); the walk restarts, merges the second and
            // ends with the single rectangle (0,0,30,10).
            if ((*kIter).Overlaps(kWorking))
            {
                kWorking.Union(*kIter);
                // The safe iterator allows removal, and the break leaves the loop before that
                // iterator is advanced.
                m_kInvalidatedRectList.Remove(kIter);
                bMerged = true;
                break;
            }
        }
    }
    // Because merging repeats until nothing overlaps, the rectangles added here never overlap one
    // another.
    m_kInvalidatedRectList.AddAtEnd(kWorking);
}

void CGfxWrap::InvalidateRect(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2)
{
    InvalidateRect(CGUIRect(vX1, vY1, vX2, vY2));
}

void CGfxWrap::SetInvalidatedRect(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2)
{
    // This is the rectangle being redrawn now, which SetCliprect narrows every clip to; it is
    // separate from the list of damage.
    m_kInvalidatedRect.Assign(vX1, vY1, vX2, vY2);
}

void CGfxWrap::SetInvalidatedRect(const CGUIRect& kRect)
{
    m_kInvalidatedRect = kRect;
}

void CGfxWrap::ResetInvalidatedRect()
{
    m_kInvalidatedRect.Assign(0, 0, 0, 0);
}

void CGfxWrap::ResetInvalidation()
{
    // Clears both the damage list and the current rectangle.
    m_kInvalidatedRectList.RemoveAll();
    ResetInvalidatedRect();
}

void CGfxWrap::StartHandleDraw(const CGUIRect& kClipRect)
{
    CGUI::GetInstance().HandleDraw(kClipRect);
}

void CGfxWrap::RedrawGUI()
{
    // Global alpha is reset to full at the start of each pass, so a factor left by
    // UpdateGlobalAlpha during the last pass does not dim this one.
    SetGlobalAlpha(255);

    if (m_bForceRefresh)
    {
        // The flag is cleared before Refresh, so one request gives one forced refresh.
        m_bForceRefresh = false;
        Refresh(FORCED_REFRESH);
    }

    // Objects that moved or changed since the last pass damage their new area now.
    CGUI::GetInstance().UpdateInvalidation();

    if (m_bDoubleBufferingEnforcesFlipping)
    {
        // With two buffers flipped, the buffer drawn now last saw the screen two passes ago: it
        // needs the previous pass's damage as well as this one's.
        Qe_TListDoubleLinked<CGUIRect> kThisPass(m_kInvalidatedRectList);
        for (Qe_TListDoubleLinked<CGUIRect>::Iterator kIter = m_kLastFrameInvalidatedRectList.GetBegin();
             kIter.IsValid(); ++kIter)
        {
            InvalidateRect(*kIter);
        }
        m_kLastFrameInvalidatedRectList = kThisPass;
    }

    StartRedrawGUI();

    // Nothing was damaged now or in the last pass, so the pass ends without profiling. A pass that
    // follows a damaged one still runs through the profiler once, drawing nothing.
    if (m_kInvalidatedRectList.IsEmpty() && !m_bInvalidationInLastFrame)
    {
        EndRedrawGUI();
        return;
    }

    CGUIProfiler& rkProfiler = CGUIComponentManager::GetInstance().GetProfiler();
    rkProfiler.StartRedraw();
    m_bInvalidationInLastFrame = false;

    if (!m_kInvalidatedRectList.IsEmpty())
    {
        m_bInvalidationInLastFrame = true;
        // Set before drawing, so that InvalidateRect ignores damage raised by the drawing itself.
        m_bCurrentlyRedrawing = true;
        rkProfiler.StartMeasurementFPS();
        try
        {
            DrawInvalidatedRects(rkProfiler);
        }
        catch (...)
        {
            // The damage stays listed so that the next pass draws it again; damage reported until
            // then is accepted and merged into it.
            m_bCurrentlyRedrawing = false;
            ResetInvalidatedRect();
            throw;
        }
    }

    EndRedrawGUI();
    // The list is emptied only after a pass that drew without throwing.
    ResetInvalidation();
    m_bCurrentlyRedrawing = false;
}

void CGfxWrap::DrawInvalidatedRects(CGUIProfiler& rkProfiler)
{
    if (m_pkGfxEnv != nullptr)
    {
        // Layer positions are updated once, before any rectangle is drawn.
        m_pkGfxEnv->UpdateLayerPositions();
    }

    // The count is taken once; the walk cannot change the list, because InvalidateRect returns
    // early while the pass draws.
    const Qe_UInt uiCount = m_kInvalidatedRectList.GetQuantity();
    Qe_UInt uiIndex = 0;
    for (Qe_TListDoubleLinked<CGUIRect>::SafeIterator kIter = m_kInvalidatedRectList.GetBeginSafe();
         kIter.IsValid(); ++kIter, ++uiIndex)
    {
        const CGUIRect kRect(*kIter);
        if (!kRect.IsComprehensive())
        {
            continue;
        }
        // The current rectangle is set first, because SetCliprect intersects every clip with it,
        // which keeps the GUI's drawing inside this rectangle.
        SetInvalidatedRect(kRect);
        ClearInvalidRect();
        StartHandleDraw(m_kInvalidatedRect);
        rkProfiler.DisplayInvalidation(m_kInvalidatedRect);
        if (uiIndex + 1 == uiCount)
        {
            // The overlay goes over the finished frame, wherever the last rectangle lies.
            SetInvalidatedRect(0, 0, static_cast<Qe_Value>(GetPhysicalScreenWidth()),
                               static_cast<Qe_Value>(GetPhysicalScreenHeight()));
            rkProfiler.Draw();
            SetInvalidatedRect(kRect);
            rkProfiler.EndMeasurementFPS();
        }

        // Example: three rectangles give FIRST, INTERMEDIATE and LAST; a single rectangle gives
        // SINGLE. Refresh timing starts at the first refresh and ends at the last, so it covers
        // every refresh of the pass.
        RefreshCall_t eRefreshCall = INTERMEDIATE_REFRESH;
        if (uiCount <= 1)
        {
            eRefreshCall = SINGLE_REFRESH;
        }
        else if (uiIndex == 0)
        {
            eRefreshCall = FIRST_REFRESH_OF_FRAME;
        }
        else if (uiIndex + 1 == uiCount)
        {
            eRefreshCall = LAST_REFRESH_OF_FRAME;
        }
        if (eRefreshCall == SINGLE_REFRESH || eRefreshCall == FIRST_REFRESH_OF_FRAME)
        {
            rkProfiler.EndRedraw();
            rkProfiler.StartRefresh();
        }
        Refresh(eRefreshCall);
        if (eRefreshCall == SINGLE_REFRESH || eRefreshCall == LAST_REFRESH_OF_FRAME)
        {
            rkProfiler.EndRefresh();
        }
    }
}

// Clipping

void CGfxWrap::SetCliprect(const CGUIRect& kRect)
{
    m_kClippingRect = kRect;
    // A clip can never reach outside the rectangle being redrawn, whatever the caller passes.
    m_kClippingRect.InterSect(m_kInvalidatedRect);
}

void CGfxWrap::ResetCliprect()
{
    m_kClippingRect.SetComprehensive(false);
}

void CGfxWrap::GetCliprect(CGUIRect& rkRect)
{
    rkRect = m_kClippingRect;
}

// Colour and alpha

void CGfxWrap::SetForegroundColor(Qe_UByte ubRed, Qe_UByte ubGreen, Qe_UByte ubBlue, Qe_UByte ubAlpha)
{
    SetForegroundColorImpl(ubRed, ubGreen, ubBlue, ApplyGlobalAlpha(ubAlpha));
}

void CGfxWrap::SetForegroundColor(Qe_UInt uiColor)
{
    // The colour is packed as 0xAARRGGBB, so 0x80FF0000 is red at alpha 128, which the global
    // alpha then scales.
    SetForegroundColorImpl(static_cast<Qe_UByte>((uiColor >> 16) & 0xFF),
                           static_cast<Qe_UByte>((uiColor >> 8) & 0xFF),
                           static_cast<Qe_UByte>(uiColor & 0xFF),
                           ApplyGlobalAlpha(static_cast<Qe_UByte>((uiColor >> 24) & 0xFF)));
}

void CGfxWrap::SetGlobalAlpha(Qe_UByte ubAlpha)
{
    m_ubAlpha = ubAlpha;
    // Sets an absolute level. UpdateGlobalAlpha instead multiplies onto the current one.
    m_vGlobalAlphaFactor = static_cast<Qe_Float>(ubAlpha / 255.0);
}

void CGfxWrap::UpdateGlobalAlpha(Qe_UByte ubAlpha)
{
    // Levels nest: at factor 0.5, UpdateGlobalAlpha(128) stores 64, and the factor becomes 64/255,
    // about 0.25.
    m_ubAlpha = ApplyGlobalAlpha(ubAlpha);
    m_vGlobalAlphaFactor = static_cast<Qe_Float>(m_ubAlpha / 255.0);
}

Qe_UByte CGfxWrap::ApplyGlobalAlpha(Qe_UByte ubAlpha) const
{
    // The product is truncated, so 255 at factor 0.5 gives 127.
    const Qe_Float fScaled = static_cast<Qe_Float>(ubAlpha) * m_vGlobalAlphaFactor;
    return static_cast<Qe_UByte>(static_cast<Qe_UInt>(fScaled) & 0xFF);
}

// Primitives

void CGfxWrap::Line(const CGUIRect& kRect)
{
    // The rectangle overloads shift all four corners by the rendering offset and pass them to the
    // overloads that take four coordinates.
    Line(kRect.GetX1() + m_vRenderingOffsetX, kRect.GetY1() + m_vRenderingOffsetY,
         kRect.GetX2() + m_vRenderingOffsetX, kRect.GetY2() + m_vRenderingOffsetY);
}

void CGfxWrap::Rect(const CGUIRect& kRect)
{
    Rect(kRect.GetX1() + m_vRenderingOffsetX, kRect.GetY1() + m_vRenderingOffsetY,
         kRect.GetX2() + m_vRenderingOffsetX, kRect.GetY2() + m_vRenderingOffsetY);
}

void CGfxWrap::FilledRect(const CGUIRect& kRect)
{
    // The plain fill is skipped only when a cover owner is set and FillAroundCover has already
    // drawn the pieces; otherwise the whole rectangle is filled.
    if (m_pkCoverOwner != nullptr && FillAroundCover(kRect))
    {
        return;
    }
    FilledRect(kRect.GetX1() + m_vRenderingOffsetX, kRect.GetY1() + m_vRenderingOffsetY,
               kRect.GetX2() + m_vRenderingOffsetX, kRect.GetY2() + m_vRenderingOffsetY);
}

namespace
{
// Fills smaller than this are drawn whole: walking the children would cost more than it saves.
const Qe_Value cvMinCoveredFill = 64.0f * 64.0f;
// A fill is drawn row by row: a cover narrower than this saves less than the extra piece of each of
// its rows costs, and is filled over.
const Qe_Value cvMinCoverWidth = 128.0f;
// Beyond this a float no longer holds every whole pixel, and pieces would not meet exactly.
const Qe_Value cvMaxWholePixels = CGUIStreamReader::cvMaxGeometry;

Qe_Bool IsWhole(Qe_Value vValue)
{
    return vValue == std::floor(vValue);
}

// The borders of one axis: the first keeps at most its wish, the image size and the destination size;
// the second gets at most what the image has left. An image that is not smaller than the destination
// on this axis is not split on it.
void NinePatchBorders(Qe_Value vImageSize, Qe_Value vDstSize, Qe_UInt uiFirstWish, Qe_UInt uiSecondWish,
                      Qe_Value& rvFirst, Qe_Value& rvSecond)
{
    rvFirst = 0;
    rvSecond = 0;
    if (vImageSize < vDstSize)
    {
        // Example: image 30, destination 100, wishes 10 and 25 give a first border of min(10, 30)
        // = 10 and a second of min(25, 30 - 10) = 20.
        rvFirst = std::min(std::min(static_cast<Qe_Value>(uiFirstWish), vImageSize), vDstSize);
        rvSecond = std::min(std::min(static_cast<Qe_Value>(uiSecondWish), vImageSize), vImageSize - rvFirst);
    }
}

// How a nine-patch blit cuts a uiW x uiH image for kRect: drawn whole (scaled) when the image is not
// smaller on either axis; else the borders in the destination (aL, aR, aT, aB), in image pixels (iL,
// iR, iT, iB), and the centre's source and destination sizes.
struct NinePatchCut_t
{
    Qe_Bool bWhole;
    Qe_Value aL, aR, aT, aB;
    Qe_UInt iL, iR, iT, iB;
    Qe_UInt cSW, mSH;
    Qe_Value cDW, mDH;
};

// Example: a 30x30 image into 100x20 with borders of 10 is not drawn whole, because 30 < 100.
// Across, aL = aR = 10, cSW = 10 and cDW = 80. Down, the image is not smaller, so aT = aB = 0, mSH
// = 30 and mDH = 20: the image is split across and only scaled down.
NinePatchCut_t CutNinePatch(Qe_UInt uiW, Qe_UInt uiH, const CGUIRect& kRect, Qe_UInt uiTop, Qe_UInt uiBottom,
                            Qe_UInt uiLeft, Qe_UInt uiRight)
{
    NinePatchCut_t kCut = {};
    const Qe_Value vW = static_cast<Qe_Value>(uiW);
    const Qe_Value vH = static_cast<Qe_Value>(uiH);
    const Qe_Value vDW = kRect.GetX2() - kRect.GetX1();
    const Qe_Value vDH = kRect.GetY2() - kRect.GetY1();
    kCut.bWhole = vW >= vDW && vH >= vDH;
    if (kCut.bWhole)
    {
        return kCut;
    }
    NinePatchBorders(vW, vDW, uiLeft, uiRight, kCut.aL, kCut.aR);
    NinePatchBorders(vH, vDH, uiTop, uiBottom, kCut.aT, kCut.aB);
    // Each border is a minimum of whole pixel counts, so these casts are exact.
    kCut.iL = static_cast<Qe_UInt>(kCut.aL);
    kCut.iR = static_cast<Qe_UInt>(kCut.aR);
    kCut.iT = static_cast<Qe_UInt>(kCut.aT);
    kCut.iB = static_cast<Qe_UInt>(kCut.aB);
    // This cannot wrap below zero: the second border is at most the width the first one left.
    kCut.cSW = uiW - kCut.iL - kCut.iR;
    kCut.cDW = vDW - kCut.aL - kCut.aR;
    kCut.mSH = uiH - kCut.iT - kCut.iB;
    kCut.mDH = vDH - kCut.aT - kCut.aB;
    return kCut;
}
} // namespace

Qe_Bool CGfxWrap::FillAroundCover(const CGUIRect& kRect)
{
    const Qe_Value vX1 = kRect.GetX1();
    const Qe_Value vY1 = kRect.GetY1();
    const Qe_Value vX2 = kRect.GetX2();
    const Qe_Value vY2 = kRect.GetY2();
    // The pieces of a fill meet without gap or overlap only at whole-pixel edges.
    if (!(vX1 < vX2 && vY1 < vY2) || (vX2 - vX1) * (vY2 - vY1) < cvMinCoveredFill || !IsWhole(vX1) ||
        !IsWhole(vY1) || !IsWhole(vX2) || !IsWhole(vY2) || !IsWhole(m_vRenderingOffsetX) ||
        !IsWhole(m_vRenderingOffsetY) || vX2 - vX1 > cvMaxWholePixels || vY2 - vY1 > cvMaxWholePixels)
    {
        return false;
    }
    CGUIRect kArea(kRect);
    kArea.InterSect(m_kClippingRect);
    if (!kArea.IsComprehensive() || !kArea.IsNormalised())
    {
        return false;
    }
    // The member vectors are reused across calls and keep their capacity, so a fill allocates only
    // when it needs more room than any fill before it.
    m_akCover.clear();
    m_pkCoverOwner->CollectChildCover(m_akCover, kArea);
    m_akCover.erase(std::remove_if(m_akCover.begin(), m_akCover.end(),
                                   [](const CGUIRect& rkCover)
                                   { return rkCover.GetWidth() < cvMinCoverWidth; }),
                    m_akCover.end());
    if (m_akCover.empty())
    {
        return false;
    }
    // Bands between the covers' top and bottom edges; in each band the gaps between the covers that
    // span it are filled, a gap below the same gap of the band above growing that one.
    std::sort(m_akCover.begin(), m_akCover.end(),
              [](const CGUIRect& rkA, const CGUIRect& rkB) { return rkA.GetX1() < rkB.GetX1(); });
    m_avCoverEdges.clear();
    m_avCoverEdges.push_back(vY1);
    m_avCoverEdges.push_back(vY2);
    for (const CGUIRect& rkCover : m_akCover)
    {
        m_avCoverEdges.push_back(rkCover.GetY1());
        m_avCoverEdges.push_back(rkCover.GetY2());
    }
    std::sort(m_avCoverEdges.begin(), m_avCoverEdges.end());
    // Duplicate edges are removed, so no band has zero height.
    m_avCoverEdges.erase(std::unique(m_avCoverEdges.begin(), m_avCoverEdges.end()), m_avCoverEdges.end());
    m_akCoverPieces.clear();
    const auto AddGap = [this](Qe_Value vGapX1, Qe_Value vGapX2, Qe_Value vTop, Qe_Value vBottom)
    {
        // A gap joins a piece only if it has exactly the same left and right edges and the piece
        // ends where this band starts.
        for (CGUIRect& rkPiece : m_akCoverPieces)
        {
            if (rkPiece.GetX1() == vGapX1 && rkPiece.GetX2() == vGapX2 && rkPiece.GetY2() == vTop)
            {
                rkPiece.SetY2(vBottom);
                return;
            }
        }
        m_akCoverPieces.push_back(CGUIRect(vGapX1, vTop, vGapX2, vBottom));
    };
    // Example: a fill (0,0,300,100) with one cover (100,20,250,60) gives edges 0, 20, 60 and 100.
    // Band 0–20 yields (0,0,300,20); band 20–60 yields (0,20,100,60) and (250,20,300,60); band
    // 60–100 yields (0,60,300,100). That makes four fills instead of one.
    for (size_t uiBand = 0; uiBand + 1 < m_avCoverEdges.size(); ++uiBand)
    {
        const Qe_Value vTop = m_avCoverEdges[uiBand];
        const Qe_Value vBottom = m_avCoverEdges[uiBand + 1];
        Qe_Value vX = vX1;
        for (const CGUIRect& rkCover : m_akCover)
        {
            // A cover is used only if it spans the whole band. Covers are sorted by their left
            // edge, and one that ends at or left of vX is already passed, so nested or overlapping
            // covers never make a negative gap.
            if (rkCover.GetY1() > vTop || rkCover.GetY2() < vBottom || rkCover.GetX2() <= vX)
            {
                continue;
            }
            if (rkCover.GetX1() > vX)
            {
                AddGap(vX, rkCover.GetX1(), vTop, vBottom);
            }
            vX = rkCover.GetX2();
        }
        if (vX < vX2)
        {
            AddGap(vX, vX2, vTop, vBottom);
        }
    }
    for (const CGUIRect& rkPiece : m_akCoverPieces)
    {
        // The pieces are in the same unshifted coordinates as kRect, so the offset is added here.
        FilledRect(rkPiece.GetX1() + m_vRenderingOffsetX, rkPiece.GetY1() + m_vRenderingOffsetY,
                   rkPiece.GetX2() + m_vRenderingOffsetX, rkPiece.GetY2() + m_vRenderingOffsetY);
    }
    return true;
}

void CGfxWrap::AddCoverRect(std::vector<CGUIRect>& rakCover, const CGUIRect& kRect, const CGUIRect& kClip,
                            Qe_Value vInset)
{
    // Edges are rounded inward to whole pixels and clipped, then shrunk by vInset. Example:
    // (10.5,0,100.2,50) with a wide clip and inset 1 gives (12,1,99,49); anything too thin after
    // this adds nothing.
    const Qe_Value vX1 = std::ceil(std::max(kRect.GetX1(), kClip.GetX1())) + vInset;
    const Qe_Value vY1 = std::ceil(std::max(kRect.GetY1(), kClip.GetY1())) + vInset;
    const Qe_Value vX2 = std::floor(std::min(kRect.GetX2(), kClip.GetX2())) - vInset;
    const Qe_Value vY2 = std::floor(std::min(kRect.GetY2(), kClip.GetY2())) - vInset;
    if (vX1 < vX2 && vY1 < vY2)
    {
        rakCover.push_back(CGUIRect(vX1, vY1, vX2, vY2));
    }
}

void CGfxWrap::AddNinePatchCover(const ImageResource_t& eID, const CGUIRect& kRect,
                                 const CGUINinePatch& kNinePatch, std::vector<CGUIRect>& rakCover,
                                 const CGUIRect& kClip)
{
    if (eID == DUMMY_IMAGE || !IsLegalImageID(eID) || !ImageExists(eID))
    {
        return;
    }
    const Qe_UInt uiW = GetImgWidth(eID);
    const Qe_UInt uiH = GetImgHeight(eID);
    // Covers are shrunk by one pixel on each side, so the blended border of a scaled image is
    // never treated as opaque.
    const Qe_Value vInset = 1.0f;
    if (uiW == 0 || uiH == 0 || !(kRect.GetWidth() > 0) || !(kRect.GetHeight() > 0))
    {
        return;
    }
    const NinePatchCut_t kCut = CutNinePatch(uiW, uiH, kRect, kNinePatch.GetTop(), kNinePatch.GetBottom(),
                                             kNinePatch.GetLeft(), kNinePatch.GetRight());
    if (kCut.bWhole)
    {
        // An image drawn whole and scaled counts as cover only if every pixel of it is opaque.
        if (IsImageRegionOpaque(eID, 0, 0, uiW, uiH))
        {
            AddCoverRect(rakCover, kRect, kClip, vInset);
        }
        return;
    }
    // Without an opaque centre there is no cover at all, whatever the edges are like.
    if (kCut.cSW == 0 || kCut.mSH == 0 || !(kCut.cDW > 0) || !(kCut.mDH > 0) ||
        !IsImageRegionOpaque(eID, kCut.iL, kCut.iT, kCut.cSW, kCut.mSH))
    {
        return;
    }
    // The centre grows over an edge that is opaque too.
    const Qe_Bool bTop = kCut.iT != 0 && IsImageRegionOpaque(eID, kCut.iL, 0, kCut.cSW, kCut.iT);
    const Qe_Bool bBottom =
        kCut.iB != 0 && IsImageRegionOpaque(eID, kCut.iL, uiH - kCut.iB, kCut.cSW, kCut.iB);
    const Qe_Bool bLeft = kCut.iL != 0 && IsImageRegionOpaque(eID, 0, kCut.iT, kCut.iL, kCut.mSH);
    const Qe_Bool bRight =
        kCut.iR != 0 && IsImageRegionOpaque(eID, uiW - kCut.iR, kCut.iT, kCut.iR, kCut.mSH);
    const Qe_Value vX1 = kRect.GetX1();
    const Qe_Value vY1 = kRect.GetY1();
    const Qe_Value vX2 = kRect.GetX2();
    const Qe_Value vY2 = kRect.GetY2();
    const CGUIRect kColumn(vX1 + kCut.aL, bTop ? vY1 : vY1 + kCut.aT, vX2 - kCut.aR,
                           bBottom ? vY2 : vY2 - kCut.aB);
    const CGUIRect kRow(bLeft ? vX1 : vX1 + kCut.aL, vY1 + kCut.aT, bRight ? vX2 : vX2 - kCut.aR,
                        vY2 - kCut.aB);
    // A cross of both rectangles would not be a rectangle, so only the larger of the column and
    // the row is added.
    const Qe_Value vColumnArea = kColumn.GetWidth() * kColumn.GetHeight();
    const Qe_Value vRowArea = kRow.GetWidth() * kRow.GetHeight();
    AddCoverRect(rakCover, vColumnArea >= vRowArea ? kColumn : kRow, kClip, vInset);
}

void CGfxWrap::AddCentredImageCover(const ImageResource_t& eID, const CGUIRect& kBox,
                                    std::vector<CGUIRect>& rakCover, const CGUIRect& kClip)
{
    if (eID == DUMMY_IMAGE || !IsLegalImageID(eID) || !ImageExists(eID))
    {
        return;
    }
    const Qe_UInt uiW = GetImgWidth(eID);
    const Qe_UInt uiH = GetImgHeight(eID);
    // Where the centring blits put it.
    const Qe_Value vX = kBox.GetX1() + (kBox.GetWidth() - static_cast<Qe_Value>(uiW)) * 0.5f;
    const Qe_Value vY = kBox.GetY1() + (kBox.GetHeight() - static_cast<Qe_Value>(uiH)) * 0.5f;
    // The whole picture; else, for a picture drawn with smooth edges (a bar, a panel) that is opaque but
    // for a rim of one pixel at the left and right, at the top and bottom, or all round, the part within
    // the rim, one pixel in from it, where a filtered blit may blend in the rim.
    struct Core_t
    {
        Qe_UInt uiRimX;
        Qe_UInt uiRimY;
        Qe_Value vInset;
    };
    // The whole picture is tried first. Example: a 40x20 image whose left and right columns are
    // only partly opaque fails the first test and passes the second, giving a 38x20 core that
    // AddCoverRect then insets by one pixel on every side.
    for (const Core_t& rkCore :
         {Core_t{0, 0, 0.0f}, Core_t{1, 0, 1.0f}, Core_t{0, 1, 1.0f}, Core_t{1, 1, 1.0f}})
    {
        // An image too small to keep a core under this rim skips it; a width of 2 cannot lose a
        // pixel on each side.
        if (uiW <= 2 * rkCore.uiRimX || uiH <= 2 * rkCore.uiRimY)
        {
            continue;
        }
        const Qe_UInt uiCoreW = uiW - 2 * rkCore.uiRimX;
        const Qe_UInt uiCoreH = uiH - 2 * rkCore.uiRimY;
        if (IsImageRegionOpaque(eID, rkCore.uiRimX, rkCore.uiRimY, uiCoreW, uiCoreH))
        {
            const Qe_Value vCoreX = vX + static_cast<Qe_Value>(rkCore.uiRimX);
            const Qe_Value vCoreY = vY + static_cast<Qe_Value>(rkCore.uiRimY);
            AddCoverRect(rakCover,
                         CGUIRect(vCoreX, vCoreY, vCoreX + static_cast<Qe_Value>(uiCoreW),
                                  vCoreY + static_cast<Qe_Value>(uiCoreH)),
                         kClip, rkCore.vInset);
            return;
        }
    }
}

Qe_Bool CGfxWrap::IsImageRegionOpaque(const ImageResource_t&, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt)
{
    // Here no region counts as opaque, so the two image cover functions above add nothing and
    // FillAroundCover falls back to the whole fill.
    return false;
}

void CGfxWrap::Ellipse(const CGUIRect& kRect, Qe_Bool bFilled)
{
    Ellipse(kRect.GetX1() + m_vRenderingOffsetX, kRect.GetY1() + m_vRenderingOffsetY,
            kRect.GetX2() + m_vRenderingOffsetX, kRect.GetY2() + m_vRenderingOffsetY, bFilled);
}

void CGfxWrap::Arc(const CGUIRect& kRect, Qe_Value vStartAngle, Qe_Value vEndAngle, Qe_Value vRotationAngle,
                   Qe_Bool bFilled)
{
    Arc(kRect.GetX1() + m_vRenderingOffsetX, kRect.GetY1() + m_vRenderingOffsetY,
        kRect.GetX2() + m_vRenderingOffsetX, kRect.GetY2() + m_vRenderingOffsetY, vStartAngle, vEndAngle,
        vRotationAngle, bFilled);
}

void CGfxWrap::Ring(const CGUIRect& kRect, Qe_Value vRingWidth, Qe_Value vStartAngle, Qe_Value vEndAngle,
                    Qe_Value vRotationAngle, Qe_Bool bFilled)
{
    Ring(kRect.GetX1() + m_vRenderingOffsetX, kRect.GetY1() + m_vRenderingOffsetY,
         kRect.GetX2() + m_vRenderingOffsetX, kRect.GetY2() + m_vRenderingOffsetY, vRingWidth, vStartAngle,
         vEndAngle, vRotationAngle, bFilled);
}

void CGfxWrap::Text(Qe_Value vX, Qe_Value vY, const Qe_String* pkString)
{
    // Text also goes through the rendering offset before it reaches the font wrapper.
    CGUIComponentManager::GetInstance().GetFntWrap().Text(vX + m_vRenderingOffsetX, vY + m_vRenderingOffsetY,
                                                          pkString);
}

// Images

Qe_Bool CGfxWrap::IsLegalImageID(const ImageResource_t& eID) const
{
    // In 64 bits: the largest IDs overflow a 32-bit sum with the offset.
    const Qe_Int64 iIndex = static_cast<Qe_Int64>(eID) + ciImageIndexOffset;
    return iIndex >= 0 && iIndex < static_cast<Qe_Int64>(m_uiNOFImages);
}

void CGfxWrap::LogIllegalImageID(const Qe_Char* pcCaller, const ImageResource_t& eID, Qe_Int iLine)
{
    Trace().Log("ERROR: ",
                Qe_String(pcCaller) + ": Illegal image ID (" + Qe_String(static_cast<Qe_Int>(eID)) +
                    ") supplied.\n",
                "GfxWrap", Qe_String(iLine));
}

void CGfxWrap::NotifyImageAccess(const ImageResource_t& eID)
{
    // The image cache, when one exists, hears of each size query and blit of a legal image that is
    // not the dummy.
    if (CGUIImageCache::ms_pInstance != nullptr)
    {
        CGUIImageCache::ms_pInstance->NotifyImageAccessInternal(eID);
    }
}

void CGfxWrap::LoadImg(const Qe_String& kPath, const ImageResource_t& eID)
{
    // The check and the load happen under one hold, so two threads loading the same ID load it
    // once.
    m_kGfxWrapSemaphore.Enter(Qe_Semaphore::INFINITE_WAIT);
    if (!ImageExists(eID))
    {
        LoadImgImpl(kPath, eID);
    }
    m_kGfxWrapSemaphore.Leave();
}

void CGfxWrap::LoadImg(void* pvMemory, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiImageType,
                       const ImageResource_t& eID)
{
    m_kGfxWrapSemaphore.Enter(Qe_Semaphore::INFINITE_WAIT);
    if (!ImageExists(eID))
    {
        LoadImgImpl(pvMemory, uiWidth, uiHeight, uiImageType, eID);
    }
    m_kGfxWrapSemaphore.Leave();
}

Qe_Bool CGfxWrap::SetNOFImages(Qe_UInt uiCount)
{
    m_kGfxWrapSemaphore.Enter(Qe_Semaphore::INFINITE_WAIT);
    const Qe_Bool bResult = SetNOFImagesImpl(uiCount);
    m_kGfxWrapSemaphore.Leave();
    return bResult;
}

Qe_Bool CGfxWrap::SetNOFImagesImpl(Qe_UInt uiCount)
{
    // The image count is fixed here: the request is logged and refused.
    Trace().Log(
        "WARNING: ",
        "CGfxWrap::SetNOFImagesImpl: Total number of images is fix for this GfxWrapper. Dynamic images "
        "are not supported\n",
        "", "");
    Trace().Log("WARNING: ",
                Qe_String(" Request for a total of ") + Qe_String(uiCount) + " images has been ignored. \n",
                "", "");
    return false;
}

Qe_UInt CGfxWrap::GetImgSize(const ImageResource_t& eID, Qe_Bool bWidth)
{
    if (!IsLegalImageID(eID))
    {
        LogIllegalImageID(bWidth ? "CGfxWrap::GetImgWidth" : "CGfxWrap::GetImgHeight", eID, __LINE__);
        return 0;
    }
    if (eID == DUMMY_IMAGE)
    {
        return 0;
    }
    // The access is reported before the existence check, so a query on an unloaded image still
    // reaches the cache.
    NotifyImageAccess(eID);
    if (!ImageExists(eID))
    {
        return 0;
    }
    return bWidth ? GetImgWidthImpl(eID) : GetImgHeightImpl(eID);
}

Qe_UInt CGfxWrap::GetImgWidth(const ImageResource_t& eID)
{
    return GetImgSize(eID, true);
}

Qe_UInt CGfxWrap::GetImgHeight(const ImageResource_t& eID)
{
    return GetImgSize(eID, false);
}

void CGfxWrap::BlitImg(const ImageResource_t& eID, Qe_Value vX, Qe_Value vY)
{
    const Qe_UInt uiWidth = GetImgWidth(eID);
    const Qe_UInt uiHeight = GetImgHeight(eID);
    // The image is blitted at its natural size, unscaled, at full alpha before global alpha is
    // applied.
    BlitImgExt(eID, 0, 0, uiWidth, uiHeight, vX, vY, static_cast<Qe_Value>(uiWidth),
               static_cast<Qe_Value>(uiHeight), 255);
}

void CGfxWrap::BlitImgExt(const ImageResource_t& eID, Qe_Value vX, Qe_Value vY, Qe_Value vWidth,
                          Qe_Value vHeight, Qe_Bool bStretch, Qe_UByte ubAlpha)
{
    if (eID == DUMMY_IMAGE)
    {
        return;
    }
    const Qe_UInt uiImgWidth = GetImgWidth(eID);
    const Qe_UInt uiImgHeight = GetImgHeight(eID);
    if (bStretch)
    {
        BlitImgExt(eID, 0, 0, uiImgWidth, uiImgHeight, vX, vY, vWidth, vHeight, ubAlpha);
        return;
    }
    // Cropped to the box, never scaled.
    const Qe_Value vCropWidth = std::min(static_cast<Qe_Value>(uiImgWidth), vWidth);
    const Qe_Value vCropHeight = std::min(static_cast<Qe_Value>(uiImgHeight), vHeight);
    BlitImgExt(eID, 0, 0, static_cast<Qe_UInt>(vCropWidth), static_cast<Qe_UInt>(vCropHeight), vX, vY,
               vCropWidth, vCropHeight, ubAlpha);
}

void CGfxWrap::BlitImgExt(const ImageResource_t& eID, const CGUIRect& kRect, Qe_Bool bStretch,
                          Qe_UByte ubAlpha)
{
    BlitImgExt(eID, kRect.GetX1(), kRect.GetY1(), kRect.GetX2() - kRect.GetX1(),
               kRect.GetY2() - kRect.GetY1(), bStretch, ubAlpha);
}

void CGfxWrap::BlitImgExt(const ImageResource_t& eID, const CGUIRect& kSrcRect, const CGUIRect& kDstRect,
                          Qe_UByte ubAlpha)
{
    // The source rectangle is truncated to whole pixels; the destination keeps its fractional
    // position and size.
    BlitImgExt(eID, static_cast<Qe_UInt>(kSrcRect.GetX1()), static_cast<Qe_UInt>(kSrcRect.GetY1()),
               static_cast<Qe_UInt>(kSrcRect.GetX2() - kSrcRect.GetX1()),
               static_cast<Qe_UInt>(kSrcRect.GetY2() - kSrcRect.GetY1()), kDstRect.GetX1(), kDstRect.GetY1(),
               kDstRect.GetX2() - kDstRect.GetX1(), kDstRect.GetY2() - kDstRect.GetY1(), ubAlpha);
}

void CGfxWrap::BlitImgExt(const ImageResource_t& eID, Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_UInt uiSrcWidth,
                          Qe_UInt uiSrcHeight, Qe_Value vDstX, Qe_Value vDstY, Qe_Value vDstWidth,
                          Qe_Value vDstHeight, Qe_UByte ubAlpha, Qe_Value vAngle, Qe_Value vRotCenterX,
                          Qe_Value vRotCenterY)
{
    // Each blit overload shown here ends in this one. Only the destination gets the rendering
    // offset; the rotation centre is passed on unchanged, and alpha is scaled by the global alpha.
    if (!IsLegalImageID(eID))
    {
        LogIllegalImageID("CGfxWrap::BlitImgExt", eID, __LINE__);
        return;
    }
    if (eID == DUMMY_IMAGE)
    {
        return;
    }
    NotifyImageAccess(eID);
    if (!ImageExists(eID))
    {
        return;
    }
    BlitImgExtImpl(eID, uiSrcX, uiSrcY, uiSrcWidth, uiSrcHeight, vDstX + m_vRenderingOffsetX,
                   vDstY + m_vRenderingOffsetY, vDstWidth, vDstHeight, ApplyGlobalAlpha(ubAlpha), vAngle,
                   vRotCenterX, vRotCenterY);
}

void CGfxWrap::BlitImgNinePatch(const ImageResource_t& eID, const CGUIRect& kRect,
                                const CGUINinePatch& kNinePatch, const Qe_UByte& ubAlpha)
{
    BlitImgNinePatch(eID, kRect, kNinePatch.GetTop(), kNinePatch.GetBottom(), kNinePatch.GetLeft(),
                     kNinePatch.GetRight(), ubAlpha);
}

void CGfxWrap::BlitImgNinePatch(const ImageResource_t& eID, const CGUIRect& kRect, const Qe_UInt& uiTop,
                                const Qe_UInt& uiBottom, const Qe_UInt& uiLeft, const Qe_UInt& uiRight,
                                const Qe_UByte& ubAlpha)
{
    if (eID == DUMMY_IMAGE)
    {
        return;
    }
    const Qe_UInt uiW = GetImgWidth(eID);
    const Qe_UInt uiH = GetImgHeight(eID);
    const NinePatchCut_t kCut = CutNinePatch(uiW, uiH, kRect, uiTop, uiBottom, uiLeft, uiRight);
    if (kCut.bWhole)
    {
        BlitImgExt(eID, kRect, true, ubAlpha);
        return;
    }
    const Qe_Value vX1 = kRect.GetX1();
    const Qe_Value vY1 = kRect.GetY1();
    const Qe_Value vX2 = kRect.GetX2();
    const Qe_Value vY2 = kRect.GetY2();

    // One row of parts, blitted as it is cut: left, right and centre, each only where it has source
    // pixels.
    const auto BlitRow = [&](Qe_UInt uiSrcY, Qe_UInt uiSrcHeight, Qe_Value vDstY, Qe_Value vDstHeight)
    {
        if (kCut.iL != 0)
        {
            BlitImgExt(eID, 0, uiSrcY, kCut.iL, uiSrcHeight, vX1, vDstY, kCut.aL, vDstHeight, ubAlpha);
        }
        if (kCut.iR != 0)
        {
            BlitImgExt(eID, uiW - kCut.iR, uiSrcY, kCut.iR, uiSrcHeight, vX2 - kCut.aR, vDstY, kCut.aR,
                       vDstHeight, ubAlpha);
        }
        if (kCut.cSW != 0)
        {
            BlitImgExt(eID, kCut.iL, uiSrcY, kCut.cSW, uiSrcHeight, vX1 + kCut.aL, vDstY, kCut.cDW,
                       vDstHeight, ubAlpha);
        }
    };
    // Top, middle and bottom rows are drawn, each skipped when it has no source pixels. An image
    // that is not split vertically therefore draws only the middle row, scaled to the full height.
    if (kCut.iT != 0)
    {
        BlitRow(0, kCut.iT, vY1, kCut.aT);
    }
    if (kCut.mDH > 0 && kCut.mSH != 0)
    {
        BlitRow(kCut.iT, kCut.mSH, vY1 + kCut.aT, kCut.mDH);
    }
    if (kCut.iB != 0)
    {
        BlitRow(uiH - kCut.iB, kCut.iB, vY2 - kCut.aB, kCut.aB);
    }
}

void CGfxWrap::LoadGlyphData(CGUIImageData* pkImageData, Qe_UInt uiWidth, Qe_UInt uiHeight,
                             const Qe_UByte* pubGlyph)
{
    // The byte count is computed in size_t, so the width times height product is not taken in 32
    // bits.
    const size_t uiSize = static_cast<size_t>(uiWidth) * uiHeight;
    Qe_UByte* pubCopy = new Qe_UByte[uiSize];
    if (uiSize != 0 && pubGlyph != nullptr)
    {
        std::memcpy(pubCopy, pubGlyph, uiSize);
    }
    pkImageData->SetData(pubCopy);
}

// Bitmap planes

CGUIBitmapPlane* CGfxWrap::CreateGfxDependentBitmap(GUIBitmapPlaneID_t uiPlaneID, CGUIObject& rkParentObject,
                                                    Qe_Value vWidth, Qe_Value vHeight)
{
    return new CGUIBitmapPlane(uiPlaneID, rkParentObject, vWidth, vHeight);
}

GUIBitmapPlaneID_t CGfxWrap::GetFreeBitmapPlaneID()
{
    // IDs are the slot index plus one, with 0 kept for the dummy. The first empty slot is reused;
    // otherwise the table grows by one. Example: slots [plane, empty, plane] give ID 2.
    for (Qe_UInt i = 0; i < m_apBitmaps.GetQuantity(); ++i)
    {
        if (m_apBitmaps[i] == nullptr)
        {
            return i + 1;
        }
    }
    m_apBitmaps.AddElement(nullptr, true);
    return m_apBitmaps.GetQuantity();
}

GUIBitmapPlaneID_t CGfxWrap::CreateBitmapPlane(CGUIObject& rkParentObject, Qe_Value vWidth, Qe_Value vHeight)
{
    const GUIBitmapPlaneID_t uiID = GetFreeBitmapPlaneID();
    CGUIBitmapPlane* pkPlane = CreateGfxDependentBitmap(uiID, rkParentObject, vWidth, vHeight);
    m_apBitmaps[uiID - 1] = pkPlane;
    pkPlane->SetPos2D(0, 0);
    return uiID;
}

void CGfxWrap::DeleteBitmapPlaneAt(Qe_UInt uiIndex)
{
    // Drawing goes back to the screen before its plane goes, so the screen's clip and damage return and
    // no later call reaches a deleted plane.
    if (m_apBitmaps[uiIndex] != nullptr && uiIndex + 1 == m_uiUsedRenderBitmapID)
    {
        DrawToScreen();
    }
    delete m_apBitmaps[uiIndex];
    m_apBitmaps[uiIndex] = nullptr;
}

void CGfxWrap::DeleteBitmapPlane(GUIBitmapPlaneID_t uiPlaneID)
{
    // ID 0, the dummy, and IDs past the table are ignored.
    if (uiPlaneID == 0 || uiPlaneID > m_apBitmaps.GetQuantity())
    {
        return;
    }
    DeleteBitmapPlaneAt(uiPlaneID - 1);
}

void CGfxWrap::DeleteBitmapPlanes(const CGUIObject* pkParentObject)
{
    for (Qe_UInt i = 0; i < m_apBitmaps.GetQuantity(); ++i)
    {
        // Every plane created for this parent is deleted, whatever its ID.
        if (m_apBitmaps[i] != nullptr && &m_apBitmaps[i]->GetParentGUIObject() == pkParentObject)
        {
            DeleteBitmapPlaneAt(i);
        }
    }
}

CGUIBitmapPlane& CGfxWrap::GetDummyBitmapPlane()
{
    // The dummy plane is created on first use with ID 0 and a size of 1x1. It is returned for
    // every failed lookup, so callers always get a plane to use.
    if (m_pkDummyBitmap == nullptr)
    {
        if (m_pkDummyGUIObject == nullptr)
        {
            m_pkDummyGUIObject = new CGUIObject();
        }
        m_pkDummyBitmap = CreateGfxDependentBitmap(0, *m_pkDummyGUIObject, 1.0f, 1.0f);
    }
    return *m_pkDummyBitmap;
}

CGUIBitmapPlane& CGfxWrap::GetBitmapPlane(GUIBitmapPlaneID_t uiPlaneID)
{
    if (uiPlaneID == 0)
    {
        Trace().Log(
            "WARNING: ",
            "CGfxWrap::GetBitmapPlane: You accessed the dummy bitmap-plane, was this really intended?\n", "",
            "");
        return GetDummyBitmapPlane();
    }
    // ID 0 returned above, so uiPlaneID - 1 cannot wrap here.
    if (uiPlaneID - 1 < m_apBitmaps.GetQuantity() && m_apBitmaps[uiPlaneID - 1] != nullptr)
    {
        return *m_apBitmaps[uiPlaneID - 1];
    }
    Trace().Log(
        "ERROR: ", "CGfxWrap::GetBitmapPlane: You tried to access a bitmap-plane that does not exist\n",
        "GfxWrap", Qe_String(static_cast<Qe_Int>(__LINE__)));
    return GetDummyBitmapPlane();
}

Qe_Bool CGfxWrap::DrawToBitmap(GUIBitmapPlaneID_t uiPlaneID)
{
    // Asking for the current target changes nothing.
    if (uiPlaneID == m_uiUsedRenderBitmapID)
    {
        return true;
    }
    if (uiPlaneID == 0)
    {
        return DrawToScreen();
    }
    if (m_uiUsedRenderBitmapID != 0)
    {
        // The plane being drawn is finished before another one becomes the target.
        FinishDrawToBitmap();
    }
    CGUIBitmapPlane& rkPlane = GetBitmapPlane(uiPlaneID);
    // An unknown ID has already fallen back to the dummy plane, which is recognised here by its ID
    // 0.
    if (rkPlane.GetID() == 0)
    {
        Trace().Log(
            "WARNING: ",
            "CGfxWrap::Draw2Bitmap: You tried to draw to the dummy bitmap! RenderTarget NOT changed.\n", "",
            "");
        return false;
    }
    // Only the screen's rectangles are kept: switching from one plane to another keeps those saved
    // when drawing first left the screen.
    if (m_uiUsedRenderBitmapID == 0)
    {
        m_kRealInvalidatedRect = m_kInvalidatedRect;
        GetCliprect(m_kRealClipRect);
    }
    m_uiUsedRenderBitmapID = uiPlaneID;
    const Qe_Bool bResult = rkPlane.DrawToBitmap();
    // Inside a plane, the whole plane is both the damage and the clip; DrawToScreen restores the
    // screen's.
    const CGUIRect kWholePlane(0, 0, rkPlane.GetWidth(), rkPlane.GetHeight());
    SetInvalidatedRect(kWholePlane);
    SetCliprect(kWholePlane);
    return bResult;
}

Qe_Bool CGfxWrap::DrawToScreen()
{
    if (m_uiUsedRenderBitmapID == 0)
    {
        Trace().Log("WARNING: ", "CGfxWrap::DrawToScreen: You are already drawing to the screen!\n", "", "");
        return false;
    }
    FinishDrawToBitmap();
    CGUIBitmapPlane& rkPlane = GetBitmapPlane(m_uiUsedRenderBitmapID);
    // The invalidated rect is restored before the clip, because SetCliprect intersects with the
    // invalidated rect that is current at that moment.
    SetInvalidatedRect(m_kRealInvalidatedRect);
    SetCliprect(m_kRealClipRect);
    m_uiUsedRenderBitmapID = 0;
    return rkPlane.DrawToScreen();
}

Qe_Bool CGfxWrap::FinishDrawToBitmap()
{
    if (m_uiUsedRenderBitmapID == 0)
    {
        return false;
    }
    return GetBitmapPlane(m_uiUsedRenderBitmapID).FinishDrawToBitmap();
}

Qe_TArray<Qe_UByte>* CGfxWrap::GetBitmapPlaneData(GUIBitmapPlaneID_t uiPlaneID)
{
    CGUIBitmapPlane& rkPlane = GetBitmapPlane(uiPlaneID);
    // Example: a 16x8 plane at 4 bytes per pixel gives a 512-byte array. The array is made with
    // new here and not kept.
    const Qe_UInt uiSize = static_cast<Qe_UInt>(rkPlane.GetWidth()) *
                           static_cast<Qe_UInt>(rkPlane.GetHeight()) * rkPlane.GetBytesPerPixel();
    Qe_TArray<Qe_UByte>* pkData = new Qe_TArray<Qe_UByte>(uiSize);
    if (uiSize != 0)
    {
        std::memset(pkData->GetArray(), 0, uiSize);
    }
    const GUIBitmapPlaneID_t uiPrevious = m_uiUsedRenderBitmapID;
    // The plane becomes the target so its pixels can be read, and then the previous target, screen
    // or plane, is restored.
    DrawToBitmap(uiPlaneID);
    rkPlane.GetData(pkData);
    DrawToBitmap(uiPrevious);
    return pkData;
}

Qe_UInt CGfxWrap::GetNextPowerOf2(Qe_Value vSize)
{
    // The highest bit of n-1 is spread into every lower bit before adding one. 100 gives 99, then
    // 127, then 128; 64 stays 64; 64.5 truncates to 64; 0 gives 0, because n-1 wraps to all ones
    // and +1 wraps back.
    Qe_UInt n = static_cast<Qe_UInt>(vSize);
    --n;
    n |= n >> 16;
    n |= n >> 8;
    n |= n >> 4;
    n |= n >> 2;
    n |= n >> 1;
    return n + 1;
}

// Fonts

void CGfxWrap::SetFont(FontResource_t eFontID)
{
    // Font calls go unchanged to the component manager's font wrapper. Only ChangeFont adapts an
    // argument, turning its path into a Qe_String as ASCII.
    Fonts().SetFont(eFontID);
}

void CGfxWrap::SetFontSpacing(Qe_Float vSpacing)
{
    Fonts().SetFontSpacing(vSpacing);
}

void CGfxWrap::RequiredSpace(const Qe_String* pkString, Qe_Value& rvWidth, Qe_Value& rvHeight)
{
    Fonts().RequiredSpace(pkString, rvWidth, rvHeight);
}

void CGfxWrap::FittingNumChars(const Qe_String* pkString, Qe_Value vMaxWidth, Qe_UInt& ruiCount,
                               Qe_Bool bStartAtEnd)
{
    Fonts().FittingNumChars(pkString, vMaxWidth, ruiCount, bStartAtEnd);
}

Qe_Int CGfxWrap::GetAscender()
{
    return Fonts().GetAscender();
}

Qe_Int CGfxWrap::GetDescender()
{
    return Fonts().GetDescender();
}

Qe_Int CGfxWrap::GetInternalLeading()
{
    return Fonts().GetInternalLeading();
}

void CGfxWrap::GetGlyphMetrics(Qe_UByte ubChar, CFntWrap::GlyphMetrics_t& rkMetrics)
{
    Fonts().GetGlyphMetrics(ubChar, rkMetrics);
}

Qe_Float CGfxWrap::GetTextXPosAdjustment(CGUIText::HorAligned_t eAlignment)
{
    return Fonts().GetTextXPosAdjustment(eAlignment);
}

Qe_Float CGfxWrap::GetTextYPosAdjustment(CGUIText::VerAligned_t eAlignment)
{
    return Fonts().GetTextYPosAdjustment(eAlignment);
}

Qe_Bool CGfxWrap::SetNOFFonts(Qe_UInt uiNOFFonts)
{
    return Fonts().SetNOFFonts(uiNOFFonts);
}

Qe_UInt CGfxWrap::GetNOFFonts()
{
    return Fonts().GetNOFFonts();
}

void CGfxWrap::ChangeFont(FontResource_t eFontID, const Qe_Char* pcPath, Qe_UInt uiSize,
                          CFntWrap::GUIFont_t eStyle)
{
    Fonts().ChangeFont(eFontID, Qe_String(pcPath, 0, Qe_String::eASCII), uiSize, eStyle);
}

void CGfxWrap::LoadFont(FontResource_t eFontID)
{
    Fonts().LoadFont(eFontID);
}

void CGfxWrap::UnloadFont(FontResource_t eFontID)
{
    Fonts().UnloadFont(eFontID);
}

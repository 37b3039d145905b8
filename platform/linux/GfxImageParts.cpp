/*
 * Caches, per image slot and per drawn part of that image, a plan for drawing the part into a
 * 32-bit target, so that repeated draws skip transparent pixels, copy opaque ones, fill
 * single-colour areas and blend only what is translucent. Find is the entry point: the first draw
 * of a part only records it; the second works out its steps from the alpha plane (for a stretched
 * part, on a stretched copy that counts against a pixel budget) and hands out a Plan_t. Draw then
 * runs the plan's steps against the target's clip rectangle. Parts are evicted least recently
 * used, by a clock advanced on every Find that touches them.
 */
#include "platform/linux/GfxImageParts.h"

#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_BlendRows.h"
#include "renderer/Vrel_PixelAccess.h"
#include "renderer/Vrel_Screen.h"

#include <algorithm>
#include <cstring>

namespace
{
typedef CGfxImageParts::Step_t Step_t;

// Parts held per image; the least recently drawn one makes room for a new one.
const size_t cuiMaxPartsPerSlot = 32;
// Rectangles whose opacity is remembered per image; the oldest makes room for a new one.
const size_t cuiMaxOpacitiesPerSlot = 16;
// Sizes and positions the stretched blit takes (it refuses anything from 32767 on).
const Qe_Int64 ciStretchLimit = 32767;

// Each alpha value falls in one class: 0 is skipped, 255 copied, 1 to 254 blended.
enum Class_t : Qe_UInt
{
    CLASS_SKIP = 0,
    CLASS_OPAQUE = 1,
    CLASS_BLEND = 2
};

Class_t ClassOf(Qe_UByte ubAlpha)
{
    return ubAlpha == 0 ? CLASS_SKIP : (ubAlpha == 255 ? CLASS_OPAQUE : CLASS_BLEND);
}

// A stretch of pixels of one class within a row: [uiStart, uiEnd).
struct Span_t
{
    Qe_UInt uiStart;
    Qe_UInt uiEnd;
    Class_t eClass;
    // Lets two rows' run lists be compared whole with the vector's ==, which is how PlanByRuns
    // tells that a row has the same shape as the band before it.
    bool operator==(const Span_t& rkOther) const
    {
        return uiStart == rkOther.uiStart && uiEnd == rkOther.uiEnd && eClass == rkOther.eClass;
    }
};

// Splits one row of alpha into maximal runs of one class, covering the row with no gap; for
// example 0,0,255,255,128,0 gives [0,2) skip, [2,4) opaque, [4,5) blend, [5,6) skip.
void RowRuns(const Qe_UByte* pubAlpha, Qe_UInt uiWidth, std::vector<Span_t>& rakRuns)
{
    rakRuns.clear();
    Qe_UInt x = 0;
    while (x < uiWidth)
    {
        const Class_t eClass = ClassOf(pubAlpha[x]);
        Qe_UInt uiEnd = x + 1;
        while (uiEnd < uiWidth && ClassOf(pubAlpha[uiEnd]) == eClass)
        {
            ++uiEnd;
        }
        rakRuns.push_back({x, uiEnd, eClass});
        x = uiEnd;
    }
}

Qe_Bool Push(Step_t* pkSteps, Qe_UInt& ruiCount, Qe_UInt uiX, Qe_UInt uiY, Qe_UInt uiWidth, Qe_UInt uiHeight,
             CGfxImageParts::StepKind_t eKind)
{
    // The step array holds cuiMaxSteps entries; a full array refuses the step, and the planner
    // that called gives up on its plan.
    if (ruiCount == CGfxImageParts::cuiMaxSteps)
    {
        return false;
    }
    pkSteps[ruiCount++] = {uiX, uiY, uiWidth, uiHeight, eKind, 0};
    return true;
}

// Exact runs: rows with the same runs form a band, each run of a band that is not transparent one step.
Qe_Bool PlanByRuns(const Qe_UByte* pubAlpha, Qe_UInt uiAlphaPitch, Qe_UInt uiWidth, Qe_UInt uiHeight,
                   Step_t* pkSteps, Qe_UInt& ruiCount)
{
    ruiCount = 0;
    std::vector<Span_t> akBand;
    std::vector<Span_t> akRow;
    Qe_UInt uiBandStart = 0;
    // The loop runs one row past the end so that the last band is flushed at y == uiHeight, where
    // no row is read.
    for (Qe_UInt y = 0; y <= uiHeight; ++y)
    {
        if (y < uiHeight)
        {
            RowRuns(pubAlpha + static_cast<size_t>(y) * uiAlphaPitch, uiWidth, akRow);
            // Row 0 never joins the empty initial band; from then on an identical run list only
            // lengthens the band.
            if (y != 0 && akRow == akBand)
            {
                continue;
            }
        }
        // The band of the rows before ends here.
        for (const Span_t& rkRun : akBand)
        {
            // Example: rows 0 and 1 with one opaque run [2,4) and a different row 2 give, at y =
            // 2, one copy at (2,0) of 2 x 2 pixels.
            if (rkRun.eClass != CLASS_SKIP &&
                !Push(pkSteps, ruiCount, rkRun.uiStart, uiBandStart, rkRun.uiEnd - rkRun.uiStart,
                      y - uiBandStart,
                      rkRun.eClass == CLASS_OPAQUE ? CGfxImageParts::STEP_COPY : CGfxImageParts::STEP_BLEND))
            {
                return false;
            }
        }
        // After the swap akRow holds the old band, which the next RowRuns clears before it is
        // read.
        akBand.swap(akRow);
        uiBandStart = y;
    }
    return true;
}

// Whole rows: a row is empty, opaque between its first and last visible pixel, or mixed. Consecutive
// opaque rows over the same columns are one copy, consecutive mixed rows one blend over the columns any
// of them shows; empty rows are left out.
Qe_Bool PlanByRows(const Qe_UByte* pubAlpha, Qe_UInt uiAlphaPitch, Qe_UInt uiWidth, Qe_UInt uiHeight,
                   Step_t* pkSteps, Qe_UInt& ruiCount)
{
    ruiCount = 0;
    Class_t eBand = CLASS_SKIP;
    Qe_UInt uiBandStart = 0;
    Qe_UInt uiBandX0 = 0;
    Qe_UInt uiBandX1 = 0;
    for (Qe_UInt y = 0; y <= uiHeight; ++y)
    {
        Class_t eRow = CLASS_SKIP;
        Qe_UInt uiX0 = 0;
        Qe_UInt uiX1 = 0;
        if (y < uiHeight)
        {
            const Qe_UByte* pubRow = pubAlpha + static_cast<size_t>(y) * uiAlphaPitch;
            // Narrows to the first and last non-zero pixel; an empty row ends with uiX0 = uiX1 =
            // uiWidth.
            while (uiX0 < uiWidth && pubRow[uiX0] == 0)
            {
                ++uiX0;
            }
            uiX1 = uiWidth;
            while (uiX1 > uiX0 && pubRow[uiX1 - 1] == 0)
            {
                --uiX1;
            }
            if (uiX1 > uiX0)
            {
                eRow = CLASS_OPAQUE;
                for (Qe_UInt x = uiX0; x < uiX1 && eRow == CLASS_OPAQUE; ++x)
                {
                    if (pubRow[x] != 255)
                    {
                        eRow = CLASS_BLEND;
                    }
                }
            }
            // Example: rows 0,255,255,0 and 0,255,255,0 are one copy over columns 1 to 3; a
            // following 0,128,255,0 starts a blend band, and a later 128,0,0,0 joins it, widening
            // it to columns 0 to 3.
            const Qe_Bool bSameBand =
                y != 0 && eRow == eBand &&
                (eRow == CLASS_SKIP || eRow == CLASS_BLEND || (uiX0 == uiBandX0 && uiX1 == uiBandX1));
            if (bSameBand)
            {
                // Only blend bands can widen here: opaque rows join only with equal columns, and
                // empty bands are never pushed.
                uiBandX0 = std::min(uiBandX0, uiX0);
                uiBandX1 = std::max(uiBandX1, uiX1);
                continue;
            }
        }
        // y != 0 keeps the initial empty band from being flushed before any row was read.
        if (y != 0 && eBand != CLASS_SKIP &&
            !Push(pkSteps, ruiCount, uiBandX0, uiBandStart, uiBandX1 - uiBandX0, y - uiBandStart,
                  eBand == CLASS_OPAQUE ? CGfxImageParts::STEP_COPY : CGfxImageParts::STEP_BLEND))
        {
            return false;
        }
        eBand = eRow;
        uiBandStart = y;
        uiBandX0 = uiX0;
        uiBandX1 = uiX1;
    }
    return true;
}

// The rows uiY0 to uiY1 of the runs of visible pixels (opaque or translucent); false, the table emptied,
// when they would average fewer than 4 pixels.
Qe_Bool BuildRuns(const Qe_UByte* pubAlpha, Qe_UInt uiAlphaPitch, Qe_UInt uiWidth, Qe_UInt uiY0, Qe_UInt uiY1,
                  CGfxImageParts::RunTable_t& rkRuns)
{
    // auiRowStart[i] is the index in akRuns of the first run of row uiY0 + i; the entry pushed
    // after the loop closes the last row, so row i's runs are [auiRowStart[i], auiRowStart[i +
    // 1]).
    rkRuns.akRuns.clear();
    rkRuns.auiRowStart.clear();
    Qe_UInt uiVisible = 0;
    std::vector<Span_t> akRow;
    for (Qe_UInt y = uiY0; y < uiY1; ++y)
    {
        rkRuns.auiRowStart.push_back(static_cast<Qe_UInt>(rkRuns.akRuns.size()));
        RowRuns(pubAlpha + static_cast<size_t>(y) * uiAlphaPitch, uiWidth, akRow);
        for (const Span_t& rkRun : akRow)
        {
            if (rkRun.eClass != CLASS_SKIP)
            {
                rkRuns.akRuns.push_back(
                    {rkRun.uiStart, rkRun.uiEnd - rkRun.uiStart, rkRun.eClass == CLASS_OPAQUE});
                uiVisible += rkRun.uiEnd - rkRun.uiStart;
            }
        }
    }
    rkRuns.auiRowStart.push_back(static_cast<Qe_UInt>(rkRuns.akRuns.size()));
    // Example: 10 runs holding 30 visible pixels give 40 > 30, so the table is refused; runs this
    // short are cheaper drawn by the other plans.
    if (rkRuns.akRuns.size() * 4 > uiVisible)
    {
        rkRuns.akRuns.clear();
        rkRuns.auiRowStart.clear();
        return false;
    }
    return true;
}

// One blend over the smallest rectangle holding every visible pixel (none when nothing is visible).
// The smallest rectangle holding every visible pixel: x0 <= x < x1, y0 <= y < y1; empty (x1 <= x0) when
// nothing is visible.
void Bounds(const Qe_UByte* pubAlpha, Qe_UInt uiAlphaPitch, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt& ruiX0,
            Qe_UInt& ruiX1, Qe_UInt& ruiY0, Qe_UInt& ruiY1)
{
    // Starting minima at the far edges and maxima at 0 leaves uiX1 <= uiX0 when no pixel is
    // visible.
    Qe_UInt uiX0 = uiWidth;
    Qe_UInt uiX1 = 0;
    Qe_UInt uiY0 = uiHeight;
    Qe_UInt uiY1 = 0;
    for (Qe_UInt y = 0; y < uiHeight; ++y)
    {
        const Qe_UByte* pubRow = pubAlpha + static_cast<size_t>(y) * uiAlphaPitch;
        for (Qe_UInt x = 0; x < uiWidth; ++x)
        {
            if (pubRow[x] != 0)
            {
                uiX0 = std::min(uiX0, x);
                uiX1 = std::max(uiX1, x + 1);
                uiY0 = std::min(uiY0, y);
                // Rows come in ascending order, so the last visible row seen is the bottom one.
                uiY1 = y + 1;
            }
        }
    }
    ruiX0 = uiX0;
    ruiX1 = uiX1;
    ruiY0 = uiY0;
    ruiY1 = uiY1;
}

// The 32-bit pixel at (uiX, uiY): the pitch is in bytes, the column in 4-byte words.
const Qe_UInt* ColorAt(const Vrel_Bitmap* pkBitmap, Qe_UInt uiX, Qe_UInt uiY)
{
    return reinterpret_cast<const Qe_UInt*>(static_cast<const Qe_UByte*>(pkBitmap->GetData()) +
                                            static_cast<size_t>(uiY) * pkBitmap->GetPitch()) +
           uiX;
}

// The 8-bit alpha at (uiX, uiY), pitch in bytes.
const Qe_UByte* AlphaAt(const Vrel_Bitmap* pkBitmap, Qe_UInt uiX, Qe_UInt uiY)
{
    return static_cast<const Qe_UByte*>(pkBitmap->GetData()) +
           static_cast<size_t>(uiY) * pkBitmap->GetPitch() + uiX;
}

// A 32-bit colour bitmap and an 8-bit alpha plane whose pixels can be read in place.
Qe_Bool Readable(const Vrel_Bitmap* pkColor, const Vrel_Bitmap* pkAlpha)
{
    // Matching sizes are required because one source rectangle indexes both bitmaps.
    return pkColor != nullptr && pkAlpha != nullptr && pkColor->GetType() == Vrel::BM_RGB32 &&
           pkAlpha->GetType() == Vrel::BM_ALPHA8 && pkColor->GetData() != nullptr &&
           pkAlpha->GetData() != nullptr && pkColor->GetWidth() == pkAlpha->GetWidth() &&
           pkColor->GetHeight() == pkAlpha->GetHeight();
}
} // namespace

namespace GfxImageParts
{
// True when every pixel has alpha 255 and the same low 24 colour bits as the first; the top byte
// of the colour words is ignored. An empty rectangle is never one colour. rclColor is written only
// on success.
Qe_Bool IsOneOpaqueColor(const Qe_UInt* puiColor, Qe_UInt uiColorPitch, const Qe_UByte* pubAlpha,
                         Qe_UInt uiAlphaPitch, Qe_UInt uiWidth, Qe_UInt uiHeight, Vrel_ColorARGB32& rclColor)
{
    if (uiWidth == 0 || uiHeight == 0)
    {
        return false;
    }
    const Qe_UInt uiColor = puiColor[0] & 0x00FFFFFFu;
    for (Qe_UInt y = 0; y < uiHeight; ++y)
    {
        const Qe_UInt* puiRow = puiColor + static_cast<size_t>(y) * uiColorPitch;
        const Qe_UByte* pubRow = pubAlpha + static_cast<size_t>(y) * uiAlphaPitch;
        for (Qe_UInt x = 0; x < uiWidth; ++x)
        {
            if (pubRow[x] != 255 || (puiRow[x] & 0x00FFFFFFu) != uiColor)
            {
                return false;
            }
        }
    }
    rclColor = 0xFF000000u | uiColor;
    return true;
}

// Tries the plans from finest to coarsest: exact runs; then, when they need more than cuiMaxSteps
// steps, one run-table step over the visible bounds; then whole-row bands; and at last one blend
// over the bounds. A fully transparent rectangle ends with no steps.
void PlanSteps(const Qe_UInt* puiColor, Qe_UInt uiColorPitch, const Qe_UByte* pubAlpha, Qe_UInt uiAlphaPitch,
               Qe_UInt uiWidth, Qe_UInt uiHeight, CGfxImageParts::Step_t* pkSteps, Qe_UInt& ruiCount,
               CGfxImageParts::RunTable_t* pkRuns)
{
    if (!PlanByRuns(pubAlpha, uiAlphaPitch, uiWidth, uiHeight, pkSteps, ruiCount))
    {
        Qe_UInt uiX0 = 0, uiX1 = 0, uiY0 = 0, uiY1 = 0;
        Bounds(pubAlpha, uiAlphaPitch, uiWidth, uiHeight, uiX0, uiX1, uiY0, uiY1);
        ruiCount = 0;
        // Nothing visible: the part draws as no steps at all.
        if (uiX1 <= uiX0)
        {
            return;
        }
        // Only callers that pass a run table can get STEP_RUNS; its single step covers the bounds,
        // whose rows the table lists.
        if (pkRuns != nullptr && BuildRuns(pubAlpha, uiAlphaPitch, uiWidth, uiY0, uiY1, *pkRuns))
        {
            Push(pkSteps, ruiCount, uiX0, uiY0, uiX1 - uiX0, uiY1 - uiY0, CGfxImageParts::STEP_RUNS);
            return;
        }
        // Bands that still overflow are dropped for one blend, which needs a single step and
        // always fits.
        if (!PlanByRows(pubAlpha, uiAlphaPitch, uiWidth, uiHeight, pkSteps, ruiCount))
        {
            ruiCount = 0;
            Push(pkSteps, ruiCount, uiX0, uiY0, uiX1 - uiX0, uiY1 - uiY0, CGfxImageParts::STEP_BLEND);
        }
    }
    // A copy of one colour is a fill: nothing to read.
    for (Qe_UInt i = 0; i < ruiCount; ++i)
    {
        CGfxImageParts::Step_t& rkStep = pkSteps[i];
        const Qe_UInt* puiFirst = puiColor + static_cast<size_t>(rkStep.uiY) * uiColorPitch + rkStep.uiX;
        // Only copies are checked: the classes guarantee alpha 255 throughout, so a fill gives the
        // same pixels.
        if (rkStep.eKind == CGfxImageParts::STEP_COPY &&
            IsOneOpaqueColor(puiFirst, uiColorPitch,
                             pubAlpha + static_cast<size_t>(rkStep.uiY) * uiAlphaPitch + rkStep.uiX,
                             uiAlphaPitch, rkStep.uiWidth, rkStep.uiHeight, rkStep.clColor))
        {
            rkStep.eKind = CGfxImageParts::STEP_FILL;
        }
    }
}
} // namespace GfxImageParts

// uiPixelBudget caps the pixels of all stretched copies together; the clock starts at 0 and grows
// with each use.
CGfxImageParts::CGfxImageParts(Qe_UInt uiPixelBudget)
    : m_akSlots(), m_uiPixelBudget(uiPixelBudget), m_uiCachedPixels(0), m_uiClock(0)
{
}

CGfxImageParts::~CGfxImageParts()
{
    Clear();
}

// Gives back the part's stretched copies and their pixels to the budget, mirroring what Find adds
// when it makes them; a part without copies is left as it is.
void CGfxImageParts::DropCopy(Part_t& rkPart)
{
    if (rkPart.pkColor != nullptr)
    {
        m_uiCachedPixels -= rkPart.uiDstWidth * rkPart.uiDstHeight;
        rkPart.pkColor->Release();
        rkPart.pkColor = nullptr;
    }
    if (rkPart.pkAlpha != nullptr)
    {
        rkPart.pkAlpha->Release();
        rkPart.pkAlpha = nullptr;
    }
}

// Empties every slot but keeps the slots themselves.
void CGfxImageParts::Clear()
{
    for (Slot_t& rkSlot : m_akSlots)
    {
        for (Part_t& rkPart : rkSlot.akParts)
        {
            DropCopy(rkPart);
        }
        rkSlot.akParts.clear();
        rkSlot.akOpacity.clear();
    }
}

// Answers whether a rectangle of the alpha plane is fully opaque, remembering up to
// cuiMaxOpacitiesPerSlot answers per slot.
Qe_Bool CGfxImageParts::IsOpaque(Qe_UInt uiSlot, const Vrel_Bitmap* pkAlpha, Qe_UInt uiX, Qe_UInt uiY,
                                 Qe_UInt uiWidth, Qe_UInt uiHeight)
{
    // Bad input, an empty rectangle or one reaching past the bitmap reads as not opaque; the
    // comparisons subtract instead of adding so that they cannot wrap.
    if (pkAlpha == nullptr || pkAlpha->GetType() != Vrel::BM_ALPHA8 || pkAlpha->GetData() == nullptr ||
        uiWidth == 0 || uiHeight == 0 || uiX > pkAlpha->GetWidth() || uiWidth > pkAlpha->GetWidth() - uiX ||
        uiY > pkAlpha->GetHeight() || uiHeight > pkAlpha->GetHeight() - uiY)
    {
        return false;
    }
    // A remembered answer is keyed by the rectangle only; ForgetSlot or Clear is what discards it
    // when the image behind the slot changes.
    std::vector<Opacity_t>& rakOpacity = SlotAt(uiSlot).akOpacity;
    for (const Opacity_t& rkKnown : rakOpacity)
    {
        if (rkKnown.uiX == uiX && rkKnown.uiY == uiY && rkKnown.uiWidth == uiWidth &&
            rkKnown.uiHeight == uiHeight)
        {
            return rkKnown.bOpaque;
        }
    }
    Qe_Bool bOpaque = true;
    for (Qe_UInt y = uiY; y < uiY + uiHeight && bOpaque; ++y)
    {
        const Qe_UByte* pubRow = AlphaAt(pkAlpha, uiX, y);
        for (Qe_UInt x = 0; x < uiWidth; ++x)
        {
            if (pubRow[x] != 255)
            {
                bOpaque = false;
                break;
            }
        }
    }
    // The list is kept in insertion order, so erasing the front drops the oldest answer.
    if (rakOpacity.size() == cuiMaxOpacitiesPerSlot)
    {
        rakOpacity.erase(rakOpacity.begin());
    }
    rakOpacity.push_back({uiX, uiY, uiWidth, uiHeight, bOpaque});
    return bOpaque;
}

// Unlike SlotAt, an unknown slot is ignored, not created.
void CGfxImageParts::ForgetSlot(Qe_UInt uiSlot)
{
    if (uiSlot >= m_akSlots.size())
    {
        return;
    }
    Slot_t& rkSlot = m_akSlots[uiSlot];
    for (Part_t& rkPart : rkSlot.akParts)
    {
        DropCopy(rkPart);
    }
    rkSlot.akParts.clear();
    rkSlot.akOpacity.clear();
}

// Slots are created on demand, so any index can be used; growing fills the gap with empty slots.
CGfxImageParts::Slot_t& CGfxImageParts::SlotAt(Qe_UInt uiSlot)
{
    if (uiSlot >= m_akSlots.size())
    {
        m_akSlots.resize(static_cast<size_t>(uiSlot) + 1);
    }
    return m_akSlots[uiSlot];
}

// A part is matched on its whole key: source rectangle, stretched or not, destination size and
// flags.
CGfxImageParts::Part_t* CGfxImageParts::Lookup(Slot_t& rkSlot, Qe_UInt uiSrcX, Qe_UInt uiSrcY,
                                               Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight, Qe_Bool bStretched,
                                               Qe_UInt uiDstWidth, Qe_UInt uiDstHeight, Qe_UInt uiFlags)
{
    for (Part_t& rkPart : rkSlot.akParts)
    {
        if (rkPart.uiSrcX == uiSrcX && rkPart.uiSrcY == uiSrcY && rkPart.uiSrcWidth == uiSrcWidth &&
            rkPart.uiSrcHeight == uiSrcHeight && rkPart.bStretched == bStretched &&
            rkPart.uiDstWidth == uiDstWidth && rkPart.uiDstHeight == uiDstHeight && rkPart.uiFlags == uiFlags)
        {
            return &rkPart;
        }
    }
    return nullptr;
}

// Frees stretched copies, least recently used first across all slots, until uiPixels more fit in
// the budget; false when the request alone is larger than the budget or no copy is left to free.
Qe_Bool CGfxImageParts::MakeRoom(Qe_UInt uiPixels)
{
    if (uiPixels > m_uiPixelBudget)
    {
        return false;
    }
    while (m_uiCachedPixels + uiPixels > m_uiPixelBudget)
    {
        Part_t* pkOldest = nullptr;
        // Only parts holding a copy count, since only they give pixels back.
        for (Slot_t& rkSlot : m_akSlots)
        {
            for (Part_t& rkPart : rkSlot.akParts)
            {
                if (rkPart.pkColor != nullptr &&
                    (pkOldest == nullptr || rkPart.uiLastUse < pkOldest->uiLastUse))
                {
                    pkOldest = &rkPart;
                }
            }
        }
        if (pkOldest == nullptr)
        {
            return false;
        }
        // Without its copy the part starts over as seen once.
        DropCopy(*pkOldest);
        // The evicted part stays in its slot with no steps, so its next Find plans it again from
        // scratch.
        pkOldest->bSeenOnly = true;
        pkOldest->uiStepCount = 0;
    }
    return true;
}

// Returns a plan for drawing the part, or false when the caller has to draw it some other way: on
// bad input, on the part's first draw, or while a stretched part could not be planned.
Qe_Bool CGfxImageParts::Find(Qe_UInt uiSlot, Vrel_Bitmap* pkColor, Vrel_Bitmap* pkAlpha, Qe_UInt uiSrcX,
                             Qe_UInt uiSrcY, Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight, Qe_Bool bStretched,
                             Qe_UInt uiDstWidth, Qe_UInt uiDstHeight, Qe_UInt uiFlags,
                             const Vrel_Bitmap* pkTarget, Vrel_Screen* pkScreen, Plan_t& rkPlan)
{
    // Only a 32-bit target, readable colour and alpha planes, bilinear filtering or none,
    // non-empty sizes and a source rectangle inside the image are handled; the 64-bit sums cannot
    // wrap.
    if (pkTarget == nullptr || pkTarget->GetType() != Vrel::BM_RGB32 || pkTarget->GetData() == nullptr ||
        !Readable(pkColor, pkAlpha) || (uiFlags & ~static_cast<Qe_UInt>(Vrel_Bitmap::BLIT_BILINEAR)) != 0 ||
        uiSrcWidth == 0 || uiSrcHeight == 0 || uiDstWidth == 0 || uiDstHeight == 0 ||
        (!bStretched && (uiDstWidth != uiSrcWidth || uiDstHeight != uiSrcHeight)) ||
        static_cast<Qe_UInt64>(uiSrcX) + uiSrcWidth > pkColor->GetWidth() ||
        static_cast<Qe_UInt64>(uiSrcY) + uiSrcHeight > pkColor->GetHeight())
    {
        return false;
    }
    // Below the limit the destination has at most 32766 x 32766 pixels, about 1.07 billion, so the
    // pixel count of a copy still fits in 32 bits.
    if (bStretched && (uiDstWidth >= ciStretchLimit || uiDstHeight >= ciStretchLimit ||
                       uiSrcX + uiSrcWidth >= ciStretchLimit || uiSrcY + uiSrcHeight >= ciStretchLimit))
    {
        return false;
    }
    // An unscaled blit does not filter.
    if (!bStretched)
    {
        uiFlags = 0;
    }
    Slot_t& rkSlot = SlotAt(uiSlot);
    Part_t* pkPart =
        Lookup(rkSlot, uiSrcX, uiSrcY, uiSrcWidth, uiSrcHeight, bStretched, uiDstWidth, uiDstHeight, uiFlags);
    if (pkPart == nullptr)
    {
        // A part is worked out on its second draw: one drawn once (a picture scrolled through, a size
        // passed in an animation) costs no analysis.
        if (rkSlot.akParts.size() == cuiMaxPartsPerSlot)
        {
            // A full slot drops its least recently used part, with its copies, before the new one
            // is added.
            auto kOldest = std::min_element(rkSlot.akParts.begin(), rkSlot.akParts.end(),
                                            [](const Part_t& rkA, const Part_t& rkB)
                                            { return rkA.uiLastUse < rkB.uiLastUse; });
            DropCopy(*kOldest);
            rkSlot.akParts.erase(kOldest);
        }
        Part_t kPart = {};
        kPart.uiSrcX = uiSrcX;
        kPart.uiSrcY = uiSrcY;
        kPart.uiSrcWidth = uiSrcWidth;
        kPart.uiSrcHeight = uiSrcHeight;
        kPart.uiDstWidth = uiDstWidth;
        kPart.uiDstHeight = uiDstHeight;
        kPart.uiFlags = uiFlags;
        kPart.bStretched = bStretched;
        // The part is only recorded; Find reports false and the part is analysed when it is drawn
        // again.
        kPart.bSeenOnly = true;
        kPart.uiLastUse = ++m_uiClock;
        rkSlot.akParts.push_back(kPart);
        return false;
    }
    if (pkPart->bSeenOnly)
    {
        const Qe_UInt* puiColor = ColorAt(pkColor, uiSrcX, uiSrcY);
        const Qe_UInt uiColorPitch = pkColor->GetPitch() / 4;
        const Qe_UByte* pubAlpha = AlphaAt(pkAlpha, uiSrcX, uiSrcY);
        Vrel_ColorARGB32 clColor = 0;
        if (!bStretched)
        {
            // An unscaled part is planned directly on the source, at its offset, with no copy.
            GfxImageParts::PlanSteps(puiColor, uiColorPitch, pubAlpha, pkAlpha->GetPitch(), uiSrcWidth,
                                     uiSrcHeight, pkPart->akSteps, pkPart->uiStepCount, &pkPart->kRuns);
            pkPart->bSeenOnly = false;
        }
        else if (GfxImageParts::IsOneOpaqueColor(puiColor, uiColorPitch, pubAlpha, pkAlpha->GetPitch(),
                                                 uiSrcWidth, uiSrcHeight, clColor))
        {
            // Every sample of equal texels is that texel: the stretched part is one fill.
            pkPart->akSteps[0] = {0, 0, uiDstWidth, uiDstHeight, STEP_FILL, clColor};
            pkPart->uiStepCount = 1;
            pkPart->bSeenOnly = false;
        }
        else if (pkScreen != nullptr && MakeRoom(uiDstWidth * uiDstHeight))
        {
            // The part is stretched once into a copy of its own.
            Vrel_Bitmap* pkCopy =
                pkScreen->CreateBitmap(Vrel::BM_RGB32, uiDstWidth, uiDstHeight, Vrel::BBT_VREL, nullptr);
            Vrel_Bitmap* pkCopyAlpha =
                pkScreen->CreateBitmap(Vrel::BM_ALPHA8, uiDstWidth, uiDstHeight, Vrel::BBT_VREL, nullptr);
            // Both copies must exist and be readable before either is filled; otherwise both are
            // released and the part stays seen only, so the next Find tries again.
            if (Readable(pkCopy, pkCopyAlpha))
            {
                pkCopy->StretchBlit(pkColor, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight,
                                    0, 0, uiFlags, 255, 0);
                pkCopyAlpha->StretchBlit(pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth,
                                         uiDstHeight, 0, 0, uiFlags, 255, 0);
                pkPart->pkColor = pkCopy;
                pkPart->pkAlpha = pkCopyAlpha;
                // DropCopy subtracts exactly this product, which keeps m_uiCachedPixels in step
                // with the copies alive.
                m_uiCachedPixels += uiDstWidth * uiDstHeight;
                pkPart->bSeenOnly = false;
                GfxImageParts::PlanSteps(ColorAt(pkCopy, 0, 0), pkCopy->GetPitch() / 4,
                                         AlphaAt(pkCopyAlpha, 0, 0), pkCopyAlpha->GetPitch(), uiDstWidth,
                                         uiDstHeight, pkPart->akSteps, pkPart->uiStepCount, &pkPart->kRuns);
            }
            else
            {
                if (pkCopy != nullptr)
                {
                    pkCopy->Release();
                }
                if (pkCopyAlpha != nullptr)
                {
                    pkCopyAlpha->Release();
                }
            }
        }
    }
    // Every successful lookup, planned or not, counts as a use for the eviction order.
    pkPart->uiLastUse = ++m_uiClock;
    if (pkPart->bSeenOnly)
    {
        return false;
    }
    // A stretched copy starts at (0, 0); an unscaled part reads from the source at its own offset.
    const Qe_Bool bOwnCopy = pkPart->pkColor != nullptr;
    rkPlan.pkColor = bOwnCopy ? pkPart->pkColor : pkColor;
    rkPlan.pkAlpha = bOwnCopy ? pkPart->pkAlpha : pkAlpha;
    rkPlan.uiX = bOwnCopy ? 0 : uiSrcX;
    rkPlan.uiY = bOwnCopy ? 0 : uiSrcY;
    // The plan points at the part's steps, its run table and its copies, which a later Find,
    // ForgetSlot or Clear can drop or move.
    rkPlan.pkSteps = pkPart->akSteps;
    rkPlan.uiStepCount = pkPart->uiStepCount;
    rkPlan.pkRuns = &pkPart->kRuns;
    return true;
}

namespace
{
// The target's clip rectangle, right and bottom exclusive.
struct Clip_t
{
    // Built from the target's inclusive clip maximum plus one, in 64 bits so that destination
    // offsets cannot wrap.
    Qe_Int64 iX1;
    Qe_Int64 iY1;
    Qe_Int64 iX2;
    Qe_Int64 iY2;
};

// n pixels of the source laid over the target by their mask: the renderer's same-format blend of an
// unscaled blit at full global alpha (its row kernel, then its mix for the rest), or copied when opaque.
__attribute__((always_inline)) inline void PutRow(Qe_UInt* puiOut, const Qe_UInt* puiSrc,
                                                  const Qe_UByte* pubMask, Qe_UInt uiCount, Qe_Bool bOpaque)
{
    // A copy ignores the mask; the step planners send here only runs they found fully opaque.
    if (bOpaque)
    {
        // Short runs (the edges of nine-patches, the rims of icons) are copied without a call: two
        // moves of a fixed size from both ends, which overlap in the middle (source and target never
        // do), so that a row of 2 to 16 pixels takes two loads and two stores.
        if (uiCount <= 16)
        {
            if (uiCount >= 8)
            {
                // Example: 11 pixels copy 0 to 7 and then 3 to 10; pixels 3 to 7 are written twice
                // with the same values.
                std::memcpy(puiOut, puiSrc, 8 * sizeof(Qe_UInt));
                std::memcpy(puiOut + uiCount - 8, puiSrc + uiCount - 8, 8 * sizeof(Qe_UInt));
            }
            else if (uiCount >= 4)
            {
                std::memcpy(puiOut, puiSrc, 4 * sizeof(Qe_UInt));
                std::memcpy(puiOut + uiCount - 4, puiSrc + uiCount - 4, 4 * sizeof(Qe_UInt));
            }
            else if (uiCount >= 2)
            {
                std::memcpy(puiOut, puiSrc, 2 * sizeof(Qe_UInt));
                std::memcpy(puiOut + uiCount - 2, puiSrc + uiCount - 2, 2 * sizeof(Qe_UInt));
            }
            else if (uiCount == 1)
            {
                puiOut[0] = puiSrc[0];
            }
            return;
        }
        std::memcpy(puiOut, puiSrc, uiCount * sizeof(Qe_UInt));
        return;
    }
    // The block kernel runs only when the row holds at least one block; its return value is taken
    // as the number of pixels it has handled, and the loop below finishes from there.
    Qe_UInt x = uiCount >= Vrel_BlendRows::kBlock
                    ? Vrel_BlendRows::OverXRGB32(puiOut, puiSrc, pubMask, uiCount, 255)
                    : 0;
    // The rest as the mix leaves it: weight 0 keeps the target word, weight 255 stores the colour bytes
    // with the top byte 0; only the weights between are mixed.
    for (; x < uiCount; ++x)
    {
        const Qe_UInt m = pubMask[x];
        if (m == 255)
        {
            puiOut[x] = puiSrc[x] & 0x00FFFFFFu;
        }
        else if (m != 0)
        {
            puiOut[x] = Vrel_PixelRGB32_Access::MixLinear(puiOut[x], puiSrc[x], m);
        }
    }
}

// Where the plan's pixels and the target's are.
struct Surfaces_t
{
    // The pitches of the 32-bit surfaces are in pixels, that of the alpha plane in bytes; puiColor
    // and pubAlpha point at the part's top-left pixel.
    Qe_UInt* puiTarget;
    size_t uiTargetPitch;
    const Qe_UInt* puiColor;
    size_t uiColorPitch;
    const Qe_UByte* pubAlpha;
    size_t uiAlphaPitch;
};

// A rectangle of the target (right and bottom exclusive) cut to the clip; false when nothing is left.
struct Box_t
{
    Qe_Int64 iX0;
    Qe_Int64 iY0;
    Qe_Int64 iX1;
    Qe_Int64 iY1;
};
// iLeft + uiWidth is summed in 64 bits, so a part far off the target cannot wrap into it.
inline Qe_Bool CutToClip(const Clip_t& rkClip, Qe_Int64 iLeft, Qe_Int64 iTop, Qe_UInt uiWidth,
                         Qe_UInt uiHeight, Box_t& rkBox)
{
    rkBox.iX0 = std::max(iLeft, rkClip.iX1);
    rkBox.iX1 = std::min(iLeft + uiWidth, rkClip.iX2);
    rkBox.iY0 = std::max(iTop, rkClip.iY1);
    rkBox.iY1 = std::min(iTop + uiHeight, rkClip.iY2);
    return rkBox.iX1 > rkBox.iX0 && rkBox.iY1 > rkBox.iY0;
}

// The rectangle of the part (uiX, uiY, uiWidth x uiHeight) copied or blended whole, clipped.
void PutRect(const Surfaces_t& rkAt, const Clip_t& rkClip, Qe_UInt uiX, Qe_UInt uiY, Qe_UInt uiWidth,
             Qe_UInt uiHeight, Qe_Int64 iDstX, Qe_Int64 iDstY, Qe_Bool bOpaque)
{
    // The part's pixel read first is the step's corner moved by however far the clip cut the left
    // and top edges.
    const Qe_Int64 iLeft = iDstX + uiX;
    const Qe_Int64 iTop = iDstY + uiY;
    Box_t kBox;
    if (!CutToClip(rkClip, iLeft, iTop, uiWidth, uiHeight, kBox))
    {
        return;
    }
    // Example: iDstX = -5 and uiX = 2 give iLeft = -3; with the clip's left at 0 the box starts at
    // 0 and reading starts at part column 5.
    const size_t uiFromX = uiX + static_cast<size_t>(kBox.iX0 - iLeft);
    const size_t uiFromY = uiY + static_cast<size_t>(kBox.iY0 - iTop);
    const Qe_UInt uiCount = static_cast<Qe_UInt>(kBox.iX1 - kBox.iX0);
    Qe_UInt* puiOut = rkAt.puiTarget + static_cast<size_t>(kBox.iY0) * rkAt.uiTargetPitch + kBox.iX0;
    const Qe_UInt* puiSrc = rkAt.puiColor + uiFromY * rkAt.uiColorPitch + uiFromX;
    const Qe_UByte* pubMask = rkAt.pubAlpha + uiFromY * rkAt.uiAlphaPitch + uiFromX;
    for (Qe_Int64 iY = kBox.iY0; iY < kBox.iY1; ++iY)
    {
        PutRow(puiOut, puiSrc, pubMask, uiCount, bOpaque);
        puiOut += rkAt.uiTargetPitch;
        puiSrc += rkAt.uiColorPitch;
        pubMask += rkAt.uiAlphaPitch;
    }
}

// The rectangle of one opaque colour, clipped: the renderer's run fill of an opaque colour, row by row,
// without the call through the bitmap for each step (the corners of a nine-patch are many small steps).
void FillRect(const Surfaces_t& rkAt, const Clip_t& rkClip, Qe_Int64 iLeft, Qe_Int64 iTop, Qe_UInt uiWidth,
              Qe_UInt uiHeight, Vrel_ColorARGB32 clColor)
{
    Box_t kBox;
    if (!CutToClip(rkClip, iLeft, iTop, uiWidth, uiHeight, kBox))
    {
        return;
    }
    // The colour is converted once to the target's pixel word, then each clipped row is filled in
    // one call.
    const Qe_UInt px = Vrel_PixelRGB32_Access::PixelFromColorARGB32(clColor);
    const size_t uiCount = static_cast<size_t>(kBox.iX1 - kBox.iX0);
    Qe_UInt* puiOut = rkAt.puiTarget + static_cast<size_t>(kBox.iY0) * rkAt.uiTargetPitch + kBox.iX0;
    for (Qe_Int64 iY = kBox.iY0; iY < kBox.iY1; ++iY, puiOut += rkAt.uiTargetPitch)
    {
        Vrel_PixelMath::FillRun(puiOut, px, uiCount);
    }
}

// The visible pixels of the step's rows by their runs, clipped.
void PutRuns(const Surfaces_t& rkAt, const Clip_t& rkClip, const CGfxImageParts::RunTable_t& rkRuns,
             const CGfxImageParts::Step_t& rkStep, Qe_Int64 iDstX, Qe_Int64 iDstY)
{
    // The run table must list exactly the step's rows; any other table is not drawn.
    if (rkRuns.auiRowStart.size() != static_cast<size_t>(rkStep.uiHeight) + 1)
    {
        return;
    }
    const Qe_Int64 iTop = iDstY + rkStep.uiY;
    const Qe_Int64 iLeft = iDstX + rkStep.uiX;
    // With the step wholly inside the clip, no run needs cutting.
    if (iLeft >= rkClip.iX1 && iLeft + rkStep.uiWidth <= rkClip.iX2 && iTop >= rkClip.iY1 &&
        iTop + rkStep.uiHeight <= rkClip.iY2)
    {
        // Wholly within the clip (an icon drawn whole): every run as it is.
        const Qe_UInt* puiSrc = rkAt.puiColor + static_cast<size_t>(rkStep.uiY) * rkAt.uiColorPitch;
        const Qe_UByte* pubMask = rkAt.pubAlpha + static_cast<size_t>(rkStep.uiY) * rkAt.uiAlphaPitch;
        // Runs count from the part's left edge; the step's rectangle holds them all.
        Qe_UInt* puiDst = rkAt.puiTarget + static_cast<size_t>(iTop) * rkAt.uiTargetPitch + iLeft;
        const Qe_UInt* puiRowStart = rkRuns.auiRowStart.data();
        const CGfxImageParts::Run_t* pkRun = rkRuns.akRuns.data() + puiRowStart[0];
        for (Qe_UInt uiRow = 0; uiRow < rkStep.uiHeight; ++uiRow)
        {
            // Consecutive rows' runs lie one after another, so pkRun only moves forward; the row's
            // count comes from the two row starts.
            const CGfxImageParts::Run_t* pkEnd = pkRun + (puiRowStart[uiRow + 1] - puiRowStart[uiRow]);
            for (; pkRun != pkEnd; ++pkRun)
            {
                // Runs are measured from the part's left edge, the destination pointer from the
                // step's, hence the difference.
                PutRow(puiDst + (pkRun->uiX - rkStep.uiX), puiSrc + pkRun->uiX, pubMask + pkRun->uiX,
                       pkRun->uiWidth, pkRun->bOpaque);
            }
            puiSrc += rkAt.uiColorPitch;
            pubMask += rkAt.uiAlphaPitch;
            puiDst += rkAt.uiTargetPitch;
        }
        return;
    }
    // Only the rows inside the clip are walked; example: iTop = 7 and the clip's top at 10 start
    // at row 3.
    const Qe_Int64 iRowFirst = std::max<Qe_Int64>(0, rkClip.iY1 - iTop);
    const Qe_Int64 iRowEnd = std::min<Qe_Int64>(rkStep.uiHeight, rkClip.iY2 - iTop);
    for (Qe_Int64 iRow = iRowFirst; iRow < iRowEnd; ++iRow)
    {
        const size_t uiFromY = rkStep.uiY + static_cast<size_t>(iRow);
        const Qe_UInt* puiSrc = rkAt.puiColor + uiFromY * rkAt.uiColorPitch;
        const Qe_UByte* pubMask = rkAt.pubAlpha + uiFromY * rkAt.uiAlphaPitch;
        Qe_UInt* puiDst = rkAt.puiTarget + static_cast<size_t>(iTop + iRow) * rkAt.uiTargetPitch;
        for (Qe_UInt i = rkRuns.auiRowStart[iRow]; i < rkRuns.auiRowStart[iRow + 1]; ++i)
        {
            const CGfxImageParts::Run_t& rkRun = rkRuns.akRuns[i];
            const Qe_Int64 iRunX = iDstX + rkRun.uiX;
            // Each run is cut to the clip's columns on its own; a run wholly outside leaves iX1 <=
            // iX0 and is skipped.
            const Qe_Int64 iX0 = std::max(iRunX, rkClip.iX1);
            const Qe_Int64 iX1 = std::min(iRunX + rkRun.uiWidth, rkClip.iX2);
            if (iX1 > iX0)
            {
                const size_t uiFromX = rkRun.uiX + static_cast<size_t>(iX0 - iRunX);
                PutRow(puiDst + iX0, puiSrc + uiFromX, pubMask + uiFromX, static_cast<Qe_UInt>(iX1 - iX0),
                       rkRun.bOpaque);
            }
        }
    }
}
} // namespace

// Runs a plan from Find with the part's top-left corner at (iDstX, iDstY); the plan's bitmaps and
// the target are read as 32-bit colour and 8-bit alpha, as Find has checked.
void CGfxImageParts::Draw(Vrel_Bitmap* pkTarget, const Plan_t& rkPlan, Qe_Int iDstX, Qe_Int iDstY)
{
    Surfaces_t kAt;
    // The target pitch is in bytes; dividing by 4 gives pixels.
    kAt.puiTarget = static_cast<Qe_UInt*>(pkTarget->GetData());
    kAt.uiTargetPitch = pkTarget->GetPitch() / 4;
    // The part's top-left pixel.
    kAt.uiColorPitch = rkPlan.pkColor->GetPitch() / 4;
    kAt.uiAlphaPitch = rkPlan.pkAlpha->GetPitch();
    kAt.puiColor =
        static_cast<const Qe_UInt*>(rkPlan.pkColor->GetData()) + rkPlan.uiY * kAt.uiColorPitch + rkPlan.uiX;
    kAt.pubAlpha =
        static_cast<const Qe_UByte*>(rkPlan.pkAlpha->GetData()) + rkPlan.uiY * kAt.uiAlphaPitch + rkPlan.uiX;
    const Clip_t kClip = {pkTarget->GetClipMinX(), pkTarget->GetClipMinY(),
                          static_cast<Qe_Int64>(pkTarget->GetClipMaxX()) + 1,
                          static_cast<Qe_Int64>(pkTarget->GetClipMaxY()) + 1};
    for (Qe_UInt i = 0; i < rkPlan.uiStepCount; ++i)
    {
        const Step_t& rkStep = rkPlan.pkSteps[i];
        const Qe_Int64 iX = static_cast<Qe_Int64>(iDstX) + rkStep.uiX;
        const Qe_Int64 iY = static_cast<Qe_Int64>(iDstY) + rkStep.uiY;
        // A step wholly outside the clip costs nothing more than this test.
        if (iX >= kClip.iX2 || iY >= kClip.iY2 || iX + rkStep.uiWidth <= kClip.iX1 ||
            iY + rkStep.uiHeight <= kClip.iY1)
        {
            continue;
        }
        switch (rkStep.eKind)
        {
            // A fill needs no source pixels, only the step's colour.
            case STEP_FILL:
                FillRect(kAt, kClip, iX, iY, rkStep.uiWidth, rkStep.uiHeight, rkStep.clColor);
                break;
            case STEP_COPY:
            case STEP_BLEND:
                PutRect(kAt, kClip, rkStep.uiX, rkStep.uiY, rkStep.uiWidth, rkStep.uiHeight, iDstX, iDstY,
                        rkStep.eKind == STEP_COPY);
                break;
            case STEP_RUNS:
                // A plan without a run table cannot draw a runs step and leaves it out.
                if (rkPlan.pkRuns != nullptr)
                {
                    PutRuns(kAt, kClip, *rkPlan.pkRuns, rkStep, iDstX, iDstY);
                }
                break;
        }
    }
}

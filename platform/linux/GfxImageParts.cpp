#include "GfxImageParts.h"

#include "Vrel_Bitmap.h"
#include "Vrel_Screen.h"

#include <algorithm>

namespace
{
typedef CGfxImageParts::Step_t Step_t;

// Parts held per image; the least recently drawn one makes room for a new one.
const size_t cuiMaxPartsPerSlot = 32;
// Sizes and positions the stretched blit takes (it refuses anything from 32767 on).
const Qe_Int64 ciStretchLimit = 32767;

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

// A run of pixels of one class within a row: [uiStart, uiEnd).
struct Run_t
{
    Qe_UInt uiStart;
    Qe_UInt uiEnd;
    Class_t eClass;
    bool operator==(const Run_t& rkOther) const
    {
        return uiStart == rkOther.uiStart && uiEnd == rkOther.uiEnd && eClass == rkOther.eClass;
    }
};

void RowRuns(const Qe_UByte* pubAlpha, Qe_UInt uiWidth, std::vector<Run_t>& rakRuns)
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
    std::vector<Run_t> akBand;
    std::vector<Run_t> akRow;
    Qe_UInt uiBandStart = 0;
    for (Qe_UInt y = 0; y <= uiHeight; ++y)
    {
        if (y < uiHeight)
        {
            RowRuns(pubAlpha + static_cast<size_t>(y) * uiAlphaPitch, uiWidth, akRow);
            if (y != 0 && akRow == akBand)
            {
                continue;
            }
        }
        // The band of the rows before ends here.
        for (const Run_t& rkRun : akBand)
        {
            if (rkRun.eClass != CLASS_SKIP &&
                !Push(pkSteps, ruiCount, rkRun.uiStart, uiBandStart, rkRun.uiEnd - rkRun.uiStart, y - uiBandStart,
                      rkRun.eClass == CLASS_OPAQUE ? CGfxImageParts::STEP_COPY : CGfxImageParts::STEP_BLEND))
            {
                return false;
            }
        }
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
            const Qe_Bool bSameBand =
                y != 0 && eRow == eBand &&
                (eRow == CLASS_SKIP || eRow == CLASS_BLEND || (uiX0 == uiBandX0 && uiX1 == uiBandX1));
            if (bSameBand)
            {
                uiBandX0 = std::min(uiBandX0, uiX0);
                uiBandX1 = std::max(uiBandX1, uiX1);
                continue;
            }
        }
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

// One blend over the smallest rectangle holding every visible pixel (none when nothing is visible).
void PlanByBounds(const Qe_UByte* pubAlpha, Qe_UInt uiAlphaPitch, Qe_UInt uiWidth, Qe_UInt uiHeight,
                  Step_t* pkSteps, Qe_UInt& ruiCount)
{
    ruiCount = 0;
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
                uiY1 = y + 1;
            }
        }
    }
    if (uiX1 > uiX0)
    {
        Push(pkSteps, ruiCount, uiX0, uiY0, uiX1 - uiX0, uiY1 - uiY0, CGfxImageParts::STEP_BLEND);
    }
}

const Qe_UInt* ColorAt(const Vrel_Bitmap* pkBitmap, Qe_UInt uiX, Qe_UInt uiY)
{
    return reinterpret_cast<const Qe_UInt*>(static_cast<const Qe_UByte*>(pkBitmap->GetData()) +
                                            static_cast<size_t>(uiY) * pkBitmap->GetPitch()) +
           uiX;
}

const Qe_UByte* AlphaAt(const Vrel_Bitmap* pkBitmap, Qe_UInt uiX, Qe_UInt uiY)
{
    return static_cast<const Qe_UByte*>(pkBitmap->GetData()) + static_cast<size_t>(uiY) * pkBitmap->GetPitch() +
           uiX;
}

// A 32-bit colour bitmap and an 8-bit alpha plane whose pixels can be read in place.
Qe_Bool Readable(const Vrel_Bitmap* pkColor, const Vrel_Bitmap* pkAlpha)
{
    return pkColor != nullptr && pkAlpha != nullptr && pkColor->GetType() == Vrel::BM_RGB32 &&
           pkAlpha->GetType() == Vrel::BM_ALPHA8 && pkColor->GetData() != nullptr &&
           pkAlpha->GetData() != nullptr && pkColor->GetWidth() == pkAlpha->GetWidth() &&
           pkColor->GetHeight() == pkAlpha->GetHeight();
}
} // namespace

namespace GfxImageParts
{
void PlanSteps(const Qe_UByte* pubAlpha, Qe_UInt uiAlphaPitch, Qe_UInt uiWidth, Qe_UInt uiHeight,
               CGfxImageParts::Step_t* pkSteps, Qe_UInt& ruiCount)
{
    if (!PlanByRuns(pubAlpha, uiAlphaPitch, uiWidth, uiHeight, pkSteps, ruiCount) &&
        !PlanByRows(pubAlpha, uiAlphaPitch, uiWidth, uiHeight, pkSteps, ruiCount))
    {
        PlanByBounds(pubAlpha, uiAlphaPitch, uiWidth, uiHeight, pkSteps, ruiCount);
    }
}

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
} // namespace GfxImageParts

CGfxImageParts::CGfxImageParts(Qe_UInt uiPixelBudget)
    : m_akSlots(), m_uiPixelBudget(uiPixelBudget), m_uiCachedPixels(0), m_uiClock(0)
{
}

CGfxImageParts::~CGfxImageParts()
{
    Clear();
}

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

void CGfxImageParts::Clear()
{
    for (Slot_t& rkSlot : m_akSlots)
    {
        for (Part_t& rkPart : rkSlot.akParts)
        {
            DropCopy(rkPart);
        }
        rkSlot.akParts.clear();
    }
}

void CGfxImageParts::SetSlotImage(Qe_UInt uiSlot, Qe_Bool bDecoded)
{
    if (uiSlot >= m_akSlots.size())
    {
        if (!bDecoded)
        {
            return;
        }
        m_akSlots.resize(uiSlot + 1);
    }
    Slot_t& rkSlot = m_akSlots[uiSlot];
    for (Part_t& rkPart : rkSlot.akParts)
    {
        DropCopy(rkPart);
    }
    rkSlot.akParts.clear();
    rkSlot.bDecoded = bDecoded;
}

CGfxImageParts::Part_t* CGfxImageParts::Lookup(Slot_t& rkSlot, Qe_UInt uiSrcX, Qe_UInt uiSrcY,
                                               Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight, Qe_UInt uiDstWidth,
                                               Qe_UInt uiDstHeight, Qe_UInt uiFlags)
{
    for (Part_t& rkPart : rkSlot.akParts)
    {
        if (rkPart.uiSrcX == uiSrcX && rkPart.uiSrcY == uiSrcY && rkPart.uiSrcWidth == uiSrcWidth &&
            rkPart.uiSrcHeight == uiSrcHeight && rkPart.uiDstWidth == uiDstWidth &&
            rkPart.uiDstHeight == uiDstHeight && rkPart.uiFlags == uiFlags)
        {
            return &rkPart;
        }
    }
    return nullptr;
}

Qe_Bool CGfxImageParts::MakeRoom(Qe_UInt uiPixels)
{
    if (uiPixels > m_uiPixelBudget)
    {
        return false;
    }
    while (m_uiCachedPixels + uiPixels > m_uiPixelBudget)
    {
        Part_t* pkOldest = nullptr;
        for (Slot_t& rkSlot : m_akSlots)
        {
            for (Part_t& rkPart : rkSlot.akParts)
            {
                if (rkPart.pkColor != nullptr && (pkOldest == nullptr || rkPart.uiLastUse < pkOldest->uiLastUse))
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
        pkOldest->bSeenOnly = true;
        pkOldest->uiStepCount = 0;
    }
    return true;
}

Qe_Bool CGfxImageParts::Find(Qe_UInt uiSlot, Vrel_Bitmap* pkColor, Vrel_Bitmap* pkAlpha, Qe_UInt uiSrcX,
                             Qe_UInt uiSrcY, Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight, Qe_UInt uiDstWidth,
                             Qe_UInt uiDstHeight, Qe_UInt uiFlags, const Vrel_Bitmap* pkTarget,
                             Vrel_Screen* pkScreen, Plan_t& rkPlan)
{
    if (uiSlot >= m_akSlots.size() || !m_akSlots[uiSlot].bDecoded || pkTarget == nullptr ||
        pkTarget->GetType() != Vrel::BM_RGB32 || !Readable(pkColor, pkAlpha) ||
        (uiFlags & ~static_cast<Qe_UInt>(Vrel_Bitmap::BLIT_BILINEAR)) != 0 || uiSrcWidth == 0 ||
        uiSrcHeight == 0 || uiDstWidth == 0 || uiDstHeight == 0 ||
        static_cast<Qe_UInt64>(uiSrcX) + uiSrcWidth > pkColor->GetWidth() ||
        static_cast<Qe_UInt64>(uiSrcY) + uiSrcHeight > pkColor->GetHeight())
    {
        return false;
    }
    const Qe_Bool bStretched = uiDstWidth != uiSrcWidth || uiDstHeight != uiSrcHeight;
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
    Slot_t& rkSlot = m_akSlots[uiSlot];
    Part_t* pkPart =
        Lookup(rkSlot, uiSrcX, uiSrcY, uiSrcWidth, uiSrcHeight, uiDstWidth, uiDstHeight, uiFlags);
    if (pkPart == nullptr)
    {
        if (rkSlot.akParts.size() == cuiMaxPartsPerSlot)
        {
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
        const Qe_UInt* puiColor = ColorAt(pkColor, uiSrcX, uiSrcY);
        const Qe_UInt uiColorPitch = pkColor->GetPitch() / 4;
        const Qe_UByte* pubAlpha = AlphaAt(pkAlpha, uiSrcX, uiSrcY);
        Vrel_ColorARGB32 clColor = 0;
        if (bStretched && GfxImageParts::IsOneOpaqueColor(puiColor, uiColorPitch, pubAlpha, pkAlpha->GetPitch(),
                                                          uiSrcWidth, uiSrcHeight, clColor))
        {
            kPart.akSteps[0] = {0, 0, uiDstWidth, uiDstHeight, STEP_FILL, clColor};
            kPart.uiStepCount = 1;
        }
        else if (bStretched)
        {
            kPart.bSeenOnly = true;
        }
        else
        {
            GfxImageParts::PlanSteps(pubAlpha, pkAlpha->GetPitch(), uiSrcWidth, uiSrcHeight, kPart.akSteps,
                                     kPart.uiStepCount);
        }
        rkSlot.akParts.push_back(kPart);
        pkPart = &rkSlot.akParts.back();
    }
    else if (pkPart->bSeenOnly && pkScreen != nullptr && MakeRoom(uiDstWidth * uiDstHeight))
    {
        // The second draw at this size: the part is stretched once into a copy of its own.
        Vrel_Bitmap* pkCopy = pkScreen->CreateBitmap(Vrel::BM_RGB32, uiDstWidth, uiDstHeight, Vrel::BBT_VREL, nullptr);
        Vrel_Bitmap* pkCopyAlpha =
            pkScreen->CreateBitmap(Vrel::BM_ALPHA8, uiDstWidth, uiDstHeight, Vrel::BBT_VREL, nullptr);
        if (Readable(pkCopy, pkCopyAlpha))
        {
            pkCopy->StretchBlit(pkColor, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight, 0, 0,
                                uiFlags, 255, 0);
            pkCopyAlpha->StretchBlit(pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight,
                                     0, 0, uiFlags, 255, 0);
            pkPart->pkColor = pkCopy;
            pkPart->pkAlpha = pkCopyAlpha;
            m_uiCachedPixels += uiDstWidth * uiDstHeight;
            pkPart->bSeenOnly = false;
            GfxImageParts::PlanSteps(AlphaAt(pkCopyAlpha, 0, 0), pkCopyAlpha->GetPitch(), uiDstWidth, uiDstHeight,
                                     pkPart->akSteps, pkPart->uiStepCount);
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
    pkPart->uiLastUse = ++m_uiClock;
    if (pkPart->bSeenOnly)
    {
        return false;
    }
    const Qe_Bool bOwnCopy = pkPart->pkColor != nullptr;
    rkPlan.pkColor = bOwnCopy ? pkPart->pkColor : pkColor;
    rkPlan.pkAlpha = bOwnCopy ? pkPart->pkAlpha : pkAlpha;
    rkPlan.uiX = bOwnCopy ? 0 : uiSrcX;
    rkPlan.uiY = bOwnCopy ? 0 : uiSrcY;
    rkPlan.pkSteps = pkPart->akSteps;
    rkPlan.uiStepCount = pkPart->uiStepCount;
    return true;
}

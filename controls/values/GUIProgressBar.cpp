/*
 * Draws a progress bar: a background image stretched over the whole control, then, inside a bar
 * rectangle that clips everything drawn in it, either a fill sized by the range's level or, for
 * the activity type, a sliding block. The fill is a plain colour when there is no foreground
 * image; otherwise the image is copied, stretched as a nine-patch or tiled. The bar rectangle is
 * kept relative to the control and follows the control's size changes. The type and loop mode
 * together choose the drawing path and how stepping wraps. SetTypeOfProgressBar registers the
 * timer callback that steps an activity bar, and ReadFromStream calls it after loading; each image
 * ID holds one resource request, released by DeInit.
 */
#include "controls/values/GUIProgressBar.h"

#include "core/GUIComponentManager.h"
#include "streaming/GUIFactory.h"
#include "streaming/GUIProperties.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"
#include "controls/GUIVisibleSteps.h"
#include "core/GfxWrap.h"

#include <cmath>

namespace
{
// Starting value of the foreground colour property, used for the plain fill drawn when no
// foreground image is set.
const Qe_UInt cuiDefaultForegroundColor = 0xFF1177FF;

// Coordinates and sizes of the sliding activity block are rounded to whole pixels (half up, also
// left of the screen, where the wrapped copy starts).
Qe_Value Round(Qe_Value vValue)
{
    // Example: -2.5 becomes -2 and 2.5 becomes 3, while -2.7 becomes -3, where a plain cast would
    // truncate it to -2.
    return std::floor(vValue + 0.5f);
}

// Half the image's size less one pixel, so that only the middle of the image stretches.
Qe_UInt HalfBorder(Qe_UInt uiSize)
{
    // Example: a 20 px image gives 9, leaving a 2 px middle to stretch; sizes 0 and 1 give 0
    // instead of letting 0 - 1 wrap to the largest unsigned value.
    const Qe_UInt uiHalf = uiSize / 2;
    return uiHalf == 0 ? 0 : uiHalf - 1;
}
} // namespace

ImageResource_t CGUIProgressBar::StandardImage(const ImageResource_t& eImage)
{
    // The standard image is used only while the global property GUI_PROP_USE_STANDARD_IMAGES is
    // set; otherwise DUMMY_IMAGE, so the foreground falls back to the colour fill.
    return CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES)
               ? eImage
               : DUMMY_IMAGE;
}

CGUIProgressBar::CGUIProgressBar() : CGUIAbstractBar(), CGUIColorPropertyObserver()
{
    Init(StandardImage(IMG_STDCTRL_PROGRESS_H), StandardImage(IMG_STDCTRL_PROGRESS_BG));
}

CGUIProgressBar::CGUIProgressBar(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                 const Qe_Value& vWidth, const Qe_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver()
{
    Init(StandardImage(IMG_STDCTRL_PROGRESS_H), StandardImage(IMG_STDCTRL_PROGRESS_BG));
}

CGUIProgressBar::CGUIProgressBar(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, kRect, eID), CGUIColorPropertyObserver()
{
    Init(StandardImage(IMG_STDCTRL_PROGRESS_H), StandardImage(IMG_STDCTRL_PROGRESS_BG));
}

CGUIProgressBar::CGUIProgressBar(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                 const Qe_Value& vWidth, const Qe_Value& vHeight, const ImageResource_t& eBackground,
                                 const ImageResource_t& eForeground, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver()
{
    // Init takes the foreground first, while this constructor takes the background first.
    Init(eForeground, eBackground);
}

CGUIProgressBar::CGUIProgressBar(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                 const ImageResource_t& eBackground, const ImageResource_t& eForeground,
                                 const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, kRect, eID), CGUIColorPropertyObserver()
{
    Init(eForeground, eBackground);
}

// The bar part (range and value) comes from the source; the observer part is not copied as an
// observer, the copy takes the source's current colour as a fixed one.
CGUIProgressBar::CGUIProgressBar(const CGUIProgressBar& kOther)
    : CGUIAbstractBar(kOther), CGUIColorPropertyObserver()
{
    // InitMembers must run first: it adds the colour property that CopyProgressAttributes then
    // sets, and gives both image IDs a defined DUMMY_IMAGE for SetImages to compare against, so
    // the source's images get requested.
    InitMembers();
    CopyProgressAttributes(kOther);
}

CGUIProgressBar& CGUIProgressBar::operator=(const CGUIProgressBar& kOther)
{
    if (this != &kOther)
    {
        // Assignment skips InitMembers because the colour property already exists, and SetImages
        // frees this bar's own images only where they differ from the source's.
        CGUIAbstractBar::operator=(kOther);
        CopyProgressAttributes(kOther);
    }
    return *this;
}

CGUIProgressBar::~CGUIProgressBar()
{
    DeInit();
}

void CGUIProgressBar::InitMembers()
{
    SetFocussable(false);
    m_eImageBackground = DUMMY_IMAGE;
    m_eImageForeground = DUMMY_IMAGE;
    m_eStyle = CGUICommonEnums::OR_HORIZONTAL;
    m_eLoopMode = LM_FILL_UP;
    m_eProgressBarType = PBT_PROGRESSBAR_TYPE_NORMAL;
    m_vBarX = 0.0f;
    m_vBarY = 0.0f;
    // The bar starts at offset (0, 0) covering the whole control.
    m_vBarWidth = GetWidth();
    m_vBarHeight = GetHeight();
    m_bLoopDirection = true;
    AddColorProperty(INDEX_FOREGROUNDCOLOR, false, cuiDefaultForegroundColor, DUMMY_PROPERTY);
    m_kNinePatch = CGUINinePatch(0, 0, 0, 0);
    SetXMLTag("GUIProgressBar");
}

void CGUIProgressBar::Init(const ImageResource_t& eForeground, const ImageResource_t& eBackground)
{
    InitMembers();
    // The default range is 0 to 100 with value 0; the qualified call uses the base's SetRange.
    CGUIAbstractBar::SetRange(0, 100);
    SetValue(CGUIValue(static_cast<Qe_Int>(0)));
    // InitMembers left both IDs at DUMMY_IMAGE, so only images other than DUMMY_IMAGE are
    // requested here.
    SetImages(eForeground, eBackground);
}

void CGUIProgressBar::CopyProgressAttributes(const CGUIProgressBar& kOther)
{
    SetImages(kOther.m_eImageForeground, kOther.m_eImageBackground);
    m_eLoopMode = kOther.m_eLoopMode;
    m_eStyle = kOther.m_eStyle;
    m_vBarX = kOther.m_vBarX;
    m_vBarY = kOther.m_vBarY;
    m_vBarWidth = kOther.m_vBarWidth;
    m_vBarHeight = kOther.m_vBarHeight;
    m_kNinePatch = kOther.m_kNinePatch;
    // The colour is copied as a fixed value taken from the source's current colour.
    SetColorProperty(INDEX_FOREGROUNDCOLOR, kOther.GetForegroundColor());
    // SetTypeOfProgressBar re-registers the timer for an activity bar and resets the loop
    // direction to true, so the source's direction is copied only after it.
    SetTypeOfProgressBar(kOther.m_eProgressBarType);
    m_bLoopDirection = kOther.m_bLoopDirection;
}

void CGUIProgressBar::SetImages(const ImageResource_t& eForeground, const ImageResource_t& eBackground)
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    // Unchanged IDs are skipped, so setting the same image again keeps its single request instead
    // of freeing and re-requesting it.
    if (eForeground != m_eImageForeground)
    {
        rkResources.FreeImageResource(m_eImageForeground);
        m_eImageForeground = eForeground;
        rkResources.RequestImageResource(m_eImageForeground);
    }
    if (eBackground != m_eImageBackground)
    {
        rkResources.FreeImageResource(m_eImageBackground);
        m_eImageBackground = eBackground;
        rkResources.RequestImageResource(m_eImageBackground);
    }
}

void CGUIProgressBar::DeInit()
{
    // With the callback removed, a destroyed or reloaded bar gets no further DoAnimate calls.
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    rkResources.FreeImageResource(m_eImageForeground);
    rkResources.FreeImageResource(m_eImageBackground);
    m_eImageForeground = DUMMY_IMAGE;
    m_eImageBackground = DUMMY_IMAGE;
}

void CGUIProgressBar::SetTypeOfProgressBar(const ProgressBarType_t& eType)
{
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    // Removed on every call, so a switch to another type stops the animation, and a repeated call
    // removes the old registration before adding a new one.
    rkTimer.RemoveAnimationCallback(this);
    m_eProgressBarType = eType;
    if (eType == PBT_PROGRESSBAR_TYPE_ACTIVITY)
    {
        m_bLoopDirection = true;
        // With an interval of zero the activity bar gets no timer and moves only through Increase
        // or Decrease.
        if (m_uiAnimationInterval != 0)
        {
            rkTimer.AddAnimationCallback(m_uiAnimationInterval, this);
        }
    }
}

void CGUIProgressBar::SetVertical(const Qe_Bool& bVertical)
{
    m_eStyle = bVertical ? CGUICommonEnums::OR_VERTICAL : CGUICommonEnums::OR_HORIZONTAL;
}

void CGUIProgressBar::SetFullRangeSize(const Qe_Value& vSize)
{
    if (!std::isfinite(vSize))
    {
        return;
    }
    // Only the length along the style's axis changes; the bar is clamped to the control and
    // centred. Example: control height 100 and size 60 give bar height 60 at Y 20; size 150 gives
    // height 100 at Y 0. Unlike the position setters, this one requests no redraw.
    if (m_eStyle == CGUICommonEnums::OR_VERTICAL)
    {
        m_vBarHeight = vSize < GetHeight() ? vSize : GetHeight();
        m_vBarY = (GetHeight() - m_vBarHeight) * 0.5f;
    }
    else
    {
        m_vBarWidth = vSize < GetWidth() ? vSize : GetWidth();
        m_vBarX = (GetWidth() - m_vBarWidth) * 0.5f;
    }
}

void CGUIProgressBar::SetBarXPos(const Qe_Value& vX)
{
    if (!std::isfinite(vX))
    {
        return;
    }
    // A redraw is requested only on a real change.
    if (vX != m_vBarX)
    {
        m_vBarX = vX;
        InvalidateArea();
    }
}

void CGUIProgressBar::SetBarYPos(const Qe_Value& vY)
{
    if (!std::isfinite(vY))
    {
        return;
    }
    if (vY != m_vBarY)
    {
        m_vBarY = vY;
        InvalidateArea();
    }
}

void CGUIProgressBar::SetBarWidth(const Qe_Value& vWidth)
{
    if (!std::isfinite(vWidth))
    {
        return;
    }
    if (vWidth != m_vBarWidth)
    {
        m_vBarWidth = vWidth;
        InvalidateArea();
    }
}

void CGUIProgressBar::SetBarHeight(const Qe_Value& vHeight)
{
    if (!std::isfinite(vHeight))
    {
        return;
    }
    if (vHeight != m_vBarHeight)
    {
        m_vBarHeight = vHeight;
        InvalidateArea();
    }
}

void CGUIProgressBar::SetWidth(const Qe_Value& vWidth)
{
    // The delta is taken before the base call, while GetWidth still returns the old width, so the
    // margins around the bar stay the same. Example: a control 200 wide with a bar 180 wide,
    // resized to 250, leaves the bar 230 wide; the bar's position is unchanged.
    m_vBarWidth += vWidth - GetWidth();
    CGUIAbstractBar::SetWidth(vWidth);
}

void CGUIProgressBar::SetHeight(const Qe_Value& vHeight)
{
    m_vBarHeight += vHeight - GetHeight();
    CGUIAbstractBar::SetHeight(vHeight);
}

Qe_Bool CGUIProgressBar::IncrementValue(const Qe_Bool& bUp)
{
    // 64-bit arithmetic keeps value plus or minus step from overflowing Qe_Int before the clamp
    // below.
    const Qe_Int64 iStep = m_kRange.GetStepSize();
    const Qe_Int64 iMin = m_kRange.GetMinValue();
    const Qe_Int64 iMax = m_kRange.GetMaxValue();
    Qe_Int64 iValue = m_kRange.GetValue() + (bUp ? iStep : -iStep);
    if (m_eProgressBarType == PBT_PROGRESSBAR_TYPE_ACTIVITY)
    {
        switch (m_eLoopMode)
        {
            case LM_REVERTLOOP_MODE:
                // The direction flips when a step lands exactly on a bound. Example: range 0 to
                // 100, step 10: from 90 up to 100 flips the direction, and the next Increase goes
                // back to 90.
                if (iValue == iMax || iValue == iMin)
                {
                    m_bLoopDirection = !m_bLoopDirection;
                }
                break;
            case LM_LOOP_MODE:
                // Landing exactly on a bound jumps to the other bound, so the bound itself is
                // never shown: with 0 to 100 and step 10, 90 goes to 0.
                if (iValue == iMax)
                {
                    iValue = iMin;
                }
                else if (iValue == iMin)
                {
                    iValue = iMax;
                }
                break;
            case LM_FILL_UP:
            case LM_FILL_UP_TILE:
                // Only stepping past a bound wraps, so the full bar at 100 is shown for one step
                // before 110 wraps to 0.
                if (iValue > iMax)
                {
                    iValue = iMin;
                }
                else if (iValue < iMin)
                {
                    iValue = iMax;
                }
                break;
        }
    }
    // The range clamps; a sum beyond the integer range is clamped here first.
    iValue = iValue < iMin ? iMin : (iValue > iMax ? iMax : iValue);
    SetValue(CGUIValue(static_cast<Qe_Int>(iValue)));
    // Reports true even when the clamp left the value unchanged.
    return true;
}

Qe_Bool CGUIProgressBar::Increase()
{
    // The loop direction decides which way Increase moves; in the revert loop mode it alternates
    // at the bounds.
    return IncrementValue(m_bLoopDirection);
}

Qe_Bool CGUIProgressBar::Decrease()
{
    return IncrementValue(!m_bLoopDirection);
}

void CGUIProgressBar::DoAnimate(const Qe_Value& vTimes)
{
    if (m_eProgressBarType == PBT_PROGRESSBAR_TYPE_ACTIVITY)
    {
        // Each tick moves an activity bar by exactly one step; vTimes is not used on this path.
        Increase();
    }
    else
    {
        CGUIAbstractBar::DoAnimate(vTimes);
    }
}

Qe_Bool CGUIProgressBar::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // The background image's size sets the nine-patch borders, which stretch the image only along
    // the bar's axis: in a horizontal bar, a 20 px wide image keeps 9 px unstretched at each end.
    const Qe_UInt uiImageWidth = rkGfx.GetImgWidth(m_eImageBackground);
    const Qe_UInt uiImageHeight = rkGfx.GetImgHeight(m_eImageBackground);
    CGUINinePatch kBackground;
    if (m_eStyle == CGUICommonEnums::OR_VERTICAL)
    {
        kBackground.Assign(HalfBorder(uiImageHeight), HalfBorder(uiImageHeight), 0, 0);
    }
    else
    {
        kBackground.Assign(0, 0, HalfBorder(uiImageWidth), HalfBorder(uiImageWidth));
    }
    rkGfx.BlitImgNinePatch(m_eImageBackground, GetAbsRect(), kBackground, 255);

    CGUIRect kSavedClip;
    rkGfx.GetCliprect(kSavedClip);
    // The bar rectangle in absolute coordinates, intersected with the current clip, so drawing
    // stays inside both; the old clip is restored after drawing.
    CGUIRect kClip(GetAbsXPos() + m_vBarX, GetAbsYPos() + m_vBarY, GetAbsXPos() + m_vBarX + m_vBarWidth,
                   GetAbsYPos() + m_vBarY + m_vBarHeight);
    kClip.InterSect(kSavedClip);
    rkGfx.SetCliprect(kClip);
    // Normal bars and the two fill-up activity modes draw the level as a fill. A missing
    // foreground image also forces the fill, so only the loop and revert-loop activity modes with
    // an image draw the sliding block.
    const Qe_Bool bFilling = m_eProgressBarType == PBT_PROGRESSBAR_TYPE_NORMAL ||
                             (m_eProgressBarType == PBT_PROGRESSBAR_TYPE_ACTIVITY &&
                              (m_eLoopMode == LM_FILL_UP || m_eLoopMode == LM_FILL_UP_TILE));
    if (m_eImageForeground == DUMMY_IMAGE || bFilling)
    {
        DrawTypeNormalBar();
    }
    else
    {
        DrawTypeActivityBar();
    }
    rkGfx.SetCliprect(kSavedClip);
    return true;
}

void CGUIProgressBar::DrawTypeNormalBar()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // The fill length is the bar length times the level. Example: width 200 and level 0.25 give a
    // 50 px fill; with BASE_AT_MAXIMUM it starts at 150, so it grows from the right or bottom end.
    const Qe_Value vLevel = m_kRange.GetLevel();
    const Qe_Bool bFromEnd = m_kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM;
    Qe_Value vX = GetAbsXPos() + m_vBarX;
    Qe_Value vY = GetAbsYPos() + m_vBarY;
    Qe_Value vWidth = m_vBarWidth;
    Qe_Value vHeight = m_vBarHeight;
    if (m_eStyle == CGUICommonEnums::OR_VERTICAL)
    {
        vHeight = m_vBarHeight * vLevel;
        if (bFromEnd)
        {
            vY += m_vBarHeight - vHeight;
        }
    }
    else
    {
        vWidth = m_vBarWidth * vLevel;
        if (bFromEnd)
        {
            vX += m_vBarWidth - vWidth;
        }
    }
    const CGUIRect kFilled(vX, vY, vX + vWidth, vY + vHeight);
    if (m_eImageForeground == DUMMY_IMAGE)
    {
        rkGfx.SetForegroundColor(GetForegroundColor());
        rkGfx.FilledRect(kFilled);
        return;
    }
    const Qe_UInt uiImageWidth = rkGfx.GetImgWidth(m_eImageForeground);
    const Qe_UInt uiImageHeight = rkGfx.GetImgHeight(m_eImageForeground);
    if (m_eLoopMode == LM_FILL_UP)
    {
        // When the bar fits inside the image, the fill shows the image's own pixels unscaled,
        // cropped to the fill size, taken from the image's far end when filling from the end.
        // Example: an image 200 wide with a 50 px fill from the end gives source x 150, width 50.
        if (m_vBarWidth <= static_cast<Qe_Value>(uiImageWidth) && m_vBarHeight <= static_cast<Qe_Value>(uiImageHeight))
        {
            // A bar of negative size has no source rectangle: it shows nothing.
            if (!(vWidth >= 0.0f) || !(vHeight >= 0.0f))
            {
                return;
            }
            const Qe_UInt uiSrcWidth = static_cast<Qe_UInt>(vWidth);
            const Qe_UInt uiSrcHeight = static_cast<Qe_UInt>(vHeight);
            const Qe_UInt uiSrcX = bFromEnd ? static_cast<Qe_UInt>(static_cast<Qe_Value>(uiImageWidth) - vWidth) : 0;
            const Qe_UInt uiSrcY = bFromEnd ? static_cast<Qe_UInt>(static_cast<Qe_Value>(uiImageHeight) - vHeight) : 0;
            rkGfx.BlitImgExt(m_eImageForeground, uiSrcX, uiSrcY, uiSrcWidth, uiSrcHeight, vX, vY,
                             static_cast<Qe_Value>(uiSrcWidth), static_cast<Qe_Value>(uiSrcHeight), 255);
        }
        else
        {
            // When the bar is larger than the image, the image is stretched into the fill
            // rectangle with the stored nine-patch.
            rkGfx.BlitImgNinePatch(m_eImageForeground, kFilled, m_kNinePatch, 255);
        }
    }
    else if (m_eLoopMode == LM_FILL_UP_TILE)
    {
        CGUIRect kSavedClip;
        rkGfx.GetCliprect(kSavedClip);
        // The clip is narrowed to the filled part, so the last tile is cut off at the fill's end.
        CGUIRect kClip = kFilled;
        kClip.InterSect(kSavedClip);
        rkGfx.SetCliprect(kClip);
        // Only the tiles in the clip, counted in whole tiles: a huge bar with a small tile costs no more
        // than the screen.
        rkGfx.GetCliprect(kClip);
        const Qe_Bool bVertical = m_eStyle == CGUICommonEnums::OR_VERTICAL;
        // The tile step is the image's length along the axis; a size of zero draws nothing,
        // because of the vTile > 0 test.
        const Qe_Value vTile = static_cast<Qe_Value>(bVertical ? uiImageHeight : uiImageWidth);
        const Qe_Value vLength = bVertical ? vHeight : vWidth;
        const Qe_Value vStart = bVertical ? vY : vX;
        double dLow = 0.0;
        double dHigh = 0.0;
        Qe_Int64 iFirst = 0;
        Qe_Int64 iEnd = 0;
        // A tile starts at every whole tile up to the fill's end, that one included.
        if (vTile > 0.0f && VisibleSteps::ClipSpan(kClip, !bVertical, 0.0, dLow, dHigh) &&
            VisibleSteps::Range(vStart, vTile, vTile, dLow, dHigh, 0, VisibleSteps::Count(vLength, vTile) + 2,
                                iFirst, iEnd))
        {
            // Offsets are whole tiles, exact in double precision also far from the fill's start.
            double dOffset = static_cast<double>(iFirst) * vTile;
            // The loop also stops once the offset passes the fill length.
            for (Qe_Int64 i = iFirst; i < iEnd && dOffset <= vLength; ++i, dOffset += vTile)
            {
                const Qe_Value vPos = static_cast<Qe_Value>(vStart + dOffset);
                if (bVertical)
                {
                    rkGfx.BlitImgExt(m_eImageForeground, vX, vPos, vWidth, vTile, true, 255);
                }
                else
                {
                    rkGfx.BlitImgExt(m_eImageForeground, vPos, vY, vTile, vHeight, true, 255);
                }
            }
        }
        rkGfx.SetCliprect(kSavedClip);
    }
}

void CGUIProgressBar::DrawTypeActivityBar()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const Qe_Value vLevel = m_kRange.GetLevel();
    const Qe_Bool bFromEnd = m_kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM;
    // The block is the bar size rounded, so it is exactly one bar long.
    const Qe_Value vWidth = Round(m_vBarWidth);
    const Qe_Value vHeight = Round(m_vBarHeight);
    if (m_eStyle == CGUICommonEnums::OR_HORIZONTAL)
    {
        const Qe_Value vPlace = bFromEnd ? 1.0f - vLevel : vLevel;
        // The block starts at the level's place inside the bar, and a copy one bar length before
        // it fills the rest, so with the clip the seam moves with the level. Example: a bar at X
        // 10, 100 wide, level 0.3: block at 40, copy at -60, showing 10 to 40 from the copy and 40
        // to 110 from the block.
        const Qe_Value vX = Round(GetAbsXPos() + m_vBarX + vPlace * m_vBarWidth);
        const Qe_Value vY = Round(GetAbsYPos() + m_vBarY);
        rkGfx.BlitImgNinePatch(m_eImageForeground, CGUIRect(vX, vY, vX + vWidth, vY + vHeight), m_kNinePatch, 255);
        const Qe_Value vBefore = Round(vX - m_vBarWidth);
        rkGfx.BlitImgNinePatch(m_eImageForeground, CGUIRect(vBefore, vY, vBefore + vWidth, vY + vHeight),
                               m_kNinePatch, 255);
    }
    else if (m_eStyle == CGUICommonEnums::OR_VERTICAL)
    {
        // Vertically the place is 1 - level, so the seam rises as the value grows; with
        // BASE_AT_MAXIMUM it descends.
        const Qe_Value vPlace = bFromEnd ? vLevel : 1.0f - vLevel;
        const Qe_Value vX = Round(GetAbsXPos() + m_vBarX);
        const Qe_Value vY = Round(GetAbsYPos() + m_vBarY + vPlace * m_vBarHeight);
        rkGfx.BlitImgNinePatch(m_eImageForeground, CGUIRect(vX, vY, vX + vWidth, vY + vHeight), m_kNinePatch, 255);
        const Qe_Value vBefore = Round(vY - m_vBarHeight);
        rkGfx.BlitImgNinePatch(m_eImageForeground, CGUIRect(vX, vBefore, vX + vWidth, vBefore + vHeight),
                               m_kNinePatch, 255);
    }
}

void CGUIProgressBar::ReadOwnAttributes(const Qe_Bool& bVersion7, ImageResource_t& reBackground,
                                        ImageResource_t& reForeground)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // From version 7 on, the own attributes begin with the orientation and end with the foreground
    // colour; older files hold a DrawVertical flag in the colour's place. The order must match
    // WriteToStream.
    if (bVersion7)
    {
        m_eStyle = static_cast<CGUICommonEnums::Orientation_t>(rkReader.ReadUInt("Orientation"));
    }
    m_vBarX = rkReader.ReadFloat("BarX");
    m_vBarY = rkReader.ReadFloat("BarY");
    m_vBarWidth = rkReader.ReadFloat("BarWidth");
    m_vBarHeight = rkReader.ReadFloat("BarHeight");
    m_eProgressBarType = static_cast<ProgressBarType_t>(rkReader.ReadInt("ProgressBarType"));
    m_eLoopMode = static_cast<LoopMode_t>(rkReader.ReadInt("LoopMode"));
    // The image IDs go to the caller rather than to the members, so ReadFromStream can pass them
    // to SetImages after DeInit has cleared the old ones.
    reBackground = rkReader.ReadImageID("ImageBackground");
    reForeground = rkReader.ReadImageID("ImageForeground");
    m_kNinePatch.ReadFromStream();
    if (bVersion7)
    {
        SetColorProperty(INDEX_FOREGROUNDCOLOR, rkReader.ReadColor("ForegroundColor"));
    }
    else
    {
        SetVertical(rkReader.ReadBool("DrawVertical"));
    }
}

void CGUIProgressBar::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // DeInit frees the held images, stops the animation and leaves both IDs at DUMMY_IMAGE, so the
    // SetImages call below requests the images just read.
    DeInit();
    const Qe_UInt uiVersion = ReadStreamingHeader(PROGRESS_BAR_CLASS_VERSION, PROGRESS_BAR_MIN_CLASS_VERSION);
    ImageResource_t eBackground = DUMMY_IMAGE;
    ImageResource_t eForeground = DUMMY_IMAGE;
    // Version 5 files store the own attributes before the base bar's, without comment tags.
    if (uiVersion == 5)
    {
        ReadOwnAttributes(false, eBackground, eForeground);
        CGUIAbstractBar::ReadFromStream();
    }
    else
    {
        CGUIAbstractBar::ReadFromStream();
        rkReader.DeleteCommentTag("GUIProgressBar");
        ReadOwnAttributes(uiVersion >= 7, eBackground, eForeground);
        rkReader.DeleteCommentTag("/GUIProgressBar");
    }
    SetImages(eForeground, eBackground);
    // Re-registers the animation timer for a loaded activity bar and resets its loop direction.
    SetTypeOfProgressBar(m_eProgressBarType);
}

void CGUIProgressBar::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_PROGRESSBAR, PROGRESS_BAR_CLASS_VERSION);
    // The base bar is written first, then the own attributes inside comment tags, in the order the
    // reader's version-7 branch reads them.
    CGUIAbstractBar::WriteToStream(false);
    rkWriter.WriteCommentTag("GUIProgressBar");
    rkWriter.WriteUInt(static_cast<Qe_UInt>(m_eStyle), "Orientation");
    rkWriter.WriteFloat(m_vBarX, "BarX");
    rkWriter.WriteFloat(m_vBarY, "BarY");
    rkWriter.WriteFloat(m_vBarWidth, "BarWidth");
    rkWriter.WriteFloat(m_vBarHeight, "BarHeight");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eProgressBarType), "ProgressBarType");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eLoopMode), "LoopMode");
    rkWriter.WriteImageID(m_eImageBackground, "ImageBackground");
    rkWriter.WriteImageID(m_eImageForeground, "ImageForeground");
    m_kNinePatch.WriteToStream();
    // The colour property's current value is written as a plain colour.
    rkWriter.WriteColor(GetColorProperty(INDEX_FOREGROUNDCOLOR), "ForegroundColor");
    rkWriter.WriteCommentTag("/GUIProgressBar");
    WriteStreamingFooter(bWriteClassID);
}

/*
 * Implements a two-handle range slider: the bar's own range holds the lower value and m_kRange2
 * the upper one, and both share the bar's bounds and step. Input runs from DoButtonDown, which
 * picks the grabbed part, through DoDrag and DoDragEnd, which move the handle rectangles via
 * MoveHandle, into CalculateValues, which turns pixel positions back into values. Value,
 * orientation, margin and size setters go the other way through CalculateHandle. m_bSelfUpdate
 * stops that reverse step while values come from the handles. DoDraw rebuilds m_kRangeRect on
 * every draw, and DoButtonDown hit-tests the middle part against it.
 */
#include "controls/values/GUIRangeSlider.h"

#include "core/GUIComponentManager.h"
#include "streaming/GUIFactory.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUIValue.h"
#include "core/GfxWrap.h"

#include <cmath>

namespace
{
// A value computed from a handle position, truncated towards zero and kept inside the range (a
// position outside the track cannot overflow the conversion).
Qe_Int TruncateToRange(double dValue, const CGUIRange& rkRange)
{
    // The negated test also sends NaN to the minimum. With range 0..100: -3.7 gives 0, 42.9 gives
    // 42, and 150 gives 100.
    if (!(dValue >= rkRange.GetMinValue()))
    {
        return rkRange.GetMinValue();
    }
    if (dValue > rkRange.GetMaxValue())
    {
        return rkRange.GetMaxValue();
    }
    return static_cast<Qe_Int>(dValue);
}
} // namespace

CGUIRangeSlider::CGUIRangeSlider() : CGUIAbstractBar()
{
    Init();
}

CGUIRangeSlider::CGUIRangeSlider(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                 const Qe_Value& vWidth, const Qe_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init();
}

CGUIRangeSlider::~CGUIRangeSlider()
{
    DeInit();
}

// Sets defaults without placing the handles; handle rectangles get their real size only from
// CalculateImageSizes.
void CGUIRangeSlider::Init()
{
    m_eOrientation = CGUICommonEnums::OR_HORIZONTAL;
    m_eBackground = DUMMY_IMAGE;
    m_eRange = DUMMY_IMAGE;
    m_eHandle = DUMMY_IMAGE;
    m_vMarginX = 0.0f;
    m_vMarginY = 0.0f;
    m_vHandleWidth = 0.0f;
    m_vHandleHeight = 0.0f;
    m_vRangeWidth = 0.0f;
    m_vRangeHeight = 0.0f;
    m_vBackgroundWidth = 0.0f;
    m_vBackgroundHeight = 0.0f;
    m_vBackgroundPosX = 0.0f;
    m_vBackgroundPosY = 0.0f;
    m_kRangeRect = CGUIRect();
    m_bSelfUpdate = false;
    // The base-qualified calls skip any overrides, so CalculateHandle cannot run on a
    // half-initialised slider.
    CGUIAbstractBar::SetLevel(0.0f);
    CGUIAbstractBar::SetMinValue(0);
    CGUIAbstractBar::SetMaxValue(100);
    CGUIAbstractBar::SetStepSize(1);
    m_eMovingHandle = MP_NONE;
    // Copied after the bounds are set, so the second range starts with the same min, max and step
    // as the first.
    m_kRange2 = m_kRange;
    m_kHandle1 = CGUIRect(0.0f, 0.0f, 1.0f, 1.0f);
    m_kHandle2 = CGUIRect(0.0f, 0.0f, 1.0f, 1.0f);
    SetXMLTag("GUIRangeSlider");
}

Qe_Bool CGUIRangeSlider::SetValue(const CGUIValue& kValue)
{
    // This value is always the lower one; CalculateValues sorts the two handles before storing
    // them here.
    m_kRange.SetValue(kValue.ToInt());
    CheckForValueChange();
    // Returns at once while CalculateValues is running, so a dragged handle is not snapped back to
    // the value grid mid-drag.
    CalculateHandle();
    return true;
}

Qe_Bool CGUIRangeSlider::SetValue2(const CGUIValue& kValue)
{
    // Unlike SetValue, this calls no CheckForValueChange.
    m_kRange2.SetValue(kValue.ToInt());
    CalculateHandle();
    return true;
}

void CGUIRangeSlider::SetImages(const ImageResource_t& eBackground, const ImageResource_t& eHandle,
                                const ImageResource_t& eRange)
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    const ImageResource_t aeNew[] = {eBackground, eHandle, eRange};
    ImageResource_t* apeOld[] = {&m_eBackground, &m_eHandle, &m_eRange};
    for (int i = 0; i < 3; ++i)
    {
        // An unchanged ID keeps its request, so setting the same image again does not release it
        // first.
        if (*apeOld[i] != aeNew[i])
        {
            rkResources.FreeImageResource(*apeOld[i]);
            *apeOld[i] = aeNew[i];
            rkResources.RequestImageResource(aeNew[i]);
        }
    }
    CalculateImageSizes();
}

void CGUIRangeSlider::GetImages(ImageResource_t& reBackground, ImageResource_t& reHandle,
                                ImageResource_t& reRange) const
{
    reBackground = m_eBackground;
    reHandle = m_eHandle;
    reRange = m_eRange;
}

void CGUIRangeSlider::SetOrientation(const CGUICommonEnums::Orientation_t& eOrientation)
{
    // Handles are re-placed only on an actual change of orientation.
    if (eOrientation != m_eOrientation)
    {
        m_eOrientation = eOrientation;
        CalculateHandle();
    }
}

void CGUIRangeSlider::SetMargin(const Qe_Value& vMarginX, const Qe_Value& vMarginY)
{
    // The two margins are taken together or not at all.
    if (!std::isfinite(vMarginX) || !std::isfinite(vMarginY))
    {
        return;
    }
    if (vMarginX < 0.0f || vMarginY < 0.0f)
    {
        return;
    }
    m_vMarginX = vMarginX;
    m_vMarginY = vMarginY;
    CalculateHandle();
}

void CGUIRangeSlider::GetMargin(Qe_Value& rvMarginX, Qe_Value& rvMarginY) const
{
    rvMarginX = m_vMarginX;
    rvMarginY = m_vMarginY;
}

void CGUIRangeSlider::SetWidth(const Qe_Value& vWidth)
{
    CGUIAbstractBar::SetWidth(vWidth);
    CalculateHandle();
}

void CGUIRangeSlider::SetHeight(const Qe_Value& vHeight)
{
    CGUIAbstractBar::SetHeight(vHeight);
    CalculateHandle();
}

Qe_Bool CGUIRangeSlider::IsHighlightable() const
{
    return false;
}

// The background size read here is temporary: DoDraw replaces it on each draw with the stretched
// size for the orientation.
void CGUIRangeSlider::CalculateImageSizes()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    m_vBackgroundWidth = static_cast<Qe_Value>(rkGfx.GetImgWidth(m_eBackground));
    m_vBackgroundHeight = static_cast<Qe_Value>(rkGfx.GetImgHeight(m_eBackground));
    m_vHandleWidth = static_cast<Qe_Value>(rkGfx.GetImgWidth(m_eHandle));
    m_vHandleHeight = static_cast<Qe_Value>(rkGfx.GetImgHeight(m_eHandle));
    m_vRangeWidth = static_cast<Qe_Value>(rkGfx.GetImgWidth(m_eRange));
    m_vRangeHeight = static_cast<Qe_Value>(rkGfx.GetImgHeight(m_eRange));
    // Each handle keeps its top-left corner and takes the image size, so a later CalculateHandle
    // must re-centre it across the track.
    m_kHandle1.Assign(m_kHandle1.GetTopLeft(), m_vHandleWidth, m_vHandleHeight);
    m_kHandle2.Assign(m_kHandle2.GetTopLeft(), m_vHandleWidth, m_vHandleHeight);
    InvalidateArea();
}

// Frees all three IDs unconditionally. ReadFromStream calls this before reading so that the old
// requests are dropped.
void CGUIRangeSlider::DeInit()
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    ImageResource_t* apeImages[] = {&m_eBackground, &m_eHandle, &m_eRange};
    for (ImageResource_t* peImage : apeImages)
    {
        rkResources.FreeImageResource(*peImage);
        *peImage = DUMMY_IMAGE;
    }
}

void CGUIRangeSlider::CalculateHandle()
{
    if (m_bSelfUpdate)
    {
        return;
    }
    // The span is taken in 64 bits so that max minus min cannot overflow (for example min -2^31
    // and max 2^31-1).
    const Qe_Int64 iSpan = static_cast<Qe_Int64>(m_kRange.GetMaxValue()) - m_kRange.GetMinValue();
    // An empty range puts both handles at the track's start.
    const auto Place = [&](Qe_Int iValue, Qe_Value vLength) {
        // Maps a value linearly onto 0..length, the track length minus one handle. With width 200,
        // handle width 20 and range 0..100, value 50 gives 50*180/100 = 90.
        return iSpan == 0 ? 0.0f
                          : static_cast<Qe_Value>((static_cast<Qe_Int64>(iValue) - m_kRange.GetMinValue()) *
                                                  static_cast<double>(vLength) / static_cast<double>(iSpan));
    };
    if (m_eOrientation == CGUICommonEnums::OR_HORIZONTAL)
    {
        const Qe_Value vLength = GetWidth() - m_vHandleWidth;
        // The handles are centred across the track; any other orientation leaves them where they
        // are.
        const Qe_Value vY = (GetHeight() - m_vHandleHeight) / 2.0f;
        m_kHandle1.MoveTo(Place(m_kRange.GetValue(), vLength), vY);
        m_kHandle2.MoveTo(Place(m_kRange2.GetValue(), vLength), vY);
    }
    else if (m_eOrientation == CGUICommonEnums::OR_VERTICAL)
    {
        const Qe_Value vLength = GetHeight() - m_vHandleHeight;
        const Qe_Value vX = (GetWidth() - m_vHandleWidth) / 2.0f;
        m_kHandle1.MoveTo(vX, Place(m_kRange.GetValue(), vLength));
        m_kHandle2.MoveTo(vX, Place(m_kRange2.GetValue(), vLength));
    }
    InvalidateArea();
}

// The inverse of CalculateHandle. With length 180 and span 100, a handle whose start is at 90
// gives 0 + 90*100/180 = 50, truncated by TruncateToRange.
void CGUIRangeSlider::CalculateValues()
{
    double dValue1 = 0.0;
    double dValue2 = 0.0;
    const double dMin = m_kRange.GetMinValue();
    const double dSpan = static_cast<double>(m_kRange.GetMaxValue()) - dMin;
    double dLength = 0.0;
    Qe_Bool bHorizontal = false;
    if (m_eOrientation == CGUICommonEnums::OR_HORIZONTAL)
    {
        dLength = static_cast<double>(GetWidth()) - m_vHandleWidth;
        bHorizontal = true;
    }
    else if (m_eOrientation == CGUICommonEnums::OR_VERTICAL)
    {
        dLength = static_cast<double>(GetHeight()) - m_vHandleHeight;
    }
    if (m_eOrientation == CGUICommonEnums::OR_HORIZONTAL || m_eOrientation == CGUICommonEnums::OR_VERTICAL)
    {
        // A track without length (or an empty range) gives the minimum everywhere.
        const double dPerPixel = dLength != 0.0 ? dSpan / dLength : 0.0;
        dValue1 = dMin + dPerPixel * (bHorizontal ? m_kHandle1.GetX1() : m_kHandle1.GetY1());
        dValue2 = dMin + dPerPixel * (bHorizontal ? m_kHandle2.GetX1() : m_kHandle2.GetY1());
    }
    // Set around SetValue so its CalculateHandle call leaves the dragged rectangles alone.
    m_bSelfUpdate = true;
    const Qe_Int iValue1 = TruncateToRange(dValue1, m_kRange);
    const Qe_Int iValue2 = TruncateToRange(dValue2, m_kRange);
    // The handles may cross, so the smaller value goes to the first range and the larger to the
    // second, whichever handle carries it. For example, handle 1 at 80 and handle 2 at 30 store 30
    // and 80.
    SetValue(CGUIValue(iValue1 < iValue2 ? iValue1 : iValue2));
    m_kRange2.SetValue(iValue1 < iValue2 ? iValue2 : iValue1);
    m_bSelfUpdate = false;
    // Observers learn the upper value here; the lower one goes through SetValue.
    NotifyValueObservers(CGUIValue(m_kRange2.GetValue()), 1, 0);
}

Qe_Bool CGUIRangeSlider::DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    // Converts to coordinates relative to the slider, the space the handle rectangles use.
    const Qe_Value vX = vAbsX - GetCurrentAbsXPos();
    const Qe_Value vY = vAbsY - GetCurrentAbsYPos();
    CGUIRect kMiddle = m_kRangeRect;
    if (m_eOrientation == CGUICommonEnums::OR_HORIZONTAL)
    {
        // Stretches the range strip across the slider's full thickness, so the middle can be
        // grabbed anywhere between the handles.
        kMiddle.Assign(kMiddle.GetX1(), 0.0f, kMiddle.GetX2(), GetHeight());
    }
    else if (m_eOrientation == CGUICommonEnums::OR_VERTICAL)
    {
        kMiddle.Assign(0.0f, kMiddle.GetY1(), GetWidth(), kMiddle.GetY2());
    }
    // Handle 1 is tested first, so it wins where the two handles overlap.
    if (m_kHandle1.IsInside(vX, vY))
    {
        m_eMovingHandle = MP_HANDLE1;
    }
    else if (m_kHandle2.IsInside(vX, vY))
    {
        m_eMovingHandle = MP_HANDLE2;
    }
    else if (m_kRangeRect.IsComprehensive() && kMiddle.IsInside(vX, vY))
    {
        m_eMovingHandle = MP_MIDDLE;
    }
    else
    {
        m_eMovingHandle = MP_NONE;
        // A miss returns false and grabs nothing, so later drags are ignored.
        return false;
    }
    // No movement has happened yet; this only re-reads the values from the current handle
    // positions.
    CalculateValues();
    InvalidateArea();
    return true;
}

void CGUIRangeSlider::MoveHandle(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                                 const Qe_Value& vAbsY)
{
    const Qe_Bool bHorizontal = m_eOrientation == CGUICommonEnums::OR_HORIZONTAL;
    if (!bHorizontal && m_eOrientation != CGUICommonEnums::OR_VERTICAL)
    {
        return;
    }
    const Qe_Value vHandle = bHorizontal ? m_vHandleWidth : m_vHandleHeight;
    const Qe_Value vExtent = bHorizontal ? GetWidth() : GetHeight();
    Qe_Value vPos = bHorizontal ? vAbsX - GetCurrentAbsXPos()
                                : vAbsY - GetCurrentAbsYPos();
    // Clamps the pointer so the handle's centre stays on the track. With width 200 and handle
    // width 20, a pointer at 5 becomes 10 (start 0), and one at 250 becomes 190 (start 180).
    if (vPos < vHandle / 2.0f)
    {
        vPos = vHandle / 2.0f;
    }
    if (vPos > vExtent - vHandle / 2.0f)
    {
        vPos = vExtent - vHandle / 2.0f;
    }
    const auto MoveAlong = [bHorizontal](CGUIRect& rkRect, Qe_Value vStart) {
        if (bHorizontal)
        {
            rkRect.MoveTo(vStart, rkRect.GetY1());
        }
        else
        {
            rkRect.MoveTo(rkRect.GetX1(), vStart);
        }
    };
    const auto Start = [bHorizontal](const CGUIRect& rkRect) { return bHorizontal ? rkRect.GetX1() : rkRect.GetY1(); };
    const auto End = [bHorizontal](const CGUIRect& rkRect) { return bHorizontal ? rkRect.GetX2() : rkRect.GetY2(); };
    switch (m_eMovingHandle)
    {
        case MP_HANDLE1:
            // A single handle follows the absolute pointer, centred on it.
            MoveAlong(m_kHandle1, vPos - vHandle / 2.0f);
            break;
        case MP_HANDLE2:
            MoveAlong(m_kHandle2, vPos - vHandle / 2.0f);
            break;
        case MP_MIDDLE:
        {
            // The middle moves by the drag delta rather than the pointer position, keeping the
            // grab offset.
            const Qe_Value vDelta = bHorizontal ? vDeltaX : vDeltaY;
            CGUIRect kMoved1 = m_kHandle1;
            CGUIRect kMoved2 = m_kHandle2;
            MoveAlong(kMoved1, Start(m_kHandle1) + vDelta);
            MoveAlong(kMoved2, Start(m_kHandle2) + vDelta);
            // The pair moves only if both moved rectangles stay strictly inside the track;
            // otherwise neither moves and the gap between them is kept.
            if (Start(kMoved1) > 0.0f && Start(kMoved2) > 0.0f && End(kMoved1) < vExtent && End(kMoved2) < vExtent)
            {
                m_kHandle1 = kMoved1;
                m_kHandle2 = kMoved2;
            }
            break;
        }
        case MP_NONE:
            break;
    }
}

Qe_Bool CGUIRangeSlider::DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                                const Qe_Value& vAbsY)
{
    // Drags that did not start on a handle or the middle are left to other objects.
    if (m_eMovingHandle == MP_NONE)
    {
        return false;
    }
    MoveHandle(vDeltaX, vDeltaY, vAbsX, vAbsY);
    CalculateValues();
    InvalidateArea();
    return true;
}

Qe_Bool CGUIRangeSlider::DoDragEnd(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    if (m_eMovingHandle == MP_NONE)
    {
        return false;
    }
    // A zero delta moves a grabbed middle no further, while a grabbed handle takes the final
    // pointer position.
    MoveHandle(0.0f, 0.0f, vAbsX, vAbsY);
    CalculateValues();
    InvalidateArea();
    // Cleared last, so DoClick does not refuse the next click.
    m_eMovingHandle = MP_NONE;
    return true;
}

Qe_Bool CGUIRangeSlider::DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    // Refused while a part is grabbed, so a click cannot move a handle in the middle of a drag.
    if (m_eMovingHandle != MP_NONE)
    {
        return false;
    }
    const Qe_Bool bHorizontal = m_eOrientation == CGUICommonEnums::OR_HORIZONTAL;
    if (bHorizontal || m_eOrientation == CGUICommonEnums::OR_VERTICAL)
    {
        const Qe_Value vHandle = bHorizontal ? m_vHandleWidth : m_vHandleHeight;
        const Qe_Value vExtent = bHorizontal ? GetWidth() : GetHeight();
        Qe_Value vPos = bHorizontal ? vAbsX - GetCurrentAbsXPos()
                                    : vAbsY - GetCurrentAbsYPos();
        if (vPos < vHandle / 2.0f)
        {
            vPos = vHandle / 2.0f;
        }
        if (vPos > vExtent - vHandle / 2.0f)
        {
            vPos = vExtent - vHandle / 2.0f;
        }
        const Qe_Value vTarget = vPos - vHandle / 2.0f;
        CGUIRect* pkLow = &m_kHandle1;
        CGUIRect* pkHigh = &m_kHandle2;
        const auto Start = [bHorizontal](const CGUIRect* pkRect) { return bHorizontal ? pkRect->GetX1() : pkRect->GetY1(); };
        const auto End = [bHorizontal](const CGUIRect* pkRect) { return bHorizontal ? pkRect->GetX2() : pkRect->GetY2(); };
        // Sorts the handles by start; on a tie handle 2 counts as the lower one.
        if (Start(&m_kHandle1) >= Start(&m_kHandle2))
        {
            pkLow = &m_kHandle2;
            pkHigh = &m_kHandle1;
        }
        CGUIRect* pkMoved = nullptr;
        // A click at or before the lower handle's end moves it, and one at or after the upper
        // handle's start moves that. For example, with handles at 0..20 and 100..120, a click at
        // 60 moves neither.
        if (vPos <= End(pkLow))
        {
            pkMoved = pkLow;
        }
        else if (vPos >= Start(pkHigh))
        {
            pkMoved = pkHigh;
        }
        if (pkMoved != nullptr)
        {
            if (bHorizontal)
            {
                pkMoved->MoveTo(vTarget, pkMoved->GetY1());
            }
            else
            {
                pkMoved->MoveTo(pkMoved->GetX1(), vTarget);
            }
        }
    }
    // Runs even when nothing moved, so the values are re-read from the handles on every click.
    CalculateValues();
    InvalidateArea();
    return true;
}

Qe_Bool CGUIRangeSlider::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const Qe_Value vAbsX = GetCurrentAbsXPos();
    const Qe_Value vAbsY = GetCurrentAbsYPos();
    const Qe_Value vBackgroundImageWidth = static_cast<Qe_Value>(rkGfx.GetImgWidth(m_eBackground));
    const Qe_Value vBackgroundImageHeight = static_cast<Qe_Value>(rkGfx.GetImgHeight(m_eBackground));
    if (m_eOrientation == CGUICommonEnums::OR_HORIZONTAL)
    {
        // The background stretches along the track to the full length, keeps its image size across
        // it and is centred there.
        m_vBackgroundWidth = GetWidth();
        m_vBackgroundHeight = vBackgroundImageHeight;
        m_vBackgroundPosX = 0.0f;
        m_vBackgroundPosY = (GetHeight() - vBackgroundImageHeight) / 2.0f;
    }
    else if (m_eOrientation == CGUICommonEnums::OR_VERTICAL)
    {
        m_vBackgroundWidth = vBackgroundImageWidth;
        m_vBackgroundHeight = GetHeight();
        m_vBackgroundPosX = (GetWidth() - vBackgroundImageWidth) / 2.0f;
        m_vBackgroundPosY = 0.0f;
    }
    // The margins offset the background box.
    rkGfx.BlitImgExt(m_eBackground, vAbsX + m_vBackgroundPosX + m_vMarginX, vAbsY + m_vBackgroundPosY + m_vMarginY,
                     m_vBackgroundWidth, m_vBackgroundHeight, true, 255);

    const CGUIRect* pkFirst = &m_kHandle1;
    const CGUIRect* pkSecond = &m_kHandle2;
    if (m_eOrientation == CGUICommonEnums::OR_HORIZONTAL)
    {
        // Orders the handles by position so that the range strip always runs from the left one to
        // the right one.
        if (m_kHandle2.GetX1() < m_kHandle1.GetX1())
        {
            pkFirst = &m_kHandle2;
            pkSecond = &m_kHandle1;
        }
        const Qe_Value vY = (GetHeight() - m_vRangeHeight) / 2.0f;
        // The strip runs from the first handle's centre to the second's. For example, starts at 30
        // and 110 with handle width 20 give 40..120, centred vertically at the range image height.
        m_kRangeRect.Assign(pkFirst->GetX1() + m_vHandleWidth / 2.0f, vY, pkSecond->GetX2() - m_vHandleWidth / 2.0f,
                            vY + m_vRangeHeight);
    }
    else if (m_eOrientation == CGUICommonEnums::OR_VERTICAL)
    {
        if (m_kHandle2.GetY1() < m_kHandle1.GetY1())
        {
            pkFirst = &m_kHandle2;
            pkSecond = &m_kHandle1;
        }
        const Qe_Value vX = (GetWidth() - m_vRangeWidth) / 2.0f;
        m_kRangeRect.Assign(vX, pkFirst->GetY1() + m_vHandleHeight / 2.0f, vX + m_vRangeWidth,
                            pkSecond->GetY2() - m_vHandleHeight / 2.0f);
    }
    // An empty or inverted strip is not drawn; the rectangle is still kept for DoButtonDown.
    if (m_kRangeRect.IsComprehensive())
    {
        rkGfx.BlitImgExt(m_eRange, vAbsX + m_kRangeRect.GetX1(), vAbsY + m_kRangeRect.GetY1(),
                         m_kRangeRect.GetWidth(), m_kRangeRect.GetHeight(), true, 255);
    }
    // Handles are drawn after the strip so they lie on top of it.
    rkGfx.BlitImgExt(m_eHandle, vAbsX + m_kHandle1.GetX1(), vAbsY + m_kHandle1.GetY1(), m_vHandleWidth,
                     m_vHandleHeight, false, 255);
    rkGfx.BlitImgExt(m_eHandle, vAbsX + m_kHandle2.GetX1(), vAbsY + m_kHandle2.GetY1(), m_vHandleWidth,
                     m_vHandleHeight, false, 255);
    return true;
}

void CGUIRangeSlider::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Drops the current image requests before the new IDs are read.
    DeInit();
    ReadStreamingHeader(RANGE_SLIDER_CLASS_VERSION, RANGE_SLIDER_CLASS_VERSION);
    // The base reads the first range; its bounds are then copied into m_kRange2 before that
    // range's own value is set.
    CGUIAbstractBar::ReadFromStream();
    rkReader.DeleteCommentTag("GUIRangeSlider");
    // These reads must stay in the same order as the writes in WriteToStream.
    const ImageResource_t eBackground = rkReader.ReadImageID("BackgroundImage");
    const ImageResource_t eHandle = rkReader.ReadImageID("HandleImage");
    const ImageResource_t eRange = rkReader.ReadImageID("RangeImage");
    m_eOrientation = static_cast<CGUICommonEnums::Orientation_t>(rkReader.ReadUInt("Orientation"));
    m_vMarginX = rkReader.ReadFloat("MarginX");
    m_vMarginY = rkReader.ReadFloat("MarginY");
    m_kRange2 = m_kRange;
    m_kRange2.SetValue(rkReader.ReadInt("Value2"));
    rkReader.DeleteCommentTag("/GUIRangeSlider");
    // The IDs are taken over only now: a stream that broke off leaves them at DUMMY_IMAGE.
    m_eBackground = eBackground;
    m_eHandle = eHandle;
    m_eRange = eRange;
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    rkResources.RequestImageResource(m_eBackground);
    rkResources.RequestImageResource(m_eHandle);
    rkResources.RequestImageResource(m_eRange);
    // Sizes come before placement, because CalculateHandle uses the handle image size.
    CalculateImageSizes();
    CalculateHandle();
}

void CGUIRangeSlider::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_RANGESLIDER, RANGE_SLIDER_CLASS_VERSION);
    // Passes false, so the base part writes no class ID of its own inside this one.
    CGUIAbstractBar::WriteToStream(false);
    rkWriter.WriteCommentTag("GUIRangeSlider");
    rkWriter.WriteImageID(m_eBackground, "BackgroundImage");
    rkWriter.WriteImageID(m_eHandle, "HandleImage");
    rkWriter.WriteImageID(m_eRange, "RangeImage");
    rkWriter.WriteUInt(static_cast<Qe_UInt>(m_eOrientation), "Orientation");
    rkWriter.WriteFloat(m_vMarginX, "MarginX");
    rkWriter.WriteFloat(m_vMarginY, "MarginY");
    rkWriter.WriteInt(m_kRange2.GetValue(), "Value2");
    rkWriter.WriteCommentTag("/GUIRangeSlider");
    WriteStreamingFooter(bWriteClassID);
}

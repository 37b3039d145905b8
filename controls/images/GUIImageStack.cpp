/*
 * Keeps a list of image IDs, each with its own request, and moves the base image's request to
 * whichever entry is shown. ShowNext and ShowPrevious set a direction and a percentage and
 * register with the timer. DoAnimate then steps the percentage by the frame delay until
 * FinishChange stops the timer, shows the entry at rest and publishes its index. DoDraw draws the
 * previous and the visible entry, scaled, shifted and faded by the percentage. ReadFromStream
 * reads its own version 3 layout and adopts or skips older animated-image records through a
 * temporary object.
 */
#include "controls/images/GUIImageStack.h"

#include "controls/images/GUIAnimatedImage.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEvent.h"
#include "base/GUIException.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"
#include "core/GfxWrap.h"

#include <vector>

namespace
{

const Qe_Int ciImageStackClassID = -46; // GUI_IMAGE_STACK
const Qe_UInt cuiImageStackClassVersion = 3;
const Qe_UInt cuiImageStackMinClassVersion = 0;

const Qe_Value cvDefaultMaxScale = 1.0f;
const Qe_Value cvDefaultMinScale = 0.15f;
const Qe_Value cvDefaultStaticScale = 0.5f;

CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}

CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}

} // namespace

const Qe_Char* const CGUIImageStack::XMLTAG_GUIIMAGESTACK = "GUIImageStack";

CGUIImageStack::CGUIImageStack()
    : CGUIImage(), m_eDirection(AD_NONE), m_vAnimationPercentage(0.0f), m_uiFrameDelay(0), m_uiVisibleImageIndex(0),
      m_vMaxScale(cvDefaultMaxScale), m_vMinScale(cvDefaultMinScale), m_vStaticScale(cvDefaultStaticScale),
      m_vDragStartY(0.0f)
{
    Init();
}

// The base starts with DUMMY_IMAGE and a centred blit; the base's image follows an entry only once
// an index is shown or a change finishes.
CGUIImageStack::CGUIImageStack(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                               const Qe_Value& vWidth, const Qe_Value& vHeight, const Qe_UInt& uiFrameDelay,
                               const ObjectHandle_t& eID)
    : CGUIImage(pkParent, vX, vY, vWidth, vHeight, DUMMY_IMAGE, false, eID), m_eDirection(AD_NONE),
      m_vAnimationPercentage(0.0f), m_uiFrameDelay(uiFrameDelay), m_uiVisibleImageIndex(0),
      m_vMaxScale(cvDefaultMaxScale), m_vMinScale(cvDefaultMinScale), m_vStaticScale(cvDefaultStaticScale),
      m_vDragStartY(0.0f)
{
    Init();
}

CGUIImageStack::CGUIImageStack(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_UInt& uiFrameDelay,
                               const ObjectHandle_t& eID)
    : CGUIImage(pkParent, kRect, DUMMY_IMAGE, false, eID), m_eDirection(AD_NONE), m_vAnimationPercentage(0.0f),
      m_uiFrameDelay(uiFrameDelay), m_uiVisibleImageIndex(0), m_vMaxScale(cvDefaultMaxScale),
      m_vMinScale(cvDefaultMinScale), m_vStaticScale(cvDefaultStaticScale), m_vDragStartY(0.0f)
{
    Init();
}

CGUIImageStack::~CGUIImageStack()
{
    DeInit();
}

void CGUIImageStack::Init()
{
    // The list is emptied without freeing anything, because no entries exist yet during
    // construction.
    m_aImageIDs.SetQuantity(0, false);
    SetFocussable(true);
    SetDisabled(false);
    Timer().RemoveAnimationCallback(this);
    SetXMLTag(XMLTAG_GUIIMAGESTACK);
}

void CGUIImageStack::DeInit()
{
    // The timer is stopped first so that it keeps no callback on an object whose entries are freed
    // or that is being destroyed.
    StopAnimation();
    CGUIResourceManager& rkResources = Resources();
    // Only the entries are freed here; the base's request on the shown image is freed by
    // CGUIImage's destructor, which runs after this one.
    for (Qe_UInt n = 0; n < m_aImageIDs.GetQuantity(); ++n)
    {
        rkResources.FreeImageResource(m_aImageIDs[n]);
    }
}

void CGUIImageStack::ReleaseImages()
{
    DeInit();
    m_aImageIDs.SetQuantity(0, false);
}

void CGUIImageStack::StartAnimation()
{
    // Stopping first keeps the object registered at most once; a frame delay of 0 leaves it
    // unregistered, and otherwise it registers at the frame delay itself, not at
    // cuiTransitionInterval.
    StopAnimation();
    if (m_uiFrameDelay != 0)
    {
        Timer().AddAnimationCallback(m_uiFrameDelay, this);
    }
}

void CGUIImageStack::StopAnimation()
{
    Timer().RemoveAnimationCallback(this);
}

void CGUIImageStack::SetImages(const Qe_TArray<ImageResource_t>& kImages)
{
    CGUIResourceManager& rkResources = Resources();
    // New entries are requested before the old ones are freed, so an ID in both lists never goes
    // without a request in between.
    for (Qe_UInt n = 0; n < kImages.GetQuantity(); ++n)
    {
        rkResources.RequestImageResource(kImages[n]);
    }
    for (Qe_UInt n = 0; n < m_aImageIDs.GetQuantity(); ++n)
    {
        rkResources.FreeImageResource(m_aImageIDs[n]);
    }
    m_aImageIDs.SetQuantity(kImages.GetQuantity(), false);
    for (Qe_UInt n = 0; n < kImages.GetQuantity(); ++n)
    {
        m_aImageIDs[n] = kImages[n];
    }
    // The current index is shown again modulo the new count: with index 4 and three new entries
    // the stack shows entry 1. An empty list leaves the index and the shown image as they are.
    SetAnimationIndex(m_uiVisibleImageIndex);
}

ImageResource_t CGUIImageStack::GetImage(const Qe_UInt& uiIndex) const
{
    // An index past the end yields DUMMY_IMAGE.
    return uiIndex < m_aImageIDs.GetQuantity() ? m_aImageIDs[uiIndex] : DUMMY_IMAGE;
}

void CGUIImageStack::SetAnimationIndex(const Qe_UInt& uiIndex)
{
    const Qe_UInt uiCount = m_aImageIDs.GetQuantity();
    if (uiCount == 0)
    {
        return;
    }
    // For example, five entries and index 7 show entry 2; an index that maps to the entry already
    // shown returns without touching the base's image.
    const Qe_UInt uiNewIndex = uiIndex % uiCount;
    if (uiNewIndex == m_uiVisibleImageIndex)
    {
        return;
    }
    m_uiVisibleImageIndex = uiNewIndex;
    SetImage(m_aImageIDs[uiNewIndex], false);
    // The shown image changed without a change animation, so the area is invalidated here and
    // nothing is published.
    InvalidateArea();
}

Qe_Bool CGUIImageStack::SetValue(const CGUIValue& kValue)
{
    // The value's integer is taken as the index, which SetAnimationIndex wraps.
    SetAnimationIndex(static_cast<Qe_UInt>(kValue.ToInt()));
    CGUIObject::SetValue(kValue);
    return true;
}

void CGUIImageStack::SetFrameDelay(const Qe_UInt& uiFrameDelay)
{
    // The timer is registered again with the new delay; a delay of 0 leaves it stopped.
    StopAnimation();
    m_uiFrameDelay = uiFrameDelay;
    StartAnimation();
}

void CGUIImageStack::ShowNext()
{
    if (m_aImageIDs.GetQuantity() < 2 || IsAnimating())
    {
        return;
    }
    // The index moves at the start. At percentage 100 DoDraw shows the old entry, now drawn as the
    // previous one, at rest at static scale and full alpha, and the new entry invisible at maximum
    // scale a quarter height below. The percentage then runs down to 0.
    m_uiVisibleImageIndex = (m_uiVisibleImageIndex + 1) % m_aImageIDs.GetQuantity();
    m_vAnimationPercentage = 100.0f;
    m_eDirection = AD_IN;
    Timer().AddAnimationCallback(cuiTransitionInterval, this);
}

void CGUIImageStack::ShowPrevious()
{
    if (m_aImageIDs.GetQuantity() < 2 || IsAnimating())
    {
        return;
    }
    // The index stays until the end. At percentage 0 the shown entry rests and the previous one is
    // invisible at minimum scale a quarter height above; DoAnimate steps the index back once 100
    // is reached.
    m_vAnimationPercentage = 0.0f;
    m_eDirection = AD_OUT;
    Timer().AddAnimationCallback(cuiTransitionInterval, this);
}

Qe_Bool CGUIImageStack::DoButtonDown(const Qe_Value&, const Qe_Value& vAbsY)
{
    m_vDragStartY = vAbsY;
    return true;
}

Qe_Bool CGUIImageStack::DoDrag(const Qe_Value&, const Qe_Value&, const Qe_Value&, const Qe_Value& vAbsY)
{
    // For example, with height 200, a drag started at y 50 that reaches 151 has moved 101 down,
    // past 100, and shows the previous image. The start is then reset, so the next change needs
    // another half height.
    const Qe_Value vHalfHeight = GetHeight() * 0.5f;
    if (vAbsY - m_vDragStartY > vHalfHeight)
    {
        m_vDragStartY = vAbsY;
        ShowPrevious();
    }
    else if (m_vDragStartY - vAbsY > vHalfHeight)
    {
        m_vDragStartY = vAbsY;
        ShowNext();
    }
    return true;
}

Qe_Bool CGUIImageStack::DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const Qe_UInt&)
{
    // With fewer than two entries the key is not consumed, so the call returns false.
    if (m_aImageIDs.GetQuantity() < 2)
    {
        return false;
    }
    if (eKeyIdentifier == GK_PAGEDOWN)
    {
        ShowPrevious();
    }
    else if (eKeyIdentifier == GK_PAGEUP)
    {
        ShowNext();
    }
    else
    {
        return false;
    }
    // The callback is removed before it is added, so the object is registered once, at the change
    // interval.
    CGUITimer& rkTimer = Timer();
    rkTimer.RemoveAnimationCallback(this);
    rkTimer.AddAnimationCallback(cuiTransitionInterval, this);
    return true;
}

void CGUIImageStack::FinishChange()
{
    // At percentage 0 the visible entry is drawn at rest and the previous one fully transparent.
    m_vAnimationPercentage = 0.0f;
    StopAnimation();
    // The base's request moves to the entry that is now at rest.
    SetImage(m_aImageIDs[m_uiVisibleImageIndex], false);
    NotifyValueObservers(CGUIValue(m_uiVisibleImageIndex), 0, 0);
}

// The step per call, in percent, is intervals × cuiTransitionInterval × 100 / frame delay. A frame
// delay of 400 ms gives 20 × 100 / 400 = 5 per interval, so a change takes 20 calls, and a report
// of two intervals moves 10.
void CGUIImageStack::DoAnimate(const Qe_Value& vTimes)
{
    // An interval of 0 is reported as -1; a change then moves as if on time.
    const Qe_Value vIntervals = vTimes < 0.0f ? 1.0f : vTimes;
    // A frame delay of 0 ends a change at the first call.
    Qe_Value vStep = m_uiFrameDelay == 0 ? 1.0e9f
                                         : vIntervals * static_cast<Qe_Value>(cuiTransitionInterval) * 100.0f /
                                               static_cast<Qe_Value>(m_uiFrameDelay);
    if (m_eDirection == AD_IN)
    {
        vStep = -vStep;
    }
    m_vAnimationPercentage += vStep;
    if (m_eDirection == AD_IN && m_vAnimationPercentage <= 0.0f && m_aImageIDs.GetQuantity() != 0)
    {
        FinishChange();
    }
    else if (m_eDirection == AD_OUT && m_vAnimationPercentage >= 100.0f && m_aImageIDs.GetQuantity() != 0)
    {
        const Qe_UInt uiCount = m_aImageIDs.GetQuantity();
        // The index steps back with wrap-around: from entry 0 of five it goes to entry 4.
        if (m_uiVisibleImageIndex > 0)
        {
            --m_uiVisibleImageIndex;
        }
        else if (uiCount > 1)
        {
            m_uiVisibleImageIndex = uiCount - 1;
        }
        FinishChange();
    }
    // The area is invalidated on every call, whether or not a change ended.
    InvalidateArea();
}

void CGUIImageStack::BlitScaledImage(const ImageResource_t& eImage, const Qe_Value& vScale, const Qe_Value& vOffsetY,
                                     const Qe_UByte& ubAlpha)
{
    const Qe_Value vWidth = GetWidth();
    const Qe_Value vHeight = GetHeight();
    // For example, an object 200 wide at scale 0.5 draws the image 100 wide at abs x + 100 - 50 =
    // abs x + 50, centred; vOffsetY is added after centring.
    const Qe_Value vDstWidth = vWidth * vScale;
    const Qe_Value vDstHeight = vHeight * vScale;
    const Qe_Value vX = GetAbsXPos() + vWidth * 0.5f - vDstWidth * 0.5f;
    const Qe_Value vY = GetAbsYPos() + vHeight * 0.5f - vDstHeight * 0.5f + vOffsetY;
    CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgExt(eImage, vX, vY, vDstWidth, vDstHeight, true,
                                                                 ubAlpha);
}

Qe_Bool CGUIImageStack::DoDraw()
{
    const Qe_UInt uiCount = m_aImageIDs.GetQuantity();
    if (uiCount == 0)
    {
        // With no entries nothing is drawn and the result is false.
        return false;
    }
    // The previous entry wraps: at index 0 of five, entry 4 is drawn behind.
    const Qe_UInt uiPrevious = m_uiVisibleImageIndex == 0 ? uiCount - 1 : m_uiVisibleImageIndex - 1;
    const Qe_Value vPercent = m_vAnimationPercentage;
    const Qe_Value vQuarter = GetHeight() * 0.25f;
    // vBack runs from a quarter height at 0 percent to 0 at 100. For example, height 200 at 40
    // percent gives quarter 50 and back 30, so the previous image sits 30 above centre and the
    // visible one 20 below.
    const Qe_Value vBack = vQuarter - vPercent * vQuarter / 100.0f;
    // The percentage stays within 0 to 100 while drawn; the clamp only keeps the alpha a byte.
    Qe_Int iPercent = static_cast<Qe_Int>(vPercent);
    iPercent = iPercent < 0 ? 0 : (iPercent > 100 ? 100 : iPercent);
    // For example, at 40 percent the previous image gets 40 * 255 / 100 = 102 and the visible one
    // 153, so the two alphas add up to 255.
    const Qe_UByte ubPreviousAlpha = static_cast<Qe_UByte>(iPercent * 255 / 100);
    BlitScaledImage(m_aImageIDs[uiPrevious], m_vMinScale + (m_vStaticScale - m_vMinScale) * vPercent / 100.0f,
                    -vBack, ubPreviousAlpha);
    BlitScaledImage(m_aImageIDs[m_uiVisibleImageIndex],
                    m_vStaticScale + (m_vMaxScale - m_vStaticScale) * vPercent / 100.0f, vQuarter - vBack,
                    static_cast<Qe_UByte>(255 - ubPreviousAlpha));
    return true;
}

void CGUIImageStack::ReadAnimatedImageRecord(const Qe_Bool& bTakeOver)
{
    CGUIAnimatedImage kTemporary;
    // The temporary reads the whole record, so the stream moves past it even when nothing is
    // adopted; the stack requests the adopted IDs itself below.
    kTemporary.ReadFromStream();
    // The temporary must not run: it lives only for this read.
    kTemporary.StopAnimation();
    if (!bTakeOver)
    {
        return;
    }
    SetRelXPos(kTemporary.GetRelXPos());
    SetRelYPos(kTemporary.GetRelYPos());
    SetWidth(kTemporary.GetWidth());
    SetHeight(kTemporary.GetHeight());
    SetID(kTemporary.GetID());
    SetFocussable(kTemporary.IsFocussable());
    SetInvisible(kTemporary.IsInvisible());
    SetGrayedOut(kTemporary.IsGrayedOut());
    SetDisabled(kTemporary.IsDisabled());
    SetClickThrough(kTemporary.IsClickThrough());
    SetAlpha(kTemporary.GetAlpha());
    // The behaviour moves first to the stack, then the temporary lets go of it without deleting it.
    CGUIBehaviourDecorator* pkBehaviour = kTemporary.GetBehaviour();
    SetBehaviour(pkBehaviour);
    kTemporary.SetBehaviour(nullptr);
    SetLayouter(kTemporary.GetLayouter());
    const Qe_UInt uiCount = kTemporary.GetNumberOfImages();
    m_aImageIDs.SetQuantity(uiCount, false);
    CGUIResourceManager& rkResources = Resources();
    for (Qe_UInt n = 0; n < uiCount; ++n)
    {
        m_aImageIDs[n] = kTemporary.GetImage(n);
        rkResources.RequestImageResource(m_aImageIDs[n]);
    }
    m_uiFrameDelay = kTemporary.GetFrameDelay();
    // The base's blit type becomes stretch; the stack's DoDraw does not read it.
    SetBlitType(IBT_STRETCH);
    m_uiVisibleImageIndex = 0;
}

void CGUIImageStack::ReadFromStream()
{
    // The entries are freed: should reading fail from here on, the destructor must not free them again.
    ReleaseImages();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiImageStackClassVersion, cuiImageStackMinClassVersion);
    // Version 3 is the layout that WriteToStream writes.
    if (uiVersion == 3)
    {
        CGUIObject::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_GUIIMAGESTACK);
        rkReader.DeleteCommentTag("Images");
        const Qe_Int iCount = rkReader.ReadInt("NumberOfImages");
        // A count out of all proportion is a damaged stream, not a request to allocate.
        if (iCount < 0 || iCount > CGUIAnimatedImage::ciMaxNumberOfImages)
        {
            throw CGUIStreamingException("", rkReader.GetCurLine(), "", "");
        }
        // The IDs are collected first and requested only after the closing tag is read, so a read
        // that fails inside the list leaves no request to free.
        std::vector<ImageResource_t> aeRead;
        aeRead.reserve(static_cast<size_t>(iCount));
        for (Qe_Int n = 0; n < iCount; ++n)
        {
            aeRead.push_back(rkReader.ReadImageID("ImageID"));
        }
        rkReader.DeleteCommentTag("/Images");
        m_aImageIDs.SetQuantity(static_cast<Qe_UInt>(iCount), false);
        CGUIResourceManager& rkResources = Resources();
        for (Qe_UInt n = 0; n < m_aImageIDs.GetQuantity(); ++n)
        {
            m_aImageIDs[n] = aeRead[n];
            rkResources.RequestImageResource(aeRead[n]);
        }
        m_uiFrameDelay = static_cast<Qe_UInt>(rkReader.ReadInt("FrameDelay"));
        // The shown index restarts at 0.
        m_uiVisibleImageIndex = 0;
        m_vMaxScale = rkReader.ReadFloat("MaxScale");
        m_vMinScale = rkReader.ReadFloat("MinScale");
        m_vStaticScale = rkReader.ReadFloat("StaticScale");
        rkReader.DeleteCommentTag("/GUIImageStack");
    }
    else if (uiVersion == 2)
    {
        // Version 2 holds an old animated-image record, which is adopted whole, followed by the
        // scales.
        ReadAnimatedImageRecord(true);
        rkReader.DeleteCommentTag(XMLTAG_GUIIMAGESTACK);
        m_vMaxScale = rkReader.ReadFloat("MaxScale");
        m_vMinScale = rkReader.ReadFloat("MinScale");
        m_vStaticScale = rkReader.ReadFloat("StaticScale");
        rkReader.DeleteCommentTag("/GUIImageStack");
    }
    else
    {
        // Versions 0 and 1 hold the scales before the record; the record is read only to move past
        // it, so the list stays empty.
        m_vMaxScale = rkReader.ReadFloat("MaxScale");
        m_vMinScale = rkReader.ReadFloat("MinScale");
        m_vStaticScale = rkReader.ReadFloat("StaticScale");
        ReadAnimatedImageRecord(false);
    }
    // Even after adopting an old record's frame delay, nothing runs until StartAnimation is
    // called.
    StopAnimation();
}

void CGUIImageStack::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // This always writes the version 3 layout, which the reader's first branch reads back.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciImageStackClassID, cuiImageStackClassVersion);
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_GUIIMAGESTACK);
    rkWriter.WriteCommentTag("Images");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_aImageIDs.GetQuantity()), "NumberOfImages");
    for (Qe_UInt n = 0; n < m_aImageIDs.GetQuantity(); ++n)
    {
        rkWriter.WriteImageID(m_aImageIDs[n], "ImageID");
    }
    rkWriter.WriteCommentTag("/Images");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_uiFrameDelay), "FrameDelay");
    rkWriter.WriteFloat(m_vMaxScale, "MaxScale");
    rkWriter.WriteFloat(m_vMinScale, "MinScale");
    rkWriter.WriteFloat(m_vStaticScale, "StaticScale");
    rkWriter.WriteCommentTag("/GUIImageStack");
    WriteStreamingFooter(bWriteClassID);
}

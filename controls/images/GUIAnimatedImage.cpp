/*
 * Plays a list of image frames through the base image. SetImages or the stream supplies the frame
 * IDs; this object takes one resource request on each and gives it back in DeInit. StartAnimation
 * registers the object with the shared timer, whose callbacks land in DoAnimate. DoAnimate picks
 * the next index from the direction, repeat and toggle flags and hands it to SetAnimationIndex,
 * the one place that changes the shown frame. ReadFromStream frees the old frames before reading
 * the new ones and starts the timer only at the end, so an object whose reading throws never
 * animates.
 */
#include "controls/images/GUIAnimatedImage.h"

#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"

#include <vector>

namespace
{

// Identifies this class in the stream header that WriteToStream writes.
const Qe_Int ciAnimatedImageClassID = -41; // GUI_ANIMATEDIMAGE
// WriteToStream always writes the version 5 layout; ReadFromStream accepts versions 2 and up.
const Qe_UInt cuiAnimatedImageClassVersion = 5;
const Qe_UInt cuiAnimatedImageMinClassVersion = 2;

// Every frame request and release goes through this one shared resource manager, so they balance
// against each other.
CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}

} // namespace

const Qe_Char* const CGUIAnimatedImage::XMLTAG_GUIANIMATEDIMAGE = "GUIAnimatedImage";

CGUIAnimatedImage::CGUIAnimatedImage()
    : CGUIImage(), m_bRepeat(true), m_bAutoStart(true), m_uiFrameDelay(0), m_uiVisibleImageIndex(0),
      m_bToggle(false), m_bForward(true)
{
    Init();
}

CGUIAnimatedImage::CGUIAnimatedImage(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                     const Qe_Value& vWidth, const Qe_Value& vHeight, const Qe_Bool& bStretchBlit,
                                     const Qe_UInt& uiFrameDelay, const ObjectHandle_t& eID)
    : CGUIImage(pkParent, vX, vY, vWidth, vHeight, DUMMY_IMAGE, bStretchBlit, eID), m_bRepeat(true),
      m_bAutoStart(true), m_uiFrameDelay(uiFrameDelay), m_uiVisibleImageIndex(0), m_bToggle(false), m_bForward(true)
{
    // The base starts on DUMMY_IMAGE, which DoDraw treats as nothing to draw.
    Init();
}

CGUIAnimatedImage::CGUIAnimatedImage(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_Bool& bStretchBlit,
                                     const Qe_UInt& uiFrameDelay, const ObjectHandle_t& eID)
    : CGUIImage(pkParent, kRect, DUMMY_IMAGE, bStretchBlit, eID), m_bRepeat(true), m_bAutoStart(true),
      m_uiFrameDelay(uiFrameDelay), m_uiVisibleImageIndex(0), m_bToggle(false), m_bForward(true)
{
    Init();
}

CGUIAnimatedImage::~CGUIAnimatedImage()
{
    DeInit();
}

void CGUIAnimatedImage::Init()
{
    // Emptied without freeing, since a constructor has requested nothing yet.
    m_aImageIDs.SetQuantity(0, false);
    SetXMLTag(XMLTAG_GUIANIMATEDIMAGE);
}

void CGUIAnimatedImage::DeInit()
{
    // Unregistering first keeps the timer from calling DoAnimate while the frames are being freed
    // or after the object is destroyed.
    StopAnimation();
    CGUIResourceManager& rkResources = Resources();
    // Releases one request per listed ID, matching the one taken in SetImages or ReadImageList.
    for (Qe_UInt n = 0; n < m_aImageIDs.GetQuantity(); ++n)
    {
        rkResources.FreeImageResource(m_aImageIDs[n]);
    }
}

void CGUIAnimatedImage::StartAnimation()
{
    // Stopping first means two calls in a row leave one registration, not two.
    StopAnimation();
    // With a delay of 0 the object stays unregistered and never advances on its own.
    if (m_uiFrameDelay != 0)
    {
        CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(m_uiFrameDelay, this);
    }
}

void CGUIAnimatedImage::StopAnimation()
{
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
}

void CGUIAnimatedImage::SetImages(const Qe_TArray<ImageResource_t>& kImages)
{
    CGUIResourceManager& rkResources = Resources();
    // New frames are requested before the old ones are freed, so an ID in both lists never drops
    // to zero requests from this object in between.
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
    // Brings the index into the new count's range: index 4 with three new frames becomes 1, and
    // that frame is shown.
    SetAnimationIndex(m_uiVisibleImageIndex);
}

ImageResource_t CGUIAnimatedImage::GetImage(const Qe_UInt& uiIndex) const
{
    return uiIndex < m_aImageIDs.GetQuantity() ? m_aImageIDs[uiIndex] : DUMMY_IMAGE;
}

void CGUIAnimatedImage::SetAnimationIndex(const Qe_UInt& uiIndex)
{
    const Qe_UInt uiCount = m_aImageIDs.GetQuantity();
    // With no frames the modulo below would divide by zero.
    if (uiCount == 0)
    {
        return;
    }
    const Qe_UInt uiNewIndex = uiIndex % uiCount;
    // An unchanged index also returns early, so nothing is redrawn.
    if (uiNewIndex == m_uiVisibleImageIndex)
    {
        return;
    }
    m_uiVisibleImageIndex = uiNewIndex;
    SetImage(m_aImageIDs[uiNewIndex], false);
    InvalidateArea();
}

Qe_Bool CGUIAnimatedImage::SetValue(const CGUIValue& kValue)
{
    // Out-of-range values wrap through the modulo: 5 with three frames shows frame 2.
    SetAnimationIndex(static_cast<Qe_UInt>(kValue.ToInt()));
    CGUIObject::SetValue(kValue);
    return true;
}

void CGUIAnimatedImage::SetFrameDelay(const Qe_UInt& uiFrameDelay)
{
    StopAnimation();
    m_uiFrameDelay = uiFrameDelay;
    StartAnimation();
}

void CGUIAnimatedImage::SetToggle(const Qe_Bool& bToggle)
{
    if (bToggle != m_bToggle)
    {
        m_bToggle = bToggle;
        if (!m_bToggle)
        {
            // A run that was going backward goes forward again, so the next DoAnimate steps up.
            m_bForward = true;
        }
    }
}

void CGUIAnimatedImage::DoAnimate(const Qe_Value&)
{
    // Signed, so a backward step from frame 0 gives -1 instead of wrapping.
    const Qe_Int iCount = static_cast<Qe_Int>(m_aImageIDs.GetQuantity());
    if (iCount == 0)
    {
        // A registered timer with no frames would keep calling for nothing, so the object
        // unregisters itself.
        StopAnimation();
        return;
    }
    const Qe_Int iCurrent = static_cast<Qe_Int>(m_uiVisibleImageIndex);
    Qe_Int iNext = m_bForward ? iCurrent + 1 : iCurrent - 1;
    // With three frames, going forward and on frame 2, the next index is 3. Toggle turns back and
    // goes to 1; a plain repeat goes to 0. Going backward with toggle on frame 0 turns forward and
    // goes to 1.
    if (iNext >= iCount || iNext < 0)
    {
        if (!m_bRepeat)
        {
            // The index below wraps (a forward run ends on frame 0).
            StopAnimation();
        }
        else if (m_bToggle)
        {
            // Reversing at once keeps an end frame from showing twice in a row.
            m_bForward = !m_bForward;
            iNext = m_bForward ? iCurrent + 1 : iCurrent - 1;
        }
        else
        {
            m_bForward = true;
            // A plain loop always restarts at frame 0, going forward.
            iNext = 0;
        }
    }
    SetAnimationIndex(static_cast<Qe_UInt>(iNext));
    // This also redraws when SetAnimationIndex returned early for an unchanged index, as with a
    // single looping frame.
    InvalidateArea();
}

Qe_Bool CGUIAnimatedImage::DoDraw()
{
    // Nothing is drawn until a frame is shown, and true is returned either way.
    if (GetImageID() != DUMMY_IMAGE)
    {
        CGUIImage::DoDraw();
    }
    return true;
}

void CGUIAnimatedImage::ReadImageList()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("Images");
    const Qe_Int iCount = rkReader.ReadInt("NumberOfImages");
    // A count out of all proportion is a damaged stream, not a request to allocate.
    if (iCount < 0 || iCount > ciMaxNumberOfImages)
    {
        throw CGUIStreamingException("", rkReader.GetCurLine(), "", "");
    }
    // The IDs are collected locally first: if a read throws midway, the member list and the
    // resource requests are untouched, so nothing needs freeing.
    std::vector<ImageResource_t> aeRead;
    aeRead.reserve(static_cast<size_t>(iCount));
    for (Qe_Int n = 0; n < iCount; ++n)
    {
        aeRead.push_back(rkReader.ReadImageID("ImageID"));
    }
    rkReader.DeleteCommentTag("/Images");
    CGUIResourceManager& rkResources = Resources();
    // Only now is the list sized and each frame requested once, matching the release in DeInit.
    m_aImageIDs.SetQuantity(static_cast<Qe_UInt>(iCount), false);
    for (Qe_Int n = 0; n < iCount; ++n)
    {
        m_aImageIDs[static_cast<Qe_UInt>(n)] = aeRead[static_cast<size_t>(n)];
        rkResources.RequestImageResource(aeRead[static_cast<size_t>(n)]);
    }
}

void CGUIAnimatedImage::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiAnimatedImageClassVersion, cuiAnimatedImageMinClassVersion);
    // Stops the timer and releases the frames of the previous contents.
    DeInit();
    // The frames are freed: should reading fail from here on, the destructor must not free them again.
    m_aImageIDs.SetQuantity(0, false);

    // Version 2 put the frame list before its own fields and the base image last. It has no auto
    // start or toggle, so those keep their current values.
    if (uiVersion == 2)
    {
        ReadImageList();
        m_uiFrameDelay = static_cast<Qe_UInt>(rkReader.ReadInt("FrameDelay"));
        m_bRepeat = rkReader.ReadBool("Repeat");
        m_uiVisibleImageIndex = 0;
        CGUIImage::ReadFromStream();
    }
    else
    {
        // Versions 3 and 4 stream the full base image; version 5 streams only the object part and
        // stores the blit type itself.
        if (uiVersion <= 4)
        {
            CGUIImage::ReadFromStream();
        }
        else
        {
            CGUIObject::ReadFromStream();
        }
        rkReader.DeleteCommentTag(XMLTAG_GUIANIMATEDIMAGE);
        ReadImageList();
        if (uiVersion == 5)
        {
            SetBlitType(static_cast<BlitType_t>(rkReader.ReadInt("BlitType")));
        }
        // Version 4 changed the field order; version 3 has no toggle.
        if (uiVersion >= 4)
        {
            m_bAutoStart = rkReader.ReadBool("AutoStart");
            m_bRepeat = rkReader.ReadBool("Repeat");
            m_bToggle = rkReader.ReadBool("Toggle");
            m_uiFrameDelay = static_cast<Qe_UInt>(rkReader.ReadInt("FrameDelay"));
        }
        else
        {
            m_uiFrameDelay = static_cast<Qe_UInt>(rkReader.ReadInt("FrameDelay"));
            m_bRepeat = rkReader.ReadBool("Repeat");
            m_bAutoStart = rkReader.ReadBool("AutoStart");
            m_bToggle = false;
        }
        rkReader.DeleteCommentTag("/GUIAnimatedImage");
        m_uiVisibleImageIndex = 0;
    }
    // Starting only after every field is read means a throw above leaves the object stopped.
    if (m_bAutoStart)
    {
        StartAnimation();
    }
}

void CGUIAnimatedImage::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciAnimatedImageClassID, cuiAnimatedImageClassVersion);
    // Skips CGUIImage's data, because the frames and blit type written below replace it, as
    // version 5 of ReadFromStream expects.
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_GUIANIMATEDIMAGE);
    rkWriter.WriteCommentTag("Images");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_aImageIDs.GetQuantity()), "NumberOfImages");
    for (Qe_UInt n = 0; n < m_aImageIDs.GetQuantity(); ++n)
    {
        rkWriter.WriteImageID(m_aImageIDs[n], "ImageID");
    }
    rkWriter.WriteCommentTag("/Images");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eBlitType), "BlitType");
    rkWriter.WriteBool(m_bAutoStart, "AutoStart");
    rkWriter.WriteBool(m_bRepeat, "Repeat");
    rkWriter.WriteBool(m_bToggle, "Toggle");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_uiFrameDelay), "FrameDelay");
    rkWriter.WriteCommentTag("/GUIAnimatedImage");
    WriteStreamingFooter(bWriteClassID);
}

/*
 * Implements the image button: DoDraw paints the image for the current state according to the blit
 * type and then the label, and the cover methods report what that painting makes opaque. Every
 * change to a stored image ID goes through ExchangeImage, or through DeInit followed by
 * RequestImages, so each stored ID keeps one request at the resource manager until the
 * destructor's DeInit frees it. SetImages and Init end in ResetBlitRect, which sizes the
 * manual-layout rectangle to the normal image, so a custom blit rectangle has to be set after the
 * images. WriteToStream always produces the class version 4 layout. ReadFromStream accepts
 * versions 1 to 4, and the order of images, nine-patch and base-button data depends on the
 * version.
 */
#include "controls/buttons/GUIButton.h"

#include "core/GUIComponentManager.h"
#include "streaming/GUIProperties.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "controls/text/GUIText.h"
#include "controls/GUIVisibleSteps.h"
#include "core/GfxWrap.h"

#include <typeinfo>

namespace
{

// The class ID goes into the streaming header only when the caller asks WriteToStream for it.
const Qe_Int ciButtonClassID = -20; // GUI_BUTTON
// ReadStreamingHeader gets both the current and the minimum version and returns the one found in
// the stream; ReadFromStream branches on that value.
const Qe_UInt cuiButtonClassVersion = 4;
const Qe_UInt cuiButtonMinClassVersion = 1;

// Both accessors look up the component manager singleton on every call instead of caching a
// reference.
CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}

CGfxWrap& Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

// Moves the request held on rkStored to eNew (nothing when they are equal).
void ExchangeImage(ImageResource_t& reStored, const ImageResource_t& eNew)
{
    // Equal IDs leave the one existing request untouched, so calling SetImages again with the same
    // set does not free and re-request. The old ID is freed before it is overwritten, because
    // afterwards it would be lost.
    if (reStored != eNew)
    {
        Resources().FreeImageResource(reStored);
        reStored = eNew;
        Resources().RequestImageResource(reStored);
    }
}

} // namespace

const Qe_Char* const CGUIButton::XMLTAG_GUIBUTTON = "GUIButton";

// ClearImages runs before Init so that the five IDs hold DUMMY_IMAGE, not indeterminate values,
// when Init may swap in the standard images through ExchangeImage.
CGUIButton::CGUIButton() : CGUIBaseButton(), m_eBlitType(BBT_STRETCH), m_kBlitRect(0.0f, 0.0f, 0.0f, 0.0f)
{
    ClearImages();
    Init();
}

CGUIButton::CGUIButton(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                       const Qe_Value& vHeight, const Qe_String& kLabel, CGUICommandPtr pkCommand,
                       const ObjectHandle_t& eID)
    : CGUIBaseButton(pkParent, vX, vY, vWidth, vHeight, kLabel, pkCommand, eID), m_eBlitType(BBT_STRETCH)
{
    ClearImages();
    Init();
}

CGUIButton::CGUIButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_String& kLabel,
                       CGUICommandPtr pkCommand, const ObjectHandle_t& eID)
    : CGUIBaseButton(pkParent, kRect, kLabel, pkCommand, eID), m_eBlitType(BBT_STRETCH)
{
    ClearImages();
    Init();
}

CGUIButton::CGUIButton(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                       const Qe_Value& vHeight, const TextResource_t& eLabel, CGUICommandPtr pkCommand,
                       const ObjectHandle_t& eID)
    : CGUIBaseButton(pkParent, vX, vY, vWidth, vHeight, eLabel, pkCommand, eID), m_eBlitType(BBT_STRETCH)
{
    ClearImages();
    Init();
}

CGUIButton::CGUIButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eLabel,
                       CGUICommandPtr pkCommand, const ObjectHandle_t& eID)
    : CGUIBaseButton(pkParent, kRect, eLabel, pkCommand, eID), m_eBlitType(BBT_STRETCH)
{
    ClearImages();
    Init();
}

// Init is not called here, so the global standard-images property is ignored. The XML tag is set
// directly instead.
CGUIButton::CGUIButton(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, CGUICommandPtr pkCommand,
                       const ImageResource_t& eNormal, const ImageResource_t& ePressed,
                       const ImageResource_t& eHighlighted, const ImageResource_t& eGrayedOut,
                       const ImageResource_t& eFocused, const ObjectHandle_t& eID)
    : CGUIBaseButton(pkParent, vX, vY, 0.0f, 0.0f, DUMMY_TEXT, pkCommand, eID), m_eBlitType(BBT_STRETCH)
{
    ClearImages();
    SetXMLTag(XMLTAG_GUIBUTTON);
    SetImages(eNormal, ePressed, eHighlighted, eGrayedOut, eFocused);
    // The size is read after SetImages has requested the images. The qualified calls go straight
    // to the base-button setters rather than through any override.
    CGUIBaseButton::SetWidth(static_cast<Qe_Value>(Gfx().GetImgWidth(m_eBtnNormal)));
    CGUIBaseButton::SetHeight(static_cast<Qe_Value>(Gfx().GetImgHeight(m_eBtnNormal)));
    m_eBlitType = BBT_STRETCH;
}

// The base copy runs first; ClearImages and Init then prepare this button's own IDs (possibly the
// standard set), and SetImages moves each request that differs from kOther's image.
CGUIButton::CGUIButton(const CGUIButton& kOther) : CGUIBaseButton(kOther), m_eBlitType(BBT_STRETCH)
{
    ClearImages();
    Init();
    SetImages(kOther.m_eBtnNormal, kOther.m_eBtnPressed, kOther.m_eBtnHighlighted, kOther.m_eBtnGrayedOut,
              kOther.m_eBtnFocused);
}

CGUIButton& CGUIButton::operator=(const CGUIButton& kOther)
{
    if (this != &kOther)
    {
        // The blit type and blit rectangle are not copied. SetImages then resets the rectangle to
        // the size of the newly taken normal image.
        CGUIBaseButton::operator=(kOther);
        SetImages(kOther.m_eBtnNormal, kOther.m_eBtnPressed, kOther.m_eBtnHighlighted, kOther.m_eBtnGrayedOut,
                  kOther.m_eBtnFocused);
        m_kNinePatch = kOther.m_kNinePatch;
    }
    return *this;
}

CGUIButton::~CGUIButton()
{
    // Only the five requests are freed; the IDs themselves are not cleared.
    DeInit();
}

void CGUIButton::ClearImages()
{
    // Plain assignment frees nothing, so this may only run while the IDs hold no requests, as in
    // the constructors before anything has been requested.
    m_eBtnNormal = DUMMY_IMAGE;
    m_eBtnHighlighted = DUMMY_IMAGE;
    m_eBtnPressed = DUMMY_IMAGE;
    m_eBtnGrayedOut = DUMMY_IMAGE;
    m_eBtnFocused = DUMMY_IMAGE;
    m_kNinePatch.Assign(0, 0, 0, 0);
    m_kBlitRect.Assign(0.0f, 0.0f, 0.0f, 0.0f);
}

void CGUIButton::Init()
{
    // With the property off, the IDs stay DUMMY_IMAGE and ResetBlitRect below leaves a zero
    // rectangle.
    if (CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES))
    {
        SetStandardImages();
    }
    SetXMLTag(XMLTAG_GUIBUTTON);
    m_eBlitType = BBT_STRETCH;
    // Needed even after SetStandardImages, which already resets the rectangle, because without the
    // property nothing else sets it.
    ResetBlitRect();
}

void CGUIButton::DeInit()
{
    // The IDs remain stored after this. A caller must either overwrite them without freeing again
    // or request them again.
    CGUIResourceManager& rkResources = Resources();
    rkResources.FreeImageResource(m_eBtnPressed);
    rkResources.FreeImageResource(m_eBtnHighlighted);
    rkResources.FreeImageResource(m_eBtnNormal);
    rkResources.FreeImageResource(m_eBtnGrayedOut);
    rkResources.FreeImageResource(m_eBtnFocused);
}

void CGUIButton::RequestImages()
{
    CGUIResourceManager& rkResources = Resources();
    rkResources.RequestImageResource(m_eBtnPressed);
    rkResources.RequestImageResource(m_eBtnHighlighted);
    rkResources.RequestImageResource(m_eBtnNormal);
    rkResources.RequestImageResource(m_eBtnGrayedOut);
    rkResources.RequestImageResource(m_eBtnFocused);
}

void CGUIButton::ResetBlitRect()
{
    // No image size is queried for the dummy image; the rectangle simply collapses to zero.
    if (m_eBtnNormal == DUMMY_IMAGE)
    {
        m_kBlitRect.Assign(0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    CGfxWrap& rkGfx = Gfx();
    // The rectangle runs from the button's top-left corner to the image size. For example, a 64 by
    // 32 normal image gives (0, 0, 64, 32).
    m_kBlitRect.Assign(0.0f, 0.0f, static_cast<Qe_Value>(rkGfx.GetImgWidth(m_eBtnNormal)),
                       static_cast<Qe_Value>(rkGfx.GetImgHeight(m_eBtnNormal)));
}

void CGUIButton::SetImages(const ImageResource_t& eNormal, const ImageResource_t& ePressed,
                           const ImageResource_t& eHighlighted, const ImageResource_t& eGrayedOut,
                           const ImageResource_t& eFocused)
{
    ExchangeImage(m_eBtnNormal, eNormal);
    ExchangeImage(m_eBtnPressed, ePressed);
    ExchangeImage(m_eBtnHighlighted, eHighlighted);
    ExchangeImage(m_eBtnGrayedOut, eGrayedOut);
    ExchangeImage(m_eBtnFocused, eFocused);
    // A rectangle set through SetBlitRect is overwritten here, even when none of the five IDs
    // changed.
    ResetBlitRect();
}

void CGUIButton::GetImages(ImageResource_t& reNormal, ImageResource_t& rePressed, ImageResource_t& reHighlighted,
                           ImageResource_t& reGrayedOut, ImageResource_t& reFocused) const
{
    reNormal = m_eBtnNormal;
    rePressed = m_eBtnPressed;
    reHighlighted = m_eBtnHighlighted;
    reGrayedOut = m_eBtnGrayedOut;
    reFocused = m_eBtnFocused;
}

void CGUIButton::SetStandardImages()
{
    SetImages(IMG_STDCTRL_IMGBTN_STANDARD, IMG_STDCTRL_IMGBTN_PRESSED, IMG_STDCTRL_IMGBTN_HIGHLIGHTED,
              IMG_STDCTRL_IMGBTN_GRAYED_OUT, IMG_STDCTRL_IMGBTN_FOCUSED);
    // The borders are set after SetImages, so the nine-patch stays 5 on each side whatever
    // SetImages did.
    m_kNinePatch.Assign(5, 5, 5, 5);
}

// ---------------------------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------------------------

ImageResource_t CGUIButton::GetStateImage() const
{
    // The checks run in fixed priority. For example, a pressed button that is also focussed shows
    // the pressed image, and the grayed-out image wins only when the button is neither pressed nor
    // highlighted.
    if (IsPressed())
    {
        return m_eBtnPressed;
    }
    if (IsHighlighted())
    {
        return m_eBtnHighlighted;
    }
    if (IsGrayedOut())
    {
        return m_eBtnGrayedOut;
    }
    if (IsFocussed())
    {
        return m_eBtnFocused;
    }
    return m_eBtnNormal;
}

// CGUIIconButton adds its own exact-type check, so a plain icon button still reports this
// background cover.
void CGUIButton::AddOpaqueCover(std::vector<CGUIRect>& rakCover, const CGUIRect& kClip) const
{
    // A subclass may draw its background otherwise.
    if (typeid(*this) == typeid(CGUIButton))
    {
        AddBackgroundCover(rakCover, kClip);
    }
}

// The target rectangles mirror DoDraw: the whole button for stretching and the moved blit
// rectangle for manual layout. Tiled and unknown blit types report no cover.
void CGUIButton::AddBackgroundCover(std::vector<CGUIRect>& rakCover, const CGUIRect& kClip) const
{
    CGfxWrap& rkGfx = Gfx();
    const ImageResource_t eImage = GetStateImage();
    if (m_eBlitType == BBT_CENTER)
    {
        rkGfx.AddCentredImageCover(eImage, GetAbsRect(), rakCover, kClip);
        return;
    }
    CGUIRect kTarget;
    if (m_eBlitType == BBT_STRETCH)
    {
        kTarget = GetAbsRect();
    }
    else if (m_eBlitType == BBT_MANUAL_LAYOUT)
    {
        kTarget = m_kBlitRect;
        // m_kBlitRect is relative to the button, so it is shifted by the absolute position. For
        // example, (0, 0, 64, 32) on a button at (100, 40) becomes (100, 40, 164, 72).
        kTarget.Move(GetAbsXPos(), GetAbsYPos());
    }
    else
    {
        return;
    }
    rkGfx.AddNinePatchCover(eImage, kTarget, m_kNinePatch, rakCover, kClip);
}

Qe_Bool CGUIButton::DoDraw()
{
    const ImageResource_t eImage = GetStateImage();
    CGfxWrap& rkGfx = Gfx();
    const Qe_Value vL = GetAbsXPos();
    const Qe_Value vT = GetAbsYPos();
    const Qe_Value vW = GetWidth();
    const Qe_Value vH = GetHeight();
    // The image size comes from the state image, not the normal one, so centring and tiling follow
    // whichever image is drawn.
    const Qe_Value vImgW = static_cast<Qe_Value>(rkGfx.GetImgWidth(eImage));
    const Qe_Value vImgH = static_cast<Qe_Value>(rkGfx.GetImgHeight(eImage));

    // Every blit is at full alpha: the graphics wrapper's global alpha already holds this object's
    // alpha (times its ancestors'), and passing the object's alpha again would apply it twice.
    switch (m_eBlitType)
    {
        case BBT_CENTER:
            // For example, a 100 wide button with a 60 wide image starts the image 20 in. An image
            // wider than the button gets a negative offset and overhangs both sides equally.
            rkGfx.BlitImg(eImage, vL + (vW - vImgW) * 0.5f, vT + (vH - vImgH) * 0.5f);
            break;
        case BBT_MANUAL_LAYOUT:
        {
            CGUIRect kTarget(m_kBlitRect);
            kTarget.Move(vL, vT);
            rkGfx.BlitImgNinePatch(eImage, kTarget, m_kNinePatch, 255);
            break;
        }
        case BBT_STRETCH:
            // CGUIRect takes corner coordinates here, so the right and bottom edges are passed
            // rather than the width and height.
            rkGfx.BlitImgNinePatch(eImage, CGUIRect(vL, vT, GetAbsXPosREdge(), GetAbsYPosBEdge()), m_kNinePatch,
                                   255);
            break;
        case BBT_TILED:
        {
            // Only the tiles in the clip: a huge button with a small tile costs no more than the screen.
            CGUIRect kClip;
            rkGfx.GetCliprect(kClip);
            // The button's right and bottom edges are given as vL + vW and vT + vH. The lambda
            // blits each tile position it receives at the tile's own size.
            VisibleSteps::ForEachVisibleTile(kClip, vL, vT, vL + vW, vT + vH, vImgW, vImgH,
                                             [&](Qe_Value vX, Qe_Value vY)
                                             { rkGfx.BlitImg(eImage, vX, vY); });
            break;
        }
        default:
            // A blit type outside the four known values, as can come from a stream, draws no
            // image, but the label below is still printed.
            break;
    }

    // The label is printed after the image so it lies on top.
    if (m_pkLabel != nullptr)
    {
        m_pkLabel->PrintText();
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Streaming
// ---------------------------------------------------------------------------------------------------------

void CGUIButton::ReadFromStream()
{
    // The old requests are freed first because every branch below requests the newly read IDs
    // again.
    DeInit();
    // The requests are gone: should reading fail from here on, the destructor must not free them again.
    m_eBtnNormal = DUMMY_IMAGE;
    m_eBtnHighlighted = DUMMY_IMAGE;
    m_eBtnPressed = DUMMY_IMAGE;
    m_eBtnGrayedOut = DUMMY_IMAGE;
    m_eBtnFocused = DUMMY_IMAGE;

    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiButtonClassVersion, cuiButtonMinClassVersion);
    // Versions 1 and 2 put the images before the base-button data and name the normal image
    // ImageIDStandard.
    if (uiVersion <= 2)
    {
        // The IDs are read into locals and requested at once, so a failure in the rest of the stream
        // leaves a button whose stored IDs and requests still match.
        const ImageResource_t eNormal = rkReader.ReadImageID("ImageIDStandard");
        const ImageResource_t eHighlighted = rkReader.ReadImageID("ImageIDHighlighted");
        const ImageResource_t ePressed = rkReader.ReadImageID("ImageIDPressed");
        const ImageResource_t eGrayedOut = rkReader.ReadImageID("ImageIDGrayedOut");
        const ImageResource_t eFocused = rkReader.ReadImageID("ImageIDFocused");
        m_eBtnNormal = eNormal;
        m_eBtnHighlighted = eHighlighted;
        m_eBtnPressed = ePressed;
        m_eBtnGrayedOut = eGrayedOut;
        m_eBtnFocused = eFocused;
        RequestImages();
        // A version 1 stream has no nine-patch, so the current borders are kept.
        if (uiVersion == 2)
        {
            m_kNinePatch.ReadFromStream();
        }
        CGUIBaseButton::ReadFromStream();
    }
    else
    {
        // From version 3 on, the base-button data comes first, in the order WriteToStream
        // produces.
        CGUIBaseButton::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_GUIBUTTON);
        const ImageResource_t eNormal = rkReader.ReadImageID("ImageIDNormal");
        const ImageResource_t eHighlighted = rkReader.ReadImageID("ImageIDHighlighted");
        const ImageResource_t ePressed = rkReader.ReadImageID("ImageIDPressed");
        const ImageResource_t eGrayedOut = rkReader.ReadImageID("ImageIDGrayedOut");
        const ImageResource_t eFocused = rkReader.ReadImageID("ImageIDFocused");
        m_kNinePatch.ReadFromStream();
        // A version 3 stream has no blit type or rectangle, so both keep their values from before
        // the read.
        if (uiVersion >= 4)
        {
            // The integer is cast unchecked. A value outside 0 to 3 reaches the default branches,
            // which draw and cover no image.
            m_eBlitType = static_cast<BlitType_t>(rkReader.ReadInt("ButtonBlitType"));
            rkReader.DeleteCommentTag("ManualLayout");
            const Qe_Value vX = rkReader.ReadFloat("X");
            const Qe_Value vY = rkReader.ReadFloat("Y");
            const Qe_Value vWidth = rkReader.ReadFloat("Width");
            const Qe_Value vHeight = rkReader.ReadFloat("Height");
            // The stream holds position and size, but the rectangle stores corners. For example, X
            // 10, Y 5, Width 40, Height 20 becomes (10, 5, 50, 25).
            m_kBlitRect.Assign(vX, vY, vX + vWidth, vY + vHeight);
            rkReader.DeleteCommentTag("/ManualLayout");
        }
        rkReader.DeleteCommentTag("/GUIButton");
        // The IDs are stored only after the closing tag has been consumed. If reading fails
        // earlier, they stay DUMMY_IMAGE and hold no request.
        m_eBtnNormal = eNormal;
        m_eBtnHighlighted = eHighlighted;
        m_eBtnPressed = ePressed;
        m_eBtnGrayedOut = eGrayedOut;
        m_eBtnFocused = eFocused;
        RequestImages();
    }
}

void CGUIButton::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciButtonClassID, cuiButtonClassVersion);
    // false keeps the base button from writing a class ID of its own inside this one.
    CGUIBaseButton::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_GUIBUTTON);
    rkWriter.WriteImageID(m_eBtnNormal, "ImageIDNormal");
    rkWriter.WriteImageID(m_eBtnHighlighted, "ImageIDHighlighted");
    rkWriter.WriteImageID(m_eBtnPressed, "ImageIDPressed");
    rkWriter.WriteImageID(m_eBtnGrayedOut, "ImageIDGrayedOut");
    rkWriter.WriteImageID(m_eBtnFocused, "ImageIDFocused");
    m_kNinePatch.WriteToStream();
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eBlitType), "ButtonBlitType");
    rkWriter.WriteCommentTag("ManualLayout");
    // The corners are written back as position and size, which the version 4 read turns into the
    // same rectangle again.
    rkWriter.WriteFloat(m_kBlitRect.GetX1(), "X");
    rkWriter.WriteFloat(m_kBlitRect.GetY1(), "Y");
    rkWriter.WriteFloat(m_kBlitRect.GetWidth(), "Width");
    rkWriter.WriteFloat(m_kBlitRect.GetHeight(), "Height");
    rkWriter.WriteCommentTag("/ManualLayout");
    rkWriter.WriteCommentTag("/GUIButton");
    WriteStreamingFooter(bWriteClassID);
}

/*
 * Implements the icon button: an image button that draws a second, smaller state image (the icon)
 * over the base button's background and label, at an offset from its top-left corner and with its
 * own alpha. The five icon IDs carry requests at the resource manager separate from the base
 * button's five images. ExchangeIcon moves a request when an ID changes, the DeInit and
 * RequestIcons pair covers streaming, and the destructor frees them. Streaming wraps CGUIButton's
 * data: WriteToStream always produces the version 3 layout, and ReadFromStream also accepts
 * version 2, where the icon data comes before the base data.
 */
#include "controls/buttons/GUIIconButton.h"

#include "core/GUIComponentManager.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GfxWrap.h"

#include <typeinfo>

namespace
{

// Version 1 is below the minimum passed to ReadStreamingHeader.
const Qe_Int ciIconButtonClassID = -2; // GUI_ICONBUTTON
const Qe_UInt cuiIconButtonClassVersion = 3;
const Qe_UInt cuiIconButtonMinClassVersion = 2;

CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}

// Moves the request held on reStored to eNew (nothing when they are equal).
void ExchangeIcon(ImageResource_t& reStored, const ImageResource_t& eNew)
{
    // Equal IDs keep their one request. Otherwise the old ID is freed before it is overwritten,
    // and the new one is requested.
    if (reStored != eNew)
    {
        Resources().FreeImageResource(reStored);
        reStored = eNew;
        Resources().RequestImageResource(reStored);
    }
}

} // namespace

const Qe_Char* const CGUIIconButton::XMLTAG_GUIICONBUTTON = "GUIIconButton";

// The base constructor has already run CGUIButton's Init, so standard button images may be in
// place before the icons are set.
CGUIIconButton::CGUIIconButton() : CGUIButton(), m_vIconPosX(0.0f), m_vIconPosY(0.0f), m_ubIconAlpha(255)
{
    Init(DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
}

CGUIIconButton::CGUIIconButton(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                               const Qe_Value& vWidth, const Qe_Value& vHeight, const Qe_Value& vIconX,
                               const Qe_Value& vIconY, const Qe_String& kLabel, CGUICommandPtr pkCommand,
                               const ObjectHandle_t& eID)
    : CGUIButton(pkParent, vX, vY, vWidth, vHeight, kLabel, pkCommand, eID), m_vIconPosX(vIconX),
      m_vIconPosY(vIconY), m_ubIconAlpha(255)
{
    // Init assigns the icon IDs without freeing, which is why it is only used on a freshly
    // constructed object.
    Init(DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
}

CGUIIconButton::CGUIIconButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_Value& vIconX,
                               const Qe_Value& vIconY, const Qe_String& kLabel, CGUICommandPtr pkCommand,
                               const ObjectHandle_t& eID)
    : CGUIButton(pkParent, kRect, kLabel, pkCommand, eID), m_vIconPosX(vIconX), m_vIconPosY(vIconY),
      m_ubIconAlpha(255)
{
    Init(DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
}

CGUIIconButton::CGUIIconButton(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                               const Qe_Value& vWidth, const Qe_Value& vHeight, const Qe_Value& vIconX,
                               const Qe_Value& vIconY, const TextResource_t& eLabel, CGUICommandPtr pkCommand,
                               const ObjectHandle_t& eID)
    : CGUIButton(pkParent, vX, vY, vWidth, vHeight, eLabel, pkCommand, eID), m_vIconPosX(vIconX),
      m_vIconPosY(vIconY), m_ubIconAlpha(255)
{
    Init(DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
}

CGUIIconButton::CGUIIconButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_Value& vIconX,
                               const Qe_Value& vIconY, const TextResource_t& eLabel, CGUICommandPtr pkCommand,
                               const ObjectHandle_t& eID)
    : CGUIButton(pkParent, kRect, eLabel, pkCommand, eID), m_vIconPosX(vIconX), m_vIconPosY(vIconY),
      m_ubIconAlpha(255)
{
    Init(DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
}

// The icon IDs start as DUMMY_IMAGE so that CopyAttributes exchanges from a defined ID rather than
// an indeterminate one.
CGUIIconButton::CGUIIconButton(const CGUIIconButton& kOther)
    : CGUIButton(kOther), m_eIconNormal(DUMMY_IMAGE), m_eIconHighlighted(DUMMY_IMAGE), m_eIconPressed(DUMMY_IMAGE),
      m_eIconGrayedOut(DUMMY_IMAGE), m_eIconFocussed(DUMMY_IMAGE), m_vIconPosX(0.0f), m_vIconPosY(0.0f),
      m_ubIconAlpha(255)
{
    CopyAttributes(kOther);
}

CGUIIconButton& CGUIIconButton::operator=(const CGUIIconButton& kOther)
{
    if (this != &kOther)
    {
        // The base part is assigned first; the icon IDs, position and alpha follow.
        CGUIButton::operator=(kOther);
        CopyAttributes(kOther);
    }
    return *this;
}

CGUIIconButton::~CGUIIconButton()
{
    // The base destructor frees the five button images after this has freed the icons.
    DeInit();
}

// The tag set here replaces the one CGUIButton's Init set, because the base constructor runs
// first. The icon IDs are assigned and then requested without freeing any earlier value.
void CGUIIconButton::Init(const ImageResource_t& eNormal, const ImageResource_t& ePressed,
                          const ImageResource_t& eHighlighted, const ImageResource_t& eGrayedOut,
                          const ImageResource_t& eFocussed)
{
    m_eIconNormal = eNormal;
    m_eIconPressed = ePressed;
    m_eIconHighlighted = eHighlighted;
    m_eIconGrayedOut = eGrayedOut;
    m_eIconFocussed = eFocussed;
    RequestIcons();
    m_ubIconAlpha = 255;
    SetXMLTag(XMLTAG_GUIICONBUTTON);
}

void CGUIIconButton::DeInit()
{
    CGUIResourceManager& rkResources = Resources();
    // Only the requests are freed; the IDs stay stored until the caller overwrites them.
    rkResources.FreeImageResource(m_eIconFocussed);
    rkResources.FreeImageResource(m_eIconGrayedOut);
    rkResources.FreeImageResource(m_eIconHighlighted);
    rkResources.FreeImageResource(m_eIconNormal);
    rkResources.FreeImageResource(m_eIconPressed);
}

void CGUIIconButton::RequestIcons()
{
    CGUIResourceManager& rkResources = Resources();
    rkResources.RequestImageResource(m_eIconFocussed);
    rkResources.RequestImageResource(m_eIconGrayedOut);
    rkResources.RequestImageResource(m_eIconHighlighted);
    rkResources.RequestImageResource(m_eIconNormal);
    rkResources.RequestImageResource(m_eIconPressed);
}

void CGUIIconButton::CopyAttributes(const CGUIIconButton& kOther)
{
    // Going through ExchangeIcon keeps the requests matched on this button: an icon equal to
    // kOther's keeps its request, and each differing one is freed and re-requested.
    SetIconImages(kOther.m_eIconNormal, kOther.m_eIconPressed, kOther.m_eIconHighlighted, kOther.m_eIconGrayedOut,
                  kOther.m_eIconFocussed);
    SetIconPos(kOther.m_vIconPosX, kOther.m_vIconPosY);
    m_ubIconAlpha = kOther.m_ubIconAlpha;
}

void CGUIIconButton::SetIconImages(const ImageResource_t& eNormal, const ImageResource_t& ePressed,
                                   const ImageResource_t& eHighlighted, const ImageResource_t& eGrayedOut,
                                   const ImageResource_t& eFocussed)
{
    ExchangeIcon(m_eIconFocussed, eFocussed);
    ExchangeIcon(m_eIconHighlighted, eHighlighted);
    ExchangeIcon(m_eIconPressed, ePressed);
    ExchangeIcon(m_eIconNormal, eNormal);
    ExchangeIcon(m_eIconGrayedOut, eGrayedOut);
}

void CGUIIconButton::GetIconImages(ImageResource_t& reNormal, ImageResource_t& rePressed,
                                   ImageResource_t& reHighlighted, ImageResource_t& reGrayedOut,
                                   ImageResource_t& reFocussed) const
{
    reNormal = m_eIconNormal;
    rePressed = m_eIconPressed;
    reHighlighted = m_eIconHighlighted;
    reGrayedOut = m_eIconGrayedOut;
    reFocussed = m_eIconFocussed;
}

// Only the background is reported. The icon is not part of the cover because it is blitted with
// its own alpha, so it is never counted as opaque.
void CGUIIconButton::AddOpaqueCover(std::vector<CGUIRect>& rakCover, const CGUIRect& kClip) const
{
    // A subclass may draw its background otherwise.
    if (typeid(*this) == typeid(CGUIIconButton))
    {
        AddBackgroundCover(rakCover, kClip);
    }
}

Qe_Bool CGUIIconButton::DoDraw()
{
    // The base draw paints the background and the label first, so the icon ends up on top of both.
    CGUIButton::DoDraw();

    ImageResource_t eIcon = m_eIconNormal;
    // The state priority matches CGUIButton::GetStateImage: pressed, then highlighted, grayed out,
    // focussed, and finally normal.
    if (IsPressed())
    {
        eIcon = m_eIconPressed;
    }
    else if (IsHighlighted())
    {
        eIcon = m_eIconHighlighted;
    }
    else if (IsGrayedOut())
    {
        eIcon = m_eIconGrayedOut;
    }
    else if (IsFocussed())
    {
        eIcon = m_eIconFocussed;
    }
    // A state without an icon draws nothing extra, leaving only the base button.
    if (eIcon != DUMMY_IMAGE)
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        // The icon is placed relative to the button. For example, a button at (100, 50) with icon
        // position (8, 4) puts the icon's corner at (108, 54), drawn at the icon's own size.
        rkGfx.BlitImgExt(eIcon, GetAbsXPos() + m_vIconPosX, GetAbsYPos() + m_vIconPosY,
                         static_cast<Qe_Value>(rkGfx.GetImgWidth(eIcon)),
                         static_cast<Qe_Value>(rkGfx.GetImgHeight(eIcon)), false, m_ubIconAlpha);
    }
    return true;
}

void CGUIIconButton::ReadFromStream()
{
    // The icon requests are freed before reading, because the end of this method requests the
    // newly read IDs again.
    DeInit();
    // The requests are gone: should reading fail from here on, the destructor must not free them again.
    m_eIconNormal = DUMMY_IMAGE;
    m_eIconHighlighted = DUMMY_IMAGE;
    m_eIconPressed = DUMMY_IMAGE;
    m_eIconGrayedOut = DUMMY_IMAGE;
    m_eIconFocussed = DUMMY_IMAGE;

    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiIconButtonClassVersion, cuiIconButtonMinClassVersion);
    // The IDs are stored and requested only once the whole stream has been read.
    ImageResource_t eNormal, eHighlighted, ePressed, eGrayedOut, eFocussed;
    // Version 2 reads the icon data before the base button and uses the older names, such as
    // IconPressed and IconGreyedOut.
    if (uiVersion == 2)
    {
        m_vIconPosX = rkReader.ReadFloat("IconPosX");
        m_vIconPosY = rkReader.ReadFloat("IconPosY");
        ePressed = rkReader.ReadImageID("IconPressed");
        eNormal = rkReader.ReadImageID("IconNormal");
        eFocussed = rkReader.ReadImageID("IconFocussed");
        eGrayedOut = rkReader.ReadImageID("IconGreyedOut");
        eHighlighted = rkReader.ReadImageID("IconHighlighted");
        // The integer is narrowed to a byte. For example, 300 would become 44.
        m_ubIconAlpha = static_cast<Qe_UByte>(rkReader.ReadInt("IconAlpha"));
        CGUIButton::ReadFromStream();
    }
    else
    {
        // Version 3 follows WriteToStream: base-button data first, then the icon block between its
        // comment tags.
        CGUIButton::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_GUIICONBUTTON);
        m_vIconPosX = rkReader.ReadFloat("IconPosX");
        m_vIconPosY = rkReader.ReadFloat("IconPosY");
        eNormal = rkReader.ReadImageID("IconIDNormal");
        eHighlighted = rkReader.ReadImageID("IconIDHighlighted");
        ePressed = rkReader.ReadImageID("IconIDPressed");
        eGrayedOut = rkReader.ReadImageID("IconIDGrayedOut");
        eFocussed = rkReader.ReadImageID("IconIDFocussed");
        m_ubIconAlpha = static_cast<Qe_UByte>(rkReader.ReadInt("IconAlpha"));
        rkReader.DeleteCommentTag("/GUIIconButton");
    }
    // Stored and requested only here, so a failure in either branch leaves DUMMY_IMAGE IDs that
    // hold no request.
    m_eIconNormal = eNormal;
    m_eIconHighlighted = eHighlighted;
    m_eIconPressed = ePressed;
    m_eIconGrayedOut = eGrayedOut;
    m_eIconFocussed = eFocussed;
    RequestIcons();
}

void CGUIIconButton::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciIconButtonClassID, cuiIconButtonClassVersion);
    // false stops the base button from writing a second class ID inside this object's header.
    CGUIButton::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_GUIICONBUTTON);
    rkWriter.WriteFloat(m_vIconPosX, "IconPosX");
    rkWriter.WriteFloat(m_vIconPosY, "IconPosY");
    rkWriter.WriteImageID(m_eIconNormal, "IconIDNormal");
    rkWriter.WriteImageID(m_eIconHighlighted, "IconIDHighlighted");
    rkWriter.WriteImageID(m_eIconPressed, "IconIDPressed");
    rkWriter.WriteImageID(m_eIconGrayedOut, "IconIDGrayedOut");
    rkWriter.WriteImageID(m_eIconFocussed, "IconIDFocussed");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_ubIconAlpha), "IconAlpha");
    rkWriter.WriteCommentTag("/GUIIconButton");
    WriteStreamingFooter(bWriteClassID);
}

/*
 * Implements a radio button drawn from ten images, one per state for selected and one per state
 * for not selected, stretched as a nine-patch into the icon rect with the label drawn on top.
 * SetImages changes IDs by freeing all ten current IDs at the resource manager and requesting the
 * ten new ones, so requests follow the IDs. SetDummyImages resets the slots without touching any
 * request, so it has to come before SetImages whenever the slots hold IDs that must not be freed
 * again. Streaming reads versions 0 to 3 in two layouts and always writes the version 3 layout.
 */
#include "controls/buttons/GUIRadioButton.h"

#include "core/GUIComponentManager.h"
#include "streaming/GUIProperties.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GfxWrap.h"

namespace
{

// Goes into the header only when WriteToStream gets bWriteClassID true.
const Qe_Int ciRadioButtonClassID = -14; // GUI_RADIOBUTTON
// Versions 0 through 3 are read; writing always uses the version 3 layout.
const Qe_UInt cuiRadioButtonClassVersion = 3;
const Qe_UInt cuiRadioButtonMinClassVersion = 0;

// Shortcut to the component manager's resource manager, used for every request and free.
CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}

} // namespace

const Qe_Char* const CGUIRadioButton::XMLTAG_GUIRADIOBUTTON = "GUIRadioButton";

CGUIRadioButton::CGUIRadioButton()
{
    // false: the factory constructor keeps dummy images even when the global standard-image
    // property is set, and requests nothing.
    Init(false);
}

CGUIRadioButton::CGUIRadioButton(CGUIRadioButtonGroup* pkGroup, const Qe_Value& vX, const Qe_Value& vY,
                           const Qe_Value& vWidth, const Qe_Value& vHeight, Qe_Bool bSelected,
                           const ObjectHandle_t& eID)
    : CGUIBaseRadioButton(pkGroup, vX, vY, vWidth, vHeight, bSelected, eID)
{
    // true: the standard images are requested if GUI_PROP_USE_STANDARD_IMAGES is set.
    Init(true);
}

CGUIRadioButton::CGUIRadioButton(CGUIRadioButtonGroup* pkGroup, const CGUIRect& kRect, Qe_Bool bSelected,
                           const ObjectHandle_t& eID)
    : CGUIBaseRadioButton(pkGroup, kRect, bSelected, eID)
{
    Init(true);
}

CGUIRadioButton::CGUIRadioButton(const CGUIRadioButton& kOther) : CGUIBaseRadioButton(kOther)
{
    // This class's ten members are not in any initialiser list, so they get dummy IDs before
    // CopyAttributes, whose SetImages frees whatever the slots hold.
    SetDummyImages();
    // The margins start at zero; CopyAttributes takes only the ten image IDs, not the source's
    // margins.
    m_kNinePatch.Assign(0, 0, 0, 0);
    SetXMLTag(XMLTAG_GUIRADIOBUTTON);
    CopyAttributes(kOther);
}

CGUIRadioButton& CGUIRadioButton::operator=(const CGUIRadioButton& kOther)
{
    if (this != &kOther)
    {
        CGUIBaseRadioButton::operator=(kOther);
        // SetImages inside CopyAttributes frees this button's ten IDs and requests the source's.
        // The margins stay as they were.
        CopyAttributes(kOther);
    }
    return *this;
}

CGUIRadioButton::~CGUIRadioButton()
{
    // Frees one request per slot, so an ID that sits in two slots is freed twice.
    DeInit();
}

void CGUIRadioButton::Init(Qe_Bool bStandardImages)
{
    SetXMLTag(XMLTAG_GUIRADIOBUTTON);
    // The slots must hold dummy IDs before SetStandardImages, because its SetImages frees the
    // current contents first.
    SetDummyImages();
    if (bStandardImages && CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES))
    {
        SetStandardImages();
    }
    m_kNinePatch.Assign(0, 0, 0, 0);
}

// Only overwrites the IDs; no request is freed or made.
void CGUIRadioButton::SetDummyImages()
{
    m_eSelectedNormal = DUMMY_IMAGE;
    m_eSelectedHighlighted = DUMMY_IMAGE;
    m_eSelectedPressed = DUMMY_IMAGE;
    m_eSelectedGrayedOut = DUMMY_IMAGE;
    m_eSelectedFocussed = DUMMY_IMAGE;
    m_eNotSelectedNormal = DUMMY_IMAGE;
    m_eNotSelectedHighlighted = DUMMY_IMAGE;
    m_eNotSelectedPressed = DUMMY_IMAGE;
    m_eNotSelectedGrayedOut = DUMMY_IMAGE;
    m_eNotSelectedFocussed = DUMMY_IMAGE;
}

void CGUIRadioButton::DeInit()
{
    // Frees all ten slots without resetting them, so callers either overwrite the slots
    // (SetImages) or reset them (ReadFromStream).
    CGUIResourceManager& rkResources = Resources();
    rkResources.FreeImageResource(m_eSelectedFocussed);
    rkResources.FreeImageResource(m_eSelectedHighlighted);
    rkResources.FreeImageResource(m_eSelectedPressed);
    rkResources.FreeImageResource(m_eSelectedNormal);
    rkResources.FreeImageResource(m_eSelectedGrayedOut);
    rkResources.FreeImageResource(m_eNotSelectedFocussed);
    rkResources.FreeImageResource(m_eNotSelectedHighlighted);
    rkResources.FreeImageResource(m_eNotSelectedPressed);
    rkResources.FreeImageResource(m_eNotSelectedNormal);
    rkResources.FreeImageResource(m_eNotSelectedGrayedOut);
}

void CGUIRadioButton::RequestImages()
{
    // One request per slot, the same set that DeInit frees, so a SetImages call keeps requests
    // paired with IDs.
    CGUIResourceManager& rkResources = Resources();
    rkResources.RequestImageResource(m_eSelectedFocussed);
    rkResources.RequestImageResource(m_eSelectedHighlighted);
    rkResources.RequestImageResource(m_eSelectedPressed);
    rkResources.RequestImageResource(m_eSelectedNormal);
    rkResources.RequestImageResource(m_eSelectedGrayedOut);
    rkResources.RequestImageResource(m_eNotSelectedFocussed);
    rkResources.RequestImageResource(m_eNotSelectedHighlighted);
    rkResources.RequestImageResource(m_eNotSelectedPressed);
    rkResources.RequestImageResource(m_eNotSelectedNormal);
    rkResources.RequestImageResource(m_eNotSelectedGrayedOut);
}

void CGUIRadioButton::CopyAttributes(const CGUIRadioButton& kSource)
{
    // Passes the IDs in SetImages' parameter order: selected focussed, highlighted, pressed,
    // normal, grayed out, then the same five for not selected. The stream uses a different order.
    SetImages(kSource.m_eSelectedFocussed, kSource.m_eSelectedHighlighted, kSource.m_eSelectedPressed,
              kSource.m_eSelectedNormal, kSource.m_eSelectedGrayedOut, kSource.m_eNotSelectedFocussed,
              kSource.m_eNotSelectedHighlighted, kSource.m_eNotSelectedPressed, kSource.m_eNotSelectedNormal,
              kSource.m_eNotSelectedGrayedOut);
}

void CGUIRadioButton::SetImages(const ImageResource_t& eSelectedFocussed, const ImageResource_t& eSelectedHighlighted,
                             const ImageResource_t& eSelectedPressed, const ImageResource_t& eSelectedNormal,
                             const ImageResource_t& eSelectedGrayedOut, const ImageResource_t& eNotSelectedFocussed,
                             const ImageResource_t& eNotSelectedHighlighted,
                             const ImageResource_t& eNotSelectedPressed, const ImageResource_t& eNotSelectedNormal,
                             const ImageResource_t& eNotSelectedGrayedOut)
{
    // The parameters may be this check box's own members (copy of itself): take them first.
    const ImageResource_t aeNew[10] = {eSelectedFocussed,    eSelectedHighlighted,    eSelectedPressed,
                                       eSelectedNormal,      eSelectedGrayedOut,      eNotSelectedFocussed,
                                       eNotSelectedHighlighted, eNotSelectedPressed, eNotSelectedNormal,
                                       eNotSelectedGrayedOut};
    // The old IDs are freed only after the new values have been copied out.
    DeInit();
    m_eSelectedFocussed = aeNew[0];
    m_eSelectedHighlighted = aeNew[1];
    m_eSelectedPressed = aeNew[2];
    m_eSelectedNormal = aeNew[3];
    m_eSelectedGrayedOut = aeNew[4];
    m_eNotSelectedFocussed = aeNew[5];
    m_eNotSelectedHighlighted = aeNew[6];
    m_eNotSelectedPressed = aeNew[7];
    m_eNotSelectedNormal = aeNew[8];
    m_eNotSelectedGrayedOut = aeNew[9];
    RequestImages();
}

void CGUIRadioButton::SetStandardImages()
{
    SetImages(IMG_STDCTRL_RB_SELECTED_FOCUSSED, IMG_STDCTRL_RB_SELECTED_HIGHLIGHTED,
              IMG_STDCTRL_RB_SELECTED_PRESSED, IMG_STDCTRL_RB_SELECTED_NORMAL,
              IMG_STDCTRL_RB_SELECTED_GRAYEDOUT, IMG_STDCTRL_RB_NOTSELECTED_FOCUSSED,
              IMG_STDCTRL_RB_NOTSELECTED_HIGHLIGHTED, IMG_STDCTRL_RB_NOTSELECTED_PRESSED,
              IMG_STDCTRL_RB_NOTSELECTED_NORMAL, IMG_STDCTRL_RB_NOTSELECTED_GRAYEDOUT);
}

// Precedence is pressed, highlighted, focussed, grayed out, normal. For example, a selected button
// that is both grayed out and highlighted returns m_eSelectedHighlighted.
ImageResource_t CGUIRadioButton::GetStateImage(Qe_Bool bSelected) const
{
    if (IsPressed())
    {
        return bSelected ? m_eSelectedPressed : m_eNotSelectedPressed;
    }
    if (IsHighlighted())
    {
        return bSelected ? m_eSelectedHighlighted : m_eNotSelectedHighlighted;
    }
    if (IsFocussed())
    {
        return bSelected ? m_eSelectedFocussed : m_eNotSelectedFocussed;
    }
    if (IsGrayedOut())
    {
        return bSelected ? m_eSelectedGrayedOut : m_eNotSelectedGrayedOut;
    }
    return bSelected ? m_eSelectedNormal : m_eNotSelectedNormal;
}

Qe_Bool CGUIRadioButton::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIRect kIcon = CalculateIconRect();
    // CalculateIconRect gives a rect relative to the button, so it is moved by the absolute
    // position before blitting.
    kIcon.Move(GetAbsXPos(), GetAbsYPos());
    // The margins go in the order top, bottom, left, right, at full alpha 255.
    rkGfx.BlitImgNinePatch(GetStateImage(IsSelected()), kIcon, m_kNinePatch.GetTop(), m_kNinePatch.GetBottom(),
                           m_kNinePatch.GetLeft(), m_kNinePatch.GetRight(), 255);
    // The label is drawn after the image, so it lies over the image where the two overlap.
    DrawLabel();
    return true;
}

void CGUIRadioButton::ReadFromStream()
{
    DeInit();
    // The requests are gone: should reading fail from here on, the destructor must not free them again.
    SetDummyImages();

    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiRadioButtonClassVersion, cuiRadioButtonMinClassVersion);
    // Versions 0 and 1 put the ten IDs, under the standard image names, before the base part and
    // carry no margins.
    if (uiVersion < 2)
    {
        // The IDs are requested at once, so a failure in the base part leaves IDs and requests matching.
        const ImageResource_t eSelFocussed = rkReader.ReadImageID("IMG_STDCTRL_RB_SELECTED_FOCUSSED");
        const ImageResource_t eSelHighlighted = rkReader.ReadImageID("IMG_STDCTRL_RB_SELECTED_HIGHLIGHTED");
        const ImageResource_t eSelPressed = rkReader.ReadImageID("IMG_STDCTRL_RB_SELECTED_PRESSED");
        const ImageResource_t eSelNormal = rkReader.ReadImageID("IMG_STDCTRL_RB_SELECTED_NORMAL");
        const ImageResource_t eSelGrayedOut = rkReader.ReadImageID("IMG_STDCTRL_RB_SELECTED_GRAYEDOUT");
        const ImageResource_t eNotFocussed = rkReader.ReadImageID("IMG_STDCTRL_RB_NOTSELECTED_FOCUSSED");
        const ImageResource_t eNotHighlighted = rkReader.ReadImageID("IMG_STDCTRL_RB_NOTSELECTED_HIGHLIGHTED");
        const ImageResource_t eNotPressed = rkReader.ReadImageID("IMG_STDCTRL_RB_NOTSELECTED_PRESSED");
        const ImageResource_t eNotNormal = rkReader.ReadImageID("IMG_STDCTRL_RB_NOTSELECTED_NORMAL");
        const ImageResource_t eNotGrayedOut = rkReader.ReadImageID("IMG_STDCTRL_RB_NOTSELECTED_GRAYEDOUT");
        SetImages(eSelFocussed, eSelHighlighted, eSelPressed, eSelNormal, eSelGrayedOut, eNotFocussed,
                  eNotHighlighted, eNotPressed, eNotNormal, eNotGrayedOut);
        // In the old layout the base part follows the IDs and no margins are read, so they keep
        // their current values.
        CGUIBaseRadioButton::ReadFromStream();
        return;
    }
    // From version 2 on, the base part comes first, then the tag and the ten IDs in the order
    // WriteToStream uses.
    CGUIBaseRadioButton::ReadFromStream();
    rkReader.DeleteCommentTag(XMLTAG_GUIRADIOBUTTON);
    const ImageResource_t eSelNormal = rkReader.ReadImageID("SelectedIDNormal");
    const ImageResource_t eSelHighlighted = rkReader.ReadImageID("SelectedIDHighlighted");
    const ImageResource_t eSelPressed = rkReader.ReadImageID("SelectedIDPressed");
    const ImageResource_t eSelGrayedOut = rkReader.ReadImageID("SelectedIDGrayedOut");
    const ImageResource_t eSelFocussed = rkReader.ReadImageID("SelectedIDFocussed");
    const ImageResource_t eNotNormal = rkReader.ReadImageID("NotSelectedIDNormal");
    const ImageResource_t eNotHighlighted = rkReader.ReadImageID("NotSelectedIDHighlighted");
    const ImageResource_t eNotPressed = rkReader.ReadImageID("NotSelectedIDPressed");
    const ImageResource_t eNotGrayedOut = rkReader.ReadImageID("NotSelectedIDGrayedOut");
    const ImageResource_t eNotFocussed = rkReader.ReadImageID("NotSelectedIDFocussed");
    // Version 2 has no margins, so they keep their current values.
    if (uiVersion >= 3)
    {
        m_kNinePatch.ReadFromStream();
    }
    rkReader.DeleteCommentTag("/GUIRadioButton");
    // The IDs are applied only after the closing tag is read, so a failure before this point
    // leaves dummy slots.
    SetImages(eSelFocussed, eSelHighlighted, eSelPressed, eSelNormal, eSelGrayedOut, eNotFocussed, eNotHighlighted,
              eNotPressed, eNotNormal, eNotGrayedOut);
}

void CGUIRadioButton::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciRadioButtonClassID, cuiRadioButtonClassVersion);
    // false: the base part sits inside this header without a class ID of its own.
    CGUIBaseRadioButton::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_GUIRADIOBUTTON);
    // Writes normal, highlighted, pressed, grayed out, focussed for selected and then for not
    // selected, matching the read order of versions 2 and 3.
    rkWriter.WriteImageID(m_eSelectedNormal, "SelectedIDNormal");
    rkWriter.WriteImageID(m_eSelectedHighlighted, "SelectedIDHighlighted");
    rkWriter.WriteImageID(m_eSelectedPressed, "SelectedIDPressed");
    rkWriter.WriteImageID(m_eSelectedGrayedOut, "SelectedIDGrayedOut");
    rkWriter.WriteImageID(m_eSelectedFocussed, "SelectedIDFocussed");
    rkWriter.WriteImageID(m_eNotSelectedNormal, "NotSelectedIDNormal");
    rkWriter.WriteImageID(m_eNotSelectedHighlighted, "NotSelectedIDHighlighted");
    rkWriter.WriteImageID(m_eNotSelectedPressed, "NotSelectedIDPressed");
    rkWriter.WriteImageID(m_eNotSelectedGrayedOut, "NotSelectedIDGrayedOut");
    rkWriter.WriteImageID(m_eNotSelectedFocussed, "NotSelectedIDFocussed");
    // The margins are always written, since the version 3 layout is the only one written.
    m_kNinePatch.WriteToStream();
    rkWriter.WriteCommentTag("/GUIRadioButton");
    WriteStreamingFooter(bWriteClassID);
}

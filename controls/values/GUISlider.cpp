/*
 * Draws the image slider and keeps its five image IDs in step with the resource manager. Every
 * path that sets images goes through SetImages, which requests the new IDs, frees the held ones
 * through DeInit and then stores the new ones, so an image used both before and after stays
 * requested throughout. The constructors reset the fields through InitImages and may switch to the
 * standard images; the copy constructor and assignment take the other slider's images, margin,
 * stretch flag and nine-patch through the same path. DoDraw draws the track, then places the knob
 * from the base slider's rect and picks its image by state. The stream methods read both the old
 * field order and the current one and always write the current one.
 */
#include "controls/values/GUISlider.h"

#include "core/GUIComponentManager.h"
#include "streaming/GUIFactory.h"
#include "streaming/GUIProperties.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUIValue.h"
#include "core/GfxWrap.h"

CGUISlider::CGUISlider() : CGUIBaseSlider()
{
    // InitImages runs after the base constructor, so the base slider is set up before the images
    // and their knob sizes are applied.
    InitImages();
}

CGUISlider::CGUISlider(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                       const Qe_Value& vHeight, const Qe_Int& iValue, const Qe_Int& iMinValue,
                       const Qe_Int& iMaxValue, const Qe_UInt& uiStepSize, const CGUIRange::Base_t& eBase,
                       const CGUICommonEnums::Orientation_t& eOrientation, const ObjectHandle_t& eID)
    : CGUIBaseSlider(pkParent, vX, vY, vWidth, vHeight, iValue, iMinValue, iMaxValue, uiStepSize, eBase, eOrientation,
                     eID)
{
    InitImages();
}

CGUISlider::CGUISlider(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_Int& iValue,
                       const Qe_Int& iMinValue, const Qe_Int& iMaxValue, const Qe_UInt& uiStepSize,
                       const CGUIRange::Base_t& eBase, const CGUICommonEnums::Orientation_t& eOrientation,
                       const ObjectHandle_t& eID)
    : CGUIBaseSlider(pkParent, kRect, iValue, iMinValue, iMaxValue, uiStepSize, eBase, eOrientation, eID)
{
    InitImages();
}

CGUISlider::CGUISlider(const CGUISlider& kOther) : CGUIBaseSlider(kOther)
{
    SetXMLTag("GUISlider");
    // The IDs are cleared before copying so that the DeInit inside SetImages frees nothing: this
    // new slider has requested no images yet.
    m_eSldBG = DUMMY_IMAGE;
    m_eSldKnobNormal = DUMMY_IMAGE;
    m_eSldKnobHighlighted = DUMMY_IMAGE;
    m_eSldKnobPressed = DUMMY_IMAGE;
    m_eSldKnobGrayedOut = DUMMY_IMAGE;
    CopyImageAttributes(kOther);
}

CGUISlider& CGUISlider::operator=(const CGUISlider& kOther)
{
    if (this != &kOther)
    {
        CGUIBaseSlider::operator=(kOther);
        CopyImageAttributes(kOther);
    }
    return *this;
}

CGUISlider::~CGUISlider()
{
    // Releases the five image requests this slider holds.
    DeInit();
}

void CGUISlider::InitImages()
{
    SetXMLTag("GUISlider");
    m_eSldBG = DUMMY_IMAGE;
    m_eSldKnobNormal = DUMMY_IMAGE;
    m_eSldKnobHighlighted = DUMMY_IMAGE;
    m_eSldKnobPressed = DUMMY_IMAGE;
    m_eSldKnobGrayedOut = DUMMY_IMAGE;
    // Defaults are an empty nine-patch, no track margin and unstretched images, before the
    // standard images may replace the IDs.
    m_kNinePatch = CGUINinePatch();
    m_vBkgndMargin = 0.0f;
    m_bStretchImages = false;
    // The global property is checked for every slider built by these constructors; a copy does not
    // check it and takes the other's images instead.
    if (CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES))
    {
        SetStandardImages();
    }
}

void CGUISlider::CopyImageAttributes(const CGUISlider& kOther)
{
    // Goes through SetImages so the other's IDs get requests of their own and the knob size
    // follows the other's normal knob image.
    SetImages(kOther.m_eSldBG, kOther.m_eSldKnobNormal, kOther.m_eSldKnobHighlighted, kOther.m_eSldKnobPressed,
              kOther.m_eSldKnobGrayedOut);
    m_vBkgndMargin = kOther.m_vBkgndMargin;
    m_bStretchImages = kOther.m_bStretchImages;
    m_kNinePatch = kOther.m_kNinePatch;
}

void CGUISlider::SetImages(const ImageResource_t& eBackground, const ImageResource_t& eKnobNormal,
                           const ImageResource_t& eKnobHighlighted, const ImageResource_t& eKnobPressed,
                           const ImageResource_t& eKnobGrayedOut)
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    rkResources.RequestImageResource(eBackground);
    rkResources.RequestImageResource(eKnobNormal);
    rkResources.RequestImageResource(eKnobHighlighted);
    rkResources.RequestImageResource(eKnobPressed);
    rkResources.RequestImageResource(eKnobGrayedOut);
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // Knob sizes come from the normal knob image alone: for an image 30 wide and 20 high the
    // vertical size is 20 and the horizontal 30, and the other knob images are drawn into the same
    // rect.
    SetKnobSizeVertical(static_cast<Qe_Value>(rkGfx.GetImgHeight(eKnobNormal)));
    SetKnobSizeHorizontal(static_cast<Qe_Value>(rkGfx.GetImgWidth(eKnobNormal)));
    // DeInit comes after the requests and before the stores, since it resets all five fields to
    // DUMMY_IMAGE.
    DeInit();
    m_eSldBG = eBackground;
    m_eSldKnobNormal = eKnobNormal;
    m_eSldKnobHighlighted = eKnobHighlighted;
    m_eSldKnobPressed = eKnobPressed;
    m_eSldKnobGrayedOut = eKnobGrayedOut;
}

void CGUISlider::SetStandardImages()
{
    // The standard set has no grayed-out knob, so that state draws with DUMMY_IMAGE.
    SetImages(IMG_STDCTRL_SLD_BG, IMG_STDCTRL_SLD_KNOB_NORMAL, IMG_STDCTRL_SLD_KNOB_HIGHLIGHTED,
              IMG_STDCTRL_SLD_KNOB_PRESSED, DUMMY_IMAGE);
}

void CGUISlider::SetStretchImages(const Qe_Bool& bStretch)
{
    // Only a real change repaints.
    if (bStretch != m_bStretchImages)
    {
        m_bStretchImages = bStretch;
        InvalidateArea();
    }
}

void CGUISlider::DeInit()
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    // The array of field addresses lets one loop free and reset every field.
    ImageResource_t* apeImages[] = {&m_eSldBG, &m_eSldKnobNormal, &m_eSldKnobHighlighted, &m_eSldKnobPressed,
                                    &m_eSldKnobGrayedOut};
    for (ImageResource_t* peImage : apeImages)
    {
        rkResources.FreeImageResource(*peImage);
        *peImage = DUMMY_IMAGE;
    }
}

Qe_Bool CGUISlider::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const Qe_Value vAbsX = GetCurrentAbsXPos();
    const Qe_Value vAbsY = GetCurrentAbsYPos();
    const Qe_Value vWidth = GetWidth();
    const Qe_Value vHeight = GetHeight();
    if (m_eStyle == CGUICommonEnums::OR_HORIZONTAL)
    {
        if (m_bStretchImages)
        {
            // Stretched horizontally, the nine-patch fills the full height and the width less a
            // margin on each side; for a 200-wide control with margin 10 it starts 10 in and is
            // 180 wide.
            rkGfx.BlitImgNinePatch(m_eSldBG,
                                   CGUIRect(CGUIPoint(vAbsX + m_vBkgndMargin, vAbsY), vWidth - 2.0f * m_vBkgndMargin,
                                            vHeight),
                                   m_kNinePatch, 255);
        }
        else
        {
            // Unstretched, the image keeps its own height and is centred vertically; a 40-high
            // control and a 10-high image put it 15 below the top, while its width still follows
            // the control less the margins.
            const Qe_Value vImageHeight = static_cast<Qe_Value>(rkGfx.GetImgHeight(m_eSldBG));
            rkGfx.BlitImgExt(m_eSldBG, vAbsX + m_vBkgndMargin, vAbsY + vHeight * 0.5f - vImageHeight * 0.5f,
                             vWidth - 2.0f * m_vBkgndMargin, vImageHeight, true, 255);
        }
    }
    else if (m_eStyle == CGUICommonEnums::OR_VERTICAL)
    {
        if (m_bStretchImages)
        {
            // Stretched vertically, the nine-patch covers the whole control rect.
            rkGfx.BlitImgNinePatch(m_eSldBG, CGUIRect(CGUIPoint(vAbsX, vAbsY), vWidth, vHeight), m_kNinePatch, 255);
        }
        else
        {
            const Qe_Value vImageWidth = static_cast<Qe_Value>(rkGfx.GetImgWidth(m_eSldBG));
            // Centred horizontally at the image's own width, spanning the height less the margin
            // at both ends.
            rkGfx.BlitImgExt(m_eSldBG, vAbsX + vWidth * 0.5f - vImageWidth * 0.5f, vAbsY + m_vBkgndMargin,
                             vImageWidth, vHeight - 2.0f * m_vBkgndMargin, true, 255);
        }
    }
    else
    {
        // Any other orientation draws nothing, and the stored knob rect is not updated.
        return false;
    }
    // The knob rect comes from the base slider and is stored before the knob image is chosen.
    StoreKnobAbsRect(CalculateKnobRect());
    ImageResource_t eKnob = m_eSldKnobNormal;
    // States are checked in priority order: pressed beats highlighted or focussed, which beat
    // grayed out; otherwise the normal image is drawn.
    if (IsPressed())
    {
        eKnob = m_eSldKnobPressed;
    }
    else if (IsHighlighted() || IsFocussed())
    {
        eKnob = m_eSldKnobHighlighted;
    }
    else if (IsGrayedOut())
    {
        eKnob = m_eSldKnobGrayedOut;
    }
    CGUIRect kKnob = m_kKnobAbsRect;
    // When stretched, the knob spans the control's full height (horizontal) or full width
    // (vertical). The stored rect is widened to match, while its position along the track stays.
    if (m_bStretchImages)
    {
        if (m_eStyle == CGUICommonEnums::OR_HORIZONTAL)
        {
            kKnob.Assign(kKnob.GetX1(), vAbsY, kKnob.GetX2(), vAbsY + vHeight);
        }
        else
        {
            kKnob.Assign(vAbsX, kKnob.GetY1(), vAbsX + vWidth, kKnob.GetY2());
        }
        m_kKnobAbsRect = kKnob;
    }
    // The knob is drawn as a nine-patch with the same borders as the track.
    rkGfx.BlitImgNinePatch(eKnob, kKnob, m_kNinePatch, 255);
    return true;
}

void CGUISlider::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Held requests are freed first; the IDs read here are only requested at the end.
    DeInit();
    const Qe_UInt uiVersion = ReadStreamingHeader(SLIDER_CLASS_VERSION, SLIDER_MIN_CLASS_VERSION);
    ImageResource_t eBackground = DUMMY_IMAGE;
    ImageResource_t eNormal = DUMMY_IMAGE;
    ImageResource_t eHighlighted = DUMMY_IMAGE;
    ImageResource_t ePressed = DUMMY_IMAGE;
    ImageResource_t eGrayedOut = DUMMY_IMAGE;
    // Versions 1 and 2 wrote this class's fields before the base slider's and had no grayed-out
    // knob; only version 2 adds the nine-patch.
    if (uiVersion <= 2)
    {
        eBackground = rkReader.ReadImageID("ImageIDBackground");
        eNormal = rkReader.ReadImageID("ImageIDKnobNormal");
        eHighlighted = rkReader.ReadImageID("ImageIDKnobHighlighted");
        ePressed = rkReader.ReadImageID("ImageIDKnobPressed");
        m_vBkgndMargin = rkReader.ReadFloat("BackgroundMargin");
        if (uiVersion == 2)
        {
            m_kNinePatch.ReadFromStream();
        }
        CGUIBaseSlider::ReadFromStream();
    }
    else
    {
        // From version 3 the base slider comes first, then this class's fields between comment
        // tags. Only version 4 carries the stretch flag; for version 3 it keeps its current value.
        CGUIBaseSlider::ReadFromStream();
        rkReader.DeleteCommentTag("GUISlider");
        eBackground = rkReader.ReadImageID("ImageIDBackground");
        eNormal = rkReader.ReadImageID("ImageIDKnobNormal");
        eHighlighted = rkReader.ReadImageID("ImageIDKnobHighlighted");
        ePressed = rkReader.ReadImageID("ImageIDKnobPressed");
        eGrayedOut = rkReader.ReadImageID("ImageIDKnobGrayedOut");
        m_vBkgndMargin = rkReader.ReadFloat("BackgroundMargin");
        if (uiVersion >= 4)
        {
            m_bStretchImages = rkReader.ReadBool("Stretch");
        }
        m_kNinePatch.ReadFromStream();
        rkReader.DeleteCommentTag("/GUISlider");
    }
    // The IDs are stored only once the whole group has been read: a stream that breaks off leaves
    // them at DUMMY_IMAGE, so nothing is freed that was never requested.
    SetImages(eBackground, eNormal, eHighlighted, ePressed, eGrayedOut);
}

void CGUISlider::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Always writes the version 4 layout, in the order the branch for version 3 and later reads.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_SLIDER, SLIDER_CLASS_VERSION);
    CGUIBaseSlider::WriteToStream(false);
    rkWriter.WriteCommentTag("GUISlider");
    rkWriter.WriteImageID(m_eSldBG, "ImageIDBackground");
    rkWriter.WriteImageID(m_eSldKnobNormal, "ImageIDKnobNormal");
    rkWriter.WriteImageID(m_eSldKnobHighlighted, "ImageIDKnobHighlighted");
    rkWriter.WriteImageID(m_eSldKnobPressed, "ImageIDKnobPressed");
    rkWriter.WriteImageID(m_eSldKnobGrayedOut, "ImageIDKnobGrayedOut");
    rkWriter.WriteFloat(m_vBkgndMargin, "BackgroundMargin");
    rkWriter.WriteBool(m_bStretchImages, "Stretch");
    m_kNinePatch.WriteToStream();
    rkWriter.WriteCommentTag("/GUISlider");
    WriteStreamingFooter(bWriteClassID);
}

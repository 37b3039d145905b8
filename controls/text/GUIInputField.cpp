/*
 * Draws an input field as a nine-patch image picked from four state images, and keeps one
 * resource-manager request on each of those images for as long as the field holds them. Every
 * change of images goes through SetImages, which frees the four current requests before making the
 * new ones, so the destructor's DeInit frees exactly what was last requested. Init sets the
 * defaults: the standard images and a border width of 10 when the global property asks for them,
 * and a nine-patch of 10 on every side. The default constructor skips Init because streaming
 * supplies both. Streaming writes class version 4 and reads versions 3 and 4, whose field orders
 * differ.
 */
#include "controls/text/GUIInputField.h"

#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "streaming/GUIProperties.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GfxWrap.h"

namespace
{
const Qe_Int ciInputFieldClassID = -40;
// WriteToStream always emits version 4; ReadStreamingHeader accepts 3 up to 4, and ReadFromStream
// treats every version other than 3 as the version-4 layout.
const Qe_UInt cuiInputFieldClassVersion = 4;
const Qe_UInt cuiOldestInputFieldClassVersion = 3;
const Qe_Char* const cpcXMLTag = "GUIInputField";
const Qe_UInt cuiDefaultNinePatchBorder = 10;

CGUIComponentManager& Registry()
{
    return CGUIComponentManager::GetInstance();
}
} // namespace

CGUIInputField::CGUIInputField(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                               const Qe_Value& vWidth, const Qe_Value& vHeight, const Qe_String& rkText,
                               CGUIEdit::AcceptedChars_t eAcceptedChars, const ObjectHandle_t& eID)
    : CGUIBaseInputField(pkParent, vX, vY, vWidth, vHeight, rkText, eAcceptedChars, eID), m_eNormal(DUMMY_IMAGE),
      m_eHighlighted(DUMMY_IMAGE), m_eGrayedOut(DUMMY_IMAGE), m_eFocussed(DUMMY_IMAGE)
{
    Init();
}

CGUIInputField::CGUIInputField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_String& rkText,
                               CGUIEdit::AcceptedChars_t eAcceptedChars, const ObjectHandle_t& eID)
    : CGUIBaseInputField(pkParent, kRect, rkText, eAcceptedChars, eID), m_eNormal(DUMMY_IMAGE),
      m_eHighlighted(DUMMY_IMAGE), m_eGrayedOut(DUMMY_IMAGE), m_eFocussed(DUMMY_IMAGE)
{
    Init();
}

CGUIInputField::CGUIInputField()
    : CGUIBaseInputField(), m_eNormal(DUMMY_IMAGE), m_eHighlighted(DUMMY_IMAGE), m_eGrayedOut(DUMMY_IMAGE),
      m_eFocussed(DUMMY_IMAGE)
{
    // Only the tag is set here: the images stay DUMMY_IMAGE and the nine-patch is not assigned
    // until ReadFromStream fills them.
    SetXMLTag(cpcXMLTag);
}

CGUIInputField::CGUIInputField(const CGUIInputField& kOther)
    : CGUIBaseInputField(kOther), m_eNormal(DUMMY_IMAGE), m_eHighlighted(DUMMY_IMAGE), m_eGrayedOut(DUMMY_IMAGE),
      m_eFocussed(DUMMY_IMAGE)
{
    // Init may request the standard images; CopyAttributes then goes through SetImages, which
    // frees those requests before requesting the source's four, so each image ends with one
    // request from this field.
    Init();
    CopyAttributes(kOther);
}

CGUIInputField& CGUIInputField::operator=(const CGUIInputField& kOther)
{
    // Self-assignment is skipped, leaving the base state and the image requests untouched.
    if (this != &kOther)
    {
        CGUIBaseInputField::operator=(kOther);
        CopyAttributes(kOther);
    }
    return *this;
}

CGUIInputField::~CGUIInputField()
{
    // Releases the four requests made by the last SetImages; slots still at DUMMY_IMAGE are passed
    // to FreeImageResource as well.
    DeInit();
}

void CGUIInputField::Init()
{
    // Reset to DUMMY_IMAGE before SetStandardImages so that its DeInit frees only dummy handles,
    // never values that were not requested.
    m_eNormal = DUMMY_IMAGE;
    m_eHighlighted = DUMMY_IMAGE;
    m_eGrayedOut = DUMMY_IMAGE;
    m_eFocussed = DUMMY_IMAGE;
    if (Registry().GetProperties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES))
    {
        SetStandardImages();
        // The border width changes to 10 only together with the standard images; with the property
        // off, the base field's width stays.
        SetBorderWidth(10.0f);
    }
    // All four nine-patch borders are 10, the same value used for the border width above.
    m_kNinePatch.Assign(cuiDefaultNinePatchBorder, cuiDefaultNinePatchBorder, cuiDefaultNinePatchBorder,
                        cuiDefaultNinePatchBorder);
    SetXMLTag(cpcXMLTag);
}

void CGUIInputField::DeInit()
{
    CGUIResourceManager& rkResources = Registry().GetResourceManager();
    rkResources.FreeImageResource(m_eNormal);
    rkResources.FreeImageResource(m_eHighlighted);
    rkResources.FreeImageResource(m_eFocussed);
    rkResources.FreeImageResource(m_eGrayedOut);
}

void CGUIInputField::CopyAttributes(const CGUIInputField& kSource)
{
    // SetImages takes normal, highlighted, focussed, grayed out, which is not the member order.
    // The source keeps its own requests; this field takes new ones on the same images.
    SetImages(kSource.m_eNormal, kSource.m_eHighlighted, kSource.m_eFocussed, kSource.m_eGrayedOut);
    m_kNinePatch = kSource.m_kNinePatch;
}

void CGUIInputField::SetImages(const ImageResource_t& eNormal, const ImageResource_t& eHighlighted,
                               const ImageResource_t& eFocussed, const ImageResource_t& eGrayedOut)
{
    // Old requests are freed before the new ones are made, so passing the current images again
    // frees and then re-requests each one.
    DeInit();
    m_eNormal = eNormal;
    m_eHighlighted = eHighlighted;
    m_eFocussed = eFocussed;
    m_eGrayedOut = eGrayedOut;
    CGUIResourceManager& rkResources = Registry().GetResourceManager();
    rkResources.RequestImageResource(m_eNormal);
    rkResources.RequestImageResource(m_eHighlighted);
    rkResources.RequestImageResource(m_eFocussed);
    rkResources.RequestImageResource(m_eGrayedOut);
}

void CGUIInputField::SetStandardImages()
{
    SetImages(IMG_STDCTRL_INPUTFIELD_STANDARD, IMG_STDCTRL_INPUTFIELD_HIGHLIGHTED, IMG_STDCTRL_INPUTFIELD_FOCUSSED,
              IMG_STDCTRL_INPUTFIELD_GRAYEDOUT);
}

Qe_Bool CGUIInputField::DoDraw()
{
    // The edit's focus counts only when the edit exists; a default-constructed field has none
    // until streaming makes it.
    const Qe_Bool bEditFocussed = m_pkEdit != nullptr && m_pkEdit->IsFocussed();
    // Priority runs highlighted (not while the edit holds focus), then focussed, then grayed out,
    // else normal. For example, a field that is both highlighted and grayed out draws
    // m_eHighlighted; a highlighted field whose edit is focussed falls through to the focussed and
    // grayed-out checks.
    ImageResource_t eImage = m_eNormal;
    if (IsHighlighted() && !bEditFocussed)
    {
        eImage = m_eHighlighted;
    }
    else if (IsFocussed())
    {
        eImage = m_eFocussed;
    }
    else if (IsGrayedOut())
    {
        eImage = m_eGrayedOut;
    }
    // Drawn at alpha 255 over the field's absolute rectangle, using the field's nine-patch
    // borders.
    Registry().GetGfxWrap().BlitImgNinePatch(eImage, GetAbsRect(), m_kNinePatch, 255);
    return true;
}

void CGUIInputField::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The class ID is written only when bWriteClassID is set; the base class is passed false, so
    // one header frames the whole object.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciInputFieldClassID, cuiInputFieldClassVersion);
    CGUIBaseInputField::WriteToStream(false);
    // Everything between the two comment tags must stay in the order the version-4 branch of
    // ReadFromStream reads it.
    rkWriter.WriteCommentTag(cpcXMLTag);
    rkWriter.WriteImageID(m_eNormal, "ImageIDNormal");
    rkWriter.WriteImageID(m_eHighlighted, "ImageIDHighlighted");
    rkWriter.WriteImageID(m_eGrayedOut, "ImageIDGrayedOut");
    rkWriter.WriteImageID(m_eFocussed, "ImageIDFocussed");
    m_kNinePatch.WriteToStream();
    rkWriter.WriteCommentTag("/GUIInputField");
    WriteStreamingFooter(bWriteClassID);
}

void CGUIInputField::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Images are read into locals and applied only after the whole record is read, so a stream
    // that throws leaves the current images and their requests as they were.
    ImageResource_t eNormal = DUMMY_IMAGE;
    ImageResource_t eHighlighted = DUMMY_IMAGE;
    ImageResource_t eGrayedOut = DUMMY_IMAGE;
    ImageResource_t eFocussed = DUMMY_IMAGE;
    try
    {
        const Qe_UInt uiVersion = ReadStreamingHeader(cuiInputFieldClassVersion, cuiOldestInputFieldClassVersion);
        // Version 3 stored the images first, in a different order and with the normal image under
        // ImageIDStandard, then the nine-patch, and only then the base field.
        if (uiVersion == 3)
        {
            eNormal = rkReader.ReadImageID("ImageIDStandard");
            eFocussed = rkReader.ReadImageID("ImageIDFocussed");
            eGrayedOut = rkReader.ReadImageID("ImageIDGrayedOut");
            eHighlighted = rkReader.ReadImageID("ImageIDHighlighted");
            m_kNinePatch.ReadFromStream();
            CGUIBaseInputField::ReadFromStream();
        }
        else
        {
            CGUIBaseInputField::ReadFromStream();
            rkReader.DeleteCommentTag(cpcXMLTag);
            eNormal = rkReader.ReadImageID("ImageIDNormal");
            eHighlighted = rkReader.ReadImageID("ImageIDHighlighted");
            eGrayedOut = rkReader.ReadImageID("ImageIDGrayedOut");
            eFocussed = rkReader.ReadImageID("ImageIDFocussed");
            m_kNinePatch.ReadFromStream();
            rkReader.DeleteCommentTag("/GUIInputField");
        }
    }
    catch (...)
    {
        // As in the base field: a field whose stream broke off still has its edit.
        if (m_pkEdit == nullptr)
        {
            CGUIBaseInputField::Init(Qe_String(), CGUIEdit::AC_ALL);
        }
        // Making the edit gave the field the base field's tag.
        SetXMLTag(cpcXMLTag);
        // The exception is rethrown after the repair, so the caller still sees the failed read.
        throw;
    }
    // Reached only when no exception escaped; this swaps the old requests for the newly read
    // images.
    SetImages(eNormal, eHighlighted, eFocussed, eGrayedOut);
    // A field that had to make its own edit was given the base field's tag.
    SetXMLTag(cpcXMLTag);
}

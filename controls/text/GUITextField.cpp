/*
 * Draws a text field either through the base field or, when a background image is set, as that
 * image stretched by a nine-patch with the label printed on top. Each constructor sets
 * m_eBackgroundImg first, and Init then requests it from the resource manager. SetBackgroundImage
 * and ReadFromStream free the current request before requesting the new image, and the destructor
 * frees the last one. Streaming writes the base field's data first, followed by this class's image
 * ID and nine-patch inside comment tags.
 */
#include "controls/text/GUITextField.h"

#include "core/GUIComponentManager.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GfxWrap.h"

namespace
{
const Qe_Int ciTextFieldClassID = -43;
// Version 2 puts the base field's data before the image ID and adds the nine-patch and comment
// tags; ReadFromStream still reads the older order, in which the image ID comes first.
const Qe_UInt cuiTextFieldClassVersion = 2;
const Qe_Char* const cpcXMLTag = "GUITextField";
const Qe_Char* const cpcBackgroundImage = "BackgroundImage";

// Every request and free of the background image goes through this one resource manager.
CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}
} // namespace

// Init requests whatever m_eBackgroundImg holds, so the member must be set in the initializer list
// before Init runs.
CGUITextField::CGUITextField() : CGUIBaseTextField(), m_eBackgroundImg(DUMMY_IMAGE)
{
    Init();
}

CGUITextField::CGUITextField(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                             const Qe_Value& vWidth, const Qe_Value& vHeight, const Qe_String& kText,
                             const Qe_Bool& bMultiLine, const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID)
    : CGUIBaseTextField(pkParent, vX, vY, vWidth, vHeight, kText, bMultiLine, 0, eID), m_eBackgroundImg(eBackgroundImg)
{
    Init();
}

CGUITextField::CGUITextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_String& kText,
                             const Qe_Bool& bMultiLine, const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID)
    : CGUIBaseTextField(pkParent, kRect, kText, bMultiLine, 0, eID), m_eBackgroundImg(eBackgroundImg)
{
    Init();
}

CGUITextField::CGUITextField(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                             const Qe_Value& vWidth, const Qe_Value& vHeight, const TextResource_t& eTextID,
                             const Qe_Bool& bMultiLine, const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID)
    : CGUIBaseTextField(pkParent, vX, vY, vWidth, vHeight, eTextID, bMultiLine, 0, eID),
      m_eBackgroundImg(eBackgroundImg)
{
    Init();
}

CGUITextField::CGUITextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eTextID,
                             const Qe_Bool& bMultiLine, const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID)
    : CGUIBaseTextField(pkParent, kRect, eTextID, bMultiLine, 0, eID), m_eBackgroundImg(eBackgroundImg)
{
    Init();
}

// Init requests DUMMY_IMAGE first, and SetBackgroundImage then moves the request to the other
// field's image; if both are the same, its early return keeps the single request.
CGUITextField::CGUITextField(const CGUITextField& kOther) : CGUIBaseTextField(kOther), m_eBackgroundImg(DUMMY_IMAGE)
{
    Init();
    SetBackgroundImage(kOther.m_eBackgroundImg);
}

CGUITextField& CGUITextField::operator=(const CGUITextField& kOther)
{
    if (this != &kOther)
    {
        CGUIBaseTextField::operator=(kOther);
        // Frees this field's request before requesting the other's image, so the field still holds
        // one request after assignment.
        SetBackgroundImage(kOther.m_eBackgroundImg);
    }
    return *this;
}

CGUITextField::~CGUITextField()
{
    // Releases whichever image was last requested by Init, SetBackgroundImage or ReadFromStream.
    DeInit();
}

void CGUITextField::Init()
{
    Resources().RequestImageResource(m_eBackgroundImg);
    SetXMLTag(cpcXMLTag);
}

void CGUITextField::DeInit()
{
    Resources().FreeImageResource(m_eBackgroundImg);
}

void CGUITextField::SetBackgroundImage(const ImageResource_t& eImage)
{
    // With an unchanged image there is nothing to move and nothing to redraw, so the request count
    // and the screen stay as they are.
    if (eImage == m_eBackgroundImg)
    {
        return;
    }
    // The old ID must be freed before the assignment, because afterwards it is lost.
    Resources().FreeImageResource(m_eBackgroundImg);
    m_eBackgroundImg = eImage;
    Resources().RequestImageResource(m_eBackgroundImg);
    InvalidateArea();
}

Qe_Bool CGUITextField::DoDraw()
{
    if (m_eBackgroundImg == DUMMY_IMAGE)
    {
        return CGUIBaseTextField::DoDraw();
    }
    CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgNinePatch(m_eBackgroundImg, GetAbsRect(), m_kNinePatch,
                                                                      255);
    // The label is printed after the image so it lies on top; a field with no text object just
    // shows the image.
    if (m_pkText != nullptr)
    {
        m_pkText->PrintText();
    }
    return true;
}

void CGUITextField::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciTextFieldClassID, cuiTextFieldClassVersion);
    CGUIBaseTextField::WriteToStream(false);
    // This order (base data, opening tag, image ID, nine-patch, closing tag) must match the
    // version-2 branch of ReadFromStream.
    rkWriter.WriteCommentTag(cpcXMLTag);
    rkWriter.WriteImageID(m_eBackgroundImg, cpcBackgroundImage);
    m_kNinePatch.WriteToStream();
    rkWriter.WriteCommentTag("/GUITextField");
    WriteStreamingFooter(bWriteClassID);
}

void CGUITextField::ReadFromStream()
{
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiTextFieldClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    Resources().FreeImageResource(m_eBackgroundImg);
    // Without a request the field must not name an image, whatever the stream does next.
    m_eBackgroundImg = DUMMY_IMAGE;
    ImageResource_t eImage = DUMMY_IMAGE;
    // Older streams carry the image ID before the base data and have no nine-patch or tags, so
    // m_kNinePatch keeps its current values.
    if (uiVersion < 2)
    {
        eImage = rkReader.ReadImageID(cpcBackgroundImage);
        CGUIBaseTextField::ReadFromStream();
    }
    else
    {
        CGUIBaseTextField::ReadFromStream();
        rkReader.DeleteCommentTag(cpcXMLTag);
        eImage = rkReader.ReadImageID(cpcBackgroundImage);
        m_kNinePatch.ReadFromStream();
        rkReader.DeleteCommentTag("/GUITextField");
    }
    m_eBackgroundImg = eImage;
    // Requests the image just read, which the destructor or the next SetBackgroundImage later
    // frees.
    Resources().RequestImageResource(m_eBackgroundImg);
}

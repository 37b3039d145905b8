// An input field drawn as a nine-patch image chosen by state instead of the two plain rectangles:
// highlighted (while not editing), focussed (while the field itself, not its edit, holds the focus),
// grayed out, or normal. During editing the edit holds the focus, so the normal (or grayed-out)
// image shows. The field holds one request on each of its four images.
//
// Main thread only.
#ifndef GUIINPUTFIELD_H
#define GUIINPUTFIELD_H

#include "controls/text/GUIBaseInputField.h"
#include "core/GUIRect.h"

class CGUIInputField : public CGUIBaseInputField
{
public:
    CGUIInputField(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                   const Qe_Value& vHeight, const Qe_String& rkText,
                   CGUIEdit::AcceptedChars_t eAcceptedChars = CGUIEdit::AC_ALL, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIInputField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_String& rkText,
                   CGUIEdit::AcceptedChars_t eAcceptedChars = CGUIEdit::AC_ALL, const ObjectHandle_t& eID = NO_HANDLE);
    // No images, no edit: the stream supplies them.
    CGUIInputField();
    CGUIInputField(const CGUIInputField& kOther);
    CGUIInputField& operator=(const CGUIInputField& kOther);
    ~CGUIInputField() override;

    // Streaming (class ID -40, class version 4; versions 3 and 4 are read).
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;
    Qe_Bool DoDraw() override;

    // Moves the four requests to the new images; does not invalidate.
    void SetImages(const ImageResource_t& eNormal, const ImageResource_t& eHighlighted,
                   const ImageResource_t& eFocussed, const ImageResource_t& eGrayedOut);
    // The framework's own input-field images.
    void SetStandardImages();
    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }
    ImageResource_t GetNormalImage() const { return m_eNormal; }
    ImageResource_t GetHighlightedImage() const { return m_eHighlighted; }
    ImageResource_t GetGrayedOutImage() const { return m_eGrayedOut; }
    ImageResource_t GetFocussedImage() const { return m_eFocussed; }

protected:
    void Init();
    void DeInit();
    void CopyAttributes(const CGUIInputField& kSource);

    CGUINinePatch m_kNinePatch;
    ImageResource_t m_eNormal;
    ImageResource_t m_eHighlighted;
    ImageResource_t m_eGrayedOut;
    ImageResource_t m_eFocussed;
};

#endif // GUIINPUTFIELD_H

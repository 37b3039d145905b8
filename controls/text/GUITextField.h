// A text field drawn on an optional background image stretched as a nine-patch; without an image
// (DUMMY_IMAGE) it draws the background colour like the base text field. The field holds one request
// on its image at the resource manager from construction (or reading) until destruction.
//
// Main thread only.
#ifndef GUITEXTFIELD_H
#define GUITEXTFIELD_H

#include "controls/text/GUIBaseTextField.h"
#include "core/GUIRect.h"

class CGUITextField : public CGUIBaseTextField
{
public:
    CGUITextField();
    CGUITextField(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                  const Qe_Value& vHeight, const Qe_String& kText, const Qe_Bool& bMultiLine,
                  const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID = NO_HANDLE);
    CGUITextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_String& kText,
                  const Qe_Bool& bMultiLine, const ImageResource_t& eBackgroundImg,
                  const ObjectHandle_t& eID = NO_HANDLE);
    CGUITextField(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                  const Qe_Value& vHeight, const TextResource_t& eTextID, const Qe_Bool& bMultiLine,
                  const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID = NO_HANDLE);
    CGUITextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eTextID,
                  const Qe_Bool& bMultiLine, const ImageResource_t& eBackgroundImg,
                  const ObjectHandle_t& eID = NO_HANDLE);
    // Copies the background image; the nine-patch borders of the copy stay as they are.
    CGUITextField(const CGUITextField& kOther);
    CGUITextField& operator=(const CGUITextField& kOther);
    ~CGUITextField() override;

    // Streaming (class ID -43, class version 2; versions 0 to 2 are read).
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;
    // The image as a nine-patch (never the colour), or without one the base drawing; then the label.
    Qe_Bool DoDraw() override;

    // Moves the request to the new image and invalidates.
    void SetBackgroundImage(const ImageResource_t& eImage);
    ImageResource_t GetBackgroundImage() const { return m_eBackgroundImg; }
    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }

protected:
    void Init();
    void DeInit();

    ImageResource_t m_eBackgroundImg;
    CGUINinePatch m_kNinePatch;
};

#endif // GUITEXTFIELD_H

// A text field whose label is a scrolling text. The scrolling attributes travel inside the label's
// own stream sequence; a streamed label of another text type is shown without scrolling, and the
// scrolling operations then do nothing.
//
// Main thread only.
#ifndef GUISCROLLINGTEXTFIELD_H
#define GUISCROLLINGTEXTFIELD_H

#include "controls/text/GUITextField.h"

class CGUIScrollingTextField : public CGUITextField
{
public:
    // No label until one is streamed in.
    CGUIScrollingTextField();
    // The label scrolls only on request (SCROLL_MANUALLY) and takes the direction, interval (ms) and
    // step size (pixels) given; scrolling starts at once when bAnimationActive is set.
    CGUIScrollingTextField(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                           const Qe_Value& vWidth, const Qe_Value& vHeight, const Qe_String& kText,
                           const Qe_Bool& bMultiLine, const Qe_Bool& bAnimationActive, const Qe_Bool& bScrollVertical,
                           const Qe_Int& iAnimationTime, const Qe_Int& iAnimationStepSize,
                           const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIScrollingTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_String& kText,
                           const Qe_Bool& bMultiLine, const Qe_Bool& bAnimationActive, const Qe_Bool& bScrollVertical,
                           const Qe_Int& iAnimationTime, const Qe_Int& iAnimationStepSize,
                           const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIScrollingTextField(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                           const Qe_Value& vWidth, const Qe_Value& vHeight, const TextResource_t& eTextID,
                           const Qe_Bool& bMultiLine, const Qe_Bool& bAnimationActive, const Qe_Bool& bScrollVertical,
                           const Qe_Int& iAnimationTime, const Qe_Int& iAnimationStepSize,
                           const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIScrollingTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eTextID,
                           const Qe_Bool& bMultiLine, const Qe_Bool& bAnimationActive, const Qe_Bool& bScrollVertical,
                           const Qe_Int& iAnimationTime, const Qe_Int& iAnimationStepSize,
                           const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIScrollingTextField(const CGUIScrollingTextField& kOther);
    CGUIScrollingTextField& operator=(const CGUIScrollingTextField& kOther);
    ~CGUIScrollingTextField() override;

    // Streaming (class ID -47, class version 4; only version 4 is read).
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // Forwarded to a scrolling label (which acts only under SCROLL_MANUALLY).
    void SetAnimationActive(Qe_Bool bActive);
    // True while a scrolling label scrolls.
    Qe_Bool GetAnimationActive() const;
    void SetScrollVertical(Qe_Bool bVertical);

protected:
    void Init(Qe_Bool bAnimationActive, Qe_Bool bScrollVertical, Qe_Int iAnimationTime, Qe_Int iAnimationStepSize);
};

#endif // GUISCROLLINGTEXTFIELD_H

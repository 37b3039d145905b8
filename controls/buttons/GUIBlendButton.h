// An image button that does not switch its state image at once: when the state image changes, the new
// image fades in over the blend duration while the previous one stays underneath or fades out
// (cross-fade). The change is noticed while drawing; a 25 ms timer callback advances the blend and
// invalidates the button until the duration has passed, and is released then.
#ifndef GUIBLENDBUTTON_H
#define GUIBLENDBUTTON_H

#include "controls/buttons/GUIButton.h"

class CGUIBlendButton : public CGUIButton
{
public:
    // Interval of the timer callback that advances a blend, ms.
    static const Qe_UInt cuiBlendStep = 25;

    // Used by the standard factory.
    CGUIBlendButton();
    CGUIBlendButton(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                    const Qe_Value& vHeight, const Qe_String& kLabel, CGUICommandPtr pkCommand = CGUICommandPtr(),
                    const ObjectHandle_t& eID = NO_HANDLE);
    CGUIBlendButton(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                    const Qe_Value& vHeight, const TextResource_t& eLabel,
                    CGUICommandPtr pkCommand = CGUICommandPtr(), const ObjectHandle_t& eID = NO_HANDLE);
    // Takes the blend duration; no blend runs and cross-fade is off. The XML tag stays the image
    // button's.
    CGUIBlendButton(const CGUIBlendButton& kOther);
    // Takes the blend duration; cross-fade and the blend state stay.
    CGUIBlendButton& operator=(const CGUIBlendButton& kOther);
    ~CGUIBlendButton() override;

    // Class ID -27, class version 2 (every version up to 2 is read).
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // The state image over the previous one by the blend's progress, then the label. A new state image
    // starts a blend.
    Qe_Bool DoDraw() override;
    // One timer step: the blend advances by vTimes intervals and the button is invalidated; at the end
    // of the duration the timer callback is released.
    void DoAnimate(const Qe_Value& vTimes) override;

    // No invalidation.
    void SetBlendDuration(const Qe_UInt& uiDuration) { m_uiBlendDuration = uiDuration; }
    Qe_UInt GetBlendDuration() const { return m_uiBlendDuration; }
    void SetCrossFade(const Qe_Bool& bCrossFade) { m_bCrossFade = bCrossFade; }
    Qe_Bool GetCrossFade() const { return m_bCrossFade; }

    static const Qe_Char* const XMLTAG_GUIBLENDBUTTON;

protected:
    // The XML tag; cross-fade on.
    void Init();

    ImageResource_t m_ePreviousImage;
    ImageResource_t m_eLastFrameImage;
    // Milliseconds elapsed in the current blend, 0 to the duration.
    Qe_Value m_vBlendFactor;
    Qe_UInt m_uiBlendDuration;
    Qe_Bool m_bCrossFade;
};

#endif // GUIBLENDBUTTON_H

// A text element that moves its content through a fixed window in steps driven by the millisecond
// timer: a marquee for labels whose text does not fit.
//
// While it scrolls, the box is widened (or, vertically, heightened) to the text's full size and
// moved one step per timer call; the unscrolled box along the scroll axis (the window) is remembered
// and clips the drawing. Size and position queries and changes along that axis then address the
// window, so a containing control that resizes or moves its label changes the window, not the moving
// box. When scrolling stops the window becomes the box again. Whether it scrolls is decided by the
// scrolling condition each time the text prepares to be drawn; "scrolling" is exactly "the timer
// holds this object's callback". A scrolling text is never rotated.
//
// Main thread only: the timer calls DoAnimate from the main loop.
#ifndef GUISCROLLINGTEXT_H
#define GUISCROLLINGTEXT_H

#include "core/GUIAnimatable.h"
#include "controls/text/GUIText.h"

class CGUIScrollingText : public CGUIText, public CGUIAnimatable
{
public:
    enum ScrollingCondition_t : Qe_UInt
    {
        SCROLL_ALWAYS = 0,
        // While the containing object is focussed.
        SCROLL_FOCUSED = 1,
        // While the text does not fit its window.
        SCROLL_CUT_TEXT_ALWAYS = 2,
        SCROLL_CUT_TEXT_FOCUSED = 3,
        // Only through SetAnimationActive.
        SCROLL_MANUALLY = 4
    };

    static constexpr Qe_UInt ms_cuiDefaultInterval = 30;

    CGUIScrollingText(const CGUIObject* pkParentObject, const Qe_String& kText, const Qe_Value& vXPos,
                      const Qe_Value& vYPos, const Qe_Bool& bSingleLine);
    CGUIScrollingText(const CGUIObject* pkParentObject, const Qe_String* pkText, const Qe_Value& vXPos,
                      const Qe_Value& vYPos, const Qe_Bool& bSingleLine);
    CGUIScrollingText(const CGUIObject* pkParentObject, const TextResource_t& eTextID = DUMMY_TEXT,
                      const Qe_Value& vXPos = 0.0f, const Qe_Value& vYPos = 0.0f,
                      const Qe_Bool& bSingleLine = true);
    CGUIScrollingText();
    // A scrolling text with the attributes of any text element; condition SCROLL_MANUALLY, still.
    explicit CGUIScrollingText(const CGUIText& rkText);
    CGUIScrollingText(const CGUIScrollingText& kOther);
    // Removes the timer callback (through the animatable base).
    ~CGUIScrollingText() override;

    // Axis overrides: while scrolling along the axis they address the window.
    Qe_Value GetTextHeight() const override;
    Qe_Value GetTextWidth() const override;
    void SetTextWidth(const Qe_Value& vWidth) override;
    void SetTextHeight(const Qe_Value& vHeight) override;
    void SetRelXPos(const Qe_Value& vXPos) override;
    Qe_Value GetRelXPos() const override;
    void SetRelYPos(const Qe_Value& vYPos) override;
    Qe_Value GetRelYPos() const override;

    // Draws clipped to the window; the clip rectangle is the same afterwards.
    void PrintText() override;
    CGUIText* Clone() const override;
    // Streaming (text type -3, class version 2; versions 0 to 2 are read). Writing stops scrolling,
    // so that the unscrolled box is written; reading starts nothing.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;
    void AdaptText() override;
    // The text element's preparation, then the scrolling condition; while scrolling, the window
    // becomes the clip rectangle (intersected with the current one).
    void PreparePrint() override;

    // One step per call; the number of elapsed intervals is not used.
    void DoAnimate(const Qe_Value& vTimes) override;

    // A changed condition is evaluated at once.
    void SetAnimationMode(ScrollingCondition_t eCondition);
    ScrollingCondition_t GetAnimationMode() const { return m_eScrollingCondition; }
    void SetScrollVertical(Qe_Bool bVertical) { m_bScrollVertical = bVertical; }
    Qe_Bool GetScrollVertical() const { return m_bScrollVertical; }
    // A changed interval takes effect at once when scrolling.
    void SetAnimationInterval(Qe_UInt uiInterval);
    Qe_UInt GetAnimationInterval() const { return m_uiAnimationInterval; }
    // Pixels per step: positive moves left (up), negative right (down).
    void SetAnimationStepSize(Qe_Int iStepSize) { m_iAnimationStepSize = iStepSize; }
    Qe_Int GetAnimationStepSize() const { return m_iAnimationStepSize; }
    // Starts or stops scrolling, only under SCROLL_MANUALLY (otherwise a DEBUG line, no change).
    void SetAnimationActive(Qe_Bool bActive);
    Qe_Bool IsScrolling() const;
    Qe_Bool IsCut() const { return m_bIsTextCut; }

    // Restores the unscrolled box along the axis (unless the window was empty).
    void ResetTextPosition();
    // Tests whether the text fits its window.
    void UpdateIsTextCut();
    void SetAnimationActiveInternal(Qe_Bool bActive);
    void CheckScrollingCondition();

private:
    void Init();

    Qe_Value m_vNonAnimatedTextSize;
    Qe_Value m_vNonAnimatedTextPos;
    ScrollingCondition_t m_eScrollingCondition;
    Qe_Bool m_bScrollVertical;
    Qe_UInt m_uiAnimationInterval;
    Qe_Int m_iAnimationStepSize;
    Qe_Bool m_bIsTextCut;
    Qe_Bool m_bTextAttributesUpdated;
};

#endif // GUISCROLLINGTEXT_H

// A stack of images of which one rests in the middle; it changes to the next or the previous one with
// a scaled cross-fade: the leaving image shrinks, moves a quarter of the object's height and fades
// while the arriving one grows or shrinks to its resting size, moves to the centre and fades in. A
// vertical drag, the page keys or code start a change; the index is published when a change ends.
//
// Scales are fractions of the object's own size (images are stretched to it). The stack holds one
// request on every entry, besides the base's request on the shown one.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUIIMAGESTACK_H
#define GUIIMAGESTACK_H

#include "controls/images/GUIImage.h"
#include "base/Qe_TArray.h"

#include <cmath>

class CGUIImageStack : public CGUIImage
{
public:
    enum AnimationDirection : Qe_Int
    {
        // No change since construction.
        AD_NONE = 0,
        // To the next image: the percentage runs from 100 down to 0.
        AD_IN = 1,
        // To the previous image: the percentage runs from 0 up to 100.
        AD_OUT = 2
    };

    // The timer interval of a change, ms.
    static constexpr Qe_UInt cuiTransitionInterval = 20;

    // Used by the standard factory.
    CGUIImageStack();
    CGUIImageStack(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                   const Qe_Value& vHeight, const Qe_UInt& uiFrameDelay, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIImageStack(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_UInt& uiFrameDelay,
                   const ObjectHandle_t& eID = NO_HANDLE);
    CGUIImageStack(const CGUIImageStack&) = delete;
    CGUIImageStack& operator=(const CGUIImageStack&) = delete;
    ~CGUIImageStack() override;

    // Class ID -46, class version 3 (versions 0 to 3 are read). Ends unregistered from the timer.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    Qe_Bool DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                   const Qe_Value& vAbsY) override;
    Qe_Bool DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const Qe_UInt& uiModifiers) override;
    Qe_Bool DoDraw() override;
    // Shows the index (no change animation) and hands the value on; true.
    using CGUIObject::SetValue;
    Qe_Bool SetValue(const CGUIValue& kValue) override;

    void DoAnimate(const Qe_Value& vTimes) override;
    void StartAnimation() override;
    void StopAnimation() override;

    // Requests the new entries first, then frees the old ones, then shows the current index again.
    void SetImages(const Qe_TArray<ImageResource_t>& kImages);
    ImageResource_t GetImage(const Qe_UInt& uiIndex) const;
    Qe_UInt GetNumberOfImages() const { return m_aImageIDs.GetQuantity(); }
    Qe_UInt GetIndexOfVisibleImage() const { return m_uiVisibleImageIndex; }
    // Index modulo the count; no change animation, nothing published.
    void SetAnimationIndex(const Qe_UInt& uiIndex);

    // Start a change unless fewer than two images or a change is running.
    void ShowNext();
    void ShowPrevious();

    // The duration of one change, ms.
    void SetFrameDelay(const Qe_UInt& uiFrameDelay);
    Qe_UInt GetFrameDelay() const { return m_uiFrameDelay; }
    void SetMaximumZoomFactor(const Qe_Value& vScale)
    {
        if (!std::isfinite(vScale))
        {
            return;
        }
        m_vMaxScale = vScale;
    }
    Qe_Value GetMaximumZoomFactor() const { return m_vMaxScale; }
    void SetMinimumZoomFactor(const Qe_Value& vScale)
    {
        if (!std::isfinite(vScale))
        {
            return;
        }
        m_vMinScale = vScale;
    }
    Qe_Value GetMinimumZoomFactor() const { return m_vMinScale; }
    void SetStaticZoomFactor(const Qe_Value& vScale)
    {
        if (!std::isfinite(vScale))
        {
            return;
        }
        m_vStaticScale = vScale;
    }
    Qe_Value GetStaticZoomFactor() const { return m_vStaticScale; }

    static const Qe_Char* const XMLTAG_GUIIMAGESTACK;

private:
    void Init();
    // Stops the timer and frees every entry; the list stays.
    void DeInit();
    // Frees the entries and empties the list.
    void ReleaseImages();
    // The end of a change: rest, show and publish the visible entry.
    void FinishChange();
    void BlitScaledImage(const ImageResource_t& eImage, const Qe_Value& vScale, const Qe_Value& vOffsetY,
                         const Qe_UByte& ubAlpha);
    // Reads an old animated-image record through a temporary; with bTakeOver the stack adopts it.
    void ReadAnimatedImageRecord(const Qe_Bool& bTakeOver);

    AnimationDirection m_eDirection;
    Qe_Value m_vAnimationPercentage;
    Qe_TArray<ImageResource_t> m_aImageIDs;
    Qe_UInt m_uiFrameDelay;
    Qe_UInt m_uiVisibleImageIndex;
    Qe_Value m_vMaxScale;
    Qe_Value m_vMinScale;
    Qe_Value m_vStaticScale;
    Qe_Value m_vDragStartY;
};

#endif // GUIIMAGESTACK_H

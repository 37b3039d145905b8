// The slider drawn with images: a background (track) image and one knob image per state, optionally
// stretched across the control with nine-patch borders. The normal knob image's size sets the knob
// size. It holds one image request on each of its five image IDs.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUISLIDER_H
#define GUISLIDER_H

#include "controls/values/GUIBaseSlider.h"
#include "core/GUIRect.h"
#include "core/GUIResourceIDs.h"

#include <cmath>

class CGUISlider : public CGUIBaseSlider
{
public:
    static constexpr Qe_UInt SLIDER_CLASS_VERSION = 4;
    static constexpr Qe_UInt SLIDER_MIN_CLASS_VERSION = 1;

    CGUISlider();
    CGUISlider(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
               const Qe_Value& vHeight, const Qe_Int& iValue, const Qe_Int& iMinValue, const Qe_Int& iMaxValue,
               const Qe_UInt& uiStepSize, const CGUIRange::Base_t& eBase,
               const CGUICommonEnums::Orientation_t& eOrientation, const ObjectHandle_t& eID = NO_HANDLE);
    CGUISlider(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_Int& iValue, const Qe_Int& iMinValue,
               const Qe_Int& iMaxValue, const Qe_UInt& uiStepSize, const CGUIRange::Base_t& eBase,
               const CGUICommonEnums::Orientation_t& eOrientation, const ObjectHandle_t& eID = NO_HANDLE);
    CGUISlider(const CGUISlider& kOther);
    CGUISlider& operator=(const CGUISlider& kOther);
    ~CGUISlider() override;

    // Requests the new images before freeing the old ones, so an image that is both stays loaded; the
    // knob takes the normal knob image's size.
    void SetImages(const ImageResource_t& eBackground, const ImageResource_t& eKnobNormal,
                   const ImageResource_t& eKnobHighlighted, const ImageResource_t& eKnobPressed,
                   const ImageResource_t& eKnobGrayedOut = DUMMY_IMAGE);
    void SetStandardImages();
    void SetStretchImages(const Qe_Bool& bStretch);
    Qe_Bool IsStretchImages() const { return m_bStretchImages; }
    void SetBackgroundMargin(const Qe_Value& vMargin)
    {
        if (!std::isfinite(vMargin))
        {
            return;
        }
        m_vBkgndMargin = vMargin;
    }
    Qe_Value GetBackgroundMargin() const { return m_vBkgndMargin; }
    void SetNinePatch(const CGUINinePatch& kNinePatch) { m_kNinePatch = kNinePatch; }
    const CGUINinePatch& GetNinePatch() const { return m_kNinePatch; }
    ImageResource_t GetBackgroundImage() const { return m_eSldBG; }
    ImageResource_t GetKnobNormalImage() const { return m_eSldKnobNormal; }
    ImageResource_t GetKnobHighlightedImage() const { return m_eSldKnobHighlighted; }
    ImageResource_t GetKnobPressedImage() const { return m_eSldKnobPressed; }
    ImageResource_t GetKnobGrayedOutImage() const { return m_eSldKnobGrayedOut; }

    // Frees the five image requests; the IDs become DUMMY_IMAGE, so nothing is freed twice.
    void DeInit();

    Qe_Bool DoDraw() override;
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    void InitImages();
    void CopyImageAttributes(const CGUISlider& kOther);

    ImageResource_t m_eSldBG;
    ImageResource_t m_eSldKnobNormal;
    ImageResource_t m_eSldKnobHighlighted;
    ImageResource_t m_eSldKnobPressed;
    ImageResource_t m_eSldKnobGrayedOut;
    CGUINinePatch m_kNinePatch;
    Qe_Value m_vBkgndMargin;
    Qe_Bool m_bStretchImages;
};

#endif // GUISLIDER_H

// Cross-fading screen transition. The snapshot modes draw source and destination once into their
// bitmap planes and then change only the planes' alpha (or, for shrink and zoom, the objects'
// rectangles); the two simple modes change the objects' own alpha and draw them live.
#ifndef GUITRANSITIONBLEND_H
#define GUITRANSITIONBLEND_H

#include "core/GUIRect.h"
#include "dynamics/transitions/GUITransitionBase.h"

class CGUITransitionBlend : public CGUITransitionBase
{
public:
    enum BlendMode_t : Qe_UInt
    {
        BLEND_ONLY = 0,        // source fades out while the destination fades in
        BLEND_FADE = 1,        // source fades out in the first half, destination in in the second
        BLEND_AND_SHRINK = 2,  // source shrinks to its centre, destination grows from its centre
        BLEND_AND_ZOOM = 3,    // source grows to twice its size, destination grows from its centre
        BLEND_ONLY_SIMPLE = 4, // BLEND_ONLY on the objects' own alpha
        BLEND_FADE_SIMPLE = 5  // BLEND_FADE on the objects' own alpha
    };

    CGUITransitionBlend(const Qe_UInt& uiTransitionTime, const BlendMode_t& eMode,
                        const CGUIEasing::EasingType_t& eEasingType, const Qe_Bool& bAutoDelete);
    ~CGUITransitionBlend() override {}

    BlendMode_t GetMode() const { return m_eMode; }
    CGUIEasing::EasingType_t GetEasing() const { return m_eEasingType; }

protected:
    void InitTransition() override;
    void EndTransition() override;
    void UpdateTransition(Qe_Value vProgress) override;

private:
    void SetObjectAlpha(CGUIObject* pkObject, Qe_Value vAlpha);
    // Sizes the object to w by h about the centre of its recorded rectangle.
    static void PlaceAboutCentre(CGUIObject* pkObject, const CGUIRect& kRect, Qe_Value vWidth, Qe_Value vHeight);
    static void Restore(CGUIObject* pkObject, const CGUIRect& kRect);

    BlendMode_t m_eMode;
    CGUIEasing::EasingType_t m_eEasingType;
    Qe_Bool m_bUseSnapShots;
    CGUIRect m_srcRect;
    CGUIRect m_destRect;
};

#endif // GUITRANSITIONBLEND_H

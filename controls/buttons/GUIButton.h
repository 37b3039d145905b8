// The image button: a base button that draws one of five state images (normal, highlighted, pressed,
// grayed out, focussed) instead of the capsule, with its label on top. The image is centred, stretched
// through the nine-patch blit into the whole button or into a given rectangle, or tiled.
//
// The button holds one request at the resource manager on each of its five stored image IDs: a changed
// ID frees the old request and requests the new one, and destruction frees all five.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUIBUTTON_H
#define GUIBUTTON_H

#include "controls/buttons/GUIBaseButton.h"
#include "core/GUIRect.h"

#include <cmath>

class CGUIButton : public CGUIBaseButton
{
public:
    enum BlitType_t : Qe_Int
    {
        // At its own size, centred in the button.
        BBT_CENTER = 0,
        // Nine-patch blit into the blit rectangle, which is relative to the button's top-left corner.
        BBT_MANUAL_LAYOUT = 1,
        // Nine-patch blit into the whole button.
        BBT_STRETCH = 2,
        // Repeated at its own size from the button's top-left corner.
        BBT_TILED = 3
    };

    // Used by the standard factory; standard images when the global property asks for them.
    CGUIButton();
    CGUIButton(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
               const Qe_Value& vHeight, const Qe_String& kLabel, CGUICommandPtr pkCommand = CGUICommandPtr(),
               const ObjectHandle_t& eID = NO_HANDLE);
    CGUIButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_String& kLabel,
               CGUICommandPtr pkCommand = CGUICommandPtr(), const ObjectHandle_t& eID = NO_HANDLE);
    CGUIButton(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
               const Qe_Value& vHeight, const TextResource_t& eLabel, CGUICommandPtr pkCommand = CGUICommandPtr(),
               const ObjectHandle_t& eID = NO_HANDLE);
    CGUIButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eLabel,
               CGUICommandPtr pkCommand = CGUICommandPtr(), const ObjectHandle_t& eID = NO_HANDLE);
    // A button without label that takes its size from its normal image; standard images never apply.
    CGUIButton(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, CGUICommandPtr pkCommand,
               const ImageResource_t& eNormal, const ImageResource_t& ePressed, const ImageResource_t& eHighlighted,
               const ImageResource_t& eGrayedOut, const ImageResource_t& eFocused,
               const ObjectHandle_t& eID = NO_HANDLE);
    // A copy takes the five images (not the nine-patch, blit type or blit rectangle) and no command.
    CGUIButton(const CGUIButton& kOther);
    // Takes the five images and the nine-patch; the blit type stays.
    CGUIButton& operator=(const CGUIButton& kOther);
    ~CGUIButton() override;

    // Class ID -20, class version 4 (versions 1 to 4 are read).
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // The state image (pressed, else highlighted, else grayed out, else focussed, else normal) by the
    // blit type, then the label.
    Qe_Bool DoDraw() override;

    // Parameter order: normal, pressed, highlighted, grayed out, focussed. Each changed ID moves its
    // request; the blit rectangle then becomes the normal image's size. No invalidation.
    void SetImages(const ImageResource_t& eNormal, const ImageResource_t& ePressed,
                   const ImageResource_t& eHighlighted, const ImageResource_t& eGrayedOut,
                   const ImageResource_t& eFocused);
    void GetImages(ImageResource_t& reNormal, ImageResource_t& rePressed, ImageResource_t& reHighlighted,
                   ImageResource_t& reGrayedOut, ImageResource_t& reFocused) const;
    // The framework's five button images with nine-patch borders of 5.
    void SetStandardImages();

    // Changeable in place; no invalidation.
    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }
    void SetBlitType(const BlitType_t& eBlitType) { m_eBlitType = eBlitType; }
    BlitType_t GetBlitType() const { return m_eBlitType; }
    void SetBlitRect(const CGUIRect& kBlitRect)
    {
        if (!std::isfinite(kBlitRect.GetX1()) || !std::isfinite(kBlitRect.GetY1()) ||
            !std::isfinite(kBlitRect.GetWidth()) || !std::isfinite(kBlitRect.GetHeight()))
        {
            return;
        }
        m_kBlitRect = kBlitRect;
    }
    const CGUIRect& GetBlitRect() const { return m_kBlitRect; }

    static const Qe_Char* const XMLTAG_GUIBUTTON;

protected:
    // A plain button's (not a subclass's) background cover: AddBackgroundCover.
    void AddOpaqueCover(std::vector<CGUIRect>& rakCover, const CGUIRect& kClip) const override;
    // What DoDraw's centred, stretched or manually laid out state image paints opaque within kClip.
    void AddBackgroundCover(std::vector<CGUIRect>& rakCover, const CGUIRect& kClip) const;
    // The image of the state DoDraw draws: pressed, else highlighted, else grayed out, else focussed,
    // else normal.
    ImageResource_t GetStateImage() const;
    // Standard images when the global property asks for them, the XML tag, stretching, and the blit
    // rectangle of the normal image.
    void Init();
    // Frees the requests on the five images; the IDs stay stored.
    void DeInit();

    ImageResource_t m_eBtnNormal;
    ImageResource_t m_eBtnHighlighted;
    ImageResource_t m_eBtnPressed;
    ImageResource_t m_eBtnGrayedOut;
    ImageResource_t m_eBtnFocused;
    CGUINinePatch m_kNinePatch;
    BlitType_t m_eBlitType;
    CGUIRect m_kBlitRect;

private:
    void ClearImages();
    void RequestImages();
    void ResetBlitRect();
};

#endif // GUIBUTTON_H

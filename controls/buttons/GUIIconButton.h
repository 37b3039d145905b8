// An image button with a second image layer: an icon of its own per state, drawn over the button image
// and the label at a fixed offset from the button's top-left corner, with its own alpha.
//
// The button holds one request at the resource manager on each of its five icon IDs (besides those of
// the button images): a changed ID moves its request, and destruction frees all five.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUIICONBUTTON_H
#define GUIICONBUTTON_H

#include "controls/buttons/GUIButton.h"

#include <cmath>

class CGUIIconButton : public CGUIButton
{
public:
    // Used by the standard factory: no icons, at (0, 0).
    CGUIIconButton();
    CGUIIconButton(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                   const Qe_Value& vHeight, const Qe_Value& vIconX, const Qe_Value& vIconY, const Qe_String& kLabel,
                   CGUICommandPtr pkCommand = CGUICommandPtr(), const ObjectHandle_t& eID = NO_HANDLE);
    CGUIIconButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_Value& vIconX,
                   const Qe_Value& vIconY, const Qe_String& kLabel, CGUICommandPtr pkCommand = CGUICommandPtr(),
                   const ObjectHandle_t& eID = NO_HANDLE);
    CGUIIconButton(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                   const Qe_Value& vHeight, const Qe_Value& vIconX, const Qe_Value& vIconY,
                   const TextResource_t& eLabel, CGUICommandPtr pkCommand = CGUICommandPtr(),
                   const ObjectHandle_t& eID = NO_HANDLE);
    CGUIIconButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_Value& vIconX,
                   const Qe_Value& vIconY, const TextResource_t& eLabel, CGUICommandPtr pkCommand = CGUICommandPtr(),
                   const ObjectHandle_t& eID = NO_HANDLE);
    // Takes the source's icons, icon position and icon alpha; the XML tag stays the image button's.
    CGUIIconButton(const CGUIIconButton& kOther);
    CGUIIconButton& operator=(const CGUIIconButton& kOther);
    ~CGUIIconButton() override;

    // Class ID -2, class version 3 (versions 2 and 3 are read).
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // The image button, then the state icon (pressed, else highlighted, else grayed out, else focussed,
    // else normal) unscaled at the icon position with the icon alpha.
    Qe_Bool DoDraw() override;

    // Parameter order: normal, pressed, highlighted, grayed out, focussed. Only changed IDs move their
    // requests. No invalidation.
    void SetIconImages(const ImageResource_t& eNormal, const ImageResource_t& ePressed,
                       const ImageResource_t& eHighlighted, const ImageResource_t& eGrayedOut,
                       const ImageResource_t& eFocussed);
    void GetIconImages(ImageResource_t& reNormal, ImageResource_t& rePressed, ImageResource_t& reHighlighted,
                       ImageResource_t& reGrayedOut, ImageResource_t& reFocussed) const;

    // No invalidation.
    void SetIconPos(const Qe_Value& vX, const Qe_Value& vY)
    {
        if (!std::isfinite(vX) || !std::isfinite(vY))
        {
            return;
        }
        m_vIconPosX = vX;
        m_vIconPosY = vY;
    }
    void GetIconPos(Qe_Value& rvX, Qe_Value& rvY) const
    {
        rvX = m_vIconPosX;
        rvY = m_vIconPosY;
    }
    void SetIconAlpha(const Qe_UByte& ubAlpha) { m_ubIconAlpha = ubAlpha; }
    Qe_UByte GetIconAlpha() const { return m_ubIconAlpha; }

    static const Qe_Char* const XMLTAG_GUIICONBUTTON;

protected:
    // A plain icon button's (not a subclass's) background cover; the icon is left out.
    void AddOpaqueCover(std::vector<CGUIRect>& rakCover, const CGUIRect& kClip) const override;
    // Stores and requests the five icons (earlier ones are not freed), alpha 255, the XML tag.
    void Init(const ImageResource_t& eNormal, const ImageResource_t& ePressed, const ImageResource_t& eHighlighted,
              const ImageResource_t& eGrayedOut, const ImageResource_t& eFocussed);
    // Frees the five icon requests.
    void DeInit();
    void CopyAttributes(const CGUIIconButton& kOther);

    ImageResource_t m_eIconNormal;
    ImageResource_t m_eIconHighlighted;
    ImageResource_t m_eIconPressed;
    ImageResource_t m_eIconGrayedOut;
    ImageResource_t m_eIconFocussed;
    Qe_Value m_vIconPosX;
    Qe_Value m_vIconPosY;
    Qe_UByte m_ubIconAlpha;

private:
    void RequestIcons();
};

#endif // GUIICONBUTTON_H

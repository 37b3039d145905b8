// The image radio button: a base radio button drawn exactly like the image check box, with one of ten
// state images (selected or not, times normal, highlighted, pressed, grayed out and focussed) through
// the nine-patch blit and the label beside it.
//
// The button holds one request at the resource manager on each of its ten stored image IDs; SetImages
// moves them and destruction frees them. A default-constructed (streamed) button never takes the
// standard images: it takes its images from the stream.
#ifndef GUIRADIOBUTTON_H
#define GUIRADIOBUTTON_H

#include "controls/buttons/GUIBaseRadioButton.h"

class CGUIRadioButton : public CGUIBaseRadioButton
{
public:
    // Used by the standard factory; no images.
    // The others join the group and take the standard images when the global property asks for them.
    CGUIRadioButton();
    CGUIRadioButton(CGUIRadioButtonGroup* pkGroup, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                 const Qe_Value& vHeight, Qe_Bool bSelected = false, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIRadioButton(CGUIRadioButtonGroup* pkGroup, const CGUIRect& kRect, Qe_Bool bSelected = false,
                 const ObjectHandle_t& eID = NO_HANDLE);
    // A copy takes the ten images, not the nine-patch borders (they start at 0).
    CGUIRadioButton(const CGUIRadioButton& kOther);
    CGUIRadioButton& operator=(const CGUIRadioButton& kOther);
    ~CGUIRadioButton() override;

    // Class ID -14, class version 3 (every version up to 3 is read).
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // The state image (pressed, else highlighted, else focussed, else grayed out, else normal; from the
    // selected or the not-selected set) into the icon rectangle, then the label.
    Qe_Bool DoDraw() override;

    // Frees the ten current requests, stores the new IDs and requests them. No invalidation.
    void SetImages(const ImageResource_t& eSelectedFocussed, const ImageResource_t& eSelectedHighlighted,
                   const ImageResource_t& eSelectedPressed, const ImageResource_t& eSelectedNormal,
                   const ImageResource_t& eSelectedGrayedOut, const ImageResource_t& eNotSelectedFocussed,
                   const ImageResource_t& eNotSelectedHighlighted, const ImageResource_t& eNotSelectedPressed,
                   const ImageResource_t& eNotSelectedNormal, const ImageResource_t& eNotSelectedGrayedOut);
    // The framework's ten radio-button images; the nine-patch borders stay.
    void SetStandardImages();
    // The image drawn for the given selection and the current visual state.
    ImageResource_t GetStateImage(Qe_Bool bSelected) const;

    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }

    static const Qe_Char* const XMLTAG_GUIRADIOBUTTON;

protected:
    void Init(Qe_Bool bStandardImages);
    // All ten IDs become DUMMY_IMAGE without freeing anything.
    void SetDummyImages();
    // Frees the ten requests.
    void DeInit();
    void CopyAttributes(const CGUIRadioButton& kSource);

    ImageResource_t m_eSelectedNormal;
    ImageResource_t m_eSelectedHighlighted;
    ImageResource_t m_eSelectedPressed;
    ImageResource_t m_eSelectedGrayedOut;
    ImageResource_t m_eSelectedFocussed;
    ImageResource_t m_eNotSelectedNormal;
    ImageResource_t m_eNotSelectedHighlighted;
    ImageResource_t m_eNotSelectedPressed;
    ImageResource_t m_eNotSelectedGrayedOut;
    ImageResource_t m_eNotSelectedFocussed;
    CGUINinePatch m_kNinePatch;

private:
    void RequestImages();
};

#endif // GUIRADIOBUTTON_H

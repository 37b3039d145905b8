// The image check box: a base check box that draws its icon area with one of ten state images
// (selected or not, times normal, highlighted, pressed, grayed out and focussed) through the nine-patch
// blit, with the label placed by the base check box's layout. Selection, clicks, observers and the
// data-pool binding are the base check box's.
//
// The check box holds one request at the resource manager on each of its ten stored image IDs;
// SetImages moves them and destruction frees them.
#ifndef GUICHECKBOX_H
#define GUICHECKBOX_H

#include "controls/buttons/GUIBaseCheckBox.h"

class CGUICheckBox : public CGUIBaseCheckBox
{
public:
    // Used by the standard factory; standard images when the global property asks for them.
    CGUICheckBox();
    CGUICheckBox(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                 const Qe_Value& vHeight, Qe_Bool bSelected = false, const ObjectHandle_t& eID = NO_HANDLE);
    CGUICheckBox(CGUICompositeObject* pkParent, const CGUIRect& kRect, Qe_Bool bSelected = false,
                 const ObjectHandle_t& eID = NO_HANDLE);
    // A copy takes the ten images, not the nine-patch borders (they start at 0).
    CGUICheckBox(const CGUICheckBox& kOther);
    CGUICheckBox& operator=(const CGUICheckBox& kOther);
    ~CGUICheckBox() override;

    // Class ID -25, class version 3 (every version up to 3 is read).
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
    // The framework's ten check-box images; the nine-patch borders stay.
    void SetStandardImages();
    // The image drawn for the given selection and the current visual state.
    ImageResource_t GetStateImage(Qe_Bool bSelected) const;

    static const Qe_Char* const XMLTAG_GUICHECKBOX;

protected:
    void Init();
    // All ten IDs become DUMMY_IMAGE without freeing anything.
    void SetDummyImages();
    // Frees the ten requests.
    void DeInit();
    void CopyAttributes(const CGUICheckBox& kSource);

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

#endif // GUICHECKBOX_H

// The control that shows one image resource inside its rectangle: centred at its own size, stretched
// through the nine-patch blit (designated borders keep their pixel size) or tiled from the top-left
// corner. The image stack and the animated image derive from it and exchange the image with SetImage.
//
// The object holds one request at the resource manager on the image ID it stores: SetImage and
// streaming move the request, destruction frees it. An image never shows a highlighted state.
#ifndef GUIIMAGE_H
#define GUIIMAGE_H

#include "core/GUIObject.h"
#include "core/GUIRect.h"
#include "core/GUIResourceIDs.h"

class CGUIImage : public CGUIObject
{
public:
    enum BlitType_t : Qe_Int
    {
        // At its own size, centred in the object.
        IBT_CENTER = 0,
        // Scaled to the object's rectangle through the nine-patch blit.
        IBT_STRETCH = 1,
        // Repeated at its own size from the object's top-left corner.
        IBT_TILED = 2
    };

    // Used by the standard factory: no image, stretching on; nothing is requested.
    CGUIImage();
    // The image is requested.
    CGUIImage(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
              const Qe_Value& vHeight, const ImageResource_t& eImage, const Qe_Bool& bStretchBlit = true,
              const ObjectHandle_t& eID = NO_HANDLE);
    CGUIImage(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ImageResource_t& eImage,
              const Qe_Bool& bStretchBlit = true, const ObjectHandle_t& eID = NO_HANDLE);
    // Sized to the image, which is requested (and so loaded) first.
    CGUIImage(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const ImageResource_t& eImage,
              const ObjectHandle_t& eID = NO_HANDLE);
    // Copies take the image and the blit type, not the nine-patch borders.
    CGUIImage(const CGUIImage& kOther);
    CGUIImage& operator=(const CGUIImage& kOther);
    ~CGUIImage() override;

    // Class ID -18, class version 4 (versions 1 to 4 are read).
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    Qe_Bool DoDraw() override;
    Qe_Bool IsHighlightable() const override { return false; }

    // Nothing for the current ID; otherwise moves the request and, with bFitToImage, takes the new
    // image's size. No invalidation: callers that need a redraw invalidate.
    void SetImage(const ImageResource_t& eImage, const Qe_Bool& bFitToImage = false);
    ImageResource_t GetImageID() const { return m_eImage; }

    void SetBlitType(const BlitType_t& eBlitType) { m_eBlitType = eBlitType; }
    BlitType_t GetBlitType() const { return m_eBlitType; }
    // True: stretched; false: centred.
    void SetStretchBlit(const Qe_Bool& bStretchBlit) { m_eBlitType = bStretchBlit ? IBT_STRETCH : IBT_CENTER; }
    // True only for a stretched image (a tiled one reports false).
    Qe_Bool GetStretchBlit() const { return m_eBlitType == IBT_STRETCH; }
    // Writable in place; no invalidation.
    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }

    static const Qe_Char* const XMLTAG_GUIIMAGE;

protected:
    // What a plain image's (not a subclass's) stretched or centred picture paints opaque within kClip.
    void AddOpaqueCover(std::vector<CGUIRect>& rakCover, const CGUIRect& kClip) const override;
    // Stores the ID without requesting it, the blit type, borders 0, not focussable, the XML tag.
    void Init(const ImageResource_t& eImage, const Qe_Bool& bStretchBlit);
    // Frees the request on the current image.
    void DeInit();
    // SetImage with the source's image (no fitting), then its blit type.
    void CopyAttributes(const CGUIImage& kSource);

    ImageResource_t m_eImage;
    CGUINinePatch m_kNinePatch;
    BlitType_t m_eBlitType;
};

#endif // GUIIMAGE_H

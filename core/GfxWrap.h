// The graphics wrapper: the abstract drawing interface of the framework and the keeper of screen
// damage. Exactly one exists; it registers itself in the component registry when it is made, and a
// platform subclass implements the drawing (screen sizes, clipping of its target, primitives,
// refresh of the display, foreground colour).
//
// The base class owns what is the same on every platform: the list of damaged rectangles and the
// rule that merges them, the redraw pass that the main loop runs once per pass, the rectangle being
// redrawn and the clip rectangle derived from it, the rendering offset, the global alpha and the
// line width.
//
// Damage: InvalidateRect adds a non-empty rectangle; a rectangle that overlaps listed ones swallows
// them (repeatedly, so whole chains of overlaps merge) and the result goes to the end of the list.
// No two listed rectangles overlap. Damage reported while the tree is being drawn is dropped.
//
// Images: an image ID's slot is ID + 77 (the framework's own images have the IDs -77 to -1, 0 is no
// image); the base checks every ID against the number of slots and hands every blit form over to the
// implementation's one BlitImgExtImpl with the rendering offset added and the alpha scaled by the
// global alpha. The decoded images themselves belong to the implementation. Loading and the change of
// the slot count run under the semaphore "GfxWrapSemaphore", so another thread may load images while
// the main thread draws; everything else, unloading included, is the main thread's.
//
// Bitmap planes: off-screen drawing targets in a table, named by table index + 1 (0 is the screen,
// and the dummy plane where a plane is asked for). DrawToBitmap makes a plane the target and treats
// the whole plane as damaged and as the clip; DrawToScreen gives the screen's rectangle being redrawn
// and clip rectangle back.
//
// Opaque cover: while a composite object draws itself (before its children), a fill of a rectangle
// with whole-pixel edges leaves out what the composite's children will paint over with opaque pixels
// in the same pass (a screen's background under its cards and bars, under the planes of a transition):
// those pixels would be written twice. Each object answers for its own drawing (CGUIObject's
// CollectOpaqueCover); everything else is filled as asked.
//
// Fonts: every text operation is forwarded to the registered font wrapper, so controls need only this
// wrapper.
#ifndef GFXWRAP_H
#define GFXWRAP_H

#include "core/platform/FntWrap.h"
#include "core/platform/GUIBitmapPlane.h"
#include "core/GUICommonEnums.h"
#include "core/GUIComponentManager.h"
#include "core/GUIRect.h"
#include "core/GUIResourceIDs.h"
#include "controls/text/GUIText.h"
#include "base/Qe_Platform.h"
#include "base/Qe_String.h"
#include "base/Qe_TArray.h"
#include "base/Qe_TList_doubleLinked.h"
#include "base/Qe_Types.h"

#include <vector>

class CGfxEnv;
class CGUICompositeObject;
class CGUIImageData;
class CGUIObject;
class CGUIProfiler;

class CGfxWrap
{
public:
    // Where a call of Refresh stands in a redraw pass.
    enum RefreshCall_t : Qe_UInt
    {
        SINGLE_REFRESH = 0,         // the only rectangle of the pass
        FIRST_REFRESH_OF_FRAME = 1, // the first of several
        INTERMEDIATE_REFRESH = 2,   // neither the first nor the last of several
        LAST_REFRESH_OF_FRAME = 3,  // the last of several
        FORCED_REFRESH = 4          // asked for with ForceRefresh, at the start of a pass
    };

    static constexpr Qe_Float cvTwoPi = 6.2831855f;
    // Offset of image ID 0 in the image slots.
    static constexpr Qe_Int ciImageIndexOffset = 77;

    // Has the registry delete the registered wrapper.
    static void DeleteInstance();

    virtual Qe_UInt GetVirtualScreenWidth() = 0;
    virtual Qe_UInt GetVirtualScreenHeight() = 0;
    // Forwards to the environment, when one is set.
    virtual void SetScreenSize(Qe_UInt uiWidth, Qe_UInt uiHeight);
    virtual Qe_UInt GetPhysicalScreenWidth() = 0;
    virtual Qe_UInt GetPhysicalScreenHeight() = 0;
    virtual Qe_UInt GetScreenVerticalPPI() { return 72; }
    virtual Qe_UInt GetScreenHorizontalPPI() { return 72; }
    virtual void StoreWrapperState() {}
    virtual void RestoreWrapperState() {}
    // Stores the width of lines drawn by the primitives and returns the previous one.
    virtual Qe_Value SetLineWidth(Qe_Value vLineWidth);
    // The redraw pass: every damaged rectangle is drawn by the object tree and then refreshed on the
    // display, one rectangle after the other. When drawing throws, the pass ends with the exception,
    // keeps its damage for the next pass and accepts new damage again.
    virtual void RedrawGUI();
    // The clip rectangle becomes kRect intersected with the rectangle being redrawn (so it is empty
    // outside a redraw pass). Implementations call this body first, then clip their target to the
    // result shifted by the rendering offset.
    virtual void SetCliprect(const CGUIRect& kRect) = 0;
    // Marks the clip rectangle empty.
    virtual void ResetCliprect();
    virtual void GetCliprect(CGUIRect& rkRect);
    // Called before each damaged rectangle is drawn.
    virtual void ClearInvalidRect() {}
    // Nine-patch blit: the image cut into up to nine parts, corners unscaled, edges stretched along one
    // axis and the centre along both, into kRect. The borders are in image pixels.
    virtual void BlitImgNinePatch(const ImageResource_t& eID, const CGUIRect& kRect, const Qe_UInt& uiTop,
                                  const Qe_UInt& uiBottom, const Qe_UInt& uiLeft, const Qe_UInt& uiRight,
                                  const Qe_UByte& ubAlpha);
    // Makes the plane (0: the screen) the drawing target. The whole plane counts as damaged and is the
    // clip until drawing returns to the screen. False, the target unchanged, for an ID without plane.
    virtual Qe_Bool DrawToBitmap(GUIBitmapPlaneID_t uiPlaneID);
    // Makes the screen the drawing target again and gives back the screen's rectangle being redrawn
    // and clip rectangle; false (with a warning) when the screen is the target already.
    virtual Qe_Bool DrawToScreen();
    // The plane's pixels (width x height x bytes per pixel, zero-filled first) in a new array that the
    // caller deletes; the drawing target is the same afterwards.
    virtual Qe_TArray<Qe_UByte>* GetBitmapPlaneData(GUIBitmapPlaneID_t uiPlaneID);
    // Makes the layer with that ID the drawing target.
    virtual void SetTargetLayer(Qe_UInt) {}
    // Added to every drawing coordinate of the rectangle forms of the primitives and of Text.
    virtual void SetRenderingOffset(Qe_Value vX, Qe_Value vY);
    // A new plane of that size for the object, entered in the first free slot of the plane table;
    // returns its ID.
    virtual GUIBitmapPlaneID_t CreateBitmapPlane(CGUIObject& rkParentObject, Qe_Value vWidth,
                                                 Qe_Value vHeight);
    virtual Qe_Bool SupportCompressedFonts() { return false; }
    // Gives the image record a copy of uiWidth x uiHeight glyph bytes (the record owns the copy).
    virtual void LoadGlyphData(CGUIImageData* pkImageData, Qe_UInt uiWidth, Qe_UInt uiHeight,
                               const Qe_UByte* pubGlyph);
    virtual void UnloadGlyphData(CGUIImageData*) {}
    // The number of image slots.
    virtual Qe_UInt GetNOFImages() { return m_uiNOFImages; }
    // Whether the image's slot holds a loaded image.
    virtual Qe_Bool ImageExists(const ImageResource_t& eID) = 0;
    virtual void SetOptimizedBlit(Qe_Bool bOptimizedBlit) { m_bOptimizedBlit = bOptimizedBlit; }
    virtual void SetFilteredBlit(Qe_Bool bFilteredBlit) { m_bFilteredBlit = bFilteredBlit; }
    // Forwards to the environment, when one is set.
    virtual void SetWindowCaption(const Qe_String& kCaption);
    // A scratch array of that many bytes, released with ReleaseWorkingMemory (null is ignored).
    virtual Qe_UByte* GetWorkingMemory(Qe_UInt uiSize);
    virtual void ReleaseWorkingMemory(Qe_UByte* pubMemory);
    virtual void SyncWorkingMemory() {}
    virtual void ResetWorkingMemory() {}
    virtual ~CGfxWrap();

    virtual void Line(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2) = 0;
    virtual void Rect(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2) = 0;
    virtual void FilledRect(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2) = 0;
    virtual void Ellipse(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2, Qe_Bool bFilled) = 0;
    virtual void Arc(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2, Qe_Value vStartAngle,
                     Qe_Value vEndAngle, Qe_Value vRotationAngle, Qe_Bool bFilled) = 0;
    virtual void Ring(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2, Qe_Value vRingWidth,
                      Qe_Value vStartAngle, Qe_Value vEndAngle, Qe_Value vRotationAngle, Qe_Bool bFilled) = 0;
    // Brings the drawn rectangle to the display; eRefreshCall tells where in the pass it stands.
    virtual Qe_Bool Refresh(const RefreshCall_t eRefreshCall) = 0;
    // Has the root object draw itself clipped to kClipRect.
    virtual void StartHandleDraw(const CGUIRect& kClipRect);
    // Hooks at the start and at the end of every redraw pass.
    virtual void StartRedrawGUI() {}
    virtual void EndRedrawGUI() {}
    virtual void DestroyScreen() {}
    // Grows the image slots to uiCount. This base has a fixed number of slots and refuses with two
    // warning lines.
    virtual Qe_Bool SetNOFImagesImpl(Qe_UInt uiCount);
    // Loads the file, or wraps the memory, into the image's slot.
    virtual void LoadImgImpl(const Qe_String& kPath, const ImageResource_t& eID) = 0;
    virtual void LoadImgImpl(void* pvMemory, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiImageType,
                             const ImageResource_t& eID) = 0;
    // Tells the implementation that a memory image's pixels changed.
    virtual void RefreshImage(const ImageResource_t&, void*) {}
    // Frees the image's slot.
    virtual void UnloadImg(const ImageResource_t&) {}
    // Memory size of the image, for the resource manager.
    virtual Qe_UInt GetImageSize(const ImageResource_t& eID) = 0;
    virtual Qe_UInt GetImgWidthImpl(const ImageResource_t& eID) = 0;
    virtual Qe_UInt GetImgHeightImpl(const ImageResource_t& eID) = 0;
    // Draws the source part of a loaded image into the destination box of the current target: scaled
    // when the sizes differ, rotated by vAngle (degrees) about the centre given as fractions of the
    // destination size. The offset and the global alpha are already applied.
    virtual Qe_Bool BlitImgExtImpl(const ImageResource_t& eID, Qe_UInt uiSrcX, Qe_UInt uiSrcY,
                                   Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight, Qe_Value vDstX, Qe_Value vDstY,
                                   Qe_Value vDstWidth, Qe_Value vDstHeight, Qe_UByte ubAlpha, Qe_Value vAngle,
                                   Qe_Value vRotCenterX, Qe_Value vRotCenterY) = 0;
    // Draws an 8-bit coverage glyph at (x, y) in the foreground colour; the font wrapper draws every
    // glyph through it.
    virtual Qe_Bool BlitImgExtImpl(const CGUIImageData& kGlyph, Qe_Value vX, Qe_Value vY) = 0;
    // Sets the colour of the primitives; the alpha has already been scaled by the global alpha.
    virtual void SetForegroundColorImpl(Qe_UByte ubRed, Qe_UByte ubGreen, Qe_UByte ubBlue,
                                        Qe_UByte ubAlpha) = 0;
    // The plane object of this platform; the base makes a plain CGUIBitmapPlane.
    virtual CGUIBitmapPlane* CreateGfxDependentBitmap(GUIBitmapPlaneID_t uiPlaneID,
                                                      CGUIObject& rkParentObject, Qe_Value vWidth,
                                                      Qe_Value vHeight);
    // Lets the plane that is the target finish its drawing; false while the screen is the target.
    virtual Qe_Bool FinishDrawToBitmap();
    // Whether a blit of the source rectangle (whole image pixels) of the loaded image, unrotated at
    // full alpha with the current blit settings, writes opaque pixels wherever it draws, at any size;
    // false when that is not known. False here.
    virtual Qe_Bool IsImageRegionOpaque(const ImageResource_t& eID, Qe_UInt uiSrcX, Qe_UInt uiSrcY,
                                        Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight);

    // Deletes every bitmap plane, the dummy plane and its object; called by the root object's
    // destructor before the wrapper is deleted.
    void DeInit();

    // The environment is not owned.
    void SetGfxEnv(CGfxEnv* pkGfxEnv) { m_pkGfxEnv = pkGfxEnv; }

    // Adds damage (see the top of this file).
    void InvalidateRect(const CGUIRect& kRect);
    void InvalidateRect(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2);
    // The damage of the coming redraw pass, in list order.
    const Qe_TListDoubleLinked<CGUIRect>& GetInvalidatedRectList() const { return m_kInvalidatedRectList; }

    // The rectangle being redrawn now; empty outside a redraw pass.
    CGUIRect GetInvalidatedRect() const { return m_kInvalidatedRect; }
    void SetInvalidatedRect(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2);
    void SetInvalidatedRect(const CGUIRect& kRect);
    // (0, 0, 0, 0), empty.
    void ResetInvalidatedRect();
    // Forgets all damage and resets the rectangle being redrawn.
    void ResetInvalidation();
    // The next redraw pass begins with Refresh(FORCED_REFRESH).
    void ForceRefresh() { m_bForceRefresh = true; }
    // When set, every pass also redraws the damage of the previous pass.
    void SetDoubleBufferingEnforcesFlipping(Qe_Bool bEnforces)
    {
        m_bDoubleBufferingEnforcesFlipping = bEnforces;
    }
    Qe_Bool GetDoubleBufferingEnforcesFlipping() const { return m_bDoubleBufferingEnforcesFlipping; }

    void GetRenderingOffset(Qe_Value& rvX, Qe_Value& rvY) const;
    CGUICommonEnums::ImageType_t GetScreenFormat() const { return m_eScreenFormat; }
    void SetScreenFormat(CGUICommonEnums::ImageType_t eScreenFormat) { m_eScreenFormat = eScreenFormat; }
    const Qe_String& GetWrapperName() const { return m_kWrapperName; }

    // Both pass the colour on with its alpha scaled by the global alpha. The ARGB form takes red from
    // bits 16-23, green from 8-15, blue from 0-7 and alpha from 24-31.
    void SetForegroundColor(Qe_UByte ubRed, Qe_UByte ubGreen, Qe_UByte ubBlue, Qe_UByte ubAlpha);
    void SetForegroundColor(Qe_UInt uiColor);
    // ARGB, as written by the implementation.
    Qe_UInt GetForegroundColor() const { return m_uiColor; }

    // Global alpha: while an object draws, the product of its own alpha and its ancestors'.
    void SetGlobalAlpha(Qe_UByte ubAlpha);
    // Multiplies ubAlpha into the global alpha.
    void UpdateGlobalAlpha(Qe_UByte ubAlpha);
    Qe_UByte GetGlobalAlpha() const { return m_ubAlpha; }
    // ubAlpha scaled by the global alpha: computed in float, truncated toward zero.
    Qe_UByte ApplyGlobalAlpha(Qe_UByte ubAlpha) const;

    // Rectangle forms of the primitives: the rendering offset is added before the implementation's
    // coordinate form is called. Line draws from (x1, y1) to (x2, y2), so its rectangle need not be
    // normalised.
    void Line(const CGUIRect& kRect);
    void Rect(const CGUIRect& kRect);
    void FilledRect(const CGUIRect& kRect);
    void Ellipse(const CGUIRect& kRect, Qe_Bool bFilled);
    void Arc(const CGUIRect& kRect, Qe_Value vStartAngle, Qe_Value vEndAngle, Qe_Value vRotationAngle,
             Qe_Bool bFilled);
    void Ring(const CGUIRect& kRect, Qe_Value vRingWidth, Qe_Value vStartAngle, Qe_Value vEndAngle,
              Qe_Value vRotationAngle, Qe_Bool bFilled);
    // Draws a string at (x, y) plus the rendering offset in the current font and colour, through the
    // font wrapper.
    void Text(Qe_Value vX, Qe_Value vY, const Qe_String* pkString);

    // ---- Images ----
    // Under "GfxWrapSemaphore": loads into the slot unless the image exists (it is not replaced).
    void LoadImg(const Qe_String& kPath, const ImageResource_t& eID);
    void LoadImg(void* pvMemory, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiImageType,
                 const ImageResource_t& eID);
    // Under "GfxWrapSemaphore": SetNOFImagesImpl.
    Qe_Bool SetNOFImages(Qe_UInt uiCount);
    // Pixel size of a loaded image; 0 for no image, a missing one or an illegal ID (logged).
    Qe_UInt GetImgWidth(const ImageResource_t& eID);
    Qe_UInt GetImgHeight(const ImageResource_t& eID);
    // The whole image at its own size.
    void BlitImg(const ImageResource_t& eID, Qe_Value vX, Qe_Value vY);
    // With bStretch the whole image scaled into the box; without it the image is cropped to the box,
    // not scaled.
    void BlitImgExt(const ImageResource_t& eID, Qe_Value vX, Qe_Value vY, Qe_Value vWidth, Qe_Value vHeight,
                    Qe_Bool bStretch, Qe_UByte ubAlpha);
    void BlitImgExt(const ImageResource_t& eID, const CGUIRect& kRect, Qe_Bool bStretch, Qe_UByte ubAlpha);
    // A source rectangle of the image (in whole image pixels) into a destination rectangle.
    void BlitImgExt(const ImageResource_t& eID, const CGUIRect& kSrcRect, const CGUIRect& kDstRect,
                    Qe_UByte ubAlpha);
    // The full form every other form ends in: checks the ID, adds the rendering offset to the
    // destination, scales the alpha by the global alpha and hands over to BlitImgExtImpl when the image
    // is loaded. An illegal ID is logged; no image (DUMMY_IMAGE) draws nothing.
    void BlitImgExt(const ImageResource_t& eID, Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_UInt uiSrcWidth,
                    Qe_UInt uiSrcHeight, Qe_Value vDstX, Qe_Value vDstY, Qe_Value vDstWidth,
                    Qe_Value vDstHeight, Qe_UByte ubAlpha, Qe_Value vAngle = 0.0f,
                    Qe_Value vRotCenterX = 0.5f, Qe_Value vRotCenterY = 0.5f);
    // The patch's borders in the order top, bottom, left, right.
    void BlitImgNinePatch(const ImageResource_t& eID, const CGUIRect& kRect, const CGUINinePatch& kNinePatch,
                          const Qe_UByte& ubAlpha);

    // ---- Opaque cover ----
    // The composite whose children's cover the fills leave out, for the scope's life (null: none).
    class CoverScope
    {
    public:
        CoverScope(CGfxWrap& rkGfxWrap, const CGUICompositeObject* pkOwner)
            : m_rkGfxWrap(rkGfxWrap), m_pkSaved(rkGfxWrap.m_pkCoverOwner)
        {
            rkGfxWrap.m_pkCoverOwner = pkOwner;
        }
        ~CoverScope() { m_rkGfxWrap.m_pkCoverOwner = m_pkSaved; }

    private:
        CoverScope(const CoverScope&) = delete;
        CoverScope& operator=(const CoverScope&) = delete;
        CGfxWrap& m_rkGfxWrap;
        const CGUICompositeObject* m_pkSaved;
    };
    // Adds kRect cut to kClip, shrunk to whole pixels and then by vInset on every side, unless nothing
    // is left.
    static void AddCoverRect(std::vector<CGUIRect>& rakCover, const CGUIRect& kRect, const CGUIRect& kClip,
                             Qe_Value vInset);
    // Adds what a nine-patch blit of the image into kRect at full alpha (BlitImgNinePatch) certainly
    // paints opaque within kClip: the opaque centre, with the edges above and below or left and right
    // of it where they are opaque too, or the whole rectangle for an image drawn whole. One pixel is
    // left at each side, where a filtered stretch may blend in its neighbours.
    void AddNinePatchCover(const ImageResource_t& eID, const CGUIRect& kRect, const CGUINinePatch& kNinePatch,
                           std::vector<CGUIRect>& rakCover, const CGUIRect& kClip);
    // Adds what BlitImg of the image, unscaled and centred in kBox, certainly paints opaque within kClip:
    // the whole image, or, for an image opaque within a rim of one pixel (left and right, top and bottom,
    // or all round), that part less one pixel at each side.
    void AddCentredImageCover(const ImageResource_t& eID, const CGUIRect& kBox,
                              std::vector<CGUIRect>& rakCover, const CGUIRect& kClip);

    // ---- Bitmap planes ----
    // Deletes the plane and empties its slot; 0 and IDs beyond the table are ignored.
    void DeleteBitmapPlane(GUIBitmapPlaneID_t uiPlaneID);
    // Deletes every plane that belongs to this very object.
    void DeleteBitmapPlanes(const CGUIObject* pkParentObject);
    // The plane with that ID; for 0 (a warning) or an ID without plane (an error) the dummy plane.
    CGUIBitmapPlane& GetBitmapPlane(GUIBitmapPlaneID_t uiPlaneID);
    // The plane drawing goes to; 0 for the screen.
    GUIBitmapPlaneID_t GetUsedBitmapPlaneID() const { return m_uiUsedRenderBitmapID; }
    // The texture size that holds the size: the next power of two of the size truncated (0 stays 0).
    static Qe_UInt GetNextPowerOf2(Qe_Value vSize);

    // ---- Fonts: each forwarded to the font wrapper's operation of the same name ----
    void SetFont(FontResource_t eFontID);
    void SetFontSpacing(Qe_Float vSpacing);
    void RequiredSpace(const Qe_String* pkString, Qe_Value& rvWidth, Qe_Value& rvHeight);
    void FittingNumChars(const Qe_String* pkString, Qe_Value vMaxWidth, Qe_UInt& ruiCount,
                         Qe_Bool bStartAtEnd);
    Qe_Int GetAscender();
    Qe_Int GetDescender();
    Qe_Int GetInternalLeading();
    void GetGlyphMetrics(Qe_UByte ubChar, CFntWrap::GlyphMetrics_t& rkMetrics);
    Qe_Float GetTextXPosAdjustment(CGUIText::HorAligned_t eAlignment);
    Qe_Float GetTextYPosAdjustment(CGUIText::VerAligned_t eAlignment);
    Qe_Bool SetNOFFonts(Qe_UInt uiNOFFonts);
    Qe_UInt GetNOFFonts();
    // The path is read as 8-bit ASCII.
    void ChangeFont(FontResource_t eFontID, const Qe_Char* pcPath, Qe_UInt uiSize,
                    CFntWrap::GUIFont_t eStyle);
    void LoadFont(FontResource_t eFontID);
    void UnloadFont(FontResource_t eFontID);

protected:
    // Registers the new wrapper.
    CGfxWrap();

    Qe_UInt m_uiScreenWidth;
    Qe_UInt m_uiScreenHeight;
    Qe_TListDoubleLinked<CGUIRect> m_kInvalidatedRectList;
    // The damage of the previous pass, kept only while double buffering enforces flipping.
    Qe_TListDoubleLinked<CGUIRect> m_kLastFrameInvalidatedRectList;
    Qe_Bool m_bDoubleBufferingEnforcesFlipping;
    CGUIRect m_kInvalidatedRect;
    CGUIRect m_kClippingRect;
    Qe_Value m_vLineWidth;
    CGfxEnv* m_pkGfxEnv;
    Qe_UInt m_uiNOFImages;
    Qe_UInt m_uiColor;
    Qe_UByte m_ubAlpha;
    Qe_Float m_vGlobalAlphaFactor;
    Qe_Bool m_bInvalidationInLastFrame;
    Qe_Semaphore m_kGfxWrapSemaphore;
    Qe_Value m_vRenderingOffsetX;
    Qe_Value m_vRenderingOffsetY;
    Qe_String m_kWrapperName;
    Qe_Bool m_bOptimizedBlit;
    Qe_Bool m_bFilteredBlit;
    Qe_Bool m_bForceRefresh;
    CGUICommonEnums::ImageType_t m_eScreenFormat;
    // The dummy plane and the plain object made to be its parent, on first need; owned.
    CGUIBitmapPlane* m_pkDummyBitmap;
    CGUIObject* m_pkDummyGUIObject;
    // The plane table: a plane or null per slot; it only grows.
    Qe_TArray<CGUIBitmapPlane*> m_apBitmaps;
    // The screen's rectangle being redrawn and clip rectangle while a plane is the target.
    CGUIRect m_kRealInvalidatedRect;
    CGUIRect m_kRealClipRect;
    GUIBitmapPlaneID_t m_uiUsedRenderBitmapID;
    // True while the rectangles of a pass are being drawn.
    Qe_Bool m_bCurrentlyRedrawing;
    // The composite whose children's cover fills leave out (see the top of this file), and scratch
    // lists kept between fills so that a redraw allocates nothing.
    const CGUICompositeObject* m_pkCoverOwner;
    std::vector<CGUIRect> m_akCover;
    std::vector<CGUIRect> m_akCoverPieces;
    std::vector<Qe_Value> m_avCoverEdges;

private:
    CGfxWrap(const CGfxWrap&) = delete;
    CGfxWrap& operator=(const CGfxWrap&) = delete;

    // Draws and refreshes every damaged rectangle, in list order, with the profiler's marks.
    void DrawInvalidatedRects(CGUIProfiler& rkProfiler);
    // Whether ID + 77 lies below the slot count (unsigned, so IDs below -77 are illegal too).
    Qe_Bool IsLegalImageID(const ImageResource_t& eID) const;
    // Logs "<pcCaller>: Illegal image ID (<ID>) supplied." with this file and the line.
    static void LogIllegalImageID(const Qe_Char* pcCaller, const ImageResource_t& eID, Qe_Int iLine);
    // Tells the image cache, when one exists, of an access to the image.
    static void NotifyImageAccess(const ImageResource_t& eID);
    // The size query shared by GetImgWidth and GetImgHeight.
    Qe_UInt GetImgSize(const ImageResource_t& eID, Qe_Bool bWidth);
    // Deletes the plane in the table slot (none is ignored) and empties the slot; drawing returns to the
    // screen first when the plane is the target.
    void DeleteBitmapPlaneAt(Qe_UInt uiIndex);
    // The first empty slot's ID, or the ID of a slot appended for it.
    GUIBitmapPlaneID_t GetFreeBitmapPlaneID();
    // The dummy plane, made on first need.
    CGUIBitmapPlane& GetDummyBitmapPlane();
    // Fills kRect (before the rendering offset) but the cover of the cover owner's children; false,
    // nothing drawn, when the fill is to be drawn whole.
    Qe_Bool FillAroundCover(const CGUIRect& kRect);
};

#endif // GFXWRAP_H

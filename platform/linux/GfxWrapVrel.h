// The graphics wrapper of the board: every drawing request of the object tree carried out with the
// in-house renderer. It owns the renderer library object, one renderer screen per layer of the
// graphics environment (the main screen is built directly on the environment's draw buffer), the
// current render target, the table of loaded images, the blit flags and a reusable glyph bitmap.
//
// A redraw pass: the base sets the clip rectangle per damaged rectangle and the tree draws into the
// render target; after the single or the last rectangle of the pass Refresh merges the layers that
// need it, unlocks and flips every screen, hands the new buffers to the environment, relocks the
// screens, lets the environment wait for the vertical blank and copy the pass's rectangles. The
// other refresh calls of a pass cost nothing.
//
// Images: the table holds one entry per image ID, at index ID + 77 (the framework's own images have
// IDs -77 to -1). Files are decoded once, by the renderer's codec set, into the screen's pixel format
// plus an 8-bit alpha bitmap when the image has alpha; memory images are wrapped in place. The parts of
// decoded images drawn again and again are drawn by plans worked out once (GfxImageParts.h).
//
// Threads: everything runs on the main thread (the renderer keeps global scratch state) but the loads
// of image files through the base's LoadImg, which the image prefetch thread makes too. Such a load
// decodes into a record of its own (decoding uses no scratch state) and only then stores it into its
// entry, which was empty, with release order; the main thread reads the entries without the semaphore,
// with acquire order, so it finds either nothing or the whole image. A load touches nothing else the
// main thread uses: the part plans are worked out, kept and forgotten where images are drawn, asked
// about and unloaded, on the main thread only.
#ifndef GFXWRAPVREL_H
#define GFXWRAPVREL_H

#include "core/GUIResourceIDs.h"
#include "core/GfxWrap.h"
#include "base/Qe_String.h"
#include "renderer/Vrel.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_Vector2.h"

#include <atomic>
#include <memory>

class CGfxImageParts;
class CGUIImageData;
class Vrel_Primitive;
class Vrel_Screen;
struct Vrel_GROBI_RECT;
class Vupo_Bitmap;

class CGfxWrapVrel : public CGfxWrap
{
public:
    // One screen per layer of the environment.
    struct ScreenConfig_t
    {
        Qe_UInt uiID;          // the layer's ID
        Qe_UInt uiScreenCount; // buffers the screen was made with
        Vrel_Screen* pkScreen; // owned; null when the renderer refused the screen
    };

    // A blit source that owns no pixels: it points at memory that someone else keeps (the glyph
    // bitmaps of the font engine) and is rewritten for every use. It cannot be drawn into.
    class CModifyableBitmap : public Vrel_Bitmap
    {
    public:
        CModifyableBitmap();
        ~CModifyableBitmap() override;

        // Points the bitmap at new memory; the pitch becomes the width (one byte per pixel, as for the
        // 8-bit alpha bitmaps it is used with).
        void SetNewBitmapData(Qe_UInt uiType, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UByte ubBitmapBufferType,
                              void* pvData);

        void* Lock() override;
        void Unlock(Qe_UInt uiX1, Qe_UInt uiY1, Qe_UInt uiX2, Qe_UInt uiY2) override;
        void DrawLine(const Vrel_Vector2& kStart, const Vrel_Vector2& kEnd, Vrel_Color kColor,
                      Qe_UInt ulFlags, float vStartWidth, float vEndWidth) override;
        void DrawPolygon(Vrel_Coord2D* pkVertices, Qe_UInt uiCount, Vrel_Color kColor,
                         Qe_UInt ulFlags) override;
        void Clear(Vrel_Color clColor) override;
        void FillRect(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_Int iX1, Qe_Int iY1, Vrel_ColorARGB32 clColor,
                      Qe_UInt ulFlags) override;
    };

    // Makes the wrapper on the environment, builds its screens and registers it. False (and nothing
    // made) without an environment ("no valid GfxEnv.") or when a wrapper is registered already.
    static Qe_Bool CreateInstance(CGfxEnv* pkGfxEnv);

    // Starts the renderer and the codec set (Init); the screens come with CreateScreen. Registers
    // itself as the graphics wrapper.
    explicit CGfxWrapVrel(CGfxEnv* pkGfxEnv);
    ~CGfxWrapVrel() override;

    // Sizes the image table and starts the renderer and the codec set; a renderer that does not start
    // is logged and thrown as CGUIException.
    Qe_Bool Init();
    // Deletes the bitmap planes still left (their textures belong to the screens), unloads every
    // image, releases the screens and shuts the codec set and the renderer down. Always true.
    Qe_Bool DeInit();

    // Builds one screen per layer of the environment (nothing when screens exist), makes the main
    // layer active and the main screen the locked render target.
    virtual void CreateScreen();
    // One screen into entry uiIndex: over the given buffers (caller's memory when the first is set,
    // renderer memory otherwise). A null buffer array is logged and thrown.
    void CreateScreen(Qe_UInt uiIndex, Qe_UInt uiLayerID, Vrel::BitmapType eType, Qe_UInt uiWidth,
                      Qe_UInt uiHeight, Qe_UInt uiBufferCount, void** ppkBuffers);
    // Sets the 2D view, locks the main screen and makes it the render target; without a main screen
    // logs and throws.
    virtual void InitMainLayer();
    void SetDefault2DView();

    Vrel_Screen* GetScreen();
    Vrel_Bitmap* GetRenderBitmap() { return m_pkRenderBitmap; }
    // Null is ignored.
    void SetRenderBitmap(Vrel_Bitmap* pkBitmap);
    Qe_UInt GetNumberOfScreens() const { return m_uiNumberOfScreens; }
    // The entry of that index (no range check).
    const ScreenConfig_t& GetScreenConfig(Qe_UInt uiIndex) const { return m_pkScreens[uiIndex]; }

    // RGB_565 gives BM_RGB565, the 32-bit types BM_RGB32, everything else BM_UNKNWON.
    static Vrel::BitmapType GetBitmapFormat(CGUICommonEnums::ImageType_t eImageType);
    // A float truncated toward zero, held inside the 32-bit range (not-a-number gives 0).
    static Qe_Int TruncateToInt(Qe_Value vValue);

    // While a bitmap plane is the drawing target its size (truncated), else the physical size.
    Qe_UInt GetVirtualScreenWidth() override;
    Qe_UInt GetVirtualScreenHeight() override;
    Qe_UInt GetPhysicalScreenWidth() override;
    Qe_UInt GetPhysicalScreenHeight() override;
    // Also sets the line width of every screen.
    Qe_Value SetLineWidth(Qe_Value vLineWidth) override;
    // The base's clip, then the render target clipped to it moved by the rendering offset and cut to
    // whole pixels (edges truncated). A clip without a whole pixel draws nothing until the next clip:
    // the renderer's clip always holds a pixel.
    void SetCliprect(const CGUIRect& kRect) override;
    // Whether the clip holds no whole pixel of the render target, so that nothing is drawn.
    Qe_Bool IsClipEmpty() const { return m_bClipEmpty; }
    // The screen of the first entry with that layer ID becomes the render target; unknown IDs change
    // nothing.
    void SetTargetLayer(Qe_UInt uiLayerID) override;
    // Ends drawing into a bitmap plane (the base's switch); the main screen becomes the render target
    // again with the default 2D view and the screen's clip. The base's result.
    Qe_Bool DrawToScreen() override;
    // A plane whose pixels live in a texture of the main screen's format (CGUIBitmapPlane_Vrel).
    CGUIBitmapPlane* CreateGfxDependentBitmap(GUIBitmapPlaneID_t uiPlaneID, CGUIObject& rkParentObject,
                                              Qe_Value vWidth, Qe_Value vHeight) override;
    void SetOptimizedBlit(Qe_Bool bOptimizedBlit) override;
    // True leaves exactly BLIT_BILINEAR in the blit flags, false clears them all.
    void SetFilteredBlit(Qe_Bool bFilteredBlit) override;
    // Only SINGLE_REFRESH and LAST_REFRESH_OF_FRAME do anything (see the top of this file).
    Qe_Bool Refresh(const RefreshCall_t eRefreshCall) override;
    void DestroyScreen() override;
    // Blends a non-main layer's visible window into the main screen.
    void MergeLayer(Qe_UInt uiScreenIndex);

    // Primitives, anti-aliased, in the foreground colour; nothing at foreground alpha 0. A rectangle
    // (x1, y1, x2, y2) covers x1 <= x < x2, y1 <= y < y2.
    void SetForegroundColorImpl(Qe_UByte ubRed, Qe_UByte ubGreen, Qe_UByte ubBlue, Qe_UByte ubAlpha) override;
    void Line(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2) override;
    void Rect(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2) override;
    void FilledRect(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2) override;
    void Ellipse(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2, Qe_Bool bFilled) override;
    void Arc(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2, Qe_Value vStartAngle, Qe_Value vEndAngle,
             Qe_Value vRotationAngle, Qe_Bool bFilled) override;
    void Ring(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2, Qe_Value vRingWidth,
              Qe_Value vStartAngle, Qe_Value vEndAngle, Qe_Value vRotationAngle, Qe_Bool bFilled) override;

    // Images. IDs outside the table are never reported as existing.
    Qe_Bool ImageExists(const ImageResource_t& eID) override;
    // The image's record, null when it does not exist.
    virtual Vupo_Bitmap* GetImage(const ImageResource_t& eID);
    // An image without alpha is drawn by copies; one with an alpha plane where the rectangle's alpha is
    // 255 throughout (known for images decoded from files). Never with subpixel placement or blit
    // flags other than filtering, which may blend.
    Qe_Bool IsImageRegionOpaque(const ImageResource_t& eID, Qe_UInt uiSrcX, Qe_UInt uiSrcY,
                                Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight) override;
    // Grows the table and the base's image count to uiCount entries (new ones empty); false, changing
    // nothing, for a count not above the current one. Main thread, under the semaphore (SetNOFImages).
    Qe_Bool SetNOFImagesImpl(Qe_UInt uiCount) override;
    // Decodes the file (opened through the resource file handler) into the entry. A file that does
    // not open or decode, or an ID outside the table, is logged and leaves the entry empty. On another
    // thread only through LoadImg, which fills empty entries only (see the top of this file).
    void LoadImgImpl(const Qe_String& kPath, const ImageResource_t& eID) override;
    // Wraps caller memory (used in place, not copied; it must outlive the image) as the entry's colour
    // bitmap, without alpha plane: its owner may change the pixels, so it is never planned. Memory the
    // screen cannot wrap, or an ID outside the table, is logged. Main thread.
    void LoadImgImpl(void* pvMemory, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiImageType,
                     const ImageResource_t& eID) override;
    // Empties the entry and forgets the image's part plans. Main thread.
    void UnloadImg(const ImageResource_t& eID) override;
    // Width x height x 5 with alpha, x 4 without; 0 for a missing image.
    Qe_UInt GetImageSize(const ImageResource_t& eID) override;
    Qe_UInt GetImgWidthImpl(const ImageResource_t& eID) override;
    Qe_UInt GetImgHeightImpl(const ImageResource_t& eID) override;

    // Blits a source rectangle of an image into the render target: plainly when the sizes match and
    // the angle is 0, stretched when only the sizes differ, rotated otherwise (or at a fractional
    // position while sub-pixel positioning is on). The rotation centre is a fraction of the
    // destination size; the angle is in degrees. False for a missing image.
    Qe_Bool BlitImgExtImpl(const ImageResource_t& eID, Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_UInt uiSrcWidth,
                           Qe_UInt uiSrcHeight, Qe_Value vDstX, Qe_Value vDstY, Qe_Value vDstWidth,
                           Qe_Value vDstHeight, Qe_UByte ubAlpha, Qe_Value vAngle, Qe_Value vRotCenterX,
                           Qe_Value vRotCenterY) override;
    // The same rule for a block of 32-bit ARGB pixels (rows of uiSrcWidth pixels, no gaps).
    virtual Qe_Bool BlitMemoryImpl(void* pvMemory, Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_UInt uiSrcWidth,
                                   Qe_UInt uiSrcHeight, Qe_Value vDstX, Qe_Value vDstY, Qe_Value vDstWidth,
                                   Qe_Value vDstHeight, Qe_UByte ubAlpha, Qe_Value vAngle,
                                   Qe_Value vRotCenterX, Qe_Value vRotCenterY);
    // Draws an 8-bit coverage glyph at (x, y) in the foreground colour. The glyph's pixels are used
    // in place.
    Qe_Bool BlitImgExtImpl(const CGUIImageData& kGlyph, Qe_Value vX, Qe_Value vY) override;

    void SetBlitFlags(Qe_UInt uiFlags) { m_uiBlitFlags = uiFlags; }
    Qe_UInt GetBlitFlags() const { return m_uiBlitFlags; }
    void SetSubpixelEnabled(Qe_Bool bEnabled) { m_bSubpixelEnabled = bEnabled; }
    Qe_Bool GetSubpixelEnabled() const { return m_bSubpixelEnabled; }

protected:
    Vrel* m_pkVREL;
    Vrel_Bitmap* m_pkRenderBitmap;
    ScreenConfig_t* m_pkScreens;
    Qe_UInt m_uiNumberOfScreens;
    Qe_Int m_iMainLayerIndex;
    Qe_Bool m_bSubpixelEnabled;
    Qe_UInt m_uiBlitFlags;
    CModifyableBitmap* m_pkModifyableGlyphBitmap;

private:
    CGfxWrapVrel(const CGfxWrapVrel&) = delete;
    CGfxWrapVrel& operator=(const CGfxWrapVrel&) = delete;

    // The table index of an ID; false for IDs outside the table.
    Qe_Bool ImageIndex(const ImageResource_t& eID, Qe_UInt& ruiIndex) const;
    // Clips the render target to the clip rectangle (see SetCliprect).
    void ClipTarget();
    // The screen the render target belongs to (null without one).
    Vrel_Screen* RenderTargetScreen();
    // The renderer call of an image or memory blit (see BlitImgExtImpl); uiSlot is the image's table
    // index, cuiNoSlot for memory. An unscaled or stretched blit of an image at full alpha goes by the
    // plan of its part when there is one (GfxImageParts.h).
    void BlitBitmap(Vrel_Bitmap* pkBitmap, Vrel_Bitmap* pkAlpha, Qe_Bool bHasAlpha, Qe_UInt uiSlot,
                    Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight, Qe_Value vDstX,
                    Qe_Value vDstY, Qe_Value vDstWidth, Qe_Value vDstHeight, Qe_UByte ubAlpha,
                    Qe_Value vAngle, Qe_Value vRotCenterX, Qe_Value vRotCenterY);
    // Draws the part of the image in uiSlot by its plan at (iDstX, iDstY), as the stretched blit at
    // uiDstWidth x uiDstHeight draws it (bStretched) or the unscaled one; false, drawing nothing, when
    // the part has no plan.
    Qe_Bool BlitPart(Vrel_Bitmap* pkBitmap, Vrel_Bitmap* pkAlpha, Qe_UInt uiSlot, Qe_UInt uiSrcX,
                     Qe_UInt uiSrcY, Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight, Qe_Bool bStretched,
                     Qe_UInt uiDstWidth, Qe_UInt uiDstHeight, Qe_Int iDstX, Qe_Int iDstY);
    static const Qe_UInt cuiNoSlot = 0xFFFFFFFFu;
    // The foreground colour for lines and shapes in pkFormat's pixel format: translucent colours have
    // their channels scaled by the global alpha factor, and blending is switched on for the render
    // target.
    Vrel_Color ShapeColor(Vrel_Bitmap* pkFormat);

    // The renderer's rectangle of a shape inscribed in (x1, y1, x2, y2).
    static Vrel_GROBI_RECT InscribedRect(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2);
    // Draws a built shape with the flags in the foreground colour and releases it (null is ignored).
    void DrawShape(Vrel_Primitive* pkPrimitive, Qe_UInt uiFlags);

    // The four corners of a translucent filled rectangle, reused by every call.
    Vrel_Coord2D m_akRectVertices[4];
    // The environment was told of this wrapper (and is told again when it goes).
    Qe_Bool m_bAttachedToEnv;
    // The plans of the image parts drawn, with their stretched copies (made on the main screen).
    CGfxImageParts* m_pkImageParts;
    // The image table: per image ID its record or null (see the top of this file for the threads). Its
    // size changes on the main thread under the semaphore, which every load from another thread holds.
    std::unique_ptr<std::atomic<Vupo_Bitmap*>[]> m_apkImages;
    Qe_UInt m_uiImageSlots;
    // The clip holds no whole pixel: nothing is drawn.
    Qe_Bool m_bClipEmpty;
};

#endif // GFXWRAPVREL_H

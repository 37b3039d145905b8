// A bitmap plane on the renderer: the plane's pixels live in a power-of-two texture in the pixel
// format of the graphics wrapper's main screen. While the object draws into the plane, the texture's
// level-0 bitmap is the wrapper's render target (locked exclusively from DrawToBitmap until
// FinishDrawToBitmap).
//
// Drawing the plane back: an unscaled, unrotated plane is one clipped blit of the whole level bitmap
// to the parent object's position (the object's clip rectangle cuts off the texture beyond the
// plane). A plane scaled with its parent or turned by any angle is a textured quad of four vertices
// (top-left, bottom-left, bottom-right, top-right, centred on the plane) rotated about the plane's
// centre, moved to its 3D position and projected in perspective.
//
// The texture keeps the size it got at construction for the plane's whole life: a plane made wider
// or taller afterwards maps and draws from the same texture. Its pixels are undefined until drawn or
// cleared.
//
// Only the framework's drawing thread uses planes. Created only by CGfxWrapVrel's
// CreateGfxDependentBitmap; the wrapper base owns and deletes them.
#ifndef GUIBITMAPPLANE_VREL_H
#define GUIBITMAPPLANE_VREL_H

#include "core/platform/GUIBitmapPlane.h"
#include "base/Qe_TArray.h"
#include "base/Qe_Types.h"
#include "renderer/Vrel_Vector3.h"

class CGfxWrapVrel;
class Vrel_Bitmap;
class Vrel_Primitive;
class Vrel_Texture;

class CGUIBitmapPlane_Vrel : public CGUIBitmapPlane
{
public:
    // The texture (sized by the next powers of two of the plane's size) and the quad, both made on
    // the wrapper's main screen. Without a texture the plane exists but draws, fills and copies
    // nothing.
    CGUIBitmapPlane_Vrel(GUIBitmapPlaneID_t uiNewBitmapID, CGUIObject& rkParentObject, Qe_Value vWidth,
                         Qe_Value vHeight);

    // The base's resize, then vertices and mapping follow; the texture is not re-created.
    void SetWidth(Qe_Value vWidth, Qe_Bool bExpandCentered) override;
    void SetHeight(Qe_Value vHeight, Qe_Bool bExpandCentered) override;
    // Draws the plane onto the wrapper's render target (see the top of this file). Nothing without a
    // virtual screen size, a reference size of the parent, a texture or a quad.
    void DoDraw() override;
    // The rectangle of a plane drawn flat (unscaled and unrotated), at full alpha, from a texture
    // without alpha: every pixel of it is copied.
    Qe_Bool GetOpaqueDrawRect(CGUIRect& rkRect) override;
    // Copies the plane's rows (width x bytes per pixel each, packed) into the array; never reads
    // beyond the texture nor writes beyond the array.
    void GetData(Qe_TArray<Qe_UByte>* pkData) override;
    // Fills the whole texture, clip rectangle ignored, also while the plane is the render target.
    void Clear(Qe_UByte ubRed, Qe_UByte ubGreen, Qe_UByte ubBlue, Qe_UByte ubAlpha) override;
    // The whole plane has one alpha: the top-left value.
    void SetAlphaValues(Qe_UByte ubTopLeft, Qe_UByte ubBottomLeft, Qe_UByte ubBottomRight,
                        Qe_UByte ubTopRight) override;

    // The base's setter, then the mapping follows.
    void SetTopLeftU(Qe_Value vU) override;
    void SetTopLeftV(Qe_Value vV) override;
    void SetBottomLeftU(Qe_Value vU) override;
    void SetBottomLeftV(Qe_Value vV) override;
    void SetBottomRightU(Qe_Value vU) override;
    void SetBottomRightV(Qe_Value vV) override;
    void SetTopRightU(Qe_Value vU) override;
    void SetTopRightV(Qe_Value vV) override;

    ~CGUIBitmapPlane_Vrel() override;

    // Unlocks the texture; false without one.
    Qe_Bool FinishDrawToBitmap() override;
    // Locks the texture and makes its level-0 bitmap the wrapper's render target, with a view of the
    // parent's aspect. False, nothing changed, while the texture is locked already; true, nothing
    // changed, without a texture.
    Qe_Bool DrawToBitmap() override;

    // Makes the texture (used only at construction).
    void CreateTexture();
    // Writes the quad's four vertices from the current size.
    void UpdateVertices();
    // Recomputes the texture origin and axes from the corners; degenerate corners or a used fraction
    // of 0 keep the previous mapping.
    void UpdateUVValues();
    void SetTexture(Vrel_Texture* pkTexture);
    // The texture's level-0 bitmap, not locked; null without a texture.
    Vrel_Bitmap* GetInternalBitmap();

protected:
    Vrel_Texture* m_pkTexture;
    Vrel_Primitive* m_pkPrimitive;
    Vrel_Vector3 m_v3TexStart;
    Vrel_Vector3 m_v3U;
    Vrel_Vector3 m_v3V;
    Qe_UByte m_ubAlpha;

private:
    CGUIBitmapPlane_Vrel(const CGUIBitmapPlane_Vrel&) = delete;
    CGUIBitmapPlane_Vrel& operator=(const CGUIBitmapPlane_Vrel&) = delete;

    // The registered graphics wrapper when it is the renderer's; null otherwise.
    static CGfxWrapVrel* Wrapper();
    enum DrawKind_t
    {
        DRAW_NOTHING,
        DRAW_FLAT,
        DRAW_QUAD
    };
    // How DoDraw draws the plane through the wrapper now: not at all (no screen size, reference size,
    // texture, quad or target, or a clip without a whole pixel), flat (DrawFlat), or as the quad at the scale given (1 without auto-scale).
    DrawKind_t HowDrawn(CGfxWrapVrel* pkWrap, Qe_Float& rvScaleX, Qe_Float& rvScaleY) const;
    // Where DrawFlat puts the level bitmap: the source offset in it and the target position; false when
    // the quad's corners cannot be read (DrawFlat draws nothing then).
    Qe_Bool FlatPlacement(Qe_UInt& ruiSrcX, Qe_UInt& ruiSrcY, Qe_Int& riDstX, Qe_Int& riDstY);
    // Draws the whole level bitmap as it is at the parent's position.
    void DrawFlat(Vrel_Bitmap* pkTarget);
    // Draws the textured quad in perspective with the view's scale.
    void DrawQuad(Vrel_Bitmap* pkTarget, Qe_Float vAspect, Qe_Float vScaleX, Qe_Float vScaleY,
                  Qe_Float vOffsetX, Qe_Float vOffsetY);
};

#endif // GUIBITMAPPLANE_VREL_H

// Abstract base of every image the renderer draws into or reads from: the pixel-format bitmaps, the
// run-length encoded source bitmaps and the screen. It holds the geometry and pixel memory, the inclusive
// clip rectangle, the pinhole view used to project 3D primitives and the link to the creating screen
// (whose render state drawing operations read), and declares the whole drawing interface.
#ifndef VREL_BITMAP_H
#define VREL_BITMAP_H

#include "base/Qe_Types.h"
#include "renderer/Vrel.h"
#include "renderer/Vrel_Matrix2.h"
#include "renderer/Vrel_Matrix3.h"
#include "renderer/Vrel_Vector2.h"
#include "renderer/Vrel_Vector3.h"

// A pixel value in the format of one particular bitmap (what its ColorFromRGB returns).
typedef Qe_UInt Vrel_Color;
// 0xAARRGGBB with straight (not premultiplied) alpha.
typedef Qe_UInt Vrel_ColorARGB32;

class Vrel_Primitive;
class Vrel_Screen;

class Vrel_Bitmap
{
public:
    // The ulFlags of the blit slots; other bits are private to the blit families.
    enum DrawBlit_Flags
    {
        BLIT_COLORKEY = 0x1,
        BLIT_BILINEAR = 0x40000,
        BLIT_NOCLIP = 0x100000, // the caller guarantees the rectangle lies inside both bitmaps
        BLIT_ASPECT = 0x200000,
        BLIT_COPY_ONLY_ALPHA = 0x200000
    };

    enum DrawPrimitive_Flags
    {
        PRIM_POINTS = 0x1,
        PRIM_LINES = 0x2,
        PRIM_FILLED = 0x4,
        PRIM_CLOSED = 0x8,
        PRIM_ROUND_CONNECT = 0x10,
        PRIM_INDEX = 0x20,
        PRIM_INDEXCOLOR = 0x40,
        PRIM_FILLEDEXTRUDE = 0x80,
        PRIM_HINT_CW = 0x100,
        PRIM_HINT_CCW = 0x200,
        PRIM_RHWPRESENT = 0x400,
        PRIM_ROUND_START = 0x800,
        PRIM_ROUND_END = 0x1000,
        PRIM_ROUND = 0x1810,
        PRIM_ANTIALIAS = 0x10000,
        PRIM_HQAA = 0x20000,
        PRIM_NOCLIP = 0x100000,
        PRIM_NOCULLING = 0x400000,
        PRIM_3DWIDTH = 0x800000,
        PRIM_ADVANCEPATTERN = 0x10000000
    };

    enum DrawPolygon_Flags
    {
        POLY_NONE = 0,
        POLY_USE_RENDERSTATE = 0x1,
        POLY_EXTRUDE = 0x80,
        POLY_HINT_CW = 0x100,
        POLY_HINT_CCW = 0x200,
        POLY_ANTIALIAS = 0x10000,
        POLY_HQAA = 0x20000,
        POLY_NOCLIP = 0x100000
    };

    enum DrawLine_Flags
    {
        LINE_NONE = 0,
        LINE_ROUND_START = 0x1,
        LINE_ROUND_END = 0x2,
        LINE_ANTIALIAS = 0x10000,
        LINE_HQAA = 0x20000,
        LINE_NOCLIP = 0x100000,
        LINE_WIDE_S = 0x1000000,
        LINE_WIDE_T = 0x2000000,
        LINE_WIDE = 0x3000000,
        LINE_WIDE_2 = 0x4000000,
        LINE_PATTERN = 0x8000000,
        LINE_ADVANCEPATTERN = 0x10000000
    };

    enum DrawDot_Flags
    {
        DOT_NONE = 0,
        DOT_ANTIALIAS = 0x10000,
        DOT_HQAA = 0x20000,
        DOT_NOCLIP = 0x100000
    };

    // Deletes the bitmap through its virtual destructor.
    virtual void Release();
    // Begins direct pixel access and returns the pixel memory.
    virtual void* Lock() = 0;
    // Ends it; the rectangle names the changed area.
    virtual void Unlock(Qe_UInt uiX1, Qe_UInt uiY1, Qe_UInt uiX2, Qe_UInt uiY2) = 0;

    // Blit slots; the base bodies draw nothing.
    virtual void Blit(Vrel_Bitmap* pkSource, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                      Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Qe_UInt ulFlags, Qe_UByte ubAlpha,
                      Vrel_Color cColorKey);
    virtual void BlitAlpha(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight,
                           Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Qe_UInt ulFlags,
                           Qe_UByte ubAlpha);
    virtual void BlitColor(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                           Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Vrel_ColorARGB32 clCol,
                           Qe_UInt ulFlags, Qe_UByte ubAlpha);
    virtual void Blit2Color(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                            Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Vrel_ColorARGB32 clCol1,
                            Vrel_ColorARGB32 clCol2, Qe_UInt ulFlags, Qe_UByte ubAlpha);
    virtual void StretchBlit(Vrel_Bitmap* pkSource, Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight, Qe_UInt uiSrcX,
                             Qe_UInt uiSrcY, Qe_UInt uiDstWidth, Qe_UInt uiDstHeight, Qe_Int iDstX,
                             Qe_Int iDstY, Qe_UInt ulFlags, Qe_UByte ubAlpha, Vrel_Color cColorKey);
    virtual void StretchBlitAlpha(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha, Qe_UInt uiSrcWidth,
                                  Qe_UInt uiSrcHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_UInt uiDstWidth,
                                  Qe_UInt uiDstHeight, Qe_Int iDstX, Qe_Int iDstY, Qe_UInt ulFlags,
                                  Qe_UByte ubAlpha);
    virtual void StretchBlitColor(Vrel_Bitmap* pkAlpha, Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight,
                                  Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_UInt uiDstWidth, Qe_UInt uiDstHeight,
                                  Qe_Int iDstX, Qe_Int iDstY, Vrel_ColorARGB32 cCol, Qe_UInt ulFlags,
                                  Qe_UByte ubAlpha);
    virtual void StretchBlit2Color(Vrel_Bitmap* pkAlpha, Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight,
                                   Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_UInt uiDstWidth, Qe_UInt uiDstHeight,
                                   Qe_Int iDstX, Qe_Int iDstY, Vrel_ColorARGB32 cCol1, Vrel_ColorARGB32 cCol2,
                                   Qe_UInt ulFlags, Qe_UByte ubAlpha);
    virtual void RotBlit(Vrel_Bitmap* pkSource, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                         Qe_UInt uiSrcY, float vDstX, float vDstY, float vAngle, Qe_UInt ulFlags,
                         float vStretchX, float vStretchY, float vRotPosX, float vRotPosY, Qe_UByte ubAlpha,
                         Vrel_Color cColorKey);
    virtual void RotBlitAlpha(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight,
                              Qe_UInt uiSrcX, Qe_UInt uiSrcY, float vDstX, float vDstY, float vAngle,
                              Qe_UInt ulFlags, float vStretchX, float vStretchY, float vRotPosX,
                              float vRotPosY, Qe_UByte ubAlpha);
    virtual void RotBlitColor(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                              Qe_UInt uiSrcY, float vDstX, float vDstY, Vrel_ColorARGB32 cCol, float vAngle,
                              Qe_UInt ulFlags, float vStretchX, float vStretchY, float vRotPosX,
                              float vRotPosY, Qe_UByte ubAlpha);
    virtual void RotBlit2Color(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                               Qe_UInt uiSrcY, float vDstX, float vDstY, Vrel_ColorARGB32 cCol1,
                               Vrel_ColorARGB32 cCol2, float vAngle, Qe_UInt ulFlags, float vStretchX,
                               float vStretchY, float vRotPosX, float vRotPosY, Qe_UByte ubAlpha);

    // A line from kStart to kEnd, tapering from the start width to the end width.
    virtual void DrawLine(const Vrel_Vector2& kStart, const Vrel_Vector2& kEnd, Vrel_Color kColor,
                          Qe_UInt ulFlags, float vStartWidth, float vEndWidth) = 0;
    // A filled polygon; POLY_EXTRUDE moves the caller's vertices outward in place.
    virtual void DrawPolygon(Vrel_Coord2D* pkVertices, Qe_UInt uiCount, Vrel_Color kColor,
                             Qe_UInt ulFlags) = 0;
    // Draws a primitive as stored: its transformed coordinates when it has them, else its own, in 2D or, for
    // a 3D primitive, clipped to the view's depth range and projected.
    virtual void DrawPrimitive(Vrel_Primitive* pkPrimitive, Qe_UInt ulFlags);
    // Draws a 2D primitive turned and moved in 2D; a 3D primitive draws nothing.
    virtual void DrawPrimitive(Vrel_Primitive* pkPrimitive, const Vrel_Matrix2& kRotation,
                               const Vrel_Vector2& kTranslation, Qe_UInt ulFlags);
    // Draws a primitive turned and moved in 3D, clipped to the view's depth range and projected.
    virtual void DrawPrimitive(Vrel_Primitive* pkPrimitive, const Vrel_Matrix3& kRotation,
                               const Vrel_Vector3& kTranslation, Qe_UInt ulFlags);
    // A filled round dot; the base body draws nothing.
    virtual void DrawDot(float vCenterX, float vCenterY, float vRadius, Vrel_Color kColor, Qe_UInt uiFlags);
    // Fills the whole bitmap with a native colour, ignoring the clip rectangle.
    virtual void Clear(Vrel_Color clColor) = 0;
    // Fills a rectangle with an 0xAARRGGBB colour, blending below full alpha; clipped unless BLIT_NOCLIP.
    virtual void FillRect(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_Int iX1, Qe_Int iY1, Vrel_ColorARGB32 clColor,
                          Qe_UInt ulFlags) = 0;
    // Sets the inclusive clip rectangle, limited to the bitmap and never empty.
    virtual void SetCliprect(Qe_UInt ulMinX, Qe_UInt ulMinY, Qe_UInt ulMaxX, Qe_UInt ulMaxY);
    virtual void SetPalette(Qe_UInt uiIndex, Qe_UInt uiColor);
    virtual Qe_UInt GetPalette(Qe_UInt uiIndex);
    virtual Vrel_Color ColorFromRGB(Qe_UByte ubR, Qe_UByte ubG, Qe_UByte ubB);
    virtual Vrel_Color ColorFromARGB(Qe_UByte ubA, Qe_UByte ubR, Qe_UByte ubG, Qe_UByte ubB);
    virtual Vrel_Color PremulColorFromARGB(Qe_UByte ubA, Qe_UByte ubR, Qe_UByte ubG, Qe_UByte ubB);
    virtual bool ColorToRGB(Vrel_Color uiColor, Qe_UByte& rubR, Qe_UByte& rubG, Qe_UByte& rubB);
    virtual bool HasAlpha();
    // Sets the pinhole view: aspect, scale, offset in pixels, near and far distance, horizontal field of
    // view in degrees. A near distance below 2.0 is taken as 2.0.
    virtual void SetView(float vAspect, const Vrel_Vector2& kScale, const Vrel_Vector2& kOffset, float vNear,
                         float vFar, float vFOV);
    // Draws a zero-terminated text in the built-in debug font at (uiX, uiY) in the colour 0x00RRGGBB;
    // tabs go to the next multiple of 64, line feeds start a new line 10 pixels lower.
    virtual void DebugText(const char* acText, Qe_UInt uiX, Qe_UInt uiY, Qe_UInt uiColor);
    // The extent DebugText would draw; nothing is drawn.
    virtual void DebugTextMeasure(const char* acText, Qe_UInt uiX, Qe_UInt uiY, Qe_UInt& ruiWidth,
                                  Qe_UInt& ruiHeight);
    virtual Vrel_Screen* GetScreen();
    // Gives the bitmap a new logical size (the pixel memory is not touched) and recomputes the view.
    virtual void RecalculatePrescaleMatrix(Qe_UInt uiWidth, Qe_UInt uiHeight, float vNear, float vFar,
                                           float vFOVx, float vFOVy);
    virtual ~Vrel_Bitmap();

    // The palette as 0x00RRGGBB through the virtual pair.
    void SetPalette(Qe_UInt uiIndex, Qe_UByte ubR, Qe_UByte ubG, Qe_UByte ubB);
    void GetPalette(Qe_UInt uiIndex, Qe_UByte& rubR, Qe_UByte& rubG, Qe_UByte& rubB);
    // Maps the logical window [min, max] onto the bitmap.
    void SetView(float vMinX, float vMinY, float vMaxX, float vMaxY);
    // Projects a view-space point; false (2D output untouched) outside [near, far]. vRHW may be null.
    bool ProjectPoint(const Vrel_Vector3& kPos3d, Vrel_Vector2& rkPos2d, float* vRHW) const;
    // The near and far ends of the view ray through a screen point.
    void BackprojectPoint(const Vrel_Vector2& kPos2d, Vrel_Vector3& rkStart3d, Vrel_Vector3& rkEnd3d) const;
    // Eight points: the near (0-3) and far (4-7) ends of the rays through the widened clip corners.
    void GetViewFrustum(Vrel_Vector3* akVertices, float vTolerance) const;
    // Render-state value of the creating screen; the bitmap must have a screen.
    Qe_MixedType GetState(Qe_UInt uiState) const;

    Qe_UInt GetWidth() const { return m_uiWidth; }
    Qe_UInt GetHeight() const { return m_uiHeight; }
    Qe_UInt GetType() const { return m_uiType; }
    Qe_UByte GetBufferType() const { return m_ubBBT; }
    Qe_UInt GetPitch() const { return m_uiPitch; }
    // First byte of the pixel memory (row 0, column 0), without locking.
    void* GetData() const { return m_pkData; }
    bool IsLocked() const { return m_bLocked; }
    Qe_UInt GetClipMinX() const { return m_uiClipMinX; }
    Qe_UInt GetClipMinY() const { return m_uiClipMinY; }
    Qe_UInt GetClipMaxX() const { return m_uiClipMaxX; }
    Qe_UInt GetClipMaxY() const { return m_uiClipMaxY; }
    float GetAspect() const { return m_vAspect; }
    float GetViewFOV() const { return m_vFOV; }
    Vrel_Vector2 GetViewOffset() const { return Vrel_Vector2(m_vOffsetX, m_vOffsetY); }
    Vrel_Vector2 GetViewScaling() const { return Vrel_Vector2(m_vScaleX, m_vScaleY); }
    float GetViewNear() const { return m_vNear; }
    float GetViewFar() const { return m_vFar; }
    Vrel_Vector2 GetViewCenter() const { return Vrel_Vector2(m_vCenterX, m_vCenterY); }
    const Vrel_Matrix3& GetPrescaleMatrix() const { return m_kPerspective; }

protected:
    friend class Vrel_Screen;
    friend class Vrel_PrimitiveDrawer;

    Vrel_Bitmap(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UByte ubBBT);

    // For the pixel-format classes: stores type and screen, then takes pBitmapBuffer as the pixel memory
    // or, when it is null, asks the screen's owner for memory of the buffer type (a width of
    // uiAllocWidth pixels per row).
    void AttachPixelMemory(Vrel_Screen* pkScreen, Qe_UInt uiType, void* pBitmapBuffer, Qe_UInt uiAllocWidth);
    // Hands the pixel memory back to the screen's owner, which frees it when the renderer owns it.
    void ReleasePixelMemory();

    // Draws one debug-font glyph and returns its width; the base body draws nothing and returns 0.
    virtual int DebugFontChar(Qe_UByte ubChar, Qe_UInt uiX, Qe_UInt uiY, Vrel_Color kColor);
    // Fills a polygon given as uiCount records uiPitch bytes apart whose first two floats are x and y;
    // the base body draws nothing.
    virtual void RenderPrimitivePoly(void* pvValues, Qe_UInt uiCount, Qe_UInt uiPitch, Qe_UInt ulFlags,
                                     Vrel_Color kColor);
    // The worker of the three DrawPrimitive forms: pkRot and pkTrans point at the Vrel_Matrix2 and
    // Vrel_Vector2 (ulHow bit 0x400) or the Vrel_Matrix3 and Vrel_Vector3 of the transform, or are null;
    // ulHow's low byte names the coordinate source (1 the 2D, 4 the 3D coordinates, 2 or 8 the transformed
    // ones) and bit 0x100 the 2D path (no depth clipping, no projection).
    void DrawPrimitive(Vrel_Primitive* pkPrim, const void* pkRot, const void* pkTrans, Qe_UInt ulFlags,
                       Qe_UInt ulHow);

    // Clips a fill rectangle against the clip rectangle in place; false when nothing is visible.
    bool ClipFillrect(Qe_UInt& uiWidth, Qe_UInt& uiHeight, Qe_Int& iDstX, Qe_Int& iDstY) const;
    // Clips a blit rectangle against the source and against this bitmap's clip rectangle in place;
    // false (with zero sizes) when nothing is visible.
    bool ClipBlitrect(const Vrel_Bitmap* pkSource, Qe_UInt& uiWidth, Qe_UInt& uiHeight, Qe_UInt& uiSrcX,
                      Qe_UInt& uiSrcY, Qe_Int& iDstX, Qe_Int& iDstY) const;

    Qe_UInt m_uiType;
    Qe_UInt m_uiWidth;
    Qe_UInt m_uiHeight;
    Vrel_Screen* m_pkScreen;
    void* m_pkData;
    Qe_UInt m_uiPitch;
    bool m_bLocked;
    Qe_UByte m_ubBBT;
    Vrel_Matrix3 m_kPerspective;
    Qe_UInt m_uiClipMinX;
    Qe_UInt m_uiClipMinY;
    Qe_UInt m_uiClipMaxX;
    Qe_UInt m_uiClipMaxY;
    float m_vAspect;
    float m_vNear;
    float m_vFar;
    float m_vFOV;
    float m_vOffsetX;
    float m_vOffsetY;
    float m_vScaleX;
    float m_vScaleY;
    float m_vCenterX;
    float m_vCenterY;

private:
    Vrel_Bitmap(const Vrel_Bitmap&);
    Vrel_Bitmap& operator=(const Vrel_Bitmap&);
};

#endif // VREL_BITMAP_H

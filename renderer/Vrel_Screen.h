// The drawing surface of one display layer: a bitmap of the screen's format and size that owns one to
// eight buffer bitmaps (drawn into and shown in turn), carries the render state every bitmap it creates
// reads, and is the factory of bitmaps and line patterns. Drawing operations go to the active buffer.
#ifndef VREL_SCREEN_H
#define VREL_SCREEN_H

#include "base/Qe_Types.h"
#include "renderer/Vrel.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_RenderState.h"

class Vrel_Pattern;
class Vrel_Primitive;
class Vrel_Texture;

class Vrel_Screen : public Vrel_Bitmap
{
public:
    enum
    {
        MAX_BUFFERS = 8
    };

    Vrel_RenderState RenderState;

    using Vrel_Bitmap::GetPalette;
    using Vrel_Bitmap::SetPalette;
    using Vrel_Bitmap::SetView;

    void* Lock() override;
    void Unlock(Qe_UInt uiX1, Qe_UInt uiY1, Qe_UInt uiX2, Qe_UInt uiY2) override;
    void Blit(Vrel_Bitmap* pkSource, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY,
              Qe_Int iDstX, Qe_Int iDstY, Qe_UInt ulFlags, Qe_UByte ubAlpha, Vrel_Color cColorKey) override;
    void BlitAlpha(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight,
                   Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Qe_UInt ulFlags,
                   Qe_UByte ubAlpha) override;
    void BlitColor(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY,
                   Qe_Int iDstX, Qe_Int iDstY, Vrel_ColorARGB32 clCol, Qe_UInt ulFlags,
                   Qe_UByte ubAlpha) override;
    void Blit2Color(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY,
                    Qe_Int iDstX, Qe_Int iDstY, Vrel_ColorARGB32 clCol1, Vrel_ColorARGB32 clCol2,
                    Qe_UInt ulFlags, Qe_UByte ubAlpha) override;
    void StretchBlit(Vrel_Bitmap* pkSource, Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight, Qe_UInt uiSrcX,
                     Qe_UInt uiSrcY, Qe_UInt uiDstWidth, Qe_UInt uiDstHeight, Qe_Int iDstX, Qe_Int iDstY,
                     Qe_UInt ulFlags, Qe_UByte ubAlpha, Vrel_Color cColorKey) override;
    void StretchBlitAlpha(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha, Qe_UInt uiSrcWidth,
                          Qe_UInt uiSrcHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_UInt uiDstWidth,
                          Qe_UInt uiDstHeight, Qe_Int iDstX, Qe_Int iDstY, Qe_UInt ulFlags,
                          Qe_UByte ubAlpha) override;
    void StretchBlitColor(Vrel_Bitmap* pkAlpha, Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight, Qe_UInt uiSrcX,
                          Qe_UInt uiSrcY, Qe_UInt uiDstWidth, Qe_UInt uiDstHeight, Qe_Int iDstX, Qe_Int iDstY,
                          Vrel_ColorARGB32 cCol, Qe_UInt ulFlags, Qe_UByte ubAlpha) override;
    void StretchBlit2Color(Vrel_Bitmap* pkAlpha, Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight, Qe_UInt uiSrcX,
                           Qe_UInt uiSrcY, Qe_UInt uiDstWidth, Qe_UInt uiDstHeight, Qe_Int iDstX,
                           Qe_Int iDstY, Vrel_ColorARGB32 cCol1, Vrel_ColorARGB32 cCol2, Qe_UInt ulFlags,
                           Qe_UByte ubAlpha) override;
    void RotBlit(Vrel_Bitmap* pkSource, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY,
                 float vDstX, float vDstY, float vAngle, Qe_UInt ulFlags, float vStretchX, float vStretchY,
                 float vRotPosX, float vRotPosY, Qe_UByte ubAlpha, Vrel_Color cColorKey) override;
    void RotBlitAlpha(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight,
                      Qe_UInt uiSrcX, Qe_UInt uiSrcY, float vDstX, float vDstY, float vAngle, Qe_UInt ulFlags,
                      float vStretchX, float vStretchY, float vRotPosX, float vRotPosY,
                      Qe_UByte ubAlpha) override;
    void RotBlitColor(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY,
                      float vDstX, float vDstY, Vrel_ColorARGB32 cCol, float vAngle, Qe_UInt ulFlags,
                      float vStretchX, float vStretchY, float vRotPosX, float vRotPosY,
                      Qe_UByte ubAlpha) override;
    void RotBlit2Color(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                       Qe_UInt uiSrcY, float vDstX, float vDstY, Vrel_ColorARGB32 cCol1,
                       Vrel_ColorARGB32 cCol2, float vAngle, Qe_UInt ulFlags, float vStretchX,
                       float vStretchY, float vRotPosX, float vRotPosY, Qe_UByte ubAlpha) override;
    void DrawLine(const Vrel_Vector2& kStart, const Vrel_Vector2& kEnd, Vrel_Color kColor, Qe_UInt ulFlags,
                  float vStartWidth, float vEndWidth) override;
    void DrawPolygon(Vrel_Coord2D* pkVertices, Qe_UInt uiCount, Vrel_Color kColor, Qe_UInt ulFlags) override;
    void DrawPrimitive(Vrel_Primitive* pkPrimitive, Qe_UInt ulFlags) override;
    void DrawPrimitive(Vrel_Primitive* pkPrimitive, const Vrel_Matrix2& kRotation,
                       const Vrel_Vector2& kTranslation, Qe_UInt ulFlags) override;
    void DrawPrimitive(Vrel_Primitive* pkPrimitive, const Vrel_Matrix3& kRotation,
                       const Vrel_Vector3& kTranslation, Qe_UInt ulFlags) override;
    void DrawDot(float vCenterX, float vCenterY, float vRadius, Vrel_Color kColor, Qe_UInt uiFlags) override;
    void Clear(Vrel_Color clColor) override;
    void FillRect(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_Int iX1, Qe_Int iY1, Vrel_ColorARGB32 clColor,
                  Qe_UInt ulFlags) override;
    void SetCliprect(Qe_UInt ulMinX, Qe_UInt ulMinY, Qe_UInt ulMaxX, Qe_UInt ulMaxY) override;
    void SetPalette(Qe_UInt uiIndex, Qe_UInt uiColor) override;
    Qe_UInt GetPalette(Qe_UInt uiIndex) override;
    Vrel_Color ColorFromRGB(Qe_UByte ubR, Qe_UByte ubG, Qe_UByte ubB) override;
    Vrel_Color ColorFromARGB(Qe_UByte ubA, Qe_UByte ubR, Qe_UByte ubG, Qe_UByte ubB) override;
    bool ColorToRGB(Vrel_Color uiColor, Qe_UByte& rubR, Qe_UByte& rubG, Qe_UByte& rubB) override;
    void DebugText(const char* acText, Qe_UInt uiX, Qe_UInt uiY, Qe_UInt uiColor) override;
    Vrel_Screen* GetScreen() override;
    void SetView(float vAspect, const Vrel_Vector2& kScale, const Vrel_Vector2& kOffset, float vNear,
                 float vFar, float vFOV) override;
    void RecalculatePrescaleMatrix(Qe_UInt uiWidth, Qe_UInt uiHeight, float vNear, float vFar, float vFOVx,
                                   float vFOVy) override;
    ~Vrel_Screen() override;

    // A bitmap of the format with this screen as its screen; null for a format without a class. A given
    // buffer becomes its pixel memory.
    virtual Vrel_Bitmap* CreateBitmap(Qe_UInt eFormat, Qe_UInt uiWidth, Qe_UInt uiHeight,
                                      Qe_UByte ubBitmapBufferType, void* pBitmapBuffer);
    // A texture of the format and size with uiMipMaps further levels; null when it is not valid.
    virtual Vrel_Texture* CreateTexture(Qe_UInt eFormat, Qe_UInt uiWidth, Qe_UInt uiHeight,
                                        Qe_UInt uiMipMaps);
    // A line pattern of uiNbOfColors ARGB colours converted for pkBitmap (for the screen when null).
    virtual Vrel_Pattern* CreatePattern(const Vrel_ColorARGB32* pColors, Qe_UInt uiNbOfColors,
                                        Vrel_Bitmap* pkBitmap);
    // A primitive of that vertex layout and size for this screen (the flags are not used).
    virtual Vrel_Primitive* CreatePrimitive(Qe_UInt uiLayout, Qe_UShort usSize, Qe_UInt uiFlags);
    virtual Vrel_Bitmap* GetActiveBitmap();
    virtual Vrel_Bitmap* GetDisplayBitmap();
    // No range check: uiBuffer must be below the buffer count.
    virtual Vrel_Bitmap* GetBuffer(Qe_UInt uiBuffer);
    // Writes a rectangle of a locked premultiplied ARGB32 bitmap into the locked active buffer, dividing
    // each colour by its alpha.
    virtual void PostDivideARGB32(Vrel_Bitmap* pkBitmapPremul, Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Int iDstX,
                                  Qe_Int iDstY, Qe_UInt uiW, Qe_UInt uiH);
    virtual void ShowBuffer(Qe_UInt uiBuffer);
    virtual void SetActiveBuffer(Qe_UInt uiBuffer);
    // Advances the active and the display buffer by one, each wrapping at the count.
    virtual void Flip(Qe_UInt ulFlags);
    // Copies a rectangle of the display buffer to the same place of the active buffer.
    virtual void CopyBuffer(Qe_Int iX, Qe_Int iY, Qe_UInt uiWidth, Qe_UInt uiHeight);

    bool IsValid() const { return m_bIsValid; }
    Vrel* GetOwner() const { return m_pkInstance; }

protected:
    friend class Vrel;

    Vrel_Screen(Vrel* pkInstance, Qe_UInt eType, Vrel::BitmapType eFormat, Qe_UInt uiWidth, Qe_UInt uiHeight);
    Vrel_Screen(Vrel* pkInstance, Qe_UInt eType, Vrel::BitmapType eFormat, Qe_UInt uiViewDepth,
                Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiBuffers);

    // Creates the buffer bitmaps over the given memories (one per buffer, null entries or a null array
    // meaning memory of the buffer type's choosing) and the cached texture frame.
    void Init(Qe_UInt uiBuffers, void** ppBitmapBuffer, Qe_UByte ubBitmapBufferType);
    // Makes the screen's own bitmap members show pkSource's memory, pitch and locked flag.
    virtual void CopyBitmapProperties(Vrel_Bitmap* pkSource);

    Qe_UByte* m_ubaaDiv64kTable;
    Qe_UInt m_eScreenType;
    Vrel_Bitmap* m_apBuffer[MAX_BUFFERS];
    Qe_UInt m_uiBufferCount;
    Qe_UInt m_uiDisplayBuffer;
    Qe_UInt m_uiActiveBuffer;
    bool m_bIsValid;
    Vrel* m_pkInstance;

private:
    void BuildPostDivideTable();
    void CreateBuffers(Qe_UInt uiBuffers, void** ppBitmapBuffer, Qe_UByte ubBitmapBufferType);
    void CreateTextureFrame();
};

#endif // VREL_SCREEN_H

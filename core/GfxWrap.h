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
#ifndef GFXWRAP_H
#define GFXWRAP_H

#include "GUICommonEnums.h"
#include "GUIComponentManager.h"
#include "GUIRect.h"
#include "Qe_String.h"
#include "Qe_TList_doubleLinked.h"
#include "Qe_Types.h"

class CGfxEnv;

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
    // Makes the layer with that ID the drawing target.
    virtual void SetTargetLayer(Qe_UInt) {}
    // Added to every drawing coordinate of the rectangle forms of the primitives and of Text.
    virtual void SetRenderingOffset(Qe_Value vX, Qe_Value vY);
    virtual Qe_Bool SupportCompressedFonts() { return false; }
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
    // Sets the colour of the primitives; the alpha has already been scaled by the global alpha.
    virtual void SetForegroundColorImpl(Qe_UByte ubRed, Qe_UByte ubGreen, Qe_UByte ubBlue,
                                        Qe_UByte ubAlpha) = 0;

    // Releases what the wrapper made for drawing off-screen; called by the root object's destructor
    // before the wrapper is deleted.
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
    Qe_UInt m_uiColor;
    Qe_UByte m_ubAlpha;
    Qe_Float m_vGlobalAlphaFactor;
    Qe_Bool m_bInvalidationInLastFrame;
    Qe_Value m_vRenderingOffsetX;
    Qe_Value m_vRenderingOffsetY;
    Qe_String m_kWrapperName;
    Qe_Bool m_bOptimizedBlit;
    Qe_Bool m_bFilteredBlit;
    Qe_Bool m_bForceRefresh;
    CGUICommonEnums::ImageType_t m_eScreenFormat;
    // True while the rectangles of a pass are being drawn.
    Qe_Bool m_bCurrentlyRedrawing;

private:
    CGfxWrap(const CGfxWrap&) = delete;
    CGfxWrap& operator=(const CGfxWrap&) = delete;

    // Draws and refreshes every damaged rectangle, in list order.
    void DrawInvalidatedRects();
};

#endif // GFXWRAP_H

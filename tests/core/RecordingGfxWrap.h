// A graphics wrapper for tests: it draws nothing and records every call of the implementation's
// operations, each with the clip rectangle and the global alpha in force at that moment.
//
//   CRecordingGfxWrap kGfx;                  // registers itself, like every wrapper
//   ... kGfx.RedrawGUI() or drawing code ...
//   EXPECT_EQ(kGfx.Names(), (std::vector<std::string>{"StartRedrawGUI", "EndRedrawGUI"}));
//   kGfx.CallsNamed("FilledRect")[0].m_kClip ...
//
// Coordinates are recorded as given to the implementation (the rendering offset already added by
// the rectangle forms). StartHandleDraw is recorded and then drawn by the base (the root object
// draws itself) unless SetDrawTree(false). The wrapper leaves the registry when it is destroyed.
//
// Images: AddImage(ID, width, height) makes an image "loaded"; the image operations of the
// implementation are recorded ("LoadImgImpl", "BlitImgExtImpl" with its 13 arguments, the glyph form
// as "BlitGlyph"; "RefreshImage" of a memory image). Planes are the base's plain planes unless
// SetPlaneFactory gives others.
#ifndef TESTS_CORE_RECORDINGGFXWRAP_H
#define TESTS_CORE_RECORDINGGFXWRAP_H

#include "core/GUIComponentManager.h"
#include "core/GUIRect.h"
#include "core/GfxWrap.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class CRecordingGfxWrap : public CGfxWrap
{
public:
    struct Call_t
    {
        std::string m_kName;
        std::vector<Qe_Value> m_avArgs;
        // Clip rectangle and global alpha when the call was made.
        CGUIRect m_kClip;
        Qe_UByte m_ubAlpha;
    };

    explicit CRecordingGfxWrap(Qe_UInt uiWidth = 800, Qe_UInt uiHeight = 480)
        : m_uiPhysicalWidth(uiWidth), m_uiPhysicalHeight(uiHeight), m_bDrawTree(true)
    {
        m_uiScreenWidth = uiWidth;
        m_uiScreenHeight = uiHeight;
    }

    ~CRecordingGfxWrap() override
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        if (rkRegistry.HasGfxWrap() && &rkRegistry.GetGfxWrap() == this)
        {
            rkRegistry.SetGfxWrap(nullptr);
        }
    }

    // The recorded calls, oldest first.
    const std::vector<Call_t>& Calls() const { return m_akCalls; }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> akNames;
        for (const Call_t& rkCall : m_akCalls)
        {
            akNames.push_back(rkCall.m_kName);
        }
        return akNames;
    }
    std::vector<Call_t> CallsNamed(const std::string& kName) const
    {
        std::vector<Call_t> akFound;
        for (const Call_t& rkCall : m_akCalls)
        {
            if (rkCall.m_kName == kName)
            {
                akFound.push_back(rkCall);
            }
        }
        return akFound;
    }
    // The calls of that name made while the foreground colour (ARGB) was uiColor, oldest first.
    std::vector<Call_t> CallsInColor(const std::string& kName, Qe_UInt uiColor) const
    {
        std::vector<Call_t> akFound;
        Qe_UInt uiCurrent = 0;
        for (const Call_t& rkCall : m_akCalls)
        {
            if (rkCall.m_kName == "SetForegroundColorImpl")
            {
                uiCurrent = (static_cast<Qe_UInt>(rkCall.m_avArgs[3]) << 24) |
                            (static_cast<Qe_UInt>(rkCall.m_avArgs[0]) << 16) |
                            (static_cast<Qe_UInt>(rkCall.m_avArgs[1]) << 8) |
                            static_cast<Qe_UInt>(rkCall.m_avArgs[2]);
            }
            else if (rkCall.m_kName == kName && uiCurrent == uiColor)
            {
                akFound.push_back(rkCall);
            }
        }
        return akFound;
    }
    void Clear() { m_akCalls.clear(); }

    // False: StartHandleDraw is only recorded, the tree is not drawn.
    void SetDrawTree(Qe_Bool bDrawTree) { m_bDrawTree = bDrawTree; }
    // Called at the start of every recorded StartHandleDraw, before the tree draws (for example to
    // throw, or to report damage while the tree is drawn).
    void SetOnHandleDraw(std::function<void()> fnOnHandleDraw) { m_fnOnHandleDraw = fnOnHandleDraw; }

    // State of the base that tests look at.
    Qe_Bool IsCurrentlyRedrawing() const { return m_bCurrentlyRedrawing; }
    Qe_Bool IsForceRefreshPending() const { return m_bForceRefresh; }
    Qe_Value GetLineWidth() const { return m_vLineWidth; }
    Qe_Float GetGlobalAlphaFactor() const { return m_vGlobalAlphaFactor; }
    const Qe_TListDoubleLinked<CGUIRect>& GetLastFrameInvalidatedRectList() const
    {
        return m_kLastFrameInvalidatedRectList;
    }

    // Images the wrapper reports as loaded, with their pixel sizes.
    void AddImage(ImageResource_t eID, Qe_UInt uiWidth, Qe_UInt uiHeight)
    {
        m_kImages[static_cast<Qe_Int>(eID)] = {uiWidth, uiHeight};
    }
    // With growth on, the image table grows on request (dynamic images), as the renderer's does;
    // off, the base refuses, as a wrapper with a fixed table does.
    void SetImageTableGrows(Qe_Bool bGrows) { m_bImageTableGrows = bGrows; }
    Qe_Bool SetNOFImagesImpl(Qe_UInt uiCount) override
    {
        if (!m_bImageTableGrows)
        {
            return CGfxWrap::SetNOFImagesImpl(uiCount);
        }
        m_uiNOFImages = uiCount;
        return true;
    }
    // Recorded as "RefreshImage" with the ID and the first four bytes of the memory.
    void RefreshImage(const ImageResource_t& eID, void* pvMemory) override
    {
        const Qe_UByte* pub = static_cast<const Qe_UByte*>(pvMemory);
        Record("RefreshImage", {static_cast<Qe_Value>(eID), static_cast<Qe_Value>(pub[0]),
                                static_cast<Qe_Value>(pub[1]), static_cast<Qe_Value>(pub[2]),
                                static_cast<Qe_Value>(pub[3])});
    }
    // Makes the planes of CreateGfxDependentBitmap; null returns to the base's plain planes.
    void SetPlaneFactory(
        std::function<CGUIBitmapPlane*(GUIBitmapPlaneID_t, CGUIObject&, Qe_Value, Qe_Value)> fnPlaneFactory)
    {
        m_fnPlaneFactory = fnPlaneFactory;
    }
    Qe_UInt GetVirtualScreenWidth() override { return m_uiScreenWidth; }
    Qe_UInt GetVirtualScreenHeight() override { return m_uiScreenHeight; }
    Qe_UInt GetPhysicalScreenWidth() override { return m_uiPhysicalWidth; }
    Qe_UInt GetPhysicalScreenHeight() override { return m_uiPhysicalHeight; }

    void SetCliprect(const CGUIRect& kRect) override
    {
        CGfxWrap::SetCliprect(kRect);
        Record("SetCliprect", {kRect.GetX1(), kRect.GetY1(), kRect.GetX2(), kRect.GetY2()});
    }
    void ClearInvalidRect() override { Record("ClearInvalidRect", {}); }
    void SetTargetLayer(Qe_UInt uiLayerID) override
    {
        Record("SetTargetLayer", {static_cast<Qe_Value>(uiLayerID)});
    }

    using CGfxWrap::Arc;
    using CGfxWrap::Ellipse;
    using CGfxWrap::FilledRect;
    using CGfxWrap::Line;
    using CGfxWrap::Rect;
    using CGfxWrap::Ring;
    void Line(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2) override
    {
        Record("Line", {vX1, vY1, vX2, vY2});
    }
    void Rect(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2) override
    {
        Record("Rect", {vX1, vY1, vX2, vY2});
    }
    void FilledRect(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2) override
    {
        Record("FilledRect", {vX1, vY1, vX2, vY2});
    }
    void Ellipse(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2, Qe_Bool bFilled) override
    {
        Record("Ellipse", {vX1, vY1, vX2, vY2, bFilled ? 1.0f : 0.0f});
    }
    void Arc(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2, Qe_Value vStartAngle, Qe_Value vEndAngle,
             Qe_Value vRotationAngle, Qe_Bool bFilled) override
    {
        Record("Arc", {vX1, vY1, vX2, vY2, vStartAngle, vEndAngle, vRotationAngle, bFilled ? 1.0f : 0.0f});
    }
    void Ring(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2, Qe_Value vRingWidth,
              Qe_Value vStartAngle, Qe_Value vEndAngle, Qe_Value vRotationAngle, Qe_Bool bFilled) override
    {
        Record("Ring", {vX1, vY1, vX2, vY2, vRingWidth, vStartAngle, vEndAngle, vRotationAngle,
                        bFilled ? 1.0f : 0.0f});
    }
    Qe_Bool Refresh(const RefreshCall_t eRefreshCall) override
    {
        Record("Refresh", {static_cast<Qe_Value>(eRefreshCall)});
        return true;
    }
    void StartHandleDraw(const CGUIRect& kClipRect) override
    {
        Record("StartHandleDraw",
               {kClipRect.GetX1(), kClipRect.GetY1(), kClipRect.GetX2(), kClipRect.GetY2()});
        if (m_fnOnHandleDraw)
        {
            m_fnOnHandleDraw();
        }
        if (m_bDrawTree)
        {
            CGfxWrap::StartHandleDraw(kClipRect);
        }
    }
    void StartRedrawGUI() override { Record("StartRedrawGUI", {}); }
    void EndRedrawGUI() override { Record("EndRedrawGUI", {}); }
    Qe_Bool ImageExists(const ImageResource_t& eID) override
    {
        return m_kImages.count(static_cast<Qe_Int>(eID)) != 0;
    }
    void LoadImgImpl(const Qe_String&, const ImageResource_t& eID) override
    {
        Record("LoadImgImpl", {static_cast<Qe_Value>(eID)});
    }
    void LoadImgImpl(void*, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt, const ImageResource_t& eID) override
    {
        Record("LoadImgImpl",
               {static_cast<Qe_Value>(eID), static_cast<Qe_Value>(uiWidth), static_cast<Qe_Value>(uiHeight)});
    }
    Qe_UInt GetImageSize(const ImageResource_t& eID) override
    {
        return ImageExists(eID) ? GetImgWidthImpl(eID) * GetImgHeightImpl(eID) * 4 : 0;
    }
    Qe_UInt GetImgWidthImpl(const ImageResource_t& eID) override
    {
        return ImageExists(eID) ? m_kImages[static_cast<Qe_Int>(eID)].first : 0;
    }
    Qe_UInt GetImgHeightImpl(const ImageResource_t& eID) override
    {
        return ImageExists(eID) ? m_kImages[static_cast<Qe_Int>(eID)].second : 0;
    }
    Qe_Bool BlitImgExtImpl(const ImageResource_t& eID, Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_UInt uiSrcWidth,
                           Qe_UInt uiSrcHeight, Qe_Value vDstX, Qe_Value vDstY, Qe_Value vDstWidth,
                           Qe_Value vDstHeight, Qe_UByte ubAlpha, Qe_Value vAngle, Qe_Value vRotCenterX,
                           Qe_Value vRotCenterY) override
    {
        Record("BlitImgExtImpl",
               {static_cast<Qe_Value>(eID), static_cast<Qe_Value>(uiSrcX), static_cast<Qe_Value>(uiSrcY),
                static_cast<Qe_Value>(uiSrcWidth), static_cast<Qe_Value>(uiSrcHeight), vDstX, vDstY,
                vDstWidth, vDstHeight, static_cast<Qe_Value>(ubAlpha), vAngle, vRotCenterX, vRotCenterY});
        return true;
    }
    Qe_Bool BlitImgExtImpl(const CGUIImageData&, Qe_Value vX, Qe_Value vY) override
    {
        Record("BlitGlyph", {vX, vY});
        return true;
    }
    CGUIBitmapPlane* CreateGfxDependentBitmap(GUIBitmapPlaneID_t uiPlaneID, CGUIObject& rkParentObject,
                                              Qe_Value vWidth, Qe_Value vHeight) override
    {
        if (m_fnPlaneFactory)
        {
            return m_fnPlaneFactory(uiPlaneID, rkParentObject, vWidth, vHeight);
        }
        return CGfxWrap::CreateGfxDependentBitmap(uiPlaneID, rkParentObject, vWidth, vHeight);
    }
    void SetForegroundColorImpl(Qe_UByte ubRed, Qe_UByte ubGreen, Qe_UByte ubBlue, Qe_UByte ubAlpha) override
    {
        m_uiColor = (static_cast<Qe_UInt>(ubAlpha) << 24) | (static_cast<Qe_UInt>(ubRed) << 16) |
                    (static_cast<Qe_UInt>(ubGreen) << 8) | ubBlue;
        Record("SetForegroundColorImpl", {static_cast<Qe_Value>(ubRed), static_cast<Qe_Value>(ubGreen),
                                          static_cast<Qe_Value>(ubBlue), static_cast<Qe_Value>(ubAlpha)});
    }

private:
    void Record(const std::string& kName, std::vector<Qe_Value> avArgs)
    {
        Call_t kCall;
        kCall.m_kName = kName;
        kCall.m_avArgs = std::move(avArgs);
        GetCliprect(kCall.m_kClip);
        kCall.m_ubAlpha = GetGlobalAlpha();
        m_akCalls.push_back(kCall);
    }

    Qe_UInt m_uiPhysicalWidth;
    Qe_UInt m_uiPhysicalHeight;
    Qe_Bool m_bDrawTree;
    Qe_Bool m_bImageTableGrows = false;
    std::function<void()> m_fnOnHandleDraw;
    std::function<CGUIBitmapPlane*(GUIBitmapPlaneID_t, CGUIObject&, Qe_Value, Qe_Value)> m_fnPlaneFactory;
    std::map<Qe_Int, std::pair<Qe_UInt, Qe_UInt>> m_kImages;
    std::vector<Call_t> m_akCalls;
};

#endif // TESTS_CORE_RECORDINGGFXWRAP_H

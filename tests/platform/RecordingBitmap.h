// A renderer bitmap for tests that draws nothing and records every drawing call with its arguments,
// so a test can see which renderer operation the graphics wrapper chose and with what.
//
//   CRecordingBitmap kTarget(800, 480);
//   kGfx.SetRenderBitmap(&kTarget);
//   ... drawing ...
//   ASSERT_EQ(kTarget.Calls().size(), 1u);
//   EXPECT_EQ(kTarget.Calls()[0].m_kName, "Blit");
//
// Colours from ColorFromARGB are plain 0xAARRGGBB values.
#ifndef TESTS_PLATFORM_RECORDINGBITMAP_H
#define TESTS_PLATFORM_RECORDINGBITMAP_H

#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_Primitive.h"
#include "renderer/Vrel_RenderState.h"
#include "renderer/Vrel_Screen.h"

#include <string>
#include <vector>

// Stands in as a render target: every overridden drawing call appends one Call_t through Record,
// in call order, and draws no pixels. A test reads Calls() after drawing and can empty the log
// with the no-argument Clear() between steps.
class CRecordingBitmap : public Vrel_Bitmap
{
public:
    // One recorded call. m_avArgs holds the call's arguments in parameter order, each converted to
    // double, with colours and flags included.
    struct Call_t
    {
        std::string m_kName;
        std::vector<double> m_avArgs;
        // Both pointers are stored as passed and never released or dereferenced later, so tests
        // only compare them for identity.
        Vrel_Bitmap* m_pkSource = nullptr;
        Vrel_Bitmap* m_pkAlpha = nullptr;
        // The source's type, size and pixels at the time of the call (the glyph source is rewritten
        // for every glyph).
        Qe_UInt m_uiSourceType = 0;
        // Only the pointer returned by GetData is kept; the bytes are not copied, so reading
        // through it after later calls shows whatever those bytes hold by then.
        void* m_pvSourceData = nullptr;
    };

    // The type is set after the base constructor has run, so GetType on this bitmap reports
    // BM_RGB32.
    CRecordingBitmap(Qe_UInt uiWidth, Qe_UInt uiHeight) : Vrel_Bitmap(uiWidth, uiHeight, Vrel::BBT_VREL)
    {
        m_uiType = Vrel::BM_RGB32;
    }

    // Makes the bitmap report a screen (whose render state and factory the drawing then uses).
    void SetScreen(Vrel_Screen* pkScreen) { m_pkScreen = pkScreen; }

    const std::vector<Call_t>& Calls() const { return m_akCalls; }
    void Clear() { m_akCalls.clear(); }

    // There is no pixel memory: Lock gives nullptr and Unlock ignores its rectangle, so only the
    // drawing overrides leave a trace.
    void* Lock() override { return nullptr; }
    void Unlock(Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt) override {}

    void Blit(Vrel_Bitmap* pkSource, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY,
              Qe_Int iDstX, Qe_Int iDstY, Qe_UInt ulFlags, Qe_UByte ubAlpha, Vrel_Color cColorKey) override
    {
        // Nine values: width, height, source x and y, destination x and y, flags, alpha and colour
        // key; the destination x is at index 4, for example.
        Record("Blit", pkSource, nullptr,
               {double(uiWidth), double(uiHeight), double(uiSrcX), double(uiSrcY), double(iDstX),
                double(iDstY), double(ulFlags), double(ubAlpha), double(cColorKey)});
    }
    void BlitAlpha(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight,
                   Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Qe_UInt ulFlags,
                   Qe_UByte ubAlpha) override
    {
        Record("BlitAlpha", pkSource, pkAlpha,
               {double(uiWidth), double(uiHeight), double(uiSrcX), double(uiSrcY), double(iDstX),
                double(iDstY), double(ulFlags), double(ubAlpha)});
    }
    void BlitColor(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY,
                   Qe_Int iDstX, Qe_Int iDstY, Vrel_ColorARGB32 clCol, Qe_UInt ulFlags,
                   Qe_UByte ubAlpha) override
    {
        // The mask is recorded as both source and alpha, so m_uiSourceType and m_pvSourceData
        // describe the mask bitmap.
        Record("BlitColor", pkAlpha, pkAlpha,
               {double(uiWidth), double(uiHeight), double(uiSrcX), double(uiSrcY), double(iDstX),
                double(iDstY), double(clCol), double(ulFlags), double(ubAlpha)});
    }
    void StretchBlit(Vrel_Bitmap* pkSource, Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight, Qe_UInt uiSrcX,
                     Qe_UInt uiSrcY, Qe_UInt uiDstWidth, Qe_UInt uiDstHeight, Qe_Int iDstX, Qe_Int iDstY,
                     Qe_UInt ulFlags, Qe_UByte ubAlpha, Vrel_Color cColorKey) override
    {
        Record("StretchBlit", pkSource, nullptr,
               {double(uiSrcWidth), double(uiSrcHeight), double(uiSrcX), double(uiSrcY), double(uiDstWidth),
                double(uiDstHeight), double(iDstX), double(iDstY), double(ulFlags), double(ubAlpha),
                double(cColorKey)});
    }
    void StretchBlitAlpha(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha, Qe_UInt uiSrcWidth,
                          Qe_UInt uiSrcHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_UInt uiDstWidth,
                          Qe_UInt uiDstHeight, Qe_Int iDstX, Qe_Int iDstY, Qe_UInt ulFlags,
                          Qe_UByte ubAlpha) override
    {
        Record("StretchBlitAlpha", pkSource, pkAlpha,
               {double(uiSrcWidth), double(uiSrcHeight), double(uiSrcX), double(uiSrcY), double(uiDstWidth),
                double(uiDstHeight), double(iDstX), double(iDstY), double(ulFlags), double(ubAlpha)});
    }
    void RotBlit(Vrel_Bitmap* pkSource, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY,
                 float vDstX, float vDstY, float vAngle, Qe_UInt ulFlags, float vStretchX, float vStretchY,
                 float vRotPosX, float vRotPosY, Qe_UByte ubAlpha, Vrel_Color cColorKey) override
    {
        // Float arguments widen to double exactly, so tests can compare them with EXPECT_EQ
        // against the float values they passed.
        Record("RotBlit", pkSource, nullptr,
               {double(uiWidth), double(uiHeight), double(uiSrcX), double(uiSrcY), vDstX, vDstY, vAngle,
                double(ulFlags), vStretchX, vStretchY, vRotPosX, vRotPosY, double(ubAlpha),
                double(cColorKey)});
    }
    void RotBlitAlpha(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight,
                      Qe_UInt uiSrcX, Qe_UInt uiSrcY, float vDstX, float vDstY, float vAngle, Qe_UInt ulFlags,
                      float vStretchX, float vStretchY, float vRotPosX, float vRotPosY,
                      Qe_UByte ubAlpha) override
    {
        Record("RotBlitAlpha", pkSource, pkAlpha,
               {double(uiWidth), double(uiHeight), double(uiSrcX), double(uiSrcY), vDstX, vDstY, vAngle,
                double(ulFlags), vStretchX, vStretchY, vRotPosX, vRotPosY, double(ubAlpha)});
    }
    void DrawLine(const Vrel_Vector2& kStart, const Vrel_Vector2& kEnd, Vrel_Color kColor, Qe_UInt ulFlags,
                  float vStartWidth, float vEndWidth) override
    {
        Record("DrawLine", nullptr, nullptr,
               {kStart.x, kStart.y, kEnd.x, kEnd.y, double(kColor), double(ulFlags), vStartWidth, vEndWidth});
    }
    void DrawPolygon(Vrel_Coord2D* pkVertices, Qe_UInt uiCount, Vrel_Color kColor, Qe_UInt ulFlags) override
    {
        // Vertex pairs come first, then colour and flags, giving 2 * uiCount + 2 values. A
        // triangle gives 8 values, with the colour at index 6 and the flags at index 7.
        std::vector<double> avArgs;
        for (Qe_UInt i = 0; i < uiCount; ++i)
        {
            avArgs.push_back(pkVertices[i].x);
            avArgs.push_back(pkVertices[i].y);
        }
        avArgs.push_back(double(kColor));
        avArgs.push_back(double(ulFlags));
        Record("DrawPolygon", nullptr, nullptr, avArgs);
    }
    void DrawDot(float vCenterX, float vCenterY, float vRadius, Vrel_Color kColor, Qe_UInt uiFlags) override
    {
        Record("DrawDot", nullptr, nullptr, {vCenterX, vCenterY, vRadius, double(kColor), double(uiFlags)});
    }
    // Recorded as: vertex count, first vertex, last vertex, flags, the screen's COLOR1 (0 without one).
    void DrawPrimitive(Vrel_Primitive* pkPrimitive, Qe_UInt ulFlags) override
    {
        Qe_UInt uiPitch = 0;
        // GetCoord reports the byte distance between vertices through uiPitch, and the vertices
        // are then walked with that stride rather than by the size of Vrel_Coord2D.
        const Qe_UByte* pubCoords = static_cast<const Qe_UByte*>(pkPrimitive->GetCoord(uiPitch));
        const Qe_UInt uiCount = pkPrimitive->GetBasesize();
        const Vrel_Coord2D* pkFirst = reinterpret_cast<const Vrel_Coord2D*>(pubCoords);
        // The last vertex lies (uiCount - 1) * uiPitch bytes from the first: with 4 vertices and a
        // pitch of 12, that is byte 36.
        const Vrel_Coord2D* pkLast =
            reinterpret_cast<const Vrel_Coord2D*>(pubCoords + (uiCount - 1) * uiPitch);
        // The primitive call carries no colour argument, so the colour is read from the screen's
        // render state at the time of the call. It is 0.0 when SetScreen was never called.
        const double dColor =
            m_pkScreen != nullptr ? double(m_pkScreen->RenderState.GetUInt(Vrel_RenderState::COLOR1)) : 0.0;
        Record("DrawPrimitive", nullptr, nullptr,
               {double(uiCount), pkFirst->x, pkFirst->y, pkLast->x, pkLast->y, double(ulFlags), dColor});
    }
    // This overload is itself a drawing call and is recorded, unlike the no-argument Clear(),
    // which empties the log.
    void Clear(Vrel_Color clColor) override { Record("Clear", nullptr, nullptr, {double(clColor)}); }
    void FillRect(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_Int iX1, Qe_Int iY1, Vrel_ColorARGB32 clColor,
                  Qe_UInt ulFlags) override
    {
        Record(
            "FillRect", nullptr, nullptr,
            {double(uiWidth), double(uiHeight), double(iX1), double(iY1), double(clColor), double(ulFlags)});
    }
    Vrel_Color ColorFromARGB(Qe_UByte ubA, Qe_UByte ubR, Qe_UByte ubG, Qe_UByte ubB) override
    {
        // Each byte is widened before it is shifted into place: A 0xFF, R 0x12, G 0x34 and B 0x56
        // give 0xFF123456.
        return Vrel_Color(ubA) << 24 | Vrel_Color(ubR) << 16 | Vrel_Color(ubG) << 8 | ubB;
    }

private:
    // avArgs is taken by value and moved into the record. Without a source, m_uiSourceType stays 0
    // and m_pvSourceData stays nullptr.
    void Record(const char* pcName, Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha, std::vector<double> avArgs)
    {
        Call_t kCall;
        kCall.m_kName = pcName;
        kCall.m_avArgs = std::move(avArgs);
        kCall.m_pkSource = pkSource;
        kCall.m_pkAlpha = pkAlpha;
        if (pkSource != nullptr)
        {
            kCall.m_uiSourceType = pkSource->GetType();
            kCall.m_pvSourceData = pkSource->GetData();
        }
        m_akCalls.push_back(kCall);
    }

    // Holds the calls in the order they were made and grows until Clear() empties it.
    std::vector<Call_t> m_akCalls;
};

#endif // TESTS_PLATFORM_RECORDINGBITMAP_H

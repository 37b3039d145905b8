// A 16-bit bitmap that records the line, dot and polygon calls primitive drawing makes on it instead of
// drawing them. Like the real polygon entry it extrudes the vertices it is given in place when asked to.
#ifndef TESTS_RENDERER_RECORDINGBITMAP_H
#define TESTS_RENDERER_RECORDINGBITMAP_H

#include "renderer/Vrel_BitmapRGB565.h"
#include "renderer/Vrel_PolygonExtrude.h"
#include "renderer/Vrel_RenderState.h"
#include "renderer/Vrel_Screen.h"

#include <cstring>
#include <vector>

class RecordingBitmap : public Vrel_BitmapRGB565
{
public:
    enum Kind
    {
        LINE,
        DOT,
        POLYGON
    };

    struct Call
    {
        Kind eKind;
        std::vector<Vrel_Vector3>
            akPoints;    // line ends, dot centre (z: radius) or polygon vertices (z as given)
        Qe_UInt uiPitch; // polygons: bytes from vertex to vertex
        Qe_UInt uiFlags;
        Vrel_Color kColor;
        float avWidth[2];        // lines: start and end width
        float vPatternRefLength; // the render state I_LINPATREFLEN while the call ran
    };

    RecordingBitmap(Vrel_Screen* pkScreen, Qe_UInt uiWidth, Qe_UInt uiHeight)
        : Vrel_BitmapRGB565(pkScreen, uiWidth, uiHeight, Vrel::BBT_VREL, nullptr)
    {
    }

    void DrawLine(const Vrel_Vector2& kStart, const Vrel_Vector2& kEnd, Vrel_Color kColor, Qe_UInt ulFlags,
                  float vStartWidth, float vEndWidth) override
    {
        Call kCall = NewCall(LINE, ulFlags, kColor);
        kCall.akPoints = {Vrel_Vector3(kStart.x, kStart.y, 0.0f), Vrel_Vector3(kEnd.x, kEnd.y, 0.0f)};
        kCall.avWidth[0] = vStartWidth;
        kCall.avWidth[1] = vEndWidth;
        m_akCalls.push_back(kCall);
    }

    void DrawDot(float vCenterX, float vCenterY, float vRadius, Vrel_Color kColor, Qe_UInt uiFlags) override
    {
        Call kCall = NewCall(DOT, uiFlags, kColor);
        kCall.akPoints = {Vrel_Vector3(vCenterX, vCenterY, vRadius)};
        m_akCalls.push_back(kCall);
    }

    std::vector<Call> m_akCalls;

protected:
    void RenderPrimitivePoly(void* pvValues, Qe_UInt uiCount, Qe_UInt uiPitch, Qe_UInt ulFlags,
                             Vrel_Color kColor) override
    {
        if (ulFlags & POLY_EXTRUDE)
        {
            Vrel_Extrude_Polygon(static_cast<Qe_UByte*>(pvValues), uiPitch, uiCount,
                                 ulFlags & (POLY_HINT_CW | POLY_HINT_CCW));
        }
        Call kCall = NewCall(POLYGON, ulFlags, kColor);
        kCall.uiPitch = uiPitch;
        for (Qe_UInt i = 0; i < uiCount; ++i)
        {
            float afXYZ[3] = {0.0f, 0.0f, 0.0f};
            std::memcpy(afXYZ, static_cast<const Qe_UByte*>(pvValues) + i * uiPitch, uiPitch >= 12 ? 12 : 8);
            kCall.akPoints.push_back(Vrel_Vector3(afXYZ[0], afXYZ[1], afXYZ[2]));
        }
        m_akCalls.push_back(kCall);
    }

private:
    Call NewCall(Kind eKind, Qe_UInt uiFlags, Vrel_Color kColor)
    {
        Call kCall;
        kCall.eKind = eKind;
        kCall.uiPitch = 0;
        kCall.uiFlags = uiFlags;
        kCall.kColor = kColor;
        kCall.avWidth[0] = 0.0f;
        kCall.avWidth[1] = 0.0f;
        kCall.vPatternRefLength = GetScreen()->RenderState.GetValue(Vrel_RenderState::I_LINPATREFLEN);
        return kCall;
    }
};

#endif // TESTS_RENDERER_RECORDINGBITMAP_H

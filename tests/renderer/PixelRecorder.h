// A pixel-access policy that records what the line code does to each pixel instead of touching memory:
// "P<value>" for a put, "B<weight>" for a blend of the default colour 7, "B<weight>:<value>" for a blend
// of another value. Operations on one pixel append to its entry in drawing order.
#ifndef TESTS_RENDERER_PIXELRECORDER_H
#define TESTS_RENDERER_PIXELRECORDER_H

#include "base/Qe_Types.h"
#include "renderer/Vrel_Bitmap.h"

#include <map>
#include <string>
#include <utility>

struct RecOffset
{
    Qe_Int x;
    Qe_Int y;
};

struct PixelRecorder
{
    typedef Qe_UInt Pixel;
    typedef RecOffset Offset;
    enum
    {
        DEFAULT_COLOUR = 7
    };

    // (x, y) -> what happened there.
    static std::map<std::pair<int, int>, std::string>& Log()
    {
        static std::map<std::pair<int, int>, std::string> s_kLog;
        return s_kLog;
    }
    static std::string At(int x, int y)
    {
        const auto it = Log().find({x, y});
        return it == Log().end() ? std::string() : it->second;
    }

    static Qe_UInt ColorToPixel(Vrel_Color c) { return c; }
    static void GetOffset(const Vrel_Bitmap*, Qe_Int x, Qe_Int y, RecOffset& o) { o = RecOffset{x, y}; }
    static void IncX(const Vrel_Bitmap*, RecOffset& o) { ++o.x; }
    static void IncY(const Vrel_Bitmap*, RecOffset& o) { ++o.y; }
    static void PutPixel(RecOffset o, Qe_UInt px) { Log()[{o.x, o.y}] += "P" + std::to_string(px); }
    static void PutSpan(RecOffset& o, Qe_UInt px, Qe_Int iCount)
    {
        for (Qe_Int i = 0; i < iCount; ++i)
        {
            PutPixel(o, px);
            ++o.x;
        }
    }
    static void BlendPixelSrcAlpha(RecOffset o, Qe_UInt px, Qe_UInt w)
    {
        Log()[{o.x, o.y}] += "B" + std::to_string(w) + (px == DEFAULT_COLOUR ? "" : ":" + std::to_string(px));
    }
};

#endif // TESTS_RENDERER_PIXELRECORDER_H

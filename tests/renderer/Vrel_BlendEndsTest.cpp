// Every blend path of the renderer at alphas 0, 1, 128, 254 and 255, onto every target format it draws
// on: alpha 255 stores the source colour exactly, alpha 0 leaves the target pixel as it was (XRGB32's
// spare byte, RGB555's unused bit and ARGB4444's alpha included), and an alpha between puts each channel
// between the two. Rows are wide enough for the vector row kernels and their scalar tails both.
#include "tests/renderer/Vrel_BlitTestBitmaps.h"
#include "renderer/Vrel_PixelAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

using vrel_blit_test::TestBitmap;
using vrel_blit_test::TypeName;

namespace
{
const Qe_UInt kWidth = 22; // two blocks of 8 and a tail of 6; a 2x stretch of 11 texels
const Qe_UInt kHeight = 3;
// Both ends and their neighbours, plus a middle value: 0 and 255 are checked exactly, the rest
// only for lying between.
const Qe_UInt kaAlphas[] = {0, 1, 128, 254, 255};

// The target's pixel before the blend: spare bits set where the format has them.
Qe_UInt Before(Qe_UInt uiType)
{
    // Each value sets the bits the format leaves unused, such as XRGB32's top byte 0xAB and
    // RGB555's bit 15 in 0xD6B5, and a partial alpha (0x80, 0x7) where the format stores one, so
    // an alpha-0 draw that rewrites any of them shows up.
    switch (uiType)
    {
        case Vrel::BM_RGB32:
            return 0xAB3C5A78;
        case Vrel::BM_ARGB32:
            return 0x80123456;
        case Vrel::BM_RGB565:
            return 0x5AEB;
        case Vrel::BM_RGB555:
            return 0xD6B5;
        case Vrel::BM_ARGB4444:
            return 0x7A5C;
        default:
            return 0x5C;
    }
}

// A pixel of the format read as an opaque ARGB32 colour.
Vrel_ColorARGB32 ColourOf(Qe_UInt uiType, Qe_UInt px)
{
    // Reads a stored pixel back as a colour through the format's pixel policy; for ARGB32 only the
    // alpha byte is forced to 0xFF.
    switch (uiType)
    {
        case Vrel::BM_RGB32:
            return Vrel_PixelRGB32_Access::ColorARGB32FromPixel(px);
        case Vrel::BM_ARGB32:
            return px | 0xFF000000u;
        case Vrel::BM_RGB565:
            return Vrel_PixelRGB565_Access::ColorARGB32FromPixel(static_cast<Qe_UShort>(px));
        case Vrel::BM_RGB555:
            return Vrel_PixelRGB555_Access::ColorARGB32FromPixel(static_cast<Qe_UShort>(px));
        case Vrel::BM_ARGB4444:
            return Vrel_PixelARGB4444_Access::ColorARGB32FromPixel(static_cast<Qe_UShort>(px));
        default:
            return Vrel_PixelA8_Access::ColorARGB32FromPixel(static_cast<Qe_UByte>(px));
    }
}

// The opaque colour c stored in the format.
Qe_UInt PixelOf(Qe_UInt uiType, Vrel_ColorARGB32 c)
{
    // Forcing the alpha byte first makes the stored pixel depend on red, green and blue alone; the
    // two 32-bit formats keep the colour as is.
    c |= 0xFF000000u;
    switch (uiType)
    {
        case Vrel::BM_RGB32:
        case Vrel::BM_ARGB32:
            return c;
        case Vrel::BM_RGB565:
            return Vrel_PixelRGB565_Access::PixelFromColorARGB32(c);
        case Vrel::BM_RGB555:
            return Vrel_PixelRGB555_Access::PixelFromColorARGB32(c);
        case Vrel::BM_ARGB4444:
            return Vrel_PixelARGB4444_Access::PixelFromColorARGB32(c);
        default:
            return Vrel_PixelA8_Access::PixelFromColorARGB32(c);
    }
}

// The bits of a stored pixel that hold colour (and alpha): all but the spare ones.
Qe_UInt Meaningful(Qe_UInt uiType, Qe_UInt px)
{
    // XRGB32 loses its top byte and RGB555 its bit 15; the full-alpha check compares only these
    // bits, while the alpha-0 check compares whole pixels, so rewritten spare bits fail it.
    switch (uiType)
    {
        case Vrel::BM_RGB32:
            return px & 0x00FFFFFFu;
        case Vrel::BM_RGB555:
            return px & 0x7FFFu;
        default:
            return px;
    }
}

// A blend path: draws colour c at alpha a onto the whole kWidth x kHeight target.
typedef std::function<void(TestBitmap& rkTarget, Vrel_ColorARGB32 c, Qe_UInt a)> Path;

struct Case
{
    std::string kName;
    Path fnDraw;
    std::vector<Qe_UInt> kTargets;
    // Rotated paths cover the middle of the target only: the pixels checked.
    Qe_UInt uiX0, uiX1, uiY0, uiY1;
    // The format the colour is stored in before it reaches the target.
    Qe_UInt uiSourceType;
};

// A source bitmap of the given type and size with every pixel px.
std::unique_ptr<TestBitmap> Uniform(Qe_UInt uiType, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt px)
{
    // The bitmap comes back owned by a unique_ptr; the paths call ->get() on the temporary, which
    // lives until the end of the blit call's full expression, so the source outlives the draw.
    std::unique_ptr<TestBitmap> pk(new TestBitmap(uiType, uiWidth, uiHeight));
    pk->Fill(px);
    return pk;
}

const Qe_UInt kXRGB32 = Vrel::BM_RGB32, kARGB32 = Vrel::BM_ARGB32, kRGB565 = Vrel::BM_RGB565,
              kRGB555 = Vrel::BM_RGB555, kARGB4444 = Vrel::BM_ARGB4444, kA8 = Vrel::BM_ALPHA8;
// Every target format the test knows; paths that do not take all of them list their own subset.
const std::vector<Qe_UInt> kAll = {kXRGB32, kARGB32, kRGB565, kRGB555, kARGB4444, kA8};

std::vector<Case> Cases()
{
    // S is the 11-texel source width that 2x stretching spreads over the 22-pixel target.
    const Qe_UInt W = kWidth, H = kHeight, S = kWidth / 2;
    std::vector<Case> k;
    const auto fnAdd = [&k](const std::string& kName, Path fn, std::vector<Qe_UInt> kTargets,
                            Qe_UInt uiSourceType = kXRGB32) {
        // Unrotated paths check the whole target, rows 0..2 and columns 0..21; the source format
        // defaults to XRGB32.
        k.push_back({kName, fn, kTargets, 0, kWidth, 0, kHeight, uiSourceType});
    };
    // 1:1.
    fnAdd("per-pixel alpha",
          [=](TestBitmap& t, Vrel_ColorARGB32 c, Qe_UInt a)
          {
              // The alpha rides in the source's top byte and no separate plane is passed; the
              // final argument 255 leaves only the per-pixel alpha varying.
              t->BlitAlpha(Uniform(kARGB32, W, H, (c & 0xFFFFFF) | (a << 24))->get(), nullptr, W, H, 0, 0, 0,
                           0, 0, 255);
          },
          {kXRGB32, kARGB32, kRGB565, kARGB4444});
    fnAdd(
        "separate alpha plane",
        [=](TestBitmap& t, Vrel_ColorARGB32 c, Qe_UInt a)
        {
            // Colour and alpha come from two bitmaps: an XRGB32 source holding c and an A8 plane
            // holding a.
            t->BlitAlpha(Uniform(kXRGB32, W, H, c & 0xFFFFFF)->get(), Uniform(kA8, W, H, a)->get(), W, H, 0,
                         0, 0, 0, 0, 255);
        },
        kAll);
    fnAdd(
        "separate alpha plane, RGB565 colour",
        [=](TestBitmap& t, Vrel_ColorARGB32 c, Qe_UInt a)
        {
            // Because the colour passes through RGB565, the expected result is c after that round
            // trip (the case's source type), not c itself.
            t->BlitAlpha(Uniform(kRGB565, W, H, PixelOf(kRGB565, c))->get(), Uniform(kA8, W, H, a)->get(), W,
                         H, 0, 0, 0, 0, 0, 255);
        },
        {kRGB565, kARGB32}, kRGB565);
    fnAdd(
        "global alpha",
        [=](TestBitmap& t, Vrel_ColorARGB32 c, Qe_UInt a)
        {
            // The source is stored in the target's own format and the alpha is only the global
            // argument.
            t->Blit(Uniform(t.Type(), W, H, PixelOf(t.Type(), c))->get(), W, H, 0, 0, 0, 0, 0,
                    static_cast<Qe_UByte>(a), 0);
        },
        kAll);
    fnAdd(
        "global alpha over a separate alpha plane",
        [=](TestBitmap& t, Vrel_ColorARGB32 c, Qe_UInt a)
        {
            // The A8 plane is fully opaque, so the blend weight comes from the global alpha a
            // alone.
            t->BlitAlpha(Uniform(kXRGB32, W, H, c & 0xFFFFFF)->get(), Uniform(kA8, W, H, 255)->get(), W, H, 0,
                         0, 0, 0, 0, static_cast<Qe_UByte>(a));
        },
        kAll);
    // Coverage a in an A8 bitmap draws the opaque colour c.
    fnAdd(
        "glyph coverage",
        [=](TestBitmap& t, Vrel_ColorARGB32 c, Qe_UInt a)
        { t->BlitColor(Uniform(kA8, W, H, a)->get(), W, H, 0, 0, 0, 0, c | 0xFF000000u, 0, 255); },
        kAll);
    fnAdd(
        "glyph coverage at global alpha",
        [=](TestBitmap& t, Vrel_ColorARGB32 c, Qe_UInt a)
        {
            // Full coverage, with the weight moved to the global alpha argument.
            t->BlitColor(Uniform(kA8, W, H, 255)->get(), W, H, 0, 0, 0, 0, c | 0xFF000000u, 0,
                         static_cast<Qe_UByte>(a));
        },
        kAll);
    // A fill takes its alpha from the colour's top byte.
    fnAdd(
        "translucent fill",
        [=](TestBitmap& t, Vrel_ColorARGB32 c, Qe_UInt a)
        { t->FillRect(W, H, 0, 0, (c & 0xFFFFFF) | (a << 24), 0); },
        kAll);
    // Stretched 2x, nearest and bilinear.
    for (Qe_UInt ulFlags : {Qe_UInt(0), Qe_UInt(Vrel_Bitmap::BLIT_BILINEAR)})
    {
        const std::string kHow = ulFlags ? ", stretched bilinear" : ", stretched nearest";
        fnAdd("per-pixel alpha" + kHow,
              [=](TestBitmap& t, Vrel_ColorARGB32 c, Qe_UInt a)
              {
                  t->StretchBlitAlpha(Uniform(kARGB32, S, H, (c & 0xFFFFFF) | (a << 24))->get(), nullptr, S,
                                      H, 0, 0, W, H, 0, 0, ulFlags, 255);
              },
              {kXRGB32, kRGB565});
        fnAdd("separate alpha plane" + kHow,
              [=](TestBitmap& t, Vrel_ColorARGB32 c, Qe_UInt a)
              {
                  t->StretchBlitAlpha(Uniform(kXRGB32, S, H, c & 0xFFFFFF)->get(),
                                      Uniform(kA8, S, H, a)->get(), S, H, 0, 0, W, H, 0, 0, ulFlags, 255);
              },
              {kXRGB32, kARGB32, kRGB565});
        fnAdd(
            "separate alpha plane, RGB565 colour" + kHow,
            [=](TestBitmap& t, Vrel_ColorARGB32 c, Qe_UInt a)
            {
                t->StretchBlitAlpha(Uniform(kRGB565, S, H, PixelOf(kRGB565, c))->get(),
                                    Uniform(kA8, S, H, a)->get(), S, H, 0, 0, W, H, 0, 0, ulFlags, 255);
            },
            {kRGB565}, kRGB565);
        fnAdd("global alpha" + kHow,
              [=](TestBitmap& t, Vrel_ColorARGB32 c, Qe_UInt a)
              {
                  t->StretchBlit(Uniform(t.Type(), S, H, PixelOf(t.Type(), c))->get(), S, H, 0, 0, W, H, 0, 0,
                                 ulFlags, static_cast<Qe_UByte>(a), 0);
              },
              {kXRGB32, kARGB32, kRGB565});
        fnAdd("mask coverage" + kHow,
              [=](TestBitmap& t, Vrel_ColorARGB32 c, Qe_UInt a)
              {
                  // 32-bit targets get c as an opaque ARGB32 value, while the RGB565 target gets
                  // it already stored as an RGB565 pixel.
                  t->StretchBlitColor(Uniform(kA8, S, H, a)->get(), S, H, 0, 0, W, H, 0, 0,
                                      t.Type() == kXRGB32 || t.Type() == kARGB32 ? (c | 0xFF000000u)
                                                                                 : PixelOf(t.Type(), c),
                                      ulFlags, 255);
              },
              {kXRGB32, kARGB32, kRGB565});
    }
    // Rotated a little and enlarged 2x about the target's middle: only the middle is covered.
    for (Qe_UInt ulFlags : {Qe_UInt(0), Qe_UInt(Vrel_Bitmap::BLIT_BILINEAR)})
    {
        const std::string kHow = ulFlags ? ", rotated bilinear" : ", rotated nearest";
        const auto fnRotated = [&k](const std::string& kName, Path fn, std::vector<Qe_UInt> kTargets) {
            // A rotated draw covers only the target's middle, so the check is limited to columns
            // 4..17 of row 1.
            k.push_back({kName, fn, kTargets, 4, kWidth - 4, 1, 2, kXRGB32});
        };
        fnRotated("per-pixel alpha" + kHow,
                  [=](TestBitmap& t, Vrel_ColorARGB32 c, Qe_UInt a)
                  {
                      // A square 22 x 22 source is enlarged 2x and turned by 0.05, placed at (W /
                      // 2, H / 2) = (11, 1.5), which leaves the checked middle covered.
                      t->RotBlitAlpha(Uniform(kARGB32, W, W, (c & 0xFFFFFF) | (a << 24))->get(), nullptr, W,
                                      W, 0, 0, W / 2.0f, H / 2.0f, 0.05f, ulFlags, 2, 2, 0.5f, 0.5f, 255);
                  },
                  {kXRGB32, kARGB32, kRGB565});
        fnRotated("separate alpha plane" + kHow,
                  [=](TestBitmap& t, Vrel_ColorARGB32 c, Qe_UInt a)
                  {
                      t->RotBlitAlpha(Uniform(kXRGB32, W, W, c & 0xFFFFFF)->get(),
                                      Uniform(kA8, W, W, a)->get(), W, W, 0, 0, W / 2.0f, H / 2.0f, 0.05f,
                                      ulFlags, 2, 2, 0.5f, 0.5f, 255);
                  },
                  {kXRGB32, kARGB32, kRGB565});
        fnRotated("global alpha" + kHow,
                  [=](TestBitmap& t, Vrel_ColorARGB32 c, Qe_UInt a)
                  {
                      t->RotBlit(Uniform(t.Type(), W, W, PixelOf(t.Type(), c))->get(), W, W, 0, 0, W / 2.0f,
                                 H / 2.0f, 0.05f, ulFlags, 2, 2, 0.5f, 0.5f, static_cast<Qe_UByte>(a), 0);
                  },
                  {kXRGB32, kARGB32, kRGB565});
        fnRotated("mask coverage" + kHow,
                  [=](TestBitmap& t, Vrel_ColorARGB32 c, Qe_UInt a)
                  {
                      t->RotBlitColor(Uniform(kA8, W, W, a)->get(), W, W, 0, 0, W / 2.0f, H / 2.0f,
                                      t.Type() == kXRGB32 || t.Type() == kARGB32 ? (c | 0xFF000000u)
                                                                                 : PixelOf(t.Type(), c),
                                      0.05f, ulFlags, 2, 2, 0.5f, 0.5f, 255);
                  },
                  {kXRGB32, kARGB32, kRGB565});
    }
    return k;
}

// Each of red, green and blue of px lies between those of the colours a and b.
bool Between(Vrel_ColorARGB32 px, Vrel_ColorARGB32 a, Vrel_ColorARGB32 b)
{
    // Steps 0, 8 and 16 pick blue, green and red; the alpha byte is not compared.
    for (int s = 0; s <= 16; s += 8)
    {
        const Qe_UInt c = (px >> s) & 0xFF, ca = (a >> s) & 0xFF, cb = (b >> s) & 0xFF;
        // min and max make the order of a and b irrelevant, and the bounds are inclusive, so a
        // channel equal to either end passes, as when a small alpha leaves it unchanged.
        if (c < std::min(ca, cb) || c > std::max(ca, cb))
        {
            return false;
        }
    }
    return true;
}
} // namespace

TEST(VrelBlendEnds, EveryPathStoresTheSourceAtFullAlphaAndKeepsTheTargetAtNone)
{
    // Cases() is built once; each case runs on each of its targets with three colours and five
    // alphas, on a fresh target every time.
    for (const Case& kCase : Cases())
    {
        for (Qe_UInt uiType : kCase.kTargets)
        {
            for (Vrel_ColorARGB32 c : {0x3E2C23u, 0xFFFFFFu, 0x000000u})
            {
                // The expected colour is c stored in the source format and read back, so an RGB565
                // source's lost low bits are part of the expectation.
                const Vrel_ColorARGB32 cSource = ColourOf(kCase.uiSourceType, PixelOf(kCase.uiSourceType, c));
                for (Qe_UInt a : kaAlphas)
                {
                    TestBitmap kTarget(uiType, kWidth, kHeight);
                    const Qe_UInt uiBefore = Before(uiType);
                    // The target starts with the spare-bit pattern of Before, so any pixel written
                    // at alpha 0 shows.
                    kTarget.Fill(uiBefore);
                    kCase.fnDraw(kTarget, c, a);
                    for (Qe_UInt y = kCase.uiY0; y < kCase.uiY1; ++y)
                    {
                        for (Qe_UInt x = kCase.uiX0; x < kCase.uiX1; ++x)
                        {
                            const Qe_UInt px = kTarget.Get(x, y);
                            const std::string kWhere = kCase.kName + " onto " + TypeName(uiType) +
                                                       ", colour " + std::to_string(c) + ", alpha " +
                                                       std::to_string(a) + ", pixel " + std::to_string(x) +
                                                       "," + std::to_string(y);
                            // At alpha 0 the whole stored pixel, spare bits included, must be
                            // unchanged.
                            if (a == 0)
                            {
                                ASSERT_EQ(uiBefore, px) << kWhere;
                            }
                            else if (a == 255)
                            {
                                // At alpha 255 the expected pixel is the source colour stored in
                                // the target format, compared on its meaningful bits only.
                                ASSERT_EQ(Meaningful(uiType, PixelOf(uiType, cSource)),
                                          Meaningful(uiType, px))
                                    << kWhere;
                            }
                            else
                            {
                                // Between the two, each channel read through the target format
                                // must lie between the target's original colour and the source
                                // colour.
                                ASSERT_TRUE(Between(ColourOf(uiType, px), ColourOf(uiType, uiBefore),
                                                    ColourOf(uiType, PixelOf(uiType, cSource))))
                                    << kWhere << ": " << std::hex << px;
                            }
                        }
                    }
                }
            }
        }
    }
}

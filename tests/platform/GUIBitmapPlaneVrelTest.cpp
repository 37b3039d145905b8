// Bitmap planes on renderer textures: their texture sizes and mapping, the plane as the render
// target, reading and filling its pixels, and drawing it back flat or as a textured quad.
#include "platform/linux/GUIBitmapPlane_Vrel.h"

#include "core/GUIObject.h"
#include "platform/linux/GfxWrapVrel.h"
#include "renderer/Vrel_Primitive.h"
#include "renderer/Vrel_RenderState.h"
#include "renderer/Vrel_Screen.h"
#include "renderer/Vrel_Texture.h"
#include "tests/platform/GfxVrelFixture.h"
#include "tests/platform/PngWriter.h"
#include "tests/platform/RecordingBitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef Vrel_RenderState RS;

const Qe_UInt cuiRed = 0xFFFF0000u;
const Qe_UInt cuiBlue = 0xFF0000FFu;
const Qe_UInt cuiGreen = 0xFF00FF00u;

// The plane's own state, read through member pointers named in a derived class.
struct CPlaneAccess : public CGUIBitmapPlane_Vrel
{
    static Vrel_Texture* Texture(CGUIBitmapPlane_Vrel& rkPlane)
    {
        return rkPlane.*(&CPlaneAccess::m_pkTexture);
    }
    static Vrel_Primitive* Quad(CGUIBitmapPlane_Vrel& rkPlane)
    {
        return rkPlane.*(&CPlaneAccess::m_pkPrimitive);
    }
    static Vrel_Vector3 TexStart(CGUIBitmapPlane_Vrel& rkPlane)
    {
        return rkPlane.*(&CPlaneAccess::m_v3TexStart);
    }
    static Vrel_Vector3 U(CGUIBitmapPlane_Vrel& rkPlane) { return rkPlane.*(&CPlaneAccess::m_v3U); }
    static Vrel_Vector3 V(CGUIBitmapPlane_Vrel& rkPlane) { return rkPlane.*(&CPlaneAccess::m_v3V); }
};

void ExpectVector(const Vrel_Vector3& kActual, float vX, float vY, float vZ, const std::string& kWhat)
{
    EXPECT_NEAR(kActual.x, vX, 1e-4) << kWhat;
    EXPECT_NEAR(kActual.y, vY, 1e-4) << kWhat;
    EXPECT_NEAR(kActual.z, vZ, 1e-4) << kWhat;
}

// An object that fills its left half with one colour and its right half with another, so that a
// picture of it shows which way round it is.
class CHalvesObject : public CGUIObject
{
public:
    CHalvesObject(CGUICompositeObject* pkParent, Qe_Value vX, Qe_Value vY, Qe_Value vW, Qe_Value vH)
        : CGUIObject(pkParent, vX, vY, vW, vH)
    {
    }
    Qe_Bool DoDraw() override
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        const Qe_Value vMid = GetAbsXPos() + GetWidth() / 2;
        rkGfx.SetForegroundColor(m_uiLeft);
        rkGfx.FilledRect(GetAbsXPos(), GetAbsYPos(), vMid, GetAbsYPos() + GetHeight());
        rkGfx.SetForegroundColor(m_uiRight);
        rkGfx.FilledRect(vMid, GetAbsYPos(), GetAbsXPos() + GetWidth(), GetAbsYPos() + GetHeight());
        return true;
    }
    Qe_UInt m_uiLeft = cuiRed;
    Qe_UInt m_uiRight = cuiBlue;
};

// A recording target that also records the 3D form of DrawPrimitive, with the view and the texture
// states at the time of the call.
class CQuadTarget : public CRecordingBitmap
{
public:
    struct Quad_t
    {
        Vrel_Matrix3 m_kRotation;
        Vrel_Vector3 m_kTranslation;
        Qe_UInt m_uiFlags = 0;
        Vrel_Vector2 m_kScale;
        Vrel_Vector2 m_kOffset;
        float m_vAspect = 0;
        float m_vFOV = 0;
        float m_vFar = 0;
        bool m_bTextureEnable = false;
        void* m_pvTexture = nullptr;
        int m_iMode = 0;
        bool m_bAlphaEnable = false;
        int m_iAlpha = 0;
        float m_avPlane[9] = {};
    };

    CQuadTarget(Qe_UInt uiWidth, Qe_UInt uiHeight, Vrel_Screen* pkScreen)
        : CRecordingBitmap(uiWidth, uiHeight)
    {
        SetScreen(pkScreen);
    }

    using CRecordingBitmap::DrawPrimitive;
    void DrawPrimitive(Vrel_Primitive*, const Vrel_Matrix3& kRotation, const Vrel_Vector3& kTranslation,
                       Qe_UInt ulFlags) override
    {
        const Vrel_RenderState& rkState = m_pkScreen->RenderState;
        Quad_t kQuad;
        kQuad.m_kRotation = kRotation;
        kQuad.m_kTranslation = kTranslation;
        kQuad.m_uiFlags = ulFlags;
        kQuad.m_kScale = GetViewScaling();
        kQuad.m_kOffset = GetViewOffset();
        kQuad.m_vAspect = GetAspect();
        kQuad.m_vFOV = GetViewFOV();
        kQuad.m_vFar = GetViewFar();
        kQuad.m_bTextureEnable = rkState.GetBool(RS::TEXTUREENABLE);
        kQuad.m_pvTexture = rkState.GetPtr(RS::TEXTURE);
        kQuad.m_iMode = rkState.GetInt(RS::TEXTUREMODE);
        kQuad.m_bAlphaEnable = rkState.GetBool(RS::ALPHAENABLE);
        kQuad.m_iAlpha = rkState.GetInt(RS::ALPHA);
        for (int i = 0; i < 9; ++i)
        {
            kQuad.m_avPlane[i] = rkState.GetValue(RS::TEXORIGINX + i);
        }
        m_akQuads.push_back(kQuad);
    }

    std::vector<Quad_t> m_akQuads;
};

class CBitmapPlaneVrelTest : public CGfxVrelFixture
{
protected:
    static constexpr Qe_UInt cuiWidth = 320;
    static constexpr Qe_UInt cuiHeight = 160;

    // The screen, a root and one object of two halves at (20, 30), 40 x 20.
    void MakeScene(Qe_UInt uiBitsPerPixel = 32)
    {
        Make(cuiWidth, cuiHeight, uiBitsPerPixel);
        MakeRoot();
        m_pkObject = new CHalvesObject(&Root(), 20, 30, 40, 20);
    }

    CGUIBitmapPlane_Vrel& Plane(GUIBitmapPlaneID_t uiID)
    {
        return dynamic_cast<CGUIBitmapPlane_Vrel&>(Gfx().GetBitmapPlane(uiID));
    }

    // A plane of that size on the object, made by the wrapper.
    CGUIBitmapPlane_Vrel& NewPlane(Qe_Value vWidth, Qe_Value vHeight)
    {
        return Plane(Gfx().CreateBitmapPlane(*m_pkObject, vWidth, vHeight));
    }

    // A level-bitmap pixel of a 32-bit plane.
    static uint32_t Texel(CGUIBitmapPlane_Vrel& rkPlane, Qe_UInt uiX, Qe_UInt uiY)
    {
        Vrel_Bitmap* pkLevel = rkPlane.GetInternalBitmap();
        uint32_t uiValue = 0;
        std::memcpy(&uiValue,
                    static_cast<const Qe_UByte*>(pkLevel->GetData()) + uiY * pkLevel->GetPitch() + uiX * 4,
                    4);
        return uiValue;
    }

    // The colour of a draw-buffer pixel by name: each channel near full or near nothing, else "mixed".
    // The textured fill blends even at full alpha and may leave a channel a little below full.
    std::string Hue(Qe_UInt uiX, Qe_UInt uiY) const
    {
        const uint32_t uiPixel = DrawPixel(uiX, uiY);
        std::string kName;
        const char* apcNames[3] = {"red", "green", "blue"};
        for (int i = 0; i < 3; ++i)
        {
            const uint32_t uiChannel = (uiPixel >> (16 - 8 * i)) & 0xFF;
            if (uiChannel > 240)
            {
                kName += kName.empty() ? apcNames[i] : std::string("+") + apcNames[i];
            }
            else if (uiChannel > 15)
            {
                return "mixed";
            }
        }
        return kName.empty() ? "black" : kName;
    }

    // Paints the screen black and draws the plane clipped to the rectangle, as an object's draw does.
    void DrawOnScreen(CGUIBitmapPlane_Vrel& rkPlane, const CGUIRect& kClip)
    {
        Gfx().SetInvalidatedRect(0, 0, cuiWidth, cuiHeight);
        Gfx().SetCliprect(CGUIRect(0, 0, cuiWidth, cuiHeight));
        Gfx().SetForegroundColor(0xFF000000u);
        Gfx().FilledRect(0, 0, cuiWidth, cuiHeight);
        Gfx().SetCliprect(kClip);
        rkPlane.DoDraw();
    }

    // The object drawn into its snapshot plane on a green background.
    CGUIBitmapPlane_Vrel& Snapshot()
    {
        m_pkObject->CreateSnapshot(cuiGreen);
        return Plane(m_pkObject->GetBitmapID());
    }

    CHalvesObject* m_pkObject = nullptr;
};
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Texture size and mapping
// ---------------------------------------------------------------------------------------------------------

TEST_F(CBitmapPlaneVrelTest, TexturesTakeTheNextPowersOfTwoInTheScreensFormat)
{
    struct Case_t
    {
        Qe_UInt uiBitsPerPixel;
        Qe_Value vWidth, vHeight;
        Qe_UInt uiTexWidth, uiTexHeight, uiType, uiBytesPerPixel;
        CGUICommonEnums::ImageType_t eFormat;
    };
    const Case_t akCases[] = {
        {32, 100, 60, 128, 64, Vrel::BM_RGB32, 4, CGUICommonEnums::BGRA_8888},
        {32, 128, 128, 128, 128, Vrel::BM_RGB32, 4, CGUICommonEnums::BGRA_8888},
        {32, 100.7f, 1, 128, 1, Vrel::BM_RGB32, 4, CGUICommonEnums::BGRA_8888},
        {16, 100, 60, 128, 64, Vrel::BM_RGB565, 2, CGUICommonEnums::RGB_565},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(std::to_string(rkCase.vWidth) + " x " + std::to_string(rkCase.vHeight) + " at " +
                     std::to_string(rkCase.uiBitsPerPixel) + " bits");
        MakeScene(rkCase.uiBitsPerPixel);
        CGUIBitmapPlane_Vrel& rkPlane = NewPlane(rkCase.vWidth, rkCase.vHeight);
        Vrel_Bitmap* pkLevel = rkPlane.GetInternalBitmap();
        ASSERT_NE(pkLevel, nullptr);
        EXPECT_EQ(pkLevel->GetWidth(), rkCase.uiTexWidth);
        EXPECT_EQ(pkLevel->GetHeight(), rkCase.uiTexHeight);
        EXPECT_EQ(pkLevel->GetType(), rkCase.uiType);
        EXPECT_EQ(rkPlane.GetBytesPerPixel(), rkCase.uiBytesPerPixel);
        EXPECT_EQ(rkPlane.GetFormat(), rkCase.eFormat);
        // The corners read back as given: the stored values carry the used fractions.
        EXPECT_FLOAT_EQ(rkPlane.GetTopRightU(), 1.0f);
        EXPECT_FLOAT_EQ(rkPlane.GetBottomLeftV(), 1.0f);
        // With the default corners the axes span the whole texture.
        ExpectVector(CPlaneAccess::U(rkPlane), static_cast<float>(rkCase.uiTexWidth), 0, 0, "u axis");
        ExpectVector(CPlaneAccess::V(rkPlane), 0, static_cast<float>(rkCase.uiTexHeight), 0, "v axis");
        ExpectVector(CPlaneAccess::TexStart(rkPlane), -rkCase.vWidth / 2, -rkCase.vHeight / 2, 0, "start");
        // Placed by the wrapper at the depth where it projects at its own size.
        EXPECT_NEAR(rkPlane.GetZPos(), cuiWidth / 2 / std::tan(25 * 0.017453292), 1e-2);
        TearDown();
    }
}

TEST_F(CBitmapPlaneVrelTest, TheQuadIsCentredOnThePlaneAndFollowsItsSize)
{
    MakeScene();
    CGUIBitmapPlane_Vrel& rkPlane = NewPlane(100, 60);
    const Vrel_Bitmap* pkLevel = rkPlane.GetInternalBitmap();
    auto ExpectCorners = [&](float vHalfWidth, float vHalfHeight)
    {
        Vrel_Primitive* pkQuad = CPlaneAccess::Quad(rkPlane);
        ASSERT_NE(pkQuad, nullptr);
        ASSERT_EQ(pkQuad->GetBasesize(), 4u);
        const Vrel_Coord3D* pkVertices = static_cast<const Vrel_Coord3D*>(
            pkQuad->Lock(Vrel_Primitive::BT_COORD, Vrel_Primitive::LF_READONLY));
        const float afExpected[4][2] = {{-vHalfWidth, -vHalfHeight},
                                        {-vHalfWidth, vHalfHeight},
                                        {vHalfWidth, vHalfHeight},
                                        {vHalfWidth, -vHalfHeight}};
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_FLOAT_EQ(pkVertices[i].x, afExpected[i][0]) << "vertex " << i;
            EXPECT_FLOAT_EQ(pkVertices[i].y, afExpected[i][1]) << "vertex " << i;
            EXPECT_FLOAT_EQ(pkVertices[i].z, 0.0f) << "vertex " << i;
        }
        pkQuad->Unlock(Vrel_Primitive::BT_COORD);
    };
    ExpectCorners(50, 30);

    // A new size moves the vertices and the mapping; the texture and its used fractions stay.
    rkPlane.SetWidth(200, true);
    rkPlane.SetHeight(90, true);
    ExpectCorners(100, 45);
    EXPECT_EQ(rkPlane.GetInternalBitmap(), pkLevel);
    EXPECT_EQ(pkLevel->GetWidth(), 128u);
    ExpectVector(CPlaneAccess::U(rkPlane), 200 / 0.78125f, 0, 0, "u axis");
    ExpectVector(CPlaneAccess::V(rkPlane), 0, 90 / 0.9375f, 0, "v axis");
    ExpectVector(CPlaneAccess::TexStart(rkPlane), -100, -45, 0, "start");
}

TEST_F(CBitmapPlaneVrelTest, CornersMirrorTheMappingAndDegenerateCornersKeepIt)
{
    MakeScene();
    CGUIBitmapPlane_Vrel& rkPlane = NewPlane(100, 60);

    rkPlane.SetTopLeftU(1);
    rkPlane.SetTopRightU(0);
    ExpectVector(CPlaneAccess::U(rkPlane), -128, 0, 0, "u axis mirrored");
    EXPECT_NEAR(CPlaneAccess::TexStart(rkPlane).x, 50, 1e-4);

    rkPlane.SetTopLeftV(1);
    rkPlane.SetBottomLeftV(0);
    ExpectVector(CPlaneAccess::V(rkPlane), 0, -64, 0, "v axis mirrored");
    EXPECT_NEAR(CPlaneAccess::TexStart(rkPlane).y, 30, 1e-4);

    // Equal left and right U (or top and bottom V): nothing to map, the last mapping stays.
    rkPlane.SetTopLeftU(0);
    rkPlane.SetTopRightU(0);
    rkPlane.SetBottomLeftV(1);
    rkPlane.SetTopLeftV(1);
    ExpectVector(CPlaneAccess::U(rkPlane), -128, 0, 0, "u axis kept");
    ExpectVector(CPlaneAccess::V(rkPlane), 0, -64, 0, "v axis kept");
    ExpectVector(CPlaneAccess::TexStart(rkPlane), 50, 30, 0, "start kept");

    // A valid mapping again; the bottom-right corner does not enter it.
    rkPlane.SetTopLeftV(0);
    rkPlane.SetTopRightU(0.5f);
    ExpectVector(CPlaneAccess::U(rkPlane), 256, 0, 0, "u axis over half the plane");
    ExpectVector(CPlaneAccess::V(rkPlane), 0, 64, 0, "v axis");
    rkPlane.SetBottomRightU(0.25f);
    rkPlane.SetBottomRightV(0.25f);
    ExpectVector(CPlaneAccess::U(rkPlane), 256, 0, 0, "u axis after the bottom-right corner");
    ExpectVector(CPlaneAccess::V(rkPlane), 0, 64, 0, "v axis after the bottom-right corner");
}

// ---------------------------------------------------------------------------------------------------------
// Drawing into the plane
// ---------------------------------------------------------------------------------------------------------

TEST_F(CBitmapPlaneVrelTest, APlaneIsTheRenderTargetWhileDrawnInto)
{
    MakeScene();
    CGUIBitmapPlane_Vrel& rkPlane = NewPlane(40, 20);
    Vrel_Bitmap* pkLevel = rkPlane.GetInternalBitmap();
    Vrel_Texture* pkTexture = CPlaneAccess::Texture(rkPlane);
    rkPlane.Clear(0, 0, 0, 255);

    ASSERT_TRUE(Gfx().DrawToBitmap(rkPlane.GetID()));
    EXPECT_EQ(Gfx().GetRenderBitmap(), pkLevel);
    EXPECT_TRUE(pkTexture->IsLocked());
    EXPECT_EQ(Gfx().GetVirtualScreenWidth(), 40u);
    EXPECT_EQ(Gfx().GetVirtualScreenHeight(), 20u);
    // Drawing is clipped to the plane, not to its texture.
    EXPECT_EQ(pkLevel->GetClipMaxX(), 39u);
    EXPECT_EQ(pkLevel->GetClipMaxY(), 19u);
    // The view has the parent's aspect and the plane's field of view.
    EXPECT_FLOAT_EQ(pkLevel->GetAspect(), 2.0f);
    EXPECT_FLOAT_EQ(pkLevel->GetViewFOV(), 50.0f);
    EXPECT_FLOAT_EQ(pkLevel->GetViewFar(), CGUIBitmapPlane::ms_vFar);

    // A second start on the locked texture is refused and changes nothing.
    EXPECT_FALSE(rkPlane.DrawToBitmap());
    EXPECT_EQ(Gfx().GetRenderBitmap(), pkLevel);

    Gfx().SetForegroundColor(cuiRed);
    Gfx().FilledRect(0, 0, 50, 30);
    EXPECT_EQ(Texel(rkPlane, 39, 19) & 0xFFFFFF, 0xFF0000u);
    EXPECT_NE(Texel(rkPlane, 40, 19) & 0xFFFFFF, 0xFF0000u) << "beyond the plane";

    ASSERT_TRUE(Gfx().DrawToScreen());
    EXPECT_EQ(Gfx().GetRenderBitmap(), Gfx().GetScreen());
    EXPECT_FALSE(pkTexture->IsLocked());
    EXPECT_EQ(Gfx().GetVirtualScreenWidth(), cuiWidth);
    EXPECT_EQ(Gfx().GetVirtualScreenHeight(), cuiHeight);
    // A second return to the screen is refused by the base and changes nothing.
    EXPECT_FALSE(Gfx().DrawToScreen());
    EXPECT_EQ(Gfx().GetRenderBitmap(), Gfx().GetScreen());
}

TEST_F(CBitmapPlaneVrelTest, ClearFillsTheWholeTextureAlsoWhileThePlaneIsTheTarget)
{
    MakeScene();
    CGUIBitmapPlane_Vrel& rkPlane = NewPlane(40, 20);
    rkPlane.Clear(0x11, 0x22, 0x33, 0xFF);
    EXPECT_EQ(Texel(rkPlane, 0, 0) & 0xFFFFFF, 0x112233u);
    EXPECT_EQ(Texel(rkPlane, 63, 31) & 0xFFFFFF, 0x112233u) << "the texture beyond the plane too";
    EXPECT_FALSE(CPlaneAccess::Texture(rkPlane)->IsLocked());

    // As a snapshot does it: the target first, then the background, then the drawing.
    ASSERT_TRUE(Gfx().DrawToBitmap(rkPlane.GetID()));
    rkPlane.Clear(0x44, 0x55, 0x66, 0xFF);
    EXPECT_EQ(Texel(rkPlane, 10, 10) & 0xFFFFFF, 0x445566u);
    Gfx().SetForegroundColor(cuiBlue);
    Gfx().FilledRect(0, 0, 5, 5);
    EXPECT_EQ(Texel(rkPlane, 4, 4) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(Texel(rkPlane, 5, 5) & 0xFFFFFF, 0x445566u);
    EXPECT_TRUE(Gfx().DrawToScreen());
}

TEST_F(CBitmapPlaneVrelTest, ReadingAPlaneCopiesItsRowsPackedAndNeverBeyondItsTexture)
{
    MakeScene();
    CGUIBitmapPlane_Vrel& rkPlane = NewPlane(100, 60);
    Vrel_Bitmap* pkLevel = rkPlane.GetInternalBitmap();
    // Every texel names its place: row << 16 | column.
    for (Qe_UInt y = 0; y < pkLevel->GetHeight(); ++y)
    {
        for (Qe_UInt x = 0; x < pkLevel->GetWidth(); ++x)
        {
            const uint32_t uiValue = y << 16 | x;
            std::memcpy(static_cast<Qe_UByte*>(pkLevel->GetData()) + y * pkLevel->GetPitch() + x * 4,
                        &uiValue, 4);
        }
    }
    auto At = [](const Qe_TArray<Qe_UByte>& rkData, size_t uiOffset)
    {
        uint32_t uiValue = 0;
        std::memcpy(&uiValue, rkData.GetArray() + uiOffset, 4);
        return uiValue;
    };

    std::unique_ptr<Qe_TArray<Qe_UByte>> pkData(Gfx().GetBitmapPlaneData(rkPlane.GetID()));
    ASSERT_EQ(pkData->GetQuantity(), 100u * 60u * 4u);
    EXPECT_EQ(At(*pkData, 0), 0u);
    EXPECT_EQ(At(*pkData, (1 * 100 + 0) * 4), 1u << 16) << "row 1 follows row 0 without the texture's rest";
    EXPECT_EQ(At(*pkData, (59 * 100 + 99) * 4), 59u << 16 | 99u);
    EXPECT_EQ(Gfx().GetUsedBitmapPlaneID(), 0u);
    EXPECT_EQ(Gfx().GetRenderBitmap(), Gfx().GetScreen());

    // Made larger than its 128 x 64 texture: only what the texture holds is copied, the rest of
    // the caller's zeros stay.
    rkPlane.SetWidth(200, true);
    rkPlane.SetHeight(100, true);
    pkData.reset(Gfx().GetBitmapPlaneData(rkPlane.GetID()));
    ASSERT_EQ(pkData->GetQuantity(), 200u * 100u * 4u);
    EXPECT_EQ(At(*pkData, (63 * 200 + 127) * 4), 63u << 16 | 127u);
    EXPECT_EQ(At(*pkData, (63 * 200 + 128) * 4), 0u);
    EXPECT_EQ(At(*pkData, (64 * 200 + 0) * 4), 0u);
    EXPECT_EQ(At(*pkData, (99 * 200 + 199) * 4), 0u);

    // An array shorter than the plane is filled only as far as it goes.
    Qe_TArray<Qe_UByte> kShort(1000);
    std::memset(kShort.GetArray(), 0, 1000);
    rkPlane.GetData(&kShort);
    EXPECT_EQ(At(kShort, 0), 0u);
    EXPECT_EQ(At(kShort, 127 * 4), 127u);
}

// ---------------------------------------------------------------------------------------------------------
// Drawing the plane
// ---------------------------------------------------------------------------------------------------------

TEST_F(CBitmapPlaneVrelTest, AnUnscaledUnturnedPlaneIsOneBlitOfTheWholeTexture)
{
    MakeScene();
    m_pkObject->SetRelXPos(20.7f);
    m_pkObject->UpdateInvalidation();
    CGUIBitmapPlane_Vrel& rkPlane = NewPlane(40, 20);
    CQuadTarget kTarget(cuiWidth, cuiHeight, Gfx().GetScreen());
    Gfx().SetRenderBitmap(&kTarget);
    const Vrel_RenderState& rkState = Gfx().GetScreen()->RenderState;
    const int iAlphaBefore = rkState.GetInt(RS::ALPHA);

    rkPlane.DoDraw();
    rkPlane.SetAlphaValues(128, 0, 0, 0);
    rkPlane.DoDraw();

    ASSERT_EQ(kTarget.Calls().size(), 2u);
    const std::vector<double> avFirst = {64, 32, 0, 0, 20, 30, 0, 255, 0};
    const std::vector<double> avSecond = {64, 32, 0, 0, 20, 30, 0, 128, 0};
    EXPECT_EQ(kTarget.Calls()[0].m_kName, "Blit");
    EXPECT_EQ(kTarget.Calls()[0].m_avArgs, avFirst);
    EXPECT_EQ(kTarget.Calls()[0].m_pkSource, rkPlane.GetInternalBitmap());
    EXPECT_EQ(kTarget.Calls()[1].m_avArgs, avSecond);
    EXPECT_TRUE(kTarget.m_akQuads.empty());
    EXPECT_FALSE(rkState.GetBool(RS::TEXTUREENABLE));
    EXPECT_EQ(rkState.GetInt(RS::ALPHA), iAlphaBefore);
    Gfx().SetRenderBitmap(Gfx().GetScreen());
}

TEST_F(CBitmapPlaneVrelTest, ScaledOrTurnedPlanesAreTexturedQuadsInPerspective)
{
    MakeScene();
    CGUIBitmapPlane_Vrel& rkPlane = NewPlane(40, 20);
    rkPlane.SetAlphaValues(200, 0, 0, 0);
    CQuadTarget kTarget(cuiWidth, cuiHeight, Gfx().GetScreen());
    kTarget.SetView(1.5f, Vrel_Vector2(1, 1), Vrel_Vector2(3, 4), 5.0f, 500.0f, 60.0f);
    Gfx().SetRenderBitmap(&kTarget);
    const Vrel_RenderState& rkState = Gfx().GetScreen()->RenderState;

    // The parent grew from 40 to 60 wide: scaled by 1.5 though no angle is set.
    m_pkObject->SetWidth(60);
    rkPlane.DoDraw();
    ASSERT_EQ(kTarget.m_akQuads.size(), 1u);
    const CQuadTarget::Quad_t& rkQuad = kTarget.m_akQuads[0];
    EXPECT_TRUE(kTarget.Calls().empty());
    EXPECT_EQ(rkQuad.m_uiFlags, static_cast<Qe_UInt>(Vrel_Bitmap::PRIM_FILLED));
    EXPECT_FLOAT_EQ(rkQuad.m_kScale.x, 1.5f);
    EXPECT_FLOAT_EQ(rkQuad.m_kScale.y, 1.0f);
    EXPECT_FLOAT_EQ(rkQuad.m_vAspect, 2.0f);
    EXPECT_FLOAT_EQ(rkQuad.m_vFOV, 50.0f);
    EXPECT_FLOAT_EQ(rkQuad.m_vFar, CGUIBitmapPlane::ms_vFar);
    // The parent's centre relative to the screen's centre.
    EXPECT_FLOAT_EQ(rkQuad.m_kOffset.x, 20 + 30 - 160.0f);
    EXPECT_FLOAT_EQ(rkQuad.m_kOffset.y, 30 + 10 - 80.0f);
    ExpectVector(rkQuad.m_kTranslation, rkPlane.GetXPos(), rkPlane.GetYPos(), rkPlane.GetZPos(),
                 "translation");
    EXPECT_TRUE(rkQuad.m_bTextureEnable);
    EXPECT_EQ(rkQuad.m_pvTexture, CPlaneAccess::Texture(rkPlane));
    EXPECT_EQ(rkQuad.m_iMode, static_cast<int>(RS::TM_PLANE3D));
    EXPECT_TRUE(rkQuad.m_bAlphaEnable);
    EXPECT_EQ(rkQuad.m_iAlpha, 200);
    // Unturned: the origin is the plane's top-left corner moved by -1, the axes span the texture
    // and are one longer along themselves.
    const float avPlane[9] = {
        rkPlane.GetXPos() - 20 - 1, rkPlane.GetYPos() - 10 - 1, rkPlane.GetZPos(), 65, 0, 0, 0, 33, 0};
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_NEAR(rkQuad.m_avPlane[i], avPlane[i], 1e-3) << "texture plane value " << i;
    }
    // Afterwards: texturing off, the target's view as it was, blending left on with the plane's alpha.
    EXPECT_FALSE(rkState.GetBool(RS::TEXTUREENABLE));
    EXPECT_FLOAT_EQ(kTarget.GetAspect(), 1.5f);
    EXPECT_FLOAT_EQ(kTarget.GetViewOffset().x, 3.0f);
    EXPECT_FLOAT_EQ(kTarget.GetViewScaling().x, 1.0f);
    EXPECT_FLOAT_EQ(kTarget.GetViewNear(), 5.0f);
    EXPECT_FLOAT_EQ(kTarget.GetViewFOV(), 60.0f);
    EXPECT_TRUE(rkState.GetBool(RS::ALPHAENABLE));
    EXPECT_EQ(rkState.GetInt(RS::ALPHA), 200);

    // Without auto-scaling the same plane is drawn flat; any angle, however small, turns it.
    rkPlane.SetAutoScale(false);
    rkPlane.DoDraw();
    EXPECT_EQ(kTarget.Calls().size(), 1u);
    rkPlane.RotateX(0.0001f);
    rkPlane.DoDraw();
    ASSERT_EQ(kTarget.m_akQuads.size(), 2u);
    EXPECT_FLOAT_EQ(kTarget.m_akQuads[1].m_kScale.x, 1.0f);
    // Turned 90 degrees about z: the u axis points down the screen.
    rkPlane.ResetRotation();
    rkPlane.RotateZ(90);
    rkPlane.DoDraw();
    ASSERT_EQ(kTarget.m_akQuads.size(), 3u);
    EXPECT_NEAR(std::fabs(kTarget.m_akQuads[2].m_avPlane[4]), 64, 1e-3);
    EXPECT_NEAR(kTarget.m_akQuads[2].m_avPlane[3], 1, 1e-3);
    Gfx().SetRenderBitmap(Gfx().GetScreen());
}

TEST_F(CBitmapPlaneVrelTest, NothingIsDrawnWithoutAReferenceSizeOfTheParent)
{
    MakeScene();
    CGUIBitmapPlane_Vrel& rkPlane = NewPlane(40, 20);
    CQuadTarget kTarget(cuiWidth, cuiHeight, Gfx().GetScreen());
    Gfx().SetRenderBitmap(&kTarget);
    // The parent had no height when the plane took its reference size.
    m_pkObject->SetHeight(0);
    rkPlane.SetHeight(20, true);
    m_pkObject->SetHeight(20);
    rkPlane.DoDraw();
    EXPECT_TRUE(kTarget.Calls().empty());
    EXPECT_TRUE(kTarget.m_akQuads.empty());
    Gfx().SetRenderBitmap(Gfx().GetScreen());
}

TEST_F(CBitmapPlaneVrelTest, NothingIsDrawnWithAClipWithoutAWholePixel)
{
    MakeScene();
    CGUIBitmapPlane_Vrel& rkPlane = NewPlane(40, 20);
    CQuadTarget kTarget(cuiWidth, cuiHeight, Gfx().GetScreen());
    Gfx().SetRenderBitmap(&kTarget);
    // A damaged rectangle within one pixel column: the renderer's clip would still hold a pixel.
    Gfx().SetInvalidatedRect(CGUIRect(25.2f, 0, 25.9f, cuiHeight));
    Gfx().SetCliprect(CGUIRect(0, 0, cuiWidth, cuiHeight));
    rkPlane.DoDraw();
    m_pkObject->SetWidth(60);
    rkPlane.DoDraw();
    EXPECT_TRUE(kTarget.Calls().empty()) << "flat";
    EXPECT_TRUE(kTarget.m_akQuads.empty()) << "scaled";
    Gfx().SetRenderBitmap(Gfx().GetScreen());
}

// ---------------------------------------------------------------------------------------------------------
// Pictures: snapshots drawn back onto the screen
// ---------------------------------------------------------------------------------------------------------

TEST_F(CBitmapPlaneVrelTest, ASnapshotDrawnInsteadOfTheObjectShowsItAsItWas)
{
    MakeScene();
    m_pkObject->CreateSnapshot(cuiGreen);
    m_pkObject->EnableSnapshotDrawing();
    // Drawn live the object would now be white.
    m_pkObject->m_uiLeft = 0xFFFFFFFFu;
    m_pkObject->m_uiRight = 0xFFFFFFFFu;
    Gfx().InvalidateRect(0, 0, cuiWidth, cuiHeight);
    Gfx().RedrawGUI();
    EXPECT_EQ(Rgb(DrawPixel(20, 30)), 0xFF0000u);
    EXPECT_EQ(Rgb(DrawPixel(39, 49)), 0xFF0000u);
    EXPECT_EQ(Rgb(DrawPixel(40, 30)), 0x0000FFu);
    EXPECT_EQ(Rgb(DrawPixel(59, 49)), 0x0000FFu);
    // The texture's green beyond the plane is cut off by the object's clip rectangle.
    EXPECT_NE(Rgb(DrawPixel(60, 30)), 0x00FF00u);
    EXPECT_NE(Rgb(DrawPixel(20, 50)), 0x00FF00u);
    EXPECT_EQ(Rgb(DevicePixel(59, 49)), 0x0000FFu) << "and it reached the display";
}

TEST_F(CBitmapPlaneVrelTest, TurnedScaledAndTranslucentPlanesOnTheScreen)
{
    MakeScene();
    CGUIBitmapPlane_Vrel& rkPlane = Snapshot();
    const CGUIRect kObject(20, 30, 60, 50);

    // Half a turn about the plane's centre: blue on the left, red on the right.
    rkPlane.RotateZ(180);
    DrawOnScreen(rkPlane, kObject);
    EXPECT_EQ(Hue(24, 40), "blue");
    EXPECT_EQ(Hue(55, 40), "red");
    EXPECT_EQ(Hue(18, 40), "black") << "outside the clip";

    // Half a turn about the vertical axis shows the picture from behind, mirrored.
    rkPlane.ResetRotation();
    rkPlane.RotateY(180);
    DrawOnScreen(rkPlane, kObject);
    EXPECT_EQ(Hue(24, 40), "blue");
    EXPECT_EQ(Hue(55, 40), "red");

    // The parent doubled its width: the plane covers it, stretched.
    rkPlane.ResetRotation();
    m_pkObject->SetWidth(80);
    DrawOnScreen(rkPlane, CGUIRect(20, 30, 100, 50));
    EXPECT_EQ(Hue(24, 40), "red");
    EXPECT_EQ(Hue(55, 40), "red");
    EXPECT_EQ(Hue(65, 40), "blue");
    EXPECT_EQ(Hue(95, 40), "blue");
    m_pkObject->SetWidth(40);

    // Flat at alpha 128 over black: half the red.
    rkPlane.SetAlphaValues(128, 0, 0, 0);
    DrawOnScreen(rkPlane, kObject);
    const uint32_t uiRed = (DrawPixel(24, 40) >> 16) & 0xFF;
    EXPECT_NEAR(static_cast<int>(uiRed), 128, 2);
}

// A turned plane, as the rotation transition draws it, redrawn through small clip rectangles that cut
// through it: inside each, exactly the pixels of the plane drawn whole.
TEST_F(CBitmapPlaneVrelTest, ATurnedPlaneIsTheSameInEverySmallClip)
{
    MakeScene();
    CGUIBitmapPlane_Vrel& rkPlane = Snapshot();
    const CGUIRect kScreen(0, 0, cuiWidth, cuiHeight);
    const CGUIRect akClips[] = {CGUIRect(25, 32, 30, 36), CGUIRect(38, 20, 45, 60), CGUIRect(55, 45, 61, 51),
                                CGUIRect(10, 38, 70, 41), CGUIRect(33, 29, 34, 52), CGUIRect(21, 25, 59, 31),
                                CGUIRect(47, 44, 48, 45), CGUIRect(0, 0, 40, 40)};
    const float avAngles[] = {35.0f, 70.0f, 140.0f};
    for (float vAngle : avAngles)
    {
        for (int iAlpha : {255, 160})
        {
            rkPlane.ResetRotation();
            rkPlane.RotateY(vAngle);
            rkPlane.RotateX(vAngle / 5);
            rkPlane.SetAlphaValues(static_cast<Qe_UByte>(iAlpha), 0, 0, 0);
            DrawOnScreen(rkPlane, kScreen);
            std::vector<uint32_t> kWhole;
            for (Qe_UInt y = 0; y < cuiHeight; ++y)
            {
                for (Qe_UInt x = 0; x < cuiWidth; ++x)
                {
                    kWhole.push_back(DrawPixel(x, y));
                }
            }
            for (const CGUIRect& kClip : akClips)
            {
                DrawOnScreen(rkPlane, kClip);
                int iDiffering = 0;
                for (Qe_UInt y = static_cast<Qe_UInt>(kClip.GetY1()); y < static_cast<Qe_UInt>(kClip.GetY2());
                     ++y)
                {
                    for (Qe_UInt x = static_cast<Qe_UInt>(kClip.GetX1());
                         x < static_cast<Qe_UInt>(kClip.GetX2()); ++x)
                    {
                        iDiffering += DrawPixel(x, y) != kWhole[y * cuiWidth + x] ? 1 : 0;
                    }
                }
                EXPECT_EQ(0, iDiffering)
                    << "turned " << vAngle << ", alpha " << iAlpha << ", clip (" << kClip.GetX1() << ", "
                    << kClip.GetY1() << ")-(" << kClip.GetX2() << ", " << kClip.GetY2() << ")";
            }
        }
    }
}

TEST_F(CBitmapPlaneVrelTest, ContactSheetOfPlanes)
{
    MakeScene();
    // The snapshot's background is the sheet's, so the texture beyond the plane, which the flat
    // panels' wide clip lets through, does not stand out.
    m_pkObject->CreateSnapshot(0xFF202020u);
    CGUIBitmapPlane_Vrel& rkPlane = Plane(m_pkObject->GetBitmapID());
    Gfx().SetInvalidatedRect(0, 0, cuiWidth, cuiHeight);
    Gfx().SetCliprect(CGUIRect(0, 0, cuiWidth, cuiHeight));
    Gfx().SetForegroundColor(0xFF202020u);
    Gfx().FilledRect(0, 0, cuiWidth, cuiHeight);
    // One row of panels, each the object moved to its own place: flat, turned about x, y and z,
    // translucent.
    struct Panel_t
    {
        float vX, vY, vZ;
        Qe_UByte ubAlpha;
    };
    const Panel_t akPanels[] = {
        {0, 0, 0, 255}, {50, 0, 0, 255}, {0, 50, 0, 255}, {0, 0, 30, 255}, {0, 0, 0, 96}};
    Qe_Value vX = 10;
    for (const Panel_t& rkPanel : akPanels)
    {
        m_pkObject->SetRelXPos(vX);
        m_pkObject->SetRelYPos(60);
        m_pkObject->UpdateInvalidation();
        rkPlane.ResetRotation();
        rkPlane.RotateX(rkPanel.vX);
        rkPlane.RotateY(rkPanel.vY);
        rkPlane.RotateZ(rkPanel.vZ);
        rkPlane.SetAlphaValues(rkPanel.ubAlpha, 0, 0, 0);
        Gfx().SetCliprect(CGUIRect(vX - 10, 40, vX + 50, 100));
        rkPlane.DoDraw();
        vX += 60;
    }
    std::vector<pngwriter::Rgba_t> akPixels;
    for (Qe_UInt y = 0; y < cuiHeight; ++y)
    {
        for (Qe_UInt x = 0; x < cuiWidth; ++x)
        {
            const uint32_t uiPixel = DrawPixel(x, y);
            akPixels.push_back({static_cast<uint8_t>(uiPixel >> 16), static_cast<uint8_t>(uiPixel >> 8),
                                static_cast<uint8_t>(uiPixel), 255});
        }
    }
    EXPECT_TRUE(pngwriter::Write(std::string(SKYLET_TEST_OUTPUT_DIR) + "/planes-contact-sheet.png", cuiWidth,
                                 cuiHeight, akPixels, false));
    // Every panel left some red of the object on the screen.
    for (Qe_UInt uiPanel = 0; uiPanel < 5; ++uiPanel)
    {
        int iRed = 0;
        for (Qe_UInt y = 40; y < 100; ++y)
        {
            for (Qe_UInt x = uiPanel * 60; x < uiPanel * 60 + 60; ++x)
            {
                iRed += ((DrawPixel(x, y) >> 16) & 0xFF) > 64 && (DrawPixel(x, y) & 0xFF) < 64 ? 1 : 0;
            }
        }
        EXPECT_GT(iRed, 50) << "panel " << uiPanel;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Failures and lifetime
// ---------------------------------------------------------------------------------------------------------

TEST_F(CBitmapPlaneVrelTest, APlaneWithoutTextureDrawsFillsAndCopiesNothing)
{
    MakeScene();
    // A plane less than a pixel wide gets no texture (there is no texel a fill could read).
    CGUIBitmapPlane_Vrel& rkPlane = NewPlane(0.5f, 20);
    EXPECT_EQ(rkPlane.GetInternalBitmap(), nullptr);
    CQuadTarget kTarget(cuiWidth, cuiHeight, Gfx().GetScreen());
    Gfx().SetRenderBitmap(&kTarget);

    EXPECT_TRUE(rkPlane.DrawToBitmap());
    EXPECT_EQ(Gfx().GetRenderBitmap(), &kTarget);
    EXPECT_FALSE(rkPlane.FinishDrawToBitmap());
    rkPlane.Clear(1, 2, 3, 4);
    rkPlane.RotateZ(10);
    rkPlane.DoDraw();
    rkPlane.ResetRotation();
    rkPlane.DoDraw();
    EXPECT_TRUE(kTarget.Calls().empty());
    EXPECT_TRUE(kTarget.m_akQuads.empty());
    Qe_TArray<Qe_UByte> kData(16);
    std::memset(kData.GetArray(), 7, 16);
    rkPlane.GetData(&kData);
    EXPECT_EQ(kData[0], 7);
    Gfx().SetRenderBitmap(Gfx().GetScreen());
}

TEST_F(CBitmapPlaneVrelTest, DeletingThePlaneThatIsTheTargetHandsDrawingBackToTheScreen)
{
    MakeScene();
    const GUIBitmapPlaneID_t uiID = NewPlane(40, 20).GetID();
    // Within a redraw of the whole screen, so that the screen's clip holds what is drawn after.
    Gfx().SetInvalidatedRect(0, 0, cuiWidth, cuiHeight);
    Gfx().SetCliprect(CGUIRect(0, 0, cuiWidth, cuiHeight));
    ASSERT_TRUE(Gfx().DrawToBitmap(uiID));
    Gfx().DeleteBitmapPlane(uiID);
    EXPECT_EQ(Gfx().GetRenderBitmap(), Gfx().GetScreen());
    Gfx().SetForegroundColor(cuiRed);
    Gfx().FilledRect(0, 0, 4, 4);
    EXPECT_EQ(Rgb(DrawPixel(0, 0)), 0xFF0000u);
    // The wrapper knows it draws to the screen again.
    EXPECT_EQ(Gfx().GetUsedBitmapPlaneID(), 0u);
    EXPECT_FALSE(Gfx().DrawToScreen());
}

TEST_F(CBitmapPlaneVrelTest, PlanesLeftWhenTheWrapperGoesAreDeletedBeforeItsScreens)
{
    MakeScene();
    // Still the target and never deleted by a root: the wrapper's tear-down must take it before the
    // screens and the renderer its texture came from.
    CGUIBitmapPlane_Vrel& rkPlane = NewPlane(40, 20);
    ASSERT_TRUE(Gfx().DrawToBitmap(rkPlane.GetID()));
    Gfx().DeInit();
    EXPECT_EQ(Gfx().GetScreen(), nullptr);
    EXPECT_EQ(Gfx().GetRenderBitmap(), nullptr);
}

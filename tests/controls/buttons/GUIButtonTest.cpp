/*
 * Tests CGUIButton, which draws the image that belongs to its current state with one of several
 * blit types, optionally as a nine-patch, and holds a counted request for each image it stores.
 * Blits are compared by image and destination rectangle, or by the rectangle they cover together.
 * Request counts are read through the fixture after each change, copy, assignment, refused stream
 * and deletion, to show each stored image is held exactly once. The streaming part builds every
 * accepted version's layout from real writers and checks that refused versions release images
 * correctly.
 */
#include "tests/controls/ControlFixture.h"
#include "tests/controls/StreamedTestCommand.h"
#include "tests/core/ScriptedStream.h"

#include "controls/buttons/GUIButton.h"
#include "base/GUIException.h"
#include "controls/text/GUIText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace controltest;

namespace
{

// A blit as the implementation received it: image, destination x, y, width, height.
struct Blit_t
{
    // The image ID from argument 0 of the recorded blit.
    Qe_Int iImage;
    // Destination x, y, width and height, from arguments 5 to 8.
    Qe_Value vX, vY, vW, vH;
    bool operator==(const Blit_t& k) const
    {
        return iImage == k.iImage && vX == k.vX && vY == k.vY && vW == k.vW && vH == k.vH;
    }
};
std::ostream& operator<<(std::ostream& rkOut, const Blit_t& k)
{
    return rkOut << "{" << k.iImage << ": " << k.vX << ", " << k.vY << ", " << k.vW << " x " << k.vH << "}";
}

std::vector<Blit_t> Blits(const CRecordingGfxWrap& rkGfx)
{
    std::vector<Blit_t> akBlits;
    for (const CRecordingGfxWrap::Call_t& rkCall : rkGfx.CallsNamed("BlitImgExtImpl"))
    {
        akBlits.push_back({static_cast<Qe_Int>(rkCall.m_avArgs[0]), rkCall.m_avArgs[5], rkCall.m_avArgs[6],
                           rkCall.m_avArgs[7], rkCall.m_avArgs[8]});
    }
    return akBlits;
}

// The rectangle all blits cover together (x1, y1, x2, y2).
std::vector<Qe_Value> Covered(const std::vector<Blit_t>& akBlits)
{
    // Starts from values beyond any coordinate so the first blit sets all four; an empty list
    // returns these starting values unchanged.
    std::vector<Qe_Value> av = {1e9f, 1e9f, -1e9f, -1e9f};
    for (const Blit_t& rk : akBlits)
    {
        av[0] = std::min(av[0], rk.vX);
        av[1] = std::min(av[1], rk.vY);
        // The right and bottom edges are x + width and y + height.
        av[2] = std::max(av[2], rk.vX + rk.vW);
        av[3] = std::max(av[3], rk.vY + rk.vH);
    }
    return av;
}

class CGUIButtonTest : public CControlFixture
{
protected:
    // (200, 100), 100 x 50, the five test images.
    CGUIButton* MakeButton(const char* pcLabel = "")
    {
        // The button is 100 x 50 at (200, 100) and gets a different image for each of the five
        // states.
        CGUIButton* pkButton = new CGUIButton(&Dialog(), 200, 100, 100, 50, Qe_String(pcLabel));
        pkButton->SetImages(Image(IMG_NORMAL), Image(IMG_PRESSED), Image(IMG_HIGHLIGHT), Image(IMG_GRAYED),
                            Image(IMG_FOCUS));
        Settle();
        return pkButton;
    }
};

TEST_F(CGUIButtonTest, TheFirstMatchingStateChoosesTheImage)
{
    CGUIButton* pkButton = MakeButton();
    pkButton->SetBlitType(CGUIButton::BBT_CENTER);
    // Receives the states that a case does not give to the button.
    CGUIObject* pkOther = new CGUIObject(&Dialog(), 500, 100, 10, 10);
    struct Case_t
    {
        const char* pcName;
        bool bPressed, bHighlighted, bGrayed, bFocussed;
        // The image that must win for this combination of states.
        TestImage_t eExpected;
    };
    const Case_t akCases[] = {
        {"normal", false, false, false, false, IMG_NORMAL},
        {"pressed", true, false, false, false, IMG_PRESSED},
        {"pressed and grayed out", true, false, true, false, IMG_PRESSED},
        {"highlighted and focussed", false, true, false, true, IMG_HIGHLIGHT},
        {"grayed out and focussed", false, false, true, true, IMG_GRAYED},
        {"focussed", false, false, false, true, IMG_FOCUS},
    };
    for (const Case_t& rkCase : akCases)
    {
        // Graying comes last (graying ends a highlight, so those two never meet).
        pkButton->SetGrayedOut(false);
        Events().SetPressedObject(rkCase.bPressed ? pkButton : pkOther, true);
        Events().SetHighlightedObject(rkCase.bHighlighted ? pkButton : pkOther);
        Events().SetFocussedObject(rkCase.bFocussed ? static_cast<CGUIObject*>(pkButton) : pkOther);
        pkButton->SetGrayedOut(rkCase.bGrayed);
        Draw(*pkButton);
        // 40 x 20 centred in 100 x 50 at (200, 100).
        EXPECT_EQ(Blits(m_kGfx), (std::vector<Blit_t>{{rkCase.eExpected, 230, 115, 40, 20}})) << rkCase.pcName;
    }
}

TEST_F(CGUIButtonTest, EveryBlitTypeDrawsItsGeometry)
{
    CGUIButton* pkButton = MakeButton();
    pkButton->SetImages(Image(IMG_TILE), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);

    pkButton->SetBlitType(CGUIButton::BBT_CENTER);
    Draw(*pkButton);
    // The 30 x 20 tile centred: 200 + 35 and 100 + 15.
    EXPECT_EQ(Blits(m_kGfx), (std::vector<Blit_t>{{IMG_TILE, 235, 115, 30, 20}}));

    pkButton->SetBlitType(CGUIButton::BBT_STRETCH);
    Draw(*pkButton);
    // Stretch covers the whole button from (200, 100) to (300, 150).
    EXPECT_EQ(Covered(Blits(m_kGfx)), (std::vector<Qe_Value>{200, 100, 300, 150}));

    pkButton->SetBlitType(CGUIButton::BBT_MANUAL_LAYOUT);
    pkButton->SetBlitRect(CGUIRect(10, 5, 60, 45));
    Draw(*pkButton);
    // The manual rectangle is relative to the button, so (10, 5, 60, 45) moves to (210, 105, 260,
    // 145).
    EXPECT_EQ(Covered(Blits(m_kGfx)), (std::vector<Qe_Value>{210, 105, 260, 145}));

    // Columns at 200, 230, 260, 290 and rows at 100, 120, 140: twelve tiles, the last ones cut.
    pkButton->SetBlitType(CGUIButton::BBT_TILED);
    Draw(*pkButton);
    std::vector<Blit_t> akTiles;
    for (Qe_Value vY : {100.0f, 120.0f, 140.0f})
    {
        for (Qe_Value vX : {200.0f, 230.0f, 260.0f, 290.0f})
        {
            akTiles.push_back({IMG_TILE, vX, vY, 30, 20});
        }
    }
    // Every tile is blitted whole at 30 x 20, even the ones that reach past the button.
    EXPECT_EQ(Blits(m_kGfx), akTiles);
    for (const CRecordingGfxWrap::Call_t& rkCall : m_kGfx.CallsNamed("BlitImgExtImpl"))
    {
        // The clip stops at the button's right and bottom edges, so the last column (290 + 30) and
        // the last row (140 + 20) are cut there.
        EXPECT_EQ(rkCall.m_kClip.GetX2(), 300.0f);
        EXPECT_EQ(rkCall.m_kClip.GetY2(), 150.0f);
    }

    // An image without pixels, or an unknown blit type, draws nothing and does not loop.
    pkButton->SetImages(Image(IMG_EMPTY), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    // An image without pixels gives no blit under the tiled type still set, so the tile loop
    // cannot spin on a zero size.
    Draw(*pkButton);
    EXPECT_TRUE(Blits(m_kGfx).empty());
    pkButton->SetImages(Image(IMG_TILE), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    // Blit type 7 is not one of the four types used in these tests.
    pkButton->SetBlitType(static_cast<CGUIButton::BlitType_t>(7));
    Draw(*pkButton);
    EXPECT_TRUE(Blits(m_kGfx).empty());
}

TEST_F(CGUIButtonTest, TheButtonsAlphaIsAppliedOnceInEveryBlitType)
{
    CGUIButton* pkButton = MakeButton();
    pkButton->SetAlpha(128);
    for (CGUIButton::BlitType_t eType : {CGUIButton::BBT_CENTER, CGUIButton::BBT_MANUAL_LAYOUT,
                                         CGUIButton::BBT_STRETCH, CGUIButton::BBT_TILED})
    {
        pkButton->SetBlitType(eType);
        Draw(*pkButton);
        const std::vector<CRecordingGfxWrap::Call_t> akBlits = m_kGfx.CallsNamed("BlitImgExtImpl");
        ASSERT_FALSE(akBlits.empty()) << eType;
        for (const CRecordingGfxWrap::Call_t& rkCall : akBlits)
        {
            // Argument 9 must be exactly 128 in every blit; scaling twice would give 128 * 128 /
            // 255, about 64.
            EXPECT_EQ(rkCall.m_avArgs[9], 128.0f) << eType;
        }
    }
}

TEST_F(CGUIButtonTest, TheNinePatchKeepsItsBordersAndTheLabelDrawsOverTheImage)
{
    CGUIButton* pkButton = MakeButton("Go");
    // Borders of 5 on all four sides.
    pkButton->GetNinePatch().Assign(5, 5, 5, 5);
    Draw(*pkButton);
    const std::vector<Blit_t> akBlits = Blits(m_kGfx);
    ASSERT_EQ(akBlits.size(), 9u);
    // Nine blits, the first being the 5 x 5 top-left corner at the button's origin.
    EXPECT_EQ(akBlits[0], (Blit_t{IMG_NORMAL, 200, 100, 5, 5}));
    // Together the nine parts still cover the whole button.
    EXPECT_EQ(Covered(akBlits), (std::vector<Qe_Value>{200, 100, 300, 150}));
    // The label is drawn once after the image.
    ASSERT_EQ(m_kFonts.Drawn().size(), 1u);
    EXPECT_EQ(m_kFonts.Drawn()[0].m_kText, "Go");
}

TEST_F(CGUIButtonTest, EveryStoredImageHoldsOneRequestUntilItChangesOrTheButtonGoes)
{
    // One count per test image, all zero when nothing is held.
    const std::vector<Qe_Int> aiNone(13, 0);
    {
        CGUIButton* pkButton = MakeButton();
        // A new button holds each of its five images once.
        EXPECT_EQ(AllRequests(), (std::vector<Qe_Int>{1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
        // The same IDs move nothing but reset the blit rectangle to the normal image.
        pkButton->SetBlitRect(CGUIRect(1, 2, 3, 4));
        // Storing the same five IDs again leaves every count unchanged.
        pkButton->SetImages(Image(IMG_NORMAL), Image(IMG_PRESSED), Image(IMG_HIGHLIGHT), Image(IMG_GRAYED),
                            Image(IMG_FOCUS));
        EXPECT_EQ(AllRequests(), (std::vector<Qe_Int>{1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
        // The blit rectangle is reset to the normal image's 40 x 20 size.
        EXPECT_EQ(pkButton->GetBlitRect().GetX2(), 40.0f);
        EXPECT_EQ(pkButton->GetBlitRect().GetY2(), 20.0f);
        // One changed ID moves its request only; twice the same image is two requests.
        pkButton->SetImages(Image(IMG_TILE), Image(IMG_PRESSED), Image(IMG_HIGHLIGHT), Image(IMG_TILE),
                            Image(IMG_FOCUS));
        // The normal and grayed images drop to 0 and the tile, stored twice, goes to 2.
        EXPECT_EQ(AllRequests(), (std::vector<Qe_Int>{0, 1, 1, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0}));
        // The blit rectangle follows the new normal image, the 30-wide tile.
        EXPECT_EQ(pkButton->GetBlitRect().GetX2(), 30.0f);

        CGUIButton* pkCopy = new CGUIButton(*pkButton);
        // The copy requests every image again, so every nonzero count doubles.
        EXPECT_EQ(AllRequests(), (std::vector<Qe_Int>{0, 2, 2, 0, 2, 4, 0, 0, 0, 0, 0, 0, 0}));
        CGUIButton kOther(nullptr, 0, 0, 10, 10, Qe_String(""));
        kOther.SetImages(Image(IMG_BIG), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
        kOther.GetNinePatch().Assign(1, 2, 3, 4);
        *pkCopy = kOther;
        // The assignment releases all of the copy's images and takes the other button's one image:
        // the button's counts go back to 1 and 2, and the big image is held by both kOther and the
        // copy.
        EXPECT_EQ(AllRequests(), (std::vector<Qe_Int>{0, 1, 1, 0, 1, 2, 2, 0, 0, 0, 0, 0, 0}));
        // The nine-patch is copied too; its right border, the fourth value, is 4.
        EXPECT_EQ(pkCopy->GetNinePatch().GetRight(), 4u);
        delete pkCopy;
        delete pkButton;
    }
    // Once kOther leaves the block, nothing holds any image.
    EXPECT_EQ(AllRequests(), aiNone);
}

TEST_F(CGUIButtonTest, StandardImagesApplyOnlyWhenThePropertyAsksAndNeverToTheImageSizedButton)
{
    // With this global property set, buttons built without images take the standard ones.
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalProperty(GUI_PROP_USE_STANDARD_IMAGES,
                                                                          CGUIValue(true));
    {
        CGUIButton kButton;
        ImageResource_t ae[5];
        kButton.GetImages(ae[0], ae[1], ae[2], ae[3], ae[4]);
        // A default-constructed button gets the five standard images, with the standard 5-pixel
        // borders, a 50 x 30 blit rectangle and stretch.
        EXPECT_EQ(std::vector<Qe_Int>(ae, ae + 5), (std::vector<Qe_Int>{-25, -28, -27, -26, -29}));
        EXPECT_EQ(kButton.GetNinePatch().GetTop(), 5u);
        EXPECT_EQ(kButton.GetNinePatch().GetLeft(), 5u);
        EXPECT_EQ(kButton.GetBlitRect().GetX2(), 50.0f);
        EXPECT_EQ(kButton.GetBlitRect().GetY2(), 30.0f);
        EXPECT_EQ(kButton.GetBlitType(), CGUIButton::BBT_STRETCH);

        // This constructor takes its size from the normal image and has no label text.
        CGUIButton kSized(nullptr, 3, 4, CGUICommandPtr(), Image(IMG_BIG), Image(IMG_PRESSED), DUMMY_IMAGE,
                          DUMMY_IMAGE, DUMMY_IMAGE);
        kSized.GetImages(ae[0], ae[1], ae[2], ae[3], ae[4]);
        // The image-sized button keeps the images it was given, with 0 for the unused states, and
        // the property does not replace them.
        EXPECT_EQ(std::vector<Qe_Int>(ae, ae + 5), (std::vector<Qe_Int>{IMG_BIG, IMG_PRESSED, 0, 0, 0}));
        // The button is 200 x 100, the size of the big image.
        EXPECT_EQ(kSized.GetWidth(), 200.0f);
        EXPECT_EQ(kSized.GetHeight(), 100.0f);
        EXPECT_EQ(kSized.GetLabel(), nullptr);
        EXPECT_EQ(kSized.GetNinePatch().GetTop(), 0u);
    }
    // Both buttons are destroyed at the end of the block, which releases every request, the
    // standard images included.
    EXPECT_EQ(AllRequests(), std::vector<Qe_Int>(13, 0));
}

// ---- Streaming ----

class CGUIButtonStreamTest : public CGUIButtonTest
{
protected:
    // Registers the test command so streamed command data can be created.
    CGUIButtonStreamTest() { CStreamedTestCommand::Register(); }

    // The base-button part of a button at (5, 6), 70 x 30, without command and label.
    static Script_t BasePart()
    {
        // The base-button body written by CGUIBaseButton itself, without frame, at (5, 6), 70 x
        // 30.
        CScriptedStreamWriter kWriter;
        CGUIBaseButton kBase(nullptr, 5, 6, 70, 30, Qe_String(""));
        kBase.WriteToStream(false);
        return kWriter.GetScript();
    }
    static Script_t NinePatch(Qe_UInt uiTop, Qe_UInt uiBottom, Qe_UInt uiLeft, Qe_UInt uiRight)
    {
        CScriptedStreamWriter kWriter;
        // The nine-patch writes its own items; the arguments are top, bottom, left and right.
        CGUINinePatch(uiTop, uiBottom, uiLeft, uiRight).WriteToStream();
        return kWriter.GetScript();
    }
    static Script_t Images(const char* pcNormalTag)
    {
        // The stream order is normal, highlighted, pressed, grayed out and focused, which differs
        // from the SetImages order; only the tag of the normal image changes between versions.
        return {ScriptItem::Int(pcNormalTag, IMG_NORMAL), ScriptItem::Int("ImageIDHighlighted", IMG_HIGHLIGHT),
                ScriptItem::Int("ImageIDPressed", IMG_PRESSED), ScriptItem::Int("ImageIDGrayedOut", IMG_GRAYED),
                ScriptItem::Int("ImageIDFocused", IMG_FOCUS)};
    }
    static Script_t Cat(std::initializer_list<Script_t> akParts)
    {
        Script_t kAll;
        for (const Script_t& rkPart : akParts)
        {
            kAll.insert(kAll.end(), rkPart.begin(), rkPart.end());
        }
        return kAll;
    }
    // Builds the layout of one version: 1 and 2 put the button's own data before the base part, 2
    // adds the nine-patch, 3 puts the base part first and frames the button data, and 4 also adds
    // the blit type and manual layout.
    static Script_t Version(Qe_Int iVersion)
    {
        const Script_t kHead = {ScriptItem::Int("ClassVersion", iVersion)};
        switch (iVersion)
        {
            case 1:
                return Cat({kHead, Images("ImageIDStandard"), BasePart()});
            case 2:
                return Cat({kHead, Images("ImageIDStandard"), NinePatch(1, 2, 3, 4), BasePart()});
            case 3:
                return Cat({kHead, BasePart(), {ScriptItem::Comment("GUIButton")}, Images("ImageIDNormal"),
                            NinePatch(1, 2, 3, 4), {ScriptItem::Comment("/GUIButton")}});
            default:
                // Version 4's manual layout is at (2, 3), 20 x 10, so its rectangle ends at (22,
                // 13).
                return Cat({kHead, BasePart(), {ScriptItem::Comment("GUIButton")}, Images("ImageIDNormal"),
                            NinePatch(1, 2, 3, 4),
                            {ScriptItem::Int("ButtonBlitType", CGUIButton::BBT_TILED),
                             ScriptItem::Comment("ManualLayout"), ScriptItem::Float("X", 2),
                             ScriptItem::Float("Y", 3), ScriptItem::Float("Width", 20), ScriptItem::Float("Height", 10),
                             ScriptItem::Comment("/ManualLayout"), ScriptItem::Comment("/GUIButton")}});
        }
    }
};

TEST_F(CGUIButtonStreamTest, EveryAcceptedVersionReadsItsLayout)
{
    for (Qe_Int iVersion : {1, 2, 3, 4})
    {
        {
            CScriptedStreamReader kReader(Version(iVersion));
            CGUIButton kButton;
            kButton.ReadFromStream();
            EXPECT_TRUE(kReader.AtEnd()) << iVersion;
            ImageResource_t ae[5];
            kButton.GetImages(ae[0], ae[1], ae[2], ae[3], ae[4]);
            EXPECT_EQ(std::vector<Qe_Int>(ae, ae + 5),
                      (std::vector<Qe_Int>{IMG_NORMAL, IMG_PRESSED, IMG_HIGHLIGHT, IMG_GRAYED, IMG_FOCUS}))
                << iVersion;
            // Only version 1 has no nine-patch, so its right border stays 0.
            EXPECT_EQ(kButton.GetNinePatch().GetRight(), iVersion == 1 ? 0u : 4u) << iVersion;
            EXPECT_EQ(kButton.GetRelXPos(), 5.0f) << iVersion;
            // Versions before 4 store no blit type and read as stretch.
            EXPECT_EQ(kButton.GetBlitType(), iVersion == 4 ? CGUIButton::BBT_TILED : CGUIButton::BBT_STRETCH)
                << iVersion;
            if (iVersion == 4)
            {
                EXPECT_EQ(kButton.GetBlitRect().GetX1(), 2.0f);
                EXPECT_EQ(kButton.GetBlitRect().GetY2(), 13.0f);
            }
            // The images read from the stream are held once each while the button lives, and
            // released when the block ends.
            EXPECT_EQ(AllRequests(), (std::vector<Qe_Int>{1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0})) << iVersion;
        }
        EXPECT_EQ(AllRequests(), std::vector<Qe_Int>(13, 0)) << iVersion;
    }
}

TEST_F(CGUIButtonStreamTest, ARefusedVersionFreesTheOldImagesExactlyOnce)
{
    // Another holder of the normal image keeps its request whatever happens to the button.
    CGUIButton* pkHolder = MakeButton();
    for (Qe_Int iVersion : {0, 5})
    {
        CGUIButton* pkButton = MakeButton();
        // The holder and the new button hold the normal image together.
        EXPECT_EQ(Requests(IMG_NORMAL), 2) << iVersion;
        CScriptedStreamReader kReader({ScriptItem::Int("ClassVersion", iVersion)});
        // Versions 0 and 5 lie outside the accepted range 1..4 and throw.
        EXPECT_THROW(pkButton->ReadFromStream(), CGUIStreamingException) << iVersion;
        ImageResource_t ae[5];
        pkButton->GetImages(ae[0], ae[1], ae[2], ae[3], ae[4]);
        // A refused read leaves all five image IDs at 0.
        EXPECT_EQ(std::vector<Qe_Int>(ae, ae + 5), std::vector<Qe_Int>(5, 0)) << iVersion;
        delete pkButton;
        // Deleting the button afterwards leaves exactly the holder's counts, so the images were
        // released once, during the failed read, and not again.
        EXPECT_EQ(AllRequests(), (std::vector<Qe_Int>{1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0})) << iVersion;
    }
    delete pkHolder;
    EXPECT_EQ(AllRequests(), std::vector<Qe_Int>(13, 0));
}

TEST_F(CGUIButtonStreamTest, WhatIsWrittenReadsBackEqual)
{
    CGUIButton kButton(nullptr, 5, 6, 70, 30, Qe_String("Label"), CGUICommandPtr(new CStreamedTestCommand(3)),
                       static_cast<ObjectHandle_t>(9));
    kButton.SetImages(Image(IMG_NORMAL), Image(IMG_PRESSED), Image(IMG_HIGHLIGHT), Image(IMG_GRAYED),
                      Image(IMG_FOCUS));
    kButton.GetNinePatch().Assign(1, 2, 3, 4);
    kButton.SetBlitType(CGUIButton::BBT_MANUAL_LAYOUT);
    kButton.SetBlitRect(CGUIRect(2, 3, 22, 13));
    CScriptedStreamWriter kWriter;
    kButton.WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    ASSERT_GE(kScript.size(), 3u);
    EXPECT_EQ(kScript[0], ScriptItem::Comment("GUIButton"));
    // The frame carries class ID -20 and version 4, the newest layout.
    EXPECT_EQ(kScript[1], ScriptItem::Int("ControlClassID", -20));
    EXPECT_EQ(kScript[2], ScriptItem::Int("ClassVersion", 4));
    EXPECT_EQ(kScript.back(), ScriptItem::Comment("/GUIButton"));

    // Reading starts at the version item and stops before the closing tag, since the factory
    // consumes the frame.
    CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
    CGUIButton kCopy;
    kCopy.ReadFromStream();
    EXPECT_TRUE(kReader.AtEnd());
    EXPECT_EQ(kCopy.GetBlitType(), CGUIButton::BBT_MANUAL_LAYOUT);
    // The manual rectangle (2, 3, 22, 13) reads back with its right edge at 22.
    EXPECT_EQ(kCopy.GetBlitRect().GetX2(), 22.0f);
    ASSERT_NE(kCopy.GetLabel(), nullptr);
    CScriptedStreamWriter kWriterAgain;
    kCopy.WriteToStream(true);
    // Writing the copy again gives exactly the first script, including command, label, images,
    // nine-patch and manual layout.
    EXPECT_EQ(kWriterAgain.GetScript(), kScript);
}

} // namespace

/*
 * Tests the icon button, an image button that also draws one icon per state at a fixed offset from
 * its top-left corner. The fixture builds a button in the dialog, and tests do four things: record
 * what drawing sends to the graphics wrapper, compare the icon chosen for each handler state,
 * follow image request counts through setting, copying, assignment and deletion, and write, read
 * and recreate the control through streams. Each stream call is made while a scripted reader or
 * writer constructed just before it is alive, since ReadFromStream and WriteToStream take no
 * stream argument.
 */
#include "tests/controls/ControlFixture.h"
#include "tests/core/ScriptedStream.h"

#include "base/GUIException.h"
#include "controls/buttons/GUIIconButton.h"
#include "streaming/GUIStandardFactory.h"
#include "controls/text/GUIText.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace controltest;

namespace
{

// A blit as the implementation received it: image, destination x, y, width, height, alpha.
struct Blit_t
{
    Qe_Int iImage;
    Qe_Value vX, vY, vW, vH, vAlpha;
    // Compares all six fields exactly, floats included, so a test fails on any fractional
    // difference in position or alpha.
    bool operator==(const Blit_t& k) const
    {
        return iImage == k.iImage && vX == k.vX && vY == k.vY && vW == k.vW && vH == k.vH && vAlpha == k.vAlpha;
    }
};
// Lets gtest print a blit in a failed EXPECT_EQ as {image: x, y, w x h @alpha} instead of raw
// bytes.
std::ostream& operator<<(std::ostream& rkOut, const Blit_t& k)
{
    return rkOut << "{" << k.iImage << ": " << k.vX << ", " << k.vY << ", " << k.vW << " x " << k.vH << " @"
                 << k.vAlpha << "}";
}

std::vector<Blit_t> Blits(const CRecordingGfxWrap& rkGfx)
{
    std::vector<Blit_t> akBlits;
    // Keeps only calls named BlitImgExtImpl, in call order, so index 0 is the first image drawn.
    // Argument 0 is the image and arguments 5 to 9 are the destination rectangle and alpha; the
    // arguments between are not compared.
    for (const CRecordingGfxWrap::Call_t& rkCall : rkGfx.CallsNamed("BlitImgExtImpl"))
    {
        akBlits.push_back({static_cast<Qe_Int>(rkCall.m_avArgs[0]), rkCall.m_avArgs[5], rkCall.m_avArgs[6],
                           rkCall.m_avArgs[7], rkCall.m_avArgs[8], rkCall.m_avArgs[9]});
    }
    return akBlits;
}

std::vector<Qe_Int> Icons(const CGUIIconButton& rkButton)
{
    ImageResource_t ae[5];
    // Fills the five slots in the order normal, pressed, highlighted, grayed out, focussed, the
    // same order SetIconImages takes; as integers, slots left unset compare as 0 in the tests
    // below.
    rkButton.GetIconImages(ae[0], ae[1], ae[2], ae[3], ae[4]);
    return std::vector<Qe_Int>(ae, ae + 5);
}

class CGUIIconButtonTest : public CControlFixture
{
protected:
    // (200, 100), 100 x 50, centred normal image, icon at (10, 5).
    CGUIIconButton* MakeButton(const char* pcLabel = "")
    {
        CGUIIconButton* pkButton = new CGUIIconButton(&Dialog(), 200, 100, 100, 50, 10, 5, Qe_String(pcLabel));
        // Only the normal button image is set, so in any other state the button itself draws
        // nothing, which the state test relies on.
        pkButton->SetImages(Image(IMG_BIG), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
        // Centring places the 200 x 100 image at 200 + (100 - 200) / 2 = 150 and 100 + (50 - 100)
        // / 2 = 75, the first expected blit below.
        pkButton->SetBlitType(CGUIButton::BBT_CENTER);
        Settle();
        return pkButton;
    }
};

TEST_F(CGUIIconButtonTest, TheStateIconLiesOverImageAndLabelAtTheIconOffsetWithItsOwnAlpha)
{
    CGUIIconButton* pkButton = MakeButton("Go");
    pkButton->SetIconImages(Image(IMG_NORMAL), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    // 128 is the icon's own alpha, kept apart from the object alpha set further down.
    pkButton->SetIconAlpha(128);
    Draw(*pkButton);
    // The button image (200 x 100 centred in 100 x 50), then the icon unscaled at (210, 105) with alpha
    // 128 over the opaque image, reaching past the button where the clip cuts it.
    EXPECT_EQ(Blits(m_kGfx), (std::vector<Blit_t>{{IMG_BIG, 150, 75, 200, 100, 255},
                                                  {IMG_NORMAL, 210, 105, 40, 20, 128}}));
    // The label is still drawn once through the font recorder, so the icon does not replace the
    // text.
    ASSERT_EQ(m_kFonts.Drawn().size(), 1u);

    // The object's own alpha multiplies the icon's.
    pkButton->SetAlpha(128);
    // Draw starts a fresh recording, so the two blits counted next are only this frame's.
    Draw(*pkButton);
    ASSERT_EQ(Blits(m_kGfx).size(), 2u);
    // Object alpha 128 applied to icon alpha 128 gives half of half of full, 64; the button image
    // blit is not checked here.
    EXPECT_EQ(Blits(m_kGfx)[1].vAlpha, 64.0f);
}

TEST_F(CGUIIconButtonTest, TheFirstMatchingStateChoosesTheIconAndStatesWithoutOneShowNone)
{
    CGUIIconButton* pkButton = MakeButton();
    // A second object takes the pressed, highlighted and focussed roles whenever a row leaves them
    // off the button, so no role is left pointing at a stale object.
    CGUIObject* pkOther = new CGUIObject(&Dialog(), 500, 100, 10, 10);
    struct Case_t
    {
        const char* pcName;
        bool bPressed, bHighlighted, bGrayed, bFocussed;
        TestImage_t eExpected;
    };
    // Each row fixes one combination of handler states; the rows show that pressed wins over
    // grayed out, highlighted wins over focussed and grayed out wins over focussed.
    const Case_t akCases[] = {
        {"normal", false, false, false, false, IMG_NORMAL},
        {"pressed", true, false, false, false, IMG_PRESSED},
        {"pressed and grayed out", true, false, true, false, IMG_PRESSED},
        {"highlighted and focussed", false, true, false, true, IMG_HIGHLIGHT},
        {"grayed out and focussed", false, false, true, true, IMG_GRAYED},
        {"focussed", false, false, false, true, IMG_FOCUS},
    };
    // First with all five icons, then with only the normal icon, to show that a state without an
    // icon draws no fallback.
    for (bool bOnlyNormal : {false, true})
    {
        if (bOnlyNormal)
        {
            pkButton->SetIconImages(Image(IMG_NORMAL), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
        }
        else
        {
            pkButton->SetIconImages(Image(IMG_NORMAL), Image(IMG_PRESSED), Image(IMG_HIGHLIGHT), Image(IMG_GRAYED),
                                    Image(IMG_FOCUS));
        }
        for (const Case_t& rkCase : akCases)
        {
            // Clears the previous row's graying before the handler state changes and grays again
            // only afterwards, so each row starts from an ungrayed button.
            pkButton->SetGrayedOut(false);
            Events().SetPressedObject(rkCase.bPressed ? pkButton : pkOther, true);
            Events().SetHighlightedObject(rkCase.bHighlighted ? pkButton : pkOther);
            Events().SetFocussedObject(rkCase.bFocussed ? static_cast<CGUIObject*>(pkButton) : pkOther);
            pkButton->SetGrayedOut(rkCase.bGrayed);
            Draw(*pkButton);
            const std::vector<Blit_t> akBlits = Blits(m_kGfx);
            if (bOnlyNormal && rkCase.eExpected != IMG_NORMAL)
            {
                // Neither the button nor the icon has an image for this state.
                EXPECT_EQ(akBlits.size(), 0u) << rkCase.pcName;
            }
            else
            {
                ASSERT_FALSE(akBlits.empty()) << rkCase.pcName;
                // The icon is drawn after the button image, so it is the last blit; its place 210,
                // 105 is the button's 200, 100 plus the icon offset 10, 5, at the icon's size 40 x
                // 20 and full alpha.
                EXPECT_EQ(akBlits.back(), (Blit_t{rkCase.eExpected, 210, 105, 40, 20, 255})) << rkCase.pcName;
            }
        }
    }
}

TEST_F(CGUIIconButtonTest, IconRequestsMoveOnlyForChangedIDsAndBalanceAtTheEnd)
{
    {
        // The inner scope closes only after both buttons are deleted, so the final check sees
        // every request returned.
        CGUIIconButton* pkButton = MakeButton();
        pkButton->SetIconImages(Image(IMG_NORMAL), Image(IMG_PRESSED), Image(IMG_HIGHLIGHT), Image(IMG_GRAYED),
                                Image(IMG_FOCUS));
        // Setting five icons adds one request per icon on top of the button image's; AllRequests
        // holds one count per test image.
        EXPECT_EQ(AllRequests(), (std::vector<Qe_Int>{1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0}));
        // The same IDs move nothing; one changed ID moves only its own request.
        pkButton->SetIconImages(Image(IMG_NORMAL), Image(IMG_PRESSED), Image(IMG_HIGHLIGHT), Image(IMG_GRAYED),
                                Image(IMG_FOCUS));
        EXPECT_EQ(AllRequests(), (std::vector<Qe_Int>{1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0}));
        pkButton->SetIconImages(Image(IMG_NORMAL), Image(IMG_TILE), Image(IMG_HIGHLIGHT), Image(IMG_GRAYED),
                                Image(IMG_FOCUS));
        // Replacing the pressed icon with the tile image moves one count from one entry to
        // another; the four unchanged icons keep theirs.
        EXPECT_EQ(AllRequests(), (std::vector<Qe_Int>{1, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(Icons(*pkButton), (std::vector<Qe_Int>{IMG_NORMAL, IMG_TILE, IMG_HIGHLIGHT, IMG_GRAYED, IMG_FOCUS}));

        // Copies take icons, position and alpha, each with requests of their own.
        pkButton->SetIconAlpha(77);
        // The copy constructor takes its own request for each image, so every non-zero count
        // doubles in the check below.
        CGUIIconButton* pkCopy = new CGUIIconButton(*pkButton);
        EXPECT_EQ(Icons(*pkCopy), Icons(*pkButton));
        Qe_Value vX = 0.0f, vY = 0.0f;
        pkCopy->GetIconPos(vX, vY);
        EXPECT_EQ(vX, 10.0f);
        EXPECT_EQ(vY, 5.0f);
        EXPECT_EQ(pkCopy->GetIconAlpha(), 77);
        EXPECT_EQ(AllRequests(), (std::vector<Qe_Int>{2, 0, 2, 2, 2, 2, 2, 0, 0, 0, 0, 0, 0}));
        // A parentless stack object with icon offset 3, 4 and default alpha, used only as the
        // source of an assignment.
        CGUIIconButton kOther(nullptr, 0, 0, 10, 10, 3, 4, Qe_String(""));
        kOther.SetIconImages(Image(IMG_EMPTY), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
        *pkCopy = kOther;
        // Assignment replaces all five icons, so pressed through focussed become unset, and it
        // brings kOther's default alpha of 255 in place of 77.
        EXPECT_EQ(Icons(*pkCopy), (std::vector<Qe_Int>{IMG_EMPTY, 0, 0, 0, 0}));
        EXPECT_EQ(pkCopy->GetIconAlpha(), 255);
        // Deleting copy and original each return their requests; kOther returns its own when the
        // scope closes.
        delete pkCopy;
        delete pkButton;
    }
    // All counts back to zero shows that each request taken by setting, copying and assignment was
    // returned exactly once.
    EXPECT_EQ(AllRequests(), std::vector<Qe_Int>(13, 0));
}

// ---- Streaming ----

class CGUIIconButtonStreamTest : public CGUIIconButtonTest
{
protected:
    // The image-button part of a button at (5, 6), 70 x 30, with the normal test image.
    static Script_t ButtonPart()
    {
        // The writer collects the script of any WriteToStream made while it is alive.
        CScriptedStreamWriter kWriter;
        CGUIButton kButton(nullptr, 5, 6, 70, 30, Qe_String(""));
        kButton.SetImages(Image(IMG_NORMAL), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
        // false writes the button's fields without the opening comment, class id and closing
        // comment that a framed write adds, so this part can be embedded in another script.
        kButton.WriteToStream(false);
        return kWriter.GetScript();
    }
    static Script_t Cat(std::initializer_list<Script_t> akParts)
    {
        Script_t kAll;
        for (const Script_t& rkPart : akParts)
        {
            // Appends the parts in the given order into one flat script.
            kAll.insert(kAll.end(), rkPart.begin(), rkPart.end());
        }
        return kAll;
    }
    // Builds the ClassVersion item and the layout of that version. Version 2 puts the icon fields,
    // under older names and in another order, before the image button part; any other version,
    // used here as 3, puts the button part first and the icon fields inside a GUIIconButton
    // comment block.
    static Script_t Version(Qe_Int iVersion)
    {
        const Script_t kHead = {ScriptItem::Int("ClassVersion", iVersion)};
        if (iVersion == 2)
        {
            // 0x1C8 is 456, whose low eight bits give 200, the same alpha that the other layout
            // stores directly.
            return Cat({kHead,
                        {ScriptItem::Float("IconPosX", 7), ScriptItem::Float("IconPosY", 8),
                         ScriptItem::Int("IconPressed", IMG_PRESSED), ScriptItem::Int("IconNormal", IMG_TILE),
                         ScriptItem::Int("IconFocussed", IMG_FOCUS), ScriptItem::Int("IconGreyedOut", IMG_GRAYED),
                         ScriptItem::Int("IconHighlighted", IMG_HIGHLIGHT), ScriptItem::Int("IconAlpha", 0x1C8)},
                        ButtonPart()});
        }
        return Cat({kHead, ButtonPart(),
                    {ScriptItem::Comment("GUIIconButton"), ScriptItem::Float("IconPosX", 7),
                     ScriptItem::Float("IconPosY", 8), ScriptItem::Int("IconIDNormal", IMG_TILE),
                     ScriptItem::Int("IconIDHighlighted", IMG_HIGHLIGHT), ScriptItem::Int("IconIDPressed", IMG_PRESSED),
                     ScriptItem::Int("IconIDGrayedOut", IMG_GRAYED), ScriptItem::Int("IconIDFocussed", IMG_FOCUS),
                     ScriptItem::Int("IconAlpha", 200), ScriptItem::Comment("/GUIIconButton")}});
    }
};

TEST_F(CGUIIconButtonStreamTest, EveryAcceptedVersionReadsItsLayout)
{
    for (Qe_Int iVersion : {2, 3})
    {
        {
            // The reader serves the version script to ReadFromStream; AtEnd shows every item was
            // consumed and none left over.
            CScriptedStreamReader kReader(Version(iVersion));
            CGUIIconButton kButton;
            kButton.ReadFromStream();
            EXPECT_TRUE(kReader.AtEnd()) << iVersion;
            EXPECT_EQ(Icons(kButton),
                      (std::vector<Qe_Int>{IMG_TILE, IMG_PRESSED, IMG_HIGHLIGHT, IMG_GRAYED, IMG_FOCUS}))
                << iVersion;
            Qe_Value vX = 0.0f, vY = 0.0f;
            kButton.GetIconPos(vX, vY);
            EXPECT_EQ(vX, 7.0f) << iVersion;
            EXPECT_EQ(vY, 8.0f) << iVersion;
            // The low eight bits of the stored alpha.
            EXPECT_EQ(kButton.GetIconAlpha(), 200) << iVersion;
            // The button part's x position 5 comes through as the relative x, so the image button
            // part was read too.
            EXPECT_EQ(kButton.GetRelXPos(), 5.0f) << iVersion;
            // Six counts of one: the button's normal image and the five icons.
            EXPECT_EQ(AllRequests(), (std::vector<Qe_Int>{1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0})) << iVersion;
        }
        // Outside the scope the button is destroyed and every count is zero, for both versions.
        EXPECT_EQ(AllRequests(), std::vector<Qe_Int>(13, 0)) << iVersion;
    }
}

TEST_F(CGUIIconButtonStreamTest, AFailedReadLeavesNoIconsAndFreesEachRequestOnce)
{
    // Another holder of the icons keeps its requests whatever happens to the button.
    CGUIIconButton* pkHolder = MakeButton();
    pkHolder->SetIconImages(Image(IMG_NORMAL), Image(IMG_PRESSED), Image(IMG_HIGHLIGHT), Image(IMG_GRAYED),
                            Image(IMG_FOCUS));
    // Taken once the holder's icons are set; a request freed twice by a failing button would show
    // as a count below this.
    const std::vector<Qe_Int> aiHolderOnly = AllRequests();
    // Index 0 is the icon button's ClassVersion, so index 1 is the first item of the button part.
    Script_t kBrokenBase = Version(3);
    kBrokenBase[1] = ScriptItem::Int("ClassVersion", 9); // the image button's own version
    // Five items are the version and the first four icon fields of the version 2 layout.
    Script_t kTruncated = Version(2);
    kTruncated.resize(5); // ends inside the icon fields
    // Versions 1 and 4 are refused outright, the broken base fails inside the image button part,
    // and the truncated script runs out before the last icon fields.
    const std::vector<Script_t> akStreams = {{ScriptItem::Int("ClassVersion", 1)},
                                             {ScriptItem::Int("ClassVersion", 4)}, kBrokenBase, kTruncated};
    for (size_t i = 0; i < akStreams.size(); ++i)
    {
        CGUIIconButton* pkButton = MakeButton();
        pkButton->SetIconImages(Image(IMG_NORMAL), Image(IMG_PRESSED), Image(IMG_HIGHLIGHT), Image(IMG_GRAYED),
                                Image(IMG_FOCUS));
        CScriptedStreamReader kReader(akStreams[i]);
        // EXPECT_ANY_THROW accepts whichever exception each failing step raises.
        EXPECT_ANY_THROW(pkButton->ReadFromStream()) << i;
        // After each of these failures all five icon slots are unset, although the button held
        // five icons before the read.
        EXPECT_EQ(Icons(*pkButton), std::vector<Qe_Int>(5, 0)) << i;
        delete pkButton;
        // Deleting the failed button leaves exactly the holder's counts, so its requests were
        // freed once in total across the failed read and the destructor.
        EXPECT_EQ(AllRequests(), aiHolderOnly) << i;
    }
    delete pkHolder;
    EXPECT_EQ(AllRequests(), std::vector<Qe_Int>(13, 0));
}

TEST_F(CGUIIconButtonStreamTest, WhatIsWrittenReadsBackEqualAndTheFactoryMakesIt)
{
    // A label and handle 9 are given so that the byte-for-byte round trip at the end covers them
    // too.
    CGUIIconButton kButton(nullptr, 5, 6, 70, 30, 3, 4, Qe_String("Label"), CGUICommandPtr(),
                           static_cast<ObjectHandle_t>(9));
    kButton.SetImages(Image(IMG_NORMAL), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    kButton.SetIconImages(Image(IMG_TILE), Image(IMG_PRESSED), Image(IMG_HIGHLIGHT), Image(IMG_GRAYED),
                          Image(IMG_FOCUS));
    kButton.SetIconAlpha(99);
    CScriptedStreamWriter kWriter;
    // true frames the fields with the opening comment, the class id and the closing comment,
    // checked below.
    kButton.WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    ASSERT_GE(kScript.size(), 3u);
    EXPECT_EQ(kScript[0], ScriptItem::Comment("GUIIconButton"));
    EXPECT_EQ(kScript[1], ScriptItem::Int("ControlClassID", -2));
    EXPECT_EQ(kScript[2], ScriptItem::Int("ClassVersion", 3));
    EXPECT_EQ(kScript.back(), ScriptItem::Comment("/GUIIconButton"));

    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUIObject> pkMade(kFactory.CreateControl(GUI_ICONBUTTON));
    CGUIIconButton* pkCopy = dynamic_cast<CGUIIconButton*>(pkMade.get());
    ASSERT_NE(pkCopy, nullptr);
    EXPECT_EQ(pkCopy->GetXMLTag(), Qe_String("GUIIconButton"));
    // The reader gets the script from ClassVersion up to, but not including, the closing comment,
    // the part ReadFromStream itself consumes.
    CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
    pkCopy->ReadFromStream();
    EXPECT_TRUE(kReader.AtEnd());
    EXPECT_EQ(Icons(*pkCopy), Icons(kButton));
    EXPECT_EQ(pkCopy->GetIconAlpha(), 99);
    CScriptedStreamWriter kWriterAgain;
    pkCopy->WriteToStream(true);
    // Writing the read copy gives the same script item for item, so no field is lost or altered
    // between write and read.
    EXPECT_EQ(kWriterAgain.GetScript(), kScript);
}

} // namespace

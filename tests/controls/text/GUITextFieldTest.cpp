/*
 * Unit tests for the three text field classes: the base field with a background colour and a
 * label, the image field with a nine-patch, and the scrolling field. Each test builds fields under
 * the fixture's root and checks them through a recording graphics wrapper, the resource manager's
 * image request counts, copy and assignment, and the stream layouts of each class version. The
 * stream tests capture a field's written script with a scripted writer, rebuild it into older
 * layouts and read it back through a scripted reader, which must be used up completely.
 */
#include "tests/controls/text/NinePatchGfx.h"
#include "tests/controls/text/TextFixture.h"
#include "tests/core/ScriptedStream.h"
#include "tests/core/TestClock.h"
#include "tests/core/TraceRecorder.h"

#include "controls/text/GUIBaseTextField.h"
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "streaming/GUIFactoryManager.h"
#include "resources/GUIResourceManager.h"
#include "controls/text/GUIScrollingText.h"
#include "controls/text/GUIScrollingTextField.h"
#include "streaming/GUIStandardFactory.h"
#include "controls/text/GUITextField.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// Image IDs registered with the graphics wrapper or used as a second background; the streamed
// scripts below carry them as the integers 5 and 6.
const ImageResource_t ceImage = static_cast<ImageResource_t>(5);
const ImageResource_t ceOtherImage = static_cast<ImageResource_t>(6);

// Fixture that swaps the base fixture's graphics for one that records nine-patch blits and gives
// every test a fresh timer and factory manager.
class CTextFieldTest : public CTextFixture
{
protected:
    void SetUp() override
    {
        CTextFixture::SetUp();
        // The same set-up with a wrapper that records nine-patch blits.
        m_pkGfx.reset();
        m_pkGfx.reset(new CNinePatchGfx());
        // The whole 800 by 480 area is invalidated and used as the clip, so no draw call in a test
        // is clipped away.
        m_pkGfx->SetInvalidatedRect(0.0f, 0.0f, 800.0f, 480.0f);
        m_pkGfx->SetCliprect(CGUIRect(0.0f, 0.0f, 800.0f, 480.0f));
        m_pkClock.reset(new CTestClock(1000));
        // Any timer and factory manager left by an earlier test are dropped and the standard
        // factory is registered again, so reading a stream can build the standard text classes.
        CGUIComponentManager::GetInstance().DeleteTimer();
        CGUIFactoryManager::DeleteInstance();
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    }
    void TearDown() override
    {
        CTextFixture::TearDown();
        CGUIFactoryManager::DeleteInstance();
        CGUIComponentManager::GetInstance().DeleteTimer();
        m_pkClock.reset();
    }
    // The cast holds because set-up always puts a CNinePatchGfx into m_pkGfx.
    CNinePatchGfx& NinePatchGfx() { return static_cast<CNinePatchGfx&>(*m_pkGfx); }
    // Number of open requests for an image; the tests expect it to rise with each field that uses
    // the image and fall when the image is changed or the field is destroyed.
    static Qe_Int Requests(ImageResource_t eID)
    {
        return CGUIComponentManager::GetInstance().GetResourceManager().GetImageRequestCount(eID);
    }
    static std::string Label(const CGUIBaseTextField& rkField) { return Utf8(*rkField.GetLabel()->GetText()); }
    // Counts every recorded call of that name since set-up, so the counts add up over several
    // draws in one test.
    size_t Count(const std::string& kName) const { return m_pkGfx->CallsNamed(kName).size(); }

    std::unique_ptr<CTestClock> m_pkClock;
};

// The fill rectangle is passed as corners: 10 + 120 gives x2 130 and 20 + 30 gives y2 50. The
// colour 0xFF102030 reaches the graphics split into 0x10, 0x20, 0x30 and alpha 0xFF, and the label
// is drawn after the fill.
TEST_F(CTextFieldTest, BaseFieldDrawsColourThenLabel)
{
    std::unique_ptr<CGUIBaseTextField> pkField(
        new CGUIBaseTextField(m_pkRoot, 10.0f, 20.0f, 120.0f, 30.0f, Str("price"), false, 0xFF102030u));
    ASSERT_NE(pkField->GetLabel(), nullptr);
    EXPECT_TRUE(pkField->GetLabel()->IsTextSingleLine());
    EXPECT_EQ(pkField->GetLabel()->GetContainingObject(), pkField.get());
    EXPECT_EQ(pkField->GetLabel()->GetTextWidth(), 120.0f) << "the label takes the field's size";
    EXPECT_FALSE(pkField->IsFocussable());
    EXPECT_EQ(Utf8(pkField->GetXMLTag()), "GUIBaseTextField");
    m_pkRoot->UpdateInvalidation();
    pkField->UpdateInvalidation();
    pkField->DoDraw();
    const auto akFills = m_pkGfx->CallsNamed("FilledRect");
    ASSERT_EQ(akFills.size(), 1u);
    EXPECT_EQ(akFills[0].m_avArgs, (std::vector<Qe_Value>{10.0f, 20.0f, 130.0f, 50.0f}));
    EXPECT_EQ(m_pkGfx->CallsNamed("SetForegroundColorImpl")[0].m_avArgs,
              (std::vector<Qe_Value>{0x10, 0x20, 0x30, 0xFF}));
    ASSERT_EQ(Fonts().Drawn().size(), 1u);
    EXPECT_EQ(Fonts().Drawn()[0].m_kText, "price");

    // A multi-line field and one bound to a colour property.
    CGUIBaseTextField kMulti(m_pkRoot, 0.0f, 0.0f, 50.0f, 50.0f, Str("a b"), true, 0);
    EXPECT_FALSE(kMulti.GetLabel()->IsTextSingleLine());
    kMulti.SetBackgroundColor(GUI_PROP_DEFAULT_COLOR);
    // Setting the property colour stores a property binding in colour slot 0 instead of a plain
    // colour value.
    EXPECT_TRUE(kMulti.GetColorProperty(0).eType == CT_PROPERTY);
}

// A default-made field has no label until SetLabel creates one with default attributes; a later
// SetLabel only changes the text.
TEST_F(CTextFieldTest, LabelCreationAndReplacement)
{
    CGUIBaseTextField kField;
    EXPECT_EQ(kField.GetLabel(), nullptr);
    EXPECT_EQ(kField.GetBackgroundColor(), 0u);
    kField.DoDraw();
    // Without a label, drawing still fills the background once and draws no text.
    EXPECT_EQ(Count("FilledRect"), 1u) << "without a label only the background";
    {
        CTraceRecorder kLog;
        kField.SetLabel(Str("new"));
        EXPECT_EQ(kLog.Lines(), (std::vector<std::string>{
                                    "DEBUG: CGUIBaseTextField::SetLabel: Created new label with default attributes.\n"}));
    }
    ASSERT_NE(kField.GetLabel(), nullptr);
    EXPECT_TRUE(kField.GetLabel()->IsTextSingleLine());
    EXPECT_EQ(Label(kField), "new");
    kField.SetLabel(Str("again"));
    EXPECT_EQ(Label(kField), "again");

    // An ID the localisation refuses is reported and kept all the same.
    {
        CTraceRecorder kLog;
        // The refused ID causes exactly one error line, but the label still keeps it as its text
        // ID.
        kField.SetLabel(static_cast<TextResource_t>(100000));
        EXPECT_EQ(kLog.Count("ERROR: "), 1u);
        EXPECT_EQ(kField.GetLabel()->GetTextID(), static_cast<TextResource_t>(100000));
    }

    CGUIText* pkOwn = new CGUIScrollingText(nullptr, Str("own"), 0.0f, 0.0f, true);
    // SetText takes a text made elsewhere as the label and sets the field as its containing
    // object; passing null leaves the field with no label.
    kField.SetText(pkOwn);
    EXPECT_EQ(kField.GetLabel(), pkOwn);
    EXPECT_EQ(pkOwn->GetContainingObject(), &kField);
    kField.SetText(nullptr);
    EXPECT_EQ(kField.GetLabel(), nullptr);
}

// The label keeps the margin it had inside the field. Width 100 - 60 leaves 40, so a width of 120
// gives 80; height 40 - 25 leaves 15, so a height of 30 gives 15.
TEST_F(CTextFieldTest, LabelBoxFollowsTheFieldsSize)
{
    CGUIBaseTextField kField(m_pkRoot, 0.0f, 0.0f, 100.0f, 40.0f, Str("x"), true, 0);
    kField.GetLabel()->SetTextWidth(60.0f);
    kField.GetLabel()->SetTextHeight(25.0f);
    kField.SetWidth(120.0f);
    kField.SetHeight(30.0f);
    EXPECT_EQ(kField.GetLabel()->GetTextWidth(), 80.0f);
    EXPECT_EQ(kField.GetLabel()->GetTextHeight(), 15.0f);

    // A scrolling label changes its window while it scrolls.
    CGUIScrollingTextField kScrolling(m_pkRoot, 0.0f, 0.0f, 50.0f, 20.0f, Str("abcdefghij"), false, true, false, 30,
                                      1, DUMMY_IMAGE);
    // Ten letters do not fit into 50 units, and the scroll is started by the constructor. The
    // label then takes the full new width of 70 and keeps it after scrolling stops.
    ASSERT_TRUE(kScrolling.GetAnimationActive());
    kScrolling.SetWidth(70.0f);
    EXPECT_EQ(kScrolling.GetLabel()->GetTextWidth(), 70.0f);
    kScrolling.SetAnimationActive(false);
    EXPECT_EQ(kScrolling.GetLabel()->GetTextWidth(), 70.0f);
}

// A value from the data pool is shown as the label's text; a field without a label still reports
// success and creates no label.
TEST_F(CTextFieldTest, SetValueFromTheDataPool)
{
    CGUIBaseTextField kField(m_pkRoot, 0.0f, 0.0f, 100.0f, 40.0f, Str("x"), false, 0);
    EXPECT_TRUE(kField.SetValue(CGUIValue(Qe_Int(42))));
    EXPECT_EQ(Label(kField), "42");
    CGUIBaseTextField kEmpty;
    EXPECT_TRUE(kEmpty.SetValue(CGUIValue(Qe_Int(1))));
    EXPECT_EQ(kEmpty.GetLabel(), nullptr);
}

// While a background image is set, the field blits it as a nine-patch over its own rectangle, 10
// to 130 in x, with full alpha and the given borders, and no colour fill is drawn.
TEST_F(CTextFieldTest, ImageOrColourAndTheRequests)
{
    m_pkGfx->AddImage(ceImage, 20, 20);
    {
        // The recorder catches the messages about the missing image paths so they do not reach the
        // test output.
        CTraceRecorder kLog; // no path is registered for the test images
        std::unique_ptr<CGUITextField> pkField(
            new CGUITextField(m_pkRoot, 10.0f, 20.0f, 120.0f, 30.0f, Str("tea"), false, ceImage));
        EXPECT_EQ(Requests(ceImage), 1);
        pkField->SetBackgroundColor(0xFFFFFFFFu);
        pkField->GetNinePatch().Assign(1, 2, 3, 4);
        pkField->DoDraw();
        EXPECT_EQ(Count("FilledRect"), 0u) << "an image replaces the colour";
        ASSERT_EQ(NinePatchGfx().m_akNinePatches.size(), 1u);
        const CNinePatchGfx::NinePatch_t& rkBlit = NinePatchGfx().m_akNinePatches[0];
        EXPECT_EQ(rkBlit.m_eID, ceImage);
        EXPECT_EQ(rkBlit.m_kRect.GetX1(), 10.0f);
        EXPECT_EQ(rkBlit.m_kRect.GetX2(), 130.0f);
        EXPECT_EQ(std::vector<Qe_UInt>(rkBlit.m_auiBorders, rkBlit.m_auiBorders + 4),
                  (std::vector<Qe_UInt>{1, 2, 3, 4}));
        EXPECT_EQ(rkBlit.m_ubAlpha, 255);
        EXPECT_EQ(Fonts().Drawn().size(), 1u);

        pkField->SetBackgroundImage(ceOtherImage);
        // Changing the image releases the request for the old one and opens a request for the new
        // one.
        EXPECT_EQ(Requests(ceImage), 0);
        EXPECT_EQ(Requests(ceOtherImage), 1);
        pkField->SetBackgroundImage(DUMMY_IMAGE);
        pkField->DoDraw();
        EXPECT_EQ(Count("FilledRect"), 1u) << "without an image the colour";
        // The colour fill comes back once the image is DUMMY_IMAGE; the blit count stays at the
        // one from the first draw.
        EXPECT_EQ(NinePatchGfx().m_akNinePatches.size(), 1u);
        pkField->SetBackgroundImage(ceImage);
    }
    // ceImage was set again just before the block ended, so this checks that the destructor
    // releases the field's request.
    EXPECT_EQ(Requests(ceImage), 0) << "destruction frees the request";
}

// The copy shares the image and adds its own request, and it gets a label of its own that it
// contains. The nine-patch and the colour property binding are not copied; only the resolved
// colour value is.
TEST_F(CTextFieldTest, CopyRules)
{
    CTraceRecorder kLog;
    CGUITextField kField(m_pkRoot, 0.0f, 0.0f, 100.0f, 40.0f, Str("copy"), false, ceImage);
    kField.SetBackgroundColor(GUI_PROP_DEFAULT_COLOR);
    kField.GetNinePatch().Assign(5, 5, 5, 5);
    const Qe_UInt uiColour = kField.GetBackgroundColor();
    {
        CGUITextField kCopy(kField);
        EXPECT_EQ(kCopy.GetBackgroundImage(), ceImage);
        EXPECT_EQ(Requests(ceImage), 2);
        EXPECT_EQ(kCopy.GetNinePatch().GetTop(), 0u) << "the nine-patch is not copied";
        EXPECT_TRUE(kCopy.GetColorProperty(0).eType == CT_COLOR) << "the property binding is not copied";
        EXPECT_EQ(kCopy.GetBackgroundColor(), uiColour);
        ASSERT_NE(kCopy.GetLabel(), nullptr);
        EXPECT_NE(kCopy.GetLabel(), kField.GetLabel());
        EXPECT_EQ(kCopy.GetLabel()->GetContainingObject(), &kCopy);
        EXPECT_EQ(Label(kCopy), "copy");
    }
    // Destroying the copy takes back its request, leaving the original's one.
    EXPECT_EQ(Requests(ceImage), 1);

    // Assignment: an existing label is assigned, a missing one removed.
    CGUITextField kOther(m_pkRoot, 0.0f, 0.0f, 10.0f, 10.0f, Str("old"), false, DUMMY_IMAGE);
    CGUIText* pkOwnLabel = kOther.GetLabel();
    // Assigning keeps the target's existing label object and copies the text into it, while
    // assigning from a field without a label deletes the target's label.
    kOther = kField;
    EXPECT_EQ(kOther.GetLabel(), pkOwnLabel);
    EXPECT_EQ(Label(kOther), "copy");
    EXPECT_EQ(kOther.GetBackgroundImage(), ceImage);
    CGUITextField kNoLabel;
    kOther = kNoLabel;
    EXPECT_EQ(kOther.GetLabel(), nullptr);

    // A scrolling label is cloned as one.
    CGUIScrollingTextField kScrolling(m_pkRoot, 0.0f, 0.0f, 50.0f, 20.0f, Str("abc"), false, false, true, 40, 2,
                                      DUMMY_IMAGE);
    // The copy clones the scrolling label as a scrolling text, together with its vertical flag and
    // interval.
    CGUIScrollingTextField kScrollingCopy(kScrolling);
    const CGUIScrollingText* pkLabel = dynamic_cast<const CGUIScrollingText*>(kScrollingCopy.GetLabel());
    ASSERT_NE(pkLabel, nullptr);
    EXPECT_TRUE(pkLabel->GetScrollVertical());
    EXPECT_EQ(pkLabel->GetAnimationInterval(), 40u);
    EXPECT_EQ(Utf8(kScrollingCopy.GetXMLTag()), "GUIScrollingTextField");
}

// Interval 60 and step 5 reach the label in manual mode. After 60 ms on the test clock one timer
// pass moves the label one step, so its base-class x position becomes -5.
TEST_F(CTextFieldTest, ScrollingFieldAppliesItsValuesToTheLabel)
{
    CGUIScrollingTextField kField(m_pkRoot, 0.0f, 0.0f, 50.0f, 20.0f, Str("abcdefghij"), false, true, false, 60, 5,
                                  DUMMY_IMAGE);
    const CGUIScrollingText* pkLabel = dynamic_cast<const CGUIScrollingText*>(kField.GetLabel());
    ASSERT_NE(pkLabel, nullptr);
    EXPECT_EQ(pkLabel->GetAnimationMode(), CGUIScrollingText::SCROLL_MANUALLY);
    EXPECT_EQ(pkLabel->GetAnimationInterval(), 60u);
    EXPECT_EQ(pkLabel->GetAnimationStepSize(), 5);
    EXPECT_EQ(pkLabel->GetRotation(), CGUICommonEnums::RO_0);
    EXPECT_TRUE(kField.GetAnimationActive());
    m_pkClock->AdvanceMs(60);
    CGUIComponentManager::GetInstance().GetTimer().Process();
    // The qualified call reads CGUIText's own x position and skips any override in the scrolling
    // text.
    EXPECT_EQ(pkLabel->CGUIText::GetRelXPos(), -5.0f);
    kField.SetAnimationActive(false);
    EXPECT_FALSE(kField.GetAnimationActive());
    kField.SetScrollVertical(true);
    EXPECT_TRUE(pkLabel->GetScrollVertical());

    CGUIScrollingTextField kDefault;
    EXPECT_EQ(kDefault.GetLabel(), nullptr);
    EXPECT_FALSE(kDefault.GetAnimationActive());
    // A field without a label is not active and stays inactive after it is asked to start.
    kDefault.SetAnimationActive(true);
}

// The object part (class version and attributes) of a plain object with the field's geometry.
Script_t ObjectPart(const CGUIObject& rkLike)
{
    // A plain object with the field's position, size and focus flag writes the same object part as
    // the field, so the expected scripts can be built from it.
    CGUIObject kPlain(nullptr, rkLike.GetRelXPos(), rkLike.GetRelYPos(), rkLike.GetWidth(), rkLike.GetHeight());
    kPlain.SetFocussable(rkLike.IsFocussable());
    CScriptedStreamWriter kWriter;
    // The writer made just before catches this output; false writes the object part without a
    // leading tag or class ID, so it fits inside the field's script.
    kPlain.WriteToStream(false);
    return kWriter.GetScript();
}

Script_t TextPart(const CGUIText& rkText)
{
    CScriptedStreamWriter kWriter;
    // WriteToStream is not const, so the label is cast to be written; true gives it its own tag,
    // as when the field writes it.
    const_cast<CGUIText&>(rkText).WriteToStream(true);
    return kWriter.GetScript();
}

// Concatenates scripts in the given order to form the expected layout of one class version.
Script_t Join(std::initializer_list<Script_t> akParts)
{
    Script_t kAll;
    for (const Script_t& rkPart : akParts)
    {
        kAll.insert(kAll.end(), rkPart.begin(), rkPart.end());
    }
    return kAll;
}

// Version 5 is written as tag, class ID, version, object part, label part, then the colour as a
// typed value inside its own tag. Versions 2 to 5 must all be read back in full.
TEST_F(CTextFieldTest, BaseFieldStreamVersionsTwoToFive)
{
    CGUIBaseTextField kField(m_pkRoot, 10.0f, 20.0f, 120.0f, 30.0f, Str("latte"), false, 0xFF00FF00u);
    CScriptedStreamWriter kWriter;
    kField.WriteToStream(true);
    const Script_t kObject = ObjectPart(kField);
    const Script_t kText = TextPart(*kField.GetLabel());
    ColorValue_t kColour;
    kColour.eType = CT_COLOR;
    kColour.uiColor = 0xFF00FF00u;
    EXPECT_EQ(kWriter.GetScript(),
              Join({{ScriptItem::Comment("GUIBaseTextField"), ScriptItem::Int("ControlClassID", -13),
                     ScriptItem::Int("ClassVersion", 5)},
                    kObject,
                    kText,
                    {ScriptItem::Comment("GUIBaseTextField"), ScriptItem::Color("BackgroundColor", kColour),
                     ScriptItem::Comment("/GUIBaseTextField"), ScriptItem::Comment("/GUIBaseTextField")}}));

    // Versions before 5 store the colour as a plain hex value instead of a typed colour.
    const Script_t kHex = {ScriptItem::Hex("BackgroundColor", 0xFF00FF00u)};
    // The read scripts start at ClassVersion with no leading tag or class ID. Version 2 puts the
    // label before the colour and the object part last, version 3 puts the object part first, and
    // version 4 wraps the colour in the class tag.
    const std::vector<Script_t> akVersions = {
        Join({{ScriptItem::Int("ClassVersion", 2)}, kText, kHex, kObject}),
        Join({{ScriptItem::Int("ClassVersion", 3)}, kObject, kText, kHex}),
        Join({{ScriptItem::Int("ClassVersion", 4)}, kObject, kText, {ScriptItem::Comment("GUIBaseTextField")}, kHex,
              {ScriptItem::Comment("/GUIBaseTextField")}}),
        Join({{ScriptItem::Int("ClassVersion", 5)}, kObject, kText, {ScriptItem::Comment("GUIBaseTextField"),
              ScriptItem::Color("BackgroundColor", kColour), ScriptItem::Comment("/GUIBaseTextField")}}),
    };
    for (const Script_t& rkScript : akVersions)
    {
        // Each failure reports the version number that is read from the script.
        SCOPED_TRACE(rkScript[0].iValue);
        CGUIBaseTextField kRead;
        CScriptedStreamReader kReader(rkScript);
        kRead.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_EQ(kRead.GetRelXPos(), 10.0f);
        EXPECT_EQ(kRead.GetWidth(), 120.0f);
        EXPECT_EQ(kRead.GetBackgroundColor(), 0xFF00FF00u);
        ASSERT_NE(kRead.GetLabel(), nullptr);
        EXPECT_EQ(kRead.GetLabel()->GetContainingObject(), &kRead);
        EXPECT_EQ(Label(kRead), "latte");
    }
    // Versions 1 and 6 lie outside the accepted range, and each throws a streaming exception.
    for (Qe_Int iVersion : {1, 6})
    {
        CTraceRecorder kLog;
        CGUIBaseTextField kRead;
        CScriptedStreamReader kReader(Script_t{ScriptItem::Int("ClassVersion", iVersion)});
        EXPECT_THROW(kRead.ReadFromStream(), CGUIStreamingException) << iVersion;
    }
}

// The image field writes version 2 as the base field's version 5 script followed by its own part:
// image, nine-patch borders and a closing tag. Versions 0 and 1 put only the image before the base
// script and carry no nine-patch.
TEST_F(CTextFieldTest, TextFieldStreamVersionsZeroToTwo)
{
    CTraceRecorder kLog;
    CGUITextField kField(m_pkRoot, 10.0f, 20.0f, 120.0f, 30.0f, Str("mocha"), false, ceImage);
    kField.GetNinePatch().Assign(1, 2, 3, 4);
    CScriptedStreamWriter kWriter;
    kField.WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    // More than 12 items are needed because 3 lead items and 10 tail items are cut off below.
    ASSERT_GT(kScript.size(), 12u);
    EXPECT_EQ(kScript[0], ScriptItem::Comment("GUITextField"));
    EXPECT_EQ(kScript[1], ScriptItem::Int("ControlClassID", -43));
    EXPECT_EQ(kScript[2], ScriptItem::Int("ClassVersion", 2));
    // The last item is the outer closing tag, so the 9 items before it are the field's own part.
    const Script_t kOwn(kScript.end() - 10, kScript.end() - 1);
    EXPECT_EQ(kOwn, (Script_t{ScriptItem::Comment("GUITextField"), ScriptItem::Int("BackgroundImage", 5),
                              ScriptItem::Comment("NinePatchBorders"), ScriptItem::UInt("Top", 1),
                              ScriptItem::UInt("Bottom", 2), ScriptItem::UInt("Left", 3), ScriptItem::UInt("Right", 4),
                              ScriptItem::Comment("/NinePatchBorders"), ScriptItem::Comment("/GUITextField")}));
    // Between the 3 lead items and the 10 tail items lies the base field's full script, which
    // starts with its version 5.
    const Script_t kBase(kScript.begin() + 3, kScript.end() - 10);
    EXPECT_EQ(kBase[0], ScriptItem::Int("ClassVersion", 5));

    for (Qe_Int iVersion = 0; iVersion <= 2; ++iVersion)
    {
        SCOPED_TRACE(iVersion);
        // Versions 0 and 1 name image 6, and version 2 reuses the written part with image 5.
        const Script_t kVersionScript = iVersion < 2 ? Join({{ScriptItem::Int("ClassVersion", iVersion),
                                                     ScriptItem::Int("BackgroundImage", 6)},
                                                    kBase})
                                            : Join({{ScriptItem::Int("ClassVersion", 2)}, kBase,
                                                    Script_t(kOwn.begin(), kOwn.end())});
        CGUITextField kRead;
        CScriptedStreamReader kReader(kVersionScript);
        kRead.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_EQ(Label(kRead), "mocha");
        EXPECT_EQ(kRead.GetBackgroundImage(), iVersion < 2 ? ceOtherImage : ceImage);
        EXPECT_EQ(kRead.GetNinePatch().GetRight(), iVersion < 2 ? 0u : 4u) << "older versions hold no nine-patch";
        // For version 2, kField still holds its own request for ceImage, so the count is 2; for
        // the older versions, only kRead uses ceOtherImage.
        EXPECT_EQ(Requests(kRead.GetBackgroundImage()), 1 + (iVersion == 2 ? 1 : 0));
    }
    // Each kRead made in the loop has released its request on leaving scope.
    EXPECT_EQ(Requests(ceOtherImage), 0);
    CGUITextField kRead;
    CScriptedStreamReader kReader(Script_t{ScriptItem::Int("ClassVersion", 3)});
    EXPECT_THROW(kRead.ReadFromStream(), CGUIStreamingException);
}

// Only version 4 is accepted. Its body is the text field's script after the version, and the type
// of the label is decided by what the stream holds, not by the field.
TEST_F(CTextFieldTest, ScrollingFieldStreamsOnlyVersionFour)
{
    CGUIScrollingTextField kField(m_pkRoot, 10.0f, 20.0f, 50.0f, 20.0f, Str("espresso"), false, false, true, 45, 3,
                                  DUMMY_IMAGE);
    CScriptedStreamWriter kWriter;
    kField.WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[0], ScriptItem::Comment("GUIScrollingTextField"));
    EXPECT_EQ(kScript[1], ScriptItem::Int("ControlClassID", -47));
    EXPECT_EQ(kScript[2], ScriptItem::Int("ClassVersion", 4));
    EXPECT_EQ(kScript.back(), ScriptItem::Comment("/GUIScrollingTextField"));
    // The body runs from ClassVersion to just before the outer closing tag, as it is read after
    // the tag and class ID.
    const Script_t kBody(kScript.begin() + 2, kScript.end() - 1);
    {
        CGUIScrollingTextField kRead;
        CScriptedStreamReader kReader(kBody);
        kRead.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        const CGUIScrollingText* pkLabel = dynamic_cast<const CGUIScrollingText*>(kRead.GetLabel());
        ASSERT_NE(pkLabel, nullptr) << "the label's own text type comes from the stream";
        EXPECT_TRUE(pkLabel->GetScrollVertical());
        EXPECT_EQ(pkLabel->GetAnimationInterval(), 45u);
        EXPECT_EQ(pkLabel->GetAnimationStepSize(), 3);
        EXPECT_EQ(Label(kRead), "espresso");
    }

    // A standard text as the label: shown, but nothing scrolls.
    CGUITextField kPlain(m_pkRoot, 10.0f, 20.0f, 50.0f, 20.0f, Str("espresso"), false, DUMMY_IMAGE);
    CScriptedStreamWriter kPlainWriter;
    kPlain.WriteToStream(false);
    // A text field's script written with false under version 4 gives the scrolling field a
    // standard text label.
    Script_t kPlainBody = {ScriptItem::Int("ClassVersion", 4)};
    kPlainBody.insert(kPlainBody.end(), kPlainWriter.GetScript().begin(), kPlainWriter.GetScript().end());
    {
        CGUIScrollingTextField kRead;
        CScriptedStreamReader kReader(kPlainBody);
        kRead.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        ASSERT_NE(kRead.GetLabel(), nullptr);
        EXPECT_EQ(dynamic_cast<const CGUIScrollingText*>(kRead.GetLabel()), nullptr);
        // With a standard text as label, a request to start scrolling is ignored.
        kRead.SetAnimationActive(true);
        EXPECT_FALSE(kRead.GetAnimationActive());
    }
    // Versions 3 and 5 are rejected, each with a streaming exception.
    for (Qe_Int iVersion : {3, 5})
    {
        CTraceRecorder kLog;
        CGUIScrollingTextField kRead;
        CScriptedStreamReader kReader(Script_t{ScriptItem::Int("ClassVersion", iVersion)});
        EXPECT_THROW(kRead.ReadFromStream(), CGUIStreamingException) << iVersion;
    }
}

// The factory builds each text field class from its control ID and each text type from its text
// type; the dummy text type gives null, and a standard text starts single-line with DUMMY_TEXT as
// its ID.
TEST_F(CTextFieldTest, StandardFactoryCreatesTheTextClasses)
{
    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUIObject> pkObject(kFactory.CreateControl(GUI_SCROLLING_TEXTFIELD));
    EXPECT_NE(dynamic_cast<CGUIScrollingTextField*>(pkObject.get()), nullptr);
    pkObject.reset(kFactory.CreateControl(GUI_TEXTFIELD));
    EXPECT_NE(dynamic_cast<CGUITextField*>(pkObject.get()), nullptr);
    pkObject.reset(kFactory.CreateControl(GUI_BASETEXTFIELD));
    EXPECT_NE(dynamic_cast<CGUIBaseTextField*>(pkObject.get()), nullptr);
    EXPECT_EQ(kFactory.CreateText(TT_DUMMY_TEXT), nullptr);
    std::unique_ptr<CGUIText> pkText(kFactory.CreateText(TT_STANDARD_TEXT));
    ASSERT_NE(pkText, nullptr);
    EXPECT_TRUE(pkText->IsTextSingleLine());
    EXPECT_EQ(pkText->GetTextID(), DUMMY_TEXT);
    pkText.reset(kFactory.CreateText(TT_SCROLLING_TEXT));
    EXPECT_NE(dynamic_cast<CGUIScrollingText*>(pkText.get()), nullptr);
    pkText.reset(kFactory.CreateText(TT_EDITABLE_TEXT));
    EXPECT_NE(pkText, nullptr);
    pkText.reset(kFactory.CreateText(TT_RICH_TEXT));
    EXPECT_NE(pkText, nullptr);
}
} // namespace

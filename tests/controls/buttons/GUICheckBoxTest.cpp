/*
 * Tests the base check box and the image check box against a control fixture that records drawing
 * calls, events and image requests. The base check box tests cover icon and label placement for
 * each layout, a click that toggles the box, notifies observers and queues its command, reading
 * values with SetValue, drawing, and copying. The image check box tests cover choosing among ten
 * state images, counting image requests across copies and standard images, and placing the image.
 * The streaming tests build scripted item lists for each class version. A scripted reader or
 * writer is constructed before each ReadFromStream or WriteToStream call, and the object reads
 * from or writes to it without being passed it.
 */
#include "tests/controls/ControlFixture.h"
#include "tests/controls/StreamedTestCommand.h"
#include "tests/core/ScriptedStream.h"

#include "controls/buttons/GUICheckBox.h"
#include "base/GUIException.h"
#include "core/GUIObserver.h"
#include "controls/text/GUIText.h"
#include "core/GUIValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace controltest;

namespace
{

// Records value notifications (selection observers and data-pool publication alike).
class CValueRecorder : public CGUIObserver
{
public:
    // Appends the value and its sender to two parallel vectors, so index i of both belongs to the
    // same notification; the two unsigned arguments are ignored.
    void OnNotification(const CGUIValue& kValue, const CGUIObject* pkObject, Qe_UInt, Qe_UInt) override
    {
        m_akValues.push_back(kValue);
        m_apkObjects.push_back(pkObject);
    }
    std::vector<CGUIValue> m_akValues;
    std::vector<const CGUIObject*> m_apkObjects;
};

// Takes the first argument of every recorded BlitImgExtImpl call as the image ID; the set keeps
// each image once however often it was blitted.
std::set<Qe_Int> BlitImages(const CRecordingGfxWrap& rkGfx)
{
    std::set<Qe_Int> kImages;
    for (const CRecordingGfxWrap::Call_t& rkCall : rkGfx.CallsNamed("BlitImgExtImpl"))
    {
        kImages.insert(static_cast<Qe_Int>(rkCall.m_avArgs[0]));
    }
    return kImages;
}

// Flattens a rectangle into x1, y1, x2, y2 so one EXPECT_EQ compares all four corners and prints
// them on failure.
std::vector<Qe_Value> RectOf(const CGUIRect& k)
{
    return {k.GetX1(), k.GetY1(), k.GetX2(), k.GetY2()};
}

using CGUIBaseCheckBoxTest = CControlFixture;

TEST_F(CGUIBaseCheckBoxTest, EveryLayoutPlacesIconAndLabel)
{
    // One layout case: box size, icon rectangle handed in, expected icon corners, and expected
    // label x and width.
    struct Case_t
    {
        const char* pcName;
        CGUIBaseCheckBox::CheckBoxLayout_t eLayout;
        Qe_Value vW, vH;
        CGUIRect kIconIn;
        std::vector<Qe_Value> avIcon;
        Qe_Value vLabelX, vLabelW;
    };
    // The label starts at (3, 4), 30 x 10.
    const Case_t akCases[] = {
        {"left autoscale", CGUIBaseCheckBox::ICON_LEFT_AUTOSCALE, 100, 20, CGUIRect(), {0, 0, 20, 20}, 25, 75},
        {"right autoscale", CGUIBaseCheckBox::ICON_RIGHT_AUTOSCALE, 100, 20, CGUIRect(), {80, 0, 100, 20}, 0, 75},
        {"left autoscale, tall", CGUIBaseCheckBox::ICON_LEFT_AUTOSCALE, 20, 60, CGUIRect(), {0, 0, 20, 20}, 25, -5},
        {"left centred", CGUIBaseCheckBox::ICON_LEFT_CENTERED, 100, 40, CGUIRect(7, 7, 23, 23), {0, 12, 16, 28},
         21, 79},
        {"right centred", CGUIBaseCheckBox::ICON_RIGHT_CENTERED, 100, 40, CGUIRect(7, 7, 23, 23),
         {84, 12, 100, 28}, 0, 79},
        {"manual", CGUIBaseCheckBox::MANUAL_LAYOUT, 100, 40, CGUIRect(7, 8, 23, 30), {7, 8, 23, 30}, 3, 30},
        {"fill", CGUIBaseCheckBox::ICON_FILL_OBJECT, 100, 40, CGUIRect(7, 8, 23, 30), {0, 0, 100, 40}, 3, 30},
    };
    // Worked example, left autoscale at 100 x 20: the icon is the 20 x 20 square at the left and
    // the label starts 5 further on at 25, width 100 - 25 = 75. The tall 20 x 60 box also gets a
    // 20 x 20 icon, and its label width comes out as 20 - 25 = -5, which is not clamped. Centred
    // layouts keep the 16 x 16 given icon size and centre it vertically: (40 - 16) / 2 = 12.
    for (const Case_t& rkCase : akCases)
    {
        CGUIBaseCheckBox kBox(nullptr, 0, 0, rkCase.vW, rkCase.vH);
        // With no label set yet, the label rectangle is all zeros whatever icon is passed.
        EXPECT_EQ(RectOf(kBox.CalculateLabelRect(CGUIRect())), (std::vector<Qe_Value>{0, 0, 0, 0}));
        kBox.SetLabel(Qe_String("Label"));
        kBox.GetLabel()->SetRelXPos(3);
        kBox.GetLabel()->SetRelYPos(4);
        kBox.GetLabel()->SetTextWidth(30);
        kBox.GetLabel()->SetTextHeight(10);
        kBox.SetCheckBoxLayout(rkCase.eLayout);
        kBox.SetIconRect(rkCase.kIconIn);
        const CGUIRect kIcon = kBox.CalculateIconRect();
        EXPECT_EQ(RectOf(kIcon), rkCase.avIcon) << rkCase.pcName;
        // CalculateIconRect also stores its result, since GetIconRect returns the same corners
        // afterwards.
        EXPECT_EQ(RectOf(kBox.GetIconRect()), rkCase.avIcon) << rkCase.pcName;
        // In the right layouts the label starts at 0 and ends 5 before the icon, for example 84 -
        // 5 = 79. In manual and fill layouts the label keeps its own x 3 and width 30.
        const CGUIRect kLabel = kBox.CalculateLabelRect(kIcon);
        EXPECT_EQ(kLabel.GetX1(), rkCase.vLabelX) << rkCase.pcName;
        EXPECT_EQ(kLabel.GetWidth(), rkCase.vLabelW) << rkCase.pcName;
        // Only x and width depend on the layout; y 4 and height 10 come from the label in every
        // case.
        EXPECT_EQ(kLabel.GetY1(), 4.0f) << rkCase.pcName;
        EXPECT_EQ(kLabel.GetHeight(), 10.0f) << rkCase.pcName;
    }
}

TEST_F(CGUIBaseCheckBoxTest, AClickTogglesNotifiesPublishesAndQueuesTheCommand)
{
    std::vector<std::string> akRuns;
    CGUIBaseCheckBox* pkBox = new CGUIBaseCheckBox(&Dialog(), 100, 100, 100, 20);
    pkBox->SetCommand(CGUICommandPtr(new CRecordingCommand(akRuns)));
    CValueRecorder kSelection;
    CValueRecorder kPool;
    pkBox->AddSelectionObserver(&kSelection);
    pkBox->AddValueObserver(&kPool);
    Settle();

    // (110, 110) lies inside the box at (100, 100), 100 x 20.
    Click(110, 110);
    EXPECT_TRUE(pkBox->IsSelected());
    // Both observer lists get exactly one notification per click: the selection observer gets a
    // boolean true with the box as sender, and the value observer gets true as well.
    ASSERT_EQ(kSelection.m_akValues.size(), 1u);
    EXPECT_EQ(kSelection.m_akValues[0].GetType(), CGUIValue::QE_BOOL);
    EXPECT_TRUE(kSelection.m_akValues[0].ToBool());
    EXPECT_EQ(kSelection.m_apkObjects[0], pkBox);
    ASSERT_EQ(kPool.m_akValues.size(), 1u);
    EXPECT_TRUE(kPool.m_akValues[0].ToBool());
    // The command runs in the command phase, and the click went on to the container.
    EXPECT_TRUE(akRuns.empty());
    RunCommandPhase();
    EXPECT_EQ(akRuns.size(), 1u);
    const std::vector<std::string> akEvents = m_kEvents.Events();
    // The dialog's own click handler is seen in the fixture's event log as "D.DoClick".
    EXPECT_NE(std::find(akEvents.begin(), akEvents.end(), "D.DoClick"), akEvents.end());

    // A second click clears the flag and notifies false.
    Click(110, 110);
    EXPECT_FALSE(pkBox->IsSelected());
    ASSERT_EQ(kSelection.m_akValues.size(), 2u);
    EXPECT_FALSE(kSelection.m_akValues[1].ToBool());

    // The current value changes nothing.
    pkBox->SetSelected(false);
    // Setting the flag to its current value sends nothing to either observer.
    EXPECT_EQ(kSelection.m_akValues.size(), 2u);
    EXPECT_EQ(kPool.m_akValues.size(), 2u);
    // The box is created under the dialog and not deleted here, so the observers are removed
    // before the stack recorders go out of scope.
    pkBox->RemoveSelectionObserver(&kSelection);
    pkBox->RemoveValueObserver(&kPool);
}

TEST_F(CGUIBaseCheckBoxTest, SetValueReadsOnlyNumbersAndTheTextTrueAndPassesTheValueOn)
{
    CGUIBaseCheckBox kBox(nullptr, 0, 0, 100, 20);
    CValueRecorder kPool;
    kBox.AddValueObserver(&kPool);
    // The text "1" is accepted (true is returned) but does not select the box.
    EXPECT_TRUE(kBox.SetValue(CGUIValue("1")));
    EXPECT_FALSE(kBox.IsSelected());
    // Only the given value: the flag did not change.
    ASSERT_EQ(kPool.m_akValues.size(), 1u);
    EXPECT_EQ(kPool.m_akValues[0].GetType(), CGUIValue::QE_STRING);

    // An integer 1 selects the box, so the value observer gets two notifications: the new boolean
    // state, then the integer as passed.
    EXPECT_TRUE(kBox.SetValue(CGUIValue(static_cast<Qe_Int>(1))));
    EXPECT_TRUE(kBox.IsSelected());
    // The new state as a boolean, then the given value.
    ASSERT_EQ(kPool.m_akValues.size(), 3u);
    EXPECT_EQ(kPool.m_akValues[1].GetType(), CGUIValue::QE_BOOL);
    EXPECT_EQ(kPool.m_akValues[2].GetType(), CGUIValue::QE_INT);
    // The text "true" is also read as selected.
    EXPECT_TRUE(kBox.SetValue(CGUIValue("true")) && kBox.IsSelected());
    // An integer 0 clears the flag again.
    EXPECT_TRUE(kBox.SetValue(CGUIValue(static_cast<Qe_Int>(0))));
    EXPECT_FALSE(kBox.IsSelected());
    kBox.RemoveValueObserver(&kPool);
}

TEST_F(CGUIBaseCheckBoxTest, TheBoxTakesTheStateColourAndTheCheckMarkOnlyWhenSelected)
{
    CGUIBaseCheckBox* pkBox = new CGUIBaseCheckBox(&Dialog(), 100, 100, 100, 20);
    Settle();
    Draw(*pkBox);
    // Unselected, two filled rectangles are drawn: the 20 x 20 box at the left (100..120) and the
    // same box inset by 2 pixels (102..118). No lines are drawn.
    std::vector<CRecordingGfxWrap::Call_t> akRects = Gfx().CallsNamed("FilledRect");
    ASSERT_EQ(akRects.size(), 2u);
    EXPECT_EQ(akRects[0].m_avArgs, (std::vector<Qe_Value>{100, 100, 120, 120}));
    EXPECT_EQ(akRects[1].m_avArgs, (std::vector<Qe_Value>{102, 102, 118, 118}));
    EXPECT_TRUE(Gfx().CallsNamed("Line").empty());

    pkBox->SetSelected(true);
    Draw(*pkBox);
    const std::vector<CRecordingGfxWrap::Call_t> akLines = Gfx().CallsNamed("Line");
    // Selected, four lines are drawn: two shadow segments, then the two segments of the mark.
    ASSERT_EQ(akLines.size(), 4u);
    // Shadow 2 pixels lower, then the mark: (104, 110) -> (107, 116) -> (116, 104).
    EXPECT_EQ(akLines[0].m_avArgs, (std::vector<Qe_Value>{104, 112, 107, 118}));
    EXPECT_EQ(akLines[2].m_avArgs, (std::vector<Qe_Value>{104, 110, 107, 116}));
    EXPECT_EQ(akLines[3].m_avArgs, (std::vector<Qe_Value>{107, 116, 116, 104}));
}

TEST_F(CGUIBaseCheckBoxTest, ACopyTakesLayoutIconRectangleAndFlagSilently)
{
    // The last constructor argument creates the box already selected.
    CGUIBaseCheckBox kBox(nullptr, 0, 0, 100, 40, true);
    kBox.SetCheckBoxLayout(CGUIBaseCheckBox::MANUAL_LAYOUT);
    kBox.SetIconRect(CGUIRect(1, 2, 3, 4));
    CGUIBaseCheckBox kCopy(kBox);
    EXPECT_TRUE(kCopy.IsSelected());
    EXPECT_EQ(kCopy.GetCheckBoxLayout(), CGUIBaseCheckBox::MANUAL_LAYOUT);
    EXPECT_EQ(RectOf(kCopy.GetIconRect()), (std::vector<Qe_Value>{1, 2, 3, 4}));
    CGUIBaseCheckBox kOther(nullptr, 0, 0, 10, 10);
    CValueRecorder kSelection;
    kOther.AddSelectionObserver(&kSelection);
    // Assignment takes over the selected flag without notifying kOther's selection observer.
    kOther = kBox;
    EXPECT_TRUE(kOther.IsSelected());
    EXPECT_TRUE(kSelection.m_akValues.empty());
    kOther.RemoveSelectionObserver(&kSelection);
}

class CGUICheckBoxTest : public CControlFixture
{
protected:
    // Request counts for image IDs -10 to -1 (the standard images), then 1 to 10 (the test
    // images): twenty entries, standard ones first.
    static std::vector<Qe_Int> CheckBoxRequests()
    {
        std::vector<Qe_Int> ai;
        for (Qe_Int i = -10; i <= -1; ++i)
        {
            ai.push_back(Requests(i));
        }
        for (Qe_Int i = 1; i <= 10; ++i)
        {
            ai.push_back(Requests(i));
        }
        return ai;
    }
    // Registers the ten negative IDs as std_cb1 to std_cb10 and the IDs 9 and 10 as "more" files,
    // each as a 20 x 20 image in the recording graphics.
    void RegisterMoreImages()
    {
        for (Qe_Int i = -10; i <= -1; ++i)
        {
            const ImageResource_t e = static_cast<ImageResource_t>(i);
            Resources().RegisterImageResource(Qe_String("std_cb") + Qe_String(-i) + ".png", e, false);
            Gfx().AddImage(e, 20, 20);
        }
        for (Qe_Int i = 9; i <= 10; ++i)
        {
            const ImageResource_t e = static_cast<ImageResource_t>(i);
            Resources().RegisterImageResource(Qe_String("more") + Qe_String(i) + ".png", e, false);
            Gfx().AddImage(e, 20, 20);
        }
    }
    // Selected: focussed 1, highlighted 2, pressed 3, normal 4, grayed 5; not selected 6 to 10.
    static void SetTestImages(CGUICheckBox& rkBox)
    {
        // The argument order is the one the comment above gives: five selected images, then five
        // not-selected ones.
        rkBox.SetImages(Img(1), Img(2), Img(3), Img(4), Img(5), Img(6), Img(7), Img(8), Img(9), Img(10));
    }
    static ImageResource_t Img(Qe_Int i) { return static_cast<ImageResource_t>(i); }
};

TEST_F(CGUICheckBoxTest, TheFirstMatchingStateChoosesAmongTheTenImages)
{
    RegisterMoreImages();
    CGUICheckBox* pkBox = new CGUICheckBox(&Dialog(), 100, 100, 100, 20);
    SetTestImages(*pkBox);
    CGUIObject* pkOther = new CGUIObject(&Dialog(), 500, 100, 10, 10);
    Settle();
    struct Case_t
    {
        const char* pcName;
        bool bPressed, bHighlighted, bGrayed, bFocussed;
        Qe_Int iSelected, iNotSelected;
    };
    const Case_t akCases[] = {
        {"normal", false, false, false, false, 4, 9},
        {"pressed", true, false, false, false, 3, 8},
        {"highlighted and focussed", false, true, false, true, 2, 7},
        {"focussed", false, false, false, true, 1, 6},
        {"grayed out", false, false, true, false, 5, 10},
    };
    // Every state case runs once with the box selected and once unselected, so all ten images are
    // reached.
    for (bool bSelected : {true, false})
    {
        pkBox->SetSelected(bSelected);
        for (const Case_t& rkCase : akCases)
        {
            // Each case starts from an ungrayed box; the grayed flag is set only after the event
            // objects.
            pkBox->SetGrayedOut(false);
            // When the box is not meant to hold a state, the other object takes it, so nothing
            // carries over from the previous case.
            Events().SetPressedObject(rkCase.bPressed ? pkBox : pkOther, true);
            Events().SetHighlightedObject(rkCase.bHighlighted ? pkBox : pkOther);
            Events().SetFocussedObject(rkCase.bFocussed ? static_cast<CGUIObject*>(pkBox) : pkOther);
            pkBox->SetGrayedOut(rkCase.bGrayed);
            // Highlighted wins over focussed (image 2, not 1). Example: pressed and unselected
            // gives image 8.
            EXPECT_EQ(pkBox->GetStateImage(pkBox->IsSelected()), Img(bSelected ? rkCase.iSelected : rkCase.iNotSelected))
                << rkCase.pcName << " " << bSelected;
        }
    }
}

TEST_F(CGUICheckBoxTest, EveryStoredImageHoldsOneRequestAndStandardImagesApplyWhenAsked)
{
    RegisterMoreImages();
    // Twenty zeros: no image of either kind requested.
    const std::vector<Qe_Int> kNone(20, 0);
    {
        CGUICheckBox kBox;
        // A default check box requests no image.
        EXPECT_EQ(CheckBoxRequests(), kNone);
        SetTestImages(kBox);
        std::vector<Qe_Int> kTest(20, 0);
        std::fill(kTest.begin() + 10, kTest.end(), 1);
        // Each of the ten test images is requested once, and the standard images are not
        // requested.
        EXPECT_EQ(CheckBoxRequests(), kTest);
        // The same ten IDs again leave every count as it was.
        SetTestImages(kBox);
        EXPECT_EQ(CheckBoxRequests(), kTest);
        CGUICheckBox kCopy(kBox);
        // Each copy holds its own request, so the copy raises every test count to 2 and the
        // assignment raises it to 3.
        std::fill(kTest.begin() + 10, kTest.end(), 2);
        EXPECT_EQ(CheckBoxRequests(), kTest);
        CGUICheckBox kAssigned;
        kAssigned = kCopy;
        std::fill(kTest.begin() + 10, kTest.end(), 3);
        EXPECT_EQ(CheckBoxRequests(), kTest);
    }
    // Leaving the scope destroys all three boxes, and every count drops back to zero.
    EXPECT_EQ(CheckBoxRequests(), kNone);

    // With the global standard-images property set, a new box requests each of the ten standard
    // images once.
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, true);
    {
        CGUICheckBox kBox(nullptr, 0, 0, 20, 20);
        std::vector<Qe_Int> kStandard(20, 0);
        std::fill(kStandard.begin(), kStandard.begin() + 10, 1);
        EXPECT_EQ(CheckBoxRequests(), kStandard);
        kBox.SetSelected(true);
        Draw(kBox);
        // A selected box in its normal state blits only the selected-normal standard image.
        EXPECT_EQ(BlitImages(Gfx()), std::set<Qe_Int>{IMG_STDCTRL_CHECKBOX_SELECTED_NORMAL});
        SetTestImages(kBox);
        // Setting its own images drops the request on the first standard ID, -10, to zero.
        EXPECT_EQ(CheckBoxRequests()[0], 0);
    }
    EXPECT_EQ(CheckBoxRequests(), kNone);
    // The global property is reset so later tests see the default again.
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, false);
}

TEST_F(CGUICheckBoxTest, TheImageFillsTheIconRectangleAndTheLabelSitsBesideIt)
{
    RegisterMoreImages();
    CGUICheckBox* pkBox = new CGUICheckBox(&Dialog(), 100, 100, 100, 20);
    SetTestImages(*pkBox);
    pkBox->SetLabel(Qe_String("On"));
    Settle();
    Draw(*pkBox);
    // The blit spans are measured from argument 5 as x and argument 7 as width, starting from
    // extreme values.
    Qe_Value vMinX = 1e9f, vMaxX = -1e9f;
    for (const CRecordingGfxWrap::Call_t& rkCall : Gfx().CallsNamed("BlitImgExtImpl"))
    {
        vMinX = std::min(vMinX, rkCall.m_avArgs[5]);
        vMaxX = std::max(vMaxX, rkCall.m_avArgs[5] + rkCall.m_avArgs[7]);
    }
    // The image covers exactly the 20-pixel icon at x 100..120, and the label sits at relative x
    // 25 with width 75, as in the left autoscale layout case.
    EXPECT_EQ(vMinX, 100.0f);
    EXPECT_EQ(vMaxX, 120.0f);
    EXPECT_EQ(pkBox->GetLabel()->GetRelXPos(), 25.0f);
    EXPECT_EQ(pkBox->GetLabel()->GetTextWidth(), 75.0f);
}

// ---------------------------------------------------------------------------------------------------------
// Streaming
// ---------------------------------------------------------------------------------------------------------

class CCheckBoxStreamTest : public CGUICheckBoxTest
{
protected:
    // The test command type is registered in the constructor, before any test in this fixture
    // streams one.
    CCheckBoxStreamTest() { CStreamedTestCommand::Register(); }

    // The items a plain object at (5, 6), 70 x 30, with handle 9 writes; they serve as the inner
    // object part of version 1.
    static Script_t ObjectPart()
    {
        CScriptedStreamWriter kWriter;
        CGUIObject kObject(nullptr, 5, 6, 70, 30, static_cast<ObjectHandle_t>(9));
        kObject.WriteToStream(false);
        return kWriter.GetScript();
    }
    // The same geometry written by a base button; versions 2 and later embed this part.
    static Script_t ButtonPart()
    {
        CScriptedStreamWriter kWriter;
        CGUIBaseButton kButton(nullptr, 5, 6, 70, 30, Qe_String(), CGUICommandPtr(), static_cast<ObjectHandle_t>(9));
        kButton.WriteToStream(false);
        return kWriter.GetScript();
    }
    // A versioned rectangle at (1, 2) sized 10 x 12; read back, its corners are 1, 2, 11, 14.
    static Script_t Rect()
    {
        return {ScriptItem::Int("ClassVersion", 1), ScriptItem::Float("X", 1), ScriptItem::Float("Y", 2),
                ScriptItem::Float("Width", 10), ScriptItem::Float("Height", 12)};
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
    // Version 1 has only the selected flag and an object part. Version 2 has its own fields, the
    // icon rectangle wrapped in IconRect comments, then the button part. Version 3 has the button
    // part first, then its own fields and a bare rectangle. Any other number, including the
    // rejected 0 and 5, gets the version 4 layout wrapped in GUIBaseCheckBox comments.
    static Script_t BaseVersion(Qe_Int iVersion)
    {
        const Script_t kHead = {ScriptItem::Int("ClassVersion", iVersion)};
        const Script_t kOwn = {ScriptItem::Bool("Selected", true),
                               ScriptItem::Int("CheckBoxLayout", CGUIBaseCheckBox::MANUAL_LAYOUT)};
        switch (iVersion)
        {
            case 1:
                return Cat({kHead, {ScriptItem::Bool("Selected", true)}, ObjectPart()});
            case 2:
                return Cat({kHead, kOwn, {ScriptItem::Comment("IconRect")}, Rect(), {ScriptItem::Comment("/IconRect")},
                            ButtonPart()});
            case 3:
                return Cat({kHead, ButtonPart(), kOwn, Rect()});
            default:
                return Cat({kHead, ButtonPart(), {ScriptItem::Comment("GUIBaseCheckBox")}, kOwn, Rect(),
                            {ScriptItem::Comment("/GUIBaseCheckBox")}});
        }
    }
    // Ten images with the given tags, in the given order, IDs 1 to 10.
    static Script_t Images(std::initializer_list<const char*> akTags)
    {
        Script_t k;
        Qe_Int i = 1;
        for (const char* pc : akTags)
        {
            k.push_back(ScriptItem::Int(pc, i++));
        }
        return k;
    }
};

TEST_F(CCheckBoxStreamTest, TheBaseCheckBoxReadsEveryAcceptedVersion)
{
    for (Qe_Int iVersion : {1, 2, 3, 4})
    {
        CScriptedStreamReader kReader(BaseVersion(iVersion));
        CGUIBaseCheckBox kBox(nullptr, 0, 0, 10, 10);
        // The label set here must be gone after reading, since the streamed button part carries an
        // empty label.
        kBox.SetLabel(Qe_String("old"));
        kBox.ReadFromStream();
        // AtEnd confirms the read consumed every scripted item, not merely enough of them.
        EXPECT_TRUE(kReader.AtEnd()) << iVersion;
        EXPECT_TRUE(kBox.IsSelected()) << iVersion;
        EXPECT_EQ(kBox.GetRelXPos(), 5.0f) << iVersion;
        EXPECT_EQ(kBox.GetLabel(), nullptr) << iVersion;
        if (iVersion > 1)
        {
            EXPECT_EQ(kBox.GetCheckBoxLayout(), CGUIBaseCheckBox::MANUAL_LAYOUT) << iVersion;
            EXPECT_EQ(RectOf(kBox.GetIconRect()), (std::vector<Qe_Value>{1, 2, 11, 14})) << iVersion;
        }
    }
    for (Qe_Int iVersion : {0, 5})
    {
        CScriptedStreamReader kReader(BaseVersion(iVersion));
        CGUIBaseCheckBox kBox;
        // Versions 0 and 5 are refused with a streaming exception.
        EXPECT_THROW(kBox.ReadFromStream(), CGUIStreamingException) << iVersion;
    }
}

TEST_F(CCheckBoxStreamTest, TheCheckBoxReadsEveryAcceptedVersion)
{
    RegisterMoreImages();
    for (Qe_Int iVersion : {0, 1, 2, 3})
    {
        Script_t kScript;
        // Versions 0 and 1 put the ten image IDs before the base part, in the order focussed,
        // highlighted, pressed, normal, grayed, so normal maps to 4 (selected) and 9 (not
        // selected).
        if (iVersion < 2)
        {
            kScript = Cat({{ScriptItem::Int("ClassVersion", iVersion)},
                           Images({"SelectedImageIDFocussed", "SelectedImageIDHighlighted", "SelectedImageIDPressed",
                                   "SelectedImageIDNormal", "SelectedImageIDGrayedOut", "NotSelectedImageIDFocussed",
                                   "NotSelectedImageIDHighlighted", "NotSelectedImageIDPressed",
                                   "NotSelectedImageIDNormal", "NotSelectedImageIDGrayedOut"}),
                           BaseVersion(4)});
        }
        else
        {
            Script_t kNinePatch;
            // Only version 3 adds the nine-patch border block after the images.
            if (iVersion == 3)
            {
                kNinePatch = {ScriptItem::Comment("NinePatchBorders"), ScriptItem::UInt("Top", 1),
                              ScriptItem::UInt("Bottom", 2), ScriptItem::UInt("Left", 3),
                              ScriptItem::UInt("Right", 4), ScriptItem::Comment("/NinePatchBorders")};
            }
            // The same IDs per state as the older order: normal 4, highlighted 2, pressed 3, grayed 5, focussed 1.
            kScript = Cat({{ScriptItem::Int("ClassVersion", iVersion)}, BaseVersion(4),
                           {ScriptItem::Comment("GUICheckBox"), ScriptItem::Int("SelectedImageIDNormal", 4),
                            ScriptItem::Int("SelectedImageIDHighlighted", 2), ScriptItem::Int("SelectedImageIDPressed", 3),
                            ScriptItem::Int("SelectedImageIDGrayedOut", 5), ScriptItem::Int("SelectedImageIDFocussed", 1),
                            ScriptItem::Int("NotSelectedImageIDNormal", 9),
                            ScriptItem::Int("NotSelectedImageIDHighlighted", 7),
                            ScriptItem::Int("NotSelectedImageIDPressed", 8),
                            ScriptItem::Int("NotSelectedImageIDGrayedOut", 10),
                            ScriptItem::Int("NotSelectedImageIDFocussed", 6)},
                           kNinePatch, {ScriptItem::Comment("/GUICheckBox")}});
        }
        {
            CScriptedStreamReader kReader(kScript);
            CGUICheckBox kBox;
            kBox.ReadFromStream();
            EXPECT_TRUE(kReader.AtEnd()) << iVersion;
            EXPECT_TRUE(kBox.IsSelected()) << iVersion;
            EXPECT_EQ(kBox.GetStateImage(true), Img(4)) << iVersion;
            EXPECT_EQ(kBox.GetStateImage(false), Img(9)) << iVersion;
            std::vector<Qe_Int> kTest(20, 0);
            std::fill(kTest.begin() + 10, kTest.end(), 1);
            // Reading requests each of the ten test images once.
            EXPECT_EQ(CheckBoxRequests(), kTest) << iVersion;
            kBox.SetGrayedOut(true);
            EXPECT_EQ(kBox.GetStateImage(false), Img(10)) << iVersion;
        }
        // Destroying the read box releases all its requests.
        EXPECT_EQ(CheckBoxRequests(), std::vector<Qe_Int>(20, 0)) << iVersion;
    }
}

TEST_F(CCheckBoxStreamTest, AFailedReadLeavesNoImageToFreeTwice)
{
    RegisterMoreImages();
    // Another holder keeps its requests whatever happens to the check box.
    CGUICheckBox kHolder;
    SetTestImages(kHolder);
    for (Qe_Int iVersion : {4, 2})
    {
        CGUICheckBox* pkBox = new CGUICheckBox();
        SetTestImages(*pkBox);
        // Version 4 is refused; version 2 breaks off inside the base check box.
        CScriptedStreamReader kReader(iVersion == 4 ? Script_t{ScriptItem::Int("ClassVersion", 4)}
                                                    : Script_t{ScriptItem::Int("ClassVersion", 2),
                                                               ScriptItem::Int("ClassVersion", 9)});
        EXPECT_THROW(pkBox->ReadFromStream(), CGUIStreamingException) << iVersion;
        // After the failed read both state images are DUMMY_IMAGE, so the delete below has none of
        // the test images left to release.
        EXPECT_EQ(pkBox->GetStateImage(true), DUMMY_IMAGE) << iVersion;
        EXPECT_EQ(pkBox->GetStateImage(false), DUMMY_IMAGE) << iVersion;
        delete pkBox;
        std::vector<Qe_Int> kHeld(20, 0);
        std::fill(kHeld.begin() + 10, kHeld.end(), 1);
        EXPECT_EQ(CheckBoxRequests(), kHeld) << iVersion;
    }
}

TEST_F(CCheckBoxStreamTest, WhatIsWrittenReadsBackEqual)
{
    RegisterMoreImages();
    CGUICheckBox kBox(nullptr, 5, 6, 70, 30, true, static_cast<ObjectHandle_t>(9));
    kBox.SetLabel(Qe_String("Label"));
    kBox.SetCommand(CGUICommandPtr(new CStreamedTestCommand(3)));
    kBox.SetCheckBoxLayout(CGUIBaseCheckBox::ICON_RIGHT_CENTERED);
    kBox.SetIconRect(CGUIRect(1, 2, 17, 18));
    SetTestImages(kBox);
    CScriptedStreamWriter kWriter;
    // Written with true, the script is wrapped in GUICheckBox comments and carries the class ID
    // -25 ahead of ClassVersion 3.
    kBox.WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    ASSERT_GE(kScript.size(), 3u);
    EXPECT_EQ(kScript[0], ScriptItem::Comment("GUICheckBox"));
    EXPECT_EQ(kScript[1], ScriptItem::Int("ControlClassID", -25));
    EXPECT_EQ(kScript[2], ScriptItem::Int("ClassVersion", 3));
    EXPECT_EQ(kScript.back(), ScriptItem::Comment("/GUICheckBox"));

    // The reader is given the items from ClassVersion up to but not including the closing comment:
    // exactly what ReadFromStream consumes.
    CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
    CGUICheckBox kCopy;
    kCopy.ReadFromStream();
    EXPECT_TRUE(kReader.AtEnd());
    EXPECT_TRUE(kCopy.IsSelected());
    EXPECT_EQ(kCopy.GetCheckBoxLayout(), CGUIBaseCheckBox::ICON_RIGHT_CENTERED);
    ASSERT_NE(kCopy.GetLabel(), nullptr);
    CScriptedStreamWriter kWriterAgain;
    kCopy.WriteToStream(true);
    // Writing the copy yields the identical script, so every written field survived the round
    // trip.
    EXPECT_EQ(kWriterAgain.GetScript(), kScript);

    // The base check box alone.
    CGUIBaseCheckBox kBase(nullptr, 5, 6, 70, 30, true);
    CScriptedStreamWriter kBaseWriter;
    kBase.WriteToStream(true);
    const Script_t kBaseScript = kBaseWriter.GetScript();
    // The base check box writes class ID -10 and round-trips in the same way.
    EXPECT_EQ(kBaseScript[1], ScriptItem::Int("ControlClassID", -10));
    CScriptedStreamReader kBaseReader(Script_t(kBaseScript.begin() + 2, kBaseScript.end() - 1));
    CGUIBaseCheckBox kBaseCopy;
    kBaseCopy.ReadFromStream();
    EXPECT_TRUE(kBaseReader.AtEnd());
    CScriptedStreamWriter kBaseAgain;
    kBaseCopy.WriteToStream(true);
    EXPECT_EQ(kBaseAgain.GetScript(), kBaseScript);
}

} // namespace

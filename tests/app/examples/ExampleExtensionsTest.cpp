/*
 * Tests five example extensions (a control, a drag behaviour, a resizing command, a centring
 * layouter and a text type) served by CustomExtensionFactory: their registration and defaults,
 * drawing, dragging, resizing, layout and stream round trips across class versions. The fixture
 * builds a fresh factory manager for each test and registers the standard factory before the
 * custom one. The load and write calls take no stream argument, so each test first constructs a
 * CScriptedStreamReader or CScriptedStreamWriter, then makes the call, then checks that object.
 * Loading through the manager starts at the opening tag and class ID. A direct ReadFromStream
 * starts at the ClassVersion item, which is why those scripts begin there.
 */
#include "tests/controls/text/TestFontWrap.h"
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/ScriptedStream.h"
#include "tests/core/TestRoot.h"

#include "tests/app/runtime/AppTestSupport.h"
#include "app/runtime/CustomExtensionFactory.h"
#include "app/examples/ExampleBehaviour.h"
#include "app/examples/ExampleCommand.h"
#include "app/examples/ExampleControl.h"
#include "app/examples/ExampleLayouter.h"
#include "app/examples/ExampleTextType.h"
#include "core/GUICompositeObject.h"
#include "base/GUIException.h"
#include "streaming/GUIFactoryManager.h"
#include "streaming/GUIProperties.h"
#include "streaming/GUIStandardFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The factory manager as the runtime root sets it up, a root with one plain dialog, recording
// graphics and a fixed-advance font.
class CExampleExtensionsTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, not initializer order, so the recording graphics and
    // font wrappers exist before the 800x480 root and are destroyed after it. The constructor body
    // runs only after all three exist.
    CExampleExtensionsTest() : m_kRoot(800.0f, 480.0f)
    {
        // The manager instance must exist before factories can be added. The destructor deletes
        // it, so no registration carries over into the next test.
        CGUIFactoryManager::CreateInstance();
        Manager().AddUserFactory(new CGUIStandardFactory(), true);
        Manager().AddUserFactory(CustomExtensionFactory::GetInstance(), false);
        // The 400x300 dialog is the parent for the objects the tests create with new. The layouter
        // centring figures depend on this size, and the tests never delete these children.
        m_pkDialog = new CGUICompositeObject(&m_kRoot, CGUIRect(0, 0, 400, 300), static_cast<ObjectHandle_t>(1));
    }
    ~CExampleExtensionsTest() override { CGUIFactoryManager::DeleteInstance(); }

    static CGUIFactoryManager& Manager() { return CGUIComponentManager::GetInstance().GetFactoryManager(); }

    static std::vector<Qe_Value> Rect(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2)
    {
        return {vX1, vY1, vX2, vY2};
    }
    // Reorders ARGB into the red, green, blue, alpha order that a recorded SetForegroundColorImpl
    // call holds; for example, 0xFF112233 becomes {0x11, 0x22, 0x33, 0xFF}.
    static std::vector<Qe_Value> Color(Qe_UInt uiARGB)
    {
        return {static_cast<Qe_Value>((uiARGB >> 16) & 0xFF), static_cast<Qe_Value>((uiARGB >> 8) & 0xFF),
                static_cast<Qe_Value>(uiARGB & 0xFF), static_cast<Qe_Value>(uiARGB >> 24)};
    }

    // The items from index uiFirst up to (not including) the first structure tag named kEnd.
    static Script_t Slice(const Script_t& kScript, size_t uiFirst, const std::string& kEnd)
    {
        // Only COMMENT items can stop the copy, and if no such tag follows, everything up to the
        // end is copied. For example, Slice(kScript, 2, "/ExampleTextType") keeps the ClassVersion
        // item and the text's own items but drops the closing tag.
        Script_t kPart;
        for (size_t i = uiFirst; i < kScript.size(); ++i)
        {
            if (kScript[i].eKind == ScriptItem::COMMENT && kScript[i].kTag == kEnd)
            {
                break;
            }
            kPart.push_back(kScript[i]);
        }
        return kPart;
    }
    static Script_t Join(std::initializer_list<Script_t> kParts)
    {
        // Parts are appended in the order given, so the result is exactly the items of each part,
        // one after another.
        Script_t kAll;
        for (const Script_t& rkPart : kParts)
        {
            kAll.insert(kAll.end(), rkPart.begin(), rkPart.end());
        }
        return kAll;
    }

    CRecordingGfxWrap m_kGfx;
    CTestFontWrap m_kFonts;
    CTestRoot m_kRoot;
    CGUICompositeObject* m_pkDialog;
};

TEST_F(CExampleExtensionsTest, EveryExampleIsRegisteredInOrderAndCreatedWithItsDefaults)
{
    // The static initialized flags are checked before the test creates anything through the
    // factory.
    EXPECT_TRUE(ExampleControl::ms_bInitialized);
    EXPECT_TRUE(ExampleBehaviour::ms_bInitialized);
    EXPECT_TRUE(ExampleCommand::ms_bInitialized);
    EXPECT_TRUE(ExampleLayouter::ms_bInitialized);
    EXPECT_TRUE(ExampleTextType::ms_bInitialized);
    CustomExtensionFactory* pkFactory = CustomExtensionFactory::GetInstance();
    CGUIFactory::CommandVector kCommands;
    pkFactory->GetCommands(kCommands);
    // The factory lists exactly two commands. The second has the same ID that the command stream
    // test writes as its CommandClassID.
    ASSERT_EQ(kCommands.GetQuantity(), 2u);
    EXPECT_EQ(kCommands[0].m_iID, 10002);
    EXPECT_EQ(kCommands[1].m_iID, 498056508);
    EXPECT_EQ(std::string(kCommands[1].m_kClassName), "CMD_CUSTOM");

    std::unique_ptr<CGUIObject> pkObject(pkFactory->CreateControl(CTL_EXAMPLE_UID));
    ExampleControl* pkControl = dynamic_cast<ExampleControl*>(pkObject.get());
    ASSERT_NE(pkControl, nullptr);
    EXPECT_EQ(pkControl->GetWidth(), 100.0f);
    EXPECT_EQ(pkControl->GetHeight(), 100.0f);
    // Colours are compared as raw ARGB words, so these defaults are plain colours and not bound
    // properties.
    EXPECT_EQ(pkControl->GetInnerColor(), 0xFFFF0000u);
    EXPECT_EQ(pkControl->GetBorderColor(), 0xFF00FF00u);
    EXPECT_EQ(pkControl->GetBorderWidth(), 1.0f);
    EXPECT_EQ(ToStd(pkControl->GetXMLTag()), "ExampleControl");

    CGUIBehaviourDecorator* pkBehaviour = pkFactory->CreateBehaviour(BHV_EXAMPLE_UID);
    ASSERT_NE(dynamic_cast<ExampleBehaviour*>(pkBehaviour), nullptr);
    EXPECT_EQ(static_cast<ExampleBehaviour*>(pkBehaviour)->GetDragAction(), ExampleBehaviour::DA_MOVE);
    // Behaviours come back as raw pointers and are not wrapped here, so this one is deleted by
    // hand.
    delete pkBehaviour;

    CGUICommandPtr pkCommand(pkFactory->CreateCommand(CMD_EXAMPLE_UID));
    ExampleCommand* pkExampleCommand = dynamic_cast<ExampleCommand*>(pkCommand.RawPtr());
    ASSERT_NE(pkExampleCommand, nullptr);
    // A fresh command has no target and a zero step, and it already reports itself finished.
    EXPECT_EQ(pkExampleCommand->GetTargetObject(), NO_HANDLE);
    EXPECT_EQ(pkExampleCommand->GetStepSize(), 0.0f);
    EXPECT_TRUE(pkExampleCommand->IsFinished());

    std::unique_ptr<CGUILayouter> pkLayouter(pkFactory->CreateLayouter(LYT_EXAMPLE_UID));
    ExampleLayouter* pkExampleLayouter = dynamic_cast<ExampleLayouter*>(pkLayouter.get());
    ASSERT_NE(pkExampleLayouter, nullptr);
    EXPECT_FALSE(pkExampleLayouter->IsHorizontal());
    EXPECT_FALSE(pkExampleLayouter->IsVertical());
    // Both centring flags start off, yet the layouter still says it depends on the parent size.
    EXPECT_TRUE(pkExampleLayouter->IsDependentOnParentSize());

    std::unique_ptr<CGUIText> pkText(pkFactory->CreateText(TEXTTYPE_EXAMPLE_UID));
    ASSERT_NE(dynamic_cast<ExampleTextType*>(pkText.get()), nullptr);
    EXPECT_EQ(ToStd(*pkText->GetText()), "sample text");

    // An ID of one family is not answered in another.
    EXPECT_EQ(pkFactory->CreateControl(static_cast<ControlClassID_t>(BHV_EXAMPLE_UID)), nullptr);
    // The static_cast only re-types the number; the factory checks the ID against the requested
    // family and returns nullptr for a mismatch.
    EXPECT_EQ(pkFactory->CreateBehaviour(static_cast<BehaviourClassID_t>(CTL_EXAMPLE_UID)), nullptr);
    EXPECT_EQ(pkFactory->CreateText(static_cast<TextTypeID_t>(LYT_EXAMPLE_UID)), nullptr);
}

TEST_F(CExampleExtensionsTest, ControlDrawsItsBorderThenItsInnerFill)
{
    // With a border width of 0, only one fill is drawn: the inner colour over the whole box, from
    // (10,20) to (10+50, 20+30) = (60,50).
    ExampleControl* pkControl =
        new ExampleControl(m_pkDialog, 10.0f, 20.0f, 50.0f, 30.0f, 0xFF112233, 0xFF445566, 0.0f);
    EXPECT_TRUE(pkControl->DoDraw());
    ASSERT_EQ(m_kGfx.CallsNamed("FilledRect").size(), 1u);
    EXPECT_EQ(m_kGfx.CallsNamed("FilledRect")[0].m_avArgs, Rect(10, 20, 60, 50));
    EXPECT_EQ(m_kGfx.CallsNamed("SetForegroundColorImpl")[0].m_avArgs, Color(0xFF112233));

    // Clearing the recorded calls makes the counts below cover only the second draw.
    m_kGfx.Clear();
    // The border width is set to 1 first, so each refused value below can be seen to leave it at
    // 1.
    pkControl->SetBorderWidth(1.0f);
    // A width that is not finite is ignored: no stream could hold it.
    for (const Qe_Value vWidth : {NAN, INFINITY, -INFINITY})
    {
        pkControl->SetBorderWidth(vWidth);
        EXPECT_EQ(pkControl->GetBorderWidth(), 1.0f);
    }
    // Global alpha 128 turns the alpha byte of both opaque colours into 0x80.
    m_kGfx.SetGlobalAlpha(128);
    EXPECT_TRUE(pkControl->DoDraw());
    const std::vector<CRecordingGfxWrap::Call_t> akFills = m_kGfx.CallsNamed("FilledRect");
    const std::vector<CRecordingGfxWrap::Call_t> akColors = m_kGfx.CallsNamed("SetForegroundColorImpl");
    ASSERT_EQ(akFills.size(), 2u);
    ASSERT_EQ(akColors.size(), 2u);
    // The border is filled first over the full box, then the inner colour over the box inset by
    // the border width on each side: (10+1, 20+1) to (60-1, 50-1) = (11,21) to (59,49).
    EXPECT_EQ(akFills[0].m_avArgs, Rect(10, 20, 60, 50));
    EXPECT_EQ(akFills[1].m_avArgs, Rect(11, 21, 59, 49));
    // Both colours under the global alpha.
    EXPECT_EQ(akColors[0].m_avArgs, Color(0x80445566));
    EXPECT_EQ(akColors[1].m_avArgs, Color(0x80112233));

    // A colour bound to a global property follows it.
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF0000FF);
    pkControl->SetInnerColor(GUI_PROP_DEFAULT_COLOR);
    // The property is changed after it was bound, and the getter returns the new value, so the
    // colour is resolved when read, not copied when bound.
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF00FFFF);
    EXPECT_EQ(pkControl->GetInnerColor(), 0xFF00FFFFu);
}

TEST_F(CExampleExtensionsTest, ControlStreamsInAndOutInEveryVersion)
{
    // The object has no parent and carries handle 42; the check after loading expects this ID to
    // come back from the stream.
    ExampleControl kOriginal(nullptr, 5.0f, 6.0f, 70.0f, 40.0f, 0xFF010203, 0xFF040506, 3.0f,
                             static_cast<ObjectHandle_t>(42));
    // Binding the border to a property is what makes the version-3 case expect CT_PROPERTY rather
    // than a fixed ARGB value.
    kOriginal.SetBorderColor(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR);
    CScriptedStreamWriter kWriter;
    kOriginal.WriteToStream(true);
    const Script_t kVersion3 = kWriter.GetScript();
    ASSERT_GE(kVersion3.size(), 4u);
    EXPECT_EQ(kVersion3[0].kTag, "ExampleControl");
    EXPECT_EQ(kVersion3[1].kTag, "ControlClassID");
    EXPECT_EQ(kVersion3[1].iValue, 886518807);
    // Item 2 is the class version, and the object writes version 3.
    EXPECT_EQ(kVersion3[2].iValue, 3);

    // The object's own attributes, cut out of the version-3 form.
    const Script_t kBase = Slice(kVersion3, 3, "ExampleControl");
    // The older forms are assembled by hand. Version 2 puts the base attributes first, then a
    // nested ExampleControl section holding hex colours, which is why it closes with two end tags.
    // Version 1 puts the colours before the base attributes.
    const Script_t kHead = {ScriptItem::Comment("ExampleControl"), ScriptItem::Int("ControlClassID", 886518807)};
    const Script_t kHexColours = {ScriptItem::Hex("InnerColor", 0xFF0A0B0C), ScriptItem::Hex("BorderColor", 0xFF0D0E0F),
                                  ScriptItem::Float("BorderWidth", 2.0f)};
    const Script_t kEnd = {ScriptItem::Comment("/ExampleControl")};
    struct Case_t
    {
        const char* pcName;
        Script_t kScript;
        // A uiBorder of 0 marks the case whose border colour is a property, so the check switches
        // to the colour's type instead of its value.
        Qe_UInt uiInner;
        Qe_UInt uiBorder;
        Qe_Value vBorderWidth;
    } const akCases[] = {
        {"version 3", kVersion3, 0xFF010203, 0u, 3.0f},
        {"version 2",
         Join({kHead, {ScriptItem::Int("ClassVersion", 2)}, kBase, {ScriptItem::Comment("ExampleControl")}, kHexColours,
               kEnd, kEnd}),
         0xFF0A0B0C, 0xFF0D0E0F, 2.0f},
        {"version 1", Join({kHead, {ScriptItem::Int("ClassVersion", 1)}, kHexColours, kBase, kEnd}), 0xFF0A0B0C,
         0xFF0D0E0F, 2.0f},
    };
    for (const Case_t& rkCase : akCases)
    {
        CScriptedStreamReader kReader(rkCase.kScript);
        std::unique_ptr<CGUIObject> pkObject(Manager().LoadDialogFromStream());
        ExampleControl* pkControl = dynamic_cast<ExampleControl*>(pkObject.get());
        ASSERT_NE(pkControl, nullptr) << rkCase.pcName;
        // AtEnd shows every item was consumed, including the doubled end tag of the version-2
        // form.
        EXPECT_TRUE(kReader.AtEnd()) << rkCase.pcName;
        EXPECT_EQ(pkControl->GetID(), static_cast<ObjectHandle_t>(42)) << rkCase.pcName;
        // The width of 70 comes from the base attributes that all three forms share.
        EXPECT_EQ(pkControl->GetWidth(), 70.0f) << rkCase.pcName;
        EXPECT_EQ(pkControl->GetInnerColor(), rkCase.uiInner) << rkCase.pcName;
        EXPECT_EQ(pkControl->GetBorderWidth(), rkCase.vBorderWidth) << rkCase.pcName;
        if (rkCase.uiBorder != 0u)
        {
            EXPECT_EQ(pkControl->GetBorderColor(), rkCase.uiBorder) << rkCase.pcName;
        }
        else
        {
            EXPECT_EQ(pkControl->GetColorProperty(ExampleControl::INDEX_BORDERCOLOR).eType, CT_PROPERTY);
        }
        // Whatever it was read from, it writes the version-3 form.
        CScriptedStreamWriter kCopy;
        pkControl->WriteToStream(true);
        if (rkCase.uiBorder == 0u)
        {
            // Only the version-3 case can match item for item, since the older forms carry
            // different colours and border width; the others just confirm that version 3 is
            // written.
            EXPECT_EQ(kCopy.GetScript(), kVersion3);
        }
        else
        {
            EXPECT_EQ(kCopy.GetScript()[2].iValue, 3);
        }
    }

    // Versions 0 and 4 are refused.
    for (Qe_Int iVersion : {0, 4})
    {
        // The reader holds only the version item, so an unknown version throws before any
        // attribute is read.
        CScriptedStreamReader kReader({ScriptItem::Int("ClassVersion", iVersion)});
        std::unique_ptr<CGUIObject> pkObject(ExampleControl::Create());
        EXPECT_THROW(pkObject->ReadFromStream(), CGUIStreamingException) << iVersion;
    }
}

TEST_F(CExampleExtensionsTest, BehaviourDragsToMoveOrToResize)
{
    CGUIObject* pkObject = new CGUIObject(m_pkDialog, 10.0f, 10.0f, 20.0f, 30.0f);
    ExampleBehaviour* pkBehaviour = new ExampleBehaviour(ExampleBehaviour::DA_MOVE, pkObject);
    EXPECT_EQ(pkObject->GetBehaviour(), pkBehaviour);
    // The first two arguments are the drag deltas; moving adds them to the position, so (10,10)
    // becomes (15,7).
    EXPECT_TRUE(pkBehaviour->DoDrag(5.0f, -3.0f, 0.0f, 0.0f));
    EXPECT_EQ(pkObject->GetRelXPos(), 15.0f);
    EXPECT_EQ(pkObject->GetRelYPos(), 7.0f);

    pkBehaviour->SetDragAction(ExampleBehaviour::DA_SIZE);
    // Each dimension is judged separately. Here the width would become 20-20 = 0 and is refused,
    // while the height becomes 30+5 = 35. On the next drag, the height 35-35 = 0 is refused while
    // the width becomes 20+4 = 24.
    EXPECT_TRUE(pkBehaviour->DoDrag(-20.0f, 5.0f, 0.0f, 0.0f));
    EXPECT_EQ(pkObject->GetWidth(), 20.0f) << "a width of 0 is refused";
    EXPECT_EQ(pkObject->GetHeight(), 35.0f);
    EXPECT_TRUE(pkBehaviour->DoDrag(4.0f, -35.0f, 0.0f, 0.0f));
    EXPECT_EQ(pkObject->GetWidth(), 24.0f);
    EXPECT_EQ(pkObject->GetHeight(), 35.0f);

    // A drag action outside the known values makes DoDrag return false and leaves the object
    // unchanged.
    pkBehaviour->SetDragAction(static_cast<ExampleBehaviour::DragAction>(7));
    EXPECT_FALSE(pkBehaviour->DoDrag(4.0f, 4.0f, 0.0f, 0.0f));
    EXPECT_EQ(pkObject->GetWidth(), 24.0f);

    std::unique_ptr<CGUIBehaviourDecorator> pkLoose(ExampleBehaviour::Create());
    // A behaviour with no object refuses every drag.
    EXPECT_FALSE(pkLoose->DoDrag(4.0f, 4.0f, 0.0f, 0.0f));
}

TEST_F(CExampleExtensionsTest, BehaviourStreamsInAndOutInEveryVersion)
{
    for (Qe_Int iVersion : {1, 2})
    {
        const Script_t kScript = {ScriptItem::Comment("ExampleBehaviour"), ScriptItem::Int("BehaviourClassID", 1649080213),
                                  ScriptItem::Int("ClassVersion", iVersion), ScriptItem::Int("DragAction", 1),
                                  ScriptItem::Comment("/ExampleBehaviour")};
        CScriptedStreamReader kReader(kScript);
        // Both versions read the same DragAction item, and the value 1 loads as DA_SIZE.
        std::unique_ptr<CGUIBehaviourDecorator> pkBehaviour(Manager().LoadBehaviourFromStream());
        ExampleBehaviour* pkExample = dynamic_cast<ExampleBehaviour*>(pkBehaviour.get());
        ASSERT_NE(pkExample, nullptr) << iVersion;
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_EQ(pkExample->GetDragAction(), ExampleBehaviour::DA_SIZE);
        CScriptedStreamWriter kWriter;
        pkExample->WriteToStream(true);
        Script_t kVersion2 = kScript;
        // Whatever version it reads, the behaviour writes version 2 and otherwise reproduces the
        // script exactly.
        kVersion2[2] = ScriptItem::Int("ClassVersion", 2);
        EXPECT_EQ(kWriter.GetScript(), kVersion2);
    }
    CScriptedStreamReader kReader({ScriptItem::Int("ClassVersion", 3)});
    std::unique_ptr<CGUIBehaviourDecorator> pkBehaviour(ExampleBehaviour::Create());
    EXPECT_THROW(pkBehaviour->ReadFromStream(), CGUIStreamingException);
}

TEST_F(CExampleExtensionsTest, CommandGrowsAndShrinksItsTargetAboutTheCentre)
{
    CGUIObject* pkNarrow = new CGUIObject(m_pkDialog, 100.0f, 100.0f, 15.0f, 40.0f, static_cast<ObjectHandle_t>(7));
    CGUIObject* pkSquare = new CGUIObject(m_pkDialog, 50.0f, 60.0f, 20.0f, 20.0f, static_cast<ObjectHandle_t>(8));
    // Making the square invisible shows that the command finds its target by handle even when
    // hidden.
    pkSquare->SetInvisible(true); // hidden objects are found too

    // A step of -10 would take the width 15 below zero, so neither the width nor the x position
    // changes.
    ExampleCommand(static_cast<ObjectHandle_t>(7), -10.0f).Do();
    EXPECT_EQ(pkNarrow->GetWidth(), 15.0f);
    EXPECT_EQ(pkNarrow->GetRelXPos(), 100.0f);

    // The size changes by twice the step and the position by minus the step. Here 20-20 = 0 is
    // allowed, and (50,60) moves to (60,70), so the centre stays at (60,70).
    ExampleCommand(static_cast<ObjectHandle_t>(8), -10.0f).Do();
    EXPECT_EQ(pkSquare->GetWidth(), 0.0f);
    EXPECT_EQ(pkSquare->GetHeight(), 0.0f);
    EXPECT_EQ(pkSquare->GetRelXPos(), 60.0f);
    EXPECT_EQ(pkSquare->GetRelYPos(), 70.0f);

    // Growing by 5 gives 15+10 = 25 by 40+10 = 50 at (95,95); the centre stays at (107.5,120).
    ExampleCommand(static_cast<ObjectHandle_t>(7), 5.0f).Do();
    EXPECT_EQ(pkNarrow->GetWidth(), 25.0f);
    EXPECT_EQ(pkNarrow->GetHeight(), 50.0f);
    EXPECT_EQ(pkNarrow->GetRelXPos(), 95.0f);
    EXPECT_EQ(pkNarrow->GetRelYPos(), 95.0f);

    // No target, no step, a target not in the tree: nothing.
    ExampleCommand(NO_HANDLE, 5.0f).Do();
    ExampleCommand(static_cast<ObjectHandle_t>(7), 0.0f).Do();
    ExampleCommand(static_cast<ObjectHandle_t>(99), 5.0f).Do();
    // The width still 25 shows that none of the three calls above touched the object.
    EXPECT_EQ(pkNarrow->GetWidth(), 25.0f);
}

TEST_F(CExampleExtensionsTest, CommandStreamsInAndOut)
{
    // The command's own fields are followed by a second ClassVersion item and an
    // AdditionalCmdCount of 0, and the command writes all of these back unchanged.
    const Script_t kScript = {ScriptItem::Comment("ExampleCommand"),
                              ScriptItem::Int("CommandClassID", 498056508),
                              ScriptItem::Int("ClassVersion", 1),
                              ScriptItem::Int("TargetObjectID", 7),
                              ScriptItem::Float("StepSize", -2.5f),
                              ScriptItem::Int("ClassVersion", 1),
                              ScriptItem::Int("AdditionalCmdCount", 0),
                              ScriptItem::Comment("/ExampleCommand")};
    CScriptedStreamReader kReader(kScript);
    CGUICommandPtr pkCommand = Manager().LoadCommandFromStream();
    ExampleCommand* pkExample = dynamic_cast<ExampleCommand*>(pkCommand.RawPtr());
    ASSERT_NE(pkExample, nullptr);
    EXPECT_TRUE(kReader.AtEnd());
    EXPECT_EQ(pkExample->GetTargetObject(), static_cast<ObjectHandle_t>(7));
    EXPECT_EQ(pkExample->GetStepSize(), -2.5f);
    CScriptedStreamWriter kWriter;
    pkExample->WriteToStream(true);
    EXPECT_EQ(kWriter.GetScript(), kScript);

    // Only version 1 is accepted; 0 and 2 both throw.
    for (Qe_Int iVersion : {0, 2})
    {
        CScriptedStreamReader kBad({ScriptItem::Int("ClassVersion", iVersion)});
        CGUICommandPtr pkFresh(ExampleCommand::Create());
        EXPECT_THROW(pkFresh->ReadFromStream(), CGUIStreamingException) << iVersion;
    }
}

TEST_F(CExampleExtensionsTest, LayouterCentresInTheParent)
{
    CGUIObject* pkObject = new CGUIObject(m_pkDialog, 10.0f, 10.0f, 100.0f, 50.0f);
    ExampleLayouter* pkLayouter = new ExampleLayouter(true, false, pkObject);
    EXPECT_EQ(pkObject->GetLayouter(), pkLayouter);
    // Horizontal centring only: x = (400-100)/2 = 150, while y stays at 10.
    pkLayouter->DoLayout(CGUILayouter::CHANGED_EDGE_ALL);
    EXPECT_EQ(pkObject->GetRelXPos(), 150.0f);
    EXPECT_EQ(pkObject->GetRelYPos(), 10.0f);

    CGUIObject* pkBoth = new CGUIObject(m_pkDialog, 0.0f, 0.0f, 40.0f, 100.0f);
    (new ExampleLayouter(true, true, pkBoth))->DoLayout(CGUILayouter::CHANGED_WIDTH);
    EXPECT_EQ(pkBoth->GetRelXPos(), 180.0f);
    EXPECT_EQ(pkBoth->GetRelYPos(), 100.0f);

    // Without a parent, or without an object, nothing moves.
    std::unique_ptr<CGUIObject> pkOrphan(new CGUIObject(nullptr, 3.0f, 4.0f, 10.0f, 10.0f));
    (new ExampleLayouter(true, true, pkOrphan.get()))->DoLayout(CGUILayouter::CHANGED_EDGE_ALL);
    // An object with no parent keeps its position.
    EXPECT_EQ(pkOrphan->GetRelXPos(), 3.0f);
    EXPECT_EQ(pkOrphan->GetRelYPos(), 4.0f);
    std::unique_ptr<CGUILayouter> pkLoose(ExampleLayouter::Create());
    // A layouter with no object must simply return; the call is made only to show it does not
    // fail.
    pkLoose->DoLayout(CGUILayouter::CHANGED_EDGE_ALL);
}

TEST_F(CExampleExtensionsTest, LayouterStreamsInAndOutInEveryVersion)
{
    for (Qe_Int iVersion : {1, 2})
    {
        const Script_t kScript = {ScriptItem::Comment("ExampleLayouter"), ScriptItem::Int("LayouterClassID", 471185555),
                                  ScriptItem::Int("ClassVersion", iVersion), ScriptItem::Bool("CenterHorizontal", false),
                                  ScriptItem::Bool("CenterVertical", true), ScriptItem::Comment("/ExampleLayouter")};
        CScriptedStreamReader kReader(kScript);
        std::unique_ptr<CGUILayouter> pkLayouter(Manager().LoadLayouterFromStream());
        ExampleLayouter* pkExample = dynamic_cast<ExampleLayouter*>(pkLayouter.get());
        ASSERT_NE(pkExample, nullptr) << iVersion;
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_FALSE(pkExample->IsHorizontal());
        EXPECT_TRUE(pkExample->IsVertical());
        CScriptedStreamWriter kWriter;
        pkExample->WriteToStream(true);
        Script_t kVersion2 = kScript;
        // The layouter, like the behaviour, always writes version 2.
        kVersion2[2] = ScriptItem::Int("ClassVersion", 2);
        EXPECT_EQ(kWriter.GetScript(), kVersion2);
    }
}

TEST_F(CExampleExtensionsTest, TextTypeShowsRedAndCentredWhateverItsStreamSays)
{
    CGUIText kBlue(nullptr, Qe_String("hello"), 0.0f, 0.0f, true);
    kBlue.SetTextColorStandard(static_cast<Qe_UInt>(0xFF0000FF));
    kBlue.SetAligned(CGUIText::V_TOP, CGUIText::H_LEFT);
    CScriptedStreamWriter kWriter;
    // Writing with false yields only the text's own items. These are then wrapped by hand with the
    // type tag, its ID and a version.
    kBlue.WriteToStream(false);
    const Script_t kTextPart = kWriter.GetScript();
    const Script_t kScript = Join({{ScriptItem::Comment("ExampleTextType"), ScriptItem::Int("TextTypeID", 322428589),
                                    ScriptItem::Int("ClassVersion", 1)},
                                   kTextPart,
                                   {ScriptItem::Comment("/ExampleTextType")}});

    // Through the factory.
    {
        CScriptedStreamReader kReader(kScript);
        std::unique_ptr<CGUIText> pkText(Manager().LoadTextFromStream());
        ExampleTextType* pkExample = dynamic_cast<ExampleTextType*>(pkText.get());
        ASSERT_NE(pkExample, nullptr);
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_EQ(ToStd(*pkExample->GetText()), "hello");
        // The stream asked for a blue, top-left text, but the loaded text keeps its string while
        // its colour and both alignments are forced.
        EXPECT_EQ(pkExample->GetTextColorStandard(), 0xFFFF0000u);
        EXPECT_EQ(pkExample->GetHorAlign(), CGUIText::H_CENTERED);
        EXPECT_EQ(pkExample->GetVerAlign(), CGUIText::V_CENTERED);
        CScriptedStreamWriter kCopy;
        pkExample->WriteToStream(true);
        // Writing with true adds the opening tag and type ID before the text items and the closing
        // tag after them.
        EXPECT_EQ(kCopy.GetScript()[0].kTag, "ExampleTextType");
        EXPECT_EQ(kCopy.GetScript()[1].iValue, 322428589);
        EXPECT_EQ(kCopy.GetScript().back().kTag, "/ExampleTextType");
    }
    // Held by an object: the object's size is its box.
    {
        CGUIObject* pkHolder = new CGUIObject(m_pkDialog, 0.0f, 0.0f, 120.0f, 40.0f);
        ExampleTextType kText(pkHolder, 0.0f, 0.0f, Qe_String("x"));
        // Reading directly starts at the ClassVersion item, so the slice begins at index 2 and
        // stops before the closing tag.
        CScriptedStreamReader kReader(Slice(kScript, 2, "/ExampleTextType"));
        kText.ReadFromStream();
        // The text box takes the holder's 120x40 size, not the zero size given to the constructor.
        EXPECT_EQ(kText.GetTextWidth(), 120.0f);
        EXPECT_EQ(kText.GetTextHeight(), 40.0f);
        EXPECT_EQ(kText.GetTextColorStandard(), 0xFFFF0000u);
    }
    CScriptedStreamReader kReader({ScriptItem::Int("ClassVersion", 2)});
    std::unique_ptr<CGUIText> pkText(ExampleTextType::Create());
    // Version 2 is refused for the text type.
    EXPECT_THROW(pkText->ReadFromStream(), CGUIStreamingException);
}
} // namespace

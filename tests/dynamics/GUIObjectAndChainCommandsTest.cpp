/*
 * Runs the commands that change object state, object visuals, data-pool cells and animation
 * chains, and checks the standard factory that makes animations and commands by ID. The fixture
 * builds a small tree of objects with fixed handles, and each command finds its target by that
 * handle. Commands run through Do, and the test then reads the tree or the animation handler.
 * Visual changes given a duration become animations that advance with Step until they remove
 * themselves. Stream tests write a command with its class ID, load it back through the factory
 * manager and require the copy to write the same items.
 */
#include "tests/dynamics/AnimationTestSupport.h"

#include "dynamics/animations/GUIAnimationAttribute.h"
#include "dynamics/animations/GUIAnimationBlinking.h"
#include "dynamics/animations/GUIAnimationChain.h"
#include "dynamics/animations/GUIAnimationMove.h"
#include "dynamics/animations/GUIAnimationMoveInOut.h"
#include "dynamics/animations/GUIAnimationSize.h"
#include "dynamics/animations/GUIAnimationStdGUIObject.h"
#include "dynamics/animations/GUIAnimationTrigger.h"
#include "core/GUICompositeObject.h"
#include "streaming/GUIDataPool.h"
#include "base/GUIException.h"
#include "core/GUIObject.h"
#include "dynamics/commands/GUISetDataPoolCmd.h"
#include "dynamics/commands/GUISetObjectStateCmd.h"
#include "dynamics/commands/GUISetObjectVisualsCmd.h"
#include "streaming/GUIStandardFactory.h"
#include "dynamics/commands/GUIStartAnimationChainCmd.h"
#include "dynamics/commands/GUIStopAnimationChainCmd.h"
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/ScriptedStream.h"
#include "tests/core/TestRoot.h"

#include <functional>
#include <memory>

namespace
{
// Short names for easing values and script items.
typedef CGUIEasing E;
typedef ScriptItem S;

// The root holds a composite (ID 2) with a child (ID 3) and a grandchild composite (ID 4) with a
// child of its own (ID 5); a plain object (ID 6) sits beside the composite.
class CommandsTest : public AnimationTest
{
protected:
    // Objects get the explicit handles 2 to 6, and each child names its parent. The members are
    // declared in this same order, so every parent exists before its child is constructed.
    CommandsTest()
        : m_pkGfx(new CRecordingGfxWrap(320, 240)), m_pkRoot(new CTestRoot(320.0f, 240.0f)),
          m_pkComposite(new CGUICompositeObject(m_pkRoot, 0, 0, 200, 200, static_cast<ObjectHandle_t>(2))),
          m_pkChild(new CGUIObject(m_pkComposite, 0, 0, 10, 10, static_cast<ObjectHandle_t>(3))),
          m_pkInner(new CGUICompositeObject(m_pkComposite, 0, 0, 50, 50, static_cast<ObjectHandle_t>(4))),
          m_pkGrandChild(new CGUIObject(m_pkInner, 0, 0, 10, 10, static_cast<ObjectHandle_t>(5))),
          m_pkObject(new CGUIObject(m_pkRoot, 10, 20, 40, 50, static_cast<ObjectHandle_t>(6)))
    {
    }
    // The root is deleted while the graphics wrapper still exists; the wrapper goes last.
    ~CommandsTest() override
    {
        delete m_pkRoot;
        m_pkGfx.reset();
    }

    // Writes the command with its class ID, reads it back through the factory manager and checks that
    // the copy writes the same.
    static CGUICommandPtr RoundTrip(CGUICommand& rkCommand, Script_t* pkWritten = nullptr)
    {
        // WriteToStream(true) puts the class ID in front, which LoadCommandFromStream reads to
        // choose the command type.
        CScriptedStreamWriter kWriter;
        rkCommand.WriteToStream(true);
        CGUICommandPtr pkCopy;
        {
            // The reader lives only in this block, so it is gone before the copy writes into a
            // second writer.
            CScriptedStreamReader kReader(kWriter.GetScript());
            pkCopy = CGUIComponentManager::GetInstance().GetFactoryManager().LoadCommandFromStream();
            EXPECT_TRUE(kReader.AtEnd());
        }
        EXPECT_TRUE(pkCopy);
        if (pkCopy)
        {
            CScriptedStreamWriter kAgain;
            pkCopy->WriteToStream(true);
            // Write, read and write again must give identical scripts, so no field is lost or
            // reordered along the way.
            EXPECT_EQ(kAgain.GetScript(), kWriter.GetScript());
        }
        if (pkWritten != nullptr)
        {
            *pkWritten = kWriter.GetScript();
        }
        return pkCopy;
    }

    // Owned here and reset only after the root is gone.
    std::unique_ptr<CRecordingGfxWrap> m_pkGfx;
    // The fixture deletes only the root; the other object pointers are not deleted here.
    CTestRoot* m_pkRoot;
    CGUICompositeObject* m_pkComposite;
    CGUIObject* m_pkChild;
    CGUICompositeObject* m_pkInner;
    CGUIObject* m_pkGrandChild;
    CGUIObject* m_pkObject;
};

TEST_F(CommandsTest, ToggledInvisibilityShowsAHiddenObjectAndHidesAVisibleOne)
{
    m_pkObject->SetGrayedOut(true);
    // Toggle on with only invisibility selected: each Do inverts the object's visibility.
    CGUISetObjectStateCmd kToggle(static_cast<ObjectHandle_t>(6), true, false, true, false, false);
    kToggle.Do();
    EXPECT_TRUE(m_pkObject->IsInvisible());
    kToggle.Do(); // found although hidden
    EXPECT_FALSE(m_pkObject->IsInvisible());
    // The grayed-out state set by hand survives both toggles, and disabled stays off.
    EXPECT_TRUE(m_pkObject->IsGrayedOut());
    EXPECT_FALSE(m_pkObject->IsDisabled());
}

TEST_F(CommandsTest, SettingStatesSetsAllFourAndReachesEveryDescendant)
{
    // Not a toggle: invisible, grayed-out and disabled are all set true on composite 2.
    CGUISetObjectStateCmd kHide(static_cast<ObjectHandle_t>(2), false, false, true, true, true);
    kHide.Do();
    // Each descendant takes the same state, including the inner composite's child two levels down.
    for (CGUIObject* pkObject : {static_cast<CGUIObject*>(m_pkComposite), m_pkChild,
                                 static_cast<CGUIObject*>(m_pkInner), m_pkGrandChild})
    {
        EXPECT_TRUE(pkObject->IsInvisible());
        EXPECT_TRUE(pkObject->IsGrayedOut());
        EXPECT_TRUE(pkObject->IsDisabled());
    }
    CGUISetObjectStateCmd kAllFalse(static_cast<ObjectHandle_t>(2), false, false, false, false, false);
    kAllFalse.Do();
    // Setting every flag false also turns focussability off.
    for (CGUIObject* pkObject : {static_cast<CGUIObject*>(m_pkComposite), m_pkChild, m_pkGrandChild})
    {
        EXPECT_FALSE(pkObject->IsInvisible());
        EXPECT_FALSE(pkObject->IsGrayedOut());
        EXPECT_FALSE(pkObject->IsDisabled());
        EXPECT_FALSE(pkObject->IsFocussable());
    }
    // Toggling a composite inverts its own state and gives that to the descendants.
    m_pkGrandChild->SetInvisible(true);
    // The grandchild is already invisible before the toggle. Afterwards it matches the composite's
    // new state rather than being flipped back to visible.
    CGUISetObjectStateCmd kToggle(static_cast<ObjectHandle_t>(2), true, false, true, false, false);
    kToggle.Do();
    EXPECT_TRUE(m_pkComposite->IsInvisible());
    EXPECT_TRUE(m_pkGrandChild->IsInvisible());
    EXPECT_TRUE(m_pkChild->IsInvisible());

    // Handle 77 exists nowhere in the tree; Do must simply return.
    CGUISetObjectStateCmd kNobody(static_cast<ObjectHandle_t>(77), false, false, false, false, false);
    kNobody.Do();
}

TEST_F(CommandsTest, VisualsChangeAtOnceOrThroughSelfDeletingAnimations)
{
    // Position, size and alpha each have an enable flag, a target, an animate flag, a duration and
    // an easing. Nothing animates here, so the values are set at once.
    CGUISetObjectVisualsCmd kAtOnce(static_cast<ObjectHandle_t>(6), true, 70, 80, false, 0, E::EASE_NONE,
                                    true, 11, 12, false, 0, E::EASE_NONE, true, 99, false, 0, E::EASE_NONE);
    kAtOnce.Do();
    EXPECT_FLOAT_EQ(m_pkObject->GetRelXPos(), 70.0f);
    EXPECT_FLOAT_EQ(m_pkObject->GetRelYPos(), 80.0f);
    EXPECT_FLOAT_EQ(m_pkObject->GetWidth(), 11.0f);
    EXPECT_EQ(m_pkObject->GetAlpha(), 99);
    // Nothing was animated, so the handler holds no animation for the object.
    EXPECT_FALSE(Handler().ObjHasAnimations(m_pkObject));

    // A move over 100 ms, a resize over 200 ms with its own easing and a fade over 50 ms.
    CGUISetObjectVisualsCmd kAnimated(static_cast<ObjectHandle_t>(6), true, 170, 80, true, 100,
                                      E::EASE_LINEAR, true, 31, 12, true, 200, E::EASE_LINEAR, true, 199,
                                      true, 50, E::EASE_LINEAR);
    // All three animations start together from x 70, width 11 and alpha 99.
    kAnimated.Do();
    EXPECT_TRUE(Handler().ObjHasAnimations(m_pkObject));
    Step(25);
    // After 25 ms, x = 70 + 100 x 25 / 100 = 95 and width = 11 + 20 x 25 / 200 = 13.5.
    EXPECT_FLOAT_EQ(m_pkObject->GetRelXPos(), 95.0f);
    EXPECT_FLOAT_EQ(m_pkObject->GetWidth(), 13.5f);
    Step(25);
    EXPECT_FLOAT_EQ(m_pkObject->GetRelXPos(), 120.0f);
    Step(25);
    Step(25);
    // At 100 ms the move has ended at 170 and the fade ended at 199 after 50 ms. The resize is
    // halfway: 11 + 20 x 100 / 200 = 21.
    EXPECT_FLOAT_EQ(m_pkObject->GetRelXPos(), 170.0f);
    EXPECT_EQ(m_pkObject->GetAlpha(), 199);
    EXPECT_FLOAT_EQ(m_pkObject->GetWidth(), 21.0f);
    // Four more steps reach 200 ms, where the resize ends at 31.
    for (int i = 0; i < 4; ++i)
    {
        Step(25);
    }
    EXPECT_FLOAT_EQ(m_pkObject->GetWidth(), 31.0f);
    EXPECT_FALSE(Handler().ObjHasAnimations(m_pkObject)); // all three deleted themselves
}

TEST_F(CommandsTest, DataPoolCommandWritesATypedValueIntoItsCell)
{
    // The freshly registered entry must not be the dummy resource.
    const DataPoolResource_t eEntry = CGUIDataPool::RegisterDynamicDataPoolResource();
    ASSERT_NE(eEntry, DUMMY_DATAPOOLRESOURCE);
    // A 3 x 3 grid of cells, so cell (1, 2) exists.
    CGUIDataPool::SetQuantity(eEntry, 3, 3, false);
    // First class ID -13, then own version 2 with entry, cell, value type and the value as text,
    // then the base command part with no additional commands.
    CScriptedStreamReader kReader({S::Comment("GUISetDataPoolCmd"), S::Int("CommandClassID", -13),
                                   S::Int("ClassVersion", 2), S::Int("DataPoolID", eEntry), S::UInt("X", 1),
                                   S::UInt("Y", 2), S::Int("PropertyType", CGUIValue::QE_FLOAT),
                                   S::String("PropertyValue", Qe_String("1.5")), S::Int("ClassVersion", 1),
                                   S::Int("AdditionalCmdCount", 0), S::Comment("/GUISetDataPoolCmd")});
    CGUICommandPtr pkCommand =
        CGUIComponentManager::GetInstance().GetFactoryManager().LoadCommandFromStream();
    ASSERT_TRUE(pkCommand);
    EXPECT_TRUE(kReader.AtEnd());
    // Do writes 1.5 into cell (1, 2), and the cell then reports float as its type.
    static_cast<CGUISetDataPoolCmd*>(pkCommand.RawPtr())->Do();
    CGUIValue kValue;
    CGUIDataPool::Get(eEntry, kValue, 1, 2);
    EXPECT_EQ(kValue.GetType(), CGUIValue::QE_FLOAT);
    EXPECT_FLOAT_EQ(kValue.ToFloat(), 1.5f);
    // An ID without an entry is ignored.
    CGUISetDataPoolCmd(static_cast<DataPoolResource_t>(66), CGUIValue(3.0), 0, 0).Do();

    // Versions 0 and 1 carry a whole streamed value before the cell.
    CGUISetDataPoolCmd kOld;
    // The value's items come from writing an int value of -4 into a writer of their own. They are
    // spliced between the entry ID and the cell coordinates.
    CScriptedStreamWriter kValueWriter;
    CGUIValue(static_cast<Qe_Int>(-4)).WriteToStream(false);
    Script_t kScript{S::Int("ClassVersion", 1), S::Int("DataPoolID", 5)};
    kScript.insert(kScript.end(), kValueWriter.GetScript().begin(), kValueWriter.GetScript().end());
    // Then cell (2, 0) and the base command part with no additional commands.
    for (const S& rkItem :
         {S::UInt("X", 2), S::UInt("Y", 0), S::Int("ClassVersion", 1), S::Int("AdditionalCmdCount", 0)})
    {
        kScript.push_back(rkItem);
    }
    CScriptedStreamReader kOldReader(kScript);
    kOld.ReadFromStream();
    EXPECT_TRUE(kOldReader.AtEnd());
    // Both the streamed value and the cell coordinates are read back.
    EXPECT_EQ(kOld.GetValue().ToInt(), -4);
    EXPECT_EQ(kOld.GetX(), 2u);
}

TEST_F(CommandsTest, ChainCommandsStartAndStopChainsById)
{
    // Two chains of one test animation each, so stopping one chain can be told apart from stopping
    // both.
    CGUIAnimationChain* pkChain = new CGUIAnimationChain(CGUIAnimationChain::CHAINED_ANIMATION, false);
    CTestAnimation* pkA = new CTestAnimation(nullptr, 500, 10, false);
    pkChain->AddAnimation(pkA, 0);
    CGUIAnimationChain* pkOther = new CGUIAnimationChain(CGUIAnimationChain::CHAINED_ANIMATION, false);
    CTestAnimation* pkB = new CTestAnimation(nullptr, 500, 10, false);
    pkOther->AddAnimation(pkB, 0);

    // Starting an unknown ID changes nothing and must not fail.
    CGUIStartAnimationChainCmd(static_cast<AnimationHandle_t>(77)).Do(); // no such chain
    CGUIStartAnimationChainCmd(static_cast<AnimationHandle_t>(pkChain->GetID())).Do();
    CGUIStartAnimationChainCmd(static_cast<AnimationHandle_t>(pkOther->GetID())).Do();
    EXPECT_TRUE(pkA->IsAnimating());
    // Stop by ID with the all-chains flag false: only the first chain stops.
    CGUIStopAnimationChainCmd(static_cast<AnimationHandle_t>(pkChain->GetID()), false).Do();
    EXPECT_FALSE(pkA->IsAnimating());
    EXPECT_TRUE(pkB->IsAnimating());
    // With the all-chains flag true, even ID 0 stops the remaining chain.
    CGUIStopAnimationChainCmd(static_cast<AnimationHandle_t>(0), true).Do();
    EXPECT_FALSE(pkB->IsAnimating());
}

TEST_F(CommandsTest, TheStopCommandKeepsTheStartCommandsElementName)
{
    // Chain ID 3 with stop-all set.
    CGUIStopAnimationChainCmd kStop(static_cast<AnimationHandle_t>(3), true);
    Script_t kWritten;
    CGUICommandPtr pkCopy = RoundTrip(kStop, &kWritten);
    // The element name and class ID -12 are those of the start command. The loaded copy must still
    // be a stop command with both fields intact.
    ASSERT_GE(kWritten.size(), 2u);
    EXPECT_EQ(kWritten[0], S::Comment("GUIStartAnimationChainCmd"));
    EXPECT_EQ(kWritten[1], S::Int("CommandClassID", -12));
    CGUIStopAnimationChainCmd* pkStop = dynamic_cast<CGUIStopAnimationChainCmd*>(pkCopy.RawPtr());
    ASSERT_NE(pkStop, nullptr);
    EXPECT_TRUE(pkStop->GetStopAllChains());
    EXPECT_EQ(pkStop->GetAnimationChainID(), static_cast<AnimationHandle_t>(3));
}

TEST_F(CommandsTest, AVersionOneStartCommandReadsAndIgnoresItsSingleChainFlag)
{
    CGUIStartAnimationChainCmd kStart;
    // Version 1 carries a StartSingleAnimationChain flag after the chain ID. It must be consumed
    // so that the base part which follows lines up.
    CScriptedStreamReader kReader({S::Int("ClassVersion", 1), S::Int("AnimationChainID", 4),
                                   S::Bool("StartSingleAnimationChain", true), S::Int("ClassVersion", 1),
                                   S::Int("AdditionalCmdCount", 0)});
    kStart.ReadFromStream();
    EXPECT_TRUE(kReader.AtEnd());
    EXPECT_EQ(kStart.GetAnimationChainID(), static_cast<AnimationHandle_t>(4));
}

TEST_F(CommandsTest, EveryCommandReadsBackWhatItWrites)
{
    // One command of each kind, with non-default values wherever the constructor takes them.
    CGUISetDataPoolCmd kDataPool(static_cast<DataPoolResource_t>(9), CGUIValue("text"), 4, 5);
    CGUISetObjectStateCmd kState(static_cast<ObjectHandle_t>(6), true, true, false, true, false);
    CGUISetObjectVisualsCmd kVisuals(static_cast<ObjectHandle_t>(6), true, 1.5f, 2, true, 30, E::EASE_IN_QUAD,
                                     false, 3, 4, true, 40, E::EASE_OUT_QUAD, true, 128, false, 50,
                                     E::EASE_LINEAR);
    CGUIStartAnimationChainCmd kStart(static_cast<AnimationHandle_t>(8));
    // An attached stop command makes the base part stream an additional command as well.
    kStart.AddAdditionalCmd(
        CGUICommandPtr(new CGUIStopAnimationChainCmd(static_cast<AnimationHandle_t>(2), false)), true);
    for (CGUICommand* pkCommand :
         std::initializer_list<CGUICommand*>{&kDataPool, &kState, &kVisuals, &kStart})
    {
        // RoundTrip makes its own checks, and the returned copy is dropped.
        RoundTrip(*pkCommand);
    }
}

TEST_F(CommandsTest, TheStandardFactoryMakesTheAnimationsAndCommandsByClassId)
{
    CGUIStandardFactory kFactory;
    // Pairs each animation type with a check that the factory's result has the matching class.
    const std::vector<std::pair<AnimationType_t, std::function<bool(CGUIAnimation*)>>> akAnimations{
        {ANIMATION_MOVE, [](CGUIAnimation* p) { return dynamic_cast<CGUIAnimationMove*>(p) != nullptr; }},
        {ANIMATION_SIZE, [](CGUIAnimation* p) { return dynamic_cast<CGUIAnimationSize*>(p) != nullptr; }},
        {ANIMATION_MOVE_IN_OUT,
         [](CGUIAnimation* p) { return dynamic_cast<CGUIAnimationMoveInOut*>(p) != nullptr; }},
        {ANIMATION_BLINKING,
         [](CGUIAnimation* p) { return dynamic_cast<CGUIAnimationBlinking*>(p) != nullptr; }},
        {ANIMATION_STDGUIOBJECT,
         [](CGUIAnimation* p) { return dynamic_cast<CGUIAnimationStdGUIObject*>(p) != nullptr; }},
        {ANIMATION_ATTRIBUTE,
         [](CGUIAnimation* p) { return dynamic_cast<CGUIAnimationAttribute*>(p) != nullptr; }},
        {ANIMATION_TRIGGER,
         [](CGUIAnimation* p) { return dynamic_cast<CGUIAnimationTrigger*>(p) != nullptr; }}};
    for (const auto& rkCase : akAnimations)
    {
        CGUIAnimation* pkAnimation = kFactory.CreateAnimation(rkCase.first);
        EXPECT_TRUE(rkCase.second(pkAnimation)) << rkCase.first;
    }
    // The dummy type, the start tag and the raw value 3 yield no animation.
    for (const AnimationType_t eNone :
         {DUMMY_ANIMATION_TYPE, ANIMATION_TYPE_START_TAG, static_cast<AnimationType_t>(3)})
    {
        EXPECT_EQ(kFactory.CreateAnimation(eNone), nullptr);
    }
    const std::vector<std::pair<CommandClassID_t, std::function<bool(CGUICommand*)>>> akCommands{
        {CMD_SETOBJECTSTATE,
         [](CGUICommand* p) { return dynamic_cast<CGUISetObjectStateCmd*>(p) != nullptr; }},
        {CMD_START_ANIMATIONCHAIN,
         [](CGUICommand* p) { return dynamic_cast<CGUIStartAnimationChainCmd*>(p) != nullptr; }},
        {CMD_SETOBJECTVISUALS,
         [](CGUICommand* p) { return dynamic_cast<CGUISetObjectVisualsCmd*>(p) != nullptr; }},
        {CMD_STOP_ANIMATIONCHAIN,
         [](CGUICommand* p) { return dynamic_cast<CGUIStopAnimationChainCmd*>(p) != nullptr; }},
        {CMD_SETDATAPOOL, [](CGUICommand* p) { return dynamic_cast<CGUISetDataPoolCmd*>(p) != nullptr; }}};
    for (const auto& rkCase : akCommands)
    {
        // Wrapped in the command pointer type as soon as it is made.
        CGUICommandPtr pkCommand(kFactory.CreateCommand(rkCase.first));
        EXPECT_TRUE(rkCase.second(pkCommand.RawPtr())) << rkCase.first;
    }
    // Class ID 0 names no command.
    EXPECT_EQ(kFactory.CreateCommand(static_cast<CommandClassID_t>(0)), nullptr);
}

TEST_F(CommandsTest, AnObjectStateStreamBeforeVersionTwoIsRefused)
{
    CGUISetObjectStateCmd kState;
    // A stream holding only version 1 makes ReadFromStream throw; the recorder collects the trace
    // lines written during the read.
    CScriptedStreamReader kReader({S::Int("ClassVersion", 1)});
    CTraceRecorder kLog;
    EXPECT_THROW(kState.ReadFromStream(), CGUIStreamingException);
}
} // namespace

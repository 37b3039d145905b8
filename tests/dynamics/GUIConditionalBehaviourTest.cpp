/*
 * Tests the conditional behaviour, which on a click reads one data-pool cell, compares it with a
 * configured value and runs either the true or the false command. The fixture points the behaviour
 * at pool entry 1 with commands named "true" and "false". Click() writes the pool cell and the
 * configured value, clicks, and returns the names Process() collects. The tests cover type
 * conversion in the comparison, the events and settings that skip it, streaming of both the
 * current and the version 0 layout, and cloning.
 */
#include "tests/dynamics/BehaviourTestSupport.h"

#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/TestRoot.h"

#include "dynamics/behaviours/GUIConditionalBehaviour.h"
#include "streaming/GUIDataPool.h"
#include "dynamics/commands/GUIQuitCmd.h"

using namespace behaviourtest;

namespace
{
// Pool entry 1 is the cell every test here compares against.
const DataPoolResource_t ceEntry = static_cast<DataPoolResource_t>(1);

class ConditionalBehaviourTest : public CommandLogTest
{
protected:
    ConditionalBehaviourTest()
    {
        m_kBehaviour.SetDataPoolID(ceEntry);
        m_kBehaviour.SetTrueCommand(Cmd("true"));
        m_kBehaviour.SetFalseCommand(Cmd("false"));
    }

    // What a click runs with the pool cell and the configured value given.
    std::vector<std::string> Click(const CGUIValue& kPool, const CGUIValue& kConfigured)
    {
        CGUIDataPool::Set(ceEntry, kPool);
        m_kBehaviour.SetValue(kConfigured);
        // A click is never reported as handled, whichever command runs.
        EXPECT_FALSE(m_kBehaviour.DoClick(0, 0));
        return Process();
    }

    CRecordingGfxWrap m_kGfx;
    CTestRoot m_kRoot{100, 100}; // initialises the data pool
    CGUIConditionalBehaviour m_kBehaviour;
};

const std::vector<std::string> cTrue{"true"};
const std::vector<std::string> cFalse{"false"};

TEST_F(ConditionalBehaviourTest, ThePoolCellIsComparedInTheDeclaredType)
{
    EXPECT_EQ(Click(CGUIValue("ON"), CGUIValue("ON")), cTrue);
    EXPECT_EQ(Click(CGUIValue("on"), CGUIValue("ON")), cFalse); // exact text comparison
    // Declared integer: the text "07" converts to 7.
    EXPECT_EQ(Click(CGUIValue("07"), CGUIValue(static_cast<Qe_Int>(7))), cTrue);
    // Declared text: the integer 7 converts to "7", which is not "07".
    EXPECT_EQ(Click(CGUIValue(static_cast<Qe_Int>(7)), CGUIValue("07")), cFalse);
    // Declared bool: any non-zero number is true.
    EXPECT_EQ(Click(CGUIValue(static_cast<Qe_Int>(5)), CGUIValue(true)), cTrue);
}

TEST_F(ConditionalBehaviourTest, OnlyAClickWithAPoolIDEvaluatesAndAMissingCommandRunsNothing)
{
    CGUIDataPool::Set(ceEntry, CGUIValue(static_cast<Qe_Int>(0)));
    // Only DoClick evaluates. These three events run neither command, even though the pool holds a
    // value.
    m_kBehaviour.DoLongClick(0, 0);
    m_kBehaviour.DoDoubleClick(0, 0);
    m_kBehaviour.DoButtonUp(0, 0);
    EXPECT_TRUE(Process().empty());

    // With no true command, a match (0 equals 0) runs nothing rather than falling back to the
    // false command.
    m_kBehaviour.SetTrueCommand(CGUICommandPtr());
    EXPECT_TRUE(Click(CGUIValue(static_cast<Qe_Int>(0)), CGUIValue(static_cast<Qe_Int>(0))).empty());

    // Without a pool ID no test is made: 1 against 0 would pick the false command, yet nothing
    // runs.
    m_kBehaviour.SetDataPoolID(DUMMY_DATAPOOLRESOURCE);
    EXPECT_TRUE(Click(CGUIValue(static_cast<Qe_Int>(1)), CGUIValue(static_cast<Qe_Int>(0))).empty());

    // An entry that does not exist reads as the integer 0.
    m_kBehaviour.SetDataPoolID(static_cast<DataPoolResource_t>(999));
    m_kBehaviour.SetTrueCommand(Cmd("true"));
    m_kBehaviour.SetValue(CGUIValue(static_cast<Qe_Int>(0)));
    m_kBehaviour.DoClick(0, 0);
    EXPECT_EQ(Process(), cTrue);
}

TEST_F(ConditionalBehaviourTest, StreamingKeepsTypeAndTextAndReadsVersionZero)
{
    // X 2, Y 3 and a float value put the index and a non-integer type through the round trip.
    m_kBehaviour.SetIndex(2, 3);
    m_kBehaviour.SetValue(CGUIValue(1.5f));
    m_kBehaviour.SetTrueCommand(CGUICommandPtr(new CGUIQuitCmd()));
    m_kBehaviour.SetFalseCommand(CGUICommandPtr());
    ExpectBehaviourRoundTrip(m_kBehaviour);
    const Script_t kScript = WriteScript(m_kBehaviour);
    bool bFoundValue = false;
    for (const ScriptItem& rkItem : kScript)
    {
        if (rkItem.kTag == "PropertyValue")
        {
            // The float 1.5 is written as text with six decimals.
            EXPECT_EQ(rkItem.kUTF8, "1.500000");
            bFoundValue = true;
        }
    }
    EXPECT_TRUE(bFoundValue);

    // This is a version 0 body written by hand. It holds the pool ID, the index, the value's type
    // and its text, then empty true and false command blocks, each wrapped in a pair of named
    // comments.
    Script_t kBody{ScriptItem::Int("ClassVersion", 0),       ScriptItem::Int("DataPoolID", 1),
                   ScriptItem::UInt("X", 4),                 ScriptItem::UInt("Y", 5),
                   ScriptItem::Int("PropertyType", CGUIValue::QE_INT), ScriptItem::String("PropertyValue", "42"),
                   ScriptItem::Comment("True")};
    const Script_t kNone = NoCommand();
    kBody.insert(kBody.end(), kNone.begin(), kNone.end());
    kBody.push_back(ScriptItem::Comment("/True"));
    kBody.push_back(ScriptItem::Comment("False"));
    kBody.insert(kBody.end(), kNone.begin(), kNone.end());
    kBody.push_back(ScriptItem::Comment("/False"));
    std::unique_ptr<CGUIBehaviourDecorator> pkRead =
        ReadBehaviour(Framed("GUIConditionalBehaviour", "BehaviourClassID", BEHAVIOUR_CONDITIONAL, kBody));
    auto* pkConditional = dynamic_cast<CGUIConditionalBehaviour*>(pkRead.get());
    ASSERT_NE(pkConditional, nullptr);
    Qe_UInt uiX = 0;
    Qe_UInt uiY = 0;
    pkConditional->GetIndex(uiX, uiY);
    EXPECT_EQ(uiX, 4u);
    EXPECT_EQ(uiY, 5u);
    EXPECT_EQ(pkConditional->GetValue().GetType(), CGUIValue::QE_INT);
    // The text "42" comes back as an integer because PropertyType says QE_INT.
    EXPECT_EQ(pkConditional->GetValue().ToInt(), 42);
}

TEST_F(ConditionalBehaviourTest, AClonesKeepsTheTestAndSharesTheCommands)
{
    m_kBehaviour.SetValue(CGUIValue(static_cast<Qe_Int>(3)));
    CGUIDataPool::Set(ceEntry, CGUIValue(static_cast<Qe_Int>(3)));
    std::unique_ptr<CGUIBehaviourDecorator> pkClone(m_kBehaviour.Clone());
    auto* pkCopy = dynamic_cast<CGUIConditionalBehaviour*>(pkClone.get());
    ASSERT_NE(pkCopy, nullptr);
    // The raw pointers are equal: the clone shares the command objects rather than copying them.
    EXPECT_EQ(pkCopy->GetTrueCommand().RawPtr(), m_kBehaviour.GetTrueCommand().RawPtr());
    // The clone keeps pool entry 1 and the value 3, so with the cell at 3 it runs the true
    // command.
    pkCopy->DoClick(0, 0);
    EXPECT_EQ(Process(), cTrue);
}
} // namespace

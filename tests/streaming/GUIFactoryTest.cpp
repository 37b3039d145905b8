/*
 * Tests the base CGUIFactory on its own: a plain factory creates nothing through any Create
 * method, even for a registered descriptor. The tests also cover the command table's order after
 * unregistering, duplicate IDs, and GetCommands appending to an existing vector. A further test
 * pins the enum values and the 4-byte size of ControlClassID_t. The last checks that deleting a
 * factory whose reference count was raised only logs a warning.
 */
#include "tests/core/TraceRecorder.h"

#include "streaming/GUIFactory.h"
#include "core/GUIObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Creation function for the control descriptors.
CGUIObject* MakeObject()
{
    return new CGUIObject();
}

// Builds a descriptor with the given ID and class name and a null third member.
CommandDescriptor Command(Qe_Int iID, const char* pcName)
{
    return CommandDescriptor{iID, pcName, nullptr};
}

// Class names in table order, for comparing whole tables at once.
std::vector<std::string> Names(const CGUIFactory::CommandVector& rkTable)
{
    std::vector<std::string> kNames;
    for (Qe_UInt i = 0; i < rkTable.GetQuantity(); ++i)
    {
        kNames.push_back(rkTable[i].m_kClassName);
    }
    return kNames;
}

TEST(CGUIFactoryTest, APlainFactoryCreatesNothing)
{
    CGUIFactory kFactory;
    kFactory.RegisterControl(ControlDescriptor{GUI_OBJECT, "CGUIObject", &MakeObject});
    // A descriptor is registered, yet the plain factory still returns null.
    EXPECT_EQ(kFactory.CreateControl(GUI_OBJECT), nullptr);
    EXPECT_EQ(kFactory.CreateLayouter(LAYOUTER_GRID), nullptr);
    EXPECT_EQ(kFactory.CreateBehaviour(BEHAVIOUR_HOTKEY), nullptr);
    EXPECT_EQ(kFactory.CreateCommand(CMD_QUIT), nullptr);
    EXPECT_EQ(kFactory.CreateText(TT_STANDARD_TEXT), nullptr);
    EXPECT_EQ(kFactory.CreateAnimation(ANIMATION_MOVE), nullptr);
}

TEST(CGUIFactoryTest, UnregisterMovesTheLastDescriptorIntoTheGap)
{
    CGUIFactory kFactory;
    kFactory.RegisterCommand(Command(10001, "first"));
    kFactory.RegisterCommand(Command(10002, "second"));
    kFactory.RegisterCommand(Command(10003, "third"));
    // Removing the first of three moves the last entry, "third", into its slot, giving third,
    // second.
    kFactory.UnregisterCommand(10001);
    kFactory.UnregisterCommand(4711); // unknown: nothing changes
    CGUIFactory::CommandVector kTable;
    kFactory.GetCommands(kTable);
    EXPECT_EQ(Names(kTable), (std::vector<std::string>{"third", "second"}));
}

TEST(CGUIFactoryTest, TwiceRegisteredIDsAreKeptAndGetAppends)
{
    CGUIFactory kFactory;
    kFactory.RegisterCommand(Command(7, "a"));
    kFactory.RegisterCommand(Command(7, "b"));
    // With two entries of ID 7, one unregister removes only the first, "a"; "b" moves into its
    // slot and stays.
    kFactory.UnregisterCommand(7);
    CGUIFactory::CommandVector kTable;
    kTable.AddElement(Command(1, "x"), true);
    kTable.AddElement(Command(2, "y"), true);
    // GetCommands appends after x and y instead of replacing them.
    kFactory.GetCommands(kTable);
    EXPECT_EQ(Names(kTable), (std::vector<std::string>{"x", "y", "b"}));
}

TEST(CGUIFactoryTest, EnumerationsHaveTheirFixedValues)
{
    EXPECT_EQ(CTRL_START_TAG, -87);
    EXPECT_EQ(GUI_UNUSED16, -86);
    EXPECT_EQ(GUI_ONSCREEN_KEYBOARD, -70);
    EXPECT_EQ(GUI_COMPOSITEOBJECT, -21);
    EXPECT_EQ(LAYOUTER_START_TAG, -7);
    EXPECT_EQ(BEHAVIOUR_START_TAG, -11);
    EXPECT_EQ(COMMAND_START_TAG, -14);
    EXPECT_EQ(NOF_COMMANDCLASSES, 1);
    EXPECT_EQ(TT_START_TAG, -5);
    EXPECT_EQ(ANIMATION_TYPE_START_TAG, -8);
    // A class ID occupies four bytes.
    EXPECT_EQ(sizeof(ControlClassID_t), 4u);
}

TEST(CGUIFactoryTest, DeletingAHeldFactoryOnlyWarns)
{
    CTraceRecorder kLog;
    CGUIFactory* pkFactory = new CGUIFactory();
    pkFactory->RegisterControl(ControlDescriptor{GUI_OBJECT, "CGUIObject", &MakeObject});
    // The raised count makes the delete below hit a nonzero count. It only logs a warning; the
    // delete still goes ahead.
    pkFactory->AddRef();
    delete pkFactory;
    EXPECT_EQ(kLog.Count("RefCounted::~RefCounted: reference count not 0."), 1u);
}
} // namespace

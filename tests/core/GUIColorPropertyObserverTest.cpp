/*
 * Tests a colour observer whose numbered slots each hold either a fixed colour or a global
 * property number. Binding a slot registers the observer with the global properties, once per
 * property. A change of a registered property re-reads every bound slot before
 * OnColorPropertyChange runs. Unbinding the last slot that carries a property number unregisters
 * that property. SetUp gives the two default colours known values and TearDown deletes the
 * property store, so every case starts from the same values.
 */
#include "core/GUIColorPropertyObserver.h"
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "streaming/GUIProperties.h"
#include "core/GUIValue.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Counts property changes and records slot 0's colour as the hook sees it.
class ColorUser : public CGUIColorPropertyObserver
{
public:
    // Records slot 0 at the moment the hook runs, which shows whether the slot was refreshed
    // before the hook was called.
    void OnColorPropertyChange() override
    {
        ++m_uiChanges;
        m_auiSeen.push_back(GetColorValue(0));
    }
    Qe_UInt m_uiChanges = 0;
    std::vector<Qe_UInt> m_auiSeen;
};

class GUIColorPropertyObserverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Properties().SetGlobalProperty(GUI_PROP_DEFAULT_COLOR, CGUIValue(0xFF102030u));
        Properties().SetGlobalProperty(GUI_PROP_DEFAULT_TEXT_COLOR, CGUIValue(0xFF405060u));
    }
    void TearDown() override { CGUIProperties::DeleteInstance(); }

    static CGUIProperties& Properties() { return CGUIComponentManager::GetInstance().GetProperties(); }
};
} // namespace

TEST_F(GUIColorPropertyObserverTest, BoundSlotFollowsPropertyBeforeHookRuns)
{
    ColorUser kUser;
    // Each plain add appends a slot and returns its index.
    EXPECT_EQ(kUser.AddColorProperty(false, 0xFF000000u, DUMMY_PROPERTY), 0u);
    EXPECT_EQ(kUser.AddColorProperty(false, 0xFFFFFFFFu, DUMMY_PROPERTY), 1u);
    kUser.SetColorProperty(0, GUI_PROP_DEFAULT_COLOR);
    EXPECT_EQ(kUser.GetColorValue(0), 0xFF102030u);
    // The subject list holds one entry per registered property, not one per slot.
    EXPECT_EQ(kUser.GetSubjectList().GetQuantity(), 1u);

    Properties().SetGlobalProperty(GUI_PROP_DEFAULT_COLOR, CGUIValue(0x80AABBCCu));
    EXPECT_EQ(kUser.m_uiChanges, 1u);
    EXPECT_EQ(kUser.m_auiSeen, std::vector<Qe_UInt>{0x80AABBCCu});
    EXPECT_EQ(kUser.GetColorValue(1), 0xFFFFFFFFu);

    const ColorValue_t kBound = kUser.GetColorProperty(0);
    EXPECT_EQ(kBound.eType, CT_PROPERTY);
    EXPECT_EQ(kBound.iProperty, GUI_PROP_DEFAULT_COLOR);
    const ColorValue_t kFixed = kUser.GetColorProperty(1);
    EXPECT_EQ(kFixed.eType, CT_COLOR);
    EXPECT_EQ(kFixed.uiColor, 0xFFFFFFFFu);

    // Another property's change reaches the observer only when it is registered there.
    Properties().SetGlobalProperty(GUI_PROP_DEFAULT_TEXT_COLOR, CGUIValue(0x1u));
    EXPECT_EQ(kUser.m_uiChanges, 1u);
}

TEST_F(GUIColorPropertyObserverTest, SharedPropertyStaysRegisteredUntilLastSlotLetsGo)
{
    ColorUser kUser;
    kUser.AddColorProperty(false, 0, DUMMY_PROPERTY);
    kUser.AddColorProperty(false, 0, DUMMY_PROPERTY);
    kUser.SetColorProperty(0, GUI_PROP_DEFAULT_COLOR);
    kUser.SetColorProperty(1, GUI_PROP_DEFAULT_COLOR);
    EXPECT_EQ(kUser.GetSubjectList().GetQuantity(), 1u);
    // A slot counts as using its property number even while it holds a fixed colour.
    EXPECT_FALSE(kUser.PropertyNotUsed(0));
    EXPECT_FALSE(kUser.PropertyNotUsed(1));

    // Slot 0 becomes fixed but keeps the number, so the property stays registered for both slots.
    kUser.SetColorProperty(0, 0xFF00FF00u);
    EXPECT_EQ(kUser.GetColorProperty(0).eType, CT_COLOR);
    EXPECT_EQ(kUser.GetSubjectList().GetQuantity(), 1u);
    EXPECT_FALSE(kUser.PropertyNotUsed(0)); // slot 0 keeps the number, unbound
    EXPECT_FALSE(kUser.PropertyNotUsed(1));

    Properties().SetGlobalProperty(GUI_PROP_DEFAULT_COLOR, CGUIValue(0xFF123456u));
    EXPECT_EQ(kUser.GetColorValue(0), 0xFF00FF00u);
    EXPECT_EQ(kUser.GetColorValue(1), 0xFF123456u);

    // Slot 0 still carries the number, so rebinding it to that property does nothing.
    kUser.SetColorProperty(0, GUI_PROP_DEFAULT_COLOR);
    EXPECT_EQ(kUser.GetColorProperty(0).eType, CT_COLOR);

    // Slot 0 still carries the default colour's number, so moving slot 1 to the text colour adds a
    // second registration instead of replacing the first.
    kUser.SetColorProperty(1, GUI_PROP_DEFAULT_TEXT_COLOR);
    EXPECT_EQ(kUser.GetSubjectList().GetQuantity(), 2u);
    EXPECT_EQ(kUser.GetColorValue(1), 0xFF405060u);
}

TEST_F(GUIColorPropertyObserverTest, FixedColourOnLastSlotUnregisters)
{
    ColorUser kUser;
    kUser.AddColorProperty(false, 0, DUMMY_PROPERTY);
    kUser.SetColorProperty(0, GUI_PROP_DEFAULT_COLOR);
    // The only slot that used the property turns fixed, so the observer leaves that property and
    // later changes do not call the hook.
    kUser.SetColorProperty(0, 0xFF000001u);
    EXPECT_TRUE(kUser.GetSubjectList().IsEmpty());
    Properties().SetGlobalProperty(GUI_PROP_DEFAULT_COLOR, CGUIValue(0xFF999999u));
    EXPECT_EQ(kUser.m_uiChanges, 0u);
    EXPECT_EQ(kUser.GetColorValue(0), 0xFF000001u);

    // Moving a slot from one property to another leaves the old one.
    kUser.SetColorProperty(0, GUI_PROP_DEFAULT_COLOR);
    // The observer leaves the default colour and registers the text colour instead, so a
    // default-colour change no longer calls the hook.
    kUser.SetColorProperty(0, GUI_PROP_DEFAULT_TEXT_COLOR);
    EXPECT_EQ(kUser.GetSubjectList().GetQuantity(), 1u);
    Properties().SetGlobalProperty(GUI_PROP_DEFAULT_COLOR, CGUIValue(0xFF888888u));
    EXPECT_EQ(kUser.m_uiChanges, 0u);
}

TEST_F(GUIColorPropertyObserverTest, RemoveKeepsLaterSlotsInPlace)
{
    ColorUser kUser;
    kUser.AddColorProperty(false, 0xA, DUMMY_PROPERTY);
    kUser.AddColorProperty(false, 0xB, DUMMY_PROPERTY);
    kUser.AddColorProperty(false, 0xC, DUMMY_PROPERTY);
    kUser.SetColorProperty(1, GUI_PROP_DEFAULT_COLOR);
    // Removing resets the slot to fixed 0 instead of erasing it, so slot 2 keeps its index and its
    // value 0xC. The only bound slot was removed, so the registration goes too.
    kUser.RemoveColorProperty(1);
    EXPECT_TRUE(kUser.GetSubjectList().IsEmpty());
    EXPECT_EQ(kUser.GetColorProperty(1).eType, CT_COLOR);
    EXPECT_EQ(kUser.GetColorValue(1), 0u);
    EXPECT_EQ(kUser.GetColorValue(2), 0xCu);
    // An index past the last slot is ignored.
    kUser.RemoveColorProperty(7);
    EXPECT_EQ(kUser.GetColorValue(0), 0xAu);
}

TEST_F(GUIColorPropertyObserverTest, IndexedAddGrowsAndOutsideIndicesAreIgnored)
{
    ColorUser kUser;
    kUser.AddColorProperty(false, 0xA, DUMMY_PROPERTY);
    kUser.AddColorProperty(false, 0xB, DUMMY_PROPERTY);
    // Adding at index 5 grows the slots through 5. Slots 2 to 4 are filled as fixed 0 carrying
    // DUMMY_PROPERTY.
    kUser.AddColorProperty(5, false, 0xF, DUMMY_PROPERTY);
    EXPECT_EQ(kUser.GetColorValue(1), 0xBu);
    EXPECT_EQ(kUser.GetColorValue(5), 0xFu);
    for (Qe_UInt i = 2; i < 5; ++i)
    {
        EXPECT_EQ(kUser.GetColorProperty(i).eType, CT_COLOR);
        EXPECT_EQ(kUser.GetColorValue(i), 0u);
        EXPECT_FALSE(kUser.PropertyNotUsed(i)); // every slot carries DUMMY_PROPERTY
    }
    // The next appended slot comes after the grown ones.
    EXPECT_EQ(kUser.AddColorProperty(false, 0x1, DUMMY_PROPERTY), 6u);

    kUser.SetColorProperty(4, 0xEEu);
    EXPECT_EQ(kUser.GetColorValue(4), 0xEEu);
    // Slots run from 0 to 6, so both the fixed and the property set on 7 are ignored and register
    // nothing.
    kUser.SetColorProperty(7, 0xEEu);
    kUser.SetColorProperty(7, GUI_PROP_DEFAULT_COLOR);
    EXPECT_EQ(kUser.GetColorValue(7), 0u);
    // Reading past the end gives a fixed 0, and that index counts as not using a property.
    EXPECT_EQ(kUser.GetColorProperty(99).eType, CT_COLOR);
    EXPECT_EQ(kUser.GetColorProperty(99).uiColor, 0u);
    EXPECT_TRUE(kUser.PropertyNotUsed(99));
    EXPECT_TRUE(kUser.GetSubjectList().IsEmpty());

    // The index that would wrap the slot count around is refused instead of writing past the end.
    kUser.AddColorProperty(0xFFFFFFFFu, false, 0x1, DUMMY_PROPERTY);
    EXPECT_EQ(kUser.GetColorValue(6), 0x1u);
}

TEST_F(GUIColorPropertyObserverTest, StreamedColourForm)
{
    ColorUser kUser;
    kUser.AddColorProperty(false, 0, DUMMY_PROPERTY);
    ColorValue_t kColor;
    kColor.eType = CT_PROPERTY;
    kColor.iProperty = GUI_PROP_DEFAULT_TEXT_COLOR;
    // The streamed form chooses between binding and a fixed colour by eType.
    kUser.SetColorProperty(0, kColor);
    EXPECT_EQ(kUser.GetColorValue(0), 0xFF405060u);
    kColor.eType = CT_COLOR;
    kColor.uiColor = 0x12345678u;
    kUser.SetColorProperty(0, kColor);
    EXPECT_EQ(kUser.GetColorValue(0), 0x12345678u);
    // An eType that is neither form leaves the slot as it was.
    kColor.eType = static_cast<ColorType_t>(7);
    kColor.uiColor = 0x1u;
    kUser.SetColorProperty(0, kColor);
    EXPECT_EQ(kUser.GetColorValue(0), 0x12345678u);
}

TEST_F(GUIColorPropertyObserverTest, AddedBoundSlotIsRefreshedByOtherRegistrations)
{
    ColorUser kUser;
    // Added as bound without registering: only a registered property's change refreshes it.
    kUser.AddColorProperty(true, 0x0, GUI_PROP_DEFAULT_TEXT_COLOR);
    kUser.AddColorProperty(false, 0x0, DUMMY_PROPERTY);
    Properties().SetGlobalProperty(GUI_PROP_DEFAULT_TEXT_COLOR, CGUIValue(0xFF0000FFu));
    EXPECT_EQ(kUser.GetColorValue(0), 0x0u);
    // This registers the default colour, and its change then re-reads bound slot 0 from the text
    // colour as well.
    kUser.SetColorProperty(1, GUI_PROP_DEFAULT_COLOR);
    Properties().SetGlobalProperty(GUI_PROP_DEFAULT_COLOR, CGUIValue(0xFF00FF00u));
    EXPECT_EQ(kUser.GetColorValue(0), 0xFF0000FFu);
    // The hook ran once, for the default-colour change only. The earlier text-colour change was
    // not registered.
    EXPECT_EQ(kUser.m_uiChanges, 1u);
}

TEST_F(GUIColorPropertyObserverTest, UnknownPropertyRaisesOutOfSetColorProperty)
{
    ColorUser kUser;
    kUser.AddColorProperty(false, 0x5, DUMMY_PROPERTY);
    // A property number unknown to the property store throws CGUIException.
    EXPECT_THROW(kUser.SetColorProperty(0, static_cast<GlobalProperty_t>(5000)), CGUIException);
}

TEST_F(GUIColorPropertyObserverTest, DestroyedObserverLeavesProperties)
{
    ColorUser* pkUser = new ColorUser();
    pkUser->AddColorProperty(false, 0, DUMMY_PROPERTY);
    pkUser->SetColorProperty(0, GUI_PROP_DEFAULT_COLOR);
    // The destructor has to unregister, or the following property change would call into the
    // deleted observer.
    delete pkUser;
    // Would reach freed memory if the observer were still registered.
    Properties().SetGlobalProperty(GUI_PROP_DEFAULT_COLOR, CGUIValue(0xFF000000u));

    // Deleting the properties first lets go of a live observer.
    ColorUser kUser;
    kUser.AddColorProperty(false, 0, DUMMY_PROPERTY);
    kUser.SetColorProperty(0, GUI_PROP_DEFAULT_COLOR);
    // Deleting the property store empties the subject list of an observer that is still alive.
    CGUIProperties::DeleteInstance();
    EXPECT_TRUE(kUser.GetSubjectList().IsEmpty());
}

TEST_F(GUIColorPropertyObserverTest, RunGrowsToTheSetSlotWithinItsMaximumAndCopiesWhole)
{
    ColorUser kUser;
    kUser.AddColorProperty(false, 0xFF111111u, DUMMY_PROPERTY);
    Qe_UInt uiCount = 0;
    ColorValue_t kColor;
    kColor.eType = CT_COLOR;
    kColor.uiColor = 0xFF00FF00u;
    // Slots 1 and 2 of a run from 1: both added, the skipped one opaque black.
    EXPECT_TRUE(kUser.SetRunColor(1, uiCount, 4, 1, kColor));
    // Offset 1 from run start 1 targets slot 2, so the run count becomes offset + 1 = 2, and slot
    // 0 outside the run is untouched.
    EXPECT_EQ(uiCount, 2u);
    EXPECT_EQ(kUser.GetColorValue(1), 0xFF000000u);
    EXPECT_EQ(kUser.GetColorValue(2), 0xFF00FF00u);
    EXPECT_EQ(kUser.GetColorValue(0), 0xFF111111u);
    // At the maximum nothing is added.
    EXPECT_FALSE(kUser.SetRunColor(1, uiCount, 4, 4, kColor));
    EXPECT_EQ(uiCount, 2u);
    EXPECT_EQ(kUser.GetColorValue(5), 0u);
    // A slot in use is set without growing the run.
    kColor.eType = CT_PROPERTY;
    kColor.iProperty = GUI_PROP_DEFAULT_COLOR;
    // Offset 0 lies inside the run of 2, so slot 1 is bound to the default colour and the count
    // stays at 2.
    EXPECT_TRUE(kUser.SetRunColor(1, uiCount, 4, 0, kColor));
    EXPECT_EQ(uiCount, 2u);
    EXPECT_EQ(kUser.GetColorValue(1), 0xFF102030u);

    ColorUser kCopy;
    // Gives the copy slots 0 to 4, with 0xFFABCDEF in slot 4.
    kCopy.AddColorProperty(4, false, 0xFFABCDEFu, DUMMY_PROPERTY);
    // Copies the uiCount = 2 slots of the run from slot 1 and resets the rest of its maximum,
    // slots 3 and 4.
    kCopy.CopyRunColors(kUser, 1, 4, uiCount);
    EXPECT_EQ(kCopy.GetColorProperty(1).eType, CT_PROPERTY);
    EXPECT_EQ(kCopy.GetColorValue(1), 0xFF102030u);
    EXPECT_EQ(kCopy.GetColorValue(2), 0xFF00FF00u);
    // The rest of the run is reset.
    EXPECT_EQ(kCopy.GetColorValue(4), 0u);
    // The copied bound slot registers the copy with the default colour.
    EXPECT_EQ(kCopy.GetSubjectList().GetQuantity(), 1u);
}

/*
 * Checks the base object on the fixture's tree. It covers linking and draw order on construction,
 * and damage that is clipped by ancestors, merged, suppressed under invisible ones and taken at
 * the old and new place of a move. It also covers the split between the current geometry, set at
 * once, and the drawn geometry, taken at the next redraw, plus state flags and their effect on
 * focus and highlight, hit testing, alpha while drawing, copying, destruction, and the stream
 * layout of class versions 1 to 6. Tree cases read their results from Damage(), DrawnNames() and
 * the event handler. Streaming cases create a CScriptedStreamWriter or CScriptedStreamReader
 * before WriteToStream or ReadFromStream, and those calls use it without being passed it.
 */
#include "tests/core/ScriptedStream.h"
#include "tests/core/TreeFixture.h"

#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "base/GUIException.h"
#include "core/GUITimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class GUIObjectTest : public CTreeFixture
{
protected:
    // The same handler that RequestFocus, SetInvisible and SetDisabled update.
    CGUIEventHandler& EventHandler() { return CGUIComponentManager::GetInstance().GetEventHandler(); }

    ::testing::AssertionResult DamageIs(const std::vector<CGUIRect>& akExpected)
    {
        // The text of every actual rectangle is built first, so either kind of failure prints the
        // whole damage list.
        const std::vector<CGUIRect> akActual = Damage();
        std::string kText;
        for (const CGUIRect& rkRect : akActual)
        {
            kText += RectText(rkRect) + " ";
        }
        // The size check comes before the loop, so akExpected is never indexed past its end.
        if (akActual.size() != akExpected.size())
        {
            return ::testing::AssertionFailure() << "damage: " << kText;
        }
        for (size_t i = 0; i < akActual.size(); ++i)
        {
            // Compared in order with SameRect, so expected lists must follow the order in which
            // damage is stored.
            if (!SameRect(akActual[i], akExpected[i]))
            {
                return ::testing::AssertionFailure() << "damage: " << kText;
            }
        }
        return ::testing::AssertionSuccess();
    }
};

// Every object script starts with the class version. On its own it is enough for the
// refused-version case, because reading throws right after it.
Script_t ObjectScript(Qe_Int iVersion)
{
    return Script_t{ScriptItem::Int("ClassVersion", iVersion)};
}

void Append(Script_t& rkScript, const Script_t& kMore)
{
    rkScript.insert(rkScript.end(), kMore.begin(), kMore.end());
}

// The null placeholders of behaviour and layouter.
Script_t NoBehaviourNoLayouter()
{
    // These items are what WriteToStream emits for an object with neither a behaviour nor a
    // layouter, and the reader accepts class ID 0 as none.
    return Script_t{ScriptItem::Comment("GUIBehaviour"),   ScriptItem::Int("BehaviourClassID", 0),
                    ScriptItem::Comment("/GUIBehaviour"),  ScriptItem::Comment("GUILayouter"),
                    ScriptItem::Int("LayouterClassID", 0), ScriptItem::Comment("/GUILayouter")};
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Construction, damage and the drawn geometry
// ---------------------------------------------------------------------------------------------------------

TEST_F(GUIObjectTest, AnObjectMadeUnderTheRootBecomesItsTopmostChildAndDamagesItsArea)
{
    // Rectangles read (left, top, right, bottom), so this object damages (10,20)-(40,60). The
    // second object becomes child 1 and the end of the draw order, drawn last and so on top.
    CGUIObject* pkFirst = new CProbeObject(&Root(), 10, 20, 30, 40, static_cast<ObjectHandle_t>(5));
    CGUIObject* pkSecond = new CProbeObject(&Root(), 0, 0, 5, 5);
    EXPECT_EQ(pkFirst->GetParent(), &Root());
    EXPECT_EQ(Root().GetChild(1), pkSecond);
    EXPECT_EQ(*Root().GetDrawOrderList().GetEnd(), pkSecond);
    EXPECT_EQ(pkFirst->GetID(), 5);
    EXPECT_TRUE(DamageIs({CGUIRect(10, 20, 40, 60), CGUIRect(0, 0, 5, 5)}));
}

TEST_F(GUIObjectTest, AnObjectOutsideTheRootsTreeDamagesNothing)
{
    // With a nullptr parent the object is outside the root's tree, so neither call adds damage.
    CProbeObject kLoose(nullptr, 10, 10, 20, 20);
    kLoose.InvalidateArea();
    kLoose.SetAlpha(10);
    EXPECT_TRUE(Damage().empty());
}

TEST_F(GUIObjectTest, TheRootDamagesItsWholeAreaUnclipped)
{
    // The root damages its full 800 by 480 area, with no parent to clip it.
    Root().InvalidateArea();
    EXPECT_TRUE(DamageIs({CGUIRect(0, 0, 800, 480)}));
}

TEST_F(GUIObjectTest, AMovedObjectIsDamagedAtItsOldPlaceNowAndAtItsNewPlaceAtTheNextRedraw)
{
    CGUIObject* pkObject = new CProbeObject(&Root(), 10, 10, 20, 20);
    // The redraw fixes the drawn position at 10 before the move.
    Redraw();
    pkObject->InvalidateArea();
    // This changes only the current geometry; GetAbsXPos keeps the drawn value.
    pkObject->SetRelXPos(100);
    // Until the next redraw the drawn geometry is the old one.
    EXPECT_EQ(pkObject->GetAbsXPos(), 10.0f);
    EXPECT_TRUE(DamageIs({CGUIRect(10, 10, 30, 30)}));

    // UpdateInvalidation takes over the new geometry and adds damage at (100,10)-(120,30) beside
    // the old place.
    Root().UpdateInvalidation();
    EXPECT_EQ(pkObject->GetAbsXPos(), 100.0f);
    EXPECT_TRUE(DamageIs({CGUIRect(10, 10, 30, 30), CGUIRect(100, 10, 120, 30)}));
}

TEST_F(GUIObjectTest, DamageIsClippedByTheAncestorsAndSuppressedUnderAnInvisibleOne)
{
    CGUICompositeObject* pkDialog = new CProbeComposite(&Root(), 100, 100, 50, 50);
    // Unclipped, the child would cover (140,90)-(170,120). The dialog's (100,100)-(150,150) cuts
    // it to (140,100)-(150,120).
    CGUIObject* pkChild = new CProbeObject(pkDialog, 40, -10, 30, 30);
    Redraw();
    pkChild->InvalidateArea();
    EXPECT_TRUE(DamageIs({CGUIRect(140, 100, 150, 120)}));

    Redraw();
    pkDialog->SetInvisible(true);
    // The redraw after hiding comes before the invalidation, which then yields nothing under the
    // invisible dialog.
    Redraw();
    pkChild->InvalidateArea();
    EXPECT_TRUE(Damage().empty());
}

TEST_F(GUIObjectTest, OverlappingDamageOfTwoObjectsIsMerged)
{
    CGUIObject* pkA = new CProbeObject(&Root(), 0, 0, 20, 20);
    CGUIObject* pkB = new CProbeObject(&Root(), 10, 10, 20, 20);
    CGUIObject* pkC = new CProbeObject(&Root(), 100, 100, 10, 10);
    Redraw();
    pkA->InvalidateArea();
    pkC->InvalidateArea();
    pkB->InvalidateArea();
    // A and B overlap and merge into their bounding box, (0,0)-(30,30). C stays separate and comes
    // first in the stored order.
    EXPECT_TRUE(DamageIs({CGUIRect(100, 100, 110, 110), CGUIRect(0, 0, 30, 30)}));
}

TEST_F(GUIObjectTest, GeometryHelpersFollowTheCurrentAndTheDrawnGeometry)
{
    CGUICompositeObject* pkDialog = new CProbeComposite(&Root(), 100, 50, 200, 100);
    CGUIObject* pkObject = new CProbeObject(pkDialog, 10, 20, 30, 40);
    Redraw();
    // With width 30, a centre at 50 puts the left edge at 35. With height 40, a bottom edge at 100
    // puts the top at 60.
    pkObject->SetRelXPosCenter(50);
    pkObject->SetRelYPosBEdge(100);
    EXPECT_EQ(pkObject->GetRelXPos(), 35.0f);
    EXPECT_EQ(pkObject->GetRelYPos(), 60.0f);
    // The current absolute position adds the dialog's 100 and 50: x is 135 and the bottom edge is
    // 150. The distance to the dialog's right is 200 - 65 = 135, and to its bottom 100 - 100 = 0.
    EXPECT_EQ(pkObject->GetCurrentAbsXPos(), 135.0f);
    EXPECT_EQ(pkObject->GetCurrentAbsYPosBEdge(), 150.0f);
    EXPECT_EQ(pkObject->GetDistanceRight(), 135.0f);
    EXPECT_EQ(pkObject->GetDistanceBottom(), 0.0f);
    // The drawn rectangle still is the old one.
    EXPECT_TRUE(SameRect(pkObject->GetAbsRect(), CGUIRect(110, 70, 140, 110)));
    EXPECT_EQ(pkObject->GetAbsXPosCenter(), 125.0f);
}

// ---------------------------------------------------------------------------------------------------------
// States
// ---------------------------------------------------------------------------------------------------------

TEST_F(GUIObjectTest, HidingDamagesTheShownAreaAndShowingDamagesItAgain)
{
    CGUIObject* pkObject = new CProbeObject(&Root(), 10, 10, 20, 20);
    Redraw();
    pkObject->SetInvisible(true);
    EXPECT_TRUE(DamageIs({CGUIRect(10, 10, 30, 30)}));
    Redraw();
    // Hiding again after a redraw adds no damage; only a real change of the flag does.
    pkObject->SetInvisible(true);
    EXPECT_TRUE(Damage().empty());
    pkObject->SetInvisible(false);
    EXPECT_TRUE(DamageIs({CGUIRect(10, 10, 30, 30)}));
}

TEST_F(GUIObjectTest, HidingACompositeThatHoldsTheFocusDropsItAndHidingAnUnrelatedObjectDoesNot)
{
    CGUICompositeObject* pkDialog = new CProbeComposite(&Root(), 0, 0, 100, 100);
    CGUIObject* pkButton = new CProbeObject(pkDialog, 0, 0, 10, 10);
    CGUIObject* pkOther = new CProbeObject(&Root(), 200, 0, 10, 10);
    ASSERT_TRUE(pkButton->RequestFocus());

    // Hiding an unrelated object leaves the focus alone. Hiding the ancestor of the focussed
    // object clears it.
    pkOther->SetInvisible(true);
    EXPECT_EQ(EventHandler().GetFocussedObject(), pkButton);
    pkDialog->SetInvisible(true);
    EXPECT_EQ(EventHandler().GetFocussedObject(), nullptr);
}

TEST_F(GUIObjectTest, DisablingTheHighlightedObjectClearsTheHighlightOtherwiseOnlyTheFlagChanges)
{
    CGUIObject* pkHighlighted = new CProbeObject(&Root(), 0, 0, 10, 10);
    CGUIObject* pkOther = new CProbeObject(&Root(), 20, 0, 10, 10);
    EventHandler().SetHighlightedObject(pkHighlighted);
    ASSERT_TRUE(pkHighlighted->IsHighlighted());
    Redraw();

    // Disabling an object that is not highlighted changes only its flag and adds no damage.
    pkOther->SetDisabled(true);
    EXPECT_TRUE(pkOther->IsDisabled());
    EXPECT_TRUE(Damage().empty());

    // Disabling the highlighted object clears the handler's highlight and damages its area.
    pkHighlighted->SetDisabled(true);
    EXPECT_FALSE(pkHighlighted->IsHighlighted());
    EXPECT_EQ(EventHandler().GetHighlightedObject(), nullptr);
    EXPECT_TRUE(DamageIs({CGUIRect(0, 0, 10, 10)}));
}

TEST_F(GUIObjectTest, GrayingOutTheFocussedObjectDropsTheFocusAndDamagesIt)
{
    CGUIObject* pkButton = new CProbeObject(&Root(), 0, 0, 10, 10);
    ASSERT_TRUE(pkButton->RequestFocus());
    Redraw();
    // Graying out drops the focus, damages the area and makes the object neither clickable nor
    // highlightable.
    pkButton->SetGrayedOut(true);
    EXPECT_EQ(EventHandler().GetFocussedObject(), nullptr);
    EXPECT_TRUE(DamageIs({CGUIRect(0, 0, 10, 10)}));
    EXPECT_FALSE(pkButton->IsClickable());
    EXPECT_FALSE(pkButton->IsHighlightable());
}

TEST_F(GUIObjectTest, MakingTheFocussedObjectUnfocussableDropsTheFocus)
{
    CGUIObject* pkButton = new CProbeObject(&Root(), 0, 0, 10, 10);
    ASSERT_TRUE(pkButton->RequestFocus());
    // Once unfocussable, the object loses the focus and later requests are refused.
    pkButton->SetFocussable(false);
    EXPECT_EQ(EventHandler().GetFocussedObject(), nullptr);
    EXPECT_FALSE(pkButton->RequestFocus());
}

TEST_F(GUIObjectTest, AnObjectUnderAnInvisibleAncestorIsNotClickable)
{
    CGUICompositeObject* pkDialog = new CProbeComposite(&Root(), 0, 0, 100, 100);
    CGUICompositeObject* pkPanel = new CProbeComposite(pkDialog, 0, 0, 100, 100);
    CGUIObject* pkButton = new CProbeObject(pkPanel, 0, 0, 10, 10);
    EXPECT_TRUE(pkButton->IsClickable());
    // An invisible grandparent makes the button unclickable and unfocussable, but it stays
    // highlightable.
    pkDialog->SetInvisible(true);
    EXPECT_FALSE(pkButton->IsClickable());
    EXPECT_FALSE(pkButton->IsFocussable());
    EXPECT_TRUE(pkButton->IsHighlightable());
}

// ---------------------------------------------------------------------------------------------------------
// Hit testing and drawing
// ---------------------------------------------------------------------------------------------------------

TEST_F(GUIObjectTest, HitTestingIsInclusiveAtTheTopLeftAndSkipsClickThroughObjects)
{
    CGUIObject* pkObject = new CProbeObject(&Root(), 10, 10, 20, 20);
    Redraw();
    // For the rectangle (10,10)-(30,30), the top-left corner and 29.5 hit, while x 30 or y 30
    // miss. Both click-through and invisibility make FindObject return nullptr.
    EXPECT_EQ(pkObject->FindObject(10, 10), pkObject);
    EXPECT_EQ(pkObject->FindObject(29.5f, 29.5f), pkObject);
    EXPECT_EQ(pkObject->FindObject(30, 20), nullptr);
    EXPECT_EQ(pkObject->FindObject(20, 30), nullptr);
    pkObject->SetClickThrough(true);
    EXPECT_EQ(pkObject->FindObject(20, 20), nullptr);
    pkObject->SetClickThrough(false);
    pkObject->SetInvisible(true);
    EXPECT_EQ(pkObject->FindObject(20, 20), nullptr);
}

TEST_F(GUIObjectTest, AlphaMultipliesDownTheTreeTruncatedAtEveryLevel)
{
    CGUICompositeObject* pkDialog = new CProbeComposite(&Root(), 0, 0, 100, 100, NO_HANDLE, "dialog");
    new CProbeObject(pkDialog, 10, 10, 10, 10, NO_HANDLE, "button");
    pkDialog->SetAlpha(128);
    pkDialog->GetChild(0)->SetAlpha(128);
    Redraw();
    // The whole root is invalidated, so every object is drawn in the recorded RedrawGUI.
    Root().InvalidateArea();
    Gfx().RedrawGUI();
    ASSERT_EQ(DrawnNames(), (std::vector<std::string>{"dialog", "button", "dialog/post"}));
    EXPECT_EQ(CProbeObject::ms_akDrawn[0].m_ubAlpha, 128);
    // Alpha multiplies down the tree: 128 × 128 / 255 = 64.25, truncated to 64.
    EXPECT_EQ(CProbeObject::ms_akDrawn[1].m_ubAlpha, 64);
    // The global alpha is back to what it was after every object.
    EXPECT_EQ(CProbeObject::ms_akDrawn[2].m_ubAlpha, 128);
    // After the redraw the global alpha is back at 255.
    EXPECT_EQ(Gfx().GetGlobalAlpha(), 255);
}

TEST_F(GUIObjectTest, AnObjectDrawsOnlyWhereItOverlapsTheClipAndTheRectangleBeingRedrawn)
{
    new CProbeObject(&Root(), 10, 10, 20, 20, NO_HANDLE, "a");
    new CProbeObject(&Root(), 300, 300, 20, 20, NO_HANDLE, "b");
    Redraw();
    // Only the (0,0)-(15,15) area is repainted. Object a draws clipped to its overlap,
    // (10,10)-(15,15), and b, lying outside, does not draw.
    Gfx().InvalidateRect(CGUIRect(0, 0, 15, 15));
    Gfx().RedrawGUI();
    ASSERT_EQ(DrawnNames(), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(SameRect(CProbeObject::ms_akDrawn[0].m_kClip, CGUIRect(10, 10, 15, 15)));
}

// ---------------------------------------------------------------------------------------------------------
// Copying and destruction
// ---------------------------------------------------------------------------------------------------------

TEST_F(GUIObjectTest, ACopyJoinsTheSourcesParentAsTopmostChildWithoutBehaviourOrLayouter)
{
    CGUICompositeObject* pkDialog = new CProbeComposite(&Root(), 0, 0, 100, 100);
    CGUIObject* pkSource = new CProbeObject(pkDialog, 1, 2, 3, 4, static_cast<ObjectHandle_t>(9));
    new CProbeObject(pkDialog, 0, 0, 5, 5);
    pkSource->SetAlpha(77);
    pkSource->SetNeighborIDs(static_cast<ObjectHandle_t>(1), NO_HANDLE, NO_HANDLE,
                             static_cast<ObjectHandle_t>(4));
    pkSource->SetClickThrough(true);

    // The copy takes the parent, place, ID, alpha, neighbours and click-through. It becomes child
    // 2 after the two existing children, and it has no behaviour or layouter.
    CGUIObject* pkCopy = new CGUIObject(*pkSource);
    EXPECT_EQ(pkCopy->GetParent(), pkDialog);
    EXPECT_EQ(pkDialog->GetChild(2), pkCopy);
    EXPECT_TRUE(SameRect(pkCopy->GetRelRect(), CGUIRect(1, 2, 4, 6)));
    EXPECT_EQ(pkCopy->GetID(), 9);
    EXPECT_EQ(pkCopy->GetAlpha(), 77);
    EXPECT_EQ(pkCopy->GetNeighborBottomID(), 4);
    EXPECT_TRUE(pkCopy->IsClickThrough());
    EXPECT_EQ(pkCopy->GetBehaviour(), nullptr);
    EXPECT_EQ(pkCopy->GetLayouter(), nullptr);

    // Assigning a source with another parent moves the target there.
    CGUIObject* pkOutside = new CProbeObject(&Root(), 0, 0, 1, 1);
    *pkOutside = *pkSource;
    EXPECT_EQ(pkOutside->GetParent(), pkDialog);
    EXPECT_EQ(Root().GetIndexOfChild(pkOutside), -1);
}

TEST_F(GUIObjectTest, DestroyingAnObjectUnlinksItAndTellsTheRootAndTheTimer)
{
    CGUIObject* pkObject = new CProbeObject(&Root(), 10, 10, 20, 20);
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    rkTimer.AddAnimationCallback(0, pkObject);
    ASSERT_TRUE(pkObject->RequestFocus());
    Redraw();

    // Deletion removes the object from the root's children and draw order, and the root records it
    // in m_akDestroyed. It also stops the timer's animation, clears the focus and damages the old
    // area.
    delete pkObject;
    EXPECT_EQ(Root().GetNumberOfChildren(), 0u);
    EXPECT_TRUE(Root().GetDrawOrderList().IsEmpty());
    EXPECT_EQ(Root().m_akDestroyed, (std::vector<const CGUIObject*>{pkObject}));
    EXPECT_FALSE(rkTimer.IsAnimating(pkObject));
    EXPECT_EQ(EventHandler().GetFocussedObject(), nullptr);
    EXPECT_TRUE(DamageIs({CGUIRect(10, 10, 30, 30)}));
}

// ---------------------------------------------------------------------------------------------------------
// Streaming
// ---------------------------------------------------------------------------------------------------------

TEST_F(GUIObjectTest, WritingWithoutOverriddenNeighboursWritesOnlyTheFlag)
{
    CProbeObject kObject(nullptr, 1.5f, 2, 3, 4, static_cast<ObjectHandle_t>(7));
    kObject.SetAlpha(200);
    CScriptedStreamWriter kWriter;
    // Passing true adds the leading GUIObject marker and the control class ID, -22, before the
    // class version. Neighbour IDs are left out because none were overridden.
    kObject.WriteToStream(true);

    Script_t kExpected{ScriptItem::Comment("GUIObject"),     ScriptItem::Int("ControlClassID", -22),
                       ScriptItem::Int("ClassVersion", 6),   ScriptItem::Comment("GUIObject"),
                       ScriptItem::Float("XPos", 1.5f),      ScriptItem::Float("YPos", 2),
                       ScriptItem::Float("Width", 3),        ScriptItem::Float("Height", 4),
                       ScriptItem::Int("ObjectID", 7),       ScriptItem::Bool("Focussable", true),
                       ScriptItem::Bool("Invisible", false), ScriptItem::Bool("GrayedOut", false),
                       ScriptItem::Bool("Disabled", false),  ScriptItem::Bool("ClickThrough", false),
                       ScriptItem::UByte("Alpha", 200),      ScriptItem::Bool("OverriddenNeighbors", false)};
    Append(kExpected, NoBehaviourNoLayouter());
    // One closing marker for the header and one for the body.
    Append(kExpected, {ScriptItem::Comment("/GUIObject"), ScriptItem::Comment("/GUIObject")});
    EXPECT_EQ(kWriter.GetScript(), kExpected);
}

TEST_F(GUIObjectTest, OneOverriddenNeighbourWritesAllFour)
{
    CProbeObject kObject(nullptr, 0, 0, 1, 1);
    kObject.SetNeighborTopID(static_cast<ObjectHandle_t>(3));
    CScriptedStreamWriter kWriter;
    // With false the script starts directly at the class version, as the last check shows.
    kObject.WriteToStream(false);
    const Script_t& kScript = kWriter.GetScript();
    const Script_t kNeighbours{ScriptItem::Bool("OverriddenNeighbors", true),
                               ScriptItem::Int("NeighborRight", 0), ScriptItem::Int("NeighborLeft", 0),
                               ScriptItem::Int("NeighborTop", 3), ScriptItem::Int("NeighborBottom", 0)};
    // With false, items 0 to 12 run from ClassVersion through the body marker, geometry, ID,
    // flags, click-through and alpha, so the flag sits at index 13. Setting one neighbour writes
    // all four, in the order right, left, top, bottom, with the unset ones as 0.
    ASSERT_GE(kScript.size(), 13u + kNeighbours.size());
    EXPECT_EQ(Script_t(kScript.begin() + 13, kScript.begin() + 13 + kNeighbours.size()), kNeighbours);
    EXPECT_EQ(kScript.front(), ScriptItem::Int("ClassVersion", 6));
}

TEST_F(GUIObjectTest, ARoundTripKeepsEveryStreamedAttribute)
{
    CProbeObject kSource(nullptr, 5, 6, 70, 80, static_cast<ObjectHandle_t>(12));
    kSource.SetAlpha(99);
    kSource.SetClickThrough(true);
    kSource.SetFocussable(false);
    kSource.SetDisabled(true);
    kSource.SetNeighborIDs(static_cast<ObjectHandle_t>(1), static_cast<ObjectHandle_t>(2),
                           static_cast<ObjectHandle_t>(3), static_cast<ObjectHandle_t>(4));
    CScriptedStreamWriter kWriter;
    kSource.WriteToStream(false);

    // The reader replays the writer's script. AtEnd shows every written item was read back.
    CScriptedStreamReader kReader(kWriter.GetScript());
    CProbeObject kCopy(nullptr, 0, 0, 0, 0);
    kCopy.ReadFromStream();
    EXPECT_TRUE(kReader.AtEnd());
    EXPECT_TRUE(SameRect(kCopy.GetRelRect(), CGUIRect(5, 6, 75, 86)));
    // Read values are the drawn geometry too.
    EXPECT_TRUE(SameRect(kCopy.GetAbsRect(), CGUIRect(5, 6, 75, 86)));
    EXPECT_EQ(kCopy.GetID(), 12);
    EXPECT_EQ(kCopy.GetAlpha(), 99);
    EXPECT_TRUE(kCopy.IsClickThrough());
    EXPECT_TRUE(kCopy.IsDisabled());
    EXPECT_FALSE(kCopy.IsFocussable());
    EXPECT_EQ(kCopy.GetNeighborRightID(), 1);
    EXPECT_EQ(kCopy.GetNeighborLeftID(), 2);
    EXPECT_EQ(kCopy.GetNeighborTopID(), 3);
    EXPECT_EQ(kCopy.GetNeighborBottomID(), 4);
}

namespace
{
struct OlderVersion_t
{
    Qe_Int iVersion;
    // kTail is the rest of the body after "Disabled"; the last two fields are the values expected
    // after reading.
    Script_t kTail;        // what follows "Disabled"
    Qe_Bool bClickThrough; // expected after reading
    Qe_UByte ubAlpha;      // expected after reading
};

Script_t Geometry()
{
    return Script_t{ScriptItem::Float("XPos", 1),         ScriptItem::Float("YPos", 2),
                    ScriptItem::Float("Width", 3),        ScriptItem::Float("Height", 4),
                    ScriptItem::Int("ObjectID", 8),       ScriptItem::Bool("Focussable", true),
                    ScriptItem::Bool("Invisible", false), ScriptItem::Bool("GrayedOut", false),
                    ScriptItem::Bool("Disabled", false)};
}
} // namespace

TEST_F(GUIObjectTest, OlderClassVersionsAreReadWithTheirOwnSequence)
{
    // Version 1 has no click-through or alpha, so alpha stays 255. Version 3 reads alpha as an
    // Int, and 0x1F0 keeps its low byte, 0xF0. Version 5 puts the neighbour flag before a UByte
    // alpha, and version 6 puts alpha first.
    const std::vector<OlderVersion_t> akCases{
        {1, {ScriptItem::Bool("OverriddenNeighbors", false)}, false, 255},
        {3,
         {ScriptItem::Bool("ClickThrough", true), ScriptItem::Bool("OverriddenNeighbors", false),
          ScriptItem::Int("Alpha", 0x1F0)},
         true,
         0xF0},
        {5,
         {ScriptItem::Bool("ClickThrough", false), ScriptItem::Bool("OverriddenNeighbors", false),
          ScriptItem::UByte("Alpha", 33)},
         false,
         33},
        {6,
         {ScriptItem::Bool("ClickThrough", true), ScriptItem::UByte("Alpha", 44),
          ScriptItem::Bool("OverriddenNeighbors", false)},
         true,
         44},
    };
    for (const OlderVersion_t& rkCase : akCases)
    {
        SCOPED_TRACE("version " + std::to_string(rkCase.iVersion));
        Script_t kScript = ObjectScript(rkCase.iVersion);
        // Only from version 4 is the body wrapped in GUIObject markers.
        if (rkCase.iVersion >= 4)
        {
            Append(kScript, {ScriptItem::Comment("GUIObject")});
        }
        Append(kScript, Geometry());
        Append(kScript, rkCase.kTail);
        Append(kScript, NoBehaviourNoLayouter());
        if (rkCase.iVersion >= 4)
        {
            Append(kScript, {ScriptItem::Comment("/GUIObject")});
        }
        CScriptedStreamReader kReader(kScript);
        CProbeObject kObject(nullptr, 0, 0, 0, 0);
        ASSERT_NO_THROW(kObject.ReadFromStream());
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_EQ(kObject.GetID(), 8);
        EXPECT_EQ(kObject.IsClickThrough(), rkCase.bClickThrough);
        EXPECT_EQ(kObject.GetAlpha(), rkCase.ubAlpha);
    }
}

// Geometry beyond the pixel range is clamped to +-2^24 where it is read, each value with a warning; the
// drawn geometry is the clamped one. A negative size within the range is kept.
TEST_F(GUIObjectTest, GeometryBeyondThePixelRangeIsClampedWhereItIsRead)
{
    Script_t kScript = ObjectScript(6);
    Append(kScript, {ScriptItem::Comment("GUIObject"), ScriptItem::Float("XPos", 1e9f),
                     ScriptItem::Float("YPos", -3e38f), ScriptItem::Float("Width", -5.0f),
                     ScriptItem::Float("Height", 1e17f), ScriptItem::Int("ObjectID", 8),
                     ScriptItem::Bool("Focussable", true), ScriptItem::Bool("Invisible", false),
                     ScriptItem::Bool("GrayedOut", false), ScriptItem::Bool("Disabled", false),
                     ScriptItem::Bool("ClickThrough", false), ScriptItem::UByte("Alpha", 255),
                     ScriptItem::Bool("OverriddenNeighbors", false)});
    Append(kScript, NoBehaviourNoLayouter());
    Append(kScript, {ScriptItem::Comment("/GUIObject")});
    CTraceRecorder kLog;
    CScriptedStreamReader kReader(kScript);
    CProbeObject kObject(nullptr, 0, 0, 0, 0);
    // Clamping only warns and does not throw. 1e9 and 1e17 become 2^24 and -3e38 becomes -2^24,
    // while the in-range -5 width is kept, so exactly three warnings appear.
    ASSERT_NO_THROW(kObject.ReadFromStream());
    EXPECT_TRUE(kReader.AtEnd());
    EXPECT_EQ(kObject.GetRelXPos(), 16777216.0f);
    EXPECT_EQ(kObject.GetRelYPos(), -16777216.0f);
    EXPECT_EQ(kObject.GetWidth(), -5.0f);
    EXPECT_EQ(kObject.GetHeight(), 16777216.0f);
    EXPECT_EQ(kLog.Count("WARNING: CGUIStreamReader::ReadGeometry: 'XPos' out of range, clamped to 16777216."), 1u);
    EXPECT_EQ(kLog.Count("WARNING: CGUIStreamReader::ReadGeometry: 'YPos' out of range, clamped to -16777216."), 1u);
    EXPECT_EQ(kLog.Count("WARNING: CGUIStreamReader::ReadGeometry: 'Height' out of range, clamped to 16777216."), 1u);
    EXPECT_EQ(kLog.Count("WARNING: "), 3u);
}

TEST_F(GUIObjectTest, ClassVersionsOutsideOneToSixAreRefused)
{
    // Both neighbours of the accepted range throw CGUIStreamingException after logging the
    // incompatible version once.
    for (Qe_Int iVersion : {0, 7})
    {
        SCOPED_TRACE(iVersion);
        CTraceRecorder kLog;
        CScriptedStreamReader kReader(ObjectScript(iVersion));
        CProbeObject kObject(nullptr, 0, 0, 0, 0);
        EXPECT_THROW(kObject.ReadFromStream(), CGUIStreamingException);
        EXPECT_EQ(kLog.Count("GUIObject::ReadFromStream: Incompatible class version!"), 1u);
    }
}

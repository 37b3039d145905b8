/*
 * Tests a composite that stacks its visible children along one axis from a chosen base point, with
 * a border at both ends and a gap between children. After stacking it resizes itself along that
 * axis and moves so the base-point edge stays where it was. The fixture builds stacks in the
 * dialog and records their children in creation order. Streaming tests read the script a scripted
 * writer collected during WriteToStream, then feed slices of it to a scripted reader that exists
 * while ReadFromStream runs.
 */
#include "tests/controls/containers/ContainerTestSupport.h"
#include "tests/core/ScriptedStream.h"

#include "core/GUIComponentManager.h"
#include "controls/containers/GUIRepositionCompositeObject.h"
#include "streaming/GUIStandardFactory.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
typedef ScriptItem S;
typedef std::vector<ScriptItem> Script_t;
typedef CGUILayoutHelper H;

// Tests index children by creation order, so every stack must be built through MakeStack.
class GUIRepositionCompositeObjectTest : public containertest::CContainerFixture
{
protected:
    // A stack at (100, 50), 200 x 300, with children 20, 30 and 40 high (or wide).
    CGUIRepositionCompositeObject* MakeStack(H::RepositionAlignment_t eBasePoint)
    {
        CGUIRepositionCompositeObject* pkStack =
            new CGUIRepositionCompositeObject(&Dialog(), 100, 50, 200, 300, eBasePoint, 10.0f);
        pkStack->SetBorder(5.0f);
        const Qe_Value avSizes[] = {20.0f, 30.0f, 40.0f};
        for (Qe_Value vSize : avSizes)
        {
            // Children start at relative (7, 3), which lets tests check that the axis not stacked
            // on is left alone.
            m_apkChildren.push_back(new CGUIObject(pkStack, 7, 3, vSize, vSize));
        }
        return pkStack;
    }
    // Not owned here; the stack test clears it before each case so indexes 0 to 2 refer to the
    // current stack.
    std::vector<CGUIObject*> m_apkChildren;
};

// avPos holds the children's coordinates along the stacking axis; vObjectPos is the stack's own
// position on that axis after it shrinks.
struct StackCase
{
    H::RepositionAlignment_t eBasePoint;
    Qe_Bool bVertical;
    Qe_Value avPos[3];
    Qe_Value vObjectPos; // relative y (vertical) or x after stacking
};

// Bottom and right stack back from the far edge: 120 - 5 - 20 = 95, 95 - 10 - 30 = 55, 55 - 10 -
// 40 = 5. The object then moves by 300 - 120 or 200 - 120, so its far edge keeps its place.
TEST_F(GUIRepositionCompositeObjectTest, StacksFromEachBasePointAndSizesItselfToTheStack)
{
    // Border 5, gap 10, sizes 20, 30, 40: 5 + 20 + 10 + 30 + 10 + 40 + 5 = 120.
    const StackCase akCases[] = {
        {H::REPOSITION_ALIGN_TOP, true, {5, 35, 75}, 50},
        {H::REPOSITION_ALIGN_BOTTOM, true, {95, 55, 5}, 50 + 300 - 120},
        {H::REPOSITION_ALIGN_LEFT, false, {5, 35, 75}, 100},
        {H::REPOSITION_ALIGN_RIGHT, false, {95, 55, 5}, 100 + 200 - 120},
    };
    for (const StackCase& rkCase : akCases)
    {
        SCOPED_TRACE(static_cast<int>(rkCase.eBasePoint));
        m_apkChildren.clear();
        CGUIRepositionCompositeObject* pkStack = MakeStack(rkCase.eBasePoint);
        // One call places the children and also resizes and moves the stack.
        pkStack->RepositionChildren();
        for (int i = 0; i < 3; ++i)
        {
            const CGUIObject* pkChild = m_apkChildren[i];
            EXPECT_FLOAT_EQ(rkCase.bVertical ? pkChild->GetRelYPos() : pkChild->GetRelXPos(), rkCase.avPos[i]);
            // The other axis is not touched.
            EXPECT_FLOAT_EQ(rkCase.bVertical ? pkChild->GetRelXPos() : pkChild->GetRelYPos(),
                            rkCase.bVertical ? 7.0f : 3.0f);
        }
        EXPECT_FLOAT_EQ(rkCase.bVertical ? pkStack->GetHeight() : pkStack->GetWidth(), 120.0f);
        EXPECT_FLOAT_EQ(rkCase.bVertical ? pkStack->GetWidth() : pkStack->GetHeight(),
                        rkCase.bVertical ? 200.0f : 300.0f);
        EXPECT_FLOAT_EQ(rkCase.bVertical ? pkStack->GetRelYPos() : pkStack->GetRelXPos(), rkCase.vObjectPos);
        delete pkStack;
    }
}

TEST_F(GUIRepositionCompositeObjectTest, SkipsInvisibleChildrenWithoutGap)
{
    CGUIRepositionCompositeObject* pkStack = MakeStack(H::REPOSITION_ALIGN_TOP);
    m_apkChildren[1]->SetInvisible(true);
    pkStack->RepositionChildren();
    EXPECT_FLOAT_EQ(m_apkChildren[0]->GetRelYPos(), 5.0f);
    // The hidden child gets no slot and no gap, so child 2 follows child 0 at 5 + 20 + 10 = 35.
    EXPECT_FLOAT_EQ(m_apkChildren[1]->GetRelYPos(), 3.0f); // keeps its place
    EXPECT_FLOAT_EQ(m_apkChildren[2]->GetRelYPos(), 35.0f);
    EXPECT_FLOAT_EQ(pkStack->GetHeight(), 5.0f + 20.0f + 10.0f + 40.0f + 5.0f);

    // Only invisible children: twice the border.
    m_apkChildren[0]->SetInvisible(true);
    m_apkChildren[2]->SetInvisible(true);
    pkStack->RepositionChildren();
    // All children hidden gives 2 x 5 = 10, unlike a stack with no children at all.
    EXPECT_FLOAT_EQ(pkStack->GetHeight(), 10.0f);
}

TEST_F(GUIRepositionCompositeObjectTest, EmptyOrInvalidStacksLeaveEverythingAlone)
{
    CGUIRepositionCompositeObject kEmpty(&Dialog(), 0, 0, 80, 60, H::REPOSITION_ALIGN_TOP, 4.0f);
    kEmpty.SetBorder(3.0f);
    kEmpty.RepositionChildren();
    // With no children the height stays 60 rather than becoming 2 x 3.
    EXPECT_FLOAT_EQ(kEmpty.GetHeight(), 60.0f);

    // A default stack has an invalid base point, so repositioning moves no child and keeps the set
    // width and height.
    CGUIRepositionCompositeObject* pkDefault = new CGUIRepositionCompositeObject();
    EXPECT_EQ(pkDefault->GetBasePoint(), H::REPOSITION_ALIGN_INVALID);
    EXPECT_FLOAT_EQ(pkDefault->GetGap(), 0.0f);
    EXPECT_FLOAT_EQ(pkDefault->GetBorder(), 0.0f);
    EXPECT_EQ(pkDefault->GetXMLTag(), Qe_String("GUIRepositionCompositeObject"));
    pkDefault->SetWidth(90);
    pkDefault->SetHeight(70);
    CGUIObject* pkChild = new CGUIObject(pkDefault, 4, 6, 10, 10);
    pkDefault->RepositionChildren();
    EXPECT_FLOAT_EQ(pkChild->GetRelYPos(), 6.0f);
    EXPECT_FLOAT_EQ(pkDefault->GetHeight(), 70.0f);
    EXPECT_FLOAT_EQ(pkDefault->GetWidth(), 90.0f);
    delete pkDefault;
}

TEST_F(GUIRepositionCompositeObjectTest, RoundTripsVersionThreeThroughTheFactoryAndRestacks)
{
    CGUIRepositionCompositeObject* pkStack = MakeStack(H::REPOSITION_ALIGN_BOTTOM);
    // The writer must exist before WriteToStream, which takes no stream argument.
    CScriptedStreamWriter kWriter;
    pkStack->WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    // Items 1 and 2 hold the class id and the version; the last six items carry this class's
    // attributes. BasePoint is 1 here for the bottom base point.
    EXPECT_EQ(kScript[1], S::Int("ControlClassID", -3));
    EXPECT_EQ(kScript[2], S::Int("ClassVersion", 3));
    EXPECT_EQ(Script_t(kScript.end() - 6, kScript.end()),
              (Script_t{S::Comment("GUIRepositionCompositeObject"), S::Int("BasePoint", 1),
                        S::Float("GapBetweenChildren", 10.0f), S::Float("BorderSpace", 5.0f),
                        S::Comment("/GUIRepositionCompositeObject"), S::Comment("/GUIRepositionCompositeObject")}));

    CGUIStandardFactory kFactory;
    CGUIRepositionCompositeObject* pkCopy =
        static_cast<CGUIRepositionCompositeObject*>(kFactory.CreateControl(GUI_REPOSITION_COMPOSITE_OBJECT));
    ASSERT_NE(pkCopy, nullptr);
    {
        // The reader gets the script from ClassVersion up to, but not including, its final item.
        // AtEnd proves the read consumed exactly that slice.
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    // Stacked after reading: the written positions were never stacked.
    ASSERT_EQ(pkCopy->GetNumberOfChildren(), 3u);
    EXPECT_FLOAT_EQ(pkCopy->GetHeight(), 120.0f);
    // The copy is restacked after reading: height 120, so y = 50 + 300 - 120 = 230.
    EXPECT_FLOAT_EQ(pkCopy->GetRelYPos(), 50.0f + 300.0f - 120.0f);
    {
        CScriptedStreamWriter kRewriter;
        pkCopy->WriteToStream(true);
        const Script_t kAgain = kRewriter.GetScript();
        EXPECT_EQ(Script_t(kAgain.end() - 6, kAgain.end()), Script_t(kScript.end() - 6, kScript.end()));
    }
    delete pkCopy;
    delete pkStack;
}

TEST_F(GUIRepositionCompositeObjectTest, ReadsTheOlderLayoutsAndRefusesNewerVersions)
{
    CGUIRepositionCompositeObject kSource(&Dialog(), 10, 20, 100, 100, H::REPOSITION_ALIGN_INVALID, 0.0f);
    CScriptedStreamWriter kWriter;
    kSource.WriteToStream(false);
    const Script_t kFull = kWriter.GetScript();
    // Composite sequence without the version, values and comment tags.
    const Script_t kComposite(kFull.begin() + 1, kFull.end() - 5);
    const Script_t kValues{S::Int("BasePoint", 0), S::Float("GapBetweenChildren", 2.0f),
                           S::Float("BorderSpace", 1.0f)};
    for (Qe_Int iVersion : {0, 1, 2})
    {
        SCOPED_TRACE(iVersion);
        Script_t kScript{S::Int("ClassVersion", iVersion)};
        // Versions 0 and 1 put the three values before the composite part; version 2 puts them
        // after it.
        if (iVersion < 2)
        {
            kScript.insert(kScript.end(), kValues.begin(), kValues.end());
            kScript.insert(kScript.end(), kComposite.begin(), kComposite.end());
        }
        else
        {
            kScript.insert(kScript.end(), kComposite.begin(), kComposite.end());
            kScript.insert(kScript.end(), kValues.begin(), kValues.end());
        }
        CGUIRepositionCompositeObject kCopy;
        CScriptedStreamReader kReader(kScript);
        kCopy.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        // BasePoint 0 reads back as the top base point.
        EXPECT_EQ(kCopy.GetBasePoint(), H::REPOSITION_ALIGN_TOP);
        EXPECT_FLOAT_EQ(kCopy.GetGap(), 2.0f);
        EXPECT_FLOAT_EQ(kCopy.GetBorder(), 1.0f);
        // The x of 10 comes from the composite part, so it shows that part was read too.
        EXPECT_FLOAT_EQ(kCopy.GetRelXPos(), 10.0f);
    }
    // The recorder captures whatever the refused read logs.
    CTraceRecorder kLog;
    CScriptedStreamReader kReader(Script_t{S::Int("ClassVersion", 4)});
    CGUIRepositionCompositeObject kBad;
    // Version 4 is newer than the version written, so the read throws.
    EXPECT_THROW(kBad.ReadFromStream(), CGUIStreamingException);
}

} // namespace

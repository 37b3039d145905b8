#include "tests/controls/containers/ContainerTestSupport.h"
#include "tests/core/ScriptedStream.h"

#include "controls/containers/GUICenterFocusContainer.h"
#include "streaming/GUIStandardFactory.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
typedef ScriptItem S;
typedef std::vector<ScriptItem> Script_t;

class GUICenterFocusContainerTest : public containertest::CContainerFixture
{
protected:
    // A 500 x 200 container at (100, 100) with the focus centre at (300, 200) of the dialog, and
    // four focussable 40 x 40 children in a row whose centres lie at x 150, 250, 350 and 450 on the
    // height of the focus centre.
    void SetUp() override
    {
        m_pkContainer = new CGUICenterFocusContainer(&Dialog(), 100, 100, 500, 200, 300, 200,
                                                     static_cast<ObjectHandle_t>(70));
        for (Qe_UInt i = 0; i < 4; ++i)
        {
            CGUIObject* pkChild = new CGUIObject(m_pkContainer, 30.0f + 100.0f * i, 80, 40, 40,
                                                 static_cast<ObjectHandle_t>(71 + i));
            pkChild->SetFocussable(true);
            m_apkChildren.push_back(pkChild);
        }
        Settle();
        // Nothing to centre yet: the first step ends the timer that construction started.
        Tick(30);
    }

    CGUICenterFocusContainer* m_pkContainer = nullptr;
    std::vector<CGUIObject*> m_apkChildren;
};

TEST_F(GUICenterFocusContainerTest, GlidesTheFocussedChildToTheFocusCentreWithInertia)
{
    EXPECT_FALSE(Timer().IsAnimating(m_pkContainer));
    EXPECT_FLOAT_EQ(m_pkContainer->GetFocusCenterCurrentAbsX(), 300.0f);
    ASSERT_TRUE(m_apkChildren[3]->RequestFocus());
    EXPECT_EQ(m_pkContainer->GetCenterObject(), m_apkChildren[3]);
    ASSERT_TRUE(Timer().IsAnimating(m_pkContainer));

    // 150 pixels to go at inertia 15: 10, then 9.33 pixels.
    Tick(29);
    EXPECT_FLOAT_EQ(m_pkContainer->GetRelXPos(), 100.0f);
    Tick(1);
    EXPECT_NEAR(m_pkContainer->GetRelXPos(), 90.0f, 1e-4);
    Tick(30);
    EXPECT_NEAR(m_pkContainer->GetRelXPos(), 90.0f - 140.0f / 15.0f, 1e-4);
    EXPECT_FLOAT_EQ(m_pkContainer->GetRelYPos(), 100.0f);

    // Each step leaves 14/15 of the way; the step that starts with at most 0.375 pixels to go lands
    // exactly and ends the timer.
    Qe_UInt uiSteps = 0;
    Qe_Value vRest = 0.0f;
    while (Timer().IsAnimating(m_pkContainer) && uiSteps < 500)
    {
        vRest = m_pkContainer->GetRelXPos() + 50.0f;
        Tick(30);
        ++uiSteps;
    }
    EXPECT_FALSE(Timer().IsAnimating(m_pkContainer));
    EXPECT_LE(vRest, 0.375f);
    EXPECT_GT(vRest, 0.375f * 14.0f / 15.0f - 1e-4f);
    EXPECT_NEAR(m_pkContainer->GetRelXPos(), -50.0f, 1e-4);
    EXPECT_NEAR(m_apkChildren[3]->GetCurrentAbsXPosCenter(), 300.0f, 1e-4);

    // A late timer (20 intervals at inertia 15) covers the whole way in one step.
    m_apkChildren[0]->RequestFocus();
    Tick(600);
    EXPECT_NEAR(m_apkChildren[0]->GetCurrentAbsXPosCenter(), 300.0f, 1e-4);
    Tick(30);
    EXPECT_FALSE(Timer().IsAnimating(m_pkContainer));

    // Without horizontal inertia the centring leaves x alone; the jump moves both axes.
    m_pkContainer->SetInertia(0.0f, 15.0f);
    m_pkContainer->SetCenterObject(m_apkChildren[2]);
    m_pkContainer->SetFocusCenter(300.0f, 250.0f);
    const Qe_Value vX = m_pkContainer->GetRelXPos();
    Tick(30, 5);
    EXPECT_FLOAT_EQ(m_pkContainer->GetRelXPos(), vX);
    EXPECT_GT(m_pkContainer->GetRelYPos(), 100.0f);
    m_kGfx.ResetInvalidation();
    m_pkContainer->JumpToCenterObject();
    EXPECT_FALSE(Timer().IsAnimating(m_pkContainer));
    // The children are drawn again at their new places.
    EXPECT_GT(m_kGfx.GetInvalidatedRectList().GetQuantity(), 0u);
    EXPECT_NEAR(m_apkChildren[2]->GetCurrentAbsXPosCenter(), 300.0f, 1e-4);
    EXPECT_NEAR(m_apkChildren[2]->GetCurrentAbsYPosCenter(), 250.0f, 1e-4);
}

TEST_F(GUICenterFocusContainerTest, CentreObjectsComeOnlyFromInside)
{
    CGUICompositeObject* pkGroup = new CGUICompositeObject(m_pkContainer, 0, 150, 100, 40);
    CGUIObject* pkGrandchild = new CGUIObject(pkGroup, 0, 0, 20, 20);
    pkGrandchild->SetFocussable(true);
    CGUIObject* pkOutside = new CGUIObject(&Dialog(), 700, 400, 20, 20);
    pkOutside->SetFocussable(true);

    m_pkContainer->SetCenterOnImmediateChildrenOnly(true);
    m_apkChildren[1]->RequestFocus();
    pkGrandchild->RequestFocus();
    EXPECT_EQ(m_pkContainer->GetCenterObject(), m_apkChildren[1]);
    pkOutside->RequestFocus();
    EXPECT_EQ(m_pkContainer->GetCenterObject(), m_apkChildren[1]);
    m_pkContainer->SetCenterOnImmediateChildrenOnly(false);
    pkGrandchild->RequestFocus();
    EXPECT_EQ(m_pkContainer->GetCenterObject(), pkGrandchild);

    m_pkContainer->SetCenterObject(pkOutside);
    EXPECT_EQ(m_pkContainer->GetCenterObject(), pkGrandchild);
    m_pkContainer->SetCenterObject(m_pkContainer);
    EXPECT_EQ(m_pkContainer->GetCenterObject(), m_pkContainer);

    // A destroyed centre object ends the centring at the next step.
    m_pkContainer->SetCenterObject(pkGroup);
    delete pkGroup;
    EXPECT_EQ(m_pkContainer->GetCenterObject(), nullptr);
    const Qe_Value vX = m_pkContainer->GetRelXPos();
    Tick(30);
    EXPECT_FALSE(Timer().IsAnimating(m_pkContainer));
    EXPECT_FLOAT_EQ(m_pkContainer->GetRelXPos(), vX);
}

TEST_F(GUICenterFocusContainerTest, DragMovesTheFocusOneNeighbourPerSensitivityStep)
{
    // Right of the first child and nearer than the second, but outside the container: the drag keeps
    // the focus inside.
    CGUIObject* pkOutside = new CGUIObject(&Dialog(), 180, 210, 40, 40);
    pkOutside->SetFocussable(true);
    m_apkChildren[0]->RequestFocus();
    CGUI::GetInstance().FourWayFocusNext(CGUIObject::FOCUS_RIGHT);
    ASSERT_TRUE(pkOutside->IsFocussed());
    m_apkChildren[0]->RequestFocus();

    // 65 pixels to the left: the focus moves right twice.
    Mouse(ET_LBUTTONDOWN, 500, 120);
    Mouse(ET_MOUSEMOVE, 480, 120);
    EXPECT_TRUE(m_pkContainer->IsStopFocus());
    EXPECT_TRUE(m_apkChildren[0]->IsFocussed());
    Mouse(ET_MOUSEMOVE, 435, 120);
    EXPECT_TRUE(m_apkChildren[2]->IsFocussed());
    EXPECT_EQ(m_pkContainer->GetCenterObject(), m_apkChildren[2]);
    Mouse(ET_LBUTTONUP, 435, 120);
    EXPECT_FALSE(m_pkContainer->IsStopFocus());

    // A drag of exactly the sensitivity moves nothing; the next drag starts from zero again.
    Drag(500, 120, {{30, 0}});
    EXPECT_TRUE(m_apkChildren[2]->IsFocussed());
    Drag(500, 120, {{25, 0}, {25, 0}});
    EXPECT_TRUE(m_apkChildren[1]->IsFocussed());

    // Vertical travel: nothing above or below inside the container.
    EXPECT_TRUE(m_pkContainer->DoDrag(0, 70, 0, 0));
    EXPECT_TRUE(m_apkChildren[1]->IsFocussed());
    EXPECT_TRUE(m_pkContainer->DoDragEnd(0, 0));
    EXPECT_FALSE(m_pkContainer->DoDragEnd(0, 0));

    // The container's own stop-focus flag comes back as it was.
    m_pkContainer->SetStopFocus(true);
    m_pkContainer->DoDrag(-5, 0, 0, 0);
    m_pkContainer->DoDragEnd(0, 0);
    EXPECT_TRUE(m_pkContainer->IsStopFocus());

    // Both sensitivities 0: the drag is not handled.
    m_pkContainer->SetDragSensitivity(0, 0);
    EXPECT_FALSE(m_pkContainer->DoDrag(-100, 0, 0, 0));
    EXPECT_TRUE(m_apkChildren[1]->IsFocussed());
    m_pkContainer->DoDragEnd(0, 0);
}

TEST_F(GUICenterFocusContainerTest, StreamsVersionThreeAndReadsVersionTwo)
{
    m_pkContainer->SetCenterOnImmediateChildrenOnly(true);
    m_pkContainer->SetInertia(12.0f, 8.0f);
    m_pkContainer->SetDragSensitivity(25, 40);
    CScriptedStreamWriter kWriter;
    m_pkContainer->WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[1], S::Int("ControlClassID", -30));
    EXPECT_EQ(kScript[2], S::Int("ClassVersion", 3));
    const Script_t kAttributes = {S::Bool("CenterOnChildrenOnly", true), S::Float("InertiaX", 12.0f),
                                  S::Float("InertiaY", 8.0f),           S::Float("CenterX", 300.0f),
                                  S::Float("CenterY", 200.0f),          S::Int("VerticalDragSensitivity", 40),
                                  S::Int("HorizontalDragSensitivity", 25)};
    Script_t kTail = {S::Comment("GUICenterFocusContainer")};
    kTail.insert(kTail.end(), kAttributes.begin(), kAttributes.end());
    kTail.push_back(S::Comment("/GUICenterFocusContainer"));
    kTail.push_back(S::Comment("/GUICenterFocusContainer"));
    EXPECT_EQ(Script_t(kScript.end() - 10, kScript.end()), kTail);

    CGUIStandardFactory kFactory;
    CGUICenterFocusContainer* pkCopy =
        static_cast<CGUICenterFocusContainer*>(kFactory.CreateControl(GUI_CENTERFOCUSCONTAINER));
    ASSERT_NE(pkCopy, nullptr);
    {
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(pkCopy->GetNumberOfChildren(), 4u);
    EXPECT_TRUE(pkCopy->GetCenterOnImmediateChildrenOnly());
    EXPECT_FLOAT_EQ(pkCopy->GetInertiaY(), 8.0f);
    EXPECT_EQ(pkCopy->GetHorDragSensitivity(), 25u);
    EXPECT_EQ(pkCopy->GetVertDragSensitivity(), 40u);
    {
        CScriptedStreamWriter kRewriter;
        pkCopy->WriteToStream(true);
        EXPECT_EQ(kRewriter.GetScript(), kScript);
    }
    delete pkCopy;

    // Version 2: the attributes first, without the comment tags.
    Script_t kOld = {S::Int("ClassVersion", 2)};
    kOld.insert(kOld.end(), kAttributes.begin(), kAttributes.end());
    kOld.insert(kOld.end(), kScript.begin() + 3, kScript.end() - 10);
    CGUICenterFocusContainer kOldCopy;
    {
        CScriptedStreamReader kReader(kOld);
        kOldCopy.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_FLOAT_EQ(kOldCopy.GetFocusCenterRelX(), 300.0f);
    EXPECT_EQ(kOldCopy.GetNumberOfChildren(), 4u);

    for (Qe_Int iVersion : {1, 4})
    {
        CTraceRecorder kLog;
        CScriptedStreamReader kReader(Script_t{S::Int("ClassVersion", iVersion)});
        CGUICenterFocusContainer kBad;
        EXPECT_THROW(kBad.ReadFromStream(), CGUIStreamingException);
    }
}

} // namespace

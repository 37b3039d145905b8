#include "tests/controls/containers/ContainerTestSupport.h"
#include "tests/core/ScriptedStream.h"

#include "streaming/DataPoolEntry.h"
#include "controls/buttons/GUIButton.h"
#include "controls/containers/GUIComboBox.h"
#include "controls/containers/GUIComboBoxHeader.h"
#include "streaming/GUIDataPool.h"
#include "controls/text/GUIEdit.h"
#include "base/GUIException.h"
#include "controls/containers/GUIExpandingComposite.h"
#include "controls/containers/GUIRepositionCompositeObject.h"
#include "controls/text/GUIInputField.h"
#include "controls/containers/GUIListBox.h"
#include "controls/containers/GUIListItem.h"
#include "streaming/GUIStandardFactory.h"
#include "core/GUIValue.h"
#include "tests/streaming/DataPoolAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace controltest;
using containertest::CValueRecorder;

namespace
{
typedef ScriptItem S;

// A data-pool entry of texts in one row, served from its own cells.
class CTextArrayEntry : public CDataPoolEntry
{
public:
    explicit CTextArrayEntry(const std::vector<std::string>& akTexts)
    {
        SetQuantity(static_cast<Qe_UInt>(akTexts.size()), 1, false);
        for (const std::string& rkText : akTexts)
        {
            m_akCells.emplace_back(rkText.c_str());
        }
    }
    const CGUIValue& Get(Qe_UInt uiX, Qe_UInt) override { return m_akCells[uiX < m_akCells.size() ? uiX : 0]; }

private:
    std::vector<CGUIValue> m_akCells;
};

class CComboBoxTest : public containertest::CContainerFixture
{
protected:
    // A 200 x 20 combo box with a 20-wide button and items "item0" ... (each 20 high).
    CGUIComboBox* MakeCombo(CGUICompositeObject* pkParent, Qe_Value vX, Qe_Value vY, int iItems)
    {
        CGUIComboBox* pkCombo = new CGUIComboBox(pkParent, vX, vY, 200, 20, 20);
        for (int i = 0; i < iItems; ++i)
        {
            const std::string kText = "item" + std::to_string(i);
            EXPECT_TRUE(pkCombo->AddItem(Qe_String(kText.c_str()), true));
        }
        pkCombo->AddSelectionObserver(&m_kSelection);
        return pkCombo;
    }

    CValueRecorder m_kSelection;
};
} // namespace

TEST_F(CComboBoxTest, HeaderAndListAreBuiltClosedAndFollowTheWidth)
{
    CGUIComboBox* pkCombo = MakeCombo(&Dialog(), 10, 10, 3);
    CGUIComboBoxHeader* pkHeader = pkCombo->GetHeader();
    ASSERT_NE(pkHeader, nullptr);
    ASSERT_NE(pkCombo->GetListBox(), nullptr);
    EXPECT_EQ(pkCombo->GetChild(0), pkHeader);
    EXPECT_EQ(pkCombo->GetChild(1), pkCombo->GetListBox());
    EXPECT_EQ(pkHeader->GetChild(0), pkHeader->GetInputField());
    EXPECT_EQ(pkHeader->GetChild(1), pkHeader->GetButton());
    EXPECT_FLOAT_EQ(pkHeader->GetInputField()->GetWidth(), 180.0f);
    EXPECT_FLOAT_EQ(pkHeader->GetButton()->GetRelXPos(), 180.0f);
    EXPECT_FALSE(pkCombo->IsOpen());
    EXPECT_FLOAT_EQ(pkCombo->GetHeight(), 20.0f);
    EXPECT_EQ(pkCombo->GetListBox()->GetMode(), CGUIListBox::VER_EXT);
    EXPECT_FLOAT_EQ(pkCombo->GetListBox()->GetWidth(), 198.0f);
    EXPECT_FLOAT_EQ(pkCombo->GetItem(2)->GetHeight(), 20.0f);

    pkCombo->SetWidth(300);
    EXPECT_FLOAT_EQ(pkHeader->GetInputField()->GetWidth(), 280.0f);
    EXPECT_FLOAT_EQ(pkHeader->GetButton()->GetRelXPos(), 280.0f);
    EXPECT_FLOAT_EQ(pkHeader->GetButton()->GetWidth(), 20.0f);
    EXPECT_FLOAT_EQ(pkCombo->GetListBox()->GetWidth(), 298.0f);
    EXPECT_FLOAT_EQ(pkCombo->GetItem(0)->GetWidth(), 298.0f);

    // The factory makes both classes; the default combo box is complete and tagged.
    CGUIStandardFactory kFactory;
    CGUIObject* pkDefault = kFactory.CreateControl(GUI_COMBOBOX);
    ASSERT_NE(dynamic_cast<CGUIComboBox*>(pkDefault), nullptr);
    EXPECT_NE(static_cast<CGUIComboBox*>(pkDefault)->GetHeader(), nullptr);
    EXPECT_EQ(pkDefault->GetXMLTag(), Qe_String("GUIComboBox"));
    delete pkDefault;
    CGUIObject* pkDefaultHeader = kFactory.CreateControl(GUI_COMBOBOXHEADER);
    ASSERT_NE(dynamic_cast<CGUIComboBoxHeader*>(pkDefaultHeader), nullptr);
    EXPECT_EQ(static_cast<CGUIComboBoxHeader*>(pkDefaultHeader)->GetInputField(), nullptr);
    delete pkDefaultHeader;
}

// Copies and assignments of a header: each part is assigned when both sides have it (so the combo
// box observing the input field still does), deleted when only this side has it, and copied when only
// the source has it; the parts always end up in this header, input field first.
TEST_F(CComboBoxTest, HeaderCopiesAndAssignmentsTakeEachPartOnItsOwn)
{
    const auto ExpectParts = [](CGUIComboBoxHeader* pkHeader, const char* pcText, Qe_Value vButtonWidth) {
        ASSERT_NE(pkHeader->GetInputField(), nullptr);
        ASSERT_NE(pkHeader->GetButton(), nullptr);
        EXPECT_EQ(pkHeader->GetNumberOfChildren(), 2u);
        EXPECT_EQ(pkHeader->GetChild(0), pkHeader->GetInputField());
        EXPECT_EQ(pkHeader->GetChild(1), pkHeader->GetButton());
        EXPECT_EQ(pkHeader->GetInputField()->GetParent(), pkHeader);
        EXPECT_EQ(pkHeader->GetButton()->GetParent(), pkHeader);
        EXPECT_EQ(pkHeader->GetText(), Qe_String(pcText));
        EXPECT_FLOAT_EQ(pkHeader->GetButton()->GetWidth(), vButtonWidth);
    };
    CGUIComboBoxHeader* pkSource =
        new CGUIComboBoxHeader(&Dialog(), 0, 0, 200, 20, Qe_String("alpha"), 20, NO_HANDLE);

    // The copy joins the source's parent with parts of its own; the source keeps its parts.
    CGUIComboBoxHeader* pkCopy = new CGUIComboBoxHeader(*pkSource);
    EXPECT_EQ(pkCopy->GetParent(), &Dialog());
    ExpectParts(pkCopy, "alpha", 20);
    EXPECT_NE(pkCopy->GetInputField(), pkSource->GetInputField());
    ExpectParts(pkSource, "alpha", 20);

    // Both sides have both parts: the same objects take the source's attributes.
    CValueRecorder kFinished;
    CGUIComboBoxHeader* pkTarget =
        new CGUIComboBoxHeader(&Dialog(), 0, 30, 200, 20, Qe_String("beta"), 30, NO_HANDLE);
    pkTarget->AddInputFinishedObserver(&kFinished);
    CGUIInputField* pkField = pkTarget->GetInputField();
    CGUIButton* pkButton = pkTarget->GetButton();
    ASSERT_EQ(kFinished.GetSubjectList().GetQuantity(), 1u);
    *pkTarget = *pkSource;
    ExpectParts(pkTarget, "alpha", 20);
    EXPECT_EQ(kFinished.GetSubjectList().GetQuantity(), 1u) << "the combo box would stop hearing of typing";
    EXPECT_EQ(pkTarget->GetInputField(), pkField);
    EXPECT_EQ(pkTarget->GetButton(), pkButton);
    ExpectParts(pkSource, "alpha", 20);

    // A source without parts takes this side's parts away; a source with parts gives copies back.
    CGUIComboBoxHeader* pkEmpty = new CGUIComboBoxHeader();
    Dialog().AddObject(pkEmpty);
    *pkTarget = *pkEmpty;
    EXPECT_EQ(kFinished.GetSubjectList().GetQuantity(), 0u);
    EXPECT_EQ(pkTarget->GetInputField(), nullptr);
    EXPECT_EQ(pkTarget->GetButton(), nullptr);
    EXPECT_EQ(pkTarget->GetNumberOfChildren(), 0u);
    *pkTarget = *pkSource;
    ExpectParts(pkTarget, "alpha", 20);
    EXPECT_NE(pkTarget->GetInputField(), pkSource->GetInputField());
    EXPECT_EQ(pkTarget->GetParent(), &Dialog());
}

// A combo box narrower than its two frame borders (the factory's, of size 0, among them) gets a list of
// width 0, as a later change of width or border gives it, not a negative one, whose scroll bars would
// be laid out again differently each time the box is read.
TEST_F(CComboBoxTest, AComboBoxNarrowerThanItsFrameGetsAListOfWidthZero)
{
    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUIObject> pkDefault(kFactory.CreateControl(GUI_COMBOBOX));
    ASSERT_NE(dynamic_cast<CGUIComboBox*>(pkDefault.get()), nullptr);
    EXPECT_FLOAT_EQ(static_cast<CGUIComboBox*>(pkDefault.get())->GetListBox()->GetWidth(), 0.0f);

    CGUIComboBox* pkNarrow = new CGUIComboBox(&Dialog(), 10, 10, 1, 20, 20);
    EXPECT_FLOAT_EQ(pkNarrow->GetListBox()->GetWidth(), 0.0f);
    EXPECT_FLOAT_EQ(pkNarrow->GetListBox()->GetRelXPos(), 1.0f);
}

TEST_F(CComboBoxTest, OpensDownOrUpShortenedAndCloseRestoresExactly)
{
    struct Case_t
    {
        Qe_Value vY;         // combo box position in the 480-high dialog
        Qe_Value vOpenY;     // its position while open
        Qe_Value vOpenHeight;
        Qe_Value vListY;
        Qe_Value vHeaderY;
    };
    // Five items: a list of 100, 102 with the frame.
    const Case_t akCases[] = {
        {10, 10, 122, 21, 0},    // room below
        {440, 338, 122, 1, 102}, // near the bottom: above, the header stays at 440
        {200, 200, 122, 21, 0},  // both fit: down
    };
    for (const Case_t& rkCase : akCases)
    {
        CGUIComboBox* pkCombo = MakeCombo(&Dialog(), 10, rkCase.vY, 5);
        pkCombo->Open();
        EXPECT_TRUE(pkCombo->IsOpen()) << rkCase.vY;
        EXPECT_FLOAT_EQ(pkCombo->GetRelYPos(), rkCase.vOpenY) << rkCase.vY;
        EXPECT_FLOAT_EQ(pkCombo->GetHeight(), rkCase.vOpenHeight) << rkCase.vY;
        EXPECT_FLOAT_EQ(pkCombo->GetListBox()->GetRelYPos(), rkCase.vListY) << rkCase.vY;
        EXPECT_FLOAT_EQ(pkCombo->GetHeader()->GetRelYPos(), rkCase.vHeaderY) << rkCase.vY;
        EXPECT_FLOAT_EQ(pkCombo->GetHeader()->GetRelYPos() + pkCombo->GetRelYPos(), rkCase.vY);
        pkCombo->Close();
        EXPECT_FALSE(pkCombo->IsOpen());
        EXPECT_FLOAT_EQ(pkCombo->GetRelYPos(), rkCase.vY);
        EXPECT_FLOAT_EQ(pkCombo->GetHeight(), 20.0f);
        EXPECT_FLOAT_EQ(pkCombo->GetHeader()->GetRelYPos(), 0.0f);
        delete pkCombo;
    }

    // Too little room either way for 30 items: shortened to the larger room, 320 - 20 below against
    // 160 above, frame included.
    CGUIComboBox* pkLong = MakeCombo(&Dialog(), 10, 160, 30);
    pkLong->Open();
    EXPECT_FLOAT_EQ(pkLong->GetListBox()->GetHeight(), 298.0f);
    EXPECT_FLOAT_EQ(pkLong->GetHeight(), 320.0f);
    EXPECT_FLOAT_EQ(pkLong->GetRelYPos(), 160.0f);
    pkLong->Close();
    EXPECT_FLOAT_EQ(pkLong->GetHeight(), 20.0f);

    // An empty list does not open, nor does a combo box without parent.
    CGUIComboBox* pkEmpty = MakeCombo(&Dialog(), 10, 10, 0);
    pkEmpty->Open();
    EXPECT_FALSE(pkEmpty->IsOpen());
    CGUIComboBox* pkLoose = MakeCombo(nullptr, 0, 0, 3);
    pkLoose->Open();
    EXPECT_FALSE(pkLoose->IsOpen());
    EXPECT_FLOAT_EQ(pkLoose->GetHeight(), 20.0f);
    delete pkLoose;
}

TEST_F(CComboBoxTest, ForceVisibleLiftsIntoTheGrandparentAndSurvivesTheParentsDeath)
{
    CGUICompositeObject* pkPanel = new CGUICompositeObject(&Dialog(), 100, 100, 300, 30);
    CGUIComboBox* pkCombo = MakeCombo(pkPanel, 10, 5, 5);
    pkCombo->SetForceVisible(true);
    pkCombo->Open();
    EXPECT_EQ(pkCombo->GetParent(), &Dialog());
    EXPECT_FLOAT_EQ(pkCombo->GetRelXPos(), 110.0f);
    EXPECT_FLOAT_EQ(pkCombo->GetRelYPos(), 105.0f);
    pkCombo->Close();
    EXPECT_EQ(pkCombo->GetParent(), pkPanel);
    EXPECT_FLOAT_EQ(pkCombo->GetRelXPos(), 10.0f);
    EXPECT_FLOAT_EQ(pkCombo->GetRelYPos(), 5.0f);

    // Without force-visible it stays in the panel.
    pkCombo->SetForceVisible(false);
    pkCombo->Open();
    EXPECT_EQ(pkCombo->GetParent(), pkPanel);
    pkCombo->Close();

    // The panel dies while the box is lifted: closing leaves the box where it is.
    pkCombo->SetForceVisible(true);
    pkCombo->Open();
    ASSERT_EQ(pkCombo->GetParent(), &Dialog());
    delete pkPanel;
    pkCombo->Close();
    EXPECT_FALSE(pkCombo->IsOpen());
    EXPECT_EQ(pkCombo->GetParent(), &Dialog());
    EXPECT_FLOAT_EQ(pkCombo->GetRelYPos(), 105.0f);
    // Lifted near the bottom of the dialog, the box opens upwards there; closing undoes both moves.
    CGUICompositeObject* pkLow = new CGUICompositeObject(&Dialog(), 100, 440, 300, 30);
    CGUIComboBox* pkUp = MakeCombo(pkLow, 10, 5, 5);
    pkUp->SetForceVisible(true);
    pkUp->Open();
    ASSERT_EQ(pkUp->GetParent(), &Dialog());
    EXPECT_FLOAT_EQ(pkUp->GetRelXPos(), 110.0f);
    EXPECT_FLOAT_EQ(pkUp->GetRelYPos(), 445.0f - 102.0f);
    EXPECT_FLOAT_EQ(pkUp->GetHeader()->GetRelYPos(), 102.0f);
    pkUp->Close();
    EXPECT_EQ(pkUp->GetParent(), pkLow);
    EXPECT_FLOAT_EQ(pkUp->GetRelXPos(), 10.0f);
    EXPECT_FLOAT_EQ(pkUp->GetRelYPos(), 5.0f);
    EXPECT_FLOAT_EQ(pkUp->GetHeader()->GetRelYPos(), 0.0f);
    delete pkLow;

    // An open, lifted box is destroyed cleanly with its new parent.
    CGUICompositeObject* pkPanel2 = new CGUICompositeObject(&Dialog(), 100, 300, 300, 30);
    CGUIComboBox* pkLifted = MakeCombo(pkPanel2, 10, 5, 5);
    pkLifted->SetForceVisible(true);
    pkLifted->Open();
    EXPECT_EQ(pkLifted->GetParent(), &Dialog());
    delete pkLifted;
    delete pkPanel2;
}

// A composite that takes no more children once built.
class CClosedComposite : public CGUICompositeObject
{
public:
    CClosedComposite(CGUICompositeObject* pkParent) : CGUICompositeObject(pkParent, 0, 0, 800, 480)
    {
        m_pkPanel = new CGUICompositeObject(this, 100, 100, 300, 30);
        m_bClosed = true;
    }
    Qe_Bool AddObject(CGUIObject* pkObject) override
    {
        return m_bClosed ? false : CGUICompositeObject::AddObject(pkObject);
    }
    CGUICompositeObject* m_pkPanel = nullptr;

private:
    Qe_Bool m_bClosed = false;
};

TEST_F(CComboBoxTest, AGrandparentThatDoesNotTakeTheBoxLeavesItInPlace)
{
    // A section hands new children on to its content, the box's parent; the closed composite refuses
    // them. Either way the box opens in its parent with its header where it was on the screen.
    CGUIExpandingComposite* pkSection = new CGUIExpandingComposite(&Dialog(), 100, 100, 300, 40, Qe_String("S"));
    CGUIComboBox* pkInSection = MakeCombo(nullptr, 10, 0, 4);
    pkSection->AddObject(pkInSection);
    CClosedComposite* pkClosed = new CClosedComposite(&Dialog());
    CGUIComboBox* pkInPanel = MakeCombo(pkClosed->m_pkPanel, 10, 5, 4);
    const auto Corner = [](const CGUIObject* pkObject) {
        return std::vector<Qe_Value>{pkObject->GetAbsRect().GetX1(), pkObject->GetAbsRect().GetY1()};
    };
    for (CGUIComboBox* pkCombo : {pkInSection, pkInPanel})
    {
        CGUICompositeObject* pkParent = pkCombo->GetParent();
        pkCombo->SetForceVisible(true);
        Settle();
        const std::vector<Qe_Value> avHeader = Corner(pkCombo->GetHeader());
        pkCombo->Open();
        ASSERT_TRUE(pkCombo->IsOpen());
        EXPECT_EQ(pkCombo->GetParent(), pkParent);
        Settle();
        EXPECT_EQ(Corner(pkCombo->GetHeader()), avHeader);
        pkCombo->Close();
        EXPECT_EQ(pkCombo->GetParent(), pkParent);
        Settle();
        EXPECT_EQ(Corner(pkCombo->GetHeader()), avHeader);
    }
    EXPECT_EQ(pkSection->GetContainer()->GetNumberOfChildren(), 1u);
}

TEST_F(CComboBoxTest, DestroyingTheDialogOfALiftedOpenBoxIsClean)
{
    // The box is lifted out of a 30-high panel into a dialog of its own, the selected item holding
    // the focus; the dialog then dies with the panel before or after the box among its children.
    for (const Qe_Bool bPanelLast : {false, true})
    {
        CGUICompositeObject* pkOuter = new CGUICompositeObject(&Dialog(), 0, 0, 800, 480);
        CGUICompositeObject* pkPanel = new CGUICompositeObject(pkOuter, 100, 100, 300, 30);
        CGUIComboBox* pkCombo = MakeCombo(pkPanel, 10, 5, 5);
        pkCombo->SetForceVisible(true);
        pkCombo->SetSelection(2);
        pkCombo->Open();
        ASSERT_EQ(pkCombo->GetParent(), pkOuter);
        EXPECT_EQ(Events().GetFocussedObject(), pkCombo->GetItem(2));
        if (bPanelLast)
        {
            pkOuter->RemoveObject(pkPanel);
            pkOuter->AddObject(pkPanel);
            ASSERT_EQ(pkOuter->GetChild(1), pkPanel);
        }
        Settle();
        delete pkOuter;
        EXPECT_EQ(Events().GetFocussedObject(), nullptr) << bPanelLast;
        // The handler goes on working.
        Settle();
        m_kEvents.m_akLines.clear();
        Click(600, 400);
        EXPECT_FALSE(m_kEvents.Events().empty());
    }
}

TEST_F(CComboBoxTest, ALiftedBoxWhoseParentDiedClosesThroughTheEventHandler)
{
    CGUICompositeObject* pkPanel = new CGUICompositeObject(&Dialog(), 100, 100, 300, 30);
    CGUIComboBox* pkCombo = MakeCombo(pkPanel, 10, 5, 5);
    pkCombo->SetForceVisible(true);
    pkCombo->SetSelection(1);
    Settle();
    Click(100 + 10 + 190, 100 + 5 + 10);
    ASSERT_TRUE(pkCombo->IsOpen());
    ASSERT_EQ(pkCombo->GetParent(), &Dialog());
    delete pkPanel;

    // Escape reaches the focussed item and bubbles to the box, which closes where it stands.
    Key(GK_ESCAPE);
    EXPECT_FALSE(pkCombo->IsOpen());
    EXPECT_EQ(pkCombo->GetParent(), &Dialog());
    EXPECT_FLOAT_EQ(pkCombo->GetRelXPos(), 110.0f);
    EXPECT_FLOAT_EQ(pkCombo->GetRelYPos(), 105.0f);
    EXPECT_EQ(pkCombo->GetSelection(), 1);

    // Opened again in the dialog (room enough, nothing lifted), a press outside closes it.
    Settle();
    Click(300, 115);
    ASSERT_TRUE(pkCombo->IsOpen());
    EXPECT_EQ(pkCombo->GetParent(), &Dialog());
    Settle();
    Click(700, 450);
    EXPECT_FALSE(pkCombo->IsOpen());
    EXPECT_EQ(pkCombo->GetParent(), &Dialog());
    delete pkCombo;
}

TEST_F(CComboBoxTest, ClicksOpenSelectCloseAndRunTheCommandOnlyOnNewText)
{
    CGUIComboBox* pkCombo = MakeCombo(&Dialog(), 10, 10, 4);
    pkCombo->GetItem(3)->GetLabel()->SetTextString(Qe_String("item1"));
    std::vector<std::string> akRuns;
    pkCombo->SetCommand(CGUICommandPtr(new CRecordingCommand(akRuns, "combo")));
    Settle();
    // The button opens.
    Click(200, 20);
    ASSERT_TRUE(pkCombo->IsOpen());
    // The third item (rows from y 31) is chosen.
    Settle();
    Click(50, 31 + 2 * 20 + 10);
    EXPECT_FALSE(pkCombo->IsOpen());
    EXPECT_EQ(pkCombo->GetSelection(), 2);
    EXPECT_EQ(pkCombo->GetHeaderText(), Qe_String("item2"));
    EXPECT_EQ(m_kSelection.m_aiValues, std::vector<Qe_Int>{2});
    RunCommandPhase();
    EXPECT_EQ(akRuns.size(), 1u);

    // Item 3 and item 1 carry the same text: the observers hear of the change, nothing else runs.
    pkCombo->SetSelection(1);
    RunCommandPhase();
    EXPECT_EQ(akRuns.size(), 2u);
    pkCombo->SetSelection(3);
    RunCommandPhase();
    EXPECT_EQ(akRuns.size(), 2u);
    EXPECT_EQ(m_kSelection.m_aiValues, (std::vector<Qe_Int>{2, 1, 3}));
    EXPECT_EQ(pkCombo->GetPreviousSelection(), Qe_String("item1"));

    // Escape closes an open box and is consumed; on a closed box it is not.
    EXPECT_FALSE(pkCombo->DoKeyDown(GK_ESCAPE, 0));
    pkCombo->Open();
    EXPECT_TRUE(pkCombo->DoKeyDown(GK_ESCAPE, 0));
    EXPECT_FALSE(pkCombo->IsOpen());

    // A press outside closes the open box and still reaches the dialog.
    Click(200, 20);
    ASSERT_TRUE(pkCombo->IsOpen());
    Settle();
    m_kEvents.m_akLines.clear();
    Click(600, 400);
    EXPECT_FALSE(pkCombo->IsOpen());
    EXPECT_FALSE(m_kEvents.Events().empty());
}

TEST_F(CComboBoxTest, TypedTextSearchesOrIsInsertedAndClosingMatchesTheHeader)
{
    CGUIComboBox* pkCombo = MakeCombo(&Dialog(), 10, 10, 5);
    // Searching: the best substring match is selected in the list and the list opens.
    pkCombo->SetHeaderText(Qe_String("em3"));
    EXPECT_FALSE(pkCombo->DoChar('3', GK_NONE, 0));
    EXPECT_EQ(pkCombo->GetListBox()->GetSelection(), 3);
    EXPECT_TRUE(pkCombo->IsOpen());
    EXPECT_EQ(pkCombo->GetSelection(), -1);
    pkCombo->Close();
    // Closing took the best match.
    EXPECT_EQ(pkCombo->GetSelection(), 3);
    EXPECT_EQ(pkCombo->GetHeaderText(), Qe_String("item3"));
    // An exact text does not open the list.
    pkCombo->SetHeaderText(Qe_String("item4"));
    pkCombo->DoChar('4', GK_NONE, 0);
    EXPECT_FALSE(pkCombo->IsOpen());

    // Unmatched text on closing: item 0, unless item 0 is already selected.
    pkCombo->Open();
    pkCombo->SetHeaderText(Qe_String("zzz"));
    pkCombo->Close();
    EXPECT_EQ(pkCombo->GetSelection(), 0);
    EXPECT_EQ(pkCombo->GetHeaderText(), Qe_String("item0"));
    pkCombo->Open();
    pkCombo->SetHeaderText(Qe_String("zzz"));
    pkCombo->Close();
    EXPECT_EQ(pkCombo->GetHeaderText(), Qe_String("zzz"));

    // Inserting: the end of typing appends one item below the last one and selects it.
    pkCombo->SetInputActionType(CGUIComboBox::INPUT_INSERTED);
    CGUIInputField* pkField = pkCombo->GetHeader()->GetInputField();
    const CGUIValue kAny(Qe_Int(0));
    const std::vector<std::string> akTyped = {"new", "new", "", "item1"};
    for (const std::string& rkText : akTyped)
    {
        pkCombo->SetHeaderText(Qe_String(rkText.c_str()));
        pkCombo->OnNotification(kAny, pkField, 0, 0); // started
        pkCombo->OnNotification(kAny, pkField, 0, 0); // finished
    }
    ASSERT_EQ(pkCombo->GetItemCount(), 6u);
    EXPECT_EQ(pkCombo->FindItem(Qe_String("new")), 5);
    EXPECT_FLOAT_EQ(pkCombo->GetItem(5)->GetRelYPos(), pkCombo->GetItem(4)->GetRelYPos() + 20.0f);
    EXPECT_FLOAT_EQ(pkCombo->GetItem(5)->GetHeight(), 20.0f);
    EXPECT_EQ(pkCombo->GetSelection(), 5);
    // Notifications of other objects are ignored.
    pkCombo->SetHeaderText(Qe_String("other"));
    pkCombo->OnNotification(kAny, pkCombo, 0, 0);
    pkCombo->OnNotification(kAny, pkCombo, 0, 0);
    EXPECT_EQ(pkCombo->GetItemCount(), 6u);
}

TEST_F(CComboBoxTest, ADataPoolArrayReplacesTheItems)
{
    CGUIComboBox* pkCombo = MakeCombo(&Dialog(), 10, 10, 5);
    pkCombo->SetSelection(4);
    CTextArrayEntry kEntry({"red", "green", "blue"});
    EXPECT_TRUE(pkCombo->SetValue(kEntry));
    ASSERT_EQ(pkCombo->GetItemCount(), 3u);
    EXPECT_EQ(pkCombo->FindItem(Qe_String("blue")), 2);
    EXPECT_EQ(pkCombo->GetHeaderText(), Qe_String("red"));
    EXPECT_EQ(pkCombo->GetSelection(), -1);
    pkCombo->Open();
    pkCombo->Close();
    EXPECT_EQ(pkCombo->GetSelection(), 0);

    // Bound to a pool entry of three texts, the items follow the entry, also when a cell changes.
    CGUIComboBox* pkBound = MakeCombo(&Dialog(), 300, 10, 2);
    const DataPoolResource_t eEntry = static_cast<DataPoolResource_t>(2);
    CGUIDataPool::SetQuantity(eEntry, 3, 1, false);
    const char* const apcTexts[] = {"small", "medium", "large"};
    for (Qe_UInt uiX = 0; uiX < 3; ++uiX)
    {
        CGUIDataPool::Set(eEntry, CGUIValue(apcTexts[uiX]), uiX, 0);
    }
    CGUIDataPoolAccess::Process();
    CGUIDataPool::Register(eEntry, pkBound);
    ASSERT_EQ(pkBound->GetItemCount(), 3u);
    EXPECT_EQ(pkBound->FindItem(Qe_String("large")), 2);
    EXPECT_EQ(pkBound->GetHeaderText(), Qe_String("small"));
    CGUIDataPool::Set(eEntry, CGUIValue("huge"), 2, 0);
    CGUIDataPoolAccess::Process();
    ASSERT_EQ(pkBound->GetItemCount(), 3u);
    EXPECT_EQ(pkBound->FindItem(Qe_String("huge")), 2);
    EXPECT_EQ(pkBound->FindItem(Qe_String("large")), -1);
}

TEST_F(CComboBoxTest, ABoundComboBoxPublishesTheSelectedTextOnlyWhenItChanged)
{
    CGUIComboBox* pkCombo = MakeCombo(&Dialog(), 10, 10, 4);
    pkCombo->GetItem(3)->GetLabel()->SetTextString(Qe_String("item1"));
    const DataPoolResource_t eEntry = static_cast<DataPoolResource_t>(1);
    CGUIDataPool::Set(eEntry, CGUIValue("item0"));
    CGUIDataPoolAccess::Process();
    CGUIDataPool::Register(eEntry, pkCombo);
    CValueRecorder kPublished;
    pkCombo->AddValueObserver(&kPublished);
    const auto PoolText = [eEntry]() {
        CGUIValue kValue(Qe_Int(-1));
        CGUIDataPool::Get(eEntry, kValue);
        return kValue.ToString();
    };

    // A click on the third item publishes its text.
    Settle();
    Click(200, 20);
    ASSERT_TRUE(pkCombo->IsOpen());
    Settle();
    Click(50, 31 + 2 * 20 + 10);
    EXPECT_EQ(pkCombo->GetSelection(), 2);
    EXPECT_EQ(kPublished.m_akTexts, std::vector<Qe_String>{Qe_String("item2")});
    EXPECT_EQ(PoolText(), Qe_String("item2"));
    CGUIDataPoolAccess::Process();
    EXPECT_EQ(pkCombo->GetHeaderText(), Qe_String("item2"));

    pkCombo->SetSelection(1);
    EXPECT_EQ(PoolText(), Qe_String("item1"));
    CGUIDataPoolAccess::Process();
    // Another item of the same text: the entry keeps what someone else wrote meanwhile.
    kPublished.m_akTexts.clear();
    CGUIDataPool::Set(eEntry, CGUIValue("elsewhere"));
    pkCombo->SetSelection(3);
    EXPECT_EQ(pkCombo->GetSelection(), 3);
    EXPECT_TRUE(kPublished.m_akTexts.empty());
    EXPECT_EQ(PoolText(), Qe_String("elsewhere"));
    pkCombo->RemoveValueObserver(&kPublished);
}

TEST_F(CComboBoxTest, TheFrameIsPaintedBehindTheOpenListOnly)
{
    struct Case_t
    {
        Qe_Value vY;
        std::vector<Qe_Value> avFrame; // x1, y1, x2, y2
    };
    // Five items (100 high) in a frame 2 wide: below the header at 10, above the header at 440.
    const Case_t akCases[] = {{10, {10, 30, 210, 134}}, {440, {10, 336, 210, 440}}};
    const Qe_UInt uiFrame = 0xFF112233u;
    const Qe_UInt uiList = 0xFF445566u;
    for (const Case_t& rkCase : akCases)
    {
        CGUIComboBox* pkCombo = MakeCombo(&Dialog(), 10, rkCase.vY, 5);
        pkCombo->SetFrameBorderColor(uiFrame);
        pkCombo->SetFrameBorderWidth(2.0f);
        pkCombo->GetListBox()->SetBgColor(uiList);
        Settle();
        Draw(Dialog());
        EXPECT_TRUE(Gfx().CallsInColor("FilledRect", uiFrame).empty()) << rkCase.vY;

        pkCombo->Open();
        Settle();
        Draw(Dialog());
        const std::vector<CRecordingGfxWrap::Call_t> akFrames = Gfx().CallsInColor("FilledRect", uiFrame);
        ASSERT_EQ(akFrames.size(), 1u) << rkCase.vY;
        EXPECT_EQ(akFrames[0].m_avArgs, rkCase.avFrame) << rkCase.vY;
        // The list (inset by the frame) is filled after the frame, so the frame shows only around it.
        const std::vector<Qe_Value> avList = {rkCase.avFrame[0] + 2, rkCase.avFrame[1] + 2, rkCase.avFrame[2] - 2,
                                              rkCase.avFrame[3] - 2};
        const std::vector<CRecordingGfxWrap::Call_t> akFills = Gfx().CallsNamed("FilledRect");
        size_t uiFrameAt = akFills.size();
        size_t uiListAt = akFills.size();
        for (size_t i = 0; i < akFills.size(); ++i)
        {
            uiFrameAt = (akFills[i].m_avArgs == rkCase.avFrame && uiFrameAt == akFills.size()) ? i : uiFrameAt;
            uiListAt = (akFills[i].m_avArgs == avList && uiListAt == akFills.size()) ? i : uiListAt;
        }
        ASSERT_LT(uiListAt, akFills.size()) << rkCase.vY;
        EXPECT_LT(uiFrameAt, uiListAt) << rkCase.vY;
        EXPECT_EQ(Gfx().CallsInColor("FilledRect", uiList).size(), 1u) << rkCase.vY;

        pkCombo->Close();
        Settle();
        Draw(Dialog());
        EXPECT_TRUE(Gfx().CallsInColor("FilledRect", uiFrame).empty()) << rkCase.vY;
        delete pkCombo;
    }
}

TEST_F(CComboBoxTest, StreamsVersionFourAndReadsTheOlderLayouts)
{
    CGUIComboBox* pkCombo = MakeCombo(&Dialog(), 10, 10, 3);
    pkCombo->SetFrameBorderColor(0x11223344u);
    pkCombo->SetInputActionType(CGUIComboBox::INPUT_INSERTED);
    pkCombo->SetSelection(2);
    CScriptedStreamWriter kWriter;
    pkCombo->WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[1], S::Int("ControlClassID", GUI_COMBOBOX));
    EXPECT_EQ(kScript[2], S::Int("ClassVersion", 4));

    CGUIStandardFactory kFactory;
    CGUIComboBox* pkCopy = static_cast<CGUIComboBox*>(kFactory.CreateControl(GUI_COMBOBOX));
    Dialog().AddObject(pkCopy);
    {
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    ASSERT_NE(pkCopy->GetHeader(), nullptr);
    ASSERT_NE(pkCopy->GetListBox(), nullptr);
    EXPECT_EQ(pkCopy->GetItemCount(), 3u);
    EXPECT_EQ(pkCopy->GetSelection(), 2);
    EXPECT_EQ(pkCopy->GetHeaderText(), Qe_String("item2"));
    EXPECT_EQ(pkCopy->GetFrameBorderColor(), 0x11223344u);
    EXPECT_FLOAT_EQ(pkCopy->GetFrameBorderWidth(), 1.0f);
    EXPECT_EQ(pkCopy->GetInputActionType(), CGUIComboBox::INPUT_INSERTED);
    EXPECT_FALSE(pkCopy->IsOpen());
    EXPECT_FLOAT_EQ(pkCopy->GetHeight(), 20.0f);
    // What a read combo box writes, it reads back to the same stream (the first write can differ in
    // layout details the read settles, such as the scrolled container's width).
    Script_t kCopyScript;
    {
        CScriptedStreamWriter kRewriter;
        pkCopy->WriteToStream(true);
        kCopyScript = kRewriter.GetScript();
    }
    EXPECT_EQ(kCopyScript.size(), kScript.size());
    CGUIComboBox* pkSecond = static_cast<CGUIComboBox*>(kFactory.CreateControl(GUI_COMBOBOX));
    Dialog().AddObject(pkSecond);
    {
        CScriptedStreamReader kReader(Script_t(kCopyScript.begin() + 2, kCopyScript.end() - 1));
        pkSecond->ReadFromStream();
    }
    {
        CScriptedStreamWriter kRewriter;
        pkSecond->WriteToStream(true);
        EXPECT_EQ(kRewriter.GetScript(), kCopyScript);
    }
    // The streamed header still reports typing to its combo box.
    pkCopy->SetHeaderText(Qe_String("added"));
    CGUIInputField* pkField = pkCopy->GetHeader()->GetInputField();
    pkCopy->OnNotification(CGUIValue(Qe_Int(0)), pkField, 0, 0);
    pkCopy->OnNotification(CGUIValue(Qe_Int(0)), pkField, 0, 0);
    EXPECT_EQ(pkCopy->GetItemCount(), 4u);

    // Version 1: attributes before the composite part, hex colour, selection 0.
    CScriptedStreamWriter kCompositePart;
    pkCombo->CGUICompositeObject::WriteToStream(false);
    const Script_t& rkComposite = kCompositePart.GetScript();
    Script_t kOld = {S::Int("ClassVersion", 1), S::Int("InputActionType", 1), S::Hex("FrameBackgroundColor", 5u),
                     S::Float("FrameBorderWidth", 3.0f)};
    // The command placeholder, as the writer puts it.
    Script_t::const_iterator kSelection = std::find(kScript.begin(), kScript.end(), S::Int("Selection", 2));
    Script_t::const_iterator kClose = std::find(kScript.begin(), kScript.end(), S::Comment("/GUIComboBox"));
    ASSERT_TRUE(kSelection < kClose && kClose != kScript.end());
    const Script_t kCommand(kSelection + 1, kClose);
    kOld.insert(kOld.end(), kCommand.begin(), kCommand.end());
    kOld.insert(kOld.end(), rkComposite.begin(), rkComposite.end());
    CGUIComboBox* pkOld = static_cast<CGUIComboBox*>(kFactory.CreateControl(GUI_COMBOBOX));
    Dialog().AddObject(pkOld);
    {
        CScriptedStreamReader kReader(kOld);
        pkOld->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(pkOld->GetSelection(), 0);
    EXPECT_EQ(pkOld->GetFrameBorderColor(), 5u);
    EXPECT_FLOAT_EQ(pkOld->GetListBox()->GetRelXPos(), 3.0f);

    {
        CTraceRecorder kLog;
        CScriptedStreamReader kReader(Script_t{S::Int("ClassVersion", 5)});
        EXPECT_THROW(pkCopy->ReadFromStream(), CGUIStreamingException);
    }
}

TEST_F(CComboBoxTest, KeysTypedThroughTheEventHandlerSearchOrInsert)
{
    CGUIComboBox* pkCombo = new CGUIComboBox(&Dialog(), 10, 10, 200, 20, 20);
    for (const char* pcItem : {"Espresso", "Latte", "Mocha", "Tea"})
    {
        pkCombo->AddItem(Qe_String(pcItem), true);
    }
    pkCombo->SetSelection(0);
    const auto Type = [](const std::string& kText) {
        for (char c : kText)
        {
            CGUIKeyboardEvent kEvent(ET_CHAR, static_cast<Qe_UInt>(c), GK_NONE, 0);
            Events().HandleEvent(&kEvent);
        }
    };

    // Searching: a touch in the field opens the list and starts editing; each character reaches the
    // box after the field took it, so the best match is marked while the list stays open.
    Settle();
    Click(50, 20);
    ASSERT_TRUE(pkCombo->IsOpen());
    ASSERT_EQ(Events().GetFocussedObject(), pkCombo->GetHeader()->GetInputField()->GetEdit());
    Type("Mo");
    EXPECT_EQ(pkCombo->GetHeaderText(), Qe_String("Mo"));
    EXPECT_EQ(pkCombo->GetListBox()->GetSelection(), 2);
    EXPECT_TRUE(pkCombo->IsOpen());
    EXPECT_EQ(pkCombo->GetSelection(), 0);
    // A press outside closes the box, which takes the match.
    Settle();
    Click(600, 400);
    EXPECT_FALSE(pkCombo->IsOpen());
    EXPECT_EQ(pkCombo->GetSelection(), 2);
    EXPECT_EQ(pkCombo->GetHeaderText(), Qe_String("Mocha"));

    // Inserting: the typed text becomes the last item when the field is left with the action key.
    pkCombo->SetInputActionType(CGUIComboBox::INPUT_INSERTED);
    Settle();
    Click(50, 20);
    EXPECT_FALSE(pkCombo->IsOpen());
    ASSERT_EQ(Events().GetFocussedObject(), pkCombo->GetHeader()->GetInputField()->GetEdit());
    Type("Chai");
    Key(GK_ACTION);
    ASSERT_EQ(pkCombo->GetItemCount(), 5u);
    EXPECT_EQ(pkCombo->FindItem(Qe_String("Chai")), 4);
    EXPECT_EQ(pkCombo->GetSelection(), 4);
}

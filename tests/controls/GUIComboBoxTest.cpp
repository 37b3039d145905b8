#include "controls/ContainerTestSupport.h"
#include "core/ScriptedStream.h"

#include "DataPoolEntry.h"
#include "GUIButton.h"
#include "GUIComboBox.h"
#include "GUIComboBoxHeader.h"
#include "GUIException.h"
#include "GUIInputField.h"
#include "GUIListBox.h"
#include "GUIListItem.h"
#include "GUIStandardFactory.h"
#include "GUIValue.h"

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
    // An open, lifted box is destroyed cleanly with its new parent.
    CGUICompositeObject* pkPanel2 = new CGUICompositeObject(&Dialog(), 100, 300, 300, 30);
    CGUIComboBox* pkLifted = MakeCombo(pkPanel2, 10, 5, 5);
    pkLifted->SetForceVisible(true);
    pkLifted->Open();
    EXPECT_EQ(pkLifted->GetParent(), &Dialog());
    delete pkLifted;
    delete pkPanel2;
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

/*
 * Tests the list box: items added to it live in an inner container, laid out in rows or columns
 * with a vertical scroll bar whose appearance triggers a second layout pass. Selection runs in
 * single or multiple mode and reports each change to observers, while modifier clicks, hover,
 * cursor keys and a dragged frame reach it through the event handler. Streaming writes version 5
 * and still reads the older layouts. MakeList builds a list and registers CSelectionLog as its
 * selection observer, so each test checks the notified values. Indices reads the list's own
 * selection list in stored order, and Flags reads each item's selected flag in index order.
 */
#include "tests/controls/ControlFixture.h"
#include "tests/core/ScriptedStream.h"

#include "controls/buttons/GUIButton.h"
#include "base/GUIException.h"
#include "controls/containers/GUIListBox.h"
#include "controls/containers/GUIListItem.h"
#include "core/GUIObserver.h"
#include "controls/values/GUIScrollBar.h"
#include "streaming/GUIStandardFactory.h"
#include "core/GUIValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace controltest;

namespace
{
typedef ScriptItem S;

// Records the value of every selection notification.
class CSelectionLog : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    // Stores the notified value as an int and the sending object; the two trailing arguments are
    // ignored.
    void OnNotification(const CGUIValue& kValue, const CGUIObject* pkObject, Qe_UInt, Qe_UInt) override
    {
        m_aiValues.push_back(kValue.ToInt());
        m_pkLast = pkObject;
    }
    std::vector<Qe_Int> m_aiValues;
    const CGUIObject* m_pkLast = nullptr;
};

class CListBoxTest : public CControlFixture
{
protected:
    // A 200 x 100 list at (10, 10) with items 180 x 20 named "item0", "item1", ...
    CGUIListBox* MakeList(int iItems, CGUIListBox::Mode_t eMode = CGUIListBox::VER_EXT, Qe_Bool bMultiple = false,
                          Qe_Value vItemWidth = 180)
    {
        // Default item width 180 leaves room for the vertical bar within the 200-wide box.
        CGUIListBox* pkList = new CGUIListBox(&Dialog(), 10, 10, 200, 100, eMode, bMultiple);
        for (int i = 0; i < iItems; ++i)
        {
            const std::string kText = "item" + std::to_string(i);
            // Items are created without a parent and handed to AddItem, which puts them into the
            // list's container.
            pkList->AddItem(new CGUIListItem(nullptr, 0, 0, vItemWidth, 20, Qe_String(kText.c_str()), false, 0, 0,
                                             DUMMY_IMAGE),
                            true);
        }
        // The observer is registered after the items are added, so any notification from adding is
        // never recorded.
        pkList->AddSelectionObserver(&m_kSelection);
        return pkList;
    }
    // Keeps the order of the selection list, which follows the order of selecting (e.g. {3, 0}),
    // not item order.
    static std::vector<Qe_UInt> Indices(CGUIListBox& rkList)
    {
        std::vector<Qe_UInt> auiIndices;
        const CGUIListBox::IndexList_t kList = rkList.GetSelectionIndexList();
        for (CGUIListBox::IndexList_t::Iterator kIter = kList.GetBegin(); kIter.IsValid(); ++kIter)
        {
            auiIndices.push_back(*kIter);
        }
        return auiIndices;
    }
    // Ascending item indices whose IsSelected is true, regardless of selection order.
    static std::vector<Qe_UInt> Flags(CGUIListBox& rkList)
    {
        std::vector<Qe_UInt> auiSelected;
        for (Qe_UInt i = 0; i < rkList.GetItemCount(); ++i)
        {
            if (rkList.GetItem(i)->IsSelected())
            {
                auiSelected.push_back(i);
            }
        }
        return auiSelected;
    }

    CSelectionLog m_kSelection;
};

typedef std::vector<Qe_UInt> Idx;
} // namespace

TEST_F(CListBoxTest, ItemsAreArrangedInRowsWithASecondPassForTheBar)
{
    // Two 95-wide items share a row of 200, not the 180 left beside the bar: 12 items need the
    // bar, and the second pass puts one item in each row.
    CGUIListBox* pkList = MakeList(12, CGUIListBox::VER_EXT, false, 95);
    // Twelve rows of 20 need 240 pixels in a 100-high box, so the bar shows.
    EXPECT_FALSE(pkList->GetVerticalScrollbar()->IsInvisible());
    // After the second pass item 1 sits below item 0 instead of beside it.
    EXPECT_FLOAT_EQ(pkList->GetItem(1)->GetRelXPos(), 0.0f);
    EXPECT_FLOAT_EQ(pkList->GetItem(1)->GetRelYPos(), 20.0f);
    EXPECT_FLOAT_EQ(pkList->GetContainer()->GetHeight(), 240.0f);
    // Scroll range maximum 140 is the container's 240 minus the 100 visible.
    EXPECT_EQ(pkList->GetVerticalScrollbar()->GetRange().GetMaxValue(), 140);
    EXPECT_EQ(pkList->GetItemCount(), 12u);
    // Index 12 is one past the last item and yields null.
    EXPECT_EQ(pkList->GetItem(12), nullptr);
    // GetItem leaves the walk at the item.
    EXPECT_EQ(pkList->GetItem(10), pkList->GetContainer()->GetChild(10));
    // The walk continues from item 10 to 11, then ends with null past the last item.
    EXPECT_EQ(pkList->GetNextItem(), pkList->GetContainer()->GetChild(11));
    EXPECT_EQ(pkList->GetNextItem(), nullptr);

    // Columns: a default list box arranges them top to bottom, then to the right.
    CGUIStandardFactory kFactory;
    // A factory-built list uses HOR_EXT, unified item sizes and the global default background
    // property.
    CGUIListBox* pkDefault = static_cast<CGUIListBox*>(kFactory.CreateControl(GUI_LISTBOX));
    EXPECT_EQ(pkDefault->GetMode(), CGUIListBox::HOR_EXT);
    EXPECT_TRUE(pkDefault->GetUnifyItemSize());
    EXPECT_EQ(pkDefault->GetColorValue(CGUIListBox::INDEX_COLOR_BACKGROUND),
              CGUIComponentManager::GetInstance().GetProperties().GetGlobalColorProperty(
                  GUI_PROP_DEFAULT_BACKGROUND_COLOR));
    delete pkDefault;
    // Six 60-wide items in HOR_EXT: rows at y 0, 20, 40, 60 and 80 fill the 100 height, so item 5
    // starts a second column to the right.
    CGUIListBox* pkColumns = MakeList(6, CGUIListBox::HOR_EXT, false, 60);
    EXPECT_FLOAT_EQ(pkColumns->GetItem(1)->GetRelXPos(), 0.0f);
    EXPECT_FLOAT_EQ(pkColumns->GetItem(1)->GetRelYPos(), 20.0f);
    EXPECT_GT(pkColumns->GetItem(5)->GetRelXPos(), 0.0f);
}

TEST_F(CListBoxTest, ItemsAreRemovedOneByOneByRangeAndAll)
{
    CGUIListBox* pkList = MakeList(5);
    // The one selection notification recorded in this test.
    pkList->SetSelection(3);
    CGUIListItem* pkSecond = pkList->GetItem(1);
    // Removing item 1 shifts the selected item from index 3 to 2.
    EXPECT_TRUE(pkList->RemoveItem(pkSecond, true));
    // A null item is refused.
    EXPECT_FALSE(pkList->RemoveItem(nullptr, true));
    EXPECT_EQ(pkList->GetItemCount(), 4u);
    // The selection moved up with its item; observers heard nothing of the removal.
    EXPECT_EQ(pkList->GetSelection(), 2);
    EXPECT_EQ(m_kSelection.m_aiValues.size(), 1u);
    // The former item 2 is laid out again at row 1, y 20.
    EXPECT_FLOAT_EQ(pkList->GetItem(1)->GetRelYPos(), 20.0f);

    // With four items, start 4 is past the end, and start 2 above end 1 is refused.
    EXPECT_FALSE(pkList->RemoveItems(4, 5, true));
    EXPECT_FALSE(pkList->RemoveItems(2, 1, true));
    // Items 1 to 3 go, taking the selected item with them, so the selection becomes -1.
    EXPECT_TRUE(pkList->RemoveItems(1, 100, true)); // cut to the last item
    EXPECT_EQ(pkList->GetItemCount(), 1u);
    EXPECT_EQ(pkList->GetContainer()->GetNumberOfChildren(), 1u);
    EXPECT_EQ(pkList->GetSelection(), -1);

    // An item deleted directly, or taken out of the box, leaves the item list too.
    CGUIListItem* pkExtra = new CGUIListItem(pkList, 0, 0, 180, 20, Qe_String("x"), false, 0, 0, DUMMY_IMAGE);
    EXPECT_EQ(pkList->GetItemCount(), 2u);
    delete pkExtra;
    EXPECT_EQ(pkList->GetItemCount(), 1u);
    CGUIListItem* pkLeaving = pkList->GetItem(0);
    // Taking an item out of the box drops it from the list; the test deletes it afterwards.
    pkList->RemoveObject(pkLeaving);
    EXPECT_EQ(pkList->GetItemCount(), 0u);
    delete pkLeaving;

    CGUIListBox* pkOther = MakeList(4, CGUIListBox::VER_EXT, true);
    pkOther->SetSelection(1);
    pkOther->SetSelection(2);
    // Clears items, container children and selection together.
    pkOther->DeleteAllItems();
    EXPECT_EQ(pkOther->GetItemCount(), 0u);
    EXPECT_EQ(pkOther->GetContainer()->GetNumberOfChildren(), 0u);
    EXPECT_EQ(pkOther->GetSelection(), -1);
    // An empty list refuses any range.
    EXPECT_FALSE(pkOther->RemoveItems(0, 0, true));

    // A list box dies cleanly with selected items.
    CGUIListBox* pkThird = MakeList(3, CGUIListBox::VER_EXT, true);
    pkThird->SetSelection(0);
    pkThird->SetSelection(2);
    delete pkThird;
}

TEST_F(CListBoxTest, ItemsAreFoundByExactTextAndBySubstring)
{
    CGUIListBox* pkList = new CGUIListBox(&Dialog(), 10, 10, 200, 100, CGUIListBox::VER_EXT, false);
    for (const char* pcText : {"Banana", "Mango", "anchor", "Andes"})
    {
        pkList->AddItem(new CGUIListItem(nullptr, 0, 0, 180, 20, Qe_String(pcText), false, 0, 0, DUMMY_IMAGE), true);
    }
    // Exact match is case-sensitive: "Mango" is found at 1, "mango" not at all.
    EXPECT_EQ(pkList->FindItem(Qe_String("Mango")), 1);
    EXPECT_EQ(pkList->FindItem(Qe_String("mango")), -1);
    // "an" and "An" find different items, so the substring search is case-sensitive too.
    EXPECT_EQ(pkList->FindItemBySubstring(Qe_String("an")), 2);
    EXPECT_EQ(pkList->FindItemBySubstring(Qe_String("An")), 3);
    EXPECT_EQ(pkList->FindItemBySubstring(Qe_String("xyz")), -1);
    pkList->RemoveItems(2, 3, true);
    // With "anchor" and "Andes" gone, "an" now finds "Banana" at 0.
    EXPECT_EQ(pkList->FindItemBySubstring(Qe_String("an")), 0);
    EXPECT_TRUE(pkList->IsObjectAnItemInList(pkList->GetItem(1)));
    // The list box itself is no item, so it has no index.
    EXPECT_EQ(pkList->GetItemIndexOfObject(pkList), -1);
    // The selected colour is passed on to each existing item.
    pkList->SetItemSelectedColor(0xFF445566u);
    EXPECT_EQ(pkList->GetItem(1)->GetSelectedColor(), 0xFF445566u);
}

TEST_F(CListBoxTest, SingleAndMultipleSelectionNotifyOncePerChange)
{
    CGUIListBox* pkSingle = MakeList(5);
    pkSingle->SetSelection(2);
    pkSingle->SetSelection(2);
    EXPECT_EQ(Flags(*pkSingle), Idx({2}));
    // Selecting the same index again still notifies, with the same value.
    EXPECT_EQ(m_kSelection.m_aiValues, (std::vector<Qe_Int>{2, 2}));
    EXPECT_EQ(m_kSelection.m_pkLast, pkSingle);
    pkSingle->SetSelection(4);
    EXPECT_EQ(Flags(*pkSingle), Idx({4}));
    EXPECT_EQ(pkSingle->GetSelectedItemStr(), Qe_String("item4"));
    // Beyond the end: a debug line and nothing else.
    {
        CTraceRecorder kLog;
        // Index 5 is one past the last of five items.
        pkSingle->SetSelection(5);
        EXPECT_EQ(kLog.Lines(), std::vector<std::string>{
                                    "DEBUG: CGUIListBox::SetSelection: The uiIndex is beyond the list index.\n"});
    }
    // Still three values: the out-of-range request notified nobody.
    EXPECT_EQ(m_kSelection.m_aiValues.size(), 3u);
    // In single selection AddSelection selects and answers false.
    EXPECT_FALSE(pkSingle->AddSelection(1));
    EXPECT_EQ(Flags(*pkSingle), Idx({1}));
    pkSingle->ReleaseAllSelection();
    EXPECT_EQ(pkSingle->GetSelection(), -1);
    // With nothing selected the selected text is empty.
    EXPECT_EQ(pkSingle->GetSelectedItemStr(), Qe_String(""));
    const size_t uiCount = m_kSelection.m_aiValues.size();
    pkSingle->ReleaseAllSelection(); // nothing to release: no notification
    EXPECT_EQ(m_kSelection.m_aiValues.size(), uiCount);

    CGUIListBox* pkMultiple = MakeList(5, CGUIListBox::VER_EXT, true);
    m_kSelection.m_aiValues.clear();
    // In multiple mode SetSelection toggles: 1 on, 3 on, 1 off, leaving only 3.
    pkMultiple->SetSelection(1);
    pkMultiple->SetSelection(3);
    pkMultiple->SetSelection(1);
    EXPECT_EQ(Flags(*pkMultiple), Idx({3}));
    EXPECT_EQ(pkMultiple->GetSelection(), 3);
    EXPECT_TRUE(pkMultiple->AddSelection(0));
    EXPECT_FALSE(pkMultiple->AddSelection(0));
    EXPECT_FALSE(pkMultiple->AddSelection(9));
    // The values match GetSelection after each successful change: 1, still 1 after adding 3, 3
    // once 1 is off, still 3 after adding 0; the failed AddSelection calls add none.
    EXPECT_EQ(m_kSelection.m_aiValues, (std::vector<Qe_Int>{1, 1, 3, 3}));
    EXPECT_EQ(Indices(*pkMultiple), Idx({3, 0}));
    const CGUIListBox::StringList_t kTexts = pkMultiple->GetSelectedItemsStrList();
    // The text list follows selection order, so it starts with item3.
    EXPECT_EQ(*kTexts.GetBegin(), Qe_String("item3"));
    EXPECT_EQ(kTexts.GetQuantity(), 2u);
    pkMultiple->ReleaseSelection(3);
    // The second release finds nothing and adds no notification; the count rises by one only.
    pkMultiple->ReleaseSelection(3);
    EXPECT_EQ(Indices(*pkMultiple), Idx({0}));
    EXPECT_EQ(m_kSelection.m_aiValues.size(), 5u);
    EXPECT_TRUE(pkMultiple->SelectObject(pkMultiple->GetItem(4)));
    // An object that is not an item cannot be selected.
    EXPECT_FALSE(pkMultiple->SelectObject(pkMultiple));
    EXPECT_EQ(Indices(*pkMultiple), Idx({0, 4}));
    EXPECT_TRUE(pkMultiple->RequestFocusForSelection());
    // Focus goes to item 4, the last entry of the selection list here.
    EXPECT_EQ(Events().GetFocussedObject(), pkMultiple->GetItem(4));
}

TEST_F(CListBoxTest, ModifiersExtendAndToggleTheSelection)
{
    CGUIListBox* pkList = MakeList(8, CGUIListBox::VER_EXT, true);
    pkList->SetUseKeyboard(true);
    const CGUIMouseEvent kShift(ET_LBUTTONUP, 0, 0, false, false, 1, 0);
    const CGUIMouseEvent kCtrl(ET_LBUTTONUP, 0, 0, false, false, 2, 0);
    pkList->SetSelection(2);
    // Shift from the last selected item 2 to item 5 adds 3, 4 and 5 in walking order.
    pkList->UpdateSelection(pkList->GetItem(5), &kShift);
    EXPECT_EQ(Indices(*pkList), Idx({2, 3, 4, 5}));
    pkList->UpdateSelection(pkList->GetItem(0), &kShift);
    // A new shift range replaces the old one, still anchored at 2 and walked towards 0.
    EXPECT_EQ(Indices(*pkList), Idx({2, 1, 0}));
    // Ctrl toggles item 1 off and leaves the rest.
    pkList->UpdateSelection(pkList->GetItem(1), &kCtrl);
    EXPECT_EQ(Indices(*pkList), Idx({2, 0}));
    pkList->UpdateSelection(pkList->GetItem(6), &kCtrl);
    // Ctrl on an unselected item appends it to the selection list.
    EXPECT_EQ(Indices(*pkList), Idx({2, 0, 6}));
    EXPECT_EQ(Flags(*pkList), Idx({0, 2, 6}));
    // Without modifiers a keyboard list selects only the item.
    pkList->UpdateSelection(pkList->GetItem(7), nullptr);
    EXPECT_EQ(Indices(*pkList), Idx({7}));

    // An object of the list box that is no item leaves the selection; one outside releases it.
    pkList->UpdateSelection(pkList->GetVerticalScrollbar()->GetUpLeftButton(), nullptr);
    EXPECT_EQ(Indices(*pkList), Idx({7}));
    // An object outside the list box releases the selection; so does null.
    pkList->UpdateSelection(&Dialog(), nullptr);
    EXPECT_TRUE(Indices(*pkList).empty());
    pkList->SetSelection(1);
    pkList->UpdateSelection(nullptr, nullptr);
    EXPECT_TRUE(Indices(*pkList).empty());
}

TEST_F(CListBoxTest, ClicksHoverAndKeysThroughTheEventHandler)
{
    CGUIListBox* pkList = MakeList(5);
    Settle();
    // A click on the third item (y 10 + 40 .. 60) selects it.
    Click(50, 55);
    EXPECT_EQ(Indices(*pkList), Idx({2}));
    EXPECT_EQ(m_kSelection.m_aiValues, std::vector<Qe_Int>{2});

    // Hover selection: entering an item selects it and gives it the focus.
    pkList->SetSelectedByHighlighting(true);
    // y 35 falls in the second row, absolute 30..50.
    Mouse(ET_MOUSEMOVE, 50, 35);
    EXPECT_EQ(Indices(*pkList), Idx({1}));
    EXPECT_EQ(Events().GetFocussedObject(), pkList->GetItem(1));

    // Injected cursor keys move the focus between the rows, and the focus selects.
    pkList->SetSelectedByHighlighting(false);
    pkList->SetUseKeyboard(true);
    // In HOR_EXT, up and down move between items stacked in a column.
    pkList->SetMode(CGUIListBox::HOR_EXT);
    CGUIKeyboardEvent kDown(ET_KEYDOWN, 0, GK_DOWN, 0);
    Events().HandleEvent(&kDown);
    // Focus moves from item 1 to item 2, and the focus selects it.
    EXPECT_EQ(Events().GetFocussedObject(), pkList->GetItem(2));
    EXPECT_EQ(Indices(*pkList), Idx({2}));
    CGUIKeyboardEvent kUp(ET_KEYDOWN, 0, GK_UP, 0);
    Events().HandleEvent(&kUp);
    Events().HandleEvent(&kUp);
    EXPECT_EQ(Events().GetFocussedObject(), pkList->GetItem(0));
    EXPECT_EQ(Indices(*pkList), Idx({0}));
    // Keys the mode does not use, and any key without keyboard use, are not taken.
    EXPECT_FALSE(pkList->DoKeyDown(GK_LEFT, 0));
    pkList->SetUseKeyboard(false);
    EXPECT_FALSE(pkList->DoKeyDown(GK_DOWN, 0));
}

TEST_F(CListBoxTest, ADraggedFrameSelectsWithKeyboardUseAndIsDrawnInMultipleSelection)
{
    CGUIListBox* pkList = MakeList(5, CGUIListBox::VER_EXT, true);
    pkList->SetDraggedFrameBgColor(0x80FF0000u);
    pkList->SetBgColor(0xFF000080u);
    // A threshold of 1 lets the short mouse move start a drag.
    Events().SetDragThreshold(1);
    Settle();
    // Without keyboard use the frame is only drawn.
    Mouse(ET_LBUTTONDOWN, 50, 15);
    Mouse(ET_MOUSEMOVE, 60, 55);
    EXPECT_TRUE(Indices(*pkList).empty());
    // During the drag the frame is comprehensive; the button-up empties it.
    EXPECT_TRUE(pkList->GetSelectionFrame().IsComprehensive());
    Draw(*pkList);
    const std::vector<CRecordingGfxWrap::Call_t> akRects = Gfx().CallsNamed("FilledRect");
    ASSERT_GE(akRects.size(), 2u);
    EXPECT_FLOAT_EQ(akRects.front().m_avArgs[0], 10.0f); // the background over the whole box
    EXPECT_FLOAT_EQ(akRects.front().m_avArgs[2], 210.0f);
    EXPECT_FLOAT_EQ(akRects.back().m_avArgs[1], 15.0f); // the frame last, on top of the items
    EXPECT_FLOAT_EQ(akRects.back().m_avArgs[3], 55.0f);
    Mouse(ET_LBUTTONUP, 60, 55);
    EXPECT_FALSE(pkList->GetSelectionFrame().IsComprehensive());

    // With keyboard use the items the frame touches are selected, in order.
    pkList->SetUseKeyboard(true);
    Mouse(ET_LBUTTONDOWN, 50, 15);
    Mouse(ET_MOUSEMOVE, 60, 55);
    // The frame from y 15 to 55 touches rows 10..30, 30..50 and 50..70, that is items 0, 1 and 2.
    EXPECT_EQ(Indices(*pkList), Idx({0, 1, 2}));
    Mouse(ET_LBUTTONUP, 60, 55);

    // Single selection never drags a frame.
    pkList->SetMultipleSelection(false);
    EXPECT_FALSE(pkList->DoDrag(0, 0, 60, 70));
}

TEST_F(CListBoxTest, StreamsVersionFiveAndReadsTheOlderLayouts)
{
    CGUIListBox* pkList = MakeList(3, CGUIListBox::VER_EXT, true);
    // The background is given as a property ID and the frame as an explicit colour, so both colour
    // kinds are streamed.
    pkList->SetBgColor(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR);
    pkList->SetDraggedFrameBgColor(0x11223344u);
    pkList->SetUseKeyboard(true);
    pkList->SetUnifyItemSize(false);
    // Selection is set on the item itself and must come back through reading.
    pkList->GetItem(1)->SetSelected(true);
    CScriptedStreamWriter kWriter;
    pkList->WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[1], S::Int("ControlClassID", GUI_LISTBOX));
    EXPECT_EQ(kScript[2], S::Int("ClassVersion", 5));
    // The nine items before the final closing tag form the list box's own block.
    const Script_t kTail(kScript.end() - 10, kScript.end() - 1);
    ColorValue_t kBackground;
    kBackground.eType = CT_PROPERTY;
    kBackground.iProperty = GUI_PROP_DEFAULT_HIGHLIGHT_COLOR;
    ColorValue_t kFrame;
    kFrame.eType = CT_COLOR;
    kFrame.uiColor = 0x11223344u;
    EXPECT_EQ(kTail, (Script_t{S::Comment("GUIListBox"), S::Color("BackgroundColor", kBackground),
                               S::Color("DraggedFrameColor", kFrame), S::Bool("UnifyItemSize", false),
                               S::Bool("MultiSelection", true), S::Bool("UseKeyboard", true),
                               S::Bool("HoverSelection", false), S::Int("DemonstrationMode", 0),
                               S::Comment("/GUIListBox")}));

    CGUIStandardFactory kFactory;
    CGUIListBox* pkCopy = static_cast<CGUIListBox*>(kFactory.CreateControl(GUI_LISTBOX));
    // The copy is added to the dialog before it reads.
    Dialog().AddObject(pkCopy);
    {
        CTraceRecorder kLog;
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(pkCopy->GetItemCount(), 3u);
    EXPECT_EQ(pkCopy->GetMode(), CGUIListBox::VER_EXT);
    EXPECT_TRUE(pkCopy->GetUseKeyboard());
    // The property read back resolves to cuiColorHighlight.
    EXPECT_EQ(pkCopy->GetColorValue(CGUIListBox::INDEX_COLOR_BACKGROUND), cuiColorHighlight);
    EXPECT_EQ(Indices(*pkCopy), Idx({1}));
    CScriptedStreamWriter kRewriter;
    pkCopy->WriteToStream(true);
    // The rewritten script matches the original in length and in the list box block.
    EXPECT_EQ(kRewriter.GetScript().size(), kScript.size());
    EXPECT_EQ(Script_t(kRewriter.GetScript().end() - 10, kRewriter.GetScript().end() - 1), kTail);

    // Older layouts, written by hand around the same scroll view part.
    CScriptedStreamWriter kViewPart;
    // Writes only the scroll view part, which each old layout below surrounds with its own block.
    pkList->CGUIScrollView::WriteToStream(false);
    const Script_t& rkView = kViewPart.GetScript();
    struct Case_t
    {
        Qe_Int iVersion;
        Script_t kBlock;
        Qe_Bool bUnify;
    };
    const Case_t akCases[] = {
        {0,
         {S::Hex("BackgroundColor", 1u), S::Hex("BackgroundColorOfDraggedFrame", 2u), S::Bool("IsMultipleSelection", true),
          S::Bool("SelectedByHighlighting", true), S::Int("DemonstrationMode", 1)},
         true},
        {2,
         {S::Comment("GUIListBox"), S::Hex("BackgroundColor", 1u), S::Hex("BackgroundColorOfDraggedFrame", 2u),
          S::Bool("IsMultipleSelection", true), S::Bool("SelectedByHighlighting", true),
          S::Int("DemonstrationMode", 1), S::Comment("/GUIListBox")},
         true},
        {4,
         {S::Comment("GUIListBox"), S::Color("BackgroundColor", kFrame), S::Color("BackgroundColorOfDraggedFrame", kFrame),
          S::Bool("IsMultipleSelection", true), S::Bool("UnifyItemSize", false),
          S::Bool("SelectedByHighlighting", true), S::Int("DemonstrationMode", 1), S::Comment("/GUIListBox")},
         false}};
    for (const Case_t& rkCase : akCases)
    {
        Script_t kOld = {S::Int("ClassVersion", rkCase.iVersion)};
        // Versions 0 and 1 put the list box block before the scroll view part, later ones after
        // it.
        if (rkCase.iVersion <= 1)
        {
            kOld.insert(kOld.end(), rkCase.kBlock.begin(), rkCase.kBlock.end());
            kOld.insert(kOld.end(), rkView.begin(), rkView.end());
        }
        else
        {
            kOld.insert(kOld.end(), rkView.begin(), rkView.end());
            kOld.insert(kOld.end(), rkCase.kBlock.begin(), rkCase.kBlock.end());
        }
        CGUIListBox* pkOld = static_cast<CGUIListBox*>(kFactory.CreateControl(GUI_LISTBOX));
        Dialog().AddObject(pkOld);
        {
            CScriptedStreamReader kReader(kOld);
            pkOld->ReadFromStream();
            EXPECT_TRUE(kReader.AtEnd()) << rkCase.iVersion;
        }
        EXPECT_EQ(pkOld->GetItemCount(), 3u) << rkCase.iVersion;
        EXPECT_TRUE(pkOld->IsMultipleSelection()) << rkCase.iVersion;
        EXPECT_TRUE(pkOld->IsSelectedByHighlighting()) << rkCase.iVersion;
        // None of the old blocks has a mode, and each copy ends in HOR_EXT.
        EXPECT_EQ(pkOld->GetMode(), CGUIListBox::HOR_EXT) << rkCase.iVersion;
        // Only the version 4 block carries UnifyItemSize; the other versions leave it true.
        EXPECT_EQ(pkOld->GetUnifyItemSize(), rkCase.bUnify) << rkCase.iVersion;
        if (rkCase.iVersion < 3)
        {
            // Before version 3 the dragged frame colour is a plain hex value and is read back as
            // 2.
            EXPECT_EQ(pkOld->GetColorValue(CGUIListBox::INDEX_COLOR_DRAGGEDFRAME), 2u);
        }
        delete pkOld;
    }
    {
        CTraceRecorder kLog;
        // Version 6 lies beyond the supported 5 and throws.
        CScriptedStreamReader kReader(Script_t{S::Int("ClassVersion", 6)});
        EXPECT_THROW(pkCopy->ReadFromStream(), CGUIStreamingException);
    }
}

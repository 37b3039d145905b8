/*
 * Implements a list box on top of a scroll view. List items are children of the scroll view's
 * container and are also kept, in order, in m_kItemList, which indices, searches and selection
 * refer to. Selection state lives in each item; m_kSelIndexList and m_kSelStringList cache the
 * selected indices and label texts and are rebuilt from the items whenever m_bIndexStringListDirty
 * is set. Clicks, drags, hover, keys and focus changes lead into SetSelection, AddSelection or
 * ReleaseSelection, each of which notifies the selected-index observers. Every change to the items
 * or size runs AdjustArrangement, which lays the items out and fits the scroll bars.
 */
#include "controls/containers/GUIListBox.h"

#include "core/GUI.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEvent.h"
#include "core/GUIEventHandler.h"
#include "streaming/GUIFactory.h"
#include "dynamics/layouters/GUILayoutHelper.h"
#include "controls/containers/GUIListItem.h"
#include "streaming/GUIProperties.h"
#include "controls/values/GUIScrollBar.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "controls/text/GUIText.h"
#include "core/utils/GUITrace.h"
#include "core/GUIValue.h"
#include "core/GfxWrap.h"

namespace
{
CGUITrace& Trace()
{
    return CGUIComponentManager::GetInstance().GetTrace();
}

CGUIEventHandler& Events()
{
    return CGUIComponentManager::GetInstance().GetEventHandler();
}

// Bits of the event's modifier mask, read by ReadModifiers.
const Qe_UInt cuiShift = 1u;
const Qe_UInt cuiCtrl = 2u;
} // namespace

CGUIListBox::CGUIListBox() : CGUIScrollView(), CGUIColorPropertyObserver()
{
    InitMembers(HOR_EXT, false);
    Init();
}

CGUIListBox::CGUIListBox(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                         const Qe_Value& vWidth, const Qe_Value& vHeight, const Mode_t& eMode,
                         const Qe_Bool& bMultipleSelection, const ObjectHandle_t& eID)
    : CGUIScrollView(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver()
{
    InitMembers(eMode, bMultipleSelection);
    Init();
}

CGUIListBox::CGUIListBox(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Mode_t& eMode,
                         const Qe_Bool& bMultipleSelection, const ObjectHandle_t& eID)
    : CGUIScrollView(pkParent, kRect, eID), CGUIColorPropertyObserver()
{
    InitMembers(eMode, bMultipleSelection);
    Init();
}

CGUIListBox::~CGUIListBox()
{
    // Only the lists are emptied; the items are children of the container and are not deleted
    // here.
    m_kItemList.RemoveAll();
    m_kSelIndexList.RemoveAll();
    m_kSelStringList.RemoveAll();
}

void CGUIListBox::InitMembers(const Mode_t& eMode, const Qe_Bool& bMultipleSelection)
{
    m_eMode = eMode;
    m_bMultipleSelection = bMultipleSelection;
    m_bUseKeyboard = false;
    m_kSelectionFrame = CGUIRect(0.0f, 0.0f, 0.0f, 0.0f);
    m_vAbsXPosClickPoint = 0.0f;
    m_vAbsYPosClickPoint = 0.0f;
    // Marked dirty so the first query builds the selection caches from the items.
    m_bIndexStringListDirty = true;
    m_bSelectedByHighlighting = false;
    m_bUnifyItemSize = true;
}

void CGUIListBox::Init()
{
    const CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    AddColorProperty(INDEX_COLOR_BACKGROUND, false,
                     rkProperties.GetGlobalColorProperty(GUI_PROP_DEFAULT_BACKGROUND_COLOR), DUMMY_PROPERTY);
    AddColorProperty(INDEX_COLOR_DRAGGEDFRAME, false,
                     rkProperties.GetGlobalColorProperty(GUI_PROP_LISTBOX_DRAGGED_FRAME_COLOR), DUMMY_PROPERTY);
    m_kSelectionFrame = CGUIRect(0.0f, 0.0f, 0.0f, 0.0f);
    // The cursor used by GetItem and GetNextItem starts at the first item.
    m_kCurAccessedItemIter = m_kItemList.GetBeginSafe();
    if (m_pkClipper != nullptr)
    {
        m_pkClipper->SetDisabled(false);
    }
    if (CGUICompositeObject* pkContainer = GetContainer())
    {
        pkContainer->SetDisabled(false);
    }
    SetXMLTag("GUIListBox");
}

// ---- Items ----

Qe_Bool CGUIListBox::AddItem(CGUIListItem* pkItem, const Qe_Bool& bAutoArrange)
{
    // The item joins the container first and is listed only when that succeeds. AddObject already
    // arranges before the item is listed; the optional second pass runs with the item listed.
    if (pkItem == nullptr || !AddObject(static_cast<CGUIObject*>(pkItem)))
    {
        return false;
    }
    m_kItemList.AddAtEnd(pkItem);
    // The new item takes the first item's selected colour; for the first item ever added, that is
    // its own colour.
    pkItem->SetSelectedColor((*m_kItemList.GetBegin())->GetSelectedColor());
    if (bAutoArrange)
    {
        AdjustArrangement();
    }
    InvalidateArea();
    return true;
}

Qe_Bool CGUIListBox::RemoveItem(CGUIListItem* pkItem, const Qe_Bool& bAutoArrange)
{
    if (pkItem == nullptr || m_kItemList.IsEmpty() || !m_kItemList.Contains(pkItem))
    {
        return false;
    }
    // The caches go stale because the indices after the removed item shift down.
    m_bIndexStringListDirty = true;
    m_kItemList.Remove(pkItem);
    if (pkItem->GetParent() != nullptr)
    {
        pkItem->GetParent()->RemoveObject(pkItem);
    }
    delete pkItem;
    InvalidateArea();
    if (bAutoArrange)
    {
        AdjustArrangement();
    }
    return true;
}

Qe_Bool CGUIListBox::RemoveItems(Qe_UInt uiFirst, Qe_UInt uiLast, const Qe_Bool& bAutoArrange)
{
    const Qe_UInt uiCount = m_kItemList.GetQuantity();
    // Returns false on an empty list, a start past the end or a reversed range; a last index past
    // the end is cut back to the final item.
    if (uiCount == 0 || uiFirst >= uiCount || uiFirst > uiLast)
    {
        return false;
    }
    if (uiLast >= uiCount)
    {
        uiLast = uiCount - 1;
    }
    // Example: with 5 items, RemoveItems(1, 9) cuts the last index to 4 and removes the item at
    // index 1 four times, leaving only item 0.
    for (Qe_UInt i = uiFirst; i <= uiLast; ++i)
    {
        // The list closes up behind each removed item.
        ItemPtrList_t::SafeIterator kIter = m_kItemList.GetAtSafe(uiFirst);
        if (!kIter.IsValid())
        {
            break;
        }
        CGUIListItem* pkItem = *kIter;
        m_kItemList.Remove(kIter);
        if (pkItem->GetParent() != nullptr)
        {
            pkItem->GetParent()->RemoveObject(pkItem);
        }
        delete pkItem;
    }
    m_bIndexStringListDirty = true;
    InvalidateArea();
    if (bAutoArrange)
    {
        AdjustArrangement();
    }
    return true;
}

void CGUIListBox::DeleteAllItems()
{
    if (m_kItemList.IsEmpty())
    {
        return;
    }
    // Deletion runs on a copy after the lists are emptied, so m_kItemList never holds a deleted
    // pointer. The caches are then empty and consistent, so they are marked clean.
    ItemPtrList_t kItems(m_kItemList);
    m_kItemList.RemoveAll();
    m_kSelIndexList.RemoveAll();
    m_kSelStringList.RemoveAll();
    for (ItemPtrList_t::Iterator kIter = kItems.GetBegin(); kIter.IsValid(); ++kIter)
    {
        delete *kIter;
    }
    m_bIndexStringListDirty = false;
    InvalidateArea();
}

void CGUIListBox::ForgetItem(CGUIListItem* pkItem)
{
    // Drops the item from the list without deleting or detaching it; the caches go stale only if
    // the item was listed.
    if (m_kItemList.Remove(pkItem))
    {
        m_bIndexStringListDirty = true;
    }
}

CGUIListItem* CGUIListBox::GetItem(Qe_UInt uiIndex)
{
    // GetItem sets the cursor that GetNextItem advances: GetItem(2) followed by GetNextItem gives
    // item 3. Both return null once the cursor is past the end or the index was invalid.
    m_kCurAccessedItemIter = m_kItemList.GetAtSafe(uiIndex);
    return m_kCurAccessedItemIter.IsValid() ? *m_kCurAccessedItemIter : nullptr;
}

CGUIListItem* CGUIListBox::GetNextItem()
{
    if (!m_kCurAccessedItemIter.IsValid())
    {
        return nullptr;
    }
    ++m_kCurAccessedItemIter;
    return m_kCurAccessedItemIter.IsValid() ? *m_kCurAccessedItemIter : nullptr;
}

Qe_Bool CGUIListBox::IsObjectAnItemInList(const CGUIObject* pkObject) const
{
    return GetItemIndexOfObject(pkObject) >= 0;
}

Qe_Int CGUIListBox::GetItemIndexOfObject(const CGUIObject* pkObject) const
{
    Qe_Int iIndex = 0;
    for (ItemPtrList_t::Iterator kIter = m_kItemList.GetBegin(); kIter.IsValid(); ++kIter, ++iIndex)
    {
        if (static_cast<const CGUIObject*>(*kIter) == pkObject)
        {
            return iIndex;
        }
    }
    return -1;
}

// An item without a label or text counts as an empty string.
Qe_String CGUIListBox::ItemText(const CGUIListItem* pkItem)
{
    const CGUIText* pkLabel = pkItem->GetLabel();
    const Qe_String* pkText = pkLabel != nullptr ? pkLabel->GetText() : nullptr;
    return pkText != nullptr ? *pkText : Qe_String("");
}

// Matches the label text exactly; the first equal item wins, and -1 means none.
Qe_Int CGUIListBox::FindItem(const Qe_String& kText) const
{
    Qe_Int iIndex = 0;
    for (ItemPtrList_t::Iterator kIter = m_kItemList.GetBegin(); kIter.IsValid(); ++kIter, ++iIndex)
    {
        const CGUIText* pkLabel = (*kIter)->GetLabel();
        const Qe_String* pkText = pkLabel != nullptr ? pkLabel->GetText() : nullptr;
        if (pkText != nullptr && *pkText == kText)
        {
            return iIndex;
        }
    }
    return -1;
}

Qe_Int CGUIListBox::FindItemBySubstring(const Qe_String& kText) const
{
    // The best position starts at the largest unsigned value, and an item replaces the best only
    // with a strictly smaller match position, so on a tie the earlier item wins. A match at
    // position 0 ends the search at once.
    const Qe_UInt cuiNotFound = static_cast<Qe_UInt>(-1);
    Qe_Int iBest = -1;
    Qe_UInt uiBestPos = cuiNotFound;
    Qe_Int iIndex = 0;
    for (ItemPtrList_t::Iterator kIter = m_kItemList.GetBegin(); kIter.IsValid(); ++kIter, ++iIndex)
    {
        const CGUIText* pkLabel = (*kIter)->GetLabel();
        const Qe_String* pkText = pkLabel != nullptr ? pkLabel->GetText() : nullptr;
        if (pkText == nullptr)
        {
            continue;
        }
        const Qe_UInt uiPos = pkText->Find(kText, 0, false);
        if (uiPos == 0)
        {
            return iIndex;
        }
        if (uiPos < uiBestPos)
        {
            uiBestPos = uiPos;
            iBest = iIndex;
        }
    }
    return iBest;
}

void CGUIListBox::SetItemSelectedColor(const Qe_UInt& uiColor)
{
    for (ItemPtrList_t::Iterator kIter = m_kItemList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        (*kIter)->SetSelectedColor(uiColor);
    }
}

Qe_Bool CGUIListBox::AddObject(CGUIObject* pkObject)
{
    // Any child added through the scroll view is arranged at once, whether it is a listed item or
    // not.
    const Qe_Bool bAdded = CGUIScrollView::AddObject(pkObject);
    if (bAdded)
    {
        AdjustArrangement();
    }
    return bAdded;
}

Qe_Bool CGUIListBox::AddObject(CGUIListItem* pkItem)
{
    return AddObject(static_cast<CGUIObject*>(pkItem));
}

void CGUIListBox::RemoveObject(CGUIObject* pkObject)
{
    // An item taken out of the container is no longer one of the list's items.
    CGUIListItem* pkItem = dynamic_cast<CGUIListItem*>(pkObject);
    if (pkItem != nullptr && m_kItemList.Remove(pkItem))
    {
        m_bIndexStringListDirty = true;
    }
    CGUIScrollView::RemoveObject(pkObject);
}

void CGUIListBox::SetWidth(const Qe_Value& vWidth)
{
    // An unchanged size skips the arrangement.
    if (vWidth != GetWidth())
    {
        CGUIScrollView::SetWidth(vWidth);
        AdjustArrangement();
    }
}

void CGUIListBox::SetHeight(const Qe_Value& vHeight)
{
    if (vHeight != GetHeight())
    {
        CGUIScrollView::SetHeight(vHeight);
        AdjustArrangement();
    }
}

void CGUIListBox::LayOut(const CGUIRect& kArea)
{
    CGUICompositeObject* pkContainer = GetContainer();
    if (pkContainer == nullptr)
    {
        return;
    }
    // VER_EXT lays out with horizontal alignment, and every other mode with vertical alignment.
    CGUILayoutHelper::AdjustListArrangement(pkContainer, kArea, m_bUnifyItemSize,
                                            m_eMode == VER_EXT ? CGUILayoutHelper::LIST_ALIGN_HORIZONTAL
                                                               : CGUILayoutHelper::LIST_ALIGN_VERTICAL);
}

void CGUIListBox::AdjustArrangement()
{
    // Two passes: the first may make a scroll bar appear, and the second lays out again in the
    // area narrowed by that bar, then refits the bars. Modes other than VER_EXT and HOR_EXT only
    // refit the scroll bars.
    if (m_eMode == VER_EXT)
    {
        LayOut(CGUIRect(0.0f, 0.0f, GetWidth(), GetHeight()));
        AdjustScrollBars();
        if (m_pkVerScrollBar != nullptr && !m_pkVerScrollBar->IsInvisible())
        {
            LayOut(CGUIRect(0.0f, 0.0f, GetWidth() - m_pkVerScrollBar->GetWidth(), GetHeight()));
            AdjustScrollBars();
        }
        InvalidateArea();
    }
    else if (m_eMode == HOR_EXT)
    {
        LayOut(CGUIRect(0.0f, 0.0f, GetWidth(), GetHeight()));
        AdjustScrollBars();
        if (m_pkHorScrollBar != nullptr && !m_pkHorScrollBar->IsInvisible())
        {
            LayOut(CGUIRect(0.0f, 0.0f, GetWidth(), GetHeight() - m_pkHorScrollBar->GetHeight()));
            AdjustScrollBars();
        }
        InvalidateArea();
    }
    else
    {
        AdjustScrollBars();
    }
}

// ---- Selection ----

void CGUIListBox::NotifySelection()
{
    // The value is the earliest selection still held, -1 for none.
    m_kSelectedIndexSubject.NotifyObservers(CGUIValue(GetSelection()), this, 0, 0);
}

void CGUIListBox::RebuildSelectionLists()
{
    // Rebuilds only when stale. The index list follows list order, so its first entry is the
    // earliest selected item.
    if (!m_bIndexStringListDirty)
    {
        return;
    }
    m_kSelIndexList.RemoveAll();
    m_kSelStringList.RemoveAll();
    Qe_UInt uiIndex = 0;
    for (ItemPtrList_t::Iterator kIter = m_kItemList.GetBegin(); kIter.IsValid(); ++kIter, ++uiIndex)
    {
        if ((*kIter)->IsSelected())
        {
            // A text is added only together with a newly added index.
            if (m_kSelIndexList.AddUniqueAtEnd(uiIndex))
            {
                m_kSelStringList.AddAtEnd(ItemText(*kIter));
            }
        }
    }
    m_bIndexStringListDirty = false;
}

Qe_Int CGUIListBox::GetSelection()
{
    RebuildSelectionLists();
    // Returns -1 when nothing is selected.
    return m_kSelIndexList.IsEmpty() ? -1 : static_cast<Qe_Int>(*m_kSelIndexList.GetBegin());
}

CGUIListBox::IndexList_t CGUIListBox::GetSelectionIndexList()
{
    RebuildSelectionLists();
    return m_kSelIndexList;
}

CGUIListBox::StringList_t CGUIListBox::GetSelectedItemsStrList()
{
    RebuildSelectionLists();
    return m_kSelStringList;
}

Qe_String CGUIListBox::GetSelectedItemStr()
{
    RebuildSelectionLists();
    return m_kSelStringList.IsEmpty() ? Qe_String("") : *m_kSelStringList.GetBegin();
}

void CGUIListBox::SetSelection(Qe_UInt uiIndex)
{
    // An out-of-range index is logged and changes nothing, with no notification.
    if (uiIndex >= m_kItemList.GetQuantity())
    {
        Trace().Log("DEBUG: ", "CGUIListBox::SetSelection: The uiIndex is beyond the list index.\n", "", "");
        return;
    }
    CGUIListItem* pkItem = *m_kItemList.GetAt(uiIndex);
    // The selections released on the way are part of this one change: one notification at the end.
    if (m_bUseKeyboard)
    {
        // With the keyboard option, a click always selects just this item; otherwise it toggles
        // the item, and a single-selection box clears the others first.
        DeselectAll();
        pkItem->SetSelected(true);
    }
    else
    {
        if (!m_bMultipleSelection)
        {
            DeselectAll();
        }
        pkItem->SetSelected(!pkItem->IsSelected());
    }
    // The caches are patched directly rather than rebuilt.
    if (pkItem->IsSelected())
    {
        m_kSelIndexList.AddAtEnd(uiIndex);
        m_kSelStringList.AddAtEnd(ItemText(pkItem));
    }
    else
    {
        m_kSelIndexList.Remove(uiIndex);
        m_kSelStringList.Remove(ItemText(pkItem));
    }
    NotifySelection();
}

Qe_Bool CGUIListBox::AddSelection(Qe_UInt uiIndex)
{
    // In a single-selection box this falls back to SetSelection and returns false even though the
    // selection changed.
    if (!m_bMultipleSelection)
    {
        SetSelection(uiIndex);
        return false;
    }
    RebuildSelectionLists();
    // An index that is already selected is refused without notification.
    if (uiIndex >= m_kItemList.GetQuantity() || m_kSelIndexList.Contains(uiIndex))
    {
        return false;
    }
    CGUIListItem* pkItem = *m_kItemList.GetAt(uiIndex);
    pkItem->SetSelected(true);
    m_kSelIndexList.AddAtEnd(uiIndex);
    m_kSelStringList.AddAtEnd(ItemText(pkItem));
    NotifySelection();
    return true;
}

void CGUIListBox::ReleaseSelection(Qe_UInt uiIndex)
{
    RebuildSelectionLists();
    // Nothing happens unless the index was in the selection.
    if (uiIndex >= m_kItemList.GetQuantity() || !m_kSelIndexList.Remove(uiIndex))
    {
        return;
    }
    CGUIListItem* pkItem = *m_kItemList.GetAt(uiIndex);
    pkItem->SetSelected(false);
    m_kSelStringList.Remove(ItemText(pkItem));
    NotifySelection();
}

void CGUIListBox::DeselectAll()
{
    for (ItemPtrList_t::Iterator kIter = m_kItemList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        (*kIter)->SetSelected(false);
    }
    // Sends no notification; the caches are emptied and marked current.
    m_kSelStringList.RemoveAll();
    m_kSelIndexList.RemoveAll();
    m_bIndexStringListDirty = false;
}

void CGUIListBox::ReleaseAllSelection()
{
    // Notifies only when the index cache held an entry before the deselection.
    const Qe_Bool bHadSelection = !m_kSelIndexList.IsEmpty();
    DeselectAll();
    if (bHadSelection)
    {
        NotifySelection();
    }
}

Qe_Bool CGUIListBox::SelectObject(CGUIObject* pkObject)
{
    const Qe_Int iIndex = GetItemIndexOfObject(pkObject);
    if (iIndex < 0)
    {
        return false;
    }
    SetSelection(static_cast<Qe_UInt>(iIndex));
    return true;
}

Qe_Bool CGUIListBox::RequestFocusForSelection()
{
    RebuildSelectionLists();
    if (m_kSelIndexList.IsEmpty())
    {
        return false;
    }
    // Focuses the item named by the last entry of the index list.
    ItemPtrList_t::Iterator kIter = m_kItemList.GetAt(*m_kSelIndexList.GetEnd());
    if (!kIter.IsValid())
    {
        return false;
    }
    return (*kIter)->RequestFocus();
}

Qe_Bool CGUIListBox::FocusAny()
{
    RebuildSelectionLists();
    // With a selection, focus goes to the selected item; otherwise the scroll view chooses.
    if (!m_kSelIndexList.IsEmpty())
    {
        return RequestFocusForSelection();
    }
    return CGUIScrollView::FocusAny();
}

void CGUIListBox::ReadModifiers(const CGUIEvent* pkEvent, Qe_Bool& rbShift, Qe_Bool& rbCtrl)
{
    // A null event reads as neither key held.
    rbShift = pkEvent != nullptr && (pkEvent->GetModifiers() & cuiShift) != 0;
    rbCtrl = pkEvent != nullptr && (pkEvent->GetModifiers() & cuiCtrl) != 0;
}

void CGUIListBox::UpdateSelection(CGUIObject* pkObject, const CGUIEvent* pkEvent)
{
    Qe_Bool bShift;
    Qe_Bool bCtrl;
    ReadModifiers(pkEvent, bShift, bCtrl);
    // A press outside the list box, or no press at all, clears the selection.
    if (pkObject == nullptr || !pkObject->IsDescendantOf(this))
    {
        ReleaseAllSelection();
        return;
    }
    // Ctrl with the keyboard option toggles the clicked item in or out of the selection.
    if (m_bUseKeyboard && bCtrl)
    {
        RebuildSelectionLists();
        const Qe_Int iIndex = GetItemIndexOfObject(pkObject);
        if (iIndex >= 0 && m_kSelIndexList.Contains(static_cast<Qe_UInt>(iIndex)))
        {
            ReleaseSelection(static_cast<Qe_UInt>(iIndex));
        }
        else if (iIndex >= 0)
        {
            AddSelection(static_cast<Qe_UInt>(iIndex));
        }
    }
    else if (m_bUseKeyboard && bShift)
    {
        // Shift selects the range from the earliest selected item to the clicked one, both ends
        // included, in either direction. Example: with item 2 selected, a click on 5 selects 2, 3,
        // 4, 5, and a click on 0 selects 2, 1, 0. Each AddSelection notifies; in a
        // single-selection box each one falls back to SetSelection, so only the clicked item stays
        // selected.
        const Qe_Int iFirst = GetSelection();
        const Qe_Int iLast = GetItemIndexOfObject(pkObject);
        if (iFirst >= 0 && iLast >= 0)
        {
            ReleaseAllSelection();
            const Qe_Int iStep = iLast >= iFirst ? 1 : -1;
            for (Qe_Int i = iFirst;; i += iStep)
            {
                AddSelection(static_cast<Qe_UInt>(i));
                if (i == iLast)
                {
                    break;
                }
            }
        }
    }
    else
    {
        // A plain click selects, toggles or replaces, as SetSelection decides.
        SelectObject(pkObject);
    }
    InvalidateArea();
}

// ---- Events ----

Qe_Bool CGUIListBox::DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    // The press point is the fixed corner of the drag frame.
    m_vAbsXPosClickPoint = vAbsX;
    m_vAbsYPosClickPoint = vAbsY;
    return true;
}

Qe_Bool CGUIListBox::DoClick(const Qe_Value&, const Qe_Value&)
{
    // The selection follows the pressed object, using the current event's modifiers; the drag
    // frame is cleared afterwards.
    UpdateSelection(Events().GetPressedObject(), Events().GetCurrentEvent());
    m_kSelectionFrame = CGUIRect(0.0f, 0.0f, 0.0f, 0.0f);
    return false;
}

Qe_Bool CGUIListBox::DoDrag(const Qe_Value&, const Qe_Value&, const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    // A single-selection box draws no drag frame.
    if (!m_bMultipleSelection)
    {
        return false;
    }
    if (m_pkClipper == nullptr)
    {
        Trace().Log("DEBUG: ", "CGUIListBox::DoDrag: The clipper object is NULL.\n", "", "");
        return false;
    }
    CGUIObject* pkDragged = Events().GetDraggedObject();
    // Dragging a scroll bar draws no frame.
    if (pkDragged != nullptr && ((m_pkVerScrollBar != nullptr && pkDragged->IsDescendantOf(m_pkVerScrollBar)) ||
                                 (m_pkHorScrollBar != nullptr && pkDragged->IsDescendantOf(m_pkHorScrollBar))))
    {
        return false;
    }
    // The frame spans the press point and the pointer in any direction. Example: a press at (50,
    // 40) with the pointer at (20, 60) gives (20, 40) to (50, 60). The frame is then cut to the
    // clipper's rectangle.
    m_kSelectionFrame.Assign(
        vAbsX < m_vAbsXPosClickPoint ? vAbsX : m_vAbsXPosClickPoint,
        vAbsY < m_vAbsYPosClickPoint ? vAbsY : m_vAbsYPosClickPoint,
        vAbsX < m_vAbsXPosClickPoint ? m_vAbsXPosClickPoint : vAbsX,
        vAbsY < m_vAbsYPosClickPoint ? m_vAbsYPosClickPoint : vAbsY);
    m_kSelectionFrame.SetComprehensive(true);
    m_kSelectionFrame.InterSect(m_pkClipper->GetAbsRect());
    // While the pointer is still over the dragged object itself, other than the container, the
    // frame is kept but no items are selected and no redraw is requested.
    if (pkDragged != nullptr && FindObject(vAbsX, vAbsY) == pkDragged && pkDragged != GetContainer())
    {
        return false;
    }
    // The frame selects items only with the keyboard option on.
    if (m_bUseKeyboard)
    {
        Qe_Bool bShift;
        Qe_Bool bCtrl;
        ReadModifiers(Events().GetCurrentEvent(), bShift, bCtrl);
        DragAndSelectItems(bShift, bCtrl);
    }
    m_pkClipper->InvalidateArea();
    return true;
}

void CGUIListBox::DragAndSelectItems(const Qe_Bool& bShift, const Qe_Bool& bCtrl)
{
    if (m_kItemList.IsEmpty())
    {
        return;
    }
    RebuildSelectionLists();
    // Without Shift or Ctrl, the earlier selection is dropped first.
    if (!m_kSelIndexList.IsEmpty() && !bShift && !bCtrl)
    {
        ReleaseAllSelection();
    }
    Qe_UInt uiIndex = 0;
    for (ItemPtrList_t::Iterator kIter = m_kItemList.GetBegin(); kIter.IsValid(); ++kIter, ++uiIndex)
    {
        const CGUIListItem* pkItem = *kIter;
        const CGUIRect kItemRect = pkItem->GetAbsRect();
        // Each item overlapping the frame is added. The scan stops at the first item that starts
        // past the frame's bottom edge (VER_EXT) or right edge (HOR_EXT).
        if (kItemRect.Overlaps(m_kSelectionFrame))
        {
            AddSelection(uiIndex);
        }
        else if ((m_eMode == VER_EXT && kItemRect.GetY1() > m_kSelectionFrame.GetY2()) ||
                 (m_eMode == HOR_EXT && kItemRect.GetX1() > m_kSelectionFrame.GetX2()))
        {
            break;
        }
    }
}

Qe_Bool CGUIListBox::DoDragEnd(const Qe_Value&, const Qe_Value&)
{
    // Ending the drag clears the frame and redraws the clipped area.
    m_kSelectionFrame = CGUIRect(0.0f, 0.0f, 0.0f, 0.0f);
    if (m_pkClipper != nullptr)
    {
        m_pkClipper->InvalidateArea();
    }
    return true;
}

Qe_Bool CGUIListBox::DoMouseEnter(const Qe_Value&, const Qe_Value&)
{
    RebuildSelectionLists();
    // Hover selection applies only with the option on and at most one item selected.
    if (!m_bSelectedByHighlighting || m_kSelIndexList.GetQuantity() > 1)
    {
        return false;
    }
    // The highlighted item is selected and then given focus.
    const Qe_Int iIndex = GetItemIndexOfObject(Events().GetHighlightedObject());
    if (iIndex >= 0)
    {
        SetSelection(static_cast<Qe_UInt>(iIndex));
    }
    RequestFocusForSelection();
    return true;
}

Qe_Bool CGUIListBox::DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const Qe_UInt&)
{
    if (!m_bUseKeyboard)
    {
        return false;
    }
    CGUIObject::FourWayFocus_t eDirection;
    // HOR_EXT steps with Up and Down, and every other mode with Left and Right; other keys are not
    // handled.
    if (m_eMode == HOR_EXT && eKeyIdentifier == GK_DOWN)
    {
        eDirection = FOCUS_DOWN;
    }
    else if (m_eMode == HOR_EXT && eKeyIdentifier == GK_UP)
    {
        eDirection = FOCUS_UP;
    }
    else if (m_eMode != HOR_EXT && eKeyIdentifier == GK_LEFT)
    {
        eDirection = FOCUS_LEFT;
    }
    else if (m_eMode != HOR_EXT && eKeyIdentifier == GK_RIGHT)
    {
        eDirection = FOCUS_RIGHT;
    }
    else
    {
        return false;
    }
    CGUIObject* pkBefore = Events().GetFocussedObject();
    CGUI::GetInstance().FourWayFocusNext(eDirection);
    // If four-way focus left the focus where it was, focus moves in plain focus order instead:
    // forward for Down and Right, backward for Up and Left.
    if (pkBefore != nullptr && Events().GetFocussedObject() == pkBefore)
    {
        if (eDirection == FOCUS_DOWN || eDirection == FOCUS_RIGHT)
        {
            pkBefore->FocusNext(nullptr, false);
        }
        else
        {
            pkBefore->FocusPrevious(nullptr, false);
        }
    }
    return true;
}

void CGUIListBox::GetFocus()
{
    // Focus reached by keyboard rather than by mouse selects the focused item.
    if (!Events().MouseWasUsed())
    {
        UpdateSelection(Events().GetFocussedObject(), Events().GetCurrentEvent());
    }
    CGUIScrollView::GetFocus();
}

// ---- Drawing ----

Qe_Bool CGUIListBox::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    rkGfx.SetForegroundColor(GetColorValue(INDEX_COLOR_BACKGROUND));
    const Qe_Value vX = GetAbsXPos();
    const Qe_Value vY = GetAbsYPos();
    // Only the visible part of the box is filled. The base drawing that follows is CGUIObject's,
    // not the scroll view's.
    rkGfx.FilledRect(CGUIRect(vX, vY, vX + m_vWidthVisible, vY + m_vHeightVisible));
    CGUIObject::DoDraw();
    return true;
}

Qe_Bool CGUIListBox::DoPostDraw()
{
    // The drag frame is filled after the children so it lies over the items; outside a drag it has
    // zero size.
    if (m_bMultipleSelection)
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkGfx.SetForegroundColor(GetColorValue(INDEX_COLOR_DRAGGEDFRAME));
        rkGfx.FilledRect(m_kSelectionFrame);
    }
    CGUIScrollView::DoPostDraw();
    return true;
}

// ---- Streaming ----

void CGUIListBox::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The items die with the children the scroll view replaces.
    m_kItemList.RemoveAll();
    m_kSelIndexList.RemoveAll();
    m_kSelStringList.RemoveAll();
    // Marked stale so the caches are rebuilt from the items read.
    m_bIndexStringListDirty = true;
    const Qe_UInt uiVersion = ReadStreamingHeader(LIST_BOX_CLASS_VERSION, 0);
    // Versions 0 and 1 store the list box fields before the scroll view's; later versions store
    // them after it, between comment tags. Colours are hex in version 2 and colour values from
    // version 3 on; from version 5 the fields carry new names and the keyboard option.
    if (uiVersion <= 1)
    {
        SetColorProperty(INDEX_COLOR_BACKGROUND, rkReader.ReadHex("BackgroundColor"));
        SetColorProperty(INDEX_COLOR_DRAGGEDFRAME, rkReader.ReadHex("BackgroundColorOfDraggedFrame"));
        m_bMultipleSelection = rkReader.ReadBool("IsMultipleSelection");
        m_bSelectedByHighlighting = rkReader.ReadBool("SelectedByHighlighting");
        m_eMode = static_cast<Mode_t>(rkReader.ReadInt("DemonstrationMode"));
        CGUIScrollView::ReadFromStream();
    }
    else
    {
        CGUIScrollView::ReadFromStream();
        rkReader.DeleteCommentTag("GUIListBox");
        if (uiVersion == 2)
        {
            SetColorProperty(INDEX_COLOR_BACKGROUND, rkReader.ReadHex("BackgroundColor"));
            SetColorProperty(INDEX_COLOR_DRAGGEDFRAME, rkReader.ReadHex("BackgroundColorOfDraggedFrame"));
        }
        else if (uiVersion <= 4)
        {
            SetColorProperty(INDEX_COLOR_BACKGROUND, rkReader.ReadColor("BackgroundColor"));
            SetColorProperty(INDEX_COLOR_DRAGGEDFRAME, rkReader.ReadColor("BackgroundColorOfDraggedFrame"));
        }
        else
        {
            SetColorProperty(INDEX_COLOR_BACKGROUND, rkReader.ReadColor("BackgroundColor"));
            SetColorProperty(INDEX_COLOR_DRAGGEDFRAME, rkReader.ReadColor("DraggedFrameColor"));
        }
        if (uiVersion <= 4)
        {
            m_bMultipleSelection = rkReader.ReadBool("IsMultipleSelection");
            if (uiVersion == 4)
            {
                // UnifyItemSize appears from version 4.
                m_bUnifyItemSize = rkReader.ReadBool("UnifyItemSize");
            }
            m_bSelectedByHighlighting = rkReader.ReadBool("SelectedByHighlighting");
        }
        else
        {
            m_bUnifyItemSize = rkReader.ReadBool("UnifyItemSize");
            m_bMultipleSelection = rkReader.ReadBool("MultiSelection");
            m_bUseKeyboard = rkReader.ReadBool("UseKeyboard");
            m_bSelectedByHighlighting = rkReader.ReadBool("HoverSelection");
        }
        m_eMode = static_cast<Mode_t>(rkReader.ReadInt("DemonstrationMode"));
        rkReader.DeleteCommentTag("/GUIListBox");
    }
    if (CGUICompositeObject* pkContainer = GetContainer())
    {
        // The item list is rebuilt from the container's children that are list items, in child
        // order and without duplicates.
        m_kItemList.RemoveAll();
        const ObjectPtrList& rkChildren = pkContainer->GetChildObjectsList();
        for (ObjectPtrList::Iterator kIter = rkChildren.GetBegin(); kIter.IsValid(); ++kIter)
        {
            if (CGUIListItem* pkItem = dynamic_cast<CGUIListItem*>(*kIter))
            {
                m_kItemList.AddUniqueAtEnd(pkItem);
            }
        }
        m_kCurAccessedItemIter = m_kItemList.GetBeginSafe();
        AdjustArrangement();
    }
}

void CGUIListBox::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Always writes the layout with the newest field names, after the scroll view's data.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_LISTBOX, LIST_BOX_CLASS_VERSION);
    CGUIScrollView::WriteToStream(false);
    rkWriter.WriteCommentTag("GUIListBox");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_BACKGROUND), "BackgroundColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_DRAGGEDFRAME), "DraggedFrameColor");
    rkWriter.WriteBool(m_bUnifyItemSize, "UnifyItemSize");
    rkWriter.WriteBool(m_bMultipleSelection, "MultiSelection");
    rkWriter.WriteBool(m_bUseKeyboard, "UseKeyboard");
    rkWriter.WriteBool(m_bSelectedByHighlighting, "HoverSelection");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eMode), "DemonstrationMode");
    rkWriter.WriteCommentTag("/GUIListBox");
    WriteStreamingFooter(bWriteClassID);
}

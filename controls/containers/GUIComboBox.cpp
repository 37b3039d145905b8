/*
 * Implements a drop-down selector built from two children: a header (child 0) showing the current
 * text with a button, and a list box (child 1) that stays invisible until Open. Open sizes the
 * list to its items, lets DetermineListDirection decide whether it unfolds below or above the
 * header, and may first lift the box into its grandparent when m_bForceVisible is set and the
 * parent is too short. Close reverses these moves, syncs the selection to the header text and
 * returns the box to the parent it was lifted from. SetSelection is the one path that stores
 * m_iSelectionIndex, runs the command and notifies observers; clicks, keys, focus loss and header
 * input notifications feed into Open, Close and SetSelection, and the streaming pair saves and
 * restores these fields by class version.
 */
#include "controls/containers/GUIComboBox.h"

#include "streaming/DataPoolConnector.h"
#include "streaming/DataPoolEntry.h"
#include "controls/buttons/GUIButton.h"
#include "controls/containers/GUIComboBoxHeader.h"
#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "streaming/GUIDataPool.h"
#include "controls/text/GUIEditableText.h"
#include "core/GUIEvent.h"
#include "core/GUIEventHandler.h"
#include "streaming/GUIFactoryManager.h"
#include "controls/text/GUIInputField.h"
#include "dynamics/layouters/GUILayoutHelper.h"
#include "controls/containers/GUIListBox.h"
#include "controls/containers/GUIListItem.h"
#include "streaming/GUIProperties.h"
#include "controls/values/GUIScrollBar.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "controls/text/GUIText.h"
#include "core/utils/GUITrace.h"
#include "core/GUIValue.h"
#include "core/GfxWrap.h"

#include <cmath>

namespace
{

// Class ID and version passed to the streaming header calls; ReadFromStream branches on the
// version read: below 2 the base part follows the combo fields, up to 2 the frame color is hex,
// and only from 4 on is a stored selection present.
const Qe_Int ciComboBoxClassID = -32; // GUI_COMBOBOX
const Qe_UInt cuiComboBoxClassVersion = 4;
const Qe_UInt cuiComboBoxMinClassVersion = 0;

// Writes an error entry tagged with the class name, passing the caller's line number as text.
void LogError(const Qe_Char* pcMessage, Qe_Int iLine)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ", pcMessage, "GUIComboBox", Qe_String(iLine));
}

CGUIEventHandler& Events()
{
    return CGUIComponentManager::GetInstance().GetEventHandler();
}

// Clamps negative sizes to zero, e.g. width 10 with border 6 gives 10 - 12 = -2, which becomes 0.
Qe_Value Max0(const Qe_Value& vValue)
{
    return vValue < 0.0f ? 0.0f : vValue;
}

// Returns vA only when it is strictly smaller; on a tie vB is returned, which is equal anyway.
Qe_Value Min(const Qe_Value& vA, const Qe_Value& vB)
{
    return vA < vB ? vA : vB;
}

} // namespace

const Qe_Char* const CGUIComboBox::XMLTAG_GUICOMBOBOX = "GUIComboBox";

// Default construction builds the same header and list as the other constructor, with a header
// button width of 0.
CGUIComboBox::CGUIComboBox()
    : m_pkHeader(nullptr), m_pkListBox(nullptr), m_kPrevSelectedStr(""), m_eInputActionType(INPUT_SEARCHED),
      m_bEditing(false), m_vFrameBorderWidth(1.0f), m_bForceVisible(false), m_iSelectionIndex(-1)
{
    Init(0.0f);
}

CGUIComboBox::CGUIComboBox(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                           const Qe_Value& vWidth, const Qe_Value& vHeight, const Qe_Value& vHeaderButtonWidth,
                           const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), m_pkHeader(nullptr), m_pkListBox(nullptr),
      m_kPrevSelectedStr(""), m_eInputActionType(INPUT_SEARCHED), m_bEditing(false), m_vFrameBorderWidth(1.0f),
      m_bForceVisible(false), m_iSelectionIndex(-1)
{
    Init(vHeaderButtonWidth);
}

// Detaches from the two header notifications registered by ObserveHeader; skipped when
// RemoveObject has already dropped the header pointer.
CGUIComboBox::~CGUIComboBox()
{
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->RemoveInputFinishedObserver(this);
        m_pkHeader->RemoveInputStartedObserver(this);
    }
    // A lifted combo box dies in the grandparent; nothing is to be put back.
    m_pkOriginalParent.Reset();
}

// Builds the children in a fixed order, header first, so the header is child 0 and the list child
// 1, the indices ReadFromStream relies on. The list sits inset by the border below the header,
// e.g. height 20 and border 1 put it at (1, 21) with width W - 2 and height 0.
void CGUIComboBox::Init(const Qe_Value& vHeaderButtonWidth)
{
    AddColorProperty(INDEX_COLOR_FRAME, false,
                     CGUIComponentManager::GetInstance().GetProperties().GetGlobalColorProperty(
                         GUI_PROP_DEFAULT_BACKGROUND_COLOR),
                     DUMMY_PROPERTY);
    m_pkHeader = new CGUIComboBoxHeader(this, 0.0f, 0.0f, GetWidth(), GetHeight(), Qe_String(""), vHeaderButtonWidth,
                                        NO_HANDLE);
    ObserveHeader();
    // Never narrower than 0, as after a change of width or border: a list of negative width would lay
    // out its scroll bars differently each time the box is read.
    m_pkListBox = new CGUIListBox(this, m_vFrameBorderWidth, m_vFrameBorderWidth + GetHeight(),
                                  Max0(GetWidth() - 2.0f * m_vFrameBorderWidth), 0.0f, CGUIListBox::VER_EXT, false,
                                  NO_HANDLE);
    // Only the arrow buttons of the vertical bar are hidden; the bar itself keeps working.
    CGUIScrollBar* pkBar = m_pkListBox->GetVerticalScrollbar();
    if (pkBar != nullptr)
    {
        if (pkBar->GetUpLeftButton() != nullptr)
        {
            pkBar->GetUpLeftButton()->SetInvisible(true);
        }
        if (pkBar->GetDownRightButton() != nullptr)
        {
            pkBar->GetDownRightButton()->SetInvisible(true);
        }
    }
    // Highlighting an item selects it, which DoClick later reads back through the list's
    // selection; the list starts hidden, so the box starts closed.
    m_pkListBox->SetSelectedByHighlighting(true);
    m_pkListBox->SetStopFocus(true);
    m_pkListBox->SetUseKeyboard(true);
    m_pkListBox->SetInvisible(true);
    m_pkListBox->SetHorizontalScrollbarPolicy(CGUIScrollView::NEVER_VISIBLE);
    SetXMLTag(XMLTAG_GUICOMBOBOX);
}

// Called from Init and again after ReadFromStream has replaced the header pointer; ReadFromStream
// removes the old registrations before reading, so the box is not registered twice.
void CGUIComboBox::ObserveHeader()
{
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->AddInputStartedObserver(this);
        m_pkHeader->AddInputFinishedObserver(this);
    }
}

// Returns false only when both children exist; a null message makes the check silent, which the
// event handlers use.
Qe_Bool CGUIComboBox::PartsMissing(const Qe_Char* pcMessage, Qe_Int iLine) const
{
    if (m_pkHeader != nullptr && m_pkListBox != nullptr)
    {
        return false;
    }
    if (pcMessage != nullptr)
    {
        LogError(pcMessage, iLine);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Opening and closing
// ---------------------------------------------------------------------------------------------------------

Qe_Bool CGUIComboBox::IsOpen() const
{
    // The box counts as open exactly while its list is visible.
    if (m_pkListBox == nullptr)
    {
        LogError("CGUIComboBox::IsOpen: The list is not constructed.\n", __LINE__);
        return false;
    }
    return !m_pkListBox->IsInvisible();
}

// Derives the total height from the parts: closed it is the header alone; open it is header + list
// + two borders, e.g. 20 + 60 + 2 * 1 = 82. The base SetHeight is called because this class's own
// SetHeight resizes the header.
void CGUIComboBox::AdjustComboBox()
{
    if (m_pkHeader == nullptr || m_pkListBox == nullptr)
    {
        return;
    }
    if (!m_pkListBox->IsInvisible())
    {
        CGUICompositeObject::SetHeight(m_pkHeader->GetHeight() + m_pkListBox->GetHeight() +
                                       2.0f * m_vFrameBorderWidth);
    }
    else
    {
        CGUICompositeObject::SetHeight(m_pkHeader->GetHeight());
    }
    InvalidateArea();
}

// Does nothing without both children, without a parent, with an empty list or when already open.
void CGUIComboBox::Open()
{
    if (PartsMissing("CGUIComboBox::Open: The header or the list is not constructed.\n", __LINE__))
    {
        return;
    }
    // The direction is measured in the ancestors; a free-standing combo box has none to open into.
    if (GetParent() == nullptr)
    {
        return;
    }
    if (m_pkListBox->GetItemCount() == 0 || !m_pkListBox->IsInvisible())
    {
        return;
    }
    // Lifting is tried only when forced visible and not already lifted. Room needed is three item
    // heights plus the header: items of 20 and a header of 20 need 80; in a parent 100 high at y
    // 40, below is 100 - 40 = 60 and above is 40 + 20 = 60, both short, so the box is moved up one
    // level.
    if (m_bForceVisible && m_pkOriginalParent.get() == nullptr)
    {
        CGUICompositeObject* pkParent = GetParent();
        CGUIListItem* pkFirst = m_pkListBox->GetItem(0);
        const Qe_Value vItemHeight = pkFirst != nullptr ? pkFirst->GetHeight() : 0.0f;
        const Qe_Value vMinSpace = 3.0f * vItemHeight + m_pkHeader->GetHeight();
        const Qe_Value vBelow = pkParent->GetHeight() - GetRelYPos();
        const Qe_Value vAbove = GetRelYPos() + m_pkHeader->GetHeight();
        if (vBelow < vMinSpace && vAbove < vMinSpace)
        {
            CGUICompositeObject* pkGrandParent = pkParent->GetParent();
            if (pkGrandParent != nullptr)
            {
                // Lifted only when the grandparent takes the box as its own child: one that hands
                // children on to a part of its own (a scroll view's container, a section's content)
                // or refuses them leaves the box in its parent, unmoved.
                InvalidateArea();
                SetParent(pkGrandParent);
                if (GetParent() == pkGrandParent)
                {
                    // Recorded so Close can give the box back to this parent and subtract its
                    // offset again.
                    m_pkOriginalParent = pkParent;
                    // Converts parent coordinates to grandparent coordinates, e.g. y 40 inside a
                    // parent at y 100 becomes 140, so the box stays in the same place on screen.
                    SetRelXPos(GetRelXPos() + pkParent->GetRelXPos());
                    SetRelYPos(GetRelYPos() + pkParent->GetRelYPos());
                }
                else if (GetParent() != pkParent)
                {
                    // Handed on to another child of the grandparent: back where it was.
                    SetParent(pkParent);
                }
                InvalidateArea();
            }
        }
    }
    // Grows the list to the bounding rectangle of its items before DetermineListDirection caps
    // that height to the room available.
    CGUICompositeObject* pkContainer = m_pkListBox->GetContainer();
    if (pkContainer != nullptr)
    {
        CGUILayoutHelper::UseBoundingRectangleOfChildren(pkContainer);
        m_pkListBox->SetHeight(pkContainer->GetHeight());
    }
    // The direction and capped size must be set before the list is shown and AdjustComboBox reads
    // the list height.
    DetermineListDirection();
    m_pkListBox->SetInvisible(false);
    AdjustComboBox();
    if (GetParent() != nullptr)
    {
        // Raises the box above its siblings so the unfolded list is not covered by them.
        GetParent()->DrawOnTop(this);
    }
    // While the header is being edited (m_bEditing, flipped by header notifications) focus stays
    // in the header; otherwise it moves to the selected item or the header button.
    if (!m_bEditing)
    {
        FocusAny();
    }
    InvalidateArea();
}

// Walks up the ancestors, shifting vY into each one's coordinates, so vBottom ends as the smallest
// distance from the box top to any ancestor's bottom edge and vTop as the smallest distance from
// any ancestor's top edge to the box top.
void CGUIComboBox::DetermineListDirection()
{
    if (PartsMissing(nullptr, 0) || GetParent() == nullptr)
    {
        return;
    }
    const Qe_Value vB = m_vFrameBorderWidth;
    const Qe_Value vHeaderHeight = m_pkHeader->GetHeight();
    Qe_Value vBottom = GetParent()->GetHeight();
    Qe_Value vTop = vBottom;
    Qe_Value vY = GetRelYPos();
    for (CGUICompositeObject* pkAncestor = GetParent(); pkAncestor != nullptr; pkAncestor = pkAncestor->GetParent())
    {
        vBottom = Min(pkAncestor->GetHeight() - vY, vBottom);
        vTop = Min(vTop, vY);
        vY += pkAncestor->GetRelYPos();
    }
    // Room is the larger of the space below the header and the space above the box.
    const Qe_Value vRoom = vBottom - vHeaderHeight > vTop ? vBottom - vHeaderHeight : vTop;
    const Qe_Value vMaxList = Min(m_pkListBox->GetHeight() + 2.0f * vB, vRoom);
    // Opens downward when header and list fit below or there is at least as much space below as
    // above. Example: bottom 50, top 200, header 20, list 100, border 1: room is max(30, 200) =
    // 200, vMaxList = min(102, 200) = 102, and 20 + 102 > 50 with 50 < 200, so it opens upward.
    if (vHeaderHeight + vMaxList <= vBottom || vBottom >= vTop)
    {
        m_pkHeader->SetRelYPos(0.0f);
        m_pkListBox->SetRelYPos(vB + vHeaderHeight);
    }
    else
    {
        // Upward: the list takes the top vMaxList of the box and the header moves below it, while
        // the box moves up by vMaxList so the header keeps its screen position; in the example the
        // header lands at 102, the list at 1 and the box 102 higher.
        m_pkHeader->SetRelYPos(vMaxList);
        m_pkListBox->SetRelYPos(vB);
        SetRelYPos(GetRelYPos() - vMaxList);
    }
    // The list height excludes both borders, 102 - 2 = 100 in the example, and the box height
    // becomes 102 + 20 = 122.
    m_pkListBox->SetHeight(Max0(vMaxList - 2.0f * vB));
    CGUICompositeObject::SetHeight(vMaxList + vHeaderHeight);
}

// Does nothing when already closed or when a child is missing.
void CGUIComboBox::Close()
{
    if (m_pkHeader == nullptr || m_pkListBox == nullptr || m_pkListBox->IsInvisible())
    {
        return;
    }
    InvalidateArea();
    // A list above the header means the box opened upward; the header goes back to the top and the
    // box moves down by list + two borders, e.g. 100 + 2 = 102, matching the example in
    // DetermineListDirection.
    if (m_pkListBox->GetRelYPos() < m_pkHeader->GetRelYPos())
    {
        m_pkHeader->SetRelYPos(0.0f);
        if (m_pkListBox->GetHeight() > 0.0f)
        {
            SetRelYPos(GetRelYPos() + m_pkListBox->GetHeight() + 2.0f * m_vFrameBorderWidth);
        }
    }
    CGUICompositeObject::SetHeight(m_pkHeader->GetHeight());
    m_pkListBox->SetInvisible(true);
    // Makes the selection follow whatever text the header now shows before focus returns to the
    // header button.
    UpdateHeaderString();
    if (m_pkHeader->GetButton() != nullptr)
    {
        m_pkHeader->GetButton()->RequestFocus();
    }
    // The parent it was lifted from may have died meanwhile: then the box stays where it is.
    CGUICompositeObject* pkOriginal = static_cast<CGUICompositeObject*>(m_pkOriginalParent.get());
    if (pkOriginal != nullptr)
    {
        InvalidateArea();
        // Reverses the offset added in Open before reattaching to the original parent.
        SetRelXPos(GetRelXPos() - pkOriginal->GetRelXPos());
        SetRelYPos(GetRelYPos() - pkOriginal->GetRelYPos());
        m_pkOriginalParent.Reset();
        SetParent(pkOriginal);
        InvalidateArea();
    }
    // Cleared in every case, so the next Open may lift the box again.
    m_pkOriginalParent.Reset();
}

// ---------------------------------------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------------------------------------

Qe_Bool CGUIComboBox::AddItem(CGUIListItem* pkItem, const Qe_Bool& bIsAutoAdjustArrange)
{
    // Fits the item to the list width at x 0 before inserting; the combo height is recomputed only
    // when the item was added and auto-arrange is requested. A rejected item is not deleted here.
    if (pkItem == nullptr)
    {
        return false;
    }
    if (PartsMissing("CGUIComboBox::AddItem: The header or the list is not constructed.\n", __LINE__))
    {
        return false;
    }
    pkItem->SetRelXPos(0.0f);
    pkItem->SetWidth(m_pkListBox->GetWidth());
    const Qe_Bool bAdded = m_pkListBox->AddItem(pkItem, bIsAutoAdjustArrange);
    if (bAdded && bIsAutoAdjustArrange)
    {
        AdjustComboBox();
    }
    return bAdded;
}

// Builds an item as high as the header's input field and gives it a copy of that field's label, so
// the item text looks like the header text; the item is deleted when the list refuses it.
Qe_Bool CGUIComboBox::AddItem(const Qe_String& kText, const Qe_Bool& bIsAutoAdjustArrange)
{
    if (m_pkHeader == nullptr || m_pkHeader->GetInputField() == nullptr)
    {
        LogError("CGUIComboBox::AddItem: The header or the list is not constructed.\n", __LINE__);
        return false;
    }
    CGUIInputField* pkField = m_pkHeader->GetInputField();
    CGUIListItem* pkItem = new CGUIListItem();
    pkItem->SetHeight(pkField->GetHeight());
    const CGUIEditableText* pkFieldLabel = pkField->GetLabel();
    if (pkFieldLabel != nullptr)
    {
        CGUIText* pkText = new CGUIText(*pkFieldLabel);
        pkText->SetTextWidth(pkItem->GetWidth());
        pkText->SetRelXPos(0.0f);
        pkItem->SetText(pkText);
    }
    if (pkItem->GetLabel() != nullptr)
    {
        pkItem->GetLabel()->SetTextString(kText);
    }
    const Qe_Bool bAdded = AddItem(pkItem, bIsAutoAdjustArrange);
    if (!bAdded)
    {
        delete pkItem;
    }
    return bAdded;
}

Qe_Bool CGUIComboBox::RemoveItem(CGUIListItem* pkItem, const Qe_Bool& bIsAutoAdjustArrange)
{
    if (m_pkHeader == nullptr || m_pkListBox == nullptr || pkItem == nullptr)
    {
        return false;
    }
    // Removing the selected item clears the header text, the remembered string and the index, so
    // no selection points at a removed item.
    if (m_iSelectionIndex >= 0 && m_pkListBox->GetItem(static_cast<Qe_UInt>(m_iSelectionIndex)) == pkItem)
    {
        m_pkHeader->SetText(Qe_String(""));
        m_kPrevSelectedStr = "";
        m_iSelectionIndex = -1;
    }
    const Qe_Bool bRemoved = m_pkListBox->RemoveItem(pkItem, true);
    if (bRemoved && bIsAutoAdjustArrange)
    {
        AdjustComboBox();
    }
    return bRemoved;
}

// Removes the item found by FindItem for the text; returns false when nothing matches.
Qe_Bool CGUIComboBox::RemoveItem(const Qe_String& kItemStr, const Qe_Bool& bIsAutoAdjustArrange)
{
    if (PartsMissing("CGUIComboBox::RemoveItem: The header or the list is not constructed.\n", __LINE__))
    {
        return false;
    }
    const Qe_Int iIndex = m_pkListBox->FindItem(kItemStr);
    if (iIndex < 0)
    {
        return false;
    }
    return RemoveItem(m_pkListBox->GetItem(static_cast<Qe_UInt>(iIndex)), bIsAutoAdjustArrange);
}

// Clears the selection and all items, empties the header text and remembered string, then
// recomputes the height.
void CGUIComboBox::Reset()
{
    m_iSelectionIndex = -1;
    if (m_pkListBox != nullptr)
    {
        m_pkListBox->DeleteAllItems();
    }
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->SetText(Qe_String(""));
    }
    m_kPrevSelectedStr = "";
    AdjustComboBox();
}

// Forwarders to the list that return 0, nullptr, -1 or an empty string when the list is missing.
Qe_UInt CGUIComboBox::GetItemCount() const
{
    return m_pkListBox != nullptr ? m_pkListBox->GetItemCount() : 0u;
}

CGUIListItem* CGUIComboBox::GetItem(Qe_UInt uiIndex)
{
    return m_pkListBox != nullptr ? m_pkListBox->GetItem(uiIndex) : nullptr;
}

Qe_Int CGUIComboBox::FindItem(const Qe_String& kItemStr) const
{
    return m_pkListBox != nullptr ? m_pkListBox->FindItem(kItemStr) : -1;
}

Qe_String CGUIComboBox::GetSelectedItemStr()
{
    return m_pkListBox != nullptr ? m_pkListBox->GetSelectedItemStr() : Qe_String("");
}

void CGUIComboBox::SetItemSelectedColor(const Qe_UInt& uiColor)
{
    if (m_pkListBox != nullptr)
    {
        m_pkListBox->SetItemSelectedColor(uiColor);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Selection
// ---------------------------------------------------------------------------------------------------------

void CGUIComboBox::SetSelection(Qe_Int iIndex)
{
    if (PartsMissing("CGUIComboBox::SetSelection: The header or the list is not constructed.\n", __LINE__))
    {
        return;
    }
    // An index of -1 or the current index is ignored, so re-selecting the same item notifies
    // nobody.
    if (iIndex == -1 || iIndex == m_iSelectionIndex)
    {
        return;
    }
    m_iSelectionIndex = iIndex;
    m_pkListBox->SetSelection(static_cast<Qe_UInt>(iIndex));
    const Qe_String kText = m_pkListBox->GetSelectedItemStr();
    // Index observers hear every change; the command, header text and value observers react only
    // when the text differs from the last selected text, e.g. moving between two items both
    // reading "A" notifies only the index observers.
    m_kSelectedIndexSubject.NotifyObservers(CGUIValue(static_cast<Qe_Int>(iIndex)), this, 0, 0);
    if (kText != m_kPrevSelectedStr)
    {
        if (m_pkCommand)
        {
            CGUIComponentManager::GetInstance().GetCommandHandler().Execute(m_pkCommand);
        }
        m_kPrevSelectedStr = kText;
        m_pkHeader->SetText(kText);
        NotifyValueObservers(CGUIValue(kText, CGUIValue::QE_STRING), 0, 0);
    }
}

// Looks for an exact match of the header text, then a substring match, then falls back to the
// first item.
void CGUIComboBox::UpdateHeaderString()
{
    if (PartsMissing("CGUIComboBox::UpdateHeaderString: The header or the list is not constructed.\n", __LINE__))
    {
        return;
    }
    const Qe_String kText = m_pkHeader->GetText();
    Qe_Int iIndex = m_pkListBox->FindItem(kText);
    if (iIndex < 0)
    {
        iIndex = m_pkListBox->FindItemBySubstring(kText);
    }
    if (iIndex < 0)
    {
        iIndex = 0;
    }
    SetSelection(iIndex);
}

// ---------------------------------------------------------------------------------------------------------
// Focus
// ---------------------------------------------------------------------------------------------------------

Qe_Bool CGUIComboBox::FocusSelectedItem()
{
    if (PartsMissing("CGUIComboBox::FocusSelectedItem: The header or the list is not constructed.\n", __LINE__))
    {
        return false;
    }
    // Uses the list's own selection, which DoChar and highlighting may set without going through
    // SetSelection. The list scrolls to the focused object whether or not the focus request
    // succeeded.
    const Qe_Int iSelection = m_pkListBox->GetSelection();
    if (iSelection < 0)
    {
        return false;
    }
    CGUIListItem* pkItem = m_pkListBox->GetItem(static_cast<Qe_UInt>(iSelection));
    if (pkItem == nullptr)
    {
        return false;
    }
    const Qe_Bool bFocussed = pkItem->RequestFocus();
    m_pkListBox->ScrollToFocussedObject();
    return bFocussed;
}

// Falls back to the header button when no selected item can take focus.
Qe_Bool CGUIComboBox::FocusAny()
{
    if (FocusSelectedItem())
    {
        return true;
    }
    if (m_pkHeader != nullptr && m_pkHeader->GetButton() != nullptr)
    {
        return m_pkHeader->GetButton()->FocusAny();
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Frame, size and state
// ---------------------------------------------------------------------------------------------------------

void CGUIComboBox::SetFrameBorderColor(const Qe_UInt& uiColor)
{
    // The frame color slot is the one DoDraw fills behind the open list.
    SetColorProperty(INDEX_COLOR_FRAME, uiColor);
}

void CGUIComboBox::SetFrameBorderColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_COLOR_FRAME, eProperty);
}

Qe_UInt CGUIComboBox::GetFrameBorderColor() const
{
    return GetColorValue(INDEX_COLOR_FRAME);
}

// Non-finite widths are ignored. The list is inset by the border on both sides, e.g. width 100 and
// border 2 give a list 96 wide at x 2, and every item follows the new list width.
void CGUIComboBox::SetFrameBorderWidth(const Qe_Value& vWidth)
{
    if (!std::isfinite(vWidth))
    {
        return;
    }
    m_vFrameBorderWidth = vWidth;
    if (m_pkListBox != nullptr)
    {
        m_pkListBox->SetWidth(Max0(GetWidth() - 2.0f * m_vFrameBorderWidth));
        m_pkListBox->SetRelXPos(m_vFrameBorderWidth);
        for (Qe_UInt i = 0; i < m_pkListBox->GetItemCount(); ++i)
        {
            m_pkListBox->GetItem(i)->SetWidth(m_pkListBox->GetWidth());
        }
    }
    AdjustComboBox();
}

void CGUIComboBox::SetWidth(const Qe_Value& vWidth)
{
    // An equal width returns early; otherwise the area is invalidated before and after so both the
    // old and new extents are redrawn.
    if (vWidth == GetWidth())
    {
        return;
    }
    InvalidateArea();
    CGUICompositeObject::SetWidth(vWidth);
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->SetWidth(vWidth);
    }
    if (m_pkListBox != nullptr)
    {
        // Header takes the full width; list and items lose the border on each side, clamped at 0.
        const Qe_Value vListWidth = Max0(vWidth - 2.0f * m_vFrameBorderWidth);
        for (Qe_UInt i = 0; i < m_pkListBox->GetItemCount(); ++i)
        {
            m_pkListBox->GetItem(i)->SetWidth(vListWidth);
        }
        m_pkListBox->SetWidth(vListWidth);
    }
    InvalidateArea();
}

// Sets the header height only; the total height is derived by AdjustComboBox from header and list.
void CGUIComboBox::SetHeight(const Qe_Value& vHeight)
{
    if (m_pkHeader == nullptr || m_pkListBox == nullptr)
    {
        return;
    }
    m_pkHeader->SetHeight(vHeight);
    AdjustComboBox();
}

void CGUIComboBox::SetGrayedOut(const Qe_Bool& bGrayedOut)
{
    CGUICompositeObject::SetGrayedOut(bGrayedOut, bGrayedOut);
}

void CGUIComboBox::SetDisabled(const Qe_Bool& bDisabled)
{
    CGUICompositeObject::SetDisabled(bDisabled, bDisabled);
}

// The base removal runs first; only then are the matching pointers dropped.
void CGUIComboBox::RemoveObject(CGUIObject* pkObject)
{
    CGUICompositeObject::RemoveObject(pkObject);
    if (pkObject == nullptr)
    {
        return;
    }
    // Called from a dying child's destructor too: the pointers are only dropped. Notifications of a
    // removed header's input field are ignored from now on.
    if (pkObject == m_pkHeader)
    {
        m_pkHeader = nullptr;
    }
    if (pkObject == m_pkListBox)
    {
        m_pkListBox = nullptr;
    }
}

// While open, fills a rectangle one border wider than the list on every side, e.g. a list at (10,
// 30) of size 80x60 with border 1 gives the rectangle from (9, 29) to (91, 91).
Qe_Bool CGUIComboBox::DoDraw()
{
    if (m_pkListBox != nullptr && !m_pkListBox->IsInvisible())
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkGfx.SetForegroundColor(GetColorValue(INDEX_COLOR_FRAME));
        const Qe_Value vB = m_vFrameBorderWidth;
        rkGfx.FilledRect(m_pkListBox->GetAbsXPos() - vB, m_pkListBox->GetAbsYPos() - vB,
                         m_pkListBox->GetAbsXPos() + m_pkListBox->GetWidth() + vB,
                         m_pkListBox->GetAbsYPos() + m_pkListBox->GetHeight() + vB);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Header access
// ---------------------------------------------------------------------------------------------------------

void CGUIComboBox::SetHeaderText(const Qe_String& kStr)
{
    // The header setters and getters below forward to the header and do nothing, or return an
    // empty value, once the header is gone.
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->SetText(kStr);
    }
}

Qe_String CGUIComboBox::GetHeaderText() const
{
    return m_pkHeader != nullptr ? m_pkHeader->GetText() : Qe_String("");
}

void CGUIComboBox::SetHeaderButtonWidth(const Qe_Value& vWidth)
{
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->SetButtonWidth(vWidth);
    }
}

void CGUIComboBox::SetHeaderButtonImages(const ImageResource_t& eBtnStandard, const ImageResource_t& eBtnPressed,
                                         const ImageResource_t& eBtnHighlighted,
                                         const ImageResource_t& eBtnGrayedOut, const ImageResource_t& eBtnFocused)
{
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->SetButtonImages(eBtnStandard, eBtnPressed, eBtnHighlighted, eBtnGrayedOut, eBtnFocused);
    }
}

void CGUIComboBox::SetHeaderEditable(const Qe_Bool& bEditable)
{
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->SetEditable(bEditable);
    }
}

void CGUIComboBox::SetHeaderSelectedTextColor(const Qe_UInt& uiColor)
{
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->SetSelectedTextColor(uiColor);
    }
}

Qe_UInt CGUIComboBox::GetSelectedTextColor() const
{
    return m_pkHeader != nullptr ? m_pkHeader->GetSelectedTextColor() : 0u;
}

CGUIEditableText* CGUIComboBox::GetHeaderLabel() const
{
    return m_pkHeader != nullptr ? m_pkHeader->GetLabel() : nullptr;
}

void CGUIComboBox::SetLabel(CGUIEditableText* pkLabel)
{
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->SetLabel(pkLabel);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Values
// ---------------------------------------------------------------------------------------------------------

Qe_Bool CGUIComboBox::SetValue(const CGUIValue& kValue)
{
    // Changes only the header text, not the list selection, and notifies value observers with the
    // given value on every call.
    SetHeaderText(kValue.ToString());
    InvalidateArea();
    NotifyValueObservers(kValue, 0, 0);
    return true;
}

Qe_Bool CGUIComboBox::SetValue(CDataPoolEntry& rkEntry)
{
    if (m_pkHeader == nullptr || m_pkListBox == nullptr)
    {
        return false;
    }
    Qe_UInt uiMaxX = 0;
    Qe_UInt uiMaxY = 0;
    // More than one cell rebuilds the items from row 0, one per column, then shows cell (0, 0) in
    // the header; e.g. a 3x1 entry gives three items and the first one's text.
    rkEntry.GetQuantity(uiMaxX, uiMaxY);
    if (uiMaxX * uiMaxY > 1)
    {
        Reset();
        for (Qe_UInt uiX = 0; uiX < uiMaxX; ++uiX)
        {
            AddItem(rkEntry.Get(uiX, 0).ToString(), true);
        }
        SetValue(rkEntry.Get(0, 0));
    }
    else
    {
        const CGUIValue kValue(rkEntry.Get(0, 0));
        SetValue(kValue);
        SetValue(kValue);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------------------------------------

void CGUIComboBox::OnNotification(const CGUIValue&, const CGUIObject* pkUpdatedObject, Qe_UInt, Qe_UInt)
{
    // Reacts only to notifications from the header's first child; other senders are ignored, and
    // so is everything once a child is missing.
    if (PartsMissing(nullptr, 0) || pkUpdatedObject == nullptr || pkUpdatedObject != m_pkHeader->GetChild(0))
    {
        return;
    }
    // Each notification flips m_bEditing; the insertion below runs only on the notification that
    // flips it to false, and only in INPUT_INSERTED mode.
    m_bEditing = !m_bEditing;
    if (m_bEditing || m_eInputActionType != INPUT_INSERTED)
    {
        return;
    }
    const Qe_String kText = m_pkHeader->GetText();
    // Empty text and text already in the list add nothing.
    if (kText == "" || m_pkListBox->FindItem(kText) >= 0)
    {
        return;
    }
    CGUIListItem* pkItem = new CGUIListItem(nullptr, 0.0f, 0.0f, m_pkListBox->GetWidth(), m_pkHeader->GetHeight(),
                                            kText, false, 0.0f, 0.0f, DUMMY_IMAGE, NO_HANDLE);
    const Qe_UInt uiCount = m_pkListBox->GetItemCount();
    // A new item is stacked directly below the last one and takes its height; in an empty list it
    // keeps the header height at y 0.
    if (uiCount > 0)
    {
        CGUIListItem* pkLast = m_pkListBox->GetItem(uiCount - 1);
        pkItem->SetHeight(pkLast->GetHeight());
        pkItem->SetRelYPos(pkLast->GetRelYPos() + pkLast->GetHeight());
    }
    if (!m_pkListBox->AddItem(pkItem, true))
    {
        delete pkItem;
        return;
    }
    // Selecting through SetSelection runs the command and observers for the new text; the height
    // is recomputed only when the list is shown.
    SetSelection(m_pkListBox->FindItem(kText));
    if (IsOpen())
    {
        AdjustComboBox();
    }
}

Qe_Bool CGUIComboBox::DoClick(const Qe_Value&, const Qe_Value&)
{
    if (m_pkHeader == nullptr || m_pkListBox == nullptr)
    {
        return false;
    }
    // Decides by the object the event handler reports as pressed, not by the click coordinates.
    CGUIObject* pkPressed = Events().GetPressedObject();
    if (pkPressed == nullptr)
    {
        return false;
    }
    const Qe_Bool bOnButton = m_pkHeader->GetButton() != nullptr && pkPressed == m_pkHeader->GetButton();
    // In search mode a click anywhere in a non-focusable header toggles too, in addition to the
    // header button.
    const Qe_Bool bInHeader = m_eInputActionType == INPUT_SEARCHED &&
                              (pkPressed == m_pkHeader || pkPressed->IsDescendantOf(m_pkHeader)) &&
                              !m_pkHeader->IsFocussable();
    if (bOnButton || bInHeader)
    {
        if (IsOpen())
        {
            Close();
        }
        else
        {
            Open();
        }
        return true;
    }
    // A click on an item takes the list's selection, which highlighting has already set, and
    // closes; this path returns false while toggles return true.
    if (m_pkListBox->IsObjectAnItemInList(pkPressed))
    {
        SetSelection(m_pkListBox->GetSelection());
        Close();
    }
    return false;
}

void CGUIComboBox::LoseFocus()
{
    CGUICompositeObject::LoseFocus();
    CGUIObject* pkFocussed = Events().GetFocussedObject();
    // Closes only when focus moved to some object outside this box; focus on its own header or
    // items keeps it open.
    if (pkFocussed != nullptr && pkFocussed != this && !pkFocussed->IsDescendantOf(this) && m_pkListBox != nullptr)
    {
        Close();
    }
}

Qe_Bool CGUIComboBox::DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const Qe_UInt&)
{
    if (m_pkHeader == nullptr || m_pkListBox == nullptr || m_pkListBox->IsInvisible())
    {
        return false;
    }
    // Arrow keys move focus to the selected item, and false is returned for them; Escape closes
    // and returns true.
    if (eKeyIdentifier == GK_DOWN || eKeyIdentifier == GK_UP)
    {
        FocusSelectedItem();
        return false;
    }
    if (eKeyIdentifier == GK_ESCAPE)
    {
        Close();
        return true;
    }
    return false;
}

Qe_Bool CGUIComboBox::DoChar(const Qe_UInt&, const GUIKeyIdentifier_t&, const Qe_UInt&)
{
    // Works only in search mode. A substring match highlights and scrolls in the list without
    // SetSelection, so observers hear nothing until a click or Close.
    if (m_pkHeader == nullptr || m_pkListBox == nullptr || m_eInputActionType != INPUT_SEARCHED)
    {
        return false;
    }
    const Qe_String kText = m_pkHeader->GetText();
    const Qe_Int iHit = m_pkListBox->FindItemBySubstring(kText);
    if (iHit >= 0)
    {
        m_pkListBox->SetSelection(static_cast<Qe_UInt>(iHit));
        m_pkListBox->ScrollToObject(m_pkListBox->GetItem(static_cast<Qe_UInt>(iHit)));
    }
    // Opens when the typed text is not an exact item; Open itself ignores this when the list is
    // empty or already open.
    if (m_pkListBox->FindItem(kText) == -1)
    {
        Open();
    }
    return false;
}

Qe_Bool CGUIComboBox::DoUserEvent(CGUIEvent* pkEvent)
{
    if (pkEvent == nullptr || pkEvent->GetType() != ET_LBUTTONDOWN)
    {
        return false;
    }
    const CGUIMouseEvent* pkMouse = dynamic_cast<const CGUIMouseEvent*>(pkEvent);
    if (pkMouse == nullptr)
    {
        return false;
    }
    // A left press outside the box, or on nothing, closes it; the event is never consumed.
    CGUIObject* pkHit = FindObject(static_cast<Qe_Value>(pkMouse->GetX()), static_cast<Qe_Value>(pkMouse->GetY()));
    if (pkHit == nullptr || (pkHit != this && !pkHit->IsDescendantOf(this)))
    {
        Close();
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Streaming
// ---------------------------------------------------------------------------------------------------------

void CGUIComboBox::ReadFromStream()
{
    // The header may be replaced by the children read below, so its observer registrations are
    // removed now and restored by ObserveHeader afterwards.
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiComboBoxClassVersion, cuiComboBoxMinClassVersion);
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->RemoveInputStartedObserver(this);
        m_pkHeader->RemoveInputFinishedObserver(this);
    }
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // From version 2 the base part precedes the combo fields inside the opening tag; older streams
    // carry it after them.
    if (uiVersion >= 2)
    {
        CGUICompositeObject::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_GUICOMBOBOX);
    }
    m_eInputActionType = static_cast<InputActionType_t>(rkReader.ReadInt("InputActionType"));
    if (uiVersion <= 2)
    {
        SetFrameBorderColor(rkReader.ReadHex("FrameBackgroundColor"));
    }
    else
    {
        SetColorProperty(INDEX_COLOR_FRAME, rkReader.ReadColor("FrameBackgroundColor"));
    }
    // Stored directly because the list pointer is not yet known; SetFrameBorderWidth applies it
    // once the children are bound.
    m_vFrameBorderWidth = rkReader.ReadFloat("FrameBorderWidth");
    Qe_Int iSelection = 0;
    // Streams older than version 4 restore the first item as selection.
    if (uiVersion >= 4)
    {
        iSelection = rkReader.ReadInt("Selection");
    }
    m_pkCommand = CGUIComponentManager::GetInstance().GetFactoryManager().LoadCommandFromStream();
    if (uiVersion >= 2)
    {
        rkReader.DeleteCommentTag(Qe_String("/") + XMLTAG_GUICOMBOBOX);
    }
    else
    {
        CGUICompositeObject::ReadFromStream();
    }
    // Children are bound by position, header at 0 and list at 1; a child of another type leaves
    // the pointer null.
    m_pkHeader = dynamic_cast<CGUIComboBoxHeader*>(GetChild(0));
    ObserveHeader();
    m_pkListBox = dynamic_cast<CGUIListBox*>(GetChild(1));
    SetFrameBorderWidth(m_vFrameBorderWidth);
    if (DataPoolConnectorExists())
    {
        CGUIDataPool::GetUpdate(GetDataPoolConnector());
    }
    if (m_pkListBox != nullptr)
    {
        m_pkListBox->AdjustArrangement();
    }
    // Restores the closed state before applying the stored selection, which updates the header
    // text and notifies observers.
    Close();
    SetSelection(iSelection);
}

// Writes in the version 4 layout that ReadFromStream expects: base part first, then the tagged
// combo fields, including the selection, followed by the command.
void CGUIComboBox::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciComboBoxClassID, cuiComboBoxClassVersion);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(XMLTAG_GUICOMBOBOX);
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eInputActionType), "InputActionType");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_FRAME), "FrameBackgroundColor");
    rkWriter.WriteFloat(m_vFrameBorderWidth, "FrameBorderWidth");
    rkWriter.WriteInt(GetSelection(), "Selection");
    rkWriter.WriteCommandToFile(m_pkCommand);
    rkWriter.WriteCommentTag(Qe_String("/") + XMLTAG_GUICOMBOBOX);
    WriteStreamingFooter(bWriteClassID);
}

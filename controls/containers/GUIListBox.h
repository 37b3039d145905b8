// A list box: a scroll view whose scrolled container holds list items. The items are laid out in
// rows (VER_EXT: the list grows downwards) or columns (HOR_EXT: it grows to the right). The box keeps
// a selection, single or multiple, made by clicks (with Shift and Ctrl when the keyboard is in use),
// by dragging a frame or by hovering, moves the focus between items on cursor keys, and tells its
// selection observers of every change. It draws a background, and in multiple selection the frame
// being dragged.
//
// The items are children of the scrolled container, which owns them; the item list only refers to
// them. The operations that remove items delete them.
//
// Main thread only.
#ifndef GUILISTBOX_H
#define GUILISTBOX_H

#include "core/GUIColorPropertyObserver.h"
#include "controls/containers/GUIScrollView.h"
#include "core/GUISubject.h"
#include "base/Qe_String.h"
#include "base/Qe_TList_doubleLinked.h"

class CGUIEvent;
class CGUIListItem;

class CGUIListBox : public CGUIScrollView, public CGUIColorPropertyObserver
{
public:
    enum Mode_t : Qe_UInt
    {
        VER_EXT = 0, // rows, scrolling vertically
        HOR_EXT = 1  // columns, scrolling horizontally
    };

    static constexpr Qe_UInt INDEX_COLOR_BACKGROUND = 0;
    static constexpr Qe_UInt INDEX_COLOR_DRAGGEDFRAME = 1;
    static constexpr Qe_UInt LIST_BOX_CLASS_VERSION = 5;

    typedef Qe_TListDoubleLinked<CGUIListItem*> ItemPtrList_t;
    typedef Qe_TListDoubleLinked<Qe_UInt> IndexList_t;
    typedef Qe_TListDoubleLinked<Qe_String> StringList_t;

    // The factory's constructor: no sub-objects until streamed, columns.
    CGUIListBox();
    CGUIListBox(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                const Qe_Value& vHeight, const Mode_t& eMode, const Qe_Bool& bMultipleSelection,
                const ObjectHandle_t& eID = NO_HANDLE);
    CGUIListBox(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Mode_t& eMode,
                const Qe_Bool& bMultipleSelection, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIListBox(const CGUIListBox&) = delete;
    CGUIListBox& operator=(const CGUIListBox&) = delete;
    // Empties the lists; the container deletes the items still in it.
    ~CGUIListBox() override;

    // Streaming (class ID -35, class version 5; versions 0 to 5 are read).
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    Qe_Bool DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                   const Qe_Value& vAbsY) override;
    Qe_Bool DoDragEnd(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoMouseEnter(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    void GetFocus() override;
    Qe_Bool DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const Qe_UInt& uiModifiers) override;
    void SetWidth(const Qe_Value& vWidth) override;
    void SetHeight(const Qe_Value& vHeight) override;
    Qe_Bool FocusAny() override;
    Qe_Bool DoDraw() override;
    // Adds into the container and arranges; the item list is not touched.
    Qe_Bool AddObject(CGUIObject* pkObject) override;
    Qe_Bool AddObject(CGUIListItem* pkItem);
    void RemoveObject(CGUIObject* pkObject) override;
    Qe_Bool DoPostDraw() override;
    // The item of the latest selection takes the focus.
    virtual Qe_Bool RequestFocusForSelection();

    // ---- Items ----
    Qe_Bool AddItem(CGUIListItem* pkItem, const Qe_Bool& bAutoArrange);
    Qe_Bool RemoveItem(CGUIListItem* pkItem, const Qe_Bool& bAutoArrange);
    Qe_Bool RemoveItems(Qe_UInt uiFirst, Qe_UInt uiLast, const Qe_Bool& bAutoArrange);
    void DeleteAllItems();
    // A dying item that is still in the container leaves the item list (called by the item).
    void ForgetItem(CGUIListItem* pkItem);
    Qe_UInt GetItemCount() const { return m_kItemList.GetQuantity(); }
    CGUIListItem* GetItem(Qe_UInt uiIndex);
    CGUIListItem* GetNextItem();
    Qe_Bool IsObjectAnItemInList(const CGUIObject* pkObject) const;
    Qe_Int GetItemIndexOfObject(const CGUIObject* pkObject) const;
    Qe_Int FindItem(const Qe_String& kText) const;
    Qe_Int FindItemBySubstring(const Qe_String& kText) const;
    void SetItemSelectedColor(const Qe_UInt& uiColor);
    void SetBgColor(const Qe_UInt& uiColor) { SetColorProperty(INDEX_COLOR_BACKGROUND, uiColor); }
    void SetBgColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_COLOR_BACKGROUND, eProperty); }
    void SetDraggedFrameBgColor(const Qe_UInt& uiColor) { SetColorProperty(INDEX_COLOR_DRAGGEDFRAME, uiColor); }
    void SetDraggedFrameBgColor(const GlobalProperty_t& eProperty)
    {
        SetColorProperty(INDEX_COLOR_DRAGGEDFRAME, eProperty);
    }
    // Lays the items out in the mode, a second time when a bar appeared.
    void AdjustArrangement();

    // ---- Selection ----
    void SetMultipleSelection(const Qe_Bool& bMultiple) { m_bMultipleSelection = bMultiple; }
    Qe_Bool IsMultipleSelection() const { return m_bMultipleSelection; }
    void SetUseKeyboard(const Qe_Bool& bUseKeyboard) { m_bUseKeyboard = bUseKeyboard; }
    Qe_Bool GetUseKeyboard() const { return m_bUseKeyboard; }
    void SetSelectedByHighlighting(const Qe_Bool& bHover) { m_bSelectedByHighlighting = bHover; }
    Qe_Bool IsSelectedByHighlighting() const { return m_bSelectedByHighlighting; }
    void SetUnifyItemSize(const Qe_Bool& bUnify) { m_bUnifyItemSize = bUnify; }
    Qe_Bool GetUnifyItemSize() const { return m_bUnifyItemSize; }
    void SetMode(const Mode_t& eMode) { m_eMode = eMode; }
    Mode_t GetMode() const { return m_eMode; }
    const CGUIRect& GetSelectionFrame() const { return m_kSelectionFrame; }

    void AddSelectionObserver(CGUIObserver* pkObserver) { m_kSelectedIndexSubject.AddObserver(pkObserver); }
    void RemoveSelectionObserver(CGUIObserver* pkObserver) { m_kSelectedIndexSubject.RemoveObserver(pkObserver); }
    Qe_Int GetSelection();
    IndexList_t GetSelectionIndexList();
    StringList_t GetSelectedItemsStrList();
    Qe_String GetSelectedItemStr();
    void SetSelection(Qe_UInt uiIndex);
    Qe_Bool AddSelection(Qe_UInt uiIndex);
    void ReleaseSelection(Qe_UInt uiIndex);
    void ReleaseAllSelection();
    Qe_Bool SelectObject(CGUIObject* pkObject);
    // The selection after a click on (or the focus of) the object, with the event's modifiers.
    void UpdateSelection(CGUIObject* pkObject, const CGUIEvent* pkEvent);

protected:
    void Init();
    void InitMembers(const Mode_t& eMode, const Qe_Bool& bMultipleSelection);
    // Rebuilds the index and text lists from the items' flags when they are dirty.
    void RebuildSelectionLists();
    // Deselects every item and empties both lists, without notification.
    void DeselectAll();
    void DragAndSelectItems(const Qe_Bool& bShift, const Qe_Bool& bCtrl);
    void LayOut(const CGUIRect& kArea);
    void NotifySelection();
    static Qe_String ItemText(const CGUIListItem* pkItem);
    static void ReadModifiers(const CGUIEvent* pkEvent, Qe_Bool& rbShift, Qe_Bool& rbCtrl);

    ItemPtrList_t m_kItemList;
    IndexList_t m_kSelIndexList;
    StringList_t m_kSelStringList;
    Mode_t m_eMode;
    Qe_Bool m_bMultipleSelection;
    Qe_Bool m_bUseKeyboard;
    CGUIRect m_kSelectionFrame;
    Qe_Value m_vAbsXPosClickPoint;
    Qe_Value m_vAbsYPosClickPoint;
    Qe_Bool m_bIndexStringListDirty;
    ItemPtrList_t::SafeIterator m_kCurAccessedItemIter;
    Qe_Bool m_bSelectedByHighlighting;
    Qe_Bool m_bUnifyItemSize;
    CGUISubject m_kSelectedIndexSubject;
};

#endif // GUILISTBOX_H

// A drop-down selection control: a header (input field and open button) over a list of items.
// Closed, only the header shows and the combo box is as high as the header. Open, the list hangs
// below the header, or above it when the room below is short (the header keeps its place on the
// screen), with a frame painted behind it, and the combo box is drawn on top of its siblings. A
// combo box that must stay visible and lacks room in its parent is lifted into the grandparent while
// open. Choosing an item writes its text into the header, notifies the selection observers and, when
// the text changed, queues the command and publishes the text to the bound data-pool entry. Typed
// text searches the list or, when the typing ends, becomes a new item.
//
// Main thread only.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUICOMBOBOX_H
#define GUICOMBOBOX_H

#include "core/GUIColorPropertyObserver.h"
#include "core/GUICommand.h"
#include "core/GUICompositeObject.h"
#include "core/GUIResourceIDs.h"
#include "core/GUISubject.h"
#include "base/Qe_String.h"
#include "core/SafeGUIObjectPtr.h"

class CGUIComboBoxHeader;
class CGUIEditableText;
class CGUIListBox;
class CGUIListItem;

class CGUIComboBox : public CGUICompositeObject, public CGUIColorPropertyObserver
{
public:
    enum InputActionType_t : Qe_Int
    {
        INPUT_INSERTED = 0, // typed text becomes a new item when the typing ends
        INPUT_SEARCHED = 1  // typed text searches the items
    };

    static const Qe_Char* const XMLTAG_GUICOMBOBOX;
    static constexpr Qe_UInt INDEX_COLOR_FRAME = 0;

    // The factory's constructor: header button width 0.
    CGUIComboBox();
    CGUIComboBox(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                 const Qe_Value& vHeight, const Qe_Value& vHeaderButtonWidth, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIComboBox(const CGUIComboBox&) = delete;
    CGUIComboBox& operator=(const CGUIComboBox&) = delete;
    ~CGUIComboBox() override;

    // Class ID -32, class version 4 (reads 0 to 4).
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    virtual void Open();
    virtual void Close();
    // The header's input field reports the start and the end of typing here.
    using CGUIColorPropertyObserver::OnNotification;
    void OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, Qe_UInt uiX,
                        Qe_UInt uiY) override;

    Qe_Bool DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    void LoseFocus() override;
    Qe_Bool DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const Qe_UInt& uiModifiers) override;
    Qe_Bool DoChar(const Qe_UInt& uiKey, const GUIKeyIdentifier_t& eKeyIdentifier,
                   const Qe_UInt& uiModifiers) override;
    Qe_Bool DoUserEvent(CGUIEvent* pkEvent) override;
    void SetWidth(const Qe_Value& vWidth) override;
    void SetHeight(const Qe_Value& vHeight) override;
    Qe_Bool FocusAny() override;
    Qe_Bool DoDraw() override;
    void SetGrayedOut(const Qe_Bool& bGrayedOut) override;
    void SetDisabled(const Qe_Bool& bDisabled) override;
    Qe_Bool SetValue(const CGUIValue& kValue) override;
    Qe_Bool SetValue(CDataPoolEntry& rkEntry) override;
    void RemoveObject(CGUIObject* pkObject) override;
    using CGUICompositeObject::SetDisabled;
    using CGUICompositeObject::SetGrayedOut;

    Qe_Bool IsOpen() const;
    void AdjustComboBox();
    void SetForceVisible(const Qe_Bool& bForceVisible) { m_bForceVisible = bForceVisible; }
    Qe_Bool GetForceVisible() const { return m_bForceVisible; }

    // ---- Items ----
    Qe_Bool AddItem(CGUIListItem* pkItem, const Qe_Bool& bIsAutoAdjustArrange);
    Qe_Bool AddItem(const Qe_String& kText, const Qe_Bool& bIsAutoAdjustArrange);
    Qe_Bool RemoveItem(CGUIListItem* pkItem, const Qe_Bool& bIsAutoAdjustArrange);
    Qe_Bool RemoveItem(const Qe_String& kItemStr, const Qe_Bool& bIsAutoAdjustArrange);
    void Reset();
    Qe_UInt GetItemCount() const;
    CGUIListItem* GetItem(Qe_UInt uiIndex);
    Qe_Int FindItem(const Qe_String& kItemStr) const;
    Qe_String GetSelectedItemStr();
    void SetItemSelectedColor(const Qe_UInt& uiColor);
    CGUIListBox* GetListBox() const { return m_pkListBox; }

    // ---- Selection ----
    void SetSelection(Qe_Int iIndex);
    Qe_Int GetSelection() const { return m_iSelectionIndex; }
    Qe_String GetPreviousSelection() const { return m_kPrevSelectedStr; }
    // The header text picks the item: exact match, else best substring match, else item 0.
    void UpdateHeaderString();
    void AddSelectionObserver(CGUIObserver* pkObserver) { m_kSelectedIndexSubject.AddObserver(pkObserver); }
    void RemoveSelectionObserver(CGUIObserver* pkObserver) { m_kSelectedIndexSubject.RemoveObserver(pkObserver); }
    void SetCommand(CGUICommandPtr pkCommand) { m_pkCommand = pkCommand; }
    CGUICommandPtr GetCommand() const { return m_pkCommand; }
    void SetInputActionType(const InputActionType_t& eType) { m_eInputActionType = eType; }
    InputActionType_t GetInputActionType() const { return m_eInputActionType; }

    Qe_Bool FocusSelectedItem();

    // ---- Frame ----
    void SetFrameBorderColor(const Qe_UInt& uiColor);
    void SetFrameBorderColor(const GlobalProperty_t& eProperty);
    Qe_UInt GetFrameBorderColor() const;
    void SetFrameBorderWidth(const Qe_Value& vWidth);
    Qe_Value GetFrameBorderWidth() const { return m_vFrameBorderWidth; }

    // ---- Header ----
    CGUIComboBoxHeader* GetHeader() const { return m_pkHeader; }
    void SetHeaderText(const Qe_String& kStr);
    Qe_String GetHeaderText() const;
    void SetHeaderButtonWidth(const Qe_Value& vWidth);
    void SetHeaderButtonImages(const ImageResource_t& eBtnStandard, const ImageResource_t& eBtnPressed,
                               const ImageResource_t& eBtnHighlighted, const ImageResource_t& eBtnGrayedOut,
                               const ImageResource_t& eBtnFocused);
    void SetHeaderEditable(const Qe_Bool& bEditable);
    void SetHeaderSelectedTextColor(const Qe_UInt& uiColor);
    Qe_UInt GetSelectedTextColor() const;
    CGUIEditableText* GetHeaderLabel() const;
    void SetLabel(CGUIEditableText* pkLabel);

private:
    void Init(const Qe_Value& vHeaderButtonWidth);
    void ObserveHeader();
    void DetermineListDirection();
    Qe_Bool PartsMissing(const Qe_Char* pcMessage, Qe_Int iLine) const;

    CGUIComboBoxHeader* m_pkHeader;
    CGUIListBox* m_pkListBox;
    CGUICommandPtr m_pkCommand;
    Qe_String m_kPrevSelectedStr;
    InputActionType_t m_eInputActionType;
    Qe_Bool m_bEditing;
    CGUISubject m_kSelectedIndexSubject;
    Qe_Value m_vFrameBorderWidth;
    // The parent an open combo box was lifted from; null again when that parent dies meanwhile.
    CSafeGUIObjectPtr m_pkOriginalParent;
    Qe_Bool m_bForceVisible;
    Qe_Int m_iSelectionIndex;
};

#endif // GUICOMBOBOX_H

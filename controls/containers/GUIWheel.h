// A spinning selector: a row (or column) of text entries that the user drags, flings or taps. The
// entry resting in the middle is the current entry; its text is the wheel's value, published to the
// data-pool binding whenever another entry becomes current (mid-drag and mid-animation too). The
// entries are either added by the application or generated from an integer range with an optional
// fill-up text, prefix and postfix.
//
// The wheel is a plain object: its entries are text elements it owns and draws itself, not children.
// Entries are kept in the entry order (greatest first: plain texts before numbers, numbers
// descending) when sorted; the front entry lies top (left).
//
// Positions along the axis are pixels: (entry index, cycle, offset) with 0 <= offset < entry size. A
// larger position moves the entries down (right) and so means a smaller entry index. The entry at rest
// in the middle has the offset half an entry.
//
// Motion runs on the main thread: drags and taps from the event handler, animation steps from the
// timer every 50 ms. A wheel without entries does not move.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUIWHEEL_H
#define GUIWHEEL_H

#include "core/GUIColorPropertyObserver.h"
#include "core/GUICommonEnums.h"
#include "dynamics/animations/GUIEasing.h"
#include "core/GUIObject.h"
#include "core/GUIRect.h"
#include "base/Qe_String.h"
#include "base/Qe_TList_Iterators.h"
#include "base/Qe_TList_doubleLinked.h"

class CGUIText;

class CGUIWheel : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    // Colour slots.
    enum ColorIndex_t : Qe_UInt
    {
        // Text colour of every entry but the current one.
        INDEX_COLOR_ENTRY = 0,
        // Text colour of the current entry.
        INDEX_COLOR_FOCUSSEDENTRY = 1
    };

    // The timer interval of the scrolling animation, ms.
    static constexpr Qe_UInt cuiAnimationInterval = 50;
    // A range generates at most this many entries; a longer one is cut (with one error line).
    static constexpr Qe_Int ciMaxRangeEntries = 10000;

    static const Qe_Char* const XMLTAG_GUIWHEEL;
    // The text of the single entry of an empty range, and of a wheel whose last entry was deleted.
    static const Qe_Char* const ENTRY_EMPTY_RANGE;

    // One entry: its text (which identifies it in searches) and the text element that draws it, owned
    // by the record. Copies own their own clone of the text element.
    class NodeInfo
    {
    public:
        // An empty text without text element: a search key.
        NodeInfo();
        // A single-line text element of the parent at (vXPos, vYPos), centred in a box of the size,
        // without font.
        NodeInfo(const CGUIObject* pkParent, const Qe_String& kNodeText, const Qe_Value& vXPos,
                 const Qe_Value& vYPos, const Qe_Value& vWidth, const Qe_Value& vHeight);
        NodeInfo(const NodeInfo& kOther);
        NodeInfo& operator=(const NodeInfo& kOther);
        ~NodeInfo();

        // The texts are equal.
        bool operator==(const NodeInfo& kOther) const;
        // The entry order: two numbers by value, two plain texts by the string order, and a plain text
        // is greater than any number.
        bool operator>(const NodeInfo& kOther) const;

        Qe_String m_sNodeText;
        CGUIText* m_pkGUIText;
    };

    typedef Qe_TListDoubleLinked<NodeInfo> NodeList_t;
    typedef Qe_TIterator<NodeInfo> NodeIter_t;
    typedef Qe_TSafeIterator<NodeInfo> NodeSafeIter_t;

    // Used by the standard factory.
    CGUIWheel();
    CGUIWheel(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
              const Qe_Value& vHeight, const ObjectHandle_t& eID = NO_HANDLE);
    // Copies the wheel's own settings (not the object part, not the entries); see operator=.
    CGUIWheel(const CGUIWheel& kOther);
    // Copies the wheel's own members; colours as fixed colours; the current entry is looked up by the
    // copied index among this wheel's own entries. Fonts and background are requested for this wheel.
    CGUIWheel& operator=(const CGUIWheel& kOther);
    ~CGUIWheel() override;

    // Class ID -49, class version 7 (versions 0 to 7 are read). The entries are not streamed; reading
    // ends with AdaptWheel.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    Qe_Bool DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                   const Qe_Value& vAbsY) override;
    Qe_Bool DoDragEnd(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    void SetWidth(const Qe_Value& vWidth) override;
    void SetHeight(const Qe_Value& vHeight) override;
    Qe_Bool DoDraw() override;
    Qe_Bool IsHighlightable() const override { return false; }
    // Ignored while the wheel is held; otherwise scrolls (animated with AnimatedUpdate) to the entry
    // with the value's text. Always true.
    using CGUIObject::SetValue;
    Qe_Bool SetValue(const CGUIValue& rkValue) override;

    // Regenerates the entries when the range is used, sizes, lays out and scrolls to the focussed value.
    virtual void AdaptWheel();
    // Adds an entry (text not filled up) at the front, or in order with bSort; the current text stays
    // current.
    virtual void AddEntry(const Qe_String& kEntry, Qe_Bool bSort);
    // Deletes the first entry with that text; the last entry deleted leaves "Empty Range".
    virtual void DeleteEntry(const Qe_String& kEntry);
    // Empties the list; the current entry is lost, its index kept.
    virtual void DeleteAllEntries();
    virtual void ScrollTo(Qe_UInt uiNodeIndex);
    virtual void ScrollTo(const Qe_String& kNodeText);
    // Takes the shorter way round on a cyclic wheel.
    virtual void ScrollToAnimated(Qe_UInt uiNodeIndex);
    // An unknown text scrolls to entry 0.
    virtual void ScrollToAnimated(const Qe_String& kNodeText);
    virtual Qe_UInt GetCurrentIndex() const { return GetCurrentNode(); }
    // The current entry's text; the empty string when the index lies beyond the entries.
    virtual const Qe_String& GetCurrentValue() const;
    // Index of the first entry whose text equals the filled-up text, or -1.
    virtual Qe_Int SearchEntry(const Qe_String& kNodeText);
    void DoAnimate(const Qe_Value& vTimes) override;
    // Fills up a number text in place (see the class comment of the range).
    virtual void NormalizeEntry(Qe_String& kEntry) const;
    // Invalidates the wheel.
    void OnColorPropertyChange() override;
    // Regenerates all entries from the range, greatest first; the front entry becomes current.
    virtual void CreateNodesFromRange();
    virtual void AdjustNodesRelativePositions();
    virtual void AdjustNodesRelativePositionsCyclic();
    virtual void AdjustNodesRelativePositionsNotCyclic();
    // Moves the wheel by the drag delta; a non-cyclic wheel does not move past its ends.
    virtual void AdjustCurrentScrollPosAndNode(Qe_Value vDragDelta);
    // Number of whole entries visible and the layout step; then lays out.
    virtual void AdjustSize();
    // The (index, cycle, offset) of the current position moved by vOffset pixels.
    virtual void GetNodeIndexInRelPos(Qe_Value vOffset, Qe_Int& riIndex, Qe_Int& riCycle, Qe_Value& rvScrollPos);
    virtual void SetCurrentNode(Qe_UInt uiNodeIndex);
    virtual Qe_UInt GetCurrentNode() const { return m_CurrentNodeIndex; }
    virtual NodeSafeIter_t GetCurrentNodeSafeIter() const { return m_CurrentNodeSafeIter; }
    // 0 at no entry; the number of entries in front of the iterator's entry; N when not in the list.
    virtual Qe_UInt GetNodeIndexFromIter(const NodeIter_t& kNodeIter) const;
    // Makes the iterator's entry current and publishes its text when the current entry changes.
    virtual void SetCurrentNodeSafeIter(const NodeSafeIter_t& kNodeSafeIter);
    virtual NodeIter_t GetNextNodeCyclic(const NodeIter_t& kIter) const;
    virtual NodeIter_t GetPreviousNodeCyclic(const NodeIter_t& kIter) const;
    virtual Qe_Value GetCurrentScrollPosForCurrentDirection() const;
    virtual void SetCurrentScrollPosForCurrentDirection(Qe_Value vCurrentScrollPos);
    virtual Qe_Value GetDefaultNodeSizeCurrentDirection() const;
    // Values of 0 or less become 1.
    virtual void SetDefaultNodeSize(Qe_Value vWidth, Qe_Value vHeight);
    virtual void StartScrollingAnimation();
    virtual void StopScrollingAnimation();
    virtual void PixelToIndexCycleOffset(Qe_Value vPixel, Qe_Int& riIndex, Qe_Int& riCycle,
                                         Qe_Value& rvOffset) const;
    virtual Qe_Value IndexCycleOffsetToPixel(Qe_Int iIndex, Qe_Int iCycle, Qe_Value vOffset) const;

    Qe_UInt GetNumberOfEntries() const { return m_kNodes.GetQuantity(); }
    const NodeList_t& GetNodes() const { return m_kNodes; }

    // Plain setters: the caller applies them with AdaptWheel.
    void SetMinValue(Qe_Int iValue) { m_iMinValue = iValue; }
    Qe_Int GetMinValue() const { return m_iMinValue; }
    void SetMaxValue(Qe_Int iValue) { m_iMaxValue = iValue; }
    Qe_Int GetMaxValue() const { return m_iMaxValue; }
    void SetStepSize(Qe_Int iValue) { m_iStepSize = iValue; }
    Qe_Int GetStepSize() const { return m_iStepSize; }
    void SetMinDigitNumber(Qe_Int iValue) { m_iMinDigitNumber = iValue; }
    Qe_Int GetMinDigitNumber() const { return m_iMinDigitNumber; }
    void SetFillupString(const Qe_String& kText) { m_kFillupString = kText; }
    void SetPrefixString(const Qe_String& kText) { m_kPrefixString = kText; }
    void SetPostfixString(const Qe_String& kText) { m_kPostfixString = kText; }
    void SetCyclic(Qe_Bool bCyclic) { m_bCyclic = bCyclic; }
    Qe_Bool IsCyclic() const { return m_bCyclic; }
    void SetUseRange(Qe_Bool bUseRange) { m_bUseRange = bUseRange; }
    Qe_Bool IsUsingRange() const { return m_bUseRange; }
    void SetAnimatedUpdate(const Qe_Bool& bAnimated) { m_bAnimatedUpdate = bAnimated; }
    Qe_Bool GetAnimatedUpdate() const { return m_bAnimatedUpdate; }
    void SetFocussedValue(const Qe_String& kValue) { m_kFocussedValue = kValue; }
    const Qe_String& GetFocussedValue() const { return m_kFocussedValue; }
    void SetNormalEasing(CGUIEasing::EasingType_t eType, Qe_Value vDuration)
    {
        m_eEasingTypeNormal = eType;
        m_vEasingDurationNormal = vDuration;
    }
    void SetBackEasing(CGUIEasing::EasingType_t eType, Qe_Value vDuration)
    {
        m_eEasingTypeBack = eType;
        m_vEasingDurationBack = vDuration;
    }
    CGUIEasing::EasingType_t GetCurrentEasingType() const { return m_eEasingTypeCurrent; }
    Qe_Value GetCurrentEasingDuration() const { return m_vEasingDurationCurrent; }
    Qe_Value GetAdditionalSpace() const { return m_vAdditionalSpace; }
    Qe_UInt GetNumOfVisibleNodes() const { return m_uiNumOfVisibleNodes; }
    // The running animation's target (index, cycle, offset).
    void GetAnimationTarget(Qe_Int& riIndex, Qe_Int& riCycle, Qe_Value& rvOffset) const
    {
        riIndex = m_iAniTargetNodeIndex;
        riCycle = m_iAniTargetNodeCycle;
        rvOffset = m_vAniTargetScrollPos;
    }

    // Stores the direction, then AdaptWheel.
    void SetDirection(CGUICommonEnums::Orientation_t eDirection);
    CGUICommonEnums::Orientation_t GetDirection() const { return m_eDirection; }
    // A different font is requested (the old one freed), then AdaptWheel.
    void SetEntriesFont(const FontResource_t& eFontID);
    void SetFocussedEntryFont(const FontResource_t& eFontID);
    FontResource_t GetEntriesFont() const { return m_eEntriesFont; }
    FontResource_t GetFocussedEntryFont() const { return m_eFocussedEntryFont; }
    void SetEntriesColor(const Qe_UInt& uiEntriesColor);
    void SetEntriesColor(const GlobalProperty_t& eEntriesColor);
    void SetFocussedEntryColor(const Qe_UInt& uiColor);
    void SetFocussedEntryColor(const GlobalProperty_t& eColor);
    Qe_UInt GetEntriesColor() const { return GetColorValue(INDEX_COLOR_ENTRY); }
    Qe_UInt GetFocussedEntryColor() const { return GetColorValue(INDEX_COLOR_FOCUSSEDENTRY); }
    // A different image is requested (the old one freed); invalidates.
    void SetBGImage(const ImageResource_t& eImage);
    ImageResource_t GetBGImage() const { return m_eBGImage; }
    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }

protected:
    void Init();
    // Deletes the entries and frees fonts and background.
    void DeInit();

private:
    // Font and colour of the current entry or of the others.
    void ApplyLook(CGUIText* pkText, Qe_Bool bCurrent, const ColorValue_t& kEntry,
                   const ColorValue_t& kFocussed) const;
    // Places one text at the position on the axis, plus the scroll offsets.
    void PlaceText(CGUIText* pkText, Qe_Value vX, Qe_Value vY) const;
    // Quick sort into the entry order, greatest first; every iterator of the list stands nowhere after.
    void SortEntries();
    void ReleaseResources();
    void RequestResources() const;
    NodeInfo MakeNode(const Qe_String& kText) const;
    static NodeInfo SearchKey(const Qe_String& kText);
    Qe_Value GetLength() const;

    NodeList_t m_kNodes;
    NodeSafeIter_t m_CurrentNodeSafeIter;
    Qe_UInt m_CurrentNodeIndex;
    Qe_Value m_vCurrentScrollPosX;
    Qe_Value m_vCurrentScrollPosY;
    Qe_Int m_iAniStartNodeIndex;
    Qe_Int m_iAniStartNodeCycle;
    Qe_Value m_vAniStartScrollPos;
    Qe_Int m_iAniTargetNodeIndex;
    Qe_Int m_iAniTargetNodeCycle;
    Qe_Value m_vAniTargetScrollPos;
    Qe_Value m_vNodeDefaultWidth;
    Qe_Value m_vNodeDefaultHeight;
    Qe_Bool m_bCyclic;
    Qe_Bool m_bUseRange;
    Qe_Int m_iMinValue;
    Qe_Int m_iMaxValue;
    Qe_Int m_iStepSize;
    Qe_Int m_iMinDigitNumber;
    Qe_String m_kFillupString;
    Qe_String m_kPrefixString;
    Qe_String m_kPostfixString;
    Qe_Bool m_bFillFromBegin;
    Qe_UInt m_uiDragTimeStamp;
    Qe_UInt m_uiDragStarted;
    CGUIPoint m_kDragStart;
    ImageResource_t m_eBGImage;
    CGUICommonEnums::Orientation_t m_eDirection;
    CGUIEasing::EasingType_t m_eEasingTypeCurrent;
    CGUIEasing::EasingType_t m_eEasingTypeNormal;
    CGUIEasing::EasingType_t m_eEasingTypeBack;
    Qe_Value m_vEasingDurationCurrent;
    Qe_Value m_vEasingDurationNormal;
    Qe_Value m_vEasingDurationBack;
    FontResource_t m_eEntriesFont;
    FontResource_t m_eFocussedEntryFont;
    Qe_String m_kFocussedValue;
    Qe_Value m_vNodeX;
    Qe_Value m_vNodeY;
    Qe_UInt m_uiNumOfVisibleNodes;
    Qe_Value m_vAdditionalSpace;
    CGUINinePatch m_kNinePatch;
    Qe_Bool m_bAnimatedUpdate;
    // A tap of the current press started an animation, which its own release must not restart.
    Qe_Bool m_bTapScrolling;
};

#endif // GUIWHEEL_H

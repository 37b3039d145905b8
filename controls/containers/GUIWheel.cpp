/*
 * Implements a value wheel: a list of text entries, either added one by one or built from an
 * integer range, shown along one axis with the current entry centred. The wheel scrolls by
 * dragging, flinging, tapping or having a value set. Each entry owns a CGUIText that the layout
 * methods place, colour and give a font. A position is kept as the current entry's index plus a
 * pixel offset; IndexCycleOffsetToPixel and PixelToIndexCycleOffset convert it to and from one
 * pixel coordinate in which one cycle is a full turn of all entries. Drags move that coordinate
 * directly, while a release, a tap or an animated update fills the start and target fields and
 * registers a timer callback whose DoAnimate eases between them. A change of the current entry
 * notifies value observers with its text, and streaming reads versions 0 to 7 but always writes 7.
 */
#include "controls/containers/GUIWheel.h"

#include "core/utils/ComponentShortcuts.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "controls/text/GUIText.h"
#include "core/GUITimer.h"
#include "core/utils/GUITrace.h"
#include "core/GUIValue.h"
#include "core/GfxWrap.h"
#include "core/utils/SaturatedConversions.h"

#include <cmath>
#include <cstdint>

namespace
{

// Identifies the wheel in the class-ID header written by WriteToStream; the reader takes versions
// from the minimum up to the class version.
const Qe_Int ciWheelClassID = -49; // GUI_WHEEL
const Qe_UInt cuiWheelClassVersion = 7;
const Qe_UInt cuiWheelMinClassVersion = 0;
// Default for both entry colour properties registered in the default constructor.
const Qe_UInt cuiOpaqueBlack = 0xFF000000;

// The release speed counts only when the finger moved within this time before the release, ms.
const Qe_UInt cuiFlingWindow = 99;
// Seconds of the release speed that a fling carries the wheel on.
const Qe_Value cvFlingTime = 0.25f * 0.5f * 2.25f;

using ComponentShortcuts::Resources;
using ComponentShortcuts::Timer;
using SaturatedConversions::SaturatedInt;
using SaturatedConversions::WholeMilliseconds;

// Sends one error line to the component manager's trace, tagged with the class name and the
// caller's __LINE__ turned into a string.
void LogError(const Qe_Char* pcMessage, Qe_Int iLine)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ", pcMessage, "GUIWheel", Qe_String(iLine));
}

} // namespace

const Qe_Char* const CGUIWheel::XMLTAG_GUIWHEEL = "GUIWheel";
// Text of the placeholder entry added when a range yields no entries or the last entry is deleted;
// it is an ordinary entry, so it is shown, sorted and reported as the current value like any
// other.
const Qe_Char* const CGUIWheel::ENTRY_EMPTY_RANGE = "Empty Range";

// ---- NodeInfo ----

CGUIWheel::NodeInfo::NodeInfo() : m_sNodeText(), m_pkGUIText(nullptr) {}

// Creates the entry's own text element at 0,0, parented to the wheel and centred in a box of the
// entry size; the layout later sets its position, font and colour, so DUMMY_FONT holds only until
// the first layout.
CGUIWheel::NodeInfo::NodeInfo(const CGUIObject* pkParent, const Qe_String& kNodeText, const Qe_Value& vXPos,
                              const Qe_Value& vYPos, const Qe_Value& vWidth, const Qe_Value& vHeight)
    : m_sNodeText(kNodeText), m_pkGUIText(new CGUIText(pkParent, kNodeText, vXPos, vYPos, true))
{
    m_pkGUIText->SetAligned(CGUIText::V_CENTERED, CGUIText::H_CENTERED);
    m_pkGUIText->SetTextWidth(vWidth);
    m_pkGUIText->SetTextHeight(vHeight);
    m_pkGUIText->SetFont(DUMMY_FONT);
}

// Starts with no text element, so the assignment below has nothing to delete before it clones.
CGUIWheel::NodeInfo::NodeInfo(const NodeInfo& kOther) : m_sNodeText(), m_pkGUIText(nullptr)
{
    *this = kOther;
}

// Deep copy: each record owns its text element, so the other's element is cloned, not shared, and
// the clone keeps the source's containing object. Returning early on self-assignment keeps the
// delete below from destroying the element that is about to be copied.
CGUIWheel::NodeInfo& CGUIWheel::NodeInfo::operator=(const NodeInfo& kOther)
{
    if (&kOther == this)
    {
        return *this;
    }
    m_sNodeText = kOther.m_sNodeText;
    if (m_pkGUIText != kOther.m_pkGUIText)
    {
        delete m_pkGUIText;
        m_pkGUIText = nullptr;
        if (kOther.m_pkGUIText != nullptr)
        {
            m_pkGUIText = kOther.m_pkGUIText->Clone();
            m_pkGUIText->SetContainingObject(kOther.m_pkGUIText->GetContainingObject());
        }
    }
    return *this;
}

// Deletes the owned text element; since copies clone, no two records delete the same one.
CGUIWheel::NodeInfo::~NodeInfo()
{
    delete m_pkGUIText;
}

// Records are equal when their texts are; find and remove on the list rely on this, which is why
// SearchKey needs no text element.
bool CGUIWheel::NodeInfo::operator==(const NodeInfo& kOther) const
{
    return m_sNodeText == kOther.m_sNodeText;
}

// Ordering for the sort: two numbers compare by value, so "10" > "9"; two texts compare as
// strings; a text is greater than any number, so "abc" > "100" > "-5".
bool CGUIWheel::NodeInfo::operator>(const NodeInfo& kOther) const
{
    Qe_Int iThis = 0;
    Qe_Int iOther = 0;
    const Qe_Bool bThisNumber = m_sNodeText.ToInt(iThis);
    const Qe_Bool bOtherNumber = kOther.m_sNodeText.ToInt(iOther);
    if (bThisNumber && bOtherNumber)
    {
        return iThis > iOther;
    }
    if (!bThisNumber && !bOtherNumber)
    {
        return m_sNodeText > kOther.m_sNodeText;
    }
    // Exactly one is a number: the plain text is the greater.
    return !bThisNumber;
}

// ---- Construction ----

CGUIWheel::CGUIWheel()
    : CGUIObject(), CGUIColorPropertyObserver(), m_kNodes(), m_CurrentNodeSafeIter(m_kNodes.GetBeginSafe()),
      m_CurrentNodeIndex(0), m_vCurrentScrollPosX(0.0f), m_vCurrentScrollPosY(0.0f), m_iAniStartNodeIndex(0),
      m_iAniStartNodeCycle(0), m_vAniStartScrollPos(0.0f), m_iAniTargetNodeIndex(0), m_iAniTargetNodeCycle(0),
      m_vAniTargetScrollPos(0.0f), m_vNodeDefaultWidth(100.0f), m_vNodeDefaultHeight(20.0f), m_bCyclic(true),
      m_bUseRange(true), m_iMinValue(-10), m_iMaxValue(10), m_iStepSize(2), m_iMinDigitNumber(0),
      m_bFillFromBegin(true), m_uiDragTimeStamp(0), m_uiDragStarted(0), m_kDragStart(), m_eBGImage(DUMMY_IMAGE),
      m_eDirection(CGUICommonEnums::OR_HORIZONTAL), m_eEasingTypeCurrent(CGUIEasing::EASE_OUT_EXPO),
      m_eEasingTypeNormal(CGUIEasing::EASE_OUT_EXPO), m_eEasingTypeBack(CGUIEasing::EASE_OUT_EXPO),
      m_vEasingDurationCurrent(1500.0f), m_vEasingDurationNormal(1500.0f), m_vEasingDurationBack(750.0f),
      m_eEntriesFont(DUMMY_FONT), m_eFocussedEntryFont(DUMMY_FONT), m_kFocussedValue("0"), m_vNodeX(0.0f),
      m_vNodeY(0.0f), m_uiNumOfVisibleNodes(0), m_vAdditionalSpace(0.0f), m_kNinePatch(), m_bAnimatedUpdate(false),
      m_bTapScrolling(false)
{
    AddColorProperty(INDEX_COLOR_ENTRY, false, cuiOpaqueBlack, DUMMY_PROPERTY);
    AddColorProperty(INDEX_COLOR_FOCUSSEDENTRY, false, cuiOpaqueBlack, DUMMY_PROPERTY);
    Init();
}

// Builds a default wheel first, so colour properties, entry size and tag are set before the
// geometry below.
CGUIWheel::CGUIWheel(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                     const Qe_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIWheel()
{
    // The object part of the positional form: geometry, ID and parent.
    SetRelXPos(vX);
    SetRelYPos(vY);
    // The base setters, not the wheel's overrides, so no AdjustSize runs on a wheel that has no
    // entries yet.
    CGUIObject::SetWidth(vWidth);
    CGUIObject::SetHeight(vHeight);
    SetID(eID);
    if (pkParent != nullptr)
    {
        SetParent(pkParent);
    }
    InvalidateArea();
}

CGUIWheel::CGUIWheel(const CGUIWheel& kOther) : CGUIWheel()
{
    *this = kOther;
}

// Frees this wheel's fonts and image before their handles are overwritten, copies the settings,
// then requests the copied handles, so the destructor frees handles this wheel itself requested.
// The current entry is looked up by the copied index in this wheel's own list.
CGUIWheel& CGUIWheel::operator=(const CGUIWheel& kOther)
{
    if (&kOther == this)
    {
        return *this;
    }
    ReleaseResources();
    m_vCurrentScrollPosX = kOther.m_vCurrentScrollPosX;
    m_vCurrentScrollPosY = kOther.m_vCurrentScrollPosY;
    m_iAniStartNodeIndex = kOther.m_iAniStartNodeIndex;
    m_iAniStartNodeCycle = kOther.m_iAniStartNodeCycle;
    m_vAniStartScrollPos = kOther.m_vAniStartScrollPos;
    m_iAniTargetNodeIndex = kOther.m_iAniTargetNodeIndex;
    m_iAniTargetNodeCycle = kOther.m_iAniTargetNodeCycle;
    m_vAniTargetScrollPos = kOther.m_vAniTargetScrollPos;
    m_vNodeDefaultWidth = kOther.m_vNodeDefaultWidth;
    m_vNodeDefaultHeight = kOther.m_vNodeDefaultHeight;
    m_bCyclic = kOther.m_bCyclic;
    m_bUseRange = kOther.m_bUseRange;
    m_iMinValue = kOther.m_iMinValue;
    m_iMaxValue = kOther.m_iMaxValue;
    m_iStepSize = kOther.m_iStepSize;
    m_iMinDigitNumber = kOther.m_iMinDigitNumber;
    m_kFillupString = kOther.m_kFillupString;
    m_kPrefixString = kOther.m_kPrefixString;
    m_kPostfixString = kOther.m_kPostfixString;
    m_bFillFromBegin = kOther.m_bFillFromBegin;
    m_uiDragTimeStamp = kOther.m_uiDragTimeStamp;
    m_uiDragStarted = kOther.m_uiDragStarted;
    m_kDragStart = kOther.m_kDragStart;
    m_eBGImage = kOther.m_eBGImage;
    m_eDirection = kOther.m_eDirection;
    m_eEasingTypeCurrent = kOther.m_eEasingTypeCurrent;
    m_eEasingTypeNormal = kOther.m_eEasingTypeNormal;
    m_eEasingTypeBack = kOther.m_eEasingTypeBack;
    m_vEasingDurationCurrent = kOther.m_vEasingDurationCurrent;
    m_vEasingDurationNormal = kOther.m_vEasingDurationNormal;
    m_vEasingDurationBack = kOther.m_vEasingDurationBack;
    m_eEntriesFont = kOther.m_eEntriesFont;
    m_eFocussedEntryFont = kOther.m_eFocussedEntryFont;
    m_kFocussedValue = kOther.m_kFocussedValue;
    m_vNodeX = kOther.m_vNodeX;
    m_vNodeY = kOther.m_vNodeY;
    m_uiNumOfVisibleNodes = kOther.m_uiNumOfVisibleNodes;
    m_vAdditionalSpace = kOther.m_vAdditionalSpace;
    m_kNinePatch = kOther.m_kNinePatch;
    m_bAnimatedUpdate = kOther.m_bAnimatedUpdate;
    SetColorProperty(INDEX_COLOR_ENTRY, kOther.GetColorValue(INDEX_COLOR_ENTRY));
    SetColorProperty(INDEX_COLOR_FOCUSSEDENTRY, kOther.GetColorValue(INDEX_COLOR_FOCUSSEDENTRY));
    m_CurrentNodeIndex = kOther.m_CurrentNodeIndex;
    m_CurrentNodeSafeIter = m_kNodes.GetAtSafe(m_CurrentNodeIndex);
    RequestResources();
    return *this;
}

CGUIWheel::~CGUIWheel()
{
    DeInit();
}

// Shared by all three constructors through delegation: zero nine-patch insets, the default entry
// size through its validating setter, and the XML tag used in streaming.
void CGUIWheel::Init()
{
    m_kNinePatch.Assign(0, 0, 0, 0);
    SetDefaultNodeSize(m_vNodeDefaultWidth, m_vNodeDefaultHeight);
    SetXMLTag(XMLTAG_GUIWHEEL);
}

// Entries first, then the font and image resources the wheel holds.
void CGUIWheel::DeInit()
{
    DeleteAllEntries();
    ReleaseResources();
}

void CGUIWheel::ReleaseResources()
{
    CGUIResourceManager& rkResources = Resources();
    rkResources.FreeFontResource(m_eEntriesFont);
    rkResources.FreeFontResource(m_eFocussedEntryFont);
    rkResources.FreeImageResource(m_eBGImage);
}

void CGUIWheel::RequestResources() const
{
    CGUIResourceManager& rkResources = Resources();
    rkResources.RequestFontResource(m_eEntriesFont);
    rkResources.RequestFontResource(m_eFocussedEntryFont);
    rkResources.RequestImageResource(m_eBGImage);
}

// Every entry is made here, so each gets a text element of the default entry size at the time;
// SetDefaultNodeSize itself does not resize existing entries.
CGUIWheel::NodeInfo CGUIWheel::MakeNode(const Qe_String& kText) const
{
    return NodeInfo(this, kText, 0.0f, 0.0f, m_vNodeDefaultWidth, m_vNodeDefaultHeight);
}

CGUIWheel::NodeInfo CGUIWheel::SearchKey(const Qe_String& kText)
{
    // Records compare by their text only, so a key needs no text element.
    NodeInfo kKey;
    kKey.m_sNodeText = kText;
    return kKey;
}

// The wheel's extent along its scroll axis; the layouts centre the current entry at half of it and
// DoDraw culls against it.
Qe_Value CGUIWheel::GetLength() const
{
    return m_eDirection == CGUICommonEnums::OR_VERTICAL ? GetHeight() : GetWidth();
}

// ---- Settings ----

void CGUIWheel::SetDirection(CGUICommonEnums::Orientation_t eDirection)
{
    m_eDirection = eDirection;
    // The layout adds both offsets: the one of the former axis would shift every entry across the new
    // one.
    m_vCurrentScrollPosX = 0.0f;
    m_vCurrentScrollPosY = 0.0f;
    AdaptWheel();
}

// An unchanged ID returns early, so the font in use is not freed and requested again. AdaptWheel
// then rebuilds: with a range in use that recreates every entry, dropping those added through
// AddEntry.
void CGUIWheel::SetEntriesFont(const FontResource_t& eFontID)
{
    if (eFontID == m_eEntriesFont)
    {
        return;
    }
    Resources().FreeFontResource(m_eEntriesFont);
    m_eEntriesFont = eFontID;
    Resources().RequestFontResource(m_eEntriesFont);
    AdaptWheel();
}

// Same pattern as SetEntriesFont, for the font of the current entry only.
void CGUIWheel::SetFocussedEntryFont(const FontResource_t& eFontID)
{
    if (eFontID == m_eFocussedEntryFont)
    {
        return;
    }
    Resources().FreeFontResource(m_eFocussedEntryFont);
    m_eFocussedEntryFont = eFontID;
    Resources().RequestFontResource(m_eFocussedEntryFont);
    AdaptWheel();
}

// Colours live as properties; ApplyLook reads them during layout, and OnColorPropertyChange
// repaints.
void CGUIWheel::SetEntriesColor(const Qe_UInt& uiEntriesColor)
{
    SetColorProperty(INDEX_COLOR_ENTRY, uiEntriesColor);
}

void CGUIWheel::SetEntriesColor(const GlobalProperty_t& eEntriesColor)
{
    SetColorProperty(INDEX_COLOR_ENTRY, eEntriesColor);
}

void CGUIWheel::SetFocussedEntryColor(const Qe_UInt& uiColor)
{
    SetColorProperty(INDEX_COLOR_FOCUSSEDENTRY, uiColor);
}

void CGUIWheel::SetFocussedEntryColor(const GlobalProperty_t& eColor)
{
    SetColorProperty(INDEX_COLOR_FOCUSSEDENTRY, eColor);
}

// Only a repaint follows, as DoDraw blits the image itself and no entry depends on it.
void CGUIWheel::SetBGImage(const ImageResource_t& eImage)
{
    if (eImage == m_eBGImage)
    {
        return;
    }
    Resources().FreeImageResource(m_eBGImage);
    m_eBGImage = eImage;
    Resources().RequestImageResource(m_eBGImage);
    InvalidateArea();
}

void CGUIWheel::OnColorPropertyChange()
{
    InvalidateArea();
}

// ---- Entries ----

void CGUIWheel::NormalizeEntry(Qe_String& kEntry) const
{
    // Padding happens only with a positive minimum, a non-empty fill-up string and an entry
    // shorter than the minimum; otherwise the entry stays as given, without prefix or postfix.
    if (m_iMinDigitNumber <= 0 || m_kFillupString.IsEmpty() ||
        kEntry.GetLength() >= static_cast<Qe_UInt>(m_iMinDigitNumber))
    {
        return;
    }
    // The fill-up string is prepended once and the result cut to its last m_iMinDigitNumber
    // characters. Example: minimum 3, fill-up "000", entry "7": "0007" is cut to "007", and prefix
    // and postfix then go round it.
    Qe_String kFilled = m_kFillupString + kEntry;
    const Qe_UInt uiKeep = static_cast<Qe_UInt>(m_iMinDigitNumber);
    if (kFilled.GetLength() > uiKeep)
    {
        kFilled = kFilled.SubString(kFilled.GetLength() - uiKeep);
    }
    kEntry = m_kPrefixString + kFilled + m_kPostfixString;
}

void CGUIWheel::SortEntries()
{
    // The list sorts in ascending order; the wheel shows the greatest entry first.
    m_kNodes.Sort(true, nullptr);
    m_kNodes.ReverseOrder();
}

// Rebuilds the list from m_iMinValue to m_iMaxValue in steps of m_iStepSize; a zero step makes no
// numbers, only the placeholder.
void CGUIWheel::CreateNodesFromRange()
{
    DeleteAllEntries();
    if (m_iStepSize != 0)
    {
        // A minimum above the maximum is clamped down to it, leaving a single value.
        if (m_iMinValue > m_iMaxValue)
        {
            m_iMinValue = m_iMaxValue;
        }
        // In 64 bits: the difference of two 32-bit bounds, and the count, can pass 32 bits.
        const int64_t lStep = m_iStepSize;
        // Count is |(max - min) / step| + 1 with truncation. Example: -10 to 10 in steps of 2
        // gives 20 / 2 + 1 = 11 entries, -10, -8, ..., 10.
        int64_t lCount = (static_cast<int64_t>(m_iMaxValue) - static_cast<int64_t>(m_iMinValue)) / lStep;
        lCount = (lCount < 0 ? -lCount : lCount) + 1;
        // Capped at ciMaxRangeEntries; the rest of the range is dropped.
        if (lCount > ciMaxRangeEntries)
        {
            LogError("CGUIWheel::CreateNodesFromRange: the range asks for more than 10000 entries; only the "
                     "first 10000 are made.\n",
                     __LINE__);
            lCount = ciMaxRangeEntries;
        }
        // A negative step counts down from the maximum. Example: 0 to 10 in steps of -3 gives |10
        // / -3| + 1 = 4 values: 10, 7, 4, 1.
        int64_t lValue = lStep > 0 ? m_iMinValue : m_iMaxValue;
        for (int64_t n = 0; n < lCount; ++n)
        {
            Qe_String kText(static_cast<Qe_Int>(lValue));
            // Padded the same way SearchEntry pads its text, so a lookup of "7" finds the entry
            // stored as its padded form.
            NormalizeEntry(kText);
            m_kNodes.Add(MakeNode(kText));
            lValue += lStep;
        }
    }
    if (m_kNodes.IsEmpty())
    {
        m_kNodes.Add(MakeNode(ENTRY_EMPTY_RANGE));
    }
    // Sorted, then the first entry of the list becomes current.
    SortEntries();
    SetCurrentNodeSafeIter(m_kNodes.GetBeginSafe());
}

// Adds one entry and keeps the same text current across the sort, since sorting moves entries and
// so changes the current index.
void CGUIWheel::AddEntry(const Qe_String& kEntry, Qe_Bool bSort)
{
    const NodeInfo kNew = MakeNode(kEntry);
    const Qe_Bool bHadCurrent = m_CurrentNodeSafeIter.IsValid();
    const Qe_String kCurrentText = bHadCurrent ? (*m_CurrentNodeSafeIter).m_sNodeText : Qe_String();
    m_kNodes.Add(kNew);
    if (bSort)
    {
        SortEntries();
    }
    if (bHadCurrent)
    {
        // Found again by text so SetCurrentNodeSafeIter recomputes m_CurrentNodeIndex after the
        // sort; with duplicate texts any equal record may be taken.
        SetCurrentNodeSafeIter(m_kNodes.GetFindSafe(SearchKey(kCurrentText)));
    }
    else
    {
        SetCurrentNodeSafeIter(m_kNodes.GetBeginSafe());
    }
    // Sizing lays the entries out as well.
    AdjustSize();
}

// Removes the entry whose text equals kEntry, then repairs the current entry: its index is
// re-found by text while its iterator stays valid; otherwise the front entry becomes current, with
// the placeholder added if the list ran empty.
void CGUIWheel::DeleteEntry(const Qe_String& kEntry)
{
    const Qe_Bool bHadCurrent = m_CurrentNodeSafeIter.IsValid();
    const Qe_String kCurrentText = bHadCurrent ? (*m_CurrentNodeSafeIter).m_sNodeText : Qe_String();
    m_kNodes.Remove(SearchKey(kEntry));
    if (bHadCurrent && m_CurrentNodeSafeIter.IsValid())
    {
        SetCurrentNodeSafeIter(m_kNodes.GetFindSafe(SearchKey(kCurrentText)));
    }
    else if (bHadCurrent)
    {
        m_CurrentNodeSafeIter = m_kNodes.GetBeginSafe();
        if (m_kNodes.IsEmpty())
        {
            m_kNodes.Add(MakeNode(ENTRY_EMPTY_RANGE));
        }
        const Qe_String kFrontText = (*m_kNodes.GetBegin()).m_sNodeText;
        SetCurrentNodeSafeIter(m_kNodes.GetFindSafe(SearchKey(kFrontText)));
    }
    AdjustNodesRelativePositions();
}

void CGUIWheel::DeleteAllEntries()
{
    m_kNodes.RemoveAll();
}

// Normalises the text as range entries were, then returns its index from the front of the list, or
// -1 when absent.
Qe_Int CGUIWheel::SearchEntry(const Qe_String& kNodeText)
{
    Qe_String kNormalised(kNodeText);
    NormalizeEntry(kNormalised);
    const NodeIter_t kFound = m_kNodes.GetFind(SearchKey(kNormalised));
    if (!kFound.IsValid())
    {
        return -1;
    }
    return static_cast<Qe_Int>(GetNodeIndexFromIter(kFound));
}

// Linear walk from the front. An invalid iterator gives 0, and an iterator not in the list gives
// the entry count, one past the last index.
Qe_UInt CGUIWheel::GetNodeIndexFromIter(const NodeIter_t& kNodeIter) const
{
    if (!kNodeIter.IsValid())
    {
        return 0;
    }
    Qe_UInt uiIndex = 0;
    for (NodeIter_t kIter = m_kNodes.GetBegin(); kIter.IsValid(); ++kIter, ++uiIndex)
    {
        if (kIter.NodeIter_t::operator==(kNodeIter))
        {
            return uiIndex;
        }
    }
    return m_kNodes.GetQuantity();
}

// Steps forward, wrapping from the last entry to the first; an invalid iterator comes back
// unchanged.
CGUIWheel::NodeIter_t CGUIWheel::GetNextNodeCyclic(const NodeIter_t& kIter) const
{
    if (!kIter.IsValid())
    {
        return kIter;
    }
    NodeIter_t kNext(kIter);
    ++kNext;
    return kNext.IsValid() ? kNext : m_kNodes.GetBegin();
}

// Steps back, wrapping from the first entry to the list's end; the cyclic layout uses this to walk
// back past the front.
CGUIWheel::NodeIter_t CGUIWheel::GetPreviousNodeCyclic(const NodeIter_t& kIter) const
{
    if (!kIter.IsValid())
    {
        return kIter;
    }
    NodeIter_t kPrevious(kIter);
    --kPrevious;
    return kPrevious.IsValid() ? kPrevious : m_kNodes.GetEnd();
}

// ---- Current entry ----

void CGUIWheel::SetCurrentNode(Qe_UInt uiNodeIndex)
{
    // Skipped when the index already is current and valid, so observers are not notified for a
    // no-op.
    if (m_CurrentNodeSafeIter.IsValid() && m_CurrentNodeIndex == uiNodeIndex)
    {
        return;
    }
    SetCurrentNodeSafeIter(m_kNodes.GetAtSafe(uiNodeIndex));
}

// Accepts only an iterator that lies in this list, its index found by walking from the front; an
// invalid iterator changes nothing.
void CGUIWheel::SetCurrentNodeSafeIter(const NodeSafeIter_t& kNodeSafeIter)
{
    if (!kNodeSafeIter.IsValid())
    {
        return;
    }
    Qe_UInt uiIndex = 0;
    NodeSafeIter_t kWalk = m_kNodes.GetBeginSafe();
    while (kWalk.IsValid() && kWalk != kNodeSafeIter)
    {
        ++kWalk;
        ++uiIndex;
    }
    // Not in this list: falls back to the first entry without notifying observers.
    if (!kWalk.IsValid())
    {
        m_CurrentNodeIndex = 0;
        m_CurrentNodeSafeIter = m_kNodes.GetBeginSafe();
        return;
    }
    // Observers hear only of a real change, with the new entry's text as a string value.
    if (uiIndex == m_CurrentNodeIndex && kNodeSafeIter == m_CurrentNodeSafeIter)
    {
        return;
    }
    m_CurrentNodeIndex = uiIndex;
    m_CurrentNodeSafeIter = kNodeSafeIter;
    NotifyValueObservers(CGUIValue((*m_CurrentNodeSafeIter).m_sNodeText, CGUIValue::QE_STRING), 0, 0);
}

// Returns a reference, so the fallback for no current entry is a static that outlives the call.
const Qe_String& CGUIWheel::GetCurrentValue() const
{
    static const Qe_String ckEmpty;
    const NodeIter_t kIter = m_kNodes.GetAt(GetCurrentNode());
    return kIter.IsValid() ? (*kIter).m_sNodeText : ckEmpty;
}

// While this wheel is being dragged, incoming values are accepted but ignored, so an outside
// update cannot move the entries from under the finger. Otherwise the text is scrolled to,
// animated or at once per m_bAnimatedUpdate.
Qe_Bool CGUIWheel::SetValue(const CGUIValue& rkValue)
{
    if (CGUIComponentManager::GetInstance().GetEventHandler().GetDraggedObject() == this)
    {
        return true;
    }
    const Qe_String kText = rkValue.ToString();
    if (m_bAnimatedUpdate)
    {
        ScrollToAnimated(kText);
    }
    else
    {
        ScrollTo(kText);
    }
    return true;
}

// ---- Geometry ----

Qe_Value CGUIWheel::GetCurrentScrollPosForCurrentDirection() const
{
    return m_eDirection == CGUICommonEnums::OR_VERTICAL ? m_vCurrentScrollPosY : m_vCurrentScrollPosX;
}

void CGUIWheel::SetCurrentScrollPosForCurrentDirection(Qe_Value vCurrentScrollPos)
{
    if (m_eDirection == CGUICommonEnums::OR_VERTICAL)
    {
        m_vCurrentScrollPosY = vCurrentScrollPos;
    }
    else
    {
        m_vCurrentScrollPosX = vCurrentScrollPos;
    }
}

Qe_Value CGUIWheel::GetDefaultNodeSizeCurrentDirection() const
{
    return m_eDirection == CGUICommonEnums::OR_VERTICAL ? m_vNodeDefaultHeight : m_vNodeDefaultWidth;
}

void CGUIWheel::SetDefaultNodeSize(Qe_Value vWidth, Qe_Value vHeight)
{
    // A non-finite size leaves both sizes as they were.
    if (!std::isfinite(vWidth) || !std::isfinite(vHeight))
    {
        return;
    }
    // A size of 0 or less becomes 1: the size divides every position.
    m_vNodeDefaultWidth = vWidth > 0.0f ? vWidth : 1.0f;
    m_vNodeDefaultHeight = vHeight > 0.0f ? vHeight : 1.0f;
}

// Maps index, cycle and offset to one pixel coordinate; entries count from the far end, so index 0
// takes the highest slot. Example, 5 entries of 20 px, turn 100: index 1, cycle 0, offset 10 gives
// (5 - 1 - 1) * 20 + 10 = 70; cycle -1 gives -30.
Qe_Value CGUIWheel::IndexCycleOffsetToPixel(Qe_Int iIndex, Qe_Int iCycle, Qe_Value vOffset) const
{
    const Qe_Value vSize = GetDefaultNodeSizeCurrentDirection();
    const Qe_Int iCount = static_cast<Qe_Int>(m_kNodes.GetQuantity());
    const Qe_Value vTurn = static_cast<Qe_Value>(iCount) * vSize;
    return vTurn * static_cast<Qe_Value>(iCycle) + static_cast<Qe_Value>(iCount - iIndex - 1) * vSize + vOffset;
}

// Inverse of IndexCycleOffsetToPixel: the cycle is the floor of pixel over turn, the slot the
// floor of the rest over the entry size, and the index counts back from the last slot. Example, 5
// entries of 20 px: -30 gives cycle -1, rest 70, slot 3, offset 10, index 1.
void CGUIWheel::PixelToIndexCycleOffset(Qe_Value vPixel, Qe_Int& riIndex, Qe_Int& riCycle, Qe_Value& rvOffset) const
{
    const Qe_Value vSize = GetDefaultNodeSizeCurrentDirection();
    const Qe_Int iCount = static_cast<Qe_Int>(m_kNodes.GetQuantity());
    const Qe_Value vTurn = static_cast<Qe_Value>(iCount) * vSize;
    if (iCount == 0 || !(vTurn > 0.0f) || !std::isfinite(vPixel))
    {
        // No turn to divide by: no entry, the position as offset.
        riIndex = 0;
        riCycle = 0;
        rvOffset = std::isfinite(vPixel) ? vPixel : 0.0f;
        return;
    }
    Qe_Value vCycle = std::floor(vPixel / vTurn);
    Qe_Value vRest = vPixel - vCycle * vTurn;
    // Rounding may put the rest a hair outside 0 .. T.
    if (vRest < 0.0f)
    {
        vRest += vTurn;
        vCycle -= 1.0f;
    }
    else if (vRest >= vTurn)
    {
        vRest -= vTurn;
        vCycle += 1.0f;
    }
    Qe_Int iSlot = SaturatedInt(std::floor(vRest / vSize));
    // Clamped so a rest that rounding brings up to the turn still names a real entry.
    iSlot = iSlot < 0 ? 0 : (iSlot >= iCount ? iCount - 1 : iSlot);
    riCycle = SaturatedInt(vCycle);
    rvOffset = vRest - static_cast<Qe_Value>(iSlot) * vSize;
    riIndex = iCount - iSlot - 1;
}

// The current entry's pixel plus vOffset, split again into index, cycle and offset; this turns a
// drag or tap distance into a new position.
void CGUIWheel::GetNodeIndexInRelPos(Qe_Value vOffset, Qe_Int& riIndex, Qe_Int& riCycle, Qe_Value& rvScrollPos)
{
    PixelToIndexCycleOffset(IndexCycleOffsetToPixel(static_cast<Qe_Int>(m_CurrentNodeIndex), 0,
                                                    GetCurrentScrollPosForCurrentDirection()) +
                                vOffset,
                            riIndex, riCycle, rvScrollPos);
}

void CGUIWheel::SetWidth(const Qe_Value& vWidth)
{
    CGUIObject::SetWidth(vWidth);
    AdjustSize();
}

void CGUIWheel::SetHeight(const Qe_Value& vHeight)
{
    CGUIObject::SetHeight(vHeight);
    AdjustSize();
}

// Counts how many entries fit along the axis (100 px at 20 px gives 5), used to cap the cyclic
// layout, and sets the step between neighbours to one entry size along the axis and 0 across it;
// then lays the entries out again.
void CGUIWheel::AdjustSize()
{
    const Qe_Value vSize = GetDefaultNodeSizeCurrentDirection();
    const Qe_Int iVisible = SaturatedInt(GetLength() / vSize);
    m_uiNumOfVisibleNodes = iVisible > 0 ? static_cast<Qe_UInt>(iVisible) : 0;
    if (m_eDirection == CGUICommonEnums::OR_VERTICAL)
    {
        m_vNodeX = 0.0f;
        m_vNodeY = vSize;
    }
    else
    {
        m_vNodeX = vSize;
        m_vNodeY = 0.0f;
    }
    AdjustNodesRelativePositions();
}

// ---- Layout ----

void CGUIWheel::ApplyLook(CGUIText* pkText, Qe_Bool bCurrent, const ColorValue_t& kEntry,
                          const ColorValue_t& kFocussed) const
{
    // The current entry takes the focussed font and colour, every other entry the normal ones; a
    // colour property is passed as the property for all four text colours, a fixed colour as its
    // value.
    pkText->SetFont(bCurrent ? m_eFocussedEntryFont : m_eEntriesFont);
    const ColorValue_t& rkColor = bCurrent ? kFocussed : kEntry;
    if (rkColor.eType == CT_PROPERTY)
    {
        const GlobalProperty_t eProperty = static_cast<GlobalProperty_t>(rkColor.iProperty);
        pkText->SetTextColor(eProperty, eProperty, eProperty, eProperty);
    }
    else
    {
        pkText->SetTextColor(rkColor.uiColor, rkColor.uiColor, rkColor.uiColor, rkColor.uiColor);
    }
}

// Adds both axis offsets; SetDirection zeroes them, so the one across the axis stays 0.
void CGUIWheel::PlaceText(CGUIText* pkText, Qe_Value vX, Qe_Value vY) const
{
    pkText->SetRelXPos(m_vCurrentScrollPosX + vX);
    pkText->SetRelYPos(m_vCurrentScrollPosY + vY);
}

void CGUIWheel::AdjustNodesRelativePositions()
{
    if (m_bCyclic)
    {
        AdjustNodesRelativePositionsCyclic();
    }
    else
    {
        AdjustNodesRelativePositionsNotCyclic();
    }
}

// Lays the list out in order from the front, one step per entry, shifted so the current entry's
// box begins at half the length minus one entry size; the resting offset of half an entry then
// centres it. Example: length 100, size 20, current index 2: start -10, current at 30, plus 10
// gives 40 to 60.
void CGUIWheel::AdjustNodesRelativePositionsNotCyclic()
{
    const ColorValue_t kEntry = GetColorProperty(INDEX_COLOR_ENTRY);
    const ColorValue_t kFocussed = GetColorProperty(INDEX_COLOR_FOCUSSEDENTRY);
    const Qe_Value vSize = GetDefaultNodeSizeCurrentDirection();
    // m_vAdditionalSpace shifts the whole list by one entry while an animation runs past an end.
    const Qe_Value vStart = m_vAdditionalSpace - static_cast<Qe_Value>(m_CurrentNodeIndex) * vSize +
                            GetLength() * 0.5f - vSize;
    const Qe_Bool bVertical = m_eDirection == CGUICommonEnums::OR_VERTICAL;
    Qe_Value vX = bVertical ? 0.0f : vStart;
    Qe_Value vY = bVertical ? vStart : 0.0f;
    const NodeIter_t kCurrent(m_CurrentNodeSafeIter);
    for (NodeIter_t kIter = m_kNodes.GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUIText* pkText = (*kIter).m_pkGUIText;
        if (pkText != nullptr)
        {
            PlaceText(pkText, vX, vY);
            ApplyLook(pkText, kIter.NodeIter_t::operator==(kCurrent), kEntry, kFocussed);
        }
        vX += m_vNodeX;
        vY += m_vNodeY;
    }
    InvalidateArea();
}

void CGUIWheel::AdjustNodesRelativePositionsCyclic()
{
    // The cyclic walk starts at the current entry, so there must be one.
    if (!m_CurrentNodeSafeIter.IsValid())
    {
        LogError("CGUIWheel::AdjustNodesRelativePositionsCyclic() No valid current entry!\n", __LINE__);
        return;
    }
    const ColorValue_t kEntry = GetColorProperty(INDEX_COLOR_ENTRY);
    const ColorValue_t kFocussed = GetColorProperty(INDEX_COLOR_FOCUSSEDENTRY);
    const Qe_UInt uiCount = m_kNodes.GetQuantity();
    // Entries placed before the current one: (count + 1) / 2 - 1, so 5 entries give 2 and 6 give
    // 2; capped at half the visible count, so with 3 visible only 1 comes before.
    Qe_UInt uiBefore = uiCount == 0 ? 0 : (uiCount + 1) / 2 - 1;
    if (uiBefore != 0 && uiBefore >= m_uiNumOfVisibleNodes / 2)
    {
        uiBefore = m_uiNumOfVisibleNodes / 2;
    }
    // A positive offset moves the entries forward, opening room before the first one placed; one
    // more entry goes there.
    if (m_vCurrentScrollPosX > 0.0f || m_vCurrentScrollPosY > 0.0f)
    {
        ++uiBefore;
    }
    const Qe_Value vStart = GetLength() * 0.5f - GetDefaultNodeSizeCurrentDirection();
    const Qe_Bool bVertical = m_eDirection == CGUICommonEnums::OR_VERTICAL;
    Qe_Value vX = bVertical ? 0.0f : vStart;
    Qe_Value vY = bVertical ? vStart : 0.0f;
    const NodeIter_t kCurrent(m_CurrentNodeSafeIter);
    NodeIter_t kIter(kCurrent);
    // Walks back from the current entry, moving the start back one step per entry.
    for (Qe_UInt n = 0; n < uiBefore; ++n)
    {
        kIter = GetPreviousNodeCyclic(kIter);
        vX -= m_vNodeX;
        vY -= m_vNodeY;
        if (!kIter.IsValid())
        {
            LogError("CGUIWheel::AdjustNodesRelativePositions Iter OutOfRange!\n", __LINE__);
        }
    }
    // Places each entry exactly once, walking forward with wrap-around; entries that land outside
    // the wheel are skipped by DoDraw.
    for (Qe_UInt n = 0; n < uiCount; ++n)
    {
        if (!kIter.IsValid())
        {
            LogError("CGUIWheel::AdjustNodesRelativePositions Iter OutOfRange!\n", __LINE__);
            InvalidateArea();
            return;
        }
        CGUIText* pkText = (*kIter).m_pkGUIText;
        if (pkText != nullptr)
        {
            PlaceText(pkText, vX, vY);
            ApplyLook(pkText, kIter.NodeIter_t::operator==(kCurrent), kEntry, kFocussed);
        }
        kIter = GetNextNodeCyclic(kIter);
        vX += m_vNodeX;
        vY += m_vNodeY;
    }
    InvalidateArea();
}

// Applies a drag: the delta is added to the current position and split into entry and offset. In a
// non-cyclic list a result past either end (cycle not 0) is dropped, so the wheel stops at its
// first and last entries, though the entries are laid out again either way.
void CGUIWheel::AdjustCurrentScrollPosAndNode(Qe_Value vDragDelta)
{
    Qe_Int iIndex = 0;
    Qe_Int iCycle = 0;
    Qe_Value vOffset = 0.0f;
    GetNodeIndexInRelPos(vDragDelta, iIndex, iCycle, vOffset);
    if (m_bCyclic || iCycle == 0)
    {
        SetCurrentNode(static_cast<Qe_UInt>(iIndex));
        SetCurrentScrollPosForCurrentDirection(vOffset);
    }
    AdjustNodesRelativePositions();
}

// Rebuilds after a setting change: a range recreates the entries, the offset becomes half an
// entry, sizes and layout are refreshed, and the stored focussed value becomes current.
void CGUIWheel::AdaptWheel()
{
    if (m_bUseRange)
    {
        CreateNodesFromRange();
    }
    // The focussed entry rests centred even when it is current already (ScrollTo then changes
    // nothing).
    SetCurrentScrollPosForCurrentDirection(GetDefaultNodeSizeCurrentDirection() * 0.5f);
    AdjustSize();
    ScrollTo(m_kFocussedValue);
}

// ---- Input ----

Qe_Bool CGUIWheel::DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    // The press point and time are the base of the release speed in DoDragEnd.
    m_kDragStart = CGUIPoint(vAbsX, vAbsY);
    m_uiDragStarted = Timer().GetTime();
    m_bTapScrolling = false;
    // A running animation stops where it is; the entries keep that position and a drag continues
    // from it.
    if (Timer().IsAnimating(this))
    {
        StopScrollingAnimation();
    }
    return true;
}

Qe_Bool CGUIWheel::DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value&, const Qe_Value&)
{
    // Every move refreshes the time stamp, so DoDragEnd can tell whether the finger still moved
    // just before the release.
    m_uiDragTimeStamp = Timer().GetTime();
    if (m_kNodes.IsEmpty())
    {
        return true;
    }
    AdjustCurrentScrollPosAndNode(m_eDirection == CGUICommonEnums::OR_VERTICAL ? vDeltaY : vDeltaX);
    return true;
}

Qe_Bool CGUIWheel::DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    if (m_kNodes.IsEmpty())
    {
        return true;
    }
    const Qe_Bool bVertical = m_eDirection == CGUICommonEnums::OR_VERTICAL;
    // The wheel's middle along the axis, in absolute coordinates.
    const Qe_Value vMiddle = bVertical ? GetAbsYPos() + m_vHeightVisible * 0.5f : GetAbsXPos() + m_vWidthVisible * 0.5f;
    Qe_Int iIndex = 0;
    Qe_Int iCycle = 0;
    Qe_Value vOffset = 0.0f;
    // The tap's distance from the middle is used like a drag offset, naming the entry under the
    // tap. Example, 5 entries of 20 px, current index 2 at offset 10 (pixel 50): a tap 40 px
    // before the middle gives 90, slot 4, index 0.
    GetNodeIndexInRelPos(vMiddle - (bVertical ? vAbsY : vAbsX), iIndex, iCycle, vOffset);
    ScrollToAnimated(static_cast<Qe_UInt>(iIndex));
    // Set after ScrollToAnimated, so the drag end that follows the tap leaves the running
    // animation alone.
    m_bTapScrolling = true;
    return true;
}

Qe_Bool CGUIWheel::DoDragEnd(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    // The release of a tap: the tapped entry is on its way to the middle; restarting from here would
    // snap the current entry back instead.
    if (m_bTapScrolling && Timer().IsAnimating(this))
    {
        m_bTapScrolling = false;
        return true;
    }
    m_bTapScrolling = false;
    if (m_kNodes.IsEmpty())
    {
        return true;
    }
    const Qe_Bool bVertical = m_eDirection == CGUICommonEnums::OR_VERTICAL;
    const Qe_UInt uiNow = Timer().GetTime();
    Qe_Value vSpeed = 0.0f;
    const Qe_UInt uiSincePress = uiNow - m_uiDragStarted;
    // Only a release within cuiFlingWindow ms of the last move flings; the speed is the average
    // over the whole drag since the press, in px/s. Example: 200 px in 400 ms gives 500 px/s.
    if (uiNow - m_uiDragTimeStamp <= cuiFlingWindow && uiSincePress != 0)
    {
        const Qe_Value vMoved = bVertical ? vAbsY - m_kDragStart.m_vY : vAbsX - m_kDragStart.m_vX;
        vSpeed = vMoved / static_cast<Qe_Value>(uiSincePress) * 1000.0f;
    }
    // The fling carries on for cvFlingTime, 0.28125 s, so 500 px/s travel about 141 px further.
    const Qe_Value vDistance = vSpeed * cvFlingTime;
    const Qe_Value vScrollPos = GetCurrentScrollPosForCurrentDirection();
    const Qe_Value vSize = GetDefaultNodeSizeCurrentDirection();
    m_iAniStartNodeIndex = static_cast<Qe_Int>(m_CurrentNodeIndex);
    m_iAniStartNodeCycle = 0;
    m_vAniStartScrollPos = vScrollPos;
    PixelToIndexCycleOffset(IndexCycleOffsetToPixel(m_iAniStartNodeIndex, 0, vScrollPos) + vDistance,
                            m_iAniTargetNodeIndex, m_iAniTargetNodeCycle, m_vAniTargetScrollPos);
    // Whatever offset the fling ends on, the target entry rests centred.
    m_vAniTargetScrollPos = vSize * 0.5f;
    m_eEasingTypeCurrent = m_eEasingTypeNormal;
    m_vEasingDurationCurrent = m_vEasingDurationNormal;
    if (!m_bCyclic)
    {
        // Past an end of a non-cyclic list the target clamps to the nearest end with the back
        // easing: beyond the highest slot lies before index 0, below cycle 0 lies after the last
        // index.
        if (m_iAniTargetNodeCycle > 0)
        {
            m_iAniTargetNodeIndex = 0;
            m_eEasingTypeCurrent = m_eEasingTypeBack;
            m_vEasingDurationCurrent = m_vEasingDurationBack;
        }
        else if (m_iAniTargetNodeCycle < 0)
        {
            m_iAniTargetNodeIndex = static_cast<Qe_Int>(m_kNodes.GetQuantity()) - 1;
            m_eEasingTypeCurrent = m_eEasingTypeBack;
            m_vEasingDurationCurrent = m_vEasingDurationBack;
        }
        // A wheel that is still overshooting eases back with the back settings as well.
        if (m_vAdditionalSpace != 0.0f)
        {
            m_eEasingTypeCurrent = m_eEasingTypeBack;
            m_vEasingDurationCurrent = m_vEasingDurationBack;
        }
        // A non-cyclic target always lies in cycle 0.
        m_iAniTargetNodeCycle = 0;
    }
    StartScrollingAnimation();
    return true;
}

// ---- Animation and scrolling ----

void CGUIWheel::StartScrollingAnimation()
{
    // m_uiDragTimeStamp doubles as the animation's start time for DoAnimate. The callback is added
    // only once, so a call while running just restarts the clock on the new start and target.
    m_uiDragTimeStamp = Timer().GetTime();
    if (!Timer().IsAnimating(this))
    {
        Timer().AddAnimationCallback(cuiAnimationInterval, this);
    }
}

void CGUIWheel::StopScrollingAnimation()
{
    Timer().RemoveAnimationCallback(this);
}

void CGUIWheel::DoAnimate(const Qe_Value&)
{
    if (m_kNodes.IsEmpty())
    {
        StopScrollingAnimation();
        return;
    }
    // Unsigned difference, so a timer that wraps round still yields the elapsed time.
    const Qe_UInt uiElapsed = Timer().GetTime() - m_uiDragTimeStamp;
    const Qe_Value vFrom = IndexCycleOffsetToPixel(m_iAniStartNodeIndex, m_iAniStartNodeCycle, m_vAniStartScrollPos);
    const Qe_Value vTo = IndexCycleOffsetToPixel(m_iAniTargetNodeIndex, m_iAniTargetNodeCycle, m_vAniTargetScrollPos);
    CGUIEasing kEasing;
    // Eases from the start pixel to the target pixel over the current duration, given as begin and
    // change.
    const Qe_Value vPosition = kEasing(m_eEasingTypeCurrent, static_cast<Qe_Value>(uiElapsed), vFrom, vTo - vFrom,
                                       m_vEasingDurationCurrent);
    Qe_Int iIndex = 0;
    Qe_Int iCycle = 0;
    Qe_Value vOffset = 0.0f;
    PixelToIndexCycleOffset(vPosition, iIndex, iCycle, vOffset);
    // In range the current entry follows the position; past an end of a non-cyclic list the
    // current entry stays and the list shifts by one entry until the eased position is back in
    // range.
    if (m_bCyclic || iCycle == 0)
    {
        m_vAdditionalSpace = 0.0f;
        SetCurrentNode(static_cast<Qe_UInt>(iIndex));
    }
    else
    {
        const Qe_Value vSize = GetDefaultNodeSizeCurrentDirection();
        m_vAdditionalSpace = iCycle > 0 ? vSize : -vSize;
    }
    SetCurrentScrollPosForCurrentDirection(vOffset);
    AdjustNodesRelativePositions();
    // Stops on the first tick past the duration in whole ms; that tick has already laid the
    // entries out.
    if (uiElapsed > WholeMilliseconds(m_vEasingDurationCurrent))
    {
        StopScrollingAnimation();
    }
}

// Jumps without animation. The current index does nothing; any other index stops a running
// animation, and one past the end changes nothing else.
void CGUIWheel::ScrollTo(Qe_UInt uiNodeIndex)
{
    if (uiNodeIndex == GetCurrentIndex() && m_CurrentNodeSafeIter.IsValid())
    {
        return;
    }
    StopScrollingAnimation();
    if (uiNodeIndex < m_kNodes.GetQuantity())
    {
        SetCurrentNode(uiNodeIndex);
        SetCurrentScrollPosForCurrentDirection(GetDefaultNodeSizeCurrentDirection() * 0.5f);
        AdjustNodesRelativePositions();
    }
}

// Jumps to the entry with this text; a text not in the list keeps the current entry but recentres
// it.
void CGUIWheel::ScrollTo(const Qe_String& kNodeText)
{
    if (m_CurrentNodeSafeIter.IsValid() && kNodeText == GetCurrentValue())
    {
        return;
    }
    StopScrollingAnimation();
    SetCurrentNodeSafeIter(m_kNodes.GetFindSafe(SearchKey(kNodeText)));
    SetCurrentScrollPosForCurrentDirection(GetDefaultNodeSizeCurrentDirection() * 0.5f);
    AdjustNodesRelativePositions();
}

void CGUIWheel::ScrollToAnimated(Qe_UInt uiNodeIndex)
{
    const Qe_UInt uiCount = m_kNodes.GetQuantity();
    if (uiCount == 0 || uiNodeIndex >= uiCount)
    {
        return;
    }
    const Qe_Value vSize = GetDefaultNodeSizeCurrentDirection();
    m_iAniStartNodeIndex = static_cast<Qe_Int>(m_CurrentNodeIndex);
    m_iAniStartNodeCycle = 0;
    m_vAniStartScrollPos = GetCurrentScrollPosForCurrentDirection();
    const Qe_Value vFrom = IndexCycleOffsetToPixel(m_iAniStartNodeIndex, 0, m_vAniStartScrollPos);
    const Qe_Value vTo = IndexCycleOffsetToPixel(static_cast<Qe_Int>(uiNodeIndex), 0, vSize * 0.5f);
    Qe_Value vDelta = vTo - vFrom;
    const Qe_Value vTurn = static_cast<Qe_Value>(uiCount) * vSize;
    // In cyclic mode takes the shorter way round: a distance of more than half a turn goes the
    // other way. Example, 10 entries of 20 px: from index 1 (pixel 170) to index 9 (pixel 10), the
    // delta -160 becomes +40, two entries forward through the wrap.
    if (m_bCyclic && std::fabs(vDelta) > static_cast<Qe_Value>(uiCount) * (vSize * 0.5f))
    {
        vDelta = vDelta > 0.0f ? vDelta - vTurn : vDelta + vTurn;
    }
    PixelToIndexCycleOffset(vFrom + vDelta, m_iAniTargetNodeIndex, m_iAniTargetNodeCycle, m_vAniTargetScrollPos);
    m_eEasingTypeCurrent = m_eEasingTypeNormal;
    m_vEasingDurationCurrent = m_vEasingDurationNormal;
    if (!m_bCyclic)
    {
        m_iAniTargetNodeCycle = 0;
    }
    StartScrollingAnimation();
}

// Returns early when the text already is current; otherwise the found entry's index goes to the
// index form, which rejects an index past the end.
void CGUIWheel::ScrollToAnimated(const Qe_String& kNodeText)
{
    if (m_CurrentNodeSafeIter.IsValid() && kNodeText == GetCurrentValue())
    {
        return;
    }
    ScrollToAnimated(GetNodeIndexFromIter(m_kNodes.GetFind(SearchKey(kNodeText))));
}

// ---- Drawing ----

Qe_Bool CGUIWheel::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // The nine-patch background fills the visible rectangle at the wheel's alpha.
    if (m_eBGImage != DUMMY_IMAGE)
    {
        const Qe_Value vLeft = m_vXPosAbsParent + m_vXPosRelVisible;
        const Qe_Value vTop = m_vYPosAbsParent + m_vYPosRelVisible;
        rkGfx.BlitImgNinePatch(m_eBGImage, CGUIRect(vLeft, vTop, vLeft + m_vWidthVisible, vTop + m_vHeightVisible),
                               m_kNinePatch, m_ubAlpha);
    }
    // Every entry is laid out, but only those that reach into the wheel can show: the others are
    // clipped away whole, so they are not printed at all.
    const Qe_Bool bVertical = m_eDirection == CGUICommonEnums::OR_VERTICAL;
    const Qe_Value vSize = GetDefaultNodeSizeCurrentDirection();
    const Qe_Value vLength = GetLength();
    for (NodeIter_t kIter = m_kNodes.GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUIText* pkText = (*kIter).m_pkGUIText;
        if (pkText == nullptr)
        {
            continue;
        }
        const Qe_Value vPos = bVertical ? pkText->GetRelYPos() : pkText->GetRelXPos();
        // An entry prints when any part of its box lies between 0 and the length on the axis.
        if (vPos + vSize > 0.0f && vPos < vLength)
        {
            pkText->PrintText();
        }
    }
    return false;
}

// ---- Streaming ----

void CGUIWheel::ReadFromStream()
{
    // Released first; should reading fail from here on, the destructor must not free them again.
    ReleaseResources();
    m_eEntriesFont = DUMMY_FONT;
    m_eFocussedEntryFont = DUMMY_FONT;
    m_eBGImage = DUMMY_IMAGE;
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Each later version adds or renames fields, read below in the order WriteToStream writes
    // them.
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiWheelClassVersion, cuiWheelMinClassVersion);
    CGUIObject::ReadFromStream();
    if (uiVersion > 2)
    {
        rkReader.DeleteCommentTag(XMLTAG_GUIWHEEL);
    }
    if (uiVersion >= 1)
    {
        // Resource IDs stay in locals and are assigned only after every read, then requested
        // together.
        const ImageResource_t eBGImage = rkReader.ReadImageID("BackgroundImageID");
        if (uiVersion > 4)
        {
            m_kNinePatch.ReadFromStream();
        }
        // The tag name changed at version 4; the value means the same.
        m_eDirection = static_cast<CGUICommonEnums::Orientation_t>(
            rkReader.ReadUInt(uiVersion > 3 ? "Orientation" : "WheelDirection"));
        m_eEasingTypeNormal = static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingType"));
        // The duration streams as whole milliseconds.
        m_vEasingDurationNormal = static_cast<Qe_Value>(rkReader.ReadInt("EasingDuration"));
        if (uiVersion > 6)
        {
            m_bAnimatedUpdate = rkReader.ReadBool("AnimatedUpdate");
        }
        const FontResource_t eEntriesFont = rkReader.ReadFontID("EntriesFontID");
        // From version 6 a colour may be a property; older files hold a hex value.
        if (uiVersion > 5)
        {
            SetColorProperty(INDEX_COLOR_ENTRY, rkReader.ReadColor("EntriesFontColor"));
        }
        else
        {
            SetColorProperty(INDEX_COLOR_ENTRY, rkReader.ReadHex("EntriesFontColor"));
        }
        const FontResource_t eFocussedFont = rkReader.ReadFontID("FocussedEntryFontID");
        if (uiVersion > 5)
        {
            SetColorProperty(INDEX_COLOR_FOCUSSEDENTRY, rkReader.ReadColor("FocussedEntryFontColor"));
        }
        else
        {
            SetColorProperty(INDEX_COLOR_FOCUSSEDENTRY, rkReader.ReadHex("FocussedEntryFontColor"));
        }
        const Qe_Value vWidth = rkReader.ReadGeometry("EntryWidth");
        const Qe_Value vHeight = rkReader.ReadGeometry("EntryHeight");
        // Through the validating setter: a non-finite size is ignored and 0 or less becomes 1.
        SetDefaultNodeSize(vWidth, vHeight);
        m_kFocussedValue = rkReader.ReadString("FocussedValue");
        m_bCyclic = rkReader.ReadBool("Cyclic");
        m_bUseRange = rkReader.ReadBool("UseRange");
        m_iMinValue = rkReader.ReadInt("MinValue");
        m_iMaxValue = rkReader.ReadInt("MaxValue");
        m_iStepSize = rkReader.ReadInt("StepSize");
        // The padding fields exist from version 2; older files leave the values the wheel already
        // had.
        if (uiVersion > 1)
        {
            m_iMinDigitNumber = rkReader.ReadInt("MinimalNumberOfDigits");
            m_kFillupString = rkReader.ReadString("FillUpString");
            m_kPrefixString = rkReader.ReadString("PrefixString");
            m_kPostfixString = rkReader.ReadString("PostfixString");
            m_bFillFromBegin = rkReader.ReadBool("FillUpFromBeginOfText");
        }
        m_eBGImage = eBGImage;
        m_eEntriesFont = eEntriesFont;
        m_eFocussedEntryFont = eFocussedFont;
        RequestResources();
    }
    if (uiVersion > 2)
    {
        rkReader.DeleteCommentTag("/GUIWheel");
    }
    // Rebuilds the entries from the read settings and makes FocussedValue current; a version 0
    // file changes no wheel setting before this.
    AdaptWheel();
}

void CGUIWheel::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Always writes version 7 with every field, in the order ReadFromStream reads them.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciWheelClassID, cuiWheelClassVersion);
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_GUIWHEEL);
    rkWriter.WriteImageID(m_eBGImage, "BackgroundImageID");
    m_kNinePatch.WriteToStream();
    rkWriter.WriteUInt(static_cast<Qe_UInt>(m_eDirection), "Orientation");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eEasingTypeNormal), "EasingType");
    // Saturated to the integer the reader expects.
    rkWriter.WriteInt(SaturatedInt(m_vEasingDurationNormal), "EasingDuration");
    rkWriter.WriteBool(m_bAnimatedUpdate, "AnimatedUpdate");
    rkWriter.WriteFontID(m_eEntriesFont, "EntriesFontID");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_ENTRY), "EntriesFontColor");
    rkWriter.WriteFontID(m_eFocussedEntryFont, "FocussedEntryFontID");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_FOCUSSEDENTRY), "FocussedEntryFontColor");
    // Written as floats and read back as geometry.
    rkWriter.WriteFloat(m_vNodeDefaultWidth, "EntryWidth");
    rkWriter.WriteFloat(m_vNodeDefaultHeight, "EntryHeight");
    rkWriter.WriteString(m_kFocussedValue, "FocussedValue");
    rkWriter.WriteBool(m_bCyclic, "Cyclic");
    rkWriter.WriteBool(m_bUseRange, "UseRange");
    rkWriter.WriteInt(m_iMinValue, "MinValue");
    rkWriter.WriteInt(m_iMaxValue, "MaxValue");
    rkWriter.WriteInt(m_iStepSize, "StepSize");
    rkWriter.WriteInt(m_iMinDigitNumber, "MinimalNumberOfDigits");
    rkWriter.WriteString(m_kFillupString, "FillUpString");
    rkWriter.WriteString(m_kPrefixString, "PrefixString");
    rkWriter.WriteString(m_kPostfixString, "PostfixString");
    rkWriter.WriteBool(m_bFillFromBegin, "FillUpFromBeginOfText");
    rkWriter.WriteCommentTag("/GUIWheel");
    WriteStreamingFooter(bWriteClassID);
}

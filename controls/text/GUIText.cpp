/*
 * Holds one piece of GUI text, either a literal string or a localisation text ID, together with
 * four state colours, a font, alignment, rotation and a box placed relative to a parent object.
 * Setters only mark m_bAdaptText; AdaptText, run by the size, position and print methods, measures
 * through the shared graphics wrapper and fills m_kListStringsExtended with lines. Lines are
 * broken at spaces, at soft hyphen marks ("\-") or cut with an ellipsis. Right-to-left text,
 * converted by ArabicUTFConverter while the BiDi helper is active, is fitted from the end of the
 * string. PrintText then sets colour and clip and draws each line where alignment and rotation put
 * it.
 */
#include "controls/text/GUIText.h"

#include "controls/text/ArabicUTFConverter.h"
#include "core/platform/FntWrap.h"
#include "controls/text/GUIBiDiHelper.h"
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "streaming/GUILocalisationHandler.h"
#include "core/GUIObject.h"
#include "streaming/GUIProperties.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/utils/GUITrace.h"
#include "core/GfxWrap.h"
#include "base/Qe_TArray.h"
#include "base/Qe_TList_Iterators.h"

#include <cfloat>
#include <cmath>

// Tag names shared by the streaming reader and writer; the tags read in ReadAttributesFromStream
// and ReadTextFromStream must match those written in WriteToStream for a stream to read back.
const Qe_Char* const CGUIText::XMLTAG_TEXTTYPEID = "TextTypeID";
const Qe_Char* const CGUIText::XMLTAG_TEXTID = "TextID";
const Qe_Char* const CGUIText::XMLTAG_TEXT_COLOR_PROPERTY_FLAGS = "ColorPropertyFlags";
const Qe_Char* const CGUIText::XMLTAG_TEXT_COLOR_STANDARD = "TextColorStandard";
const Qe_Char* const CGUIText::XMLTAG_TEXT_COLOR_HIGHLIGHTED = "TextColorHighlighted";
const Qe_Char* const CGUIText::XMLTAG_TEXT_COLOR_GRAYEDOUT = "TextColorGrayedOut";
const Qe_Char* const CGUIText::XMLTAG_TEXT_COLOR_PRESSED = "TextColorPressed";

// A backslash followed by a minus marks a soft hyphen position; a mark whose backslash is itself
// preceded by a backslash is treated as escaped and stays in the text.
const Qe_String CGUIText::ms_ckHyphenationMark("\\-");
// Hyphen and ellipsis strings added to a line broken at a soft hyphen or cut short; they are
// measured each time they are used, so their width always follows the current font.
Qe_String CGUIText::ms_kHyphen;
Qe_String CGUIText::ms_kEllipsis;
const Qe_String CGUIText::ms_ckSingleSpace(" ");
// Shared empty values returned where there is no text or no line, so GetText never hands back a
// null pointer for a literal text.
const Qe_String CGUIText::ms_ckEmptyString;
const CGUIText::ExtendedString_t CGUIText::ms_ckEmptyExtendedString;

namespace
{
// The all-ones text ID marks a literal string rather than a localised one; WriteToStream writes it
// for literal texts and ReadTextFromStream tests for it.
const TextResource_t ceLiteralTextID = static_cast<TextResource_t>(-1);
// Type ID written into the streaming header of this class.
const Qe_Int ciStandardTextTypeID = -2;
// Version written by WriteToStream and oldest version ReadAttributesFromStream accepts; the reader
// branches on versions 4, 5, 6 and 7.
const Qe_UInt cuiTextClassVersion = 7;
const Qe_UInt cuiOldestTextClassVersion = 2;
const Qe_UTF16 cwcSpace = ' ';
const Qe_UTF16 cwcLineFeed = '\n';
const Qe_UTF16 cwcBackslash = '\\';
const Qe_UTF16 cwcMinus = '-';

// Each accessor looks the component manager singleton up again on every call, so nothing is held
// across calls.
CGfxWrap& Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

CGUILocalisationHandler& Localisation()
{
    return CGUIComponentManager::GetInstance().GetLocalisationHandler();
}

CGUIProperties& Properties()
{
    return CGUIComponentManager::GetInstance().GetProperties();
}

CGUITrace& Trace()
{
    return CGUIComponentManager::GetInstance().GetTrace();
}

// Index of the last space at or before uiFrom; NOT_FOUND when there is none.
Qe_UInt LastSpaceAtOrBefore(const Qe_String& kStr, Qe_UInt uiFrom)
{
    const Qe_UTF16* pwc = kStr.GetInternalUTF16();
    const Qe_UInt uiLength = kStr.GetLength();
    if (uiLength == 0)
    {
        return Qe_String::NOT_FOUND;
    }
    // A start past the end is clamped to the last unit: for "ab c" and uiFrom 10 the search begins
    // at index 3 and returns 2.
    Qe_UInt i = uiFrom < uiLength ? uiFrom : uiLength - 1;
    for (;;)
    {
        if (pwc[i] == cwcSpace)
        {
            return i;
        }
        // Checked after the test of the current unit so the unsigned index stops at zero instead
        // of wrapping below it.
        if (i == 0)
        {
            return Qe_String::NOT_FOUND;
        }
        --i;
    }
}

// Index of the first space at or after uiFrom; NOT_FOUND when there is none.
Qe_UInt FirstSpaceFrom(const Qe_String& kStr, Qe_UInt uiFrom)
{
    const Qe_UTF16* pwc = kStr.GetInternalUTF16();
    const Qe_UInt uiLength = kStr.GetLength();
    // A start at or past the end returns NOT_FOUND without reading the buffer.
    for (Qe_UInt i = uiFrom; i < uiLength; ++i)
    {
        if (pwc[i] == cwcSpace)
        {
            return i;
        }
    }
    return Qe_String::NOT_FOUND;
}

// The string without its soft-hyphen marks (marks preceded by a backslash stay).
Qe_String WithoutHyphenationMarks(const Qe_String& kStr)
{
    // Escaped marks stay: "ab\-cd" becomes "abcd", while in "a\\-b" the backslash at index 2 has a
    // backslash before it, so the string is returned unchanged.
    const Qe_UTF16* pwc = kStr.GetInternalUTF16();
    const Qe_UInt uiLength = kStr.GetLength();
    Qe_String kResult;
    Qe_UInt uiStart = 0;
    // A mark needs two units, so the scan stops one unit before the end.
    for (Qe_UInt i = 0; i + 1 < uiLength; ++i)
    {
        if (pwc[i] == cwcBackslash && pwc[i + 1] == cwcMinus && (i == 0 || pwc[i - 1] != cwcBackslash))
        {
            if (i > uiStart)
            {
                kResult += Qe_String(pwc + uiStart, i - uiStart);
            }
            uiStart = i + 2;
            // Skips the minus of the mark just removed so it is not copied into the next piece.
            ++i;
        }
    }
    // No mark was removed, so the input is returned as it is and no copy is built.
    if (uiStart == 0)
    {
        return kStr;
    }
    if (uiStart < uiLength)
    {
        kResult += Qe_String(pwc + uiStart, uiLength - uiStart);
    }
    return kResult;
}

// The first uiCount units of the string (all of them for a larger count).
Qe_String Head(const Qe_String& kStr, Qe_UInt uiCount)
{
    // A count of zero gives the empty string; a count at or over the length gives the whole
    // string.
    if (uiCount == 0)
    {
        return Qe_String();
    }
    if (uiCount >= kStr.GetLength())
    {
        return kStr;
    }
    return Qe_String(kStr.GetInternalUTF16(), uiCount);
}

// The units from uiStart to the end.
Qe_String Tail(const Qe_String& kStr, Qe_UInt uiStart)
{
    // A start at or past the end gives the empty string; a start of zero gives the whole string.
    const Qe_UInt uiLength = kStr.GetLength();
    if (uiStart >= uiLength)
    {
        return Qe_String();
    }
    if (uiStart == 0)
    {
        return kStr;
    }
    return Qe_String(kStr.GetInternalUTF16() + uiStart, uiLength - uiStart);
}

// Start positions are rounded up to the next whole value before being returned.
Qe_Value Ceil(Qe_Value vValue)
{
    return std::ceil(vValue);
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Construction

CGUIText::CGUIText(const CGUIObject* pkParentObject, const Qe_String& kText, const Qe_Value& vXPos,
                   const Qe_Value& vYPos, const Qe_Bool& bSingleLine)
    : m_pkText(new Qe_String(kText)), m_eTextID(ceLiteralTextID)
{
    // The literal string is copied into a string owned by this text, and the ID is set to the
    // literal marker.
    Init(pkParentObject, vXPos, vYPos, bSingleLine);
}

// A null pointer gives an empty literal text instead of failing.
CGUIText::CGUIText(const CGUIObject* pkParentObject, const Qe_String* pkText, const Qe_Value& vXPos,
                   const Qe_Value& vYPos, const Qe_Bool& bSingleLine)
    : m_pkText(new Qe_String(pkText != nullptr ? *pkText : Qe_String())), m_eTextID(ceLiteralTextID)
{
    Init(pkParentObject, vXPos, vYPos, bSingleLine);
}

// The localised text is not copied here; GetText reads it from the localisation handler until a
// local copy exists.
CGUIText::CGUIText(const CGUIObject* pkParentObject, const TextResource_t& eTextID, const Qe_Value& vXPos,
                   const Qe_Value& vYPos, const Qe_Bool& bSingleLine)
    : m_pkText(nullptr), m_eTextID(eTextID)
{
    // An ID the handler does not know is logged and replaced by DUMMY_TEXT, which PrintText never
    // draws.
    if (!Localisation().IsValidID(eTextID))
    {
        Trace().Log("ERROR: ",
                    Qe_String("CGUIText::CGUIText: The text ID ") + Qe_String(static_cast<Qe_Int>(eTextID)) +
                        " is out of range. Using DUMMY_TEXT instead.\n",
                    "GUIText", Qe_String(static_cast<Qe_Int>(131)));
        m_eTextID = DUMMY_TEXT;
    }
    // Registered as observer so OnNotification reloads the text; the destructor removes the
    // registration for ID texts.
    SubscribeToLocalisation();
    Init(pkParentObject, vXPos, vYPos, bSingleLine);
}

// Every member is first set to a neutral value, then operator= copies the settings.
// m_bFontRequested starts false so the FreeFont in operator= gives nothing back before its
// RequestFont.
CGUIText::CGUIText(const CGUIText& kOther)
    : CGUIColorPropertyObserver(), CGUIStreamableObject(), m_vLineHeight(0.0f), m_vTextHeight(0.0f),
      m_vTextWidth(0.0f), m_bSingleLine(true), m_bAdaptText(true), m_pkText(nullptr), m_vLineSpacing(1.0f),
      m_bTextIDLocalCopy(false), m_vRequiredOrgTextWidth(0.0f), m_vRequiredOrgTextHeight(0.0f),
      m_bTextIsBiDi(false), m_pkParentObject(nullptr), m_vRelXPos(0.0f), m_vRelYPos(0.0f),
      m_eTextAlignmentProperty(GUI_PROP_DEFAULT_TEXT_ALIGNMENT), m_eHorAligned(H_LEFT), m_eVerAligned(V_TOP),
      m_vXAdjustment(0.0f), m_vYAdjustment(0.0f), m_bUseEllipsis(true), m_eFont(DUMMY_FONT), m_fFontSpacing(0.0f),
      m_bTextCut(false), m_eTextID(ceLiteralTextID), m_eRotation(CGUICommonEnums::RO_0),
      m_vRequiredTextWidth(0.0f), m_vRequiredTextHeight(0.0f), m_bAutoSize(false), m_bFontRequested(false)
{
    // The text kind is matched before assignment: an ID copy is made an ID text already
    // subscribed, so SetTextID in operator= only changes the ID and does not subscribe again; a
    // literal copy gets an owned string for SetTextString to overwrite.
    if (kOther.IsTextID())
    {
        m_eTextID = DUMMY_TEXT;
        SubscribeToLocalisation();
    }
    else
    {
        m_pkText = new Qe_String();
    }
    // The colour slots must exist before operator= removes and replaces them; the loop relies on
    // the four colour indices being consecutive from standard to pressed.
    for (Qe_UInt i = INDEX_COLOR_STANDARD; i <= INDEX_COLOR_PRESSED; ++i)
    {
        AddColorProperty(i, false, 0, DUMMY_PROPERTY);
    }
    *this = kOther;
}

// Shared by the three value constructors: resets all layout state, takes font, font spacing and
// text colour from global properties and sizes the box from the parent.
void CGUIText::Init(const CGUIObject* pkParentObject, const Qe_Value& vXPos, const Qe_Value& vYPos,
                    const Qe_Bool& bSingleLine)
{
    SetXMLTag("StandardText");
    m_fFontSpacing = 0.0f;
    m_pkParentObject = pkParentObject;
    m_vXAdjustment = 0.0f;
    m_vYAdjustment = 0.0f;
    m_vRequiredOrgTextWidth = 0.0f;
    m_vRequiredOrgTextHeight = 0.0f;
    m_vRequiredTextWidth = 0.0f;
    m_vRequiredTextHeight = 0.0f;
    m_vLineHeight = 0.0f;
    m_bFontRequested = false;

    CGUIProperties& rkProperties = Properties();
    // The default font comes from a global property read as an integer font ID.
    m_eFont = static_cast<FontResource_t>(rkProperties.GetGlobalProperty(GUI_PROP_DEFAULT_FONT).ToInt());
    // Slots are created with DUMMY_PROPERTY first and then all four get the global default text
    // colour.
    for (Qe_UInt i = INDEX_COLOR_STANDARD; i <= INDEX_COLOR_PRESSED; ++i)
    {
        AddColorProperty(i, false, 0, DUMMY_PROPERTY);
    }
    m_eTextAlignmentProperty = GUI_PROP_DEFAULT_TEXT_ALIGNMENT;
    const Qe_UInt uiColor = rkProperties.GetGlobalColorProperty(GUI_PROP_DEFAULT_TEXT_COLOR);
    for (Qe_UInt i = INDEX_COLOR_STANDARD; i <= INDEX_COLOR_PRESSED; ++i)
    {
        SetColorProperty(i, uiColor);
    }
    m_fFontSpacing = rkProperties.GetGlobalProperty(GUI_PROP_DEFAULT_FONT_SPACING).ToFloat();
    m_bSingleLine = bSingleLine;
    m_bTextIDLocalCopy = false;
    m_vRelXPos = vXPos;
    m_vRelYPos = vYPos;
    m_bTextCut = false;
    m_bTextIsBiDi = false;
    m_bUseEllipsis = true;

    // With a parent the box reaches from the relative position to the parent's right and bottom
    // edges: a 200 by 50 parent with the text at (10, 5) gives a 190 by 45 box. Only then is the
    // font requested, so FreeFont gives back only what this text took.
    if (m_pkParentObject != nullptr)
    {
        m_vTextWidth = m_pkParentObject->GetWidth() - m_vRelXPos;
        m_vTextHeight = m_pkParentObject->GetHeight() - m_vRelYPos;
        RequestFont();
    }
    else
    {
        m_vTextWidth = 0.0f;
        m_vTextHeight = 0.0f;
    }
    m_eVerAligned = V_TOP;
    m_eHorAligned = H_LEFT;
    m_bAdaptText = true;
    m_vLineSpacing = 1.0f;
    m_bAutoSize = false;
    m_eRotation = CGUICommonEnums::RO_0;
}

// Copies every setting but not the parent, the hyphen positions or the laid-out lines; setting the
// text at the end marks the copy for a new layout.
CGUIText& CGUIText::operator=(const CGUIText& kOther)
{
    if (this == &kOther)
    {
        return *this;
    }
    // The target is detached from any parent, so PrintText draws nothing until it has one again.
    m_pkParentObject = nullptr;
    // Each slot is re-added holding its current value before it is removed, so the remove in the
    // next loop always finds a slot.
    for (Qe_UInt i = INDEX_COLOR_STANDARD; i <= INDEX_COLOR_PRESSED; ++i)
    {
        AddColorProperty(i, false, GetColorValue(i), DUMMY_PROPERTY);
    }
    // The source's colour property is taken per slot, so a slot bound to a global property stays
    // bound in the copy.
    for (Qe_UInt i = INDEX_COLOR_STANDARD; i <= INDEX_COLOR_PRESSED; ++i)
    {
        RemoveColorProperty(i);
        SetColorProperty(i, kOther.GetColorProperty(i));
    }
    m_vLineHeight = kOther.m_vLineHeight;
    m_vTextWidth = kOther.m_vTextWidth;
    m_vTextHeight = kOther.m_vTextHeight;
    m_bSingleLine = kOther.m_bSingleLine;
    m_bAdaptText = kOther.m_bAdaptText;
    m_vLineSpacing = kOther.m_vLineSpacing;
    m_vRequiredOrgTextWidth = kOther.m_vRequiredOrgTextWidth;
    m_vRequiredOrgTextHeight = kOther.m_vRequiredOrgTextHeight;
    m_bTextIsBiDi = kOther.m_bTextIsBiDi;
    m_vRelXPos = kOther.m_vRelXPos;
    m_vRelYPos = kOther.m_vRelYPos;
    m_eTextAlignmentProperty = kOther.m_eTextAlignmentProperty;
    m_eHorAligned = kOther.m_eHorAligned;
    m_eVerAligned = kOther.m_eVerAligned;
    m_vXAdjustment = kOther.m_vXAdjustment;
    m_vYAdjustment = kOther.m_vYAdjustment;
    m_bUseEllipsis = kOther.m_bUseEllipsis;
    // The old font request is given back before the font changes, and a new request is made for
    // the copied font even without a parent.
    FreeFont();
    m_eFont = kOther.m_eFont;
    RequestFont();
    m_fFontSpacing = kOther.m_fFontSpacing;
    m_bTextCut = kOther.m_bTextCut;
    m_vRequiredTextWidth = kOther.m_vRequiredTextWidth;
    m_vRequiredTextHeight = kOther.m_vRequiredTextHeight;
    m_bAutoSize = kOther.m_bAutoSize;
    m_eRotation = kOther.m_eRotation;
    SetXMLTag(kOther.GetXMLTag());
    // The text is set last because SetTextID and SetTextString recompute m_bTextIsBiDi and reset
    // the layout flag.
    if (kOther.IsTextID())
    {
        SetTextID(kOther.m_eTextID);
    }
    else if (kOther.m_bTextIsBiDi)
    {
        // Already converted for display: converting it again would reorder it back.
        const Qe_Bool bActive = CGUIBiDiHelper::IsActive();
        // With the helper off, SetTextString stores the string as it is and m_bTextIsBiDi keeps
        // the copied value true; the earlier activity is restored afterwards.
        CGUIBiDiHelper::SetActive(false);
        SetTextString(*kOther.GetText());
        CGUIBiDiHelper::SetActive(bActive);
    }
    else
    {
        SetTextString(*kOther.GetText());
    }
    return *this;
}

// Returns a heap copy made by the copy constructor; the caller owns it.
CGUIText* CGUIText::Clone() const
{
    return new CGUIText(*this);
}

// Unsubscribes only ID texts, the only ones registered; m_pkText may hold either a literal or a
// local copy of localised text and is owned in both cases.
CGUIText::~CGUIText()
{
    if (IsTextID())
    {
        UnsubscribeFromLocalisation();
    }
    delete m_pkText;
    m_pkText = nullptr;
    m_pkParentObject = nullptr;
    m_kListStringsExtended.RemoveAll();
    // Gives the font back only if this text requested it.
    FreeFont();
}

// Each call that changes m_eFont (SetFont, operator=, ReadAttributesFromStream) calls FreeFont
// first, so the request given back matches the font requested.
void CGUIText::RequestFont() const
{
    CGUIComponentManager::GetInstance().GetResourceManager().RequestFontResource(m_eFont);
    m_bFontRequested = true;
}

void CGUIText::FreeFont() const
{
    // Only a request this text made is given back: a text built without a containing object holds none.
    if (m_bFontRequested)
    {
        CGUIComponentManager::GetInstance().GetResourceManager().FreeFontResource(m_eFont);
        m_bFontRequested = false;
    }
}

// The handler calls OnNotification on every observer it holds.
void CGUIText::SubscribeToLocalisation()
{
    Localisation().AddObserver(this);
}

// Checked first so a text destroyed while the manager has no localisation handler skips the
// removal instead of asking for a handler.
void CGUIText::UnsubscribeFromLocalisation()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasLocalisationHandler())
    {
        rkRegistry.GetLocalisationHandler().RemoveObserver(this);
    }
}

// ---------------------------------------------------------------------------------------------------
// Content

void CGUIText::SetTextID(const TextResource_t& eTextID)
{
    // An invalid ID is logged; only the literal marker is replaced by DUMMY_TEXT, any other
    // invalid ID is kept as given.
    TextResource_t eID = eTextID;
    if (!Localisation().IsValidID(eID))
    {
        Trace().Log("WARNING: ",
                    Qe_String("CGUIText::SetTextID: Text ID ") + Qe_String(static_cast<Qe_Int>(eID)) +
                        " is not a valid ID. \n",
                    "", "");
        if (eID == ceLiteralTextID)
        {
            eID = DUMMY_TEXT;
        }
    }
    // Switching from a literal text frees its string, subscribes to localisation and drops the
    // hyphen positions found in the old string.
    if (!IsTextID())
    {
        delete m_pkText;
        m_pkText = nullptr;
        m_eTextID = eID;
        SubscribeToLocalisation();
        m_kHyphens.RemoveAll();
        m_bAdaptText = true;
    }
    else if (eID != m_eTextID)
    {
        // A different ID drops any local copy of the old ID's text so GetText reads the new text
        // from the handler. The same ID changes nothing here, but the conversion below still runs.
        delete m_pkText;
        m_pkText = nullptr;
        m_bTextIDLocalCopy = false;
        m_eTextID = eID;
        m_kHyphens.RemoveAll();
        m_bAdaptText = true;
    }

    // ConvertArabic sets m_bTextIsBiDi through its reference argument. Only text found to be
    // right-to-left is stored as a converted local copy, which GetText then returns instead of the
    // handler's string.
    if (m_eTextID != DUMMY_TEXT && CGUIBiDiHelper::IsActive())
    {
        const Qe_String kConverted = ArabicUTFConverter::ConvertArabic(*Localisation().GetText(m_eTextID), m_bTextIsBiDi);
        if (m_bTextIsBiDi)
        {
            delete m_pkText;
            m_pkText = new Qe_String(kConverted);
            m_bTextIDLocalCopy = true;
        }
    }
}

void CGUIText::SetTextString(const Qe_String& kText)
{
    // Turning an ID text into a literal clears the ID and the local-copy flag and stops
    // localisation updates; a local copy left in m_pkText is overwritten below.
    if (IsTextID())
    {
        m_eTextID = ceLiteralTextID;
        m_bTextIDLocalCopy = false;
        UnsubscribeFromLocalisation();
    }
    // While the BiDi helper is active the string is stored converted and m_bTextIsBiDi is
    // recomputed; otherwise the flag keeps its previous value.
    const Qe_String kStored = CGUIBiDiHelper::IsActive() ? ArabicUTFConverter::ConvertArabic(kText, m_bTextIsBiDi) : kText;
    if (m_pkText == nullptr)
    {
        m_pkText = new Qe_String(kStored);
    }
    else
    {
        *m_pkText = kStored;
    }
    // Positions of soft hyphens belong to the string they were found in.
    m_kHyphens.RemoveAll();
    m_bAdaptText = true;
}

// A null pointer is ignored and the text stays as it was.
void CGUIText::SetTextString(const Qe_String* pkText)
{
    if (pkText != nullptr)
    {
        SetTextString(*pkText);
    }
}

// An ID text without a local copy is read from the handler on every call, so a changed translation
// shows without a copy being refreshed.
const Qe_String* CGUIText::GetText() const
{
    if (IsTextID() && !m_bTextIDLocalCopy)
    {
        return Localisation().GetText(m_eTextID);
    }
    return m_pkText != nullptr ? m_pkText : &ms_ckEmptyString;
}

// Gives an ID text its own copy in m_pkText, which AdaptText can strip of soft hyphen marks
// without touching the handler's string. Returns false for a literal text, which already owns its
// string, and true when a copy exists afterwards.
Qe_Bool CGUIText::CreateLocalTextCopy()
{
    if (!IsTextID())
    {
        return false;
    }
    if (!m_bTextIDLocalCopy)
    {
        const Qe_String kCopy(*Localisation().GetText(m_eTextID));
        delete m_pkText;
        m_pkText = new Qe_String(kCopy);
        m_bTextIDLocalCopy = true;
    }
    return true;
}

// Called for changed colour properties, localisation changes and the alignment property. The
// parent's area is invalidated so the change is redrawn.
void CGUIText::OnNotification()
{
    CGUIColorPropertyObserver::OnNotification();
    if (IsTextID())
    {
        // Setting DUMMY_TEXT and then the previous ID forces the changed-ID branch of SetTextID:
        // the local copy and hyphen positions are dropped, a layout is flagged and a right-to-left
        // text is converted again from the new translation.
        const TextResource_t ePrevious = m_eTextID;
        SetTextID(DUMMY_TEXT);
        SetTextID(ePrevious);
    }
    if (m_eTextAlignmentProperty != DUMMY_PROPERTY)
    {
        m_bAdaptText = true;
    }
    if (m_pkParentObject != nullptr)
    {
        const_cast<CGUIObject*>(m_pkParentObject)->InvalidateArea();
    }
}

// ---------------------------------------------------------------------------------------------------
// Colours, font, alignment, geometry

void CGUIText::SetTextColor(const Qe_UInt& uiStandard, const Qe_UInt& uiHighlighted, const Qe_UInt& uiGrayedOut,
                            const Qe_UInt& uiPressed)
{
    // Fixed colour values, one per parent state; PreparePrint chooses among them.
    SetTextColorStandard(uiStandard);
    SetTextColorHighlighted(uiHighlighted);
    SetTextColorGrayedOut(uiGrayedOut);
    SetTextColorPressed(uiPressed);
}

// Binds each state colour to a global property instead of a fixed value.
void CGUIText::SetTextColor(const GlobalProperty_t& eStandard, const GlobalProperty_t& eHighlighted,
                            const GlobalProperty_t& eGrayedOut, const GlobalProperty_t& ePressed)
{
    SetTextColorStandard(eStandard);
    SetTextColorHighlighted(eHighlighted);
    SetTextColorGrayedOut(eGrayedOut);
    SetTextColorPressed(ePressed);
}

// Each setter writes one of the four colour slots of the observer base.
void CGUIText::SetTextColorStandard(const Qe_UInt& uiColor)
{
    SetColorProperty(INDEX_COLOR_STANDARD, uiColor);
}
void CGUIText::SetTextColorStandard(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_COLOR_STANDARD, eProperty);
}
void CGUIText::SetTextColorHighlighted(const Qe_UInt& uiColor)
{
    SetColorProperty(INDEX_COLOR_HIGHLIGHTED, uiColor);
}
void CGUIText::SetTextColorHighlighted(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_COLOR_HIGHLIGHTED, eProperty);
}
void CGUIText::SetTextColorGrayedOut(const Qe_UInt& uiColor)
{
    SetColorProperty(INDEX_COLOR_GRAYEDOUT, uiColor);
}
void CGUIText::SetTextColorGrayedOut(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_COLOR_GRAYEDOUT, eProperty);
}
void CGUIText::SetTextColorPressed(const Qe_UInt& uiColor)
{
    SetColorProperty(INDEX_COLOR_PRESSED, uiColor);
}
void CGUIText::SetTextColorPressed(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_COLOR_PRESSED, eProperty);
}

// Returns the current colour value of each slot, whether fixed or taken from a property.
void CGUIText::GetTextColor(Qe_UInt& ruiStandard, Qe_UInt& ruiHighlighted, Qe_UInt& ruiGrayedOut,
                            Qe_UInt& ruiPressed) const
{
    ruiStandard = GetTextColorStandard();
    ruiHighlighted = GetTextColorHighlighted();
    ruiGrayedOut = GetTextColorGrayedOut();
    ruiPressed = GetTextColorPressed();
}

// Returns the property ID held in each slot, cast to GlobalProperty_t.
void CGUIText::GetTextColor(GlobalProperty_t& reStandard, GlobalProperty_t& reHighlighted,
                            GlobalProperty_t& reGrayedOut, GlobalProperty_t& rePressed) const
{
    reStandard = static_cast<GlobalProperty_t>(GetColorProperty(INDEX_COLOR_STANDARD).iProperty);
    reHighlighted = static_cast<GlobalProperty_t>(GetColorProperty(INDEX_COLOR_HIGHLIGHTED).iProperty);
    reGrayedOut = static_cast<GlobalProperty_t>(GetColorProperty(INDEX_COLOR_GRAYEDOUT).iProperty);
    rePressed = static_cast<GlobalProperty_t>(GetColorProperty(INDEX_COLOR_PRESSED).iProperty);
}

// The same font returns early so the font request count is unchanged; otherwise the old request is
// given back before the new one is made.
void CGUIText::SetFont(const FontResource_t& eFont)
{
    if (eFont == m_eFont)
    {
        return;
    }
    FreeFont();
    m_eFont = eFont;
    RequestFont();
    m_bAdaptText = true;
}

// The size comes from the resource manager for the current font ID.
Qe_UInt CGUIText::GetFontSize() const
{
    return CGUIComponentManager::GetInstance().GetResourceManager().GetFontSize(m_eFont);
}

// NaN and infinite values are rejected by the isfinite check, since NaN also compares unequal to
// the current value.
void CGUIText::SetFontSpacing(const Qe_Float& fSpacing)
{
    if (fSpacing != m_fFontSpacing && std::isfinite(fSpacing))
    {
        m_fFontSpacing = fSpacing;
        m_bAdaptText = true;
    }
}

// Horizontal alignment affects only print positions, so no layout is flagged. When an alignment
// property is set, choosing H_PROPERTY subscribes to it and any other alignment unsubscribes.
void CGUIText::SetAlignedHorizontal(const HorAligned_t& eAlignment)
{
    m_eHorAligned = eAlignment;
    if (m_eTextAlignmentProperty == DUMMY_PROPERTY)
    {
        return;
    }
    if (eAlignment == H_PROPERTY)
    {
        Properties().AddObserver(m_eTextAlignmentProperty, this);
    }
    else
    {
        Properties().RemoveObserver(m_eTextAlignmentProperty, this);
    }
}

void CGUIText::SetAligned(const VerAligned_t& eVertical, const HorAligned_t& eHorizontal)
{
    SetAlignedHorizontal(eHorizontal);
    SetAlignedVertical(eVertical);
}

// Moves the subscription from the old property to the new one and forces H_PROPERTY so
// GetEffectiveHorAlignment reads the property. DUMMY_PROPERTY only unsubscribes; H_PROPERTY then
// positions like H_LEFT.
void CGUIText::SetTextAlignmentProperty(const GlobalProperty_t& eProperty)
{
    if (eProperty == m_eTextAlignmentProperty)
    {
        return;
    }
    if (m_eTextAlignmentProperty != DUMMY_PROPERTY)
    {
        Properties().RemoveObserver(m_eTextAlignmentProperty, this);
    }
    m_eTextAlignmentProperty = eProperty;
    if (m_eTextAlignmentProperty != DUMMY_PROPERTY)
    {
        Properties().AddObserver(m_eTextAlignmentProperty, this);
    }
    m_eHorAligned = H_PROPERTY;
}

// With auto size the argument is ignored and the width is taken from the parent again, flagging a
// layout even when unchanged. Otherwise only finite, changed widths are stored.
void CGUIText::SetTextWidth(const Qe_Value& vWidth)
{
    if (m_bAutoSize)
    {
        if (m_pkParentObject != nullptr)
        {
            m_vTextWidth = m_pkParentObject->GetWidth() - m_vRelXPos;
            m_bAdaptText = true;
        }
    }
    else if (vWidth != m_vTextWidth && std::isfinite(vWidth))
    {
        m_vTextWidth = vWidth;
        m_bAdaptText = true;
    }
}

// Same rule as SetTextWidth; a fixed height change flags a layout only for multi-line text.
void CGUIText::SetTextHeight(const Qe_Value& vHeight)
{
    if (m_bAutoSize)
    {
        if (m_pkParentObject != nullptr)
        {
            m_vTextHeight = m_pkParentObject->GetHeight() - m_vRelYPos;
            m_bAdaptText = true;
        }
    }
    else if (vHeight != m_vTextHeight && std::isfinite(vHeight))
    {
        m_vTextHeight = vHeight;
        if (!m_bSingleLine)
        {
            m_bAdaptText = true;
        }
    }
}

// Each component is passed on only when it differs from the current value, so an unchanged
// rectangle flags no layout.
void CGUIText::SetRelRect(const CGUIRect& kRect)
{
    if (kRect.GetX1() != m_vRelXPos)
    {
        SetRelXPos(kRect.GetX1());
    }
    if (kRect.GetY1() != m_vRelYPos)
    {
        SetRelYPos(kRect.GetY1());
    }
    if (kRect.GetWidth() != m_vTextWidth)
    {
        SetTextWidth(kRect.GetWidth());
    }
    if (kRect.GetHeight() != m_vTextHeight)
    {
        SetTextHeight(kRect.GetHeight());
    }
}

// Switching to multi-line drops an ID text's local copy, which single-line layout may have
// stripped of hyphen marks, so GetText returns the handler's string again.
void CGUIText::SetTextSingleLine(const Qe_Bool& bSingleLine)
{
    if (bSingleLine == m_bSingleLine)
    {
        return;
    }
    if (!bSingleLine && m_bTextIDLocalCopy)
    {
        delete m_pkText;
        m_pkText = nullptr;
        m_bTextIDLocalCopy = false;
    }
    m_bSingleLine = bSingleLine;
    m_bAdaptText = true;
}

// Line spacing scales the line height; non-finite and unchanged values are ignored.
void CGUIText::SetLineSpacing(Qe_Value vLineSpacing)
{
    if (vLineSpacing != m_vLineSpacing && std::isfinite(vLineSpacing))
    {
        m_vLineSpacing = vLineSpacing;
        m_bAdaptText = true;
    }
}

// Auto size makes AdaptText take the box size from the parent at each layout.
void CGUIText::SetAutoSize(const Qe_Bool& bAutoSize)
{
    if (bAutoSize != m_bAutoSize)
    {
        m_bAutoSize = bAutoSize;
        m_bAdaptText = true;
    }
}

// Rotation changes which box side is the line length, so a layout is flagged.
void CGUIText::SetRotation(CGUICommonEnums::Rotation_t eRotation)
{
    if (eRotation != m_eRotation)
    {
        m_eRotation = eRotation;
        m_bAdaptText = true;
    }
}

// ---------------------------------------------------------------------------------------------------
// Streaming

void CGUIText::ReadColor(Qe_UInt uiVersion, Qe_Int iFlags, Qe_Int iFlag, const Qe_Char* pcTag, Qe_UInt uiSlot)
{
    // From version 5 each colour is a full colour record. In version 4 a colour is a property ID
    // when its bit is set in the flags word, else a hex value; versions 2 and 3 always hold hex.
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    if (uiVersion >= 5)
    {
        SetColorProperty(uiSlot, rkReader.ReadColor(pcTag));
    }
    else if (uiVersion == 4 && (iFlags & iFlag) != 0)
    {
        SetColorProperty(uiSlot, static_cast<GlobalProperty_t>(rkReader.ReadInt(pcTag)));
    }
    else
    {
        SetColorProperty(uiSlot, rkReader.ReadHex(pcTag));
    }
}

// Attributes must be read before the text, in the order WriteToStream writes them.
void CGUIText::ReadFromStream()
{
    ReadAttributesFromStream();
    ReadTextFromStream();
}

void CGUIText::ReadAttributesFromStream()
{
    // ReadStreamingHeader returns the stream's version, which picks the fields read below.
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiTextClassVersion, cuiOldestTextClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_vXAdjustment = 0.0f;
    m_vYAdjustment = 0.0f;

    Qe_Int iFlags = 0;
    // Only version 4 streams carry the flags word that marks which colours are property IDs.
    if (uiVersion == 4)
    {
        iFlags = rkReader.ReadInt(XMLTAG_TEXT_COLOR_PROPERTY_FLAGS);
    }
    ReadColor(uiVersion, iFlags, TEXT_COLOR_STANDARD_IS_PROPERTY, XMLTAG_TEXT_COLOR_STANDARD, INDEX_COLOR_STANDARD);
    ReadColor(uiVersion, iFlags, TEXT_COLOR_HIGHLIGHTED_IS_PROPERTY, XMLTAG_TEXT_COLOR_HIGHLIGHTED,
              INDEX_COLOR_HIGHLIGHTED);
    ReadColor(uiVersion, iFlags, TEXT_COLOR_GRAYED_OUT_IS_PROPERTY, XMLTAG_TEXT_COLOR_GRAYEDOUT,
              INDEX_COLOR_GRAYEDOUT);
    ReadColor(uiVersion, iFlags, TEXT_COLOR_PRESSED_IS_PROPERTY, XMLTAG_TEXT_COLOR_PRESSED, INDEX_COLOR_PRESSED);

    // A text read a second time gives back the request on its earlier font.
    FreeFont();
    // The font is assigned directly and requested once at the end, after the FreeFont above.
    m_eFont = rkReader.ReadFontID("TextFontID");
    m_fFontSpacing = rkReader.ReadFloat("TextFontSpacing");
    // Older streams have no line spacing and keep the current value; SetLineSpacing rejects
    // non-finite values and flags a layout.
    if (uiVersion >= 4)
    {
        SetLineSpacing(rkReader.ReadFloat("LineSpacing"));
    }
    m_bSingleLine = rkReader.ReadBool("SingleLine");
    m_eVerAligned = static_cast<VerAligned_t>(rkReader.ReadInt("VerticalAlignment"));
    m_eHorAligned = static_cast<HorAligned_t>(rkReader.ReadInt("HorizontalAlignment"));
    m_vRelXPos = rkReader.ReadGeometry("TextXPos");
    m_vRelYPos = rkReader.ReadGeometry("TextYPos");
    m_vTextWidth = rkReader.ReadGeometry("TextWidth");
    m_vTextHeight = rkReader.ReadGeometry("TextHeight");
    // AutoSize exists from version 6 and Rotation from version 7; older streams get no auto size
    // and no rotation.
    m_bAutoSize = uiVersion >= 6 ? rkReader.ReadBool("AutoSize") : false;
    m_eRotation = uiVersion >= 7 ? static_cast<CGUICommonEnums::Rotation_t>(rkReader.ReadUInt("Rotation"))
                                 : CGUICommonEnums::RO_0;
    RequestFont();
}

// A literal string is stored with any soft hyphen marks still in it; layout removes them later.
void CGUIText::ReadTextFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const TextResource_t eTextID = rkReader.ReadTextID(XMLTAG_TEXTID);
    if (eTextID == ceLiteralTextID)
    {
        SetTextString(rkReader.ReadString("Text"));
    }
    else if (Localisation().IsValidID(eTextID))
    {
        SetTextID(eTextID);
    }
    else
    {
        Trace().Log("ERROR: ",
                    Qe_String("CGUIText::ReadFromStream: Encountered invalid text ID ") +
                        Qe_String(static_cast<Qe_Int>(eTextID)) + ".\n",
                    "GUIText", Qe_String(static_cast<Qe_Int>(2130)));
        SetTextID(DUMMY_TEXT);
    }
    m_bAdaptText = true;
}

// Always writes the current version with every field, in the order ReadAttributesFromStream reads
// them.
void CGUIText::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_TEXTTYPEID, ciStandardTextTypeID, cuiTextClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_STANDARD), XMLTAG_TEXT_COLOR_STANDARD);
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_HIGHLIGHTED), XMLTAG_TEXT_COLOR_HIGHLIGHTED);
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_GRAYEDOUT), XMLTAG_TEXT_COLOR_GRAYEDOUT);
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_PRESSED), XMLTAG_TEXT_COLOR_PRESSED);
    rkWriter.WriteFontID(m_eFont, "TextFontID");
    rkWriter.WriteFloat(m_fFontSpacing, "TextFontSpacing");
    rkWriter.WriteFloat(m_vLineSpacing, "LineSpacing");
    rkWriter.WriteBool(m_bSingleLine, "SingleLine");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eVerAligned), "VerticalAlignment");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eHorAligned), "HorizontalAlignment");
    rkWriter.WriteFloat(m_vRelXPos, "TextXPos");
    rkWriter.WriteFloat(m_vRelYPos, "TextYPos");
    rkWriter.WriteFloat(m_vTextWidth, "TextWidth");
    rkWriter.WriteFloat(m_vTextHeight, "TextHeight");
    rkWriter.WriteBool(m_bAutoSize, "AutoSize");
    rkWriter.WriteUInt(static_cast<Qe_UInt>(m_eRotation), "Rotation");
    // ID texts write only their ID, never a local copy; literal texts write the literal marker
    // followed by the string.
    rkWriter.WriteTextID(IsTextID() ? m_eTextID : ceLiteralTextID, XMLTAG_TEXTID);
    if (!IsTextID())
    {
        Qe_String kText;
        // Marks stripped during single-line layout are put back at their recorded positions, so
        // reading the text again gives the same soft hyphens.
        RestoreHyphenationMarks(kText);
        rkWriter.WriteString(kText, "Text");
    }
    WriteStreamingFooter(bWriteClassID);
}

// ---------------------------------------------------------------------------------------------------
// Layout

void CGUIText::SetFontState() const
{
    // The graphics wrapper holds one font state shared by all texts, so every measurement and
    // every draw sets font, spacing and rotation first; PrintText puts the rotation back to RO_0
    // afterwards.
    CGfxWrap& rkGfx = Gfx();
    rkGfx.SetFont(m_eFont);
    rkGfx.SetFontSpacing(m_fFontSpacing);
    CGUIComponentManager::GetInstance().GetFntWrap().SetRotation(m_eRotation);
}

// At 90 and 270 degrees the lines run along the box height: a 200 by 40 box rotated 90 gives lines
// up to 40 long, with 200 available across the lines.
Qe_Value CGUIText::GetAvailableLineLength() const
{
    return (m_eRotation == CGUICommonEnums::RO_90 || m_eRotation == CGUICommonEnums::RO_270) ? m_vTextHeight
                                                                                               : m_vTextWidth;
}

Qe_Value CGUIText::GetAvailableHeight() const
{
    return (m_eRotation == CGUICommonEnums::RO_90 || m_eRotation == CGUICommonEnums::RO_270) ? m_vTextWidth
                                                                                               : m_vTextHeight;
}

// The only place layout happens, and only when a setter or query flagged it; the flag is cleared
// before the work.
void CGUIText::AdaptText()
{
    if (!m_bAdaptText)
    {
        return;
    }
    m_bAdaptText = false;
    // With auto size the box is taken from the parent at each layout.
    if (m_bAutoSize && m_pkParentObject != nullptr)
    {
        m_vTextWidth = m_pkParentObject->GetWidth() - m_vRelXPos;
        m_vTextHeight = m_pkParentObject->GetHeight() - m_vRelYPos;
    }
    m_bTextCut = false;
    // Hyphen positions are collected again only when the text still has marks; a text already
    // stripped keeps the positions found before until the text is replaced.
    const Qe_Bool bMarks = ContainsHyphenationMarks(*GetText());
    if (bMarks)
    {
        m_kHyphens.RemoveAll();
    }
    SetFontState();
    m_kListStringsExtended.RemoveAll();
    CGfxWrap& rkGfx = Gfx();

    if (m_bSingleLine)
    {
        // For one line the marks are stripped from the owned string itself, after an ID text has
        // been given a local copy.
        if (bMarks)
        {
            CreateLocalTextCopy();
            if (m_pkText != nullptr)
            {
                CollectHyphenationMarks(*m_pkText, 0);
            }
        }
        const Qe_String kText(*GetText());
        rkGfx.RequiredSpace(&kText, m_vRequiredOrgTextWidth, m_vRequiredOrgTextHeight);
        // Line height is the text height times the line spacing: a 30 high text with spacing 1.5
        // gives 45.
        m_vLineHeight = m_vRequiredOrgTextHeight * m_vLineSpacing;
        // An empty text measures zero high, so the height of a single space is used to keep a
        // usable line height.
        if (m_vLineHeight == 0.0f)
        {
            Qe_Value vSpaceWidth = 0.0f;
            rkGfx.RequiredSpace(&ms_ckSingleSpace, vSpaceWidth, m_vLineHeight);
        }
        // Only an overlong line is put into the list; a text that fits leaves the list empty and
        // PrintText draws GetText() directly.
        if (m_vRequiredOrgTextWidth > GetAvailableLineLength())
        {
            const ExtendedString_t kLine = FitStringWithEllipsis(kText, false);
            m_kListStringsExtended.AddAtEnd(kLine);
            m_vRequiredTextWidth = kLine.m_vWidth;
            m_vRequiredTextHeight = kLine.m_vHeight;
        }
        else
        {
            m_vRequiredTextWidth = m_vRequiredOrgTextWidth;
            m_vRequiredTextHeight = m_vRequiredOrgTextHeight;
        }
        return;
    }

    // Multi-line height is based on a space's height, not on any line's measured height.
    Qe_Value vSpaceWidth = 0.0f;
    Qe_Value vSpaceHeight = 0.0f;
    rkGfx.RequiredSpace(&ms_ckSingleSpace, vSpaceWidth, vSpaceHeight);
    m_vLineHeight = m_vLineSpacing * vSpaceHeight;

    // Paragraphs: every line feed ends one; empty ones stay.
    const Qe_String& rkText = *GetText();
    const Qe_UTF16* pwc = rkText.GetInternalUTF16();
    const Qe_UInt uiLength = rkText.GetLength();
    Qe_UInt uiOffset = 0;
    Qe_UInt uiStart = 0;
    // The loop runs to the length itself to close the last paragraph: "a\n\nb" gives "a", "" and
    // "b", and a trailing line feed gives a final empty paragraph.
    for (Qe_UInt i = 0; i <= uiLength; ++i)
    {
        if (i == uiLength || pwc[i] == cwcLineFeed)
        {
            Qe_String kParagraph = i > uiStart ? Qe_String(pwc + uiStart, i - uiStart) : Qe_String();
            // Marks are stripped only from the paragraph copy; the stored text keeps them, so each
            // layout finds them again. The offset counts units without line feeds and without
            // marks.
            if (bMarks)
            {
                CollectHyphenationMarks(kParagraph, uiOffset);
            }
            uiOffset += kParagraph.GetLength();
            m_kListStringsExtended.AddAtEnd(ExtendedString_t(kParagraph, 0.0f, 0.0f));
            uiStart = i + 1;
        }
    }

    CreateStringList();

    // The required width is that of the widest line.
    Qe_Value vWidth = 0.0f;
    for (Qe_TIterator<ExtendedString_t> kIt = m_kListStringsExtended.GetBegin(); kIt.IsValid();
         ++kIt)
    {
        if ((*kIt).m_vWidth > vWidth)
        {
            vWidth = (*kIt).m_vWidth;
        }
    }
    const Qe_UInt uiLines = m_kListStringsExtended.GetQuantity();
    m_vRequiredTextWidth = vWidth;
    // The first line counts one space height, each further line one line height: space height 20
    // and spacing 1.5 give 20 + 2 × 30 = 80 for three lines.
    m_vRequiredTextHeight = uiLines > 1 ? vSpaceHeight + m_vLineHeight * static_cast<Qe_Value>(uiLines - 1)
                                        : vSpaceHeight;
}

void CGUIText::CreateStringList()
{
    // The height is the box side across the lines, which depends on rotation.
    Qe_Value vRemaining = GetAvailableHeight();
    // Less than two lines of room, for example 50 high with 30 high lines, keeps only the first
    // paragraph as one line, shortened with an ellipsis if it is too long.
    if (vRemaining < 2.0f * m_vLineHeight)
    {
        // An empty paragraph list is logged and thrown as CGUIException.
        if (m_kListStringsExtended.IsEmpty())
        {
            Trace().Log("ERROR: ", "CGUIText::CreateStringList: No strings in list.\n", "GUIText",
                        Qe_String(static_cast<Qe_Int>(1575)));
            throw CGUIException();
        }
        const Qe_String kFirst = (*m_kListStringsExtended.GetBegin()).m_kStrText;
        const Qe_Bool bMore = m_kListStringsExtended.GetQuantity() > 1;
        const ExtendedString_t kLine = FitStringWithEllipsis(kFirst, false);
        m_kListStringsExtended.RemoveAll();
        m_kListStringsExtended.AddAtEnd(kLine);
        // Dropping the other paragraphs marks the text as cut.
        if (bMore)
        {
            m_bTextCut = true;
        }
        return;
    }

    // The paragraphs become lines; the list is rebuilt in order.
    ExtendedStringList_t kParagraphs;
    // The paragraphs move to a local list because the member list is rebuilt to hold lines.
    for (Qe_TIterator<ExtendedString_t> kIt = m_kListStringsExtended.GetBegin(); kIt.IsValid();
         ++kIt)
    {
        kParagraphs.AddAtEnd(*kIt);
    }
    m_kListStringsExtended.RemoveAll();

    Qe_UInt uiOffset = 0;
    Qe_UInt uiParagraph = 0;
    const Qe_UInt uiParagraphs = kParagraphs.GetQuantity();
    // Paragraphs are placed while at least one line height of room is left.
    for (Qe_TIterator<ExtendedString_t> kIt = kParagraphs.GetBegin(); kIt.IsValid() && vRemaining >= m_vLineHeight; ++kIt, ++uiParagraph)
    {
        const Qe_Bool bMoreParagraphs = uiParagraph + 1 < uiParagraphs;
        Qe_String kRest = (*kIt).m_kStrText;
        Qe_Bool bInserted = false;
        do
        {
            // Room is taken for the line before it is fitted. With 100 of height and 30 high lines
            // the room left is 70, 40 and then 10, so the third line is the last one.
            vRemaining -= m_vLineHeight;
            ExtendedString_t kLine;
            Qe_String kNewRest;
            // No room for another line, so this line is shortened with an ellipsis, which is
            // forced when more paragraphs follow.
            if (m_vLineHeight > vRemaining)
            {
                kLine = FitStringWithEllipsis(kRest, bMoreParagraphs);
            }
            else
            {
                FitString(kLine, kRest, kNewRest, uiOffset);
                // FitString placed nothing, so this paragraph stops here and the loop does not run
                // forever.
                if (kNewRest == kRest)
                {
                    break;
                }
            }
            kRest = kNewRest;
            // Empty lines are not added here; an empty paragraph is added whole below.
            if (!kLine.m_kStrText.IsEmpty())
            {
                m_kListStringsExtended.AddAtEnd(kLine);
                bInserted = true;
            }
        } while (vRemaining >= m_vLineHeight && !kRest.IsEmpty());

        // Out of room: the paragraphs after this one are dropped, and any text left over marks the
        // text as cut.
        if (vRemaining < m_vLineHeight)
        {
            if (!kRest.IsEmpty() || bMoreParagraphs)
            {
                m_bTextCut = true;
            }
            return;
        }
        if (!bInserted)
        {
            // An empty paragraph is an empty line; one of which nothing fits is drawn whole.
            m_kListStringsExtended.AddAtEnd(*kIt);
        }
        else if (!kRest.IsEmpty())
        {
            // Part of the paragraph fitted and the rest could not be placed.
            m_bTextCut = true;
        }
    }
}

void CGUIText::FitString(ExtendedString_t& rkResultStrData, const Qe_String& rkStrToAnalyse, Qe_String& rkRestStr,
                         Qe_UInt& ruiOffset)
{
    // An empty input gives an empty line and an empty rest without measuring.
    if (rkStrToAnalyse.IsEmpty())
    {
        rkResultStrData = ms_ckEmptyExtendedString;
        rkRestStr.Empty();
        return;
    }
    // Right-to-left text takes its line from the end of the string.
    if (m_bTextIsBiDi)
    {
        FitStringRightToLeft(rkResultStrData, rkStrToAnalyse, rkRestStr, ruiOffset);
        return;
    }
    SetFontState();
    CGfxWrap& rkGfx = Gfx();
    const Qe_Value vLineLength = GetAvailableLineLength();
    Qe_Value vWidth = 0.0f;
    Qe_Value vHeight = 0.0f;
    const Qe_UInt uiLength = rkStrToAnalyse.GetLength();
    Qe_UInt uiFit = 0;
    Qe_Bool bCounted = false;

    // A long paragraph is not measured whole for every line: a beginning of a few lines' worth (no
    // character is narrower than a quarter of the line height) that is already wider than the line
    // shows that the whole string is too, and the fitting count is halved out on that beginning. When
    // the beginning fits, the whole string is measured as usual.
    if (m_vLineHeight > 0.0f)
    {
        // Compared as a float first: a line length of FLT_MAX (a rotated text measured for its
        // height) or below 0 has no place in an unsigned count, and needs no probe either.
        const Qe_Value vProbeLines = vLineLength * 4.0f / m_vLineHeight;
        if (vProbeLines >= 0.0f && vProbeLines + 8.0f < static_cast<Qe_Value>(uiLength))
        {
            // Example: line length 200 and line height 20 allow at most 40 units per line, so the
            // probe is 48 units and is used only on longer paragraphs.
            const Qe_UInt uiProbe = static_cast<Qe_UInt>(vProbeLines) + 8;
            const Qe_String kProbe = Head(rkStrToAnalyse, uiProbe);
            rkGfx.RequiredSpace(&kProbe, vWidth, vHeight);
            if (vWidth > vLineLength)
            {
                // A count found on a prefix also holds for the whole string, since the units
                // before the cut are the same.
                rkGfx.FittingNumChars(&kProbe, vLineLength, uiFit, false);
                bCounted = true;
            }
        }
    }
    if (!bCounted)
    {
        rkGfx.RequiredSpace(&rkStrToAnalyse, vWidth, vHeight);
        // The whole paragraph fits: it becomes one line, the rest is empty and the offset moves
        // past all of it.
        if (vWidth <= vLineLength)
        {
            rkResultStrData = ExtendedString_t(rkStrToAnalyse, vWidth, vHeight);
            rkRestStr.Empty();
            ruiOffset += uiLength;
            return;
        }
        rkGfx.FittingNumChars(&rkStrToAnalyse, vLineLength, uiFit, false);
    }

    // A space within the fitting part or right behind it breaks the line; one at position 0 does not.
    Qe_UInt uiBreak = LastSpaceAtOrBefore(rkStrToAnalyse, uiFit);
    // A space at index 0 would make a line of that space alone, so it does not count as a break.
    // Example: "hello world" with seven units fitting breaks at index 5, giving the line "hello ",
    // the rest "world" and an offset advanced by 6.
    if (uiBreak == 0)
    {
        uiBreak = Qe_String::NOT_FOUND;
    }
    if (uiBreak != Qe_String::NOT_FOUND)
    {
        const Qe_String kLine = Head(rkStrToAnalyse, uiBreak + 1);
        rkRestStr = Tail(rkStrToAnalyse, uiBreak + 1);
        ruiOffset += uiBreak + 1;
        rkGfx.RequiredSpace(&kLine, vWidth, vHeight);
        rkResultStrData = ExtendedString_t(kLine, vWidth, vHeight);
        return;
    }

    Qe_String kLine;
    Qe_UInt uiTaken = 0;
    // Hyphenation is tried only when positions were recorded. The word runs up to the next space
    // and is passed with an empty first part, so a return of zero means no hyphenated head fits.
    if (!m_kHyphens.IsEmpty())
    {
        // A leading space is skipped so the word found is not empty.
        Qe_UInt uiNextSpace = FirstSpaceFrom(rkStrToAnalyse, rkStrToAnalyse.GetInternalUTF16()[0] == cwcSpace ? 1 : 0);
        if (uiNextSpace == Qe_String::NOT_FOUND)
        {
            uiNextSpace = uiLength;
        }
        Qe_String kWord = Head(rkStrToAnalyse, uiNextSpace);
        Qe_String kHyphenated;
        const Qe_UInt uiHyphen = FitStringWithHyphen(ms_ckEmptyString, kWord, ruiOffset, kHyphenated);
        if (uiHyphen > 0)
        {
            kLine = kHyphenated;
            uiTaken = uiHyphen;
        }
    }
    if (uiTaken == 0)
    {
        // A word longer than the line is cut where it stops fitting.
        kLine = Head(rkStrToAnalyse, uiFit);
        uiTaken = uiFit;
    }
    // When nothing fits and no hyphen helps, nothing is taken; the rest then equals the input,
    // which CreateStringList takes as the signal to stop.
    rkRestStr = Tail(rkStrToAnalyse, uiTaken);
    ruiOffset += uiTaken;
    rkGfx.RequiredSpace(&kLine, vWidth, vHeight);
    rkResultStrData = ExtendedString_t(kLine, vWidth, vHeight);
}

void CGUIText::FitStringRightToLeft(ExtendedString_t& rkResultStrData, const Qe_String& rkStrToAnalyse,
                                    Qe_String& rkRestStr, Qe_UInt& ruiOffset)
{
    // Mirror of FitString: FittingNumChars with true gives the index where the tail that fits
    // begins.
    SetFontState();
    CGfxWrap& rkGfx = Gfx();
    const Qe_Value vLineLength = GetAvailableLineLength();
    const Qe_UInt uiLength = rkStrToAnalyse.GetLength();
    Qe_Value vWidth = 0.0f;
    Qe_Value vHeight = 0.0f;
    rkGfx.RequiredSpace(&rkStrToAnalyse, vWidth, vHeight);
    if (vWidth <= vLineLength)
    {
        rkResultStrData = ExtendedString_t(rkStrToAnalyse, vWidth, vHeight);
        rkRestStr.Empty();
        ruiOffset += uiLength;
        return;
    }
    Qe_UInt uiTailStart = 0;
    rkGfx.FittingNumChars(&rkStrToAnalyse, vLineLength, uiTailStart, true);

    // The line begins at the first space at or after the tail start. Example: "abc def ghi" with
    // the tail fitting from index 5 breaks at 7, giving the line " ghi", the rest "abc def" and an
    // offset advanced by 4.
    Qe_UInt uiBreak = FirstSpaceFrom(rkStrToAnalyse, uiTailStart);
    // A space only in the last unit would leave a line holding that space alone, so it is not a
    // break.
    const Qe_Bool bOnlyLastSpace = uiBreak == uiLength - 1;
    if (bOnlyLastSpace)
    {
        uiBreak = Qe_String::NOT_FOUND;
    }
    if (uiBreak != Qe_String::NOT_FOUND)
    {
        const Qe_String kLine = Tail(rkStrToAnalyse, uiBreak);
        rkRestStr = Head(rkStrToAnalyse, uiBreak);
        ruiOffset += kLine.GetLength();
        rkGfx.RequiredSpace(&kLine, vWidth, vHeight);
        rkResultStrData = ExtendedString_t(kLine, vWidth, vHeight);
        return;
    }

    Qe_String kLine;
    Qe_UInt uiTaken = 0;
    // The word for hyphenation ends at a space found backward from before the tail start. Here the
    // hyphenated head becomes the line and the units after it become the rest.
    if (!m_kHyphens.IsEmpty())
    {
        Qe_UInt uiSpace = Qe_String::NOT_FOUND;
        if (bOnlyLastSpace && uiLength >= 2)
        {
            uiSpace = LastSpaceAtOrBefore(rkStrToAnalyse, uiLength - 2);
        }
        else if (!bOnlyLastSpace && uiTailStart >= 2)
        {
            uiSpace = LastSpaceAtOrBefore(rkStrToAnalyse, uiTailStart - 2);
        }
        Qe_String kWord = uiSpace != Qe_String::NOT_FOUND ? Head(rkStrToAnalyse, uiSpace) : rkStrToAnalyse;
        Qe_String kHyphenated;
        const Qe_UInt uiHyphen = FitStringWithHyphen(ms_ckEmptyString, kWord, ruiOffset, kHyphenated);
        if (uiHyphen > 0)
        {
            kLine = kHyphenated;
            uiTaken = uiHyphen;
            rkRestStr = Tail(rkStrToAnalyse, uiTaken);
        }
    }
    // Without a space or a hyphen the fitting tail is cut off as it stands.
    if (uiTaken == 0)
    {
        kLine = Tail(rkStrToAnalyse, uiTailStart);
        rkRestStr = Head(rkStrToAnalyse, uiTailStart);
        uiTaken = kLine.GetLength();
    }
    ruiOffset += uiTaken;
    rkGfx.RequiredSpace(&kLine, vWidth, vHeight);
    rkResultStrData = ExtendedString_t(kLine, vWidth, vHeight);
}

Qe_UInt CGUIText::FitStringWithHyphen(const Qe_String& kFirstPart, Qe_String& kSecondPart, Qe_UInt uiOffset,
                                      Qe_String& kHyphenated)
{
    // Returns the units placed before the hyphen, counting the first part, or the first part's
    // length when no hyphen position fits.
    const Qe_UInt uiFirstLength = kFirstPart.GetLength();
    if (m_kHyphens.IsEmpty())
    {
        return uiFirstLength;
    }
    const Qe_UInt uiWordLength = kSecondPart.GetLength();
    // Candidates from the largest position down (positions are stored in ascending order).
    Qe_TArray<Qe_UInt> auiCandidates;
    // Only positions inside the word count: with offset 10 and the 13-unit word "extraordinary",
    // positions 15 and 19 qualify and give the heads "extra" and "extraordi".
    for (Qe_TIterator<Qe_UInt> kIt = m_kHyphens.GetBegin(); kIt.IsValid(); ++kIt)
    {
        const Qe_UInt uiPos = *kIt;
        if (uiPos >= uiOffset && uiPos <= uiOffset + uiWordLength)
        {
            auiCandidates.AddElement(uiPos, true);
        }
    }
    CGfxWrap& rkGfx = Gfx();
    const Qe_Value vLineLength = GetAvailableLineLength();
    const Qe_UInt uiCount = auiCandidates.GetQuantity();
    // The largest position is tried first, so the longest head that fits wins: "extraordi" plus
    // hyphen before "extra" plus hyphen.
    for (Qe_UInt c = uiCount; c > 0; --c)
    {
        const Qe_UInt uiPos = auiCandidates[c - 1];
        // A position at the word's start is tried only as the largest candidate; its line would be
        // the hyphen alone and the count returned equals the first part's length.
        if (c != uiCount && uiPos <= uiOffset)
        {
            continue;
        }
        const Qe_String kPart = Head(kSecondPart, uiPos - uiOffset) + ms_kHyphen;
        const Qe_String kCandidate = kFirstPart + kPart;
        Qe_Value vWidth = 0.0f;
        Qe_Value vHeight = 0.0f;
        rkGfx.RequiredSpace(&kCandidate, vWidth, vHeight);
        // The first candidate within the line length is returned, with the hyphen left out of the
        // count.
        if (vWidth <= vLineLength)
        {
            kHyphenated = kPart;
            return kCandidate.GetLength() - ms_kHyphen.GetLength();
        }
    }
    kHyphenated.Empty();
    return uiFirstLength;
}

CGUIText::ExtendedString_t CGUIText::FitStringWithEllipsis(const Qe_String& kOrgStr, Qe_Bool bForceEllipsis)
{
    // An empty string gives an empty line without measuring.
    if (kOrgStr.IsEmpty())
    {
        return ms_ckEmptyExtendedString;
    }
    SetFontState();
    CGfxWrap& rkGfx = Gfx();
    Qe_Value vWidth = 0.0f;
    Qe_Value vHeight = 0.0f;
    // A single line reuses the size AdaptText measured, so AdaptText must have measured the same
    // string first.
    if (m_bSingleLine)
    {
        vWidth = m_vRequiredOrgTextWidth;
        vHeight = m_vRequiredOrgTextHeight;
    }
    else
    {
        rkGfx.RequiredSpace(&kOrgStr, vWidth, vHeight);
    }
    const Qe_Value vLineLength = GetAvailableLineLength();
    // With ellipses turned off the string is returned whole even when too wide, and no cut is
    // recorded.
    if (!m_bUseEllipsis || (!bForceEllipsis && vWidth <= vLineLength))
    {
        return ExtendedString_t(kOrgStr, vWidth, vHeight);
    }
    Qe_Value vEllipsisWidth = 0.0f;
    Qe_Value vEllipsisHeight = 0.0f;
    rkGfx.RequiredSpace(&ms_kEllipsis, vEllipsisWidth, vEllipsisHeight);
    Qe_UInt uiFit = 0;
    // Units are fitted into the line length minus the ellipsis width: 100 long with a 12 wide
    // ellipsis leaves 88. For right-to-left text the count is the start of the tail that fits.
    rkGfx.FittingNumChars(&kOrgStr, vLineLength - vEllipsisWidth, uiFit, m_bTextIsBiDi);
    m_bTextCut = true;
    // The ellipsis follows the head for left-to-right text and precedes the tail for right-to-left
    // text.
    const Qe_String kLine = m_bTextIsBiDi ? ms_kEllipsis + Tail(kOrgStr, uiFit) : Head(kOrgStr, uiFit) + ms_kEllipsis;
    rkGfx.RequiredSpace(&kLine, vWidth, vHeight);
    return ExtendedString_t(kLine, vWidth, vHeight);
}

// Uses the same escape rule as WithoutHyphenationMarks.
Qe_Bool CGUIText::ContainsHyphenationMarks(const Qe_String& kStr) const
{
    const Qe_UTF16* pwc = kStr.GetInternalUTF16();
    const Qe_UInt uiLength = kStr.GetLength();
    for (Qe_UInt i = 0; i + 1 < uiLength; ++i)
    {
        if (pwc[i] == cwcBackslash && pwc[i + 1] == cwcMinus && (i == 0 || pwc[i - 1] != cwcBackslash))
        {
            return true;
        }
    }
    return false;
}

// Strips unescaped marks from the string in place and records each position in the stripped string
// plus the offset. "ab\-cd\-ef" with offset 0 becomes "abcdef" with positions 2 and 4, in
// ascending order.
void CGUIText::CollectHyphenationMarks(Qe_String& rkStr, Qe_UInt uiOffset)
{
    Qe_UInt uiPos = 0;
    for (;;)
    {
        const Qe_UInt uiFound = rkStr.Find(ms_ckHyphenationMark, uiPos, false);
        if (uiFound == Qe_String::NOT_FOUND)
        {
            return;
        }
        // An escaped mark stays, and the search resumes one unit later.
        if (uiFound > 0 && rkStr.GetInternalUTF16()[uiFound - 1] == cwcBackslash)
        {
            uiPos = uiFound + 1;
            continue;
        }
        rkStr = Head(rkStr, uiFound) + Tail(rkStr, uiFound + ms_cuiHyphMarkLength);
        m_kHyphens.AddAtEnd(uiOffset + uiFound);
        // The search resumes two units before the removed mark, or at it near the start, so a mark
        // now joined to the cut is still found.
        uiPos = uiFound >= 2 ? uiFound - 2 : uiFound;
    }
}

void CGUIText::RestoreHyphenationMarks(Qe_String& kResult) const
{
    // Builds the text with marks at the recorded positions, appending to kResult; WriteToStream
    // passes an empty string.
    const Qe_String& rkText = m_pkText != nullptr ? *m_pkText : *GetText();
    // Without positions, or when the text still holds its marks as multi-line texts do, the text
    // is returned as it is.
    if (m_kHyphens.IsEmpty() || ContainsHyphenationMarks(rkText))
    {
        kResult = rkText;
        return;
    }
    const Qe_UInt uiLength = rkText.GetLength();
    Qe_UInt uiStart = 0;
    for (Qe_TIterator<Qe_UInt> kIt = m_kHyphens.GetBegin(); kIt.IsValid(); ++kIt)
    {
        // Positions past the end are clamped to the end and ones before the last written are
        // skipped: "abcdef" with positions 2 and 4 gives "ab\-cd\-ef".
        const Qe_UInt uiPos = *kIt < uiLength ? *kIt : uiLength;
        if (uiPos < uiStart)
        {
            continue;
        }
        if (uiPos > uiStart)
        {
            kResult += Qe_String(rkText.GetInternalUTF16() + uiStart, uiPos - uiStart);
        }
        kResult += ms_ckHyphenationMark;
        uiStart = uiPos;
    }
    kResult += Tail(rkText, uiStart);
}

// ---------------------------------------------------------------------------------------------------
// Size queries

void CGUIText::GetRequiredTextSpace(Qe_Value& rvWidth, Qe_Value& rvHeight)
{
    // For a single line that fits this is the whole text's size; for a cut line, the size of the
    // ellipsis line.
    AdaptText();
    rvWidth = m_vRequiredTextWidth;
    rvHeight = m_vRequiredTextHeight;
}

// Measures the whole text without marks as one line, after any pending layout, and stores the size
// that single-line ellipsis fitting reuses.
void CGUIText::GetRequiredOrgTextSpace(Qe_Value& rvWidth, Qe_Value& rvHeight)
{
    const Qe_String* pkText = GetText();
    if (pkText != nullptr)
    {
        AdaptText();
        const Qe_String kCopy = WithoutHyphenationMarks(*GetText());
        SetFontState();
        Gfx().RequiredSpace(&kCopy, m_vRequiredOrgTextWidth, m_vRequiredOrgTextHeight);
    }
    rvWidth = m_vRequiredOrgTextWidth;
    rvHeight = m_vRequiredOrgTextHeight;
}

// Lays out at a trial width (0 keeps the current width) with unlimited height so no line is cut,
// then restores the box. A single-line text returns its one line's height.
Qe_Value CGUIText::GetRequiredTextHeightForWidth(Qe_Value vAvailableWidth)
{
    const Qe_Value vWidth = m_vTextWidth;
    const Qe_Value vHeight = m_vTextHeight;
    m_vTextWidth = vAvailableWidth == 0.0f ? vWidth : vAvailableWidth;
    m_vTextHeight = FLT_MAX;
    m_bAdaptText = true;
    AdaptText();
    const Qe_Value vResult = m_vRequiredTextHeight;
    m_vTextWidth = vWidth;
    m_vTextHeight = vHeight;
    // The layout at the trial size is no layout of the box.
    m_bAdaptText = true;
    return vResult;
}

// Switches to multi-line, lays out with unlimited height, then sets the box height to the height
// needed. With auto size SetTextHeight ignores that value and takes the parent's height.
void CGUIText::FitHeightToContainedText()
{
    m_vTextHeight = FLT_MAX;
    m_bAdaptText = true;
    SetTextSingleLine(false);
    AdaptText();
    SetTextHeight(m_vRequiredTextHeight);
}

// Single-line texts always count one line, even when the list is empty because the text fits.
Qe_UInt CGUIText::GetNumberOfLines()
{
    if (m_bSingleLine)
    {
        return 1;
    }
    AdaptText();
    return m_kListStringsExtended.GetQuantity();
}

// ---------------------------------------------------------------------------------------------------
// Positions

Qe_Value CGUIText::GetBoxAbsXPos() const
{
    // Without a parent the relative position is used as absolute.
    return (m_pkParentObject != nullptr ? m_pkParentObject->GetAbsXPos() : 0.0f) + m_vRelXPos;
}

Qe_Value CGUIText::GetBoxAbsYPos() const
{
    return (m_pkParentObject != nullptr ? m_pkParentObject->GetAbsYPos() : 0.0f) + m_vRelYPos;
}

// H_PROPERTY with a property reads the alignment from the global property. Right-to-left text is
// right aligned unless centred; H_PROPERTY without a property is placed like H_LEFT.
CGUIText::HorAligned_t CGUIText::GetEffectiveHorAlignment() const
{
    if (m_eHorAligned == H_PROPERTY && m_eTextAlignmentProperty != DUMMY_PROPERTY)
    {
        return static_cast<HorAligned_t>(Properties().GetGlobalProperty(m_eTextAlignmentProperty).ToInt());
    }
    if (m_bTextIsBiDi && m_eHorAligned != H_CENTERED)
    {
        return H_RIGHT;
    }
    return m_eHorAligned;
}

// Start of the whole text block along the box width; an empty text uses the line height as its
// height. Example at RO_0: box at 100 and 200 wide with 120 wide text starts at 140 centred or 180
// right aligned, before adjustment and rounding.
Qe_Value CGUIText::GetHorStartAbsXPos()
{
    Qe_Value w = 0.0f;
    Qe_Value h = 0.0f;
    GetRequiredTextSpace(w, h);
    if (h == 0.0f)
    {
        h = m_vLineHeight;
    }
    const Qe_Value X0 = GetBoxAbsXPos();
    const Qe_Value W = m_vTextWidth;
    const HorAligned_t eAlign = GetEffectiveHorAlignment();
    Qe_Value v = 0.0f;
    switch (eAlign)
    {
    case H_LEFT:
    case H_PROPERTY:
        switch (m_eRotation)
        {
        case CGUICommonEnums::RO_0: v = X0; break;
        case CGUICommonEnums::RO_90: v = X0 + h; break;
        case CGUICommonEnums::RO_180: v = X0 + w; break;
        case CGUICommonEnums::RO_270: v = X0; break;
        }
        break;
    case H_CENTERED:
        switch (m_eRotation)
        {
        case CGUICommonEnums::RO_0: v = X0 + (W - w) / 2.0f; break;
        case CGUICommonEnums::RO_90: v = X0 + W - (W - h) / 2.0f; break;
        case CGUICommonEnums::RO_180: v = X0 + W - (W - w) / 2.0f; break;
        case CGUICommonEnums::RO_270: v = X0 + (W - h) / 2.0f; break;
        }
        break;
    case H_RIGHT:
        switch (m_eRotation)
        {
        case CGUICommonEnums::RO_0: v = X0 + W - w; break;
        case CGUICommonEnums::RO_90: v = X0 + W; break;
        case CGUICommonEnums::RO_180: v = X0 + W; break;
        case CGUICommonEnums::RO_270: v = X0 + W - h; break;
        }
        break;
    }
    return m_vXAdjustment + Ceil(v + Gfx().GetTextXPosAdjustment(eAlign));
}

// Centring at RO_0 and RO_180 allows for the font's internal leading L: with Y0 0, H 60, h 24 and
// L 4 the start is (60 − 20) / 2 − 4 = 16.
Qe_Value CGUIText::GetVerStartAbsYPos()
{
    Qe_Value w = 0.0f;
    Qe_Value h = 0.0f;
    GetRequiredTextSpace(w, h);
    if (h == 0.0f)
    {
        h = m_vLineHeight;
    }
    CGfxWrap& rkGfx = Gfx();
    const Qe_Value Y0 = GetBoxAbsYPos();
    const Qe_Value H = m_vTextHeight;
    const Qe_Value L = static_cast<Qe_Value>(rkGfx.GetInternalLeading());
    Qe_Value v = 0.0f;
    switch (m_eVerAligned)
    {
    case V_TOP:
        switch (m_eRotation)
        {
        case CGUICommonEnums::RO_0: v = Y0; break;
        case CGUICommonEnums::RO_90: v = Y0; break;
        case CGUICommonEnums::RO_180: v = Y0 + h; break;
        case CGUICommonEnums::RO_270: v = Y0 + w; break;
        }
        break;
    case V_CENTERED:
        switch (m_eRotation)
        {
        case CGUICommonEnums::RO_0: v = Y0 + (H - (h - L)) / 2.0f - L; break;
        case CGUICommonEnums::RO_90: v = Y0 + (H - w) / 2.0f; break;
        case CGUICommonEnums::RO_180: v = Y0 + H - ((H - (h - L)) / 2.0f - L); break;
        case CGUICommonEnums::RO_270: v = Y0 + w + (H - w) / 2.0f; break;
        }
        break;
    case V_BOTTOM:
        switch (m_eRotation)
        {
        case CGUICommonEnums::RO_0: v = Y0 + H - h; break;
        case CGUICommonEnums::RO_90: v = Y0 + H - w; break;
        case CGUICommonEnums::RO_180: v = Y0 + H; break;
        case CGUICommonEnums::RO_270: v = Y0 + H; break;
        }
        break;
    }
    return m_vYAdjustment + Ceil(v + rkGfx.GetTextYPosAdjustment(m_eVerAligned));
}

// Start of one line from its own size. Example at RO_0: an 80 wide line centred in a 200 wide box
// at 100 starts at 160.
Qe_Value CGUIText::GetPrintLineAbsXPos(const Qe_Value& vLineWidth, const Qe_Value& vLineHeight)
{
    const Qe_Value lw = vLineWidth;
    const Qe_Value lh = vLineHeight;
    const Qe_Value X0 = GetBoxAbsXPos();
    const Qe_Value W = m_vTextWidth;
    const Qe_Value H = m_vTextHeight;
    const HorAligned_t eAlign = GetEffectiveHorAlignment();
    Qe_Value v = 0.0f;
    switch (eAlign)
    {
    case H_LEFT:
    case H_PROPERTY:
        switch (m_eRotation)
        {
        case CGUICommonEnums::RO_0: v = X0; break;
        case CGUICommonEnums::RO_90: v = X0 + lh; break;
        case CGUICommonEnums::RO_180: v = X0 + lw; break;
        case CGUICommonEnums::RO_270: v = X0; break;
        }
        break;
    case H_CENTERED:
        switch (m_eRotation)
        {
        case CGUICommonEnums::RO_0: v = X0 + (W - lw) / 2.0f; break;
        case CGUICommonEnums::RO_90: v = X0 + lh + (W - lh) / 2.0f; break;
        case CGUICommonEnums::RO_180: v = X0 + W - (W - lw) / 2.0f; break;
        case CGUICommonEnums::RO_270: v = X0 + (W - lh) / 2.0f; break;
        }
        break;
    case H_RIGHT:
        switch (m_eRotation)
        {
        case CGUICommonEnums::RO_0: v = X0 + W - lw; break;
        case CGUICommonEnums::RO_90: v = X0 + H; break;
        case CGUICommonEnums::RO_180: v = X0 + W; break;
        case CGUICommonEnums::RO_270: v = X0 + H - lh; break;
        }
        break;
    }
    return m_vXAdjustment + Ceil(v + Gfx().GetTextXPosAdjustment(eAlign));
}

// Unlike GetVerStartAbsYPos this takes no internal leading into account: at RO_0 a 24 high line
// centred in a 60 high box starts 18 below the top.
Qe_Value CGUIText::GetPrintLineAbsYPos(const Qe_Value& vLineWidth, const Qe_Value& vLineHeight)
{
    const Qe_Value lw = vLineWidth;
    const Qe_Value lh = vLineHeight;
    const Qe_Value Y0 = GetBoxAbsYPos();
    const Qe_Value H = m_vTextHeight;
    Qe_Value v = 0.0f;
    switch (m_eVerAligned)
    {
    case V_TOP:
        switch (m_eRotation)
        {
        case CGUICommonEnums::RO_0: v = Y0; break;
        case CGUICommonEnums::RO_90: v = Y0; break;
        case CGUICommonEnums::RO_180: v = Y0 + H; break;
        case CGUICommonEnums::RO_270: v = Y0 + lw; break;
        }
        break;
    case V_CENTERED:
        switch (m_eRotation)
        {
        case CGUICommonEnums::RO_0: v = Y0 + (H - lh) / 2.0f; break;
        case CGUICommonEnums::RO_90: v = Y0 + (H - lw) / 2.0f; break;
        case CGUICommonEnums::RO_180: v = Y0 + H - (H - lh) / 2.0f; break;
        case CGUICommonEnums::RO_270: v = Y0 + lw + (H - lw) / 2.0f; break;
        }
        break;
    case V_BOTTOM:
        switch (m_eRotation)
        {
        case CGUICommonEnums::RO_0: v = Y0 + H - lh; break;
        case CGUICommonEnums::RO_90: v = Y0 + H - lw; break;
        case CGUICommonEnums::RO_180: v = Y0 + H; break;
        case CGUICommonEnums::RO_270: v = Y0 + H; break;
        }
        break;
    }
    return m_vYAdjustment + Ceil(v + Gfx().GetTextYPosAdjustment(m_eVerAligned));
}

// An index past the last line, or a single-line text with an empty list, falls back to the size of
// the whole text.
Qe_Value CGUIText::GetPrintLineAbsXPos(const Qe_UInt& uiLine)
{
    AdaptText();
    if (uiLine < m_kListStringsExtended.GetQuantity())
    {
        const ExtendedString_t& rkLine = *m_kListStringsExtended.GetAt(uiLine);
        return GetPrintLineAbsXPos(rkLine.m_vWidth, rkLine.m_vHeight);
    }
    return GetPrintLineAbsXPos(m_vRequiredTextWidth, m_vRequiredTextHeight);
}

// Same fallback as the X variant.
Qe_Value CGUIText::GetPrintLineAbsYPos(const Qe_UInt& uiLine)
{
    AdaptText();
    if (uiLine < m_kListStringsExtended.GetQuantity())
    {
        const ExtendedString_t& rkLine = *m_kListStringsExtended.GetAt(uiLine);
        return GetPrintLineAbsYPos(rkLine.m_vWidth, rkLine.m_vHeight);
    }
    return GetPrintLineAbsYPos(m_vRequiredTextWidth, m_vRequiredTextHeight);
}

// Position of the whole text block, after any pending layout.
Qe_Value CGUIText::GetPrintLineAbsXPos()
{
    AdaptText();
    return GetPrintLineAbsXPos(m_vRequiredTextWidth, m_vRequiredTextHeight);
}

Qe_Value CGUIText::GetPrintLineAbsYPos()
{
    AdaptText();
    return GetPrintLineAbsYPos(m_vRequiredTextWidth, m_vRequiredTextHeight);
}

// ---------------------------------------------------------------------------------------------------
// Drawing

void CGUIText::PreparePrint()
{
    // Does nothing without a parent. The colour goes by parent state in priority order: pressed,
    // then highlighted or focussed, then grayed out, else standard.
    if (m_pkParentObject == nullptr)
    {
        return;
    }
    SetFontState();
    Qe_UInt uiColor = GetTextColorStandard();
    if (m_pkParentObject->IsPressed())
    {
        uiColor = GetTextColorPressed();
    }
    else if (m_pkParentObject->IsHighlighted() || m_pkParentObject->IsFocussed())
    {
        uiColor = GetTextColorHighlighted();
    }
    else if (m_pkParentObject->IsGrayedOut())
    {
        uiColor = GetTextColorGrayedOut();
    }
    Gfx().SetForegroundColor(uiColor);
}

// A clip rectangle with positive width and height, relative to the parent, replaces the text box.
// The area is intersected with the current clip and set only when non-empty and normalised; the
// caller restores the previous clip.
Qe_Bool CGUIText::PrepareClipRect()
{
    CGUIRect kArea;
    if (m_kSpecificClipRect.GetWidth() > 0.0f && m_kSpecificClipRect.GetHeight() > 0.0f)
    {
        kArea = CGUIRect(m_kSpecificClipRect.GetX1(), m_kSpecificClipRect.GetY1(), m_kSpecificClipRect.GetX2(),
                         m_kSpecificClipRect.GetY2());
        if (m_pkParentObject != nullptr)
        {
            kArea.Move(m_pkParentObject->GetAbsXPos(), m_pkParentObject->GetAbsYPos());
        }
    }
    else
    {
        const Qe_Value vX0 = GetBoxAbsXPos();
        const Qe_Value vY0 = GetBoxAbsYPos();
        kArea = CGUIRect(vX0, vY0, vX0 + m_vTextWidth, vY0 + m_vTextHeight);
    }
    CGfxWrap& rkGfx = Gfx();
    CGUIRect kClip;
    rkGfx.GetCliprect(kClip);
    kArea.InterSect(kClip);
    if (!kArea.IsComprehensive() || !kArea.IsNormalised())
    {
        return false;
    }
    rkGfx.SetCliprect(kArea);
    return true;
}

// Draws nothing without a parent or for DUMMY_TEXT. Colour and font are set before layout, the
// clip is saved and narrowed, and both rotation and clip are restored after drawing.
void CGUIText::PrintText()
{
    if (m_pkParentObject == nullptr || m_eTextID == DUMMY_TEXT)
    {
        return;
    }
    PreparePrint();
    AdaptText();
    CGfxWrap& rkGfx = Gfx();
    CFntWrap& rkFonts = CGUIComponentManager::GetInstance().GetFntWrap();
    CGUIRect kSavedClip;
    rkGfx.GetCliprect(kSavedClip);
    // When nothing is visible the clip was not changed, so only the rotation needs resetting.
    if (!PrepareClipRect())
    {
        rkFonts.SetRotation(CGUICommonEnums::RO_0);
        return;
    }
    CGUIRect kClip;
    rkGfx.GetCliprect(kClip);

    // An empty list means a single line that fits, drawn whole at the block start.
    if (m_kListStringsExtended.IsEmpty())
    {
        const Qe_Value vX = GetHorStartAbsXPos();
        const Qe_Value vY = GetVerStartAbsYPos();
        rkGfx.Text(vX, vY, GetText());
    }
    else
    {
        // Lines step one line height from the block start in the rotation's direction. Lines past
        // the far clip edge end the loop and lines before the near edge are skipped: starting at
        // 16 with 30 per line, a clip ending at 70 draws 16 and 46 and stops at 76.
        const Qe_Value vLineHeight = m_vLineHeight;
        Qe_UInt i = 0;
        if (m_eRotation == CGUICommonEnums::RO_0 || m_eRotation == CGUICommonEnums::RO_180)
        {
            const Qe_Value vStartY = GetVerStartAbsYPos();
            for (Qe_TIterator<ExtendedString_t> kIt = m_kListStringsExtended.GetBegin(); kIt.IsValid(); ++kIt, ++i)
            {
                const ExtendedString_t& rkLine = *kIt;
                if (m_eRotation == CGUICommonEnums::RO_0)
                {
                    const Qe_Value vY = vStartY + static_cast<Qe_Value>(i) * vLineHeight;
                    if (vY > kClip.GetY2())
                    {
                        break;
                    }
                    if (vY + vLineHeight < kClip.GetY1())
                    {
                        continue;
                    }
                    PrintLine(GetPrintLineAbsXPos(rkLine.m_vWidth, rkLine.m_vHeight), vY, rkLine);
                }
                else
                {
                    const Qe_Value vY = vStartY - static_cast<Qe_Value>(i) * vLineHeight;
                    if (vY - vLineHeight > kClip.GetY2())
                    {
                        continue;
                    }
                    if (vY + vLineHeight < kClip.GetY1())
                    {
                        break;
                    }
                    PrintLine(GetPrintLineAbsXPos(rkLine.m_vWidth, rkLine.m_vHeight), vY, rkLine);
                }
            }
        }
        else
        {
            const Qe_Value vStartX = GetHorStartAbsXPos();
            for (Qe_TIterator<ExtendedString_t> kIt = m_kListStringsExtended.GetBegin(); kIt.IsValid(); ++kIt, ++i)
            {
                const ExtendedString_t& rkLine = *kIt;
                if (m_eRotation == CGUICommonEnums::RO_90)
                {
                    const Qe_Value vX = vStartX - static_cast<Qe_Value>(i) * vLineHeight;
                    if (vX < kClip.GetX1())
                    {
                        break;
                    }
                    if (vX - vLineHeight > kClip.GetX2())
                    {
                        continue;
                    }
                    PrintLine(vX, GetPrintLineAbsYPos(rkLine.m_vWidth, rkLine.m_vHeight), rkLine);
                }
                else
                {
                    const Qe_Value vX = vStartX + static_cast<Qe_Value>(i) * vLineHeight;
                    if (vX > kClip.GetX2())
                    {
                        break;
                    }
                    if (vX + vLineHeight < kClip.GetX1())
                    {
                        continue;
                    }
                    PrintLine(vX, GetPrintLineAbsYPos(rkLine.m_vWidth, rkLine.m_vHeight), rkLine);
                }
            }
        }
    }
    rkFonts.SetRotation(CGUICommonEnums::RO_0);
    rkGfx.SetCliprect(kSavedClip);
}

// Draws one line's string at the given point; every line of PrintText is drawn through this
// method.
void CGUIText::PrintLine(const Qe_Value& vX, const Qe_Value& vY, const ExtendedString_t& rkLine)
{
    Gfx().Text(vX, vY, &rkLine.m_kStrText);
}

// Invalidates the text block with a 4-unit margin, limited to the parent's bounds: text at (50,
// 20) needing 100 by 30 gives (46, 16) to (154, 54) before limiting. When CalculateInvalidatedRect
// returns true, the graphics wrapper is not asked to invalidate.
void CGUIText::InvalidateArea()
{
    if (m_pkParentObject == nullptr || m_pkParentObject->IsInvisible())
    {
        return;
    }
    const Qe_Value vX = GetPrintLineAbsXPos();
    const Qe_Value vY = GetPrintLineAbsYPos();
    CGUIRect kRect(vX - 4.0f, vY - 4.0f, vX + m_vRequiredTextWidth + 4.0f, vY + m_vRequiredTextHeight + 4.0f);
    kRect.InterSect(CGUIRect(m_pkParentObject->GetAbsXPos(), m_pkParentObject->GetAbsYPos(),
                             m_pkParentObject->GetAbsXPosREdge(), m_pkParentObject->GetAbsYPosBEdge()));
    if (m_pkParentObject->CalculateInvalidatedRect(kRect))
    {
        return;
    }
    Gfx().InvalidateRect(kRect);
}

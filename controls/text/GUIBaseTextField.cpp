/*
 * Shows one CGUIText label over a background fill, as an object that takes no focus and owns its
 * label through m_pkText. The background colour lives in colour property slot 0, which is set by
 * the constructors, CopyAttributes and streaming; DoDraw paints it before printing the label. The
 * label comes from a string or a text resource ID: SetLabel updates it in place or creates a
 * default one, SetText swaps in a caller's label, and DeInit deletes it. Streaming writes the base
 * object, the label and the background colour between comment tags, and reads versions 2 to 5.
 */
#include "controls/text/GUIBaseTextField.h"

#include "streaming/DataPoolConnector.h"
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "streaming/GUIFactoryManager.h"
#include "streaming/GUILocalisationHandler.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/utils/GUITrace.h"
#include "core/GUIValue.h"
#include "core/GfxWrap.h"

const Qe_Char* const CGUIBaseTextField::XMLTAG_BASETEXTFIELD = "GUIBaseTextField";
// Comment tag written around the colour, and the name of the colour element within it.
const Qe_Char* const CGUIBaseTextField::XMLTAG_BASETEXTFIELD_BACKGROUNDCOLOR = "BackgroundColor";

namespace
{
// Class ID and versions: 5 is written, and 2 is the oldest version the header check accepts.
const Qe_Int ciBaseTextFieldClassID = -13;
const Qe_UInt cuiBaseTextFieldClassVersion = 5;
const Qe_UInt cuiOldestBaseTextFieldClassVersion = 2;

CGUIComponentManager& Registry()
{
    return CGUIComponentManager::GetInstance();
}
} // namespace

// A default-constructed field has no label until ReadFromStream or SetLabel provides one.
CGUIBaseTextField::CGUIBaseTextField() : CGUIObject(), m_pkText(nullptr)
{
    InitCommon();
    SetXMLTag(XMLTAG_BASETEXTFIELD);
}

CGUIBaseTextField::CGUIBaseTextField(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                     const Qe_Value& vWidth, const Qe_Value& vHeight, const Qe_String& kText,
                                     const Qe_Bool& bMultiLine, const Qe_UInt& uiBackgroundColor,
                                     const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), m_pkText(nullptr)
{
    // Slot 0 must exist before the background colour is written into it, so InitCommon runs first.
    InitCommon();
    Init(kText, bMultiLine);
    SetColorProperty(0, uiBackgroundColor);
}

CGUIBaseTextField::CGUIBaseTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_String& kText,
                                     const Qe_Bool& bMultiLine, const Qe_UInt& uiBackgroundColor,
                                     const ObjectHandle_t& eID)
    : CGUIObject(pkParent, kRect, eID), m_pkText(nullptr)
{
    InitCommon();
    Init(kText, bMultiLine);
    SetColorProperty(0, uiBackgroundColor);
}

// Same as the string constructors, with the label text taken from a text resource ID.
CGUIBaseTextField::CGUIBaseTextField(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                     const Qe_Value& vWidth, const Qe_Value& vHeight, const TextResource_t& eTextID,
                                     const Qe_Bool& bMultiLine, const Qe_UInt& uiBackgroundColor,
                                     const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), m_pkText(nullptr)
{
    InitCommon();
    Init(eTextID, bMultiLine);
    SetColorProperty(0, uiBackgroundColor);
}

CGUIBaseTextField::CGUIBaseTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                     const TextResource_t& eTextID, const Qe_Bool& bMultiLine,
                                     const Qe_UInt& uiBackgroundColor, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, kRect, eID), m_pkText(nullptr)
{
    InitCommon();
    Init(eTextID, bMultiLine);
    SetColorProperty(0, uiBackgroundColor);
}

CGUIBaseTextField::CGUIBaseTextField(const CGUIBaseTextField& kOther)
    : CGUIObject(kOther), CGUIColorPropertyObserver(), m_pkText(nullptr)
{
    InitCommon();
    // The source's XML tag is kept, since copy construction does not go through Init.
    SetXMLTag(kOther.GetXMLTag());
    CopyAttributes(kOther);
}

CGUIBaseTextField& CGUIBaseTextField::operator=(const CGUIBaseTextField& kOther)
{
    if (this != &kOther)
    {
        CGUIObject::operator=(kOther);
        CopyAttributes(kOther);
    }
    return *this;
}

CGUIBaseTextField::~CGUIBaseTextField()
{
    DeInit();
}

void CGUIBaseTextField::InitCommon()
{
    // Slot 0: the background colour, fixed transparent until set.
    AddColorProperty(0, false, 0, DUMMY_PROPERTY);
}

// Replaces any existing label. The multi-line flag is passed inverted, so a single-line field
// passes true, the value SetLabel uses for its default label.
void CGUIBaseTextField::Init(const Qe_String& kText, Qe_Bool bMultiLine)
{
    SetFocussable(false);
    delete m_pkText;
    m_pkText = new CGUIText(this, kText, 0.0f, 0.0f, !bMultiLine);
    SetXMLTag(XMLTAG_BASETEXTFIELD);
}

void CGUIBaseTextField::Init(const TextResource_t& eTextID, Qe_Bool bMultiLine)
{
    SetFocussable(false);
    delete m_pkText;
    m_pkText = new CGUIText(this, eTextID, 0.0f, 0.0f, !bMultiLine);
    SetXMLTag(XMLTAG_BASETEXTFIELD);
}

void CGUIBaseTextField::DeInit()
{
    delete m_pkText;
    m_pkText = nullptr;
}

void CGUIBaseTextField::CopyAttributes(const CGUIBaseTextField& kSource)
{
    // The background is always copied, and a source without a label leaves this field without one.
    SetColorProperty(0, kSource.GetBackgroundColor());
    if (kSource.m_pkText == nullptr)
    {
        delete m_pkText;
        m_pkText = nullptr;
        return;
    }
    // An existing label is overwritten by assignment and keeps its object; otherwise the source's
    // label is cloned, and a null clone is logged and thrown as CGUIException.
    if (m_pkText != nullptr)
    {
        *m_pkText = *kSource.m_pkText;
    }
    else
    {
        m_pkText = kSource.m_pkText->Clone();
        if (m_pkText == nullptr)
        {
            Registry().GetTrace().Log("ERROR: ", "CGUIBaseTextField::CopyAttributes: Allocation error.\n",
                                      "GUIBaseTextField", Qe_String(static_cast<Qe_Int>(208)));
            throw CGUIException();
        }
    }
    // Either way, the label is tied to this field as its containing object.
    m_pkText->SetContainingObject(this);
}

void CGUIBaseTextField::AdoptLabel(CGUIText* pkLabel)
{
    // Takes ownership without deleting any label already held; SetText deletes first, and
    // ReadFromStream runs after DeInit.
    m_pkText = pkLabel;
    if (m_pkText != nullptr)
    {
        m_pkText->SetContainingObject(this);
    }
}

// ---------------------------------------------------------------------------------------------------
// Label

void CGUIBaseTextField::SetLabel(const Qe_String& kText)
{
    // The area is invalidated before and after the change, so both the old and the new text extent
    // are redrawn; without a label, a default single-line one is created with the text.
    if (m_pkText != nullptr)
    {
        m_pkText->InvalidateArea();
        m_pkText->SetTextString(kText);
    }
    else
    {
        Registry().GetTrace().Log("DEBUG: ", "CGUIBaseTextField::SetLabel: Created new label with default attributes.\n",
                                  "", "");
        m_pkText = new CGUIText(this, kText, 0.0f, 0.0f, true);
    }
    m_pkText->InvalidateArea();
}

void CGUIBaseTextField::SetLabel(const TextResource_t& eTextID)
{
    // An invalid ID is only logged, and the ID is still applied.
    if (!Registry().GetLocalisationHandler().IsValidID(eTextID))
    {
        Registry().GetTrace().Log("ERROR: ", "CGUIBaseTextField::SetLabel: The given text ID is out of range.\n",
                                  "GUIBaseTextField", Qe_String(static_cast<Qe_Int>(262)));
    }
    if (m_pkText != nullptr)
    {
        m_pkText->InvalidateArea();
        m_pkText->SetTextID(eTextID);
    }
    else
    {
        Registry().GetTrace().Log("DEBUG: ", "CGUIBaseTextField::SetLabel: Created new label with default attributes.\n",
                                  "", "");
        m_pkText = new CGUIText(this, DUMMY_TEXT, 0.0f, 0.0f, true);
        m_pkText->SetTextID(eTextID);
    }
    m_pkText->InvalidateArea();
}

void CGUIBaseTextField::SetText(CGUIText* pkText)
{
    // Setting the label already held must return here; otherwise the label would be deleted and
    // then adopted.
    if (pkText == m_pkText)
    {
        return;
    }
    if (m_pkText != nullptr)
    {
        m_pkText->InvalidateArea();
        delete m_pkText;
    }
    AdoptLabel(pkText);
    if (m_pkText != nullptr)
    {
        m_pkText->InvalidateArea();
    }
}

Qe_Bool CGUIBaseTextField::SetValue(const CGUIValue& rkValue)
{
    // Observers are told even without a label, and the call reports success in every case.
    if (m_pkText != nullptr)
    {
        m_pkText->SetTextString(rkValue.ToString());
        InvalidateArea();
    }
    if (DataPoolConnectorExists())
    {
        NotifyValueObservers(rkValue, 0, 0);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Geometry and drawing

void CGUIBaseTextField::SetWidth(const Qe_Value& vNewWidth)
{
    // The old width must be read before the base call changes it; the label then shrinks or grows
    // by the same difference, so a field 100 wide with a label 90 wide, resized to 80, gives a
    // label 70 wide.
    const Qe_Value vOldWidth = GetWidth();
    CGUIObject::SetWidth(vNewWidth);
    if (m_pkText != nullptr)
    {
        m_pkText->SetTextWidth(m_pkText->GetTextWidth() - (vOldWidth - vNewWidth));
    }
}

void CGUIBaseTextField::SetHeight(const Qe_Value& vNewHeight)
{
    // Same order as SetWidth, applied to the label height.
    const Qe_Value vOldHeight = GetHeight();
    CGUIObject::SetHeight(vNewHeight);
    if (m_pkText != nullptr)
    {
        m_pkText->SetTextHeight(m_pkText->GetTextHeight() - (vOldHeight - vNewHeight));
    }
}

void CGUIBaseTextField::DrawBackground()
{
    CGfxWrap& rkGfx = Registry().GetGfxWrap();
    rkGfx.SetForegroundColor(GetBackgroundColor());
    rkGfx.FilledRect(GetAbsRect());
}

// The background comes first, so the label prints on top of it.
Qe_Bool CGUIBaseTextField::DoDraw()
{
    DrawBackground();
    if (m_pkText != nullptr)
    {
        m_pkText->PrintText();
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Streaming

void CGUIBaseTextField::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Order is header, base object, label, opening tag, background colour, closing tag, then
    // footer; ReadFromStream reads version 5 in this order.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciBaseTextFieldClassID, cuiBaseTextFieldClassVersion);
    CGUIObject::WriteToStream(false);
    rkWriter.WriteTextToFile(m_pkText);
    rkWriter.WriteCommentTag(XMLTAG_BASETEXTFIELD);
    rkWriter.WriteColor(GetColorProperty(0), XMLTAG_BASETEXTFIELD_BACKGROUNDCOLOR);
    rkWriter.WriteCommentTag("/GUIBaseTextField");
    WriteStreamingFooter(bWriteClassID);
}

void CGUIBaseTextField::ReadFromStream()
{
    // The current label is deleted first, because AdoptLabel does not delete the label it
    // replaces.
    DeInit();
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiBaseTextFieldClassVersion, cuiOldestBaseTextFieldClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Version 2 streams hold the label and a hex colour before the base object data, and have no
    // comment tags.
    if (uiVersion == 2)
    {
        AdoptLabel(Registry().GetFactoryManager().LoadTextFromStream());
        SetColorProperty(0, rkReader.ReadHex(XMLTAG_BASETEXTFIELD_BACKGROUNDCOLOR));
        CGUIObject::ReadFromStream();
        return;
    }
    // Versions 3 to 5 are read in the written order: version 3 reads the label and then a hex
    // colour with no tags, version 4 adds the tags around the hex colour, and version 5 reads the
    // colour in colour format.
    CGUIObject::ReadFromStream();
    AdoptLabel(Registry().GetFactoryManager().LoadTextFromStream());
    if (uiVersion >= 4)
    {
        rkReader.DeleteCommentTag(XMLTAG_BASETEXTFIELD);
    }
    if (uiVersion == 5)
    {
        SetColorProperty(0, rkReader.ReadColor(XMLTAG_BASETEXTFIELD_BACKGROUNDCOLOR));
    }
    else
    {
        SetColorProperty(0, rkReader.ReadHex(XMLTAG_BASETEXTFIELD_BACKGROUNDCOLOR));
    }
    if (uiVersion >= 4)
    {
        rkReader.DeleteCommentTag("/GUIBaseTextField");
    }
}

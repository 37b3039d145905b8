/*
 * Builds and keeps the header's two parts, an input field and a button to its right, as children
 * of this composite, with m_pEdit and m_pButton caching them. The constructors that take geometry
 * create both parts in Init. The default constructor leaves them null until ReadFromStream
 * recovers them from the streamed children. Every setter forwards to a part only when that part
 * exists, and RemoveObject nulls a pointer whose part leaves, so the cache follows removals.
 * Copies go through CopyPart one part at a time, so an existing input field is assigned in place
 * rather than replaced.
 */
#include "controls/containers/GUIComboBoxHeader.h"

#include "controls/buttons/GUIButton.h"
#include "controls/text/GUIEdit.h"
#include "controls/text/GUIInputField.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

namespace
{

const Qe_Int ciComboBoxHeaderClassID = -33; // GUI_COMBOBOXHEADER
const Qe_UInt cuiComboBoxHeaderClassVersion = 2;
const Qe_UInt cuiComboBoxHeaderMinClassVersion = 2;

} // namespace

const Qe_Char* const CGUIComboBoxHeader::XMLTAG_GUICOMBOBOXHEADER = "GUIComboBoxHeader";

// With both pointers null, every forwarding setter below does nothing until ReadFromStream fills
// them.
CGUIComboBoxHeader::CGUIComboBoxHeader() : m_pEdit(nullptr), m_pButton(nullptr)
{
    SetXMLTag(XMLTAG_GUICOMBOBOXHEADER);
}

CGUIComboBoxHeader::CGUIComboBoxHeader(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                       const Qe_Value& vWidth, const Qe_Value& vHeight, const Qe_String& rkText,
                                       const Qe_Value& vButtonWidth, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), m_pEdit(nullptr), m_pButton(nullptr)
{
    Init(vButtonWidth, rkText);
}

CGUIComboBoxHeader::CGUIComboBoxHeader(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_String& rkText,
                                       const Qe_Value& vButtonWidth, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID), m_pEdit(nullptr), m_pButton(nullptr)
{
    Init(vButtonWidth, rkText);
}

CGUIComboBoxHeader::CGUIComboBoxHeader(const CGUIComboBoxHeader& kOther)
    : CGUICompositeObject(kOther), m_pEdit(nullptr), m_pButton(nullptr)
{
    // The part pointers start null here, so CopyPart takes its creating branch for each part the
    // source has.
    CopyAttributes(kOther);
}

CGUIComboBoxHeader& CGUIComboBoxHeader::operator=(const CGUIComboBoxHeader& kOther)
{
    // Without this check CopyPart would assign each part from itself.
    if (this != &kOther)
    {
        // Not the composite's assignment, which deletes every child: the parts that both sides have
        // are kept, so that whoever observes this header's input field (the combo box) still does.
        CGUIObject::operator=(kOther);
        CGUICompositeObject::CopyAttributes(kOther);
        CopyAttributes(kOther);
    }
    return *this;
}

CGUIComboBoxHeader::~CGUIComboBoxHeader()
{
    DeInit();
}

void CGUIComboBoxHeader::DeInit() {}

namespace
{
// One part of the header: assigned from the source's part, deleted, or copied from it.
template <class Part_t>
void CopyPart(CGUIComboBoxHeader* pkHeader, Part_t*& rpkPart, const Part_t* pkSourcePart)
{
    if (pkSourcePart == nullptr)
    {
        if (rpkPart != nullptr)
        {
            // The member is cleared before the delete, so the header no longer points at the part
            // while it is destroyed.
            Part_t* pkOld = rpkPart;
            rpkPart = nullptr;
            delete pkOld;
        }
        return;
    }
    // Assigning or copying an object moves it into the source's header (which, leaving this header,
    // nulls the pointer through RemoveObject); it is brought back here afterwards.
    Part_t* pkPart = rpkPart;
    if (pkPart != nullptr)
    {
        *pkPart = *pkSourcePart;
    }
    else
    {
        pkPart = new Part_t(*pkSourcePart);
    }
    pkPart->SetParent(pkHeader);
    rpkPart = pkPart;
}
} // namespace

void CGUIComboBoxHeader::CopyAttributes(const CGUIComboBoxHeader& kOther)
{
    // The field goes first, then the button; a part missing on either side is handled on its own
    // without touching the other.
    CopyPart(this, m_pEdit, kOther.m_pEdit);
    CopyPart(this, m_pButton, kOther.m_pButton);
}

void CGUIComboBoxHeader::Init(const Qe_Value& vButtonWidth, const Qe_String& rkText)
{
    // The field fills the width left of the button: a header 120 wide with a button 20 wide gives
    // a field 100 wide at x 0, and the button below it at x 100.
    m_pEdit = new CGUIInputField(this, 0.0f, 0.0f, GetWidth() - vButtonWidth, GetHeight(), rkText, CGUIEdit::AC_ALL,
                                 NO_HANDLE);
    m_pButton = new CGUIButton(this, m_pEdit->GetRelXPos() + m_pEdit->GetWidth(), 0.0f, vButtonWidth, GetHeight(),
                               Qe_String(""), CGUICommandPtr(), NO_HANDLE);
    SetXMLTag(XMLTAG_GUICOMBOBOXHEADER);
}

void CGUIComboBoxHeader::ReadFromStream()
{
    ReadStreamingHeader(cuiComboBoxHeaderClassVersion, cuiComboBoxHeaderMinClassVersion);
    // The old pointers are dropped before the composite reads the children back, so no setter
    // reaches a part from before the read.
    m_pEdit = nullptr;
    m_pButton = nullptr;
    CGUICompositeObject::ReadFromStream();
    // The input field is taken from child 0 and the button from child 1; a child of another class
    // at either position leaves that pointer null.
    m_pEdit = dynamic_cast<CGUIInputField*>(GetChild(0));
    m_pButton = dynamic_cast<CGUIButton*>(GetChild(1));
}

void CGUIComboBoxHeader::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciComboBoxHeaderClassID,
                         cuiComboBoxHeaderClassVersion);
    // The composite is written with its class ID suppressed, since the header line above already
    // carries this class's ID; the footer closes what the header line opened.
    CGUICompositeObject::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIComboBoxHeader::RemoveObject(CGUIObject* pkObject)
{
    CGUICompositeObject::RemoveObject(pkObject);
    // Any other child leaves both pointers as they are; the null check keeps a null argument from
    // matching a pointer that is already null.
    if (pkObject != nullptr && pkObject == m_pEdit)
    {
        m_pEdit = nullptr;
    }
    if (pkObject != nullptr && pkObject == m_pButton)
    {
        m_pButton = nullptr;
    }
}

void CGUIComboBoxHeader::SetWidth(const Qe_Value& vWidth)
{
    if (m_pEdit != nullptr && m_pButton != nullptr)
    {
        // The button keeps its width and moves: setting 150 with a button 20 wide gives a field
        // 130 wide and the button at x 130. Without both parts only the composite's width changes.
        const Qe_Value vFieldWidth = vWidth - m_pButton->GetWidth();
        m_pEdit->SetWidth(vFieldWidth);
        m_pButton->SetRelXPos(vFieldWidth);
    }
    CGUICompositeObject::SetWidth(vWidth);
}

void CGUIComboBoxHeader::SetHeight(const Qe_Value& vHeight)
{
    if (m_pEdit != nullptr)
    {
        m_pEdit->SetHeight(vHeight);
    }
    if (m_pButton != nullptr)
    {
        m_pButton->SetHeight(vHeight);
    }
    CGUICompositeObject::SetHeight(vHeight);
}

void CGUIComboBoxHeader::SetText(const Qe_String& rkTextString)
{
    if (m_pEdit != nullptr)
    {
        m_pEdit->SetText(rkTextString);
    }
}

Qe_String CGUIComboBoxHeader::GetText() const
{
    // The text is read from the input field's label, not kept here; no field, no label, or a label
    // without text each give an empty string.
    const CGUIEditableText* pkLabel = GetLabel();
    if (pkLabel == nullptr || pkLabel->GetText() == nullptr)
    {
        return Qe_String("");
    }
    return *pkLabel->GetText();
}

void CGUIComboBoxHeader::SetButtonWidth(const Qe_Value& vWidth)
{
    if (m_pEdit == nullptr || m_pButton == nullptr)
    {
        return;
    }
    // Example: a header 120 wide and a new button width of 30 give a field 90 wide and the button
    // at x 90; the header's own width is unchanged.
    m_pEdit->SetWidth(GetWidth() - vWidth);
    m_pButton->SetWidth(vWidth);
    m_pButton->SetRelXPos(GetWidth() - vWidth);
    InvalidateArea();
}

void CGUIComboBoxHeader::SetEditable(const Qe_Bool& bEditable)
{
    if (m_pEdit == nullptr)
    {
        return;
    }
    // Turning editability off also stops the edit that is the field's first child from taking
    // focus; turning it on sets only the field and leaves that edit as it is.
    m_pEdit->SetFocussable(bEditable);
    if (!bEditable)
    {
        CGUIEdit* pkEdit = dynamic_cast<CGUIEdit*>(m_pEdit->GetChild(0));
        if (pkEdit != nullptr && pkEdit->IsFocussable())
        {
            pkEdit->SetFocussable(false);
        }
    }
    InvalidateArea();
}

void CGUIComboBoxHeader::SetInputFieldImages(const ImageResource_t& eStandard, const ImageResource_t& eHighlighted,
                                             const ImageResource_t& eFocussed, const ImageResource_t& eGrayedOut)
{
    if (m_pEdit != nullptr)
    {
        m_pEdit->SetImages(eStandard, eHighlighted, eFocussed, eGrayedOut);
    }
}

void CGUIComboBoxHeader::SetInputFieldBorderWidths(const Qe_Value& vLeftBorder, const Qe_Value& vRightBorder,
                                                   const Qe_Value& vTopBorder, const Qe_Value& vBottomBorder)
{
    if (m_pEdit != nullptr)
    {
        m_pEdit->SetBorderWidths(vLeftBorder, vRightBorder, vTopBorder, vBottomBorder);
    }
}

void CGUIComboBoxHeader::SetButtonImages(const ImageResource_t& eBtnStandard, const ImageResource_t& eBtnPressed,
                                         const ImageResource_t& eBtnHighlighted, const ImageResource_t& eBtnGrayedOut,
                                         const ImageResource_t& eBtnFocused)
{
    if (m_pButton != nullptr)
    {
        m_pButton->SetImages(eBtnStandard, eBtnPressed, eBtnHighlighted, eBtnGrayedOut, eBtnFocused);
    }
}

void CGUIComboBoxHeader::SetLabel(CGUIEditableText* pkLabel)
{
    if (m_pEdit != nullptr)
    {
        m_pEdit->SetLabel(pkLabel);
    }
}

CGUIEditableText* CGUIComboBoxHeader::GetLabel() const
{
    return m_pEdit != nullptr ? m_pEdit->GetLabel() : nullptr;
}

void CGUIComboBoxHeader::SetSelectedTextColor(const Qe_UInt& uiColor)
{
    if (m_pEdit != nullptr)
    {
        m_pEdit->SetSelectedTextColor(uiColor);
    }
}

Qe_UInt CGUIComboBoxHeader::GetSelectedTextColor() const
{
    // Returns 0 when the header has no input field.
    return m_pEdit != nullptr ? m_pEdit->GetSelectedTextColor() : 0u;
}

void CGUIComboBoxHeader::AddInputStartedObserver(CGUIObserver* pkObserver)
{
    // Observers are registered on the input field itself; without a field the call does nothing,
    // and the observer is not kept for a later field.
    if (m_pEdit != nullptr)
    {
        m_pEdit->AddInputStartedObserver(pkObserver);
    }
}

void CGUIComboBoxHeader::RemoveInputStartedObserver(CGUIObserver* pkObserver)
{
    if (m_pEdit != nullptr)
    {
        m_pEdit->RemoveInputStartedObserver(pkObserver);
    }
}

void CGUIComboBoxHeader::AddInputFinishedObserver(CGUIObserver* pkObserver)
{
    if (m_pEdit != nullptr)
    {
        m_pEdit->AddInputFinishedObserver(pkObserver);
    }
}

void CGUIComboBoxHeader::RemoveInputFinishedObserver(CGUIObserver* pkObserver)
{
    if (m_pEdit != nullptr)
    {
        m_pEdit->RemoveInputFinishedObserver(pkObserver);
    }
}

void CGUIComboBoxHeader::SetValidator(CGUIValidator* pkValidator)
{
    if (m_pEdit != nullptr)
    {
        m_pEdit->SetValidator(pkValidator);
    }
}

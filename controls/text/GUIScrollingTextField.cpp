/*
 * Builds a text field whose label Init replaces with a scrolling copy of the label the text field
 * created. The copy scrolls only on request and uses the caller's direction, interval and step
 * size. Each scrolling operation reaches the label through a dynamic cast, so it does nothing when
 * the label is missing or is a plain text. Streaming adds only this class's ID and version around
 * the text field's data.
 */
#include "controls/text/GUIScrollingTextField.h"

#include "controls/text/GUIScrollingText.h"
#include "core/GUIStreamWriter.h"

namespace
{
const Qe_Int ciScrollingTextFieldClassID = -47;
const Qe_UInt cuiScrollingTextFieldClassVersion = 4;
const Qe_Char* const cpcXMLTag = "GUIScrollingTextField";
} // namespace

// When no label exists, Init sets only the XML tag.
CGUIScrollingTextField::CGUIScrollingTextField() : CGUITextField()
{
    Init(false, false, CGUIScrollingText::ms_cuiDefaultInterval, 1);
}

CGUIScrollingTextField::CGUIScrollingTextField(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                               const Qe_Value& vWidth, const Qe_Value& vHeight, const Qe_String& kText,
                                               const Qe_Bool& bMultiLine, const Qe_Bool& bAnimationActive,
                                               const Qe_Bool& bScrollVertical, const Qe_Int& iAnimationTime,
                                               const Qe_Int& iAnimationStepSize, const ImageResource_t& eBackgroundImg,
                                               const ObjectHandle_t& eID)
    : CGUITextField(pkParent, vX, vY, vWidth, vHeight, kText, bMultiLine, eBackgroundImg, eID)
{
    Init(bAnimationActive, bScrollVertical, iAnimationTime, iAnimationStepSize);
}

CGUIScrollingTextField::CGUIScrollingTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                               const Qe_String& kText, const Qe_Bool& bMultiLine,
                                               const Qe_Bool& bAnimationActive, const Qe_Bool& bScrollVertical,
                                               const Qe_Int& iAnimationTime, const Qe_Int& iAnimationStepSize,
                                               const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID)
    : CGUITextField(pkParent, kRect, kText, bMultiLine, eBackgroundImg, eID)
{
    Init(bAnimationActive, bScrollVertical, iAnimationTime, iAnimationStepSize);
}

CGUIScrollingTextField::CGUIScrollingTextField(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                               const Qe_Value& vWidth, const Qe_Value& vHeight,
                                               const TextResource_t& eTextID, const Qe_Bool& bMultiLine,
                                               const Qe_Bool& bAnimationActive, const Qe_Bool& bScrollVertical,
                                               const Qe_Int& iAnimationTime, const Qe_Int& iAnimationStepSize,
                                               const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID)
    : CGUITextField(pkParent, vX, vY, vWidth, vHeight, eTextID, bMultiLine, eBackgroundImg, eID)
{
    Init(bAnimationActive, bScrollVertical, iAnimationTime, iAnimationStepSize);
}

CGUIScrollingTextField::CGUIScrollingTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                               const TextResource_t& eTextID, const Qe_Bool& bMultiLine,
                                               const Qe_Bool& bAnimationActive, const Qe_Bool& bScrollVertical,
                                               const Qe_Int& iAnimationTime, const Qe_Int& iAnimationStepSize,
                                               const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID)
    : CGUITextField(pkParent, kRect, eTextID, bMultiLine, eBackgroundImg, eID)
{
    Init(bAnimationActive, bScrollVertical, iAnimationTime, iAnimationStepSize);
}

// Label copying is left to the text field's copy. Init is not run, so the copied label keeps
// whatever text type it has, and only the XML tag is set here.
CGUIScrollingTextField::CGUIScrollingTextField(const CGUIScrollingTextField& kOther) : CGUITextField(kOther)
{
    SetXMLTag(cpcXMLTag);
}

// This class adds no fields of its own, so assignment is entirely the text field's.
CGUIScrollingTextField& CGUIScrollingTextField::operator=(const CGUIScrollingTextField& kOther)
{
    CGUITextField::operator=(kOther);
    return *this;
}

CGUIScrollingTextField::~CGUIScrollingTextField() {}

void CGUIScrollingTextField::Init(Qe_Bool bAnimationActive, Qe_Bool bScrollVertical, Qe_Int iAnimationTime,
                                  Qe_Int iAnimationStepSize)
{
    // Set before the null check, so a field without a label still carries its own tag.
    SetXMLTag(cpcXMLTag);
    if (m_pkText == nullptr)
    {
        return;
    }
    // The new label takes its attributes from the text field's label through CGUIScrollingText's
    // text-element constructor, then replaces it through SetText.
    CGUIScrollingText* pkLabel = new CGUIScrollingText(*m_pkText);
    SetText(pkLabel);
    pkLabel->SetRotation(CGUICommonEnums::RO_0);
    // The label scrolls on request only, with the values the caller chose.
    pkLabel->SetAnimationMode(CGUIScrollingText::SCROLL_MANUALLY);
    // Direction, interval and step are set before activation, because SetAnimationActiveInternal
    // saves the window along the chosen axis and registers the callback with this interval.
    pkLabel->SetScrollVertical(bScrollVertical);
    pkLabel->SetAnimationInterval(static_cast<Qe_UInt>(iAnimationTime));
    pkLabel->SetAnimationStepSize(iAnimationStepSize);
    // Accepted because the mode is SCROLL_MANUALLY; a false value leaves the label still.
    pkLabel->SetAnimationActive(bAnimationActive);
}

void CGUIScrollingTextField::SetAnimationActive(Qe_Bool bActive)
{
    // A label of another text type, such as one read from a stream, is skipped without effect.
    CGUIScrollingText* pkLabel = dynamic_cast<CGUIScrollingText*>(m_pkText);
    if (pkLabel != nullptr)
    {
        pkLabel->SetAnimationActive(bActive);
    }
}

Qe_Bool CGUIScrollingTextField::GetAnimationActive() const
{
    const CGUIScrollingText* pkLabel = dynamic_cast<const CGUIScrollingText*>(m_pkText);
    // False both for a label that is not a scrolling text and for a scrolling label that is still.
    return pkLabel != nullptr && pkLabel->IsScrolling();
}

void CGUIScrollingTextField::SetScrollVertical(Qe_Bool bVertical)
{
    CGUIScrollingText* pkLabel = dynamic_cast<CGUIScrollingText*>(m_pkText);
    if (pkLabel != nullptr)
    {
        // Only stores the direction; it is read again when scrolling next starts.
        pkLabel->SetScrollVertical(bVertical);
    }
}

void CGUIScrollingTextField::WriteToStream(Qe_Bool bWriteClassID)
{
    // This class writes no fields of its own, only its class ID and version around the text
    // field's data.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciScrollingTextFieldClassID,
                         cuiScrollingTextFieldClassVersion);
    CGUITextField::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIScrollingTextField::ReadFromStream()
{
    // Both version arguments are the current version, matching the rule that only version 4 is
    // read.
    ReadStreamingHeader(cuiScrollingTextFieldClassVersion, cuiScrollingTextFieldClassVersion);
    CGUITextField::ReadFromStream();
    if (m_pkText != nullptr)
    {
        // Whatever text type the label was read as, its rotation is forced to RO_0.
        m_pkText->SetRotation(CGUICommonEnums::RO_0);
    }
}

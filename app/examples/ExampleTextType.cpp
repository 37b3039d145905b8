/*
 * Implements the fixed-style text type. It streams like a plain CGUIText inside its own class
 * header and footer. After reading, it overrides the streamed box size, colour and alignment.
 */
#include "app/examples/ExampleTextType.h"

#include "core/GUIObject.h"

Qe_Bool ExampleTextType::ms_bInitialized = false;

namespace
{
const Qe_UInt cuiClassVersion = 1;
const Qe_UInt cuiMinClassVersion = 1;
} // namespace

ExampleTextType::ExampleTextType(const CGUIObject* pkParentObject, const Qe_Value& vXPos, const Qe_Value& vYPos,
                                 const Qe_String& kText)
    : CGUIText(pkParentObject, kText, vXPos, vYPos, true)
{
    SetXMLTag("ExampleTextType");
}

ExampleTextType::~ExampleTextType() {}

CGUIText* ExampleTextType::Create()
{
    return new ExampleTextType(nullptr, 0.0f, 0.0f, Qe_String("sample text"));
}

void ExampleTextType::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, cuiMinClassVersion);
    CGUIText::ReadFromStream();
    // With no holding object, the box keeps the size read from the stream; the colour and the
    // alignment are still forced.
    if (const CGUIObject* pkObject = GetContainingObject())
    {
        SetTextWidth(pkObject->GetWidth());
        SetTextHeight(pkObject->GetHeight());
    }
    // Opaque red in ARGB. It is set after the base's read, so it replaces whatever colour the
    // stream held.
    SetTextColorStandard(static_cast<Qe_UInt>(0xFFFF0000));
    SetAlignedHorizontal(H_CENTERED);
    SetAlignedVertical(V_CENTERED);
}

void ExampleTextType::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_TEXTTYPEID, TEXTTYPE_EXAMPLE_UID, cuiClassVersion);
    CGUIText::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}

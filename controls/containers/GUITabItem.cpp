/*
 * Implements a tab page whose title is either a plain string or a localised text ID, with a flag
 * recording which of the two is in use. Each setter switches the mode and blanks the other field,
 * so only one source is ever live. Streaming stores both fields and works the mode out again from
 * the text ID. Reading a page back asks its parent client area, if it has one, to refresh.
 */
#include "controls/containers/GUITabItem.h"

#include "core/GUIComponentManager.h"
#include "streaming/GUIFactory.h"
#include "streaming/GUILocalisationHandler.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "controls/containers/GUITabClientArea.h"

namespace
{
const Qe_Int ciTabItemClassID = -53;
const Qe_UInt cuiTabItemClassVersion = 1;
const Qe_UInt cuiTabItemMinClassVersion = 0;
} // namespace

const Qe_Char* const CGUITabItem::XMLTAG_GUITABITEM = "GUITabItem";

// The default page is in plain-text mode with the title "Headline" and the dummy text ID.
CGUITabItem::CGUITabItem() : m_bUseTextID(false), m_kText("Headline"), m_eTextID(DUMMY_TEXT) {}

// Has no parent; the page is expected to be added to a tab container or client area later.
CGUITabItem::CGUITabItem(const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth, const Qe_Value& vHeight,
                         const Qe_String& kHeadline, const ObjectHandle_t& eID)
    : CGUICompositeObject(nullptr, vX, vY, vWidth, vHeight, eID), m_bUseTextID(false), m_kText(kHeadline),
      m_eTextID(DUMMY_TEXT)
{
    SetXMLTag(XMLTAG_GUITABITEM);
}

// Delegates with the rect's top-left corner and size, so a rect at (10, 20) of size 100 x 50 gives
// x 10, y 20, width 100, height 50.
CGUITabItem::CGUITabItem(const CGUIRect& kRect, const Qe_String& kHeadline, const ObjectHandle_t& eID)
    : CGUITabItem(kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), kHeadline, eID)
{
}

CGUITabItem::CGUITabItem(const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth, const Qe_Value& vHeight,
                         const TextResource_t& eHeadline, const ObjectHandle_t& eID)
    : CGUICompositeObject(nullptr, vX, vY, vWidth, vHeight, eID), m_bUseTextID(true), m_kText(""),
      m_eTextID(eHeadline)
{
    SetXMLTag(XMLTAG_GUITABITEM);
}

CGUITabItem::CGUITabItem(const CGUIRect& kRect, const TextResource_t& eHeadline, const ObjectHandle_t& eID)
    : CGUITabItem(kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), eHeadline, eID)
{
}

CGUITabItem::~CGUITabItem() {}

void CGUITabItem::SetText(const Qe_String& kText)
{
    m_bUseTextID = false;
    m_kText = kText;
    m_eTextID = DUMMY_TEXT;
}

// Blanking the plain text means switching back to string mode later cannot bring back an old
// title.
void CGUITabItem::SetText(const TextResource_t& eTextID)
{
    m_bUseTextID = true;
    m_kText = "";
    m_eTextID = eTextID;
}

// Returns an empty string in text-ID mode when no localisation handler is registered, rather than
// failing.
Qe_String CGUITabItem::GetText() const
{
    if (m_bUseTextID)
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        if (!rkRegistry.HasLocalisationHandler())
        {
            return Qe_String("");
        }
        return *rkRegistry.GetLocalisationHandler().GetText(m_eTextID);
    }
    return m_kText;
}

void CGUITabItem::ReadFromStream()
{
    ReadStreamingHeader(cuiTabItemClassVersion, cuiTabItemMinClassVersion);
    CGUICompositeObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(XMLTAG_GUITABITEM);
    m_kText = rkReader.ReadString("Text");
    m_eTextID = rkReader.ReadTextID("TextID");
    // The mode is not stored on its own: any ID other than DUMMY_TEXT turns text-ID mode on, so a
    // plain-text page (which holds DUMMY_TEXT) reads back as plain text.
    m_bUseTextID = (m_eTextID != DUMMY_TEXT);
    rkReader.DeleteCommentTag(Qe_String("/") + XMLTAG_GUITABITEM);
    // Refreshing here lets the container rebuild the button labels from the newly read title; a
    // page with no parent, or a parent of another type, is skipped.
    CGUITabClientArea* pkClientArea = dynamic_cast<CGUITabClientArea*>(GetParent());
    if (pkClientArea != nullptr)
    {
        pkClientArea->Refresh();
    }
}

void CGUITabItem::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciTabItemClassID, cuiTabItemClassVersion);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(XMLTAG_GUITABITEM);
    // Both fields are written whatever the mode; the ID alone decides the mode when the file is
    // read back.
    rkWriter.WriteString(m_kText, "Text");
    rkWriter.WriteTextID(m_eTextID, "TextID");
    rkWriter.WriteCommentTag(Qe_String("/") + XMLTAG_GUITABITEM);
    WriteStreamingFooter(bWriteClassID);
}

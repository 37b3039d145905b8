/*
 * Implements the version framing that all streamable classes share, on top of the active reader
 * and writer. Writing emits the optional structure tag and class ID, then the version. The footer
 * closes the tag only when bWriteClassID is set, so it must be given the same flag as the header.
 * Reading checks the stored version against the supported range and returns it for the caller to
 * branch on, or logs and throws.
 */
#include "core/GUIStreamableObject.h"

#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/utils/GUITrace.h"

// One shared tag keeps the version's read and write in step.
const Qe_Char* const CGUIStreamableObject::XMLTAG_CLASSVERSION = "ClassVersion";

CGUIStreamableObject::CGUIStreamableObject() : m_kXMLTag() {}

CGUIStreamableObject::~CGUIStreamableObject() {}

void CGUIStreamableObject::ReadFromStream() {}

void CGUIStreamableObject::WriteToStream(Qe_Bool) {}

Qe_UInt CGUIStreamableObject::ReadStreamingHeader(const Qe_UInt& uiClassVersion,
                                                  const Qe_UInt& uiClassMinVersion) const
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // A negative version in the file counts as a very large one and is refused as too new.
    const Qe_UInt uiReadVersion = static_cast<Qe_UInt>(rkReader.ReadInt(XMLTAG_CLASSVERSION));

    Qe_String kMessage;
    Qe_Int iLine = 0;
    // Example with class version 3 and minimum 2: a read of 4 is too new and a read of 1 is too
    // old, while 2 or 3 is returned. With a minimum of 0 the lower check is off, so 0 passes.
    if (uiReadVersion > uiClassVersion)
    {
        iLine = __LINE__;
        kMessage = m_kXMLTag + "::ReadFromStream: Incompatible class version! Current version is " +
                   Qe_String(uiClassVersion) + ", read version is " + Qe_String(uiReadVersion) + ".\n";
    }
    else if (uiClassMinVersion != 0 && uiReadVersion < uiClassMinVersion)
    {
        iLine = __LINE__;
        kMessage = m_kXMLTag + "::ReadFromStream: Incompatible class version!\nVersions before " +
                   Qe_String(uiClassMinVersion) + " are not supported anymore. Current version is " +
                   Qe_String(uiClassVersion) + ", read version is " + Qe_String(uiReadVersion) + ".\n" +
                   "To solve this problem, please run the Tarnel converter.\n";
    }
    else
    {
        return uiReadVersion;
    }

    // Logged here because the exception carries only the reader's current line, not this message.
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ", kMessage, "GUIStreamableObject", Qe_String(iLine));
    // The loader that opened the file catches this, fills in the file path and reports it.
    throw CGUIStreamingException("", rkReader.GetCurLine(), "", "");
}

void CGUIStreamableObject::WriteStreamingHeader(const Qe_Bool& bWriteClassID, const Qe_Char* pkClassIDTag,
                                                const Qe_Int& iClassID, const Qe_UInt& uiClassVersion) const
{
    if (bWriteClassID)
    {
        CGUIStreamWriter::GetInstance().WriteCommentTag(m_kXMLTag);
        CGUIStreamWriter::GetInstance().WriteInt(iClassID, pkClassIDTag);
    }
    // Written through the signed operation, matching the signed read of the version.
    CGUIStreamWriter::GetInstance().WriteInt(static_cast<Qe_Int>(uiClassVersion), XMLTAG_CLASSVERSION);
}

void CGUIStreamableObject::WriteStreamingFooter(const Qe_Bool& bWriteClassID) const
{
    if (bWriteClassID)
    {
        // Built from m_kXMLTag again, so the tag must not change between header and footer, or the
        // closing tag will not match the opening one.
        CGUIStreamWriter::GetInstance().WriteCommentTag(Qe_String("/") + m_kXMLTag);
    }
}

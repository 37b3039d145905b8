// Base class of everything that is read from or written to a stream file. Its helpers open and
// close each class's attribute sequence on the active reader or writer:
//   written with the class ID:  structure tag (the XML tag), class ID, "ClassVersion", attributes,
//                               closing tag ("/" + XML tag);
//   written without it:         "ClassVersion", attributes.
// On reading, the factory has already consumed the class ID, so reading starts with the version.
#ifndef GUISTREAMABLEOBJECT_H
#define GUISTREAMABLEOBJECT_H

#include "base/Qe_String.h"
#include "base/Qe_Types.h"

class CGUIStreamableObject
{
public:
    // Tag under which every streamed class writes its version.
    static const Qe_Char* const XMLTAG_CLASSVERSION;

    CGUIStreamableObject();
    virtual ~CGUIStreamableObject();

    // Reads the object's attributes from the active reader; the base reads nothing.
    virtual void ReadFromStream();
    // Writes the object's attributes to the active writer, with the class-ID frame when
    // bWriteClassID is set; the base writes nothing.
    virtual void WriteToStream(Qe_Bool bWriteClassID);

    void SetXMLTag(const Qe_String& kTag) { m_kXMLTag = kTag; }
    const Qe_String& GetXMLTag() const { return m_kXMLTag; }

protected:
    // Reads "ClassVersion" and returns it. A version above uiClassVersion, or below a non-zero
    // uiClassMinVersion, is logged and raises CGUIStreamingException.
    Qe_UInt ReadStreamingHeader(const Qe_UInt& uiClassVersion, const Qe_UInt& uiClassMinVersion) const;
    // Opening frame: with bWriteClassID the structure tag and the class ID; always the version.
    void WriteStreamingHeader(const Qe_Bool& bWriteClassID, const Qe_Char* pkClassIDTag,
                              const Qe_Int& iClassID, const Qe_UInt& uiClassVersion) const;
    // Closing frame: with bWriteClassID the closing structure tag; otherwise nothing.
    void WriteStreamingFooter(const Qe_Bool& bWriteClassID) const;

    Qe_String m_kXMLTag;
};

#endif // GUISTREAMABLEOBJECT_H

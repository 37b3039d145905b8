// Free operations on texts: replacing, XML escaping and splitting.
#ifndef STRINGOPERATIONS_H
#define STRINGOPERATIONS_H

#include "base/Qe_String.h"
#include "base/Qe_TList_doubleLinked.h"
#include "base/Qe_Types.h"

typedef Qe_TListDoubleLinked<Qe_String> StringList_t;

namespace StringOperations
{
// Replaces uiLen characters at uiPos by rkReplacement; a length that runs past the end replaces
// the whole tail. Nothing happens for an empty text or a position at or beyond its end.
void ReplaceCharacters(Qe_String& rkText, Qe_UInt uiPos, Qe_UInt uiLen, const Qe_String& rkReplacement);

// Replaces every occurrence of rkSearchText, left to right. The search resumes behind each inserted
// replacement, so a replacement that contains the search text is not searched again. An empty
// search text replaces nothing.
void ReplaceAll(Qe_String& rkText, const Qe_String& rkSearchText, const Qe_String& rkReplacement);

// Escapes the text for an XML attribute value: "&", "<", ">", "'" and the double quote become
// entities, and the two characters backslash and n (the line-break notation of streamed texts)
// become "&#10;".
void EscapeXML(Qe_String& rkText);

// Reverses EscapeXML.
void UnescapeXML(Qe_String& rkText);

// Splits the text at every ccSeparator (not NUL) and returns the parts in text order. Empty parts
// are kept, so n separators always give n + 1 parts and an empty text gives one empty part.
StringList_t TokenizeString(const Qe_String& ckString, Qe_Char ccSeparator);
} // namespace StringOperations

#endif // STRINGOPERATIONS_H

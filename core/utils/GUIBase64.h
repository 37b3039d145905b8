// Base64 text form of binary data (the standard alphabet with "=" padding), used for binary
// attributes of text stream files.
#ifndef GUIBASE64_H
#define GUIBASE64_H

#include "base/Qe_Types.h"

class CGUIBase64
{
public:
    // Writes the Base64 text of the uiSrcLen bytes at pubIn, without line breaks and followed by a
    // NUL, into pcBuf and returns pcBuf. Returns null and writes nothing when a pointer is null,
    // when uiSrcLen exceeds 0x3FFFFFFE or when uiBufLen is below 4 * ceil(uiSrcLen / 3) + 1.
    static Qe_Char* Encode(Qe_Char* pcBuf, Qe_UInt uiBufLen, const Qe_UByte* pubIn, Qe_UInt uiSrcLen);

    // Decodes the NUL-terminated text pcIn up to its first "=" into pubBuf and returns the number of
    // bytes written. Output beyond uiBufLen bytes is dropped. Returns -1 for a character outside the
    // alphabet (white space included); the bytes written up to then stay in the buffer. Callers
    // must test for -1 before taking the result as a length.
    static Qe_Int Decode(Qe_UByte* pubBuf, Qe_UInt uiBufLen, const Qe_Char* pcIn);

private:
    CGUIBase64() = delete;

    // 6-bit value of each character from '+' (43) to 'z' (122); 255 for characters outside the
    // alphabet.
    static const Qe_UByte sc_map[80];
};

#endif // GUIBASE64_H

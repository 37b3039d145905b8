// What binds FreeType to this system: its memory comes from the counted allocator (so the memory
// figures include the font caches), its font files are read through the resource file handler (disk,
// resource container or memory), and its cache manager opens a face, named by nothing but a font ID,
// whenever it needs one. Also the two process-wide switches of text rendering: fake bold and italic
// (italic fonts slanted when their face opens, bold fonts drawn twice one pixel apart) and kerning
// off. Both are off unless set.
//
// Only static members; called from within FreeType calls of the font wrapper, on the main thread.
#ifndef FREETYPEENV_H
#define FREETYPEENV_H

#include "core/GUIResourceIDs.h"
#include "base/Qe_Types.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYSTEM_H

class CFreeTypeEnv
{
public:
    static void SetFakeBoldAndItalic(Qe_Bool bFakeBoldAndItalic)
    {
        ms_bFakeBoldAndItalic = bFakeBoldAndItalic;
    }
    static Qe_Bool GetFakeBoldAndItalic() { return ms_bFakeBoldAndItalic; }
    static void SetDisableKerning(Qe_Bool bDisableKerning) { ms_bDisableKerning = bDisableKerning; }
    static Qe_Bool GetDisableKerning() { return ms_bDisableKerning; }

    // FreeType's memory functions over Qe_Malloc and Qe_Free. New memory is zero-filled (also the
    // grown part of a reallocated block). A failed reallocation leaves the old block valid, returns
    // null and says so on the console.
    static void* FreeType_AllocFunc(FT_Memory pkMemory, long iSize);
    static void FreeType_FreeFunc(FT_Memory pkMemory, void* pvBlock);
    static void* FreeType_ReAllocFunc(FT_Memory pkMemory, long iCurSize, long iNewSize, void* pvBlock);

    // FreeType's stream functions over a file of the resource file handler. A read seeks to the offset
    // and reads up to uiCount bytes (the number read is returned); a count of 0 only seeks. Closing
    // gives the file back to the handler and frees the stream record.
    static unsigned long FreeType_Stream_IoFunc(FT_Stream pkStream, unsigned long uiOffset,
                                                unsigned char* pubBuffer, unsigned long uiCount);
    static void FreeType_CloseStreamFunc(FT_Stream pkStream);

    // Opens the face of a font from its registered file through a stream of its own (FreeType closes
    // it with the face). 0 on success; FT_Err_Cannot_Open_Stream (logged as a warning) when the font
    // has no path or its file does not open; FreeType's error (logged) when the face does not open.
    static FT_Error LoadRequestedFont(FontResource_t eFontID, FT_Face* ppkFace, FT_Library pkLibrary);

private:
    CFreeTypeEnv() = delete;

    static Qe_Bool ms_bFakeBoldAndItalic;
    static Qe_Bool ms_bDisableKerning;
};

#endif // FREETYPEENV_H

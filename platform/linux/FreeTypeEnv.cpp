/*
 * Supplies FreeType with memory from Qe_Malloc and Qe_Free, with font data read through the
 * resource file handler, and with a face opener keyed by font ID. LoadRequestedFont wraps the
 * opened Qe_File in a heap FT_StreamRec whose read callback is FreeType_Stream_IoFunc and whose
 * close callback gives the file back and deletes the path copy and the record. After FT_Open_Face,
 * each stream lives as long as FreeType keeps it. Both static switches start false.
 */
#include "platform/linux/FreeTypeEnv.h"

#include "core/platform/FntWrap.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "core/utils/GUITrace.h"
#include "base/Qe_File.h"
#include "base/Qe_Platform.h"
#include "base/Qe_String.h"

#include <climits>
#include <new>

// Within this file the fake bold and italic switch is read only in LoadRequestedFont, so the slant
// reaches just faces opened after it is set.
Qe_Bool CFreeTypeEnv::ms_bFakeBoldAndItalic = false;
Qe_Bool CFreeTypeEnv::ms_bDisableKerning = false;

void* CFreeTypeEnv::FreeType_AllocFunc(FT_Memory, long iSize)
{
    // A negative size from FreeType yields null instead of turning into a huge size_t through the
    // cast.
    void* pvBlock = iSize < 0 ? nullptr : Qe_Malloc(static_cast<size_t>(iSize));
    // Zero-filled: FreeType's cache manager reads fields of its own record that it never writes (its
    // weight among them). Over a reused block that weight is garbage, and the caches would then be
    // emptied on every lookup.
    if (pvBlock != nullptr)
    {
        Qe_Memset(pvBlock, 0, static_cast<size_t>(iSize));
    }
    return pvBlock;
}

void CFreeTypeEnv::FreeType_FreeFunc(FT_Memory, void* pvBlock)
{
    Qe_Free(pvBlock);
}

void* CFreeTypeEnv::FreeType_ReAllocFunc(FT_Memory, long iCurSize, long iNewSize, void* pvBlock)
{
    // Every reallocation is a fresh block plus a copy, never a resize in place; a negative new
    // size yields null, as in FreeType_AllocFunc.
    void* pvNew = iNewSize < 0 ? nullptr : Qe_Malloc(static_cast<size_t>(iNewSize));
    if (pvNew == nullptr)
    {
        Qe_PlatformStringOut("FreeType_ReAllocFunc:: Failed to allocate shared memory. \n");
        return nullptr;
    }
    // Copies the smaller of the two sizes: growing 100 to 160 copies 100 bytes and zeroes the
    // other 60, while shrinking 160 to 100 copies 100 bytes and zeroes none.
    long iKeep = iCurSize < iNewSize ? iCurSize : iNewSize;
    // A null old block copies nothing, so the whole new block comes back zeroed.
    if (pvBlock == nullptr || iKeep < 0)
    {
        iKeep = 0;
    }
    Qe_Memcpy(pvNew, pvBlock, static_cast<size_t>(iKeep));
    Qe_Memset(static_cast<unsigned char*>(pvNew) + iKeep, 0, static_cast<size_t>(iNewSize - iKeep));
    // The old block is freed only once the copy is done; on the failure return above it stays with
    // the caller.
    Qe_Free(pvBlock);
    return pvNew;
}

unsigned long CFreeTypeEnv::FreeType_Stream_IoFunc(FT_Stream pkStream, unsigned long uiOffset,
                                                   unsigned char* pubBuffer, unsigned long uiCount)
{
    Qe_File* pkFile = static_cast<Qe_File*>(pkStream->descriptor.pointer);
    // The seek is tried on every call, pure seeks included; an offset above UINT_MAX counts as a
    // failed seek because Seek takes a Qe_UInt.
    const Qe_Bool bSought = uiOffset <= UINT_MAX && pkFile->Seek(static_cast<Qe_UInt>(uiOffset), 0);
    if (uiCount == 0 || pubBuffer == nullptr)
    {
        // For a pure seek FreeType takes any result but 0 as a failure.
        return bSought ? 0 : 1;
    }
    if (!bSought)
    {
        return 0;
    }
    // A count above UINT_MAX is clamped, and FreeType learns how much was read from the returned
    // byte count.
    const Qe_UInt uiWanted = uiCount > UINT_MAX ? UINT_MAX : static_cast<Qe_UInt>(uiCount);
    return pkFile->Read8(pubBuffer, uiWanted);
}

void CFreeTypeEnv::FreeType_CloseStreamFunc(FT_Stream pkStream)
{
    CGUIComponentManager::GetInstance().GetResourceFileHandler().Close(
        static_cast<Qe_File*>(pkStream->descriptor.pointer));
    // FreeType calls close once per stream; here the file, the path copy and the record made by
    // LoadRequestedFont are released.
    delete static_cast<Qe_String*>(pkStream->pathname.pointer);
    delete pkStream;
}

FT_Error CFreeTypeEnv::LoadRequestedFont(FontResource_t eFontID, FT_Face* ppkFace, FT_Library pkLibrary)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    CGUITrace& rkTrace = rkRegistry.GetTrace();
    // The ID as text, used only in the log messages below.
    const Qe_String kID(static_cast<Qe_Int>(eFontID));
    const Qe_String kPath = rkRegistry.GetResourceManager().GetFontPath(eFontID);
    if (kPath.IsEmpty())
    {
        rkTrace.Log("WARNING: ",
                    Qe_String("CFreeTypeEnv::LoadRequestedFont: FontPath for FontID ") + kID + " is empty.\n",
                    "", "");
        return FT_Err_Cannot_Open_Stream;
    }
    Qe_File* pkFile = rkRegistry.GetResourceFileHandler().Open(kPath, CGUIResourceFileHandler::BUFFERING_OFF);
    if (pkFile == nullptr)
    {
        rkTrace.Log("WARNING: ",
                    Qe_String("CFreeTypeEnv::LoadRequestedFont: Could not load font with id ") + kID + "\n",
                    "", "");
        return FT_Err_Cannot_Open_Stream;
    }

    // Value-initialised, so fields not set below, such as the position, start at zero.
    FT_Stream pkStream = new FT_StreamRec();
    // A null base makes FreeType fetch data through the read callback rather than from memory.
    pkStream->base = nullptr;
    pkStream->size = pkFile->GetFilesize();
    pkStream->descriptor.pointer = pkFile;
    pkStream->pathname.pointer = new Qe_String(kPath);
    pkStream->read = &CFreeTypeEnv::FreeType_Stream_IoFunc;
    pkStream->close = &CFreeTypeEnv::FreeType_CloseStreamFunc;

    FT_Open_Args kArgs = {};
    kArgs.flags = FT_OPEN_STREAM;
    kArgs.stream = pkStream;
    // From here the stream and its file belong to FreeType, which closes them (also when opening
    // fails).
    const FT_Error iError = FT_Open_Face(pkLibrary, &kArgs, 0, ppkFace);
    if (iError != 0)
    {
        const Qe_String kMessage =
            iError == FT_Err_Out_Of_Memory
                ? Qe_String("out of memory id: ") + kID + "!!\n"
                : Qe_String("CFreeTypeEnv::LoadRequestedFont: FreeType returned error code ") +
                      Qe_String(static_cast<Qe_Int>(iError)) + ". Could not load font with id " + kID + "\n";
        rkTrace.Log("ERROR: ", kMessage, "FreeTypeEnv", Qe_String(static_cast<Qe_Int>(__LINE__)));
        return iError;
    }
    // The slant is applied only while fake bold and italic is on and only to fonts whose
    // registered style has the italic bit; the 0x10000 diagonal is 1.0 in FreeType's 16.16 fixed
    // point, so size is kept and only the xy term shears glyphs sideways.
    if (ms_bFakeBoldAndItalic &&
        (rkRegistry.GetResourceManager().GetFontStyle(eFontID) & CFntWrap::FNT_ITALIC) != 0)
    {
        FT_Matrix kShear;
        kShear.xx = 0x10000;
        kShear.xy = 0x1EB8;
        kShear.yx = 0;
        kShear.yy = 0x10000;
        FT_Set_Transform(*ppkFace, &kShear, nullptr);
    }
    return 0;
}

#include "core/GUIStreamReader.h"

#include "core/platform/FntWrap.h"
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "core/utils/GUITrace.h"
#include "core/GfxWrap.h"
#include "base/Qe_File.h"

#include <cstdio>
#include <cstdlib>

namespace
{
typedef Qe_TArrayStack<CGUIStreamReader*> ReaderStack_t;

void LogError(const Qe_Char* pcMessage, Qe_Int iLine)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ", pcMessage, "GUIStreamReader", Qe_String(iLine));
}

// Offset of font ID 0 in the font slots (the built-in fonts come first).
const Qe_Int ciFontIndexOffset = 2;

// Whether an ID read from a file names a slot of a table of uiSlots entries whose first slot is ID
// -iOffset. Computed in 64 bits: the largest IDs overflow a 32-bit sum with the offset.
Qe_Bool NamesSlot(Qe_Int iID, Qe_Int iOffset, Qe_UInt uiSlots)
{
    const Qe_Int64 iIndex = static_cast<Qe_Int64>(iID) + iOffset;
    return iIndex >= 0 && iIndex < static_cast<Qe_Int64>(uiSlots);
}

// An image or font ID that names no slot is refused where it is read, before anything computes a
// table index from it: the object gets none (and draws nothing for it), and the file is reported once
// here rather than by every drawing pass.
void ReportUnknownID(const Qe_Char* pcCaller, const Qe_Char* pcKind, Qe_Int iID, const Qe_Char* pcTag,
                     Qe_UInt uiFileLine, Qe_Int iLine)
{
    CGUIComponentManager::GetInstance().GetTrace().Log(
        "ERROR: ",
        Qe_String(pcCaller) + ": " + pcKind + " ID " + Qe_String(iID) + " of '" + pcTag + "' in line " +
            Qe_String(uiFileLine) + " names no " + pcKind + "; none is used.\n",
        __FILE__, Qe_String(iLine));
}
} // namespace

CGUIStreamReader::CGUIStreamReader(FileType_t eFileType, FileEndianess_t eFileEndianess,
                                   FileAlignment_t eFileAlignment)
    : m_pkCurrentInputFile(nullptr), m_aReadBuffer(), m_uiCurLine(1), m_eFileType(eFileType),
      m_eFileEndianess(eFileEndianess), m_eFileAlignment(eFileAlignment), m_kLastReadTag()
{
    CreateInstance();
    CGUIComponentManager::GetInstance().GetStreamReaderStack()->Push(this);
}

CGUIStreamReader::~CGUIStreamReader()
{
    ReaderStack_t* pkStack = CGUIComponentManager::GetInstance().GetStreamReaderStack();
    if (pkStack != nullptr && !pkStack->IsEmpty() && pkStack->Top() == this)
    {
        pkStack->Pop();
        return;
    }

    LogError("CGUIStreamReader::~CGUIStreamReader: Destroyed stream reader that is not on top of the "
             "stack. Will try to find and clean it up inside the stack, nevertheless this is a bug and "
             "should be fixed.\n",
             __LINE__);
    if (pkStack == nullptr)
    {
        return;
    }

    // Take readers off until this one is found (it is not kept), then put the others back in their
    // old order. A reader that is not on the stack at all leaves it as it was.
    ReaderStack_t kKept;
    while (!pkStack->IsEmpty())
    {
        CGUIStreamReader* pkReader = pkStack->Pop();
        if (pkReader == this)
        {
            break;
        }
        kKept.Push(pkReader);
    }
    while (!kKept.IsEmpty())
    {
        pkStack->Push(kKept.Pop());
    }
}

const Qe_String& CGUIStreamReader::GetFileSuffix() const
{
    static const Qe_String kNoSuffix("");
    return kNoSuffix;
}

ObjectHandle_t CGUIStreamReader::ReadObjectID(const Qe_Char* pcTag)
{
    return static_cast<ObjectHandle_t>(ReadInt(pcTag));
}

ImageResource_t CGUIStreamReader::ReadImageID(const Qe_Char* pcTag)
{
    const Qe_Int iID = ReadInt(pcTag);
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasGfxWrap() &&
        !NamesSlot(iID, CGfxWrap::ciImageIndexOffset, rkRegistry.GetGfxWrap().GetNOFImages()))
    {
        ReportUnknownID("CGUIStreamReader::ReadImageID", "image", iID, pcTag, GetCurLine(), __LINE__);
        return DUMMY_IMAGE;
    }
    return static_cast<ImageResource_t>(iID);
}

TextResource_t CGUIStreamReader::ReadTextID(const Qe_Char* pcTag)
{
    return static_cast<TextResource_t>(ReadInt(pcTag));
}

FontResource_t CGUIStreamReader::ReadFontID(const Qe_Char* pcTag)
{
    const Qe_Int iID = ReadInt(pcTag);
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasFntWrap() && !NamesSlot(iID, ciFontIndexOffset, rkRegistry.GetFntWrap().GetNOFFonts()))
    {
        ReportUnknownID("CGUIStreamReader::ReadFontID", "font", iID, pcTag, GetCurLine(), __LINE__);
        return DUMMY_FONT;
    }
    return static_cast<FontResource_t>(iID);
}

SoundResource_t CGUIStreamReader::ReadSoundID(const Qe_Char* pcTag)
{
    return static_cast<SoundResource_t>(ReadInt(pcTag));
}

GeneralResource_t CGUIStreamReader::ReadGeneralResourceID(const Qe_Char* pcTag)
{
    return static_cast<GeneralResource_t>(ReadInt(pcTag));
}

DataPoolResource_t CGUIStreamReader::ReadDataPoolID(const Qe_Char* pcTag)
{
    return static_cast<DataPoolResource_t>(ReadInt(pcTag));
}

GlobalProperty_t CGUIStreamReader::ReadPropertyID(const Qe_Char* pcTag)
{
    return static_cast<GlobalProperty_t>(ReadInt(pcTag));
}

AnimationHandle_t CGUIStreamReader::ReadAnimationChainID(const Qe_Char* pcTag)
{
    return static_cast<AnimationHandle_t>(ReadInt(pcTag));
}

void CGUIStreamReader::CheckItemCount(Qe_UInt, Qe_UInt, const Qe_Char*) {}

Qe_Float CGUIStreamReader::ReadGeometry(const Qe_Char* pcTag)
{
    const Qe_Float vValue = ReadFloat(pcTag);
    if (vValue >= -cvMaxGeometry && vValue <= cvMaxGeometry)
    {
        // At the resolution of the text form: what its six decimals give back when read again (a size
        // of 1e-7 is a size of 0), so a dialog and its export lay out alike.
        char acText[32];
        std::snprintf(acText, sizeof(acText), "%f", static_cast<double>(vValue));
        return std::strtof(acText, nullptr);
    }
    const Qe_Bool bLow = vValue < 0.0f;
    CGUIComponentManager::GetInstance().GetTrace().Log(
        "WARNING: ",
        Qe_String("CGUIStreamReader::ReadGeometry: '") + (pcTag != nullptr ? pcTag : "") +
            "' out of range, clamped to " + (bLow ? "-16777216" : "16777216") + ".\n",
        __FILE__, Qe_String(__LINE__));
    return bLow ? -cvMaxGeometry : cvMaxGeometry;
}

void CGUIStreamReader::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.GetStreamReaderStack() == nullptr)
    {
        rkRegistry.SetStreamReaderStack(new ReaderStack_t());
    }
}

void CGUIStreamReader::DeleteInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    delete rkRegistry.GetStreamReaderStack();
    rkRegistry.SetStreamReaderStack(nullptr);
}

CGUIStreamReader& CGUIStreamReader::GetInstance()
{
    CreateInstance();
    ReaderStack_t* pkStack = CGUIComponentManager::GetInstance().GetStreamReaderStack();
    if (pkStack->IsEmpty())
    {
        LogError("CGUIStreamReader::GetInstance: No reader initialized. At least one reader needs to be "
                 "initialized before requesting the active stream reader.\n",
                 __LINE__);
        throw CGUIException();
    }
    return *pkStack->Top();
}

void CGUIStreamReader::SetStreamingFile(Qe_File* pkStreamingFile)
{
    m_pkCurrentInputFile = pkStreamingFile;
    if (m_pkCurrentInputFile != nullptr)
    {
        m_pkCurrentInputFile->SetEndian(FS_BIGENDIAN);
    }
    m_uiCurLine = 1;
}

void CGUIStreamReader::ResetStreamingFile()
{
    m_pkCurrentInputFile = nullptr;
    m_uiCurLine = 1;
}

void CGUIStreamReader::ResizeReadBuffer(Qe_Bool bReset)
{
    if (bReset)
    {
        m_aReadBuffer.SetQuantity(128, false);
    }
    else
    {
        m_aReadBuffer.SetQuantity(m_aReadBuffer.GetQuantity() * 2, true);
    }
}

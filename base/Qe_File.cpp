// Byte-stream files over the stdio layer, over a memory block and over constant data.
#include "base/Qe_File.h"

#include "base/Qe_Platform.h"

namespace
{
// The largest byte count a Qe_UInt can hold; TransferBytes never asks for more.
const Qe_UInt64 kMaxTransfer = 0xFFFFFFFFu;

// Reverses the bytes of each of uiCount values of uiWidth bytes; works on unaligned data.
void ReverseEach(void* pvData, Qe_UInt uiCount, Qe_UInt uiWidth)
{
    Qe_UByte* pubValue = static_cast<Qe_UByte*>(pvData);
    for (Qe_UInt i = 0; i < uiCount; ++i, pubValue += uiWidth)
    {
        // With uiWidth 4, bytes 0 and 3 swap, then 1 and 2; width 1 swaps nothing because uiLo
        // equals uiHi at once.
        for (Qe_UInt uiLo = 0, uiHi = uiWidth - 1; uiLo < uiHi; ++uiLo, --uiHi)
        {
            const Qe_UByte ubTmp = pubValue[uiLo];
            pubValue[uiLo] = pubValue[uiHi];
            pubValue[uiHi] = ubTmp;
        }
    }
}

// Bytes of uiCount values of uiWidth bytes, limited to whole values within one 32-bit transfer.
Qe_UInt TransferBytes(Qe_UInt uiCount, Qe_UInt uiWidth)
{
    // The product is formed in 64 bits so it cannot wrap. Example: 0x80000000 values of width 4
    // give 0x200000000 bytes, which is cut to 0xFFFFFFFF minus 3, that is 0xFFFFFFFC, a whole
    // number of values.
    Qe_UInt64 uiBytes = static_cast<Qe_UInt64>(uiCount) * uiWidth;
    if (uiBytes > kMaxTransfer)
    {
        uiBytes = kMaxTransfer - kMaxTransfer % uiWidth;
    }
    return static_cast<Qe_UInt>(uiBytes);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Qe_File
// ---------------------------------------------------------------------------------------------------------
Qe_File::Qe_File() : m_uiStatus(0), m_bNeedSwap(false), m_eError(ERR_NONE) {}

Qe_File::~Qe_File() {}

// Goes through the subclass's Seek, so a successful reset also clears the error code.
Qe_Bool Qe_File::Reset()
{
    if (!IsOpen())
    {
        SetError(ERR_NOTOPEN);
        return false;
    }
    return Seek(0, 0);
}

// A position past the size, which a writable file can reach, gives 0 rather than a wrapped
// difference.
Qe_UInt Qe_File::GetRemainingBytes()
{
    if (!IsOpen())
    {
        SetError(ERR_NOTOPEN);
        return 0;
    }
    const Qe_UInt uiSize = GetFilesize();
    const Qe_UInt uiPosition = GetPosition();
    return uiPosition < uiSize ? uiSize - uiPosition : 0;
}

// The base class has no constant block; the ROM file overrides this to hand out its data.
void* Qe_File::GetConstantData()
{
    return nullptr;
}

void Qe_File::SetEndian(Qe_Flag uiMode)
{
    // A closed file or a search object keeps its status word, so that it never looks open.
    const bool bOpenFile = (m_uiStatus & (FS_READACCESS | FS_WRITEACCESS)) != 0;
    // When uiMode names neither order, m_bNeedSwap keeps its value; when it names both, big-endian
    // wins.
    Qe_Flag uiOrder = FS_LITTLEENDIAN;
    if (uiMode & FS_BIGENDIAN)
    {
        m_bNeedSwap = true;
        uiOrder = FS_BIGENDIAN;
    }
    else if (uiMode & FS_LITTLEENDIAN)
    {
        m_bNeedSwap = false;
    }
    if (bOpenFile)
    {
        m_uiStatus = (m_uiStatus & ~static_cast<Qe_Flag>(FS_BIGENDIAN | FS_LITTLEENDIAN)) | uiOrder;
    }
}

// A failed read returns 0; only the error code tells it apart from a read 0.
Qe_UByte Qe_File::Read8i()
{
    Qe_UByte ubValue = 0;
    Read8(&ubValue, 1);
    return ubValue;
}

// Byte order is applied inside Read16 according to m_bNeedSwap.
Qe_UShort Qe_File::Read16i()
{
    Qe_UShort usValue = 0;
    Read16(&usValue, 1);
    return usValue;
}

Qe_UInt Qe_File::Read32i()
{
    Qe_UInt uiValue = 0;
    Read32(&uiValue, 1);
    return uiValue;
}

void Qe_File::Write8i(Qe_UByte ubValue)
{
    Write8(&ubValue, 1);
}

// Returns the stored count plus one for the terminator. Example: uiLen 2 and data "abc\n" stores
// "a", consumes "b" and returns 2, and the next call starts at "c". Data "ab\r\nc" with room gives
// "ab", consumes the CR LF pair and returns 3.
Qe_UInt Qe_File::ReadString(Qe_Char* pcBuffer, Qe_UInt uiLen)
{
    // A zero length reads nothing and writes nothing to the buffer, not even a terminator.
    if (uiLen == 0)
    {
        return 0;
    }

    // The end of the data is taken from the read itself, not from the error code: a memory file
    // records the end already when its last byte is delivered, and that byte still belongs to the line.
    Qe_UInt uiStored = 0;
    Qe_UByte ubByte = 0;
    bool bHaveByte = Read8(&ubByte, 1) == 1;
    while (bHaveByte && ubByte != 0 && ubByte != '\n' && ubByte != '\r')
    {
        if (--uiLen == 0)
        {
            break; // the buffer is full: this byte is consumed but not stored
        }
        pcBuffer[uiStored++] = static_cast<Qe_Char>(ubByte);
        bHaveByte = Read8(&ubByte, 1) == 1;
    }

    if (bHaveByte && (ubByte == '\n' || ubByte == '\r'))
    {
        // CR LF and LF CR are one line end. Anything else, also a second LF or CR of the same kind (an
        // empty line), is put back for the next line. Nothing is put back when the data ended.
        Qe_UByte ubNext = 0;
        if (Read8(&ubNext, 1) == 1)
        {
            const bool bPair = (ubNext == '\n' || ubNext == '\r') && ubNext != ubByte;
            if (!bPair)
            {
                // Putting the byte back relies on Seek, so the file must be seekable here.
                Seek(GetPosition() - 1, 0);
            }
        }
    }

    // uiStored is at most the original uiLen minus one, so the terminator always fits.
    pcBuffer[uiStored] = 0;
    return uiStored + 1;
}

// Writes byte by byte through Write8. A null buffer writes at most the terminator; an empty string
// without termination writes nothing.
void Qe_File::WriteString(const Qe_Char* pcBuffer, const Qe_Bool& bWithTermination)
{
    if (pcBuffer != nullptr)
    {
        for (const Qe_Char* pc = pcBuffer; *pc != 0; ++pc)
        {
            const Qe_UByte ubByte = static_cast<Qe_UByte>(*pc);
            Write8(&ubByte, 1);
        }
    }
    if (bWithTermination)
    {
        const Qe_UByte ubZero = 0;
        Write8(&ubZero, 1);
    }
}

// Example: 0x1234 becomes 0x3412; the cast drops the bits shifted above 16.
Qe_UShort Qe_File::Swap16(Qe_UShort usValue)
{
    return static_cast<Qe_UShort>((usValue >> 8) | (usValue << 8));
}

// Example: 0x11223344 becomes 0x44332211.
Qe_UInt Qe_File::Swap32(Qe_UInt uiValue)
{
    return (uiValue >> 24) | ((uiValue >> 8) & 0x0000FF00u) | ((uiValue << 8) & 0x00FF0000u) |
           (uiValue << 24);
}

// ---------------------------------------------------------------------------------------------------------
// Qe_PlatformFile
// ---------------------------------------------------------------------------------------------------------
Qe_PlatformFile::Qe_PlatformFile(const Qe_Char* acName, Qe_Flag uiMode) : m_pvHandle(nullptr)
{
    // Read and write together uses "r+b", which does not empty the file; "wb" is used only for
    // write-only access.
    const Qe_Flag uiAccess = uiMode & (FS_READACCESS | FS_WRITEACCESS);
    if (uiAccess == 0 || acName == nullptr)
    {
        SetError(ERR_NOTOPEN);
        return;
    }
    const Qe_Char* pcMode = "rb";
    if (uiAccess == (FS_READACCESS | FS_WRITEACCESS))
    {
        pcMode = "r+b";
    }
    else if (uiAccess == FS_WRITEACCESS)
    {
        pcMode = "wb";
    }

    // The status is set before SetEndian so that the order flag gets stored. It is cleared again
    // if the open fails, leaving the file closed.
    m_uiStatus = uiAccess;
    SetEndian(uiMode);
    m_pvHandle = Qe_PlatformFileIO::Qe_PlatformFOpen(acName, pcMode);
    if (m_pvHandle == nullptr)
    {
        m_uiStatus = 0;
        SetError(ERR_NOTOPEN);
    }
}

// A search object: RefuseOperation answers every read, write, seek or size query with
// ERR_FILESEARCH.
Qe_PlatformFile::Qe_PlatformFile() : m_pvHandle(nullptr)
{
    m_uiStatus = FS_ENUMFILES;
}

Qe_PlatformFile::~Qe_PlatformFile()
{
    // A search object or a failed open holds no handle, so only a real open file is closed.
    if (m_uiStatus != 0 && m_uiStatus != FS_ENUMFILES && m_pvHandle != nullptr)
    {
        Qe_PlatformFileIO::Qe_PlatformFClose(m_pvHandle);
    }
    m_pvHandle = nullptr;
    m_uiStatus = 0;
}

// True when the operation must stop; the matching error code has already been set.
bool Qe_PlatformFile::RefuseOperation()
{
    if (m_uiStatus == FS_ENUMFILES)
    {
        SetError(ERR_FILESEARCH);
        return true;
    }
    if (m_uiStatus == 0 || m_pvHandle == nullptr)
    {
        SetError(ERR_NOTOPEN);
        return true;
    }
    return false;
}

Qe_UInt Qe_PlatformFile::ReadSwapped(void* pvDest, Qe_UInt uiCount, Qe_UInt uiWidth)
{
    if (RefuseOperation())
    {
        return 0;
    }
    if ((m_uiStatus & FS_READACCESS) == 0)
    {
        SetError(ERR_NOREADACCESS);
        return 0;
    }
    // Returns bytes, not values. Example: Read16 of 3 values with 5 bytes left reads 5, sets
    // ERR_ENDOFFILE, reverses 2 values, leaves the fifth byte as read and returns 5.
    const Qe_UInt uiBytes = TransferBytes(uiCount, uiWidth);
    const Qe_UInt uiRead = Qe_PlatformFileIO::Qe_PlatformFRead(m_pvHandle, pvDest, uiBytes);
    if (uiRead < uiBytes)
    {
        SetError(ERR_ENDOFFILE);
    }
    if (m_bNeedSwap && uiWidth > 1)
    {
        // Only whole values that were read; the rest of the caller's buffer stays untouched.
        ReverseEach(pvDest, uiRead / uiWidth, uiWidth);
    }
    return uiRead;
}

Qe_UInt Qe_PlatformFile::WriteSwapped(const void* pvSrc, Qe_UInt uiCount, Qe_UInt uiWidth)
{
    if (RefuseOperation())
    {
        return 0;
    }
    if ((m_uiStatus & FS_WRITEACCESS) == 0)
    {
        SetError(ERR_NOWRITEACCESS);
        return 0;
    }
    const Qe_UInt uiBytes = TransferBytes(uiCount, uiWidth);
    Qe_UInt uiWritten = 0;
    if (!m_bNeedSwap || uiWidth == 1)
    {
        uiWritten = Qe_PlatformFileIO::Qe_PlatformFWrite(m_pvHandle, pvSrc, uiBytes);
    }
    else
    {
        // Each value is reversed into a temporary, so the caller's data stay as they are.
        const Qe_UByte* pubSrc = static_cast<const Qe_UByte*>(pvSrc);
        // Each value is written by itself, and a short write stops the loop; uiWritten then also
        // counts the bytes of the partial value.
        for (Qe_UInt uiOffset = 0; uiOffset < uiBytes; uiOffset += uiWidth)
        {
            // Four bytes hold the widest value passed in this file.
            Qe_UByte aubValue[4];
            Qe_Memcpy(aubValue, pubSrc + uiOffset, uiWidth);
            ReverseEach(aubValue, 1, uiWidth);
            const Qe_UInt uiDone = Qe_PlatformFileIO::Qe_PlatformFWrite(m_pvHandle, aubValue, uiWidth);
            uiWritten += uiDone;
            if (uiDone != uiWidth)
            {
                break;
            }
        }
    }
    // A short write, from either branch, is reported as no space.
    if (uiWritten < uiBytes)
    {
        SetError(ERR_NOSPACE);
    }
    return uiWritten;
}

Qe_UInt Qe_PlatformFile::Read8(Qe_UByte* pubDest, Qe_UInt uiCount)
{
    return ReadSwapped(pubDest, uiCount, 1);
}

Qe_UInt Qe_PlatformFile::Read16(Qe_UShort* pusDest, Qe_UInt uiCount)
{
    return ReadSwapped(pusDest, uiCount, 2);
}

Qe_UInt Qe_PlatformFile::Read32(Qe_UInt* puiDest, Qe_UInt uiCount)
{
    return ReadSwapped(puiDest, uiCount, 4);
}

// A file without write access returns false and leaves the error code as it was.
Qe_Bool Qe_PlatformFile::Flush()
{
    if ((m_uiStatus & FS_WRITEACCESS) == 0)
    {
        return false;
    }
    return Qe_PlatformFileIO::Qe_PlatformFFlush(m_pvHandle);
}

Qe_UInt Qe_PlatformFile::Write8(const Qe_UByte* pubSrc, Qe_UInt uiCount)
{
    return WriteSwapped(pubSrc, uiCount, 1);
}

Qe_UInt Qe_PlatformFile::Write16(const Qe_UShort* pusSrc, Qe_UInt uiCount)
{
    return WriteSwapped(pusSrc, uiCount, 2);
}

Qe_UInt Qe_PlatformFile::Write32(const Qe_UInt* puiSrc, Qe_UInt uiCount)
{
    return WriteSwapped(puiSrc, uiCount, 4);
}

Qe_Bool Qe_PlatformFile::Seek(Qe_UInt uiOffset, Qe_UInt uiWhence)
{
    if (RefuseOperation())
    {
        return false;
    }
    // The range is checked only for read-only files; a writable file may be moved past its end by
    // the platform seek.
    if ((m_uiStatus & (FS_READACCESS | FS_WRITEACCESS)) == FS_READACCESS)
    {
        const Qe_UInt uiSize = GetFilesize();
        bool bInside = false;
        switch (uiWhence)
        {
            case 0:
                bInside = uiOffset <= uiSize;
                break;
            case 1:
                // The sum is formed in 32 bits. Example: size 100, position 40 and offset 70 give
                // 110, which is refused with ERR_NOSPACE.
                bInside = static_cast<Qe_UInt>(GetPosition() + uiOffset) <= uiSize;
                break;
            case 2:
                bInside = uiOffset == 0;
                break;
            default:
                SetError(ERR_UNKNOWNPARAM);
                return false;
        }
        if (!bInside)
        {
            SetError(ERR_NOSPACE);
            return false;
        }
    }
    if (!Qe_PlatformFileIO::Qe_PlatformFSeek(m_pvHandle, static_cast<Qe_Int>(uiOffset), uiWhence))
    {
        SetError(ERR_NOSPACE);
        return false;
    }
    // Success clears any earlier error, such as the end-of-file mark of a read.
    SetError(ERR_NONE);
    return true;
}

Qe_UInt Qe_PlatformFile::GetFilesize()
{
    if (RefuseOperation())
    {
        return 0;
    }
    // The size is measured by seeking to the end and back to the saved position. The platform
    // calls are used directly, so the error code is untouched.
    const Qe_UInt uiPosition = Qe_PlatformFileIO::Qe_PlatformFTell(m_pvHandle);
    Qe_PlatformFileIO::Qe_PlatformFSeek(m_pvHandle, 0, 2);
    const Qe_UInt uiSize = Qe_PlatformFileIO::Qe_PlatformFTell(m_pvHandle);
    Qe_PlatformFileIO::Qe_PlatformFSeek(m_pvHandle, static_cast<Qe_Int>(uiPosition), 0);
    return uiSize;
}

Qe_UInt Qe_PlatformFile::GetPosition()
{
    if (RefuseOperation())
    {
        return 0;
    }
    return Qe_PlatformFileIO::Qe_PlatformFTell(m_pvHandle);
}

// ---------------------------------------------------------------------------------------------------------
// Qe_MemoryFile
// ---------------------------------------------------------------------------------------------------------
Qe_MemoryFile::Qe_MemoryFile(void* pvData, Qe_UInt uiSize, Qe_Flag uiMode)
    : m_uiSize(0), m_pubBase(nullptr), m_uiPosition(0)
{
    // A missing access mode, a null block or a zero size leaves the file closed with status 0.
    if ((uiMode & (FS_READACCESS | FS_WRITEACCESS)) == 0 || uiSize == 0 || pvData == nullptr)
    {
        SetError(ERR_NOTOPEN);
        return;
    }
    m_pubBase = static_cast<Qe_UByte*>(pvData);
    m_uiSize = uiSize;
    if (uiMode & FS_BIGENDIAN)
    {
        m_bNeedSwap = true;
    }
    // The status keeps every mode bit, with little-endian filled in when no order was named.
    if ((uiMode & (FS_BIGENDIAN | FS_LITTLEENDIAN)) == 0)
    {
        uiMode |= FS_LITTLEENDIAN;
    }
    m_uiStatus = uiMode;
}

// The block is not released; it stays the caller's.
Qe_MemoryFile::~Qe_MemoryFile()
{
    m_uiStatus = 0;
}

Qe_UInt Qe_MemoryFile::ReadValues(void* pvDest, Qe_UInt uiCount, Qe_UInt uiWidth)
{
    if (m_uiStatus == 0)
    {
        SetError(ERR_NOTOPEN);
        return 0;
    }
    if ((m_uiStatus & FS_READACCESS) == 0)
    {
        SetError(ERR_NOREADACCESS);
        return 0;
    }
    // Reading at the end returns 0 and marks end of file again.
    if (m_uiPosition >= m_uiSize)
    {
        SetError(ERR_ENDOFFILE);
        return 0;
    }
    const Qe_UInt uiAvailable = m_uiSize - m_uiPosition;
    const Qe_UInt uiWanted = TransferBytes(uiCount, uiWidth);
    // A short read copies what is left. Example: size 10, position 7, one Read32 copies 3 bytes,
    // reaches the end and reverses no value, since 3 / 4 is 0.
    const Qe_UInt uiBytes = uiWanted < uiAvailable ? uiWanted : uiAvailable;
    Qe_Memcpy(pvDest, m_pubBase + m_uiPosition, uiBytes);
    m_uiPosition += uiBytes;
    if (m_uiPosition == m_uiSize)
    {
        SetError(ERR_ENDOFFILE);
    }
    if (m_bNeedSwap && uiWidth > 1)
    {
        // Only whole values that were read; the rest of the caller's buffer stays untouched.
        ReverseEach(pvDest, uiBytes / uiWidth, uiWidth);
    }
    return uiBytes;
}

Qe_UInt Qe_MemoryFile::WriteValues(const void* pvSrc, Qe_UInt uiCount, Qe_UInt uiWidth)
{
    if (m_uiStatus == 0)
    {
        SetError(ERR_NOTOPEN);
        return 0;
    }
    if ((m_uiStatus & FS_WRITEACCESS) == 0)
    {
        SetError(ERR_NOWRITEACCESS);
        return 0;
    }
    if (m_uiPosition >= m_uiSize)
    {
        SetError(ERR_ENDOFFILE);
        return 0;
    }
    const Qe_UInt64 uiBytes = static_cast<Qe_UInt64>(uiCount) * uiWidth;
    // Unlike a read, a write that does not fit writes nothing, sets ERR_NOSPACE and returns 0.
    if (uiBytes > m_uiSize - m_uiPosition)
    {
        SetError(ERR_NOSPACE);
        return 0;
    }
    Qe_UByte* pubTarget = m_pubBase + m_uiPosition;
    Qe_Memcpy(pubTarget, pvSrc, static_cast<size_t>(uiBytes));
    m_uiPosition += static_cast<Qe_UInt>(uiBytes);
    if (m_uiPosition == m_uiSize)
    {
        SetError(ERR_ENDOFFILE);
    }
    if (m_bNeedSwap && uiWidth > 1)
    {
        // The values are reversed in the block after copying, so the caller's data stay as they
        // are.
        ReverseEach(pubTarget, uiCount, uiWidth);
    }
    return static_cast<Qe_UInt>(uiBytes);
}

Qe_UInt Qe_MemoryFile::Read8(Qe_UByte* pubDest, Qe_UInt uiCount)
{
    return ReadValues(pubDest, uiCount, 1);
}

Qe_UInt Qe_MemoryFile::Read16(Qe_UShort* pusDest, Qe_UInt uiCount)
{
    return ReadValues(pusDest, uiCount, 2);
}

Qe_UInt Qe_MemoryFile::Read32(Qe_UInt* puiDest, Qe_UInt uiCount)
{
    return ReadValues(puiDest, uiCount, 4);
}

Qe_UInt Qe_MemoryFile::Write8(const Qe_UByte* pubSrc, Qe_UInt uiCount)
{
    return WriteValues(pubSrc, uiCount, 1);
}

Qe_UInt Qe_MemoryFile::Write16(const Qe_UShort* pusSrc, Qe_UInt uiCount)
{
    return WriteValues(pusSrc, uiCount, 2);
}

Qe_UInt Qe_MemoryFile::Write32(const Qe_UInt* puiSrc, Qe_UInt uiCount)
{
    return WriteValues(puiSrc, uiCount, 4);
}

Qe_Bool Qe_MemoryFile::Seek(Qe_UInt uiOffset, Qe_UInt uiWhence)
{
    if (m_uiStatus == 0)
    {
        SetError(ERR_NOTOPEN);
        return false;
    }
    Qe_UInt uiTarget = 0;
    switch (uiWhence)
    {
        case 0:
            uiTarget = uiOffset;
            break;
        case 1:
            uiTarget = m_uiPosition + uiOffset; // unsigned: large offsets move back
            break;
        case 2:
            if (uiOffset != 0)
            {
                SetError(ERR_NOSPACE);
                return false;
            }
            uiTarget = m_uiSize;
            break;
        default:
            SetError(ERR_UNKNOWNPARAM);
            return false;
    }
    // The position may equal the size, where the next read reports end of file, but never go past
    // it.
    if (uiTarget > m_uiSize)
    {
        SetError(ERR_NOSPACE);
        return false;
    }
    m_uiPosition = uiTarget;
    SetError(ERR_NONE);
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Qe_ROMFile
// ---------------------------------------------------------------------------------------------------------
Qe_ROMFile::Qe_ROMFile(const void* pvData, Qe_UInt uiSize, Qe_Flag uiMode)
    : Qe_MemoryFile(const_cast<void*>(pvData), uiSize, uiMode)
{
}

Qe_ROMFile::~Qe_ROMFile() {}

// Hands out the block given to the constructor; the base version returns null.
void* Qe_ROMFile::GetConstantData()
{
    return m_pubBase;
}

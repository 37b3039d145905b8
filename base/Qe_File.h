// Byte-stream files: the disk file, the file over a memory block and the file over constant data.
// Every reader and writer of the system works on a Qe_File and does not know where the bytes live.
// 16- and 32-bit values are converted between the file's byte order and the processor's little-endian
// order. Failures are recorded as an error code in the file object; nothing is logged or thrown.
#ifndef QE_FILE_H
#define QE_FILE_H

#include "base/Qe_Types.h"

// Status bits (in the status word and in the mode words of the constructors).
enum Qe_File_Flags
{
    FS_READACCESS = 1,
    FS_WRITEACCESS = 2,
    FS_BIGENDIAN = 4,    // 16- and 32-bit values in the file are big-endian: bytes are swapped
    FS_LITTLEENDIAN = 8, // 16- and 32-bit values in the file are little-endian: no swap
    FS_ENUMFILES = 16    // a directory-search object, not an open file
};

// The last error of a file. It stays set until a successful seek; reads and writes never clear it.
enum Qe_File_Errors
{
    ERR_NONE = 0,
    ERR_NOTOPEN = 1,
    ERR_NOWRITEACCESS = 2,
    ERR_NOREADACCESS = 3,
    ERR_ENDOFFILE = 4,
    ERR_NOSPACE = 5,
    ERR_FILESEARCH = 6,
    ERR_UNKNOWNPARAM = 7
};

class Qe_File
{
public:
    virtual ~Qe_File();

    // Reads count values into the destination and returns the number of bytes read; 16- and 32-bit
    // values arrive in the processor's order.
    virtual Qe_UInt Read8(Qe_UByte* pubDest, Qe_UInt uiCount) = 0;
    virtual Qe_UInt Read16(Qe_UShort* pusDest, Qe_UInt uiCount) = 0;
    virtual Qe_UInt Read32(Qe_UInt* puiDest, Qe_UInt uiCount) = 0;
    // Writes count values and returns the number of bytes written; the caller's data stay unchanged.
    virtual Qe_UInt Write8(const Qe_UByte* pubSrc, Qe_UInt uiCount) = 0;
    virtual Qe_UInt Write16(const Qe_UShort* pusSrc, Qe_UInt uiCount) = 0;
    virtual Qe_UInt Write32(const Qe_UInt* puiSrc, Qe_UInt uiCount) = 0;
    // uiWhence: 0 from the start, 1 from the current position (unsigned, so large offsets move back),
    // 2 from the end. Success clears the error code.
    virtual Qe_Bool Seek(Qe_UInt uiOffset, Qe_UInt uiWhence) = 0;
    // Seek(0, 0); a file that is not open records ERR_NOTOPEN and returns false.
    virtual Qe_Bool Reset();
    virtual Qe_UInt GetFilesize() = 0;
    // Size minus position, 0 at or beyond the end; a file that is not open records ERR_NOTOPEN.
    virtual Qe_UInt GetRemainingBytes();
    virtual Qe_UInt GetPosition() = 0;
    // Data that may be used in place without copying; null unless the file lies in constant data.
    virtual void* GetConstantData();

    Qe_Bool IsOpen() const { return m_uiStatus != 0; }
    Qe_File_Errors GetError() const { return m_eError; }

    // Sets the byte order from a mode word: FS_BIGENDIAN swaps, FS_LITTLEENDIAN does not; with neither
    // bit the order is marked little-endian and the swap setting stays. Access bits are kept.
    void SetEndian(Qe_Flag uiMode);

    // One value read; 0 when nothing was transferred.
    Qe_UByte Read8i();
    Qe_UShort Read16i();
    Qe_UInt Read32i();
    void Write8i(Qe_UByte ubValue);

    // Reads one line of 8-bit text into pcBuffer (uiLen bytes): up to a NUL, LF or CR byte, the end of
    // the data, or uiLen - 1 stored characters (the byte found when the buffer is full is consumed and
    // dropped). CR LF and LF CR end one line; any other byte after a line end stays for the next line.
    // The text is NUL-terminated; returns the number of stored characters + 1, or 0 when uiLen is 0.
    Qe_UInt ReadString(Qe_Char* pcBuffer, Qe_UInt uiLen);
    // Writes the characters of a NUL-terminated text, with the flag also the terminating zero.
    void WriteString(const Qe_Char* pcBuffer, const Qe_Bool& bWithTermination);

protected:
    Qe_File();

    void SetError(Qe_File_Errors eError) { m_eError = eError; }
    static Qe_UShort Swap16(Qe_UShort usValue);
    static Qe_UInt Swap32(Qe_UInt uiValue);

    Qe_Flag m_uiStatus; // 0 when not open, else access and byte-order bits; FS_ENUMFILES alone for search
    bool m_bNeedSwap;   // swap 16- and 32-bit values on reading and writing
    Qe_File_Errors m_eError; // the last error

private:
    Qe_File(const Qe_File&) = delete;
    Qe_File& operator=(const Qe_File&) = delete;
};

// A disk file through the stdio layer. It owns its handle and closes it when destroyed.
class Qe_PlatformFile : public Qe_File
{
public:
    // Opens acName: read access only "rb", write access only "wb" (creates or truncates), both "r+b".
    // Without an access bit, or when opening fails, the file is not open (ERR_NOTOPEN).
    Qe_PlatformFile(const Qe_Char* acName, Qe_Flag uiMode);
    // A directory-search object: every file operation on it records ERR_FILESEARCH.
    Qe_PlatformFile();
    ~Qe_PlatformFile() override;

    Qe_UInt Read8(Qe_UByte* pubDest, Qe_UInt uiCount) override;
    Qe_UInt Read16(Qe_UShort* pusDest, Qe_UInt uiCount) override;
    Qe_UInt Read32(Qe_UInt* puiDest, Qe_UInt uiCount) override;
    Qe_UInt Write8(const Qe_UByte* pubSrc, Qe_UInt uiCount) override;
    Qe_UInt Write16(const Qe_UShort* pusSrc, Qe_UInt uiCount) override;
    Qe_UInt Write32(const Qe_UInt* puiSrc, Qe_UInt uiCount) override;
    // A file opened for reading only refuses targets beyond its size; files with write access are
    // handed to the platform unchecked.
    Qe_Bool Seek(Qe_UInt uiOffset, Qe_UInt uiWhence) override;
    Qe_UInt GetFilesize() override;
    Qe_UInt GetPosition() override;
    // Hands what the writes have buffered to the system, so that it survives an end of the process
    // without the destructor; false when that fails or the file is not open for writing.
    Qe_Bool Flush();

protected:
    void* m_pvHandle;

private:
    // Records the error of a file that is not usable for transfers; false when the file is usable.
    bool RefuseOperation();
    Qe_UInt ReadSwapped(void* pvDest, Qe_UInt uiCount, Qe_UInt uiWidth);
    Qe_UInt WriteSwapped(const void* pvSrc, Qe_UInt uiCount, Qe_UInt uiWidth);
};

// A file over a memory block that the caller owns and keeps alive; the block is never freed here.
class Qe_MemoryFile : public Qe_File
{
public:
    // Opens only with an access bit, a size above 0 and a block; otherwise ERR_NOTOPEN. Little-endian
    // unless the mode has FS_BIGENDIAN.
    Qe_MemoryFile(void* pvData, Qe_UInt uiSize, Qe_Flag uiMode);
    ~Qe_MemoryFile() override;

    // Records ERR_ENDOFFILE whenever a read reaches the end of the block, also when it delivered every
    // byte asked for.
    Qe_UInt Read8(Qe_UByte* pubDest, Qe_UInt uiCount) override;
    Qe_UInt Read16(Qe_UShort* pusDest, Qe_UInt uiCount) override;
    Qe_UInt Read32(Qe_UInt* puiDest, Qe_UInt uiCount) override;
    // A write that does not fit writes nothing and records ERR_NOSPACE; one that reaches the end of the
    // block records ERR_ENDOFFILE.
    Qe_UInt Write8(const Qe_UByte* pubSrc, Qe_UInt uiCount) override;
    Qe_UInt Write16(const Qe_UShort* pusSrc, Qe_UInt uiCount) override;
    Qe_UInt Write32(const Qe_UInt* puiSrc, Qe_UInt uiCount) override;
    Qe_Bool Seek(Qe_UInt uiOffset, Qe_UInt uiWhence) override;
    Qe_UInt GetFilesize() override { return m_uiSize; }
    Qe_UInt GetPosition() override { return m_uiPosition; }

protected:
    Qe_UInt m_uiSize;
    Qe_UByte* m_pubBase;
    Qe_UInt m_uiPosition;

private:
    Qe_UInt ReadValues(void* pvDest, Qe_UInt uiCount, Qe_UInt uiWidth);
    Qe_UInt WriteValues(const void* pvSrc, Qe_UInt uiCount, Qe_UInt uiWidth);
};

// A memory file over constant data that also lends the data out for use in place.
class Qe_ROMFile : public Qe_MemoryFile
{
public:
    Qe_ROMFile(const void* pvData, Qe_UInt uiSize, Qe_Flag uiMode);
    ~Qe_ROMFile() override;

    // The first byte of the block (null when the file is not open).
    void* GetConstantData() override;
};

#endif // QE_FILE_H

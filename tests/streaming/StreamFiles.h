// Helpers for tests of the stream readers and writer: memory files over literal bytes, strings to and
// from the framework's string class, and the report of a streaming exception as text.
#ifndef TESTS_STREAMING_STREAMFILES_H
#define TESTS_STREAMING_STREAMFILES_H

#include "base/GUIException.h"
#include "streaming/GUIStreamWriterXML.h"
#include "base/Qe_File.h"
#include "base/Qe_String.h"

#include <memory>
#include <string>
#include <vector>

// A readable memory file that owns a copy of its bytes.
class CTestFile
{
public:
    explicit CTestFile(const std::string& kBytes, Qe_Flag uiMode = FS_READACCESS)
        : m_aBytes(kBytes.begin(), kBytes.end()),
          m_pkFile(new Qe_MemoryFile(m_aBytes.empty() ? nullptr : m_aBytes.data(),
                                     static_cast<Qe_UInt>(m_aBytes.size()), uiMode))
    {
    }
    explicit CTestFile(const std::vector<unsigned char>& aBytes, Qe_Flag uiMode = FS_READACCESS)
        : CTestFile(std::string(aBytes.begin(), aBytes.end()), uiMode)
    {
    }

    Qe_File* Get() { return m_pkFile.get(); }
    Qe_File* operator->() { return m_pkFile.get(); }

private:
    std::vector<char> m_aBytes;
    std::unique_ptr<Qe_File> m_pkFile;
};

// A writer over a memory block; Text() is what was written so far.
struct CWriterFixture
{
    explicit CWriterFixture(size_t uiSize = 1 << 16)
        : aBlock(uiSize, 0), kFile(aBlock.data(), static_cast<Qe_UInt>(aBlock.size()), FS_WRITEACCESS | FS_READACCESS)
    {
        kWriter.SetStreamingFile(&kFile);
    }
    ~CWriterFixture() { kWriter.SetStreamingFile(nullptr); }

    std::string Text() { return std::string(aBlock.data(), kFile.GetPosition()); }

    std::vector<char> aBlock;
    Qe_MemoryFile kFile;
    CGUIStreamWriterXML kWriter;
};

inline std::string ToStd(const Qe_String& kString)
{
    Qe_UTF8* pubText = kString.ToUTF8_Alloc();
    std::string kResult = pubText != nullptr ? reinterpret_cast<const char*>(pubText) : "";
    delete[] pubText;
    return kResult;
}

inline Qe_String FromStd(const std::string& kUTF8)
{
    return Qe_String(kUTF8.c_str(), 0, Qe_String::eUTF8);
}

inline std::string ReportOf(const CGUIException& kException)
{
    return ToStd(kException.Report());
}

#endif // TESTS_STREAMING_STREAMFILES_H

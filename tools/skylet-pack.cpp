// skylet-pack: packs files into a resource container and lists a container's directory.
//
//   skylet-pack create -o OUT [-v 1|2] [-a ALIGNMENT] [-C DIR] PATH...
//   skylet-pack list CONTAINER
//
// create stores each PATH (a file, or a directory taken recursively in name order) under its path
// relative to DIR (default "."), with "/" separators, exactly as the framework opens it later. Version 1
// aligns the path fields to 4 bytes; version 2 writes the alignment given with -a (default 4) into its
// header. The padding after a path is counted in UTF-16 units of the path, as the reader counts it.
// list prints the header and one line per entry: size, offset and path.
#include "base/Qe_String.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The largest stored path in UTF-8 bytes; AddPath rejects longer paths.
const std::uint32_t cuiMaxPathBytes = 254;

// One file to pack. kPath is the name written into the directory, and kSource is where the bytes
// are read from when the data is placed.
struct Entry_t
{
    std::string kPath; // as stored, UTF-8 with "/"
    fs::path kSource;
    std::uint32_t uiSize = 0;
    std::uint32_t uiOffset = 0;
};

// Returns 2, which callers pass on as the exit status for a wrong command line.
int Usage()
{
    std::cerr << "usage: skylet-pack create -o OUT [-v 1|2] [-a ALIGNMENT] [-C DIR] PATH...\n"
                 "       skylet-pack list CONTAINER\n";
    return 2;
}

// Appends uiValue big-endian: 0x01020304 becomes 01 02 03 04.
void Put32(std::vector<unsigned char>& rkOut, std::uint32_t uiValue)
{
    const unsigned char aubBytes[4] = {static_cast<unsigned char>(uiValue >> 24),
                                       static_cast<unsigned char>(uiValue >> 16),
                                       static_cast<unsigned char>(uiValue >> 8), static_cast<unsigned char>(uiValue)};
    rkOut.insert(rkOut.end(), aubBytes, aubBytes + 4);
}

// Overwrites four bytes at uiAt big-endian, to patch placeholders written earlier by Put32. uiAt +
// 4 must lie within rkOut.
void Set32(std::vector<unsigned char>& rkOut, size_t uiAt, std::uint32_t uiValue)
{
    rkOut[uiAt] = static_cast<unsigned char>(uiValue >> 24);
    rkOut[uiAt + 1] = static_cast<unsigned char>(uiValue >> 16);
    rkOut[uiAt + 2] = static_cast<unsigned char>(uiValue >> 8);
    rkOut[uiAt + 3] = static_cast<unsigned char>(uiValue);
}

// Reads a big-endian word without bounds checks; callers check the length first.
std::uint32_t Get32(const std::vector<unsigned char>& rkIn, size_t uiAt)
{
    return (static_cast<std::uint32_t>(rkIn[uiAt]) << 24) | (static_cast<std::uint32_t>(rkIn[uiAt + 1]) << 16) |
           (static_cast<std::uint32_t>(rkIn[uiAt + 2]) << 8) | static_cast<std::uint32_t>(rkIn[uiAt + 3]);
}

// Number of UTF-16 units of a UTF-8 path, decoded as the framework decodes it.
std::uint32_t Utf16Units(const std::string& kPath)
{
    // Padding after a path depends on this count, not on the byte count, so for non-ASCII paths
    // the padded byte length can be off a multiple of the alignment.
    return Qe_String(kPath.c_str(), 0, Qe_String::eUTF8).GetLength();
}

// A directory is expanded to all regular files below it. These are sorted and re-entered one by
// one as files, so the checks below apply to each file.
bool AddPath(const fs::path& kBase, const fs::path& kPath, std::vector<Entry_t>& rkEntries)
{
    const fs::path kFull = kBase / kPath;
    std::error_code kError;
    if (fs::is_directory(kFull, kError))
    {
        std::vector<fs::path> akChildren;
        for (const fs::directory_entry& rkChild : fs::recursive_directory_iterator(kFull, kError))
        {
            if (rkChild.is_regular_file())
            {
                // Made relative to kBase, not to the directory argument, so the stored name keeps
                // the directory's own path under -C.
                akChildren.push_back(fs::relative(rkChild.path(), kBase));
            }
        }
        // Path comparison orders the entries by name, so the same tree always packs in the same
        // order.
        std::sort(akChildren.begin(), akChildren.end());
        for (const fs::path& rkChild : akChildren)
        {
            if (!AddPath(kBase, rkChild, rkEntries))
            {
                return false;
            }
        }
        return true;
    }
    // Missing paths and special files both end here, since is_regular_file reports false with the
    // error code.
    if (!fs::is_regular_file(kFull, kError))
    {
        std::cerr << "skylet-pack: not a file: " << kFull.string() << "\n";
        return false;
    }
    Entry_t kEntry;
    // lexically_normal drops "." and folds "..", and generic_string uses "/". For example,
    // "./img/../a.png" is stored as "a.png".
    kEntry.kPath = kPath.lexically_normal().generic_string();
    kEntry.kSource = kFull;
    // A NUL would end the path early, because the directory terminates each path with 0. A line
    // break would split the one-line-per-entry output of list.
    if (kEntry.kPath.empty() || kEntry.kPath.size() > cuiMaxPathBytes ||
        kEntry.kPath.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
    {
        std::cerr << "skylet-pack: unusable path (empty, longer than " << cuiMaxPathBytes
                  << " bytes, or holding a line break): " << kEntry.kPath << "\n";
        return false;
    }
    // Sizes are stored in 32 bits, so anything above 0xFFFFFFFF is refused.
    const std::uintmax_t uiSize = fs::file_size(kFull, kError);
    if (kError || uiSize > 0xFFFFFFFFu)
    {
        std::cerr << "skylet-pack: cannot take " << kFull.string() << "\n";
        return false;
    }
    kEntry.uiSize = static_cast<std::uint32_t>(uiSize);
    rkEntries.push_back(kEntry);
    return true;
}

// Builds the whole container in memory: header with placeholders, then directory, then data.
// Placeholders are patched with Set32 once positions are known, and the result is written in one
// go.
int Create(int iArgc, char** apcArgv)
{
    std::string kOut;
    std::uint32_t uiVersion = 1;
    std::uint32_t uiAlignment = 4;
    fs::path kBase = ".";
    std::vector<std::string> akPaths;
    for (int i = 2; i < iArgc; ++i)
    {
        const std::string kArg = apcArgv[i];
        // A value option given as the last argument falls through to the dash branch and so to
        // Usage.
        if ((kArg == "-o" || kArg == "-v" || kArg == "-a" || kArg == "-C") && i + 1 < iArgc)
        {
            const std::string kValue = apcArgv[++i];
            if (kArg == "-o")
            {
                kOut = kValue;
            }
            else if (kArg == "-C")
            {
                kBase = kValue;
            }
            else
            {
                char* pcEnd = nullptr;
                // -v and -a take decimal numbers up to 65535 with nothing trailing. An alignment
                // of 0 or 1 skips padding below.
                const unsigned long ulValue = std::strtoul(kValue.c_str(), &pcEnd, 10);
                if (pcEnd == kValue.c_str() || *pcEnd != 0 || ulValue > 0xFFFFu)
                {
                    return Usage();
                }
                (kArg == "-v" ? uiVersion : uiAlignment) = static_cast<std::uint32_t>(ulValue);
            }
        }
        else if (!kArg.empty() && kArg[0] == '-')
        {
            return Usage();
        }
        else
        {
            akPaths.push_back(kArg);
        }
    }
    if (kOut.empty() || (uiVersion != 1 && uiVersion != 2))
    {
        return Usage();
    }
    // Version 1 has no alignment field, so -a is ignored and the fixed 4 is used.
    if (uiVersion == 1)
    {
        uiAlignment = 4;
    }

    std::vector<Entry_t> akEntries;
    for (const std::string& kPath : akPaths)
    {
        if (!AddPath(kBase, kPath, akEntries))
        {
            return 1;
        }
    }

    // Header, directory (offsets filled in once the data is placed), then the data.
    std::vector<unsigned char> aOut;
    // Four big-endian words make the header: version, header length (end of directory), entry
    // count and total size. The second and fourth are placeholders patched later. Version 2 adds
    // the alignment and three zero words, for 32 bytes instead of 16.
    Put32(aOut, uiVersion);
    Put32(aOut, 0);
    Put32(aOut, static_cast<std::uint32_t>(akEntries.size()));
    Put32(aOut, 0);
    if (uiVersion == 2)
    {
        Put32(aOut, uiAlignment);
        Put32(aOut, 0);
        Put32(aOut, 0);
        Put32(aOut, 0);
    }
    std::vector<size_t> auiOffsetAt;
    for (const Entry_t& rkEntry : akEntries)
    {
        aOut.insert(aOut.end(), rkEntry.kPath.begin(), rkEntry.kPath.end());
        aOut.push_back(0);
        if (uiAlignment > 1)
        {
            // Pads so that units + NUL + padding is a multiple of the alignment. A 5-unit path
            // with alignment 4 gets 4-1-1 = 2 zero bytes, so 5+1+2 = 8.
            aOut.insert(aOut.end(), uiAlignment - 1 - (Utf16Units(rkEntry.kPath) % uiAlignment), 0);
        }
        Put32(aOut, rkEntry.uiSize);
        // Records where this entry's offset word sits; its size word is the four bytes before it.
        auiOffsetAt.push_back(aOut.size());
        Put32(aOut, 0);
    }
    // The header length is the directory's end, which is also where the first file's data starts.
    Set32(aOut, 4, static_cast<std::uint32_t>(aOut.size()));
    for (size_t i = 0; i < akEntries.size(); ++i)
    {
        std::ifstream kIn(akEntries[i].kSource, std::ios::binary);
        // The file is read again here, and its size may differ from the one measured in AddPath.
        // The size field is overwritten below with the bytes actually read.
        std::vector<unsigned char> aData((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
        // After a full read only eof is set. A stream that failed to open is in fail without eof
        // and is reported.
        if (!kIn.good() && !kIn.eof())
        {
            std::cerr << "skylet-pack: cannot read " << akEntries[i].kSource.string() << "\n";
            return 1;
        }
        // Offsets and sizes are 32-bit, so data may not reach past 4 GiB.
        if (aOut.size() + aData.size() > 0xFFFFFFFFu)
        {
            std::cerr << "skylet-pack: the container would exceed 4 GiB\n";
            return 1;
        }
        Set32(aOut, auiOffsetAt[i], static_cast<std::uint32_t>(aOut.size()));
        Set32(aOut, auiOffsetAt[i] - 4, static_cast<std::uint32_t>(aData.size()));
        aOut.insert(aOut.end(), aData.begin(), aData.end());
    }
    // The total size is the final length, placed in the fourth header word.
    Set32(aOut, 12, static_cast<std::uint32_t>(aOut.size()));

    // Closing before the check makes flush errors count as a write failure.
    std::ofstream kOutFile(kOut, std::ios::binary | std::ios::trunc);
    kOutFile.write(reinterpret_cast<const char*>(aOut.data()), static_cast<std::streamsize>(aOut.size()));
    kOutFile.close();
    if (!kOutFile)
    {
        std::cerr << "skylet-pack: cannot write " << kOut << "\n";
        return 1;
    }
    return 0;
}

// Walks the directory with the same padding rule as Create. It stops with status 1 when an entry's
// path or fields run past the file end.
int List(const std::string& kContainer)
{
    std::ifstream kIn(kContainer, std::ios::binary);
    if (!kIn)
    {
        std::cerr << "skylet-pack: cannot open " << kContainer << "\n";
        return 1;
    }
    const std::vector<unsigned char> aIn((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
    if (aIn.size() < 16)
    {
        std::cerr << "skylet-pack: " << kContainer << " is too short for a container header\n";
        return 1;
    }
    const std::uint32_t uiVersion = Get32(aIn, 0);
    // Versions 0 and 1 are both read as a 16-byte header with alignment 4; version 2 needs its
    // 32-byte header.
    if (uiVersion > 2 || (uiVersion == 2 && aIn.size() < 32))
    {
        std::cerr << "skylet-pack: " << kContainer << ": unknown version " << uiVersion << "\n";
        return 1;
    }
    const std::uint32_t uiCount = Get32(aIn, 8);
    const std::uint32_t uiAlignment = uiVersion == 2 ? Get32(aIn, 16) : 4;
    std::cout << "version " << uiVersion << ", header length " << Get32(aIn, 4) << ", entries " << uiCount
              << ", size " << Get32(aIn, 12) << " (file " << aIn.size() << "), alignment " << uiAlignment << "\n";
    size_t uiAt = uiVersion == 2 ? 32 : 16;
    for (std::uint32_t i = 0; i < uiCount; ++i)
    {
        // The start is clamped so that a position past the end searches an empty range, finds no
        // NUL and reports a truncated directory.
        const auto itEnd = std::find(aIn.begin() + static_cast<std::ptrdiff_t>(std::min(uiAt, aIn.size())), aIn.end(), 0);
        if (itEnd == aIn.end())
        {
            std::cerr << "skylet-pack: the directory ends inside entry " << i << "\n";
            return 1;
        }
        const std::string kPath(aIn.begin() + static_cast<std::ptrdiff_t>(uiAt), itEnd);
        uiAt = static_cast<size_t>(itEnd - aIn.begin()) + 1;
        if (uiAlignment > 1)
        {
            uiAt += uiAlignment - 1 - (Utf16Units(kPath) % uiAlignment);
        }
        // Each entry needs eight more bytes: the size and the offset words.
        if (uiAt + 8 > aIn.size())
        {
            std::cerr << "skylet-pack: the directory ends inside entry " << i << "\n";
            return 1;
        }
        const std::uint32_t uiSize = Get32(aIn, uiAt);
        const std::uint32_t uiOffset = Get32(aIn, uiAt + 4);
        uiAt += 8;
        // An entry whose data would run past the file end is flagged. The sum is taken in 64 bits
        // so it cannot wrap.
        std::cout << uiSize << "\t" << uiOffset << "\t" << kPath
                  << (static_cast<std::uint64_t>(uiOffset) + uiSize > aIn.size() ? "\t(outside the file)" : "")
                  << "\n";
    }
    return 0;
}
} // namespace

// "create" accepts any argument count and checks its own options. "list" needs exactly one
// container; anything else prints usage and exits 2.
int main(int iArgc, char** apcArgv)
{
    if (iArgc >= 2 && std::strcmp(apcArgv[1], "create") == 0)
    {
        return Create(iArgc, apcArgv);
    }
    if (iArgc == 3 && std::strcmp(apcArgv[1], "list") == 0)
    {
        return List(apcArgv[2]);
    }
    return Usage();
}

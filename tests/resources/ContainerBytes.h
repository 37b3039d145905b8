// Builds resource containers byte by byte for tests, independently of the project's packer: the header
// words, the directory with its path padding (counted in UTF-16 units of the path) and the data.
#ifndef TESTS_RESOURCES_CONTAINERBYTES_H
#define TESTS_RESOURCES_CONTAINERBYTES_H

#include "base/Qe_String.h"

#include <cstdint>
#include <string>
#include <vector>

struct ContainerEntry
{
    std::string kPath; // UTF-8
    std::string kData;
};

inline void PutBigEndian32(std::vector<unsigned char>& rkOut, std::uint32_t uiValue)
{
    rkOut.push_back(static_cast<unsigned char>(uiValue >> 24));
    rkOut.push_back(static_cast<unsigned char>(uiValue >> 16));
    rkOut.push_back(static_cast<unsigned char>(uiValue >> 8));
    rkOut.push_back(static_cast<unsigned char>(uiValue));
}

inline void SetBigEndian32(std::vector<unsigned char>& rkOut, size_t uiAt, std::uint32_t uiValue)
{
    rkOut[uiAt] = static_cast<unsigned char>(uiValue >> 24);
    rkOut[uiAt + 1] = static_cast<unsigned char>(uiValue >> 16);
    rkOut[uiAt + 2] = static_cast<unsigned char>(uiValue >> 8);
    rkOut[uiAt + 3] = static_cast<unsigned char>(uiValue);
}

// A container of the version (0, 1 or 2) and alignment (version 2 only; 4 for the others) holding the
// entries' data one after the other behind the directory.
inline std::vector<unsigned char> MakeContainer(const std::vector<ContainerEntry>& akEntries, std::uint32_t uiVersion = 1,
                                                std::uint32_t uiAlignment = 4)
{
    const std::uint32_t uiAlign = uiVersion == 2 ? uiAlignment : 4;
    std::vector<unsigned char> aOut;
    PutBigEndian32(aOut, uiVersion);
    PutBigEndian32(aOut, 0); // header length, set below
    PutBigEndian32(aOut, static_cast<std::uint32_t>(akEntries.size()));
    PutBigEndian32(aOut, 0); // container size, set below
    if (uiVersion == 2)
    {
        PutBigEndian32(aOut, uiAlign);
        PutBigEndian32(aOut, 0);
        PutBigEndian32(aOut, 0);
        PutBigEndian32(aOut, 0);
    }
    std::vector<size_t> auiOffsetAt;
    for (const ContainerEntry& rkEntry : akEntries)
    {
        aOut.insert(aOut.end(), rkEntry.kPath.begin(), rkEntry.kPath.end());
        aOut.push_back(0);
        if (uiAlign > 1)
        {
            const std::uint32_t uiUnits = Qe_String(rkEntry.kPath.c_str(), 0, Qe_String::eUTF8).GetLength();
            aOut.insert(aOut.end(), uiAlign - 1 - (uiUnits % uiAlign), 0xEE);
        }
        PutBigEndian32(aOut, static_cast<std::uint32_t>(rkEntry.kData.size()));
        auiOffsetAt.push_back(aOut.size());
        PutBigEndian32(aOut, 0);
    }
    SetBigEndian32(aOut, 4, static_cast<std::uint32_t>(aOut.size()));
    for (size_t i = 0; i < akEntries.size(); ++i)
    {
        SetBigEndian32(aOut, auiOffsetAt[i], static_cast<std::uint32_t>(aOut.size()));
        aOut.insert(aOut.end(), akEntries[i].kData.begin(), akEntries[i].kData.end());
    }
    SetBigEndian32(aOut, 12, static_cast<std::uint32_t>(aOut.size()));
    return aOut;
}

#endif // TESTS_RESOURCES_CONTAINERBYTES_H

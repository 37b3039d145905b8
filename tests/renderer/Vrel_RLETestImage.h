// Builds precompiled run-length images for the tests: a palette and a grid of palette indices encoded as
// runs and literal sequences of 8-bit or 16-bit units, or a stream written token by token.
#ifndef TESTS_RENDERER_VREL_RLETESTIMAGE_H
#define TESTS_RENDERER_VREL_RLETESTIMAGE_H

#include "base/Qe_Types.h"
#include "renderer/Vrel_BitmapRLE.h"

#include <cstring>
#include <vector>

class RLETestImage
{
public:
    RLETestImage(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UByte ubRLEBits, const std::vector<Qe_UInt>& akPalette)
        : m_ubRLEBits(ubRLEBits)
    {
        m_kBytes.assign(40, 0);
        std::memcpy(m_kBytes.data(), "Vrel_RLE", 8);
        m_kBytes[8] = ubRLEBits;
        m_kBytes[12] = 8;
        m_kBytes[13] = 8;
        m_kBytes[14] = 8;
        m_kBytes[15] = 8;
        bool bOpaque = true;
        for (Qe_UInt uiColor : akPalette)
        {
            bOpaque = bOpaque && (uiColor >> 24) == 0xFF;
        }
        m_kBytes[10] = bOpaque ? 1 : 0;
        Put32(16, uiWidth);
        Put32(20, uiHeight);
        Put32(24, static_cast<Qe_UInt>(akPalette.size()));
        Put32(36, static_cast<Qe_UInt>(40 + 4 * akPalette.size()));
        for (Qe_UInt uiColor : akPalette)
        {
            for (int i = 0; i < 4; ++i)
            {
                m_kBytes.push_back(static_cast<Qe_UByte>(uiColor >> (8 * i)));
            }
        }
        // Room for the header record even without a palette.
        while (m_kBytes.size() < 44)
        {
            m_kBytes.push_back(0);
        }
    }

    // Encodes the indices (row after row) greedily: runs of two or more equal indices, literal sequences
    // for the rest, each at most uiMaxToken long (0: the unit's limit); then the end token. Runs are
    // broken at row ends when bBreakRows.
    RLETestImage& Encode(const std::vector<Qe_UInt>& auiIndices, Qe_UInt uiMaxToken = 0,
                         bool bBreakRows = false)
    {
        const Qe_UInt uiLimit = m_ubRLEBits == 16 ? 0xFFFF : 0xFF;
        if (uiMaxToken == 0 || uiMaxToken > uiLimit)
        {
            uiMaxToken = uiLimit;
        }
        const Qe_UInt uiWidth = Get32(16);
        size_t i = 0;
        while (i < auiIndices.size())
        {
            const size_t uiRowEnd = bBreakRows ? (i / uiWidth + 1) * uiWidth : auiIndices.size();
            size_t uiRun = 1;
            while (i + uiRun < uiRowEnd && uiRun < uiMaxToken && auiIndices[i + uiRun] == auiIndices[i])
            {
                ++uiRun;
            }
            if (uiRun >= 2)
            {
                Run(static_cast<Qe_UInt>(uiRun), auiIndices[i]);
                i += uiRun;
                continue;
            }
            size_t uiLiteral = 1;
            while (
                i + uiLiteral < uiRowEnd && uiLiteral < uiMaxToken &&
                !(i + uiLiteral + 1 < uiRowEnd && auiIndices[i + uiLiteral] == auiIndices[i + uiLiteral + 1]))
            {
                ++uiLiteral;
            }
            Literal(std::vector<Qe_UInt>(auiIndices.begin() + i, auiIndices.begin() + i + uiLiteral));
            i += uiLiteral;
        }
        return End();
    }

    RLETestImage& Run(Qe_UInt uiCount, Qe_UInt uiIndex)
    {
        Unit(uiCount);
        Unit(uiIndex);
        return *this;
    }
    RLETestImage& Literal(const std::vector<Qe_UInt>& auiIndices)
    {
        Unit(0);
        Unit(static_cast<Qe_UInt>(auiIndices.size()));
        for (Qe_UInt uiIndex : auiIndices)
        {
            Unit(uiIndex);
        }
        return *this;
    }
    RLETestImage& End()
    {
        Unit(0);
        Unit(0);
        return *this;
    }
    RLETestImage& Unit(Qe_UInt uiUnit)
    {
        m_kBytes.push_back(static_cast<Qe_UByte>(uiUnit));
        if (m_ubRLEBits == 16)
        {
            m_kBytes.push_back(static_cast<Qe_UByte>(uiUnit >> 8));
        }
        return *this;
    }

    // The file in memory kept 4-byte aligned, as a bitmap over it needs.
    void* Data()
    {
        m_auiAligned.assign(m_kBytes.size() / 4 + 1, 0);
        std::memcpy(m_auiAligned.data(), m_kBytes.data(), m_kBytes.size());
        return m_auiAligned.data();
    }
    const std::vector<Qe_UByte>& Bytes() const { return m_kBytes; }

    void Put32(size_t uiOffset, Qe_UInt uiValue)
    {
        for (int i = 0; i < 4; ++i)
        {
            m_kBytes[uiOffset + i] = static_cast<Qe_UByte>(uiValue >> (8 * i));
        }
    }
    Qe_UInt Get32(size_t uiOffset) const
    {
        return static_cast<Qe_UInt>(m_kBytes[uiOffset]) |
               (static_cast<Qe_UInt>(m_kBytes[uiOffset + 1]) << 8) |
               (static_cast<Qe_UInt>(m_kBytes[uiOffset + 2]) << 16) |
               (static_cast<Qe_UInt>(m_kBytes[uiOffset + 3]) << 24);
    }

private:
    Qe_UByte m_ubRLEBits;
    std::vector<Qe_UByte> m_kBytes;
    std::vector<Qe_UInt> m_auiAligned;
};

#endif // TESTS_RENDERER_VREL_RLETESTIMAGE_H

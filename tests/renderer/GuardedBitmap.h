// An RGB32 bitmap inside a larger block of memory: a guard band of pixels on every side, which no drawing
// may touch, shows writes beyond the bitmap's edges.
#ifndef TESTS_RENDERER_GUARDEDBITMAP_H
#define TESTS_RENDERER_GUARDEDBITMAP_H

#include "renderer/Vrel.h"
#include "renderer/Vrel_BitmapRGB32.h"

#include <cstring>
#include <vector>

class GuardedBitmap : public Vrel_BitmapRGB32
{
public:
    GuardedBitmap(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiGuard)
        : Vrel_BitmapRGB32(nullptr, uiWidth, uiHeight, Vrel::BBT_RAM, nullptr), m_uiGuard(uiGuard),
          m_kMemory(static_cast<size_t>(uiWidth + 2 * uiGuard) * (uiHeight + 2 * uiGuard), 0)
    {
        m_uiPitch = (uiWidth + 2 * uiGuard) * 4;
        m_pkData = &m_kMemory[static_cast<size_t>(uiGuard) * (uiWidth + 2 * uiGuard) + uiGuard];
    }

    void Clear() { std::fill(m_kMemory.begin(), m_kMemory.end(), 0u); }

    // The pixel at (x, y) of the bitmap; coordinates down to -guard and up to the size + guard - 1 reach
    // into the band.
    Qe_UInt At(int x, int y) const
    {
        return m_kMemory[static_cast<size_t>(y + int(m_uiGuard)) * (m_uiWidth + 2 * m_uiGuard) +
                         (x + int(m_uiGuard))];
    }

    // Whether anything was drawn outside the inclusive rectangle, guard band included.
    bool DrawnOutside(int x1, int y1, int x2, int y2) const
    {
        const int iGuard = static_cast<int>(m_uiGuard);
        for (int y = -iGuard; y < int(m_uiHeight) + iGuard; ++y)
        {
            for (int x = -iGuard; x < int(m_uiWidth) + iGuard; ++x)
            {
                if ((x < x1 || x > x2 || y < y1 || y > y2) && At(x, y) != 0)
                {
                    return true;
                }
            }
        }
        return false;
    }
    bool DrawnOutsideClipRectangle() const
    {
        return DrawnOutside(int(GetClipMinX()), int(GetClipMinY()), int(GetClipMaxX()), int(GetClipMaxY()));
    }
    bool DrawnOutsideBitmap() const { return DrawnOutside(0, 0, int(m_uiWidth) - 1, int(m_uiHeight) - 1); }

private:
    Qe_UInt m_uiGuard;
    std::vector<Qe_UInt> m_kMemory;
};

#endif // TESTS_RENDERER_GUARDEDBITMAP_H

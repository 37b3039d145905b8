// Small bitmaps of every pixel format over memory the test owns, with raw pixel access, for the blit
// tests.
#ifndef VREL_BLITTESTBITMAPS_H
#define VREL_BLITTESTBITMAPS_H

#include "renderer/Vrel.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_BitmapA1.h"
#include "renderer/Vrel_BitmapA5_2.h"
#include "renderer/Vrel_BitmapA8.h"
#include "renderer/Vrel_BitmapARGB32.h"
#include "renderer/Vrel_BitmapARGB4444.h"
#include "renderer/Vrel_BitmapRGB32.h"
#include "renderer/Vrel_BitmapRGB555.h"
#include "renderer/Vrel_BitmapRGB565.h"
#include "renderer/Vrel_BitmapRLE.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace vrel_blit_test
{
// The eight formats that have plain pixel memory.
const Qe_UInt kaPlainTypes[] = {Vrel::BM_RGB32,  Vrel::BM_ARGB32,   Vrel::BM_ALPHA8, Vrel::BM_RGB565,
                                Vrel::BM_RGB555, Vrel::BM_ALPHA5_2, Vrel::BM_ALPHA1, Vrel::BM_ARGB4444};

// Names formats in failure messages; an unknown value prints as "type " followed by its number.
inline std::string TypeName(Qe_UInt uiType)
{
    switch (uiType)
    {
        case Vrel::BM_RGB32:
            return "RGB32";
        case Vrel::BM_RGB32RLE8:
            return "RLE8";
        case Vrel::BM_RGB32RLE16:
            return "RLE16";
        case Vrel::BM_ARGB32:
            return "ARGB32";
        case Vrel::BM_ALPHA8:
            return "A8";
        case Vrel::BM_RGB565:
            return "RGB565";
        case Vrel::BM_RGB555:
            return "RGB555";
        case Vrel::BM_ALPHA5_2:
            return "A5_2";
        case Vrel::BM_ALPHA1:
            return "A1";
        case Vrel::BM_ARGB4444:
            return "ARGB4444";
        default:
            return "type " + std::to_string(uiType);
    }
}

// A run-length image bitmap that counts how often it is locked and unlocked.
template <class TBase>
class CountingRunLengthBitmap : public TBase
{
public:
    // Places the image in RAM at pBuffer, where TestBitmap writes the run-length header before
    // constructing this object; the first base argument is passed as nullptr.
    CountingRunLengthBitmap(Qe_UInt uiWidth, Qe_UInt uiHeight, void* pBuffer)
        : TBase(nullptr, uiWidth, uiHeight, Vrel::BBT_RAM, pBuffer)
    {
    }
    // Counts every call, then returns whatever the base Lock returns.
    void* Lock() override
    {
        ++m_iLocks;
        return TBase::Lock();
    }
    // Counts every call before passing the rectangle on unchanged.
    void Unlock(Qe_UInt uiX1, Qe_UInt uiY1, Qe_UInt uiX2, Qe_UInt uiY2) override
    {
        ++m_iUnlocks;
        TBase::Unlock(uiX1, uiY1, uiX2, uiY2);
    }
    // Public, so TestBitmap::Locks and Unlocks can read them through their typed pointers.
    int m_iLocks = 0;
    int m_iUnlocks = 0;
};

// A bitmap of one format over a zeroed buffer of the test's own.
class TestBitmap
{
public:
    // The buffer allows 4 bytes per pixel, the widest format, plus 8 pixels of slack per row and
    // 64 bytes more; for 12x3 that is 20*4*3 + 64 = 304 bytes. All start zeroed, so Snapshot shows
    // any write.
    TestBitmap(Qe_UInt uiType, Qe_UInt uiWidth, Qe_UInt uiHeight)
        : m_uiType(uiType), m_kMemory(static_cast<size_t>(uiWidth + 8) * 4 * uiHeight + 64, 0)
    {
        void* pv = m_kMemory.data();
        const Qe_UByte ubRam = Vrel::BBT_RAM;
        switch (uiType)
        {
            case Vrel::BM_RGB32:
                m_pkBitmap.reset(new Vrel_BitmapRGB32(nullptr, uiWidth, uiHeight, ubRam, pv));
                break;
            case Vrel::BM_ARGB32:
                m_pkBitmap.reset(new Vrel_BitmapARGB32(nullptr, uiWidth, uiHeight, ubRam, pv));
                break;
            case Vrel::BM_ALPHA8:
                m_pkBitmap.reset(new Vrel_BitmapA8(nullptr, uiWidth, uiHeight, ubRam, pv));
                break;
            case Vrel::BM_RGB565:
                m_pkBitmap.reset(new Vrel_BitmapRGB565(nullptr, uiWidth, uiHeight, ubRam, pv));
                break;
            case Vrel::BM_RGB555:
                m_pkBitmap.reset(new Vrel_BitmapRGB555(nullptr, uiWidth, uiHeight, ubRam, pv));
                break;
            case Vrel::BM_ALPHA5_2:
                m_pkBitmap.reset(new Vrel_BitmapA5_2(nullptr, uiWidth, uiHeight, ubRam, pv));
                break;
            case Vrel::BM_ALPHA1:
                m_pkBitmap.reset(new Vrel_BitmapA1(nullptr, uiWidth, uiHeight, ubRam, pv));
                break;
            case Vrel::BM_ARGB4444:
                m_pkBitmap.reset(new Vrel_BitmapARGB4444(nullptr, uiWidth, uiHeight, ubRam, pv));
                break;
            case Vrel::BM_RGB32RLE8:
            case Vrel::BM_RGB32RLE16:
            {
                // A header only: the run-length blitter is handed the image, the tests count the locks.
                Vrel_PrecompiledImageInfo kInfo;
                // Zeroing first leaves every header field not set below at 0.
                std::memset(&kInfo, 0, sizeof(kInfo));
                std::memcpy(&kInfo.uiVrel, "Vrel", 4);
                std::memcpy(&kInfo.ui_RLE, "_RLE", 4);
                kInfo.ubRLEBits = uiType == Vrel::BM_RGB32RLE8 ? 8 : 16;
                kInfo.uiWidth = uiWidth;
                kInfo.uiHeight = uiHeight;
                // One palette entry; the zeroed memory after the header is the end token.
                kInfo.uiPaletteColorCount = 1;
                // Colour indices start right after the header, in the zeroed part of the buffer.
                kInfo.uiStartIndexOfColorIndices = sizeof(kInfo);
                std::memcpy(pv, &kInfo, sizeof(kInfo));
                if (uiType == Vrel::BM_RGB32RLE8)
                {
                    // A non-owning typed pointer to the object m_pkBitmap owns, kept only to read
                    // the counters; it lives as long as this TestBitmap.
                    m_pkRunLength8 = new CountingRunLengthBitmap<Vrel_BitmapRGB32RLE8>(uiWidth, uiHeight, pv);
                    m_pkBitmap.reset(m_pkRunLength8);
                }
                else
                {
                    m_pkRunLength16 =
                        new CountingRunLengthBitmap<Vrel_BitmapRGB32RLE16>(uiWidth, uiHeight, pv);
                    m_pkBitmap.reset(m_pkRunLength16);
                }
                break;
            }
            // Any other type creates no bitmap, so get() returns null.
            default:
                break;
        }
    }

    Vrel_Bitmap* get() const { return m_pkBitmap.get(); }
    Vrel_Bitmap* operator->() const { return m_pkBitmap.get(); }
    Qe_UInt Type() const { return m_uiType; }

    // Returns zero for every type that is not run-length.
    int Locks() const
    {
        return m_pkRunLength8 ? m_pkRunLength8->m_iLocks : (m_pkRunLength16 ? m_pkRunLength16->m_iLocks : 0);
    }
    int Unlocks() const
    {
        return m_pkRunLength8 ? m_pkRunLength8->m_iUnlocks
                              : (m_pkRunLength16 ? m_pkRunLength16->m_iUnlocks : 0);
    }

    // The stored value of pixel (x, y): the word, half-word or byte; 0 or 1 for A1.
    Qe_UInt Get(Qe_UInt x, Qe_UInt y) const
    {
        // Each row starts at GetData plus y times the bitmap's own pitch, so any row padding the
        // bitmap class chooses is taken into account.
        const Qe_UByte* pub = Row(y);
        switch (Bits())
        {
            case 32:
            {
                Qe_UInt ui;
                // memcpy reads a word at any alignment without breaking aliasing rules.
                std::memcpy(&ui, pub + x * 4, 4);
                return ui;
            }
            case 16:
            {
                Qe_UShort us;
                std::memcpy(&us, pub + x * 2, 2);
                return us;
            }
            case 8:
                return pub[x];
            default:
                // A1 keeps the leftmost pixel in the high bit, so x = 3 is bit 4 of byte 0 and x =
                // 9 is bit 6 of byte 1.
                return (pub[x >> 3] >> (7 - (x & 7))) & 1;
        }
    }

    void Set(Qe_UInt x, Qe_UInt y, Qe_UInt uiValue)
    {
        Qe_UByte* pub = Row(y);
        switch (Bits())
        {
            case 32:
                std::memcpy(pub + x * 4, &uiValue, 4);
                break;
            case 16:
            {
                // Keeps only the low half-word, which lets callers pass a byte repeated across a
                // word.
                const Qe_UShort us = static_cast<Qe_UShort>(uiValue);
                std::memcpy(pub + x * 2, &us, 2);
                break;
            }
            case 8:
                pub[x] = static_cast<Qe_UByte>(uiValue);
                break;
            default:
            {
                // Uses the same bit order as Get. Only the chosen bit changes, so the other seven
                // pixels in the byte keep their values.
                const Qe_UByte ubMask = static_cast<Qe_UByte>(0x80 >> (x & 7));
                pub[x >> 3] =
                    static_cast<Qe_UByte>(uiValue ? (pub[x >> 3] | ubMask) : (pub[x >> 3] & ~ubMask));
                break;
            }
        }
    }

    // Every pixel of the bitmap set to one stored value.
    void Fill(Qe_UInt uiValue)
    {
        // Loops over the bitmap's own size through Set, so slack bytes outside the rows stay zero.
        for (Qe_UInt y = 0; y < m_pkBitmap->GetHeight(); ++y)
        {
            for (Qe_UInt x = 0; x < m_pkBitmap->GetWidth(); ++x)
            {
                Set(x, y, uiValue);
            }
        }
    }

    // Every byte of the buffer, inside and around the pixel memory.
    std::vector<Qe_UByte> Snapshot() const { return m_kMemory; }

private:
    // A8 and A5_2 take the default, one byte per pixel.
    Qe_UInt Bits() const
    {
        switch (m_uiType)
        {
            case Vrel::BM_RGB32:
            case Vrel::BM_ARGB32:
                return 32;
            case Vrel::BM_RGB565:
            case Vrel::BM_RGB555:
            case Vrel::BM_ARGB4444:
                return 16;
            case Vrel::BM_ALPHA1:
                return 1;
            default:
                return 8;
        }
    }
    Qe_UByte* Row(Qe_UInt y) const
    {
        return static_cast<Qe_UByte*>(m_pkBitmap->GetData()) +
               static_cast<size_t>(y) * m_pkBitmap->GetPitch();
    }

    Qe_UInt m_uiType;
    // Declared before m_pkBitmap, so the buffer is built first and destroyed last and outlives the
    // bitmap that points into it.
    std::vector<Qe_UByte> m_kMemory;
    std::unique_ptr<Vrel_Bitmap> m_pkBitmap;
    // Non-owning; set only for the matching run-length type and null otherwise.
    CountingRunLengthBitmap<Vrel_BitmapRGB32RLE8>* m_pkRunLength8 = nullptr;
    CountingRunLengthBitmap<Vrel_BitmapRGB32RLE16>* m_pkRunLength16 = nullptr;
};
} // namespace vrel_blit_test

#endif // VREL_BLITTESTBITMAPS_H

// The decoded-image record: a colour bitmap and an optional 8-bit alpha bitmap, as the codec front end
// hands them out and the graphics wrapper keeps them, one record per loaded image.
#ifndef VUPO_BITMAP_H
#define VUPO_BITMAP_H

#include "base/Qe_Types.h"
#include "renderer/Vrel_Bitmap.h"

class Vupo_Bitmap
{
public:
    // With bReleaseByClass the record owns both bitmaps and releases them when it is destroyed.
    explicit Vupo_Bitmap(bool bReleaseByClass)
        : m_pkBitmap(nullptr), m_pkAlpha(nullptr), m_bReleaseByClass(bReleaseByClass)
    {
    }

    ~Vupo_Bitmap() { ReleaseBitmaps(); }

    Vrel_Bitmap* GetBitmap() const { return m_pkBitmap; }
    Vrel_Bitmap* GetAlpha() const { return m_pkAlpha; }
    void SetBitmap(Vrel_Bitmap* pkBitmap) { m_pkBitmap = pkBitmap; }
    void SetAlpha(Vrel_Bitmap* pkAlpha) { m_pkAlpha = pkAlpha; }

    Qe_UInt GetWidth() const { return m_pkBitmap != nullptr ? m_pkBitmap->GetWidth() : 0; }
    Qe_UInt GetHeight() const { return m_pkBitmap != nullptr ? m_pkBitmap->GetHeight() : 0; }

    // An alpha bitmap, else the colour bitmap's own alpha; false without either.
    bool HasAlpha() const
    {
        if (m_pkAlpha != nullptr)
        {
            return true;
        }
        return m_pkBitmap != nullptr && m_pkBitmap->HasAlpha();
    }

    // Empties the record; bitmaps it owns are released. The alpha bitmap goes first: the alpha plane of
    // an attached image may live inside the colour bitmap's memory.
    void ReleaseBitmaps()
    {
        if (m_bReleaseByClass)
        {
            if (m_pkAlpha != nullptr)
            {
                m_pkAlpha->Release();
            }
            if (m_pkBitmap != nullptr)
            {
                m_pkBitmap->Release();
            }
        }
        m_pkAlpha = nullptr;
        m_pkBitmap = nullptr;
    }

    Vrel_Bitmap* m_pkBitmap;
    Vrel_Bitmap* m_pkAlpha;
    bool m_bReleaseByClass;

private:
    Vupo_Bitmap(const Vupo_Bitmap&) = delete;
    Vupo_Bitmap& operator=(const Vupo_Bitmap&) = delete;
};

#endif // VUPO_BITMAP_H

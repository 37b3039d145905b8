/*
 * Builds a texture as a chain of level bitmaps made through the screen, then fills in the masks
 * and shifts the fills read, and marks it valid only once each level bitmap has been created. Lock
 * and Unlock work as a pair and allow one locked level at a time. An Unlock that is not exclusive
 * calls CreateMipMaps for the following levels, which does nothing. SetCliprect and SetAspect push
 * settings onto each existing level, and Release deletes the texture; the destructor then releases
 * the created bitmaps.
 */
#include "renderer/Vrel_Texture.h"

#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_Screen.h"

namespace
{
// A size of 0 passes, as it has no bit set.
inline bool IsPowerOfTwo(Qe_UInt uiValue)
{
    return (uiValue & (uiValue - 1)) == 0;
}

// Number of halvings until the value is 1 (0 for 0 and 1).
inline Qe_UInt Log2(Qe_UInt uiValue)
{
    Qe_UInt uiShift = 0;
    while (uiValue > 1)
    {
        uiValue >>= 1;
        ++uiShift;
    }
    return uiShift;
}
} // namespace

Vrel_Texture::Vrel_Texture(Vrel_Screen* pkScreen, Qe_UInt eFormat, Qe_UInt uiWidth, Qe_UInt uiHeight,
                           Qe_UInt uiMipMaps)
    : m_bLocked(false), m_uiLockedLevel(0), m_bExclusiveLock(false), m_bValid(false), m_uiPitchShift(0),
      m_uiHeightShift(0), m_uiXMask(0), m_uiYMask(0), m_pkScreen(pkScreen), m_apBitmap(),
      m_uiLevels(uiMipMaps + 1)
{
    // uiMipMaps of 11 or more would need 12 levels or more and is rejected, so a valid texture has
    // 1 to 11 levels.
    if (uiMipMaps >= MAX_LEVELS || !IsPowerOfTwo(uiWidth) || !IsPowerOfTwo(uiHeight) || pkScreen == nullptr)
    {
        return;
    }
    for (Qe_UInt i = 0; i < m_uiLevels; ++i)
    {
        m_apBitmap[i] = pkScreen->CreateBitmap(eFormat, uiWidth, uiHeight, Vrel::BBT_VREL, nullptr);
        if (m_apBitmap[i] == nullptr)
        {
            // Bitmaps made before the failure stay in the array; m_apBitmap() zeroed it, so the
            // destructor releases exactly those.
            return;
        }
    }
    m_uiXMask = uiWidth - 1;
    m_uiYMask = uiHeight - 1;
    // Example: width 256 gives mask 255 and shift 8.
    m_uiPitchShift = Log2(uiWidth);
    m_uiHeightShift = Log2(uiHeight);
    m_bValid = true;
}

Vrel_Texture::~Vrel_Texture()
{
    for (Vrel_Bitmap* pkBitmap : m_apBitmap)
    {
        if (pkBitmap != nullptr)
        {
            pkBitmap->Release();
        }
    }
}

void Vrel_Texture::Release()
{
    delete this;
}

Vrel_Bitmap* Vrel_Texture::Lock(Qe_UInt uiMipMap, bool bExclusive)
{
    // GetBitmap bounds the level, so an absent level or a missing bitmap returns null and leaves
    // the lock state untouched.
    if (m_bLocked || GetBitmap(uiMipMap) == nullptr)
    {
        return nullptr;
    }
    m_bLocked = true;
    m_uiLockedLevel = uiMipMap;
    m_bExclusiveLock = bExclusive;
    m_apBitmap[uiMipMap]->Lock();
    return m_apBitmap[uiMipMap];
}

void Vrel_Texture::Unlock(Qe_UInt uiX1, Qe_UInt uiY1, Qe_UInt uiX2, Qe_UInt uiY2)
{
    if (!m_bLocked)
    {
        return;
    }
    m_apBitmap[m_uiLockedLevel]->Unlock(uiX1, uiY1, uiX2, uiY2);
    // The last level has no following levels to regenerate.
    if (!m_bExclusiveLock && m_uiLockedLevel + 1 < m_uiLevels)
    {
        CreateMipMaps(m_uiLockedLevel + 1);
    }
    m_bLocked = false;
    m_bExclusiveLock = false;
}

Vrel_Bitmap* Vrel_Texture::GetBitmap(Qe_UInt uiMipMap)
{
    if (uiMipMap >= m_uiLevels || uiMipMap >= MAX_LEVELS)
    {
        return nullptr;
    }
    return m_apBitmap[uiMipMap];
}

void Vrel_Texture::CreateMipMaps(Qe_UInt) {}

void Vrel_Texture::SetCliprect(Qe_UInt ulMinX, Qe_UInt ulMinY, Qe_UInt ulMaxX, Qe_UInt ulMaxY)
{
    for (Qe_UInt i = 0; i < m_uiLevels && i < MAX_LEVELS; ++i)
    {
        if (m_apBitmap[i] != nullptr)
        {
            m_apBitmap[i]->SetCliprect(ulMinX, ulMinY, ulMaxX, ulMaxY);
        }
        // Halving carries on past missing levels. Example: (10, 20, 99, 63) becomes (5, 10, 49,
        // 31) at level 1.
        ulMinX >>= 1;
        ulMinY >>= 1;
        ulMaxX >>= 1;
        ulMaxY >>= 1;
    }
}

void Vrel_Texture::SetAspect(float vAspect)
{
    if (m_apBitmap[0] == nullptr)
    {
        return;
    }
    // Level 0's view values are read once before the loop, so resetting level 0 first cannot
    // change what the later levels get.
    const Vrel_Bitmap* pkLevel0 = m_apBitmap[0];
    const Vrel_Vector2 kScale = pkLevel0->GetViewScaling();
    const Vrel_Vector2 kOffset = pkLevel0->GetViewOffset();
    const float vNear = pkLevel0->GetViewNear();
    const float vFar = pkLevel0->GetViewFar();
    const float vFOV = pkLevel0->GetViewFOV();
    for (Qe_UInt i = 0; i < m_uiLevels && i < MAX_LEVELS; ++i)
    {
        if (m_apBitmap[i] != nullptr)
        {
            m_apBitmap[i]->SetView(vAspect, kScale, kOffset, vNear, vFar, vFOV);
        }
    }
}

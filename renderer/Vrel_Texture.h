// A power-of-two image with a chain of level bitmaps, the source of textured polygon fills. Created by the
// screen's CreateTexture; every level has the full size (level contents are not derived from level 0).
#ifndef VREL_TEXTURE_H
#define VREL_TEXTURE_H

#include "base/Qe_Types.h"

class Vrel_Bitmap;
class Vrel_Screen;

class Vrel_Texture
{
public:
    enum
    {
        MAX_LEVELS = 11
    };

    // Levels = uiMipMaps + 1. Valid only with at most MAX_LEVELS levels, a power-of-two width and height and
    // every level bitmap created (check IsValid).
    Vrel_Texture(Vrel_Screen* pkScreen, Qe_UInt eFormat, Qe_UInt uiWidth, Qe_UInt uiHeight,
                 Qe_UInt uiMipMaps);

    // Locks one level and returns its bitmap; null when a level is locked already or the level does not
    // exist. An exclusive lock skips the regeneration of the following levels on Unlock.
    virtual Vrel_Bitmap* Lock(Qe_UInt uiMipMap, bool bExclusive);
    // Unlocks the locked level with the changed rectangle.
    virtual void Unlock(Qe_UInt uiX1, Qe_UInt uiY1, Qe_UInt uiX2, Qe_UInt uiY2);
    // The level bitmap without locking; null for a level that does not exist.
    virtual Vrel_Bitmap* GetBitmap(Qe_UInt uiMipMap);
    // Regenerates the levels from uiMipMap on; the levels are independent images, so nothing is done.
    virtual void CreateMipMaps(Qe_UInt uiMipMap);
    virtual ~Vrel_Texture();

    // Level 0 gets the rectangle, each further level the previous level's values halved.
    void SetCliprect(Qe_UInt ulMinX, Qe_UInt ulMinY, Qe_UInt ulMaxX, Qe_UInt ulMaxY);
    // Sets the aspect on every level, keeping level 0's scale, offset, depth range and field of view.
    void SetAspect(float vAspect);
    void Release();

    bool IsLocked() const { return m_bLocked; }
    bool IsValid() const { return m_bValid; }
    // Number of mip-maps below level 0.
    Qe_UInt GetMipMapCount() const { return m_uiLevels - 1; }
    // log2 of the width and of the height.
    Qe_UInt GetPitchShift() const { return m_uiPitchShift; }
    Qe_UInt GetHeightShift() const { return m_uiHeightShift; }
    // Width - 1 and height - 1 as 16.16 fixed point (the texel masks of the textured fills).
    Qe_UInt GetWidthMask() const { return m_uiXMask << 16; }
    Qe_UInt GetHeightMask() const { return m_uiYMask << 16; }

protected:
    bool m_bLocked;
    Qe_UInt m_uiLockedLevel;
    bool m_bExclusiveLock;
    bool m_bValid;
    Qe_UInt m_uiPitchShift;
    Qe_UInt m_uiHeightShift;
    Qe_UInt m_uiXMask;
    Qe_UInt m_uiYMask;
    Vrel_Screen* m_pkScreen;
    Vrel_Bitmap* m_apBitmap[12];
    Qe_UInt m_uiLevels;

private:
    Vrel_Texture(const Vrel_Texture&);
    Vrel_Texture& operator=(const Vrel_Texture&);
};

#endif // VREL_TEXTURE_H

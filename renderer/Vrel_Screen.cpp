/*
 * Vrel_Screen is a bitmap that owns up to MAX_BUFFERS buffer bitmaps of its own pixel format, one
 * active (the one drawn into) and one displayed. Its own data pointer, pitch and lock flag only
 * mirror the active buffer, and CopyBitmapProperties refreshes them after each lock, switch or
 * flip. Drawing and colour calls are forwarded to the active buffer, while palette, clip
 * rectangle, view and prescale matrix go to every buffer. The constructors build the post-divide
 * table, and buffers and the texture frame exist only after the buffered constructor or Init has
 * run. Until then the buffer slots are null and drawing does nothing.
 */
#include "renderer/Vrel_Screen.h"

#include "base/Qe_Platform.h"
#include "renderer/Vrel_BitmapA1.h"
#include "renderer/Vrel_BitmapA5_2.h"
#include "renderer/Vrel_BitmapA8.h"
#include "renderer/Vrel_BitmapARGB32.h"
#include "renderer/Vrel_BitmapARGB4444.h"
#include "renderer/Vrel_BitmapRGB32.h"
#include "renderer/Vrel_BitmapRGB555.h"
#include "renderer/Vrel_BitmapRGB565.h"
#include "renderer/Vrel_BitmapRLE.h"
#include "renderer/Vrel_Pattern.h"
#include "renderer/Vrel_Polygon.h"
#include "renderer/Vrel_Primitive.h"
#include "renderer/Vrel_Texture.h"

#include <cstring>

// Builds an empty screen with a buffer count of 0. GetActiveBitmap then reads slot 0, which is
// null, so every forwarder and colour call returns without effect until buffers are created.
Vrel_Screen::Vrel_Screen(Vrel* pkInstance, Qe_UInt eType, Vrel::BitmapType eFormat, Qe_UInt uiWidth,
                         Qe_UInt uiHeight)
    : Vrel_Bitmap(uiWidth, uiHeight, Vrel::BBT_VREL), RenderState(), m_ubaaDiv64kTable(nullptr),
      m_eScreenType(eType), m_uiBufferCount(0), m_uiDisplayBuffer(0), m_uiActiveBuffer(0), m_bIsValid(true),
      m_pkInstance(pkInstance)
{
    // Must come before BuildPostDivideTable, which checks m_uiType to decide whether the table is
    // needed.
    m_uiType = eFormat;
    for (Qe_UInt i = 0; i < MAX_BUFFERS; ++i)
    {
        // Null slots let the destructor, Lock and the forwarders tell a missing buffer from a
        // created one.
        m_apBuffer[i] = nullptr;
    }
    BuildPostDivideTable();
}

// The unnamed fifth argument is ignored. Buffers are created without caller memory, so each bitmap
// gets a null buffer pointer and the default buffer type.
Vrel_Screen::Vrel_Screen(Vrel* pkInstance, Qe_UInt eType, Vrel::BitmapType eFormat, Qe_UInt, Qe_UInt uiWidth,
                         Qe_UInt uiHeight, Qe_UInt uiBuffers)
    : Vrel_Screen(pkInstance, eType, eFormat, uiWidth, uiHeight)
{
    CreateBuffers(uiBuffers, nullptr, Vrel::BBT_VREL);
    CreateTextureFrame();
}

// Each of the first min(uiBuffers, MAX_BUFFERS) entries of ppBitmapBuffer is handed to the
// matching buffer. A null array passes null to every buffer.
void Vrel_Screen::Init(Qe_UInt uiBuffers, void** ppBitmapBuffer, Qe_UByte ubBitmapBufferType)
{
    m_eScreenType = 1;
    CreateBuffers(uiBuffers, ppBitmapBuffer, ubBitmapBufferType);
    CreateTextureFrame();
}

void Vrel_Screen::CreateBuffers(Qe_UInt uiBuffers, void** ppBitmapBuffer, Qe_UByte ubBitmapBufferType)
{
    // A request above MAX_BUFFERS is cut to MAX_BUFFERS, so the later loops over m_uiBufferCount
    // never leave m_apBuffer.
    m_uiBufferCount = uiBuffers < MAX_BUFFERS ? uiBuffers : static_cast<Qe_UInt>(MAX_BUFFERS);
    // The render state's parent and the screen pointer are set even when no buffer is made, so
    // code that goes through them finds this screen.
    RenderState.m_kParent = this;
    m_pkScreen = this;
    if (m_uiBufferCount == 0)
    {
        return;
    }
    for (Qe_UInt i = 0; i < m_uiBufferCount; ++i)
    {
        void* pBuffer = ppBitmapBuffer != nullptr ? ppBitmapBuffer[i] : nullptr;
        // CreateBitmap returns null for a format it does not know. The slot then stays null, and
        // callers that check for null skip it.
        m_apBuffer[i] = CreateBitmap(m_uiType, m_uiWidth, m_uiHeight, ubBitmapBufferType, pBuffer);
    }
    if (m_apBuffer[0] != nullptr)
    {
        // Buffers share the screen's format and size, so the first buffer's pitch stands for all
        // of them.
        m_uiPitch = m_apBuffer[0]->GetPitch();
    }
    m_uiActiveBuffer = 0;
    // The last buffer is the one shown and the first is drawn into. With 2 buffers, active is 0
    // and display is 1. With 1 buffer, both are 0 and drawing goes straight to the shown buffer.
    m_uiDisplayBuffer = m_uiBufferCount - 1;
    CopyBitmapProperties(m_apBuffer[0]);
}

void Vrel_Screen::CreateTextureFrame()
{
    // The frame starts zeroed and is marked invalid. If the allocation fails, a null pointer is
    // stored. The destructor frees whatever pointer the render state holds.
    void* pvFrame = Qe_Malloc(sizeof(Vrel_Polygon_TextureFrame));
    if (pvFrame != nullptr)
    {
        std::memset(pvFrame, 0, sizeof(Vrel_Polygon_TextureFrame));
    }
    RenderState.Set(Vrel_RenderState::I_TEXMATCACHE, pvFrame);
    RenderState.Set(Vrel_RenderState::I_TEXMATVALID, false);
}

// Builds a 256 x 256 table, indexed by alpha * 256 + channel, holding min(255, floor(channel * 255
// / alpha)). It turns a premultiplied channel back into a straight one. For example, alpha 128 and
// channel 64 give 64 * 1.9921875 = 127.5, stored as 127. Alpha 100 and channel 200 give 510,
// clamped to 255.
void Vrel_Screen::BuildPostDivideTable()
{
    // Only ARGB32 screens get the table. Any other format leaves it null, and PostDivideARGB32
    // then returns without work.
    if (m_uiType != Vrel::BM_ARGB32)
    {
        return;
    }
    m_ubaaDiv64kTable = static_cast<Qe_UByte*>(Qe_Malloc(256 * 256));
    if (m_ubaaDiv64kTable == nullptr)
    {
        return;
    }
    // Row 0 (alpha 0) and column 0 are never written by the loops below and stay 0. A fully
    // transparent pixel therefore comes out black.
    std::memset(m_ubaaDiv64kTable, 0, 256 * 256);
    for (Qe_UInt a = 1; a < 256; ++a)
    {
        const float f = 255.0f / static_cast<float>(a);
        for (Qe_UInt c = 1; c < 256; ++c)
        {
            const Qe_UInt v = static_cast<Qe_UInt>(static_cast<float>(c) * f) & 0xFFFF;
            m_ubaaDiv64kTable[a * 256 + c] = static_cast<Qe_UByte>(v < 255 ? v : 255);
        }
    }
}

Vrel_Screen::~Vrel_Screen()
{
    // Buffers are released, not deleted, so their lifetime follows the bitmaps' own release rules.
    for (Qe_UInt i = 0; i < m_uiBufferCount; ++i)
    {
        if (m_apBuffer[i] != nullptr)
        {
            m_apBuffer[i]->Release();
            m_apBuffer[i] = nullptr;
        }
    }
    Qe_Free(m_ubaaDiv64kTable);
    m_ubaaDiv64kTable = nullptr;
    // Frees the texture frame block stored by CreateTextureFrame, looked up from the render state.
    Qe_Free(RenderState.GetPtr(Vrel_RenderState::I_TEXMATCACHE));
    // The screen's own pixel members only mirror the active buffer: nothing to free.
    m_pkData = nullptr;
}

// Maps a pixel format to its bitmap class, each built with this screen as owner. An unknown format
// yields null.
Vrel_Bitmap* Vrel_Screen::CreateBitmap(Qe_UInt eFormat, Qe_UInt uiWidth, Qe_UInt uiHeight,
                                       Qe_UByte ubBitmapBufferType, void* pBitmapBuffer)
{
    switch (eFormat)
    {
        case Vrel::BM_RGB32:
            return new Vrel_BitmapRGB32(this, uiWidth, uiHeight, ubBitmapBufferType, pBitmapBuffer);
        case Vrel::BM_ARGB32:
            return new Vrel_BitmapARGB32(this, uiWidth, uiHeight, ubBitmapBufferType, pBitmapBuffer);
        case Vrel::BM_ALPHA8:
            return new Vrel_BitmapA8(this, uiWidth, uiHeight, ubBitmapBufferType, pBitmapBuffer);
        case Vrel::BM_RGB565:
            return new Vrel_BitmapRGB565(this, uiWidth, uiHeight, ubBitmapBufferType, pBitmapBuffer);
        case Vrel::BM_RGB555:
            return new Vrel_BitmapRGB555(this, uiWidth, uiHeight, ubBitmapBufferType, pBitmapBuffer);
        case Vrel::BM_ALPHA5_2:
            return new Vrel_BitmapA5_2(this, uiWidth, uiHeight, ubBitmapBufferType, pBitmapBuffer);
        case Vrel::BM_ALPHA1:
            return new Vrel_BitmapA1(this, uiWidth, uiHeight, ubBitmapBufferType, pBitmapBuffer);
        case Vrel::BM_ARGB4444:
            return new Vrel_BitmapARGB4444(this, uiWidth, uiHeight, ubBitmapBufferType, pBitmapBuffer);
        case Vrel::BM_RGB32RLE8:
            return new Vrel_BitmapRGB32RLE8(this, uiWidth, uiHeight, ubBitmapBufferType, pBitmapBuffer);
        case Vrel::BM_RGB32RLE16:
            return new Vrel_BitmapRGB32RLE16(this, uiWidth, uiHeight, ubBitmapBufferType, pBitmapBuffer);
        default:
            return nullptr;
    }
}

Vrel_Texture* Vrel_Screen::CreateTexture(Qe_UInt eFormat, Qe_UInt uiWidth, Qe_UInt uiHeight,
                                         Qe_UInt uiMipMaps)
{
    // A texture that reports itself invalid after construction is deleted here, so callers get
    // either a usable texture or null.
    Vrel_Texture* pkTexture = new Vrel_Texture(this, eFormat, uiWidth, uiHeight, uiMipMaps);
    if (!pkTexture->IsValid())
    {
        delete pkTexture;
        return nullptr;
    }
    return pkTexture;
}

Vrel_Primitive* Vrel_Screen::CreatePrimitive(Qe_UInt uiLayout, Qe_UShort usSize, Qe_UInt)
{
    // The third argument is ignored.
    return new Vrel_Primitive(this, uiLayout, usSize);
}

Vrel_Pattern* Vrel_Screen::CreatePattern(const Vrel_ColorARGB32* pColors, Qe_UInt uiNbOfColors,
                                         Vrel_Bitmap* pkBitmap)
{
    // A pattern needs 1 to 255 colours.
    if (!Vrel_Pattern::IsColorCountValid(uiNbOfColors) || pColors == nullptr)
    {
        return nullptr;
    }
    // Without a target bitmap, the pattern is bound to the screen itself.
    return new Vrel_Pattern(pColors, uiNbOfColors, pkBitmap != nullptr ? pkBitmap : this);
}

Vrel_Bitmap* Vrel_Screen::GetActiveBitmap()
{
    // No bound or null check is made. With no buffers created, slot 0 is null and callers must
    // handle that.
    return m_apBuffer[m_uiActiveBuffer];
}

Vrel_Bitmap* Vrel_Screen::GetDisplayBitmap()
{
    return m_apBuffer[m_uiDisplayBuffer];
}

Vrel_Bitmap* Vrel_Screen::GetBuffer(Qe_UInt uiBuffer)
{
    // uiBuffer must be below MAX_BUFFERS. It is not checked, and a slot past m_uiBufferCount is
    // null.
    return m_apBuffer[uiBuffer];
}

void Vrel_Screen::ShowBuffer(Qe_UInt uiBuffer)
{
    // Only records the index. GetDisplayBitmap and CopyBuffer read it.
    m_uiDisplayBuffer = uiBuffer;
}

void Vrel_Screen::SetActiveBuffer(Qe_UInt uiBuffer)
{
    m_uiActiveBuffer = uiBuffer;
    // Re-mirrors the new buffer's data, pitch and lock flag, so drawing through the screen's own
    // members targets it.
    CopyBitmapProperties(m_apBuffer[uiBuffer]);
}

// Both indices advance by one and wrap past the last buffer. With 3 buffers, active 0 and display
// 2 become active 1 and display 0. The argument is ignored.
void Vrel_Screen::Flip(Qe_UInt)
{
    if (++m_uiActiveBuffer >= m_uiBufferCount)
    {
        m_uiActiveBuffer = 0;
    }
    if (++m_uiDisplayBuffer >= m_uiBufferCount)
    {
        m_uiDisplayBuffer = 0;
    }
    ShowBuffer(m_uiDisplayBuffer);
    // Must follow the index change, or the screen's mirrored pointer would still address the
    // previous buffer.
    CopyBitmapProperties(m_apBuffer[m_uiActiveBuffer]);
}

// Copies a rectangle from the shown buffer into the same place in the active buffer, so a frame
// can start from the picture on display.
void Vrel_Screen::CopyBuffer(Qe_Int iX, Qe_Int iY, Qe_UInt uiWidth, Qe_UInt uiHeight)
{
    Vrel_Bitmap* pkActive = GetActiveBitmap();
    Vrel_Bitmap* pkDisplay = GetDisplayBitmap();
    if (pkActive == nullptr || pkDisplay == nullptr)
    {
        return;
    }
    // The active buffer is locked around the blit. The copy uses flags 0, alpha 255 and colour key
    // 0, then unlocks with an all-zero rectangle.
    pkActive->Lock();
    pkActive->Blit(pkDisplay, uiWidth, uiHeight, static_cast<Qe_UInt>(iX), static_cast<Qe_UInt>(iY), iX, iY,
                   0, 255, 0);
    pkActive->Unlock(0, 0, 0, 0);
}

void Vrel_Screen::CopyBitmapProperties(Vrel_Bitmap* pkSource)
{
    // A null source leaves the previous mirrored values in place.
    if (pkSource == nullptr)
    {
        return;
    }
    m_pkData = pkSource->m_pkData;
    m_uiPitch = pkSource->m_uiPitch;
    m_bLocked = pkSource->m_bLocked;
}

void* Vrel_Screen::Lock()
{
    Vrel_Bitmap* pkActive = GetActiveBitmap();
    if (pkActive == nullptr)
    {
        return nullptr;
    }
    // Locking may change the buffer's data pointer and lock flag, so they are mirrored again
    // before the pointer is returned.
    pkActive->Lock();
    CopyBitmapProperties(pkActive);
    return pkActive->m_pkData;
}

// The screen's mirrored lock flag is not refreshed here. It changes at the next Lock,
// SetActiveBuffer, Flip or CopyBitmapProperties call.
void Vrel_Screen::Unlock(Qe_UInt uiX1, Qe_UInt uiY1, Qe_UInt uiX2, Qe_UInt uiY2)
{
    Vrel_Bitmap* pkActive = GetActiveBitmap();
    if (pkActive != nullptr)
    {
        pkActive->Unlock(uiX1, uiY1, uiX2, uiY2);
    }
}

// Writes straight-alpha copies of premultiplied ARGB32 pixels from pkBitmapPremul into the active
// buffer. Both bitmaps must already be locked and in ARGB32, and the table must exist. Otherwise
// the call returns, printing a message only for an unlocked bitmap.
void Vrel_Screen::PostDivideARGB32(Vrel_Bitmap* pkBitmapPremul, Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Int iDstX,
                                   Qe_Int iDstY, Qe_UInt uiW, Qe_UInt uiH)
{
    if (pkBitmapPremul == nullptr)
    {
        return;
    }
    if (!pkBitmapPremul->m_bLocked)
    {
        Qe_PlatformStringOut("[---] Vrel_Screen::PostDivideARGB32: pkBitmapPremul is not locked !\n");
        return;
    }
    if (pkBitmapPremul->m_uiType != Vrel::BM_ARGB32)
    {
        return;
    }
    Vrel_Bitmap* pkTarget = GetBuffer(m_uiActiveBuffer);
    if (pkTarget == nullptr)
    {
        return;
    }
    if (!pkTarget->m_bLocked)
    {
        Qe_PlatformStringOut("[---] Vrel_Screen::PostDivideARGB32: active screen buffer is not locked !\n");
        return;
    }
    if (pkTarget->m_uiType != Vrel::BM_ARGB32 || m_ubaaDiv64kTable == nullptr)
    {
        return;
    }
    // ClipBlitrect may shrink uiW and uiH and move the source and target positions in place, so
    // the pointers below use the clipped values.
    if (!pkTarget->ClipBlitrect(pkBitmapPremul, uiW, uiH, uiSrcX, uiSrcY, iDstX, iDstY))
    {
        return;
    }
    // Pitches are in bytes and each pixel is 4 bytes, so a row start is y * pitch + x * 4 from the
    // bitmap's data.
    const Qe_UByte* pubSrcRow = static_cast<const Qe_UByte*>(pkBitmapPremul->m_pkData) +
                                static_cast<size_t>(uiSrcY) * pkBitmapPremul->m_uiPitch +
                                static_cast<size_t>(uiSrcX) * 4;
    Qe_UByte* pubDstRow = static_cast<Qe_UByte*>(pkTarget->m_pkData) +
                          static_cast<ptrdiff_t>(iDstY) * static_cast<ptrdiff_t>(pkTarget->m_uiPitch) +
                          static_cast<ptrdiff_t>(iDstX) * 4;
    for (Qe_UInt y = 0; y < uiH; ++y)
    {
        const Qe_UInt* puiSrc = reinterpret_cast<const Qe_UInt*>(pubSrcRow);
        Qe_UInt* puiDst = reinterpret_cast<Qe_UInt*>(pubDstRow);
        for (Qe_UInt x = 0; x < uiW; ++x)
        {
            const Qe_UInt p = puiSrc[x];
            // The pixel's alpha selects a table row, and each colour channel is looked up in it
            // while alpha is copied unchanged. For example, 0x80404040 (alpha 128, channels 64)
            // becomes 0x807F7F7F.
            const Qe_UByte* pubRow = m_ubaaDiv64kTable + (p >> 24) * 256;
            puiDst[x] = (p & 0xFF000000u) | (static_cast<Qe_UInt>(pubRow[(p >> 16) & 0xFF]) << 16) |
                        (static_cast<Qe_UInt>(pubRow[(p >> 8) & 0xFF]) << 8) | pubRow[p & 0xFF];
        }
        // Each bitmap advances by its own pitch, since source and target rows may differ in
        // length.
        pubSrcRow += pkBitmapPremul->m_uiPitch;
        pubDstRow += pkTarget->m_uiPitch;
    }
}

// Forwarding to the active buffer. A screen whose active buffer could not be created draws nothing.

void Vrel_Screen::Blit(Vrel_Bitmap* pkSource, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                       Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Qe_UInt ulFlags, Qe_UByte ubAlpha,
                       Vrel_Color cColorKey)
{
    if (Vrel_Bitmap* pkActive = GetActiveBitmap())
    {
        pkActive->Blit(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha,
                       cColorKey);
    }
}

void Vrel_Screen::BlitAlpha(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight,
                            Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Qe_UInt ulFlags,
                            Qe_UByte ubAlpha)
{
    if (Vrel_Bitmap* pkActive = GetActiveBitmap())
    {
        pkActive->BlitAlpha(pkSource, pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags,
                            ubAlpha);
    }
}

void Vrel_Screen::BlitColor(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                            Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Vrel_ColorARGB32 clCol,
                            Qe_UInt ulFlags, Qe_UByte ubAlpha)
{
    if (Vrel_Bitmap* pkActive = GetActiveBitmap())
    {
        pkActive->BlitColor(pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, clCol, ulFlags,
                            ubAlpha);
    }
}

void Vrel_Screen::Blit2Color(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                             Qe_UInt uiSrcY, Qe_Int iDstX, Qe_Int iDstY, Vrel_ColorARGB32 clCol1,
                             Vrel_ColorARGB32 clCol2, Qe_UInt ulFlags, Qe_UByte ubAlpha)
{
    if (Vrel_Bitmap* pkActive = GetActiveBitmap())
    {
        pkActive->Blit2Color(pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, clCol1, clCol2,
                             ulFlags, ubAlpha);
    }
}

void Vrel_Screen::StretchBlit(Vrel_Bitmap* pkSource, Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight, Qe_UInt uiSrcX,
                              Qe_UInt uiSrcY, Qe_UInt uiDstWidth, Qe_UInt uiDstHeight, Qe_Int iDstX,
                              Qe_Int iDstY, Qe_UInt ulFlags, Qe_UByte ubAlpha, Vrel_Color cColorKey)
{
    if (Vrel_Bitmap* pkActive = GetActiveBitmap())
    {
        pkActive->StretchBlit(pkSource, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight,
                              iDstX, iDstY, ulFlags, ubAlpha, cColorKey);
    }
}

void Vrel_Screen::StretchBlitAlpha(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha, Qe_UInt uiSrcWidth,
                                   Qe_UInt uiSrcHeight, Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_UInt uiDstWidth,
                                   Qe_UInt uiDstHeight, Qe_Int iDstX, Qe_Int iDstY, Qe_UInt ulFlags,
                                   Qe_UByte ubAlpha)
{
    if (Vrel_Bitmap* pkActive = GetActiveBitmap())
    {
        pkActive->StretchBlitAlpha(pkSource, pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth,
                                   uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha);
    }
}

void Vrel_Screen::StretchBlitColor(Vrel_Bitmap* pkAlpha, Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight,
                                   Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_UInt uiDstWidth, Qe_UInt uiDstHeight,
                                   Qe_Int iDstX, Qe_Int iDstY, Vrel_ColorARGB32 cCol, Qe_UInt ulFlags,
                                   Qe_UByte ubAlpha)
{
    if (Vrel_Bitmap* pkActive = GetActiveBitmap())
    {
        pkActive->StretchBlitColor(pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight,
                                   iDstX, iDstY, cCol, ulFlags, ubAlpha);
    }
}

void Vrel_Screen::StretchBlit2Color(Vrel_Bitmap* pkAlpha, Qe_UInt uiSrcWidth, Qe_UInt uiSrcHeight,
                                    Qe_UInt uiSrcX, Qe_UInt uiSrcY, Qe_UInt uiDstWidth, Qe_UInt uiDstHeight,
                                    Qe_Int iDstX, Qe_Int iDstY, Vrel_ColorARGB32 cCol1,
                                    Vrel_ColorARGB32 cCol2, Qe_UInt ulFlags, Qe_UByte ubAlpha)
{
    if (Vrel_Bitmap* pkActive = GetActiveBitmap())
    {
        pkActive->StretchBlit2Color(pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight,
                                    iDstX, iDstY, cCol1, cCol2, ulFlags, ubAlpha);
    }
}

// The rotation arguments are handed on unchanged, and the active bitmap does all set-up and
// clipping.
void Vrel_Screen::RotBlit(Vrel_Bitmap* pkSource, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                          Qe_UInt uiSrcY, float vDstX, float vDstY, float vAngle, Qe_UInt ulFlags,
                          float vStretchX, float vStretchY, float vRotPosX, float vRotPosY, Qe_UByte ubAlpha,
                          Vrel_Color cColorKey)
{
    if (Vrel_Bitmap* pkActive = GetActiveBitmap())
    {
        pkActive->RotBlit(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags,
                          vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha, cColorKey);
    }
}

void Vrel_Screen::RotBlitAlpha(Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight,
                               Qe_UInt uiSrcX, Qe_UInt uiSrcY, float vDstX, float vDstY, float vAngle,
                               Qe_UInt ulFlags, float vStretchX, float vStretchY, float vRotPosX,
                               float vRotPosY, Qe_UByte ubAlpha)
{
    if (Vrel_Bitmap* pkActive = GetActiveBitmap())
    {
        pkActive->RotBlitAlpha(pkSource, pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle,
                               ulFlags, vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha);
    }
}

void Vrel_Screen::RotBlitColor(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                               Qe_UInt uiSrcY, float vDstX, float vDstY, Vrel_ColorARGB32 cCol, float vAngle,
                               Qe_UInt ulFlags, float vStretchX, float vStretchY, float vRotPosX,
                               float vRotPosY, Qe_UByte ubAlpha)
{
    if (Vrel_Bitmap* pkActive = GetActiveBitmap())
    {
        pkActive->RotBlitColor(pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, cCol, vAngle,
                               ulFlags, vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha);
    }
}

void Vrel_Screen::RotBlit2Color(Vrel_Bitmap* pkAlpha, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiSrcX,
                                Qe_UInt uiSrcY, float vDstX, float vDstY, Vrel_ColorARGB32 cCol1,
                                Vrel_ColorARGB32 cCol2, float vAngle, Qe_UInt ulFlags, float vStretchX,
                                float vStretchY, float vRotPosX, float vRotPosY, Qe_UByte ubAlpha)
{
    if (Vrel_Bitmap* pkActive = GetActiveBitmap())
    {
        pkActive->RotBlit2Color(pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, cCol1, cCol2,
                                vAngle, ulFlags, vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha);
    }
}

void Vrel_Screen::DrawLine(const Vrel_Vector2& kStart, const Vrel_Vector2& kEnd, Vrel_Color kColor,
                           Qe_UInt ulFlags, float vStartWidth, float vEndWidth)
{
    if (Vrel_Bitmap* pkActive = GetActiveBitmap())
    {
        pkActive->DrawLine(kStart, kEnd, kColor, ulFlags, vStartWidth, vEndWidth);
    }
}

void Vrel_Screen::DrawPolygon(Vrel_Coord2D* pkVertices, Qe_UInt uiCount, Vrel_Color kColor, Qe_UInt ulFlags)
{
    if (Vrel_Bitmap* pkActive = GetActiveBitmap())
    {
        pkActive->DrawPolygon(pkVertices, uiCount, kColor, ulFlags);
    }
}

void Vrel_Screen::DrawPrimitive(Vrel_Primitive* pkPrimitive, Qe_UInt ulFlags)
{
    if (Vrel_Bitmap* pkActive = GetActiveBitmap())
    {
        pkActive->DrawPrimitive(pkPrimitive, ulFlags);
    }
}

void Vrel_Screen::DrawPrimitive(Vrel_Primitive* pkPrimitive, const Vrel_Matrix2& kRotation,
                                const Vrel_Vector2& kTranslation, Qe_UInt ulFlags)
{
    if (Vrel_Bitmap* pkActive = GetActiveBitmap())
    {
        pkActive->DrawPrimitive(pkPrimitive, kRotation, kTranslation, ulFlags);
    }
}

void Vrel_Screen::DrawPrimitive(Vrel_Primitive* pkPrimitive, const Vrel_Matrix3& kRotation,
                                const Vrel_Vector3& kTranslation, Qe_UInt ulFlags)
{
    if (Vrel_Bitmap* pkActive = GetActiveBitmap())
    {
        pkActive->DrawPrimitive(pkPrimitive, kRotation, kTranslation, ulFlags);
    }
}

void Vrel_Screen::DebugText(const char* acText, Qe_UInt uiX, Qe_UInt uiY, Qe_UInt uiColor)
{
    if (Vrel_Bitmap* pkActive = GetActiveBitmap())
    {
        pkActive->DebugText(acText, uiX, uiY, uiColor);
    }
}

void Vrel_Screen::DrawDot(float vCenterX, float vCenterY, float vRadius, Vrel_Color kColor, Qe_UInt uiFlags)
{
    if (Vrel_Bitmap* pkActive = GetActiveBitmap())
    {
        pkActive->DrawDot(vCenterX, vCenterY, vRadius, kColor, uiFlags);
    }
}

void Vrel_Screen::Clear(Vrel_Color clColor)
{
    if (Vrel_Bitmap* pkActive = GetActiveBitmap())
    {
        pkActive->Clear(clColor);
    }
}

void Vrel_Screen::FillRect(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_Int iX1, Qe_Int iY1,
                           Vrel_ColorARGB32 clColor, Qe_UInt ulFlags)
{
    if (Vrel_Bitmap* pkActive = GetActiveBitmap())
    {
        pkActive->FillRect(uiWidth, uiHeight, iX1, iY1, clColor, ulFlags);
    }
}

// Colours are encoded in the active buffer's format. With no active buffer, the result is 0.
Vrel_Color Vrel_Screen::ColorFromRGB(Qe_UByte ubR, Qe_UByte ubG, Qe_UByte ubB)
{
    Vrel_Bitmap* pkActive = GetActiveBitmap();
    return pkActive != nullptr ? pkActive->ColorFromRGB(ubR, ubG, ubB) : 0;
}

Vrel_Color Vrel_Screen::ColorFromARGB(Qe_UByte ubA, Qe_UByte ubR, Qe_UByte ubG, Qe_UByte ubB)
{
    Vrel_Bitmap* pkActive = GetActiveBitmap();
    return pkActive != nullptr ? pkActive->ColorFromARGB(ubA, ubR, ubG, ubB) : 0;
}

bool Vrel_Screen::ColorToRGB(Vrel_Color uiColor, Qe_UByte& rubR, Qe_UByte& rubG, Qe_UByte& rubB)
{
    Vrel_Bitmap* pkActive = GetActiveBitmap();
    // With no active buffer, the channels are left untouched and false is returned.
    return pkActive != nullptr ? pkActive->ColorToRGB(uiColor, rubR, rubG, rubB) : false;
}

Qe_UInt Vrel_Screen::GetPalette(Qe_UInt uiIndex)
{
    Vrel_Bitmap* pkActive = GetActiveBitmap();
    // Reads the active buffer's palette. SetPalette writes every buffer, so any buffer would give
    // the same answer.
    return pkActive != nullptr ? pkActive->GetPalette(uiIndex) : 0;
}

// Broadcasting: the screen and its buffers share palette, clip rectangle and view.

void Vrel_Screen::SetPalette(Qe_UInt uiIndex, Qe_UInt uiColor)
{
    // Only the buffers are written, not the screen's own palette. GetPalette reads from the active
    // buffer for that reason.
    for (Qe_UInt i = 0; i < m_uiBufferCount; ++i)
    {
        if (m_apBuffer[i] != nullptr)
        {
            m_apBuffer[i]->SetPalette(uiIndex, uiColor);
        }
    }
}

void Vrel_Screen::SetCliprect(Qe_UInt ulMinX, Qe_UInt ulMinY, Qe_UInt ulMaxX, Qe_UInt ulMaxY)
{
    // The screen's own clip rectangle is kept equal to the buffers', so clipping through the
    // screen or through any buffer gives the same result.
    Vrel_Bitmap::SetCliprect(ulMinX, ulMinY, ulMaxX, ulMaxY);
    for (Qe_UInt i = 0; i < m_uiBufferCount; ++i)
    {
        if (m_apBuffer[i] != nullptr)
        {
            m_apBuffer[i]->SetCliprect(ulMinX, ulMinY, ulMaxX, ulMaxY);
        }
    }
}

void Vrel_Screen::SetView(float vAspect, const Vrel_Vector2& kScale, const Vrel_Vector2& kOffset, float vNear,
                          float vFar, float vFOV)
{
    // The screen and every buffer get the same view, so switching the active buffer does not
    // change projection.
    Vrel_Bitmap::SetView(vAspect, kScale, kOffset, vNear, vFar, vFOV);
    for (Qe_UInt i = 0; i < m_uiBufferCount; ++i)
    {
        if (m_apBuffer[i] != nullptr)
        {
            m_apBuffer[i]->SetView(vAspect, kScale, kOffset, vNear, vFar, vFOV);
        }
    }
}

void Vrel_Screen::RecalculatePrescaleMatrix(Qe_UInt uiWidth, Qe_UInt uiHeight, float vNear, float vFar,
                                            float vFOVx, float vFOVy)
{
    // Like the view, the prescale matrix is set on the screen and on each created buffer.
    Vrel_Bitmap::RecalculatePrescaleMatrix(uiWidth, uiHeight, vNear, vFar, vFOVx, vFOVy);
    for (Qe_UInt i = 0; i < m_uiBufferCount; ++i)
    {
        if (m_apBuffer[i] != nullptr)
        {
            m_apBuffer[i]->RecalculatePrescaleMatrix(uiWidth, uiHeight, vNear, vFar, vFOVx, vFOVy);
        }
    }
}

Vrel_Screen* Vrel_Screen::GetScreen()
{
    // The screen is its own screen, as CreateBuffers also records in m_pkScreen.
    return this;
}

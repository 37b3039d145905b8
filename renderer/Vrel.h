// Entry object of the software renderer: one reference-counted instance per process that builds the
// renderer's global tables, creates screens, hands out the pixel memory of renderer-owned bitmaps and
// keeps a small registry of renderer factories.
#ifndef VREL_H
#define VREL_H

#include "base/Qe_Types.h"

class Vrel_Bitmap;
class Vrel_Screen;
class Vrel_Renderer; // opaque: the registry only stores and calls factories
class Trov_Statistic;

typedef Vrel_Renderer* (*Vrel_RenderFactory)(Vrel_Bitmap* pkTarget);

// The renderer's debug statistics, alive between the first Vrel::Init and the last Vrel::Exit.
extern Trov_Statistic* g_pkStatistic;

class Vrel
{
public:
    // Pixel formats: the value of Vrel_Bitmap::GetType.
    enum BitmapType
    {
        BM_UNKNWON = 0,
        BM_RGB32 = 1,
        BM_RGB32RLE8 = 2,
        BM_RGB32RLE16 = 3,
        BM_ARGB32 = 4,
        BM_ALPHA8 = 5,
        BM_RGB565 = 6,
        BM_RGB555 = 7,
        BM_ALPHA5_2 = 8,
        BM_ALPHA1 = 9,
        BM_ARGB4444 = 10,
        BM_QUANTITY = 11
    };

    // Who owns a bitmap's pixel memory.
    enum BitmapBufferType
    {
        BBT_VREL = 0, // allocated and freed by the renderer
        BBT_RAM = 1,  // the caller's memory (e.g. a mapped framebuffer); never freed here
        BBT_ROM = 2,  // constant data used in place; never freed here
        BBT_QUANTITY = 3
    };

    enum ScreenLayer
    {
        SL_DEFAULT = 0,
        SL_VIRTUAL = 1,
        SL_QUANTITY = 2
    };

    // Adds a reference; the first call builds the instance and the global tables. Null on failure.
    static Vrel* Init();
    // Drops a reference; the call that brings the count to zero tears everything down.
    static void Exit();
    static bool RegisterRenderer(Qe_UInt uiID, Vrel_RenderFactory pkFactory);
    static void Lock(Qe_UInt ulLockFlag);
    static void Unlock(Qe_UInt ulLockFlag);

    // A screen whose buffer bitmaps get renderer-owned memory. A view depth of 0 means the format's.
    virtual Vrel_Screen* CreateScreen(Qe_UInt eType, BitmapType eFormat, Qe_UInt uiWidth, Qe_UInt uiHeight,
                                      Qe_UInt uiBuffers, Qe_UInt uiViewDepth);
    // A screen over the given buffer memories (one entry per buffer), owned as the buffer type says.
    virtual Vrel_Screen* CreateScreen(BitmapType eFormat, Qe_UInt uiWidth, Qe_UInt uiHeight,
                                      Qe_UInt uiBuffers, void** ppBitmapBuffer, Qe_UByte ubBitmapBufferType);
    virtual bool CheckAbortFlag();
    virtual Vrel_Renderer* CreateRenderer(Qe_UInt uiRenderClassID, Vrel_Bitmap* pkTarget);
    // Pixel memory for a bitmap of the given type and size; only for BBT_VREL, else null.
    virtual void* AllocBitmapBuffer(Qe_UInt uiBitmapType, Qe_UByte ubBitmapBufferType, Qe_UInt uiWidth,
                                    Qe_UInt uiHeight);
    virtual void FreeBitmapBuffer(void* pBitmapBuffer, Qe_UByte ubBitmapBufferType);
    // Input hooks of the library; input reaches this system through other means.
    virtual Qe_UInt GetKey();
    virtual bool GetMouse(Qe_UInt& ruiX, Qe_UInt& ruiY);
    virtual void GetMousePos(Qe_UInt& ruiX, Qe_UInt& ruiY);

    void RequestTermination() { m_bAbortFlag = true; }
    Qe_UInt GetErrorCode() const { return m_uiLastError; }

protected:
    struct RenderEntry
    {
        Qe_UInt uiRenderClassID;
        Vrel_RenderFactory pkRenderFactory;
        RenderEntry* pkNext;
    };

    Vrel();
    virtual ~Vrel();

    virtual bool InternalRegisterRenderer(Qe_UInt uiID, Vrel_RenderFactory pkFactory);
    // Start-up and shut-down points of a derived library class. A derived InitInstance clears
    // m_bIsInitialized to report failure.
    virtual void InitInstance();
    virtual void ExitInstance();

    static Qe_UInt GetBitDepth(BitmapType eFormat);
    // Bytes of pixel memory of a bitmap of that type and size, rows packed, in 64 bits; 0 for types
    // without renderer-owned memory.
    static Qe_UInt64 GetBitmapBufferSize(Qe_UInt uiBitmapType, Qe_UInt uiWidth, Qe_UInt uiHeight);
    RenderEntry* FindRenderer(Qe_UInt uiID);
    void RemoveAllRenderers();

    bool m_bAbortFlag;
    static Qe_UInt m_uiRefCounter;
    bool m_bIsInitialized;
    Qe_UInt m_uiLastError;
    RenderEntry* m_pkRenderer;
    static Vrel* ms_pkVREL;

    // Returns the instance, constructing it and running InitInstance when none exists.
    static Vrel* InternalInit();

private:
    Vrel(const Vrel&);
    Vrel& operator=(const Vrel&);
};

#endif // VREL_H

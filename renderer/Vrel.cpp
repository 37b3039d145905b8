/*
 * Keeps one process-wide renderer object, counted by Init and Exit: the first Init builds the math
 * tables, the statistics object and the globals of vectors, matrices, primitives, line filter,
 * gamma ramp and polygon drawing; later Inits return the same object, and only the Exit that
 * brings the count to 0 tears it all down. The object holds a singly linked list of render
 * factories keyed by class ID, which CreateRenderer searches. It also creates screens and sizes,
 * allocates and frees bitmap buffers; its key and mouse queries report nothing.
 */
#include "renderer/Vrel.h"

#include "base/Qe_Platform.h"
#include "base/Trov_Statistic.h"
#include "renderer/Vrel_DebugFont.h"
#include "renderer/Vrel_Line.h"
#include "renderer/Vrel_Matrix2.h"
#include "renderer/Vrel_Matrix3.h"
#include "renderer/Vrel_Polygon.h"
#include "renderer/Vrel_Primitive.h"
#include "renderer/Vrel_Screen.h"
#include "renderer/Vrel_Vector2.h"
#include "renderer/Vrel_Vector3.h"

#include <cstdint>

Trov_Statistic* g_pkStatistic = nullptr;

Qe_UInt Vrel::m_uiRefCounter = 0;
Vrel* Vrel::ms_pkVREL = nullptr;

Vrel::Vrel() : m_bAbortFlag(false), m_bIsInitialized(false), m_uiLastError(0), m_pkRenderer(nullptr)
{
    // Every new object becomes the global instance, so the object made in InternalInit is the one
    // Init and RegisterRenderer find afterwards.
    ms_pkVREL = this;
}

Vrel::~Vrel()
{
    RemoveAllRenderers();
}

// Returns the existing instance when there is one; otherwise the flag is set before InitInstance
// runs.
Vrel* Vrel::InternalInit()
{
    if (ms_pkVREL != nullptr)
    {
        return ms_pkVREL;
    }
    Vrel* pkInstance = new Vrel();
    pkInstance->m_bIsInitialized = true;
    pkInstance->InitInstance();
    return pkInstance;
}

Vrel* Vrel::Init()
{
    // The count rises before the instance check, so every Init, including those that find the
    // instance already made, needs its own Exit.
    ++m_uiRefCounter;
    if (ms_pkVREL != nullptr)
    {
        return ms_pkVREL;
    }

    Qe_MathInitTable();
    g_pkStatistic = new Trov_Statistic();

    Vrel* pkInstance = InternalInit();
    if (!pkInstance->m_bIsInitialized)
    {
        delete pkInstance;
        ms_pkVREL = nullptr;
        delete g_pkStatistic;
        g_pkStatistic = nullptr;
        return nullptr;
    }

    // Starts the new instance with an empty factory list.
    pkInstance->RemoveAllRenderers();
    Vrel_Vector2::InitGlobals();
    Vrel_Matrix2::InitGlobals();
    Vrel_Vector3::InitGlobals();
    Vrel_Matrix3::InitGlobals();
    Vrel_Primitive::InitGlobals();
    Vrel_InitLineFilter();
    Vrel_InitGammaRamp(2.2f);
    Vrel_InitPolyDraw();
    return pkInstance;
}

void Vrel::Exit()
{
    // An Exit without a matching Init leaves the count at 0 rather than wrapping it.
    if (m_uiRefCounter > 0)
    {
        --m_uiRefCounter;
    }
    // Example: two Inits then one Exit leave the count at 1 and return here; the second Exit
    // brings it to 0 and tears down.
    if (ms_pkVREL == nullptr || m_uiRefCounter != 0)
    {
        return;
    }
    Vrel* pkInstance = ms_pkVREL;
    // Teardown runs from renderers to polygon drawing, debug font and the primitive buffer, then
    // the instance, and the statistics object goes last.
    pkInstance->RemoveAllRenderers();
    Vrel_ExitPolyDraw();
    DebugFont_Shutdown();
    Vrel_Primitive::RemoveGlobalBuffer();
    pkInstance->ExitInstance();
    delete pkInstance;
    ms_pkVREL = nullptr;
    delete g_pkStatistic;
    g_pkStatistic = nullptr;
}

// False before Init, and also when that ID is registered already.
bool Vrel::RegisterRenderer(Qe_UInt uiID, Vrel_RenderFactory pkFactory)
{
    if (ms_pkVREL == nullptr)
    {
        return false;
    }
    return ms_pkVREL->InternalRegisterRenderer(uiID, pkFactory);
}

void Vrel::Lock(Qe_UInt) {}

void Vrel::Unlock(Qe_UInt) {}

// Bits per pixel; ARGB4444 and the other alpha formats fall to 0 here.
Qe_UInt Vrel::GetBitDepth(BitmapType eFormat)
{
    switch (eFormat)
    {
        case BM_RGB32:
        case BM_ARGB32:
            return 32;
        case BM_ALPHA8:
            return 8;
        case BM_RGB565:
        case BM_RGB555:
            return 16;
        default:
            return 0;
    }
}

Vrel_Screen* Vrel::CreateScreen(Qe_UInt eType, BitmapType eFormat, Qe_UInt uiWidth, Qe_UInt uiHeight,
                                Qe_UInt uiBuffers, Qe_UInt uiViewDepth)
{
    // A screen holds at most MAX_BUFFERS buffers; more cannot be honoured.
    if (uiBuffers > Vrel_Screen::MAX_BUFFERS)
    {
        return nullptr;
    }
    // A view depth of 0 takes the format's depth, e.g. BM_RGB565 gives 16.
    if (uiViewDepth == 0)
    {
        uiViewDepth = GetBitDepth(eFormat);
    }
    return new Vrel_Screen(this, eType, eFormat, uiViewDepth, uiWidth, uiHeight, uiBuffers);
}

Vrel_Screen* Vrel::CreateScreen(BitmapType eFormat, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiBuffers,
                                void** ppBitmapBuffer, Qe_UByte ubBitmapBufferType)
{
    if (uiBuffers > Vrel_Screen::MAX_BUFFERS)
    {
        return nullptr;
    }
    // Screens over given buffers are made with type 1 and no explicit view depth; Init then takes
    // the caller's buffers and their buffer type.
    Vrel_Screen* pkScreen = new Vrel_Screen(this, 1, eFormat, uiWidth, uiHeight);
    pkScreen->Init(uiBuffers, ppBitmapBuffer, ubBitmapBufferType);
    return pkScreen;
}

bool Vrel::CheckAbortFlag()
{
    return m_bAbortFlag;
}

Vrel_Renderer* Vrel::CreateRenderer(Qe_UInt uiRenderClassID, Vrel_Bitmap* pkTarget)
{
    RenderEntry* pkEntry = FindRenderer(uiRenderClassID);
    if (pkEntry == nullptr)
    {
        return nullptr;
    }
    // The factory builds a renderer drawing into pkTarget; an unregistered ID gives null.
    return pkEntry->pkRenderFactory(pkTarget);
}

Qe_UInt64 Vrel::GetBitmapBufferSize(Qe_UInt uiBitmapType, Qe_UInt uiWidth, Qe_UInt uiHeight)
{
    // Sizes are formed in 64 bits. An empty bitmap, a side beyond the signed coordinate range, a row that
    // does not fit a 32-bit pitch or a total beyond the address space gets no memory.
    const Qe_UInt cuiMaxSide = 0x7FFFFFFF;
    if (uiWidth == 0 || uiHeight == 0 || uiWidth > cuiMaxSide || uiHeight > cuiMaxSide)
    {
        return 0;
    }
    Qe_UInt64 uiRow;
    switch (uiBitmapType)
    {
        case BM_RGB32:
        case BM_ARGB32:
            // Example: width 1000, height 500 in BM_RGB32 gives a row of 4000 bytes and a total of
            // 2,000,000.
            uiRow = static_cast<Qe_UInt64>(uiWidth) * 4;
            break;
        case BM_RGB565:
        case BM_RGB555:
        case BM_ARGB4444:
            uiRow = static_cast<Qe_UInt64>(uiWidth) * 2;
            break;
        case BM_ALPHA8:
        case BM_ALPHA5_2:
            uiRow = uiWidth;
            break;
        case BM_ALPHA1:
            // Whole pixels / 8, rounded down: the A1 class passes a width already rounded up to 8.
            return static_cast<Qe_UInt64>(uiWidth) * uiHeight / 8;
        default:
            return 0;
    }
    // The largest width allowed, 0x7FFFFFFF, at 4 bytes per pixel passes 32 bits and is refused
    // here.
    if (uiRow > 0xFFFFFFFFu)
    {
        return 0;
    }
    const Qe_UInt64 uiTotal = uiRow * uiHeight;
    if (uiTotal > static_cast<Qe_UInt64>(PTRDIFF_MAX))
    {
        return 0;
    }
    return uiTotal;
}

void* Vrel::AllocBitmapBuffer(Qe_UInt uiBitmapType, Qe_UByte ubBitmapBufferType, Qe_UInt uiWidth,
                              Qe_UInt uiHeight)
{
    if (ubBitmapBufferType != BBT_VREL)
    {
        return nullptr;
    }
    const Qe_UInt64 uiSize = GetBitmapBufferSize(uiBitmapType, uiWidth, uiHeight);
    // On a 32-bit build a total below PTRDIFF_MAX can still exceed SIZE_MAX; such sizes get no
    // memory.
    if (uiSize == 0 || uiSize > static_cast<Qe_UInt64>(SIZE_MAX))
    {
        return nullptr;
    }
    return Qe_Malloc(static_cast<size_t>(uiSize), 0);
}

void Vrel::FreeBitmapBuffer(void* pBitmapBuffer, Qe_UByte ubBitmapBufferType)
{
    // Only renderer-owned buffers are freed, matching AllocBitmapBuffer, which allocates only for
    // BBT_VREL.
    if (ubBitmapBufferType == BBT_VREL && pBitmapBuffer != nullptr)
    {
        Qe_Free(pBitmapBuffer, 0);
    }
}

Qe_UInt Vrel::GetKey()
{
    return 0;
}

bool Vrel::GetMouse(Qe_UInt&, Qe_UInt&)
{
    return false;
}

void Vrel::GetMousePos(Qe_UInt&, Qe_UInt&) {}

Vrel::RenderEntry* Vrel::FindRenderer(Qe_UInt uiID)
{
    for (RenderEntry* pkEntry = m_pkRenderer; pkEntry != nullptr; pkEntry = pkEntry->pkNext)
    {
        if (pkEntry->uiRenderClassID == uiID)
        {
            return pkEntry;
        }
    }
    return nullptr;
}

// A duplicate ID is refused; new entries go to the head, so FindRenderer meets the most recent
// ones first.
bool Vrel::InternalRegisterRenderer(Qe_UInt uiID, Vrel_RenderFactory pkFactory)
{
    if (FindRenderer(uiID) != nullptr)
    {
        return false;
    }
    RenderEntry* pkEntry = new RenderEntry;
    pkEntry->uiRenderClassID = uiID;
    pkEntry->pkRenderFactory = pkFactory;
    pkEntry->pkNext = m_pkRenderer;
    m_pkRenderer = pkEntry;
    return true;
}

void Vrel::RemoveAllRenderers()
{
    while (m_pkRenderer != nullptr)
    {
        RenderEntry* pkNext = m_pkRenderer->pkNext;
        delete m_pkRenderer;
        m_pkRenderer = pkNext;
    }
}

void Vrel::InitInstance()
{
    m_uiLastError = 0;
}

void Vrel::ExitInstance() {}

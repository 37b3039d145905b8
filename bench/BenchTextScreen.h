// Shared by the text benchmarks: a 2000-character paragraph of ordinary words, and an 800 x 480 screen
// of the renderer's graphics wrapper on a framebuffer in memory, on which texts are laid out and drawn.
#ifndef BENCH_BENCHTEXTSCREEN_H
#define BENCH_BENCHTEXTSCREEN_H

#include "base/Qe_String.h"
#include "bench/MemoryFBPort.h"
#include "core/GUIComponentManager.h"
#include "core/GUIRect.h"
#include "platform/linux/GfxEnvFBDevice.h"
#include "platform/linux/GfxWrapVrel.h"
#include "resources/GUIResourceManager.h"

#include <string>

namespace benchtext
{

inline Qe_String Paragraph()
{
    const char* apcWords[] = {"coffee", "milk", "sugar", "a", "espresso", "with", "foam", "and", "cinnamon", "to",
                              "taste", "cup", "hot", "water", "brewing", "temperature"};
    std::string kText;
    unsigned uiWord = 0;
    while (kText.size() < 2000)
    {
        kText += apcWords[(uiWord * 7 + 3) % 16];
        kText += ' ';
        ++uiWord;
    }
    kText.resize(2000);
    return Qe_String(kText.c_str());
}

class CScreen
{
public:
    CScreen() : m_kEnv(800, 480, 1, false, "/dev/fb0", new CMemoryFBPort(800, 480, 32)), m_pkGfx(new CGfxWrapVrel(&m_kEnv))
    {
        m_pkGfx->CreateScreen();
        m_pkGfx->SetInvalidatedRect(0, 0, 800, 480);
        m_pkGfx->SetCliprect(CGUIRect(0, 0, 800, 480));
    }
    ~CScreen()
    {
        CGUIComponentManager::GetInstance().SetFntWrap(nullptr);
        CGUIResourceManager::DeleteInstance();
        delete m_pkGfx;
    }
    CScreen(const CScreen&) = delete;
    CScreen& operator=(const CScreen&) = delete;

private:
    CGfxEnvFBDevice m_kEnv;
    CGfxWrapVrel* m_pkGfx;
};

} // namespace benchtext

#endif // BENCH_BENCHTEXTSCREEN_H

/*
 * Builds the platform layer of the framebuffer board in three stages: graphics and fonts with
 * image decoders, then sound, then input. Each stage is registered with the component manager
 * singleton. Each stage runs in its own try block. Its catch logs the stage and the line, then
 * throws a fresh plain CGUIException, so main gets one exception type whatever failed. The
 * graphics stage must come first, because the input stage reads the physical screen size from the
 * registered graphics wrapper.
 */
#include "app/runtime/SkyletStartup.h"

#include "platform/linux/FntWrapFreeType.h"
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "resources/decoders/GUIImageDecoderBMP.h"
#include "resources/decoders/GUIImageDecoderJPG.h"
#include "resources/decoders/GUIImageDecoderPNG.h"
#include "resources/decoders/GUIImageDecoderRAW.h"
#include "resources/decoders/GUIImageDecoderRLE.h"
#include "resources/decoders/GUIImageDecoderSVG.h"
#include "resources/GUIImageLoader.h"
#include "platform/linux/GUIInputDeviceUnix.h"
#include "platform/linux/GUIInputUnixMouse.h"
#include "core/utils/GUITrace.h"
#include "platform/linux/GfxEnvFBDevice.h"
#include "platform/linux/GfxWrapVrel.h"
#include "core/platform/SndWrapNull.h"

namespace NSkylet
{

namespace
{
// Every message goes through the trace owned by the component manager singleton, so logging works
// as soon as that singleton exists.
CGUITrace& Trace()
{
    return CGUIComponentManager::GetInstance().GetTrace();
}

void LogError(const Qe_String& kMessage, Qe_Int iLine)
{
    // Callers pass __LINE__, so the logged source "SkyletStartup" plus the line number points at
    // the stage that failed.
    Trace().Log("ERROR: ", kMessage, "SkyletStartup", Qe_String(iLine));
}

// An 8-bit copy of a device path for the input media, which keep copies of their own; an empty
// path gives an empty text, not a missing one.
class CDevicePath
{
public:
    // ToASCII_Alloc hands over an array that this object frees with delete[] in its destructor.
    explicit CDevicePath(const Qe_String& kPath) : m_pcText(kPath.ToASCII_Alloc()) {}
    ~CDevicePath() { delete[] m_pcText; }
    const Qe_Char* Get() const { return m_pcText; }

private:
    // Copying is deleted so two objects can never free the same array.
    CDevicePath(const CDevicePath&) = delete;
    CDevicePath& operator=(const CDevicePath&) = delete;
    Qe_Char* m_pcText;
};

// The touch filter distance of the touch input media, in raw touch units.
constexpr Qe_Int ciTouchFilterDistance = 2;
} // namespace

void CSkyletStartup::ConstructWrapperClasses()
{
    Trace().Log("INFO: ", "SkyletStartup NSkylet::ConstructResourceClasses \n", "", "");

    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    try
    {
        // Whether creation worked is read back from the registry rather than from a return value,
        // so each CreateInstance is followed by a Has check.
        CGfxEnvFBDevice::CreateInstance(static_cast<Qe_UInt>(GetScreenWidth()),
                                        static_cast<Qe_UInt>(GetScreenHeight()), 1, IsWindowResizable(),
                                        "/dev/fb0");
        // A display that could not be set up (the environment logged why) would show nothing.
        if (!rkRegistry.HasGfxEnv())
        {
            throw CGUIException();
        }
        // The wrapper is built over the environment registered just above, so it can only come
        // after that check.
        CGfxWrapVrel::CreateInstance(&rkRegistry.GetGfxEnv());
        if (!rkRegistry.HasGfxWrap())
        {
            throw CGUIException();
        }
        // The sub-pixel switch exists only on the Vrel class; if the registry holds some other
        // wrapper, this step is skipped.
        CGfxWrapVrel* pkGfxWrap = dynamic_cast<CGfxWrapVrel*>(&rkRegistry.GetGfxWrap());
        if (pkGfxWrap != nullptr)
        {
            pkGfxWrap->SetSubpixelEnabled(false);
        }
        CFntWrapFreeType::CreateInstance(1048576, 10, 10);
        CGUIImageLoader& rkLoader = rkRegistry.GetImageLoader();
        rkLoader.AddDecoder(new CGUIImageDecoderBMP());
        rkLoader.AddDecoder(new CGUIImageDecoderPNG());
        rkLoader.AddDecoder(new CGUIImageDecoderJPG());
        rkLoader.AddDecoder(new CGUIImageDecoderSVG());
        rkLoader.AddDecoder(new CGUIImageDecoderRLE());
        rkLoader.AddDecoder(new CGUIImageDecoderRAW());
    }
    catch (...)
    {
        // Any throw in the block above lands here, including one from the font wrapper or a
        // decoder, and is reported as a graphics-wrapper failure; the original exception is
        // dropped.
        LogError("CSkyletStartup::ConstructWrapperClasses: Could not allocate graphics wrapper.\n", __LINE__);
        throw CGUIException();
    }

    try
    {
        // A sound wrapper registered before this call is kept; the null wrapper is set only when
        // none exists.
        if (!rkRegistry.HasSndWrap())
        {
            rkRegistry.SetSndWrap(new CSndWrapNull());
        }
    }
    catch (...)
    {
        LogError("CSkyletStartup::ConstructWrapperClasses: Could not allocate sound wrapper.\n", __LINE__);
        throw CGUIException();
    }

    // Devices are given as path text, and an empty path means that device was not given.
    const Qe_Bool bMouse = !m_kMouseDevice.IsEmpty();
    const Qe_Bool bTouch = !m_kTouchDevice.IsEmpty();
    // Both being set is refused before any input medium is made.
    if (bMouse && bTouch)
    {
        LogError("CSkyletStartup::ConstructWrapperClasses: two different input-types provided.\n", __LINE__);
        throw CGUIException();
    }

    try
    {
        if (!bMouse && !bTouch)
        {
            // This throw is caught just below, so the log then shows two lines: this one and
            // "Could not create input media".
            LogError("CSkyletStartup::ConstructWrapperClasses: No input device given.\n", __LINE__);
            throw CGUIException();
        }
        if (bTouch)
        {
            // The keyboard and remote paths are passed only in the touch case, possibly empty;
            // with a mouse they are not used.
            const CDevicePath kKeyboard(m_kKeyboardDevice);
            const CDevicePath kTouch(m_kTouchDevice);
            const CDevicePath kRemote(m_kRemoteDevice);
            CGUIInputDeviceUnix::CreateInstance(kKeyboard.Get(), kTouch.Get(), kRemote.Get(), m_iTouchOffsetX,
                                                m_iTouchOffsetY, m_iTouchSizeX, m_iTouchSizeY,
                                                ciTouchFilterDistance);
        }
        else
        {
            CGfxWrap& rkGfxWrap = rkRegistry.GetGfxWrap();
            const CDevicePath kMouse(m_kMouseDevice);
            // The mouse range is the physical screen size of the graphics wrapper made in the
            // first stage.
            CGUIInputUnixMouse::CreateInstance(kMouse.Get(), static_cast<Qe_Int>(rkGfxWrap.GetPhysicalScreenWidth()),
                                               static_cast<Qe_Int>(rkGfxWrap.GetPhysicalScreenHeight()), false);
        }
    }
    catch (...)
    {
        LogError("CSkyletStartup::ConstructWrapperClasses: Could not create input media.\n", __LINE__);
        throw CGUIException();
    }
}

} // namespace NSkylet

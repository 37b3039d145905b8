// The graphics environment of the board: a Linux framebuffer device. The device is opened, its
// fixed and variable screen information read and its memory mapped shared when the environment is
// made; beside the mapping the environment keeps an off-screen draw buffer of exactly the same
// size and layout (rows top to bottom, width x bytes per pixel bytes each, no gap; the width counts
// the device's padding pixels, as its line length gives it). The graphics wrapper's main screen is
// built on the draw buffer, so all drawing lands there; at the end of a redraw pass the wrapper
// calls EndOfRefresh (one vertical-blank wait) and then RefreshScreen with the pass's damaged
// rectangles, which copies just those rectangles into the device memory: row by row, or as one block
// when a rectangle spans whole rows.
//
// The device is reached only through a CFBDevicePort (the real device on the board, a virtual one
// on development hosts). An environment whose device could not be opened, read or mapped is not
// created (IsCreated false): it never copies and never waits, and CreateInstance reports failure.
#ifndef GFXENVFBDEVICE_H
#define GFXENVFBDEVICE_H

#include "core/platform/GfxEnv.h"

class CFBDevicePort;

class CGfxEnvFBDevice : public CGfxEnv
{
public:
    // Makes the environment on the build's default port and registers it. False, with nothing
    // registered, when an environment is registered already or when the device could not be set
    // up (the cause is logged).
    static Qe_Bool CreateInstance(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiBufferCount,
                                  Qe_Bool bResizable, const char* pcDeviceName);
    // The same on the given port, which the environment takes over (also when false is returned).
    static Qe_Bool CreateInstance(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiBufferCount,
                                  Qe_Bool bResizable, const char* pcDeviceName, CFBDevicePort* pkPort);

    // Sets the device up at once. The size is replaced by the device's; the buffer count is not
    // used (there is always one buffer). pcDeviceName is kept, not copied. The second form takes
    // over the port.
    CGfxEnvFBDevice(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiBufferCount, Qe_Bool bResizable,
                    const char* pcDeviceName);
    CGfxEnvFBDevice(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiBufferCount, Qe_Bool bResizable,
                    const char* pcDeviceName, CFBDevicePort* pkPort);
    // Deletes the draw buffer, removes the mapping and closes the device.
    ~CGfxEnvFBDevice() override;

    // True when the device memory is mapped (and the draw buffer exists).
    Qe_Bool IsCreated() override;
    // A one-element array holding the draw buffer (whose entry is null when not created).
    void** GetFrameBuffers() override;
    // Copies the rectangle from the draw buffer to the device: left and top rounded down, width and
    // height the rounded-up differences, then cut to the screen. True when the copy ran (also with
    // nothing to copy), false when the cut leaves a negative size or nothing is set up.
    Qe_Bool RefreshScreen(const CGUIRect& kRect) override;
    using CGfxEnv::RefreshScreen;
    void SetCliprect(const CGUIRect& kRect) override;
    void SetWindowCaption(const Qe_String& kCaption) override;
    Qe_Bool SwapBuffers() override;
    // Waits for the next vertical blank while waiting is enabled; a failure is logged.
    void EndOfRefresh() override;

    // The mapped device memory and the draw buffer (null when not created), and the size of a frame.
    const Qe_UByte* GetScreenBuffer() const { return m_pubScreenBuffer; }
    Qe_UByte* GetDrawBuffer() const { return m_pubDrawBuffer; }
    Qe_UInt GetScreenSize() const { return m_uiScreenSize; }

private:
    CGfxEnvFBDevice(const CGfxEnvFBDevice&) = delete;
    CGfxEnvFBDevice& operator=(const CGfxEnvFBDevice&) = delete;

    // Opens, reads, maps and clears the device; every failure is logged and ends the set-up.
    void CreateScreen();

    Qe_Int m_iFBDevHandle;
    Qe_UByte* m_pubDrawBuffer;
    Qe_UByte* m_pubScreenBuffer;
    Qe_UInt m_uiScreenSize;
    const char* m_pkDeviceName;
    CFBDevicePort* m_pkPort;
    // What GetFrameBuffers hands out: the draw buffer as a buffer array.
    void* m_apvFrameBuffers[1];
};

#endif // GFXENVFBDEVICE_H

// The input medium of a mouse: a reader thread turns the relative motion and the left button of an
// evdev device into mouse events at a pointer position kept in screen pixels.
//
// Every accepted record makes one event: REL_X or REL_Y moves the pointer (clamped to 0 … the limits,
// the limits themselves included) and makes a move with the left-button flag clear; the left button
// (BTN_MOUSE, or BTN_TOUCH) makes a button-down (flag set) or button-up at the unchanged position.
// Other records (synchronisation, the wheel, other buttons, auto-repeat) make nothing. An offset set
// on this medium is stored but not applied.
#ifndef GUIINPUTUNIXMOUSE_H
#define GUIINPUTUNIXMOUSE_H

#include "platform/linux/GUIInputMediaUnix.h"
#include "platform/linux/GUIInputThreadUnix.h"

#include <atomic>

class CGUIInputUnixMouse;

class CGUIInputThreadDeviceUnix_Mouse : public CGUIInputThreadUnix
{
public:
    // Opens the device read-only; a device that does not open is logged, and the thread then only
    // idles. The pointer starts at (0, 0) with the button released.
    CGUIInputThreadDeviceUnix_Mouse(CGUIInputUnixMouse* pkInputDevice, const Qe_Char* pcDevicePath);
    // Stops the thread, then closes the device.
    ~CGUIInputThreadDeviceUnix_Mouse() override;

    // Vertical motion is subtracted instead of added.
    void SetInvertYAxis(Qe_Bool bInvertYAxis) { m_bInvertYAxis = bInvertYAxis; }
    // The largest x and y the pointer reaches.
    void SetSize(Qe_Int iMaxX, Qe_Int iMaxY);

    // Waits up to 5 ms for one record and reads it when it came: true when it moved the pointer
    // (riDeltaX, riDeltaY) or changed the button (rbButton). The deltas are 0 after every record read;
    // the button is written only by a button record.
    Qe_Bool GetMouseData(Qe_Int& riDeltaX, Qe_Int& riDeltaY, Qe_Bool& rbButton);

protected:
    // The button starts released and the deltas at 0.
    void StartReading() override;
    // One GetMouseData; what it accepted becomes an event in the owner's queue.
    void ReadOnce() override;

    Qe_Bool IsDebugging() const;

    CGUIInputUnixMouse* m_pkInputDevice;
    // Written by the owner's thread while the reader reads them.
    std::atomic<Qe_Int> m_iTouchscreenWidth;
    std::atomic<Qe_Int> m_iTouchscreenHeight;
    Qe_Int m_iMouseDevice;
    Qe_Int m_iMouseAbsPosX;
    Qe_Int m_iMouseAbsPosY;
    Qe_Bool m_bLeftButtonState;
    std::atomic<Qe_Bool> m_bInvertYAxis;

private:
    // The reader loop's button flag and deltas.
    Qe_Bool m_bButton;
    Qe_Int m_iDeltaX;
    Qe_Int m_iDeltaY;
};

class CGUIInputUnixMouse : public CGUIInputMediaUnix
{
public:
    // Makes the mouse input medium with its limits and registers it, unless an input medium is
    // registered already. The path may be null; the caller keeps its string.
    static void CreateInstance(const Qe_Char* pcMouseDevice, Qe_Int iMaxX, Qe_Int iMaxY,
                               Qe_Bool bInvertYAxis);

    // With a path, the reader thread is made, given the limits and the inversion, and started (priority
    // normal); it reads once the main loop runs.
    CGUIInputUnixMouse(const Qe_Char* pcMouseDevice, Qe_Int iMaxX, Qe_Int iMaxY, Qe_Bool bInvertYAxis);
    // Stops the reader thread and waits for its end before anything goes; events still queued are
    // deleted.
    ~CGUIInputUnixMouse() override;

    // The base's size (0 in an axis takes the physical screen size), handed on to the reader as its
    // limits.
    void SetSize(const Qe_Int& iX, const Qe_Int& iY) override;

    const Qe_Char* GetMouseDevice() const { return m_pcMouseDevice; }

protected:
    Qe_Char* m_pcMouseDevice;
    CGUIInputThreadDeviceUnix_Mouse* m_pkMouseThread;

private:
    CGUIInputUnixMouse(const CGUIInputUnixMouse&) = delete;
    CGUIInputUnixMouse& operator=(const CGUIInputUnixMouse&) = delete;
};

#endif // GUIINPUTUNIXMOUSE_H

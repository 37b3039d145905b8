// The input medium of a touch screen: a reader thread turns the evdev records of the touch device
// into mouse events in screen pixels.
//
// Contact changes (key BTN_TOUCH or BTN_MOUSE, value 1 pressed, 0 released) and absolute positions
// (ABS_X, ABS_Y) are collected; each synchronisation record (and each relative record) makes at most
// one event: a button-down or button-up at the current point when the contact changed, else a move
// when the point left the filter square around the point of the last event creation and differs
// from the last move sent by more than one pixel in an axis.
//
// An absolute value v on an axis becomes floor((v + offset) × screen size ÷ touch size), in single
// precision, with the physical screen size the graphics wrapper reports at that moment. A negative
// touch size mirrors the axis: the pixel is then screen size − 1 − floor((v + offset) × screen size ÷
// |touch size|), so that the mirrored axis covers the same pixels 0 … size − 1.
//
// The keyboard and remote-control paths are only recorded.
#ifndef GUIINPUTDEVICEUNIX_H
#define GUIINPUTDEVICEUNIX_H

#include "platform/linux/GUIInputMediaUnix.h"
#include "platform/linux/GUIInputThreadUnix.h"

#include <atomic>

class CGUIInputDeviceUnix;
class CGUIMouseEvent;

class CGUIInputThreadDeviceUnix_TouchScreen : public CGUIInputThreadUnix
{
public:
    enum TouchScreenPressState_t
    {
        TS_RELEASED = 0,
        TS_PRESSED = 1,
        TS_MOVED = 2
    };

    // Opens the device read-only; a device that does not open is logged, and the thread then only
    // idles.
    CGUIInputThreadDeviceUnix_TouchScreen(CGUIInputDeviceUnix* pkInputDevice, const Qe_Char* pcDevicePath,
                                          Qe_Int iFilterDelta);
    // Stops the thread, then closes the device.
    ~CGUIInputThreadDeviceUnix_TouchScreen() override;

    // The touch coordinate range (negative mirrors the axis) and the offset added to raw values.
    void SetSize(Qe_Int iWidth, Qe_Int iHeight);
    void SetOffset(Qe_Int iX, Qe_Int iY);

    // The pixel of a raw value on one axis (see the top of this file).
    static Qe_Int TransformCoordinate(Qe_Int iValue, Qe_Int iOffset, Qe_UInt uiScreenSize, Qe_Int iTouchSize);

    // Debug output of a raw record; nothing in this build.
    void DumpRawEvent(const Qe_Char* pcText);

protected:
    // Forgets a contact change of a previous reading.
    void StartReading() override;
    // Up to 500 ms for a record; the event it makes goes to the owner's queue.
    void ReadOnce() override;

    // What one read makes: an event, or null.
    CGUIMouseEvent* HandleRead(ssize_t iRead, const RawInputEvent_t& kRecord);
    // The event of a synchronisation (or relative) record, or null (see the top of this file).
    CGUIMouseEvent* CreateTSEvent();

    Qe_Bool IsDebugging() const;

    CGUIInputDeviceUnix* m_pkInputDevice;
    Qe_Int m_iTouchScreenDevice;
    Qe_Int m_iTSFilterDelta;
    TouchScreenPressState_t m_eTSState;
    TouchScreenPressState_t m_eLastTSState;
    // Written by the owner's thread while the reader reads them.
    std::atomic<Qe_Int> m_iTouchscreenWidth;
    std::atomic<Qe_Int> m_iTouchscreenHeight;
    std::atomic<Qe_Int> m_iTouchscreenOffsetX;
    std::atomic<Qe_Int> m_iTouchscreenOffsetY;
    Qe_Int m_iTSX;
    Qe_Int m_iTSY;
    Qe_Int m_iTSLastButtonX;
    Qe_Int m_iTSLastButtonY;
    Qe_Int m_iLastDraggedX;
    Qe_Int m_iLastDraggedY;
};

class CGUIInputDeviceUnix : public CGUIInputMediaUnix
{
public:
    // Makes the touch input medium with its size and offset and registers it, unless an input
    // medium is registered already. Paths may be null; the caller keeps its strings.
    static void CreateInstance(const Qe_Char* pcKeyboardDevice, const Qe_Char* pcTouchscreenDevice,
                               const Qe_Char* pcRemoteDevice, Qe_Int iOffsetX, Qe_Int iOffsetY, Qe_Int iSizeX,
                               Qe_Int iSizeY, Qe_Int iFilterDelta);

    // With a touch path, the reader thread is made and started (priority high); it reads once the
    // main loop runs.
    CGUIInputDeviceUnix(const Qe_Char* pcKeyboardDevice, const Qe_Char* pcTouchscreenDevice,
                        const Qe_Char* pcRemoteDevice, Qe_Int iFilterDelta);
    // Stops the reader thread and waits for its end before anything goes; events still queued are
    // deleted. The console cursor is not switched back on.
    ~CGUIInputDeviceUnix() override;

    // The base's size (0 in an axis takes the physical screen size), handed on to the reader.
    void SetSize(const Qe_Int& iX, const Qe_Int& iY) override;
    // The base's offset, handed on to the reader.
    void SetOffset(const Qe_Int& iX, const Qe_Int& iY) override;

    const Qe_Char* GetKeyboardDevice() const { return m_pcKeyboardDevice; }
    const Qe_Char* GetTouchscreenDevice() const { return m_pcTouchscreenDevice; }
    const Qe_Char* GetRemoteDevice() const { return m_pcRemoteDevice; }

protected:
    Qe_Char* m_pcKeyboardDevice;
    Qe_Char* m_pcTouchscreenDevice;
    Qe_Char* m_pcRemoteDevice;
    CGUIInputThreadDeviceUnix_TouchScreen* m_pkTouchScreenThread;

private:
    CGUIInputDeviceUnix(const CGUIInputDeviceUnix&) = delete;
    CGUIInputDeviceUnix& operator=(const CGUIInputDeviceUnix&) = delete;
};

#endif // GUIINPUTDEVICEUNIX_H

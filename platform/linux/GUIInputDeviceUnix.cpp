/*
 * Runs the touch screen as a mouse: a reader thread waits on the device descriptor, reads one
 * evdev record per turn and passes it to HandleRead. HandleRead stores the contact state and the
 * point in members, and leaves it to CreateTSEvent to turn them into at most one mouse event,
 * which goes to the owning CGUIInputDeviceUnix through PostEvent. The owner makes, starts, stops
 * and deletes the thread. It forwards size and offset into the thread's atomics, which the reader
 * reads on each absolute record. The thread must be stopped before its descriptor is closed or its
 * owner goes.
 */
#include "platform/linux/GUIInputDeviceUnix.h"

#include "core/GUIComponentManager.h"
#include "core/GUIEvent.h"
#include "core/GfxWrap.h"

#include <climits>
#include <cmath>
#include <linux/input-event-codes.h>
#include <unistd.h>

namespace
{
// floor(vValue) as an integer, saturated to the integer range.
Qe_Int FloorToInt(float vValue)
{
    // The negated comparison also sends NaN to INT_MIN. The float value of INT_MIN is exact, so
    // -2147483648.0 itself still returns INT_MIN, the right value.
    const float vFloor = std::floor(vValue);
    if (!(vFloor > static_cast<float>(INT_MIN)))
    {
        return INT_MIN;
    }
    // INT_MAX has no exact float and rounds up to 2^31, so the bound is written as 2^31. Any floor
    // at or above it saturates. Example: 3e9 gives INT_MAX, and -0.5 floors to -1.
    if (vFloor >= 2147483648.0f)
    {
        return INT_MAX;
    }
    return static_cast<Qe_Int>(vFloor);
}

// |a - b| without overflow.
Qe_Int64 Distance(Qe_Int iA, Qe_Int iB)
{
    // Subtracting in 64 bits keeps even INT_MAX − INT_MIN = 4294967295 representable.
    const Qe_Int64 iDifference = static_cast<Qe_Int64>(iA) - static_cast<Qe_Int64>(iB);
    return iDifference < 0 ? -iDifference : iDifference;
}

// a + b with the wrap-around of 32-bit arithmetic.
Qe_Int WrappingSum(Qe_Int iA, Qe_Int iB)
{
    // The addition is done on unsigned values, so overflow wraps instead of being signed overflow.
    // Example: INT_MAX + 1 gives INT_MIN.
    return static_cast<Qe_Int>(static_cast<Qe_UInt>(iA) + static_cast<Qe_UInt>(iB));
}

Qe_String Number(Qe_Int iValue)
{
    return Qe_String(iValue);
}

Qe_String Number(Qe_UInt uiValue)
{
    return Qe_String(uiValue);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Reader thread
// ---------------------------------------------------------------------------------------------------------

CGUIInputThreadDeviceUnix_TouchScreen::CGUIInputThreadDeviceUnix_TouchScreen(
    CGUIInputDeviceUnix* pkInputDevice, const Qe_Char* pcDevicePath, Qe_Int iFilterDelta)
    : CGUIInputThreadUnix(), m_pkInputDevice(pkInputDevice), m_iTouchScreenDevice(-1),
      m_iTSFilterDelta(iFilterDelta), m_eTSState(TS_MOVED), m_eLastTSState(TS_MOVED), m_iTouchscreenWidth(0),
      m_iTouchscreenHeight(0), m_iTouchscreenOffsetX(0), m_iTouchscreenOffsetY(0), m_iTSX(-1), m_iTSY(-1),
      m_iTSLastButtonX(-1), m_iTSLastButtonY(-1), m_iLastDraggedX(-1), m_iLastDraggedY(-1)
{
    // On failure the descriptor stays negative, and each ReadOnce then only logs (when debugging)
    // and pauses.
    m_iTouchScreenDevice = OpenDevice(pcDevicePath);
    if (m_iTouchScreenDevice < 0)
    {
        LogError("CGUIInputThreadDeviceUnix_TouchScreen: Unable to open touchscreen device!\n", "GUIInputDeviceUnix",
                 __LINE__);
    }
}

CGUIInputThreadDeviceUnix_TouchScreen::~CGUIInputThreadDeviceUnix_TouchScreen()
{
    // The thread reads the descriptor and the members: it must be gone first.
    Stop();
    // Only a descriptor that opened is closed. Resetting it to -1 keeps a second close from
    // happening.
    if (m_iTouchScreenDevice >= 0)
    {
        close(m_iTouchScreenDevice);
        m_iTouchScreenDevice = -1;
    }
}

void CGUIInputThreadDeviceUnix_TouchScreen::SetSize(Qe_Int iWidth, Qe_Int iHeight)
{
    m_iTouchscreenWidth = iWidth;
    m_iTouchscreenHeight = iHeight;
}

void CGUIInputThreadDeviceUnix_TouchScreen::SetOffset(Qe_Int iX, Qe_Int iY)
{
    m_iTouchscreenOffsetX = iX;
    m_iTouchscreenOffsetY = iY;
}

void CGUIInputThreadDeviceUnix_TouchScreen::DumpRawEvent(const Qe_Char*) {}

Qe_Bool CGUIInputThreadDeviceUnix_TouchScreen::IsDebugging() const
{
    return m_pkInputDevice->GetDebugMode();
}

Qe_Int CGUIInputThreadDeviceUnix_TouchScreen::TransformCoordinate(Qe_Int iValue, Qe_Int iOffset,
                                                                  Qe_UInt uiScreenSize, Qe_Int iTouchSize)
{
    // The sum wraps like the device's 32-bit arithmetic.
    const Qe_Int iSum = WrappingSum(iOffset, iValue);
    // A touch size of 0 means no scaling: the offset raw value is the pixel.
    if (iTouchSize == 0)
    {
        return iSum;
    }
    const float vScreen = static_cast<float>(uiScreenSize);
    if (iTouchSize > 0)
    {
        // Example: sum 2048, screen 800, touch size 4096 gives floor(2048 × 800 ÷ 4096) = 400.
        return FloorToInt(static_cast<float>(iSum) * vScreen / static_cast<float>(iTouchSize));
    }
    // Mirrored: the same pixels as unmirrored, counted from the other side.
    const Qe_Int iPixel = FloorToInt(static_cast<float>(iSum) * vScreen / -static_cast<float>(iTouchSize));
    // The 64-bit subtraction cannot overflow even when iPixel is saturated. Example: touch size
    // −4096 on an 800-pixel screen maps sum 0 to 799, and sum 4095 (pixel 799) to 0.
    return static_cast<Qe_Int>(static_cast<Qe_Int64>(uiScreenSize) - 1 - iPixel);
}

void CGUIInputThreadDeviceUnix_TouchScreen::StartReading()
{
    // With the last state TS_MOVED, a press or release still stored from before reading passes the
    // filter at the next synchronisation.
    m_eLastTSState = TS_MOVED;
    LogDebug("CGUIInputThreadDeviceUnix_TouchScreen::Execute: Entering main loop.\n");
}

void CGUIInputThreadDeviceUnix_TouchScreen::ReadOnce()
{
    if (m_iTouchScreenDevice < 0)
    {
        if (IsDebugging())
        {
            LogDebug(Qe_String("CGUIInputThreadDeviceUnix_TouchScreen::Execute: Unexpected input device "
                               "descriptor ") +
                     Number(m_iTouchScreenDevice) + "\n");
        }
        // Pausing keeps the reading loop from spinning while there is no device.
        Pause(1);
        return;
    }
    const WaitResult_t eWait = WaitReadable(m_iTouchScreenDevice, 500);
    if (eWait == WAIT_FAILED)
    {
        LogError("CGUIInputThreadDeviceUnix_TouchScreen::Execute: Select error.\n", "GUIInputDeviceUnix", __LINE__);
        Pause(1);
        return;
    }
    // A timeout returns without reading, so the next turn waits again.
    if (eWait != WAIT_READABLE)
    {
        return;
    }
    RawInputEvent_t kRecord;
    const ssize_t iRead = ReadRecord(m_iTouchScreenDevice, kRecord);
    // Ownership of a returned event passes to PostEvent.
    CGUIMouseEvent* pkEvent = HandleRead(iRead, kRecord);
    if (pkEvent != nullptr)
    {
        m_pkInputDevice->PostEvent(pkEvent);
    }
}

CGUIMouseEvent* CGUIInputThreadDeviceUnix_TouchScreen::HandleRead(ssize_t iRead,
                                                                  const RawInputEvent_t& kRecord)
{
    const Qe_Bool bDebug = IsDebugging();
    if (iRead < 0)
    {
        LogError(Qe_String("CGUIInputThreadDeviceUnix_TouchScreen::Execute: Failed to get TouchScreen value, "
                           "iSuccess=") +
                     Number(static_cast<Qe_Int>(iRead)) + "\n",
                 "GUIInputDeviceUnix", __LINE__);
        Pause(1);
        return nullptr;
    }
    // A partial record is dropped whole and never interpreted.
    if (iRead != static_cast<ssize_t>(sizeof(RawInputEvent_t)))
    {
        if (bDebug)
        {
            LogDebug(Qe_String("CGUIInputThreadDeviceUnix_TouchScreen::Execute: Unexpected data size ") +
                     Number(static_cast<Qe_Int>(iRead)) + "\n");
        }
        Pause(1);
        return nullptr;
    }
    // A record holding only zeros is skipped with a pause instead of being dispatched by its type.
    if (IsAllZero(kRecord))
    {
        if (bDebug)
        {
            LogDebug("TouchScreen event struct containing only 0s\n");
        }
        Pause(1);
        return nullptr;
    }

    const Qe_UInt uiCode = kRecord.uiCode;
    const Qe_Int iValue = kRecord.iValue;
    switch (kRecord.uiType)
    {
        case EV_KEY:
            // Only these two codes, with value 1 or 0, change the contact state; other values,
            // such as key repeats, are just logged. Nothing is sent here: the event waits for the
            // next synchronisation record.
            if (uiCode == BTN_MOUSE || uiCode == BTN_TOUCH)
            {
                if (iValue == 1 || iValue == 0)
                {
                    m_eTSState = iValue == 1 ? TS_PRESSED : TS_RELEASED;
                    if (bDebug)
                    {
                        LogDebug(Qe_String("TouchScreen event BTN_MOUSE or BTN_TOUCH: ") + Number(iValue) +
                                 "\n");
                    }
                }
                else if (bDebug)
                {
                    LogDebug(Qe_String("Unhandled TouchScreen event value ") + Number(iValue) +
                             " for event code " + Number(uiCode) + " for event type EV_KEY.\n");
                }
            }
            else if (bDebug)
            {
                LogDebug(Qe_String("Unhandled TouchScreen event code ") + Number(uiCode) +
                         " for event type EV_KEY.\n");
            }
            return nullptr;

        case EV_SYN:
            if (bDebug)
            {
                LogDebug("TouchScreen event type EV_SYN\n");
            }
            // A synchronisation record closes a batch, so only here do collected positions and
            // contact changes become an event.
            return CreateTSEvent();

        case EV_REL:
        {
            if (bDebug)
            {
                LogDebug("TouchScreen event type EV_REL\n");
            }
            // The point moves whether or not the records are logged.
            const Qe_Char* pcName = "REL_XXX";
            switch (uiCode)
            {
                case REL_X:
                    pcName = "REL_X";
                    // Relative values accumulate onto the stored point, which starts at (−1, −1).
                    m_iTSX = WrappingSum(m_iTSX, iValue);
                    break;
                case REL_Y:
                    pcName = "REL_Y";
                    m_iTSY = WrappingSum(m_iTSY, iValue);
                    break;
                case REL_RX:
                    pcName = "REL_RX";
                    // Negating through unsigned keeps −INT_MIN from overflowing; the value is
                    // subtracted with wrap-around.
                    m_iTSX = WrappingSum(m_iTSX, static_cast<Qe_Int>(0u - static_cast<Qe_UInt>(iValue)));
                    break;
                case REL_RY:
                    pcName = "REL_RY";
                    m_iTSY = WrappingSum(m_iTSY, static_cast<Qe_Int>(0u - static_cast<Qe_UInt>(iValue)));
                    break;
                default:
                    break;
            }
            if (bDebug)
            {
                LogDebug(Qe_String("TouchScreen event type ") + pcName + " value: " + Number(iValue) + "\n");
            }
            // Unlike absolute records, each relative record makes its event at once.
            return CreateTSEvent();
        }

        case EV_ABS:
        {
            // The physical screen size is fetched for each record, so a changed screen size
            // applies to the next value.
            CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
            switch (uiCode)
            {
                case ABS_X:
                    if (bDebug)
                    {
                        LogDebug(Qe_String("TouchScreen event ABS_X: ") + Number(iValue) + "\n");
                    }
                    m_iTSX = TransformCoordinate(iValue, m_iTouchscreenOffsetX,
                                                 rkGfx.GetPhysicalScreenWidth(), m_iTouchscreenWidth);
                    break;
                case ABS_Y:
                    if (bDebug)
                    {
                        LogDebug(Qe_String("TouchScreen event ABS_Y: ") + Number(iValue) + "\n");
                    }
                    m_iTSY = TransformCoordinate(iValue, m_iTouchscreenOffsetY,
                                                 rkGfx.GetPhysicalScreenHeight(), m_iTouchscreenHeight);
                    break;
                // Pressure is only logged; it does not affect the contact state.
                case ABS_PRESSURE:
                    if (bDebug)
                    {
                        LogDebug(Qe_String("TouchScreen event ABS_PRESSURE: ") + Number(iValue) + "\n");
                    }
                    break;
                default:
                    if (bDebug)
                    {
                        LogDebug(Qe_String("Unhandled TouchScreen event code ") + Number(uiCode) +
                                 " for event type EV_ABS.\n");
                    }
                    Pause(1);
                    break;
            }
            // Absolute positions only update the point; the event comes at the next
            // synchronisation.
            return nullptr;
        }

        default:
            if (bDebug)
            {
                LogDebug(Qe_String("Unhandled TouchScreen event type ") + Number(Qe_UInt(kRecord.uiType)) +
                         "\n");
            }
            Pause(1);
            return nullptr;
    }
}

CGUIMouseEvent* CGUIInputThreadDeviceUnix_TouchScreen::CreateTSEvent()
{
    // Only a state of TS_MOVED can be equal here, because m_eLastTSState is always TS_MOVED after
    // a call that passes. So button changes always pass, and a move is dropped when both axes are
    // within the filter delta of the last passing point. Example: delta 3, last point (100,100),
    // now (102,101) gives null. A negative delta never suppresses.
    if (m_eLastTSState == m_eTSState && Distance(m_iTSX, m_iTSLastButtonX) <= m_iTSFilterDelta &&
        Distance(m_iTSY, m_iTSLastButtonY) <= m_iTSFilterDelta)
    {
        return nullptr;
    }

    CGUIMouseEvent* pkEvent = nullptr;
    switch (m_eTSState)
    {
        // After a button event the state returns to TS_MOVED, so later synchronisations report
        // moves. The last move is reset to (−1, −1), so the first move after a contact change is
        // sent unless the point is within one pixel of it.
        case TS_RELEASED:
            pkEvent = new CGUIMouseEvent(ET_LBUTTONUP, m_iTSX, m_iTSY, false, false, 0, 0.0f);
            m_iLastDraggedX = -1;
            m_iLastDraggedY = -1;
            m_eTSState = TS_MOVED;
            break;
        case TS_PRESSED:
            pkEvent = new CGUIMouseEvent(ET_LBUTTONDOWN, m_iTSX, m_iTSY, true, false, 0, 0.0f);
            m_iLastDraggedX = -1;
            m_iLastDraggedY = -1;
            m_eTSState = TS_MOVED;
            break;
        case TS_MOVED:
            // The move test is a second filter: more than one pixel from the last move sent, in
            // either axis.
            if (Distance(m_iTSX, m_iLastDraggedX) > 1 || Distance(m_iTSY, m_iLastDraggedY) > 1)
            {
                pkEvent = new CGUIMouseEvent(ET_MOUSEMOVE, m_iTSX, m_iTSY, true, false, 0, 0.0f);
                m_iLastDraggedX = m_iTSX;
                m_iLastDraggedY = m_iTSY;
            }
            break;
    }
    m_eLastTSState = m_eTSState;
    // This reference point is updated on every passing call, even when the move test sends
    // nothing.
    m_iTSLastButtonX = m_iTSX;
    m_iTSLastButtonY = m_iTSY;
    return pkEvent;
}

// ---------------------------------------------------------------------------------------------------------
// Input medium
// ---------------------------------------------------------------------------------------------------------

void CGUIInputDeviceUnix::CreateInstance(const Qe_Char* pcKeyboardDevice, const Qe_Char* pcTouchscreenDevice,
                                         const Qe_Char* pcRemoteDevice, Qe_Int iOffsetX, Qe_Int iOffsetY,
                                         Qe_Int iSizeX, Qe_Int iSizeY, Qe_Int iFilterDelta)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // Only the first call registers a medium; later calls change nothing, not even size or offset.
    if (rkRegistry.HasInputMedia())
    {
        return;
    }
    CGUIInputDeviceUnix* pkInput =
        new CGUIInputDeviceUnix(pcKeyboardDevice, pcTouchscreenDevice, pcRemoteDevice, iFilterDelta);
    // The reader thread is already running here, which is why its size and offset fields are
    // atomic.
    pkInput->SetSize(iSizeX, iSizeY);
    pkInput->SetOffset(iOffsetX, iOffsetY);
    rkRegistry.SetInputMedia(pkInput);
}

CGUIInputDeviceUnix::CGUIInputDeviceUnix(const Qe_Char* pcKeyboardDevice, const Qe_Char* pcTouchscreenDevice,
                                         const Qe_Char* pcRemoteDevice, Qe_Int iFilterDelta)
    : CGUIInputMediaUnix(), m_pcKeyboardDevice(CopyPath(pcKeyboardDevice)),
      m_pcTouchscreenDevice(CopyPath(pcTouchscreenDevice)), m_pcRemoteDevice(CopyPath(pcRemoteDevice)),
      m_pkTouchScreenThread(nullptr)
{
    // Without a touch path there is no thread, and size and offset only reach the base.
    if (m_pcTouchscreenDevice != nullptr)
    {
        m_pkTouchScreenThread =
            new CGUIInputThreadDeviceUnix_TouchScreen(this, m_pcTouchscreenDevice, iFilterDelta);
        m_pkTouchScreenThread->Start(nullptr);
        // The priority is set after Start, on the running thread.
        m_pkTouchScreenThread->SetPriority(GUITHREAD_PRIORITY_HIGH);
    }
}

CGUIInputDeviceUnix::~CGUIInputDeviceUnix()
{
    if (m_pkTouchScreenThread != nullptr)
    {
        // Stopping first ensures the reader no longer posts to this object while it is torn down.
        m_pkTouchScreenThread->Stop();
        delete m_pkTouchScreenThread;
        m_pkTouchScreenThread = nullptr;
    }
    // The path buffers are released only after the reader is gone.
    delete[] m_pcKeyboardDevice;
    delete[] m_pcTouchscreenDevice;
    delete[] m_pcRemoteDevice;
}

void CGUIInputDeviceUnix::SetSize(const Qe_Int& iX, const Qe_Int& iY)
{
    CGUIInputMedia::SetSize(iX, iY);
    if (m_pkTouchScreenThread != nullptr)
    {
        // The base's stored size is forwarded, not the arguments, so a 0 axis reaches the reader
        // already replaced by the base.
        m_pkTouchScreenThread->SetSize(m_iSizeX, m_iSizeY);
    }
}

void CGUIInputDeviceUnix::SetOffset(const Qe_Int& iX, const Qe_Int& iY)
{
    CGUIInputMedia::SetOffset(iX, iY);
    if (m_pkTouchScreenThread != nullptr)
    {
        m_pkTouchScreenThread->SetOffset(iX, iY);
    }
}

/*
 * Turns the relative motion and left button of an evdev mouse into mouse events on a reader
 * thread, one event per accepted record, posted to the owning medium's queue. The reader alone
 * keeps the absolute pointer position and the last button state; the owner writes only the limits
 * and the Y inversion, through atomics. The medium copies the device path, makes, configures and
 * starts the reader, and stops and deletes it before the path and the queue go.
 */
#include "platform/linux/GUIInputUnixMouse.h"

#include "core/GUIComponentManager.h"
#include "core/GUIEvent.h"

#include <linux/input-event-codes.h>
#include <unistd.h>

// ---------------------------------------------------------------------------------------------------------
// Reader thread
// ---------------------------------------------------------------------------------------------------------

CGUIInputThreadDeviceUnix_Mouse::CGUIInputThreadDeviceUnix_Mouse(CGUIInputUnixMouse* pkInputDevice,
                                                                 const Qe_Char* pcDevicePath)
    : CGUIInputThreadUnix(), m_pkInputDevice(pkInputDevice), m_iTouchscreenWidth(0), m_iTouchscreenHeight(0),
      m_iMouseDevice(OpenDevice(pcDevicePath)), m_iMouseAbsPosX(0), m_iMouseAbsPosY(0),
      m_bLeftButtonState(false), m_bInvertYAxis(false), m_bButton(false), m_iDeltaX(0), m_iDeltaY(0)
{
    // The medium still makes and starts the thread; with no descriptor ReadOnce only pauses 1 ms
    // per pass.
    if (m_iMouseDevice < 0)
    {
        LogError(Qe_String("CGUIInputThreadDeviceUnix_Mouse: Unable to open mouse device! ") +
                     (pcDevicePath != nullptr ? pcDevicePath : "") + "\n",
                 "GUIInputUnixMouse", __LINE__);
    }
}

CGUIInputThreadDeviceUnix_Mouse::~CGUIInputThreadDeviceUnix_Mouse()
{
    // The thread reads the descriptor and the members: it must be gone first.
    Stop();
    if (m_iMouseDevice >= 0)
    {
        close(m_iMouseDevice);
        m_iMouseDevice = -1;
    }
}

void CGUIInputThreadDeviceUnix_Mouse::SetSize(Qe_Int iMaxX, Qe_Int iMaxY)
{
    m_iTouchscreenWidth = iMaxX;
    m_iTouchscreenHeight = iMaxY;
}

Qe_Bool CGUIInputThreadDeviceUnix_Mouse::IsDebugging() const
{
    return m_pkInputDevice->GetDebugMode();
}

Qe_Bool CGUIInputThreadDeviceUnix_Mouse::GetMouseData(Qe_Int& riDeltaX, Qe_Int& riDeltaY, Qe_Bool& rbButton)
{
    if (m_iMouseDevice < 0)
    {
        return false;
    }
    // 5 ms keeps each ReadOnce short, so KeepReading is checked again soon after the main loop or
    // the thread stops.
    const WaitResult_t eWait = WaitReadable(m_iMouseDevice, 5);
    if (eWait == WAIT_FAILED)
    {
        LogError("CGUIInputThreadDeviceUnix_Mouse::Execute: Select error.\n", "GUIInputUnixMouse", __LINE__);
        Pause(1);
        return false;
    }
    if (eWait != WAIT_READABLE)
    {
        return false;
    }
    RawInputEvent_t kRecord;
    const ssize_t iRead = ReadRecord(m_iMouseDevice, kRecord);
    if (iRead < 0)
    {
        LogError(Qe_String("CGUIInputThreadDeviceUnix_Mouse::Execute: Failed to get Mouse value, iSuccess=") +
                     Qe_String(static_cast<Qe_Int>(iRead)) + "\n",
                 "GUIInputUnixMouse", __LINE__);
        Pause(1);
        return false;
    }
    // A read of 0 bytes (end of file) or of part of a record is dropped without a log.
    if (iRead != static_cast<ssize_t>(sizeof(RawInputEvent_t)))
    {
        return false;
    }
    // Zeroed only once a full record has been read; after a timeout or failure the caller's deltas
    // keep their previous values.
    riDeltaX = 0;
    riDeltaY = 0;
    if (IsAllZero(kRecord))
    {
        return false;
    }

    const Qe_Bool bDebug = IsDebugging();
    const Qe_UInt uiCode = kRecord.uiCode;
    const Qe_Int iValue = kRecord.iValue;
    if (kRecord.uiType == EV_KEY)
    {
        if (uiCode != BTN_MOUSE && uiCode != BTN_TOUCH)
        {
            if (bDebug)
            {
                LogDebug(Qe_String("Unhandled Mouse event code ") + Qe_String(uiCode) +
                         " for event type EV_KEY.\n");
            }
            return false;
        }
        // Evdev key values are 0 for release, 1 for press and 2 for auto-repeat; repeats are
        // dropped so they make no event.
        if (iValue != 0 && iValue != 1)
        {
            if (bDebug)
            {
                LogDebug(Qe_String("Unhandled Mouse event value ") + Qe_String(iValue) + " for event code " +
                         Qe_String(uiCode) + " for event type EV_KEY.\n");
            }
            return false;
        }
        // Only a button record writes rbButton; the deltas stay 0, so ReadOnce posts the event at
        // the unchanged position.
        rbButton = iValue == 1;
        if (bDebug)
        {
            LogDebug(Qe_String("Mouse event BTN_MOUSE or BTN_TOUCH: ") + Qe_String(iValue) + " \n");
        }
        return true;
    }
    if (kRecord.uiType == EV_REL)
    {
        // Example: REL_X with value -3 sets riDeltaX to -3 and leaves riDeltaY at 0, so ReadOnce
        // moves the pointer 3 pixels left.
        if (uiCode == REL_X || uiCode == REL_Y)
        {
            if (bDebug)
            {
                LogDebug(Qe_String(uiCode == REL_X ? "Mouse event type REL_X value: "
                                                   : "Mouse event type REL_Y value: ") +
                         Qe_String(iValue) + "\n");
            }
            (uiCode == REL_X ? riDeltaX : riDeltaY) = iValue;
            return true;
        }
        if (bDebug)
        {
            LogDebug(Qe_String("Mouse event type REL_XXX value: ") + Qe_String(iValue) + "\n");
        }
        return false;
    }
    return false;
}

void CGUIInputThreadDeviceUnix_Mouse::StartReading()
{
    m_bButton = false;
    m_iDeltaX = 0;
    m_iDeltaY = 0;
}

void CGUIInputThreadDeviceUnix_Mouse::ReadOnce()
{
    if (m_iMouseDevice < 0)
    {
        // Nothing will ever arrive: wait instead of asking again at once.
        Pause(1);
        return;
    }
    if (!GetMouseData(m_iDeltaX, m_iDeltaY, m_bButton))
    {
        return;
    }

    const Qe_Int64 iMaxX = m_iTouchscreenWidth;
    const Qe_Int64 iMaxY = m_iTouchscreenHeight;
    // 64-bit sums keep position plus delta from overflowing Qe_Int before the clamp.
    Qe_Int64 iX = static_cast<Qe_Int64>(m_iMouseAbsPosX) + m_iDeltaX;
    Qe_Int64 iY = m_bInvertYAxis ? static_cast<Qe_Int64>(m_iMouseAbsPosY) - m_iDeltaY
                                 : static_cast<Qe_Int64>(m_iMouseAbsPosY) + m_iDeltaY;
    // Example: x 795, delta +10 and limit 799 give 805, clamped to 799; with inversion, y 100 and
    // delta +20 give 80.
    iX = iX < 0 ? 0 : (iX > iMaxX ? iMaxX : iX);
    iY = iY < 0 ? 0 : (iY > iMaxY ? iMaxY : iY);
    m_iMouseAbsPosX = static_cast<Qe_Int>(iX);
    m_iMouseAbsPosY = static_cast<Qe_Int>(iY);

    EventType_t eType = ET_MOUSEMOVE;
    // Compared with the state of the previous event, so every motion record while the button is
    // unchanged, and a button record repeating the current state, makes a move.
    if (m_bButton != m_bLeftButtonState)
    {
        eType = m_bButton ? ET_LBUTTONDOWN : ET_LBUTTONUP;
    }
    // Only a button-down gets its flag set; moves and button-ups pass false.
    CGUIMouseEvent* pkEvent =
        new CGUIMouseEvent(eType, m_iMouseAbsPosX, m_iMouseAbsPosY, eType == ET_LBUTTONDOWN, false, 0, 0.0f);
    // Updated only after the event type is chosen, since that choice needs the previous state.
    m_bLeftButtonState = m_bButton;
    if (IsDebugging())
    {
        LogDebug(Qe_String("Mouse position X: ") + Qe_String(m_iMouseAbsPosX) +
                 " Y: " + Qe_String(m_iMouseAbsPosY) + ".\n");
    }
    m_pkInputDevice->PostEvent(pkEvent);
}

// ---------------------------------------------------------------------------------------------------------
// Input medium
// ---------------------------------------------------------------------------------------------------------

void CGUIInputUnixMouse::CreateInstance(const Qe_Char* pcMouseDevice, Qe_Int iMaxX, Qe_Int iMaxY,
                                        Qe_Bool bInvertYAxis)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // A second call keeps the first medium and ignores its arguments.
    if (rkRegistry.HasInputMedia())
    {
        return;
    }
    CGUIInputUnixMouse* pkInput = new CGUIInputUnixMouse(pcMouseDevice, iMaxX, iMaxY, bInvertYAxis);
    // Goes through the override: the base may replace a 0 axis with the screen size, and the
    // reader then gets those values instead of the raw ones the constructor gave it.
    pkInput->SetSize(iMaxX, iMaxY);
    rkRegistry.SetInputMedia(pkInput);
}

CGUIInputUnixMouse::CGUIInputUnixMouse(const Qe_Char* pcMouseDevice, Qe_Int iMaxX, Qe_Int iMaxY,
                                       Qe_Bool bInvertYAxis)
    : CGUIInputMediaUnix(), m_pcMouseDevice(CopyPath(pcMouseDevice)), m_pkMouseThread(nullptr)
{
    if (m_pcMouseDevice != nullptr)
    {
        m_pkMouseThread = new CGUIInputThreadDeviceUnix_Mouse(this, m_pcMouseDevice);
        m_pkMouseThread->SetInvertYAxis(bInvertYAxis);
        m_pkMouseThread->SetSize(iMaxX, iMaxY);
        // Started before SetPriority, which needs a joinable thread and only logs an error
        // otherwise.
        m_pkMouseThread->Start(nullptr);
        m_pkMouseThread->SetPriority(GUITHREAD_PRIORITY_NORM);
    }
}

CGUIInputUnixMouse::~CGUIInputUnixMouse()
{
    if (m_pkMouseThread != nullptr)
    {
        // The thread uses this medium's queue and debug flag, so it is stopped and deleted before
        // the path is freed and before the base destructor deletes the queued events.
        m_pkMouseThread->Stop();
        delete m_pkMouseThread;
        m_pkMouseThread = nullptr;
    }
    delete[] m_pcMouseDevice;
}

void CGUIInputUnixMouse::SetSize(const Qe_Int& iX, const Qe_Int& iY)
{
    CGUIInputMedia::SetSize(iX, iY);
    if (m_pkMouseThread != nullptr)
    {
        // Hands on the base's stored size rather than iX and iY, which differ where an axis was 0.
        m_pkMouseThread->SetSize(m_iSizeX, m_iSizeY);
    }
}

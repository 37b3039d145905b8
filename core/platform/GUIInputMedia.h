// The base of the input sources. The main loop asks it for the next event with a time-out; it keeps
// the input coordinate range, offset, rotation, debug flag and the request to stop idling. The event
// queue and the wake-up of a waiting GetEvent belong to the platform subclasses.
#ifndef GUIINPUTMEDIA_H
#define GUIINPUTMEDIA_H

#include "base/Qe_Types.h"

#include <atomic>

class CGUIEvent;

class CGUIInputMedia
{
public:
    // Rotation of the input coordinates, kept for the platform classes.
    enum Rotation_t : Qe_UInt
    {
        ROTATION_0 = 0,
        ROTATION_90 = 1,
        ROTATION_180 = 2,
        ROTATION_270 = 3
    };

    // The input media does not register itself; the start-up code does.
    CGUIInputMedia();

    // The next event (owned by the caller), or null when the idle time (ms) ran out.
    virtual CGUIEvent* GetEvent(Qe_UInt uiIdleTime) = 0;
    // Asks the main loop to end its current or next idle wait; may be called from any thread.
    virtual void StopIdle();
    // Stores the input coordinate range; an axis given as 0 takes the physical screen size instead.
    virtual void SetSize(const Qe_Int& iX, const Qe_Int& iY);
    virtual void GetSize(Qe_Int& riX, Qe_Int& riY);
    virtual void SetOffset(const Qe_Int& iX, const Qe_Int& iY);
    virtual void GetOffset(Qe_Int& riX, Qe_Int& riY);
    virtual ~CGUIInputMedia();

    // Has the registry delete the registered input media.
    static void DeleteInstance();

    void SetRotation(Rotation_t eRotation) { m_eRotation = eRotation; }
    Rotation_t GetRotation() const { return m_eRotation; }
    void SetDebugMode(Qe_Bool bDebugMode) { m_bDebugMode = bDebugMode; }
    Qe_Bool GetDebugMode() const { return m_bDebugMode; }
    Qe_UInt GetSleepInterval() const { return m_uiSleepInterval; }
    // Stores a non-zero interval; 0 is refused with an error line.
    void SetSleepInterval(const Qe_UInt& uiSleepInterval);

protected:
    // Set from any thread, read by the main loop.
    std::atomic<Qe_Bool> m_bStopIdle;
    Rotation_t m_eRotation;
    // Read by the reader threads while the main thread may switch it.
    std::atomic<Qe_Bool> m_bDebugMode;
    Qe_Int m_iSizeX;
    Qe_Int m_iSizeY;
    Qe_Int m_iOffsetX;
    Qe_Int m_iOffsetY;
    Qe_UInt m_uiSleepInterval;

private:
    CGUIInputMedia(const CGUIInputMedia&) = delete;
    CGUIInputMedia& operator=(const CGUIInputMedia&) = delete;
};

#endif // GUIINPUTMEDIA_H

// The root of the object tree: a composite that is the topmost ancestor of every control, with
// exactly one instance at a time, reached through CGUI::GetInstance(). An application derives its
// own root from it (the constructors are protected).
//
// Creating the root initialises the framework-wide statics and the data pool; destroying it deletes
// all objects and every screen transition still running that would have deleted itself, and tears the
// framework services down through the component registry, so that a later root (the touch calibration
// screen runs before the real one) starts with fresh services.
//
// The root owns the main loop. Run repeats RunOnce until Quit; one pass of RunOnce, all on the main
// thread:
//   1. waits for one input event, at most for the idle time the previous pass computed (0 for the
//      very first pass; another thread that queues a command ends the wait early),
//   2. hands the event (or none) to the event handler,
//   3. runs the due commands,
//   4. steps the timer callbacks,
//   5. delivers the data-pool notifications,
//   6. redraws the damaged screen,
//   7. runs the image prefetch step,
//   8. computes the next idle time: the time until the earliest timer callback, delayed command or
//      long-click check (at most 1000 ms; 0 while notifications wait), less the time this pass took.
// So the loop never spins while there is nothing to do, and never oversleeps due work. Exceptions of
// the event, timer, notification and redraw phases are logged and the pass goes on; the command
// handler catches what a command raises itself.
//
// The root also carries the four-way (cursor key) focus driver, the loading of a dialog file, the
// software mouse cursor and the version texts.
#ifndef GUI_H
#define GUI_H

#include "core/platform/GUIBitmapPlane.h"
#include "core/GUICompositeObject.h"
#include "core/GUIResourceIDs.h"
#include "base/Qe_String.h"

#include <atomic>

class CGUIFakeMouseCursor;

class CGUI : public CGUICompositeObject
{
public:
    // The root; asking while none exists is a programming error that stops the process.
    static CGUI& GetInstance();
    static Qe_Bool IsCreated() { return ms_pkInstance != nullptr; }
    // The running flag of the main loop.
    static Qe_Bool IsRunning() { return ms_bRunning; }
    // Clears the running flag; nothing else. Called during a pass (by a command, a behaviour, a timer
    // callback), it lets that pass complete and ends Run before the next one.
    static void Quit() { ms_bRunning = false; }

    static constexpr Qe_Int FABRELON_VERSION_MAJOR = 2;
    static constexpr Qe_Int FABRELON_VERSION_MINOR = 5;

    // Sets the running flag and repeats RunOnce while it stays set; returns the flag (false).
    Qe_Bool Run();
    // One pass of the main loop (see above); returns the running flag at its end.
    Qe_Bool RunOnce();
    // The longest the next input wait may last, ms: 0 while data-pool notifications wait, else the
    // smallest idle time of the timer, the command handler and the event handler.
    Qe_UInt GetIdleTime() const;

    // Switches the software mouse cursor on (once) or off; the image is passed on to a cursor that is
    // on.
    void EnableMouseCursor();
    void DisableMouseCursor();
    void SetCursorImage(const ImageResource_t& eCursorImage);
    // Draws the mouse cursor over everything else, when it is on.
    Qe_Bool DoPostDraw() override;

    // "2.5.XXXX": major and minor version and the build tag.
    static const Qe_String& GetVersionString();
    // Board, operating system and compiler, for example "aarch64, Linux, GCC".
    static Qe_String GetPlatformString();
    // Logs the version, the platform and the build configuration.
    static void PrintLibraryInformation();

    // Moves the focus to the next object in the direction: first along the overridden neighbours of
    // the focussed object (skipping neighbours that refuse the focus), else to the nearest focussable
    // object whose centre lies in the direction's sector, trying farther candidates while nearer ones
    // refuse. Without a focussed object nothing happens.
    void FourWayFocusNext(const FourWayFocus_t& eDirection);
    // The composite's FocusAny; when that finds nothing, the focus is dropped.
    Qe_Bool FocusAny() override;

    // Called by the destructor of every other object while the root exists; does nothing here.
    virtual void NotifyOfDestruction(const CGUIObject* pkObject);
    // The application hook of the call-API command; does nothing here.
    virtual void DoCallAPI(const Qe_String& kAPIName, const Qe_String& kParameter);
    // Loads a dialog file with a reader of the factory manager's default streaming mode (text for
    // FILE_TYPE_XML, binary otherwise) into an object without parent, which the caller attaches. Any
    // failure is logged and gives null. rbUseSnapshot becomes false; reBitmapPlaneID is not touched.
    virtual CGUIObject* LoadDialog(const Qe_String& kDialogName, Qe_Bool& rbUseSnapshot,
                                   GUIBitmapPlaneID_t& reBitmapPlaneID);

protected:
    // The root at that place, without parent. A second root is refused: an error line and
    // CGUIException, the existing root untouched.
    CGUI(const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth, const Qe_Value& vHeight,
         const ObjectHandle_t& eID = NO_HANDLE);
    CGUI(const CGUIRect& kRect, const ObjectHandle_t& eID = NO_HANDLE);
    // Deletes all children, then de-initialises the services and deletes them through the registry.
    ~CGUI() override;

    // Written by the main thread; other threads (the input readers) read it.
    static std::atomic<Qe_Bool> ms_bRunning;

private:
    friend class CGUIObject;
    // Unit tests start the loop from a known idle time.
    friend class CGUIMainLoopAccess;

    CGUI(const CGUI&) = delete;
    CGUI& operator=(const CGUI&) = delete;

    void Init();
    // The focussed object's overridden neighbour in the direction, NO_HANDLE for none.
    ObjectHandle_t GetNeighborID(const CGUIObject* pkObject, const FourWayFocus_t& eDirection) const;

    static CGUI* ms_pkInstance;
    // The bound of the next pass's input wait, ms. It lives as long as the process (a new root does not
    // reset it); 0 at start, so the very first wait does not block.
    static Qe_UInt ms_uiIdleTime;

    // The running four-way search: squared distance of the best candidate, the candidate, the
    // smallest distance a candidate may have, and the candidates that already refused the focus.
    Qe_UInt m_uiDistance;
    CGUIObject* m_kObjectToFocus;
    Qe_UInt m_uiMinDistance;
    ObjectPtrList m_pSameDistanceObjects;
    // The software mouse cursor while it is on, else null; owned.
    CGUIFakeMouseCursor* m_pkMouseCursor;
};

#endif // GUI_H

// The root of the object tree: a composite that is the topmost ancestor of every control, with
// exactly one instance at a time, reached through CGUI::GetInstance(). An application derives its
// own root from it (the constructors are protected).
//
// Creating the root initialises the framework-wide statics and the data pool; destroying it deletes
// all objects and tears the framework services down through the component registry, so that a later
// root (the touch calibration screen runs before the real one) starts with fresh services.
//
// The root also carries the four-way (cursor key) focus driver.
#ifndef GUI_H
#define GUI_H

#include "GUICompositeObject.h"
#include "Qe_String.h"

class CGUI : public CGUICompositeObject
{
public:
    // The root; asking while none exists is a programming error that stops the process.
    static CGUI& GetInstance();
    static Qe_Bool IsCreated() { return ms_pkInstance != nullptr; }
    // The running flag of the main loop.
    static Qe_Bool IsRunning() { return ms_bRunning; }
    // Clears the running flag; nothing else.
    static void Quit() { ms_bRunning = false; }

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

protected:
    // The root at that place, without parent. A second root is refused: an error line and
    // CGUIException, the existing root untouched.
    CGUI(const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth, const Qe_Value& vHeight,
         const ObjectHandle_t& eID = NO_HANDLE);
    CGUI(const CGUIRect& kRect, const ObjectHandle_t& eID = NO_HANDLE);
    // Deletes all children, then de-initialises the services and deletes them through the registry.
    ~CGUI() override;

    // Written only by the main thread; other threads read it.
    static volatile Qe_Bool ms_bRunning;

private:
    friend class CGUIObject;

    CGUI(const CGUI&) = delete;
    CGUI& operator=(const CGUI&) = delete;

    void Init();
    // The focussed object's overridden neighbour in the direction, NO_HANDLE for none.
    ObjectHandle_t GetNeighborID(const CGUIObject* pkObject, const FourWayFocus_t& eDirection) const;

    static CGUI* ms_pkInstance;

    // The running four-way search: squared distance of the best candidate, the candidate, the
    // smallest distance a candidate may have, and the candidates that already refused the focus.
    Qe_UInt m_uiDistance;
    CGUIObject* m_kObjectToFocus;
    Qe_UInt m_uiMinDistance;
    ObjectPtrList m_pSameDistanceObjects;
};

#endif // GUI_H

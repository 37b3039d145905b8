// The common base of the coffee-machine demo's companion objects (the drink being ordered and the
// password entry), and the way all demo code reaches the controls it changes: from the root, first
// the screen by its dialog ID, which must be a composite, then the control inside it by its ID, of the
// class the code needs. Hidden objects are found too. A missing screen or control, or one of another
// class, gives null, and the caller skips the step that needed it; nothing is reported.
#ifndef DEMOBASE_H
#define DEMOBASE_H

#include "core/GUI.h"
#include "core/GUICompositeObject.h"
#include "base/Qe_String.h"

class DemoBase
{
public:
    virtual ~DemoBase() {}
    virtual void Init() = 0;
    virtual void DeInit() = 0;
    // A hook for companion objects that answer application functions themselves; does nothing.
    virtual void HandleCallAPI(const Qe_String& kAPIName, Qe_String kParameter)
    {
        (void)kAPIName;
        (void)kParameter;
    }

protected:
    DemoBase() {}

private:
    DemoBase(const DemoBase&) = delete;
    DemoBase& operator=(const DemoBase&) = delete;
};

namespace Demo
{
// The screen with the dialog ID anywhere in the tree, when it is a composite.
inline CGUICompositeObject* FindScreen(ObjectHandle_t eScreen)
{
    return dynamic_cast<CGUICompositeObject*>(CGUI::GetInstance().GetObjectByID(eScreen, false));
}

// The control with the ID inside the screen, when it is a Control_t; null screen gives null.
template <class Control_t>
Control_t* Find(CGUICompositeObject* pkScreen, ObjectHandle_t eID)
{
    return pkScreen != nullptr ? dynamic_cast<Control_t*>(pkScreen->GetObjectByID(eID, false)) : nullptr;
}

// The first control with the ID anywhere in the tree, when it is a Control_t.
template <class Control_t>
Control_t* FindAnywhere(ObjectHandle_t eID)
{
    return dynamic_cast<Control_t*>(CGUI::GetInstance().GetObjectByID(eID, false));
}
} // namespace Demo

#endif // DEMOBASE_H

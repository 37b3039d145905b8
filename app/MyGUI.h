// The application's root object, the class the program constructs as its root.
//
// Stand-in: for now it adds nothing to the runtime root; the demo application's state, its answers
// to the call-application command and its once-a-second timer come with the demo logic.
#ifndef MYGUI_H
#define MYGUI_H

#include "SkyletGUI.h"

class CMyGUI : public NSkylet::CSkyletGUI
{
public:
    // Streams the configured interface in (the runtime root's constructor).
    CMyGUI(const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth, const Qe_Value& vHeight,
           const ObjectHandle_t& eID);
    ~CMyGUI() override;

private:
    CMyGUI(const CMyGUI&) = delete;
    CMyGUI& operator=(const CMyGUI&) = delete;
};

#endif // MYGUI_H

// The runtime's root object: the framework root with what a streamed interface needs at start-up.
//
// Constructing it reads the configuration (handed over beforehand with SetConfigurator): background,
// resource path prefix, streaming mode and the names of the files to stream. It makes the factory
// manager with the standard factory and the application's factory, creates the stream reader of the
// configured form (it stays the current reader for the whole run, so every later load uses that
// form) and streams, in this order, the language, the global properties, the image, font, sound and
// general-resource lists, the data pool, the animations and the first dialog, which becomes its only
// child. A failure on the way removes the children and leaves the constructor with a plain int.
//
// At run time it fills its area with the background colour under the drawing's global alpha and
// answers five function keys when a key-down reaches it: F1 screenshot, F2 processor and graphics
// profiling, F3 memory profiling and memory bar, F4 display of redrawn areas, F5 export of the whole
// tree with class IDs to "export.xml" in the current directory.
#ifndef SKYLETGUI_H
#define SKYLETGUI_H

#include "core/GUI.h"
#include "core/GUIStreamReader.h"
#include "base/Qe_SmartPtr.h"

namespace NSkylet
{
class Configurator;

class CSkyletGUI : public CGUI
{
public:
    // The configuration every root object reads when it is constructed; null streams nothing.
    static void SetConfigurator(Configurator* pkConfigurator) { ms_pkConfigurator = pkConfigurator; }
    static Configurator* GetConfigurator() { return ms_pkConfigurator; }

    // Streams the configured interface in (see above); throws 0 when that fails.
    CSkyletGUI(const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth, const Qe_Value& vHeight,
               const ObjectHandle_t& eID);
    // Deletes the factory manager, then the stream reader, then the framework root goes.
    ~CSkyletGUI() override;

    // Fills the root's rectangle with the background colour when the background is on.
    Qe_Bool DoDraw() override;
    // The function keys F1 to F5 (see above); modifiers are not looked at. Always false, so the key
    // goes on as if nothing had handled it.
    Qe_Bool DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const Qe_UInt& uiModifiers) override;

    Qe_Bool IsBackgroundEnabled() const { return m_bBackgroundEnabled; }
    Qe_UInt GetBackgroundColor() const { return m_uiBackgroundColor; }

protected:
    // Streams the configured files in order (see above).
    void StreamGUI();

private:
    CSkyletGUI(const CSkyletGUI&) = delete;
    CSkyletGUI& operator=(const CSkyletGUI&) = delete;

    void Init();
    void ExportTree();

    static Configurator* ms_pkConfigurator;

    Qe_Bool m_bBackgroundEnabled;
    Qe_UInt m_uiBackgroundColor;
    CGUIAutoPtr<CGUIStreamReader> m_pkStreamReader;
};
} // namespace NSkylet

#endif // SKYLETGUI_H

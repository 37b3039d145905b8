// The runtime object of the program: what the command line gave, the configuration, and the steps
// main takes in order:
//
//   ProcessCommandLine   options into members; "--resourcefile" and "--resourcepath" act at once
//   LoadConfiguration    false: end here (usage printed, or configuration file not opened)
//   ConstructWrapperClasses   the board's platform wrappers (CSkyletStartup)
//   CreateGUI            the interface runs until it quits
//   DestructWrapperClasses, DeInit
//
// Exactly one exists, made by main; its construction opens the trace outputs ("Skylet.log" in the
// current directory, the debugger channel, standard output).
#ifndef SKYLETBASE_H
#define SKYLETBASE_H

#include "base/Qe_String.h"
#include "base/Qe_Types.h"

namespace NSkylet
{

class Configurator;

class CSkyletBase
{
public:
    // Exit statuses of a start that ends before its configuration (see GetEarlyExitStatus).
    static constexpr Qe_Int ciExitSuccess = 0;
    static constexpr Qe_Int ciExitFailure = 1;
    static constexpr Qe_Int ciExitUsage = 2;

    // Defaults, then the trace outputs (CommonInit).
    CSkyletBase();
    // Releases the configuration: nothing uses it once the interface's root is gone.
    virtual ~CSkyletBase();

    // Creates and registers the platform wrappers of the board; raises CGUIException on failure.
    virtual void ConstructWrapperClasses() = 0;
    // Deletes the platform wrappers: input media, sound, fonts, graphics wrapper, graphics
    // environment, image loader; each only when it exists.
    virtual void DestructWrapperClasses();
    // Hands the caption "Fabrelon <version> (<platform>/<graphics wrapper>) -" to the graphics
    // wrapper.
    virtual void UpdateWindowTitle();

    // Opens the trace outputs: the file "Skylet.log" (replacing the previous one), the debugger
    // channel, standard output.
    void CommonInit();

    // Reads the arguments (index 0, the program path, is skipped); nothing unless uiArgCount > 1 and
    // the array is present. Options are matched exactly; an option that takes a value and is the
    // last argument is ignored; a value is taken literally, even when it looks like an option; the
    // last of repeated values wins. Every value taken is logged. An option not known prints the
    // usage text (once) and a warning, and the rest is still processed.
    void ProcessCommandLine(Qe_UInt uiArgCount, const Qe_String* pkArgs);
    // Logs the usage text unless it was printed before.
    void PrintUsage();

    // False at once when the usage text was printed; otherwise makes the configuration and reads
    // the configuration file: false when it cannot be opened. Raises CGUIStreamingException for a
    // file that cannot be read.
    Qe_Bool LoadConfiguration();

    // Builds the interface's root, runs it and destroys it again; defined with the runtime root.
    void CreateGUI();

    void DeInit();

    // The configuration; a plain int exception (0) when there is none.
    Configurator& GetRuntimeConfig() const;
    Qe_String GetConfigurationFile() const { return m_kConfigurationFile; }
    // The command line's value when given, else the configuration's.
    Qe_Int GetScreenWidth() const;
    Qe_Int GetScreenHeight() const;
    Qe_Bool IsWindowResizable() const;
    Qe_String GetKeyboardDevice() const { return m_kKeyboardDevice; }
    Qe_String GetRemoteDevice() const { return m_kRemoteDevice; }
    Qe_String GetMouseDevice() const { return m_kMouseDevice; }
    Qe_String GetTouchDevice() const { return m_kTouchDevice; }
    Qe_Int GetTouchSizeX() const { return m_iTouchSizeX; }
    Qe_Int GetTouchSizeY() const { return m_iTouchSizeY; }
    Qe_Int GetTouchOffsetX() const { return m_iTouchOffsetX; }
    Qe_Int GetTouchOffsetY() const { return m_iTouchOffsetY; }
    Qe_Bool IsInputDebugModeEnabled() const { return m_bInputDebugMode; }
    Qe_Bool IsInputCalibrationEnabled() const { return m_bInputCalibration; }

    Qe_Bool IsUsagePrinted() const { return m_bUsagePrinted; }
    // True once the command line held an option that is not known.
    Qe_Bool HasUnknownOption() const { return m_bUnknownOption; }
    // The exit status of the program when LoadConfiguration returned false: 2 after an option that
    // is not known (a usage error must not look like success to a script or a service manager), 0
    // after the usage text alone ("--help"), 1 when the configuration file could not be opened.
    Qe_Int GetEarlyExitStatus() const;

protected:
    Qe_Bool m_bUsagePrinted;
    Qe_String m_kConfigurationFile;
    Qe_Int m_iScreenWidth;
    Qe_Int m_iScreenHeight;
    Qe_String m_kKeyboardDevice;
    Qe_String m_kMouseDevice;
    Qe_String m_kTouchDevice;
    Qe_String m_kRemoteDevice;
    Qe_Int m_iTouchSizeX;
    Qe_Int m_iTouchSizeY;
    Qe_Int m_iTouchOffsetX;
    Qe_Int m_iTouchOffsetY;
    Qe_Bool m_bInputDebugMode;
    Qe_Bool m_bInputCalibration;
    Configurator* m_pkConfigurator;
    Qe_Bool m_bUnknownOption;

private:
    CSkyletBase(const CSkyletBase&) = delete;
    CSkyletBase& operator=(const CSkyletBase&) = delete;
};

} // namespace NSkylet

#endif // SKYLETBASE_H

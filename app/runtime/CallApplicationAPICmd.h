// The call-application command: the one link from a streamed interface to the application. When it
// runs it hands its function name and parameter to the root object's DoCallAPI; what that means is
// the application root's business (the framework's own root does nothing with it).
//
// Streamed as: ["CallApplicationAPICmd", Int "CommandClassID" 10002], Int "ClassVersion" 1,
// String "ApplicationAPI", String "Parameter", the command base's attributes, ["/CallApplicationAPICmd"].
#ifndef CALLAPPLICATIONAPICMD_H
#define CALLAPPLICATIONAPICMD_H

#include "core/GUICommand.h"
#include "streaming/GUIFactory.h"
#include "base/Qe_String.h"

// Command class ID of the call-application command in the application's own range.
static constexpr CommandClassID_t CMD_CALLAPPLICATION_UID = static_cast<CommandClassID_t>(10002);

class CallApplicationAPICmd : public CGUICommand
{
public:
    static const Qe_Char* const XMLTAG_APPLICATION_API;
    static const Qe_Char* const XMLTAG_PARAMETER;

    // Empty name and parameter; priority 0, no delay, finished after one run.
    CallApplicationAPICmd();
    ~CallApplicationAPICmd() override;

    // The creation function the custom extension factory registers.
    static CGUICommand* Create();

    // Calls CGUI::GetInstance().DoCallAPI with the name and the parameter.
    void Do() override;

    // Versions 0 and 1 are read; a newer one raises CGUIStreamingException.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    const Qe_String& GetAPI() const { return m_kAPI; }
    void SetAPI(const Qe_String& kAPI) { m_kAPI = kAPI; }
    const Qe_String& GetParam() const { return m_kParam; }
    void SetParam(const Qe_String& kParam) { m_kParam = kParam; }

    // Set when the class has been registered with the custom extension factory.
    static Qe_Bool ms_bInitialized;

private:
    CallApplicationAPICmd(const CallApplicationAPICmd&) = delete;
    CallApplicationAPICmd& operator=(const CallApplicationAPICmd&) = delete;

    Qe_String m_kAPI;
    Qe_String m_kParam;
};

#endif // CALLAPPLICATIONAPICMD_H

// The call-API command: hands an API name and a parameter to the application's hook, the root
// object's DoCallAPI.
#ifndef GUICALLAPICMD_H
#define GUICALLAPICMD_H

#include "core/GUICommand.h"

class CGUICallAPICmd : public CGUICommand
{
public:
    CGUICallAPICmd();
    CGUICallAPICmd(const Qe_String& kAPI, const Qe_String& kParam);
    ~CGUICallAPICmd() override {}

    void SetAPI(const Qe_String& kAPI) { m_kAPI = kAPI; }
    const Qe_String& GetAPI() const { return m_kAPI; }
    void SetParam(const Qe_String& kParam) { m_kParam = kParam; }
    const Qe_String& GetParam() const { return m_kParam; }

    // "ClassVersion" (up to 1), "ApplicationAPI", "Parameter", then the command base part.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

protected:
    // Calls the root's DoCallAPI, also with an empty name.
    void Do() override;

private:
    Qe_String m_kAPI;
    Qe_String m_kParam;
};

#endif // GUICALLAPICMD_H

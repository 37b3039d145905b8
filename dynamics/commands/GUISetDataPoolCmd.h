// The set-data-pool command: writes one value into one cell of a data-pool entry. The entry notifies
// its bound controls in the next notification phase; an ID that names no entry is ignored.
#ifndef GUISETDATAPOOLCMD_H
#define GUISETDATAPOOLCMD_H

#include "core/GUICommand.h"
#include "core/GUIResourceIDs.h"
#include "core/GUIValue.h"

class CGUISetDataPoolCmd : public CGUICommand
{
public:
    static constexpr Qe_UInt SETDATAPOOL_CMD_CLASS_VERSION = 2;

    CGUISetDataPoolCmd();
    CGUISetDataPoolCmd(const DataPoolResource_t& eDataPoolID, const CGUIValue& kValue, const Qe_UInt& uiX,
                       const Qe_UInt& uiY);
    ~CGUISetDataPoolCmd() override;

    DataPoolResource_t GetDataPoolID() const { return m_eDataPoolID; }
    const CGUIValue& GetValue() const { return m_kValue; }
    Qe_UInt GetX() const { return m_uiX; }
    Qe_UInt GetY() const { return m_uiY; }

    void Do() override;
    // Version 2 carries the value as its type and its text; versions 0 and 1 as a streamed value.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    DataPoolResource_t m_eDataPoolID;
    CGUIValue m_kValue;
    Qe_UInt m_uiX;
    Qe_UInt m_uiY;
};

#endif // GUISETDATAPOOLCMD_H

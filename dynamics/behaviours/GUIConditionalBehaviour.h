// A command behaviour that chooses between two commands when its object is clicked: it reads one
// cell of a data-pool entry, converts it to the type of the configured value and compares the two;
// equal runs the "true" command, anything else the "false" command. The type of the configured
// value alone decides how the two are compared.
#ifndef GUICONDITIONALBEHAVIOUR_H
#define GUICONDITIONALBEHAVIOUR_H

#include "dynamics/behaviours/GUICmdBehaviour.h"
#include "core/GUIResourceIDs.h"
#include "core/GUIValue.h"

class CGUIConditionalBehaviour : public CGUICmdBehaviour
{
public:
    // Data-pool ID 0 (disabled), cell (0, 0), the integer 0, no commands.
    CGUIConditionalBehaviour();
    ~CGUIConditionalBehaviour() override {}

    void SetDataPoolID(const DataPoolResource_t& eDataPoolID) { m_eDataPoolID = eDataPoolID; }
    DataPoolResource_t GetDataPoolID() const { return m_eDataPoolID; }
    void SetIndex(const Qe_UInt& uiX, const Qe_UInt& uiY)
    {
        m_uiX = uiX;
        m_uiY = uiY;
    }
    void GetIndex(Qe_UInt& uiX, Qe_UInt& uiY) const
    {
        uiX = m_uiX;
        uiY = m_uiY;
    }
    void SetValue(const CGUIValue& kValue) { m_kValue = kValue; }
    CGUIValue GetValue() const { return m_kValue; }
    void SetTrueCommand(CGUICommandPtr pkCommand) { m_pkCommandTrue = pkCommand; }
    CGUICommandPtr GetTrueCommand() const { return m_pkCommandTrue; }
    void SetFalseCommand(CGUICommandPtr pkCommand) { m_pkCommandFalse = pkCommand; }
    CGUICommandPtr GetFalseCommand() const { return m_pkCommandFalse; }

    // Only a click evaluates the condition, and only with a data-pool ID set.
    void ExecuteCommand(const BehaviourType_t& eFromBehaviour) override;
    // The same test and the same (shared) commands, so a cloned composite behaviour keeps working.
    CGUIBehaviourDecorator* Clone() const override;

    // "ClassVersion" (up to 2), "DataPoolID", "X", "Y", "PropertyType", "PropertyValue", then the
    // true and the false command, each between its structure tags.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    CGUIConditionalBehaviour(const CGUIConditionalBehaviour& kOther);
    CGUIConditionalBehaviour& operator=(const CGUIConditionalBehaviour&) = delete;

    DataPoolResource_t m_eDataPoolID;
    Qe_UInt m_uiX;
    Qe_UInt m_uiY;
    CGUIValue m_kValue;
    CGUICommandPtr m_pkCommandTrue;
    CGUICommandPtr m_pkCommandFalse;
};

#endif // GUICONDITIONALBEHAVIOUR_H

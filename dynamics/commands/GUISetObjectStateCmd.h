// The set-object-state command: sets, or toggles, the focussable, invisible, grayed-out and disabled
// states of an object found by ID anywhere in the tree (hidden objects included). On a composite the
// states reach every descendant.
#ifndef GUISETOBJECTSTATECMD_H
#define GUISETOBJECTSTATECMD_H

#include "core/GUICommand.h"
#include "core/GUIResourceIDs.h"

class CGUISetObjectStateCmd : public CGUICommand
{
public:
    static constexpr Qe_UInt SETOBJECTSTATE_CMD_CLASS_VERSION = 2;

    CGUISetObjectStateCmd();
    // bToggle false: each state becomes its flag. True: each state whose flag is set is inverted.
    CGUISetObjectStateCmd(ObjectHandle_t eTargetObject, Qe_Bool bToggle, Qe_Bool bFocussable,
                          Qe_Bool bInvisible, Qe_Bool bGrayedOut, Qe_Bool bDisabled);
    ~CGUISetObjectStateCmd() override;

    ObjectHandle_t GetTargetObject() const { return m_eTargetObject; }

    void Do() override;
    // Only version 2.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    ObjectHandle_t m_eTargetObject;
    Qe_Bool m_bToggle;
    Qe_Bool m_bFocussable;
    Qe_Bool m_bInvisible;
    Qe_Bool m_bGrayedOut;
    Qe_Bool m_bDisabled;
};

#endif // GUISETOBJECTSTATECMD_H

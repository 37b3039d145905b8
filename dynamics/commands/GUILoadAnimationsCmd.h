// The load-animations command: reads an animation file into the animation handler. With
// delete-existing set, the animations and chains registered so far are removed first, so what the
// file holds is what remains; a file that cannot be opened leaves them in place.
#ifndef GUILOADANIMATIONSCMD_H
#define GUILOADANIMATIONSCMD_H

#include "core/GUICommand.h"

class CGUILoadAnimationsCmd : public CGUICommand
{
public:
    static const Qe_Char* const XMLTAG_DESTANIMATIONSFILENAME; // "AnimationsFileName"

    // No file, delete-existing set.
    CGUILoadAnimationsCmd();
    CGUILoadAnimationsCmd(const Qe_String& rkFileName, bool bDeleteExistingAnimations);
    ~CGUILoadAnimationsCmd() override {}

    const Qe_String& GetFileName() const { return m_kFileName; }
    bool GetDeleteExistingAnimations() const { return m_bDeleteExistingAnimations; }

    // "ClassVersion" (up to 1), "AnimationsFileName", "DeleteExistingAnimations", then the command
    // base part.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

protected:
    // Removal (when set and the file opens, or when there is no file), then loading. Exceptions of
    // either step are swallowed.
    void Do() override;

private:
    // Whether the animation handler will be able to open the file: the same name rules, one probe.
    static Qe_Bool AnimationFileOpens(const Qe_String& kFileName);

    Qe_String m_kFileName;
    bool m_bDeleteExistingAnimations;
};

#endif // GUILOADANIMATIONSCMD_H

// The test an input field applies to its text when editing ends. The framework has no validator of
// its own: applications derive from this interface and hand an instance to the field, which owns it.
#ifndef GUIVALIDATOR_H
#define GUIVALIDATOR_H

#include "base/Qe_String.h"

class CGUIValidator
{
public:
    virtual ~CGUIValidator() {}
    virtual bool IsValid(const Qe_String& rkText) const = 0;
    // Corrects the string in place.
    virtual void MakeValid(Qe_String& rkText) const = 0;
};

#endif // GUIVALIDATOR_H

// A parser of a general resource: the general resource manager hands it a memory file over the
// resource's bytes, positioned at the start (keyboard layouts are read this way).
#ifndef GUIGENERALRESOURCEINTERPRETER_H
#define GUIGENERALRESOURCEINTERPRETER_H

class Qe_File;

class CGUIGeneralResourceInterpreter
{
public:
    virtual ~CGUIGeneralResourceInterpreter() {}

    // Reads the resource from the file, which is deleted after the call returns (or throws).
    virtual void Interpret(Qe_File* pkFile) = 0;
};

#endif // GUIGENERALRESOURCEINTERPRETER_H

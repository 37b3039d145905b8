// Exceptions of the framework. A failure is logged through the trace before one of these is
// thrown, so they carry little text of their own: Report() gives what they have.
#ifndef GUIEXCEPTION_H
#define GUIEXCEPTION_H

#include "base/Qe_String.h"
#include "base/Qe_Types.h"

class CGUIObject;

// Base of every framework exception; thrown by itself on misuse.
class CGUIException
{
public:
    CGUIException() {}
    virtual ~CGUIException() {}

    virtual Qe_String Report() const;
};

// A malformed or unexpected stream. Readers throw it with an empty path; the code that opened the
// file fills the path in before the report is made.
class CGUIStreamingException : public CGUIException
{
public:
    CGUIStreamingException(const Qe_String& kStreamingFilePath, unsigned uiLineNo,
                           const Qe_String& kExpectedTag, const Qe_String& kActualTag);

    void SetStreamingFilePath(const Qe_String& kStreamingFilePath)
    {
        m_kStreamingFilePath = kStreamingFilePath;
    }
    void SetLineNo(unsigned uiLineNo) { m_uiLineNo = uiLineNo; }

    Qe_String Report() const override;

protected:
    // "Problem encountered while streaming file <path> (Line <n>) \n", then the expected and the
    // read tag where known, followed by a line feed of their own.
    Qe_String ReportCommonMessage() const;

private:
    Qe_String m_kStreamingFilePath;
    Qe_UInt m_uiLineNo;
    Qe_String m_kExpectedTag;
    Qe_String m_kActualTag;
};

// Hands a partly built object up to the code that loads a dialog. The exception never owns the
// object: whoever catches it decides what becomes of it.
class CGUIStreamingControlException : public CGUIStreamingException
{
public:
    CGUIStreamingControlException(const Qe_String& kStreamingFilePath, unsigned uiLineNo,
                                  const Qe_String& kExpectedTag, const Qe_String& kActualTag,
                                  CGUIObject* pkObject);
    // Keeps path, line and tags of the streaming failure; carries no object yet.
    explicit CGUIStreamingControlException(const CGUIStreamingException& kOther);
    ~CGUIStreamingControlException() override { m_pkObject = nullptr; }

    void SetGUIObject(CGUIObject* pkObject) { m_pkObject = pkObject; }
    CGUIObject* GetGUIObject() const { return m_pkObject; }

private:
    CGUIObject* m_pkObject;
};

// A child of the wrong class was offered to a container.
class CGUIIllegalChildException : public CGUIException
{
public:
    CGUIIllegalChildException() {}
};

// Pop or Top on an empty stack.
class CGUIStackUnderflowException : public CGUIException
{
public:
    CGUIStackUnderflowException() {}
};

#endif // GUIEXCEPTION_H

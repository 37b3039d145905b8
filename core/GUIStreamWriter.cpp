/*
 * Keeps a stack of writers in the component registry and routes every object family's
 * serialization to the writer on top of it. The constructor creates the stack on demand and pushes
 * itself, GetInstance returns the top entry, and the destructor pops the writer or, if it sits
 * lower, takes it out while keeping the other writers' order. The typed ID writes all reduce to
 * the subclass's WriteInt. The per-family ToFile helpers go through the active writer, not through
 * the writer they are called on: the object writes itself, or a placeholder is written. After
 * DeleteInstance has freed the stack, destroying a writer only logs an error.
 */
#include "core/GUIStreamWriter.h"

#include "dynamics/animations/GUIAnimation.h"
#include "core/GUIBehaviourDecorator.h"
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "core/GUILayouter.h"
#include "controls/text/GUIText.h"
#include "core/utils/GUITrace.h"
#include "base/Qe_File.h"

namespace
{
// Holds borrowed pointers; the top entry is what GetInstance hands out.
typedef Qe_TArrayStack<CGUIStreamWriter*> WriterStack_t;

// Sends one error line to the registry's trace, with this file as the source and the caller's line
// number as text.
void LogError(const Qe_Char* pcMessage, Qe_Int iLine)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ", pcMessage, "GUIStreamWriter", Qe_String(iLine));
}

// The placeholder an owner writes for a missing object: the family's structure tag, class ID 0 (the
// family's dummy ID) and the closing tag.
void WriteNullPlaceholder(const Qe_Char* pcStructureTag, const Qe_Char* pcClosingTag,
                          const Qe_Char* pcClassIDTag)
{
    // GetInstance throws if no writer exists, so a null object with no active writer fails the
    // same way a real one would.
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(pcStructureTag);
    // Same shape as the opening of a real object written with its class ID, minus the version and
    // attributes: e.g. GUILayouter, LayouterClassID 0, /GUILayouter.
    rkWriter.WriteInt(0, pcClassIDTag);
    rkWriter.WriteCommentTag(pcClosingTag);
}
} // namespace

CGUIStreamWriter::CGUIStreamWriter(FileType_t eFileType, FileEndianess_t eFileEndianess,
                                   FileAlignment_t eFileAlignment)
    : m_pkStreamingFile(nullptr), m_eFileType(eFileType), m_eFileEndianess(eFileEndianess),
      m_eFileAlignment(eFileAlignment)
{
    // Push needs a stack; CreateInstance builds one only the first time, so later writers share
    // it.
    CreateInstance();
    // Pushed last, so the writer becomes active with its fields already set. With writer A
    // constructed and then B, B is active until it is destroyed, and then A is active again.
    CGUIComponentManager::GetInstance().GetStreamWriterStack()->Push(this);
}

CGUIStreamWriter::~CGUIStreamWriter()
{
    WriterStack_t* pkStack = CGUIComponentManager::GetInstance().GetStreamWriterStack();
    // Writers destroyed in the reverse order of construction always take this path.
    if (pkStack != nullptr && !pkStack->IsEmpty() && pkStack->Top() == this)
    {
        pkStack->Pop();
        return;
    }

    LogError("CGUIStreamWriter::~CGUIStreamWriter: Destroyed stream writer that is not on top of the "
             "stack. Will try to find and clean it up inside the stack, nevertheless this is a bug and "
             "should be fixed.\n",
             __LINE__);
    // The stack was already freed by DeleteInstance, so there is nothing to search.
    if (pkStack == nullptr)
    {
        return;
    }

    // Take writers off until this one is found (it is not kept), then put the others back in their
    // old order. A writer that is not on the stack at all leaves it as it was.
    WriterStack_t kKept;
    // Example: stack A,B,C (C on top), destroying B. C is popped into kKept, then B is popped and
    // the loop stops. Pushing C back leaves A,C.
    while (!pkStack->IsEmpty())
    {
        CGUIStreamWriter* pkWriter = pkStack->Pop();
        if (pkWriter == this)
        {
            break;
        }
        kKept.Push(pkWriter);
    }
    while (!kKept.IsEmpty())
    {
        pkStack->Push(kKept.Pop());
    }
}

const Qe_String& CGUIStreamWriter::GetFileSuffix() const
{
    // Returning a reference needs an object that outlives the call, hence the function-local
    // static.
    static const Qe_String kNoSuffix("");
    return kNoSuffix;
}

// A subclass may override any single ID kind to give it its own format; otherwise the ID reaches
// the stream as a plain int.
void CGUIStreamWriter::WriteObjectID(ObjectHandle_t eID, const Qe_Char* pcTag)
{
    WriteInt(eID, pcTag);
}

void CGUIStreamWriter::WriteImageID(ImageResource_t eID, const Qe_Char* pcTag)
{
    WriteInt(eID, pcTag);
}

void CGUIStreamWriter::WriteTextID(TextResource_t eID, const Qe_Char* pcTag)
{
    WriteInt(eID, pcTag);
}

void CGUIStreamWriter::WriteFontID(FontResource_t eID, const Qe_Char* pcTag)
{
    WriteInt(eID, pcTag);
}

void CGUIStreamWriter::WriteSoundID(SoundResource_t eID, const Qe_Char* pcTag)
{
    WriteInt(eID, pcTag);
}

void CGUIStreamWriter::WriteAnimationChainID(AnimationHandle_t eID, const Qe_Char* pcTag)
{
    WriteInt(eID, pcTag);
}

void CGUIStreamWriter::WriteGeneralResourceID(GeneralResource_t eID, const Qe_Char* pcTag)
{
    WriteInt(eID, pcTag);
}

void CGUIStreamWriter::WriteDataPoolID(DataPoolResource_t eID, const Qe_Char* pcTag)
{
    WriteInt(eID, pcTag);
}

void CGUIStreamWriter::WritePropertyID(GlobalProperty_t eID, const Qe_Char* pcTag)
{
    WriteInt(eID, pcTag);
}

void CGUIStreamWriter::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // The registry keeps this pointer until DeleteInstance.
    if (rkRegistry.GetStreamWriterStack() == nullptr)
    {
        rkRegistry.SetStreamWriterStack(new WriterStack_t());
    }
}

void CGUIStreamWriter::DeleteInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // Deleting a null pointer does nothing, so a second DeleteInstance is harmless.
    delete rkRegistry.GetStreamWriterStack();
    rkRegistry.SetStreamWriterStack(nullptr);
}

CGUIStreamWriter& CGUIStreamWriter::GetInstance()
{
    // Guarantees a non-null stack for the IsEmpty check below; as a side effect, asking for a
    // writer leaves an empty stack behind.
    CreateInstance();
    WriterStack_t* pkStack = CGUIComponentManager::GetInstance().GetStreamWriterStack();
    if (pkStack->IsEmpty())
    {
        LogError("CGUIStreamWriter::GetInstance: No writer initialized. At least one writer needs to be "
                 "initialized before requesting the active stream writer.\n",
                 __LINE__);
        // The exception carries no text; the details exist only in the trace line above.
        throw CGUIException();
    }
    return *pkStack->Top();
}

void CGUIStreamWriter::SetStreamingFile(Qe_File* pkStreamingFile)
{
    // Passing null detaches the file and skips the byte-order setup.
    m_pkStreamingFile = pkStreamingFile;
    if (m_pkStreamingFile != nullptr)
    {
        m_pkStreamingFile->SetEndian(m_eFileEndianess == FILE_ENDIANESS_LITTLE ? FS_LITTLEENDIAN
                                                                               : FS_BIGENDIAN);
    }
}

void CGUIStreamWriter::WriteBehaviourToFile(CGUIBehaviourDecorator* pkBehaviour) const
{
    if (pkBehaviour != nullptr)
    {
        // true makes the object emit its structure tag and class ID, so a reader can choose the
        // class to construct.
        pkBehaviour->WriteToStream(true);
    }
    else
    {
        WriteNullPlaceholder("GUIBehaviour", "/GUIBehaviour", "BehaviourClassID");
    }
}

void CGUIStreamWriter::WriteLayouterToFile(CGUILayouter* pkLayouter) const
{
    if (pkLayouter != nullptr)
    {
        pkLayouter->WriteToStream(true);
    }
    else
    {
        WriteNullPlaceholder("GUILayouter", "/GUILayouter", "LayouterClassID");
    }
}

void CGUIStreamWriter::WriteCommandToFile(CGUICommandPtr pkCommand) const
{
    // The command handle is tested through its bool conversion rather than compared with nullptr.
    if (pkCommand)
    {
        pkCommand->WriteToStream(true);
    }
    else
    {
        WriteNullPlaceholder("GUICommand", "/GUICommand", "CommandClassID");
    }
}

void CGUIStreamWriter::WriteAnimationToFile(CGUIAnimation* pkAnimation) const
{
    if (pkAnimation != nullptr)
    {
        pkAnimation->WriteToStream(true);
    }
    else
    {
        WriteNullPlaceholder("GUIAnimation", "/GUIAnimation", "AnimationClassID");
    }
}

void CGUIStreamWriter::WriteTextToFile(CGUIText* pkText) const
{
    if (pkText != nullptr)
    {
        pkText->WriteToStream(true);
    }
    else
    {
        // Texts use TextTypeID as the ID tag, unlike the ClassID tags of the other families.
        WriteNullPlaceholder("GUIText", "/GUIText", "TextTypeID");
    }
}

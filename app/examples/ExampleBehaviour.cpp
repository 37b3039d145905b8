/*
 * Implements the drag behaviour declared alongside. DoDrag takes its object from the decorator
 * base and invalidates the object's area before changing anything, so the place the object leaves
 * is redrawn. It then moves or resizes the object by the drag's delta and invalidates again to
 * cover the new area. The drag action is the only state of its own, and it is streamed between the
 * class header and footer that the base writes.
 */
#include "app/examples/ExampleBehaviour.h"

#include "core/GUIObject.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

Qe_Bool ExampleBehaviour::ms_bInitialized = false;

namespace
{
// This is the version WriteToStream writes. ReadFromStream reads the same single field whatever
// version the header reports.
const Qe_UInt cuiClassVersion = 2;
const Qe_UInt cuiMinClassVersion = 1;
} // namespace

ExampleBehaviour::ExampleBehaviour(DragAction eDragAction, CGUIObject* pkObject)
    : CGUIBehaviourDecorator(pkObject), m_eDragAction(eDragAction)
{
    SetXMLTag("ExampleBehaviour");
}

ExampleBehaviour::~ExampleBehaviour() {}

CGUIBehaviourDecorator* ExampleBehaviour::Create()
{
    return new ExampleBehaviour(DA_MOVE, nullptr);
}

Qe_Bool ExampleBehaviour::DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value&, const Qe_Value&)
{
    CGUIObject* pkObject = GetAssociatedObject();
    if (pkObject == nullptr)
    {
        return false;
    }
    // Invalidating before the change marks the area the object leaves; the second call after the
    // switch marks the area it takes.
    pkObject->InvalidateArea();
    switch (m_eDragAction)
    {
        case DA_MOVE:
            pkObject->SetRelXPos(pkObject->GetRelXPos() + vDeltaX);
            pkObject->SetRelYPos(pkObject->GetRelYPos() + vDeltaY);
            break;
        case DA_SIZE:
        {
            const Qe_Value vWidth = pkObject->GetWidth() + vDeltaX;
            const Qe_Value vHeight = pkObject->GetHeight() + vDeltaY;
            // Each axis is checked on its own. For example, a width of 10 dragged by -12 would
            // become -2, so the width stays 10 while the height can still change.
            if (vWidth > 0.0f)
            {
                pkObject->SetWidth(vWidth);
            }
            if (vHeight > 0.0f)
            {
                pkObject->SetHeight(vHeight);
            }
            break;
        }
        default:
            return false;
    }
    pkObject->InvalidateArea();
    return true;
}

void ExampleBehaviour::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, cuiMinClassVersion);
    // The stored integer is cast without any range check; a value that matches no action makes
    // DoDrag return false.
    m_eDragAction = static_cast<DragAction>(CGUIStreamReader::GetInstance().ReadInt("DragAction"));
}

void ExampleBehaviour::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BHV_EXAMPLE_UID, cuiClassVersion);
    CGUIStreamWriter::GetInstance().WriteInt(static_cast<Qe_Int>(m_eDragAction), "DragAction");
    WriteStreamingFooter(bWriteClassID);
}

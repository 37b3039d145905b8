/*
 * Implements the centring layouter. DoLayout places its object at half of the parent's free space
 * on each enabled axis and leaves any disabled axis as it is. The two flags are the layouter's
 * only state, streamed as two booleans after the class header.
 */
#include "app/examples/ExampleLayouter.h"

#include "core/GUICompositeObject.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

Qe_Bool ExampleLayouter::ms_bInitialized = false;

namespace
{
const Qe_UInt cuiClassVersion = 2;
const Qe_UInt cuiMinClassVersion = 1;
} // namespace

ExampleLayouter::ExampleLayouter(Qe_Bool bHorizontal, Qe_Bool bVertical, CGUIObject* pkObject)
    : CGUILayouter(pkObject), m_bHorizontal(bHorizontal), m_bVertical(bVertical)
{
    SetXMLTag("ExampleLayouter");
}

ExampleLayouter::~ExampleLayouter() {}

CGUILayouter* ExampleLayouter::Create()
{
    return new ExampleLayouter(false, false, nullptr);
}

void ExampleLayouter::DoLayout(eMovedEdges_t)
{
    CGUIObject* pkObject = GetAssociatedObject();
    if (pkObject == nullptr || pkObject->GetParent() == nullptr)
    {
        return;
    }
    const CGUICompositeObject* pkParent = pkObject->GetParent();
    if (m_bHorizontal)
    {
        // Example: in a parent 200 wide, an object 50 wide gets x = (200 - 50) * 0.5 = 75. An
        // object wider than its parent gets a negative x and overhangs both sides equally.
        pkObject->SetRelXPos((pkParent->GetWidth() - pkObject->GetWidth()) * 0.5f);
    }
    if (m_bVertical)
    {
        pkObject->SetRelYPos((pkParent->GetHeight() - pkObject->GetHeight()) * 0.5f);
    }
}

void ExampleLayouter::ReadFromStream()
{
    // Versions 1 and 2 are read the same way: both flags, in order.
    ReadStreamingHeader(cuiClassVersion, cuiMinClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_bHorizontal = rkReader.ReadBool("CenterHorizontal");
    m_bVertical = rkReader.ReadBool("CenterVertical");
}

void ExampleLayouter::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LYT_EXAMPLE_UID, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteBool(m_bHorizontal, "CenterHorizontal");
    rkWriter.WriteBool(m_bVertical, "CenterVertical");
    WriteStreamingFooter(bWriteClassID);
}

/*
 * Implements the stacking composite's constructors, its stacking call and its stream format. Each
 * constructor sets the XML tag, and RepositionChildren passes this object with the border, gap and
 * base point to CGUILayoutHelper::RepositionChildren. WriteToStream writes the composite's data
 * first and then the three settings between comment tags. ReadFromStream accepts that order for
 * version 2 and later, and the settings-first order of versions below 2, then stacks again once
 * the children are read.
 */
#include "controls/containers/GUIRepositionCompositeObject.h"

#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

namespace
{

const Qe_Int ciRepositionClassID = -3; // GUI_REPOSITION_COMPOSITE_OBJECT
const Qe_UInt cuiRepositionClassVersion = 3;
const Qe_UInt cuiRepositionMinClassVersion = 0;

} // namespace

const Qe_Char* const CGUIRepositionCompositeObject::XMLTAG_GUIREPOSITIONCOMPOSITEOBJECT =
    "GUIRepositionCompositeObject";

// The base part is default-built, and the invalid base point means a stack call moves nothing
// until a real base point is set or read.
CGUIRepositionCompositeObject::CGUIRepositionCompositeObject()
    : m_eBasePoint(CGUILayoutHelper::REPOSITION_ALIGN_INVALID), m_vGap(0.0f), m_vBorder(0.0f)
{
    SetXMLTag(XMLTAG_GUIREPOSITIONCOMPOSITEOBJECT);
}

CGUIRepositionCompositeObject::CGUIRepositionCompositeObject(
    CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
    const Qe_Value& vHeight, const CGUILayoutHelper::RepositionAlignment_t& eBasePoint, const Qe_Value& vGap,
    const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), m_eBasePoint(eBasePoint), m_vGap(vGap),
      m_vBorder(0.0f)
{
    SetXMLTag(XMLTAG_GUIREPOSITIONCOMPOSITEOBJECT);
}

CGUIRepositionCompositeObject::CGUIRepositionCompositeObject(
    CGUICompositeObject* pkParent, const CGUIRect& kRect, const CGUILayoutHelper::RepositionAlignment_t& eBasePoint,
    const Qe_Value& vGap, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID), m_eBasePoint(eBasePoint), m_vGap(vGap), m_vBorder(0.0f)
{
    SetXMLTag(XMLTAG_GUIREPOSITIONCOMPOSITEOBJECT);
}

CGUIRepositionCompositeObject::~CGUIRepositionCompositeObject() = default;

void CGUIRepositionCompositeObject::RepositionChildren()
{
    // Border, gap and base point are read at call time, so values stored by the setters take
    // effect only when this runs.
    CGUILayoutHelper::RepositionChildren(this, m_vBorder, m_vGap, m_eBasePoint, true, true);
}

void CGUIRepositionCompositeObject::ReadFromStream()
{
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiRepositionClassVersion, cuiRepositionMinClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Reads the three settings in the order WriteToStream writes them; both version branches below
    // use this one order.
    const auto ReadValues = [&]() {
        // Stored as read: a base point outside the four stacks nothing.
        m_eBasePoint = static_cast<CGUILayoutHelper::RepositionAlignment_t>(rkReader.ReadInt("BasePoint"));
        m_vGap = rkReader.ReadGeometry("GapBetweenChildren");
        m_vBorder = rkReader.ReadGeometry("BorderSpace");
    };
    // Versions 0 and 1 put the settings before the composite's data. From version 2 they follow
    // it, and version 3 also wraps them in opening and closing comment tags, which are consumed
    // around them.
    if (uiVersion < 2)
    {
        ReadValues();
        CGUICompositeObject::ReadFromStream();
    }
    else
    {
        CGUICompositeObject::ReadFromStream();
        if (uiVersion >= 3)
        {
            rkReader.DeleteCommentTag(XMLTAG_GUIREPOSITIONCOMPOSITEOBJECT);
        }
        ReadValues();
        if (uiVersion >= 3)
        {
            rkReader.DeleteCommentTag(Qe_String("/") + XMLTAG_GUIREPOSITIONCOMPOSITEOBJECT);
        }
    }
    // Stacking after the read applies the stored settings to the children that the composite's
    // read has just brought in.
    RepositionChildren();
}

void CGUIRepositionCompositeObject::WriteToStream(Qe_Bool bWriteClassID)
{
    // The header always carries the current version 3, so a stream written here is read back
    // through the tagged branch.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciRepositionClassID, cuiRepositionClassVersion);
    // False keeps the base from writing a class ID of its own after the header above.
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(XMLTAG_GUIREPOSITIONCOMPOSITEOBJECT);
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eBasePoint), "BasePoint");
    rkWriter.WriteFloat(m_vGap, "GapBetweenChildren");
    rkWriter.WriteFloat(m_vBorder, "BorderSpace");
    rkWriter.WriteCommentTag(Qe_String("/") + XMLTAG_GUIREPOSITIONCOMPOSITEOBJECT);
    WriteStreamingFooter(bWriteClassID);
}

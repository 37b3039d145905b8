/*
 * Sizes and places an object at fractions of its parent. DoLayout multiplies each non-negative
 * fraction by the parent's width or height and sets the matching coordinate, then invalidates the
 * object's area once. The fractions come from the constructor, SetLayoutParameters or the stream,
 * which goes through SetLayoutParameters.
 */
#include "dynamics/layouters/GUILayouterPercentage.h"

#include "core/GUICompositeObject.h"
#include "streaming/GUIFactory.h"
#include "core/GUIObject.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

#include <cmath>

// Runs no layout; the object keeps its geometry until the first DoLayout.
CGUILayouterPercentage::CGUILayouterPercentage(CGUIObject* pkObject, Qe_Value vXPosPercentage,
                                               Qe_Value vYPosPercentage, Qe_Value vWidthPercentage,
                                               Qe_Value vHeightPercentage)
    : CGUILayouter(nullptr), m_vXPosPercentage(vXPosPercentage), m_vYPosPercentage(vYPosPercentage),
      m_vWidthPercentage(vWidthPercentage), m_vHeightPercentage(vHeightPercentage)
{
    SetAssociatedObject(pkObject);
    SetXMLTag("GUILayouterPercentage");
}

void CGUILayouterPercentage::SetLayoutParameters(const Qe_Value& vXPosPercentage, const Qe_Value& vYPosPercentage,
                                                 const Qe_Value& vWidthPercentage,
                                                 const Qe_Value& vHeightPercentage)
{
    // The four values are rejected together: one non-finite value keeps all four old fractions, so
    // a call never half-applies.
    if (!std::isfinite(vXPosPercentage) || !std::isfinite(vYPosPercentage) || !std::isfinite(vWidthPercentage) || !std::isfinite(vHeightPercentage))
    {
        return;
    }
    m_vXPosPercentage = vXPosPercentage;
    m_vYPosPercentage = vYPosPercentage;
    m_vWidthPercentage = vWidthPercentage;
    m_vHeightPercentage = vHeightPercentage;
}

Qe_Bool CGUILayouterPercentage::IsDependentOnParentSize()
{
    return true;
}

void CGUILayouterPercentage::DoLayout(eMovedEdges_t)
{
    if (m_pkObject == nullptr || m_pkObject->GetParent() == nullptr)
    {
        return;
    }
    const CGUICompositeObject* pkParent = m_pkObject->GetParent();
    // Example: a parent 400 by 300 with fractions 0.25, -1, 0.5 and 0.1 gives x 100, y unchanged,
    // width 200 and height 30.
    if (m_vXPosPercentage >= 0.0f)
    {
        m_pkObject->SetRelXPos(m_vXPosPercentage * pkParent->GetWidth());
    }
    if (m_vYPosPercentage >= 0.0f)
    {
        m_pkObject->SetRelYPos(m_vYPosPercentage * pkParent->GetHeight());
    }
    if (m_vWidthPercentage >= 0.0f)
    {
        m_pkObject->SetWidth(m_vWidthPercentage * pkParent->GetWidth());
    }
    if (m_vHeightPercentage >= 0.0f)
    {
        m_pkObject->SetHeight(m_vHeightPercentage * pkParent->GetHeight());
    }
    // Called once, after all four setters, so it covers the final geometry.
    m_pkObject->InvalidateArea();
}

void CGUILayouterPercentage::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(LAYOUTER_PERCENTAGE_CLASS_VERSION, 0);
    const Qe_Value vX = rkReader.ReadFloat("XPercentage");
    const Qe_Value vY = rkReader.ReadFloat("YPercentage");
    const Qe_Value vWidth = rkReader.ReadFloat("WidthPercentage");
    const Qe_Value vHeight = rkReader.ReadFloat("HeightPercentage");
    // If any read value is not finite, all four fractions keep their previous values.
    SetLayoutParameters(vX, vY, vWidth, vHeight);
}

void CGUILayouterPercentage::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LAYOUTER_PERCENTAGE,
                         LAYOUTER_PERCENTAGE_CLASS_VERSION);
    rkWriter.WriteFloat(m_vXPosPercentage, "XPercentage");
    rkWriter.WriteFloat(m_vYPosPercentage, "YPercentage");
    rkWriter.WriteFloat(m_vWidthPercentage, "WidthPercentage");
    rkWriter.WriteFloat(m_vHeightPercentage, "HeightPercentage");
    WriteStreamingFooter(bWriteClassID);
}

// A control that draws one geometric primitive filling its rectangle: a diagonal, vertical or
// horizontal line, an ellipse, a rectangle, an arc or a ring, optionally filled. Its two colours live
// in colour slots, each a fixed ARGB value or a binding to a global colour property.
//
// Fills cover the whole object; outlines are moved inwards by half of (thickness - 1) so that a stroke
// of the given width ends at the object's edge. The four line shapes use the fill colour, never the
// border colour. A change of a bound global colour takes effect at the next redraw without causing one.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUIGEOMETRYOBJECT_H
#define GUIGEOMETRYOBJECT_H

#include "core/GUIColorPropertyObserver.h"
#include "core/GUIObject.h"

class CGUIGeometryObject : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    // Colour slots.
    static constexpr Qe_UInt INDEX_BORDERCOLOR = 0;
    static constexpr Qe_UInt INDEX_COLOR = 1;

    enum PrimitiveShape_t : Qe_Int
    {
        // Top-left to bottom-right.
        PS_LINE1 = 0,
        // Bottom-left to top-right.
        PS_LINE2 = 1,
        PS_VERTICAL_LINE = 2,
        PS_HORIZONTAL_LINE = 3,
        PS_ELLIPSE = 4,
        PS_RECTANGLE = 5,
        PS_ARC = 6,
        PS_RING = 7
    };

    // Used by the standard factory: an unfilled rectangle of thickness 1, both colours opaque black.
    CGUIGeometryObject();
    // Border colour opaque black.
    CGUIGeometryObject(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                       const Qe_Value& vHeight, const Qe_UInt& uiColor, const PrimitiveShape_t& eShape,
                       const Qe_Value& vThickness, const Qe_Bool& bFilled, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIGeometryObject(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                       const Qe_Value& vHeight, const Qe_UInt& uiColor, const Qe_UInt& uiBorderColor,
                       const PrimitiveShape_t& eShape, const Qe_Value& vThickness, const Qe_Bool& bFilled,
                       const ObjectHandle_t& eID = NO_HANDLE);
    // Copies take every drawing attribute and both colour slots (a bound slot stays bound).
    CGUIGeometryObject(const CGUIGeometryObject& kOther);
    CGUIGeometryObject& operator=(const CGUIGeometryObject& kOther);
    ~CGUIGeometryObject() override;

    // Class ID -11, class version 5 (versions 0 to 5 are read).
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    Qe_Bool DoDraw() override;
    Qe_Bool IsHighlightable() const override { return false; }

    // Set the slot and invalidate, also when nothing changed.
    void SetColor(const Qe_UInt& uiColor);
    void SetColor(const GlobalProperty_t& eColorProperty);
    void SetBorderColor(const Qe_UInt& uiColor);
    void SetBorderColor(const GlobalProperty_t& eColorProperty);
    // The slots' current ARGB values.
    Qe_UInt GetColor() const { return GetColorValue(INDEX_COLOR); }
    Qe_UInt GetBorderColor() const { return GetColorValue(INDEX_BORDERCOLOR); }

    // Store and invalidate only on a change.
    void SetShape(const PrimitiveShape_t& eShape);
    void SetThickness(const Qe_Value& vThickness);
    void SetFilled(const Qe_Bool& bFilled);
    void SetStartAngle(const Qe_Value& vAngle);
    void SetEndAngle(const Qe_Value& vAngle);
    void SetRotationAngle(const Qe_Value& vAngle);
    void SetRingWidth(const Qe_Value& vRingWidth);

    PrimitiveShape_t GetShape() const { return m_eShape; }
    Qe_Value GetThickness() const { return m_vThickness; }
    Qe_Bool GetFilled() const { return m_bFilled; }
    Qe_Value GetStartAngle() const { return m_vStartAngle; }
    Qe_Value GetEndAngle() const { return m_vEndAngle; }
    Qe_Value GetRotationAngle() const { return m_vRotationAngle; }
    Qe_Value GetRingWidth() const { return m_vRingWidth; }

    static const Qe_Char* const XMLTAG_GUIGEOMETRYOBJECT;

private:
    // Not focussable, the XML tag, the two colour slots (border opaque black, colour opaque white),
    // the dimension adjustment.
    void Init();
    void CopyAttributes(const CGUIGeometryObject& kSource);
    void UpdateDimensionAdjustment() { m_vDimensionAdjustment = (m_vThickness - 1.0f) * 0.5f; }

    PrimitiveShape_t m_eShape;
    Qe_Value m_vThickness;
    Qe_Bool m_bFilled;
    Qe_Value m_vStartAngle;
    Qe_Value m_vEndAngle;
    Qe_Value m_vRotationAngle;
    Qe_Value m_vRingWidth;
    // How far outlines move inwards: (thickness - 1) * 0.5.
    Qe_Value m_vDimensionAdjustment;
};

#endif // GUIGEOMETRYOBJECT_H

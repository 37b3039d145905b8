// Geometry value types: a point, an axis-aligned rectangle with a validity flag, and the border
// widths of a nine-patch image. Coordinates are Qe_Value screen pixels.
#ifndef GUIRECT_H
#define GUIRECT_H

#include "base/Qe_Types.h"

class CGUIPoint
{
public:
    CGUIPoint() : m_vX(0), m_vY(0) {}
    CGUIPoint(Qe_Value vX, Qe_Value vY) : m_vX(vX), m_vY(vY) {}

    // Negates this point in place and returns it (it does not make a negated copy).
    CGUIPoint& operator-()
    {
        m_vX = -m_vX;
        m_vY = -m_vY;
        return *this;
    }

    // "X" and "Y" through the active stream reader or writer.
    void ReadFromStream();
    void WriteToStream();

    Qe_Value m_vX;
    Qe_Value m_vY;
};

// A rectangle from (x1, y1) inclusive to (x2, y2) exclusive. The flag tells whether it is non-empty
// (x1 < x2 and y1 < y2). Operations that set all four coordinates recompute the flag; the
// single-edge setters, Move, MoveTo and Union leave it alone, so after such edits it may disagree
// with the coordinates until the next Normalise or full assignment.
class CGUIRect
{
public:
    enum ExpandDirection_t
    {
        EXPAND_HORIZONTAL = 0,
        EXPAND_VERTICAL = 1,
        EXPAND_ALL = 2
    };

    // All zero and invalid.
    CGUIRect();
    CGUIRect(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2);
    CGUIRect(const CGUIPoint& kLeftUpperPt, const CGUIPoint& kRightLowerPt);
    CGUIRect(const CGUIPoint& kOriginPt, Qe_Value vWidth, Qe_Value vHeight);

    CGUIRect& Assign(Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2);
    CGUIRect& Assign(const CGUIPoint& kOriginPt, Qe_Value vWidth, Qe_Value vHeight);

    Qe_Value GetX1() const { return m_vX1; }
    Qe_Value GetY1() const { return m_vY1; }
    Qe_Value GetX2() const { return m_vX2; }
    Qe_Value GetY2() const { return m_vY2; }
    // Negative when the corners are swapped.
    Qe_Value GetWidth() const { return m_vX2 - m_vX1; }
    Qe_Value GetHeight() const { return m_vY2 - m_vY1; }
    CGUIPoint GetTopLeft() const { return CGUIPoint(m_vX1, m_vY1); }
    CGUIPoint GetCenter() const;
    // The same size at (0, 0), flag recomputed.
    CGUIRect GetOriginRect() const;

    void SetX1(Qe_Value vX1) { m_vX1 = vX1; }
    void SetY1(Qe_Value vY1) { m_vY1 = vY1; }
    void SetX2(Qe_Value vX2) { m_vX2 = vX2; }
    void SetY2(Qe_Value vY2) { m_vY2 = vY2; }
    void SetWidth(Qe_Value vWidth) { m_vX2 = m_vX1 + vWidth; }
    void SetHeight(Qe_Value vHeight) { m_vY2 = m_vY1 + vHeight; }

    Qe_Bool IsComprehensive() const { return m_bComprehensive; }
    void SetComprehensive(const Qe_Bool& bComprehensive) { m_bComprehensive = bComprehensive; }
    // Computed from the coordinates; the flag is not consulted.
    Qe_Bool IsNormalised() const { return m_vX1 < m_vX2 && m_vY1 < m_vY2; }

    // Valid and x1 <= x < x2 and y1 <= y < y2.
    Qe_Bool IsInside(Qe_Value vX, Qe_Value vY) const;
    // Both valid and sharing area; rectangles that only touch do not overlap.
    Qe_Bool Overlaps(const CGUIRect& kRect) const;

    // Grows to the bounding box of both. An invalid kRect is ignored; an invalid rectangle becomes
    // a copy of kRect.
    CGUIRect& Union(const CGUIRect& kRect);
    // Shrinks to the common area. An invalid rectangle stays as it is; an invalid kRect or an empty
    // result clears the flag. Never sets the flag.
    CGUIRect& InterSect(const CGUIRect& kRect);
    // Moves the chosen edges outwards by vDelta (inwards for a negative value). Shrinking to nothing
    // clears the flag; growing never sets it.
    CGUIRect& Expand(Qe_Value vDelta, ExpandDirection_t eDirection);
    CGUIRect& Move(const CGUIPoint& kOffsetPt);
    CGUIRect& Move(Qe_Value vDeltaX, Qe_Value vDeltaY);
    // Puts the top-left corner at (vAbsX, vAbsY), keeping width and height.
    CGUIRect& MoveTo(Qe_Value vAbsX, Qe_Value vAbsY);
    // Orders swapped corners of a valid rectangle and recomputes the flag. An invalid rectangle is
    // left as it is, swapped corners included.
    void Normalise();

    // "ClassVersion" 1, then "X", "Y", "Width", "Height". The flag is not streamed; reading
    // recomputes it. A newer class version is refused with CGUIStreamingException and leaves the
    // rectangle unchanged.
    void ReadFromStream();
    void WriteToStream();

private:
    Qe_Bool m_bComprehensive;
    Qe_Value m_vX1;
    Qe_Value m_vY1;
    Qe_Value m_vX2;
    Qe_Value m_vY2;
};

// Border widths, in pixels of the source image, that a nine-patch blit does not stretch.
class CGUINinePatch
{
public:
    CGUINinePatch() : m_uiTopBorder(0), m_uiBottomBorder(0), m_uiLeftBorder(0), m_uiRightBorder(0) {}
    CGUINinePatch(const Qe_UInt& uiTop, const Qe_UInt& uiBottom, const Qe_UInt& uiLeft,
                  const Qe_UInt& uiRight)
        : m_uiTopBorder(uiTop), m_uiBottomBorder(uiBottom), m_uiLeftBorder(uiLeft), m_uiRightBorder(uiRight)
    {
    }

    void Assign(const Qe_UInt& uiTop, const Qe_UInt& uiBottom, const Qe_UInt& uiLeft, const Qe_UInt& uiRight)
    {
        m_uiTopBorder = uiTop;
        m_uiBottomBorder = uiBottom;
        m_uiLeftBorder = uiLeft;
        m_uiRightBorder = uiRight;
    }
    void Assign(const CGUINinePatch& kOther) { *this = kOther; }

    Qe_UInt GetTop() const { return m_uiTopBorder; }
    Qe_UInt GetBottom() const { return m_uiBottomBorder; }
    Qe_UInt GetLeft() const { return m_uiLeftBorder; }
    Qe_UInt GetRight() const { return m_uiRightBorder; }

    // The group "NinePatchBorders" holding "Top", "Bottom", "Left" and "Right".
    void ReadFromStream();
    void WriteToStream();

private:
    Qe_UInt m_uiTopBorder;
    Qe_UInt m_uiBottomBorder;
    Qe_UInt m_uiLeftBorder;
    Qe_UInt m_uiRightBorder;
};

#endif // GUIRECT_H

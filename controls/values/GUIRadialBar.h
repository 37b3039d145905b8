// Shows the value of its range as the filled part of a circular arc or ring: the whole arc between
// the start and the end angle in the unfilled colour, the part that stands for the value in the
// filled colour. Angles are degrees counter-clockwise from 3 o'clock, as the graphics wrapper's arcs
// count them; the arc runs from the smaller to the larger of the two angles.
//
// The common base of the radial progress bar (a display stepped by Increase and Decrease) and the
// radial slider (a touch anywhere turns into a value by its angle around the centre, and a knob image
// sits at the end of the filled part). The radial bar itself has no class ID.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUIRADIALBAR_H
#define GUIRADIALBAR_H

#include "controls/values/GUIAbstractBar.h"
#include "core/GUIColorPropertyObserver.h"
#include "core/GUIRect.h"
#include "core/GUIResourceIDs.h"

#include <cmath>

class CGUIRadialBar : public CGUIAbstractBar, public CGUIColorPropertyObserver
{
public:
    static constexpr Qe_UInt INDEX_UNFILLEDCOLOR = 0;
    static constexpr Qe_UInt INDEX_FILLEDCOLOR = 1;
    static constexpr Qe_UInt RADIAL_BAR_CLASS_VERSION = 1;

    CGUIRadialBar();
    CGUIRadialBar(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                  const Qe_Value& vHeight, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIRadialBar(const CGUIRadialBar& kOther);
    CGUIRadialBar& operator=(const CGUIRadialBar& kOther);
    ~CGUIRadialBar() override;

    Qe_UInt GetUnfilledColor() const { return GetColorValue(INDEX_UNFILLEDCOLOR); }
    Qe_UInt GetFilledColor() const { return GetColorValue(INDEX_FILLEDCOLOR); }
    void SetUnfilledColor(const Qe_UInt& uiColor) { SetColorProperty(INDEX_UNFILLEDCOLOR, uiColor); }
    void SetUnfilledColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_UNFILLEDCOLOR, eProperty); }
    void SetFilledColor(const Qe_UInt& uiColor) { SetColorProperty(INDEX_FILLEDCOLOR, uiColor); }
    void SetFilledColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_FILLEDCOLOR, eProperty); }

    // Stored only: it neither streams nor changes the drawing.
    Qe_Bool IsCenterFilled() const { return m_bCenterFilled; }
    void SetCenterFilled(const Qe_Bool& bCenterFilled) { m_bCenterFilled = bCenterFilled; }
    Qe_Bool IsUseArcs() const { return m_bUseArcs; }
    void SetUseArcs(const Qe_Bool& bUseArcs) { m_bUseArcs = bUseArcs; }
    Qe_Value GetBarWidth() const { return m_vBarWidth; }
    void SetBarWidth(const Qe_Value& vBarWidth)
    {
        if (!std::isfinite(vBarWidth))
        {
            return;
        }
        m_vBarWidth = vBarWidth;
    }
    // The angle setters keep the total angle up to date; none of them invalidates.
    Qe_Value GetStartAngle() const { return m_vStartAngle; }
    void SetStartAngle(const Qe_Value& vAngle);
    Qe_Value GetEndAngle() const { return m_vEndAngle; }
    void SetEndAngle(const Qe_Value& vAngle);
    Qe_Value GetTotalAngle() const { return m_vTotalAngle; }

    Qe_Bool DoDraw() override;
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    virtual void DrawUnfilled();
    virtual void DrawFilled();

protected:
    // The angles (smaller, larger are sorted by the primitives) of the filled part.
    void FilledAngles(Qe_Value& rvFrom, Qe_Value& rvTo) const;
    // An arc or a ring over the control's drawn rectangle, as m_bUseArcs says.
    void DrawSection(const Qe_Value& vFrom, const Qe_Value& vTo) const;

    Qe_Bool m_bUseArcs;
    Qe_Bool m_bCenterFilled;
    Qe_Value m_vBarWidth;
    Qe_Value m_vStartAngle;
    Qe_Value m_vEndAngle;
    Qe_Value m_vTotalAngle;

private:
    void Init();
    void CopyRadialAttributes(const CGUIRadialBar& kOther);
    void UpdateTotalAngle();
};

#endif // GUIRADIALBAR_H

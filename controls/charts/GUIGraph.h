// A graph of up to ten functions y = f(x) that the application supplies, drawn on a coordinate cross
// through the control's centre (shifted by a pan offset), with linear or logarithmic axes, numeric
// labels, tick marks and optional helper lines. Each function is sampled along the visible width every
// few pixels and the samples are joined by straight lines. When interactive, dragging moves the origin
// and a double click brings it back to the centre.
//
// The graph never owns its functions: the application keeps them alive while they are attached.
// Colours live in slots: axes, ticks and labels in slot 0, helper lines in slot 1, and function i in
// slot 10 + i (a function without a colour of its own draws with the value 0, fully transparent).
//
// Main thread only; the functions are called from the drawing pass.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUIGRAPH_H
#define GUIGRAPH_H

#include "core/GUIColorPropertyObserver.h"
#include "core/GUICommonEnums.h"
#include "core/GUIObject.h"
#include "base/Qe_TArray.h"

#include <cmath>

// The application's function.
class CGUIGraphFunction
{
public:
    virtual Qe_Value Evaluate(const Qe_Value& vX) = 0;
    virtual ~CGUIGraphFunction() {}
};

class CGUIGraph : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    static constexpr Qe_UInt INDEX_AXISCOLOR = 0;
    static constexpr Qe_UInt INDEX_HELPERCOLOR = 1;
    static constexpr Qe_UInt INDEX_LINECOLOR = 10;
    static constexpr Qe_UInt MAX_NUMBER_OF_FUNCTIONS = 10;
    static constexpr Qe_UByte MAX_NUMBER_OF_DECIMALS = 7;

    // Used by the standard factory.
    CGUIGraph();
    CGUIGraph(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
              const Qe_Value& vHeight, const ObjectHandle_t& eID = NO_HANDLE);
    // Copies share the functions and take every setting and line colour; assignment leaves the base
    // object's attributes alone.
    CGUIGraph(const CGUIGraph& kOther);
    CGUIGraph& operator=(const CGUIGraph& kOther);
    ~CGUIGraph() override;

    // Class ID -66, class version 1 (versions 0 and 1 are read). No function is streamed.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // Attaches a function to slot 0 to 9 (null detaches); an index of 10 or more is refused.
    void SetFunction(const Qe_UInt& uiIndex, CGUIGraphFunction* pkFunction);
    CGUIGraphFunction* GetFunction(const Qe_UInt& uiIndex) const;

    void SetAxisStyle(const CGUICommonEnums::AxisStyle_t& eStyleX,
                      const CGUICommonEnums::AxisStyle_t& eStyleY);
    void GetAxisStyle(CGUICommonEnums::AxisStyle_t& reStyleX, CGUICommonEnums::AxisStyle_t& reStyleY) const;
    // Function units per pixel. An axis whose value is unchanged or not above 0 keeps its scaling;
    // otherwise its offset is scaled by old / new, so the point at the pan position stays.
    void SetScaling(const Qe_Value& vScalingX, const Qe_Value& vScalingY);
    void GetScaling(Qe_Value& rvScalingX, Qe_Value& rvScalingY) const;
    void SetOffset(const Qe_Value& vOffsetX, const Qe_Value& vOffsetY);
    void GetOffset(Qe_Value& rvOffsetX, Qe_Value& rvOffsetY) const;
    // Pixels between labels; a spacing of 0 is refused for its axis (the previous one is kept).
    void SetLabelSpacing(const Qe_UInt& uiSpacingX, const Qe_UInt& uiSpacingY);
    void GetLabelSpacing(Qe_UInt& ruiSpacingX, Qe_UInt& ruiSpacingY) const;
    void SetLogBase(const Qe_UInt& uiBaseX, const Qe_UInt& uiBaseY);
    void GetLogBase(Qe_UInt& ruiBaseX, Qe_UInt& ruiBaseY) const;
    // Pixels between samples; 0 is refused (the previous spacing is kept).
    void SetValueSpacing(const Qe_UInt& uiSpacing);
    Qe_UInt GetValueSpacing() const { return m_uiValueSpacingX; }
    void SetFontID(const FontResource_t& eFont);
    FontResource_t GetFontID() const { return m_eFontID; }

    void SetAxisColor(const Qe_UInt& uiColor);
    void SetAxisColor(const GlobalProperty_t& eProperty);
    Qe_UInt GetAxisColor() const { return GetColorValue(INDEX_AXISCOLOR); }
    void SetHelperLinesColor(const Qe_UInt& uiColor);
    void SetHelperLinesColor(const GlobalProperty_t& eProperty);
    Qe_UInt GetHelperLinesColor() const { return GetColorValue(INDEX_HELPERCOLOR); }
    // Below the count the slot is set; beyond it the missing slots are made opaque black and the
    // count becomes index + 1. An index of 10 or more is refused.
    void SetLineColor(const Qe_UInt& uiIndex, const Qe_UInt& uiColor);
    void SetLineColor(const Qe_UInt& uiIndex, const GlobalProperty_t& eProperty);
    Qe_UInt GetLineColor(const Qe_UInt& uiIndex) const { return GetColorValue(INDEX_LINECOLOR + uiIndex); }
    Qe_UInt GetNumberLineColors() const { return m_uiNumberLineColors; }

    void SetAxisLineWidth(const Qe_Value& vWidth)
    {
        if (!std::isfinite(vWidth))
        {
            return;
        }
        m_vAxisLineWidth = vWidth;
    }
    Qe_Value GetAxisLineWidth() const { return m_vAxisLineWidth; }
    void SetLineWidth(const Qe_Value& vWidth);
    Qe_Value GetLineWidth() const { return m_vDrawLineWidth; }
    void SetHelperLines(const CGUICommonEnums::AxisAlignment_t& eHelperLines);
    CGUICommonEnums::AxisAlignment_t GetHelperLines() const { return m_eHelpLines; }
    void SetHelperLineWidth(const Qe_Value& vWidth);
    Qe_Value GetHelperLineWidth() const { return m_vHelpLineWidth; }
    void SetInteractive(const Qe_Bool& bInteractive) { m_bInteractive = bInteractive; }
    Qe_Bool GetInteractive() const { return m_bInteractive; }

    // Label formats, as the decimals computation leaves them.
    Qe_Bool GetFloatForX() const { return m_bFloatForX; }
    Qe_UByte GetDecimalsX() const { return m_ubDecimalsX; }
    Qe_Bool GetFloatForY() const { return m_bFloatForY; }
    Qe_UByte GetDecimalsY() const { return m_ubDecimalsY; }

    // When interactive: the drag moves the origin, a double click centres it; both consumed.
    Qe_Bool DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                   const Qe_Value& vAbsY) override;
    Qe_Bool DoDoubleClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool IsHighlightable() const override { return false; }
    Qe_Bool DoDraw() override;

    // base ^ v.
    static Qe_Value Lin2Log(const Qe_UInt& uiBase, const Qe_Value& vValue);
    // log(v) / log(base) for v >= 0, 0 for a negative v.
    static Qe_Value Log2Lin(const Qe_UInt& uiBase, const Qe_Value& vValue);

    static const Qe_Char* const XMLTAG_GUIGRAPH;

protected:
    // The function slots, the font request, colour slots 0, 1 and 10, the XML tag.
    void Init();
    // Frees the font and removes the line-colour slots.
    void DeInit();
    void CalcDecimals();
    void DrawAxis();
    void DrawData(const Qe_UInt& uiIndex);

private:
    void CopySettings(const CGUIGraph& kOther);
    void SetLineColorValue(const Qe_UInt& uiIndex, const ColorValue_t& kColor);
    // The grid lines k at dStart + k * vSpacing along x (bAlongX) or y, up to vEnd, whose lines, or
    // whatever reaches vMargin further, can reach the clip.
    Qe_Bool VisibleLines(const CGUIRect& kClip, const Qe_Bool& bAlongX, const double& dStart,
                         const Qe_Value& vSpacing, const Qe_Value& vEnd, const Qe_Value& vMargin,
                         Qe_Int64& riFirst, Qe_Int64& riEnd) const;
    // The label of the value at a grid position.
    Qe_String Label(const Qe_Value& vValue, const CGUICommonEnums::AxisStyle_t& eStyle, const Qe_UInt& uiBase,
                    const Qe_Bool& bFloat, const Qe_UByte& ubDecimals) const;

    CGUICommonEnums::AxisStyle_t m_eAxisStyleX;
    Qe_Value m_vScalingX;
    Qe_UInt m_uiLabelSpacingX;
    Qe_UInt m_uiValueSpacingX;
    Qe_UInt m_uiLogBaseX;
    Qe_Bool m_bFloatForX;
    Qe_UByte m_ubDecimalsX;
    CGUICommonEnums::AxisStyle_t m_eAxisStyleY;
    Qe_Value m_vScalingY;
    Qe_UInt m_uiLabelSpacingY;
    Qe_UInt m_uiLogBaseY;
    Qe_Bool m_bFloatForY;
    Qe_UByte m_ubDecimalsY;
    Qe_Value m_vOffsetX;
    Qe_Value m_vOffsetY;
    FontResource_t m_eFontID;
    Qe_UInt m_uiAxisColor;
    Qe_Value m_vAxisLineWidth;
    Qe_UInt m_uiLineColor;
    Qe_Value m_vDrawLineWidth;
    CGUICommonEnums::AxisAlignment_t m_eHelpLines;
    Qe_UInt m_uiHelpLineColor;
    Qe_Value m_vHelpLineWidth;
    Qe_TArray<CGUIGraphFunction*> m_pkFunction;
    Qe_UInt m_uiNumberLineColors;
    Qe_Bool m_bInteractive;
};

#endif // GUIGRAPH_H

// A running line plot, like a recorder strip, of up to ten data sources. Each source keeps its samples
// in a ring buffer; the application writes the current value of a source at any time, and a timer
// (or the application, through Refresh) advances the plot by one sample position, so the newest
// samples appear at the right and older ones move to the left. A vertical axis with numeric labels and
// a horizontal zero line with tick marks frame the curves; when interactive, dragging shifts the
// curves vertically and a double click brings them back.
//
// Colours live in slots: axes, ticks and labels in slot 0, source i in slot 10 + i (a source without a
// colour of its own draws with the value 0, fully transparent).
//
// Main thread only: the timer step, AddData and drawing run in the main loop, without a lock.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUIPLOT_H
#define GUIPLOT_H

#include "core/GUIColorPropertyObserver.h"
#include "core/GUIObject.h"

#include <cmath>
#include <vector>

class CGUIPlot : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    static constexpr Qe_UInt INDEX_AXISCOLOR = 0;
    static constexpr Qe_UInt INDEX_LINECOLOR = 10;
    static constexpr Qe_UInt MAX_NUMBER_OF_SOURCES = 10;
    static constexpr Qe_UByte MAX_NUMBER_OF_DECIMALS = 7;

    // Used by the standard factory. Both constructors register with the timer at 100 ms and make one
    // buffer of 300 samples.
    CGUIPlot();
    CGUIPlot(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
             const Qe_Value& vHeight, const ObjectHandle_t& eID = NO_HANDLE);
    // Copies take the settings only: buffers of zeros for their sources, their own line-colour slots
    // (as the source's) and no timer registration.
    CGUIPlot(const CGUIPlot& kOther);
    CGUIPlot& operator=(const CGUIPlot& kOther);
    ~CGUIPlot() override;

    // Class ID -9, class version 1 (versions 0 and 1 are read).
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // Stores the value at the write position of the source; nothing for a source it does not have.
    // It draws nothing: the next step shows it.
    void AddData(const Qe_UInt& uiSource, const Qe_Value& vValue);
    // Ignored above 10 or when unchanged; otherwise every buffer is made again, filled with 0.
    void SetNumberOfDataSources(const Qe_UInt& uiCount);
    Qe_UInt GetNumberOfDataSources() const { return m_uiNumberOfDataSources; }
    // Ignored when unchanged; 0 becomes 1. Every buffer is made again, filled with 0, and the plot
    // starts over at position 0.
    void SetBufferSize(const Qe_UInt& uiSize);
    Qe_UInt GetBufferSize() const { return m_uiBufferSize; }
    // With automatic refresh the timer advances the plot every interval milliseconds.
    void SetRefresh(const Qe_Bool& bAutomatic, const Qe_UInt& uiInterval);
    void GetRefresh(Qe_Bool& rbAutomatic, Qe_UInt& ruiInterval) const;
    // Advances the plot by hand.
    void Refresh();
    // A new position starts with the previous sample (else with 0).
    void SetRetainValues(const Qe_Bool& bRetain) { m_bRetainValues = bRetain; }
    Qe_Bool GetRetainValues() const { return m_bRetainValues; }
    // X: pixels between samples (at least 1); Y: value units per pixel.
    void SetScaling(const Qe_Value& vScalingX, const Qe_Value& vScalingY);
    void GetScaling(Qe_Value& rvScalingX, Qe_Value& rvScalingY) const;
    void SetPadding(const Qe_Value& vPaddingX, const Qe_Value& vPaddingY);
    void GetPadding(Qe_Value& rvPaddingX, Qe_Value& rvPaddingY) const;
    void SetOffset(const Qe_Value& vOffset)
    {
        if (!std::isfinite(vOffset))
        {
            return;
        }
        m_vOffset = vOffset;
    }
    Qe_Value GetOffset() const { return m_vOffset; }
    // 0 is refused.
    void SetLabelSpacingY(const Qe_UInt& uiSpacing);
    Qe_UInt GetLabelSpacingY() const { return m_uiLabelSpacingY; }
    void SetFontID(const FontResource_t& eFont);
    FontResource_t GetFontID() const { return m_eFontID; }
    void SetAxisColor(const Qe_UInt& uiColor);
    void SetAxisColor(const GlobalProperty_t& eProperty);
    Qe_UInt GetAxisColor() const { return GetColorValue(INDEX_AXISCOLOR); }
    void SetAxisLineWidth(const Qe_Value& vWidth)
    {
        if (!std::isfinite(vWidth))
        {
            return;
        }
        m_vAxisLineWidth = vWidth;
    }
    Qe_Value GetAxisLineWidth() const { return m_vAxisLineWidth; }
    // Below the count the slot is set; beyond it the missing slots are made opaque black and the
    // count becomes index + 1. An index of 10 or more is refused.
    void SetLineColor(const Qe_UInt& uiIndex, const Qe_UInt& uiColor);
    void SetLineColor(const Qe_UInt& uiIndex, const GlobalProperty_t& eProperty);
    Qe_UInt GetLineColor(const Qe_UInt& uiIndex) const { return GetColorValue(INDEX_LINECOLOR + uiIndex); }
    Qe_UInt GetNumberLineColors() const { return m_uiNumberLineColors; }
    void SetLineWidth(const Qe_Value& vWidth);
    Qe_Value GetLineWidth() const { return m_vDrawLineWidth; }
    void SetInteractive(const Qe_Bool& bInteractive) { m_bInteractive = bInteractive; }
    Qe_Bool GetInteractive() const { return m_bInteractive; }

    // State of the ring, for the application and for tests.
    Qe_UInt GetReadLength() const { return m_uiReadLength; }
    Qe_UInt GetReadIndex() const { return m_uiReadIndex; }
    Qe_UInt GetWriteIndex() const { return m_uiWriteIndex; }
    // The sample at a buffer position; 0 outside the buffers.
    Qe_Value GetSample(const Qe_UInt& uiSource, const Qe_UInt& uiPosition) const;
    Qe_Bool GetFloatForAxis() const { return m_bFloatForAxis; }
    Qe_UByte GetDecimals() const { return m_ubDecimals; }

    // When interactive: a drag shifts the curves vertically, a double click brings them back.
    Qe_Bool DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                   const Qe_Value& vAbsY) override;
    Qe_Bool DoDoubleClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    void SetWidth(const Qe_Value& vWidth) override;
    void SetHeight(const Qe_Value& vHeight) override;
    Qe_Bool IsHighlightable() const override { return false; }
    Qe_Bool DoDraw() override;
    // One timer step: the plot advances one position.
    void DoAnimate(const Qe_Value& vTimes) override;

    static const Qe_Char* const XMLTAG_GUIPLOT;

protected:
    void Init();
    // Leaves the timer, frees the font and removes the line-colour slots.
    void DeInit();
    // The number of segments shown follows the width; the write position follows the read position.
    void UpdateWindow();
    void CalcDecimals();
    void DrawAxis();
    void DrawData(const Qe_UInt& uiSource);

private:
    void CopySettings(const CGUIPlot& kOther);
    void MakeBuffers();
    void SetLineColorValue(const Qe_UInt& uiIndex, const ColorValue_t& kColor);

    // One ring buffer per source, each of exactly m_uiBufferSize samples.
    std::vector<std::vector<Qe_Value>> m_kData;
    Qe_UInt m_uiBufferSize;
    Qe_UInt m_uiReadLength;
    Qe_UInt m_uiReadIndex;
    Qe_UInt m_uiWriteIndex;
    Qe_Bool m_bAutomaticRefresh;
    Qe_UInt m_uiRefreshInterval;
    Qe_Bool m_bRetainValues;
    Qe_Value m_vScalingX;
    Qe_Value m_vScalingY;
    Qe_Value m_vOffset;
    Qe_Value m_vPaddingX;
    Qe_Value m_vPaddingY;
    Qe_UInt m_uiLabelSpacingY;
    FontResource_t m_eFontID;
    Qe_UInt m_uiAxisColor;
    Qe_Value m_vAxisLineWidth;
    Qe_UInt m_uiLineColor;
    Qe_Value m_vDrawLineWidth;
    Qe_UInt m_uiNumberOfDataSources;
    Qe_UInt m_uiNumberLineColors;
    Qe_Bool m_bInteractive;
    Qe_Bool m_bFloatForAxis;
    Qe_UByte m_ubDecimals;
};

#endif // GUIPLOT_H

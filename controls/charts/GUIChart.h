// A chart of one or more data series, drawn as points, lines, bars or stacked lines and bars inside a
// pair of axes with tick marks, numeric labels and helper lines.
//
// The data is a table of the data pool (row r feeds series r, column c its item c), copied in on
// every change of the bound entry; the application can append values too. Two rectangles govern the
// mapping: the focus area is the visible data window (X in item indices, Y in values) and the chart
// area the absolute pixel rectangle the data is drawn into, inside margins that leave room for the
// labels. A press inside the chart area starts panning; a click selects the item under it; zooming
// is offered to the application. With restricted navigation panning and zooming stay within the
// bounding box of the data, which is recomputed only after the data changed.
//
// Colours live in numbered slots: axes, labels, selection and helper lines in slots 0 to 4, and up to
// ten colours per kind for the series' points (10 + i), lines (20 + i) and bars (30 + i). A series
// without a colour of its kind draws with the value 0, fully transparent.
//
// Main thread only.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUICHART_H
#define GUICHART_H

#include "core/GUIColorPropertyObserver.h"
#include "core/GUICommonEnums.h"
#include "core/GUIObject.h"
#include "base/Qe_String.h"
#include "base/Qe_TArray.h"

#include <cmath>
#include <vector>

class CGUIChart : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    static constexpr Qe_UInt INDEX_AXISCOLOR = 0;
    static constexpr Qe_UInt INDEX_TEXTCOLOR = 1;
    static constexpr Qe_UInt INDEX_SELECTIONCOLOR = 2;
    static constexpr Qe_UInt INDEX_HELPERHORCOLOR = 3;
    static constexpr Qe_UInt INDEX_HELPERVERCOLOR = 4;
    static constexpr Qe_UInt INDEX_POINTCOLOR = 10;
    static constexpr Qe_UInt INDEX_LINECOLOR = 20;
    static constexpr Qe_UInt INDEX_BARCOLOR = 30;
    // Colours per kind (points, lines, bars): the slots of one kind end where the next kind's begin.
    static constexpr Qe_UInt MAX_SERIES_COLORS = 10;

    enum DataRepresentation_t : Qe_Int
    {
        POINTS = 0,
        POINTS_AND_LINES = 1,
        LINES = 2,
        BARS = 3,
        // Pie and ring charts draw their background, axes and labels only.
        PIE = 4,
        RING = 5,
        STACKED_LINES = 6,
        STACKED_BARS = 7
    };

    enum AxisRepresentation_t : Qe_Int
    {
        NONE = 0,
        LINE = 1,
        LINE_AND_SCALING = 2,
        LINE_SCALING_AND_TEXT = 3
    };

    // One data item: its value, the sum of the lower series at its index (stacked representations)
    // and its running number from 1.
    struct Data_t
    {
        Qe_Value vData;
        Qe_Value vOffset;
        Qe_Int iNumberForLabel;
    };

    // Used by the standard factory: Y range -50 to 150.
    CGUIChart();
    // Y range 0 to 100.
    CGUIChart(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
              const Qe_Value& vHeight, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIChart(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
              const Qe_Value& vHeight, const Qe_UInt& uiScalingX, const Qe_UInt& uiScalingY,
              const Qe_Value& vMaxY, const Qe_Value& vMinY, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIChart(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
              const Qe_Value& vHeight, const Qe_UInt& uiAxisColor, const Qe_UInt& uiTextColor,
              const Qe_UInt& uiLineColor, const Qe_UInt& uiPointColor, const Qe_UInt& uiBarColor,
              const Qe_Value& vAxisLineWidth, const Qe_Value& vDrawLineWidth, const Qe_Value& vScaleLength,
              const Qe_Value& vPointSize, const Qe_UInt& uiScalingX, const Qe_UInt& uiScalingY,
              const Qe_Value& vMaxY, const Qe_Value& vMinY, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIChart(const CGUIChart&) = delete;
    CGUIChart& operator=(const CGUIChart&) = delete;
    ~CGUIChart() override;

    // Class ID -54, class version 2 (versions 1 and 2 are read). The series are not streamed.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // ---- Data input ----
    // Copies the entry's table into the series (more rows than series recreate the series list
    // empty); items that exist are replaced in place, the others appended. False for no columns.
    using CGUIObject::SetValue;
    Qe_Bool SetValue(CDataPoolEntry& rkEntry) override;
    // Appends to series uiDimension when the chart is bound to the data pool, else to series 0. A
    // bound chart ignores a series it does not have.
    void AddData(const Qe_Value& vValue, const Qe_UInt& uiDimension);
    // Empties series 0.
    void WipeAllData();
    // Keeps the last n items of series 0, renumbered from 1.
    void KeepLastXElemenets(const Qe_UInt& uiCount);
    Qe_UInt GetNumberOfSeries() const { return static_cast<Qe_UInt>(m_kAllData.size()); }
    // Items of a series; 0 for a series the chart does not have.
    Qe_UInt GetNumberOfItems(const Qe_UInt& uiSeries) const;
    // The item; null outside the series.
    const Data_t* GetData(const Qe_UInt& uiSeries, const Qe_UInt& uiIndex) const;

    // ---- View ----
    void SetRangeX(const Qe_Int& iMin, const Qe_Int& iMax);
    void SetRangeY(const Qe_Value& vMin, const Qe_Value& vMax);
    void GetRangeX(Qe_Int& riMin, Qe_Int& riMax) const;
    void GetRangeY(Qe_Value& rvMin, Qe_Value& rvMax) const;
    // The focus area becomes the configured ranges.
    void UpdateFocussedData();
    // Move one Y edge of the focus area (not the configured range).
    void SetMinValueY(const Qe_Value& vValue);
    void SetMaxValueY(const Qe_Value& vValue);
    CGUIRect GetFocusArea() const { return m_kFocusDataArea.ToRect(); }
    // The absolute pixel rectangle the data is drawn into, as last computed.
    CGUIRect GetChartArea() const { return m_kChartArea.ToRect(); }
    // The extent of the data, widened; brought up to date by drawing and by JumpToTheEnd.
    CGUIRect GetDataBoundingBox() const { return m_kDataBoundingBox.ToRect(); }
    Qe_Bool IsDataAreaDirty() const { return m_bIsDataAreaDirty; }
    // The focus area moves horizontally so that it starts at the item.
    void JumpToDataPoint(const Qe_Int& iIndex);
    // Brings the bounding box up to date and moves the focus area horizontally so that it ends at the
    // end of the data (without starting before the data's start).
    void JumpToTheEnd();
    void ZoomInX();
    void ZoomOutX();
    void ZoomInY();
    void ZoomOutY();

    // ---- Appearance ----
    void SetDataRepresentation(const DataRepresentation_t& eRepresentation);
    DataRepresentation_t GetDataRepresentation() const { return m_eDataRepresentation; }
    void SetRepresentationXAxis(const AxisRepresentation_t& eRepresentation);
    AxisRepresentation_t GetRepresentationXAxis() const { return m_eXAxisRepresentation; }
    void SetRepresentationYAxis(const AxisRepresentation_t& eRepresentation);
    AxisRepresentation_t GetRepresentationYAxis() const { return m_eYAxisRepresentation; }
    void SetHelperLineRepresentation(const CGUICommonEnums::AxisAlignment_t& eAlignment);
    CGUICommonEnums::AxisAlignment_t GetHelperLineRepresentation() const
    {
        return m_eHelperLinesRepresentation;
    }
    // The selection switch: a selected item is highlighted and labelled.
    void SetShowBarData(const Qe_Bool& bShow);
    Qe_Bool GetShowBarData() const { return m_bEnableSelection; }
    void SetRestrictNavigation(const Qe_Bool& bRestrict) { m_bRestrictNavigation = bRestrict; }
    Qe_Bool GetRestrictNavigation() const { return m_bRestrictNavigation; }

    void SetAxisColor(const Qe_UInt& uiColor);
    void SetAxisColor(const GlobalProperty_t& eProperty);
    void SetTextLabelColor(const Qe_UInt& uiColor);
    void SetTextLabelColor(const GlobalProperty_t& eProperty);
    void SetSelectionColor(const Qe_UInt& uiColor);
    void SetSelectionColor(const GlobalProperty_t& eProperty);
    void SetHorizontalHelperLineColor(const Qe_UInt& uiColor);
    void SetHorizontalHelperLineColor(const GlobalProperty_t& eProperty);
    void SetVerticalHelperLineColor(const Qe_UInt& uiColor);
    void SetVerticalHelperLineColor(const GlobalProperty_t& eProperty);
    Qe_UInt GetAxisColor() const { return GetColorValue(INDEX_AXISCOLOR); }
    Qe_UInt GetTextLabelColor() const { return GetColorValue(INDEX_TEXTCOLOR); }
    Qe_UInt GetSelectionColor() const { return GetColorValue(INDEX_SELECTIONCOLOR); }
    Qe_UInt GetHorizontalHelperLineColor() const { return GetColorValue(INDEX_HELPERHORCOLOR); }
    Qe_UInt GetVerticalHelperLineColor() const { return GetColorValue(INDEX_HELPERVERCOLOR); }

    // Series colours: below the count the slot is set; beyond it the missing slots up to i - 1 are
    // made opaque black and the count becomes i + 1. An index of 10 or more is refused (its slot
    // belongs to the next kind).
    void SetPointColor(const Qe_UInt& uiIndex, const Qe_UInt& uiColor);
    void SetPointColor(const Qe_UInt& uiIndex, const GlobalProperty_t& eProperty);
    void SetLineColor(const Qe_UInt& uiIndex, const Qe_UInt& uiColor);
    void SetLineColor(const Qe_UInt& uiIndex, const GlobalProperty_t& eProperty);
    void SetBarColor(const Qe_UInt& uiIndex, const Qe_UInt& uiColor);
    void SetBarColor(const Qe_UInt& uiIndex, const GlobalProperty_t& eProperty);
    Qe_UInt GetPointColor(const Qe_UInt& uiIndex) const { return GetColorValue(INDEX_POINTCOLOR + uiIndex); }
    Qe_UInt GetLineColor(const Qe_UInt& uiIndex) const { return GetColorValue(INDEX_LINECOLOR + uiIndex); }
    Qe_UInt GetBarColor(const Qe_UInt& uiIndex) const { return GetColorValue(INDEX_BARCOLOR + uiIndex); }
    Qe_UInt GetNumberPointColors() const { return m_uiNumberPointColors; }
    Qe_UInt GetNumberLineColors() const { return m_uiNumberLineColors; }
    Qe_UInt GetNumberBarColors() const { return m_uiNumberBarColors; }
    // Append a plain colour after the last one of the list (nothing once the list holds ten).
    void AddDrawPointColor(const Qe_UInt& uiColor);
    void AddDrawLineColor(const Qe_UInt& uiColor);
    void AddBarColor(const Qe_UInt& uiColor);
    // The i-th colour of a list, the first for i beyond it, opaque black for an empty list.
    static Qe_UInt GetChartColor(const Qe_UInt& uiIndex, const Qe_TArray<Qe_UInt>& kColors);

    void SetZoomFactorX(const Qe_Value& vFactor)
    {
        if (!std::isfinite(vFactor))
        {
            return;
        }
        m_vZoomFactorX = vFactor;
    }
    Qe_Value GetZoomFactorX() const { return m_vZoomFactorX; }
    void SetZoomFactorY(const Qe_Value& vFactor)
    {
        if (!std::isfinite(vFactor))
        {
            return;
        }
        m_vZoomFactorY = vFactor;
    }
    Qe_Value GetZoomFactorY() const { return m_vZoomFactorY; }
    void SetScalingXAxis(const Qe_UInt& uiScaling) { m_uiScalingXAxis = uiScaling; }
    Qe_UInt GetScalingXAxis() const { return m_uiScalingXAxis; }
    void SetScalingYAxis(const Qe_UInt& uiScaling) { m_uiScalingYAxis = uiScaling; }
    Qe_UInt GetScalingYAxis() const { return m_uiScalingYAxis; }
    void SetAxisLineWidth(const Qe_Value& vWidth)
    {
        if (!std::isfinite(vWidth))
        {
            return;
        }
        m_vAxisLineWidth = vWidth;
    }
    Qe_Value GetAxisLineWidth() const { return m_vAxisLineWidth; }
    void SetDrawLineWidth(const Qe_Value& vWidth)
    {
        if (!std::isfinite(vWidth))
        {
            return;
        }
        m_vDrawLineWidth = vWidth;
    }
    Qe_Value GetDrawLineWidth() const { return m_vDrawLineWidth; }
    void SetScaleLength(const Qe_Value& vLength)
    {
        if (!std::isfinite(vLength))
        {
            return;
        }
        m_vScaleLineLength = vLength;
    }
    Qe_Value GetScaleLength() const { return m_vScaleLineLength; }
    void SetStartLabelValue(const Qe_Int& iStart) { m_iStartingNumber = iStart; }
    Qe_Int GetStartLabelValue() const { return m_iStartingNumber; }
    // The point size is the diameter; half of it is kept.
    void SetPointSize(const Qe_Value& vSize)
    {
        if (!std::isfinite(vSize))
        {
            return;
        }
        m_vPointSize = vSize * 0.5f;
    }
    Qe_Value GetPointSize() const { return m_vPointSize * 2.0f; }
    void SetPointSelectionTolerance(const Qe_Value& vTolerance)
    {
        if (!std::isfinite(vTolerance))
        {
            return;
        }
        m_vPointSelectionTolerance = vTolerance;
    }
    Qe_Value GetPointSelectionTolerance() const { return m_vPointSelectionTolerance; }
    Qe_Value GetBorderSize() const { return m_vBorderSize; }
    Qe_Value GetChartOffsetX() const { return m_vChartOffsetX; }
    Qe_Value GetChartOffsetY() const { return m_vChartOffsetY; }
    Qe_Value GetBarWidth() const { return m_vBarWidth; }

    // The background image, stretched over the control.
    void SetImages(const ImageResource_t& eImage);
    void SetStandardImages() { SetImages(DUMMY_IMAGE); }
    ImageResource_t GetImage() const { return m_eImageBackground; }
    void SetFont(const FontResource_t& eFont);
    FontResource_t GetFont() const { return m_eFont; }

    // ---- Selection ----
    Qe_Bool IsSelectionShown() const { return m_bShowSelection; }
    Qe_UInt GetSelectedChartIndex() const { return m_uiSelectedChartIndex; }
    Qe_UInt GetSelectedDataIndex() const { return m_uiSelectedDataIndex; }

    // ---- Events ----
    // A press inside the chart area starts panning (and is consumed).
    Qe_Bool DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                   const Qe_Value& vAbsY) override;
    Qe_Bool DoDragEnd(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    // Selects the first item under the point (with the tolerance); true on a hit.
    Qe_Bool DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    void SetWidth(const Qe_Value& vWidth) override;
    void SetHeight(const Qe_Value& vHeight) override;
    Qe_Bool IsHighlightable() const override { return false; }
    Qe_Bool DoDraw() override;

    // ---- Mapping (absolute pixels of the chart area and data of the focus area) ----
    Qe_Value TranslateDataPosToAbsXPos(const Qe_Value& vX) const;
    Qe_Value TranslateDataPosToAbsYPos(const Qe_Value& vY) const;
    // Pixel distances from the area's left and bottom edge to data.
    Qe_Value TranslateRelXPosToDataPos(const Qe_Value& vX) const;
    Qe_Value TranslateRelYPosToDataPos(const Qe_Value& vY) const;
    // The Y label step in data: negative, or 0 when no Y scale is drawn.
    Qe_Value CalculateYLabelStepSizeInData() const;
    Qe_Value CalculateYLabelStepSizeInPixel() const;
    // Trims a label: cut before ".00000", else before the first run of four, then three, zeros after
    // the decimal point.
    static Qe_String FormatString(const Qe_String& kText);

    static const Qe_Char* const XMLTAG_GUICHART;

protected:
    // A rectangle of data or pixels whose corners the arithmetic changes one by one.
    struct Area_t
    {
        Qe_Value m_vX1 = 0.0f;
        Qe_Value m_vY1 = 0.0f;
        Qe_Value m_vX2 = 0.0f;
        Qe_Value m_vY2 = 0.0f;
        CGUIRect ToRect() const { return CGUIRect(m_vX1, m_vY1, m_vX2, m_vY2); }
    };

    void Init(const Qe_UInt& uiAxisColor, const Qe_UInt& uiTextColor, const Qe_UInt& uiLineColor,
              const Qe_UInt& uiPointColor, const Qe_UInt& uiBarColor, const Qe_Value& vAxisLineWidth,
              const Qe_Value& vDrawLineWidth, const Qe_Value& vScaleLength, const Qe_Value& vPointSize,
              const Qe_UInt& uiScalingX, const Qe_UInt& uiScalingY, const Qe_Value& vMaxY,
              const Qe_Value& vMinY);
    // Frees the image and font requests and removes the series colour slots.
    void DeInit();

    void RecalculateChartArea();
    void RecalculateChartOffsets();
    // Recomputes the bounding box and the margins while the data area is dirty.
    void UpdateDataArea();
    void CalculateOffsets();
    void Zoom(const Qe_Value& vFactorX, const Qe_Value& vFactorY);
    // False when the focus area left the float range or half a pixel is below its resolution.
    Qe_Bool IsFocusAreaUsable() const;

    // Item geometry.
    CGUIRect GetPointRect(const Qe_UInt& uiSeries, const Qe_UInt& uiIndex, const Qe_Value& vHalfSize) const;
    CGUIRect GetStackedPointRect(const Qe_UInt& uiSeries, const Qe_UInt& uiIndex,
                                 const Qe_Value& vHalfSize) const;
    CGUIRect GetLineRect(const Qe_UInt& uiSeries, const Qe_UInt& uiIndex) const;
    CGUIRect GetStackedLineRect(const Qe_UInt& uiSeries, const Qe_UInt& uiIndex) const;
    CGUIRect GetBarRect(const Qe_UInt& uiSeries, const Qe_UInt& uiIndex) const;
    CGUIRect GetStackedBarRect(const Qe_UInt& uiSeries, const Qe_UInt& uiIndex) const;
    // The hit test: the first item whose rectangle holds the point.
    Qe_Bool DetectDataEntry(const Qe_Value& vX, const Qe_Value& vY, Qe_UInt& ruiSeries,
                            Qe_UInt& ruiIndex) const;

    // Drawing stages.
    void DrawXAxis();
    void DrawYAxis();
    void DrawAllCharts();
    void DrawSelectionLabel();
    // The ticks k of an axis, at vFirstTick + k * vStep along x (bAlongX) or y, whose lines or labels can
    // reach the clip; the labels are no larger than kWidestLabel (empty without labels).
    Qe_Bool VisibleTicks(const Qe_Bool& bAlongX, const Qe_String& kWidestLabel, const Qe_Value& vFirstTick,
                         const Qe_Value& vStep, Qe_Int64& riFirst, Qe_Int64& riEnd);
    void DrawXLabel(const Qe_Value& vX, const Qe_Value& vY, const Qe_String& kText,
                    const Qe_UInt& uiRestoreColor);
    void DrawYLabel(const Qe_Value& vX, const Qe_Value& vY, const Qe_String& kText,
                    const Qe_UInt& uiRestoreColor);
    void DrawPointChart(const Qe_UInt& uiSeries);
    void DrawStackedPointChart(const Qe_UInt& uiSeries);
    void DrawLineChart(const Qe_UInt& uiSeries);
    void DrawStackedLineChart(const Qe_UInt& uiSeries);
    void DrawBarChart(const Qe_UInt& uiSeries);
    void DrawStackedBarChart(const Qe_UInt& uiSeries);
    // The indices drawn of a series of n items: one more on the left, two on the right.
    Qe_UInt GetStartValue(const Qe_UInt& uiCount) const;
    Qe_UInt GetEndValue(const Qe_UInt& uiCount) const;

private:
    void SetSeriesColor(const Qe_UInt& uiBase, Qe_UInt& ruiCount, const Qe_UInt& uiIndex,
                        const ColorValue_t& kColor);
    void AddSeriesColor(const Qe_UInt& uiBase, Qe_UInt& ruiCount, const Qe_UInt& uiColor);
    void ReadSeriesColors(const Qe_Char* pcGroup, const Qe_Char* pcCountTag, const Qe_UInt& uiBase,
                          Qe_UInt& ruiCount);
    void WriteSeriesColors(const Qe_Char* pcGroup, const Qe_Char* pcCountTag, const Qe_UInt& uiBase,
                           const Qe_UInt& uiCount);
    Qe_Bool IsSelected(const Qe_UInt& uiSeries, const Qe_UInt& uiIndex) const;
    void DrawPoints(const Qe_UInt& uiSeries, const Qe_Bool& bStacked);
    void DrawLines(const Qe_UInt& uiSeries, const Qe_Bool& bStacked);
    void DrawBars(const Qe_UInt& uiSeries, const Qe_Bool& bStacked);

    Qe_UInt m_uiNumberPointColors;
    Qe_UInt m_uiNumberLineColors;
    Qe_UInt m_uiNumberBarColors;
    ImageResource_t m_eImageBackground;
    Area_t m_kChartArea;
    Qe_Bool m_bRestrictNavigation;
    Area_t m_kFocusDataArea;
    Area_t m_kDataBoundingBox;
    Qe_Bool m_bIsDataAreaDirty;
    FontResource_t m_eFont;
    // The series, series 0 first. Series grow one item at a time, so they keep spare capacity.
    std::vector<std::vector<Data_t>> m_kAllData;
    DataRepresentation_t m_eDataRepresentation;
    AxisRepresentation_t m_eXAxisRepresentation;
    AxisRepresentation_t m_eYAxisRepresentation;
    Qe_Bool m_bDraggingMode;
    CGUICommonEnums::AxisAlignment_t m_eHelperLinesRepresentation;
    Qe_Bool m_bEnableSelection;
    Qe_UInt m_uiScalingXAxis;
    Qe_UInt m_uiScalingYAxis;
    Qe_Value m_vZoomFactorX;
    Qe_Value m_vZoomFactorY;
    Qe_Int m_iStartingNumber;
    Qe_Value m_vAxisLineWidth;
    Qe_Value m_vDrawLineWidth;
    Qe_Value m_vScaleLineLength;
    Qe_Value m_vBorderSize;
    Qe_Value m_vChartOffsetX;
    Qe_Value m_vChartOffsetY;
    Qe_Value m_vPointSize;
    Qe_Value m_vPointSelectionTolerance;
    Qe_Value m_vBarWidth;
    Qe_UInt m_uiSelectedChartIndex;
    Qe_UInt m_uiSelectedDataIndex;
    Qe_Bool m_bShowSelection;
    Qe_Value m_vMinX;
    Qe_Value m_vMaxX;
    Qe_Value m_vMinY;
    Qe_Value m_vMaxY;
};

#endif // GUICHART_H

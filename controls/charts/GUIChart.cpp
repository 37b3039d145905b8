/*
 * Draws series of numbers as points, lines, bars or their stacked forms inside a plot rectangle
 * framed by margins, with axes, ticks, labels, helper lines and a clickable selection. Data come
 * from a data-pool entry (one series per row) or one value at a time, and a dirty flag lets
 * UpdateDataArea recompute the data's bounding box lazily before drawing or navigating. The
 * visible window m_kFocusDataArea, in data units, maps linearly onto the pixel rectangle
 * m_kChartArea; zooming and dragging move that window and, when navigation is restricted, keep it
 * near the bounding box. The margins depend on measured label sizes, so RecalculateChartOffsets
 * must run before RecalculateChartArea. Colours live in indexed colour properties, with a run of
 * up to MAX_SERIES_COLORS slots for each of points, lines and bars.
 */
#include "controls/charts/GUIChart.h"

#include "core/utils/ColorValues.h"
#include "core/utils/ComponentShortcuts.h"
#include "streaming/DataPoolEntry.h"
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUIValue.h"
#include "controls/GUIVisibleSteps.h"
#include "core/GfxWrap.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{

using ColorValues::FixedColor;
using ColorValues::PropertyColor;
using ComponentShortcuts::Resources;

// Written into every stream header; reading accepts versions 1 and 2, and only version 2 carries
// the X range.
const Qe_Int ciChartClassID = -54; // GUI_CHART
const Qe_UInt cuiChartClassVersion = 2;
const Qe_UInt cuiChartMinClassVersion = 1;

const Qe_UInt cuiOpaqueBlack = 0xFF000000;
const Qe_UInt cuiDefaultAxisColor = 0xFF000000;
const Qe_UInt cuiDefaultTextColor = 0xFF9A3001;
const Qe_UInt cuiDefaultLineColor = 0xFF4B6113;
const Qe_UInt cuiDefaultPointColor = 0xFF5D06E9;
const Qe_UInt cuiDefaultBarColor = 0xFF4B6113;
const Qe_Value cvDefaultAxisLineWidth = 1.0f;
// The default drawing line width is also used for the helper lines.
const Qe_Value cvDefaultDrawLineWidth = 2.0f;
const Qe_Value cvDefaultScaleLength = 10.0f;
// Full diameter in pixels; it is halved into m_vPointSize when stored.
const Qe_Value cvDefaultPointSize = 6.0f;
const Qe_UInt cuiDefaultScaling = 10;
const Qe_Value cvDefaultBorder = 10.0f;
// Each zoom step scales the window by this factor, or by its inverse when zooming in.
const Qe_Value cvDefaultZoomFactor = 1.2f;
// The narrowest window zooming leaves, in items.
const Qe_Value cvMinimumFocusWidth = 2.0f;
// Decimals of the float texts of labels before trimming.
const Qe_UByte cubLabelDecimals = 6;
// How far zooming may widen the window beyond the data.
const Qe_Value cvMaximumZoomOut = 1.5f;

// The value truncated to an integer; values beyond the integer range are cut to it, not
// converted undefined.
Qe_Int ClampToInt(const double& dValue)
{
    // The negative limit is the positive one negated, so 3e9 becomes 2147483647 and -3e9 becomes
    // -2147483647.
    const double dLimit = 2147483647.0;
    return static_cast<Qe_Int>(dValue > dLimit ? dLimit : (dValue < -dLimit ? -dLimit : dValue));
}

} // namespace

const Qe_Char* const CGUIChart::XMLTAG_GUICHART = "GUIChart";

// The default constructor starts the Y range at -50..150, while the placed constructors without a
// Y range use 0..100.
CGUIChart::CGUIChart()
    : CGUIObject(), CGUIColorPropertyObserver(), m_uiNumberPointColors(1), m_uiNumberLineColors(1),
      m_uiNumberBarColors(1), m_eImageBackground(DUMMY_IMAGE), m_bRestrictNavigation(true),
      m_bIsDataAreaDirty(false), m_eFont(DUMMY_FONT), m_eDataRepresentation(POINTS_AND_LINES),
      m_eXAxisRepresentation(LINE_SCALING_AND_TEXT), m_eYAxisRepresentation(LINE_SCALING_AND_TEXT),
      m_bDraggingMode(false), m_eHelperLinesRepresentation(CGUICommonEnums::AA_BOTH),
      m_bEnableSelection(false), m_uiScalingXAxis(cuiDefaultScaling), m_uiScalingYAxis(cuiDefaultScaling),
      m_vZoomFactorX(cvDefaultZoomFactor), m_vZoomFactorY(cvDefaultZoomFactor), m_iStartingNumber(0),
      m_vAxisLineWidth(cvDefaultAxisLineWidth), m_vDrawLineWidth(cvDefaultDrawLineWidth),
      m_vScaleLineLength(cvDefaultScaleLength), m_vBorderSize(cvDefaultBorder),
      m_vChartOffsetX(cvDefaultBorder), m_vChartOffsetY(cvDefaultBorder),
      m_vPointSize(cvDefaultPointSize * 0.5f), m_vPointSelectionTolerance(0.0f), m_vBarWidth(0.0f),
      m_uiSelectedChartIndex(0), m_uiSelectedDataIndex(0), m_bShowSelection(false), m_vMinX(0.0f),
      m_vMaxX(100.0f), m_vMinY(-50.0f), m_vMaxY(150.0f)
{
    // Init sets every attribute again, so the member initializers matter only until Init runs.
    Init(cuiDefaultAxisColor, cuiDefaultTextColor, cuiDefaultLineColor, cuiDefaultPointColor,
         cuiDefaultBarColor, cvDefaultAxisLineWidth, cvDefaultDrawLineWidth, cvDefaultScaleLength,
         cvDefaultPointSize, cuiDefaultScaling, cuiDefaultScaling, 150.0f, -50.0f);
}

CGUIChart::CGUIChart(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                     const Qe_Value& vWidth, const Qe_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIChart(pkParent, vX, vY, vWidth, vHeight, cuiDefaultAxisColor, cuiDefaultTextColor,
                cuiDefaultLineColor, cuiDefaultPointColor, cuiDefaultBarColor, cvDefaultAxisLineWidth,
                cvDefaultDrawLineWidth, cvDefaultScaleLength, cvDefaultPointSize, cuiDefaultScaling,
                cuiDefaultScaling, 100.0f, 0.0f, eID)
{
}

// vMaxY comes before vMinY in the parameter list; SetRangeY orders them anyway.
CGUIChart::CGUIChart(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                     const Qe_Value& vWidth, const Qe_Value& vHeight, const Qe_UInt& uiScalingX,
                     const Qe_UInt& uiScalingY, const Qe_Value& vMaxY, const Qe_Value& vMinY,
                     const ObjectHandle_t& eID)
    : CGUIChart(pkParent, vX, vY, vWidth, vHeight, cuiDefaultAxisColor, cuiDefaultTextColor,
                cuiDefaultLineColor, cuiDefaultPointColor, cuiDefaultBarColor, cvDefaultAxisLineWidth,
                cvDefaultDrawLineWidth, cvDefaultScaleLength, cvDefaultPointSize, uiScalingX, uiScalingY,
                vMaxY, vMinY, eID)
{
}

CGUIChart::CGUIChart(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                     const Qe_Value& vWidth, const Qe_Value& vHeight, const Qe_UInt& uiAxisColor,
                     const Qe_UInt& uiTextColor, const Qe_UInt& uiLineColor, const Qe_UInt& uiPointColor,
                     const Qe_UInt& uiBarColor, const Qe_Value& vAxisLineWidth,
                     const Qe_Value& vDrawLineWidth, const Qe_Value& vScaleLength, const Qe_Value& vPointSize,
                     const Qe_UInt& uiScalingX, const Qe_UInt& uiScalingY, const Qe_Value& vMaxY,
                     const Qe_Value& vMinY, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver(),
      m_uiNumberPointColors(1), m_uiNumberLineColors(1), m_uiNumberBarColors(1),
      m_eImageBackground(DUMMY_IMAGE), m_bRestrictNavigation(true), m_bIsDataAreaDirty(false),
      m_eFont(DUMMY_FONT), m_eDataRepresentation(POINTS_AND_LINES),
      m_eXAxisRepresentation(LINE_SCALING_AND_TEXT), m_eYAxisRepresentation(LINE_SCALING_AND_TEXT),
      m_bDraggingMode(false), m_eHelperLinesRepresentation(CGUICommonEnums::AA_BOTH),
      m_bEnableSelection(false), m_uiScalingXAxis(uiScalingX), m_uiScalingYAxis(uiScalingY),
      m_vZoomFactorX(cvDefaultZoomFactor), m_vZoomFactorY(cvDefaultZoomFactor), m_iStartingNumber(0),
      m_vAxisLineWidth(vAxisLineWidth), m_vDrawLineWidth(vDrawLineWidth), m_vScaleLineLength(vScaleLength),
      m_vBorderSize(cvDefaultBorder), m_vChartOffsetX(cvDefaultBorder), m_vChartOffsetY(cvDefaultBorder),
      m_vPointSize(vPointSize * 0.5f), m_vPointSelectionTolerance(0.0f), m_vBarWidth(0.0f),
      m_uiSelectedChartIndex(0), m_uiSelectedDataIndex(0), m_bShowSelection(false), m_vMinX(0.0f),
      m_vMaxX(100.0f), m_vMinY(vMinY), m_vMaxY(vMaxY)
{
    Init(uiAxisColor, uiTextColor, uiLineColor, uiPointColor, uiBarColor, vAxisLineWidth, vDrawLineWidth,
         vScaleLength, vPointSize, uiScalingX, uiScalingY, vMaxY, vMinY);
}

CGUIChart::~CGUIChart()
{
    DeInit();
}

void CGUIChart::Init(const Qe_UInt& uiAxisColor, const Qe_UInt& uiTextColor, const Qe_UInt& uiLineColor,
                     const Qe_UInt& uiPointColor, const Qe_UInt& uiBarColor, const Qe_Value& vAxisLineWidth,
                     const Qe_Value& vDrawLineWidth, const Qe_Value& vScaleLength, const Qe_Value& vPointSize,
                     const Qe_UInt& uiScalingX, const Qe_UInt& uiScalingY, const Qe_Value& vMaxY,
                     const Qe_Value& vMinY)
{
    SetXMLTag(XMLTAG_GUICHART);
    // The standard images of the chart are no image at all.
    m_eImageBackground = DUMMY_IMAGE;
    // The X range always starts at 0..100 here, whatever range was asked for.
    SetRangeX(0, 100);
    SetRangeY(vMinY, vMaxY);
    m_eFont = DUMMY_FONT;
    // Exactly one empty series exists from the start, so series 0 can be indexed without a check.
    m_kAllData.assign(1, std::vector<Data_t>());
    // One colour slot per role. Each series kind (point, line, bar) starts with a single slot at
    // its base index, and more are added by the Add...Color methods.
    AddColorProperty(INDEX_AXISCOLOR, false, uiAxisColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_TEXTCOLOR, false, uiTextColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_SELECTIONCOLOR, false, cuiOpaqueBlack, DUMMY_PROPERTY);
    AddColorProperty(INDEX_HELPERHORCOLOR, false, cuiOpaqueBlack, DUMMY_PROPERTY);
    AddColorProperty(INDEX_HELPERVERCOLOR, false, cuiOpaqueBlack, DUMMY_PROPERTY);
    AddColorProperty(INDEX_POINTCOLOR, false, uiPointColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_LINECOLOR, false, uiLineColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_BARCOLOR, false, uiBarColor, DUMMY_PROPERTY);
    m_uiNumberPointColors = 1;
    m_uiNumberLineColors = 1;
    m_uiNumberBarColors = 1;
    m_vAxisLineWidth = vAxisLineWidth;
    m_vDrawLineWidth = vDrawLineWidth;
    m_vScaleLineLength = vScaleLength;
    m_uiScalingXAxis = uiScalingX;
    m_uiScalingYAxis = uiScalingY;
    m_vBorderSize = cvDefaultBorder;
    m_vPointSize = vPointSize * 0.5f;
    m_vPointSelectionTolerance = 0.0f;
    m_eHelperLinesRepresentation = CGUICommonEnums::AA_BOTH;
    m_bEnableSelection = false;
    m_eDataRepresentation = POINTS_AND_LINES;
    m_eXAxisRepresentation = LINE_SCALING_AND_TEXT;
    m_eYAxisRepresentation = LINE_SCALING_AND_TEXT;
    m_bRestrictNavigation = true;
    m_vZoomFactorX = cvDefaultZoomFactor;
    m_vZoomFactorY = cvDefaultZoomFactor;
    m_iStartingNumber = 0;
    m_uiSelectedChartIndex = 0;
    m_uiSelectedDataIndex = 0;
    m_bShowSelection = false;
    m_bDraggingMode = false;
    // Offsets first: they measure labels with the font and Y step, and the chart area is then
    // inset by them.
    RecalculateChartOffsets();
    RecalculateChartArea();
}

void CGUIChart::DeInit()
{
    // Freeing and resetting together make DeInit repeatable, which ReadFromStream and the
    // destructor both rely on.
    CGUIResourceManager& rkResources = Resources();
    rkResources.FreeImageResource(m_eImageBackground);
    rkResources.FreeFontResource(m_eFont);
    // A stream that breaks off after this must not have the destructor free them again.
    m_eImageBackground = DUMMY_IMAGE;
    m_eFont = DUMMY_FONT;
    // Clears every series colour slot from the point base to the end of the bar run, whether or
    // not it was added; ReadFromStream adds them again from the stream.
    for (Qe_UInt uiSlot = INDEX_POINTCOLOR; uiSlot < INDEX_BARCOLOR + MAX_SERIES_COLORS; ++uiSlot)
    {
        RemoveColorProperty(uiSlot);
    }
}

// ---- Data input ----

Qe_Bool CGUIChart::SetValue(CDataPoolEntry& rkEntry)
{
    // Columns are items and rows are series. When more rows arrive than series exist, every series
    // is replaced by an empty one and all rows are rebuilt from the entry.
    Qe_UInt uiColumns = 0;
    Qe_UInt uiRows = 0;
    rkEntry.GetQuantity(uiColumns, uiRows);
    if (uiRows > m_kAllData.size())
    {
        m_kAllData.assign(uiRows, std::vector<Data_t>());
    }
    // A zero-column entry changes no values and gives false, though the series may already have
    // been replaced above.
    if (uiColumns == 0)
    {
        return false;
    }
    for (Qe_UInt uiRow = 0; uiRow < uiRows; ++uiRow)
    {
        std::vector<Data_t>& rkSeries = m_kAllData[uiRow];
        // Existing items are overwritten in place and missing ones appended. Items beyond the
        // entry's column count stay as they are.
        rkSeries.reserve(uiColumns);
        for (Qe_UInt uiColumn = 0; uiColumn < uiColumns; ++uiColumn)
        {
            const Qe_Value vValue = rkEntry.Get(uiColumn, uiRow).ToValue();
            if (uiColumn < rkSeries.size())
            {
                if (rkSeries[uiColumn].vData != vValue)
                {
                    rkSeries[uiColumn].vData = vValue;
                }
            }
            else
            {
                // Row r is series r, whether or not the chart has its connector yet.
                rkSeries.push_back({vValue, 0.0f, static_cast<Qe_Int>(rkSeries.size() + 1)});
            }
        }
    }
    // The stacked offsets follow the new values before the next draw.
    CalculateOffsets();
    m_bIsDataAreaDirty = true;
    InvalidateArea();
    return true;
}

// Each item's vOffset becomes the sum of the same column in all earlier series. For example,
// series [3, 5] and [2] give offsets [0, 0] and [3].
void CGUIChart::CalculateOffsets()
{
    // An item beyond the end of a shorter series is absent: it adds nothing to the stack above it.
    size_t uiLongest = 0;
    for (const std::vector<Data_t>& rkSeries : m_kAllData)
    {
        uiLongest = rkSeries.size() > uiLongest ? rkSeries.size() : uiLongest;
    }
    std::vector<Qe_Value> avRunning(uiLongest, 0.0f);
    for (std::vector<Data_t>& rkSeries : m_kAllData)
    {
        for (size_t i = 0; i < rkSeries.size(); ++i)
        {
            rkSeries[i].vOffset = avRunning[i];
            avRunning[i] += rkSeries[i].vData;
        }
    }
}

void CGUIChart::AddData(const Qe_Value& vValue, const Qe_UInt& uiDimension)
{
    // Without a data-pool connector every value goes to series 0. With one, the dimension picks
    // the series, and an unknown dimension drops the value.
    Qe_UInt uiSeries = 0;
    if (DataPoolConnectorExists())
    {
        if (uiDimension >= m_kAllData.size())
        {
            return;
        }
        uiSeries = uiDimension;
    }
    std::vector<Data_t>& rkSeries = m_kAllData[uiSeries];
    // The label number is the item's one-based position, so the third value carries 3.
    rkSeries.push_back({vValue, 0.0f, static_cast<Qe_Int>(rkSeries.size() + 1)});
    m_bIsDataAreaDirty = true;
    InvalidateArea();
}

void CGUIChart::WipeAllData()
{
    // Only series 0 is emptied; any other series keeps its items.
    m_kAllData[0].clear();
    m_bIsDataAreaDirty = true;
    InvalidateArea();
}

void CGUIChart::KeepLastXElemenets(const Qe_UInt& uiCount)
{
    std::vector<Data_t>& rkSeries = m_kAllData[0];
    if (rkSeries.size() <= uiCount)
    {
        return;
    }
    // Drops the oldest items so exactly uiCount remain, then renumbers the labels from 1. Asking
    // for 3 of [a, b, c, d, e] keeps c, d, e as 1, 2, 3.
    rkSeries.erase(rkSeries.begin(), rkSeries.end() - uiCount);
    for (size_t i = 0; i < rkSeries.size(); ++i)
    {
        rkSeries[i].iNumberForLabel = static_cast<Qe_Int>(i + 1);
    }
    // The data shrank: the bounding box that limits navigation follows.
    m_bIsDataAreaDirty = true;
    InvalidateArea();
}

Qe_UInt CGUIChart::GetNumberOfItems(const Qe_UInt& uiSeries) const
{
    // An unknown series counts as empty instead of failing.
    return uiSeries < m_kAllData.size() ? static_cast<Qe_UInt>(m_kAllData[uiSeries].size()) : 0;
}

const CGUIChart::Data_t* CGUIChart::GetData(const Qe_UInt& uiSeries, const Qe_UInt& uiIndex) const
{
    // Null for any series or index out of range, so the caller must check before reading.
    if (uiSeries >= m_kAllData.size() || uiIndex >= m_kAllData[uiSeries].size())
    {
        return nullptr;
    }
    return &m_kAllData[uiSeries][uiIndex];
}

// ---- View ----

void CGUIChart::SetRangeX(const Qe_Int& iMin, const Qe_Int& iMax)
{
    // Accepts the bounds in either order; (100, 0) is stored as 0..100.
    m_vMinX = static_cast<Qe_Value>(iMin < iMax ? iMin : iMax);
    m_vMaxX = static_cast<Qe_Value>(iMin < iMax ? iMax : iMin);
    UpdateFocussedData();
}

void CGUIChart::SetRangeY(const Qe_Value& vMin, const Qe_Value& vMax)
{
    // A NaN or infinite bound leaves the whole Y range and the window untouched.
    if (!std::isfinite(vMin) || !std::isfinite(vMax))
    {
        return;
    }
    m_vMinY = vMin < vMax ? vMin : vMax;
    m_vMaxY = vMin < vMax ? vMax : vMin;
    UpdateFocussedData();
}

void CGUIChart::GetRangeX(Qe_Int& riMin, Qe_Int& riMax) const
{
    // The stored floats are truncated to integers and cut at the integer limits by ClampToInt.
    riMin = ClampToInt(m_vMinX);
    riMax = ClampToInt(m_vMaxX);
}

void CGUIChart::GetRangeY(Qe_Value& rvMin, Qe_Value& rvMax) const
{
    rvMin = m_vMinY;
    rvMax = m_vMaxY;
}

// Resets the visible window to the stored ranges. Y goes through the two setters below, which
// compare against the window's current bounds.
void CGUIChart::UpdateFocussedData()
{
    m_kFocusDataArea.m_vX1 = m_vMinX < m_vMaxX ? m_vMinX : m_vMaxX;
    m_kFocusDataArea.m_vX2 = m_vMinX < m_vMaxX ? m_vMaxX : m_vMinX;
    SetMinValueY(m_vMinY);
    SetMaxValueY(m_vMaxY);
    InvalidateArea();
}

void CGUIChart::SetMinValueY(const Qe_Value& vValue)
{
    // Keeps Y1 <= Y2: a minimum above the current top becomes the new top and the old top becomes
    // the bottom. With a window of -50..150, a minimum of 200 gives 150..200.
    if (vValue > m_kFocusDataArea.m_vY2)
    {
        m_kFocusDataArea.m_vY1 = m_kFocusDataArea.m_vY2;
        m_kFocusDataArea.m_vY2 = vValue;
    }
    else
    {
        m_kFocusDataArea.m_vY1 = vValue;
    }
    InvalidateArea();
}

void CGUIChart::SetMaxValueY(const Qe_Value& vValue)
{
    // The mirror rule: a maximum below the current bottom becomes the bottom, and the old bottom
    // becomes the top.
    if (vValue < m_kFocusDataArea.m_vY1)
    {
        m_kFocusDataArea.m_vY2 = m_kFocusDataArea.m_vY1;
        m_kFocusDataArea.m_vY1 = vValue;
    }
    else
    {
        m_kFocusDataArea.m_vY2 = vValue;
    }
    InvalidateArea();
}

void CGUIChart::JumpToDataPoint(const Qe_Int& iIndex)
{
    // Moves the window so its left edge sits on the given item index and keeps its width; the Y
    // window does not move.
    const Qe_Value vShift = static_cast<Qe_Value>(iIndex) - m_kFocusDataArea.m_vX1;
    m_kFocusDataArea.m_vX1 += vShift;
    m_kFocusDataArea.m_vX2 += vShift;
    InvalidateArea();
}

void CGUIChart::JumpToTheEnd()
{
    // The bounding box and pixel area must be current before aligning to them.
    UpdateDataArea();
    RecalculateChartArea();
    // Aligns the window's right edge with the data's end, unless that would push the left edge
    // before the data's start. For a box of 0..50, a window of 0..20 moves to 30..50, while a
    // window of 0..80 moves to start at 0.
    Qe_Value vShift = m_kDataBoundingBox.m_vX2 - m_kFocusDataArea.m_vX2;
    if (m_kFocusDataArea.m_vX1 + vShift < m_kDataBoundingBox.m_vX1)
    {
        vShift = m_kDataBoundingBox.m_vX1 - m_kFocusDataArea.m_vX1;
    }
    m_kFocusDataArea.m_vX1 += vShift;
    m_kFocusDataArea.m_vX2 += vShift;
    InvalidateArea();
}

void CGUIChart::ZoomInX()
{
    // A factor below one narrows the window; 0..100 zoomed in once with factor 1.2 becomes about
    // 8.33..91.67 around the centre 50.
    Zoom(1.0f / m_vZoomFactorX, 1.0f);
    InvalidateArea();
}

void CGUIChart::ZoomOutX()
{
    Zoom(m_vZoomFactorX, 1.0f);
    InvalidateArea();
}

void CGUIChart::ZoomInY()
{
    Zoom(1.0f, 1.0f / m_vZoomFactorY);
    InvalidateArea();
}

void CGUIChart::ZoomOutY()
{
    Zoom(1.0f, m_vZoomFactorY);
    InvalidateArea();
}

Qe_Bool CGUIChart::IsFocusAreaUsable() const
{
    const Area_t& rkF = m_kFocusDataArea;
    // The data height of half a pixel: a window whose bounds cannot move by it has lost its resolution.
    const Qe_Value vHalf = TranslateRelYPosToDataPos(0.5f) - TranslateRelYPosToDataPos(0.0f);
    // The negated comparisons also reject NaN bounds. The half-pixel test fails once float
    // precision cannot tell the bound from its neighbour a half pixel away.
    if (!(rkF.m_vY2 <= FLT_MAX) || !(rkF.m_vY1 >= -FLT_MAX) || rkF.m_vY2 + vHalf == rkF.m_vY2 ||
        rkF.m_vY1 - vHalf == rkF.m_vY1)
    {
        return false;
    }
    // The X bounds must stay finite as well, or every mapping turns into NaN.
    return rkF.m_vX2 <= FLT_MAX && rkF.m_vX1 >= -FLT_MAX && rkF.m_vX2 - rkF.m_vX1 <= FLT_MAX;
}

void CGUIChart::Zoom(const Qe_Value& vFactorX, const Qe_Value& vFactorY)
{
    Area_t& rkF = m_kFocusDataArea;
    // A window two items wide or narrower is not zoomed in further; zooming out is still allowed.
    if (rkF.m_vX2 - rkF.m_vX1 <= cvMinimumFocusWidth && vFactorX < 1.0f)
    {
        return;
    }
    // The pixel area must be current, because IsFocusAreaUsable converts half a pixel into data
    // units through it.
    RecalculateChartArea();
    const Area_t kOld = rkF;
    const Qe_Value vCenterX = (rkF.m_vX1 + rkF.m_vX2) * 0.5f;
    const Qe_Value vCenterY = (rkF.m_vY1 + rkF.m_vY2) * 0.5f;
    // Scaling is about the window's centre, so the centre stays fixed and only the width and
    // height change.
    const Qe_Value vHalfWidth = (rkF.m_vX2 - rkF.m_vX1) * vFactorX * 0.5f;
    const Qe_Value vHalfHeight = (rkF.m_vY2 - rkF.m_vY1) * vFactorY * 0.5f;
    rkF.m_vX1 = vCenterX - vHalfWidth;
    rkF.m_vX2 = vCenterX + vHalfWidth;
    rkF.m_vY1 = vCenterY - vHalfHeight;
    rkF.m_vY2 = vCenterY + vHalfHeight;
    // A window whose bounds became infinite, NaN or too fine for float precision is discarded and
    // the previous one restored.
    if (!IsFocusAreaUsable())
    {
        rkF = kOld;
        return;
    }
    if (m_bRestrictNavigation && !m_kAllData.empty())
    {
        UpdateDataArea();
        const Area_t& rkBox = m_kDataBoundingBox;
        const Qe_Value vBoxWidth = rkBox.m_vX2 - rkBox.m_vX1;
        // The width is capped at 1.5 times the data's width, keeping the left edge, and kept at
        // least two items wide.
        if (rkF.m_vX2 - rkF.m_vX1 > cvMaximumZoomOut * vBoxWidth)
        {
            rkF.m_vX2 = rkF.m_vX1 + cvMaximumZoomOut * vBoxWidth;
        }
        if (rkF.m_vX2 - rkF.m_vX1 < cvMinimumFocusWidth)
        {
            rkF.m_vX2 = rkF.m_vX1 + cvMinimumFocusWidth;
        }
        // A window whose right edge passes the data's width is moved to start at 0; one starting
        // before 0 is moved to 0 as well.
        if (vBoxWidth < rkF.m_vX2)
        {
            rkF.m_vX2 -= rkF.m_vX1;
            rkF.m_vX1 = 0.0f;
        }
        if (rkF.m_vX1 < 0.0f)
        {
            rkF.m_vX2 -= rkF.m_vX1;
            rkF.m_vX1 = 0.0f;
        }
        const Qe_Value vBoxHeight = rkBox.m_vY2 - rkBox.m_vY1;
        // The height is capped at 1.5 times the box height by lowering the top. The window is then
        // slid down below the box top, and finally up above the box bottom, so the bottom bound
        // wins when the window is taller than the box.
        if (rkF.m_vY2 - rkF.m_vY1 > cvMaximumZoomOut * vBoxHeight)
        {
            rkF.m_vY2 = rkF.m_vY1 + cvMaximumZoomOut * vBoxHeight;
        }
        if (rkF.m_vY2 > rkBox.m_vY2)
        {
            const Qe_Value vExcess = rkF.m_vY2 - rkBox.m_vY2;
            rkF.m_vY1 -= vExcess;
            rkF.m_vY2 -= vExcess;
        }
        if (rkF.m_vY1 < rkBox.m_vY1)
        {
            const Qe_Value vShortfall = rkBox.m_vY1 - rkF.m_vY1;
            rkF.m_vY1 += vShortfall;
            rkF.m_vY2 += vShortfall;
        }
    }
    // The Y label widths may have changed with the new window, so the margins and then the plot
    // area are rebuilt.
    RecalculateChartOffsets();
    RecalculateChartArea();
}

// ---- Appearance ----

void CGUIChart::SetDataRepresentation(const DataRepresentation_t& eRepresentation)
{
    if (eRepresentation != m_eDataRepresentation)
    {
        m_eDataRepresentation = eRepresentation;
        // Stacked and plain forms give different bounding boxes, so the box must be recomputed.
        m_bIsDataAreaDirty = true;
        InvalidateArea();
    }
}

void CGUIChart::SetRepresentationXAxis(const AxisRepresentation_t& eRepresentation)
{
    if (eRepresentation != m_eXAxisRepresentation)
    {
        m_eXAxisRepresentation = eRepresentation;
        InvalidateArea();
    }
}

void CGUIChart::SetRepresentationYAxis(const AxisRepresentation_t& eRepresentation)
{
    if (eRepresentation != m_eYAxisRepresentation)
    {
        m_eYAxisRepresentation = eRepresentation;
        InvalidateArea();
    }
}

void CGUIChart::SetHelperLineRepresentation(const CGUICommonEnums::AxisAlignment_t& eAlignment)
{
    if (eAlignment != m_eHelperLinesRepresentation)
    {
        m_eHelperLinesRepresentation = eAlignment;
        InvalidateArea();
    }
}

void CGUIChart::SetShowBarData(const Qe_Bool& bShow)
{
    // This flag is the same one that enables showing the selection, read by IsSelected and
    // DrawSelectionLabel.
    if (bShow != m_bEnableSelection)
    {
        m_bEnableSelection = bShow;
        InvalidateArea();
    }
}

void CGUIChart::SetAxisColor(const Qe_UInt& uiColor)
{
    SetColorProperty(INDEX_AXISCOLOR, uiColor);
    InvalidateArea();
}

void CGUIChart::SetAxisColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_AXISCOLOR, eProperty);
    InvalidateArea();
}

void CGUIChart::SetTextLabelColor(const Qe_UInt& uiColor)
{
    SetColorProperty(INDEX_TEXTCOLOR, uiColor);
    InvalidateArea();
}

void CGUIChart::SetTextLabelColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_TEXTCOLOR, eProperty);
    InvalidateArea();
}

void CGUIChart::SetSelectionColor(const Qe_UInt& uiColor)
{
    SetColorProperty(INDEX_SELECTIONCOLOR, uiColor);
    InvalidateArea();
}

void CGUIChart::SetSelectionColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_SELECTIONCOLOR, eProperty);
    InvalidateArea();
}

void CGUIChart::SetHorizontalHelperLineColor(const Qe_UInt& uiColor)
{
    SetColorProperty(INDEX_HELPERHORCOLOR, uiColor);
    InvalidateArea();
}

void CGUIChart::SetHorizontalHelperLineColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_HELPERHORCOLOR, eProperty);
    InvalidateArea();
}

void CGUIChart::SetVerticalHelperLineColor(const Qe_UInt& uiColor)
{
    SetColorProperty(INDEX_HELPERVERCOLOR, uiColor);
    InvalidateArea();
}

void CGUIChart::SetVerticalHelperLineColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_HELPERVERCOLOR, eProperty);
    InvalidateArea();
}

void CGUIChart::SetSeriesColor(const Qe_UInt& uiBase, Qe_UInt& ruiCount, const Qe_UInt& uiIndex,
                               const ColorValue_t& kColor)
{
    // Repaints only when SetRunColor reports a change to the run of colours.
    if (SetRunColor(uiBase, ruiCount, MAX_SERIES_COLORS, uiIndex, kColor))
    {
        InvalidateArea();
    }
}

void CGUIChart::AddSeriesColor(const Qe_UInt& uiBase, Qe_UInt& ruiCount, const Qe_UInt& uiColor)
{
    // At most MAX_SERIES_COLORS slots per kind; further colours are dropped silently. The new slot
    // sits right after the current run, at base plus count.
    if (ruiCount >= MAX_SERIES_COLORS)
    {
        return;
    }
    AddColorProperty(uiBase + ruiCount, false, uiColor, DUMMY_PROPERTY);
    ++ruiCount;
}

void CGUIChart::SetPointColor(const Qe_UInt& uiIndex, const Qe_UInt& uiColor)
{
    SetSeriesColor(INDEX_POINTCOLOR, m_uiNumberPointColors, uiIndex, FixedColor(uiColor));
}

void CGUIChart::SetPointColor(const Qe_UInt& uiIndex, const GlobalProperty_t& eProperty)
{
    SetSeriesColor(INDEX_POINTCOLOR, m_uiNumberPointColors, uiIndex, PropertyColor(eProperty));
}

void CGUIChart::SetLineColor(const Qe_UInt& uiIndex, const Qe_UInt& uiColor)
{
    SetSeriesColor(INDEX_LINECOLOR, m_uiNumberLineColors, uiIndex, FixedColor(uiColor));
}

void CGUIChart::SetLineColor(const Qe_UInt& uiIndex, const GlobalProperty_t& eProperty)
{
    SetSeriesColor(INDEX_LINECOLOR, m_uiNumberLineColors, uiIndex, PropertyColor(eProperty));
}

void CGUIChart::SetBarColor(const Qe_UInt& uiIndex, const Qe_UInt& uiColor)
{
    SetSeriesColor(INDEX_BARCOLOR, m_uiNumberBarColors, uiIndex, FixedColor(uiColor));
}

void CGUIChart::SetBarColor(const Qe_UInt& uiIndex, const GlobalProperty_t& eProperty)
{
    SetSeriesColor(INDEX_BARCOLOR, m_uiNumberBarColors, uiIndex, PropertyColor(eProperty));
}

void CGUIChart::AddDrawPointColor(const Qe_UInt& uiColor)
{
    AddSeriesColor(INDEX_POINTCOLOR, m_uiNumberPointColors, uiColor);
}

void CGUIChart::AddDrawLineColor(const Qe_UInt& uiColor)
{
    AddSeriesColor(INDEX_LINECOLOR, m_uiNumberLineColors, uiColor);
}

void CGUIChart::AddBarColor(const Qe_UInt& uiColor)
{
    AddSeriesColor(INDEX_BARCOLOR, m_uiNumberBarColors, uiColor);
}

Qe_UInt CGUIChart::GetChartColor(const Qe_UInt& uiIndex, const Qe_TArray<Qe_UInt>& kColors)
{
    // An empty list gives opaque black, and an index past the end falls back to the first colour.
    if (kColors.GetQuantity() == 0)
    {
        return cuiOpaqueBlack;
    }
    return uiIndex < kColors.GetQuantity() ? kColors[uiIndex] : kColors[0];
}

void CGUIChart::SetImages(const ImageResource_t& eImage)
{
    // Only a different ID frees the old request and requests the new one, so setting the same
    // image twice never frees the request that is kept.
    if (eImage != m_eImageBackground)
    {
        CGUIResourceManager& rkResources = Resources();
        rkResources.FreeImageResource(m_eImageBackground);
        m_eImageBackground = eImage;
        rkResources.RequestImageResource(m_eImageBackground);
        InvalidateArea();
    }
}

void CGUIChart::SetFont(const FontResource_t& eFont)
{
    // The same rule as for the image: the old font request is freed only when a different font
    // replaces it.
    if (eFont != m_eFont)
    {
        CGUIResourceManager& rkResources = Resources();
        rkResources.FreeFontResource(m_eFont);
        m_eFont = eFont;
        rkResources.RequestFontResource(m_eFont);
        InvalidateArea();
    }
}

// ---- Mapping, margins and label steps ----

Qe_Value CGUIChart::TranslateDataPosToAbsXPos(const Qe_Value& vX) const
{
    const Area_t& rkA = m_kChartArea;
    const Area_t& rkF = m_kFocusDataArea;
    // A linear map from the window to the plot rectangle. With a plot of 50..450 pixels and a
    // window of 0..100, item 25 lands at 50 + 0.25 * 400 = 150.
    return rkA.m_vX1 + (vX - rkF.m_vX1) / (rkF.m_vX2 - rkF.m_vX1) * (rkA.m_vX2 - rkA.m_vX1);
}

Qe_Value CGUIChart::TranslateDataPosToAbsYPos(const Qe_Value& vY) const
{
    const Area_t& rkA = m_kChartArea;
    const Area_t& rkF = m_kFocusDataArea;
    // Inverted because screen Y grows downward: the window's top value maps to the plot's top
    // edge, its bottom value to the bottom edge.
    return rkA.m_vY1 + (1.0f - (vY - rkF.m_vY1) / (rkF.m_vY2 - rkF.m_vY1)) * (rkA.m_vY2 - rkA.m_vY1);
}

Qe_Value CGUIChart::TranslateRelXPosToDataPos(const Qe_Value& vX) const
{
    const Area_t& rkA = m_kChartArea;
    const Area_t& rkF = m_kFocusDataArea;
    // Takes a pixel offset, not an absolute position, so the difference of two calls converts a
    // pixel distance into data units.
    return rkF.m_vX1 + vX / (rkA.m_vX2 - rkA.m_vX1) * (rkF.m_vX2 - rkF.m_vX1);
}

Qe_Value CGUIChart::TranslateRelYPosToDataPos(const Qe_Value& vY) const
{
    const Area_t& rkA = m_kChartArea;
    const Area_t& rkF = m_kFocusDataArea;
    // A downward pixel offset yields a value below Y1. Differences of two calls are therefore
    // negative data amounts for positive pixel distances, and the Y step below is negative.
    return rkF.m_vY1 - vY / (rkA.m_vY2 - rkA.m_vY1) * (rkF.m_vY2 - rkF.m_vY1);
}

Qe_Value CGUIChart::CalculateYLabelStepSizeInData() const
{
    const Qe_Value vAreaHeight = m_kChartArea.m_vY2 - m_kChartArea.m_vY1;
    const Qe_Value vFocusHeight = m_kFocusDataArea.m_vY2 - m_kFocusDataArea.m_vY1;
    // No room or no intervals asked for: no scale (a step of 0 draws none).
    if (!(vAreaHeight > 0.0f) || m_uiScalingYAxis == 0)
    {
        return 0.0f;
    }
    // The nominal spacing is the plot height split into the requested number of intervals,
    // truncated to whole pixels. It is converted into a negative data amount, e.g. a 200 pixel
    // plot, 10 intervals and a window of 200 units give 20 pixels and -20 units.
    const Qe_Value vPixels = std::trunc(vAreaHeight / static_cast<Qe_Value>(m_uiScalingYAxis));
    const Qe_Value vData = TranslateRelYPosToDataPos(vPixels) - TranslateRelYPosToDataPos(0.0f);
    Qe_Value vStep = 0.0f;
    // A step below one unit is rounded up to a power of two in magnitude: -0.3 becomes -0.5.
    // Larger steps are floored to whole units, so -20.4 becomes -21.
    if (vData > -1.0f && vData < 0.0f)
    {
        vStep = -std::exp2(std::ceil(std::log2(-vData)));
    }
    else
    {
        vStep = std::floor(vData);
    }
    if (vStep == 0.0f || !std::isfinite(vStep))
    {
        return 0.0f;
    }
    // A step that would give fewer than half the requested intervals across the window is dropped.
    // With a window of 200, step -20 and 10 intervals the ratio is 1, so the step stays.
    if (-(vFocusHeight / vStep) / static_cast<Qe_Value>(m_uiScalingYAxis) < 0.5f)
    {
        return 0.0f;
    }
    return vStep;
}

Qe_Value CGUIChart::CalculateYLabelStepSizeInPixel() const
{
    const Qe_Value vStep = CalculateYLabelStepSizeInData();
    // The same step measured in screen pixels, positive because the data step is negative and
    // screen Y grows downward.
    return TranslateDataPosToAbsYPos(vStep) - TranslateDataPosToAbsYPos(0.0f);
}

Qe_String CGUIChart::FormatString(const Qe_String& kText)
{
    // This value is taken as the result of a failed Find.
    const Qe_UInt cuiNotFound = 0xFFFFFFFFu;
    const Qe_UInt uiPoint = kText.Find(Qe_String("."), 0, false);
    if (uiPoint == cuiNotFound)
    {
        return kText;
    }
    // The text is cut at the first run of zeros after the decimal point. "20.000000" becomes "20"
    // by the ".00000" match, "12.500000" becomes "12.5" and "3.140000" becomes "3.14" by the
    // "0000" match.
    Qe_UInt uiCut = kText.Find(Qe_String(".00000"), uiPoint, false);
    if (uiCut == cuiNotFound)
    {
        // Zeros are looked for only after the decimal point: 10000.5 keeps its integer part.
        uiCut = kText.Find(Qe_String("0000"), uiPoint, false);
        if (uiCut == cuiNotFound)
        {
            uiCut = kText.Find(Qe_String("000"), uiPoint, false);
        }
    }
    if (uiCut == cuiNotFound)
    {
        return kText;
    }
    // A cut at position 0 gives an empty string.
    return uiCut == 0 ? Qe_String() : kText.SubString(0, uiCut);
}

void CGUIChart::RecalculateChartArea()
{
    const Qe_Value vLeft = GetAbsXPos();
    const Qe_Value vTop = GetAbsYPos();
    // The plot is inset by the left and bottom margins, which hold the Y and X labels and ticks,
    // and by the plain border on the top and right.
    m_kChartArea = {vLeft + m_vChartOffsetX, vTop + m_vBorderSize, vLeft + GetWidth() - m_vBorderSize,
                    vTop + GetHeight() - m_vChartOffsetY};
}

void CGUIChart::RecalculateChartOffsets()
{
    const Qe_Value vStep = CalculateYLabelStepSizeInData();
    // Measures labels for the bounds of both the data box and the window, each rounded and shifted
    // by one step, as a sample of the widest Y label that can appear.
    const Qe_Value avValues[4] = {m_kDataBoundingBox.m_vY1, m_kDataBoundingBox.m_vY2, m_kFocusDataArea.m_vY1,
                                  m_kFocusDataArea.m_vY2};
    Qe_Value vWidest = 0.0f;
    Qe_Value vHeight = 0.0f;
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // Without wrappers (a chart made before the platform is up) the labels measure nothing.
    CGfxWrap* pkGfx = rkRegistry.HasGfxWrap() && rkRegistry.HasFntWrap() ? &rkRegistry.GetGfxWrap() : nullptr;
    if (pkGfx != nullptr)
    {
        pkGfx->SetFont(m_eFont);
        for (const Qe_Value& rvValue : avValues)
        {
            const Qe_String kText = FormatString(
                Qe_String(static_cast<Qe_Float>(std::trunc(rvValue + 0.5f) + vStep), cubLabelDecimals));
            Qe_Value vWidth = 0.0f;
            // The height of the last measured label is kept for the X margin; all labels share one
            // font.
            pkGfx->RequiredSpace(&kText, vWidth, vHeight);
            vWidest = vWidth > vWidest ? vWidth : vWidest;
        }
    }
    m_vChartOffsetY = m_vBorderSize;
    m_vChartOffsetX = m_vBorderSize;
    if (m_eXAxisRepresentation == LINE_SCALING_AND_TEXT)
    {
        // Border plus label height, then plus the tick length when ticks show. A border of 10, a
        // label height of 12 and a tick length of 10 give a bottom margin of 32.
        m_vChartOffsetY = m_vBorderSize + vHeight;
    }
    if (m_eXAxisRepresentation == LINE_AND_SCALING || m_eXAxisRepresentation == LINE_SCALING_AND_TEXT)
    {
        m_vChartOffsetY += m_vScaleLineLength;
    }
    if (m_eYAxisRepresentation == LINE_SCALING_AND_TEXT)
    {
        m_vChartOffsetX = m_vBorderSize + vWidest;
    }
    if (m_eYAxisRepresentation == LINE_AND_SCALING || m_eYAxisRepresentation == LINE_SCALING_AND_TEXT)
    {
        m_vChartOffsetX += m_vScaleLineLength;
    }
}

// Runs only when data or representation changed. Every caller that needs the box calls it first,
// which keeps repeated navigation cheap.
void CGUIChart::UpdateDataArea()
{
    if (!m_bIsDataAreaDirty)
    {
        return;
    }
    Area_t& rkBox = m_kDataBoundingBox;
    // The box always contains 0 on both axes, because it starts at 0 and only grows.
    rkBox.m_vX1 = 0.0f;
    rkBox.m_vY1 = 0.0f;
    rkBox.m_vX2 = 0.0f;
    rkBox.m_vY2 = 0.0f;
    size_t uiLongest = 0;
    for (const std::vector<Data_t>& rkSeries : m_kAllData)
    {
        uiLongest = rkSeries.size() > uiLongest ? rkSeries.size() : uiLongest;
    }
    // Items sit at X positions 0 to n-1, and the box reaches n, the length of the longest series.
    rkBox.m_vX2 = static_cast<Qe_Value>(uiLongest);
    if (m_eDataRepresentation == STACKED_LINES || m_eDataRepresentation == STACKED_BARS)
    {
        if (!m_kAllData.empty())
        {
            // Stacked totals are taken per column over the columns of series 0 only.
            const size_t uiColumns = m_kAllData[0].size();
            for (size_t c = 0; c < uiColumns; ++c)
            {
                Qe_Value vSum = 0.0f;
                for (const std::vector<Data_t>& rkSeries : m_kAllData)
                {
                    // A shorter series has no item here and adds nothing.
                    if (c < rkSeries.size())
                    {
                        vSum += rkSeries[c].vData;
                    }
                }
                rkBox.m_vY1 = vSum < rkBox.m_vY1 ? vSum : rkBox.m_vY1;
                rkBox.m_vY2 = vSum > rkBox.m_vY2 ? vSum : rkBox.m_vY2;
            }
        }
    }
    else
    {
        for (const std::vector<Data_t>& rkSeries : m_kAllData)
        {
            for (const Data_t& rkItem : rkSeries)
            {
                rkBox.m_vY1 = rkItem.vData < rkBox.m_vY1 ? rkItem.vData : rkBox.m_vY1;
                rkBox.m_vY2 = rkItem.vData > rkBox.m_vY2 ? rkItem.vData : rkBox.m_vY2;
            }
        }
    }
    const Qe_Value vOldY1 = rkBox.m_vY1;
    // Adds 10 percent headroom: a box of 0..100 becomes -11..110, since the top becomes 110 and
    // the bottom 110 minus 1.1 times 110.
    rkBox.m_vY2 = rkBox.m_vY2 * 1.1f;
    rkBox.m_vY1 = rkBox.m_vY2 - (rkBox.m_vY2 - vOldY1) * 1.1f;
    if (m_eDataRepresentation == BARS)
    {
        // Bars are centred on their items, so half an item is added before the first and the box
        // is at least one item wide.
        rkBox.m_vX1 = -0.5f;
        rkBox.m_vX2 = rkBox.m_vX2 < 0.5f ? 0.5f : rkBox.m_vX2;
    }
    // The box changed, so the Y label widths and the left margin may change too.
    RecalculateChartOffsets();
    m_bIsDataAreaDirty = false;
}

// ---- Item geometry and hit test ----

CGUIRect CGUIChart::GetPointRect(const Qe_UInt& uiSeries, const Qe_UInt& uiIndex,
                                 const Qe_Value& vHalfSize) const
{
    // The X data position of an item is its index, so item 0 sits at the window's X1 when X1 is 0.
    const Qe_Value vX = TranslateDataPosToAbsXPos(static_cast<Qe_Value>(uiIndex));
    const Qe_Value vY = TranslateDataPosToAbsYPos(m_kAllData[uiSeries][uiIndex].vData);
    return CGUIRect(vX - vHalfSize, vY - vHalfSize, vX + vHalfSize, vY + vHalfSize);
}

CGUIRect CGUIChart::GetStackedPointRect(const Qe_UInt& uiSeries, const Qe_UInt& uiIndex,
                                        const Qe_Value& vHalfSize) const
{
    const Data_t& rkItem = m_kAllData[uiSeries][uiIndex];
    const Qe_Value vX = TranslateDataPosToAbsXPos(static_cast<Qe_Value>(uiIndex));
    // Stacked items are placed at their value plus the sum of the earlier series in the same
    // column.
    const Qe_Value vY = TranslateDataPosToAbsYPos(rkItem.vData + rkItem.vOffset);
    return CGUIRect(vX - vHalfSize, vY - vHalfSize, vX + vHalfSize, vY + vHalfSize);
}

// A segment as its two end points (x1, y1) to (x2, y2), not as an area.
CGUIRect CGUIChart::GetLineRect(const Qe_UInt& uiSeries, const Qe_UInt& uiIndex) const
{
    const std::vector<Data_t>& rkSeries = m_kAllData[uiSeries];
    // The segment joins the previous item to this one, so uiIndex must be at least 1.
    return CGUIRect(TranslateDataPosToAbsXPos(static_cast<Qe_Value>(uiIndex - 1)),
                    TranslateDataPosToAbsYPos(rkSeries[uiIndex - 1].vData),
                    TranslateDataPosToAbsXPos(static_cast<Qe_Value>(uiIndex)),
                    TranslateDataPosToAbsYPos(rkSeries[uiIndex].vData));
}

CGUIRect CGUIChart::GetStackedLineRect(const Qe_UInt& uiSeries, const Qe_UInt& uiIndex) const
{
    const std::vector<Data_t>& rkSeries = m_kAllData[uiSeries];
    return CGUIRect(TranslateDataPosToAbsXPos(static_cast<Qe_Value>(uiIndex - 1)),
                    TranslateDataPosToAbsYPos(rkSeries[uiIndex - 1].vData + rkSeries[uiIndex - 1].vOffset),
                    TranslateDataPosToAbsXPos(static_cast<Qe_Value>(uiIndex)),
                    TranslateDataPosToAbsYPos(rkSeries[uiIndex].vData + rkSeries[uiIndex].vOffset));
}

CGUIRect CGUIChart::GetBarRect(const Qe_UInt& uiSeries, const Qe_UInt& uiIndex) const
{
    // Bars share the item's slot from its floored left edge: series s starts s bar widths to the
    // right. The rectangle runs from the value to the zero line, top and bottom ordered, so
    // negative values hang below zero.
    const Qe_Value vLeft = std::floor(TranslateDataPosToAbsXPos(static_cast<Qe_Value>(uiIndex)));
    // m_vBarWidth is the width last set by DrawBars, so hit tests use the geometry of the latest
    // draw.
    const Qe_Value vCenter = vLeft + m_vBarWidth * static_cast<Qe_Value>(uiSeries) + m_vBarWidth * 0.5f;
    const Qe_Value vTop = std::ceil(TranslateDataPosToAbsYPos(m_kAllData[uiSeries][uiIndex].vData));
    const Qe_Value vBase = std::ceil(TranslateDataPosToAbsYPos(0.0f));
    return CGUIRect(std::floor(vCenter - m_vBarWidth * 0.5f), vTop < vBase ? vTop : vBase,
                    vCenter + m_vBarWidth * 0.5f, vTop < vBase ? vBase : vTop);
}

CGUIRect CGUIChart::GetStackedBarRect(const Qe_UInt& uiSeries, const Qe_UInt& uiIndex) const
{
    const Data_t& rkItem = m_kAllData[uiSeries][uiIndex];
    const Qe_Value vLeft = std::floor(TranslateDataPosToAbsXPos(static_cast<Qe_Value>(uiIndex)));
    const Qe_Value vTop = std::ceil(TranslateDataPosToAbsYPos(rkItem.vData + rkItem.vOffset));
    // A stacked bar spans from the sum of the earlier series to that sum plus its own value.
    const Qe_Value vBase = std::ceil(TranslateDataPosToAbsYPos(rkItem.vOffset));
    return CGUIRect(vLeft, vTop < vBase ? vTop : vBase, vLeft + m_vBarWidth, vTop < vBase ? vBase : vTop);
}

Qe_Bool CGUIChart::DetectDataEntry(const Qe_Value& vX, const Qe_Value& vY, Qe_UInt& ruiSeries,
                                   Qe_UInt& ruiIndex) const
{
    // Plain lines, pie and ring have no hit area, so clicks select nothing.
    if (m_eDataRepresentation == LINES || m_eDataRepresentation == PIE || m_eDataRepresentation == RING)
    {
        return false;
    }
    const Qe_Value vTolerance = m_vPointSelectionTolerance;
    // The tolerance both enlarges the point and widens every rectangle: a point size of 6 (half
    // size 3) with a tolerance of 2 gives a hit square 14 pixels wide.
    const Qe_Value vHalfSize = m_vPointSize + vTolerance;
    for (Qe_UInt s = 0; s < m_kAllData.size(); ++s)
    {
        const Qe_UInt uiCount = static_cast<Qe_UInt>(m_kAllData[s].size());
        for (Qe_UInt i = 0; i < uiCount; ++i)
        {
            CGUIRect kRect;
            switch (m_eDataRepresentation)
            {
                case BARS:
                    kRect = GetBarRect(s, i);
                    break;
                case STACKED_BARS:
                    kRect = GetStackedBarRect(s, i);
                    break;
                case STACKED_LINES:
                    kRect = GetStackedPointRect(s, i, vHalfSize);
                    break;
                default:
                    kRect = GetPointRect(s, i, vHalfSize);
                    break;
            }
            const Qe_Value vX1 = kRect.GetX1() - vTolerance;
            const Qe_Value vY1 = kRect.GetY1() - vTolerance;
            const Qe_Value vX2 = kRect.GetX2() + vTolerance;
            const Qe_Value vY2 = kRect.GetY2() + vTolerance;
            // Empty or inverted rectangles never hit. The first hit in series order, then item
            // order, wins.
            if (vX1 < vX2 && vY1 < vY2 && vX1 <= vX && vX < vX2 && vY1 <= vY && vY < vY2)
            {
                ruiSeries = s;
                ruiIndex = i;
                return true;
            }
        }
    }
    return false;
}

// ---- Events ----

Qe_Bool CGUIChart::DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    // Dragging starts only when the press lands inside the current plot rectangle, and the result
    // tells the event handler whether the press is taken.
    RecalculateChartArea();
    const Area_t& rkA = m_kChartArea;
    m_bDraggingMode = rkA.m_vX1 < rkA.m_vX2 && rkA.m_vY1 < rkA.m_vY2 && rkA.m_vX1 <= vAbsX &&
                      vAbsX < rkA.m_vX2 && rkA.m_vY1 <= vAbsY && vAbsY < rkA.m_vY2;
    return m_bDraggingMode;
}

Qe_Bool CGUIChart::DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value&, const Qe_Value&)
{
    if (!m_bDraggingMode)
    {
        return false;
    }
    Area_t& rkF = m_kFocusDataArea;
    const Area_t kOld = rkF;
    // Pixel deltas become data deltas. Subtracting them moves the content with the pointer,
    // including upward in data when the pointer moves down.
    const Qe_Value vDataX = TranslateRelXPosToDataPos(vDeltaX) - TranslateRelXPosToDataPos(0.0f);
    const Qe_Value vDataY = TranslateRelYPosToDataPos(vDeltaY) - TranslateRelYPosToDataPos(0.0f);
    rkF.m_vX1 -= vDataX;
    rkF.m_vX2 -= vDataX;
    rkF.m_vY1 -= vDataY;
    rkF.m_vY2 -= vDataY;
    // A window that became unusable is restored, yet the drag is still reported as taken.
    if (!IsFocusAreaUsable())
    {
        rkF = kOld;
        return true;
    }
    if (m_bRestrictNavigation && !m_kAllData.empty())
    {
        UpdateDataArea();
        const Area_t& rkBox = m_kDataBoundingBox;
        // The window is slid back inside the bounding box without resizing, right edge first and
        // then left. When the window is wider than the box the left edge wins, and the same holds
        // for bottom over top.
        if (rkF.m_vX2 > rkBox.m_vX2)
        {
            const Qe_Value vExcess = rkF.m_vX2 - rkBox.m_vX2;
            rkF.m_vX1 -= vExcess;
            rkF.m_vX2 -= vExcess;
        }
        if (rkF.m_vX1 < rkBox.m_vX1)
        {
            const Qe_Value vShortfall = rkBox.m_vX1 - rkF.m_vX1;
            rkF.m_vX1 += vShortfall;
            rkF.m_vX2 += vShortfall;
        }
        if (rkF.m_vY2 > rkBox.m_vY2)
        {
            const Qe_Value vExcess = rkF.m_vY2 - rkBox.m_vY2;
            rkF.m_vY1 -= vExcess;
            rkF.m_vY2 -= vExcess;
        }
        if (rkF.m_vY1 < rkBox.m_vY1)
        {
            const Qe_Value vShortfall = rkBox.m_vY1 - rkF.m_vY1;
            rkF.m_vY1 += vShortfall;
            rkF.m_vY2 += vShortfall;
        }
    }
    InvalidateArea();
    return true;
}

Qe_Bool CGUIChart::DoDragEnd(const Qe_Value&, const Qe_Value&)
{
    if (!m_bDraggingMode)
    {
        return false;
    }
    m_bDraggingMode = false;
    InvalidateArea();
    return true;
}

Qe_Bool CGUIChart::DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    RecalculateChartArea();
    // The current selection is passed in and overwritten only on a hit. A miss only clears
    // m_bShowSelection and returns false without a repaint.
    Qe_UInt uiSeries = m_uiSelectedChartIndex;
    Qe_UInt uiIndex = m_uiSelectedDataIndex;
    m_bShowSelection = DetectDataEntry(vAbsX, vAbsY, uiSeries, uiIndex);
    if (m_bShowSelection)
    {
        m_uiSelectedChartIndex = uiSeries;
        m_uiSelectedDataIndex = uiIndex;
        InvalidateArea();
    }
    return m_bShowSelection;
}

void CGUIChart::SetWidth(const Qe_Value& vWidth)
{
    // The plot rectangle depends on the object's size, so it is rebuilt after every resize.
    CGUIObject::SetWidth(vWidth);
    RecalculateChartArea();
}

void CGUIChart::SetHeight(const Qe_Value& vHeight)
{
    CGUIObject::SetHeight(vHeight);
    RecalculateChartArea();
}

// ---- Drawing ----

Qe_Bool CGUIChart::DoDraw()
{
    // The box goes first because it can change the margins the plot rectangle depends on. Drawing
    // order is background, axes, data, then the selection label on top.
    UpdateDataArea();
    RecalculateChartArea();
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    rkGfx.BlitImgExt(m_eImageBackground, GetAbsXPos(), GetAbsYPos(), GetWidth(), GetHeight(), true, 255);
    rkGfx.SetLineWidth(m_vAxisLineWidth);
    rkGfx.SetFont(m_eFont);
    DrawXAxis();
    DrawYAxis();
    DrawAllCharts();
    DrawSelectionLabel();
    return true;
}

void CGUIChart::DrawXAxis()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const Area_t& rkA = m_kChartArea;
    const Qe_UInt uiAxisColor = GetColorValue(INDEX_AXISCOLOR);
    // Without an axis the helper lines still show; only the axis line, its ticks and labels go.
    if (m_eXAxisRepresentation != NONE)
    {
        rkGfx.SetLineWidth(m_vAxisLineWidth);
        rkGfx.SetForegroundColor(uiAxisColor);
        rkGfx.Line(CGUIRect(rkA.m_vX1, rkA.m_vY2, rkA.m_vX2, rkA.m_vY2));
    }
    if (m_uiScalingXAxis == 0)
    {
        return;
    }
    const Qe_Value vAreaWidth = rkA.m_vX2 - rkA.m_vX1;
    const Qe_Value vNominal = std::trunc(vAreaWidth / static_cast<Qe_Value>(m_uiScalingXAxis));
    // Ticks step in whole items: the nominal pixel spacing is converted to items and floored, to
    // at least 1.
    Qe_Value vStep = std::floor(TranslateRelXPosToDataPos(vNominal) - TranslateRelXPosToDataPos(0.0f));
    // Labels fall on whole items only.
    vStep = vStep < 1.0f ? 1.0f : vStep;
    const Qe_Value vFocusX1 = m_kFocusDataArea.m_vX1;
    // vRest is how far the window's left edge lies past the last multiple of the step. With step 5
    // and X1 at 12 it is 2, so the first tick is 3 items in, at item 15.
    const Qe_Value vRest = (vFocusX1 / vStep - std::floor(vFocusX1 / vStep)) * vStep;
    const Qe_Value vPixelStep = TranslateDataPosToAbsXPos(vStep) - TranslateDataPosToAbsXPos(0.0f);
    Qe_Value vPos = TranslateDataPosToAbsXPos(vStep) - TranslateDataPosToAbsXPos(vRest);
    // When the first tick lies over half a nominal spacing in, one step back is taken so the space
    // before it gets a tick as well.
    if (vPos > vNominal * 0.5f && vPos >= vPixelStep)
    {
        vPos -= vPixelStep;
    }
    // Ticks closer than half a pixel cannot be told apart (and would make the loop endless in effect).
    if (!(vPixelStep >= 0.5f) || !std::isfinite(vPos))
    {
        return;
    }
    const Qe_Bool bTicks =
        m_eXAxisRepresentation == LINE_AND_SCALING || m_eXAxisRepresentation == LINE_SCALING_AND_TEXT;
    const Qe_Bool bHelpers = m_eHelperLinesRepresentation == CGUICommonEnums::AA_VERTICAL ||
                             m_eHelperLinesRepresentation == CGUICommonEnums::AA_BOTH;
    const Qe_Bool bText = m_eXAxisRepresentation == LINE_SCALING_AND_TEXT;
    // Only the ticks whose marks or labels reach the clip are drawn, counted in whole steps: a chart far
    // wider than the screen costs no more than the screen. A label is centred on its tick; its margin is
    // the whole width of the widest integer, room for fonts whose digits differ in width.
    Qe_Int64 iFirst = 0;
    Qe_Int64 iEnd = 0;
    // The sample label "-2147483648" is as wide as any integer label can get and gives the margin
    // by which ticks outside the clip may still show text.
    if (!VisibleTicks(true, bText ? Qe_String("-2147483648") : Qe_String(), rkA.m_vX1 + vPos, vPixelStep,
                      iFirst, iEnd))
    {
        return;
    }
    if (iFirst != 0)
    {
        // Starts from the first visible tick in double precision, so skipping many ticks adds no
        // accumulated float error.
        vPos = static_cast<Qe_Value>(vPos + static_cast<double>(iFirst) * vPixelStep);
    }
    for (Qe_Int64 i = iFirst; i < iEnd && vPos < vAreaWidth; ++i, vPos += vPixelStep)
    {
        const Qe_Value vX = rkA.m_vX1 + vPos;
        if (bTicks)
        {
            rkGfx.SetLineWidth(m_vAxisLineWidth);
            rkGfx.SetForegroundColor(uiAxisColor);
            rkGfx.Line(CGUIRect(vX, rkA.m_vY2 + m_vScaleLineLength, vX, rkA.m_vY2));
        }
        if (bHelpers)
        {
            rkGfx.SetLineWidth(m_vDrawLineWidth);
            rkGfx.SetForegroundColor(GetColorValue(INDEX_HELPERVERCOLOR));
            rkGfx.Line(CGUIRect(vX, rkA.m_vY1, vX, rkA.m_vY2));
        }
        if (bText)
        {
            const Qe_Value vValue = TranslateRelXPosToDataPos(vPos);
            // The tick's item position is rounded to the nearest whole item and shifted by
            // m_iStartingNumber, so with a start of 1 item 0 reads "1".
            const Qe_Value vWhole =
                vValue - std::floor(vValue) < 0.5f ? std::floor(vValue) : std::ceil(vValue);
            const Qe_String kLabel = FormatString(
                Qe_String(ClampToInt(static_cast<double>(vWhole) + static_cast<double>(m_iStartingNumber))));
            DrawXLabel(vX, rkA.m_vY2 + m_vScaleLineLength, kLabel, uiAxisColor);
        }
    }
}

void CGUIChart::DrawYAxis()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const Area_t& rkA = m_kChartArea;
    const Qe_UInt uiAxisColor = GetColorValue(INDEX_AXISCOLOR);
    if (m_eYAxisRepresentation != NONE)
    {
        rkGfx.SetLineWidth(m_vAxisLineWidth);
        rkGfx.SetForegroundColor(uiAxisColor);
        rkGfx.Line(CGUIRect(rkA.m_vX1, rkA.m_vY1, rkA.m_vX1, rkA.m_vY2));
    }
    const Qe_Value vStep = CalculateYLabelStepSizeInData();
    if (vStep == 0.0f)
    {
        return;
    }
    const Qe_Value vFocusY1 = m_kFocusDataArea.m_vY1;
    const Qe_Value vRest = (vFocusY1 / vStep - std::floor(vFocusY1 / vStep)) * vStep;
    const Qe_Value vBase = TranslateDataPosToAbsYPos(0.0f);
    // vPos is measured upward from the plot's bottom edge, and vY below converts it back to screen
    // Y.
    Qe_Value vPos = TranslateDataPosToAbsYPos(vRest) - vBase;
    const Qe_Value vPixelStep = TranslateDataPosToAbsYPos(vStep) - vBase;
    // Ticks closer than half a pixel cannot be told apart (and would make the loop endless in effect).
    if (!(vPixelStep >= 0.5f) || !std::isfinite(vPos))
    {
        return;
    }
    const Qe_Value vAreaHeight = rkA.m_vY2 - rkA.m_vY1;
    const Qe_Bool bTicks =
        m_eYAxisRepresentation == LINE_AND_SCALING || m_eYAxisRepresentation == LINE_SCALING_AND_TEXT;
    const Qe_Bool bHelpers = m_eHelperLinesRepresentation == CGUICommonEnums::AA_HORIZONTAL ||
                             m_eHelperLinesRepresentation == CGUICommonEnums::AA_BOTH;
    const Qe_Bool bText = m_eYAxisRepresentation == LINE_SCALING_AND_TEXT;
    // Only the ticks whose marks or labels reach the clip, as on the X axis; a label is centred on its
    // tick vertically, so its height is the margin.
    Qe_Int64 iFirst = 0;
    Qe_Int64 iEnd = 0;
    // Ticks go up the screen, so the first tick is at the bottom and the step is negative in
    // screen Y.
    if (!VisibleTicks(false, bText ? Qe_String("0") : Qe_String(), rkA.m_vY2 - vPos, -vPixelStep, iFirst,
                      iEnd))
    {
        return;
    }
    if (iFirst != 0)
    {
        vPos = static_cast<Qe_Value>(vPos + static_cast<double>(iFirst) * vPixelStep);
    }
    for (Qe_Int64 i = iFirst; i < iEnd && vPos <= vAreaHeight; ++i, vPos += vPixelStep)
    {
        const Qe_Value vY = rkA.m_vY2 - vPos;
        if (bTicks)
        {
            rkGfx.SetLineWidth(m_vAxisLineWidth);
            rkGfx.SetForegroundColor(uiAxisColor);
            rkGfx.Line(CGUIRect(rkA.m_vX1 - m_vScaleLineLength, vY, rkA.m_vX1, vY));
        }
        if (bHelpers)
        {
            rkGfx.SetLineWidth(m_vDrawLineWidth);
            rkGfx.SetForegroundColor(GetColorValue(INDEX_HELPERHORCOLOR));
            rkGfx.Line(CGUIRect(rkA.m_vX1, vY, rkA.m_vX2, vY));
        }
        if (bText)
        {
            // The tick's data value is snapped to a whole multiple of the step, so rounding in the
            // pixel mapping never shows a label like 19.99997.
            const Qe_Value vRatio = TranslateRelYPosToDataPos(-vPos) / vStep;
            const Qe_Value vWhole =
                vRatio - std::floor(vRatio) < 0.5f ? std::floor(vRatio) : std::ceil(vRatio);
            // Adding 0 turns a negative zero into 0, so the label at zero never reads "-0".
            const Qe_String kLabel =
                FormatString(Qe_String(static_cast<Qe_Float>(vStep * vWhole + 0.0f), cubLabelDecimals));
            DrawYLabel(rkA.m_vX1 - m_vScaleLineLength, vY, kLabel, uiAxisColor);
        }
    }
}

Qe_Bool CGUIChart::VisibleTicks(const Qe_Bool& bAlongX, const Qe_String& kWidestLabel,
                                const Qe_Value& vFirstTick, const Qe_Value& vStep, Qe_Int64& riFirst,
                                Qe_Int64& riEnd)
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIRect kClip;
    rkGfx.GetCliprect(kClip);
    Qe_Value vLabelWidth = 0.0f;
    Qe_Value vLabelHeight = 0.0f;
    if (!kWidestLabel.IsEmpty())
    {
        rkGfx.RequiredSpace(&kWidestLabel, vLabelWidth, vLabelHeight);
    }
    // Half the widest line; a line wider than the clip reaches no further than the clip's own size.
    const double dClipSize = bAlongX ? kClip.GetWidth() : kClip.GetHeight();
    // The margin is half the wider of the two line widths plus the label's extent along the axis.
    // A line cannot reach further than the clip's own size.
    double dLine = 0.5 * std::max(m_vAxisLineWidth, m_vDrawLineWidth);
    dLine = dLine < dClipSize ? dLine : dClipSize;
    const double dMargin = dLine + (bAlongX ? vLabelWidth : vLabelHeight);
    double dLow = 0.0;
    double dHigh = 0.0;
    // ClipSpan turns the clip and margin into a span along the axis. Range turns the first tick
    // and step into the tick indices inside it, with 0 and ciMaxSteps as bounds. When either gives
    // false nothing is drawn.
    return VisibleSteps::ClipSpan(kClip, bAlongX, dMargin, dLow, dHigh) &&
           VisibleSteps::Range(vFirstTick, vStep, 0.0, dLow, dHigh, 0, VisibleSteps::ciMaxSteps, riFirst,
                               riEnd);
}

void CGUIChart::DrawXLabel(const Qe_Value& vX, const Qe_Value& vY, const Qe_String& kText,
                           const Qe_UInt& uiRestoreColor)
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    Qe_Value vWidth = 0.0f;
    Qe_Value vHeight = 0.0f;
    rkGfx.RequiredSpace(&kText, vWidth, vHeight);
    rkGfx.SetFont(m_eFont);
    rkGfx.SetForegroundColor(GetColorValue(INDEX_TEXTCOLOR));
    // The label is centred on its tick and starts 2 pixels below the given Y. The previous
    // foreground colour is restored for the tick drawing that follows.
    rkGfx.Text(vX - vWidth * 0.5f, vY + 2.0f, &kText);
    rkGfx.SetForegroundColor(uiRestoreColor);
}

void CGUIChart::DrawYLabel(const Qe_Value& vX, const Qe_Value& vY, const Qe_String& kText,
                           const Qe_UInt& uiRestoreColor)
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    Qe_Value vWidth = 0.0f;
    Qe_Value vHeight = 0.0f;
    rkGfx.RequiredSpace(&kText, vWidth, vHeight);
    rkGfx.SetForegroundColor(GetColorValue(INDEX_TEXTCOLOR));
    // Right-aligned against the tick's left end and centred vertically on it.
    rkGfx.Text(vX - vWidth, vY - vHeight * 0.5f, &kText);
    rkGfx.SetForegroundColor(uiRestoreColor);
}

void CGUIChart::DrawAllCharts()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIRect kClip;
    rkGfx.GetCliprect(kClip);
    // Data are clipped to the plot rectangle within the existing clip, and the caller's clip is
    // restored afterwards.
    CGUIRect kInner = kClip;
    kInner.InterSect(m_kChartArea.ToRect());
    rkGfx.SetCliprect(kInner);
    for (Qe_UInt s = 0; s < m_kAllData.size(); ++s)
    {
        switch (m_eDataRepresentation)
        {
            case POINTS:
                DrawPointChart(s);
                break;
            case POINTS_AND_LINES:
                DrawLineChart(s);
                DrawPointChart(s);
                break;
            case LINES:
                DrawLineChart(s);
                break;
            case BARS:
                DrawBarChart(s);
                break;
            case STACKED_LINES:
                DrawStackedLineChart(s);
                DrawStackedPointChart(s);
                break;
            case STACKED_BARS:
                DrawStackedBarChart(s);
                break;
            default:
                // Pie and ring charts show their background, axes and labels only.
                break;
        }
    }
    rkGfx.SetCliprect(kClip);
}

Qe_UInt CGUIChart::GetStartValue(const Qe_UInt& uiCount) const
{
    // Drawing starts one item before the window's left edge so a segment entering from the left is
    // drawn. A window of 8.3..20.5 over 100 items gives items 7 to 21.
    const Qe_Value vStart = m_kFocusDataArea.m_vX1 - 1.0f;
    if (!(vStart > 0.0f))
    {
        return 0;
    }
    // A window beyond the data starts at its end (and no float beyond the integer range is converted).
    return vStart < static_cast<Qe_Value>(uiCount) ? static_cast<Qe_UInt>(vStart) : uiCount;
}

Qe_UInt CGUIChart::GetEndValue(const Qe_UInt& uiCount) const
{
    // The range ends two items after the window's right edge, so a segment leaving to the right is
    // drawn; the result is never above the item count.
    const Qe_Value vEnd = m_kFocusDataArea.m_vX2 + 2.0f;
    if (!(vEnd > 0.0f))
    {
        return 0;
    }
    return vEnd < static_cast<Qe_Value>(uiCount) ? static_cast<Qe_UInt>(vEnd) : uiCount;
}

Qe_Bool CGUIChart::IsSelected(const Qe_UInt& uiSeries, const Qe_UInt& uiIndex) const
{
    // A highlight needs both a current hit and the enabled flag.
    return m_bShowSelection && m_bEnableSelection && uiSeries == m_uiSelectedChartIndex &&
           uiIndex == m_uiSelectedDataIndex;
}

void CGUIChart::DrawPoints(const Qe_UInt& uiSeries, const Qe_Bool& bStacked)
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // The caller's foreground colour is restored after the points, and the line width is reset to
    // the axis width.
    const Qe_UInt uiRemembered = rkGfx.GetForegroundColor();
    // Series s uses colour slot base plus s, so series colours follow the series order.
    const Qe_UInt uiPointColor = GetColorValue(INDEX_POINTCOLOR + uiSeries);
    const Qe_UInt uiCount = static_cast<Qe_UInt>(m_kAllData[uiSeries].size());
    const Qe_UInt uiEnd = GetEndValue(uiCount);
    const CGUIRect kArea = m_kChartArea.ToRect();
    for (Qe_UInt i = GetStartValue(uiCount); i < uiEnd; ++i)
    {
        const CGUIRect kRect = bStacked ? GetStackedPointRect(uiSeries, i, m_vPointSize)
                                        : GetPointRect(uiSeries, i, m_vPointSize);
        // Points outside the plot rectangle are skipped before drawing.
        if (!kRect.Overlaps(kArea))
        {
            continue;
        }
        rkGfx.SetForegroundColor(IsSelected(uiSeries, i) ? GetColorValue(INDEX_SELECTIONCOLOR)
                                                         : uiPointColor);
        rkGfx.Ellipse(kRect, true);
    }
    rkGfx.SetForegroundColor(uiRemembered);
    rkGfx.SetLineWidth(m_vAxisLineWidth);
}

void CGUIChart::DrawPointChart(const Qe_UInt& uiSeries)
{
    DrawPoints(uiSeries, false);
}

void CGUIChart::DrawStackedPointChart(const Qe_UInt& uiSeries)
{
    DrawPoints(uiSeries, true);
}

void CGUIChart::DrawLines(const Qe_UInt& uiSeries, const Qe_Bool& bStacked)
{
    const Qe_UInt uiCount = static_cast<Qe_UInt>(m_kAllData[uiSeries].size());
    // A line needs two items. Drawing starts at index 1 because segment i joins items i-1 and i.
    if (uiCount < 2)
    {
        return;
    }
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    rkGfx.SetLineWidth(m_vDrawLineWidth);
    rkGfx.SetForegroundColor(GetColorValue(INDEX_LINECOLOR + uiSeries));
    const Qe_UInt uiStart = GetStartValue(uiCount);
    const Qe_UInt uiEnd = GetEndValue(uiCount);
    for (Qe_UInt i = uiStart < 1 ? 1 : uiStart; i < uiEnd; ++i)
    {
        rkGfx.Line(bStacked ? GetStackedLineRect(uiSeries, i) : GetLineRect(uiSeries, i));
    }
}

void CGUIChart::DrawLineChart(const Qe_UInt& uiSeries)
{
    DrawLines(uiSeries, false);
}

void CGUIChart::DrawStackedLineChart(const Qe_UInt& uiSeries)
{
    DrawLines(uiSeries, true);
}

void CGUIChart::DrawBarChart(const Qe_UInt& uiSeries)
{
    DrawBars(uiSeries, false);
}

void CGUIChart::DrawStackedBarChart(const Qe_UInt& uiSeries)
{
    DrawBars(uiSeries, true);
}

void CGUIChart::DrawBars(const Qe_UInt& uiSeries, const Qe_Bool& bStacked)
{
    // One item's width in pixels. A bar takes 90 percent of it, split among the series when side
    // by side: 4 pixels per item and 2 series give 1.8 pixels per bar.
    const Qe_Value vUnit = TranslateDataPosToAbsXPos(1.0f) - TranslateDataPosToAbsXPos(0.0f);
    // Side by side the series share the width of an item; stacked, each bar has it whole.
    m_vBarWidth = bStacked ? vUnit * 0.9f : vUnit * 0.9f / static_cast<Qe_Value>(m_kAllData.size());
    // Bars one pixel wide or narrower are drawn as the plain line chart of the series instead.
    if (m_vBarWidth <= 1.0f)
    {
        DrawLineChart(uiSeries);
        return;
    }
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const Qe_UInt uiBarColor = GetColorValue(INDEX_BARCOLOR + uiSeries);
    const Qe_UInt uiCount = static_cast<Qe_UInt>(m_kAllData[uiSeries].size());
    const Qe_UInt uiEnd = GetEndValue(uiCount);
    const CGUIRect kArea = m_kChartArea.ToRect();
    for (Qe_UInt i = GetStartValue(uiCount); i < uiEnd; ++i)
    {
        const CGUIRect kRect = bStacked ? GetStackedBarRect(uiSeries, i) : GetBarRect(uiSeries, i);
        if (!kRect.Overlaps(kArea))
        {
            continue;
        }
        rkGfx.SetForegroundColor(IsSelected(uiSeries, i) ? GetColorValue(INDEX_SELECTIONCOLOR) : uiBarColor);
        rkGfx.FilledRect(kRect);
    }
}

void CGUIChart::DrawSelectionLabel()
{
    if (!m_bShowSelection || !m_bEnableSelection)
    {
        return;
    }
    // Null when the selected series or item no longer exists after the data changed.
    const Data_t* pkItem = GetData(m_uiSelectedChartIndex, m_uiSelectedDataIndex);
    if (pkItem == nullptr)
    {
        // The selected item went with the data.
        return;
    }
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // Shows "(label number, value)", the number shifted by m_iStartingNumber like the X labels,
    // centred over the plot at the object's top edge.
    const Qe_String kLabel =
        Qe_String("(") +
        Qe_String(ClampToInt(static_cast<double>(m_uiSelectedDataIndex) + m_iStartingNumber)) + ", " +
        Qe_String(static_cast<Qe_Float>(pkItem->vData), cubLabelDecimals) + ")";
    Qe_Value vWidth = 0.0f;
    Qe_Value vHeight = 0.0f;
    rkGfx.SetFont(m_eFont);
    rkGfx.RequiredSpace(&kLabel, vWidth, vHeight);
    rkGfx.SetForegroundColor(GetColorValue(INDEX_TEXTCOLOR));
    rkGfx.Text((m_kChartArea.m_vX1 + m_kChartArea.m_vX2 - vWidth) * 0.5f, GetAbsYPos(), &kLabel);
}

// ---- Streaming ----

void CGUIChart::ReadSeriesColors(const Qe_Char* pcGroup, const Qe_Char* pcCountTag, const Qe_UInt& uiBase,
                                 Qe_UInt& ruiCount)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(pcGroup);
    // A negative count cannot be read and raises a streaming exception.
    const Qe_Int iCount = rkReader.ReadInt(pcCountTag);
    if (iCount < 0)
    {
        throw CGUIStreamingException("", rkReader.GetCurLine(), pcCountTag, "");
    }
    rkReader.CheckItemCount(static_cast<Qe_UInt>(iCount), 1, pcCountTag);
    // Ten colours fit a kind; the rest are read, so the stream stays in step, and dropped.
    ruiCount = 0;
    for (Qe_Int n = 0; n < iCount; ++n)
    {
        const ColorValue_t kColor = rkReader.ReadColor("Color");
        if (static_cast<Qe_UInt>(n) < MAX_SERIES_COLORS)
        {
            // The slot is created black and then given the stream's colour, which may be a fixed
            // value or a global property.
            AddColorProperty(uiBase + static_cast<Qe_UInt>(n), false, cuiOpaqueBlack, DUMMY_PROPERTY);
            SetColorProperty(uiBase + static_cast<Qe_UInt>(n), kColor);
            ruiCount = static_cast<Qe_UInt>(n) + 1;
        }
    }
    rkReader.DeleteCommentTag(Qe_String("/") + pcGroup);
}

void CGUIChart::WriteSeriesColors(const Qe_Char* pcGroup, const Qe_Char* pcCountTag, const Qe_UInt& uiBase,
                                  const Qe_UInt& uiCount)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The count written never exceeds the slots that exist, so reading it back needs no dropping.
    const Qe_UInt uiWritten = uiCount < MAX_SERIES_COLORS ? uiCount : MAX_SERIES_COLORS;
    rkWriter.WriteCommentTag(pcGroup);
    rkWriter.WriteInt(static_cast<Qe_Int>(uiWritten), pcCountTag);
    for (Qe_UInt n = 0; n < uiWritten; ++n)
    {
        rkWriter.WriteColor(GetColorProperty(uiBase + n), "Color");
    }
    rkWriter.WriteCommentTag(Qe_String("/") + pcGroup);
}

void CGUIChart::ReadFromStream()
{
    // Old requests and colour slots go first, and every series count restarts at 0 because
    // ReadSeriesColors sets the counts afresh.
    DeInit();
    m_uiNumberPointColors = 0;
    m_uiNumberLineColors = 0;
    m_uiNumberBarColors = 0;
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiChartClassVersion, cuiChartMinClassVersion);
    CGUIObject::ReadFromStream();
    rkReader.DeleteCommentTag(XMLTAG_GUICHART);
    // Image and font IDs are held in locals and requested only after the whole block has been
    // read. A stream that breaks off leaves the members at the dummy IDs DeInit set.
    const ImageResource_t eBackground = rkReader.ReadImageID("ImageIDBackground");

    rkReader.DeleteCommentTag("Representation");
    m_eDataRepresentation = static_cast<DataRepresentation_t>(rkReader.ReadInt("DataRepresentation"));
    m_eXAxisRepresentation = static_cast<AxisRepresentation_t>(rkReader.ReadInt("X-Axis-Representation"));
    m_eYAxisRepresentation = static_cast<AxisRepresentation_t>(rkReader.ReadInt("Y-Axis-Representation"));
    const FontResource_t eFont = rkReader.ReadFontID("TextFontID");
    SetColorProperty(INDEX_TEXTCOLOR, rkReader.ReadColor("TextColor"));
    m_vAxisLineWidth = rkReader.ReadFloat("AxisLineWidth");
    SetColorProperty(INDEX_AXISCOLOR, rkReader.ReadColor("AxisColor"));
    // Streamed as a diameter and stored as half, matching the doubling on write.
    m_vPointSize = rkReader.ReadFloat("PointSize") * 0.5f;
    rkReader.DeleteCommentTag("/Representation");

    rkReader.DeleteCommentTag("HelperLines");
    m_eHelperLinesRepresentation =
        static_cast<CGUICommonEnums::AxisAlignment_t>(rkReader.ReadInt("AxisAlignment"));
    SetColorProperty(INDEX_HELPERHORCOLOR, rkReader.ReadColor("HorizontalColor"));
    SetColorProperty(INDEX_HELPERVERCOLOR, rkReader.ReadColor("VerticalColor"));
    rkReader.DeleteCommentTag("/HelperLines");

    m_vDrawLineWidth = rkReader.ReadFloat("DrawLineWidth");
    ReadSeriesColors("DrawLineColor", "LineColors", INDEX_LINECOLOR, m_uiNumberLineColors);
    ReadSeriesColors("DrawPointColor", "PointColors", INDEX_POINTCOLOR, m_uiNumberPointColors);
    ReadSeriesColors("BarColor", "BarColors", INDEX_BARCOLOR, m_uiNumberBarColors);

    // Version 1 streams carry only the Y range under older tags, so the X range keeps its previous
    // value.
    if (uiVersion >= 2)
    {
        m_vMinX = rkReader.ReadFloat("MinValueX");
        m_vMaxX = rkReader.ReadFloat("MaxValueX");
        m_vMinY = rkReader.ReadFloat("MinValueY");
        m_vMaxY = rkReader.ReadFloat("MaxValueY");
    }
    else
    {
        m_vMinY = rkReader.ReadFloat("MinValue");
        m_vMaxY = rkReader.ReadFloat("MaxValue");
    }
    // The window is reset to the streamed ranges before the navigation settings are read.
    UpdateFocussedData();

    m_bRestrictNavigation = rkReader.ReadBool("RestrictNavigation");
    m_uiScalingXAxis = rkReader.ReadUInt("ScalingXAxis");
    m_uiScalingYAxis = rkReader.ReadUInt("ScalingYAxis");
    m_vScaleLineLength = rkReader.ReadFloat("LengthOfScaling");
    m_vZoomFactorX = rkReader.ReadFloat("ZoomFactorX");
    m_vZoomFactorY = rkReader.ReadFloat("ZoomFactorY");
    m_iStartingNumber = rkReader.ReadInt("StartValueX");

    rkReader.DeleteCommentTag("Selection");
    m_bEnableSelection = rkReader.ReadBool("EnableSelection");
    SetColorProperty(INDEX_SELECTIONCOLOR, rkReader.ReadColor("SelectionColor"));
    m_vPointSelectionTolerance = rkReader.ReadFloat("PointSelectionTolerance");
    rkReader.DeleteCommentTag("/Selection");
    rkReader.DeleteCommentTag("/GUIChart");

    m_eImageBackground = eBackground;
    m_eFont = eFont;
    // The requests are taken only now, once, for the IDs just read.
    Resources().RequestImageResource(m_eImageBackground);
    Resources().RequestFontResource(m_eFont);
    // Margins and the plot rectangle follow the new fonts, axes and ranges.
    RecalculateChartOffsets();
    RecalculateChartArea();
    InvalidateArea();
}

void CGUIChart::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Always writes the version 2 layout, including the X range.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciChartClassID, cuiChartClassVersion);
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_GUICHART);
    rkWriter.WriteImageID(m_eImageBackground, "ImageIDBackground");

    rkWriter.WriteCommentTag("Representation");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eDataRepresentation), "DataRepresentation");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eXAxisRepresentation), "X-Axis-Representation");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eYAxisRepresentation), "Y-Axis-Representation");
    rkWriter.WriteFontID(m_eFont, "TextFontID");
    rkWriter.WriteColor(GetColorProperty(INDEX_TEXTCOLOR), "TextColor");
    rkWriter.WriteFloat(m_vAxisLineWidth, "AxisLineWidth");
    rkWriter.WriteColor(GetColorProperty(INDEX_AXISCOLOR), "AxisColor");
    // Doubled back into the diameter that ReadFromStream halves.
    rkWriter.WriteFloat(m_vPointSize * 2.0f, "PointSize");
    rkWriter.WriteCommentTag("/Representation");

    rkWriter.WriteCommentTag("HelperLines");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eHelperLinesRepresentation), "AxisAlignment");
    rkWriter.WriteColor(GetColorProperty(INDEX_HELPERHORCOLOR), "HorizontalColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_HELPERVERCOLOR), "VerticalColor");
    rkWriter.WriteCommentTag("/HelperLines");

    rkWriter.WriteFloat(m_vDrawLineWidth, "DrawLineWidth");
    WriteSeriesColors("DrawLineColor", "LineColors", INDEX_LINECOLOR, m_uiNumberLineColors);
    WriteSeriesColors("DrawPointColor", "PointColors", INDEX_POINTCOLOR, m_uiNumberPointColors);
    WriteSeriesColors("BarColor", "BarColors", INDEX_BARCOLOR, m_uiNumberBarColors);

    rkWriter.WriteFloat(m_vMinX, "MinValueX");
    rkWriter.WriteFloat(m_vMaxX, "MaxValueX");
    rkWriter.WriteFloat(m_vMinY, "MinValueY");
    rkWriter.WriteFloat(m_vMaxY, "MaxValueY");

    rkWriter.WriteBool(m_bRestrictNavigation, "RestrictNavigation");
    rkWriter.WriteUInt(m_uiScalingXAxis, "ScalingXAxis");
    rkWriter.WriteUInt(m_uiScalingYAxis, "ScalingYAxis");
    rkWriter.WriteFloat(m_vScaleLineLength, "LengthOfScaling");
    rkWriter.WriteFloat(m_vZoomFactorX, "ZoomFactorX");
    rkWriter.WriteFloat(m_vZoomFactorY, "ZoomFactorY");
    rkWriter.WriteInt(m_iStartingNumber, "StartValueX");

    rkWriter.WriteCommentTag("Selection");
    rkWriter.WriteBool(m_bEnableSelection, "EnableSelection");
    rkWriter.WriteColor(GetColorProperty(INDEX_SELECTIONCOLOR), "SelectionColor");
    rkWriter.WriteFloat(m_vPointSelectionTolerance, "PointSelectionTolerance");
    rkWriter.WriteCommentTag("/Selection");
    rkWriter.WriteCommentTag("/GUIChart");
    WriteStreamingFooter(bWriteClassID);
}

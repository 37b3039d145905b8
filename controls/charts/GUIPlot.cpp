/*
 * Keeps a rolling strip chart: each data source owns a ring buffer of samples, written at a shared
 * write index and drawn as joined segments that end just before a shared read index. The
 * application feeds values with AddData and steps the ring either itself through Refresh or by the
 * timer callback DoAnimate when automatic refresh is on. UpdateWindow derives how many segments
 * fit between the left padding and the right edge, and runs after every change to width, padding,
 * X scaling or buffer size. DoDraw paints the axis cross with Y labels, then each source in its
 * own colour slot, limited to the clip. Streaming reads the fields into members and then applies
 * the size-related ones through the setters, so buffers and window match.
 */
#include "controls/charts/GUIPlot.h"

#include "core/utils/ColorValues.h"
#include "core/utils/ComponentShortcuts.h"
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUITimer.h"
#include "controls/GUIVisibleSteps.h"
#include "core/GfxWrap.h"

#include <cmath>

namespace
{

using ColorValues::FixedColor;
using ColorValues::PropertyColor;
using ComponentShortcuts::Resources;
using ComponentShortcuts::Timer;

// Written into the streaming header; ReadFromStream passes the current and minimum version to
// ReadStreamingHeader.
const Qe_Int ciPlotClassID = -9; // GUI_PLOT
const Qe_UInt cuiPlotClassVersion = 1;
const Qe_UInt cuiPlotMinClassVersion = 0;

// Colour a line-colour slot gets when a stream creates it, before the streamed colour is set over
// it.
const Qe_UInt cuiOpaqueBlack = 0xFF000000;
const Qe_UInt cuiDefaultBufferSize = 300;
const Qe_UInt cuiDefaultRefreshInterval = 100;
// A streamed buffer larger than this is a damaged stream, not a request to allocate: a strip plot
// shows one sample a pixel at most, and no screen is 65536 pixels wide.
const Qe_UInt cuiMaxStreamedBufferSize = 65536;
// Half the length of a tick mark.
const Qe_Value cvTick = 3.0f;
// Space between a Y label and the axis.
const Qe_Value cvLabelGap = 5.0f;

} // namespace

const Qe_Char* const CGUIPlot::XMLTAG_GUIPLOT = "GUIPlot";

// Members start with a buffer size of 0 and refresh off, so Init's SetBufferSize and SetRefresh
// see a change and really build the buffers and register the timer.
CGUIPlot::CGUIPlot()
    : CGUIObject(), CGUIColorPropertyObserver(), m_kData(), m_uiBufferSize(0), m_uiReadLength(0),
      m_uiReadIndex(0), m_uiWriteIndex(0), m_bAutomaticRefresh(false), m_uiRefreshInterval(0),
      m_bRetainValues(true), m_vScalingX(10.0f), m_vScalingY(0.05f), m_vOffset(0.0f), m_vPaddingX(50.0f),
      m_vPaddingY(5.0f), m_uiLabelSpacingY(20), m_eFontID(DUMMY_FONT), m_uiAxisColor(0xFF000000),
      m_vAxisLineWidth(1.0f), m_uiLineColor(0xFFFF0000), m_vDrawLineWidth(1.0f), m_uiNumberOfDataSources(1),
      m_uiNumberLineColors(1), m_bInteractive(true), m_bFloatForAxis(false), m_ubDecimals(0)
{
    Init();
}

CGUIPlot::CGUIPlot(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                   const Qe_Value& vWidth, const Qe_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver(), m_kData(),
      m_uiBufferSize(0), m_uiReadLength(0), m_uiReadIndex(0), m_uiWriteIndex(0), m_bAutomaticRefresh(false),
      m_uiRefreshInterval(0), m_bRetainValues(true), m_vScalingX(10.0f), m_vScalingY(0.05f), m_vOffset(0.0f),
      m_vPaddingX(50.0f), m_vPaddingY(5.0f), m_uiLabelSpacingY(20), m_eFontID(DUMMY_FONT),
      m_uiAxisColor(0xFF000000), m_vAxisLineWidth(1.0f), m_uiLineColor(0xFFFF0000), m_vDrawLineWidth(1.0f),
      m_uiNumberOfDataSources(1), m_uiNumberLineColors(1), m_bInteractive(true), m_bFloatForAxis(false),
      m_ubDecimals(0)
{
    Init();
}

// Does not run Init: it sets the XML tag and adds the axis colour slot itself, and starts with no
// line-colour slots so CopySettings can create them from the other plot.
CGUIPlot::CGUIPlot(const CGUIPlot& kOther)
    : CGUIObject(kOther), CGUIColorPropertyObserver(), m_kData(), m_uiBufferSize(0), m_uiReadLength(0),
      m_uiReadIndex(0), m_uiWriteIndex(0), m_bAutomaticRefresh(false), m_uiRefreshInterval(0),
      m_bRetainValues(true), m_vScalingX(10.0f), m_vScalingY(0.05f), m_vOffset(0.0f), m_vPaddingX(50.0f),
      m_vPaddingY(5.0f), m_uiLabelSpacingY(20), m_eFontID(DUMMY_FONT), m_uiAxisColor(kOther.m_uiAxisColor),
      m_vAxisLineWidth(1.0f), m_uiLineColor(kOther.m_uiLineColor), m_vDrawLineWidth(1.0f),
      m_uiNumberOfDataSources(1), m_uiNumberLineColors(0), m_bInteractive(true), m_bFloatForAxis(false),
      m_ubDecimals(0)
{
    SetXMLTag(XMLTAG_GUIPLOT);
    AddColorProperty(INDEX_AXISCOLOR, false, m_uiAxisColor, DUMMY_PROPERTY);
    CopySettings(kOther);
}

// Only this class's settings are taken over; the base object's position, size and other attributes
// stay as they were.
CGUIPlot& CGUIPlot::operator=(const CGUIPlot& kOther)
{
    if (this != &kOther)
    {
        CopySettings(kOther);
    }
    return *this;
}

CGUIPlot::~CGUIPlot()
{
    DeInit();
}

void CGUIPlot::CopySettings(const CGUIPlot& kOther)
{
    // Source count and buffer size are copied before MakeBuffers, so the new buffers take the
    // other plot's shape; UpdateWindow at the end fits the read length and puts the write index
    // one after the read index of 0.
    m_uiNumberOfDataSources = kOther.m_uiNumberOfDataSources;
    m_uiBufferSize = kOther.m_uiBufferSize;
    m_bAutomaticRefresh = kOther.m_bAutomaticRefresh;
    m_uiRefreshInterval = kOther.m_uiRefreshInterval;
    m_bRetainValues = kOther.m_bRetainValues;
    m_vScalingX = kOther.m_vScalingX;
    m_vScalingY = kOther.m_vScalingY;
    m_vOffset = kOther.m_vOffset;
    m_vPaddingX = kOther.m_vPaddingX;
    m_vPaddingY = kOther.m_vPaddingY;
    m_uiLabelSpacingY = kOther.m_uiLabelSpacingY;
    // Nothing happens when both use the same font; otherwise the old request is freed before the
    // new one, so this plot holds one font request at a time.
    if (m_eFontID != kOther.m_eFontID)
    {
        Resources().FreeFontResource(m_eFontID);
        m_eFontID = kOther.m_eFontID;
        Resources().RequestFontResource(m_eFontID);
    }
    m_vAxisLineWidth = kOther.m_vAxisLineWidth;
    m_vDrawLineWidth = kOther.m_vDrawLineWidth;
    m_bInteractive = kOther.m_bInteractive;
    m_bFloatForAxis = kOther.m_bFloatForAxis;
    m_ubDecimals = kOther.m_ubDecimals;
    // Not the samples: fresh buffers of zeros, so the copy can be drawn and fed at once.
    MakeBuffers();
    m_uiReadIndex = 0;
    SetColorProperty(INDEX_AXISCOLOR, kOther.GetColorProperty(INDEX_AXISCOLOR));
    CopyRunColors(kOther, INDEX_LINECOLOR, MAX_NUMBER_OF_SOURCES, kOther.m_uiNumberLineColors);
    m_uiNumberLineColors = kOther.m_uiNumberLineColors;
    UpdateWindow();
}

void CGUIPlot::Init()
{
    SetXMLTag(XMLTAG_GUIPLOT);
    // MakeBuffers first gives one empty buffer for the single source; SetBufferSize then replaces
    // it with 300 zeros and resets both indices, and SetRefresh registers the animation callback.
    MakeBuffers();
    SetBufferSize(cuiDefaultBufferSize);
    SetRefresh(true, cuiDefaultRefreshInterval);
    Resources().RequestFontResource(m_eFontID);
    // Slot 0 holds the axis colour and slot 10 the first line colour, so one line colour exists
    // from the start; more come from SetLineColor or a stream.
    AddColorProperty(INDEX_AXISCOLOR, false, m_uiAxisColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_LINECOLOR, false, m_uiLineColor, DUMMY_PROPERTY);
    m_uiNumberLineColors = 1;
    CalcDecimals();
    UpdateWindow();
}

// Undoes Init's registrations: the timer callback, the font request and the line-colour slots; the
// axis colour slot stays, so ReadFromStream can set it without adding it again.
void CGUIPlot::DeInit()
{
    Timer().RemoveAnimationCallback(this);
    Resources().FreeFontResource(m_eFontID);
    // A stream that breaks off after this must not have the destructor free it again.
    m_eFontID = DUMMY_FONT;
    RemoveRunColors(INDEX_LINECOLOR, MAX_NUMBER_OF_SOURCES);
}

void CGUIPlot::MakeBuffers()
{
    // Every buffer is replaced, one per source with m_uiBufferSize zeros, so all earlier samples
    // are lost; with 0 sources the list is empty and only the axis is drawn.
    m_kData.assign(m_uiNumberOfDataSources, std::vector<Qe_Value>(m_uiBufferSize, 0.0f));
}

// The value goes to the slot at the write index and overwrites anything written there since the
// last step; an unknown source is ignored. SetBufferSize, UpdateWindow, Refresh and DoAnimate all
// leave the write index inside the buffer.
void CGUIPlot::AddData(const Qe_UInt& uiSource, const Qe_Value& vValue)
{
    if (uiSource < m_uiNumberOfDataSources)
    {
        m_kData[uiSource][m_uiWriteIndex] = vValue;
    }
}

// Takes a raw buffer position, not one counted from the read index; a source or position outside
// the buffers reads as 0.
Qe_Value CGUIPlot::GetSample(const Qe_UInt& uiSource, const Qe_UInt& uiPosition) const
{
    if (uiSource >= m_kData.size() || uiPosition >= m_kData[uiSource].size())
    {
        return 0.0f;
    }
    return m_kData[uiSource][uiPosition];
}

void CGUIPlot::SetNumberOfDataSources(const Qe_UInt& uiCount)
{
    // A count above the maximum is ignored; 0 is accepted and leaves no buffers. Any new count
    // rebuilds all buffers, clearing every stored sample.
    if (uiCount > MAX_NUMBER_OF_SOURCES || uiCount == m_uiNumberOfDataSources)
    {
        return;
    }
    m_uiNumberOfDataSources = uiCount;
    MakeBuffers();
    InvalidateArea();
}

void CGUIPlot::SetBufferSize(const Qe_UInt& uiSize)
{
    if (uiSize == m_uiBufferSize)
    {
        return;
    }
    // A size of 0 becomes 1, so the wrap tests and the modulo in UpdateWindow and DrawData always
    // work on at least one slot.
    m_uiBufferSize = uiSize == 0 ? 1 : uiSize;
    MakeBuffers();
    // The positions start again inside the new buffer, and the window is fitted to it, so that no
    // write or step lands beyond its end.
    m_uiReadIndex = 0;
    m_uiWriteIndex = 0;
    UpdateWindow();
}

void CGUIPlot::SetRefresh(const Qe_Bool& bAutomatic, const Qe_UInt& uiInterval)
{
    if (bAutomatic == m_bAutomaticRefresh && uiInterval == m_uiRefreshInterval)
    {
        return;
    }
    // The old callback goes first, so changing only the interval never leaves two callbacks;
    // turning automatic refresh off leaves none.
    Timer().RemoveAnimationCallback(this);
    m_bAutomaticRefresh = bAutomatic;
    m_uiRefreshInterval = uiInterval;
    if (m_bAutomaticRefresh)
    {
        Timer().AddAnimationCallback(m_uiRefreshInterval, this);
    }
}

void CGUIPlot::GetRefresh(Qe_Bool& rbAutomatic, Qe_UInt& ruiInterval) const
{
    rbAutomatic = m_bAutomaticRefresh;
    ruiInterval = m_uiRefreshInterval;
}

// In manual mode the read index jumps to the slot being written, so the drawn segments end just
// before it, and the write index moves one slot on; with 300 slots a write index of 299 gives read
// 299 and write 0. In automatic mode only the write index moves, and the next timer step sets it
// back to the read index.
void CGUIPlot::Refresh()
{
    if (!m_bAutomaticRefresh)
    {
        m_uiReadIndex = m_uiWriteIndex < m_uiBufferSize ? m_uiWriteIndex : m_uiWriteIndex - m_uiBufferSize;
        InvalidateArea();
    }
    m_uiWriteIndex = m_uiWriteIndex + 1 >= m_uiBufferSize ? 0 : m_uiWriteIndex + 1;
}

// Timer step of automatic refresh: the read index moves one slot, wrapping, and that slot in every
// buffer starts as a copy of the previous sample (RetainValues) or as 0, so a source that gets no
// value this interval shows a flat line or a drop to 0. With 300 slots, read 299 moves to 0 and
// slot 0 takes slot 299's value.
void CGUIPlot::DoAnimate(const Qe_Value&)
{
    const Qe_UInt uiPrevious = m_uiReadIndex;
    m_uiReadIndex = uiPrevious + 1 >= m_uiBufferSize ? 0 : uiPrevious + 1;
    for (std::vector<Qe_Value>& rkBuffer : m_kData)
    {
        rkBuffer[m_uiReadIndex] = m_bRetainValues ? rkBuffer[uiPrevious] : 0.0f;
    }
    // Values added until the next step replace the newest sample: the last one wins.
    m_uiWriteIndex = m_uiReadIndex;
    InvalidateArea();
}

void CGUIPlot::SetScaling(const Qe_Value& vScalingX, const Qe_Value& vScalingY)
{
    if (!std::isfinite(vScalingX) || !std::isfinite(vScalingY))
    {
        return;
    }
    // X is pixels per segment, raised to at least 1 so at most one sample is shown per pixel; Y is
    // units per pixel and stored as given, and a Y of 0 makes DrawData skip the lines. Labels and
    // the window both depend on these, hence CalcDecimals and UpdateWindow.
    m_vScalingX = vScalingX < 1.0f ? 1.0f : vScalingX;
    m_vScalingY = vScalingY;
    CalcDecimals();
    UpdateWindow();
}

void CGUIPlot::GetScaling(Qe_Value& rvScalingX, Qe_Value& rvScalingY) const
{
    rvScalingX = m_vScalingX;
    rvScalingY = m_vScalingY;
}

void CGUIPlot::SetPadding(const Qe_Value& vPaddingX, const Qe_Value& vPaddingY)
{
    if (!std::isfinite(vPaddingX) || !std::isfinite(vPaddingY))
    {
        return;
    }
    // X padding is the room left of the vertical axis for labels and shortens the window; Y
    // padding trims the vertical axis at top and bottom.
    m_vPaddingX = vPaddingX;
    m_vPaddingY = vPaddingY;
    UpdateWindow();
}

void CGUIPlot::GetPadding(Qe_Value& rvPaddingX, Qe_Value& rvPaddingY) const
{
    rvPaddingX = m_vPaddingX;
    rvPaddingY = m_vPaddingY;
}

void CGUIPlot::SetLabelSpacingY(const Qe_UInt& uiSpacing)
{
    // The label loop steps by the spacing: 0 would never end it.
    if (uiSpacing != m_uiLabelSpacingY && uiSpacing != 0)
    {
        m_uiLabelSpacingY = uiSpacing;
        CalcDecimals();
        InvalidateArea();
    }
}

void CGUIPlot::SetFontID(const FontResource_t& eFont)
{
    if (eFont != m_eFontID)
    {
        Resources().FreeFontResource(m_eFontID);
        m_eFontID = eFont;
        Resources().RequestFontResource(m_eFontID);
        InvalidateArea();
    }
}

void CGUIPlot::SetAxisColor(const Qe_UInt& uiColor)
{
    SetColorProperty(INDEX_AXISCOLOR, uiColor);
    InvalidateArea();
}

void CGUIPlot::SetAxisColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_AXISCOLOR, eProperty);
    InvalidateArea();
}

void CGUIPlot::SetLineColorValue(const Qe_UInt& uiIndex, const ColorValue_t& kColor)
{
    // SetRunColor sets an existing slot or creates the missing ones and updates the count; the
    // plot is repainted only when it returns true.
    if (SetRunColor(INDEX_LINECOLOR, m_uiNumberLineColors, MAX_NUMBER_OF_SOURCES, uiIndex, kColor))
    {
        InvalidateArea();
    }
}

void CGUIPlot::SetLineColor(const Qe_UInt& uiIndex, const Qe_UInt& uiColor)
{
    SetLineColorValue(uiIndex, FixedColor(uiColor));
}

void CGUIPlot::SetLineColor(const Qe_UInt& uiIndex, const GlobalProperty_t& eProperty)
{
    SetLineColorValue(uiIndex, PropertyColor(eProperty));
}

void CGUIPlot::SetLineWidth(const Qe_Value& vWidth)
{
    if (!std::isfinite(vWidth))
    {
        return;
    }
    m_vDrawLineWidth = vWidth;
    InvalidateArea();
}

void CGUIPlot::SetWidth(const Qe_Value& vWidth)
{
    CGUIObject::SetWidth(vWidth);
    // The window length depends on the width; UpdateWindow also repaints and puts the write index
    // one slot past the read index.
    UpdateWindow();
}

void CGUIPlot::SetHeight(const Qe_Value& vHeight)
{
    CGUIObject::SetHeight(vHeight);
    UpdateWindow();
}

// Only the vertical movement counts: it shifts the zero line, the samples and the labels by the
// same pixels. The event is consumed only while interactive.
Qe_Bool CGUIPlot::DoDrag(const Qe_Value&, const Qe_Value& vDeltaY, const Qe_Value&, const Qe_Value&)
{
    if (m_bInteractive)
    {
        m_vOffset += vDeltaY;
        InvalidateArea();
    }
    return m_bInteractive;
}

// Puts the zero line back at the vertical centre.
Qe_Bool CGUIPlot::DoDoubleClick(const Qe_Value&, const Qe_Value&)
{
    if (m_bInteractive)
    {
        m_vOffset = 0.0f;
        InvalidateArea();
    }
    return m_bInteractive;
}

void CGUIPlot::UpdateWindow()
{
    // Window length in whole segments: width 350, padding 50 and X scaling 10 give 30, cut to the
    // buffer size if that is smaller; NaN or 0 or less gives 0, and DrawData then draws nothing.
    const Qe_Value vSegments = std::trunc((GetWidth() - m_vPaddingX) / m_vScalingX);
    // A plot narrower than its padding shows nothing.
    if (!(vSegments > 0.0f))
    {
        m_uiReadLength = 0;
    }
    else
    {
        m_uiReadLength = vSegments < static_cast<Qe_Value>(m_uiBufferSize) ? static_cast<Qe_UInt>(vSegments)
                                                                           : m_uiBufferSize;
    }
    // The write index is set one slot after the read index, wrapping at the buffer's end; a size
    // of 0 gives 0.
    m_uiWriteIndex = m_uiBufferSize == 0 ? 0 : (m_uiReadIndex + 1) % m_uiBufferSize;
    InvalidateArea();
}

// Finds the fewest decimals for which the value step between two labels, spacing times Y scaling,
// times 10^decimals is a whole number of at least 1. Spacing 20 with scaling 0.05 gives 1 at once,
// so 0 decimals; scaling 0.01 gives 0.2, then 2, so 1 decimal with float labels. If none of the
// tries for 0 to 6 fits, it ends at 7. Float format is only switched on here, never off.
void CGUIPlot::CalcDecimals()
{
    m_ubDecimals = 0;
    Qe_Value vFactor = 1.0f;
    while (m_ubDecimals <= 6)
    {
        const Qe_Value vDistance = static_cast<Qe_Value>(m_uiLabelSpacingY) * vFactor * m_vScalingY;
        if (vDistance >= 1.0f && vDistance == std::floor(vDistance))
        {
            return;
        }
        m_bFloatForAxis = true;
        vFactor *= 10.0f;
        ++m_ubDecimals;
    }
}

void CGUIPlot::DrawAxis()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const Qe_Value vLeft = GetAbsXPos();
    const Qe_Value vTop = GetAbsYPos();
    const Qe_Value vRight = GetAbsXPosREdge();
    const Qe_Value vBottom = GetAbsYPosBEdge();
    // The horizontal axis is the zero line, the vertical centre moved by the drag offset; the
    // vertical axis stands PaddingX right of the left edge and stops PaddingY short of top and
    // bottom.
    const Qe_Value vAxisX = vLeft + m_vPaddingX;
    const Qe_Value vCentre = vTop + (vBottom - vTop) * 0.5f;
    const Qe_Value vZero = vCentre + m_vOffset;
    const Qe_Value vAxisTop = vTop + m_vPaddingY;
    const Qe_Value vAxisBottom = vBottom - m_vPaddingY;
    const Qe_UInt uiAxisColor = GetColorValue(INDEX_AXISCOLOR);

    rkGfx.SetLineWidth(m_vAxisLineWidth);
    rkGfx.SetForegroundColor(uiAxisColor);
    rkGfx.Line(CGUIRect(vAxisX, vZero, vRight, vZero));
    rkGfx.Line(CGUIRect(vAxisX, vAxisTop, vAxisX, vAxisBottom));
    rkGfx.SetFont(m_eFontID);

    // Only the ticks and labels that reach the clip are drawn, counted in whole steps: a plot far larger
    // than the screen costs no more than the screen.
    CGUIRect kClip;
    rkGfx.GetCliprect(kClip);
    // Ticks within half the axis line width of the clip still count; this margin is capped at the
    // clip's width.
    const double dLineX = m_vAxisLineWidth * 0.5f;
    double dLow = 0.0;
    double dHigh = 0.0;
    Qe_Int64 iFirst = 0;
    Qe_Int64 iEnd = 0;
    // One tick per X scaling from the vertical axis; the range allows two steps beyond the count
    // that fits up to the right edge, and the loop still stops at the edge.
    if (VisibleSteps::ClipSpan(kClip, true, dLineX < kClip.GetWidth() ? dLineX : kClip.GetWidth(), dLow,
                               dHigh) &&
        VisibleSteps::Range(vAxisX, m_vScalingX, 0.0, dLow, dHigh, 0,
                            VisibleSteps::Count(static_cast<double>(vRight) - vAxisX, m_vScalingX) + 2,
                            iFirst, iEnd))
    {
        Qe_Value vX = static_cast<Qe_Value>(vAxisX + static_cast<double>(iFirst) * m_vScalingX);
        for (Qe_Int64 i = iFirst; i < iEnd && vX <= vRight; ++i, vX += m_vScalingX)
        {
            rkGfx.Line(CGUIRect(vX, vZero - cvTick, vX, vZero + cvTick));
        }
    }

    // The labels are anchored at the middle plus the offset's rest and start at the last one at or
    // above the axis' top; each is centred on its tick vertically, so the text height is the margin.
    const Qe_Value vSpacing = static_cast<Qe_Value>(m_uiLabelSpacingY);
    // The offset's whole pixels modulo the spacing keep labels on multiples of the spacing from
    // zero: offset 47 and spacing 20 give a rest of 7, so labels sit at centre + 7 + k·20, which
    // is the zero line + (k − 2)·20.
    const Qe_Value vRest = std::fmod(std::trunc(m_vOffset), vSpacing);
    const double dStartY = VisibleSteps::FirstAtOrBefore(vCentre + vRest, vAxisTop, vSpacing);
    const Qe_Value vEndY = vAxisBottom + vRest;
    Qe_Value vSampleWidth = 0.0f;
    Qe_Value vSampleHeight = 0.0f;
    const Qe_String kSample("0");
    rkGfx.RequiredSpace(&kSample, vSampleWidth, vSampleHeight);
    // Labels are centred on their tick, so one text height, measured on "0", is added to the
    // margin.
    const double dLineY = m_vAxisLineWidth * 0.5f;
    if (!VisibleSteps::ClipSpan(kClip, false,
                                (dLineY < kClip.GetHeight() ? dLineY : kClip.GetHeight()) + vSampleHeight,
                                dLow, dHigh) ||
        !VisibleSteps::Range(dStartY, vSpacing, 0.0, dLow, dHigh, 0,
                             VisibleSteps::Count(static_cast<double>(vEndY) - dStartY, vSpacing) + 2, iFirst,
                             iEnd))
    {
        return;
    }
    Qe_Value vY = static_cast<Qe_Value>(dStartY + static_cast<double>(iFirst) * vSpacing);
    for (Qe_Int64 i = iFirst; i < iEnd && vY <= vEndY; ++i, vY += vSpacing)
    {
        // Pixels above the zero line give positive values: a label 40 pixels above it with Y
        // scaling 0.05 reads 2.
        const Qe_Value vValue = -(vY - vZero) * m_vScalingY;
        Qe_String kLabel;
        if (m_bFloatForAxis)
        {
            kLabel = Qe_String(static_cast<Qe_Float>(vValue), m_ubDecimals);
        }
        else
        {
            // Far beyond the integer range the truncation would be undefined: such a label is cut to it.
            const Qe_Value vLimit = 2147483520.0f;
            kLabel = Qe_String(
                static_cast<Qe_Int>(vValue > vLimit ? vLimit : (vValue < -vLimit ? -vLimit : vValue)));
        }
        Qe_Value vTextWidth = 0.0f;
        Qe_Value vTextHeight = 0.0f;
        rkGfx.RequiredSpace(&kLabel, vTextWidth, vTextHeight);
        rkGfx.SetForegroundColor(uiAxisColor);
        // The text ends cvLabelGap left of the axis and is centred vertically on the tick drawn
        // after it.
        rkGfx.Text(vAxisX - (vTextWidth + cvLabelGap), vY - vTextHeight * 0.5f, &kLabel);
        rkGfx.Line(CGUIRect(vAxisX - cvTick, vY, vAxisX + cvTick, vY));
    }
}

void CGUIPlot::DrawData(const Qe_UInt& uiSource)
{
    if (uiSource >= m_kData.size())
    {
        return;
    }
    const std::vector<Qe_Value>& rkBuffer = m_kData[uiSource];
    const Qe_UInt uiSegments = m_uiReadLength;
    // Nothing is drawn when the window is empty or longer than this source's buffer.
    if (rkBuffer.size() < uiSegments || uiSegments == 0)
    {
        return;
    }
    // A Y scaling of 0 makes the inverse infinite, so the lines are skipped.
    const Qe_Value vInverseScalingY = 1.0f / m_vScalingY;
    if (!std::isfinite(vInverseScalingY))
    {
        return;
    }
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    rkGfx.SetLineWidth(m_vDrawLineWidth);
    rkGfx.SetForegroundColor(GetColorValue(INDEX_LINECOLOR + uiSource));
    const Qe_UInt uiSize = m_uiBufferSize;
    const Qe_Value vStartX = GetAbsXPos() + m_vPaddingX;
    // Only the segments that reach the clip are drawn.
    CGUIRect kClip;
    rkGfx.GetCliprect(kClip);
    const double dLine = m_vDrawLineWidth * 0.5f;
    double dLow = 0.0;
    double dHigh = 0.0;
    Qe_Int64 iVisible = 0;
    Qe_Int64 iVisibleEnd = 0;
    if (!VisibleSteps::ClipSpan(kClip, true, dLine < kClip.GetWidth() ? dLine : kClip.GetWidth(), dLow,
                                dHigh) ||
        !VisibleSteps::Range(vStartX, m_vScalingX, m_vScalingX, dLow, dHigh, 0, uiSegments, iVisible,
                             iVisibleEnd))
    {
        return;
    }
    // The first sample drawn: the segments end just before the read position (the sample in progress);
    // the first visible segment starts iVisible samples later.
    const Qe_Int64 iSize = static_cast<Qe_Int64>(uiSize);
    // With read index 5, 300 slots, 30 segments and all visible: iFirst = 5 − 30 − 1 = −26,
    // wrapped to 274; the 30 segments then run from slot 274 to slot 4, just before the read
    // index.
    const Qe_Int64 iFirst =
        static_cast<Qe_Int64>(m_uiReadIndex) - static_cast<Qe_Int64>(uiSegments) - 1 + iVisible;
    // The % of a negative number is negative in C++, so the size is added and the result taken
    // modulo again.
    Qe_UInt uiPosition = static_cast<Qe_UInt>(((iFirst % iSize) + iSize) % iSize);
    const Qe_Value vZero = GetAbsYPos() + (GetAbsYPosBEdge() - GetAbsYPos()) * 0.5f + m_vOffset;
    // A sample sits value / Y scaling pixels above the zero line: 2 at scaling 0.05 is 40 pixels
    // up.
    Qe_Value vFromY = vZero - rkBuffer[uiPosition] * vInverseScalingY;
    for (Qe_UInt k = static_cast<Qe_UInt>(iVisible); k < static_cast<Qe_UInt>(iVisibleEnd); ++k)
    {
        // The position moves before the read, so each segment joins the previous sample to the
        // next, starting k scaled pixels right of the axis.
        uiPosition = uiPosition + 1 >= uiSize ? 0 : uiPosition + 1;
        const Qe_Value vToY = vZero - rkBuffer[uiPosition] * vInverseScalingY;
        const Qe_Value vX = vStartX + static_cast<Qe_Value>(k) * m_vScalingX;
        rkGfx.Line(CGUIRect(vX, vFromY, vX + m_vScalingX, vToY));
        vFromY = vToY;
    }
}

Qe_Bool CGUIPlot::DoDraw()
{
    DrawAxis();
    // Axis and labels come first, then each source's line in colour slot 10 + n over them.
    for (Qe_UInt n = 0; n < m_uiNumberOfDataSources; ++n)
    {
        DrawData(n);
    }
    return true;
}

void CGUIPlot::ReadFromStream()
{
    // DeInit removes the callback, frees the font and drops the line-colour slots so the stream
    // can rebuild them; the font member is then the dummy, and the streamed font is requested only
    // at the end, after every read has succeeded.
    DeInit();
    // Line-colour slots are counted again as the stream creates them.
    m_uiNumberLineColors = 0;
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(cuiPlotClassVersion, cuiPlotMinClassVersion);
    CGUIObject::ReadFromStream();
    rkReader.DeleteCommentTag(XMLTAG_GUIPLOT);
    const Qe_UInt uiSources = rkReader.ReadUInt("NumberOfDataSources");
    const Qe_UInt uiBufferSize = rkReader.ReadUInt("BufferSize");
    if (uiBufferSize > cuiMaxStreamedBufferSize)
    {
        throw CGUIStreamingException("", rkReader.GetCurLine(), "BufferSize", "");
    }
    m_bAutomaticRefresh = rkReader.ReadBool("AutomaticRefresh");
    m_uiRefreshInterval = rkReader.ReadUInt("RefreshInterval");
    m_bRetainValues = rkReader.ReadBool("RetainValues");
    // A spacing of 0 would never end the label loop: the previous spacing stays.
    const Qe_UInt uiLabelSpacing = rkReader.ReadUInt("Label-Spacing");
    m_uiLabelSpacingY = uiLabelSpacing != 0 ? uiLabelSpacing : m_uiLabelSpacingY;
    // The scalings are held back and applied after the buffers through SetScaling, which ignores
    // non-finite values and raises X to 1.
    const Qe_Value vScalingX = rkReader.ReadFloat("ScalingX");
    const Qe_Value vScalingY = rkReader.ReadFloat("ScalingY");
    m_vOffset = rkReader.ReadFloat("Offset");
    m_vPaddingX = rkReader.ReadFloat("PaddingX");
    m_vPaddingY = rkReader.ReadFloat("PaddingY");
    const FontResource_t eFont = rkReader.ReadFontID("Font");
    SetColorProperty(INDEX_AXISCOLOR, rkReader.ReadColor("AxisColor"));
    m_vAxisLineWidth = rkReader.ReadFloat("AxisLineWidth");
    // A negative count is a damaged stream and is refused before any colour is read.
    const Qe_Int iCount = rkReader.ReadInt("LineColors");
    if (iCount < 0)
    {
        throw CGUIStreamingException("", rkReader.GetCurLine(), "LineColors", "");
    }
    rkReader.CheckItemCount(static_cast<Qe_UInt>(iCount), 1, "LineColors");
    // Ten colours have slots; the rest are read, so the stream stays in step, and dropped.
    for (Qe_Int n = 0; n < iCount; ++n)
    {
        const ColorValue_t kColor = rkReader.ReadColor("Color");
        if (static_cast<Qe_UInt>(n) < MAX_NUMBER_OF_SOURCES)
        {
            AddColorProperty(INDEX_LINECOLOR + static_cast<Qe_UInt>(n), false, cuiOpaqueBlack,
                             DUMMY_PROPERTY);
            SetColorProperty(INDEX_LINECOLOR + static_cast<Qe_UInt>(n), kColor);
            m_uiNumberLineColors = static_cast<Qe_UInt>(n) + 1;
        }
    }
    m_vDrawLineWidth = rkReader.ReadFloat("DrawLineWidth");
    m_bInteractive = rkReader.ReadBool("Interactive");
    rkReader.DeleteCommentTag("/GUIPlot");

    // Applied through the setters: SetNumberOfDataSources ignores a count above the maximum and
    // keeps the previous one, SetBufferSize turns 0 into 1 and rebuilds only when the size
    // differs, and SetScaling recomputes the decimals; UpdateWindow then fits the window to all
    // three.
    SetNumberOfDataSources(uiSources);
    SetBufferSize(uiBufferSize);
    SetScaling(vScalingX, vScalingY);
    UpdateWindow();
    m_eFontID = eFont;
    Resources().RequestFontResource(m_eFontID);
    // The refresh fields were set directly, so SetRefresh would return early on them; DeInit
    // removed the old callback, so it is registered afresh here.
    if (m_bAutomaticRefresh)
    {
        Timer().AddAnimationCallback(m_uiRefreshInterval, this);
    }
}

void CGUIPlot::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciPlotClassID, cuiPlotClassVersion);
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_GUIPLOT);
    rkWriter.WriteUInt(m_uiNumberOfDataSources, "NumberOfDataSources");
    rkWriter.WriteUInt(m_uiBufferSize, "BufferSize");
    rkWriter.WriteBool(m_bAutomaticRefresh, "AutomaticRefresh");
    rkWriter.WriteUInt(m_uiRefreshInterval, "RefreshInterval");
    rkWriter.WriteBool(m_bRetainValues, "RetainValues");
    rkWriter.WriteUInt(m_uiLabelSpacingY, "Label-Spacing");
    rkWriter.WriteFloat(m_vScalingX, "ScalingX");
    rkWriter.WriteFloat(m_vScalingY, "ScalingY");
    rkWriter.WriteFloat(m_vOffset, "Offset");
    rkWriter.WriteFloat(m_vPaddingX, "PaddingX");
    rkWriter.WriteFloat(m_vPaddingY, "PaddingY");
    rkWriter.WriteFontID(m_eFontID, "Font");
    rkWriter.WriteColor(GetColorProperty(INDEX_AXISCOLOR), "AxisColor");
    rkWriter.WriteFloat(m_vAxisLineWidth, "AxisLineWidth");
    // Fields go out in the order ReadFromStream reads them; at most MAX_NUMBER_OF_SOURCES line
    // colours are written, and no sample is streamed.
    const Qe_UInt uiCount =
        m_uiNumberLineColors < MAX_NUMBER_OF_SOURCES ? m_uiNumberLineColors : MAX_NUMBER_OF_SOURCES;
    rkWriter.WriteInt(static_cast<Qe_Int>(uiCount), "LineColors");
    for (Qe_UInt n = 0; n < uiCount; ++n)
    {
        rkWriter.WriteColor(GetColorProperty(INDEX_LINECOLOR + n), "Color");
    }
    rkWriter.WriteFloat(m_vDrawLineWidth, "DrawLineWidth");
    rkWriter.WriteBool(m_bInteractive, "Interactive");
    rkWriter.WriteCommentTag("/GUIPlot");
    WriteStreamingFooter(bWriteClassID);
}

/*
 * Draws a chart control that plots the functions held in its slots over a pair of axes with grid
 * lines and numeric labels, each axis linear or logarithmic. Each axis maps pixels to function
 * units through a scaling factor, and a pixel offset moves the origin away from the object's
 * centre. Setters, drags and double clicks change these values and call InvalidateArea;
 * CalcDecimals must run again whenever a style, scaling or label spacing changes, so the labels
 * keep a fitting number of decimals. DoDraw paints the axes first and then each function slot, and
 * both passes use VisibleSteps to limit their work to the steps that reach the current clip
 * rectangle. The font is a counted resource request that every change or teardown pairs with a
 * free, the colours live in the colour-property base, and ReadFromStream and WriteToStream share
 * one field order that must stay in step.
 */
#include "controls/charts/GUIGraph.h"

#include "core/utils/ColorValues.h"
#include "core/utils/ComponentShortcuts.h"
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "controls/GUIVisibleSteps.h"
#include "core/GfxWrap.h"

#include <algorithm>
#include <cmath>

namespace
{

using ColorValues::FixedColor;
using ColorValues::PropertyColor;
using ComponentShortcuts::Resources;

// Written with each streamed graph to identify its class; the version pair gives the current
// format and the oldest format that ReadFromStream is told to accept.
const Qe_Int ciGraphClassID = -66; // GUI_GRAPH
const Qe_UInt cuiGraphClassVersion = 1;
const Qe_UInt cuiGraphMinClassVersion = 0;

// Value that a streamed line colour slot is registered with before its real colour is set just
// after.
const Qe_UInt cuiOpaqueBlack = 0xFF000000;

// Decimals of the labels of a linear axis: the fewest (up to 7) for which the label distance in
// function units, times ten to that power, is a whole number of at least 1. The fraction mark is set
// on the way and never cleared.
void LinearDecimals(const Qe_UInt& uiSpacing, const Qe_Value& vScaling, Qe_Bool& rbFloat,
                    Qe_UByte& rubDecimals)
{
    rubDecimals = 0;
    Qe_Value vFactor = 1.0f;
    while (rubDecimals <= 6)
    {
        // Example: spacing 1 and scaling 0.25 give 0.25, then 2.5, then 25, so the labels get 2
        // decimals and the fraction mark is set.
        const Qe_Value vDistance = static_cast<Qe_Value>(uiSpacing) * vFactor * vScaling;
        if (vDistance >= 1.0f && vDistance == std::floor(vDistance))
        {
            return;
        }
        rbFloat = true;
        vFactor *= 10.0f;
        ++rubDecimals;
    }
}

} // namespace

// Used both as the object's XML tag, set in Init, and as the comment tag that opens and closes the
// graph's section in a stream.
const Qe_Char* const CGUIGraph::XMLTAG_GUIGRAPH = "GUIGraph";

// Both plain constructors set the same defaults, and Init then builds the function table, the font
// request and the colour properties from them.
CGUIGraph::CGUIGraph()
    : CGUIObject(), CGUIColorPropertyObserver(), m_eAxisStyleX(CGUICommonEnums::AS_LINEAR),
      m_vScalingX(0.05f), m_uiLabelSpacingX(20), m_uiValueSpacingX(5), m_uiLogBaseX(10), m_bFloatForX(false),
      m_ubDecimalsX(0), m_eAxisStyleY(CGUICommonEnums::AS_LINEAR), m_vScalingY(0.05f), m_uiLabelSpacingY(20),
      m_uiLogBaseY(10), m_bFloatForY(false), m_ubDecimalsY(0), m_vOffsetX(0.0f), m_vOffsetY(0.0f),
      m_eFontID(DUMMY_FONT), m_uiAxisColor(0xFF000000), m_vAxisLineWidth(2.0f), m_uiLineColor(0xFF000000),
      m_vDrawLineWidth(1.0f), m_eHelpLines(CGUICommonEnums::AA_BOTH), m_uiHelpLineColor(0xFFCCCCCC),
      m_vHelpLineWidth(1.0f), m_pkFunction(), m_uiNumberLineColors(1), m_bInteractive(true)
{
    Init();
}

CGUIGraph::CGUIGraph(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                     const Qe_Value& vWidth, const Qe_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver(),
      m_eAxisStyleX(CGUICommonEnums::AS_LINEAR), m_vScalingX(0.05f), m_uiLabelSpacingX(20),
      m_uiValueSpacingX(5), m_uiLogBaseX(10), m_bFloatForX(false), m_ubDecimalsX(0),
      m_eAxisStyleY(CGUICommonEnums::AS_LINEAR), m_vScalingY(0.05f), m_uiLabelSpacingY(20), m_uiLogBaseY(10),
      m_bFloatForY(false), m_ubDecimalsY(0), m_vOffsetX(0.0f), m_vOffsetY(0.0f), m_eFontID(DUMMY_FONT),
      m_uiAxisColor(0xFF000000), m_vAxisLineWidth(2.0f), m_uiLineColor(0xFF000000), m_vDrawLineWidth(1.0f),
      m_eHelpLines(CGUICommonEnums::AA_BOTH), m_uiHelpLineColor(0xFFCCCCCC), m_vHelpLineWidth(1.0f),
      m_pkFunction(), m_uiNumberLineColors(1), m_bInteractive(true)
{
    Init();
}

// The observer part is not copied as an observer: the copy makes its own slots, bound as the source's.
CGUIGraph::CGUIGraph(const CGUIGraph& kOther)
    : CGUIObject(kOther), CGUIColorPropertyObserver(), m_eAxisStyleX(CGUICommonEnums::AS_LINEAR),
      m_vScalingX(0.05f), m_uiLabelSpacingX(20), m_uiValueSpacingX(5), m_uiLogBaseX(10), m_bFloatForX(false),
      m_ubDecimalsX(0), m_eAxisStyleY(CGUICommonEnums::AS_LINEAR), m_vScalingY(0.05f), m_uiLabelSpacingY(20),
      m_uiLogBaseY(10), m_bFloatForY(false), m_ubDecimalsY(0), m_vOffsetX(0.0f), m_vOffsetY(0.0f),
      m_eFontID(DUMMY_FONT), m_uiAxisColor(kOther.m_uiAxisColor), m_vAxisLineWidth(2.0f),
      m_uiLineColor(kOther.m_uiLineColor), m_vDrawLineWidth(1.0f), m_eHelpLines(CGUICommonEnums::AA_BOTH),
      m_uiHelpLineColor(kOther.m_uiHelpLineColor), m_vHelpLineWidth(1.0f), m_pkFunction(),
      m_uiNumberLineColors(1), m_bInteractive(true)
{
    // Init registers the colour properties with the source's colours and requests the default
    // font. CopySettings then swaps in the source's font and all other settings.
    Init();
    CopySettings(kOther);
}

CGUIGraph& CGUIGraph::operator=(const CGUIGraph& kOther)
{
    if (this != &kOther)
    {
        // Only the graph's settings are assigned, through CopySettings, which frees the old font
        // before requesting the new one so the counted request stays paired.
        CopySettings(kOther);
    }
    return *this;
}

CGUIGraph::~CGUIGraph()
{
    // Releases the font request and the line colour slots that Init or ReadFromStream set up.
    DeInit();
}

void CGUIGraph::Init()
{
    // Every slot starts empty so that DrawData can skip it; SetFunction fills the slots later.
    m_pkFunction.SetQuantity(MAX_NUMBER_OF_FUNCTIONS, false);
    for (Qe_UInt n = 0; n < MAX_NUMBER_OF_FUNCTIONS; ++n)
    {
        m_pkFunction[n] = nullptr;
    }
    // Must be balanced by a free: DeInit, CopySettings and SetFontID each release the font they
    // replace.
    Resources().RequestFontResource(m_eFontID);
    AddColorProperty(INDEX_AXISCOLOR, false, m_uiAxisColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_HELPERCOLOR, false, m_uiHelpLineColor, DUMMY_PROPERTY);
    // Only line colour slot 0 is registered here, hence the count of 1; ReadFromStream registers
    // one slot for each colour it reads.
    AddColorProperty(INDEX_LINECOLOR, false, m_uiLineColor, DUMMY_PROPERTY);
    m_uiNumberLineColors = 1;
    SetXMLTag(XMLTAG_GUIGRAPH);
    // Derives the label format from the default styles, spacings and scalings.
    CalcDecimals();
}

void CGUIGraph::DeInit()
{
    Resources().FreeFontResource(m_eFontID);
    // A stream that breaks off after this must not have the destructor free it again.
    m_eFontID = DUMMY_FONT;
    // Is given the full slot count, so ReadFromStream can register the run of line colours from
    // scratch afterwards.
    RemoveRunColors(INDEX_LINECOLOR, MAX_NUMBER_OF_FUNCTIONS);
}

void CGUIGraph::CopySettings(const CGUIGraph& kOther)
{
    // The decimals are copied along with the settings they come from, so CalcDecimals need not run
    // again.
    m_eAxisStyleX = kOther.m_eAxisStyleX;
    m_vScalingX = kOther.m_vScalingX;
    m_uiLabelSpacingX = kOther.m_uiLabelSpacingX;
    m_uiValueSpacingX = kOther.m_uiValueSpacingX;
    m_uiLogBaseX = kOther.m_uiLogBaseX;
    m_bFloatForX = kOther.m_bFloatForX;
    m_ubDecimalsX = kOther.m_ubDecimalsX;
    m_eAxisStyleY = kOther.m_eAxisStyleY;
    m_vScalingY = kOther.m_vScalingY;
    m_uiLabelSpacingY = kOther.m_uiLabelSpacingY;
    m_uiLogBaseY = kOther.m_uiLogBaseY;
    m_bFloatForY = kOther.m_bFloatForY;
    m_ubDecimalsY = kOther.m_ubDecimalsY;
    m_vOffsetX = kOther.m_vOffsetX;
    m_vOffsetY = kOther.m_vOffsetY;
    // Changes the font only when the fonts differ, freeing the old one before requesting the new
    // one, so each graph holds exactly one request.
    if (m_eFontID != kOther.m_eFontID)
    {
        Resources().FreeFontResource(m_eFontID);
        m_eFontID = kOther.m_eFontID;
        Resources().RequestFontResource(m_eFontID);
    }
    m_vAxisLineWidth = kOther.m_vAxisLineWidth;
    m_vDrawLineWidth = kOther.m_vDrawLineWidth;
    m_eHelpLines = kOther.m_eHelpLines;
    m_vHelpLineWidth = kOther.m_vHelpLineWidth;
    // Only the pointers are copied: both graphs then evaluate the same function objects, and
    // nothing here deletes them.
    for (Qe_UInt n = 0; n < MAX_NUMBER_OF_FUNCTIONS; ++n)
    {
        m_pkFunction[n] = kOther.m_pkFunction[n];
    }
    // Copies the source's colour property rather than its resolved value, which GetColorValue
    // gives at draw time.
    SetColorProperty(INDEX_AXISCOLOR, kOther.GetColorProperty(INDEX_AXISCOLOR));
    SetColorProperty(INDEX_HELPERCOLOR, kOther.GetColorProperty(INDEX_HELPERCOLOR));
    // Line colours are copied up to the source's count, and then the count follows.
    CopyRunColors(kOther, INDEX_LINECOLOR, MAX_NUMBER_OF_FUNCTIONS, kOther.m_uiNumberLineColors);
    m_uiNumberLineColors = kOther.m_uiNumberLineColors;
    m_bInteractive = kOther.m_bInteractive;
    InvalidateArea();
}

void CGUIGraph::SetFunction(const Qe_UInt& uiIndex, CGUIGraphFunction* pkFunction)
{
    // The table has ten slots; a larger index would write beyond it.
    if (uiIndex < MAX_NUMBER_OF_FUNCTIONS)
    {
        // Only the pointer is kept. DrawData calls Evaluate on it at each draw, so the object must
        // stay valid while it is set; nullptr empties the slot.
        m_pkFunction[uiIndex] = pkFunction;
    }
}

CGUIGraphFunction* CGUIGraph::GetFunction(const Qe_UInt& uiIndex) const
{
    // An index beyond the table reads as an empty slot.
    return uiIndex < MAX_NUMBER_OF_FUNCTIONS ? m_pkFunction[uiIndex] : nullptr;
}

void CGUIGraph::SetAxisStyle(const CGUICommonEnums::AxisStyle_t& eStyleX,
                             const CGUICommonEnums::AxisStyle_t& eStyleY)
{
    m_eAxisStyleX = eStyleX;
    m_eAxisStyleY = eStyleY;
    // A switch between linear and logarithmic changes the label format.
    CalcDecimals();
    InvalidateArea();
}

void CGUIGraph::GetAxisStyle(CGUICommonEnums::AxisStyle_t& reStyleX,
                             CGUICommonEnums::AxisStyle_t& reStyleY) const
{
    reStyleX = m_eAxisStyleX;
    reStyleY = m_eAxisStyleY;
}

void CGUIGraph::SetScaling(const Qe_Value& vScalingX, const Qe_Value& vScalingY)
{
    // If either value is not finite, neither axis changes.
    if (!std::isfinite(vScalingX) || !std::isfinite(vScalingY))
    {
        return;
    }
    if (vScalingX != m_vScalingX && vScalingX > 0.0f)
    {
        // Keeps the function value under the object's centre. Example: an offset of 40 px at
        // scaling 0.05 is 2 units; at a new scaling of 0.1 it becomes 20 px, again 2 units. Zero,
        // negative or unchanged scalings are ignored for each axis on its own.
        m_vOffsetX *= m_vScalingX / vScalingX;
        m_vScalingX = vScalingX;
        CalcDecimals();
        InvalidateArea();
    }
    if (vScalingY != m_vScalingY && vScalingY > 0.0f)
    {
        m_vOffsetY *= m_vScalingY / vScalingY;
        m_vScalingY = vScalingY;
        CalcDecimals();
        InvalidateArea();
    }
}

void CGUIGraph::GetScaling(Qe_Value& rvScalingX, Qe_Value& rvScalingY) const
{
    rvScalingX = m_vScalingX;
    rvScalingY = m_vScalingY;
}

void CGUIGraph::SetOffset(const Qe_Value& vOffsetX, const Qe_Value& vOffsetY)
{
    if (!std::isfinite(vOffsetX) || !std::isfinite(vOffsetY))
    {
        return;
    }
    // Offsets are in pixels, measured from the object's centre to the origin.
    m_vOffsetX = vOffsetX;
    m_vOffsetY = vOffsetY;
    InvalidateArea();
}

void CGUIGraph::GetOffset(Qe_Value& rvOffsetX, Qe_Value& rvOffsetY) const
{
    rvOffsetX = m_vOffsetX;
    rvOffsetY = m_vOffsetY;
}

void CGUIGraph::SetLabelSpacing(const Qe_UInt& uiSpacingX, const Qe_UInt& uiSpacingY)
{
    // The label loops step by the spacing: 0 would never end them.
    if (uiSpacingX != 0)
    {
        m_uiLabelSpacingX = uiSpacingX;
    }
    if (uiSpacingY != 0)
    {
        m_uiLabelSpacingY = uiSpacingY;
    }
    // Runs even when both spacings were rejected; the result is then unchanged.
    CalcDecimals();
    InvalidateArea();
}

void CGUIGraph::GetLabelSpacing(Qe_UInt& ruiSpacingX, Qe_UInt& ruiSpacingY) const
{
    ruiSpacingX = m_uiLabelSpacingX;
    ruiSpacingY = m_uiLabelSpacingY;
}

void CGUIGraph::SetLogBase(const Qe_UInt& uiBaseX, const Qe_UInt& uiBaseY)
{
    // The label decimals are not recalculated, since CalcDecimals gives log axes a fixed format
    // whatever the base.
    m_uiLogBaseX = uiBaseX;
    m_uiLogBaseY = uiBaseY;
    InvalidateArea();
}

void CGUIGraph::GetLogBase(Qe_UInt& ruiBaseX, Qe_UInt& ruiBaseY) const
{
    ruiBaseX = m_uiLogBaseX;
    ruiBaseY = m_uiLogBaseY;
}

void CGUIGraph::SetValueSpacing(const Qe_UInt& uiSpacing)
{
    // The sampling loops step by the spacing: 0 would never end them.
    if (uiSpacing != 0)
    {
        // Pixel width of each function segment that DrawData draws; functions are sampled along X
        // only, so there is no Y counterpart.
        m_uiValueSpacingX = uiSpacing;
        InvalidateArea();
    }
}

void CGUIGraph::SetFontID(const FontResource_t& eFont)
{
    if (eFont != m_eFontID)
    {
        Resources().FreeFontResource(m_eFontID);
        m_eFontID = eFont;
        Resources().RequestFontResource(m_eFontID);
        InvalidateArea();
    }
}

void CGUIGraph::SetAxisColor(const Qe_UInt& uiColor)
{
    // Sets a fixed colour; the overload below binds the colour to a global property instead.
    SetColorProperty(INDEX_AXISCOLOR, uiColor);
    InvalidateArea();
}

void CGUIGraph::SetAxisColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_AXISCOLOR, eProperty);
    InvalidateArea();
}

void CGUIGraph::SetHelperLinesColor(const Qe_UInt& uiColor)
{
    SetColorProperty(INDEX_HELPERCOLOR, uiColor);
    InvalidateArea();
}

void CGUIGraph::SetHelperLinesColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_HELPERCOLOR, eProperty);
    InvalidateArea();
}

void CGUIGraph::SetLineColorValue(const Qe_UInt& uiIndex, const ColorValue_t& kColor)
{
    // SetRunColor is given the current count of line colours and the slot limit, and the area is
    // redrawn only if it reports success.
    if (SetRunColor(INDEX_LINECOLOR, m_uiNumberLineColors, MAX_NUMBER_OF_FUNCTIONS, uiIndex, kColor))
    {
        InvalidateArea();
    }
}

void CGUIGraph::SetLineColor(const Qe_UInt& uiIndex, const Qe_UInt& uiColor)
{
    SetLineColorValue(uiIndex, FixedColor(uiColor));
}

void CGUIGraph::SetLineColor(const Qe_UInt& uiIndex, const GlobalProperty_t& eProperty)
{
    SetLineColorValue(uiIndex, PropertyColor(eProperty));
}

void CGUIGraph::SetLineWidth(const Qe_Value& vWidth)
{
    if (!std::isfinite(vWidth))
    {
        return;
    }
    // Sets the width of the function curves only; the axis lines keep m_vAxisLineWidth.
    m_vDrawLineWidth = vWidth;
    InvalidateArea();
}

void CGUIGraph::SetHelperLines(const CGUICommonEnums::AxisAlignment_t& eHelperLines)
{
    // Chooses which helper grid lines DrawAxis draws: vertical for AA_VERTICAL, horizontal for
    // AA_HORIZONTAL, and both for AA_BOTH.
    m_eHelpLines = eHelperLines;
    InvalidateArea();
}

void CGUIGraph::SetHelperLineWidth(const Qe_Value& vWidth)
{
    if (!std::isfinite(vWidth))
    {
        return;
    }
    m_vHelpLineWidth = vWidth;
    InvalidateArea();
}

Qe_Bool CGUIGraph::DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value&, const Qe_Value&)
{
    if (m_bInteractive)
    {
        // Drag deltas move the origin pixel for pixel; the return value tells the caller whether
        // the drag was applied.
        m_vOffsetX += vDeltaX;
        m_vOffsetY += vDeltaY;
        InvalidateArea();
    }
    return m_bInteractive;
}

Qe_Bool CGUIGraph::DoDoubleClick(const Qe_Value&, const Qe_Value&)
{
    if (m_bInteractive)
    {
        // Puts the origin back at the object's centre.
        m_vOffsetX = 0.0f;
        m_vOffsetY = 0.0f;
        InvalidateArea();
    }
    return m_bInteractive;
}

Qe_Value CGUIGraph::Lin2Log(const Qe_UInt& uiBase, const Qe_Value& vValue)
{
    // Maps an axis position to a function value: with base 10, a position of 2 gives 100 and a
    // position of -1 gives 0.1.
    return std::pow(static_cast<Qe_Value>(uiBase), vValue);
}

Qe_Value CGUIGraph::Log2Lin(const Qe_UInt& uiBase, const Qe_Value& vValue)
{
    // The inverse mapping: base 2 and a value of 8 give 3. Negative values give 0, and for a base
    // above 1 a value of 0 gives minus infinity, which DrawData leaves out.
    if (vValue < 0.0f)
    {
        return 0.0f;
    }
    return std::log10(vValue) / std::log10(static_cast<Qe_Value>(uiBase));
}

void CGUIGraph::CalcDecimals()
{
    // Log labels are powers of the base rather than whole steps, so they always use the float
    // format with the most decimals.
    if (m_eAxisStyleX == CGUICommonEnums::AS_LOGARITHMIC)
    {
        m_bFloatForX = true;
        m_ubDecimalsX = MAX_NUMBER_OF_DECIMALS;
    }
    else
    {
        LinearDecimals(m_uiLabelSpacingX, m_vScalingX, m_bFloatForX, m_ubDecimalsX);
    }
    if (m_eAxisStyleY == CGUICommonEnums::AS_LOGARITHMIC)
    {
        m_bFloatForY = true;
        m_ubDecimalsY = MAX_NUMBER_OF_DECIMALS;
    }
    else
    {
        LinearDecimals(m_uiLabelSpacingY, m_vScalingY, m_bFloatForY, m_ubDecimalsY);
    }
}

Qe_String CGUIGraph::Label(const Qe_Value& vValue, const CGUICommonEnums::AxisStyle_t& eStyle,
                           const Qe_UInt& uiBase, const Qe_Bool& bFloat, const Qe_UByte& ubDecimals) const
{
    if (eStyle == CGUICommonEnums::AS_LOGARITHMIC)
    {
        // A log label shows the function value, base to the power of the position, not the
        // position itself.
        return Qe_String(static_cast<Qe_Float>(Lin2Log(uiBase, vValue)), ubDecimals);
    }
    if (bFloat)
    {
        return Qe_String(static_cast<Qe_Float>(vValue), ubDecimals);
    }
    // Far beyond the integer range the truncation would be undefined: such a label is cut to it.
    const Qe_Value vLimit = 2147483520.0f;
    const Qe_Value vClamped = vValue > vLimit ? vLimit : (vValue < -vLimit ? -vLimit : vValue);
    // The cast truncates toward zero, so 2.9 shows as 2.
    return Qe_String(static_cast<Qe_Int>(vClamped));
}

void CGUIGraph::DrawAxis()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const Qe_Value vLeft = GetAbsXPos();
    const Qe_Value vTop = GetAbsYPos();
    const Qe_Value vWidth = GetAbsXPosREdge() - vLeft;
    const Qe_Value vHeight = GetAbsYPosBEdge() - vTop;
    // Origin in screen pixels: the object's centre moved by the offset.
    const Qe_Value vOriginX = vLeft + vWidth * 0.5f + m_vOffsetX;
    const Qe_Value vOriginY = vTop + vHeight * 0.5f + m_vOffsetY;
    const Qe_Value vSpacingX = static_cast<Qe_Value>(m_uiLabelSpacingX);
    const Qe_Value vSpacingY = static_cast<Qe_Value>(m_uiLabelSpacingY);
    // Remainder of the whole-pixel offset modulo the spacing, signed like the offset: an offset of
    // 45 with spacing 20 gives 5, and -45 gives -5. Lines at the centre plus this rest plus whole
    // spacings then pass through a whole-pixel origin, here 2 steps on.
    const Qe_Value vRestX = std::fmod(std::trunc(m_vOffsetX), vSpacingX);
    const Qe_Value vRestY = std::fmod(std::trunc(m_vOffsetY), vSpacingY);
    const Qe_UInt uiAxisColor = GetColorValue(INDEX_AXISCOLOR);
    const Qe_UInt uiHelperColor = GetColorValue(INDEX_HELPERCOLOR);
    // Half length of each tick mark: 4 px on each side for the default axis width of 2.
    const Qe_Value vTick = m_vAxisLineWidth + 2.0f;

    rkGfx.SetLineWidth(m_vAxisLineWidth);
    rkGfx.SetForegroundColor(uiAxisColor);
    // Both axes run the full width and height of the object through the origin.
    rkGfx.Line(CGUIRect(vLeft, vOriginY, vLeft + vWidth, vOriginY));
    rkGfx.Line(CGUIRect(vOriginX, vTop, vOriginX, vTop + vHeight));
    // Set before any label is measured, so RequiredSpace measures with this font.
    rkGfx.SetFont(m_eFontID);

    // The grid is anchored at the middle plus the offset's rest and starts at its last line at or
    // before the object's edge. Only the lines whose marks or labels reach the clip are drawn, counted
    // in whole steps: a graph far larger than the screen costs no more than the screen.
    CGUIRect kClip;
    rkGfx.GetCliprect(kClip);
    const Qe_Bool bVerticalHelpers =
        m_eHelpLines == CGUICommonEnums::AA_VERTICAL || m_eHelpLines == CGUICommonEnums::AA_BOTH;
    const double dStartX = VisibleSteps::FirstAtOrBefore(vLeft + vWidth * 0.5f + vRestX, vLeft, vSpacingX);
    const Qe_Value vEndX = vLeft + vWidth + vRestX;
    const auto LabelX = [&](Qe_Value vX) {
        return Label((vX - vOriginX) * m_vScalingX, m_eAxisStyleX, m_uiLogBaseX, m_bFloatForX, m_ubDecimalsX);
    };
    // A label is centred on its line: lines up to a spacing beyond the clip are taken first, then the
    // labels at both ends of them give the margin, their whole width leaving room for a wider neighbour.
    Qe_Int64 iFirst = 0;
    Qe_Int64 iEnd = 0;
    if (VisibleLines(kClip, true, dStartX, vSpacingX, vEndX, vSpacingX, iFirst, iEnd))
    {
        Qe_Value vFirstWidth = 0.0f;
        Qe_Value vLastWidth = 0.0f;
        Qe_Value vTextHeight = 0.0f;
        const Qe_String kFirst =
            LabelX(static_cast<Qe_Value>(dStartX + static_cast<double>(iFirst) * vSpacingX));
        const Qe_String kLast =
            LabelX(static_cast<Qe_Value>(dStartX + static_cast<double>(iEnd - 1) * vSpacingX));
        rkGfx.RequiredSpace(&kFirst, vFirstWidth, vTextHeight);
        rkGfx.RequiredSpace(&kLast, vLastWidth, vTextHeight);
        if (!VisibleLines(kClip, true, dStartX, vSpacingX, vEndX, std::max(vFirstWidth, vLastWidth), iFirst,
                          iEnd))
        {
            iEnd = iFirst;
        }
    }
    Qe_Value vX = static_cast<Qe_Value>(dStartX + static_cast<double>(iFirst) * vSpacingX);
    // Both the index range and the position bound vEndX stop the loop; vX is advanced by adding
    // the spacing each step rather than recomputed from the index.
    for (Qe_Int64 i = iFirst; i < iEnd && vX <= vEndX; ++i, vX += vSpacingX)
    {
        const Qe_String kLabel = LabelX(vX);
        if (bVerticalHelpers)
        {
            // The helper line is drawn before the label and tick of the same step, with its own
            // width and colour; the axis values are set again just after.
            rkGfx.SetLineWidth(m_vHelpLineWidth);
            rkGfx.SetForegroundColor(uiHelperColor);
            rkGfx.Line(CGUIRect(vX, vTop, vX, vTop + vHeight));
        }
        rkGfx.SetLineWidth(m_vAxisLineWidth);
        rkGfx.SetForegroundColor(uiAxisColor);
        Qe_Value vTextWidth = 0.0f;
        Qe_Value vTextHeight = 0.0f;
        rkGfx.RequiredSpace(&kLabel, vTextWidth, vTextHeight);
        // Centres the label under its tick, placed the axis width plus 4 px below the X axis.
        rkGfx.Text(vX - vTextWidth * 0.5f, vOriginY + m_vAxisLineWidth + 4.0f, &kLabel);
        rkGfx.Line(CGUIRect(vX, vOriginY - vTick, vX, vOriginY + vTick));
    }

    const Qe_Bool bHorizontalHelpers =
        m_eHelpLines == CGUICommonEnums::AA_HORIZONTAL || m_eHelpLines == CGUICommonEnums::AA_BOTH;
    const double dStartY = VisibleSteps::FirstAtOrBefore(vTop + vHeight * 0.5f + vRestY, vTop, vSpacingY);
    const Qe_Value vEndY = vTop + vHeight + vRestY;
    // A label is centred on its line vertically: the text height is the margin.
    Qe_Value vLabelWidth = 0.0f;
    Qe_Value vLabelHeight = 0.0f;
    const Qe_String kSample("0");
    rkGfx.RequiredSpace(&kSample, vLabelWidth, vLabelHeight);
    // Reuses iFirst and iEnd from the X pass as outputs; if nothing is visible, iEnd = iFirst
    // empties the loop.
    if (!VisibleLines(kClip, false, dStartY, vSpacingY, vEndY, vLabelHeight, iFirst, iEnd))
    {
        iEnd = iFirst;
    }
    Qe_Value vY = static_cast<Qe_Value>(dStartY + static_cast<double>(iFirst) * vSpacingY);
    for (Qe_Int64 i = iFirst; i < iEnd && vY <= vEndY; ++i, vY += vSpacingY)
    {
        const Qe_String kLabel =
            Label(-(vY - vOriginY) * m_vScalingY, m_eAxisStyleY, m_uiLogBaseY, m_bFloatForY, m_ubDecimalsY);
        if (bHorizontalHelpers)
        {
            rkGfx.SetLineWidth(m_vHelpLineWidth);
            rkGfx.SetForegroundColor(uiHelperColor);
            rkGfx.Line(CGUIRect(vLeft, vY, vLeft + vWidth, vY));
        }
        rkGfx.SetLineWidth(m_vAxisLineWidth);
        rkGfx.SetForegroundColor(uiAxisColor);
        Qe_Value vTextWidth = 0.0f;
        Qe_Value vTextHeight = 0.0f;
        rkGfx.RequiredSpace(&kLabel, vTextWidth, vTextHeight);
        // Right-aligns each label to end the axis width plus 4 px left of the Y axis, centred on
        // its line.
        rkGfx.Text(vOriginX - (m_vAxisLineWidth + 4.0f + vTextWidth), vY - vTextHeight * 0.5f, &kLabel);
        rkGfx.Line(CGUIRect(vOriginX - vTick, vY, vOriginX + vTick, vY));
    }
}

Qe_Bool CGUIGraph::VisibleLines(const CGUIRect& kClip, const Qe_Bool& bAlongX, const double& dStart,
                                const Qe_Value& vSpacing, const Qe_Value& vEnd, const Qe_Value& vMargin,
                                Qe_Int64& riFirst, Qe_Int64& riEnd) const
{
    // Half the widest line, no more than the clip's own size.
    const double dClipSize = bAlongX ? kClip.GetWidth() : kClip.GetHeight();
    // One width serves the axis, helper and curve lines alike, so a line still counts as visible
    // while any part of its thickness overlaps the clip.
    const double dLine = 0.5 * std::max(std::max(m_vAxisLineWidth, m_vHelpLineWidth), m_vDrawLineWidth);
    double dLow = 0.0;
    double dHigh = 0.0;
    // One line more than the quotient: the float comparison of the loop decides the last one.
    return VisibleSteps::ClipSpan(kClip, bAlongX, (dLine < dClipSize ? dLine : dClipSize) + vMargin, dLow,
                                  dHigh) &&
           VisibleSteps::Range(dStart, vSpacing, 0.0, dLow, dHigh, 0,
                               VisibleSteps::Count(static_cast<double>(vEnd) - dStart, vSpacing) + 2, riFirst,
                               riEnd);
}

void CGUIGraph::DrawData(const Qe_UInt& uiIndex)
{
    // uiIndex is used unchecked; DoDraw passes only indices below MAX_NUMBER_OF_FUNCTIONS.
    CGUIGraphFunction* pkFunction = m_pkFunction[uiIndex];
    if (pkFunction == nullptr)
    {
        return;
    }
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    rkGfx.SetLineWidth(m_vDrawLineWidth);
    // Each slot has its own line colour, at INDEX_LINECOLOR plus the slot index.
    rkGfx.SetForegroundColor(GetColorValue(INDEX_LINECOLOR + uiIndex));
    const Qe_Value vLeft = GetAbsXPos();
    const Qe_Value vRight = GetAbsXPosREdge();
    const Qe_Value vCenter = vLeft + (vRight - vLeft) * 0.5f;
    const Qe_Value vOriginX = vCenter + m_vOffsetX;
    const Qe_Value vOriginY = GetAbsYPos() + (GetAbsYPosBEdge() - GetAbsYPos()) * 0.5f + m_vOffsetY;
    const Qe_Value vSpacing = static_cast<Qe_Value>(m_uiValueSpacingX);
    const Qe_Bool bLogX = m_eAxisStyleX == CGUICommonEnums::AS_LOGARITHMIC;
    const Qe_Bool bLogY = m_eAxisStyleY == CGUICommonEnums::AS_LOGARITHMIC;
    // Turns a height in function units into pixels.
    const Qe_Value vInverseScalingY = 1.0f / m_vScalingY;

    auto fnSegment = [&](const Qe_Value& vX)
    {
        // Each segment joins the function at its left pixel vX and at vX plus the value spacing.
        // Example with scaling 0.05 and spacing 5: vX 100 px right of the origin gives x = 5 and x
        // = 5.25, and for f(x) = x the heights are 100 and 105 px above the origin.
        Qe_Value vA = (vX - vOriginX) * m_vScalingX;
        Qe_Value vB = (vX + vSpacing - vOriginX) * m_vScalingX;
        if (bLogX)
        {
            // On a log X axis the position is an exponent, so the function is evaluated at the
            // base raised to x.
            vA = Lin2Log(m_uiLogBaseX, vA);
            vB = Lin2Log(m_uiLogBaseX, vB);
        }
        Qe_Value vHeightA = pkFunction->Evaluate(vA);
        Qe_Value vHeightB = pkFunction->Evaluate(vB);
        if (bLogY)
        {
            // On a log Y axis the height is the logarithm of the value; negative values land on 0.
            vHeightA = Log2Lin(m_uiLogBaseY, vHeightA);
            vHeightB = Log2Lin(m_uiLogBaseY, vHeightB);
        }
        vHeightA *= vInverseScalingY;
        vHeightB *= vInverseScalingY;
        // A pole or a logarithm of 0 has no place on the screen: that segment is left out.
        if (std::isfinite(vHeightA) && std::isfinite(vHeightB))
        {
            // Heights are subtracted from the origin because screen Y grows downward.
            rkGfx.Line(CGUIRect(vX, vOriginY - vHeightA, vX + vSpacing, vOriginY - vHeightB));
        }
    };
    // From the middle to the right and from the middle to the left, only the segments that reach the
    // clip, counted in whole steps: a graph far wider than the screen evaluates no more than it shows.
    CGUIRect kClip;
    rkGfx.GetCliprect(kClip);
    // Half the curve width widens the clip, so a segment whose stroke only grazes the clip still
    // counts.
    const double dLine = m_vDrawLineWidth * 0.5f;
    double dLow = 0.0;
    double dHigh = 0.0;
    Qe_Int64 iFirst = 0;
    Qe_Int64 iEnd = 0;
    if (!VisibleSteps::ClipSpan(kClip, true, dLine < kClip.GetWidth() ? dLine : kClip.GetWidth(), dLow,
                                dHigh))
    {
        // Nothing along X is in the clip, so no function is evaluated.
        return;
    }
    // Right half: segments start at the object's centre and step by the value spacing. The sample
    // pixels are tied to the centre, not to the origin, so a drag shifts the x values under fixed
    // pixel steps.
    if (VisibleSteps::Range(vCenter, vSpacing, vSpacing, dLow, dHigh, 0,
                            VisibleSteps::Count(static_cast<double>(vRight) - vCenter, vSpacing) + 2, iFirst,
                            iEnd))
    {
        Qe_Value vX = static_cast<Qe_Value>(vCenter + static_cast<double>(iFirst) * vSpacing);
        for (Qe_Int64 i = iFirst; i < iEnd && vX <= vRight; ++i, vX += vSpacing)
        {
            fnSegment(vX);
        }
    }
    // Left half: the same from the centre going left, the position falling by the spacing each
    // step and stopping below vLeft.
    if (VisibleSteps::Range(vCenter, -vSpacing, vSpacing, dLow, dHigh, 0,
                            VisibleSteps::Count(static_cast<double>(vCenter) - vLeft, vSpacing) + 2, iFirst,
                            iEnd))
    {
        Qe_Value vX = static_cast<Qe_Value>(vCenter - static_cast<double>(iFirst) * vSpacing);
        for (Qe_Int64 i = iFirst; i < iEnd && vX >= vLeft; ++i, vX -= vSpacing)
        {
            fnSegment(vX);
        }
    }
}

Qe_Bool CGUIGraph::DoDraw()
{
    // Draws the axes and grid first, then the slots in order, so a later function lies over an
    // earlier one and all of them over the grid.
    DrawAxis();
    for (Qe_UInt n = 0; n < MAX_NUMBER_OF_FUNCTIONS; ++n)
    {
        DrawData(n);
    }
    return true;
}

void CGUIGraph::ReadFromStream()
{
    // Releases the font and line colours first. The axis and helper colour slots stay registered
    // and are set below, and the line colour count grows from 0 with each streamed colour.
    DeInit();
    m_uiNumberLineColors = 0;
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Given the current and the oldest accepted class versions before the base part is read.
    ReadStreamingHeader(cuiGraphClassVersion, cuiGraphMinClassVersion);
    CGUIObject::ReadFromStream();
    rkReader.DeleteCommentTag(XMLTAG_GUIGRAPH);

    // Fields are read in exactly the order WriteToStream writes them, so a change to one must be
    // made in both.
    rkReader.DeleteCommentTag("X-Axis");
    m_eAxisStyleX = static_cast<CGUICommonEnums::AxisStyle_t>(rkReader.ReadUInt("AxisStyle"));
    m_vScalingX = rkReader.ReadFloat("Scaling");
    // Spacings of 0 would never end the drawing loops: the previous spacing stays.
    const Qe_UInt uiLabelSpacingX = rkReader.ReadUInt("Label-Spacing");
    m_uiLabelSpacingX = uiLabelSpacingX != 0 ? uiLabelSpacingX : m_uiLabelSpacingX;
    m_uiLogBaseX = rkReader.ReadUInt("LogBase");
    const Qe_UInt uiValueSpacing = rkReader.ReadUInt("Value-Spacing");
    m_uiValueSpacingX = uiValueSpacing != 0 ? uiValueSpacing : m_uiValueSpacingX;
    rkReader.DeleteCommentTag("/X-Axis");

    rkReader.DeleteCommentTag("Y-Axis");
    m_eAxisStyleY = static_cast<CGUICommonEnums::AxisStyle_t>(rkReader.ReadUInt("AxisStyle"));
    m_vScalingY = rkReader.ReadFloat("Scaling");
    const Qe_UInt uiLabelSpacingY = rkReader.ReadUInt("Label-Spacing");
    m_uiLabelSpacingY = uiLabelSpacingY != 0 ? uiLabelSpacingY : m_uiLabelSpacingY;
    m_uiLogBaseY = rkReader.ReadUInt("LogBase");
    rkReader.DeleteCommentTag("/Y-Axis");

    m_vOffsetX = rkReader.ReadFloat("OffsetX");
    m_vOffsetY = rkReader.ReadFloat("OffsetY");
    // The font is requested only once the whole graph has been read, so request and free stay
    // paired if a later read throws.
    const FontResource_t eFont = rkReader.ReadFontID("Font");
    SetColorProperty(INDEX_AXISCOLOR, rkReader.ReadColor("AxisColor"));
    m_vAxisLineWidth = rkReader.ReadFloat("AxisLineWidth");

    rkReader.DeleteCommentTag("HelperLines");
    m_eHelpLines = static_cast<CGUICommonEnums::AxisAlignment_t>(rkReader.ReadUInt("AxisAlignment"));
    SetColorProperty(INDEX_HELPERCOLOR, rkReader.ReadColor("HelperColor"));
    m_vHelpLineWidth = rkReader.ReadFloat("HelperLineWidth");
    rkReader.DeleteCommentTag("/HelperLines");

    // A negative count is refused with a streaming exception before it could be cast to an
    // unsigned count.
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
        if (static_cast<Qe_UInt>(n) < MAX_NUMBER_OF_FUNCTIONS)
        {
            // Each slot is registered with a placeholder and then set. A stream of 3 colours gives
            // slots 0 to 2 and a count of 3; a stream of 12 gives slots 0 to 9 and a count of 10.
            AddColorProperty(INDEX_LINECOLOR + static_cast<Qe_UInt>(n), false, cuiOpaqueBlack,
                             DUMMY_PROPERTY);
            SetColorProperty(INDEX_LINECOLOR + static_cast<Qe_UInt>(n), kColor);
            m_uiNumberLineColors = static_cast<Qe_UInt>(n) + 1;
        }
    }
    m_vDrawLineWidth = rkReader.ReadFloat("DrawLineWidth");
    m_bInteractive = rkReader.ReadBool("Interactive");
    rkReader.DeleteCommentTag("/GUIGraph");

    m_eFontID = eFont;
    Resources().RequestFontResource(m_eFontID);
    // Styles, spacings and scalings all came from the stream, so the label format is derived anew.
    CalcDecimals();
    InvalidateArea();
}

void CGUIGraph::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The class ID is written only on request, and the base part is written without one, so a
    // graph carries a single ID.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciGraphClassID, cuiGraphClassVersion);
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_GUIGRAPH);
    rkWriter.WriteCommentTag("X-Axis");
    rkWriter.WriteUInt(static_cast<Qe_UInt>(m_eAxisStyleX), "AxisStyle");
    rkWriter.WriteFloat(m_vScalingX, "Scaling");
    rkWriter.WriteUInt(m_uiLabelSpacingX, "Label-Spacing");
    rkWriter.WriteUInt(m_uiLogBaseX, "LogBase");
    rkWriter.WriteUInt(m_uiValueSpacingX, "Value-Spacing");
    rkWriter.WriteCommentTag("/X-Axis");
    rkWriter.WriteCommentTag("Y-Axis");
    rkWriter.WriteUInt(static_cast<Qe_UInt>(m_eAxisStyleY), "AxisStyle");
    rkWriter.WriteFloat(m_vScalingY, "Scaling");
    rkWriter.WriteUInt(m_uiLabelSpacingY, "Label-Spacing");
    rkWriter.WriteUInt(m_uiLogBaseY, "LogBase");
    rkWriter.WriteCommentTag("/Y-Axis");
    rkWriter.WriteFloat(m_vOffsetX, "OffsetX");
    rkWriter.WriteFloat(m_vOffsetY, "OffsetY");
    rkWriter.WriteFontID(m_eFontID, "Font");
    rkWriter.WriteColor(GetColorProperty(INDEX_AXISCOLOR), "AxisColor");
    rkWriter.WriteFloat(m_vAxisLineWidth, "AxisLineWidth");
    rkWriter.WriteCommentTag("HelperLines");
    rkWriter.WriteUInt(static_cast<Qe_UInt>(m_eHelpLines), "AxisAlignment");
    rkWriter.WriteColor(GetColorProperty(INDEX_HELPERCOLOR), "HelperColor");
    rkWriter.WriteFloat(m_vHelpLineWidth, "HelperLineWidth");
    rkWriter.WriteCommentTag("/HelperLines");
    // Never more than the slot count, which matches what ReadFromStream keeps.
    const Qe_UInt uiCount =
        m_uiNumberLineColors < MAX_NUMBER_OF_FUNCTIONS ? m_uiNumberLineColors : MAX_NUMBER_OF_FUNCTIONS;
    rkWriter.WriteInt(static_cast<Qe_Int>(uiCount), "LineColors");
    for (Qe_UInt n = 0; n < uiCount; ++n)
    {
        rkWriter.WriteColor(GetColorProperty(INDEX_LINECOLOR + n), "Color");
    }
    rkWriter.WriteFloat(m_vDrawLineWidth, "DrawLineWidth");
    rkWriter.WriteBool(m_bInteractive, "Interactive");
    rkWriter.WriteCommentTag("/GUIGraph");
    // Paired with the header call, under the same flag.
    WriteStreamingFooter(bWriteClassID);
}

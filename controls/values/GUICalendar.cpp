/*
 * Shows one month as a grid of day cells seven columns wide under an optional headline of month
 * and year and an optional row of weekday names; a click picks a day and a swipe changes month or
 * year. The date is kept as day, month and year, and UpdateValues derives from it and the layout
 * the first weekday, the month's length, the cell size, the column of day 1 and the grid's
 * vertical offset, then reports the date to value observers as text. Setters that change the date
 * or layout call UpdateValues, and DoClick and DoDraw read the derived values. Fonts and images
 * are resource IDs requested when set and freed on change and in DeInit. Month and day names are
 * literal strings or text IDs resolved through the localisation handler, which the calendar
 * observes while at least one slot uses an ID.
 */
#include "controls/values/GUICalendar.h"

#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "streaming/GUIFactory.h"
#include "streaming/GUILocalisationHandler.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUIValue.h"
#include "core/GfxWrap.h"

#include <cmath>

// Default month and day names, copied into the literal text slots by Init.
const Qe_Char* const CGUICalendar::kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                                  "July",    "August",   "September", "October", "November", "December"};
const Qe_Char* const CGUICalendar::kDays[7] = {"S", "M", "T", "W", "T", "F", "S"};

namespace
{
// February's 28 becomes 29 in leap years through CalculateNumberOfDays.
const Qe_UByte caubDaysOfMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Worked: 7 gives "07" and 12 gives "12".
Qe_String TwoDigits(const Qe_UByte& ubNumber)
{
    const Qe_String kNumber(static_cast<Qe_Int>(ubNumber));
    return ubNumber <= 9 ? Qe_String("0") + kNumber : kNumber;
}

// A grid column or row from a distance: truncated towards zero and taken modulo 256 as the grid
// arithmetic is unsigned bytes; a distance that no byte holds (or no cell size) gives none.
Qe_Bool GridIndex(const Qe_Value& vDistance, const Qe_Value& vCell, Qe_UByte& rubIndex)
{
    // Zero, negative or NaN cell sizes fail this test.
    if (!(vCell > 0.0f))
    {
        return false;
    }
    // Worked: distance 95 with cells of 40 gives 2; −30 gives trunc(−0.75) = 0, so a point just
    // before the grid lands in index 0; −50 gives −1, stored as 255.
    const double dIndex = std::trunc(static_cast<double>(vDistance) / vCell);
    if (!(dIndex > -256.0 && dIndex < 256.0))
    {
        return false;
    }
    rubIndex = static_cast<Qe_UByte>(static_cast<Qe_Int>(dIndex));
    return true;
}
} // namespace

CGUICalendar::CGUICalendar() : CGUIObject(), CGUIColorPropertyObserver()
{
    Init();
}

CGUICalendar::CGUICalendar(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                           const Qe_Value& vWidth, const Qe_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver()
{
    Init();
}

// Releases the fonts and images requested by the setters and by the stream reader.
CGUICalendar::~CGUICalendar()
{
    DeInit();
}

Qe_Bool CGUICalendar::IsLeapYear(const Qe_UInt& uiYear)
{
    // Worked: 400 is a leap year, 100 is not, 8 is.
    return uiYear % 400 == 0 || (uiYear % 4 == 0 && uiYear % 100 != 0);
}

Qe_UByte CGUICalendar::CalculateNumberOfDays(const Qe_UByte& ubMonth, const Qe_UInt& uiYear)
{
    // An out-of-range month has 0 days, which makes IsValidInput refuse it.
    if (ubMonth < 1 || ubMonth > 12)
    {
        return 0;
    }
    if (ubMonth == 2 && IsLeapYear(uiYear))
    {
        return 29;
    }
    return caubDaysOfMonth[ubMonth - 1];
}

// Counts days from a fixed start with the year beginning in March, so January and February belong
// to the year before and the leap day falls at its end; (306·a + 5) / 10 gives the days before
// shifted month a, e.g. 0 for March and 31 for April. The remainder modulo 7 lies from 0 to 6 and
// indexes the day names as DoDraw does.
Qe_UByte CGUICalendar::CalcWeekdayFromDate(const Qe_UByte& ubDay, const Qe_UByte& ubMonth, const Qe_UInt& uiYear)
{
    const Qe_UInt uiA = (ubMonth + 9u) % 12u;
    const Qe_UInt uiY = uiYear - uiA / 10u;
    const Qe_UInt uiN = 365u * uiY + uiY / 4u - uiY / 100u + uiY / 400u + (306u * uiA + 5u) / 10u + ubDay + 2u;
    return static_cast<Qe_UByte>(uiN % 7u);
}

Qe_Bool CGUICalendar::IsValidInput(const Qe_UByte& ubDay, const Qe_UByte& ubMonth, const Qe_UInt& uiYear)
{
    // Refuses 29 February outside leap years and any day past the month's length.
    return ubDay >= 1 && ubDay <= 31 && ubMonth >= 1 && ubMonth <= 12 && ubDay <= CalculateNumberOfDays(ubMonth, uiYear);
}

void CGUICalendar::Init()
{
    m_ubDay = 1;
    m_ubMonth = 1;
    m_uiYear = 2019;
    // Cell sizes of 0 mean UpdateValues derives the cells from the control's size.
    m_vDayWidth = 0.0f;
    m_vDayHeight = 0.0f;
    m_bShowHeadLine = true;
    m_vHeadlineHeight = 30.0f;
    m_eHeadlineFontID = DUMMY_FONT;
    m_eBackgroundImageID = DUMMY_IMAGE;
    m_kBackground = CGUINinePatch(0, 0, 0, 0);
    m_eMarkerImageID = DUMMY_IMAGE;
    m_kMarker = CGUINinePatch(5, 5, 5, 5);
    m_eFontID = DUMMY_FONT;
    m_eInactiveFontID = DUMMY_FONT;
    m_bShowWeekDays = true;
    // Weeks start at day-name index 1, the second entry of kDays.
    m_ubFirstDayOfWeek = 1;
    m_bFillEmptySpaces = true;
    m_bTouchControl = true;
    for (Qe_UInt i = 0; i < 12; ++i)
    {
        // TEXT_START_TAG marks a slot as a literal string rather than a text ID to resolve.
        m_eTextMonths[i] = TEXT_START_TAG;
        m_kTextMonths[i] = Qe_String(kMonths[i]);
    }
    for (Qe_UInt i = 0; i < 7; ++i)
    {
        m_eTextDays[i] = TEXT_START_TAG;
        m_kTextDays[i] = Qe_String(kDays[i]);
    }
    m_ubFirstWeekDayOfMonth = 0;
    m_ubNumberOfDays = 0;
    m_vAdvanceX = 0.0f;
    m_vAdvanceY = 0.0f;
    m_vDragStartX = 0.0f;
    m_vDragStartY = 0.0f;
    m_vYOffset = 0.0f;
    m_ubStartCell = 0;
    // Three color slots with fixed defaults and no global property; UpdateValues runs last, once
    // every field it reads is set.
    AddColorProperty(INDEX_HEADLINECOLOR, false, 0xFF000000, DUMMY_PROPERTY);
    AddColorProperty(INDEX_ACTIVECOLOR, false, 0xFF0088AA, DUMMY_PROPERTY);
    AddColorProperty(INDEX_INACTIVECOLOR, false, 0xFF888888, DUMMY_PROPERTY);
    SetXMLTag("GUICalendar");
    UpdateValues();
}

void CGUICalendar::DeInit()
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    rkResources.FreeImageResource(m_eBackgroundImageID);
    rkResources.FreeImageResource(m_eMarkerImageID);
    rkResources.FreeFontResource(m_eHeadlineFontID);
    rkResources.FreeFontResource(m_eFontID);
    rkResources.FreeFontResource(m_eInactiveFontID);
    // Each ID is reset to the dummy value after freeing, so a later setter compares against and
    // frees the dummy rather than the released resource.
    m_eBackgroundImageID = DUMMY_IMAGE;
    m_eMarkerImageID = DUMMY_IMAGE;
    m_eHeadlineFontID = DUMMY_FONT;
    m_eFontID = DUMMY_FONT;
    m_eInactiveFontID = DUMMY_FONT;
}

void CGUICalendar::UpdateValues()
{
    // Reduced modulo 7 (9 becomes 2), so each later modulo-7 comparison with it stays in range.
    m_ubFirstDayOfWeek = static_cast<Qe_UByte>(m_ubFirstDayOfWeek % 7);
    m_ubFirstWeekDayOfMonth = CalcWeekdayFromDate(1, m_ubMonth, m_uiYear);
    m_ubNumberOfDays = CalculateNumberOfDays(m_ubMonth, m_uiYear);
    // A day past the month's length is clamped: 31 is valid in March but becomes 30 after
    // NextMonth to April.
    if (m_ubDay > m_ubNumberOfDays)
    {
        m_ubDay = m_ubNumberOfDays;
    }
    // The headline height is counted once for the headline and once more for the weekday row.
    m_vYOffset = (m_bShowHeadLine ? m_vHeadlineHeight : 0.0f) + (m_bShowWeekDays ? m_vHeadlineHeight : 0.0f);
    // Worked: a control 280 × 300 with both rows of 30 and no fixed cell size gives cells 40 wide
    // and (300 − 60) / 6 = 40 high.
    m_vAdvanceX = m_vDayWidth != 0.0f ? m_vDayWidth : GetWidth() / 7.0f;
    m_vAdvanceY = m_vDayHeight != 0.0f ? m_vDayHeight : (GetHeight() - m_vYOffset) / 6.0f;
    // The column of day 1: first weekday 0 and first day of week 1 give (0 − 1 + 7) % 7 = 6, the
    // last column.
    m_ubStartCell = static_cast<Qe_UByte>((m_ubFirstWeekDayOfMonth - m_ubFirstDayOfWeek + 7) % 7);
    const Qe_String kDate =
        Qe_String(m_uiYear) + "-" + TwoDigits(m_ubMonth) + "-" + TwoDigits(m_ubDay);
    // Observers get the date as year-MM-DD text on each call, including calls from size and layout
    // setters that keep the date.
    NotifyValueObservers(CGUIValue(kDate, CGUIValue::QE_STRING), 0, 0);
}

void CGUICalendar::SetDate(const Qe_UByte& ubDay, const Qe_UByte& ubMonth, const Qe_UInt& uiYear)
{
    // An invalid date is ignored without feedback.
    if (IsValidInput(ubDay, ubMonth, uiYear))
    {
        m_ubDay = ubDay;
        m_ubMonth = ubMonth;
        m_uiYear = uiYear;
        UpdateValues();
        InvalidateArea();
    }
}

void CGUICalendar::GetDate(Qe_UByte& rubDay, Qe_UByte& rubMonth, Qe_UInt& ruiYear) const
{
    rubDay = m_ubDay;
    rubMonth = m_ubMonth;
    ruiYear = m_uiYear;
}

void CGUICalendar::PreviousMonth()
{
    // January steps back to December of the previous year; UpdateValues then clamps the day to the
    // new month's length.
    if (m_ubMonth < 2)
    {
        m_ubMonth = 12;
        --m_uiYear;
    }
    else
    {
        --m_ubMonth;
    }
    UpdateValues();
    InvalidateArea();
}

void CGUICalendar::NextMonth()
{
    if (m_ubMonth > 11)
    {
        m_ubMonth = 1;
        ++m_uiYear;
    }
    else
    {
        ++m_ubMonth;
    }
    UpdateValues();
    InvalidateArea();
}

void CGUICalendar::PreviousYear()
{
    // 29 February becomes 28 here through UpdateValues when the new year is not a leap year.
    --m_uiYear;
    UpdateValues();
    InvalidateArea();
}

void CGUICalendar::NextYear()
{
    ++m_uiYear;
    UpdateValues();
    InvalidateArea();
}

void CGUICalendar::SetDaySize(const Qe_Value& vWidth, const Qe_Value& vHeight)
{
    if (!std::isfinite(vWidth) || !std::isfinite(vHeight))
    {
        return;
    }
    // Negative sizes are ignored; 0 returns that axis to the size derived from the control.
    if (vWidth >= 0.0f && vHeight >= 0.0f)
    {
        m_vDayWidth = vWidth;
        m_vDayHeight = vHeight;
        UpdateValues();
        InvalidateArea();
    }
}

void CGUICalendar::GetDaySize(Qe_Value& rvWidth, Qe_Value& rvHeight) const
{
    rvWidth = m_vDayWidth;
    rvHeight = m_vDayHeight;
}

void CGUICalendar::SetHeadlineHeight(const Qe_Value& vHeight)
{
    if (!std::isfinite(vHeight))
    {
        return;
    }
    if (vHeight >= 0.0f)
    {
        m_vHeadlineHeight = vHeight;
        UpdateValues();
        InvalidateArea();
    }
}

void CGUICalendar::SetShowHeadLine(const Qe_Bool& bShow)
{
    m_bShowHeadLine = bShow;
    UpdateValues();
    InvalidateArea();
}

void CGUICalendar::SetShowWeekDays(const Qe_Bool& bShow)
{
    m_bShowWeekDays = bShow;
    UpdateValues();
    InvalidateArea();
}

void CGUICalendar::SetFirstDayOfWeek(const Qe_UByte& ubDay)
{
    // Any byte is accepted; UpdateValues reduces it modulo 7.
    m_ubFirstDayOfWeek = ubDay;
    UpdateValues();
    InvalidateArea();
}

void CGUICalendar::SetFillEmptySpaces(const Qe_Bool& bFill)
{
    // Affects drawing only, so the derived values are not recomputed.
    m_bFillEmptySpaces = bFill;
    InvalidateArea();
}

void CGUICalendar::SetImages(const ImageResource_t& eBackground, const ImageResource_t& eMarker)
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    // Free and request happen only when an ID changes, so setting the same ID again keeps its
    // single request.
    if (eBackground != m_eBackgroundImageID)
    {
        rkResources.FreeImageResource(m_eBackgroundImageID);
        m_eBackgroundImageID = eBackground;
        rkResources.RequestImageResource(m_eBackgroundImageID);
    }
    if (eMarker != m_eMarkerImageID)
    {
        rkResources.FreeImageResource(m_eMarkerImageID);
        m_eMarkerImageID = eMarker;
        rkResources.RequestImageResource(m_eMarkerImageID);
    }
    InvalidateArea();
}

void CGUICalendar::GetImages(ImageResource_t& reBackground, ImageResource_t& reMarker) const
{
    reBackground = m_eBackgroundImageID;
    reMarker = m_eMarkerImageID;
}

void CGUICalendar::ChangeFont(FontResource_t& reFont, const FontResource_t& eFont)
{
    // Shared by the three font setters with the same free-then-request rule as the images.
    if (eFont != reFont)
    {
        CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
        rkResources.FreeFontResource(reFont);
        reFont = eFont;
        rkResources.RequestFontResource(reFont);
        InvalidateArea();
    }
}

void CGUICalendar::SetHeadlineFont(const FontResource_t& eFont)
{
    ChangeFont(m_eHeadlineFontID, eFont);
}

void CGUICalendar::SetFont(const FontResource_t& eFont)
{
    ChangeFont(m_eFontID, eFont);
}

void CGUICalendar::SetInactiveFont(const FontResource_t& eFont)
{
    ChangeFont(m_eInactiveFontID, eFont);
}

void CGUICalendar::SetHeadlineColor(const Qe_UInt& uiColor)
{
    // The fixed-color and global-property overloads write the same slot; each change is followed
    // by a redraw.
    SetColorProperty(INDEX_HEADLINECOLOR, uiColor);
    InvalidateArea();
}

void CGUICalendar::SetHeadlineColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_HEADLINECOLOR, eProperty);
    InvalidateArea();
}

void CGUICalendar::SetFontColor(const Qe_UInt& uiColor)
{
    SetColorProperty(INDEX_ACTIVECOLOR, uiColor);
    InvalidateArea();
}

void CGUICalendar::SetFontColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_ACTIVECOLOR, eProperty);
    InvalidateArea();
}

void CGUICalendar::SetInactiveFontColor(const Qe_UInt& uiColor)
{
    SetColorProperty(INDEX_INACTIVECOLOR, uiColor);
    InvalidateArea();
}

void CGUICalendar::SetInactiveFontColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_INACTIVECOLOR, eProperty);
    InvalidateArea();
}

void CGUICalendar::SetMonthText(const Qe_UInt& uiIndex, const TextResource_t& eTextID)
{
    // Out-of-range indexes are ignored; RefreshTexts resolves the new ID and keeps the
    // localisation subscription in step.
    if (uiIndex < 12)
    {
        m_eTextMonths[uiIndex] = eTextID;
        RefreshTexts();
    }
}

void CGUICalendar::SetMonthText(const Qe_UInt& uiIndex, const Qe_String& kText)
{
    if (uiIndex < 12)
    {
        // Resets the slot to literal text, so RefreshTexts leaves the given string as it is.
        m_eTextMonths[uiIndex] = TEXT_START_TAG;
        m_kTextMonths[uiIndex] = kText;
        RefreshTexts();
    }
}

void CGUICalendar::SetDayText(const Qe_UInt& uiIndex, const TextResource_t& eTextID)
{
    if (uiIndex < 7)
    {
        m_eTextDays[uiIndex] = eTextID;
        RefreshTexts();
    }
}

void CGUICalendar::SetDayText(const Qe_UInt& uiIndex, const Qe_String& kText)
{
    if (uiIndex < 7)
    {
        m_eTextDays[uiIndex] = TEXT_START_TAG;
        m_kTextDays[uiIndex] = kText;
        RefreshTexts();
    }
}

Qe_String CGUICalendar::GetMonthText(const Qe_UInt& uiIndex) const
{
    // The text as last resolved, or an empty string for an index of 12 or more.
    return uiIndex < 12 ? m_kTextMonths[uiIndex] : Qe_String();
}

Qe_String CGUICalendar::GetDayText(const Qe_UInt& uiIndex) const
{
    return uiIndex < 7 ? m_kTextDays[uiIndex] : Qe_String();
}

Qe_Bool CGUICalendar::FetchTexts()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    Qe_Bool bUsed = false;
    // Literal slots are skipped; an ID slot takes the handler's text, or an empty string when
    // there is no handler or no text for the ID.
    const auto Fetch = [&](TextResource_t eID, Qe_String& rkName) {
        if (eID == TEXT_START_TAG)
        {
            return;
        }
        bUsed = true;
        const Qe_String* pkText =
            rkRegistry.HasLocalisationHandler() ? rkRegistry.GetLocalisationHandler().GetText(eID) : nullptr;
        rkName = pkText != nullptr ? *pkText : Qe_String();
        InvalidateArea();
    };
    for (Qe_UInt i = 0; i < 12; ++i)
    {
        Fetch(m_eTextMonths[i], m_kTextMonths[i]);
    }
    for (Qe_UInt i = 0; i < 7; ++i)
    {
        Fetch(m_eTextDays[i], m_kTextDays[i]);
    }
    // True when at least one slot uses an ID, which decides whether the calendar stays subscribed.
    return bUsed;
}

void CGUICalendar::RefreshTexts()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (!rkRegistry.HasLocalisationHandler())
    {
        FetchTexts();
        return;
    }
    CGUILocalisationHandler& rkLocalisation = rkRegistry.GetLocalisationHandler();
    // Removed first, so the calendar is not added twice and stays removed when no slot uses an ID.
    rkLocalisation.RemoveObserver(this);
    if (FetchTexts())
    {
        rkLocalisation.AddObserver(this);
    }
}

void CGUICalendar::OnNotification()
{
    // Color properties and the localisation handler both notify through here, so colors and texts
    // are both refreshed.
    CGUIColorPropertyObserver::OnNotification();
    RefreshTexts();
}

void CGUICalendar::SetWidth(const Qe_Value& vWidth)
{
    // Cell sizes derived from the control's size follow the new width.
    CGUIObject::SetWidth(vWidth);
    UpdateValues();
}

void CGUICalendar::SetHeight(const Qe_Value& vHeight)
{
    CGUIObject::SetHeight(vHeight);
    UpdateValues();
}

Qe_Bool CGUICalendar::DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    // The start point feeds the swipe test in DoDragEnd; the press is claimed only with touch
    // control.
    m_vDragStartX = vAbsX;
    m_vDragStartY = vAbsY;
    return m_bTouchControl;
}

Qe_Bool CGUICalendar::DoDrag(const Qe_Value&, const Qe_Value&, const Qe_Value&, const Qe_Value&)
{
    return m_bTouchControl;
}

Qe_Bool CGUICalendar::DoDragEnd(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    if (!m_bTouchControl)
    {
        return false;
    }
    const Qe_Value vDX = std::fabs(vAbsX - m_vDragStartX);
    const Qe_Value vDY = std::fabs(vAbsY - m_vDragStartY);
    const Qe_Value vThreshold =
        static_cast<Qe_Value>(CGUIComponentManager::GetInstance().GetEventHandler().GetDragThreshold());
    // A move shorter than the drag threshold on both axes is consumed without a change.
    if (vDX < vThreshold && vDY < vThreshold)
    {
        return true;
    }
    // The longer axis decides: up is next month, down previous month, left next year, right
    // previous year, and equal distances count as horizontal. Worked: from (100, 100) to (110, 40)
    // gives dx 10 and dy 60 upwards, so NextMonth.
    if (vDY > vDX)
    {
        if (vAbsY < m_vDragStartY)
        {
            NextMonth();
        }
        else
        {
            PreviousMonth();
        }
    }
    else if (vAbsX < m_vDragStartX)
    {
        NextYear();
    }
    else
    {
        PreviousYear();
    }
    return true;
}

Qe_Bool CGUICalendar::DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    // The point is made relative to the control and moved below the headline and weekday rows.
    Qe_Value vY = vAbsY - GetCurrentAbsYPos();
    if (m_bShowHeadLine)
    {
        vY -= m_vHeadlineHeight;
    }
    if (m_bShowWeekDays)
    {
        vY -= m_vHeadlineHeight;
    }
    Qe_UByte ubColumn = 0;
    Qe_UByte ubRow = 0;
    if (!GridIndex(vAbsX - GetCurrentAbsXPos(), m_vAdvanceX, ubColumn) || !GridIndex(vY, m_vAdvanceY, ubRow))
    {
        return false;
    }
    // Worked: cells 40 × 40, start cell 6 and rows of 30 and 30: a click 50 right and 100 down
    // gives column 1, row (100 − 60) / 40 = 1, cell 8, day 8 − 6 + 1 = 3. Cells before the start
    // cell or after the last day are refused.
    const Qe_UByte ubCell = static_cast<Qe_UByte>(ubRow * 7 + ubColumn);
    if (ubCell + 1 <= m_ubStartCell || ubCell + 1 > m_ubStartCell + m_ubNumberOfDays)
    {
        return false;
    }
    m_ubDay = static_cast<Qe_UByte>(ubCell - m_ubStartCell + 1);
    UpdateValues();
    InvalidateArea();
    return true;
}

void CGUICalendar::PrintDayCentered(const Qe_String& kText, const Qe_Value& vX, const Qe_Value& vY,
                                    const Qe_Value& vWidth, const Qe_Value& vHeight)
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    Qe_Value vTextWidth = 0.0f;
    Qe_Value vTextHeight = 0.0f;
    // Measures the text in the current font to center it in the cell.
    rkGfx.RequiredSpace(&kText, vTextWidth, vTextHeight);
    rkGfx.Text(vX + (vWidth - vTextWidth) * 0.5f, vY + (vHeight - vTextHeight) * 0.5f, &kText);
}

Qe_Bool CGUICalendar::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const Qe_Value vX0 = GetAbsXPos();
    const Qe_Value vY0 = GetAbsYPos();
    Qe_Value vCornerX = vX0;
    Qe_Value vCornerY = vY0;
    // The background nine-patch covers the whole control.
    rkGfx.BlitImgNinePatch(m_eBackgroundImageID, GetAbsRect(), m_kBackground, 255);

    Qe_Value vWidth = 0.0f;
    Qe_Value vHeight = 0.0f;
    if (m_bShowHeadLine)
    {
        rkGfx.SetFont(m_eHeadlineFontID);
        rkGfx.SetForegroundColor(GetColorValue(INDEX_HEADLINECOLOR));
        const Qe_String kHeadline =
            (m_ubMonth >= 1 && m_ubMonth <= 12 ? m_kTextMonths[m_ubMonth - 1] : Qe_String()) + " " +
            Qe_String(m_uiYear);
        rkGfx.RequiredSpace(&kHeadline, vWidth, vHeight);
        rkGfx.Text(vX0 + (GetWidth() - vWidth) * 0.5f, vCornerY + (m_vHeadlineHeight - vHeight) * 0.5f, &kHeadline);
        vCornerY += m_vHeadlineHeight;
    }
    if (m_bShowWeekDays)
    {
        rkGfx.SetFont(m_eHeadlineFontID);
        rkGfx.SetForegroundColor(GetColorValue(INDEX_HEADLINECOLOR));
        for (Qe_UInt i = 0; i < 7; ++i)
        {
            // The weekday row starts at the first day of the week: with 1, column 0 shows the
            // second day name.
            const Qe_String& rkName = m_kTextDays[(m_ubFirstDayOfWeek + i) % 7];
            rkGfx.RequiredSpace(&rkName, vWidth, vHeight);
            rkGfx.Text(vCornerX + m_vAdvanceX * static_cast<Qe_Value>(i) + (m_vAdvanceX - vWidth) * 0.5f,
                       vCornerY + (m_vHeadlineHeight - vHeight) * 0.5f, &rkName);
        }
        vCornerY += m_vHeadlineHeight;
    }

    // Equals m_ubStartCell, the empty cells before day 1. Worked: 3 leading cells after a 31-day
    // month show 29, 30 and 31.
    const Qe_UInt uiLead = (m_ubFirstWeekDayOfMonth + 7u - m_ubFirstDayOfWeek) % 7u;
    if (m_bFillEmptySpaces && uiLead != 0)
    {
        rkGfx.SetFont(m_eInactiveFontID);
        rkGfx.SetForegroundColor(GetColorValue(INDEX_INACTIVECOLOR));
        // January takes its leading days from December of the year before.
        const Qe_UByte ubPrevious =
            m_ubMonth <= 1 ? CalculateNumberOfDays(12, m_uiYear - 1) : CalculateNumberOfDays(m_ubMonth - 1, m_uiYear);
        for (Qe_UInt i = 0; i < uiLead; ++i)
        {
            PrintDayCentered(Qe_String(static_cast<Qe_Int>(ubPrevious - uiLead + 1 + i)), vCornerX, vCornerY,
                             m_vAdvanceX, m_vAdvanceY);
            vCornerX += m_vAdvanceX;
        }
    }
    // The month starts after the leading cells whether or not they were drawn.
    vCornerX = vX0 + static_cast<Qe_Value>(uiLead) * m_vAdvanceX;

    rkGfx.SetFont(m_eFontID);
    rkGfx.SetForegroundColor(GetColorValue(INDEX_ACTIVECOLOR));
    Qe_UInt uiWeekday = m_ubFirstWeekDayOfMonth;
    // Moves to the next cell, wrapping to a new row when the next weekday is the first day of the
    // week.
    const auto Advance = [&]() {
        ++uiWeekday;
        if (uiWeekday % 7u == m_ubFirstDayOfWeek)
        {
            vCornerX = vX0;
            vCornerY += m_vAdvanceY;
        }
        else
        {
            vCornerX += m_vAdvanceX;
        }
    };
    for (Qe_UInt uiDay = 1; uiDay <= m_ubNumberOfDays; ++uiDay)
    {
        if (uiDay == m_ubDay)
        {
            // The marker is drawn behind the selected day's number.
            rkGfx.BlitImgNinePatch(m_eMarkerImageID,
                                   CGUIRect(vCornerX, vCornerY, vCornerX + m_vAdvanceX, vCornerY + m_vAdvanceY),
                                   m_kMarker, 255);
        }
        PrintDayCentered(Qe_String(static_cast<Qe_Int>(uiDay)), vCornerX, vCornerY, m_vAdvanceX, m_vAdvanceY);
        Advance();
    }

    if (m_bFillEmptySpaces)
    {
        rkGfx.SetFont(m_eInactiveFontID);
        rkGfx.SetForegroundColor(GetColorValue(INDEX_INACTIVECOLOR));
        // Fills the rest of the last row with the next month's first days; when the month ends at
        // a row's end the remainder is 0 and a whole row of seven is drawn.
        const Qe_UInt uiTrailing = 7u - ((uiWeekday + 7u - m_ubFirstDayOfWeek) % 7u);
        for (Qe_UInt uiDay = 1; uiDay <= uiTrailing; ++uiDay)
        {
            PrintDayCentered(Qe_String(static_cast<Qe_Int>(uiDay)), vCornerX, vCornerY, m_vAdvanceX, m_vAdvanceY);
            Advance();
        }
    }
    return true;
}

void CGUICalendar::ReadTexts()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasLocalisationHandler())
    {
        // Unsubscribed first, so a stream without ID slots leaves the calendar off the handler's
        // list.
        rkRegistry.GetLocalisationHandler().RemoveObserver(this);
    }
    const auto ReadGroup = [&](const Qe_Char* pcOpen, const Qe_Char* pcClose, TextResource_t* peIDs,
                               Qe_String* pkNames, Qe_UInt uiCount) {
        rkReader.DeleteCommentTag(pcOpen);
        for (Qe_UInt i = 0; i < uiCount; ++i)
        {
            // Each slot holds a text ID, followed by the literal text when the ID is
            // TEXT_START_TAG; WriteTexts writes the same order.
            peIDs[i] = rkReader.ReadTextID("TextID");
            if (peIDs[i] == TEXT_START_TAG)
            {
                pkNames[i] = rkReader.ReadString("Text");
            }
        }
        rkReader.DeleteCommentTag(pcClose);
    };
    ReadGroup("MonthTexts", "/MonthTexts", m_eTextMonths, m_kTextMonths, 12);
    ReadGroup("DayTexts", "/DayTexts", m_eTextDays, m_kTextDays, 7);
    // Subscribed again when a slot uses an ID and a handler exists.
    if (FetchTexts() && rkRegistry.HasLocalisationHandler())
    {
        rkRegistry.GetLocalisationHandler().AddObserver(this);
    }
}

void CGUICalendar::WriteTexts()
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    const auto WriteGroup = [&](const Qe_Char* pcOpen, const Qe_Char* pcClose, const TextResource_t* peIDs,
                                const Qe_String* pkNames, Qe_UInt uiCount) {
        rkWriter.WriteCommentTag(pcOpen);
        for (Qe_UInt i = 0; i < uiCount; ++i)
        {
            rkWriter.WriteTextID(peIDs[i], "TextID");
            if (peIDs[i] == TEXT_START_TAG)
            {
                rkWriter.WriteString(pkNames[i], "Text");
            }
        }
        rkWriter.WriteCommentTag(pcClose);
    };
    WriteGroup("MonthTexts", "/MonthTexts", m_eTextMonths, m_kTextMonths, 12);
    WriteGroup("DayTexts", "/DayTexts", m_eTextDays, m_kTextDays, 7);
}

void CGUICalendar::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    // A stream that breaks off leaves no ID that is not also requested, so nothing is freed twice.
    DeInit();
    const Qe_UInt uiVersion = ReadStreamingHeader(CALENDAR_CLASS_VERSION, CALENDAR_MIN_CLASS_VERSION);
    CGUIObject::ReadFromStream();
    rkReader.DeleteCommentTag("GUICalendar");
    m_ubDay = rkReader.ReadUByte("Day");
    m_ubMonth = rkReader.ReadUByte("Month");
    m_uiYear = rkReader.ReadUInt("Year");
    // An out-of-range day, month or year is brought into range before use: day 31 with month 4
    // ends as 30.
    if (m_ubDay < 1 || m_ubDay > 31)
    {
        m_ubDay = 1;
    }
    if (m_ubMonth < 1 || m_ubMonth > 12)
    {
        m_ubMonth = 1;
    }
    if (m_uiYear > MAX_YEAR)
    {
        m_uiYear = MAX_YEAR;
    }
    if (m_ubDay > CalculateNumberOfDays(m_ubMonth, m_uiYear))
    {
        m_ubDay = CalculateNumberOfDays(m_ubMonth, m_uiYear);
    }
    m_vDayWidth = rkReader.ReadFloat("DayWidth");
    m_vDayHeight = rkReader.ReadFloat("DayHeight");
    m_bShowHeadLine = rkReader.ReadBool("ShowHeadLine");
    m_vHeadlineHeight = rkReader.ReadFloat("HeadlineHeight");
    m_eHeadlineFontID = rkReader.ReadFontID("HeadLineFont");
    // Fonts are requested as soon as they are read.
    rkResources.RequestFontResource(m_eHeadlineFontID);
    const auto ReadColorSlot = [&](Qe_UInt uiIndex, const Qe_Char* pcTag) {
        // Version 1 stored colors as hex, later versions in the color format.
        if (uiVersion == 1)
        {
            SetColorProperty(uiIndex, rkReader.ReadHex(pcTag));
        }
        else
        {
            SetColorProperty(uiIndex, rkReader.ReadColor(pcTag));
        }
    };
    ReadColorSlot(INDEX_HEADLINECOLOR, "HeadLineColor");
    // Image IDs stay in locals until the end of the group, so the members keep the dummy IDs set
    // by DeInit while reading.
    const ImageResource_t eBackground = rkReader.ReadImageID("BackgroundImage");
    m_kBackground.ReadFromStream();
    const ImageResource_t eMarker = rkReader.ReadImageID("MarkerImage");
    m_kMarker.ReadFromStream();
    m_eFontID = rkReader.ReadFontID("Font");
    rkResources.RequestFontResource(m_eFontID);
    ReadColorSlot(INDEX_ACTIVECOLOR, "FontColor");
    m_eInactiveFontID = rkReader.ReadFontID("InactiveFont");
    rkResources.RequestFontResource(m_eInactiveFontID);
    ReadColorSlot(INDEX_INACTIVECOLOR, "InactiveColor");
    // Streams before version 3 keep the current weekday-row setting, and before version 4 the
    // current texts.
    if (uiVersion >= 3)
    {
        m_bShowWeekDays = rkReader.ReadBool("ShowWeekDays");
    }
    m_ubFirstDayOfWeek = rkReader.ReadUByte("FirstDayOfWeek");
    m_bFillEmptySpaces = rkReader.ReadBool("FillEmptySpaces");
    m_bTouchControl = rkReader.ReadBool("TouchControl");
    if (uiVersion >= 4)
    {
        ReadTexts();
    }
    rkReader.DeleteCommentTag("/GUICalendar");
    m_eBackgroundImageID = eBackground;
    m_eMarkerImageID = eMarker;
    rkResources.RequestImageResource(m_eBackgroundImageID);
    rkResources.RequestImageResource(m_eMarkerImageID);
    // Recomputes the derived values from the read fields and reports the date to observers.
    UpdateValues();
}

void CGUICalendar::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Writes the newest layout, including the weekday row and texts; the order must match
    // ReadFromStream.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_CALENDAR, CALENDAR_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommentTag("GUICalendar");
    rkWriter.WriteUByte(m_ubDay, "Day");
    rkWriter.WriteUByte(m_ubMonth, "Month");
    rkWriter.WriteUInt(m_uiYear, "Year");
    rkWriter.WriteFloat(m_vDayWidth, "DayWidth");
    rkWriter.WriteFloat(m_vDayHeight, "DayHeight");
    rkWriter.WriteBool(m_bShowHeadLine, "ShowHeadLine");
    rkWriter.WriteFloat(m_vHeadlineHeight, "HeadlineHeight");
    rkWriter.WriteFontID(m_eHeadlineFontID, "HeadLineFont");
    rkWriter.WriteColor(GetColorProperty(INDEX_HEADLINECOLOR), "HeadLineColor");
    rkWriter.WriteImageID(m_eBackgroundImageID, "BackgroundImage");
    m_kBackground.WriteToStream();
    rkWriter.WriteImageID(m_eMarkerImageID, "MarkerImage");
    m_kMarker.WriteToStream();
    rkWriter.WriteFontID(m_eFontID, "Font");
    rkWriter.WriteColor(GetColorProperty(INDEX_ACTIVECOLOR), "FontColor");
    rkWriter.WriteFontID(m_eInactiveFontID, "InactiveFont");
    rkWriter.WriteColor(GetColorProperty(INDEX_INACTIVECOLOR), "InactiveColor");
    rkWriter.WriteBool(m_bShowWeekDays, "ShowWeekDays");
    rkWriter.WriteUByte(m_ubFirstDayOfWeek, "FirstDayOfWeek");
    rkWriter.WriteBool(m_bFillEmptySpaces, "FillEmptySpaces");
    rkWriter.WriteBool(m_bTouchControl, "TouchControl");
    WriteTexts();
    rkWriter.WriteCommentTag("/GUICalendar");
    WriteStreamingFooter(bWriteClassID);
}

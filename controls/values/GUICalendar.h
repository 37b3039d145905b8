// One month of the Gregorian calendar: a headline with the month name and the year, a row of weekday
// names and a grid of day numbers, optionally padded with the neighbouring months' days in an inactive
// font. A nine-patch marker shows the selected day; a click selects a day, and with touch control a
// vertical swipe changes the month and a horizontal one the year. The selected date goes to the data
// pool as "year-mm-dd" text. Month and weekday names are fixed strings or text IDs that follow
// language changes. It holds one request on each of its two images and three fonts.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUICALENDAR_H
#define GUICALENDAR_H

#include "core/GUIColorPropertyObserver.h"
#include "core/GUIObject.h"
#include "core/GUIRect.h"
#include "core/GUIResourceIDs.h"
#include "base/Qe_String.h"

class CGUICalendar : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    static constexpr Qe_UInt INDEX_HEADLINECOLOR = 0;
    static constexpr Qe_UInt INDEX_ACTIVECOLOR = 1;
    static constexpr Qe_UInt INDEX_INACTIVECOLOR = 2;
    static constexpr Qe_UInt CALENDAR_CLASS_VERSION = 4;
    static constexpr Qe_UInt CALENDAR_MIN_CLASS_VERSION = 1;
    static constexpr Qe_UInt MAX_YEAR = 3000;

    // The default names: English months, one-letter weekdays from Sunday.
    static const Qe_Char* const kMonths[12];
    static const Qe_Char* const kDays[7];

    CGUICalendar();
    CGUICalendar(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                 const Qe_Value& vHeight, const ObjectHandle_t& eID = NO_HANDLE);
    CGUICalendar(const CGUICalendar&) = delete;
    CGUICalendar& operator=(const CGUICalendar&) = delete;
    ~CGUICalendar() override;

    static Qe_Bool IsLeapYear(const Qe_UInt& uiYear);
    // The month's length; 0 for a month outside 1 to 12.
    static Qe_UByte CalculateNumberOfDays(const Qe_UByte& ubMonth, const Qe_UInt& uiYear);
    // 0 = Sunday ... 6 = Saturday.
    static Qe_UByte CalcWeekdayFromDate(const Qe_UByte& ubDay, const Qe_UByte& ubMonth, const Qe_UInt& uiYear);
    static Qe_Bool IsValidInput(const Qe_UByte& ubDay, const Qe_UByte& ubMonth, const Qe_UInt& uiYear);

    // Taken only when valid.
    void SetDate(const Qe_UByte& ubDay, const Qe_UByte& ubMonth, const Qe_UInt& uiYear);
    void GetDate(Qe_UByte& rubDay, Qe_UByte& rubMonth, Qe_UInt& ruiYear) const;
    void PreviousMonth();
    void NextMonth();
    void PreviousYear();
    void NextYear();

    void SetDaySize(const Qe_Value& vWidth, const Qe_Value& vHeight);
    void GetDaySize(Qe_Value& rvWidth, Qe_Value& rvHeight) const;
    void SetHeadlineHeight(const Qe_Value& vHeight);
    Qe_Value GetHeadlineHeight() const { return m_vHeadlineHeight; }
    void SetShowHeadLine(const Qe_Bool& bShow);
    Qe_Bool GetShowHeadLine() const { return m_bShowHeadLine; }
    void SetShowWeekDays(const Qe_Bool& bShow);
    Qe_Bool GetShowWeekDays() const { return m_bShowWeekDays; }
    void SetFirstDayOfWeek(const Qe_UByte& ubDay);
    Qe_UByte GetFirstDayOfWeek() const { return m_ubFirstDayOfWeek; }
    void SetFillEmptySpaces(const Qe_Bool& bFill);
    Qe_Bool GetFillEmptySpaces() const { return m_bFillEmptySpaces; }
    void SetTouchControl(const Qe_Bool& bTouch) { m_bTouchControl = bTouch; }
    Qe_Bool GetTouchControl() const { return m_bTouchControl; }

    void SetImages(const ImageResource_t& eBackground, const ImageResource_t& eMarker);
    void GetImages(ImageResource_t& reBackground, ImageResource_t& reMarker) const;
    CGUINinePatch& GetBackgroundNinePatch() { return m_kBackground; }
    CGUINinePatch& GetMarkerNinePatch() { return m_kMarker; }
    void SetHeadlineFont(const FontResource_t& eFont);
    void SetFont(const FontResource_t& eFont);
    void SetInactiveFont(const FontResource_t& eFont);
    FontResource_t GetHeadlineFont() const { return m_eHeadlineFontID; }
    FontResource_t GetFont() const { return m_eFontID; }
    FontResource_t GetInactiveFont() const { return m_eInactiveFontID; }
    void SetHeadlineColor(const Qe_UInt& uiColor);
    void SetHeadlineColor(const GlobalProperty_t& eProperty);
    void SetFontColor(const Qe_UInt& uiColor);
    void SetFontColor(const GlobalProperty_t& eProperty);
    void SetInactiveFontColor(const Qe_UInt& uiColor);
    void SetInactiveFontColor(const GlobalProperty_t& eProperty);
    Qe_UInt GetHeadlineColor() const { return GetColorValue(INDEX_HEADLINECOLOR); }
    Qe_UInt GetFontColor() const { return GetColorValue(INDEX_ACTIVECOLOR); }
    Qe_UInt GetInactiveFontColor() const { return GetColorValue(INDEX_INACTIVECOLOR); }

    // A text ID follows language changes; a string is fixed. Indices beyond the range are ignored.
    void SetMonthText(const Qe_UInt& uiIndex, const TextResource_t& eTextID);
    void SetMonthText(const Qe_UInt& uiIndex, const Qe_String& kText);
    void SetDayText(const Qe_UInt& uiIndex, const TextResource_t& eTextID);
    void SetDayText(const Qe_UInt& uiIndex, const Qe_String& kText);
    // The name in use; empty beyond the range.
    Qe_String GetMonthText(const Qe_UInt& uiIndex) const;
    Qe_String GetDayText(const Qe_UInt& uiIndex) const;
    void RefreshTexts();

    // Frees the image and font requests; the IDs become the dummy ones.
    void DeInit();
    void UpdateValues();
    Qe_UByte GetStartCell() const { return m_ubStartCell; }
    Qe_UByte GetNumberOfDays() const { return m_ubNumberOfDays; }
    Qe_UByte GetFirstWeekDayOfMonth() const { return m_ubFirstWeekDayOfMonth; }

    // A colour property or the language changed.
    using CGUIColorPropertyObserver::OnNotification;
    void OnNotification() override;

    Qe_Bool DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                   const Qe_Value& vAbsY) override;
    Qe_Bool DoDragEnd(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    void SetWidth(const Qe_Value& vWidth) override;
    void SetHeight(const Qe_Value& vHeight) override;
    Qe_Bool IsHighlightable() const override { return false; }
    Qe_Bool DoDraw() override;

    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    void Init();
    void PrintDayCentered(const Qe_String& kText, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                          const Qe_Value& vHeight);
    void ReadTexts();
    void WriteTexts();
    // Fetches the localised names of every text ID; true when any was used.
    Qe_Bool FetchTexts();
    void ChangeFont(FontResource_t& reFont, const FontResource_t& eFont);

    Qe_UByte m_ubDay;
    Qe_UByte m_ubMonth;
    Qe_UInt m_uiYear;
    Qe_Value m_vDayWidth;
    Qe_Value m_vDayHeight;
    Qe_Bool m_bShowHeadLine;
    Qe_Value m_vHeadlineHeight;
    FontResource_t m_eHeadlineFontID;
    ImageResource_t m_eBackgroundImageID;
    CGUINinePatch m_kBackground;
    ImageResource_t m_eMarkerImageID;
    CGUINinePatch m_kMarker;
    FontResource_t m_eFontID;
    FontResource_t m_eInactiveFontID;
    Qe_Bool m_bShowWeekDays;
    Qe_UByte m_ubFirstDayOfWeek;
    Qe_Bool m_bFillEmptySpaces;
    Qe_Bool m_bTouchControl;
    TextResource_t m_eTextMonths[12];
    Qe_String m_kTextMonths[12];
    TextResource_t m_eTextDays[7];
    Qe_String m_kTextDays[7];
    Qe_UByte m_ubFirstWeekDayOfMonth;
    Qe_UByte m_ubNumberOfDays;
    Qe_Value m_vAdvanceX;
    Qe_Value m_vAdvanceY;
    Qe_Value m_vDragStartX;
    Qe_Value m_vDragStartY;
    Qe_Value m_vYOffset;
    Qe_UByte m_ubStartCell;
};

#endif // GUICALENDAR_H

// An analogue clock: an optional background image and three needles for hours, minutes and seconds,
// each an image turned about its own centre or a line from the object's centre (optionally with a
// shadow line). With auto start it runs from a one-second timer; its value is the time of day in
// seconds, and it publishes the time as "hh:mm:ss" text to its data-pool binding. Needle angles are
// degrees clockwise from 12 o'clock. It holds one request on each of its four images.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUICLOCK_H
#define GUICLOCK_H

#include "core/GUIColorPropertyObserver.h"
#include "core/GUIObject.h"
#include "core/GUIResourceIDs.h"

class CGUIClock : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    static constexpr Qe_UInt INDEX_COLOR_HOUR = 0;
    static constexpr Qe_UInt INDEX_COLOR_MINUTE = 1;
    static constexpr Qe_UInt INDEX_COLOR_SECOND = 2;
    static constexpr Qe_UInt INDEX_COLOR_SHADOW = 3;
    static constexpr Qe_UInt CLOCK_CLASS_VERSION = 2;
    static constexpr Qe_UInt CLOCK_MIN_CLASS_VERSION = 1;
    // Milliseconds between two steps of a running clock.
    static constexpr Qe_UInt TICK_INTERVAL = 1000;

    CGUIClock();
    CGUIClock(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
              const Qe_Value& vHeight, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIClock(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
              const Qe_Value& vHeight, const Qe_UByte& ubHours, const Qe_UByte& ubMinutes, const Qe_UByte& ubSeconds,
              const ObjectHandle_t& eID = NO_HANDLE);
    CGUIClock(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
              const Qe_Value& vHeight, const Qe_UByte& ubHours, const Qe_UByte& ubMinutes, const Qe_UByte& ubSeconds,
              const Qe_UInt& uiHourColor, const Qe_UInt& uiMinuteColor, const Qe_UInt& uiSecondColor,
              const ObjectHandle_t& eID = NO_HANDLE);
    CGUIClock(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
              const Qe_Value& vHeight, const Qe_UByte& ubHours, const Qe_UByte& ubMinutes, const Qe_UByte& ubSeconds,
              const Qe_UInt& uiHourColor, const Qe_UInt& uiMinuteColor, const Qe_UInt& uiSecondColor,
              const Qe_Value& vHourLength, const Qe_Value& vMinuteLength, const Qe_Value& vSecondLength,
              const ObjectHandle_t& eID = NO_HANDLE);
    CGUIClock(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
              const Qe_Value& vHeight, const Qe_UByte& ubHours, const Qe_UByte& ubMinutes, const Qe_UByte& ubSeconds,
              const Qe_UInt& uiHourColor, const Qe_UInt& uiMinuteColor, const Qe_UInt& uiSecondColor,
              const Qe_Value& vHourLength, const Qe_Value& vMinuteLength, const Qe_Value& vSecondLength,
              const Qe_Value& vHourWidth, const Qe_Value& vMinuteWidth, const Qe_Value& vSecondWidth,
              const ObjectHandle_t& eID = NO_HANDLE);
    CGUIClock(const CGUIClock&) = delete;
    CGUIClock& operator=(const CGUIClock&) = delete;
    ~CGUIClock() override;

    // Requests each new image before freeing the old one; nothing is invalidated.
    void SetImages(const ImageResource_t& eBackground, const ImageResource_t& eHour, const ImageResource_t& eMinute,
                   const ImageResource_t& eSecond);
    void GetImages(ImageResource_t& reBackground, ImageResource_t& reHour, ImageResource_t& reMinute,
                   ImageResource_t& reSecond) const;
    // Line needles without background.
    void SetStandardImages();
    // Frees the four image requests (the IDs become DUMMY_IMAGE) and leaves the timer.
    void DeInit();

    // Each wraps its number (hours modulo 24, minutes and seconds modulo 60).
    void SetHour(const Qe_UInt& uiHour);
    void SetMinute(const Qe_UInt& uiMinute);
    void SetSecond(const Qe_UInt& uiSecond);
    void SetTime(const Qe_UInt& uiHour, const Qe_UInt& uiMinute, const Qe_UInt& uiSecond);
    // The time of day from seconds, modulo one day.
    void SetTimeInSeconds(const Qe_UInt& uiSeconds);
    Qe_UInt GetTimeInSeconds() const;
    void GetTime(Qe_UByte& rubHour, Qe_UByte& rubMinute, Qe_UByte& rubSecond) const;
    Qe_UByte GetHour() const { return m_ubHour; }
    Qe_UByte GetMinute() const { return m_ubMinute; }
    Qe_UByte GetSecond() const { return m_ubSecond; }
    Qe_Value GetHourAngle() const;
    Qe_Value GetMinuteAngle() const;
    Qe_Value GetSecondAngle() const;
    void RecalculateAngles();

    void SetHourNeedleLength(const Qe_Value& vLength);
    void SetMinuteNeedleLength(const Qe_Value& vLength);
    void SetSecondNeedleLength(const Qe_Value& vLength);
    void SetHourNeedleWidth(const Qe_Value& vWidth);
    void SetMinuteNeedleWidth(const Qe_Value& vWidth);
    void SetSecondNeedleWidth(const Qe_Value& vWidth);
    Qe_Value GetHourNeedleLength() const { return m_vHourNeedleLength; }
    Qe_Value GetMinuteNeedleLength() const { return m_vMinuteNeedleLength; }
    Qe_Value GetSecondNeedleLength() const { return m_vSecondNeedleLength; }
    Qe_Value GetHourNeedleWidth() const { return m_vHourNeedleWidth; }
    Qe_Value GetMinuteNeedleWidth() const { return m_vMinuteNeedleWidth; }
    Qe_Value GetSecondNeedleWidth() const { return m_vSecondNeedleWidth; }
    void ShowShadows(const Qe_Bool& bShow);
    Qe_Bool GetShowShadows() const { return m_bShowShadows; }
    void ShowSecondHandle(const Qe_Bool& bShow);
    Qe_Bool GetShowSecondHandle() const { return m_bShowSecondHandle; }

    void SetHourNeedleColor(const Qe_UInt& uiColor) { SetColorProperty(INDEX_COLOR_HOUR, uiColor); }
    void SetHourNeedleColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_COLOR_HOUR, eProperty); }
    void SetMinuteNeedleColor(const Qe_UInt& uiColor) { SetColorProperty(INDEX_COLOR_MINUTE, uiColor); }
    void SetMinuteNeedleColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_COLOR_MINUTE, eProperty); }
    void SetSecondNeedleColor(const Qe_UInt& uiColor) { SetColorProperty(INDEX_COLOR_SECOND, uiColor); }
    void SetSecondNeedleColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_COLOR_SECOND, eProperty); }
    void SetShadowColor(const Qe_UInt& uiColor) { SetColorProperty(INDEX_COLOR_SHADOW, uiColor); }
    void SetShadowColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_COLOR_SHADOW, eProperty); }
    Qe_UInt GetHourNeedleColor() const { return GetColorValue(INDEX_COLOR_HOUR); }
    Qe_UInt GetMinuteNeedleColor() const { return GetColorValue(INDEX_COLOR_MINUTE); }
    Qe_UInt GetSecondNeedleColor() const { return GetColorValue(INDEX_COLOR_SECOND); }
    Qe_UInt GetShadowColor() const { return GetColorValue(INDEX_COLOR_SHADOW); }

    // Leaves the timer, then joins it at one second when the flag is set.
    void SetAutoStart(const Qe_Bool& bAutoStart);
    Qe_Bool GetAutoStart() const { return m_bAutoStart; }

    // The time of day in seconds (a float is truncated); publishes the time text. Always true.
    using CGUIObject::SetValue;
    Qe_Bool SetValue(const CGUIValue& kValue) override;
    // Adds the elapsed seconds and takes the whole seconds of the sum.
    void DoAnimate(const Qe_Value& vTimes) override;
    Qe_Bool IsHighlightable() const override { return false; }
    Qe_Bool DoDraw() override;

    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    void Init(const Qe_UByte& ubHours, const Qe_UByte& ubMinutes, const Qe_UByte& ubSeconds,
              const Qe_UInt& uiHourColor, const Qe_UInt& uiMinuteColor, const Qe_UInt& uiSecondColor,
              const Qe_Value& vHourLength, const Qe_Value& vMinuteLength, const Qe_Value& vSecondLength,
              const Qe_Value& vHourWidth, const Qe_Value& vMinuteWidth, const Qe_Value& vSecondWidth);
    void DrawNeedle(const Qe_Value& vAngle, const Qe_Value& vWidth, const Qe_Value& vLength, const Qe_UInt& uiColor,
                    const Qe_UInt& uiShadowColor, const ImageResource_t& eImage);
    void CalculateEndpoint(const Qe_Value& vAngle, const Qe_Value& vLength);
    void ReadColorSlot(const Qe_UInt& uiVersion, const Qe_UInt& uiIndex, const Qe_Char* pcTag);

    ImageResource_t m_eImageBackground;
    ImageResource_t m_eImageHourHandle;
    ImageResource_t m_eImageMinuteHandle;
    ImageResource_t m_eImageSecondHandle;
    Qe_UByte m_ubHour;
    Qe_UByte m_ubMinute;
    Qe_UByte m_ubSecond;
    Qe_UByte m_ubStartHours;
    Qe_UByte m_ubStartMinutes;
    Qe_UByte m_ubStartSeconds;
    Qe_Value m_vHourAngle;
    Qe_Value m_vMinuteAngle;
    Qe_Value m_vSecondAngle;
    Qe_Value m_vExactSeconds;
    Qe_Value m_vEndX;
    Qe_Value m_vEndY;
    Qe_Bool m_bShowShadows;
    Qe_Value m_vHourNeedleLength;
    Qe_Value m_vMinuteNeedleLength;
    Qe_Value m_vSecondNeedleLength;
    Qe_Value m_vHourNeedleWidth;
    Qe_Value m_vMinuteNeedleWidth;
    Qe_Value m_vSecondNeedleWidth;
    Qe_Bool m_bShowSecondHandle;
    Qe_Bool m_bAutoStart;
};

#endif // GUICLOCK_H

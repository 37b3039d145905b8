/*
 * Draws an analogue clock with hour, minute and optional second needles, either as images rotated
 * about the control's centre or as coloured lines, and can advance itself on a timer tick. The
 * time lives in three byte fields kept in range by modulo, and every setter leads into them.
 * SetValue takes an "h:m:s" text or a second count and reports the time to value observers as
 * "HH:MM:SS". While auto-start is on, the timer calls DoAnimate, which feeds a running seconds
 * count through SetValue. Angles are recomputed from the time on each draw, and the stream keeps
 * the start time rather than the running time.
 */
#include "controls/values/GUIClock.h"

#include "core/GUIComponentManager.h"
#include "streaming/GUIFactory.h"
#include "streaming/GUIProperties.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"
#include "core/GfxWrap.h"

#include <cmath>

namespace
{
// Factor from degrees to radians for std::cos and std::sin in CalculateEndpoint.
const Qe_Value cvDegToRad = 0.017453292f;
// Default colour for all three needles when a constructor is given none.
const Qe_UInt cuiDefaultNeedleColor = 0xFFFF0000;
const Qe_UInt cuiDefaultShadowColor = 0xFF000000;
// Times of day wrap at this count, so valid second counts are 0 to 86399.
const Qe_UInt cuiSecondsPerDay = 86400;

// Two digits at least: a "0" before numbers up to 9.
Qe_String TwoDigits(const Qe_UByte& ubNumber)
{
    const Qe_String kNumber(static_cast<Qe_Int>(ubNumber));
    // 7 gives "07" and 12 gives "12"; a number of 100 or more keeps all its digits.
    return ubNumber <= 9 ? Qe_String("0") + kNumber : kNumber;
}
// "h:m:s" with three decimal fields: the seconds of that time of day.
Qe_Bool ParseTimeText(const Qe_String& kText, Qe_UInt& ruiSeconds)
{
    // Fields start at zero, and the seconds are written only on success, so the caller's value is
    // untouched when the text is rejected.
    Qe_UInt auiFields[3] = {0, 0, 0};
    Qe_UInt uiStart = 0;
    for (int i = 0; i < 3; ++i)
    {
        // Each pass takes the text from uiStart up to the next colon; an empty field or one that
        // is not an unsigned number rejects the whole text.
        const Qe_String kField = kText.SubString(uiStart, 0, ':');
        if (kField.IsEmpty() || !kField.ToUInt(auiFields[i]))
        {
            return false;
        }
        // Skips the field and its colon. For "1:2:3" (length 5), uiStart goes 2, 4, 6; only after
        // the third field does it pass the length, which the check below requires. "1:2" and
        // "1:2:3:" both fail it.
        uiStart += kField.GetLength() + 1;
        // A colon after each field but the last, and nothing after the last.
        if ((i == 2) != (uiStart > kText.GetLength()))
        {
            return false;
        }
    }
    // Fields have no upper limit, so the sum is formed in 64 bits to avoid wrapping before the
    // modulo; "25:00:00" gives 90000, which becomes 3600, i.e. 01:00:00.
    const Qe_UInt64 uiSeconds = static_cast<Qe_UInt64>(auiFields[0]) * 3600u + static_cast<Qe_UInt64>(auiFields[1]) * 60u +
                                auiFields[2];
    ruiSeconds = static_cast<Qe_UInt>(uiSeconds % cuiSecondsPerDay);
    return true;
}
} // namespace

// Every constructor goes through Init with the same needle defaults (lengths 50, 140 and 140;
// widths 6, 3 and 1) unless the caller gives its own.
CGUIClock::CGUIClock() : CGUIObject(), CGUIColorPropertyObserver()
{
    Init(0, 0, 0, cuiDefaultNeedleColor, cuiDefaultNeedleColor, cuiDefaultNeedleColor, 50.0f, 140.0f, 140.0f, 6.0f,
         3.0f, 1.0f);
}

CGUIClock::CGUIClock(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                     const Qe_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver()
{
    Init(0, 0, 0, cuiDefaultNeedleColor, cuiDefaultNeedleColor, cuiDefaultNeedleColor, 50.0f, 140.0f, 140.0f, 6.0f,
         3.0f, 1.0f);
}

CGUIClock::CGUIClock(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                     const Qe_Value& vHeight, const Qe_UByte& ubHours, const Qe_UByte& ubMinutes,
                     const Qe_UByte& ubSeconds, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver()
{
    Init(ubHours, ubMinutes, ubSeconds, cuiDefaultNeedleColor, cuiDefaultNeedleColor, cuiDefaultNeedleColor, 50.0f,
         140.0f, 140.0f, 6.0f, 3.0f, 1.0f);
}

CGUIClock::CGUIClock(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                     const Qe_Value& vHeight, const Qe_UByte& ubHours, const Qe_UByte& ubMinutes,
                     const Qe_UByte& ubSeconds, const Qe_UInt& uiHourColor, const Qe_UInt& uiMinuteColor,
                     const Qe_UInt& uiSecondColor, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver()
{
    Init(ubHours, ubMinutes, ubSeconds, uiHourColor, uiMinuteColor, uiSecondColor, 50.0f, 140.0f, 140.0f, 6.0f, 3.0f,
         1.0f);
}

CGUIClock::CGUIClock(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                     const Qe_Value& vHeight, const Qe_UByte& ubHours, const Qe_UByte& ubMinutes,
                     const Qe_UByte& ubSeconds, const Qe_UInt& uiHourColor, const Qe_UInt& uiMinuteColor,
                     const Qe_UInt& uiSecondColor, const Qe_Value& vHourLength, const Qe_Value& vMinuteLength,
                     const Qe_Value& vSecondLength, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver()
{
    Init(ubHours, ubMinutes, ubSeconds, uiHourColor, uiMinuteColor, uiSecondColor, vHourLength, vMinuteLength,
         vSecondLength, 6.0f, 3.0f, 1.0f);
}

CGUIClock::CGUIClock(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                     const Qe_Value& vHeight, const Qe_UByte& ubHours, const Qe_UByte& ubMinutes,
                     const Qe_UByte& ubSeconds, const Qe_UInt& uiHourColor, const Qe_UInt& uiMinuteColor,
                     const Qe_UInt& uiSecondColor, const Qe_Value& vHourLength, const Qe_Value& vMinuteLength,
                     const Qe_Value& vSecondLength, const Qe_Value& vHourWidth, const Qe_Value& vMinuteWidth,
                     const Qe_Value& vSecondWidth, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver()
{
    Init(ubHours, ubMinutes, ubSeconds, uiHourColor, uiMinuteColor, uiSecondColor, vHourLength, vMinuteLength,
         vSecondLength, vHourWidth, vMinuteWidth, vSecondWidth);
}

// Frees the image requests and unhooks the timer, so no tick reaches a destroyed clock.
CGUIClock::~CGUIClock()
{
    DeInit();
}

// Sets all image IDs to DUMMY_IMAGE before SetStandardImages, because SetImages frees the old ID
// of each slot it changes.
void CGUIClock::Init(const Qe_UByte& ubHours, const Qe_UByte& ubMinutes, const Qe_UByte& ubSeconds,
                     const Qe_UInt& uiHourColor, const Qe_UInt& uiMinuteColor, const Qe_UInt& uiSecondColor,
                     const Qe_Value& vHourLength, const Qe_Value& vMinuteLength, const Qe_Value& vSecondLength,
                     const Qe_Value& vHourWidth, const Qe_Value& vMinuteWidth, const Qe_Value& vSecondWidth)
{
    SetXMLTag("GUIClock");
    m_eImageBackground = DUMMY_IMAGE;
    m_eImageHourHandle = DUMMY_IMAGE;
    m_eImageMinuteHandle = DUMMY_IMAGE;
    m_eImageSecondHandle = DUMMY_IMAGE;
    if (CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES))
    {
        SetStandardImages();
    }
    // The start time keeps the given time for WriteToStream, and the current time runs from it; 25
    // hours become 1.
    m_ubHour = m_ubStartHours = static_cast<Qe_UByte>(ubHours % 24);
    m_ubMinute = m_ubStartMinutes = static_cast<Qe_UByte>(ubMinutes % 60);
    m_ubSecond = m_ubStartSeconds = static_cast<Qe_UByte>(ubSeconds % 60);
    // The animation counter starts at the time of day in whole seconds.
    m_vExactSeconds = static_cast<Qe_Value>(GetTimeInSeconds());
    m_vHourAngle = m_vMinuteAngle = m_vSecondAngle = 0.0f;
    m_vEndX = m_vEndY = 0.0f;
    m_bShowSecondHandle = true;
    // Registers the four colour slots that GetColorValue and the stream read and write by index.
    AddColorProperty(INDEX_COLOR_HOUR, false, uiHourColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_COLOR_MINUTE, false, uiMinuteColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_COLOR_SECOND, false, uiSecondColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_COLOR_SHADOW, false, cuiDefaultShadowColor, DUMMY_PROPERTY);
    m_bShowShadows = false;
    m_vHourNeedleLength = vHourLength;
    m_vMinuteNeedleLength = vMinuteLength;
    m_vSecondNeedleLength = vSecondLength;
    m_vHourNeedleWidth = vHourWidth;
    m_vMinuteNeedleWidth = vMinuteWidth;
    m_vSecondNeedleWidth = vSecondWidth;
    // Auto-start is off until SetAutoStart or the stream turns it on; Init registers no timer
    // callback.
    m_bAutoStart = false;
}

// Leaves every image slot at DUMMY_IMAGE, so a second call, or a later SetImages, frees no request
// twice.
void CGUIClock::DeInit()
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    ImageResource_t* apeImages[] = {&m_eImageBackground, &m_eImageHourHandle, &m_eImageMinuteHandle,
                                    &m_eImageSecondHandle};
    for (ImageResource_t* peImage : apeImages)
    {
        rkResources.FreeImageResource(*peImage);
        *peImage = DUMMY_IMAGE;
    }
    // Unhooks the tick; ReadFromStream depends on this and registers it again only when AutoStart
    // is read as true.
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
}

// Each slot holds one request on its image; a slot whose ID does not change is left alone, so its
// request is neither doubled nor dropped.
void CGUIClock::SetImages(const ImageResource_t& eBackground, const ImageResource_t& eHour,
                          const ImageResource_t& eMinute, const ImageResource_t& eSecond)
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    const ImageResource_t aeNew[] = {eBackground, eHour, eMinute, eSecond};
    ImageResource_t* apeOld[] = {&m_eImageBackground, &m_eImageHourHandle, &m_eImageMinuteHandle,
                                 &m_eImageSecondHandle};
    for (int i = 0; i < 4; ++i)
    {
        if (*apeOld[i] != aeNew[i])
        {
            // Requests the new image before freeing the old one and storing the new ID.
            rkResources.RequestImageResource(aeNew[i]);
            rkResources.FreeImageResource(*apeOld[i]);
            *apeOld[i] = aeNew[i];
        }
    }
}

void CGUIClock::GetImages(ImageResource_t& reBackground, ImageResource_t& reHour, ImageResource_t& reMinute,
                          ImageResource_t& reSecond) const
{
    reBackground = m_eImageBackground;
    reHour = m_eImageHourHandle;
    reMinute = m_eImageMinuteHandle;
    reSecond = m_eImageSecondHandle;
}

// With all four IDs at DUMMY_IMAGE, DoDraw draws no background and DrawNeedle draws each needle as
// a line.
void CGUIClock::SetStandardImages()
{
    SetImages(DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
}

void CGUIClock::SetHour(const Qe_UInt& uiHour)
{
    m_ubHour = static_cast<Qe_UByte>(uiHour % 24);
    // Each time setter resets the animation counter to the new time, so the next tick continues
    // from it.
    m_vExactSeconds = static_cast<Qe_Value>(GetTimeInSeconds());
    InvalidateArea();
}

void CGUIClock::SetMinute(const Qe_UInt& uiMinute)
{
    m_ubMinute = static_cast<Qe_UByte>(uiMinute % 60);
    m_vExactSeconds = static_cast<Qe_Value>(GetTimeInSeconds());
    InvalidateArea();
}

void CGUIClock::SetSecond(const Qe_UInt& uiSecond)
{
    m_ubSecond = static_cast<Qe_UByte>(uiSecond % 60);
    m_vExactSeconds = static_cast<Qe_Value>(GetTimeInSeconds());
    InvalidateArea();
}

// Each setter applies its own modulo, so SetTime(25, 61, 75) shows 01:01:15 rather than carrying
// over.
void CGUIClock::SetTime(const Qe_UInt& uiHour, const Qe_UInt& uiMinute, const Qe_UInt& uiSecond)
{
    SetHour(uiHour);
    SetMinute(uiMinute);
    SetSecond(uiSecond);
    InvalidateArea();
}

void CGUIClock::SetTimeInSeconds(const Qe_UInt& uiSeconds)
{
    const Qe_UInt uiDay = uiSeconds % cuiSecondsPerDay;
    // 45296 seconds splits into 12, 34 and 56, i.e. 12:34:56; values past a day wrap first, so
    // 90000 shows 01:00:00.
    SetTime(uiDay / 3600, (uiDay / 60) % 60, uiDay % 60);
}

Qe_UInt CGUIClock::GetTimeInSeconds() const
{
    // Ranges from 0 for 00:00:00 up to 86399 for 23:59:59.
    return m_ubHour * 3600u + m_ubMinute * 60u + m_ubSecond;
}

void CGUIClock::GetTime(Qe_UByte& rubHour, Qe_UByte& rubMinute, Qe_UByte& rubSecond) const
{
    rubHour = m_ubHour;
    rubMinute = m_ubMinute;
    rubSecond = m_ubSecond;
}

Qe_Value CGUIClock::GetHourAngle() const
{
    // 30 degrees per hour plus half a degree per minute: 3:30 gives 90 + 15 = 105 degrees.
    return m_ubHour * 30.0f + m_ubMinute * 0.5f;
}

Qe_Value CGUIClock::GetMinuteAngle() const
{
    // 6 degrees per minute plus a tenth of a degree per second: 15 minutes 30 seconds gives 90 + 3
    // = 93 degrees.
    return m_ubMinute * 6.0f + m_ubSecond * 0.1f;
}

Qe_Value CGUIClock::GetSecondAngle() const
{
    return m_ubSecond * 6.0f;
}

// Called at the start of each DoDraw, so the needles always follow the current time fields.
void CGUIClock::RecalculateAngles()
{
    m_vHourAngle = GetHourAngle();
    m_vMinuteAngle = GetMinuteAngle();
    m_vSecondAngle = GetSecondAngle();
}

void CGUIClock::SetHourNeedleLength(const Qe_Value& vLength)
{
    if (!std::isfinite(vLength))
    {
        return;
    }
    m_vHourNeedleLength = vLength;
    InvalidateArea();
}

void CGUIClock::SetMinuteNeedleLength(const Qe_Value& vLength)
{
    if (!std::isfinite(vLength))
    {
        return;
    }
    m_vMinuteNeedleLength = vLength;
    InvalidateArea();
}

void CGUIClock::SetSecondNeedleLength(const Qe_Value& vLength)
{
    if (!std::isfinite(vLength))
    {
        return;
    }
    m_vSecondNeedleLength = vLength;
    InvalidateArea();
}

void CGUIClock::SetHourNeedleWidth(const Qe_Value& vWidth)
{
    if (!std::isfinite(vWidth))
    {
        return;
    }
    m_vHourNeedleWidth = vWidth;
    InvalidateArea();
}

void CGUIClock::SetMinuteNeedleWidth(const Qe_Value& vWidth)
{
    if (!std::isfinite(vWidth))
    {
        return;
    }
    m_vMinuteNeedleWidth = vWidth;
    InvalidateArea();
}

void CGUIClock::SetSecondNeedleWidth(const Qe_Value& vWidth)
{
    if (!std::isfinite(vWidth))
    {
        return;
    }
    m_vSecondNeedleWidth = vWidth;
    InvalidateArea();
}

void CGUIClock::ShowShadows(const Qe_Bool& bShow)
{
    m_bShowShadows = bShow;
    InvalidateArea();
}

void CGUIClock::ShowSecondHandle(const Qe_Bool& bShow)
{
    m_bShowSecondHandle = bShow;
    InvalidateArea();
}

void CGUIClock::SetAutoStart(const Qe_Bool& bAutoStart)
{
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    // Removing first means repeated calls with true never register the clock twice with the timer.
    rkTimer.RemoveAnimationCallback(this);
    m_bAutoStart = bAutoStart;
    if (bAutoStart)
    {
        rkTimer.AddAnimationCallback(TICK_INTERVAL, this);
    }
}

// Returns true for any value; a text that does not parse as "h:m:s" falls back to the value's
// unsigned reading.
Qe_Bool CGUIClock::SetValue(const CGUIValue& kValue)
{
    // The clock's own time text, which a bound entry hands back to it, is read as the time it shows.
    Qe_UInt uiSeconds = 0;
    if (kValue.GetType() != CGUIValue::QE_STRING || !ParseTimeText(kValue.ToString(), uiSeconds))
    {
        uiSeconds = kValue.ToUInt();
    }
    SetTimeInSeconds(uiSeconds);
    // Observers always receive the wrapped time as "HH:MM:SS", e.g. "09:05:00", which this method
    // accepts back.
    const Qe_String kText = TwoDigits(m_ubHour) + ":" + TwoDigits(m_ubMinute) + ":" + TwoDigits(m_ubSecond);
    NotifyValueObservers(CGUIValue(kText, CGUIValue::QE_STRING), 0, 0);
    return true;
}

void CGUIClock::DoAnimate(const Qe_Value& vTimes)
{
    // Adds vTimes to the running counter, which the SetValue below then resets from the wrapped
    // time of day.
    m_vExactSeconds += vTimes;
    // Going through SetValue gives the tick the same midnight wrap and observer notice as any
    // other value.
    SetValue(CGUIValue(static_cast<double>(m_vExactSeconds)));
    InvalidateArea();
}

// Stores the end offset in m_vEndX and m_vEndY for DrawNeedle, which uses them right after.
void CGUIClock::CalculateEndpoint(const Qe_Value& vAngle, const Qe_Value& vLength)
{
    const Qe_Value vRadians = vAngle * cvDegToRad;
    m_vEndX = std::cos(vRadians) * vLength;
    m_vEndY = std::sin(vRadians) * vLength;
}

void CGUIClock::DrawNeedle(const Qe_Value& vAngle, const Qe_Value& vWidth, const Qe_Value& vLength,
                           const Qe_UInt& uiColor, const Qe_UInt& uiShadowColor, const ImageResource_t& eImage)
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    if (eImage != DUMMY_IMAGE)
    {
        // Needle images point to 9 o'clock; the wrapper turns clockwise for positive angles.
        const Qe_UInt uiWidth = rkGfx.GetImgWidth(eImage);
        const Qe_UInt uiHeight = rkGfx.GetImgHeight(eImage);
        const Qe_Value vImageWidth = static_cast<Qe_Value>(uiWidth);
        const Qe_Value vImageHeight = static_cast<Qe_Value>(uiHeight);
        // The image is centred in the control and turned about its own centre, so its size sets
        // the needle length and vLength and vWidth do not apply.
        rkGfx.BlitImgExt(eImage, 0, 0, uiWidth, uiHeight, GetAbsXPos() + (GetWidth() - vImageWidth) * 0.5f,
                         GetAbsYPos() + (GetHeight() - vImageHeight) * 0.5f, vImageWidth, vImageHeight, 255,
                         vAngle + 90.0f, 0.5f, 0.5f);
        return;
    }
    const Qe_Value vCenterX = GetAbsXPosCenter();
    const Qe_Value vCenterY = GetAbsYPosCenter();
    // With the angle shifted by 90 degrees, the offset is (-sin a, cos a) times the length;
    // subtracting it below puts angle 0 straight up and 90 to the right (screen y grows downward).
    CalculateEndpoint(vAngle + 90.0f, vLength);
    if (m_bShowShadows)
    {
        rkGfx.SetForegroundColor(uiShadowColor);
        rkGfx.SetLineWidth(vWidth);
        // The shadow is the same line moved down by one needle width and drawn first, so the
        // needle covers it.
        rkGfx.Line(CGUIRect(vCenterX, vCenterY + vWidth, vCenterX - m_vEndX, vCenterY - m_vEndY + vWidth));
    }
    rkGfx.SetForegroundColor(uiColor);
    rkGfx.SetLineWidth(vWidth);
    rkGfx.Line(CGUIRect(vCenterX, vCenterY, vCenterX - m_vEndX, vCenterY - m_vEndY));
}

// Draw order sets stacking: background, then hour, minute and second needles, each on top of the
// last.
Qe_Bool CGUIClock::DoDraw()
{
    RecalculateAngles();
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    if (m_eImageBackground != DUMMY_IMAGE)
    {
        rkGfx.BlitImgExt(m_eImageBackground, GetAbsXPos(), GetAbsYPos(), GetWidth(), GetHeight(), true, 255);
    }
    const Qe_UInt uiShadowColor = GetColorValue(INDEX_COLOR_SHADOW);
    DrawNeedle(m_vHourAngle, m_vHourNeedleWidth, m_vHourNeedleLength, GetColorValue(INDEX_COLOR_HOUR), uiShadowColor,
               m_eImageHourHandle);
    DrawNeedle(m_vMinuteAngle, m_vMinuteNeedleWidth, m_vMinuteNeedleLength, GetColorValue(INDEX_COLOR_MINUTE),
               uiShadowColor, m_eImageMinuteHandle);
    // Hiding the second needle still leaves the minute angle moving by a tenth of a degree per
    // second.
    if (m_bShowSecondHandle)
    {
        DrawNeedle(m_vSecondAngle, m_vSecondNeedleWidth, m_vSecondNeedleLength, GetColorValue(INDEX_COLOR_SECOND),
                   uiShadowColor, m_eImageSecondHandle);
    }
    return true;
}

// From class version 2 on the colour is read as a colour entry, before that as a hex number;
// WriteToStream always writes the colour form.
void CGUIClock::ReadColorSlot(const Qe_UInt& uiVersion, const Qe_UInt& uiIndex, const Qe_Char* pcTag)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    if (uiVersion >= 2)
    {
        SetColorProperty(uiIndex, rkReader.ReadColor(pcTag));
    }
    else
    {
        SetColorProperty(uiIndex, rkReader.ReadHex(pcTag));
    }
}

// Reads tags in the exact order WriteToStream writes them; changing one side alone breaks loading.
void CGUIClock::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Frees the images and unhooks the timer before reading, so the SetImages call below starts
    // from empty slots.
    DeInit();
    const Qe_UInt uiVersion = ReadStreamingHeader(CLOCK_CLASS_VERSION, CLOCK_MIN_CLASS_VERSION);
    CGUIObject::ReadFromStream();
    rkReader.DeleteCommentTag("GUIClock");
    m_ubStartHours = static_cast<Qe_UByte>(rkReader.ReadUByte("StartHours") % 24);
    m_ubStartMinutes = static_cast<Qe_UByte>(rkReader.ReadUByte("StartMinutes") % 60);
    m_ubStartSeconds = static_cast<Qe_UByte>(rkReader.ReadUByte("StartSeconds") % 60);
    // Image IDs wait in locals until all tags are read and are applied together through SetImages.
    const ImageResource_t eBackground = rkReader.ReadImageID("ImageIDBackground");
    const ImageResource_t eHour = rkReader.ReadImageID("ImageIDHourHandle");
    ReadColorSlot(uiVersion, INDEX_COLOR_HOUR, "HourNeedleColor");
    m_vHourNeedleLength = rkReader.ReadFloat("HourNeedleLength");
    m_vHourNeedleWidth = rkReader.ReadFloat("HourNeedleWidth");
    const ImageResource_t eMinute = rkReader.ReadImageID("ImageIDMinuteHandle");
    ReadColorSlot(uiVersion, INDEX_COLOR_MINUTE, "MinuteNeedleColor");
    m_vMinuteNeedleLength = rkReader.ReadFloat("MinuteNeedleLength");
    m_vMinuteNeedleWidth = rkReader.ReadFloat("MinuteNeedleWidth");
    const ImageResource_t eSecond = rkReader.ReadImageID("ImageIDSecondHandle");
    ReadColorSlot(uiVersion, INDEX_COLOR_SECOND, "SecondNeedleColor");
    m_vSecondNeedleLength = rkReader.ReadFloat("SecondNeedleLength");
    m_vSecondNeedleWidth = rkReader.ReadFloat("SecondNeedleWidth");
    m_bShowSecondHandle = rkReader.ReadBool("ShowSecondHandle");
    m_bShowShadows = rkReader.ReadBool("Shadows");
    ReadColorSlot(uiVersion, INDEX_COLOR_SHADOW, "ShadowColor");
    m_bAutoStart = rkReader.ReadBool("AutoStart");
    rkReader.DeleteCommentTag("/GUIClock");
    SetImages(eBackground, eHour, eMinute, eSecond);
    // Loading a dialog resets the running time to the stored start time.
    m_ubHour = m_ubStartHours;
    m_ubMinute = m_ubStartMinutes;
    m_ubSecond = m_ubStartSeconds;
    m_vExactSeconds = static_cast<Qe_Value>(GetTimeInSeconds());
    // The tick is registered only here or in SetAutoStart; DeInit above already removed any
    // earlier one.
    if (m_bAutoStart)
    {
        CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(TICK_INTERVAL, this);
    }
    InvalidateArea();
}

// Writes the start time, not the running time, so a saved dialog reopens at the same start time.
void CGUIClock::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_CLOCK, CLOCK_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommentTag("GUIClock");
    rkWriter.WriteUByte(m_ubStartHours, "StartHours");
    rkWriter.WriteUByte(m_ubStartMinutes, "StartMinutes");
    rkWriter.WriteUByte(m_ubStartSeconds, "StartSeconds");
    rkWriter.WriteImageID(m_eImageBackground, "ImageIDBackground");
    rkWriter.WriteImageID(m_eImageHourHandle, "ImageIDHourHandle");
    // Colours are written with WriteColor, the format ReadColorSlot reads from version 2 on.
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_HOUR), "HourNeedleColor");
    rkWriter.WriteFloat(m_vHourNeedleLength, "HourNeedleLength");
    rkWriter.WriteFloat(m_vHourNeedleWidth, "HourNeedleWidth");
    rkWriter.WriteImageID(m_eImageMinuteHandle, "ImageIDMinuteHandle");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_MINUTE), "MinuteNeedleColor");
    rkWriter.WriteFloat(m_vMinuteNeedleLength, "MinuteNeedleLength");
    rkWriter.WriteFloat(m_vMinuteNeedleWidth, "MinuteNeedleWidth");
    rkWriter.WriteImageID(m_eImageSecondHandle, "ImageIDSecondHandle");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_SECOND), "SecondNeedleColor");
    rkWriter.WriteFloat(m_vSecondNeedleLength, "SecondNeedleLength");
    rkWriter.WriteFloat(m_vSecondNeedleWidth, "SecondNeedleWidth");
    rkWriter.WriteBool(m_bShowSecondHandle, "ShowSecondHandle");
    rkWriter.WriteBool(m_bShowShadows, "Shadows");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_SHADOW), "ShadowColor");
    rkWriter.WriteBool(m_bAutoStart, "AutoStart");
    rkWriter.WriteCommentTag("/GUIClock");
    WriteStreamingFooter(bWriteClassID);
}

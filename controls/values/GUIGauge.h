// A needle instrument: a dial image stretched over the control and a needle that points at the value,
// turned between a minimum and a maximum angle in proportion to the value's place in the range. The
// needle is an image turned about the control's centre, or a line with a shadow line and a light hub.
// A value change redraws only the boxes the needle occupied before and after, not the dial. The
// simulation mode swings the value over time on a curve that all gauges share.
//
// Angles are degrees clockwise from 9 o'clock: 0 points left, 90 up, 180 right. The gauge takes no
// input of its own. It holds one request on each of its two images and cannot be copied.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUIGAUGE_H
#define GUIGAUGE_H

#include "controls/values/GUIAbstractBar.h"
#include "core/GUIColorPropertyObserver.h"
#include "core/GUIRect.h"
#include "core/GUIResourceIDs.h"

#include <cmath>

class CGUIGauge : public CGUIAbstractBar, public CGUIColorPropertyObserver
{
public:
    static constexpr Qe_UInt INDEX_COLOR_NEEDLE = 0;
    static constexpr Qe_UInt INDEX_COLOR_SHADOW = 1;
    static constexpr Qe_UInt GAUGE_CLASS_VERSION = 4;
    // Milliseconds between two simulation steps.
    static constexpr Qe_UInt SIMULATION_INTERVAL = 20;

    CGUIGauge();
    CGUIGauge(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
              const Qe_Value& vHeight, const Qe_Int& iMinValue, const Qe_Int& iMaxValue, const Qe_Value& vMinAngle,
              const Qe_Value& vMaxAngle, const ImageResource_t& eGaugeImage, const ImageResource_t& eNeedleImage,
              const ObjectHandle_t& eID = NO_HANDLE);
    CGUIGauge(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
              const Qe_Value& vHeight, const Qe_Int& iMinValue, const Qe_Int& iMaxValue, const Qe_Value& vMinAngle,
              const Qe_Value& vMaxAngle, const ImageResource_t& eGaugeImage, const Qe_Value& vNeedleLength,
              const ObjectHandle_t& eID = NO_HANDLE);
    CGUIGauge(const CGUIGauge&) = delete;
    CGUIGauge& operator=(const CGUIGauge&) = delete;
    ~CGUIGauge() override;

    // An unchanged angle does nothing; otherwise the needle turns and the whole control is redrawn.
    void SetMinAngle(const Qe_Value& vAngle);
    void SetMaxAngle(const Qe_Value& vAngle);
    Qe_Value GetMinAngle() const { return m_vMinAngle; }
    Qe_Value GetMaxAngle() const { return m_vMaxAngle; }
    Qe_Value GetAngle() const { return m_vAngle; }
    // Moves the control up and left by the growth of the needle, so that the needle's reach stays
    // inside it; nothing is invalidated.
    void SetNeedleLength(const Qe_Value& vLength);
    Qe_Value GetNeedleLength() const { return m_vNeedleLength; }
    void SetNeedleWidth(const Qe_Value& vWidth)
    {
        if (!std::isfinite(vWidth))
        {
            return;
        }
        m_vNeedleWidth = vWidth;
    }
    Qe_Value GetNeedleWidth() const { return m_vNeedleWidth; }
    void SetGaugeImage(const ImageResource_t& eImage);
    void SetNeedleImage(const ImageResource_t& eImage);
    ImageResource_t GetGaugeImage() const { return m_eGaugeImage; }
    ImageResource_t GetNeedleImage() const { return m_eNeedleImage; }
    void SetNeedleColor(const Qe_UInt& uiColor) { SetColorProperty(INDEX_COLOR_NEEDLE, uiColor); }
    void SetNeedleColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_COLOR_NEEDLE, eProperty); }
    void SetShadowColor(const Qe_UInt& uiColor) { SetColorProperty(INDEX_COLOR_SHADOW, uiColor); }
    void SetShadowColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_COLOR_SHADOW, eProperty); }
    Qe_UInt GetNeedleColor() const { return GetColorValue(INDEX_COLOR_NEEDLE); }
    Qe_UInt GetShadowColor() const { return GetColorValue(INDEX_COLOR_SHADOW); }
    // Simulating takes the gauge's single timer registration; switching it off ends a running value
    // animation too.
    void SetSimulate(const Qe_Bool& bSimulate);
    Qe_Bool GetSimulate() const { return m_bSimulate; }
    // The start of the simulation curve shared by all gauges: the time of the first simulated step in
    // the process (uiNow at the first call).
    static Qe_UInt SimulationStartTime(const Qe_UInt& uiNow);

    Qe_Bool IsHighlightable() const override { return false; }
    // Invalidates the needle's box before and after the change instead of the whole control.
    Qe_Bool OnValueChange() override;
    void DoAnimate(const Qe_Value& vTimes) override;
    Qe_Bool DoDraw() override;
    virtual void DrawGauge();
    virtual void DrawNeedle();

    void UpdateNeedleAngle();
    void CalculateEndpoint();
    // The box the needle occupies at its current angle, clipped to the control (absolute).
    CGUIRect GetNeedleBox() const;
    void SmartInvalidation();

    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    void Init(const Qe_Int& iMinValue, const Qe_Int& iMaxValue, const Qe_Value& vMinAngle, const Qe_Value& vMaxAngle,
              const ImageResource_t& eGaugeImage);

    Qe_Value m_vMinAngle;
    Qe_Value m_vMaxAngle;
    Qe_Value m_vAngle;
    Qe_Value m_vEndX;
    Qe_Value m_vEndY;
    Qe_Value m_vNeedleLength;
    Qe_Value m_vNeedleWidth;
    ImageResource_t m_eGaugeImage;
    ImageResource_t m_eNeedleImage;
    Qe_Bool m_bSimulate;
};

#endif // GUIGAUGE_H

// Shows the value of its range as the filled part of a horizontal or vertical bar, drawn from a
// background and a foreground image (or a plain colour without foreground image). In the activity
// type it runs by itself on the timer as a busy indicator: the value steps on every timer call and
// the foreground slides through the bar in one of the loop modes. Never focussable or highlighted.
// It holds one request on each of its two images.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUIPROGRESSBAR_H
#define GUIPROGRESSBAR_H

#include "controls/values/GUIAbstractBar.h"
#include "core/GUIColorPropertyObserver.h"
#include "core/GUICommonEnums.h"
#include "core/GUIRect.h"
#include "core/GUIResourceIDs.h"

class CGUIProgressBar : public CGUIAbstractBar, public CGUIColorPropertyObserver
{
public:
    enum ProgressBarType_t : Qe_Int
    {
        PBT_PROGRESSBAR_TYPE_NORMAL = 0,
        PBT_PROGRESSBAR_TYPE_ACTIVITY = 1
    };
    enum LoopMode_t : Qe_Int
    {
        LM_LOOP_MODE = 0,
        LM_REVERTLOOP_MODE = 1,
        LM_FILL_UP = 2,
        LM_FILL_UP_TILE = 3
    };
    static constexpr Qe_UInt INDEX_FOREGROUNDCOLOR = 0;
    static constexpr Qe_UInt PROGRESS_BAR_CLASS_VERSION = 7;
    static constexpr Qe_UInt PROGRESS_BAR_MIN_CLASS_VERSION = 5;

    // Without explicit images these take the standard progress images when the global property asks
    // for them.
    CGUIProgressBar();
    CGUIProgressBar(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                    const Qe_Value& vHeight, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIProgressBar(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIProgressBar(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                    const Qe_Value& vHeight, const ImageResource_t& eBackground, const ImageResource_t& eForeground,
                    const ObjectHandle_t& eID = NO_HANDLE);
    CGUIProgressBar(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ImageResource_t& eBackground,
                    const ImageResource_t& eForeground, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIProgressBar(const CGUIProgressBar& kOther);
    CGUIProgressBar& operator=(const CGUIProgressBar& kOther);
    ~CGUIProgressBar() override;

    void SetImages(const ImageResource_t& eForeground, const ImageResource_t& eBackground);
    ImageResource_t GetForegroundImage() const { return m_eImageForeground; }
    ImageResource_t GetBackgroundImage() const { return m_eImageBackground; }
    // The activity type starts on the timer at the animation interval (none at interval 0).
    void SetTypeOfProgressBar(const ProgressBarType_t& eType);
    ProgressBarType_t GetTypeOfProgressBar() const { return m_eProgressBarType; }
    void SetLoopMode(const LoopMode_t& eMode) { m_eLoopMode = eMode; }
    LoopMode_t GetLoopMode() const { return m_eLoopMode; }
    void SetVertical(const Qe_Bool& bVertical);
    Qe_Bool IsVertical() const { return m_eStyle == CGUICommonEnums::OR_VERTICAL; }
    Qe_Bool GetLoopDirection() const { return m_bLoopDirection; }
    // Centres a bar area of that length (at most the control's) along the bar's direction.
    void SetFullRangeSize(const Qe_Value& vSize);
    void SetBarXPos(const Qe_Value& vX);
    void SetBarYPos(const Qe_Value& vY);
    void SetBarWidth(const Qe_Value& vWidth);
    void SetBarHeight(const Qe_Value& vHeight);
    Qe_Value GetBarXPos() const { return m_vBarX; }
    Qe_Value GetBarYPos() const { return m_vBarY; }
    Qe_Value GetBarWidth() const { return m_vBarWidth; }
    Qe_Value GetBarHeight() const { return m_vBarHeight; }
    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }
    void SetForegroundColor(const Qe_UInt& uiColor) { SetColorProperty(INDEX_FOREGROUNDCOLOR, uiColor); }
    void SetForegroundColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_FOREGROUNDCOLOR, eProperty); }
    Qe_UInt GetForegroundColor() const { return GetColorValue(INDEX_FOREGROUNDCOLOR); }

    // The bar area keeps its margins.
    void SetWidth(const Qe_Value& vWidth) override;
    void SetHeight(const Qe_Value& vHeight) override;
    Qe_Bool IsHighlightable() const override { return false; }
    // One step in the loop direction (against it); always true.
    Qe_Bool Increase() override;
    Qe_Bool Decrease() override;
    Qe_Bool IncrementValue(const Qe_Bool& bUp);
    void DoAnimate(const Qe_Value& vTimes) override;
    // Stops the timer and frees both images; the IDs become DUMMY_IMAGE.
    void DeInit();

    Qe_Bool DoDraw() override;
    virtual void DrawTypeNormalBar();
    virtual void DrawTypeActivityBar();

    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    void Init(const ImageResource_t& eForeground, const ImageResource_t& eBackground);
    void InitMembers();
    void CopyProgressAttributes(const CGUIProgressBar& kOther);
    static ImageResource_t StandardImage(const ImageResource_t& eImage);
    void ReadOwnAttributes(const Qe_Bool& bVersion7, ImageResource_t& reBackground, ImageResource_t& reForeground);

    ImageResource_t m_eImageBackground;
    ImageResource_t m_eImageForeground;
    CGUICommonEnums::Orientation_t m_eStyle;
    Qe_Value m_vBarX;
    Qe_Value m_vBarY;
    Qe_Value m_vBarWidth;
    Qe_Value m_vBarHeight;
    ProgressBarType_t m_eProgressBarType;
    LoopMode_t m_eLoopMode;
    Qe_Bool m_bLoopDirection;
    CGUINinePatch m_kNinePatch;
};

#endif // GUIPROGRESSBAR_H

// A radial bar for display: not focussable, never highlighted, range 0..100.
#ifndef GUIRADIALPROGRESSBAR_H
#define GUIRADIALPROGRESSBAR_H

#include "controls/values/GUIRadialBar.h"

class CGUIRadialProgressBar : public CGUIRadialBar
{
public:
    static constexpr Qe_UInt RADIAL_PROGRESS_BAR_CLASS_VERSION = 1;

    CGUIRadialProgressBar();
    CGUIRadialProgressBar(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                          const Qe_Value& vWidth, const Qe_Value& vHeight, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIRadialProgressBar(const CGUIRadialProgressBar& kOther);
    CGUIRadialProgressBar& operator=(const CGUIRadialProgressBar& kOther);
    ~CGUIRadialProgressBar() override;

    // One step up or down through SetValue (clamped, reported); always true.
    Qe_Bool Increase() override;
    Qe_Bool Decrease() override;
    Qe_Bool IncrementValue(const Qe_Bool& bUp);
    void SetWidth(const Qe_Value& vWidth) override;
    void SetHeight(const Qe_Value& vHeight) override;
    Qe_Bool IsHighlightable() const override { return false; }

    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    void Init();
};

#endif // GUIRADIALPROGRESSBAR_H

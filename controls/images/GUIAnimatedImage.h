// An image that plays a list of frames: the timer steps the shown frame every frame delay, once
// through or over and over, in one direction or back and forth (toggle). The base image shows the
// current frame. The object holds one request on every frame, besides the base's request on the
// shown one.
//
// The control's value is the frame index: SetValue shows a frame and publishes it; the timer's steps
// are not published.
#ifndef GUIANIMATEDIMAGE_H
#define GUIANIMATEDIMAGE_H

#include "controls/images/GUIImage.h"
#include "base/Qe_TArray.h"

class CGUIAnimatedImage : public CGUIImage
{
public:
    // A stream that announces more frames than this is refused as malformed before anything is sized.
    static constexpr Qe_Int ciMaxNumberOfImages = 65535;

    // Used by the standard factory: no frames, frame delay 0.
    CGUIAnimatedImage();
    // No constructor starts the timer.
    CGUIAnimatedImage(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                      const Qe_Value& vHeight, const Qe_Bool& bStretchBlit, const Qe_UInt& uiFrameDelay,
                      const ObjectHandle_t& eID = NO_HANDLE);
    CGUIAnimatedImage(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_Bool& bStretchBlit,
                      const Qe_UInt& uiFrameDelay, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIAnimatedImage(const CGUIAnimatedImage&) = delete;
    CGUIAnimatedImage& operator=(const CGUIAnimatedImage&) = delete;
    ~CGUIAnimatedImage() override;

    // Class ID -41, class version 5 (versions 2 to 5 are read). Starts the timer when auto start is set.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // Draws the shown frame, if any.
    Qe_Bool DoDraw() override;
    // Shows the frame with the value's integer index and publishes the value; true.
    using CGUIObject::SetValue;
    Qe_Bool SetValue(const CGUIValue& kValue) override;

    // One frame per call, whatever the count of elapsed intervals.
    void DoAnimate(const Qe_Value& vTimes) override;
    // Restarts the timer at the frame delay; a delay of 0 registers nothing.
    void StartAnimation() override;
    void StopAnimation() override;

    // Requests the new frames, frees the old ones, then shows the current index again.
    void SetImages(const Qe_TArray<ImageResource_t>& kImages);
    // DUMMY_IMAGE at or beyond the count.
    ImageResource_t GetImage(const Qe_UInt& uiIndex) const;
    Qe_UInt GetNumberOfImages() const { return m_aImageIDs.GetQuantity(); }
    Qe_UInt GetIndexOfVisibleImage() const { return m_uiVisibleImageIndex; }

    // Index modulo the count; nothing with no frames or for the current index; otherwise shows the
    // frame and invalidates.
    void SetAnimationIndex(const Qe_UInt& uiIndex);

    // Restarts the animation with the new delay (whatever auto start says).
    void SetFrameDelay(const Qe_UInt& uiFrameDelay);
    Qe_UInt GetFrameDelay() const { return m_uiFrameDelay; }
    void SetRepeat(const Qe_Bool& bRepeat) { m_bRepeat = bRepeat; }
    Qe_Bool GetRepeat() const { return m_bRepeat; }
    // Only read when streaming ends.
    void SetAutoStart(const Qe_Bool& bAutoStart) { m_bAutoStart = bAutoStart; }
    Qe_Bool GetAutoStart() const { return m_bAutoStart; }
    // Switching toggle off turns the direction forward.
    void SetToggle(const Qe_Bool& bToggle);
    Qe_Bool GetToggle() const { return m_bToggle; }

    static const Qe_Char* const XMLTAG_GUIANIMATEDIMAGE;

protected:
    // Empties the frame list (without freeing), the XML tag.
    void Init();
    // Stops the timer and frees every frame; the list itself stays.
    void DeInit();
    // Reads "Images" with its count and IDs; every ID is requested once the whole list has been read.
    void ReadImageList();

    Qe_TArray<ImageResource_t> m_aImageIDs;
    Qe_Bool m_bRepeat;
    Qe_Bool m_bAutoStart;
    Qe_UInt m_uiFrameDelay;
    Qe_UInt m_uiVisibleImageIndex;
    Qe_Bool m_bToggle;
    Qe_Bool m_bForward;
};

#endif // GUIANIMATEDIMAGE_H

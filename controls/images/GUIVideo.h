// A control that plays a Motion-JPEG video (RIFF/AVI) frame by frame inside its rectangle.
//
// The video is a general resource whose registered path names the file. The control loads the whole
// file into a video record, decodes one frame at a time into a pixel buffer of the screen's format,
// which is registered (and held) as a dynamic image, and draws that image stretched to its rectangle.
// The timer steps the frames at the video's own rate; a late step skips frames. The control can loop,
// show a time bar, start by itself, pause, resume and stop, and it loads the video again when the
// general resource changes. Without a loaded video it draws a red diagonal as a placeholder.
//
// Main thread only.
#ifndef GUIVIDEO_H
#define GUIVIDEO_H

#include "resources/GUIGeneralResourceObserver.h"
#include "core/GUIObject.h"
#include "base/Qe_String.h"

class CGUIVideoData;
class CGUIVideoDecoder;

class CGUIVideo : public CGUIObject, public CGUIGeneralResourceObserver
{
public:
    // A pixel buffer larger than this is not allocated: the video is treated as not loaded.
    static constexpr Qe_UInt64 cuiMaxPixelBufferSize = 32ull * 1024 * 1024;

    // Used by the standard factory.
    CGUIVideo();
    CGUIVideo(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
              const Qe_Value& vHeight, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIVideo(const CGUIVideo&) = delete;
    CGUIVideo& operator=(const CGUIVideo&) = delete;
    ~CGUIVideo() override;

    // Class ID -64, class version 2 (versions 1 and 2 are read). Loads the video and, with auto start,
    // plays it.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // Loads the movie registered for the general resource and observes the resource; the same ID
    // again does nothing.
    void SetMovie(const GeneralResource_t& eVideoID);
    // Loads the movie from the file: the start frame is decoded and shown. An empty path changes
    // nothing; a file that does not open or that the decoder refuses leaves no video.
    void SetMovie(const Qe_String& kPath);
    GeneralResource_t GetMovie() const { return m_eVideoID; }

    // The resource was loaded again: the movie is loaded again from its registered path.
    void OnResourceChange() override;

    // Registers with the timer at the video's frame interval (from the current position). A control
    // without a loaded video does not register, so it never keeps the main loop awake.
    void Play();
    void Pause();
    void Resume();
    // Stops and shows the start frame.
    void Stop();
    // Decodes and shows the frame; a number at or beyond the frame count shows the current frame again.
    void GotoFrame(const Qe_UInt& uiFrame);

    // Switching it on plays.
    void SetAutoStart(const Qe_Bool& bAutoStart);
    Qe_Bool GetAutoStart() const { return m_bAutoStart; }
    void SetLoop(const Qe_Bool& bLoop) { m_bLoop = bLoop; }
    Qe_Bool GetLoop() const { return m_bLoop; }
    void SetShowTimeBar(const Qe_Bool& bShow) { m_bShowTimeBar = bShow; }
    Qe_Bool GetShowTimeBar() const { return m_bShowTimeBar; }
    void SetStartFrame(const Qe_UInt& uiFrame) { m_uiStartFrame = uiFrame; }
    Qe_UInt GetStartFrame() const { return m_uiStartFrame; }

    // The video record's values; 0 without one.
    Qe_UInt GetCurrentFrame() const;
    Qe_UInt GetVideoWidth() const;
    Qe_UInt GetVideoHeight() const;
    Qe_UByte GetVideoBytePerPixel() const;
    Qe_UInt GetLengthInFrames() const;
    Qe_UInt GetLengthInMS() const;
    // The playing position in frames.
    Qe_Value GetCurrentTime() const { return m_vCurrentTime; }
    // The dynamic image the frames are shown through; 0 without a loaded video.
    ImageResource_t GetImageID() const { return m_eImageID; }

    Qe_Bool IsHighlightable() const override { return false; }
    Qe_Bool DoDraw() override;
    // One interval is one frame: a late call moves the position by more than one.
    void DoAnimate(const Qe_Value& vTimes) override;

    static const Qe_Char* const XMLTAG_GUIVIDEO;

protected:
    void Init();
    // Leaves the resource and the timer, frees the requests, deletes the buffer and the video record.
    void DeInit();

private:
    // The frame interval in milliseconds.
    Qe_UInt FrameInterval() const;
    // Frees the dynamic image and deletes the pixel buffer.
    void ReleaseImage();

    GeneralResource_t m_eVideoID;
    Qe_UInt m_uiStartFrame;
    Qe_Bool m_bAutoStart;
    Qe_Bool m_bLoop;
    Qe_Bool m_bShowTimeBar;
    CGUIVideoData* m_pkVideoData;
    CGUIVideoDecoder* m_pkDecoder;
    Qe_UByte* m_pkPixelBuffer;
    ImageResource_t m_eImageID;
    Qe_Value m_vCurrentTime;
};

#endif // GUIVIDEO_H

/*
 * Shows a Motion-JPEG video inside the control's rectangle, one decoded frame at a time. SetMovie
 * with a general resource ID observes and requests that resource, then loads its file: the decoder
 * parses the whole file into a CGUIVideoData record, a pixel buffer in the screen format is
 * allocated and registered as a dynamic image, and the start frame is decoded into it. While
 * playing, the timer calls DoAnimate, which advances m_vCurrentTime and calls GotoFrame to decode
 * into the same buffer and refresh the image. DoDraw blits that image, or draws a placeholder line
 * while m_eImageID is still DUMMY_IMAGE.
 */
#include "controls/images/GUIVideo.h"

#include "core/GUIComponentManager.h"
#include "resources/GUIGeneralResourceManager.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUITimer.h"
#include "core/utils/GUITrace.h"
#include "resources/video/GUIVideoData.h"
#include "resources/video/GUIVideoDecoderMJPEG.h"
#include "core/GfxWrap.h"

#include <cmath>
#include <new>

namespace
{

// Streamed as the class ID in every header that WriteToStream writes with bWriteClassID set.
const Qe_Int ciVideoClassID = -64; // GUI_VIDEO
// Version 2 added the ShowTimeBar field; a version 1 stream leaves m_bShowTimeBar at its current
// value.
const Qe_UInt cuiVideoClassVersion = 2;
const Qe_UInt cuiVideoMinClassVersion = 1;

const Qe_UInt cuiPlaceholderColor = 0xFFFF0000;
const Qe_UInt cuiTimeBarColor = 0xFF888888;
const Qe_UInt cuiTimeBarProgressColor = 0xFF0000FF;
// Height in pixels of the bar drawn along the bottom edge of the control.
const Qe_Value cvTimeBarHeight = 10.0f;

CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}

CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}

} // namespace

const Qe_Char* const CGUIVideo::XMLTAG_GUIVIDEO = "GUIVideo";

// A video ID of 0 means no movie; the decoder is created by Init and kept for the control's whole
// life.
CGUIVideo::CGUIVideo()
    : CGUIObject(), m_eVideoID(static_cast<GeneralResource_t>(0)), m_uiStartFrame(0), m_bAutoStart(false),
      m_bLoop(false), m_bShowTimeBar(false), m_pkVideoData(nullptr), m_pkDecoder(nullptr),
      m_pkPixelBuffer(nullptr), m_eImageID(DUMMY_IMAGE), m_vCurrentTime(0.0f)
{
    Init();
}

CGUIVideo::CGUIVideo(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                     const Qe_Value& vWidth, const Qe_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), m_eVideoID(static_cast<GeneralResource_t>(0)),
      m_uiStartFrame(0), m_bAutoStart(false), m_bLoop(false), m_bShowTimeBar(false), m_pkVideoData(nullptr),
      m_pkDecoder(nullptr), m_pkPixelBuffer(nullptr), m_eImageID(DUMMY_IMAGE), m_vCurrentTime(0.0f)
{
    Init();
}

// DeInit does not touch the decoder, so the decoder is deleted separately here, after everything
// that might use it is gone.
CGUIVideo::~CGUIVideo()
{
    DeInit();
    delete m_pkDecoder;
}

void CGUIVideo::Init()
{
    m_pkDecoder = new CGUIVideoDecoderMJPEG();
    SetXMLTag(XMLTAG_GUIVIDEO);
}

void CGUIVideo::ReleaseImage()
{
    // The image goes first: the wrapper must not keep pixels that are about to be deleted.
    Resources().FreeImageResource(m_eImageID);
    m_eImageID = DUMMY_IMAGE;
    delete[] m_pkPixelBuffer;
    m_pkPixelBuffer = nullptr;
}

// Leaves the decoder in place, so the control can load again afterwards, as ReadFromStream does.
// The observer is removed only when the registry still has a general resource manager.
void CGUIVideo::DeInit()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (m_eVideoID != 0)
    {
        if (rkRegistry.HasGeneralResourceManager())
        {
            rkRegistry.GetGeneralResourceManager().RemoveObserver(m_eVideoID, this);
        }
        Resources().FreeGeneralResource(m_eVideoID);
    }
    // Reset in every case, so a later SetMovie with the old ID is not skipped as a repeat.
    m_eVideoID = static_cast<GeneralResource_t>(0);
    Timer().RemoveAnimationCallback(this);
    ReleaseImage();
    delete m_pkVideoData;
    m_pkVideoData = nullptr;
}

// A repeated ID returns early, so the resource is not requested twice. Passing 0 releases the old
// resource but keeps the loaded record and image as they are.
void CGUIVideo::SetMovie(const GeneralResource_t& eVideoID)
{
    if (eVideoID == m_eVideoID)
    {
        return;
    }
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (m_eVideoID != 0)
    {
        if (rkRegistry.HasGeneralResourceManager())
        {
            rkRegistry.GetGeneralResourceManager().RemoveObserver(m_eVideoID, this);
        }
        Resources().FreeGeneralResource(m_eVideoID);
    }
    m_eVideoID = static_cast<GeneralResource_t>(0);
    if (eVideoID == 0)
    {
        return;
    }
    // The ID is kept only once the general resources took it: an unknown one (say from a damaged
    // stream) throws here and leaves nothing that the destructor would hand back and throw on again.
    rkRegistry.GetGeneralResourceManager().AddObserver(eVideoID, this);
    m_eVideoID = eVideoID;
    // The file is loaded before the resource is requested, from the path already registered for
    // the ID.
    SetMovie(Resources().GetGeneralResourcePath(m_eVideoID));
    Resources().RequestGeneralResource(m_eVideoID);
}

// Goes through the path overload, which restarts playback itself when the control was playing
// before the reload.
void CGUIVideo::OnResourceChange()
{
    SetMovie(Resources().GetGeneralResourcePath(m_eVideoID));
}

void CGUIVideo::SetMovie(const Qe_String& kPath)
{
    if (kPath.IsEmpty())
    {
        return;
    }
    // A playing video goes on playing the new file, at its rate; one that fails to load leaves the
    // timer, since nothing is left to play.
    const Qe_Bool bWasPlaying = IsAnimating();
    // The callback is removed before the record is replaced, so no step runs against half-built
    // state. bWasPlaying restores playback further down, once loading has worked.
    Timer().RemoveAnimationCallback(this);
    delete m_pkVideoData;
    m_pkVideoData = new CGUIVideoData();
    // Clears m_pkPixelBuffer, so any return below without a new buffer leaves Resume, GotoFrame
    // and DoAnimate doing nothing, and DoDraw shows the placeholder.
    ReleaseImage();
    m_vCurrentTime = 0.0f;

    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    Qe_File* pkFile = rkFiles.Open(kPath, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    // An unopenable file leaves an empty record and no image.
    if (pkFile == nullptr)
    {
        return;
    }
    if (!m_pkDecoder->Decode(*m_pkVideoData, pkFile))
    {
        rkFiles.Close(pkFile);
        // A refused file leaves an empty record: no frames, no rate.
        delete m_pkVideoData;
        m_pkVideoData = new CGUIVideoData();
        return;
    }
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const CGUICommonEnums::ImageType_t eFormat = rkGfx.GetScreenFormat();
    // Bytes per pixel are taken from the top 8 bits of the screen format value. If that byte is 4,
    // a 320 x 240 video needs 320 * 240 * 4 = 307200 bytes.
    const Qe_UByte ubBytesPerPixel = static_cast<Qe_UByte>(static_cast<Qe_UInt>(eFormat) >> 24);
    // Computed wide and bounded: a header can declare sizes whose product wraps 32 bits.
    const Qe_UInt64 uiSize =
        static_cast<Qe_UInt64>(m_pkVideoData->GetWidth()) * m_pkVideoData->GetHeight() * ubBytesPerPixel;
    // The size is cut to 32 bits only for this debug message.
    CGUIComponentManager::GetInstance().GetTrace().Log("DEBUG: ",
                                                       Qe_String("CGUIVideo::SetMovie: allocating ") +
                                                           Qe_String(static_cast<Qe_UInt>(uiSize)) +
                                                           " bytes for memory image\n",
                                                       "", "");
    // A size of zero, or one above cuiMaxPixelBufferSize, gets no buffer. For example, 4096 x 4096
    // x 4 = 64 MiB exceeds 32 MiB, so the video counts as not loaded. A failed nothrow allocation
    // also leaves the buffer null. The trailing () zero-fills the buffer.
    if (uiSize != 0 && uiSize <= cuiMaxPixelBufferSize)
    {
        m_pkPixelBuffer = new (std::nothrow) Qe_UByte[static_cast<size_t>(uiSize)]();
    }
    if (m_pkPixelBuffer != nullptr)
    {
        m_eImageID = Resources().RegisterDynamicImage(m_pkPixelBuffer, m_pkVideoData->GetWidth(),
                                                      m_pkVideoData->GetHeight(),
                                                      static_cast<Qe_UInt>(eFormat), false);
        // Held while the control shows it, so no other dynamic image takes the slot over.
        Resources().RequestImageResource(m_eImageID);
        // The decoder must know the output layout before the first DecodeFrame call in GotoFrame.
        m_pkDecoder->SetBPP(ubBytesPerPixel);
        m_pkDecoder->SetDestinationFormat(eFormat);
        GotoFrame(m_uiStartFrame);
        if (bWasPlaying)
        {
            Play();
        }
    }
    // Closed on both the success path and the no-buffer path. Frames are later read from the
    // record's own data, not from the file.
    rkFiles.Close(pkFile);
}

// Truncates to whole milliseconds, so 40000 µs gives 40. Anything under 1000 µs gives 0, the
// every-pass case that DoAnimate handles.
Qe_UInt CGUIVideo::FrameInterval() const
{
    return m_pkVideoData != nullptr ? m_pkVideoData->GetMicroSecondsPerFrame() / 1000 : 0;
}

// Does not reset the position, so Play after Pause continues from the current frame. Removing
// first leaves a single registration at the current interval.
void CGUIVideo::Play()
{
    Timer().RemoveAnimationCallback(this);
    Resume();
}

// Keeps m_vCurrentTime and the shown frame, so Resume or Play continues from here.
void CGUIVideo::Pause()
{
    Timer().RemoveAnimationCallback(this);
}

void CGUIVideo::Resume()
{
    // Without frames there is nothing to step: a missing file must not wake the main loop every pass.
    if (m_pkVideoData != nullptr && m_pkPixelBuffer != nullptr && m_pkVideoData->GetNumberOfFrames() > 0)
    {
        Timer().AddAnimationCallback(FrameInterval(), this);
    }
}

// The position goes back to 0 while the start frame is shown. Playing again then counts frames
// from 0.
void CGUIVideo::Stop()
{
    Timer().RemoveAnimationCallback(this);
    m_vCurrentTime = 0.0f;
    GotoFrame(m_uiStartFrame);
}

// The record's current frame is set first because GetFrameData reports the offset and size of that
// frame. The area is invalidated even when nothing was decoded.
void CGUIVideo::GotoFrame(const Qe_UInt& uiFrame)
{
    if (m_pkVideoData == nullptr || m_pkPixelBuffer == nullptr || m_pkDecoder == nullptr)
    {
        return;
    }
    m_pkVideoData->SetCurrentFrame(uiFrame);
    Qe_UInt uiOffset = 0;
    Qe_UInt uiSize = 0;
    m_pkVideoData->GetFrameData(uiOffset, uiSize);
    // Summed in 64 bits, so an offset near 2^32 plus its size cannot wrap around and pass the
    // bounds check.
    const Qe_UInt64 uiEnd = static_cast<Qe_UInt64>(uiOffset) + uiSize;
    // Only a frame that lies wholly inside the file data is handed to the decoder.
    if (m_pkVideoData->GetData() != nullptr && uiSize != 0 && uiEnd <= m_pkVideoData->GetDataLength())
    {
        m_pkDecoder->DecodeFrame(m_pkVideoData->GetData() + uiOffset, uiSize, m_pkPixelBuffer);
        Resources().RefreshImageResource(m_eImageID, m_pkPixelBuffer);
    }
    InvalidateArea();
}

void CGUIVideo::DoAnimate(const Qe_Value& vTimes)
{
    if (m_pkPixelBuffer == nullptr || m_pkDecoder == nullptr || m_pkVideoData == nullptr)
    {
        return;
    }
    // A video without a frame interval is called every pass (the timer then reports no interval
    // count): one frame per pass.
    const Qe_Value vSteps = vTimes < 0.0f ? 1.0f : vTimes;
    if (m_vCurrentTime + vSteps < static_cast<Qe_Value>(m_pkVideoData->GetNumberOfFrames()))
    {
        m_vCurrentTime += vSteps;
    }
    else if (m_bLoop)
    {
        m_vCurrentTime = 0.0f;
    }
    else
    {
        Stop();
    }
    // After Stop or a loop, the time is 0, so frame 0 is decoded here.
    GotoFrame(static_cast<Qe_UInt>(std::floor(m_vCurrentTime)));
}

// Switching auto start off does not pause a running video.
void CGUIVideo::SetAutoStart(const Qe_Bool& bAutoStart)
{
    if (bAutoStart != m_bAutoStart)
    {
        m_bAutoStart = bAutoStart;
        if (m_bAutoStart)
        {
            Play();
        }
    }
}

Qe_UInt CGUIVideo::GetCurrentFrame() const
{
    return m_pkVideoData != nullptr ? m_pkVideoData->GetCurrentFrame() : 0;
}

Qe_UInt CGUIVideo::GetVideoWidth() const
{
    return m_pkVideoData != nullptr ? m_pkVideoData->GetWidth() : 0;
}

Qe_UInt CGUIVideo::GetVideoHeight() const
{
    return m_pkVideoData != nullptr ? m_pkVideoData->GetHeight() : 0;
}

Qe_UByte CGUIVideo::GetVideoBytePerPixel() const
{
    return m_pkVideoData != nullptr ? m_pkVideoData->GetBytePerPixel() : 0;
}

Qe_UInt CGUIVideo::GetLengthInFrames() const
{
    return m_pkVideoData != nullptr ? m_pkVideoData->GetNumberOfFrames() : 0;
}

// For example, 100 frames at 40000 µs give 4000 ms. Results at or above 2^32 - 1 are clamped to
// 0xFFFFFFFF.
Qe_UInt CGUIVideo::GetLengthInMS() const
{
    if (m_pkVideoData == nullptr)
    {
        return 0;
    }
    // Long videos at a low rate pass 2^32 microseconds: the product is taken wide.
    const Qe_UInt64 uiMS = static_cast<Qe_UInt64>(m_pkVideoData->GetNumberOfFrames()) *
                           m_pkVideoData->GetMicroSecondsPerFrame() / 1000;
    return uiMS < 0xFFFFFFFFull ? static_cast<Qe_UInt>(uiMS) : 0xFFFFFFFFu;
}

Qe_Bool CGUIVideo::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const CGUIRect kRect = GetAbsRect();
    // No registered image, because of no file, a refused file or no buffer: only the placeholder
    // line is drawn.
    if (m_eImageID == DUMMY_IMAGE)
    {
        rkGfx.SetForegroundColor(cuiPlaceholderColor);
        rkGfx.Line(kRect);
        return true;
    }
    // The frame is stretched to the control's width and height, not drawn at the video's own size.
    rkGfx.BlitImgExt(m_eImageID, GetAbsXPos(), GetAbsYPos(), GetWidth(), GetHeight(), true, 255);
    if (m_bShowTimeBar && m_pkVideoData != nullptr)
    {
        const Qe_Value vLeft = GetAbsXPos();
        const Qe_Value vBottom = GetAbsYPosBEdge();
        rkGfx.SetForegroundColor(cuiTimeBarColor);
        rkGfx.FilledRect(CGUIRect(vLeft, vBottom - cvTimeBarHeight, GetAbsXPosREdge(), vBottom));
        const Qe_UInt uiFrame = m_pkVideoData->GetCurrentFrame();
        // A current frame other than 0 implies at least two frames: the division is safe.
        if (uiFrame != 0)
        {
            // Progress is the frame over the last frame index. Frame 5 of an 11-frame video gives
            // 5 / 10 = 0.5, so half the bar's width.
            const Qe_Value vPart = static_cast<Qe_Value>(uiFrame) /
                                   static_cast<Qe_Value>(m_pkVideoData->GetNumberOfFrames() - 1);
            rkGfx.SetForegroundColor(cuiTimeBarProgressColor);
            rkGfx.FilledRect(CGUIRect(vLeft, vBottom - cvTimeBarHeight, vLeft + vPart * GetWidth(), vBottom));
        }
    }
    return true;
}

// DeInit runs first, which sets m_eVideoID to 0. Without that, a stream naming the already loaded
// ID would be skipped by SetMovie's repeat check, after its resource had just been released.
void CGUIVideo::ReadFromStream()
{
    DeInit();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiVideoClassVersion, cuiVideoMinClassVersion);
    CGUIObject::ReadFromStream();
    rkReader.DeleteCommentTag(XMLTAG_GUIVIDEO);
    // All fields are read before SetMovie, so the new start frame is the one decoded when the
    // video loads.
    const GeneralResource_t eVideoID = rkReader.ReadGeneralResourceID("VideoID");
    m_uiStartFrame = rkReader.ReadUInt("StartFrame");
    m_bAutoStart = rkReader.ReadBool("AutoStart");
    m_bLoop = rkReader.ReadBool("Loop");
    if (uiVersion >= 2)
    {
        m_bShowTimeBar = rkReader.ReadBool("ShowTimeBar");
    }
    SetMovie(eVideoID);
    if (m_bAutoStart)
    {
        Play();
    }
    rkReader.DeleteCommentTag("/GUIVideo");
    InvalidateArea();
}

// Always writes the current version, so the ShowTimeBar field is always present in the output.
void CGUIVideo::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciVideoClassID, cuiVideoClassVersion);
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_GUIVIDEO);
    rkWriter.WriteGeneralResourceID(m_eVideoID, "VideoID");
    rkWriter.WriteUInt(m_uiStartFrame, "StartFrame");
    rkWriter.WriteBool(m_bAutoStart, "AutoStart");
    rkWriter.WriteBool(m_bLoop, "Loop");
    rkWriter.WriteBool(m_bShowTimeBar, "ShowTimeBar");
    rkWriter.WriteCommentTag("/GUIVideo");
    WriteStreamingFooter(bWriteClassID);
}

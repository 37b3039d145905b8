// A parsed video: the whole file's bytes (in place when the file lies in constant memory), the frame
// size and rate, and a table of where each frame's compressed data lies in those bytes.
#ifndef GUIVIDEODATA_H
#define GUIVIDEODATA_H

#include "base/Qe_Types.h"

class CGUIVideoData
{
public:
    // Where one frame's data starts in the file data, and its length in bytes.
    struct Frames_t
    {
        Qe_UInt Offset;
        Qe_UInt Size;
    };

    CGUIVideoData();
    // Frees the file data when the record owns it, and the frame table.
    ~CGUIVideoData();

    void SetWidth(const Qe_UInt& uiWidth) { m_uiWidth = uiWidth; }
    void SetHeight(const Qe_UInt& uiHeight) { m_uiHeight = uiHeight; }
    void SetBytesPerPixel(const Qe_UByte& ubBPP) { m_ubBPP = ubBPP; }
    // Stores the pointer only: earlier data is not freed.
    void SetData(Qe_UByte* pubData) { m_pubData = pubData; }
    void SetDataLength(const Qe_UInt& uiDataLength) { m_uiDataLength = uiDataLength; }
    void SetMicroSecondsPerFrame(const Qe_UInt& uiMicroSeconds) { m_uiMicroSecondsPerFrame = uiMicroSeconds; }
    void SetDeleteDataOnDestruction(bool bDeleteData) { m_bDeleteData = bDeleteData; }
    // Replaces the frame table by one of n entries, each (0, 0).
    void SetNumberOfFrames(const Qe_UInt& uiNumberOfFrames);
    // Ignored for an index beyond the table.
    void SetFrameOffset(const Qe_UInt& uiIndex, const Qe_UInt& uiOffset, const Qe_UInt& uiSize);
    // Ignored for a frame beyond the table.
    void SetCurrentFrame(const Qe_UInt& uiFrame);

    Qe_UInt GetWidth() const { return m_uiWidth; }
    Qe_UInt GetHeight() const { return m_uiHeight; }
    Qe_UByte* GetData() const { return m_pubData; }
    Qe_UByte GetBytePerPixel() const { return m_ubBPP; }
    bool GetDeleteDataOnDestruction() const { return m_bDeleteData; }
    Qe_UInt GetDataLength() const { return m_uiDataLength; }
    Qe_UInt GetNumberOfFrames() const { return m_uiNumberOfFrames; }
    Qe_UInt GetMicroSecondsPerFrame() const { return m_uiMicroSecondsPerFrame; }
    Qe_UInt GetCurrentFrame() const { return m_uiCurrentFrame; }
    // Width x height x bytes per pixel.
    Qe_UInt GetFrameSize() const { return m_uiWidth * m_uiHeight * m_ubBPP; }
    // The current frame's entry; (0, 0) without a table.
    void GetFrameData(Qe_UInt& ruiOffset, Qe_UInt& ruiSize) const;

    // Frees the file data and clears the pointer.
    void DeleteData();

private:
    // A copy would free buffers the original still owns.
    CGUIVideoData(const CGUIVideoData&) = delete;
    CGUIVideoData& operator=(const CGUIVideoData&) = delete;

    Qe_UInt m_uiWidth;
    Qe_UInt m_uiHeight;
    Qe_UByte m_ubBPP;
    Qe_UInt m_uiDataLength;
    Qe_UInt m_uiNumberOfFrames;
    Qe_UInt m_uiMicroSecondsPerFrame;
    Qe_UInt m_uiCurrentFrame;
    Frames_t* m_pkFrameOffsets;
    Qe_UByte* m_pubData;
    bool m_bDeleteData;
};

#endif // GUIVIDEODATA_H

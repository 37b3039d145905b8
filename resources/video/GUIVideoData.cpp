/*
 * Holds a parsed video's file bytes, frame geometry and per-frame offset table. A decoder fills
 * it, then a player picks the frame to show with SetCurrentFrame and reads its place with
 * GetFrameData. Whether the bytes are freed depends on the ownership flag.
 */
#include "resources/video/GUIVideoData.h"

CGUIVideoData::CGUIVideoData()
    : m_uiWidth(0), m_uiHeight(0), m_ubBPP(0), m_uiDataLength(0), m_uiNumberOfFrames(0), m_uiMicroSecondsPerFrame(0),
      m_uiCurrentFrame(0), m_pkFrameOffsets(nullptr), m_pubData(nullptr), m_bDeleteData(true)
{
}

CGUIVideoData::~CGUIVideoData()
{
    // The file data is freed only when owned; the frame table is always freed here.
    if (m_bDeleteData)
    {
        DeleteData();
    }
    delete[] m_pkFrameOffsets;
}

void CGUIVideoData::SetNumberOfFrames(const Qe_UInt& uiNumberOfFrames)
{
    // The old table is dropped first, so a count of 0 leaves no table at all.
    delete[] m_pkFrameOffsets;
    m_pkFrameOffsets = nullptr;
    m_uiNumberOfFrames = uiNumberOfFrames;
    if (uiNumberOfFrames > 0)
    {
        // The trailing () zero-initialises every entry, giving each frame (0, 0) until
        // SetFrameOffset fills it.
        m_pkFrameOffsets = new Frames_t[uiNumberOfFrames]();
    }
}

void CGUIVideoData::SetFrameOffset(const Qe_UInt& uiIndex, const Qe_UInt& uiOffset, const Qe_UInt& uiSize)
{
    if (uiIndex < m_uiNumberOfFrames)
    {
        m_pkFrameOffsets[uiIndex].Offset = uiOffset;
        m_pkFrameOffsets[uiIndex].Size = uiSize;
    }
}

void CGUIVideoData::SetCurrentFrame(const Qe_UInt& uiFrame)
{
    if (uiFrame < m_uiNumberOfFrames)
    {
        m_uiCurrentFrame = uiFrame;
    }
}

void CGUIVideoData::GetFrameData(Qe_UInt& ruiOffset, Qe_UInt& ruiSize) const
{
    // The null test covers a record whose frame count was never set.
    if (m_pkFrameOffsets == nullptr || m_uiCurrentFrame >= m_uiNumberOfFrames)
    {
        ruiOffset = 0;
        ruiSize = 0;
        return;
    }
    ruiOffset = m_pkFrameOffsets[m_uiCurrentFrame].Offset;
    ruiSize = m_pkFrameOffsets[m_uiCurrentFrame].Size;
}

void CGUIVideoData::DeleteData()
{
    delete[] m_pubData;
    m_pubData = nullptr;
}

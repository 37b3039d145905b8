// Read-ahead window of the stream readers.
//
// The readers take a stream file value by value, but asking the file for every byte costs a virtual
// call and its checks per byte. The window reads the file in blocks and hands the bytes out from
// memory. The file's position therefore runs ahead of what the reader has consumed, by at most one
// block; the buffered bytes are dropped as soon as the reader is given another file or the file was
// moved since the last block (a loader that rewinds the file and reads it again gets its bytes
// afresh).
#ifndef GUISTREAMREADWINDOW_H
#define GUISTREAMREADWINDOW_H

#include "base/Qe_File.h"
#include "base/Qe_Types.h"

#include <cstring>

class CGUIStreamReadWindow
{
public:
    static const Qe_UInt cuiBlockSize = 4096;

    CGUIStreamReadWindow() : m_pkFile(nullptr), m_uiFileEnd(0), m_uiPos(0), m_uiEnd(0) {}

    // Keeps the buffered bytes only when they are the continuation of pkFile's current position.
    void Attach(Qe_File* pkFile)
    {
        if (pkFile != m_pkFile || (m_uiPos != m_uiEnd && pkFile->GetPosition() != m_uiFileEnd))
        {
            m_pkFile = pkFile;
            m_uiPos = 0;
            m_uiEnd = 0;
        }
    }

    // Forgets the buffered bytes.
    void Drop()
    {
        m_pkFile = nullptr;
        m_uiPos = 0;
        m_uiEnd = 0;
    }

    Qe_UInt Available() const { return m_uiEnd - m_uiPos; }
    const Qe_UByte* Data() const { return m_aubBlock + m_uiPos; }
    void Consume(Qe_UInt uiCount) { m_uiPos += uiCount; }

    // Reads the next block once every buffered byte is consumed. False when the file reported an
    // error before the read (the end of the file included) or delivered nothing; the file's error
    // code then tells why.
    Qe_Bool Refill()
    {
        if (m_uiPos != m_uiEnd)
        {
            return true;
        }
        m_uiPos = 0;
        m_uiEnd = 0;
        if (m_pkFile->GetError() != ERR_NONE)
        {
            return false;
        }
        m_uiEnd = m_pkFile->Read8(m_aubBlock, cuiBlockSize);
        m_uiFileEnd = m_pkFile->GetPosition();
        return m_uiEnd != 0;
    }

    // Copies uiCount bytes to pubDest (null: drops them), from the window first and then straight
    // from the file. Returns the number of bytes delivered; fewer than asked only at the end of the
    // file or on a read error.
    Qe_UInt Take(Qe_UByte* pubDest, Qe_UInt uiCount)
    {
        Qe_UInt uiDone = 0;
        while (uiDone < uiCount)
        {
            if (m_uiPos == m_uiEnd)
            {
                // A large remainder goes straight into the destination.
                if (pubDest != nullptr && uiCount - uiDone >= cuiBlockSize)
                {
                    if (m_pkFile->GetError() != ERR_NONE)
                    {
                        break;
                    }
                    const Qe_UInt uiRead = m_pkFile->Read8(pubDest + uiDone, uiCount - uiDone);
                    uiDone += uiRead;
                    break;
                }
                if (!Refill())
                {
                    break;
                }
            }
            Qe_UInt uiChunk = m_uiEnd - m_uiPos;
            if (uiChunk > uiCount - uiDone)
            {
                uiChunk = uiCount - uiDone;
            }
            if (pubDest != nullptr)
            {
                std::memcpy(pubDest + uiDone, m_aubBlock + m_uiPos, uiChunk);
            }
            m_uiPos += uiChunk;
            uiDone += uiChunk;
        }
        return uiDone;
    }

    // Bytes still to be read: the buffered ones and those the file has left.
    Qe_UInt64 BytesLeft() const
    {
        return static_cast<Qe_UInt64>(m_uiEnd - m_uiPos) + m_pkFile->GetRemainingBytes();
    }

private:
    Qe_File* m_pkFile;
    Qe_UInt m_uiFileEnd; // the file's position after the last block
    Qe_UInt m_uiPos;
    Qe_UInt m_uiEnd;
    Qe_UByte m_aubBlock[cuiBlockSize];
};

#endif // GUISTREAMREADWINDOW_H

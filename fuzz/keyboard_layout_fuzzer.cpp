// The keyboard layout file in both stream forms. The first byte chooses the form (bit 0: binary); the
// other bytes are the file. The layout read is then written back, laid out for a keyboard size and
// edited, as the keyboards and a layout editor would.
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "controls/text/GUIOnscreenKeyboardLayout.h"
#include "streaming/GUIStreamReaderBinary.h"
#include "streaming/GUIStreamReaderXML.h"
#include "streaming/GUIStreamWriterXML.h"
#include "core/utils/GUITrace.h"
#include "base/Qe_File.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
    {
        return 0;
    }
    CGUIComponentManager::GetInstance().GetTrace().SetTraceActive(GUITRACE_NOT_ACTIVE);
    std::vector<Qe_UByte> aFile(data + 1, data + size);
    aFile.push_back(0);
    Qe_MemoryFile kFile(aFile.data(), static_cast<Qe_UInt>(size - 1), FS_READACCESS);
    std::unique_ptr<CGUIStreamReader> pkReader;
    if ((data[0] & 1u) != 0)
    {
        pkReader.reset(new CGUIStreamReaderBinary());
    }
    else
    {
        pkReader.reset(new CGUIStreamReaderXML());
    }
    pkReader->SetStreamingFile(&kFile);
    CGUIOnscreenKeyboardLayout kLayout;
    try
    {
        kLayout.ReadFromStream();
    }
    catch (const CGUIException&)
    {
    }
    pkReader->ResetStreamingFile();
    pkReader.reset();

    kLayout.CalcKeyRects(800.0f, 240.0f);
    {
        std::vector<char> aOut(1 << 16, 0);
        Qe_MemoryFile kOut(aOut.data(), static_cast<Qe_UInt>(aOut.size()), FS_WRITEACCESS | FS_READACCESS);
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(&kOut);
        try
        {
            kLayout.WriteToStream(false);
        }
        catch (const CGUIException&)
        {
        }
        kWriter.SetStreamingFile(nullptr);
    }
    // Delete the first sub-key, key, row and page found, recomputing after each.
    CGUIOnscreenKeyboardLayout::KeyboardPage_t* pkPage = kLayout.GetPage(0u);
    if (pkPage != nullptr && pkPage->pkLines.GetQuantity() > 0)
    {
        CGUIOnscreenKeyboardLayout::KeyboardLine_t* pkLine = pkPage->pkLines[0];
        if (pkLine->pkKeys.GetQuantity() > 0)
        {
            CGUIOnscreenKeyboardLayout::KeyboardKey_t* pkKey = pkLine->pkKeys[0];
            if (pkKey->pkSubChars != nullptr && pkKey->pkSubChars->pkKeys.GetQuantity() > 0)
            {
                kLayout.DeleteSubKey(pkKey->pkSubChars->pkKeys[0]);
            }
            kLayout.DeleteKey(pkKey);
        }
        kLayout.DeleteLine(pkLine);
        kLayout.DeletePage(pkPage);
    }
    return 0;
}

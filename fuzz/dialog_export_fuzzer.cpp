// Dialog export: every dialog that loads from a file (in either stream form) is written back with the
// resource manager's dialog writer, loaded again from that text and written once more. The text must
// load, and for a dialog that loaded whole (skipping off) the second text must equal the first: the
// exported dialog is a faithful, stable copy of the tree. With skipping on, the loader keeps objects
// whose reading broke off as damaged objects, half-read by definition; their export must write and
// load again, but it need not be a fixed point. The first byte chooses the form of the input (bit 0:
// binary) and skipping (bit 1); the other bytes are the file.
//
// The text form keeps six decimals: a tiny negative number is written as "-0.000000" and reads back
// as zero, which is then written as "0.000000". The two texts are compared with that one difference
// taken out.
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "streaming/GUIFactoryManager.h"
#include "core/GUIObject.h"
#include "resources/GUIResourceManager.h"
#include "streaming/GUIStreamReaderBinary.h"
#include "streaming/GUIStreamReaderXML.h"
#include "streaming/GUIStreamWriterXML.h"
#include "core/utils/GUITrace.h"
#include "base/Qe_File.h"

#include "fuzz/support/ControlFuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Room for the export of inputs of the usual fuzzing lengths; an export that does not fit is skipped.
const size_t cuiExportCapacity = 1u << 16;

// The exported text, without the fill after it, with negative zeros written as zeros.
std::string Normalised(const std::vector<Qe_UByte>& aText)
{
    std::string kText(aText.begin(), aText.end());
    // The blanks the file was filled with before the export.
    kText.erase(kText.find_last_not_of(' ') + 1);
    const std::string kNegativeZero(">-0.000000<");
    for (std::string::size_type uiPos = kText.find(kNegativeZero); uiPos != std::string::npos;
         uiPos = kText.find(kNegativeZero, uiPos))
    {
        kText.erase(uiPos + 1, 1);
    }
    return kText;
}

// Shows where the two exports part: the lines around the first difference of each.
void ReportDifference(const std::string& kFirst, const std::string& kSecond)
{
    std::string::size_type uiAt = 0;
    while (uiAt < kFirst.size() && uiAt < kSecond.size() && kFirst[uiAt] == kSecond[uiAt])
    {
        ++uiAt;
    }
    const auto Around = [uiAt](const std::string& kText)
    {
        std::string::size_type uiStart = uiAt;
        for (int iLines = 0; iLines < 4 && uiStart > 0; uiStart = uiStart > 0 ? uiStart - 1 : 0)
        {
            iLines += kText[uiStart - 1] == '\n' ? 1 : 0;
        }
        return kText.substr(uiStart, uiAt - uiStart + 200);
    };
    std::fprintf(stderr, "dialog_export: the exports part at byte %zu\n--- first:\n%s\n--- second:\n%s\n", uiAt,
                 Around(kFirst).c_str(), Around(kSecond).c_str());
}

// Loads a dialog from the file with the active reader, or null.
CGUIObject* Load(Qe_File& rkFile)
{
    try
    {
        return CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromFile(&rkFile);
    }
    catch (const CGUIException&)
    {
        return nullptr;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
    {
        return 0;
    }
    CGUIComponentManager& rkRegistry = fuzzsupport::QuietControlEnvironment();
    CGUIFactoryManager& rkManager = rkRegistry.GetFactoryManager();
    rkManager.SetSkipCorruptedData((data[0] & 2u) != 0);

    std::vector<Qe_UByte> aInput(data + 1, data + size);
    aInput.push_back(0);
    std::unique_ptr<CGUIObject> pkDialog;
    {
        std::unique_ptr<CGUIStreamReader> pkReader;
        if ((data[0] & 1u) != 0)
        {
            pkReader.reset(new CGUIStreamReaderBinary());
        }
        else
        {
            pkReader.reset(new CGUIStreamReaderXML());
        }
        Qe_MemoryFile kInput(aInput.data(), static_cast<Qe_UInt>(aInput.size()), FS_READACCESS);
        pkDialog.reset(Load(kInput));
    }
    if (pkDialog == nullptr)
    {
        return 0;
    }

    CGUIStreamWriterXML kWriter;
    CGUIResourceManager& rkResources = rkRegistry.GetResourceManager();
    std::vector<Qe_UByte> aFirst(cuiExportCapacity, ' ');
    Qe_MemoryFile kFirst(aFirst.data(), static_cast<Qe_UInt>(aFirst.size()), FS_READACCESS | FS_WRITEACCESS);
    if (!rkResources.WriteDialogToFile(&kFirst, pkDialog.get()))
    {
        return 0;
    }
    pkDialog.reset();

    std::unique_ptr<CGUIObject> pkReloaded;
    {
        CGUIStreamReaderXML kReader;
        pkReloaded.reset(Load(kFirst));
    }
    if (pkReloaded == nullptr)
    {
        std::abort(); // the export of a loaded dialog does not load
    }
    std::vector<Qe_UByte> aSecond(cuiExportCapacity, ' ');
    Qe_MemoryFile kSecond(aSecond.data(), static_cast<Qe_UInt>(aSecond.size()),
                          FS_READACCESS | FS_WRITEACCESS);
    if (!rkResources.WriteDialogToFile(&kSecond, pkReloaded.get()))
    {
        std::abort(); // the reloaded export cannot be written
    }
    const Qe_Bool bWhole = (data[0] & 2u) == 0;
    if (bWhole && aSecond != aFirst && Normalised(aSecond) != Normalised(aFirst))
    {
        ReportDifference(Normalised(aFirst), Normalised(aSecond));
        std::abort(); // the export is not a stable copy of the tree
    }
    return 0;
}

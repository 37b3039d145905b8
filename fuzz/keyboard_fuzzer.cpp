// Key-grid keyboards built from keyboard layout files in both stream forms. The first byte chooses the
// form (bit 0: binary, read as a file of another suffix than "xml"); the other bytes are the file. The
// keyboard is then restyled and drawn, as a GUI does after building it.
#include "controls/text/GUIKeyboard.h"
#include "base/Qe_File.h"

#include "fuzz/support/ControlFuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
    {
        return 0;
    }
    fuzzsupport::QuietControlEnvironment();

    std::vector<Qe_UByte> aFile(data + 1, data + size);
    aFile.push_back(0);
    Qe_MemoryFile kFile(aFile.data(), static_cast<Qe_UInt>(size - 1), FS_READACCESS);
    CGUIKeyboard kKeyboard(nullptr, 0.0f, 0.0f, 800.0f, 240.0f, NO_HANDLE);
    kKeyboard.LoadLayout(&kFile, Qe_String((data[0] & 1u) != 0 ? "bin" : "xml"));
    kKeyboard.SetFont(FNT_DEFAULT);
    kKeyboard.SetWidth(400.0f);
    kKeyboard.UpdateInvalidation();
    kKeyboard.HandleDraw(CGUIRect(0.0f, 0.0f, 800.0f, 240.0f));
    return 0;
}

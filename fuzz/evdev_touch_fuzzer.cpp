// The evdev record reader of the touch screen: any sequence of 24-byte input records (and reads of other
// sizes) with any touch range, offset and filter, through the handler the reader thread calls for
// each read, on an 800 x 480 screen.
#include "tests/core/RecordingGfxWrap.h"

#include "core/GUIComponentManager.h"
#include "core/GUIEvent.h"
#include "platform/linux/GUIInputDeviceUnix.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
// The reader with its per-read handler reachable. Its device is /dev/null, and it is stopped before
// use, so that the pauses it makes after odd records return at once.
class FuzzTouchReader : public CGUIInputThreadDeviceUnix_TouchScreen
{
public:
    FuzzTouchReader(CGUIInputDeviceUnix* pkDevice, Qe_Int iFilter)
        : CGUIInputThreadDeviceUnix_TouchScreen(pkDevice, "/dev/null", iFilter)
    {
        Stop();
    }
    using CGUIInputThreadDeviceUnix_TouchScreen::HandleRead;
};

Qe_Int Int16At(const uint8_t* pubData)
{
    return static_cast<int16_t>(static_cast<uint16_t>(pubData[0] | (pubData[1] << 8)));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The graphics wrapper registers itself; the reader asks it for the physical screen size.
    static CRecordingGfxWrap* s_pkGfx = new CRecordingGfxWrap(800, 480);
    // The medium without device paths starts no thread of its own; it only answers the debug flag.
    static CGUIInputDeviceUnix* s_pkDevice = new CGUIInputDeviceUnix(nullptr, nullptr, nullptr, 2);
    (void)s_pkGfx;

    const size_t cuiSettings = 9;
    if (size < cuiSettings)
    {
        return 0;
    }
    FuzzTouchReader kReader(s_pkDevice, data[8] % 32);
    kReader.SetSize(Int16At(data), Int16At(data + 2));
    kReader.SetOffset(Int16At(data + 4), Int16At(data + 6));
    const size_t cuiRecord = sizeof(CGUIInputThreadUnix::RawInputEvent_t);
    for (size_t uiPos = cuiSettings; uiPos < size; uiPos += cuiRecord)
    {
        CGUIInputThreadUnix::RawInputEvent_t kRecord;
        std::memset(&kRecord, 0, sizeof(kRecord));
        const size_t uiBytes = size - uiPos < cuiRecord ? size - uiPos : cuiRecord;
        std::memcpy(&kRecord, data + uiPos, uiBytes);
        // A short last piece stands for a short read of the device.
        CGUIMouseEvent* pkEvent = kReader.HandleRead(static_cast<ssize_t>(uiBytes), kRecord);
        delete pkEvent;
    }
    return 0;
}

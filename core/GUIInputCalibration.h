// The touch calibration screen: a root object of its own that runs before the real interface. It
// shows a black screen with a white dot in the top-left corner; after the first touch the dot moves to
// the bottom-right corner; after the second touch the screen is black and the screen ends its own main
// loop with a quit command. The first touch is then read as the input's offset, the second as its size.
//
// Until a touch is recorded, its position is the input media's current offset (first touch) or size
// (second touch), so reading the results early leaves the input media's calibration as it was.
#ifndef GUIINPUTCALIBRATION_H
#define GUIINPUTCALIBRATION_H

#include "core/GUI.h"
#include "base/Qe_Types.h"

class CGUIInputCalibration : public CGUI
{
public:
    // A root at (0, 0) of that size (the physical screen), without ID.
    CGUIInputCalibration(const Qe_UInt& uiWidth, const Qe_UInt& uiHeight);
    ~CGUIInputCalibration() override;

    // Records the first two touches; the second and every later one queue a quit command. Always true.
    Qe_Bool DoClick(const Qe_Value& vX, const Qe_Value& vY) override;
    // The black screen with the dot of the current step. Always true.
    Qe_Bool DoDraw() override;

    // The second touch, each coordinate truncated toward zero.
    void GetSize(Qe_Int& riX, Qe_Int& riY) const;
    // The first touch, each coordinate truncated toward zero.
    void GetOffset(Qe_Int& riX, Qe_Int& riY) const;

private:
    CGUIInputCalibration(const CGUIInputCalibration&) = delete;
    CGUIInputCalibration& operator=(const CGUIInputCalibration&) = delete;

    Qe_UByte m_ubDotSize;
    Qe_UByte m_ubNumberOfClicks;
    Qe_Value m_vXPos[2];
    Qe_Value m_vYPos[2];
};

#endif // GUIINPUTCALIBRATION_H

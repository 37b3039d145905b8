// A mouse pointer drawn in software, for displays without a hardware cursor. It is not a child in the
// object tree: the root owns it, the main loop has it follow the mouse after every event phase, and
// the root draws it last, over everything else.
//
// The pointer is the cursor image with its top-left corner at the pointer's tip when the graphics
// wrapper has that image loaded, else an arrow of 16 by 16 pixels drawn with lines.
#ifndef GUIFAKEMOUSECURSOR_H
#define GUIFAKEMOUSECURSOR_H

#include "core/GUIObject.h"
#include "core/GUIResourceIDs.h"
#include "base/Qe_Types.h"

class CGUIFakeMouseCursor : public CGUIObject
{
public:
    CGUIFakeMouseCursor();
    ~CGUIFakeMouseCursor() override;

    void SetCursorImage(const ImageResource_t& eCursorImage) { m_eCursorImage = eCursorImage; }
    ImageResource_t GetCursorImage() const { return m_eCursorImage; }

    // Follows the mouse: damages the area of the pointer (the image's size, else 16 by 16) at its old
    // place (once it has one) and at the event handler's last mouse position, which becomes its place.
    void Invalidate();

    // Draws the pointer with its tip at its place; always true.
    Qe_Bool DoDraw() override;

private:
    CGUIFakeMouseCursor(const CGUIFakeMouseCursor&) = delete;
    CGUIFakeMouseCursor& operator=(const CGUIFakeMouseCursor&) = delete;

    // The area of the pointer of that size at its place, one pixel wider on every side.
    void InvalidateAtPosition(Qe_Value vWidth, Qe_Value vHeight) const;

    ImageResource_t m_eCursorImage;
    // The place of the pointer's tip; ms_vNoPosition until the first Invalidate.
    Qe_Value m_vPosX;
    Qe_Value m_vPosY;
    Qe_UInt m_cSW_CURSOR_WIDTH;
    Qe_UInt m_cSW_CURSOR_HEIGHT;
};

#endif // GUIFAKEMOUSECURSOR_H

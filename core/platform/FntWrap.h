// The abstract font interface: the current font, the extra spacing between glyphs, the number of
// font slots and the text rotation, and the text operations a platform font wrapper implements.
// Font IDs: FNT_KEYBOARD -2 and FNT_DEFAULT -1 are the framework's fonts, 0 is no font, the fonts of
// the interface follow from 1; a font's slot is its ID + 2.
#ifndef FNTWRAP_H
#define FNTWRAP_H

#include "core/GUICommonEnums.h"
#include "core/GUIResourceIDs.h"
#include "controls/text/GUIText.h"
#include "base/Qe_String.h"
#include "base/Qe_Types.h"

class CFntWrap
{
public:
    // Style bits, combinable.
    enum GUIFont_t : Qe_UInt
    {
        FNT_NORMAL = 0,
        FNT_ITALIC = 1,
        FNT_UNDERLINED = 2,
        FNT_BOLD = 4
    };

    // The size of one glyph.
    struct GlyphMetrics_t
    {
        Qe_Float vWidth;
        Qe_Float vHeight;
    };

    // Lets an implementation draw and measure through one text routine.
    enum TextOperation_t : Qe_UInt
    {
        RENDER_TEXT = 0,
        GET_REQUIRED_SPACE = 1
    };

    // The wrapper is not registered here; the platform wrapper's CreateInstance does that.
    CFntWrap();

    // Draws the string at (x, y) in the current font.
    virtual void Text(Qe_Value vX, Qe_Value vY, const Qe_String* pkString) = 0;
    // Makes a valid ID (-2 up to the slot count - 3) the current font; an invalid one is logged and
    // raises CGUIException, leaving the current font.
    virtual void SetFont(FontResource_t eFontID);
    virtual void SetFontSpacing(Qe_Float vSpacing);
    // Fills the metrics of one 8-bit character; the base leaves them unchanged.
    virtual void GetGlyphMetrics(Qe_UByte ubChar, GlyphMetrics_t& rkMetrics);
    // Size of the string in the current font.
    virtual void RequiredSpace(const Qe_String* pkString, Qe_Value& rvWidth, Qe_Value& rvHeight) = 0;
    // Without bStartAtEnd: the length of the longest beginning of the text that fits into the width.
    // With it: the index at which the longest fitting end of the text begins (0 when the whole text
    // fits, the length when not even its last character does). A null text gives 0.
    virtual void FittingNumChars(const Qe_String* pkString, Qe_Value vMaxWidth, Qe_UInt& ruiCount,
                                 Qe_Bool bStartAtEnd);
    virtual Qe_Int GetAscender();
    virtual Qe_Int GetDescender();
    virtual Qe_Int GetInternalLeading();
    // Open and free the font file of an ID; the base does nothing.
    virtual void LoadFont(FontResource_t eFontID);
    virtual void UnloadFont(FontResource_t eFontID);
    // The number of font slots is fixed here: the request is logged and refused.
    virtual Qe_Bool SetNOFFonts(Qe_UInt uiNOFFonts);
    virtual Qe_UInt GetNOFFonts();
    virtual Qe_Float GetTextXPosAdjustment(CGUIText::HorAligned_t eAlignment);
    virtual Qe_Float GetTextYPosAdjustment(CGUIText::VerAligned_t eAlignment);
    virtual ~CFntWrap();

    // Has the registry delete the font wrapper.
    static void DeleteInstance();

    // Registers the font again with new parameters, keeping its permanence: unload, register with
    // the resource manager, load.
    void ChangeFont(FontResource_t eFontID, const Qe_String& kPath, Qe_UInt uiSize, GUIFont_t eStyle);

    void SetRotation(CGUICommonEnums::Rotation_t eRotation) { m_eRotation = eRotation; }
    CGUICommonEnums::Rotation_t GetRotation() const { return m_eRotation; }

protected:
    FontResource_t m_eCurFont;
    Qe_Float m_vSpacing;
    Qe_UInt m_uiNOFFonts;
    CGUICommonEnums::Rotation_t m_eRotation;

private:
    CFntWrap(const CFntWrap&) = delete;
    CFntWrap& operator=(const CFntWrap&) = delete;
};

#endif // FNTWRAP_H

// Arabic shaping for a renderer that draws one glyph per UTF-16 unit and shapes nothing itself.
//
// Each Arabic letter becomes the presentation form (Unicode Arabic Presentation Forms-B) that fits its
// neighbours: isolated, initial, medial or final. Lam followed by alef becomes one lam-alef ligature,
// and transparent marks (vowel signs and other combining marks) stand between letters without
// breaking their joining. The shaped text is then put into display order by the bidirectional
// resolver. The reverse conversion, for editing, turns presentation forms back into base letters and
// ligatures back into two letters.
//
// Stateless: every operation is static and works on constant tables.
#ifndef ARABICUTFCONVERTER_H
#define ARABICUTFCONVERTER_H

#include "base/Qe_String.h"
#include "base/Qe_Types.h"

class ArabicUTFConverter
{
public:
    // One base letter with its presentation forms; 0 where the letter has no such form.
    struct CharRep_t
    {
        unsigned short code;
        unsigned short mIsolated;
        unsigned short mInitial;
        unsigned short mMedial;
        unsigned short mFinal;
    };

    // One ligature: its two letters and its forms.
    struct CombCharRep_t
    {
        unsigned short code[2];
        unsigned short mIsolated;
        unsigned short mInitial;
        unsigned short mMedial;
        unsigned short mFinal;
    };

    // The shaped string in display order; bConverted tells whether any letter was shaped (a string
    // without Arabic letters comes back unchanged and is not reordered).
    static Qe_String ConvertArabic(const Qe_String& kSource, Qe_Bool& bConverted);
    // Ligatures split into their two letters and, with bGlobalCodePresentation, presentation forms
    // turned back into base letters; then put into display order (always, whatever the switch says).
    static Qe_String GetInternTextData(const Qe_String& kSource, const Qe_Bool& bGlobalCodePresentation);
    // Sets ruiLength to the string's length with every ligature form counted twice.
    static void GetTextInUTF16(const Qe_String& kSource, Qe_UInt& ruiLength);

    // The two buffer conversions: each reads up to uiLength units (stopping at a 0 unit), returns the
    // number of units written and ends the output with 0. The output must hold uiLength + 1 units
    // (ShapeArabic) or the doubled-ligature length + 1 (GetTextContextualForm).
    static Qe_UInt ShapeArabic(const unsigned short* pusInput, Qe_UInt uiLength, unsigned short* pusOutput,
                               Qe_Bool& bConverted);
    static Qe_UInt GetTextContextualForm(const unsigned short* pusInput, Qe_UInt uiLength,
                                         unsigned short* pusOutput, const Qe_Bool& bGlobalCodePresentation);

    // Lookups on one unit. A letter is a base letter of the table or one of its presentation forms; a
    // ligature form is one of the isolated or final lam-alef forms.
    static unsigned short GetCode(unsigned short usChar);
    static CharRep_t GetCharRep(unsigned short usChar);
    static CombCharRep_t GetcombCharRep(unsigned short usChar);
    static Qe_Int GetCombCode(unsigned short usChar);
    static CombCharRep_t GetCombCharRep(unsigned short usFirst, unsigned short usSecond);
    static Qe_Bool CharacterMapContains(unsigned short usChar);
    static Qe_Bool CombiCharacterMapContains(unsigned short usChar);
    static Qe_Bool IsTransparent(unsigned short usChar);
    static Qe_Bool IsArabicChar(unsigned short usChar);

    static const Qe_UInt cuiNOFChars = 37;
    static const Qe_UInt cuiNOFCombChars = 4;
    static const Qe_UInt cuiNOFTransChars = 39;

    static const CharRep_t charsMap[cuiNOFChars];
    static const CombCharRep_t combCharsMap[cuiNOFCombChars];
    static const unsigned short transChars[cuiNOFTransChars];

private:
    // The table row of a letter; null for any other unit.
    static const CharRep_t* FindCharRep(unsigned short usChar);
};

#endif // ARABICUTFCONVERTER_H

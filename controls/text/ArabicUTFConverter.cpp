/*
 * Shapes Arabic text for a renderer that draws one glyph per UTF-16 unit, and turns shaped text
 * back for editing. Every lookup goes through three constant tables: letter rows with their
 * presentation forms, lam-alef ligature rows, and transparent marks. ShapeArabic picks each
 * letter's form by asking PreviousJoins and NextJoins about its nearest non-transparent
 * neighbours, and it merges lam plus alef into one ligature unit. ConvertArabic and
 * GetInternTextData size a buffer, run one of the two buffer conversions, and pass the result to
 * GUIBiDi::BidiResolve for display order. CountUnits makes every entry point stop at the first 0
 * unit.
 */
#include "controls/text/ArabicUTFConverter.h"

#include "controls/text/GUIBiDiHelper.h"

#include <vector>

// A letter that joins on both sides: isolated, final, initial, medial follow each other in the block.
#define DUAL_JOINING(code, isolated)                                                                   \
    {                                                                                                  \
        code, isolated, static_cast<unsigned short>((isolated) + 2),                                   \
            static_cast<unsigned short>((isolated) + 3), static_cast<unsigned short>((isolated) + 1)   \
    }
// A letter that joins only to the right: isolated and final.
#define RIGHT_JOINING(code, isolated)                                                                  \
    {                                                                                                  \
        code, isolated, 0, 0, static_cast<unsigned short>((isolated) + 1)                              \
    }

// Row layout is code, isolated, initial, medial, final. For beh, DUAL_JOINING gives isolated
// 0xFE8F, final 0xFE90, initial 0xFE91 and medial 0xFE92. Right-joining rows keep initial and
// medial at 0, so ShapeArabic can only choose final or isolated for them.
const ArabicUTFConverter::CharRep_t ArabicUTFConverter::charsMap[cuiNOFChars] = {
    {0x0621, 0xFE80, 0, 0, 0},     // hamza
    RIGHT_JOINING(0x0622, 0xFE81), // alef with madda above
    RIGHT_JOINING(0x0623, 0xFE83), // alef with hamza above
    RIGHT_JOINING(0x0624, 0xFE85), // waw with hamza above
    RIGHT_JOINING(0x0625, 0xFE87), // alef with hamza below
    DUAL_JOINING(0x0626, 0xFE89),  // yeh with hamza above
    RIGHT_JOINING(0x0627, 0xFE8D), // alef
    DUAL_JOINING(0x0628, 0xFE8F),  // beh
    RIGHT_JOINING(0x0629, 0xFE93), // teh marbuta
    DUAL_JOINING(0x062A, 0xFE95),  // teh
    DUAL_JOINING(0x062B, 0xFE99),  // theh
    DUAL_JOINING(0x062C, 0xFE9D),  // jeem
    DUAL_JOINING(0x062D, 0xFEA1),  // hah
    DUAL_JOINING(0x062E, 0xFEA5),  // khah
    RIGHT_JOINING(0x062F, 0xFEA9), // dal
    RIGHT_JOINING(0x0630, 0xFEAB), // thal
    RIGHT_JOINING(0x0631, 0xFEAD), // reh
    RIGHT_JOINING(0x0632, 0xFEAF), // zain
    DUAL_JOINING(0x0633, 0xFEB1),  // seen
    DUAL_JOINING(0x0634, 0xFEB5),  // sheen
    DUAL_JOINING(0x0635, 0xFEB9),  // sad
    DUAL_JOINING(0x0636, 0xFEBD),  // dad
    DUAL_JOINING(0x0637, 0xFEC1),  // tah
    DUAL_JOINING(0x0638, 0xFEC5),  // zah
    DUAL_JOINING(0x0639, 0xFEC9),  // ain
    DUAL_JOINING(0x063A, 0xFECD),  // ghain
    {0x0640, 0x0640, 0, 0, 0},     // tatweel
    DUAL_JOINING(0x0641, 0xFED1),  // feh
    DUAL_JOINING(0x0642, 0xFED5),  // qaf
    DUAL_JOINING(0x0643, 0xFED9),  // kaf
    DUAL_JOINING(0x0644, 0xFEDD),  // lam
    DUAL_JOINING(0x0645, 0xFEE1),  // meem
    DUAL_JOINING(0x0646, 0xFEE5),  // noon
    DUAL_JOINING(0x0647, 0xFEE9),  // heh
    RIGHT_JOINING(0x0648, 0xFEED), // waw
    RIGHT_JOINING(0x0649, 0xFEEF), // alef maksura
    DUAL_JOINING(0x064A, 0xFEF1),  // yeh
};

#undef DUAL_JOINING
#undef RIGHT_JOINING

// code[1] is the base alef the lam must be followed by. Only isolated and final forms exist,
// because a ligature never joins to its left.
const ArabicUTFConverter::CombCharRep_t ArabicUTFConverter::combCharsMap[cuiNOFCombChars] = {
    {{0x0644, 0x0622}, 0xFEF5, 0, 0, 0xFEF6},
    {{0x0644, 0x0623}, 0xFEF7, 0, 0, 0xFEF8},
    {{0x0644, 0x0625}, 0xFEF9, 0, 0, 0xFEFA},
    {{0x0644, 0x0627}, 0xFEFB, 0, 0, 0xFEFC},
};

// The marks lie between 0x0610 and 0x06ED, which is the range IsTransparent checks before
// scanning.
const unsigned short ArabicUTFConverter::transChars[cuiNOFTransChars] = {
    0x0610, 0x0612, 0x0613, 0x0614, 0x0615, 0x064B, 0x064C, 0x064D, 0x064E, 0x064F,
    0x0650, 0x0651, 0x0652, 0x0653, 0x0654, 0x0655, 0x0656, 0x0657, 0x0658, 0x0670,
    0x06D6, 0x06D7, 0x06D8, 0x06D9, 0x06DA, 0x06DB, 0x06DC, 0x06DF, 0x06E0, 0x06E1,
    0x06E2, 0x06E3, 0x06E4, 0x06E7, 0x06E8, 0x06EA, 0x06EB, 0x06EC, 0x06ED,
};

namespace
{
const unsigned short cusLam = 0x0644;
const unsigned short cusTatweel = 0x0640;

// Letters are base letters (0x0621-0x064A) or their forms (0xFE80-0xFEF4): anything else is
// rejected before the table is searched.
inline bool MayBeLetter(unsigned short usChar)
{
    return (usChar >= 0x0621 && usChar <= 0x064A) || (usChar >= 0xFE80 && usChar <= 0xFEF4);
}

// The previous neighbour joins when it is a letter with an initial or medial form, or tatweel.
bool PreviousJoins(const unsigned short* pusInput, Qe_UInt uiPos)
{
    // Steps back over marks, so in beh, fatha, alef the alef still sees the beh.
    Qe_UInt i = uiPos;
    while (i > 0 && ArabicUTFConverter::IsTransparent(pusInput[i - 1]))
    {
        --i;
    }
    if (i == 0)
    {
        return false;
    }
    const unsigned short usPrev = pusInput[i - 1];
    if (!ArabicUTFConverter::CharacterMapContains(usPrev))
    {
        return false;
    }
    const ArabicUTFConverter::CharRep_t kRep = ArabicUTFConverter::GetCharRep(usPrev);
    // Only a letter with an initial or medial form can join towards the following one. For alef
    // then beh, the beh gets false here, because alef's initial and medial are both 0.
    return kRep.mInitial != 0 || kRep.mMedial != 0 || kRep.code == cusTatweel;
}

// The next neighbour (its position in ruiNext) joins when it is a letter with a medial or final form,
// tatweel or a ligature form.
bool NextJoins(const unsigned short* pusInput, Qe_UInt uiLength, Qe_UInt uiPos, Qe_UInt& ruiNext)
{
    // The scan stops at a 0 unit as well as at uiLength. ruiNext then points at that stop
    // position, which ShapeArabic reads in its lam case.
    Qe_UInt i = uiPos + 1;
    while (i < uiLength && pusInput[i] != 0 && ArabicUTFConverter::IsTransparent(pusInput[i]))
    {
        ++i;
    }
    ruiNext = i;
    if (i >= uiLength || pusInput[i] == 0)
    {
        return false;
    }
    const unsigned short usNext = pusInput[i];
    if (ArabicUTFConverter::CombiCharacterMapContains(usNext))
    {
        return true;
    }
    if (!ArabicUTFConverter::CharacterMapContains(usNext))
    {
        return false;
    }
    const ArabicUTFConverter::CharRep_t kRep = ArabicUTFConverter::GetCharRep(usNext);
    return kRep.mMedial != 0 || kRep.mFinal != 0 || kRep.code == cusTatweel;
}

// The string's length up to its first 0 unit, never beyond GetLength.
Qe_UInt CountUnits(const Qe_String& kSource)
{
    const Qe_UTF16* pwcText = kSource.GetInternalUTF16();
    const Qe_UInt uiLength = kSource.GetLength();
    Qe_UInt i = 0;
    while (i < uiLength && pwcText[i] != 0)
    {
        ++i;
    }
    return i;
}
} // namespace

// Base letters match on code or on the isolated field, because tatweel's isolated value is itself.
// The 0xFE80 guard lets only presentation-form units match the initial, medial and final fields.
const ArabicUTFConverter::CharRep_t* ArabicUTFConverter::FindCharRep(unsigned short usChar)
{
    if (!MayBeLetter(usChar))
    {
        return nullptr;
    }
    for (const CharRep_t& rkRep : charsMap)
    {
        if (rkRep.code == usChar || rkRep.mIsolated == usChar || (usChar >= 0xFE80 &&
            (rkRep.mInitial == usChar || rkRep.mMedial == usChar || rkRep.mFinal == usChar)))
        {
            return &rkRep;
        }
    }
    return nullptr;
}

unsigned short ArabicUTFConverter::GetCode(unsigned short usChar)
{
    const CharRep_t* pkRep = FindCharRep(usChar);
    return pkRep != nullptr ? pkRep->code : 0;
}

ArabicUTFConverter::CharRep_t ArabicUTFConverter::GetCharRep(unsigned short usChar)
{
    const CharRep_t* pkRep = FindCharRep(usChar);
    return pkRep != nullptr ? *pkRep : CharRep_t{0, 0, 0, 0, 0};
}

// Returns the row index of an isolated or final lam-alef form, or -1 for any other unit.
Qe_Int ArabicUTFConverter::GetCombCode(unsigned short usChar)
{
    for (Qe_UInt i = 0; i < cuiNOFCombChars; ++i)
    {
        if (combCharsMap[i].mIsolated == usChar || combCharsMap[i].mFinal == usChar)
        {
            return static_cast<Qe_Int>(i);
        }
    }
    return -1;
}

// Returns a zeroed row for a unit that is not a ligature form.
ArabicUTFConverter::CombCharRep_t ArabicUTFConverter::GetcombCharRep(unsigned short usChar)
{
    const Qe_Int iRow = GetCombCode(usChar);
    return iRow >= 0 ? combCharsMap[iRow] : CombCharRep_t{{0, 0}, 0, 0, 0, 0};
}

// Both units are normalised to base letters first, so presentation forms match. Lam initial 0xFEDF
// plus alef final 0xFE8E give codes 0x0644 and 0x0627, which is the row with isolated 0xFEFB. An
// unknown pair returns a zeroed row.
ArabicUTFConverter::CombCharRep_t ArabicUTFConverter::GetCombCharRep(unsigned short usFirst,
                                                                     unsigned short usSecond)
{
    const unsigned short usFirstCode = GetCode(usFirst);
    const unsigned short usSecondCode = GetCode(usSecond);
    for (const CombCharRep_t& rkRep : combCharsMap)
    {
        if (rkRep.code[0] == usFirstCode && rkRep.code[1] == usSecondCode)
        {
            return rkRep;
        }
    }
    return CombCharRep_t{{0, 0}, 0, 0, 0, 0};
}

Qe_Bool ArabicUTFConverter::CharacterMapContains(unsigned short usChar)
{
    return FindCharRep(usChar) != nullptr;
}

Qe_Bool ArabicUTFConverter::CombiCharacterMapContains(unsigned short usChar)
{
    // The range check skips the table scan for most units. 0xFEF6 passes and matches the final
    // form in row 0.
    return usChar >= 0xFEF5 && usChar <= 0xFEFC && GetCombCode(usChar) >= 0;
}

Qe_Bool ArabicUTFConverter::IsTransparent(unsigned short usChar)
{
    if (usChar < 0x0610 || usChar > 0x06ED)
    {
        return false;
    }
    for (unsigned short usMark : transChars)
    {
        if (usMark == usChar)
        {
            return true;
        }
    }
    return false;
}

// Includes presentation forms and tatweel, but not lam-alef ligature forms.
Qe_Bool ArabicUTFConverter::IsArabicChar(unsigned short usChar)
{
    return CharacterMapContains(usChar);
}

// Output never exceeds the input count, because a ligature consumes two letters. bConverted is
// only ever set to true here; the caller must clear it beforehand.
Qe_UInt ArabicUTFConverter::ShapeArabic(const unsigned short* pusInput, Qe_UInt uiLength,
                                        unsigned short* pusOutput, Qe_Bool& bConverted)
{
    Qe_UInt uiOut = 0;
    for (Qe_UInt i = 0; i < uiLength && pusInput[i] != 0; ++i)
    {
        const unsigned short usChar = pusInput[i];
        const Qe_Bool bLetter = CharacterMapContains(usChar);
        const Qe_Bool bLigature = !bLetter && CombiCharacterMapContains(usChar);
        if (!bLetter && !bLigature)
        {
            // Non-Arabic units, marks and digits are copied unchanged and do not affect the
            // joining of neighbours.
            pusOutput[uiOut++] = usChar;
            continue;
        }

        const bool bPrevJoins = PreviousJoins(pusInput, i);
        Qe_UInt uiNext = 0;
        const bool bNextJoins = NextJoins(pusInput, uiLength, i, uiNext);
        bConverted = true;

        // Only a base lam starts a ligature; a lam already in a presentation form takes the
        // general path. A 0 unit at uiNext matches no row, because every code[1] is nonzero.
        if (usChar == cusLam && uiNext < uiLength)
        {
            const unsigned short usNext = pusInput[uiNext];
            Qe_Int iRow = -1;
            for (Qe_UInt r = 0; r < cuiNOFCombChars; ++r)
            {
                if (combCharsMap[r].code[1] == usNext)
                {
                    iRow = static_cast<Qe_Int>(r);
                }
            }
            if (iRow >= 0)
            {
                // Only the previous neighbour decides the form. Lam, fatha, alef after a beh gives
                // 0xFEFC followed by the fatha.
                pusOutput[uiOut++] = bPrevJoins ? combCharsMap[iRow].mFinal : combCharsMap[iRow].mIsolated;
                // Marks between lam and alef follow the ligature; the alef is part of it.
                for (Qe_UInt m = i + 1; m < uiNext; ++m)
                {
                    pusOutput[uiOut++] = pusInput[m];
                }
                // Together with the loop's ++i, this resumes after the alef.
                i = uiNext;
                continue;
            }
        }

        if (bLigature)
        {
            const CombCharRep_t kRep = GetcombCharRep(usChar);
            pusOutput[uiOut++] = bPrevJoins ? kRep.mFinal : kRep.mIsolated;
            continue;
        }

        const CharRep_t kRep = GetCharRep(usChar);
        // Each fallback needs the form to exist. A beh between two behs becomes medial 0xFE92.
        // Alef after beh becomes final 0xFE8E. Hamza, with only an isolated form, always stays
        // isolated.
        if (bPrevJoins && bNextJoins && kRep.mMedial != 0)
        {
            pusOutput[uiOut++] = kRep.mMedial;
        }
        else if (bPrevJoins && kRep.mFinal != 0)
        {
            pusOutput[uiOut++] = kRep.mFinal;
        }
        else if (bNextJoins && kRep.mInitial != 0)
        {
            pusOutput[uiOut++] = kRep.mInitial;
        }
        else
        {
            pusOutput[uiOut++] = kRep.mIsolated;
        }
    }
    pusOutput[uiOut] = 0;
    return uiOut;
}

Qe_UInt ArabicUTFConverter::GetTextContextualForm(const unsigned short* pusInput, Qe_UInt uiLength,
                                                  unsigned short* pusOutput,
                                                  const Qe_Bool& bGlobalCodePresentation)
{
    // Looked up once; used to rebuild the lam half of a split ligature.
    static const CharRep_t* const spkLam = FindCharRep(cusLam);
    Qe_UInt uiOut = 0;
    for (Qe_UInt i = 0; i < uiLength && pusInput[i] != 0; ++i)
    {
        const unsigned short usChar = pusInput[i];
        if (CharacterMapContains(usChar))
        {
            // With the switch on, forms become base letters; without it, units are copied as they
            // are.
            pusOutput[uiOut++] = bGlobalCodePresentation ? GetCode(usChar) : usChar;
        }
        else if (CombiCharacterMapContains(usChar))
        {
            const CombCharRep_t kRep = GetcombCharRep(usChar);
            if (bGlobalCodePresentation)
            {
                // The alef is written before the lam, in both branches.
                pusOutput[uiOut++] = kRep.code[1];
                pusOutput[uiOut++] = kRep.code[0];
            }
            else
            {
                pusOutput[uiOut++] = GetCharRep(kRep.code[1]).mFinal;
                // Final ligature 0xFEFC gives alef final 0xFE8E then lam medial 0xFEE0. Isolated
                // 0xFEFB gives 0xFE8E then lam initial 0xFEDF.
                pusOutput[uiOut++] = usChar == kRep.mFinal ? spkLam->mMedial : spkLam->mInitial;
            }
        }
        else
        {
            pusOutput[uiOut++] = usChar;
        }
    }
    pusOutput[uiOut] = 0;
    return uiOut;
}

// Each ligature form splits into two units later, so it is counted twice. For example, "a"
// followed by 0xFEFB gives 3.
void ArabicUTFConverter::GetTextInUTF16(const Qe_String& kSource, Qe_UInt& ruiLength)
{
    const Qe_UTF16* pwcText = kSource.GetInternalUTF16();
    const Qe_UInt uiUnits = CountUnits(kSource);
    ruiLength = uiUnits;
    for (Qe_UInt i = 0; i < uiUnits; ++i)
    {
        if (CombiCharacterMapContains(pwcText[i]))
        {
            ++ruiLength;
        }
    }
}

Qe_String ArabicUTFConverter::ConvertArabic(const Qe_String& kSource, Qe_Bool& bConverted)
{
    // Cleared here because ShapeArabic only ever sets it.
    bConverted = false;
    const Qe_UInt uiLength = CountUnits(kSource);
    if (uiLength == 0)
    {
        return Qe_String();
    }
    // One extra unit for the 0 that ShapeArabic writes after the shaped text.
    std::vector<unsigned short> ausOutput(uiLength + 1, 0);
    const Qe_UInt uiShaped = ShapeArabic(kSource.GetInternalUTF16(), uiLength, ausOutput.data(), bConverted);
    if (bConverted)
    {
        // Text with no Arabic letter keeps its logical order.
        GUIBiDi::BidiResolve(ausOutput.data(), static_cast<int>(uiShaped));
    }
    return Qe_String(ausOutput.data(), uiShaped);
}

Qe_String ArabicUTFConverter::GetInternTextData(const Qe_String& kSource, const Qe_Bool& bGlobalCodePresentation)
{
    Qe_UInt uiLength = 0;
    GetTextInUTF16(kSource, uiLength);
    if (uiLength == 0)
    {
        return Qe_String();
    }
    // Sized with the doubled-ligature count, while only CountUnits units are read from the source.
    std::vector<unsigned short> ausOutput(uiLength + 1, 0);
    const Qe_UInt uiUnits = GetTextContextualForm(kSource.GetInternalUTF16(), CountUnits(kSource),
                                                  ausOutput.data(), bGlobalCodePresentation);
    // Reordered in every case, unlike ConvertArabic.
    GUIBiDi::BidiResolve(ausOutput.data(), static_cast<int>(uiUnits));
    return Qe_String(ausOutput.data(), uiUnits);
}

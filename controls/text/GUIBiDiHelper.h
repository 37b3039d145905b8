// Right-to-left support of the text engine: the global switch, and a resolver of the Unicode
// Bidirectional Algorithm (UAX #9) over UTF-16 code units with a character classification of its own.
//
// The classification knows the ASCII range, Arabic (0x0600-0x06FF and the presentation forms above
// 0xFB4F) and a few digits and signs; every other character, Hebrew included, counts as left to right.
// There are no explicit embedding codes among the classified characters, so the embedding rules only
// run for completeness.
//
// BidiResolve puts a (shaped) string into display order in place; GetEmbeddingLevels gives the
// resolved level of each character. Both resolve only the first paragraph (up to and including the
// first paragraph separator) and at most ciMaxBidiChars units of it; units beyond stay untouched and
// in logical order. Classes and levels live in fixed arrays on the stack: nothing is allocated.
//
// The resolver, its class names (ON, L, R, ...) and its tables live in the namespace GUIBiDi, so that
// their short names meet no name of an application's.
#ifndef GUIBIDIHELPER_H
#define GUIBIDIHELPER_H

#include "base/Qe_String.h"
#include "base/Qe_Types.h"

class CGUIBiDiHelper
{
public:
    // The switch is off at start-up. While it is off, texts are never converted for right-to-left
    // display, and the paragraph level is taken from the text.
    static void SetActive(const Qe_Bool& bActive) { ms_bActive = bActive; }
    static Qe_Bool IsActive() { return ms_bActive; }

    // False while the switch is off; otherwise true when the string holds a Hebrew or Arabic unit
    // (0x0590-0x05FE, 0x0600-0x06FE, 0xFE80-0xFEF3).
    static Qe_Bool IsBiDi(const Qe_String& kString);

private:
    static Qe_Bool ms_bActive;
};

namespace GUIBiDi
{

// Character classes.
enum bidi_class
{
    ON = 0, // other neutral
    L,      // left-to-right letter
    R,      // right-to-left letter
    AN,     // Arabic number
    EN,     // European number
    AL,     // Arabic letter
    NSM,    // non-spacing mark
    CS,     // common separator
    ES,     // European separator
    ET,     // European terminator
    BN,     // boundary neutral
    S,      // segment separator
    WS,     // white space
    B,      // paragraph separator
    RLO,
    RLE,
    LRO,
    LRE,
    PDF,
    N = ON
};

// States of the weak-type resolution.
enum bidi_state
{
    xa = 0, // after an Arabic letter
    xr,     // after a right-to-left letter
    xl,     // after a left-to-right letter
    ao,     // a neutral after xa
    ro,     // a neutral after xr
    lo,     // a neutral after xl
    rt,     // ET after R
    lt,     // ET after L
    cn,     // EN or AN after AL
    ra,     // AN after R
    re,     // EN after R
    la,     // AN after L
    le,     // EN after L
    ac,     // CS after cn
    rc,     // CS after ra
    rs,     // CS or ES after re
    lc,     // CS after la
    ls,     // CS or ES after le
    ret,    // ET after re
    let     // ET after le
};

// Actions of the weak-type resolution: bits 0-3 the new class of the current character (15: keep),
// bits 4-7 the class of the deferred run (15: none), bit 8 adds the character to the run.
enum bidi_action
{
    IX = 0x100,
    XX = 0xF,
    xxx = (XX << 4) + XX,
    xIx = IX + xxx,
    xxN = (XX << 4) + ON,
    xxE = (XX << 4) + EN,
    xxA = (XX << 4) + AN,
    xxR = (XX << 4) + R,
    xxL = (XX << 4) + L,
    Nxx = (ON << 4) + 0xF,
    Axx = (AN << 4) + 0xF,
    ExE = (EN << 4) + EN,
    NIx = (ON << 4) + 0xF + IX,
    NxN = (ON << 4) + ON,
    NxR = (ON << 4) + R,
    NxE = (ON << 4) + EN,
    AxA = (AN << 4) + AN,
    NxL = (ON << 4) + L,
    LxL = (L << 4) + L
};

// States and actions of the neutral-type resolution.
enum neutral_state
{
    RIGHT = 0,
    LEFT,
    NEUTRAL_RIGHT,
    NEUTRAL_LEFT,
    ALL_LEFT,
    NEUTRAL_ALL
};

enum neutral_action
{
    // Bits 0-3 the new class of the current character (0: keep), bits 4-7 the class of the deferred
    // run (0: none, 3: the embedding direction), bit 8 adds the character to the run.
    nL = L,
    En = 3 << 4,
    Rn = R << 4,
    Ln = L << 4,
    In = 1 << 8,
    LnL = (1 << 4) + L
};

// The most units one resolution handles, and the deepest explicit embedding level.
const int ciMaxBidiChars = 1024;
const int ciMaxBidiLevel = 61;

// Resolves the first paragraph of the buffer and rewrites it in display order, mirroring "<", ">",
// "(" and ")" in right-to-left runs; returns the length of that paragraph. The buffer must hold
// iCharacterCount + 1 units: a 0 is written at index iCharacterCount. At most ciMaxBidiChars units are
// resolved; any further units stay as they are, behind the resolved ones.
int BidiResolve(unsigned short* paInputString, int iCharacterCount);
// The resolved level of each character of the string's first paragraph (at most ciMaxBidiChars),
// with the paragraph level taken from the text alone; the caller provides the array (one entry per
// unit of the string, or ciMaxBidiChars for longer strings). Returns the number of levels written.
int GetEmbeddingLevels(const Qe_String& kSource, int* levels);
// R for an odd level, L for an even one.
int EmbeddingDirection(int level);
int GetEmbeddingDirection(int level);

// The steps of the resolution, on arrays of classes and levels.
int ClassFromChN(unsigned short ch);
int ClassFromChWS(unsigned short ch);
int classify(const unsigned short* pszText, int* pcls, int cch, bool fWS);
int resolveParagraphs(int* types, int cch);
int baseLevel(const int* pcls, int cch);
int resolveExplicit(int level, int dir, int* pcls, int* plevel, int cch, int nNest);
void resolveWeak(int baselevel, int* pcls, int* plevel, int cch);
void resolveNeutrals(int baselevel, int* pcls, const int* plevel, int cch);
void resolveImplicit(const int* pcls, int* plevel, int cch);
int resolveLines(const unsigned short* pszInput, const bool* pbrk, int cch);
void resolveWhitespace(int baselevel, const int* pcls, int* plevel, int cch);
int reorderLevel(int level, unsigned short* pszText, const int* plevel, int cch, bool fReverse);
int reorder(int baselevel, unsigned short* pszText, const int* plevel, int cch);
void mirror(unsigned short* pszInput, const int* plevel, int cch);
void BidiLines(int baselevel, unsigned short* pszLine, int* pclsLine, int* plevelLine, int cchPara,
               bool fMirror, bool* pbrk);

// Helpers of the steps.
void SetDeferredRun(int* pval, int cval, int iStart, int nval);
int GreaterEven(int i);
int GreaterOdd(int i);
int GetDeferredType(int action);
int GetResolvedType(int action);
int GetDeferredNeutrals(int action, int level);
int GetResolvedNeutrals(int action);
void reverse(unsigned short* psz, int cch);
// Removes control codes 0-31 and "[", "]", "^", "{", "}", "~"; returns the new length. Not used by
// the engine.
int clean(unsigned short* psz, int cch);

} // namespace GUIBiDi

#endif // GUIBIDIHELPER_H

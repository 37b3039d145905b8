/*
 * Implements the right-to-left switch test and a bidirectional resolver. Text is classified per
 * code unit and cut at the first paragraph separator. It is given a paragraph level, then passed
 * through explicit, weak, neutral and implicit resolution; each step rewrites the shared class and
 * level arrays that the next one reads. BidiResolve then reclassifies with white space kept, and
 * BidiLines splits the paragraph into lines, resets white space to the paragraph level, mirrors
 * brackets and reverses runs in place. GetEmbeddingLevels stops once the levels are resolved.
 */
#include "controls/text/GUIBiDiHelper.h"

Qe_Bool CGUIBiDiHelper::ms_bActive = false;

Qe_Bool CGUIBiDiHelper::IsBiDi(const Qe_String& kString)
{
    if (!ms_bActive)
    {
        return false;
    }
    const Qe_UTF16* pwcText = kString.GetInternalUTF16();
    const Qe_UInt uiLength = kString.GetLength();
    // The scan ends at the string's length or at the first 0 unit, whichever comes first.
    for (Qe_UInt i = 0; i < uiLength && pwcText[i] != 0; ++i)
    {
        const Qe_UTF16 wc = pwcText[i];
        if ((wc >= 0x0590 && wc <= 0x05FE) || (wc >= 0x0600 && wc <= 0x06FE) || (wc >= 0xFE80 && wc <= 0xFEF3))
        {
            return true;
        }
    }
    return false;
}

namespace GUIBiDi
{

namespace
{
// Classes of the ASCII characters.
const unsigned char TypesFromChar[128] = {
    //   0   1   2   3   4   5   6   7   8   9   A   B   C   D   E   F
    ON, ON, ON, ON, ON, ON, ON, ON, ON, S,  B,  S,  B,  B,  ON, ON, // 00
    ON, ON, ON, ON, ON, ON, ON, ON, ON, ON, ON, ON, B,  B,  B,  S,  // 10
    WS, ON, ON, ET, ET, ET, ON, ON, ON, ON, ON, ET, CS, ET, CS, ES, // 20
    EN, EN, EN, EN, EN, EN, EN, EN, EN, EN, CS, ON, ON, ON, ON, ON, // 30
    ON, L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  // 40
    L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  ON, ON, ON, ON, S,  // 50
    ON, L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  // 60
    L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  ON, ON, ON, ON, ON  // 70
};

// The resolution works on neutrals: separators and white space count as ON there.
const unsigned char NTypes[] = {
    ON, L, R, AN, EN, AL, NSM, CS, ES, ET, BN, ON /* S */, ON /* WS */, B, RLO, RLE, LRO, LRE, PDF};

// Classifies units from 128 upward. The order of the tests matters: 0x0660-0x066A lies inside
// 0x0600-0x06FF, so it must be tested first to get AN rather than AL. Any unit that matches no
// range is L.
int ClassOutsideASCII(unsigned short ch)
{
    if (ch == 128)
    {
        return ET;
    }
    if (ch >= 0x0660 && ch <= 0x066A)
    {
        return AN;
    }
    if ((ch >= 0x0600 && ch <= 0x06FF) || (ch > 0xFB4F && ch <= 0xFEFF))
    {
        return AL;
    }
    return L;
}

// Weak resolution: the action and the next state per state and class (ON to ET).
const int actionWeak[][10] = {
    //  ON   L    R    AN   EN   AL   NSM  CS   ES   ET
    {xxx, xxx, xxx, xxx, xxA, xxR, xxR, xxN, xxN, xxN}, // xa
    {xxx, xxx, xxx, xxx, xxE, xxR, xxR, xxN, xxN, xIx}, // xr
    {xxx, xxx, xxx, xxx, xxL, xxR, xxL, xxN, xxN, xIx}, // xl
    {xxx, xxx, xxx, xxx, xxA, xxR, xxN, xxN, xxN, xxN}, // ao
    {xxx, xxx, xxx, xxx, xxE, xxR, xxN, xxN, xxN, xIx}, // ro
    {xxx, xxx, xxx, xxx, xxL, xxR, xxN, xxN, xxN, xIx}, // lo
    {Nxx, Nxx, Nxx, Nxx, ExE, NxR, xIx, NxN, NxN, xIx}, // rt
    {Nxx, Nxx, Nxx, Nxx, LxL, NxR, xIx, NxN, NxN, xIx}, // lt
    {xxx, xxx, xxx, xxx, xxA, xxR, xxA, xIx, xxN, xxN}, // cn
    {xxx, xxx, xxx, xxx, xxE, xxR, xxA, xIx, xxN, xIx}, // ra
    {xxx, xxx, xxx, xxx, xxE, xxR, xxE, xIx, xIx, xxE}, // re
    {xxx, xxx, xxx, xxx, xxL, xxR, xxA, xIx, xxN, xIx}, // la
    {xxx, xxx, xxx, xxx, xxL, xxR, xxL, xIx, xIx, xxL}, // le
    {Nxx, Nxx, Nxx, Axx, AxA, NxR, NxN, NxN, NxN, NxN}, // ac
    {Nxx, Nxx, Nxx, Axx, NxE, NxR, NxN, NxN, NxN, NIx}, // rc
    {Nxx, Nxx, Nxx, Nxx, ExE, NxR, NxN, NxN, NxN, NIx}, // rs
    {Nxx, Nxx, Nxx, Axx, NxL, NxR, NxN, NxN, NxN, NIx}, // lc
    {Nxx, Nxx, Nxx, Nxx, LxL, NxR, NxN, NxN, NxN, NIx}, // ls
    {xxx, xxx, xxx, xxx, xxE, xxR, xxE, xxN, xxN, xxE}, // ret
    {xxx, xxx, xxx, xxx, xxL, xxR, xxL, xxN, xxN, xxL}, // let
};

const int stateWeak[][10] = {
    //  ON  L   R   AN  EN  AL  NSM CS  ES  ET
    {ao, xl, xr, cn, cn, xa, xa, ao, ao, ao},     // xa
    {ro, xl, xr, ra, re, xa, xr, ro, ro, rt},     // xr
    {lo, xl, xr, la, le, xa, xl, lo, lo, lt},     // xl
    {ao, xl, xr, cn, cn, xa, ao, ao, ao, ao},     // ao
    {ro, xl, xr, ra, re, xa, ro, ro, ro, rt},     // ro
    {lo, xl, xr, la, le, xa, lo, lo, lo, lt},     // lo
    {ro, xl, xr, ra, re, xa, rt, ro, ro, rt},     // rt
    {lo, xl, xr, la, le, xa, lt, lo, lo, lt},     // lt
    {ao, xl, xr, cn, cn, xa, cn, ac, ao, ao},     // cn
    {ro, xl, xr, ra, re, xa, ra, rc, ro, rt},     // ra
    {ro, xl, xr, ra, re, xa, re, rs, rs, ret},    // re
    {lo, xl, xr, la, le, xa, la, lc, lo, lt},     // la
    {lo, xl, xr, la, le, xa, le, ls, ls, let},    // le
    {ao, xl, xr, cn, cn, xa, ao, ao, ao, ao},     // ac
    {ro, xl, xr, ra, re, xa, ro, ro, ro, rt},     // rc
    {ro, xl, xr, ra, re, xa, ro, ro, ro, rt},     // rs
    {lo, xl, xr, la, le, xa, lo, lo, lo, lt},     // lc
    {lo, xl, xr, la, le, xa, lo, lo, lo, lt},     // ls
    {ro, xl, xr, ra, re, xa, ret, ro, ro, ret},   // ret
    {lo, xl, xr, la, le, xa, let, lo, lo, let},   // let
};

// Neutral resolution: the action and the next state per state and class (ON, L, R, AN, EN).
const int actionNeutrals[][5] = {
    //  ON  L    R   AN  EN
    {In, 0, 0, 0, 0},        // RIGHT
    {In, 0, 0, 0, nL},       // LEFT
    {In, En, Rn, Rn, Rn},    // NEUTRAL_RIGHT
    {In, Ln, En, En, LnL},   // NEUTRAL_LEFT
    {In, 0, 0, 0, nL},       // ALL_LEFT
    {In, En, Rn, Rn, En},    // NEUTRAL_ALL
};

const int stateNeutrals[][5] = {
    //  ON           L     R      AN        EN
    {NEUTRAL_RIGHT, LEFT, RIGHT, RIGHT, RIGHT},      // RIGHT
    {NEUTRAL_LEFT, LEFT, RIGHT, ALL_LEFT, LEFT},     // LEFT
    {NEUTRAL_RIGHT, LEFT, RIGHT, RIGHT, RIGHT},      // NEUTRAL_RIGHT
    {NEUTRAL_LEFT, LEFT, RIGHT, ALL_LEFT, LEFT},     // NEUTRAL_LEFT
    {NEUTRAL_ALL, LEFT, RIGHT, ALL_LEFT, LEFT},      // ALL_LEFT
    {NEUTRAL_ALL, LEFT, RIGHT, ALL_LEFT, LEFT},      // NEUTRAL_ALL
};

// Implicit levels by level parity and class (L, R, AN, EN).
const int addLevel[2][4] = {
    {0, 1, 2, 2}, // even level
    {1, 0, 1, 1}, // odd level
};

inline bool odd(int i)
{
    return (i & 1) != 0;
}

// Unit that ends a line inside a paragraph.
const unsigned short cusLineSeparator = 21;

// Classes and levels of the first paragraph of the buffer; returns its length and the paragraph
// level. With bUseSwitch the switch may force the paragraph level to 1.
int ResolveLevels(const unsigned short* pusText, int cch, int* aiTypes, int* aiLevels, int& riBaseLevel,
                  bool bUseSwitch)
{
    // Uses ClassFromChN, so S and WS reach the resolution steps as ON.
    classify(pusText, aiTypes, cch, false);
    // From here on only the first paragraph is resolved; cchPara includes the separator, which is
    // now BN.
    const int cchPara = resolveParagraphs(aiTypes, cch);
    riBaseLevel = baseLevel(aiTypes, cchPara);
    // With the switch on, the level from baseLevel is overridden, so even a text that begins with
    // an L letter gets paragraph level 1.
    if (bUseSwitch && CGUIBiDiHelper::IsActive())
    {
        riBaseLevel = 1;
    }
    // Starts at nesting depth 0 with direction N, so classes are only overridden inside an
    // override code.
    resolveExplicit(riBaseLevel, N, aiTypes, aiLevels, cchPara, 0);
    resolveWeak(riBaseLevel, aiTypes, aiLevels, cchPara);
    resolveNeutrals(riBaseLevel, aiTypes, aiLevels, cchPara);
    resolveImplicit(aiTypes, aiLevels, cchPara);
    return cchPara;
}
} // namespace

// An ASCII unit goes through TypesFromChar and then NTypes, which turns S and WS into ON and keeps
// every other class. For example, a space (WS in the table) yields ON. Code unit 124 is L in both
// classifiers, whatever its table entry says.
int ClassFromChN(unsigned short ch)
{
    if (ch == 124)
    {
        return L;
    }
    if (ch < 128)
    {
        return NTypes[TypesFromChar[ch]];
    }
    return ClassOutsideASCII(ch);
}

// Keeps WS and S as they are, because resolveWhitespace needs them to find white space before
// separators and line ends.
int ClassFromChWS(unsigned short ch)
{
    if (ch == 124)
    {
        return L;
    }
    if (ch < 128)
    {
        return TypesFromChar[ch];
    }
    return ClassOutsideASCII(ch);
}

int classify(const unsigned short* pszText, int* pcls, int cch, bool fWS)
{
    int ich = 0;
    if (fWS)
    {
        for (; ich < cch; ++ich)
        {
            pcls[ich] = ClassFromChWS(pszText[ich]);
        }
    }
    else
    {
        for (; ich < cch; ++ich)
        {
            pcls[ich] = ClassFromChN(pszText[ich]);
        }
    }
    return ich;
}

// Returns the index just after the first B, or cch when there is none. For example, classes L,B,L
// with cch 3 return 2, and the B becomes BN.
int resolveParagraphs(int* types, int cch)
{
    int ich = 0;
    while (ich < cch && types[ich] != B)
    {
        ++ich;
    }
    // The separator belongs to the paragraph it ends, as a boundary neutral.
    if (ich < cch)
    {
        types[ich++] = BN;
    }
    return ich;
}

// The first strong class decides: 0 for L, 1 for R or AL. A text with no strong unit, an empty one
// included, gets 0.
int baseLevel(const int* pcls, int cch)
{
    for (int ich = 0; ich < cch; ++ich)
    {
        switch (pcls[ich])
        {
        case L:
            return 0;
        case R:
        case AL:
            return 1;
        default:
            break;
        }
    }
    return 0;
}

// For example, 2 gives 4 and 3 gives 4; GreaterOdd gives 3 for 2 and 5 for 3.
int GreaterEven(int i)
{
    return odd(i) ? i + 1 : i + 2;
}

int GreaterOdd(int i)
{
    return odd(i) ? i + 2 : i + 1;
}

int EmbeddingDirection(int level)
{
    return odd(level) ? R : L;
}

int GetEmbeddingDirection(int level)
{
    return EmbeddingDirection(level);
}

// Gives each unit the current level and, when dir is L or R, forces that class onto it. An
// embedding or override code becomes BN at the new level and recurses on the rest of the array.
// The nested call returns how many units it handled, and the loop skips those. Returns the number
// of units handled at this level.
int resolveExplicit(int level, int dir, int* pcls, int* plevel, int cch, int nNest)
{
    // Embeddings that overflowed the deepest level are counted, so that their PDFs close nothing.
    const int nLastValid = nNest;
    int ich = 0;
    for (; ich < cch; ++ich)
    {
        int cls = pcls[ich];
        switch (cls)
        {
        case LRO:
        case LRE:
            ++nNest;
            // Past ciMaxBidiLevel the code is only counted in nNest and made BN at the current
            // level. A matching PDF then lowers the count instead of ending the enclosing
            // embedding.
            if (GreaterEven(level) <= ciMaxBidiLevel)
            {
                plevel[ich] = GreaterEven(level);
                pcls[ich] = BN;
                ich += resolveExplicit(plevel[ich], cls == LRE ? N : L, &pcls[ich + 1], &plevel[ich + 1],
                                       cch - (ich + 1), nNest);
                --nNest;
                continue;
            }
            cls = pcls[ich] = BN;
            break;
        case RLO:
        case RLE:
            ++nNest;
            if (GreaterOdd(level) <= ciMaxBidiLevel)
            {
                plevel[ich] = GreaterOdd(level);
                pcls[ich] = BN;
                ich += resolveExplicit(plevel[ich], cls == RLE ? N : R, &pcls[ich + 1], &plevel[ich + 1],
                                       cch - (ich + 1), nNest);
                --nNest;
                continue;
            }
            cls = pcls[ich] = BN;
            break;
        case PDF:
            cls = pcls[ich] = BN;
            // A PDF at depth 0 is neutralised and otherwise ignored. One that matches an
            // overflowed code only lowers the count. One that matches this call's embedding
            // shrinks cch, so the loop stops after this unit and the caller resumes.
            if (nNest != 0)
            {
                if (nLastValid < nNest)
                {
                    --nNest;
                }
                else
                {
                    // Ends this embedding after the PDF itself has its level.
                    cch = ich;
                }
            }
            break;
        default:
            break;
        }

        // An override direction replaces the class of every unit; the BN test below keeps
        // embedding codes and separators BN.
        if (dir != N)
        {
            cls = dir;
        }
        plevel[ich] = level;
        if (pcls[ich] != BN)
        {
            pcls[ich] = cls;
        }
    }
    return ich;
}

// Writes nval into the cval entries just before iStart, that is indexes iStart-cval to iStart-1.
// For example, iStart 5 with cval 2 sets entries 3 and 4; cval 0 writes nothing.
void SetDeferredRun(int* pval, int cval, int iStart, int nval)
{
    for (int i = iStart - 1; i >= iStart - cval; --i)
    {
        pval[i] = nval;
    }
}

// For example, xxN = 0xF0 yields 15 (no run change), while NxR = 0x02 yields ON, which settles the
// pending run as neutral.
int GetDeferredType(int action)
{
    return (action >> 4) & 0xF;
}

int GetResolvedType(int action)
{
    return action & 0xF;
}

// Runs the weak state machine, starting in xr or xl by paragraph parity. Each action may settle
// the pending run (cchRun units ending before ich), reclassify the current unit, and add it to the
// run. BN units only lengthen an open run, except where the level changes. There the BN takes the
// direction of the higher level and is handled as a strong unit, so the state restarts at the
// level-run boundary.
void resolveWeak(int baselevel, int* pcls, int* plevel, int cch)
{
    int state = odd(baselevel) ? xr : xl;
    int level = baselevel;
    int cchRun = 0;
    int ich = 0;
    for (; ich < cch; ++ich)
    {
        if (pcls[ich] == BN)
        {
            plevel[ich] = level;
            // A BN that is the final unit inside an embedding takes that embedding's direction, so
            // the pending run is closed by it.
            if (ich + 1 == cch && level != baselevel)
            {
                pcls[ich] = EmbeddingDirection(level);
            }
            else if (ich + 1 < cch && level != plevel[ich + 1] && pcls[ich + 1] != BN)
            {
                // The last BN before a change of level acts as the boundary of the level run.
                int newlevel = plevel[ich + 1];
                if (level > newlevel)
                {
                    newlevel = level;
                }
                plevel[ich] = newlevel;
                pcls[ich] = EmbeddingDirection(newlevel);
                level = plevel[ich + 1];
            }
            else
            {
                if (cchRun != 0)
                {
                    ++cchRun;
                }
                continue;
            }
        }

        const int cls = pcls[ich];
        if (cls < ON || cls > ET)
        {
            // Only classes the weak rules know take part (separators were made neutral before).
            continue;
        }
        const int action = actionWeak[state][cls];
        const int clsRun = GetDeferredType(action);
        // For example, in state xl an ET joins the run (xIx) and the state becomes lt. A following
        // EN gives LxL, which turns both the ET run and the EN into L.
        if (clsRun != XX)
        {
            SetDeferredRun(pcls, cchRun, ich, clsRun);
            cchRun = 0;
        }
        const int clsNew = GetResolvedType(action);
        if (clsNew != XX)
        {
            pcls[ich] = clsNew;
        }
        if ((action & IX) != 0)
        {
            ++cchRun;
        }
        state = stateWeak[state][cls];
    }

    // The end of the text acts as the boundary of the level in force.
    const int clsRun = GetDeferredType(actionWeak[state][EmbeddingDirection(level)]);
    if (clsRun != XX)
    {
        SetDeferredRun(pcls, cchRun, ich, clsRun);
    }
}

// Decodes the run class and turns the En marker (3 in the upper nibble) into the direction of the
// given level; for example, level 1 gives R. A 0 means no run and equals N.
int GetDeferredNeutrals(int action, int level)
{
    action = (action >> 4) & 0xF;
    if (action == (En >> 4))
    {
        return EmbeddingDirection(level);
    }
    return action;
}

int GetResolvedNeutrals(int action)
{
    return action & 0xF;
}

// Gathers neutral units into a run until a later class decides them. For example, in state LEFT an
// ON gets In and the state becomes NEUTRAL_LEFT. A following R gets En, so the run takes the
// direction of the level in use; at level 0 that is L.
void resolveNeutrals(int baselevel, int* pcls, const int* plevel, int cch)
{
    int state = odd(baselevel) ? RIGHT : LEFT;
    int cchRun = 0;
    int level = baselevel;
    int ich = 0;
    for (; ich < cch; ++ich)
    {
        if (pcls[ich] == BN)
        {
            if (cchRun != 0)
            {
                ++cchRun;
            }
            continue;
        }
        // Weak resolution leaves only ON, L, R, AN and EN.
        const int cls = pcls[ich] <= EN ? pcls[ich] : ON;
        const int action = actionNeutrals[state][cls];
        const int clsRun = GetDeferredNeutrals(action, level);
        if (clsRun != N)
        {
            SetDeferredRun(pcls, cchRun, ich, clsRun);
            cchRun = 0;
        }
        const int clsNew = GetResolvedNeutrals(action);
        if (clsNew != N)
        {
            pcls[ich] = clsNew;
        }
        if ((action & In) != 0)
        {
            ++cchRun;
        }
        state = stateNeutrals[state][cls];
        // level trails one unit behind, so a deferred run takes the direction of the last unit
        // before the deciding one.
        level = plevel[ich];
    }

    // At the end, the last level acts as a strong unit of its direction and settles a trailing
    // neutral run.
    const int clsRun = GetDeferredNeutrals(actionNeutrals[state][EmbeddingDirection(level)], level);
    if (clsRun != N)
    {
        SetDeferredRun(pcls, cchRun, ich, clsRun);
    }
}

// Raises levels through addLevel. At an even level R adds 1 and AN or EN add 2; at an odd level L,
// AN and EN add 1. For example, an EN at level 0 becomes 2. Other classes keep their level.
void resolveImplicit(const int* pcls, int* plevel, int cch)
{
    for (int ich = 0; ich < cch; ++ich)
    {
        const int cls = pcls[ich];
        if (cls >= L && cls <= EN)
        {
            plevel[ich] += addLevel[odd(plevel[ich]) ? 1 : 0][cls - 1];
        }
    }
}

// Returns the length of the first line: up to and including the first cusLineSeparator unit or
// unit flagged in pbrk, or all of cch when there is none.
int resolveLines(const unsigned short* pszInput, const bool* pbrk, int cch)
{
    int ich = 0;
    for (; ich < cch; ++ich)
    {
        if (pszInput[ich] == cusLineSeparator || (pbrk != nullptr && pbrk[ich]))
        {
            ++ich;
            break;
        }
    }
    return ich;
}

// Resets each S or B to the paragraph level, together with the run of WS, explicit and BN units
// just before it, and also the run at the line end. Explicit and BN units first take the previous
// unit's level. This relies on classes from ClassFromChWS.
void resolveWhitespace(int baselevel, const int* pcls, int* plevel, int cch)
{
    int cchrun = 0;
    int oldlevel = baselevel;
    int ich = 0;
    for (; ich < cch; ++ich)
    {
        switch (pcls[ich])
        {
        case WS:
            ++cchrun;
            break;
        case RLE:
        case LRE:
        case LRO:
        case RLO:
        case PDF:
        case BN:
            plevel[ich] = oldlevel;
            ++cchrun;
            break;
        case S:
        case B:
            SetDeferredRun(plevel, cchrun, ich, baselevel);
            cchrun = 0;
            plevel[ich] = baselevel;
            break;
        default:
            cchrun = 0;
            break;
        }
        oldlevel = plevel[ich];
    }
    SetDeferredRun(plevel, cchrun, ich, baselevel);
}

// Swaps from both ends inward; cch shrinks in the condition. For example, with cch 4 it swaps 0
// with 3 and 1 with 2, and with 0 or 1 it does nothing.
void reverse(unsigned short* psz, int cch)
{
    for (int ich = 0; ich < --cch; ++ich)
    {
        const unsigned short chTemp = psz[ich];
        psz[ich] = psz[cch];
        psz[cch] = chTemp;
    }
}

// Handles the stretch from here at this level or deeper and returns its length, stopping at the
// first unit below level. Deeper stretches are handled recursively first. The stretch is reversed
// when this level or an enclosing one is odd. For example, A,b,c at levels 0,1,1 become A,c,b.
int reorderLevel(int level, unsigned short* pszText, const int* plevel, int cch, bool fReverse)
{
    fReverse = fReverse || odd(level);
    int ich = 0;
    for (; ich < cch; ++ich)
    {
        if (plevel[ich] < level)
        {
            break;
        }
        if (plevel[ich] > level)
        {
            // Minus 1 because the loop's ++ich adds it back.
            ich += reorderLevel(level + 1, pszText + ich, plevel + ich, cch - ich, fReverse) - 1;
        }
    }
    if (fReverse)
    {
        reverse(pszText, ich);
    }
    return ich;
}

int reorder(int baselevel, unsigned short* pszText, const int* plevel, int cch)
{
    int ich = 0;
    while (ich < cch)
    {
        const int cchDone = reorderLevel(baselevel, pszText + ich, plevel + ich, cch - ich, false);
        // A unit below the paragraph level (which resolution never gives) is passed over rather than
        // stopping the walk.
        ich += cchDone > 0 ? cchDone : 1;
    }
    return ich;
}

// Only units at odd levels are changed, and only these four brackets. It runs before reorder, so
// it goes by logical positions.
void mirror(unsigned short* pszInput, const int* plevel, int cch)
{
    for (int ich = 0; ich < cch; ++ich)
    {
        if (!odd(plevel[ich]))
        {
            continue;
        }
        switch (pszInput[ich])
        {
        case '<':
            pszInput[ich] = '>';
            break;
        case '>':
            pszInput[ich] = '<';
            break;
        case '(':
            pszInput[ich] = ')';
            break;
        case ')':
            pszInput[ich] = '(';
            break;
        default:
            break;
        }
    }
}

// Advances the text, class, level and break pointers in step by each line's length. With pbrk
// null, only cusLineSeparator units end a line.
void BidiLines(int baselevel, unsigned short* pszLine, int* pclsLine, int* plevelLine, int cchPara,
               bool fMirror, bool* pbrk)
{
    while (cchPara > 0)
    {
        const int cchLine = resolveLines(pszLine, pbrk, cchPara);
        resolveWhitespace(baselevel, pclsLine, plevelLine, cchLine);
        if (fMirror)
        {
            mirror(pszLine, plevelLine, cchLine);
        }
        reorder(baselevel, pszLine, plevelLine, cchLine);

        pszLine += cchLine;
        plevelLine += cchLine;
        pclsLine += cchLine;
        if (pbrk != nullptr)
        {
            pbrk += cchLine;
        }
        cchPara -= cchLine;
    }
}

// Compacts in place: cchMove counts the units dropped so far, and each kept unit moves left by
// that many. For example, a,^,b become a,b and the call returns 2.
int clean(unsigned short* psz, int cch)
{
    int cchMove = 0;
    for (int ich = 0; ich < cch; ++ich)
    {
        const unsigned short ch = psz[ich];
        if (ch < 32 || ch == '[' || ch == ']' || ch == '^' || ch == '{' || ch == '}' || ch == '~')
        {
            ++cchMove;
            continue;
        }
        psz[ich - cchMove] = ch;
    }
    return cch - cchMove;
}

int BidiResolve(unsigned short* paInputString, int iCharacterCount)
{
    // A null buffer or a negative count returns 0 and leaves the buffer untouched.
    if (paInputString == nullptr || iCharacterCount < 0)
    {
        return 0;
    }
    // The terminator goes behind the whole text: units past the resolved part are kept, not cut off.
    paInputString[iCharacterCount] = 0;
    // For example, with 1500 units only the first 1024 are resolved, and the rest keep their
    // order.
    const int cch = iCharacterCount < ciMaxBidiChars ? iCharacterCount : ciMaxBidiChars;

    // Two ciMaxBidiChars int arrays on the stack, about 8 KB with 4-byte ints.
    int aiTypes[ciMaxBidiChars];
    int aiLevels[ciMaxBidiChars];
    int iBaseLevel = 0;
    const int cchPara = ResolveLevels(paInputString, cch, aiTypes, aiLevels, iBaseLevel, true);
    // Overwrites the resolved classes with ClassFromChWS classes so resolveWhitespace can see WS
    // and S; the levels from ResolveLevels stay as they are.
    classify(paInputString, aiTypes, cchPara, true);
    // Mirroring is on and there is no break array, so lines end only at cusLineSeparator units.
    BidiLines(iBaseLevel, paInputString, aiTypes, aiLevels, cchPara, true, nullptr);
    return cchPara;
}

// A null array returns 0. bUseSwitch is false, so the level comes from the text even while the
// switch is on. The levels are not adjusted for white space or lines.
int GetEmbeddingLevels(const Qe_String& kSource, int* levels)
{
    if (levels == nullptr)
    {
        return 0;
    }
    const Qe_UInt uiLength = kSource.GetLength();
    const int cch = uiLength < static_cast<Qe_UInt>(ciMaxBidiChars) ? static_cast<int>(uiLength) : ciMaxBidiChars;
    int aiTypes[ciMaxBidiChars];
    int iBaseLevel = 0;
    return ResolveLevels(kSource.GetInternalUTF16(), cch, aiTypes, levels, iBaseLevel, false);
}

} // namespace GUIBiDi

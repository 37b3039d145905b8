// The description of a touch keyboard: pages (upper case, lower case, numbers, symbols), each made of
// rows, each row of keys, and each key optionally carrying sub-keys, the alternative characters a long
// press offers. It reads and writes the keyboard layout file through the active stream reader or
// writer, and computes every key's rectangle for a keyboard size.
//
// The layout file is a stream file without a stream-file header: "KeyboardLayout", "Version", then
// either four groups of rows of characters (version 1) or pages, rows, keys and sub-keys (version 2
// and above), and "/KeyboardLayout". Counts read from a file are checked against what the file has
// left before anything is made for them, so a hostile file cannot make the reader allocate or loop
// beyond its size.
//
// Main thread only.
#ifndef GUIONSCREENKEYBOARDLAYOUT_H
#define GUIONSCREENKEYBOARDLAYOUT_H

#include "core/GUIRect.h"
#include "base/Qe_String.h"
#include "base/Qe_TArray.h"
#include "base/Qe_Types.h"

class CGUIStreamReader;

class CGUIOnscreenKeyboardLayout
{
public:
    enum KeyboardKeyType_t : Qe_UInt
    {
        KT_UNKNOWN = 0,
        KT_PRINTABLE_KEY = 1,
        KT_SPECIAL_KEY = 2,
        KT_SEPARATOR = 3,
        KT_PAGE_UPPERCASE = 4,
        KT_PAGE_LOWERCASE = 5,
        KT_PAGE_NUMBERS = 6,
        KT_PAGE_SYMBOLS = 7
    };

    enum KeyboardPageType_t : Qe_UInt
    {
        PT_UNKNOWN = 0,
        PT_LOWERCASE = 1,
        PT_UPPERCASE = 2,
        PT_NUMBERS = 3,
        PT_SYMBOLS = 4
    };

    struct KeyboardSubChars_t;

    struct KeyboardKey_t
    {
        KeyboardKey_t();
        ~KeyboardKey_t();
        KeyboardKey_t(const KeyboardKey_t&) = delete;
        KeyboardKey_t& operator=(const KeyboardKey_t&) = delete;

        KeyboardKeyType_t eType;
        // The label drawn on the key.
        Qe_String kString;
        // What the key sends: 8 backspace, 13 enter, 32 space, 127 delete, 0x2190 cursor left,
        // 0x2192 cursor right, any other value a character.
        Qe_UInt uiKeyCode;
        // The key's share of its row's width.
        Qe_UByte ubWidth;
        // Relative to the keyboard's top-left corner; sub-keys: absolute, set when they are shown.
        CGUIRect kRect;
        // Null when the key has no sub-keys; owned.
        KeyboardSubChars_t* pkSubChars;
    };

    struct KeyboardSubChars_t
    {
        KeyboardSubChars_t();
        ~KeyboardSubChars_t();
        KeyboardSubChars_t(const KeyboardSubChars_t&) = delete;
        KeyboardSubChars_t& operator=(const KeyboardSubChars_t&) = delete;

        // 1 or 2: the rows in which the sub-keys are shown.
        Qe_UInt uiNumRows;
        // Owned.
        Qe_TArray<KeyboardKey_t*> pkKeys;
    };

    struct KeyboardLine_t
    {
        KeyboardLine_t();
        ~KeyboardLine_t();
        KeyboardLine_t(const KeyboardLine_t&) = delete;
        KeyboardLine_t& operator=(const KeyboardLine_t&) = delete;

        // The sum of the weights as read, in 8 bits; not used for geometry.
        Qe_UInt uiTotalWidth;
        CGUIRect kRect;
        // Owned.
        Qe_TArray<KeyboardKey_t*> pkKeys;
    };

    struct KeyboardPage_t
    {
        KeyboardPage_t();
        ~KeyboardPage_t();
        KeyboardPage_t(const KeyboardPage_t&) = delete;
        KeyboardPage_t& operator=(const KeyboardPage_t&) = delete;

        KeyboardPageType_t eType;
        // The page's position in the layout, set by CalcKeyRects.
        Qe_UByte ubIndex;
        // Owned.
        Qe_TArray<KeyboardLine_t*> pkLines;
    };

    CGUIOnscreenKeyboardLayout();
    virtual ~CGUIOnscreenKeyboardLayout();
    CGUIOnscreenKeyboardLayout(const CGUIOnscreenKeyboardLayout&) = delete;
    CGUIOnscreenKeyboardLayout& operator=(const CGUIOnscreenKeyboardLayout&) = delete;

    // Replaces the content with the layout file the active reader delivers. A stream error passes
    // out; the pages completed before it stay, the one under construction is discarded. Version 0 is
    // logged and leaves the layout empty.
    virtual void ReadFromStream();
    // Writes the content as a version-2 layout file through the active writer; the flag is ignored.
    virtual void WriteToStream(Qe_Bool bWriteClassID);

    // Recomputes every page index and every row and key rectangle; 0 keeps the stored width or
    // height. Rows whose weights total 0 and pages without rows get no rectangles.
    void CalcKeyRects(const Qe_Value& vWidth, const Qe_Value& vHeight);

    Qe_UInt GetNumberOfPages() const { return m_pkPages.GetQuantity(); }
    // Null beyond the last page.
    KeyboardPage_t* GetPage(const Qe_UInt& uiIndex) const;
    // The page that holds the row or the key (sub-keys included); null when none does.
    KeyboardPage_t* GetPage(KeyboardLine_t* pkLine) const;
    KeyboardPage_t* GetPage(KeyboardKey_t* pkKey) const;
    // The position of the first page of that type; false (and ubIndex unchanged) when there is none.
    Qe_Bool FindPage(const KeyboardPageType_t& ePageType, Qe_UByte& ubIndex) const;

    Qe_Value GetWidth() const { return m_vWidth; }
    Qe_Value GetHeight() const { return m_vHeight; }

    // Editing: append a new default element (a key's sub-key set is made, with one row, on demand).
    KeyboardPage_t* AddPage();
    KeyboardLine_t* AddLine(KeyboardPage_t* pkPage);
    KeyboardKey_t* AddKey(KeyboardLine_t* pkLine);
    KeyboardKey_t* AddSubKey(KeyboardKey_t* pkKey);
    // Destroy the element (first match in page, row and key order) with all it owns, close the gap
    // and recompute the rectangles; false (nothing changed) for null or an element not in the layout.
    // Removing a key's only sub-key removes its sub-key set.
    Qe_Bool DeletePage(KeyboardPage_t* pkPage);
    Qe_Bool DeleteLine(KeyboardLine_t* pkLine);
    Qe_Bool DeleteKey(KeyboardKey_t* pkKey);
    Qe_Bool DeleteSubKey(KeyboardKey_t* pkSubKey);

    // Destroys every page.
    void Clear();

    // Values (not structure tags) that one item of a layout file needs at least, for the count checks.
    static constexpr Qe_UInt cuiValuesPerPage = 2;     // Type, Rows
    static constexpr Qe_UInt cuiValuesPerRow = 1;      // NumKeys
    static constexpr Qe_UInt cuiValuesPerKey = 5;      // Type, String, Code, Weight, NumSubKeys
    static constexpr Qe_UInt cuiValuesPerSubKey = 3;   // Type, String, Code
    static constexpr Qe_UInt cuiValuesPerGroupRow = 2; // RowWidth, CharCount
    static constexpr Qe_UInt cuiValuesPerChar = 1;     // Char

    // A count that a layout file gives for the items that follow, checked before anything is made or
    // sized for them: a signed count below 0 is a stream error (logged in the name of pcCaller), and
    // any count must fit in what the file has left.
    static Qe_UInt CheckedCount(CGUIStreamReader& rkReader, Qe_Int iCount, Qe_UInt uiValuesPerItem,
                                const Qe_Char* pcTag, const Qe_Char* pcCaller);
    static Qe_UInt CheckedCount(CGUIStreamReader& rkReader, Qe_UInt uiCount, Qe_UInt uiValuesPerItem,
                                const Qe_Char* pcTag);

private:
    void ReadVersion1();
    void ReadVersion2();

    Qe_TArray<KeyboardPage_t*> m_pkPages;
    Qe_Value m_vWidth;
    Qe_Value m_vHeight;
};

#endif // GUIONSCREENKEYBOARDLAYOUT_H

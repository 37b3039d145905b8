// The text table of the localisation handler: one text per text ID, filled from a language file and
// by the application's dynamic texts, with numbered placeholders ("{1}", "{2}", ...) that are filled
// with registered fragments when the text is fetched.
//
// A language file is UTF-8 text, normally behind a byte-order mark, one text per line in ID order
// (line n is text ID n; ID 0 has no line). A line ends with a line feed, a carriage return right
// before it belongs to the line end; the two characters backslash and "n" inside a text stand for a
// line break.
#ifndef GUILOCALISATIONTABLE_H
#define GUILOCALISATIONTABLE_H

#include "core/GUIResourceIDs.h"
#include "base/Qe_String.h"
#include "base/Qe_TArray.h"
#include "base/Qe_Types.h"

class CGUILocalisationTable
{
public:
    // The empty text given for IDs without text.
    static const Qe_String ms_kDummyTextStr;

    // The number of line-end bytes of a line: a lone line feed or carriage return and line feed.
    enum LineEndType_t : Qe_UInt
    {
        LINE_END_NONE = 0,
        LINE_END_CR = 1,
        LINE_END_CRLF = 2
    };

    // cuiNOFTextResources IDs; ID 0 holds the empty text.
    CGUILocalisationTable();
    ~CGUILocalisationTable();

    // Resizes the table keeping the first entries (the texts, fragments and formatted copies of the
    // IDs beyond a smaller size are deleted); new entries have no text. True.
    Qe_Bool SetNOFLocalisationTexts(Qe_UInt uiNOFLocalisationTexts);
    // Empties the table (size 0).
    void DeleteLocalisationTable();
    Qe_UInt GetNOFLocalisationTexts() const { return m_apLocalisationText.GetQuantity(); }
    // The number of lines the last load read.
    Qe_UInt GetNOFReadTextResources() const { return m_uiNOFReadTexts; }
    const Qe_String* GetDummyText() const { return &ms_kDummyTextStr; }
    // 0 <= ID < size.
    Qe_Bool IsValidID(const TextResource_t& eID) const;

    // Null for an invalid ID or an ID without text. With registered fragments, a new formatted text
    // that stays valid until the next GetText of the ID or a change of the table.
    const Qe_String* GetText(const TextResource_t& eTextResourcesIdx) const;
    // Stores the text with every backslash-n turned into a line feed; nothing changes when the stored
    // text equals it. An invalid ID is logged and raises CGUIException.
    void SetText(TextResource_t eID, const Qe_String& rkText);
    // Stores the text (as given) under the first free ID from cuiNOFTextResources up, growing the
    // table by 10 when there is none, and returns the ID.
    TextResource_t AddDynamicText(const Qe_String& kNewText);
    // Deletes the ID's text; fragments and formatted copy stay. An invalid ID raises CGUIException.
    void FreeDynamicText(TextResource_t eID);
    // Makes uiCount empty fragment slots for the ID (0: nothing). Invalid ID: CGUIException; fragments
    // registered already: logged, nothing else.
    void RegisterTextFragments(const TextResource_t& eID, const Qe_UInt& uiCount);
    // Deletes the ID's fragments. Invalid ID: CGUIException; none registered: logged.
    void UnregisterTextFragments(const TextResource_t& eID);
    // Stores fragment uiFragmentIndex of the ID. An invalid ID or index, or an ID without fragments,
    // is logged and raises CGUIException.
    void SetTextFragment(const TextResource_t& eID, const Qe_UInt& uiFragmentIndex, const Qe_String& kText);

    // Reads a language file into IDs 1 up, growing the table by 10 at a time as needed. IDs beyond the
    // file's last line keep their texts. A file that cannot be opened leaves the table as it is: the
    // handler's observers are told, the error is logged and CGUIException raised.
    void LoadLocalisationFile(const Qe_String& kLangFileName);
    // Writes the texts from ID 1 up as a language file with a byte-order mark and CR LF line ends; a
    // text without ID between two texts becomes an empty line. True, or CGUIException after the error.
    Qe_Bool WriteLocalisationFile(const Qe_String& kPath) const;

private:
    CGUILocalisationTable(const CGUILocalisationTable&) = delete;
    CGUILocalisationTable& operator=(const CGUILocalisationTable&) = delete;

    // Every backslash-n of the text as a line feed.
    static Qe_String UnescapeLineBreaks(const Qe_String& kText);
    // Tells the localisation handler's observers, when there is a handler.
    static void NotifyHandlerObservers();

    Qe_TArray<Qe_String*> m_apLocalisationText;
    Qe_TArray<Qe_TArray<Qe_String*>*> m_apTextFragments;
    // Changed by the const GetText: a cache of the last formatted text of each ID.
    mutable Qe_TArray<Qe_String*> m_apLocalCopies;
    Qe_UInt m_uiNOFReadTexts;
};

#endif // GUILOCALISATIONTABLE_H

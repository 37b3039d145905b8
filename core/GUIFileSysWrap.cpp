/*
 * Path-string helpers: they split names into folder, file, base name and suffix, resolve "." and
 * ".." components, build absolute and relative paths, and open platform files. Texts go through
 * MakePlatformPath first and, for byte-wise work, through a UTF-8 std::string and back. The
 * byte-wise functions need the directory separator to be one ASCII character and fail otherwise.
 * Drive entries in m_kDrivesList are deleted by DeInit, which the destructor calls.
 */
#include "core/GUIFileSysWrap.h"

#include "core/GUIComponentManager.h"
#include "core/utils/GUITrace.h"

#include <string>

const Qe_String CGUIFileSysWrap::ms_DirSepWin("\\");
const Qe_String CGUIFileSysWrap::ms_DirSepPOSIX("/");

namespace
{
std::string ToUTF8(const Qe_String& kText)
{
    // A null buffer gives an empty text; the buffer is freed with delete[] after copying.
    Qe_UTF8* pubText = kText.ToUTF8_Alloc();
    std::string kResult = pubText != nullptr ? reinterpret_cast<const char*>(pubText) : "";
    delete[] pubText;
    return kResult;
}

Qe_String FromUTF8(const std::string& kText)
{
    return Qe_String(kText.c_str(), 0, Qe_String::eUTF8);
}

// The first uiCount units of a text (SubString with a count of 0 would take the whole text).
Qe_String Head(const Qe_String& kText, Qe_UInt uiCount)
{
    return uiCount == 0 ? Qe_String("") : kText.SubString(0, uiCount);
}

// The units from uiStart to the end; empty when uiStart is at or past the end.
Qe_String Tail(const Qe_String& kText, Qe_UInt uiStart)
{
    return uiStart >= kText.GetLength() ? Qe_String("") : kText.SubString(uiStart);
}

// Whether a ".." at uiPos of the text is a whole component: preceded by the separator and followed by
// the separator or the end.
bool IsDotDotComponent(const std::string& kText, std::string::size_type uiPos, char cSep)
{
    // The uiPos > 0 test guards the look-behind, so a ".." at the very start never counts here. In
    // "a/../b" the ".." at 2 counts, but the one in "a/..b" does not.
    const std::string::size_type uiAfter = uiPos + 2;
    return uiPos > 0 && kText[uiPos - 1] == cSep && (uiAfter == kText.size() || kText[uiAfter] == cSep);
}
} // namespace

CGUIFileSysWrap::CGUIFileSysWrap() : m_kCurrentPath(), m_kDrivesList() {}

CGUIFileSysWrap::~CGUIFileSysWrap()
{
    DeInit();
}

void CGUIFileSysWrap::DeInit()
{
    // Each drive entry is deleted and then unlinked, so the list ends empty.
    for (DirInfoPtrList_t::SafeIterator kIter = m_kDrivesList.GetBeginSafe(); kIter.IsValid(); ++kIter)
    {
        delete *kIter;
        m_kDrivesList.Remove(kIter);
    }
}

Qe_Bool CGUIFileSysWrap::GetSeparatorByte(char& rcSeparator) const
{
    const Qe_String& kSeparator = GetDirSeparator();
    // A single character below 0x80 is one UTF-8 byte, and a byte that can never occur inside a
    // multi-byte sequence, so byte scans cannot match part of another character.
    if (kSeparator.GetLength() != 1 || kSeparator.GetCharacterUTF32At(0) >= 0x80)
    {
        return false;
    }
    rcSeparator = static_cast<char>(kSeparator.GetCharacterUTF32At(0));
    return true;
}

Qe_Int CGUIFileSysWrap::CountNumberOfSeparators(const Qe_UTF8* pPath) const
{
    if (pPath == nullptr)
    {
        return 0;
    }
    char cSeparator = 0;
    if (!GetSeparatorByte(cSeparator))
    {
        // Returns -1 for an unusable separator and 0 for a null path.
        return -1;
    }
    Qe_Int iCount = 0;
    for (const Qe_UTF8* pubByte = pPath; *pubByte != 0; ++pubByte)
    {
        if (static_cast<char>(*pubByte) == cSeparator)
        {
            ++iCount;
        }
    }
    return iCount;
}

void CGUIFileSysWrap::SeparateString(const Qe_String& kOrgStr, Qe_String& kLeftStr, Qe_String& kRightStr,
                                     const Qe_String& kSeparator, Qe_Bool bFromLeftMost) const
{
    // The result parameters may be the original text itself.
    const Qe_String kOrg(kOrgStr);
    Qe_UInt uiPos = Qe_String::NOT_FOUND;
    if (bFromLeftMost)
    {
        // From the left the whole separator is searched. From the right only its first unit is
        // searched, backwards from the last unit: "a/b/c" gives "a/b" and "c".
        uiPos = kOrg.Find(kSeparator, 0, false);
    }
    else if (kSeparator.IsEmpty())
    {
        // An empty separator is logged only in the right-hand search; uiPos stays NOT_FOUND, so
        // the whole text goes left.
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "ERROR: ", "CGUIFileSysWrap::SeparateString: The length of separator is 0.\n", "GUIFileSysWrap",
            Qe_String(static_cast<Qe_Int>(__LINE__)));
    }
    else if (!kOrg.IsEmpty())
    {
        uiPos = kOrg.Find(kSeparator.GetCharacterAt(0), kOrg.GetLength() - 1, true);
    }

    if (uiPos == Qe_String::NOT_FOUND)
    {
        kLeftStr = kOrg;
        kRightStr = Qe_String("");
        return;
    }
    // The separator unit itself is dropped: "/x" gives "" and "x", and "x/" gives "x" and "".
    kLeftStr = Head(kOrg, uiPos);
    kRightStr = Tail(kOrg, uiPos + 1);
}

Qe_String CGUIFileSysWrap::GetPath(const Qe_String& rkFileName) const
{
    if (IsDrive(rkFileName))
    {
        return rkFileName;
    }
    Qe_String kLeft;
    Qe_String kRight;
    SeparateString(MakePlatformPath(rkFileName), kLeft, kRight, GetDirSeparator(), false);
    // An empty right part means no separator was found or it was the last unit, and the result is
    // then empty. "c.txt" gives "", while "a/b/c.txt" gives "a/b".
    return kRight.IsEmpty() ? Qe_String("") : kLeft;
}

Qe_String CGUIFileSysWrap::GetFileName(const Qe_String& rkFileName) const
{
    Qe_String kLeft;
    Qe_String kRight;
    SeparateString(MakePlatformPath(rkFileName), kLeft, kRight, GetDirSeparator(), false);
    // With no right part the caller's text is returned as passed, not its platform form.
    return kRight.IsEmpty() ? rkFileName : kRight;
}

Qe_String CGUIFileSysWrap::LastComponent(const Qe_String& rkFileName) const
{
    // The platform form has no separator at its end, so a folder's dot ("run 1.0/") never counts
    // together with the separator behind it.
    Qe_String kLeft;
    Qe_String kRight;
    const Qe_String kPlatform = MakePlatformPath(rkFileName);
    SeparateString(kPlatform, kLeft, kRight, GetDirSeparator(), false);
    return kRight.IsEmpty() ? kPlatform : kRight;
}

Qe_String CGUIFileSysWrap::GetFileBaseName(const Qe_String& rkFileName) const
{
    Qe_String kLeft;
    Qe_String kRight;
    // The base name is the part before the last dot: "archive.tar.gz" gives "archive.tar" and
    // suffix "gz", and ".profile" gives "" and "profile". With no dot the whole component is the
    // base name and the suffix is empty.
    SeparateString(LastComponent(rkFileName), kLeft, kRight, Qe_String("."), false);
    return kLeft;
}

Qe_String CGUIFileSysWrap::GetFileSuffix(const Qe_String& rkFileName) const
{
    Qe_String kLeft;
    Qe_String kRight;
    SeparateString(LastComponent(rkFileName), kLeft, kRight, Qe_String("."), false);
    return kRight;
}

Qe_String CGUIFileSysWrap::MakeDirectoryPath(const Qe_String& kPath) const
{
    if (kPath.IsEmpty())
    {
        return kPath;
    }
    const Qe_String& kSeparator = GetDirSeparator();
    // Compares the last unit with the separator: "data" becomes "data/" and "data/" stays as it
    // is.
    if (Tail(kPath, kPath.GetLength() - 1) == kSeparator)
    {
        return kPath;
    }
    return kPath + kSeparator;
}

Qe_Bool CGUIFileSysWrap::MakeAbsolutePath(const Qe_String& kRelPath, Qe_String& kAbsPath) const
{
    // Absolute paths are returned as given, without normalising. For a relative path, with current
    // path "/home/u", "../x" is joined to "/home/u/../x" and normalised to "/home/x".
    if (IsStrAbsolute(kRelPath))
    {
        kAbsPath = kRelPath;
        return true;
    }
    return MakeNormalizedPlatformPath(m_kCurrentPath + GetDirSeparator() + kRelPath, kAbsPath);
}

Qe_Bool CGUIFileSysWrap::MakeNormalizedPlatformPath(const Qe_String& kOrgPath, Qe_String& kResultPath) const
{
    char s = 0;
    if (!GetSeparatorByte(s))
    {
        return false;
    }
    std::string kText = ToUTF8(MakePlatformPath(kOrgPath));
    const std::string kSepDotSep = std::string(1, s) + "." + s;

    // A leading "./" goes (once).
    if (kText.size() >= 2 && kText[0] == '.' && kText[1] == s)
    {
        kText.erase(0, 2);
    }
    // Every "/./" becomes "/".
    for (std::string::size_type uiPos = kText.find(kSepDotSep); uiPos != std::string::npos;
         uiPos = kText.find(kSepDotSep, uiPos))
    {
        // Erasing two bytes keeps the second separator, and the search restarts at the same place,
        // so "a/././b" collapses to "a/b".
        kText.erase(uiPos, 2);
    }
    // A trailing "/." goes with its separator; the root separator of an absolute path stays.
    if (kText.size() > 1 && kText.back() == '.' && kText[kText.size() - 2] == s)
    {
        // "a/." becomes "a", and "/." becomes "/".
        kText.erase(kText.size() == 2 ? 1 : kText.size() - 2);
    }

    // Leading ".." components cannot be resolved; the scan starts after them and the separators that
    // follow them. The root separator of an absolute path is kept the same way.
    std::string::size_type uiScanStart = 0;
    // In "../../x" the scan starts at 6, so both ".." stay because nothing before them can absorb
    // them.
    while (kText.compare(uiScanStart, 2, "..") == 0 &&
           (uiScanStart + 2 == kText.size() || kText[uiScanStart + 2] == s))
    {
        uiScanStart += 2;
        while (uiScanStart < kText.size() && kText[uiScanStart] == s)
        {
            ++uiScanStart;
        }
    }
    if (uiScanStart == 0 && !kText.empty() && kText[0] == s)
    {
        uiScanStart = 1;
    }

    std::string::size_type uiSearch = uiScanStart;
    while (true)
    {
        const std::string::size_type uiDots = kText.find("..", uiSearch);
        if (uiDots == std::string::npos)
        {
            break;
        }
        // Steps one byte past a ".." that lies before the scan start or is not a whole component,
        // such as "a..b".
        if (uiDots < uiScanStart || !IsDotDotComponent(kText, uiDots, s))
        {
            uiSearch = uiDots + 1;
            continue;
        }
        const std::string::size_type uiAfter = kText.find(s, uiDots + 2); // npos: the ".." ends the text
        // The separator that starts the component before the "..", when it lies after the scan start.
        std::string::size_type uiStart = std::string::npos;
        if (uiDots >= 2)
        {
            // Starts at uiDots - 2 to skip the separator just before the "..". Stopping above
            // uiScanStart keeps the root separator of "/a/../b", which takes the else branch and
            // becomes "/b".
            for (std::string::size_type uiPos = uiDots - 2; uiPos > uiScanStart; --uiPos)
            {
                if (kText[uiPos] == s)
                {
                    uiStart = uiPos;
                    break;
                }
            }
        }
        if (uiStart != std::string::npos)
        {
            // a/b/../c: from the "/" before b up to the "/" after the "..".
            kText.erase(uiStart, uiAfter == std::string::npos ? std::string::npos : uiAfter - uiStart);
            // Resuming at the erase point lets chains resolve. In "a/b/../../c", "/b/.." goes
            // first, giving "a/../c", and the else branch then leaves "c". A leading "a/../../x"
            // leaves "../x".
            uiSearch = uiStart;
        }
        else
        {
            // The first component after the scan start: b/../c gives c.
            kText.erase(uiScanStart,
                        uiAfter == std::string::npos ? std::string::npos : uiAfter + 1 - uiScanStart);
            uiSearch = uiScanStart;
        }
    }

    kResultPath = FromUTF8(kText);
    return true;
}

Qe_Bool CGUIFileSysWrap::CreateRelativePath(const Qe_String& kFromPath, const Qe_String& kToPath,
                                            Qe_String& kResultPath) const
{
    Qe_String kFromNormalized;
    Qe_String kToNormalized;
    char s = 0;
    if (!MakeNormalizedPlatformPath(kFromPath, kFromNormalized) ||
        !MakeNormalizedPlatformPath(kToPath, kToNormalized) || !GetSeparatorByte(s))
    {
        return false;
    }
    const std::string kFrom = ToUTF8(kFromNormalized);
    const std::string kTo = ToUTF8(kToNormalized);
    const std::string kSeparator(1, s);

    const std::string::size_type uiShorter = kFrom.size() < kTo.size() ? kFrom.size() : kTo.size();
    std::string::size_type n = 0;
    while (n < uiShorter && kFrom[n] == kTo[n])
    {
        ++n;
    }

    // One path lies inside the other (or both are equal).
    if (n == uiShorter)
    {
        // This branch covers one path containing the other. From "a/b/c" to "a" the rest "/b/c"
        // has two separators, giving "../..". From "a" to "a/b/c" the result is "./b/c", and equal
        // paths give ".". From "a/bc" to "a/b" the rest "c" does not start at a separator, so it
        // falls through.
        const std::string& kLonger = kFrom.size() > kTo.size() ? kFrom : kTo;
        const std::string kRest = kLonger.substr(n);
        if (kRest.empty() || kRest[0] == s)
        {
            std::string kResult;
            if (kFrom.size() > kTo.size())
            {
                const Qe_Int iUp = CountNumberOfSeparators(reinterpret_cast<const Qe_UTF8*>(kRest.c_str()));
                for (Qe_Int i = 0; i < iUp; ++i)
                {
                    kResult += (i == 0 ? ".." : kSeparator + "..");
                }
            }
            else
            {
                kResult = "." + kRest;
            }
            kResultPath = FromUTF8(kResult);
            return true;
        }
    }

    // The common directory ends where both paths have a separator.
    while (n > 0 && !(n < kFrom.size() && n < kTo.size() && kFrom[n] == s && kTo[n] == s))
    {
        --n;
    }
    if (n == 0)
    {
        return false;
    }
    const std::string kFromRest = kFrom.substr(n);
    const std::string kToRest = kTo.substr(n + 1);
    std::string kResult;
    const Qe_Int iUp = CountNumberOfSeparators(reinterpret_cast<const Qe_UTF8*>(kFromRest.c_str()));
    for (Qe_Int i = 0; i < iUp; ++i)
    {
        kResult += ".." + kSeparator;
    }
    kResult += kToRest;
    kResultPath = FromUTF8(kResult);
    return true;
}

Qe_File* CGUIFileSysWrap::OpenPlatformFile(const Qe_String& kPath, Qe_Flag uiMode) const
{
    // Each call returns a newly allocated file object that is not kept here.
    return new Qe_PlatformFile(ToUTF8(kPath).c_str(), uiMode);
}

// Always -1, whatever the path, as is GetFileSize below.
time_t CGUIFileSysWrap::GetFileDateTime(const Qe_String&) const
{
    return -1;
}

long CGUIFileSysWrap::GetFileSize(const Qe_String&) const
{
    return -1;
}

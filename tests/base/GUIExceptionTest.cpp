/*
 * Checks the text that the GUI exception classes report. Streaming exceptions build a header from
 * a file path and a line number, then add an expected-tag sentence and a read-tag sentence. The
 * control variant also carries an object pointer, and the remaining classes give the base text.
 * Report returns a Qe_String, which Text turns into std::string so that mismatches print readably.
 */
#include "base/GUIException.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The report as 8-bit text, for readable comparisons.
std::string Text(const Qe_String& kString)
{
    // The first call, with no buffer, gives the size; the string is made that long and filled with
    // NULs, and the second call writes the text into it.
    std::string s(kString.ToASCII(nullptr), '\0');
    kString.ToASCII(&s[0]);
    return s;
}

} // namespace

TEST(GUIExceptionTest, StreamingReportsFollowTheirFormat)
{
    struct Case
    {
        const char* pcPath;
        unsigned uiLine;
        const char* pcExpected;
        const char* pcActual;
        const char* pcReport;
    };
    const Case akCases[] = {
        {"main.xml", 12, "Width", "Height",
         "Problem encountered while streaming file main.xml (Line 12) \nExpected tag: Width. Read tag: "
         "Height. \n"},
        {"", 7, "", "", "Problem encountered while streaming file  (Line 7) \n"},
        {"a.bin", 0, "Children", "",
         "Problem encountered while streaming file a.bin (Line 0) \nExpected tag: Children. \n"},
        {"b.xml", 4294967295u, "", "Dialog",
         "Problem encountered while streaming file b.xml (Line 4294967295) \nRead tag: Dialog. \n"},
    };
    for (const Case& c : akCases)
    {
        const CGUIStreamingException kException(c.pcPath, c.uiLine, c.pcExpected, c.pcActual);
        // Report is called through a base reference, so the check covers the text a holder of the
        // base type gets.
        const CGUIException& rkBase = kException;
        EXPECT_EQ(c.pcReport, Text(rkBase.Report())) << c.pcPath;
    }
}

TEST(GUIExceptionTest, PathAndLineCanBeFilledInLater)
{
    // The path starts empty and the line is replaced later; the report uses the values present
    // when Report is called, not those given to the constructor.
    CGUIStreamingException kException("", 3, "ClassVersion", "");
    kException.SetStreamingFilePath("dialogs/start.xml");
    kException.SetLineNo(40);
    EXPECT_EQ("Problem encountered while streaming file dialogs/start.xml (Line 40) \nExpected tag: "
              "ClassVersion. \n",
              Text(kException.Report()));
}

TEST(GUIExceptionTest, ControlExceptionCarriesAnObjectWithoutOwningIt)
{
    // An arbitrary non-null address; the exception only stores and returns it, and that is all the
    // test checks.
    CGUIObject* pkObject = reinterpret_cast<CGUIObject*>(0x1000); // never dereferenced
    try
    {
        throw CGUIStreamingControlException("x.xml", 5, "A", "B", pkObject);
    }
    catch (const CGUIStreamingException& e) // a streaming handler catches it too
    {
        // The handler caught it as the streaming base, but the object still has the control type.
        const CGUIStreamingControlException* pkControl =
            dynamic_cast<const CGUIStreamingControlException*>(&e);
        ASSERT_NE(nullptr, pkControl);
        EXPECT_EQ(pkObject, pkControl->GetGUIObject());
        EXPECT_EQ(
            "Problem encountered while streaming file x.xml (Line 5) \nExpected tag: A. Read tag: B. \n",
            Text(e.Report()));
    }

    const CGUIStreamingException kStreaming("y.xml", 9, "Width", "");
    // Built from a plain streaming exception: the object pointer starts null and the report text
    // comes across unchanged.
    CGUIStreamingControlException kControl(kStreaming);
    EXPECT_EQ(nullptr, kControl.GetGUIObject());
    EXPECT_EQ(Text(kStreaming.Report()), Text(kControl.Report()));
    kControl.SetGUIObject(pkObject);
    // The copy constructor carries the object pointer set just before.
    CGUIStreamingControlException kCopy(kControl);
    EXPECT_EQ(pkObject, kCopy.GetGUIObject());
}

TEST(GUIExceptionTest, ClassesWithoutOwnTextGiveTheBaseReport)
{
    // The base class and these two classes all give the same fixed text.
    EXPECT_EQ("A CGUIException is thrown: ", Text(CGUIException().Report()));
    EXPECT_EQ("A CGUIException is thrown: ", Text(CGUIIllegalChildException().Report()));
    EXPECT_EQ("A CGUIException is thrown: ", Text(CGUIStackUnderflowException().Report()));
}

// Image and font IDs read from a file that name no slot (up to 2147483647, whose index overflowed a
// 32-bit sum with the table offset): the control takes none, logs each once when it is read, and
// draws nothing for it, frame after frame, without another line.
#include "tests/controls/ControlFixture.h"
#include "tests/core/ScriptedStream.h"

#include "controls/text/GUIEdit.h"
#include "controls/images/GUIImage.h"
#include "controls/values/GUISlider.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

using namespace controltest;

namespace
{

// Adds a check for how many log lines so far contain the ID's decimal text, so the same ID written
// in another form is not counted.
class UnknownResourceIDTest : public CControlFixture
{
protected:
    // Lines logged so far that name the ID.
    size_t LinesNaming(Qe_Int iID) const { return m_kLog.Count(std::to_string(iID)); }
};

// One control kind under test; pcName labels each failure message, since the loop runs every case
// for every ID.
struct UnknownIDCase
{
    const char* pcName;
    // A control with valid IDs, and a fresh one to read its script into.
    std::function<CGUIObject*(CGUICompositeObject&)> fnMakeWritten;
    std::function<CGUIObject*(CGUICompositeObject&)> fnMakeRead;
};

TEST_F(UnknownResourceIDTest, AnIDThatNamesNoSlotIsLoggedOnceAndDrawsNothing)
{
    // Three kinds: an image, a slider given five images, and an edit whose label uses font 1.
    const UnknownIDCase akCases[] = {
        {"image",
         [](CGUICompositeObject& rkParent)
         { return new CGUIImage(&rkParent, 10, 10, 100, 50, Image(IMG_TILE)); },
         [](CGUICompositeObject& rkParent) { return new CGUIImage(&rkParent, 0, 0, 1, 1, DUMMY_IMAGE); }},
        {"slider",
         [](CGUICompositeObject& rkParent)
         {
             CGUISlider* pkSlider =
                 new CGUISlider(&rkParent, 10, 10, 200, 40, 5, 0, 10, 1, CGUIRange::BASE_AT_MINIMUM,
                                CGUICommonEnums::OR_HORIZONTAL);
             pkSlider->SetImages(Image(IMG_TILE), Image(IMG_NORMAL), Image(IMG_HIGHLIGHT), Image(IMG_PRESSED),
                                 Image(IMG_GRAYED));
             return pkSlider;
         },
         [](CGUICompositeObject& rkParent)
         {
             return new CGUISlider(&rkParent, 0, 0, 1, 1, 0, 0, 10, 1, CGUIRange::BASE_AT_MINIMUM,
                                   CGUICommonEnums::OR_HORIZONTAL);
         }},
        {"edit",
         [](CGUICompositeObject& rkParent)
         {
             CGUIEdit* pkEdit = new CGUIEdit(&rkParent, 10, 10, 200, 40, Qe_String("text"));
             pkEdit->GetLabel()->SetFont(static_cast<FontResource_t>(1));
             return pkEdit;
         },
         [](CGUICompositeObject& rkParent) { return new CGUIEdit(&rkParent, 0, 0, 1, 1, Qe_String("")); }},
    };
    // Both ends of the 32-bit range and a value just below the top are tried.
    for (const Qe_Int iID : {INT_MAX, INT_MAX - 70, INT_MIN})
    {
        for (const UnknownIDCase& rkCase : akCases)
        {
            CGUIObject* pkWritten = rkCase.fnMakeWritten(Dialog());
            Script_t kScript;
            {
                // Constructing the writer makes it the stream that WriteToStream writes to; the
                // block ends it before anything is read.
                CScriptedStreamWriter kWriter;
                pkWritten->WriteToStream(false);
                kScript = kWriter.GetScript();
            }
            delete pkWritten;
            size_t uiIDs = 0;
            // Every INT item whose tag contains ImageID or FontID is overwritten, and uiIDs counts
            // them. The slider writes several image IDs, so it must log one line for each of them.
            for (ScriptItem& rkItem : kScript)
            {
                if (rkItem.eKind == ScriptItem::INT && (rkItem.kTag.find("ImageID") != std::string::npos ||
                                                        rkItem.kTag.find("FontID") != std::string::npos))
                {
                    rkItem.iValue = iID;
                    ++uiIDs;
                }
            }
            // Without this check, a renamed tag would leave nothing replaced and every expectation
            // below would pass with zero lines.
            ASSERT_GT(uiIDs, 0u) << rkCase.pcName;

            CGUIObject* pkRead = rkCase.fnMakeRead(Dialog());
            // The log is cleared after the read control is built, so only lines produced by
            // reading are counted.
            m_kLog.Clear();
            {
                CScriptedStreamReader kReader(kScript);
                pkRead->ReadFromStream();
                // Reading must use up every script item despite the unknown IDs, rather than
                // stopping early.
                EXPECT_TRUE(kReader.AtEnd()) << rkCase.pcName;
            }
            EXPECT_EQ(LinesNaming(iID), uiIDs) << rkCase.pcName << " " << iID;
            EXPECT_EQ(m_kLog.Count("names no"), uiIDs) << rkCase.pcName << " " << iID;
            // Two frames: a repeat draw must neither blit nor log again for the ID it has already
            // reported.
            Settle();
            for (int iFrame = 0; iFrame < 2; ++iFrame)
            {
                Draw(*pkRead);
                EXPECT_TRUE(m_kGfx.CallsNamed("BlitImgExtImpl").empty()) << rkCase.pcName << " " << iID;
            }
            EXPECT_EQ(LinesNaming(iID), uiIDs) << rkCase.pcName << " " << iID;
            // No line other than the per-ID reports was logged, during reading or drawing.
            EXPECT_EQ(m_kLog.Lines().size(), uiIDs) << rkCase.pcName << " " << iID;
            delete pkRead;
        }
    }
}

} // namespace

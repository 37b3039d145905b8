// Shared set-up of the text tests: the recording graphics wrapper with a whole-screen clip, the
// fixed-advance test font (10 pixels a character, 12 high, internal leading 2), a root object and a
// containing object at (100, 50) of 201 by 100 pixels. Every test leaves the right-to-left switch off.
#ifndef TESTS_CONTROLS_TEXT_TEXTFIXTURE_H
#define TESTS_CONTROLS_TEXT_TEXTFIXTURE_H

#include "tests/controls/text/TestFontWrap.h"
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/StandardFactories.h"
#include "tests/core/TestRoot.h"

#include "controls/text/GUIBiDiHelper.h"
#include "core/GUIObject.h"
#include "controls/text/GUIText.h"
#include "base/Qe_String.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Each test gets newly built wrappers, root and object in SetUp and loses them again in TearDown,
// so no font, clip or switch setting carries over to the next test.
class CTextFixture : public ::testing::Test
{
protected:
    // The order matters: the graphics and font wrappers are created first, and the font wrapper
    // registers itself with the component manager in its constructor. The whole-screen invalidated
    // rectangle and clip then let draws anywhere on the 800 by 480 screen be recorded.
    void SetUp() override
    {
        m_pkGfx.reset(new CRecordingGfxWrap(800, 480));
        m_pkFonts.reset(new CTestFontWrap());
        m_pkRoot = new CTestRoot(800.0f, 480.0f);
        StandardFactories();
        m_pkObject = new CGUIObject(m_pkRoot, 100.0f, 50.0f, 201.0f, 100.0f);
        m_pkGfx->SetInvalidatedRect(0.0f, 0.0f, 800.0f, 480.0f);
        m_pkGfx->SetCliprect(CGUIRect(0.0f, 0.0f, 800.0f, 480.0f));
    }

    void TearDown() override
    {
        // The right-to-left switch is reset before anything is freed. Only the root is deleted
        // here, not m_pkObject. The wrappers are released after it, the reverse of the set-up
        // order.
        CGUIBiDiHelper::SetActive(false);
        delete m_pkRoot;
        m_pkRoot = nullptr;
        m_pkFonts.reset();
        m_pkGfx.reset();
    }

    static Qe_String Str(const std::string& kText) { return Qe_String(kText.c_str(), 0, Qe_String::eUTF8); }
    // Converts back to UTF-8 and frees the buffer with delete[]; a null result gives an empty
    // string.
    static std::string Utf8(const Qe_String& kText)
    {
        Qe_UTF8* pub = kText.ToUTF8_Alloc();
        std::string kResult = pub != nullptr ? reinterpret_cast<const char*>(pub) : "";
        delete[] pub;
        return kResult;
    }
    // The texts of the laid-out lines, in the order the line list holds them.
    static std::vector<std::string> Lines(const CGUIText& rkText)
    {
        std::vector<std::string> akLines;
        for (CGUIText::ExtendedStringList_t::Iterator kIt = rkText.GetLines().GetBegin(); kIt.IsValid(); ++kIt)
        {
            akLines.push_back(Utf8((*kIt).GetText()));
        }
        return akLines;
    }

    CTestFontWrap& Fonts() { return *m_pkFonts; }
    CRecordingGfxWrap& Gfx() { return *m_pkGfx; }
    CGUIObject& Object() { return *m_pkObject; }

    std::unique_ptr<CRecordingGfxWrap> m_pkGfx;
    std::unique_ptr<CTestFontWrap> m_pkFonts;
    CTestRoot* m_pkRoot = nullptr;
    CGUIObject* m_pkObject = nullptr;
};

#endif // TESTS_CONTROLS_TEXT_TEXTFIXTURE_H

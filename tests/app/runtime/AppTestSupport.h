// Test support of the program's classes: a fresh directory per test, a command line built from
// strings, and a runtime object whose wrappers are built by the board set-up.
#ifndef TESTS_APP_APPTESTSUPPORT_H
#define TESTS_APP_APPTESTSUPPORT_H

#include "core/GUIComponentManager.h"
#include "resources/GUIResourceFileHandler.h"
#include "base/Qe_String.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A directory of the test output named after the running test, emptied when made and removed
// when the object goes.
class CTestDirectory
{
public:
    CTestDirectory()
    {
        const ::testing::TestInfo* pkInfo = ::testing::UnitTest::GetInstance()->current_test_info();
        m_kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/app_" + pkInfo->test_suite_name() + "_" + pkInfo->name();
        std::filesystem::remove_all(m_kPath);
        std::filesystem::create_directories(m_kPath);
    }
    ~CTestDirectory()
    {
        std::error_code kError;
        std::filesystem::remove_all(m_kPath, kError);
    }

    const std::string& Path() const { return m_kPath; }

    // Writes a file in the directory and returns its full path.
    std::string Put(const std::string& kName, const std::string& kBytes) const
    {
        const std::string kPath = m_kPath + "/" + kName;
        std::ofstream(kPath, std::ios::binary) << kBytes;
        return kPath;
    }

private:
    std::string m_kPath;
};

// An argument vector as main hands it over: the program path first, then the arguments.
class CArguments
{
public:
    CArguments(std::initializer_list<const char*> kArguments)
    {
        m_akStrings.emplace_back("Skylet");
        for (const char* pcArgument : kArguments)
        {
            m_akStrings.emplace_back(pcArgument);
        }
    }
    Qe_UInt Count() const { return static_cast<Qe_UInt>(m_akStrings.size()); }
    const Qe_String* Get() const { return m_akStrings.data(); }

private:
    std::vector<Qe_String> m_akStrings;
};

// The message of a log line without its "<file>(<line>): " in front.
inline std::string Message(const std::string& kLine)
{
    size_t uiAt = 0;
    while (uiAt < kLine.size() && std::isalpha(static_cast<unsigned char>(kLine[uiAt])))
    {
        ++uiAt;
    }
    if (uiAt == 0 || uiAt >= kLine.size() || kLine[uiAt] != '(')
    {
        return kLine;
    }
    const size_t uiDigits = ++uiAt;
    while (uiAt < kLine.size() && std::isdigit(static_cast<unsigned char>(kLine[uiAt])))
    {
        ++uiAt;
    }
    if (uiAt == uiDigits || kLine.compare(uiAt, 3, "): ") != 0)
    {
        return kLine;
    }
    return kLine.substr(uiAt + 3);
}

inline std::string ToStd(const Qe_String& kText)
{
    Qe_Char* pcText = kText.ToASCII_Alloc();
    std::string kResult = pcText != nullptr ? pcText : "";
    delete[] pcText;
    return kResult;
}

// Every test starts and ends with a resource file handler of defaults: no prefix, no container.
class CFreshResourceFiles
{
public:
    CFreshResourceFiles() { CGUIResourceFileHandler::DeleteInstance(); }
    ~CFreshResourceFiles() { CGUIResourceFileHandler::DeleteInstance(); }
};

#endif // TESTS_APP_APPTESTSUPPORT_H

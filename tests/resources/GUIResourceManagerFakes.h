// Recording graphics, font and sound wrappers for the resource manager tests, and a fixture that
// registers all three with a fresh resource manager.
//
// Every load and unload the manager causes lands in one call list shared by the three wrappers
// ("LoadImg -76 a.png", "UnloadImg -76", "LoadFont 3", "LoadSnd 1 click.wav", ...), so a test sees the
// order across kinds. The image slots of the graphics wrapper hold what was loaded; the prefetch
// thread loads through the same wrapper, so the list and the slots are guarded and a test can wait
// (bounded) for a load.
#ifndef TESTS_RESOURCES_GUIRESOURCEMANAGERFAKES_H
#define TESTS_RESOURCES_GUIRESOURCEMANAGERFAKES_H

#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/TraceRecorder.h"

#include "core/platform/FntWrap.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIResourceManager.h"
#include "core/platform/SndWrap.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class CResourceCalls
{
public:
    void Add(const std::string& kCall)
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        m_akCalls.push_back(kCall);
        m_kChanged.notify_all();
    }
    std::vector<std::string> Get() const
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        return m_akCalls;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        m_akCalls.clear();
    }
    // Waits at most uiMs milliseconds for the call to be recorded.
    bool WaitFor(const std::string& kCall, unsigned uiMs) const
    {
        std::unique_lock<std::mutex> kLock(m_kMutex);
        return m_kChanged.wait_for(kLock, std::chrono::milliseconds(uiMs),
                                   [&]
                                   {
                                       for (const std::string& rkCall : m_akCalls)
                                       {
                                           if (rkCall == kCall)
                                           {
                                               return true;
                                           }
                                       }
                                       return false;
                                   });
    }

private:
    mutable std::mutex m_kMutex;
    mutable std::condition_variable m_kChanged;
    std::vector<std::string> m_akCalls;
};

class CResourceGfx : public CRecordingGfxWrap
{
public:
    explicit CResourceGfx(CResourceCalls& rkCalls) : m_rkCalls(rkCalls) {}

    Qe_Bool ImageExists(const ImageResource_t& eID) override
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        return m_kLoaded.count(eID) != 0;
    }
    void LoadImgImpl(const Qe_String& kPath, const ImageResource_t& eID) override
    {
        m_rkCalls.Add("LoadImg " + std::to_string(eID) + " " + ToText(kPath));
        std::lock_guard<std::mutex> kLock(m_kMutex);
        m_kLoaded.insert(eID);
    }
    void LoadImgImpl(void*, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt, const ImageResource_t& eID) override
    {
        m_rkCalls.Add("LoadImgMemory " + std::to_string(eID) + " " + std::to_string(uiWidth) + "x" +
                      std::to_string(uiHeight));
        std::lock_guard<std::mutex> kLock(m_kMutex);
        m_kLoaded.insert(eID);
    }
    void UnloadImg(const ImageResource_t& eID) override
    {
        m_rkCalls.Add("UnloadImg " + std::to_string(eID));
        std::lock_guard<std::mutex> kLock(m_kMutex);
        m_kLoaded.erase(eID);
    }
    void RefreshImage(const ImageResource_t& eID, void*) override
    {
        m_rkCalls.Add("RefreshImage " + std::to_string(eID));
    }
    // Grows unless told to refuse, as a wrapper with a fixed image table does.
    Qe_Bool SetNOFImagesImpl(Qe_UInt uiCount) override
    {
        m_rkCalls.Add("SetNOFImages " + std::to_string(uiCount));
        if (m_bRefuseGrowth)
        {
            return false;
        }
        m_uiNOFImages = uiCount;
        return true;
    }

    static std::string ToText(const Qe_String& kText)
    {
        Qe_UTF8* pubText = kText.ToUTF8_Alloc();
        std::string kResult = pubText != nullptr ? reinterpret_cast<const char*>(pubText) : "";
        delete[] pubText;
        return kResult;
    }

    Qe_Bool m_bRefuseGrowth = false;

private:
    CResourceCalls& m_rkCalls;
    std::mutex m_kMutex;
    std::set<Qe_Int> m_kLoaded;
};

class CResourceFonts : public CFntWrap
{
public:
    explicit CResourceFonts(CResourceCalls& rkCalls) : m_rkCalls(rkCalls) {}

    void Text(Qe_Value, Qe_Value, const Qe_String*) override {}
    void RequiredSpace(const Qe_String*, Qe_Value& rvWidth, Qe_Value& rvHeight) override
    {
        rvWidth = 0;
        rvHeight = 0;
    }
    void LoadFont(FontResource_t eID) override { m_rkCalls.Add("LoadFont " + std::to_string(eID)); }
    void UnloadFont(FontResource_t eID) override { m_rkCalls.Add("UnloadFont " + std::to_string(eID)); }
    Qe_Bool SetNOFFonts(Qe_UInt uiCount) override
    {
        m_rkCalls.Add("SetNOFFonts " + std::to_string(uiCount));
        m_uiNOFFonts = uiCount;
        return true;
    }

private:
    CResourceCalls& m_rkCalls;
};

class CResourceSounds : public CSndWrap
{
public:
    explicit CResourceSounds(CResourceCalls& rkCalls) : m_rkCalls(rkCalls) {}

    Qe_UByte GetVolume() override { return 0; }
    Qe_Bool PauseSnd(const SoundResource_t&) override { return false; }
    Qe_Bool PlaySnd(const SoundResource_t&, Qe_UInt) override { return false; }
    Qe_Bool ResumeSnd(const SoundResource_t&) override { return false; }
    Qe_Bool SetVolume(Qe_UByte) override { return false; }
    Qe_Bool StopSnd(const SoundResource_t&) override { return false; }
    Qe_Bool SetNOFSounds(Qe_UInt uiCount) override
    {
        m_rkCalls.Add("SetNOFSounds " + std::to_string(uiCount));
        m_uiNOFSounds = uiCount;
        return true;
    }
    void LoadSnd(const Qe_String& kPath, const SoundResource_t& eID, Qe_UInt uiDevice) override
    {
        m_rkCalls.Add("LoadSnd " + std::to_string(eID) + " " + CResourceGfx::ToText(kPath) + " " +
                      std::to_string(uiDevice));
    }
    void UnloadSnd(const SoundResource_t& eID) override { m_rkCalls.Add("UnloadSnd " + std::to_string(eID)); }

private:
    CResourceCalls& m_rkCalls;
};

// A fresh resource manager with the three recording wrappers registered; the manager goes before the
// wrappers. Messages() gives the log lines without their source position.
class CResourceManagerFixture : public ::testing::Test
{
protected:
    CResourceManagerFixture() : m_kGfx(m_kCalls), m_kFonts(m_kCalls), m_kSounds(m_kCalls)
    {
        CGUIResourceManager::DeleteInstance();
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        rkRegistry.SetGfxWrap(&m_kGfx);
        rkRegistry.SetFntWrap(&m_kFonts);
        rkRegistry.SetSndWrap(&m_kSounds);
    }
    ~CResourceManagerFixture() override
    {
        CGUIResourceManager::DeleteInstance();
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        rkRegistry.SetSndWrap(nullptr);
        rkRegistry.SetFntWrap(nullptr);
        rkRegistry.SetGfxWrap(nullptr);
    }

    static CGUIResourceManager& Resources()
    {
        return CGUIComponentManager::GetInstance().GetResourceManager();
    }
    std::vector<std::string> Calls() const { return m_kCalls.Get(); }

    // The log lines, each without the "file(line): " in front.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> akLines = m_kLog.Lines();
        for (std::string& rkLine : akLines)
        {
            const std::string::size_type uiPos = rkLine.find("): ");
            if (uiPos != std::string::npos && rkLine.compare(0, 5, "ERROR") != 0 &&
                rkLine.compare(0, 7, "WARNING") != 0 && rkLine.compare(0, 5, "DEBUG") != 0 &&
                rkLine.compare(0, 4, "INFO") != 0)
            {
                rkLine.erase(0, uiPos + 3);
            }
        }
        return akLines;
    }

    // Only the lines that the resource manager itself logged.
    std::vector<std::string> ManagerMessages() const
    {
        std::vector<std::string> akLines;
        for (const std::string& rkLine : Messages())
        {
            if (rkLine.find(": CGUIResourceManager::") != std::string::npos)
            {
                akLines.push_back(rkLine);
            }
        }
        return akLines;
    }

    CResourceCalls m_kCalls;
    CResourceGfx m_kGfx;
    CResourceFonts m_kFonts;
    CResourceSounds m_kSounds;
    CTraceRecorder m_kLog;
};

#endif // TESTS_RESOURCES_GUIRESOURCEMANAGERFAKES_H

// A bitmap plane for tests: it holds real pixels in memory, records the render-target hooks the
// graphics wrapper calls and counts its destructions.
//
//   CRecordingGfxWrap kGfx;
//   CPlaneLog kPlanes;
//   kGfx.SetPlaneFactory(kPlanes.Factory(4, CGUICommonEnums::BGRA_8888));
//   ... kGfx.CreateBitmapPlane(...) now makes CTestBitmapPlane objects ...
//   EXPECT_EQ(kPlanes.m_akCalls, (std::vector<std::string>{"1.DrawToBitmap", "1.Finish", "1.DrawToScreen"}));
//
// The log must outlive every plane made for it: a plane goes with its parent object, which is often
// deleted after the locals of the test body (with the root, in the fixture's destructor), so a log
// there belongs in the fixture.
//
// Calls are logged as "<plane ID>.<hook>". Clear fills the pixels with the colour in the plane's
// format (4 bytes per pixel: blue, green, red, alpha; 2: RGB565 little-endian); GetData copies them.
#ifndef TESTS_CORE_TESTBITMAPPLANE_H
#define TESTS_CORE_TESTBITMAPPLANE_H

#include "core/platform/GUIBitmapPlane.h"
#include "core/GUICommonEnums.h"
#include "core/GUIObject.h"
#include "base/Qe_TArray.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

struct CPlaneLog
{
    std::vector<std::string> m_akCalls;
    int m_iDeleted = 0;

    // Makes test planes of that pixel layout for the recording wrapper.
    std::function<CGUIBitmapPlane*(GUIBitmapPlaneID_t, CGUIObject&, Qe_Value, Qe_Value)>
    Factory(Qe_UByte ubBPP, CGUICommonEnums::ImageType_t eFormat, Qe_Bool bYFlipped = false);
};

class CTestBitmapPlane : public CGUIBitmapPlane
{
public:
    CTestBitmapPlane(CPlaneLog& rkLog, GUIBitmapPlaneID_t uiID, CGUIObject& rkParent, Qe_Value vWidth,
                     Qe_Value vHeight, Qe_UByte ubBPP, CGUICommonEnums::ImageType_t eFormat,
                     Qe_Bool bYFlipped)
        : CGUIBitmapPlane(uiID, rkParent, vWidth, vHeight),
          m_aubPixels(static_cast<size_t>(vWidth) * static_cast<size_t>(vHeight) * ubBPP, 0), m_rkLog(rkLog)
    {
        m_ubBPP = ubBPP;
        m_eFormat = eFormat;
        m_bYFlipped = bYFlipped;
    }
    ~CTestBitmapPlane() override { ++m_rkLog.m_iDeleted; }

    Qe_Bool DrawToBitmap() override { return Note("DrawToBitmap"); }
    Qe_Bool FinishDrawToBitmap() override { return Note("Finish"); }
    Qe_Bool DrawToScreen() override { return Note("DrawToScreen"); }
    void DoDraw() override { Note("DoDraw"); }
    void Clear(Qe_UByte ubRed, Qe_UByte ubGreen, Qe_UByte ubBlue, Qe_UByte ubAlpha) override
    {
        Note("Clear");
        for (size_t i = 0; i + m_ubBPP <= m_aubPixels.size(); i += m_ubBPP)
        {
            if (m_ubBPP == 4)
            {
                m_aubPixels[i] = ubBlue;
                m_aubPixels[i + 1] = ubGreen;
                m_aubPixels[i + 2] = ubRed;
                m_aubPixels[i + 3] = ubAlpha;
            }
            else if (m_ubBPP == 2)
            {
                const unsigned uiPixel = ((ubRed & 0xF8u) << 8) | ((ubGreen & 0xFCu) << 3) | (ubBlue >> 3);
                m_aubPixels[i] = static_cast<Qe_UByte>(uiPixel & 0xFF);
                m_aubPixels[i + 1] = static_cast<Qe_UByte>(uiPixel >> 8);
            }
        }
    }
    void GetData(Qe_TArray<Qe_UByte>* pkData) override
    {
        Note("GetData");
        if (pkData->GetQuantity() >= m_aubPixels.size() && !m_aubPixels.empty())
        {
            std::memcpy(pkData->GetArray(), m_aubPixels.data(), m_aubPixels.size());
        }
    }

    // The pixels, row after row, in the plane's format.
    std::vector<Qe_UByte> m_aubPixels;

private:
    Qe_Bool Note(const std::string& kHook)
    {
        m_rkLog.m_akCalls.push_back(std::to_string(GetID()) + "." + kHook);
        return true;
    }

    CPlaneLog& m_rkLog;
};

inline std::function<CGUIBitmapPlane*(GUIBitmapPlaneID_t, CGUIObject&, Qe_Value, Qe_Value)>
CPlaneLog::Factory(Qe_UByte ubBPP, CGUICommonEnums::ImageType_t eFormat, Qe_Bool bYFlipped)
{
    return [this, ubBPP, eFormat, bYFlipped](GUIBitmapPlaneID_t uiID, CGUIObject& rkParent, Qe_Value vWidth,
                                             Qe_Value vHeight) -> CGUIBitmapPlane*
    { return new CTestBitmapPlane(*this, uiID, rkParent, vWidth, vHeight, ubBPP, eFormat, bYFlipped); };
}

#endif // TESTS_CORE_TESTBITMAPPLANE_H

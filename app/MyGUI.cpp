/*
 * Builds the application root by handing its bounds and handle to CSkyletGUI.
 */
#include "MyGUI.h"

CMyGUI::CMyGUI(const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth, const Qe_Value& vHeight,
               const ObjectHandle_t& eID)
    : NSkylet::CSkyletGUI(vX, vY, vWidth, vHeight, eID)
{
}

CMyGUI::~CMyGUI() {}

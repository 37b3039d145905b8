#include "GUIText.h"

Qe_String CGUIText::ms_kHyphen;
Qe_String CGUIText::ms_kEllipsis;

#include "GUIEventHandler.h"

CGUIEventHandler::CGUIEventHandler()
    : m_pkFormerlyUnderMouseObject(nullptr), m_pkFocussedObject(nullptr), m_pkHighlightedObject(nullptr),
      m_pkPressedObject(nullptr), m_pkOriginallyPressedObject(nullptr), m_ePressedObjectID(NO_HANDLE),
      m_pkDraggedObject(nullptr), m_pkObjectUnderMousePointer(nullptr), m_kModalDialogList(),
      m_kModalDialogExceptionList(), m_bLeftButtonPressed(false), m_bRightButtonPressed(false), m_iOldMouseX(-1),
      m_iOldMouseY(-1), m_bMouseUsed(true), m_bDisableEventHandling(false), m_pkTempObject(nullptr),
      m_pkEvent(nullptr), m_uiScrollModifiers(GKM_SHIFT), m_kListOfObjectsToFocus(), m_pkTempFocussedObject(nullptr),
      m_pkFormerlyFocussedObject(nullptr), m_iDragStartX(-1), m_iDragStartY(-1), m_iDragThreshold(40),
      m_iCurXPos(-1), m_iCurYPos(-1), m_vCurXPos(-1.0f), m_vCurYPos(-1.0f), m_bHighlightingDisabled(false),
      m_bIsDragging(false), m_uiLastClickTime(0), m_uiDoubleClickTime(300), m_uiLastButtonDownTime(0),
      m_uiLongClickTime(1000), m_bLongClickGenerated(true), m_pkLastClickedObject(nullptr),
      m_bForceDoButtonUpToPressedObject(false), m_bIgnorePressedObjectRect(false), m_bDragAndClick(false),
      m_pkSuspendedDeliveries(nullptr)
{
}

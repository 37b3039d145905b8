// Reaches the data pool's main-thread operations that the root object and the main loop call.
#ifndef TESTS_STREAMING_DATAPOOLACCESS_H
#define TESTS_STREAMING_DATAPOOLACCESS_H

#include "streaming/GUIDataPool.h"

class CGUIDataPoolAccess
{
public:
    static void Process() { CGUIDataPool::ProcessNotifications(); }
    static Qe_Bool Resize(Qe_UInt uiSize) { return CGUIDataPool::SetNOFDataPoolResources(uiSize); }
    static void Created(CGUIObject* pkObject) { CGUIDataPool::NotifyOfCreation(pkObject); }
};

#endif // TESTS_STREAMING_DATAPOOLACCESS_H

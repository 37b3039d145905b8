/*
 * Defines the cache's instance pointer, which starts out null.
 */
#include "resources/GUIImageCache.h"

CGUIImageCache* CGUIImageCache::ms_pInstance = nullptr;

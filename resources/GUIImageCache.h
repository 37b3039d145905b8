// The image cache: keeps track of which images were used lately, so that rarely used ones can be
// unloaded.
//
// For now this holds only the instance pointer and the notification the graphics wrapper sends before
// every image access; no cache is ever made in this system, so the pointer stays null.
#ifndef GUIIMAGECACHE_H
#define GUIIMAGECACHE_H

#include "core/GUIResourceIDs.h"

class CGUIImageCache
{
public:
    // The cache, or null when none exists.
    static CGUIImageCache* ms_pInstance;

    virtual ~CGUIImageCache() {}

    // Told before each blit and size query of the image.
    virtual void NotifyImageAccessInternal(const ImageResource_t&) {}
};

#endif // GUIIMAGECACHE_H

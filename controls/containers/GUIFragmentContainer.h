// The fragment container: embeds another dialog file (a fragment) in a dialog. It holds the file name
// and, when needed, loads that file through the root object's LoadDialog and shows the loaded tree
// as its only child. Loading is lazy and happens once per name change: at the end of reading the
// container from a stream, or at the next drawing after the name was set. The container can take
// over the fragment's size (auto size). While no fragment is loaded it draws a placeholder (a green
// rectangle with a pink cross).
//
// Fragments cannot recurse: a fragment whose root object carries the ID of one of the container's
// ancestors is refused, and so is a file that is being loaded already further up (a dialog that
// embeds itself, or two that embed each other, while the outer one is still being read), and any
// nesting deeper than cuiMaxNesting.
//
// Without a root object nothing is loaded; the pending load waits for the next drawing.
//
// A root whose LoadDialog reports snapshot mode makes the container show the fragment through a
// bitmap plane instead, loaded anew at every drawing, with the file name as a caption over it.
//
// Main thread only.
#ifndef GUIFRAGMENTCONTAINER_H
#define GUIFRAGMENTCONTAINER_H

#include "core/GUICompositeObject.h"
#include "base/Qe_String.h"

class CGUIFragmentContainer : public CGUICompositeObject
{
public:
    static const Qe_Char* const XMLTAG_GUIFRAGMENTCONTAINER;
    static const Qe_Char* const XMLTAG_FRAGMENTFILENAME;
    // The deepest nesting of fragment loads.
    static constexpr Qe_UInt cuiMaxNesting = 16;

    CGUIFragmentContainer();
    CGUIFragmentContainer(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                          const Qe_Value& vWidth, const Qe_Value& vHeight, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIFragmentContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                          const ObjectHandle_t& eID = NO_HANDLE);
    ~CGUIFragmentContainer() override;

    // Class ID -55, class version 1. Reading deletes the loaded fragment first and ends by loading the
    // named one.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;
    // Ignored while auto size is on and a fragment is loaded.
    void SetWidth(const Qe_Value& vWidth) override;
    void SetHeight(const Qe_Value& vHeight) override;
    // Loads a pending fragment; draws the placeholder without one, or the snapshot plane.
    Qe_Bool DoDraw() override;
    // The caption in snapshot mode.
    Qe_Bool DoPostDraw() override;
    // The fragment taken out of the container (deleted through the tree, or moved to another
    // parent) is no longer the container's to delete; the placeholder shows until a new load.
    void RemoveObject(CGUIObject* pkObject) override;

    // Stores the name and invalidates; the fragment is loaded at the next drawing. A fragment that is
    // shown already stays until the container is read again.
    void SetFragmentName(const Qe_String& kFragmentName);
    Qe_String GetFragmentName() const { return m_kFragmentName; }
    // Takes effect at the next load.
    void SetAutoSize(const Qe_Bool& bAutoSize) { m_bAutoSize = bAutoSize; }
    Qe_Bool GetAutoSize() const { return m_bAutoSize; }
    // The root object of the loaded fragment, or null.
    CGUIObject* GetFragment() const { return m_pkContainedFragment; }
    Qe_Bool IsSnapshotMode() const { return m_bUseSnapshot; }

private:
    void Init();
    void DeInit();
    void LoadFragment();
    void DrawPlaceholder();
    // Refuses the pending load with the recursion error.
    void RefuseRecursion(Qe_Int iLine);

    Qe_String m_kFragmentName;
    Qe_Bool m_bAutoSize;
    CGUIObject* m_pkContainedFragment;
    Qe_Bool m_bUseSnapshot;
    GUIBitmapPlaneID_t m_eBitmapPlaneID;
    Qe_Bool m_bFragmentNameChanged;
};

#endif // GUIFRAGMENTCONTAINER_H

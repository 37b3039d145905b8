// A message box built from ordinary controls: a white background rectangle, a multi-line text field
// for the message and an "OK" button whose click deletes the whole box. A modal box first covers its
// whole parent with a semi-transparent shade that swallows every click and holds the visible box in an
// inner container. The box keeps the input focus while it exists and can be dragged within its parent
// by any of its parts.
//
// The OK button deletes the box from inside the event handler's click delivery; the handler forgets
// every object as it is destroyed, so the button-up, drag end and focus changes that follow reach no
// deleted object.
#ifndef GUIBASEMESSAGEBOX_H
#define GUIBASEMESSAGEBOX_H

#include "core/GUICompositeObject.h"
#include "core/GUIResourceIDs.h"
#include "base/Qe_String.h"

class CGUIBaseButton;
class CGUIBaseTextField;
class CGUIGeometryObject;

class CGUIBaseMessageBox : public CGUICompositeObject
{
public:
    // Used by the standard factory: 100 x 100 children, not modal, until a stream replaces them.
    CGUIBaseMessageBox();
    CGUIBaseMessageBox(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                       const Qe_Value& vHeight, const Qe_String& kMessage, const Qe_Bool& bModal,
                       const ObjectHandle_t& eID = NO_HANDLE);
    CGUIBaseMessageBox(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_String& kMessage,
                       const Qe_Bool& bModal, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIBaseMessageBox(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                       const Qe_Value& vHeight, const TextResource_t& eMessage, const Qe_Bool& bModal,
                       const ObjectHandle_t& eID = NO_HANDLE);
    CGUIBaseMessageBox(const CGUIBaseMessageBox&) = delete;
    CGUIBaseMessageBox& operator=(const CGUIBaseMessageBox&) = delete;
    ~CGUIBaseMessageBox() override;

    // Class ID -7, class version 2 (only version 2 is read). The streamed children replace the
    // constructed ones; the first child becomes the OK button when it is a button.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // A click whose pressed object is the OK button deletes the box. Every click ends here (true).
    Qe_Bool DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                   const Qe_Value& vAbsY) override;
    // Keeps the focus: no other object takes it while the box or one of its parts holds it.
    Qe_Bool ClaimFocus() override;

    // Each of these does nothing (or gives 0 / the empty string) when its part is missing.
    void SetBackgroundColor(const Qe_UInt& uiColor);
    Qe_UInt GetBackgroundColor() const;
    void SetTextColor(const Qe_UInt& uiColor);
    Qe_UInt GetTextColor() const;
    void SetTextFont(const FontResource_t& eFont);
    FontResource_t GetTextFont() const;
    void SetText(const Qe_String& kText);
    void SetText(const TextResource_t& eTextID);
    Qe_String GetText() const;
    void SetButtonFont(const FontResource_t& eFont);
    FontResource_t GetButtonFont() const;

    CGUIBaseButton* GetOKButton() const { return m_pkOKButton; }
    CGUICompositeObject* GetContainer() const { return m_pkContainer; }
    CGUIBaseTextField* GetMessageBoxText() const { return m_pkMessageBoxText; }
    CGUIGeometryObject* GetBackground() const { return m_pkBackground; }
    Qe_Bool IsModal() const { return m_bModal; }

    static const Qe_Char* const XMLTAG_GUIBASEMESSAGEBOX;

protected:
    void Init(const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth, const Qe_Value& vHeight,
              const Qe_Bool& bModal);

private:
    CGUIObject* DraggedPart();

    CGUIGeometryObject* m_pkBackground = nullptr;
    CGUICompositeObject* m_pkContainer = nullptr;
    CGUIBaseTextField* m_pkMessageBoxText = nullptr;
    CGUIBaseButton* m_pkOKButton = nullptr;
    Qe_Bool m_bModal = false;
    Qe_Value m_vDragPosX = 0;
    Qe_Value m_vDragPosY = 0;
};

#endif // GUIBASEMESSAGEBOX_H

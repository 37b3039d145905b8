// The header of a combo box: an input field that shows and edits the chosen text, and the open
// button to its right. Both are as high as the header; the button keeps its width when the header
// is resized, the input field takes the rest.
#ifndef GUICOMBOBOXHEADER_H
#define GUICOMBOBOXHEADER_H

#include "core/GUICompositeObject.h"
#include "core/GUIResourceIDs.h"
#include "base/Qe_String.h"

class CGUIButton;
class CGUIEditableText;
class CGUIInputField;
class CGUIObserver;
class CGUIValidator;

class CGUIComboBoxHeader : public CGUICompositeObject
{
public:
    static const Qe_Char* const XMLTAG_GUICOMBOBOXHEADER;

    // The factory's constructor: no input field and no button until streamed.
    CGUIComboBoxHeader();
    CGUIComboBoxHeader(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                       const Qe_Value& vHeight, const Qe_String& rkText, const Qe_Value& vButtonWidth,
                       const ObjectHandle_t& eID = NO_HANDLE);
    CGUIComboBoxHeader(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_String& rkText,
                       const Qe_Value& vButtonWidth, const ObjectHandle_t& eID = NO_HANDLE);
    // A copy joins the source's parent (as every object copy does) with copies of the source's input
    // field and button.
    CGUIComboBoxHeader(const CGUIComboBoxHeader& kOther);
    // Each part on its own: an existing part takes the source's attributes (and keeps its observers);
    // a part the source lacks is deleted; a part only the source has is copied into this header.
    CGUIComboBoxHeader& operator=(const CGUIComboBoxHeader& kOther);
    ~CGUIComboBoxHeader() override;

    // Class ID -33, class version 2 (the only one read).
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;
    void SetWidth(const Qe_Value& vWidth) override;
    void SetHeight(const Qe_Value& vHeight) override;
    // The part pointers follow the removal of the input field or the button.
    void RemoveObject(CGUIObject* pkObject) override;

    virtual void SetText(const Qe_String& rkTextString);
    Qe_String GetText() const;

    CGUIInputField* GetInputField() const { return m_pEdit; }
    CGUIButton* GetButton() const { return m_pButton; }
    void SetButtonWidth(const Qe_Value& vWidth);
    void SetEditable(const Qe_Bool& bEditable);

    void SetInputFieldImages(const ImageResource_t& eStandard, const ImageResource_t& eHighlighted,
                             const ImageResource_t& eFocussed, const ImageResource_t& eGrayedOut);
    void SetInputFieldBorderWidths(const Qe_Value& vLeftBorder, const Qe_Value& vRightBorder,
                                   const Qe_Value& vTopBorder, const Qe_Value& vBottomBorder);
    void SetButtonImages(const ImageResource_t& eBtnStandard, const ImageResource_t& eBtnPressed,
                         const ImageResource_t& eBtnHighlighted, const ImageResource_t& eBtnGrayedOut,
                         const ImageResource_t& eBtnFocused);
    void SetLabel(CGUIEditableText* pkLabel);
    CGUIEditableText* GetLabel() const;
    void SetSelectedTextColor(const Qe_UInt& uiColor);
    Qe_UInt GetSelectedTextColor() const;
    void AddInputStartedObserver(CGUIObserver* pkObserver);
    void RemoveInputStartedObserver(CGUIObserver* pkObserver);
    void AddInputFinishedObserver(CGUIObserver* pkObserver);
    void RemoveInputFinishedObserver(CGUIObserver* pkObserver);
    void SetValidator(CGUIValidator* pkValidator);

protected:
    void Init(const Qe_Value& vButtonWidth, const Qe_String& rkText);
    // Nothing to release: the composite deletes both parts with its other children.
    void DeInit();
    void CopyAttributes(const CGUIComboBoxHeader& kOther);

private:

    CGUIInputField* m_pEdit;
    CGUIButton* m_pButton;
};

#endif // GUICOMBOBOXHEADER_H

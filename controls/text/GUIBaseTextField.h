// A static label on a filled background colour. The field owns its label (any text element, null
// allowed) and deletes it; the label's box follows the field's size changes. The background colour
// is slot 0 of the colour-property observer: a fixed ARGB value or a global colour property.
//
// Main thread only.
#ifndef GUIBASETEXTFIELD_H
#define GUIBASETEXTFIELD_H

#include "core/GUIColorPropertyObserver.h"
#include "core/GUIObject.h"
#include "controls/text/GUIText.h"

class CGUIBaseTextField : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    static const Qe_Char* const XMLTAG_BASETEXTFIELD;
    static const Qe_Char* const XMLTAG_BASETEXTFIELD_BACKGROUNDCOLOR;

    // No label, a transparent background; the stream supplies the rest.
    CGUIBaseTextField();
    CGUIBaseTextField(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                      const Qe_Value& vHeight, const Qe_String& kText, const Qe_Bool& bMultiLine,
                      const Qe_UInt& uiBackgroundColor, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIBaseTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_String& kText,
                      const Qe_Bool& bMultiLine, const Qe_UInt& uiBackgroundColor,
                      const ObjectHandle_t& eID = NO_HANDLE);
    CGUIBaseTextField(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                      const Qe_Value& vHeight, const TextResource_t& eTextID, const Qe_Bool& bMultiLine,
                      const Qe_UInt& uiBackgroundColor, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIBaseTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eTextID,
                      const Qe_Bool& bMultiLine, const Qe_UInt& uiBackgroundColor,
                      const ObjectHandle_t& eID = NO_HANDLE);
    // The background becomes the source's current colour (a property binding is not carried over);
    // the label is assigned or cloned, so a scrolling label stays one.
    CGUIBaseTextField(const CGUIBaseTextField& kOther);
    CGUIBaseTextField& operator=(const CGUIBaseTextField& kOther);
    ~CGUIBaseTextField() override;

    // Streaming (class ID -13, class version 5; versions 2 to 5 are read).
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;
    // The label's box grows or shrinks by the same amount as the field.
    void SetWidth(const Qe_Value& vNewWidth) override;
    void SetHeight(const Qe_Value& vNewHeight) override;
    // Background colour, then the label.
    Qe_Bool DoDraw() override;
    // Data-pool binding: the value's string becomes the label's text.
    Qe_Bool SetValue(const CGUIValue& rkValue) override;
    using CGUIObject::SetValue;

    CGUIText* GetLabel() { return m_pkText; }
    const CGUIText* GetLabel() const { return m_pkText; }
    // Without a label a single-line one is created (with a DEBUG line).
    void SetLabel(const Qe_String& kText);
    void SetLabel(const TextResource_t& eTextID);
    // Takes the label (null allowed); the previous one is deleted.
    void SetText(CGUIText* pkText);

    Qe_UInt GetBackgroundColor() const { return GetColorValue(0); }
    // Neither invalidates.
    void SetBackgroundColor(const Qe_UInt& uiColor) { SetColorProperty(0, uiColor); }
    void SetBackgroundColor(const GlobalProperty_t& eProperty) { SetColorProperty(0, eProperty); }

protected:
    void Init(const Qe_String& kText, Qe_Bool bMultiLine);
    void Init(const TextResource_t& eTextID, Qe_Bool bMultiLine);
    void DeInit();
    void CopyAttributes(const CGUIBaseTextField& kSource);
    // Fills the visible rectangle with the background colour.
    void DrawBackground();

    CGUIText* m_pkText;

private:
    void InitCommon();
    void AdoptLabel(CGUIText* pkLabel);
};

#endif // GUIBASETEXTFIELD_H

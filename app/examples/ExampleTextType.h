// Example of an application's own text type: a single-line text that always shows red and centred in
// the object that holds it, whatever colour and alignment its stream says. Registered in the custom
// extension factory under TEXTTYPE_EXAMPLE_UID.
//
// Streamed as: ["ExampleTextType", Int "TextTypeID"], Int "ClassVersion" 1, the text's attributes,
// ["/ExampleTextType"].
#ifndef EXAMPLETEXTTYPE_H
#define EXAMPLETEXTTYPE_H

#include "streaming/GUIFactory.h"
#include "controls/text/GUIText.h"

static constexpr TextTypeID_t TEXTTYPE_EXAMPLE_UID = static_cast<TextTypeID_t>(322428589);

class ExampleTextType : public CGUIText
{
public:
    ExampleTextType(const CGUIObject* pkParentObject, const Qe_Value& vXPos, const Qe_Value& vYPos,
                    const Qe_String& kText);
    ~ExampleTextType() override;

    // "sample text" at (0, 0), held by no object.
    static CGUIText* Create();

    // The text's attributes, then: the holding object's size as the text box, red, centred.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    static Qe_Bool ms_bInitialized;

private:
    ExampleTextType(const ExampleTextType&) = delete;
    ExampleTextType& operator=(const ExampleTextType&) = delete;
};

#endif // EXAMPLETEXTTYPE_H

// Example of an application's own control: a filled rectangle with a border of its own width, its two
// colours each a fixed ARGB colour or a global colour property. Registered in the custom extension
// factory under CTL_EXAMPLE_UID, so any streamed interface can name it.
//
// Streamed as: ["ExampleControl", Int "ControlClassID"], Int "ClassVersion" 3, the object's
// attributes, "ExampleControl", Color "InnerColor", Color "BorderColor", Float "BorderWidth",
// "/ExampleControl", ["/ExampleControl"]. Versions 1 (own values as Hex before the object's) and 2
// (Hex colours after the object's) are read too.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef EXAMPLECONTROL_H
#define EXAMPLECONTROL_H

#include "core/GUIColorPropertyObserver.h"
#include "streaming/GUIFactory.h"
#include "core/GUIObject.h"

static constexpr ControlClassID_t CTL_EXAMPLE_UID = static_cast<ControlClassID_t>(886518807);

class ExampleControl : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    enum ColorIndex_t : Qe_UInt
    {
        INDEX_INNERCOLOR = 0,
        INDEX_BORDERCOLOR = 1
    };

    ExampleControl(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                   const Qe_Value& vHeight, const Qe_UInt& uiInnerColor, const Qe_UInt& uiBorderColor,
                   const Qe_Value& vBorderWidth, const ObjectHandle_t& eID = NO_HANDLE);
    ~ExampleControl() override;

    // 100 x 100 at (0, 0), opaque red inside, a one-pixel opaque green border, no parent, no ID.
    static CGUIObject* Create();

    // The border filled in the border colour, the rest in the inner colour.
    Qe_Bool DoDraw() override;

    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    Qe_UInt GetInnerColor() const { return GetColorValue(INDEX_INNERCOLOR); }
    Qe_UInt GetBorderColor() const { return GetColorValue(INDEX_BORDERCOLOR); }
    // No invalidation.
    void SetInnerColor(const Qe_UInt& uiColor) { SetColorProperty(INDEX_INNERCOLOR, uiColor); }
    void SetInnerColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_INNERCOLOR, eProperty); }
    void SetBorderColor(const Qe_UInt& uiColor) { SetColorProperty(INDEX_BORDERCOLOR, uiColor); }
    void SetBorderColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_BORDERCOLOR, eProperty); }
    Qe_Value GetBorderWidth() const { return m_vBorderWidth; }
    // A different width is stored and the object invalidated; one that is not finite is ignored.
    void SetBorderWidth(const Qe_Value& vBorderWidth);

    static Qe_Bool ms_bInitialized;

private:
    ExampleControl(const ExampleControl&) = delete;
    ExampleControl& operator=(const ExampleControl&) = delete;

    Qe_Value m_vBorderWidth;
};

#endif // EXAMPLECONTROL_H

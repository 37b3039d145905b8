// Factories turn the class IDs of a stream file into new, default-constructed objects, which then read
// their own attributes. There are six families of streamed objects, each with its own ID enumeration:
// the framework's classes have small negative IDs, an application's own classes other (positive) IDs,
// and 0 means "no object" in every family.
//
// CGUIFactory creates nothing itself; a factory overrides the Create operations it serves. The
// descriptor tables are a registry a factory may keep of its classes (name and creation function);
// they take no part in creation unless the factory's own Create operations search them.
#ifndef GUIFACTORY_H
#define GUIFACTORY_H

#include "base/Qe_SmartPtr.h"
#include "base/Qe_TArray.h"
#include "base/Qe_Types.h"

class CGUIAnimation;
class CGUIBehaviourDecorator;
class CGUICommand;
class CGUILayouter;
class CGUIObject;
class CGUIText;

enum ControlClassID_t : Qe_Int
{
    CTRL_START_TAG = -87,
    GUI_UNUSED16 = -86,
    GUI_UNUSED15 = -85,
    GUI_UNUSED14 = -84,
    GUI_UNUSED13 = -83,
    GUI_UNUSED12 = -82,
    GUI_UNUSED11 = -81,
    GUI_UNUSED10 = -80,
    GUI_UNUSED9 = -79,
    GUI_UNUSED8 = -78,
    GUI_UNUSED7 = -77,
    GUI_UNUSED6 = -76,
    GUI_UNUSED5 = -75,
    GUI_UNUSED4 = -74,
    GUI_UNUSED3 = -73,
    GUI_UNUSED2 = -72,
    GUI_UNUSED1 = -71,
    GUI_ONSCREEN_KEYBOARD = -70,
    GUI_RADIALSLIDER = -69,
    GUI_RADIALPROGRESSBAR = -68,
    GUI_TABCLIENTAREA = -67,
    GUI_GRAPH = -66,
    GUI_LAYERCONTAINER = -65,
    GUI_VIDEO = -64,
    GUI_PAGECONTAINER = -63,
    GUI_WHEELCONTAINER = -62,
    GUI_GROUPCONTAINER = -61,
    GUI_RANGESLIDER = -60,
    GUI_CLOCK = -59,
    GUI_CALENDAR = -58,
    GUI_SEGMENTBAR = -57,
    GUI_KNOB = -56,
    GUI_FRAGMENTCONTAINER = -55,
    GUI_CHART = -54,
    GUI_TABITEM = -53,
    GUI_SPLITCONTAINER = -52,
    GUI_TABCONTAINER = -51,
    GUI_PRIMITIVE_BUTTON = -50,
    GUI_WHEEL = -49,
    GUI_TOUCHSCROLLVIEW = -48,
    GUI_SCROLLING_TEXTFIELD = -47,
    GUI_IMAGE_STACK = -46,
    GUI_EDITABLE_TEXT_CONTAINER = -45,
    GUI_MULTILINEEDIT = -44,
    GUI_TEXTFIELD = -43,
    GUI_CAROUSEL = -42,
    GUI_ANIMATEDIMAGE = -41,
    GUI_INPUTFIELD = -40,
    GUI_MENUITEM = -39,
    GUI_MENUITEMSEPARATOR = -38,
    GUI_MENU = -37,
    GUI_MENU_BAR = -36,
    GUI_LISTBOX = -35,
    GUI_LISTITEM = -34,
    GUI_COMBOBOXHEADER = -33,
    GUI_COMBOBOX = -32,
    GUI_TABLEVIEW = -31,
    GUI_CENTERFOCUSCONTAINER = -30,
    GUI_SCROLLVIEW = -29,
    GUI_EDIT = -28,
    GUI_BLENDBUTTON = -27,
    GUI_EXPANDINGCOMPOSITE = -26,
    GUI_CHECKBOX = -25,
    GUI_RADIOBUTTONGROUP = -24,
    GUI_MULTITOGGLEBUTTON = -23,
    GUI_OBJECT = -22,
    GUI_COMPOSITEOBJECT = -21,
    GUI_BUTTON = -20,
    GUI_BASEBUTTON = -19,
    GUI_IMAGE = -18,
    GUI_BASESLIDER = -17,
    GUI_SLIDER = -16,
    GUI_BASERADIOBUTTON = -15,
    GUI_RADIOBUTTON = -14,
    GUI_BASETEXTFIELD = -13,
    GUI_GAUGE = -12,
    GUI_GEOMETRYOBJECT = -11,
    GUI_BASECHECKBOX = -10,
    GUI_PLOT = -9,
    GUI_BASEINPUTFIELD = -8,
    GUI_BASEMESSAGEBOX = -7,
    GUI_CIRCULARSLIDER = -6,
    GUI_KEYBOARD = -5,
    GUI_SCROLLBAR = -4,
    GUI_REPOSITION_COMPOSITE_OBJECT = -3,
    GUI_ICONBUTTON = -2,
    GUI_PROGRESSBAR = -1,
    DUMMY_CONTROL = 0,
    FABRELON_INTERNAL_CONTROL = 0x7fffffff
};

enum LayouterClassID_t : Qe_Int
{
    LAYOUTER_START_TAG = -7,
    LAYOUTER_PERCENTAGE = -6,
    LAYOUTER_ALIGN_TO_PARENT = -5,
    LAYOUTER_LIST = -4,
    LAYOUTER_GRID = -3,
    LAYOUTER_REPOSITION = -2,
    LAYOUTER_ANCHOR = -1,
    DUMMY_LAYOUTER = 0,
    FABRELON_INTERNAL_LAYOUTER = 0x7fffffff
};

enum BehaviourClassID_t : Qe_Int
{
    BEHAVIOUR_START_TAG = -11,
    BEHAVIOUR_CONDITIONAL = -10,
    BEHAVIOUR_OBJECT_VISUALS = -9,
    BEHAVIOUR_TABSWITCH = -8,
    BEHAVIOUR_AUTOREPEAT = -7,
    BEHAVIOUR_KEYBOARD = -6,
    BEHAVIOUR_OBJECT_STATE = -5,
    BEHAVIOUR_COMPOSITE = -4,
    BEHAVIOUR_HOTKEY = -3,
    BEHAVIOUR_SINGLE_CMD = -2,
    BEHAVIOUR_MULTI_CMD = -1,
    DUMMY_BEHAVIOUR = 0,
    FABRELON_INTERNAL_BHV = 0x7fffffff
};

enum CommandClassID_t : Qe_Int
{
    COMMAND_START_TAG = -14,
    CMD_SETDATAPOOL = -13,
    CMD_STOP_ANIMATIONCHAIN = -12,
    CMD_CALLAPI = -11,
    CMD_DELAY = -10,
    CMD_SETOBJECTVISUALS = -9,
    CMD_SWITCH_RESOURCESETS = -8,
    CMD_START_ANIMATIONCHAIN = -7,
    CMD_LOAD_ANIMATIONS = -6,
    CMD_SETOBJECTSTATE = -5,
    CMD_DIALOG_TRANSITION = -4,
    CMD_PLAYBACK_SOUND = -3,
    CMD_LOAD_DIALOG = -2,
    CMD_QUIT = -1,
    DUMMY_COMMAND = 0,
    NOF_COMMANDCLASSES = 1,
    FABRELON_INTERNAL_CMD = 0x7fffffff
};

enum TextTypeID_t : Qe_Int
{
    TT_START_TAG = -5,
    TT_RICH_TEXT = -4,
    TT_SCROLLING_TEXT = -3,
    TT_STANDARD_TEXT = -2,
    TT_EDITABLE_TEXT = -1,
    TT_DUMMY_TEXT = 0,
    FABRELON_INTERNAL_TT = 0x7fffffff
};

enum AnimationType_t : Qe_Int
{
    ANIMATION_TYPE_START_TAG = -8,
    ANIMATION_TRIGGER = -7,
    ANIMATION_ATTRIBUTE = -6,
    ANIMATION_STDGUIOBJECT = -5,
    ANIMATION_BLINKING = -4,
    ANIMATION_MOVE_IN_OUT = -3,
    ANIMATION_SIZE = -2,
    ANIMATION_MOVE = -1,
    DUMMY_ANIMATION_TYPE = 0,
    FABRELON_INTERNAL_ANIMATION_TYPE = 0x7fffffff
};

// One registered class: its ID, its name (not owned) and the function that creates a default object.
template <class Created>
struct GUIClassDescriptor
{
    Qe_Int m_iID;
    const Qe_Char* m_kClassName;
    Created* (*m_pkCreate)();
};

typedef GUIClassDescriptor<CGUIObject> ControlDescriptor;
typedef GUIClassDescriptor<CGUILayouter> LayouterDescriptor;
typedef GUIClassDescriptor<CGUIBehaviourDecorator> BehaviourDescriptor;
typedef GUIClassDescriptor<CGUICommand> CommandDescriptor;
typedef GUIClassDescriptor<CGUIText> TextTypeDescriptor;
typedef GUIClassDescriptor<CGUIAnimation> AnimationDescriptor;

class CGUIFactory : public NSmartPtr::RefCounted
{
public:
    typedef Qe_TArray<ControlDescriptor> ControlVector;
    typedef Qe_TArray<BehaviourDescriptor> BehaviourVector;
    typedef Qe_TArray<CommandDescriptor> CommandVector;
    typedef Qe_TArray<LayouterDescriptor> LayouterVector;
    typedef Qe_TArray<TextTypeDescriptor> TextTypeVector;
    typedef Qe_TArray<AnimationDescriptor> AnimationVector;

    CGUIFactory() {}
    ~CGUIFactory() override {}

    // Each returns a new object of the class the ID names (the caller owns it), or null for an ID the
    // factory does not know. Neither logs nor throws, unless a constructor does.
    virtual CGUIObject* CreateControl(const ControlClassID_t&) { return nullptr; }
    virtual CGUILayouter* CreateLayouter(const LayouterClassID_t&) { return nullptr; }
    virtual CGUIBehaviourDecorator* CreateBehaviour(const BehaviourClassID_t&) { return nullptr; }
    virtual CGUICommand* CreateCommand(const CommandClassID_t&) { return nullptr; }
    virtual CGUIText* CreateText(const TextTypeID_t&) { return nullptr; }
    virtual CGUIAnimation* CreateAnimation(const AnimationType_t&) { return nullptr; }

    // Register appends a copy (an ID may be registered twice); Unregister moves the last descriptor
    // over the first one with the ID, so order is not kept; Get appends copies of all to the array.
    Qe_Bool RegisterControl(ControlDescriptor kDescriptor) { return Append(m_kControlVector, kDescriptor); }
    void UnregisterControl(const int& iID) { Remove(m_kControlVector, iID); }
    void GetControls(ControlVector& rkOut) const { CopyTo(m_kControlVector, rkOut); }
    Qe_Bool RegisterBehaviour(BehaviourDescriptor kDescriptor) { return Append(m_kBehaviourVector, kDescriptor); }
    void UnregisterBehaviour(const int& iID) { Remove(m_kBehaviourVector, iID); }
    void GetBehaviours(BehaviourVector& rkOut) const { CopyTo(m_kBehaviourVector, rkOut); }
    Qe_Bool RegisterCommand(CommandDescriptor kDescriptor) { return Append(m_kCommandVector, kDescriptor); }
    void UnregisterCommand(const int& iID) { Remove(m_kCommandVector, iID); }
    void GetCommands(CommandVector& rkOut) const { CopyTo(m_kCommandVector, rkOut); }
    Qe_Bool RegisterLayouter(LayouterDescriptor kDescriptor) { return Append(m_kLayouterVector, kDescriptor); }
    void UnregisterLayouter(const int& iID) { Remove(m_kLayouterVector, iID); }
    void GetLayouters(LayouterVector& rkOut) const { CopyTo(m_kLayouterVector, rkOut); }
    Qe_Bool RegisterText(TextTypeDescriptor kDescriptor) { return Append(m_kTextTypeVector, kDescriptor); }
    void UnregisterText(const int& iID) { Remove(m_kTextTypeVector, iID); }
    void GetTextTypes(TextTypeVector& rkOut) const { CopyTo(m_kTextTypeVector, rkOut); }
    Qe_Bool RegisterAnimation(AnimationDescriptor kDescriptor) { return Append(m_kAnimationVector, kDescriptor); }
    void UnregisterAnimation(const int& iID) { Remove(m_kAnimationVector, iID); }
    void GetAnimations(AnimationVector& rkOut) const { CopyTo(m_kAnimationVector, rkOut); }

protected:
    // The tables themselves, for a factory whose Create operations search them.
    const ControlVector& GetControlTable() const { return m_kControlVector; }
    const BehaviourVector& GetBehaviourTable() const { return m_kBehaviourVector; }
    const CommandVector& GetCommandTable() const { return m_kCommandVector; }
    const LayouterVector& GetLayouterTable() const { return m_kLayouterVector; }
    const TextTypeVector& GetTextTypeTable() const { return m_kTextTypeVector; }
    const AnimationVector& GetAnimationTable() const { return m_kAnimationVector; }

private:
    CGUIFactory(const CGUIFactory&) = delete;
    CGUIFactory& operator=(const CGUIFactory&) = delete;

    template <class T>
    static Qe_Bool Append(Qe_TArray<T>& rkTable, const T& kDescriptor)
    {
        rkTable.AddElement(kDescriptor, true);
        return true;
    }
    template <class T>
    static void Remove(Qe_TArray<T>& rkTable, Qe_Int iID)
    {
        const Qe_UInt uiCount = rkTable.GetQuantity();
        for (Qe_UInt i = 0; i < uiCount; ++i)
        {
            if (rkTable[i].m_iID == iID)
            {
                rkTable[i] = rkTable[uiCount - 1];
                rkTable.SetQuantity(uiCount - 1, true);
                return;
            }
        }
    }
    template <class T>
    static void CopyTo(const Qe_TArray<T>& rkTable, Qe_TArray<T>& rkOut)
    {
        for (Qe_UInt i = 0; i < rkTable.GetQuantity(); ++i)
        {
            rkOut.AddElement(rkTable[i], true);
        }
    }

    ControlVector m_kControlVector;
    BehaviourVector m_kBehaviourVector;
    CommandVector m_kCommandVector;
    LayouterVector m_kLayouterVector;
    TextTypeVector m_kTextTypeVector;
    AnimationVector m_kAnimationVector;
};

#endif // GUIFACTORY_H

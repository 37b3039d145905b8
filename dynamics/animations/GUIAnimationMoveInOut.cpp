/*
 * Implements the move-in/out animation, which slides an object along one direction between its
 * position at start and a place outside its parent. A move in goes from outside to the original
 * position; a move out goes the other way. InitAttributes records both positions from the object
 * and makes it visible. ApplyAnimation eases between the stored members and does not read the
 * animated attributes, which CopyAttributes only mirrors. A move out leaves its object invisible
 * on any status other than running, and on deletion. Reading restores the easings, the direction
 * and the mode, then recomputes the positions from the object.
 */
#include "dynamics/animations/GUIAnimationMoveInOut.h"

#include "core/GUICompositeObject.h"
#include "streaming/GUIFactory.h"
#include "core/GUIObject.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

// The defaults are a move in from the bottom with both axes at EASE_NONE, so nothing moves until
// values are read.
CGUIAnimationMoveInOut::CGUIAnimationMoveInOut()
    : m_eDirection(MOVE_BOTTOM), m_vOriginalXPos(0.0f), m_vOriginalYPos(0.0f),
      m_eEasingX(CGUIEasing::EASE_NONE), m_eEasingY(CGUIEasing::EASE_NONE), m_vOutOfScreenX(0.0f),
      m_vOutOfScreenY(0.0f), m_bMoveOut(false)
{
    Init();
}

CGUIAnimationMoveInOut::CGUIAnimationMoveInOut(CGUIObject* pAnimatedObject, CGUIEasing::EasingType_t eEasingX,
                                               CGUIEasing::EasingType_t eEasingY, MoveDirection_t eDirection,
                                               Qe_Bool bMoveOutOnStart, Qe_UInt uiDuration,
                                               Qe_UInt uiStepTime)
    : CGUIAnimation(pAnimatedObject, uiDuration, uiStepTime, false), m_eDirection(eDirection),
      m_vOriginalXPos(0.0f), m_vOriginalYPos(0.0f), m_eEasingX(eEasingX), m_eEasingY(eEasingY),
      m_vOutOfScreenX(0.0f), m_vOutOfScreenY(0.0f), m_bMoveOut(bMoveOutOnStart)
{
    Init();
}

CGUIAnimationMoveInOut::~CGUIAnimationMoveInOut()
{
    // The base destructor reaches only the base's notification; a deleted move-out must still leave
    // its object hidden, as every other end of it does.
    if (m_bMoveOut && GetAnimatedObject() != nullptr)
    {
        GetAnimatedObject()->SetInvisible(true);
    }
}

void CGUIAnimationMoveInOut::Init()
{
    CopyAttributes();
    SetXMLTag("GUIAnimationMoveInOut");
}

void CGUIAnimationMoveInOut::CopyAttributes()
{
    // Clearing first keeps exactly two attributes, X then Y, however often this runs.
    RemoveAnimatedAttributes();
    AddAnimatedAttribute(CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_XPOS, m_eEasingX, m_vOriginalXPos,
                                               m_vOutOfScreenX));
    AddAnimatedAttribute(CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_YPOS, m_eEasingY, m_vOriginalYPos,
                                               m_vOutOfScreenY));
}

void CGUIAnimationMoveInOut::InitAttributes()
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
    {
        return;
    }
    // Both positions start at the current one, so the axis the direction does not touch stays put.
    // For MOVE_LEFT on an object 80 wide at (30, 40), the original position is (30, 40) and the
    // outside position is (-80, 40).
    m_vOriginalXPos = m_vOutOfScreenX = pkObject->GetRelXPos();
    m_vOriginalYPos = m_vOutOfScreenY = pkObject->GetRelYPos();
    const CGUICompositeObject* pkParent = pkObject->GetParent();
    switch (m_eDirection)
    {
        case MOVE_TOP:
            m_vOutOfScreenY = -pkObject->GetHeight();
            break;
        case MOVE_BOTTOM:
            // Without a parent there is no height to leave by, so the outside Y stays the current
            // one and the axis does not move.
            if (pkParent != nullptr)
            {
                m_vOutOfScreenY = pkParent->GetHeight();
            }
            break;
        case MOVE_LEFT:
            m_vOutOfScreenX = -pkObject->GetWidth();
            break;
        case MOVE_RIGHT:
            if (pkParent != nullptr)
            {
                m_vOutOfScreenX = pkParent->GetWidth();
            }
            break;
        default:
            break;
    }
    // The object is shown on start, so a move in that begins off screen becomes visible as it
    // slides in.
    pkObject->SetInvisible(false);
}

void CGUIAnimationMoveInOut::ApplyAnimation(Qe_UInt uiElapsed)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
    {
        return;
    }
    pkObject->InvalidateArea();
    // The easing takes time, start, change and duration. For a linear move in from -80 to 30 over
    // 1000 with 500 elapsed, the change is 110 and the X is -25.
    const Qe_Value vDuration = static_cast<Qe_Value>(GetDuration());
    const Qe_Value vTime = static_cast<Qe_Value>(uiElapsed);
    CGUIEasing kEasing;
    if (m_eEasingX != CGUIEasing::EASE_NONE)
    {
        // m_bMoveOut swaps the two ends: out runs from the original position to the outside one,
        // in runs back.
        const Qe_Value vStart = m_bMoveOut ? m_vOriginalXPos : m_vOutOfScreenX;
        const Qe_Value vTarget = m_bMoveOut ? m_vOutOfScreenX : m_vOriginalXPos;
        pkObject->SetRelXPos(kEasing(m_eEasingX, vTime, vStart, vTarget - vStart, vDuration));
    }
    if (m_eEasingY != CGUIEasing::EASE_NONE)
    {
        const Qe_Value vStart = m_bMoveOut ? m_vOriginalYPos : m_vOutOfScreenY;
        const Qe_Value vTarget = m_bMoveOut ? m_vOutOfScreenY : m_vOriginalYPos;
        pkObject->SetRelYPos(kEasing(m_eEasingY, vTime, vStart, vTarget - vStart, vDuration));
    }
    pkObject->InvalidateArea();
}

void CGUIAnimationMoveInOut::OnStatusChanged(AnimationStatus_t eStatus)
{
    // Hiding happens before the base handles the change, for every status other than
    // ANIMATION_RUNNING.
    if (eStatus != ANIMATION_RUNNING && m_bMoveOut && GetAnimatedObject() != nullptr)
    {
        GetAnimatedObject()->SetInvisible(true);
    }
    CGUIAnimation::OnStatusChanged(eStatus);
}

void CGUIAnimationMoveInOut::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_UInt uiVersion =
        ReadStreamingHeader(MOVEINOUT_ANIMATION_CLASS_VERSION, MOVEINOUT_ANIMATION_CLASS_MIN_VERSION);
    CGUIAnimation::ReadFromStream();
    rkReader.DeleteCommentTag("GUIAnimationMoveInOut");
    // Version 3 nests each easing in its own EasingX or EasingY group; older versions read
    // EasingTypeX and EasingTypeY as flat values.
    if (uiVersion >= 3)
    {
        rkReader.DeleteCommentTag("EasingX");
        m_eEasingX = static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingType"));
        rkReader.DeleteCommentTag("/EasingX");
        rkReader.DeleteCommentTag("EasingY");
        m_eEasingY = static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingType"));
        rkReader.DeleteCommentTag("/EasingY");
    }
    else
    {
        m_eEasingX = static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingTypeX"));
        m_eEasingY = static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingTypeY"));
    }
    m_eDirection = static_cast<MoveDirection_t>(rkReader.ReadInt("Direction"));
    m_bMoveOut = rkReader.ReadBool("MoveOutOfScreen");
    // The attributes are rebuilt for the easings just read, then the positions are recomputed from
    // the object when one is set.
    CopyAttributes();
    InitAttributes();
    rkReader.DeleteCommentTag("/GUIAnimationMoveInOut");
}

void CGUIAnimationMoveInOut::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ANIMATION_MOVE_IN_OUT,
                         MOVEINOUT_ANIMATION_CLASS_VERSION);
    // The base part is written without a class ID because this header already carries it.
    CGUIAnimation::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIAnimationMoveInOut");
    // Writing always uses the version 3 nesting, so older files are written back in the newer
    // layout.
    rkWriter.WriteCommentTag("EasingX");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eEasingX), "EasingType");
    rkWriter.WriteCommentTag("/EasingX");
    rkWriter.WriteCommentTag("EasingY");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eEasingY), "EasingType");
    rkWriter.WriteCommentTag("/EasingY");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eDirection), "Direction");
    rkWriter.WriteBool(m_bMoveOut, "MoveOutOfScreen");
    rkWriter.WriteCommentTag("/GUIAnimationMoveInOut");
    WriteStreamingFooter(bWriteClassID);
}

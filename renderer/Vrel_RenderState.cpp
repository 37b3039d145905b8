/*
 * The render state's storage and change dispatch. The constructor zeroes every state, clears all
 * callbacks, hooks each texture parameter to the texture-matrix invalidation and the pattern scale
 * to its derived values, then seeds the pattern factor. Each Set compares in its own kind and
 * stores only on a change, then goes through Changed, so a callback sees the new stored value.
 */
#include "renderer/Vrel_RenderState.h"

#include <cstring>

Vrel_RenderState::Vrel_RenderState() : m_kParent(nullptr)
{
    std::memset(m_akState, 0, sizeof(m_akState));
    for (int i = 0; i < Vrel_RS_QUANTITY; ++i)
    {
        m_apCallback[i] = nullptr;
    }
    // Relies on TEXTUREMODE through TEXVAXISZ (9 to 18) being contiguous in the enum.
    for (int i = TEXTUREMODE; i <= TEXVAXISZ; ++i)
    {
        RegisterCallback(static_cast<RenderStates>(i), &Vrel_RenderState::InvalidateTextureMatrix);
    }
    RegisterCallback(LINEPATTERNSCALE, &Vrel_RenderState::SetNewPatternScale);
    // I_LINPATFACTOR has no callback, so this only stores; the reference length stays zero until a
    // pattern scale is set.
    Set(I_LINPATFACTOR, 0.03125f);
}

void Vrel_RenderState::Changed(RenderStates eState)
{
    if (m_apCallback[eState] != nullptr)
    {
        m_apCallback[eState](this, eState, m_akState[eState]);
    }
}

void Vrel_RenderState::Set(RenderStates eState, bool bValue)
{
    // Only the first byte takes part (the bool member's storage); it is handled as a byte so that a
    // state last set through another kind is never read as an invalid bool.
    const Qe_UByte ubNew = bValue ? 1 : 0;
    Qe_UByte ubOld;
    std::memcpy(&ubOld, &m_akState[eState], 1);
    if (ubOld != ubNew)
    {
        std::memcpy(&m_akState[eState], &ubNew, 1);
        Changed(eState);
    }
}

void Vrel_RenderState::Set(RenderStates eState, int iValue)
{
    if (m_akState[eState].iValue != iValue)
    {
        m_akState[eState].iValue = iValue;
        Changed(eState);
    }
}

void Vrel_RenderState::Set(RenderStates eState, void* pvValue)
{
    if (m_akState[eState].pvValue != pvValue)
    {
        m_akState[eState].pvValue = pvValue;
        Changed(eState);
    }
}

void Vrel_RenderState::Set(RenderStates eState, const float& vValue)
{
    // Written as a negated equality, so a NaN never equals the stored value and counts as a change
    // on every set.
    if (!(m_akState[eState].vValue == vValue))
    {
        m_akState[eState].vValue = vValue;
        Changed(eState);
    }
}

Qe_Bool Vrel_RenderState::GetBool(Qe_UInt uiState) const
{
    Qe_UByte ubValue;
    std::memcpy(&ubValue, &m_akState[uiState], 1);
    return ubValue != 0;
}

void Vrel_RenderState::RegisterCallback(RenderStates eState, Vrel_StateCallback pfCode)
{
    m_apCallback[eState] = pfCode;
}

void Vrel_RenderState::InvalidateTextureMatrix(Vrel_RenderState* pkBase, RenderStates, const Qe_MixedType&)
{
    // Fires Changed only when the flag was still set.
    pkBase->Set(I_TEXMATVALID, false);
}

void Vrel_RenderState::SetNewPatternScale(Vrel_RenderState* pkBase, RenderStates, const Qe_MixedType& kValue)
{
    const float vScale = kValue.vValue;
    // A scale of 4 gives a factor of 0.25 and a reference length of 4.
    pkBase->Set(I_LINPATFACTOR, 1.0f / vScale);
    pkBase->Set(I_LINPATREFLEN, vScale);
}

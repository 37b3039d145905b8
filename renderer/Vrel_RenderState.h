// The drawing parameters a screen holds for itself and every bitmap it created, set and read by number.
// A state may have a change callback, which runs only when a set really changes the stored value.
#ifndef VREL_RENDERSTATE_H
#define VREL_RENDERSTATE_H

#include "base/Qe_Types.h"

class Vrel_Screen;

class Vrel_RenderState
{
public:
    enum RenderStates
    {
        COLOR1 = 0,
        COLOR2 = 1,
        ALPHA = 2,
        ALPHAENABLE = 3,
        LINEWIDTH = 4,
        POINTSIZE = 5,
        BASEDEPTH = 6,
        CULLING = 7,
        TEXTUREENABLE = 8,
        TEXTUREMODE = 9,
        TEXORIGINX = 10,
        TEXORIGINY = 11,
        TEXORIGINZ = 12,
        TEXUAXISX = 13,
        TEXUAXISY = 14,
        TEXUAXISZ = 15,
        TEXVAXISX = 16,
        TEXVAXISY = 17,
        TEXVAXISZ = 18,
        TEXTURE = 19,
        TEXTUREBLENDING = 20,
        LINEPATTERN = 21,
        LINEPATTERNENABLE = 22,
        LINEPATTERNSCALE = 23,
        LINEPATTERNOFFSET = 24,
        VERTEXCOLORENABLE = 25,
        TEXTUREWRAPU = 26,
        TEXTUREWRAPV = 27,
        TEXTUREFILTER = 28,
        OPTIMIZED_BLIT = 29,
        I_TEXMATVALID = 30,
        I_TEXMATCACHE = 31,
        I_LINPATFACTOR = 32,
        I_LINPATREFLEN = 33,
        Vrel_RS_QUANTITY = 34
    };

    enum Optimized_Blit
    {
        OB_NONE = 0,
        OB_NEON = 1
    };

    enum Texture_Modes
    {
        TM_PLANE2D = 1,
        TM_PLANE3D = 2,
        TM_UV = 4,
        TM_DIRECT = 5
    };

    // How a textured polygon writes its texels (state TEXTUREBLENDING).
    enum Texture_Blending
    {
        TB_NORMAL = 0,
        TB_MULTIPLY = 1,
        TB_ADD = 2,
        TB_COLOR = 3
    };

    typedef void (*Vrel_StateCallback)(Vrel_RenderState* pkBase, RenderStates eState,
                                       const Qe_MixedType& kValue);

    Vrel_RenderState();

    // Each Set compares in its own kind (the bool's byte, a 32-bit integer, the whole pointer, a float
    // comparison), stores only on a change and then calls the state's callback with the stored value.
    void Set(RenderStates eState, bool bValue);
    void Set(RenderStates eState, int iValue);
    void Set(RenderStates eState, void* pvValue);
    void Set(RenderStates eState, const float& vValue);

    const Qe_MixedType& Get(Qe_UInt uiState) const { return m_akState[uiState]; }
    Qe_Int GetInt(Qe_UInt uiState) const { return m_akState[uiState].iValue; }
    Qe_UInt GetUInt(Qe_UInt uiState) const { return m_akState[uiState].uiValue; }
    Qe_Value GetValue(Qe_UInt uiState) const { return m_akState[uiState].vValue; }
    Qe_Fixed GetFixed(Qe_UInt uiState) const { return m_akState[uiState].fxValue; }
    Qe_UInt GetColor(Qe_UInt uiState) const { return m_akState[uiState].kValue; }
    // The first byte, non-zero meaning true.
    Qe_Bool GetBool(Qe_UInt uiState) const;
    void* GetPtr(Qe_UInt uiState) const { return m_akState[uiState].pvValue; }

    // Replaces the state's callback; null removes it.
    void RegisterCallback(RenderStates eState, Vrel_StateCallback pfCode);

    // Built-in callbacks: a texture parameter change invalidates the cached texture matrix; a new pattern
    // scale sets the pattern factor to its reciprocal and the reference length to the scale.
    static void InvalidateTextureMatrix(Vrel_RenderState* pkBase, RenderStates eState,
                                        const Qe_MixedType& kValue);
    static void SetNewPatternScale(Vrel_RenderState* pkBase, RenderStates eState, const Qe_MixedType& kValue);

    Vrel_Screen* m_kParent;

private:
    void Changed(RenderStates eState);

    Qe_MixedType m_akState[Vrel_RS_QUANTITY];
    Vrel_StateCallback m_apCallback[Vrel_RS_QUANTITY];
};

#endif // VREL_RENDERSTATE_H

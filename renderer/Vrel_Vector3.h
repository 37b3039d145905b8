// Three-component float vector of the renderer (3D vertices, depth clipping, axes).
#ifndef VREL_VECTOR3_H
#define VREL_VECTOR3_H

class Vrel_Vector3
{
public:
    float x;
    float y;
    float z;

    Vrel_Vector3() : x(0.0f), y(0.0f), z(0.0f) {}
    Vrel_Vector3(float fX, float fY, float fZ) : x(fX), y(fY), z(fZ) {}

    Vrel_Vector3 operator-(const Vrel_Vector3& rkVector) const
    {
        return Vrel_Vector3(x - rkVector.x, y - rkVector.y, z - rkVector.z);
    }
    Vrel_Vector3& operator+=(const Vrel_Vector3& rkVector)
    {
        x += rkVector.x;
        y += rkVector.y;
        z += rkVector.z;
        return *this;
    }
    // Component 0 is x, 1 is y, 2 is z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float Length() const;
    Vrel_Vector3 Cross(const Vrel_Vector3& rkVector) const;
    Vrel_Vector3 UnitCross(const Vrel_Vector3& rkVector) const;
    // A unit-length copy; the unit x vector when the length does not exceed the tolerance.
    Vrel_Vector3 Unitize(float fTolerance) const;

    // Set by InitGlobals at renderer start-up; zero until then.
    static Vrel_Vector3 ZERO;
    static Vrel_Vector3 UNIT_X;
    static Vrel_Vector3 UNIT_Y;
    static Vrel_Vector3 UNIT_Z;
    static void InitGlobals();
};

#endif // VREL_VECTOR3_H

// Two-component float vector of the renderer (line end points, polygon vertices, view offsets and scales).
#ifndef VREL_VECTOR2_H
#define VREL_VECTOR2_H

class Vrel_Vector2
{
public:
    float x;
    float y;

    Vrel_Vector2() : x(0.0f), y(0.0f) {}
    Vrel_Vector2(float fX, float fY) : x(fX), y(fY) {}

    Vrel_Vector2 operator-(const Vrel_Vector2& rkVector) const
    {
        return Vrel_Vector2(x - rkVector.x, y - rkVector.y);
    }
    Vrel_Vector2 operator+(const Vrel_Vector2& rkVector) const
    {
        return Vrel_Vector2(x + rkVector.x, y + rkVector.y);
    }
    Vrel_Vector2 operator*(float fScalar) const { return Vrel_Vector2(x * fScalar, y * fScalar); }

    // z component of the 3D cross product: x * b.y - y * b.x.
    float Cross(const Vrel_Vector2& rkVector) const { return x * rkVector.y - y * rkVector.x; }
    float Length() const;
    // A unit-length copy; the unit x vector when the length does not exceed the tolerance.
    Vrel_Vector2 Unitize(float fTolerance) const;

    // Set by InitGlobals at renderer start-up; zero until then.
    static Vrel_Vector2 ZERO;
    static Vrel_Vector2 UNIT_X;
    static Vrel_Vector2 UNIT_Y;
    static void InitGlobals();
};

// One polygon vertex as the polygon fills read it: x and y in pixels.
struct Vrel_Coord2D
{
    float x;
    float y;
};

#endif // VREL_VECTOR2_H

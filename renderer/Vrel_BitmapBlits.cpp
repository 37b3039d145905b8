// Plain, alpha-mask, colour and two-colour blits of the eight pixel formats.
// Nothing is drawn yet.
#include "Vrel_BitmapRGB32.h"
#include "Vrel_BitmapARGB32.h"
#include "Vrel_BitmapRGB565.h"
#include "Vrel_BitmapRGB555.h"
#include "Vrel_BitmapARGB4444.h"
#include "Vrel_BitmapA8.h"
#include "Vrel_BitmapA5_2.h"
#include "Vrel_BitmapA1.h"

void Vrel_BitmapRGB32::Blit(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Qe_UInt, Qe_UByte, Vrel_Color)
{
}

void Vrel_BitmapRGB32::BlitAlpha(Vrel_Bitmap*, Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Qe_UInt, Qe_UByte)
{
}

void Vrel_BitmapRGB32::BlitColor(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Vrel_ColorARGB32, Qe_UInt, Qe_UByte)
{
}

void Vrel_BitmapRGB32::Blit2Color(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Vrel_ColorARGB32, Vrel_ColorARGB32,
                    Qe_UInt, Qe_UByte)
{
}

void Vrel_BitmapARGB32::Blit(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Qe_UInt, Qe_UByte, Vrel_Color)
{
}

void Vrel_BitmapARGB32::BlitAlpha(Vrel_Bitmap*, Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Qe_UInt, Qe_UByte)
{
}

void Vrel_BitmapARGB32::BlitColor(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Vrel_ColorARGB32, Qe_UInt, Qe_UByte)
{
}

void Vrel_BitmapARGB32::Blit2Color(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Vrel_ColorARGB32, Vrel_ColorARGB32,
                    Qe_UInt, Qe_UByte)
{
}

void Vrel_BitmapRGB565::Blit(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Qe_UInt, Qe_UByte, Vrel_Color)
{
}

void Vrel_BitmapRGB565::BlitAlpha(Vrel_Bitmap*, Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Qe_UInt, Qe_UByte)
{
}

void Vrel_BitmapRGB565::BlitColor(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Vrel_ColorARGB32, Qe_UInt, Qe_UByte)
{
}

void Vrel_BitmapRGB565::Blit2Color(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Vrel_ColorARGB32, Vrel_ColorARGB32,
                    Qe_UInt, Qe_UByte)
{
}

void Vrel_BitmapRGB555::Blit(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Qe_UInt, Qe_UByte, Vrel_Color)
{
}

void Vrel_BitmapRGB555::BlitAlpha(Vrel_Bitmap*, Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Qe_UInt, Qe_UByte)
{
}

void Vrel_BitmapRGB555::BlitColor(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Vrel_ColorARGB32, Qe_UInt, Qe_UByte)
{
}

void Vrel_BitmapRGB555::Blit2Color(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Vrel_ColorARGB32, Vrel_ColorARGB32,
                    Qe_UInt, Qe_UByte)
{
}

void Vrel_BitmapARGB4444::Blit(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Qe_UInt, Qe_UByte, Vrel_Color)
{
}

void Vrel_BitmapARGB4444::BlitAlpha(Vrel_Bitmap*, Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Qe_UInt, Qe_UByte)
{
}

void Vrel_BitmapARGB4444::BlitColor(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Vrel_ColorARGB32, Qe_UInt, Qe_UByte)
{
}

void Vrel_BitmapARGB4444::Blit2Color(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Vrel_ColorARGB32, Vrel_ColorARGB32,
                    Qe_UInt, Qe_UByte)
{
}

void Vrel_BitmapA8::Blit(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Qe_UInt, Qe_UByte, Vrel_Color)
{
}

void Vrel_BitmapA8::BlitAlpha(Vrel_Bitmap*, Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Qe_UInt, Qe_UByte)
{
}

void Vrel_BitmapA8::BlitColor(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Vrel_ColorARGB32, Qe_UInt, Qe_UByte)
{
}

void Vrel_BitmapA8::Blit2Color(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Vrel_ColorARGB32, Vrel_ColorARGB32,
                    Qe_UInt, Qe_UByte)
{
}

void Vrel_BitmapA5_2::Blit(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Qe_UInt, Qe_UByte, Vrel_Color)
{
}

void Vrel_BitmapA5_2::BlitAlpha(Vrel_Bitmap*, Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Qe_UInt, Qe_UByte)
{
}

void Vrel_BitmapA5_2::BlitColor(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Vrel_ColorARGB32, Qe_UInt, Qe_UByte)
{
}

void Vrel_BitmapA5_2::Blit2Color(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Vrel_ColorARGB32, Vrel_ColorARGB32,
                    Qe_UInt, Qe_UByte)
{
}

void Vrel_BitmapA1::Blit(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Qe_UInt, Qe_UByte, Vrel_Color)
{
}

void Vrel_BitmapA1::BlitAlpha(Vrel_Bitmap*, Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Qe_UInt, Qe_UByte)
{
}

void Vrel_BitmapA1::BlitColor(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Vrel_ColorARGB32, Qe_UInt, Qe_UByte)
{
}

void Vrel_BitmapA1::Blit2Color(Vrel_Bitmap*, Qe_UInt, Qe_UInt, Qe_UInt, Qe_UInt, Qe_Int, Qe_Int, Vrel_ColorARGB32, Vrel_ColorARGB32,
                    Qe_UInt, Qe_UByte)
{
}

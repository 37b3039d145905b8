#include "Vrel_Pattern.h"

Vrel_Pattern::Vrel_Pattern(const Vrel_ColorARGB32*, Qe_UInt, Vrel_Bitmap*) {}

Vrel_Pattern::~Vrel_Pattern() {}

// The base library's own formatted printing and scanning.
//
// Numbers become text through these functions and are read back through them (or through the
// parsers of Qe_String); the platform's printf/scanf family is never used, so the results do not
// depend on the C library or its locale. Both sides work on 8-bit characters and know nothing of
// UTF-8.
//
// Formatter: '%' [flags -+ #0] [width | *] [.precision | .*] [hh | h | l | ll] conversion, with the
// conversions d i u x X o b c s p f F %. 'l' and 'll' take 64-bit integers, 'h' 16-bit ones and 'hh'
// the low byte (always as unsigned). "%p" gives the pointer as zero-padded upper-case hexadecimal
// digits without prefix. "%f" uses fixed-point notation and rounds the last digit half to even
// where the binary value is exactly half-way. There is no e, g, a or n conversion: an unknown
// conversion character is printed as it is and takes no argument.
//
// Every formatting function returns the length of the complete output without the terminator, also
// when a bounded buffer cut it off: a result >= the buffer size means the text was truncated. A null
// buffer only measures. A bounded buffer of at least one byte always ends with a zero byte.
//
// Scanner: follows the C rules for the conversions c, d, i, u, x, X, f and s (optionally with a
// field width, and with 'l' for 64-bit integers or a double): blanks in the format match any run
// of blanks in the text, other characters must match exactly, "%%" matches '%'. A number ends at the
// first character that cannot continue it; "%d" and "%u" are decimal, "%x" hexadecimal (an "0x"
// prefix is accepted), and only "%i" takes the base from a "0x" or "0" prefix. Integers keep their
// low 32 bits (64 with 'l'). The scan ends at the first conversion whose field holds no number, at
// a mismatch, at the end of the text or at an unsupported conversion; the result is the number of
// values stored.
#ifndef QE_PRINTF_H
#define QE_PRINTF_H

#include "base/Qe_Types.h"

#include <cstdarg>
#include <cstddef>

// The formatter understands a subset of C's conversions plus "%b"; the compiler's format checks
// therefore stay off, as they would reject "%b" and accept "%e".

// Functions the system calls.
Qe_Int Qe_snprintf(Qe_Char* pcBuffer, size_t uiBufSize, const Qe_Char* pcFormat, ...);
Qe_Int Qe_vsnprintf(Qe_Char* pcBuffer, size_t uiBufSize, const Qe_Char* pcFormat, va_list kArgs);
Qe_Int Qe_sprintf(Qe_Char* pcBuffer, const Qe_Char* pcFormat, ...);
Qe_Int Qe_vsprintf(Qe_Char* pcBuffer, const Qe_Char* pcFormat, va_list kArgs);
// To the console through Qe_PlatformCharOut (zero characters are not sent).
Qe_Int Qe_printf(const Qe_Char* pcFormat, ...);
Qe_Int Qe_vprintf(const Qe_Char* pcFormat, va_list kArgs);

// The lower set the Qe_ functions hand over to.
Qe_Int snprintf_(Qe_Char* pcBuffer, size_t uiBufSize, const Qe_Char* pcFormat, ...);
Qe_Int vsnprintf_(Qe_Char* pcBuffer, size_t uiBufSize, const Qe_Char* pcFormat, va_list kArgs);
Qe_Int sprintf_(Qe_Char* pcBuffer, const Qe_Char* pcFormat, ...);
Qe_Int printf_(const Qe_Char* pcFormat, ...);
Qe_Int vprintf_(const Qe_Char* pcFormat, va_list kArgs);
// Hands every non-zero output character with pvArg to pfnOut.
Qe_Int fctprintf(void (*pfnOut)(Qe_Char cChar, void* pvArg), void* pvArg, const Qe_Char* pcFormat, ...);

// Reads values from the NUL-terminated text pcText; one pointer argument per conversion.
// Returns the number of values stored.
Qe_Int Qe_sscanf(const Qe_Char* pcText, const Qe_Char* pcFormat, ...);
Qe_Int Qe_vsscanf(const Qe_Char* pcText, const Qe_Char* pcFormat, va_list kArgs);

#endif // QE_PRINTF_H

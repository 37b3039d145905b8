// The stream files of the coffee-machine demo: its seven screens built in code from the framework's
// controls, behaviours and commands, and the registrations of its pictures and fonts, its global
// properties and its data pool, all written with the framework's XML writer.
#ifndef APP_DEMO_TOOLS_DEMOSCREENS_H
#define APP_DEMO_TOOLS_DEMOSCREENS_H

#include <string>

namespace demo
{
// The access code the demo's properties file gives the password screen.
const int ciAccessCode = 24680;

// Writes every stream file of the demo into the directory, which must hold the demo's pictures; false,
// with a line on standard error, when a file cannot be written or a screen cannot be built.
bool WriteStreams(const std::string& kDirectory);
} // namespace demo

#endif // APP_DEMO_TOOLS_DEMOSCREENS_H

// The pictures of the coffee-machine demo, drawn with the renderer's anti-aliased polygon fill and
// written as PNG files (straight alpha). The build runs this once into the demo folder of the build
// tree; no picture is kept in the repository.
#ifndef APP_DEMO_TOOLS_DEMOIMAGES_H
#define APP_DEMO_TOOLS_DEMOIMAGES_H

#include <string>
#include <vector>

namespace demo
{
// One picture: its image ID in the demo's image registration and its file name.
struct ImageFile_t
{
    int iID;
    std::string kFile;
};

// Every picture of the demo, in ID order.
const std::vector<ImageFile_t>& ImageFiles();

// Draws every picture into the directory (which must exist); false, with a line on standard error,
// when the renderer cannot start or a file cannot be written.
bool WriteImages(const std::string& kDirectory);
} // namespace demo

#endif // APP_DEMO_TOOLS_DEMOIMAGES_H

// skylet-demo-data: writes the coffee-machine demo's data.
//
//   skylet-demo-data images DIR    draws the demo's pictures as PNG files into DIR (the build does this)
//   skylet-demo-data streams DIR   writes the dialogs, resource registrations, properties and data
//                                  pool with the framework's own XML writer into DIR (the files kept in
//                                  app/demo/ came from here; the pictures must be in DIR already, since
//                                  the controls measure their images while they are made)
//
// Exit status 0 on success, 1 on a failure (with a line on standard error), 2 for a wrong command line.
#include "app/demo/tools/DemoImages.h"
#include "app/demo/tools/DemoScreens.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "images") != 0 && std::strcmp(argv[1], "streams") != 0))
    {
        std::fprintf(stderr, "usage: %s images|streams DIR\n", argv[0]);
        return 2;
    }
    const std::string kDirectory = argv[2];
    const bool bOK = std::strcmp(argv[1], "images") == 0 ? demo::WriteImages(kDirectory) : demo::WriteStreams(kDirectory);
    return bOK ? 0 : 1;
}

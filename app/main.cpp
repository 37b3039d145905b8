// Entry point of the Skylet runtime program.
#include <cstdio>

int main(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    std::printf("Skylet %s\n", SKYLET_VERSION);
    return 0;
}

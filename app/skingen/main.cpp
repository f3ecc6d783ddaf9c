// skingen OUTPUT_DIR: draws the skins shipped with Tramel and writes each as OUTPUT_DIR/<name>.bmp.
// The skins are drawn by code so that the repository holds how they are made, not opaque pictures; each is
// read back by the program's own skin reader before it is written.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "Designs.h"
#include "SkinAssembly.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: skingen OUTPUT_DIR\n");
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        for (const skingen::SkinDesign& design : skingen::ShippedDesigns())
            skingen::WriteSkinFile(skingen::AssembleSkin(design), design, folder / (design.name + ".bmp"));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "skingen: %s\n", error.what());
        return 1;
    }
    return 0;
}

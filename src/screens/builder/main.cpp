// screenbuild <colour|mono> <screen source directory> <output.cpp>
// Builds one build's screen library from the screen sources and writes it as C++ source.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "screens/builder/library_builder.h"

// Usage mistakes exit with 2, any error while loading, building, checking or writing exits with 1,
// and success exits with 0.
int main(int argc, char** argv) {
    using namespace screenbuilder;
    if (argc != 4 || (std::string(argv[1]) != "colour" && std::string(argv[1]) != "mono")) {
        std::cerr << "usage: screenbuild <colour|mono> <screen source directory> <output.cpp>\n";
        return 2;
    }
    const std::string build = argv[1];
    const std::string output = argv[3];
    // The build word picks which build-qualified items of the sources are used.
    const auto which = build == "colour" ? screensource::Build::Colour : screensource::Build::Mono;
    // The two libraries were built a minute apart; the stamps keep that.
    const std::string stamp = build == "colour" ? "02/11/89 01:38 pm" : "02/11/89 01:39 pm";
    // The library is decoded and checked before any file is touched, so a failed self-check leaves
    // the output as it was.
    try {
        const auto screens = screensource::LoadScreens(argv[2], which);
        const auto library = BuildLibrary(screens, stamp);
        CheckLibrary(library, screens, stamp);
        // The source is written to a side file and then renamed over the output, so a failed write
        // never leaves a half-written output.
        const std::string temporary = output + ".tmp";
        const auto folder = std::filesystem::path(output).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder);
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << LibrarySource(library, build);
            // The stream is flushed inside its own block and checked explicitly, because a failed
            // write would otherwise go unnoticed when the stream closes.
            if (!out.flush()) throw std::runtime_error(temporary + ": cannot be written");
        }
        std::filesystem::rename(temporary, output);
        std::cout << "screenbuild: " << build << " library, " << screens.size() << " screens, "
                  << library.size() << " bytes\n";
    } catch (const std::exception& error) {
        std::cerr << "screenbuild: " << error.what() << "\n";
        return 1;
    }
    return 0;
}

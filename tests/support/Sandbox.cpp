#include "tests/support/Sandbox.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace support {

TempDir::TempDir() {
    std::string pattern = std::filesystem::temp_directory_path() / "letterpour-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    root = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::string TempDir::write(const std::string& name, std::string_view bytes) const {
    const std::filesystem::path file = root / name;
    std::ofstream stream(file, std::ios::binary);
    if (!(stream << bytes << std::flush))
        throw std::runtime_error("cannot write " + file.string());
    return file;
}

std::string contentsOf(const std::string& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

PathSwapper::PathSwapper(const TempDir& folder, const std::string& path, std::string_view bytes)
    : pipes(folder.path() / "pipes") {
    std::filesystem::create_directory(pipes);
    swapper = std::thread([this, &folder, path, contents = std::string(bytes)] {
        // Each pipe keeps a name of its own, so that it can be found again once another took the path.
        while (!stopping) {
            const std::string pipe = pipes / std::to_string(made);
            const std::string moving = folder.path() / "moving";
            if (mkfifo(pipe.c_str(), 0600) != 0 || link(pipe.c_str(), moving.c_str()) != 0 ||
                rename(moving.c_str(), path.c_str()) != 0)
                throw std::runtime_error("cannot put a pipe at " + path);
            ++made;
            folder.write("regular", contents);
            if (rename((folder.path() / "regular").c_str(), path.c_str()) != 0)
                throw std::runtime_error("cannot put a file at " + path);
        }
    });
}

PathSwapper::~PathSwapper() {
    stop();
}

int PathSwapper::stop() {
    stopping = true;
    if (swapper.joinable())
        swapper.join();
    // Opening a pipe to write without waiting succeeds only while a reader has it open, and lets that reader
    // go.
    int held = 0;
    for (int k = 0; k < made; ++k) {
        const int writer = open((pipes / std::to_string(k)).c_str(), O_WRONLY | O_NONBLOCK);
        held += writer >= 0;
        if (writer >= 0)
            close(writer);
    }
    return held;
}

void enterSandbox() {
    static const TempDir cache;
    setenv("XDG_CACHE_HOME", cache.path().c_str(), 1);
    // Compiling the shaders anew in every process would be most of the tests' time.
    setenv("MESA_SHADER_CACHE_DIR", LETTERPOUR_BUILD_DIR "/shader-cache", 1);
    setenv("MESA_GL_VERSION_OVERRIDE", "4.1", 1);
    setenv("MESA_GLSL_VERSION_OVERRIDE", "410", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
}

} // namespace support

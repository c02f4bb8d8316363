#include "tests/support/Sandbox.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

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

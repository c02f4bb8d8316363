#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace support {

/// A fresh temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return root; }

    /// Writes or replaces a file in the folder and returns its path.
    std::string write(const std::string& name, std::string_view bytes) const;

private:
    std::filesystem::path root;
};

std::string contentsOf(const std::string& path);

/// Call first in `main`. Points the cache folder at a temporary one that lives as long as the process, and
/// holds Mesa to the OpenGL that a Mac offers.
void enterSandbox();

} // namespace support

#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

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

/// Puts a regular file that holds `bytes` and a pipe with no writer at `path` by turns, renaming each onto
/// it, on a thread of its own, until it is destroyed. A reader that opened one of the pipes and waits for a
/// writer is let go then, and `stop` tells whether there was one.
class PathSwapper {
public:
    PathSwapper(const TempDir& folder, const std::string& path, std::string_view bytes);
    ~PathSwapper();
    PathSwapper(const PathSwapper&) = delete;
    PathSwapper& operator=(const PathSwapper&) = delete;

    /// How many pipes have been put at the path so far.
    int swaps() const { return made; }
    /// Stops swapping, lets waiting readers go, and tells how many pipes a reader held open.
    int stop();

private:
    std::filesystem::path pipes;
    std::atomic<bool> stopping = false;
    std::atomic<int> made = 0;
    std::thread swapper;
};

/// Call first in `main`. Points the cache folder at a temporary one that lives as long as the process, and
/// holds Mesa to the OpenGL that a Mac offers.
void enterSandbox();

} // namespace support

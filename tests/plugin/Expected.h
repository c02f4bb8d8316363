#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace support {

/// The lines of a file in `tests/plugin/expected`, without its comments.
inline std::vector<std::string> expectedLines(const std::string& name) {
    std::ifstream file(LETTERPOUR_EXPECTED_DIR "/" + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        if (!line.starts_with('#'))
            lines.push_back(line);
    return lines;
}

} // namespace support

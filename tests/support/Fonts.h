#pragma once

// The fonts that tests and benchmarks name, where the packages of scripts/setup put them.
namespace support {

inline constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kLiberationSans =
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
inline constexpr const char* kLiberationSerif =
    "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf";
inline constexpr const char* kLiberationMono =
    "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf";
/// PostScript outlines.
inline constexpr const char* kCantarell = "/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf";
/// Variable, with named instances and overlapping contours.
inline constexpr const char* kInterVariable = "/usr/share/fonts/truetype/inter-vf/Inter-roman.var.ttf";
inline constexpr const char* kInterVariableItalic = "/usr/share/fonts/truetype/inter-vf/Inter-italic.var.ttf";
/// A collection, with Chinese, Japanese and Korean.
inline constexpr const char* kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

} // namespace support

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// All text is UTF-8 and all positions are byte offsets. Nothing here checks for Unicode scalar values:
// surrogates and overlong forms pass through.
namespace text {

/// What a byte that starts no character reads as.
inline constexpr std::uint32_t kReplacementCharacter = 0xFFFD;

/// The code point at `offset`, and in `length` the bytes it covers. A bad byte or the end is U+FFFD of
/// length 1.
std::uint32_t decodeUtf8At(std::string_view text, std::size_t offset, std::size_t* length = nullptr);

/// Appends the one to four bytes of `codePoint`.
void appendUtf8(std::string& text, std::uint32_t codePoint);

/// Whether a line may be broken at this character.
bool isBreakingSpace(std::uint32_t codePoint);

/// `bytes` without a leading UTF-8 byte-order mark.
std::string_view withoutByteOrderMark(std::string_view bytes);

/// The first `most` bytes of `text` or fewer, so that no well-formed character is cut in two.
std::string_view utf8Prefix(std::string_view text, std::size_t most);

/// Enough of a typed or received text to recognise it by, on one line: its first `most` bytes or fewer, with
/// "..." when it is longer. Anyone may put anything into such a text, so control characters, which could
/// break or forge lines of a log, are shown as "?".
std::string excerpt(std::string_view text, std::size_t most = 40);

/// A file's bytes as UTF-8: unchanged when they are well formed, else all read as Windows-1252.
std::string toUtf8(std::string_view bytes);

} // namespace text

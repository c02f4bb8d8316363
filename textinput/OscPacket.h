#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace text {

/// The arguments of an OSC message, each turned into text.
using OscArguments = std::vector<std::string>;

/// An address and its arguments.
using OscMessage = std::pair<std::string, OscArguments>;

/// How many bundles may lie inside one another. What lies deeper is dropped.
inline constexpr int kMaxOscBundleDepth = 32;

/// Appends the messages of an OSC 1.0 datagram in order. A malformed one is dropped and the others are kept.
void decodeOscPacket(std::span<const unsigned char> datagram, std::vector<OscMessage>& messages);

/// The arguments with a space between them, leading empty ones left out.
std::string joinArgs(const OscArguments& arguments);

} // namespace text

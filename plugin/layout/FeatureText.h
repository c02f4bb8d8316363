#pragma once

#include "plugin/LogOnce.h"
#include "typeset/layout/Features.h"

#include <string>

namespace text {

/// "OpenType Features" as layouts take them: read once for each text typed, however many layouts and runs
/// use it. What is left out is told in the host's log.
class FeatureText {
public:
    const Features& read(const std::string& typed);

private:
    std::string readFrom;
    Features features;
    LogOnce leftOut;
};

} // namespace text

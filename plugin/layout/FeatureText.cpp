/*
 * Parses the typed feature list only when it differs from the one read last. The result is handed
 * out by reference, so a different text changes what earlier callers still hold.
 */
#include "plugin/layout/FeatureText.h"

#include "textinput/Utf8.h"

namespace text {

const Features& FeatureText::read(const std::string& typed) {
    if (typed == readFrom)
        return features;
    readFrom = typed;
    FeaturesRead read = readFeatures(typed);
    features = std::move(read.features);
    // Empty when nothing was left out.
    const std::string_view rest = std::string_view(typed).substr(read.leftOutFrom);
    leftOut.tell(rest.empty() ? ""
                              : "Text: OT Features lists more than " + std::to_string(kMostFeatures) +
                                    " features, more than a layout takes, so all from '" + excerpt(rest) +
                                    "' on are left out");
    return features;
}

} // namespace text

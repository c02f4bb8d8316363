/*
 * Judges a picture pixel by pixel, counting the pixels that one part alone decides and those where
 * the whole disagrees.
 */
#include "tests/support/PartsJudge.h"

namespace support {

PartsVerdict judgeByParts(const host::Image& whole, const std::vector<host::Image>& parts) {
    PartsVerdict verdict;
    for (std::size_t i = 0; i < whole.pixels.size(); ++i) {
        const host::Pixel* only = nullptr;
        int inked = 0;
        // Parts are read by the whole's index, so each must have at least as many pixels.
        for (const host::Image& part : parts)
            if (part.pixels[i].a > 0) {
                only = &part.pixels[i];
                ++inked;
            }
        if (inked == 0) {
            verdict.wrong += whole.pixels[i].a > 0;
        } else if (inked == 1) {
            ++verdict.judged;
            verdict.wrong += whole.pixels[i] != *only;
        }
    }
    return verdict;
}

} // namespace support

#pragma once

#include "tests/plugin/Show.h"
#include "tests/support/Sandbox.h"

#include <random>

namespace support {

/// A host that does anything the interface allows, with any value, in an order that its seed fixes.
class RandomHost {
public:
    /// One resize in `hugeOneIn` goes to 4K.
    RandomHost(const host::Module& plugin, unsigned seed, int hugeOneIn);

    /// One call, or a few. A frame must leave no GL error and the state as it was.
    void step();
    /// The oldest instance, back at its first size.
    Deck& survivor();

private:
    template <class T>
    const T& oneOf(const std::vector<T>& choices) {
        return choices[below(choices.size())];
    }
    std::size_t below(std::size_t limit) { return random() % limit; }
    float anyValue(const Deck& deck, const host::Parameter& parameter);
    std::string anyText(const host::Parameter& parameter);
    void resize(Deck& deck);
    void drawFrame(Deck& deck);

    const host::Module& module;
    std::mt19937 random;
    int hugeOdds;
    TempDir folder;
    std::vector<std::string> files;
    std::vector<std::string> ports;
    host::Surface clip;
    host::Surface output;
    std::vector<std::unique_ptr<Deck>> decks;
};

} // namespace support

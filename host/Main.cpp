// letterpour-host: runs an FFGL effect without a display and writes what it draws.

#include "base/Ascii.h"
#include "base/CLocale.h"
#include "host/Clip.h"
#include "host/Pace.h"
#include "host/Player.h"
#include "host/Progress.h"

#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <future>
#include <optional>
#include <stdexcept>
#include <thread>

namespace host {
namespace {

using ffgl::ParamType;

struct Options {
    std::string plugin = std::filesystem::read_symlink("/proc/self/exe").replace_filename("Letterpour.so");
    bool list = false;
    std::vector<std::string> settings;
    std::vector<std::string> sweeps;
    /// WIDTHxHEIGHT, read into two numbers once the options are in.
    std::string size = "1920x1080";
    float tempo = 120;
    std::string input;
    std::string output = "letterpour.png";
    int frames = 0;
    double fps = 30;
    bool realtime = false;
    bool keepAlike = false;
};

/// Whether the last line on standard error is the progress of a sequence, which ends in no line break.
std::atomic<bool> g_progressShown = false;

/// A number that runs from one value to another over a sequence.
struct Sweep {
    std::string name;
    float from, to;
};

/// Unlike CLI11's own range, this refuses "nan".
CLI::Validator between(double least, double most) {
    const auto check = [=](const std::string& typed) {
        const double value = std::strtod(typed.c_str(), nullptr);
        return value >= least && value <= most ? ""
                                               : base::format("takes a number from %g to %g", least, most);
    };
    return {check, ""};
}

/// Digits alone, from `least` to `most`; nothing for any other text.
std::optional<int> wholeNumber(std::string_view typed, int least, int most) {
    if (typed.empty() || typed.size() > 9 || !std::all_of(typed.begin(), typed.end(), base::isDigit))
        return std::nullopt;
    const int value = std::stoi(std::string(typed));
    return value >= least && value <= most ? std::optional(value) : std::nullopt;
}

/// Unlike CLI11's own range, this says that a fraction or a word is no count.
CLI::Validator wholeBetween(int least, int most) {
    const auto check = [=](const std::string& typed) {
        return wholeNumber(typed, least, most)
                   ? ""
                   : base::format("takes a whole number from %d to %d, not '%s'", least, most, typed.c_str());
    };
    return {check, ""};
}

constexpr int kLargestSide = 8192;

/// The width and height of WIDTHxHEIGHT; nothing for any other text.
std::optional<std::pair<int, int>> outputSize(std::string_view typed) {
    const std::size_t x = typed.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    const std::optional<int> width = wholeNumber(typed.substr(0, x), 1, kLargestSide);
    const std::optional<int> height = wholeNumber(typed.substr(x + 1), 1, kLargestSide);
    return width && height ? std::optional(std::pair(*width, *height)) : std::nullopt;
}

CLI::Validator sizeForm() {
    const auto check = [](const std::string& typed) {
        return outputSize(typed) ? ""
                                 : base::format("takes WIDTHxHEIGHT, such as 1920x1080, each from 1 to %d, "
                                                "not '%s'",
                                                kLargestSide, typed.c_str());
    };
    return {check, ""};
}

/// Catches a value given as a word of its own, as in "--set Size 100".
CLI::Validator cutAtEquals(const std::string& form, const std::string& example) {
    const auto check = [=](const std::string& typed) {
        return typed.find('=') != std::string::npos
                   ? ""
                   : "takes " + form + " as one argument, as in " + example + ", not '" + typed + "'";
    };
    return {check, ""};
}

void declareOptions(CLI::App& app, Options& options) {
    app.add_flag("--list", options.list,
                 "List the parameters by group, with the label a host shows where it differs from the name, "
                 "marking those that a host hides at first, and stop");
    app.add_option(
           "--set", options.settings,
           "Set a parameter to a text, a number, on, off or a menu label. NAME is a name, a label that "
           "no other parameter shows, or GROUP/LABEL, as --list shows them. Settings apply in order, a "
           "frame each, and then the clip starts from its beginning")
        ->type_name("NAME=VALUE")
        ->allow_extra_args(false)
        ->check(cutAtEquals("NAME=VALUE", "--set 'Size=100'"));
    app.add_option("--size", options.size, "Size of the output [1920x1080]")
        ->type_name("WIDTHxHEIGHT")
        ->check(sizeForm());
    app.add_option("--tempo", options.tempo, "Beats per minute [120]")->check(between(1, 1000));
    app.add_option("--input", options.input, "The input clip [a generated one]")->type_name("PNG");
    app.add_option("-o,--output", options.output, "Where to write, a name that ends in .png [letterpour.png]")
        ->type_name("PNG");
    CLI::Option* frames =
        app.add_option("--frames", options.frames,
                       "Write a numbered sequence of this many frames (up to 1000000) instead of a still")
            ->type_name("COUNT")
            ->check(wholeBetween(1, 1000000));
    app.add_option("--fps", options.fps, "Frames per second of the sequence [30]")
        ->check(between(1, 240))
        ->needs(frames);
    app.add_option("--sweep", options.sweeps, "Run a number from one value to another over the sequence")
        ->type_name("NAME=FROM:TO")
        ->allow_extra_args(false)
        ->check(cutAtEquals("NAME=FROM:TO", "--sweep 'Size=100:200'"))
        ->needs(frames);
    app.add_flag(
           "--realtime", options.realtime,
           "Pace the sequence by the wall clock, which clocks and timers follow, and tell when drawing "
           "falls behind it. Without it a sequence is drawn as fast as it can be, and clocks and timers "
           "show the time that drawing took")
        ->needs(frames);
    app.add_flag(
           "--keep-alike", options.keepAlike,
           "Leave a picture that is there as it is when the new one differs from it only by noise: by at "
           "most 2 levels, in any number of pixels")
        ->excludes(frames);
    app.add_option("--plugin", options.plugin, "The plug-in [Letterpour.so beside this program]")
        ->type_name("FILE");
}

/// An option that takes one value and was given more often stops the program with a line that says so.
void tellRepeatedOption(const CLI::App& app) {
    for (const CLI::Option* option : app.get_options()) {
        if (option->get_items_expected_max() != 1 || option->count() < 2)
            continue;
        // "-o or --output", as either may have been typed.
        std::string names = option->get_name(false, true);
        for (std::size_t comma = names.find(','); comma != std::string::npos; comma = names.find(','))
            names.replace(comma, 1, " or ");
        const std::size_t times = option->count();
        throw std::runtime_error(names + " is given " +
                                 (times == 2 ? "twice" : std::to_string(times) + " times") +
                                 "; give it once");
    }
}

std::string joined(const std::vector<std::string>& words, const std::string& separator) {
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : separator) + word;
    return text;
}

std::string describe(const Instance& instance, const Parameter& parameter) {
    const auto number = [&](const char* kind) {
        return base::format("%-10s %.7g to %.7g, default %.7g", kind, parameter.min, parameter.max,
                            parameter.defaultValue);
    };
    switch (parameter.type) {
    case ParamType::Boolean:
        return std::string("switch     default ") + (parameter.defaultValue > 0 ? "on" : "off");
    case ParamType::Event: return "button";
    case ParamType::Text: return "text       default '" + parameter.defaultText + "'";
    case ParamType::File: return "file       " + joined(parameter.fileExtensions, ", ");
    case ParamType::Integer: return number("integer");
    case ParamType::Hue: return number("hue");
    case ParamType::Saturation: return number("saturation");
    case ParamType::Brightness: return number("brightness");
    case ParamType::Alpha: return number("alpha");
    case ParamType::Option: {
        std::vector<std::string> labels;
        for (const MenuItem& item : instance.menu(parameter.name))
            labels.push_back("'" + item.label +
                             (item.value == instance.value(parameter.name) ? "' (default)" : "'"));
        return "menu       " + joined(labels, ", ");
    }
    default: return number("number");
    }
}

/// Groups the parameters as a host's panel does, with the label that it shows where that differs from the
/// name. Marks what the panel hides in a new instance: some parameters show when others call for them, a few
/// never do. --set reaches them all the same. The parts of a colour show in its one control.
void listParameters(const Instance& instance) {
    std::printf("index  %-25s %-19s %s\n", "name", "label a host shows", "value");
    std::string group;
    for (const Parameter& parameter : instance.module().parameters()) {
        if (std::exchange(group, parameter.group) != parameter.group)
            std::printf("%s\n", group.c_str());
        const std::string label = instance.label(parameter);
        const Parameter* hue = instance.module().hueOf(parameter);
        std::printf("  %3u  %-25s %-19s %s%s\n", parameter.index, parameter.name.c_str(),
                    label == parameter.name ? "" : label.c_str(), describe(instance, parameter).c_str(),
                    instance.visible((hue ? *hue : parameter).name) ? "" : "  (hidden)");
    }
}

struct Setting {
    const Parameter& parameter;
    std::string value;
};

/// Cuts NAME=VALUE, where NAME is what `Instance::find` takes. A name may hold "=" itself, as "| = New Line"
/// does, so the cut is at the first "=" that ends a name. Spaces before the "=" are dropped, and so are those
/// after it when some came before, as in "Video = Over"; a text keeps those of "Separator=   /   ".
Setting splitSetting(const Instance& instance, const std::string& setting, const char* form) {
    const auto nameUpTo = [&](std::size_t cut) {
        return std::string(base::trimmed(setting.substr(0, cut), " "));
    };
    std::size_t cut = std::string::npos;
    std::size_t withoutSpace = std::string::npos;
    for (std::size_t at = setting.find('='); at != std::string::npos; at = setting.find('=', at + 1)) {
        if (!instance.named(nameUpTo(at)).empty()) {
            cut = at;
            break;
        }
        if (withoutSpace == std::string::npos && at > 0 && setting[at - 1] != ' ')
            withoutSpace = at;
    }
    // With no name found, the error names what most likely was meant as one.
    if (cut == std::string::npos)
        cut = withoutSpace != std::string::npos ? withoutSpace : setting.find('=');
    if (cut == std::string::npos)
        throw std::runtime_error("'" + setting + "' is not of the form " + form);
    const Parameter& parameter = instance.find(nameUpTo(cut));
    std::string_view value = std::string_view(setting).substr(cut + 1);
    if (cut > 0 && setting[cut - 1] == ' ')
        value = value.substr(std::min(value.find_first_not_of(' '), value.size()));
    if (!ffgl::holdsText(parameter.type))
        value = base::trimmed(value, " ");
    return {parameter, std::string(value)};
}

/// Why a file cannot be read, in the system's words; empty when it can. Not blocking, since a pipe with no
/// writer would wait for one.
std::string unreadable(const std::string& path) {
    const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return std::strerror(errno);
    struct stat status {};
    const bool known = fstat(file, &status) == 0;
    close(file);
    if (known && S_ISDIR(status.st_mode))
        return std::strerror(EISDIR);
    return known && S_ISREG(status.st_mode) ? "" : "not a regular file";
}

/// A frame follows each setting, as it would for a person at the controls: menus fill, and buttons count
/// twice. The clip stands still meanwhile.
void applySettings(Player& player, const std::vector<std::string>& settings) {
    for (const std::string& typed : settings) {
        const Setting setting = splitSetting(player, typed, "NAME=VALUE");
        if (setting.parameter.type == ParamType::File && !setting.value.empty())
            if (const std::string why = unreadable(setting.value); !why.empty())
                throw std::runtime_error("cannot read " + setting.value + ": " + why);
        player.set(setting.parameter.name, setting.value);
        player.frame();
    }
}

Sweep parseSweep(const Instance& instance, const std::string& typed) {
    const auto [parameter, span] = splitSetting(instance, typed, "NAME=FROM:TO");
    const std::size_t colon = span.find(':');
    if (colon == std::string::npos)
        throw std::runtime_error("'" + typed + "' is not of the form NAME=FROM:TO");
    if (ffgl::holdsText(parameter.type) || parameter.type == ParamType::Option ||
        parameter.type == ParamType::Event)
        throw std::runtime_error("'" + parameter.name + "' is not a number and cannot be swept");
    return {parameter.name, parseNumber(parameter, span.substr(0, colon)),
            parseNumber(parameter, span.substr(colon + 1))};
}

std::string numbered(const std::filesystem::path& path, int frame) {
    return path.parent_path() /
           (path.stem().string() + base::format("-%04d", frame) + path.extension().string());
}

/// An effect takes a long step in time for a jump, so a low frame rate is played in several.
void playTo(Player& player, double time) {
    constexpr double kLongestStep = 0.04;
    do {
        player.time = std::min(time, player.time + kLongestStep);
        player.settle();
    } while (player.time < time);
}

/// An effect takes a long wait between frames for a stall, so they keep coming while a large file is written.
void writeFrame(Player& player, const std::string& path) {
    auto written = std::async(std::launch::async, [&path, picture = player.picture()] {
        writePng(path, picture, Compression::Fast);
    });
    while (written.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
        player.frame();
    written.get();
}

void writeSequence(Player& player, const Options& options) {
    using Clock = std::chrono::steady_clock;
    std::vector<Sweep> sweeps;
    sweeps.reserve(options.sweeps.size());
    for (const std::string& sweep : options.sweeps)
        sweeps.push_back(parseSweep(player, sweep));

    player.settle();
    const Clock::time_point start = Clock::now();
    Progress progress(options.frames, isatty(fileno(stderr)) != 0);
    for (int frame = 0; frame < options.frames; ++frame) {
        const float along = options.frames > 1 ? static_cast<float>(frame) / (options.frames - 1) : 0;
        for (const Sweep& sweep : sweeps)
            player.setValue(sweep.name, std::lerp(sweep.from, sweep.to, along));
        const double due = frame / options.fps;
        if (options.realtime) {
            std::this_thread::sleep_until(start + std::chrono::duration<double>(due));
            player.time = std::chrono::duration<double>(Clock::now() - start).count();
            player.frame();
        } else {
            playTo(player, due);
        }
        writeFrame(player, numbered(options.output, frame));
        const std::string told =
            progress.after(frame + 1, std::chrono::duration<double>(Clock::now() - start).count());
        std::fputs(told.c_str(), stderr);
        g_progressShown = progress.lineOpen();
    }
    std::fputs(progress.end().c_str(), stderr);
    g_progressShown = false;
    if (options.realtime)
        if (const std::string lag = lagReport(options.frames, options.fps, player.time); !lag.empty())
            std::fprintf(stderr, "%s\n", lag.c_str());
    std::printf("Wrote %s to %s\n", numbered(options.output, 0).c_str(),
                numbered(options.output, options.frames - 1).c_str());
}

/// Fails at once, rather than after drawing, when the first picture could not be written. A file made to
/// find out is taken away again.
void checkWritable(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    const auto fail = [&](const std::string& why) {
        throw std::runtime_error("cannot write " + path.string() + ": " + why);
    };
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::error_code error;
    if (!fs::is_directory(folder, error))
        fail((fs::exists(folder, error) ? "not a folder: " : "there is no folder ") + folder.string());
    const bool existed = fs::exists(fs::symlink_status(path, error));
    // Not blocking, since a pipe with no reader would wait for one.
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (file < 0)
        fail(std::strerror(errno));
    close(file);
    if (!existed)
        fs::remove(path, error);
}

/// The plug-in's lines carry their own prefix. One that comes while the progress is shown takes a line below
/// it, and the progress goes on below that.
void printLogLine(const char* line) {
    std::fprintf(stderr, "%s%s\n", g_progressShown.exchange(false) ? "\n" : "", line);
}

/// The pictures are PNG, and a name that says otherwise would mislead whoever opens them.
void checkPngName(const std::string& path) {
    if (!base::lowered(path).ends_with(".png"))
        throw std::runtime_error("cannot write " + path +
                                 ": the pictures are PNG, so the name must end in .png");
}

/// Leaves the picture at `path` as it is when `drawn` differs from it only by noise, so that drawing the same
/// again changes no file. True when it did.
bool keptAlike(const std::string& path, const Image& drawn) {
    try {
        return alike(readPng(path), drawn);
    } catch (const std::runtime_error&) {
        return false;
    }
}

void run(const Options& options) {
    if (!options.list) {
        checkPngName(options.output);
        checkWritable(options.frames > 0 ? numbered(options.output, 0) : options.output);
    }
    // The picture library would say no more than "Read Error" of a folder.
    if (!options.input.empty())
        if (const std::string why = unreadable(options.input); !why.empty())
            throw std::runtime_error("cannot read " + options.input + ": " + why);
    const Module module(std::filesystem::absolute(options.plugin));
    module.hearLog(printLogLine);
    const auto [width, height] = *outputSize(options.size);
    const Image clip = options.input.empty() ? generatedClip(width, height) : readPng(options.input);
    const GlContext context;
    Player player(module, width, height, clip);
    player.tempo = options.tempo;
    // The effect is set up on a clip that stands a second in, so that playing it from its beginning
    // afterwards is a jump back in time, which the effect takes for the start of a clip, as when a host
    // triggers one.
    player.time = 1;
    player.settle();
    if (options.list)
        return listParameters(player);
    applySettings(player, options.settings);
    player.time = 0;
    player.frame();
    if (options.frames > 0)
        return writeSequence(player, options);
    const Image still = player.still();
    if (options.keepAlike && keptAlike(options.output, still)) {
        std::printf("Kept %s, which the new picture matches but for noise\n", options.output.c_str());
        return;
    }
    writePng(options.output, still);
    std::printf("Wrote %s\n", options.output.c_str());
}

} // namespace
} // namespace host

int main(int argc, char** argv) {
    try {
        CLI::App app("Runs an FFGL effect without a display and writes what it draws.", "letterpour-host");
        host::Options options;
        host::declareOptions(app, options);
        try {
            app.parse(argc, argv);
        } catch (const CLI::Success& help) {
            return app.exit(help);
        } catch (const CLI::ArgumentMismatch&) {
            host::tellRepeatedOption(app);
            throw;
        }
        host::run(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "letterpour-host: %s\n", error.what());
        return 1;
    }
}

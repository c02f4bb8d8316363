#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

// What passes between an FFGL 2 host and a plug-in: the call numbers and the byte layout of every record.
// Hosts rely on each number here.

/// The argument and result of every call. When `number` is in use the upper four bytes may be rubbish.
union FFMixed {
    std::uint32_t number;
    void* pointer;
};

using FFResult = std::uint32_t;
inline constexpr FFResult FF_SUCCESS = 0;
inline constexpr FFResult FF_FAIL = 0xFFFFFFFF;

struct FFGLViewportStructTag {
    std::uint32_t x, y, width, height;
};

struct FFGLTextureStructTag {
    std::uint32_t width, height;
    /// The size of the GL texture, of which the picture may use only a part.
    std::uint32_t hardwareWidth, hardwareHeight;
    std::uint32_t handle;
};

struct ProcessOpenGLStructTag {
    std::uint32_t inputCount;
    FFGLTextureStructTag** inputs;
    std::uint32_t hostFramebuffer;
};

namespace ffgl {

using EntryPoint = FFMixed (*)(std::uint32_t code, FFMixed input, void* instance);

enum class Call : std::uint32_t {
    Info = 0,
    Deinitialise = 2,
    ParameterCount = 4,
    ParameterName = 5,
    ParameterDefault = 6,
    ParameterDisplay = 7,
    SetParameter = 8,
    GetParameter = 9,
    Capability = 10,
    ExtendedInfo = 13,
    ParameterType = 15,
    InputStatus = 16,
    DrawFrame = 17,
    Instantiate = 18,
    Deinstantiate = 19,
    SetTime = 20,
    Connect = 21,
    Disconnect = 22,
    Resize = 23,
    ElementCount = 31,
    ParameterUsage = 32,
    ShortName = 33,
    Initialise = 34,
    ElementName = 35,
    ElementValue = 36,
    SetElementValue = 37,
    SetBeat = 38,
    SetHostInfo = 39,
    SetSampleRate = 40,
    ParameterRange = 41,
    Thumbnail = 42,
    FileExtensionCount = 43,
    FileExtension = 44,
    Visibility = 45,
    ParameterEvents = 46,
    SeparatorCount = 47,
    SeparatorPosition = 48,
    EnableCapability = 49,
    ParameterGroup = 50,
    DisplayName = 51,
    /// Not a call of the standard, and no host of it sends one: our own headless host asks with it for the
    /// plug-in's diagnostic lines. The input is a `LogCallback`, or null to hear none again.
    SetLogCallback = 1000,
};

/// Takes one diagnostic line of the plug-in, on whatever thread the plug-in wrote it.
using LogCallback = void (*)(const char* line);

enum class Capability : std::uint32_t {
    TakesTime = 5,
    FewestInputs = 10,
    MostInputs = 11,
    TopLeftTextures = 16
};

enum class PluginKind : std::uint32_t { Effect = 0, Source = 1, Mixer = 2 };

enum class ParamType : std::uint32_t {
    Boolean = 0,
    Event = 1,
    Standard = 10,
    Option = 11,
    Integer = 13,
    File = 14,
    Text = 100,
    Hue = 200,
    Saturation = 201,
    Brightness = 202,
    Alpha = 203,
};

/// Whether values of this type travel as strings; all others travel as floats.
constexpr bool holdsText(ParamType type) {
    return type == ParamType::Text || type == ParamType::File;
}

/// The flags of a parameter event: what the host should read again.
enum EventFlag : std::uint64_t {
    VisibilityChanged = 1,
    DisplayNameChanged = 2,
    ValueChanged = 4,
    ElementsChanged = 8
};

struct Info {
    std::uint32_t apiMajor, apiMinor;
    char code[4];
    /// Zero-padded; a full name has no terminator.
    char name[16];
    PluginKind kind;
};

struct ExtendedInfo {
    std::uint32_t major, minor;
    const char* description;
    const char* about;
    std::uint32_t extraSize;
    void* extra;
};

struct SetParameter {
    std::uint32_t index;
    FFMixed value;
};

/// A parameter and one of its elements, separators or file extensions.
struct Pair {
    std::uint32_t index, number;
};

struct ElementValue {
    std::uint32_t index, element;
    FFMixed value;
};

struct Range {
    std::uint32_t index;
    float min, max;
};

/// Receives at most `room` bytes and no terminator.
struct StringQuery {
    std::uint32_t index;
    char* buffer;
    std::uint32_t room;
};

struct Event {
    std::uint32_t index;
    std::uint64_t flags;
};

struct Events {
    std::uint32_t count;
    Event* events;
};

struct Beat {
    float bpm, barPhase;
};

struct HostInfo {
    const char* name;
    const char* version;
};

struct Thumbnail {
    std::uint32_t width, height;
    void* pixels;
};

static_assert(sizeof(FFMixed) == 8 && sizeof(FFGLViewportStructTag) == 16 &&
              sizeof(FFGLTextureStructTag) == 20);
static_assert(sizeof(ProcessOpenGLStructTag) == 24 &&
              offsetof(ProcessOpenGLStructTag, hostFramebuffer) == 16);
static_assert(sizeof(Info) == 32 && offsetof(Info, name) == 12 && offsetof(Info, kind) == 28);
static_assert(sizeof(ExtendedInfo) == 40 && offsetof(ExtendedInfo, extraSize) == 24);
static_assert(sizeof(SetParameter) == 16 && sizeof(Pair) == 8 && sizeof(ElementValue) == 16 &&
              sizeof(Range) == 12);
static_assert(sizeof(StringQuery) == 24 && offsetof(StringQuery, room) == 16);
static_assert(sizeof(Event) == 16 && sizeof(Events) == 16 && sizeof(Beat) == 8 && sizeof(Thumbnail) == 16);

/// A number with the upper four bytes zero.
inline FFMixed fromNumber(std::uint32_t number) {
    return std::bit_cast<FFMixed>(std::uint64_t{number});
}
static_assert(std::endian::native == std::endian::little);

inline FFMixed fromFloat(float value) {
    return fromNumber(std::bit_cast<std::uint32_t>(value));
}

inline FFMixed fromPointer(const void* pointer) {
    return {.pointer = const_cast<void*>(pointer)};
}

inline float toFloat(FFMixed mixed) {
    return std::bit_cast<float>(mixed.number);
}

/// Whether a result that should be a pointer is FF_FAIL instead.
inline bool isFailure(const void* pointer) {
    return reinterpret_cast<std::uintptr_t>(pointer) == FF_FAIL;
}

} // namespace ffgl

/*
 * Lists the faces of a font file as entries, using FreeType. scanFileWithLibrary first asks for
 * the number of faces, then opens each one and, if it is variable, each of its named instances;
 * describeFace turns an open face into an entry. The weight comes from the font's own data where
 * it states one, and from the style name otherwise. Faces that cannot be opened, cannot be scaled
 * or have no family name are left out.
 */
#include "typeset/fonts/FontFile.h"

#include "base/Numeric.h"
#include "textinput/Files.h"

#include FT_MULTIPLE_MASTERS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <optional>

namespace text {
namespace {

// Upper bounds on what is opened, whatever counts the file itself states.
constexpr FT_Long kMaxFaces = 256;
constexpr FT_Long kMaxInstances = 1023;
constexpr int kMaxWeightClass = 1000;
/// Opening this face number only counts the file's faces.
constexpr FT_Long kFaceCountQuery = -1;

/// Names become fields of the index file, so they may not hold its separators.
std::string cleanName(const char* name) {
    std::string clean = name ? name : "";
    for (char& c : clean)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return clean;
}

std::optional<int> weightClass(FT_Face face) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // A weight of 0 or above 1000 counts as not stated, which leaves the choice to the style name.
    if (!os2 || os2->usWeightClass < 1 || os2->usWeightClass > kMaxWeightClass)
        return std::nullopt;
    return os2->usWeightClass;
}

std::optional<int> instanceWeight(FT_Library library, FT_Face face, int instance) {
    FT_MM_Var* found = nullptr;
    if (!FT_HAS_MULTIPLE_MASTERS(face) || FT_Get_MM_Var(face, &found) != 0)
        return std::nullopt;
    const auto release = [library](FT_MM_Var* held) { FT_Done_MM_Var(library, held); };
    // FreeType allocated the description and must free it with the same library; the guard does so
    // on each return below.
    const std::unique_ptr<FT_MM_Var, decltype(release)> variations(found, release);
    if (static_cast<FT_UInt>(instance) > variations->num_namedstyles)
        return std::nullopt;

    // Instances count from 1 and this array from 0; describeFace calls here only for instances
    // above 0.
    const FT_Fixed* coordinates = variations->namedstyle[instance - 1].coords;
    std::optional<int> weight;
    for (FT_UInt axis = 0; axis < variations->num_axis; ++axis)
        if (variations->axis[axis].tag == FT_MAKE_TAG('w', 'g', 'h', 't'))
            weight = base::toInt(static_cast<double>(coordinates[axis]) / 65536 + 0.5);
    return weight;
}

FontEntry describeFace(FT_Library library, FT_Face face, const std::string& path, int faceIndex,
                       int instance) {
    FontEntry entry;
    entry.path = path;
    entry.faceIndex = faceIndex;
    entry.instance = instance;
    entry.family = cleanName(face->family_name);
    entry.style = cleanName(face->style_name ? face->style_name : "Regular");
    entry.postScriptName = cleanName(FT_Get_Postscript_Name(face));

    const std::string styleKey = normalizeFontName(entry.style);
    entry.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0 || isItalicStyleName(styleKey);
    // An instance takes its weight from its axis position, because the OS/2 table holds a single
    // value for the whole face.
    const std::optional<int> stated =
        instance == 0 ? weightClass(face) : instanceWeight(library, face, instance);
    // With nothing stated, the style "Semi Bold" has the key "semibold" and gives 600.
    entry.weight = stated.value_or(weightFromStyleName(styleKey));
    return entry;
}

} // namespace

std::vector<FontEntry> scanFileWithLibrary(FT_Library library, const std::string& path,
                                           const std::atomic<bool>& stop) {
    // The file is opened once, without waiting, and FreeType reads what it opened: a pipe or a device that
    // took the path's place could have it wait for ever.
    std::vector<std::uint8_t> bytes;
    std::optional<RegularFile> file;
    const bool inMemory = isEmbeddedPath(path);
    // Embedded data is read into `bytes`, while any other path stays open in `file`. Both are
    // declared before the faces opened below and so outlive them.
    if (inMemory ? !readFileBytes(path, bytes, kMaxFontFileBytes) : !(file = RegularFile::open(path)))
        return {};

    const auto open = [&](FT_Long index) {
        return inMemory ? FileFace{nullptr, openFtFace(library, bytes, index)}
                        : openFtFace(library, *file, index);
    };
    std::vector<FontEntry> entries;
    const auto describe = [&](const FtFace& face, int faceIndex, int instance) {
        if (face && face->family_name)
            entries.push_back(describeFace(library, face.get(), path, faceIndex, instance));
    };

    // Stays 0 when the probe fails, and the list is then empty.
    FT_Long faceCount = 0;
    if (const FileFace probe = open(kFaceCountQuery); probe.face)
        faceCount = std::min(probe.face->num_faces, kMaxFaces);
    // A stop is noticed between faces and between instances; the entries gathered so far are still
    // returned.
    for (int faceIndex = 0; faceIndex < faceCount && !stop; ++faceIndex) {
        const FileFace face = open(faceIndex);
        if (!face.face || !FT_IS_SCALABLE(face.face))
            continue;
        // FreeType keeps the number of named instances above the low 16 bits: 0x00090001 means
        // nine instances and the italic flag.
        const FT_Long instanceCount = std::min(face.face->style_flags >> 16, kMaxInstances);
        // A face with named instances is listed only through them, so entry 0 appears just for
        // faces that have none.
        if (instanceCount == 0)
            describe(face.face, faceIndex, 0);
        // Each instance is opened anew, so that describeFace sees that instance's style name.
        for (int instance = 1; instance <= instanceCount && !stop; ++instance)
            describe(open(ftFaceIndex(faceIndex, instance)).face, faceIndex, instance);
    }
    return entries;
}

} // namespace text

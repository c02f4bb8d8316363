/*
 * Checks loaded faces for identity, for agreement with FreeType and for refusal of bad indices.
 * Entries come from scanFile or are filled in by hand, and FontFace::get turns them into shared
 * faces, or null.
 */
#include "typeset/fonts/FontFace.h"

#include "tests/typeset/TestFonts.h"
#include "typeset/fonts/FontDatabase.h"
#include "typeset/fonts/FreeType.h"

#include FT_TRUETYPE_TABLES_H

#include <future>

namespace text {
namespace {

TEST(FontFace, IsSharedWhileHeldAndThenLoadedAnew) {
    const FontEntry entry = FontDatabase::scanFile(support::kLiberationSerif).at(0);
    // The family plays no part in a face's identity: both entries name the same face of the same
    // file, so both threads must get one object.
    FontEntry renamed = entry;
    renamed.family = "Other";

    auto onOtherThread = std::async(std::launch::async, FontFace::get, renamed);
    std::shared_ptr<FontFace> face = FontFace::get(entry);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(onOtherThread.get(), face);

    const int id = face->id();
    // The other thread's pointer went with the comparison above, so this drops the last owner. The
    // next request has to load again, which shows as the following id.
    face.reset();
    EXPECT_EQ(FontFace::get(entry)->id(), id + 1);
}

TEST(FontFace, AgreesWithFreeType) {
    const FtLibrary library = startFreeType();
    for (const std::string path :
         {support::kLiberationSans, support::kCantarell, support::kInterVariable, support::kMicroHei}) {
        for (const FontEntry& entry : FontDatabase::scanFile(path)) {
            SCOPED_TRACE(entry.displayName());
            const std::shared_ptr<FontFace> face = FontFace::get(entry);
            FT_Face opened = nullptr;
            // FreeType takes the face and the named instance packed into one number, the instance
            // from bit 16 upwards.
            ASSERT_EQ(FT_New_Face(library.get(), path.c_str(), ftFaceIndex(entry.faceIndex, entry.instance),
                                  &opened),
                      0);
            const FtFace other(opened);
            const auto unitsPerEm = static_cast<float>(other->units_per_EM);
            EXPECT_EQ(face->unitsPerEm(), other->units_per_EM);
            // The metrics are in ems, while FreeType states font units.
            EXPECT_FLOAT_EQ(face->metrics().ascender, other->ascender / unitsPerEm);
            EXPECT_FLOAT_EQ(face->metrics().descender, other->descender / unitsPerEm);

            // Unscaled loading leaves the advance in font units, so it compares with glyphAdvance
            // and no size has to be set.
            ASSERT_EQ(FT_Load_Char(other.get(), 'i', FT_LOAD_NO_SCALE), 0);
            EXPECT_EQ(face->nominalGlyph('i'), FT_Get_Char_Index(other.get(), 'i'));
            EXPECT_NEAR(face->glyphAdvance(face->nominalGlyph('i')), other->glyph->advance.x, 1);
            EXPECT_FALSE(face->hasGlyph(support::kUnassigned));
        }
    }
}

TEST(FontFace, EstimatesTheHeightsThatAFontDoesNotState) {
    const FontMetrics stated = support::faceOf(support::kLiberationSans).metrics();
    EXPECT_FLOAT_EQ(stated.capHeight, 1409.0f / 2048);
    EXPECT_FLOAT_EQ(stated.xHeight, 1082.0f / 2048);

    const FontMetrics estimated = support::faceOf(support::kDejaVuSans).metrics();
    // Without stated heights both follow from the ascender: an ascender of 0.9 would give a cap
    // height of 0.765.
    EXPECT_FLOAT_EQ(estimated.capHeight, estimated.ascender * 0.85f);
    EXPECT_FLOAT_EQ(estimated.xHeight, estimated.ascender * 0.595f);
}

TEST(FontFace, AFaceThatTheFileLacksDoesNotLoad) {
    for (const char* path : {support::kDejaVuSans, support::kMicroHei}) {
        // Index 2 is one past the collection's two faces. FreeType itself would accept the others:
        // it takes a negative index as a request to count faces, and 1 << 16 as face 0 with
        // instance 1.
        for (const int faceIndex : {2, -1, 1 << 16}) {
            FontEntry entry;
            entry.path = path;
            entry.faceIndex = faceIndex;
            EXPECT_EQ(FontFace::get(entry), nullptr) << path << faceIndex;
        }
    }
}

} // namespace
} // namespace text

#pragma once

#include "plugin/LogOnce.h"
#include "plugin/params/Parameters.h"
#include "plugin/sources/FilePoll.h"
#include "typeset/fonts/FontDatabase.h"
#include "typeset/fonts/FontFace.h"

namespace text {

/// The main face and those of the line and column blocks. The typed names are the one truth: a pick from a
/// menu only writes a name, and the menus are then set to show what that name resolved to.
class TextFonts {
public:
    /// Fills "Family" at once when the catalogue is ready.
    TextFonts(Parameters& parameters, const FontDatabase& fontDatabase);

    /// Resolves whatever has changed. True in the one frame that finds the catalogue newly ready.
    bool update();

    /// Null until a font is resolved.
    const FontFace* mainFace() const { return face.get(); }
    /// Null where the block uses the main face.
    const FontFace* lineFace(int block) const { return lineFonts[block].face.get(); }
    const FontFace* columnFace(int block) const { return lineFonts[kLineBlocks + block].face.get(); }
    /// The face of a glyph's line style. There must be a main face.
    const FontFace& styleFace(int style) const {
        return style > 0 && lineFace(style - 1) ? *lineFace(style - 1) : *face;
    }

    /// Notes that the host changed a text; any that names no font is ignored.
    void textChanged(Param param);

    /// Whether `param` is "Family", "Style" or a "Weight".
    bool isMenu(Param param) const;
    /// Whether the menus hold the catalogue, so that their values mean something.
    bool menusFilled() const { return menusPopulated; }
    void onPicked(Param menu, int element);

private:
    /// The faces behind the elements of a menu of styles.
    struct StyleMenu {
        Param param{};
        std::vector<FontEntry> styles;
        /// What `styles` was made from.
        std::string stylesKey;
    };

    /// The font of a line or column block.
    struct LineFont {
        Param name{};
        StyleMenu weights;
        std::shared_ptr<FontFace> face;
        bool dirty = true;
        LogOnce mistakes;
    };

    void populateFontMenus(bool raise);
    void watchBadFontFile();
    void resolveFont();
    std::optional<FontEntry> chooseFromFile(std::string& fault);
    std::optional<FontEntry> chooseFromCatalogue(const std::string& fileFault);
    void syncMenusToFont();
    void resolveLineFont(LineFont& row);
    std::optional<FontEntry> chooseLineFont(const LineFont& row, std::string& mistake) const;
    bool namesStyleOf(const std::string& family, const std::string& name) const;
    void showStyle(StyleMenu& menu, const FontEntry& shown, bool fromFile);

    void onFamilyPicked(int element);
    void onStylePicked(int element);
    void onWeightPicked(LineFont& row, int element);
    void setFontText(const std::string& name);

    Parameters& params;
    const FontDatabase& database;

    std::shared_ptr<FontFace> face;
    bool fontDirty = true;
    /// The faces of "Font File" as of the last resolve; none without a file that can be read.
    std::vector<FontEntry> fileFaces;
    FilePoll badFilePoll;
    /// Of why "Font File" gives no face.
    LogOnce fileMistakes;

    bool menusPopulated = false;
    std::vector<std::string> fontFamilies;
    StyleMenu fontStyles;
    std::array<LineFont, kLineBlocks + kColumnBlocks> lineFonts;
};

} // namespace text

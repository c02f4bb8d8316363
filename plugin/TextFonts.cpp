/*
 * Turns the font parameters into loaded faces, one main face and one for each line and column
 * block, and keeps the menus in step with them. The text parameters decide: a menu pick only
 * writes a font name and marks it dirty, and `update` later resolves what is dirty. The main font
 * goes first, because the blocks fall back on it and compare themselves with it. A font file is
 * tried before the catalogue, and whatever has to wait for the catalogue stays dirty until a later
 * `update`.
 */
#include "plugin/TextFonts.h"

#include "base/Ascii.h"
#include "ffgl/HostLog.h"
#include "textinput/Files.h"
#include "textinput/Utf8.h"

namespace text {
namespace {

/// Enough for a path to tell where it leads.
constexpr std::size_t kLongestPathShown = 200;

void log(const std::string& line) {
    FFGLLog::LogToHost(line.c_str());
}

// Null for a position outside the list, so a menu element with no entry behind it is ignored by
// the callers. The pointer holds only until the vector changes.
template <class Item>
const Item* itemAt(const std::vector<Item>& items, int position) {
    return position >= 0 && position < std::ssize(items) ? &items[position] : nullptr;
}

/// Has a menu show the first of its `items` that `matches`, if one does.
template <class Item, class Matches>
void select(Parameters& params, Param menu, const std::vector<Item>& items, Matches matches) {
    if (const auto found = std::find_if(items.begin(), items.end(), matches); found != items.end())
        params.set(menu, static_cast<float>(found - items.begin()));
}

auto hasStyle(std::string_view style) {
    // The wanted style is normalised once and kept in the lambda. An empty one matches nothing, so
    // a name that ends in its slash falls through to the regular style.
    return [wanted = normalizeFontName(style)](const FontEntry& entry) {
        return !wanted.empty() && normalizeFontName(entry.style) == wanted;
    };
}

} // namespace

// Line blocks fill the front of `lineFonts` and column blocks follow, so column block 0 sits at
// index kLineBlocks. If the catalogue is ready by now the menus are filled here, and `update`
// never reports its arrival.
TextFonts::TextFonts(Parameters& parameters, const FontDatabase& fontDatabase)
    : params(parameters), database(fontDatabase) {
    fontStyles.param = Param::Style;
    for (int block = 0; block < kLineBlocks; ++block) {
        lineFonts[block].name = lineParam(block, LineSlot::Font);
        lineFonts[block].weights.param = lineParam(block, LineSlot::Weight);
    }
    for (int block = 0; block < kColumnBlocks; ++block) {
        lineFonts[kLineBlocks + block].name = columnParam(block, ColumnSlot::Font);
        lineFonts[kLineBlocks + block].weights.param = columnParam(block, ColumnSlot::Weight);
    }
    if (database.ready())
        populateFontMenus(false);
}

bool TextFonts::update() {
    // True in one call at most, since populateFontMenus sets `menusPopulated`.
    const bool catalogueArrived = !menusPopulated && database.ready();
    if (catalogueArrived)
        populateFontMenus(true);
    watchBadFontFile();
    if (fontDirty)
        resolveFont();
    // Runs after resolveFont, which marks every row dirty when it has a font, so a new main font
    // reaches the rows in the same call. Without a main face they stay dirty and wait.
    for (LineFont& row : lineFonts)
        if (row.dirty && face)
            resolveLineFont(row);
    return catalogueArrived;
}

void TextFonts::populateFontMenus(bool raise) {
    fontFamilies = database.families();
    if (fontFamilies.empty())
        fontFamilies = {"(no fonts found)"};
    params.setMenu(Param::Family, fontFamilies, raise);
    menusPopulated = true;
    // A font taken from a file may be in place already, but its menus could not be set while they
    // were empty. Resolving it again does that.
    fontDirty = true;
}

/// The file may lie on a drive that is mounted later, or still be on its way.
void TextFonts::watchBadFontFile() {
    const std::string& path = params.text(Param::FontFile);
    // The poll is asked last, so the file is scanned only when a path is set, its last scan gave
    // no face and the poll is due. A hit only marks the font dirty; resolveFont then scans the
    // file for its faces.
    if (!fontDirty && !path.empty() && fileFaces.empty() && badFilePoll.due())
        fontDirty = !FontDatabase::scanFile(path).empty();
}

void TextFonts::resolveFont() {
    std::string fileFault;
    std::optional<FontEntry> chosen = chooseFromFile(fileFault);
    // Leaves `fontDirty` set, so the next `update` tries again, and any fault of the file is told
    // once the catalogue can name a substitute.
    if (!chosen && !database.ready())
        return;
    if (!chosen)
        chosen = chooseFromCatalogue(fileFault);
    // Cleared after both choices, because they may write the Font parameter and so raise the flag
    // again. Clearing it earlier would resolve the same font twice.
    fontDirty = false;
    if (!chosen) {
        face = nullptr;
        return;
    }
    // A face that fails to load leaves the earlier one in use, and the menus are then set from the
    // face in use, not from the one chosen.
    if (std::shared_ptr<FontFace> loaded = FontFace::get(*chosen))
        face = std::move(loaded);
    syncMenusToFont();
    // Each row depends on the main font: a bare style name is looked up in its family, and an
    // empty name means the main font itself.
    for (LineFont& row : lineFonts)
        row.dirty = true;
}

/// `fault` gets the host log's line on a file that gives no face, less what is used instead.
std::optional<FontEntry> TextFonts::chooseFromFile(std::string& fault) {
    const std::string& path = params.text(Param::FontFile);
    fileFaces = path.empty() ? std::vector<FontEntry>{} : FontDatabase::scanFile(path);
    if (fileFaces.empty()) {
        if (!path.empty())
            fault =
                RegularFile::open(path)
                    ? "Text: font file " + excerpt(path, kLongestPathShown) + " is no font that can be opened"
                    : "Text: cannot read font file " + excerpt(path, kLongestPathShown);
        return std::nullopt;
    }
    // An empty line makes the log forget the last fault, so the same one is told again if it comes
    // back.
    fileMistakes.tell("");

    const std::string_view name = params.text(Param::Font);
    const std::size_t slash = name.find('/');
    // Without a slash the name says no style, so the file's regular face is taken and written to
    // Font. With one, only the part after it counts: "Foo / Bold" looks for Bold among the faces
    // of the file, whatever their family.
    if (slash == std::string_view::npos) {
        setFontText(regularStyle(fileFaces).displayName());
        return regularStyle(fileFaces);
    }
    const auto named = std::find_if(fileFaces.begin(), fileFaces.end(), hasStyle(name.substr(slash + 1)));
    return named != fileFaces.end() ? *named : regularStyle(fileFaces);
}

/// `fileFault` is why "Font File" gives no face, empty when it names none.
std::optional<FontEntry> TextFonts::chooseFromCatalogue(const std::string& fileFault) {
    const std::string& name = params.text(Param::Font);
    bool matched = false;
    std::optional<FontEntry> entry = database.resolve(name, &matched);
    fileMistakes.tell(fileFault.empty()
                          ? ""
                          : fileFault + (entry ? ", so " + entry->displayName() + " is used instead"
                                               : ", and there is no other font"));
    // Only a match, or the default for an empty name, is written back. A name that was not found
    // stays in the parameter as typed, and the log tells what is used instead.
    if (entry && (matched || name.empty()))
        setFontText(entry->displayName());
    else if (entry)
        log("Text: font '" + name + "' not found, using " + entry->displayName());
    return entry;
}

void TextFonts::syncMenusToFont() {
    if (!menusPopulated || !face)
        return;
    const FontEntry& shown = face->entry();
    // A family from a font file may be missing from the catalogue, and the menu then keeps its
    // place.
    select(params, Param::Family, fontFamilies,
           [&](const std::string& family) { return family == shown.family; });
    showStyle(fontStyles, shown, !fileFaces.empty());
}

void TextFonts::resolveLineFont(LineFont& row) {
    std::string mistake;
    const std::optional<FontEntry> chosen = chooseLineFont(row, mistake);
    // The row stays dirty, so it is tried again once the catalogue is ready.
    if (!chosen)
        return;
    row.mistakes.tell(std::move(mistake));
    row.dirty = false;
    // Null marks a row whose font is the main face, so that face is not fetched a second time.
    row.face = chosen->isSameFace(face->entry()) ? nullptr : FontFace::get(*chosen);
    if (menusPopulated)
        showStyle(row.weights, *chosen, !fileFaces.empty() && chosen->path == face->entry().path);
}

/// A name without a family is a style of the main font. Gives nothing while it has to wait for the catalogue.
/// `mistake` gets the host log's line on a name that finds no font.
std::optional<FontEntry> TextFonts::chooseLineFont(const LineFont& row, std::string& mistake) const {
    const std::string name(base::trimmed(params.text(row.name)));
    if (name.empty())
        return face->entry();
    const bool namesFamily = name.find('/') != std::string::npos;
    // Searched from the back, so the last face of that style in the file wins. This and the empty
    // name come before the test for the catalogue, because neither needs it.
    if (const auto inFile = std::find_if(fileFaces.rbegin(), fileFaces.rend(), hasStyle(name));
        !namesFamily && inFile != fileFaces.rend())
        return *inFile;
    if (!database.ready())
        return std::nullopt;

    bool matched = false;
    // With the main family "Foo", a row that says "Bold" is looked up as "Foo / Bold".
    std::optional<FontEntry> entry =
        database.resolve(namesFamily ? name : face->entry().family + " / " + name, &matched);
    const char* const kind = row.name < Param::ColumnBlocks ? "Text: line" : "Text: column";
    if (entry && matched && (namesFamily || namesStyleOf(face->entry().family, name)))
        return entry;
    // A bare name is a style of the main family, and one that is none would otherwise pass in silence for the
    // family's regular style.
    bool isFamily = false;
    // Looked up a second time only to word the mistake: a bare name that is a family gets a hint
    // to write it with a slash.
    const std::optional<FontEntry> family = namesFamily ? std::nullopt : database.resolve(name, &isFamily);
    if (family && isFamily)
        mistake = kind + (" font '" + excerpt(name) + "' is no style of " + face->entry().family +
                          ", using the main font; a font of another family is named with a slash, as '" +
                          family->displayName() + "'");
    else
        mistake = kind + (" font '" + name + "' not found, using the main font");
    return face->entry();
}

/// Whether `name` says a style that `family` has, or a weight or slant by which one is found.
bool TextFonts::namesStyleOf(const std::string& family, const std::string& name) const {
    const std::string key = normalizeFontName(name);
    if (saysWeightOrSlant(key))
        return true;
    const std::vector<FontEntry> styles = database.stylesOf(family);
    return std::any_of(styles.begin(), styles.end(), [&](const FontEntry& style) {
        // Part of a style is enough, so "Cond" is accepted for a family that has "Condensed".
        return normalizeFontName(style.style).find(key) != std::string::npos;
    });
}

/// Fills a menu with the faces of the font file or of the family of `shown`, and has it show that one.
void TextFonts::showStyle(StyleMenu& menu, const FontEntry& shown, bool fromFile) {
    // The prefix keeps a family from a file apart from one of the same name in the catalogue.
    // While the key stays the same the menu is not filled again, only its selection is set.
    const std::string key = (fromFile ? "file:" + params.text(Param::FontFile) + ":" : "db:") + shown.family;
    if (key != menu.stylesKey) {
        menu.styles = fromFile ? fileFaces : database.stylesOf(shown.family);
        std::vector<std::string> labels;
        for (const FontEntry& entry : menu.styles) {
            // A font file can hold several families, so in the Style menu a face of another family
            // is shown with its full name.
            const bool needsFamily = menu.param == Param::Style && entry.family != shown.family;
            labels.push_back(needsFamily ? entry.displayName() : entry.style);
        }
        params.setMenu(menu.param, labels.empty() ? std::vector{shown.style} : labels, true);
        menu.stylesKey = key;
    }
    select(params, menu.param, menu.styles, [&](const FontEntry& entry) { return entry.isSameFace(shown); });
}

void TextFonts::textChanged(Param param) {
    // Only marks what has to be resolved. The flags are added to, never cleared here, so a change
    // that still waits is not lost.
    fontDirty |= param == Param::Font || param == Param::FontFile;
    for (LineFont& row : lineFonts)
        row.dirty |= param == row.name;
}

bool TextFonts::isMenu(Param param) const {
    return param == Param::Family || param == Param::Style ||
           std::any_of(lineFonts.begin(), lineFonts.end(),
                       [&](const LineFont& row) { return row.weights.param == param; });
}

void TextFonts::onPicked(Param menu, int element) {
    if (menu == Param::Family)
        onFamilyPicked(element);
    if (menu == Param::Style)
        onStylePicked(element);
    for (LineFont& row : lineFonts)
        if (menu == row.weights.param)
            onWeightPicked(row, element);
}

void TextFonts::onFamilyPicked(int element) {
    // While a font file is named it has precedence over the catalogue, so a family picked from the
    // menu is ignored.
    if (const std::string* family = itemAt(fontFamilies, element);
        family && params.text(Param::FontFile).empty())
        setFontText(*family);
}

void TextFonts::onStylePicked(int element) {
    if (const FontEntry* entry = itemAt(fontStyles.styles, element))
        setFontText(entry->displayName());
}

void TextFonts::onWeightPicked(LineFont& row, int element) {
    // Within the main family only the style is written, so the row follows when the main family
    // changes; a face of another family needs its full name. The row turns dirty only if setText
    // reports a change.
    if (const FontEntry* entry = itemAt(row.weights.styles, element); entry && face)
        row.dirty |= params.setText(row.name, entry->family == face->entry().family ? entry->style
                                                                                    : entry->displayName());
}

void TextFonts::setFontText(const std::string& name) {
    fontDirty |= params.setText(Param::Font, name);
}

} // namespace text

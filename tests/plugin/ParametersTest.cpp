/*
 * Works the plugin's panel as a host would and compares what it declares, shows and changes with
 * tables, some written here and some read from text files. Most tests take a snapshot of a Deck's
 * values or visible names, change settings, and then check both what should differ and that the
 * rest stayed put. The first frame is a dividing line: on a Deck made from the module alone,
 * settings applied before it count as a composition being restored, and later ones as the user's
 * own actions. Settings given to the Deck's constructor act as the user's.
 */
#include "base/Ascii.h"
#include "base/CLocale.h"
#include "tests/plugin/Expected.h"
#include "tests/plugin/Show.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/Sandbox.h"

#include <cmath>
#include <set>
#include <sstream>

namespace support {
namespace {

using Parameters = Show;
using Values = std::map<std::string, float>;
using Names = std::set<std::string>;

// Pieces are trimmed, and a separator at the very end adds no empty piece: "a, b," gives "a" and
// "b". The lists built by block below end in a comma and rely on this. An empty text gives no
// pieces.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::istringstream stream(text);
    for (std::string piece; std::getline(stream, piece, separator);)
        pieces.emplace_back(base::trimmed(piece));
    return pieces;
}

/// From "name=value; name=value".
Values parseValues(const std::string& text, const std::string& prefix = "") {
    // A setting without "=" makes at(1) throw, so a slip in a table fails the test instead of
    // being skipped. std::stof goes by the C locale in force, so under a decimal comma it would
    // read 1.5 as 1.
    Values values;
    for (const std::string& setting : split(text, ';'))
        values[prefix + split(setting, '=').at(0)] = std::stof(split(setting, '=').at(1));
    return values;
}

// Leaves out parameters that hold text, which have no number to compare.
Values allValues(const Deck& deck) {
    Values values;
    for (const host::Parameter& parameter : deck.module().parameters())
        if (!ffgl::holdsText(parameter.type))
            values[parameter.name] = deck.value(parameter.name);
    return values;
}

/// Names what differs, where comparing the maps would print all of both.
void expectValues(const Deck& deck, Values changed, const Values& rest = {}) {
    // Insert does not overwrite, so a value in changed wins over the one in rest: with Outline=1
    // in changed and Outline=0 in rest, 1 is expected.
    changed.insert(rest.begin(), rest.end());
    for (const auto& [name, value] : changed)
        EXPECT_EQ(deck.value(name), value) << name;
}

// Goes by real names and not by labels, since several parameters can share a label.
Names shownNames(const Deck& deck) {
    Names names;
    for (const host::Parameter& parameter : deck.module().parameters())
        if (deck.visible(parameter.name))
            names.insert(parameter.name);
    return names;
}

// Writes one parameter in the form of a line of parameters.txt. The two are compared as text, so
// any change to the spacing, the order or the number format here needs the same change throughout
// that table.
std::string describe(const Deck& deck, const host::Parameter& p) {
    std::string choices;
    // The first choice follows a space and the later ones a semicolon, as in " A=0; -- B=1", where
    // the dashes mark a separator before B. A parameter without choices or extensions ends right
    // at the last bar.
    for (const host::MenuItem& item : deck.module().menu(p.index))
        choices += (choices.empty() ? " " : "; ") +
                   base::format("%s%s=%g", item.separatorBefore ? "-- " : "", item.label.c_str(), item.value);
    for (const std::string& extension : p.fileExtensions)
        choices += " " + extension;
    const std::string byDefault =
        ffgl::holdsText(p.type) ? "'" + p.defaultText + "'" : base::format("%g", p.defaultValue);
    return base::format("%u | %s | %s | %s | %u | %s | %.7g %.7g |%s", p.index, p.name.c_str(),
                        deck.displayName(p.name).c_str(), p.group.c_str(), static_cast<unsigned>(p.type),
                        byDefault.c_str(), p.min, p.max, choices.c_str());
}

TEST_F(Parameters, AllAreDeclaredAsCompositionsExpectAndStartAtTheirDefaults) {
    const Deck deck(module);
    const std::vector<std::string> expected = expectedLines("parameters.txt");
    // Stops the test when the sizes differ, because the loop uses each index to look up a line and
    // could otherwise read past the end.
    ASSERT_EQ(module.parameters().size(), expected.size());
    for (const host::Parameter& parameter : module.parameters()) {
        // The line's place in the file is the parameter's index, so a parameter put in the middle
        // would shift every line after it and show up here.
        EXPECT_EQ(describe(deck, parameter), expected[parameter.index]);
        if (ffgl::holdsText(parameter.type))
            EXPECT_EQ(deck.text(parameter.name), parameter.defaultText) << parameter.name;
        else
            EXPECT_EQ(deck.value(parameter.name), parameter.defaultValue) << parameter.name;
    }
}

TEST_F(Parameters, EachIsFoundByItsNameAndByWhatAHostShowsForIt) {
    const Deck deck(module);
    std::map<std::string, int> shownBy;
    // Counts how many parameters share each label. Only a label that belongs to a single one can
    // be expected to find it without its group.
    for (const host::Parameter& parameter : module.parameters())
        ++shownBy[deck.label(parameter)];
    for (const host::Parameter& parameter : module.parameters()) {
        const std::string label = deck.label(parameter);
        // Compares addresses: find must return the module's own entry, and an equal one elsewhere
        // would not do.
        EXPECT_EQ(&deck.find(parameter.name), &parameter);
        EXPECT_EQ(&deck.find(parameter.group + "/" + label), &parameter) << label;
        if (label != parameter.name && shownBy[label] == 1) {
            EXPECT_EQ(&deck.find(label), &parameter) << label;
        }
    }
    // "Size" is the full name of one parameter and also the label of "L2 Size"; the full name has
    // to win.
    for (const auto& [typed, name] : {std::pair{"Animate Time", "Replay on Slide Change"},
                                      {"Skip Header", "CSV: Skip First Row"},
                                      {"Shadow/Color", "Shadow Color"},
                                      {"Glow/Color_Alpha", "Glow Color_Alpha"},
                                      {"Line 2/Size", "L2 Size"},
                                      {"Size", "Size"},
                                      {"Side Color_Sat", "Side Color_Sat"}})
        EXPECT_EQ(deck.find(typed).name, name) << typed;
    // Several colors carry this label, so find refuses to choose and lists the candidates with
    // their groups.
    EXPECT_THAT([&] { deck.find("Color_Alpha"); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("'Fill/Color_Alpha', ")));
}

TEST_F(Parameters, AFreshPanelShowsTheBasics) {
    Names expected;
    // The literals are joined before they are split, so a name may run over a line break, as "L3
    // Style" does.
    for (const std::string& name :
         split("Source,Display,Text,+ Line,Family,Style,Size,Tracking,Case,Leading,L2 Style,L3 "
               "Style,Columns,Position X,"
               "Position Y,Rotation,Align,Wrap,Path,Look,Video,Fill Mode,Fill "
               "Color,Outline,Plate,Shadow,Glow,3D,"
               "A1 Preset,A1 Mode",
               ','))
        expected.insert(name);
    // Parameters past index 330 and those whose type sorts after Hue are shown whatever the
    // settings, so they are added by rule. This is why the cases in the next test name "Shadow
    // Color" but none of its other components.
    for (const host::Parameter& parameter : module.parameters())
        if (parameter.index > 330 || parameter.type > ffgl::ParamType::Hue)
            expected.insert(parameter.name);
    EXPECT_EQ(shownNames(Deck(module)), expected);
}

TEST_F(Parameters, EachChoiceShowsWhatItNeeds) {
    // Puts the prefix before each slot and a comma after it, so that blocks can be strung
    // together: "C1 " with "Align,Case" gives "C1 Align,C1 Case,".
    const auto block = [](const std::string& prefix, const std::string& slots) {
        std::string names;
        for (const std::string& slot : split(slots, ','))
            names += prefix + slot + ",";
        return names;
    };
    const Settings timer = {{"Source", "Clock & Timer"}};
    const std::string running = "Timer Mode,Time Format,Start,Stop,Reset,Start with Clip,";
    const std::string replay = "Replay on Slide Change,Replay,Replay Stagger,Auto Out,";
    // Slides fed by cues get only the replay settings. The ones for stepping and order come with
    // slides cut from a text.
    const std::string slides = replay + "Slide,Next Slide,Previous Slide,Slide Order,";
    const std::string scroll = "Scroll Speed,Scroll Position,Roll Loop,Edge Fade,";
    const std::string line = "Weight,Font,Size,Color,Tracking,Spacing,Align,Case";
    const std::string column = "Align,Case,Weight,Font,Size,Color,Tracking";
    const std::string columns = "Column Gap,Column Widths," + block("C1 ", column) + block("C2 ", column);
    const std::string outline = block("Outline ", "Width,Position,Corners,Color");
    const std::string plate =
        block("Plate ", "Color,Padding X,Padding Y,Offset,Radius,Slant,Width,Border,Border Color");
    // Putting A1 to use also offers the next animator, so A2's first two settings appear along
    // with A1's.
    const std::string on = "A1 + Property,A1 Unit,A2 Preset,A2 Mode,";
    const std::string sequence = on + "A1 Order,A1 Spread,A1 Ease,";
    // Each case is written as a difference from the panel after its first frame: the names that
    // appear and those that go. Filling Text 4 alone also shows Text 2 and Text 3, and with all
    // ten lines shown "+ Line" goes. Among the animator cases, a Range End of 99.99 counts as
    // changed and is shown, while an Offset X of 0.00005 is near enough to zero to stay hidden.
    const struct {
        Settings settings;
        std::string appear;
        std::string vanish = "";
    } cases[] = {
        {{{"Text 4", "x"}}, "Text 2,Text 3,Text 4,- Line"},
        {{{"Text 10", "x"}}, block("Text ", "2,3,4,5,6,7,8,9,10") + "- Line", "+ Line"},
        {{{"+ Line", "1"}, {"+ Line", "1"}, {"- Line", "1"}}, "Text 2,- Line"},
        {{{"Source", "File"}}, "Text File", "Text,+ Line"},
        {{{"Source", "Cue"}, {"Display", "Slides: Lines"}}, replay + "Cue Channel", "Text,+ Line"},
        {timer, "Timer Mode,Time Format"},
        {timer + Settings{{"Timer Mode", "Countdown to Time"}}, "Timer Mode,Time Format,Target Time,At Zero"},
        {timer + Settings{{"Timer Mode", "Countdown"}}, running + "Duration,At Zero"},
        {timer + Settings{{"Timer Mode", "Stopwatch"}}, running},
        {timer + Settings{{"Timer Mode", "Counter"}},
         "Timer Mode,Count From,Count To,Count,Decimals,Number Format"},
        {{{"Display", "Slides: Words"}}, slides},
        {{{"Display", "Roll"}}, scroll},
        {{{"Display", "Ticker"}}, scroll + "Separator,Column Separator"},
        {{{"L2 Style", "Own"}}, block("L2 ", line)},
        {{{"L3 Style", "Own"}}, block("L3 ", line)},
        {{{"Columns", "2 Columns"}}, columns},
        {{{"Columns", "3 Columns"}}, columns + block("C3 ", column)},
        {{{"Wrap", "Box"}}, "Box Width,Box Height,Vertical Align,Show Box,Auto Fit"},
        {{{"Path", "Circle"}}, "Path Radius,Path Offset"},
        {{{"Path", "Wave"}}, "Wave Height,Wave Length,Path Offset"},
        {{{"Fill Mode", "Gradient (Block)"}}, "Fill Color 2,Gradient Angle"},
        {{{"Fill Mode", "Alternate: Words"}}, "Fill Color 2"},
        {{{"Fill Mode", "Checker"}}, "Fill Color 2,Pattern Scale,Pattern Angle,Pattern Offset"},
        {{{"Fill Mode", "Noise"}}, "Fill Color 2,Pattern Scale,Pattern Offset"},
        {{{"Fill Mode", "LED"}}, "Pattern Scale"},
        {{{"Outline", "One Band"}}, outline},
        {{{"Outline", "Two Bands"}}, outline + "Outline 2 Width,Outline 2 Color"},
        {{{"Shadow", "Drop"}}, block("Shadow ", "Color,Distance,Angle,Softness,Spread")},
        {{{"Shadow", "Inner"}}, block("Inner Shadow ", "Color,Distance,Softness") + "Shadow Angle"},
        {{{"Glow", "Outer"}}, block("Glow ", "Color,Radius,Strength")},
        {{{"Glow", "Inner"}}, block("Inner Glow ", "Color,Radius,Strength")},
        {{{"3D", "Tilt"}}, "Tilt X,Tilt Y,Perspective"},
        {{{"3D", "Extrude"}},
         "Tilt X,Tilt Y,Perspective,Depth,Bevel,Side Color,Light Angle,Light Height,Shading,Gloss"},
        {{{"A1 Mode", "Constant"}, {"Plate", "Block"}}, on + plate + "A1 Progress,A1 Target"},
        {{{"A1 Mode", "Sequence In/Out"}}, sequence + "A1 Progress,A1 Hold"},
        {{{"A1 Mode", "Sequence In"}, {"Display", "Slides: Lines"}, {"Replay on Slide Change", "2"}},
         sequence + slides},
        {{{"A4 Mode", "Random"}}, block("A4 ", "Preset,Mode,+ Property,Unit,Progress,Spread")},
        {{{"A1 Preset", "Wave"}}, on + block("A1 ", "Progress,Order,Spread,Offset Y")},
        {{{"A1 Range End", "99.99"},
          {"A1 Offset X", "0.00005"},
          {"A1 Mode", "Constant"},
          {"A1 + Property", "Wipe"}},
         on + block("A1 ", "Progress,Range Start,Range End,Wipe,Wipe From")},
        {{{"A1 Mode", "Constant"}, {"A1 + Property", "Show All"}},
         on +
             block(
                 "A1 ",
                 "Progress,Range Start,Range End,Offset X,Offset Y,Scale,Rotation,Skew,Spacing,Opacity,Color,"
                 "Thickness,Blur,Wipe,Wipe From,Scramble,Characters")},
        {{{"A1 Mode", "Constant"},
          {"A1 + Property", "Show All"},
          {"A1 Skew", "5"},
          {"A1 + Property", "Hide Unused"}},
         on + "A1 Progress,A1 Skew"},
    };
    for (const auto& c : cases) {
        Deck deck(module);
        // Without this frame the settings would count as a restored composition, and commands such
        // as "+ Line" would not run.
        deck.frame();
        Names expected = shownNames(deck);
        for (const std::string& name : split(c.appear, ','))
            expected.insert(name);
        for (const std::string& name : split(c.vanish, ','))
            expected.erase(name);
        // No frame follows, so the panel has to change with the setting itself.
        deck.apply(c.settings);
        EXPECT_THAT(shownNames(deck), testing::ContainerEq(expected)) << testing::PrintToString(c.settings);
    }
}

TEST_F(Parameters, OnlyATableFileOffersTheTableSettings) {
    const TempDir folder;
    const Names table = {"CSV: Skip First Row", "Row Template"};
    // Both files hold the same text, so the extension alone decides whether the table settings are
    // offered.
    Deck deck(module, {{"Source", "File"}, {"Text File", folder.write("guests.csv", "name\nAda\n")}});
    deck.frame();
    EXPECT_THAT(shownNames(deck), testing::IsSupersetOf(table));
    deck.set("Text File", folder.write("lyrics.txt", "name\nAda\n"));
    deck.frame();
    EXPECT_THAT(shownNames(deck), testing::Not(testing::Contains(testing::AnyOfArray(table))));
}

TEST_F(Parameters, ValuesAreShownWithTheirUnitsInAnyLocale) {
    // In force before the deck is made, so everything the plugin prints is printed under a decimal
    // comma, yet the expected texts have points.
    const CommaLocale locale;
    // Some texts depend on other settings: the four lines give the "/ 4" of Slide, Decimals gives
    // "1,234.0" its one place, and the modes of A2 and A3 choose the units of their Spread.
    Deck deck(module, {{"Text", "a|b|c|d"},
                       {"Display", "Slides: Lines"},
                       {"Decimals", "1"},
                       {"A2 Mode", "Wave"},
                       {"A3 Mode", "Random"}});
    deck.frame();
    // Odd values must still give sensible text. NaN shows the first slide, a Spread of 1 is raised
    // to 2 states, and infinity stops at the largest int. 1e20 as a float would print as
    // 100000002004087734272.000000, of which the first 16 characters are kept.
    const struct {
        const char* names;
        float value;
        const char* shown;
    } cases[] = {
        {"Count From,Count To", 1234, "1,234.0"},
        {"Count,Scroll Position,Path Offset,Pattern Offset,A4 Progress", 0.25f, "25 %"},
        {"Slide", 0.6f, "3 / 4"},
        {"Slide", NAN, "1 / 4"},
        {"Replay on Slide Change,Auto Out", 0, "Off"},
        {"Replay on Slide Change", 1.5f, "1.5 beats"},
        {"Auto Out", 5, "5.0 s"},
        {"Auto Out", 12.3f, "12 s"},
        {"Scroll Speed", -150, "-150 px/s"},
        {"Edge Fade,Size,Position X,Position Y,Box Width,Box Height,Path Radius,Wave Height,Wave "
         "Length,Pattern Scale,"
         "Outline Width,Outline 2 Width,Plate Border,Shadow Distance,Shadow Softness,Shadow Spread,Inner "
         "Shadow Distance,"
         "Inner Shadow Softness,Glow Radius,Inner Glow Radius,Depth,Bevel,A1 Offset X,A2 Offset Y,A3 "
         "Spacing,A4 Blur",
         12.4f, "12 px"},
        {"Replay Stagger,Leading,Column Gap,Plate Padding X,Plate Padding Y,Plate Offset,Plate "
         "Radius,Perspective,Shading,"
         "Gloss,L2 Size,L3 Spacing,C3 Size,A1 Hold,A2 Range Start,A2 Range End,A3 Scale,A3 Opacity,A4 "
         "Wipe,A4 Scramble",
         12.4f, "12 %"},
        {"Rotation,Gradient Angle,Pattern Angle,Plate Slant,Shadow Angle,Tilt X,Tilt Y,Light Angle,Light "
         "Height,"
         "A1 Rotation,A4 Skew",
         45, "45\u00B0"},
        {"Tracking", 25, "25 /1000 em"},
        {"L2 Tracking,C1 Tracking", 25, "+25 /1000 em"},
        {"Thickness,A2 Thickness", 0.5f, "+0.5 % of size"},
        {"Edge Softness", 1.5f, "1.50 px"},
        {"A1 Spread", 3, "3.0 units"},
        {"A2 Spread", 4, "4.0 units / wave"},
        {"A3 Spread", 1, "2 states"},
        {"A3 Spread", 2.5f, "3 states"},
        {"A3 Spread", INFINITY, "2147483647 states"},
        {"Glow Strength,Fill Color_Sat,Kerning,Case", 0.5f, "0.500000"},
        {"Glow Strength", 1e20f, "1000000020040877"},
    };
    for (const auto& c : cases) {
        for (const std::string& name : split(c.names, ',')) {
            deck.setValue(name, c.value);
            EXPECT_EQ(deck.display(name), c.shown) << name;
            // The text may be limited or rounded, but the value must come back as it was set. NaN
            // is unequal to itself and needs the matcher that allows for it.
            EXPECT_THAT(deck.value(name), testing::NanSensitiveFloatEq(c.value)) << name;
        }
    }
    EXPECT_EQ(deck.display("Text"), "a|b|c|d");
    // Shows that the plugin left the process's locale as it was, and that the comma was there
    // during the checks.
    EXPECT_TRUE(CommaLocale::inForce());
}

TEST_F(Parameters, EachLookReplacesTheWholeStyle) {
    // The values in looks.txt are checked at this Size, so a change here needs that table changed
    // too.
    Deck deck(module, {{"Size", "1000"}});
    const Values clean = allValues(deck);
    const std::vector<std::string> looks = expectedLines("looks.txt");
    // One entry of the menu has no line in the file. A look added without its line fails here.
    ASSERT_EQ(looks.size() + 1, deck.menu("Look").size());
    for (const std::string& line : looks) {
        SCOPED_TRACE(line);
        // Spoils every style setting first. A look that forgets to write one leaves 0.123 behind,
        // which matches neither its line nor the clean values.
        for (const host::Parameter& parameter : module.parameters())
            if ((parameter.index >= 130 && parameter.index <= 213) || parameter.name == "Thickness")
                deck.setValue(parameter.name, 0.123f);
        deck.set("Look", line.substr(0, line.find(':')));
        // The look changes values behind the host's back, so the host has to hear of them through
        // events, or its panel would show old numbers.
        EXPECT_THAT(deck.collectEvents(),
                    testing::IsSupersetOf({testing::Key("Look"), testing::Key("Gloss")}));
        // What the line does not list must be back at its value from before any look.
        expectValues(deck, parseValues(line.substr(line.find(':') + 1)), clean);
    }
    deck.apply({{"Size", "10"}, {"Look", "Hollow"}});
    EXPECT_EQ(deck.value("Outline Width"), 1);
}

TEST_F(Parameters, EachPresetFillsItsOwnAnimator) {
    Deck deck(module, {});
    Values rest = allValues(deck);
    // A preset leaves the progress and the color to the user, so these keep the 0.123 that is
    // written before each preset.
    for (const char* untouched : {"A3 Progress", "A3 Color", "A3 Color_Sat", "A3 Color_Bri"})
        rest[untouched] = 0.123f;
    const std::vector<std::string> presets = expectedLines("presets.txt");
    // Two of the three entries without a line are the lower-third presets, which fill two
    // animators and have a test of their own below.
    ASSERT_EQ(presets.size() + 3, deck.menu("A3 Preset").size());
    for (const std::string& line : presets) {
        SCOPED_TRACE(line);
        // "A3 + Property" is passed over because setting it is a command that brings up fields,
        // not a value to spoil.
        for (const host::Parameter& parameter : module.parameters())
            if (parameter.group == "Animator 3" && parameter.name != "A3 + Property")
                deck.setValue(parameter.name, 0.123f);
        deck.apply({{"A3 Preset", line.substr(0, line.find(':'))}});
        // The other animators are in rest too, so a preset that writes into a neighbor is caught.
        expectValues(deck, parseValues(line.substr(line.find(':') + 1), "A3 "), rest);
    }
}

TEST_F(Parameters, TheLowerThirdPresetsFillTheFirstTwoAnimators) {
    const std::string plate = "Target=1; Unit=2; Ease=2; Spread=1.5; Wipe=100";
    const std::string text = "Ease=2; Spread=5; Offset X=-30; Opacity=0";
    // Chooses the preset on A4 although A1 and A2 are the ones to be filled. Merge keeps what is
    // already in expected, and whatever neither part names must still have its value from before.
    const auto check = [&](const Settings& before, const char* preset, const std::string& first,
                           const std::string& second, Values expected) {
        Deck deck(module, before);
        const Values rest = allValues(deck);
        deck.apply({{"A4 Preset", preset}});
        expected.merge(parseValues(first, "A1 "));
        expected.merge(parseValues(second, "A2 "));
        expectValues(deck, expected, rest);
    };
    // On the way in the plate is A1 and the text A2. The preset also switches on a plate and sets
    // the stagger, both of which were at their defaults.
    check({}, "Lower Third In (both animators)", plate + "; Mode=1", text + "; Mode=1",
          {{"Plate", 2}, {"Replay Stagger", 35}, {"A4 Preset", 15}});
    // On the way out the two change places, so the text is now A1. The plate and the stagger of 5
    // are absent from the expected changes and so must be kept.
    check({{"Plate", "Block"}, {"Replay Stagger", "5"}}, "Lower Third Out (both animators)",
          text + "; Mode=2; Progress=0", plate + "; Mode=2; Progress=0", {{"A4 Preset", 16}});
}

TEST_F(Parameters, SwitchingAnEffectOnGivesItASize) {
    // Switching on fills in sizes only where nothing is set yet. An Outline Width of 1 stays and
    // only the second band gets its 5; a Shadow Spread of 3 already shows, so Distance stays 0.
    // Either tilt counts for both: with Tilt Y at 1, Tilt X stays 0. Coming from Tilt, Extrude
    // keeps the 35 and adds only the depth. Glow goes by Size, with a radius of 4 instead of 40
    // when Size is 4.
    const struct {
        Settings settings;
        const char* expected;
    } cases[] = {
        {{{"Outline", "One Band"}}, "Outline Width=6; Outline 2 Width=0"},
        {{{"Outline Width", "1"}, {"Outline", "Two Bands"}}, "Outline Width=1; Outline 2 Width=5"},
        {{{"Shadow", "Drop + Inner"}}, "Shadow Distance=8; Inner Shadow Distance=5"},
        {{{"Shadow Spread", "3"}, {"Shadow", "Drop"}}, "Shadow Distance=0"},
        {{{"Glow", "Outer + Inner"}}, "Glow Radius=40; Inner Glow Radius=19"},
        {{{"Size", "4"}, {"Glow", "Outer + Inner"}}, "Glow Radius=4; Inner Glow Radius=3"},
        {{{"3D", "Extrude"}}, "Tilt X=20; Tilt Y=-25; Depth=32"},
        {{{"3D", "Tilt"}, {"3D", "Extrude"}}, "Tilt X=35; Tilt Y=0; Depth=32"},
        {{{"Tilt Y", "1"}, {"Depth", "41"}, {"3D", "Extrude"}}, "Tilt X=0; Tilt Y=1; Depth=41"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.settings));
        expectValues(Deck(module, c.settings), parseValues(c.expected));
    }
}

TEST_F(Parameters, ARestoredCompositionIsMigratedButRunsNoCommand) {
    // Without a stored Composition Format of 2, a switch is worked out from the sizes: Outline
    // Width 8 turns on one band, and Outline 2 Width 8 turns on two. An effect with no alpha or
    // strength stays off. Slides and Text File likewise set Display and Source, but only if those
    // were not restored themselves, even to the default. Stored looks, presets and switches fill
    // in nothing: A1 Preset stays 9 while A1 Mode stays 0.
    const struct {
        Settings restored;
        const char* expected;
    } cases[] = {
        {{}, "Composition Format=2; Outline=0; Shadow=0; Glow=0"},
        {{{"Outline Width", "8"}, {"Shadow Spread", "1"}, {"Inner Glow Radius", "1"}},
         "Outline=1; Shadow=1; Glow=2"},
        {{{"Outline 2 Width", "8"}, {"Inner Shadow Distance", "1"}, {"Glow Radius", "1"}},
         "Outline=2; Shadow=2; Glow=1"},
        {{{"Shadow Distance", "8"},
          {"Shadow Color_Alpha", "0"},
          {"Glow Radius", "1"},
          {"Glow Strength", "0"}},
         "Shadow=0; Glow=0"},
        {{{"Composition Format", "2"}, {"Outline Width", "8"}}, "Outline=0"},
        {{{"Slides", "Each Line"}}, "Display=1"},
        {{{"Slides", "Blocks"}}, "Display=2"},
        {{{"Display", "Roll"}, {"Slides", "Blocks"}}, "Display=4"},
        {{{"Text File", "lyrics.txt"}}, "Source=1"},
        {{{"Source", "Input"}, {"Text File", "lyrics.txt"}}, "Source=0"},
        {{{"Look", "Neon"}, {"A1 Preset", "Wave"}, {"A1 + Property", "Blur"}, {"Outline", "One Band"}},
         "Look=0; Glow=0; A1 Preset=9; A1 Mode=0; A1 + Property=0; Outline Width=0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.restored));
        // No settings go to the constructor, where they would run as the user's commands.
        Deck deck(module);
        deck.apply(c.restored);
        // Migration happens with this first frame. It leaves the format at 2, so a composition
        // saved afterwards is not migrated again.
        deck.frame();
        expectValues(deck, parseValues(c.expected));
    }

    Deck deck(module);
    // Applied before the first frame, so the panel is not brought up to date until that frame,
    // unlike with changes made later.
    deck.apply({{"A1 Mode", "Constant"}, {"A1 Blur", "5"}});
    EXPECT_FALSE(deck.visible("A1 Blur"));
    deck.frame();
    EXPECT_TRUE(deck.visible("A1 Blur"));
    // The same setting moved Source to 1 in the table above, where it came before the first frame.
    deck.set("Text File", "lyrics.txt");
    EXPECT_EQ(deck.value("Source"), 0) << "a file picked during the show does not take the screen";
}

} // namespace
} // namespace support

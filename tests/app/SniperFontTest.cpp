#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "platform/engine/core/ContentHash.h"
#include "tests/support/DamagedFonts.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

void writeBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The main menu in a small offscreen window, from a copy of the game's scenes
// whose own regular face is whatever the case puts there.
class SniperFontTest : public ::testing::Test {
protected:
    struct Run {
        int status;
        std::string log;
        std::string png;
    };

    Run menu(const std::string& name)
    {
        const fs::path scenes = dir.path() / name;
        fs::copy(SNIPER_SOURCE_DIR "/scenes", scenes, fs::copy_options::recursive);
        prepare(scenes / "fonts");
        const fs::path shot = dir.path() / (name + ".png"), log = dir.path() / (name + ".log");
        dir.write("menu.txt", fmt::format("wait 3\nscreenshot \"{}\"\n", shot.string()));
        const std::string command = fmt::format(
            "'{}' --window 320x180 --scenes '{}' --data-dir '{}' --log '{}' --script '{}' >/dev/null 2>&1",
            SNIPER_BINARY, scenes.string(), (dir.path() / "data").string(), log.string(),
            (dir.path() / "menu.txt").string());
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, dir.read(name + ".log"), dir.read(name + ".png")};
    }

    static std::string checksum(const std::string& bytes)
    {
        return fmt::format("{:016x}", eng::ContentHash().add(bytes.data(), bytes.size()).value());
    }

    // The lines of the log that speak of a font.
    static std::vector<std::string> fontLines(const std::string& log)
    {
        std::vector<std::string> lines;
        std::istringstream in(log);
        for (std::string line; std::getline(in, line);) {
            if (line.find("font") != std::string::npos) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    std::function<void(const fs::path&)> prepare = [](const fs::path&) {};
    testing_support::TempDir dir;
};

// A damaged face says so in one line, and the menu is drawn with the
// system's copy of the same face, as it would be with the game's own. The
// damage either breaks the checksum, or (a list that vouches for the wrong
// bytes) reaches FreeType, which must refuse it without harm.
TEST_F(SniperFontTest, ADamagedFontSaysSoInOneLineAndTheMenuIsDrawnAsWithASoundOne)
{
    const Run sound = menu("sound");
    if (sound.status == 1 && sound.png.empty()) {
        GTEST_SKIP() << "no GL context can be created on this machine";
    }
    ASSERT_EQ(sound.status, 0) << sound.log;
    ASSERT_TRUE(sound.png.starts_with("\x89PNG"));
    EXPECT_TRUE(fontLines(sound.log).empty()) << sound.log;

    const std::string face = SNIPER_SOURCE_DIR "/scenes/fonts/DejaVuSans.ttf";
    std::string flipped = testing_support::fontBytes(face);
    flipped[flipped.size() / 3] ^= 0x20;
    prepare = [&](const fs::path& fonts) { writeBytes(fonts / "DejaVuSans.ttf", flipped); };
    const Run unchecked = menu("flipped");
    EXPECT_EQ(unchecked.status, 0);
    ASSERT_EQ(fontLines(unchecked.log).size(), 1u) << unchecked.log;
    EXPECT_NE(fontLines(unchecked.log)[0].find("DejaVuSans.ttf is damaged: its checksum is"), std::string::npos);
    EXPECT_TRUE(unchecked.png == sound.png) << "the menu differs from the one drawn with a sound font";

    int n = 0;
    for (const auto& damaged : testing_support::damagedFonts(face)) {
        SCOPED_TRACE(damaged.what);
        prepare = [&](const fs::path& fonts) {
            writeBytes(fonts / "DejaVuSans.ttf", damaged.bytes);
            std::string list = testing_support::fontBytes((fonts / "fonts.json").string());
            const std::string soundSum = checksum(testing_support::fontBytes(face));
            list.replace(list.find(soundSum), soundSum.size(), checksum(damaged.bytes));
            writeBytes(fonts / "fonts.json", list);
        };
        const Run run = menu("damaged-" + std::to_string(n++));
        EXPECT_EQ(run.status, 0);
        const auto lines = fontLines(run.log);
        ASSERT_EQ(lines.size(), 1u) << run.log;
        EXPECT_TRUE(lines[0].starts_with("warning\t")) << lines[0];
        EXPECT_NE(lines[0].find("DejaVuSans.ttf' is damaged"), std::string::npos) << lines[0];
        EXPECT_TRUE(run.png == sound.png) << "the menu differs from the one drawn with a sound font";
    }
}

} // namespace

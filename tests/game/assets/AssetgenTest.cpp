// assetgen on a small pack of its own: records expand into one output each, a second run rebuilds
// nothing, an edit rebuilds only what it touches, dropped outputs are removed, faults fail the run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Runs the built assetgen program as a separate process on a scratch source tree and judges it by
// its exit status, its printed text and the files it leaves. SetUp writes a drawing, a sound
// description and a pack that names them; a test may replace the pack with writePack() and call
// run() again, which refreshes log_. The output folder stays between runs of one test, which the
// rebuild checks need, while each test has a folder of its own.
class Assetgen : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = fs::path(BBQ_BINARY_DIR) / "assetgen-test" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Outputs left by an earlier execution could count as up to date, and the first run would
        // no longer report 5 of 5.
        fs::remove_all(root_);
        fs::create_directories(root_ / "src/art");
        fs::create_directories(root_ / "src/sounds");
        // The record's picture size fills w and h. size has no default, so a record must give it,
        // while color falls back to red; size=8 draws a radius of 4.
        write("src/art/dot.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{{w}}\" height=\"{{h}}\" viewBox=\"0 0 10 10\">"
              "<circle cx=\"5\" cy=\"5\" r=\"{{= size / 2}}\" fill=\"{{color|#ff0000}}\"/></svg>");
        write("src/sounds/beep.txt", "length 0.2\ntone sine 880 dur=0.2 gain=0.5\n");
        // n=1..3 turns the first record into three outputs, which with the other two makes five.
        writePack(
            "picture dots/dot{n}.png dot.svg 16x12 n=1..3 size=8\n"
            "picture dots/big.jpg dot.svg 40x40 size=10 color=#00ff00\n"
            "sound sound/beep.mp3 sounds/beep.txt\n");
    }

    // The temporary stream closes at the end of the statement, so the text is on disk before
    // assetgen starts. The folder must exist already.
    void write(const std::string& name, const std::string& text) { std::ofstream(root_ / name) << text; }
    void writePack(const std::string& text) { write("src/pack.txt", text); }

    // Runs assetgen; returns its exit status and keeps what it printed.
    int run()
    {
        // Leak detection is off so that a leak report cannot turn a good exit status into a
        // failure. Error output goes to the same log, where the fault messages are looked for.
        std::string command = "ASAN_OPTIONS=detect_leaks=0 \"" + std::string(BBQ_BINARY_DIR) +
                              "/tools/assetgen/assetgen\" --threads 2 --source \"" + (root_ / "src").string() +
                              "\" --out \"" + (root_ / "out").string() + "\" > \"" + (root_ / "log").string() +
                              "\" 2>&1";
        // Returns after the program has ended, so the log is complete when read. The tests compare
        // this status only with 0.
        int status = std::system(command.c_str());
        std::ifstream in(root_ / "log");
        std::ostringstream text;
        text << in.rdbuf();
        log_ = text.str();
        return status;
    }

    fs::path out(const std::string& name) const { return root_ / "out" / name; }

    fs::path root_;
    std::string log_;
};

TEST_F(Assetgen, BuildsEveryOutputAndListsItInTheManifest)
{
    ASSERT_EQ(run(), 0) << log_;
    for (const char* name : {"dots/dot1.png", "dots/dot2.png", "dots/dot3.png", "dots/big.jpg", "sound/beep.mp3"})
        EXPECT_TRUE(fs::exists(out(name))) << name;
    std::ifstream manifest(out("manifest.txt"));
    std::ostringstream text;
    text << manifest.rdbuf();
    EXPECT_NE(text.str().find("dots/dot2.png\t16x12\tdot.svg"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("dots/big.jpg\t40x40\tdot.svg"), std::string::npos);
    // A sound has no picture size, so its second field is a dash.
    EXPECT_NE(text.str().find("sound/beep.mp3\t-\tsounds/beep.txt"), std::string::npos);
}

TEST_F(Assetgen, RebuildsOnlyWhatAnEditTouchesAndRemovesWhatThePackDrops)
{
    ASSERT_EQ(run(), 0) << log_;
    EXPECT_NE(log_.find("5 of 5 outputs rebuilt"), std::string::npos) << log_;
    auto before = fs::last_write_time(out("dots/dot1.png"));

    ASSERT_EQ(run(), 0) << log_;
    EXPECT_NE(log_.find("0 of 5 outputs rebuilt"), std::string::npos) << log_;
    // An equal write time shows that the file was left alone, not written again with the same
    // content.
    EXPECT_EQ(fs::last_write_time(out("dots/dot1.png")), before);

    // Only size in big.jpg's record changes, from 10 to 6, and the sound's record is gone: four
    // outputs remain and one of them is rebuilt.
    writePack(
        "picture dots/dot{n}.png dot.svg 16x12 n=1..3 size=8\n"
        "picture dots/big.jpg dot.svg 40x40 size=6 color=#00ff00\n");  // one edit, one drop
    ASSERT_EQ(run(), 0) << log_;
    EXPECT_NE(log_.find("1 of 4 outputs rebuilt"), std::string::npos) << log_;
    EXPECT_FALSE(fs::exists(out("sound/beep.mp3")));

    fs::remove(out("dots/dot3.png"));  // a lost output is made again
    ASSERT_EQ(run(), 0) << log_;
    EXPECT_NE(log_.find("1 of 4 outputs rebuilt"), std::string::npos) << log_;
    EXPECT_TRUE(fs::exists(out("dots/dot3.png")));
}

TEST_F(Assetgen, FaultsFailTheRunAndNameTheirPlace)
{
    // The first pack fails because dot.svg uses size without a default. The fourth lists one
    // output twice with different settings, which is refused instead of letting the later record
    // win.
    const struct {
        const char* pack;
        const char* message;
    } cases[] = {
        {"picture a.png dot.svg 16x16\n", "a.png: dot.svg: unknown name 'size'"},
        {"picture a.png nothing.svg 16x16 size=2\n", "cannot read nothing.svg"},
        {"picture a.png dot.svg big size=2\n", "pack.txt:1: bad size 'big'"},
        {"picture a.png dot.svg 8x8 size=2\npicture a.png dot.svg 8x8 size=3\n", "a.png is listed twice"},
        {"picture {who}.png dot.svg 8x8 size=2\n", "unknown parameter 'who'"},
        {"drawing a.png dot.svg 8x8\n", "unknown record 'drawing'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pack);
        writePack(c.pack);
        EXPECT_NE(run(), 0);
        EXPECT_NE(log_.find(c.message), std::string::npos) << log_;
    }
}

}  // namespace

/*
 * Gives script text to InputScript::Parse and files to InputScript::Load, then checks the steps or
 * the message that comes back. A script holds one JSON object with one action per line. Blank
 * lines and # comments make no step but still count in the line numbers. A fault in a line is
 * reported as source, line and reason, while a fault of the file as a whole names no line. One
 * fault refuses the whole script.
 */
#include "engine/platform/InputScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace eng {
namespace {

using Action = InputScriptStep::Action;

TEST(InputScriptTest, ReadsEveryActionSkippingBlankAndCommentLines) {
    const std::string text = R"(# start a run
{"wait": 1.5}
{"key": "Left", "down": true}
{"key": "Back"}

{"pointer": "down", "x": 540, "y": 960, "id": 2}
{"tap": "PlayButton"}
{"press": "LeftControl", "timeout": 0.5}
{"release": "LeftControl"}
{"tilt": -0.3}
  # indented comment
{"waitFor": "LevelCompletedDialog", "timeout": 30}
{"waitFor": "Fader", "gone": true}
{"screenshot": "shot.png"}
{"app": "background"}
{"app": "foreground"}
{"quit": true}
)";
    const Result<InputScript> script = InputScript::Parse(text, "flow.jsonl");
    ASSERT_TRUE(script) << script.Message();
    const std::vector<InputScriptStep>& steps = script->Steps();
    // Stops the test on a wrong count, since the checks below index up to steps[13].
    ASSERT_EQ(steps.size(), 14u);

    EXPECT_EQ(steps[0].action, Action::Wait);
    EXPECT_DOUBLE_EQ(steps[0].seconds, 1.5);
    EXPECT_EQ(steps[0].line, 2);
    EXPECT_EQ(steps[1].key, Key::Left);
    EXPECT_TRUE(steps[1].down);
    // Writing "down" makes the key a lasting change. Without it, as in the next step, the key is
    // pressed and released.
    EXPECT_FALSE(steps[1].pressAndRelease);
    EXPECT_EQ(steps[2].key, Key::Back);
    EXPECT_TRUE(steps[2].pressAndRelease);
    EXPECT_EQ(steps[3].pointerKind, PointerEvent::Kind::Down);
    EXPECT_EQ(steps[3].position, (Vec2{540, 960}));
    EXPECT_EQ(steps[3].pointerId, 2);
    EXPECT_EQ(steps[3].line, 6);
    EXPECT_EQ(steps[4].name, "PlayButton");
    // The field seconds has two uses: the length of a wait, and the timeout of a step that looks
    // for an object. A tap and a waitFor have separate defaults.
    EXPECT_DOUBLE_EQ(steps[4].seconds, InputScriptStep::kDefaultCoverTimeout);
    EXPECT_EQ(steps[5].action, Action::Press);
    EXPECT_DOUBLE_EQ(steps[5].seconds, 0.5);
    EXPECT_EQ(steps[6].action, Action::Release);
    EXPECT_FLOAT_EQ(steps[7].tilt, -0.3f);
    EXPECT_EQ(steps[8].name, "LevelCompletedDialog");
    EXPECT_DOUBLE_EQ(steps[8].seconds, 30.0);
    EXPECT_FALSE(steps[8].gone);
    EXPECT_TRUE(steps[9].gone);
    EXPECT_DOUBLE_EQ(steps[9].seconds, InputScriptStep::kDefaultWaitForTimeout);
    // The field name also serves twice, holding an object's name or, for a screenshot, the file to
    // write.
    EXPECT_EQ(steps[10].name, "shot.png");
    EXPECT_TRUE(script->TakesScreenshots());
    EXPECT_EQ(steps[11].action, Action::App);
    EXPECT_TRUE(steps[11].background);
    EXPECT_FALSE(steps[12].background);
    EXPECT_EQ(steps[13].action, Action::Quit);
}

TEST(InputScriptTest, RefusesABrokenLineNamingItAndTheReason) {
    // Each message needs to be only the beginning of the real one, so a case can leave out details
    // such as what the JSON parser adds after "not JSON".
    const struct {
        std::string line;
        std::string message;
    } cases[] = {
        {R"({"wait": 1)", "flow.jsonl:2: not JSON"},
        {R"([1, 2])", "flow.jsonl:2: needs one JSON object"},
        {R"({"wiat": 1})", "flow.jsonl:2: unknown field 'wiat'"},
        {R"({})", "flow.jsonl:2: no action"},
        {R"({"wait": 1, "tap": "A"})", "flow.jsonl:2: one action per line, not both 'wait' and 'tap'"},
        {R"({"tap": "A", "gone": true})", "flow.jsonl:2: field 'gone' does not go with 'tap'"},
        {R"({"wait": -1})", "flow.jsonl:2: 'wait' needs a number from 0 to 3600, not -1"},
        {R"({"wait": "1"})", "flow.jsonl:2: 'wait' needs a number"},
        {R"({"key": "Escape"})", "flow.jsonl:2: 'key' needs one of Left, Right, A, D, Back, Space, Enter"},
        {R"({"key": "Left", "down": 1})", "flow.jsonl:2: 'down' needs true or false, not 1"},
        {R"({"pointer": "click", "x": 1, "y": 1})",
         "flow.jsonl:2: 'pointer' needs \"down\", \"move\" or \"up\""},
        {R"({"pointer": "down", "x": 1})", "flow.jsonl:2: 'pointer' needs 'x' and 'y'"},
        {R"({"pointer": "down", "x": 1, "y": 2700})",
         "flow.jsonl:2: 'y' needs a number from 0 to 2640"}, // past the tallest screen
        {R"({"pointer": "up", "x": 1, "y": 1, "id": 1.5})", "flow.jsonl:2: 'id' needs a whole number"},
        {R"({"tap": ""})", "flow.jsonl:2: 'tap' needs a non-empty name"},
        {R"({"tilt": 3})", "flow.jsonl:2: 'tilt' needs a number from -2 to 2"},
        {R"({"waitFor": "A", "timeout": -2})", "flow.jsonl:2: 'timeout' needs a number from 0"},
        {R"({"screenshot": "shot.jpg"})", "flow.jsonl:2: 'screenshot' needs a file name ending in .png"},
        {R"({"quit": false})", "flow.jsonl:2: 'quit' is written \"quit\": true"},
        {R"({"app": "sleep"})", "flow.jsonl:2: 'app' needs \"background\" or \"foreground\""},
        // Refused while parsing: printing a value this deep would run out of stack.
        {"{\"wait\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
         "flow.jsonl:2: not JSON (values are nested more than 64 levels deep)"},
    };
    for (const auto& c : cases) {
        // The broken line sits between two good ones, so the 2 in each message comes from counting
        // lines, and the good neighbours do not save the script.
        const Result<InputScript> script =
            InputScript::Parse("{\"wait\": 0}\n" + c.line + "\n{\"quit\": true}\n", "flow.jsonl");
        EXPECT_FALSE(script) << c.line;
        // A real message shorter than the expected one is left whole by substr and so still fails
        // the comparison.
        EXPECT_EQ(script.Message().substr(0, c.message.size()), c.message)
            << c.line << " gave: " << script.Message();
    }
}

TEST(InputScriptTest, RefusesAScriptThatIsNotTextWithTheFaultsByteOffset) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        const char* message;
    };
    // The s suffix keeps the bytes after an embedded NUL, where a plain literal would end at it.
    // Offsets count from 0 over the whole text: the wait object is 11 characters, so the NUL after
    // it is at 11. In the last case 11 characters, a line break and the five of "# caf" put the
    // bad byte at 17.
    const Case cases[] = {
        // Read as it stands, the first line would be a wait and the quit after the NUL never seen.
        {"{\"wait\": 1}\0{\"quit\": true}\n"s,
         "flow.jsonl: is not a text file: it holds a NUL byte at byte offset 11"},
        {"# a comment \0 is text too\n{\"wait\": 1}\n"s,
         "flow.jsonl: is not a text file: it holds a NUL byte at byte offset 12"},
        {"{\"wait\": 1}\n# caf\xE9\n",
         "flow.jsonl: is not a text file: it holds bytes that are not UTF-8 at byte offset 17"},
    };
    for (const Case& c : cases) {
        const Result<InputScript> script = InputScript::Parse(c.text, "flow.jsonl");
        EXPECT_FALSE(script);
        // Here the whole message has to match, not just its beginning.
        EXPECT_EQ(script.Message(), c.message);
    }
}

TEST(InputScriptTest, LoadsAFileAndNamesOneThatCannotBeRead) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("aeloria-script-" + std::to_string(::getpid()) + ".jsonl");
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // Load reads it.
    std::ofstream(path) << "{\"tap\": \"PlayButton\"}\n{\"tap\": 3}\n";
    EXPECT_EQ(InputScript::Load(path).Message(), path.string() + ":2: 'tap' needs a non-empty name, not 3");

    // Opening the file again empties it first, so the faulty second line is gone. The line now
    // ends in CR LF, which must not spoil the JSON.
    std::ofstream(path) << "{\"tap\": \"PlayButton\"}\r\n";
    const Result<InputScript> script = InputScript::Load(path);
    ASSERT_TRUE(script) << script.Message();
    EXPECT_EQ(script->Source(), path.string());
    EXPECT_FALSE(script->TakesScreenshots());
    std::filesystem::remove(path);

    EXPECT_EQ(InputScript::Load(path).Message(), path.string() + ": the file is missing");

    // A folder is not an empty script.
    EXPECT_EQ(InputScript::Load(path.parent_path()).Message(),
              path.parent_path().string() + ": is a folder, not a file");

    // The length is given because the constructor would otherwise stop at the NUL: 11 characters
    // of JSON and the NUL make 12. Binary mode writes them unchanged.
    std::ofstream(path, std::ios::binary) << std::string("{\"wait\": 1}\0", 12);
    EXPECT_EQ(InputScript::Load(path).Message(),
              path.string() + ": is not a text file: it holds a NUL byte at byte offset 11");
    std::filesystem::remove(path);
}

} // namespace
} // namespace eng

/*
 * Runs the command line's data check and data dump inside the test process and compares exit
 * status, output and error text. Documents are written to a temporary folder, and RunTolvek passes
 * their paths to cli::Run with string streams in place of the terminal. Status 0 means the
 * documents could be read, 1 that one could not, and 2 that the command was used wrongly. Good
 * results go to the output stream, while errors and warnings go to the error stream.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/CommandLine.h"
#include "support/TempDir.h"

namespace {

struct Result {
    int status;
    std::string out;
    std::string err;
};

Result RunTolvek(const std::vector<std::string>& aArguments) {
    // One place more than the arguments, because cli::Run expects the program's name first, as in
    // argv.
    std::vector<std::string> commandLine(aArguments.size() + 1);
    commandLine[0] = "tolvek";
    std::copy(aArguments.begin(), aArguments.end(), commandLine.begin() + 1);
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::Run(commandLine, out, err);
    return {status, out.str(), err.str()};
}

// A bad file must not stop the check: the good file after the bad and the missing one is still
// reported, and the status is 1 for the whole call.
TEST(DataCheckTest, ReportsEachFileAndFailsOnAnyError) {
    const test::TempDir dir;
    const std::string good =
        dir.Write("Globals.txt", "Speed 5\r\nMisc_Begin\r\nVolume 0.3\r\nMisc_End\r\n").string();
    const std::string bad = dir.Write("SharedData.txt", "A 1\r\nB 2\r\nPos [1, 2\r\nC 3\r\n").string();
    // Starts with a UTF-8 byte order mark, which the loader must skip. The literal is split
    // because the C and a of Cash are hex digits and would be read as part of the escape.
    const std::string alsoGood = dir.Write("Save.txt",
                                           "\xEF\xBB\xBF"
                                           "Cash 10")
                                     .string();
    const std::string missing = (dir.Path() / "Missing.txt").string();

    const Result all = RunTolvek({"data", "check", good, bad, missing, alsoGood});
    EXPECT_EQ(all.status, 1);
    EXPECT_EQ(all.out, good + ": ok\n" + alsoGood + ": ok\n");
    // The 3 is the line of the unclosed list. The message quotes the text from there to the end of
    // the document, line breaks included.
    EXPECT_EQ(all.err, bad + ":3: Did not read ] in the following \nPos [1, 2\r\nC 3\r\n\n" + missing +
                           ": cannot be read: No such file or directory\n");

    const Result fine = RunTolvek({"data", "check", good, alsoGood});
    EXPECT_EQ(fine.status, 0);
    EXPECT_EQ(fine.err, "");

    const std::string open = dir.Write("Open.txt", "Misc_Begin\r\nVolume 0.3\r\n").string();
    const Result warned = RunTolvek({"data", "check", open});
    // An open set is a warning, so the file still counts as ok and the status stays 0.
    EXPECT_EQ(warned.status, 0);
    EXPECT_EQ(warned.out, open + ": ok\n");
    EXPECT_EQ(warned.err, open +
                              ": warning: [TextLoader] The set Misc is not closed by Misc_End at the "
                              "end of the text; its entries are kept.\n");

    // A binary file's bytes quoted in a message reach the terminal as text, never as escape codes.
    const std::string binary =
        dir.Write("Binary.txt", std::string("A 1\r\nPos [1, \x1B[2J\x07\x00\x7F\r\n", 22)).string();
    // The text above is given with its length, 22, because it holds a zero byte at which a plain
    // literal would end.
    const Result shown = RunTolvek({"data", "check", binary});
    EXPECT_EQ(shown.status, 1);
    EXPECT_EQ(shown.err.find('\x1B'), std::string::npos) << shown.err;
    EXPECT_EQ(shown.err.find('\x07'), std::string::npos) << shown.err;
    // The escape byte is shown as four ordinary characters, a backslash and x1B.
    EXPECT_NE(shown.err.find("\\x1B"), std::string::npos) << shown.err;

    const Result directory = RunTolvek({"data", "check", dir.Path().string()});
    EXPECT_EQ(directory.status, 1);
    EXPECT_EQ(directory.err, dir.Path().string() + ": cannot be read: it is a directory\n");
}

TEST(DataDumpTest, PrintsTaggedValuesInDocumentOrder) {
    const test::TempDir dir;
    // Keys stand out of alphabetical order, Speed before Alpha and b before a, so a dump that
    // sorted them would fail. 1e7 has no point but is still a float, and Big Boss shows that a
    // string runs to the end of its line.
    const std::string file = dir.Write("Doc.txt",
                                       "Speed 5\r\nPos [1.0, 2]\r\nName x\r\nOn true\r\n"
                                       "Misc_Begin\r\nVolume 0.3\r\nRec [#b:[], #a:1e7]\r\nMisc_End\r\n"
                                       "Alpha Big Boss\r\n")
                                 .string();
    const Result result = RunTolvek({"data", "dump", file});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto expected = nlohmann::ordered_json::parse(R"({
        "Speed": {"INT": 5}, "Pos": {"LIST": [{"FLOAT": 1.0}, {"INT": 2}]}, "Name": {"STRING": "x"},
        "On": {"BOOL": true},
        "Misc": {"DICT": {"Volume": {"FLOAT": 0.3},
                          "Rec": {"DICT": {"b": {"LIST": []}, "a": {"FLOAT": 10000000.0}}}}},
        "Alpha": {"STRING": "Big Boss"}})");
    // Parsing throws on invalid JSON, so this also proves the output well formed. The layout is
    // lost in parsing and is therefore checked on the raw text below.
    const auto dumped = nlohmann::ordered_json::parse(result.out);
    EXPECT_EQ(dumped, expected) << result.out;  // ordered_json compares keys in order
    // Floats keep a point so that they read back as floats, and show their shortest digits.
    EXPECT_NE(result.out.find("{\"FLOAT\": 1.0}"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("{\"FLOAT\": 0.3}"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("{\"FLOAT\": 1.0e+07}"), std::string::npos) << result.out;
    // One line per top-level key and per record of a set.
    EXPECT_NE(result.out.find("\n  \"Speed\": {\"INT\": 5},\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("\n    \"Rec\": {\"DICT\": {\"b\": {\"LIST\": []}, \"a\": "), std::string::npos)
        << result.out;
}

TEST(DataDumpTest, EscapesStringsIntoValidJson) {
    const test::TempDir dir;
    // Holds quotes, a backslash, a control character and a byte that is not valid UTF-8. The
    // literal is split after that byte because b is a hex digit.
    const std::string file = dir.Write("Odd.txt",
                                       "Quote say \"hi\" \\ \x01 end\r\nBytes a\xFF"
                                       "b\r\n")
                                 .string();
    const Result result = RunTolvek({"data", "dump", file});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto dumped = nlohmann::ordered_json::parse(result.out);
    EXPECT_EQ(dumped["Quote"]["STRING"], "say \"hi\" \\ \x01 end");
    // The invalid byte comes back as the replacement character U+FFFD, three bytes in UTF-8, and
    // the text around it is kept.
    EXPECT_EQ(dumped["Bytes"]["STRING"],
              "a\xEF\xBF\xBD"
              "b");
}

TEST(DataDumpTest, FailsLikeCheckOnAMalformedDocument) {
    const test::TempDir dir;
    const std::string file = dir.Write("Bad.txt", "A 1\nKey\nNext 2\n").string();
    const Result dump = RunTolvek({"data", "dump", file});
    EXPECT_EQ(dump.status, 1);
    // The document is read to its end before anything is printed, so a failure leaves no half dump
    // behind.
    EXPECT_EQ(dump.out, "");
    // The first line with its line break takes 4 characters, so counting from 0 the Key line
    // starts at character 4.
    EXPECT_EQ(dump.err, file + ":2: Empty value for Key at character 4\n");
    EXPECT_EQ(RunTolvek({"data", "check", file}).err, dump.err);
}

TEST(DataCommandsTest, WrongUseShowsTheUsage) {
    // check needs at least one file, dump takes exactly one, and x is no data command.
    const std::vector<std::vector<std::string>> cases = {
        {"data", "check"}, {"data", "dump"}, {"data", "dump", "a", "b"}, {"data", "x", "a"}};
    for (const auto& arguments : cases) {
        const Result result = RunTolvek(arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find("tolvek data check FILE..."), std::string::npos);
    }
}

}  // namespace

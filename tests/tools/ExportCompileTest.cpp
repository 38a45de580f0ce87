// The plug-in export of a list of every kind compiles, as C and as C++,
// against declarations of the plug-in calls.
#include "tools/ExportMacro.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace velquin {
namespace {

namespace fs = std::filesystem;

// The enum holds just the command names that the test's lines resolve to. A line with a further
// name needs its enumerator here, or the exported call does not compile.
constexpr const char* kDeclarations = R"(#include <wchar.h>
typedef void* HWND;
typedef unsigned int UINT;
void Editor_ExecCommand(HWND hwnd, UINT command);
void Editor_InsertStringW(HWND hwnd, const wchar_t* text);
void Editor_FindW(HWND hwnd, UINT flags, const wchar_t* text);
void Editor_ReplaceW(HWND hwnd, UINT flags, const wchar_t* texts);
void Editor_Convert(HWND hwnd, UINT flags);
enum { EEID_FILE_NEW = 4096, EEID_QUICK_MACRO_RUN = 4217 };
)";

// A fresh scratch folder, removed with its content.
class ScratchFolder {
public:
    // When no folder can be made, the path stays empty. The test has to check for that before it
    // writes, and the destructor then removes nothing.
    ScratchFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "velquin-export-XXXXXX").string();
        // mkdtemp replaces the six X in place, so it needs a writable buffer and `pattern` holds
        // the real name afterwards.
        if (mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~ScratchFolder()
    {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        if (!m_path.empty())
            fs::remove_all(m_path, ignored);
    }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// Runs `command` through the shell; its exit status and what it printed.
int run(const std::string& command, std::string& output)
{
    output.clear();
    // The redirection joins the error stream to the output, so the compiler's messages end up in
    // `output`.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return -1;
    std::array<char, 512> buffer{};
    // fgets hands over at most 511 characters at a time; a longer line comes in several pieces
    // that are simply appended.
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr)
        output += buffer.data();
    // This is the wait status, not the bare exit code: on Linux an exit code of 1 shows as 256.
    // Callers compare it with 0 only.
    return pclose(pipe);
}

TEST(ExportCompile, PluginCodeOfEveryKindCompilesAsCAndCxx)
{
    const std::vector<std::string> lines = {
        "start",
        "cmdid EEID_FILE_NEW",
        "cmdid eeid_file_new",
        "cmdid Eeid_Quick_Macro_Run",
        "cmdid 4096",
        "cmdid $1000",
        "cmdid X1000",
        "cmdid 0x1201",
        "cmdid EEID_NOTHING",
        "cmdid ",
        "put \"a\"",
        "put \"\\r\"",
        "put \"\\\"\"",
        "put \"\\\\\"",
        "input \"abc\\tdef\"",
        "input \"日本語\\r\\n\"",
        "input \"\\x3042\\x30a2b\"",
        "input \"a\"b\"",
        "input \"\\q\"",
        "find \"abc\" 1 0 1 0 1 0",
        "find \"\\x\"",
        "rep \"a\" \"b\" 1 1 1",
        "rep \"a\" \"1\" 0 0 0",
        "repal \"\\t\" \"\\\\\" 1 0 1 0",
        "repal \"\" \"\" 0 0 0 0",
        "conv 1 1 1 1 1 1 2",
        "conv 0 0 0 0 0 0",
    };
    const std::string code = ExportMacro(lines, ExportTarget::Plugin);

    std::string gcc;
    ASSERT_EQ(run("command -v gcc", gcc), 0) << "gcc is not on PATH";
    // The shell ends the path with a line break, which would otherwise land inside the quotes of
    // the compile command.
    while (!gcc.empty() && (gcc.back() == '\n' || gcc.back() == '\r'))
        gcc.pop_back();

    ScratchFolder scratch;
    ASSERT_FALSE(scratch.path().empty());
    {
        // The inner block closes both streams, and so flushes them, before the compiler reads the
        // files.
        std::ofstream header(scratch.path() / "plugin.h", std::ios::binary);
        header << kDeclarations;
        std::ofstream source(scratch.path() / "macro.c", std::ios::binary);
        // The export is bare statements that use `hwnd`, so they are wrapped in a function with a
        // parameter of that name.
        source << "#include \"plugin.h\"\r\nvoid RunMacro(HWND hwnd)\r\n{\r\n" << code << "}\r\n";
    }
    const std::string file = (scratch.path() / "macro.c").string();
    // The -x option governs only the files named after it, so it has to come before the file name
    // in the command.
    for (const std::string language : {"-x c -std=c11", "-x c++ -std=c++17"}) {
        std::string output;
        // -Werror turns a warning, such as one for an unknown escape in a literal, into a failure.
        const int status = run("'" + gcc + "' -fsyntax-only -Wall -Werror " + language + " '" + file + "'", output);
        EXPECT_EQ(status, 0) << language << "\n" << output << "\n" << code;
    }
}

} // namespace
} // namespace velquin

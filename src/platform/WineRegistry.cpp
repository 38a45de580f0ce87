#include "platform/WineRegistry.h"

#include "i18n/Messages.h"
#include "platform/SafeFile.h"
#include "text/Ascii.h"
#include "text/TextUnits.h"
#include "text/UnitBytes.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace velquin {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kRegHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kRoot = "HKEY_CURRENT_USER\\";
constexpr auto kTimeLimit = std::chrono::seconds(60);
constexpr std::size_t kMaxOutput = 4096;

bool Executable(const fs::path& path)
{
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

std::optional<fs::path> OnPath(const char* name)
{
    const char* env = std::getenv("PATH");
    std::string_view dirs = env && *env ? env : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const auto colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        if (!dir.empty() && dir.front() == '/') {
            const fs::path full = fs::path(std::string(dir)) / name;
            if (Executable(full))
                return full;
        }
        if (colon == std::string_view::npos)
            return std::nullopt;
        dirs.remove_prefix(colon + 1);
    }
}

std::string Trimmed(std::string_view key)
{
    while (key.ends_with('\\'))
        key.remove_suffix(1);
    return std::string(key);
}

std::string WindowsPath(const fs::path& path)
{
    std::string text = "Z:" + path.string();
    for (char& c : text)
        if (c == '/')
            c = '\\';
    return text;
}

// A private folder for the .reg files of one call, removed with everything
// in it.
class ScratchFolder {
public:
    ScratchFolder()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = (fs::path(tmp && *tmp == '/' ? tmp : "/tmp") / "velquin-reg-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
        else
            m_error = std::strerror(errno);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder()
    {
        std::error_code error;
        if (!m_path.empty())
            fs::remove_all(m_path, error);
    }
    const fs::path& path() const { return m_path; }
    const std::string& error() const { return m_error; }

private:
    fs::path m_path;
    std::string m_error;
};

std::string FirstLine(const std::string& text)
{
    std::string line;
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            if (!line.empty())
                break;
            continue;
        }
        line.push_back(c);
    }
    return line;
}

} // namespace

std::optional<fs::path> FindWineProgram()
{
    if (const char* named = std::getenv("VELQUIN_WINE")) {
        if (Executable(named))
            return fs::path(named);
        return std::nullopt;
    }
    for (const char* name : {"wine", "wine64"})
        if (auto found = OnPath(name))
            return found;
    if (Executable("/usr/lib/wine/wine64"))
        return fs::path("/usr/lib/wine/wine64");
    return std::nullopt;
}

std::string RegFileValueLine(std::string_view name, const RegValue& value)
{
    std::string line;
    if (name.empty()) {
        line = "@=";
    } else {
        line = "\"";
        for (char c : name) {
            if (c == '\\' || c == '"')
                line.push_back('\\');
            line.push_back(c);
        }
        line += "\"=";
    }
    if (value.type == REG_DWORD && value.data.size() == 4) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "dword:%08x",
                      static_cast<unsigned>(value.data[0] | (value.data[1] << 8) | (value.data[2] << 16)
                                            | (static_cast<unsigned>(value.data[3]) << 24)));
        return line + digits;
    }
    if (value.type == REG_BINARY) {
        line += "hex:";
    } else {
        char type[24];
        std::snprintf(type, sizeof type, "hex(%x):", static_cast<unsigned>(value.type));
        line += type;
    }
    std::size_t width = line.size();
    for (std::size_t i = 0; i < value.data.size(); ++i) {
        char byte[2];
        line.append(byte, WriteHex(byte, value.data[i], 2, true));
        width += 2;
        if (i + 1 < value.data.size()) {
            line.push_back(',');
            ++width;
            if (width > 76) {
                line += "\\\r\n  ";
                width = 2;
            }
        }
    }
    return line;
}

std::string RegFileBytes(const std::vector<std::string>& lines)
{
    std::string text(kRegHeader);
    text += "\r\n\r\n";
    for (const std::string& line : lines)
        text += line + "\r\n";
    text += "\r\n";
    std::string bytes;
    AppendUnitBytes(bytes, std::u16string_view(u"\xFEFF"));
    AppendUnitBytes(bytes, Utf8ToUnits(text));
    return bytes;
}

std::optional<RegistryDocument> ParseRegExport(std::string_view bytes)
{
    const auto units = UnitsFromBytes<std::u16string>(bytes);
    if (units.empty() || units.front() != u'\xFEFF')
        return std::nullopt;
    const std::string text = UnitsToUtf8(std::u16string_view(units).substr(1));

    std::string converted(kRegistryHeader);
    converted += '\n';
    bool first = true;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        pos = end + 1;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (first) {
            if (line != kRegHeader)
                return std::nullopt;
            first = false;
            continue;
        }
        if (line.starts_with('[')) {
            // "[HKEY_CURRENT_USER\A\B]" holds the key name as it is; our
            // format escapes it.
            const std::size_t close = line.rfind(']');
            if (close == std::string_view::npos)
                return std::nullopt;
            std::string_view key = line.substr(1, close - 1);
            if (key.size() >= kRoot.size() && EqualsAsciiNoCase(key.substr(0, kRoot.size()), kRoot))
                key.remove_prefix(kRoot.size());
            else
                return std::nullopt;
            converted += "[" + EscapeRegText(Utf8ToUnits(key), "]") + "]\n";
            continue;
        }
        converted.append(line);
        converted += '\n';
    }
    if (first)
        return std::nullopt;
    try {
        return RegistryDocument::parse(converted);
    } catch (const RegistryParseError&) {
        return std::nullopt;
    }
}

WineRegistry::WineRegistry(fs::path prefix, fs::path file)
    : m_prefix(std::move(prefix))
    , m_file(std::move(file))
{
}

void WineRegistry::fail(const std::string& problem) const
{
    throw RegistryError(m_file, Say(Message::WineServerBusy, m_prefix.string(), problem));
}

WineRegistry::Run WineRegistry::run(const std::vector<std::string>& args) const
{
    const std::optional<fs::path> wine = FindWineProgram();
    if (!wine) {
        const char* named = std::getenv("VELQUIN_WINE");
        fail(named ? Say(Message::WineNamedNotRunnable, named) : Say(Message::WineNotFound));
    }

    std::vector<std::string> env;
    for (char** var = environ; *var; ++var) {
        const std::string_view entry(*var);
        if (!entry.starts_with("WINEPREFIX=") && !entry.starts_with("WINEDEBUG="))
            env.emplace_back(entry);
    }
    env.push_back("WINEPREFIX=" + m_prefix.string());
    env.push_back("WINEDEBUG=-all");

    std::vector<std::string> argv{wine->string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argp;
    for (std::string& arg : argv)
        argp.push_back(arg.data());
    argp.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& var : env)
        envp.push_back(var.data());
    envp.push_back(nullptr);

    const std::string shown = args.front() + " " + args.at(1);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        fail(Say(Message::WineCannotRun, shown, std::strerror(errno)));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        fail(Say(Message::WineCannotRun, shown, std::strerror(spawned)));
    }

    // Wine's helpers may keep the output open after the program ends, so
    // the end of the program ends the wait.
    Run result;
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    const auto drain = [&] {
        char buffer[1024];
        ssize_t got;
        while ((got = ::read(fds[0], buffer, sizeof buffer)) > 0)
            if (result.output.size() < kMaxOutput)
                result.output.append(buffer, static_cast<std::size_t>(got));
    };
    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    int status = 0;
    bool killed = false;
    for (;;) {
        pollfd fd{fds[0], POLLIN, 0};
        ::poll(&fd, 1, 20);
        drain();
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            break;
        if (!killed && std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            killed = true;
        }
    }
    drain();
    ::close(fds[0]);
    if (killed)
        fail(Say(Message::WineTimedOut, shown, kTimeLimit.count()));
    if (!WIFEXITED(status))
        fail(Say(Message::WineCrashed, shown));
    result.status = WEXITSTATUS(status);
    return result;
}

std::optional<RegistryDocument> WineRegistry::exportKey(std::string_view key) const
{
    ScratchFolder scratch;
    if (scratch.path().empty())
        fail(Say(Message::WineNoScratchFolder, scratch.error()));
    const fs::path file = scratch.path() / "export.reg";
    const std::string wineKey = "HKCU\\" + Trimmed(key);
    const Run exported = run({"reg", "export", wineKey, WindowsPath(file), "/y"});
    if (exported.status != 0) {
        // A missing key and a Wine that does not work both end with an
        // error: a key every prefix has tells them apart.
        const Run probe = run({"reg", "query", "HKCU\\Software"});
        if (probe.status == 0)
            return std::nullopt;
        fail(Say(Message::WineRegFailed, "export", exported.status, FirstLine(exported.output)));
    }
    std::error_code error;
    const std::optional<std::string> bytes = ReadWholeFile(file, &error);
    if (!bytes)
        fail(Say(Message::WineExportUnreadable, error.message()));
    std::optional<RegistryDocument> doc = ParseRegExport(*bytes);
    if (!doc)
        fail(Say(Message::WineExportUnparsable));
    return doc;
}

void WineRegistry::import(const std::vector<std::string>& lines) const
{
    ScratchFolder scratch;
    if (scratch.path().empty())
        fail(Say(Message::WineNoScratchFolder, scratch.error()));
    const fs::path file = scratch.path() / "import.reg";
    try {
        ReplaceFileContents(file, RegFileBytes(lines));
    } catch (const std::exception& error) {
        fail(Say(Message::WineNoScratchFile, error.what()));
    }
    const Run imported = run({"reg", "import", WindowsPath(file)});
    if (imported.status != 0)
        fail(Say(Message::WineRegFailed, "import", imported.status, FirstLine(imported.output)));
}

bool WineRegistry::keyExists(std::string_view key) const
{
    return exportKey(key).has_value();
}

std::optional<RegValue> WineRegistry::value(std::string_view key, std::string_view name) const
{
    const std::optional<RegistryDocument> doc = exportKey(key);
    if (!doc)
        return std::nullopt;
    return doc->value(key, name);
}

void WineRegistry::createKey(std::string_view key)
{
    import({"[" + std::string(kRoot) + Trimmed(key) + "]"});
}

void WineRegistry::setValue(std::string_view key, std::string_view name, const RegValue& value)
{
    import({"[" + std::string(kRoot) + Trimmed(key) + "]", RegFileValueLine(name, value)});
}

bool WineRegistry::removeValue(std::string_view key, std::string_view name)
{
    if (!value(key, name))
        return false;
    std::string line = RegFileValueLine(name, RegValue{REG_BINARY, {}});
    line.resize(line.find('=') + 1);
    import({"[" + std::string(kRoot) + Trimmed(key) + "]", line + "-"});
    return true;
}

void WineRegistry::removeKey(std::string_view key)
{
    import({"[-" + std::string(kRoot) + Trimmed(key) + "]"});
}

} // namespace velquin

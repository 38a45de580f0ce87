/*
 * Each read or change of a key becomes a run of Wine's own reg program, with the data passed in a
 * .reg file inside a scratch folder that lives for one call. Reads go through exportKey(), which
 * has Wine write the file and ParseRegExport() turn it into a RegistryDocument. Changes build .reg
 * lines, which runImport() writes out and Wine loads. Both meet in run(), which builds the
 * environment, starts the child, collects its output and enforces the time limit. Problems leave
 * as a RegistryError thrown by fail(), while a missing key or value is an ordinary result. The
 * test time limit is the one piece of changeable state shared between calls.
 */
#include "platform/WineRegistry.h"

#include "i18n/Messages.h"
#include "platform/SafeFile.h"
#include "text/Ascii.h"
#include "text/TextUnits.h"
#include "text/UnitBytes.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/pidfd.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. run() copies the entries from here to build the
// child's environment.
extern char** environ;

namespace velquin {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kRegHeader = "Windows Registry Editor Version 5.00";
// Ends with a backslash so that a key path can follow directly. It is the long form used inside
// .reg files, while reg's command line gets the short HKCU form.
constexpr std::string_view kRoot = "HKEY_CURRENT_USER\\";
constexpr auto kTimeLimit = std::chrono::seconds(60);
// The size is checked before a block is appended, not after, so the kept text can pass this by
// almost one read: 4095 bytes plus a block of 1024 gives 5119.
constexpr std::size_t kMaxOutput = 4096;
// Zero means that no test limit is set. It is atomic so that a test may change it while another
// thread is in run().
std::atomic<std::chrono::seconds::rep> g_testTimeLimit{0};

std::chrono::seconds TimeLimit()
{
    const std::chrono::seconds::rep test = g_testTimeLimit.load();
    return test > 0 ? std::chrono::seconds(test) : kTimeLimit;
}

bool Executable(const fs::path& path)
{
    std::error_code error;
    // A folder usually has its execute bit set too, so access() alone would accept one.
    // is_regular_file() follows symbolic links, so a link to a program counts.
    return !path.empty() && fs::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

std::optional<fs::path> OnPath(const char* name)
{
    const char* env = std::getenv("PATH");
    std::string_view dirs = env && *env ? env : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const auto colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        // Empty and relative entries are skipped, since what they name depends on the current
        // folder. With "/a::bin:/b" only /a and /b are searched.
        if (!dir.empty() && dir.front() == '/') {
            const fs::path full = fs::path(std::string(dir)) / name;
            if (Executable(full))
                return full;
        }
        if (colon == std::string_view::npos)
            return std::nullopt;
        // Steps past the colon as well. The last entry has no colon after it, so the return above
        // ends the loop.
        dirs.remove_prefix(colon + 1);
    }
}

std::string Trimmed(std::string_view key)
{
    // Removes every trailing backslash, so "Software\A\" and "Software\A" give the same key line
    // and the same argument.
    while (key.ends_with('\\'))
        key.remove_suffix(1);
    return std::string(key);
}

std::string WindowsPath(const fs::path& path)
{
    // Wine maps drive Z: to the root folder by default, so "/tmp/x/export.reg" becomes
    // "Z:\tmp\x\export.reg".
    std::string text = "Z:" + path.string();
    for (char& c : text)
        if (c == '/')
            c = '\\';
    return text;
}

constexpr std::string_view kScratchPrefix = "velquin-reg-";

fs::path ScratchBase()
{
    const char* tmp = std::getenv("TMPDIR");
    // A relative TMPDIR is ignored, because the path must be absolute to make sense behind "Z:".
    return fs::path(tmp && *tmp == '/' ? tmp : "/tmp");
}

bool ProcessAlive(long pid)
{
    // kill() takes zero and negative numbers as process groups, so they must not reach it. The
    // cast back and forth refuses a number that does not fit pid_t.
    if (pid <= 0 || pid != static_cast<pid_t>(pid))
        return false;
    // Signal 0 delivers nothing and only tests that the process exists. EPERM means that it exists
    // but belongs to someone else, so it counts as alive.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// A private folder for the .reg files of one call, removed with everything
// in it. Its name holds the process id, and the call holds an flock on the
// folder from its creation to its removal, so that a later run can tell the
// folder of a killed run from a live one (RemoveStaleWineScratchFolders).
class ScratchFolder {
public:
    ScratchFolder()
    {
        RemoveStaleWineScratchFolders();
        // mkdtemp() replaces the six X in this string in place, so it has to be a modifiable copy.
        // The folder it makes is open to this user only.
        std::string pattern = (ScratchBase() / (std::string(kScratchPrefix) + std::to_string(::getpid()) + "-XXXXXX"))
                                  .string();
        if (!::mkdtemp(pattern.data())) {
            m_error = std::strerror(errno);
            return;
        }
        m_path = pattern;
        // O_CLOEXEC matters for the lock: an flock lasts as long as any copy of its descriptor is
        // open, and Wine's helpers may live on after the call.
        m_fd = ::open(m_path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (m_fd >= 0)
            ::flock(m_fd, LOCK_EX | LOCK_NB);
    }
    // A copy would remove the same folder and close the same descriptor a second time.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder()
    {
        std::error_code error;
        // The folder goes before the descriptor is closed, so the lock covers it until it is gone.
        if (!m_path.empty())
            fs::remove_all(m_path, error);
        if (m_fd >= 0)
            ::close(m_fd);
    }
    const fs::path& path() const { return m_path; }
    const std::string& error() const { return m_error; }

private:
    // Empty when the folder could not be made, and m_error then holds the reason. Callers must
    // test this before they build a file name from it.
    fs::path m_path;
    std::string m_error;
    int m_fd = -1;
};

std::string FirstLine(const std::string& text)
{
    std::string line;
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            if (!line.empty())
                break;
            // Line breaks before the first text are skipped, so "\r\nfailed\r\nmore" gives
            // "failed". Text without any content gives an empty string.
            continue;
        }
        line.push_back(c);
    }
    return line;
}

// Starts `argv` with `envp`, standard input from /dev/null and both outputs
// into `output`, as a child that must not outlive this process: an orphaned
// "reg import" would change the registry after the caller was told it
// failed. The child gets SIGKILL when the thread that started it ends (that
// thread waits for it). Returns the child, or -1 with `error` set; `error` is
// also set when the child started but its exec failed.
pid_t SpawnTiedToUs(char* const argv[], char* const envp[], int output, int& error)
{
    // Tells the parent why the exec failed; closed by a successful one.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        error = errno;
        return -1;
    }
    const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    // Taken before the fork so that the child has a number to compare its parent with.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls from here to the exec.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have died before prctl() took effect, and then no signal would ever come.
        // A changed parent id reveals that case.
        if (::getppid() != parent)
            ::_exit(127);
        // Blocked and ignored signals survive an exec, so Wine would inherit this thread's mask
        // and this process's ignored SIGPIPE and SIGXFSZ unless they were reset here.
        sigset_t none;
        ::sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        struct sigaction standard { };
        standard.sa_handler = SIG_DFL;
        ::sigaction(SIGPIPE, &standard, nullptr);
        ::sigaction(SIGXFSZ, &standard, nullptr);
        // dup2() makes copies without the close-on-exec flag, so these three stay open in Wine
        // while the originals close.
        if (devNull >= 0)
            ::dup2(devNull, STDIN_FILENO);
        ::dup2(output, STDOUT_FILENO);
        ::dup2(output, STDERR_FILENO);
        ::execve(argv[0], argv, envp);
        const int code = errno;
        if (::write(report[1], &code, sizeof code) < 0) {
            // nothing more to tell
        }
        ::_exit(127);
    }
    // errno is saved before the close() calls below can overwrite it.
    error = pid < 0 ? errno : 0;
    if (devNull >= 0)
        ::close(devNull);
    ::close(report[1]);
    if (pid > 0) {
        int code = 0;
        ssize_t got;
        // Waits until the exec has either succeeded or failed. Success closes the child's end and
        // read() returns 0, so `error` stays 0; failure delivers the errno. The parent's own write
        // end must be closed before this, or the read would never end.
        while ((got = ::read(report[0], &code, sizeof code)) < 0 && errno == EINTR) { }
        if (got == sizeof code)
            error = code;
    }
    ::close(report[0]);
    // A child whose exec failed is returned like any other, so the caller still has to wait for
    // it.
    return pid;
}

} // namespace

void RemoveStaleWineScratchFolders()
{
    const uid_t uid = ::getuid();
    std::error_code error;
    for (fs::directory_iterator it(ScratchBase(), error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(kScratchPrefix))
            continue;
        // velquin-reg-<pid>-XXXXXX; an older run named it velquin-reg-XXXXXX
        // and held no lock, so such a folder goes only once it is an hour
        // old, long past any call's time limit.
        const std::string_view rest = std::string_view(name).substr(kScratchPrefix.size());
        const std::size_t dash = rest.find('-');
        // For "4242-Ab12Cd" the dash is at 4 and the part before it is all digits, so it holds a
        // process id. "Ab12Cd" has no dash and is treated as the older form.
        const bool withPid = dash != std::string_view::npos && dash > 0
            && rest.substr(0, dash).find_first_not_of("0123456789") == std::string_view::npos;
        struct stat info { };
        // lstat() does not follow a symbolic link, so a link with a matching name is passed over,
        // as is another user's folder.
        if (::lstat(it->path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != uid)
            continue;
        if (withPid) {
            const long pid = std::strtol(rest.data(), nullptr, 10);
            // This process's own id is skipped as well, because another thread may be in the
            // middle of a call. strtol() stops at the dash.
            if (pid == ::getpid() || ProcessAlive(pid))
                continue;
        } else if (rest.size() != 6 || info.st_mtime > std::time(nullptr) - 3600) {
            continue;
        }
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Held by a live call, even one in another pid namespace.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            std::error_code removeError;
            fs::remove_all(it->path(), removeError);
        }
        ::close(fd);
    }
}

void SetWineTimeLimitForTesting(std::chrono::seconds limit)
{
    // Zero and negative values both make TimeLimit() return the standard limit.
    g_testTimeLimit.store(limit.count());
}

std::optional<fs::path> FindWineProgram()
{
    if (const char* named = std::getenv("VELQUIN_WINE")) {
        if (Executable(named))
            return fs::path(named);
        // A named program that cannot run ends the search. Falling back to PATH would run a Wine
        // other than the chosen one.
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
    // An empty name stands for the key's default value, which .reg files write as an unquoted @.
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
    // The bytes are stored lowest first, so 01 02 00 00 gives "dword:00000201". A REG_DWORD of
    // another length cannot be written this way and falls through to "hex(4):", which keeps its
    // bytes as they are.
    if (value.type == REG_DWORD && value.data.size() == 4) {
        char digits[16];
        // The top byte is made unsigned before its shift, since 0x80 or more moved up by 24 would
        // reach the sign bit of an int.
        std::snprintf(digits, sizeof digits, "dword:%08x",
                      static_cast<unsigned>(value.data[0] | (value.data[1] << 8) | (value.data[2] << 16)
                                            | (static_cast<unsigned>(value.data[3]) << 24)));
        return line + digits;
    }
    if (value.type == REG_BINARY) {
        line += "hex:";
    } else {
        char type[24];
        // The type number is written in hexadecimal. Strings take this path too: REG_SZ becomes
        // "hex(1):" and REG_EXPAND_SZ "hex(2):", so their text needs no quoting or escaping.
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
            // A line is broken only after a comma, so the value never ends in a continuation.
            // `"A"=hex:` is 8 wide and each byte adds 3, so the first break follows byte 23 (8 +
            // 69 = 77); continuation lines start at 2 and hold 25 bytes (2 + 75 = 77).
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
    // The byte order mark comes first; ParseRegExport() demands the same mark of the files Wine
    // writes.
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

    // The Windows header is swapped for the header of our own format, so that
    // RegistryDocument::parse() can read the rest.
    std::string converted(kRegistryHeader);
    converted += '\n';
    bool first = true;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        // The last line may lack a line break and is still read.
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        pos = end + 1;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (first) {
            // The first line must match exactly. An export in another format is refused here
            // rather than half read.
            if (line != kRegHeader)
                return std::nullopt;
            first = false;
            continue;
        }
        if (line.starts_with('[')) {
            // "[HKEY_CURRENT_USER\A\B]" holds the key name as it is; our
            // format escapes it.
            const std::size_t close = line.rfind(']');
            // The bracket is searched from the end because a key name may itself contain one:
            // "[HKEY_CURRENT_USER\A]B]" yields the key A]B.
            if (close == std::string_view::npos)
                return std::nullopt;
            std::string_view key = line.substr(1, close - 1);
            // The root is matched without regard to case and then dropped, since our format holds
            // keys relative to it. One key under another root refuses the whole export.
            if (key.size() >= kRoot.size() && EqualsAsciiNoCase(key.substr(0, kRoot.size()), kRoot))
                key.remove_prefix(kRoot.size());
            else
                return std::nullopt;
            converted += "[" + EscapeRegText(Utf8ToUnits(key), "]") + "]\n";
            continue;
        }
        // Value lines, their continuations and blank lines pass through unchanged, apart from the
        // line ending.
        converted.append(line);
        converted += '\n';
    }
    // Still set when nothing followed the byte order mark, so there was no header at all.
    if (first)
        return std::nullopt;
    try {
        return RegistryDocument::parse(converted);
    } catch (const RegistryParseError&) {
        return std::nullopt;
    }
}

WineRegistry::WineRegistry(fs::path prefix, fs::path file, fs::path tempDir)
    : m_prefix(std::move(prefix))
    , m_file(std::move(file))
    , m_tempDir(std::move(tempDir))
{
}

void WineRegistry::fail(const std::string& problem) const
{
    // This always throws, so callers carry on after a check without a return of their own.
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
        // The variables set below are left out of the copy, because a name that appears twice may
        // be read from its first entry. The caller's TMPDIR stays when there is no m_tempDir to
        // replace it.
        if (!entry.starts_with("WINEPREFIX=") && !entry.starts_with("WINEDEBUG=")
            && !(entry.starts_with("TMPDIR=") && !m_tempDir.empty()))
            env.emplace_back(entry);
    }
    env.push_back("WINEPREFIX=" + m_prefix.string());
    // Silences Wine's debug messages. They would land in the same output as reg's own text, whose
    // first line is shown in errors.
    env.push_back("WINEDEBUG=-all");
    if (!m_tempDir.empty())
        env.push_back("TMPDIR=" + m_tempDir.string());

    std::vector<std::string> argv{wine->string()};
    argv.insert(argv.end(), args.begin(), args.end());
    // These pointers borrow from `argv`, so they are taken only once it has stopped growing. Both
    // arrays are complete before the fork, since the child may not allocate memory.
    std::vector<char*> argp;
    for (std::string& arg : argv)
        argp.push_back(arg.data());
    argp.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& var : env)
        envp.push_back(var.data());
    envp.push_back(nullptr);

    // Messages name only the first two arguments, such as "reg export". at() throws when there are
    // fewer, so each caller must pass at least two.
    const std::string shown = args.front() + " " + args.at(1);
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        fail(Say(Message::WineCannotRun, shown, std::strerror(errno)));
    int execError = 0;
    const pid_t pid = SpawnTiedToUs(argp.data(), envp.data(), out[1], execError);
    ::close(out[1]);
    if (pid < 0) {
        ::close(out[0]);
        fail(Say(Message::WineCannotRun, shown, std::strerror(execError)));
    }

    // Wine's helpers may keep the output open after the program ends, so the
    // end of the program ends the wait (seen at once through a pidfd).
    Run result;
    ::fcntl(out[0], F_SETFL, O_NONBLOCK);
    // Once the output has ended, poll() gets -1 and ignores that entry. A closed pipe would
    // otherwise wake it at once on every turn.
    bool outputOpen = true;
    const auto drain = [&] {
        char buffer[1024];
        ssize_t n;
        // The pipe does not block, so this ends when it is empty for now. Output past the limit is
        // still read and dropped, since a full pipe would stall the child.
        while ((n = ::read(out[0], buffer, sizeof buffer)) > 0)
            if (result.output.size() < kMaxOutput)
                result.output.append(buffer, static_cast<std::size_t>(n));
        if (n == 0)
            outputOpen = false;
    };
    const int processFd = ::pidfd_open(pid, 0);
    const std::chrono::seconds limit = TimeLimit();
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    bool killed = false;
    for (;;) {
        // poll() also ignores a negative processFd. Without a pidfd nothing signals the end of the
        // program, so the wait shrinks from 1000 ms to 5 ms and waitpid() is asked more often.
        pollfd fds[2] = {{outputOpen ? out[0] : -1, POLLIN, 0}, {processFd, POLLIN, 0}};
        ::poll(fds, 2, processFd >= 0 ? 1000 : 5);
        drain();
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            break;
        // After the kill the loop goes on until waitpid() has collected the child, so none is left
        // behind as a zombie. `killed` keeps the signal from being sent twice.
        if (!killed && std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            killed = true;
        }
    }
    // Picks up what the program wrote between the last read and its end.
    drain();
    ::close(out[0]);
    if (processFd >= 0)
        ::close(processFd);
    // The order of these checks decides the message. A failed exec also looks like exit status
    // 127, and a child killed for time also looks like a crash, so the more exact causes come
    // first.
    if (execError != 0)
        fail(Say(Message::WineCannotRun, shown, std::strerror(execError)));
    if (killed)
        fail(Say(Message::WineTimedOut, shown, limit.count()));
    if (!WIFEXITED(status))
        fail(Say(Message::WineCrashed, shown));
    result.status = WEXITSTATUS(status);
    return result;
}

std::optional<RegistryDocument> WineRegistry::exportKey(std::string_view key, MissingKey missing) const
{
    ScratchFolder scratch;
    if (scratch.path().empty())
        fail(Say(Message::WineNoScratchFolder, scratch.error()));
    const fs::path file = scratch.path() / "export.reg";
    const std::string wineKey = "HKCU\\" + Trimmed(key);
    const Run exported = run({"reg", "export", wineKey, WindowsPath(file), "/y"});
    if (exported.status != 0) {
        // A missing key and a Wine that does not work both end with an
        // error. Creating the key, or asking for a key every prefix has,
        // tells them apart.
        if (missing == MissingKey::Create ? tryImport({KeyLine(key)})
                                          : run({"reg", "query", "HKCU\\Software"}).status == 0)
            return std::nullopt;
        // Reached only when the second command failed too. The message reports the status and
        // output of the export, not of the check after it.
        fail(Say(Message::WineRegFailed, "export", exported.status, FirstLine(exported.output)));
    }
    std::error_code error;
    // The file must be read while `scratch` exists, as its destructor removes it.
    const std::optional<std::string> bytes = ReadWholeFile(file, &error);
    if (!bytes)
        fail(Say(Message::WineExportUnreadable, error.message()));
    std::optional<RegistryDocument> doc = ParseRegExport(*bytes);
    if (!doc)
        fail(Say(Message::WineExportUnparsable));
    return doc;
}

std::string WineRegistry::KeyLine(std::string_view key)
{
    // "Software\A\" becomes "[HKEY_CURRENT_USER\Software\A]". In an import this line alone creates
    // the key, and value lines after it apply to that key.
    return "[" + std::string(kRoot) + Trimmed(key) + "]";
}

bool WineRegistry::tryImport(const std::vector<std::string>& lines) const
{
    // A failing reg gives false here, where import() throws. A Wine that cannot start, crashes or
    // runs out of time still throws from run().
    return runImport(lines).status == 0;
}

WineRegistry::Run WineRegistry::runImport(const std::vector<std::string>& lines) const
{
    ScratchFolder scratch;
    if (scratch.path().empty())
        fail(Say(Message::WineNoScratchFolder, scratch.error()));
    const fs::path file = scratch.path() / "import.reg";
    // A new file in the private folder, read once by Wine and removed with
    // the folder: nothing to replace and nothing worth a flush to disk.
    std::string bytes;
    // Running out of memory while the text is converted becomes a RegistryError, like the other
    // failures to prepare the file.
    try {
        bytes = RegFileBytes(lines);
    } catch (const std::bad_alloc&) {
        fail(Say(Message::WineNoScratchFile, Say(Message::OutOfMemory)));
    }
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    int code = fd < 0 ? errno : 0;
    // write() may take only part of the data, so the loop goes on from where it stopped and
    // repeats after a signal. A result of 0 counts as a full disk, or the loop could turn forever.
    for (std::size_t written = 0; code == 0 && written < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n > 0)
            written += static_cast<std::size_t>(n);
        else if (n == 0)
            code = ENOSPC;
        else if (errno != EINTR)
            code = errno;
    }
    // close() can report a write error that came late. It is kept only when no earlier error
    // explains the failure.
    if (fd >= 0 && ::close(fd) != 0 && code == 0)
        code = errno;
    if (code != 0)
        fail(Say(Message::WineNoScratchFile, file.string() + ": " + std::strerror(code)));
    return run({"reg", "import", WindowsPath(file)});
}

void WineRegistry::import(const std::vector<std::string>& lines) const
{
    const Run imported = runImport(lines);
    if (imported.status != 0)
        fail(Say(Message::WineRegFailed, "import", imported.status, FirstLine(imported.output)));
}

bool WineRegistry::keyExists(std::string_view key) const
{
    // "reg query" lists the key's own values and subkeys only, far less
    // than an export of everything below it.
    if (run({"reg", "query", "HKCU\\" + Trimmed(key)}).status == 0)
        return true;
    // The first query failed, which alone does not prove the key missing. Only when this one works
    // is the answer false; otherwise the call throws.
    const Run probe = run({"reg", "query", "HKCU\\Software"});
    if (probe.status != 0)
        fail(Say(Message::WineRegFailed, "query", probe.status, FirstLine(probe.output)));
    return false;
}

std::optional<RegValue> WineRegistry::value(std::string_view key, std::string_view name) const
{
    // The export covers the key and everything below it, so a read costs more on a key with a
    // large subtree. An absent key and an absent value both come back as nullopt.
    const std::optional<RegistryDocument> doc = exportKey(key);
    if (!doc)
        return std::nullopt;
    return doc->value(key, name);
}

std::optional<RegValue> WineRegistry::valueCreatingKey(std::string_view key, std::string_view name)
{
    const std::optional<RegistryDocument> doc = exportKey(key, MissingKey::Create);
    // The key has just been created here and holds no values yet, so there is nothing to look up.
    if (!doc)
        return std::nullopt;
    return doc->value(key, name);
}

void WineRegistry::createKey(std::string_view key)
{
    import({KeyLine(key)});
}

void WineRegistry::setValue(std::string_view key, std::string_view name, const RegValue& value)
{
    // One "reg import": it makes the key when missing and changes only this
    // value, so the key's other values stay as they are.
    import({KeyLine(key), RegFileValueLine(name, value)});
}

bool WineRegistry::removeValue(std::string_view key, std::string_view name)
{
    // An absent value or key ends here without an import, so removing a value does not create its
    // key.
    if (!value(key, name))
        return false;
    std::string line = RegFileValueLine(name, RegValue{REG_BINARY, {}});
    line.resize(line.find('=') + 1);
    import({KeyLine(key), line + "-"});
    return true;
}

// The minus after the bracket tells reg to delete the key with its values and subkeys:
// "Software\A" gives "[-HKEY_CURRENT_USER\Software\A]".
void WineRegistry::removeKey(std::string_view key)
{
    import({"[-" + std::string(kRoot) + Trimmed(key) + "]"});
}

} // namespace velquin

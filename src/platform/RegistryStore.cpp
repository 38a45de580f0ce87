#include "platform/RegistryStore.h"

#include "i18n/Messages.h"
#include "platform/FolderLock.h"
#include "platform/RegistryDocument.h"
#include "platform/SafeFile.h"
#include "platform/WineRegistry.h"
#include "platform/WineServer.h"
#include "text/TextUnits.h"
#include "text/UnitBytes.h"

#include <cstring>
#include <ctime>
#include <functional>
#include <sys/stat.h>
#include <system_error>

namespace velquin {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void ThrowUnreadable(const fs::path& file, const std::string& reason)
{
    throw RegistryError(file, Say(Message::RegistryUnreadable, file.string(), reason));
}

[[noreturn]] void ThrowUnwritable(const fs::path& file, const std::string& reason)
{
    throw RegistryError(file, Say(Message::RegistryUnwritable, file.string(), reason));
}

// The room left in the text of a parsed file for the edit of one operation,
// so that the edit changes the text in place. A value of the largest
// recorded macro takes about 400 KB.
constexpr std::size_t kEditSpare = std::size_t{1} << 20;

// Returns the file's document: the cached one when the file still holds the
// bytes it was parsed from, else the file parsed afresh (and cached). A file
// whose stamp is that of the cached read is not read again, unless it
// changed so shortly before that read that its stamp proves nothing.
RegistryDocument& Load(const fs::path& file, RegistryStore::ReadCache& cache)
{
    if (cache.document && !StampMayHideChanges(cache.stamp, cache.readAt) && StampOfFile(file) == cache.stamp)
        return *cache.document;
    std::error_code error;
    FileStamp stamp;
    const std::int64_t readAt = WallClockNow();
    std::optional<std::string> content = ReadWholeFile(file, kRegistryFileMaxSize, &error, &stamp, kEditSpare);
    if (!content) {
        if (error == std::errc::no_such_file_or_directory) {
            cache = {};
            cache.document = std::make_shared<RegistryDocument>();
            return *cache.document;
        }
        if (error == ReadRefusal::TooLarge)
            ThrowUnreadable(file, Say(Message::RegistryTooLarge, error.message(), kRegistryFileMaxSize >> 20));
        ThrowUnreadable(file, error.message());
    }
    if (!cache.document || cache.document->text() != *content) {
        cache = {};
        try {
            cache.document = std::make_shared<RegistryDocument>(RegistryDocument::parse(std::move(*content)));
        } catch (const RegistryParseError& parse) {
            throw RegistryError(file, Say(Message::RegistryMalformed, file.string(), parse.what()));
        } catch (const std::bad_alloc&) {
            ThrowUnreadable(file, Say(Message::OutOfMemory));
        }
    }
    cache.stamp = stamp;
    cache.readAt = readAt;
    return *cache.document;
}

// Holds the lock of the file's folder for one read-change-write; a failure
// to take it makes the file unwritable.
FolderLock LockFolderOf(const fs::path& file, const fs::path& shown)
{
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    try {
        return FolderLock(folder);
    } catch (const std::system_error& error) {
        ThrowUnwritable(shown, folder.string() + ": " + std::strerror(error.code().value()));
    }
}

// Reads the current file under the lock, applies `change`, and replaces the
// file when the change says it changed something.
void Modify(const fs::path& file, RegistryStore::ReadCache& cache, const std::function<bool(RegistryDocument&)>& change)
{
    const fs::path real = ResolveSymlinkChain(file);
    if (real.has_parent_path()) {
        std::error_code error;
        fs::create_directories(real.parent_path(), error);
        if (error)
            ThrowUnwritable(file, real.parent_path().string() + ": " + error.message());
    }
    // Nothing is written for a device or fifo in the file's place; reading
    // it would refuse it anyway.
    struct stat status { };
    if (::stat(real.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        ThrowUnreadable(file, make_error_code(ReadRefusal::NotRegularFile).message());
    const FolderLock lock = LockFolderOf(real, file);
    RegistryDocument& doc = Load(real, cache);
    try {
        if (!change(doc)) {
            // There is nothing to write, but what a killed writer left is
            // removed all the same.
            RemoveStaleTemporaries(real);
            return;
        }
        ReplaceFileContents(real, doc.text());
    } catch (const FileWriteError& error) {
        ThrowUnwritable(file, error.reason());
    } catch (const RegistryParseError& parse) {
        ThrowUnwritable(file, parse.what());
    } catch (const std::bad_alloc&) {
        ThrowUnwritable(file, Say(Message::OutOfMemory));
    }
}

RegValue StringValue(std::uint32_t type, std::string_view utf8)
{
    std::u16string units = Utf8ToUnits(utf8);
    units.push_back(u'\0');
    RegValue value{type, {}};
    AppendUnitBytes(value.data, units);
    return value;
}

} // namespace

RegistryStore::RegistryStore(fs::path file)
    : m_file(std::move(file))
{
}

RegistryStore::RegistryStore(const RegistryLocation& location)
    : m_file(location.file)
    , m_winePrefix(location.winePrefix)
    , m_unusable(location.unusable)
{
}

std::optional<WineRegistry> RegistryStore::throughWine() const
{
    if (!m_unusable.empty())
        throw RegistryError(m_file, m_unusable);
    if (!m_winePrefix)
        return std::nullopt;
    if (std::optional<WineServer> server = FindWineServer(*m_winePrefix))
        return WineRegistry(*m_winePrefix, m_file, server->tempDir);
    return std::nullopt;
}

bool RegistryStore::keyExists(std::string_view key) const
{
    if (auto wine = throughWine())
        return wine->keyExists(key);
    return Load(m_file, m_read).keyExists(key);
}

bool RegistryStore::openKey(std::string_view key, bool create)
{
    if (auto wine = throughWine()) {
        if (wine->keyExists(key))
            return true;
        if (create)
            wine->createKey(key);
        return create;
    }
    if (Load(m_file, m_read).keyExists(key))
        return true;
    if (!create)
        return false;
    Modify(m_file, m_read, [&](RegistryDocument& doc) { return doc.createKey(key, std::time(nullptr)); });
    // A server that started meanwhile read the file before this change.
    if (auto wine = throughWine())
        wine->createKey(key);
    return true;
}

std::optional<RegValue> RegistryStore::readValue(std::string_view key, std::string_view name) const
{
    if (auto wine = throughWine())
        return wine->value(key, name);
    return Load(m_file, m_read).value(key, name);
}

std::optional<RegValue> RegistryStore::openKeyAndReadValue(std::string_view key, std::string_view name)
{
    if (auto wine = throughWine())
        return wine->valueCreatingKey(key, name);
    if (!Load(m_file, m_read).keyExists(key))
        openKey(key, true);
    return Load(m_file, m_read).value(key, name);
}

std::optional<std::string> RegistryStore::readString(std::string_view key, std::string_view name) const
{
    const std::optional<RegValue> value = readValue(key, name);
    if (!value || (value->type != REG_SZ && value->type != REG_EXPAND_SZ))
        return std::nullopt;
    std::u16string units;
    for (std::size_t i = 0; i + 1 < value->data.size(); i += 2) {
        const auto unit = static_cast<char16_t>(UnitOfBytes(value->data[i], value->data[i + 1]));
        if (unit == u'\0')
            break;
        units.push_back(unit);
    }
    return UnitsToUtf8(units);
}

void RegistryStore::writeValue(std::string_view key, std::string_view name, const RegValue& value)
{
    if (auto wine = throughWine())
        return wine->setValue(key, name, value);
    Modify(m_file, m_read, [&](RegistryDocument& doc) { return doc.setValue(key, name, value, std::time(nullptr)); });
    if (auto wine = throughWine()) {
        wine->setValue(key, name, value);
        return;
    }
    // What a killed call through Wine left is removed, as a killed file
    // write's temporaries are.
    if (m_winePrefix)
        RemoveStaleWineScratchFolders();
}

void RegistryStore::writeBinary(std::string_view key, std::string_view name, std::span<const std::uint8_t> bytes)
{
    writeValue(key, name, RegValue{REG_BINARY, std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
}

void RegistryStore::writeString(std::string_view key, std::string_view name, std::string_view utf8)
{
    writeValue(key, name, StringValue(REG_SZ, utf8));
}

void RegistryStore::writeDword(std::string_view key, std::string_view name, std::uint32_t value)
{
    writeValue(key, name,
               RegValue{REG_DWORD,
                        {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
                         static_cast<std::uint8_t>((value >> 16) & 0xFF), static_cast<std::uint8_t>(value >> 24)}});
}

bool RegistryStore::deleteValue(std::string_view key, std::string_view name)
{
    if (auto wine = throughWine())
        return wine->removeValue(key, name);
    bool removed = false;
    Modify(m_file, m_read, [&](RegistryDocument& doc) {
        removed = doc.removeValue(key, name, std::time(nullptr));
        return removed;
    });
    if (auto wine = throughWine())
        return wine->removeValue(key, name) || removed;
    return removed;
}

void RegistryStore::deleteKey(std::string_view key)
{
    if (auto wine = throughWine()) {
        if (wine->keyExists(key))
            wine->removeKey(key);
        return;
    }
    if (!Load(m_file, m_read).keyExists(key))
        return;
    Modify(m_file, m_read, [&](RegistryDocument& doc) {
        // A key above that held nothing but this one exists in the file only
        // through it. It stays, as it does in the registry.
        std::string_view name = key;
        while (name.ends_with('\\'))
            name.remove_suffix(1);
        const std::size_t cut = name.rfind('\\');
        const std::string_view parent = cut == std::string_view::npos ? std::string_view() : name.substr(0, cut);
        const bool keepParent = !parent.empty() && doc.keyExists(parent);
        const bool removed = doc.removeKey(key);
        if (removed && keepParent)
            doc.createKey(parent, std::time(nullptr));
        return removed;
    });
    if (auto wine = throughWine())
        wine->removeKey(key);
}

} // namespace velquin

/*
 * Runs the plug-in against a scripted user, a recording host window and a registry file that
 * belongs to the test. SetUp points the environment at the test's files and then loads a new copy
 * of the library. Calls through m_api are given the TestHost window, whose callbacks find their
 * way back to the test's objects through context pointers. Questions, folder choices and dialogs
 * are answered from queues that a test has to fill before it calls the plug-in. TearDown restores
 * the registry variable and fails a test that left answers or dialog scripts unused.
 */
#include "PlugInHarness.h"

#include "platform/RegistryStore.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace velquin::test {

namespace {

// A file that does not exist yields no lines, so a start log that was never written reads as no
// starts.
std::vector<std::string> readLines(const std::string& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

const PlugInLibrary& loadFreshPlugIn()
{
    // The number gives every copy its own file name. Loading the same file twice would return the
    // library already in memory, with the state an earlier test left in it.
    static std::atomic<int> copies{0};
    static QTemporaryDir copyDir;
    // A deque does not move its elements when it grows at the end, so references returned earlier
    // stay valid. Being declared after copyDir, it is also destroyed before the folder is removed.
    static std::deque<PlugInLibrary> loaded;
    const QString copy =
        copyDir.filePath(QStringLiteral("ExecuteTARDO-%1.so").arg(copies.fetch_add(1)));
    EXPECT_TRUE(QFile::copy(QStringLiteral(VELQUIN_PLUGIN_LIBRARY), copy));
    PlugInLibrary& library = loaded.emplace_back();
    EXPECT_TRUE(library.load(copy)) << "cannot load the plug-in: " << library.errorString().toStdString();
    EXPECT_NE(library.resource, nullptr) << VELQUIN_PLUGIN_RESOURCE_FUNCTION;
    return library;
}

ScriptedUser::ScriptedUser()
{
    // The table points back at this very object, so it must stay at its address while a host uses
    // the table.
    m_table.context = this;
    m_table.messageBox = &ScriptedUser::messageBox;
    m_table.browseFolder = &ScriptedUser::browseFolder;
    m_table.runDialog = &ScriptedUser::runDialog;
}

int ScriptedUser::messageBox(void* context, void* parent, const char* text, const char* caption,
                             UINT type)
{
    auto* self = static_cast<ScriptedUser*>(context);
    // Recorded before the queue is checked, so an unexpected question can be inspected too.
    self->messages.push_back({text, caption, type, parent});
    if (self->answers.empty()) {
        ADD_FAILURE() << "unexpected message box: " << text;
        // The mask leaves out the icon bits. No and OK let the plug-in return without going
        // further into a dialog, so the test ends with a failure instead of hanging.
        return (type & VELQUIN_MB_BUTTONS) == VELQUIN_MB_YESNO ? VELQUIN_IDNO : VELQUIN_IDOK;
    }
    const int answer = self->answers.front();
    self->answers.pop_front();
    return answer;
}

BOOL ScriptedUser::browseFolder(void* context, void*, const char* title, const char* startFolder,
                                char* folder, size_t folderSize)
{
    auto* self = static_cast<ScriptedUser*>(context);
    self->browseTitles.emplace_back(title);
    self->browseStarts.emplace_back(startFolder);
    if (self->folders.empty()) {
        ADD_FAILURE() << "unexpected folder browser";
        return 0;
    }
    const std::optional<std::string> chosen = self->folders.front();
    self->folders.pop_front();
    // An empty optional stands for a user who cancels. A folder that does not fit with its zero is
    // treated the same way and leaves the buffer untouched: "/abc" needs 5 bytes.
    if (!chosen || chosen->size() + 1 > folderSize)
        return 0;
    std::memcpy(folder, chosen->c_str(), chosen->size() + 1);
    return 1;
}

int ScriptedUser::runDialog(void* context, void* dialogPointer)
{
    auto* self = static_cast<ScriptedUser*>(context);
    auto& dialog = *static_cast<QDialog*>(dialogPointer);
    ++self->dialogsRun;
    self->dialogParents.push_back(dialog.parentWidget());
    // Shown without an event loop of its own, so the script runs straight through and the test
    // never waits for input.
    dialog.show();
    if (self->dialogScripts.empty()) {
        ADD_FAILURE() << "unexpected dialog";
        dialog.reject();
    } else {
        // Copied and taken off the queue before it runs, so a dialog opened from within the script
        // would get the next one.
        const auto script = self->dialogScripts.front();
        self->dialogScripts.pop_front();
        script(dialog);
    }
    // A script may leave the dialog open, for example when OK was refused, so it is hidden here in
    // any case.
    dialog.hide();
    return dialog.result() == QDialog::Accepted ? 1 : 0;
}

TestHost::TestHost()
{
    m_window.size = sizeof(VelquinHostWindow);
    // receive is a static function and gets only the window, so the context is its way back to
    // this host.
    m_window.context = this;
    m_window.sendMessage = &TestHost::receive;
    m_window.widget = &m_widget;
    m_window.ui = user.table();
}

LRESULT TestHost::receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    static_cast<TestHost*>(window->context)->received.push_back({message, wParam, lParam});
    return 0;
}

QLineEdit* folderEdit(QDialog& dialog)
{
    // Returns null after reporting a missing field, which typeFolder checks before it types.
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("EditFolder"));
    EXPECT_NE(edit, nullptr);
    return edit;
}

void typeFolder(QDialog& dialog, const std::string& folder)
{
    if (QLineEdit* edit = folderEdit(dialog))
        edit->setText(QString::fromStdString(folder));
}

void clickButton(QDialog& dialog, const char* objectName)
{
    auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(objectName));
    ASSERT_NE(button, nullptr) << objectName;
    button->click();
}

std::function<void(QDialog&)> okWith(const std::string& folder)
{
    // The folder is captured by value, because the script runs later, when the caller's string may
    // be gone.
    return [folder](QDialog& dialog) {
        typeFolder(dialog, folder);
        clickButton(dialog, "BtnOK");
    };
}

std::function<void(QDialog&)> cancelDialog()
{
    return [](QDialog& dialog) { clickButton(dialog, "BtnCancel"); };
}

void PlugInTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    m_registry = path("user.reg");
    m_startLog = path("starts.log");
    // The old value is copied into a string before setenv, which may invalidate the pointer from
    // getenv.
    if (const char* old = std::getenv("VELQUIN_REGISTRY"))
        m_oldRegistry = old;
    ::setenv("VELQUIN_REGISTRY", m_registry.c_str(), 1);
    ::setenv("VELQUIN_STANDIN_LOG", m_startLog.c_str(), 1);
    // Loaded only after both variables are set, so the plug-in cannot see the registry of the
    // person running the tests.
    m_api = &loadFreshPlugIn();
    ASSERT_NE(m_api->plugInProc, nullptr);
}

void PlugInTest::TearDown()
{
    if (m_oldRegistry)
        ::setenv("VELQUIN_REGISTRY", m_oldRegistry->c_str(), 1);
    else
        ::unsetenv("VELQUIN_REGISTRY");
    // Leftovers mean the plug-in asked less often than the test expected.
    EXPECT_TRUE(m_host.user.answers.empty()) << "answers left over";
    EXPECT_TRUE(m_host.user.dialogScripts.empty()) << "dialog scripts left over";
}

std::string PlugInTest::path(const std::string& name) const
{
    return m_dir.filePath(QString::fromStdString(name)).toStdString();
}

void PlugInTest::makeStandIn(const std::string& folder)
{
    std::filesystem::create_directories(folder);
    const std::string program = folder + "/tardo";
    {
        // The inner block closes the file before it is used. A program still open for writing
        // cannot be executed.
        std::ofstream out(program);
        out << "#!/bin/sh\nprintf '%s %s\\n' \"$#\" \"$PWD\" >> \"$VELQUIN_STANDIN_LOG\"\n";
    }
    ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
}

std::vector<std::string> PlugInTest::starts() const
{
    return readLines(m_startLog);
}

std::vector<std::string> PlugInTest::waitForStarts(std::size_t expected)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::vector<std::string> lines = starts();
    while (lines.size() < expected && std::chrono::steady_clock::now() < giveUp) {
        QThread::msleep(20);
        lines = starts();
    }
    return lines;
}

std::optional<std::string> PlugInTest::storedPath() const
{
    return RegistryStore(m_registry).readString(kKey, "Path");
}

bool PlugInTest::keyExists() const
{
    return RegistryStore(m_registry).keyExists(kKey);
}

void PlugInTest::storePath(const std::string& folder)
{
    RegistryStore(m_registry).writeString(kKey, "Path", folder);
}

} // namespace velquin::test

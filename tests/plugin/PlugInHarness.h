#pragma once
// A test host for the plug-in: a fresh copy of the built library (so each
// test starts from the state at load), a host window that records the
// messages it receives, a scripted user who answers every question and runs
// the dialog, a registry file and a stand-in for the editor.

#include "plugin/PlugInInterface.h"
#include "plugin/host/PlugInLibrary.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QDialog;
class QLineEdit;

namespace velquin::test {

// Loads a private copy of the built plug-in, through the host's own loader;
// the copy stays loaded.
const PlugInLibrary& loadFreshPlugIn();

struct MessageBoxCall {
    std::string text;
    std::string caption;
    UINT type = 0;
    void* parent = nullptr;
};

struct ReceivedMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// The user: answers questions from a queue, picks folders from a queue and
// runs each dialog with the next script. Everything asked is recorded; a
// question without a queued answer fails the test.
class ScriptedUser {
public:
    ScriptedUser();

    std::deque<int> answers;
    std::vector<MessageBoxCall> messages;

    std::deque<std::optional<std::string>> folders;
    std::vector<std::string> browseTitles;
    std::vector<std::string> browseStarts;

    // A script acts on the shown dialog; the dialog's result when the script
    // returns is the outcome (1 only after it accepted).
    std::deque<std::function<void(QDialog&)>> dialogScripts;
    int dialogsRun = 0;
    std::vector<void*> dialogParents;

    const VelquinHostUi* table() const { return &m_table; }

private:
    static int messageBox(void* context, void* parent, const char* text, const char* caption,
                          UINT type);
    static BOOL browseFolder(void* context, void* parent, const char* title,
                             const char* startFolder, char* folder, size_t folderSize);
    static int runDialog(void* context, void* dialog);

    VelquinHostUi m_table{};
};

class TestHost {
public:
    TestHost();
    HWND hwnd() { return &m_window; }
    QWidget* widget() { return &m_widget; }

    ScriptedUser user;
    std::vector<ReceivedMessage> received;

private:
    static LRESULT receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    QWidget m_widget;
    VelquinHostWindow m_window{};
};

// Dialog script steps.
QLineEdit* folderEdit(QDialog& dialog);
void typeFolder(QDialog& dialog, const std::string& folder);
void clickButton(QDialog& dialog, const char* objectName);
std::function<void(QDialog&)> okWith(const std::string& folder);
std::function<void(QDialog&)> cancelDialog();

// Each test gets its own registry file (VELQUIN_REGISTRY) and folders.
class PlugInTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string path(const std::string& name) const;

    // Writes an executable stand-in for the editor at folder/tardo that
    // appends a line "<argument count> <working folder>" to the start log.
    void makeStandIn(const std::string& folder);
    // Lines of the start log, waiting up to ten seconds for at least
    // `expected` of them.
    std::vector<std::string> waitForStarts(std::size_t expected);
    std::vector<std::string> starts() const;

    std::optional<std::string> storedPath() const;
    bool keyExists() const;
    void storePath(const std::string& folder);

    QTemporaryDir m_dir;
    std::string m_registry;
    std::string m_startLog;
    std::optional<std::string> m_oldRegistry;
    const PlugInLibrary* m_api = nullptr;
    TestHost m_host;
};

inline constexpr const char* kKey = "Software\\EmSoft\\EmEditorPlugIns\\Quorvendal\\ExecuteTARDO";

} // namespace velquin::test

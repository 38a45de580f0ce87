// Removal (request 2311): two questions, and the key deleted only after two
// Yes answers.
#include "PlugInHarness.h"

#include "platform/RegistryStore.h"

#include <fstream>

namespace velquin::test {
namespace {

constexpr const char* kParent = "Software\\EmSoft\\EmEditorPlugIns\\Quorvendal";

using UninstallTest = PlugInTest;

TEST_F(UninstallTest, EachPairOfAnswers)
{
    struct Case {
        std::deque<int> answers;
        std::size_t questions;
        LRESULT result;
        bool keyKept;
    };
    // Only the first answer decides the result: No gives 0 and skips the second question, while
    // Yes gives 1 even when the key is then kept.
    const Case cases[] = {
        {{VELQUIN_IDNO}, 1, 0, true},
        {{VELQUIN_IDYES, VELQUIN_IDNO}, 2, 1, true},
        {{VELQUIN_IDYES, VELQUIN_IDYES}, 2, 1, false},
    };
    for (const Case& c : cases) {
        // Written anew for each case, so that no case depends on what the one before it deleted or
        // kept.
        storePath("/opt/velquin");
        RegistryStore(m_registry).writeString(kParent, "Other", "kept");
        RegistryStore(m_registry).writeString(std::string(kParent) + "\\Sibling", "Path", "kept");
        // The count below is per case, so the boxes of the case before must go first.
        m_host.user.messages.clear();
        m_host.user.answers = c.answers;

        EXPECT_EQ(m_api->plugInProc(m_host.hwnd(), 2311, 0, 0), c.result);

        // Stops the test on a wrong count, since the loop below reads that many messages.
        ASSERT_EQ(m_host.user.messages.size(), c.questions);
        const char* texts[] = {"Execute TARDO をアンインストールしますか？",
                               "Execute TARDO が利用しているレジストリ情報も削除しますか？"};
        for (std::size_t i = 0; i < c.questions; ++i) {
            EXPECT_EQ(m_host.user.messages[i].text, texts[i]);
            EXPECT_EQ(m_host.user.messages[i].caption, "EmEditor");
            EXPECT_EQ(m_host.user.messages[i].type, UINT(VELQUIN_MB_YESNO | VELQUIN_MB_ICONQUESTION));
            EXPECT_EQ(m_host.user.messages[i].parent, m_host.widget());
        }
        EXPECT_EQ(keyExists(), c.keyKept);
        EXPECT_EQ(storedPath(), c.keyKept ? std::optional<std::string>("/opt/velquin") : std::nullopt);
        // The keys above and beside stay.
        EXPECT_EQ(RegistryStore(m_registry).readString(kParent, "Other"), "kept");
        EXPECT_EQ(RegistryStore(m_registry).readString(std::string(kParent) + "\\Sibling", "Path"),
                  "kept");
    }
}

TEST_F(UninstallTest, KeysAboveStayWhenTheyHeldNothingElse)
{
    // Unlike the test above, nothing else is written, so the parent keys exist only because of
    // this one. Deleting it must not clear them away as empty.
    storePath("/opt/velquin");
    m_host.user.answers = {VELQUIN_IDYES, VELQUIN_IDYES};
    EXPECT_EQ(m_api->plugInProc(m_host.hwnd(), 2311, 0, 0), 1);
    EXPECT_FALSE(keyExists());
    RegistryStore store(m_registry);
    for (const char* key : {kParent, "Software\\EmSoft\\EmEditorPlugIns", "Software\\EmSoft"})
        EXPECT_TRUE(store.keyExists(key)) << key;
}

TEST_F(UninstallTest, ARegistryThatCannotBeWrittenIsReported)
{
    // Replaces the registry file with text that cannot be read as one, so deleting the key has to
    // fail.
    std::ofstream(m_registry) << "not a registry\n";
    // The third answer is for the warning that follows the two questions.
    m_host.user.answers = {VELQUIN_IDYES, VELQUIN_IDYES, VELQUIN_IDOK};
    // Still 1, as the first Yes decides the result. The failed deletion shows only in the warning.
    EXPECT_EQ(m_api->plugInProc(m_host.hwnd(), 2311, 0, 0), 1);
    ASSERT_EQ(m_host.user.messages.size(), 3u);
    // Compares the start only, because the text after the line break is not fixed here.
    EXPECT_EQ(m_host.user.messages[2].text.rfind("レジストリ情報を削除できません。\n", 0), 0u);
    EXPECT_EQ(m_host.user.messages[2].type, UINT(VELQUIN_MB_OK | VELQUIN_MB_ICONWARNING));
}

} // namespace
} // namespace velquin::test

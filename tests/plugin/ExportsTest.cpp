// The plug-in's answers to the host: ids, status, requests, name and
// version copies, resources and events.
#include "PlugInHarness.h"

#include <QByteArray>
#include <QImage>

#include <array>
#include <cstring>
#include <string_view>

namespace velquin::test {
namespace {

using ExportsTest = PlugInTest;

TEST_F(ExportsTest, IdFunctionsNameTheResources)
{
    EXPECT_EQ(m_api->getMenuTextId(), 1u);
    EXPECT_EQ(m_api->getStatusMessageId(), 2u);
    EXPECT_EQ(m_api->getBitmapId(), 101u);
}

TEST_F(ExportsTest, QueryStatusAlwaysEnabledNeverChecked)
{
    // Set to 1 beforehand, so the 0 expected afterwards can only have been written by the call.
    BOOL checked = 1;
    EXPECT_EQ(m_api->queryStatus(m_host.hwnd(), &checked), 1);
    EXPECT_EQ(checked, 0);
    checked = 1;
    EXPECT_EQ(m_api->queryStatus(nullptr, &checked), 1); // the window is not read
    EXPECT_EQ(checked, 0);
}

TEST_F(ExportsTest, RequestsWithoutDialogs)
{
    struct Case {
        UINT request;
        LRESULT result;
    };
    // Only 2304 and 2310 of these are answered with 1. The rest, including the extremes 0 and
    // 0xFFFFFFFF, must fall through to 0.
    for (const Case c : {Case{2304, 1}, Case{2310, 1}, Case{2307, 0}, Case{2309, 0},
                         Case{2303, 0}, Case{2312, 0}, Case{0, 0}, Case{0xFFFFFFFF, 0}}) {
        EXPECT_EQ(m_api->plugInProc(m_host.hwnd(), c.request, 0, 0), c.result) << c.request;
    }
    EXPECT_TRUE(m_host.user.messages.empty());
    EXPECT_EQ(m_host.user.dialogsRun, 0);
    // Answering these requests must not create the plug-in's registry key either.
    EXPECT_FALSE(keyExists());
}

TEST_F(ExportsTest, NameAndVersionAreCutToTheBufferAndZeroTerminated)
{
    // The result is the full length with its zero, whatever the buffer size: "Execute TARDO" has
    // 13 characters, so 14 comes back even when only "Exec" was copied. A caller can tell from a
    // result above its size that the text was cut.
    struct Case {
        UINT request;
        std::size_t size;
        std::string_view copied;
        LRESULT result;
    };
    // The size counts the zero as well. Size 14 just holds the whole name, 13 loses its last
    // letter, and 1 leaves room for the zero alone.
    const Case cases[] = {
        {2306, 256, "Execute TARDO", 14}, {2306, 14, "Execute TARDO", 14},
        {2306, 13, "Execute TARD", 14},   {2306, 5, "Exec", 14},
        {2306, 1, "", 14},                {2308, 256, "Version 1.00", 13},
        {2308, 13, "Version 1.00", 13},   {2308, 5, "Vers", 13},
    };
    for (const Case& c : cases) {
        // Larger than the largest size passed (256), so that there are filler bytes left to check
        // behind it in each case.
        std::array<char, 300> buffer;
        buffer.fill('#');
        EXPECT_EQ(m_api->plugInProc(m_host.hwnd(), c.request, c.size,
                                   reinterpret_cast<LPARAM>(buffer.data())),
                  c.result)
            << c.request << " size " << c.size;
        EXPECT_EQ(std::string_view(buffer.data()), c.copied) << c.request << " size " << c.size;
        // Nothing beyond the given size is touched.
        for (std::size_t i = c.size; i < buffer.size(); ++i)
            ASSERT_EQ(buffer[i], '#') << c.request << " size " << c.size << " byte " << i;
    }
}

TEST_F(ExportsTest, NameAndVersionWithoutBufferGiveTheLengthOnly)
{
    // A null buffer gives the length even though the size claims 256 bytes.
    EXPECT_EQ(m_api->plugInProc(m_host.hwnd(), 2306, 256, 0), 14);
    EXPECT_EQ(m_api->plugInProc(m_host.hwnd(), 2308, 256, 0), 13);
    char untouched = '#';
    // With size 0 there is no room for even the zero, so the byte must stay as it was.
    EXPECT_EQ(m_api->plugInProc(m_host.hwnd(), 2306, 0, reinterpret_cast<LPARAM>(&untouched)), 14);
    EXPECT_EQ(untouched, '#');
}

TEST_F(ExportsTest, StringResources)
{
    std::size_t size = 0;
    const auto* menu = static_cast<const char*>(m_api->resource(VELQUIN_RESOURCE_STRING, 1, &size));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(std::string_view(menu, size), "Velquin を起動...");
    // The reported size leaves out the terminating zero, but the zero is there, so the text can be
    // used both as a view and as a C string.
    EXPECT_EQ(menu[size], '\0');

    const auto* status = static_cast<const char*>(m_api->resource(VELQUIN_RESOURCE_STRING, 2, &size));
    ASSERT_NE(status, nullptr);
    // One resource carries two texts, divided by the newline.
    EXPECT_EQ(std::string_view(status, size), "Velquin を起動\nVelquin を起動");

    for (const UINT id : {0u, 3u, 101u, 102u}) {
        // Set to a value no failed lookup should leave behind: besides returning null, the call
        // has to put the size back to 0.
        size = 99;
        EXPECT_EQ(m_api->resource(VELQUIN_RESOURCE_STRING, id, &size), nullptr) << id;
        EXPECT_EQ(size, 0u);
    }
    // An id that exists as a string is still not found under an unknown resource type.
    EXPECT_EQ(m_api->resource(12345, 1, &size), nullptr);
}

TEST_F(ExportsTest, Bitmap101IsA16By16PictureOf16Colours)
{
    std::size_t size = 0;
    const auto* bytes = static_cast<const char*>(m_api->resource(VELQUIN_RESOURCE_BITMAP, 101, &size));
    ASSERT_NE(bytes, nullptr);
    // 54 bytes are the 14-byte file header and the 40-byte info header. This has to hold before
    // the fields at offsets 28 and 2 are read.
    ASSERT_GE(size, 54u);
    const QByteArray bmp(bytes, static_cast<qsizetype>(size));
    EXPECT_EQ(bmp.left(2), "BM");
    std::uint16_t bitsPerPixel = 0;
    // Copied out instead of read through a cast pointer, because the resource bytes need not be
    // aligned for the wider type.
    std::memcpy(&bitsPerPixel, bytes + 28, 2);
    EXPECT_EQ(bitsPerPixel, 4);
    std::uint32_t fileSize = 0;
    std::memcpy(&fileSize, bytes + 2, 4);
    // The size stored in the file header has to agree with the size the lookup reported, so the
    // resource includes its file header and is complete.
    EXPECT_EQ(fileSize, size);

    const QImage picture = QImage::fromData(bmp, "BMP");
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(16, 16));
    EXPECT_EQ(picture.colorCount(), 16);
    // Something is drawn on the silver background.
    int drawn = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            drawn += picture.pixel(x, y) != qRgb(0xC0, 0xC0, 0xC0) ? 1 : 0;
    // More than a quarter of the 256 pixels must differ from the background, so a blank or nearly
    // blank picture fails.
    EXPECT_GT(drawn, 64);

    EXPECT_EQ(m_api->resource(VELQUIN_RESOURCE_BITMAP, 100, &size), nullptr);
}

TEST_F(ExportsTest, VersionBlock)
{
    std::size_t size = 0;
    const auto* text = static_cast<const char*>(m_api->resource(VELQUIN_RESOURCE_VERSION, 1, &size));
    ASSERT_NE(text, nullptr);
    const std::string block(text, size);
    // Each entry includes its newline, so a longer value does not match: "FileVersion=1.00"
    // followed by more digits would fail.
    for (const char* line : {"FileDescription=Execute TARDO\n", "InternalName=Execute TARDO\n",
                             "ProductName=Execute TARDO\n", "FileVersion=1.00\n",
                             "ProductVersion=1.00\n", "FileVersionNumber=1.0.0.0\n",
                             "Comments=EmEditorプラグイン\n", "CompanyName= \n"})
        EXPECT_NE(block.find(line), std::string::npos) << line;
}

TEST_F(ExportsTest, EventsKeepTheParameterThenSendIt)
{
    struct Step {
        UINT events;
        LPARAM param;
        // An optional 0 and an empty one differ: the first step expects a message whose parameter
        // is 0, others expect no message at all.
        std::optional<WPARAM> sent; // the first parameter of message 2050, if one is sent
    };
    // The steps build on each other, because the plug-in holds the kept value between calls. Bit
    // 0x400 keeps the parameter and bit 0x40 sends the kept one: 7 is kept in the second step and
    // sent in the third, although that event brings 9. The last step still sends 17 from the step
    // before it.
    const Step steps[] = {
        {0x40, 5, 0},        // the kept value is 0 at load
        {0x400, 7, {}},      // kept, nothing sent
        {0x40, 9, 7},        // the parameter of this event is not kept
        {0x440, 11, 11},     // both bits: kept first, then sent
        {0x0, 13, {}},
        {0x1 | 0x200, 15, {}},
        {0xFFFFFFFF, 17, 17},
        {0x40, 0, 17},
    };
    for (const Step& step : steps) {
        // Emptied for each step, so the count below covers this event alone.
        m_host.received.clear();
        m_api->onEvents(m_host.hwnd(), step.events, step.param);
        if (step.sent) {
            ASSERT_EQ(m_host.received.size(), 1u) << std::hex << step.events;
            EXPECT_EQ(m_host.received[0].message, 2050u);
            EXPECT_EQ(m_host.received[0].wParam, *step.sent) << std::hex << step.events;
            EXPECT_EQ(m_host.received[0].lParam, 0);
        } else {
            EXPECT_TRUE(m_host.received.empty()) << std::hex << step.events;
        }
    }
}

TEST_F(ExportsTest, EventsKeepAPointerSizedParameterWhole)
{
    // Needs more than 32 bits. Kept in a 32-bit integer it would come back as 0x56789ABC.
    const LPARAM wide = static_cast<LPARAM>(0x123456789ABCLL);
    m_api->onEvents(m_host.hwnd(), 0x440, wide);
    ASSERT_EQ(m_host.received.size(), 1u);
    EXPECT_EQ(m_host.received[0].wParam, static_cast<WPARAM>(wide));
}

TEST_F(ExportsTest, EventsToAHostWithoutMessageSink)
{
    // Zero-initialised, so its sendMessage pointer is null while the size is valid.
    VelquinHostWindow silent{};
    silent.size = sizeof(VelquinHostWindow);
    m_api->onEvents(&silent, 0x440, 3);
    // Sending is impossible without a window, but the parameter is kept all the same, which the
    // next call proves.
    m_api->onEvents(nullptr, 0x440, 4);
    m_api->onEvents(m_host.hwnd(), 0x40, 0);
    // Of the three events only the last reached a window that can receive, and it carries the 4
    // kept during the call with the null window.
    ASSERT_EQ(m_host.received.size(), 1u);
    EXPECT_EQ(m_host.received[0].wParam, 4u);
}

} // namespace
} // namespace velquin::test

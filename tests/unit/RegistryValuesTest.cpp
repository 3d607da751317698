// The query rules of the store: a preset buffer size, nothing copied on failure, no type check.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/WinTypes.h"
#include "platform/sim/SimRegistry.h"
#include "platform/sim/SimWorld.h"
#include "settings/RegistryKey.h"
#include "settings/RegistryValues.h"

namespace nubo {
namespace {

constexpr const char* kKey = "HKCU\\Software\\Test";

// Gives each test a fresh simulated registry. Put() stores raw bytes directly, so the query
// functions can meet values that SetNumber and SetText would not write.
class RegistryValuesTest : public ::testing::Test {
protected:
    // The order of these members matters: the world is built on the trace and the registry on the
    // world, and they are destroyed in reverse.
    std::ostringstream trace;
    sim::SimWorld world{trace};
    sim::SimRegistry registry{world};

    // Names the same key as kKey, so values stored by Put() are found through the returned handle.
    RegistryKey Open() { return RegistryKey::Create(registry, HKEY_CURRENT_USER, "Software\\Test"); }
    void Put(const char* name, std::uint32_t type, std::vector<std::uint8_t> data) {
        registry.Put(kKey, name, sim::SimValue{type, std::move(data)});
    }
};

// The lowest byte comes first and absent bytes count as zero: 34 12 reads as 0x1234, and the text
// "abc" with its null as 0x00636261. Five bytes exceed the four-byte buffer and give no value,
// whereas an empty value exists and reads as 0.
TEST_F(RegistryValuesTest, NumbersOfUpToFourBytesAreZeroExtendedWhateverTheirType) {
    Put("four", REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF});
    Put("two", REG_BINARY, {0x34, 0x12});
    Put("text", REG_SZ, {'a', 'b', 'c', 0});
    Put("five", REG_BINARY, {1, 2, 3, 4, 5});
    Put("empty", REG_BINARY, {});
    RegistryKey key = Open();
    ASSERT_TRUE(key);
    EXPECT_EQ(QueryNumber(registry, key.Get(), "four"), -1);
    EXPECT_EQ(QueryNumber(registry, key.Get(), "two"), 0x1234);
    EXPECT_EQ(QueryNumber(registry, key.Get(), "text"), 0x00636261);
    EXPECT_EQ(QueryNumber(registry, key.Get(), "five"), std::nullopt);
    EXPECT_EQ(QueryNumber(registry, key.Get(), "empty"), 0);
    EXPECT_EQ(QueryNumber(registry, key.Get(), "missing"), std::nullopt);
}

// The limit leaves out the terminating null: 999 characters and a null, 1000 bytes stored, are
// accepted, and one character more is refused outright, not cut short. Reading stops at the first
// null, and a REG_DWORD holding text bytes is accepted as well.
TEST_F(RegistryValuesTest, TextsOfAtMost999BytesAreAcceptedUpToTheirFirstNull) {
    std::vector<std::uint8_t> fits(999, 'x');
    fits.push_back(0);
    std::vector<std::uint8_t> tooLong(1000, 'y');
    tooLong.push_back(0);
    Put("fits", REG_SZ, fits);
    Put("too_long", REG_SZ, tooLong);
    Put("inner_null", REG_SZ, {'a', 0, 'b', 0});
    Put("number", REG_DWORD, {'h', 'i', 0, 0});
    RegistryKey key = Open();
    EXPECT_EQ(QueryText(registry, key.Get(), "fits"), std::string(999, 'x'));
    EXPECT_EQ(QueryText(registry, key.Get(), "too_long"), std::nullopt);
    EXPECT_EQ(QueryText(registry, key.Get(), "inner_null"), "a");
    EXPECT_EQ(QueryText(registry, key.Get(), "number"), "hi");
}

TEST_F(RegistryValuesTest, WritesKeepTheirTypesAndTheTextsTerminatingNull) {
    {
        // The key is closed at the end of this block, before the stored bytes are looked at.
        RegistryKey key = Open();
        SetNumber(registry, key.Get(), "n", -1);
        SetText(registry, key.Get(), "t", "Connect.wav");
    }
    const sim::SimValue* n = registry.Get(kKey, "n");
    const sim::SimValue* t = registry.Get(kKey, "t");
    ASSERT_NE(n, nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(n->type, REG_DWORD);
    EXPECT_EQ(n->data, (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(t->type, REG_SZ);
    // The 11 characters of "Connect.wav" and the null.
    EXPECT_EQ(t->data.size(), 12u);
    EXPECT_EQ(t->data.back(), 0);
}

TEST_F(RegistryValuesTest, KeysAreCreatedEmptyAndClosedByTheirOwner) {
    {
        RegistryKey key = Open();
        ASSERT_TRUE(key);
        EXPECT_EQ(registry.OpenKeyCount(), 1u);
        // Moving hands over the handle without opening or closing anything, so the count stays at
        // 1. Once both objects are gone it must be 0.
        RegistryKey moved = std::move(key);
        EXPECT_EQ(registry.OpenKeyCount(), 1u);
    }
    EXPECT_EQ(registry.OpenKeyCount(), 0u);
    // With creation made to fail, Open() returns a key that tests as false.
    world.SetFailing("reg-create", true);
    EXPECT_FALSE(Open());
}

}  // namespace
}  // namespace nubo

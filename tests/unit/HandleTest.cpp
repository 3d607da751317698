// Handles of different services are different types: a menu cannot stand for a registry key, and
// no plain number becomes a handle without being named one.
#include <gtest/gtest.h>

#include <type_traits>

#include "platform/Menus.h"
#include "platform/Registry.h"

namespace nubo {
namespace {

static_assert(!std::is_convertible_v<MenuHandle, RegKey>);
static_assert(!std::is_convertible_v<RegKey, MenuHandle>);
static_assert(!std::is_convertible_v<std::uint32_t, RegKey>);
static_assert(!std::is_convertible_v<RegKey, std::uint32_t>);
static_assert(!std::is_invocable_v<decltype(&Registry::CloseKey), Registry&, MenuHandle>);

TEST(Handle, ZeroIsNoHandleAndEqualNumbersAreTheSameHandle) {
    EXPECT_FALSE(RegKey{});
    EXPECT_TRUE(HKEY_CURRENT_USER);
    EXPECT_EQ(RegKey{0x80000001u}, HKEY_CURRENT_USER);
    EXPECT_NE(HKEY_DYN_DATA, HKEY_CURRENT_USER);
    EXPECT_EQ(MenuHandle{7}.value(), 7u);
}

}  // namespace
}  // namespace nubo

// Handles of different services are different types: a menu cannot stand for a registry key, a
// telephony line for a call, a counter for its query, and no plain number becomes a handle without
// being named one.
#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <type_traits>

#include "platform/Menus.h"
#include "platform/PerfData.h"
#include "platform/RasService.h"
#include "platform/Registry.h"
#include "platform/Telephony.h"

namespace nubo {
namespace {

using Handles = std::tuple<MenuHandle, RegKey, PdhQuery, PdhCounter, LineApp, LineHandle, CallHandle, RasConn>;

template <typename A, typename... B>
constexpr bool NoneConvertsTo() {
    return (... && (std::is_same_v<A, B> || (!std::is_convertible_v<A, B> && !std::is_constructible_v<B, A>)));
}

template <typename A, typename... B>
constexpr int CountOf() {
    return (0 + ... + (std::is_same_v<A, B> ? 1 : 0));
}

// Each kind is a type of its own, and none becomes another.
template <typename... H>
constexpr bool Distinct(std::tuple<H...>*) {
    return (... && (CountOf<H, H...>() == 1)) && (... && NoneConvertsTo<H, H...>());
}

template <typename... H>
constexpr bool NoPlainNumbers(std::tuple<H...>*) {
    return (... && (!std::is_convertible_v<std::uint32_t, H> && !std::is_convertible_v<H, std::uint32_t> &&
                    !std::is_convertible_v<int, H>));
}

static_assert(Distinct(static_cast<Handles*>(nullptr)));
static_assert(NoPlainNumbers(static_cast<Handles*>(nullptr)));
static_assert(!std::is_invocable_v<decltype(&Registry::CloseKey), Registry&, MenuHandle>);
static_assert(!std::is_invocable_v<decltype(&TapiLibrary::LineGetCallInfo), TapiLibrary&, LineHandle, LineCallInfo&>);
static_assert(!std::is_invocable_v<decltype(&TapiLibrary::LineShutdown), TapiLibrary&, LineHandle>);
static_assert(!std::is_invocable_v<decltype(&PdhLibrary::CloseQuery), PdhLibrary&, PdhCounter>);
static_assert(!std::is_invocable_v<decltype(&PdhLibrary::CollectQueryData), PdhLibrary&, std::uint32_t>);
static_assert(!std::is_invocable_v<decltype(&RasService::HangUp), RasService&, std::uint32_t>);

TEST(Handle, ZeroIsNoHandleAndEqualNumbersAreTheSameHandle) {
    EXPECT_FALSE(RegKey{});
    EXPECT_TRUE(HKEY_CURRENT_USER);
    EXPECT_EQ(RegKey{0x80000001u}, HKEY_CURRENT_USER);
    EXPECT_NE(HKEY_DYN_DATA, HKEY_CURRENT_USER);
    EXPECT_EQ(MenuHandle{7}.value(), 7u);
    EXPECT_FALSE(RasConnection{}.handle);
    EXPECT_EQ(CallHandle{0x700}.value(), 0x700u);
}

}  // namespace
}  // namespace nubo

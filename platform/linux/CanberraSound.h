#pragma once
// Sounds through libcanberra, which is loaded at the first sound: a monitor that never plays one
// never maps the library and the sound system it brings.
#include <cstdint>
#include <string_view>

#include "platform/Sound.h"

struct ca_context;

namespace nubo::linux_platform {

class CanberraSound : public Sound {
public:
    CanberraSound() = default;
    ~CanberraSound() override;
    CanberraSound(const CanberraSound&) = delete;
    CanberraSound& operator=(const CanberraSound&) = delete;
    void PlayFile(std::string_view fileName) override;
    // The library is mapped (a sound was asked for and it could be loaded).
    bool Loaded() const { return library_ != nullptr; }

private:
    bool Load();

    void* library_ = nullptr;
    ca_context* context_ = nullptr;
    bool failed_ = false;
    int (*destroy_)(ca_context*) = nullptr;
    int (*play_)(ca_context*, std::uint32_t, ...) = nullptr;
};

}  // namespace nubo::linux_platform

#pragma once
#include <string_view>

namespace nubo {

// Plays a wave file by name without blocking. A missing file plays the desktop's default sound.
class Sound {
public:
    virtual ~Sound() = default;
    virtual void PlayFile(std::string_view fileName) = 0;
};

}  // namespace nubo

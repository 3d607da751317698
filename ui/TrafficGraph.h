#pragma once
// The scrolling send/receive strip chart of control 1002.
#include <cstdint>
#include <string_view>

namespace nubo {

class CStatSource;
class Controls;

class CTrafficGraph {
public:
    CTrafficGraph() = default;
    virtual ~CTrafficGraph() = default;

    void Step();
    void DrawGrid();
    void Clear();
    void DrawTimeMark(std::string_view text);

    int avgValid = 0;
    int avgIntervalMs = 0;
    const std::uint32_t* avgReceivedSource = nullptr;
    const std::uint32_t* avgSentSource = nullptr;
    const CStatSource* traffic = nullptr;
};

}  // namespace nubo

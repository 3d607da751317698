#pragma once

namespace nubo {

enum class Language { English, Russian };

}  // namespace nubo

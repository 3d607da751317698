#pragma once
// The words every error message of the program shares.
#include <string>
#include <string_view>

namespace nubo {

// The technical-support address that ends every error message.
std::string_view SupportAddress();

// "Sorry, Nubo can't " + `action` + `details`, then a blank line and the support address: the
// form of every error message. `details` starts with its own punctuation (".\n...", "!\n...", ":\n...").
std::string SorryMessage(std::string_view action, std::string_view details);

}  // namespace nubo

/*
 * Builds an error text by appending its parts to one string; a definition of NUBO_SUPPORT_ADDRESS
 * made earlier replaces the address it ends with.
 */
#include "resources/Messages.h"

#ifndef NUBO_SUPPORT_ADDRESS
#define NUBO_SUPPORT_ADDRESS "nubo@example.org"
#endif

namespace nubo {

std::string_view SupportAddress() {
    return NUBO_SUPPORT_ADDRESS;
}

std::string SorryMessage(std::string_view action, std::string_view details) {
    std::string text = "Sorry, Nubo can't ";
    text += action;
    text += details;
    text += "\n\nTech support: ";
    text += SupportAddress();
    return text;
}

}  // namespace nubo

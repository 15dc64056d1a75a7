// Text messages to the platform shell: store links and interstitial-ad requests.
#pragma once

#include <string_view>

// Opens store pages and makes ad requests for a message of the fixed vocabulary; others do nothing.
void privateMessage(std::string_view message);

// Entry points the platform layer exposes; nothing in the game calls them.
namespace AllHelper {
void HandleMessage(std::string_view message);
void RemoveAtIndex(int index);
}  // namespace AllHelper
void logScreen();
void LogEvent();

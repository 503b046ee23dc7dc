// The desktop's stand-ins for the phone's platform objects: system functions, ads and analytics,
// registered under the names the game's bridges call.
//
// - Storage: the user's pictures folder, so album copies land in its "BBQ" folder. Taken from the
//   setting (BBQ_PICTURES_DIR), else `xdg-user-dir PICTURES`, else $XDG_PICTURES_DIR, else
//   ~/Pictures; created (mode 0755) when missing.
// - E-mail: the desktop's mail handler through xdg-email, with the picture attached when the file
//   exists. The program is started with an argument vector, never through a shell, since the
//   subject, body and path are data. Without a mail handler, a log line.
// - More games, the news page, the gallery refresh and analytics: log lines.
// - Ads: there is no ad network, so every show answers false and reports a failure at once through
//   the same event entry points the phone uses; the ad-loading screen then finishes quickly.
#pragma once

#include <string>
#include <vector>

// Registers the desktop objects (main thread, before the game starts).
void registerDesktopPlatform();

// The folder where pictures go, by the rules above, looked up once and created; "" when none can
// be found or made.
std::string desktopPicturesFolder();
// The same rules applied now, without creating anything.
std::string findDesktopPicturesFolder();
// The xdg-email arguments (program name first) for a mail with an optional attachment.
std::vector<std::string> desktopEmailArguments(const std::string& subject, const std::string& body,
                                               const std::string& attachment);
// Starts `arguments[0]` (looked up on PATH) with the arguments and does not wait for it; false
// (with a log line) when it cannot be started. Its output goes nowhere; an end other than exit
// status 0 is logged later, from the main-thread queue.
bool startDesktopProgram(const std::vector<std::string>& arguments);
